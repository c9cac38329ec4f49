/*
 * Edits the company's single registry record. The table kCampi drives the work: the constructor
 * builds the boxes from it, Localizza_Record fills them and Salva_Azienda writes them back, so
 * each box stays tied to one database field. Form_Load places the window, loads the record and
 * then clears modificato_, which later edits set. The nation code has its own path:
 * verificaNazione looks it up and shows the description, both on loading and as the code field's
 * validation.
 */
#include "frmAzienda.h"
#include "ColonneAdattabili.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "ModFormattazioneCampiFinestre.h"
#include "ParametriAzienda.h"
#include "Shell.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using FunzioniComuni::Contesto;
namespace mfc = ModFormattazioneCampi;

namespace {

// The registry fields: control, field of "Tabella Azienda", length, label, hint.
struct Campo {
    // Points to the member that holds the box; null for a fiscal box, which is found by `indice`
    // in txtDatiFiscali instead. Exactly one of the two is set in each entry, and controllo() and
    // the constructor choose on this pointer.
    QLineEdit *frmAzienda::*controllo;
    int indice;                     // of txtDatiFiscali, or -1
    // `nome` is null for the fiscal boxes, whose object name is built from the index, as in
    // txtDatiFiscali(3). `campo` must match the field name in the database table, accents
    // included, as it is used both to read and to write.
    const char *nome, *campo;
    int lunghezza;
    const char *etichetta, *suggerimento;
};

// The order here is the order of the rows inside each frame. An index may appear once only, since
// a second entry would replace the first one's box pointer in txtDatiFiscali.
const Campo kCampi[] = {
    {&frmAzienda::txtRagioneSociale, -1, "txtRagioneSociale", "Ragione Sociale", 40, "Ragione sociale", " Digitare la Ragione Sociale dell'azienda"},
    {&frmAzienda::txtRappresentanteAzienda, -1, "txtRappresentanteAzienda", "Rappresentante Azienda", 40, "Rappres. azienda",
     " Digitare il nome del Rappresentante dell'azienda"},
    {&frmAzienda::txtCodiceNazione, -1, "txtCodiceNazione", "Codice Nazione", 3, nullptr, nullptr},
    {&frmAzienda::txtIndirizzo, -1, "txtIndirizzo", "Indirizzo", 30, "Indirizzo", " Digitare l'Ubicazione dell'azienda"},
    {&frmAzienda::txtCitta, -1, "txtCitta", "Citta", 30, "Città", " Digitare la Città in cui l'azienda è situata"},
    {&frmAzienda::txtCap, -1, "txtCap", "CAP", 5, "CAP", " Digitare il Cap dell'azienda"},
    {&frmAzienda::txtProvincia, -1, "txtProvincia", "Provincia", 2, "Provincia", " Digitare la sigla della Provincia in cui l'azienda è situata "},
    {&frmAzienda::txtCodiceFiscale, -1, "txtCodiceFiscale", "Codice Fiscale", 16, "Cod. fisc.", " Digitare il Codice Fiscale dell'azienda"},
    {&frmAzienda::txtPartitaIva, -1, "txtPartitaIva", "Partita Iva", 11, "Partita IVA", " Digitare la Partita Iva dell'azienda"},
    {&frmAzienda::txtTelefono, -1, "txtTelefono", "Telefono", 30, "Telefono", " Digitare il Numero Telefonico dell'azienda"},
    {&frmAzienda::txtFax, -1, "txtFax", "Fax", 30, "Fax", " Digitare il numero del Fax dell'azienda"},
    {&frmAzienda::txtNote, -1, "txtNote", "Note", 50, "Note", ""},
    {nullptr, 0, nullptr, "Ufficio IVA", 20, "Ufficio IVA", " Indicare l'ufficio IVA"},
    {nullptr, 1, nullptr, "Attività Esercitata", 50, "Attività esercitata", " Indicare la descrizione dell'attività esercitata"},
    {nullptr, 2, nullptr, "Codice Attività", 5, "Codice attività", " Inserire il codice attività precedente la nuova normativa"},
    {nullptr, 3, nullptr, "Comune Esattoria", 20, "Comune esattoria", " Indicare il comune esattoria"},
    {nullptr, 4, nullptr, "Esattoria ID", 20, "Esattoria I.D.", " Indicare l'esattoria imposte dirette"},
    {nullptr, 5, nullptr, "Ufficio ID", 20, "Ufficio I.D.", " Indicare l'ufficio imposte dirette"},
    {nullptr, 6, nullptr, "Regime ID", 20, "Regime I.D.", " Indicare il regime delle imposte dirette"},
    {nullptr, 7, nullptr, "Codice Contribuente", 12, "Cod. contribuente", " Indicare il codice contribuente"},
    {nullptr, 8, nullptr, "Iscrizione CCIAA", 7, "N. iscrizione CCIAA", " Indicare il numero iscrizione alla camera di commercio"},
    {nullptr, 9, nullptr, "Iscrizione Albo Artigiani", 7, "N. iscriz. albo artig.", " Inserire il numero di iscrizione all'albo degli artigiani"},
    {nullptr, 10, nullptr, "Iscrizione REC", 7, "N. iscrizione REC",
     " Indicare il numero di iscrizione al Registro Esercenti del Commercio"},
    {nullptr, 11, nullptr, "Iscrizione Tribunale", 7, "N. iscriz. tribunale", " Inserire il numero di iscrizione al tribunale"},
};

// The longest box sized to what it holds; a longer one fills its frame's width.
constexpr int kCaratteriBrevi = 20;

QLineEdit *controllo(frmAzienda &f, const Campo &c) { return c.controllo ? f.*c.controllo : f.txtDatiFiscali[c.indice]; }

} // namespace

