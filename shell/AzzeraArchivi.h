#pragma once
// Emptying parts of the company archives, rebuilding the stock records from
// the warehouse movements and the date-limited compactions: the steps that
// walk the tables, what each selects and does, and the safety copy taken
// before any of them. The window frmAzzeraArchivi asks and reports; the work
// is here.
//
// An operation runs whole or not at all: all its steps in one transaction on
// the company database, held exclusively meanwhile. The reports of its steps
// are handed back to be shown once the work is committed.
#include "FunzioniComuniMagazzino.h"
#include "variant.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace forms { class Form; }
namespace dao { class Recordset; }

namespace AzzeraArchivi {

enum class Modo {
    Nessuno, AzzeraMagazzino, AzzeraOrdini, AzzeraVendite, RicostruisciMagazzino,
    CompattaMovmag, CompattaOrdini, CompattaImpegni, CompattaProvvigioni, CompattaDdt, CompattaFatture,
};
// The mode of an OperazioneArchivi text ("AZZERA MAGAZZINO", "COMPATTA D.D.T", ...).
Modo ModoDa(const QString &operazione);
bool Compattamento(Modo modo);

// What the window's check boxes and date fields choose.
struct Scelte {
    bool azzeraContabile = false, cancellaMag = false;           // AZZERA MAGAZZINO
    bool azzeraImpegni = false, azzeraOrdini = false;            // AZZERA ORDINI
    bool azzeraScadenze = false, azzeraProvvigioni = false;      // AZZERA VENDITE
    bool ricostruisci = false;                                   // RICOSTRUISCI MAGAZZINO
    bool eliminaTutto = false;                                   // orders and commitments not wholly evaded too
    QDate limite = {};                 // txtDataLim(3)
    QDate limiteFatturati = {};        // txtDataLim(0): transport documents invoiced
    QDate limiteNonFatturati = {};     // txtDataLim(1): transport documents not invoiced
};

// A message box to show: text, style (icon and buttons), title.
struct Messaggio {
    QString testo;
    int stile = 0;
    QString titolo;
};

// Progress: the status-bar text after each record done.
using Avanzamento = std::function<void(const QString &)>;

// --- Before the work

// The safety copy: the company database's path with ".BAK" for extension.
QString FileCopiaDiSicurezza();
// Closes the company database, replaces the safety copy and opens the
// database again, exclusively, for the work. 0 when done; 70 when another
// station has the database open (nothing copied); the engine's or the file
// system's error number when the copy could not be made whole. On failure the
// database is open again, shared.
int PreparaArchivi();

// The stock records rebuilt from the movements take each article from its
// latest opening; a movement compaction keeps every row that needs
// (CompattamentoImpedito), but one of an earlier version did not, and
// nothing on file tells the two apart. So the rebuild is refused when the
// last movement compaction reached the openings the fiscal year begun on
// `inizio` starts from (CompattamentoNellEsercizio), as the closing of that
// year is: it may have removed rows after them; a compaction of the years
// before only removed what those openings replace. With `inizio` invalid
// (no fiscal year), any compaction that removed movements refuses it. The
// refusal's text, or empty when the rebuild may run.
QString RicostruzioneImpedita(const QDate &inizio);
// The same for the fiscal year the company is in ("Inizio anno fiscale").
QString RicostruzioneImpedita();

// What a rebuild of the stock records from the movements starts from once
// movement compactions have removed movements: the figures recorded at
// their limit (FunzioniComuni::ProgressiviCompattati), read now, when they
// stand for every compaction that removed movements ("Data ultimo scarico
// magazzino" not after their limit); none (an invalid limit) when none are
// recorded, or a compaction of an earlier version, which recorded none,
// removed movements they do not count. The year-end closing, the inventory
// at a date and "Ricostruzione magazzino" start from them.
FunzioniComuni::ProgressiviCompattati ProgressiviCompattamento();

// What a rebuild of the stock records keeps from the file instead, once a
// movement compaction the recorded figures do not stand for (one of an
// earlier version) has removed movements: the figures the removed rows gave
// their part of and no row on file tells apart
// (FunzioniComuni::FigureDopoCompattamento), read now; none otherwise.
std::optional<FunzioniComuni::FigureDopoCompattamento> FigureDaConservare();
// What the rebuild and the closing tell the user when they keep those
// figures: which cannot be rebuilt, and that the file's stand.
QString FigureNonRicostruibili();

// A movement compaction records, before it removes any row, what every row
// up to its limit gives each article (FunzioniComuni::ProgressiviCompattati,
// posted over what the compaction before recorded, when that stands for
// every one), and never removes a row a rebuild of the
// stock needs (FunzioniComuni::RigheNecessarie: the openings of the year
// still open, the rows after them, the rows of an article no later opening
// starts again): the refusal's text, naming the article that bars the
// latest limit (its latest opening, which the limit must precede, or its
// first row when it has none) and that limit; empty when the compaction may
// run. Read inside the caller's transaction.
QString CompattamentoImpedito(const QDate &limite);

// The limit of the last movement compaction when it reached the openings
// the fiscal year begun on `inizio` starts from, or went past them: the
// movements of that year a rebuild needs may be gone. The openings are
// those the latest closing recorded, when they are of that year; else the
// first opening registered from the year's eve on (a closing's of an earlier
// year, or the openings typed by hand); with none, the year's eve. Invalid
// when no movement compaction reached them.
QDate CompattamentoNellEsercizio(const QDate &inizio);

// --- The work

// Runs the steps of the mode with the choices, on behalf of `finestra`
// (its handle stamps the records posting changes, its caption titles the
// posting messages). Returns the reports of the steps, in order, once all
// the work is committed; a failure rolls everything back and raises the
// engine's error.
QVector<Messaggio> Esegui(Modo modo, const Scelte &scelte, const forms::Form &finestra, const Avanzamento &avanzamento);

// The purchase data of the article the recordset stands on zeroed ("Data
// ultimo acquisto" to the zero date, costs and fiscal totals to 0), edited
// and updated: where every rebuild of the stock records starts from.
void AzzeraDatiAcquisto(dao::Recordset &articolo);
// The same for every article of the company database in one statement, or
// for the `articoli` given (codes as stored); without `ultimoMese` the loads
// of the last month ("Qta car ultimo mese", "Val car ultimo mese"), which the
// user keeps by hand and no posting rebuilds, are left as they are, and so
// are the last two costs of an article no purchase on file sets (typed by
// hand, or left by purchases a compaction removed): a rebuild to a date (the
// year-end closing, the inventory at a date) values it as the live registry
// does. Returns how many articles it zeroed.
long AzzeraDatiAcquistoArticoli(bool ultimoMese, const std::optional<QStringList> &articoli = std::nullopt);

// --- Members the compactions use

// "Data ultimo scarico magazzino" of the company parameters: the limit of
// the last movement compaction that removed movements, the zero date
// (30/12/1899) when none. A warehouse reset that deletes the movements
// clears it (an invalid date empties the field).
QDate GetDataUltimoScarico();
void SetDataUltimoScarico(const QDate &data);
// Every row of the document (number, series, type letter) becomes a plain
// movement ("M"). An empty series is one blank.
void IntoMovmag(const vb::Variant &numero, QString serie, const QString &tipo);
// Every row of the document is taken out of the stock records and deleted;
// an order or commitment row with an evaded quantity first leaves a
// compensating plain movement of that quantity.
void EliminaMovmag(const forms::Form &finestra, const vb::Variant &numero, QString serie, const QString &tipo);
// True when every row of the commission is printed (a commission without
// rows is printed).
bool ProvStampate(const vb::Variant &numero);
void EliminaRigheProv(const vb::Variant &numero);
// True when the order or commitment has rows, something evaded, and no row
// evaded for less than its quantity.
bool DocumentoEvaso(const vb::Variant &numero, QString serie, const QString &tipo);

} // namespace AzzeraArchivi
