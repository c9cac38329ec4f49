#include "dao.h"
#include "daoimpl.h"
#include "support/Application.h"
#include "support/PaginaDanneggiata.h"
#include "support/Processo.h"
#include "support/TempDir.h"
#include <QDialog>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace dao;

namespace {

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DaoError &e) {
        return e.Number();
    }
    return 0;
}

// "Clienti": code (key), name, a required text, amounts, a date, a flag.
Database makeCustomers(const QString &path, const QString &connect = {})
{
    Database db = DBEngine::CreateDatabase(path, connect);
    TableDef t = db.CreateTableDef(QStringLiteral("Clienti"));
    Field f = t.CreateField(QStringLiteral("Codice Cliente"), dbText, 6);
    f.setRequired(true);
    t.Fields().Append(f);
    Field serie = t.CreateField(QStringLiteral("Serie"), dbText, 2);
    serie.setAllowZeroLength(true);
    t.Fields().Append(serie);
    Field n = t.CreateField(QStringLiteral("Ragione Sociale"), dbText, 10);
    n.setAllowZeroLength(true);
    t.Fields().Append(n);
    Field fido = t.CreateField(QStringLiteral("Fido"), dbCurrency);
    fido.setDefaultValue(QStringLiteral("0"));
    t.Fields().Append(fido);
    t.Fields().Append(t.CreateField(QStringLiteral("Data"), dbDate));
    t.Fields().Append(t.CreateField(QStringLiteral("Obsoleto"), dbBoolean));
    t.Fields().Append(t.CreateField(QStringLiteral("Note"), dbMemo));
    Index pk = t.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.setPrimary(true);
    pk.Fields().Append(pk.CreateField(QStringLiteral("Codice Cliente")));
    pk.Fields().Append(pk.CreateField(QStringLiteral("Serie")));
    t.Indexes().Append(pk);
    Index byName = t.CreateIndex(QStringLiteral("Key Ragione Sociale"));
    byName.Fields().Append(byName.CreateField(QStringLiteral("Ragione Sociale")));
    t.Indexes().Append(byName);
    db.TableDefs().Append(t);
    return db;
}

void addCustomer(Database &db, const QString &code, const QString &serie, const QString &name)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"));
    rs.AddNew();
    rs(QStringLiteral("Codice Cliente")) = code;
    rs(QStringLiteral("Serie")) = serie;
    rs(QStringLiteral("Ragione Sociale")) = name;
    rs.Update();
}

// Customers "000001" to `n` in one transaction, named "Cliente <i % 97>".
void addCustomers(Database &db, int n)
{
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (int i = 1; i <= n; ++i)
        addCustomer(db, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QString(), QStringLiteral("Cliente %1").arg(i % 97));
    ws.CommitTrans();
}

// The file read whole in steps of `milliseconds` each (0: one row or key a
// step): the engine's error (0 for a sound file), the steps taken, the rows
// and keys read.
struct ReadInSteps {
    int error = 0;
    int steps = 0;
    qint64 read = 0;
};
ReadInSteps readInSteps(Database &db, int milliseconds)
{
    ReadInSteps r;
    WholeReadProgress progress;
    r.error = errorOf([&] {
        while (++r.steps, !db.ReadWholeStep(progress, milliseconds)) {
        }
    });
    r.read = progress.Read();
    return r;
}

// Customers whose keys repeat, lack a part (Null) and are ordered downwards
// by an index: "Key Data" on the date, descending, then the credit line.
// Beside the `n` customers of addCustomers, `n / 4` without a name or a
// date, `n / 4` dated on twelve days, and two whose notes go on to pages of
// their own.
void addCustomersOfEveryKind(Database &db, int n)
{
    addCustomers(db, n);
    db.Execute(QStringLiteral("CREATE INDEX [Key Data] ON Clienti ([Data] DESC, [Fido])"), dbFailOnError);
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (int i = 0; i < n / 4; ++i) {
        db.Execute(QStringLiteral("INSERT INTO Clienti ([Codice Cliente], Serie) VALUES (?, '')"), dbFailOnError,
                   {QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'))});
        db.Execute(QStringLiteral("INSERT INTO Clienti ([Codice Cliente], Serie, [Ragione Sociale], Data, Fido) VALUES (?, 'A', ?, ?, ?)"),
                   dbFailOnError, {QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Datato"), QDate(2024, 1 + i % 12, 1), i % 3});
    }
    for (const char *code : {"L00001", "L00002"})
        db.Execute(QStringLiteral("INSERT INTO Clienti ([Codice Cliente], Serie, Note) VALUES (?, '', ?)"), dbFailOnError,
                   {QString::fromLatin1(code), QString(9000, QLatin1Char('n'))});
    ws.CommitTrans();
}

// The shape of the requirements analysis' work table: an index on three of
// its four fields, which the engine finds no smaller to read than the table
// itself. `n` rows whose keys repeat and lack a part.
void addExplosion(Database &db, int n)
{
    db.Execute(QStringLiteral("CREATE TABLE [Esplosione per analisi fabbisogni] ([DIBA] TEXT(13), [Componente] TEXT(13), "
                              "[Tipo di componenti] TEXT(1), [Quantità] DOUBLE)"),
               dbFailOnError);
    db.Execute(QStringLiteral("CREATE INDEX [Key Riepiloga] ON [Esplosione per analisi fabbisogni] ([DIBA], [Componente], [Tipo di componenti])"),
               dbFailOnError);
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO [Esplosione per analisi fabbisogni] VALUES (?, ?, ?, ?)"), dbFailOnError,
                   {i % 7 == 0 ? Variant() : Variant(QStringLiteral("P%1").arg(i % 13)), i % 5 == 0 ? Variant() : Variant(QStringLiteral("C%1").arg(i % 29)),
                    i % 11 == 0 ? Variant() : Variant(QString::fromLatin1(i % 2 ? "S" : "C")), double(i)});
    ws.CommitTrans();
}

// A table whose definition goes on to pages of its own: many fields with
// long names.
void addLongDefinition(Database &db)
{
    QStringList fields;
    for (int i = 1; i <= 120; ++i)
        fields << QStringLiteral("[Campo con un nome piuttosto lungo %1] TEXT(50)").arg(i, 3, 10, QLatin1Char('0'));
    db.Execute(QStringLiteral("CREATE TABLE [Definizione lunga] (") + fields.join(QStringLiteral(", ")) + u')', dbFailOnError);
}

// What a read of the whole file reads: the rows of every table (the file's
// schema among them) and a key for every row of each index.
qint64 rowsAndKeys(Database &db)
{
    qint64 n = 0;
    const auto count = [&](const QString &table) {
        Recordset c = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM [") + table + u']', dbOpenSnapshot);
        const qint64 k = c(QStringLiteral("n")).Value().toLongLong();
        c.Close();
        return k;
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type IN ('table', 'index') AND rootpage > 0"),
                                    dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        n += count(rs(QStringLiteral("tbl_name")).Value().toString());
    rs.Close();
    return n + count(QStringLiteral("sqlite_master"));
}

QStringList walk(Recordset &rs, const QString &field)
{
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs(field).Value().toString();
    return out;
}

class DaoTest : public ::testing::Test {
protected:
    TempDir dir;
    Database db;
    void SetUp() override { db = makeCustomers(dir.file(QStringLiteral("ARCHI.MDB"))); }
    void TearDown() override { db.Close(); }
};

} // namespace

TEST_F(DaoTest, DefinitionsReadBackWithTheirProperties)
{
    db.Close();
    db = DBEngine::OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    TableDef t = db.TableDefs()[QStringLiteral("clienti")];      // names without letter case
    EXPECT_EQ(t.Name(), QStringLiteral("Clienti"));
    Field code = t.Fields()[QStringLiteral("Codice Cliente")];
    EXPECT_EQ(code.Type(), dbText);
    EXPECT_EQ(code.Size(), 6);
    EXPECT_TRUE(code.Required());
    EXPECT_FALSE(code.AllowZeroLength());
    EXPECT_EQ(t.Fields()[QStringLiteral("Fido")].Type(), dbCurrency);
    EXPECT_EQ(t.Fields()[QStringLiteral("Fido")].DefaultValue(), QStringLiteral("0"));
    EXPECT_EQ(t.Fields()[QStringLiteral("Data")].Type(), dbDate);
    EXPECT_EQ(t.Fields()[QStringLiteral("Obsoleto")].Type(), dbBoolean);
    EXPECT_EQ(t.Fields()[QStringLiteral("Note")].Type(), dbMemo);
    Index pk = t.Indexes()[QStringLiteral("PrimaryKey")];
    EXPECT_TRUE(pk.Primary());
    EXPECT_TRUE(pk.Unique());
    EXPECT_EQ(pk.fieldNames(), (QStringList{QStringLiteral("Codice Cliente"), QStringLiteral("Serie")}));
    EXPECT_FALSE(t.Indexes()[QStringLiteral("Key Ragione Sociale")].Unique());
    // Index names are per table: another table may have its own "PrimaryKey".
    TableDef o = db.CreateTableDef(QStringLiteral("Altro"));
    o.Fields().Append(o.CreateField(QStringLiteral("Codice Cliente"), dbText, 6));
    Index pk2 = o.CreateIndex(QStringLiteral("PrimaryKey"));
    pk2.Fields().Append(pk2.CreateField(QStringLiteral("Codice Cliente")));
    o.Indexes().Append(pk2);
    db.TableDefs().Append(o);
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Altro")].Indexes().contains(QStringLiteral("PrimaryKey")));
}

// Each table reads back its own fields' and indexes' properties, whatever
// case it is asked in, beside tables whose names begin alike.
TEST_F(DaoTest, PropertiesReadBackPerTableBesideTablesNamedAlike)
{
    for (const auto &[nome, predefinito] : {std::pair{"Clienti Esteri", "5"}, std::pair{"Clienti2", "7"}, std::pair{"Client", "9"}}) {
        TableDef t = db.CreateTableDef(QString::fromUtf8(nome));
        Field fido = t.CreateField(QStringLiteral("Fido"), dbCurrency);
        fido.setDefaultValue(QString::fromUtf8(predefinito));
        t.Fields().Append(fido);
        Field n = t.CreateField(QStringLiteral("Ragione Sociale"), dbText, 10);
        n.setAllowZeroLength(std::strcmp(nome, "Clienti2") == 0);
        t.Fields().Append(n);
        db.TableDefs().Append(t);
    }
    db.Close();
    db = DBEngine::OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    const struct {
        const char *tabella, *predefinito;
        bool vuotoAmmesso, chiavePrimaria;
    } casi[] = {
        {"CLIENTI", "0", true, true},
        {"clienti esteri", "5", false, false},
        {"Clienti2", "7", true, false},
        {"client", "9", false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        TableDef t = db.TableDefs()[QString::fromUtf8(c.tabella)];
        EXPECT_EQ(t.Fields()[QStringLiteral("Fido")].DefaultValue(), QString::fromUtf8(c.predefinito));
        EXPECT_EQ(t.Fields()[QStringLiteral("Ragione Sociale")].AllowZeroLength(), c.vuotoAmmesso);
        EXPECT_EQ(t.Indexes().contains(QStringLiteral("PrimaryKey")) && t.Indexes()[QStringLiteral("PrimaryKey")].Primary(),
                  c.chiavePrimaria);
    }
}

// A field's default, rule and rule text, set and then cleared through its
// definition, read back cleared, on this connection and from the file
// opened again, and a new record takes no default; the other fields keep
// theirs. A recordset's field has no definition: a property set on it is
// refused, never taken and forgotten.
TEST_F(DaoTest, ADefaultOrRuleClearedThroughTheDefinitionIsGone)
{
    const struct {
        const char *nome;
        void (Field::*imposta)(const QString &);
        QString (Field::*leggi)() const;
    } proprieta[] = {
        {"DefaultValue", &Field::setDefaultValue, &Field::DefaultValue},
        {"ValidationRule", &Field::setValidationRule, &Field::ValidationRule},
        {"ValidationText", &Field::setValidationText, &Field::ValidationText},
    };
    const auto campo = [&](const char *nome) { return db.TableDefs()[QStringLiteral("Clienti")].Fields()[QString::fromUtf8(nome)]; };
    const auto riapri = [&] {
        db.Close();
        db = DBEngine::OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    };
    campo("Data").setDefaultValue(QStringLiteral("Date()"));
    for (const auto &p : proprieta) {
        SCOPED_TRACE(p.nome);
        (campo("Fido").*p.imposta)(QStringLiteral(">= 0"));
        riapri();
        ASSERT_EQ((campo("Fido").*p.leggi)(), QStringLiteral(">= 0"));
        (campo("Fido").*p.imposta)(QString());
        EXPECT_EQ((campo("Fido").*p.leggi)(), QString());
        riapri();
        EXPECT_EQ((campo("Fido").*p.leggi)(), QString());
    }
    EXPECT_EQ(campo("Data").DefaultValue(), QStringLiteral("Date()"));
    addCustomer(db, QStringLiteral("000009"), QString(), QStringLiteral("Nuovo"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Fido, Data FROM Clienti WHERE [Codice Cliente] = '000009'"));
    EXPECT_TRUE(rs(QStringLiteral("Fido")).Value().isNull());
    EXPECT_FALSE(rs(QStringLiteral("Data")).Value().isNull());
    rs.Close();

    Recordset tabella = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    for (const auto &p : proprieta) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(errorOf([&] { (tabella(QStringLiteral("Fido")).*p.imposta)(QStringLiteral("7")); }), errInvalidOperation);
    }
    tabella.Close();
    EXPECT_EQ(campo("Fido").DefaultValue(), QString());
}

TEST_F(DaoTest, SeekOnCompositeKeysComparesWithoutCaseAndTrailingBlanks)
{
    addCustomer(db, QStringLiteral("000002"), QStringLiteral(""), QStringLiteral("Bianchi"));
    addCustomer(db, QStringLiteral("000001"), QStringLiteral("A"), QStringLiteral("rossi"));
    addCustomer(db, QStringLiteral("000001"), QStringLiteral(" "), QStringLiteral("Verdi"));
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    EXPECT_EQ(walk(rs, QStringLiteral("Ragione Sociale")), (QStringList{"Verdi", "rossi", "Bianchi"}));

    struct Case { const char *op; QVector<Variant> key; bool found; const char *name; };
    const Case cases[] = {
        {"=", {"000001", "a"}, true, "rossi"},
        {"=", {"000001", ""}, true, "Verdi"},          // an empty series is the one-blank series
        {"=", {"000002", " "}, true, "Bianchi"},
        {"=", {"000001"}, true, "Verdi"},              // a partial key finds the first of its group
        {">=", {"000001", "B"}, true, "Bianchi"},
        {">", {"000001"}, true, "Bianchi"},
        {"<", {"000002"}, true, "rossi"},
        {"<=", {"000001", "A"}, true, "rossi"},
        {"=", {"000003"}, false, ""},
        {"<", {"000001"}, false, ""},
    };
    for (const Case &c : cases) {
        rs.Seek(QString::fromLatin1(c.op), c.key);
        EXPECT_EQ(!rs.NoMatch(), c.found) << c.op << " " << c.key.value(0).toString().toStdString();
        if (c.found && !rs.NoMatch()) {
            EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QString::fromLatin1(c.name)) << c.op;
        }
    }
    // After a Seek the walk goes on in index order.
    rs.Seek(QStringLiteral("="), {QStringLiteral("000001"), QStringLiteral("A")});
    rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Bianchi"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.MovePrevious();
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Bianchi"));
    rs.Index(QStringLiteral("Key Ragione Sociale"));
    EXPECT_EQ(walk(rs, QStringLiteral("Ragione Sociale")), (QStringList{"Bianchi", "rossi", "Verdi"}));
}

TEST_F(DaoTest, WritesAreCheckedAsTheEngineChecksThem)
{
    addCustomer(db, QStringLiteral("000001"), QStringLiteral(""), QStringLiteral("Rossi"));
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"));
    EXPECT_EQ(errorOf([&] { rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("x"); }), errUpdateWithoutEdit);
    rs.AddNew();
    EXPECT_EQ(errorOf([&] { rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("Troppo lungo"); }), errFieldTooSmall);
    EXPECT_EQ(rs(QStringLiteral("Fido")).Value().toCurrency(), Currency(0));       // the default, while adding
    EXPECT_EQ(errorOf([&] { rs.Update(); }), errRequired);
    rs(QStringLiteral("Codice Cliente")) = QStringLiteral("");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), errZeroLength);
    rs(QStringLiteral("Codice Cliente")) = QStringLiteral("000001");
    rs(QStringLiteral("Serie")) = QStringLiteral(" ");
    EXPECT_EQ(errorOf([&] { rs.Update(); }), errDuplicateKey);                   // " " is the empty series
    EXPECT_EQ(errorOf([&] { rs(QStringLiteral("Data")) = QStringLiteral("non una data"); }), 3421);
    EXPECT_EQ(errorOf([&] { rs(QStringLiteral("Nessuno")); }), errItemNotFound);
    rs.CancelUpdate();

    rs.Edit();
    rs(QStringLiteral("Fido")) = 1234.56789;
    rs(QStringLiteral("Data")) = QDate(2024, 2, 29);
    rs(QStringLiteral("Obsoleto")) = 1;
    rs.Update();
    EXPECT_EQ(rs(QStringLiteral("Fido")).Value().toCurrency().raw(), 12345679);     // four decimals
    Recordset raw = db.OpenRecordset(QStringLiteral("SELECT Obsoleto, Data FROM Clienti"), dbOpenSnapshot);
    EXPECT_EQ(raw(QStringLiteral("Obsoleto")).Value().toLongLong(), -1);
    EXPECT_EQ(raw(QStringLiteral("Data")).Value().toDate(), QDate(2024, 2, 29));
    Recordset text = db.OpenRecordset(QStringLiteral("SELECT CAST(Data AS TEXT) AS D FROM Clienti"), dbOpenSnapshot);
    EXPECT_EQ(text(QStringLiteral("D")).Value().toString(), QStringLiteral("2024-02-29"));
}

// A text is stored as written and found by what it holds, whatever its
// characters: through a record added or edited, a statement's parameter and
// a seek's key.
TEST_F(DaoTest, TextsAreStoredAsWrittenWhateverTheirCharacters)
{
    const QString lunga = QString(2000, QChar(0x20AC));   // three bytes each in the file
    const struct {
        const char *caso;
        QString testo;
    } casi[] = {
        {"plain", QStringLiteral("Rossi")},
        {"accents", QStringLiteral("Città è già")},
        {"four bytes", QStringLiteral("a\U0001F600b")},
        {"long", lunga},
    };
    int n = 0;
    for (const auto &c : casi) {
        const QString codice = QString::number(++n);
        Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"));
        rs.AddNew();
        rs(QStringLiteral("Codice Cliente")) = codice;
        rs(QStringLiteral("Serie")) = QString();
        rs(QStringLiteral("Note")) = c.testo;
        rs.Update();
        Recordset letto = db.OpenRecordset(QStringLiteral("SELECT Note FROM Clienti WHERE Note = ? AND [Codice Cliente] = ?"),
                                           dbOpenSnapshot, 0, {c.testo, codice});
        ASSERT_FALSE(letto.Eof()) << c.caso;
        EXPECT_EQ(letto(QStringLiteral("Note")).Value().toString(), c.testo) << c.caso;

        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {codice, QString()});
        ASSERT_FALSE(rs.NoMatch()) << c.caso;
        rs.Edit();
        rs(QStringLiteral("Note")) = c.testo + c.testo;
        rs.Update();
        db.Execute(QStringLiteral("UPDATE Clienti SET [Ragione Sociale] = ? WHERE Note = ?"), dbFailOnError,
                   {c.testo.left(10), c.testo + c.testo});
        EXPECT_EQ(db.RecordsAffected(), 1) << c.caso;
        rs.Index(QStringLiteral("Key Ragione Sociale"));
        rs.Seek(QStringLiteral("="), {c.testo.left(10)});
        ASSERT_FALSE(rs.NoMatch()) << c.caso;
        EXPECT_EQ(rs(QStringLiteral("Note")).Value().toString(), c.testo + c.testo) << c.caso;
        EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), codice) << c.caso;
        db.Execute(QStringLiteral("DELETE FROM Clienti"));
    }
    // An empty text is a text, not Null.
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Rossi"));
    db.Execute(QStringLiteral("UPDATE Clienti SET [Ragione Sociale] = ?"), dbFailOnError, {QString()});
    Recordset vuoto = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Clienti WHERE [Ragione Sociale] = ''"),
                                       dbOpenSnapshot);
    EXPECT_EQ(vuoto(QStringLiteral("N")).Value().toLongLong(), 1);
}

