// The engine and the other stations of a company file: nothing is held while
// the program waits for its user, the data version tells another station's
// save, a snapshot keeps the rows it had, a
// transaction the engine has already ended rolls back quietly, a misspelt
// name fails, and a check sees every table a statement would change.
#include "dao.h"
#include "sqlfunctions.h"
#include "support/Application.h"
#include "support/Attesa.h"
#include "support/DiscoPieno.h"
#include "support/Processo.h"
#include "support/SalvataggiContinui.h"
#include "support/TempDir.h"
#include "support/UtentiDelGruppo.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sqlcipher/sqlite3.h>

using namespace dao;

namespace {

int errorOfStation(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DaoError &e) {
        return e.Number();
    }
    return 0;
}

// "Movimenti": movement number, row, article, quantity; `rows` rows, one
// movement of one row each.
void makeStationMovements(const QString &path, int rows)
{
    Database db = DBEngine::CreateDatabase(path);
    db.Execute(QStringLiteral("CREATE TABLE Movimenti ([Numero Movimento] LONG, [Numero Riga] LONG, Articolo TEXT(20), "
                              "Quantita DOUBLE, CONSTRAINT PrimaryKey PRIMARY KEY ([Numero Movimento], [Numero Riga]))"));
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (int i = 1; i <= rows; ++i)
        db.Execute(QStringLiteral("INSERT INTO Movimenti VALUES (?, 0, ?, ?)"), 0,
                   {i, QStringLiteral("ARTICOLO%1").arg(i % 97, 5, 10, QLatin1Char('0')), double(i % 13)});
    ws.CommitTrans();
    db.Close();
}

// A company file of `rows` movements in `dir`: its path.
QString stationFile(const TempDir &dir, int rows)
{
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    makeStationMovements(path, rows);
    return path;
}

// A second station: each time it is asked it saves a movement of four rows
// (the next number) in one transaction and answers with the milliseconds
// the save took, or 100000 + the engine's error.
class SecondStation {
public:
    explicit SecondStation(const QString &path)
        : station_([path] {
              DBEngine::setUserName(QStringLiteral("STAZIONE2"));
              DBEngine::setLockWait(3000);
              QElapsedTimer t;
              t.start();
              try {
                  Database db = DBEngine::OpenDatabase(path);
                  Workspace ws = DBEngine::Workspaces(0);
                  ws.BeginTrans();
                  Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max([Numero Movimento]) AS N FROM Movimenti"), dbOpenSnapshot);
                  const qint64 n = last(QStringLiteral("N")).Value().toLongLong() + 1;
                  last.Close();
                  Recordset rs = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
                  for (int r = 0; r < 4; ++r) {
                      rs.AddNew();
                      rs(QStringLiteral("Numero Movimento")) = n;
                      rs(QStringLiteral("Numero Riga")) = r;
                      rs(QStringLiteral("Articolo")) = QStringLiteral("NUOVO");
                      rs(QStringLiteral("Quantita")) = 1.0;
                      rs.Update();
                  }
                  rs.Close();
                  ws.CommitTrans();
                  db.Close();
              } catch (const DaoError &e) {
                  return 100000 + e.Number();
              }
              return int(t.elapsed());
          })
    {
    }
    // The station saves while this one waits for its user.
    int saveWhileWaiting()
    {
        return mentreAspetta([this] { return station_.esegui(); });
    }

private:
    AltraStazione station_;
};

} // namespace

// A recordset left half-walked while control goes back to the user holds no
// lock: the other station saves at once, and the walk then goes on with the
// rows it had.
TEST(DaoStations, ARecordsetLeftHalfWalkedKeepsNoOtherStationWaiting)
{
    assicuraApplicazione();
    constexpr int kRows = 20000;
    TempDir dir;
    const QString path = stationFile(dir, kRows);
    SecondStation b(path);
    Database db = DBEngine::OpenDatabase(path);
    const QString sql = QStringLiteral("SELECT * FROM Movimenti ORDER BY [Numero Movimento], [Numero Riga]");
    const struct { const char *what; std::function<Recordset()> open; } cases[] = {
        {"snapshot", [&] { return db.OpenRecordset(sql, dbOpenSnapshot); }},
        {"forward-only", [&] { return db.OpenRecordset(sql, dbOpenForwardOnly); }},
        {"dynaset", [&] { return db.OpenRecordset(sql, dbOpenDynaset); }},
        {"table", [&] {
             Recordset t = db.OpenRecordset(QStringLiteral("Movimenti"), dbOpenTable);
             t.Index(QStringLiteral("PrimaryKey"));
             return t;
         }},
    };
    int saved = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = c.open();
        qint64 last = 0;
        int walked = 0;
        for (; walked < kRows / 2; ++walked, rs.MoveNext())
            last = rs(QStringLiteral("Numero Movimento")).Value().toLongLong();
        const int ms = b.saveWhileWaiting();
        ++saved;
        EXPECT_LT(ms, 1000) << "another station's save waited for the walk";
        // The walk goes on where it stopped, in order.
        for (; !rs.Eof(); rs.MoveNext(), ++walked) {
            const qint64 n = rs(QStringLiteral("Numero Movimento")).Value().toLongLong();
            ASSERT_TRUE(n == last || n == last + 1) << n << " after " << last;
            last = n;
        }
        // A statement gives the rows of its own read; a table walked on its
        // index what the table holds as it goes.
        const bool table = QLatin1String(c.what) == QLatin1String("table");
        EXPECT_EQ(walked, kRows + 4 * (table ? saved : saved - 1));
        rs.Close();
    }
    db.Close();
}

// The file's data version stays while nobody else writes, whatever this
// connection writes itself, and changes with another station's save.
TEST(DaoStations, TheDataVersionChangesWithAnotherStationsSaveOnly)
{
    assicuraApplicazione();
    TempDir dir;
    const QString path = stationFile(dir, 10);
    SecondStation b(path);
    Database db = DBEngine::OpenDatabase(path);
    const qint64 prima = db.DataVersion();
    Workspace ws = DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(QStringLiteral("UPDATE Movimenti SET Quantita = 7 WHERE [Numero Movimento] = 1"));
    ws.CommitTrans();
    db.Execute(QStringLiteral("UPDATE Movimenti SET Quantita = 8 WHERE [Numero Movimento] = 2"));
    EXPECT_EQ(db.DataVersion(), prima);
    ASSERT_LT(b.saveWhileWaiting(), 100000);
    const qint64 dopo = db.DataVersion();
    EXPECT_NE(dopo, prima);
    EXPECT_EQ(db.DataVersion(), dopo);
    db.Close();
}

