/*
 * Shows the order and commitment rows of one article, customer or supplier in a grid. The type
 * combo governs the rest: it decides the headings, how the code is checked and looked up, and
 * whether a stock figure is shown. Leaving the code field, or picking from the F4 list, fills the
 * description; Ok then passes type, code, state and stock to Elabora, which hands back the rows
 * one by one through a callback. The grid keeps one empty line at its end, and each new row is
 * written into it.
 */
#include "frmSituazioneOrdImp.h"
#include "Avvisi.h"
#include "common/Testi.h"
#include "Campi.h"
#include "CifreASchermo.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "clsRicerca.h"
#include "daoerror.h"
#include "modRete.h"
#include "prompter.h"
#include "vb.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace mfc = ModFormattazioneCampi;
namespace sit = salesruns::SituazioneOrdImp;

namespace {
constexpr char kProgramma[] = " Situazione ord./imp.";
}

frmSituazioneOrdImp::frmSituazioneOrdImp() : Form(u"frmSituazioneOrdImp"_s)
{
    setCaption(u"Situazione ord./imp."_s);
    auto *colonna = new QVBoxLayout(this);

    auto *testa = new QHBoxLayout;
    testa->addWidget(shell::etichetta(this, "lblTipo", u"Tipo"_s));
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(u"cmbTipo"_s);
    testa->addWidget(cmbTipo);
    txtCodice = shell::campoTesto(this, u"txtCodice"_s, 25);
    testa->addWidget(txtCodice);
    txtDescrizione = salesruns::campoDescrizione(this, u"txtDescrizione"_s);
    txtDescrizione->setMinimumWidth(250);
    testa->addWidget(txtDescrizione, 1);
    colonna->addLayout(testa);

    auto *seconda = new QHBoxLayout;
    // The order of the three buttons matters: cmdOk_Click tests the first two by index and takes
    // the remaining case as "Tutti".
    QGroupBox *fraStato = salesruns::corniceOpzioni(this, "fraStato", u"Stato evasione righi ord./imp."_s, [this](QGroupBox *g) {
        optStato[0] = salesruns::opzione(g, "optStato(0)", u"Inevasi o parz.evasi"_s);
        optStato[1] = salesruns::opzione(g, "optStato(1)", u"Evasi"_s);
        optStato[2] = salesruns::opzione(g, "optStato(2)", u"Tutti"_s);
        return QList<QRadioButton *>{optStato[0], optStato[1], optStato[2]};
    });
    seconda->addWidget(fraStato);
    seconda->addWidget(shell::etichetta(this, "lblEsistenza", u"Esistenza"_s));
    txtEsistenza = salesruns::campoDescrizione(this, u"txtEsistenza"_s);
    seconda->addWidget(txtEsistenza);
    seconda->addStretch();
    cmdOk = shell::pulsante(this, "cmdOk", u"&Ok"_s, [this] { cmdOk_Click(); });
    cmdEsci = shell::pulsante(this, "cmdEsci", u"&Esci"_s, [this] { Unload(); });
    seconda->addWidget(cmdOk);
    seconda->addWidget(cmdEsci);
    colonna->addLayout(seconda);

    fraMovimenti = new QGroupBox(this);
    fraMovimenti->setObjectName(u"fraMovimenti"_s);
    grdMovimenti = new QTableWidget(1, sit::kColonne, fraMovimenti);
    grdMovimenti->setObjectName(u"grdMovimenti"_s);
    grdMovimenti->verticalHeader()->hide();
    grdMovimenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < sit::kColonne; ++c)
        grdMovimenti->setColumnWidth(c, FunzioniComuni::Pixel(sit::Larghezze()[c]));
    auto *griglia = new QVBoxLayout(fraMovimenti);
    griglia->addWidget(grdMovimenti);
    colonna->addWidget(fraMovimenti, 1);

    forms::Eventi &codice = forms::eventi(txtCodice);
    codice.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(tipo() == sit::Tipo::Articolo ? u" Codice Articolo. (F4 = Lista)"_s
                                                                      : u" Codice cliente/fornitore. (F4 = Lista)"_s);
        mfc::GotFocus_Campo(*txtCodice);
    };
    codice.LostFocus = [this] {
        txtCodice_LostFocus();
        mfc::LostFocus_Campo(*txtCodice);
    };
    // Customer and supplier codes are numbers, so their keys are filtered; an article code may
    // hold other characters and passes unfiltered.
    codice.KeyPress = [this](int &tasto) {
        if (tipo() != sit::Tipo::Articolo)
            mfc::KeyPress_Numeri(*txtCodice, tasto);
    };
    codice.KeyDown = [this](int &tasto, int shift) { txtCodice_KeyDown(tasto, shift); };
    forms::eventi(cmbTipo).Click = [this] { cmbTipo_Click(); };
    connect(cmbTipo, &QComboBox::activated, this, [this] { cmbTipo_Click(); });
}

