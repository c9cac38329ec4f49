// The small services of the interface and the operating system, and the files
// around the company database: work databases, private copy, safety copy.
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniInterfaccia.h"
#include "fixture.h"
#include "forms.h"
#include "prompter.h"
#include "sistema.h"
#include "support/Attributi.h"
#include "support/Company.h"
#include "support/Processo.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QUrl>

using namespace FunzioniComuni;

namespace {

class Archivi : public testing::Test {
protected:
    Archivi()
    {
        assicuraApplicazione();
        company.layProgramFolder();
        company.openDemo();
    }
    TestCompany company;
    forms::ScriptedPrompter prompter;
};

long contaUtenti(dao::Database db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM [Tabella utenti]"));
    const long n = rs(QStringLiteral("N")).Value().toLongLong();
    rs.Close();
    return n;
}

} // namespace

TEST_F(Archivi, WorkDatabasesAreRefreshedAndCreatedWhenMissing)
{
    const QString elab = company.dir.file(QStringLiteral("ARCHIVI/DIMELAB.MDB")), stam = company.dir.file(QStringLiteral("ARCHIVI/DIMSTAM.MDB"));
    NomiArchiviTemporanei();
    ASSERT_TRUE(QFile::exists(elab));
    ASSERT_TRUE(QFile::exists(stam));
    // ELAB is replaced at every start, STAM kept.
    for (const QString &f : {elab, stam}) {
        QFile x(f);
        ASSERT_TRUE(x.open(QIODevice::Append));
        x.write("segno");
    }
    NomiArchiviTemporanei();
    EXPECT_EQ(QFileInfo(elab).size(), QFileInfo(company.dir.file(QStringLiteral("kestroelab.mdb"))).size());
    EXPECT_EQ(QFileInfo(stam).size(), QFileInfo(company.dir.file(QStringLiteral("KESTROSTAM.MDB"))).size() + 5);
    // A work database another station has open is not overwritten.
    dao::Database altra = dao::DBEngine::OpenDatabase(elab);
    try {
        NomiArchiviTemporanei();
        ADD_FAILURE() << "overwritten while open";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), 70);
    }
    altra.Close();
}

// Two stations starting the company at the same moment refresh its work
// database each through a work file of its own: every start goes through,
// and nothing is left beside the file. A refresh killed half-way leaves its
// work file, which the next start of the station removes.
TEST_F(Archivi, TwoStationsStartingTogetherBothRefreshTheWorkDatabase)
{
    const QString elab = company.dir.file(QStringLiteral("ARCHIVI/DIMELAB.MDB"));
    Contesto().DbAzienda.Close();
    int via[2];
    ASSERT_EQ(::pipe(via), 0);
    const auto stazione = [&] {
        return processo::figlio([&] {
            char k = 0;
            if (::read(via[0], &k, 1) != 1)
                return 99;
            int fallite = 0;
            for (int i = 0; i < 25; ++i) {
                try {
                    NomiArchiviTemporanei();
                } catch (const dao::DaoError &) {
                    ++fallite;
                }
            }
            return fallite;
        });
    };
    const pid_t uno = stazione(), due = stazione();
    const char k[2] = {1, 1};
    ASSERT_EQ(::write(via[1], k, 2), 2);
    EXPECT_EQ(processo::esito(uno), 0);
    EXPECT_EQ(processo::esito(due), 0);
    ::close(via[0]);
    ::close(via[1]);
    EXPECT_EQ(QFileInfo(elab).size(), QFileInfo(company.dir.file(QStringLiteral("kestroelab.mdb"))).size());
    EXPECT_EQ(sistema::LavoriAccanto(elab), QStringList());

    EXPECT_EQ(inAltroProcesso([] {
                  sistema::ImpostaGuasto([](sistema::Passo p, const QString &, qint64 n) {
                      if (p == sistema::Passo::Scrittura && n > 0)
                          finisceQui();
                      return 0;
                  });
                  NomiArchiviTemporanei();
                  return 0;
              }),
              128 + SIGKILL);
    EXPECT_EQ(sistema::LavoriAccanto(elab).size(), 1);
    NomiArchiviTemporanei();
    EXPECT_EQ(sistema::LavoriAccanto(elab), QStringList());
}

