// The sales-document window: the document type and its layout, the company
// options, the reset to an empty document and the stock-shortage warning.
#include "BoxNumerico.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "OpzioniDocumento.h"
#include "Testi.h"
#include "frmDocumentiVendita.h"
#include "frmNote.h"
#include "prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace MFC = ModFormattazioneCampi;
namespace T = TestiDocumenti;
using namespace Qt::Literals::StringLiterals;
using DocumentiVendita::TipoDi;
using DocumentiVendita::TipoDocumento;

namespace {

// What the layout of a type does to a control: leave it as it is, enable or
// disable it, hide it, show it at the left of the offer button, right after
// the processing button, right after the offer button.
enum Azione { Tieni, Abilita, Disabilita, Nascondi, SinistraOfferta, DopoElaborazioni, DopoOfferta };

// The layout table, one column per type in the order of TipiDocumento():
// "FATTURA", "FATTURA DIFFERITA", "FATTURA ACCOMPAGNATORIA", "NOTA CREDITO",
// "DDT", "ORDINE", "IMPEGNO". The accompanying-data group comes first: an
// accompanying invoice enables it and then disables the state and summary
// fields that belong to it.
struct RigaLayout {
    std::initializer_list<const char *> controlli;
    // One action per type, read by the position of the type in TipiDocumento(). A new type needs a
    // wider array and a new value in every row: a value left out would become Tieni, the
    // enumerator worth 0.
    std::array<Azione, 7> azioni;
};
// Rows are applied from top to bottom, and the order matters for the buttons. cmdElaborazioni must
// come before cmdImportaBC, whose place is worked out from where the first has just been moved.
const RigaLayout kLayout[] = {
    {{"cmbStatoDoc"}, {Disabilita, Disabilita, Disabilita, Disabilita, Tieni, Disabilita, Disabilita}},
    {{"lblStatoDoc"}, {Disabilita, Disabilita, Disabilita, Disabilita, Tieni, Tieni, Tieni}},
    {{"chkFattRiep"}, {Disabilita, Disabilita, Disabilita, Disabilita, Tieni, Disabilita, Disabilita}},
    {{"txtCodDest", "lblDestinazione"}, {Disabilita, Disabilita, Abilita, Disabilita, Tieni, Tieni, Tieni}},
    {{"txtDataDocCon", "lblDataDocCon", "txtNumeroDocCon", "lblNumeroDocCon"},
     {Disabilita, Disabilita, Disabilita, Disabilita, Disabilita, Tieni, Tieni}},
    {{"lblDataDDT", "txtDataDDT"}, {Tieni, Tieni, Tieni, Nascondi, Nascondi, Tieni, Tieni}},
    {{"lblNumeroDDT", "txtNumeroDDT", "txtSerieDDT"}, {Tieni, Tieni, Tieni, Nascondi, Nascondi, Nascondi, Nascondi}},
    {{"txtColli"}, {Disabilita, Disabilita, Tieni, Disabilita, Tieni, Disabilita, Tieni}},
    {{"txtDataEvasione"}, {Disabilita, Disabilita, Disabilita, Disabilita, Disabilita, Tieni, Tieni}},
    {{"txtQtaEvasa", "lblQtaEvasa"}, {Nascondi, Nascondi, Nascondi, Tieni, Nascondi, Tieni, Tieni}},
    {{"cmdOfferta"}, {Nascondi, Nascondi, Nascondi, Nascondi, Nascondi, Nascondi, Tieni}},
    {{"cmdElaborazioni"},
     {SinistraOfferta, SinistraOfferta, SinistraOfferta, SinistraOfferta, Nascondi, Nascondi, Nascondi}},
    {{"cmdImportaBC"},
     {DopoElaborazioni, DopoElaborazioni, DopoElaborazioni, DopoElaborazioni, SinistraOfferta, SinistraOfferta,
      DopoOfferta}},
    {{"lblStampato"}, {Tieni, Tieni, Tieni, Tieni, Nascondi, Nascondi, Nascondi}},
};

// The column is the distance of the entry from the start of the table, so the pointer must be one
// into TipiDocumento() itself, not to a copy. "FATTURA" gives 0 and "DDT" gives 4.
int indiceTipo(const TipoDocumento *tipo) { return int(tipo - DocumentiVendita::TipiDocumento().data()); }

} // namespace

// ---------------------------------------------------------------- the type

void frmDocumentiVendita::setDocVe(const QString &docVe)
{
    docVe_ = docVe;
    // The type the window was opened for is kept apart from the current one, which may change with
    // the document at hand: Azzera_Campi() goes back to this. The layout is not touched here,
    // ImpostaLayoutForm() applies it.
    docVeProposto_ = docVe;
}

