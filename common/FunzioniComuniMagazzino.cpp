#include "FunzioniComuniMagazzino.h"
#include "Contesto.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniTotali.h"
#include "GiacenzaEsatta.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "modRete.h"
#include "prompter.h"
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

// Set while a PostingSenzaMessaggi lives.
bool postingSenzaMessaggi = false;
// Set while a MovimentiEserciziChiusi lives.
bool eserciziChiusiAmmessi = false;


const QString kCausaliMagazzino = u"Causali di Magazzino"_s;
const QString kContabile = u"Contabile Articoli"_s;
const QString kArticoliMagazzino = u"Anagrafica Articoli"_s;
const QString kMovimenti = u"Movimenti Magazzino"_s;
const QString kRiferimenti = u"Riferimenti standard"_s;
const QString kPrimaryKey = u"PrimaryKey"_s;
const QString kDataSaldiIniziali = u"Data registrazione saldi iniziali magazzino"_s;

// --- Operation codes

enum class Operazione { Nessuna, Somma, Sottrai, Imposta, Azzera };

Operazione operazione(const Variant &codice)
{
    const QString c = codice.toString();
    if (c == u"+"_s)
        return Operazione::Somma;
    if (c == u"-"_s)
        return Operazione::Sottrai;
    if (c == u"="_s)
        return Operazione::Imposta;
    if (c == u"0"_s)
        return Operazione::Azzera;
    return Operazione::Nessuna;
}

enum class Operando { Quantita, Valore };

struct CampoOperato {
    QString causale;   // the operation field of the causal
    QString campo;     // the field it works on
    Operando operando;
};

// The quantities and values of the stock record, in the order they are applied.
const CampoOperato kCampiContabile[] = {
    {u"Qta Giacenza Iniziale"_s, u"Quantità Giacenza Iniziale"_s, Operando::Quantita},
    {u"Valore Giacenza Iniziale"_s, u"Valore Giacenza Iniziale"_s, Operando::Valore},
    {u"Qta Carichi"_s, u"Quantità Carichi"_s, Operando::Quantita},
    {u"Qta altri Carichi"_s, u"Quantità altri Carichi"_s, Operando::Quantita},
    {u"Valore Carichi"_s, u"Valore Carichi"_s, Operando::Valore},
    {u"Qta Scarichi"_s, u"Quantità Scarichi"_s, Operando::Quantita},
    {u"Qta altri Scarichi"_s, u"Quantità altri Scarichi"_s, Operando::Quantita},
    {u"Valore Scarichi"_s, u"Valore Scarichi"_s, Operando::Valore},
    {u"Qta Impegnato"_s, u"Quantità Impegnato"_s, Operando::Quantita},
    {u"Valore Impegnato"_s, u"Valore Impegnato"_s, Operando::Valore},
    {u"Qta  Ordinato"_s, u"Quantità Ordinato"_s, Operando::Quantita},
    {u"Valore Ordinato"_s, u"Valore Ordinato"_s, Operando::Valore},
};
// The fiscal totals of loads in the article registry.
const CampoOperato kCampiFiscali[] = {
    {u"Qta Fisc Carichi"_s, u"Tot fiscale qta car"_s, Operando::Quantita},
    {u"Val Fisc Carichi"_s, u"Tot fiscale val car"_s, Operando::Valore},
};
constexpr int kNumeroContabile = int(std::size(kCampiContabile));
constexpr int kNumeroFiscali = int(std::size(kCampiFiscali));
const QString kDataUltimaVendita = u"Data Ultima Vendita"_s;
const QString kDataUltimoAcquisto = u"Data ultimo acquisto"_s;
const QString kUltimoCosto = u"Ultimo costo acquisto"_s;
const QString kPenultimoCosto = u"Penultimo costo acquisto"_s;

// The new content of a quantity or value field under an operation code; the
// field as it is for no operation.
Variant operato(Operazione op, const Variant &attuale, Operando operando, double q, Currency v)
{
    if (operando == Operando::Quantita) {
        switch (op) {
        case Operazione::Somma: return SommaInCifre(attuale.toDouble(), q);
        case Operazione::Sottrai: return SommaInCifre(attuale.toDouble(), -q);
        case Operazione::Imposta: return q;
        case Operazione::Azzera: return 0.0;
        case Operazione::Nessuna: break;
        }
    } else {
        switch (op) {
        case Operazione::Somma: return attuale.toCurrency() + v;
        case Operazione::Sottrai: return attuale.toCurrency() - v;
        case Operazione::Imposta: return v;
        case Operazione::Azzera: return Currency();
        case Operazione::Nessuna: break;
        }
    }
    return attuale;
}

// The stock record's fields posting writes, by index: the twelve quantities
// and values of kCampiContabile, then "Data Ultima Vendita".
constexpr int kContabileDataUltimaVendita = kNumeroContabile;
constexpr int kContabilePostati = kNumeroContabile + 1;
// The article's: the fiscal totals, the purchase date, the last and previous
// costs, the four suppliers' slots (date, amount), as CampiArticoloPostati
// lists them; then the four suppliers' codes, which posting only reads.
constexpr int kArticoloDataUltimoAcquisto = kNumeroFiscali;
constexpr int kArticoloUltimoCosto = kArticoloDataUltimoAcquisto + 1;
constexpr int kArticoloPenultimoCosto = kArticoloUltimoCosto + 1;
constexpr int kArticoloSlot = kArticoloPenultimoCosto + 1;   // date of slot n at + 2n, its amount at + 2n + 1
constexpr int kArticoloFornitore = kArticoloSlot + 8;
constexpr int kArticoloPostati = kArticoloFornitore;
constexpr int kArticoloLetti = kArticoloFornitore + 4;

QStringList nomiCampiContabile()
{
    QStringList nomi;
    for (const CampoOperato &c : kCampiContabile)
        nomi << c.campo;
    return nomi << kDataUltimaVendita;
}

QStringList nomiCampiArticolo()
{
    QStringList nomi;
    for (const CampoOperato &c : kCampiFiscali)
        nomi << c.campo;
    nomi << kDataUltimoAcquisto << kUltimoCosto << kPenultimoCosto;
    for (int n = 1; n <= 4; ++n)
        nomi << u"Data Ultimo Acquisto %1"_s.arg(n) << u"Importo Ultimo Acquisto %1"_s.arg(n);
    for (int n = 1; n <= 4; ++n)
        nomi << u"Codice Fornitore %1"_s.arg(n);
    return nomi;
}

// The figures recorded at a movement compaction's limit: the table, the
// reference of its limit, and the bits of "Campi postati" (the stock
// record's figures from 0, the article's from kContabilePostati, then the
// one of the article itself).
const QString kProgressivi = u"Progressivi Ultimo Scarico"_s;
const QString kDataProgressivi = u"Data progressivi ultimo scarico"_s;
const QString kCampiPostati = u"Campi postati"_s;
constexpr int kBitArticolo = kContabilePostati + kArticoloPostati;

constexpr quint64 bit(int i) { return quint64(1) << i; }

// The figures of "Progressivi Ultimo Scarico", in the order of the bits.
QStringList nomiCampiProgressivi() { return nomiCampiContabile() + nomiCampiArticolo().mid(0, kArticoloPostati); }

// The slot of a supplier is found by its code, and the suppliers an article
// names may change after a compaction: what the rows up to the limit gave
// the slot of each supplier an article was bought from is recorded apart,
// by article and supplier, whatever slot (if any) the supplier had then.
const QString kProgressiviFornitori = u"Progressivi Ultimo Scarico Fornitori"_s;
const QString kCodiceFornitore = u"Codice Fornitore"_s;
const QStringList kCampiSlot = {u"Data Ultimo Acquisto"_s, u"Importo Ultimo Acquisto"_s};

// True for the bits of "Campi postati" of the article's slots, which the
// figures by supplier stand for.
constexpr bool bitDiSlot(int k) { return k >= kContabilePostati + kArticoloSlot && k < kContabilePostati + kArticoloFornitore; }

QString chiaveArticolo(const QString &codice);

QString chiaveFornitore(const QString &articolo, const QString &fornitore)
{
    return chiaveArticolo(articolo.trimmed()) + u'\t' + fornitore;
}

// What the rows bought from one supplier gave the slot of an article: its
// date (0) and its amount (1), and the bit of each a posting reached.
struct SlotFornitore {
    QString articolo, fornitore;
    std::array<Variant, 2> valori{Variant::null(), Variant(Currency())};
    quint64 postati = 0;

    const Variant &valore(int i) const { return valori[size_t(i)]; }
    void scrivi(int i, const Variant &v) { valori[size_t(i)] = v; }
    void posta(int i) { postati |= bit(i); }
};

// A record as posting works on it, field by index: one in edit on its
// recordset, or a copy held in memory (MovimentazioneInMemoria).
struct RecordInModifica {
    const std::vector<dao::Field> &campi;
    Variant valore(int i) const { return campi[size_t(i)].Value(); }
    void scrivi(int i, const Variant &v) const
    {
        dao::Field campo = campi[size_t(i)];
        campo = v;
    }
};

// Writes a field only when its content changes; `modificato` tells whether
// anything was written.
template <class Record>
void imposta(Record &r, int campo, const Variant &valore, bool &modificato)
{
    // A record that keeps which figures a posting reached learns it here,
    // whether or not the figure changes.
    if constexpr (requires { r.posta(campo); })
        r.posta(campo);
    if (r.valore(campo) != valore) {
        r.scrivi(campo, valore);
        modificato = true;
    }
}

// --- The tables a posting works on, kept open on the company database for
// the postings that follow (a Seek then costs one prepared statement), with
// their fields found once. Fields are handles: they are kept, never assigned.

dao::Recordset apriTabella(const dao::Database &db, const QString &tabella)
{
    dao::Recordset rs = dao::Database(db).OpenRecordset(tabella, dao::dbOpenTable);
    rs.Index(kPrimaryKey);
    return rs;
}

// The stamp of a record: the window's handle and the station.
struct Timbro {
    explicit Timbro(dao::Recordset &rs) : hwnd(rs(u"hwnd"_s)), stazione(rs(u"ClientName"_s)) {}
    const dao::Field hwnd, stazione;
};

std::vector<dao::Field> campiDi(dao::Recordset &rs, const QStringList &nomi)
{
    std::vector<dao::Field> campi;
    for (const QString &n : nomi)
        campi.push_back(rs(n));
    return campi;
}

class ArchiviMovimentazione {
public:
    static ArchiviMovimentazione &aperti()
    {
        static std::unique_ptr<ArchiviMovimentazione> a;
        const dao::Database &db = Contesto().DbAzienda;
        if (!a || a->db_.impl() != db.impl() || !a->causali.isOpen() || !a->contabile.isOpen()
            || !a->articoli.isOpen() || !a->riferimenti.isOpen()) {
            a.reset();
            a = std::make_unique<ArchiviMovimentazione>(db);
        }
        return *a;
    }

    explicit ArchiviMovimentazione(const dao::Database &db)
        : causali(apriTabella(db, kCausaliMagazzino)), contabile(apriTabella(db, kContabile)),
          articoli(apriTabella(db, kArticoliMagazzino)), riferimenti(apriTabella(db, kRiferimenti)),
          timbroContabile(contabile), timbroArticolo(articoli),
          campiContabile(campiDi(contabile, nomiCampiContabile())), campiArticolo(campiDi(articoli, nomiCampiArticolo())),
          db_(db)
    {
        auto codice = [&](const QString &nome) {
            if (causali.Fields().contains(nome))
                codici.emplace_back(causali(nome));
            else
                codici.emplace_back(std::nullopt);
        };
        for (const CampoOperato &c : kCampiContabile)
            codice(c.causale);
        codice(kDataUltimaVendita);
        for (const CampoOperato &c : kCampiFiscali)
            codice(c.causale);
        codice(kDataUltimoAcquisto);
        codice(kUltimoCosto);
    }

    dao::Recordset causali, contabile, articoli, riferimenti;
    const Timbro timbroContabile, timbroArticolo;
    // The operation fields of the causal: the stock record's twelve, "Data
    // Ultima Vendita", the two fiscal ones, "Data ultimo acquisto" and
    // "Ultimo costo acquisto". A field the table lacks gives no operation.
    std::vector<std::optional<dao::Field>> codici;
    // The fields posting works on, by the indexes above.
    const std::vector<dao::Field> campiContabile, campiArticolo;

private:
    dao::Database db_;
};

