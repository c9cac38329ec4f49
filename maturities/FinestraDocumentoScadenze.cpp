/*
 * Builds the controls shared by windows that take one customer or supplier document, checks the
 * codes typed and turns the document into maturities. An Aspetto supplies what differs between
 * windows: captions, hints, messages and the rule for IVA and expenses. The constructor creates
 * the fields, while ImpostaCampiCodice must also run to attach the leave checks of the
 * counterparty, payment and currency codes. Those checks fill or clear the fields tied to each
 * code. GeneraScadenzeDocumento reads the fields directly and does not call
 * Verifica_campi_obbligatori, so a caller wanting that check runs it first.
 */
#include "FinestraDocumentoScadenze.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniScadenze.h"
#include "LetturaRecord.h"
#include "RiferimentiCodici.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Testi.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
namespace mfc = ModFormattazioneCampi;
namespace T = Scadenze::Testi;

namespace {

QString t(const char *testo) { return QString::fromUtf8(testo); }

ValutaBox *importoFinestraDocumentoScadenze(QWidget *parent, const QString &nome, const QString &suggerimento)
{
    auto *b = new ValutaBox(parent);
    b->setObjectName(nome);
    b->setMaxLength(15);
    // The handler keeps its own copy of the hint, because it runs long after the caller's string
    // may be gone. With an empty hint no handler is set here.
    if (!suggerimento.isEmpty())
        forms::eventi(b).GotFocus = [suggerimento] { FunzioniComuni::MessaggioStato(suggerimento); };
    return b;
}

// Amounts are compared and passed on as Currency, converted from the box's text at each call, so a
// caller sees what is in the box at that moment.
Currency valore(const ValutaBox *b) { return Currency(mfc::ConvertiNumero(b->Text())); }

// The codes the generator writes into the rows, told as the window's leave
// checks tell an unknown one (the bank and agency the counterparty's record
// gives, as the bank fields do), the title the window's caption when none;
// the focus goes back to the currency or to the counterparty.
struct CodiceGenerato {
    const char16_t *campo;
    const char *messaggio;
    const char *titolo = nullptr;
    bool valuta = false;
};
// Rows are found by field name, so a name here must match the one the generator reports, apart
// from letter case. Only the currency row sends the focus to the currency field.
constexpr CodiceGenerato kCodiciGenerati[] = {
    {u"Codice Cliente", T::kCodiceNonInArchivio},
    {u"Codice Banca", T::kBancaNonInArchivio, T::kTitoloBanca},
    {u"Codice Agenzia", T::kAgenziaNonInArchivio, T::kTitoloAgenzia},
    {u"Codice valuta", T::kCodiceNonInArchivio, nullptr, true},
};

} // namespace

