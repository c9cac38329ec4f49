/*
 * Collects the data of one document and has its maturities written by GeneraScadenzeDocumento of
 * the base window. aspetto() gives the base its names and texts, and the overrides decide which
 * fields a counterparty fills or empties. Leaving an amount recomputes the two derived fields, the
 * amount to split and the VAT percentage. Genera checks the required fields, recomputes both,
 * passes the amount to split on, and closes the window unless a code was refused.
 */
#include "frmGenerazioneScadenze.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Testi.h"
#include "modRete.h"
#include "vb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;
namespace T = Scadenze::Testi;

namespace {

QString tGenerazioneScadenze(const char *testo) { return QString::fromUtf8(testo); }

// A free function because its result is needed in the constructor's initialiser list, before any
// member of the window exists.
FinestraDocumentoScadenze::Aspetto aspetto()
{
    FinestraDocumentoScadenze::Aspetto a;
    a.nome = u"frmGenerazioneScadenze"_s;
    a.caption = tGenerazioneScadenze(T::kGenerazioneScadenze);
    a.codiceCliFor = u"txtCodiceCliente"_s;
    a.ragioneCliFor = u"txtRagioneSociale"_s;
    a.suggerimentoRagione = u" Digitare la Ragione Sociale del Cliente"_s;
    a.suggerimentoData = u" Digitare la Data della Fattura"_s;
    a.suggerimentoImporto = u" Digitare l'Importo della Fattura"_s;
    a.suggerimentoDesPagamento = u" Digitare la Descrizione del Pagamento"_s;
    a.erroreCliFor = tGenerazioneScadenze(T::kErroreCliForGenerazione);
    a.codiceErroreCliFor = tGenerazioneScadenze(T::kCodiceErroreUguale);
    a.stileErroreCliFor = forms::vbOKOnly;
    a.obbligatori[0] = T::kObbligatorioCODICECLIENTE;
    a.obbligatori[1] = T::kObbligatorioDATADOCUMENTO;
    a.obbligatori[2] = T::kObbligatorioNUMERODOCUMENTO;
    a.obbligatori[3] = T::kObbligatorioCODICEPAGAMENTO;
    a.obbligatori[4] = T::kObbligatorioIMPORTODOCUMENTO;
    a.ivaSpeseConSegno = false;
    return a;
}

// Reads the figure from the text shown in the box, so the derived fields agree with what the user
// sees.
Currency valoreGenerazioneScadenze(const ValutaBox *b) { return Currency(mfc::ConvertiNumero(b->Text())); }

} // namespace

// With an amount of 122 and a VAT of 22 the taxable part is 100 and the result 22 with two
// decimals.
QString Scadenze::AliquotaDocumento(Currency importo, Currency iva)
{
    // The divisor: it is 0 when the VAT equals the whole amount, for example 50 and 50, and the
    // test below leaves before the division.
    const Currency imponibile = importo - iva;
    if (iva == Currency() || imponibile == Currency())
        return u"0"_s;
    return vb::Format(iva.toDouble() / imponibile.toDouble() * 100, u"#0.00"_s);
}

