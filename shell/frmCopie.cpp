/*
 * Copies and restores the active company's database, either through GestioneCopie's internal copy
 * or by running the command line held in comando_. Form_Load looks at whether the database is open
 * to decide which options can be used, and the checked option picks the branch of esegui(). A
 * branch asks for consent, closes the database, does its work and opens the database again.
 * esegui() returns true to close the window and false to leave it open, while failures travel as
 * dao::DaoError to cmdOk_Click, which reports them and reopens.
 */
#include "frmCopie.h"
#include "ArchiviAzienda.h"
#include "Contesto.h"
#include "FunzioniComuniInterfaccia.h"
#include "GestioneAziende.h"
#include "GestioneCopie.h"
#include "Shell.h"
#include "modConversioneArchivi.h"
#include "dao.h"
#include "prompter.h"
#include "sistema.h"
#include "common/Testi.h"
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// No option is checked here, because the right one depends on whether the company is open, which
// Form_Load finds out.
frmCopie::frmCopie() : Form(u"frmCopie"_s)
{
    setCaption(u"Gestione copie"_s);
    fraChiave = new QGroupBox(u"Tipo di operazione per archivi"_s, this);
    fraChiave->setObjectName(u"fraChiave"_s);
    auto opzione = [this](const char *nome, const QString &testo) {
        auto *o = new QRadioButton(testo, fraChiave);
        o->setObjectName(QLatin1String(nome));
        // toggled comes both from the button switched on and from the one switched off, so
        // mostraComando works from the present state and may run twice. It also touches labels
        // created further down: checking an option before they exist would use pointers not yet
        // set.
        connect(o, &QRadioButton::toggled, this, [this] { mostraComando(); });
        return o;
    };
    optCopiaInterna = opzione("optCopiaInterna", u"Copia interna"_s);
    optCopiaEsterna = opzione("optCopiaEsterna", u"Copia esterna"_s);
    optRipristinoInterno = opzione("optRipristinoInterno", u"Ripristino da interno"_s);
    optRipristinoEsterno = opzione("optRipristinoEsterno", u"Ripristino da esterno"_s);
    auto *o = new QVBoxLayout(fraChiave);
    for (QRadioButton *b : {optCopiaInterna, optCopiaEsterna, optRipristinoInterno, optRipristinoEsterno})
        o->addWidget(b);
    lblDataCopiaInterna = shell::etichetta(this, "lblDataCopiaInterna", QString());
    lblRichiesto = shell::etichetta(this, "lblRichiesto", u"Richiesto"_s);
    lblMwbackup = shell::etichetta(this, "lblMwbackup", QString());
    cmdOk = shell::pulsante(this, "cmdOk", u"OK"_s, [this] { cmdOk_Click(); });
    forms::ComandoUnaVolta(cmdOk);   // once per press
    cmdAnnulla = shell::pulsante(this, "cmdAnnulla", u"Annulla"_s, [this] { cmdAnnulla_Click(); });

    auto *g = new QGridLayout(this);
    g->addWidget(fraChiave, 0, 0, 1, 2);
    g->addWidget(shell::etichetta(this, "lblDataCopia", u"Data ultima copia interna"_s), 1, 0);
    g->addWidget(lblDataCopiaInterna, 1, 1);
    g->addWidget(lblRichiesto, 2, 0);
    g->addWidget(lblMwbackup, 2, 1);
    g->addLayout(shell::pulsantiADestra({cmdOk, cmdAnnulla}), 3, 0, 1, 2);
    setMinimumWidth(380);
}

void frmCopie::Form_Load()
{
    // Remembered once, because esegui() closes the database during its work and isOpen() would
    // then no longer tell whether there was one to bring back.
    aziendaAperta_ = FunzioniComuni::Contesto().DbAzienda.isOpen();
    Carica_parametri_predefiniti();
    // The office's copies, in a shared program folder the group's as its companies are.
    sistema::CreaCartellaCondivisa(GestioneCopie::CartellaCopie());
    // Without the company open (its file damaged) only the internal copy can be put back.
    for (QRadioButton *o : {optCopiaInterna, optCopiaEsterna, optRipristinoEsterno})
        o->setEnabled(aziendaAperta_);
    (aziendaAperta_ ? optCopiaInterna : optRipristinoInterno)->setChecked(true);
    // setChecked emits toggled only when the state changes, so this call sets the labels right
    // even if the option was already checked.
    mostraComando();
    shell::centra(this);
    AggiornaDataCopiaInterna();
}

void frmCopie::Carica_parametri_predefiniti()
{
    // The same string is shown and later passed to EseguiBackup, so the user sees the command that
    // will run.
    comando_ = GestioneCopie::ComandoBackup();
    lblMwbackup->setText(comando_);
}

