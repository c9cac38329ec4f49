// The sales-document window: what leaving the article code proposes, the
// reader's Enter, the units of measure, the price windows and the handlers of
// the entry fields.
#include "BoxNumerico.h"
#include "CifreASchermo.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniPrezzi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "PropostaArticolo.h"
#include "Testi.h"
#include "VariabiliGlobali.h"
#include "frmDocumentiVendita.h"
#include "prompter.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <utility>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using documents::RigaDocumento;
using namespace Qt::Literals::StringLiterals;

namespace {

// Character code of Enter as the KeyPress handlers receive it. They set the key to 0 once they
// have dealt with it, so the field does not act on it as well.
constexpr int kInvio = 13;

// The values of a line of the unit list, kept with it: a click takes them
// from here, not from the line's columns, which a long value pushes on.
constexpr int kValoriUnita = Qt::UserRole;

// A line of the unit list: unit, factor, price, net and gross weight,
// volume, each left-aligned in its columns; a number longer than its columns
// is shown whole, a blank after it and the rest of the line further right.
QListWidgetItem *lineaUnita(const QString &unita, const QString &fattore, double prezzo, double pesoNetto,
                            double pesoLordo, double volume)
{
    // The unit is cut to its width, while numero pads a number and never cuts it, since a number
    // short of its last digits would read as a different value.
    auto a = [](const QString &t, int n) { return t.left(n).leftJustified(n); };
    auto numero = [](const QString &t, int n) { return t.size() <= n ? t.leftJustified(n) : t + u' '; };
    auto *i = new QListWidgetItem(a(unita, 2) + u' ' + numero(fattore, 14) + numero(documents::TestoSemplice(prezzo), 13)
                                  + numero(documents::TestoSemplice(pesoNetto), 14)
                                  + numero(documents::TestoSemplice(pesoLordo), 14)
                                  + numero(documents::TestoSemplice(volume), 14));
    // The order here is a contract with lstUnitaMisura_Click, which reads the six values by
    // position and ignores a line holding any other count. The figures stay doubles, so a click
    // does not parse them back from the padded text.
    i->setData(kValoriUnita, QVariantList{unita.left(2).trimmed(), fattore.trimmed(), prezzo, pesoNetto, pesoLordo, volume});
    return i;
}

// Gives a field the colour of a disabled one without touching its enabled state. The leaving
// handlers use it on a "-D" row, whose entry fields are closed.
void facciaPulsante(QWidget *campo) { MFC::ImpostaColoreSfondo(*campo, MFC::ColoreDisabilitato()); }

} // namespace

// The kind of counterparty is the first letter of the caption in lblCliFo, so changing that
// caption changes what the price and counter-account proposals receive.
QString frmDocumentiVendita::tipoControparte() const { return lblCliFo->text().left(1); }

// ---------------------------------------------------------------- leaving the code

void frmDocumentiVendita::svuotaDescrittiva()
{
    // Stock and availability are emptied here but are missing from the closing loop below. The
    // descriptions appear in neither list: a descriptive row keeps its text and can still be typed
    // in.
    for (QLineEdit *e : {txtUnitaMisura, txtCodiceIva, txt1Sconto, txt2Sconto, txtPercProv, txtColli, txtLotto,
                         txtContropartita, txtQtaEvasa, txtDataEvasione, txtEsistenza, txtDisponibilità})
        e->clear();
    // These boxes are not QLineEdit objects, so they need a loop of their own. An empty string
    // leaves them blank rather than showing a zero.
    for (BoxNumerico *b : std::initializer_list<BoxNumerico *>{txtQuantita, txtPrezzoUnitario, txtImporto})
        b->setText(QString());
    MoltiplicatoreRigo.clear();
    // The origin row stays: a row brought back into the entry is the same
    // row, whatever it is changed into (its identity for an order's or
    // commitment's row).
    for (QWidget *c : std::initializer_list<QWidget *>{txtUnitaMisura, txtQuantita, txtPrezzoUnitario, txtCodiceIva,
                                                       txt1Sconto, txt2Sconto, txtImporto, txtPercProv, txtColli,
                                                       txtDataEvasione, txtLotto, txtContropartita})
        FunzioniComuni::DisabilitaPerTipo(*c);
}

// Shared way of writing a unit price: the article proposal, the unit list, the price worked back
// from an amount and the price list all pass through it. The currency code is read from the field
// at each call, so the format follows the document's currency.
void frmDocumentiVendita::scriviPrezzo(double prezzo)
{
    txtPrezzoUnitario->setText(FunzioniComuni::FormattaImportoValuta(prezzo, txtCodValuta->text().trimmed(), true));
}

// Only the document kind, the counterparty's kind and its code are filled in; the other members of
// the context keep their defaults.
void frmDocumentiVendita::proponiContropartita(const QString &codice)
{
    documents::ContestoProposta c;
    c.docVe = docVe_;
    c.tipo = tipoControparte();
    c.cliente = txtCodiceCliente->text();
    txtContropartita->setText(documents::ProponiContropartita(codice, c));
}

