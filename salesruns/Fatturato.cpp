/*
 * Adds up the invoices and credit notes of a period, by customer or by month. ElaboraGraduatoria
 * and ElaboraFatturato both read "Fatture" for a range of dates and take each amount from
 * ImportoFattura, so that currency and sign are treated alike in both. The ranking is also stored
 * in a table, replaced as a whole. Both rely on the order of their query, one for its grouping and
 * the other for its maximum.
 */
#include "Fatturato.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "dao.h"
#include "modRete.h"
#include <QMap>
#include <algorithm>

namespace Fatturato {

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

const char *const kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                             "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// Documents of a customer: "Tipo cli/for" "C", an empty one counting as "C".
const QString kSoloClienti = u" AND (Nz([Tipo cli/for], '') = '' OR [Tipo cli/for] = 'C')"_s;

} // namespace

vb::Currency ImportoFattura(const dao::Recordset &fattura, bool soloImponibile)
{
    const vb::Variant totale = fattura(soloImponibile ? u"Totale Imponibile"_s : u"Totale Documento"_s).Value();
    const vb::Variant cambioLetto = fattura(u"Cambio"_s).Value();
    double cambio = cambioLetto.isNull() ? 0 : cambioLetto.toDouble();
    const vb::Currency importo =
        FunzioniComuni::ConvertiDaValuta(totale.isNull() ? vb::Currency() : totale.toCurrency(), cambio);
    // The sign is turned after the conversion, so callers simply add: an invoice of 500 and a
    // credit note of 100 give 400. Blanks around the stored type do not matter, but its capitals
    // do.
    return fattura(u"Tipo documento"_s).Value().toString().trimmed() == u"NOTA CREDITO"_s ? -importo : importo;
}

// Goes through the first day of the next month, so month lengths need no table: February 2024
// gives 1 March less a day, the 29th.
QDate UltimoGiorno(int anno, int mese) { return QDate(anno, mese, 1).addMonths(1).addDays(-1); }

QString NomeMese(int mese) { return mese >= 1 && mese <= 12 ? QString::fromLatin1(kMesi[mese - 1]) : QString(); }

QVector<RigaGraduatoria> ElaboraGraduatoria(int anno, int mese, bool soloImponibile)
{
    const QDate da(anno, mese ? mese : 1, 1), a = mese ? UltimoGiorno(anno, mese) : QDate(anno, 12, 31);
    dao::Database db = Contesto().DbAzienda;
    // The order by customer code is required by the loop below, which compares a record only with
    // the last group. The date after it makes the first invoice supply the name.
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM Fatture WHERE (Data Between ? And ?)"_s + kSoloClienti
                                             + u" ORDER BY [Codice Cliente], Data, Numero, Serie"_s,
                                         dao::dbOpenDynaset, dao::dbReadOnly, {da, a});
    QVector<RigaGraduatoria> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codice = rs(u"Codice Cliente"_s).Value().toString();
        if (righe.isEmpty() || righe.last().codiceCliente != codice)
            righe.append({codice, rs(u"Ragione Sociale"_s).Value().toString(), {}});
        righe.last().fatturato += ImportoFattura(rs, soloImponibile);
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    if (righe.isEmpty())
        return righe;
    // Written before the sort, so the rows are added in customer code order; the ranking order
    // exists only in the returned list.
    modRete::InUnaTransazione([&righe](dao::Database &db) {
        if (!FunzioniComuni::EsisteTabella(db, u"Graduatoria Clienti"_s))
            db.Execute(u"CREATE TABLE [Graduatoria Clienti] ([Codice Cliente] TEXT(6), [Ragione Sociale] TEXT(30), "
                       "[Fatturato] CURRENCY)"_s);
        db.Execute(u"DELETE FROM [Graduatoria Clienti]"_s);
        dao::Recordset t = db.OpenRecordset(u"Graduatoria Clienti"_s, dao::dbOpenTable);
        for (const RigaGraduatoria &r : righe) {
            t.AddNew();
            t(u"Codice Cliente"_s) = r.codiceCliente;
            t(u"Ragione Sociale"_s) = r.ragioneSociale.left(30);   // the width of the table's field
            t(u"Fatturato"_s) = r.fatturato;
            t.Update();
        }
        t.Close();
    });
    modRete::RilasciaBlocchiDB();
    // The sort has to be stable: the rows arrive by customer code, and customers with equal
    // turnover must stay in that order.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaGraduatoria &x, const RigaGraduatoria &y) { return x.fatturato > y.fatturato; });
    return righe;
}

FatturatoMensile ElaboraFatturato(int anno, const std::optional<QString> &codiceCliente, bool soloImponibile)
{
    QString sql = u"SELECT * FROM Fatture WHERE (Data Between ? And ?)"_s;
    QVector<vb::Variant> parametri = {QDate(anno, 1, 1), QDate(anno, 12, 31)};
    // The filter on customer documents comes only with a customer; the company's total takes in
    // every document. The code is appended last because its "?" follows the two dates.
    if (codiceCliente) {
        sql += u" AND [Codice Cliente] = ?"_s + kSoloClienti;
        parametri.append(codiceCliente->trimmed());
    }
    // In date order: the axis maximum is the highest a month reached along the way.
    sql += u" ORDER BY Data, Numero, Serie"_s;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenDynaset, dao::dbReadOnly, parametri);
    FatturatoMensile f;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate data = rs(u"Data"_s).Value().toDate();
        // Without a valid date there is no month to index.
        if (!data.isValid())
            continue;
        vb::Currency &mese = f.mesi[data.month() - 1];
        mese += ImportoFattura(rs, soloImponibile);
        // Taken after each document: a month that reaches 500 and then has a credit note of 200
        // ends at 300, while massimo stays 500.
        f.massimo = std::max(f.massimo, mese);
    }
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return f;
}

} // namespace Fatturato