// The user's work folder holds the company's figures in clear: it is the
// user's alone, an older version's open folder made so too, and so are the
// files in it. What a program killed before it could remove its work files
// left goes at the next use of the folder, and so does the private copy an
// older version named for the job; a living program's files stay, until
// that program ends.
TEST_F(Archivi, TheWorkFolderIsTheUsersAloneAndKeepsNothingOfEndedPrograms)
{
    const QString cartella = company.dir.file(QStringLiteral("cache/KestroNova/Temp"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    Contesto().DbAzienda.Close();
    // A program killed with its plan written and its analysis folder made.
    EXPECT_EQ(inAltroProcesso([] {
                  QFile piano(FileDiLavoro(QStringLiteral("FATTDIFF.TXT")));
                  if (!piano.open(QIODevice::WriteOnly) || !QDir().mkpath(FileDiLavoro(QStringLiteral("Fabbisogno")) + QStringLiteral("-abc123"))
                      || !QFile(FileDiLavoro(QStringLiteral("Fabbisogno")) + QStringLiteral("-abc123/ELAB.MDB")).open(QIODevice::WriteOnly))
                      return 1;
                  finisceQui();
              }),
              128 + SIGKILL);
    // The private copy as an older version named it, and the folder as it left it: open to all.
    const QStringList vecchi = {cartella + QStringLiteral("/~KESTROOLD.MDB"), cartella + QStringLiteral("/~KESTROOLD.ldb")};
    ASSERT_TRUE(QFile::copy(Contesto().FileArchivioAzienda, vecchi[0]));
    QFile(vecchi[1]).open(QIODevice::WriteOnly);
    ASSERT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
    for (const QString &c : {cartella, QFileInfo(cartella).path()})
        ::chmod(QFile::encodeName(c).constData(), 0755);
    ASSERT_TRUE(ApriArchivioTemporaneo(false));

    const QString mio = FileDiLavoro(QStringLiteral("schearti.txt"));
    ASSERT_TRUE(ScriviRighe(mio, {QStringLiteral("VT0435TC   1.030")}));
    EXPECT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QFileInfo(mio).fileName()});
    for (const QString &c : {cartella, QFileInfo(cartella).path()})
        EXPECT_EQ(attributi(c).st_mode & 0777, 0700u) << c.toStdString();
    EXPECT_EQ(attributi(mio).st_mode & 0777, 0600u);
    CancellaFileDiLavoroDelProcesso();
    EXPECT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Archivi, TheTrialCopyIsPrivateAndLeavesTheRealDatabaseAlone)
{
    auto &c = Contesto();
    const long prima = contaUtenti(c.DbAzienda);
    ASSERT_TRUE(CreaArchiviTemporanei());
    EXPECT_EQ(c.DbAzienda.Name(), FileArchivioTemporaneo());
    EXPECT_TRUE(FileArchivioTemporaneo().startsWith(company.dir.file(QStringLiteral("cache/"))));   // the user's own folder
    c.DbAzienda.Execute(QStringLiteral("DELETE FROM [Tabella utenti]"));
    EXPECT_EQ(contaUtenti(c.DbAzienda), 0);
    ASSERT_TRUE(ApriArchivioTemporaneo(true));
    EXPECT_EQ(c.DbAzienda.Name(), c.FileArchivioAzienda);
    EXPECT_EQ(contaUtenti(c.DbAzienda), prima);
    EXPECT_TRUE(prompter.shown.isEmpty());
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(Archivi, TheSafetyCopyKeepsThePassword)
{
    auto &c = Contesto();
    c.DbAzienda.Close();
    ASSERT_TRUE(ImpostaPasswordDB(c.FileArchivioAzienda, QString(), QStringLiteral("Chiave")));
    c.PasswordDatabase = QStringLiteral("Chiave");
    ASSERT_TRUE(ApriArchivioTemporaneo(false));
    ASSERT_TRUE(CopiaArchivi()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    const QString bak = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK"));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Creata la copia di sicurezza ") + bak);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("CREAZIONE COPIA .BAK"));
    EXPECT_FALSE(VerificaPasswordDB(bak, QString()));
    EXPECT_TRUE(VerificaPasswordDB(bak, QStringLiteral("Chiave")));
    // A second copy replaces the first.
    EXPECT_TRUE(CopiaArchivi());
    // The real database missing: the error is reported, nothing is left open.
    c.DbAzienda.Close();
    c.FileArchivioAzienda = company.dir.file(QStringLiteral("ARCHIVI/NONCE.MDB"));
    prompter.clear();
    EXPECT_FALSE(ApriArchivioTemporaneo(false));
    EXPECT_FALSE(c.DbAzienda.isOpen());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(QStringLiteral("Errore non gestito. Codice: ")));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[Kestro Nova]"));
}