// Tells whether the entry still holds the code of the row brought back from the document. Blanks
// and case do not count, so "ab12 " matches "AB12". Once RigoRichiamato is false the same code is
// treated as ordinary and looked up.
bool frmDocumentiVendita::codiceDellaRigaRichiamata(const QString &codice) const
{
    return RigoRichiamato && rigaRichiamata_.Segnata()
           && codice.trimmed().compare(CodiceRigoRichiamato.trimmed(), Qt::CaseInsensitive) == 0;
}

// True means there is no reason to refuse the code, not that the article was found: an empty
// entry, the special codes and a failed read all give true. Callers that need the article itself
// must still look it up.
bool frmDocumentiVendita::codiceArticoloValido()
{
    // No check during a search, a load, an import or a batch, when the field is not being typed in
    // by the user, nor when the field is disabled and could not be corrected.
    if (MFC::RicercaInCorso || MFC::CaricamentoInCorso || importazione_ || batchInCorso() || !txtCodiceArticolo->isEnabled())
        return true;
    // The same treatment the leaving handler applies first, so that both judge the same text.
    MFC::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    // These cases need no registry entry: nothing typed, the two special row codes, or the
    // recalled row, whose article may no longer be on file.
    if (codice.isEmpty() || codice == u"-D"_s || codice == u"-M"_s || codiceDellaRigaRichiamata(codice))
        return true;
    try {
        return FunzioniComuni::EsisteArticolo(codice);
    } catch (const std::exception &) {
        return true;   // the leaving check reads it again and tells the error
    }
}

// The check behind the field's Validate handler. On refusal it warns and selects the whole code,
// so that the next key typed replaces it; the false returned becomes the cancel that holds the
// focus.
bool frmDocumentiVendita::codiceArticoloAccettato()
{
    if (codiceArticoloValido())
        return true;
    FunzioniComuni::CursoreNormale();
    avviso(T::ArticoloNonInArchivio);
    txtCodiceArticolo->selectAll();
    return false;
}

// The check for commands that would take the row. A false return means the command must stop; the
// user is sent back to the code in either case, but warned here only when the field was not the
// one in use.
bool frmDocumentiVendita::codiceArticoloPerComando()
{
    if (codiceArticoloValido())
        return true;
    // In the field, its own check told the user as the press left it.
    if (!forms::ControlloInUso(*txtCodiceArticolo)) {
        FunzioniComuni::CursoreNormale();
        avviso(T::ArticoloNonInArchivio);
    }
    rimanda(txtCodiceArticolo);
    return false;
}

