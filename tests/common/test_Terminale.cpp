// The data terminal: the command string, the receive step with its messages,
// the file-based stand-in and the lines of the received file.
#include "FunzioniComuniAnsi.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniTerminale.h"
#include "prompter.h"
#include "support/Company.h"
#include "support/Processo.h"
#include "sistema.h"
#include "terminale.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace FunzioniComuni;

namespace {

void scrivi(const QString &path, const QByteArray &dati)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// The settings of a Uniterminal receiving into the company's folder through
// the stand-in; its drop file.
QString conDeposito(const TestCompany &company)
{
    const QString deposito = company.dir.file(QStringLiteral("deposito.txt"));
    scrivi(FileBarcodeIni(), "Lettore barcode predefinito=0\r\nFile deposito Uniterminal B30=" + deposito.toUtf8()
                                 + "\r\nStringa comando Uniterminal B30="
                                 + ComandoUniterminalB30(0, BaudB30(0), QStringLiteral("1"), company.dir.path()).toUtf8() + "\r\n");
    return deposito;
}

// A terminal answering with a code and recording the commands it was given.
struct TerminaleFinto {
    explicit TerminaleFinto(int codice)
    {
        sistema::ImpostaTerminale([this, codice](const QByteArray &c) {
            comandi.push_back(c);
            return codice;
        });
    }
    ~TerminaleFinto() { sistema::ImpostaTerminale({}); }
    QList<QByteArray> comandi;
};

} // namespace

TEST(Terminale, CommandStringFromTheSettings)
{
    struct Caso { int porta; int baud; long id; const char *cartella; const char *atteso; };
    const Caso casi[] = {
        {1, 0, 5, "C:\\Prog", "p=2,b=9600,i=5,f=unitermi.txt,path=C:\\Prog"},
        {0, 3, 0, "/opt/kestronova", "p=1,b=1200,i=0,f=unitermi.txt,path=/opt/kestronova"},
        {3, 2, 300, "/a b/", "p=4,b=2400,i=300,f=unitermi.txt,path=/a b/"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ComandoUniterminalB30(c.porta, BaudB30(c.baud), QString::number(c.id), QString::fromLatin1(c.cartella)),
                  QString::fromLatin1(c.atteso));
    EXPECT_EQ(BaudB30(1), QStringLiteral("4800"));
}

// The identifier as the settings keep it: a whole number as typed, however
// many its digits, never another number; only digits reach the command.
TEST(Terminale, TheIdentifierIsAWholeNumberAsTyped)
{
    const struct {
        const char *testo, *atteso;
    } casi[] = {
        {"", "0"}, {"  ", "0"}, {"007", "7"}, {"255", "255"}, {"256", "256"}, {"0000", "0"},
        {"99999999999999999999", "99999999999999999999"},
        {"9223372036854775808", "9223372036854775808"},
        {"12abc", "12"},
        {"99999999999999999999,path=/tmp", "99999999999999999999"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(IdTerminaleB30(QString::fromLatin1(c.testo)), QString::fromLatin1(c.atteso)) << c.testo;
}

TEST(Terminale, ReceiveStepCallsTheTerminalAndWarnsByReturnCode)
{
    TestCompany company;
    scrivi(FileBarcodeIni(), "Lettore barcode predefinito=0\r\nStringa comando Uniterminal B30=p=1,b=9600,i=0,f=unitermi.txt,path=/x\r\n");
    struct Caso { int codice; bool ricevuto; const char *messaggio; };
    const Caso casi[] = {
        {0, true, nullptr},
        {-2100, false, nullptr},
        {-2000, false, "Errore di apertura porta seriale, risorsa in uso. Codice errore: -2000"},
        {-3000, false, "Errore di creazione file di ricezione. Codice errore: -3000"},
        {-3100, false, "Errore di mancato handshacking tra Pc e B30. Codice errore: -3100"},
        {-7, false, "Errore non gestito. Codice errore: -7"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        scrivi(company.dir.file(QStringLiteral("unitermi.TXT")), "vecchio");
        forms::ScriptedPrompter p;
        TerminaleFinto t(c.codice);
        EXPECT_EQ(RiceviDaTerminale(QStringLiteral("Movimenti")), c.ricevuto);
        ASSERT_EQ(t.comandi.size(), 1);
        EXPECT_EQ(t.comandi[0], QByteArray("p=1,b=9600,i=0,f=unitermi.txt,path=/x"));
        EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("unitermi.TXT"))));   // the old file goes first
        EXPECT_EQ(p.beeps, c.ricevuto ? 0 : 1);
        if (c.messaggio) {
            ASSERT_EQ(p.shown.size(), 1);
            EXPECT_EQ(p.shown[0].prompt, QString::fromLatin1(c.messaggio));
            EXPECT_EQ(p.shown[0].title, QStringLiteral("Movimenti"));
        } else {
            EXPECT_TRUE(p.shown.isEmpty());
        }
    }
}

TEST(Terminale, OnlyTheUniterminalAsDefaultReaderReceives)
{
    TestCompany company;
    for (const char *ini : {"", "Lettore barcode predefinito=1\r\n", "Lettore barcode predefinito=2\r\n",
                            "Lettore barcode predefinito=\r\n"}) {
        SCOPED_TRACE(ini);
        if (*ini)
            scrivi(FileBarcodeIni(), ini);
        forms::ScriptedPrompter p;
        TerminaleFinto t(0);
        EXPECT_FALSE(RiceviDaTerminale(QStringLiteral("x")));
        EXPECT_TRUE(t.comandi.isEmpty());
        EXPECT_TRUE(p.shown.isEmpty());
    }
}

TEST(Terminale, StandInCopiesTheDropFileWhereTheCommandSays)
{
    TestCompany company;
    const QString deposito = conDeposito(company);
    const QByteArray articoli = "ART1                          x                 5\r\nCaff\xe8                            \r\n";
    scrivi(deposito, articoli);
    forms::ScriptedPrompter p;
    ASSERT_TRUE(RiceviDaTerminale(QStringLiteral("x")));
    EXPECT_EQ(leggi(company.dir.file(QStringLiteral("unitermi.txt"))), articoli);
    EXPECT_FALSE(QFile::exists(deposito));   // the transfer empties the terminal's memory
    bool ok = false;
    const auto righe = LeggiFileTerminale(FileUnitermi(), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].codice, QStringLiteral("Caffè"));

    // Nothing left to receive: no handshake.
    EXPECT_FALSE(RiceviDaTerminale(QStringLiteral("x")));
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].prompt, MessaggioRicezione(-3100));
    EXPECT_FALSE(QFile::exists(company.dir.file(QStringLiteral("unitermi.txt"))));

    // A folder that cannot be written, or no folder in the command.
    scrivi(deposito, articoli);
    EXPECT_EQ(sistema::RiceviDaDeposito("p=1,b=9600,i=0,f=unitermi.txt,path=/nessuna/cartella", deposito), -3000);
    EXPECT_EQ(sistema::RiceviDaDeposito("p=1,b=9600,i=0,f=unitermi.txt", deposito), -3000);
    EXPECT_TRUE(QFile::exists(deposito));   // nothing was received
    // A folder with a comma in its name runs to the end of the command.
    QDir().mkpath(company.dir.file(QStringLiteral("a,b")));
    EXPECT_EQ(sistema::RiceviDaDeposito("f=unitermi.txt,path=" + company.dir.file(QStringLiteral("a,b")).toUtf8(), deposito), 0);
    EXPECT_EQ(leggi(company.dir.file(QStringLiteral("a,b/unitermi.txt"))), articoli);
}