void frmCopie::AggiornaDataCopiaInterna() { lblDataCopiaInterna->setText(GestioneCopie::DataCopiaInterna()); }

void frmCopie::mostraComando()
{
    // The command line concerns the two external operations; for the internal ones its labels are
    // hidden.
    const bool esterna = optCopiaEsterna->isChecked() || optRipristinoEsterno->isChecked();
    lblRichiesto->setVisible(esterna);
    lblMwbackup->setVisible(esterna);
}

// With toglie the second button, No, is the default, so Enter alone refuses. The internal restore,
// which overwrites the present data, asks this way; the other operations leave Yes as the default.
bool frmCopie::conferma(const QString &domanda, const QString &titolo, bool toglie)
{
    forms::Beep();
    return forms::MsgBox(domanda, forms::vbQuestion | forms::vbYesNo | (toglie ? forms::vbDefaultButton2 : 0), titolo)
           == forms::vbYes;
}

// Runs the chosen operation and turns its errors into messages. The window closes only when
// esegui() returns true; after a refusal or an error it stays for another choice.
void frmCopie::cmdOk_Click()
{
    try {
        if (!esegui())
            return;
    } catch (const dao::DaoError &e) {
        // A copy of a damaged company file is refused: the last copy stays as it was.
        if (ArchiviAzienda::Danneggiato(e.Number()) && (optCopiaInterna->isChecked() || optCopiaEsterna->isChecked())) {
            ArchiviAzienda::AvvisoDanneggiato(FunzioniComuni::Contesto().FileArchivioAzienda, u"GESTIONE COPIE - Comando OK"_s);
            // The error may have come after the database was closed, so both ways out of this
            // handler reopen it.
            riapri();
            return;
        }
        // esegui() may have thrown with the wait cursor still on.
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        // A full disk, a copy with another password or a damaged file: the user is told which.
        const bool spiegato = e.Number() == dao::errDiskFull || e.Number() == dao::errBadPassword || e.Number() == dao::errCannotOpen;
        // The description is added for three known errors; for the others the general sentence
        // stands alone.
        forms::MsgBox(u"Ho avuto problemi durante il backup/ripristino!"_s + (spiegato ? u"\r"_s + e.Description() : QString()),
                      forms::vbExclamation, u"GESTIONE COPIE - Comando OK"_s);
        riapri();
        return;
    }
    Unload();
}

