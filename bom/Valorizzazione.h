#pragma once
// The valuation of one bill of materials: the rows of its explosion as the
// grid shows them (16 texts each), the roll-up of the values level by level
// into the value of the bill, and the print of the rows. Nothing is written.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

class clsTiplex;

namespace bom {

enum ColonnaValorizzazione {
    colLivello = 0, colCodice, colDescrizione, colUM, colQuantita, colFornitore, colValore, colSconto1, colSconto2,
    colDescrizioneLavorazione, colCostoLavorazione, colMarcato, colTipoScarico, colTipoValorizzazione, colRicarico,
    colSfrido, kColonneValorizzazione
};

// A grid row: kColonneValorizzazione texts. The figures the walk gives (the
// cumulated quantity, the unit cost of a "C" row, the processing cost of an
// "S" row) show rounded to their column's decimals; each is kept whole beside
// the text it shows, and counts whole while its column shows that text. A
// text the user typed counts as typed.
class RigaValorizzazione : public QStringList {
public:
    using QStringList::QStringList;
    RigaValorizzazione() = default;
    explicit RigaValorizzazione(qsizetype colonne) : QStringList(colonne) {}

    // Column `colonna` shows `figura` as `testo`.
    void Mostra(int colonna, double figura, const QString &testo);
    // The figure of a column as the roll-up and the print take it (an empty text is 0).
    double Numero(int colonna) const;
    // The figures kept, by column: the text shown and the whole figure.
    const QHash<int, std::pair<QString, double>> &Figure() const { return figure_; }

private:
    QHash<int, std::pair<QString, double>> figure_;
};

// The root and one row per node of the walk (only the root, kind "C", for
// an article without a bill).
QVector<RigaValorizzazione> RigheValorizzazione(const QString &articolo, const QString &valorizzazioneForzata,
                                                const QString &scaricoForzato);

// The level of a row: its trimmed first column's length less 1 (-1 when empty).
int LivelloRiga(const RigaValorizzazione &r);
// Rolls the values up: each semi-finished row's "Valore" becomes the value
// of its components (with its own processing cost times its quantity when
// `costiSemilavorati`); the result is the root's value.
double ValoreDiba(QVector<RigaValorizzazione> &righe, bool costiSemilavorati);
// A value as the grid and the value fields show it: the amount decimals.
QString TestoValore(double valore);

enum class TipoStampaValorizzazione { Analitica, CodFattClienti };
// The landscape print of the rows on a started document; false when no row
// was printed (the caller then discards the document).
bool StampaValorizzazione(clsTiplex &t, const QString &articolo, const QVector<RigaValorizzazione> &righe,
                          const QString &valoreDiba, TipoStampaValorizzazione tipo);

} // namespace bom
