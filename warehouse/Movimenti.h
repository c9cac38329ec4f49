#pragma once
// Warehouse movements without a window: the causal settings a movement takes,
// the value of a row and its stored amounts, the load of a movement number
// into a header and row lines, the save and the delete. The movement window
// and the evasion of orders and commitments call them.
//
// A movement is the set of rows of "Movimenti Magazzino" that carry its
// "Numero Movimento"; every stored row is posted to the article's stock
// records. Saving takes back (posts reversed, then deletes) every row stored
// under the number and writes the current rows again; deleting takes back
// every row. Each is one transaction: a failure leaves the file as it was.
#include "RigaMovimento.h"
#include "variant.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace warehouse {

// --- The messages of the movement window's checks of the codes a movement
// names, which a save that finds one gone meanwhile gives too (the titles'
// suffixes go after the window's caption).
namespace TestiCodici {
inline const QString ClienteNonInArchivio = QStringLiteral("Codice cliente non in archivio!");
inline const QString FornitoreNonInArchivio = QStringLiteral("Codice fornitore non in archivio!");
inline const QString CodiceNonInArchivio = QStringLiteral("Codice non in archivio.");
inline const QString ValutaNonInArchivio = QStringLiteral("Codice valuta non in archivio!");
inline const QString TitoloValuta = QStringLiteral(" - Codice valuta");
inline const QString ArticoloNonInArchivio = QStringLiteral("CODICE ARTICOLO non in archivio!");
inline const QString TitoloArticolo = QStringLiteral(" - Codice articolo");
inline const QString IvaInesistente = QStringLiteral("Codice iva inesistente.");
inline const QString TitoloIva = QStringLiteral(" - Codice iva");
} // namespace TestiCodici

// --- Causal settings

// What a movement takes from its warehouse causal; the defaults are those of
// an empty or unknown causal.
struct DatiCausale {
    bool trovata = false;
    QString descrizione;
    QString controparte = QStringLiteral("N");       // "N", "C" customer, "F" supplier
    QString prezzoProposto = QStringLiteral("N");    // "N", "U" last cost, "P" list price
    QString serieProposta;
    bool datiDocumentoObbligatori = false;
    bool quantitaObbligatoria = false;
    bool valoreObbligatorio = false;
    QString funzionamento = QStringLiteral("N");     // "N", "M" rows posted but not stored
};
// The settings of the causal (code formatted "000"); the defaults when the
// code is empty or not in "Causali di Magazzino".
DatiCausale LeggiDatiCausale(const QString &codice);

// --- Values

// The five discounts that shape a row value: the row's two, the
// counterparty's two and the payment discount, percent; empty counts as 0.
using Sconti = std::array<double, 5>;
// The product of (1 - discount / 100) over the five.
double FattoreSconti(const Sconti &sconti);
// quantity x price x the five discount factors.
double ValoreRiga(double quantita, double prezzo, const Sconti &sconti);
// The unit price that gives back `valore` for the quantity with those
// discounts: value / (quantity x the five factors); nothing when the
// quantity or the factor is 0.
std::optional<double> PrezzoDaValore(double valore, double quantita, const Sconti &sconti);
// The row's share of the movement's extra expenses: value / total x
// expenses, 0 when the total is 0.
vb::Currency QuotaSpese(vb::Currency valore, vb::Currency totale, vb::Currency spese);
// "Prezzo Unitario" of a stored row: amount / quantity x multiplier, 0 when
// quantity or multiplier is 0.
vb::Currency PrezzoUnitarioRiga(vb::Currency importo, double quantita, double moltiplicatore);

// --- The movement

struct TestataMovimento {
    long numero = 0;
    bool nuovo = true;                    // no row stored under the number yet
    QDate dataRegistrazione;              // invalid: Null
    QString causale;
    QString descrizioneCausale;
    bool storno = false;
    QString tipoDocumento = QStringLiteral("M");
    long numeroDocumento = 0;
    QString serie;
    QDate dataDocumento;
    QString tipoCliFor = QStringLiteral("N");       // "C", "F" or "N"
    QString codiceCliente;
    QString ragioneSociale;
    QString valuta;
    double cambio = 1;
    QString commesso;
    vb::Currency spese;                   // extra expenses spread over the rows
    QString funzionamento = QStringLiteral("N");    // of the causal: "M" stores no rows
};

struct Movimento {
    TestataMovimento testata;
    QVector<RigaMovimento> righe;
    // The rows (by index) whose article code a terminal's reading gave and
    // the article registry did not hold ("Articolo non codificato."): stored
    // as read, never sought (FunzioniComuni::NonCodificata).
    QSet<int> righeNonCodificate;
    // Sum of the row values, sum of the row quantities.
    vb::Currency TotaleValore() const;
    double TotaleQuantita() const;
};

// Rows of a document ("F", "D", "O", "I") are shown but changed only by
// their own program.
bool DocumentoConTestata(const QString &tipoDocumento);

// How the loader shows the rows: as stored, or (evasion of a supplier order
// or customer commitment) the part still to evade, valued net of the header
// discounts of the order or commitment.
enum class ModoCaricamento { Ordinario, Evasione };

