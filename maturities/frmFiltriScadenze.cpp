/*
 * Edits the ledger's filter: kind of counterparty, code, range of due dates and state. Form_Load
 * copies the Filtro fields of the ledger passed to the constructor and cmdOk_Click writes them
 * back, while Annulla changes the kind alone, to a marker that the ledger tests once the modal
 * window returns. The ledger is held by reference, so it must outlive this window. The code is
 * checked against the register of the chosen kind, and the name found stays in ragione_ for the
 * ledger's title.
 */
#include "frmFiltriScadenze.h"
#include "CampiScadenze.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "daoerror.h"
#include "frmGestioneScadenze.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;

frmFiltriScadenze::frmFiltriScadenze(frmGestioneScadenze &registro)
    : forms::Form(u"frmFiltriScadenze"_s), registro_(registro)
{
    setCaption(u"Parametri di selezione"_s);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(u"cmbTipo"_s);
    // The position is the meaning: 0 is stored as "CL", 1 as "FO", 2 as an empty kind that admits
    // no code.
    cmbTipo->addItems({u"Cliente"_s, u"Fornitore"_s, u"Tutte"_s});
    lblCodiceCliente = shell::etichetta(this, "lblCodiceCliente", u"Codice"_s);
    txtCodiceCliente = new QLineEdit(this);
    txtCodiceCliente->setObjectName(u"txtCodiceCliente"_s);
    txtRagioneSociale = new QLineEdit(this);
    txtRagioneSociale->setObjectName(u"txtRagioneSociale"_s);
    txtRagioneSociale->setReadOnly(true);
    txtDaData = shell::campoData(this, u"txtDaData"_s);
    txtAData = shell::campoData(this, u"txtAData"_s);
    cmbStatoScadenze = new QComboBox(this);
    cmbStatoScadenze->setObjectName(u"cmbStatoScadenze"_s);
    // The index itself is stored in FiltroStatoScadenze, so reordering the entries changes what
    // the filter selects.
    cmbStatoScadenze->addItems({u"Tutte"_s, u"Solo aperte"_s, u"Solo chiuse"_s});
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });

    auto *g = new QGridLayout;
    g->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s), 0, 0);
    g->addWidget(cmbTipo, 0, 1);
    g->addWidget(lblCodiceCliente, 1, 0);
    g->addWidget(txtCodiceCliente, 1, 1);
    g->addWidget(txtRagioneSociale, 1, 2);
    g->addWidget(shell::etichetta(this, "lblDaData", u"Da data scadenza"_s), 2, 0);
    g->addWidget(txtDaData, 2, 1);
    g->addWidget(shell::etichetta(this, "lblAData", u"A data scadenza"_s), 3, 0);
    g->addWidget(txtAData, 3, 1);
    g->addWidget(shell::etichetta(this, "lblStatoScadenze", u"Stato scadenze"_s), 4, 0);
    g->addWidget(cmbStatoScadenze, 4, 1);
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(g);
    tutto->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}));

    mfc::CampoCodice codice;
    codice.campo = txtCodiceCliente;
    codice.etichetta = lblCodiceCliente;
    codice.numerico = true;
    codice.suggerimento = u" Digitare il Codice del Cliente. (F4 = Lista)"_s;
    codice.ricerca = [this](clsRicerca &s, const QString &testo, const QString &db) {
        return s.F4CliFor(testo, db, fornitore() ? u"F"_s : u"C"_s);
    };
    codice.convalida = [this] { ControllaCodice(); };
    mfc::ImpostaCampoCodice(codice);
    Scadenze::ImpostaSuggerimento(*txtDaData, u" Indicare la data di scadenza iniziale"_s);
    Scadenze::ImpostaSuggerimento(*txtAData, u" Indicare la data di scadenza finale"_s);
    Scadenze::ImpostaSuggerimento(*cmbTipo, u" Selezionare il tipo di scadenza: cliente, fornitore."_s);
    for (QLineEdit *data : {txtDaData, txtAData})
        forms::eventi(data).LostFocus = [data] { mfc::LostFocus_Data(*data); };
    forms::Eventi &tipo = forms::eventi(cmbTipo);
    // Notes the kind on the way in, after any handler already present, so that LostFocus can tell
    // a change from a mere passage.
    tipo.GotFocus = [this, entra = tipo.GotFocus] {
        if (entra)
            entra();
        tipoEntrando_ = cmbTipo->currentIndex();
    };
    // Entered on 0 and left on 1, the combo clears the code, which belongs to the other register;
    // entered and left on 1, it keeps it. With "Tutte" the field is disabled and
    // cmbTipo_Cambiato() has already emptied it.
    tipo.LostFocus = [this] {
        if (cmbTipo->currentIndex() != tipoEntrando_ && txtCodiceCliente->isEnabled()) {
            txtCodiceCliente->clear();
            ControllaCodice();
        }
    };
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this] { cmbTipo_Cambiato(); });
}