TEST_F(DaoTest, StatementRecordsetsEditFindAndCount)
{
    for (int i = 1; i <= 5; ++i)
        addCustomer(db, QStringLiteral("00000%1").arg(i), QString(), QStringLiteral("Nome %1").arg(i));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti WHERE [Codice Cliente] >= ? ORDER BY [Codice Cliente]"),
                                    dbOpenDynaset, 0, {QStringLiteral("000002")});
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.FindFirst(QStringLiteral("[Ragione Sociale] = 'NOME 4'"));
    ASSERT_FALSE(rs.NoMatch());
    QByteArray bm = rs.Bookmark();
    rs.Edit();
    rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("Quarto");
    rs.Update();
    rs.MoveFirst();
    rs.Bookmark(bm);
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000004"));
    rs.Delete();
    EXPECT_EQ(errorOf([&] { rs(QStringLiteral("Codice Cliente")).Value(); }), errRecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000005"));
    rs.FindNext(QStringLiteral("[Ragione Sociale] = 'Nome 2'"));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.RecordCount(), 3);

    Recordset check = db.OpenRecordset(QStringLiteral("Clienti"));
    check.Index(QStringLiteral("PrimaryKey"));
    check.Seek(QStringLiteral("="), {QStringLiteral("000004")});
    EXPECT_TRUE(check.NoMatch());
    EXPECT_EQ(check.RecordCount(), 4);

    Recordset snap = db.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM Clienti"), dbOpenSnapshot);
    EXPECT_FALSE(snap.Updatable());
    EXPECT_EQ(errorOf([&] { snap.Edit(); }), errReadOnly);
}

TEST_F(DaoTest, TransactionsNestAndRollBack)
{
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    ws.BeginTrans();
    addCustomer(db, QStringLiteral("000002"), QString(), QStringLiteral("Due"));
    ws.Rollback();                                         // the inner one only
    ws.CommitTrans();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 1);

    ws.BeginTrans();
    try {
        addCustomer(db, QStringLiteral("000003"), QString(), QStringLiteral("Tre"));
        addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Doppio"));   // fails
        ws.CommitTrans();
    } catch (const DaoError &e) {
        EXPECT_EQ(e.Number(), errDuplicateKey);
        ws.Rollback();
    }
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { ws.CommitTrans(); }), errCommitWithoutBegin);
}

TEST_F(DaoTest, ADatabaseOpenForReadingJoinsATransactionWithoutHoldingItsFile)
{
    makeCustomers(dir.file(QStringLiteral("LETTURA.MDB"))).Close();
    Workspace ws = DBEngine::Workspaces(0);
    Database lettura = ws.OpenDatabase(dir.file(QStringLiteral("LETTURA.MDB")), false, true);
    ws.BeginTrans();
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    EXPECT_EQ(lettura.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 0);
    // Another station writes the file read here while the transaction runs.
    Database altra = DBEngine::Workspaces(1).OpenDatabase(dir.file(QStringLiteral("LETTURA.MDB")));
    addCustomer(altra, QStringLiteral("000009"), QString(), QStringLiteral("Altra"));
    altra.Close();
    EXPECT_EQ(errorOf([&] { addCustomer(lettura, QStringLiteral("000002"), QString(), QStringLiteral("Due")); }), errReadOnly);
    ws.CommitTrans();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 1);
    lettura.Close();
}

TEST_F(DaoTest, ExecuteReportsAffectedRowsAndSkipsBadRowsUnlessAskedToFail)
{
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    addCustomer(db, QStringLiteral("000002"), QString(), QStringLiteral("Due"));
    db.Execute(QStringLiteral("UPDATE Clienti SET Fido = ? WHERE [Codice Cliente] > ?"), dbFailOnError,
               {Currency(10.5), QStringLiteral("000000")});
    EXPECT_EQ(db.RecordsAffected(), 2);
    const QString copy = QStringLiteral("INSERT INTO Clienti ([Codice Cliente], Serie) SELECT [Codice Cliente], Serie FROM Clienti");
    EXPECT_EQ(errorOf([&] { db.Execute(copy, dbFailOnError); }), errDuplicateKey);
    db.Execute(copy);
    EXPECT_EQ(db.RecordsAffected(), 0);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM Nessuna")); }), errTableNotFound);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM Clienti WHERE")); }), errSyntax);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Clienti SET Fido = ?")); }), errTooFewParameters);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 2);
}

TEST_F(DaoTest, TableChangesKeepTheRows)
{
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    TableDef t = db.TableDefs()[QStringLiteral("Clienti")];
    Field nuovo = t.CreateField(QStringLiteral("Codice Zona"), dbText, 2);
    nuovo.setRequired(true);
    nuovo.setDefaultValue(QStringLiteral("\"01\""));
    t.Fields().Append(nuovo);
    t.Fields().Delete(QStringLiteral("Note"));
    Field name = t.Fields()[QStringLiteral("Ragione Sociale")];
    name.setSize(40);
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"));
    EXPECT_EQ(rs(QStringLiteral("Codice Zona")).Value().toString(), QStringLiteral("01"));
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Uno"));
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Size(), 40);
    EXPECT_FALSE(rs.Fields().contains(QStringLiteral("Note")));
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Clienti")].Indexes().contains(QStringLiteral("Key Ragione Sociale")));
    EXPECT_EQ(errorOf([&] { t.Fields().Delete(QStringLiteral("Serie")); }), 3280);  // part of an index
}

TEST_F(DaoTest, StoredQueriesAndSelectInto)
{
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    db.CreateQueryDef(QStringLiteral("Query clienti"), QStringLiteral("SELECT [Codice Cliente], Fido FROM Clienti"));
    db.Close();
    db = DBEngine::OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    ASSERT_TRUE(db.QueryDefs().contains(QStringLiteral("Query clienti")));
    EXPECT_FALSE(db.TableDefs().contains(QStringLiteral("Query clienti")));
    Recordset rs = db.OpenRecordset(QStringLiteral("Query clienti"));
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000001"));
    db.Execute(QStringLiteral("SELECT * INTO Copia FROM Clienti"));
    TableDef copy = db.TableDefs()[QStringLiteral("Copia")];
    EXPECT_EQ(copy.Fields()[QStringLiteral("Fido")].Type(), dbCurrency);
    EXPECT_EQ(copy.RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("SELECT * INTO Copia FROM Clienti")); }), errTableExists);
}

// A statement, a stored query and a criteria nested thousands deep are
// refused in words: nothing runs or is stored, and the connection goes on.
// A text the translation reads but the engine beneath cannot (IIf nested
// deeper than its parser holds) is refused in the same words.
TEST_F(DaoTest, NestingPastTheLimitIsRefusedWhereverTheTextComesFrom)
{
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    const QString profonda = QStringLiteral("(").repeated(2000) + QStringLiteral("[Codice Cliente] = '000001'")
                             + QStringLiteral(")").repeated(2000);
    const QString iif = QStringLiteral("IIf(Fido = 0, ").repeated(60) + QStringLiteral("1") + QStringLiteral(", 2)").repeated(60);
    const struct {
        const char *nome;
        std::function<void()> esegui;
    } casi[] = {
        {"statement", [&] { db.Execute(QStringLiteral("DELETE FROM Clienti WHERE ") + profonda, dbFailOnError); }},
        {"statement the engine cannot read", [&] { db.Execute(QStringLiteral("UPDATE Clienti SET Fido = ") + iif, dbFailOnError); }},
        {"stored query", [&] { db.CreateQueryDef(QStringLiteral("Profonda"), QStringLiteral("SELECT * FROM Clienti WHERE ") + profonda); }},
        {"stored query changed",
         [&] {
             QueryDef q = db.CreateQueryDef(QStringLiteral("Piana"), QStringLiteral("SELECT * FROM Clienti"));
             q.setSQL(QStringLiteral("SELECT * FROM Clienti WHERE ") + profonda);
         }},
        {"criteria",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti"), dbOpenDynaset);
             rs.FindFirst(profonda);
         }},
        {"criteria of a table", [&] { db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable).FindFirst(profonda); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(errorOf(c.esegui), errQueryTooComplex);
    }
    EXPECT_FALSE(db.QueryDefs().contains(QStringLiteral("Profonda")));
    EXPECT_EQ(db.QueryDefs()[QStringLiteral("Piana")].SQL(), QStringLiteral("SELECT * FROM Clienti"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Fido FROM Clienti WHERE [Codice Cliente] = '000001'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("Fido")).Value().toDouble(), 0);
}

TEST(DaoFiles, PasswordsOpenAndChangeByCompaction)
{
    TempDir dir;
    const QString plain = dir.file(QStringLiteral("PLAIN.MDB")), locked = dir.file(QStringLiteral("LOCKED.MDB"));
    makeCustomers(plain).Close();
    // A file without a password opens whatever password is given, and says it is not encrypted.
    for (const QString &connect : {QString(), QStringLiteral(";PWD=qualsiasi")}) {
        Database db = DBEngine::OpenDatabase(plain, false, false, connect);
        EXPECT_FALSE(db.Encrypted()) << connect.toStdString();
        db.Close();
    }
    DBEngine::CompactDatabase(plain, locked, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=segreta"));
    EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(locked); }), errBadPassword);
    EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(locked, false, false, QStringLiteral(";PWD=sbagliata")); }), errBadPassword);
    Database db = DBEngine::OpenDatabase(locked, false, false, QStringLiteral(";pwd=segreta"));
    EXPECT_TRUE(db.Encrypted());
    EXPECT_TRUE(db.TableDefs()[QStringLiteral("Clienti")].Indexes().contains(QStringLiteral("PrimaryKey")));
    db.Close();
    // Removing it again.
    const QString again = dir.file(QStringLiteral("AGAIN.MDB"));
    DBEngine::CompactDatabase(locked, again, QString(), 0, QStringLiteral(";PWD=segreta"));
    EXPECT_FALSE(DBEngine::OpenDatabase(again).Encrypted());
    EXPECT_EQ(errorOf([&] { DBEngine::CompactDatabase(locked, again); }), 3204);
}

