#pragma once
// The price lists in batch: generating one list from a cost or another list,
// varying the rows of a range of lists, clearing the rows or the discounts of
// one list, each for the articles the selection filters pick. The rules on
// one price (operations, discounts, rounding up to a step) are plain
// functions on 4-decimal amounts; each run reads its rows and writes them in
// one transaction (no other station changes a price between the two), rolled
// back whole when a write fails, and answers how many rows it wrote.
#include "currency.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include "variant.h"
#include <functional>
#include <optional>

namespace articles {

// --- One price
enum OperazionePrezzo {
    AumentoValore, AumentoPercentuale, DiminuzValore, DiminuzPercentuale,
    MoltiplicaCoefficiente, DividiCoefficiente, RicaricoStandard
};
enum OperazioneSconto { AumentoSconto, DiminuzioneSconto, NuovoSconto };

// The items of the drop-down lists: the seven price operations (the variation
// offers the first four), the three discount operations, the 13 steps.
QStringList VociOperazioniPrezzo(int quante = 7);
QStringList VociOperazioniSconto();
QStringList VociArrotondamento();
inline constexpr int kArrotondamentoIniziale = 7;   // "1 unità di valuta super."

// S changed by the operation with the value V; R, the article's standard
// mark-up, stands in for V only in "Applica ricarico standard" and only when
// it is not 0. Dividing by 0 gives 0. A product or quotient is worked out on
// the digits of S, V and R (R as it shows to nine decimals) and rounded once
// to the four decimals of an amount: 10000 at 18,70 % is 11870, never a
// ten-thousandth above. Beyond an amount, the runtime's overflow.
vb::Currency PrezzoVariato(int operazione, vb::Currency s, vb::Currency v, double ricarico = 0);
// D changed by the discount operation with Sv, rounded to two decimals.
double ScontoVariato(int operazione, double d, double sv);
// The step of the rounding item (0 for "Nessuno").
vb::Currency PassoArrotondamento(int indice);
// The price rounded up to the next multiple of the step at or above it; a
// multiple stays as it is; "Nessuno" leaves every price.
vb::Currency ArrotondaPrezzo(vb::Currency prezzo, int indice);

// --- The selection
struct FiltriArticoli {
    QString daCodice = {}, aCodice = {};   // empty: open ends
    QString gruppo = {}, sottogruppo = {}, fornitore = {};
};

// The selection as a condition on the article table named `a` in the
// statement, every value bound: the range compared by the engine on its index.
struct CondizioneSql {
    QString sql;
    QVector<vb::Variant> parametri;
};
CondizioneSql CondizioneArticoli(const FiltriArticoli &filtri);

struct OperazioniListino {
    int prezzo = AumentoValore;
    vb::Currency variazione;
    int sconto1 = AumentoSconto;
    double valoreSconto1 = 0;
    int sconto2 = AumentoSconto;
    double valoreSconto2 = 0;
    int arrotonda = kArrotondamentoIniziale;
};

// A run refused before any write: the message and the field that takes the focus.
struct Rifiuto {
    QString testo = {};
    QString campo = {};
    QString titolo = {};   // empty: the window's caption
    int stile = 48;   // exclamation; 0: OK only, no icon, the program's title
};

// Called with each article code as the run reaches it.
using Avanzamento = std::function<void(const QString &codice)>;

// A price a run could not compute and left as it was: the price it starts
// from, or the one the operation gives, is beyond what an amount holds (a
// price written with an exponent by an older import, say).
struct PrezzoNonCalcolato {
    QString codice, listino;   // the row it starts from; no list for a cost
};
// The lines that tell the user which prices were left, after the run's own
// message: empty when none was.
QString TestoNonCalcolati(const QVector<PrezzoNonCalcolato> &nonCalcolati);

// A list code as the registry keys it: trimmed, digits formatted "00".
QString CodiceListino(const QString &testo);
bool ListinoEsiste(const QString &codice);

// --- Generation
enum ValorePartenza { DaCostoStandard, DaUltimoCosto, DaPrezzoListino };
struct Generazione {
    int partenza = DaCostoStandard;
    QString listinoPartenza;
    QString listinoGenerato;
    QString descrizioneGenerato;   // written into each row: the registry's, set by the check
    OperazioniListino operazioni;
    FiltriArticoli filtri;
};
// The checks made before the run, the list codes formatted in place; none when
// the run may start.
std::optional<Rifiuto> VerificaGenerazione(Generazione &g);
// Rows of the target list created or overwritten (articles without a source
// row skipped and not counted). A source whose new price cannot be computed
// writes nothing and is added to `nonCalcolati`; the run goes on.
int GeneraListino(const Generazione &g, const Avanzamento &avanzamento = {},
                  QVector<PrezzoNonCalcolato> *nonCalcolati = nullptr);

// --- Variation
struct Variazione {
    QString daListino, aListino;   // empty: "01", "99"
    OperazioniListino operazioni;
    FiltriArticoli filtri;
};
std::optional<Rifiuto> VerificaVariazione(Variazione &v);
// Rows varied; a row whose new price cannot be computed is left as it was
// and added to `nonCalcolati`, and the run goes on with the others.
int VariaListini(const Variazione &v, const Avanzamento &avanzamento = {},
                 QVector<PrezzoNonCalcolato> *nonCalcolati = nullptr);

// For the tests: called in each run's transaction once its rows are read.
inline std::function<void()> DopoLetturaPrezzi;

// --- Reset
enum TipoAzzeramento { AzzeraPrezziSconti, AzzeraSconti, AzzeraSconto2 };
struct Azzeramento {
    int tipo = AzzeraPrezziSconti;
    QString listino;
    FiltriArticoli filtri;
};
std::optional<Rifiuto> VerificaAzzeramento(Azzeramento &a);
int AzzeraListino(const Azzeramento &a, const Avanzamento &avanzamento = {});

} // namespace articles
