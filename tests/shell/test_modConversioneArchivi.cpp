// Realignment of company databases against the prototype: fixture databases
// built from schema text, the report read back line by line, and the
// company database checked after each outcome.
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "SchemaText.h"
#include "Utenti.h"
#include "fixture.h"
#include "frmAccesso.h"
#include "frmKestro.h"
#include "modConversioneArchivi.h"
#include "sistema.h"
#include "support/Giornale.h"
#include "support/Processo.h"
#include "support/UtentiDelGruppo.h"
#include "common/Testi.h"
#include "common/clsRicerca.h"
#include "com.h"
#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <sys/stat.h>

using FunzioniComuni::Contesto;
namespace mca = modConversioneArchivi;

namespace {

using FunzioniComuni::CR;
const QString kTrattini = QStringLiteral(" ") + QString(59, QLatin1Char('-'));

const char *kPrototipo = R"(
TABLE "Clienti"
  "Codice"    Text(6)  REQUIRED
  "Nome"      Text(40)
  "Citta"     Text(30) DEFAULT "MILANO"
  "Fido"      Currency DEFAULT 0
  INDEX "PrimaryKey" PRIMARY UNIQUE ("Codice")
  INDEX "Key Nome" ("Nome", "Codice" DESC)
  INDEX "Key Citta" ("Citta")
END
TABLE "Valute"
  "Codice"       Text(2)
  "Descrizione"  Text(30)
  INDEX "PrimaryKey" PRIMARY UNIQUE ("Codice")
END
QUERY "Clienti per nome"
  SELECT * FROM Clienti ORDER BY Nome
END
QUERY "Clienti di Milano"
  SELECT * FROM Clienti WHERE Citta = 'MILANO'
END
)";

// The company database of an older version: the table spelt in capitals,
// a shorter name field, no default on the city, no credit field, an index
// on the name alone, a field and an index of its own, an older query.
const char *kAzienda = R"(
TABLE "CLIENTI"
  "Codice"  Text(6)  REQUIRED
  "Nome"    Text(20)
  "Citta"   Text(30)
  "Extra"   Text(5)
  INDEX "PrimaryKey" PRIMARY UNIQUE ("Codice")
  INDEX "key nome" ("Nome")
  INDEX "Key Extra" ("Extra")
END
QUERY "Clienti per nome"
  SELECT Codice FROM Clienti
END
)";

// A newer prototype: a required field without a default, a field after it,
// and a primary key the company's records break (two share a code).
const char *kPrototipoNuovo = R"(
TABLE "Clienti"
  "Codice"    Text(6)  REQUIRED
  "Nome"      Text(40)
  "Obbligo"   Text(5)  REQUIRED
  "Dopo"      Text(5)
  INDEX "PrimaryKey" PRIMARY UNIQUE ("Codice")
END
TABLE "Valute"
  "Codice"       Text(2)
  INDEX "PrimaryKey" PRIMARY UNIQUE ("Codice")
END
)";
const char *kAziendaDoppi = R"(
TABLE "Clienti"
  "Codice"  Text(6)
  "Nome"    Text(20)
  INDEX "PrimaryKey" ("Codice")
END
)";

const QString kIncompleto = QStringLiteral(
    "Operazione di riallineamento degli archivi completata con errori: le modifiche che non è stato possibile applicare "
    "sono elencate nel report e il riallineamento verrà proposto di nuovo. Si desidera visualizzare il report delle "
    "operazioni eseguite?");

QByteArray improntaModConversioneArchivi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QStringList righe(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString testo = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(testo.endsWith(QLatin1String("\r\n")));
    QStringList r = testo.split(QStringLiteral("\r\n"));
    r.removeLast();
    return r;
}

class Riallineamento : public ShellTest {
protected:
    Riallineamento()
    {
        prototipo = company.dir.file(QStringLiteral("KestroNova.mdb"));
        QFile::remove(prototipo);
        database = company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.MDB"));
        crea(prototipo, kPrototipo);
        // A table of the engine's own, which no definition of the program makes.
        sqlite3 *p = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(prototipo).constData(), &p, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_TRUE(giornale::esegui(p, "CREATE TABLE \"mSysPrivata\" (\"Dato\" TEXT(10))"));
        sqlite3_close(p);
        crea(database, kAzienda);
        dao::Database db = dao::DBEngine::OpenDatabase(database);
        for (const char *r : {"'000001', 'ROSSI SPA', 'TORINO', 'A'", "'000002', 'BIANCHI SRL', NULL, NULL", "'000003', 'VERDI', 'ROMA', 'C'"})
            db.Execute(QStringLiteral("INSERT INTO CLIENTI (Codice, Nome, Citta, Extra) VALUES (") + QLatin1String(r) + QLatin1Char(')'));
        db.Close();
    }
    static void crea(const QString &path, const char *testo)
    {
        schema::Catalogue c;
        schema::readSchemaText(QString::fromUtf8(testo), path, c);
        dao::Database db = dao::DBEngine::CreateDatabase(path);
        schema::buildInto(db, c, QStringLiteral("company"));
        db.Close();
    }
    QString copia() const { return company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.BAK")); }
    QString rapporto() const { return company.dir.file(QStringLiteral("CONVGEST.TXT")); }
    QString convers() const { return company.dir.file(QStringLiteral("convers.ini")); }

    QString prototipo, database;
};

} // namespace

