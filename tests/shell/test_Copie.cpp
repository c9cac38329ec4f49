// Archive maintenance and the copies of the company database, on the
// demonstration company.
#include "ArchiviAzienda.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "GestioneCopie.h"
#include "GestioneAziende.h"
#include "archivi.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmAccesso.h"
#include "frmCopie.h"
#include "frmKestro.h"
#include "frmPasswordDB.h"
#include "modConversioneArchivi.h"
#include "frmManutenzioneArchivi.h"
#include "frmAzzeraArchivi.h"
#include "VariabiliGlobali.h"
#include "support/PaginaDanneggiata.h"
#include <QCheckBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QDateTime>
#include <QTemporaryDir>

using FunzioniComuni::Contesto;

namespace {

class Copie : public ShellTest {
protected:
    // In line with the prototype, as a started program leaves it.
    Copie()
    {
        apriDemo();
        modConversioneArchivi::RegistraVersioneArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), Contesto().FileArchivioAzienda);
    }

    static void comando(const QString &c)
    {
        Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Comando backup] = ?"), dao::dbFailOnError, {c});
    }
    static long utenti() { return archivi::conta(QStringLiteral("[Tabella utenti]")); }
    static void togliUtenti() { Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Tabella utenti] WHERE UserName <> 'Supervisore'")); }

    void scegli(frmCopie &f, QRadioButton *o)
    {
        f.Show();
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, 5));
        clicca(f.cmdOk);
    }

    // The company's password changed as company management changes it: the
    // file keyed anew, the context given the new one.
    static void cambiaPassword(const QString &nuova)
    {
        auto &c = Contesto();
        ArchiviAzienda::Chiudi();
        ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(c.FileArchivioAzienda, c.PasswordDatabase, nuova));
        c.PasswordDatabase = nuova;
        ASSERT_TRUE(ArchiviAzienda::Riapri());
    }
    static void copiaInterna()
    {
        ArchiviAzienda::Chiudi();
        GestioneCopie::CopiaInterna();
        ASSERT_TRUE(ArchiviAzienda::Riapri());
    }
    // A file anybody can read: the plain header of the engine's files.
    static bool inChiaro(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
    }
    // The company file: which password opens it, and whether anybody could read it.
    static void verificaChiave(const QString &password, const QString &altra)
    {
        const QString file = Contesto().FileArchivioAzienda;
        ArchiviAzienda::Chiudi();
        EXPECT_EQ(inChiaro(file), password.isEmpty());
        EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(file, password));
        if (!password.isEmpty()) {
            EXPECT_FALSE(FunzioniComuni::VerificaPasswordDB(file, altra));
        }
        ASSERT_TRUE(ArchiviAzienda::Riapri());
    }

    // The backup command: a program that restores the internal copy over the
    // company file, after `prima` (a line of the shell's).
    void ripristinoDaFuori(const QByteArray &prima = {})
    {
        const QString script = breve.path() + QStringLiteral("/r.sh");
        QFile sh(script);
        ASSERT_TRUE(sh.open(QIODevice::WriteOnly));
        sh.write(prima + ("cp '" + GestioneCopie::FileCopiaInterna() + "' '" + Contesto().FileArchivioAzienda + "'\n").toUtf8());
        sh.close();
        comando(QStringLiteral("sh ") + script);
    }

    // The next login answered as the supervisor.
    static void accedi()
    {
        forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *a) {
            auto *accesso = static_cast<frmAccesso *>(a);
            digita(accesso->cmbUtente, QStringLiteral("Supervisore"));
            digita(accesso->txtPwd, QStringLiteral("supervisore"));
            clicca(accesso->cmdOk);
        });
    }

    // A short folder: the backup command is a field of 50 characters.
    QTemporaryDir breve{QStringLiteral("/tmp/kn")};
};

} // namespace

// A restore writes the company file under the company's password of now,
// whatever the copy's: a copy taken before a password was given, or under
// one changed or removed since. A copy the current password does not open
// is opened with its own, asked for: given up, the file stays as it was; a
// wrong one is refused.
TEST_F(Copie, ARestoreKeysTheFileWithTheCurrentPassword)
{
    const struct { const char *caso, *allaCopia, *ora; bool chiesta; } casi[] = {
        {"a password given after the copy", "", "Nuova1", false},
        {"the password changed", "Vecchia", "Nuova1", true},
        {"the password removed", "Vecchia", "", true},
    };
    const QString file = Contesto().FileArchivioAzienda;
    const auto contenuto = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.caso);
        const QString allaCopia = QString::fromUtf8(k.allaCopia), ora = QString::fromUtf8(k.ora);
        cambiaPassword(allaCopia);
        copiaInterna();
        const long prima = utenti();
        togliUtenti();
        cambiaPassword(ora);
        ArchiviAzienda::Chiudi();
        prompter.clear();
        if (k.chiesta) {
            const QByteArray finora = contenuto();
            rispondiPassword(QString());
            EXPECT_FALSE(GestioneCopie::RipristinoInterno());
            EXPECT_TRUE(contenuto() == finora);
            EXPECT_EQ(prompter.prompts(),
                      QStringList{QStringLiteral("La copia ") + GestioneCopie::FileCopiaInterna()
                                  + QStringLiteral(" e' protetta da una password diversa da quella attuale dell'azienda.\r"
                                                   "Immettere la password della copia: l'archivio ripristinato avra' la password attuale.")});
            prompter.clear();
            rispondiPassword(QStringLiteral("sbagliata"));
            rispondiPassword(allaCopia);
        }
        EXPECT_TRUE(GestioneCopie::RipristinoInterno());
        EXPECT_EQ(prompter.prompts().contains(QStringLiteral("Password non valida.")), k.chiesta)
            << prompter.prompts().join(u'|').toStdString();
        ASSERT_TRUE(ArchiviAzienda::Riapri());
        EXPECT_EQ(utenti(), prima);
        verificaChiave(ora, allaCopia);
        forms::AnnullaQuandoModale();
    }
}

