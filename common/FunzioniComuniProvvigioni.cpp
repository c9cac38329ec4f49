#include "FunzioniComuniProvvigioni.h"
#include "Contesto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniServizi.h"
#include "GruppoRighe.h"
#include "LetturaRecord.h"
#include "RiferimentiCodici.h"
#include "dao.h"
#include "modRete.h"
#include <QHash>
#include <QSet>
#include <algorithm>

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

const QString kDoveChiave = u"[Codice Agente] = ? AND [Tipo documento] = ? AND [Numero Doc] = ? AND [Serie Doc] = ? "
                            "AND [Data Documento] = ?"_s;
const QString kPerChiave = u"SELECT * FROM [Provvigioni Testate] WHERE "_s + kDoveChiave + u" ORDER BY [Numero Provvigione]"_s;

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

const QString kIdentita = u"Identità riga"_s;
const QString kDaDocumento = u"Riga da documento"_s;
// The last identity given to a commission line, in "Riferimenti standard".
const QString kUltimaIdentita = u"Identità righe provvigioni"_s;

MarcaRigaProvvigione leggiMarca(const dao::Recordset &rs)
{
    const Variant identita = rs.Fields(kIdentita).Value();
    return {identita.isNullOrEmpty() ? 0 : identita.toLongLong(), rs.Fields(kDaDocumento).Value().toBool()};
}

void scriviMarca(dao::Recordset &rs, const MarcaRigaProvvigione &m)
{
    rs(kIdentita) = m.Identita > 0 ? Variant(m.Identita) : Variant::null();
    rs(kDaDocumento) = Variant(m.DaDocumento);
}

// `quante` identities never given before, inside the caller's transaction:
// the first of them (the others follow it).
qint64 nuoveIdentita(dao::Database &db, int quante)
{
    RecordLetto segno(u"Riferimenti standard"_s, {kUltimaIdentita});
    qint64 ultima = 0;
    if (segno.trovato()) {
        ultima = segno.valore(u"Valore riferimento"_s, QString()).toString().trimmed().toLongLong();
    } else {
        // Without the mark (an older file): above every identity stored.
        dao::Recordset m = db.OpenRecordset(u"SELECT Max([Identità riga]) AS M FROM [Provvigioni Righe]"_s, dao::dbOpenSnapshot);
        const Variant v = m(u"M"_s).Value();
        ultima = v.isNullOrEmpty() ? 0 : v.toLongLong();
        m.Close();
    }
    dao::Recordset &rs = segno.recordset();
    if (segno.trovato()) {
        rs.Edit();
    } else {
        rs.AddNew();
        rs(u"Nome riferimento"_s) = kUltimaIdentita;
    }
    rs(u"Valore riferimento"_s) = QString::number(ultima + quante);
    rs.Update();
    return ultima + 1;
}

// The lines of a document's mark: those a first print wrote, and those of
// an older file no editor has loaded since (as its first print left them).
const QString kRigaDelDocumento =
    u"([Riga da documento] <> 0 OR [Identità riga] IS NULL OR [Identità riga] <= 0)"_s;

bool stessaChiave(const ChiaveProvvigione &a, const ChiaveProvvigione &b)
{
    return a.CodiceAgente.trimmed() == b.CodiceAgente.trimmed() && a.TipoDocumento.trimmed() == b.TipoDocumento.trimmed()
           && a.NumeroDoc == b.NumeroDoc && a.SerieDoc.trimmed().compare(b.SerieDoc.trimmed(), Qt::CaseInsensitive) == 0
           && a.DataDocumento == b.DataDocumento;
}

// A stored line: its mark and its fields.
struct Memorizzata {
    MarcaRigaProvvigione marca;
    RigaProvvigione riga;
};

// A stored line with its number.
struct RigaNumerata {
    long numero = 0;
    Memorizzata m;
};

QVector<RigaNumerata> righeNumerate(dao::Database &db, long numeroProvvigione)
{
    QVector<RigaNumerata> righe;
    dao::Recordset rs =
        db.OpenRecordset(IstruzioneRighe(GruppoProvvigioni()), dao::dbOpenSnapshot, 0, {Variant(numeroProvvigione)});
    for (; !rs.Eof(); rs.MoveNext())
        righe.append({long(rs(u"Numero Riga"_s).Value().toLongLong()), {leggiMarca(rs), LeggiRigaProvvigione(rs)}});
    rs.Close();
    return righe;
}

// A line of the document's mark, as kRigaDelDocumento tells it.
bool rigaDelDocumento(const MarcaRigaProvvigione &m) { return m.DaDocumento || m.Identita <= 0; }

// How many lines the header holds (`soloDelDocumento`: of the document's mark).
qint64 contaRighe(dao::Database &db, long numeroProvvigione, bool soloDelDocumento)
{
    dao::Recordset c = db.OpenRecordset(u"SELECT COUNT(*) AS Quante FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s
                                            + (soloDelDocumento ? u" AND "_s + kRigaDelDocumento : QString()),
                                        dao::dbOpenSnapshot, 0, {Variant(numeroProvvigione)});
    const qint64 quante = c(u"Quante"_s).Value().toLongLong();
    c.Close();
    return quante;
}