// A snapshot keeps the rows it had at open and its bookmarks their rows,
// across a release of the read locks and another station's commit.
TEST(DaoStations, ASnapshotStaysAsItWasOpened)
{
    assicuraApplicazione();
    constexpr int kRows = 2077;
    TempDir dir;
    const QString path = stationFile(dir, kRows);
    // Movements numbered from 10 on, so that new ones sort among the old.
    {
        Database db = DBEngine::OpenDatabase(path);
        db.Execute(QStringLiteral("UPDATE Movimenti SET [Numero Movimento] = [Numero Movimento] * 10"), dbFailOnError);
        db.Close();
    }
    SecondStation b(path);
    Database db = DBEngine::OpenDatabase(path);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti ORDER BY Articolo, [Numero Movimento]"), dbOpenSnapshot);
    QByteArray bookmark;
    qint64 marked = 0;
    for (int i = 0; i < 500; ++i, rs.MoveNext())
        if (i == 250) {
            bookmark = rs.Bookmark();
            marked = rs(QStringLiteral("Numero Movimento")).Value().toLongLong();
        }
    DBEngine::Idle(dbFreeLocks);
    ASSERT_LT(b.saveWhileWaiting(), 1000);
    {
        Database other = DBEngine::Workspaces(1).OpenDatabase(path);
        ASSERT_EQ(other.OpenRecordset(QStringLiteral("Movimenti")).RecordCount(), kRows + 4);
        other.Close();
    }
    int n = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        ++n;
    EXPECT_EQ(n, kRows);
    EXPECT_EQ(rs.RecordCount(), kRows);
    rs.Bookmark(bookmark);
    EXPECT_EQ(rs(QStringLiteral("Numero Movimento")).Value().toLongLong(), marked);
    db.Close();
}

// A write that fails on a full disk ends the transaction in the engine: the
// rollback that follows is quiet, the first error is the one reported, and
// the file is as it was.
TEST(DaoStations, ARollbackAfterAFailedWriteIsQuiet)
{
    discopieno::Installa();
    TempDir dir;
    const QString path = stationFile(dir, 100);
    for (const discopieno::Modo modo : {discopieno::Modo::Pieno, discopieno::Modo::ErroreScrittura}) {
        SCOPED_TRACE(modo == discopieno::Modo::Pieno ? "database or disk is full" : "write error ENOSPC");
        Database db = DBEngine::OpenDatabase(path);
        Workspace ws = DBEngine::Workspaces(0);
        int first = 0, rollback = -1;
        {
            // The journal cannot be written: the first write of the transaction fails.
            discopieno::Guasto guasto(modo, [&](const QString &f) { return f == path + QStringLiteral("-journal"); });
            ws.BeginTrans();
            try {
                ws.BeginTrans();   // a level inside the caller's
                for (int i = 0; i < 5000; ++i)
                    db.Execute(QStringLiteral("INSERT INTO Movimenti VALUES (?, 0, ?, 1)"), dbFailOnError, {1000 + i, QString(20, u'x')});
                ws.CommitTrans();
            } catch (const DaoError &e) {
                first = e.Number();
                rollback = errorOfStation([&] { ws.Rollback(); });
            }
            EXPECT_EQ(errorOfStation([&] { ws.Rollback(); }), 0);
            EXPECT_GT(guasto.rifiuti(), 0);
        }
        EXPECT_EQ(first, errDiskFull);
        EXPECT_EQ(rollback, 0);
        EXPECT_EQ(ws.transactionLevel(), 0);
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("Movimenti")).RecordCount(), 100);
        // The workspace goes on.
        ws.BeginTrans();
        db.Execute(QStringLiteral("DELETE FROM Movimenti WHERE [Numero Movimento] = 1"), dbFailOnError);
        ws.Rollback();
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("Movimenti")).RecordCount(), 100);
        db.Close();
    }
}

// A name the statement cannot resolve is an error (3061, as an unknown
// field is), never read as a text, in every part of a statement; nothing is
// changed.
TEST(DaoStations, AMisspeltNameFailsAndChangesNothing)
{
    TempDir dir;
    const QString path = stationFile(dir, 10);
    Database db = DBEngine::OpenDatabase(path);
    const char *statements[] = {
        "DELETE FROM [Movimenti] WHERE [Artcolo] <> 'X'",
        "DELETE FROM Movimenti WHERE Artcolo <> 'X'",
        "UPDATE [Movimenti] SET [Articolo] = [Artcolo]",
        "UPDATE Movimenti SET Articolo = Artcolo & 'x' WHERE Quantita >= 0",
        "INSERT INTO Movimenti ([Numero Movimento], [Numero Riga], Articolo) SELECT [Numero Movimento] + 100, 0, [Artcolo] FROM Movimenti",
        "UPDATE Movimenti SET Articolo = 'Y' WHERE [Movimenti].[Artcolo] = 'X'",
    };
    for (const char *s : statements) {
        EXPECT_EQ(errorOfStation([&] { db.Execute(QString::fromUtf8(s), dbFailOnError); }), errTooFewParameters) << s;
        EXPECT_EQ(errorOfStation([&] { db.Execute(QString::fromUtf8(s)); }), errTooFewParameters) << s;
    }
    EXPECT_EQ(errorOfStation([&] { db.OpenRecordset(QStringLiteral("SELECT [Artcolo] FROM Movimenti"), dbOpenSnapshot); }), errTooFewParameters);
    EXPECT_EQ(errorOfStation([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti WHERE Artcolo = 'x'")); }), errTooFewParameters);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Articolo FROM Movimenti ORDER BY [Numero Movimento]"), dbOpenSnapshot);
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n)
        EXPECT_TRUE(rs(QStringLiteral("Articolo")).Value().toString().startsWith(QLatin1String("ARTICOLO")));
    EXPECT_EQ(n, 10);
    db.Close();
}

