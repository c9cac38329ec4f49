/*
 * Lists the companies and activates, creates, edits or deletes one, in a window with two states.
 * At first the list is usable and the data frame disabled; mostraDati hides the list, enables the
 * data and changes the caption. cmdOk_Click compares that caption to choose between creaAzienda,
 * salvaModifiche and attivaAzienda, so the caption is the state of the window and not just a
 * title. There is no way back from the data to the list: the window is closed instead. Files and
 * databases are handled by GestioneAziende and FunzioniComuni, whose DaoErrors on the OK path are
 * reported in cmdOk_Click.
 */
#include "frmGestioneAziende.h"
#include "Contesto.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "GestioneAziende.h"
#include "ModFormattazioneCampi.h"
#include "Shell.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include "common/Testi.h"
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using FunzioniComuni::Contesto;
namespace mfc = ModFormattazioneCampi;

namespace {

using FunzioniComuni::CR;
// These captions are compared in cmdOk_Click: kCreazione creates, kModifica saves, anything else
// activates. Setting another caption on the window changes what OK does.
const QString kElenco = QStringLiteral("Aziende");
const QString kCreazione = QStringLiteral("Creazione nuova azienda");
const QString kModifica = QStringLiteral("Visualizza/Modifica dati azienda");

QLineEdit *campo(QWidget *parent, const char *name, int lunghezza) { return shell::campoTesto(parent, QLatin1String(name), lunghezza); }

void avviso(const QString &testo, const QString &titolo)
{
    forms::Beep();
    forms::MsgBox(testo, forms::vbExclamation, titolo);
}

} // namespace