// Follows the order in which Form_Load adds the entries. The default covers index 0 and also -1,
// the combo while still empty, so there is always a valid type.
sit::Tipo frmSituazioneOrdImp::tipo() const
{
    switch (cmbTipo->currentIndex()) {
    case 1:
        return sit::Tipo::Cliente;
    case 2:
        return sit::Tipo::Fornitore;
    default:
        return sit::Tipo::Articolo;
    }
}

void frmSituazioneOrdImp::Form_Load()
{
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this);
    mfc::InizializzaForm(*this, 315);
    cmbTipo->addItems({u"Articolo"_s, u"Cliente"_s, u"Fornitore"_s});
    cmbTipo->setCurrentIndex(0);
    // Called directly because setting the index does not emit activated; it puts up the headings
    // for articles.
    cmbTipo_Click();
    optStato[2]->setChecked(true);
    FunzioniComuni::AllargaPerLaGriglia(*this, *grdMovimenti);
}

void frmSituazioneOrdImp::Form_Activate()
{
    // The main window may not exist, hence the test before the program name is written.
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(QString::fromUtf8(kProgramma));
}

void frmSituazioneOrdImp::Form_Deactivate()
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" "_s);
}

void frmSituazioneOrdImp::Form_Unload(bool &)
{
    if (forms::FinestraPrincipale *p = forms::finestraPrincipale())
        p->ScriviProgrammaAttivo(u" "_s);
    FunzioniComuni::MessaggioStato(u" Pronto"_s);
}

// clearContents leaves the headings in place. The single row kept is the empty line that the first
// result of cmdOk_Click goes into; with no row at all, the row index there would be -1.
void frmSituazioneOrdImp::svuotaGriglia()
{
    grdMovimenti->clearContents();
    grdMovimenti->setRowCount(1);
}

// A code of one type means nothing for another, so changing type drops code, description, stock
// and rows, and sets the headings that belong to the new type.
void frmSituazioneOrdImp::cmbTipo_Click()
{
    svuotaGriglia();
    txtEsistenza->clear();
    grdMovimenti->setHorizontalHeaderLabels(sit::Intestazioni(tipo()));
    for (int c = 0; c < sit::kColonne; ++c)
        grdMovimenti->setColumnWidth(c, FunzioniComuni::Pixel(sit::Larghezze()[c]));
    txtCodice->clear();
    txtDescrizione->clear();
}

void frmSituazioneOrdImp::txtCodice_KeyDown(int &tasto, int shift)
{
    if (tasto != forms::vbKeyF4 || shift != 0)
        return;
    // Zeroed before the list opens, in the VB manner, so that F4 counts as used up.
    tasto = 0;
    const sit::Tipo t = tipo();
    // Used only by the customer and supplier search; for an article it is "F" but goes nowhere.
    const QString lettera = t == sit::Tipo::Cliente ? u"C"_s : u"F"_s;
    if (!mfc::RicercaCampo(*txtCodice, [t, lettera](clsRicerca &s, const QString &testo, const QString &db) {
            return t == sit::Tipo::Articolo ? s.F4Articoli(testo, db, QString()) : s.F4CliFor(testo, db, lettera);
        }))
        return;                           // the list closed: the code as it was
    // A code picked from the list takes the same path as a typed one, so the description and the
    // stock follow it; the focus then goes back to the field.
    txtCodice_LostFocus();
    txtCodice->setFocus(Qt::OtherFocusReason);
}

// Completes the fields that depend on the code. An article gets its description and stock; a
// customer or supplier gets its code padded, its name, and an empty stock field. Database errors
// are caught here and shown with their number.
void frmSituazioneOrdImp::txtCodice_LostFocus()
{
    const sit::Tipo t = tipo();
    try {
        if (t == sit::Tipo::Articolo) {
            txtDescrizione->setText(FunzioniComuni::DescrizioneArticolo(txtCodice->text()));
            FunzioniComuni::MostraCifre(*txtEsistenza, sit::Esistenza(txtCodice->text()), 15);
            return;
        }
        // "123" becomes "000123", and decimals are cut by the conversion to qint64. A blank code
        // stays blank instead of being turned into a number.
        if (!txtCodice->text().trimmed().isEmpty())
            txtCodice->setText(vb::Format(qint64(mfc::ConvertiNumero(txtCodice->text())), u"000000"_s));
        txtDescrizione->setText(FunzioniComuni::RagioneSociale(txtCodice->text(), t == sit::Tipo::Cliente ? u"C"_s : u"F"_s));
        txtEsistenza->clear();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical, Caption());
    }
}

