// The companies of an installation: the list, the three ways a new company
// gets its database, activation (the whole switch, or none of it) and
// deletion, each checked on the files and the company context.
#include "FunzioniComuniFile.h"
#include "GestioneCopie.h"
#include "aziende.h"
#include "common/Testi.h"
#include "support/PaginaDanneggiata.h"
#include "support/Processo.h"
#include "support/UtentiDelGruppo.h"
#include <QFileInfo>
#include <QLabel>
#include <sys/stat.h>

using FunzioniComuni::Contesto;
namespace ga = GestioneAziende;

namespace {

using FunzioniComuni::CR;
// Passed as the title to the list, creation and activation calls; tests compare it with the titles
// the prompter recorded, to show that messages carry the caller's title.
const QString kTitolo = QStringLiteral("Aziende");

// Adds nothing to AziendeTest: creaAzienda, archivi, company and prompter all come from that base.
// The tests count on it starting with DIM as the active company.
class Aziende : public AziendeTest {};

} // namespace

// One company is set up for each state the list can meet, then a single call to ElencoAziende is
// checked twice: on the rows it returns and on the messages it shows on the way.
TEST_F(Aziende, TheListTellsEachCompanyByNameOrByWhatIsWrong)
{
    // The blanks around the name are there on purpose: the row expected below is "ABC - ALFA BETA
    // SPA", so the list has to trim what the database holds.
    creaAzienda(QStringLiteral("ABC"), QStringLiteral("  ALFA BETA SPA "));
    // A database that opens but has no company name: it is listed as not installed, and no message
    // is expected for it.
    creaAzienda(QStringLiteral("NEW"), QString());
    creaAzienda(QStringLiteral("PWD"), QStringLiteral("PROTETTA"), QStringLiteral("Giusta"));
    creaAzienda(QStringLiteral("SBA"), QStringLiteral("SBAGLIATA"), QStringLiteral("Giusta"));
    // Rewrites the settings of SBA with a password other than the one its database has. The file
    // exists but cannot be opened, and the list must treat it like a missing one.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("SBA"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QStringLiteral("Altra")));
    // Only settings are written for MIS, with no database in the folder they name.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("MIS"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QString()));
    // ALTROVE is never created, so the folder itself is missing. This must give a row text
    // different from that of a missing database.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("DIR"), QString(), company.dir.file(QStringLiteral("ALTROVE")),
                                                       QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
    // An empty settings file, which holds no company to name: VUO gets a message but no row.
    QFile vuoto(company.dir.file(QStringLiteral("D_AZI/VUOPARAM.INI")));
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();

    // Rows come in order of code, not of creation: DIR is made last here and is expected third.
    // DIM comes from the fixture.
    EXPECT_EQ(ga::ElencoAziende(kTitolo), (QStringList{
                                              QStringLiteral("ABC - ALFA BETA SPA"),
                                              QStringLiteral("DIM - DIMOSTRATIVA S.R.L."),
                                              QStringLiteral("DIR - Path azienda non disponibile"),
                                              QStringLiteral("MIS - Archivi assenti o non dispon."),
                                              QStringLiteral("NEW - Azienda non installata"),
                                              QStringLiteral("PWD - PROTETTA"),
                                              QStringLiteral("SBA - Archivi assenti o non dispon."),
                                          }));
    // The messages follow the order of the codes too: DIR, MIS, SBA, VUO. NEW is odd only in its
    // name, and PWD opens with its stored password, so neither adds one.
    EXPECT_EQ(prompter.prompts(), (QStringList{
                                      QStringLiteral("Impossibile trovare o accedere alla directory: ") + company.dir.file(QStringLiteral("ALTROVE")),
                                      QStringLiteral("Impossibile trovare o accedere al file archivi: ") + archivi(QStringLiteral("MISARCHI.MDB")),
                                      QStringLiteral("Impossibile trovare o accedere al file archivi: ") + archivi(QStringLiteral("SBAARCHI.MDB")),
                                      QStringLiteral("Attenzione, il file ") + company.dir.file(QStringLiteral("D_AZI/VUOPARAM.INI"))
                                          + QStringLiteral(" non e' valido."),
                                  }));
    for (const auto &s : prompter.shown)
        EXPECT_EQ(s.title, kTitolo);
    // One beep for each of the four messages above.
    EXPECT_EQ(prompter.beeps, 4);
    // The active company stays open all along.
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("DIMOSTRATIVA S.R.L."));
}

