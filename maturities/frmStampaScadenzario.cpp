/*
 * Gathers the filters for the maturities print and passes them to Scadenzario::Stampa. Form_Load
 * fills the lists, ties the code fields to their searches and starts with all kinds of maturities
 * in date order. The kind chosen at the top drives tipoScadenze, which decides whether the code
 * and group ranges can be used and how they are labelled. On printing, Filtro turns the widgets
 * into one record, and cmdStampa_Click checks that record before handing the same one to the
 * print. The lists are read by position, so the order of their entries is part of the logic.
 */
#include "frmStampaScadenzario.h"
#include "Avvisi.h"
#include "CampiScadenze.h"
#include "Contesto.h"
#include "ErroreStampa.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniStampa.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "StampaModale.h"
#include "clsTiplex.h"
#include "daoerror.h"
#include "modRete.h"
#include "vb.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

namespace {

// The parent owns the list, which stays empty until InitCombo fills it.
QComboBox *listaStampaScadenzario(QWidget *parent, const QString &nome)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    return c;
}

} // namespace

frmStampaScadenzario::frmStampaScadenzario() : Form(u"frmStampaScadenzario"_s)
{
    setCaption(u"Stampa scadenzario"_s);
    auto *tipo = new QGroupBox(u"Tipo di scadenze"_s, this);
    auto *vt = new QVBoxLayout(tipo);
    const char *const tipi[] = {"Tutti", "Clienti", "Fornitori"};
    for (int i = 0; i < 3; ++i) {
        optTipoScadenze[i] = new QRadioButton(QString::fromLatin1(tipi[i]), tipo);
        optTipoScadenze[i]->setObjectName(u"optTipoScadenze(%1)"_s.arg(i));
        vt->addWidget(optTipoScadenze[i]);
        // The button being switched off emits toggled too; only the one coming on has to adjust
        // the range fields.
        connect(optTipoScadenze[i], &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                tipoScadenze();
        });
    }
    // The four range labels start blank because their wording depends on the kind of maturities;
    // tipoScadenze writes it.
    lblDaCliFor = shell::etichettaCollegamento(this, u"lblDaCliFor"_s, QString());
    lblACliFor = shell::etichettaCollegamento(this, u"lblACliFor"_s, QString());
    lblDaGruppo = shell::etichettaCollegamento(this, u"lblDaGruppo"_s, QString());
    lblAGruppo = shell::etichettaCollegamento(this, u"lblAGruppo"_s, QString());
    txtDaCodice = shell::campoTesto(this, u"txtDaCodice"_s, 6);
    txtACodice = shell::campoTesto(this, u"txtACodice"_s, 6);
    txtDaGruppo = shell::campoTesto(this, u"txtDaGruppo"_s, 6);
    txtAGruppo = shell::campoTesto(this, u"txtAGruppo"_s, 6);
    txtDaData = shell::campoData(this, u"txtDaData"_s);
    txtAData = shell::campoData(this, u"txtAData"_s);
    cmbStato = listaStampaScadenzario(this, u"cmbStato"_s);
    cmbTipoOrdinamento = listaStampaScadenzario(this, u"cmbTipoOrdinamento"_s);
    cmbTipoPagamento = listaStampaScadenzario(this, u"cmbTipoPagamento"_s);
    cmbTipoPeriodo = listaStampaScadenzario(this, u"cmbTipoPeriodo"_s);
    cmbTipoPresentazione = listaStampaScadenzario(this, u"cmbTipoPresentazione"_s);
    chkStampaInsoluti = new QCheckBox(u"Stampa solo insoluti"_s, this);
    chkStampaInsoluti->setObjectName(u"chkStampaInsoluti"_s);
    chkSaltoPagina = new QCheckBox(u"Salto pag. al cambio cli./for."_s, this);
    chkSaltoPagina->setObjectName(u"chkSaltoPagina"_s);
    txtDataStampa = shell::campoData(this, u"txtDataStampa"_s);
    cmdStampa = shell::pulsante(this, "cmdStampa", u"Stampa"_s, [this] { cmdStampa_Click(); });
    cmdEsci = shell::pulsante(this, "cmdEsci", u"Esci"_s, [this] { Unload(); });
    stbStato = Scadenze::BarraStato(this, pannello);

    auto *g = new QGridLayout(this);
    // r is the current grid row and moves on with the last widget of each row. The option box
    // takes row 0, the three ranges rows 1 to 3, the five lists rows 4 to 8, the check boxes row
    // 9, the print date row 10, the buttons row 11 and the status bar row 12. A new row needs its
    // own r++ or it lands on top of the next one.
    int r = 0;
    g->addWidget(tipo, r++, 0, 1, 4);
    g->addWidget(lblDaCliFor, r, 0);
    g->addWidget(txtDaCodice, r, 1);
    g->addWidget(lblACliFor, r, 2);
    g->addWidget(txtACodice, r++, 3);
    g->addWidget(lblDaGruppo, r, 0);
    g->addWidget(txtDaGruppo, r, 1);
    g->addWidget(lblAGruppo, r, 2);
    g->addWidget(txtAGruppo, r++, 3);
    g->addWidget(shell::etichetta(this, "lblDaData", u"da data scad."_s), r, 0);
    g->addWidget(txtDaData, r, 1);
    g->addWidget(shell::etichetta(this, "lblAData", u"a data scad."_s), r, 2);
    g->addWidget(txtAData, r++, 3);
    const std::pair<const char *, QComboBox *> liste[] = {{"Stato delle scadenze", cmbStato},
                                                           {"Tipo di ordinamento", cmbTipoOrdinamento},
                                                           {"Tipo di pagamento", cmbTipoPagamento},
                                                           {"Tipo di periodo", cmbTipoPeriodo},
                                                           {"Tipo presentazione", cmbTipoPresentazione}};
    for (const auto &[etichetta, c] : liste) {
        g->addWidget(shell::etichetta(this, "", QString::fromLatin1(etichetta)), r, 0);
        g->addWidget(c, r++, 1, 1, 3);
    }
    g->addWidget(chkStampaInsoluti, r, 0, 1, 2);
    g->addWidget(chkSaltoPagina, r++, 2, 1, 2);
    g->addWidget(shell::etichetta(this, "lblDataStampa", u"Data di stampa"_s), r, 0);
    g->addWidget(txtDataStampa, r++, 1);
    g->addLayout(shell::pulsantiADestra({cmdStampa, cmdEsci}), r++, 0, 1, 4);
    g->addWidget(stbStato, r, 0, 1, 4);
    ImpostaPulsanteCancel(cmdEsci);

    Scadenze::ImpostaSuggerimento(*txtDaData, u" Indicare la data di scadenza iniziale"_s);
    Scadenze::ImpostaSuggerimento(*txtAData, u" Indicare la data di scadenza finale"_s);
    Scadenze::ImpostaDataProposta(*txtDataStampa, u" Indicare la data della stampa"_s);
    // A page break at each change of customer or supplier is offered only with entry 0, the order
    // by code.
    connect(cmbTipoOrdinamento, &QComboBox::currentIndexChanged, this,
            [this](int i) { chkSaltoPagina->setEnabled(i == 0); });
}