frmGenerazioneScadenze::frmGenerazioneScadenze() : FinestraDocumentoScadenze(aspetto())
{
    lblPagamento->setText(u"Codice pagam."_s);
    txtDescrizione = shell::campoTesto(this, u"txtDescrizione"_s, 50,
                                       u" Digitare la descrizione relativa alla scadenza"_s);
    txtContoCorrente = shell::campoTesto(this, u"txtContoCorrente"_s, 30, u" Numero di conto"_s);
    txtDaFrazionare = shell::campoTesto(this, u"txtDaFrazionare"_s);
    txtAliquota = shell::campoTesto(this, u"txtAliquota"_s);
    // Both are computed by AggiornaCalcolati() and never typed, hence disabled.
    for (QLineEdit *calcolato : {txtDaFrazionare, txtAliquota}) {
        calcolato->setEnabled(false);
        calcolato->setAlignment(Qt::AlignRight);
    }
    cmdGeneraScadenze = shell::pulsante(this, "cmdGeneraScadenze", u"&Genera"_s, [this] { cmdGeneraScadenze_Click(); });
    forms::ComandoUnaVolta(cmdGeneraScadenze);   // the maturities written: once per press
    cmdGeneraScadenze->setToolTip(u"Genera le scadenze"_s);
    forms::eventi(cmdGeneraScadenze).GotFocus = [] {
        FunzioniComuni::MessaggioStato(u" Premere per Generare le Scadenze"_s);
    };
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { cmdAnnulla_Click(); });
    forms::eventi(cmdAnnulla).GotFocus = [] { FunzioniComuni::MessaggioStato(u" Premere per Annullare la videata"_s); };
    // The handler each box already has runs first and may rewrite its text; the derived fields are
    // then computed from what it leaves. Of these four, the charges enter neither figure.
    for (ValutaBox *b : {txtImportoDocumento, txtImportoIva, txtImportoSpese, txtAcconto}) {
        forms::Eventi &e = forms::eventi(b);
        e.LostFocus = [this, esce = e.LostFocus] {
            if (esce)
                esce();
            AggiornaCalcolati();
        };
    }

    auto *dati = new QGridLayout;
    // r is the current grid row. The r++ stands on the last widget of each row, so a widget added
    // to a row must come before it with a plain r.
    int r = 0;
    dati->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s), r, 0);
    dati->addWidget(cmbTipo, r++, 1);
    dati->addWidget(shell::etichetta(this, "lblCodiceCliente", u"Codice cli/for"_s), r, 0);
    dati->addWidget(txtCodiceCliFor, r, 1);
    dati->addWidget(txtRagioneCliFor, r++, 2, 1, 3);
    dati->addWidget(shell::etichetta(this, "lblDataDocumento", u"Data  docum."_s), r, 0);
    dati->addWidget(txtDataDocumento, r++, 1);
    dati->addWidget(shell::etichetta(this, "lblNumeroDocumento", u"Numero doc."_s), r, 0);
    dati->addWidget(txtNumeroDocumento, r, 1);
    dati->addWidget(txtSerie, r++, 2);
    dati->addWidget(lblPagamento, r, 0);
    dati->addWidget(txtCodicePagamento, r, 1);
    dati->addWidget(txtDesPagamento, r++, 2, 1, 3);
    dati->addWidget(lblValuta, r, 0);
    dati->addWidget(txtCodValuta, r, 1);
    dati->addWidget(txtDesValuta, r, 2);
    dati->addWidget(shell::etichetta(this, "lblCambio", u"Cambio"_s), r, 3);
    dati->addWidget(txtCambio, r++, 4);
    dati->addWidget(shell::etichetta(this, "lblDescrizione", u"Descrizione"_s), r, 0);
    dati->addWidget(txtDescrizione, r++, 1, 1, 4);
    dati->addWidget(shell::etichetta(this, "lblContoCorrente", u"C/C"_s), r, 0);
    dati->addWidget(txtContoCorrente, r++, 1, 1, 3);

    auto *importi = new QGroupBox(u"Importi del documento"_s, this);
    importi->setObjectName(u"fraImporti"_s);
    auto *g = new QGridLayout(importi);
    // Each pair becomes one row, in this order. The labels are made in the loop, while the boxes
    // already exist and only move into the group.
    const std::pair<const char *, QWidget *> righe[] = {
        {"Totale docum.", txtImportoDocumento}, {"Totale iva", txtImportoIva}, {"Totale spese", txtImportoSpese},
        {"Acconto", txtAcconto}, {"Omaggi", txtOmaggi}, {"Da frazionare", txtDaFrazionare}, {"%", txtAliquota},
    };
    // Starts again from 0, as the group has a grid of its own.
    r = 0;
    for (const auto &[etichetta, controllo] : righe) {
        g->addWidget(new QLabel(tGenerazioneScadenze(etichetta), importi), r, 0);
        g->addWidget(controllo, r++, 1);
    }
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(dati);
    tutto->addWidget(importi);
    tutto->addLayout(shell::pulsantiADestra({cmdGeneraScadenze, cmdAnnulla}));
}

// The exchange rate of 1 is written after the general set-up of the fields, so nothing in that
// set-up can overwrite it.
void frmGenerazioneScadenze::Form_Load()
{
    ImpostaCampiCodice();
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    shell::centra(this);
}

// Releases the database locks however the window closes, after Genera as after Annulla.
void frmGenerazioneScadenze::Form_Unload(bool &)
{
    modRete::RilasciaBlocchiDB();
    FunzioniComuni::MessaggioStato(tGenerazioneScadenze(T::kPronto));
}

// Brings the name and proposes the counterparty's own payment terms, over any already typed. The
// empty string is the default handed to valore() for each field.
void frmGenerazioneScadenze::RiempiControparte(const FunzioniComuni::RecordLetto &r)
{
    auto testo = [&r](const QString &campo) { return r.valore(campo, QString()).toString(); };
    txtRagioneCliFor->setText(testo(u"Ragione Sociale"_s));
    txtCodicePagamento->setText(testo(u"Codice Pagamento"_s));
    txtDesPagamento->setText(testo(u"Descrizione Pagamento"_s));
}

// Empties the name only: the payment code and its description stay as they are.
void frmGenerazioneScadenze::SvuotaControparte() { txtRagioneCliFor->clear(); }

// For an amount of 1220, a down payment of 220 and a VAT of 220, it shows 1000 to split and 220 /
// 1000, that is 22 per cent. A down payment above the amount gives a negative figure.
void frmGenerazioneScadenze::AggiornaCalcolati()
{
    const Currency importo = valoreGenerazioneScadenze(txtImportoDocumento);
    txtDaFrazionare->setText(FunzioniComuni::FormattaImportoValuta(importo - valoreGenerazioneScadenze(txtAcconto)));
    txtAliquota->setText(Scadenze::AliquotaDocumento(importo, valoreGenerazioneScadenze(txtImportoIva)));
}

void frmGenerazioneScadenze::cmdGeneraScadenze_Click()
{
    if (!Verifica_campi_obbligatori())
        return;
    // The amount passed on is read back from txtDaFrazionare, so that field must first match the
    // amounts as they stand at this press.
    AggiornaCalcolati();
    // A code refused: the window stays, on its field.
    if (GeneraScadenzeDocumento(Currency(mfc::ConvertiNumero(txtDaFrazionare->text())), txtDescrizione->text(),
                                txtContoCorrente->text(), std::nullopt)
        == Generazione::CodiceRifiutato)
        return;
    // Reached with every outcome other than a refused code.
    Unload();
}

// Closes without writing; the locks are released in Form_Unload.
void frmGenerazioneScadenze::cmdAnnulla_Click() { Unload(); }
