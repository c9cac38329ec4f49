/*
 * Turns the selection typed by the user into a plan of invoices and asks whether to run it.
 * Form_Load sets the defaults; cmdOk_Click then works in a fixed order: check the document's data,
 * fill the empty bounds, scan with fd::Pianifica, write the plan, clear the marks, ask. The
 * number, date and causal of the invoices live in the member dati, which also checks, writes and
 * asks. The fields are the only store between the steps: selezione() reads them back, so they must
 * be filled before it is called. A press that does not end in a yes leaves the dialog open.
 */
#include "frmFatturaDifferita.h"
#include "Campi.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "PianiGenerazione.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "prompter.h"
#include "vb.h"
#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fd = FattureDifferite;

namespace {

// Upper-case MM is the month in Qt's date formats; lower-case mm would give the minutes.
QString oggiFatturaDifferita() { return QDate::currentDate().toString(u"dd/MM/yyyy"_s); }

} // namespace

// dati is built in the initialiser list, before the body runs, so dati.cornice is there when the
// layout below takes it in.
frmFatturaDifferita::frmFatturaDifferita() : Form(u"frmFatturaDifferita"_s), dati(this)
{
    setCaption(u"Fattura differita"_s);
    QGroupBox *fraSelezione = salesruns::cornice(this, "fraSelezione", u"Selezione D.d.T."_s);
    salesruns::DatiFattureGenerate::CampiClienti(fraSelezione, lblDaCodCli, lblACodCli, txtDaCodCli, txtACodCli);

    txtDaNumDDT = shell::campoTesto(fraSelezione, u"txtDaNumDDT"_s, 5, u" Digitare il numero del D.D.T. iniziale da fatturare"_s);
    txtANumDDT = shell::campoTesto(fraSelezione, u"txtANumDDT"_s, 5, u" Digitare il numero del D.D.T. finale da fatturare"_s);
    // Each handler captures the pointer e by value: the loop variable is gone by the time a key is
    // pressed.
    for (QLineEdit *e : {txtDaNumDDT, txtANumDDT}) {
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_Numeri(*e, k); };
        e->setFixedWidth(70);
    }
    txtDaSeDDT = shell::campoTesto(fraSelezione, u"txtDaSeDDT"_s, 1,
                                   u" Digitare la serie del documento di trasporto di partenza - '*' = Tutte"_s);
    txtASeDDT = shell::campoTesto(fraSelezione, u"txtASeDDT"_s, 1,
                                  u" Digitare la serie del documento di trasporto finale - '*' = Tutte"_s);
    for (QLineEdit *e : {txtDaSeDDT, txtASeDDT}) {
        e->setFixedWidth(30);
        forms::eventi(e).KeyPress = [e](int &k) { mfc::KeyPress_SoloLettere(*e, k); };
        // Assigning LostFocus replaces whatever handler the field had, so this one calls
        // LostFocus_Campo itself and then puts the series in capitals: "a" becomes "A", "*" stays
        // as it is.
        forms::eventi(e).LostFocus = [e] {
            mfc::LostFocus_Campo(*e);
            e->setText(e->text().toUpper());
        };
    }
    txtDaDataDDT = salesruns::campoData(fraSelezione, u"txtDaDataDDT"_s, u" Inserire la data da cui considerare i documenti di trasporto"_s);
    txtADataDDT = salesruns::campoData(fraSelezione, u"txtADataDDT"_s, u" Inserire la data fino a cui considerare i documenti di trasporto"_s);

    auto *g = new QGridLayout(fraSelezione);
    g->addWidget(lblDaCodCli, 0, 0);
    g->addWidget(txtDaCodCli, 0, 1);
    g->addWidget(lblACodCli, 0, 2);
    g->addWidget(txtACodCli, 0, 3);
    g->addWidget(shell::etichetta(fraSelezione, "lblDaNumDDT", u"Da D.d.T."_s), 1, 0);
    g->addWidget(txtDaNumDDT, 1, 1);
    g->addWidget(txtDaSeDDT, 1, 2);
    g->addWidget(shell::etichetta(fraSelezione, "lblANumDDT", u"A D.d.T."_s), 2, 0);
    g->addWidget(txtANumDDT, 2, 1);
    g->addWidget(txtASeDDT, 2, 2);
    g->addWidget(shell::etichetta(fraSelezione, "lblDaDataDDT", u"Da data"_s), 3, 0);
    g->addWidget(txtDaDataDDT, 3, 1);
    g->addWidget(shell::etichetta(fraSelezione, "lblADataDDT", u"A data"_s), 3, 2);
    g->addWidget(txtADataDDT, 3, 3);

    // The index in the object name is not the result of the run: Definitiva is (1) and gives 1,
    // Prova is (0) and gives 2. cmdOk_Click goes by the button, not by the index.
    QGroupBox *fraTipo = salesruns::corniceOpzioni(this, "fraTipoElaborazione", u"Tipo di elaborazione"_s, [this](QGroupBox *c) {
        optDefinitiva = salesruns::opzione(c, "optTipoElaborazione(1)", u"Definitiva"_s,
                                           u" Fatturazione definitiva (con aggiornamenti)."_s);
        optProva = salesruns::opzione(c, "optTipoElaborazione(0)", u"Prova"_s, u" Fatturazione in prova (senza aggiornamenti)."_s);
        return QList<QRadioButton *>{optDefinitiva, optProva};
    });

    // A picture button without caption.
    cmdOk = shell::pulsante(this, "cmdOk", QString(), [this] { cmdOk_Click(); });
    cmdOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    forms::ComandoUnaVolta(cmdOk);   // one plan and one question per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { cmdAnnulla_Click(); });
    stbStato = std::make_unique<salesruns::BarraStato>(this);

    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(fraSelezione);
    tutto->addWidget(dati.cornice);
    tutto->addWidget(fraTipo);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    tutto->addWidget(stbStato->barra());
    // Tab through the selection line by line, then the document's data and the kind of run.
    forms::CatenaComeDisposta(this);
}