// The stamp of the calling window, written only when the record does not
// carry it already.
void marca(dao::Recordset &rs, const Timbro &timbro, std::optional<long> hwnd, bool &modificato)
{
    if (!hwnd)
        return;
    if (rs.EditMode() == dao::dbEditAdd || timbro.hwnd.Value().toLongLong() != *hwnd
        || timbro.stazione.Value().toString() != Contesto().NomeStazione) {
        modRete::MarcaRecord(rs, *hwnd);
        modificato = true;
    }
}

// The causal's operation codes; all blank for a causal that does not exist.
struct CodiciCausale {
    std::array<Operazione, kNumeroContabile> contabile{};
    Operazione dataUltimaVendita = Operazione::Nessuna;
    std::array<Operazione, kNumeroFiscali> fiscali{};
    Operazione dataUltimoAcquisto = Operazione::Nessuna;
    Operazione ultimoCosto = Operazione::Nessuna;
};

// What postings read once while a PostingInUnaTransazione lives.
struct LettureDellaTransazione {
    int vive = 0;
    int livello = 0;   // the transaction level the outermost one began in; 0 keeps nothing
    QHash<QString, CodiciCausale> causali;   // by the trimmed code
    std::optional<QDate> dataSaldi;
    std::optional<QDate> limiteProgressivi;
    std::optional<QVector<Variant>> causaliApertura;   // the codes of the opening causals
    // The latest opening of each article on or after a day, as aperturaArticolo
    // read it; dropped when a row of an opening causal is posted or taken back.
    QHash<std::pair<QString, QDate>, QDate> aperture;
};
LettureDellaTransazione letture;

// Reads may be kept: a PostingInUnaTransazione began inside a transaction of
// the company file, which is still open, so no other station changes what
// they read (a posting's own transaction, begun and ended inside it, is not
// one to keep them for).
bool lettureDaTenere() { return letture.livello > 0 && Contesto().WsAzienda.transactionLevel() >= letture.livello; }

CodiciCausale leggiCausale(ArchiviMovimentazione &a, const QString &causale)
{
    const QString codice = causale.trimmed();
    const bool tenere = lettureDaTenere();
    if (tenere)
        if (const auto letta = letture.causali.constFind(codice); letta != letture.causali.constEnd())
            return *letta;
    CodiciCausale c;
    a.causali.Seek(u"="_s, {codice});
    if (!a.causali.NoMatch()) {
        auto op = [&](int i) { return a.codici[i] ? operazione(a.codici[i]->Value()) : Operazione::Nessuna; };
        int i = 0;
        for (Operazione &o : c.contabile)
            o = op(i++);
        c.dataUltimaVendita = op(i++);
        for (Operazione &o : c.fiscali)
            o = op(i++);
        c.dataUltimoAcquisto = op(i++);
        c.ultimoCosto = op(i++);
    }
    if (tenere)
        letture.causali.insert(codice, c);
    return c;
}

// --- Movements of a closed year

// The figures the opening movements set: the first eight of the stock
// record's (quantity and value of the initial stock, of loads, of unloads).
constexpr int kCampiSaldiIniziali = 8;

bool cambiaSaldiIniziali(const CodiciCausale &c)
{
    return std::any_of(c.contabile.begin(), c.contabile.begin() + kCampiSaldiIniziali,
                       [](Operazione o) { return o != Operazione::Nessuna; });
}

// What a row of quantity `quantita` posts of its causal's codes: all of
// them; for a row of nothing only the stock figures of an opening (a causal
// that sets "=" the initial quantity), so that an article with no stock
// opens its year at nothing like every other, its loads and unloads cleared;
// nothing (none) for any other row of nothing.
std::optional<CodiciCausale> codiciPostati(const CodiciCausale &c, double quantita)
{
    if (quantita != 0)
        return c;
    if (c.contabile[0] != Operazione::Imposta)
        return std::nullopt;
    CodiciCausale saldi;
    saldi.contabile = c.contabile;
    return saldi;
}

// A date kept in "Riferimenti standard" under `nome` (ISO text); invalid
// when there is none. Read once while the reads of a transaction are kept
// (`letta` holds it).
QDate leggiDataRiferimento(dao::Recordset &riferimenti, const QString &nome, std::optional<QDate> &letta)
{
    const bool tenere = lettureDaTenere();
    if (tenere && letta)
        return *letta;
    riferimenti.Seek(u"="_s, {nome});
    const QDate data = riferimenti.NoMatch()
                           ? QDate()
                           : QDate::fromString(riferimenti(u"Valore riferimento"_s).Value().toString().trimmed(), Qt::ISODate);
    if (tenere)
        letta = data;
    return data;
}

QDate leggiDataSaldiIniziali(dao::Recordset &riferimenti)
{
    return leggiDataRiferimento(riferimenti, kDataSaldiIniziali, letture.dataSaldi);
}

// The limit of the figures a movement compaction recorded; invalid when
// none are.
QDate leggiLimiteProgressivi(dao::Recordset &riferimenti)
{
    return leggiDataRiferimento(riferimenti, kDataProgressivi, letture.limiteProgressivi);
}

// The registration date of the latest opening of `articolo` (a row whose
// causal sets "=" the initial quantity) registered on or after `dal`; of
// any, when `dal` is invalid. Invalid when there is none. One seek of the
// article's rows under each opening causal ("Key Articolo Causale"), however
// many rows the article has, in the file as it is now (inside the caller's
// transaction, when there is one).
QDate aperturaArticolo(const QString &articolo, const QDate &dal)
{
    // The opening causals first (a few rows): the engine seeks the index once
    // for each code it is given, where a subquery would make it walk every
    // row of the article.
    const bool tenere = lettureDaTenere();
    QVector<Variant> codici;
    if (tenere && letture.causaliApertura) {
        codici = *letture.causaliApertura;
    } else {
        RecordLetto c(RecordLetto::Istruzione{
            u"SELECT [Codice Causale] FROM [Causali di Magazzino] WHERE [Qta Giacenza Iniziale] = '='"_s, {}});
        for (dao::Recordset &rs = c.recordset(); c.trovato() && !rs.Eof(); rs.MoveNext())
            codici << rs(u"Codice Causale"_s).Value();
        if (tenere)
            letture.causaliApertura = codici;
    }
    const std::pair chiave{articolo.trimmed(), dal};
    if (tenere)
        if (const auto letta = letture.aperture.constFind(chiave); letta != letture.aperture.constEnd())
            return *letta;
    QVector<Variant> parametri{chiave.first, dal.isValid() ? dal : QDate(100, 1, 1)};
    QString segnaposti;
    for (const Variant &codice : std::as_const(codici)) {
        parametri << codice;
        segnaposti += segnaposti.isEmpty() ? u"?"_s : u", ?"_s;
    }
    if (segnaposti.isEmpty())
        return {};
    RecordLetto r(RecordLetto::Istruzione{
        u"SELECT Max([Data Registrazione]) AS Apertura FROM [Movimenti Magazzino] WHERE [Codice Articolo] = ? "
        "AND [Data Registrazione] >= ? AND [Causale Magazzino] IN ("_s
            + segnaposti + u")"_s,
        parametri});
    const Variant apertura = r.trovato() ? r.valore(u"Apertura"_s) : Variant();
    const QDate letta = apertura.isNull() ? QDate() : apertura.toDate();
    if (tenere)
        letture.aperture.insert(chiave, letta);
    return letta;
}

// A row of an opening causal written or taken back changes the openings read.
void dimenticaAperture(const QString &causale)
{
    if (letture.aperture.isEmpty() || !letture.causaliApertura)
        return;
    const QString codice = causale.trimmed();
    for (const Variant &c : std::as_const(*letture.causaliApertura))
        if (c.toString().trimmed().compare(codice, Qt::CaseInsensitive) == 0) {
            letture.aperture.clear();
            return;
        }
}

// The registration date of the first row of `articolo` registered after
// `dopo` whose causal changes what an opening sets (the initial stock, loads
// and unloads); invalid when there is none.
QDate rigaSuccessivaArticolo(const QString &articolo, const QDate &dopo)
{
    static const QString sql = [] {
        QStringList condizioni;
        for (int k = 0; k < kCampiSaldiIniziali; ++k)
            condizioni << u"c.["_s + kCampiContabile[k].causale + u"] IN ('+', '-', '=', '0')"_s;
        return u"SELECT TOP 1 m.[Data Registrazione] FROM [Movimenti Magazzino] AS m INNER JOIN [Causali di Magazzino] AS c "
               "ON c.[Codice Causale] = m.[Causale Magazzino] WHERE m.[Codice Articolo] = ? AND m.[Data Registrazione] > ? AND ("_s
               + condizioni.join(u" OR "_s) + u") ORDER BY m.[Data Registrazione]"_s;
    }();
    RecordLetto r(RecordLetto::Istruzione{sql, {articolo.trimmed(), dopo}});
    return r.trovato() ? r.valore(u"Data Registrazione"_s).toDate() : QDate();
}

// The date of the latest openings the latest closing recorded; invalid when
// none is recorded.
QDate dataSaldiIniziali(ArchiviMovimentazione &a) { return leggiDataSaldiIniziali(a.riferimenti); }

QString messaggioEsercizioChiuso(const QDate &saldi)
{
    return u"Esercizio di magazzino chiuso: i movimenti registrati fino al "_s + saldi.toString(u"dd/MM/yyyy"_s)
           + u", data dei saldi iniziali, non si possono inserire, variare o cancellare."_s;
}

QString messaggioAperturaArticolo(const QString &articolo, const QDate &apertura)
{
    return u"Saldo iniziale dell'articolo "_s + articolo.trimmed() + u" registrato il "_s + apertura.toString(u"dd/MM/yyyy"_s)
           + u": i movimenti dell'articolo registrati fino a quella data non si possono inserire, variare o cancellare."_s;
}

QString messaggioAperturaPrecedente(const QString &articolo, const QDate &successiva)
{
    return u"L'articolo "_s + articolo.trimmed() + u" ha movimenti registrati il "_s + successiva.toString(u"dd/MM/yyyy"_s)
           + u": il suo saldo iniziale non si puo' registrare a una data precedente."_s;
}

// How a posted row stands to the file: a row being written, or a stored row
// taken back.
enum class Verso { Scritta, Ripresa };

// The refusal of a row of causal `codici` registered on `data` by the
// openings of the latest closing (`saldi`, recorded): the whole file up to
// their day. Empty when it may be posted.
QString rifiutoEsercizioChiuso(const CodiciCausale &codici, const QDate &data, const QDate &saldi)
{
    if (!saldi.isValid() || !cambiaSaldiIniziali(codici))
        return {};
    return !data.isValid() || data <= saldi ? messaggioEsercizioChiuso(saldi) : QString();
}

// The refusal of a row of causal `codici` and article `articolo` registered
// on `data`, written or taken back; empty when it may be posted. A row that
// changes none of the figures an opening sets is never refused. Otherwise:
// - a closing's openings (their recorded date) close the whole file up to
//   their day;
// - an opening movement closes its own article up to its day: a rebuild of
//   the stock starts the article again from it, so a row of the article
//   registered before it (or on its day: the day's rows before it) would be
//   set aside. Another opening may still be written on its day (the later
//   one is the stock). A stored row on or before the day, the opening itself
//   included, is not taken back: the opening has replaced what it did, and
//   an opening taken back does not give back what it replaced;
// - an opening written before rows of its article that change what it sets
//   would wipe them from the stock, which a rebuild then counts after it.
// A row without a date comes before every other in a rebuild: it is refused
// where any opening of its article stands.
QString rifiuto(const CodiciCausale &codici, const QString &articolo, const QDate &data, Verso verso,
                const QDate &saldi)
{
    if (!cambiaSaldiIniziali(codici))
        return {};
    if (QString r = rifiutoEsercizioChiuso(codici, data, saldi); !r.isEmpty())
        return r;
    const bool apertura = codici.contabile[0] == Operazione::Imposta;
    if (const QDate a = aperturaArticolo(articolo, data); a.isValid())
        if (!data.isValid() || a > data || verso == Verso::Ripresa || !apertura)
            return messaggioAperturaArticolo(articolo, a);
    if (apertura && verso == Verso::Scritta && data.isValid())
        if (const QDate d = rigaSuccessivaArticolo(articolo, data); d.isValid())
            return messaggioAperturaPrecedente(articolo, d);
    return {};
}

