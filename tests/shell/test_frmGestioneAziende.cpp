// Company management as the user drives it: the list, a new company typed
// and confirmed, viewing and changing a company, deleting, activating, and
// closing; checked on the files, the company context and the exact texts.
#include "FunzioniComuniFile.h"
#include "aziende.h"
#include "frmGestioneAziende.h"
#include "frmKestro.h"
#include "modRete.h"
#include "common/Testi.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

using FunzioniComuni::Contesto;

namespace {

using FunzioniComuni::CR;

// The fixture starts each test with the main window shown and two companies present: DIM, the
// active one, and ABC, made here with the password "Alfa". A test calls apri() to get a fresh
// window in g, queues the answers to the questions it expects, clicks, and then reads the prompts,
// the files and the context.
class FinestraAziende : public AziendeTest {
protected:
    FinestraAziende()
    {
        principale.show();
        creaAzienda(QStringLiteral("ABC"), QStringLiteral("ALFA BETA SPA"), QStringLiteral("Alfa"));
    }
    // Closing here, ahead of the members' own destruction, means the company window goes while
    // principale still exists.
    ~FinestraAziende() override { chiudi(); }
    // May be called with no window open. Since g is a QPointer it reads as null once the window is
    // destroyed, so after an Unload() that destroys the window the delete acts on null.
    void chiudi()
    {
        if (g) {
            g->Unload();
            delete g;
        }
    }
    // Replaces whatever window is open, so two are not alive through g at once. Load() comes
    // before show(), and the pending events are run so that a test finds the window already shown
    // and the focus settled.
    frmGestioneAziende *apri()
    {
        chiudi();
        g = new frmGestioneAziende;
        g->Load();
        g->show();
        QApplication::processEvents();
        return g;
    }
    // Matches on the start of the row text, so "ABC" finds "ABC - ALFA BETA SPA". The loop does
    // not stop at a match: with several the last one wins, and with none the selection stays as it
    // was.
    void seleziona(const QString &codice)
    {
        for (int i = 0; i < g->lstAziende->count(); ++i)
            if (g->lstAziende->item(i)->text().startsWith(codice))
                g->lstAziende->setCurrentRow(i);
    }
    QStringList voci() const
    {
        QStringList v;
        for (int i = 0; i < g->lstAziende->count(); ++i)
            v << g->lstAziende->item(i)->text();
        return v;
    }
    // Asks the list of loaded forms by name and does not look at g, so it tells whether the window
    // was unloaded even if its object still exists.
    bool chiusa() const { return !forms::TrovaForm(QStringLiteral("frmGestioneAziende")); }

    frmKestro principale;
    // Clears itself when the window is destroyed, which chiudi() relies on. Being declared after
    // principale, it is also destroyed before it.
    QPointer<frmGestioneAziende> g;
};

} // namespace