// A protected file opened again with the same password takes the key derived
// the first time. A key that no longer opens it (another station gave the
// file a new password on the same salt) is forgotten: the old password is
// refused, the new one opens, and so does a copy made anew (a new salt).
TEST(DaoFiles, AFileOpenedAgainTakesTheKeyDerivedForItsPasswordAndSalt)
{
    TempDir dir;
    const QString plain = dir.file(QStringLiteral("PLAIN.MDB")), locked = dir.file(QStringLiteral("LOCKED.MDB")),
                  copy = dir.file(QStringLiteral("COPIA.MDB"));
    makeCustomers(plain).Close();
    DBEngine::CompactDatabase(plain, locked, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=segreta"));
    const auto opens = [&](const QString &password) {
        Database db = DBEngine::OpenDatabase(locked, false, false, QStringLiteral(";PWD=") + password);
        const bool ok = db.Encrypted() && db.TableDefs()[QStringLiteral("Clienti")].Indexes().contains(QStringLiteral("PrimaryKey"));
        db.Close();
        return ok;
    };
    const quint64 start = DBEngine::keysDerived();
    const auto derived = [&] { return DBEngine::keysDerived() - start; };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(opens(QStringLiteral("segreta")));
    EXPECT_EQ(derived(), 1u);
    EXPECT_EQ(errorOf([&] { opens(QStringLiteral("sbagliata")); }), errBadPassword);
    EXPECT_TRUE(opens(QStringLiteral("segreta")));
    EXPECT_EQ(derived(), 2u);

    // The other station changes the key and keeps the salt.
    const int rekeyed = inAltroProcesso([&] {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(locked).constData(), &db);
        sqlite3_key(db, "segreta", 7);
        const int rc = sqlite3_exec(db, "PRAGMA rekey = 'nuova'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    });
    ASSERT_EQ(rekeyed, SQLITE_OK);
    EXPECT_EQ(errorOf([&] { opens(QStringLiteral("segreta")); }), errBadPassword);
    EXPECT_TRUE(opens(QStringLiteral("nuova")));
    EXPECT_TRUE(opens(QStringLiteral("nuova")));
    EXPECT_EQ(derived(), 3u);

    DBEngine::CompactDatabase(locked, copy, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=nuova"), 0,
                              QStringLiteral(";PWD=nuova"));
    ASSERT_TRUE(QFile::remove(locked) && QFile::rename(copy, locked));
    EXPECT_TRUE(opens(QStringLiteral("nuova")));
    EXPECT_TRUE(opens(QStringLiteral("nuova")));
    EXPECT_EQ(derived(), 4u);
}

TEST(DaoFiles, BadFilesGiveClearErrorsAndStayUntouched)
{
    TempDir dir;
    struct Case { const char *name; QByteArray content; int error; };
    const Case cases[] = {
        {"TESTO.MDB", QByteArray("questo non e' un database\r\n"), errUnrecognizedFormat},
        {"VUOTO.MDB", QByteArray(), errUnrecognizedFormat},
        {"ROTTO.MDB", QByteArray("SQLite format 3\0", 16) + QByteArray(2032, 'x'), errCannotOpen},
    };
    for (const Case &c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(path); }), c.error) << c.name;
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), c.content) << c.name;
    }
    EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(dir.file(QStringLiteral("NESSUNO.MDB"))); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(QStringLiteral("/nessuna/cartella/A.MDB")); }), errBadPath);
}

// Damaged company files: refused at open (or, for a page damaged inside, at
// the read that meets it) with 3049, never read as records of blanks; the
// file as it was, and no roster file left behind by a failed open.
TEST(DaoFiles, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    TempDir dir;
    const QString good = dir.file(QStringLiteral("BUONO.MDB"));
    int pageSize = 0, tablePage = 0, indexPage = 0;
    {
        Database db = makeCustomers(good);
        addCustomers(db, 400);
        const auto root = [&](const QString &where) {
            return db.OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE ") + where)(QStringLiteral("rootpage")).Value().toInt();
        };
        tablePage = root(QStringLiteral("name = 'Clienti'"));
        indexPage = root(QStringLiteral("name = 'Clienti|PrimaryKey'"));
        db.Close();
    }
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    pageSize = (uchar(whole[16]) << 8 | uchar(whole[17]));
    ASSERT_GT(whole.size(), 8 * pageSize);
    const auto damaged = [&](int page) {
        QByteArray d = whole;
        d[(page - 1) * pageSize + (page == 1 ? 100 : 0)] = char(0x7f);   // a page type no page has
        return d;
    };
    QByteArray noise(16 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // The beginning overwritten: no password would open what follows.
    const auto overwritten = [&](int bytes) { return noise.left(bytes) + whole.mid(bytes); };

    struct Case { const char *name; QByteArray content; int atOpen; int atRead; };
    const Case cases[] = {
        {"zero-length", QByteArray(), errUnrecognizedFormat, 0},
        {"text", QByteArray("questo non e' un database\r\n"), errUnrecognizedFormat, 0},
        {"header alone", QByteArray("SQLite format 3\0", 16) + QByteArray(2032, 'x'), errCannotOpen, 0},
        {"truncated by 100 bytes", whole.left(whole.size() - 100), errCannotOpen, 0},
        {"truncated by one page", whole.left(whole.size() - pageSize), errCannotOpen, 0},
        {"truncated to half", whole.left(whole.size() / 2 / pageSize * pageSize), errCannotOpen, 0},
        {"damaged data page", damaged(tablePage), 0, errCannotOpen},
        {"damaged index page", damaged(indexPage), 0, errCannotOpen},
        {"noise", noise, errBadPassword, 0},
        {"header overwritten", overwritten(16), errCannotOpen, 0},
        {"first page overwritten", overwritten(pageSize), errCannotOpen, 0},
        {"first page zeroed", QByteArray(pageSize, '\0') + whole.mid(pageSize), errCannotOpen, 0},
    };
    {
        // The sound file reads whole.
        Database db = DBEngine::OpenDatabase(good);
        EXPECT_EQ(errorOf([&] { db.ReadWhole(); }), 0);
        db.Close();
    }
    for (const Case &c : cases) {
        const QString path = dir.file(QStringLiteral("ROTTO.MDB"));
        QFile::remove(path);
        QFile w(path);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(c.content);
        w.close();
        int atRead = 0, atCompaction = 0, atWhole = 0, atSteps = 0;
        const QString compacted = dir.file(QStringLiteral("COMPATTO.MDB"));
        const int atOpen = errorOf([&] {
            Database db = DBEngine::OpenDatabase(path);
            atRead = errorOf([&] {
                // Every record by the table, and one sought by its key.
                Recordset all = db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti"), dbOpenSnapshot);
                all.MoveLast();
                Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
                rs.Index(QStringLiteral("PrimaryKey"));
                rs.Seek(QStringLiteral("="), {QStringLiteral("000399"), QString()});
                rs(QStringLiteral("Ragione Sociale")).Value();
            });
            QFile::remove(compacted);
            atCompaction = errorOf([&] { db.CompactInto(compacted); });
            atWhole = errorOf([&] { db.ReadWhole(); });
            atSteps = readInSteps(db, 0).error;
            db.Close();
        });
        EXPECT_EQ(atOpen, c.atOpen) << c.name;
        EXPECT_EQ(atRead, c.atRead) << c.name;
        // Read whole, at once or in steps, a file meets the damage any read meets.
        EXPECT_EQ(atWhole, c.atRead) << c.name;
        EXPECT_EQ(atSteps, c.atRead) << c.name;
        // A compaction meets the damage a read meets, and leaves no new file.
        if (!c.atOpen) {
            EXPECT_EQ(atCompaction, c.atRead) << c.name;
            EXPECT_EQ(QFile::exists(compacted), c.atRead == 0) << c.name;
        }
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_TRUE(back.readAll() == c.content) << c.name << ": the file changed";
        if (c.atOpen) {
            EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ROTTO.ldb")))) << c.name << ": a roster file was left";
        }
    }
}

// A file read in steps reads every row of every table and every key of
// every index once, whatever the steps: one row or key a step, or all in
// one; keys that repeat, lack a part, go downwards or go on to pages of
// their own among them, and those of an index the engine finds no smaller
// to read than its table (the requirements analysis' work table). Plain and
// under a password.
TEST(DaoFiles, AFileReadInStepsReadsEveryRowAndKeyOnce)
{
    for (const QString &connect : {QString(), QStringLiteral(";PWD=segreta")}) {
        SCOPED_TRACE(connect.isEmpty() ? "plain" : "under a password");
        TempDir dir;
        Database db = makeCustomers(dir.file(QStringLiteral("PASSI.MDB")), connect);
        addCustomersOfEveryKind(db, 400);
        addExplosion(db, 300);
        const qint64 attesi = rowsAndKeys(db);
        ASSERT_GT(attesi, 4 * 600 + 2 * 300);
        const ReadInSteps uno = readInSteps(db, 0), tutto = readInSteps(db, 60000);
        EXPECT_EQ(uno.error, 0);
        EXPECT_EQ(uno.read, attesi);
        EXPECT_GE(uno.steps, attesi - 10);
        EXPECT_EQ(tutto.error, 0);
        EXPECT_EQ(tutto.read, attesi);
        EXPECT_EQ(tutto.steps, 1);
        db.Close();
    }
}

// Every page of a file overwritten in turn (every table's and index's, the
// pages long values go on to among them): read in steps of one row or key,
// the file meets the damage the whole read in one meets. Plain and under a
// password; in a plain file the last page of a long value holds nothing but
// the value's bytes, where noise cannot be told from text by any read.
TEST(DaoFiles, AFileReadInStepsMeetsADamagedPageWhereverItLies)
{
    for (const QString &connect : {QString(), QStringLiteral(";PWD=segreta")}) {
        SCOPED_TRACE(connect.isEmpty() ? "plain" : "under a password");
        TempDir dir;
        const QString path = dir.file(QStringLiteral("ROTTO.MDB"));
        {
            Database db = makeCustomers(path, connect);
            addCustomersOfEveryKind(db, 80);
            db.Close();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray sano = f.readAll();
        f.close();
        const int pagine = paginadanneggiata::Pagine(path);
        ASSERT_GT(pagine, 8);
        int sane = 0;
        for (int pagina = 2; pagina <= pagine; ++pagina) {
            SCOPED_TRACE(testing::Message() << "page " << pagina);
            QFile w(path);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
            w.write(sano);
            w.close();
            const QByteArray rotto = paginadanneggiata::Danneggia(path, pagina);
            ASSERT_FALSE(rotto.isEmpty());
            // (A page the opening reads is met there.)
            Database db;
            int whole = errorOf([&] { db = DBEngine::OpenDatabase(path, false, true, connect); }), steps = whole;
            if (!whole) {
                whole = errorOf([&] { db.ReadWhole(); });
                steps = readInSteps(db, 0).error;
                db.Close();
            }
            EXPECT_TRUE(whole == 0 || whole == errCannotOpen) << whole;
            sane += whole == 0;
            EXPECT_EQ(steps, whole);
            QFile back(path);
            ASSERT_TRUE(back.open(QIODevice::ReadOnly));
            EXPECT_TRUE(back.readAll() == rotto);
        }
        EXPECT_EQ(sane, connect.isEmpty() ? 2 : 0) << "the last pages of the two long notes";
    }
}

// Each step of the read in steps does the work of the few keys it reads,
// wherever it goes on: it seeks the key after the one read last, and never
// passes the keys of an index to find where to go on, the first part of the
// key declared NOT NULL (whose NULLs the engine does not seek) ascending or
// descending among them. The engine's own count of the work a step does
// (the instructions it runs) stays well below a walk of the index.
TEST(DaoFiles, AStepOfTheReadSeeksWhereItGoesOn)
{
    TempDir dir;
    Database db = makeCustomers(dir.file(QStringLiteral("PASSI.MDB")));
    addCustomers(db, 4000);
    db.Execute(QStringLiteral("CREATE INDEX [Key Codice] ON Clienti ([Codice Cliente] DESC)"), dbFailOnError);
    sqlite3 *raw = db.impl()->db;
    qint64 work = 0;
    sqlite3_progress_handler(
        raw, 10,
        [](void *p) {
            ++*static_cast<qint64 *>(p);
            return 0;
        },
        &work);
    // A walk of the index, every key passed.
    ASSERT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM Clienti INDEXED BY \"Clienti|PrimaryKey\" WHERE \"Codice Cliente\" IS NULL", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const qint64 walk = work;
    qint64 longest = 0;
    int steps = 0;
    WholeReadProgress progress;
    EXPECT_EQ(errorOf([&] {
                  for (bool done = false; !done; ++steps) {
                      work = 0;
                      done = db.ReadWholeStep(progress, 0);
                      longest = std::max(longest, work);
                  }
              }),
              0);
    sqlite3_progress_handler(raw, 0, nullptr, nullptr);
    EXPECT_GT(steps, 3 * 4000);
    EXPECT_LT(longest * 4, walk) << "a step of " << longest << " against a walk of " << walk;
    db.Close();
}

// Every page of a file overwritten in turn once the connection that reads
// it in steps has read it whole (its schema at the opening, every other
// page since, each kept by the connection while no station commits): the
// read in steps meets the damage that the file opened anew meets, in the
// file's schema too, a definition that goes on to pages of its own among
// it. Plain and under a password; in a plain file the last page of a long
// note holds nothing but the note's bytes, where noise cannot be told from
// text by any read.
TEST(DaoFiles, AFileReadInStepsMeetsAPageDamagedSinceItWasRead)
{
    for (const QString &connect : {QString(), QStringLiteral(";PWD=segreta")}) {
        SCOPED_TRACE(connect.isEmpty() ? "plain" : "under a password");
        TempDir dir;
        const QString path = dir.file(QStringLiteral("ROTTO.MDB"));
        {
            Database db = makeCustomers(path, connect);
            addCustomersOfEveryKind(db, 80);
            addLongDefinition(db);
            db.Close();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray sano = f.readAll();
        f.close();
        if (connect.isEmpty()) {
            QList<QList<int>> definizioni;
            paginadanneggiata::PagineDi(path, 1, nullptr, &definizioni);
            ASSERT_FALSE(definizioni.isEmpty()) << "no definition goes on to a page of its own";
        }
        const int pagine = paginadanneggiata::Pagine(path);
        int sane = 0;
        for (int pagina = 2; pagina <= pagine; ++pagina) {
            SCOPED_TRACE(testing::Message() << "page " << pagina);
            QFile w(path);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
            w.write(sano);
            w.close();
            Database db = DBEngine::OpenDatabase(path, false, true, connect);
            ASSERT_EQ(readInSteps(db, 60000).error, 0);
            const QByteArray rotto = paginadanneggiata::Danneggia(path, pagina);
            ASSERT_FALSE(rotto.isEmpty());
            const int steps = readInSteps(db, 60000).error;
            db.Close();
            const int anew = errorOf([&] {
                Database again = DBEngine::OpenDatabase(path, false, true, connect);
                again.ReadWhole();
                again.Close();
            });
            EXPECT_TRUE(anew == 0 || anew == errCannotOpen) << anew;
            EXPECT_EQ(steps, anew);
            sane += anew == 0;
            QFile back(path);
            ASSERT_TRUE(back.open(QIODevice::ReadOnly));
            EXPECT_TRUE(back.readAll() == rotto);
        }
        EXPECT_EQ(sane, connect.isEmpty() ? 2 : 0) << "the last pages of the two long notes";
    }
}

// A page of a file under a password overwritten: the file opens, and the
// read or the compaction that meets the page says the file is damaged (3049),
// never a wrong password or an error without a name.
TEST(DaoFiles, ADamagedPageOfAFileUnderAPasswordIsDamage)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("CHIUSO.MDB"));
    const QString connect = QStringLiteral(";PWD=segreta");
    int tablePage = 0;
    {
        Database db = makeCustomers(path, connect);
        addCustomers(db, 400);
        tablePage = db.OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Clienti'"))(QStringLiteral("rootpage"))
                        .Value()
                        .toInt();
        db.Close();
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(tablePage - 1) * 1024 + 200));
        f.write(QByteArray(64, 'x'));
    }
    Database db = DBEngine::OpenDatabase(path, false, false, connect);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti"), dbOpenSnapshot).MoveLast(); }), errCannotOpen);
    const QString compacted = dir.file(QStringLiteral("COMPATTO.MDB"));
    EXPECT_EQ(errorOf([&] { db.CompactInto(compacted, connect); }), errCannotOpen);
    EXPECT_FALSE(QFile::exists(compacted));
    EXPECT_EQ(errorOf([&] { db.ReadWhole(); }), errCannotOpen);
    db.Close();
}