// The first refusal among the stored rows a statement selects (registration
// date, causal, article), as they would be taken back.
QString rifiutoRighe(const QString &sql, const QVector<Variant> &parametri)
{
    struct Riga {
        QDate data;
        QString causale, articolo;
    };
    QVector<Riga> righe;
    {
        RecordLetto r(RecordLetto::Istruzione{sql, parametri});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext())
            righe.push_back({rs(u"Data Registrazione"_s).Value().toDate(), rs(u"Causale Magazzino"_s).Value().toString(),
                             rs(u"Codice Articolo"_s).Value().toString()});
    }
    ArchiviMovimentazione &a = ArchiviMovimentazione::aperti();
    const QDate saldi = dataSaldiIniziali(a);
    QString r;
    for (qsizetype i = 0; i < righe.size() && r.isEmpty(); ++i)
        r = rifiuto(leggiCausale(a, righe[i].causale), righe[i].articolo, righe[i].data, Verso::Ripresa, saldi);
    modRete::RilasciaBlocchiDB();
    return r;
}

// The pointer is the normal one while a message box is open, then what it was.
class CursoreNormaleTemporaneo {
public:
    CursoreNormaleTemporaneo()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            impostato_ = true;
        }
    }
    ~CursoreNormaleTemporaneo()
    {
        if (impostato_)
            QGuiApplication::restoreOverrideCursor();
    }
    CursoreNormaleTemporaneo(const CursoreNormaleTemporaneo &) = delete;
    CursoreNormaleTemporaneo &operator=(const CursoreNormaleTemporaneo &) = delete;
private:
    bool impostato_ = false;
};

QString descrizioneArticoloCreato(const QString &articolo, const QString &descrizione)
{
    if (articolo == u"-M"_s)
        return u"Articolo fuori magazzino"_s;
    if (articolo == u"-F"_s)
        return u"Articolo calcolato a forfait"_s;
    return descrizione;
}

// The warning that posting creates an article missing from the registry,
// shown once the posting's transaction is committed (none when it is rolled
// back, and the article with it).
void avvisaArticoloMancante(const QString &articolo)
{
    modRete::AvvisoDopoLaConferma([articolo] {
        forms::Beep();
        CursoreNormaleTemporaneo cursore;
        forms::MsgBox(u"L'articolo "_s + articolo
                          + u" non e' presente in anagrafica articoli: verrà creato con i dati minimi, annotare il "
                            "codice e completarne i dati anagrafici manualmente"_s,
                      forms::vbExclamation, u"Movimentazione magazzino"_s);
    });
}

// The fields of a record posting creates, on the record being added.
void campiContabileCreato(dao::Recordset &rs, const QString &articolo, const QString &descrizione)
{
    rs(u"Codice Articolo"_s) = articolo;
    rs(u"Descrizione articolo"_s) = descrizione;
}

void campiArticoloCreato(dao::Recordset &rs, const QString &articolo, const QString &descrizione)
{
    rs(u"Codice Articolo"_s) = articolo;
    rs(u"Descrizione articolo"_s) = descrizioneArticoloCreato(articolo, descrizione);
    rs(u"Unità di Misura"_s) = u"NR"_s;
    rs(u"Scaglione provvigioni"_s) = u"0"_s;
}

const QDate kDataZero(1899, 12, 30);

// The unit cost a purchase sets: the posted value (account currency, net of
// VAT) per stock unit.
Currency costoUnitarioPostato(double q, Currency v) { return Currency(v.toDouble() / q); }

// "Ultimo costo acquisto" under its operation code, for a row of unit cost
// `costo`: "0" and "=" shift the last cost into the previous one and set it
// (to 0 or to the cost). Taking back the purchase that set the last cost
// brings back the cost before it; the one before that is not known, so the
// previous cost stays as it is. A purchase whose cost another purchase has
// replaced since leaves the costs alone.
void applicaUltimoCosto(Operazione op, bool storno, Currency costo, CostiAcquisto &costi)
{
    if (op == Operazione::Azzera) {
        costi.penultimo = costi.ultimo;
        costi.ultimo = Currency();
    } else if (op == Operazione::Imposta) {
        if (!storno) {
            costi.penultimo = costi.ultimo;
            costi.ultimo = costo;
        } else if (costi.ultimo == costo) {
            costi.ultimo = costi.penultimo;
        }
    }
}

// Step 6 on the stock record: the quantities and values, the last sale.
template <class Record>
void applicaContabile(Record &r, const CodiciCausale &c, double q, Currency v, const QDate &data, bool &modificato)
{
    for (int k = 0; k < kNumeroContabile; ++k)
        if (c.contabile[k] != Operazione::Nessuna)
            imposta(r, k, operato(c.contabile[k], r.valore(k), kCampiContabile[k].operando, q, v), modificato);
    if (c.dataUltimaVendita == Operazione::Azzera)
        imposta(r, kContabileDataUltimaVendita, Variant::null(), modificato);
    else if (c.dataUltimaVendita == Operazione::Imposta)
        imposta(r, kContabileDataUltimaVendita, data, modificato);
}

// What a row gives the slot of the supplier it was bought from: the date
// (field `campoData`) and the unit cost (`campoImporto`). Each is the row's
// own or nothing, whatever the slot held: the slot of a supplier is what
// the last row bought from it gave.
template <class Record>
void applicaSlot(Record &r, int campoData, int campoImporto, const CodiciCausale &c, bool storno, double q, Currency v,
                 const QDate &data, bool &modificato)
{
    if (c.dataUltimoAcquisto == Operazione::Azzera)
        imposta(r, campoData, Variant::null(), modificato);
    else if (c.dataUltimoAcquisto == Operazione::Imposta)
        imposta(r, campoData, data, modificato);
    if (c.ultimoCosto == Operazione::Azzera || (c.ultimoCosto != Operazione::Nessuna && !storno))
        imposta(r, campoImporto, c.ultimoCosto == Operazione::Azzera ? Currency() : costoUnitarioPostato(q, v), modificato);
}

// True when a row of causal `c` gives the slot of its supplier anything.
bool daSlot(const CodiciCausale &c)
{
    return c.dataUltimoAcquisto != Operazione::Nessuna || c.ultimoCosto != Operazione::Nessuna;
}

// Steps 9 to 12 on the article (`trovato` false for one posting creates):
// the fiscal totals, purchase date and costs, and the slot of the supplier
// the row was bought from.
template <class Record>
void applicaArticolo(Record &r, bool trovato, const CodiciCausale &c, bool storno, double q, Currency v,
                     const QString &controparte, const QDate &data, bool &modificato)
{
    QDate dataPrecedente = kDataZero;
    Currency costoPrecedente;
    std::array<QString, 4> fornitori;
    if (trovato) {
        const QDate d = r.valore(kArticoloDataUltimoAcquisto).toDate();
        if (d.isValid())
            dataPrecedente = d;
        costoPrecedente = r.valore(kArticoloUltimoCosto).toCurrency();
        for (int n = 0; n < 4; ++n)
            fornitori[n] = r.valore(kArticoloFornitore + n).toString();
    }

    for (int k = 0; k < kNumeroFiscali; ++k)
        if (c.fiscali[k] != Operazione::Nessuna)
            imposta(r, k, operato(c.fiscali[k], r.valore(k), kCampiFiscali[k].operando, q, v), modificato);

    // The slot, from 0; -1 for none.
    int slot = -1;
    for (int n = 0; n < 4 && slot < 0; ++n)
        if (fornitori[n] == controparte)
            slot = n;

    if (c.dataUltimoAcquisto == Operazione::Azzera)
        imposta(r, kArticoloDataUltimoAcquisto, Variant::null(), modificato);
    else if (c.dataUltimoAcquisto == Operazione::Imposta && dataPrecedente < data)
        imposta(r, kArticoloDataUltimoAcquisto, data, modificato);

    if (c.ultimoCosto != Operazione::Nessuna) {
        CostiAcquisto costi{costoPrecedente, r.valore(kArticoloPenultimoCosto).toCurrency()};
        applicaUltimoCosto(c.ultimoCosto, storno, costoUnitarioPostato(q, v), costi);
        imposta(r, kArticoloPenultimoCosto, costi.penultimo, modificato);
        imposta(r, kArticoloUltimoCosto, costi.ultimo, modificato);
    }
    if (slot >= 0)
        applicaSlot(r, kArticoloSlot + 2 * slot, kArticoloSlot + 2 * slot + 1, c, storno, q, v, data, modificato);
}

// One part of a record of "Progressivi Ultimo Scarico" as posting works on
// it: the stock record's figures (`primo` 0) or the article's (`primo`
// kContabilePostati), the suppliers' codes of the article as the registry
// holds them; `postati` gets the bit of each figure an operation reaches.
struct ParteProgressivo {
    const std::vector<dao::Field> &campi;
    int primo;
    std::array<QString, 4> fornitori;
    quint64 &postati;

    Variant valore(int i) const
    {
        if (primo > 0 && i >= kArticoloFornitore)
            return fornitori[size_t(i - kArticoloFornitore)];
        return campi[size_t(primo + i)].Value();
    }
    void scrivi(int i, const Variant &v) const
    {
        dao::Field campo = campi[size_t(primo + i)];
        campo = v;
    }
    void posta(int i) const { postati |= bit(primo + i); }
};

// A row the recorded figures stand for (registered up to their limit),
// written or taken back: posted into the figures of its article too, when
// they record it, as into its records (`articolo` when the posting reached
// the article).
void postaProgressivi(ArchiviMovimentazione &a, const CodiciCausale &c, const QString &codice, bool articolo, bool storno,
                      double q, Currency v, const QString &controparte, const QDate &data)
{
    dao::Recordset rs = apriTabella(Contesto().DbAzienda, kProgressivi);
    rs.Seek(u"="_s, {codice});
    if (rs.NoMatch()) {
        rs.Close();
        return;
    }
    const std::vector<dao::Field> campi = campiDi(rs, nomiCampiProgressivi());
    quint64 postati = quint64(rs(kCampiPostati).Value().toLongLong());
    bool modificato = false;
    rs.Edit();
    ParteProgressivo contabile{campi, 0, {}, postati};
    applicaContabile(contabile, c, q, v, data, modificato);
    if (articolo) {
        ParteProgressivo figure{campi, kContabilePostati, {}, postati};
        a.articoli.Seek(u"="_s, {codice});
        if (!a.articoli.NoMatch())
            for (int n = 0; n < 4; ++n)
                figure.fornitori[size_t(n)] = a.campiArticolo[size_t(kArticoloFornitore + n)].Value().toString();
        applicaArticolo(figure, true, c, storno, q, v, controparte, data, modificato);
        postati |= bit(kBitArticolo);
    }
    rs(kCampiPostati) = qint64(postati);
    rs.Update();
    rs.Close();
    if (!articolo || !daSlot(c) || !EsisteTabella(Contesto().DbAzienda, kProgressiviFornitori))
        return;
    // The slot of the supplier it was bought from, found by its code.
    dao::Recordset f = apriTabella(Contesto().DbAzienda, kProgressiviFornitori);
    f.Seek(u"="_s, {codice, controparte});
    SlotFornitore slot;
    if (f.NoMatch()) {
        f.AddNew();
        f(u"Codice Articolo"_s) = codice;
        f(kCodiceFornitore) = controparte;
    } else {
        f.Edit();
        for (int i = 0; i < 2; ++i)
            slot.valori[size_t(i)] = f(kCampiSlot[i]).Value();
        slot.postati = quint64(f(kCampiPostati).Value().toLongLong());
    }
    applicaSlot(slot, 0, 1, c, storno, q, v, data, modificato);
    for (int i = 0; i < 2; ++i)
        f(kCampiSlot[i]) = slot.valori[size_t(i)];
    f(kCampiPostati) = qint64(slot.postati);
    f.Update();
    f.Close();
}

// Step 6: the stock record, created at the article's first posting.
void postaContabile(ArchiviMovimentazione &a, const CodiciCausale &c, const QString &articolo,
                    const QString &descrizione, double q, Currency v, const QDate &data, std::optional<long> hwnd)
{
    dao::Recordset &rs = a.contabile;
    bool modificato = false;
    rs.Seek(u"="_s, {articolo});
    if (rs.NoMatch()) {
        rs.AddNew();
        campiContabileCreato(rs, articolo, descrizione);
        modificato = true;
    } else {
        rs.Edit();
    }
    RecordInModifica r{a.campiContabile};
    applicaContabile(r, c, q, v, data, modificato);
    marca(rs, a.timbroContabile, hwnd, modificato);
    if (modificato)
        rs.Update();
    else
        rs.CancelUpdate();
}

