/*
 * Builds a group box with the causal, number, series and date fields of the invoices to generate,
 * wires their focus and key handlers, and fills and checks them. The fields themselves hold the
 * values; the only other state is the series proposed by the last causal found, kept in
 * serieProposta_. The causal check sets that series, the series field offers it when entered
 * blank, and the first number is looked up for whatever series the field then shows. Leaving the
 * number field moves it past numbers already used. The last check before generation only looks for
 * empty mandatory fields.
 */
#include "DatiFattureGenerate.h"
#include "Campi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "VariabiliGlobali.h"
#include "FunzioniComuniFormattazione.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "dao.h"
#include "forms.h"
#include "prompter.h"
#include "vb.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace salesruns {

// The handlers installed here capture this, so the object must stay alive, at the same address,
// for as long as its fields can raise events.
DatiFattureGenerate::DatiFattureGenerate(forms::Form *finestra) : finestra_(finestra)
{
    cornice = salesruns::cornice(finestra, "fraDatiFatture", u"Dati fatture generate"_s);
    lblCodiceCausale = shell::etichettaCollegamento(cornice, u"lblCodiceCausale"_s, u"Causale di magazz."_s);
    txtCodiceCausale = shell::campoTesto(cornice, u"txtCodiceCausale"_s, 3);
    txtCodiceCausale->setFixedWidth(50);
    txtDescrizioneCausale = salesruns::campoDescrizione(cornice, u"txtDescrizioneCausale"_s);
    salesruns::campoCodice(txtCodiceCausale, lblCodiceCausale, mfc::Metodo(&clsRicerca::F4CauMag),
                           u" Codice della causale di magazzino per le fatture generate  (F4 = Lista)"_s, true,
                           [this] { ControllaCausale(); });

    // Six digits, as an invoice's number has: five would cut a proposed
    // 100000 into 10000, another invoice.
    txtNumeroDoc = shell::campoTesto(cornice, u"txtNumeroDoc"_s, 6, u" Digitare il numero iniziale delle fatture"_s);
    txtNumeroDoc->setFixedWidth(70);
    auto &numero = forms::eventi(txtNumeroDoc);
    numero.KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDoc, k); };
    numero.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u" Digitare il numero iniziale delle fatture"_s);
        mfc::GotFocus_Campo(*txtNumeroDoc);
        // Only an empty field gets a proposal, so a number already typed survives coming back to
        // it.
        if (txtNumeroDoc->text().trimmed().isEmpty())
            Trova_numero_doc();
    };
    numero.LostFocus = [this] {
        mfc::LostFocus_Campo(*txtNumeroDoc);
        NumeroLibero();
    };

    txtSerieDoc = shell::campoTesto(cornice, u"txtSerieDoc"_s, 1, u" Digitare la serie da assegnare alla numerazione delle fatture"_s);
    txtSerieDoc->setFixedWidth(30);
    auto &serie = forms::eventi(txtSerieDoc);
    serie.KeyPress = [this](int &k) { mfc::KeyPress_SoloLettere(*txtSerieDoc, k); };
    serie.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u" Digitare la serie da assegnare alla numerazione delle fatture"_s);
        mfc::GotFocus_Campo(*txtSerieDoc);
        txtSerieDoc->setText(txtSerieDoc->text().trimmed());
        // Inizializza leaves a single space here, which the trim above empties: the first entry
        // therefore offers the causal's series in place of the blank one.
        if (txtSerieDoc->text().isEmpty())
            txtSerieDoc->setText(serieProposta_.trimmed());
        // The field holds one character, so the old letter must be selected for a typed one to
        // replace it.
        txtSerieDoc->selectAll();
    };
    serie.LostFocus = [this] {
        mfc::LostFocus_Campo(*txtSerieDoc);
        // Written back normalized, because Trova_numero_doc looks the numbering up with the
        // field's text exactly as it stands.
        txtSerieDoc->setText(Serie());
    };

    txtDataDoc = salesruns::campoData(cornice, u"txtDataDoc"_s, u" Inserire la data da assegnare alle fatture"_s);
    auto &data = forms::eventi(txtDataDoc);
    // campoData may have installed its own entry handler. It is copied before being replaced and
    // called first by the new one; without the copy its work would be lost.
    auto entrata = data.GotFocus;
    data.GotFocus = [this, entrata] {
        if (entrata)
            entrata();
        if (salesruns::dataVuota(txtDataDoc))
            txtDataDoc->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    };

    auto *g = new QGridLayout(cornice);
    g->addWidget(lblCodiceCausale, 0, 0);
    g->addWidget(txtCodiceCausale, 0, 1);
    g->addWidget(txtDescrizioneCausale, 0, 2, 1, 3);
    g->addWidget(shell::etichetta(cornice, "lblNumeroDoc", u"Numero progr. doc."_s), 1, 0);
    g->addWidget(txtNumeroDoc, 1, 1);
    g->addWidget(shell::etichetta(cornice, "lblSerieDoc", u"/"_s), 1, 2);
    g->addWidget(txtSerieDoc, 1, 3);
    g->addWidget(shell::etichetta(cornice, "lblDataDoc", u"Data documento"_s), 2, 0);
    g->addWidget(txtDataDoc, 2, 1);
}