void frmStampaScadenzario::Form_Load()
{
    InitCombo();
    // Must follow InitCombo, which leaves the first entry selected. Moving to entry 1, the order
    // by due date, also fires the handler that disables chkSaltoPagina.
    cmbTipoOrdinamento->setCurrentIndex(1);
    mfc::InizializzaForm(*this, 315, FunzioniComuni::Contesto().DecimaliImporti);
    const std::pair<QLineEdit *, QLabel *> codici[] = {{txtDaCodice, lblDaCliFor}, {txtACodice, lblACliFor}};
    for (const auto &[campo, etichetta] : codici) {
        mfc::CampoCodice c;
        c.campo = campo;
        c.etichetta = etichetta;
        // The kind is read when the search runs, not when the field is set up, so the list follows
        // the option chosen at that moment: "F" for suppliers, "C" otherwise.
        c.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
            return s.F4CliFor(testo, db, optTipoScadenze[2]->isChecked() ? u"F"_s : u"C"_s);
        };
        c.suggerimento = campo == txtDaCodice ? u" Inserire il codice iniziale del Cli/For da stampare (F4 = Lista)"_s
                                              : u" Digitare il Codice finale"_s;
        c.numerico = true;
        // Pads a typed code to six digits, so "42" becomes "000042". An empty field stays empty
        // and is not turned into a code.
        c.convalida = [campo] {
            const QString t = campo->text().trimmed();
            campo->setText(t.isEmpty() ? t : vb::Format(t, u"000000"_s));
        };
        mfc::ImpostaCampoCodice(c);
    }
    // The group fields get a search and a hint but no validation of their own, so a group code is
    // not padded here as the customer and supplier codes are.
    const std::pair<QLineEdit *, QLabel *> gruppi[] = {{txtDaGruppo, lblDaGruppo}, {txtAGruppo, lblAGruppo}};
    for (const auto &[campo, etichetta] : gruppi) {
        mfc::CampoCodice c;
        c.campo = campo;
        c.etichetta = etichetta;
        c.ricerca = mfc::Metodo(&clsRicerca::F4GruppiCliFor);
        c.suggerimento = campo == txtDaGruppo ? u" Da codice gruppo cliente/fornitore (F4=Lista)."_s
                                              : u" A codice gruppo cliente/fornitore (F4=Lista)."_s;
        c.numerico = true;
        mfc::ImpostaCampoCodice(c);
    }
    // setChecked emits toggled only if the button was not already on, so the direct call makes
    // sure that labels and fields match the option in both cases. It comes after the field setup
    // so that the enabled state set by tipoScadenze is the last one applied.
    optTipoScadenze[0]->setChecked(true);
    tipoScadenze();
    shell::centra(this);
}