// Runs CreaArchivi once for each row of a table, always for the code NEW and the same folder, so
// that the rows differ only in model, password and what is already on disk.
TEST_F(Aziende, ANewCompanyGetsACopyOfThePrototypeOrOfAModelOrItsExistingDatabase)
{
    const QString dim = archivi(QStringLiteral("DIMARCHI.MDB"));
    const QString nuovo = company.dir.file(QStringLiteral("NUOVE/NEWARCHI.MDB"));
    // A database already in the folder, with a password of its own.
    const auto esistente = [&] {
        // The loop removes the folder before each case, and QFile::copy does not create missing
        // folders.
        QDir().mkpath(company.dir.file(QStringLiteral("NUOVE")));
        QFile::copy(dim, nuovo);
        // QFile::copy gives the copy the permissions of its source. Without write permission for
        // the owner the password could not be set on the next line.
        QFile(nuovo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        FunzioniComuni::ImpostaPasswordDB(nuovo, QString(), QStringLiteral("Vecchia"));
    };
    // An empty modello asks for the prototype. In the last case a model is named but must not be
    // used: the database found there is kept, its password "Vecchia" replaces the empty one given,
    // and no logo arrives from the model.
    const struct Caso {
        const char *nome;
        QString modello, password;
        std::function<void()> prepara;
        QString passwordFinale, ragioneSociale;
        bool logo;
        // Answers are used up in the order of messaggi: in the last case OK, OK and No for the
        // wrong password, the existing file and the report.
        QVector<int> risposte;
        QStringList messaggi;
    } casi[] = {
        {"the prototype", QString(), QStringLiteral("Nuova"), {}, QStringLiteral("Nuova"), QString(), false, {}, {}},
        {"a model", dim, QStringLiteral("Nuova"), {}, QStringLiteral("Nuova"), QStringLiteral("DIMOSTRATIVA S.R.L."), true, {forms::vbNo},
         {QStringLiteral("Operazione di riallineamento degli archivi completata, si desidera visualizzare il report delle operazioni eseguite?")}},
        {"the prototype named as model", GestioneAziende::Prototipo(), QString(), {}, QString(), QString(), false, {}, {}},
        {"an existing database", dim, QString(), esistente, QStringLiteral("Vecchia"), QStringLiteral("DIMOSTRATIVA S.R.L."), false,
         {forms::vbOK, forms::vbOK, forms::vbNo},
         {QStringLiteral("Attenzione l'archivio azienda NEWARCHI.MDB è già esistente, ma ha una password diversa da quella immessa.") + CR
              + QStringLiteral("E' necessario immettere la password di amministrazione del database corretta."),
          QStringLiteral("L'archivio azienda ") + nuovo + QStringLiteral(" è già esistente,") + CR + QStringLiteral("Aggiornato il riferimento ad esso.")
              + CR + CR + QStringLiteral("(Cancellare il file manualmente per forzarne la ricreazione)"),
          QStringLiteral("Operazione di riallineamento degli archivi completata, si desidera visualizzare il report delle operazioni eseguite?")}},
    };
    // Each pass first removes what the one before left, because all of them write to the same
    // paths.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(company.dir.file(QStringLiteral("NUOVE"))).removeRecursively();
        QFile::remove(ga::FileParametri(QStringLiteral("NEW")));
        // The conversion dates are kept by database path, which is the same in each case. An entry
        // left by an earlier pass would satisfy the last check of the loop on its own.
        QFile::remove(company.dir.file(QStringLiteral("convers.ini")));
        prompter.clear();
        // Calling an empty std::function throws, and only the existing database needs preparing.
        if (c.prepara)
            c.prepara();
        // Set for each case, though only the existing database has a password that differs from
        // the one given. It has to be ready beforehand, since the question comes up inside
        // CreaArchivi.
        rispondiPassword(QStringLiteral("Vecchia"));
        for (int r : c.risposte)
            prompter.answer(r);
        // The folder ends with a slash and the station is in lower case, to check how both are
        // stored: the settings read back below have no slash and "HOST-1.LAN".
        ga::Parametri p{QStringLiteral("NEW"), QString(), company.dir.file(QStringLiteral("NUOVE/")), QStringLiteral("host-1.lan"),
                        QStringLiteral("0"), QStringLiteral("admin"), c.password};
        ASSERT_TRUE(ga::CreaArchivi(p, c.modello, kTitolo));
        forms::AnnullaQuandoModale();
        EXPECT_EQ(prompter.prompts(), c.messaggi);

        // CreaArchivi writes to its argument: with the existing database p goes in with no
        // password and comes out with "Vecchia", the one that was asked for.
        EXPECT_EQ(p.password, c.passwordFinale);
        EXPECT_EQ(FunzioniComuni::PresentePasswordInDB(nuovo), !c.passwordFinale.isEmpty());
        // Opening with p.password proves that the password handed back is the one the file really
        // has.
        dao::Database db = dao::DBEngine::OpenDatabase(nuovo, false, false, QStringLiteral(";PWD=") + p.password);
        // The name tells where the data came from: empty for the prototype, that of the
        // demonstration company for a model or for the existing database.
        EXPECT_EQ(ragioneSociale(db), c.ragioneSociale);
        db.Close();
        // The logo comes along only when a model is really copied.
        EXPECT_EQ(QFile::exists(company.dir.file(QStringLiteral("NUOVE/NEWlogo.img"))), c.logo);

        // The company's file, and the prototype's date for a database in line with it.
        ga::Parametri letti;
        ASSERT_TRUE(ga::LeggiParametri(QStringLiteral("NEW"), letti));
        EXPECT_EQ(letti.archiviAzienda, company.dir.file(QStringLiteral("NUOVE")));
        EXPECT_EQ(letti.nomeStazione, QStringLiteral("HOST-1.LAN"));
        EXPECT_EQ(letti.utenteDatabase, QStringLiteral("admin"));
        EXPECT_EQ(letti.password, c.passwordFinale);
        // The key is the database path in upper case, so the lookup has to convert it in the same
        // way.
        EXPECT_EQ(FunzioniComuni::GetKeyIni(company.dir.file(QStringLiteral("convers.ini")), nuovo.toUpper(), true),
                  modConversioneArchivi::DataFile(ga::Prototipo()));
    }
    // The active company is not touched by the creation.
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    // The active company is held in two places, the context in memory and a file; both must still
    // say DIM.
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("DIM"));
}

