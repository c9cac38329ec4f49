#pragma once
// The files of the print engine that the user keeps (a saved print, a PDF):
// written whole or not at all (sistema::ScriviFileIntero).
#include <QString>
#include <functional>

class QIODevice;

namespace printer {

// `write` hands the file's bytes to the device it is given; `path` takes
// them only when `write` answers true and every byte is on the disk. Until
// then, and after any failure (no name, a write refused or cut short by a
// full volume, `write` itself failing), a file of that name keeps what it
// held; false, with `error` set ("Impossibile scrivere il file " + the path
// and the system's reason).
bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error = nullptr);

} // namespace printer
