// Every operation that rewrites a company file, interrupted at each of its
// steps: by a write that fails after some bytes, by a rename that fails, and
// by the end of the process itself (a child process killed at that step, as a
// power cut would). The file is always the old one byte for byte or the new
// one complete, keeps its mode and group, and the operation runs again over
// what an interruption left behind.
#include "ArchiviAzienda.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "GestioneAziende.h"
#include "GestioneCopie.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmCopie.h"
#include "frmManutenzioneArchivi.h"
#include "SchemaText.h"
#include "modConversioneArchivi.h"
#include "sistema.h"
#include "support/Attributi.h"
#include "support/DiscoPieno.h"
#include "support/Errori.h"
#include "support/Giornale.h"
#include "support/PuntiDiArresto.h"
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <sys/stat.h>

using FunzioniComuni::Contesto;

namespace {

const QString kNuova = QStringLiteral("Nuova;1");

QByteArray impronta(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The records of every table, read through the engine.
QMap<QString, long> conteggi(const QString &file, const QString &password = {})
{
    QMap<QString, long> n;
    dao::Database db = dao::DBEngine::OpenDatabase(file, false, true, QStringLiteral(";PWD=") + password);
    const dao::TableDefs t = db.TableDefs();
    for (int i = 0; i < t.Count(); ++i)
        if (!t[i].Name().startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            n.insert(t[i].Name(), t[i].RecordCount());
    db.Close();
    return n;
}

// The engine error a message tells the user of: the disk-full message, or
// the number after "Codice: " or after the line break of "Errore non gestito.".
int numeroDi(const QString &messaggio)
{
    if (messaggio.contains(QLatin1String("Spazio su disco insufficiente.")))
        return dao::errDiskFull;
    const QRegularExpressionMatch c = QRegularExpression(QStringLiteral("(?:Codice: |\\r)(\\d+)")).match(messaggio);
    return c.hasMatch() ? c.captured(1).toInt() : -1;
}

// The work files an operation leaves while it runs, and journals.
QStringList avanzi(const QStringList &cartelle)
{
    QStringList trovati;
    for (const QString &c : cartelle)
        for (const QString &f : QDir(c).entryList({QStringLiteral("*~tmp"), QStringLiteral("*.TMP"), QStringLiteral("*~.MDB"),
                                                   QStringLiteral("*-journal")},
                                                  QDir::Files))
            trovati << f;
    return trovati;
}

struct Passo {
    sistema::Passo passo;
    QString file;
    qint64 dimensione;
};

// An operation: the files as they are before it, the operation as its window
// runs it on the closed database (0, or the engine error it ended with), and
// what is wrong with its target as the complete new file (nothing: empty).
struct Operazione {
    const char *nome;
    QString bersaglio;
    std::function<void()> prepara;
    std::function<int()> esegui;
    std::function<QString()> nuovo;
};

class FileAzienda : public ShellTest {
protected:
    FileAzienda()
    {
        apriDemo();
        Contesto().DbAzienda.Close();
        // A prototype that asks one field more of the demonstration company.
        QFile::remove(prototipo());
        schema::Catalogue c;
        schema::readSchemaText(QStringLiteral("TABLE \"Nazioni\"\n  \"Codice ISO\" Text(2)\nEND\n"), prototipo(), c);
        dao::Database p = dao::DBEngine::CreateDatabase(prototipo());
        schema::buildInto(p, c, QStringLiteral("company"));
        p.Close();
        sistema::ImpostaApertura([](const QUrl &) { return true; });
        gruppo = altroGruppo();
    }
    ~FileAzienda() override
    {
        sistema::ImpostaGuasto({});
        sistema::ImpostaApertura({});
    }

    QString azienda() const { return Contesto().FileArchivioAzienda; }
    QString prototipo() const { return company.dir.file(QStringLiteral("KestroNova.mdb")); }

    // The demonstration company's file, or another file, laid anew with the
    // mode and group the operations must keep.
    void posa(const QString &file, const std::function<void(dao::Database &)> &cambia = {})
    {
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(TestCompany::builtProgramFolder() + QStringLiteral("/DIMARCHI.MDB"), file));
        if (cambia) {
            dao::Database db = dao::DBEngine::OpenDatabase(file);
            cambia(db);
            db.Close();
        }
        ::chmod(QFile::encodeName(file).constData(), 0640);
        if (gruppo != gid_t(-1))
            (void)!::chown(QFile::encodeName(file).constData(), uid_t(-1), gruppo);
        modo = attributi(file);
    }
    static void menoUtenti(dao::Database &db) { db.Execute(QStringLiteral("DELETE FROM [Tabella utenti] WHERE UserName <> 'Supervisore'")); }

    std::vector<Operazione> operazioni()
    {
        const QString copia = GestioneCopie::FileCopiaInterna();
        const auto integro = [this](const QString &password) -> QString {
            if (giornale::controllo(azienda(), password) != QLatin1String("ok"))
                return QStringLiteral("damaged");
            return conteggi(azienda(), password) == prima ? QString() : QStringLiteral("records lost");
        };
        return {
            {"internal copy", copia,
             [=, this] {
                 posa(azienda());
                 QDir().mkpath(GestioneCopie::CartellaCopie());
                 posa(copia, menoUtenti);
             },
             [=] { return erroreDi(GestioneCopie::CopiaInterna); },
             [=, this] { return impronta(copia) == impronta(azienda()) ? QString() : QStringLiteral("not the company's bytes"); }},
            {"internal restore", azienda(),
             [=, this] {
                 QDir().mkpath(GestioneCopie::CartellaCopie());
                 posa(copia, menoUtenti);
                 posa(azienda());
                 prima = conteggi(copia);
             },
             [=] { return erroreDi(GestioneCopie::RipristinoInterno); },
             [=] { return integro(QString()); }},
            {"compaction", azienda(),
             [=, this] {
                 posa(azienda(), menoUtenti);
                 prima = conteggi(azienda());
             },
             [=, this] {
                 // As the maintenance window runs it: held exclusively, the safety copy, the compaction.
                 bool copiata = true;
                 const int n = erroreDi([&] {
                     ArchiviAzienda::ApriEsclusivo();
                     copiata = FunzioniComuni::CopiaArchivi();
                     if (copiata)
                         GestioneCopie::CompattaERipara();
                 });
                 ArchiviAzienda::Chiudi();
                 return copiata ? n : numeroDi(prompter.prompts().last());
             },
             [=] { return integro(QString()); }},
            {"password change", azienda(),
             [=, this] {
                 posa(azienda());
                 prima = conteggi(azienda());
             },
             [=, this] { return FunzioniComuni::ImpostaPasswordDB(azienda(), QString(), kNuova) ? 0 : numeroDi(prompter.prompts().last()); },
             [=] { return integro(kNuova); }},
            {"realignment", azienda(),
             [=, this] {
                 posa(azienda(), [](dao::Database &db) {
                     db.TableDefs()[QStringLiteral("Nazioni")].Fields().Delete(QStringLiteral("Codice ISO"));
                 });
                 prima = conteggi(azienda());
             },
             [=, this] {
                 QString pwd;
                 return modConversioneArchivi::EseguiAllineamentoArchivi(prototipo(), azienda(), pwd)
                            ? 0
                            : numeroDi(prompter.prompts().last());
             },
             [=, this] {
                 const QString e = integro(QString());
                 if (!e.isEmpty())
                     return e;
                 dao::Database db = dao::DBEngine::OpenDatabase(azienda(), false, true);
                 const bool campo = db.TableDefs()[QStringLiteral("Nazioni")].Fields().contains(QStringLiteral("Codice ISO"));
                 db.Close();
                 return campo ? QString() : QStringLiteral("not aligned");
             }},
        };
    }

    // The steps of one run, recorded as they happen, and how long it took.
    QVector<Passo> passi(const Operazione &op, qint64 *durata = nullptr)
    {
        QVector<Passo> p;
        op.prepara();
        QElapsedTimer orologio;
        orologio.start();
        sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &f, qint64 n) {
            p << Passo{passo, f, n};
            return 0;
        });
        const int r = op.esegui();
        if (durata)
            *durata = orologio.nsecsElapsed() / 1000;
        sistema::ImpostaGuasto({});
        EXPECT_EQ(r, 0);
        EXPECT_EQ(op.nuovo(), QString());
        return p;
    }

