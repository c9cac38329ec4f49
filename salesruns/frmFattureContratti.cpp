/*
 * Finds the contract instalments due in a period and writes them as a plan of invoices.
 * cmdOk_Click checks the fields, scans with fct::Pianifica, shows the first number, asks, and only
 * after a yes builds the lines with fct::RighePiano and writes them. The data of the invoices live
 * in the member dati, into whose frame this dialog adds a payment code. The two dates are linked:
 * leaving the first sets the second. RisultatoGenerazione is set last, so a refusal or a failed
 * write leaves no result behind.
 */
#include "frmFattureContratti.h"
#include "Campi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "PianiGenerazione.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "clsRicerca.h"
#include "dao.h"
#include "prompter.h"
#include "vb.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace fct = FattureContratti;

namespace {

QString testoData(const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); }

} // namespace

frmFattureContratti::frmFattureContratti() : Form(u"frmFattureContratti"_s), dati(this)
{
    setCaption(u"Fatture da contratti"_s);
    QGroupBox *fraSelezioni = salesruns::cornice(this, "fraSelezioni", u"Selezioni sui contratti"_s);
    txtDaData = salesruns::campoData(fraSelezioni, u"txtDaData"_s, u" Inserire la data iniziale di scadenza contratti"_s);
    txtAData = salesruns::campoData(fraSelezioni, u"txtAData"_s, QString());
    {
        // Assigning a handler drops the one the field already has, so the old one is kept and
        // called first: what it does to the text is done before txtDaData_Lascia reads the date.
        // The test is needed because calling an empty function would fail. The second field's
        // GotFocus is chained in the same way.
        auto &da = forms::eventi(txtDaData);
        auto lascia = da.LostFocus;
        da.LostFocus = [this, lascia] {
            if (lascia)
                lascia();
            txtDaData_Lascia();
        };
        auto &a = forms::eventi(txtAData);
        auto entra = a.GotFocus;
        a.GotFocus = [this, entra] {
            if (entra)
                entra();
            txtAData_Entra();
        };
    }

    salesruns::DatiFattureGenerate::CampiClienti(fraSelezioni, lblDaCodCli, lblACodCli, txtDaCodCli, txtACodCli);

    lblDaContratto = shell::etichettaCollegamento(fraSelezioni, u"lblDaContratto"_s, u"Da contratto"_s);
    lblAContratto = shell::etichettaCollegamento(fraSelezioni, u"lblAContratto"_s, u"A contratto"_s);
    txtDaContratto = shell::campoTesto(fraSelezioni, u"txtDaContratto"_s, 10);
    txtAContratto = shell::campoTesto(fraSelezioni, u"txtAContratto"_s, 10);
    for (auto [campo, etichetta, hint] :
         {std::tuple(txtDaContratto, lblDaContratto, u" Inserire il codice di contratto iniziale da considerare."_s),
          std::tuple(txtAContratto, lblAContratto, u" Inserire il codice di contratto finale da considerare."_s)}) {
        mfc::CampoCodice c;
        c.campo = campo;
        c.etichetta = etichetta;
        c.suggerimento = hint;
        c.nuovoServer = true;   // the lookup server made anew before this lookup
        c.ricerca = mfc::Metodo(&clsRicerca::F4ContrattiPeriodici);
        // A plain copy of the pointer for the lambdas: before C++20 a structured binding could not
        // be captured.
        QLineEdit *e = campo;
        c.risposta = [e](const QString &r) {
            // The code is the first ten characters of the answer, the same length as the field.
            e->setText(r.left(10).trimmed());
            e->setFocus();
        };
        // Only trims and does not search: a code that is not in the archive is accepted as a
        // bound.
        c.convalida = [e] { e->setText(e->text().trimmed()); };
        mfc::ImpostaCampoCodice(c);
    }

    chkTipoFatturazione = new QCheckBox(u"Considera solo contratti non fatturati per il periodo"_s, fraSelezioni);
    chkTipoFatturazione->setObjectName(u"chkTipoFatturazione"_s);
    // Connected to clicked and not to toggled: the setChecked in Form_Load does not emit clicked,
    // so the status line changes only when the user acts.
    connect(chkTipoFatturazione, &QCheckBox::clicked, this, [this] {
        FunzioniComuni::MessaggioStato(chkTipoFatturazione->isChecked()
                                           ? u"Considera solo i contratti non fatturati per il periodo."_s
                                           : u"Considera tutti i contratti in scadenza del periodo."_s);
    });

    auto *g = new QGridLayout(fraSelezioni);
    g->addWidget(shell::etichetta(fraSelezioni, "lblDaData", u"Da data scad."_s), 0, 0);
    g->addWidget(txtDaData, 0, 1);
    g->addWidget(shell::etichetta(fraSelezioni, "lblAData", u"A data scad."_s), 0, 2);
    g->addWidget(txtAData, 0, 3);
    g->addWidget(lblDaCodCli, 1, 0);
    g->addWidget(txtDaCodCli, 1, 1);
    g->addWidget(lblACodCli, 1, 2);
    g->addWidget(txtACodCli, 1, 3);
    g->addWidget(lblDaContratto, 2, 0);
    g->addWidget(txtDaContratto, 2, 1);
    g->addWidget(lblAContratto, 2, 2);
    g->addWidget(txtAContratto, 2, 3);
    g->addWidget(chkTipoFatturazione, 3, 0, 1, 4);

    lblCodicePagamento = shell::etichettaCollegamento(dati.cornice, u"lblCodicePagamento"_s, u"Cod. pagamento"_s);
    txtCodicePagamento = shell::campoTesto(dati.cornice, u"txtCodicePagamento"_s, 3);
    txtCodicePagamento->setFixedWidth(50);
    txtDesPagamento = salesruns::campoDescrizione(dati.cornice, u"txtDesPagamento"_s);
    salesruns::campoCodice(txtCodicePagamento, lblCodicePagamento, mfc::Metodo(&clsRicerca::F4Pagamenti),
                           u" Pagamento da applicare su tutte le fatture generate, campo vuoto per utilizzare il pagamento cliente. (F4 = Lista)"_s,
                           true, [this] { ControllaPagamento(); });
    // The payment goes into the grid that dati has laid out, so row 3 must stay free there. With a
    // layout of another kind the cast gives null and the three fields are not placed.
    if (auto *gd = qobject_cast<QGridLayout *>(dati.cornice->layout())) {
        gd->addWidget(lblCodicePagamento, 3, 0);
        gd->addWidget(txtCodicePagamento, 3, 1);
        gd->addWidget(txtDesPagamento, 3, 2, 1, 3);
    }

    cmdOk = shell::pulsante(this, "cmdOk", u"&Ok"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // one plan and one question per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"&Annulla"_s, [this] { cmdAnnulla_Click(); });
    stbStato = std::make_unique<salesruns::BarraStato>(this);

    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(fraSelezioni);
    tutto->addWidget(dati.cornice);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));
    tutto->addWidget(stbStato->barra());
}