FinestraDocumentoScadenze::FinestraDocumentoScadenze(const Aspetto &aspetto)
    : Form(aspetto.nome), aspetto_(aspetto)
{
    setCaption(aspetto.caption);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(u"cmbTipo"_s);
    cmbTipo->addItems({u"Cliente"_s, u"Fornitore"_s});
    // The hint is copied into the handler: the aspetto parameter is a reference that cannot be
    // relied on once the constructor has returned.
    if (!aspetto.suggerimentoTipo.isEmpty())
        forms::eventi(cmbTipo).GotFocus = [s = aspetto.suggerimentoTipo] { FunzioniComuni::MessaggioStato(s); };
    txtCodiceCliFor = shell::campoTesto(this, aspetto.codiceCliFor, 6);
    txtRagioneCliFor = shell::campoTesto(this, aspetto.ragioneCliFor, 40);
    if (!aspetto.suggerimentoRagione.isEmpty())
        Scadenze::ImpostaSuggerimento(*txtRagioneCliFor, aspetto.suggerimentoRagione);
    txtDataDocumento = shell::campoData(this, u"txtDataDocumento"_s);
    // When no date is proposed, one handler does both focus steps, the hint first and then the
    // date field's usual treatment on entry.
    if (aspetto.dataProposta)
        Scadenze::ImpostaDataProposta(*txtDataDocumento, aspetto.suggerimentoData);
    else
        forms::eventi(txtDataDocumento).GotFocus = [this, s = aspetto.suggerimentoData] {
            FunzioniComuni::MessaggioStato(s);
            mfc::GotFocus_Campo(*txtDataDocumento);
        };
    // The number is later converted to a long. Nine digits, at most 999999999, fit even where a
    // long has 32 bits; a tenth could overflow it.
    txtNumeroDocumento = shell::campoTesto(this, u"txtNumeroDocumento"_s, 9,
                                           u" Digitare il Numero della fattura a cui il pagamento si riferisce"_s);
    forms::eventi(txtNumeroDocumento).KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDocumento, k); };
    txtSerie = shell::campoTesto(this, u"txtSerie"_s, 1);
    Scadenze::ImpostaCampoSerie(*txtSerie, u" Digitare la serie del documento"_s);
    lblPagamento = shell::etichettaCollegamento(this, u"lblPagamento"_s, u"Pagam."_s);
    txtCodicePagamento = shell::campoTesto(this, u"txtCodicePagamento"_s, 3);
    txtDesPagamento = shell::campoTesto(this, u"txtDesPagamento"_s, 40);
    if (!aspetto.suggerimentoDesPagamento.isEmpty())
        Scadenze::ImpostaSuggerimento(*txtDesPagamento, aspetto.suggerimentoDesPagamento);
    lblValuta = shell::etichettaCollegamento(this, u"lblValuta"_s, u"Valuta"_s);
    txtCodValuta = shell::campoTesto(this, u"txtCodValuta"_s, 2);
    txtDesValuta = shell::campoTesto(this, u"txtDesValuta"_s, 30);
    txtDesValuta->setEnabled(false);
    txtCambio = shell::campoTesto(this, u"txtCambio"_s, 20, u" Digitare il cambio"_s);
    forms::Eventi &cambio = forms::eventi(txtCambio);
    cambio.KeyPress = [this](int &k) { Scadenze::KeyPress_Cambio(*txtCambio, k); };
    // Whether a currency code is present is read when the rate loses focus, not when the handler
    // is attached, so a code typed or cleared in the meantime counts.
    cambio.LostFocus = [this] { Scadenze::LostFocus_Cambio(*txtCambio, !txtCodValuta->text().trimmed().isEmpty()); };
    // The window opens without a currency code, so the rate starts at 1 and is closed to typing.
    // ConvalidaValuta receives this field together with the code and description.
    txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    txtCambio->setEnabled(false);
    txtImportoDocumento = importoFinestraDocumentoScadenze(this, u"txtImportoDocumento"_s, aspetto.suggerimentoImporto);
    txtImportoIva = importoFinestraDocumentoScadenze(this, u"txtImportoIva"_s, u" Digitare il totale dell'Imposta Iva del documento"_s);
    txtImportoSpese = importoFinestraDocumentoScadenze(this, u"txtImportoSpese"_s, u" Digitare delle Spese del documento"_s);
    txtAcconto = importoFinestraDocumentoScadenze(this, u"txtAcconto"_s, {});
    txtOmaggi = importoFinestraDocumentoScadenze(this, u"txtOmaggi"_s, aspetto.suggerimentoOmaggi);
    forms::eventi(txtImportoDocumento).LostFocus = [this] { txtImportoDocumento_LostFocus(); };
    for (QLineEdit *e : {txtCodiceCliFor, txtNumeroDocumento, txtSerie, txtCodicePagamento, txtCodValuta})
        Scadenze::LarghezzaCodice(*e);
}

void FinestraDocumentoScadenze::ImpostaCampiCodice()
{
    // The customer or supplier choice is passed as a function, so that a change of cmbTipo after
    // this call is still followed.
    Scadenze::ImpostaCodiceCliFor(*txtCodiceCliFor, [this] { return Fornitore(); },
                                  [this] { txtCodiceCliFor_Convalida(); });

    mfc::CampoCodice pagamento;
    pagamento.campo = txtCodicePagamento;
    pagamento.etichetta = lblPagamento;
    pagamento.ricerca = mfc::Metodo(&clsRicerca::F4Pagamenti);
    pagamento.suggerimento = u" Digitare il Codice di Pagamento della fattura. (F4 = Lista)"_s;
    pagamento.numerico = true;
    pagamento.convalida = [this] { txtCodicePagamento_Convalida(); };
    mfc::ImpostaCampoCodice(pagamento);

    Scadenze::ImpostaCodiceValuta(*txtCodValuta, lblValuta, [this] { txtCodValuta_Convalida(); });
}

