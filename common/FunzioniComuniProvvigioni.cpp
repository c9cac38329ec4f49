#include "FunzioniComuniProvvigioni.h"
#include "Contesto.h"
#include "FunzioniComuniServizi.h"
#include "GruppoRighe.h"
#include "LetturaRecord.h"
#include "dao.h"
#include "modRete.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

const QString kTestate = u"Provvigioni Testate"_s;
const QString kRighe = u"Provvigioni Righe"_s;

QString testoProvvigioni(const dao::Recordset &rs, const QString &campo) { return rs.Fields(campo).Value().toString(); }
vb::Currency importo(const dao::Recordset &rs, const QString &campo) { return rs.Fields(campo).Value().toCurrency(); }
QDate data(const dao::Recordset &rs, const QString &campo)
{
    const Variant v = rs.Fields(campo).Value();
    return v.isNullOrEmpty() ? QDate() : v.toDate();
}
Variant data(const QDate &d) { return d.isValid() ? Variant(d) : Variant::null(); }

// The key's values, an empty series sought as one blank.
QVector<Variant> valoriChiave(const ChiaveProvvigione &k)
{
    const QString serie = k.SerieDoc.trimmed();
    return {k.CodiceAgente.trimmed(), k.TipoDocumento, Variant(k.NumeroDoc), serie.isEmpty() ? u" "_s : serie,
            data(k.DataDocumento)};
}

const QString kPerChiave = u"SELECT * FROM [Provvigioni Testate] WHERE [Codice Agente] = ? AND [Tipo documento] = ? "
                           "AND [Numero Doc] = ? AND [Serie Doc] = ? AND [Data Documento] = ? "
                           "ORDER BY [Numero Provvigione]"_s;

void scriviTestata(dao::Recordset &rs, const TestataProvvigione &t)
{
    rs(u"Numero Provvigione"_s) = Variant(t.NumeroProvvigione);
    rs(u"Codice Agente"_s) = t.Chiave.CodiceAgente.trimmed();
    rs(u"Tipo documento"_s) = t.Chiave.TipoDocumento;
    rs(u"Numero Doc"_s) = Variant(t.Chiave.NumeroDoc);
    rs(u"Serie Doc"_s) = t.Chiave.SerieDoc.trimmed();
    rs(u"Data Documento"_s) = data(t.Chiave.DataDocumento);
    rs(u"Codice Cliente"_s) = t.CodiceCliente.trimmed();
    rs(u"Totale Documento"_s) = Variant(t.TotaleDocumento);
    rs(u"Totale Imponibile"_s) = Variant(t.TotaleImponibile);
    rs(u"Totale Provvigione"_s) = Variant(t.TotaleProvvigione);
}

// The stored lines of a number past the first `da` of them, in their order
// (whatever gaps their numbers have).
QVector<RigaProvvigione> righeDa(dao::Database &db, long numero, int da)
{
    QVector<RigaProvvigione> righe;
    dao::Recordset rs = db.OpenRecordset(
        u"SELECT * FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? ORDER BY [Numero Riga]"_s,
        dao::dbOpenSnapshot, 0, {Variant(numero)});
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i)
        if (i >= da)
            righe.append(LeggiRigaProvvigione(rs));
    rs.Close();
    return righe;
}

} // namespace

QString TipoDocumentoProvvigione(const QString &tipoDocumento)
{
    const QString t = tipoDocumento.trimmed().toUpper();
    if (t == u"FATTURA"_s || t == u"FATTURA ACCOMPAGNATORIA"_s || t == u"FATTURA DIFFERITA"_s)
        return u"F"_s;
    if (t == u"NOTA CREDITO"_s)
        return u"N"_s;
    return {};
}

TestataProvvigione LeggiTestataProvvigione(const dao::Recordset &rs)
{
    TestataProvvigione t;
    t.NumeroProvvigione = long(rs.Fields(u"Numero Provvigione"_s).Value().toLongLong());
    t.Chiave.CodiceAgente = testoProvvigioni(rs, u"Codice Agente"_s);
    t.Chiave.TipoDocumento = testoProvvigioni(rs, u"Tipo documento"_s);
    t.Chiave.NumeroDoc = long(rs.Fields(u"Numero Doc"_s).Value().toLongLong());
    t.Chiave.SerieDoc = testoProvvigioni(rs, u"Serie Doc"_s).trimmed();
    t.Chiave.DataDocumento = data(rs, u"Data Documento"_s);
    t.CodiceCliente = testoProvvigioni(rs, u"Codice Cliente"_s);
    t.TotaleDocumento = importo(rs, u"Totale Documento"_s);
    t.TotaleImponibile = importo(rs, u"Totale Imponibile"_s);
    t.TotaleProvvigione = importo(rs, u"Totale Provvigione"_s);
    return t;
}