TEST_F(Riallineamento, BringsTheCompanyDatabaseIntoLineAndReportsWhatItDid)
{
    QString pwd;
    prompter.answer(forms::vbNo);                      // no look at the report
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));

    EXPECT_FALSE(QFile::exists(copia()));              // the copy has taken the database's place
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    dao::TableDef clienti = db.TableDefs()[QStringLiteral("Clienti")];
    EXPECT_EQ(clienti.Name(), QStringLiteral("CLIENTI"));            // same table whatever the letter case
    EXPECT_EQ(clienti.Fields()[QStringLiteral("Nome")].Size(), 20);  // the company's size is kept
    EXPECT_EQ(clienti.Fields()[QStringLiteral("Citta")].DefaultValue(), QStringLiteral("\"MILANO\""));
    EXPECT_EQ(clienti.Fields()[QStringLiteral("Fido")].Type(), int(dao::dbCurrency));
    EXPECT_TRUE(clienti.Fields().contains(QStringLiteral("Extra")));           // its own field stays
    EXPECT_TRUE(clienti.Indexes().contains(QStringLiteral("Key Extra")));      // and its own index
    const dao::Index nome = clienti.Indexes()[QStringLiteral("Key Nome")];
    EXPECT_EQ(nome.Name(), QStringLiteral("Key Nome"));                       // made again as the prototype has it
    EXPECT_EQ(nome.fieldNames(), (QStringList{QStringLiteral("Nome"), QStringLiteral("Codice")}));
    EXPECT_EQ(nome.Fields()[1].Attributes() & dao::dbDescending, long(dao::dbDescending));
    EXPECT_TRUE(clienti.Indexes()[QStringLiteral("PrimaryKey")].Primary());
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Valute")].Indexes()[QStringLiteral("PrimaryKey")].Unique());
    EXPECT_FALSE(db.TableDefs().contains(QStringLiteral("mSysPrivata")));
    EXPECT_EQ(db.QueryDefs()[QStringLiteral("Clienti per nome")].SQL().simplified(), QStringLiteral("SELECT * FROM Clienti ORDER BY Nome"));
    EXPECT_TRUE(mca::EsisteQuery(db, QStringLiteral("Clienti di Milano")));
    EXPECT_FALSE(mca::EsisteQuery(db, QStringLiteral("clienti di milano")));

    // The rows came through every rebuild of the table, and the new field reads its default.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Codice, Nome, Citta, Extra, Fido FROM Clienti ORDER BY Codice"));
    QStringList letti;
    for (; !rs.Eof(); rs.MoveNext())
        letti << rs(QStringLiteral("Codice")).Value().toString() + QLatin1Char('|') + rs(QStringLiteral("Nome")).Value().toString() + QLatin1Char('|')
                     + rs(QStringLiteral("Citta")).Value().toString() + QLatin1Char('|') + rs(QStringLiteral("Extra")).Value().toString();
    rs.Close();
    EXPECT_EQ(letti, (QStringList{QStringLiteral("000001|ROSSI SPA|TORINO|A"), QStringLiteral("000002|BIANCHI SRL||"),
                                  QStringLiteral("000003|VERDI|ROMA|C")}));
    dao::Recordset nuovo = db.OpenRecordset(QStringLiteral("Clienti"), dao::dbOpenTable);
    nuovo.AddNew();
    nuovo(QStringLiteral("Codice")) = QStringLiteral("000004");
    nuovo.Update();
    nuovo.Close();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Citta FROM Clienti WHERE Codice = '000004'"))(QStringLiteral("Citta")).Value().toString(),
              QStringLiteral("MILANO"));
    db.Close();

    const QStringList r = righe(rapporto());
    const QString W = copia();
    const QStringList attese = {
        kTrattini,
        QString(),   // the date line, checked below
        kTrattini,
        QStringLiteral(" Database prototipo    : ") + prototipo,
        QStringLiteral(" Database da allineare : ") + database,
        QStringLiteral(" E' stata creata una copia del database denominata ") + W,
        QStringLiteral(" OPERAZIONI DI ALLINEAMENTO ESEGUITE SULLA COPIA DEL DATABASE "),
        kTrattini,
        QStringLiteral("Tabella Clienti - creato il campo Fido"),
        QStringLiteral("Tabella Clienti - creato l'indice Key Citta"),
        QStringLiteral("Tabella Valute mancante - creata la tabella Valute in ") + W,
        QStringLiteral("Query Clienti di Milano mancante - creata la query Clienti di Milano in ") + W,
        QStringLiteral("Query Clienti per nome riallineata in ") + W,
        QStringLiteral("Eseguita una compattazione al database ") + W,
        QStringLiteral("Eseguito una controllo di integrità ") + W,
        QString(),
        QStringLiteral("Sostituiti gli archivi originali azienda con gli archivi    "),
        QStringLiteral("copia convertiti."),
        kTrattini,
        QStringLiteral(" Si consiglia di analizzare gli eventuali campi aggiunti per"),
        QStringLiteral(" verificare se sono dei campi obbligatori, se  si compilarli"),
        QStringLiteral(" immediatamente."),
    };
    ASSERT_EQ(r.size(), attese.size()) << r.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < r.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(r[i], attese[i]) << i;
        }
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ ALLINEAMENTO ARCHIVI \\*\\.MDB     -  Data: \\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d$")).match(r[1]).hasMatch())
        << r[1].toStdString();

    // The report question, then nothing more; convers.ini is the caller's business.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Operazione di riallineamento degli archivi completata, si desidera visualizzare il report delle operazioni eseguite?")});
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    EXPECT_FALSE(QFile::exists(convers()));

    // A second run finds only the queries to write again.
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    const QStringList r2 = righe(rapporto());
    EXPECT_EQ(r2.mid(8, 2), (QStringList{QStringLiteral("Query Clienti di Milano riallineata in ") + W,
                                         QStringLiteral("Query Clienti per nome riallineata in ") + W}));
}