// As the user meets it: a copy without a password, then the password
// "Nuova1", then the restore through the window: the file comes back under
// "Nuova1", never as a plain file; and a restore from outside that puts a
// plain file back is keyed there and then.
TEST_F(Copie, ACopyWithoutPasswordComesBackUnderTheCompanysPassword)
{
    frmCopie f;
    scegli(f, f.optCopiaInterna);
    ASSERT_TRUE(QFile::exists(GestioneCopie::FileCopiaInterna()));
    const long prima = utenti();
    togliUtenti();
    cambiaPassword(QStringLiteral("Nuova1"));

    prompter.clear();
    frmCopie r;
    scegli(r, r.optRipristinoInterno);
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Operazione terminata con successo.")) << prompter.prompts().join(u'|').toStdString();
    EXPECT_FALSE(forms::Forms().contains(&r));
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(utenti(), prima);
    verificaChiave(QStringLiteral("Nuova1"), QString());

    // The backup program puts the plain copy back over the keyed file.
    togliUtenti();
    ripristinoDaFuori();
    ASSERT_TRUE(inChiaro(GestioneCopie::FileCopiaInterna()));
    prompter.clear();
    frmCopie e;
    scegli(e, e.optRipristinoEsterno);
    EXPECT_FALSE(forms::Forms().contains(&e)) << prompter.prompts().join(u'|').toStdString();
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(utenti(), prima);
    verificaChiave(QStringLiteral("Nuova1"), QString());
}