std::optional<TestataProvvigione> CercaProvvigione(const ChiaveProvvigione &chiave)
{
    RecordLetto r(RecordLetto::Istruzione{kPerChiave, valoriChiave(chiave)});
    if (!r.trovato())
        return std::nullopt;
    return LeggiTestataProvvigione(r.recordset());
}

std::optional<TestataProvvigione> TestataDiNumero(long numeroProvvigione)
{
    RecordLetto r(kTestate, {Variant(numeroProvvigione)});
    if (!r.trovato())
        return std::nullopt;
    return LeggiTestataProvvigione(r.recordset());
}

RigaProvvigione LeggiRigaProvvigione(const dao::Recordset &rs)
{
    RigaProvvigione r;
    r.DataScadenza = data(rs, u"Data Scadenza"_s);
    r.Imponibile = importo(rs, u"imponibile"_s);
    r.Provvigione = importo(rs, u"Provvigione"_s);
    r.TipoPagamento = testoProvvigioni(rs, u"Tipo di Pagamento"_s).trimmed();
    r.NumeroEffetto = long(rs.Fields(u"Numero Effetto"_s).Value().toLongLong());
    const Variant maturata = rs.Fields(u"Maturata"_s).Value();
    r.MaturataNulla = maturata.isNullOrEmpty();
    r.Maturata = !r.MaturataNulla && maturata.toBool();
    r.Stampata = rs.Fields(u"Stampata"_s).Value().toBool();
    r.Descrizione = testoProvvigioni(rs, u"Descrizione"_s).trimmed();
    return r;
}

void ScriviRigaProvvigione(dao::Recordset &rs, const RigaProvvigione &r)
{
    rs(u"Data Scadenza"_s) = data(r.DataScadenza);
    rs(u"imponibile"_s) = Variant(r.Imponibile);
    rs(u"Provvigione"_s) = Variant(r.Provvigione);
    rs(u"Tipo di Pagamento"_s) = r.TipoPagamento.trimmed();
    rs(u"Numero Effetto"_s) = Variant(r.NumeroEffetto);
    rs(u"Maturata"_s) = Variant(r.Maturata);
    rs(u"Stampata"_s) = Variant(r.Stampata);
    rs(u"Descrizione"_s) = r.Descrizione.trimmed().left(35);
}

QVector<RigaProvvigione> RigheProvvigione(long numeroProvvigione, int massimo)
{
    GruppoRighe gruppo(GruppoProvvigioni());
    return RigheProvvigione(gruppo, numeroProvvigione, massimo);
}

QVector<RigaProvvigione> RigheProvvigione(GruppoRighe &gruppo, long numeroProvvigione, int massimo, QVector<int> *numeri)
{
    QVector<RigaProvvigione> righe;
    if (numeri)
        numeri->clear();
    // Every stored line, past a gap in their numbers too; past `massimo`
    // nothing more is read.
    struct Basta {};
    try {
        gruppo.Carica(
            Variant(numeroProvvigione), 0,
            [&](dao::Recordset &rs, int i) {
                if (massimo >= 0 && i >= massimo)
                    throw Basta{};
                righe.append(LeggiRigaProvvigione(rs));
                if (numeri)
                    numeri->append(int(rs.Fields(u"Numero Riga"_s).Value().toLongLong()));
            });
    } catch (const Basta &) {
        modRete::RilasciaBlocchiDB();
    }
    return righe;
}

void MarcaProvvigione(long numeroProvvigione, long hwnd)
{
    RecordLetto r(kTestate, {Variant(numeroProvvigione)});
    if (r.trovato())
        modRete::MarcaRecord(r.recordset(), hwnd);
}