    // The operation in a process of its own, which dies at step `k` (from 0).
    int uccisaAl(const Operazione &op, int k)
    {
        return inAltroProcesso([&] {
            int n = 0;
            sistema::ImpostaGuasto([&](sistema::Passo, const QString &, qint64) {
                if (n++ == k)
                    finisceQui();
                return 0;
            });
            op.esegui();
            return 0;
        });
    }

    QStringList cartelle() const { return {company.dir.file(QStringLiteral("ARCHIVI")), GestioneCopie::CartellaCopie()}; }

    gid_t gruppo = gid_t(-1);
    struct stat modo = {};
    QMap<QString, long> prima;
};

const char *nomePasso(sistema::Passo p)
{
    return p == sistema::Passo::Scrittura ? "write" : p == sistema::Passo::Rinomina ? "before the rename" : "after the rename";
}

} // namespace

TEST_F(FileAzienda, AKillAtAnyStepLeavesTheOldFileOrTheWholeNewOne)
{
    for (const Operazione &op : operazioni()) {
        SCOPED_TRACE(op.nome);
        qint64 durata = 0;
        const QVector<Passo> p = passi(op, &durata);
        ASSERT_FALSE(p.isEmpty());
        const QVector<int> punti = puntiDiArresto(p);
        const auto vecchioONuovo = [&](const QByteArray &vecchio) {
            if (impronta(op.bersaglio) != vecchio) {
                EXPECT_EQ(op.nuovo(), QString());
            }
            EXPECT_FALSE(QFile::exists(FunzioniComuni::GiornaleDatabase(op.bersaglio)));
        };
        for (int k : punti) {
            SCOPED_TRACE(testing::Message() << "killed at step " << k << ": " << nomePasso(p[k].passo) << " of "
                                            << QFileInfo(p[k].file).fileName().toStdString() << " (" << p[k].dimensione << " bytes)");
            op.prepara();
            const QByteArray vecchio = impronta(op.bersaglio);
            ASSERT_EQ(uccisaAl(op, k), 128 + SIGKILL);
            vecchioONuovo(vecchio);
            if (impronta(op.bersaglio) == vecchio) {
                EXPECT_TRUE(p[k].passo != sistema::Passo::Rinominato || p[k].file != op.bersaglio) << "the new file was in place";
            }
        }
        // Between the steps the engine writes files of its own (compaction,
        // alignment): killed at moments spread over a run's length.
        QRandomGenerator caso(46);
        for (int i = 0; i < 4; ++i) {
            const long dopo = long(caso.bounded(durata + 1));
            SCOPED_TRACE(testing::Message() << "killed after " << dopo << " microseconds");
            op.prepara();
            const QByteArray vecchio = impronta(op.bersaglio);
            inAltroProcessoFinoA([&] { return op.esegui(); }, dopo);
            vecchioONuovo(vecchio);
        }
        // Killed half-way through a write, or else just before the last
        // rename, then run again over the work file left behind.
        QVector<int> scritture, rinomine;
        for (int k : punti)
            (p[k].passo == sistema::Passo::Scrittura ? scritture : rinomine) << k;
        const int meta = scritture.isEmpty() ? rinomine[rinomine.size() - 2] : scritture[scritture.size() / 2];
        ASSERT_EQ(p[meta].passo, scritture.isEmpty() ? sistema::Passo::Rinomina : sistema::Passo::Scrittura);
        op.prepara();
        ASSERT_EQ(uccisaAl(op, meta), 128 + SIGKILL);
        EXPECT_FALSE(avanzi(cartelle()).isEmpty()) << "a work file is left";
        prompter.clear();
        EXPECT_EQ(op.esegui(), 0) << prompter.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(op.nuovo(), QString());
        EXPECT_EQ(avanzi(cartelle()), QStringList());
        EXPECT_EQ(attributi(op.bersaglio).st_mode & 0777, modo.st_mode & 0777);
        EXPECT_EQ(attributi(op.bersaglio).st_gid, modo.st_gid);
    }
}