// A file whose index does not read, rebuilt: the new file reads whole and
// holds every row under its row number, each index made anew from the rows
// and sought by, a counter's numbering past a deleted last row, the stored
// selections and the triggers; the compaction, which copies each index as
// it is, meets the damage. A page of a table that does not read is damage
// for the rebuild too: no new file. The damaged file stays as it was. Plain
// and under a password.
TEST(DaoFiles, ARebuildMakesEveryIndexAnewFromTheRows)
{
    for (const QString &connect : {QString(), QStringLiteral(";PWD=segreta")}) {
        SCOPED_TRACE(connect.isEmpty() ? "plain" : "under a password");
        TempDir dir;
        const QString path = dir.file(QStringLiteral("ROTTO.MDB"));
        {
            Database db = makeCustomers(path, connect);
            addCustomers(db, 400);
            db.Execute(QStringLiteral("DELETE FROM Clienti WHERE [Codice Cliente] = '000007'"), dbFailOnError);
            db.Execute(QStringLiteral("CREATE TABLE Contatori (Id COUNTER, Nome TEXT(10))"), dbFailOnError);
            for (const char *nome : {"uno", "due", "tre"})
                db.Execute(QStringLiteral("INSERT INTO Contatori (Nome) VALUES ('%1')").arg(QLatin1String(nome)), dbFailOnError);
            db.Execute(QStringLiteral("DELETE FROM Contatori WHERE Nome = 'tre'"), dbFailOnError);
            db.CreateQueryDef(QStringLiteral("Nomi"), QStringLiteral("SELECT [Ragione Sociale] FROM Clienti WHERE [Codice Cliente] = '000399'"));
            db.Close();
        }
        if (connect.isEmpty()) {
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, "CREATE TRIGGER nomi AFTER INSERT ON Contatori BEGIN UPDATE Contatori SET Nome = upper(Nome) "
                                        "WHERE Id = NEW.Id; END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(raw);
        }
        const auto righe = [&connect](const QString &file) {
            Database db = DBEngine::OpenDatabase(file, false, true, connect);
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT rowid AS r, [Codice Cliente], [Ragione Sociale] FROM Clienti ORDER BY rowid"),
                                            dbOpenSnapshot);
            QStringList out;
            for (; !rs.Eof(); rs.MoveNext())
                out << rs(QStringLiteral("r")).Value().toString() + u'|' + rs(QStringLiteral("Codice Cliente")).Value().toString() + u'|'
                           + rs(QStringLiteral("Ragione Sociale")).Value().toString();
            rs.Close();
            db.Close();
            return out;
        };
        const QStringList attese = righe(path);
        ASSERT_EQ(attese.size(), 399);
        const auto contenuto = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QString nuovo = dir.file(QStringLiteral("NUOVO.MDB"));
        ASSERT_FALSE(paginadanneggiata::Danneggia(path, paginadanneggiata::Radice(path, QStringLiteral("Clienti|PrimaryKey"), connect)).isEmpty());
        const QByteArray rotto = contenuto(path);
        {
            Database db = DBEngine::OpenDatabase(path, true, false, connect);
            EXPECT_EQ(errorOf([&] { db.ReadWhole(); }), errCannotOpen);
            EXPECT_EQ(errorOf([&] { db.CompactInto(nuovo, connect); }), errCannotOpen);
            EXPECT_FALSE(QFile::exists(nuovo));
            EXPECT_EQ(errorOf([&] { db.RebuildInto(nuovo, connect); }), 0);
            db.Close();
        }
        EXPECT_TRUE(contenuto(path) == rotto);
        {
            Database db = DBEngine::OpenDatabase(nuovo, false, false, connect);
            EXPECT_EQ(db.Encrypted(), !connect.isEmpty());
            EXPECT_EQ(errorOf([&] { db.ReadWhole(); }), 0);
            Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
            rs.Index(QStringLiteral("PrimaryKey"));
            rs.Seek(QStringLiteral("="), {QStringLiteral("000399"), QString()});
            ASSERT_FALSE(rs.NoMatch());
            EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Cliente 11"));
            rs.Close();
            EXPECT_EQ(db.TableDefs()[QStringLiteral("Clienti")].Indexes().Count(), 2);
            EXPECT_EQ(db.OpenRecordset(QStringLiteral("Nomi"))(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Cliente 11"));
            db.Execute(QStringLiteral("INSERT INTO Contatori (Nome) VALUES ('quattro')"), dbFailOnError);
            Recordset c = db.OpenRecordset(QStringLiteral("SELECT Id, Nome FROM Contatori WHERE Id = 4"), dbOpenSnapshot);
            ASSERT_FALSE(c.Eof()) << "the counter numbered again a deleted last row";
            EXPECT_EQ(c(QStringLiteral("Nome")).Value().toString(), connect.isEmpty() ? QStringLiteral("QUATTRO") : QStringLiteral("quattro"));
            c.Close();
            db.Close();
        }
        EXPECT_EQ(righe(nuovo), attese);
        // A page of the table: the rows cannot be read.
        QFile::remove(nuovo);
        ASSERT_FALSE(paginadanneggiata::Danneggia(path, paginadanneggiata::Radice(path, QStringLiteral("Clienti"), connect)).isEmpty());
        const QByteArray tabella = contenuto(path);
        {
            Database db = DBEngine::OpenDatabase(path, true, false, connect);
            EXPECT_EQ(errorOf([&] { db.RebuildInto(nuovo, connect); }), errCannotOpen);
            db.Close();
        }
        EXPECT_FALSE(QFile::exists(nuovo));
        EXPECT_FALSE(QFile::exists(nuovo + QStringLiteral("-journal")));
        EXPECT_TRUE(contenuto(path) == tabella);
    }
}

TEST(DaoFiles, ALockedFileFailsAfterABoundedWait)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    Database a = makeCustomers(path);
    Database b = DBEngine::Workspaces(1).OpenDatabase(path);
    const int before = DBEngine::lockWait();
    DBEngine::setLockWait(200);
    Workspace wa = DBEngine::Workspaces(0);
    wa.BeginTrans();
    addCustomer(a, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    EXPECT_EQ(errorOf([&] { addCustomer(b, QStringLiteral("000002"), QString(), QStringLiteral("Due")); }), errRecordLocked);
    wa.CommitTrans();
    // A table opened for reading holds no lock that keeps others from writing.
    Recordset reading = a.OpenRecordset(QStringLiteral("Clienti"));
    reading.Index(QStringLiteral("PrimaryKey"));
    addCustomer(b, QStringLiteral("000002"), QString(), QStringLiteral("Due"));
    DBEngine::setLockWait(before);
    EXPECT_EQ(a.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 2);
}

TEST(DaoFiles, TheRosterKnowsWhoHasAFileOpen)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    Database db = makeCustomers(path);
    DBEngine::setUserName(QStringLiteral("STAZIONE1"));
    EXPECT_EQ(DBEngine::connectedUsers(path), QStringList{QStringLiteral("STAZIONE1")});
    EXPECT_EQ(errorOf([&] { DBEngine::OpenDatabase(path, true); }), 3045);   // exclusive while open
    db.Close();
    EXPECT_TRUE(DBEngine::connectedUsers(path).isEmpty());
    Database ex = DBEngine::OpenDatabase(path, true);
    ex.Close();
}

TEST_F(DaoTest, StatementRowsAreReadAgainWhenGoneBackTo)
{
    for (int i = 1; i <= 30; ++i)
        addCustomer(db, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QString(), QStringLiteral("N%1").arg(i));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti WHERE [Ragione Sociale] LIKE 'N*' ORDER BY [Codice Cliente]"));
    QByteArray third;
    QStringList forward;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (forward.size() == 2)
            third = rs.Bookmark();
        forward << rs(QStringLiteral("Ragione Sociale")).Value().toString();
    }
    EXPECT_EQ(forward.size(), 30);
    QStringList backward;
    for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious())
        backward.prepend(rs(QStringLiteral("Ragione Sociale")).Value().toString());
    EXPECT_EQ(backward, forward);
    rs.Bookmark(third);
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000003"));
    // A record changed so that it no longer meets the criteria stays in the set as changed.
    rs.Edit();
    rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("Altro");
    rs.Update();
    rs.MoveFirst();
    rs.Bookmark(third);
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Altro"));
    // The current record is still readable after the rest has been counted.
    rs.MoveFirst();
    EXPECT_EQ(rs.RecordCount(), 30);
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000001"));
    rs.FindLast(QStringLiteral("[Ragione Sociale] = 'n29'"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000029"));
    // Another connection deletes a record this one has passed: going back skips it.
    db.Execute(QStringLiteral("DELETE FROM Clienti WHERE [Codice Cliente] = '000028'"));
    rs.MovePrevious();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000027"));
}

TEST_F(DaoTest, DefinitionStatementsKeepTheEnginesProperties)
{
    db.Execute(QStringLiteral("CREATE TABLE [Lotti] ([Codice Lotto] TEXT(10) NOT NULL, [Quantità] DOUBLE, [Scadenza] DATETIME, "
                              "[Id] COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY ([Codice Lotto]))"));
    TableDef t = db.TableDefs()[QStringLiteral("Lotti")];
    EXPECT_EQ(t.Fields()[QStringLiteral("Codice Lotto")].Size(), 10);
    EXPECT_TRUE(t.Fields()[QStringLiteral("Codice Lotto")].Required());
    EXPECT_EQ(t.Fields()[QStringLiteral("Id")].Attributes() & dbAutoIncrField, dbAutoIncrField);
    EXPECT_TRUE(t.Indexes()[QStringLiteral("PrimaryKey")].Primary());
    db.Execute(QStringLiteral("INSERT INTO Lotti ([Codice Lotto], [Quantità], Scadenza) VALUES ('L1', 2.5, #12/31/2025#)"));
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("INSERT INTO Lotti ([Codice Lotto]) VALUES ('l1 ')"), dbFailOnError); }),
              errDuplicateKey);
    db.Execute(QStringLiteral("CREATE INDEX [Key Scadenza] ON Lotti (Scadenza DESC)"));
    // A statement's columns as it was opened before the table changed; the
    // same text opened again afterwards shows the table as it is then.
    const QString lotti = QStringLiteral("SELECT * FROM Lotti WHERE Scadenza >= ?");
    EXPECT_TRUE(db.OpenRecordset(lotti, dbOpenSnapshot, 0, {QDate(2025, 1, 1)}).Fields().contains(QStringLiteral("Quantità")));
    db.Execute(QStringLiteral("ALTER TABLE Lotti ADD COLUMN Note TEXT(50)"));
    db.Execute(QStringLiteral("ALTER TABLE Lotti ALTER COLUMN Note TEXT(80)"));
    db.Execute(QStringLiteral("ALTER TABLE Lotti DROP COLUMN [Quantità]"));
    t = db.TableDefs()[QStringLiteral("Lotti")];
    EXPECT_EQ(t.Fields()[QStringLiteral("Note")].Size(), 80);
    EXPECT_FALSE(t.Fields().contains(QStringLiteral("Quantità")));
    EXPECT_TRUE(t.Indexes().contains(QStringLiteral("Key Scadenza")));
    Recordset rs = db.OpenRecordset(lotti, dbOpenSnapshot, 0, {QDate(2025, 1, 1)});
    ASSERT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.Fields().contains(QStringLiteral("Quantità")));
    EXPECT_EQ(rs.Fields().Count(), 4);
    // A field by its name in any case, a table by its name in any case.
    for (const char *nome : {"Scadenza", "scadenza", "SCADENZA"})
        EXPECT_EQ(rs(QString::fromUtf8(nome)).Value().toDate(), QDate(2025, 12, 31)) << nome;
    for (const char *nome : {"Lotti", "LOTTI", "lotti", "Lotti"})
        EXPECT_EQ(db.OpenRecordset(QString::fromUtf8(nome), dbOpenTable).Fields()[QStringLiteral("nOTE")].Name(), QStringLiteral("Note"))
            << nome;
    db.Execute(QStringLiteral("DROP INDEX [Key Scadenza] ON Lotti"));
    db.Execute(QStringLiteral("DROP TABLE Lotti"));
    EXPECT_FALSE(db.TableDefs().contains(QStringLiteral("Lotti")));
}

TEST_F(DaoTest, AStoredQueryWithParametersIsReadByName)
{
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Uno"));
    addCustomer(db, QStringLiteral("000002"), QString(), QStringLiteral("Due"));
    db.CreateQueryDef(QStringLiteral("Clienti da"),
                      QStringLiteral("PARAMETERS [Dal codice] Text; SELECT * FROM Clienti WHERE [Codice Cliente] >= [Dal codice]"));
    QueryDef qd = db.QueryDefs()[QStringLiteral("Clienti da")];
    EXPECT_EQ(errorOf([&] { qd.OpenRecordset(dbOpenSnapshot); }), errTooFewParameters);
    qd.setParameter(QStringLiteral("dal codice"), QStringLiteral("000001"));
    EXPECT_EQ(qd.OpenRecordset(dbOpenSnapshot).RecordCount(), 2);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM [Clienti da]"), dbOpenSnapshot, 0,
                                    {QStringLiteral("000002")});
    EXPECT_EQ(rs(QStringLiteral("N")).Value().toInt(), 1);
}

// Renumbering rows: the unique index judges the statement's result, not each
// row on the way, whatever order the rows were written in.
TEST(DaoKeys, UpdatesThatShiftAUniqueKeySucceed)
{
    struct Case {
        const char *name;
        bool twoParts;              // key (bill, row) or (row) alone
        QVector<int> written;       // rows in the order they were written
        const char *statement;      // after deleting row 2 (shift down) or before inserting one (shift up)
        bool deleteSecond;
        QVector<int> expected;
    };
    const Case cases[] = {
        {"down, written 1 2 4 3", true, {1, 2, 4, 3}, "UPDATE [Righe] SET [Righe].[Numero riga] = [Righe].[Numero riga]-1 "
                                                      "WHERE [Numero riga] > 2 AND [Codice] = 'A'", true, {1, 2, 3}},
        {"down, written in order", true, {1, 2, 3, 4}, "UPDATE [Righe] SET [Numero riga] = [Numero riga]-1 "
                                                       "WHERE [Numero riga] > 2 AND [Codice] = 'A'", true, {1, 2, 3}},
        {"up, written in order", true, {1, 2, 3, 4}, "UPDATE [Righe] SET [Numero riga] = [Numero riga]+1 "
                                                     "WHERE [Numero riga] >= 2 AND [Codice] = 'A'", false, {1, 3, 4, 5}},
        {"up, written 1 2 4 3", true, {1, 2, 4, 3}, "UPDATE [Righe] SET [Numero riga] = [Numero riga]+1 "
                                                    "WHERE [Numero riga] >= 2 AND [Codice] = 'A'", false, {1, 3, 4, 5}},
        {"down, one-part key", false, {1, 2, 4, 3}, "UPDATE Righe SET [Numero riga] = [Numero riga]-1 WHERE [Numero riga] > 2",
         true, {1, 2, 3}},
        {"up, one-part key", false, {1, 2, 3, 4}, "UPDATE Righe SET [Numero riga] = [Numero riga]+1 WHERE [Numero riga] >= 2",
         false, {1, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        for (int options : {int(dbFailOnError), 0}) {
            TempDir dir;
            Database db = DBEngine::CreateDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
            db.Execute(c.twoParts ? QStringLiteral("CREATE TABLE Righe (Codice TEXT(13), [Numero riga] LONG, Nota TEXT(10), "
                                                   "CONSTRAINT PrimaryKey PRIMARY KEY (Codice, [Numero riga]))")
                                  : QStringLiteral("CREATE TABLE Righe (Codice TEXT(13), [Numero riga] LONG, Nota TEXT(10), "
                                                   "CONSTRAINT PrimaryKey PRIMARY KEY ([Numero riga]))"));
            for (int n : c.written)
                db.Execute(QStringLiteral("INSERT INTO Righe VALUES ('A', ?, ?)"), dbFailOnError, {n, QStringLiteral("riga %1").arg(n)});
            if (c.twoParts)   // another bill's rows stay as they are
                db.Execute(QStringLiteral("INSERT INTO Righe VALUES ('B', 3, 'altra')"), dbFailOnError);
            if (c.deleteSecond)
                db.Execute(QStringLiteral("DELETE FROM Righe WHERE Codice = 'A' AND [Numero riga] = 2"), dbFailOnError);
            const int moved = c.deleteSecond ? 2 : 3;
            db.Execute(QString::fromLatin1(c.statement), options);
            EXPECT_EQ(db.RecordsAffected(), moved) << c.name;
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Numero riga], Nota FROM Righe WHERE Codice = 'A' ORDER BY [Numero riga]"));
            QVector<int> rows;
            QStringList notes;
            for (; !rs.Eof(); rs.MoveNext()) {
                rows << rs(QStringLiteral("Numero riga")).Value().toInt();
                notes << rs(QStringLiteral("Nota")).Value().toString();
            }
            EXPECT_EQ(rows, c.expected) << c.name << " options " << options;
            // Each row keeps its own data: the last row written is the last one.
            EXPECT_EQ(notes.last(), QStringLiteral("riga 4")) << c.name;
            if (c.twoParts) {
                EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT Nota FROM Righe WHERE Codice = 'B' AND [Numero riga] = 3"))(QStringLiteral("Nota"))
                              .Value().toString(), QStringLiteral("altra"));
            }
            db.Close();
        }
    }
}