// Builds both states side by side and connects the events. The list and the field values are
// filled later, by Form_Load and by the buttons that open the data.
frmGestioneAziende::frmGestioneAziende() : Form(QStringLiteral("frmGestioneAziende"))
{
    setCaption(kElenco);
    fraAziende = new QGroupBox(QStringLiteral("Aziende"), this);
    fraAziende->setObjectName(QStringLiteral("fraAziende"));
    lstAziende = new QListWidget(fraAziende);
    lstAziende->setObjectName(QStringLiteral("lstAziende"));
    // The rows follow the alphabet and not the order in which the items are added, so a company
    // has to be found by its text and not by its place in ElencoAziende.
    lstAziende->setSortingEnabled(true);
    cmdNuovaAzienda = shell::pulsante(fraAziende, "cmdNuovaAzienda", QStringLiteral("&Nuova"), [this] { cmdNuovaAzienda_Click(); });
    cmdApriAzienda = shell::pulsante(fraAziende, "cmdApriAzienda", QStringLiteral("&Visualizza/Modifica"), [this] { cmdApriAzienda_Click(); });
    // Despite the similar names, this button deletes the selected company, while cmdAnnulla closes
    // the window.
    cmdAnnullaAzienda = shell::pulsante(fraAziende, "cmdAnnullaAzienda", QStringLiteral("&Elimina"), [this] { cmdAnnullaAzienda_Click(); });
    cmdNuovaAzienda->setToolTip(QStringLiteral("Crea una nuova azienda"));
    cmdApriAzienda->setToolTip(QStringLiteral("Visualizza o modifica i dati dell'azienda selezionata"));
    cmdAnnullaAzienda->setToolTip(QStringLiteral("Elimina l'azienda selezionata e i suoi archivi"));
    auto *la = new QGridLayout(fraAziende);
    la->addWidget(lstAziende, 0, 0, 1, 3);
    la->addWidget(cmdNuovaAzienda, 1, 0);
    la->addWidget(cmdApriAzienda, 1, 1);
    la->addWidget(cmdAnnullaAzienda, 1, 2);

    fraDatiAzienda = new QGroupBox(QStringLiteral("Dati azienda"), this);
    fraDatiAzienda->setObjectName(QStringLiteral("fraDatiAzienda"));
    txtCodAzienda = campo(fraDatiAzienda, "txtCodAzienda", 3);
    txtArchiviComuni = campo(fraDatiAzienda, "txtArchiviComuni", 40);
    txtArchiviSpecifici = campo(fraDatiAzienda, "txtArchiviSpecifici", 100);
    txtNodoID = campo(fraDatiAzienda, "txtNodoID", 50);
    cmbTipoDB = new QComboBox(fraDatiAzienda);
    cmbTipoDB->setObjectName(QStringLiteral("cmbTipoDB"));
    fraPrivacy = new QGroupBox(QStringLiteral("Gestione Privacy"), fraDatiAzienda);
    fraPrivacy->setObjectName(QStringLiteral("fraPrivacy"));
    txtNomeUtenteDB = campo(fraPrivacy, "txtNomeUtenteDB", 20);
    txtPasswordDB = campo(fraPrivacy, "txtPasswordDB", 20);
    // Only the display is masked: text() still returns the characters typed, which the checks and
    // the saving use.
    txtPasswordDB->setEchoMode(QLineEdit::Password);
    // 32767 is QLineEdit's own default maximum, so the path of the model gets the widest limit of
    // all the fields.
    txtAzModello = campo(fraDatiAzienda, "txtAzModello", 32767);
    cmdArchiviSpec = shell::pulsante(fraDatiAzienda, "cmdArchiviSpec", QStringLiteral("..."), [this] { cmdArchiviSpec_Click(); });
    cmdScegliModello = shell::pulsante(fraDatiAzienda, "cmdScegliModello", QStringLiteral("..."), [this] { cmdScegliModello_Click(); });
    cmdArchiviSpec->setToolTip(QStringLiteral("Sceglie la cartella degli archivi dell'azienda"));
    cmdScegliModello->setToolTip(QStringLiteral("Sceglie gli archivi modello della nuova azienda"));
    // These three fields are filled by the code and not typed in. The model changes through
    // cmdScegliModello, and the common archives of an existing company are written back as they
    // were read.
    txtArchiviComuni->setEnabled(false);
    txtNomeUtenteDB->setEnabled(false);
    txtAzModello->setEnabled(false);

    auto *lp = new QGridLayout(fraPrivacy);
    lp->addWidget(shell::etichetta(fraPrivacy, "lblNomeUtenteDB", QStringLiteral("User database")), 0, 0);
    lp->addWidget(txtNomeUtenteDB, 0, 1);
    lp->addWidget(shell::etichetta(fraPrivacy, "lblPasswordDB", QStringLiteral("Password database")), 1, 0);
    lp->addWidget(txtPasswordDB, 1, 1);
    auto *ld = new QGridLayout(fraDatiAzienda);
    int riga = 0;
    // Adds one row of label, field and optional button, then moves riga on, so the order of the
    // calls is the order on screen. The five fields take rows 0 to 4, fraPrivacy takes row 5
    // across the three columns by advancing riga itself, and the model comes on row 6.
    const auto aggiungi = [&](const char *nome, const QString &testo, QWidget *w, QWidget *pulsante = nullptr) {
        ld->addWidget(shell::etichetta(fraDatiAzienda, nome, testo), riga, 0);
        ld->addWidget(w, riga, 1);
        if (pulsante)
            ld->addWidget(pulsante, riga, 2);
        ++riga;
    };
    aggiungi("lblCodAzienda", QStringLiteral("Codice azienda"), txtCodAzienda);
    aggiungi("lblArchiviComuni", QStringLiteral("Archivi comuni"), txtArchiviComuni);
    aggiungi("lblArchiviSpecifici", QStringLiteral("Archivi specifici"), txtArchiviSpecifici, cmdArchiviSpec);
    aggiungi("lblNodoID", QStringLiteral("ID stazione lavoro"), txtNodoID);
    aggiungi("lblTipoDB", QStringLiteral("Tipo database"), cmbTipoDB);
    ld->addWidget(fraPrivacy, riga++, 0, 1, 3);
    aggiungi("lblAzModello", QStringLiteral("Azienda modello"), txtAzModello, cmdScegliModello);
    txtCodAzienda->setFixedWidth(60);
    txtArchiviSpecifici->setMinimumWidth(320);

    cmdOk = shell::pulsante(this, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); });
    // A company made or deleted: once per press.
    for (QPushButton *b : {cmdOk, cmdAnnullaAzienda})
        forms::ComandoUnaVolta(b);
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", QStringLiteral("Annulla"), [this] { cmdAnnulla_Click(); });
    cmdOk->setToolTip(QStringLiteral("Conferma"));
    cmdAnnulla->setToolTip(QStringLiteral("Chiude la gestione aziende"));
    // Enter works as OK, which in the list state activates the selected company.
    cmdOk->setDefault(true);

    auto *corpo = new QHBoxLayout;
    corpo->addWidget(fraAziende);
    corpo->addWidget(fraDatiAzienda);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(corpo);
    tutto->addLayout(pulsanti);

    // Letters and digits in the code, made upper case on leaving.
    forms::Eventi &codice = forms::eventi(txtCodAzienda);
    codice.KeyPress = [this](int &k) { mfc::KeyPress_LettereCifre(*txtCodAzienda, k); };
    codice.LostFocus = [this] {
        mfc::LostFocus_Campo(*txtCodAzienda);
        txtCodAzienda->setText(txtCodAzienda->text().trimmed().toUpper());
    };
    // What a station name holds: the host name is the default.
    forms::eventi(txtNodoID).KeyPress = [](int &k) {
        // Backspace always passes. A value above 0xFFFF does not fit the 16 bits of a QChar and is
        // refused before the conversion: 0x1F600, for example, never reaches
        // CarattereNomeStazione. Setting k to 0 drops the key.
        if (k != forms::vbKeyBack && (k > 0xFFFF || !GestioneAziende::CarattereNomeStazione(QChar(k)))) {
            forms::Beep();
            k = 0;
        }
    };
    // The list can be double-clicked only while it is shown, so here OK means activating the
    // company.
    forms::eventi(lstAziende).DblClick = [this] { cmdOk_Click(); };

    // The dialogs are kept in members that can be assigned, and the buttons call them through
    // those. getOpenFileName returns an empty string when the user cancels, which
    // cmdScegliModello_Click checks.
    ScegliModello = [](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Scelta degli archivi modello per la nuova azienda"), QString(),
                                            QStringLiteral("File archivi kestro (*.mdb *.MDB)"));
    };
    ScegliCartella = [](QWidget *owner, const QString &iniziale) {
        return FunzioniComuni::SfogliaCartelle(iniziale, owner, QStringLiteral("&Selezionare la directory con gli archivi azienda:"));
    };
}

