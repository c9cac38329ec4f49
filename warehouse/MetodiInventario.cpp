/*
 * Keeps the fixed table of inventory valuation methods and gathers the figures they work on. A
 * window's code picks a table row, whose number selects the calculation, while the stock and
 * registry records are flattened into one plain structure for it. The table is the only shared
 * state, and nothing here changes it.
 */
#include "MetodiInventario.h"
#include "FunzioniComuniValorizzazione.h"
#include "dao.h"
#include <QLineEdit>

namespace warehouse {

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

const QVector<MetodoInventario> &MetodiInventario()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The order matters twice: the totals page follows it, and the first row is the
    // fallback for unknown codes.
    static const QVector<MetodoInventario> m = {
        {u"PP"_s, PrezzoMedioPonderato, u"PREZZO MEDIO DI CARICO PONDERATO"_s,
         u"VALORE INVENTARIALE A PREZZO MEDIO PONDERATO ................:"_s, u" Giacenze valorizzate a prezzo medio ponderato"_s},
        {u"PA"_s, PrezzoMedioAnno, u"PREZZO MEDIO DI CARICO DELL'ANNO"_s,
         u"VALORE INVENTARIALE A PREZZO MEDIO DELL'ANNO ................:"_s, u" Giacenze valorizzate a prezzo medio annuo"_s},
        {u"M2"_s, MaggioreUltimi2Costi, u"MAGGIORE DEGLI ULTIMI 2 COSTI"_s,
         u"VALORE INVENTARIALE A MAGGIORE ULTIMI 2 COSTI ...............:"_s,
         u" Giacenze valorizzate a maggiore degli ultimi 2 costi"_s},
        {u"CS"_s, CostoStandardArticolo, u"COSTO STANDARD"_s,
         u"VALORE INVENTARIALE A COSTO STANDARD ........................:"_s, u" Giacenze valorizzate a costo standard"_s},
        {u"LI"_s, Lifo, u"COSTO LIFO A SCATTI"_s, u"VALORE INVENTARIALE A LIFO STORICO ..........................:"_s,
         u" Giacenze valorizzate a lifo a scatti annuali"_s},
        {u"FI"_s, Fifo, u"COSTO FIFO A SCATTI"_s, u"VALORE INVENTARIALE A FIFO STORICO ..........................:"_s,
         u" Giacenze valorizzate a fifo a scatti annuali"_s},
        {u"NO"_s, ValoreNormale, u"VALORE NORMALE"_s, u"VALORE INVENTARIALE A VALORE NORMALE ........................:"_s,
         u" Giacenze valorizzate a valore normale"_s},
    };
    return m;
}

const MetodoInventario &MetodoDaCodice(const QString &codice)
{
    // For example, "VN" becomes "NO" and finds the last row. The comparison is exact, with no
    // trimming or case folding, so "li" does not find "LI" and ends up as "PP".
    const QString c = codice == u"VN"_s ? u"NO"_s : codice;
    for (const MetodoInventario &m : MetodiInventario())
        if (m.codice == c)
            return m;
    return MetodiInventario().front();
}

FunzioniComuni::DatiValorizzazione DatiValorizzazione(const dao::Recordset *stock, const dao::Recordset *articolo)
{
    FunzioniComuni::DatiValorizzazione d;
    // A Null field counts as 0.0, so a record with blank amounts still gives usable numbers.
    const auto n = [](const dao::Recordset *rs, const QString &campo) {
        const vb::Variant v = (*rs)(campo).Value();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    // The two halves are independent: an article with no stock record still gets its costs and
    // layers, and the reverse.
    if (stock) {
        d.qtaIniziale = n(stock, u"Quantità Giacenza Iniziale"_s);
        d.valIniziale = n(stock, u"Valore Giacenza Iniziale"_s);
        d.qtaCarichi = n(stock, u"Quantità Carichi"_s);
        d.qtaAltriCarichi = n(stock, u"Quantità altri Carichi"_s);
        d.valCarichi = n(stock, u"Valore Carichi"_s);
        d.qtaScarichi = n(stock, u"Quantità Scarichi"_s);
        d.qtaAltriScarichi = n(stock, u"Quantità altri Scarichi"_s);
    }
    if (articolo) {
        d.ultimoCosto = n(articolo, u"Ultimo costo acquisto"_s);
        d.penultimoCosto = n(articolo, u"Penultimo costo acquisto"_s);
        d.costoStandard = n(articolo, u"Costo Standard"_s);
        d.qtaCarUltimoMese = n(articolo, u"Qta car ultimo mese"_s);
        d.valCarUltimoMese = n(articolo, u"Val car ultimo mese"_s);
        // The layers are passed on as text, not through the numeric reader, which would reduce
        // them to a single number.
        d.lifo = (*articolo)(u"Lifo"_s).Value().toString();
        d.fifo = (*articolo)(u"Fifo"_s).Value().toString();
    }
    return d;
}

QString TestoDataCampo(const QDate &data)
{
    // The validity test comes first because an invalid date would format as an empty string, not
    // as the blank mask. So 5 March 2024 gives "05/03/2024", while 30/12/1899 gives "__/__/____".
    return data.isValid() && data != QDate(1899, 12, 30) ? data.toString(u"dd/MM/yyyy"_s) : u"__/__/____"_s;
}


} // namespace warehouse