TEST_F(Archivi, ACopyWhoseBytesDoNotReachTheDiskAsReadIsRefused)
{
    // Bytes the disk changes under the copy being written: the copy is
    // refused as a fault of the file (the company file is not damaged), the
    // earlier safety copy stays, no work file is left.
    ASSERT_TRUE(CopiaArchivi());
    const QString bak = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK"));
    const auto contenuto = [](const QString &percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray prima = contenuto(bak);
    int scritture = 0;
    sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &file, qint64) {
        if (passo == sistema::Passo::Scrittura && ++scritture == 2) {
            QFile f(file);
            if (f.open(QIODevice::ReadWrite) && f.seek(100))
                f.write("guasto");
        }
        return 0;
    });
    prompter.clear();
    const bool copiata = CopiaArchivi();
    sistema::ImpostaGuasto({});
    ASSERT_GE(scritture, 2) << "the file is written in more than one piece";
    EXPECT_FALSE(copiata);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito. Codice: 75"));
    EXPECT_EQ(contenuto(bak), prima);
    EXPECT_EQ(sistema::LavoriAccanto(bak), QStringList());
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(Archivi, StructureOfTheDatabase)
{
    dao::Database db = Contesto().DbAzienda;
    EXPECT_TRUE(EsisteTabella(db, QStringLiteral("  Tabella utenti ")));
    EXPECT_FALSE(EsisteTabella(db, QStringLiteral("Tabella utenti2")));
    db.Execute(QStringLiteral("CREATE TABLE [Lavoro] ([Codice] TEXT(10))"));
    ASSERT_TRUE(EsisteTabella(db, QStringLiteral("Lavoro")));
    EliminaTabella(db, QStringLiteral("Lavoro"));
    EXPECT_FALSE(EsisteTabella(db, QStringLiteral("Lavoro")));
    EliminaTabella(db, QStringLiteral("Lavoro"));                     // nothing left to delete
    db.CreateQueryDef(QStringLiteral("Query prova"), QStringLiteral("SELECT * FROM [Tabella utenti]"));
    ASSERT_TRUE(db.QueryDefs().contains(QStringLiteral("Query prova")));
    EliminaQuery(db, QStringLiteral("Query prova"));
    EliminaQuery(db, QStringLiteral("Query prova"));
    EXPECT_FALSE(db.QueryDefs().contains(QStringLiteral("Query prova")));
}

TEST(Interfaccia, FilesAddressesAndTheImportWarning)
{
    assicuraApplicazione();
    TempDir dir;
    CancellaFile(dir.file(QStringLiteral("manca.txt")));              // nothing happens
    QFile f(dir.file(QStringLiteral("c.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CancellaFile(dir.file(QStringLiteral("c.txt")));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("c.txt"))));

    QList<QUrl> opened;
    sistema::ImpostaApertura([&](const QUrl &u) { opened << u; return true; });
    ApriEmail(nullptr, QString());
    ApriEmail(nullptr, QStringLiteral("info@ditta.it"));
    ApriSitoWeb(nullptr, QStringLiteral("www.ditta.it"));
    sistema::ImpostaApertura({});
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("mailto:info@ditta.it"));
    EXPECT_EQ(opened[2].toString(), QStringLiteral("http://www.ditta.it"));

    forms::ScriptedPrompter p;
    CursoreAttesa();
    AvvisoImportazione(QStringLiteral("Importazione METEL"));
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);            // as it was before
    CursoreNormale();
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].prompt, QStringLiteral("Prima di utilizzare il seguente programma si consiglia di eseguire le copie degli archivi."));
    EXPECT_EQ(p.shown[0].style, forms::vbQuestion | forms::vbOKOnly);
    EXPECT_EQ(p.shown[0].title, QStringLiteral("Importazione METEL"));
    EXPECT_EQ(p.beeps, 1);
    EXPECT_FALSE(EseguiEAttendi(QStringLiteral("comando-inesistente"), 1));
}

TEST(Interfaccia, TheFolderPickerOpensOnTheGivenFolder)
{
    assicuraApplicazione();
    TempDir dir;
    QString seen = QStringLiteral("none");
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            seen = d->directory().absolutePath();
            d->reject();
        }
    });
    EXPECT_EQ(SfogliaCartelle(dir.path(), nullptr, QStringLiteral("Cartella")), QString());
    EXPECT_EQ(seen, QDir(dir.path()).absolutePath());
}
