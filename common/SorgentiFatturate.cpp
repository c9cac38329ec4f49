/*
 * Keeps the bytes of an invoice source's fields as they stood at loading and compares them with a
 * new read before the source is marked invoiced. Loading fills a DdtLetto or ContrattoLetto;
 * SegnaSorgentiFatturate later takes these, reads a source again only if the file's data version
 * has moved, then writes the mark. Both reads must cover the same columns and rows in the same
 * order, or an untouched source would be refused. The grouping and refusal checks work apart from
 * this, on header fields alone.
 */
#include "SorgentiFatturate.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "errore.h"
#include <cmath>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

// The engine's "changed by another user at the same time".
constexpr int kVariatoDaAltri = 3197;

// The values of the rows a statement reads, in their order, as the file
// keeps them, but the columns named (marks and stamps). One forward pass.
QByteArray statoLetto(const QString &sql, const QVector<vb::Variant> &chiave, std::initializer_list<QStringView> escluse)
{
    QByteArray stato;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenForwardOnly, 0, chiave);
    // With no row the bytes stay empty, which SegnaSorgentiFatturate takes as a source that is
    // gone.
    for (; !rs.Eof(); rs.MoveNext())
        dao::CurrentRecord(rs).AppendStoredExcept(escluse, stato);
    rs.Close();
    return stato;
}

const QString kTabellaDdt = u"Documenti di trasporto"_s;

[[noreturn]] void variato(const QString &sorgente)
{
    // Thrown inside the caller's transaction: marks already written for earlier sources go only
    // with the caller's rollback.
    throw vb::Errore(kVariatoDaAltri, sorgente
                                          + u" già fatturato, variato o cancellato da un'altra stazione dopo il "
                                            "caricamento: la fattura non è stata salvata."_s);
}

} // namespace

// The data version is taken before any field is read. A change made during the reads then shows as
// a newer version and forces a comparison; taken afterwards, the version would hide it.
StatoDdt::StatoDdt(double numero, const QString &serie) : letto_{numero, serie, {}, Contesto().DbAzienda.DataVersion()} {}

void StatoDdt::Testata(const dao::Recordset &testata)
{
    // The invoiced mark can be left out because the condition of the UPDATE in
    // SegnaSorgentiFatturate checks it.
    dao::CurrentRecord(testata).AppendStoredExcept({u"Emessa fattura", u"Stampata", u"Elaborata", u"hwnd", u"ClientName"},
                                                   letto_.stato);
}

void StatoDdt::Riga(const dao::Recordset &righe)
{
    dao::CurrentRecord(righe).AppendStoredExcept({u"HWnd", u"ClientName"}, letto_.stato);
}

const QString &StatoDdt::RigheDdt()
{
    static const QString sql = u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? AND [Tipo documento] = 'D' "
                               "ORDER BY [Numero Riga], [Numero Movimento]"_s;
    return sql;
}

QVector<vb::Variant> StatoDdt::Chiave(double numero, const QString &serie) { return {qint64(std::llround(numero)), serie}; }

DdtLetto LeggiDdtFatturato(double numero, const QString &serie)
{
    StatoDdt s(numero, serie);
    {
        QString chiave = serie;
        // A missing header returns at once with an empty state, and its rows are not looked for.
        FunzioniComuni::RecordLetto testata(kTabellaDdt, {qint64(std::llround(numero)), AllineaSinistra(chiave, 1)});
        if (!testata.trovato())
            return s.Letto();
        s.Testata(testata.recordset());
    }
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(StatoDdt::RigheDdt(), dao::dbOpenForwardOnly, 0,
                                                           StatoDdt::Chiave(numero, serie));
    for (; !rs.Eof(); rs.MoveNext())
        s.Riga(rs);
    rs.Close();
    return s.Letto();
}

ContrattoLetto LeggiContrattoFatturato(const QString &codice, const QString &cliente, const QDate &fine)
{
    const qint64 versione = Contesto().DbAzienda.DataVersion();
    return {codice, cliente, fine,
            statoLetto(u"SELECT * FROM [Contratti periodici] WHERE [Codice contratto] = ? AND [Codice Cliente] = ?"_s,
                       {codice.trimmed(), cliente.trimmed()}, {u"hwnd", u"ClientName"}),
            versione};
}

