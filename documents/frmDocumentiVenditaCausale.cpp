// The sales-document window: the warehouse causal, the payment term, the
// agents and the sales clerk, the transport codes.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "daoerror.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::RecordLetto;

namespace {

// The agent's "Calcolo provvigione": "A" per article, anything else per customer.
int indiceCalcoloProvv(const RecordLetto &agente)
{
    // With no value stored the comparison runs against an empty string, so such an agent counts as
    // per customer.
    return agente.valore(u"Calcolo provvigione"_s, QString()).toString() == u"A"_s ? DocumentiVendita::PerArticolo
                                                                                  : DocumentiVendita::PerCliente;
}

} // namespace

// ---------------------------------------------------------------- the causal

void frmDocumentiVendita::txtCodiceCausale_LostFocus() { lascia(txtCodiceCausale); }

// Works in a fixed order: normalise the code, look it up, stop if it is unchanged, then apply the
// record to the window. The members set here, TipoControparte, PrezzoProposto and SerieProposta,
// are set again by RefreshCampiCollegatiAllaCausale, so the two must read the same columns with
// the same defaults.
void frmDocumentiVendita::convalidaCausale()
{
    zeri(txtCodiceCausale, 3);
    if (txtCodiceCausale->text().isEmpty()) {
        txtDescrizioneCausale->clear();
        return;
    }
    try {
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        RecordLetto causale(u"Causali di Magazzino"_s, {txtCodiceCausale->text()});
        // An unknown code returns before anything is written, so the description and the members
        // still belong to the causal read before.
        if (!causale.trovato()) {
            avviso(T::CausaleNonInArchivio, T::TitoloCausale);
            rimanda(txtCodiceCausale);
            return;
        }
        // Tested after the lookup, so a missing record is reported even when the text has not
        // changed. Past this point the status, the transport causal and the counterparty may be
        // overwritten, which must not happen merely because the user passed through the field.
        if (MFC::LostFocus_Invariato(*txtCodiceCausale))
            return;
        scrivi(txtDescrizioneCausale, causale.testo(u"Descrizione Causale"_s));
        // The label is the record of which counterparty the window now shows. It has to be read
        // before the assignments further down change it, or the comparison with TipoControparte
        // would find no difference.
        const QString mostrata = lblCliFo->text() == T::Cliente    ? u"C"_s
                                 : lblCliFo->text() == T::Fornitore ? u"F"_s
                                                                    : QString();
        TipoControparte = causale.valore(u"Controparte"_s, QString()).toString();

        // A causal that cannot serve the document is said so; its data are
        // applied all the same, and the save decides.
        auto rifiuta = [this](const QString &testo) {
            avviso(testo, T::TitoloCausale);
            rimanda(txtCodiceCausale);
        };
        // This test stands apart from the chain below it, so one causal can raise two messages:
        // with an empty counterparty on a FATTURA, both this one and CausaleNonCliente appear.
        if (TipoControparte.trimmed().isEmpty())
            rifiuta(T::CausaleSenzaControparte);
        // At most one branch of this chain fires, since docVe_ holds a single document type. An
        // ORDINE needs "+" in the ordered quantity, an IMPEGNO needs it in the committed quantity,
        // and the three invoice types need counterparty "C".
        if (docVe_ == u"ORDINE"_s && causale.valore(u"Qta  Ordinato"_s, QString()).toString() != u"+"_s)
            rifiuta(T::CausaleNonOrdinato);
        else if (docVe_ == u"IMPEGNO"_s && causale.valore(u"Qta Impegnato"_s, QString()).toString() != u"+"_s)
            rifiuta(T::CausaleNonImpegnato);
        else if ((docVe_ == u"FATTURA"_s || docVe_ == u"FATTURA ACCOMPAGNATORIA"_s || docVe_ == u"FATTURA DIFFERITA"_s)
                 && TipoControparte != u"C"_s)
            rifiuta(T::CausaleNonCliente);

        // A counterparty other than "C" or "F" leaves the label as it was.
        if (TipoControparte == u"C"_s)
            lblCliFo->setText(T::Cliente);
        else if (TipoControparte == u"F"_s)
            lblCliFo->setText(T::Fornitore);
        // Example: the label says Cliente, so mostrata is "C"; a causal with "F" has just turned
        // the label to Fornitore, and the customer code typed earlier is dropped. With a second
        // "C" causal the code stays.
        if (mostrata != TipoControparte) {
            // Another kind of counterparty: the one shown goes.
            txtCodiceCliente->clear();
            // Clearing the text from code moves no focus, so the handler is called by hand.
            txtCodiceCliente_LostFocus();
        }
        // TipoDi can give a null pointer, hence the test before DatiTrasporto. Document types
        // without transport data keep their transport causal fields untouched.
        if (const DocumentiVendita::TipoDocumento *tipo = DocumentiVendita::TipoDi(docVe_); tipo && tipo->DatiTrasporto()) {
            scrivi(txtCodCausale, causale.testo(u"Cod Causale Trasporto"_s));
            scrivi(txtDesCausale, causale.testo(u"Des Causale Trasporto"_s));
        }
        // Types 0 and 2 select DaNonFatturare and 1 selects DaFatturare; another number leaves the
        // list where it is. The default of 0 puts a record without a value in the first group.
        const qint64 tipoDdt = causale.valore(u"Tipo ddt"_s, 0).toLongLong();
        if (tipoDdt == 0 || tipoDdt == 2)
            cmbStatoDoc->setCurrentIndex(DocumentiVendita::DaNonFatturare);
        else if (tipoDdt == 1)
            cmbStatoDoc->setCurrentIndex(DocumentiVendita::DaFatturare);
        // Only "P" opens the price list number and its label; the default "N" keeps them disabled.
        PrezzoProposto = causale.valore(u"Prezzo proposto"_s, u"N"_s).toString();
        for (QWidget *c : std::initializer_list<QWidget *>{txtNumeroListino, lblListino})
            PrezzoProposto == u"P"_s ? FunzioniComuni::AbilitaPerTipo(*c) : FunzioniComuni::DisabilitaPerTipo(*c);
        SerieProposta = causale.valore(u"Serie Proposta"_s, QString()).toString();
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestitoCausale + QString::number(e.Number()), T::AttenzioneEsclamativo, forms::vbCritical);
    }
}