// Fills the entry from the code just typed. The recalled row is tested first and left alone, then
// the special codes, then the empty one; only an ordinary code reaches the registry. It is also
// called directly by the reader's Enter and by the F4 search, so it must not rely on a real loss
// of focus.
void frmDocumentiVendita::txtCodiceArticolo_LostFocus()
{
    MFC::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    // The row brought back, its code as it came: accepted as it stands (a
    // row of a reading the registry does not hold included), nothing proposed
    // again over what the row holds, however often the code is left. A
    // descriptive row still has its fields closed.
    if (codiceDellaRigaRichiamata(txtCodiceArticolo->text()) && txtCodiceArticolo->text().trimmed() != u"-D"_s)
        return;
    const QString codice = txtCodiceArticolo->text().trimmed().toUpper();
    txtCodiceArticolo->setText(codice);

    // Everything the proposal depends on is gathered from the window here, so the functions of
    // documents:: receive values and not the window's fields.
    documents::ContestoProposta c;
    c.docVe = docVe_;
    c.tipo = tipoControparte();
    c.cliente = txtCodiceCliente->text();
    c.listino = txtNumeroListino->text();
    c.prezzoProposto = PrezzoProposto;
    c.ivaCliente = txtCodiceIvaCliente->text();
    c.gestioneProvvigioni = GestioneProvvigioni;
    c.perCliente = cmbCalcoloProvv->currentIndex() == DocumentiVendita::PerCliente;
    c.agente = txtCodAgente->text();
    c.scaglioneCliente = txtScaglioneProvv->text();

    // What follows writes over the row brought back: its code is an ordinary
    // one from now on, looked up again when typed back.
    if (codice == u"-D"_s) {
        RigoRichiamato = false;
        // Empties and closes the entry fields; they stay closed until the code field is entered
        // again and finds the unit disabled.
        svuotaDescrittiva();
        return;
    }
    // A "-M" row has no article behind it: VAT code, commission and counter-account are proposed,
    // while description, quantity and price are left for the user to type.
    if (codice == u"-M"_s) {
        RigoRichiamato = false;
        txtCodiceIva->setText(documents::IvaFuoriMagazzino(c));
        // With no article to take a rate from, a commission is proposed only when commissions are
        // handled and worked out by customer.
        if (GestioneProvvigioni && c.perCliente)
            txtPercProv->setText(FunzioniComuni::FormattaDecimali(documents::ProvvigioneRiga(c, {}), 2));
        txtContropartita->setText(documents::ProponiContropartita(codice, c));
        return;
    }
    if (codice.isEmpty())
        return;

    FunzioniComuni::CursoreAttesa();
    try {
        // An empty result means the code is not on file. It is kept apart from a read error, which
        // arrives as an exception and is reported with its number below.
        const std::optional<documents::PropostaArticolo> p = documents::ProponiArticolo(codice, c);
        if (!p) {
            FunzioniComuni::CursoreNormale();
            // Left for another window, or for "Ripristina", which asks its
            // own question: the code waits in the field, refused by any
            // command that would take the row.
            if (FunzioniComuni::LasciatoSenzaConvalida(*txtCodiceArticolo))
                return;
            avviso(T::ArticoloNonInArchivio);
            // Enabled before the user is sent back, because a disabled widget cannot take the
            // focus.
            FunzioniComuni::AbilitaPerTipo(*txtCodiceArticolo);
            rimanda(txtCodiceArticolo);
            return;
        }
        // Cleared only once the article is found. After a refused code the flag still stands, so
        // typing the recalled row's own code back is accepted without a new proposal over its
        // values.
        RigoRichiamato = false;
        txtCodiceArticolo->setText(p->codice);
        txtDescrizioneArticolo->setText(p->descrizione);
        txtDescrizioneArticolo2->setText(p->descrizione2);
        txtLotto->clear();
        txtContropartita->setText(p->contropartita);
        txtUnitaMisura->setText(p->unitaMisura);
        // Weights and volume refer to one unit of measure and have no field here. The unit list
        // below starts from them, and choosing a line there replaces them.
        PesoNettoUnitario = p->pesoNetto;
        PesoLordoUnitario = p->pesoLordo;
        VolumeUnitario = p->volume;
        // Must come before the unit list, which reads the price back from this field.
        scriviPrezzo(p->prezzo);
        // Without discounts in the proposal, the ones already in the fields stay as they are.
        if (p->sconti) {
            txt1Sconto->setText(FunzioniComuni::FormattaDecimali(p->sconti->first, 2));
            txt2Sconto->setText(FunzioniComuni::FormattaDecimali(p->sconti->second, 2));
        }
        txtCodiceIva->setText(p->codiceIva);
        MoltiplicatoreRigo = p->moltiplicatore;
        // An article with a second unit offers a list of two lines in place of the unit field. The
        // factor says how many second units make one first unit: with factor 6, price 12 and net
        // weight 3, the first line carries 1, 12 and 3, the second 6, 2 and 0.5.
        if (!p->unitaMisura2.isEmpty()) {
            const double fattore = MFC::ConvertiNumero(MoltiplicatoreRigo);
            const double prezzo = MFC::ConvertiNumero(txtPrezzoUnitario->Text());
            lstUnitaMisura->clear();
            lstUnitaMisura->addItem(lineaUnita(txtUnitaMisura->text(), u"1"_s, prezzo, PesoNettoUnitario,
                                               PesoLordoUnitario, VolumeUnitario));
            lstUnitaMisura->addItem(lineaUnita(p->unitaMisura2, MoltiplicatoreRigo, prezzo / fattore,
                                               PesoNettoUnitario / fattore, PesoLordoUnitario / fattore,
                                               VolumeUnitario / fattore));
            // The first line is selected and applied by a direct call, not left to a click. This
            // sets MoltiplicatoreRigo to "1", overwriting the article's factor, so both lines must
            // already have been built.
            lstUnitaMisura->setCurrentRow(0);
            lstUnitaMisura_Click();
            // The list takes the place of the unit field, which still holds the chosen unit
            // underneath. Entering the article code again swaps them back.
            txtUnitaMisura->setVisible(false);
            lstUnitaMisura->setVisible(true);
        }
        if (p->provvigione)
            txtPercProv->setText(FunzioniComuni::FormattaDecimali(*p->provvigione, 2));
        // Orders and commitments carry a delivery date for each row. The document's date is
        // proposed only over the blank date, so one already entered survives a change of article.
        if ((docVe_ == u"ORDINE"_s || docVe_ == u"IMPEGNO"_s)
            && MFC::TestoCampo(*txtDataEvasione) == QString::fromUtf16(RigaDocumento::DataVuota))
            txtDataEvasione->setText(MFC::TestoCampo(*txtDataDDT));
        if (p->conGiacenza) {
            const QString giacenza = FunzioniComuni::FormattaQuantita(p->giacenza);
            const QString disponibile = FunzioniComuni::FormattaQuantita(p->disponibilita);
            FunzioniComuni::MostraCifre(*txtEsistenza, giacenza, 14);
            FunzioniComuni::MostraCifre(*txtDisponibilità, disponibile, 14);
            // Stock is labelled with the article's first unit, whichever line of the unit list is
            // chosen later.
            lblEsi->setText(p->unitaMisura);
            lblDisp->setText(p->unitaMisura);
        } else {
            txtEsistenza->clear();
            txtDisponibilità->clear();
        }
        // Last of the steps, because the amount needs the price and discounts written above.
        Calcola_Importo_Riga();
        FunzioniComuni::CursoreNormale();
    } catch (const vb::Errore &e) {
        avviso(T::ErroreTabellaArticoli + QString::number(e.Number()));
    }
}