// A default, a rule and its text the company's field has and the
// prototype's lacks are gone once realigned, from the file as it is opened
// again; a default both have stays.
TEST_F(Riallineamento, ADefaultOrRuleThePrototypeLacksIsGoneOnceRealigned)
{
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    dao::TableDef clienti = db.TableDefs()[QStringLiteral("CLIENTI")];
    dao::Field nome = clienti.Fields()[QStringLiteral("Nome")];
    nome.setDefaultValue(QStringLiteral("\"SENZA NOME\""));
    nome.setValidationRule(QStringLiteral("Is Not Null"));
    nome.setValidationText(QStringLiteral("Il nome è obbligatorio"));
    clienti.Fields()[QStringLiteral("Citta")].setDefaultValue(QStringLiteral("\"MILANO\""));
    ASSERT_EQ(db.TableDefs()[QStringLiteral("CLIENTI")].Fields()[QStringLiteral("Nome")].DefaultValue(), QStringLiteral("\"SENZA NOME\""));
    db.Close();

    QString pwd;
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    db = dao::DBEngine::OpenDatabase(database);
    const dao::Fields campi = db.TableDefs()[QStringLiteral("Clienti")].Fields();
    EXPECT_EQ(campi[QStringLiteral("Nome")].DefaultValue(), QString());
    EXPECT_EQ(campi[QStringLiteral("Nome")].ValidationRule(), QString());
    EXPECT_EQ(campi[QStringLiteral("Nome")].ValidationText(), QString());
    EXPECT_EQ(campi[QStringLiteral("Citta")].DefaultValue(), QStringLiteral("\"MILANO\""));
    db.Execute(QStringLiteral("INSERT INTO Clienti (Codice) VALUES ('000009')"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nome, Citta FROM Clienti WHERE Codice = '000009'"));
    EXPECT_TRUE(rs(QStringLiteral("Nome")).Value().isNull());
    EXPECT_EQ(rs(QStringLiteral("Citta")).Value().toString(), QStringLiteral("MILANO"));
    rs.Close();
    db.Close();
}

TEST_F(Riallineamento, AFailureLeavesTheCompanyDatabaseAsItWas)
{
    const QByteArray prima = improntaModConversioneArchivi(database);
    const struct Caso {
        const char *nome;
        std::function<void()> prepara, ripristina;
        QString messaggio;
        bool copiaLasciata;
    } casi[] = {
        {"the final compaction cannot write its file",
         [&] { QDir().mkpath(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.TMP"))); },
         [&] { QDir(company.dir.file(QStringLiteral("ARCHIVI/ABCARCHI.TMP"))).removeRecursively(); },
         QStringLiteral("Errore non gestito durante il tentativo di conversione degli archivi. Codice: 3204"), true},
        {"the database is open",
         [&] { Contesto().DbAzienda = dao::DBEngine::OpenDatabase(database); },
         [&] { Contesto().DbAzienda.Close(); },
         QStringLiteral("Archivi bloccati da un'altro utente o istanza, l'operazione di riallineamento degli archivi potrà essere eseguita in seguito."),
         false},
        // Refused at once, never opened and waited on.
        {"the report is a named pipe",
         [&] {
             QFile::remove(rapporto());
             ASSERT_EQ(::mkfifo(QFile::encodeName(rapporto()).constData(), 0644), 0);
         },
         [&] { QFile::remove(rapporto()); },
         QStringLiteral("Errore non gestito durante il tentativo di conversione degli archivi. Codice: 75"), true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        QFile::remove(copia());
        c.prepara();
        QString pwd;
        EXPECT_FALSE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
        c.ripristina();
        EXPECT_EQ(prompter.prompts(), QStringList{c.messaggio});
        EXPECT_EQ(prompter.shown.value(0).style, forms::vbExclamation);
        EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("KestroNova"));
        EXPECT_EQ(improntaModConversioneArchivi(database), prima);
        EXPECT_EQ(QFile::exists(copia()), c.copiaLasciata);
        EXPECT_EQ(forms::mousePointer(), int(forms::vbDefault));
    }
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    EXPECT_FALSE(db.TableDefs().contains(QStringLiteral("Valute")));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Clienti")].RecordCount(), 3);
    db.Close();
}

// A field the realignment adds to a table that holds records is filled on
// the work copy by what is registered for it, and the report says how many
// records it wrote; a table that has the field already (a second run) is
// not filled again. A fill that fails stops the realignment: the report
// names the field, and the company database is as it was.
TEST_F(Riallineamento, AFieldItAddsIsFilledByWhatIsRegisteredForIt)
{
    const QByteArray prima = improntaModConversioneArchivi(database);
    int chiamate = 0;
    bool fallisce = true;
    mca::RegistraCompilazioneCampo(QStringLiteral("Clienti"), QStringLiteral("Fido"), [&](dao::Database &archivio, const QString &tabella) {
        ++chiamate;
        archivio.Execute(QStringLiteral("UPDATE [") + tabella + QStringLiteral("] SET Fido = 100 WHERE Citta Is Not Null"));
        if (fallisce)
            throw dao::DaoError(3022, QStringLiteral("Valore duplicato"));
        return archivio.RecordsAffected();
    });
    struct Annulla {
        ~Annulla() { mca::RegistraCompilazioneCampo(QStringLiteral("Clienti"), QStringLiteral("Fido"), {}); }
    } annulla;

    QString pwd;
    EXPECT_FALSE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(prompter.prompts(),
              QStringList{QStringLiteral("Errore non gestito durante il tentativo di conversione degli archivi. Codice: 3022")});
    EXPECT_TRUE(righe(rapporto()).contains(QStringLiteral("Tabella Clienti - impossibile compilare il campo Fido: Valore duplicato")));
    EXPECT_EQ(improntaModConversioneArchivi(database), prima);

    fallisce = false;
    prompter.clear();
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(righe(rapporto()).filter(QStringLiteral("Tabella Clienti - ")),
              (QStringList{QStringLiteral("Tabella Clienti - creato il campo Fido"), QStringLiteral("Tabella Clienti - creato l'indice Key Citta"),
                           QStringLiteral("Tabella Clienti - compilato il campo Fido in 2 record")}));
    const auto fidi = [&] {
        dao::Database db = dao::DBEngine::OpenDatabase(database);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Codice, Fido FROM Clienti ORDER BY Codice"));
        QStringList letti;
        for (; !rs.Eof(); rs.MoveNext())
            letti << rs(QStringLiteral("Codice")).Value().toString() + QLatin1Char('|') + rs(QStringLiteral("Fido")).Value().toString();
        rs.Close();
        db.Close();
        return letti;
    };
    const QStringList compilati{QStringLiteral("000001|100"), QStringLiteral("000002|0"), QStringLiteral("000003|100")};
    EXPECT_EQ(fidi(), compilati);

    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    EXPECT_EQ(chiamate, 2);
    EXPECT_TRUE(righe(rapporto()).filter(QStringLiteral("compilato")).isEmpty());
    EXPECT_EQ(fidi(), compilati);
}

// A company database this user may not write (another user's file of the
// office's group left 0644, or a file in a folder the user may only read):
// the realignment says so, not that another station holds the archives, and
// leaves the file as it was, with no work copy beside it.
TEST_F(Riallineamento, AFileThisUserMayNotWriteIsSaidToBeReadOnly)
{
    UtentiDelGruppo ufficio;
    if (!ufficio.disponibile())
        GTEST_SKIP() << "only root can work as two users of a group";
    const struct Caso {
        const char *nome;
        const char *cartella;
        mode_t modoCartella, modoFile;
    } casi[] = {
        {"another user's file, 0644", "APERTA", 02770, 0644},
        {"a folder the user may only read", "CHIUSA", 02750, 0664},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = QLatin1String(c.cartella), file = cartella + QStringLiteral("/ABCARCHI.MDB");
        const QString archivio = ufficio.file(file);
        ASSERT_TRUE(QDir().mkdir(ufficio.file(cartella)));
        ASSERT_TRUE(QFile::copy(database, archivio));
        ASSERT_TRUE(ufficio.dai(file, UtentiDelGruppo::kPrimo, c.modoFile));
        ASSERT_TRUE(ufficio.dai(cartella, UtentiDelGruppo::kPrimo, c.modoCartella));
        const QByteArray prima = improntaModConversioneArchivi(archivio);
        prompter.clear();
        const int esito = inAltroProcesso([&] {
            if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo))
                return 255;
            QString pwd;
            if (mca::EseguiAllineamentoArchivi(prototipo, archivio, pwd))
                return 1;
            return prompter.prompts() == QStringList{FunzioniComuni::Testi::ArchiviDiSolaLettura(archivio)}
                           && prompter.shown.value(0).style == forms::vbExclamation
                       ? 0
                       : 2;
        });
        EXPECT_EQ(esito, 0);
        EXPECT_EQ(improntaModConversioneArchivi(archivio), prima);
        EXPECT_FALSE(QFile::exists(ufficio.file(cartella + QStringLiteral("/ABCARCHI.BAK"))));
    }
}

// A company realigned in an office's shared program folder by a user whose
// umask gives the others nothing: another user of the group finds it
// realigned (the record read, nothing asked at the start) and can realign
// it in turn (the report written again).
TEST_F(Riallineamento, TheRecordAndTheReportAreTheGroupsWhateverTheUmask)
{
    UtentiDelGruppo ufficio;
    if (!ufficio.disponibile())
        GTEST_SKIP() << "only root can work as two users of a group";
    ASSERT_TRUE(QDir().mkpath(ufficio.file(QStringLiteral("KN/ABC"))));
    ASSERT_TRUE(ufficio.dai(QStringLiteral("KN"), 0, 02775));
    ASSERT_TRUE(ufficio.dai(QStringLiteral("KN/ABC"), 0, 02770));
    const QString proto = ufficio.file(QStringLiteral("KN/KestroNova.mdb")), archivio = ufficio.file(QStringLiteral("KN/ABC/ABCARCHI.MDB"));
    ASSERT_TRUE(QFile::copy(prototipo, proto));
    ASSERT_TRUE(QFile::copy(database, archivio));
    ASSERT_TRUE(ufficio.dai(QStringLiteral("KN/ABC/ABCARCHI.MDB"), 0, 0660));
    const QString programma = FunzioniComuni::CartellaProgramma();
    FunzioniComuni::ImpostaCartellaProgramma(ufficio.file(QStringLiteral("KN")));
    // The first user: the realignment asked for at the start, done, recorded.
    EXPECT_EQ(inAltroProcesso([&] {
        if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kPrimo, 077))
            return 255;
        prompter.clear();
        prompter.answer(forms::vbYes);
        prompter.answer(forms::vbNo);   // no look at the report
        return mca::VerificaVersioneArchivi(proto, archivio, QString()) && prompter.prompts().size() == 2 ? 0 : 1;
    }), 0);
    // The second: asked nothing, and realigns in turn.
    EXPECT_EQ(inAltroProcesso([&] {
        if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo, 022))
            return 255;
        prompter.clear();
        if (!mca::VerificaVersioneArchivi(proto, archivio, QString()) || !prompter.prompts().isEmpty())
            return 1;
        prompter.answer(forms::vbNo);
        QString pwd;
        return mca::EseguiAllineamentoArchivi(proto, archivio, pwd) ? 0 : 2;
    }), 0);
    FunzioniComuni::ImpostaCartellaProgramma(programma);
}

