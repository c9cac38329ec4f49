// Login, the users window and the about box on the demonstration company.
#include "Utenti.h"
#include "common/fixture.h"
#include "dao.h"
#include "fixture.h"
#include "frmAbout.h"
#include "frmAccesso.h"
#include "frmUtenti.h"
#include "modRete.h"
#include "support/DiscoPieno.h"
#include "support/Processo.h"
#include "support/ScritturaGrezza.h"
#include <QLabel>
#include <QListWidget>
#include <QTimer>

using FunzioniComuni::Contesto;

namespace {

// A row of the users table as it is stored, the password field as text. The tests take such rows
// before and after an operation and compare the two, so a hash written anew shows up as a
// different string.
struct Utente {
    QString nome, password;
};

// Reads the whole table from the open company database into copies, so the result stays valid
// after later writes. Rows come in key order, and callers rely on their positions. A company
// without users gives an empty vector.
QVector<Utente> tabella()
{
    QVector<Utente> r;
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella utenti"), dao::dbOpenTable);
    // The index fixes the order of the walk. Tests that read t[0] and t[1] depend on it: with
    // 'Magazzino' and 'Supervisore' stored, the first is t[0] although it was added last.
    rs.Index(QStringLiteral("PrimaryKey"));
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs(QStringLiteral("UserName")).Value().toString(), rs(QStringLiteral("Password")).Value().toString()});
    rs.Close();
    return r;
}

// Puts the open company in the state without users, which the login treats as a first access. It
// is called before the login window is built, so that the window starts from the empty table.
void svuota() { Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Tabella utenti]")); }

// Gives each test the open demonstration company with its two users, 'Operatore' (password "demo")
// and 'Supervisore' (password "supervisore"). Messages raised during a test end up in
// prompter.shown, in order, and answers have to be queued before the click that asks for them.
class Login : public ShellTest {
protected:
    // Opening in the constructor means that a derived fixture finds the company already open when
    // its own constructor runs.
    Login() { apriDemo(); }
};

} // namespace