// Applies the current type to the window: caption, numbering, movement type, then the layout table
// and the print buttons. A type that TipoDi() does not know leaves everything as it was.
void frmDocumentiVendita::ImpostaLayoutForm()
{
    const TipoDocumento *tipo = TipoDi(docVe_);
    if (!tipo)
        return;
    // There may be no main window, and then the active program is simply not written.
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(tipo->ProgrammaAttivo);
    setCaption(tipo->Caption);
    CodiceNumerazione = tipo->CodiceNumerazione;
    TipoMovimento = tipo->TipoMovimento;

    // The same column is read in each row of the table below.
    const int colonna = indiceTipo(tipo);
    if (tipo->DocVe == u"FATTURA ACCOMPAGNATORIA"_s)
        Attiva_campi_accompagnatori();
    else if (tipo->Fattura())
        Disattiva_campi_accompagnatori();
    if (controlliLayout_.isEmpty())
        for (const RigaLayout &riga : kLayout) {
            // The names are resolved to controls once, at the first layout, and the lists are kept
            // for later calls. They are added in the order of kLayout, so entry r always belongs
            // to row r of the table.
            QList<QWidget *> controlli;
            for (const char *nome : riga.controlli)
                controlli << Controllo(QString::fromUtf8(nome));
            controlliLayout_ << controlli;
        }
    for (int r = 0; r < int(std::size(kLayout)); ++r) {
        const RigaLayout &riga = kLayout[r];
        // The const view keeps Qt from detaching, and so copying, the shared list just to read it.
        for (QWidget *c : std::as_const(controlliLayout_[r])) {
            switch (riga.azioni[colonna]) {
            case Tieni:
                break;
            case Abilita:
                FunzioniComuni::AbilitaPerTipo(*c);
                break;
            case Disabilita:
                FunzioniComuni::DisabilitaPerTipo(*c);
                break;
            case Nascondi:
                c->setVisible(false);
                break;
            case SinistraOfferta:
                // The button moves sideways only and keeps its height in the window. Position and
                // visibility are set together because another type may have hidden it.
                c->move(cmdOfferta->x(), c->y());
                c->setVisible(true);
                break;
            case DopoElaborazioni:
                // The position is read now, after the row above has moved the processing button.
                // With the offer button at 100 and a processing button 80 wide, that one goes to
                // 100 and this one to 180.
                c->move(cmdElaborazioni->x() + cmdElaborazioni->width(), c->y());
                c->setVisible(true);
                break;
            case DopoOfferta:
                c->move(cmdOfferta->x() + cmdOfferta->width(), c->y());
                c->setVisible(true);
                break;
            }
        }
    }
    // For these two types the table leaves the label and its date visible, and the date stands for
    // the expected fulfilment instead of a delivery note.
    if (tipo->DocVe == u"ORDINE"_s || tipo->DocVe == u"IMPEGNO"_s)
        lblDataDDT->setText(T::DataEvasionePrevista);
    abilitaStampa();
    // While the key is entered only the key fields are open, whatever the type opens.
    if (Tag() != T::Dati && txtNumeroDoc->isEnabled())
        MFC::ModalitaChiave2(u"txtSerie"_s, u"txtNumeroDoc"_s, u"txtDataDoc"_s, *this);
}

QList<QWidget *> frmDocumentiVendita::campiAccompagnatori() const
{
    // The last three controls also have rows of their own in kLayout, which is why the group is
    // switched before the table is applied: done afterwards, it would undo what those rows set.
    return {txtCodAspettoBeni, lblAspettoBeni, txtCodCausale, lblCauTra, txtCodPorto, lblPorto, txtCodMezzo,
            lblMezzo, txtCodVettore, lblVettore, txtDataRif, lblDataIT, txtOraRif, lblOraIT, txtNumColli,
            lblNumColli, txtPesoLordo, lblPesoLordo, txtPesoNetto, lblPesoNetto, txtVolume, lblVolume,
            chkFattRiep, cmbStatoDoc, lblStatoDoc};
}

void frmDocumentiVendita::Attiva_campi_accompagnatori()
{
    for (QWidget *c : campiAccompagnatori())
        FunzioniComuni::AbilitaPerTipo(*c);
}

void frmDocumentiVendita::Disattiva_campi_accompagnatori()
{
    for (QWidget *c : campiAccompagnatori())
        FunzioniComuni::DisabilitaPerTipo(*c);
}

// The label is drawn again when the window next paints: a load or a batch
// run does not wait on the painting.
void frmDocumentiVendita::RefreshNuovo()
{
    // The label does not follow the flag by itself: whoever changes Nuovo must call this
    // afterwards, as Azzera_Campi() does. When the flag is off the label is emptied, not hidden.
    lblNuovo->setText(Nuovo ? T::Nuovo : QString());
    lblNuovo->update();
}

void frmDocumentiVendita::RefreshStampato()
{
    lblStampato->setText(Stampato ? T::Stampato : QString());
    lblStampato->update();
}

