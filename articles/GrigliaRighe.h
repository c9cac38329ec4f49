#pragma once
// The grid of the price windows: a heading and data rows, each row written
// as one text of cells separated by TAB characters. The grid always shows at
// least one data row: an empty placeholder row when there is nothing to show,
// which the first row written takes over. Data rows are numbered from 1, as
// the heading is row 0.
#include <QStringList>
#include <QTableWidget>
#include <optional>

namespace articles {

struct ColonnaGriglia {
    QString intestazione;
    int larghezza;                 // twips
    Qt::Alignment allineamento = Qt::AlignLeft;
};

class GrigliaRighe : public QTableWidget {
public:
    GrigliaRighe(const QString &nome, const QVector<ColonnaGriglia> &colonne, QWidget *genitore);

    // The heading and one empty data row.
    void Pulisci();
    // Writes the row text: without a row number into the placeholder row when
    // it is the only one and blank, otherwise after the last row; with a row
    // number into that row. The row becomes the current one, selected whole.
    // The row written.
    int Aggiungi(const QString &testo, std::optional<int> riga = std::nullopt);
    // Rows written one after another as Aggiungi writes them, the last one
    // then current and selected whole: what Aggiungi leaves, without
    // selecting every row on the way.
    void Riempi(const QStringList &testi);
    // The grid as Pulisci and then Riempi leave it, the rows already there
    // written over: only the rows added or removed are laid out again.
    void Mostra(const QStringList &testi);
    // Removes a data row; the only data row is first followed by an empty one.
    void Rimuovi(int riga);

    int RigheDati() const { return rowCount(); }
    // The cell text, trimmed as shown ("" outside the grid).
    QString Cella(int riga, int colonna) const;
    // The row as written: its cells joined by TAB.
    QString TestoRiga(int riga) const;
    // The first data row whose first cell is `codice`, or 0.
    int TrovaRiga(const QString &codice) const;
    // The current data row (0 when none).
    int RigaCorrente() const { return currentRow() + 1; }
    // The data rows selected, in ascending order.
    QVector<int> RigheSelezionate() const;
    // Makes the row current and selects it alone.
    void SelezionaRiga(int riga, int colonna = 0);

private:
    // The row written (the placeholder or a new last row when none is given).
    int scrivi(const QString &testo, std::optional<int> riga);
};

} // namespace articles