TEST(PasswordUtenti, StoredAsSaltedHashes)
{
    // The same password is hashed twice: the two strings must differ, yet further down both must
    // match what was typed.
    const QString a = Utenti::CifraPassword(QStringLiteral("Segreta 1")), b = Utenti::CifraPassword(QStringLiteral("Segreta 1"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_NE(a, b);                                                  // a salt of its own
    EXPECT_FALSE(a.contains(QStringLiteral("Segreta")));
    EXPECT_LE(a.size(), 128);                                         // the width of "Password"
    // Stored by an earlier version of the program (Qt's own PBKDF2), with a
    // password of letters outside ASCII.
    const QString earlier = QStringLiteral("pbkdf2-sha256$120000$S2VzdHJvTm92YS1zYWxlIQ==$2MgbIat7/azVcNJasbFOwBMMkiv4iHGxubWJH9RCOJs=");
    // Each row is a typed password, a stored value and the expected result. An empty stored value
    // matches an empty password and refuses "x". A stored value in clear is compared letter by
    // letter, so "Vecchia" does not open "vecchia". A value with the hash prefix but no salt and
    // no hash refuses even the empty password.
    const struct { const char *typed; const QString stored; bool match; } casi[] = {
        {"Segreta 1", a, true},   {"Segreta 1", b, true},  {"segreta 1", a, false}, {"Segreta 1 ", a, false},
        {"", QString(), true},    {"x", QString(), false}, {"vecchia", QStringLiteral("vecchia"), true},
        {"Vecchia", QStringLiteral("vecchia"), false},     {"", QStringLiteral("pbkdf2-sha256$0$$"), false},
        {"P\xc3\xa0ssword 1", earlier, true},               {"Password 1", earlier, false},
    };
    // The typed text is held as UTF-8 bytes and has to go through fromUtf8. Otherwise the letter
    // outside ASCII would reach the hash as two characters and the earlier value would not match.
    for (const auto &c : casi)
        EXPECT_EQ(Utenti::PasswordCorrisponde(QString::fromUtf8(c.typed), c.stored), c.match) << c.typed << " " << c.stored.toStdString();
}

// The name is typed as "operatore" while the table holds 'Operatore'. The login must accept it and
// hand the typed spelling on to Contesto().Utente, which is why other windows must compare that
// name without letter case too.
TEST_F(Login, FindsTheUserWithoutLetterCaseAndKeepsTheNameAsTyped)
{
    frmAccesso a;
    a.Load();
    // The supervisor heads the box, although the key order of the table puts 'Operatore' before
    // it.
    EXPECT_EQ(a.cmbUtente->itemText(0), QStringLiteral("Supervisore"));
    EXPECT_EQ(a.cmbUtente->count(), 2);
    // An element of a control array: the object name carries the index in parentheses, while the
    // C++ member has it as a suffix.
    EXPECT_EQ(a.lblAzienda7->objectName(), QStringLiteral("lblAzienda(7)"));
    EXPECT_EQ(a.lblAzienda7->text(), QStringLiteral("ACCESSO ALL'AZIENDA: DIM"));
    a.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmAccesso.png"));   // for the eye
    digita(a.cmbUtente, QStringLiteral("operatore"));
    digita(a.txtPwd, QStringLiteral("demo"));
    clicca(a.cmdOk);
    EXPECT_TRUE(a.Accesso);
    EXPECT_EQ(Contesto().Utente, QStringLiteral("operatore"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Login, AnInvalidDateIsRefusedWithoutCounting)
{
    frmAccesso a;
    a.Load();
    // Stopped so that no tick of this timer can come between the typed values and the clicks.
    a.timAccesso->stop();
    // The 31st of February does not exist in any year, so the year box can be left as it is.
    // Repeating the attempt shows that refusals do not add up: the fourth gives the same message
    // as the first and the window stays.
    for (int i = 0; i < 4; ++i) {
        digita(a.txtData[0], QStringLiteral("31"));
        digita(a.txtData[1], QStringLiteral("02"));
        clicca(a.cmdOk);
    }
    EXPECT_EQ(prompter.prompts(), QStringList(4, QStringLiteral("Data non valida.")));
    EXPECT_EQ(prompter.shown[0].title, a.Caption());
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmAccesso")));   // still there
}

// Goes through three refused attempts and a good one on the same window. The table must stay empty
// until the confirmation equals the password typed, and then hold the supervisor alone, with a
// hash.
TEST_F(Login, FirstLoginIntoACompanyWithoutUsersSetsTheSupervisorsPassword)
{
    svuota();
    frmAccesso a;
    a.Load();
    EXPECT_EQ(a.cmbUtente->currentText(), QStringLiteral("Supervisore"));
    // No password typed: the user is told to choose one; it does not count.
    clicca(a.cmdOk);
    // The confirmation differs: asked again.
    digita(a.txtPwd, QStringLiteral("Nuova.1"));
    // Queued before the click, because the confirmation is asked while OK is being handled.
    prompter.answerInput(QStringLiteral("Nuova.2"));
    clicca(a.cmdOk);
    // Another name cannot take the first login.
    digita(a.cmbUtente, QStringLiteral("Ospite"));
    // No answer is queued here: 'Ospite' is refused by name before any confirmation is asked, as
    // the single "Utente non trovato." in the list below shows.
    clicca(a.cmdOk);
    EXPECT_FALSE(a.Accesso);
    EXPECT_TRUE(tabella().isEmpty());

    digita(a.cmbUtente, QStringLiteral("Supervisore"));
    digita(a.txtPwd, QStringLiteral("Nuova.1"));
    prompter.answerInput(QStringLiteral("Nuova.1"));
    clicca(a.cmdOk);
    EXPECT_TRUE(a.Accesso);
    // The five prompts follow the four clicks: one for the missing password, two for the differing
    // confirmation (question and refusal), one for 'Ospite', and the last question, answered
    // rightly, with no message after it.
    EXPECT_EQ(prompter.prompts(), (QStringList{
        QStringLiteral("Primo accesso all'azienda: digitare nel campo Password la nuova password dell'utente 'Supervisore' e premere OK."),
        QStringLiteral("Confermare la nuova password dell'utente 'Supervisore':"),
        QStringLiteral("La password confermata risulta errata."),
        QStringLiteral("Utente non trovato."),
        QStringLiteral("Confermare la nuova password dell'utente 'Supervisore':")}));
    // Entry 1 is the first confirmation. It must be asked as a password input, not as a plain text
    // one.
    EXPECT_EQ(prompter.shown[1].style, forms::ScriptedPrompter::kInputPassword);
    const auto t = tabella();
    // A fatal check, because t[0] is read next and an empty vector would be indexed out of range.
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].nome, QStringLiteral("Supervisore"));
    EXPECT_TRUE(Utenti::FormaCifrata(t[0].password));
    EXPECT_TRUE(Utenti::PasswordCorrisponde(QStringLiteral("Nuova.1"), t[0].password));
}

// Enter in the login is OK, Escape is Annulla.
TEST_F(Login, EnterLogsInAndEscapeCancels)
{
    {
        // The first window has a block of its own, so it is destroyed before the second login
        // window is built.
        frmAccesso a;
        a.Load();
        a.show();
        digita(a.cmbUtente, QStringLiteral("Operatore"));
        digita(a.txtPwd, QStringLiteral("demo"));
        // The key goes to the password box and not to the button, so this checks that Enter works
        // from the field where the user finishes typing.
        QTest::keyClick(a.txtPwd, Qt::Key_Return);
        EXPECT_TRUE(a.Accesso);
        // The window is a local object and still exists here. What ends with the login is its
        // place in the list of open forms.
        EXPECT_FALSE(forms::Forms().contains(&a));
    }
    frmAccesso a;
    a.Load();
    a.show();
    // A wrong password is typed first, so that an Escape which checked it by mistake would leave a
    // message in prompter.shown.
    digita(a.txtPwd, QStringLiteral("sbagliata"));
    QTest::keyClick(a.cmbUtente, Qt::Key_Escape);
    EXPECT_FALSE(a.Accesso);
    EXPECT_FALSE(forms::Forms().contains(&a));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Login, APasswordKeptAsTypedByAnOlderVersionOpensAndIsReplacedByItsHash)
{
    // Writes the password in clear straight into the table, past the code that hashes it.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella utenti] SET [Password] = 'chiaro' WHERE [UserName] = 'Operatore'"));
    // The check itself replaces the stored value once the password matches, so no window is needed
    // for the change to happen.
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Operatore"), QStringLiteral("chiaro")), Utenti::Esito::Accesso);
    const auto t = tabella();
    // Picks the row by name, so this test does not depend on the order of the two users.
    const QString stored = t[0].nome == QLatin1String("Operatore") ? t[0].password : t[1].password;
    EXPECT_TRUE(Utenti::FormaCifrata(stored));
    EXPECT_TRUE(Utenti::PasswordCorrisponde(QStringLiteral("chiaro"), stored));
}

// ---------------------------------------------------------------- the users window

namespace {

// Adds the users window to the open company. The window deletes itself when closed, so the pointer
// from apri must not be used after a successful OK or an Unload. For that reason the tests ask
// forms::TrovaForm by name whether it is still open.
class UsersWindow : public Login {
protected:
    // The logged-in name is set before the window is built and loaded, because the window selects
    // that user's line and decides by that name what may be changed.
    frmUtenti *apri(const QString &utente)
    {
        Contesto().Utente = utente;
        auto *f = new frmUtenti;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->Load();
        f->show();
        return f;
    }
    // Starts a password change as a user does: the line becomes current, then the double click
    // brings its name into txtUtente and enables the password boxes. The window must be shown, or
    // the line has no usable rectangle.
    static void doppioClic(frmUtenti *f, int riga)
    {
        f->lstUtenti->setCurrentRow(riga);
        // List views take mouse events on their viewport, and visualItemRect gives its rectangle
        // in the viewport's coordinates.
        QTest::mouseDClick(f->lstUtenti->viewport(), Qt::LeftButton, {},
                           f->lstUtenti->visualItemRect(f->lstUtenti->item(riga)).center());
    }
};

} // namespace

TEST_F(UsersWindow, ListsNamesOnlyAndNeverShowsAPassword)
{
    frmUtenti *f = apri(QStringLiteral("Operatore"));
    EXPECT_EQ(f->lblUtenti->text(), QStringLiteral("Utenti azienda DIM"));
    ASSERT_EQ(f->lstUtenti->count(), 2);
    EXPECT_EQ(f->lstUtenti->item(0)->text().trimmed(), QStringLiteral("Operatore"));
    // Lines are padded to a fixed width: "Operatore" has 9 characters, so 16 blanks make up the
    // 25. Code that compares a line with a name has to trim it first.
    EXPECT_EQ(f->lstUtenti->item(0)->text().size(), 25);
    EXPECT_EQ(f->lstUtenti->currentRow(), 0);                    // the logged-in user is selected
    doppioClic(f, 0);
    EXPECT_EQ(f->txtUtente->text(), QStringLiteral("Operatore"));
    // The box stays empty although this user has a password, so neither the password nor its hash
    // reaches the screen.
    EXPECT_EQ(f->txtPwd->text(), QString());
    EXPECT_TRUE(f->txtPwd->isEnabled());
    EXPECT_EQ(f->txtPwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->txtConfermaPwd->echoMode(), QLineEdit::Password);
}

TEST_F(UsersWindow, OnlyTheSupervisorAddsOrDeletesUsers)
{
    const QString rifiuto = QStringLiteral("La variazione della tabella utenti è consentita solo all'utente 'Supervisore', impossibile continuare.");
    frmUtenti *f = apri(QStringLiteral("Operatore"));
    // The refusal comes before the name is asked: the two clicks leave two messages and no input
    // prompt.
    clicca(f->cmdNuovo);
    f->lstUtenti->setCurrentRow(0);
    clicca(f->cmdCanc);
    EXPECT_EQ(prompter.prompts(), (QStringList{rifiuto, rifiuto}));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Gestione utenti"));
    EXPECT_EQ(f->lstUtenti->count(), 2);
    // The first window has to go before the second is opened, since the later check looks the form
    // up by name alone.
    f->Unload();

    prompter.clear();
    f = apri(QStringLiteral("supervisore"));                    // logged in with other letter case
    // The blanks around the name are dropped on the way: the table later holds "Magazzino".
    prompter.answerInput(QStringLiteral("  Magazzino  "));
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Inserire il nome del nuovo utente"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[kestro nova] - Nuovo utente"));
    f->lstUtenti->setCurrentRow(0);                              // Operatore
    // The deletion asks for confirmation, and with no answer queued the prompter agrees to it.
    clicca(f->cmdCanc);
    // A new name goes to the end of the list. With 'Operatore' gone two lines are left, so count()
    // - 2 is 0, the supervisor's line.
    f->lstUtenti->setCurrentRow(f->lstUtenti->count() - 2);      // Supervisore cannot go
    clicca(f->cmdCanc);
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("L'utente 'Supervisore' non può essere cancellato."));
    clicca(f->cmdOk);
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    // The table comes back in key order, so the new user is first here while it was last in the
    // window's list.
    const auto t = tabella();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].nome, QStringLiteral("Magazzino"));
    EXPECT_EQ(t[0].password, QString());                         // a new user has no password
    EXPECT_EQ(t[1].nome, QStringLiteral("Supervisore"));
    EXPECT_TRUE(Utenti::PasswordCorrisponde(QStringLiteral("supervisore"), t[1].password));   // kept as it was
    // An empty stored password matches an empty typed one, so the new user can log in before
    // choosing a password.
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Magazzino"), QString()), Utenti::Esito::Accesso);
}

