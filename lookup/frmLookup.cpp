/*
 * Shows the records of one SQL statement in a grid and returns the key of the chosen row. A caller
 * opens the database, sets the statement and issues "Esegui"; the buttons, a double click and
 * Enter then go through Esegui_Comando_Form, which leaves the outcome in ChiaveSelezionata and
 * unloads the window. EseguiQuery reads the records into righe_, the model behind the grid, so
 * sorting and choosing work on that copy. Errors met in CaricaDati or signalled by the model end
 * in riportaErrore; those of ApriArchivi go to the caller.
 */
#include "frmLookup.h"
#include "RigheLookup.h"
#include "modRicerca.h"
#include "prompter.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace {

// Makes an icon button of fixed size. The width comes in twips and is divided by 15, so 1095 gives
// 73 pixels and 855 gives 57, while the height is 25 pixels outright. The icons stay in a static
// table keyed by standard picture, so the style of the first parent to ask decides how each one
// looks.
QPushButton *pulsanteImmagine(QWidget *parent, const char *nome, QStyle::StandardPixmap immagine, int larghezzaTwip)
{
    // The style draws each picture once; every list shows the same three.
    static QHash<int, QIcon> immagini;
    auto i = immagini.find(immagine);
    if (i == immagini.end())
        i = immagini.insert(immagine, parent->style()->standardIcon(immagine));
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(*i);
    b->setFixedSize(int(larghezzaTwip / modRicerca::TwipPerPixel), 25);
    return b;
}

} // namespace

frmLookup::frmLookup() : Form(QStringLiteral("frmLookup"))
{
    // The form sees a key before the control with the focus does, which is how Enter and Escape
    // work from the grid and from the SQL tab alike.
    KeyPreview = true;
    Ridimensionabile = true;   // a sizable border: the list grows with the window
    tabLookUp = new QTabWidget(this);
    tabLookUp->setObjectName(QStringLiteral("tabLookUp"));
    vsGriglia = new QTableView;
    vsGriglia->setObjectName(QStringLiteral("vsGriglia"));
    vsGriglia->setToolTip(QStringLiteral("Click sull'intestazione della colonna per eseguirne ordinamento crescente/decrescente."));
    vsGriglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsGriglia->setSelectionMode(QAbstractItemView::SingleSelection);
    vsGriglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsGriglia->setWordWrap(false);
    vsGriglia->verticalHeader()->hide();
    vsGriglia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vsGriglia->verticalHeader()->setDefaultSectionSize(vsGriglia->fontMetrics().height() + 4);
    vsGriglia->horizontalHeader()->setHighlightSections(false);
    vsGriglia->horizontalHeader()->setSectionsClickable(true);
    righe_ = new RigheLookup(this);
    // The model signals its database errors through this callback, so they get the same message as
    // a refused statement.
    righe_->Errore = [this](const dao::DaoError &e) { riportaErrore(e); };
    vsGriglia->setModel(righe_);
    txtSQL = new QPlainTextEdit;
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    txtSQL->setReadOnly(true);
    txtSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSQL->setBackgroundRole(QPalette::Button);
    QPalette p = txtSQL->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    txtSQL->setPalette(p);
    const int risultato = tabLookUp->addTab(vsGriglia, QStringLiteral("Risultato query"));
    tabLookUp->setTabToolTip(risultato, QStringLiteral("Risultato della interrogazione eseguita."));
    tabLookUp->tabBar()->setTabData(risultato, QStringLiteral("Risultato"));
    const int sql = tabLookUp->addTab(txtSQL, QStringLiteral("SQL"));
    tabLookUp->setTabToolTip(sql, QStringLiteral("Codice sql"));
    tabLookUp->tabBar()->setTabData(sql, QStringLiteral("SQL"));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdOk = pulsanteImmagine(Picture1, "cmdOk", QStyle::SP_DialogOkButton, 1095);
    cmdAnnulla = pulsanteImmagine(Picture1, "cmdAnnulla", QStyle::SP_DialogCancelButton, 1095);
    cmdFiltra = pulsanteImmagine(Picture1, "cmdFiltra", QStyle::SP_FileDialogContentsView, 855);
    cmdFiltra->setToolTip(QStringLiteral("Mostra la finestra di selezione"));
    auto *pulsanti = new QHBoxLayout(Picture1);
    pulsanti->setContentsMargins(4, 2, 4, 2);
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addWidget(cmdFiltra);
    pulsanti->addStretch();

    stbStato = new QStatusBar(this);
    stbStato->setObjectName(QStringLiteral("stbStato"));
    stbStato->setSizeGripEnabled(false);
    auto *pnlMessaggi = new QLabel(stbStato);
    pnlMessaggi->setObjectName(QStringLiteral("pnlMessaggi"));
    stbStato->addWidget(pnlMessaggi, 1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 0);
    l->setSpacing(2);
    l->addWidget(tabLookUp, 1);
    l->addWidget(Picture1);
    l->addWidget(stbStato);
    // 7695 by 6870 twips of client area.
    resize(int(7695 / modRicerca::TwipPerPixel), int(6870 / modRicerca::TwipPerPixel));

    connect(cmdOk, &QPushButton::clicked, this, [this] { Esegui_Comando_Form(QStringLiteral("OK")); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Esegui_Comando_Form(QStringLiteral("Chiudi")); });
    connect(cmdFiltra, &QPushButton::clicked, this, [this] { Esegui_Comando_Form(QStringLiteral("Filtra")); });
    forms::eventi(vsGriglia).DblClick = [this] { Esegui_Comando_Form(QStringLiteral("OK")); };
    connect(vsGriglia->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordina(c); });
    // The statement is read, never typed into.
    forms::eventi(txtSQL).KeyPress = [](int &k) {
        forms::Beep();
        k = 0;
    };
}