// Releases the database locks as the window unloads.
void frmStampaScadenzario::Form_Unload(bool &) { modRete::RilasciaBlocchiDB(); }

// Clearing each list first keeps a second call from doubling its entries. Filtro relies on these
// positions: entry 1 of cmbStato means all maturities, and entry 0 of cmbTipoOrdinamento means
// order by code.
void frmStampaScadenzario::InitCombo()
{
    cmbStato->clear();
    cmbStato->addItems({u"Non pagate o parz."_s, u"Tutte"_s});
    cmbTipoOrdinamento->clear();
    cmbTipoOrdinamento->addItems({u"Codice Cli/For"_s, u"Data scadenza"_s});
    cmbTipoPagamento->clear();
    cmbTipoPagamento->addItems(Scadenzario::VociTipoPagamento());
    cmbTipoPeriodo->clear();
    // Filtro casts the position in this list straight to Scadenzario::Periodo, so the entries must
    // keep the order of that enumeration's values.
    cmbTipoPeriodo->addItems(Scadenzario::VociTipoPeriodo());
    cmbTipoPresentazione->clear();
    cmbTipoPresentazione->addItems(Scadenzario::VociTipoPresentazione());
    for (QComboBox *c : {cmbStato, cmbTipoOrdinamento, cmbTipoPagamento, cmbTipoPeriodo, cmbTipoPresentazione})
        c->setCurrentIndex(0);
}

// Turns "31/12/2024" into "31/12/24". Text that is not a real date, such as "31/02/2024" or an
// empty field, gives an empty string.
QString frmStampaScadenzario::ShortDate(const QString &testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), u"dd/MM/yyyy"_s);
    return d.isValid() ? d.toString(u"dd/MM/yy"_s) : QString();
}