// A copy older than the prototype: the restore drops the file's realignment
// record and realigns it at once, so the field a newer prototype brought is
// there after the restore and at the next start; a user who declines the
// realignment is asked again at the next check.
TEST_F(Copie, ACopyOlderThanThePrototypeIsRealignedAfterTheRestore)
{
    auto &c = Contesto();
    const QString prototipo = company.dir.file(QStringLiteral("KestroNova.mdb"));
    const QString convers = company.dir.file(QStringLiteral("convers.ini"));
    modConversioneArchivi::RegistraVersioneArchivi(prototipo, c.FileArchivioAzienda);
    copiaInterna();
    // A new version of the program: its prototype has a field more.
    {
        dao::Database p = dao::DBEngine::OpenDatabase(prototipo);
        dao::TableDef t = p.TableDefs()[QStringLiteral("Nazioni")];
        t.Fields().Append(t.CreateField(QStringLiteral("Nota ripristino"), dao::dbText, 20));
        p.Close();
        QFile f(prototipo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    }
    const auto campoNuovo = [&c] {
        try {
            c.DbAzienda.OpenRecordset(QStringLiteral("SELECT [Nota ripristino] FROM Nazioni"), dao::dbOpenSnapshot).Close();
            return true;
        } catch (const dao::DaoError &) {
            return false;
        }
    };
    // The company realigned to it.
    {
        dao::TableDef t = c.DbAzienda.TableDefs()[QStringLiteral("Nazioni")];
        t.Fields().Append(t.CreateField(QStringLiteral("Nota ripristino"), dao::dbText, 20));
    }
    modConversioneArchivi::RegistraVersioneArchivi(prototipo, c.FileArchivioAzienda);
    ASSERT_TRUE(campoNuovo());

    frmCopie f;
    scegli(f, f.optRipristinoInterno);
    ASSERT_TRUE(c.DbAzienda.isOpen());
    EXPECT_TRUE(campoNuovo());
    EXPECT_EQ(FunzioniComuni::GetKeyIni(convers, c.FileArchivioAzienda.toUpper(), true), modConversioneArchivi::DataFile(prototipo));

    // The next start: nothing to realign, the field there.
    ArchiviAzienda::Chiudi();
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("DIM"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                       QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
    prompter.clear();
    accedi();
    frmKestro w;
    w.DurataLogo = 0;
    w.Form_Load();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    ASSERT_TRUE(c.DbAzienda.isOpen());
    EXPECT_TRUE(campoNuovo());
    ArchiviAzienda::Chiudi();

    // Another company, whose user declines the realignment the restore offers.
    company.openDemo(QStringLiteral("ALT"));
    copiaInterna();
    modConversioneArchivi::RegistraVersioneArchivi(prototipo, c.FileArchivioAzienda);
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);
    frmCopie g;
    scegli(g, g.optRipristinoInterno);
    EXPECT_TRUE(prompter.prompts().contains(QStringLiteral("Gli archivi dell'azienda non solo allineati all'ultima versione del programma.\r\r"
                                                         "Si desidera procedere con il riallineamento?")))
        << prompter.prompts().join(u'|').toStdString();
    EXPECT_FALSE(campoNuovo());
    EXPECT_TRUE(FunzioniComuni::GetKeyIni(convers, c.FileArchivioAzienda.toUpper(), true).isEmpty());
}

// A company file damaged inside: a page of "Anagrafica Agenti", or the page
// halfway through the file, overwritten. With its realignment record the
// company opens, as the start reads nothing there. No copy of it takes the
// place of the last sound one: the internal copy, the safety copy of an
// archive reset and the one of a date compaction are each refused with the
// damaged-file message, every copy byte for byte as it was and the file
// unchanged; the backup program of the external copy is not started. The
// internal copy then puts the file back whole. (The repair, which mends such
// a file, has a test of its own.)
TEST_F(Copie, NoCopyOfAFileDamagedInsideTakesThePlaceOfTheLastSoundOne)
{
    auto &c = Contesto();
    const QString file = c.FileArchivioAzienda;
    const QString bak = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK"));
    const QString segno = breve.path() + QStringLiteral("/copiato");
    comando(QStringLiteral("touch ") + segno);
    const long prima = utenti();
    const auto leggi = [](const QString &f) {
        QFile x(f);
        return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
    };
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file
                                + QStringLiteral(" e' danneggiato e non puo' essere aperto.\rAttivare un'altra azienda, oppure ripristinare "
                                                 "una copia dell'archivio da Gestione copie.");
    // The last sound copies: the internal one, and the safety copy.
    copiaInterna();
    ArchiviAzienda::Chiudi();
    ASSERT_TRUE(QFile::copy(file, bak));
    const QByteArray interna = leggi(GestioneCopie::FileCopiaInterna()), sicurezza = leggi(bak);
    for (const bool mezzo : {false, true}) {
        SCOPED_TRACE(mezzo ? "the page halfway through the file" : "a page of the agents");
        ArchiviAzienda::Chiudi();
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(GestioneCopie::FileCopiaInterna(), file));
        const QByteArray rotto = paginadanneggiata::Danneggia(
            file, mezzo ? paginadanneggiata::Pagine(file) / 2 : paginadanneggiata::Radice(file, QStringLiteral("Anagrafica Agenti")));
        ASSERT_FALSE(rotto.isEmpty());
        ASSERT_TRUE(ArchiviAzienda::Riapri());
        const struct {
            const char *operazione;
            std::function<void()> esegui;
            QString titolo;
            int domande = 1;   // asked before the copy
        } casi[] = {
            {"internal copy", [&] { frmCopie f; scegli(f, f.optCopiaInterna); EXPECT_TRUE(forms::Forms().contains(&f)); },
             QStringLiteral("GESTIONE COPIE - Comando OK")},
            {"external copy", [&] { frmCopie f; scegli(f, f.optCopiaEsterna); EXPECT_TRUE(forms::Forms().contains(&f)); },
             QStringLiteral("GESTIONE COPIE - Comando OK")},
            {"archive reset",
             [&] {
                 VariabiliGlobali::OperazioneArchivi = QStringLiteral("AZZERA MAGAZZINO");
                 frmAzzeraArchivi f;
                 f.Show();
                 QTest::mouseClick(f.findChild<QCheckBox *>(QStringLiteral("chkCancellaMag")), Qt::LeftButton, {}, QPoint(5, 5));
                 clicca(f.cmdOk);
                 EXPECT_TRUE(forms::Forms().contains(&f));
             },
             QStringLiteral("Copiatura archivi di sicurezza.")},
            {"date compaction",
             [&] {
                 VariabiliGlobali::OperazioneArchivi = QStringLiteral("COMPATTA MOVMAG");
                 frmAzzeraArchivi f;
                 f.Show();
                 clicca(f.cmdOk);
                 EXPECT_TRUE(forms::Forms().contains(&f));
             },
             QStringLiteral("Copiatura archivi di sicurezza."), 0},
        };
        for (const auto &k : casi) {
            SCOPED_TRACE(k.operazione);
            prompter.clear();
            k.esegui();
            ASSERT_EQ(prompter.shown.size(), k.domande + 1) << prompter.prompts().join(u'|').toStdString();
            EXPECT_TRUE(Messaggio(prompter, k.domande, danneggiato, forms::vbExclamation, k.titolo));
            EXPECT_TRUE(c.DbAzienda.isOpen());
            ArchiviAzienda::Chiudi();
            EXPECT_TRUE(leggi(GestioneCopie::FileCopiaInterna()) == interna);
            EXPECT_TRUE(leggi(bak) == sicurezza);
            EXPECT_TRUE(leggi(file) == rotto);
            EXPECT_FALSE(QFile::exists(segno)) << "the backup program was started";
            EXPECT_EQ(QDir(company.dir.file(QStringLiteral("ARCHIVI"))).entryList({QStringLiteral("*~tmp"), QStringLiteral("*.TMP")}),
                      QStringList());
            EXPECT_EQ(QDir(GestioneCopie::CartellaCopie()).entryList({QStringLiteral("*~tmp")}), QStringList());
            ASSERT_TRUE(ArchiviAzienda::Riapri());
        }
    }
    // The last sound copy puts the file back.
    prompter.clear();
    frmCopie r;
    scegli(r, r.optRipristinoInterno);
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Operazione terminata con successo.")) << prompter.prompts().join(u'|').toStdString();
    ASSERT_TRUE(c.DbAzienda.isOpen());
    EXPECT_EQ(utenti(), prima);
    EXPECT_NO_THROW(c.DbAzienda.ReadWhole());
}

TEST_F(Copie, InternalCopyAndRestoreRoundTrip)
{
    const long prima = utenti();
    ASSERT_GT(prima, 1);
    frmCopie f;
    f.Show();
    EXPECT_EQ(f.lblDataCopiaInterna->text(), QStringLiteral("Copia assente"));
    EXPECT_TRUE(QDir(GestioneCopie::CartellaCopie()).exists());
    clicca(f.cmdOk);
    const QString file = Contesto().FileArchivioAzienda;
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("La copia interna crea una copia dell'archivio ") + file
                              + QStringLiteral(" non compressa, essa è consigliata prima di ogni procedura che se non completata può "
                                               "compromettere l'integrità referenziale degli archivi.\r\rContinuo con la copia interna?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("GESTIONE COPIE - Comando COPIA INTERNA")));
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Operazione terminata con successo."), forms::vbExclamation,
                          QStringLiteral("[Kestro Nova] - Gestione copie")));
    EXPECT_FALSE(forms::Forms().contains(&f));
    ASSERT_TRUE(QFile::exists(company.dir.file(QStringLiteral("COPIE_IN/DIMCOPIA.MDB"))));
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());

    togliUtenti();
    prompter.clear();
    frmCopie r;
    r.Show();
    EXPECT_EQ(r.lblDataCopiaInterna->text(),
              QFileInfo(GestioneCopie::FileCopiaInterna()).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    QTest::mouseClick(r.optRipristinoInterno, Qt::LeftButton, {}, QPoint(5, 5));
    clicca(r.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 3) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[1].prompt,
              QStringLiteral("Si richiede seconda conferma per la sovrascrittura irreversibile dei dati.\r\rContinuo con il ripristino?"));
    EXPECT_EQ(prompter.shown[2].prompt, QStringLiteral("Operazione terminata con successo."));
    EXPECT_FALSE(forms::Forms().contains(&r));
    EXPECT_EQ(utenti(), prima);
}

