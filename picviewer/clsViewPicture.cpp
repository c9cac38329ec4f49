// The server Pictovu: one class, clsViewPicture.
#include "clsViewPicture.h"
#include "com.h"
#include "frmPictovu.h"
#include <cstring>

namespace {

class ViewPicture : public clsViewPicture {
public:
    // The fields must be set before Mostra shows the window. It is a local object, destroyed on
    // return, and the result is always 0.
    short Pictovu(const QString &ImmaginePass, short DurataPass, const QString &IntestatarioPass,
                  const QString &VersionePass, const QString &PartitaIvaPass) override
    {
        frmPictovu f;
        f.Immagine = ImmaginePass;
        f.Durata = DurataPass;
        f.Intestatario = IntestatarioPass;
        f.Versione = VersionePass;
        f.PartitaIva = PartitaIvaPass;
        f.Mostra();
        return 0;
    }
};

} // namespace

// Creates a new object for the exact, case-sensitive class name; a null or different name gives
// nullptr.
KN_FABBRICA_SERVER
{
    if (classe && std::strcmp(classe, "clsViewPicture") == 0)
        return static_cast<clsViewPicture *>(new ViewPicture);
    return nullptr;
}
