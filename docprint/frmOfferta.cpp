/*
 * Lets the user edit three texts kept on a document window and print that document as an offer.
 * The window is reached through a global pointer: loading copies its texts into the fields, and
 * printing or unloading copies them back, trimmed. Typing marks the document modified at once,
 * before anything is copied. The pointer must therefore be set before the dialog loads and stay
 * valid until it has unloaded.
 */
#include "frmOfferta.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace docprint {

// Not owned here. While it is null the dialog still opens, but loading, saving and printing do
// nothing with the document.
DocumentiVendita::FinestraDocumento *FormDocumentoOfferta = nullptr;

frmOfferta::frmOfferta() : forms::Form(u"frmOfferta"_s)
{
    setCaption(u"Offerta"_s);
    auto *corpo = new QVBoxLayout(this);
    auto *griglia = new QGridLayout;
    txtOggetto = shell::campoTesto(this, u"txtOggetto"_s, 255, u" Digitare l'oggetto da indicare sull'offerta."_s);
    txtAttenzione = shell::campoTesto(this, u"txtAttenzione"_s, 255,
                                      u" Digitare il nome del soggetto a cui è indirizzata l'offerta"_s);
    txtConsegna = shell::campoTesto(this, u"txtConsegna"_s, 255, u" Digitare le note riguardanti la consegna"_s);
    int n = 0;
    for (const auto &[nome, testo, campo] : {std::tuple{"lblOggetto", u"Oggetto"_s, txtOggetto},
                                            std::tuple{"lblAttenzione", u"All'attenzione di"_s, txtAttenzione},
                                            std::tuple{"lblConsegna", u"Consegna"_s, txtConsegna}}) {
        griglia->addWidget(shell::etichetta(this, nome, testo), n, 0);
        // The row number advances only after the field is placed, so a label and its field share a
        // row: the subject on 0, the delivery on 2.
        griglia->addWidget(campo, n++, 1);
        campo->setMinimumWidth(360);
        // The pointer is tested at each change, not captured when the dialog is built.
        forms::eventi(campo).Change = [] {
            if (FormDocumentoOfferta)
                FormDocumentoOfferta->setModificato(true);
        };
    }
    corpo->addLayout(griglia);
    auto *avviso = shell::etichetta(this, "lblAvviso",
                                    u"Attenzione: i prezzi unitari e gli importi stampati sull'offerta saranno decurtati degli "
                                    "sconti articolo, sconti cliente e sconti pagamento."_s);
    avviso->setWordWrap(true);
    corpo->addWidget(avviso);
    cmdStampa = new QPushButton(u"&Stampa"_s, this);
    cmdStampa->setObjectName(u"cmdStampa"_s);
    cmdAlDoc = new QPushButton(u"&Al documento"_s, this);
    cmdAlDoc->setObjectName(u"cmdAlDoc"_s);
    corpo->addLayout(shell::pulsantiADestra({cmdStampa, cmdAlDoc}));
    forms::eventi(cmdStampa).Click = [this] { cmdStampa_Click(); };
    forms::eventi(cmdAlDoc).Click = [this] { cmdAlDoc_Click(); };
}

void frmOfferta::Form_Load()
{
    FunzioniComuni::CentraForm(*this);
    ModFormattazioneCampi::InizializzaForm(*this, 315);
    if (!FormDocumentoOfferta)
        return;
    // Filling the fields is not a change of the document.
    const bool modificato = FormDocumentoOfferta->Modificato();
    txtOggetto->setText(FormDocumentoOfferta->OFFOggetto);
    txtAttenzione->setText(FormDocumentoOfferta->OFFAttenzione);
    txtConsegna->setText(FormDocumentoOfferta->OFFConsegna);
    // Setting the texts above can run the Change handlers, which set the flag; putting back the
    // earlier value keeps an untouched document unmodified and an already modified one modified.
    FormDocumentoOfferta->setModificato(modificato);
}

// Leaves the cancel argument alone, so closing is never refused, and there is no way to discard
// what was typed.
void frmOfferta::Form_Unload(bool &) { SalvaVariabiliOfferta(); }

void frmOfferta::SalvaVariabiliOfferta()
{
    if (!FormDocumentoOfferta)
        return;
    // Blanks at the ends are dropped only in the stored copy: " Rossi " is kept as "Rossi" while
    // the field stays as typed.
    FormDocumentoOfferta->OFFOggetto = txtOggetto->text().trimmed();
    FormDocumentoOfferta->OFFAttenzione = txtAttenzione->text().trimmed();
    FormDocumentoOfferta->OFFConsegna = txtConsegna->text().trimmed();
}

void frmOfferta::cmdStampa_Click()
{
    // Must come before the print, which would otherwise start with the document window still
    // holding the texts last saved.
    SalvaVariabiliOfferta();
    if (FormDocumentoOfferta)
        FormDocumentoOfferta->StampaDocumento(u"Stampa_Offerte_Standard"_s);
}

// No save is needed here, since unloading runs Form_Unload.
void frmOfferta::cmdAlDoc_Click() { Unload(); }

} // namespace docprint
