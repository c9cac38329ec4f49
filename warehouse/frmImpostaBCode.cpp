/*
 * Runs two windows that read barcode settings from an ini file into radio buttons and a text
 * field, and write them back. A shared base supplies the Salva and Esci buttons, the loading order
 * and the question on closing, while each window fills its controls in Localizza_Record and stores
 * them in Salva_Record. User edits set modificato_, which Form_QueryUnload reads to decide whether
 * to ask. Choices are stored as zero-based positions in the button arrays, so the order of the
 * buttons is part of the file's format.
 */
#include "frmImpostaBCode.h"

#include "Avvisi.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniTerminale.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "prompter.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fc = FunzioniComuni;
namespace mfc = ModFormattazioneCampi;
using namespace Qt::Literals::StringLiterals;

namespace {

// The whole number a setting reads as (empty or not a number: 0).
int indice(const QString &chiave) { return int(mfc::ConvertiNumero(fc::GetKeyIni(fc::FileBarcodeIni(), chiave, true))); }

// Checks option i only when it lies between 0 and n - 1. With n = 4 and a stored 7 nothing
// changes, which is why the callers check option 0 first.
void seleziona(QRadioButton *const *opzioni, int n, int i)
{
    if (i >= 0 && i < n)
        opzioni[i]->setChecked(true);
}

// Returns the position of the checked option, or -1 when none is checked; the Salva_Record methods
// then fail before writing anything.
int selezionato(QRadioButton *const *opzioni, int n)
{
    for (int i = 0; i < n; ++i)
        if (opzioni[i]->isChecked())
            return i;
    return -1;
}

} // namespace