RaggruppamentoDdt LeggiRaggruppamentoDdt(const dao::Recordset &testata)
{
    const vb::Variant riepilogativa = testata.Fields(u"Fattura riepilogativa"_s).Value();
    return {LeggiChiaveRiepilogo(testata), riepilogativa.isNullOrEmpty() ? 0 : int(riepilogativa.toDouble())};
}

QString MotivoDdtNonUnibile(const RaggruppamentoDdt &primo, const RaggruppamentoDdt &ddt)
{
    // The first document must hold exactly 1, the joining one anything but 0: 1 with 2 goes on to
    // the key comparison, 2 with 2 is refused.
    if (primo.riepilogativa != 1)
        return u"il primo D.d.T. della fattura non è più da fattura riepilogativa"_s;
    if (ddt.riepilogativa == 0)
        return u"non è più da fattura riepilogativa"_s;
    // PrimaDifferenza counts from 1 and gives 0 for equal keys, so a result of 3 names the field
    // at index 2.
    if (const int diverso = primo.chiave.PrimaDifferenza(ddt.chiave))
        return u"\""_s + ChiaveRiepilogo::NomiCampi()[size_t(diverso - 1)] + u"\" diverso da quello del primo D.d.T. della fattura"_s;
    return {};
}

QString MotivoDdtNonFatturabile(const dao::Recordset &testata)
{
    const vb::Variant emessa = testata.Fields(u"Emessa fattura"_s).Value();
    // Null or empty counts as still to invoice, as Nz makes of Null in the UPDATE that sets the
    // mark.
    switch (emessa.isNullOrEmpty() ? int(DocumentiVendita::DaFatturare) : int(emessa.toDouble())) {
    case DocumentiVendita::DaFatturare:
        return {};
    case DocumentiVendita::Fatturato:
        return u"già fatturato"_s;
    case DocumentiVendita::DaNonFatturare:
        return u"impostato \"Da non fatturare\""_s;
    default:
        return u"preso da una selezione di fatture differite in corso"_s;
    }
}

void SegnaSorgentiFatturate(const QVector<DdtLetto> &ddt, const QVector<ContrattoLetto> &contratti, long hwnd)
{
    dao::Database &db = Contesto().DbAzienda;
    const qint64 versione = db.DataVersion();
    for (const DdtLetto &d : ddt) {
        const QString nome = u"D.d.T. n. "_s + QString::number(qint64(std::llround(d.numero)))
                             + (d.serie.trimmed().isEmpty() ? QString() : u'/' + d.serie.trimmed());
        // The costly read comes last: a document read at version 40 is not read again while the
        // file is still at 40; at 41 its bytes are compared.
        if (d.stato.isEmpty() || (versione != d.versione && LeggiDdtFatturato(d.numero, d.serie).stato != d.stato))
            variato(nome);
        db.Execute(u"UPDATE [Documenti di trasporto] SET [Emessa fattura] = ? WHERE Numero = ? AND Serie = ? "
                   "AND (Nz([Emessa fattura], 0) = ?)"_s,
                   dao::dbFailOnError,
                   {int(DocumentiVendita::Fatturato), qint64(std::llround(d.numero)), d.serie, int(DocumentiVendita::DaFatturare)});
        // A document listed twice stops here too: the first pass set its mark, so the second
        // UPDATE matches no row.
        if (db.RecordsAffected() != 1)
            variato(nome);
    }
    for (const ContrattoLetto &c : contratti) {
        const QString nome = u"Contratto "_s + c.codice.trimmed();
        // "Data ultima fatturazione" is part of the contract's bytes, so a contract invoiced
        // elsewhere meanwhile differs here without a test of its own.
        if (c.stato.isEmpty() || (versione != c.versione && LeggiContrattoFatturato(c.codice, c.cliente, c.fine).stato != c.stato))
            variato(nome);
        AggiornaDataFatturazioneContratto(hwnd, c.codice, c.cliente, c.fine);
    }
}

} // namespace FunzioniComuni