// A statement whose result does hold a duplicate still fails, and changes nothing.
TEST(DaoKeys, AShiftIntoATrueDuplicateFailsAndChangesNothing)
{
    TempDir dir;
    Database db = DBEngine::CreateDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    db.Execute(QStringLiteral("CREATE TABLE Righe (Codice TEXT(13), [Numero riga] LONG, CONSTRAINT PrimaryKey PRIMARY KEY (Codice, [Numero riga]))"));
    for (int n : {1, 2, 4, 3})
        db.Execute(QStringLiteral("INSERT INTO Righe VALUES ('A', ?)"), dbFailOnError, {n});
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Righe SET [Numero riga] = [Numero riga]-1 WHERE [Numero riga] >= 2"), dbFailOnError); }),
              errDuplicateKey);
    ws.Rollback();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Numero riga] FROM Righe ORDER BY [Numero riga]"));
    QVector<int> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << rs(QStringLiteral("Numero riga")).Value().toInt();
    EXPECT_EQ(rows, (QVector<int>{1, 2, 3, 4}));
    // Without dbFailOnError the rows that cannot be written are left out, the others written.
    db.Execute(QStringLiteral("UPDATE Righe SET [Numero riga] = 9 WHERE [Numero riga] >= 3"));
    EXPECT_EQ(db.RecordsAffected(), 1);
    db.Close();
}

