/*
 * Asks for one date in a masked field and hands it over through the global
 * VariabiliGlobali::DataDiversaInizio. The global is written, and the window unloaded, only after
 * OK has read a real calendar date.
 */
#include "frmInserimentoDataDiversa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "prompter.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

frmInserimentoDataDiversa::frmInserimentoDataDiversa() : Form(u"frmInserimentoDataDiversa"_s)
{
    setCaption(u"Data inizio calcolo scadenze"_s);
    lblTitolo = shell::etichetta(this, "lblTitolo", u"Inserire la data iniziale calcolo scad."_s);
    txtDataDiversa = shell::campoData(this, u"txtDataDiversa"_s);
    forms::Eventi &e = forms::eventi(txtDataDiversa);
    e.GotFocus = [this] { txtDataDiversa_GotFocus(); };
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdOk->setDefault(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblTitolo);
    v->addWidget(txtDataDiversa);
    v->addWidget(cmdOk, 0, Qt::AlignRight);
}

void frmInserimentoDataDiversa::Form_Load() { shell::centra(this); }

void frmInserimentoDataDiversa::txtDataDiversa_GotFocus()
{
    ModFormattazioneCampi::ImpostaColoreSfondo(*txtDataDiversa, ModFormattazioneCampi::ColoreFocus());
    // Only a mask still wholly empty is filled with today's date; a date partly or fully typed is
    // kept when the focus comes back.
    if (txtDataDiversa->displayText() == u"__/__/____"_s)
        txtDataDiversa->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    FunzioniComuni::MessaggioStato(u" Digitare la data di inizio calcolo scadenze"_s);
}

void frmInserimentoDataDiversa::cmdOk_Click()
{
    // Strict parsing against the whole mask: an empty field, a half typed date or 31/02/2024 all
    // give an invalid QDate, so the window stays open with the text selected.
    const QDate data = QDate::fromString(txtDataDiversa->displayText(), u"dd/MM/yyyy"_s);
    if (!data.isValid()) {
        forms::Beep();
        forms::MsgBox(u"Campo obbligatorio."_s, forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtDataDiversa);
        return;
    }
    VariabiliGlobali::DataDiversaInizio = data;
    Unload();
}
