#pragma once
// The price rows of an article ("Prezzi Di Listino"): at most one price with
// two discounts per price list. Read in list order; rewritten all together
// with the article; shown in the grids as one text of cells separated by TAB
// (list, list description, currency code, currency description, price in the
// list currency's decimals, the two discounts with two decimals).
#include <QString>
#include <QVector>

namespace articles {

struct RigaPrezzo {
    QString listino;
    QString descrizioneListino;
    double prezzo = 0;
    double sconto1 = 0;
    double sconto2 = 0;
    bool operator==(const RigaPrezzo &) const = default;
};

// The article's rows in list order (the code bound, as given).
QVector<RigaPrezzo> LeggiPrezzi(const QString &articolo);

// The price as the list shows it: the decimals of the list's currency, the
// company's price decimals for a list without one (or that does not exist).
QString FormattaPrezzoListino(double prezzo, const QString &listino);
// The grid row of the article window: list, description, currency code and
// description read now from the list registry, price, discounts.
QString TestoRigaPrezzo(const RigaPrezzo &riga);
// A grid row read back: numbers from their texts (empty = 0).
RigaPrezzo RigaDaTesto(const QString &testo);
// The rows of the grid's texts to save, each figure read as shown, except a
// figure of a list the article had as loaded that shows its stored value as
// it was shown (the grid shows the price with its list's decimals, the
// discounts with two): that one keeps its stored value whole, whether the row
// was left alone or brought back and inserted again. A figure typed is saved
// as typed.
QVector<RigaPrezzo> RigheDaTesti(const QStringList &testi, const QVector<RigaPrezzo> &caricate);

// Replaces the article's rows by `righe` (those with a list number that is
// not 0), copying the article's description, group and sub-group into each.
// Runs in the caller's transaction; engine errors reach the caller. The rows
// written, in list order (as LeggiPrezzi reads them back).
QVector<RigaPrezzo> ScriviPrezzi(const QString &articolo, const QVector<RigaPrezzo> &righe, const QString &descrizione,
                  const QString &gruppo, const QString &sottogruppo);
// Deletes every row of the article.
void CancellaPrezzi(const QString &articolo);

} // namespace articles
