#pragma once
// The sources of a generated invoice: the transport documents of a deferred
// invoice and the periodic contracts of a contract invoice. The generating
// window reads each into the invoice and, inside the invoice's save, marks
// it invoiced; the mark goes only on a source still as the window read it,
// so that an invoice never holds one state of a source while the source is
// marked in another, nor a source another station invoiced meanwhile.
#include "ChiaveRiepilogo.h"
#include "dao.h"
#include "variant.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace FunzioniComuni {

// A source as it was read: its key and every field but its marks and
// stamps, a transport document's rows included, and the file's data version
// then (dao::Database::DataVersion).
struct DdtLetto {
    double numero = 0;
    QString serie;
    QByteArray stato;             // empty: not there
    qint64 versione = 0;
};
struct ContrattoLetto {
    QString codice, cliente;
    QDate fine;                   // the period invoiced: its new "Data ultima fatturazione"
    QByteArray stato;
    qint64 versione = 0;
};
DdtLetto LeggiDdtFatturato(double numero, const QString &serie);
ContrattoLetto LeggiContrattoFatturato(const QString &codice, const QString &cliente, const QDate &fine);

// A transport document's state made from the reads of its loader, in one
// read together with them, as LeggiDdtFatturato makes it: the header from
// the table-type record `Testata` is given (found by its primary key), then
// each row the statement of RigheDdt() stands on, every one of them in its
// order.
class StatoDdt {
public:
    StatoDdt(double numero, const QString &serie);
    void Testata(const dao::Recordset &testata);
    void Riga(const dao::Recordset &righe);
    const DdtLetto &Letto() const { return letto_; }
    // The statement of the rows and its parameters.
    static const QString &RigheDdt();
    static QVector<vb::Variant> Chiave(double numero, const QString &serie);

private:
    DdtLetto letto_;
};

// What a transport document is grouped by into a summary invoice, as its
// header holds it: the 22 values (ChiaveRiepilogo) and "Fattura
// riepilogativa" (0: an invoice of its own; 1: it may open a summary
// invoice; any other: it may join one).
struct RaggruppamentoDdt {
    ChiaveRiepilogo chiave;
    int riepilogativa = 0;
};
RaggruppamentoDdt LeggiRaggruppamentoDdt(const dao::Recordset &testata);
// Why a transport document grouped by `ddt` may not join the invoice whose
// first transport document is grouped by `primo` (the invoice's header):
// either changed since the selection joined them, so that it would be
// invoiced under values it no longer has. Empty when it may join.
QString MotivoDdtNonUnibile(const RaggruppamentoDdt &primo, const RaggruppamentoDdt &ddt);
// Why the transport document whose header `testata` holds may no longer be
// invoiced by a run that selected it: its "Emessa fattura" is no longer 0
// (invoiced, set not to invoice, or taken by a selection in progress), as
// SegnaSorgentiFatturate would find it. Empty when it may.
QString MotivoDdtNonFatturabile(const dao::Recordset &testata);

// Inside the invoice's save (the caller's transaction): each transport
// document marked "Emessa fattura" = 1, each contract's "Data ultima
// fatturazione" set to its period's end and stamped with `hwnd`. A
// transport document no longer to invoice, or a source another station
// changed or deleted since it was read (read again only when another
// station has written to the file since), throws error 3197 naming it: the
// save writes nothing.
void SegnaSorgentiFatturate(const QVector<DdtLetto> &ddt, const QVector<ContrattoLetto> &contratti, long hwnd);

} // namespace FunzioniComuni
