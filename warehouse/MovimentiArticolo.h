#pragma once
// The movement inquiry without its window: the rows of "Movimenti Magazzino"
// of one article (or of all, article by article) in the order of
// registration, filtered by dates, counterparty, load/unload class and lot,
// each as the 16 cells of the inquiry's grid, with the loaded and unloaded
// totals.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace warehouse {

struct SelezioneMovimentiArticolo {
    QString articolo = {};               // empty: every article
    QString controparte = {};            // "" any, "C" customers, "F" suppliers (the causal's counterparty kind)
    QString codiceCliFor = {};           // with "C" or "F": that counterparty only (empty: any)
    QString lotto = {};                  // empty: any
    QDate da = {}, a = {};                    // registration dates; null: open
    int tipoMovimento = 0;          // 0 all, 1 loads, 2 unloads
    bool nettoSconti = false;       // the value net of the document's three discounts
};

// The loaded and unloaded totals, and the quantity and value a row that sets
// the stock (an opening movement) started them from.
struct TotaliMovimentiArticolo {
    double qtaCarichi = 0, qtaScarichi = 0;
    double valCarichi = 0, valScarichi = 0;
    double qtaIniziale = 0, valIniziale = 0;
    // The quantities are summed on their digits, as every figure of the
    // stock (FunzioniComuni::SommaQuantita).
    double QtaSaldo() const;
    double ValSaldo() const { return valIniziale + valCarichi - valScarichi; }
    TotaliMovimentiArticolo &operator+=(const TotaliMovimentiArticolo &t);
};

// The value of a row in the account currency: the amount (net of VAT when
// `scorporo` says it includes it), less the three discounts in cascade, over
// the rate (0 counts as 1), to the company's amount decimals, as the inquiry
// shows it and the movement print prints it: their totals add these.
double ValoreRigaMovimento(double importo, const QString &codiceIva, bool scorporo, double cambio, double sconto1 = 0,
                           double sconto2 = 0, double sconto3 = 0);

// "C" for a load, "S" for an unload, from the causal's effect on the stock
// and the reversal flag; "=" for a row whose causal sets the initial quantity
// (FunzioniComuni::EffettoGiacenza), "" otherwise; each causal's effect is
// read once. A causal missing from the archive is reported at every row of it
// when `segnalaMancanti`, as the stock service reports it.
class ClassiCausali {
public:
    explicit ClassiCausali(bool segnalaMancanti = true) : segnala_(segnalaMancanti) {}
    QString Classe(const QString &causale, bool storno);
    QString Controparte(const QString &causale);
private:
    bool segnala_;
    QHash<QString, QString> effetti_, controparti_;
};

// The balance of one article's movements, given in the order of
// registration (FunzioniComuni::OrdineRegistrazione), as posting them in that
// order makes the stock: loads ("C") add, unloads ("S") take away, and a row
// that sets the stock ("=", an opening movement) makes it its own quantity
// and value (both negated when reversed), the loads and unloads counted
// again from it.
class SaldoMovimenti {
public:
    // Adds a row of class `classe` (ClassiCausali, the reversal already in
    // it), reversed or not; false when the row does not count (no class).
    bool Aggiungi(const QString &classe, bool storno, double quantita, double valore);
    const TotaliMovimentiArticolo &Totali() const { return t_; }
private:
    TotaliMovimentiArticolo t_;
};

// The search: `riga` receives the cells of every row kept; false when the
// table holds no movement at all (nothing else is done then). The totals are
// each article's SaldoMovimenti of the rows kept, added up.
bool CercaMovimentiArticolo(const SelezioneMovimentiArticolo &selezione, TotaliMovimentiArticolo &totali,
                            const std::function<void(const QStringList &celle)> &riga);

// The six totals as the window shows them: quantities loaded, unloaded and
// the balance (from the opening movement that last set it, when one did),
// then the values; each right-aligned in 17 characters.
QStringList TestiTotali(const TotaliMovimentiArticolo &totali);

} // namespace warehouse