// Defaulted here because deleting stbStato needs the complete BarraStato, which the header only
// declares.
frmFattureContratti::~frmFattureContratti() = default;

// Proposes the whole current month. The last day is the first of the next month less one day,
// which needs no table of month lengths: in February 2024, 01/03 less one day is 29/02.
void frmFattureContratti::Form_Load()
{
    dati.ApriDialogo(u"Codice causale fatture"_s);
    const QDate oggi = QDate::currentDate();
    const QDate primo(oggi.year(), oggi.month(), 1);
    txtDaData->setText(testoData(primo));
    txtAData->setText(testoData(primo.addMonths(1).addDays(-1)));
    chkTipoFatturazione->setChecked(true);
}

void frmFattureContratti::Form_Unload(bool &) { FunzioniComuni::MessaggioStato(QString()); }

// Sets the end of the period to the last day of the starting month: 15/02/2024 gives 29/02/2024.
// This happens at each leaving of the field with a readable date, so an end date typed earlier is
// replaced; a different end has to be typed after the start.
void frmFattureContratti::txtDaData_Lascia()
{
    if (const auto d = salesruns::dataCampo(txtDaData))
        txtAData->setText(testoData(QDate(d->year(), d->month(), d->daysInMonth())));
}

// Fills the end date only when it is empty, and by another rule than txtDaData_Lascia: one month
// on, less a day. 15/01 gives 14/02, while a start on the first of the month gives its last day,
// as there. addMonths stops at the end of a shorter month: 31/01/2023 goes to 28/02 and then to
// 27/02.
void frmFattureContratti::txtAData_Entra()
{
    FunzioniComuni::MessaggioStato(QString());
    if (!salesruns::dataVuota(txtAData))
        return;
    if (const auto d = salesruns::dataCampo(txtDaData))
        txtAData->setText(testoData(d->addMonths(1).addDays(-1)));
}