TEST_F(Copie, RestoringWithoutACopyOrWhileAnotherStationWorksChangesNothing)
{
    frmCopie f;
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbYes);
    scegli(f, f.optRipristinoInterno);
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_TRUE(Messaggio(prompter, 2,
                          QStringLiteral("File ") + company.dir.file(QStringLiteral("COPIE_IN/DIMCOPIA.MDB"))
                              + QStringLiteral(" non trovato!\r\rImpossibile continuare."),
                          forms::vbExclamation, QStringLiteral("GESTIONE COPIE - Comando ripristina")));
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    f.Unload();

    // With a copy, but another station has the database open: neither the
    // copy nor the restore touches a file in use.
    ArchiviAzienda::Chiudi();
    GestioneCopie::CopiaInterna();
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    const long prima = utenti();
    togliUtenti();
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(Contesto().FileArchivioAzienda);
    for (bool copia : {true, false}) {
        prompter.clear();
        frmCopie g;
        scegli(g, copia ? g.optCopiaInterna : g.optRipristinoInterno);
        EXPECT_TRUE(Messaggio(prompter, prompter.shown.size() - 1, QStringLiteral("Ho avuto problemi durante il backup/ripristino!"),
                              forms::vbExclamation, QStringLiteral("GESTIONE COPIE - Comando OK")));
        EXPECT_TRUE(forms::Forms().contains(&g));
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        g.Unload();
    }
    altra.Close();
    EXPECT_EQ(utenti(), 1);
    dao::Database copia = dao::DBEngine::Workspaces(1).OpenDatabase(GestioneCopie::FileCopiaInterna());
    EXPECT_EQ(copia.OpenRecordset(QStringLiteral("Tabella utenti")).RecordCount(), prima);
    copia.Close();
}

TEST_F(Copie, TheBackupCommandIsAProgramWithItsArgumentsNotAShellLine)
{
    const QString d = breve.path();
    comando(QStringLiteral("touch ") + d + QStringLiteral("/a;b ") + d + QStringLiteral("/c"));
    frmCopie f;
    f.Show();
    EXPECT_FALSE(f.lblMwbackup->isVisible());
    QTest::mouseClick(f.optCopiaEsterna, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.lblMwbackup->isVisible());
    EXPECT_TRUE(f.lblRichiesto->isVisible());
    EXPECT_EQ(f.lblMwbackup->text(), QStringLiteral("touch ") + d + QStringLiteral("/a;b ") + d + QStringLiteral("/c"));
    clicca(f.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1) << "no end message: " << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("GESTIONE COPIE - Copia esterna"));
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("/a;b")));
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("/c")));
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("/a")));
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());

    // A program that cannot be started is a failure, and the window stays.
    comando(QStringLiteral("/nessun/programma/mwbackup"));
    prompter.clear();
    frmCopie g;
    scegli(g, g.optCopiaEsterna);
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Ho avuto problemi durante il backup/ripristino!"), forms::vbExclamation,
                          QStringLiteral("GESTIONE COPIE - Comando OK")));
    EXPECT_TRUE(forms::Forms().contains(&g));
}

TEST_F(Copie, TheOutsideRestoreIsWaitedForBeforeTheDatabaseOpensAgain)
{
    // The restore program takes its time, then writes the database file.
    ArchiviAzienda::Chiudi();
    GestioneCopie::CopiaInterna();
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    const long prima = utenti();
    togliUtenti();
    ripristinoDaFuori("sleep 0.5\n");
    frmCopie f;
    scegli(f, f.optRipristinoEsterno);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Per il ripristino esterno viene utilizzato il programma MWBACKUP: selezionare (da RIPRISTINA) i "
                                         "file ???ARCHI.MDB o tutta la directory del programma KESTRO\r\rVuoi continuare?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("GESTIONE COPIE - Ripristino da esterno")));
    EXPECT_FALSE(forms::Forms().contains(&f));
    ASSERT_TRUE(Contesto().DbAzienda.isOpen());
    EXPECT_EQ(utenti(), prima);
}