// "Nuovo" takes no second line for a listed user: the table's key ignores
// letter case and blanks around the name (and keeps 25 characters of it).
TEST_F(UsersWindow, ANewUserNamedAsAListedOneIsRefused)
{
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    ASSERT_EQ(f->lstUtenti->count(), 2);
    // The cut falls inside the last word: "Magazzino centrale e " takes 21 characters, which
    // leaves room for "sped".
    prompter.answerInput(QStringLiteral("Magazzino centrale e spedizioni"));   // kept as its first 25 characters
    clicca(f->cmdNuovo);
    ASSERT_EQ(f->lstUtenti->count(), 3);
    // Names as typed, with the listed user each one collides with. The last has 26 characters; cut
    // to 25 it becomes "magazzino centrale e sped", which differs from the listed name in letter
    // case alone.
    const struct { const char *digitato, *elencato; } casi[] = {
        {"operatore", "Operatore"},    {"SUPERVISORE", "Supervisore"}, {"Operatore\t", "Operatore"},
        {"  oPeRaToRe  ", "Operatore"}, {"magazzino centrale e spedx", "Magazzino centrale e sped"},
    };
    for (const auto &c : casi) {
        prompter.clear();
        prompter.answerInput(QString::fromUtf8(c.digitato));
        clicca(f->cmdNuovo);
        EXPECT_EQ(f->lstUtenti->count(), 3) << c.digitato;
        // The two entries are the request for the name and the refusal. The next check reads entry
        // 1, hence the fatal check.
        ASSERT_EQ(prompter.shown.size(), 2) << c.digitato;
        // The message quotes the name as listed, not as typed, so the user can find the line it
        // means.
        EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("L'utente '%1' è già esistente, impossibile continuare.").arg(QString::fromUtf8(c.elencato)),
                              forms::vbExclamation, QStringLiteral("Gestione utenti")))
            << c.digitato;
    }
    // The window's other changes stay and are saved.
    prompter.clear();
    clicca(f->cmdOk);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    const auto t = tabella();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].nome, QStringLiteral("Magazzino centrale e sped"));
}

