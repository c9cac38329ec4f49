#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "modRete.h"
#include "prompter.h"
#include "support/Company.h"
#include "support/PrompterConAzione.h"
#include "sistema.h"
#include "support/Attributi.h"
#include "support/Processo.h"
#include "support/UtentiDelGruppo.h"
#include "support/VolumePieno.h"
#include <gtest/gtest.h>

using namespace FunzioniComuni;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Ended {};

} // namespace

TEST(SettingsFiles, KeysMatchAtTheStartOfALineWithoutCase)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("barcode.ini"));
    writeFile(ini, "Porta=1\r\n  porta=9\r\nPORTA =8\r\n[Porta=7]\r\nporta=2\r\nAltro=x\r\n");
    EXPECT_EQ(GetKeyIni(ini, QStringLiteral("porta")), QStringLiteral("2"));      // the last matching line
    EXPECT_EQ(GetKeyIni(ini, QStringLiteral("Altro=")), QStringLiteral("x"));
    EXPECT_EQ(GetKeyIni(ini, QStringLiteral("Nessuna")), QString());
    EXPECT_TRUE(ScriviKeyIni(ini, QStringLiteral("PORTA"), QStringLiteral("3")));
    EXPECT_EQ(readFile(ini), QByteArray("Porta=3\r\n  porta=9\r\nPORTA =8\r\n[Porta=7]\r\nporta=3\r\nAltro=x\r\n"));
    EXPECT_TRUE(ScriviKeyIni(ini, QStringLiteral("Nuova"), QStringLiteral("v")));
    EXPECT_TRUE(readFile(ini).endsWith("Nuova=v\r\n"));
    const QString missing = dir.file(QStringLiteral("nuovo.ini"));
    EXPECT_TRUE(ScriviKeyIni(missing, QStringLiteral("K"), QStringLiteral("1")));
    EXPECT_EQ(readFile(missing), QByteArray("K=1\r\n"));
    EXPECT_FALSE(ScriviKeyIni(missing, QString(), QStringLiteral("1")));

    forms::ScriptedPrompter p;
    EXPECT_EQ(GetKeyIni(dir.file(QStringLiteral("assente.ini")), QStringLiteral("K")), QString());
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].prompt, QStringLiteral("File ") + dir.file(QStringLiteral("assente.ini")) + QStringLiteral(" non trovato."));
    EXPECT_EQ(p.shown[0].title, QStringLiteral("Funzione GetKeyIni"));
    EXPECT_EQ(p.beeps, 1);
    GetKeyIni(dir.file(QStringLiteral("assente.ini")), QStringLiteral("K"), true);
    EXPECT_EQ(p.shown.size(), 1);
}

TEST(SettingsFiles, AFullVolumeLeavesTheFileAsItWas)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("Tiplex.ini"));
    writeFile(ini, "Margine superiore=0,30\r\nMargine inferiore=0,30\r\n");
    {
        VolumePieno pieno(10);
        EXPECT_FALSE(ScriviKeyIni(ini, QStringLiteral("Margine destro"), QStringLiteral("1,50")));
        EXPECT_FALSE(ScriviRighe(dir.file(QStringLiteral("nuovo.ini")), {QStringLiteral("Chiave=valore lungo")}));
        EXPECT_EQ(pieno.rifiuti(), 2);
    }
    EXPECT_EQ(readFile(ini), QByteArray("Margine superiore=0,30\r\nMargine inferiore=0,30\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tiplex.ini")});
    EXPECT_TRUE(ScriviKeyIni(ini, QStringLiteral("Margine destro"), QStringLiteral("1,50")));
    EXPECT_EQ(GetKeyIni(ini, QStringLiteral("Margine destro")), QStringLiteral("1,50"));
}