// Creates the two buttons without placing them: the derived constructor has not set its layout
// yet, and calls pulsanti() once its own controls are in.
FinestraImpostazioniBarcode::FinestraImpostazioniBarcode(const QString &nome, const QString &caption) : Form(nome)
{
    setCaption(caption);
    cmdSalva = new QPushButton(u"&Salva"_s, this);
    cmdSalva->setObjectName(u"cmdSalva"_s);
    cmdEsci = new QPushButton(u"&Esci"_s, this);
    cmdEsci->setObjectName(u"cmdEsci"_s);
    ImpostaPulsanteCancel(cmdEsci);
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void FinestraImpostazioniBarcode::pulsanti()
{
    auto *pnlControlli = new QWidget(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    auto *h = new QHBoxLayout(pnlControlli);
    h->addWidget(cmdSalva);
    h->addWidget(cmdEsci);
    // The cast is unchecked: the derived constructor must already have installed a QVBoxLayout on
    // the window, or this is undefined behaviour.
    static_cast<QVBoxLayout *>(layout())->addWidget(pnlControlli);
}

void FinestraImpostazioniBarcode::Form_Load()
{
    fc::CentraForm(*this);
    mfc::InizializzaForm(*this, 315);
    // Called from here and not from the base constructor, where a virtual call could not reach the
    // derived window.
    Localizza_Record();
    // Has to follow Localizza_Record: setting the text of txtIDterminale can run its Change
    // handler, which would mark the window as modified though the user typed nothing.
    modificato_ = false;
}

void FinestraImpostazioniBarcode::cmdSalva_Click()
{
    if (!Salva_Record())
        fc::Avviso(u"Errore in fase di salvataggio."_s, forms::vbExclamation, Caption());
    modificato_ = false;
}

// Setting cancel keeps the window open. Answering No leaves it untouched, so the window closes and
// the edits are dropped; answering Yes closes only after a successful save.
void FinestraImpostazioniBarcode::Form_QueryUnload(bool &cancel)
{
    if (!modificato_)
        return;
    const int r = fc::Avviso(u"I dati sono stati modificati."_s + u'\r' + u"Vuoi salvare?"_s, forms::vbQuestion | forms::vbYesNoCancel,
                             Caption());
    if (r == forms::vbCancel) {
        cancel = true;
    } else if (r == forms::vbYes) {
        // A false result keeps the window open with nothing written, so this test must come before
        // Salva_Record.
        if (!LasciaCampoAttivo()) {
            cancel = true;
        } else if (!Salva_Record()) {
            fc::Avviso(u"Errore in fase di salvataggio."_s, forms::vbExclamation, Caption());
            cancel = true;
        }
    }
}

// ---------------------------------------------------------------- readers

frmImpostaBCode::frmImpostaBCode() : FinestraImpostazioniBarcode(u"frmImpostaBCode"_s, u"Impostazione lettori barcode"_s)
{
    auto *v = new QVBoxLayout(this);
    auto *frame = new QGroupBox(u"Lettori barcode con memoria supportati"_s, this);
    auto *g = new QGridLayout(frame);
    auto *gruppo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        cmdBCode[i] = new QPushButton(i == 0 ? u"Bancolini Uniterminal B30"_s : u"..."_s, frame);
        cmdBCode[i]->setObjectName(u"cmdBCode(%1)"_s.arg(i));
        optPredefinito[i] = new QRadioButton(u"Predefinito"_s, frame);
        optPredefinito[i]->setObjectName(u"optPredefinito(%1)"_s.arg(i));
        gruppo->addButton(optPredefinito[i]);
        g->addWidget(cmdBCode[i], i, 0);
        g->addWidget(optPredefinito[i], i, 1);
        connect(cmdBCode[i], &QPushButton::clicked, this, [this, i] { cmdBCode_Click(i); });
        // Qt emits clicked for a user's action and not for setChecked, so loading the stored
        // choice does not count as a change.
        connect(optPredefinito[i], &QRadioButton::clicked, this, [this] { modificato_ = true; });
    }
    v->addWidget(frame);
    pulsanti();
}

void frmImpostaBCode::Localizza_Record()
{
    // The default goes first, so a stored number outside 0 to 2 still leaves one option checked
    // for Salva_Record to find.
    optPredefinito[0]->setChecked(true);
    seleziona(optPredefinito, 3, indice(fc::kIniLettorePredefinito));
}

bool frmImpostaBCode::Salva_Record()
{
    const int i = selezionato(optPredefinito, 3);
    return i >= 0 && fc::ScriviKeyIni(fc::FileBarcodeIni(), fc::kIniLettorePredefinito, QString::number(i));
}

// Only button 0 has a settings window behind it; the other two return at once.
void frmImpostaBCode::cmdBCode_Click(int i)
{
    if (i != 0)
        return;
    fc::CursoreAttesa();
    forms::Form *f = forms::CreaFinestra(u"frmUniterminalB30"_s);
    fc::CursoreNormale();
    if (f)
        f->ShowModal();
}

// ---------------------------------------------------------------- Uniterminal B30

frmUniterminalB30::frmUniterminalB30() : FinestraImpostazioniBarcode(u"frmUniterminalB30"_s, u"Impostazioni Uniterminal B30"_s)
{
    auto *v = new QVBoxLayout(this);
    // Port and baud sit in separate group boxes because radio buttons exclude each other within
    // one parent; in a shared parent, choosing a baud would uncheck the port.
    auto *porta = new QGroupBox(u"Porta seriale"_s, this);
    auto *lp = new QVBoxLayout(porta);
    auto *baud = new QGroupBox(u"Baud"_s, this);
    auto *lb = new QVBoxLayout(baud);
    for (int i = 0; i < 4; ++i) {
        optCom[i] = new QRadioButton(u"Com %1"_s.arg(i + 1), porta);
        optCom[i]->setObjectName(u"optCom(%1)"_s.arg(i));
        lp->addWidget(optCom[i]);
        optBaud[i] = new QRadioButton(fc::BaudB30(i), baud);
        optBaud[i]->setObjectName(u"optBaud(%1)"_s.arg(i));
        lb->addWidget(optBaud[i]);
        for (QRadioButton *o : {optCom[i], optBaud[i]})
            connect(o, &QRadioButton::clicked, this, [this] { modificato_ = true; });
    }
    auto *riquadri = new QHBoxLayout;
    riquadri->addWidget(porta);
    riquadri->addWidget(baud);
    v->addLayout(riquadri);
    auto *id = new QHBoxLayout;
    id->addWidget(new QLabel(u"ID terminale"_s, this));
    txtIDterminale = new QLineEdit(this);
    txtIDterminale->setObjectName(u"txtIDterminale"_s);
    id->addWidget(txtIDterminale);
    v->addLayout(id);
    v->addWidget(new QLabel(u"Parametri fissi porta:"_s, this));
    v->addWidget(new QLabel(u"Databits=8, Parity = none, Stopbit = 1"_s, this));
    pulsanti();

    forms::Eventi &ev = forms::eventi(txtIDterminale);
    ev.KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtIDterminale, k); };
    ev.Change = [this] { modificato_ = true; };
    ev.GotFocus = [this] {
        fc::MessaggioStato(u" Indicare l'ID del terminale portatile (da 0 a 255)"_s);
        txtIDterminale->selectAll();
    };
    ev.LostFocus = [this] {
        fc::MessaggioStato(u" "_s);
        // Only a warning: the value is kept and can be saved.
        if (mfc::ConvertiNumero(txtIDterminale->text()) > 255)
            fc::Avviso(u"Attenzione l'ID terminale deve avere un valore compreso tra 0 e 255 (inclusi)."_s, forms::vbExclamation, Caption());
    };
}

void frmUniterminalB30::Localizza_Record()
{
    optCom[0]->setChecked(true);
    optBaud[0]->setChecked(true);
    seleziona(optCom, 4, indice(fc::kIniComB30));
    seleziona(optBaud, 4, indice(fc::kIniBaudB30));
    txtIDterminale->setText(fc::GetKeyIni(fc::FileBarcodeIni(), fc::kIniIdB30, true));
}

// Writes four keys: port position, baud position, terminal ID and the command built from them.
// "Com 3" is stored as 2, its position in optCom.
bool frmUniterminalB30::Salva_Record()
{
    const int porta = selezionato(optCom, 4), baud = selezionato(optBaud, 4);
    if (porta < 0 || baud < 0)
        return false;
    // The converted ID goes both to its own key and into the command, so the two agree.
    const QString id = fc::IdTerminaleB30(txtIDterminale->text());
    const QString ini = fc::FileBarcodeIni();
    // The chain stops at the first write that fails; keys already written keep their new values.
    // The command comes last, after the three values it is built from.
    return fc::ScriviKeyIni(ini, fc::kIniComB30, QString::number(porta)) && fc::ScriviKeyIni(ini, fc::kIniBaudB30, QString::number(baud))
           && fc::ScriviKeyIni(ini, fc::kIniIdB30, id)
           && fc::ScriviKeyIni(ini, fc::kIniComandoB30, fc::ComandoUniterminalB30(porta, fc::BaudB30(baud), id, fc::CartellaProgramma()));
}
