/*
 * Asks for a due date and a payment type and reports both once, as the window unloads. The caller
 * sets Tipo_di_Effetto to preselect a type and Esito to receive the answer before the window
 * loads. Either button ends in Unload, and Form_Unload decides by confermato_ whether the values
 * survive.
 */
#include "frmUnificaScadenze.h"
#include "Avvisi.h"
#include "CampiScadenze.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

frmUnificaScadenze::frmUnificaScadenze() : forms::Form(u"frmUnificaScadenze"_s)
{
    setCaption(u"Unifica Scadenze"_s);
    auto *dati = new QGroupBox(u"Dati per la nuova scadenza generata"_s, this);
    txtDataScadenza = shell::campoData(dati, u"txtDataScadenza"_s);
    cmbTipoPagamento = new QComboBox(dati);
    cmbTipoPagamento->setObjectName(u"cmbTipoPagamento"_s);
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdChiudi = shell::pulsante(this, "cmdChiudi", u"Chiudi"_s, [this] { cmdChiudi_Click(); });
    ImpostaPulsanteCancel(cmdChiudi);
    auto *g = new QGridLayout(dati);
    g->addWidget(shell::etichetta(dati, "lblDataScadenza", u"Data  scad."_s), 0, 0);
    g->addWidget(txtDataScadenza, 0, 1);
    g->addWidget(shell::etichetta(dati, "lblTipoPagamento", u"Tipo pagamento"_s), 1, 0);
    g->addWidget(cmbTipoPagamento, 1, 1);
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(dati);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdChiudi}));
    // Today's date when it gets the focus empty, the hint, the date check on leaving.
    Scadenze::ImpostaDataProposta(*txtDataScadenza, u" Digitare la Data di scadenza del Pagamento"_s);
}

void frmUnificaScadenze::Form_Load()
{
    cmbTipoPagamento->addItems({u"RD Rimessa diretta"_s, u"CO Contanti"_s, u"RB Ric.Bancaria"_s, u"TR Tratta"_s,
                                u"AB Avviso banc."_s, u"CE Cessioni"_s, u"BO Bonifico"_s, u"AC Assegno Cir."_s,
                                u"CT Contrassegno"_s, u"RI R.I.D."_s});
    // The first two characters of an entry are its code: "RB" selects "RB Ric.Bancaria", at
    // position 2. An unknown or empty code leaves the first entry, "RD", selected.
    for (int i = 0; i < cmbTipoPagamento->count(); ++i)
        if (cmbTipoPagamento->itemText(i).left(2) == Tipo_di_Effetto)
            cmbTipoPagamento->setCurrentIndex(i);
}

void frmUnificaScadenze::cmdOk_Click()
{
    // An empty text stands for a missing date; the window then stays open with the focus on the
    // field.
    if (Scadenze::TestoData(Scadenze::DataCampo(*txtDataScadenza)).isEmpty()) {
        forms::Beep();
        FunzioniComuni::Avviso(u"Campo obbligatorio."_s, forms::vbExclamation, u"Unifica Scadenze"_s);
        txtDataScadenza->setFocus();
        return;
    }
    Data_Scadenza = Scadenze::TestoData(Scadenze::DataCampo(*txtDataScadenza));
    Tipo_di_Effetto = cmbTipoPagamento->currentText().left(2);
    // Must be set before Unload, otherwise Form_Unload would clear the two values just stored.
    confermato_ = true;
    Unload();
}

void frmUnificaScadenze::cmdChiudi_Click()
{
    Data_Scadenza.clear();
    Tipo_di_Effetto.clear();
    Unload();
}

void frmUnificaScadenze::Form_Unload(bool &)
{
    // Closed any other way than by OK: nothing chosen.
    if (!confermato_) {
        Data_Scadenza.clear();
        Tipo_di_Effetto.clear();
    }
    // Esito is optional. It comes after the clearing, so a cancelled window reports two empty
    // strings.
    if (Esito)
        Esito(Tipo_di_Effetto, Data_Scadenza);
}