TEST_F(UsersWindow, EachUserChangesOnlyHisOwnPassword)
{
    // The supervisor may add and delete users, but his rights stop at the passwords of others. The
    // refused "x" must not reach the table, which the last check proves by logging in with "demo".
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    doppioClic(f, 0);                                            // Operatore
    digita(f->txtPwd, QStringLiteral("x"));
    clicca(f->cmdVaria);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("E' consentito variare solo la propria password, impossibile continuare.")});

    prompter.clear();
    doppioClic(f, 1);                                            // Supervisore
    digita(f->txtPwd, QStringLiteral("Altra.9"));
    digita(f->txtConfermaPwd, QStringLiteral("Altra.8"));
    clicca(f->cmdOk);                                            // the confirmation differs: nothing saved, still open
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("La password confermata risulta errata.")});
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    // Only the confirmation is typed again: the refused OK must have kept "Altra.9" in the first
    // box, or the second OK could not succeed.
    digita(f->txtConfermaPwd, QStringLiteral("Altra.9"));
    clicca(f->cmdOk);
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Supervisore"), QStringLiteral("Altra.9")), Utenti::Esito::Accesso);
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Operatore"), QStringLiteral("demo")), Utenti::Esito::Accesso);
}

// No password is blanked from the window: OK without a new password typed
// is refused, and the stored password stays.
TEST_F(UsersWindow, ThePasswordIsNeverBlanked)
{
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    doppioClic(f, 1);                                            // Supervisore, the password boxes empty
    // The double click alone opens a password change, and an open change has to be completed or
    // left before OK can close the window.
    clicca(f->cmdOk);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Password non digitata, impossibile continuare.")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Gestione utenti"));
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    // "Varia" makes the same check as OK, so a second refusal is added to the first.
    clicca(f->cmdVaria);
    EXPECT_EQ(prompter.shown.size(), 2);
    f->lstUtenti->setCurrentRow(0);                              // another line: the change is dropped
    clicca(f->cmdOk);
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    // Both directions are checked: the empty password must fail and the old one must still open.
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Supervisore"), QString()), Utenti::Esito::Fallito);
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Supervisore"), QStringLiteral("supervisore")), Utenti::Esito::Accesso);
}