frmAzienda::frmAzienda()
    : FinestraRecordUnico(QStringLiteral("frmAzienda"), QStringLiteral("Anagrafica azienda"), QStringLiteral(" Tabella azienda"), QString(),
                          QStringLiteral("Tabella Azienda"))
{
    ImpostaPulsanteCancel(cmdEsci);   // Escape leaves, through the closing's question
    QWidget *sfondo = this->sfondo();
    Frame1 = new QGroupBox(QStringLiteral("Dati azienda (sede legale)"), sfondo);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(QStringLiteral("Dati fiscali"), sfondo);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *g1 = new QGridLayout(Frame1);
    auto *g2 = new QGridLayout(Frame2);
    for (const Campo &c : kCampi) {
        QWidget *frame = c.controllo ? Frame1 : Frame2;
        const QString nome = c.nome ? QLatin1String(c.nome) : QStringLiteral("txtDatiFiscali(%1)").arg(c.indice);
        QLineEdit *e = c.suggerimento ? shell::campoTesto(frame, nome, c.lunghezza, QString::fromUtf8(c.suggerimento))
                                      : shell::campoTesto(frame, nome, c.lunghezza);
        if (c.controllo)
            this->*c.controllo = e;
        else
            txtDatiFiscali[c.indice] = e;
        auto *g = c.controllo ? g1 : g2;
        // rowCount() is one past the last row, and 1 for a fresh QGridLayout. It is read once,
        // before widgets are added, so the box and its label share the row.
        const int riga = g->rowCount();
        // A change of text marks the record as edited; Form_Load resets the flag after loading, so
        // filling the boxes does not count.
        forms::eventi(e).Change = [this] { modificato_ = true; };
        if (e == txtCodiceNazione) {
            lblNazione = shell::etichettaCollegamento(frame, QStringLiteral("lblNazione"), QStringLiteral("Nazione"));
            txtDescrizioneNazione = shell::campoTesto(frame, QStringLiteral("txtDescrizioneNazione"));
            txtDescrizioneNazione->setEnabled(false);
            g->addWidget(lblNazione, riga, 0);
            g->addWidget(e, riga, 1);
            g->addWidget(txtDescrizioneNazione, riga, 2);
            continue;
        }
        // The label's name swaps the prefix: txtCap gives lblCap. The temporary byte array lives
        // until the whole call ends, so the pointer stays valid.
        g->addWidget(shell::etichetta(frame, (QStringLiteral("lbl") + nome.mid(3)).toUtf8().constData(), QString::fromUtf8(c.etichetta)), riga, 0);
        g->addWidget(e, riga, 1, 1, 2);
    }
    txtCodiceNazione->setFixedWidth(50);
    // The short boxes as wide as what they hold; the long ones (names,
    // address, notes) take the rest of their frame's width, as much as a
    // name in capitals needs.
    for (const Campo &c : kCampi)
        if (QLineEdit *e = controllo(*this, c); e != txtCodiceNazione && c.lunghezza <= kCaratteriBrevi)
            mfc::SuMisura(*e);
    // Comes after the loop, which has already sized this 16-character box as a short one, so that
    // its own measure wins.
    mfc::SuMisuraCodiceFiscale(*txtCodiceFiscale);
    // Spare width goes to the third column, so the long boxes, which span columns 1 and 2, grow
    // while the nation code box keeps its width.
    g1->setColumnStretch(2, 1);
    g2->setColumnStretch(2, 1);
    forms::Eventi &ragione = forms::eventi(txtRagioneSociale);
    // The handler already on the box is copied into the new one before being replaced, so it still
    // runs first and the status line is cleared after it.
    ragione.LostFocus = [this, esci = ragione.LostFocus] {
        esci();
        FunzioniComuni::MessaggioStato(QString());
    };
    // Where the window is wide the two frames stand side by side.
    auto *colonne = new ColonneAdattabili(sfondo);
    colonne->addWidget(Frame1);
    colonne->addWidget(Frame2);

    // Set up after the loop, since it takes the box and the label created there.
    mfc::CampoCodice nazione;
    nazione.campo = txtCodiceNazione;
    nazione.etichetta = lblNazione;
    nazione.ricerca = mfc::Metodo(&clsRicerca::F4Nazioni);
    nazione.voceMenu = QStringLiteral("mnuNazioni");
    nazione.suggerimento = QStringLiteral(" Codice nazione - (F4 = Lista) (F5 = Esegue programma)");
    nazione.convalida = [this] { verificaNazione(); };
    mfc::ImpostaCampoCodice(nazione);
}

