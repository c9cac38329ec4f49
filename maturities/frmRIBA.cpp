/*
 * Makes the user settle on one of two folders, and accepts it only once it is found empty. OK runs
 * EmptyDisk: an empty folder is recorded and the window closes, while one with entries is listed
 * and the clearing frame takes the place of the choice. Clearing ends by going through OK again,
 * so both ways out pass the same test. TipoForm says which frame shows, and Disponi has to follow
 * each change of it. The caller sets DesBanca and DesAggiuntiva before the load, which copies them
 * into the labels.
 */
#include "frmRIBA.h"
#include "Avvisi.h"
#include "CartelleRiba.h"
#include "LetturaRecord.h"
#include "Shell.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

frmRIBA::frmRIBA() : forms::Form(u"frmRIBA"_s)
{
    setCaption(u"frmRIBA"_s);
    auto *copia = new QGroupBox(u"Copia File RIBA"_s, this);
    fraCopia = copia;
    fraCopia->setObjectName(u"fraCopia"_s);
    optA = new QRadioButton(u"A:"_s, copia);
    optA->setObjectName(u"optA"_s);
    optB = new QRadioButton(u"B:"_s, copia);
    optB->setObjectName(u"optB"_s);
    lblDesBanca = shell::etichetta(copia, "lblDesBanca", {});
    lblDesAggiuntiva = shell::etichetta(copia, "lblDesAggiuntiva", {});
    cmdOk = shell::pulsante(copia, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    auto *lc = new QVBoxLayout(copia);
    lc->addWidget(lblDesBanca);
    lc->addWidget(lblDesAggiuntiva);
    lc->addWidget(optA);
    lc->addWidget(optB);
    lc->addWidget(cmdOk);

    auto *cancella = new QGroupBox(u"Cancellazione dischetto"_s, this);
    fraCancella = cancella;
    fraCancella->setObjectName(u"fraCancella"_s);
    lstFile = new QListWidget(cancella);
    lstFile->setObjectName(u"lstFile"_s);
    txtDirectory = new QLineEdit(cancella);
    txtDirectory->setObjectName(u"txtDirectory"_s);
    txtDirectory->setReadOnly(true);
    cmdCancella = shell::pulsante(cancella, "cmdCancella", u"Cancella"_s, [this] { cmdCancella_Click(); });
    cmdCambia = shell::pulsante(cancella, "cmdCambia", u"Cambia"_s, [this] { cmdCambia_Click(); });
    auto *lk = new QVBoxLayout(cancella);
    lk->addWidget(shell::etichetta(cancella, "lblPresenti", u"Presenti i seguenti file:"_s));
    lk->addWidget(lstFile);
    lk->addWidget(txtDirectory);
    lk->addLayout(shell::pulsantiADestra({cmdCancella, cmdCambia}));

    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(fraCopia);
    tutto->addWidget(fraCancella);
}

void frmRIBA::Form_Load()
{
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    optA->setChecked(true);
    optA->setToolTip(Scadenze::CartellaRiba(u"A:"_s));
    optB->setToolTip(Scadenze::CartellaRiba(u"B:"_s));
    lblDesBanca->setText(DesBanca);
    lblDesAggiuntiva->setText(DesAggiuntiva);
    Disponi();
}

// Runs however the window closes, so a caller that gave the pointers gets whatever the two fields
// hold, empty strings if no choice was recorded. Each pointer may be null on its own.
void frmRIBA::Form_Unload(bool &)
{
    if (UnitaScelta)
        *UnitaScelta = UnitaRiba;
    if (CartellaScelta)
        *CartellaScelta = Cartella;
}

void frmRIBA::Disponi()
{
    // Only one frame at a time; the window takes its size and comes to the centre.
    fraCopia->setVisible(TipoForm == 0);
    fraCancella->setVisible(TipoForm == 1);
    adjustSize();
    shell::centra(this);
}

// A: is also the answer when neither button is checked.
QString frmRIBA::unita() const { return optB->isChecked() ? u"B:"_s : u"A:"_s; }

bool frmRIBA::EmptyDisk(const QString &u)
{
    lstFile->clear();
    const QString cartella = Scadenze::CartellaRiba(u);
    txtDirectory->setText(cartella);
    // No value means the folder could not be read, which is not the same as an empty list: the
    // first goes back to the choice with a warning, the second lets the folder be used.
    const std::optional<QStringList> voci = Scadenze::ContenutoCartellaRiba(cartella, Esclusi);
    if (!voci) {
        // Not ready: back to the choice.
        FunzioniComuni::Avviso(u"Inserire un dischetto formattato nell'unità "_s + u, forms::vbExclamation,
                               u"UNITA' NON PRONTA"_s);
        TipoForm = 0;
        Disponi();
        return false;
    }
    if (voci->isEmpty())
        return true;
    forms::Beep();
    lstFile->addItems(*voci);
    TipoForm = 1;
    Disponi();
    return false;
}

void frmRIBA::cmdOk_Click()
{
    const QString u = unita();
    // The place is recorded only here, after the folder proved empty. On false the window stays
    // open, with the frame EmptyDisk has just laid out.
    if (EmptyDisk(u)) {
        UnitaRiba = u;
        Cartella = Scadenze::CartellaRiba(u);
        Unload();
    }
}

void frmRIBA::cmdCancella_Click()
{
    QString errore;
    // The list greyed while the entries go, each named as it goes.
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    lstFile->setEnabled(false);
    QPalette grigio = lstFile->palette();
    grigio.setColor(QPalette::Base, palette().color(QPalette::Button));
    lstFile->setPalette(grigio);
    lstFile->repaint();
    const bool svuotata =
        Scadenze::SvuotaCartellaRiba(Scadenze::CartellaRiba(unita()), Esclusi, &errore, [this](const QString &nome) {
            // The deletion runs inside this click, so an ordinary update would wait until it ends;
            // repaint draws each name at once.
            txtDirectory->setText(u"Elimino "_s + nome);
            txtDirectory->repaint();
        });
    lstFile->setPalette(palette());
    lstFile->setEnabled(true);
    if (!svuotata) {
        // The run stops at this list; what was written before stays.
        FunzioniComuni::ErroreNonGestito(u"Errore non gestito. Codice: "_s, 75, forms::vbExclamation,
                                         u"GESTIONE AVANZATA DEGLI ERRORI"_s);
        // Emptied before Unload, because Form_Unload copies them to the caller, who reads empty
        // strings as the order to stop.
        UnitaRiba.clear();
        Cartella.clear();
        Unload();
        return;
    }
    TipoForm = 0;
    Disponi();
    // The folder is read again rather than taken as empty: an entry still there brings the list
    // back, otherwise the window closes with the choice made.
    cmdOk_Click();
}

void frmRIBA::cmdCambia_Click()
{
    TipoForm = 0;
    Disponi();
}
