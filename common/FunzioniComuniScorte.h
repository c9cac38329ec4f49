#pragma once
// The yearly stock layers of an article: the texts "Lifo" and "Fifo" of
// "Anagrafica Articoli". Each holds ten records of 25 characters, newest year
// first: the year in 4 characters, a quantity in 10 and an amount in 11, each
// left-aligned and filled with blanks. In "Lifo" the quantity is the stock at
// the end of that year and the amount its value; in "Fifo" the quantity
// loaded during that year and its average load price.
//
// Numbers are written in the Italian form whatever the machine's locale:
// digits without thousands separators, a decimal comma always present (12 is
// "12,", 0 is "," alone), no leading or trailing zeros. Decimals that do not
// fit the field are rounded away; an integer part that does not fit is
// refused (nothing is ever cut).
#include <QString>
#include <QVector>
#include <optional>

namespace FunzioniComuni {

inline constexpr int kRecordStrati = 10;
inline constexpr int kLunghezzaRecordStrato = 25;
inline constexpr int kLunghezzaStrati = kRecordStrati * kLunghezzaRecordStrato;   // 250
inline constexpr int kLarghezzaQuantitaStrato = 10;
inline constexpr int kLarghezzaImportoStrato = 11;
inline constexpr int kDecimaliQuantitaStrato = 3;
inline constexpr int kDecimaliImportoStrato = 5;

// One record of a layer text, its fields as they stand (year 4, quantity 10,
// amount 11 characters).
struct RecordStrato {
    QString anno, quantita, importo;
    // The year as a number; 0 when the field holds none.
    int numeroAnno() const;
    // The quantity and amount as numbers (an empty or unreadable field is 0).
    double numeroQuantita() const;
    double numeroImporto() const;
    bool quantitaVuota() const { return quantita.trimmed().isEmpty(); }
    bool importoVuoto() const { return importo.trimmed().isEmpty(); }
};

// A number as plain text in the Italian form, at most `larghezza` characters
// with at most `decimali` decimals (fewer when they do not fit: rounded);
// with `virgolaSempre` the comma is written also without decimals and a zero
// integer part is left out (12 is "12,", 0.5 ",5"), else as the usual form
// ("12", "0,5"). Empty when the integer part does not fit.
std::optional<QString> NumeroInLarghezza(double numero, int larghezza, int decimali, bool virgolaSempre);

// A number written into a field of `larghezza` characters with at most
// `decimali` decimals, left-aligned and filled with blanks; an absent number
// is a blank field. Empty when the integer part does not fit.
std::optional<QString> CampoNumeroStrato(std::optional<double> numero, int larghezza, int decimali);
inline std::optional<QString> CampoQuantitaStrato(std::optional<double> numero)
{
    return CampoNumeroStrato(numero, kLarghezzaQuantitaStrato, kDecimaliQuantitaStrato);
}
inline std::optional<QString> CampoImportoStrato(std::optional<double> numero)
{
    return CampoNumeroStrato(numero, kLarghezzaImportoStrato, kDecimaliImportoStrato);
}
// A field's text read as a number: trimmed; empty or not a number is 0.
double NumeroCampoStrato(const QString &campo);

// A record from the year and the two numbers; empty when a number does not fit.
std::optional<RecordStrato> ComponiRecordStrato(int anno, std::optional<double> quantita, std::optional<double> importo);
// The ten records of a text (a Null or short text reads as blank records).
QVector<RecordStrato> LeggiStrati(const QString &testo);
// The text of up to ten records, 250 characters (blank records fill it).
QString ScriviStrati(const QVector<RecordStrato> &record);

// The text after the closing of year `anno`: the closed year's record first,
// then for each of the nine years before it the first old record of that
// year as it stands, or the year with 21 blanks; the record ten years old and
// records of other years are dropped.
QString SpingiStrati(const QString &vecchio, const RecordStrato &nuovo, int anno);

// The text as it stood before the closing of year `anno`, as far as it still
// tells: unchanged when it holds no record of `anno` or later; else the
// records of the ten years before `anno`, each as it stands or the year with
// 21 blanks (SpingiStrati's shape), or the empty text when none of them holds
// a figure (no closing had written any). What the valuation of a date of
// year `anno` reads, later closings taken out.
QString StratiPrimaDellaChiusura(const QString &testo, int anno);

} // namespace FunzioniComuni