// Follows one creation from the list to the login in a single window: defaults, field checks, a
// refused confirmation, an accepted one. It then tries the same code again, which works only
// because NEW exists by that point.
TEST_F(FinestraAziende, ANewCompanyIsCheckedConfirmedCreatedAndEnteredWithItsLogin)
{
    apri();
    EXPECT_EQ(g->Caption(), QStringLiteral("Aziende"));
    EXPECT_EQ(voci(), (QStringList{QStringLiteral("ABC - ALFA BETA SPA"), QStringLiteral("DIM - DIMOSTRATIVA S.R.L.")}));
    // Rows count from 0 in the order checked just above: ABC is row 0 and DIM row 1, so the window
    // opens on the active company and not on the first row.
    EXPECT_EQ(g->AziendaSelezionata(), 1);                       // the active company
    EXPECT_FALSE(g->fraDatiAzienda->isEnabled());
    EXPECT_EQ(g->cmbTipoDB->currentText(), QStringLiteral("SQLCipher"));

    // The same window changes mode: the list frame is hidden, the data frame is enabled and the
    // fields receive their defaults. Prototype and station are compared with the functions that
    // supply them, since their values depend on the machine.
    clicca(g->cmdNuovaAzienda);
    EXPECT_EQ(g->Caption(), QStringLiteral("Creazione nuova azienda"));
    EXPECT_FALSE(g->fraAziende->isVisible());
    EXPECT_TRUE(g->fraDatiAzienda->isEnabled());
    EXPECT_EQ(g->txtAzModello->text(), GestioneAziende::Prototipo());
    EXPECT_EQ(g->txtArchiviSpecifici->text(), company.dir.file(QStringLiteral("ARCHIVI/")));
    EXPECT_EQ(g->txtNodoID->text(), modRete::NomeComputer());
    EXPECT_EQ(g->txtNomeUtenteDB->text(), QStringLiteral("admin"));
    EXPECT_FALSE(g->txtArchiviComuni->isEnabled());

    // The checks, in order, each keeping the user in the field.
    const QString titolo = QStringLiteral("Creazione nuova azienda");
    // Each row spoils one field and fills the others, so the message can come only from that
    // field's check. The code "abc" becomes ABC, which already exists, yet the folder message is
    // expected: no complaint about a duplicate comes before it. The field is a pointer to member,
    // applied to g in the loop.
    const struct { const char *codice, *cartella, *stazione; QString messaggio, titolo; QLineEdit *frmGestioneAziende::*campo; } casi[] = {
        {"", "/x", "S", QStringLiteral("Indicare il 'codice azienda' di tre caratteri (di solito l'iniziale della denominazione o ragione sociale dell'azienda)."),
         titolo + QStringLiteral(" - Campo obbligatorio"), &frmGestioneAziende::txtCodAzienda},
        {"ab", "/x", "S", QStringLiteral("Il CODICE AZIENDA deve essere composto di 3 caratteri!"), titolo, &frmGestioneAziende::txtCodAzienda},
        {"abc", "", "S", QStringLiteral("Il percorso archivi azienda e' un campo obbligatorio!"), titolo, &frmGestioneAziende::txtArchiviSpecifici},
        {"abd", "/x", "", QStringLiteral("Il Nodo ID e' un campo obbligatorio"), titolo, &frmGestioneAziende::txtNodoID},
    };
    for (const auto &c : casi) {
        digita(g->txtCodAzienda, QLatin1String(c.codice));
        digita(g->txtArchiviSpecifici, QLatin1String(c.cartella));
        digita(g->txtNodoID, QLatin1String(c.stazione));
        // Without the clear, the prompts and beeps of earlier rows would add up, and the single
        // message and single beep expected below would fail from the second row on.
        prompter.clear();
        EXPECT_FALSE(g->Verifica_campi_obbligatori());
        EXPECT_EQ(prompter.prompts(), QStringList{c.messaggio});
        // value(0) gives a default entry when nothing was shown, so a missing message fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(prompter.shown.value(0).title, c.titolo);
        EXPECT_EQ(prompter.shown.value(0).style, forms::vbExclamation);
        EXPECT_EQ(prompter.beeps, 1);
        // The focus is read only after the pending events have run, so a change of focus delivered
        // by an event is counted too.
        QApplication::processEvents();
        EXPECT_TRUE((g->*c.campo)->hasFocus()) << c.messaggio.toStdString();
    }

    // Letters and digits only in the code, made upper case; a host name in the station.
    digita(g->txtCodAzienda, QStringLiteral("n-e w"));
    digita(g->txtNodoID, QStringLiteral("host-1.lan"));
    // From "n-e w" the hyphen and the space are dropped and n, e, w are raised to NEW, exactly the
    // three characters required. The station keeps its hyphen, dot and lower case while it is in
    // the field.
    EXPECT_EQ(g->txtCodAzienda->text(), QStringLiteral("NEW"));
    EXPECT_EQ(g->txtNodoID->text(), QStringLiteral("host-1.lan"));
    digita(g->txtArchiviSpecifici, company.dir.file(QStringLiteral("NUOVE/")));
    digita(g->txtPasswordDB, QStringLiteral("Nuova"));

    // "No" to the confirmation creates nothing.
    prompter.clear();
    // Answers are queued before the click because the question is asked, and answered, while
    // clicca() is still running.
    prompter.answer(forms::vbNo);
    clicca(g->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Confermi i dati di creazione?")});
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    EXPECT_FALSE(QFile::exists(GestioneAziende::FileParametri(QStringLiteral("NEW"))));

    // "Yes": the prototype's copy, then the login of the new company's first user.
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answerInput(QStringLiteral("primo"));
    // The handler must be in place before the click: the login is modal, so the click on Ok does
    // not return until the login has been dealt with. The word given to the input request is the
    // one typed here as the password.
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        EXPECT_EQ(a->lblAzienda7->text(), QStringLiteral("ACCESSO ALL'AZIENDA: NEW"));
        digita(a->txtPwd, QStringLiteral("primo"));
        clicca(a->cmdOk);
    });
    clicca(g->cmdOk);
    EXPECT_TRUE(chiusa());
    // The new company must show in three places that have to agree: the context in memory, the
    // active company recorded on file, and the main window's panels.
    const auto &c = Contesto();
    EXPECT_EQ(c.CodiceAziendaAttiva, QStringLiteral("NEW"));
    EXPECT_EQ(c.PasswordDatabase, QStringLiteral("Nuova"));
    // The station was typed as "host-1.lan"; it is upper case only once the company has been
    // entered.
    EXPECT_EQ(c.NomeStazione, QStringLiteral("HOST-1.LAN"));
    // The database name is the chosen folder, the code and a fixed ending: NUOVE/ + NEW +
    // ARCHI.MDB.
    EXPECT_EQ(c.DbAzienda.Name(), company.dir.file(QStringLiteral("NUOVE/NEWARCHI.MDB")));
    EXPECT_TRUE(FunzioniComuni::PresentePasswordInDB(c.FileArchivioAzienda));
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("NEW"));
    EXPECT_EQ(principale.Pannello(5), QStringLiteral("NEW"));
    EXPECT_EQ(principale.Pannello(1), QStringLiteral("Pronto"));

    // The same code again is refused.
    apri();
    clicca(g->cmdNuovaAzienda);
    digita(g->txtCodAzienda, QStringLiteral("new"));
    prompter.clear();
    clicca(g->cmdOk);
    // The refusal is the only prompt, so a duplicate code is caught before the user is asked to
    // confirm.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Azienda NEW gia' codificata")});
    EXPECT_FALSE(chiusa());
}