// ---------------------------------------------------------------- list state

void frmGestioneAziende::Form_Load()
{
    // Fills the list and selects the active company. Both the combo box and the list are emptied
    // first, so loading again does not double the entries.
    try {
        cmbTipoDB->clear();
        // Database type 0: the company files are SQLCipher databases.
        cmbTipoDB->addItem(QStringLiteral("SQLCipher"));
        cmbTipoDB->setCurrentIndex(0);
        // Keeps the data out of reach in the list state; mostraDati enables the frame again.
        fraDatiAzienda->setEnabled(false);
        FunzioniComuni::CursoreAttesa();
        lstAziende->clear();
        lstAziende->addItems(GestioneAziende::ElencoAziende(Caption()));
        FunzioniComuni::CursoreNormale();
        const QString attiva = Contesto().CodiceAziendaAttiva.toUpper();
        // The first row is the fallback when the active company is not in the list, and -1 selects
        // nothing in an empty list.
        int scelta = lstAziende->count() > 0 ? 0 : -1;
        // The first three characters of a row are the company code, compared without regard to
        // case: with ABC active, a row beginning with abc is chosen.
        for (int i = 0; i < lstAziende->count(); ++i)
            if (lstAziende->item(i)->text().left(3).toUpper() == attiva)
                scelta = i;
        lstAziende->setCurrentRow(scelta);
        FunzioniComuni::CentraForm(*this);
    } catch (const dao::DaoError &e) {
        // The error may arrive while the wait cursor is on, before the line that puts it back.
        FunzioniComuni::CursoreNormale();
        avviso(QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()), Caption());
    }
}