// A seek reads the fields asked of the records seeks found on this
// connection (every field before any was asked for, or once they are more
// than half the table's): a field asked for after all is read with the
// record whole, by its row id, while the seek still stands on it (no save
// comes between), and by the seeks from then on. Every way of reading the
// record gives its values.
TEST_F(DaoTest, ASeekReadsTheFieldsAskedOfItsRecords)
{
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Rossi"));
    addCustomer(db, QStringLiteral("000002"), QString(), QStringLiteral("Bianchi"));
    db.Execute(QStringLiteral("UPDATE Clienti SET Fido = 150, Data = #03/04/2025#, Note = 'nota ' & [Codice Cliente]"), dbFailOnError);
    Recordset tutti = db.OpenRecordset(QStringLiteral("SELECT * FROM Clienti WHERE [Codice Cliente] = '000002'"), dbOpenForwardOnly);
    QByteArray attesi;
    CurrentRecord(tutti).AppendStoredExcept({u"Codice Cliente"}, attesi);
    tutti.Close();
    Database altra = DBEngine::Workspaces(1).OpenDatabase(path);
    const int before = DBEngine::lockWait();
    DBEngine::setLockWait(100);
    int erroreAltra = 0;
    quint64 altrui = 0;
    using Lettura = std::function<QString(Recordset &)>;
    const struct {
        const char *caso;
        Lettura campo;
        QString atteso;
        quint64 poi;   // statements of the same read once the field is noted
    } casi[] = {
        {"its value", [](Recordset &rs) { return rs(QStringLiteral("Note")).Value().toString(); }, QStringLiteral("nota 000002"), 1},
        {"as stored", [](Recordset &rs) { return CurrentRecord(rs).Text(rs(QStringLiteral("Fido"))); }, QStringLiteral("150"), 1},
        {"kept past the read locks",
         [](Recordset &rs) {
             DBEngine::Idle(dbFreeLocks);
             return rs(QStringLiteral("Data")).Value().toDate().toString(Qt::ISODate);
         },
         QStringLiteral("2025-03-04"), 2},
        {"its stored bytes",
         [&attesi](Recordset &rs) {
             QByteArray b;
             CurrentRecord(rs).AppendStoredExcept({u"Codice Cliente"}, b);
             return QString::fromLatin1(b == attesi ? "the statement's" : "others");
         },
         QStringLiteral("the statement's"), 1},
        {"another connection's save tried meanwhile",
         [&](Recordset &rs) {
             const quint64 prima = DBEngine::statementsRun();
             erroreAltra = errorOf([&] { altra.Execute(QStringLiteral("UPDATE Clienti SET Note = 'altra'"), dbFailOnError); });
             altrui += DBEngine::statementsRun() - prima;   // not this connection's
             return rs(QStringLiteral("Note")).Value().toString();
         },
         QStringLiteral("nota 000002"), 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        db.Close();
        db = DBEngine::OpenDatabase(path);   // nothing noted yet
        db.OpenRecordset(QStringLiteral("Clienti")).Close();   // the table's definition read once
        const auto leggi = [&](const QString &codice, const Lettura &campo) {
            altrui = 0;
            const quint64 prima = DBEngine::statementsRun();
            Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
            rs.Index(QStringLiteral("PrimaryKey"));
            rs.Seek(QStringLiteral("="), {codice, QString()});
            const QString v = campo(rs);
            rs.Close();
            return std::pair{v, DBEngine::statementsRun() - prima - altrui};
        };
        using Letto = std::pair<QString, quint64>;
        const Lettura ragione = [](Recordset &rs) { return rs(QStringLiteral("Ragione Sociale")).Value().toString(); };
        EXPECT_EQ(leggi(QStringLiteral("000001"), ragione), Letto(QStringLiteral("Rossi"), 1));   // every field, the one asked noted
        EXPECT_EQ(leggi(QStringLiteral("000002"), ragione), Letto(QStringLiteral("Bianchi"), 1));   // that field only
        EXPECT_EQ(leggi(QStringLiteral("000002"), c.campo), Letto(c.atteso, 2));   // and the record whole
        EXPECT_EQ(leggi(QStringLiteral("000002"), c.campo), Letto(c.atteso, c.poi));
    }
    EXPECT_EQ(erroreAltra, errRecordLocked);
    DBEngine::setLockWait(before);
    altra.Close();
}

// A table-type recordset reads its current record when it is asked for: a
// reader (open, index, seek, one field) is one statement.
TEST_F(DaoTest, ATableRecordsetReadsItsRecordWhenAskedFor)
{
    addCustomer(db, QStringLiteral("000002"), QString(), QStringLiteral("Bianchi"));
    addCustomer(db, QStringLiteral("000001"), QString(), QStringLiteral("Rossi"));
    db.OpenRecordset(QStringLiteral("Clienti")).Close();     // the table's definition is read once
    quint64 before = DBEngine::statementsRun();
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("000002"), QString()});
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Bianchi"));
    rs.Close();
    EXPECT_EQ(DBEngine::statementsRun() - before, 1u);

    // Asked for, the current record is the first in the order of the moment.
    Recordset t = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    EXPECT_EQ(t(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Bianchi"));   // order of insertion
    t.Index(QStringLiteral("PrimaryKey"));
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000001"));
    t.MoveNext();
    EXPECT_EQ(t(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000002"));
    t.Index(QStringLiteral("Key Ragione Sociale"));
    t.MoveNext();
    EXPECT_EQ(t(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Rossi"));
    db.Execute(QStringLiteral("DELETE FROM Clienti"));
    Recordset empty = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    empty.Index(QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(errorOf([&] { empty(QStringLiteral("Ragione Sociale")).Value(); }), errNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.Edit(); }), errNoCurrentRecord);
}

// A single-precision field gives back what was typed, to seven digits.
TEST_F(DaoTest, SinglePrecisionValuesReadBackAsTyped)
{
    db.Execute(QStringLiteral("CREATE TABLE Sconti (Codice TEXT(6), Sconto SINGLE)"));
    Recordset rs = db.OpenRecordset(QStringLiteral("Sconti"));
    for (double v : {0.285, 2.675, 0.125, 1234567.0}) {
        rs.AddNew();
        rs(QStringLiteral("Sconto")) = v;
        EXPECT_EQ(rs(QStringLiteral("Sconto")).Value().toDouble(), v);
        rs.Update();
    }
    db.Execute(QStringLiteral("INSERT INTO Sconti (Sconto) VALUES (?)"), 0, {Variant(double(float(0.285)))});
    Recordset back = db.OpenRecordset(QStringLiteral("SELECT Sconto FROM Sconti"), dbOpenSnapshot);
    QVector<double> read;
    for (; !back.Eof(); back.MoveNext())
        read << back(QStringLiteral("Sconto")).Value().toDouble();
    EXPECT_EQ(read, (QVector<double>{0.285, 2.675, 0.125, 1234567.0, 0.285}));
}

namespace {

// A station of its own: a child process that runs `work` on the file with the
// given roster name and lock wait, and ends.
template <class F> pid_t station(const QString &name, int lockWaitMs, F work)
{
    const pid_t pid = fork();
    if (pid == 0) {
        DBEngine::setUserName(name);
        DBEngine::setLockWait(lockWaitMs);
        int rc = 0;
        try {
            work();
        } catch (...) {
            rc = 3;
        }
        _exit(rc);
    }
    return pid;
}

bool ended(pid_t pid)
{
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Database makeNumbers(const QString &path)
{
    Database db = DBEngine::CreateDatabase(path);
    db.Execute(QStringLiteral("CREATE TABLE Numeri (Ultimo LONG)"));
    db.Execute(QStringLiteral("INSERT INTO Numeri VALUES (0)"));
    return db;
}

} // namespace

// Two stations reserving numbers in a loop, each holding its transaction about
// 2 ms: the one waiting for the file gets its turn while the other keeps
// committing; nobody waits anywhere near the lock wait.
TEST(DaoLocks, AWaitingStationGetsItsTurn)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    makeNumbers(path).Close();
    constexpr int kNumbers = 100;
    int go[2], results[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(results), 0);
    struct Result { int got = 0; int errors = 0; double longestWaitMs = 0; };
    auto reserve = [&](int id) {
        return station(QStringLiteral("STAZIONE%1").arg(id), 3000, [&] {
            Database db = DBEngine::OpenDatabase(path);
            Workspace ws = DBEngine::Workspaces(0);
            char c;
            if (read(go[0], &c, 1) != 1)
                return;
            Result r;
            for (int i = 0; i < kNumbers; ++i) {
                const auto asked = std::chrono::steady_clock::now();
                try {
                    ws.BeginTrans();
                    r.longestWaitMs = std::max(r.longestWaitMs,
                                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
                    db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = Ultimo + 1"), dbFailOnError);
                    usleep(2000);
                    ws.CommitTrans();
                    ++r.got;
                } catch (const DaoError &) {
                    ++r.errors;
                    try {
                        ws.Rollback();
                    } catch (...) {
                    }
                }
            }
            db.Close();
            (void)!write(results[1], &r, sizeof r);
        });
    };
    const pid_t a = reserve(1), b = reserve(2);
    (void)!write(go[1], "ab", 2);
    Result ra, rb;
    ASSERT_EQ(read(results[0], &ra, sizeof ra), ssize_t(sizeof ra));
    ASSERT_EQ(read(results[0], &rb, sizeof rb), ssize_t(sizeof rb));
    EXPECT_TRUE(ended(a));
    EXPECT_TRUE(ended(b));
    for (int fd : {go[0], go[1], results[0], results[1]})
        close(fd);
    EXPECT_EQ(ra.errors + rb.errors, 0);
    EXPECT_EQ(ra.got + rb.got, 2 * kNumbers);
    Database db = DBEngine::OpenDatabase(path);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Numeri"))(QStringLiteral("Ultimo")).Value().toInt(), 2 * kNumbers);
    db.Close();
    const double longest = std::max(ra.longestWaitMs, rb.longestWaitMs);
    EXPECT_LT(longest, 3000.0);
    RecordProperty("longest_wait_ms", QString::number(longest, 'f', 1).toStdString());
    std::printf("longest wait for the file: %.1f ms\n", longest);
}

// "Locked" names the station that holds the file: one holding it for
// writing, one reading while this station commits (never this station, which
// is the one waiting); a holder that is no station of the roster (a program
// of another kind) is "another station", without a name.
TEST(DaoLocks, TheLockedErrorNamesTheHoldingStation)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    makeNumbers(path).Close();
    const QString magazzino = QStringLiteral("Impossibile aggiornare. Attualmente bloccato dall'utente 'MAGAZZINO'.");
    // Each way of holding the file, until `held` returns.
    const struct {
        const char *what;
        std::function<void(const std::function<void()> &held)> hold;
        QString text;
    } cases[] = {
        {"writing",
         [&](const std::function<void()> &held) {
             Database db = DBEngine::OpenDatabase(path);
             Workspace ws = DBEngine::Workspaces(0);
             ws.BeginTrans();
             db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 1"), dbFailOnError);
             held();
             ws.Rollback();
             db.Close();
         },
         magazzino},
        {"reading",
         [&](const std::function<void()> &held) {
             Database db = DBEngine::OpenDatabase(path);
             Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Numeri"), dbOpenForwardOnly);
             rs(QStringLiteral("Ultimo")).Value();
             held();
             rs.Close();
             db.Close();
         },
         magazzino},
        {"a program of another kind",
         [&](const std::function<void()> &held) {
             sqlite3 *raw = nullptr;
             sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(raw, "BEGIN; SELECT count(*) FROM Numeri", nullptr, nullptr, nullptr);
             held();
             sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(raw);
         },
         QStringLiteral("Impossibile aggiornare. Attualmente bloccato da un'altra stazione.")},
    };
    const int before = DBEngine::lockWait();
    DBEngine::setUserName(QStringLiteral("UFFICIO"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int held[2], done[2];
        ASSERT_EQ(pipe(held), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t holder = station(QStringLiteral("MAGAZZINO"), 3000, [&] {
            c.hold([&] {
                (void)!write(held[1], "x", 1);
                char x;
                (void)!read(done[0], &x, 1);
            });
        });
        char x;
        ASSERT_EQ(read(held[0], &x, 1), 1);
        DBEngine::setLockWait(200);
        Database db = DBEngine::OpenDatabase(path);
        Workspace ws = DBEngine::Workspaces(0);
        int number = 0;
        QString text;
        try {
            ws.BeginTrans();
            db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 2"), dbFailOnError);
            ws.CommitTrans();
        } catch (const DaoError &e) {
            number = e.Number();
            text = e.Description();
        }
        if (ws.transactionLevel() > 0)
            ws.Rollback();
        DBEngine::setLockWait(before);
        EXPECT_EQ(number, errRecordLocked);
        EXPECT_EQ(text, c.text);
        (void)!write(done[1], "x", 1);
        EXPECT_TRUE(ended(holder));
        db.Close();
        for (int fd : {held[0], held[1], done[0], done[1]})
            close(fd);
    }
    DBEngine::setUserName(QString());
}

// Reads together: one read transaction from the first read to the end, kept
// across releasing the read locks (not across the events let run); a write
// of the same connection ends it first and commits at once, the next read
// opens another; a transaction begun inside works as usual.
TEST(DaoReadTogether, OneReadUntilTheEndAndEachWriteCommitsAtOnce)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    Database db = makeNumbers(path);
    Workspace ws = DBEngine::Workspaces(0);
    Database other = DBEngine::Workspaces(1).OpenDatabase(path);
    const int before = DBEngine::lockWait();
    DBEngine::setLockWait(100);
    const auto ultimo = [](Database &d) {
        Recordset rs = d.OpenRecordset(QStringLiteral("Numeri"));
        const int v = rs(QStringLiteral("Ultimo")).Value().toInt();
        rs.Close();
        DBEngine::Idle(dbFreeLocks);
        return v;
    };
    const auto scriviAltro = [&](int v) {
        return errorOf([&] { other.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = ?"), dbFailOnError, {v}); });
    };
    {
        ReadTogether insieme(db);
        EXPECT_EQ(scriviAltro(5), 0);   // nothing read yet: nothing held
        EXPECT_EQ(ultimo(db), 5);
        EXPECT_EQ(scriviAltro(6), errRecordLocked);   // the read goes on past the release
        EXPECT_EQ(ultimo(db), 5);
        DBEngine::releaseBeforeEvents();   // the program lets its events run: the read ends
        EXPECT_EQ(scriviAltro(6), 0);
        EXPECT_EQ(ultimo(db), 6);   // and the next read opens another
        EXPECT_EQ(scriviAltro(6), errRecordLocked);
        db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 1"), dbFailOnError);
        EXPECT_EQ(ultimo(other), 1);   // committed at once
        EXPECT_EQ(ultimo(db), 1);
        EXPECT_EQ(scriviAltro(7), errRecordLocked);   // read again together
        ws.BeginTrans();
        db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 2"), dbFailOnError);
        ws.CommitTrans();
        EXPECT_EQ(ultimo(other), 2);
        {
            ReadTogether ancora(db);
            EXPECT_EQ(ultimo(db), 2);
        }
        EXPECT_EQ(scriviAltro(8), errRecordLocked);   // the outer one still reads
    }
    EXPECT_EQ(scriviAltro(9), 0);
    EXPECT_EQ(ultimo(db), 9);
    DBEngine::setLockWait(before);
    other.Close();
    db.Close();
}

// Another station saving while this one reads together: it waits for the
// read's end, not for anything after it.
TEST(DaoReadTogether, AnotherStationSavesOnceTheReadEnds)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    makeNumbers(path).Close();
    int held[2], end[2], ended_[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(end), 0);
    ASSERT_EQ(pipe(ended_), 0);
    const pid_t reader = station(QStringLiteral("LETTURA"), 3000, [&] {
        Database db = DBEngine::OpenDatabase(path);
        char c;
        {
            ReadTogether insieme(db);
            Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"));
            (void)rs(QStringLiteral("Ultimo")).Value();
            rs.Close();
            DBEngine::Idle(dbFreeLocks);
            (void)!write(held[1], "x", 1);
            (void)!read(end[0], &c, 1);
        }
        (void)!write(ended_[1], "x", 1);
        Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"));   // an open window's recordset holds nothing
        (void)rs(QStringLiteral("Ultimo")).Value();
        DBEngine::Idle(dbFreeLocks);
        (void)!read(end[0], &c, 1);
        db.Close();
    });
    char c;
    ASSERT_EQ(read(held[0], &c, 1), 1);
    const int before = DBEngine::lockWait();
    DBEngine::setLockWait(100);
    Database db = DBEngine::OpenDatabase(path);
    Workspace ws = DBEngine::Workspaces(0);
    const auto salva = [&](int v) {
        return errorOf([&] {
            ws.BeginTrans();
            try {
                db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = ?"), dbFailOnError, {v});
                ws.CommitTrans();
            } catch (...) {
                ws.Rollback();
                throw;
            }
        });
    };
    EXPECT_EQ(salva(1), errRecordLocked);
    (void)!write(end[1], "x", 1);
    ASSERT_EQ(read(ended_[0], &c, 1), 1);
    EXPECT_EQ(salva(2), 0);
    (void)!write(end[1], "x", 1);
    EXPECT_TRUE(ended(reader));
    DBEngine::setLockWait(before);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Numeri"))(QStringLiteral("Ultimo")).Value().toInt(), 2);
    db.Close();
    for (int fd : {held[0], held[1], end[0], end[1], ended_[0], ended_[1]})
        close(fd);
}

// A file of numbers and another station on it, there once pronta():
// writing (its write made, committed 300 ms later), or reading together
// (read or not) until finita().
namespace {

enum class Altra { Presente, Scrive, Legge };
struct StazioneSulFile {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    int held[2] = {-1, -1}, end[2] = {-1, -1};
    pid_t pid = -1;
    explicit StazioneSulFile(Altra cosa)
    {
        makeNumbers(path).Close();
        if (pipe(held) != 0 || pipe(end) != 0)
            return;
        pid = station(QStringLiteral("ALTRA"), 3000, [this, cosa] {
            Database db = DBEngine::OpenDatabase(path);
            Workspace ws = DBEngine::Workspaces(0);
            char k;
            if (cosa == Altra::Scrive) {
                ws.BeginTrans();
                db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 7"), dbFailOnError);
                (void)!write(held[1], "x", 1);
                QThread::msleep(300);
                ws.CommitTrans();
            } else {
                ReadTogether insieme(db);
                if (cosa == Altra::Legge) {
                    Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"));
                    (void)rs(QStringLiteral("Ultimo")).Value();
                    rs.Close();
                }
                (void)!write(held[1], "x", 1);
                (void)!read(end[0], &k, 1);
            }
            db.Close();
        });
    }
    ~StazioneSulFile()
    {
        for (int fd : {held[0], held[1], end[0], end[1]})
            if (fd >= 0)
                close(fd);
    }
    bool pronta()
    {
        char k;
        return pid > 0 && read(held[0], &k, 1) == 1;
    }
    bool finita()
    {
        (void)!write(end[1], "x", 1);
        return ended(pid);
    }
    static int ultimo(Database &db)
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"));
        const int v = rs(QStringLiteral("Ultimo")).Value().toInt();
        rs.Close();
        DBEngine::Idle(dbFreeLocks);
        return v;
    }
};

} // namespace

// A write that ends reads together (a record's stamp after its load) while
// another station writes: it waits for that station's commit and writes on
// what it committed. While another station reads: the write cannot be
// committed within the lock wait, fails as locked and leaves nothing.
TEST(DaoReadTogether, AWriteEndingTheReadWaitsForAWriterAndFailsWholeAgainstAReader)
{
    const struct {
        const char *caso;
        bool scrive;   // the other station writes (or reads)
        int atteso;    // the error of this station's write
        int ultimo;    // the value then on file
    } casi[] = {{"another station writing", true, 0, 107}, {"another station reading", false, errRecordLocked, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        StazioneSulFile altra(c.scrive ? Altra::Scrive : Altra::Legge);
        const int before = DBEngine::lockWait();
        DBEngine::setLockWait(c.scrive ? 3000 : 200);
        Database db = DBEngine::OpenDatabase(altra.path);
        int errore = -1;
        {
            ReadTogether insieme(db);
            EXPECT_EQ(StazioneSulFile::ultimo(db), 0);
            ASSERT_TRUE(altra.pronta());
            errore = errorOf([&] { db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = Ultimo + 100"), dbFailOnError); });
        }
        EXPECT_EQ(errore, c.atteso);
        EXPECT_TRUE(altra.finita());
        EXPECT_EQ(StazioneSulFile::ultimo(db), c.ultimo);
        // Nothing left open: the next write goes through.
        EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 1"), dbFailOnError); }), 0);
        EXPECT_EQ(StazioneSulFile::ultimo(db), 1);
        DBEngine::setLockWait(before);
        db.Close();
    }
}

// A transaction begun inside reads together (a save after its checks). The
// file free or only read by another station: the reads' transaction goes on
// as the save's, its write lock taken at once (one statement, where ending
// the reads and beginning again take two), so that no other station's save
// comes between what was read and the writes; a reader still holds the
// commit off, which fails as locked within the lock wait and leaves nothing.
// Another station writing: the reads end and the transaction waits for its
// commit, and reads what it committed.
TEST(DaoReadTogether, ATransactionBegunInsideGoesOnFromTheReads)
{
    const struct {
        const char *caso;
        Altra altra;
        bool insieme;   // the transaction goes on from the reads
        int letto;      // the value read inside the transaction
        int atteso;     // the error of its commit
        int ultimo;     // the value then on file
    } casi[] = {{"no other station", Altra::Presente, true, 0, 0, 100},
                {"another station writing", Altra::Scrive, false, 7, 0, 107},
                {"another station reading", Altra::Legge, true, 0, errRecordLocked, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        StazioneSulFile altra(c.altra);
        const int before = DBEngine::lockWait();
        DBEngine::setLockWait(c.altra == Altra::Scrive ? 3000 : 200);
        Database db = DBEngine::OpenDatabase(altra.path);
        Workspace ws = DBEngine::Workspaces(0);
        int errore = -1;
        {
            ReadTogether insieme(db);
            EXPECT_EQ(StazioneSulFile::ultimo(db), 0);
            ASSERT_TRUE(altra.pronta());
            const quint64 prima = DBEngine::statementsRun();
            ws.BeginTrans();
            EXPECT_EQ(DBEngine::statementsRun() - prima == 1, c.insieme);
            EXPECT_EQ(StazioneSulFile::ultimo(db), c.letto);
            db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = Ultimo + 100"), dbFailOnError);
            errore = errorOf([&] { ws.CommitTrans(); });
            if (ws.transactionLevel() > 0)
                ws.Rollback();
        }
        EXPECT_EQ(errore, c.atteso);
        EXPECT_TRUE(altra.finita());
        EXPECT_EQ(StazioneSulFile::ultimo(db), c.ultimo);
        // Nothing left open: the next transaction, and a write of its own, go through.
        EXPECT_EQ(errorOf([&] {
                      ws.BeginTrans();
                      db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 1"), dbFailOnError);
                      ws.CommitTrans();
                  }),
                  0);
        EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 2"), dbFailOnError); }), 0);
        EXPECT_EQ(StazioneSulFile::ultimo(db), 2);
        DBEngine::setLockWait(before);
        db.Close();
    }
}

// A file read whole while another station works on it: the committed file
// is read, whatever the other has written and not yet committed, and sound;
// the other's commit then goes through, and nothing of the read is left to
// hold this station's next write.
TEST(DaoFiles, AFileIsReadWholeWhileAnotherStationWritesOrReads)
{
    for (const Altra cosa : {Altra::Scrive, Altra::Legge}) {
        SCOPED_TRACE(cosa == Altra::Scrive ? "another station writing" : "another station reading");
        StazioneSulFile altra(cosa);
        const int before = DBEngine::lockWait();
        DBEngine::setLockWait(3000);
        Database db = DBEngine::OpenDatabase(altra.path);
        ASSERT_TRUE(altra.pronta());
        EXPECT_EQ(errorOf([&] { db.ReadWhole(); }), 0);
        EXPECT_TRUE(altra.finita());
        EXPECT_EQ(StazioneSulFile::ultimo(db), cosa == Altra::Scrive ? 7 : 0);
        EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 2"), dbFailOnError); }), 0);
        EXPECT_EQ(StazioneSulFile::ultimo(db), 2);
        DBEngine::setLockWait(before);
        db.Close();
    }
}

// The program waiting for its user (a modal question asked in the middle of
// reads together, or its event loop) holds no read: another station saves
// meanwhile, and the reads that follow the answer read what it saved.
TEST(DaoReadTogether, AQuestionToTheUserEndsTheRead)
{
    assicuraApplicazione();
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    makeNumbers(path).Close();
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    // The other station saves once the question is on screen, waiting for the
    // file much less than a user would take to answer.
    const pid_t saver = station(QStringLiteral("CASSA"), 500, [&] {
        char c;
        (void)!read(go[0], &c, 1);
        Database db = DBEngine::OpenDatabase(path);
        Workspace ws = DBEngine::Workspaces(0);
        char esito = 'x';
        try {
            ws.BeginTrans();
            db.Execute(QStringLiteral("UPDATE Numeri SET Ultimo = 4"), dbFailOnError);
            ws.CommitTrans();
            esito = 'k';
        } catch (...) {
        }
        (void)!write(done[1], &esito, 1);
        db.Close();
    });
    Database db = DBEngine::OpenDatabase(path);
    const auto ultimo = [&] {
        Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"));
        const int v = rs(QStringLiteral("Ultimo")).Value().toInt();
        rs.Close();
        return v;
    };
    char esito = 0;
    {
        ReadTogether insieme(db);
        EXPECT_EQ(ultimo(), 0);
        QDialog domanda;
        QSocketNotifier risposta(done[0], QSocketNotifier::Read);
        QObject::connect(&risposta, &QSocketNotifier::activated, &domanda, [&] {
            (void)!read(done[0], &esito, 1);
            domanda.accept();
        });
        QTimer::singleShot(0, &domanda, [&] { (void)!write(go[1], "x", 1); });
        QTimer::singleShot(10000, &domanda, &QDialog::reject);   // never answered: a failure, not a hang
        EXPECT_EQ(domanda.exec(), QDialog::Accepted);
        EXPECT_EQ(esito, 'k');
        EXPECT_EQ(ultimo(), 4);
    }
    EXPECT_TRUE(ended(saver));
    db.Close();
    for (int fd : {go[0], go[1], done[0], done[1]})
        close(fd);
}

namespace {

// "Movimenti" (number, article, quantity), "Giacenze" (article, stock) and
// "Storico" (a row written per posting): a walk over the movements that posts
// each one as the stock posting does.
class DaoStatementsTest : public ::testing::Test {
protected:
    static constexpr int kMovements = 100;
    static constexpr int kArticles = 20;
    TempDir dir;
    Database db;
    Workspace ws = DBEngine::Workspaces(0);

    static QString article(int i) { return QStringLiteral("ART%1").arg(i % kArticles, 3, 10, QLatin1Char('0')); }

    void SetUp() override
    {
        db = DBEngine::CreateDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
        db.Execute(QStringLiteral("CREATE TABLE Movimenti (Numero LONG, Articolo TEXT(10), Quantita DOUBLE, "
                                  "CONSTRAINT PrimaryKey PRIMARY KEY (Numero))"));
        db.Execute(QStringLiteral("CREATE TABLE Giacenze (Articolo TEXT(10), Esistenza DOUBLE, CONSTRAINT PrimaryKey PRIMARY KEY (Articolo))"));
        db.Execute(QStringLiteral("CREATE TABLE Storico (Numero LONG, Articolo TEXT(10))"));
        ws.BeginTrans();
        for (int i = 1; i <= kMovements; ++i)
            db.Execute(QStringLiteral("INSERT INTO Movimenti (Numero, Articolo, Quantita) VALUES (?, ?, ?)"), 0,
                       {i, article(i), double(i % 7)});
        for (int i = 0; i < kArticles; ++i)
            db.Execute(QStringLiteral("INSERT INTO Giacenze (Articolo, Esistenza) VALUES (?, 0)"), 0, {article(i)});
        ws.CommitTrans();
    }
    void TearDown() override { db.Close(); }

    // One movement posted: the stock record sought and changed, a history row
    // added, in a transaction of its own unless the caller has one; the read
    // locks released after it, as every posting ends.
    void post(Recordset &stock, Recordset &history, const Recordset &movement)
    {
        const bool own = ws.transactionLevel() == 0;
        if (own)
            ws.BeginTrans();
        const QString a = movement(QStringLiteral("Articolo")).Value().toString();
        stock.Seek(QStringLiteral("="), {a});
        stock.Edit();
        stock(QStringLiteral("Esistenza")) = stock(QStringLiteral("Esistenza")).Value().toDouble()
                                             + movement(QStringLiteral("Quantita")).Value().toDouble();
        stock.Update();
        history.AddNew();
        history(QStringLiteral("Numero")) = movement(QStringLiteral("Numero")).Value();
        history(QStringLiteral("Articolo")) = a;
        history.Update();
        if (own)
            ws.CommitTrans();
        DBEngine::Idle(dbFreeLocks);
    }

    // The stock each article should have after `passes` postings of every movement.
    void expectStock(int passes)
    {
        Recordset g = db.OpenRecordset(QStringLiteral("SELECT Articolo, Esistenza FROM Giacenze ORDER BY Articolo"), dbOpenSnapshot);
        for (int i = 0; i < kArticles; ++i, g.MoveNext()) {
            double expected = 0;
            for (int m = 1; m <= kMovements; ++m)
                if (m % kArticles == i)
                    expected += passes * (m % 7);
            ASSERT_FALSE(g.Eof());
            EXPECT_EQ(g(QStringLiteral("Esistenza")).Value().toDouble(), expected) << i;
        }
    }
};

} // namespace

// The statements a walk, its postings and its seeks need are prepared once and
// then reset and bound again: a handful for the whole walk, not some per row.
TEST_F(DaoStatementsTest, AWalkThatPostsEveryRowAndRepeatedSeeksPrepareAHandful)
{
    Recordset stock = db.OpenRecordset(QStringLiteral("Giacenze"), dbOpenTable);
    stock.Index(QStringLiteral("PrimaryKey"));
    Recordset history = db.OpenRecordset(QStringLiteral("Storico"), dbOpenTable);
    struct Walk { const char *what; std::function<Recordset()> open; bool inOneTransaction; };
    const Walk walks[] = {
        {"table, a transaction per posting", [&] {
             Recordset m = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
             m.Index(QStringLiteral("PrimaryKey"));
             return m;
         }, false},
        {"table, all in one transaction", [&] {
             Recordset m = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
             m.Index(QStringLiteral("PrimaryKey"));
             return m;
         }, true},
        {"forward-only statement", [&] {
             return db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti ORDER BY Numero"), dbOpenForwardOnly);
         }, false},
        {"dynaset, all in one transaction", [&] {
             return db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti WHERE Quantita >= 0 ORDER BY Numero"), dbOpenDynaset);
         }, true},
    };
    int passes = 0;
    for (const Walk &w : walks) {
        const quint64 before = DBEngine::statementsPrepared();
        if (w.inOneTransaction)
            ws.BeginTrans();
        Recordset m = w.open();
        int rows = 0;
        long last = 0;
        for (; !m.Eof(); m.MoveNext(), ++rows) {
            const long n = m(QStringLiteral("Numero")).Value().toLongLong();
            EXPECT_EQ(n, last + 1) << w.what;   // every row once, in order
            last = n;
            post(stock, history, m);
        }
        if (w.inOneTransaction)
            ws.CommitTrans();
        ++passes;
        EXPECT_EQ(rows, kMovements) << w.what;
        EXPECT_LE(DBEngine::statementsPrepared() - before, 12u) << w.what;
    }
    expectStock(passes);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Storico")).RecordCount(), passes * kMovements);

    // A thousand seeks on one recordset, and a thousand readers each opening
    // the table, seeking and closing it.
    const quint64 before = DBEngine::statementsPrepared();
    double sum = 0;
    for (int i = 0; i < 1000; ++i) {
        stock.Seek(QStringLiteral("="), {article(i)});
        sum += stock(QStringLiteral("Esistenza")).Value().toDouble();
        Recordset reader = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
        reader.Index(QStringLiteral("PrimaryKey"));
        reader.Seek(QStringLiteral("="), {i % kMovements + 1});
        sum += reader(QStringLiteral("Quantita")).Value().toDouble();
        reader.Close();
        DBEngine::Idle(dbFreeLocks);
    }
    EXPECT_GT(sum, 0);
    EXPECT_LE(DBEngine::statementsPrepared() - before, 4u);

    // Released outside a transaction, the reads hold nothing: another station
    // writes while the recordsets still stand on their records.
    Recordset reading = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
    reading.Index(QStringLiteral("PrimaryKey"));
    reading.MoveNext();
    Recordset snapshot = db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti"), dbOpenSnapshot);
    DBEngine::Idle(dbFreeLocks);
    const int wait = DBEngine::lockWait();
    DBEngine::setLockWait(200);
    Database other = DBEngine::Workspaces(1).OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    EXPECT_EQ(errorOf([&] { other.Execute(QStringLiteral("UPDATE Giacenze SET Esistenza = 0"), dbFailOnError); }), 0);
    other.Close();
    DBEngine::setLockWait(wait);
    reading.MoveNext();
    EXPECT_EQ(reading(QStringLiteral("Numero")).Value().toLongLong(), 3);
    EXPECT_EQ(snapshot.RecordCount(), kMovements);
}

// A table walk goes on from the record it stands on whatever is done to it:
// changed (its place in the index moved or not), deleted after a seek.
TEST_F(DaoTest, ATableWalkGoesOnFromTheRecordWrittenOrDeleted)
{
    for (int i = 1; i <= 6; ++i)
        addCustomer(db, QStringLiteral("00000%1").arg(i), QString(), QStringLiteral("N%1").arg(i));
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString code = rs(QStringLiteral("Codice Cliente")).Value().toString();
        seen << code;
        rs.Edit();
        rs(QStringLiteral("Fido")) = Currency(10.123456);
        if (code == QLatin1String("000003")) {
            rs(QStringLiteral("Codice Cliente")) = QStringLiteral("000005");   // its place moves past 000005
            rs(QStringLiteral("Serie")) = QStringLiteral("A");
        }
        rs.Update();
        // The record reads back as the file holds it.
        EXPECT_EQ(rs(QStringLiteral("Fido")).Value().toCurrency(), Currency(10.1235)) << code.toStdString();
    }
    EXPECT_EQ(seen, (QStringList{"000001", "000002", "000003", "000006"}));

    rs.Seek(QStringLiteral("="), {QStringLiteral("000002"), QString()});
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000004"));
    rs.Seek(QStringLiteral("="), {QStringLiteral("000005"), QStringLiteral("A")});
    rs.Delete();
    rs.MovePrevious();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000005"));
    // An edit reads what it does not change from the record as it stands.
    rs.Edit();
    rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("Cinque");
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000005"));
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("Cinque"));
    rs.CancelUpdate();
    EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N5"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Clienti")).RecordCount(), 4);
}

// A registry's steps: each record stood on is stamped, then the read locks
// go (the user's turn). What another station saved in between is what every
// step and read sees; the walk goes on from the record's place, read from the
// file after the stamp or kept when the locks went, even when that record is
// gone.
TEST_F(DaoTest, ARegistryStepReadsTheRecordAsTheFileHoldsItAfterTheLocksGo)
{
    for (int i = 1; i <= 9; ++i)
        addCustomer(db, QStringLiteral("00000%1").arg(i), QString(), QStringLiteral("N%1").arg(i));
    Database other = DBEngine::Workspaces(1).OpenDatabase(dir.file(QStringLiteral("ARCHI.MDB")));
    const auto altrove = [&](const QString &sql) { other.Execute(sql, dbFailOnError); };
    Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    const auto campo = [&rs](const char *nome) { return rs(QString::fromLatin1(nome)).Value().toString(); };
    // A step as the window makes it: on, the key read, the record stamped.
    const auto passo = [&](bool avanti, bool marca = true) {
        avanti ? rs.MoveNext() : rs.MovePrevious();
        const QString codice = campo("Codice Cliente");
        if (marca) {
            rs.Edit();
            rs(QStringLiteral("Data")) = QDate(2024, 5, codice.right(1).toInt());
            rs.Update();
        }
        DBEngine::Idle(dbFreeLocks);
        return codice;
    };
    rs.Seek(QStringLiteral("="), {QStringLiteral("000001"), QString()});
    QStringList visti;
    for (int i = 0; i < 3; ++i)
        visti << passo(true);
    EXPECT_EQ(visti, (QStringList{"000002", "000003", "000004"}));
    // Changed elsewhere: the next record gone, the one after renamed.
    altrove(QStringLiteral("DELETE FROM Clienti WHERE [Codice Cliente] = '000005'"));
    altrove(QStringLiteral("UPDATE Clienti SET [Ragione Sociale] = 'Altrove' WHERE [Codice Cliente] = '000006'"));
    EXPECT_EQ(passo(true), QStringLiteral("000006"));
    EXPECT_EQ(campo("Ragione Sociale"), QStringLiteral("Altrove"));
    EXPECT_EQ(rs(QStringLiteral("Data")).Value().toDate(), QDate(2024, 5, 6));   // as written here
    // Kept once the locks go, each field reads as it did on the record.
    DBEngine::Idle(dbFreeLocks);
    CurrentRecord letto(rs);
    EXPECT_EQ(letto.Text(rs(QStringLiteral("Ragione Sociale"))), QStringLiteral("Altrove"));
    EXPECT_EQ(letto.Date(rs(QStringLiteral("Data"))), QDate(2024, 5, 6));
    EXPECT_EQ(letto.CurrencyValue(rs(QStringLiteral("Fido"))), Currency(0));
    const QByteArray segno = rs.Bookmark();
    EXPECT_EQ(passo(false), QStringLiteral("000004"));   // back past the record gone
    EXPECT_EQ(passo(true), QStringLiteral("000006"));
    EXPECT_EQ(passo(true, false), QStringLiteral("000007"));
    // The record stood on gone elsewhere: the walk goes on from its place.
    altrove(QStringLiteral("DELETE FROM Clienti WHERE [Codice Cliente] = '000007'"));
    EXPECT_EQ(campo("Ragione Sociale"), QStringLiteral("N7"));   // as it was when the locks went
    EXPECT_EQ(passo(true), QStringLiteral("000008"));
    EXPECT_EQ(passo(true), QStringLiteral("000009"));
    altrove(QStringLiteral("UPDATE Clienti SET [Ragione Sociale] = 'Ultimo' WHERE [Codice Cliente] = '000009'"));
    EXPECT_EQ(campo("Ragione Sociale"), QStringLiteral("Ultimo"));   // stamped here, read again when asked for
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.MovePrevious();
    EXPECT_EQ(campo("Codice Cliente"), QStringLiteral("000009"));
    rs.Bookmark(segno);
    EXPECT_EQ(campo("Codice Cliente"), QStringLiteral("000006"));
    // A step whose record is written without a field read writes that record.
    EXPECT_EQ(passo(false, false), QStringLiteral("000004"));
    EXPECT_EQ(passo(false, false), QStringLiteral("000003"));
    rs.MoveNext();
    rs.Edit();
    rs(QStringLiteral("Ragione Sociale")) = QStringLiteral("Quattro");
    rs.Update();
    EXPECT_EQ(campo("Ragione Sociale"), QStringLiteral("Quattro"));
    Recordset letti = other.OpenRecordset(QStringLiteral("SELECT [Codice Cliente] FROM Clienti WHERE [Ragione Sociale] = 'Quattro'"));
    EXPECT_EQ(letti(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000004"));
    letti.Close();
    rs.Close();
    other.Close();
}

// Read-only and forward-only statements give their rows as they go; going
// back, counting, the last row and a bookmark still see every row as it was.
TEST_F(DaoTest, ReadOnlyStatementsGoBackToRowsAlreadyPassed)
{
    for (int i = 1; i <= 30; ++i)
        addCustomer(db, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QString(), QStringLiteral("N%1").arg(i));
    const QString sql = QStringLiteral("SELECT [Codice Cliente], [Ragione Sociale] FROM Clienti ORDER BY [Codice Cliente]");
    for (int type : {int(dbOpenSnapshot), int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
        Recordset rs = db.OpenRecordset(sql, type, dbReadOnly);
        QByteArray fifth;
        QStringList forward;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (forward.size() == 4)
                fifth = rs.Bookmark();
            forward << rs(QStringLiteral("Ragione Sociale")).Value().toString();
            if (forward.size() == 10) {
                // Counting mid-way keeps the current row and the way on.
                EXPECT_EQ(rs.RecordCount(), 30) << type;
                EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000010")) << type;
                EXPECT_EQ(rs.AbsolutePosition(), 9) << type;
            }
        }
        ASSERT_EQ(forward.size(), 30) << type;
        EXPECT_EQ(forward.last(), QStringLiteral("N30"));
        rs.MovePrevious();
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N30")) << type;
        rs.Bookmark(fifth);
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N5")) << type;
        rs.MovePrevious();
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N4")) << type;
        rs.FindNext(QStringLiteral("[Ragione Sociale] = 'N12'"));
        EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000012")) << type;
        rs.MoveFirst();
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N1")) << type;
        rs.setAbsolutePosition(20);
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N21")) << type;
        rs.MoveLast();
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N30")) << type;
    }
    // A list that keeps the bookmark of each row it passes, then reads the
    // rows again by their bookmarks as it shows them, in any order: each
    // is the row it was, though a row that sorts first came in meanwhile.
    for (int type : {int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
        Recordset rs = db.OpenRecordset(sql, type);
        QList<QByteArray> segni;
        for (; !rs.Eof(); rs.MoveNext())
            segni << rs.Bookmark();
        ASSERT_EQ(segni.size(), 30);
        addCustomer(db, QStringLiteral("000000"), QString(), QStringLiteral("N0"));
        for (int k : {0, 1, 2, 29, 15, 16, 3, 28}) {
            rs.Bookmark(segni[k]);
            EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N%1").arg(k + 1)) << type << " " << k;
        }
        rs.MoveNext();
        EXPECT_EQ(rs(QStringLiteral("Ragione Sociale")).Value().toString(), QStringLiteral("N30")) << type;
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof()) << type;
        db.Execute(QStringLiteral("DELETE FROM Clienti WHERE [Codice Cliente] = '000000'"), dbFailOnError);
    }
    // Passed early and gone back to late: a fresh recordset walked halfway,
    // then straight to its first row.
    Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (int i = 0; i < 15; ++i)
        rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000016"));
    rs.MoveFirst();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000001"));
    rs.MoveNext();
    EXPECT_EQ(rs(QStringLiteral("Codice Cliente")).Value().toString(), QStringLiteral("000002"));
}

namespace {

// "Valori": a code (key) and a field of each number, date and flag type;
// A (Divisore 2) and B (Divisore 0).
class DaoValoriTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db.Execute(QStringLiteral("CREATE TABLE Valori (Codice TEXT(6) CONSTRAINT PrimaryKey PRIMARY KEY, Piccolo BYTE, Intero SHORT, "
                                  "Lungo LONG, Singolo SINGLE, Doppio DOUBLE, Importo CURRENCY, Giorno DATETIME, Flag BIT, "
                                  "Divisore DOUBLE)"));
        db.Execute(QStringLiteral("INSERT INTO Valori VALUES ('A', 1, 1, 1, 1.5, 2.5, 10, #01/31/2025#, True, 2)"), dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO Valori VALUES ('B', 2, 2, 2, 2.5, 3.5, 20, #02/28/2025#, False, 0)"), dbFailOnError);
    }
    std::string valori()
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Valori ORDER BY Codice"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                campi << (rs.Fields(i).Value().isNull() ? QStringLiteral("Null") : rs.Fields(i).Value().toString());
            r << campi.join(u'|');
        }
        return r.join(QStringLiteral(" / ")).toStdString();
    }
};

} // namespace

// A statement that would store what a column cannot hold (a division by
// zero, a text or a number its type cannot take, an infinity), or whose
// values do not match its columns, fails with the engine's error and changes
// nothing, with its values in the text or as parameters, with dbFailOnError
// or without: as a recordset's write of the same value fails (3421).
TEST_F(DaoValoriTest, AStatementThatWouldStoreWhatAColumnCannotHoldChangesNothing)
{
    const struct {
        const char *sql;
        QVector<Variant> parametri;
        int errore;
    } casi[] = {
        {"UPDATE Valori SET Importo = 1E300 WHERE Codice = 'A'", {}, 3421},
        {"UPDATE Valori SET Importo = ?", {1e300}, 3421},
        {"UPDATE Valori SET Doppio = Doppio / 0", {}, 11},
        {"UPDATE Valori SET Doppio = Doppio / Divisore", {}, 11},
        {"UPDATE Valori SET Doppio = ? / ?", {1.0, 0.0}, 11},
        {"UPDATE Valori SET Lungo = Lungo \\ Divisore", {}, 11},
        {"UPDATE Valori SET Lungo = Lungo Mod Divisore", {}, 11},
        {"UPDATE Valori SET Doppio = 'abc'", {}, 3421},
        {"UPDATE Valori SET Doppio = ?", {QStringLiteral("abc")}, 3421},
        {"UPDATE Valori SET Intero = 99999999999", {}, 3421},
        {"UPDATE Valori SET Intero = ?", {qint64(32768)}, 3421},
        {"UPDATE Valori SET Piccolo = -1", {}, 3421},
        {"UPDATE Valori SET Lungo = 2147483648", {}, 3421},
        {"UPDATE Valori SET Singolo = 1E39", {}, 3421},
        {"UPDATE Valori SET Doppio = 1E308 * 10", {}, 3421},
        {"UPDATE Valori SET Giorno = 'non una data'", {}, 3421},
        {"UPDATE Valori SET Flag = 'forse'", {}, 3421},
        {"UPDATE Valori AS v SET v.Doppio = v.Doppio / v.Divisore WHERE v.Codice IN ('A', 'B')", {}, 11},
        {"INSERT INTO Valori (Codice, Intero) VALUES ('Q2', 'abc')", {}, 3421},
        {"INSERT INTO Valori (Codice, Intero) VALUES (?, ?)", {QStringLiteral("Q3"), QStringLiteral("abc")}, 3421},
        {"INSERT INTO Valori (Codice, Lungo) SELECT Codice & 'X', Lungo * 3000000000 FROM Valori", {}, 3421},
        {"INSERT INTO Valori (Codice, Doppio) SELECT Codice & 'Y', 1 / Divisore FROM Valori", {}, 11},
        {"INSERT INTO Valori VALUES ('Z1')", {}, errValueCount},
        {"INSERT INTO Valori (Codice) VALUES ('Z2', 'Z3')", {}, errValueCount},
        {"INSERT INTO Valori (Codice, Lungo) SELECT Codice FROM Valori", {}, errValueCount},
        {"INSERT INTO Valori (Codice, Lungo, codice) VALUES ('Z4', 1, 'Z5')", {}, errDuplicateField},
    };
    const std::string prima = valori();
    for (const auto &c : casi)
        for (const int opzioni : {int(dbFailOnError), 0}) {
            const QString sql = QString::fromUtf8(c.sql);
            try {
                db.Execute(sql, opzioni, c.parametri);
                ADD_FAILURE() << c.sql << " went through";
            } catch (const DaoError &e) {
                EXPECT_EQ(e.Number(), c.errore) << c.sql << ": " << e.Description().toStdString();
                EXPECT_FALSE(e.Description().contains(QLatin1String("values"))) << c.sql;   // the engine's own text
            }
            EXPECT_EQ(valori(), prima) << c.sql;
        }
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("UPDATE Valori SET Doppio = Doppio / 0")); }), 11);
    try {
        db.Execute(QStringLiteral("UPDATE Valori SET Doppio = 1 / 0"));
    } catch (const DaoError &e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Divisione per zero"));
    }
    // The recordset's write of the same values.
    Recordset rs = db.OpenRecordset(QStringLiteral("Valori"));
    rs.Edit();
    for (const auto &[campo, valore] : {std::pair{"Importo", Variant(1e300)}, {"Intero", Variant(qint64(32768))},
                                        {"Doppio", Variant(std::numeric_limits<double>::infinity())}, {"Piccolo", Variant(qint64(256))}})
        EXPECT_EQ(errorOf([&] { rs(QString::fromUtf8(campo)) = valore; }), 3421) << campo;
    rs.CancelUpdate();
}