// A password the company settings cannot store: the user is told and kept in
// the field, and nothing is written: no new company, no re-keyed database.
TEST_F(FinestraAziende, APasswordTheSettingsCannotStoreIsRefusedBeforeAnythingIsWritten)
{
    // Only the arrow is unacceptable: the message names it alone, and "Città2026", which keeps the
    // accented letter, is accepted further on.
    const QString rifiutata = QStringLiteral("Città→2026");
    const QString motivo = QStringLiteral("Il carattere '→' della password non può essere memorizzato nei parametri dell'azienda.") + CR
                           + QStringLiteral("Scegliere una password di lettere, cifre e simboli della tastiera.");
    apri();
    clicca(g->cmdNuovaAzienda);
    digita(g->txtCodAzienda, QStringLiteral("TST"));
    digita(g->txtArchiviSpecifici, company.dir.file(QStringLiteral("NUOVE/")));
    digita(g->txtPasswordDB, rifiutata);
    // Makes sure the field kept the arrow. Had it filtered the character out, the refusal tested
    // below would never be put to the proof.
    ASSERT_EQ(g->txtPasswordDB->text(), rifiutata);
    prompter.clear();
    clicca(g->cmdOk);
    // No confirmation is asked before the refusal, and no answer is queued for one.
    EXPECT_EQ(prompter.prompts(), QStringList{motivo});
    EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Creazione nuova azienda"));
    QApplication::processEvents();
    EXPECT_TRUE(g->txtPasswordDB->hasFocus());
    EXPECT_FALSE(chiusa());
    EXPECT_FALSE(QFile::exists(GestioneAziende::FileParametri(QStringLiteral("TST"))));
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("NUOVE/TSTARCHI.MDB"))));

    // Another password: the company is made, and entered.
    digita(g->txtPasswordDB, QStringLiteral("Città2026"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answerInput(QStringLiteral("primo"));
    accedi(QStringLiteral("Supervisore"), QStringLiteral("primo"));
    clicca(g->cmdOk);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("TST"));
    EXPECT_EQ(Contesto().PasswordDatabase, QStringLiteral("Città2026"));

    // Changing another company's password to one the settings cannot store.
    apri();
    // TST is active by now, so ABC is open to changes; the active company could only be viewed.
    seleziona(QStringLiteral("ABC"));
    clicca(g->cmdApriAzienda);
    digita(g->txtPasswordDB, rifiutata);
    prompter.clear();
    clicca(g->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{motivo});
    EXPECT_FALSE(chiusa());
    GestioneAziende::Parametri p;
    // Stored password and database password are both checked, because they must change together:
    // if only one did, the company could no longer be opened with its own settings.
    ASSERT_TRUE(GestioneAziende::LeggiParametri(QStringLiteral("ABC"), p));
    EXPECT_EQ(p.password, QStringLiteral("Alfa"));
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(archivi(QStringLiteral("ABCARCHI.MDB")), QStringLiteral("Alfa")));
}