// The quiet counterpart of convalidaCausale: it reloads the description and the three members but
// gives no warning and leaves the status, the transport causal and the counterparty code alone. It
// catches nothing, so a DaoError reaches the caller.
void frmDocumentiVendita::RefreshCampiCollegatiAllaCausale()
{
    RecordLetto causale(u"Causali di Magazzino"_s, {txtCodiceCausale->text().trimmed()});
    if (!causale.trovato())
        return;
    scrivi(txtDescrizioneCausale, causale.testo(u"Descrizione Causale"_s));
    TipoControparte = causale.valore(u"Controparte"_s, QString()).toString();
    PrezzoProposto = causale.valore(u"Prezzo proposto"_s, u"N"_s).toString();
    SerieProposta = causale.valore(u"Serie Proposta"_s, QString()).toString();
}

// ---------------------------------------------------------------- payment

void frmDocumentiVendita::txtCodicePagamento_LostFocus() { lascia(txtCodicePagamento); }

// Totals are recalculated at the end when a changed term has been applied or the code is empty. An
// unknown code, an unchanged one and a database error all return earlier.
void frmDocumentiVendita::convalidaPagamento()
{
    zeri(txtCodicePagamento, 3);
    try {
        if (!txtCodicePagamento->text().isEmpty()) {
            FunzioniComuni::CursoreClessidraTemporaneo clessidra;
            RecordLetto pagamento(u"Pagamenti"_s, {txtCodicePagamento->text()});
            if (!pagamento.trovato()) {
                avviso(T::PagamentoNonInArchivio);
                rimanda(txtCodicePagamento);
                return;
            }
            // Keeps expenses, discount and start date that were altered by hand after this same
            // term was applied.
            if (MFC::LostFocus_Invariato(*txtCodicePagamento))
                return;
            scrivi(txtDesPagamento, pagamento.testo(u"Descrizione Pagamento"_s));
            // An empty optional means that no expenses are charged, which is how an unticked
            // chkAddebitoSpese reaches proponiSpeseIncasso.
            proponiSpeseIncasso(chkAddebitoSpese->isChecked()
                                    ? std::optional(pagamento.valore(u"Spese incasso"_s, 0).toCurrency())
                                    : std::nullopt);
            scrivi(txtScontoPagamento, pagamento.testo(u"Sconto pagamento"_s));
            // "DD" is the one value that opens the start date for typing; the other branch closes
            // both the field and its label.
            if (pagamento.valore(u"Flag Inizio Scadenza"_s, QString()).toString() == u"DD"_s) {
                FunzioniComuni::AbilitaControllo(*txtInizioScadenza);
                lblInizioScadenza->setEnabled(true);
                // The null default lets a term without a date be told apart, so the field is
                // written empty and toDate is not called on a null.
                const vb::Variant inizio = pagamento.valore(u"Data Diversa Inizio"_s, vb::Variant::null());
                scrivi(txtInizioScadenza, inizio.isNull() ? QString() : inizio.toDate().toString(u"dd/MM/yyyy"_s));
            } else {
                FunzioniComuni::DisabilitaPerTipo(*txtInizioScadenza);
                FunzioniComuni::DisabilitaPerTipo(*lblInizioScadenza);
            }
        } else {
            svuota({txtDesPagamento, txtScontoPagamento});
            txtSpeseDiIncasso->setText(u"0"_s);
            // Besides writing "0", this replaces the remembered proposal, so a later
            // convertiSpeseProposte cannot bring back the expenses of the former term.
            proponiSpeseIncasso(std::nullopt);
            svuota({txtInizioScadenza});
            FunzioniComuni::DisabilitaPerTipo(*txtInizioScadenza);
            FunzioniComuni::DisabilitaPerTipo(*lblInizioScadenza);
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::MsgBox(T::ErrorePagamenti + QString::number(e.Number()), forms::vbOKOnly);
        return;
    }
    Calcola_Totali_Doc();
}

// Writes the expenses and remembers them in two forms: the amount in account currency, and the
// figure the field shows. convertiSpeseProposte relies on that pair.
void frmDocumentiVendita::proponiSpeseIncasso(std::optional<vb::Currency> inConto)
{
    // The expenses are in the account currency: into the document's at its rate.
    double cambio = cambioDigitato();
    if (inConto)
        scrivi(txtSpeseDiIncasso, FunzioniComuni::FormattaImportoValuta(FunzioniComuni::ConvertiInValuta(*inConto, cambio),
                                                                        txtCodValuta->text()));
    else
        scrivi(txtSpeseDiIncasso, u"0"_s);
    cambioSpese_ = cambioDigitato();
    // The shown figure is read back from the field after formatting, so the later comparison is
    // between two values obtained the same way. Comparing with the unformatted conversion could
    // take a rounding difference for a user's edit.
    speseProposte_ = SpeseProposte{inConto, importoDigitato(txtSpeseDiIncasso)};
}

// Brings proposed expenses to the current exchange rate, provided the user has not replaced them.
void frmDocumentiVendita::convertiSpeseProposte()
{
    // Example: the proposal left 5 in the field and the user typed 7; 7 differs from mostrate, so
    // the typed amount stays.
    if (!speseProposte_ || importoDigitato(txtSpeseDiIncasso) != speseProposte_->mostrate)
        return;
    const QString prima = txtSpeseDiIncasso->Text();
    // Starts again from the account currency amount and not from the shown one, so repeated rate
    // changes do not pile up rounding. The argument is passed by value, which matters because the
    // call overwrites speseProposte_ itself.
    proponiSpeseIncasso(speseProposte_->inConto);
    if (txtSpeseDiIncasso->Text() != prima)
        Calcola_Totali_Doc();
}

// ---------------------------------------------------------------- agents and sales clerk

void frmDocumentiVendita::abilitaSubagente(bool abilita)
{
    for (QWidget *c : std::initializer_list<QWidget *>{txtCodSubagente, lblSubAgente, txtScaglioneSubagente})
        abilita ? FunzioniComuni::AbilitaPerTipo(*c) : FunzioniComuni::DisabilitaPerTipo(*c);
}

void frmDocumentiVendita::txtCodAgente_LostFocus() { lascia(txtCodAgente); }

// Unlike the causal and payment checks, this one has no catch: a DaoError goes on to the caller.
void frmDocumentiVendita::convalidaAgente()
{
    zeri(txtCodAgente, 6);
    if (txtCodAgente->text().isEmpty()) {
        svuota({txtRagAgente});
        // With no agent the rule returns to PerArticolo, whereas an agent whose record lacks "A"
        // gets PerCliente.
        cmbCalcoloProvv->setCurrentIndex(DocumentiVendita::PerArticolo);
        svuota({txtCodSubagente});
        // A sub-agent cannot remain without an agent, so its code is emptied and its own handler
        // run before the fields are disabled.
        txtCodSubagente_LostFocus();
        abilitaSubagente(false);
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    RecordLetto agente(u"Anagrafica Agenti"_s, {txtCodAgente->text()});
    if (!agente.trovato()) {
        avviso(T::AgenteNonInArchivio);
        rimanda(txtCodAgente);
        return;
    }
    // A calculation rule picked by hand in the list survives leaving the field with the same
    // agent.
    if (MFC::LostFocus_Invariato(*txtCodAgente))
        return;
    scrivi(txtRagAgente, agente.testo(u"Ragione Sociale"_s));
    cmbCalcoloProvv->setCurrentIndex(indiceCalcoloProvv(agente));
    abilitaSubagente(true);
}

void frmDocumentiVendita::mostraCalcoloProvvAgente()
{
    // The rows stay as stored: only the list shows the rule. An agent no
    // longer on file leaves it as the emptied window has it.
    const QString codice = txtCodAgente->text();
    if (codice.trimmed().isEmpty())
        return;
    RecordLetto agente(u"Anagrafica Agenti"_s, {codice});
    if (agente.trovato())
        cmbCalcoloProvv->setCurrentIndex(indiceCalcoloProvv(agente));
}

void frmDocumentiVendita::txtCodAgente_KeyUp()
{
    // Enables the sub-agent fields while the code is still being typed. Tab skips disabled
    // widgets, so waiting for the lookup on leaving would send the focus past them.
    if (!txtCodAgente->text().isEmpty())
        abilitaSubagente(true);
}

void frmDocumentiVendita::txtCodSubagente_LostFocus() { lascia(txtCodSubagente); }

// Sub-agents are looked up in the same table as agents; what differs is the commission bracket,
// which falls back to "0".
void frmDocumentiVendita::convalidaSubagente()
{
    zeri(txtCodSubagente, 6);
    if (txtCodSubagente->text().isEmpty()) {
        svuota({txtRagSubagente});
        scaglioneSubagenteVuoto_ = false;
        scrivi(txtScaglioneSubagente, u"0"_s);
        return;
    }
    FunzioniComuni::CursoreClessidraTemporaneo clessidra;
    RecordLetto subagente(u"Anagrafica Agenti"_s, {txtCodSubagente->text()});
    if (!subagente.trovato()) {
        avviso(T::SubagenteNonInArchivio);
        rimanda(txtCodSubagente);
        return;
    }
    if (MFC::LostFocus_Invariato(*txtCodSubagente))
        return;
    scrivi(txtRagSubagente, subagente.testo(u"Ragione Sociale"_s));
    // The exchange stands first so that it always runs and the flag is used up once. With the flag
    // set, a bracket of "3" becomes "0"; with it clear, "3" stays and only an empty field becomes
    // "0".
    if (std::exchange(scaglioneSubagenteVuoto_, false) || txtScaglioneSubagente->text().isEmpty())
        scrivi(txtScaglioneSubagente, u"0"_s);
}

void frmDocumentiVendita::txtCodSubagente_KeyUp()
{
    if (!txtCodSubagente->text().isEmpty())
        FunzioniComuni::AbilitaPerTipo(*txtScaglioneSubagente);
}

void frmDocumentiVendita::txtCodCommesso_LostFocus() { lascia(txtCodCommesso); }

void frmDocumentiVendita::convalidaCommesso()
{
    const QString codice = txtCodCommesso->text().trimmed();
    // Tested on the trimmed text, so a code made of spaces counts as empty and is wiped from the
    // field too.
    if (codice.isEmpty()) {
        svuota({txtCodCommesso, txtRagCommesso});
        return;
    }
    try {
        zeri(txtCodCommesso, 6);
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        RecordLetto commesso(u"Anagrafiche comuni"_s, {txtCodCommesso->text()});
        if (!commesso.trovato()) {
            avviso(T::CodiceNonInArchivio);
            rimanda(txtCodCommesso);
            return;
        }
        if (MFC::LostFocus_Invariato(*txtCodCommesso))
            return;
        scrivi(txtRagCommesso, commesso.testo(u"Ragione Sociale"_s));
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreAnagraficheComuni + QString::number(e.Number()));
        FunzioniComuni::MessaggioStato(u" "_s);
    }
}

// ---------------------------------------------------------------- transport codes

void frmDocumentiVendita::txtCodVettore_LostFocus() { lascia(txtCodVettore); }
void frmDocumentiVendita::txtCodAspettoBeni_LostFocus() { lascia(txtCodAspettoBeni); }
void frmDocumentiVendita::txtCodCausale_LostFocus() { lascia(txtCodCausale); }
void frmDocumentiVendita::txtCodPorto_LostFocus() { lascia(txtCodPorto); }
void frmDocumentiVendita::txtCodMezzo_LostFocus() { lascia(txtCodMezzo); }

void frmDocumentiVendita::convalidaVettore()
{
    // The test is numeric, so a code of zeros is treated like an empty one: the name is cleared
    // and no record is read.
    if (MFC::ConvertiNumero(txtCodVettore->text()) == 0) {
        svuota({txtRagVettore});
        return;
    }
    try {
        zeri(txtCodVettore, 6);
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        // Carriers are kept among the suppliers, so the code is a supplier code.
        RecordLetto vettore(u"Anagrafica Fornitori"_s, {txtCodVettore->text()});
        if (!vettore.trovato()) {
            avviso(T::CodiceNonInArchivio);
            rimanda(txtCodVettore);
            return;
        }
        scrivi(txtRagVettore, vettore.testo(u"Ragione Sociale"_s));
    } catch (const dao::DaoError &e) {
        avviso(T::ErroreNonGestito + QString::number(e.Number()));
    }
}

// Appearance of goods ("A"), transport causal ("C"), port ("P"), means of
// transport ("M", which also gives its flag) in "Spedizioni".
void frmDocumentiVendita::convalidaSpedizione(QLineEdit *codice, const QString &tipoRecord, QLineEdit *descrizione,
                                              bool avvisoStop)
{
    if (MFC::ConvertiNumero(codice->text()) == 0) {
        svuota({descrizione});
        return;
    }
    const bool mezzo = tipoRecord == u"M"_s;
    try {
        zeri(codice, 2, false);
        FunzioniComuni::CursoreClessidraTemporaneo clessidra;
        // The key has two parts, record type and code, so the same code may exist once for "A" and
        // again for "M" with different descriptions.
        RecordLetto spedizione(u"Spedizioni"_s, {tipoRecord, codice->text()});
        if (!spedizione.trovato()) {
            avviso(mezzo ? T::CodiceNonInArchivio : T::CodiceNonInArchivioEsclamativo);
            rimanda(codice);
            return;
        }
        scrivi(descrizione, spedizione.testo(u"Descrizione"_s));
        if (mezzo)
            scrivi(txtFlagMezzo, spedizione.valore(u"Mezzo di trasporto"_s, 0).toString());
    } catch (const dao::DaoError &e) {
        // The flag affects just the look of the database error message, not the lookup or the
        // warning for an unknown code.
        if (avvisoStop)
            avviso(T::ErroreNonGestito + QString::number(e.Number()), T::AttenzioneEsclamativo, forms::vbCritical);
        else
            avviso(T::ErroreNonGestito + QString::number(e.Number()));
    }
}

// A commission bracket: a digit or "N".
void frmDocumentiVendita::tastoScaglione(int &keyAscii)
{
    // Folded to upper case before the test, so a typed "n" is accepted and arrives as "N".
    if (keyAscii == u'n')
        keyAscii = u'N';
    if (keyAscii == forms::vbKeyBack || (keyAscii >= u'0' && keyAscii <= u'9') || keyAscii == u'N')
        return;
    forms::Beep();
    // keyAscii is a reference, so the caller sees the 0 that marks the key as refused. An "x" ends
    // here with a beep, while "7" and backspace have already returned unchanged.
    keyAscii = 0;
}