// The combo's visible text is also the key of the logic: renaming the item without changing this
// comparison would make every supplier count as a customer.
bool FinestraDocumentoScadenze::Fornitore() const { return cmbTipo->currentText() == u"Fornitore"_s; }

// Gives "CL" for Cliente and "FO" for Fornitore, the two values the statement of account uses for
// Tipo. The generator is instead passed only the first letter, "C" or "F".
QString FinestraDocumentoScadenze::TipoCliFor() const { return cmbTipo->currentText().left(2).toUpper(); }

void FinestraDocumentoScadenze::DecimaliImporti(int decimali) { mfc::ImpostaDecimaliValutaBox(*this, decimali); }

// --- Leave checks

void FinestraDocumentoScadenze::txtCodiceCliFor_Convalida()
{
    // Pads the code to six digits before the lookup, so 42 becomes 000042. A blank or all-zero
    // code means no counterparty: the field is cleared and SvuotaControparte runs, with no
    // message.
    QString codice = txtCodiceCliFor->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(codice, u"000000"_s);
    if (codice.isEmpty() || codice == u"000000"_s) {
        txtCodiceCliFor->clear();
        SvuotaControparte();
        return;
    }
    txtCodiceCliFor->setText(codice);
    try {
        // The combo decides which archive is searched, so the same code can name a customer in one
        // and a supplier in the other.
        FunzioniComuni::RecordLetto r(Fornitore() ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s, {codice});
        if (!r.trovato()) {
            FunzioniComuni::Avviso(t(T::kCodiceNonInArchivio), forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*txtCodiceCliFor);
            return;
        }
        // Filling the fields stays inside the try, so a database error raised while reading the
        // record is reported in the same way as one from the lookup.
        RiempiControparte(r);
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(aspetto_.erroreCliFor + u"\n"_s + aspetto_.codiceErroreCliFor, e.Number(),
                                   aspetto_.stileErroreCliFor, Caption());
        FunzioniComuni::MessaggioStato(QString());
    }
}

void FinestraDocumentoScadenze::txtCodicePagamento_Convalida()
{
    // Works as the counterparty check does, with three digits: 30 becomes 030, while blank or 000
    // empties both code and description without a message.
    QString codice = txtCodicePagamento->text().trimmed();
    if (!codice.isEmpty())
        codice = vb::Format(codice, u"000"_s);
    if (codice.isEmpty() || codice == u"000"_s) {
        txtCodicePagamento->clear();
        txtDesPagamento->clear();
        return;
    }
    txtCodicePagamento->setText(codice);
    try {
        FunzioniComuni::RecordLetto r(u"Pagamenti"_s, {codice});
        if (!r.trovato()) {
            FunzioniComuni::Avviso(t(T::kCodiceNonInArchivioEsclamativo), forms::vbExclamation, Caption());
            FunzioniComuni::SelezionaTesto(*txtCodicePagamento);
            return;
        }
        // The code is shown again as the record stores it, so the field and the archive agree on
        // its form.
        txtCodicePagamento->setText(r.valore(u"Codice Pagamento"_s, QString()).toString());
        txtDesPagamento->setText(r.valore(u"Descrizione Pagamento"_s, QString()).toString());
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(t(T::kErrorePagamenti) + u"\n"_s + t(T::kCodiceErroreUguale), e.Number(),
                                   forms::vbOKOnly, Caption());
    }
}

void FinestraDocumentoScadenze::txtCodValuta_Convalida()
{
    Scadenze::ConvalidaValuta(*this, {txtCodValuta, txtDesValuta, txtCambio, t(T::kCodiceNonInArchivio), Caption()});
}

void FinestraDocumentoScadenze::txtImportoDocumento_LostFocus()
{
    // A supplier's invoice carries a negative amount and a positive one reads as a credit note, as
    // in the statement of account. This is only a notice: the amount is kept and the focus is not
    // moved. Zero passes silently.
    if (Fornitore() && valore(txtImportoDocumento) > Currency())
        FunzioniComuni::Avviso(t(T::kPassivoDocumento), forms::vbExclamation, Caption());
}

// --- Checks and generation