// A file the realignment finds damaged before it has made its own safety
// copy: the copy a realignment that stopped earlier left beside it, the last
// sound one perhaps, stays as it is.
TEST_F(Riallineamento, ADamagedFileLeavesAnEarlierSafetyCopyAlone)
{
    ASSERT_TRUE(QFile::copy(database, copia()));
    const QByteArray sicurezza = improntaModConversioneArchivi(copia());
    {
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(100, '\x5a'));   // the header overwritten
    }
    const QByteArray rotto = improntaModConversioneArchivi(database);
    QString pwd;
    bool danneggiato = false;
    EXPECT_FALSE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd, &danneggiato));
    EXPECT_TRUE(danneggiato);
    EXPECT_TRUE(prompter.prompts().contains(QStringLiteral("L'archivio dati ") + database
                                            + QStringLiteral(" e' danneggiato e non puo' essere aperto.") + CR
                                            + QStringLiteral("Attivare un'altra azienda, oppure ripristinare una copia dell'archivio da Gestione copie.")))
        << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(improntaModConversioneArchivi(database), rotto);
    EXPECT_EQ(improntaModConversioneArchivi(copia()), sicurezza);
}

TEST_F(Riallineamento, APasswordIsNeededAndKept)
{
    ASSERT_TRUE(FunzioniComuni::ImpostaPasswordDB(database, QString(), QStringLiteral("Segreta")));
    QString pwd = QStringLiteral("sbagliata");
    EXPECT_FALSE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Password db ") + database + QStringLiteral(" errata.")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Funzione EseguiAllineamentoArchivi"));
    EXPECT_FALSE(QFile::exists(copia()));

    prompter.clear();
    prompter.answer(forms::vbNo);
    pwd = QStringLiteral("Segreta");
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    EXPECT_TRUE(FunzioniComuni::PresentePasswordInDB(database));
    EXPECT_TRUE(FunzioniComuni::VerificaPasswordDB(database, QStringLiteral("Segreta")));
    dao::Database db = dao::DBEngine::OpenDatabase(database, false, false, QStringLiteral(";PWD=Segreta"));
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Clienti")].RecordCount(), 3);
    db.Close();
}