bool frmFiltriScadenze::fornitore() const { return cmbTipo->currentIndex() == 1; }

// The code goes in before the kind, so a change to "Tutte" can empty it again.
void frmFiltriScadenze::Form_Load()
{
    txtCodiceCliente->setText(registro_.FiltroCliFor);
    // Any text other than "CL" and "FO", an empty one included, selects "Tutte".
    cmbTipo->setCurrentIndex(registro_.FiltroTipo == u"CL"_s ? 0 : registro_.FiltroTipo == u"FO"_s ? 1 : 2);
    // Called by hand because setCurrentIndex signals nothing when the index stays the same, as for
    // "CL" on a new combo already at 0.
    cmbTipo_Cambiato();
    txtDaData->setText(Scadenze::TestoData(registro_.FiltroDaData));
    txtAData->setText(Scadenze::TestoData(registro_.FiltroAData));
    cmbStatoScadenze->setCurrentIndex(registro_.FiltroStatoScadenze);
    ControllaCodice();
}

void frmFiltriScadenze::cmbTipo_Cambiato()
{
    const bool codice = cmbTipo->currentIndex() != 2;
    if (!codice) {
        txtCodiceCliente->clear();
        txtRagioneSociale->clear();
        ragione_.clear();
    }
    txtCodiceCliente->setEnabled(codice);
    lblCodiceCliente->setEnabled(codice);
}

// Pads the code to six digits and looks up its name: "42" becomes "000042", while blank and
// "000000" mean no code and are accepted. It also answers true with nothing checked while an F4
// search is running or the field is disabled. Characters other than digits give a silent false; a
// database error or an unknown code gives a message and false.
bool frmFiltriScadenze::ControllaCodice()
{
    if (mfc::RicercaInCorso || !txtCodiceCliente->isEnabled())
        return true;
    QString codice = txtCodiceCliente->text().trimmed();
    if (mfc::ContieneNonCifre(codice))
        return false;
    if (!codice.isEmpty())
        codice = codice.rightJustified(6, u'0');
    txtCodiceCliente->setText(codice);
    if (codice.isEmpty() || codice == u"000000"_s) {
        txtCodiceCliente->clear();
        txtRagioneSociale->clear();
        ragione_.clear();
        return true;
    }
    try {
        FunzioniComuni::RecordLetto r(fornitore() ? u"Anagrafica Fornitori"_s : u"Anagrafica Clienti"_s,
                                      {vb::Variant(codice)});
        if (r.trovato()) {
            ragione_ = r.testo(u"Ragione Sociale"_s);
            txtRagioneSociale->setText(ragione_);
            return true;
        }
    } catch (const dao::DaoError &e) {
        forms::Beep();
        FunzioniComuni::MessaggioStato(QString());
        forms::MsgBox(u"Errore nell'accesso alla tabella ANAGRAFICA CLIENTI/FORNITORI"_s + u"\r"_s
                      + u"Codice errore = "_s + QString::number(e.Number()));
        return false;
    }
    // An unknown code loses its name but stays in the field, selected, ready to be typed over.
    ragione_.clear();
    txtRagioneSociale->clear();
    forms::Beep();
    forms::MsgBox(u"CODICE CLIENTE/FORN. non in archivio!"_s, forms::vbExclamation,
                  u"MOVIMENTI DI MAGAZZINO - Codice cliente"_s);
    FunzioniComuni::SelezionaTesto(*txtCodiceCliente);
    return false;
}

// With a kind chosen, a code that is not all digits keeps the window open and the ledger's filter
// as it was. Nothing is written before that test, so the filter is never half updated.
void frmFiltriScadenze::cmdOk_Click()
{
    const int tipo = cmbTipo->currentIndex();
    const QString codice = txtCodiceCliente->text().trimmed();
    if (tipo != 2 && mfc::ContieneNonCifre(codice))
        return;
    registro_.FiltroTipo = tipo == 0 ? u"CL"_s : tipo == 1 ? u"FO"_s : QString();
    registro_.FiltroCliFor = codice;
    registro_.FiltroDaData = Scadenze::DataCampo(*txtDaData);
    registro_.FiltroAData = Scadenze::DataCampo(*txtAData);
    registro_.FiltroStatoScadenze = cmbStatoScadenze->currentIndex();
    Unload();
}

void frmFiltriScadenze::cmdAnnulla_Click()
{
    // Only the kind is overwritten; code, dates and state keep the values of the last filter
    // confirmed.
    registro_.FiltroTipo = u"Annulla"_s;
    Unload();
}