// Company password "N1"; the backup program puts back a file keyed with
// "Altra"; the restore asks for that password and the user gives it up: the
// file is left as it is, the company closed, and the user is told why and
// what opens it again: a copy restored, or the file's password given at the
// next start.
TEST_F(Copie, AnOutsideRestoreWhosePasswordIsNotGivenLeavesTheCompanyClosed)
{
    auto &c = Contesto();
    cambiaPassword(QStringLiteral("Altra"));
    copiaInterna();
    cambiaPassword(QStringLiteral("N1"));
    ArchiviAzienda::Chiudi();
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("DIM"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                       QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"),
                                                       QStringLiteral("N1")));
    const auto leggi = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto pulsante = [](frmKestro &k, const char *chiave) {
        return k.findChild<QAction *>(QStringLiteral("tlbPulsanti.") + QLatin1String(chiave));
    };
    const QString chiusa = QStringLiteral("L'archivio ripristinato ") + c.FileArchivioAzienda
                           + QStringLiteral(" ha una password diversa da quella attuale dell'azienda ed e' stato lasciato com'e'.\r"
                                            "L'azienda resta chiusa finche' non si ripristina una copia o non si immette la password "
                                            "dell'archivio al prossimo avvio del programma.");

    for (const bool copia : {true, false}) {
        SCOPED_TRACE(copia ? "a copy restored" : "the password given at the next start");
        // The program started on the company, the backup command set.
        accedi();
        auto w = std::make_unique<frmKestro>();
        w->DurataLogo = 0;
        w->Form_Load();
        ASSERT_TRUE(c.DbAzienda.isOpen());
        ASSERT_EQ(c.PasswordDatabase, QStringLiteral("N1"));
        ripristinoDaFuori();

        // The restore from outside, its password given up.
        prompter.clear();
        rispondiPassword(QString());
        forms::QuandoModale(QStringLiteral("frmCopie"), [](forms::Form *f) {
            auto *e = static_cast<frmCopie *>(f);
            QTest::mouseClick(e->optRipristinoEsterno, Qt::LeftButton, {}, QPoint(5, 5));
            clicca(e->cmdOk);
        });
        pulsante(*w, "Copie")->trigger();
        const QStringList p = prompter.prompts();
        ASSERT_EQ(p.size(), 3) << p.join(u'|').toStdString();
        EXPECT_TRUE(p[1].startsWith(QStringLiteral("La copia "))) << p[1];
        EXPECT_TRUE(Messaggio(prompter, 2, chiusa, forms::vbExclamation, QStringLiteral("GESTIONE COPIE - Ripristino da esterno")));
        for (const QString &m : p)
            EXPECT_FALSE(m.contains(QStringLiteral("Errore non gestito"))) << m;
        EXPECT_TRUE(leggi(c.FileArchivioAzienda) == leggi(GestioneCopie::FileCopiaInterna()));
        EXPECT_FALSE(c.DbAzienda.isOpen());
        EXPECT_EQ(w->FormAperte(), 0);
        EXPECT_EQ(w->Pannello(1), QStringLiteral("Nessuna azienda aperta"));
        EXPECT_FALSE(w->Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
        EXPECT_TRUE(pulsante(*w, "Copie")->isEnabled());

        prompter.clear();
        if (copia) {
            // The internal copy put back through the copies, the only
            // operation offered; its password asked for, the company opened.
            bool soloRipristino = false;
            rispondiPassword(QStringLiteral("Altra"));
            forms::QuandoModale(QStringLiteral("frmCopie"), [&](forms::Form *f) {
                auto *r = static_cast<frmCopie *>(f);
                soloRipristino = r->optRipristinoInterno->isChecked() && !r->optRipristinoEsterno->isEnabled();
                accedi();
                clicca(r->cmdOk);
            });
            pulsante(*w, "Copie")->trigger();
            EXPECT_TRUE(soloRipristino);
            EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Operazione terminata con successo."))
                << prompter.prompts().join(u'|').toStdString();
            ASSERT_TRUE(c.DbAzienda.isOpen());
            EXPECT_EQ(c.PasswordDatabase, QStringLiteral("N1"));
            EXPECT_TRUE(w->Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
            verificaChiave(QStringLiteral("N1"), QStringLiteral("Altra"));
            EXPECT_TRUE(w->close());
            continue;
        }
        // The next start asks for the file's password and opens the company with it.
        EXPECT_TRUE(w->close());
        w.reset();
        rispondiPassword(QStringLiteral("Altra"));
        accedi();
        frmKestro avvio;
        avvio.DurataLogo = 0;
        avvio.Form_Load();
        EXPECT_TRUE(prompter.prompts().contains(QStringLiteral("Attenzione il database DIMARCHI.MDB ha una password di amministrazione diversa "
                                                               "da quella attualmente impostata.\rE' necessario immettere la password corretta.")))
            << prompter.prompts().join(u'|').toStdString();
        ASSERT_TRUE(c.DbAzienda.isOpen());
        EXPECT_EQ(c.PasswordDatabase, QStringLiteral("Altra"));
        EXPECT_TRUE(avvio.Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
        EXPECT_TRUE(avvio.close());
    }
}

TEST_F(Copie, CompactAndRepairKeepsTheDataAndThePassword)
{
    auto &c = Contesto();
    c.DbAzienda.Close();
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(c.FileArchivioAzienda, QString(), QStringLiteral("Chiave")));
    c.PasswordDatabase = QStringLiteral("Chiave");
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    const long prima = utenti();
    const qint64 dimensione = QFileInfo(c.FileArchivioAzienda).size();
    frmManutenzioneArchivi f;
    f.Show();
    EXPECT_TRUE(f.fraManu->isVisible());
    QTest::mouseClick(f.optManutenzione[0], Qt::LeftButton, {}, QPoint(5, 5));
    clicca(f.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 3) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("L'operazione puo' richiedere diverso tempo \r\rVuoi continuare?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("COMPATTAZIONE ARCHIVIO")));
    EXPECT_EQ(prompter.shown[1].prompt, QStringLiteral("Creata la copia di sicurezza ") + company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK")));
    EXPECT_TRUE(Messaggio(prompter, 2,
                          QStringLiteral("Compattazione di ") + c.FileArchivioAzienda
                              + QStringLiteral(" completata con successo.\r\rDimensione iniziale del file:") + QString::number(dimensione)
                              + QStringLiteral(" byte\rDimensione finale del file: ") + QString::number(QFileInfo(c.FileArchivioAzienda).size())
                              + QStringLiteral(" byte"),
                          forms::vbExclamation, QStringLiteral("COMPATTAZIONE")));
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("TEMP.MDB"))));
    ASSERT_TRUE(c.DbAzienda.isOpen());
    EXPECT_EQ(utenti(), prima);
    c.DbAzienda.Close();
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(c.FileArchivioAzienda, QStringLiteral("Chiave")));
    EXPECT_FALSE(FunzioniComuni::VerificaPasswordDB(c.FileArchivioAzienda, QString()));
}