// Three attempts from the list, in an order that matters: DIM has to be still active while the
// failed activation is tried, and ABC becomes active only at the end.
TEST_F(FinestraAziende, ActivationFromTheListKeepsTheActiveCompanyUntilTheNewOneIsIn)
{
    apri();
    // The active company: Ok only closes.
    clicca(g->cmdOk);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));

    // A database its stored password no longer opens: the error, the window stays, DIM works.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ABC"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QStringLiteral("Cambiata")));
    // Only the parameters were rewritten. The database is still keyed with "Alfa", so the stored
    // "Cambiata" fails to open it, and no login is prepared because the attempt does not get that
    // far.
    apri();
    seleziona(QStringLiteral("ABC"));
    prompter.clear();
    clicca(g->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore non gestito. Codice: 3031")});
    EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("KestroNova - Aziende"));
    EXPECT_FALSE(chiusa());
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    // Reading the company name through the open database proves that DIM's archive still answers,
    // which the active code alone would not show.
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("DIMOSTRATIVA S.R.L."));
    g->Unload();

    // The right one, and the login: ABC is the active company.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ABC"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QStringLiteral("Alfa")));
    apri();
    seleziona(QStringLiteral("ABC"));
    prompter.clear();
    prompter.answerInput(QStringLiteral("primo"));
    accedi(QStringLiteral("Supervisore"), QStringLiteral("primo"));
    clicca(g->cmdOk);
    EXPECT_TRUE(chiusa());
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("ABC"));
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("ALFA BETA SPA"));
    EXPECT_EQ(principale.Pannello(5), QStringLiteral("ABC"));

    // No selection.
    apri();
    // Qt's clearSelection() leaves the current row in place, so the window has to go by the
    // selected rows to notice that nothing is chosen.
    g->lstAziende->clearSelection();
    prompter.clear();
    clicca(g->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Devi selezionare un'azienda attiva!")});
    EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("KestroNova - Aziende"));
}