// The model has the password "Chiusa" and the parameters give none, so CreaArchivi has to ask. The
// null answer stands for the user giving up.
TEST_F(Aziende, GivingUpAPasswordStopsTheCreation)
{
    const QString modello = archivi(QStringLiteral("MODARCHI.MDB"));
    creaAzienda(QStringLiteral("MOD"), QStringLiteral("MODELLO"), QStringLiteral("Chiusa"));
    rispondiPassword(QString());
    ga::Parametri p{QStringLiteral("NEW"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"), QString()};
    EXPECT_FALSE(ga::CreaArchivi(p, modello, kTitolo));
    // Neither a database nor settings may remain, or the list would show a company that was never
    // finished.
    EXPECT_FALSE(QFile::exists(archivi(QStringLiteral("NEWARCHI.MDB"))));
    EXPECT_FALSE(QFile::exists(ga::FileParametri(QStringLiteral("NEW"))));
}

// A password the company settings (Windows-1252, at most 49 characters)
// cannot store is refused before any folder, database or setting is made,
// with what is wrong in it; every way the database is got checks it.
TEST_F(Aziende, APasswordTheSettingsCannotStoreIsRefusedFirst)
{
    // An empty motivo means the password is accepted. The key symbol takes two UTF-16 units in a
    // QString and must be quoted whole in the message. The lengths 50 and 49 lie on either side of
    // the limit, and the euro sign is accepted because Windows-1252 has it.
    const struct { QString password, motivo; } casi[] = {
        {QStringLiteral("Città→2026"), QStringLiteral("Il carattere '→' della password non può essere memorizzato nei parametri dell'azienda.")
                                            + CR + QStringLiteral("Scegliere una password di lettere, cifre e simboli della tastiera.")},
        {QStringLiteral("chiave\U0001F511"), QStringLiteral("Il carattere '\U0001F511' della password non può essere memorizzato nei parametri dell'azienda.")
                                            + CR + QStringLiteral("Scegliere una password di lettere, cifre e simboli della tastiera.")},
        {QString(50, u'a'), QStringLiteral("La password non può superare i 49 caratteri.")},
        {QStringLiteral("Città2026 €"), QString()},
        {QString(49, u'a'), QString()},
        {QString(), QString()},
    };
    for (const auto &c : casi)
        EXPECT_EQ(ga::PasswordNonMemorizzabile(c.password), c.motivo) << c.password;

    const QString modello = archivi(QStringLiteral("MODARCHI.MDB"));
    // The model is locked with "Chiusa". Since the only message expected below is the refusal, the
    // new password must be checked before the model's own is asked for.
    creaAzienda(QStringLiteral("MOD"), QStringLiteral("MODELLO"), QStringLiteral("Chiusa"));
    const QString nuova = company.dir.file(QStringLiteral("NUOVA"));
    // The prototype and a model: refused before anything is made.
    for (const QString &m : {QString(), modello}) {
        prompter.clear();
        ga::Parametri p{QStringLiteral("TST"), QString(), nuova, QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"),
                        casi[0].password};
        EXPECT_FALSE(ga::CreaArchivi(p, m, kTitolo)) << m;
        EXPECT_EQ(prompter.prompts(), QStringList{casi[0].motivo}) << m;
        EXPECT_EQ(prompter.shown.value(0).title, kTitolo);
    }
    // The test never creates this folder, so its absence shows that the refusal came before
    // CreaArchivi made one.
    EXPECT_FALSE(QFileInfo::exists(nuova));
    EXPECT_FALSE(QFile::exists(ga::FileParametri(QStringLiteral("TST"))));
    // An existing database keyed with such a password (by another program):
    // the password it asks for is refused in turn.
    creaAzienda(QStringLiteral("ESI"), QStringLiteral("ESISTENTE"), QStringLiteral("Giusta"));
    // Without its settings ESI is just a database lying in the folder, the case where CreaArchivi
    // takes over an existing file.
    QFile::remove(ga::FileParametri(QStringLiteral("ESI")));
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(archivi(QStringLiteral("ESIARCHI.MDB")), QStringLiteral("Giusta"), casi[0].password));
    prompter.clear();
    rispondiPassword(casi[0].password);
    // "Altra" can be stored, so it passes the first check, but it does not open the database. The
    // password typed in answer then has to go through the same check.
    ga::Parametri esistente{QStringLiteral("ESI"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"),
                            QStringLiteral("Altra")};
    EXPECT_FALSE(ga::CreaArchivi(esistente, QString(), kTitolo));
    // The refusal is the second message; the first one tells that the existing database has a
    // different password.
    EXPECT_EQ(prompter.prompts().value(1), casi[0].motivo);
    EXPECT_FALSE(QFile::exists(ga::FileParametri(QStringLiteral("ESI"))));
    // The same company with a password the settings hold.
    ga::Parametri p{QStringLiteral("TST"), QString(), nuova, QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"),
                    QStringLiteral("Città2026")};
    // Same code and folder as in the refused attempts: a refusal must leave nothing that gets in
    // the way of a later creation.
    ASSERT_TRUE(ga::CreaArchivi(p, QString(), kTitolo));
    ga::Parametri letti;
    ASSERT_TRUE(ga::LeggiParametri(QStringLiteral("TST"), letti));
    EXPECT_EQ(letti.password, QStringLiteral("Città2026"));
    // The accented password has to survive both ways of keeping it: the settings file read back
    // above and the key of the database itself.
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(ga::FileArchivio(nuova, QStringLiteral("TST")), QStringLiteral("Città2026")));
}

// Three attempts fail, each at a different stage, and after each one the company in use must still
// be DIM. Only the fourth, with everything right, may switch.
TEST_F(Aziende, ActivationSwitchesEverythingOnlyWhenTheNewCompanyIsIn)
{
    creaAzienda(QStringLiteral("ABC"), QStringLiteral("ALFA BETA SPA"), QStringLiteral("Alfa"));
    // Keeps hold of the database open before the switch, so that its closing can be checked at the
    // end, when the context already points to another one.
    dao::Database demo = Contesto().DbAzienda;

    // A refused login leaves the demonstration company active and working.
    annullaAccesso();
    EXPECT_FALSE(ga::AttivaAzienda(QStringLiteral("ABC"), kTitolo));
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("DIM"));
    // ABC has the password "Alfa" and DIM none: an empty value shows that the context did not keep
    // the password of the refused company.
    EXPECT_EQ(Contesto().PasswordDatabase, QString());
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("DIMOSTRATIVA S.R.L."));

    // A database its stored password does not open: the engine's error, and no switch.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ABC"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QStringLiteral("Sbagliata")));
    // A wrong stored password is not reported through the return value: the DaoError comes out of
    // AttivaAzienda, and callers have to be ready for it.
    try {
        ga::AttivaAzienda(QStringLiteral("ABC"), kTitolo);
        ADD_FAILURE() << "no error";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), dao::errBadPassword);
    }
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("DIM"));
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("DIMOSTRATIVA S.R.L."));

    // A missing database is reported before anything changes.
    prompter.clear();
    // XYZ has settings and an existing folder but no database. This one is answered with a message
    // and false, not with an exception.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("XYZ"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QString()));
    EXPECT_FALSE(ga::AttivaAzienda(QStringLiteral("XYZ"), kTitolo));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("File di archivio non disponibile.")});
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));

    // The right password, the login of that company's users: the switch.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("ABC"), QString(), archivi(), QStringLiteral("S"), QStringLiteral("0"),
                                                       QStringLiteral("admin"), QStringLiteral("Alfa")));
    // Must be set before AttivaAzienda, which does not return until the login form is closed; the
    // function runs while that form is up.
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        EXPECT_EQ(a->lblAzienda7->text(), QStringLiteral("ACCESSO ALL'AZIENDA: ABC"));
        digita(a->txtPwd, QStringLiteral("primo"));
        clicca(a->cmdOk);                      // a company without users: the supervisor chooses his password
    });
    prompter.clear();
    // The user's first password is asked for a second time in an input box, and the answer matches
    // what was typed in the form.
    prompter.answerInput(QStringLiteral("primo"));
    ASSERT_TRUE(ga::AttivaAzienda(QStringLiteral("ABC"), kTitolo));
    const auto &c = Contesto();
    EXPECT_EQ(c.CodiceAziendaAttiva, QStringLiteral("ABC"));
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("ABC"));
    EXPECT_EQ(c.PasswordDatabase, QStringLiteral("Alfa"));
    EXPECT_EQ(c.Utente, QStringLiteral("Supervisore"));
    EXPECT_EQ(ragioneSociale(c.DbAzienda), QStringLiteral("ALFA BETA SPA"));
    // The previous database is closed only by a switch that succeeds; compare the damaged page
    // test, where it must still be open.
    EXPECT_FALSE(demo.isOpen());
    // The work database of the new company is in place beside its archive once the company is
    // active.
    EXPECT_TRUE(QFile::exists(archivi(QStringLiteral("ABCELAB.MDB"))));
    EXPECT_EQ(c.DecimaliCambi, 7);                   // the parameters of an empty record
}