// A company file named by a link (the archives' folder holding a link to
// the file kept elsewhere, on another volume when the tests' folders are on
// the memory disk): the password change, the compaction and the realignment
// each write the new file beside the one the link leads to and put it there;
// the link stays, no work file is left in either folder, and the company
// opens with all its records under its password.
TEST_F(Copie, ACompanyFileNamedByALinkKeepsItsLinkThroughEveryRewrite)
{
    auto &c = Contesto();
    const long prima = utenti();
    ArchiviAzienda::Chiudi();
    const QString deposito = breve.path(), archivi = QFileInfo(c.FileArchivioAzienda).path();
    ASSERT_TRUE(QFile::rename(c.FileArchivioAzienda, deposito + QStringLiteral("/DIMARCHI.MDB")));
    ASSERT_TRUE(QFile::link(deposito + QStringLiteral("/DIMARCHI.MDB"), c.FileArchivioAzienda));
    // The files of a folder but the engine's rosters of who has a file open.
    const auto elenco = [](const QString &cartella) {
        QStringList f = QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        f.removeIf([](const QString &n) { return n.endsWith(QLatin1String(".ldb")); });
        return f;
    };
    const QStringList inArchivi = elenco(archivi);
    const auto intatto = [&](const char *dopo) {
        EXPECT_EQ(QFileInfo(c.FileArchivioAzienda).symLinkTarget(), deposito + QStringLiteral("/DIMARCHI.MDB")) << dopo;
        EXPECT_EQ(elenco(archivi), inArchivi) << dopo;
        EXPECT_EQ(elenco(deposito), QStringList{QStringLiteral("DIMARCHI.MDB")}) << dopo;
    };

    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(c.FileArchivioAzienda, QString(), QStringLiteral("Chiave")));
    c.PasswordDatabase = QStringLiteral("Chiave");
    intatto("the password change");
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    const qint64 dimensione = QFileInfo(c.FileArchivioAzienda).size();
    EXPECT_EQ(GestioneCopie::CompattaERipara().prima, dimensione);
    ArchiviAzienda::Chiudi();
    intatto("the compaction");
    QString password = c.PasswordDatabase;
    ASSERT_TRUE(modConversioneArchivi::EseguiAllineamentoArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")), c.FileArchivioAzienda,
                                                                 password))
        << prompter.prompts().join(u'|').toStdString();
    intatto("the realignment");
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(deposito + QStringLiteral("/DIMARCHI.MDB"), QStringLiteral("Chiave")));
    EXPECT_FALSE(FunzioniComuni::VerificaPasswordDB(deposito + QStringLiteral("/DIMARCHI.MDB"), QString()));
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    EXPECT_EQ(utenti(), prima);
}

// "Ripristina e compatta archivi" on a company file damaged inside, plain
// and under a password. Damage in an index alone (the articles' description
// key, the agents' primary key): the file is written anew from its tables'
// rows and read whole, every record there and every index made again; the
// safety copy taken before the damage stays byte for byte, and the damaged
// file is kept as found beside it, named in the end message. A page of a
// table (the agents'): its rows cannot be read, the file stays as it was
// with the damaged-file message, and so does the safety copy; no work file
// or copy of the damaged file is left.
TEST_F(Copie, TheRepairMendsAFileDamagedInAnIndexAndKeepsTheLastSoundCopy)
{
    auto &c = Contesto();
    const QString file = c.FileArchivioAzienda;
    const QString bak = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK"));
    const QString conservato = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI-DANNEGGIATO.MDB"));
    const auto leggi = [](const QString &f) {
        QFile x(f);
        return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
    };
    const auto righe = [] {
        QStringList n;
        for (const char *t : {"Anagrafica Articoli", "Anagrafica Agenti", "Movimenti Magazzino", "Tabella utenti"})
            n << QString::number(archivi::conta(QLatin1Char('[') + QString::fromUtf8(t) + QLatin1Char(']')));
        return n;
    };
    const struct {
        const char *pagina;
        bool riparato;
    } casi[] = {
        {"Anagrafica Articoli|Key Descrizione Articolo", true},
        {"Anagrafica Agenti|PrimaryKey", true},
        {"Anagrafica Agenti", false},
    };
    for (const QString &password : {QString(), QStringLiteral("Chiave")}) {
        cambiaPassword(password);
        const QStringList attese = righe();
        ArchiviAzienda::Chiudi();
        QFile::remove(bak);
        ASSERT_TRUE(QFile::copy(file, bak));
        const QByteArray sano = leggi(file), sicurezza = leggi(bak);
        for (const auto &k : casi) {
            SCOPED_TRACE(std::string(k.pagina) + (password.isEmpty() ? ", plain" : ", under a password"));
            const QByteArray rotto = paginadanneggiata::Danneggia(
                file, paginadanneggiata::Radice(file, QString::fromUtf8(k.pagina), ArchiviAzienda::Connessione()));
            ASSERT_FALSE(rotto.isEmpty());
            ASSERT_TRUE(ArchiviAzienda::Riapri());
            prompter.clear();
            {
                frmManutenzioneArchivi f;
                f.Show();
                QTest::mouseClick(f.optManutenzione[0], Qt::LeftButton, {}, QPoint(5, 5));
                clicca(f.cmdOk);
                EXPECT_FALSE(forms::Forms().contains(&f));
            }
            ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(u'|').toStdString();
            ASSERT_TRUE(c.DbAzienda.isOpen());
            if (k.riparato) {
                EXPECT_TRUE(Messaggio(prompter, 1,
                                      QStringLiteral("Compattazione di ") + file + QStringLiteral(" completata con successo.\r\rDimensione iniziale del file:")
                                          + QString::number(rotto.size()) + QStringLiteral(" byte\rDimensione finale del file: ")
                                          + QString::number(QFileInfo(file).size())
                                          + QStringLiteral(" byte\r\rL'archivio danneggiato e' stato conservato in ") + conservato,
                                      forms::vbExclamation, QStringLiteral("COMPATTAZIONE")));
                EXPECT_NO_THROW(c.DbAzienda.ReadWhole());
                EXPECT_EQ(righe(), attese);
                EXPECT_TRUE(leggi(conservato) == rotto);
            } else {
                EXPECT_TRUE(Messaggio(prompter, 1,
                                      QStringLiteral("L'archivio dati ") + file
                                          + QStringLiteral(" e' danneggiato e non puo' essere aperto.\rAttivare un'altra azienda, oppure "
                                                           "ripristinare una copia dell'archivio da Gestione copie."),
                                      forms::vbExclamation, QStringLiteral("COMPATTAZIONE")));
                EXPECT_FALSE(QFile::exists(conservato));
            }
            ArchiviAzienda::Chiudi();
            if (!k.riparato) {
                EXPECT_TRUE(leggi(file) == rotto);
            }
            EXPECT_TRUE(leggi(bak) == sicurezza);
            EXPECT_EQ(QDir(company.dir.file(QStringLiteral("ARCHIVI")))
                          .entryList({QStringLiteral("*~tmp"), QStringLiteral("*.TMP"), QStringLiteral("*-journal")}),
                      QStringList());
            // The sound file back for the next case.
            QFile::remove(conservato);
            QFile::remove(file);
            QFile back(file);
            ASSERT_TRUE(back.open(QIODevice::WriteOnly));
            back.write(sano);
            back.close();
        }
        ASSERT_TRUE(ArchiviAzienda::Riapri());
    }
}

