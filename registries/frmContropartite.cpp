/*
 * Shows the "Contropartite" table in a two-column grid and edits one row at a time in a modal
 * dialog. The dialog writes the table itself and passes the row back to the grid through
 * FormChiamanteContropartita, which apriDialogo sets before the dialog is shown and clears
 * afterwards. The grid's methods number the rows from 1, with 0 as the heading, while the Qt
 * widget counts from 0, hence the many "- 1" and "+ 1". Deleting works on the table first and
 * removes grid rows only once that has succeeded.
 */
#include "frmContropartite.h"
#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Riferimenti.h"
#include "TestiBanche.h"
#include "common/Testi.h"
#include "modRete.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace FunzioniComuni;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

const QString kTabellaContropartite = QStringLiteral("Contropartite");
const QString kCodiceContropartite = QStringLiteral("Codice sottoconto");
const QString kDescrizione = QStringLiteral("Descrizione sottoconto");

// Database errors are told and the window goes on.
void erroreDatabase(const dao::DaoError &e, const QString &titolo)
{
    // The callers may have set the wait cursor, so it is put back before the message appears, and
    // they need not do it themselves on failure.
    CursoreNormale();
    ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbExclamation, titolo);
    modRete::RilasciaBlocchiDB();
}

// Seek needs a table-type recordset with a current index, so both are set here for the lookups by
// code. The caller closes the recordset.
dao::Recordset apriTabella()
{
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(kTabellaContropartite, dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    return rs;
}

QPushButton *pulsanteContropartite(QWidget *genitore, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, genitore);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

// ---------------------------------------------------------------- the grid window

frmContropartite::frmContropartite() : Form(QStringLiteral("frmContropartite"))
{
    setCaption(QStringLiteral("Tabella contropartite"));
    grdElenco = new QTableWidget(this);
    grdElenco->setObjectName(QStringLiteral("grdElenco"));
    grdElenco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdElenco->setSelectionBehavior(QAbstractItemView::SelectRows);
    // cmdCanc_Click treats the selection as one run from its first to its last row. A mode
    // allowing gaps would make it delete the rows in between as well.
    grdElenco->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grdElenco->verticalHeader()->hide();
    auto *pannello = new QWidget(this);
    cmdIns = pulsanteContropartite(pannello, "cmdIns", QStringLiteral("&Nuovo"));
    cmdVar = pulsanteContropartite(pannello, "cmdVar", QStringLiteral("&Varia"));
    cmdCanc = pulsanteContropartite(pannello, "cmdCanc", QStringLiteral("&Cancella"));
    cmdEsci = pulsanteContropartite(pannello, "cmdEsci", QStringLiteral("&Esci"));
    auto *h = new QHBoxLayout(pannello);
    for (QPushButton *b : {cmdIns, cmdVar, cmdCanc, cmdEsci})
        h->addWidget(b);
    h->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(grdElenco);
    v->addWidget(pannello);
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdVar, &QPushButton::clicked, this, [this] { cmdVar_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    // The cells cannot be edited in place, so a double click opens the dialog on the row instead.
    connect(grdElenco, &QTableWidget::cellDoubleClicked, this, [this] { cmdVar_Click(); });
    resize(Pixel(5600), Pixel(5000));
}

void frmContropartite::Form_Load()
{
    PosizionaForm(*this);
    // The columns have to exist before CaricaRecord puts items into them.
    ImpostaGriglia();
    CaricaRecord();
    MessaggioStato(QStringLiteral("Pronto"));
}

void frmContropartite::Form_Unload(bool &) { MessaggioStato(QStringLiteral("Pronto")); }

void frmContropartite::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    // In a window narrower than the margin the difference would be negative, so it is held at 0.
    grdElenco->setMinimumWidth(qMax(0, width() - Pixel(250)));
}

// Counts the heading too: a grid with one row gives 2. Loops over the data therefore run from 1 to
// below this value.
int frmContropartite::Righe() const { return grdElenco->rowCount() + 1; }

// Row 0 reads the heading and row r the widget's row r - 1. A cell never filled has no item at all
// and reads as an empty text, which is how the blank row is recognised.
QString frmContropartite::Testo(int riga, int colonna) const
{
    if (riga == 0)
        return grdElenco->horizontalHeaderItem(colonna)->text();
    const QTableWidgetItem *i = grdElenco->item(riga - 1, colonna);
    return i ? i->text() : QString();
}

void frmContropartite::ImpostaGriglia()
{
    grdElenco->setColumnCount(2);
    grdElenco->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    grdElenco->setColumnWidth(0, Pixel(1000));
    grdElenco->setColumnWidth(1, Pixel(3500));
    grdElenco->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PulisciGriglia();
}

// Going through 0 throws the old items away. The single blank row left is what an empty table
// shows, and Aggiungi_rigo_griglia fills it before adding others.
void frmContropartite::PulisciGriglia()
{
    grdElenco->setRowCount(0);
    grdElenco->setRowCount(1);
}

void frmContropartite::CaricaRecord()
{
    CursoreAttesa();
    PulisciGriglia();
    dao::Recordset rs;
    try {
        rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT * From [Contropartite];"), dao::dbOpenDynaset);
        while (!rs.Eof()) {
            // False means the user chose to stop a long list; the rows already added stay in the
            // grid.
            if (!Aggiungi_rigo_griglia(rs))
                break;
            rs.MoveNext();
        }
        rs.Close();
        modRete::RilasciaBlocchiDB();
        CursoreNormale();
    } catch (const dao::DaoError &e) {
        erroreDatabase(e, Caption());
    }
}

// Without a row number the record is appended, with one it overwrites that row. On a freshly
// cleared grid the first record takes the blank row 1, the next one makes the grid two rows long
// and goes to row 2.
bool frmContropartite::Aggiungi_rigo_griglia(dao::Recordset &rs, std::optional<int> riga)
{
    const QString codice = FormattaCampo(rs(kCodiceContropartite)).toString();
    const QString descrizione = FormattaCampo(rs(kDescrizione)).toString();
    int r = 0;
    if (!riga) {
        if (grdElenco->rowCount() == 1 && Testo(1, 0).trimmed().isEmpty()) {
            r = 1;
        } else {
            grdElenco->setRowCount(grdElenco->rowCount() + 1);
            r = grdElenco->rowCount();
        }
    } else {
        r = *riga;
    }
    // The table owns its items: setting a new one deletes the item that was in the cell.
    grdElenco->setItem(r - 1, 0, new QTableWidgetItem(codice));
    grdElenco->setItem(r - 1, 1, new QTableWidgetItem(descrizione));
    if (!riga)
        ImpostaPrimoRigo();
    grdElenco->setCurrentCell(r - 1, 0);
    grdElenco->selectRow(r - 1);
    // Righe includes the heading, so the question comes when the grid holds 999 rows, then 1999.
    // Only CaricaRecord acts on the answer.
    if (Righe() % 1000 == 0) {
        forms::Beep();
        if (forms::MsgBox(QStringLiteral("Aggiunte oltre ") + QString::number(Righe()) + QStringLiteral(" voci sospendere la visualizzazione?"),
                          forms::vbQuestion | forms::vbYesNo, QString(registries::Testi::kRangeTroppoEsteso))
            == forms::vbYes)
            return false;
    }
    return true;
}

// Picks the row to show at the top so that the wanted one is in view with some rows above it.
// After an append with 14 rows, Righe is 15 and row 2 goes to the top; for row 20 it is row 8. Up
// to row 14 no scrolling is asked for.
void frmContropartite::ImpostaPrimoRigo(std::optional<int> riga)
{
    int primo = -1;
    if (!riga && Righe() >= 15)
        primo = Righe() - 13;
    else if (riga && *riga > 14)
        primo = *riga - 12;
    // scrollToItem needs a real item, so a row out of range or never filled is left alone.
    if (primo > 0 && primo - 1 < grdElenco->rowCount() && grdElenco->item(primo - 1, 0))
        grdElenco->scrollToItem(grdElenco->item(primo - 1, 0), QAbstractItemView::PositionAtTop);
}

void frmContropartite::InserisciRigo(dao::Recordset &rs)
{
    // The code identifies the row: if the grid already shows it, that row is overwritten,
    // otherwise one is appended. This keeps a saved change from appearing twice.
    const QString codice = FormattaCampo(rs(kCodiceContropartite)).toString();
    for (int r = 1; r < Righe(); ++r)
        if (Testo(r, 0) == codice) {
            Aggiungi_rigo_griglia(rs, r);
            return;
        }
    Aggiungi_rigo_griglia(rs);
}

// Without a code the dialog opens empty; with one the record is read again from the table, not
// from the grid. Every way out clears FormChiamanteContropartita and deletes the dialog, so the
// pointer never outlasts the call.
void frmContropartite::apriDialogo(const std::optional<QString> &codice)
{
    auto *d = new frmContropartita;
    FormChiamanteContropartita = this;
    if (codice) {
        dao::Recordset rs;
        try {
            rs = apriTabella();
            rs.Seek(QStringLiteral("="), {*codice});
            // The grid may be older than the table: a code no longer there gives a beep and no
            // dialog.
            if (rs.NoMatch()) {
                forms::Beep();
                rs.Close();
                modRete::RilasciaBlocchiDB();
                FormChiamanteContropartita = nullptr;
                delete d;
                return;
            }
            // Loaded before the values are put in, so that the form's own set-up does not run over
            // them.
            d->Load();
            d->CaricaRecord(rs);
            // Closed before the dialog is shown, so the recordset is not held open while the user
            // types.
            rs.Close();
            modRete::RilasciaBlocchiDB();
        } catch (const dao::DaoError &e) {
            erroreDatabase(e, Caption());
            FormChiamanteContropartita = nullptr;
            delete d;
            return;
        }
    } else {
        CursoreAttesa();
        d->Load();
        CursoreNormale();
    }
    // Becomes null if the dialog is destroyed while it is shown; the delete below then does
    // nothing instead of freeing it twice.
    QPointer<frmContropartita> dialogo(d);
    d->ShowModal();
    FormChiamanteContropartita = nullptr;
    delete dialogo.data();
}

void frmContropartite::cmdIns_Click() { apriDialogo(std::nullopt); }

void frmContropartite::cmdVar_Click()
{
    // With no current row Qt gives -1, so r is 0 and nothing opens. The blank row of an empty grid
    // stops at the empty code.
    const int r = grdElenco->currentRow() + 1;
    if (r < 1)
        return;
    const QString codice = Testo(r, 0).trimmed();
    if (codice.isEmpty())
        return;
    apriDialogo(codice);
}

void frmContropartite::cmdCanc_Click()
{
    forms::Beep();
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (forms::MsgBox(QString(registries::Testi::kRigheSelezionateCancellate) + QLatin1Char('\r') + QString(registries::Testi::kProcedoCancellazione),
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, Caption())
        != forms::vbYes)
        return;
    // The selected rows, as the grid numbers them.
    int primo = grdElenco->rowCount(), ultimo = 0;
    // The two bounds start crossed and close in on the selection: widget rows 2 to 4 give primo 3
    // and ultimo 5. If nothing is selected ultimo stays 0, and the current row is taken instead.
    for (const QTableWidgetSelectionRange &s : grdElenco->selectedRanges()) {
        primo = qMin(primo, s.topRow() + 1);
        ultimo = qMax(ultimo, s.bottomRow() + 1);
    }
    if (ultimo == 0)
        primo = ultimo = grdElenco->currentRow() + 1;
    // With no current row either, both bounds are 0; raising primo to 1 puts it above ultimo and
    // the method ends.
    primo = qMax(primo, 1);
    if (ultimo < primo)
        return;
    CursoreAttesa();
    // The records first, all in one transaction; the grid only when they are gone.
    QVector<int> tolte;
    try {
        // A counter-account the movements name stops the whole delete: looked
        // for in its transaction, where no station can name one meanwhile.
        const auto usata = [&] {
            // The first code found in use is returned and ends the search; the empty Impedimento
            // after the loop means that none is.
            for (int r = ultimo; r >= primo; --r)
                if (const QString codice = Testo(r, 0).trimmed(); !codice.isEmpty())
                    if (registries::Impedimento i = registries::ImpedimentoUso(QStringLiteral("Contropartite"), {codice}))
                        return i;
            return registries::Impedimento{};
        };
        const bool cancellate = registries::CancellaSeLibero(usata,
                                                             [&] {
                                                                 dao::Recordset rs = apriTabella();
                                                                 for (int r = ultimo; r >= primo; --r) {
                                                                     const QString codice = Testo(r, 0).trimmed();
                                                                     // The blank row has no record and is not noted in
                                                                     // tolte, so it stays in the grid.
                                                                     if (codice.isEmpty())
                                                                         continue;
                                                                     rs.Seek(QStringLiteral("="), {codice});
                                                                     // A record already gone from the table is no error:
                                                                     // its row is noted all the same and leaves the grid
                                                                     // with the others.
                                                                     if (!rs.NoMatch())
                                                                         rs.Delete();
                                                                     tolte << r;
                                                                 }
                                                                 rs.Close();
                                                                 return registries::Impedimento{};
                                                             },
                                                             Caption());
        // When the delete was refused the grid is left as it is, still matching the table.
        if (!cancellate)
            return;
    } catch (const dao::DaoError &e) {
        erroreDatabase(e, Caption());
        return;
    }
    // The order keeps the remaining numbers valid: after rows 5 and 4 go, row 3 is still row 3,
    // while removing 3 first would turn 4 into 3.
    for (int r : std::as_const(tolte)) {   // from the last up
        // The grid is never left without rows: a blank one is added before the last goes, giving
        // back the state PulisciGriglia leaves.
        if (grdElenco->rowCount() == 1)
            grdElenco->setRowCount(2);
        grdElenco->removeRow(r - 1);
    }
    // Selects the row that moved up into the gap, or the last one if the gap was at the end:
    // deleting rows 3 to 5 of 5 leaves 2, so row 2 is selected.
    primo = qMin(primo, grdElenco->rowCount());
    grdElenco->setCurrentCell(primo - 1, 0);
    grdElenco->selectRow(primo - 1);
    ImpostaPrimoRigo(primo);
    CursoreNormale();
}

// ---------------------------------------------------------------- the dialog

frmContropartita::frmContropartita() : Form(QStringLiteral("frmContropartita"))
{
    setCaption(QStringLiteral("Contropartita"));
    txtSottoconto = new QLineEdit(this);
    txtSottoconto->setObjectName(QStringLiteral("txtSottoconto"));
    forms::setMaxLength(*txtSottoconto, 7);
    txtDescrizione = new QLineEdit(this);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    forms::setMaxLength(*txtDescrizione, 30);
    cmdOk = pulsanteContropartite(this, "cmdOk", QStringLiteral("&Ok"));
    cmdAnnulla = pulsanteContropartite(this, "cmdAnnulla", QStringLiteral("&Annulla"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Sottoconto"), this), 0, 0);
    g->addWidget(txtSottoconto, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 1, 0);
    g->addWidget(txtDescrizione, 1, 1, 1, 2);
    g->addWidget(cmdOk, 2, 1);
    g->addWidget(cmdAnnulla, 2, 2);
    ImpostaPulsanteDefault(cmdOk);
    ImpostaPulsanteCancel(cmdAnnulla);
    for (QLineEdit *e : {txtSottoconto, txtDescrizione}) {
        forms::eventi(e).GotFocus = [e] { mfc::GotFocus_Campo(*e); };
        forms::eventi(e).LostFocus = [e] { mfc::LostFocus_Campo(*e); };
    }
    forms::eventi(txtSottoconto).KeyPress = [this](int &tasto) { mfc::KeyPress_Numeri(*txtSottoconto, tasto); };
    // Closes only after a successful save; a missing field or a database error leaves the dialog
    // open with what was typed.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (SalvaRecord())
            Unload();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmContropartita::Form_Load()
{
    CentraForm(*this);
    mfc::InizializzaForm(*this, height());
}

// Reads the record rs stands on and neither moves nor closes it; that is left to apriDialogo.
void frmContropartita::CaricaRecord(dao::Recordset &rs)
{
    txtSottoconto->setText(FormattaCampo(rs(kCodiceContropartite)).toString());
    txtDescrizione->setText(FormattaCampo(rs(kDescrizione)).toString());
}

bool frmContropartita::Verifica_campi_obbligatori()
{
    // Warns, moves the focus to the empty field and gives false, so each check below can return
    // its result directly. The code is checked first and only one warning is shown at a time.
    const auto manca = [this](QLineEdit *e, const char *testo) {
        Avviso(QString::fromUtf8(testo), forms::vbExclamation, Caption());
        e->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (txtSottoconto->text().isEmpty())
        return manca(txtSottoconto, "Il codice sottoconto campo obbligatorio.");
    if (txtDescrizione->text().isEmpty())
        return manca(txtDescrizione, "La descrizione del sottoconto campo obbligatorio.");
    return true;
}

bool frmContropartita::SalvaRecord()
{
    if (!Verifica_campi_obbligatori())
        return false;
    CursoreAttesa();
    try {
        dao::Recordset rs = apriTabella();
        // The code in the field decides, not the button that opened the dialog: one already in the
        // table is edited, an unknown one is added. Typing an existing code under "Nuovo"
        // therefore updates that row.
        rs.Seek(QStringLiteral("="), {txtSottoconto->text()});
        if (rs.NoMatch())
            rs.AddNew();
        else
            rs.Edit();
        rs(kCodiceContropartite) = txtSottoconto->text();
        rs(kDescrizione) = txtDescrizione->text();
        // InserisciRigo takes the text from the fields just assigned to rs. The pointer is tested
        // because it is set only while apriDialogo is running.
        if (FormChiamanteContropartita)
            FormChiamanteContropartita->InserisciRigo(rs);
        rs.Update();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        CursoreNormale();
        return true;
    } catch (const dao::DaoError &e) {
        erroreDatabase(e, Caption());
        return false;
    }
}