bool FinestraDocumentoScadenze::Verifica_campi_obbligatori()
{
    // Shows the message, selects the field to correct and returns false, so each check can end the
    // method in one statement. Only the first failure is told, in the order of the checks below.
    auto fallito = [this](const char *messaggio, QWidget *campo) {
        FunzioniComuni::Avviso(t(messaggio), forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*campo);
        return false;
    };
    // The index into obbligatori follows the order of these checks, so the window's messages must
    // be listed as counterparty, date, number, payment, amount.
    if (txtCodiceCliFor->text().trimmed().isEmpty())
        return fallito(aspetto_.obbligatori[0], txtCodiceCliFor);
    if (!Scadenze::DataCampo(*txtDataDocumento).isValid())
        return fallito(aspetto_.obbligatori[1], txtDataDocumento);
    if (txtNumeroDocumento->text().trimmed().isEmpty())
        return fallito(aspetto_.obbligatori[2], txtNumeroDocumento);
    if (txtCodicePagamento->text().trimmed().isEmpty())
        return fallito(aspetto_.obbligatori[3], txtCodicePagamento);
    // Only an empty text fails here; a zero that is written in the box counts as filled in.
    if (txtImportoDocumento->Text().trimmed().isEmpty())
        return fallito(aspetto_.obbligatori[4], txtImportoDocumento);
    const Currency importoFinestraDocumentoScadenze = valore(txtImportoDocumento);
    const Currency ivaSpese = valore(txtImportoIva) + valore(txtImportoSpese);
    // With ivaSpeseConSegno the comparison follows the document's sign. For -100, IVA and expenses
    // of -27 pass because -27 is not below -100, while -120 is refused. The plain comparison would
    // refuse -27 too, since -100 is less than -27. Equal amounts pass either way.
    const bool eccede = aspetto_.ivaSpeseConSegno ? (importoFinestraDocumentoScadenze >= Currency() ? ivaSpese > importoFinestraDocumentoScadenze : ivaSpese < importoFinestraDocumentoScadenze)
                                                  : importoFinestraDocumentoScadenze < ivaSpese;
    if (eccede)
        return fallito(T::kIvaSpeseSuperiori, txtImportoIva);
    return true;
}

FinestraDocumentoScadenze::Generazione
FinestraDocumentoScadenze::GeneraScadenzeDocumento(Currency importoFinestraDocumentoScadenze, const QString &descrizione,
                                                   const QString &contoCorrente, const std::optional<QDate> &dataInizio)
{
    // The generator's true or false becomes Scritta or Fallita, and an unknown code becomes
    // CodiceRifiutato after the user has been told. Any other exception, a database error
    // included, goes on to the caller.
    try {
        return FunzioniComuni::GeneraScadenze(
                   cmbTipo->currentText().left(1), txtCodiceCliFor->text(), Scadenze::DataCampo(*txtDataDocumento),
                   long(mfc::ConvertiNumero(txtNumeroDocumento->text())), txtSerie->text(), importoFinestraDocumentoScadenze,
                   valore(txtImportoIva), valore(txtImportoSpese), valore(txtAcconto), valore(txtOmaggi), txtCodValuta->text(),
                   Scadenze::Cambio(*txtCambio), txtCodicePagamento->text(), descrizione, contoCorrente, dataInizio)
                   ? Generazione::Scritta
                   : Generazione::Fallita;
    } catch (const FunzioniComuni::CodiceNonInArchivio &c) {
        // Done before the notice, so that what it releases does not wait for the user to answer.
        modRete::RilasciaBlocchiDB();
        const auto *k = std::find_if(std::begin(kCodiciGenerati), std::end(kCodiciGenerati), [&c](const CodiceGenerato &k) {
            return c.campo.compare(QString::fromUtf16(k.campo), Qt::CaseInsensitive) == 0;
        });
        // A field that is not in the table still gets a notice: the general text, the window's
        // caption as title and the focus on the counterparty code.
        const bool noto = k != std::end(kCodiciGenerati);
        // For "Codice Agenzia" this takes the agency's message and title. For "Codice valuta" the
        // row has no title, so the caption is used. The order of the tests matters: k points past
        // the table when noto is false and must not be read.
        FunzioniComuni::Avviso(t(noto ? k->messaggio : T::kCodiceNonInArchivio), forms::vbExclamation,
                               noto && k->titolo ? t(k->titolo) : Caption());
        FunzioniComuni::SelezionaTesto(noto && k->valuta ? *txtCodValuta : *txtCodiceCliFor);
        return Generazione::CodiceRifiutato;
    }
}
