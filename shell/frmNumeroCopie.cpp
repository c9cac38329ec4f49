/*
 * Lets the user set VariabiliGlobali::CopieStampa with a text box and a scroll bar. Form_Load
 * copies the global into both controls, the scroll bar writes its value into the text, and only OK
 * stores the text back into the global.
 */
#include "frmNumeroCopie.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;
using VariabiliGlobali::CopieStampa;

frmNumeroCopie::frmNumeroCopie() : Form(u"frmNumeroCopie"_s)
{
    setCaption(u"Numero di copie"_s);
    txtCopie = shell::campoTesto(this, u"txtCopie"_s);
    txtCopie->setMaxLength(3);
    forms::Eventi &e = forms::eventi(txtCopie);
    e.KeyPress = [this](int &k) { ModFormattazioneCampi::KeyPress_Numeri(*txtCopie, k); };
    e.LostFocus = [this] {
        ModFormattazioneCampi::LostFocus_Campo(*txtCopie);
        txtCopie_LostFocus();
    };
    vscCopie = new QScrollBar(Qt::Vertical, this);
    vscCopie->setObjectName(u"vscCopie"_s);
    vscCopie->setRange(0, 32767);
    connect(vscCopie, &QScrollBar::valueChanged, this, [this] { vscCopie_Change(); });
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdOk->setDefault(true);
    auto *g = new QGridLayout(this);
    g->addWidget(shell::etichetta(this, "Label1", u"Numero di copie"_s), 0, 0);
    g->addWidget(txtCopie, 0, 1);
    g->addWidget(vscCopie, 0, 2);
    g->addWidget(cmdOk, 1, 0, 1, 3, Qt::AlignRight);
}

void frmNumeroCopie::Form_Load()
{
    if (CopieStampa == 0)
        CopieStampa = 1;
    shell::centra(this);
    txtCopie->setText(QString::number(CopieStampa));
    // Signals are held back so that placing the scroll bar does not run vscCopie_Change. A stored
    // 1200 falls outside 1 to 999, and both controls then start at 1.
    const QSignalBlocker quieto(vscCopie);
    if (CopieStampa >= 1 && CopieStampa <= 999) {
        vscCopie->setValue(CopieStampa);
    } else {
        vscCopie->setValue(1);
        txtCopie->setText(u"1"_s);
    }
}

void frmNumeroCopie::vscCopie_Change()
{
    // Zero is not a valid count: setting 1 emits valueChanged again, and that second call writes
    // the text.
    if (vscCopie->value() == 0)
        vscCopie->setValue(1);
    else
        txtCopie->setText(QString::number(vscCopie->value()));
}

void frmNumeroCopie::txtCopie_LostFocus()
{
    if (txtCopie->text().toInt() < 1)
        txtCopie->setText(u"1"_s);
}

void frmNumeroCopie::cmdOk_Click()
{
    // Enter can press the default button without the field losing focus, so the minimum of 1 is
    // applied here too.
    txtCopie_LostFocus();
    CopieStampa = txtCopie->text().toInt();
    Unload();
}

void frmNumeroCopie::Form_Activate()
{
    // Kept so that Form_Deactivate can restore the pointer.
    puntatore_ = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
}

void frmNumeroCopie::Form_Deactivate() { forms::setMousePointer(puntatore_); }
