/*
 * Edits the last document number and date kept for each pair of document type and series. The
 * window has two states, told apart by its Tag: while it is empty the user chooses the key, and
 * once it is "DATI" the key is locked and the figures can be edited. Entering the number field, or
 * moving with the arrow buttons, loads the record for the key shown. Loading, saving, restoring
 * and deleting all find the record again from the controls through the shared recordset rs_, so
 * the controls must hold the right key before any of them runs.
 */
#include "frmProgressiviNumerazione.h"
#include "Contesto.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "modRete.h"
#include "prompter.h"
#include "common/Testi.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using FunzioniComuni::Contesto;
namespace mfc = ModFormattazioneCampi;

namespace {

using FunzioniComuni::CR;
// The position is the index of the radio button in optTipoDoc: 0 is "DT" for transport documents,
// 3 is "IC" for customer commitments. The codes are written to the table and form the key, so
// reordering or changing them would detach the records already stored.
const char *const kCodici[] = {"DT", "FI", "OF", "IC"};
const QString kDataVuota = QStringLiteral("__/__/____");

// The text passed in must end where the error number is to follow. The cursor goes back to normal
// first, since callers may have left the wait cursor on when the error struck.
void erroreNonGestito(const QString &testo, int numero, int icona, const QString &titolo)
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(testo + QString::number(numero), icona, titolo);
}

} // namespace

// An index out of range is clamped rather than read past the table: 7 becomes 3 and gives "IC", -1
// becomes 0 and gives "DT".
QString frmProgressiviNumerazione::CodiceDocumento(int opzione) { return QLatin1String(kCodici[qBound(0, opzione, 3)]); }

// The inverse of CodiceDocumento: "OF" gives 2. A null or unknown code gives 0, so the result can
// always index optTipoDoc.
int frmProgressiviNumerazione::OpzioneDocumento(const dao::Variant &codice)
{
    const QString c = codice.isNull() ? QString() : codice.toString();
    for (int i = 0; i < 4; ++i)
        if (c == QLatin1String(kCodici[i]))
            return i;
    return 0;
}

