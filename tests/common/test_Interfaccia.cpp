// The small services of the interface and the operating system, and the files
// around the company database: work databases, private copy, safety copy.
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniInterfaccia.h"
#include "fixture.h"
#include "forms.h"
#include "prompter.h"
#include "sistema.h"
#include "support/Company.h"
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
    EXPECT_FALSE(QFile::exists(bak + QStringLiteral("~tmp")));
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