TEST_F(Riallineamento, TheCheckAsksOnceForEachNewPrototypeOnAnyPath)
{
    const QString domanda = QStringLiteral("Gli archivi dell'azienda non solo allineati all'ultima versione del programma.") + CR + CR
                            + QStringLiteral("Si desidera procedere con il riallineamento?");
    // No: nothing happens, and the question comes back next time.
    prompter.answer(forms::vbNo);
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("KestroNova"));
    EXPECT_FALSE(QFile::exists(convers()));
    EXPECT_FALSE(QFile::exists(rapporto()));

    // Yes: realigned and recorded, with the prototype's date under the database's path.
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    EXPECT_EQ(prompter.prompts().value(0), domanda);
    EXPECT_EQ(prompter.prompts().size(), 2);
    EXPECT_EQ(FunzioniComuni::GetKeyIni(convers(), database.toUpper()), mca::DataFile(prototipo));
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    db.Close();

    // Nothing more to do until the prototype changes.
    prompter.clear();
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    EXPECT_TRUE(prompter.shown.isEmpty());
    QFile p(prototipo);
    ASSERT_TRUE(p.open(QIODevice::ReadWrite));
    ASSERT_TRUE(p.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    p.close();
    prompter.answer(forms::vbNo);
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
}

TEST_F(Riallineamento, TheDemonstrationCompanyIsRealignedWithoutQuestions)
{
    const QString demo = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.MDB"));
    ASSERT_TRUE(QFile::copy(database, demo));
    mca::VerificaVersioneArchivi(prototipo, demo, QString());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FunzioniComuni::GetKeyIni(convers(), demo), mca::DataFile(prototipo));
    dao::Database db = dao::DBEngine::OpenDatabase(demo);
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    db.Close();
}

namespace {

// The codes F4 lists for `testo` in the registry `tipo` of the company
// database `percorso`, read from the list window as the user sees it.
QStringList elencoF4(const QString &percorso, const QString &tipo, const QString &testo = {})
{
    QStringList codici;
    forms::QuandoModale(QStringLiteral("frmLookup"), [&codici](forms::Form *f) {
        auto *griglia = f->findChild<QTableView *>(QStringLiteral("vsGriglia"));
        QAbstractItemModel *m = griglia->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        for (int r = 0; r < m->rowCount(); ++r)
            codici << m->index(r, 0).data().toString();
        QTest::keyClick(griglia, Qt::Key_Escape);
    });
    com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
    com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca"))->F4CliFor(testo, percorso, tipo);
    com::ImpostaCartellaServer({});
    return codici;
}

} // namespace