// A receive file whose name stands for a pipe or a folder is refused at
// once with the receiving file's message, and the terminal keeps its items
// for a receive that can write; a drop file that is a pipe answers nothing,
// and the lines of a pipe are not read. Nothing waits on a pipe.
TEST(Terminale, AReceiveFileThatIsNoFileIsRefusedWithoutWaiting)
{
    TestCompany company;
    const QString deposito = conDeposito(company);
    const QString ricevuto = company.dir.file(QStringLiteral("unitermi.txt"));
    const QByteArray articoli = "ART1                          x                 5\r\n";
    const struct {
        const char *nome;
        std::function<bool()> crea, togli;
    } casi[] = {
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(ricevuto).constData(), 0644) == 0; }, [&] { return QFile::remove(ricevuto); }},
        {"folder", [&] { return QDir().mkpath(ricevuto); }, [&] { return QDir(ricevuto).removeRecursively(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        scrivi(deposito, articoli);
        ASSERT_TRUE(c.crea());
        forms::ScriptedPrompter p;
        EXPECT_FALSE(RiceviDaTerminale(QStringLiteral("x")));
        EXPECT_EQ(p.prompts(), QStringList{MessaggioRicezione(sistema::kB30FileRicezione)});
        EXPECT_EQ(leggi(deposito), articoli);   // nothing received
        ASSERT_TRUE(c.togli());
        ASSERT_TRUE(RiceviDaTerminale(QStringLiteral("x")));
        EXPECT_EQ(leggi(ricevuto), articoli);
        EXPECT_EQ(QDir(company.dir.path()).entryList({QStringLiteral("unitermi*"), QStringLiteral("deposito*")}, QDir::AllEntries | QDir::System),
                  QStringList{QStringLiteral("unitermi.txt")});
        QFile::remove(ricevuto);
    }

    ASSERT_EQ(::mkfifo(QFile::encodeName(deposito).constData(), 0644), 0);
    EXPECT_EQ(sistema::RiceviDaDeposito(ComandoUniterminalB30(0, BaudB30(0), QStringLiteral("1"), company.dir.path()).toUtf8(), deposito),
              sistema::kB30Handshake);
    const QString tubo = company.dir.file(QStringLiteral("Tubo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0644), 0);
    bool ok = true;
    EXPECT_TRUE(LeggiFileTerminale(tubo, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

// A receive killed just before or just after the received file takes its
// name: the terminal keeps its items until the file is in place, and the
// next receive gives the file a receive alone gives, the folder holding
// nothing else.
TEST(Terminale, AReceiveKilledOnTheWayLeavesTheNextOneTheWholeFile)
{
    TestCompany company;
    const QString deposito = conDeposito(company);
    const QByteArray articoli = "ART1                          x                 5\r\nART2                          y                12\r\n";
    const auto cartella = [&] {
        return QDir(company.dir.path()).entryList({QStringLiteral("unitermi*"), QStringLiteral("deposito*")}, QDir::AllEntries | QDir::System);
    };
    forms::ScriptedPrompter p;
    scrivi(deposito, articoli);
    ASSERT_TRUE(RiceviDaTerminale(QStringLiteral("x")));
    const QByteArray solo = leggi(company.dir.file(QStringLiteral("unitermi.txt")));
    const QStringList cartellaSolo = cartella();
    ASSERT_EQ(solo, articoli);

    for (const sistema::Passo fermata : {sistema::Passo::Scrittura, sistema::Passo::Rinomina, sistema::Passo::Rinominato}) {
        SCOPED_TRACE(int(fermata));
        scrivi(deposito, articoli);
        const int fine = inAltroProcesso([&] {
            sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &f, qint64) {
                if (passo == fermata && f.contains(QStringLiteral("unitermi.txt")))
                    finisceQui();
                return 0;
            });
            RiceviDaTerminale(QStringLiteral("x"));
            return 0;
        });
        ASSERT_EQ(fine, 128 + SIGKILL);
        EXPECT_EQ(leggi(deposito), articoli);   // the terminal's items kept
        ASSERT_TRUE(RiceviDaTerminale(QStringLiteral("x")));
        EXPECT_EQ(leggi(company.dir.file(QStringLiteral("unitermi.txt"))), solo);
        EXPECT_EQ(cartella(), cartellaSolo);
    }
    EXPECT_TRUE(p.shown.isEmpty());
}

TEST(Terminale, LinesOfTheReceivedFile)
{
    const QString blank30(30, QLatin1Char(' '));
    struct Caso { QString riga; const char *codice; double quantita; };
    const Caso casi[] = {
        {QStringLiteral("ART1") + QString(43, QLatin1Char(' ')) + QStringLiteral("  7"), "ART1", 7},
        {QStringLiteral("123456789012345678901234567890") + QString(17, QLatin1Char('x')) + QStringLiteral("012"),
         "1234567890123456789012345", 12},
        {QStringLiteral("  CODE  ") + QString(39, QLatin1Char(' ')) + QStringLiteral("abc"), "CODE", 0},
        {QStringLiteral("SHORT"), "SHORT", 0},
        {QStringLiteral("Q") + QString(46, QLatin1Char(' ')) + QStringLiteral("999"), "Q", 999},
        {QStringLiteral("Q") + QString(46, QLatin1Char(' ')) + QStringLiteral("9e9"), "Q", 999},
        {blank30 + QString(17, QLatin1Char(' ')) + QStringLiteral("  5"), "", 5},
        {QString(), "", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        const RigaTerminale r = LeggiRigaTerminale(c.riga);
        EXPECT_EQ(r.codice, QString::fromLatin1(c.codice));
        EXPECT_DOUBLE_EQ(r.quantita, c.quantita);
    }

    TempDir dir;
    const QString file = dir.file(QStringLiteral("Unitermi.txt"));
    scrivi(file, "A\r\n" + QByteArray(60, ' ') + "\r\nB\n\nC");
    bool ok = false;
    const auto righe = LeggiFileTerminale(file, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(righe.size(), 3);   // blank codes skipped
    EXPECT_EQ(righe[0].codice + righe[1].codice + righe[2].codice, QStringLiteral("ABC"));
    LeggiFileTerminale(dir.file(QStringLiteral("assente.txt")), &ok);
    EXPECT_FALSE(ok);
}