// True when the window is to close; the errors of the copies raise.
bool frmCopie::esegui()
{
    const QString file = FunzioniComuni::Contesto().FileArchivioAzienda;
    const auto fine = [] {
        forms::Beep();
        forms::MsgBox(u"Operazione terminata con successo."_s, forms::vbExclamation, u"[Kestro Nova] - Gestione copie"_s);
    };
    // The common path of the external copy and restore. A copy is checked first and followed by a
    // plain reopening; after a restore DopoRipristinoEsterno decides between opening the new file
    // and leaving the company closed.
    const auto esterno = [this](bool ripristino) {
        FunzioniComuni::CursoreAttesa();
        // Done before the closing and before the program starts: an error raised here means that
        // no external copy is made.
        if (!ripristino)
            GestioneCopie::VerificaPrimaDellaCopiaEsterna();
        ArchiviAzienda::Chiudi();
        // The program has finished with the file before the database is opened again.
        const bool eseguito = GestioneCopie::EseguiBackup(comando_);
        if (!eseguito) {
            FunzioniComuni::CursoreNormale();
            // 53 is the Visual Basic number for file not found. Throwing it sends a failed start
            // the same way as the database errors, so the catch in cmdOk_Click tells the user and
            // reopens.
            throw dao::DaoError(53, u"File non trovato"_s);
        }
        if (!ripristino)
            riapri();
        else if (GestioneCopie::DopoRipristinoEsterno())
            dopoRipristino();
        else
            // The file's password not given: nothing opens it as the company's.
            restaChiusa();
        FunzioniComuni::CursoreNormale();
    };
    // The radio buttons share one parent and so exclude each other: at most one of the four
    // branches runs.
    if (optCopiaInterna->isChecked()) {
        if (!conferma(u"La copia interna crea una copia dell'archivio "_s + file
                          + u" non compressa, essa è consigliata prima di ogni procedura che se non completata può "
                            u"compromettere l'integrità referenziale degli archivi.\r\rContinuo con la copia interna?"_s,
                      u"GESTIONE COPIE - Comando COPIA INTERNA"_s))
            return false;
        // The program lets go of the file before it is copied.
        ArchiviAzienda::Chiudi();
        FunzioniComuni::CursoreAttesa();
        GestioneCopie::CopiaInterna();
        // Reopened before the closing message, so the database is not left closed while the box
        // waits.
        riapri();
        FunzioniComuni::CursoreNormale();
        fine();
        return true;
    }
    if (optCopiaEsterna->isChecked()) {
        if (!conferma(u"Per la copia esterna viene utilizzata la riga di comando inserita nei parametri azienda, si rammenta "
                      u"che si deve selezionare la directory che contiene gli archivi ???ARCHI.MDB delle aziende es. "
                      u"C:\\KESTRONOVA\\ARCHIVI\r\rVuoi continuare?"_s,
                      u"GESTIONE COPIE - Copia esterna"_s))
            return false;
        esterno(false);
        return true;
    }
    if (optRipristinoInterno->isChecked()) {
        const QString titolo = u"GESTIONE COPIE - Comando RIPRISTINO"_s;
        // The second question comes only after a Yes to the first, and nothing has been closed or
        // touched until both are accepted.
        if (!conferma(u"Il ripristino sovrascrive i dati attuali con quelli salvati al momento dell'ultima copia interna."
                      u"\r\rContinuo con il ripristino?"_s,
                      titolo, true)
            || !conferma(u"Si richiede seconda conferma per la sovrascrittura irreversibile dei dati.\r\rContinuo con il ripristino?"_s,
                         titolo, true))
            return false;
        ArchiviAzienda::Chiudi();
        FunzioniComuni::CursoreAttesa();
        // The database is already closed at this point, so the way out for a missing copy has to
        // reopen it. The present file has not been overwritten.
        if (!QFile::exists(GestioneCopie::FileCopiaInterna())) {
            forms::Beep();
            forms::MsgBox(u"File "_s + GestioneCopie::FileCopiaInterna() + u" non trovato!\r\rImpossibile continuare."_s,
                          forms::vbExclamation, u"GESTIONE COPIE - Comando ripristina"_s);
            riapri();
            FunzioniComuni::CursoreNormale();
            return false;
        }
        // The copy's own password refused: nothing was restored.
        if (!GestioneCopie::RipristinoInterno()) {
            riapri();
            FunzioniComuni::CursoreNormale();
            return false;
        }
        dopoRipristino();
        FunzioniComuni::CursoreNormale();
        fine();
        return true;
    }
    // Form_Load disables this option when the company is not open, so the restore that follows
    // finds aziendaAperta_ true.
    if (optRipristinoEsterno->isChecked()) {
        if (!conferma(u"Per il ripristino esterno viene utilizzato il programma MWBACKUP: selezionare (da RIPRISTINA) i file "
                      u"???ARCHI.MDB o tutta la directory del programma KESTRO\r\rVuoi continuare?"_s,
                      u"GESTIONE COPIE - Ripristino da esterno"_s))
            return false;
        esterno(true);
        return true;
    }
    // Reached when no option is checked: nothing is done and the window stays.
    return false;
}

void frmCopie::riapri()
{
    // Tests the state found at loading and not isOpen(), which is false after Chiudi in either
    // case. A company that was closed from the start is therefore left closed.
    if (aziendaAperta_)
        ArchiviAzienda::Riapri();
}

void frmCopie::dopoRipristino()
{
    auto &c = FunzioniComuni::Contesto();
    if (!aziendaAperta_) {
        // The company opens as company management opens it: realigned, logged in.
        GestioneAziende::AttivaAzienda(c.CodiceAziendaAttiva, Caption());
        return;
    }
    // The order counts: the version check works on the file by path and password while the
    // database is closed, the reopening follows only if the check returns true, and the update
    // only if the reopening succeeded.
    if (modConversioneArchivi::VerificaVersioneArchivi(GestioneAziende::Prototipo(), c.FileArchivioAzienda, c.PasswordDatabase)
        && ArchiviAzienda::Riapri())
        ArchiviAzienda::AggiornaAllaVersione();
}

// Called in place of dopoRipristino, without any attempt to open the file. esegui() still returns
// true afterwards, so the window closes once the notice has been read.
void frmCopie::restaChiusa()
{
    FunzioniComuni::CursoreNormale();
    forms::Beep();
    forms::MsgBox(u"L'archivio ripristinato "_s + FunzioniComuni::Contesto().FileArchivioAzienda
                      + u" ha una password diversa da quella attuale dell'azienda ed e' stato lasciato com'e'."_s + FunzioniComuni::CR
                      + u"L'azienda resta chiusa finche' non si ripristina una copia o non si immette la password dell'archivio "
                        u"al prossimo avvio del programma."_s,
                  forms::vbExclamation, u"GESTIONE COPIE - Ripristino da esterno"_s);
}

void frmCopie::cmdAnnulla_Click() { Unload(); }
