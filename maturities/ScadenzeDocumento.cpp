#include "ScadenzeDocumento.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "dao.h"
#include "modRete.h"

namespace Scadenze {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

void TotaliScadenze::Aggiorna(const QString &segno, const Scadenza &riga)
{
    if (segno == u"+"_s) {
        Scadenze += riga.ImportoScadenzaConto();
        Pagato += riga.ImportoPagatoConto();
    } else if (segno == u"-"_s) {
        Scadenze -= riga.ImportoScadenzaConto();
        Pagato -= riga.ImportoPagatoConto();
    }
}

bool Quadratura(Currency totaleScadenze, Currency importoDocumento, Currency omaggi, double cambio)
{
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
