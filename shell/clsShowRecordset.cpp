/*
 * Fills a read-only grid from an open recordset, shows it modally and hands back the first column
 * of the row picked. ShowRecordset drives it: it loads the form, which sets a default size and
 * column width, then applies the caller's options, fills the grid and only then opens the window.
 * OK and Chiudi leave their answer in StringaFinale and unload the form, and ShowRecordset reads
 * it from the form object afterwards.
 */
#include "clsShowRecordset.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "Shell.h"
#include "modRete.h"
#include "prompter.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The usable area of the widget's screen, else of the primary one; a fixed size stands in when Qt
// reports no screen.
QRect schermo(const QWidget *w)
{
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

frmShowRecordset::frmShowRecordset() : Form(u"frmShowRecordset"_s)
{
    setCaption(u"Elenco"_s);
    Ridimensionabile = true;   // the grid grows with the window
    grdElenco = new QTableWidget(this);
    grdElenco->setObjectName(u"grdElenco"_s);
    grdElenco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Moving to a cell selects its whole row.
    grdElenco->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdElenco->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdElenco->verticalHeader()->hide();
    connect(grdElenco, &QTableWidget::cellDoubleClicked, this, [this] { cmdOk_Click(); });
    pnlControlli = new QWidget(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    pnlControlli->setFixedHeight(FunzioniComuni::Pixel(435));
    cmdOk = shell::pulsante(pnlControlli, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdChiudi = shell::pulsante(pnlControlli, "cmdChiudi", u"Chiudi"_s, [this] { cmdChiudi_Click(); });
    cmdCopia = shell::pulsante(pnlControlli, "cmdCopia", u"Copia per excel"_s, [this] { cmdCopia_Click(); });
    cmdOk->setDefault(true);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { cmdChiudi_Click(); });
    lblTesto = shell::etichetta(pnlControlli, "lblTesto", QString());
    lblTesto->setFont(QFont(u"Arial"_s, 10, QFont::Bold));
    auto *h = new QHBoxLayout(pnlControlli);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(cmdOk), static_cast<QWidget *>(cmdChiudi), static_cast<QWidget *>(cmdCopia),
                       static_cast<QWidget *>(lblTesto)})
        h->addWidget(w);
    h->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(grdElenco);
    v->addWidget(pnlControlli);
}

void frmShowRecordset::Form_Load()
{
    const QRect s = schermo(this);
    // At most 480 pixels high: a usable area of 1024 x 768 gives 480, one of 1280 x 500 gives 460.
    resize(s.width() - FunzioniComuni::Pixel(100), qMin(s.height() - 40, 480));
    // The screen's own left and top are added because a second monitor need not start at 0. With
    // 768 usable and a height of 480, the window starts 144 below the top.
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    LarghezzaColonne = u"1600"_s;
}

QString frmShowRecordset::Testo() const { return lblTesto->text(); }
void frmShowRecordset::setTesto(const QString &testo) { lblTesto->setText(testo); }

void frmShowRecordset::PulisciGriglia()
{
    grdElenco->clearContents();
    // One blank row stays under the headings; vuota_ marks it as free, so the first record fills
    // it instead of being added below it.
    grdElenco->setRowCount(1);
    vuota_ = true;
}

void frmShowRecordset::ImpostaGriglia()
{
    const dao::Fields campi = RecordsetInt.Fields();
    grdElenco->setColumnCount(campi.Count());
    grdElenco->setRowCount(1);
    QStringList titoli;
    for (int i = 0; i < campi.Count(); ++i) {
        titoli << campi[i].Name();
        grdElenco->setColumnWidth(i, FunzioniComuni::Pixel(LarghezzaColonne.toInt()));
    }
    grdElenco->setHorizontalHeaderLabels(titoli);
    grdElenco->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool frmShowRecordset::Aggiungi_rigo_griglia()
{
    if (!vuota_)
        grdElenco->insertRow(grdElenco->rowCount());
    vuota_ = false;
    const int riga = grdElenco->rowCount() - 1;
    const dao::Fields campi = RecordsetInt.Fields();
    for (int i = 0; i < campi.Count(); ++i) {
        auto *cella = new QTableWidgetItem(FunzioniComuni::FormattaCampo(campi[i], QString()).toString());
        cella->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdElenco->setItem(riga, i, cella);
    }
    // The newest row is made current and selected, so when loading ends the last record read is
    // what OK returns unless the user picks another.
    grdElenco->setCurrentCell(riga, 0);
    grdElenco->selectRow(riga);
    // Rows counted with the heading row, as the user reads them.
    const int righe = grdElenco->rowCount() + 1;
    // The heading counts, so the question first comes at record 999 (999 + 1 = 1000) and again at
    // 1999. Yes means stop, and the row just added stays.
    if (righe % 1000 == 0) {
        forms::Beep();
        if (forms::MsgBox(u"Aggiunte oltre "_s + QString::number(righe) + u" voci sospendere la visualizzazione?"_s,
                          forms::vbQuestion | forms::vbYesNo, u"Attenzione range di ricerca troppo esteso"_s)
            == forms::vbYes)
            return false;
    }
    return true;
}

void frmShowRecordset::CaricaRecordset()
{
    FunzioniComuni::CursoreAttesa();
    PulisciGriglia();
    ImpostaGriglia();
    // Both ends at once means no records: leaving here avoids MoveFirst, which DAO refuses on an
    // empty recordset, and the grid keeps its single blank row.
    if (RecordsetInt.Eof() && RecordsetInt.Bof()) {
        FunzioniComuni::CursoreNormale();
        return;
    }
    try {
        // Stopping on the user's answer still goes through the closing and the release of the
        // locks below.
        for (RecordsetInt.MoveFirst(); !RecordsetInt.Eof(); RecordsetInt.MoveNext())
            if (!Aggiungi_rigo_griglia())
                break;
        RecordsetInt.Close();
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
    } catch (const dao::DaoError &e) {
        // What was read so far stays in the list.
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore durante l'accesso alla tabella .\r\rCodice errore = "_s + QString::number(e.Number()),
                      forms::vbCritical, Caption());
        modRete::RilasciaBlocchiDB();
    }
}