// Another user's line double-clicked does not keep the window from saving
// the users added meanwhile.
TEST_F(UsersWindow, AnotherUsersLineDoesNotHoldTheWindow)
{
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    prompter.answerInput(QStringLiteral("Magazzino"));
    clicca(f->cmdNuovo);
    // The list now holds 'Operatore' (0), 'Supervisore' (1) and 'Magazzino' (2).
    doppioClic(f, 0);                                            // Operatore
    EXPECT_EQ(f->txtUtente->text(), QStringLiteral("Operatore"));
    f->lstUtenti->setCurrentRow(1);                              // leaving the line drops the change
    EXPECT_EQ(f->txtUtente->text(), QString());
    EXPECT_FALSE(f->txtPwd->isEnabled());
    doppioClic(f, 0);
    digita(f->txtPwd, QStringLiteral("x"));
    clicca(f->cmdOk);                                            // refused, and dropped
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("E' consentito variare solo la propria password, impossibile continuare."));
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    EXPECT_EQ(f->txtUtente->text(), QString());
    // The refused change is gone, so this second OK has nothing to object to and saves the added
    // user: two users plus one make the three rows counted below.
    clicca(f->cmdOk);
    EXPECT_FALSE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    EXPECT_EQ(tabella().size(), 3);
    EXPECT_EQ(Utenti::VerificaAccesso(QStringLiteral("Operatore"), QStringLiteral("demo")), Utenti::Esito::Accesso);
}

