#pragma once
// Stored values into displayed text and back: database fields by column type,
// number masks by kind of value, rounding by formatting, conversion by an
// exchange rate, codes, short dates, fixed-width text for prints and a few
// tests on texts. Numbers always show a point between thousands and a comma
// before the decimals; formatting rounds halves away from zero, and rounding
// is formatting read back, so that what is stored is what is shown.
#include "currency.h"
#include "variant.h"
#include <QString>
#include <optional>

class QLineEdit;
namespace dao { class Field; }

namespace FunzioniComuni {

// --- Reading fields

// The display form of a field: the override when its trimmed text is not
// empty (the field is then not read); the text for Null when the field is
// Null; otherwise the value formatted by its column type: integer and long
// "##,###,###,###,##0", currency with `decimali` decimals ("###,###,###,##0."
// and n zeros; `DecimaliImporti` when not given, none when 0 or less), single
// "##,###,###,##0.00", double "##,###,###,##0.000######", date "dd/mm/yyyy";
// any other type unchanged.
vb::Variant FormattaCampo(const dao::Field &campo, const vb::Variant &valoreNull = QString(),
                          const vb::Variant &valoreForzato = {}, std::optional<int> decimali = std::nullopt);
// The same for a value read with its column type (dao::DataTypeEnum).
vb::Variant FormattaCampo(const vb::Variant &valore, int tipoDao, const vb::Variant &valoreNull = QString(),
                          const vb::Variant &valoreForzato = {}, std::optional<int> decimali = std::nullopt);

// The number the display form of a value of that column type reads as
// (FormattaCampo read back by ConvertiNumero): 0 for Null; for the types of
// numbers without making the text.
double NumeroCampo(const vb::Variant &valore, int tipoDao);
double NumeroCampo(const dao::Field &campo);

// The number to store from a box that shows a stored one: the stored value
// itself while the box shows that value as it is shown, rounded to the
// decimals the box's text has (the company's or a currency's of the moment),
// else the text as a number (an empty text is 0). A figure the user did not
// edit goes back as stored: lowering the decimals shown never rounds it at
// the next save. A Null stored value has no figure: the text decides.
vb::Variant NumeroDaScrivere(const QString &testo, const vb::Variant &memorizzato);
// The same into a field of the record being saved.
void ScriviNumero(dao::Field campo, const QString &testo);

// The stored value of a field: the override when its trimmed text is not
// empty, the default when the field is Null, else the value unchanged.
vb::Variant ValoreCampo(const dao::Field &campo, const vb::Variant &predefinito = {},
                        const vb::Variant &valoreForzato = {});
vb::Variant ValoreCampo(const vb::Variant &valore, const vb::Variant &predefinito = {},
                        const vb::Variant &valoreForzato = {});

// --- Numbers and currencies
// Masks "###,###,###,###,##0." and n zeros, "###,###,###,###,##0" for none.
// A value that is no number (an empty text, say) comes back as its text.

QString FormattaDecimali(const vb::Variant &valore, int decimali = 2);
QString FormattaQuantita(const vb::Variant &valore, std::optional<int> decimali = std::nullopt);   // DecimaliQuantita
// The quantity column of a row line (a sales document's, a movement's) holds
// 14 characters. With kMassimoDecimaliQuantita decimals at most, a quantity
// of five integer digits still fits it ("99.999," and the decimals): the
// company parameters allow no more.
inline constexpr int kLarghezzaQuantitaRiga = 14;
inline constexpr int kMassimoDecimaliQuantita = kLarghezzaQuantitaRiga - 7;
QString FormattaCambio(const vb::Variant &valore);                                                  // DecimaliCambi
// The number in the Italian form with every decimal it holds, so that its
// text read back (ConvertiNumero) is the very same number: "1.085,5",
// "0,000125", "-12". For the numbers a grid or a list shows and reads again.
QString TestoNumero(double valore);
// A number's text in at most `larghezza` characters, for a column of a
// fixed-width line that is read back (ConvertiNumero): trimmed, and when it
// is longer shortened only in ways that keep its value (its thousands
// separators dropped, then the zeros that end its decimals); none when it
// still does not fit: cut, it would read back as another number.
std::optional<QString> NumeroEntro(QStringView testo, int larghezza);
// A number right-aligned in `colonne` characters of a line shown or printed
// as text (a list line, a report written to a file), where no smaller size
// can be set and nobody reads the columns back: longer, without the points
// between its thousands; still longer, whole, the rest of the line moving
// right by what it lacks. Never cut: cut, it would show another number.
QString CifreInTesto(const QString &cifre, int colonne);
// A text that holds a number (a document number and its series, a counter)
// left-aligned in `colonne` characters of such a line: trimmed and padded on
// the right when it fits, else whole, the rest of the line moving right.
QString InteroInTesto(const QString &testo, int colonne);
// An amount, or a price when `prezzo`: without a currency code the account
// currency's decimals (DecimaliImporti, or DecimaliPrezzi for a price); with a
// code the currency's own (DecimaliValuta), masked "###,###,###,##0." and n
// zeros; with a code that is empty after trimming, DecimaliPrezzi for a price
// and DecimaliImporti for an amount.
QString FormattaImportoValuta(const vb::Variant &valore, const std::optional<QString> &codiceValuta = std::nullopt,
                              bool prezzo = false);
// An amount under the currency mask with `decimali` decimals: what
// FormattaImportoValuta shows once the currency's decimals are known.
QString FormattaValuta(const vb::Variant &valore, int decimali);
// The value rounded to the decimals FormattaImportoValuta shows for an amount.
double ArrotondaValuta(const vb::Variant &valore, const std::optional<QString> &codiceValuta = std::nullopt);
// The value rounded to `decimali` decimals (halves away from zero).
double ArrotondaDecimali(const vb::Variant &valore, int decimali);
// Amount in a currency = amount in the account currency x rate, and back by
// division. A rate of 0 counts as 1 and the caller's variable keeps the 1.
// A result beyond the amount type's range raises the overflow (vb::Errore 6).
vb::Currency ConvertiInValuta(vb::Currency importo, double &cambio);
vb::Currency ConvertiDaValuta(vb::Currency importo, double &cambio);

// --- Codes

QString FormattaCodiceIva(const vb::Variant &codice);   // "000"; empty when its number is 0
QString FormattaCodice(const vb::Variant &codice);      // "####" (no leading zeros); empty when its number is 0
// A customer or supplier code typed in a field: "000000", or empty when 0.
void CodiceNumerico(QLineEdit &campo);
bool ArticoloSpeciale(const QString &codice);           // exactly "-M", "-D" or "-F"
bool CodiceSpeciale(const QString &codice);             // "-D" or "-C", trimmed, any case
QString DescrizioneTipoPagamento(const QString &codice);   // "RB" -> "Ric.Bancaria"; exact match

// --- Dates

// "dd/mm/yy" when the value is a date, else the value unchanged.
vb::Variant FormattaDataBreve(const vb::Variant &valore);
// The text of a masked date field, or Null for the empty mask "__/__/____".
vb::Variant DataDaMaschera(const QLineEdit &campo);
bool VerificaBisestile(const vb::Variant &anno);   // "29/02/" & year is a date

// --- Text layout for prints and fixed-width records
// The text is trimmed in the caller's variable; a text longer than the width
// is cut to its first `larghezza` characters.

QString AllineaDestra(QString &testo, int larghezza);
QString AllineaSinistra(QString &testo, int larghezza);
QString PadCenter(QString &testo, int larghezza);   // an odd blank goes to the right
// The text broken at blanks into lines of exactly `larghezza` characters
// (the last one unpadded), joined without separators; a word longer than the
// width is cut. A line break of the text ends a line (filled with blanks)
// and is left out: each line of the text is broken on its own.
QString SpezzaTesto(const QString &testo, int larghezza);

// --- Tests and small conversions

bool NonVuoto(const vb::Variant &valore);            // trimmed text not empty; false for Null
bool TestoNumerico(const QString &testo);            // only digits, ",", "-", "."; true when empty
bool SenzaApici(const QString &testo);               // no apostrophe
QString VirgolaInPunto(const vb::Variant &valore);   // trimmed text, "," -> "."
QString TogliEstensione(const QString &nomeFile);    // text before the last "."
// Replaces the value by its number; true when it is above 0 and a multiple of 30.
bool MultiploDi30(vb::Variant &valore);

} // namespace FunzioniComuni