// The stored lines of a header in number order.
QVector<Memorizzata> righeMemorizzate(dao::Database &db, long numero)
{
    QVector<Memorizzata> righe;
    for (RigaNumerata &r : righeNumerate(db, numero))
        righe.append(std::move(r.m));
    return righe;
}

// The number after the highest line of the header (0 for none).
long prossimaRiga(dao::Database &db, long numeroProvvigione)
{
    dao::Recordset m = db.OpenRecordset(u"SELECT Max([Numero Riga]) AS M FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s,
                                        dao::dbOpenSnapshot, 0, {Variant(numeroProvvigione)});
    const Variant massimo = m(u"M"_s).Value();
    m.Close();
    return massimo.isNullOrEmpty() ? 0 : long(massimo.toLongLong()) + 1;
}

QString testoDocumento(const ChiaveProvvigione &k)
{
    QString documento = QString::number(k.NumeroDoc);
    if (!k.SerieDoc.trimmed().isEmpty())
        documento += u'/' + k.SerieDoc.trimmed();
    return documento;
}

// The refusal of an editor's `azione` ("salvare", "cancellare") on the
// commission `letto` it read under `chiave`, whose lines stand now under
// `ora`, the header of another key (the agent named when it is another).
ProvvigioneRiscritta spostata(long letto, const ChiaveProvvigione &chiave, const TestataProvvigione &ora,
                              const QString &azione)
{
    const QString agente = ora.Chiave.CodiceAgente.trimmed() == chiave.CodiceAgente.trimmed()
                               ? QString()
                               : u"all'agente %1 "_s.arg(ora.Chiave.CodiceAgente.trimmed());
    return {u"La provvigione n. %1 è stata spostata %2sul documento n. %3 del %4 dopo la lettura: impossibile %5."
            "\rRichiamarla con la chiave nuova."_s.arg(letto)
                .arg(agente, testoDocumento(ora.Chiave), ora.Chiave.DataDocumento.toString(u"dd/MM/yyyy"_s), azione)};
}

// The header that holds now the lines an editor read: the one it read, while
// it holds one of them; else the one a correction of the document joined
// them under. None when none of them is stored any more (taken away; a number
// given again to another commission holds none of them).
std::optional<TestataProvvigione> testataDelleRigheLette(dao::Database &db, const ProvvigioneCaricata &c)
{
    const long letto = c.testata.NumeroProvvigione;
    for (const Memorizzata &m : righeMemorizzate(db, letto))
        if (m.marca.Identita > 0 && c.presenti.contains(m.marca.Identita))
            return TestataDiNumero(letto);
    QVector<qint64> identita;
    for (qint64 i : c.presenti)
        if (i > 0)
            identita << i;
    std::sort(identita.begin(), identita.end());
    // A statement for a block of identities at a time.
    constexpr qsizetype kBlocco = 100;
    for (qsizetype da = 0; da < identita.size(); da += kBlocco) {
        QStringList segni;
        QVector<Variant> valori;
        for (qsizetype i = da; i < std::min(identita.size(), da + kBlocco); ++i) {
            segni << u"?"_s;
            valori << Variant(identita[i]);
        }
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero Provvigione] FROM [Provvigioni Righe] WHERE [Identità riga] IN ("_s
                                                 + segni.join(u", "_s) + u") ORDER BY [Numero Provvigione]"_s,
                                             dao::dbOpenSnapshot, 0, valori);
        const std::optional<long> numero =
            rs.Eof() ? std::nullopt : std::optional<long>(long(rs(u"Numero Provvigione"_s).Value().toLongLong()));
        rs.Close();
        if (numero)
            return TestataDiNumero(*numero);
    }
    return std::nullopt;
}

// The settled lines among `righe` (a header's lines in number order), each
// named by its place among them, its date and its commission; at most ten,
// then how many more.
QString righeSaldateInParole(const QVector<Memorizzata> &righe)
{
    constexpr int kNominate = 10;
    QStringList nomi;
    int altre = 0;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const RigaProvvigione &r = righe[i].riga;
        if (!r.Stampata)
            continue;
        if (nomi.size() == kNominate) {
            ++altre;
            continue;
        }
        nomi << u"riga %1 del %2, provvigione %3"_s.arg(i + 1).arg(
                    r.DataScadenza.isValid() ? r.DataScadenza.toString(u"dd/MM/yyyy"_s) : u"__/__/____"_s,
                    FormattaImportoValuta(Variant(r.Provvigione)));
    }
    if (altre > 0)
        nomi << u"e altre %1"_s.arg(altre);
    return nomi.join(u"\r"_s);
}