// Defaulted here and not in the header, where BarraStato is only declared: unique_ptr needs the
// complete type to delete it.
frmFatturaDifferita::~frmFatturaDifferita() = default;

// Proposes the current month up to today: opened on 17 March, the range is 01/03 to 17/03. The
// series start as "*", which stands for all of them, and the customer and number bounds start
// empty, to be filled by cmdOk_Click. Prova is preselected, so a run with updates takes a
// deliberate choice.
void frmFatturaDifferita::Form_Load()
{
    dati.ApriDialogo(u"Codice causale fatture diff"_s);
    txtDaCodCli->clear();
    txtACodCli->clear();
    txtDaNumDDT->clear();
    txtANumDDT->clear();
    txtDaSeDDT->setText(u"*"_s);
    txtASeDDT->setText(u"*"_s);
    const QDate d = QDate::currentDate();
    txtDaDataDDT->setText(QDate(d.year(), d.month(), 1).toString(u"dd/MM/yyyy"_s));
    txtADataDDT->setText(oggiFatturaDifferita());
    optProva->setChecked(true);
}

// Takes its own text off the status line; the cancel argument is ignored, so closing is not
// refused here.
void frmFatturaDifferita::Form_Unload(bool &) { FunzioniComuni::MessaggioStato(QString()); }

void frmFatturaDifferita::cmdAnnulla_Click() { dati.Annulla(); }

// Expects the empty bounds to be filled already: vb::Val turns an empty text into 0, and an upper
// bound of 0 would be no upper bound at all. "000123" is read as 123. A date field that gives no
// date falls back to the same wide limits that cmdOk_Click writes into the empty ones.
fd::Selezione frmFatturaDifferita::selezione() const
{
    fd::Selezione s;
    s.daCliente = long(vb::Val(txtDaCodCli->text()));
    s.aCliente = long(vb::Val(txtACodCli->text()));
    s.daNumero = long(vb::Val(txtDaNumDDT->text()));
    s.aNumero = long(vb::Val(txtANumDDT->text()));
    s.daSerie = txtDaSeDDT->text();
    s.aSerie = txtASeDDT->text();
    s.daData = salesruns::dataCampo(txtDaDataDDT).value_or(QDate(1901, 1, 1));
    s.aData = salesruns::dataCampo(txtADataDDT).value_or(QDate(2099, 1, 1));
    s.numero = long(vb::Val(dati.txtNumeroDoc->text()));
    s.serie = dati.Serie();
    s.data = dati.txtDataDoc->text();
    s.causale = dati.txtCodiceCausale->text();
    s.descrizioneCausale = dati.txtDescrizioneCausale->text();
    return s;
}