TEST_F(Copie, CompactionIsRefusedWhileAnotherStationHasTheFileOpen)
{
    const QString file = Contesto().FileArchivioAzienda;
    const QDateTime modificato = QFileInfo(file).lastModified();
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(file);
    frmManutenzioneArchivi f;
    f.Show();
    QTest::mouseClick(f.optManutenzione[0], Qt::LeftButton, {}, QPoint(5, 5));
    clicca(f.cmdOk);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Impossibile procedere: gli archivi sono bloccati da un'altro utente."),
                          forms::vbExclamation, QStringLiteral("Copia degli archivi")));
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK"))));
    EXPECT_EQ(QFileInfo(file).lastModified(), modificato);
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    altra.Close();
}

TEST_F(Copie, TheCompactionListRunsOneWindowAfterTheOtherInListOrder)
{
    frmManutenzioneArchivi f;
    f.Show();
    f.tabManutenzione->setCurrentIndex(1);
    EXPECT_FALSE(f.fraManu->isVisible());
    EXPECT_TRUE(f.fraLista->isVisible());
    EXPECT_EQ(f.lblArchivi->text(), QStringLiteral("Lista archivi compattabili"));
    QStringList voci;
    for (int i = 0; i < f.lstArchivi->count(); ++i)
        voci << f.lstArchivi->item(i)->text();
    EXPECT_EQ(voci, QStringList({QStringLiteral("Movimenti Magazzino"), QStringLiteral("Ordini a fornitori"),
                                 QStringLiteral("Impegni da clienti"), QStringLiteral("Provvigioni"),
                                 QStringLiteral("Documenti di trasporto"), QStringLiteral("Fatture")}));
    // Clicks select or release one entry each.
    for (int i : {5, 1, 3, 3})
        QTest::mouseClick(f.lstArchivi->viewport(), Qt::LeftButton, {}, f.lstArchivi->visualItemRect(f.lstArchivi->item(i)).center());
    QStringList aperte;
    for (int n = 0; n < 2; ++n)
        forms::QuandoModale(QStringLiteral("frmAzzeraArchivi"), [&](forms::Form *w) {
            aperte << w->Caption();
            w->Unload();
        });
    clicca(f.cmdOk);
    EXPECT_EQ(aperte, QStringList({QStringLiteral("Compattamento ordini"), QStringLiteral("Compattamento fatture")}));
    EXPECT_TRUE(forms::Forms().contains(&f)) << "the maintenance window stays";
    f.Unload();
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
}

TEST_F(Copie, TheMaintenanceCommandsAreOffered)
{
    frmKestro w;
    w.AggiornaVoci();
    for (const char *voce : {"mnuAzzeraMagazzino", "mnuAzzeraOrdini", "mnuAzzeraVendite", "mnuRicosMagazzino", "mnuManutenzioneArchivi",
                             "mnuGestioneCopie", "mnuLogoAzienda", "mnuSql"})
        EXPECT_TRUE(w.Voce(QString::fromUtf8(voce))->isEnabled()) << voce;
}

TEST_F(Copie, ConversionBringsTheDatabaseInLineWithThePrototype)
{
    auto &c = Contesto();
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("KestroNova.mdb")));
    c.DbAzienda.TableDefs()[QStringLiteral("Nazioni")].Fields().Delete(QStringLiteral("Codice ISO"));
    frmManutenzioneArchivi f;
    f.Show();
    QTest::mouseClick(f.optManutenzione[1], Qt::LeftButton, {}, QPoint(5, 5));
    clicca(f.cmdOk);
    ASSERT_GE(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("L'operazione puo' richiedere diverso tempo \r\rVuoi continuare?"),
                          forms::vbQuestion | forms::vbYesNo, QStringLiteral("CONVERSIONE ARCHIVI ALL'ULTIMA VERSIONE DEL PROGRAMMA.")));
    EXPECT_FALSE(forms::Forms().contains(&f));
    ASSERT_TRUE(c.DbAzienda.isOpen());
    EXPECT_TRUE(c.DbAzienda.TableDefs()[QStringLiteral("Nazioni")].Fields().contains(QStringLiteral("Codice ISO")));
    EXPECT_FALSE(FunzioniComuni::GetKeyIni(company.dir.file(QStringLiteral("convers.ini")), c.FileArchivioAzienda, true).isEmpty());
}

