#include "FunzioniComuniProvvigioni.h"
#include "Contesto.h"
#include "FunzioniComuniServizi.h"
#include "GruppoRighe.h"
#include "LetturaRecord.h"
#include "RiferimentiCodici.h"
#include "dao.h"
#include "modRete.h"
#include <QMap>
#include <QSet>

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

// The stored lines of a number by their "Numero Riga", in number order.
QMap<int, RigaProvvigione> righeMemorizzate(dao::Database &db, long numero)
{
    QMap<int, RigaProvvigione> righe;
    dao::Recordset rs = db.OpenRecordset(IstruzioneRighe(GruppoProvvigioni()), dao::dbOpenSnapshot, 0, {Variant(numero)});
    for (; !rs.Eof(); rs.MoveNext())
        righe.insert(int(rs.Fields(u"Numero Riga"_s).Value().toLongLong()), LeggiRigaProvvigione(rs));
    rs.Close();
    return righe;
}

// Two lines alike but for "Stampata".
bool stessaRigaTranneSaldo(RigaProvvigione a, const RigaProvvigione &b)
{
    a.Stampata = b.Stampata;
    return a == b;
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

std::optional<ProvvigioneCaricata> CaricaProvvigione(const ChiaveProvvigione &chiave, long hwnd, int massimo)
{
    std::optional<ProvvigioneCaricata> c;
    {
        // The header stamped and its lines read in one transaction: the
        // header shown, its stamp and its lines are one version.
        modRete::RilasciaBlocchiDB();
        modRete::Transazione lettura;
        if (const std::optional<TestataProvvigione> t = CercaProvvigione(chiave)) {
            c.emplace();
            c->testata = *t;
            MarcaProvvigione(t->NumeroProvvigione, hwnd);
            GruppoRighe gruppo(GruppoProvvigioni());
            c->righe = RigheProvvigione(gruppo, t->NumeroProvvigione, massimo, &c->numeri);
        }
        lettura.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    return c;
}

bool SalvaProvvigione(TestataProvvigione &testata, QVector<RigaProvvigione> &righe, const QVector<std::optional<int>> &origini,
                      const ProvvigioneCaricata *caricata, long hwnd, modRete::ScritturaMarcata *marca)
{
    bool fermata = false;
    modRete::InUnaTransazione([&](dao::Database &db) {
        // The agent and the customer, when the header as stored did not name
        // them, still on file.
        CodiciNominati codici(kTestate, {u"Codice Agente"_s, u"Codice Cliente"_s});
        dao::Recordset rs = db.OpenRecordset(kPerChiave, dao::dbOpenDynaset, 0, valoriChiave(testata.Chiave));
        const bool nuovo = rs.Eof();
        const long numero = nuovo ? 0 : long(rs.Fields(u"Numero Provvigione"_s).Value().toLongLong());
        const QMap<int, RigaProvvigione> memorizzate = nuovo ? QMap<int, RigaProvvigione>() : righeMemorizzate(db, numero);
        // The lines this editor read of the header stored now (another
        // header under the key, added meanwhile, it did not read), by number.
        QMap<int, RigaProvvigione> lette;
        if (caricata && !nuovo && caricata->testata.NumeroProvvigione == numero)
            for (qsizetype i = 0; i < caricata->numeri.size() && i < caricata->righe.size(); ++i)
                lette.insert(caricata->numeri[i], caricata->righe[i]);
        // The header's stamp as it stands in the write, and the lines read
        // against the lines stored (the statement settles them without a
        // stamp); what is compared is the header with its lines.
        // The commission this editor loaded, deleted since (a compaction of
        // the settled ones, another editor): writing it again is asked, as a
        // record another station changed; on "Sì" it is written as a new one.
        if (nuovo && marca && caricata
            && !marca->Libera(true, [&] { return modRete::ContenutoDi(kPerChiave, valoriChiave(testata.Chiave)); })) {
            fermata = true;
            return;
        }
        if (!nuovo && marca) {
            bool variate = false;
            for (auto l = lette.cbegin(); l != lette.cend() && !variate; ++l)
                variate = !memorizzate.contains(l.key()) || memorizzate.value(l.key()) != l.value();
            if (!marca->Libera(marca->MarcaAltrui(rs) || variate, [&] {
                    return modRete::ContenutoRecord(rs)
                           + modRete::ContenutoDi(IstruzioneRighe(GruppoProvvigioni()), {Variant(numero)});
                })) {
                fermata = true;
                return;
            }
        }
        // The stored line each line read stands as now (settled since,
        // maybe): the one under its number when it is still that line; else,
        // after another editor's save numbered the lines anew, a stored line
        // alike not taken by another.
        QMap<int, int> comeOra;   // the number read -> the number stored
        QSet<int> prese;
        for (auto l = lette.cbegin(); l != lette.cend(); ++l)
            if (const auto m = memorizzate.constFind(l.key()); m != memorizzate.cend() && stessaRigaTranneSaldo(*m, *l)) {
                comeOra.insert(l.key(), l.key());
                prese.insert(l.key());
            }
        const bool alLoroPosto = comeOra.size() == lette.size();
        for (auto l = lette.cbegin(); l != lette.cend() && !alLoroPosto; ++l)
            for (auto m = memorizzate.cbegin(); !comeOra.contains(l.key()) && m != memorizzate.cend(); ++m)
                if (!prese.contains(m.key()) && stessaRigaTranneSaldo(*m, *l)) {
                    comeOra.insert(l.key(), m.key());
                    prese.insert(m.key());
                }
        // A settlement never goes back: a line settled since the editor read
        // it stays settled.
        for (qsizetype i = 0; i < righe.size() && i < origini.size(); ++i)
            if (const std::optional<int> n = origini[i]; n && comeOra.contains(*n) && memorizzate[comeOra[*n]].Stampata)
                righe[i].Stampata = true;
        testata.NumeroProvvigione = nuovo ? NuovoNumeroProvvigione() : numero;
        if (nuovo) {
            rs.AddNew();
        } else {
            codici.Memorizzato(rs);
            rs.Edit();
        }
        try {
            scriviTestata(rs, testata);
            codici.Verifica(rs);
            if (hwnd != 0)
                modRete::MarcaRecord(rs, hwnd);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
        // The lines the editor did not read go after its own: those past its
        // limit and those a document added since. Once another editor's save
        // numbered the lines anew (its question answered "Sì"), a stored line
        // that is none of the lines read and stands within their numbers was
        // that editor's: it is written over.
        QVector<RigaProvvigione> tenute;
        for (auto m = memorizzate.cbegin(); m != memorizzate.cend(); ++m)
            if (!prese.contains(m.key()) && !lette.contains(m.key()) && (alLoroPosto || m.key() > lette.lastKey()))
                tenute.append(m.value());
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
