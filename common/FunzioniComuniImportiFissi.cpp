/*
 * Fills a local structure from the single record and copies it to the caller's only after the last
 * field is read, so an error halfway leaves the caller's values whole.
 */
#include "FunzioniComuniImportiFissi.h"
#include "LetturaRecord.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

bool LeggiImportiFissi(ImportiFissi &importi)
{
    RecordLetto r(u"Importi Fissi"_s);
    if (!r.trovato())
        return false;
    auto importo = [&r](const QString &campo) { return vb::Currency(r.valore(campo, 0).toDouble()); };
    ImportiFissi letti;
    for (int i = 0; i < ImportiFissi::Scaglioni; ++i) {
        // Column names count from 1, the arrays from 0: i = 7 reads "Fino a 8" and "Importo 8".
        letti.FinoA[i] = importo(u"Fino a %1"_s.arg(i + 1));
        letti.Importo[i] = importo(u"Importo %1"_s.arg(i + 1));
    }
    // The two rates are per mille, not amounts, so they stay double and bypass the conversion to
    // Currency.
    letti.BolloTrattaItaliana = r.valore(u"Bollo tratta italiana"_s, 0).toDouble();
    letti.BolloTrattaEstera = r.valore(u"Bollo tratta estera"_s, 0).toDouble();
    letti.ArrotondamentoBolloTratta = importo(u"Arrotondamento bollo tratta"_s);
    letti.ValoreMinimoBolloTratta = importo(u"Valore minimo bollo tratta"_s);
    letti.BolloFatturaEsente = importo(u"Bollo fattura esente"_s);
    letti.ImportoMinimoFattura = importo(u"Importo minimo fattura"_s);
    importi = letti;
    return true;
}

} // namespace FunzioniComuni
