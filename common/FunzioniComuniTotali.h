#pragma once
// The VAT summary of a document, its stored form and the figures its lines
// print, and the small VAT computations of a row.
#include "currency.h"
#include <QHash>
#include <QString>
#include <array>

namespace FunzioniComuni {

// The VAT summary of a document: five lines by seven columns, both numbered
// from 1. Columns: 1 the VAT code as a number (0 marks a free line); 2 the
// share of the document's charges that falls on the line, plus the
// collection charges placed on it; 3 the amount of the rows with that code before
// the header discounts; 4 the rate, percent; 5 the VAT of the line; 6 column 3
// after the first two header discounts; 7 column 3 after all three. The
// taxable amount of a line is column 7 + column 2.
//
// The sales documents' closing computation (documents::CalcolaTotali) fills
// it; the window, the stored figures, the prints, the maturities and the
// accounting transfer take a line's taxable and VAT, and their totals, as
// the members below give them.
class TabellaIvaDocumento {
public:
    static constexpr int Righe = 5;
    static constexpr int Colonne = 7;
    // Column 1 of a line that holds charges for which the company has no VAT
    // code: the line is taken, and it has no code to post to.
    static constexpr double SenzaCodice = -1;
    double &operator()(int riga, int colonna) { return celle_[riga - 1][colonna - 1]; }
    double operator()(int riga, int colonna) const { return celle_[riga - 1][colonna - 1]; }
    // A line in use: its column 1 is not 0.
    bool InUso(int riga) const { return (*this)(riga, 1) != 0; }

    // A line's taxable (column 2 + column 7) and its VAT (column 5) as the
    // document prints, stores, schedules and transfers them: each rounded to
    // `decimali`, the decimals of the document's amounts. The document's
    // taxable and VAT are the sums of its lines' so rounded.
    double Imponibile(int riga, int decimali) const;
    double Imposta(int riga, int decimali) const;
    vb::Currency TotaleImponibile(int decimali) const;
    vb::Currency TotaleImposta(int decimali) const;
private:
    std::array<std::array<double, Colonne>, Righe> celle_{};
};

// The stored form of the summary, the header field "TabellaIva" of the
// documents: for lines 1 to 5, columns 1, 3 and 4, each in 14 characters
// "0000000000,000" (always a decimal comma; a negative value "-" and 13
// characters, "-000000010,000"), 210 characters; free lines are zeros.
QString TestoTabellaIva(const TabellaIvaDocumento &tabella);
// Whether two summaries have the same stored text, without writing it.
bool StessoTestoTabellaIva(const TabellaIvaDocumento &a, const TabellaIvaDocumento &b);
// Columns 1 (as a whole number), 3 and 4 of the five lines from that text,
// read in steps of 14 characters, with "," or "." before the decimals (older
// documents were written with the station's separator); a number that does
// not read gives its leading number, a missing one 0. The other columns are
// left as they are.
void LeggiTabellaIva(const QString &testo, TabellaIvaDocumento &tabella);
// Column 3 of the lines read from the stored text, which holds three
// decimals, given back the decimals it lost: `imponibili` holds, by VAT code
// (column 1), the amount of the document's rows with that code as the VAT
// table sums them; a line whose stored amount is that amount written to
// three decimals takes it, so that its VAT is the one the document computed
// and printed (32.965,7295 stored as 32.965,730 can make a VAT a cent
// higher). A line the rows do not give (a rate changed since, a row
// changed) keeps what is stored.
void PrecisaImponibili(TabellaIvaDocumento &tabella, const QHash<long, double> &imponibili);

// The amount net of the VAT of its code when `scorporo` is set, else the
// amount; not rounded.
double ScorporoIva(double importo, const QString &codiceIva, bool scorporo);
// Unit price x quantity, net of VAT when `scorporo` is set (then rounded to
// four decimals), less five cascaded discounts.
double ScorporoIvaScontato(double prezzoUnitario, double quantita, double sconto1, double sconto2, double sconto3,
                           double sconto4, double sconto5, const QString &codiceIva, bool scorporo);
// Unit price x quantity less five cascaded discounts.
double ImportoNetto(double prezzoUnitario, double quantita, double sconto1, double sconto2, double sconto3,
                    double sconto4, double sconto5);

} // namespace FunzioniComuni