void frmLookup::Form_Load()
{
    CentraForm(*this);
    tabLookUp->setCurrentWidget(vsGriglia);
}

void frmLookup::showEvent(QShowEvent *e)
{
    // The grid takes the focus whenever the window is shown, so the arrow keys and Enter work on
    // the list at once.
    Form::showEvent(e);
    vsGriglia->setFocus();
}

void frmLookup::CentraForm(QWidget &FormAttiva) { modRicerca::CentraFinestra(FormAttiva); }

bool frmLookup::ApriArchivi(const QString &NomeDBInt, const QString &PasswordDB)
{
    modRicerca::CursoreAttesa();
    try {
        db_ = dao::DBEngine::Workspaces(0).OpenDatabase(NomeDBInt, false, true,
                                                        PasswordDB.isEmpty() ? QString() : QStringLiteral(";PWD=") + PasswordDB);
    } catch (...) {
        // The hourglass is set for the whole program, so it is taken down before the exception
        // goes on; otherwise the caller would inherit it.
        modRicerca::CursoreNormale();
        throw;
    }
    modRicerca::CursoreNormale();
    return true;
}

void frmLookup::ImpostaIstruzione(const modRicerca::Istruzione &istruzione)
{
    // A run uses this statement with its separate values; the text in the SQL tab is for reading
    // and is not what gets executed.
    istruzione_ = istruzione;
    txtSQL->setPlainText(istruzione.testo());
}

void frmLookup::Esegui_Comando_Form(const QString &avar_Comando)
{
    if (avar_Comando == QLatin1String("Esegui")) {
        EseguiQuery();
    } else if (avar_Comando == QLatin1String("OK")) {
        // With no column set, the key comes from the first one. The property counts from 1 and the
        // model from 0, so 3 reads model column 2.
        if (ColonnaCodice.isNullOrEmpty() || ColonnaCodice.toInt() == 0)
            ColonnaCodice = 1;
        const QModelIndex corrente = vsGriglia->currentIndex();
        // With no current row, as after a click on a heading, OK gives an empty text and not an
        // Empty value, so the caller can tell it from a closed window.
        ChiaveSelezionata = corrente.isValid() ? righe_->Testo(corrente.row(), ColonnaCodice.toInt() - 1) : QString();
        Unload();
    } else if (avar_Comando == QLatin1String("Filtra")) {
        // A fixed text in place of a key. The caller recognises the request by it, so both sides
        // must change together.
        ChiaveSelezionata = QStringLiteral("Riattiva filtri");
        Unload();
    } else if (avar_Comando == QLatin1String("Chiudi")) {
        Unload();
    }
}