// A company whose parameters lie on a damaged page: its user logs in, the
// parameters meet the damage, which is said in words as for a damaged
// header; the company active before stays active and open, its parameters
// as they were, and the program goes on.
TEST_F(Aziende, ADamagedPageMetAfterTheLoginLeavesThePreviousCompanyActive)
{
    creaAzienda(QStringLiteral("ABC"), QStringLiteral("ALFA BETA SPA"));
    const QString file = archivi(QStringLiteral("ABCARCHI.MDB"));
    // Only the root page of "Tabella Azienda" is damaged, so the database still opens and the
    // login works; the failure comes when the company parameters are read. A non-empty result
    // confirms that the damage was done.
    ASSERT_FALSE(paginadanneggiata::Danneggia(file, paginadanneggiata::Radice(file, QStringLiteral("Tabella Azienda"))).isEmpty());
    dao::Database demo = Contesto().DbAzienda;
    // Loads the parameters of DIM first, so that the number of decimals kept for comparison is
    // really that company's.
    FunzioniComuni::CaricaParametriAzienda();
    const int decimali = Contesto().DecimaliImporti;
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        digita(a->txtPwd, QStringLiteral("primo"));
        clicca(a->cmdOk);                      // a company without users: the supervisor chooses his password
    });
    prompter.clear();
    prompter.answerInput(QStringLiteral("primo"));
    EXPECT_FALSE(ga::AttivaAzienda(QStringLiteral("ABC"), kTitolo));
    // Looks at the last message, since the login may have shown others before it. With no
    // messages, value() returns an empty string and the check fails without reading out of range.
    EXPECT_EQ(prompter.prompts().value(prompter.prompts().size() - 1),
              QStringLiteral("L'archivio dati ") + file + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                  + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie."));
    EXPECT_EQ(prompter.shown.value(prompter.shown.size() - 1).title, kTitolo);
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("DIM"));
    EXPECT_EQ(aziendaAttivaNelFile(), QStringLiteral("DIM"));
    // The damage shows up after the login, so the old database may be closed only once the new
    // parameters have been read. Closing it earlier would leave the program without a company.
    EXPECT_TRUE(demo.isOpen());
    EXPECT_EQ(ragioneSociale(Contesto().DbAzienda), QStringLiteral("DIMOSTRATIVA S.R.L."));
    EXPECT_EQ(Contesto().DecimaliImporti, decimali);
}