frmProgressiviNumerazione::frmProgressiviNumerazione() : Form(QStringLiteral("frmProgressiviNumerazione"))
{
    setCaption(QStringLiteral("Progressivi numerazione"));
    pnlControlli = new QFrame(this);
    pnlControlli->setObjectName(QStringLiteral("pnlControlli"));
    cmdNuovo = shell::pulsante(pnlControlli, "cmdNuovo", QStringLiteral("&Nuovo"), [this] { cmdNuovo_Click(); });
    cmdCancella = shell::pulsante(pnlControlli, "cmdCancella", QStringLiteral("&Cancella"), [this] { cmdCancella_Click(); });
    cmdRipristina = shell::pulsante(pnlControlli, "cmdRipristina", QStringLiteral("&Ripristina"), [this] { cmdRipristina_Click(); });
    cmdPre = shell::pulsante(pnlControlli, "cmdPre", QStringLiteral("<"), [this] { cmdPre_Click(); });
    cmdSuc = shell::pulsante(pnlControlli, "cmdSuc", QStringLiteral(">"), [this] { cmdSuc_Click(); });
    cmdNuovo->setToolTip(QStringLiteral("Registra il progressivo e ne prepara un altro"));
    cmdCancella->setToolTip(QStringLiteral("Cancella il progressivo"));
    cmdRipristina->setToolTip(QStringLiteral("Ripristina il progressivo registrato"));
    cmdPre->setToolTip(QStringLiteral("Progressivo precedente"));
    cmdSuc->setToolTip(QStringLiteral("Progressivo successivo"));
    auto *bottoni = new QHBoxLayout(pnlControlli);
    for (QPushButton *b : {cmdNuovo, cmdCancella, cmdRipristina, cmdPre, cmdSuc})
        bottoni->addWidget(b);
    bottoni->addStretch();

    fraTipoDocumento = new QGroupBox(QStringLiteral("Tipo documento"), this);
    fraTipoDocumento->setObjectName(QStringLiteral("fraTipoDocumento"));
    auto *tipi = new QVBoxLayout(fraTipoDocumento);
    const char *const testi[] = {"Docum. di trasporto", "Fatture/Note credito", "Ordini a fornitori", "Impegni da clienti"};
    for (int i = 0; i < 4; ++i) {
        optTipoDoc[i] = new QRadioButton(QString::fromUtf8(testi[i]), fraTipoDocumento);
        optTipoDoc[i]->setObjectName(QStringLiteral("optTipoDoc(%1)").arg(i));
        forms::eventi(optTipoDoc[i]).GotFocus = [] { FunzioniComuni::MessaggioStato(QStringLiteral(" Indicare il tipo di documento (F4 = Lista)")); };
        tipi->addWidget(optTipoDoc[i]);
    }
    txtSerie = shell::campoTesto(this, QStringLiteral("txtSerie"), 1, QStringLiteral(" Digitare la serie numerazione."));
    txtNumeroDoc = shell::campoTesto(this, QStringLiteral("txtNumeroDoc"), 5, QStringLiteral(" Digitare il numero ultimo documento emesso"));
    txtDataDoc = shell::campoData(this, QStringLiteral("txtDataDoc"));
    // The handler already installed on the date field is copied into the capture before being
    // replaced, then run after the message. Without that copy, its own work on focus would be
    // lost.
    forms::eventi(txtDataDoc).GotFocus = [this, entra = forms::eventi(txtDataDoc).GotFocus] {
        FunzioniComuni::MessaggioStato(QStringLiteral(" Digitare la data ultimo documento emesso."));
        entra();
    };

    auto *g = new QGridLayout;
    g->addWidget(fraTipoDocumento, 0, 0, 1, 2);
    g->addWidget(shell::etichetta(this, "lblSerie", QStringLiteral("Serie numerazione")), 1, 0);
    g->addWidget(txtSerie, 1, 1);
    g->addWidget(shell::etichetta(this, "lblNumeroDoc", QStringLiteral("Numero ultimo documento")), 2, 0);
    g->addWidget(txtNumeroDoc, 2, 1);
    g->addWidget(shell::etichetta(this, "lblDataDoc", QStringLiteral("Data ultimo documento")), 3, 0);
    g->addWidget(txtDataDoc, 3, 1);
    txtSerie->setFixedWidth(40);
    txtNumeroDoc->setFixedWidth(80);
    txtDataDoc->setFixedWidth(100);
    g->setColumnStretch(2, 1);                       // the fields beside their labels
    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(pnlControlli);
    tutto->addLayout(g);
    tutto->addStretch();

    forms::Eventi &serie = forms::eventi(txtSerie);
    // The key is passed on by reference, so the helper can change it before the field receives it.
    serie.KeyPress = [this](int &k) { mfc::KeyPress_SoloLettere(*txtSerie, k); };
    serie.LostFocus = [this] {
        mfc::LostFocus_Campo(*txtSerie);
        // Done on leaving the field, so a series typed as "a" is already "A" when the number field
        // loads the record.
        txtSerie->setText(txtSerie->text().toUpper());
    };
    forms::Eventi &numero = forms::eventi(txtNumeroDoc);
    numero.KeyPress = [this](int &k) { mfc::KeyPress_Numeri(*txtNumeroDoc, k); };
    numero.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(QStringLiteral(" Digitare il numero ultimo documento emesso"));
        // Reaching the number field is what ends the choice of the key. The Tag test makes this
        // happen once: coming back to the field later does not reload the record over figures
        // being typed.
        if (Tag() != QLatin1String("DATI"))
            caricaProgressivo();
        mfc::GotFocus_Campo(*txtNumeroDoc);
    };
    // What is typed into a progressive shown is a change to save.
    for (QLineEdit *campo : {txtNumeroDoc, txtDataDoc})
        forms::eventi(campo).Change = [this] {
            // In key mode nothing has been loaded yet, so a change to these fields is not counted
            // as one to save.
            if (Tag() == QLatin1String("DATI"))
                modificato_ = true;
        };
}

void frmProgressiviNumerazione::Form_Load()
{
    FunzioniComuni::PosizionaForm(*this);
    rs_ = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Numerazione progressiva"), dao::dbOpenTable);
    // Seek needs a table-type recordset with a current index. The values passed to it elsewhere,
    // document type and then series, must follow the order of this index's fields, and the arrow
    // buttons walk the records in the same order.
    rs_.Index(QStringLiteral("Key Numero Documento"));
    FunzioniComuni::MessaggioStato(QString());
    mfc::ImpostaControlliForm(*this, std::nullopt, Contesto().DecimaliImporti);
    Azzera_Campi();
    modalitaChiave();
}

void frmProgressiviNumerazione::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QStringLiteral(" Progressivi numerazione"));
}

void frmProgressiviNumerazione::Form_Deactivate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
}

void frmProgressiviNumerazione::Form_QueryUnload(bool &cancel)
{
    // A false answer keeps the window open; with true the closing goes on.
    cancel = !FunzioniComuni::ChiediSalvataggio(modificato_, *this, true);
}

void frmProgressiviNumerazione::Form_Unload(bool &)
{
    rs_.Close();
    modRete::RilasciaBlocchiDB();
    // Called by hand so that the main window does not go on showing this program's name after the
    // window has closed.
    Form_Deactivate();
    FunzioniComuni::MessaggioStato(QStringLiteral("Pronto"));
}