// Steps 8 to 13: the article, created with minimal data when missing.
void postaArticolo(ArchiviMovimentazione &a, const CodiciCausale &c, const QString &articolo,
                   const QString &descrizione, bool storno, double q, Currency v, const QString &controparte,
                   const QDate &data, std::optional<long> hwnd)
{
    dao::Recordset &rs = a.articoli;
    bool modificato = false;
    rs.Seek(u"="_s, {articolo});
    const bool trovato = !rs.NoMatch();
    if (trovato) {
        rs.Edit();
    } else {
        avvisaArticoloMancante(articolo);
        rs.AddNew();
        campiArticoloCreato(rs, articolo, descrizione);
        modificato = true;
    }
    RecordInModifica r{a.campiArticolo};
    applicaArticolo(r, trovato, c, storno, q, v, controparte, data, modificato);
    marca(rs, a.timbroArticolo, hwnd, modificato);
    if (modificato)
        rs.Update();
    else
        rs.CancelUpdate();
}

// True when the amount has no more decimals than the account currency's: the
// rounding would give it back as it is.
bool arrotondato(Currency v)
{
    const int decimali = Contesto().DecimaliImporti;
    if (decimali >= 4)
        return true;
    qint64 passo = 1;
    for (int i = decimali; i < 4; ++i)
        passo *= 10;
    return decimali >= 0 && v.raw() % passo == 0;
}

// The quantity in the stock unit and the value in the account currency that
// posting a row of `quantita` (not 0) applies, both negated for a reversal.
// A value net of VAT in the currency of `cambio`, in the account currency
// at its amount decimals.
Currency inValutaConto(Currency valore, double cambio)
{
    Currency v = ConvertiDaValuta(valore, cambio);
    if (!arrotondato(v))
        v = Currency(ArrotondaValuta(v));
    return v;
}

std::pair<double, Currency> valoriPostati(double quantita, double moltiplicatore, Currency valore, double cambio,
                                          bool storno)
{
    const Currency v = inValutaConto(valore, cambio);
    const double q = moltiplicatore != 0 ? quantita / moltiplicatore : quantita;
    return storno ? std::pair{-q, -v} : std::pair{q, v};
}

// The value of a stored row as posting takes it: "Importo", net of the VAT
// of its code when "Scorporo iva" is set.
Currency valoreDaPostare(const Variant &importo, bool scorporo, const QString &codiceIva)
{
    Currency valore = importo.toCurrency();
    if (scorporo)
        valore = Currency(ScorporoIva(valore.toDouble(), codiceIva, true));
    return valore;
}

// The fields of a movement row posting reads, by index.
constexpr const char16_t *kCampiRigaPostata[] = {u"Causale Magazzino", u"Flag Storno",  u"Codice Articolo", u"Descrizione articolo",
                                                 u"Quantità",          u"Moltiplicatore", u"Importo",       u"Codice Iva",
                                                 u"Scorporo iva",      u"Cambio",        u"Codice Cliente", u"Data Registrazione"};
enum CampoRigaPostata {
    kRigaCausale, kRigaStorno, kRigaArticolo, kRigaDescrizione, kRigaQuantita, kRigaMoltiplicatore,
    kRigaImporto, kRigaCodiceIva, kRigaScorporo, kRigaCambio, kRigaControparte, kRigaData,
};

// What posting takes of a movement row.
struct RigaPostata {
    QString causale;
    bool storno = false;
    QString articolo, descrizione;
    double quantita = 0, moltiplicatore = 0;
    Currency valore;
    double cambio = 0;
    QString controparte;
    QDate data;        // today when the row has none
    QDate registrata;  // as the row holds it: invalid when empty
};

// The row whose fields `campo` gives by index: its value net of VAT, its
// registration date (today when empty), the rest as they are.
template <class Campo>
RigaPostata leggiRigaPostata(const Campo &campo)
{
    RigaPostata p;
    p.valore = valoreDaPostare(campo(kRigaImporto), campo(kRigaScorporo).toBool(), campo(kRigaCodiceIva).toString());
    p.registrata = p.data = campo(kRigaData).toDate();
    if (!p.data.isValid())
        p.data = QDate::currentDate();
    p.causale = campo(kRigaCausale).toString();
    p.storno = campo(kRigaStorno).toBool();
    p.articolo = campo(kRigaArticolo).toString();
    p.descrizione = campo(kRigaDescrizione).toString();
    p.quantita = campo(kRigaQuantita).toDouble();
    p.moltiplicatore = campo(kRigaMoltiplicatore).toDouble();
    p.cambio = campo(kRigaCambio).toDouble();
    p.controparte = campo(kRigaControparte).toString();
    return p;
}

// A failed posting: the records left in edit are let go, and the posting's
// own transaction, when it has one, is rolled back.
void annullaPosting(ArchiviMovimentazione *a, bool propria)
{
    try {
        if (a)
            for (dao::Recordset *rs : {&a->contabile, &a->articoli})
                if (rs->isOpen() && rs->EditMode() != dao::dbEditNone)
                    rs->CancelUpdate();
        if (propria) {
            Contesto().WsAzienda.Rollback();
            modRete::AvvisiAnnullati();
        }
    } catch (...) {
        // The error that made the posting fail is the one the caller gets.
    }
}

// The posting of a row written or taken back (`verso`), without releasing
// the read locks at its end (its own statements are reset as each finishes;
// the caller's are released by the public entry points, once).
void movimenta(const RigaPostata &p, std::optional<long> hwnd, Verso verso)
{
    dimenticaAperture(p.causale);
    // A row written without its registration date is refused whatever its
    // quantity: it would have no place in the order of registration.
    const bool senzaData = verso == Verso::Scritta && !p.registrata.isValid() && !eserciziChiusiAmmessi;
    const auto [q, v] = valoriPostati(p.quantita, p.moltiplicatore, p.valore, p.cambio, p.storno);
    const QString codice = p.articolo.trimmed();

    // Inside the caller's transaction the posting is part of it: a failure
    // raises and the caller's rollback takes it back with the rest of the
    // operation. Outside one, the posting is a transaction of its own, so
    // that a failure leaves nothing of it behind.
    dao::Workspace ws = Contesto().WsAzienda;
    const bool propria = ws.transactionLevel() == 0;
    bool iniziata = false;
    ArchiviMovimentazione *archivi = nullptr;
    try {
        if (propria) {
            ws.BeginTrans();
            iniziata = true;
        }
        if (senzaData)
            throw vb::Errore(kErroreEsercizioChiuso, QString::fromUtf8(Testi::kDataRegistrazioneObbligatoria));
        archivi = &ArchiviMovimentazione::aperti();
        const CodiciCausale codici = leggiCausale(*archivi, p.causale);
        // Read in this transaction: what another station (or this one) has
        // registered up to now counts.
        if (const std::optional<CodiciCausale> postati = codiciPostati(codici, p.quantita)) {
            if (!eserciziChiusiAmmessi)
                if (const QString r = rifiuto(codici, codice, p.registrata, verso, dataSaldiIniziali(*archivi)); !r.isEmpty())
                    throw vb::Errore(kErroreEsercizioChiuso, r);
            postaContabile(*archivi, *postati, codice, p.descrizione, q, v, p.data, hwnd);
            const bool articolo = codice != u"-D"_s && p.quantita != 0;
            if (articolo)
                postaArticolo(*archivi, *postati, codice, p.descrizione, p.storno, q, v, p.controparte, p.data, hwnd);
            // A row the figures recorded at a compaction's limit stand for
            // changes them as it changes the records.
            if (const QDate limite = leggiLimiteProgressivi(archivi->riferimenti);
                limite.isValid() && (!p.registrata.isValid() || p.registrata <= limite))
                postaProgressivi(*archivi, *postati, codice, articolo, p.storno, q, v, p.controparte, p.data);
        }
        if (propria) {
            ws.CommitTrans();
            modRete::AvvisiConfermati();
        }
    } catch (const dao::DaoError &e) {
        annullaPosting(archivi, iniziata);
        // The refusal of a row of a closed year is told by the caller once
        // its transaction is rolled back (no box waits on the user while a
        // transaction holds the company file); a posting of its own tells it.
        if (postingSenzaMessaggi || (e.Number() == kErroreEsercizioChiuso && !propria))
            throw;
        RipristinaCursoreNormale();
        forms::Beep();
        if (e.Number() == kErroreEsercizioChiuso)
            forms::MsgBox(e.Description(), forms::vbExclamation, u"Movimentazione magazzino"_s);
        else
            forms::MsgBox(u"Errore non gestito."_s + u'\r' + u"Codice errore "_s + QString::number(e.Number()) + u": "_s
                              + e.Description(),
                          forms::vbExclamation, u"Funzione Movimenta Magazzino"_s);
        throw;
    } catch (...) {
        annullaPosting(archivi, iniziata);
        throw;
    }
}

// The posting of a movement row as read (a row being added is written, a
// stored row posted again is taken back), the read locks then released.
void registra(RigaPostata p, long hwnd, bool invertiStorno, Verso verso)
{
    p.storno = p.storno != invertiStorno;
    movimenta(p, hwnd, verso);
    modRete::RilasciaBlocchiDB();
}

} // namespace

// --- Posting

Currency ValorePostato(Currency importo, bool scorporo, const QString &codiceIva, double cambio)
{
    return inValutaConto(valoreDaPostare(importo, scorporo, codiceIva), cambio);
}

void MovimentaMagazzino(const QString &causale, bool storno, const QString &articolo, const QString &descrizione,
                        double quantita, double moltiplicatore, Currency valore, double cambio,
                        const QString &controparte, const QDate &data, std::optional<long> hwnd)
{
    movimenta({causale, storno, articolo, descrizione, quantita, moltiplicatore, valore, cambio, controparte, data, data},
              hwnd, Verso::Scritta);
    modRete::RilasciaBlocchiDB();
}

void RegistraMovimentoMagazzino(dao::Recordset &riga, long hwnd, bool invertiStorno)
{
    static const auto nomi = [] {
        std::array<QString, std::size(kCampiRigaPostata)> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = QString::fromUtf16(kCampiRigaPostata[i]);
        return n;
    }();
    registra(leggiRigaPostata([&](int i) { return riga(nomi[size_t(i)]).Value(); }), hwnd, invertiStorno,
             riga.EditMode() == dao::dbEditAdd ? Verso::Scritta : Verso::Ripresa);
}

// The rows of a run are rows being added.
void RegistraMovimentoMagazzino(const MovimentazioneInMemoria::Righe &riga, long hwnd, bool invertiStorno)
{
    registra(leggiRigaPostata([&](int i) { return riga.campi_[size_t(i)].Value(); }), hwnd, invertiStorno, Verso::Scritta);
}

QStringList CampiArticoloPostati()
{
    return nomiCampiArticolo().mid(0, kArticoloPostati) << u"hwnd"_s << u"ClientName"_s;
}

// --- Postings gathered in memory

namespace {

// An article code as the tables' key compares it (a Seek on "PrimaryKey"):
// trailing blanks left out, letters without their case. Two codes the key
// takes as one have the same text here.
QString chiaveArticolo(const QString &codice)
{
    qsizetype n = codice.size();
    while (n > 0 && codice[n - 1] == u' ')
        --n;
    bool piegato = true;   // ASCII without capitals: case-folded already
    for (qsizetype i = 0; i < n && piegato; ++i) {
        const char16_t c = codice[i].unicode();
        piegato = c < 0x80 && !(c >= u'A' && c <= u'Z');
    }
    if (piegato)
        return n == codice.size() ? codice : codice.left(n);
    return codice.left(n).toCaseFolded();
}

// A stock record or an article as the postings leave it: its fields by the
// indexes of the posting (then the stamp), which of them were written, and,
// for one the postings create, the code and description it is created with.
struct RecordInMemoria {
    QString codice, descrizione;
    bool nuovo = false;
    QVector<Variant> valori;
    QVector<bool> scritti;
    // The bit of each figure a posting reached, and whether a posting
    // reached the article (for the figures recorded at a compaction).
    quint64 postati = 0;
    bool raggiunto = false;