// What stops the editor's delete of the commission it read, as the file
// stands now (inside the delete's transaction, or before its question):
// the refusal in words; none when it may go. `numero` receives the header's
// number while it is stored under the key read (0: nothing left to delete).
std::optional<QString> rifiutoCancellazione(dao::Database &db, const ProvvigioneCaricata &c, long &numero)
{
    numero = 0;
    const std::optional<TestataProvvigione> ora = testataDelleRigheLette(db, c);
    if (ora && !stessaChiave(ora->Chiave, c.testata.Chiave))
        return spostata(c.testata.NumeroProvvigione, c.testata.Chiave, *ora, u"cancellare"_s).messaggio;
    const std::optional<TestataProvvigione> letta = TestataDiNumero(c.testata.NumeroProvvigione);
    if (!letta || !stessaChiave(letta->Chiave, c.testata.Chiave))
        return std::nullopt;
    const QVector<Memorizzata> righe = righeMemorizzate(db, letta->NumeroProvvigione);
    // What was paid stays on file: a new first print of the document finds
    // it there, and never writes it again to be paid twice.
    if (const QString saldate = righeSaldateInParole(righe); !saldate.isEmpty())
        return u"Impossibile cancellare la provvigione: le righe seguenti sono state liquidate da una stampa "
               "definitiva:\r"_s
               + saldate + u"\rLe righe liquidate restano in archivio fino al compattamento delle provvigioni."_s;
    for (const Memorizzata &m : righe)
        if (m.marca.Identita <= 0 || !c.presenti.contains(m.marca.Identita))
            return u"Alla provvigione sono state aggiunte righe dopo la lettura: impossibile cancellare.\r"
                   "Ripristinare i dati e ripetere la cancellazione."_s;
    numero = letta->NumeroProvvigione;
    return std::nullopt;
}

// The header `unita` joins `ospite`, under the same key: its lines follow
// the highest of `ospite`'s, in their order, each with its identity and
// mark. `ospite` takes the customer, and the totals of `unita` when it held
// no line of the document's mark and `unita` did; its stamp is nobody's, so
// that an editor that read it asks before it saves over the lines joined.
// `unita` goes.
void unisci(dao::Database &db, long ospite, long unita, const QString &cliente)
{
    const std::optional<TestataProvvigione> o = TestataDiNumero(ospite), u = TestataDiNumero(unita);
    if (!o || !u)
        return;
    const bool senzaDocumento = contaRighe(db, ospite, true) == 0;
    const bool conDocumento = contaRighe(db, unita, true) > 0;
    long prossima = prossimaRiga(db, ospite);
    for (const RigaNumerata &r : righeNumerate(db, unita))
        db.Execute(u"UPDATE [Provvigioni Righe] SET [Numero Provvigione] = ?, [Numero Riga] = ? "
                   "WHERE [Numero Provvigione] = ? AND [Numero Riga] = ?"_s,
                   dao::dbFailOnError, {Variant(ospite), Variant(prossima++), Variant(unita), Variant(r.numero)});
    const TestataProvvigione &totali = senzaDocumento && conDocumento ? *u : *o;
    db.Execute(u"UPDATE [Provvigioni Testate] SET [Codice Cliente] = ?, [Totale Documento] = ?, "
               "[Totale Imponibile] = ?, [Totale Provvigione] = ?, hwnd = 0, ClientName = ? "
               "WHERE [Numero Provvigione] = ?"_s,
               dao::dbFailOnError,
               {cliente, Variant(totali.TotaleDocumento), Variant(totali.TotaleImponibile), Variant(totali.TotaleProvvigione),
                Contesto().NomeStazione, Variant(ospite)});
    db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError, {Variant(unita)});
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
            dao::Database &db = Contesto().DbAzienda;
            // A line of an older file takes its identity now: from here on
            // every save knows it for certain. It keeps the fate the older
            // version gave every line: a new first print of its document
            // writes it again.
            dao::Recordset senza = db.OpenRecordset(u"SELECT [Numero Riga] FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? "
                                                    "AND ([Identità riga] IS NULL OR [Identità riga] <= 0) ORDER BY [Numero Riga]"_s,
                                                    dao::dbOpenSnapshot, 0, {Variant(t->NumeroProvvigione)});
            QVector<int> numeri;
            for (; !senza.Eof(); senza.MoveNext())
                numeri << int(senza.Fields(u"Numero Riga"_s).Value().toLongLong());
            senza.Close();
            if (!numeri.isEmpty()) {
                const qint64 prima = nuoveIdentita(db, int(numeri.size()));
                for (qsizetype i = 0; i < numeri.size(); ++i)
                    db.Execute(u"UPDATE [Provvigioni Righe] SET [Identità riga] = ?, [Riga da documento] = True "
                               "WHERE [Numero Provvigione] = ? AND [Numero Riga] = ?"_s,
                               dao::dbFailOnError, {Variant(prima + i), Variant(t->NumeroProvvigione), Variant(numeri[i])});
            }
            GruppoRighe gruppo(GruppoProvvigioni());
            gruppo.Carica(Variant(t->NumeroProvvigione), 0, [&](dao::Recordset &rs, int i) {
                const MarcaRigaProvvigione m = leggiMarca(rs);
                c->presenti.insert(m.Identita);
                if (massimo >= 0 && i >= massimo)
                    return;
                c->righe.append(LeggiRigaProvvigione(rs));
                c->marche.append(m);
            });
        }
        lettura.Conferma();
    }
    modRete::RilasciaBlocchiDB();
    return c;
}