// ---------------------------------------------------------------- company options

void frmDocumentiVendita::Carica_parametri_predefiniti()
{
    // A run reads them with its first document only.
    if (!lottoDaSalvare_ || !opzioniDelLotto_ || opzioniDelLotto_->first != docVe_)
        opzioniDelLotto_.emplace(docVe_, DocumentiVendita::LeggiOpzioni(docVe_, *this));
    // A copy, not a reference: outside a batch run the kept options are destroyed two lines below,
    // while this value is still read further down.
    const DocumentiVendita::OpzioniLette letto = opzioniDelLotto_->second;
    // Outside a batch run nothing is kept, so the next call reads the options again and sees any
    // change made meanwhile.
    if (!lottoDaSalvare_)
        opzioniDelLotto_.reset();
    // A missing value leaves the field as it is; a present one, even empty, replaces its text.
    if (letto.causale)
        txtCodiceCausale->setText(*letto.causale);
    // The warning needs the company's options to have been read: without them a blank code says
    // nothing about the company's settings.
    if (letto.azienda && CodiceIvaStandard.trimmed().isEmpty())
        avviso(T::IvaStandardMancante);
    // Setting the text from code raises no focus event, so the field's leave handler is run by
    // hand on whatever code it now holds.
    txtCodiceCausale_LostFocus();
}

// The options that close fields for the whole life of the window.
void frmDocumentiVendita::dipendenzeOpzioni()
{
    // The method closes fields and never opens them, so it does not bring back a field whose
    // option is turned on later.
    if (!AbilitaImporti)
        FunzioniComuni::DisabilitaControllo(*txtImporto);
    // The list type is spelled out because labels, fields and combo boxes are different pointer
    // types, from which a braced list could not deduce a common one.
    if (!GestioneProvvigioni)
        for (QWidget *c : std::initializer_list<QWidget *>{lblAgente, lblCalcoloProvv, lblScaglioneProvv, txtCodAgente,
                                                           txtScaglioneProvv, cmbCalcoloProvv, txtPercProv,
                                                           lblSubAgente, txtCodSubagente, txtScaglioneSubagente})
            FunzioniComuni::DisabilitaPerTipo(*c);
    if (DisabilitaDescrizione2)
        FunzioniComuni::DisabilitaPerTipo(*txtDescrizioneArticolo2);
    if (!AbilitaLotto)
        FunzioniComuni::DisabilitaPerTipo(*txtLotto);
    if (!AbilitaContropartite)
        FunzioniComuni::DisabilitaPerTipo(*txtContropartita);
}

// ---------------------------------------------------------------- reset

