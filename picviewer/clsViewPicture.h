#pragma once
// The start-up picture viewer's interface, shared by the server Pictovu and
// its callers. Created through the server layer:
//     com::CreateObject<clsViewPicture>("Pictovu", "clsViewPicture")
#include <QString>

class clsViewPicture {
public:
    virtual ~clsViewPicture() = default;
    // Shows the picture, with the version, the owner's name and VAT number over
    // its lower right part, for `DurataPass` seconds; returns 0 once the window
    // has closed. A missing picture is reported and the call returns at once.
    virtual short Pictovu(const QString &ImmaginePass, short DurataPass, const QString &IntestatarioPass,
                          const QString &VersionePass, const QString &PartitaIvaPass) = 0;
};