std::optional<ProvvigioneCaricata> SalvaProvvigione(const TestataProvvigione &testata, const QVector<RigaProvvigione> &righe,
                                                    const QVector<std::optional<qint64>> &origini,
                                                    const ProvvigioneCaricata *caricata, long hwnd,
                                                    modRete::ScritturaMarcata *marca)
{
    std::optional<ProvvigioneCaricata> tenuta;
    modRete::InUnaTransazione([&](dao::Database &db) {
        // The agent and the customer, when the header as stored did not name
        // them, still on file.
        CodiciNominati codici(kTestate, {u"Codice Agente"_s, u"Codice Cliente"_s});
        dao::Recordset rs = db.OpenRecordset(kPerChiave, dao::dbOpenDynaset, 0, valoriChiave(testata.Chiave));
        const bool nuovo = rs.Eof();
        const long numero = nuovo ? 0 : long(rs.Fields(u"Numero Provvigione"_s).Value().toLongLong());
        const QVector<Memorizzata> memorizzate = nuovo ? QVector<Memorizzata>() : righeMemorizzate(db, numero);
        QHash<qint64, const Memorizzata *> perIdentita;
        for (const Memorizzata &m : memorizzate)
            if (m.marca.Identita > 0)
                perIdentita.insert(m.marca.Identita, &m);
        // What this editor read of the header stored now (another header
        // under the key, added meanwhile, it did not read): its lines by
        // their identities.
        const bool stessa = caricata && !nuovo && caricata->testata.NumeroProvvigione == numero;
        // What the document owns changed under the editor: the header moved
        // with a correction of the document, or its lines written again (or
        // taken away) by a new first print or its deletion. Saved, the
        // editor's copies would stand beside the new ones, or a second header
        // under the old key: each paid twice.
        if (caricata) {
            // Moved: the lines this editor read stand now under another key
            // (the header read, or the one a correction joined them under).
            // A number that holds none of them is another commission's, given
            // again after this one was taken away: what the editor read is
            // gone, as the lines' check below says.
            if (!stessa)
                if (const std::optional<TestataProvvigione> ora = testataDelleRigheLette(db, *caricata);
                    ora && !stessaChiave(ora->Chiave, testata.Chiave))
                    throw spostata(caricata->testata.NumeroProvvigione, caricata->testata.Chiave, *ora, u"salvare"_s);
            for (const MarcaRigaProvvigione &m : caricata->marche)
                if (m.DaDocumento && m.Identita > 0 && !perIdentita.contains(m.Identita))
                    throw ProvvigioneRiscritta{
                        u"Le righe della provvigione scritte dalla stampa del documento sono state generate di nuovo o "
                        "tolte dopo la lettura: impossibile salvare.\rRipristinare i dati e ripetere le variazioni."_s};
        }
        QHash<qint64, RigaProvvigione> lette;
        if (stessa)
            for (qsizetype i = 0; i < caricata->righe.size() && i < caricata->marche.size(); ++i)
                lette.insert(caricata->marche[i].Identita, caricata->righe[i]);
        // The commission this editor loaded, deleted since (a compaction of
        // the settled ones, another editor): writing it again is asked, as a
        // record another station changed; on "Sì" it is written as a new one.
        if (nuovo && marca && caricata
            && !marca->Libera(true, [&] { return modRete::ContenutoDi(kPerChiave, valoriChiave(testata.Chiave)); }))
            return;
        // The header's stamp as it stands in the write, and the lines read
        // against the lines stored (the statement settles them without a
        // stamp); what is compared is the header with its lines.
        if (!nuovo && marca) {
            bool variate = false;
            for (auto l = lette.cbegin(); l != lette.cend() && !variate; ++l) {
                const Memorizzata *m = perIdentita.value(l.key());
                variate = !m || m->riga != *l;
            }
            if (!marca->Libera(marca->MarcaAltrui(rs) || variate, [&] {
                    return modRete::ContenutoRecord(rs)
                           + modRete::ContenutoDi(IstruzioneRighe(GruppoProvvigioni()), {Variant(numero)});
                }))
                return;
        }
        ProvvigioneCaricata t;
        t.testata = testata;
        t.testata.NumeroProvvigione = nuovo ? NuovoNumeroProvvigione() : numero;
        // Of the header loaded, a field the editor gives as it loaded it keeps
        // what is stored now: the customer and the totals a correction or a
        // first print of the document wrote meanwhile are not written back.
        // The key's fields are those the header is found by (moved with the
        // document, it was refused above).
        if (stessa) {
            const TestataProvvigione ora = LeggiTestataProvvigione(rs);
            const TestataProvvigione &letta = caricata->testata;
            if (testata.CodiceCliente.trimmed() == letta.CodiceCliente.trimmed())
                t.testata.CodiceCliente = ora.CodiceCliente;
            for (vb::Currency TestataProvvigione::*totale : {&TestataProvvigione::TotaleDocumento,
                                                             &TestataProvvigione::TotaleImponibile,
                                                             &TestataProvvigione::TotaleProvvigione})
                if (testata.*totale == letta.*totale)
                    t.testata.*totale = ora.*totale;
        }
        t.righe = righe;
        // Each line keeps the identity and the mark of the line it was loaded
        // from; a settlement made since it was read never goes back.
        QHash<qint64, bool> daDocumento;
        if (caricata)
            for (const MarcaRigaProvvigione &m : caricata->marche)
                daDocumento.insert(m.Identita, m.DaDocumento);
        int nuove = 0;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const std::optional<qint64> o = i < origini.size() ? origini[i] : std::nullopt;
            MarcaRigaProvvigione m;
            if (o && *o > 0) {
                m = {*o, daDocumento.value(*o)};
                if (const Memorizzata *ora = perIdentita.value(*o); ora && ora->riga.Stampata)
                    t.righe[i].Stampata = true;
            } else {
                ++nuove;
            }
            t.marche.append(m);
        }
        if (nuove > 0) {
            qint64 identita = nuoveIdentita(db, nuove);
            for (MarcaRigaProvvigione &m : t.marche)
                if (m.Identita == 0)
                    m.Identita = identita++;
        }
        QSet<qint64> proprie;
        for (const MarcaRigaProvvigione &m : std::as_const(t.marche))
            proprie.insert(m.Identita);
        // The stored lines kept after the editor's own, each by its mark: of
        // another header every one; of the header loaded, one it did not read
        // (past its limit), one a document's first print wrote since the
        // load, and a settled one (what was paid stays on file, settled
        // before the load or since). A line without identity no editor
        // loaded: it is kept as well.
        QVector<const Memorizzata *> tenute;
        for (const Memorizzata &m : memorizzate) {
            const qint64 id = m.marca.Identita;
            if (id > 0 && proprie.contains(id))
                continue;
            bool tieni = true;
            if (stessa && id > 0) {
                if (lette.contains(id))
                    tieni = m.riga.Stampata;   // removed by the editor: a settled line stays
                else if (!caricata->presenti.contains(id))
                    tieni = m.marca.DaDocumento || m.riga.Stampata;   // written since the load
            }
            if (tieni)
                tenute.append(&m);
        }
        if (nuovo) {
            rs.AddNew();
        } else {
            codici.Memorizzato(rs);
            rs.Edit();
        }
        try {
            scriviTestata(rs, t.testata);
            codici.Verifica(rs);
            if (hwnd != 0)
                modRete::MarcaRecord(rs, hwnd);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
        GruppoRighe gruppo(GruppoProvvigioni());
        gruppo.Salva(Variant(t.testata.NumeroProvvigione), int(righe.size() + tenute.size()), 0,
                     [&](dao::Recordset &r, int i) {
                         if (i < righe.size()) {
                             ScriviRigaProvvigione(r, t.righe[i]);
                             scriviMarca(r, t.marche[i]);
                         } else {
                             ScriviRigaProvvigione(r, tenute[i - righe.size()]->riga);
                             scriviMarca(r, tenute[i - righe.size()]->marca);
                         }
                     });
        t.presenti = proprie;
        for (const Memorizzata *m : std::as_const(tenute))
            if (m->marca.Identita > 0)
                t.presenti.insert(m->marca.Identita);
        tenuta = std::move(t);
    });
    modRete::RilasciaBlocchiDB();
    return tenuta;
}