// A logo an older version left in the program folder moves to the company's
// archives; on a full volume it stays where it was, whole, until it can.
TEST(SettingsFiles, AnOldLogoMovesOnlyWhole)
{
    TestCompany company;
    Contesto().PercorsoArchiviAzienda = company.dir.file(QStringLiteral("ARCHIVI"));
    const QString vecchio = company.dir.file(QStringLiteral("ABClogo.img"));
    const QByteArray logo(20000, 'L');
    writeFile(vecchio, logo);
    {
        VolumePieno pieno(logo.size() / 2);
        EXPECT_EQ(PercorsoLogo(QStringLiteral("ABC")), QString());
        EXPECT_GT(pieno.rifiuti(), 0);
    }
    EXPECT_EQ(readFile(vecchio), logo);
    EXPECT_TRUE(QDir(company.dir.file(QStringLiteral("ARCHIVI"))).isEmpty());
    const QString spostato = company.dir.file(QStringLiteral("ARCHIVI/ABClogo.img"));
    EXPECT_EQ(PercorsoLogo(QStringLiteral("ABC")), spostato);
    EXPECT_EQ(readFile(spostato), logo);
    EXPECT_FALSE(QFile::exists(vecchio));
}

// An office whose users share the program folder through a group (its
// folders set-group-id and group-writable): what one user writes there for
// the first time (a company's parameters, the realignment record, the
// barcode readers' and the print margins' settings, a logo, a picture
// copied in) another user of the group rewrites, with the umask of a desktop
// session as with the one that gives the group write; each stays the
// group's to write.
TEST(SettingsFiles, AFileOneUserOfTheGroupMakesAnotherRewrites)
{
    for (const mode_t maschera : {mode_t(002), mode_t(022)}) {
        SCOPED_TRACE(maschera == 002 ? "umask 002" : "umask 022");
        UtentiDelGruppo ufficio;
        if (!ufficio.disponibile())
            GTEST_SKIP() << "only root can work as two users of a group";
        for (const QString &cartella : {QStringLiteral("KN"), QStringLiteral("KN/D_AZI"), QStringLiteral("KN/ARCHIVI")}) {
            ASSERT_TRUE(QDir().mkdir(ufficio.file(cartella)));
            ASSERT_TRUE(ufficio.dai(cartella, 0, 02775));
        }
        ImpostaCartellaProgramma(ufficio.file(QStringLiteral("KN")));
        const QString immagine = ufficio.file(QStringLiteral("immagine.bmp"));
        writeFile(immagine, "BM dell'utente");
        ASSERT_TRUE(ufficio.dai(QStringLiteral("immagine.bmp"), UtentiDelGruppo::kPrimo, 0600));
        const QStringList file = {ufficio.file(QStringLiteral("KN/D_AZI/NUOPARAM.INI")), ufficio.file(QStringLiteral("KN/convers.ini")),
                                  ufficio.file(QStringLiteral("KN/barcode.ini")), ufficio.file(QStringLiteral("KN/Tiplex.ini")),
                                  ufficio.file(QStringLiteral("KN/ARCHIVI/NUOlogo.img")),
                                  ufficio.file(QStringLiteral("KN/ARCHIVI/NUOfoto.bmp"))};
        // Each writer once as one user, then as the other: a bit for each
        // that failed.
        const auto scrivi = [&](uid_t utente, const QString &stazione) {
            return inAltroProcesso([&, utente, stazione] {
                if (!UtentiDelGruppo::diventa(utente, maschera))
                    return 255;
                const bool riusciti[] = {
                    ScriviParametriAzienda(QStringLiteral("NUO"), QString(), ufficio.file(QStringLiteral("KN/ARCHIVI")), stazione,
                                           QStringLiteral("0"), QStringLiteral("admin"), QString()),
                    ScriviKeyIni(file[1], QStringLiteral("/ARCHIVI/NUOARCHI.MDB"), stazione),
                    ScriviKeyIni(file[2], QStringLiteral("Lettore"), stazione),
                    ScriviKeyIni(file[3], QStringLiteral("Margine superiore"), stazione),
                    sistema::ScriviFileIntero(file[4], stazione.toUtf8()),
                    utente == UtentiDelGruppo::kPrimo ? sistema::CopiaFile(immagine, file[5])
                                                      : sistema::ScriviFileIntero(file[5], stazione.toUtf8()),
                };
                int falliti = 0;
                for (size_t i = 0; i < std::size(riusciti); ++i)
                    falliti |= riusciti[i] ? 0 : 1 << i;
                return falliti;
            });
        };
        ASSERT_EQ(scrivi(UtentiDelGruppo::kPrimo, QStringLiteral("UFFICIO1")), 0);
        // The company's settings (its database's password among them) are the group's alone.
        const auto modo = [&](const QString &f) { return f == file[0] ? 0660u : 0664u; };
        for (const QString &f : file) {
            EXPECT_EQ(attributi(f).st_mode & 0777, modo(f)) << f.toStdString();
            EXPECT_EQ(attributi(f).st_gid, UtentiDelGruppo::kGruppo) << f.toStdString();
        }
        EXPECT_EQ(scrivi(UtentiDelGruppo::kSecondo, QStringLiteral("UFFICIO2")), 0) << "the other user rewrites every one";
        EXPECT_TRUE(readFile(file[0]).contains("UFFICIO2"));
        EXPECT_EQ(readFile(file[4]), QByteArray("UFFICIO2"));
        for (const QString &f : file) {
            EXPECT_EQ(attributi(f).st_uid, UtentiDelGruppo::kSecondo) << f.toStdString();
            EXPECT_EQ(attributi(f).st_mode & 0777, modo(f)) << f.toStdString();
        }
        EXPECT_EQ(scrivi(UtentiDelGruppo::kPrimo, QStringLiteral("UFFICIO3")), 0) << "and the first the other's";
        ImpostaCartellaProgramma(QString());
    }
}