TEST_F(UsersWindow, DeletingAUserAsksFirst)
{
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    f->lstUtenti->setCurrentRow(0);                              // Operatore
    // The answer serves one question. The second click on the button finds none queued and goes
    // through.
    prompter.answer(forms::vbNo);
    clicca(f->cmdCanc);
    ASSERT_EQ(prompter.shown.size(), 1);
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Cancellazione dei dati dall'archivio.\rVuoi cancellare?"),
                          forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Gestione utenti")));
    EXPECT_EQ(f->lstUtenti->count(), 2);
    clicca(f->cmdCanc);
    EXPECT_EQ(f->lstUtenti->count(), 1);
    // The prompter is not cleared in between: one question for the refused deletion and one for
    // the accepted one.
    EXPECT_EQ(prompter.shown.size(), 2);
}

TEST_F(UsersWindow, ASaveThatFailsOrIsRefusedLeavesTheUsersAsTheyWere)
{
    const auto prima = tabella();
    // Another window has shown the users since: answering No keeps the table.
    frmUtenti *f = apri(QStringLiteral("Supervisore"));
    // Has to come after the window is opened. The save notices a change made to the rows while the
    // window was already showing them.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella utenti] SET [hwnd] = 1"));
    prompter.answerInput(QStringLiteral("Nuovo"));
    clicca(f->cmdNuovo);
    prompter.answer(forms::vbNo);
    // Called directly instead of through OK, to see the result that tells the window whether it
    // may close.
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("Il record è stato variato da un altro utente/istanza.") + QLatin1Char('\r')
                                                + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?"));
    EXPECT_EQ(tabella().size(), prima.size());
    f->Unload();

    // A write that fails halfway (the file refuses the new user) is rolled back.
    ScriviSenzaControlli("CREATE TRIGGER rifiuta BEFORE INSERT ON \"Tabella utenti\" WHEN instr(NEW.UserName, 'Nuovo') = 1 "
                         "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    prompter.clear();
    f = apri(QStringLiteral("Supervisore"));
    prompter.answerInput(QStringLiteral("Nuovo"));
    clicca(f->cmdNuovo);
    clicca(f->cmdOk);
    // The trigger's abort reaches the user as an engine error code, not with the trigger's own
    // text, and the window stays open with its data.
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("Errore non gestito. Codice: 3022"));
    EXPECT_TRUE(forms::TrovaForm(QStringLiteral("frmUtenti")));
    const auto dopo = tabella();
    ASSERT_EQ(dopo.size(), prima.size());
    for (int i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].nome, prima[i].nome);
        // Passwords are compared as stored strings: one hashed again would differ by its new salt,
        // so equality shows that the old value is still there.
        EXPECT_EQ(dopo[i].password, prima[i].password);
    }
}

