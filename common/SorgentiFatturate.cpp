#include "SorgentiFatturate.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniServizi.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "errore.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

namespace {

// The engine's "changed by another user at the same time".
constexpr int kVariatoDaAltri = 3197;

// The fields of a recordset but the columns named (marks and stamps).
std::vector<dao::Field> campiDelloStato(const dao::Recordset &rs, std::initializer_list<QStringView> escluse)
{
    const dao::Fields campi = rs.Fields();
    std::vector<dao::Field> letti;
    letti.reserve(size_t(campi.Count()));
    for (int i = 0; i < campi.Count(); ++i) {
        dao::Field campo = campi[i];
        const QString nome = campo.Name();
        if (std::none_of(escluse.begin(), escluse.end(), [&](QStringView e) {
                return nome.size() == e.size() && nome.compare(e, Qt::CaseInsensitive) == 0;
            }))
            letti.push_back(std::move(campo));
    }
    return letti;
}

// The values of the record a recordset stands on, as the file keeps them.
void aggiungiRecord(const dao::Recordset &rs, const std::vector<dao::Field> &campi, QByteArray &stato)
{
    const dao::CurrentRecord record(rs);
    for (const dao::Field &campo : campi)
        record.AppendStored(campo, stato);
}

// The values of the rows a statement reads, in their order, as the file
// keeps them, but the columns named (marks and stamps). One forward pass:
// the fields are found once and read row by row.
QByteArray statoLetto(const QString &sql, const QVector<vb::Variant> &chiave, std::initializer_list<QStringView> escluse)
{
    QByteArray stato;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenForwardOnly, 0, chiave);
    const std::vector<dao::Field> letti = campiDelloStato(rs, escluse);
    for (; !rs.Eof(); rs.MoveNext())
        aggiungiRecord(rs, letti, stato);
    rs.Close();
    return stato;
}

const QString kTabellaDdt = u"Documenti di trasporto"_s;

[[noreturn]] void variato(const QString &sorgente)
{
    throw vb::Errore(kVariatoDaAltri, sorgente
                                          + u" già fatturato, variato o cancellato da un'altra stazione dopo il "
                                            "caricamento: la fattura non è stata salvata."_s);
}

} // namespace

StatoDdt::StatoDdt(double numero, const QString &serie) : letto_{numero, serie, {}, Contesto().DbAzienda.DataVersion()} {}

void StatoDdt::Testata(const dao::Recordset &testata)
{
    aggiungiRecord(testata, campiDelloStato(testata, {u"Emessa fattura", u"Stampata", u"Elaborata", u"hwnd", u"ClientName"}),
                   letto_.stato);
}

void StatoDdt::Riga(const dao::Recordset &righe)
{
    if (campiRiga_.empty())
        campiRiga_ = campiDelloStato(righe, {u"HWnd", u"ClientName"});
    aggiungiRecord(righe, campiRiga_, letto_.stato);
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

void SegnaSorgentiFatturate(const QVector<DdtLetto> &ddt, const QVector<ContrattoLetto> &contratti, long hwnd)
{
    dao::Database &db = Contesto().DbAzienda;
    const qint64 versione = db.DataVersion();
    for (const DdtLetto &d : ddt) {
        const QString nome = u"D.d.T. n. "_s + QString::number(qint64(std::llround(d.numero)))
                             + (d.serie.trimmed().isEmpty() ? QString() : u'/' + d.serie.trimmed());
        if (d.stato.isEmpty() || (versione != d.versione && LeggiDdtFatturato(d.numero, d.serie).stato != d.stato))
            variato(nome);
        db.Execute(u"UPDATE [Documenti di trasporto] SET [Emessa fattura] = ? WHERE Numero = ? AND Serie = ? "
                   "AND (Nz([Emessa fattura], 0) = ?)"_s,
                   dao::dbFailOnError,
                   {int(DocumentiVendita::Fatturato), qint64(std::llround(d.numero)), d.serie, int(DocumentiVendita::DaFatturare)});
        if (db.RecordsAffected() != 1)
            variato(nome);
    }
    for (const ContrattoLetto &c : contratti) {
        const QString nome = u"Contratto "_s + c.codice.trimmed();
        if (c.stato.isEmpty() || (versione != c.versione && LeggiContrattoFatturato(c.codice, c.cliente, c.fine).stato != c.stato))
            variato(nome);
        AggiornaDataFatturazioneContratto(hwnd, c.codice, c.cliente, c.fine);
    }
}

} // namespace FunzioniComuni