// The same company is deleted twice, first with its database held open and then free, to separate
// what a refused deletion may remove from what it must keep.
TEST_F(Aziende, DeletionKeepsACompanyWhoseDatabaseCannotGo)
{
    creaAzienda(QStringLiteral("ABC"), QStringLiteral("ALFA BETA SPA"));
    // Opening for writing creates the files empty, and each temporary QFile closes its own at
    // once, so nothing but the database is held open.
    for (const char *f : {"ABCELAB.MDB", "ABClogo.img", "ABCARCHI.ldb"})
        QFile(archivi(QLatin1String(f))).open(QIODevice::WriteOnly);

    // While somebody has its database open, the company stays.
    dao::Database aperto = dao::DBEngine::OpenDatabase(archivi(QStringLiteral("ABCARCHI.MDB")));
    EXPECT_FALSE(ga::EliminaAzienda(QStringLiteral("ABC")));
    aperto.Close();
    // The message names only the file that could not go, and says that the company is still there.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile cancellare i seguenti file dell'azienda ABC:") + CR
                                              + archivi(QStringLiteral("ABCARCHI.MDB")) + CR + CR
                                              + QStringLiteral("L'azienda ABC non e' stata annullata.")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Annullamento azienda"));
    // The settings and the logo must outlast a refusal, as the company is still in use. The work
    // database is already gone by then.
    EXPECT_TRUE(QFile::exists(ga::FileParametri(QStringLiteral("ABC"))));
    EXPECT_TRUE(QFile::exists(archivi(QStringLiteral("ABClogo.img"))));
    EXPECT_FALSE(QFile::exists(archivi(QStringLiteral("ABCELAB.MDB"))));

    // Closed, it goes with everything of its own.
    prompter.clear();
    EXPECT_TRUE(ga::EliminaAzienda(QStringLiteral("ABC")));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    // With the main database free, the roster and the settings go as well.
    for (const QString &f : {archivi(QStringLiteral("ABCARCHI.MDB")), archivi(QStringLiteral("ABCARCHI.ldb")), archivi(QStringLiteral("ABClogo.img")),
                             ga::FileParametri(QStringLiteral("ABC"))})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    // DIM shares this folder, so deletion has to choose files by company code and not empty the
    // folder.
    EXPECT_TRUE(QFile::exists(archivi(QStringLiteral("DIMARCHI.MDB"))));

    // A company whose folder has gone is deleted all the same.
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("VIA"), QString(), company.dir.file(QStringLiteral("SPARITA")),
                                                       QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
    // The missing folder is mentioned in a message but does not count as a failure: the result is
    // true and the settings go. Otherwise such a company could never be taken off the list.
    EXPECT_TRUE(ga::EliminaAzienda(QStringLiteral("VIA")));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Percorso ") + company.dir.file(QStringLiteral("SPARITA")) + QStringLiteral(" non accessibile")});
    EXPECT_FALSE(QFile::exists(ga::FileParametri(QStringLiteral("VIA"))));
}