// DIM is opened first, untouched since the window selects it by itself, then ABC twice: once to
// save a change and once to turn back at a doubtful folder.
TEST_F(FinestraAziende, AnotherCompanyIsViewedAndChangedTheActiveOneOnlyViewed)
{
    apri();
    clicca(g->cmdApriAzienda);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile modificare l'azienda attiva.")});
    EXPECT_EQ(g->Caption(), QStringLiteral("Visualizza/Modifica dati azienda"));
    EXPECT_EQ(g->txtCodAzienda->text(), QStringLiteral("DIM"));
    // The message does not stop the window from opening the data; it opens with these controls
    // disabled, Ok included. The list type is spelled out because the controls are of different
    // classes and need a common QWidget pointer.
    for (QWidget *w : std::initializer_list<QWidget *>{g->txtCodAzienda, g->txtNodoID, g->txtArchiviSpecifici, g->txtPasswordDB, g->cmdOk,
                                                       g->cmdScegliModello, g->cmdArchiviSpec, g->cmbTipoDB})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    g->Unload();

    apri();
    seleziona(QStringLiteral("ABC"));
    prompter.clear();
    clicca(g->cmdApriAzienda);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(g->txtArchiviSpecifici->text(), archivi());
    EXPECT_EQ(g->txtNodoID->text(), QStringLiteral("STAZIONE1"));
    EXPECT_EQ(g->txtNomeUtenteDB->text(), QStringLiteral("admin"));
    EXPECT_EQ(g->txtPasswordDB->text(), QStringLiteral("Alfa"));
    // The code stays locked even for a company that can be changed, so the focus goes to the
    // archives folder instead.
    EXPECT_FALSE(g->txtCodAzienda->isEnabled());
    EXPECT_TRUE(g->txtArchiviSpecifici->hasFocus());
    // A new password changes the database's and the company file's.
    digita(g->txtPasswordDB, QStringLiteral("Beta"));
    digita(g->txtNodoID, QStringLiteral("pc-2"));
    clicca(g->cmdOk);
    EXPECT_TRUE(chiusa());
    // With the folder still holding the database, the change is saved without a question. Should a
    // prompt appear, its text is printed with the failure.
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    GestioneAziende::Parametri p;
    ASSERT_TRUE(GestioneAziende::LeggiParametri(QStringLiteral("ABC"), p));
    EXPECT_EQ(p.password, QStringLiteral("Beta"));
    EXPECT_EQ(p.nomeStazione, QStringLiteral("PC-2"));
    // Tried on the database itself: the parameters alone could say "Beta" while the archive still
    // wanted "Alfa".
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(archivi(QStringLiteral("ABCARCHI.MDB")), QStringLiteral("Beta")));

    // A folder that does not hold the database is confirmed first.
    apri();
    seleziona(QStringLiteral("ABC"));
    clicca(g->cmdApriAzienda);
    digita(g->txtArchiviSpecifici, company.dir.file(QStringLiteral("ALTROVE")));
    prompter.answer(forms::vbNo);
    clicca(g->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Attenzione il percorso ") + company.dir.file(QStringLiteral("ALTROVE"))
                                              + QStringLiteral(" non è valido o accessibile.") + CR + CR
                                              + QStringLiteral("Si desidera modificarlo ugualmente?")});
    EXPECT_FALSE(chiusa());
    // After the "No" the parameters are read again from file, to show that the folder typed in the
    // window was not saved.
    ASSERT_TRUE(GestioneAziende::LeggiParametri(QStringLiteral("ABC"), p));
    EXPECT_EQ(p.archiviAzienda, archivi());
}

// The refusals come first, then the two ways of backing out, and the real deletion last, since it
// removes the company the earlier steps need.
TEST_F(FinestraAziende, DeletionAsksTwiceAndTheActiveCompanyCannotGo)
{
    apri();
    g->lstAziende->clearSelection();
    clicca(g->cmdAnnullaAzienda);
    seleziona(QStringLiteral("DIM"));
    clicca(g->cmdAnnullaAzienda);
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Nessuna azienda selezionata."), QStringLiteral("Impossibile eliminare l'azienda attiva!")}));
    for (const auto &s : prompter.shown)
        EXPECT_EQ(s.title, QStringLiteral("Aziende"));

    seleziona(QStringLiteral("ABC"));
    // Round 0 says no to the first question; round 1 says yes to the first and no to the second.
    // Both must leave the two companies listed. The prompts are cleared at the start of each
    // round, so the texts checked after the loop are those of round 1, the one that reaches both
    // questions.
    for (int no : {0, 1}) {
        prompter.clear();
        if (no == 0) {
            prompter.answer(forms::vbNo);
        } else {
            prompter.answer(forms::vbYes);
            prompter.answer(forms::vbNo);
        }
        clicca(g->cmdAnnullaAzienda);
        EXPECT_EQ(voci().size(), 2);
    }
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Confermi l'annullamento dell'azienda ABC"),
                                               QStringLiteral("Attenzione con questa operazione si cancellano tutti dati dell'azienda ABC") + CR + CR
                                                   + QStringLiteral("Desiderate procedere?")}));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Annullamento azienda (Operazione irreversibile)"));
    EXPECT_EQ(prompter.shown[1].title, QStringLiteral("Annullamento azienda"));

    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    clicca(g->cmdAnnullaAzienda);
    // The list is refreshed in the window that is already open, without loading it again.
    EXPECT_EQ(voci(), QStringList{QStringLiteral("DIM - DIMOSTRATIVA S.R.L.")});
    EXPECT_FALSE(QFile::exists(archivi(QStringLiteral("ABCARCHI.MDB"))));
}