void frmDocumentiVendita::Azzera_Campi()
{
    // The type goes back first, so that everything after it, from the activation to the company
    // options, works on the right one. A window opened for "FATTURA" that holds a "NOTA CREDITO"
    // becomes "FATTURA" again. With no proposed type the current one stays.
    if (!docVeProposto_.isEmpty())
        docVe_ = docVeProposto_;
    Form_Activate();
    // The evasion of the commitments a document was made from is written by
    // the save of that document, not by emptying the window.

    lstRigheDoc->clear();
    dimenticaSorgenti();
    svuota({txtNumeroDoc, txtSerie, txtNumeroDDT, txtSerieDDT, txtNumeroDocCon,
            txtCodiceCliente, txtRagioneSociale, txtIndirizzo, txtCap, txtLocalità, txtProvincia,
            txtCodDest, txtIndirizzoDest, txtLocalitàDest, txtCapDest, txtProvinciaDest,
            txtCodRec, txtIndirizzoRec, txtLocalitàRec, txtCapRec, txtProvinciaRec,
            txtCodiceBanca, txtDescrizioneBanca, txtCodiceAgenzia, txtDescrizioneAgenzia,
            txtCodiceZona, txtDescrizioneZona, txtCodiceSottozona, txtDescrizioneSottozona,
            txtCodAgente, txtRagAgente, txtCodSubagente, txtRagSubagente, txtCodCommesso, txtRagCommesso,
            txtNumeroListino, txtDescrizioneListino, txtValListino, txtCodValuta, txtDesValuta,
            txtPI, txtCF, txtCodiceIvaCliente, txtCodicePagamento, txtDesPagamento, txtScontoPagamento,
            txtScontoCliente, txtScontoCliente2, txtNumeroMov, txtScadenze, txtAnnota, txtRif,
            txtScaglioneProvv, txtScaglioneSubagente,
            txtDataDoc, txtDataDDT, txtDataDocCon, txtInizioScadenza});
    txtSaldo->clear();
    txtFido->clear();
    svuota({txtSpeseDiTrasporto, txtSpeseDiIncasso, txtSpeseAccessorie, txtSpeseVarie, txtBolli,
            txtTotaleDocumento, txtOmaggi, txtAcconto, txtTotaleDaPagare});
    for (QCheckBox *c : {chkPersonaFisica, chkAddebitoSpese, chkAddebitoBolli, chkScorporoIva})
        c->setChecked(false);
    cmbCalcoloProvv->setCurrentIndex(DocumentiVendita::PerArticolo);
    txtCambio->setText(FunzioniComuni::FormattaCambio(1));
    // Kept equal to the rate just shown. The leave handler of the rate compares the two and works
    // out the payment's expenses again when they differ, so passing through an untouched rate of 1
    // does nothing.
    cambioSpese_ = 1;
    speseProposte_.reset();
    abilitaSubagente(false);

    TotaleImponibile = TotaleDocumento = TotaleDaPagare = TotaleMerce = vb::Currency();
    Stampato = Nuovo = memorizzato_ = false;
    // From here figureTenute() answers false without comparing fingerprints. The issued decimals,
    // exemptions, loaded amounts and tax are dropped together with the flag, so that nothing of
    // the previous document is taken for a stored figure of the next.
    figureEmesse_ = false;
    decimaliEmesse_.reset();
    esenzioniEmesse_.reset();
    importiCaricati_.Svuota();
    impostaCaricata_.reset();
    // Both labels read the flags, so they are refreshed after these have been cleared.
    RefreshNuovo();
    RefreshStampato();

    Azzera_campi_inserimento();
    TotaleColli = 0;
    TotalePesoNetto = TotalePesoLordo = TotaleVolume = 0;
    // Rows and columns of the table count from 1, not from 0, hence the inclusive limits.
    for (int riga = 1; riga <= FunzioniComuni::TabellaIvaDocumento::Righe; ++riga)
        for (int colonna = 1; colonna <= 5; ++colonna)
            TabellaIvaDocumento(riga, colonna) = 0;

    svuota({txtCodAspettoBeni, txtDesAspettoBeni, txtCodCausale, txtDesCausale, txtCodPorto, txtDesPorto, txtCodMezzo,
            txtDesMezzo, txtCodVettore, txtRagVettore, txtNumColli, txtPesoLordo, txtPesoNetto, txtVolume, txtFlagMezzo,
            txtDataRif, txtOraRif});
    cmbStatoDoc->setCurrentIndex(DocumentiVendita::DaFatturare);
    chkFattRiep->setChecked(false);

    // The offer texts are cleared for the one type that has an offer, judged on the type restored
    // at the top.
    if (docVe_ == u"IMPEGNO"_s) {
        OFFOggetto.clear();
        OFFAttenzione.clear();
        OFFConsegna.clear();
    }
    // The options are looked up by document type, so this must follow the return to the proposed
    // type. In a batch run the values already read for the same type are used again.
    Carica_parametri_predefiniti();
    modalitaGenerazione_.clear();
    // No currency is left in the emptied window, so amounts and prices go back to the company's
    // decimals, each to its own number.
    decimaliValuta(std::nullopt);
    nascondiNote();
}

// ---------------------------------------------------------------- stock shortage

void frmDocumentiVendita::SegnalaInesistenza(const QString &codiceArticolo)
{
    const QString codice = codiceArticolo.trimmed();
    // The comparison ignores case, so "-m" is passed over like "-M". These codes leave before any
    // quantity is read.
    const QString speciale = codice.toUpper();
    if (speciale == u"-M"_s || speciale == u"-D"_s || speciale == u"-F"_s)
        return;
    const double quantita = MFC::ConvertiNumero(txtQuantita->Text());
    if (codice.isEmpty() || quantita == 0)
        return;
    // Stock exactly used up raises no warning: 5 in stock and 5 asked gives 0 and returns, while 8
    // asked gives -3 and goes on to the message.
    if (MFC::ConvertiNumero(txtEsistenza->text()) - quantita >= 0)
        return;
    // The pointer in use is remembered and put back at the end, since the caller may be running
    // under a wait cursor that would otherwise stay over the message box.
    const int puntatore = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    QString alternativo;
    {
        // The inner block ends the life of the record before the message box opens, so it is not
        // held while the user reads.
        FunzioniComuni::RecordLetto articolo(u"Anagrafica Articoli"_s, {codice});
        // An article not found and one with a blank alternative both leave the text empty, and the
        // message then says that there is no alternative.
        if (articolo.trovato())
            alternativo = articolo.valore(u"Codice Articolo Alternativo"_s, QString()).toString().trimmed();
    }
    forms::Beep();
    forms::MsgBox(T::QuantitaInesistente + u'\r'
                      + (alternativo.isEmpty() ? T::ArticoloAlternativoAssente : T::ArticoloAlternativo + alternativo),
                  forms::vbExclamation, Caption());
    forms::setMousePointer(puntatore);
}