// Returns the row of the selected company, or -1. It looks at the selection and not at the current
// row, because in a list widget a row can be current without being selected.
int frmGestioneAziende::AziendaSelezionata() const
{
    for (int i = 0; i < lstAziende->count(); ++i)
        if (lstAziende->item(i)->isSelected())
            return i;
    return -1;
}

// The code is cut from the text of the row, so the rows must go on beginning with the three
// characters of the code.
QString frmGestioneAziende::codiceSelezionato() const
{
    const int i = AziendaSelezionata();
    return i < 0 ? QString() : lstAziende->item(i)->text().left(3);
}

// Gives the selected code and tells through attiva whether it is the active company. With no
// selection it warns and returns an empty string without writing attiva, so callers test the code
// first.
QString frmGestioneAziende::aziendaScelta(bool &attiva)
{
    if (AziendaSelezionata() < 0) {
        avviso(QStringLiteral("Nessuna azienda selezionata."), Caption());
        return {};
    }
    const QString codice = codiceSelezionato();
    attiva = codice.toUpper() == Contesto().CodiceAziendaAttiva.toUpper();
    return codice;
}

// Passes from the list to the data, for kCreazione or kModifica. The size is adjusted last, when
// the hidden list no longer takes up room.
void frmGestioneAziende::mostraDati(const QString &caption)
{
    fraAziende->hide();
    fraDatiAzienda->setEnabled(true);
    setCaption(caption);
    adjustSize();
}

void frmGestioneAziende::cmdNuovaAzienda_Click()
{
    // Called before the fields are filled because a widget inside a disabled frame cannot take the
    // focus, which setFocus below asks for.
    mostraDati(kCreazione);
    const QString prototipo = GestioneAziende::Prototipo();
    // Proposed only if the file is there; otherwise the field is left for the user to choose a
    // model.
    if (QFile::exists(prototipo))
        txtAzModello->setText(prototipo);
    txtArchiviSpecifici->setText(FunzioniComuni::CartellaProgramma() + QStringLiteral("/ARCHIVI/"));
    txtNodoID->setText(modRete::NomeComputer());
    txtNomeUtenteDB->setText(QStringLiteral("admin"));
    txtPasswordDB->clear();
    txtCodAzienda->setFocus();
}

void frmGestioneAziende::cmdApriAzienda_Click()
{
    bool attiva = false;
    const QString codice = aziendaScelta(attiva);
    if (codice.isEmpty())
        return;
    // The active company can be looked at but not changed: its controls are disabled one by one,
    // cmdOk among them, so nothing can be confirmed. The warning comes before mostraDati and still
    // carries the caption of the list.
    if (attiva) {
        avviso(QStringLiteral("Impossibile modificare l'azienda attiva."), Caption());
        for (QWidget *w : std::initializer_list<QWidget *>{cmbTipoDB, txtCodAzienda, txtNodoID, cmdScegliModello, cmdArchiviSpec,
                                                           txtArchiviSpecifici, txtPasswordDB, cmdOk})
            FunzioniComuni::DisabilitaPerTipo(*w);
    }
    mostraDati(kModifica);
    GestioneAziende::Parametri p;
    GestioneAziende::LeggiParametri(codice, p);
    txtCodAzienda->setText(codice);
    txtArchiviComuni->setText(p.archiviComuni);
    txtArchiviSpecifici->setText(p.archiviAzienda);
    // A company without a stored station name gets the name of this computer as a proposal, saved
    // only if the user confirms with OK.
    txtNodoID->setText(p.nomeStazione.isEmpty() ? modRete::NomeComputer() : p.nomeStazione);
    // The type is stored as text. Text that is no number becomes 0, and the result is held within
    // the entries present: with the single entry, a stored 3 selects index 0.
    cmbTipoDB->setCurrentIndex(qBound(0, p.tipoDatabase.trimmed().toInt(), cmbTipoDB->count() - 1));
    txtNomeUtenteDB->setText(p.utenteDatabase.isEmpty() ? QStringLiteral("Admin") : p.utenteDatabase);
    txtPasswordDB->setText(p.password);
    // Kept apart from the field, which the user may change: salvaModifiche needs the old password
    // to open the file before setting the new one.
    vecchiaPassword_ = p.password;
    // The code identifies the parameters of the company, so editing it here would save them under
    // another one.
    txtCodAzienda->setEnabled(false);
    // For the active company the controls have just been disabled, so focus and selection are left
    // alone.
    if (txtArchiviSpecifici->isEnabled()) {
        txtArchiviSpecifici->setFocus();
        txtArchiviSpecifici->selectAll();
    }
}