void frmSituazioneOrdImp::cmdOk_Click()
{
    // Without a code there is nothing to look up: the focus returns to the field and the rows
    // already shown stay.
    if (txtCodice->text().trimmed().isEmpty()) {
        forms::Beep();
        txtCodice->setFocus(Qt::OtherFocusReason);
        return;
    }
    const sit::Tipo t = tipo();
    // Read again at each Ok, so the availability starts from the stock of this moment and not from
    // when the field was left.
    if (t == sit::Tipo::Articolo)
        FunzioniComuni::MostraCifre(*txtEsistenza, sit::Esistenza(txtCodice->text()), 15);
    else
        txtEsistenza->clear();
    svuotaGriglia();
    // Painted at once, because the reading below runs in this same call and the old rows would
    // otherwise stay on screen until rows arrive.
    grdMovimenti->repaint();
    // Taken back from the field as displayed. For a customer or supplier the field has just been
    // cleared, so the value is 0.
    const double esistenza = txtEsistenza->text().trimmed().isEmpty() ? 0 : mfc::ConvertiNumero(txtEsistenza->text());
    const sit::Stato stato = optStato[0]->isChecked() ? sit::Stato::Inevasi
                             : optStato[1]->isChecked() ? sit::Stato::Evasi
                                                        : sit::Stato::Tutti;
    FunzioniComuni::CursoreAttesa();
    try {
        int righe = 0;
        const bool letto = sit::Elabora(t, txtCodice->text(), stato, esistenza, [this, &righe](const QStringList &testi) {
            // The empty last line takes the row; a new empty line follows it.
            const int r = grdMovimenti->rowCount() - 1;
            for (int c = 0; c < testi.size(); ++c) {
                // The grid takes ownership of the cell in setItem, and clearContents deletes it
                // later.
                auto *cella = new QTableWidgetItem(testi[c]);
                cella->setTextAlignment(Qt::Alignment(sit::Allineamenti()[c]));
                grdMovimenti->setItem(r, c, cella);
            }
            // The first row goes to index 0 and the count becomes 2, the second to index 1 and the
            // count becomes 3: after 5 rows the grid has 6 lines.
            grdMovimenti->setRowCount(r + 2);
            // Repainting at rows 3, 6, 9 and so on shows progress without the cost of painting for
            // each row.
            if (++righe % 3 == 0)
                grdMovimenti->repaint();
        });
        // The normal cursor comes back before the message box, and the catch below does the same,
        // so no path leaves the wait cursor on.
        FunzioniComuni::CursoreNormale();
        if (!letto) {
            forms::Beep();
            forms::MsgBox(u"Archivio movimenti magazzino vuoto."_s, forms::vbExclamation, Caption());
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        // Done before the error message, which waits for the user. Rows received before the error
        // stay in the grid.
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::ErroreNonGestito(QString(FunzioniComuni::Testi::kErroreNonGestitoCodice), e.Number(), forms::vbCritical, Caption());
    }
    // Every cell whole, a figure wider than its column widening it; the rows
    // in view with their whole headings and cells, as far as there is room.
    FunzioniComuni::ColonneAlContenuto(*grdMovimenti, sit::ColonneCifre());
    FunzioniComuni::AllargaPerLaGriglia(*this, *grdMovimenti);
}

void frmSituazioneOrdImp::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    // Wider than 8340 twips: the frame and the grid follow the window.
    const int larghezza = width();
    // These are upper limits, so the layout may still make both smaller. The grid stays 200 twips
    // narrower than its frame here, 240 in the fixed sizes below.
    if (larghezza > FunzioniComuni::Pixel(8340)) {
        fraMovimenti->setMaximumWidth(larghezza - FunzioniComuni::Pixel(420));
        grdMovimenti->setMaximumWidth(larghezza - FunzioniComuni::Pixel(620));
    } else {
        fraMovimenti->setMaximumWidth(FunzioniComuni::Pixel(7935));
        grdMovimenti->setMaximumWidth(FunzioniComuni::Pixel(7695));
    }
}