// A Yes/No field is never empty. A company of an older version, whose
// customers' "Obsoleto" has no default (one customer left empty, one written
// by a statement) and whose agents have no "Obsoleto" yet: F4 leaves those
// customers out. Realigned, every such field reads No, the field added to
// the agents too, a record written by a statement later as well, and the
// lists show them all.
TEST_F(Riallineamento, AYesNoFieldLeftEmptyReadsNoOnceRealigned)
{
    company.copyBuilt(QStringLiteral("KestroNova.mdb"));
    prototipo = company.dir.file(QStringLiteral("KestroNova.mdb"));
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), QStringLiteral("ARCHIVI/ABCARCHI.MDB")));
    const auto conta = [](dao::Database &db, const QString &dove) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + dove, dao::dbOpenSnapshot);
        const int n = rs.Fields(0).Value().toInt();
        rs.Close();
        return n;
    };
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    db.TableDefs()[QStringLiteral("Anagrafica Clienti")].Fields()[QStringLiteral("Obsoleto")].setDefaultValue(QString());
    db.TableDefs()[QStringLiteral("Anagrafica Agenti")].Fields().Delete(QStringLiteral("Obsoleto"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET Obsoleto = Null WHERE [Codice Cliente] = '000002'"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Clienti] SET Obsoleto = True WHERE [Codice Cliente] = '000003'"));
    db.Execute(QStringLiteral("INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000900', 'Scritto a mano')"));
    // An empty "Grassetto" of a layout's variable prints bold: it stays so.
    db.Execute(QStringLiteral("UPDATE [Stampe parametriche campi] SET Grassetto = Null WHERE NomeCampo = 'RagioneSocialeAzienda'"));
    const int variabili = conta(db, QStringLiteral("[Stampe parametriche campi] WHERE Grassetto Is Null"));
    ASSERT_GT(variabili, 0);
    const int clienti = conta(db, QStringLiteral("[Anagrafica Clienti]"));
    const int agenti = conta(db, QStringLiteral("[Anagrafica Agenti]"));
    ASSERT_GT(agenti, 0);
    db.Close();
    QStringList prima = elencoF4(database, QStringLiteral("C"));
    EXPECT_FALSE(prima.contains(QStringLiteral("000002")));
    EXPECT_FALSE(prima.contains(QStringLiteral("000900")));

    QString pwd;
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    db = dao::DBEngine::OpenDatabase(database);
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Anagrafica Clienti")].Fields()[QStringLiteral("Obsoleto")].DefaultValue(), QStringLiteral("False"));
    EXPECT_EQ(conta(db, QStringLiteral("[Anagrafica Clienti] WHERE Obsoleto Is Null")), 0);
    EXPECT_EQ(conta(db, QStringLiteral("[Anagrafica Clienti] WHERE Obsoleto = False")), clienti - 1);
    EXPECT_EQ(conta(db, QStringLiteral("[Anagrafica Clienti] WHERE Obsoleto = True AND [Codice Cliente] = '000003'")), 1);
    EXPECT_EQ(conta(db, QStringLiteral("[Anagrafica Agenti] WHERE Obsoleto = False")), agenti);
    EXPECT_EQ(conta(db, QStringLiteral("[Stampe parametriche campi] WHERE Grassetto = True AND NomeCampo = 'RagioneSocialeAzienda'")), variabili);
    // Every Yes/No field of the company, none empty.
    for (int t = 0; t < db.TableDefs().Count(); ++t) {
        const QString tabella = db.TableDefs()[t].Name();
        if (db.TableDefs()[t].Attributes() != 0)
            continue;                                  // the engine's own
        const dao::Fields campi = db.TableDefs()[t].Fields();
        for (int i = 0; i < campi.Count(); ++i) {
            if (campi[i].Type() == dao::dbBoolean) {
                EXPECT_EQ(conta(db, QStringLiteral("[%1] WHERE [%2] Is Null").arg(tabella, campi[i].Name())), 0) << tabella << "." << campi[i].Name();
            }
        }
    }
    db.Execute(QStringLiteral("INSERT INTO [Anagrafica Agenti] ([Codice Agente], [Ragione Sociale]) VALUES ('000900', 'Scritto a mano')"));
    db.Close();
    const QStringList dopo = elencoF4(database, QStringLiteral("C"));
    EXPECT_TRUE(dopo.contains(QStringLiteral("000002")));
    EXPECT_TRUE(dopo.contains(QStringLiteral("000900")));
    EXPECT_FALSE(dopo.contains(QStringLiteral("000003")));
    EXPECT_EQ(dopo.size(), clienti - 1);
    EXPECT_EQ(elencoF4(database, QStringLiteral("A")).size(), agenti + 1);
}

TEST_F(Riallineamento, MissingFilesAreReported)
{
    const QString assente = company.dir.file(QStringLiteral("ARCHIVI/XYZARCHI.MDB"));
    mca::VerificaVersioneArchivi(prototipo, assente, QString());
    mca::VerificaVersioneArchivi(assente, database, QString());
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Impossibile localizzare il file archivio ") + assente,
                                               QStringLiteral("Impossibile localizzare il file prototipo archivi ") + assente}));
    EXPECT_EQ(prompter.beeps, 2);
}

TEST_F(Riallineamento, StartUpRealignsTheCompanyItOpens)
{
    // The demonstration company as the build lays it: realigned at its first start, once.
    forms::QuandoModale(QStringLiteral("frmAccesso"), [](forms::Form *f) {
        auto *a = static_cast<frmAccesso *>(f);
        digita(a->cmbUtente, QStringLiteral("Supervisore"));
        digita(a->txtPwd, QStringLiteral("supervisore"));
        clicca(a->cmdOk);
    });
    company.copyBuilt(QStringLiteral("KestroNova.mdb"));
    frmKestro w;
    w.DurataLogo = 0;
    w.Form_Load();
    const QString demo = company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.MDB"));
    EXPECT_EQ(FunzioniComuni::GetKeyIni(convers(), demo), mca::DataFile(company.dir.file(QStringLiteral("KestroNova.mdb"))));
    // Built from the prototype, it lacks nothing: only the queries are written again.
    const QStringList r = righe(rapporto());
    ASSERT_GT(r.size(), 8);
    for (const QString &riga : r.mid(8))
        EXPECT_FALSE(riga.startsWith(QLatin1String("Tabella ")) || riga.startsWith(QLatin1String("Errore"))) << riga.toStdString();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Contesto().DbAzienda.isOpen());
    Contesto().DbAzienda.Close();
}