void TogliRigheDocumento(const QVector<long> &numeri)
{
    modRete::InUnaTransazione([&](dao::Database &db) {
        for (long n : numeri) {
            db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? AND "_s + kRigaDelDocumento,
                       dao::dbFailOnError, {Variant(n)});
            // The lines typed by hand stay in their order, their numbers
            // with the gaps every reader walks past; the first print's lines
            // follow the highest.
            if (contaRighe(db, n, false) == 0)
                db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError,
                           {Variant(n)});
        }
    });
}

bool RigaProvvigioneSaldata(long numeroProvvigione, bool delDocumento)
{
    dao::Recordset c = Contesto().DbAzienda.OpenRecordset(
        u"SELECT COUNT(*) AS Quante FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? AND [Stampata] <> 0"_s
            + (delDocumento ? u" AND "_s + kRigaDelDocumento : QString()),
        dao::dbOpenSnapshot, 0, {Variant(numeroProvvigione)});
    const bool saldata = c(u"Quante"_s).Value().toLongLong() > 0;
    c.Close();
    return saldata;
}

QString RifiutoCancellazioneProvvigione(const ProvvigioneCaricata &caricata)
{
    long numero = 0;
    const std::optional<QString> rifiuto = rifiutoCancellazione(Contesto().DbAzienda, caricata, numero);
    modRete::RilasciaBlocchiDB();
    return rifiuto.value_or(QString());
}

QString CancellaProvvigione(const ProvvigioneCaricata &caricata)
{
    std::optional<QString> rifiuto;
    modRete::InUnaTransazione([&](dao::Database &db) {
        long numero = 0;
        rifiuto = rifiutoCancellazione(db, caricata, numero);
        if (rifiuto || numero == 0)
            return;
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError, {Variant(numero)});
        db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError,
                   {Variant(numero)});
    });
    modRete::RilasciaBlocchiDB();
    return rifiuto.value_or(QString());
}

vb::Currency ProvvigioneSubagente(double percentuale, vb::Currency provvigioneAgente)
{
    return vb::Currency(percentuale * provvigioneAgente.toDouble() / 100);
}