// What a column can hold is written as the column keeps it: a whole number
// rounded, an amount to four decimals, a date as a date, a flag as -1, a
// number in a text as the number; a division by zero nowhere in sight of
// the row's values leaves the others alone.
TEST_F(DaoValoriTest, WhatAColumnCanHoldIsWrittenAsItKeepsIt)
{
    db.Execute(QStringLiteral("UPDATE Valori SET Intero = 12.5, Importo = 1 / 3, Giorno = '15/03/2025', Flag = 5, Doppio = '12', "
                              "Singolo = Null, Lungo = Lungo * 1000 WHERE Codice = 'A'"),
               dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Valori (Codice, Lungo, Importo, Giorno) VALUES (?, ?, ?, ?)"), dbFailOnError,
               {QStringLiteral("C"), QStringLiteral("7"), 1.23456, QDate(2025, 4, 1)});
    db.Execute(QStringLiteral("INSERT INTO Valori (Codice, Doppio) SELECT Codice & 'D', Doppio / Divisore FROM Valori WHERE Divisore <> 0"),
               dbFailOnError);
    EXPECT_EQ(valori(), "A|1|12|1000|Null|12|0,3333|15/03/2025|True|2 / AD|Null|Null|Null|Null|6|Null|Null|Null|Null / "
                        "B|2|2|2|2,5|3,5|20|28/02/2025|False|0 / C|Null|Null|7|Null|Null|1,2346|01/04/2025|Null|Null");
}

