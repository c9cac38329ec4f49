/*
 * Asks for one name in a small dialog and leaves the answer in two public fields, touching no
 * database. Loading the form puts both fields in the cancelled state, and only OK with a non-blank
 * text changes that. Both handlers set the fields before unloading, so the result is complete once
 * the form closes.
 */
#include "frmStampeParametricheDuplica.h"
#include "ControlliStampeParametriche.h"
#include "FunzioniComuniFinestre.h"
#include "ModFormattazioneCampiFinestre.h"
#include "prompter.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace printing::parametriche;

frmStampeParametricheDuplica::frmStampeParametricheDuplica() : Form(QStringLiteral("frmStampeParametricheDuplica"))
{
    setCaption(QStringLiteral("Duplica la stampa parametrica corrente"));
    txtNomeNuovaStampa = CampoTesto(this, "txtNomeNuovaStampa");
    cmdOk = Pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    cmdAnnulla = Pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    auto *l = new QGridLayout(this);
    l->addWidget(Etichetta(this, "lblNomeNuovaStampa", QStringLiteral("Nome nuova stampa")), 0, 0);
    l->addWidget(txtNomeNuovaStampa, 0, 1, 1, 2);
    l->setColumnStretch(0, 1);
    l->addWidget(cmdOk, 1, 1);
    l->addWidget(cmdAnnulla, 1, 2);
    setMinimumWidth(380);
}

void frmStampeParametricheDuplica::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    ModFormattazioneCampi::InizializzaForm(*this, 315);
    // Closing the window is a cancel.
    NomeNuovaStampa.clear();
    Risposta = false;
}

void frmStampeParametricheDuplica::cmdOk_Click()
{
    // A text of blanks trims to nothing and is refused; the form stays open for another try.
    if (txtNomeNuovaStampa->text().trimmed().isEmpty()) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Campo obbligatorio."), forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtNomeNuovaStampa);
        return;
    }
    // Stored trimmed: "  Prova " becomes "Prova". Whether that name is already taken is not tested
    // here.
    NomeNuovaStampa = txtNomeNuovaStampa->text().trimmed();
    Risposta = true;
    Unload();
}

void frmStampeParametricheDuplica::cmdAnnulla_Click()
{
    NomeNuovaStampa.clear();
    Risposta = false;
    Unload();
}