    const Variant &valore(int i) const { return valori[i]; }
    void scrivi(int i, const Variant &v)
    {
        valori[i] = v;
        scritti[i] = true;
    }
    void posta(int i) { postati |= bit(i); }
    bool modificato() const { return nuovo || scritti.contains(true); }
};

// The records of one table: read at the first posting, each found by its
// key as a Seek would find it. Records are only ever added: a record's index
// stays its own.
class TabellaInMemoria {
public:
    TabellaInMemoria(const QString &tabella, const QStringList &campi) : tabella_(tabella), campi_(campi)
    {
        campi_ << u"hwnd"_s << u"ClientName"_s;
    }

    int campoTimbro() const { return int(campi_.size()) - 2; }   // the stamp, after the fields posting works on
    const QStringList &campi() const { return campi_; }
    std::vector<RecordInMemoria> &records() { return records_; }

    // Where the postings start from: no record read (`senzaRecord`), or each
    // one read as `base` leaves it.
    bool senzaRecord = false;
    std::function<void(RecordInMemoria &)> base;

    void carica()
    {
        if (caricata_)
            return;
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(tabella_, dao::dbOpenTable);
        const dao::Field codice = rs(u"Codice Articolo"_s);
        const std::vector<dao::Field> campi = campiDi(rs, campi_);
        for (; !senzaRecord && !rs.Eof(); rs.MoveNext()) {
            RecordInMemoria r;
            r.codice = codice.Value().toString();
            r.valori.reserve(qsizetype(campi.size()));
            for (const dao::Field &f : campi)
                r.valori << f.Value();
            r.scritti = QVector<bool>(r.valori.size(), false);
            if (base)
                base(r);
            aggiungi(std::move(r));
        }
        // What a record being added holds before posting writes it.
        rs.AddNew();
        for (const dao::Field &f : campi)
            nuovo_ << f.Value();
        rs.CancelUpdate();
        rs.Close();
        caricata_ = true;
    }

    // The index of the record of the article whose key (chiaveArticolo) is
    // given; -1 when there is none.
    int indice(const QString &chiave) const { return perChiave_.value(chiave, -1); }
    RecordInMemoria &record(int i) { return records_[size_t(i)]; }

    // A new record for the article; its index.
    int crea(const QString &articolo, const QString &descrizione)
    {
        RecordInMemoria r;
        r.codice = articolo;
        r.descrizione = descrizione;
        r.nuovo = true;
        r.valori = nuovo_;
        r.scritti = QVector<bool>(nuovo_.size(), false);
        return aggiungi(std::move(r));
    }

private:
    int aggiungi(RecordInMemoria &&r)
    {
        const int i = int(records_.size());
        perChiave_.insert(chiaveArticolo(r.codice), i);
        records_.push_back(std::move(r));
        return i;
    }

    QString tabella_;
    QStringList campi_;
    bool caricata_ = false;
    std::vector<RecordInMemoria> records_;
    QVector<Variant> nuovo_;
    QHash<QString, int> perChiave_;
};

// The stamp of the calling window on a record in memory, as marca() puts it.
void marcaInMemoria(RecordInMemoria &r, int primoCampoTimbro, long hwnd, bool &modificato)
{
    if (r.nuovo || r.valori[primoCampoTimbro].toLongLong() != hwnd
        || r.valori[primoCampoTimbro + 1].toString() != Contesto().NomeStazione) {
        r.scrivi(primoCampoTimbro, Variant(qint64(hwnd)));
        r.scrivi(primoCampoTimbro + 1, Contesto().NomeStazione);
        modificato = true;
    }
}

// The fields a record in memory had written, into the database: a record
// created by the postings added, one that was there updated by its key.
void scriviTabella(TabellaInMemoria &t, const QString &tabella,
                   const std::function<void(dao::Recordset &, const RecordInMemoria &)> &creazione)
{
    dao::Database &db = Contesto().DbAzienda;
    dao::Recordset rs = db.OpenRecordset(tabella, dao::dbOpenTable);
    const std::vector<dao::Field> campi = campiDi(rs, t.campi());
    QHash<QVector<bool>, QString> aggiornamenti;
    for (const RecordInMemoria &r : t.records()) {
        if (!r.modificato())
            continue;
        if (r.nuovo) {
            rs.AddNew();
            creazione(rs, r);
            for (int i = 0; i < r.valori.size(); ++i)
                if (r.scritti[i]) {
                    dao::Field f = campi[size_t(i)];
                    f = r.valori[i];
                }
            rs.Update();
            continue;
        }
        // One statement for each set of fields written.
        QString &sql = aggiornamenti[r.scritti];
        if (sql.isEmpty()) {
            QStringList assegnazioni;
            for (int i = 0; i < r.valori.size(); ++i)
                if (r.scritti[i])
                    assegnazioni << u"["_s + t.campi()[i] + u"] = ?"_s;
            sql = u"UPDATE ["_s + tabella + u"] SET "_s + assegnazioni.join(u", "_s) + u" WHERE [Codice Articolo] = ?"_s;
        }
        QVector<Variant> parametri;
        for (int i = 0; i < r.valori.size(); ++i)
            if (r.scritti[i])
                parametri << r.valori[i];
        db.Execute(sql, dao::dbFailOnError, parametri << r.codice);
    }
    rs.Close();
}

} // namespace

class MovimentazioneInMemoria::Stato {
public:
    Stato(long h, bool nulla)
        : hwnd(h), daNulla(nulla), contabile(kContabile, nomiCampiContabile()), articoli(kArticoliMagazzino, nomiCampiArticolo())
    {
        if (!daNulla)
            return;
        // As a rebuild starts: no stock record, the purchase data zeroed as
        // AzzeraArchivi zeroes them (the suppliers' slots, which posting only
        // sets, as they are).
        contabile.senzaRecord = true;
        articoli.base = [](RecordInMemoria &r) {
            r.valori[0] = 0.0;
            r.valori[1] = Currency();
            r.valori[kArticoloDataUltimoAcquisto] = kDataZero;
            r.valori[kArticoloUltimoCosto] = Currency();
            r.valori[kArticoloPenultimoCosto] = Currency();
        };
    }

    const CodiciCausale &causale(const QString &codice)
    {
        if (const auto c = causali.constFind(codice); c != causali.constEnd())
            return *c;
        return *causali.insert(codice, leggiCausale(ArchiviMovimentazione::aperti(), codice));
    }

    // The posting of movimenta(), on the records in memory.
    void movimenta(const RigaPostata &p)
    {
        const QString codice = p.articolo.trimmed();
        // A row the figures of the start stand for is in them.
        if (!saltati.isEmpty() && (!p.registrata.isValid() || p.registrata <= limitePartenza)
            && saltati.contains(chiaveArticolo(codice)))
            return;
        const std::optional<CodiciCausale> postati = codiciPostati(causale(p.causale), p.quantita);
        if (!postati)
            return;
        const CodiciCausale &codici = *postati;
        const auto [q, v] = valoriPostati(p.quantita, p.moltiplicatore, p.valore, p.cambio, p.storno);
        contabile.carica();
        articoli.carica();
        // Both records of the code at one look-up: its text as the rows
        // hold it leads to the indexes its key found.
        Posizione &posizione = posizioni[codice];
        const auto trova = [&](TabellaInMemoria &t, int &indice) {
            if (indice < 0)
                indice = t.indice(chiaveArticolo(codice));
            return indice;
        };
        {
            if (trova(contabile, posizione.contabile) < 0)
                posizione.contabile = contabile.crea(codice, p.descrizione);
            RecordInMemoria &r = contabile.record(posizione.contabile);
            bool modificato = r.nuovo;
            applicaContabile(r, codici, q, v, p.data, modificato);
            marcaInMemoria(r, contabile.campoTimbro(), hwnd, modificato);
        }
        if (codice == u"-D"_s || p.quantita == 0)
            return;
        const bool trovato = trova(articoli, posizione.articolo) >= 0;
        if (!trovato) {
            if (!daNulla)
                avvisaArticoloMancante(codice);
            posizione.articolo = articoli.crea(codice, p.descrizione);
        }
        RecordInMemoria &r = articoli.record(posizione.articolo);
        r.raggiunto = true;
        bool modificato = r.nuovo;
        applicaArticolo(r, trovato, codici, p.storno, q, v, p.controparte, p.data, modificato);
        marcaInMemoria(r, articoli.campoTimbro(), hwnd, modificato);
        // Recording: the slot of the supplier it was bought from, whatever
        // slot (if any) the supplier has.
        if (daNulla && daSlot(codici)) {
            SlotFornitore &f = acquisti[chiaveFornitore(codice, p.controparte)];
            if (f.articolo.isEmpty()) {
                f.articolo = codice;
                f.fornitore = p.controparte;
            }
            applicaSlot(f, 0, 1, codici, p.storno, q, v, p.data, modificato);
        }
    }

    // Where a code's records are in the two tables (-1: none yet).
    struct Posizione {
        int contabile = -1, articolo = -1;
    };

    const long hwnd;
    const bool daNulla;
    QHash<QString, CodiciCausale> causali;
    TabellaInMemoria contabile, articoli;
    QHash<QString, Posizione> posizioni;   // by the code as the rows hold it
    // The articles PartiDa gave the figures of a compaction's limit (keys).
    QSet<QString> saltati;
    QDate limitePartenza;
    // Recording (daNulla): the suppliers' slots, by chiaveFornitore.
    QHash<QString, SlotFornitore> acquisti;
};

MovimentazioneInMemoria::MovimentazioneInMemoria(long hwnd, bool daNulla) : d_(std::make_unique<Stato>(hwnd, daNulla)) {}
MovimentazioneInMemoria::~MovimentazioneInMemoria() = default;

const QString &MovimentazioneInMemoria::ColonneRiga()
{
    static const QString colonne = [] {
        QStringList c;
        for (const char16_t *nome : kCampiRigaPostata)
            c << u'[' + QString::fromUtf16(nome) + u']';
        return c.join(u", "_s);
    }();
    return colonne;
}

MovimentazioneInMemoria::Righe::Righe(dao::Recordset &rs)
{
    for (const char16_t *c : kCampiRigaPostata)
        campi_.push_back(rs(QString::fromUtf16(c)));
}

void MovimentazioneInMemoria::Registra(const Righe &riga)
{
    d_->movimenta(leggiRigaPostata([&](int i) { return riga.campi_[size_t(i)].Value(); }));
}

void MovimentazioneInMemoria::Scrivi()
{
    scriviTabella(d_->contabile, kContabile,
                  [](dao::Recordset &rs, const RecordInMemoria &r) { campiContabileCreato(rs, r.codice, r.descrizione); });
    scriviTabella(d_->articoli, kArticoliMagazzino,
                  [](dao::Recordset &rs, const RecordInMemoria &r) { campiArticoloCreato(rs, r.codice, r.descrizione); });
}

const QString &MovimentazioneInMemoria::IstruzioneRegistrazione()
{
    // The rows are read in the table's own order and sorted, the index kept
    // out of the order ("+"): read in index order, each row would be a page
    // read of its own.
    static const QString istruzione = [] {
        QStringList ordine;
        for (const QString &colonna : ColonneOrdineRegistrazione())
            ordine << u"+"_s + colonna;
        return u"SELECT "_s + ColonneRiga() + u" FROM [Movimenti Magazzino] ORDER BY "_s + ordine.join(u", "_s) + u", rowid"_s;
    }();
    return istruzione;
}

long MovimentazioneInMemoria::RegistraInOrdine(dao::Recordset &rs, const QDate &fino,
                                               const std::function<void(long, const QString &)> &avanzamento)
{
    long n = 0;
    // The date of the status text as a day number; its text is made when
    // the day changes (the rows come in date order, many to a day).
    const qint64 ultimoGiorno = fino.isValid() ? fino.toJulianDay() : std::numeric_limits<qint64>::max();
    std::optional<qint64> giornoMostrato;
    QString ultimaData;
    const Righe campiRiga(rs);
    const dao::Field data = rs(u"Data Registrazione"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant v = data.Value();
        if (!v.isNull()) {
            const QDate giorno = v.toDate();
            const qint64 numero = giorno.toJulianDay();
            if (numero > ultimoGiorno)
                break;
            if (avanzamento && giornoMostrato != numero) {
                giornoMostrato = numero;
                ultimaData = giorno.toString(u"dd/MM/yyyy"_s);
            }
        }
        Registra(campiRiga);
        ++n;
        if (avanzamento)
            avanzamento(n, ultimaData);
    }
    return n;
}

