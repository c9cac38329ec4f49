/*
 * A read-only table whose rows are passed as tab-separated texts. Callers count rows from 1 and
 * columns from 0, and the methods subtract one before calling Qt. An empty grid is kept as one
 * blank row, which the next text added takes over. Text reaches the cells through scrivi alone,
 * which reads each column's alignment from the header.
 */
#include "GrigliaRighe.h"
#include "FunzioniComuniFinestre.h"
#include <QHeaderView>
#include <algorithm>

namespace articles {

GrigliaRighe::GrigliaRighe(const QString &nome, const QVector<ColonnaGriglia> &colonne, QWidget *genitore)
    : QTableWidget(genitore)
{
    setObjectName(nome);
    setColumnCount(int(colonne.size()));
    QStringList titoli;
    for (int c = 0; c < colonne.size(); ++c) {
        titoli << colonne[c].intestazione;
        setColumnWidth(c, FunzioniComuni::Pixel(colonne[c].larghezza));
    }
    setHorizontalHeaderLabels(titoli);
    // Must follow the setting of the labels, which creates the header items that hold the
    // alignment.
    for (int c = 0; c < colonne.size(); ++c)
        horizontalHeaderItem(c)->setData(Qt::UserRole, int(colonne[c].allineamento));
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop of Tab: the arrows move among the rows, Tab on to the next control.
    setTabKeyNavigation(false);
    Pulisci();
}

void GrigliaRighe::Pulisci()
{
    // Going through zero rows drops the old cells; setting one row directly would keep the first
    // row's text.
    setRowCount(0);
    setRowCount(1);
}

int GrigliaRighe::Aggiungi(const QString &testo, std::optional<int> riga)
{
    const int r = scrivi(testo, riga);
    SelezionaRiga(r);
    return r;
}

void GrigliaRighe::Riempi(const QStringList &testi)
{
    if (testi.isEmpty())
        return;
    // The rows the texts need, added at once: the first text takes the
    // empty row of a clear grid, the others follow the last row.
    const bool vuota = rowCount() == 1 && Cella(1, 0).isEmpty();
    // A clear grid given 3 texts starts at row 1 and ends with 3 rows; one with 4 rows starts at 5
    // and ends with 7.
    const int prima = vuota ? 1 : rowCount() + 1;
    setRowCount(prima + int(testi.size()) - 1);
    for (int i = 0; i < testi.size(); ++i)
        scrivi(testi[i], prima + i);
    SelezionaRiga(rowCount());
}

// Replaces the content, where Riempi appends, and rewrites existing rows in place.
void GrigliaRighe::Mostra(const QStringList &testi)
{
    if (testi.isEmpty()) {
        Pulisci();
        return;
    }
    if (rowCount() != testi.size())
        setRowCount(int(testi.size()));
    for (int i = 0; i < testi.size(); ++i)
        scrivi(testi[i], i + 1);
    SelezionaRiga(rowCount());
}

// A given row must already exist. Missing pieces become blank cells and surplus ones are dropped.
int GrigliaRighe::scrivi(const QString &testo, std::optional<int> riga)
{
    int r;
    if (riga) {
        r = *riga;
    } else if (rowCount() == 1 && Cella(1, 0).isEmpty()) {
        r = 1;
    } else {
        setRowCount(rowCount() + 1);
        r = rowCount();
    }
    const QStringList celle = testo.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c) {
        auto *item = new QTableWidgetItem(celle.value(c));
        item->setTextAlignment(Qt::Alignment(horizontalHeaderItem(c)->data(Qt::UserRole).toInt()) | Qt::AlignVCenter);
        setItem(r - 1, c, item);
    }
    return r;
}

void GrigliaRighe::Rimuovi(int riga)
{
    if (riga < 1 || riga > rowCount())
        return;
    // The last row is removed only after a blank one is added behind it.
    if (rowCount() == 1)
        setRowCount(2);
    removeRow(riga - 1);
}

QString GrigliaRighe::Cella(int riga, int colonna) const
{
    const QTableWidgetItem *i = item(riga - 1, colonna);
    return i ? i->text().trimmed() : QString();
}

QString GrigliaRighe::TestoRiga(int riga) const
{
    QStringList celle;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem *i = item(riga - 1, c);
        celle << (i ? i->text() : QString());
    }
    return celle.join(QLatin1Char('\t'));
}

// Answers the first match, or 0. Cells are compared trimmed, so `codice` must be too.
int GrigliaRighe::TrovaRiga(const QString &codice) const
{
    for (int r = 1; r <= rowCount(); ++r)
        if (Cella(r, 0) == codice)
            return r;
    return 0;
}

QVector<int> GrigliaRighe::RigheSelezionate() const
{
    QVector<int> righe;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        righe << i.row() + 1;
    // Qt does not promise the selected rows in row order.
    std::sort(righe.begin(), righe.end());
    return righe;
}

void GrigliaRighe::SelezionaRiga(int riga, int colonna)
{
    if (riga < 1 || riga > rowCount())
        return;
    clearSelection();
    setCurrentCell(riga - 1, colonna);
    selectRow(riga - 1);
}

} // namespace articles
