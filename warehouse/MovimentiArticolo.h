#pragma once
// The movement inquiry without its window: the rows of "Movimenti Magazzino"
// of one article (or of all) in the order of "Key Articolo", filtered by
// dates, counterparty, load/unload class and lot, each as the 16 cells of the
// inquiry's grid, with the loaded and unloaded totals.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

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

struct TotaliMovimentiArticolo {
    double qtaCarichi = 0, qtaScarichi = 0;
    double valCarichi = 0, valScarichi = 0;
};

// The value of a row in the account currency: the amount (net of VAT when
// `scorporo` says it includes it), less the three discounts in cascade, over
// the rate (0 counts as 1).
double ValoreRigaMovimento(double importo, const QString &codiceIva, bool scorporo, double cambio, double sconto1 = 0,
                           double sconto2 = 0, double sconto3 = 0);

// "C" for a load, "S" for an unload, "" otherwise, from the causal's effect
// on the stock and the reversal flag; each causal's effect is read once.
class ClassiCausali {
public:
    QString Classe(const QString &causale, bool storno);
    QString Controparte(const QString &causale);
private:
    QHash<QString, QString> effetti_, controparti_;
};

// The search: `riga` receives the cells of every row kept; false when the
// table holds no movement at all (nothing else is done then).
bool CercaMovimentiArticolo(const SelezioneMovimentiArticolo &selezione, TotaliMovimentiArticolo &totali,
                            const std::function<void(const QStringList &celle)> &riga);

// The six totals as the window shows them: quantities loaded, unloaded and
// their balance, then the values; each right-aligned in 17 characters.
QStringList TestiTotali(const TotaliMovimentiArticolo &totali);

} // namespace warehouse