// ---------------------------------------------------------------- the reader's Enter

void frmDocumentiVendita::txtCodiceArticolo_Invio()
{
    // The reader sends Enter after the code, with no move of focus, so the steps the user would
    // trigger by going through the fields are called here one by one: article, price, quantity,
    // then the row itself.
    MFC::LostFocus_CodiceArticolo(*txtCodiceArticolo);
    // Checked before the leaving handler, so an unknown code gives a line in the status bar
    // instead of the message box that handler shows.
    if (!FunzioniComuni::EsisteArticolo(txtCodiceArticolo->text())) {
        FunzioniComuni::MessaggioStato(T::ArticoloInesistente);
        MFC::GotFocus_Campo(*txtCodiceArticolo);
        return;
    }
    // Brings in the article and its price. The quantity of 1 is written only afterwards, and
    // leaving it works out the final amount and gives any stock warning.
    txtCodiceArticolo_LostFocus();
    FunzioniComuni::MessaggioStato(T::HintPrezzoUnitario);
    txtPrezzoUnitario_LostFocus();
    txtQuantita->setText(FunzioniComuni::FormattaQuantita(1));
    txtQuantita_LostFocus();
    // When the quantity must be asked, the path stops with the 1 selected, ready to be typed over,
    // and Enter there adds the row. Otherwise the row is added at once.
    if (RichiediQuantitaBarcode) {
        FunzioniComuni::AbilitaPerTipo(*txtQuantita);
        // The focus goes to the editor inside the box, which is where the text is typed and
        // selected.
        txtQuantita->txtValuta()->setFocus(Qt::OtherFocusReason);
        txtQuantita->txtValuta()->selectAll();
    } else {
        cmdIns_Click();
        // Called directly to make the entry ready for the next code: unit field back in view, unit
        // list emptied.
        txtCodiceArticolo_GotFocus();
    }
}

// ---------------------------------------------------------------- units

void frmDocumentiVendita::lstUnitaMisura_Click()
{
    const QListWidgetItem *i = lstUnitaMisura->currentItem();
    if (!i)
        return;
    const QVariantList v = i->data(kValoriUnita).toList();
    // Guards the fixed positions read below: a line without the six values changes nothing.
    if (v.size() != 6)
        return;
    // Unit, factor, price, weights and volume change together; mixing them would give a price for
    // one unit with the weight of another. Choosing the second line of the example with factor 6
    // sets the factor to "6" and the price to 2.
    txtUnitaMisura->setText(v[0].toString());
    MoltiplicatoreRigo = v[1].toString();
    scriviPrezzo(v[2].toDouble());
    PesoNettoUnitario = v[3].toDouble();
    PesoLordoUnitario = v[4].toDouble();
    VolumeUnitario = v[5].toDouble();
}

// ---------------------------------------------------------------- entry fields

void frmDocumentiVendita::txtCodiceArticolo_GotFocus()
{
    FunzioniComuni::MessaggioStato(T::HintCodiceArticolo);
    // Undoes the swap made for an article with two units, so the next article starts with an empty
    // list.
    txtUnitaMisura->setVisible(true);
    lstUnitaMisura->setVisible(false);
    lstUnitaMisura->clear();
    // A disabled unit field is the mark a "-D" row leaves behind, since svuotaDescrittiva closes
    // it; the fields are reopened before another code is typed.
    if (!txtUnitaMisura->isEnabled())
        Riabilita_campi_righi_particolari();
    MFC::GotFocus_CampoVar(*txtCodiceArticolo);
}

// Works out the row's amount and turns a vb::Errore into a beep, a message and false. The caller
// then empties the field it was leaving, so the value that failed does not stay in the entry.
bool frmDocumentiVendita::importoRiga()
{
    try {
        Calcola_Importo_Riga();
        return true;
    } catch (const vb::Errore &) {
        forms::Beep();
        forms::MsgBox(T::ErroreOverflow, forms::vbQuestion | forms::vbYesNo, Caption());
        return false;
    }
}