int frmProgressiviNumerazione::opzione() const
{
    for (int i = 0; i < 4; ++i)
        if (optTipoDoc[i]->isChecked())
            return i;
    return 0;
}

// An empty series becomes a single blank, both in the field and in the result, so the key searched
// for is never an empty text.
QString frmProgressiviNumerazione::serie()
{
    if (txtSerie->text().isEmpty())
        txtSerie->setText(QStringLiteral(" "));
    return txtSerie->text();
}

void frmProgressiviNumerazione::Azzera_Campi()
{
    optTipoDoc[0]->setChecked(true);
    txtSerie->clear();
    txtNumeroDoc->clear();
    txtDataDoc->clear();
}

// Key mode: the type, series and number can be entered, and the empty Tag lets the next focus on
// the number field load a record.
void frmProgressiviNumerazione::modalitaChiave()
{
    setTag(QString());
    for (QRadioButton *o : optTipoDoc)
        o->setEnabled(true);
    FunzioniComuni::AbilitaPerTipo(*txtSerie);
    FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
}

// Data mode: the type and series are locked because Salva_Record takes the key from these
// controls. If they could change after loading, the figures would be saved under another key.
void frmProgressiviNumerazione::caricaProgressivo()
{
    setTag(QStringLiteral("DATI"));
    for (QRadioButton *o : optTipoDoc)
        o->setEnabled(false);
    FunzioniComuni::DisabilitaPerTipo(*txtSerie);
    try {
        rs_.Seek(QStringLiteral("="), {CodiceDocumento(opzione()), serie()});
        // No record for this key: the fields stay as they are, ready for a new progressive, and
        // there is nothing to delete.
        if (rs_.NoMatch()) {
            cmdCancella->setEnabled(false);
        } else {
            // Stamped before it is read: what the window shows is never older than its stamp.
            modRete::MarcaRecord(rs_, hWnd());
            const dao::Variant numero = rs_(QStringLiteral("Numero Documento")).Value();
            txtNumeroDoc->setText(numero.isNull() ? QString() : QString::number(numero.toLongLong()));
            const dao::Variant data = rs_(QStringLiteral("Data Documento")).Value();
            txtDataDoc->setText(data.isNull() ? QString() : data.toDate().toString(QStringLiteral("dd/MM/yyyy")));
            cmdRipristina->setEnabled(true);
        }
        // Comes after the fields are filled: the Tag is already "DATI" by then, so filling them
        // may itself count as a change.
        modificato_ = false;
        modRete::RilasciaBlocchiDB();
    } catch (const dao::DaoError &e) {
        erroreNonGestito(QStringLiteral("Errore non gestito, codice: "), e.Number(), forms::vbExclamation, Caption());
    }
}

// Only the number is required; the series and the date are not checked here. Returns false after
// telling the user and placing the cursor in the field.
bool frmProgressiviNumerazione::Verifica_campi_obbligatori()
{
    if (!txtNumeroDoc->text().trimmed().isEmpty())
        return true;
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(QStringLiteral("Campo obbligatorio o valore errato!"), forms::vbExclamation, Caption());
    // Enabled before the focus is set, since a disabled widget cannot take it.
    FunzioniComuni::AbilitaPerTipo(*txtNumeroDoc);
    txtNumeroDoc->setFocus();
    return false;
}

// Returns true only when the record has been written; on false modificato_ is left as it was, so
// the typed figures still count as unsaved.
bool frmProgressiviNumerazione::Salva_Record()
{
    const QString codice = CodiceDocumento(opzione());
    const QString s = serie();
    FunzioniComuni::CursoreAttesa();
    try {
        // The stored progressive as it stands once the write has the file.
        modRete::ScritturaMarcata marca(hWnd());
        const bool scritto = marca.Esegui([&] {
            rs_.Seek(QStringLiteral("="), {codice, s});
            const bool nuovo = rs_.NoMatch();
            // An existing record must first pass the check against the stamp set at loading; if it
            // is refused, the function leaves without writing. For a new key there is no record to
            // check.
            if (!nuovo && !marca.Libera(rs_))
                return;
            modRete::ScriviMarcato(rs_, nuovo, hWnd(), [&](dao::Recordset &w) {
                w(QStringLiteral("Tipo di Documento")) = codice;
                w(QStringLiteral("Serie")) = s.trimmed();
                w(QStringLiteral("Numero Documento")) = mfc::ConvertiNumero(txtNumeroDoc->text());
                w(QStringLiteral("Data Documento")) = FunzioniComuni::DataDaMaschera(*txtDataDoc);
            });
        });
        if (!scritto) {
            modRete::RilasciaBlocchiDB();
            FunzioniComuni::CursoreNormale();
            return false;
        }
        modificato_ = false;
        modRete::RilasciaBlocchiDB();
        FunzioniComuni::CursoreNormale();
        return true;
    } catch (const dao::DaoError &e) {
        // DAO raises an error for a CancelUpdate with no edit pending, and one thrown inside this
        // handler would leave the function. Hence the test first.
        if (rs_.EditMode() != dao::dbEditNone)
            rs_.CancelUpdate();
        erroreNonGestito(QStringLiteral("Errore non gestito. Codice: "), e.Number(), forms::vbExclamation, Caption());
        modRete::RilasciaBlocchiDB();
        return false;
    }
}