// The order matters. ControllaCausale writes the causal's proposed series into the field, so the
// blank series must be set after it, and Trova_numero_doc must come last of the three to propose
// the number of the blank series. The proposed series is not lost: serieProposta_ keeps it for
// when the field is entered.
void DatiFattureGenerate::Inizializza(const QString &chiave)
{
    try {
        FunzioniComuni::RecordLetto azienda(u"Tabella Azienda"_s);
        txtCodiceCausale->setText(azienda.trovato() ? azienda.testo(chiave) : QString());
    } catch (const dao::DaoError &) {
        // A database error counts as no default causal, so the dialog still opens and the user
        // types one.
        txtCodiceCausale->clear();
    }
    ControllaCausale();
    txtSerieDoc->setText(u" "_s);
    Trova_numero_doc();
    txtDataDoc->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

void DatiFattureGenerate::ApriDialogo(const QString &chiave)
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    mfc::InizializzaForm(*finestra_, 315);
    shell::centra(finestra_);
    Inizializza(chiave);
}

void DatiFattureGenerate::Annulla()
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    finestra_->Unload();
}

void DatiFattureGenerate::CampiClienti(QWidget *parent, QLabel *&lblDa, QLabel *&lblA, QLineEdit *&txtDa, QLineEdit *&txtA)
{
    const auto clienti = [](clsRicerca &s, const QString &testo, const QString &db) { return s.F4CliFor(testo, db, u"C"_s); };
    lblDa = shell::etichettaCollegamento(parent, u"lblDaCodCli"_s, u"Da cliente"_s);
    lblA = shell::etichettaCollegamento(parent, u"lblACodCli"_s, u"A cliente"_s);
    txtDa = shell::campoTesto(parent, u"txtDaCodCli"_s, 6);
    txtA = shell::campoTesto(parent, u"txtACodCli"_s, 6);
    // The handlers run after this method has returned, so they capture the field pointers by
    // value.
    QLineEdit *da = txtDa, *a = txtA;
    salesruns::campoCodice(da, lblDa, clienti,
                           u" Digitare il Codice o la Ragione Sociale del cliente iniziale a cui emettere la fattura  (F4 = Lista)"_s,
                           true, [da] { FunzioniComuni::CodiceNumerico(*da); });
    salesruns::campoCodice(a, lblA, clienti,
                           u" Digitare il codice o la ragione sociale del cliente finale a cui emettere la fattura (F4 = Lista)"_s,
                           true, [a] { FunzioniComuni::CodiceNumerico(*a); });
}

bool DatiFattureGenerate::Conferma(int fatture) const
{
    return forms::MsgBox(u"Possono essere generate n. "_s + QString::number(fatture) + u" fatture."_s + u'\r'
                             + u"Procede con la loro generazione?"_s,
                         forms::vbQuestion | forms::vbYesNo, finestra_->Caption())
           == forms::vbYes;
}

// Kept out of the Scrivi template, so that the header can do with a forward declaration of
// forms::Form.
void DatiFattureGenerate::ErrorePiano(const QString &errore) const
{
    forms::Beep();
    forms::MsgBox(errore, forms::vbCritical, finestra_->Caption());
}

// Never returns an empty string: "a" gives "A", while an empty or all-spaces field gives one
// space.
QString DatiFattureGenerate::Serie() const
{
    const QString s = txtSerieDoc->text().trimmed().toUpper();
    return s.isEmpty() ? u" "_s : s;
}