// Leaving the quantity recalculates the row first and looks at stock afterwards, so a quantity
// that overflows is emptied and never reaches the stock warning.
void frmDocumentiVendita::txtQuantita_LostFocus()
{
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice == u"-D"_s) {
        facciaPulsante(txtQuantita);
        return;
    }
    if (!importoRiga()) {
        txtQuantita->setText(QString());
        return;
    }
    // The warning concerns these four kinds of document; orders and commitments, among others,
    // pass without it.
    const bool fattureDdt = docVe_ == u"FATTURA"_s || docVe_ == u"DDT"_s || docVe_ == u"FATTURA ACCOMPAGNATORIA"_s
                            || docVe_ == u"FATTURA DIFFERITA"_s;
    // No warning while a batch of deferred invoices or of commitment
    // evasions is generated.
    const bool generazione = modalitaGenerazione_ == u"FATTURA DIFFERITA"_s
                             || modalitaGenerazione_ == u"DDT IMPEGNO"_s
                             || modalitaGenerazione_ == u"FATTURA IMPEGNO"_s;
    // A code not on file, left unchecked, has no stock to fall short of:
    // the command that would take the row refuses it. No code, none either:
    // an entry Enter has just emptied, its row added, keeps the focus in the
    // code for the next row.
    if (AvvisaInesistenza && fattureDdt && !generazione && !codice.isEmpty() && codiceArticoloValido()) {
        // After the warning the user goes on to the price, if that field is open, with the focus
        // in the box's inner editor.
        SegnalaInesistenza(txtCodiceArticolo->text());
        if (txtPrezzoUnitario->isEnabled()) {
            txtPrezzoUnitario->txtValuta()->setFocus(Qt::OtherFocusReason);
            MFC::GotFocus_Interi(*txtPrezzoUnitario);
        }
    }
}

// On a "-D" row nothing is calculated and both price and quantity get the disabled colour again.
// On an overflow the amount is emptied along with the price, as it no longer matches anything.
void frmDocumentiVendita::txtPrezzoUnitario_LostFocus()
{
    if (txtCodiceArticolo->text().trimmed() == u"-D"_s) {
        facciaPulsante(txtPrezzoUnitario);
        facciaPulsante(txtQuantita);
        return;
    }
    if (!importoRiga()) {
        txtPrezzoUnitario->setText(QString());
        txtImporto->setText(QString());
        FunzioniComuni::MessaggioStato(QString());
    }
}

// Goes the opposite way from the usual calculation: from the amount typed back to the unit price,
// through the quantity and the two discounts.
void frmDocumentiVendita::txtImporto_LostFocus()
{
    if (txtCodiceArticolo->text().trimmed() == u"-D"_s)
        return;
    // Only an amount the user changed gives the price: an amount passed by
    // with Tab, as worked out from the price, leaves the price as typed.
    const std::optional<double> entrando = std::exchange(importoEntrando_, std::nullopt);
    // The value noted on entering is taken and emptied by the exchange, so it serves for one
    // leaving only. With nothing noted, the price is worked out anyway.
    if (entrando && *entrando == MFC::ConvertiNumero(txtImporto->Text()))
        return;
    const double quantita = MFC::ConvertiNumero(txtQuantita->Text());
    // With no quantity the amount says nothing about a unit price, so both stay as typed.
    if (quantita == 0)
        return;
    // The discounts apply one after the other, they are not added. With quantity 4, discounts 10
    // and 5 and an amount of 342, the divisor is 4 * 0.9 * 0.95 = 3.42 and the price 100.
    const double divisore = quantita * (1 - MFC::ConvertiNumero(txt1Sconto->text()) / 100)
                            * (1 - MFC::ConvertiNumero(txt2Sconto->text()) / 100);
    const double prezzo = divisore == 0 ? 0 : MFC::ConvertiNumero(txtImporto->Text()) / divisore;
    // A discount of 100 leaves nothing to divide by; a price beyond the
    // money range is an overflow.
    const bool overflow = divisore != 0 && !(std::abs(prezzo) < 922337203685477.0);
    // Both cases empty price and amount, but only the overflow beeps and shows a message. The
    // negated comparison above also counts a result that is not a number as overflow.
    if (divisore == 0 || overflow) {
        if (overflow) {
            forms::Beep();
            forms::MsgBox(T::ErroreOverflow, forms::vbQuestion | forms::vbYesNo, Caption());
        }
        txtPrezzoUnitario->setText(QString());
        txtImporto->setText(QString());
        FunzioniComuni::MessaggioStato(QString());
        return;
    }
    scriviPrezzo(prezzo);
}

void frmDocumentiVendita::txtCodiceIva_LostFocus() { lascia(txtCodiceIva); }
void frmDocumentiVendita::txtContropartita_LostFocus() { lascia(txtContropartita); }

// ---------------------------------------------------------------- price windows