// The pages of the engine's own table of the fields' properties damaged
// while the company is open (the start read the file whole; an internal copy
// made since opened it anew): "Gestione copie", opened from its menu item,
// whose window reads the company's parameters as it loads, says in words
// that the file is damaged (no error left unhandled), the company closes
// with its file as it was, and the window opens on the one operation it
// offers without the company, the restore of the internal copy, which puts
// the file back and opens the company again. Another window opened from the
// menu with no other open meets the same page the same way; with another
// window open the company stays open for it.
TEST_F(Copie, ADamagedPageOfTheFieldsPropertiesMetWhileOpenLeadsToTheRestore)
{
    auto &c = Contesto();
    const QString file = c.FileArchivioAzienda;
    ArchiviAzienda::Chiudi();
    ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("DIM"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                       QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
    const auto leggi = [](const QString &f) {
        QFile x(f);
        return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
    };
    const QByteArray sano = leggi(file);
    const QString danneggiato = QStringLiteral("L'archivio dati ") + file
                                + QStringLiteral(" e' danneggiato e non puo' essere aperto.\rAttivare un'altra azienda, oppure ripristinare "
                                                 "una copia dell'archivio da Gestione copie.");
    // The program started on the sound file, its internal copy made from
    // the menu; then the pages of the fields' properties damaged.
    const auto avvia = [&] {
        {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(sano) == sano.size());
        }
        accedi();
        auto w = std::make_unique<frmKestro>();
        w->DurataLogo = 0;
        w->Form_Load();
        EXPECT_TRUE(c.DbAzienda.isOpen());
        prompter.clear();
        forms::QuandoModale(QStringLiteral("frmCopie"), [](forms::Form *f) { clicca(static_cast<frmCopie *>(f)->cmdOk); });
        w->Voce(QStringLiteral("mnuGestioneCopie"))->trigger();
        EXPECT_EQ(prompter.prompts().value(1), QStringLiteral("Operazione terminata con successo."));
        const QList<int> pagine = paginadanneggiata::PagineDi(file, paginadanneggiata::Radice(file, QStringLiteral("MSysKnProps")));
        EXPECT_FALSE(pagine.isEmpty());
        for (const int p : pagine)
            paginadanneggiata::Danneggia(file, p);
        prompter.clear();
        return w;
    };

    {
        SCOPED_TRACE("Gestione copie");
        auto w = avvia();
        const QByteArray rotto = leggi(file);
        bool soloRipristino = false, comeDanneggiato = false, chiusa = false;
        forms::QuandoModale(QStringLiteral("frmCopie"), [&](forms::Form *f) {
            auto *r = static_cast<frmCopie *>(f);
            soloRipristino = r->optRipristinoInterno->isChecked() && !r->optCopiaInterna->isEnabled();
            comeDanneggiato = leggi(file) == rotto;
            chiusa = !c.DbAzienda.isOpen();
            accedi();
            clicca(r->cmdOk);
        });
        w->Voce(QStringLiteral("mnuGestioneCopie"))->trigger();
        const QStringList p = prompter.prompts();
        ASSERT_FALSE(p.isEmpty());
        EXPECT_TRUE(Messaggio(prompter, 0, danneggiato, forms::vbExclamation, QStringLiteral("Gestione copie")))
            << p.join(u'|').toStdString();
        EXPECT_TRUE(chiusa);
        EXPECT_TRUE(comeDanneggiato) << "the file changed before the restore";
        EXPECT_TRUE(soloRipristino);
        EXPECT_EQ(p.last(), QStringLiteral("Operazione terminata con successo.")) << p.join(u'|').toStdString();
        for (const QString &m : p)
            EXPECT_FALSE(m.contains(QStringLiteral("Errore non gestito"))) << m;
        ASSERT_TRUE(c.DbAzienda.isOpen());
        EXPECT_NO_THROW(c.DbAzienda.ReadWhole());
        EXPECT_TRUE(w->Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled());
        EXPECT_TRUE(w->close());
    }
    // "Progressivi numeraz." meets the page as it loads, alone or with
    // "Anagrafica azienda" open (whose reads the damage does not reach).
    for (const bool altra : {false, true}) {
        SCOPED_TRACE(altra ? "another window open" : "no other window open");
        auto w = avvia();
        const QByteArray rotto = leggi(file);
        if (altra) {
            w->Voce(QStringLiteral("mnuTabellaAzienda"))->trigger();
            ASSERT_EQ(w->FormAperte(), 1);
        }
        w->Voce(QStringLiteral("mnuProgressiviNumerazione"))->trigger();
        EXPECT_TRUE(Messaggio(prompter, 0, danneggiato, forms::vbExclamation, QStringLiteral("Progressivi numerazione")))
            << prompter.prompts().join(u'|').toStdString();
        EXPECT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(w->FormAperte(), altra ? 1 : 0);
        EXPECT_EQ(c.DbAzienda.isOpen(), altra);
        EXPECT_EQ(w->Voce(QStringLiteral("mnuTabellaAzienda"))->isEnabled(), altra);
        EXPECT_TRUE(w->Voce(QStringLiteral("mnuGestioneCopie"))->isEnabled());
        if (!altra) {
            EXPECT_EQ(w->Pannello(1), QStringLiteral("Nessuna azienda aperta"));
        }
        EXPECT_TRUE(leggi(file) == rotto);
        for (forms::Form *f : forms::Forms())
            if (f->objectName() != w->objectName())
                f->Unload();
        EXPECT_TRUE(w->close());
    }
}
