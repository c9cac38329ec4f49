/*
 * Turns a commission row into one line of fixed columns and back again. ComponiLinea and
 * LeggiLinea share no table of positions, so a width changed in one must be changed in the other.
 */
#include "LineaProvvigione.h"
#include "FunzioniComuniFormattazione.h"
#include "StampaModale.h"
#include "ModFormattazioneCampi.h"

namespace Provvigioni {

using namespace Qt::Literals::StringLiterals;

namespace {

QString siNo(bool v) { return v ? u"Si"_s : u"No"_s; }
// Columns count from 1 and both ends belong to the field: 12 to 25 becomes mid(11, 14).
QString colonne(const QString &linea, int da, int a) { return linea.mid(da - 1, a - da + 1).trimmed(); }

} // namespace

QString Importo14(vb::Currency importo) { return FunzioniComuni::FormattaImportoValuta(importo).rightJustified(14, u' '); }

std::optional<QString> ComponiLinea(const FunzioniComuni::RigaProvvigione &r)
{
    const std::optional<QString> imponibile = FunzioniComuni::NumeroEntro(FunzioniComuni::FormattaImportoValuta(r.Imponibile), 14),
                                 provvigione = FunzioniComuni::NumeroEntro(FunzioniComuni::FormattaImportoValuta(r.Provvigione), 14),
                                 effetto = FunzioniComuni::NumeroEntro(QString::number(r.NumeroEffetto), 5);
    if (!imponibile || !provvigione || !effetto)
        return std::nullopt;
    // The placeholder is ten characters long like a real date, so the columns after it don't move.
    const QString data = r.DataScadenza.isValid() ? r.DataScadenza.toString(u"dd/MM/yyyy"_s) : u"__/__/____"_s;
    return data + u' ' + imponibile->rightJustified(14) + u' ' + provvigione->rightJustified(14) + u' '
           + Scadenze::Sinistra(r.TipoPagamento, 2) + u' ' + effetto->rightJustified(5) + u' ' + siNo(r.Maturata) + u' '
           + siNo(r.Stampata) + u' ' + Scadenze::Sinistra(r.Descrizione, 35);
}

FunzioniComuni::RigaProvvigione LeggiLinea(const QString &linea)
{
    FunzioniComuni::RigaProvvigione r;
    const QString data = linea.left(10);
    // With the placeholder the date stays invalid, which ComponiLinea writes as the placeholder
    // again.
    if (data != u"__/__/____"_s)
        r.DataScadenza = QDate::fromString(data, u"dd/MM/yyyy"_s);
    r.Imponibile = vb::Currency(ModFormattazioneCampi::ConvertiNumero(colonne(linea, 12, 25)));
    r.Provvigione = vb::Currency(ModFormattazioneCampi::ConvertiNumero(colonne(linea, 27, 40)));
    r.TipoPagamento = colonne(linea, 42, 43);
    r.NumeroEffetto = long(ModFormattazioneCampi::ConvertiNumero(colonne(linea, 45, 49)));
    // Whatever isn't "Si" in either case, a blank column included, reads as false.
    r.Maturata = colonne(linea, 51, 52).toUpper() == u"SI"_s;
    r.Stampata = colonne(linea, 54, 55).toUpper() == u"SI"_s;
    // Trimmed, so blanks around the description don't survive the round trip.
    r.Descrizione = colonne(linea, 57, 91);
    return r;
}

} // namespace Provvigioni