void frmDocumentiVendita::prezzoDaTasto(int tasto)
{
    // Price windows need a real article, so an empty code and the two special codes only beep.
    const QString codice = txtCodiceArticolo->text().trimmed();
    if (codice.isEmpty() || codice == u"-D"_s || codice == u"-M"_s) {
        forms::Beep();
        return;
    }
    // F4 opens the prices for this article and counterparty, and the work here ends with it. The
    // other key that arrives, F5, goes on to the price list below.
    if (tasto == forms::vbKeyF4) {
        if (!DocumentiVendita::ApriListaPrezzi(*this, codice, txtDescrizioneArticolo->text(), tipoControparte(),
                                               txtCodiceCliente->text()))
            forms::Beep();
        return;
    }
    if (!DocumentiVendita::ApriPrezziListino(codice)) {
        forms::Beep();
        return;
    }
    // Read after the window's call has returned, so the price comes from the record as it stands
    // then. If the article is not found, the price in the entry is kept.
    FunzioniComuni::RecordLetto articolo(u"Anagrafica Articoli"_s, {codice});
    if (articolo.trovato())
        scriviPrezzo(FunzioniComuni::PrezzoDaListino(articolo.recordset(), codice, txtNumeroListino->text(),
                                                     PrezzoProposto, tipoControparte(), txtCodiceCliente->text()));
}

// ---------------------------------------------------------------- wiring