bool SalvaProvvigione(TestataProvvigione &testata, const QVector<RigaProvvigione> &righe, int caricate, long hwnd,
                      modRete::ScritturaMarcata *marca)
{
    bool fermata = false;
    modRete::InUnaTransazione([&](dao::Database &db) {
        dao::Recordset rs = db.OpenRecordset(kPerChiave, dao::dbOpenDynaset, 0, valoriChiave(testata.Chiave));
        const bool nuovo = rs.Eof();
        const long numero = nuovo ? 0 : long(rs.Fields(u"Numero Provvigione"_s).Value().toLongLong());
        // The header's stamp as it stands in the write; what is compared is
        // the header with its lines.
        if (!nuovo && marca && !marca->Libera(marca->MarcaAltrui(rs), [&] {
                return modRete::ContenutoRecord(rs)
                       + modRete::ContenutoDi(u"SELECT * FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? ORDER BY [Numero Riga]"_s,
                                              {Variant(numero)});
            })) {
            fermata = true;
            return;
        }
        testata.NumeroProvvigione = nuovo ? NuovoNumeroProvvigione() : numero;
        if (nuovo)
            rs.AddNew();
        else
            rs.Edit();
        try {
            scriviTestata(rs, testata);
            if (hwnd != 0)
                modRete::MarcaRecord(rs, hwnd);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
        // The lines the editor did not load go after its own.
        const QVector<RigaProvvigione> tenute = nuovo ? QVector<RigaProvvigione>{}
                                                      : righeDa(db, testata.NumeroProvvigione, caricate);
        GruppoRighe gruppo(GruppoProvvigioni());
        gruppo.Salva(Variant(testata.NumeroProvvigione), int(righe.size() + tenute.size()), 0,
                     [&](dao::Recordset &r, int i) {
                         ScriviRigaProvvigione(r, i < righe.size() ? righe[i] : tenute[i - righe.size()]);
                     });
    });
    modRete::RilasciaBlocchiDB();
    return !fermata;
}

int CancellaProvvigione(const ChiaveProvvigione &chiave)
{
    int testate = 0;
    modRete::InUnaTransazione([&](dao::Database &db) {
        QVector<long> numeri;
        dao::Recordset rs = db.OpenRecordset(kPerChiave, dao::dbOpenSnapshot, 0, valoriChiave(chiave));
        for (; !rs.Eof(); rs.MoveNext())
            numeri.append(long(rs.Fields(u"Numero Provvigione"_s).Value().toLongLong()));
        rs.Close();
        for (long n : numeri) {
            db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError, {Variant(n)});
            db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError,
                       {Variant(n)});
        }
        testate = int(numeri.size());
    });
    modRete::RilasciaBlocchiDB();
    return testate;
}

long AggiungiRigaProvvigione(const TestataProvvigione &testata, const RigaProvvigione &riga)
{
    long numero = 0;
    modRete::InUnaTransazione([&](dao::Database &db) {
        const std::optional<TestataProvvigione> esistente = CercaProvvigione(testata.Chiave);
        long numeroRiga = 0;
        if (esistente) {
            numero = esistente->NumeroProvvigione;
            dao::Recordset m = db.OpenRecordset(
                u"SELECT Max([Numero Riga]) AS M FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s,
                dao::dbOpenSnapshot, 0, {Variant(numero)});
            const Variant massimo = m(u"M"_s).Value();
            numeroRiga = massimo.isNullOrEmpty() ? 0 : long(massimo.toLongLong()) + 1;
            m.Close();
        } else {
            TestataProvvigione t = testata;
            t.NumeroProvvigione = numero = NuovoNumeroProvvigione();
            dao::Recordset rs = db.OpenRecordset(kTestate, dao::dbOpenTable);
            rs.AddNew();
            scriviTestata(rs, t);
            rs.Update();
            rs.Close();
        }
        dao::Recordset rs = db.OpenRecordset(kRighe, dao::dbOpenTable);
        rs.AddNew();
        rs(u"Numero Provvigione"_s) = Variant(numero);
        rs(u"Numero Riga"_s) = Variant(numeroRiga);
        ScriviRigaProvvigione(rs, riga);
        rs.Update();
        rs.Close();
    });
    modRete::RilasciaBlocchiDB();
    return numero;
}

} // namespace FunzioniComuni