// The engine says which tables a statement would change, however the text
// names them and whatever the statement sets off; a table refused refuses the
// statement, and nothing is changed.
TEST(DaoStations, AWriteCheckSeesEveryTableAStatementWouldChange)
{
    TempDir dir;
    const QString path = stationFile(dir, 10);
    Database db = DBEngine::OpenDatabase(path);
    db.Execute(QStringLiteral("CREATE TABLE [Tabella Riservata] (Nome TEXT(20), Valore TEXT(20))"));
    db.Execute(QStringLiteral("INSERT INTO [Tabella Riservata] VALUES ('uno', 'a')"));
    db.Execute(QStringLiteral("CREATE TABLE Libera (Nome TEXT(20))"));
    // What the engine's own statements set off, put there by another program.
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER scrive AFTER INSERT ON Libera BEGIN "
                                    "UPDATE `Tabella Riservata` SET Valore = 'b'; END", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    db.Close();
    db = DBEngine::OpenDatabase(path);
    // The table the statements of the program have compiled already, and run again.
    db.Execute(QStringLiteral("UPDATE [Tabella Riservata] SET Valore = 'a' WHERE Nome = ?"), dbFailOnError, {QStringLiteral("uno")});
    const auto riservata = [](const QString &t) { return t.compare(QLatin1String("tabella riservata"), Qt::CaseInsensitive) != 0; };
    const char *refused[] = {
        "UPDATE [Tabella Riservata] SET Valore = 'c'",
        "UPDATE [tabella RISERVATA] SET Valore = 'c' WHERE Nome = 'uno'",
        "DELETE FROM [Tabella Riservata]",
        "DELETE [Tabella Riservata].* FROM [Tabella Riservata] WHERE Nome = 'uno'",
        "INSERT INTO [Tabella Riservata] (Nome, Valore) VALUES ('due', 'x')",
        "INSERT INTO [Tabella Riservata] SELECT Articolo, Articolo FROM Movimenti",
        "DROP TABLE [Tabella Riservata]",
        "ALTER TABLE [Tabella Riservata] ADD COLUMN Altro TEXT(10)",
        "ALTER TABLE [Tabella Riservata] DROP COLUMN Valore",
        "CREATE INDEX Chiave ON [Tabella Riservata] (Nome)",
        "SELECT * INTO [Tabella Riservata] FROM Movimenti",
        "INSERT INTO Libera (Nome) VALUES ('scatta')",
        "INSERT INTO [Tabella Riservata] IN '%1' (Nome, Valore) VALUES ('tre', 'x')",
        "UPDATE [Tabella Riservata] SET Valore = 'a' WHERE Nome = ?",
    };
    {
        TableWriteCheck check(db, riservata);
        for (const char *s : refused) {
            const QString text = QString::fromUtf8(s).replace(QLatin1String("%1"), path);
            const int e = errorOfStation([&] { db.Execute(text, dbFailOnError, {QStringLiteral("uno")}); });
            EXPECT_TRUE(e == errNoPermission || e == errTableExists) << s << " " << e;
        }
        EXPECT_EQ(check.refused(), QStringList{QStringLiteral("Tabella Riservata")});
        // Reading it, and writing any other table, are allowed.
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM [Tabella Riservata]"), dbOpenSnapshot)(QStringLiteral("Valore")).Value().toString(),
                  QStringLiteral("a"));
        db.Execute(QStringLiteral("UPDATE Movimenti SET Quantita = 2"), dbFailOnError);
        EXPECT_EQ(db.RecordsAffected(), 10);
    }
    Recordset r = db.OpenRecordset(QStringLiteral("SELECT * FROM [Tabella Riservata]"), dbOpenSnapshot);
    EXPECT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r(QStringLiteral("Valore")).Value().toString(), QStringLiteral("a"));
    EXPECT_EQ(r.Fields().Count(), 2);
    EXPECT_TRUE(db.OpenRecordset(QStringLiteral("Libera")).Eof());
    // Without the check the same statements run.
    db.Execute(QStringLiteral("INSERT INTO Libera (Nome) VALUES ('scatta')"), dbFailOnError);
    db.Execute(QStringLiteral("DELETE FROM [Tabella Riservata]"), dbFailOnError);
    EXPECT_EQ(db.RecordsAffected(), 1);
    db.Close();
}