EsitoCorrezioneProvvigioni CorreggiProvvigioniDocumento(const QVector<long> &numeri, const CorrezioneProvvigioni &c)
{
    enum class Ruolo { Agente, Subagente, Altro };
    // A header of the document, or the sub-agent's lines parting from the
    // header they shared with the agent's, and what the correction makes of
    // them.
    struct Parte {
        TestataProvvigione testata;   // as stored
        Ruolo ruolo = Ruolo::Altro;
        QVector<RigaNumerata> righe;
        bool separata = false;        // to a header of their own
        QString codice;               // the agent it stands under from now on
        QVector<long> tolte;          // the numbers of the lines taken away
        QVector<RigaNumerata> variate;   // lines of the header as they become
        bool cambia = false;
        long numero = 0;              // its header from now on
    };
    // The sub-agent's lines of the document's mark: theirs, or in the header
    // they share with the agent, those that name the agent.
    const auto delSubagente = [&c](const Parte &p, const RigaNumerata &r) {
        return p.ruolo == Ruolo::Subagente
               || (p.ruolo == Ruolo::Agente && p.testata.Chiave.CodiceAgente.trimmed() == c.SubagentePrima
                   && !c.RiferimentoPrima.isEmpty() && r.m.riga.Descrizione == c.RiferimentoPrima);
    };
    const auto nulla = [](vb::Currency provvigione) { return ArrotondaValuta(Variant(provvigione)) == 0; };
    EsitoCorrezioneProvvigioni esito;
    modRete::InUnaTransazione([&](dao::Database &db) {
        const QString cliente = c.CodiceCliente.trimmed();
        QVector<Parte> parti;
        for (long n : numeri) {
            const std::optional<TestataProvvigione> t = TestataDiNumero(n);
            if (!t)
                continue;
            Parte p;
            p.testata = *t;
            p.righe = righeNumerate(db, n);
            const QString codice = t->Chiave.CodiceAgente.trimmed();
            const bool agente = !c.AgentePrima.isEmpty() && codice == c.AgentePrima;
            const bool subagente = !c.SubagentePrima.isEmpty() && codice == c.SubagentePrima;
            p.ruolo = agente ? Ruolo::Agente : subagente ? Ruolo::Subagente : Ruolo::Altro;
            if (agente && subagente && c.AgenteDopo != c.SubagenteDopo) {
                // The agent was their own sub-agent: the lines of the print
                // that name the agent are the sub-agent's, and part.
                Parte s;
                s.testata = *t;
                s.ruolo = Ruolo::Subagente;
                s.separata = true;
                QVector<RigaNumerata> proprie;
                for (const RigaNumerata &r : std::as_const(p.righe))
                    (rigaDelDocumento(r.m.marca) && !c.RiferimentoPrima.isEmpty() && r.m.riga.Descrizione == c.RiferimentoPrima
                         ? s.righe
                         : proprie)
                        .append(r);
                if (proprie.isEmpty()) {
                    p.ruolo = Ruolo::Subagente;
                } else if (!s.righe.isEmpty()) {
                    p.righe = proprie;
                    parti.append(p);
                    p = s;
                }
            }
            parti.append(p);
        }
        // What each part becomes; nothing is written while a part that
        // changes holds a settled line.
        for (Parte &p : parti) {
            const QString codice = p.testata.Chiave.CodiceAgente.trimmed();
            const QString dopo = p.ruolo == Ruolo::Agente      ? c.AgenteDopo
                                 : p.ruolo == Ruolo::Subagente ? c.SubagenteDopo
                                                               : codice;
            // An agent no longer named keeps the lines typed by hand under it.
            p.codice = dopo.isEmpty() ? codice : dopo;
            for (const RigaNumerata &r : std::as_const(p.righe)) {
                if (!rigaDelDocumento(r.m.marca))
                    continue;
                if (dopo.isEmpty()) {
                    p.tolte << r.numero;
                    continue;
                }
                if (!delSubagente(p, r))
                    continue;
                RigaNumerata v = r;
                if (c.PercentualeSubagente) {
                    v.m.riga.Provvigione = ProvvigioneSubagente(*c.PercentualeSubagente, v.m.riga.Imponibile);
                    // A rate that takes a commission of the print to nothing
                    // (as the statement would pay it) takes the line away, as
                    // a sub-agent no longer named does.
                    if (nulla(v.m.riga.Provvigione) && !nulla(r.m.riga.Provvigione)) {
                        p.tolte << r.numero;
                        continue;
                    }
                }
                if (!c.RiferimentoDopo.isEmpty() && !c.RiferimentoPrima.isEmpty() && v.m.riga.Descrizione == c.RiferimentoPrima)
                    v.m.riga.Descrizione = c.RiferimentoDopo;
                if (v.m.riga != r.m.riga)
                    p.variate << v;
            }
            p.cambia = p.separata || p.codice != codice || p.testata.Chiave.DataDocumento != c.DataDocumento
                       || p.testata.CodiceCliente.trimmed() != cliente || !p.tolte.isEmpty() || !p.variate.isEmpty();
            if (p.cambia)
                for (const RigaNumerata &r : std::as_const(p.righe))
                    if (r.m.riga.Stampata) {
                        esito.stato = EsitoCorrezioneProvvigioni::Saldata;
                        return;
                    }
        }
        // The lines taken away: only those the user agreed to, as they stand;
        // but an agent's or a sub-agent's lines that are all worth nothing as
        // the statement would pay them take nothing of value away, and go
        // unasked with those agreed to. One line of some worth has every line
        // of its agent or sub-agent asked about.
        QVector<RigaTolta> tolte;
        for (const Parte &p : std::as_const(parti))
            for (const RigaNumerata &r : std::as_const(p.righe))
                if (p.tolte.contains(r.numero))
                    tolte.append({p.testata.Chiave.CodiceAgente.trimmed(), delSubagente(p, r), p.testata.NumeroProvvigione,
                                  r.numero, r.m.marca, r.m.riga});
        QVector<RigaTolta> daChiedere;
        for (const RigaTolta &t : std::as_const(tolte))
            if (std::any_of(tolte.cbegin(), tolte.cend(), [&](const RigaTolta &u) {
                    return u.CodiceAgente == t.CodiceAgente && u.DelSubagente == t.DelSubagente && !nulla(u.Riga.Provvigione);
                }))
                daChiedere.append(t);
        if (!daChiedere.isEmpty() && daChiedere != c.TolteAccettate) {
            esito = {EsitoCorrezioneProvvigioni::DaConfermare, std::move(daChiedere)};
            return;
        }
        // The lines: taken away, changed, parted.
        for (Parte &p : parti) {
            p.numero = p.testata.NumeroProvvigione;
            for (long riga : std::as_const(p.tolte))
                db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = ? AND [Numero Riga] = ?"_s,
                           dao::dbFailOnError, {Variant(p.numero), Variant(riga)});
            for (const RigaNumerata &v : std::as_const(p.variate))
                db.Execute(u"UPDATE [Provvigioni Righe] SET Provvigione = ?, Descrizione = ? "
                           "WHERE [Numero Provvigione] = ? AND [Numero Riga] = ?"_s,
                           dao::dbFailOnError,
                           {Variant(v.m.riga.Provvigione), v.m.riga.Descrizione.trimmed().left(35), Variant(p.numero),
                            Variant(v.numero)});
            if (!p.separata)
                continue;
            TestataProvvigione t = p.testata;
            t.NumeroProvvigione = p.numero = NuovoNumeroProvvigione();
            dao::Recordset rs = db.OpenRecordset(kTestate, dao::dbOpenTable);
            rs.AddNew();
            scriviTestata(rs, t);
            rs.Update();
            rs.Close();
            long prossima = 0;
            for (const RigaNumerata &r : std::as_const(p.righe))
                db.Execute(u"UPDATE [Provvigioni Righe] SET [Numero Provvigione] = ?, [Numero Riga] = ? "
                           "WHERE [Numero Provvigione] = ? AND [Numero Riga] = ?"_s,
                           dao::dbFailOnError,
                           {Variant(p.numero), Variant(prossima++), Variant(p.testata.NumeroProvvigione), Variant(r.numero)});
        }
        // The headers: the new key and customer; one left without lines goes.
        struct Finale {
            long numero;
            QString codice;
            bool spostata;   // under another key than before
        };
        QVector<Finale> finali;
        QSet<long> delleTestate(numeri.cbegin(), numeri.cend());
        for (const Parte &p : std::as_const(parti)) {
            delleTestate.insert(p.numero);
            const bool spostata = p.separata || p.codice != p.testata.Chiave.CodiceAgente.trimmed()
                                  || p.testata.Chiave.DataDocumento != c.DataDocumento;
            if (p.cambia)
                db.Execute(u"UPDATE [Provvigioni Testate] SET [Codice Agente] = ?, [Data Documento] = ?, [Codice Cliente] = ? "
                           "WHERE [Numero Provvigione] = ?"_s,
                           dao::dbFailOnError, {p.codice, data(c.DataDocumento), cliente, Variant(p.numero)});
            if (!p.tolte.isEmpty() && contaRighe(db, p.numero, false) == 0) {
                db.Execute(u"DELETE FROM [Provvigioni Testate] WHERE [Numero Provvigione] = ?"_s, dao::dbFailOnError,
                           {Variant(p.numero)});
                continue;
            }
            if (std::none_of(finali.cbegin(), finali.cend(), [&p](const Finale &f) { return f.numero == p.numero; }))
                finali.append({p.numero, p.codice, spostata});
        }
        // One header per key: where a header moved, the others under its key
        // (one there before, another of the document's) come together.
        QSet<QString> fatti;
        for (const Finale &f : std::as_const(finali)) {
            if (fatti.contains(f.codice))
                continue;
            fatti.insert(f.codice);
            QVector<const Finale *> gruppo;
            for (const Finale &g : std::as_const(finali))
                if (g.codice == f.codice)
                    gruppo << &g;
            if (std::none_of(gruppo.cbegin(), gruppo.cend(), [](const Finale *g) { return g->spostata; }))
                continue;
            // The host: a header the key had before (one not of the
            // document: the lines typed by hand of a document of its number
            // and date deleted before), else the document's own, else the
            // first.
            ChiaveProvvigione chiave = parti.front().testata.Chiave;
            chiave.CodiceAgente = f.codice;
            chiave.DataDocumento = c.DataDocumento;
            std::optional<long> ospite;
            {
                dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE "_s
                                                         + kDoveChiave + u" ORDER BY [Numero Provvigione]"_s,
                                                     dao::dbOpenSnapshot, 0, valoriChiave(chiave));
                for (; !rs.Eof() && !ospite; rs.MoveNext())
                    if (const long n = long(rs(u"Numero Provvigione"_s).Value().toLongLong()); !delleTestate.contains(n))
                        ospite = n;
                rs.Close();
            }
            if (!ospite)
                for (const Finale *g : std::as_const(gruppo))
                    if (!g->spostata) {
                        ospite = g->numero;
                        break;
                    }
            if (!ospite)
                ospite = gruppo.front()->numero;
            for (const Finale *g : std::as_const(gruppo))
                if (g->numero != *ospite)
                    unisci(db, *ospite, g->numero, cliente);
        }
    });
    return esito;
}