void MovimentazioneInMemoria::PartiDa(const ProgressiviCompattati &progressivi, const std::function<bool(const QString &)> &articolo)
{
    Stato &s = *d_;
    s.contabile.carica();
    s.articoli.carica();
    s.limitePartenza = progressivi.limite_;
    for (const ProgressiviCompattati::Articolo &a : progressivi.articoli_) {
        if (articolo && !articolo(a.codice))
            continue;
        const QString codice = a.codice.trimmed(), chiave = chiaveArticolo(codice);
        s.saltati.insert(chiave);
        bool modificato = true;
        // The stock record, as the first posting made it, with the figures
        // the postings reached.
        int i = s.contabile.indice(chiave);
        if (i < 0)
            i = s.contabile.crea(codice, a.descrizione);
        RecordInMemoria &c = s.contabile.record(i);
        for (int k = 0; k < kContabilePostati; ++k)
            if (a.postati & bit(k)) {
                c.posta(k);
                c.scrivi(k, a.valori[k]);
            }
        marcaInMemoria(c, s.contabile.campoTimbro(), s.hwnd, modificato);
        if (!(a.postati & bit(kBitArticolo)))
            continue;
        // The article, made as posting makes one the registry lacks.
        int j = s.articoli.indice(chiave);
        if (j < 0) {
            if (!s.daNulla)
                avvisaArticoloMancante(codice);
            j = s.articoli.crea(codice, a.descrizione);
        }
        RecordInMemoria &r = s.articoli.record(j);
        r.raggiunto = true;
        for (int k = 0; k < kArticoloPostati; ++k)
            if ((a.postati & bit(kContabilePostati + k)) && !(progressivi.perFornitore_ && bitDiSlot(kContabilePostati + k))) {
                r.posta(k);
                r.scrivi(k, a.valori[kContabilePostati + k]);
            }
        // Each slot from what was recorded for the supplier now in it (in
        // its first slot only, as posting finds it).
        for (int n = 0; progressivi.perFornitore_ && n < 4; ++n) {
            const QString fornitore = r.valore(kArticoloFornitore + n).toString();
            bool prima = false;
            for (int m = 0; m < n; ++m)
                prima = prima || r.valore(kArticoloFornitore + m).toString() == fornitore;
            const auto f = progressivi.acquisti_.constFind(chiaveFornitore(codice, fornitore));
            if (prima || f == progressivi.acquisti_.cend())
                continue;
            for (int i = 0; i < 2; ++i)
                if (f->postati & bit(i)) {
                    r.posta(kArticoloSlot + 2 * n + i);
                    r.scrivi(kArticoloSlot + 2 * n + i, f->valori[size_t(i)]);
                }
        }
        marcaInMemoria(r, s.articoli.campoTimbro(), s.hwnd, modificato);
    }
    // Recording again: the suppliers' slots recorded go on from there.
    if (s.daNulla)
        for (auto f = progressivi.acquisti_.cbegin(); f != progressivi.acquisti_.cend(); ++f)
            if (s.saltati.contains(chiaveArticolo(f->articolo.trimmed())))
                s.acquisti.insert(f.key(), SlotFornitore{f->articolo, f->fornitore, f->valori, f->postati});
}

void MovimentazioneInMemoria::ScriviProgressivi(const QDate &limite)
{
    Stato &s = *d_;
    s.contabile.carica();
    s.articoli.carica();
    dao::Database &db = Contesto().DbAzienda;
    // The suppliers' slots apart, where the file has their table.
    const bool perFornitore = EsisteTabella(db, kProgressiviFornitori);
    db.Execute(u"DELETE FROM ["_s + kProgressivi + u"]"_s, dao::dbFailOnError);
    dao::Recordset rs = db.OpenRecordset(kProgressivi, dao::dbOpenTable);
    const std::vector<dao::Field> campi = campiDi(rs, nomiCampiProgressivi());
    dao::Field fCodice = rs(u"Codice Articolo"_s), fDescrizione = rs(u"Descrizione articolo"_s), fPostati = rs(kCampiPostati);
    for (const RecordInMemoria &c : s.contabile.records()) {
        rs.AddNew();
        fCodice = c.codice;
        fDescrizione = c.descrizione;
        quint64 postati = c.postati;
        for (int k = 0; k < kContabilePostati; ++k) {
            dao::Field f = campi[size_t(k)];
            f = c.valori[k];
        }
        if (const int j = s.articoli.indice(chiaveArticolo(c.codice)); j >= 0) {
            const RecordInMemoria &a = s.articoli.record(j);
            for (int k = 0; k < kArticoloPostati; ++k) {
                dao::Field f = campi[size_t(kContabilePostati + k)];
                f = a.valori[k];
                if ((a.postati & bit(k)) && !(perFornitore && bitDiSlot(kContabilePostati + k)))
                    postati |= bit(kContabilePostati + k);
            }
            if (a.raggiunto)
                postati |= bit(kBitArticolo);
        }
        fPostati = qint64(postati);
        rs.Update();
    }
    rs.Close();
    if (perFornitore) {
        db.Execute(u"DELETE FROM ["_s + kProgressiviFornitori + u"]"_s, dao::dbFailOnError);
        dao::Recordset f = db.OpenRecordset(kProgressiviFornitori, dao::dbOpenTable);
        for (const SlotFornitore &a : std::as_const(s.acquisti)) {
            f.AddNew();
            f(u"Codice Articolo"_s) = a.articolo;
            f(kCodiceFornitore) = a.fornitore;
            for (int i = 0; i < 2; ++i)
                f(kCampiSlot[i]) = a.valori[size_t(i)];
            f(kCampiPostati) = qint64(a.postati);
            f.Update();
        }
        f.Close();
    }
    db.Execute(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = ?"_s, dao::dbFailOnError, {kDataProgressivi});
    db.Execute(u"INSERT INTO [Riferimenti standard] ([Nome riferimento], [Valore riferimento]) VALUES (?, ?)"_s,
               dao::dbFailOnError, {kDataProgressivi, limite.toString(Qt::ISODate)});
    letture.limiteProgressivi.reset();
}

PostingSenzaMessaggi::PostingSenzaMessaggi() : prima_(postingSenzaMessaggi) { postingSenzaMessaggi = true; }
PostingSenzaMessaggi::~PostingSenzaMessaggi() { postingSenzaMessaggi = prima_; }

PostingInUnaTransazione::PostingInUnaTransazione()
{
    if (letture.vive++ == 0)
        letture.livello = Contesto().WsAzienda.transactionLevel();
}

PostingInUnaTransazione::~PostingInUnaTransazione()
{
    if (--letture.vive == 0) {
        letture.livello = 0;
        letture.causali.clear();
        letture.dataSaldi.reset();
        letture.limiteProgressivi.reset();
        letture.causaliApertura.reset();
        letture.aperture.clear();
    }
}

QStringList ColonneOrdineRegistrazione()
{
    return {u"[Data Registrazione]"_s, u"[Numero Movimento]"_s, u"[Numero Riga]"_s};
}

const QString &IstruzioneRigheDocumento()
{
    static const QString istruzione = u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? AND [Tipo documento] = ? "
                                      "ORDER BY [Numero Riga]"_s;
    return istruzione;
}

QString OrdineRegistrazione(bool decrescente)
{
    QStringList colonne = ColonneOrdineRegistrazione();
    if (decrescente)
        for (QString &c : colonne)
            c += u" DESC"_s;
    return colonne.join(u", "_s);
}

QSet<QString> CausaliNonStornabili()
{
    QSet<QString> causali;
    {
        QStringList campi;
        for (const CampoOperato &c : kCampiContabile)
            campi << u"["_s + c.causale + u"]"_s;
        RecordLetto r(RecordLetto::Istruzione{
            u"SELECT [Codice Causale], "_s + campi.join(u", "_s) + u" FROM [Causali di Magazzino]"_s, {}});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext())
            for (const CampoOperato &c : kCampiContabile)
                if (const Operazione o = operazione(rs(c.causale).Value()); o == Operazione::Imposta || o == Operazione::Azzera) {
                    causali.insert(rs(u"Codice Causale"_s).Value().toString().trimmed());
                    break;
                }
    }
    modRete::RilasciaBlocchiDB();
    return causali;
}

// --- Movements of a closed year

QDate DataSaldiIniziali()
{
    const QDate d = dataSaldiIniziali(ArchiviMovimentazione::aperti());
    modRete::RilasciaBlocchiDB();
    return d;
}

void ImpostaDataSaldiIniziali(const QDate &data)
{
    dao::Database &db = Contesto().DbAzienda;
    db.Execute(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = ?"_s, dao::dbFailOnError, {kDataSaldiIniziali});
    letture.dataSaldi.reset();
    if (data.isValid())
        db.Execute(u"INSERT INTO [Riferimenti standard] ([Nome riferimento], [Valore riferimento]) VALUES (?, ?)"_s,
                   dao::dbFailOnError, {kDataSaldiIniziali, data.toString(Qt::ISODate)});
}

QString RifiutoEsercizioChiuso(const QDate &data, const QString &causale)
{
    if (!data.isValid())
        return QString::fromUtf8(Testi::kDataRegistrazioneObbligatoria);
    ArchiviMovimentazione &a = ArchiviMovimentazione::aperti();
    const QDate saldi = dataSaldiIniziali(a);
    const QString r = saldi.isValid() ? rifiutoEsercizioChiuso(leggiCausale(a, causale), data, saldi) : QString();
    modRete::RilasciaBlocchiDB();
    return r;
}

QString RifiutoDataEsercizioChiuso(const QDate &data, const QString &causale)
{
    if (!data.isValid())
        return {};
    if (!causale.trimmed().isEmpty())
        return RifiutoEsercizioChiuso(data, causale);
    const QDate saldi = DataSaldiIniziali();
    return saldi.isValid() && data <= saldi ? messaggioEsercizioChiuso(saldi) : QString();
}

QString RifiutoEsercizioChiusoMovimento(long numeroMovimento)
{
    return rifiutoRighe(u"SELECT [Data Registrazione], [Causale Magazzino], [Codice Articolo] FROM [Movimenti Magazzino] "
                        "WHERE [Numero Movimento] = ?"_s,
                        {Variant(qint64(numeroMovimento))});
}

QString RifiutoEsercizioChiusoDocumento(const Variant &numero, const QString &serie, const QString &tipoDocumento)
{
    return rifiutoRighe(u"SELECT [Data Registrazione], [Causale Magazzino], [Codice Articolo] FROM [Movimenti Magazzino] "
                        "WHERE Numero = ? AND (Serie = ? OR Serie = ?) AND [Tipo documento] = ?"_s,
                        {numero, serie.trimmed(), serie.trimmed().isEmpty() ? u" "_s : serie.trimmed(), tipoDocumento});
}

MovimentiEserciziChiusi::MovimentiEserciziChiusi() : prima_(eserciziChiusiAmmessi) { eserciziChiusiAmmessi = true; }
MovimentiEserciziChiusi::~MovimentiEserciziChiusi() { eserciziChiusiAmmessi = prima_; }

// --- What a compaction of the movements may remove

RigheNecessarie::RigheNecessarie(const QDate &limite) : limite_(limite)
{
    {
        QStringList campi;
        for (int k = 0; k < kCampiSaldiIniziali; ++k)
            campi << u"["_s + kCampiContabile[k].causale + u"]"_s;
        RecordLetto r(RecordLetto::Istruzione{
            u"SELECT [Codice Causale], "_s + campi.join(u", "_s) + u" FROM [Causali di Magazzino]"_s, {}});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext()) {
            const QString codice = rs(u"Codice Causale"_s).Value().toString().trimmed();
            // An opening sets the initial quantity, and leaves none of the
            // eight as the rows before it made them.
            bool apertura = operazione(rs(kCampiContabile[0].causale).Value()) == Operazione::Imposta;
            for (int k = 0; k < kCampiSaldiIniziali; ++k) {
                const Operazione o = operazione(rs(kCampiContabile[k].causale).Value());
                if (o != Operazione::Nessuna)
                    causali_.insert(codice);
                apertura = apertura && (o == Operazione::Imposta || o == Operazione::Azzera);
            }
            if (apertura)
                aperture_.insert(codice);
        }
    }
    if (!aperture_.isEmpty()) {
        QVector<Variant> parametri;
        QStringList segnaposto;
        for (const QString &c : std::as_const(aperture_)) {
            parametri << c;
            segnaposto << u"?"_s;
        }
        RecordLetto r(RecordLetto::Istruzione{u"SELECT [Codice Articolo], Max([Data Registrazione]) AS Apertura "
                                              "FROM [Movimenti Magazzino] WHERE [Causale Magazzino] IN ("_s
                                                  + segnaposto.join(u", "_s) + u") GROUP BY [Codice Articolo]"_s,
                                              parametri});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext()) {
            const Variant apertura = rs(u"Apertura"_s).Value();
            if (apertura.isNull())
                continue;
            QDate &ultima = ultimaApertura_[chiaveArticolo(rs(u"Codice Articolo"_s).Value().toString().trimmed())];
            ultima = std::max(ultima, apertura.toDate());
        }
    }
    modRete::RilasciaBlocchiDB();
}