// Adapts the ranges to the kind of maturities: 0 for all, 1 for customers, 2 for suppliers.
// Switching between customers and suppliers changes the labels but keeps the codes already typed.
void frmStampaScadenzario::tipoScadenze()
{
    const int tipo = optTipoScadenze[1]->isChecked() ? 1 : optTipoScadenze[2]->isChecked() ? 2 : 0;
    lblDaCliFor->setText(tipo == 1 ? u"da cliente"_s : tipo == 2 ? u"da fornitore"_s : QString());
    lblACliFor->setText(tipo == 1 ? u"a cliente"_s : tipo == 2 ? u"a fornitore"_s : QString());
    lblDaGruppo->setText(tipo ? u"da gruppo"_s : QString());
    lblAGruppo->setText(tipo ? u"a gruppo"_s : QString());
    for (QLineEdit *e : {txtDaCodice, txtACodice, txtDaGruppo, txtAGruppo}) {
        if (tipo) {
            FunzioniComuni::AbilitaPerTipo(*e);
        } else {
            // With all kinds chosen the ranges are emptied as well as disabled; Filtro reads the
            // text of disabled fields too, and a leftover code would still reach the print.
            e->clear();
            FunzioniComuni::DisabilitaPerTipo(*e);
        }
    }
}

// Takes a snapshot of the widgets without checking it; cmdStampa_Click does the checks on the
// result.
Scadenzario::Filtro frmStampaScadenzario::Filtro() const
{
    Scadenzario::Filtro f;
    f.TipoScadenze = optTipoScadenze[1]->isChecked() ? 1 : optTipoScadenze[2]->isChecked() ? 2 : 0;
    f.DaCodice = txtDaCodice->text().trimmed();
    f.ACodice = txtACodice->text().trimmed();
    f.DaGruppo = txtDaGruppo->text().trimmed();
    f.AGruppo = txtAGruppo->text().trimmed();
    f.DaData = Scadenze::DataCampo(*txtDaData);
    f.AData = Scadenze::DataCampo(*txtAData);
    f.Tutte = cmbStato->currentIndex() == 1;
    f.PerCodice = cmbTipoOrdinamento->currentIndex() == 0;
    // A list with nothing selected reports -1; qMax turns that into 0, the first entry.
    f.TipoPagamento = qMax(0, cmbTipoPagamento->currentIndex());
    f.TipoPeriodo = Scadenzario::Periodo(qMax(0, cmbTipoPeriodo->currentIndex()));
    f.TipoPresentazione = qMax(0, cmbTipoPresentazione->currentIndex());
    f.SoloInsoluti = chkStampaInsoluti->isChecked();
    f.SaltoPagina = chkSaltoPagina->isChecked();
    f.DataStampa = Scadenze::DataCampo(*txtDataStampa);
    return f;
}

void frmStampaScadenzario::cmdStampa_Click()
{
    const Scadenzario::Filtro f = Filtro();
    // The order is checked only when both dates are valid, so either end of the period may be left
    // open. Equal dates pass and select a single day.
    if (f.DaData.isValid() && f.AData.isValid() && f.AData < f.DaData) {
        FunzioniComuni::Avviso(u"Valore inferiore al precedente!"_s, forms::vbExclamation, Caption());
        FunzioniComuni::SelezionaTesto(*txtAData);
        return;
    }
    // Unlike the period, the print date is compulsory.
    if (!f.DataStampa.isValid()) {
        FunzioniComuni::Avviso(u"Campo obbligatorio"_s, forms::vbExclamation, Caption());
        return;
    }
    // f is captured by reference, so the print has to finish with it before this method returns.
    Scadenze::StampaOrizzontale(Caption(), pannello, [&f](clsTiplex &stampante, const Scadenze::Progresso &progresso) {
        Scadenzario::Stampa(stampante, f, progresso);
    });
}