void frmFatturaDifferita::cmdOk_Click()
{
    const QString titolo = Caption();
    // A failed check ends the press before any bound is filled in or any document is scanned.
    if (!dati.Verifica_campi_obbligatori())
        return;
    dati.NumeroLibero();
    // Empty bounds are written into the fields and not only into the selection: the user sees the
    // range that was used, and selezione() takes it from there.
    if (txtDaCodCli->text().trimmed().isEmpty())
        txtDaCodCli->setText(u"000001"_s);
    if (txtACodCli->text().trimmed().isEmpty())
        txtACodCli->setText(u"999999"_s);
    // Compared as numbers and after the filling: 000500 with an empty upper bound is 500 against
    // 999999 and passes, 000500 to 000120 is refused. Equal bounds pass.
    if (vb::Val(txtACodCli->text()) < vb::Val(txtDaCodCli->text())) {
        forms::Beep();
        forms::MsgBox(u"Valore inferiore al precedente."_s, forms::vbExclamation, titolo);
        FunzioniComuni::SelezionaTesto(*txtDaCodCli);
        return;
    }
    if (salesruns::dataVuota(txtDaDataDDT))
        txtDaDataDDT->setText(u"01/01/1901"_s);
    if (salesruns::dataVuota(txtADataDDT))
        txtADataDDT->setText(u"01/01/2099"_s);
    if (txtDaNumDDT->text().trimmed().isEmpty())
        txtDaNumDDT->setText(u"1"_s);
    if (txtANumDDT->text().trimmed().isEmpty())
        txtANumDDT->setText(u"99999"_s);

    // Taken only now, when every empty bound has its value.
    const fd::Selezione s = selezione();
    FunzioniComuni::CursoreAttesa();
    fd::Risultato r;
    try {
        // The scan reports its progress through the callback, which shows the text in the status
        // bar.
        r = fd::Pianifica(s, [this](const QString &t) { stbStato->Pannello(t); });
    } catch (const dao::DaoError &e) {
        // Cursor and panel are put back before the message, which waits for the user.
        FunzioniComuni::CursoreNormale();
        stbStato->Pannello(QString());
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical,
                      titolo + u" - Attenzione!"_s);
        return;
    }
    FunzioniComuni::CursoreNormale();
    stbStato->Pannello(QString());
    // This outcome and the next return before the plan is written, so the plan file of an earlier
    // run stays as it was.
    if (r.esito == fd::Esito::ArchivioVuoto) {
        forms::Beep();
        forms::MsgBox(u"Archivio 'Documenti di trasporto' vuoto!"_s, forms::vbExclamation, titolo);
        return;
    }
    if (r.esito == fd::Esito::NumeroTroppoGrande) {
        forms::Beep();
        forms::MsgBox(u"Il numero della fattura supera le sei cifre: impossibile generare le fatture."_s,
                      forms::vbExclamation, titolo);
        return;
    }
    // The plan is made anew by every scan that got this far, whatever the
    // answer below; written whole or not at all.
    const QString percorso = FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureDifferite);
    // Without a written plan the user is not asked, so a yes cannot refer to an older file.
    if (!dati.Scrivi(percorso, r.righe))
        return;
    // Tested after the write, unlike the two outcomes above: the plan file has already been
    // replaced when this message appears.
    if (r.esito == fd::Esito::NessunDdtDaChiave) {
        forms::Beep();
        forms::MsgBox(u"Archivio vuoto."_s, forms::vbExclamation, titolo + u" - Comando "_s + cmdOk->text().remove(u'&'));
        return;
    }
    try {
        fd::Ripristina_Flag(s);
    } catch (const dao::DaoError &) {
        // Marks of an earlier interrupted scan only: the next scan clears them.
    }
    // With no invoice there is nothing to confirm. As after a refused question,
    // dati.Trova_numero_doc() is called and the dialog stays open for another selection.
    if (r.fatture == 0) {
        forms::Beep();
        forms::MsgBox(u"Nessun documento da elaborare."_s, forms::vbExclamation, titolo);
        dati.Trova_numero_doc();
        return;
    }
    forms::Beep();
    if (dati.Conferma(r.fatture)) {
        // Set before Unload, so the result is in place when the dialog closes.
        VariabiliGlobali::RisultatoGenerazione = optDefinitiva->isChecked() ? 1 : 2;
        Unload();
        return;
    }
    dati.Trova_numero_doc();
}