void frmLookup::riportaErrore(const dao::DaoError &e)
{
    // The pointer goes back to normal first: the error may arrive while the hourglass is up, and
    // the message waits for the user.
    modRicerca::CursoreNormale();
    forms::Beep();
    forms::MsgBox(QStringLiteral("Codice errore: ") + QString::number(e.Number()) + QLatin1Char('\r') + e.Description(),
                  forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Errore in fase di esecuzione codice SQL"));
}

bool frmLookup::CaricaDati(dao::Recordset &rs, const modRicerca::Istruzione &Istruzioni_sql)
{
    try {
        // Read once from the first record on into the list's own rows, then
        // closed: the list is the static copy.
        rs = db_.OpenRecordset(Istruzioni_sql.sql, dao::dbOpenForwardOnly, 0, Istruzioni_sql.valori);
        // False covers an empty result as well as a refused statement; the latter has already been
        // reported, so the caller need not tell them apart.
        return !rs.Eof();
    } catch (const dao::DaoError &e) {
        riportaErrore(e);
        return false;
    }
}

void frmLookup::EseguiQuery()
{
    if (istruzione_.sql.isEmpty())
        return;
    modRicerca::CursoreAttesa();
    dao::Recordset rs;
    if (CaricaDati(rs, istruzione_)) {
        // One more than the most shown without asking tells whether to ask.
        // The statement is closed before the question: nothing reads the
        // company file while the user answers.
        if (righe_->Carica(rs, MassimoRecord + 1) > MassimoRecord) {
            modRicerca::CursoreNormale();
            forms::Beep();
            if (forms::MsgBox(QStringLiteral("Con i criteri di selezione inseriti sono stati localizzati oltre 2000 record.") + QLatin1Char('\r')
                                  + QStringLiteral("Si desidera una visualizzazione parziale?"),
                              forms::vbQuestion | forms::vbYesNo, QStringLiteral("ATTENZIONE"))
                == forms::vbYes) {
                // The list holds 2001 rows here; the extra one, read only to detect the excess, is
                // dropped.
                righe_->Limita(MassimoRecord);
            } else {
                modRicerca::CursoreAttesa();
                // A forward-only recordset cannot go back to its start, so showing the whole list
                // means running the statement again, this time with no limit.
                if (CaricaDati(rs, istruzione_))
                    righe_->Carica(rs);
            }
            modRicerca::CursoreAttesa();
        }
        adattaColonne();
        // The first row becomes current so that Enter can choose it straight away.
        if (righe_->Righe() > 0)
            vsGriglia->setCurrentIndex(righe_->index(0, 0));
    }
    modRicerca::CursoreNormale();
    tabLookUp->setCurrentWidget(vsGriglia);
}

void frmLookup::adattaColonne()
{
    // Measured on the first rows: measuring two thousand rows of every column
    // would cost the user more than the query. A text of the first code page
    // is measured as the sum of its characters' widths, each measured once
    // (the font's pairs only bring letters closer); any other as a whole.
    constexpr int kRigheMisurate = 100;
    const QFontMetricsF fm(vsGriglia->font());
    std::array<qreal, 256> avanzi;
    // -1 marks a character not yet measured; 0 would not do, since a character may truly have no
    // width.
    avanzi.fill(-1);
    const auto larghezzaTesto = [&](const QString &t) {
        qreal w = 0;
        for (const QChar ch : t) {
            // One character above 255 discards the sum so far and has the whole text measured, for
            // the table has only 256 places.
            if (ch.unicode() > 255)
                return fm.horizontalAdvance(t);
            qreal &a = avanzi[ch.unicode()];
            if (a < 0)
                a = fm.horizontalAdvance(ch);
            w += a;
        }
        return w;
    };
    const int margini = 2 * (vsGriglia->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vsGriglia) + 1)
                        + (vsGriglia->showGrid() ? 1 : 0);
    const int righe = std::min(righe_->Righe(), kRigheMisurate);
    QHeaderView *intestazione = vsGriglia->horizontalHeader();
    for (int c = 0; c < righe_->columnCount(); ++c) {
        qreal testo = 0;
        for (int r = 0; r < righe; ++r)
            testo = std::max(testo, larghezzaTesto(righe_->Testo(r, c)));
        // The heading's own need is the least width. A widest text of 52.3 pixels is rounded up to
        // 53; with a style margin of 2 and the grid shown, 2 * (2 + 1) + 1 = 7 is added, giving
        // 60.
        intestazione->resizeSection(c, std::max(intestazione->sectionSizeHint(c), int(std::ceil(testo)) + margini));
    }
}

void frmLookup::ordina(int colonna)
{
    if (righe_->Righe() == 0)
        return;
    // A second click on the same heading turns ascending into descending and a third turns it
    // back; another column starts ascending. This must be worked out before colonnaOrdinata_ is
    // overwritten.
    verso_ = colonna == colonnaOrdinata_ && verso_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    colonnaOrdinata_ = colonna;
    modRicerca::CursoreAttesa();
    righe_->Ordina(colonna, verso_);
    modRicerca::CursoreNormale();
    vsGriglia->horizontalHeader()->setSortIndicatorShown(true);
    vsGriglia->horizontalHeader()->setSortIndicator(colonna, verso_);
    // The heading was clicked: no data row is current.
    vsGriglia->setCurrentIndex({});
    vsGriglia->clearSelection();
}

void frmLookup::KeyPress_Form(frmLookup &FormAttiva, QWidget *CampoChiave, int &KeyAscii, bool FormOkCancel)
{
    Q_UNUSED(CampoChiave);
    if (!FormOkCancel)
        return;
    if (KeyAscii == forms::vbKeyReturn) {
        // The key is zeroed so that the control with the focus does not act on the same Enter.
        KeyAscii = 0;
        FormAttiva.Esegui_Comando_Form(QStringLiteral("OK"));
    } else if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        // Like "Chiudi", Escape leaves ChiaveSelezionata as it stood.
        FormAttiva.Unload();
    }
}

void frmLookup::Form_KeyPress(int &KeyAscii) { KeyPress_Form(*this, vsGriglia, KeyAscii, true); }