// A station working in the company through its private copy (a statistics
// print, the inventory, a trial run of deferred invoicing) has the company
// open: every hold of the file refuses while it is there, the file as it
// was, and the station goes back to it afterwards; gone, the same hold goes
// through. The deletion of the company last.
TEST_F(FileAzienda, EveryHoldRefusesWhileAStationWorksOnItsPrivateCopy)
{
    std::vector<Operazione> tenute;
    for (const Operazione &op : operazioni())
        if (op.bersaglio == azienda())
            tenute.push_back(op);
    tenute.push_back({"reset or year-end closing", azienda(), [this] { posa(azienda()); },
                      [] {
                          const int n = AzzeraArchivi::PreparaArchivi();
                          ArchiviAzienda::Chiudi();
                          return n;
                      },
                      [] { return QString(); }});
    tenute.push_back({"deletion", azienda(),
                      [this] {
                          posa(azienda());
                          ASSERT_TRUE(FunzioniComuni::ScriviParametriAzienda(QStringLiteral("DIM"), QString(), company.dir.file(QStringLiteral("ARCHIVI")),
                                                                             QStringLiteral("STAZIONE1"), QStringLiteral("0"), QStringLiteral("admin"), QString()));
                      },
                      [this] { return GestioneAziende::EliminaAzienda(QStringLiteral("DIM")) && !QFile::exists(azienda()) ? 0 : 1; },
                      [] { return QString(); }});
    auto &c = Contesto();
    for (const Operazione &op : tenute) {
        SCOPED_TRACE(op.nome);
        op.prepara();
        // The other station: on its copy at the first request, back on the company file at the second.
        AltraStazione stazione([&c, volta = 0]() mutable {
            if (volta++ == 0) {
                c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
                return FunzioniComuni::CreaArchiviTemporanei() && c.DbAzienda.Name() == FunzioniComuni::FileArchivioTemporaneo() ? 1 : 0;
            }
            if (!FunzioniComuni::ApriArchivioTemporaneo(true))
                return 2;
            c.DbAzienda.Close();
            return 0;
        });
        ASSERT_EQ(stazione.esegui(), 1);
        const QByteArray vecchio = impronta(azienda());
        prompter.clear();
        EXPECT_NE(op.esegui(), 0);
        EXPECT_EQ(impronta(azienda()), vecchio);
        EXPECT_EQ(stazione.esegui(), 0) << "the station finds its company file again";
        prompter.clear();
        EXPECT_EQ(op.esegui(), 0) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(FileAzienda, AFullDiskOrARefusedRenameLeavesTheOldFileAndNoWorkFile)
{
    for (const Operazione &op : operazioni()) {
        SCOPED_TRACE(op.nome);
        const QVector<Passo> p = passi(op);
        for (int k = 0; k < p.size(); ++k) {
            const bool scrittura = p[k].passo == sistema::Passo::Scrittura && p[k].dimensione > 100000
                                   && (k == 0 || p[k - 1].passo != sistema::Passo::Scrittura || p[k - 1].dimensione <= 100000
                                       || p[k - 1].file != p[k].file);
            if (!scrittura && p[k].passo != sistema::Passo::Rinomina)
                continue;
            // The settings file that records the copy's version is no part of the copy.
            if (QFileInfo(p[k].file).fileName().startsWith(QStringLiteral("convers.ini~"), Qt::CaseInsensitive))
                continue;
            SCOPED_TRACE(testing::Message() << "failing at step " << k << ": " << nomePasso(p[k].passo) << " of "
                                            << QFileInfo(p[k].file).fileName().toStdString());
            op.prepara();
            prompter.clear();
            const QByteArray vecchio = impronta(op.bersaglio);
            int n = 0;
            sistema::ImpostaGuasto([&](sistema::Passo, const QString &, qint64) { return n++ == k ? (scrittura ? ENOSPC : EIO) : 0; });
            EXPECT_EQ(op.esegui(), scrittura ? dao::errDiskFull : 75) << prompter.prompts().join(QLatin1Char('|')).toStdString();
            sistema::ImpostaGuasto({});
            EXPECT_EQ(impronta(op.bersaglio), vecchio);
            EXPECT_EQ(avanzi(cartelle()), QStringList());
        }
    }
}

// The engine's own writes of the new file (the export of a compaction or of a
// password change, the alignment of the copy) meet a full disk in either of
// the ways the engine reports one: the user is told of a full disk, the old
// file stays as it was and no work file is left.
TEST_F(FileAzienda, AFullDiskMetByTheEngineIsToldAsSuchAndLeavesTheOldFile)
{
    for (const Operazione &op : operazioni()) {
        const QString nome = QString::fromLatin1(op.nome);
        if (nome != QLatin1String("compaction") && nome != QLatin1String("password change") && nome != QLatin1String("realignment"))
            continue;
        for (const discopieno::Modo modo : {discopieno::Modo::Pieno, discopieno::Modo::ErroreScrittura}) {
            SCOPED_TRACE(testing::Message() << op.nome << (modo == discopieno::Modo::Pieno ? ", disk full" : ", write error ENOSPC"));
            op.prepara();
            prompter.clear();
            const QByteArray vecchio = impronta(op.bersaglio);
            int numero = 0;
            {
                // Every file the engine writes but the company's own.
                discopieno::Guasto guasto(modo, [az = azienda()](const QString &f) { return QDir::cleanPath(f) != QDir::cleanPath(az); });
                numero = op.esegui();
                EXPECT_GT(guasto.rifiuti(), 0);
            }
            EXPECT_EQ(numero, dao::errDiskFull) << prompter.prompts().join(QLatin1Char('|')).toStdString();
            // The password change and the realignment tell the user themselves.
            if (nome != QLatin1String("compaction")) {
                ASSERT_EQ(prompter.shown.size(), 1);
                EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Spazio su disco insufficiente."));
            }
            EXPECT_EQ(impronta(op.bersaglio), vecchio);
            EXPECT_EQ(avanzi(cartelle()), QStringList());
        }
    }
}

TEST_F(FileAzienda, AJournalLeftByADeadStationIsRolledBackNeverPlayedIntoAnotherFile)
{
    // The company's file, with a station dead in the middle of a transaction.
    const QString copia = GestioneCopie::FileCopiaInterna();
    QDir().mkpath(GestioneCopie::CartellaCopie());
    ASSERT_TRUE(giornale::aggiungiZavorra(azienda()));
    ASSERT_TRUE(giornale::lasciaGiornaleCaldo(azienda()));
    ASSERT_LT(giornale::righeIntatte(azienda()), 3000);
    GestioneCopie::CopiaInterna();
    EXPECT_EQ(giornale::righeIntatte(copia), 3000);
    EXPECT_EQ(giornale::controllo(copia), QStringLiteral("ok"));
    EXPECT_FALSE(QFile::exists(FunzioniComuni::GiornaleDatabase(azienda())));

    // The restore replaces a file with a journal beside it: the journal goes
    // with it, and the restored file holds what was copied.
    ASSERT_TRUE(giornale::lasciaGiornaleCaldo(azienda()));
    GestioneCopie::RipristinoInterno();
    EXPECT_FALSE(QFile::exists(FunzioniComuni::GiornaleDatabase(azienda())));
    EXPECT_EQ(conteggi(azienda()), conteggi(copia));
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    Contesto().DbAzienda.Close();
    EXPECT_EQ(giornale::righeIntatte(azienda()), 3000);
    EXPECT_EQ(giornale::controllo(azienda()), QStringLiteral("ok"));

    // A restore over a company file the engine cannot open still goes.
    QFile rotto(azienda());
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rotto.write(QByteArray(5000, 'x'));
    rotto.close();
    GestioneCopie::RipristinoInterno();
    EXPECT_EQ(conteggi(azienda()), conteggi(copia));
}

TEST_F(FileAzienda, TheWindowsTellOfAFullDisk)
{
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    sistema::ImpostaGuasto([](sistema::Passo p, const QString &, qint64 n) { return p == sistema::Passo::Scrittura && n > 100000 ? ENOSPC : 0; });
    const QByteArray vecchia = impronta(azienda());
    {
        frmCopie f;
        f.Show();
        clicca(f.cmdOk);
        EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Ho avuto problemi durante il backup/ripristino!\rSpazio su disco insufficiente."),
                              forms::vbExclamation, QStringLiteral("GESTIONE COPIE - Comando OK")));
        f.Unload();
    }
    prompter.clear();
    {
        frmManutenzioneArchivi f;
        f.Show();
        QTest::mouseClick(f.optManutenzione[0], Qt::LeftButton, {}, QPoint(5, 5));
        clicca(f.cmdOk);
        EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Spazio su disco insufficiente."), forms::vbExclamation,
                              QStringLiteral("Copia degli archivi")));
    }
    EXPECT_EQ(impronta(azienda()), vecchia);
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
}