QDate RigheNecessarie::UltimaApertura(const dao::Recordset &riga) const
{
    return ultimaApertura_.value(chiaveArticolo(riga(u"Codice Articolo"_s).Value().toString().trimmed()));
}

bool RigheNecessarie::Necessaria(const dao::Recordset &riga) const
{
    const QString causale = riga(u"Causale Magazzino"_s).Value().toString().trimmed();
    if (!causali_.contains(causale))
        return false;
    if (riga(u"Quantità"_s).Value().toDouble() == 0 && !aperture_.contains(causale))
        return false;
    const QDate apertura = UltimaApertura(riga);
    return !apertura.isValid() || apertura <= limite_;
}

QStringList FigureDopoCompattamento::CampiContabile() { return nomiCampiContabile().mid(kCampiSaldiIniziali); }

QStringList FigureDopoCompattamento::CampiArticolo() { return nomiCampiArticolo().mid(0, kArticoloPostati); }

FigureDopoCompattamento::FigureDopoCompattamento()
{
    tabelle_ = {{kContabile, CampiContabile(), {}}, {kArticoliMagazzino, CampiArticolo(), {}}};
    for (Tabella &t : tabelle_) {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Codice Articolo], ["_s + t.campi.join(u"], ["_s) + u"] FROM ["_s + t.nome + u"]"_s, dao::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVector<Variant> valori;
            for (const QString &c : std::as_const(t.campi))
                valori << rs(c).Value();
            t.righe.push_back({rs(u"Codice Articolo"_s).Value(), valori});
        }
        rs.Close();
    }
    modRete::RilasciaBlocchiDB();
}

void FigureDopoCompattamento::Scrivi() const
{
    for (const Tabella &t : tabelle_) {
        const QString sql =
            u"UPDATE ["_s + t.nome + u"] SET ["_s + t.campi.join(u"] = ?, ["_s) + u"] = ? WHERE [Codice Articolo] = ?"_s;
        for (const auto &[codice, valori] : t.righe)
            Contesto().DbAzienda.Execute(sql, dao::dbFailOnError, QVector<Variant>(valori) << codice);
    }
}

// --- The figures at a movement compaction's limit

std::optional<QDate> ProgressiviCompattati::LimiteRegistrato()
{
    if (!EsisteTabella(Contesto().DbAzienda, kProgressivi))
        return std::nullopt;
    RecordLetto limite(kRiferimenti, {kDataProgressivi});
    return limite.trovato()
               ? QDate::fromString(limite.valore(u"Valore riferimento"_s, QString()).toString().trimmed(), Qt::ISODate)
               : QDate();
}

std::optional<ProgressiviCompattati> ProgressiviCompattati::Leggi()
{
    dao::Database &db = Contesto().DbAzienda;
    const std::optional<QDate> limite = LimiteRegistrato();
    if (!limite)
        return std::nullopt;
    ProgressiviCompattati p;
    p.limite_ = *limite;
    if (!p.limite_.isValid()) {
        modRete::RilasciaBlocchiDB();
        return p;
    }
    const QStringList nomi = nomiCampiProgressivi();
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM ["_s + kProgressivi + u"]"_s, dao::dbOpenForwardOnly);
    const std::vector<dao::Field> campi = campiDi(rs, nomi);
    const dao::Field codice = rs(u"Codice Articolo"_s), descrizione = rs(u"Descrizione articolo"_s), postati = rs(kCampiPostati);
    for (; !rs.Eof(); rs.MoveNext()) {
        Articolo a{codice.Value().toString(), descrizione.Value().toString(), {}, quint64(postati.Value().toLongLong())};
        a.valori.reserve(qsizetype(campi.size()));
        for (const dao::Field &f : campi)
            a.valori << f.Value();
        p.perChiave_.insert(chiaveArticolo(a.codice.trimmed()), int(p.articoli_.size()));
        p.articoli_.push_back(std::move(a));
    }
    rs.Close();
    // The suppliers' slots, where the file records them apart.
    p.perFornitore_ = EsisteTabella(db, kProgressiviFornitori);
    if (p.perFornitore_) {
        dao::Recordset f = db.OpenRecordset(u"SELECT * FROM ["_s + kProgressiviFornitori + u"]"_s, dao::dbOpenForwardOnly);
        const dao::Field articolo = f(u"Codice Articolo"_s), fornitore = f(kCodiceFornitore), data = f(kCampiSlot[0]),
                         importo = f(kCampiSlot[1]), bits = f(kCampiPostati);
        for (; !f.Eof(); f.MoveNext()) {
            Acquisto a{articolo.Value().toString(), fornitore.Value().toString(), {data.Value(), importo.Value()},
                       quint64(bits.Value().toLongLong())};
            p.acquisti_.insert(chiaveFornitore(a.articolo, a.fornitore), std::move(a));
        }
        f.Close();
    }
    modRete::RilasciaBlocchiDB();
    return p;
}

const ProgressiviCompattati::Articolo *ProgressiviCompattati::articolo(const QString &codice) const
{
    const auto i = perChiave_.constFind(chiaveArticolo(codice.trimmed()));
    return i == perChiave_.constEnd() ? nullptr : &articoli_[size_t(*i)];
}

bool ProgressiviCompattati::Comprende(const QString &codice, const QDate &registrata) const
{
    return limite_.isValid() && (!registrata.isValid() || registrata <= limite_) && articolo(codice);
}

std::optional<CostiAcquisto> ProgressiviCompattati::Costi(const QString &codice) const
{
    const Articolo *a = articolo(codice);
    if (!a || !(a->postati & bit(kContabilePostati + kArticoloUltimoCosto)))
        return std::nullopt;
    return CostiAcquisto{a->valori[kContabilePostati + kArticoloUltimoCosto].toCurrency(),
                         a->valori[kContabilePostati + kArticoloPenultimoCosto].toCurrency()};
}

void DimenticaProgressiviCompattati()
{
    dao::Database &db = Contesto().DbAzienda;
    for (const QString &tabella : {kProgressivi, kProgressiviFornitori})
        if (EsisteTabella(db, tabella))
            db.Execute(u"DELETE FROM ["_s + tabella + u"]"_s, dao::dbFailOnError);
    db.Execute(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = ?"_s, dao::dbFailOnError, {kDataProgressivi});
    letture.limiteProgressivi.reset();
}

// --- Purchase costs at a date

namespace {

// The operation code on "Ultimo costo acquisto" of the causals that have one.
QHash<QString, Operazione> operazioniUltimoCosto()
{
    QHash<QString, Operazione> causali;
    {
        RecordLetto r(RecordLetto::Istruzione{u"SELECT [Codice Causale], [Ultimo costo acquisto] FROM [Causali di Magazzino] "
                                              "WHERE [Ultimo costo acquisto] IN ('=', '0')"_s,
                                              {}});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext())
            causali.insert(rs(u"Codice Causale"_s).Value().toString().trimmed(), operazione(rs(kUltimoCosto).Value()));
    }
    modRete::RilasciaBlocchiDB();
    return causali;
}

} // namespace

QSet<QString> CausaliUltimoCosto()
{
    const QHash<QString, Operazione> causali = operazioniUltimoCosto();
    return QSet<QString>(causali.keyBegin(), causali.keyEnd());
}

QHash<QString, CostiAcquisto> CostiAcquistoAllaData(const QDate &data, const ProgressiviCompattati *progressivi)
{
    QHash<QString, CostiAcquisto> costi;
    // The figures of a compaction's limit stand for the rows up to it.
    if (progressivi && (!progressivi->Limite().isValid() || progressivi->Limite() > data))
        progressivi = nullptr;
    if (progressivi)
        for (const auto &a : progressivi->articoli_)
            if (const std::optional<CostiAcquisto> c = progressivi->Costi(a.codice))
                costi.insert(a.codice.trimmed(), *c);
    const QHash<QString, Operazione> causali = operazioniUltimoCosto();
    if (causali.isEmpty())
        return costi;
    QVector<Variant> parametri{data};
    QStringList segnaposto;
    for (auto c = causali.keyBegin(); c != causali.keyEnd(); ++c) {
        parametri << *c;
        segnaposto << u"?"_s;
    }
    {
        // In the order of registration for each article.
        RecordLetto r(RecordLetto::Istruzione{
            u"SELECT [Codice Articolo], [Data Registrazione], [Causale Magazzino], [Flag Storno], [Quantità], [Moltiplicatore], [Importo], "
            "[Scorporo iva], [Codice Iva], [Cambio] FROM [Movimenti Magazzino] "
            "WHERE ([Data Registrazione] <= ? OR [Data Registrazione] IS NULL) AND [Causale Magazzino] IN ("_s
                + segnaposto.join(u", "_s)
                + u") ORDER BY [Codice Articolo], "_s + OrdineRegistrazione(),
            parametri});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext()) {
            auto campo = [&](const QString &nome) { return rs(nome).Value(); };
            const QString codice = campo(u"Codice Articolo"_s).toString().trimmed();
            const double quantita = campo(u"Quantità"_s).toDouble();
            if (quantita == 0)
                continue;
            if (progressivi && progressivi->Comprende(codice, campo(u"Data Registrazione"_s).toDate()))
                continue;
            const auto articolo = costi.insert(codice, costi.value(codice));
            const bool storno = campo(u"Flag Storno"_s).toBool();
            const auto [q, v] = valoriPostati(
                quantita, campo(u"Moltiplicatore"_s).toDouble(),
                valoreDaPostare(campo(u"Importo"_s), campo(u"Scorporo iva"_s).toBool(), campo(u"Codice Iva"_s).toString()),
                campo(u"Cambio"_s).toDouble(), storno);
            applicaUltimoCosto(causali.value(campo(u"Causale Magazzino"_s).toString().trimmed()), storno,
                               costoUnitarioPostato(q, v), *articolo);
        }
    }
    modRete::RilasciaBlocchiDB();
    return costi;
}

// --- Reversal, compensating rows, numbering

void InvertiFlagStorno(dao::Recordset &riga)
{
    riga.Edit();
    dao::Field flag = riga(u"Flag Storno"_s);
    flag = !flag.Value().toBool();
    riga.Update();
}

void CancellaMovimentoMagazzino(const forms::Form &finestra, dao::Recordset &sorgente, long numeroMovimento,
                                int numeroRiga, const std::optional<QString> &causale, std::optional<bool> storno,
                                std::optional<double> quantita, std::optional<QDate> dataRegistrazione,
                                bool copiaDatiEvasione)
{
    CancellaMovimentoMagazzino(finestra.hWnd(), finestra.Caption(), sorgente, numeroMovimento, numeroRiga, causale, storno,
                               quantita, dataRegistrazione, copiaDatiEvasione);
}