void frmAzienda::Form_Load()
{
    mfc::PosizionaSfondo(*this);
    FunzioniComuni::PosizionaForm(*this, true);
    mfc::InizializzaForm(*this, 315);
    txtRagioneSociale->setFocus(Qt::OtherFocusReason);   // the first field takes what the user types first
    Localizza_Record();
    modificato_ = false;
}

void frmAzienda::Localizza_Record()
{
    // A flag shared with the field helpers, up while the boxes are filled. The catch below
    // swallows database errors, so the line that lowers it is reached after those too.
    mfc::CaricamentoInCorso = true;
    try {
        LeggiRecord(tabella(), hWnd(), [this](dao::Recordset &rs) {
            for (const Campo &c : kCampi) {
                // Each field has its own try, so one that cannot be read does not stop those after
                // it.
                try {
                    controllo(*this, c)->setText(FunzioniComuni::FormattaCampo(rs(QString::fromUtf8(c.campo))).toString());
                } catch (const dao::DaoError &) {
                    // the field keeps what it showed
                }
            }
            verificaNazione();
        });
    } catch (const dao::DaoError &) {
        // an unreadable record leaves the fields empty
    }
    mfc::CaricamentoInCorso = false;
    FunzioniComuni::CursoreNormale();
}

void frmAzienda::verificaNazione()
{
    // Brought to the form used for the search and written back to the box: ' it ' becomes IT.
    txtCodiceNazione->setText(txtCodiceNazione->text().trimmed().toUpper());
    // An empty code is accepted: the description is cleared and nothing is looked up.
    if (txtCodiceNazione->text().isEmpty()) {
        txtDescrizioneNazione->clear();
        return;
    }
    FunzioniComuni::CursoreAttesa();
    try {
        // Seek works only on a table-type recordset, and with the index chosen first.
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Nazioni"), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {txtCodiceNazione->text()});
        // The outcome is kept so that the table is closed, the locks released and the cursor
        // restored before the message waits for the user.
        const bool trovato = !rs.NoMatch();
        if (trovato)
            txtDescrizioneNazione->setText(rs(QStringLiteral("Descrizione Nazione")).Value().toString());
        rs.Close();
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        if (!trovato) {
            forms::Beep();
            forms::MsgBox(QStringLiteral("Codice nazione non in archivio!"), forms::vbExclamation, Caption() + QStringLiteral(" - Codice nazione"));
            FunzioniComuni::SelezionaTesto(*txtCodiceNazione);
        }
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()), forms::vbCritical, Caption());
    }
}

bool frmAzienda::Verifica_campi_obbligatori()
{
    // The company name is the only required field, and blanks alone count as empty.
    if (!txtRagioneSociale->text().trimmed().isEmpty())
        return true;
    forms::Beep();
    forms::MsgBox(QStringLiteral("Campo obbligatorio o valore errato!"), forms::vbExclamation, Caption());
    txtRagioneSociale->setFocus();
    return false;
}

bool frmAzienda::Salva_Azienda()
{
    return scrivi(
        [this](dao::Recordset &rs) {
            for (const Campo &c : kCampi) {
                const QString testo = controllo(*this, c)->text();
                // The nation code is trimmed, like the text searched by verificaNazione; the other
                // boxes are written as they stand.
                rs(QString::fromUtf8(c.campo)) = controllo(*this, c) == txtCodiceNazione ? testo.trimmed() : testo;
            }
        },
        QStringLiteral("Errore non gestito, codice: "), forms::vbCritical);
}