// Needs no company or fixture, because the function judges one character at a time.
TEST(NomeStazione, AcceptsWhatAHostNameHolds)
{
    // Covers both ends of the accepted set: letters of either case, digits, hyphen, dot and
    // underscore. A failure prints the character's code.
    for (QChar c : QStringLiteral("aZ09-._"))
        EXPECT_TRUE(GestioneAziende::CarattereNomeStazione(c)) << int(c.unicode());
    // Blanks, path separators, the colon and wildcards are refused, and so is an accented letter:
    // only plain ASCII letters will do.
    for (QChar c : QStringLiteral(" /\\:*?è"))
        EXPECT_FALSE(GestioneAziende::CarattereNomeStazione(c)) << int(c.unicode());
}

// An office's shared program folder (set-group-id, the group's to write):
// a company one user makes there with "Nuova", and the demonstration company
// installed at the first start, are the group's to open and write, and no
// one else's, whatever the umask of that user's session: their folders,
// settings and databases, the work databases and the roster made beside
// them, the internal copy, the file a repair writes anew and the one a
// restore from outside puts back. Another user of the group reads the
// settings and saves in each database.
TEST(AziendaDelGruppo, ACompanyMadeInTheOfficesFolderIsTheGroupsAloneWhateverTheUmask)
{
    // The two umasks err in opposite directions. A file asked for as 0666 becomes 0600 under 077,
    // closed to the group, and 0644 under 022, read-only for the group and readable by others.
    // Neither is the 0660 expected below.
    for (const mode_t maschera : {mode_t(077), mode_t(022)}) {
        SCOPED_TRACE(maschera == 077 ? "umask 077" : "umask 022");
        UtentiDelGruppo ufficio;
        // Taking on the identity of other users needs root, so elsewhere the test is skipped
        // rather than failed.
        if (!ufficio.disponibile())
            GTEST_SKIP() << "only root can work as two users of a group";
        ASSERT_TRUE(QDir().mkdir(ufficio.file(QStringLiteral("KN"))));
        // The leading 2 is the set-group-id bit: what is created inside takes the group of the
        // folder, not the main group of the user.
        ASSERT_TRUE(ufficio.dai(QStringLiteral("KN"), 0, 02775));
        const QString programma = ufficio.file(QStringLiteral("KN"));
        for (const char *f : {"KestroNova.mdb", "DIMARCHI.MDB", "kestroelab.mdb", "KESTROSTAM.MDB"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/") + QLatin1String(f), programma + u'/' + QLatin1String(f)));
            // The group cannot write to these originals. Copies made from them must therefore get
            // their own mode and not inherit 0644.
            ASSERT_TRUE(ufficio.dai(QStringLiteral("KN/") + QLatin1String(f), 0, 0644));
        }
        // Set before the other processes start, so that they work in the same program folder.
        FunzioniComuni::ImpostaCartellaProgramma(programma);
        // Neither DITTE nor NUO exists yet; creation has to make both levels, and the mode of each
        // is checked.
        const QString archivi = programma + QStringLiteral("/DITTE/NUO");
        const QString nuo = GestioneAziende::FileArchivio(archivi, QStringLiteral("NUO"));
        // The change of user and umask affects a whole process, so the work is done in a separate
        // one and the test itself stays root. The number returned tells where it stopped: 255 the
        // change of user, 1 the creation, 2 a database error, 3 the restore.
        const int fatta = inAltroProcesso([&] {
            if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kPrimo, maschera))
                return 255;
            FunzioniComuni::InstallaAziendaDemo();
            GestioneAziende::Parametri p;
            p.codice = QStringLiteral("NUO");
            p.archiviAzienda = archivi;
            p.nomeStazione = QStringLiteral("UFFICIO1");
            p.tipoDatabase = QStringLiteral("0");
            p.utenteDatabase = QStringLiteral("admin");
            // This test has no fixture, so it brings its own prompter for whatever the creation
            // may show.
            forms::ScriptedPrompter risposte;
            if (!GestioneAziende::CreaArchivi(p, GestioneAziende::Prototipo(), QStringLiteral("Creazione nuova azienda")))
                return 1;
            // The company opened for work: its work databases, its internal
            // copy, a repair that writes its file anew beside it, and a
            // restore from outside whose program leaves the file with the
            // mode the umask gives.
            auto &c = Contesto();
            // No login takes place here: the context is filled in by hand with what the calls
            // below need to find the company.
            c.CodiceAziendaAttiva = QStringLiteral("NUO");
            c.PercorsoArchiviAzienda = archivi;
            c.FileArchivioAzienda = nuo;
            c.PasswordDatabase.clear();
            try {
                FunzioniComuni::NomiArchiviTemporanei();
                GestioneCopie::CopiaInterna();
                GestioneCopie::CompattaERipara();
                // The chmod puts the file at 0600 or 0644, depending on the umask, as an outside
                // program would leave it. DopoRipristinoEsterno has to bring it back to 0660.
                if (::chmod(QFile::encodeName(nuo).constData(), 0666 & ~maschera) != 0 || !GestioneCopie::DopoRipristinoEsterno())
                    return 3;
            } catch (const dao::DaoError &) {
                return 2;
            }
            return 0;
        });
        ASSERT_EQ(fatta, 0);
        // The structure starts zeroed, so a missing file gives mode 0 and fails the comparison.
        // The mask drops the file type but keeps the set-group-id bit.
        const auto modo = [](const QString &f) {
            struct stat a = {};
            ::stat(QFile::encodeName(f).constData(), &a);
            return a.st_mode & 07777;
        };
        // The folders must keep the set-group-id bit as well: without it, files added later would
        // take the main group of whoever makes them.
        for (const QString &cartella : {programma + QStringLiteral("/D_AZI"), programma + QStringLiteral("/DITTE"), archivi,
                                        programma + QStringLiteral("/ARCHIVI"), programma + QStringLiteral("/COPIE_IN")})
            EXPECT_EQ(modo(cartella), 02770u) << cartella.toStdString() << " " << std::oct << modo(cartella);
        // The roster, as a station of the group that opens the company makes it.
        dao::Database aperto = dao::DBEngine::OpenDatabase(nuo);
        // The order matters: entries 1 and 3, the databases of NUO and DIM, are picked by position
        // further down. The roster NUOARCHI.ldb goes with an open database, which is why the modes
        // are read before aperto is closed.
        const QStringList file = {GestioneAziende::FileParametri(QStringLiteral("NUO")), nuo,
                                  GestioneAziende::FileParametri(QStringLiteral("DIM")), programma + QStringLiteral("/ARCHIVI/DIMARCHI.MDB"),
                                  archivi + QStringLiteral("/NUOELAB.MDB"), archivi + QStringLiteral("/NUOSTAM.MDB"),
                                  archivi + QStringLiteral("/NUOARCHI.ldb"), programma + QStringLiteral("/COPIE_IN/NUOCOPIA.MDB")};
        for (const QString &f : file)
            EXPECT_EQ(modo(f), 0660u) << f.toStdString() << " " << std::oct << modo(f);
        aperto.Close();
        // The second user gets a process of its own with the same umask. Each failure sets its own
        // bit: 1 for the settings, 2 for the database of NUO, 4 for that of DIM. A result of 6
        // means that the settings were read but neither database could be used.
        const int aperta = inAltroProcesso([&] {
            if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo, maschera))
                return 255;
            int falliti = 0;
            GestioneAziende::Parametri letti;
            // The path is compared as well, so that settings which open but give the wrong content
            // count as a failure.
            if (!GestioneAziende::LeggiParametri(QStringLiteral("NUO"), letti) || letti.archiviAzienda != archivi)
                falliti |= 1;
            for (const QString &db : {file[1], file[3]}) {
                try {
                    dao::Database d = dao::DBEngine::OpenDatabase(db);
                    // Opening alone would not prove enough; the inserted row shows that this user
                    // can write to a file made by the other.
                    d.Execute(QStringLiteral("INSERT INTO Nazioni ([Codice Nazione], [Descrizione Nazione]) VALUES ('ZZ', 'PROVA')"));
                    d.Close();
                } catch (const dao::DaoError &) {
                    falliti |= db == file[1] ? 2 : 4;
                }
            }
            return falliti;
        });
        EXPECT_EQ(aperta, 0) << "another user of the group opens both companies";
        // The program folder is a setting of the whole process, so it is cleared before the next
        // pass or the next test.
        FunzioniComuni::ImpostaCartellaProgramma(QString());
    }
}
