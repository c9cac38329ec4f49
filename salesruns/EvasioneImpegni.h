#pragma once
// Customer commitments evaded into one new transport document or invoice:
// the commitments found by customer or by the customer's document number,
// the same-header rule, the proposed number and the plan lines of
// FATTIMPE.TXT. Only reads the company database.
#include "PianiGenerazione.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace salesruns::EvasioneImpegni {

// The batch mode: "DDT IMPEGNO" or "FATTURA IMPEGNO".
struct Modo {
    bool fattura = false;
    static Modo Da(const QString &modalita) { return {modalita == QLatin1String("FATTURA IMPEGNO")}; }
    QString Titolo() const { return fattura ? QStringLiteral("FATTURE DA IMPEGNI") : QStringLiteral("D.d.T. DA IMPEGNI"); }
    QString Numerazione() const { return fattura ? QStringLiteral("FI") : QStringLiteral("DT"); }
    QString Lettera() const { return fattura ? QStringLiteral("F") : QStringLiteral("D"); }
    QString Modalita() const { return fattura ? QStringLiteral("FATTURA IMPEGNO") : QStringLiteral("DDT IMPEGNO"); }
};

enum class Ricerca { PerCliente, PerDocControparte };

// One commitment of the list, with its 67-character row: the customer's code
// (6, right), the name (20), the number (5, right) and its series, the date,
// the evasion state and the evasion date. A number of six digits takes the
// name's last column, of more the ones before: the number is never cut. OK
// takes a selected row's commitment from here, not from the row's columns.
struct Impegno {
    qint64 numero = 0;
    QString serie;
    QString data;      // "dd/mm/yyyy"
    QString riga;
};

// The commitments of a customer (code as typed) or with that customer's
// document number, by number, fully evaded ones left out. The text is a
// bound value.
QVector<Impegno> Cerca(Ricerca ricerca, const QString &testo);

// The number proposed for the new document: the last of the numbering code
// and series + 1, or 1.
qint64 NumeroProposto(const Modo &modo, const QString &serie);

// The first commitment (index in `impegni`) whose header differs from the
// first one's (the 22 values), or none when they may be evaded together.
// A commitment that cannot be read counts as different.
std::optional<int> PrimoDiverso(const QVector<std::pair<qint64, QString>> &impegni);

// The plan line of one commitment: the evasion causal of its header's
// causal for the mode (reported to the user when missing: blank), its
// description, the kind of references.
FunzioniComuni::RigaFatturaImpegno RigaPiano(const Modo &modo, const QString &numeroNuovo, const QString &serieNuova,
                                             const QString &dataNuova, qint64 numero, const QString &serie,
                                             const QString &data, bool riferimentiControparte);

} // namespace salesruns::EvasioneImpegni