void frmShowRecordset::cmdOk_Click()
{
    const QList<QTableWidgetSelectionRange> scelte = grdElenco->selectedRanges();
    // Rows may be selected in any order and the topmost wins: rows 7 and 3 give 3. Without a
    // selection the current row counts; -1, or a cell never filled, gives an empty text.
    int riga = scelte.isEmpty() ? grdElenco->currentRow() : scelte.constFirst().topRow();
    for (const QTableWidgetSelectionRange &r : scelte)
        riga = qMin(riga, r.topRow());
    const QTableWidgetItem *cella = riga >= 0 ? grdElenco->item(riga, 0) : nullptr;
    StringaFinale = cella ? cella->text() : QString();
    Unload();
}

void frmShowRecordset::cmdChiudi_Click()
{
    StringaFinale.clear();
    Unload();
}

void frmShowRecordset::cmdCopia_Click()
{
    // The selected cells as the grid gives them: a tab between cells, a
    // carriage return between rows.
    QStringList righe;
    // The bounds start inverted so that the first range sets them all. Ranges merge into one
    // rectangle: rows 2 and 5 give rows 2 to 5. With nothing selected the last row stays at -1,
    // the loop does not run and the clipboard gets an empty text.
    int primaRiga = grdElenco->rowCount(), ultimaRiga = -1, primaColonna = grdElenco->columnCount(), ultimaColonna = -1;
    for (const QTableWidgetSelectionRange &r : grdElenco->selectedRanges()) {
        primaRiga = qMin(primaRiga, r.topRow());
        ultimaRiga = qMax(ultimaRiga, r.bottomRow());
        primaColonna = qMin(primaColonna, r.leftColumn());
        ultimaColonna = qMax(ultimaColonna, r.rightColumn());
    }
    for (int r = primaRiga; r <= ultimaRiga; ++r) {
        QStringList celle;
        for (int c = primaColonna; c <= ultimaColonna; ++c) {
            const QTableWidgetItem *cella = grdElenco->item(r, c);
            celle << (cella ? cella->text() : QString());
        }
        righe << celle.join(u'\t');
    }
    QApplication::clipboard()->setText(righe.join(u'\r'));
    forms::Beep();
    forms::MsgBox(u"Le celle selezionate sono state copiate nella clipboard"_s, forms::vbExclamation, Caption());
}

QString clsShowRecordset::ShowRecordset(const std::optional<QString> &CaptionElenco, std::optional<int> LarghezzaElenco,
                                        const std::optional<QString> &LarghezzaColonne, const std::optional<QString> &Testo)
{
    frmShowRecordset f;
    f.Load();
    // The options come after Load because Form_Load sets the default size and column width, which
    // would overwrite the caller's.
    f.RecordsetInt = RecordsetInt;
    if (CaptionElenco)
        f.setCaption(*CaptionElenco);
    if (LarghezzaElenco) {
        f.resize(FunzioniComuni::Pixel(*LarghezzaElenco), f.height());
        const QRect s = schermo(&f);
        f.move(s.left() + (s.width() - f.width()) / 2, f.y());
    }
    if (LarghezzaColonne)
        f.LarghezzaColonne = *LarghezzaColonne;
    if (Testo)
        f.setTesto(*Testo);
    f.CaricaRecordset();
    f.ShowModal();
    // Unload ends the window, not this local object, so the answer can still be read. Closing
    // without either button leaves the text at its initial empty value.
    return f.StringaFinale;
}