void CancellaMovimentoMagazzino(long hwnd, const QString &titolo, dao::Recordset &sorgente, long numeroMovimento,
                                int numeroRiga, const std::optional<QString> &causale, std::optional<bool> storno,
                                std::optional<double> quantita, std::optional<QDate> dataRegistrazione,
                                bool copiaDatiEvasione)
{
    auto valore = [&](const QString &campo, const Variant &seNull) { return ValoreCampo(sorgente(campo), seNull); };
    auto testo = [&](const QString &campo) { return valore(campo, QString()).toString(); };

    QString codiceCausale = causale.value_or(testo(u"Causale Magazzino"_s));
    if (!causale && codiceCausale.isEmpty())
        codiceCausale = u"0"_s;
    const double q = quantita ? *quantita : valore(u"Quantità"_s, 0).toDouble();
    const double prezzo = valore(u"Prezzo Unitario"_s, 0).toDouble();
    const double sconto1 = valore(u"1°sconto"_s, 0).toDouble();
    const double sconto2 = valore(u"2°sconto"_s, 0).toDouble();
    const bool scorporo = valore(u"Scorporo iva"_s, false).toBool();
    double cambio = valore(u"Cambio"_s, 0).toDouble();
    if (cambio == 0)
        cambio = 1;
    QString tipoCliFor = testo(u"Tipo cli/for"_s);
    if (tipoCliFor.isEmpty())
        tipoCliFor = u"C"_s;
    QString codiceIva = testo(u"Codice Iva"_s);
    if (codiceIva.isEmpty())
        codiceIva = u"0"_s;
    // The source's own value for the part it compensates (the quantity from
    // nothing), as posting takes it: what the source posted for that part,
    // so that the row cancels it whatever its price or discounts say. The
    // amount as every row keeps it, VAT included when "Scorporo iva" is set.
    const ValoreRigaOrdine origine = LeggiValoreRigaOrdine([&](const QString &campo) { return sorgente(campo).Value(); });
    const Currency importo = ImportoEvasione(origine, 0, q, scorporo, codiceIva, cambio);

    RecordLetto movimenti(kMovimenti);
    dao::Recordset &rs = movimenti.recordset();
    rs.AddNew();
    rs(u"Causale Magazzino"_s) = codiceCausale;
    rs(u"Descrizione Causale"_s) = DescrizioneCausale(codiceCausale);
    rs(u"Numero Riga"_s) = numeroRiga;
    rs(u"Numero"_s) = valore(u"Numero"_s, 0);
    rs(u"Serie"_s) = testo(u"Serie"_s);
    rs(u"Tipo documento"_s) = u"M"_s;
    rs(u"Flag Storno"_s) = storno.value_or(valore(u"Flag Storno"_s, false).toBool());
    rs(u"Data Registrazione"_s) = dataRegistrazione ? Variant(*dataRegistrazione) : sorgente(u"Data Registrazione"_s).Value();
    rs(u"Data Documento"_s) = sorgente(u"Data Documento"_s).Value();
    rs(u"Tipo cli/for"_s) = tipoCliFor;
    rs(u"Numero Movimento"_s) = qint64(numeroMovimento);
    for (const char16_t *campo : {u"Codice Cliente", u"Ragione Sociale", u"Codice valuta", u"Codice Articolo",
                                  u"Descrizione articolo", u"Descrizione articolo 2", u"Unita Misura"})
        rs(QString::fromUtf16(campo)) = sorgente(QString::fromUtf16(campo)).Value();
    rs(u"Cambio"_s) = cambio;
    rs(u"Quantità"_s) = q;
    rs(u"Moltiplicatore"_s) = valore(u"Moltiplicatore"_s, 1);
    rs(u"Prezzo Unitario"_s) = Currency(prezzo);
    rs(u"1°sconto"_s) = sconto1;
    rs(u"2°sconto"_s) = sconto2;
    rs(u"Codice Iva"_s) = codiceIva;
    rs(u"Scorporo iva"_s) = scorporo;
    rs(u"Importo"_s) = importo;
    rs(u"Numero Orim"_s) = valore(u"Numero Orim"_s, 0);
    rs(u"Serie Orim"_s) = testo(u"Serie Orim"_s);
    rs(u"Riga Orim"_s) = valore(u"Riga Orim"_s, 0);
    if (copiaDatiEvasione)
        for (const char16_t *campo : {u"Perc Provvigioni", u"Numero Colli", u"Data Evasione", u"Quantità Evasa", u"Flag Schede"})
            rs(QString::fromUtf16(campo)) = sorgente(QString::fromUtf16(campo)).Value();

    try {
        RegistraMovimentoMagazzino(rs, hwnd);
    } catch (const dao::DaoError &e) {
        rs.CancelUpdate();
        // A refused row of a closed year is told by the caller, after its rollback.
        if (!postingSenzaMessaggi && e.Number() != kErroreEsercizioChiuso) {
            forms::Beep();
            forms::MsgBox(u"Errore durante la movimentazione del magazzino!"_s, forms::vbExclamation, titolo);
        }
        throw;
    } catch (...) {
        rs.CancelUpdate();
        if (!postingSenzaMessaggi) {
            forms::Beep();
            forms::MsgBox(u"Errore durante la movimentazione del magazzino!"_s, forms::vbExclamation, titolo);
        }
        throw;
    }
    if (FunzionamentoCausale(codiceCausale) == u"M"_s)
        rs.CancelUpdate();
    else
        rs.Update();
    modRete::RilasciaBlocchiDB();
}

namespace {
const QString kUltimoNumero = u"Ultimo numero movimento magazzino"_s;
}

namespace {

// The highest "Numero Movimento" of the table.
qint64 ultimoMovimentoMemorizzato()
{
    RecordLetto massimo(RecordLetto::Istruzione{u"SELECT Max([Numero Movimento]) AS Ultimo FROM [Movimenti Magazzino]"_s, {}});
    return massimo.valore(u"Ultimo"_s, 0).toLongLong();
}

} // namespace

long NumeroMovimentoProposto()
{
    qint64 ultimo = ultimoMovimentoMemorizzato();
    {
        RecordLetto dato(kRiferimenti, {kUltimoNumero});
        if (dato.trovato())
            ultimo = std::max(ultimo, dato.valore(u"Valore riferimento"_s, QString()).toString().toLongLong());
    }
    modRete::RilasciaBlocchiDB();
    return long(ultimo + 1);
}

long NuovoNumeroMovimento() { return NuoviNumeriMovimento(1); }

long NuoviNumeriMovimento(long quanti)
{
    // The last number used is the highest in the table, or the last one given
    // out, when that is higher (its rows may not be stored yet). The numbers
    // given are written as given out in the same transaction that reads
    // them, so that no other station can read the same.
    long numero = 0;
    {
        CursoreClessidraTemporaneo clessidra;
        modRete::InUnaTransazione([&](dao::Database &) {
            qint64 ultimo = ultimoMovimentoMemorizzato();
            RecordLetto dato(kRiferimenti, {kUltimoNumero});
            dao::Recordset &rs = dato.recordset();
            if (dato.trovato()) {
                ultimo = std::max(ultimo, dato.valore(u"Valore riferimento"_s, QString()).toString().toLongLong());
                rs.Edit();
            } else {
                rs.AddNew();
                rs(u"Nome riferimento"_s) = kUltimoNumero;
            }
            numero = long(ultimo + 1);
            rs(u"Valore riferimento"_s) = QString::number(numero + quanti - 1);
            rs.Update();
        });
        if (numero + quanti - 1 >= 999999999) {
            forms::Beep();
            forms::MsgBox(u"Attenzione raggiunto il numero di movimento di magazzino 999.999.999"_s,
                          forms::vbExclamation, u"Kestro Nova - Eseguire revisione archivi"_s);
        }
    }
    return numero;
}

void RiavviaNumerazioneMovimenti()
{
    modRete::InUnaTransazione([](dao::Database &db) {
        bool vuota;
        {
            RecordLetto movimenti(RecordLetto::Istruzione{u"SELECT TOP 1 Numero FROM [Movimenti Magazzino]"_s, {}});
            vuota = !movimenti.trovato();
        }
        // With the movements the openings are gone too.
        if (vuota) {
            db.Execute(u"DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] IN (?, ?)"_s, dao::dbFailOnError,
                       {kUltimoNumero, kDataSaldiIniziali});
        }
    });
    modRete::RilasciaBlocchiDB();
}

// --- Causals and stock figures

namespace {

// EffettoCausale, and with `imposta` "IMPOSTA" first for a causal that sets
// the initial quantity; a missing causal reported when `segnala`.
QString effettoCausale(const QString &causale, std::optional<bool> storno, bool imposta, bool segnala)
{
    QString effetto;
    {
        RecordLetto r(kCausaliMagazzino, {causale.trimmed()});
        if (!r.trovato()) {
            if (segnala) {
                RipristinaCursoreNormale();
                forms::Beep();
                forms::MsgBox(u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation,
                              u"RICERCA TIPO DI CONTROPARTE"_s);
            }
            return {};
        }
        auto e = [&](const char16_t *campo, const char16_t *codice) {
            return r.valore(QString::fromUtf16(campo), QString()).toString() == QString::fromUtf16(codice);
        };
        if (imposta && e(u"Qta Giacenza Iniziale", u"="))
            return u"IMPOSTA"_s;
        const char16_t *carichi[] = {u"Qta Giacenza Iniziale", u"Qta Carichi", u"Qta altri Carichi"};
        const char16_t *scarichi[] = {u"Qta Scarichi", u"Qta altri Scarichi"};
        auto effettoDi = [&](const char16_t *suCarichi, const char16_t *suScarichi) {
            return std::any_of(std::begin(carichi), std::end(carichi), [&](auto c) { return e(c, suCarichi); })
                   || std::any_of(std::begin(scarichi), std::end(scarichi), [&](auto c) { return e(c, suScarichi); });
        };
        if (effettoDi(u"+", u"-"))
            effetto = u"CARICO"_s;
        else if (effettoDi(u"-", u"+"))
            effetto = u"SCARICO"_s;
    }
    if (storno.value_or(false) && !effetto.isEmpty())
        effetto = effetto == u"CARICO"_s ? u"SCARICO"_s : u"CARICO"_s;
    return effetto;
}

} // namespace

QString EffettoCausale(const QString &causale, std::optional<bool> storno)
{
    return effettoCausale(causale, storno, false, true);
}

QString EffettoGiacenza(const QString &causale, std::optional<bool> storno, bool segnalaMancante)
{
    return effettoCausale(causale, storno, true, segnalaMancante);
}

namespace {

struct QuantitaStock {
    double esistenza = 0;
    double disponibilita = 0;
    double valoreCaricato = 0;    // initial stock value + load value
    double quantitaCaricata = 0;  // initial stock + loads + other loads
    bool trovato = false;
};

// The stock figures of a stock record, empty fields as 0; all 0 without a record.
QuantitaStock leggiStock(const QString &articolo)
{
    QuantitaStock s;
    RecordLetto r(kContabile, {articolo});
    if (!r.trovato())
        return s;
    s.trovato = true;
    auto n = [&](const QString &campo) { return r.valore(campo, 0).toDouble(); };
    // Summed on the quantities' digits, as every figure of the stock.
    const QuantitaContabile q = LeggiQuantitaContabile([&](const QString &campo) { return r.valore(campo); });
    s.quantitaCaricata = q.Caricata();
    s.esistenza = q.Esistenza();
    s.disponibilita = q.Disponibilita();
    s.valoreCaricato = n(u"Valore Giacenza Iniziale"_s) + n(u"Valore Carichi"_s);
    return s;
}

} // namespace

double GiacenzaArticolo(const QString &articolo) { return leggiStock(articolo.trimmed()).esistenza; }
double DisponibilitaArticolo(const QString &articolo) { return leggiStock(articolo.trimmed()).disponibilita; }

bool GiacenzaEDisponibilita(const QString &articolo, double &giacenza, double &disponibilita)
{
    const QuantitaStock s = leggiStock(articolo.trimmed());
    giacenza = s.esistenza;
    disponibilita = s.disponibilita;
    return s.trovato;
}

double CostoMedioCarichi(const QString &articolo)
{
    const QuantitaStock s = leggiStock(articolo);
    return s.quantitaCaricata > 0 ? s.valoreCaricato / s.quantitaCaricata : 0;
}

QString QuantitaEvasa(const Variant &numero, QString &serie, const QString &tipoDocumento)
{
    NormalizzaSerie(serie);
    double quantita = 0, evasa = 0;
    {
        // Every row of the document, past a gap in the row numbers too: the
        // document window loads them all and the deliveries evade them.
        RecordLetto r(RecordLetto::Istruzione{
            u"SELECT [Quantità], [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? AND Serie = ? "
            "AND [Tipo documento] = ?"_s,
            {numero, serie, tipoDocumento}});
        for (dao::Recordset &rs = r.recordset(); r.trovato() && !rs.Eof(); rs.MoveNext()) {
            quantita += ValoreCampo(rs(u"Quantità"_s), 0).toDouble();
            evasa += ValoreCampo(rs(u"Quantità Evasa"_s), 0).toDouble();
        }
    }
    if (evasa == 0)
        return u"I"_s;
    return evasa >= quantita ? u"E"_s : u"P"_s;
}

} // namespace FunzioniComuni
