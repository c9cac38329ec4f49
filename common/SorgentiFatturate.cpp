#include "SorgentiFatturate.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniServizi.h"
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

// The values of the rows a statement reads, in their order, as the file
// keeps them, but the columns named (marks and stamps). One forward pass:
// the fields are found once and read row by row.
QByteArray statoLetto(const QString &sql, const QVector<vb::Variant> &chiave, std::initializer_list<QStringView> escluse)
{
    QByteArray stato;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenForwardOnly, 0, chiave);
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
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::CurrentRecord record(rs);
        for (const dao::Field &campo : letti)
            record.AppendStored(campo, stato);
    }
    rs.Close();
    return stato;
}

const QString kDdt = u"SELECT * FROM [Documenti di trasporto] WHERE Numero = ? AND Serie = ?"_s;
QVector<vb::Variant> chiaveDdt(double numero, const QString &serie) { return {qint64(std::llround(numero)), serie}; }

[[noreturn]] void variato(const QString &sorgente)
{
    throw vb::Errore(kVariatoDaAltri, sorgente
                                          + u" già fatturato, variato o cancellato da un'altra stazione dopo il "
                                            "caricamento: la fattura non è stata salvata."_s);
}

} // namespace

DdtLetto LeggiDdtFatturato(double numero, const QString &serie)
{
    DdtLetto d{numero, serie, {}, Contesto().DbAzienda.DataVersion()};
    d.stato = statoLetto(kDdt, chiaveDdt(numero, serie), {u"Emessa fattura", u"Stampata", u"Elaborata", u"hwnd", u"ClientName"});
    if (!d.stato.isEmpty())
        d.stato += statoLetto(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? AND [Tipo documento] = 'D' "
                              "ORDER BY [Numero Riga], [Numero Movimento]"_s,
                              chiaveDdt(numero, serie), {u"HWnd", u"ClientName"});
    return d;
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