// The engine's own tables (the properties of fields and indexes, the stored
// queries, the counters' last numbers) are written by the engine alone: a
// statement, a stored query, a recordset or a definition that would change
// one is refused with 3033, however it names it, on this station and on
// another, and nothing changes; reading them is allowed, and the engine's
// own writes (a property, a stored query, a counter given, a table with a
// counter renamed or dropped, a compaction) go on as before.
TEST(DaoStations, TheEnginesOwnTablesAreWrittenByTheEngineAlone)
{
    TempDir dir;
    const QString path = stationFile(dir, 10);
    Database db = DBEngine::OpenDatabase(path);
    {
        TableDef t = db.CreateTableDef(QStringLiteral("Clienti"));
        Field numero = t.CreateField(QStringLiteral("Numero"), dbLong);
        numero.setAttributes(dbAutoIncrField);
        t.Fields().Append(numero);
        Field nome = t.CreateField(QStringLiteral("Nome"), dbText, 20);
        nome.setAllowZeroLength(true);
        t.Fields().Append(nome);
        db.TableDefs().Append(t);
        db.CreateQueryDef(QStringLiteral("Elenco"), QStringLiteral("SELECT * FROM Clienti"));
        // The last number given is past the last record's.
        db.Execute(QStringLiteral("INSERT INTO Clienti (Nome) VALUES ('Bianchi')"), dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO Clienti (Nome) VALUES ('Neri')"), dbFailOnError);
        db.Execute(QStringLiteral("DELETE FROM Clienti WHERE Numero = 2"), dbFailOnError);
    }
    const auto numeroDi = [](Database &d, const char *nome) {
        Recordset rs = d.OpenRecordset(QStringLiteral("SELECT Numero FROM Clienti WHERE Nome = ?"), dbOpenSnapshot, 0, {QString::fromUtf8(nome)});
        return rs.Eof() ? -1 : rs(QStringLiteral("Numero")).Value().toInt();
    };
    // What the engine keeps of the file's definitions, read as anybody may.
    const auto proprie = [](Database &d) {
        QStringList r;
        for (const char *sql : {"SELECT * FROM MSysKnProps ORDER BY Obj, Prop", "SELECT * FROM MSysKnQueries ORDER BY Name",
                                "SELECT * FROM sqlite_sequence ORDER BY name"}) {
            Recordset rs = d.OpenRecordset(QString::fromUtf8(sql), dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    r << rs.Fields(i).Value().toString();
        }
        Recordset m = d.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM Clienti"), dbOpenSnapshot);
        return r << m(QStringLiteral("N")).Value().toString();
    };
    const QStringList prima = proprie(db);
    ASSERT_TRUE(prima.contains(QStringLiteral("Clienti|Nome")));
    ASSERT_TRUE(prima.contains(QStringLiteral("Elenco")));

    const QString statements[] = {
        QStringLiteral("DELETE FROM MSysKnProps WHERE Obj = 'Clienti|Nome'"),
        QStringLiteral("delete from [msysknprops]"),
        QStringLiteral("DELETE MSysKnProps.* FROM MSysKnProps"),
        QStringLiteral("UPDATE [MSysKnProps] SET Val = '0' WHERE Obj LIKE 'Clienti*'"),
        QStringLiteral("INSERT INTO MSysKnQueries (Name, SQL) VALUES ('Nuova', 'SELECT 1')"),
        QStringLiteral("INSERT INTO MSysKnProps SELECT * FROM MSysKnProps"),
        QStringLiteral("INSERT INTO MSysKnProps IN '%1' (Obj, Prop, Val) VALUES ('x', 'y', 'z')").arg(path),
        QStringLiteral("DROP TABLE MSysKnQueries"),
        QStringLiteral("ALTER TABLE MSysKnProps ADD COLUMN Altro TEXT(10)"),
        QStringLiteral("CREATE INDEX Chiave ON MSysKnProps (Val)"),
        QStringLiteral("CREATE TABLE MSysNuova (Dato TEXT(10))"),
        QStringLiteral("SELECT * INTO MSysNuova FROM Movimenti"),
        QStringLiteral("UPDATE sqlite_sequence SET seq = 0"),
        QStringLiteral("update [SQLITE_SEQUENCE] set seq = 2147483647 where name = 'Clienti'"),
        QStringLiteral("DELETE FROM sqlite_sequence"),
        QStringLiteral("delete from [Sqlite_Sequence] where name = 'Clienti'"),
        QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Clienti', 1)"),
        QStringLiteral("INSERT INTO sqlite_sequence IN '%1' (name, seq) VALUES ('Clienti', 1)").arg(path),
        QStringLiteral("DROP TABLE sqlite_sequence"),
        QStringLiteral("ALTER TABLE sqlite_sequence ADD COLUMN Altro TEXT(10)"),
        QStringLiteral("CREATE INDEX Chiave ON sqlite_sequence (seq)"),
        QStringLiteral("CREATE TABLE sqlite_nuova (Dato TEXT(10))"),
        QStringLiteral("UPDATE sqlite_master SET sql = NULL"),
        QStringLiteral("DELETE FROM sqlite_master WHERE name = 'Clienti'"),
    };
    for (const QString &sql : statements)
        EXPECT_EQ(errorOfStation([&] { db.Execute(sql, dbFailOnError); }), errNoPermission) << sql.toStdString();
    const auto sistema = [&db] { return db.TableDefs()[QStringLiteral("MSysKnProps")]; };
    const std::pair<const char *, std::function<void()>> altre[] = {
        {"a stored query", [&] { db.CreateQueryDef(QString(), QStringLiteral("DELETE FROM MSysKnProps")).Execute(dbFailOnError); }},
        {"a record added", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("MSysKnProps"), dbOpenTable);
             rs.AddNew();
             rs(QStringLiteral("Obj")) = QStringLiteral("x");
             rs(QStringLiteral("Prop")) = QStringLiteral("y");
             rs.Update();
         }},
        {"a record changed", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM MSysKnProps"), dbOpenDynaset);
             rs.Edit();
             rs(QStringLiteral("Val")) = QStringLiteral("0");
             rs.Update();
         }},
        {"a record deleted", [&] { db.OpenRecordset(QStringLiteral("MSysKnProps"), dbOpenTable).Delete(); }},
        {"the table deleted", [&] { db.TableDefs().Delete(QStringLiteral("MSysKnProps")); }},
        {"a field added", [&] { sistema().Fields().Append(sistema().CreateField(QStringLiteral("Altro"), dbText, 10)); }},
        {"a field changed", [&] { sistema().Fields()[QStringLiteral("Val")].setRequired(true); }},
        {"an index added", [&] {
             TableDef t = sistema();
             Index ix = t.CreateIndex(QStringLiteral("Chiave"));
             ix.Fields().Append(ix.CreateField(QStringLiteral("Val")));
             t.Indexes().Append(ix);
         }},
        {"the table renamed", [&] { sistema().setName(QStringLiteral("Proprieta")); }},
        {"a counter changed", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM sqlite_sequence"), dbOpenDynaset);
             rs.Edit();
             rs(QStringLiteral("seq")) = 0;
             rs.Update();
         }},
        {"a counter added", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("sqlite_sequence"), dbOpenTable);
             rs.AddNew();
             rs(QStringLiteral("name")) = QStringLiteral("Clienti");
             rs(QStringLiteral("seq")) = 0;
             rs.Update();
         }},
        {"the counters deleted", [&] { db.TableDefs().Delete(QStringLiteral("sqlite_sequence")); }},
    };
    for (const auto &[cosa, fai] : altre)
        EXPECT_EQ(errorOfStation(fai), errNoPermission) << cosa;
    EXPECT_EQ(proprie(db), prima);

    // Another station is refused alike, and is not held by this one's
    // refusals: its new record takes the next number.
    AltraStazione altra([path] {
        Database d = DBEngine::OpenDatabase(path);
        const int e = errorOfStation([&] { d.Execute(QStringLiteral("DELETE FROM MSysKnProps"), dbFailOnError); });
        const int c = errorOfStation([&] { d.Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = 0"), dbFailOnError); });
        const int scritto = errorOfStation([&] { d.Execute(QStringLiteral("INSERT INTO Clienti (Nome) VALUES ('Rossi')"), dbFailOnError); });
        d.Close();
        return scritto ? 100000 + scritto : c == e ? e : -c;
    });
    EXPECT_EQ(altra.esegui(), errNoPermission);
    EXPECT_EQ(numeroDi(db, "Rossi"), 3);

    // The engine's own writes: a property, a stored query, the counters, a compaction.
    db.TableDefs()[QStringLiteral("Clienti")].Fields()[QStringLiteral("Nome")].setAllowZeroLength(false);
    db.CreateQueryDef(QStringLiteral("Altra"), QStringLiteral("SELECT Nome FROM Clienti"));
    db.QueryDefs().Delete(QStringLiteral("Elenco"));
    EXPECT_EQ(errorOfStation([&] { db.Execute(QStringLiteral("INSERT INTO Clienti (Nome) VALUES ('')"), dbFailOnError); }), errZeroLength);
    // A table with a counter renamed and back, a record added meanwhile; a
    // table with a counter made and dropped by statements.
    db.TableDefs()[QStringLiteral("Clienti")].setName(QStringLiteral("Anagrafica"));
    db.Execute(QStringLiteral("DELETE FROM Anagrafica WHERE Nome = 'Rossi'"), dbFailOnError);
    db.TableDefs()[QStringLiteral("Anagrafica")].setName(QStringLiteral("Clienti"));
    db.Execute(QStringLiteral("INSERT INTO Clienti (Nome) VALUES ('Verdi')"), dbFailOnError);
    EXPECT_EQ(numeroDi(db, "Verdi"), 4);
    db.Execute(QStringLiteral("CREATE TABLE Righe (Numero COUNTER, Testo TEXT(10))"), dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Righe (Testo) VALUES ('a')"), dbFailOnError);
    db.Execute(QStringLiteral("DROP TABLE Righe"), dbFailOnError);
    const QStringList dopo = proprie(db);
    EXPECT_NE(dopo, prima);
    EXPECT_FALSE(dopo.contains(QStringLiteral("Righe")));
    EXPECT_FALSE(dopo.contains(QStringLiteral("Anagrafica")));
    const QString compattato = dir.file(QStringLiteral("COMPATTO.MDB"));
    db.CompactInto(compattato, QString());
    db.Close();
    Database c = DBEngine::OpenDatabase(compattato);
    EXPECT_EQ(proprie(c), dopo);
    EXPECT_EQ(errorOfStation([&] { c.Execute(QStringLiteral("DELETE FROM MSysKnQueries"), dbFailOnError); }), errNoPermission);
    c.Close();
}

// A file read whole in steps of 2 ms while another station saves as fast
// as it can, each save adding a movement, deleting one further on and
// changing the article of others (rows and keys of the table and its index
// moving under the walk): the saves go through between the steps, none
// refused or waiting more than a step would hold, and the read comes to its
// end without taking what the other station changed for damage. Plain and
// under a password.
TEST(DaoStations, AFileReadInStepsKeepsNoOtherStationWaiting)
{
    assicuraApplicazione();
    constexpr int kRows = 60000;
    for (const QString &connect : {QString(), QStringLiteral(";PWD=segreta")}) {
        SCOPED_TRACE(connect.isEmpty() ? "plain" : "under a password");
        TempDir dir;
        QString path = stationFile(dir, kRows);
        if (!connect.isEmpty()) {
            const QString keyed = dir.file(QStringLiteral("CHIUSO.MDB"));
            DBEngine::CompactDatabase(path, keyed, connect);
            path = keyed;
        }
        {
            Database db = DBEngine::OpenDatabase(path, false, false, connect);
            db.Execute(QStringLiteral("CREATE INDEX [Key Articolo] ON Movimenti (Articolo)"), dbFailOnError);
            db.Close();
        }
        AltraStazione altra([path, connect] {
            DBEngine::setUserName(QStringLiteral("STAZIONE2"));
            DBEngine::setLockWait(3000);
            QElapsedTimer t;
            t.start();
            try {
                static int volta = 0;
                ++volta;
                Database db = DBEngine::OpenDatabase(path, false, false, connect);
                Workspace ws = DBEngine::Workspaces(0);
                ws.BeginTrans();
                Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max([Numero Movimento]) AS N FROM Movimenti"), dbOpenSnapshot);
                const qint64 n = last(QStringLiteral("N")).Value().toLongLong() + 1;
                last.Close();
                for (int r = 0; r < 4; ++r)
                    db.Execute(QStringLiteral("INSERT INTO Movimenti VALUES (?, ?, 'NUOVO', 1)"), dbFailOnError, {n, r});
                db.Execute(QStringLiteral("DELETE FROM Movimenti WHERE [Numero Movimento] BETWEEN ? AND ?"), dbFailOnError,
                           {volta * 997 % kRows, volta * 997 % kRows + 40});
                db.Execute(QStringLiteral("UPDATE Movimenti SET Articolo = 'CAMBIATO' WHERE [Numero Movimento] BETWEEN ? AND ?"), dbFailOnError,
                           {volta * 1511 % kRows, volta * 1511 % kRows + 40});
                ws.CommitTrans();
                db.Close();
            } catch (const DaoError &e) {
                return 100000 + e.Number();
            }
            return int(t.elapsed());
        });
        // The other station saves over and over while this one reads.
        SalvataggiContinui salva(altra);
        Database db = DBEngine::OpenDatabase(path, false, true, connect);
        WholeReadProgress progress;
        int passi = 0, salvatiPrimaDellaFine = 0;
        qint64 passoPiuLungo = 0;
        const int errore = errorOfStation([&] {
            for (bool fine = false; !fine;) {
                QElapsedTimer passo;
                passo.start();
                fine = db.ReadWholeStep(progress, 2);
                passoPiuLungo = std::max(passoPiuLungo, passo.elapsed());
                ++passi;
                salvatiPrimaDellaFine = salva.Salvataggi();
                QThread::msleep(5);
            }
        });
        salva.Ferma();
        db.Close();
        EXPECT_EQ(errore, 0);
        EXPECT_GT(progress.Read(), 2 * kRows);
        EXPECT_GT(passi, 5);
        EXPECT_GT(salvatiPrimaDellaFine, 5) << "the saves waited for the whole read";
        EXPECT_EQ(salva.Rifiutati(), 0);
        EXPECT_LT(salva.AttesaMassima(), 1000);
        EXPECT_LT(passoPiuLungo, 1000);
    }
}

// A page of the file that cannot be read (damaged, or an I/O error on the
// shared folder) fails the read that meets it with 3049. A walk that waits
// for its user after the first row (its rows read to the end before the wait,
// the error met on the way kept with them) fails at the row where a walk
// straight through fails: a list never ends early without a word.
TEST(DaoStations, ADamagedPageMetAfterAWaitFailsWhereAStraightWalkFails)
{
    assicuraApplicazione();
    constexpr int kRows = 1500;
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    {
        Database db = DBEngine::CreateDatabase(path);
        db.Execute(QStringLiteral("CREATE TABLE Righe (Numero LONG, Testo TEXT(200))"));
        Workspace ws = DBEngine::Workspaces(0);
        ws.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            db.Execute(QStringLiteral("INSERT INTO Righe VALUES (?, ?)"), 0, {i, QString(150, QLatin1Char('a' + i % 26))});
        ws.CommitTrans();
        db.Close();
    }
    {
        // The first byte of the file's last page flipped.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(18);
        const qint64 page = (uchar(header[16]) << 8) | uchar(header[17]);
        ASSERT_TRUE(f.seek(f.size() - page));
        const char first = f.read(1)[0];
        ASSERT_TRUE(f.seek(f.size() - page));
        f.write(QByteArray(1, char(~first)));
    }
    Database db = DBEngine::OpenDatabase(path);
    const QString sql = QStringLiteral("SELECT * FROM Righe");
    const struct { const char *what; std::function<Recordset()> open; } cases[] = {
        {"snapshot", [&] { return db.OpenRecordset(sql, dbOpenSnapshot); }},
        {"forward-only", [&] { return db.OpenRecordset(sql, dbOpenForwardOnly); }},
        {"dynaset", [&] { return db.OpenRecordset(sql, dbOpenDynaset); }},
        {"table", [&] { return db.OpenRecordset(QStringLiteral("Righe"), dbOpenTable); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows walked, and the error that ended the walk.
        const auto walk = [&](bool wait) {
            int rows = 0;
            const int error = errorOfStation([&] {
                Recordset rs = c.open();
                for (; !rs.Eof(); rs.MoveNext()) {
                    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toInt(), rows);
                    if (++rows == 1 && wait) {
                        QEventLoop attesa;
                        QTimer::singleShot(20, &attesa, &QEventLoop::quit);
                        attesa.exec();
                    }
                }
            });
            return std::pair{rows, error};
        };
        const std::pair<int, int> straight = walk(false);
        EXPECT_GT(straight.first, 1);
        EXPECT_LT(straight.first, kRows);
        EXPECT_EQ(straight.second, errCannotOpen);
        EXPECT_EQ(walk(true), straight);
    }
    db.Close();
}

// A station stopped in the middle of a commit leaves its journal behind, with
// pages of its commit already in the file; a connection for reading only (the
// lookup's) cannot roll it back. Opened right after, or open already, it
// reads the rows as they were before that commit (a connection of the
// program that may write rolls the journal back first), with or without a
// password: the file is never reported damaged.
TEST(DaoStations, AReadOnlyConnectionAfterAStationStoppedInTheMiddleOfACommitReadsTheRows)
{
    constexpr int kRows = 3000;
    TempDir dir;
    const QString plain = stationFile(dir, kRows);
    const QString keyed = dir.file(QStringLiteral("CHIUSO.MDB"));
    DBEngine::CompactDatabase(plain, keyed, QStringLiteral(";PWD=segreta"));
    const struct {
        QString path, password;
    } files[] = {{plain, QString()}, {keyed, QStringLiteral("segreta")}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.password.isEmpty() ? "without a password" : "with a password");
        const QString &path = file.path;
        const QString connect = file.password.isEmpty() ? QString() : QStringLiteral(";PWD=") + file.password;
        // Its changed pages spill into the file before the commit ends: the
        // station is killed there.
        const auto stopsInTheCommit = [&]() -> int {
            sqlite3 *raw = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
            if (!file.password.isEmpty())
                sqlite3_exec(raw, ("PRAGMA key = '" + file.password.toUtf8() + "'").constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(raw, "PRAGMA cache_size = 5; BEGIN; UPDATE Movimenti SET Quantita = -1, Articolo = 'ROTTO'", nullptr, nullptr,
                         nullptr);
            finisceQui();
        };
        AltraStazione dopo(stopsInTheCommit), durante(stopsInTheCommit);
        const auto hotJournal = [&] {
            const QFileInfo j(path + QStringLiteral("-journal"));
            return j.exists() && j.size() > 0;
        };
        // The rows, and how many of them the stopped commit changed.
        const auto rows = [](Database &db) {
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Movimenti"), dbOpenSnapshot);
            int n = 0, changed = 0;
            for (; !rs.Eof(); rs.MoveNext(), ++n)
                changed += rs(QStringLiteral("Quantita")).Value().toDouble() < 0;
            rs.Close();
            DBEngine::Idle(dbFreeLocks);
            return std::pair{n, changed};
        };

        EXPECT_EQ(dopo.esegui(), -1);
        ASSERT_TRUE(hotJournal());
        std::pair<int, int> read;
        EXPECT_EQ(errorOfStation([&] {
                      Database ro = DBEngine::OpenDatabase(path, false, true, connect);
                      read = rows(ro);
                      ro.Close();
                  }),
                  0);
        EXPECT_EQ(read, (std::pair{kRows, 0}));
        EXPECT_FALSE(hotJournal());

        Database ro = DBEngine::OpenDatabase(path, false, true, connect);
        ASSERT_EQ(rows(ro), (std::pair{kRows, 0}));
        EXPECT_EQ(durante.esegui(), -1);
        ASSERT_TRUE(hotJournal());
        read = {};
        EXPECT_EQ(errorOfStation([&] { read = rows(ro); }), 0);
        EXPECT_EQ(read, (std::pair{kRows, 0}));
        ro.Close();
    }
}

// Telling an encrypted file from a damaged one reads the file's bytes, while
// another station may be writing it: a wrong password is still a wrong
// password (3031), never a damaged file, and the right one opens the file
// as encrypted.
TEST(DaoStations, AWrongPasswordIsToldWhileAnotherStationWrites)
{
    TempDir dir;
    const QString keyed = dir.file(QStringLiteral("CHIUSO.MDB"));
    DBEngine::CompactDatabase(stationFile(dir, 200), keyed, QStringLiteral(";PWD=segreta"));
    const pid_t writer = processo::figlio([keyed] {
        Database db = DBEngine::OpenDatabase(keyed, false, false, QStringLiteral(";PWD=segreta"));
        Workspace ws = DBEngine::Workspaces(0);
        for (qint64 n = 100000;; ++n) {
            ws.BeginTrans();
            for (int r = 0; r < 20; ++r)
                db.Execute(QStringLiteral("INSERT INTO Movimenti VALUES (?, ?, 'NUOVO', 1)"), 0, {n, r});
            ws.CommitTrans();
            ::usleep(5000);    // a station saving one movement after another
        }
        return 0;
    });
    const auto movimenti = [&] {
        Database db = DBEngine::OpenDatabase(keyed, false, true, QStringLiteral(";PWD=segreta"));
        EXPECT_TRUE(db.Encrypted());
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max([Numero Movimento]) AS N FROM Movimenti"), dbOpenSnapshot);
        const qint64 n = rs(QStringLiteral("N")).Value().toLongLong();
        rs.Close();
        db.Close();
        return n;
    };
    // The writer is at work before the first open.
    while (movimenti() < 100000)
        ::usleep(1000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(errorOfStation([&] { DBEngine::OpenDatabase(keyed, false, false, QStringLiteral(";PWD=sbagliata")).Close(); }),
                  errBadPassword);
        EXPECT_EQ(errorOfStation([&] { DBEngine::OpenDatabase(keyed).Close(); }), errBadPassword);
    }
    EXPECT_GT(movimenti(), 100000);
    ::kill(writer, SIGKILL);
    processo::esito(writer);
}

// Another station reading while a statement of 131,072 rows is refused by
// its last row (a division by zero) and rolls back: every sum it reads,
// waiting for the file where it must, is the one before the statement.
TEST(DaoStations, AStatementRefusedByItsLastRowIsNeverSeenByAnotherStation)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    {
        Database db = DBEngine::CreateDatabase(path);
        db.Execute(QStringLiteral("CREATE TABLE Righe (Numero LONG CONSTRAINT PrimaryKey PRIMARY KEY, Importo CURRENCY, Divisore DOUBLE)"));
        db.Execute(QStringLiteral("INSERT INTO Righe VALUES (1, 1.5, 2)"), dbFailOnError);
        for (int n = 1; n < 131072; n *= 2)
            db.Execute(QStringLiteral("INSERT INTO Righe SELECT Numero + ?, Importo, Divisore FROM Righe"), dbFailOnError, {n});
        db.Execute(QStringLiteral("UPDATE Righe SET Divisore = 0 WHERE Numero = 131072"), dbFailOnError);
        db.Close();
    }
    const QString fine = dir.file(QStringLiteral("fine"));
    // The other station sums until told to stop: the sums that differ, or
    // 200 + the engine's error.
    const pid_t lettore = processo::figlio([path, fine] {
        DBEngine::setUserName(QStringLiteral("STAZIONE2"));
        DBEngine::setLockWait(10000);
        int diverse = 0, letture = 0;
        try {
            Database db = DBEngine::OpenDatabase(path);
            while (!QFile::exists(fine) || letture < 3) {
                Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Sum(Importo) AS S FROM Righe"), dbOpenSnapshot);
                diverse += rs(QStringLiteral("S")).Value().toDouble() != 196608;
                rs.Close();
                ++letture;
            }
            db.Close();
        } catch (const DaoError &e) {
            return 200 + e.Number() % 50;
        }
        return std::min(diverse, 199);
    });
    Database db = DBEngine::OpenDatabase(path);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(errorOfStation([&] { db.Execute(QStringLiteral("UPDATE Righe SET Importo = Importo * 2 / Divisore"), dbFailOnError); }), 11);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Sum(Importo) AS S FROM Righe"), dbOpenSnapshot);
    EXPECT_EQ(rs(QStringLiteral("S")).Value().toDouble(), 196608);
    rs.Close();
    db.Close();
    QFile(fine).open(QIODevice::WriteOnly);
    EXPECT_EQ(processo::esito(lettore), 0);
}

namespace {

// The text collation's order before accents were set aside: letter case and
// trailing blanks ignored, the letters by their code.
int ordinePrecedente(void *, int na, const void *a, int nb, const void *b)
{
    QString sa = QString::fromUtf8(static_cast<const char *>(a), na), sb = QString::fromUtf8(static_cast<const char *>(b), nb);
    while (sa.endsWith(u' '))
        sa.chop(1);
    while (sb.endsWith(u' '))
        sb.chop(1);
    return sa.compare(sb, Qt::CaseInsensitive);
}

} // namespace

// A company file whose name index was built in the earlier order of the
// text collation (accented capitals after "Z"), opened by two stations at
// once: the index is rebuilt once in the present order, and each station
// then finds the accented name by the index, reads the names in the order
// of their letters, and the file checks whole.
TEST(DaoStations, AFileOfTheEarlierTextOrderIsRebuiltOnceAndReadInTheOrderOfItsLetters)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    const QStringList nomi = {QStringLiteral("PERCHÉ SRL"), QStringLiteral("ZETA SPA"), QStringLiteral("ÀÈÌÒÙ SNC"),
                              QStringLiteral("BIANCHI"), QStringLiteral("ÉLITE"), QStringLiteral("perche srl")};
    {
        Database db = DBEngine::CreateDatabase(path);
        db.Execute(QStringLiteral("CREATE TABLE Clienti (Codice TEXT(6), Nome TEXT(40), CONSTRAINT PrimaryKey PRIMARY KEY (Codice))"));
        db.Execute(QStringLiteral("CREATE INDEX [Key Nome] ON Clienti (Nome)"));
        for (int i = 0; i < nomi.size(); ++i)
            db.Execute(QStringLiteral("INSERT INTO Clienti VALUES (?, ?)"), 0, {QString::number(i), nomi[i]});
        db.Close();
    }
    // The file as the earlier order left it.
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &ordinePrecedente);
        EXPECT_EQ(sqlite3_exec(raw, "REINDEX JETTEXT; PRAGMA application_id = 0", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    const QStringList attesi = {QStringLiteral("ÀÈÌÒÙ SNC"), QStringLiteral("BIANCHI"), QStringLiteral("ÉLITE"),
                                QStringLiteral("perche srl"), QStringLiteral("PERCHÉ SRL"), QStringLiteral("ZETA SPA")};
    const auto stazione = [path, attesi] {
        DBEngine::setLockWait(5000);
        Database db = DBEngine::OpenDatabase(path);
        Recordset rs = db.OpenRecordset(QStringLiteral("Clienti"), dbOpenTable);
        rs.Index(QStringLiteral("Key Nome"));
        rs.Seek(QStringLiteral("="), {QStringLiteral("àèìòù snc")});
        if (rs.NoMatch() || rs(QStringLiteral("Codice")).Value().toString() != QStringLiteral("2"))
            return 1;
        rs.Seek(QStringLiteral(">="), {QStringLiteral("C")});
        if (rs.NoMatch() || rs(QStringLiteral("Nome")).Value().toString() != QStringLiteral("ÉLITE"))
            return 2;
        rs.Close();
        QStringList letti;
        Recordset ordinati = db.OpenRecordset(QStringLiteral("SELECT Nome FROM Clienti ORDER BY Nome"), dbOpenSnapshot);
        for (; !ordinati.Eof(); ordinati.MoveNext())
            letti << ordinati(QStringLiteral("Nome")).Value().toString();
        ordinati.Close();
        return letti == attesi ? 0 : 3;
    };
    const pid_t prima = processo::figlio(stazione), seconda = processo::figlio(stazione);
    EXPECT_EQ(processo::esito(prima), 0);
    EXPECT_EQ(processo::esito(seconda), 0);
    EXPECT_EQ(stazione(), 0);
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    dao::sqlfunctions::registerAll(raw);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), QStringLiteral("ok"));
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA application_id", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), dao::sqlfunctions::kTextOrder);
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

namespace {

// Eleven article codes, six of them with an accented capital: in the earlier
// order those stand after "ZETA", in the present one among their letter's.
const QStringList kCodiciAccentati = {QStringLiteral("ÀBACO"), QStringLiteral("ABACO2"), QStringLiteral("BIANCHI"),
                                      QStringLiteral("CITTÀ"), QStringLiteral("CITTA"),  QStringLiteral("ÉLITE"),
                                      QStringLiteral("ELICA"), QStringLiteral("ÒRATA"),  QStringLiteral("PERCHÉ"),
                                      QStringLiteral("ÙLTIMO"), QStringLiteral("ZETA")};

// A company file of those articles, its text indexes rebuilt in the earlier
// order and its mark taken away, as the previous version left it.
void articoliDellOrdinePrecedente(const QString &path)
{
    {
        Database db = DBEngine::CreateDatabase(path);
        db.Execute(QStringLiteral("CREATE TABLE Articoli (Codice TEXT(20), Descrizione TEXT(40), "
                                  "CONSTRAINT PrimaryKey PRIMARY KEY (Codice))"));
        for (const QString &c : kCodiciAccentati)
            db.Execute(QStringLiteral("INSERT INTO Articoli VALUES (?, ?)"), 0, {c, QStringLiteral("Articolo ") + c});
        db.Close();
    }
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &ordinePrecedente);
    EXPECT_EQ(sqlite3_exec(raw, "REINDEX JETTEXT; PRAGMA application_id = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

// How many times a station misses an article by its code on the open file:
// by Seek on the key (typed in small letters) and by a statement on the key.
int codiciMancanti(Database &db)
{
    int mancanti = 0;
    Recordset rs = db.OpenRecordset(QStringLiteral("Articoli"), dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    for (const QString &c : kCodiciAccentati) {
        rs.Seek(QStringLiteral("="), {c.toLower()});
        mancanti += rs.NoMatch() ? 1 : 0;
        Recordset q = db.OpenRecordset(QStringLiteral("SELECT Codice FROM Articoli WHERE Codice = ?"), dbOpenSnapshot, 0, {c});
        mancanti += q.Eof() ? 1 : 0;
        q.Close();
    }
    rs.Close();
    return mancanti;
}

// The order the file's indexes are marked with, and whether the file checks
// whole in that order ("0 ok": the earlier order).
std::string ordineEIntegrita(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const auto testo = [raw](const char *sql) {
        sqlite3_stmt *st = nullptr;
        std::string t;
        if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return t;
    };
    const std::string ordine = testo("PRAGMA application_id");
    if (ordine == "0")
        sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &ordinePrecedente);
    else
        dao::sqlfunctions::registerAll(raw);
    const std::string esito = ordine + ' ' + testo("PRAGMA integrity_check");
    sqlite3_close(raw);
    return esito;
}

const std::string kOrdinePresente = std::to_string(dao::sqlfunctions::kTextOrder) + " ok";

} // namespace

// A station that may not write a file of the earlier order (opened for
// reading only; a file of another user of the office's group, mode 0644)
// finds every article by its code, and a copy it compacts finds them too
// once opened by a station that may write it, whole and in the present order.
TEST(DaoStations, AStationThatMayNotWriteAFileOfTheEarlierOrderFindsEveryCode)
{
    UtentiDelGruppo ufficio;
    struct Caso {
        const char *nome;
        bool altroUtente;
    };
    for (const Caso &c : {Caso{"opened for reading only", false}, Caso{"a file its user may not write", true}}) {
        SCOPED_TRACE(c.nome);
        if (c.altroUtente && !ufficio.disponibile()) {
            std::printf("Skipped: %s (only root can work as two users of a group)\n", c.nome);
            continue;
        }
        TempDir dir;
        const QString path = c.altroUtente ? ufficio.file(QStringLiteral("ARCHI.MDB")) : dir.file(QStringLiteral("ARCHI.MDB"));
        const QString copia = c.altroUtente ? ufficio.file(QStringLiteral("COPIA.MDB")) : QString();
        articoliDellOrdinePrecedente(path);
        if (c.altroUtente) {
            ASSERT_TRUE(ufficio.dai(QStringLiteral("ARCHI.MDB"), UtentiDelGruppo::kPrimo, 0644));
        }
        const int esito = inAltroProcesso([&] {
            if (c.altroUtente && !UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo))
                return 255;
            Database db = DBEngine::OpenDatabase(path, false, !c.altroUtente);
            const int mancanti = codiciMancanti(db);
            if (c.altroUtente)
                db.CompactInto(copia, QString());
            db.Close();
            return mancanti;
        });
        EXPECT_EQ(esito, 0);
        EXPECT_EQ(ordineEIntegrita(path), "0 ok") << "the file stays as it was";
        if (c.altroUtente) {
            Database db = DBEngine::OpenDatabase(copia);
            EXPECT_EQ(codiciMancanti(db), 0);
            db.Close();
            EXPECT_EQ(ordineEIntegrita(copia), kOrdinePresente);
        }
    }
}

// A station reading a file of the earlier order goes on finding every code,
// in the order the indexes are in, when another station rebuilds them while
// it has the file open: before, the first code from "A" on is "ABACO2" (the
// accented capitals after "Z"); after, "ÀBACO".
TEST(DaoStations, AReadingStationFollowsTheRebuildOfAnotherStation)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    articoliDellOrdinePrecedente(path);
    std::optional<Database> aperto;
    // Missed codes times ten, plus 1 when the first code from "A" on is "ÀBACO".
    AltraStazione lettore([&] {
        if (!aperto)
            aperto = DBEngine::OpenDatabase(path, false, true);
        const int mancanti = codiciMancanti(*aperto);
        Recordset rs = aperto->OpenRecordset(QStringLiteral("Articoli"), dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral(">="), {QStringLiteral("A")});
        const bool accentato = !rs.NoMatch() && rs(QStringLiteral("Codice")).Value().toString() == QStringLiteral("ÀBACO");
        rs.Close();
        return mancanti * 10 + (accentato ? 1 : 0);
    });
    EXPECT_EQ(lettore.esegui(), 0);
    {
        Database db = DBEngine::OpenDatabase(path);
        EXPECT_EQ(codiciMancanti(db), 0);
        db.Close();
    }
    EXPECT_EQ(ordineEIntegrita(path), kOrdinePresente);
    EXPECT_EQ(lettore.esegui(), 1);
}

// A station that may write a file of the earlier order, finding it held by
// another station past the lock wait, does not open it (it would write in an
// order the file is not in); one that reads it meanwhile finds every code.
TEST(DaoStations, AStationThatMayWriteButCannotRebuildNowDoesNotOpen)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ARCHI.MDB"));
    articoliDellOrdinePrecedente(path);
    sqlite3 *altra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &altra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    DBEngine::setLockWait(200);
    EXPECT_EQ(errorOfStation([&] { DBEngine::OpenDatabase(path).Close(); }), errFileInUse);
    {
        Database db = DBEngine::OpenDatabase(path, false, true);
        EXPECT_EQ(codiciMancanti(db), 0);
        db.Close();
    }
    sqlite3_exec(altra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(altra);
    DBEngine::setLockWait(5000);
    EXPECT_EQ(ordineEIntegrita(path), "0 ok");
    Database db = DBEngine::OpenDatabase(path);
    EXPECT_EQ(codiciMancanti(db), 0);
    db.Close();
    EXPECT_EQ(ordineEIntegrita(path), kOrdinePresente);
}

// The demonstration company's file as the previous version left it, in the
// earlier order, with the articles of the accented codes, and the same file
// once in the present order: a station of another user of the office's
// group, who may only read either (0644), finds every code by its key,
// typed in either case, and walks every article by its code.
TEST(DaoStations, AStationThatMayOnlyReadACompanyFileFindsEveryCodeInEitherOrder)
{
    UtentiDelGruppo ufficio;
    if (!ufficio.disponibile())
        GTEST_SKIP() << "only root can work as two users of a group";
    const QString precedente = ufficio.file(QStringLiteral("DIMARCHI.MDB")), presente = ufficio.file(QStringLiteral("PRESARCHI.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), precedente));
    {
        Database db = DBEngine::OpenDatabase(precedente);
        for (const QString &c : kCodiciAccentati)
            db.Execute(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo]) VALUES (?, ?)"), 0,
                       {c, QStringLiteral("Articolo ") + c});
        db.Close();
    }
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(precedente).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &ordinePrecedente);
    ASSERT_EQ(sqlite3_exec(raw, "REINDEX JETTEXT; PRAGMA application_id = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_TRUE(QFile::copy(precedente, presente));
    DBEngine::OpenDatabase(presente).Close();
    ASSERT_EQ(ordineEIntegrita(presente), kOrdinePresente);
    for (const char *f : {"DIMARCHI.MDB", "PRESARCHI.MDB"})
        ASSERT_TRUE(ufficio.dai(QLatin1String(f), UtentiDelGruppo::kPrimo, 0644));
    for (const QString &file : {precedente, presente}) {
        SCOPED_TRACE(file.toStdString());
        // Missed codes, plus 1000 when the walk misses an article.
        const int esito = inAltroProcesso([&] {
            if (!UtentiDelGruppo::diventa(UtentiDelGruppo::kSecondo))
                return 255;
            Database db = DBEngine::OpenDatabase(file);
            int mancanti = 0;
            Recordset rs = db.OpenRecordset(QStringLiteral("Anagrafica Articoli"), dbOpenTable);
            rs.Index(QStringLiteral("PrimaryKey"));
            for (const QString &c : kCodiciAccentati) {
                rs.Seek(QStringLiteral("="), {c});
                mancanti += rs.NoMatch() ? 1 : 0;
                Recordset q = db.OpenRecordset(QStringLiteral("SELECT [Codice Articolo] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?"),
                                               dbOpenSnapshot, 0, {c.toLower()});
                mancanti += q.Eof() ? 1 : 0;
                q.Close();
            }
            rs.Close();
            Recordset n = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM [Anagrafica Articoli]"), dbOpenSnapshot);
            const int tutti = n(QStringLiteral("N")).Value().toInt();
            n.Close();
            int visti = 0;
            Recordset w = db.OpenRecordset(QStringLiteral("SELECT [Codice Articolo] FROM [Anagrafica Articoli] WHERE [Codice Articolo] >= '' "
                                                          "ORDER BY [Codice Articolo]"),
                                           dbOpenSnapshot);
            for (; !w.Eof(); w.MoveNext())
                ++visti;
            w.Close();
            db.Close();
            return mancanti + (visti == tutti ? 0 : 1000);
        });
        EXPECT_EQ(esito, 0);
    }
    EXPECT_EQ(ordineEIntegrita(precedente), "0 ok") << "the file stays as it was";
}