void frmDocumentiVendita::collegaCampiArticolo()
{
    // The article code: F4 the list, F5 the articles, Enter the reader's path.
    const MFC::MetodoRicerca articoli = MFC::Metodo(&clsRicerca::F4Articoli);
    // Shared by F4 and by a click on the label. The field's own LostFocus does nothing while a
    // search is running, so after a choice the proposal is called here, before the user is put
    // back in the code.
    auto cerca = [this, articoli] {
        try {
            if (!MFC::RicercaCampo(*txtCodiceArticolo, articoli))
                return;                   // the list closed: the code as it was
        } catch (const vb::Errore &e) {
            avviso(T::ErroreNonGestito + QString::number(e.Number()));
            return;
        }
        txtCodiceArticolo_LostFocus();
        rimanda(txtCodiceArticolo);
        txtCodiceArticolo_GotFocus();
    };
    forms::Eventi &codice = forms::eventi(txtCodiceArticolo);
    codice.GotFocus = [this] { txtCodiceArticolo_GotFocus(); };
    // A code the registry does not hold is refused when the focus would
    // leave it: the refusal stops a press on a row button, never shows over
    // a change then applied.
    codice.Validate = [this](bool &cancel) { cancel = !codiceArticoloAccettato(); };
    // Opening the search list takes the focus away without the code being finished, so that
    // leaving is not treated as one.
    codice.LostFocus = [this] {
        if (!MFC::RicercaInCorso)
            txtCodiceArticolo_LostFocus();
    };
    // F4 counts only without modifiers, which leaves combinations such as Alt+F4 alone. F5 is
    // taken with or without them.
    codice.KeyDown = [cerca](int &k, int shift) {
        if (k == forms::vbKeyF4 && shift == 0)
            cerca();
        else if (k == forms::vbKeyF5)
            MFC::EseguiVoceMenu(u"mnuArticoli"_s);
    };
    codice.KeyPress = [this](int &k) {
        if (k == kInvio) {
            k = 0;
            txtCodiceArticolo_Invio();
        }
    };
    // No save while an article code is typed in the entry.
    codice.Change = [this] {
        // salvaSospeso_ records that it was this handler that disabled the button. A button
        // already disabled for another reason is therefore not enabled when the code is emptied.
        const bool vuoto = txtCodiceArticolo->text().trimmed().isEmpty();
        if (!vuoto && cmdOk->isEnabled()) {
            cmdOk->setEnabled(false);
            salvaSospeso_ = true;
        } else if (vuoto && salvaSospeso_) {
            cmdOk->setEnabled(true);
            salvaSospeso_ = false;
        }
    };
    forms::eventi(lblCodiceArticolo).Click = cerca;

    // Descriptions and unit.
    forms::Eventi &descrizione = forms::eventi(txtDescrizioneArticolo);
    descrizione.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintDescrizioneArticolo);
        MFC::GotFocus_CampoVar(*txtDescrizioneArticolo);
        Abilita_Descrizione2();
    };
    forms::eventi(txtDescrizioneArticolo2).GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintDescrizioneArticolo2);
        MFC::GotFocus_CampoVar(*txtDescrizioneArticolo2);
    };
    // Enter is refused with a beep in these texts. For txtLotto only the KeyPress set here lasts:
    // its LostFocus is replaced further down by one that also restores KeyPreview.
    for (QLineEdit *e : {txtDescrizioneArticolo, txtDescrizioneArticolo2, txtLotto}) {
        forms::eventi(e).KeyPress = [](int &k) {
            if (k == kInvio) {
                forms::Beep();
                k = 0;
            }
        };
        forms::eventi(e).LostFocus = [e] { MFC::LostFocus_Campo(*e); };
    }
    forms::Eventi &unita = forms::eventi(txtUnitaMisura);
    unita.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintUnitaMisura);
        MFC::GotFocus_CampoVar(*txtUnitaMisura);
    };
    // The colour is set after the common leaving steps, so that it is the one that remains on a
    // "-D" row.
    unita.LostFocus = [this] {
        MFC::LostFocus_Campo(*txtUnitaMisura);
        if (txtCodiceArticolo->text().trimmed() == u"-D"_s)
            facciaPulsante(txtUnitaMisura);
    };
    forms::eventi(lstUnitaMisura).Click = [this] { lstUnitaMisura_Click(); };

    // Quantity, price, amount: Enter adds the row.
    forms::Eventi &quantita = forms::eventi(txtQuantita);
    quantita.GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintQuantita); };
    quantita.LostFocus = [this] { txtQuantita_LostFocus(); };
    forms::Eventi &prezzo = forms::eventi(txtPrezzoUnitario);
    prezzo.GotFocus = [] { FunzioniComuni::MessaggioStato(T::HintPrezzoUnitario); };
    prezzo.LostFocus = [this] { txtPrezzoUnitario_LostFocus(); };
    // The key is passed on as it is, because prezzoDaTasto chooses the window from it.
    prezzo.KeyDown = [this](int &k, int shift) {
        if ((k == forms::vbKeyF4 && shift == 0) || k == forms::vbKeyF5)
            prezzoDaTasto(k);
    };
    // Enter does not leave the field, so the recalculation tied to LostFocus has not run yet: the
    // amount is brought up to date before the row is added.
    for (BoxNumerico *b : std::initializer_list<BoxNumerico *>{txtQuantita, txtPrezzoUnitario})
        forms::eventi(b).KeyPress = [this](int &k) {
            if (k == kInvio) {
                k = 0;
                Calcola_Importo_Riga();
                cmdIns_Click();
            }
        };
    forms::eventi(txtImporto).GotFocus = [this] {
        // Noted for txtImporto_LostFocus, which compares it with the amount found on leaving to
        // tell whether the user changed it.
        importoEntrando_ = MFC::ConvertiNumero(txtImporto->Text());
        FunzioniComuni::MessaggioStato(T::HintImporto);
    };
    forms::eventi(txtImporto).LostFocus = [this] { txtImporto_LostFocus(); };
    for (BoxNumerico *b : std::initializer_list<BoxNumerico *>{txtQuantita, txtPrezzoUnitario, txtImporto})
        connect(b, &BoxNumerico::Change, this, [this] { segnaModificato(); });

    // VAT code: "000", a code of "Codici Iva" of class 0, 8 or 9.
    campoCodice(txtCodiceIva, nullptr, MFC::Metodo(&clsRicerca::F4CodIva), u"mnuCodiciIva"_s, T::HintCodiceIva, true,
                [this] {
                    if (txtCodiceArticolo->text().trimmed() == u"-D"_s) {
                        facciaPulsante(txtCodiceIva);
                        return;
                    }
                    QString codice = txtCodiceIva->text().trimmed();
                    if (codice.isEmpty())
                        return;
                    // zeri works on the field itself, so the code is read again from it before the
                    // lookup.
                    zeri(txtCodiceIva, 3);
                    codice = txtCodiceIva->text();
                    // A valid code recalculates the row; an unknown one gives a warning and sends
                    // the user back. An empty code was let through above without either.
                    if (FunzioniComuni::EsisteCodiceIva(codice)) {
                        Calcola_Importo_Riga();
                        return;
                    }
                    avviso(T::IvaInesistente, T::TitoloCodiceIva);
                    rimanda(txtCodiceIva);
                });
    // Assigned after campoCodice, so this is the handler that stays in place. Enter adds the row
    // as it does from quantity and price, and other keys go through the digits filter.
    forms::eventi(txtCodiceIva).KeyPress = [this](int &k) {
        if (k == kInvio) {
            k = 0;
            Calcola_Importo_Riga();
            cmdIns_Click();
        } else {
            MFC::KeyPress_Numeri(*txtCodiceIva, k);
        }
    };

    // Discounts and commission: percentages.
    const std::pair<QLineEdit *, QString> percentuali[] = {
        {txt1Sconto, T::Hint1Sconto}, {txt2Sconto, T::Hint2Sconto}, {txtPercProv, T::HintPercProv}};
    for (const auto &[e, suggerimento] : percentuali) {
        forms::Eventi &ev = forms::eventi(e);
        // Field and hint are captured by value: the array they come from is local and gone by the
        // time the handlers run.
        ev.GotFocus = [e, s = suggerimento] {
            FunzioniComuni::MessaggioStato(s);
            MFC::GotFocus_Percentuale(*e);
        };
        ev.KeyDown = [e](int &k, int) { MFC::KeyDown_Percentuale(*e, k); };
        ev.KeyPress = [e](int &k) { MFC::KeyPress_Percentuale(*e, k); };
        // The commission does not enter the row's amount, so leaving it skips the recalculation
        // that both discounts need.
        ev.LostFocus = [this, e] {
            MFC::LostFocus_Percentuale(*e);
            if (txtCodiceArticolo->text().trimmed() == u"-D"_s)
                facciaPulsante(e);
            else if (e != txtPercProv)
                Calcola_Importo_Riga();
        };
        ev.Change = [this] { segnaModificato(); };
    }

    // Packages and evasion date.
    forms::Eventi &colli = forms::eventi(txtColli);
    colli.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintColli);
        MFC::GotFocus_Colli(*txtColli);
    };
    colli.KeyPress = [this](int &k) { MFC::KeyPress_Numeri(*txtColli, k); };
    colli.LostFocus = [this] {
        MFC::LostFocus_Colli(*txtColli);
        if (txtCodiceArticolo->text().trimmed() == u"-D"_s)
            facciaPulsante(txtColli);
    };
    forms::Eventi &data = forms::eventi(txtDataEvasione);
    data.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintDataEvasioneRiga);
        if (txtCodiceArticolo->text().trimmed() == u"-D"_s)
            return;
        MFC::GotFocus_Campo(*txtDataEvasione);
        // Entering a blank date proposes the document's date here whatever the kind of document,
        // while the article proposal does so for orders and commitments only.
        if (MFC::TestoCampo(*txtDataEvasione) == QString::fromUtf16(RigaDocumento::DataVuota))
            txtDataEvasione->setText(MFC::TestoCampo(*txtDataDDT));
    };
    data.LostFocus = [this] {
        if (txtCodiceArticolo->text().trimmed() == u"-D"_s) {
            facciaPulsante(txtDataEvasione);
            return;
        }
        MFC::LostFocus_Campo(*txtDataEvasione);
        MFC::LostFocus_Data(*txtDataEvasione);
    };

    // Batch and counter-account: the window's keys off while they are typed.
    forms::Eventi &lotto = forms::eventi(txtLotto);
    lotto.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(T::HintLotto);
        MFC::GotFocus_CampoVar(*txtLotto);
        KeyPreview = false;
    };
    // Takes the place of the handler given to this field in the loop above, so it repeats the
    // common leaving step before turning KeyPreview on again. Without that last line the window's
    // keys would stay off.
    lotto.LostFocus = [this] {
        MFC::LostFocus_Campo(*txtLotto);
        KeyPreview = true;
    };
    lotto.Change = [this] { segnaModificato(); };
    campoCodice(txtContropartita, nullptr, MFC::Metodo(&clsRicerca::F4Contropartite), u"mnuContropartite"_s,
                T::HintContropartita, true, [this] {
                    const QString codice = txtContropartita->text();
                    // An empty counter-account is accepted; only a code typed and not found is
                    // sent back.
                    if (!codice.trimmed().isEmpty() && !FunzioniComuni::EsisteContropartita(codice)) {
                        avviso(T::ContropartitaErrata, T::TitoloContropartita);
                        rimanda(txtContropartita);
                    }
                });
    forms::Eventi &conto = forms::eventi(txtContropartita);
    // The handler campoCodice installed is copied into the capture before being replaced, then
    // called first. Assigning a plain new handler would lose its hint and its other steps.
    conto.GotFocus = [this, entra = conto.GotFocus] {
        entra();
        KeyPreview = false;
    };
    conto.LostFocus = [this, esci = conto.LostFocus] {
        esci();
        KeyPreview = true;
    };
    // Unlike the VAT code, Enter here does not add the row: it beeps and is dropped.
    conto.KeyPress = [](int &k) {
        if (k == kInvio) {
            forms::Beep();
            k = 0;
        }
    };

    // Every other change of the entry marks the document modified.
    for (QLineEdit *e : {txtDescrizioneArticolo, txtDescrizioneArticolo2, txtUnitaMisura})
        forms::eventi(e).Change = [this] { segnaModificato(); };
}

