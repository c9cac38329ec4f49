// The print command of the sales-document window and what the invoice
// layouts (docprint/) drive it through: the snapshot of the document, the
// save, the first print's maturities, the printed flag and the reset.
#include "frmDocumentiVendita.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "StampaFatture.h"
#include "frmOfferta.h"
#include "forms.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window as the print frame sees it.
class FinestraInStampa : public docprint::FinestraStampa {
public:
    // The adapter keeps a reference and owns nothing, so the window must outlive it. The functions
    // below build it on the stack for the length of one print call.
    explicit FinestraInStampa(frmDocumentiVendita &w) : w_(w) {}
    QString DocVe() const override { return w_.DocVe(); }
    QString Caption() const override { return w_.windowTitle(); }
    // The window itself is handed out as the document's state: what a layout writes through this
    // reference changes the open document. Istantanea() instead returns a filled copy that later
    // edits in the window do not reach.
    DocumentiVendita::StatoDocumento &Stato() override { return w_; }
    docprint::StatoStampa &Stampa() override { return w_.StatoStampa(); }
    bool Verifica_campi_obbligatori() override { return w_.Verifica_campi_obbligatori(); }
    bool Salva_Record() override { return w_.Salva_Record(); }
    void Calcola_Scadenze() override { w_.Calcola_Scadenze(); }
    bool Genera_Scadenziario() override { return w_.Genera_Scadenziario(); }
    void Aggiorna_Stampata() override { w_.Aggiorna_Stampata(); }
    void Azzera_Campi() override { w_.Azzera_Campi(); }
    void FuocoSerie(bool soloSerie) override
    {
        // With soloSerie true the number field is left as it is. The series is opened in both
        // cases, before its text is selected for typing.
        if (!soloSerie)
            FunzioniComuni::AbilitaPerTipo(*w_.txtNumeroDoc);
        FunzioniComuni::AbilitaPerTipo(*w_.txtSerie);
        FunzioniComuni::SelezionaTesto(*w_.txtSerie);
    }
    // The snapshot is built anew at each call, so one taken after a save or a recalculation holds
    // the values of that moment.
    docprint::DocumentoInStampa Istantanea() override { return w_.IstantaneaStampa(); }

private:
    frmDocumentiVendita &w_;
};

} // namespace

// Gathers all that a layout prints from the controls, the rows and the totals, without changing
// the window. The order counts: the texts are first taken as shown, then the header amounts are
// written again if the document keeps its issued figures.
docprint::DocumentoInStampa frmDocumentiVendita::IstantaneaStampa() const
{
    docprint::DocumentoInStampa d;
    d.DocVe = docVe_;
    d.Caption = windowTitle();
    d.Stato = *this;
    // Controls are found by object name, first as a line edit and then as a numeric box. A name
    // that matches neither adds no entry and raises no error, so a renamed control must be renamed
    // in ControlliStampati() too.
    for (const QString &nome : docprint::ControlliStampati()) {
        if (const auto *campo = findChild<QLineEdit *>(nome))
            d.Testi.insert(nome, campo->text());
        else if (const auto *box = findChild<BoxNumerico *>(nome))
            d.Testi.insert(nome, box->Text());
    }
    using documents::Colonna;
    using documents::RigaDocumento;
    // Each row is one line of text from which Campo() cuts a column by its Colonna value. The
    // values stay text, as the row holds them, and the snapshot keeps the order of the list.
    for (const QString &linea : RigheDocumento()) {
        docprint::RigaStampa r;
        r.Codice = RigaDocumento::Campo(linea, Colonna::Codice);
        r.Descrizione = RigaDocumento::Campo(linea, Colonna::Descrizione);
        r.UnitaMisura = RigaDocumento::Campo(linea, Colonna::UnitaMisura);
        r.Quantita = RigaDocumento::Campo(linea, Colonna::Quantita);
        r.Prezzo = RigaDocumento::Campo(linea, Colonna::Prezzo);
        r.CodiceIva = RigaDocumento::Campo(linea, Colonna::CodiceIva);
        r.Importo = RigaDocumento::Campo(linea, Colonna::Importo);
        r.Sconto1 = RigaDocumento::Campo(linea, Colonna::Sconto1);
        r.Sconto2 = RigaDocumento::Campo(linea, Colonna::Sconto2);
        r.Colli = RigaDocumento::Campo(linea, Colonna::Colli);
        r.Descrizione2 = RigaDocumento::Campo(linea, Colonna::Descrizione2);
        r.Lotto = RigaDocumento::Campo(linea, Colonna::Lotto);
        r.Contropartita = RigaDocumento::Campo(linea, Colonna::Contropartita);
        r.DataEvasione = RigaDocumento::Campo(linea, Colonna::DataEvasione);
        d.Righe << r;
    }
    // While the document keeps its issued figures this is the tax as loaded, if one was stored;
    // otherwise it is summed from the VAT table.
    d.TotaleImpostaIva = GetTotaleImpostaIva();
    // This sum takes in transport, stamps and collection expenses. The accessory and other
    // expenses are not part of it and reach the snapshot, if at all, as texts of their boxes.
    d.TotaleSpese = GetTotaleSpese();
    // A document that keeps its figures prints them as it holds them, with
    // the decimals they were stored with.
    if (decimaliEmesse_ && figureTenute()) {
        d.DecimaliImporti = *decimaliEmesse_;
        // Written after the loop on the controls and under the same names, so that these texts
        // take the place of those shown. importoChiusura() gives the stored number, not one read
        // back from a rounded text.
        for (const auto &[campo, box] : importiTestata())
            d.Testi.insert(box->objectName(), FunzioniComuni::FormattaValuta(importoChiusura(box), *decimaliEmesse_));
    }
    // Its exempt lines, stamps and declaration of intent by the flags it was
    // issued with.
    if (esenzioniEmesse_ && figureTenute())
        d.Esenzioni = esenzioniEmesse_;
    return d;
}