// The window cleared for the next progressive, in key mode.
void frmProgressiviNumerazione::nuovo()
{
    Azzera_Campi();
    // Must follow Azzera_Campi: the Tag may still be "DATI" at that point, and emptying the fields
    // would then set the flag again.
    modificato_ = false;
    cmdCancella->setEnabled(true);
    cmdRipristina->setEnabled(false);
    modalitaChiave();
    // Possible only after modalitaChiave, which enables the radio buttons again.
    optTipoDoc[0]->setFocus();
}

void frmProgressiviNumerazione::cmdNuovo_Click()
{
    FunzioniComuni::CursoreAttesa();
    // Nothing loaded or typed is nothing to write.
    if (!Verifica_campi_obbligatori() || !Salva_Record())
        return;
    nuovo();
    FunzioniComuni::CursoreNormale();
}

void frmProgressiviNumerazione::cmdRipristina_Click()
{
    if (!shell::conferma(QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi ripristinare?"), Caption(), true))
        return;
    rs_.Seek(QStringLiteral("="), {CodiceDocumento(opzione()), serie()});
    // The record may be gone by now; with nothing to restore, the window is cleared for a new one.
    if (rs_.NoMatch()) {
        nuovo();
        return;
    }
    setTag(QString());
    caricaProgressivo();
}

void frmProgressiviNumerazione::cmdCancella_Click()
{
    if (!shell::conferma(QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?"), Caption(), true))
        return;
    try {
        rs_.Seek(QStringLiteral("="), {CodiceDocumento(opzione()), serie()});
        // A record not found is no error: the window is cleared all the same, which also drops
        // figures typed for a key never saved.
        if (!rs_.NoMatch())
            rs_.Delete();
        modRete::RilasciaBlocchiDB();
        nuovo();
    } catch (const dao::DaoError &e) {
        erroreNonGestito(QStringLiteral("Errore in fase di cancellazione.") + CR + QStringLiteral("Errore non gestito. Codice: "), e.Number(),
                         forms::vbCritical, Caption());
    }
}

// Moves one record back or forward, copies its key into the controls and lets caricaProgressivo
// load the rest from them.
void frmProgressiviNumerazione::muovi(bool avanti)
{
    try {
        // An empty table sets both flags, and there is no record to move to.
        if (rs_.Bof() || rs_.Eof()) {
            forms::Beep();
            return;
        }
        if (txtNumeroDoc->text().trimmed().isEmpty()) {
            // With no number shown there is no place to step from: ">" goes to the last record and
            // "<" to the first.
            avanti ? rs_.MoveLast() : rs_.MoveFirst();
        } else if (avanti) {
            rs_.MoveNext();
            if (rs_.Eof()) {
                // Past the last record there is no current one, and reading the fields below would
                // fail. Stepping back makes the last record current again: with four records, ">"
                // on the fourth beeps and stays there. The other direction does the same at the
                // first.
                rs_.MovePrevious();
                forms::Beep();
            }
        } else {
            rs_.MovePrevious();
            if (rs_.Bof()) {
                rs_.MoveNext();
                forms::Beep();
            }
        }
        // The key controls are set before the load because caricaProgressivo searches by them, not
        // by the record just reached.
        optTipoDoc[OpzioneDocumento(rs_(QStringLiteral("Tipo di Documento")).Value())]->setChecked(true);
        const dao::Variant s = rs_(QStringLiteral("Serie")).Value();
        // A null series is shown as one blank, the same form serie() gives an empty field.
        txtSerie->setText(s.isNull() ? QStringLiteral(" ") : s.toString());
        setTag(QString());
        caricaProgressivo();
    } catch (const dao::DaoError &e) {
        erroreNonGestito(QStringLiteral("Errore non gestito, codice: "), e.Number(), forms::vbExclamation, Caption());
    }
}

void frmProgressiviNumerazione::cmdPre_Click() { muovi(false); }
void frmProgressiviNumerazione::cmdSuc_Click() { muovi(true); }