void frmFattureContratti::ControllaPagamento()
{
    // While a lookup is open the field loses the focus without the user having finished, so
    // nothing is checked yet.
    if (mfc::RicercaInCorso)
        return;
    const QString testo = txtCodicePagamento->text().trimmed();
    // Empty, zero and text that does not begin with a number all read as 0 and count as no payment
    // code: both fields are emptied. Other values are brought to three digits, "1" to "001",
    // before the table is read.
    if (vb::Val(testo) == 0) {
        txtCodicePagamento->clear();
        txtDesPagamento->clear();
        return;
    }
    const QString codice = vb::Format(vb::Val(testo), u"000"_s);
    txtCodicePagamento->setText(codice);
    try {
        FunzioniComuni::RecordLetto p(u"Pagamenti"_s, {codice});
        if (p.trovato()) {
            txtDesPagamento->setText(p.testo(u"Descrizione Pagamento"_s));
            return;
        }
        forms::Beep();
        forms::MsgBox(u"Codice pagamento non in archivio."_s, forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtCodicePagamento);
    } catch (const dao::DaoError &e) {
        forms::MsgBox(u"Errore non gestito. Codice errore: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
    }
}

void frmFattureContratti::cmdAnnulla_Click() { dati.Annulla(); }

void frmFattureContratti::cmdOk_Click()
{
    const QString titolo = Caption();
    // Returns void, so "return avviso(...)" tells the user and leaves cmdOk_Click in one
    // statement. The field is enabled first because a disabled one cannot take the focus.
    auto avviso = [&](const QString &testo, QWidget *campo = nullptr) {
        forms::Beep();
        forms::MsgBox(testo, forms::vbExclamation, titolo);
        if (campo) {
            campo->setEnabled(true);
            campo->setFocus();
        }
    };
    // Comes before all the other checks: without a cash payment code in the company's parameters
    // no run can start, whatever the fields say.
    if (FunzioniComuni::PagamentoContanti().trimmed().isEmpty())
        return avviso(u"Impostare in paramentri azienda il 'Codice di pagamento contanti', impossibile continuare."_s);
    fct::Selezione s;
    // Empty customer bounds become 0 and 999999 in the selection only; the fields stay empty. The
    // comparison therefore works with one bound missing: 500 and an empty field is 500 against
    // 999999.
    s.daCliente = txtDaCodCli->text().trimmed().isEmpty() ? 0 : long(vb::Val(txtDaCodCli->text()));
    s.aCliente = txtACodCli->text().trimmed().isEmpty() ? 999999 : long(vb::Val(txtACodCli->text()));
    if (s.aCliente < s.daCliente)
        return avviso(u"Valore inferiore al precedente."_s, txtDaCodCli);
    // An empty contract bound is not assigned, so the selection keeps its own default for it.
    if (!txtDaContratto->text().trimmed().isEmpty())
        s.daContratto = txtDaContratto->text().trimmed();
    if (!txtAContratto->text().trimmed().isEmpty())
        s.aContratto = txtAContratto->text().trimmed();
    if (salesruns::dataVuota(txtDaData))
        return avviso(u"La data di scadenza iniziale dei contratti è un campo obbligatorio."_s, txtDaData);
    if (salesruns::dataVuota(txtAData))
        return avviso(u"La data di scadenza finale dei contratti è un campo obbligatorio."_s, txtAData);
    if (!dati.Verifica_campi_obbligatori())
        return;
    s.daData = salesruns::dataCampo(txtDaData).value_or(QDate());
    s.aData = salesruns::dataCampo(txtAData).value_or(QDate());
    s.soloNonFatturati = chkTipoFatturazione->isChecked();
    s.numero = long(vb::Val(dati.txtNumeroDoc->text()));
    s.serie = dati.Serie();

    FunzioniComuni::CursoreAttesa();
    fct::Risultato r;
    try {
        // Nothing is on file yet at this point: the scan returns the instalments in r.rate, and
        // the plan is made from them further down.
        r = fct::Pianifica(s, [this](const QString &t) { stbStato->Pannello(t); });
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        stbStato->Pannello(QString());
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbCritical, titolo);
        return;
    }
    FunzioniComuni::CursoreNormale();
    stbStato->Pannello(QString());
    if (r.archivioVuoto)
        return avviso(u"Archivio 'Contratti periodici' vuoto."_s);
    // A warning and not an end: the contracts listed were left out, and the run goes on with the
    // others.
    if (!r.scartati.isEmpty())
        avviso(u"Contratti non elaborati: periodicità o tipo di rate non validi."_s + u'\r' + r.scartati.join(u'\r'));
    if (r.numeroTroppoGrande)
        return avviso(u"Il numero della fattura supera le sei cifre: impossibile generare le fatture."_s, dati.txtNumeroDoc);
    // The first number of the plan is shown before the question, so the user confirms with that
    // number in view; 0 leaves the field alone.
    if (r.primoNumero > 0)
        dati.txtNumeroDoc->setText(QString::number(r.primoNumero));
    if (r.fatture == 0) {
        avviso(u"Nessun documento da elaborare."_s);
        dati.Trova_numero_doc();
        return;
    }
    // A refusal comes before the write, so the plan file of an earlier run stays untouched.
    if (!dati.Conferma(r.fatture)) {
        dati.Trova_numero_doc();
        return;
    }
    // An empty payment code is passed on as it is: it means that each customer's own payment
    // applies. The end date goes in as the text of the field.
    const auto righe = fct::RighePiano(r.rate, {dati.Serie(), dati.txtDataDoc->text(), dati.txtCodiceCausale->text(),
                                               dati.txtDescrizioneCausale->text(), txtCodicePagamento->text().trimmed(),
                                               txtAData->text()});
    if (!dati.Scrivi(FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureContratti), righe))
        return;
    // This dialog has no trial run, so 1 is the only result it gives; it is set after the write
    // has succeeded and before the dialog closes.
    VariabiliGlobali::RisultatoGenerazione = 1;
    Unload();
}