namespace {

// The users window on a disk that may fill up: the layer that fails writes
// is put before the company is opened.
class UsersOnAFullDisk : public UsersWindow {
protected:
    // The base constructor has already opened the company at this point, so that connection is
    // older than the layer.
    UsersOnAFullDisk() { discopieno::Installa(); }
};

} // namespace

// The disk fills up while the users are written: the engine ends the
// transaction itself, and the user sees the full disk (3026), not the
// rollback after it; the table is as it was.
TEST_F(UsersOnAFullDisk, AFullDiskIsReportedAndTheTableStaysAsItWas)
{
    // Closed and opened again so that the connection is made with the failing layer in place.
    // Without this the writes could pass it by and the count of refusals would stay at zero.
    Contesto().DbAzienda.Close();
    apriDemo();
    const auto prima = tabella();
    // Leggi and Salva get the same number, and the prompts expected below hold no question about
    // changes made by others.
    QVector<Utenti::Riga> righe = Utenti::Leggi(7);
    righe.push_back({QStringLiteral("Nuovo"), QString(), QStringLiteral("segreta"), true});
    for (const discopieno::Modo modo : {discopieno::Modo::Pieno, discopieno::Modo::ErroreScrittura}) {
        prompter.clear();
        // Starts as true, so that the false expected later can come from Salva alone.
        bool salvato = true;
        {
            // Refuses writes to SQLite's rollback journal, which is written before the pages of
            // the database file are touched. The fault lasts as long as this object, so the end of
            // the block gives the disk back before the table is read again.
            discopieno::Guasto guasto(modo, [](const QString &f) { return f.endsWith(QLatin1String("-journal")); });
            salvato = Utenti::Salva(righe, 7, QStringLiteral("Utenti"));
            // Shows that the fault was really met. Otherwise a save failing for another reason
            // would pass as a full disk.
            EXPECT_GT(guasto.rifiuti(), 0);
        }
        EXPECT_FALSE(salvato);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore non gestito. Codice: 3026")});
        const auto dopo = tabella();
        ASSERT_EQ(dopo.size(), prima.size());
        for (int i = 0; i < dopo.size(); ++i)
            EXPECT_EQ(dopo[i].password, prima[i].password) << dopo[i].nome;
    }
    // With room on the disk the same rows are written.
    EXPECT_TRUE(Utenti::Salva(righe, 7, QStringLiteral("Utenti")));
    // Exactly one row more: neither of the two failed saves has left a row behind.
    EXPECT_EQ(tabella().size(), prima.size() + 1);
}