bool SaldataDiDocumentoInArchivio(long numeroProvvigione)
{
    const std::optional<TestataProvvigione> t = TestataDiNumero(numeroProvvigione);
    if (!t || !RigaProvvigioneSaldata(numeroProvvigione, true))
        return false;
    const QString serie = t->Chiave.SerieDoc.trimmed();
    RecordLetto f(u"Fatture"_s, {Variant(t->Chiave.NumeroDoc), serie.isEmpty() ? u" "_s : serie});
    if (!f.trovato())
        return false;
    const Variant giorno = f.valore(u"Data"_s, Variant::null());
    return !giorno.isNullOrEmpty() && giorno.toDate() == t->Chiave.DataDocumento
           && TipoDocumentoProvvigione(f.testo(u"Tipo documento"_s)) == t->Chiave.TipoDocumento.trimmed();
}

long AggiungiRigaProvvigione(const TestataProvvigione &testata, const RigaProvvigione &riga)
{
    long numero = 0;
    modRete::InUnaTransazione([&](dao::Database &db) {
        const std::optional<TestataProvvigione> esistente = CercaProvvigione(testata.Chiave);
        long numeroRiga = 0;
        if (esistente) {
            numero = esistente->NumeroProvvigione;
            numeroRiga = prossimaRiga(db, numero);
            // The print's first line under a header of hand-typed lines: the
            // header takes the document as printed.
            if (contaRighe(db, numero, true) == 0)
                db.Execute(u"UPDATE [Provvigioni Testate] SET [Codice Cliente] = ?, [Totale Documento] = ?, "
                           "[Totale Imponibile] = ?, [Totale Provvigione] = ? WHERE [Numero Provvigione] = ?"_s,
                           dao::dbFailOnError,
                           {testata.CodiceCliente.trimmed(), Variant(testata.TotaleDocumento), Variant(testata.TotaleImponibile),
                            Variant(testata.TotaleProvvigione), Variant(numero)});
        } else {
            TestataProvvigione t = testata;
            t.NumeroProvvigione = numero = NuovoNumeroProvvigione();
            dao::Recordset rs = db.OpenRecordset(kTestate, dao::dbOpenTable);
            rs.AddNew();
            scriviTestata(rs, t);
            rs.Update();
            rs.Close();
        }
        const MarcaRigaProvvigione marca{nuoveIdentita(db, 1), true};
        dao::Recordset rs = db.OpenRecordset(kRighe, dao::dbOpenTable);
        rs.AddNew();
        rs(u"Numero Provvigione"_s) = Variant(numero);
        rs(u"Numero Riga"_s) = Variant(numeroRiga);
        ScriviRigaProvvigione(rs, riga);
        scriviMarca(rs, marca);
        rs.Update();
        rs.Close();
    });
    modRete::RilasciaBlocchiDB();
    return numero;
}

QVector<QuotaProvvigione> RipartisciProvvigione(vb::Currency imponibile, vb::Currency provvigione, vb::Currency totale,
                                                const QVector<vb::Currency> &parti, int decimali)
{
    QVector<QuotaProvvigione> quote(parti.size());
    if (totale == vb::Currency())
        return quote;
    auto cifra = [decimali](vb::Currency importo, double parte) {
        return vb::Currency(ArrotondaDecimali(importo.toDouble() * parte, decimali));
    };
    // Each line is what the running sum of the parts reaches less what it
    // had reached: the roundings never pile up.
    vb::Currency somma;
    QuotaProvvigione prima;
    for (qsizetype k = 0; k < parti.size(); ++k) {
        somma += parti[k];
        const double parte = somma == totale ? 1.0 : somma.toDouble() / totale.toDouble();
        const QuotaProvvigione finQui{cifra(imponibile, parte),
                                       imponibile == vb::Currency() ? vb::Currency() : cifra(provvigione, parte)};
        quote[k] = {finQui.Imponibile - prima.Imponibile, finQui.Provvigione - prima.Provvigione};
        prima = finQui;
    }
    return quote;
}

} // namespace FunzioniComuni
