#pragma once
// A volume that fills up while a file is written through sistema::FileNuovo
// (saved prints, PDFs, settings, copies): each write that would take a file
// past `limite` bytes fails with ENOSPC, as on a nearly full USB key; the
// writes before it went through. Ends with the scope.
//
//   VolumePieno pieno(1000);
//   ... the save ...            // pieno.rifiuti(): the writes refused
#include "sistema.h"
#include <cerrno>

class VolumePieno {
public:
    explicit VolumePieno(qint64 limite)
    {
        sistema::ImpostaGuasto([this, limite](sistema::Passo passo, const QString &, qint64 dimensione) {
            if (passo != sistema::Passo::Scrittura || dimensione <= limite)
                return 0;
            ++rifiuti_;
            return ENOSPC;
        });
    }
    ~VolumePieno() { sistema::ImpostaGuasto({}); }
    VolumePieno(const VolumePieno &) = delete;
    VolumePieno &operator=(const VolumePieno &) = delete;
    int rifiuti() const { return rifiuti_; }

private:
    int rifiuti_ = 0;
};
