#pragma once
// Stock posting and the services around it: a movement row of "Movimenti
// Magazzino" applied through its warehouse causal to the article's stock
// record ("Contabile Articoli") and to the purchase and fiscal fields of the
// article ("Anagrafica Articoli"); taking a posted row back, compensating
// rows, movement numbers, and the stock figures read back.
//
// Every operation code of the causal ("Qta Carichi", "Valore Carichi", ...)
// works on its field: " " or empty no change, "+" add the posted quantity or
// value, "-" subtract it, "=" set the field to it, "0" set it to zero (a date
// is emptied). Quantities are posted in the article's stock unit, values in
// the account currency net of VAT.
//
// A posting is part of its caller's transaction: a failure raises the
// engine's error (after the posting's own message), and the caller's rollback
// takes back the whole operation. Without a transaction of the caller's, a
// posting is a transaction of its own, applied whole or not at all.
#include "dao.h"
#include "forms.h"
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace FunzioniComuni {

class ProgressiviCompattati;

// --- Posting (one movement row)

// Posts the movement row on which `riga` stands: a row being added and not
// stored yet is written, a stored row is taken back (see "Movements of a
// closed year" for what each may not do). Its causal, reversal flag,
// article, description, quantity, multiplier, amount (net of the VAT of its
// code when "Scorporo iva" is set), exchange rate, counterparty and
// registration date are posted (a row being written without a date is
// refused; a stored one taken back without it is posted as of today). The
// records posting changes are stamped with `hwnd`, the calling window's
// handle. With `invertiStorno` the row is posted with its reversal flag
// toggled, as taking it back posts it, the row itself left as it is.
// Returns once posted; a failure raises the engine's error.
void RegistraMovimentoMagazzino(dao::Recordset &riga, long hwnd, bool invertiStorno = false);

// The posting itself, for callers that hold the values rather than a row.
// `valore` is in the currency of `cambio` (0 counts as 1), net of VAT;
// `descrizione` is used only for the records the posting creates; without
// `hwnd` the changed records are not stamped. A quantity of 0 posts nothing,
// but for a causal that sets ("=") the initial quantity (an opening): its
// codes on the stock record's quantities and values, no date, no article, so
// that an article with no stock opens its year at nothing, its loads and
// unloads cleared, as every other does.
// An article missing from the registry is created with minimal data after a
// warning. Returns once posted; a failure shows "Errore non gestito." with
// the engine's error and raises it.
void MovimentaMagazzino(const QString &causale, bool storno, const QString &articolo, const QString &descrizione,
                        double quantita, double moltiplicatore, vb::Currency valore, double cambio,
                        const QString &controparte, const QDate &data, std::optional<long> hwnd = std::nullopt);

// The value posting takes from a row's amount ("Importo"): net of the VAT of
// `codiceIva` when `scorporo`, over the rate `cambio` (0 counts as 1), to the
// account currency's amount decimals; a quantity's sign and the reversal
// aside.
vb::Currency ValorePostato(vb::Currency importo, bool scorporo, const QString &codiceIva, double cambio);

// The fields of "Anagrafica Articoli" that posting writes on an article it
// finds (fiscal totals, purchase date and costs, the suppliers' slots, the
// stamp): what a rebuild of the purchase data from the movements decides.
QStringList CampiArticoloPostati();

// Postings gathered in memory, for a caller that posts a long run of rows
// inside its own transaction and reads no stock record or article meanwhile
// (the year-end closing's rebuild). Each row is applied as
// RegistraMovimentoMagazzino applies it, in the order given, to copies of the
// stock records and articles read at the first posting (an article missing
// from the registry is announced and created as posting does); Scrivi then
// writes every record the postings changed, once: the records stored are
// those the same rows posted one by one leave, stamps included.
class MovimentazioneInMemoria {
public:
    // `hwnd`: the calling window's handle, which stamps the records changed.
    // With `daNulla` the postings start where a rebuild of the stock starts:
    // no stock record, the purchase data posting writes of every article
    // (fiscal totals, purchase date, last two costs) zeroed; nothing is
    // announced, and what they give is read by ScriviProgressivi, never
    // written by Scrivi.
    explicit MovimentazioneInMemoria(long hwnd, bool daNulla = false);
    ~MovimentazioneInMemoria();
    MovimentazioneInMemoria(const MovimentazioneInMemoria &) = delete;
    MovimentazioneInMemoria &operator=(const MovimentazioneInMemoria &) = delete;

    // The columns of "Movimenti Magazzino" a posting reads, as a select
    // list ("[a], [b], ..."): a statement that feeds Registra needs no more.
    static const QString &ColonneRiga();

    // The fields of a recordset's movement rows, found once (for Registra,
    // and for RegistraMovimentoMagazzino on a run of rows).
    class Righe {
    public:
        explicit Righe(dao::Recordset &rs);
    private:
        friend class MovimentazioneInMemoria;
        friend void RegistraMovimentoMagazzino(const Righe &riga, long hwnd, bool invertiStorno);
        std::vector<dao::Field> campi_;
    };
    // Posts the row the recordset of `riga` stands on (also one being added);
    // one the figures PartiDa gave stand for is passed over.
    void Registra(const Righe &riga);

    // Every movement row, in registration order (those without a date
    // first; the rows of one key by their row id), the columns Registra
    // needs: the statement RegistraInOrdine walks.
    static const QString &IstruzioneRegistrazione();
    // Registra on the rows of `rs` from the one it stands on, up to those
    // registered on `fino` (every one when invalid; those without a date
    // always). `avanzamento` gets the count after each row and the last
    // registration date met ("dd/MM/yyyy"). Returns how many it walked.
    long RegistraInOrdine(dao::Recordset &rs, const QDate &fino,
                          const std::function<void(long, const QString &)> &avanzamento = {});

    // Before the first posting: each article of `progressivi` (every one, or
    // those `articolo` takes by their code as recorded) takes the figures
    // recorded at the limit, as the rows up to it posted them: its stock
    // record made with them, the figures a posting reached set, the article
    // made as posting makes it when a posting reached it and the registry
    // lacks it. Registra then passes over the rows those figures stand for.
    void PartiDa(const ProgressiviCompattati &progressivi, const std::function<bool(const QString &)> &articolo = {});

    // Records what the postings (from nothing, PartiDa included) gave as the
    // figures of every article at `limite`, in place of those recorded
    // before, inside the caller's transaction.
    void ScriviProgressivi(const QDate &limite);

    // Writes into the open company database every stock record and article
    // the postings changed since the first: added when a posting created it,
    // else its changed fields updated. The database written may be another
    // than the one read, provided it holds the same records as that one held
    // at the first posting (a private copy's postings written into the
    // company database). A database error raises.
    void Scrivi();

private:
    class Stato;
    std::unique_ptr<Stato> d_;
};

// RegistraMovimentoMagazzino on the row the recordset of `riga`'s fields
// stands on, those fields found once for a run of rows.
void RegistraMovimentoMagazzino(const MovimentazioneInMemoria::Righe &riga, long hwnd, bool invertiStorno = false);

// While an object of this kind lives, a failed posting (also that of a
// compensating row) raises without showing its own message: the caller
// reports it once its transaction is rolled back, since no message box may
// wait on the user while a transaction holds the company file.
class PostingSenzaMessaggi {
public:
    PostingSenzaMessaggi();
    ~PostingSenzaMessaggi();
    PostingSenzaMessaggi(const PostingSenzaMessaggi &) = delete;
    PostingSenzaMessaggi &operator=(const PostingSenzaMessaggi &) = delete;
private:
    bool prima_;
};

// Made inside a transaction of the company file (which keeps every other
// station from changing them), an object of this kind has postings read each
// causal's operation codes and the date of the opening balances once while it
// lives in that transaction: for a save that posts many rows in one
// transaction. Made outside a transaction it keeps nothing. A causal changed
// by the same transaction meanwhile is not seen.
class PostingInUnaTransazione {
public:
    PostingInUnaTransazione();
    ~PostingInUnaTransazione();
    PostingInUnaTransazione(const PostingInUnaTransazione &) = delete;
    PostingInUnaTransazione &operator=(const PostingInUnaTransazione &) = delete;
};

// The order in which the rows of "Movimenti Magazzino" are registered: by
// registration date (the rows without one first), then by movement number
// and row number, the order of the index "Key  Data Registrazione". The
// stock is what posting the rows in this order leaves (the closing and the
// inventory at a date rebuild it so), and every balance read from the rows
// (the article cards, the movement inquiry) runs in it: of two openings of
// an article on one day the one of the higher number is the stock. The
// columns, bracketed, in their order; and the text for an ORDER BY, newest
// first when `decrescente`.
QStringList ColonneOrdineRegistrazione();
QString OrdineRegistrazione(bool decrescente = false);

// Every row of a sales document or movement (parameters: number, series as
// stored, letter), in the order of its row number and past a gap in the
// numbers too.
const QString &IstruzioneRigheDocumento();

// The causals whose rows a reversal cannot take back from the stock record:
// "=" or "0" on one of its quantities or values (codes trimmed).
QSet<QString> CausaliNonStornabili();

// --- Movements of a closed year
//
// The opening movements set the initial stock and clear the loads and
// unloads: a rebuild of the stock from the movements (the next closing's, the
// inventory's) starts each article again from its latest opening and sets
// aside every row of the article registered before it or on its day. So a row
// that changes those figures ("Qta Giacenza Iniziale", "Valore Giacenza
// Iniziale", the quantities and values of loads and unloads) is refused:
// - registered on or before the day of the latest closing's openings, whose
//   date the closing records: the whole file up to it;
// - of an article registered before its own latest opening, or on its day
//   unless it is another opening (the later one is the stock); a stored row
//   of that article on or before the day, the opening itself included, is
//   neither changed nor deleted (taking an opening back does not give back
//   what it replaced). This holds whether or not a date is recorded: an
//   opening entered by hand for one article closes that article alone;
// - an opening of an article registered before rows of it that change those
//   figures: posted now it would wipe them from the stock, which a rebuild
//   counts after it.
// Rows that change only what the openings leave alone (ordered and committed
// stock, purchase data) are written, changed and deleted freely.
//
// A row is written only with its registration date: without one it would
// have no place in the order of registration (the stock would count it as of
// the day it was posted, a rebuild before every other row). The posting
// refuses to write an undated row, with the mandatory-date message, as it
// refuses a row of a closed year; a stored row without one (written before
// this rule) may still be taken back.
//
// The posting checks every row it writes or takes back, reading what it needs
// inside the caller's transaction (the recorded date, the article's latest
// opening on or after the row's day: one walk of the article's rows on its
// index), so that an opening another station saved a moment ago counts. A
// refusal raises kErroreEsercizioChiuso with the message for the user; inside
// a caller's transaction it is the caller that shows it, after its rollback
// (AvvisoBlocco does).

// The registration date of the latest closing's openings, as it recorded it;
// invalid when no closing recorded one.
QDate DataSaldiIniziali();
// Recorded by the closing, inside its transaction; an invalid date forgets it.
void ImpostaDataSaldiIniziali(const QDate &data);

// Refusals told before a save begins its transaction. The message refusing a
// row registered on `data` under `causale`: without a date, the
// mandatory-date message; else by the recorded date of the latest openings.
// Empty when the row may be written (the openings of its articles are the
// posting's to check).
QString RifiutoEsercizioChiuso(const QDate &data, const QString &causale);
// The same for a registration date as it is typed, before the rows: with the
// movement's causal (its code), as RifiutoEsercizioChiuso; while no causal is
// chosen, a date on or before the recorded date of the latest openings is
// refused as for a causal that moves the stock. Empty for no date (the
// mandatory check's).
QString RifiutoDataEsercizioChiuso(const QDate &data, const QString &causale);
// The refusal of taking back the stored rows of a movement number, or of a
// document (number, series, type letter; an empty series sought also as one
// blank), by the rules above: the first refusal; empty when none.
QString RifiutoEsercizioChiusoMovimento(long numeroMovimento);
QString RifiutoEsercizioChiusoDocumento(const vb::Variant &numero, const QString &serie, const QString &tipoDocumento);

// The error a posting of a refused row raises; its description is the message.
constexpr int kErroreEsercizioChiuso = 3900;

// While an object of this kind lives, rows of a closed year are posted like
// any other: for the archive maintenance that holds the company file alone
// and rebuilds or compacts it as a whole.
class MovimentiEserciziChiusi {
public:
    MovimentiEserciziChiusi();
    ~MovimentiEserciziChiusi();
    MovimentiEserciziChiusi(const MovimentiEserciziChiusi &) = delete;
    MovimentiEserciziChiusi &operator=(const MovimentiEserciziChiusi &) = delete;
private:
    bool prima_;
};

// --- What a compaction of the movements may remove
//
// A rebuild of the stock (the year-end closing's, the inventory's at a date,
// "Ricostruzione magazzino") starts each article again from its latest
// opening and sets aside what came before it: a row of the article
// registered before an opening that stays on file is not needed, every other
// row that changes the figures an opening sets is. An opening is a row of a
// causal that sets ("=") the initial quantity and sets or zeroes ("=", "0")
// every other of those eight figures (initial stock, loads and unloads,
// quantities and values), so that nothing before it counts. The rows needed,
// for a compaction of the movements registered up to `limite`: of a causal
// that changes the initial stock, loads or unloads, of a quantity other than
// 0 (or an opening of nothing), of an article with no opening registered
// after the limit. Read once, inside the caller's transaction.
class RigheNecessarie {
public:
    explicit RigheNecessarie(const QDate &limite);
    // The movement row `riga` stands on (its causal, article and quantity).
    bool Necessaria(const dao::Recordset &riga) const;
    // The registration date of the latest opening of the row's article;
    // invalid when it has none. A compaction up to the day before it keeps
    // it and every row of the article it needs.
    QDate UltimaApertura(const dao::Recordset &riga) const;
private:
    QDate limite_;
    QSet<QString> causali_, aperture_;
    QHash<QString, QDate> ultimaApertura_;   // by the article's key
};

// What a rebuild of the stock records from the movements keeps as the file
// holds it once a compaction that recorded no figures at its limit (one of
// an earlier version: ProgressiviCompattati) has removed movements: every
// figure posting writes but the eight an opening sets, which the rows a
// compaction keeps (RigheNecessarie) rebuild. Those are the committed and
// ordered stock (quantity and value) and the last sale of each stock record,
// the fiscal totals, purchase date, last two costs and suppliers' slots
// (date, amount) of each article: the removed rows gave their part of them,
// and nothing on file tells it apart. Read when made, before the rebuild;
// written back over the records the rebuild leaves, inside the caller's
// transaction.
class FigureDopoCompattamento {
public:
    FigureDopoCompattamento();
    void Scrivi() const;
    // The fields kept, by table ("Contabile Articoli", "Anagrafica Articoli").
    static QStringList CampiContabile();
    static QStringList CampiArticolo();
private:
    struct Tabella {
        QString nome;
        QStringList campi;
        QVector<std::pair<vb::Variant, QVector<vb::Variant>>> righe;   // by the article's code
    };
    std::vector<Tabella> tabelle_;
};

// --- Purchase costs at a date

// The last and the previous purchase cost of an article ("Ultimo costo
// acquisto", "Penultimo costo acquisto").
struct CostiAcquisto {
    vb::Currency ultimo, penultimo;
};
// The causals whose posting sets or zeroes the last purchase cost ("=" or
// "0" on "Ultimo costo acquisto"), codes trimmed.
QSet<QString> CausaliUltimoCosto();
// The purchase costs of every article (trimmed codes) as posting, from no
// cost at all, every row of its registered up to `data` (and every one
// without a registration date) in registration order leaves them: the costs
// of that day, whatever was posted after it and in whatever order the rows
// were saved, as the year-end closing rebuilds them. An article without such
// rows is left out (its costs come from elsewhere: from no row, they are 0).
// With `progressivi` of a limit not after `data`, an article they record
// starts from the costs recorded (ProgressiviCompattati::Costi) in place of
// the rows they stand for.
QHash<QString, CostiAcquisto> CostiAcquistoAllaData(const QDate &data, const ProgressiviCompattati *progressivi = nullptr);

// --- The figures at a movement compaction's limit
//
// A compaction of the movements removes rows whose postings only the stock
// records and the articles keep. Before it removes any, it works out what
// every row registered up to its limit (and every one without a date) leaves
// each article, posted in registration order from nothing over the figures
// the compaction before recorded, and records it in "Progressivi Ultimo
// Scarico" (the limit in "Riferimenti standard"): the stock record's twelve
// quantities and values and last sale, the article's fiscal totals,
// purchase date and last two costs, and which of them a posting reached;
// in "Progressivi Ultimo Scarico Fornitori", for each supplier an article
// was bought from, what those rows gave that supplier's slot (date and
// amount), whatever slot the supplier had then: a slot is found by the
// supplier's code, and the suppliers an article names may change before the
// rebuild, which gives each slot what was recorded for the supplier named
// in it. A rebuild from the movements (the year-end closing's,
// the inventory's at a date, "Ricostruzione magazzino") gives a recorded
// article those figures where its walk passes the limit, in place of its
// rows up to it (some stay on file: orders and commitments with their
// deliveries, the rows of documents still stored), and posts the rows after
// it over them: what the same rebuild gives without the compaction. A figure
// no posting reached stays what the rebuild starts from (the suppliers'
// slots, costs typed by hand). A row registered up to the limit written or
// taken back afterwards (an old order deleted, its delivery taken back) is
// posted into the recorded figures too, in the posting's transaction.

class ProgressiviCompattati {
public:
    // The figures recorded, read now (inside the caller's transaction), of
    // a limit that is invalid when no compaction recorded any; none when the
    // file has no table for them (not realigned yet).
    static std::optional<ProgressiviCompattati> Leggi();
    // Their limit alone, read likewise (invalid: none recorded; none: no table).
    static std::optional<QDate> LimiteRegistrato();
    // The limit they stand at; invalid when none are recorded.
    QDate Limite() const { return limite_; }
    // True when the figures stand for the row of `articolo` (the code as
    // stored) registered on `registrata` (invalid: without a date): the
    // article is recorded and the row registered up to the limit.
    bool Comprende(const QString &articolo, const QDate &registrata) const;
    // The last two costs recorded for an article whose costs a posting up to
    // the limit reached; none otherwise.
    std::optional<CostiAcquisto> Costi(const QString &articolo) const;

private:
    friend class MovimentazioneInMemoria;
    friend QHash<QString, CostiAcquisto> CostiAcquistoAllaData(const QDate &, const ProgressiviCompattati *);
    struct Articolo {
        QString codice, descrizione;
        QVector<vb::Variant> valori;   // the stock record's, then the article's
        quint64 postati = 0;           // "Campi postati"
    };
    // What the rows bought from a supplier gave the slot of an article
    // (date, amount), whatever slot the supplier had.
    struct Acquisto {
        QString articolo, fornitore;
        std::array<vb::Variant, 2> valori;
        quint64 postati = 0;   // "Campi postati": bit 0 the date, bit 1 the amount
    };
    const Articolo *articolo(const QString &codice) const;
    QDate limite_;
    std::vector<Articolo> articoli_;
    QHash<QString, int> perChiave_;   // by the article's key
    // By article and supplier; the suppliers' slots of articoli_ stand for
    // nothing when the file records them so (perFornitore_).
    bool perFornitore_ = false;
    QHash<QString, Acquisto> acquisti_;
};

// The figures recorded are forgotten: for a reset that deletes the movements
// they stand for, inside its transaction.
void DimenticaProgressiviCompattati();

// --- Reversal, compensating rows, numbering

// Toggles "Flag Storno" of the row `riga` stands on (an empty flag becomes
// set) and stores the row, which keeps its place.
void InvertiFlagStorno(dao::Recordset &riga);

// Adds to "Movimenti Magazzino" the compensating row of `sorgente` (type "M",
// the given movement and line numbers; causal, reversal flag and quantity as
// given, else the source's) and posts it before storing it; a row whose
// causal keeps no rows ("Funzionamento" "M") is posted and not stored. Its
// "Importo" is the source's own value for its quantity (the part of what the
// source posted that the quantity stands for, FunzioniComuni::ValoreEvaso),
// so that it cancels that part of the row it compensates whatever its price
// and discounts say; VAT included as the source's "Scorporo iva" says, so
// that posting takes VAT off once. A registration date, when given, replaces
// the source's; with
// `copiaDatiEvasione` the row also copies the source's "Perc Provvigioni",
// "Numero Colli", "Data Evasione", "Quantità Evasa" and "Flag Schede". A
// failed posting shows "Errore durante la movimentazione del magazzino!"
// under the calling window's caption and raises; the records posting changes
// carry the window's handle.
void CancellaMovimentoMagazzino(const forms::Form &finestra, dao::Recordset &sorgente, long numeroMovimento,
                                int numeroRiga, const std::optional<QString> &causale = std::nullopt,
                                std::optional<bool> storno = std::nullopt,
                                std::optional<double> quantita = std::nullopt,
                                std::optional<QDate> dataRegistrazione = std::nullopt, bool copiaDatiEvasione = false);
// The same for a caller without a window: the records posting changes carry
// `hwnd`, a failed posting's message is titled `titolo`.
void CancellaMovimentoMagazzino(long hwnd, const QString &titolo, dao::Recordset &sorgente, long numeroMovimento,
                                int numeroRiga, const std::optional<QString> &causale = std::nullopt,
                                std::optional<bool> storno = std::nullopt,
                                std::optional<double> quantita = std::nullopt,
                                std::optional<QDate> dataRegistrazione = std::nullopt, bool copiaDatiEvasione = false);

// The next movement number: the last one used or reserved + 1 (1 for an empty
// table). The number is reserved at once, inside the caller's transaction
// when there is one: two calls, from one station or two, never give the same
// number, and a number given is never given again unless the transaction that
// took it is rolled back. From 999999999 on the user is warned and the number
// is given all the same.
long NuovoNumeroMovimento();
// `quanti` numbers in a row, reserved at once as NuovoNumeroMovimento
// reserves one: the same numbers as that many calls of it; returns the first.
long NuoviNumeriMovimento(long quanti);
// The number NuovoNumeroMovimento would give now, reserving nothing: what a
// window proposes for a new movement before its save takes the real one.
long NumeroMovimentoProposto();
// When "Movimenti Magazzino" is empty (an archive reset deleted every
// movement), the number last given out is forgotten: numbering starts again
// from 1; so is the date of the latest openings. Only for who holds the
// company database alone, as the resets do: another station may have taken
// a number for rows not stored yet.
void RiavviaNumerazioneMovimenti();

// --- Causals and stock figures

// "CARICO" when the causal loads the stock, "SCARICO" when it unloads it,
// the empty text otherwise; swapped when `storno` is true. A causal that does
// not exist is reported to the user and gives the empty text.
QString EffettoCausale(const QString &causale, std::optional<bool> storno = std::nullopt);
// How a causal's rows count in a balance of the stock on hand: "IMPOSTA"
// when it sets ("=") the initial quantity (the opening movements of a
// closing: the stock becomes the row's quantity, whatever it was), else
// EffettoCausale's "CARICO" or "SCARICO" (swapped when `storno` is true), else
// the empty text. A causal that does not exist gives the empty text, reported
// as EffettoCausale reports it when `segnalaMancante`.
QString EffettoGiacenza(const QString &causale, std::optional<bool> storno = std::nullopt, bool segnalaMancante = true);

// Stock on hand and availability of the article (trimmed code); 0 without a
// stock record.
double GiacenzaArticolo(const QString &articolo);
double DisponibilitaArticolo(const QString &articolo);
// Both from one read; false, with both 0, when the article has no stock record.
bool GiacenzaEDisponibilita(const QString &articolo, double &giacenza, double &disponibilita);
// (Initial stock value + load value) / (initial stock + loads + other loads)
// of the article, sought by the code as passed; 0 when that quantity is not
// above 0 or there is no stock record.
double CostoMedioCarichi(const QString &articolo);

// The evasion state of an order ("O") or commitment ("I") from all its rows,
// past a gap in the row numbers too: "I" nothing evaded,
// "E" all evaded, "P" partly. An empty series is sought, and left in the
// caller's variable, as one blank.
QString QuantitaEvasa(const vb::Variant &numero, QString &serie, const QString &tipoDocumento);

} // namespace FunzioniComuni
