/*
 * Shows the archive's cities in a modal list and hands back the one picked. F4Città creates the
 * window, passes it the start text and the database name, and waits in ShowModal, while Form_Load
 * opens the archive and CaricaDati fills the list. OK, a double click and Enter all end in
 * conferma, which stores the choice before closing; Cancel clears it.
 */
#include "frmRicercaCitta.h"
#include "modFiliax.h"
#include "prompter.h"
#include <QApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kTwipsRicercaCitta = 15;
constexpr int kRipetiOgniRicercaCitta = 11;

// Takes twips and sets pixels, 15 twips to one; the integer division drops the rest, so a width of
// 924 becomes 61.
void posaRicercaCitta(QWidget *w, int x, int y, int l, int a) { w->setGeometry(x / kTwipsRicercaCitta, y / kTwipsRicercaCitta, l / kTwipsRicercaCitta, a / kTwipsRicercaCitta); }

} // namespace

frmRicercaCittà::frmRicercaCittà() : FinestraFiliax(QStringLiteral("frmRicercaCittà"))
{
    setCaption(QStringLiteral("Ricerca città"));
    setFixedSize(3450 / kTwipsRicercaCitta, 4290 / kTwipsRicercaCitta);
    lstRicerca = new QListWidget(this);
    lstRicerca->setObjectName(QStringLiteral("lstRicerca"));
    lstRicerca->setFont(QFont(QStringLiteral("Courier New"), 9));
    posaRicercaCitta(lstRicerca, 120, 120, 3210, 3660);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    posaRicercaCitta(cmdOk, 1440, 3900, 924, 336);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    posaRicercaCitta(cmdCancel, 2400, 3900, 912, 336);
    setTabOrder(lstRicerca, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { conferma(); });
    connect(lstRicerca, &QListWidget::itemDoubleClicked, this, [this] { conferma(); });
    forms::eventi(lstRicerca).KeyPress = [this](int &tasto) {
        if (tasto == 13) {
            tasto = 0;
            conferma();
        }
    };
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        StringaFinale.clear();
        Unload();
    });
}

void frmRicercaCittà::conferma()
{
    QListWidgetItem *i = lstRicerca->currentItem();
    // The current row need not be selected, hence both tests; without a selected row the result is
    // empty, as after Cancel.
    StringaFinale = i && i->isSelected() ? i->text() : QString();
    Unload();
}

void frmRicercaCittà::Form_Load()
{
    // CaricaDati has already given the precise reason; an archive that does not open gets no
    // message from here.
    if (apri() && !CaricaDati())
        avviso(QStringLiteral("Errore durante il caricamento dei dati!"));
}

bool frmRicercaCittà::CaricaDati()
{
    lstRicerca->clear();
    int lette = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool righe = modFiliax::LeggiCitta(db_, stringaIniziale_, [&](const QString &c) {
            lstRicerca->addItem(c);
            // The load keeps the event loop from running, so the list is repainted by hand after
            // the 11th city, the 22nd and so on.
            if (++lette % kRipetiOgniRicercaCitta == 0)
                lstRicerca->repaint();
            return true;
        });
        // Override cursors are stacked, so each path restores exactly once, and before a message
        // is shown.
        QApplication::restoreOverrideCursor();
        if (!righe) {
            avviso(modFiliax::MessaggioCaricamento(0));
            return false;
        }
        if (lstRicerca->count() > 0)
            lstRicerca->setCurrentRow(0);
        return true;
    } catch (const dao::DaoError &e) {
        QApplication::restoreOverrideCursor();
        avviso(modFiliax::MessaggioCaricamento(e.Number()));
        return false;
    }
}

QString clsRiceCity::F4Città(const QString &StringaIniziale, const QString &NomeDB, const QString &TipoArchivio)
{
    auto *f = new frmRicercaCittà;
    f->setStringaIniziale(StringaIniziale);
    f->NomeDB = NomeDB;
    f->TipoArchivio = TipoArchivio;
    // Turns null if the window is deleted while it is shown; the result is then empty and the
    // delete below does nothing.
    QPointer<frmRicercaCittà> p(f);
    f->ShowModal();
    const QString citta = p ? p->StringaFinale : QString();
    delete p.data();
    return citta;
}
