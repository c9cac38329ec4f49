#pragma once
// The fields of the windows of bills and work cycles laid closer than the
// registry lays them (each row of a frame under the last, each frame under
// the one before), so that the list under them takes the height a
// 768-pixel screen leaves.

class QWidget;

namespace bom {

// `destra`, a frame of the column of frames, taken out of it and set beside
// `sinistra`, in its place.
void Affianca(QWidget *sinistra, QWidget *destra);
// The rows of a frame (a label and its field each, as the registry lays
// them) set `perRiga` to a line, in their order: Tab still reads them from
// left to right, top to bottom.
void RigheAffiancate(QWidget *cornice, int perRiga);

} // namespace bom