// The demonstration company deleted while another is active: its database,
// its logo and its parameters go, the logo the program folder ships stays,
// and the next start installs the company again with that logo.
TEST_F(FinestraAziende, TheDemonstrationCompanyGoesAndComesBackWithTheLogoTheProgramShips)
{
    // Returns an empty array for a file that is missing or cannot be opened. Two missing files
    // would therefore compare equal, which is why the shipped logo is first required not to be
    // empty.
    const auto leggi = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString distribuito = company.dir.file(QStringLiteral("DIMlogo.img"));
    const QByteArray logo = leggi(distribuito);
    ASSERT_FALSE(logo.isEmpty());
    ASSERT_EQ(leggi(archivi(QStringLiteral("DIMlogo.img"))), logo);

    apri();
    seleziona(QStringLiteral("ABC"));
    prompter.answerInput(QStringLiteral("primo"));
    accedi(QStringLiteral("Supervisore"), QStringLiteral("primo"));
    clicca(g->cmdOk);
    // DIM can be deleted only when it is not active, so the rest of the test makes no sense unless
    // ABC has been entered.
    ASSERT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("ABC"));

    apri();
    seleziona(QStringLiteral("DIM"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    clicca(g->cmdAnnullaAzienda);
    // Exactly the two confirmations: a third prompt would mean that something was reported during
    // the deletion.
    EXPECT_EQ(prompter.shown.size(), 2u) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(voci(), QStringList{QStringLiteral("ABC - ALFA BETA SPA")});
    for (const QString &f : {archivi(QStringLiteral("DIMARCHI.MDB")), archivi(QStringLiteral("DIMlogo.img")),
                             GestioneAziende::FileParametri(QStringLiteral("DIM"))})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_EQ(leggi(distribuito), logo);
    g->Unload();

    // The next start: DIM installed again, its logo with it.
    FunzioniComuni::InstallaAziendaDemo();
    EXPECT_TRUE(QFile::exists(archivi(QStringLiteral("DIMARCHI.MDB"))));
    EXPECT_TRUE(QFile::exists(GestioneAziende::FileParametri(QStringLiteral("DIM"))));
    EXPECT_EQ(leggi(archivi(QStringLiteral("DIMlogo.img"))), logo);
    EXPECT_EQ(leggi(distribuito), logo);
    // The logo path of the company is the one installed; the shipped one
    // is not moved to stand in for a logo the company lacks.
    QFile::remove(archivi(QStringLiteral("DIMlogo.img")));
    Contesto().PercorsoArchiviAzienda = archivi();
    // The installed logo has just been removed while the shipped one is still there, so an empty
    // path shows that the shipped file is not offered in its place.
    EXPECT_EQ(FunzioniComuni::PercorsoLogo(QStringLiteral("DIM")), QString());
    EXPECT_EQ(leggi(distribuito), logo);
}

// The same question is answered both ways in one window: "No" keeps it open, and that makes the
// second click possible.
TEST_F(FinestraAziende, ClosingWithNoCompanyAsksFirst)
{
    // The folder has to go before apri(), because the window must find no company when it loads
    // its list.
    QDir(company.dir.file(QStringLiteral("D_AZI"))).removeRecursively();
    apri();
    EXPECT_EQ(g->lstAziende->count(), 0);
    prompter.answer(forms::vbNo);
    clicca(g->cmdAnnulla);
    EXPECT_FALSE(chiusa());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Attenzione per il corretto funzionamento del programma occorre almeno un'azienda.") + CR
                                              + QStringLiteral("Si desidera uscire comunque da gestione aziende?")});
    prompter.answer(forms::vbYes);
    clicca(g->cmdAnnulla);
    EXPECT_TRUE(chiusa());
}