// Another station holds the company file while the users are saved: the
// message is the engine's, naming that station, and the table is as it was.
TEST_F(UsersWindow, ASaveWhileAnotherStationHoldsTheFileNamesIt)
{
    // Copied before the database is closed, since both processes open the file again by this path.
    const QString file = Contesto().FileArchivioAzienda;
    int via[2], tenuto[2], fine[2];
    ASSERT_EQ(::pipe(via), 0);
    ASSERT_EQ(::pipe(tenuto), 0);
    ASSERT_EQ(::pipe(fine), 0);
    Contesto().DbAzienda.Close();   // the other station starts with the file closed
    const pid_t altra = processo::figlio([&] {
        char c;
        if (::read(via[0], &c, 1) != 1)
            return 1;
        // Set in the child process, so the parent keeps its own name. This is the name the refusal
        // has to show.
        dao::DBEngine::setUserName(QStringLiteral("MAGAZZINO"));
        dao::Database d = dao::DBEngine::OpenDatabase(file);
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        // The transaction keeps the lock after Execute returns. Without it the update would be
        // committed at once and the file would be free again.
        ws.BeginTrans();
        // Each value is set to itself: this takes the write lock without changing data, and the
        // rollback leaves no trace either.
        d.Execute(QStringLiteral("UPDATE Nazioni SET [Area Nazione] = [Area Nazione]"), dao::dbFailOnError);
        (void)!::write(tenuto[1], "x", 1);
        (void)!::read(fine[0], &c, 1);
        ws.Rollback();
        d.Close();
        return 0;
    });
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(file);
    // The rows are read before the child gets its signal, while nobody holds the file.
    const auto prima = tabella();
    QVector<Utenti::Riga> righe = Utenti::Leggi(7);
    righe.push_back({QStringLiteral("Nuovo"), QString(), QStringLiteral("segreta"), true});
    (void)!::write(via[1], "x", 1);
    char c;
    // Waits until the lock is really held. Without this the save could come first and succeed.
    ASSERT_EQ(::read(tenuto[0], &c, 1), 1);
    // The wait is a setting of the whole engine, so the old value is kept and put back for the
    // tests that follow. The short one saves the test from sitting out the usual wait.
    const int attesa = dao::DBEngine::lockWait();
    dao::DBEngine::setLockWait(200);
    prompter.clear();
    EXPECT_FALSE(Utenti::Salva(righe, 7, QStringLiteral("Utenti")));
    dao::DBEngine::setLockWait(attesa);
    (void)!::write(fine[1], "x", 1);
    // Also waits for the child to end, so the lock is gone by the time the table is read below.
    EXPECT_EQ(processo::esito(altra), 0);
    for (int fd : {via[0], via[1], tenuto[0], tenuto[1], fine[0], fine[1]})
        ::close(fd);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile aggiornare. Attualmente bloccato dall'utente 'MAGAZZINO'.")});
    EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Utenti"));
    EXPECT_EQ(tabella().size(), prima.size());
}

TEST_F(Login, TheAboutBoxCountsTheConnectedUsers)
{
    // The installation data are put in the context before Load, which fills the labels from it.
    Contesto().NomeInstallazione = QStringLiteral("Ditta Prova").leftJustified(40);
    Contesto().PartitaIvaInstallazione = QStringLiteral("01234567890");
    frmAbout a;
    a.Load();
    // The one user counted is this test's own connection to the company.
    EXPECT_EQ(a.lblUtentiConnessi->text(), QStringLiteral("Utenti connessi: 1"));
    EXPECT_EQ(a.Label6->text(), QStringLiteral("P.Iva 01234567890"));
    // Only the beginning is compared, since the revision after it changes from build to build.
    EXPECT_TRUE(a.Label9->text().startsWith(QStringLiteral("Exe Revision: ")));
    EXPECT_TRUE(a.Label4->text().contains(QStringLiteral("SQLite")));
    EXPECT_EQ(a.Label7->text(), QStringLiteral("Versione DAO degli archivi in uso: ") + Contesto().DbAzienda.Version());
    // Escape closes it, as OK does.
    a.show();
    QTest::keyClick(a.cmdOk, Qt::Key_Escape);
    EXPECT_FALSE(forms::Forms().contains(&a));
}