TEST_F(Riallineamento, WhatCannotBeAppliedIsNamedAndTheRealignmentIsOfferedAgain)
{
    QFile::remove(prototipo);
    QFile::remove(database);
    crea(prototipo, kPrototipoNuovo);
    crea(database, kAziendaDoppi);
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    for (const char *r : {"'000001', 'ROSSI'", "'000001', 'ROSSI BIS'", "'000002', 'BIANCHI'"})
        db.Execute(QStringLiteral("INSERT INTO Clienti (Codice, Nome) VALUES (") + QLatin1String(r) + QLatin1Char(')'));
    db.Close();

    prompter.answer(forms::vbYes);      // realign
    prompter.answer(forms::vbNo);       // no look at the report
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[1].prompt, kIncompleto);
    EXPECT_EQ(prompter.shown[1].style, forms::vbExclamation | forms::vbYesNo);
    EXPECT_FALSE(QFile::exists(convers())) << "not recorded: offered again at the next start";

    const QStringList r = righe(rapporto());
    const QStringList operazioni = r.mid(8, r.indexOf(QStringLiteral("Eseguita una compattazione al database ") + copia()) - 8);
    ASSERT_EQ(operazioni.size(), 6) << r.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(operazioni[0], QStringLiteral("Tabella Clienti - creato il campo Obbligo"));
    EXPECT_TRUE(operazioni[1].startsWith(QStringLiteral("Tabella Clienti - il campo Obbligo non è stato reso obbligatorio: Il campo ")))
        << operazioni[1].toStdString();
    EXPECT_EQ(operazioni[2], QStringLiteral("Tabella Clienti - creato il campo Dopo"));
    EXPECT_TRUE(operazioni[3].startsWith(QStringLiteral("Tabella Clienti - impossibile creare l'indice PrimaryKey: Le modifiche richieste")))
        << operazioni[3].toStdString();
    EXPECT_EQ(operazioni[4], QStringLiteral("Errore durante l'allineamento delle tabelle."));
    EXPECT_EQ(operazioni[5], QStringLiteral("Tabella Valute mancante - creata la tabella Valute in ") + copia());

    // Everything else is in, and the old index still finds the records.
    db = dao::DBEngine::OpenDatabase(database);
    dao::TableDef clienti = db.TableDefs()[QStringLiteral("Clienti")];
    EXPECT_FALSE(clienti.Fields()[QStringLiteral("Obbligo")].Required());
    EXPECT_TRUE(clienti.Fields().contains(QStringLiteral("Dopo")));
    EXPECT_FALSE(clienti.Indexes()[QStringLiteral("PrimaryKey")].Unique());
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("000002")});
    EXPECT_FALSE(rs.NoMatch());
    rs.Close();
    // Once the records are put right, the next run applies the rest.
    db.Execute(QStringLiteral("UPDATE Clienti SET Codice = '000003', Obbligo = 'X' WHERE Nome = 'ROSSI BIS'"));
    db.Execute(QStringLiteral("UPDATE Clienti SET Obbligo = 'X'"));
    db.Close();
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);
    mca::VerificaVersioneArchivi(prototipo, database, QString());
    EXPECT_EQ(FunzioniComuni::GetKeyIni(convers(), database.toUpper()), mca::DataFile(prototipo));
    db = dao::DBEngine::OpenDatabase(database);
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Clienti")].Fields()[QStringLiteral("Obbligo")].Required());
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Clienti")].Indexes()[QStringLiteral("PrimaryKey")].Unique());
    db.Close();
}

TEST_F(Riallineamento, NoStationCanWriteFromTheSafetyCopyToTheFinalRename)
{
    // Another station, a process of its own, changes a customer when asked.
    AltraStazione stazione([&] {
        try {
            dao::Database db = dao::DBEngine::OpenDatabase(database);
            db.Execute(QStringLiteral("UPDATE CLIENTI SET Nome = 'STAZIONE 2' WHERE Codice = '000002'"));
            db.Close();
            return 0;
        } catch (const dao::DaoError &e) {
            return e.Number();
        }
    });
    QVector<int> esiti;
    sistema::ImpostaGuasto([&](sistema::Passo p, const QString &, qint64) {
        if (p != sistema::Passo::Scrittura)
            esiti << stazione.esegui();
        return 0;
    });
    QString pwd;
    prompter.answer(forms::vbNo);
    const bool fatto = mca::EseguiAllineamentoArchivi(prototipo, database, pwd);
    sistema::ImpostaGuasto({});
    ASSERT_TRUE(fatto);
    ASSERT_EQ(esiti.size(), 8) << "the safety copy, the compaction, the report and the final rename, before and after each";
    for (int i = 0; i < esiti.size(); ++i)
        EXPECT_EQ(esiti[i], dao::errFileInUse) << i;
    // Once done, the station writes, and what it wrote stays.
    EXPECT_EQ(stazione.esegui(), 0);
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Nome FROM CLIENTI WHERE Codice = '000002'"))(QStringLiteral("Nome")).Value().toString(),
              QStringLiteral("STAZIONE 2"));
    EXPECT_TRUE(db.TableDefs().contains(QStringLiteral("Valute")));
    db.Close();
}

// The report is written whole before the copy takes the database's place.
// A realignment killed just before or just after the report takes its name
// leaves the database and the report as they were or the report complete;
// the next one realigns the database and leaves its own report whole, as a
// run alone gives it, and both folders as a run alone leaves them.
TEST_F(Riallineamento, ARunKilledAroundItsReportLeavesTheNextOneItsWholeReport)
{
    const QByteArray prima = improntaModConversioneArchivi(database);
    ASSERT_TRUE(QFile::copy(database, database + QStringLiteral(".orig")));
    const auto ripristina = [&] {
        QFile::remove(database);
        ASSERT_TRUE(QFile::copy(database + QStringLiteral(".orig"), database));
    };
    // The lines of a report without its date line.
    const auto senzaData = [](QStringList r) {
        if (r.size() > 1)
            r.removeAt(1);
        return r;
    };
    const auto cartelle = [&] {
        return QDir(company.dir.path()).entryList({QStringLiteral("CONVGEST*")}, QDir::AllEntries | QDir::System)
               + QDir(QFileInfo(database).absolutePath()).entryList({QStringLiteral("ABCARCHI*")}, QDir::AllEntries | QDir::System);
    };
    QString pwd;
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
    const QStringList solo = senzaData(righe(rapporto()));
    const QStringList cartelleSolo = cartelle();
    ripristina();
    ASSERT_TRUE(FunzioniComuni::ScriviRighe(rapporto(), {QStringLiteral("report of an earlier realignment")}));

    for (const sistema::Passo fermata : {sistema::Passo::Rinomina, sistema::Passo::Rinominato}) {
        SCOPED_TRACE(fermata == sistema::Passo::Rinomina ? "killed before the report takes its name" : "killed once the report has its name");
        const int fine = inAltroProcesso([&] {
            sistema::ImpostaGuasto([&](sistema::Passo passo, const QString &f, qint64) {
                if (passo == fermata && f.contains(QStringLiteral("CONVGEST.TXT")))
                    finisceQui();
                return 0;
            });
            QString password;
            prompter.answer(forms::vbNo);
            mca::EseguiAllineamentoArchivi(prototipo, database, password);
            return 0;
        });
        ASSERT_EQ(fine, 128 + SIGKILL);
        EXPECT_EQ(improntaModConversioneArchivi(database), prima);
        const QStringList lasciato = righe(rapporto());
        if (fermata == sistema::Passo::Rinomina)
            EXPECT_EQ(lasciato, QStringList{QStringLiteral("report of an earlier realignment")});
        else
            EXPECT_EQ(senzaData(lasciato), solo);

        prompter.clear();
        prompter.answer(forms::vbNo);
        ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd));
        EXPECT_EQ(senzaData(righe(rapporto())), solo);
        EXPECT_EQ(cartelle(), cartelleSolo);
        ripristina();
    }
}

