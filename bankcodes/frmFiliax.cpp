#include "frmFiliax.h"
#include "modFiliax.h"
#include "prompter.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <array>

namespace {

constexpr int kTwips = 15;
constexpr int kRipetiOgni = 51;
const QString kCaption = QStringLiteral("[kestro nova] - Ricerca Abi/Cab");

QLabel *intestazione(QWidget *genitore, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    p.setColor(QPalette::Window, QColor(0x82, 0x91, 0xA8));
    l->setPalette(p);
    return l;
}

// A grid that asks the window's layout for the width its columns want (and
// the design's height), without claiming it: in less room it scrolls
// sideways, inside the window, whatever width the window was given.
class GrigliaFiliax : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    int larghezzaVoluta = 0;

    // The width that shows every column whole.
    int larghezzaColonne() const
    {
        return horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    }
    QSize sizeHint() const override
    {
        return {larghezzaVoluta > 0 ? larghezzaVoluta : QTableWidget::sizeHint().width(), minimumHeight()};
    }
};

QTableWidget *griglia(QWidget *genitore, const char *nome)
{
    auto *g = new GrigliaFiliax(genitore);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sideways by the pixel: by whole columns, a column wider than the list
    // (a bank's long name) would keep the columns after it out of reach.
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return g;
}

void colonne(QTableWidget *g, const QStringList &titoli, const QVector<int> &larghezze)
{
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    for (int i = 0; i < larghezze.size(); ++i)
        g->setColumnWidth(i, larghezze[i] / kTwips);
}

// The columns as wide as their longest value and their heading, never
// narrower than they were: a long city or address shows whole, and the
// window that follows its lists' columns does not shrink from one bank to
// the next. (A list wider than the screen leaves scrolls sideways.)
void colonneAlContenuto(QTableWidget *g)
{
    for (int c = 0; c < g->columnCount(); ++c) {
        const int prima = g->columnWidth(c);
        g->resizeColumnToContents(c);
        g->setColumnWidth(c, qMax(prima, g->columnWidth(c)));
    }
}

QString cella(const QTableWidget *g, int riga, int colonna)
{
    const QTableWidgetItem *i = riga < 0 ? nullptr : g->item(riga, colonna);
    return i ? i->text() : QString();
}

} // namespace

