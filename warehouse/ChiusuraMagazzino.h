#pragma once
// The year-end stock closing without its window: the stock at the change of
// year rebuilt on the station's private copy of the company database, the
// balance lines (kept in memory by the closing that made them, never in a
// file another closing could write meanwhile), and then, on the company
// database, the opening movements with
// their postings, the push of the closed year into the articles' LIFO/FIFO
// layers and the advance of the fiscal year.
//
// The closing runs whole or not at all: the company database is held
// exclusively (no other station may have it open) from before the copy to the
// end, a safety copy ".BAK" is taken first, and everything written into it is
// one transaction, committed only when every step succeeded. A process that
// dies meanwhile leaves the company file as it was.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace forms { class Form; }
namespace FunzioniComuni { class MovimentazioneInMemoria; }

namespace warehouse {

// What the closing window holds.
struct DatiChiusura {
    QDate inizioAnnoFiscale;     // read when the window opened; its year is the year closed
    QString metodo = QStringLiteral("PP");
    QString causale, descrizioneCausale;
    QString numeroDocumento;     // digits
    QString serie;
    QDate dataDocumento, dataRegistrazione;   // invalid when empty
};

// The day before the first anniversary of the fiscal year's start.
QDate DataCambioEsercizio(const QDate &inizioAnnoFiscale);

// A refusal of the closing's input: the message, the suffix of its title
// (after the window's caption) and the control that gets the focus.
struct RifiutoChiusura {
    QString testo;
    QString suffisso;
    QString controllo;
};
// The checks made before anything is copied or written, in the window's
// order: registration date, document date, document number, the causal
// (present, in "Causali di Magazzino", and one that sets ("=") the initial
// quantity and value and zeroes ("0") the loads and unloads), no movement
// compaction that reached the openings of the year being closed
// (AzzeraArchivi::CompattamentoNellEsercizio: one of the years before only
// removed what the openings replace), no movement registered after the
// change of year and not after the opening movements' registration date,
// and a change-of-year date not later than `oggi`.
std::optional<RifiutoChiusura> VerificaChiusura(const DatiChiusura &dati, const QDate &oggi);

// One balance line.
struct SaldoIniziale {
    QString articolo, descrizione, unita;
    double esistenza = 0;          // at the change-of-year date
    double valore = 0;             // by the chosen method
    double quantitaCaricata = 0;   // "Quantità Carichi" of the year
    double prezzoMedio = 0;        // "Valore Carichi" / (loads + other loads)
};
// The 102-character line (numbers in the Italian form, decimals that do not
// fit rounded away); empty when a number's integer part does not fit.
std::optional<QString> RigaSaldo(const SaldoIniziale &s);
SaldoIniziale LeggiRigaSaldo(const QString &riga);

// The balances of every stock record of the open database, in article-code
// order, valued by the method's code through FunzioniComuni::ValorizzaArticolo.
QVector<SaldoIniziale> CalcolaSaldi(const QString &metodo, const std::function<void(const QString &)> &avanzamento = {});

// Rebuilds the open database's stock records as at `data` (inclusive): every
// stock record deleted, the purchase data of every article zeroed (not the
// loads of the last month, which the user keeps), every movement up to that
// date (and every one without a date) posted again in registration order
// through `postings`, which then writes them, in one transaction. After
// movement compactions up to the date, an article recorded at their limit
// starts from its figures there (AzzeraArchivi::ProgressiviCompattamento). Reports of
// the steps (text, title) are appended to `rapporti`. A failed posting
// raises.
void RicostruisciSaldiAllaData(const QDate &data, FunzioniComuni::MovimentazioneInMemoria &postings,
                               QVector<std::pair<QString, QString>> &rapporti,
                               const std::function<void(const QString &)> &avanzamento = {});

// Progress texts for the first panel of the window's status bar; a test may
// raise from it to stop the closing where it likes.
using AvanzamentoChiusura = std::function<void(const QString &)>;

enum class EsitoChiusura { Completata, Rifiutata, Fallita };

// The whole closing, after the user's confirmation, with the window's
// messages (titled with its caption). On the company database the stock
// records and purchase data become those of the change of year, the opening
// movements are posted on them (one per stock record, of nothing too) and
// then every movement registered after the change of year: the same as
// rebuilding them from every movement in registration order: after movement
// compactions, from the figures recorded at their limit and the movements
// after it, as without the compactions. Once a compaction that recorded no
// figures (an earlier version's) has removed movements of earlier years,
// what those postings gave beyond the figures the openings set (committed
// and ordered stock, last sale, fiscal totals, purchase date, costs and
// suppliers' slots) is kept as the company database holds it instead.
// "Operazione completata." only
// after the commit. At the end the company database is open again, shared.
EsitoChiusura EseguiChiusura(const DatiChiusura &dati, const forms::Form &finestra,
                             const AvanzamentoChiusura &avanzamento = {}, const QDate &oggi = QDate::currentDate());

} // namespace warehouse