TEST_F(Riallineamento, AJournalLeftBesideAnOldWorkCopyIsNotPlayedIntoTheNewOne)
{
    // A run killed while it worked on the copy left it with a journal.
    ASSERT_TRUE(QFile::copy(database, copia()));
    ASSERT_TRUE(giornale::aggiungiZavorra(copia()));
    ASSERT_TRUE(giornale::lasciaGiornaleCaldo(copia()));
    QString pwd;
    prompter.answer(forms::vbNo);
    ASSERT_TRUE(mca::EseguiAllineamentoArchivi(prototipo, database, pwd)) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(copia() + QStringLiteral("-journal")));
    EXPECT_EQ(giornale::controllo(database), QStringLiteral("ok"));
    dao::Database db = dao::DBEngine::OpenDatabase(database);
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Clienti")].RecordCount(), 3);
    EXPECT_FALSE(db.TableDefs().contains(QStringLiteral("Zavorra")));
    db.Close();
}

namespace {

// The demonstration company, its file changed past the engine as an older
// version's SQL console changed it.
class ProprietaPerse : public ShellTest {
protected:
    ProprietaPerse() { apriDemo(); }

    // Runs the statements on the company file straight through the underlying engine.
    static void cambiaSenzaMotore(const char *sql)
    {
        FunzioniComuni::Contesto().DbAzienda.Close();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(FunzioniComuni::Contesto().FileArchivioAzienda).constData(), &db,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_TRUE(giornale::esegui(db, sql)) << sqlite3_errmsg(db);
        sqlite3_close(db);
        riapri();
    }
    static void riapri()
    {
        auto &c = FunzioniComuni::Contesto();
        c.DbAzienda.Close();
        c.DbAzienda = c.WsAzienda.OpenDatabase(c.FileArchivioAzienda);
    }
    // What the engine keeps of the file's definitions and reads: properties
    // (whether a text may be empty is the table's own check) and stored queries.
    static QStringList proprie()
    {
        QStringList r;
        const std::pair<const char *, const char *> tabelle[] = {
            {"MSysKnProps", "SELECT Obj, Prop, Val FROM MSysKnProps WHERE Prop <> 'AllowZeroLength'"},
            {"MSysKnQueries", "SELECT Name, SQL FROM MSysKnQueries"},
        };
        for (const auto &[tabella, sql] : tabelle) {
            if (!FunzioniComuni::Contesto().DbAzienda.TableDefs().contains(QLatin1String(tabella)))
                continue;
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList campi{rs.Fields(0).Value().toString().toLower()};
                for (int i = 1; i < rs.Fields().Count(); ++i)
                    campi << rs.Fields(i).Value().toString();
                r << campi.join(u'#');
            }
        }
        r.sort();
        return r;
    }
    // A user without a password added by the users' service; the message it ends with.
    QString nuovoUtente(const QString &nome)
    {
        prompter.clear();
        QVector<Utenti::Riga> righe = Utenti::Leggi(7);
        righe.push_back({nome, QString(), QString(), true});
        Utenti::Salva(righe, 7, QStringLiteral("Utenti"));
        return prompter.prompts().join(u'|');
    }
};

} // namespace

// A file whose kept properties and stored queries were emptied, changed or
// dropped still saves a user without a password and a customer with empty
// texts (whether a text may be empty is its table's own check); the
// realignment of "Manutenzione archivi" restores the rest as the prototype
// has it (defaults, rules, keys, stored queries), and both are saved again.
TEST_F(ProprietaPerse, TheRealignmentRestoresWhatTheEngineKeeps)
{
    const QStringList intatte = proprie();
    const char *cambiamenti[] = {
        "DELETE FROM MSysKnProps WHERE Obj = 'Tabella utenti|Password'; "
        "UPDATE MSysKnProps SET Val = '0' WHERE Obj LIKE 'Tabella utenti%' OR Obj LIKE 'Anagrafica Clienti%'",
        "DROP TABLE MSysKnProps; DROP TABLE MSysKnQueries",
    };
    int n = 0;
    for (const char *cambiamento : cambiamenti) {
        SCOPED_TRACE(cambiamento);
        FunzioniComuni::Contesto().DbAzienda.Close();
        company.openDemo();
        cambiaSenzaMotore(cambiamento);
        EXPECT_NE(proprie(), intatte);
        EXPECT_EQ(nuovoUtente(QStringLiteral("Prima%1").arg(n)), QString());
        TestCompany::addRow(QStringLiteral("Anagrafica Clienti"), {{QStringLiteral("Codice Cliente"), QStringLiteral("99998%1").arg(n)},
                                                                   {QStringLiteral("Indirizzo"), QString()}});

        FunzioniComuni::Contesto().DbAzienda.Close();
        QString password;
        ASSERT_TRUE(mca::EseguiAllineamentoArchivi(company.dir.file(QStringLiteral("KestroNova.mdb")),
                                                   FunzioniComuni::Contesto().FileArchivioAzienda, password))
            << prompter.prompts().join(u'|') << FunzioniComuni::LeggiRighe(company.dir.file(QStringLiteral("CONVGEST.TXT"))).join(u'\n');
        riapri();
        EXPECT_EQ(proprie(), intatte);
        EXPECT_EQ(nuovoUtente(QStringLiteral("Dopo%1").arg(++n)), QString());
        TestCompany::addRow(QStringLiteral("Anagrafica Clienti"), {{QStringLiteral("Codice Cliente"), QStringLiteral("99999%1").arg(n)},
                                                                   {QStringLiteral("Ragione Sociale"), QStringLiteral("Nuovo cliente")},
                                                                   {QStringLiteral("Indirizzo"), QString()}});
    }
}