void frmDocumentiVendita::collegaCampiRighe()
{
    collegaCampiArticolo();
    // One table ties each row button to its command and hint, so a new button needs only a line
    // here. The commands are member pointers, called on this window.
    const struct {
        QPushButton *pulsante;
        void (frmDocumentiVendita::*comando)();
        QString suggerimento;
    } comandi[] = {
        {cmdIns, &frmDocumentiVendita::cmdIns_Click, T::HintIns},
        {cmdVar, &frmDocumentiVendita::cmdVar_Click, T::HintVar},
        {cmdCanc, &frmDocumentiVendita::cmdCanc_Click, T::HintCanc},
    };
    for (const auto &c : comandi) {
        // The command is copied into the handler because the table lives only as long as this
        // method.
        forms::eventi(c.pulsante).Click = [this, comando = c.comando] { (this->*comando)(); };
        forms::eventi(c.pulsante).GotFocus = [s = c.suggerimento] { FunzioniComuni::MessaggioStato(s); };
    }
    // Double click and Enter on the list of rows lead to the same method, so both open a row in
    // the same way.
    forms::eventi(lstRigheDoc).DblClick = [this] { lstRigheDoc_DblClick(); };
    FunzioniComuni::InvioApreLaRiga(*lstRigheDoc, [this] { lstRigheDoc_DblClick(); });
}