void frmDocumentiVendita::abilitaStampa()
{
    cmdStampa->setEnabled(DocumentiVendita::TipoDi(docVe_) != nullptr);
    // The offer belongs to the "IMPEGNO" type alone, in step with the layout table, which hides
    // this button for the other types.
    cmdOfferta->setEnabled(docVe_ == u"IMPEGNO"_s);
}

void frmDocumentiVendita::collegaStampa()
{
    // A first print writes the invoice's maturities and commissions: once per press.
    QObject::connect(cmdStampa, &QPushButton::clicked, this, forms::ComandoUnaVolta(cmdStampa, [this] { cmdStampa_Click(); }));
    QObject::connect(cmdOfferta, &QPushButton::clicked, this, [this] { cmdOfferta_Click(); });
    forms::eventi(cmdStampa).GotFocus = [this] { cmdStampa_GotFocus(); };
}

void frmDocumentiVendita::cmdStampa_GotFocus()
{
    FunzioniComuni::MessaggioStato(u" Premere per salvare i dati e stampare il documento"_s);
}

// An invoice not yet printed must pass the whole check of the required fields, while one already
// printed is stopped just by a refused VAT code on its charges. Either refusal returns before the
// print frame is built, so nothing has been saved or printed.
void frmDocumentiVendita::cmdStampa_Click()
{
    // A printed invoice is printed again as it is, its save still runs: one
    // changed since whose charges need a VAT code the company lacks is
    // refused before anything, as at its first print.
    if (Stampato ? codiceIvaSpeseRifiutato() : !Verifica_campi_obbligatori())
        return;
    // The layout the parameters choose for the document's family.
    FinestraInStampa f(*this);
    // The namespace must stay: inside this class the bare name would find the member
    // StampaDocumento(), which wants the name of a procedure instead of choosing the layout
    // itself.
    docprint::StampaDocumento(f);
}

void frmDocumentiVendita::cmdOfferta_Click()
{
    // Set before the offer window is built, so that the document can be reached from the
    // constructor onwards.
    docprint::FormDocumentoOfferta = this;
    FunzioniComuni::CursoreAttesa();
    auto *offerta = new docprint::frmOfferta;
    // The wait cursor covers the building of the window alone. It must be put back before
    // ShowModal(), which holds control here while the user works in the offer.
    FunzioniComuni::CursoreNormale();
    offerta->ShowModal();
}

QString frmDocumentiVendita::GetTipoStampaDocumento(const QString &docVe)
{
    return docprint::GetTipoStampaDocumento(docVe);
}

// Runs one layout picked by its procedure name and returns the outcome as a plain int. Unlike
// cmdStampa_Click() it makes no check of its own on the fields before handing over.
int frmDocumentiVendita::StampaDocumento(const QString &procedura, clsTiplex *lavoro)
{
    FinestraInStampa f(*this);
    return int(docprint::StampaProcedura(procedura, f, lavoro));
}

// This and the wrappers below pass their own name as text and drop the result of
// StampaDocumento(). The string must match the name the print side knows, since the compiler
// cannot check it.
void frmDocumentiVendita::Stampa_Fatture_Standard(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Standard"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Parametrica(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Parametrica"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Personalizzata(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Personalizzata"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Master(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Master"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Trevasco(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Trevasco"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Bevande(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Bevande"_s, lavoro); }
void frmDocumentiVendita::Stampa_Fatture_Zorvel(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Zorvel"_s, lavoro); }
// Wrappers without a job parameter leave the second argument to its default.
void frmDocumentiVendita::Stampa_Ddt_Standard() { StampaDocumento(u"Stampa_Ddt_Standard"_s); }
void frmDocumentiVendita::Stampa_Ddt_B5() { StampaDocumento(u"Stampa_Ddt_B5"_s); }
void frmDocumentiVendita::Stampa_Ddt_Parametrica() { StampaDocumento(u"Stampa_Ddt_Parametrica"_s); }
void frmDocumentiVendita::Stampa_Ordini_Impegni_Standard() { StampaDocumento(u"Stampa_Ordini_Impegni_Standard"_s); }
void frmDocumentiVendita::Stampa_Ordini_Impegni_Parametrica(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Ordini_Impegni_Parametrica"_s, lavoro); }
void frmDocumentiVendita::Stampa_Offerte_Standard() { StampaDocumento(u"Stampa_Offerte_Standard"_s); }
void frmDocumentiVendita::Stampa_Fatture_Tendaggi(clsTiplex *lavoro) { StampaDocumento(u"Stampa_Fatture_Tendaggi"_s, lavoro); }
