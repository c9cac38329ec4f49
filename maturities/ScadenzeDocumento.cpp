/*
 * Keeps a document's maturity totals, checks that they match the document amount, and deletes
 * maturities in a batch. Amounts are summed in their own currency, one entry per exchange rate,
 * and converted only when a total is read, so rounding happens once per rate rather than once per
 * row. Deletion runs in one transaction and returns each row as it stood before.
 */
#include "ScadenzeDocumento.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "dao.h"
#include "modRete.h"
#include <algorithm>

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

void TotaliScadenze::Aggiorna(const QString &segno, const Scadenza &riga)
{
    if (segno != u"+"_s && segno != u"-"_s)
        return;
    // Rows with rate 0 and rate 1 therefore share one entry. Removing a row finds the entry it was
    // added to only if its rate is unchanged.
    const double cambio = riga.Cambio == 0 ? 1 : riga.Cambio;   // 0 reads as 1
    auto somme = std::find_if(somme_.begin(), somme_.end(), [cambio](const Somme &s) { return s.cambio == cambio; });
    if (somme == somme_.end())
        somme = somme_.insert(somme_.end(), Somme{cambio, {}, {}});
    if (segno == u"+"_s) {
        somme->scadenze += riga.ImportoScadenza;
        somme->pagato += riga.ImportoPagato;
    } else {
        somme->scadenze -= riga.ImportoScadenza;
        somme->pagato -= riga.ImportoPagato;
    }
}

Currency TotaliScadenze::Scadenze() const
{
    Currency totale;
    for (Somme s : somme_)
        totale += FunzioniComuni::ConvertiDaValuta(s.scadenze, s.cambio);
    return totale;
}

Currency TotaliScadenze::Pagato() const
{
    Currency totale;
    for (Somme s : somme_)
        totale += FunzioniComuni::ConvertiDaValuta(s.pagato, s.cambio);
    return totale;
}

bool Quadratura(Currency totaleScadenze, Currency importoDocumento, Currency omaggi, double cambio)
{
    // With 1000 on the document, 100 of gifts and a rate of 2, the maturities must total 450 once
    // both sides are rounded.
    const int decimali = FunzioniComuni::Contesto().DecimaliImporti;
    const Currency atteso = FunzioniComuni::ConvertiDaValuta(importoDocumento - omaggi, cambio);
    return FunzioniComuni::ArrotondaDecimali(atteso.toDouble(), decimali)
           == FunzioniComuni::ArrotondaDecimali(totaleScadenze.toDouble(), decimali);
}

QVector<Cancellata> CancellaScadenze(const QVector<long> &numeri)
{
    QVector<Cancellata> cancellate;
    modRete::InUnaTransazione([&](dao::Database &) {
        for (long numero : numeri) {
            Cancellata c;
            c.numero = numero;
            // Read before deleting, since the caller gets the row as it was. A number not found
            // still yields an entry, with no row and zero effects.
            c.riga = FunzioniComuni::CercaScadenza(numero);
            if (c.riga)
                c.effetti = FunzioniComuni::CancellaScadenza(numero);
            cancellate.append(c);
        }
    });
    modRete::RilasciaBlocchiDB();
    return cancellate;
}

bool QualcunaElaborata(const QVector<long> &numeri)
{
    for (long numero : numeri)
        if (FunzioniComuni::ScadenzaElaborata(numero))
            return true;
    return false;
}

} // namespace Scadenze