void DatiFattureGenerate::ControllaCausale()
{
    // Opening the lookup can take the focus from the field; a code still being searched for must
    // not be checked or reported.
    if (mfc::RicercaInCorso)
        return;
    QString codice = txtCodiceCausale->text().trimmed();
    // The table is searched by the three-digit form, so "7" becomes "007", in the field too.
    if (!codice.isEmpty())
        codice = vb::Format(vb::Val(codice), u"000"_s);
    txtCodiceCausale->setText(codice);
    // No message here: a missing causal is reported by Verifica_campi_obbligatori.
    if (codice.isEmpty()) {
        txtDescrizioneCausale->clear();
        return;
    }
    const QString titolo = finestra_->Caption() + u" - Codice causale"_s;
    try {
        FunzioniComuni::RecordLetto causale(u"Causali di Magazzino"_s, {codice});
        if (!causale.trovato()) {
            forms::Beep();
            forms::MsgBox(u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation, titolo);
            txtCodiceCausale->setEnabled(true);
            FunzioniComuni::SelezionaTesto(*txtCodiceCausale);
            return;
        }
        txtDescrizioneCausale->setText(causale.testo(u"Descrizione Causale"_s));
        serieProposta_ = causale.testo(u"Serie Proposta"_s);
        // This replaces a series typed earlier as well.
        txtSerieDoc->setText(serieProposta_);
        // Only a causal whose counterparty is "C" can be used. The description is already shown by
        // now, so the user sees which causal the message refuses.
        if (causale.testo(u"Controparte"_s).trimmed() != u"C"_s) {
            forms::Beep();
            forms::MsgBox(u"CAUSALE DI MAGAZZINO non utilizzabile!"_s, forms::vbExclamation, titolo);
            FunzioniComuni::SelezionaTesto(*txtCodiceCausale);
        }
    } catch (const dao::DaoError &e) {
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical,
                      finestra_->Caption() + u" - Attenzione!"_s);
    }
}

// A last number of 41 proposes 42. The numbering is only read, so the proposal reserves nothing.
void DatiFattureGenerate::Trova_numero_doc()
{
    long numero = 1;
    try {
        FunzioniComuni::RecordLetto n(u"Numerazione Progressiva"_s, {u"FI"_s, txtSerieDoc->text()}, u"Key Numero Documento"_s);
        if (n.trovato())
            numero = long(n.valore(u"Numero Documento"_s, qint64(0)).toDouble()) + 1;
    } catch (const dao::DaoError &) {
        numero = 1;
    }
    txtNumeroDoc->setText(QString::number(numero));
}

// If the series already has invoices 120 and 121, a typed 120 becomes 122. Each step is one
// lookup, and gaps are filled: the search stops at the first unused number. An empty field is left
// empty, to be proposed again on the next entry.
void DatiFattureGenerate::NumeroLibero()
{
    const QString testo = txtNumeroDoc->text().trimmed();
    if (testo.isEmpty())
        return;
    long numero = long(vb::Val(testo));
    while (FunzioniComuni::EsisteFattura(qint64(numero), Serie()))
        ++numero;
    txtNumeroDoc->setText(QString::number(numero));
}

// The series is not among the fields checked, since a blank one is valid. Only presence is tested
// here; whether the causal exists and can be used is judged by ControllaCausale.
bool DatiFattureGenerate::Verifica_campi_obbligatori()
{
    auto manca = [this](QLineEdit *campo, const QString &messaggio) {
        forms::Beep();
        forms::MsgBox(messaggio, forms::vbExclamation, finestra_->Caption());
        // A disabled widget cannot take the focus, so enabling comes first.
        campo->setEnabled(true);
        campo->setFocus();
        return false;
    };
    if (txtCodiceCausale->text().trimmed().isEmpty())
        return manca(txtCodiceCausale, u"Il codice causale di magazzino e' un campo obbligatorio!"_s);
    if (salesruns::dataVuota(txtDataDoc))
        return manca(txtDataDoc, u"La data del documento da generare e' obbligatoria!"_s);
    if (txtNumeroDoc->text().trimmed().isEmpty())
        return manca(txtNumeroDoc, u"Il numero progressivo del documento da generare e' obbligatorio!"_s);
    return true;
}

} // namespace salesruns