// The folders the program makes in an office's shared folder (the
// companies' parameters folder at a company's first save, the folder of a
// company's layout pictures) are the group's to write as the files in it
// are: another user of the group makes and rewrites files there, with the
// umask of a desktop session as with the one that gives the group write; a
// umask that keeps the group out keeps the folders their user's alone, but
// for the companies' settings folder, which every station must reach.
TEST(SettingsFiles, AFolderOneUserOfTheGroupMakesAnotherWritesIn)
{
    for (const mode_t maschera : {mode_t(002), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(maschera);
        UtentiDelGruppo ufficio;
        if (!ufficio.disponibile())
            GTEST_SKIP() << "only root can work as two users of a group";
        ASSERT_TRUE(QDir().mkdir(ufficio.file(QStringLiteral("KN"))));
        ASSERT_TRUE(ufficio.dai(QStringLiteral("KN"), 0, 02775));
        ImpostaCartellaProgramma(ufficio.file(QStringLiteral("KN")));
        const QString immagine = ufficio.file(QStringLiteral("immagine.bmp"));
        writeFile(immagine, "BM");
        ASSERT_TRUE(ufficio.dai(QStringLiteral("immagine.bmp"), 0, 0644));
        const QString grafica = ufficio.file(QStringLiteral("KN/ARCHIVI/GraficaStampe/NUO"));
        // A bit for each writer that failed.
        const auto scrivi = [&](uid_t utente, const QString &stazione) {
            return inAltroProcesso([&, utente, stazione] {
                if (!UtentiDelGruppo::diventa(utente, maschera))
                    return 255;
                QString cartella = grafica;
                const bool riusciti[] = {
                    ScriviParametriAzienda(QStringLiteral("NUO"), QString(), ufficio.file(QStringLiteral("KN/ARCHIVI")), stazione,
                                           QStringLiteral("0"), QStringLiteral("admin"), QString()),
                    CreaPercorso(cartella) && sistema::CopiaFile(immagine, cartella + QStringLiteral("/foto.bmp")),
                };
                int falliti = 0;
                for (size_t i = 0; i < std::size(riusciti); ++i)
                    falliti |= riusciti[i] ? 0 : 1 << i;
                return falliti;
            });
        };
        ASSERT_EQ(scrivi(UtentiDelGruppo::kPrimo, QStringLiteral("UFFICIO1")), 0);
        // The companies' settings folder is every station of the group's to
        // reach, whatever the umask, and no one else's.
        for (const char *c : {"KN/D_AZI", "KN/ARCHIVI", "KN/ARCHIVI/GraficaStampe", "KN/ARCHIVI/GraficaStampe/NUO"}) {
            const bool impostazioni = QByteArray(c) == "KN/D_AZI";
            const mode_t cartelle = impostazioni ? 02770 : maschera != 077 ? 02775 : 02700;
            EXPECT_EQ(attributi(ufficio.file(QString::fromLatin1(c))).st_mode & 07777, cartelle) << c;
            EXPECT_EQ(attributi(ufficio.file(QString::fromLatin1(c))).st_gid, UtentiDelGruppo::kGruppo) << c;
        }
        EXPECT_EQ(scrivi(UtentiDelGruppo::kSecondo, QStringLiteral("UFFICIO2")), maschera == 077 ? 2 : 0);
        ImpostaCartellaProgramma(QString());
    }
}

TEST(StoredPasswords, RoundTripInTheStoredForm)
{
    TestCompany company;
    for (const QString &pwd : {QStringLiteral("a"), QStringLiteral("Segreta99"), QStringLiteral("àèìòù €"), QString(49, QLatin1Char('x'))}) {
        QString p = pwd;
        QString stored = CodificaPassword(p);
        EXPECT_EQ(stored.left(2).toInt(), stored.size() - 2) << pwd.toStdString();
        EXPECT_EQ(stored.size(), 2 + 2 * pwd.size());
        EXPECT_NE(p, pwd);                        // the argument is left scrambled
        EXPECT_EQ(CifraPassword(p), pwd);         // the scrambler is its own inverse
        EXPECT_EQ(DecodificaPassword(stored), pwd);
    }
    QString empty;
    EXPECT_EQ(CodificaPassword(empty), QString());
    QString tooLong(50, QLatin1Char('x'));
    EXPECT_FALSE(PasswordMemorizzabile(tooLong));
    EXPECT_EQ(CodificaPassword(tooLong), QString());
    // The key is a setting; a different key gives another stored form.
    QString p1 = QStringLiteral("abc");
    const QString withDefault = CodificaPassword(p1);
    writeFile(company.dir.file(QStringLiteral("KestroNova.ini")), "ChiavePassword=ABCDEFGHIJKLM\r\n");
    QString p2 = QStringLiteral("abc");
    EXPECT_NE(CodificaPassword(p2), withDefault);
    EXPECT_EQ(ChiavePassword(), QStringLiteral("ABCDEFGHIJKLM"));
}

TEST(ActiveCompany, ReadsTheFilesAndReportsWhatIsMissing)
{
    TestCompany company;
    forms::ScriptedPrompter p;
    Contesto().CodiceAziendaAttiva.clear();
    // The demonstration company is installed already; no AZIATTI.INI.
    writeFile(company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.MDB")), "x");
    EXPECT_EQ(LeggiAziendaAttiva(), 1);
    EXPECT_TRUE(p.shown.isEmpty());

    writeFile(company.dir.file(QStringLiteral("AZIATTI.INI")), "[Azienda Attiva]\r\n abc \r\n");
    QDir(company.dir.file(QStringLiteral("D_AZI"))).removeRecursively();
    EXPECT_EQ(LeggiAziendaAttiva(), 0);
    EXPECT_EQ(p.prompts().last(), QStringLiteral("Directory ") + company.dir.path() + QStringLiteral("/D_AZI assente."));
    EXPECT_EQ(p.shown.last().title, QStringLiteral("Funzione ParametriAziendaAttiva"));
    EXPECT_EQ(Contesto().CodiceAziendaAttiva, QStringLiteral("ABC"));

    QDir().mkpath(company.dir.file(QStringLiteral("D_AZI")));
    EXPECT_EQ(LeggiAziendaAttiva(), 0);
    EXPECT_EQ(p.prompts().last(), QStringLiteral("File ") + company.dir.path() + QStringLiteral("/D_AZI/ABCPARAM.INI non trovato!"));

    ASSERT_TRUE(ScriviParametriAzienda(QStringLiteral("ABC"), QStringLiteral("comuni"), company.dir.file(QStringLiteral("ARCHIVI")),
                                       QStringLiteral("stazione1"), QStringLiteral("0"), QStringLiteral("admin"), QStringLiteral("pw")));
    EXPECT_EQ(LeggiAziendaAttiva(), 0);
    EXPECT_EQ(p.prompts().last(), QStringLiteral("File ") + company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.MDB"))
                                      + QStringLiteral(" non trovato o non accessibile"));
    EXPECT_TRUE(Contesto().FileArchivioAzienda.isEmpty());

    company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/ABCARCHI.MDB"));
    EXPECT_EQ(LeggiAziendaAttiva(), -1);
    const ContestoAzienda &c = Contesto();
    EXPECT_EQ(c.PercorsoArchiviComuni, QStringLiteral("COMUNI"));
    EXPECT_EQ(c.NomeStazione, QStringLiteral("STAZIONE1"));
    EXPECT_EQ(c.UtenteDatabase, QStringLiteral("admin"));
    EXPECT_EQ(c.PasswordDatabase, QStringLiteral("pw"));

    // A file of eight lines leaves the user and the password as they were.
    writeFile(company.dir.file(QStringLiteral("D_AZI/ABCPARAM.INI")),
              "[Archivi comuni]\r\n\r\n[Archivi azienda]\r\n" + company.dir.file(QStringLiteral("ARCHIVI")).toUtf8()
                  + "\r\n[Nodo ID]\r\nx\r\n[Tipo database]\r\n0\r\n");
    EXPECT_EQ(LeggiAziendaAttiva(), -1);
    EXPECT_EQ(c.PasswordDatabase, QStringLiteral("pw"));
    EXPECT_EQ(c.UtenteDatabase, QStringLiteral("admin"));

    StoreAziendaAttiva();
    EXPECT_EQ(readFile(company.dir.file(QStringLiteral("AZIATTI.INI"))), QByteArray("[Azienda Attiva]\r\nABC\r\n"));
}

TEST(ActiveCompany, TheDemonstrationCompanyIsInstalledOnce)
{
    TestCompany company;
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("DIMARCHI.MDB")));
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("DIMlogo.img")));
    writeFile(company.dir.file(QStringLiteral("AZIATTI.INI")), "[Azienda Attiva]\r\nDIM\r\n");
    EXPECT_EQ(LeggiAziendaAttiva(), -1);
    EXPECT_TRUE(QFile::exists(company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.MDB"))));
    EXPECT_TRUE(QFile::exists(company.dir.file(QStringLiteral("ARCHIVI/DIMlogo.img"))));
    EXPECT_EQ(Contesto().UtenteDatabase, QStringLiteral("admin"));
    EXPECT_TRUE(Contesto().PasswordDatabase.isEmpty());
}

TEST(ActiveCompany, AFileLeftByAnInterruptedPasswordChangeIsPutBackNeverDeleted)
{
    // An older version renamed the file aside, then the new one into its
    // place: stopped in between, both complete files are beside a missing one.
    TestCompany company;
    forms::ScriptedPrompter p;
    const QString file = company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.MDB"));
    ASSERT_TRUE(ScriviParametriAzienda(QStringLiteral("ABC"), QString(), company.dir.file(QStringLiteral("ARCHIVI")), QStringLiteral("S"),
                                       QStringLiteral("0"), QStringLiteral("admin"), QStringLiteral("vecchia")));
    writeFile(company.dir.file(QStringLiteral("AZIATTI.INI")), "[Azienda Attiva]\r\nABC\r\n");
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/ABCARCHI.MDB")));
    ASSERT_TRUE(ImpostaPasswordDB(file, QString(), QStringLiteral("vecchia")));
    const QByteArray vecchio = readFile(file);
    ASSERT_TRUE(QFile::copy(file, company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI~.MDB"))));
    ASSERT_TRUE(ImpostaPasswordDB(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI~.MDB")), QStringLiteral("vecchia"), QStringLiteral("nuova")));
    const QByteArray nuovo = readFile(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI~.MDB")));
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral("~old")));

    // The old one goes back first: its password is the stored one.
    EXPECT_EQ(LeggiAziendaAttiva(), -1);
    EXPECT_EQ(readFile(file), vecchio);
    EXPECT_TRUE(VerificaPasswordDB(file, Contesto().PasswordDatabase));
    // The next password change keeps what it needs: the company's own file.
    EXPECT_TRUE(ImpostaPasswordDB(file, QStringLiteral("vecchia"), QStringLiteral("altra")));
    EXPECT_TRUE(VerificaPasswordDB(file, QStringLiteral("altra")));
    EXPECT_EQ(p.prompts(), QStringList());

    // With only the new one left, that one goes back.
    ASSERT_TRUE(QFile::remove(file));
    writeFile(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI~.MDB")), nuovo);
    EXPECT_EQ(LeggiAziendaAttiva(), -1);
    EXPECT_EQ(readFile(file), nuovo);
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI~.MDB"))));
}

TEST(CompanyParameters, LoadWithTheirDefaults)
{
    TestCompany company;
    dao::Database db = company.openDemo();
    CaricaParametriAzienda();
    EXPECT_EQ(Contesto().DecimaliImporti, 2);
    EXPECT_EQ(Contesto().SimboloValutaConto.size(), 5);

    // The print origins as the parameters window stores them, three decimals.
    db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Origine X stampe] = 12.345, [Origine Y stampe] = -0.125"));
    CaricaParametriAzienda();
    EXPECT_EQ(Contesto().OrigineXStampe, 12.345);
    EXPECT_EQ(Contesto().OrigineYStampe, -0.125);

    db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Decimali Cambi] = 0, [Decimali prezzi valuta conto] = Null, [Valuta di conto] = Null, "
                              "[Origine X stampe] = Null"));
    CaricaParametriAzienda();
    EXPECT_EQ(Contesto().OrigineXStampe, 0);
    EXPECT_EQ(Contesto().DecimaliCambi, 7);
    EXPECT_EQ(Contesto().DecimaliPrezzi, 3);
    EXPECT_EQ(Contesto().ValutaConto, QStringLiteral("L"));

    db.Execute(QStringLiteral("DELETE FROM [Tabella Azienda]"));
    CaricaParametriAzienda();
    EXPECT_EQ(Contesto().DecimaliPrezzi, 2);
    EXPECT_EQ(Contesto().DecimaliImporti, 0);
    EXPECT_EQ(Contesto().SimboloValutaConto, QStringLiteral("Lit. "));

    forms::ScriptedPrompter p;
    ImpostaFineProgramma([] { throw Ended{}; });
    db.Execute(QStringLiteral("DROP TABLE [Tabella Azienda]"));
    EXPECT_THROW(CaricaParametriAzienda(), Ended);
    ImpostaFineProgramma(nullptr);
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_TRUE(p.shown[0].prompt.startsWith(QStringLiteral("Errore non gestito. Codice: 3078 ")));
    EXPECT_EQ(p.shown[0].title, QStringLiteral("KestroNova"));
}

TEST(DatabasePassword, IsSetCheckedAskedForAndChanged)
{
    TestCompany company;
    company.openDemo();
    const QString path = Contesto().FileArchivioAzienda;
    Contesto().DbAzienda.Close();
    forms::ScriptedPrompter p;
    EXPECT_FALSE(PresentePasswordInDB(path));
    EXPECT_TRUE(ImpostaPasswordDB(path, QString(), QStringLiteral("uno")));
    EXPECT_TRUE(PresentePasswordInDB(path));
    EXPECT_FALSE(VerificaPasswordDB(path, QStringLiteral("due")));
    EXPECT_TRUE(VerificaPasswordDB(path, QStringLiteral("uno")));
    EXPECT_TRUE(ImpostaPasswordDB(path, QStringLiteral("uno"), QStringLiteral("due")));
    EXPECT_TRUE(VerificaPasswordDB(path, QStringLiteral("due")));
    // A wrong old password leaves the file as it was.
    EXPECT_FALSE(ImpostaPasswordDB(path, QStringLiteral("sbagliata"), QStringLiteral("tre")));
    EXPECT_TRUE(p.prompts().last().startsWith(QStringLiteral("Errore non gestito.\r3031 ")));
    EXPECT_TRUE(VerificaPasswordDB(path, QStringLiteral("due")));
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI~.MDB"))));

    QStringList typed{QStringLiteral("no"), QStringLiteral("due")};
    ImpostaRichiestaPassword([&](const QString &name, QString &pw) {
        EXPECT_EQ(name, QStringLiteral("DIMARCHI.MDB"));
        if (typed.isEmpty())
            return false;
        pw = typed.takeFirst();
        return true;
    });
    p.clear();
    QString pw;
    EXPECT_TRUE(ChiediPasswordDB(path, pw));
    EXPECT_EQ(pw, QStringLiteral("due"));
    EXPECT_EQ(p.prompts(), QStringList{QStringLiteral("Password non valida.")});
    EXPECT_FALSE(ChiediPasswordDB(path, pw));      // cancelled
    EXPECT_TRUE(pw.isEmpty());
    // A ";" is part of the password, not the end of it.
    const QString conPuntoEVirgola = QStringLiteral("ab;cd=1");
    EXPECT_TRUE(ImpostaPasswordDB(path, QStringLiteral("due"), conPuntoEVirgola));
    EXPECT_FALSE(VerificaPasswordDB(path, QStringLiteral("ab")));
    EXPECT_TRUE(VerificaPasswordDB(path, conPuntoEVirgola));
    QString memorizzata = conPuntoEVirgola;
    QString codificata = CodificaPassword(memorizzata);
    EXPECT_EQ(DecodificaPassword(codificata), conPuntoEVirgola);
    EXPECT_TRUE(ImpostaPasswordDB(path, conPuntoEVirgola, QString()));
    EXPECT_FALSE(PresentePasswordInDB(path));
}

// A stamped write compares the stamp with the record as it stands inside its
// transaction and asks only once that has ended: no transaction is open while
// the user answers, so another window saves meanwhile. "Sì" runs the write
// again, which asks anew when the record changed since the question, even
// saved again by the window the question named; "No" writes nothing. The
// window's own stamp writes at once, without a question.
TEST(RecordStamps, AStampedWriteAsksAgainstTheRecordInItsTransaction)
{
    TestCompany company;
    dao::Database db = company.openDemo();
    Contesto().NomeStazione = QStringLiteral("STAZIONE1");
    PrompterConAzione p;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Anagrafica Clienti"));
    rs.Index(QStringLiteral("PrimaryKey"));
    const auto cerca = [&rs] {
        rs.Seek(QStringLiteral("="), {QStringLiteral("000001")});
        return !rs.NoMatch();
    };
    const auto ragione = [&] { return cerca() ? rs(QStringLiteral("Ragione Sociale")).Value().toString() : QString(); };
    int esecuzioni = 0;
    // Window `hwnd` writes `testo` over the customer.
    const auto salva = [&](long hwnd, const QString &testo) {
        modRete::ScritturaMarcata marca(hwnd);
        return marca.Esegui([&] {
            ++esecuzioni;
            if (cerca() && marca.Libera(rs))
                modRete::ScriviMarcato(rs, false, hwnd, [&](dao::Recordset &w) { w(QStringLiteral("Ragione Sociale")) = testo; });
        });
    };
    ASSERT_TRUE(cerca());
    modRete::MarcaRecord(rs, 11);   // window A shows it
    EXPECT_TRUE(salva(11, QStringLiteral("A1")));
    EXPECT_EQ(ragione(), QStringLiteral("A1"));
    EXPECT_TRUE(p.shown.isEmpty());

    // B shows it; A's write is asked about and B saves twice while A's user
    // reads the question, its stamp the same both times.
    modRete::MarcaRecord(rs, 22);
    QStringList durante;
    int volte = 0;
    p.allaDomanda = [&] {
        durante << QString::number(Contesto().WsAzienda.transactionLevel());
        if (volte++ == 0)
            durante << (salva(22, QStringLiteral("B1")) ? QStringLiteral("B1") : QString());
    };
    p.answer(forms::vbYes);
    p.answer(forms::vbYes);
    esecuzioni = 0;
    EXPECT_TRUE(salva(11, QStringLiteral("A2")));
    EXPECT_EQ(p.shown.size(), 2);
    EXPECT_EQ(durante, (QStringList{QStringLiteral("0"), QStringLiteral("B1"), QStringLiteral("0")}));
    EXPECT_EQ(esecuzioni, 1 + 1 + 1 + 1);   // A, B's save, A asked again, A written
    EXPECT_EQ(ragione(), QStringLiteral("A2"));
    EXPECT_EQ(rs(QStringLiteral("hwnd")).Value().toLongLong(), 11);

    // "No": nothing of A's written.
    p.allaDomanda = nullptr;
    p.clear();
    modRete::MarcaRecord(rs, 22);
    p.answer(forms::vbNo);
    EXPECT_FALSE(salva(11, QStringLiteral("A3")));
    EXPECT_EQ(p.shown.size(), 1);
    EXPECT_EQ(ragione(), QStringLiteral("A2"));
    EXPECT_EQ(rs(QStringLiteral("hwnd")).Value().toLongLong(), 22);
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);
    rs.Close();
}