frmFiliax::frmFiliax() : FinestraFiliax(QStringLiteral("frmFiliax"))
{
    setCaption(kCaption);
    Label1 = intestazione(this, "Label1", QStringLiteral("Elenco banche"));
    lblSportelli = intestazione(this, "lblSportelli", QStringLiteral("Sportelli"));
    grdBanche = griglia(this, "grdBanche");
    grdAgenzie = griglia(this, "grdAgenzie");
    chkPerDesBanca = new QCheckBox(QStringLiteral("Ordina banche per descrizione"), this);
    chkPerDesBanca->setObjectName(QStringLiteral("chkPerDesBanca"));
    chkPerDesBanca->setChecked(true);
    chkPerCittà = new QCheckBox(QStringLiteral("Ordina agenzie per città"), this);
    chkPerCittà->setObjectName(QStringLiteral("chkPerCittà"));
    chkPerCittà->setChecked(true);
    lblMessaggi = new QLabel(this);
    lblMessaggi->setObjectName(QStringLiteral("lblMessaggi"));
    lblMessaggi->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    {
        QPalette p = lblMessaggi->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        lblMessaggi->setPalette(p);
    }
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // The banks on the left, the chosen bank's branches on the right, each
    // under its heading and over its order; the messages beside the button.
    // A dialog of fixed size, as wide as its grids' columns.
    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(lblSportelli, 0, 1);
    g->addWidget(grdBanche, 1, 0);
    g->addWidget(grdAgenzie, 1, 1);
    g->addWidget(chkPerDesBanca, 2, 0);
    g->addWidget(chkPerCittà, 2, 1);
    g->addWidget(lblMessaggi, 3, 0);
    g->addWidget(cmdOk, 3, 1, Qt::AlignRight);
    // The window follows its grids' columns: wider when a bank's columns
    // widen, as far as the screen allows (adattaAlleColonne).
    g->setSizeConstraint(QLayout::SetFixedSize);
    for (QTableWidget *griglia : {grdBanche, grdAgenzie})
        griglia->setMinimumHeight(4815 / kTwips);
    lblMessaggi->setMinimumWidth(lblMessaggi->fontMetrics().horizontalAdvance(QStringLiteral("Caricamento agenzie in corso ...")));
    setTabOrder(grdBanche, grdAgenzie);
    setTabOrder(grdAgenzie, chkPerDesBanca);
    setTabOrder(chkPerDesBanca, chkPerCittà);
    setTabOrder(chkPerCittà, cmdOk);
    impostaColonneBanche();
    colonne(grdAgenzie,
            {QStringLiteral("CAB"), QStringLiteral("C.D."), QStringLiteral("Agenzia"), QStringLiteral("Città"), QStringLiteral("Indirizzo"),
             QStringLiteral("Cap"), QStringLiteral("Pr.")},
            {600, 300, 1800, 1000, 2500, 500, 300});

    connect(grdBanche, &QTableWidget::currentCellChanged, this, [this](int riga, int, int prima, int) {
        if (riga != prima)
            cambioRigaBanca();
    });
    connect(grdAgenzie, &QTableWidget::currentCellChanged, this, [this](int riga) {
        if (riga >= 0)
            grdAgenzie->selectRow(riga);
    });
    connect(grdAgenzie, &QTableWidget::cellDoubleClicked, this, [this] { cmdOk_Click(); });
    connect(chkPerDesBanca, &QCheckBox::clicked, this, [this] {
        if (!chkPerDesBanca->isEnabled())
            return;
        if (!CaricaBanche(QString(), QString()))
            avviso(QStringLiteral("Errore durante il caricamento dei dati!"));
        cambioRigaBanca();
        grdBanche->setFocus(Qt::OtherFocusReason);
    });
    connect(chkPerCittà, &QCheckBox::clicked, this, [this] { cambioRigaBanca(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void frmFiliax::setStringaIniziale(const QString &testo) { modFiliax::LeggiStringaIniziale(testo, prefissoCodice_, prefissoNome_); }

void frmFiliax::setFiltroCittà(const QString &citta)
{
    filtroCittà_ = citta;
    if (citta.trimmed().isEmpty())
        return;
    setCaption(Caption() + QStringLiteral(" - CITTA' DI ") + citta);
    chkPerCittà->setChecked(true);
    chkPerCittà->setEnabled(false);
}

bool frmFiliax::IsIntoCity(const QString &abi, const QString &citta)
{
    try {
        return aperto_ && modFiliax::IsIntoCity(db_, abi, citta);
    } catch (const dao::DaoError &) {
        return false;
    }
}

void frmFiliax::Form_Load()
{
    svuotaGriglie();
    if (!apri())
        return;
    if (!CaricaBanche(prefissoCodice_, prefissoNome_))
        avviso(QStringLiteral("Errore durante il caricamento dei dati!"));
    cambioRigaBanca();
}

void frmFiliax::adattaAlleColonne()
{
    // As the columns follow the rows, before the window is first shown (it
    // opens at that size, with nothing to ask of the window manager): each
    // grid as wide as its columns, the two side by side as far as the screen
    // allows. A window manager that keeps a shown window's size leaves the
    // grids scrolling inside it.
    const QScreen *schermo = forms::SchermoDelProgramma(this);
    const int spazio = (schermo ? schermo->availableGeometry().width() : 1024) - 80;
    const std::array<GrigliaFiliax *, 2> griglie{static_cast<GrigliaFiliax *>(grdBanche), static_cast<GrigliaFiliax *>(grdAgenzie)};
    int voluta = 0;
    for (const GrigliaFiliax *g : griglie)
        voluta += g->larghezzaColonne();
    const double scala = voluta > spazio ? double(spazio) / voluta : 1.0;
    const QSize prima = size();
    for (GrigliaFiliax *g : griglie) {
        g->larghezzaVoluta = int(g->larghezzaColonne() * scala);
        g->updateGeometry();
    }
    layout()->activate();
    if (isVisible() && size() != prima)
        centra();
}

void frmFiliax::impostaColonneBanche()
{
    if (chkPerDesBanca->isChecked())
        colonne(grdBanche, {QStringLiteral("Descrizione banca"), QStringLiteral("ABI"), QStringLiteral("C.D.")}, {4700, 600, 300});
    else
        colonne(grdBanche, {QStringLiteral("ABI"), QStringLiteral("C.D."), QStringLiteral("Descrizione banca")}, {600, 300, 4700});
}

void frmFiliax::svuotaGriglie()
{
    for (QTableWidget *g : {grdBanche, grdAgenzie}) {
        g->setRowCount(0);
        g->setRowCount(1);
    }
}

void frmFiliax::aggiungi(QTableWidget *g, const QStringList &celle)
{
    // The blank row stays last while the rows are added.
    const int r = g->rowCount() - 1;
    g->insertRow(r);
    for (int c = 0; c < celle.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celle[c]));
}

void frmFiliax::togliRigaVuota(QTableWidget *g, int aggiunte)
{
    if (aggiunte > 0)
        g->removeRow(g->rowCount() - 1);
}

bool frmFiliax::CaricaBanche(const QString &prefissoCodice, const QString &prefissoNome)
{
    if (!aperto_)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSignalBlocker blocco(grdBanche);
    impostaColonneBanche();
    grdBanche->setRowCount(0);
    grdBanche->setRowCount(1);
    lblMessaggi->setText(QStringLiteral("Caricamento banche in corso ..."));
    lblMessaggi->repaint();
    int aggiunte = 0;
    const bool perNome = chkPerDesBanca->isChecked();
    const auto fine = [this] {
        QApplication::restoreOverrideCursor();
        lblMessaggi->clear();
    };
    try {
        const bool righe = modFiliax::LeggiBanche(db_, perNome, prefissoCodice, prefissoNome, filtroCittà_, [&](const modFiliax::Banca &b) {
            aggiungi(grdBanche, perNome ? QStringList{b.descrizione, b.abi, b.cd} : QStringList{b.abi, b.cd, b.descrizione});
            if (++aggiunte % kRipetiOgni == 0)
                grdBanche->repaint();
            return true;
        });
        togliRigaVuota(grdBanche, aggiunte);
        colonneAlContenuto(grdBanche);
        fine();
        if (!righe) {
            avviso(modFiliax::MessaggioCaricamento(0));
            return false;
        }
        grdBanche->setCurrentCell(0, perNome ? 1 : 0);
        return true;
    } catch (const dao::DaoError &e) {
        togliRigaVuota(grdBanche, aggiunte);
        fine();
        avviso(modFiliax::MessaggioCaricamento(e.Number()));
        return false;
    }
}

bool frmFiliax::CaricaAgenzie(const QString &abi)
{
    if (abi.trimmed().isEmpty() || !aperto_)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblMessaggi->setText(QStringLiteral("Caricamento agenzie in corso ..."));
    lblMessaggi->repaint();
    grdAgenzie->setRowCount(0);
    grdAgenzie->setRowCount(1);
    int aggiunte = 0;
    const auto fine = [this] {
        QApplication::restoreOverrideCursor();
        lblMessaggi->clear();
    };
    try {
        const bool righe = modFiliax::LeggiSportelli(db_, abi, chkPerCittà->isChecked(), filtroCittà_, [&](const modFiliax::Sportello &s) {
            aggiungi(grdAgenzie, {s.cab, s.cd, s.agenzia, s.citta, s.indirizzo, s.cap, s.provincia});
            if (++aggiunte % kRipetiOgni == 0)
                grdAgenzie->repaint();
            return true;
        });
        togliRigaVuota(grdAgenzie, aggiunte);
        colonneAlContenuto(grdAgenzie);
        fine();
        if (!righe) {
            avviso(modFiliax::MessaggioCaricamento(0));
            return false;
        }
        grdAgenzie->setCurrentCell(0, 0);
        return true;
    } catch (const dao::DaoError &e) {
        togliRigaVuota(grdAgenzie, aggiunte);
        fine();
        avviso(modFiliax::MessaggioCaricamento(e.Number()));
        return false;
    }
}

void frmFiliax::cambioRigaBanca()
{
    const int riga = qMax(0, grdBanche->currentRow());
    const int colonnaAbi = chkPerDesBanca->isChecked() ? 1 : 0;
    {
        const QSignalBlocker blocco(grdBanche);
        grdBanche->setCurrentCell(riga, colonnaAbi);
        grdBanche->selectRow(riga);
    }
    const QString abi = cella(grdBanche, riga, colonnaAbi);
    lblSportelli->setText(QStringLiteral("Sportelli - ABI:") + abi);
    if (abi.trimmed().isEmpty()) {
        grdAgenzie->setRowCount(0);
        grdAgenzie->setRowCount(1);
    }
    CaricaAgenzie(abi);
    adattaAlleColonne();
}

void frmFiliax::cmdOk_Click()
{
    const int b = grdBanche->currentRow(), s = grdAgenzie->currentRow();
    const bool perNome = chkPerDesBanca->isChecked();
    const modFiliax::Banca banca{cella(grdBanche, b, perNome ? 1 : 0), cella(grdBanche, b, perNome ? 2 : 1),
                                 cella(grdBanche, b, perNome ? 0 : 2)};
    const modFiliax::Sportello sportello{cella(grdAgenzie, s, 0), cella(grdAgenzie, s, 1), cella(grdAgenzie, s, 2),
                                         cella(grdAgenzie, s, 3), cella(grdAgenzie, s, 4), cella(grdAgenzie, s, 5),
                                         cella(grdAgenzie, s, 6)};
    // No branch in the lists (nothing found): nothing chosen, as when the
    // window is closed; never a line of separators alone.
    StringaFinale = sportello.cab.trimmed().isEmpty() ? QString() : modFiliax::RigaRisultato(banca, sportello);
    Unload();
}