struct OpzioniCaricamento {
    ModoCaricamento modo = ModoCaricamento::Ordinario;
    std::array<double, 3> scontiTestata = {0, 0, 0};   // customer, customer 2, payment (evasion only)
    QString valuta{};                                  // the currency the values are shown in (evasion)
};

// The rows stored under the number, each stamped with `hwnd` and the
// station; nothing when there is none. The header comes from the first row;
// the lines follow the row numbers, gaps closed, whatever their count.
// Ordinary mode shows the stored "Importo" as the value. A row whose line
// (RigaMovimento) cannot hold its numbers loads nothing: error 6, nothing
// stamped.
std::optional<Movimento> CaricaMovimento(long numero, long hwnd, const OpzioniCaricamento &opzioni = {});

enum class EsitoSalvataggio { Salvato, Rinunciato, Fallito };
// Stores the movement in one transaction: a new one takes the next movement
// number (written back into the header); the stored rows of the number are
// taken back and deleted, gaps or not; each row is posted and, unless the
// causal works "M", stored as row 0, 1, ...; the counterparty's last prices
// are kept. The stamp of stored row 0 is checked first: a user who declines
// to overwrite another window's work gives Rinunciato, nothing changed. A
// failure shows its message under `titolo`, rolls everything back and gives
// Fallito.
//
// The load or unload movement of an evasion (SalvaEvasione) follows its
// change: in the same transaction each stored row's paired row under the
// evasion causal is taken back and its origin row gets back what it released,
// and each line that still comes from such a row (the loader gives it the
// row's document number, series and row number) gets its paired row again,
// releasing what its origin row still has open (FunzioniComuniEvasione.h). A
// paired row whose order's or commitment's row is gone gives back to the
// compensating movement of that row and goes with it (as far as it takes),
// and its line is stored as a plain one. The paired
// rows themselves (the evasion movement), and a movement that holds the
// deliveries of rows still stored (a sales document's, or those an archive
// reset kept), are not changed here: the user is sent to the lot variation,
// and Fallito comes back.
EsitoSalvataggio SalvaMovimento(Movimento &movimento, long hwnd, const QString &titolo);

// Takes back and deletes every row of the number in one transaction, with
// the paired rows and the evaded quantities of an evasion's load or unload
// (as SalvaMovimento); a failed reversal shows its message under `titolo`
// and changes nothing. The evasion rows of an evasion, and deliveries of
// rows still stored, are refused as in SalvaMovimento.
bool CancellaMovimento(long numero, long hwnd, const QString &titolo);

// A registration date typed for a movement under `causale` (the code on the
// window, empty while none is chosen) that lies in a year already closed
// (FunzioniComuni::RifiutoDataEsercizioChiuso) is refused as the save refuses
// it: a beep and the save's message under `titolo`; true then.
bool RifiutaDataRegistrazione(const QDate &data, const QString &causale, const QString &titolo);

// --- Evasion of a supplier order or customer commitment

// Confirms an evasion in one transaction: `mov.testata` is the header shown
// (its causal is replaced), the lines those of the list. The evasion causal
// and the load causal come from "Causali Evasione" by `causaleOrigine`
// (mode "CARICO ORDINE" or "SCARICO IMPEGNO"); a missing record is reported
// and nothing is written. Two fresh movement numbers are reserved: every line
// gives one row under the evasion causal (first number) and one under the
// load causal (second number, written back into the header), both with the
// line's index, posted and stored. Each line with an origin raises the
// "Quantità Evasa" of its row of movement `movimentoOrigine`, at most to the
// row's quantity; its row under the evasion causal carries what it released
// (a line typed by hand releases nothing). A line whose origin row is gone as
// the transaction finds it (the order or commitment deleted, or that row
// removed or replaced meanwhile) is an ordinary row: its load or unload row
// alone. An order or commitment deleted before (`movimentoOrigine` 0: no row
// of it on file) evades nothing: every line is a load or unload row alone,
// under the causal of `mov.testata`. Once stored the user is told which order
// or commitment was not evaded (FunzioniComuni::OrdiniNonEvasi). A failure
// (posting, writing, a line changed into another article than its row's)
// shows its message under `titolo`, rolls everything back and gives false.
bool SalvaEvasione(Movimento &mov, long movimentoOrigine, const QString &causaleOrigine, const QString &modalita,
                   long hwnd, const QString &titolo);

// The "Numero Movimento" of row 0 of a document's rows (number, series cut
// or padded to one character, type letter "O", "I", ...); 0 when there is
// none.
long GetNumeroMovimento(long numero, const QString &serie, const QString &tipoDocumento);
// The "Causale Magazzino" of row 0 of a document's rows; empty when missing.
QString GetCausaleDocumento(long numero, const QString &serie, const QString &tipoDocumento);
// The "Causale Magazzino" of the first row of a movement; empty when missing.
QString CausaleMovimento(long numeroMovimento);

// True when a row is stored under the number.
bool MovimentoEsiste(long numero);
// The number a new movement takes when the number a window proposed for it
// (`proposto`, never reserved) is confirmed: the proposed one while no row is
// stored under it; else, another station or window having saved a movement
// under it meanwhile, the next number no row is stored under.
long NumeroMovimentoLibero(long proposto);

} // namespace warehouse
