#pragma once
// The data terminal as a test hands it its readings: while a TerminaleFinto
// lives, the terminal's receive call writes `dati` as the received
// "Unitermi.txt" (none when `scrive` is false) and answers 0, as a transfer
// that went well. LettoreTerminale() makes the Uniterminal B30 the default
// reader of "barcode.ini", as the import buttons need it.
#include "FunzioniComuniFile.h"
#include "FunzioniComuniTerminale.h"
#include "terminale.h"
#include <QByteArray>
#include <QFile>

// A line of "Unitermi.txt": the code read in columns 1-47, the quantity after it.
inline QByteArray LetturaTerminale(const QByteArray &codice, const QByteArray &quantita)
{
    return codice.leftJustified(47, ' ') + quantita + "\r\n";
}

inline void LettoreTerminale()
{
    FunzioniComuni::ScriviKeyIni(FunzioniComuni::FileBarcodeIni(), FunzioniComuni::kIniLettorePredefinito,
                                 QStringLiteral("0"));
}

struct TerminaleFinto {
    explicit TerminaleFinto(QByteArray dati, bool scrive = true)
    {
        sistema::ImpostaTerminale([dati, scrive](const QByteArray &) {
            if (scrive) {
                QFile f(FunzioniComuni::FileUnitermi());
                f.open(QIODevice::WriteOnly);
                f.write(dati);
            }
            return 0;
        });
    }
    ~TerminaleFinto() { sistema::ImpostaTerminale({}); }
    TerminaleFinto(const TerminaleFinto &) = delete;
    TerminaleFinto &operator=(const TerminaleFinto &) = delete;
};