TEST(RecordStamps, AskBeforeOverwritingAnotherWindowsRecord)
{
    TestCompany company;
    dao::Database db = company.openDemo();
    Contesto().NomeStazione = QStringLiteral("STAZIONE1");
    forms::ScriptedPrompter p;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Anagrafica Clienti"));
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("000001")});
    ASSERT_FALSE(rs.NoMatch());
    rs.Edit();
    rs(QStringLiteral("hwnd")) = dao::Variant::null();
    rs(QStringLiteral("ClientName")) = dao::Variant::null();
    rs.Update();
    // A Null stamp is someone else's.
    EXPECT_TRUE(modRete::ScritturaMarcata(11).MarcaAltrui(rs));
    modRete::MarcaRecord(rs, 11);                  // window A shows it
    modRete::ScritturaMarcata a(11);
    EXPECT_TRUE(a.Libera(rs));
    modRete::MarcaRecord(rs, 22);                  // window B shows it
    EXPECT_TRUE(modRete::ScritturaMarcata(22).Libera(rs));
    EXPECT_TRUE(p.shown.isEmpty());
    EXPECT_FALSE(a.Libera(rs));                    // A must not overwrite unasked
    p.answer(forms::vbNo);
    EXPECT_FALSE(a.Chiedi());
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].prompt, QStringLiteral("Il record è stato variato da un altro utente/istanza.\rSi desidera proseguire sovrascrivendo le variazioni?"));
    EXPECT_EQ(p.shown[0].title, QStringLiteral("[Kestro Nova]"));
    EXPECT_EQ(p.shown[0].style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_FALSE(a.Libera(rs));
    p.answer(forms::vbYes);
    EXPECT_TRUE(a.Chiedi());
    EXPECT_TRUE(a.Libera(rs));                     // the record as it stood when asked
    // Another station with the same handle is someone else too.
    Contesto().NomeStazione = QStringLiteral("stazione1");
    EXPECT_TRUE(modRete::ScritturaMarcata(22).MarcaAltrui(rs));
    // In edit state the stamp is only set; the caller updates.
    rs.Edit();
    modRete::MarcaRecord(rs, 33);
    EXPECT_EQ(rs.EditMode(), dao::dbEditInProgress);
    rs.Update();
    EXPECT_EQ(rs(QStringLiteral("hwnd")).Value().toLongLong(), 33);
    EXPECT_EQ(modRete::UtentiCollegati(Contesto().FileArchivioAzienda), 1);
}

TEST(Transactions, RunOnTheCompanyWorkspace)
{
    TestCompany company;
    dao::Database db = company.openDemo();
    auto count = [&] { return db.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM Nazioni"), dao::dbOpenSnapshot)(QStringLiteral("N")).Value().toInt(); };
    const int before = count();
    modRete::IniziaTransazione();
    db.Execute(QStringLiteral("DELETE FROM Nazioni"));
    EXPECT_EQ(count(), 0);
    modRete::AnnullaTransazione();
    EXPECT_EQ(count(), before);
    modRete::IniziaTransazione();
    db.Execute(QStringLiteral("DELETE FROM Nazioni"));
    modRete::ConfermaTransazione();
    EXPECT_EQ(count(), 0);
}