// Deletes the selected company after two confirmations. The active one is refused before any
// question is asked.
void frmGestioneAziende::cmdAnnullaAzienda_Click()
{
    bool attiva = false;
    const QString codice = aziendaScelta(attiva);
    if (codice.isEmpty())
        return;
    if (attiva) {
        avviso(QStringLiteral("Impossibile eliminare l'azienda attiva!"), Caption());
        return;
    }
    if (!shell::conferma(QStringLiteral("Confermi l'annullamento dell'azienda ") + codice, QStringLiteral("Annullamento azienda (Operazione irreversibile)"), true))
        return;
    if (forms::MsgBox(QStringLiteral("Attenzione con questa operazione si cancellano tutti dati dell'azienda ") + codice + CR + CR
                          + QStringLiteral("Desiderate procedere?"),
                      forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Annullamento azienda"))
        != forms::vbYes)
        return;
    // The row goes only if the deletion succeeded, so the list keeps showing a company that is
    // still there. takeItem hands the item over to the caller, hence the delete.
    if (GestioneAziende::EliminaAzienda(codice))
        delete lstAziende->takeItem(AziendaSelezionata());
}

// ---------------------------------------------------------------- data state

void frmGestioneAziende::cmdScegliModello_Click()
{
    const QString scelto = ScegliModello(this);
    // Cancelling the dialog keeps the model chosen before.
    if (!scelto.isEmpty())
        txtAzModello->setText(scelto);
}

void frmGestioneAziende::cmdArchiviSpec_Click()
{
    txtArchiviSpecifici->setText(ScegliCartella(this, txtArchiviSpecifici->text()));
}

// Checks the fields that a new company needs. The first row in error is reported and gets the
// focus, and the rest wait for the next attempt.
bool frmGestioneAziende::Verifica_campi_obbligatori()
{
    // The order of the rows counts. An empty code satisfies the first two tests, and the first one
    // explains what to enter; a code such as AB fails just the second. The upper limit of three
    // characters comes from the field itself.
    const struct { QLineEdit *campo; bool errato; QString messaggio, titolo; } verifiche[] = {
        {txtCodAzienda, txtCodAzienda->text().trimmed().isEmpty(),
         QStringLiteral("Indicare il 'codice azienda' di tre caratteri (di solito l'iniziale della denominazione o ragione sociale dell'azienda)."),
         Caption() + QStringLiteral(" - Campo obbligatorio")},
        {txtCodAzienda, txtCodAzienda->text().trimmed().size() < 3, QStringLiteral("Il CODICE AZIENDA deve essere composto di 3 caratteri!"), Caption()},
        {txtArchiviSpecifici, txtArchiviSpecifici->text().trimmed().isEmpty(),
         QStringLiteral("Il percorso archivi azienda e' un campo obbligatorio!"), Caption()},
        {txtNodoID, txtNodoID->text().trimmed().isEmpty(), QStringLiteral("Il Nodo ID e' un campo obbligatorio"), Caption()},
    };
    for (const auto &v : verifiche) {
        if (v.errato) {
            avviso(v.messaggio, v.titolo);
            v.campo->setFocus();
            return false;
        }
    }
    return true;
}

// Each of the three operations closes the window itself when it succeeds. When one returns early
// or throws, the window stays open with what was typed.
void frmGestioneAziende::cmdOk_Click()
{
    try {
        if (Caption() == kCreazione)
            creaAzienda();
        else if (Caption() == kModifica)
            salvaModifiche();
        else
            attivaAzienda();
    } catch (const dao::DaoError &e) {
        FunzioniComuni::CursoreNormale();
        // 52 is the Visual Basic number for a bad file name, reported as a problem with the path;
        // other errors show their number.
        avviso(e.Number() == 52 ? QStringLiteral("Problema di accesso al percorso indicato.")
                                : QStringLiteral("Errore non gestito. Codice: ") + QString::number(e.Number()),
               forms::applicationTitle() + QStringLiteral(" - ") + Caption());
    }
}

// Checks the input, makes the archives and activates the new company. Each refusal before
// CreaArchivi returns without having written anything.
void frmGestioneAziende::creaAzienda()
{
    // Made upper case again here because Enter can trigger the default button while the focus is
    // still in the field, before LostFocus has run.
    const QString codice = txtCodAzienda->text().trimmed().toUpper();
    // An existing parameter file means that the code is taken. An empty code skips this test and
    // gets its message from Verifica_campi_obbligatori.
    if (!codice.isEmpty() && QFile::exists(GestioneAziende::FileParametri(codice))) {
        avviso(QStringLiteral("Azienda ") + codice + QStringLiteral(" gia' codificata"), Caption());
        return;
    }
    if (!Verifica_campi_obbligatori())
        return;
    if (!GestioneAziende::PasswordAccettata(txtPasswordDB->text(), Caption())) {
        txtPasswordDB->setFocus();
        return;
    }
    if (!shell::conferma(QStringLiteral("Confermi i dati di creazione?"), Caption()))
        return;
    // The values are matched to the members of Parametri by position. They are all strings, so two
    // of them exchanged would compile without a warning and end up in the wrong fields.
    GestioneAziende::Parametri p{codice,
                                 txtArchiviComuni->text(),
                                 txtArchiviSpecifici->text(),
                                 txtNodoID->text(),
                                 QString::number(cmbTipoDB->currentIndex()),
                                 txtNomeUtenteDB->text(),
                                 txtPasswordDB->text()};
    FunzioniComuni::CursoreAttesa();
    const bool creata = GestioneAziende::CreaArchivi(p, txtAzModello->text(), Caption());
    FunzioniComuni::CursoreNormale();
    // When the creation fails the data stay on the window and can be corrected and confirmed
    // again.
    if (!creata)
        return;
    // Brings the field into line with the password that p holds after CreaArchivi.
    txtPasswordDB->setText(p.password);
    // The new company is in the list of companies now, active or not: the
    // window has nothing more to do.
    GestioneAziende::AttivaAzienda(codice, Caption());
    FunzioniComuni::MessaggioStato(QStringLiteral("Pronto"));
    Unload();
}

// Saves the data of a company that is not active. The questions about path and password come
// first, then the password of the database is changed, and the parameters are written last, when
// the password in force is known.
void frmGestioneAziende::salvaModifiche()
{
    // Blanks and the final slash are removed so that the path of the archive can be built and
    // checked; the parameters receive the text of the field as it stands.
    const QString cartella = FunzioniComuni::TogliBarraFinale(txtArchiviSpecifici->text().trimmed());
    const QString codice = txtCodAzienda->text().trimmed();
    const QString file = GestioneAziende::FileArchivio(cartella, codice);
    // The new password is checked before the database is keyed with it.
    if (!GestioneAziende::PasswordAccettata(txtPasswordDB->text(), Caption())) {
        txtPasswordDB->setFocus();
        return;
    }
    // An existing folder without the archive and a folder that cannot be reached each lead to a
    // question, and only a Yes goes on. When the archive is in its place nothing is asked.
    if (FunzioniComuni::EsisteCartella(cartella)) {
        if (!QFile::exists(file)
            && !shell::conferma(QStringLiteral("Impossibile trovare il file ") + file + QStringLiteral(" nella directory specificata.") + CR + CR
                             + QStringLiteral("Si desidera modificare ugualmente i dati azienda?"),
                         Caption()))
            return;
    } else if (!shell::conferma(QStringLiteral("Attenzione il percorso ") + cartella + QStringLiteral(" non è valido o accessibile.") + CR + CR
                             + QStringLiteral("Si desidera modificarlo ugualmente?"),
                         Caption())) {
        return;
    }
    // The stored password is tried first, and the user is asked only when it does not open the
    // file. If that fails too, nothing is written and the window stays.
    if (!FunzioniComuni::VerificaPasswordDB(file, vecchiaPassword_) && !FunzioniComuni::ChiediPasswordDB(file, vecchiaPassword_))
        return;
    // The parameters must carry the password that the file really has. If the new one could not be
    // set, the old one is saved again and the two still agree.
    const QString password = FunzioniComuni::ImpostaPasswordDB(file, vecchiaPassword_, txtPasswordDB->text()) ? txtPasswordDB->text()
                                                                                                               : vecchiaPassword_;
    // A failed writing is raised as 75, the Visual Basic number for a path or file access error,
    // and cmdOk_Click shows it with that number. The window then stays open.
    if (!FunzioniComuni::ScriviParametriAzienda(codice, txtArchiviComuni->text(), txtArchiviSpecifici->text(), txtNodoID->text(),
                                                QString::number(cmbTipoDB->currentIndex()), txtNomeUtenteDB->text(), password))
        throw dao::DaoError(75, QStringLiteral("Errore di accesso al percorso/file"));
    Unload();
}

// Makes the selected company the active one. If it is already active and open there is nothing to
// activate, and it is enough that its file is still there.
void frmGestioneAziende::attivaAzienda()
{
    const QString titolo = forms::applicationTitle() + QStringLiteral(" - ") + Caption();
    if (AziendaSelezionata() < 0) {
        avviso(QStringLiteral("Devi selezionare un'azienda attiva!"), titolo);
        return;
    }
    const QString codice = codiceSelezionato();
    // The active company again, when it is not open (its file was damaged at start-up).
    if (codice.toUpper() != Contesto().CodiceAziendaAttiva.toUpper() || !Contesto().DbAzienda.isOpen()) {
        // A failed or refused activation leaves the list open for another choice.
        if (!GestioneAziende::AttivaAzienda(codice, Caption()))
            return;
    } else if (!QFile::exists(Contesto().FileArchivioAzienda)) {
        avviso(QStringLiteral("File di archivio non disponibile."), titolo);
        return;
    }
    FunzioniComuni::MessaggioStato(QStringLiteral("Pronto"));
    Unload();
}

void frmGestioneAziende::cmdAnnulla_Click() { Unload(); }

// Holds the window back when the list is empty, since the program needs at least one company.
// Setting cancel keeps it open; a Yes lets it close all the same.
void frmGestioneAziende::Form_QueryUnload(bool &cancel)
{
    if (lstAziende->count() > 0)
        return;
    if (forms::MsgBox(QStringLiteral("Attenzione per il corretto funzionamento del programma occorre almeno un'azienda.") + CR
                          + QStringLiteral("Si desidera uscire comunque da gestione aziende?"),
                      forms::vbQuestion | forms::vbYesNo, Caption())
        != forms::vbYes)
        cancel = true;
}