// The largest statements are written whole or not at all: an UPDATE of
// 131,072 rows and an INSERT ... SELECT of as many, refused by their last
// row's value, change nothing; the same statements that fit write every row.
TEST_F(DaoTest, AStatementOfAHundredThousandRowsIsWrittenWholeOrNotAtAll)
{
    db.Execute(QStringLiteral("CREATE TABLE Righe (Numero LONG CONSTRAINT PrimaryKey PRIMARY KEY, Importo CURRENCY, Divisore DOUBLE)"));
    db.Execute(QStringLiteral("CREATE TABLE Copia (Numero LONG, Importo CURRENCY)"));
    db.Execute(QStringLiteral("INSERT INTO Righe VALUES (1, 1.5, 2)"), dbFailOnError);
    for (int n = 1; n < 131072; n *= 2)
        db.Execute(QStringLiteral("INSERT INTO Righe SELECT Numero + ?, Importo, Divisore FROM Righe"), dbFailOnError, {n});
    db.Execute(QStringLiteral("UPDATE Righe SET Divisore = 0 WHERE Numero = 131072"), dbFailOnError);
    const auto somma = [&](const QString &tabella) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N, Sum(Importo) AS S FROM ") + tabella, dbOpenSnapshot);
        const QString r = rs(QStringLiteral("N")).Value().toString() + u' ' + rs(QStringLiteral("S")).Value().toString();
        rs.Close();
        return r.toStdString();
    };
    ASSERT_EQ(somma(QStringLiteral("Righe")), "131072 196608");

    const QString ultimaTroppoGrande = QStringLiteral("Importo * 1E15 * (Numero \\ 131072)");
    for (const QString &sql : {QStringLiteral("UPDATE Righe SET Importo = Importo / Divisore"),
                               QStringLiteral("UPDATE Righe SET Importo = ") + ultimaTroppoGrande,
                               QStringLiteral("INSERT INTO Copia SELECT Numero, Importo / Divisore FROM Righe"),
                               QStringLiteral("INSERT INTO Copia SELECT Numero, ") + ultimaTroppoGrande + QStringLiteral(" FROM Righe")})
        for (const int opzioni : {int(dbFailOnError), 0})
            EXPECT_EQ(errorOf([&] { db.Execute(sql, opzioni); }), sql.contains(QLatin1String("Divisore")) ? 11 : 3421)
                << sql.toStdString();
    EXPECT_EQ(somma(QStringLiteral("Righe")), "131072 196608");
    EXPECT_EQ(somma(QStringLiteral("Copia")), "0 ");

    db.Execute(QStringLiteral("UPDATE Righe SET Importo = Importo * 2"), dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 131072);
    db.Execute(QStringLiteral("INSERT INTO Copia SELECT Numero, Importo / 3 FROM Righe"), dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 131072);
    EXPECT_EQ(somma(QStringLiteral("Righe")), "131072 393216");
    EXPECT_EQ(somma(QStringLiteral("Copia")), "131072 131072");
}

namespace {

// Every field of the current record read through CurrentRecord and through
// Value(): the same in each type.
void expectReadAsValue(const Recordset &rs, const std::string &where)
{
    const CurrentRecord r(rs);
    const Fields campi = rs.Fields();
    for (int i = 0; i < campi.Count(); ++i) {
        const Field f = campi[i];
        const Variant v = f.Value();
        const std::string at = where + " " + f.Name().toStdString();
        EXPECT_EQ(r.Text(f), v.toString()) << at;
        EXPECT_EQ(r.Text(i), v.toString()) << at << " (by its place)";
        EXPECT_EQ(rs.FieldName(i), f.Name()) << at;
        EXPECT_EQ(r.Date(f), v.toDate()) << at;
        EXPECT_EQ(r.Double(f), v.toDouble()) << at;
        EXPECT_EQ(r.Long(f), v.toLongLong()) << at;
        EXPECT_EQ(r.Bool(f), v.toBool()) << at;
        EXPECT_EQ(r.CurrencyValue(f), v.toCurrency()) << at;
        EXPECT_EQ(r.IsNull(f), v.isNullOrEmpty()) << at;
    }
    for (const int fuori : {-1, int(campi.Count())}) {
        EXPECT_EQ(errorOf([&] { r.Text(fuori); }), errItemNotFound) << where;
        EXPECT_EQ(errorOf([&] { rs.FieldName(fuori); }), errItemNotFound) << where;
    }
}

} // namespace

// A record read field by field into typed values gives what Value() and its
// conversion give, wherever the record comes from (a statement standing on
// it, rows kept, a seek, an edit) and whatever the file holds (Null, a day
// with a time, a text where a number or a day belongs).
TEST_F(DaoTest, ARecordReadFieldByFieldGivesWhatItsValuesGive)
{
    db.Execute(QStringLiteral("CREATE TABLE Valori (N LONG, T TEXT(30), M MEMO, D DATETIME, C CURRENCY, F DOUBLE, "
                              "B BIT, S SINGLE, CONSTRAINT PrimaryKey PRIMARY KEY (N))"));
    const char *const righe[] = {
        "1, 'ab', 'una nota più lunga', '2025-03-04', 12.3456, 0.1, -1, 0.285",
        "2, 'codice lungo oltre quattro', NULL, '2025-03-04 10:20:30', -5, 123456789.125, 0, NULL",
        "3, NULL, NULL, NULL, NULL, NULL, NULL, 2.5",
        "4, '12,5', 'x', '31/12/2025', 'sette', '3,25', 'vero', 'z'",
        "5, 'àè€', 'testo', '2024-02-30', 0.00005, -0.5, 2, 1",
    };
    // The first three as the engine stores them; the last two as another
    // program may have left them, which the engine would refuse to write.
    for (const char *riga : {righe[0], righe[1], righe[2]})
        db.Execute(QStringLiteral("INSERT INTO Valori VALUES (%1)").arg(QString::fromUtf8(riga)), dbFailOnError);
    sqlite3 *programma = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dir.file(QStringLiteral("ARCHI.MDB"))).constData(), &programma,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    for (const char *riga : {righe[3], righe[4]})
        EXPECT_EQ(sqlite3_exec(programma, (std::string("INSERT INTO Valori VALUES (") + riga + ")").c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK)
            << riga;
    sqlite3_close(programma);
    const QString sql = QStringLiteral("SELECT * FROM Valori ORDER BY N");
    for (int tipo : {int(dbOpenForwardOnly), int(dbOpenSnapshot), int(dbOpenDynaset), int(dbOpenTable)}) {
        Recordset rs = tipo == dbOpenTable ? db.OpenRecordset(QStringLiteral("Valori"), dbOpenTable)
                                           : db.OpenRecordset(sql, tipo);
        if (tipo == dbOpenTable)
            rs.Index(QStringLiteral("PrimaryKey"));
        for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n)
            expectReadAsValue(rs, "walk " + std::to_string(tipo) + " row " + std::to_string(n));
        // Gone back to: rows kept or read again.
        for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious())
            expectReadAsValue(rs, "back " + std::to_string(tipo));
    }
    // A record found by a seek, then edited: a changed field is the buffer's.
    Recordset t = db.OpenRecordset(QStringLiteral("Valori"), dbOpenTable);
    t.Index(QStringLiteral("PrimaryKey"));
    for (int n = 1; n <= 5; ++n) {
        t.Seek(QStringLiteral("="), {n});
        expectReadAsValue(t, "seek " + std::to_string(n));
    }
    t.Seek(QStringLiteral("="), {2});
    t.Edit();
    t(QStringLiteral("T")) = QStringLiteral("cambiato");
    t(QStringLiteral("D")) = QDate(2026, 1, 2);
    expectReadAsValue(t, "edit");
    EXPECT_EQ(CurrentRecord(t).Text(t(QStringLiteral("T"))), QStringLiteral("cambiato"));
    t.CancelUpdate();
    t.AddNew();
    t(QStringLiteral("N")) = 6;
    expectReadAsValue(t, "new");
    t.CancelUpdate();
    // A field of another recordset is read from its own.
    Recordset altro = db.OpenRecordset(sql, dbOpenSnapshot);
    EXPECT_EQ(CurrentRecord(t).Text(altro(QStringLiteral("T"))), QStringLiteral("ab"));
    // No current record: the read's error.
    Recordset vuoto = db.OpenRecordset(QStringLiteral("SELECT * FROM Valori WHERE N = 0"), dbOpenForwardOnly);
    EXPECT_EQ(errorOf([&] { CurrentRecord r(vuoto); }), errNoCurrentRecord);
}

// The bytes of a record as the file keeps it: the same read twice, another
// for each record whose values differ in any field, however small.
TEST_F(DaoTest, ARecordsStoredBytesChangeWithAnyOfItsValues)
{
    db.Execute(QStringLiteral("CREATE TABLE Valori (N LONG, T TEXT(30), D DATETIME, C CURRENCY, F DOUBLE, B BIT, "
                              "CONSTRAINT PrimaryKey PRIMARY KEY (N))"));
    for (const char *riga : {"1, 'ab', '2025-03-04', 12.3456, 0.1, -1", "2, 'ab', '2025-03-04', 12.3456, 0.1, -1",
                             "3, NULL, NULL, NULL, NULL, NULL", "4, 'ab ', '2025-03-04', 12.3456, 0.1, -1",
                             "5, 'ab', '2025-03-05', 12.3456, 0.1, -1", "6, 'ab', '2025-03-04', 12.3457, 0.1, -1",
                             "7, 'ab', '2025-03-04', 12.3456, 0.1000001, -1", "8, 'ab', '2025-03-04', 12.3456, 0.1, 0",
                             "9, 'aB', '2025-03-04', 12.3456, 0.1, -1"})
        db.Execute(QStringLiteral("INSERT INTO Valori VALUES (%1)").arg(QString::fromUtf8(riga)), dbFailOnError);
    const auto letti = [&] {
        QStringList byte;
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT T, D, C, F, B FROM Valori ORDER BY N"), dbOpenForwardOnly);
        const std::vector<Field> campi{rs.Fields(0), rs.Fields(1), rs.Fields(2), rs.Fields(3), rs.Fields(4)};
        for (; !rs.Eof(); rs.MoveNext()) {
            QByteArray b;
            const CurrentRecord r(rs);
            for (const Field &f : campi)
                r.AppendStored(f, b);
            byte << QString::fromLatin1(b.toHex());
        }
        return byte;
    };
    const QStringList prima = letti();
    ASSERT_EQ(prima.size(), 9);
    EXPECT_EQ(prima[0], prima[1]) << "the same values";
    for (int i = 2; i < 9; ++i)
        EXPECT_NE(prima[i], prima[0]) << "row " << i + 1;
    EXPECT_EQ(letti(), prima);
    db.Execute(QStringLiteral("UPDATE Valori SET T = 'ac' WHERE N = 2"), dbFailOnError);
    const QStringList dopo = letti();
    EXPECT_NE(dopo[1], prima[1]);
    EXPECT_EQ(dopo[0], prima[0]);
    // Every field but those named: the same bytes, from a statement's row and
    // from a table's record as its seek found it.
    Recordset tutti = db.OpenRecordset(QStringLiteral("SELECT N, T, D, C, F, B FROM Valori ORDER BY N"), dbOpenForwardOnly);
    Recordset tabella = db.OpenRecordset(QStringLiteral("Valori"), dbOpenTable);
    tabella.Index(QStringLiteral("PrimaryKey"));
    for (int i = 0; !tutti.Eof(); tutti.MoveNext(), ++i) {
        QByteArray b;
        CurrentRecord(tutti).AppendStoredExcept({u"n"}, b);
        EXPECT_EQ(QString::fromLatin1(b.toHex()), dopo[i]) << "row " << i + 1;
        tabella.Seek(QStringLiteral("="), {i + 1});
        QByteArray t;
        CurrentRecord(tabella).AppendStoredExcept({u"N"}, t);
        EXPECT_EQ(t, b) << "row " << i + 1;
    }
    tutti.Close();
    tabella.Close();
    // A record being edited: its value's text, never the bytes of the file.
    Recordset t = db.OpenRecordset(QStringLiteral("Valori"), dbOpenTable);
    t.Index(QStringLiteral("PrimaryKey"));
    t.Seek(QStringLiteral("="), {1});
    t.Edit();
    QByteArray inModifica;
    CurrentRecord(t).AppendStored(t(QStringLiteral("T")), inModifica);
    EXPECT_EQ(inModifica, QByteArray("V\x02\x00\x00\x00" "ab", 7));
    t.CancelUpdate();
}
