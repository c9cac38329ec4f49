/*
 * Checks the translation of Jet SQL into SQL for SQLite, first as text and then against a live
 * database. The earlier tests pass statements to translate() and compare the resulting SQL, or the
 * fields of the Translation, with hand-written expectations; others check the errors raised for
 * unreadable or too deeply nested input, and that the time taken grows in step with the text. The
 * later tests share the JetSqlOnDb fixture, which translates the DDL in kSchema, runs it on a new
 * in-memory database and leaves the connection in db. There the statements in kStatements are
 * prepared, and selected ones are run on a few inserted rows, so a translation that looks right
 * but that SQLite rejects or answers wrongly is still caught.
 */
#include "daoerror.h"
#include "dao.h"
#include "fieldtypes.h"
#include "jetsql.h"
#include "vb.h"
#include <gtest/gtest.h>
#include <ctime>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace sqltest {   // test_sqlfunctions.cpp
// Declared by hand and not through a header, so the signatures must stay identical to the
// definitions or the test program no longer links. The connection must provide the JETTEXT
// collation and the jet_ functions, because the translated SQL that runs on it names them.
sqlite3 *openMemoryDb();
// Gives the outcome of a statement as text. The tests here count on two special answers: "NO ROW"
// when the statement succeeds without returning a row, as DDL and INSERT do, and a text beginning
// with "ERROR" when SQLite refuses it.
QString scalar(sqlite3 *db, const QString &sql);
// An empty result means that the statement was prepared without error; otherwise the text says
// what SQLite objected to.
QString prepareError(sqlite3 *db, const QString &sql);
} // namespace sqltest

namespace {

using dao::jetsql::Kind;
using dao::jetsql::Translation;
using dao::jetsql::translate;

// Both texts are read as UTF-8, so accented names such as Quantità can be written directly in the
// cases.
struct Exact {
    const char *jet;
    const char *sql;
};

// Compares the SQL character by character, spacing and keyword case included, so a purely cosmetic
// change in the translator's output also fails here. The check is the non-fatal one: a mismatch is
// reported with its Jet text and the remaining cases still run, but an exception from translate()
// leaves the loop at once.
void expectExact(std::initializer_list<Exact> cases)
{
    for (const Exact &c : cases)
        EXPECT_EQ(translate(QString::fromUtf8(c.jet)).sql, QString::fromUtf8(c.sql)) << c.jet;
}

} // namespace

// Literals have to be recognised before anything else, since a quote, a bracket or a # changes how
// the characters after it are read. The cases cover the three kinds of delimiter and the constants
// that become numbers: True and Yes give -1, False gives 0.
TEST(JetSql, NamesStringsAndDates)
{
    // Slashed and dashed dates are read month first, so #03/05/2024# is 5 March, while
    // #2024-03-05# is already in year order. Two-digit years fall in either century: 99 gives 1999
    // and 29 gives 2029. A time of midnight is dropped, leaving '2024-01-02', and a time without a
    // date is placed on 1899-12-30, so 10:30 PM becomes '1899-12-30 22:30:00'. In strings, the
    // doubled quote of "a""b" shrinks to one, whereas the apostrophe of "It's" has to be doubled.
    expectExact({
        {"SELECT [Anagrafica Clienti].[Codice Cliente] FROM [Anagrafica Clienti] WHERE [Anagrafica Clienti]![Partita Iva] = \"IT01\"",
         "SELECT `Anagrafica Clienti`.`Codice Cliente` FROM `Anagrafica Clienti` WHERE `Anagrafica Clienti`.`Partita Iva` = 'IT01'"},
        {"SELECT Fatture!Data, [Sconto (cliente)%], Quantità FROM Fatture",
         "SELECT `Fatture`.`Data`, `Sconto (cliente)%`, `Quantità` FROM `Fatture`"},
        {"SELECT * FROM T WHERE A = \"It's\" OR B = 'say \"x\"' OR C = \"a\"\"b\" OR D = 'l''x'",
         "SELECT * FROM `T` WHERE `A` = 'It''s' OR `B` = 'say \"x\"' OR `C` = 'a\"b' OR `D` = 'l''x'"},
        {"SELECT * FROM T WHERE D = #03/05/2024# OR D = #3-5-24 14:30# OR D = #2024-03-05# OR D = #1/2/2024 00:00:00#",
         "SELECT * FROM `T` WHERE `D` = '2024-03-05' OR `D` = '2024-03-05 14:30:00' OR `D` = '2024-03-05' OR `D` = '2024-01-02'"},
        {"SELECT * FROM T WHERE D Between #1-01-99# and #12-31-29# OR H = #10:30 PM# OR H = #12:05:09 AM#",
         "SELECT * FROM `T` WHERE `D` BETWEEN '1999-01-01' AND '2029-12-31' OR `H` = '1899-12-30 22:30:00' OR `H` = '1899-12-30 00:05:09'"},
        {"SELECT * FROM T WHERE F = True OR G = False OR H = Yes OR I Is Not Null",
         "SELECT * FROM `T` WHERE `F` = -1 OR `G` = 0 OR `H` = -1 OR `I` IS NOT NULL"},
    });
}

// The two dialects rank operators differently, so the translator has to add parentheses or calls
// where copying the text would change the result. 7 Mod 2 * 3 means 7 Mod 6, which is 1; SQLite
// gives % and * the same rank and would read 7 % 2 * 3 as 3, hence the parentheses. 2 * 3 Mod 4
// needs none, because left to right already gives 6 % 4 = 2.
TEST(JetSql, OperatorsAndPrecedence)
{
    // COLLATE JETTEXT appears where neither side of a comparison is a column: a column brings the
    // collation of its own declaration, a function result or a literal brings none. Thus
    // jet_concat(...) = `C` stays bare while jet_concat(...) = 'ax' is marked. The CAST in A / B
    // keeps SQLite from dividing two integers as integers, where 1 / 2 would be 0. Left is quoted
    // because LEFT is also a join keyword, and Nz with one argument falls back to the empty
    // string.
    expectExact({
        // & binds looser than + and tighter than comparisons; Null counts as empty.
        {"SELECT A & B FROM T", "SELECT jet_concat(`A`, `B`) FROM `T`"},
        {"SELECT * FROM T WHERE A & B + 1 = C", "SELECT * FROM `T` WHERE jet_concat(`A`, jet_add(`B`, 1)) = `C`"},
        {"SELECT * FROM T WHERE A & 'x' = 'ax'", "SELECT * FROM `T` WHERE jet_concat(`A`, 'x') COLLATE JETTEXT = 'ax'"},
        {"SELECT * FROM T WHERE 'ABC ' = 'abc'", "SELECT * FROM `T` WHERE 'ABC ' COLLATE JETTEXT = 'abc'"},
        {"SELECT 'a' + 'b', A + 1, 1 + 2, A - 1, 2 - 1 FROM T",
         "SELECT 'a' || 'b', jet_add(`A`, 1), 1 + 2, jet_sub(`A`, 1), 2 - 1 FROM `T`"},
        {"SELECT 7 Mod 2 * 3, 2 * 3 Mod 4, A \\ B, -2 ^ 2, A / B * C FROM T",
         "SELECT 7 % (2 * 3), 2 * 3 % 4, jet_idiv(`A`, `B`), -jet_pow(2, 2), CAST(`A` AS REAL) / `B` * `C` FROM `T`"},
        {"SELECT * FROM T WHERE A Is Null AND NOT B Between 1 And 2 AND C Not In ('x', 'y') AND D Not Like 'a*'",
         "SELECT * FROM `T` WHERE `A` IS NULL AND NOT `B` BETWEEN 1 AND 2 AND `C` NOT IN ('x', 'y') AND `D` NOT LIKE 'a*'"},
        {"SELECT * FROM T WHERE (A = 1 Or B = 2) And Not (C = 3)",
         "SELECT * FROM `T` WHERE (`A` = 1 OR `B` = 2) AND NOT (`C` = 3)"},
        {"SELECT IIf(A <> 0, A, 1), Nz(B, 0), Nz(C), IsNull(D), Left(E, 2), Mid(E, 2, 1) FROM T",
         "SELECT CASE WHEN `A` <> 0 THEN `A` ELSE 1 END, ifnull(`B`, 0), ifnull(`C`, ''), "
         "CASE WHEN `D` IS NULL THEN -1 ELSE 0 END, `Left`(`E`, 2), Mid(`E`, 2, 1) FROM `T`"},
        {"SELECT CAST(D AS TEXT), CAST(N AS LONG), CAST(N AS DOUBLE) FROM T",
         "SELECT CAST(`D` AS TEXT), CAST(`N` AS INTEGER), CAST(`N` AS REAL) FROM `T`"},
        {"SELECT * FROM T WHERE A IN (SELECT B FROM U WHERE U.C = T.C) AND EXISTS (SELECT * FROM U)",
         "SELECT * FROM `T` WHERE `A` IN (SELECT `B` FROM `U` WHERE `U`.`C` = `T`.`C`) AND EXISTS (SELECT * FROM `U`)"},
    });
}

// Covers how values supplied at run time are numbered. Numbered places such as ?1 let the
// translator write the same parameter more than once, or in another order than the text, without
// changing what the caller binds.
TEST(JetSql, ParametersAndLikeWildcards)
{
    // The question marks inside 'a?c*' and "?#" belong to the patterns and must not be counted:
    // only the two outside quotes become ?1 and ?2. The patterns keep their * and ? as written, so
    // matching them is left to the LIKE of the connection.
    const Translation t = translate(QStringLiteral("SELECT * FROM T WHERE A Like 'a?c*' AND B = ? AND C Like \"?#\" AND D = ?"));
    EXPECT_EQ(t.sql, QStringLiteral("SELECT * FROM `T` WHERE `A` LIKE 'a?c*' AND `B` = ?1 AND `C` LIKE '?#' AND `D` = ?2"));
    EXPECT_EQ(t.parameterCount, 2);

    // Declared parameters take their numbers from the order of the PARAMETERS clause, and a bare ?
    // continues after them: [Da data] is ?1, [Tipo] is ?2 and the question mark is ?3. Brackets
    // make no difference to the match, since Tipo is declared without them and used with them.
    const Translation p = translate(QStringLiteral(
        "PARAMETERS [Da data] DateTime, Tipo Text; SELECT * FROM T WHERE D Between [Da data] And #12/31/2999# AND K = [Tipo] AND Z = ?"));
    EXPECT_EQ(p.sql, QStringLiteral("SELECT * FROM `T` WHERE `D` BETWEEN ?1 AND '2999-12-31' AND `K` = ?2 AND `Z` = ?3"));
    // The count covers the bare ? as well, while the parameters list holds just the two declared
    // names, so the two sizes can differ and neither can stand in for the other.
    EXPECT_EQ(p.parameterCount, 3);
    // Fatal on purpose, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(p.parameters.size(), 2);
    EXPECT_EQ(p.parameters[0].name, QStringLiteral("Da data"));
    EXPECT_EQ(p.parameters[0].type, int(dao::dbDate));
    EXPECT_EQ(p.parameters[1].name, QStringLiteral("Tipo"));
    EXPECT_TRUE(dao::isTextType(p.parameters[1].type));

    // A criteria is a bare condition without SELECT or WHERE. It goes through the same rules for
    // names, dates and parameters, with numbering that starts at ?1.
    EXPECT_EQ(dao::jetsql::translateExpression(QStringLiteral("[Codice] = ? And Data > #01/31/2024#")),
              QStringLiteral("`Codice` = ?1 AND `Data` > '2024-01-31'"));
}

// Covers clauses that must move, vanish or be rewritten, and then the singleTable field, which
// depends on the shape of the whole SELECT.
TEST(JetSql, SelectShapes)
{
    // TOP 5 becomes LIMIT 5 and moves behind ORDER BY, where SQLite expects it. RIGHT JOIN is
    // turned into LEFT JOIN by swapping the tables and leaving the ON condition as it is. SQLite
    // does not let one result column refer to the alias of another, so [Importo] is replaced by
    // its expression, in parentheses: without them, an alias standing for a sum would be split by
    // the multiplication that follows it.
    expectExact({
        {"SELECT TOP 5 A FROM T ORDER BY A DESC", "SELECT `A` FROM `T` ORDER BY `A` DESC LIMIT 5"},
        {"SELECT DISTINCTROW A FROM T;", "SELECT `A` FROM `T`"},
        {"SELECT DISTINCT A FROM T", "SELECT DISTINCT `A` FROM `T`"},
        {"SELECT * FROM A RIGHT JOIN B ON A.K = B.K", "SELECT * FROM `B` LEFT JOIN `A` ON `A`.`K` = `B`.`K`"},
        {"SELECT * FROM (A INNER JOIN B ON A.K = B.K) LEFT JOIN C ON B.J = C.J",
         "SELECT * FROM (`A` INNER JOIN `B` ON `A`.`K` = `B`.`K`) LEFT JOIN `C` ON `B`.`J` = `C`.`J`"},
        // A select-list expression may use an earlier alias.
        {"SELECT A * 2 AS Importo, [Importo] * (1 - S / 100) AS Netto FROM T",
         "SELECT `A` * 2 AS `Importo`, (`A` * 2) * (1 - CAST(`S` AS REAL) / 100) AS `Netto` FROM `T`"},
        // Text sorts without letter case also on computed terms.
        {"SELECT A & B AS K FROM T GROUP BY A & B ORDER BY K, 1",
         "SELECT jet_concat(`A`, `B`) AS `K` FROM `T` GROUP BY jet_concat(`A`, `B`) COLLATE JETTEXT ORDER BY `K` COLLATE JETTEXT, 1"},
        {"SELECT A FROM T UNION ALL SELECT B FROM U ORDER BY A", "SELECT `A` FROM `T` UNION ALL SELECT `B` FROM `U` ORDER BY `A`"},
    });
    // singleTable names the source, unquoted, when each result row stands for one row of one
    // table. A computed column does not spoil that, as the T.*, A & B case shows. A join, a second
    // table, DISTINCT, GROUP BY, an aggregate or a UNION does, and the field is then empty.
    struct { const char *jet, *single; } single[] = {
        {"SELECT * FROM [Contropartite];", "Contropartite"}, {"SELECT T.*, A & B AS C FROM T WHERE A = 1", "T"},
        {"SELECT * FROM T INNER JOIN U ON T.K = U.K", ""}, {"SELECT DISTINCT A FROM T", ""},
        {"SELECT A, Count(*) FROM T GROUP BY A", ""}, {"SELECT Max(A) FROM T", ""}, {"SELECT * FROM T, U", ""},
        {"SELECT A FROM T UNION SELECT A FROM U", ""},
    };
    for (const auto &c : single)
        EXPECT_EQ(translate(QString::fromUtf8(c.jet)).singleTable, QString::fromUtf8(c.single)) << c.jet;
}

// Jet can create a table from a SELECT and can name another database file inside a statement. The
// translation takes these parts out of the SQL and hands them over in separate fields, so whoever
// runs the SQL has to act on those fields too.
TEST(JetSql, SelectIntoAndOtherFiles)
{
    // The INTO part disappears from the SQL, which is left as a plain SELECT. Running it alone
    // creates nothing: the table named in intoTable has to be made from its rows.
    const Translation t = translate(QStringLiteral(
        "SELECT [Distinte basi].* INTO [~Tmp Duplicazione Distinta] From [Distinte basi] WHERE ((([Distinte basi].[Codice distinta])='X'));"));
    EXPECT_EQ(t.kind, Kind::SelectInto);
    EXPECT_EQ(t.intoTable, QStringLiteral("~Tmp Duplicazione Distinta"));
    EXPECT_EQ(t.sql, QStringLiteral(
        "SELECT `Distinte basi`.* FROM `Distinte basi` WHERE (((`Distinte basi`.`Codice distinta`) = 'X'))"));
    // Empty although just one table is read; a SELECT INTO does not count as a single-table query.
    EXPECT_TRUE(t.singleTable.isEmpty());

    // IN after the INTO table names the file that receives the new table, so it goes to
    // intoDatabase and leaves no trace in the SQL. The doubled backslashes are C++ escapes; the
    // Jet text holds single ones.
    const Translation other = translate(QStringLiteral("SELECT A INTO Copia IN 'C:\\archivi\\altro.mdb' FROM T"));
    EXPECT_EQ(other.intoDatabase, QStringLiteral("C:\\archivi\\altro.mdb"));
    EXPECT_EQ(other.sql, QStringLiteral("SELECT `A` FROM `T`"));

    // Here IN belongs to the table being read. The table is qualified with the schema name
    // jet_external and the path is returned apart, so the SQL can run only while a database is
    // attached under that name.
    const Translation from = translate(QStringLiteral("SELECT * FROM Layout IN '/tmp/x.mdb' WHERE Codice = 'A'"));
    EXPECT_EQ(from.externalDatabase, QStringLiteral("/tmp/x.mdb"));
    EXPECT_EQ(from.sql, QStringLiteral("SELECT * FROM `jet_external`.`Layout` WHERE `Codice` = 'A'"));

    // IN applies just to the table it follows. The target is qualified and the source of the same
    // name is not; if both were, the rows would be read from the file they are being written to.
    const Translation ins = translate(QStringLiteral("INSERT INTO Layout IN '/tmp/x.mdb' SELECT * FROM Layout"));
    EXPECT_EQ(ins.sql, QStringLiteral("INSERT INTO `jet_external`.`Layout` SELECT * FROM `Layout`"));
}

// SQLite wants bare column names in an INSERT column list and on the left of SET, so the table
// prefix is dropped there. In expressions and conditions it stays, with an alias such as x
// replaced by the table name.
TEST(JetSql, InsertUpdateDelete)
{
    // An UPDATE over a join reads its new value from a sub-select, in which jet_row is a second
    // copy of the target tied to the current row by rowid. The outer rowid IN condition is needed
    // as well: without it, rows that have no match would be updated too, and an empty sub-select
    // would set them to Null. The original condition is put in parentheses after AND, so that an
    // OR inside it cannot widen the match. DELETE over a join needs just the rowid list, and the
    // columns listed after DELETE have no effect.
    expectExact({
        {"INSERT INTO T ( [T].[A], B ) VALUES (1, 'x')", "INSERT INTO `T` (`A`, `B`) VALUES (1, 'x')"},
        {"INSERT INTO T SELECT DISTINCTROW U.* FROM U", "INSERT INTO `T` SELECT `U`.* FROM `U`"},
        {"UPDATE [Distinte basi] SET [Distinte basi].[Numero riga] = [Distinte basi].[Numero riga]-1 WHERE [Numero riga] > 3",
         "UPDATE `Distinte basi` SET `Numero riga` = jet_sub(`Distinte basi`.`Numero riga`, 1) WHERE `Numero riga` > 3"},
        {"UPDATE T AS x SET x.A = 1 WHERE x.B = 2", "UPDATE `T` SET `A` = 1 WHERE `T`.`B` = 2"},
        {"UPDATE A INNER JOIN B ON A.K = B.K SET A.X = B.Y WHERE B.Z = ?",
         "UPDATE `A` SET `X` = (SELECT `B`.`Y` FROM `A` AS `jet_row` INNER JOIN `B` ON `jet_row`.`K` = `B`.`K` "
         "WHERE `jet_row`.rowid = `A`.rowid AND (`B`.`Z` = ?1)) "
         "WHERE `A`.rowid IN (SELECT `jet_row`.rowid FROM `A` AS `jet_row` INNER JOIN `B` ON `jet_row`.`K` = `B`.`K` "
         "WHERE `B`.`Z` = ?1)"},
        {"DELETE * FROM T WHERE A = 1", "DELETE FROM `T` WHERE `A` = 1"},
        {"DELETE DISTINCTROW * FROM [Etichette articoli];", "DELETE FROM `Etichette articoli`"},
        {"DELETE T.*, T.A FROM T", "DELETE FROM `T`"},
        {"DELETE FROM T AS x WHERE x.A = 1", "DELETE FROM `T` WHERE `T`.`A` = 1"},
        {"DELETE A.* FROM A INNER JOIN B ON A.K = B.K WHERE B.Z = 1",
         "DELETE FROM `A` WHERE `A`.rowid IN (SELECT `A`.rowid FROM `A` INNER JOIN `B` ON `A`.`K` = `B`.`K` WHERE `B`.`Z` = 1)"},
        {"DELETE b.* FROM A INNER JOIN B AS b ON A.K = b.K",
         "DELETE FROM `B` WHERE `B`.rowid IN (SELECT `b`.rowid FROM `A` INNER JOIN `B` AS `b` ON `A`.`K` = `b`.`K`)"},
    });
    // The condition is written twice in the SQL, but both copies say ?1, so the caller still binds
    // one value.
    EXPECT_EQ(translate(QStringLiteral("UPDATE A INNER JOIN B ON A.K = B.K SET A.X = B.Y WHERE B.Z = ?")).parameterCount, 1);
    // The statement names its target by the alias b; table must give the real name B, since the
    // alias means nothing outside the statement.
    const Translation del = translate(QStringLiteral("DELETE b.* FROM A INNER JOIN B AS b ON A.K = b.K"));
    EXPECT_EQ(del.kind, Kind::Delete);
    EXPECT_EQ(del.table, QStringLiteral("B"));
}

// Besides the SQL, a DDL translation describes columns and indexes in its own lists. Properties
// that the SQL does not carry, such as IGNORE NULL or the required flag of an added column, can be
// read only there.
TEST(JetSql, DataDefinition)
{
    // A SQLite table can have one PRIMARY KEY, and the COUNTER column takes it in order to number
    // its own rows. The PrimaryKey constraint therefore becomes a unique index, as the UNIQUE one
    // does. Index names are prefixed with the table because SQLite keeps them in one namespace for
    // the whole schema: two tables that each have an index called PrimaryKey would otherwise
    // collide.
    const Translation t = translate(QStringLiteral(
        "CREATE TABLE [Clienti] ([Codice] TEXT(6) NOT NULL, Nome TEXT(50), Id COUNTER, Saldo CURRENCY, Attivo YESNO, "
        "Data DATETIME, Note MEMO, Peso SINGLE, Qta SHORT, CONSTRAINT PrimaryKey PRIMARY KEY ([Codice]), CONSTRAINT Nomi UNIQUE (Nome DESC))"));
    EXPECT_EQ(t.kind, Kind::CreateTable);
    EXPECT_EQ(t.table, QStringLiteral("Clienti"));
    // One Jet statement can give several for SQLite, here one table and two indexes. They must run
    // in this order, because an index cannot be created before its table. Text columns carry
    // COLLATE JETTEXT, which later comparisons on them rely on.
    EXPECT_EQ(t.statements, (QStringList{
        QStringLiteral("CREATE TABLE `Clienti` (`Codice` TEXT(6) COLLATE JETTEXT NOT NULL, `Nome` TEXT(50) COLLATE JETTEXT, "
                       "`Id` INTEGER PRIMARY KEY AUTOINCREMENT, `Saldo` CURRENCY, `Attivo` BIT, `Data` DATETIME, "
                       "`Note` LONGTEXT COLLATE JETTEXT, `Peso` FLOAT, `Qta` SMALLINT)"),
        QStringLiteral("CREATE UNIQUE INDEX `Clienti|PrimaryKey` ON `Clienti` (`Codice`)"),
        QStringLiteral("CREATE UNIQUE INDEX `Clienti|Nomi` ON `Clienti` (`Nome` DESC)"),
    }));
    // sql holds just the first statement, so a caller that runs it alone would create the table
    // without its indexes.
    EXPECT_EQ(t.sql, t.statements.first());
    // The size is checked fatally before the elements are indexed. Positions follow the text: 0 is
    // Codice, which is NOT NULL, and 2 is Id, the COUNTER.
    ASSERT_EQ(t.columns.size(), 9);
    EXPECT_TRUE(t.columns[0].required);
    EXPECT_TRUE(t.columns[2].counter);
    ASSERT_EQ(t.indexes.size(), 2);
    EXPECT_TRUE(t.indexes[0].primary);
    // One flag for each column of the index, true for DESC.
    EXPECT_EQ(t.indexes[1].descending, QVector<bool>{true});

    // ASC is the default and is left out of the SQL. WITH IGNORE NULL does not reach the SQL
    // either and survives just as the ignoreNulls flag.
    const Translation ix = translate(QStringLiteral("CREATE UNIQUE INDEX Cod ON [Clienti] ([Codice] ASC, Nome DESC) WITH IGNORE NULL"));
    EXPECT_EQ(ix.kind, Kind::CreateIndex);
    EXPECT_EQ(ix.sql, QStringLiteral("CREATE UNIQUE INDEX `Clienti|Cod` ON `Clienti` (`Codice`, `Nome` DESC)"));
    // value(0) returns a default element when the list is empty, so a missing index shows up as a
    // failed expectation and not as an access out of range.
    EXPECT_TRUE(ix.indexes.value(0).ignoreNulls);
    EXPECT_TRUE(translate(QStringLiteral("CREATE INDEX P ON T (A) WITH PRIMARY")).indexes.value(0).primary);

    // An empty sql marks a change that is not expressed as one statement: adding a COUNTER,
    // dropping a column or altering its type. The caller then has to work from alter, table,
    // column and columns. NOT NULL is left out when Fax is added, because SQLite refuses such a
    // column without a non-null default once the table has rows. Constraints need no such help, as
    // they are indexes that can be created and dropped by name.
    struct { const char *jet; Translation::Alter alter; const char *sql; const char *column; } alters[] = {
        {"ALTER TABLE Clienti ADD COLUMN Fax TEXT(20) NOT NULL", Translation::Alter::AddColumn,
         "ALTER TABLE `Clienti` ADD COLUMN `Fax` TEXT(20) COLLATE JETTEXT", "Fax"},
        {"ALTER TABLE Clienti ADD Numero COUNTER", Translation::Alter::AddColumn, "", "Numero"},
        {"ALTER TABLE Clienti DROP COLUMN Fax", Translation::Alter::DropColumn, "", "Fax"},
        {"ALTER TABLE Clienti ALTER COLUMN Fax TEXT(30)", Translation::Alter::AlterColumn, "", "Fax"},
        {"ALTER TABLE Clienti ADD CONSTRAINT K UNIQUE (Fax)", Translation::Alter::AddConstraint,
         "CREATE UNIQUE INDEX `Clienti|K` ON `Clienti` (`Fax`)", ""},
        {"ALTER TABLE Clienti DROP CONSTRAINT K", Translation::Alter::DropConstraint, "DROP INDEX `Clienti|K`", ""},
    };
    for (const auto &c : alters) {
        const Translation a = translate(QString::fromUtf8(c.jet));
        EXPECT_EQ(a.kind, Kind::AlterTable) << c.jet;
        EXPECT_EQ(a.alter, c.alter) << c.jet;
        EXPECT_EQ(a.sql, QString::fromUtf8(c.sql)) << c.jet;
        // Both must be empty together, so a caller may test either one to learn whether there is
        // something to run.
        EXPECT_EQ(a.statements.isEmpty(), a.sql.isEmpty()) << c.jet;
        EXPECT_EQ(a.column, QString::fromUtf8(c.column)) << c.jet;
        EXPECT_EQ(a.table, QStringLiteral("Clienti")) << c.jet;
    }
    // The new type is still reported although this statement has no SQL; it is all the caller has
    // for rebuilding the column.
    EXPECT_EQ(translate(QStringLiteral("ALTER TABLE Clienti ALTER COLUMN Fax TEXT(30)")).columns.value(0).declaredType,
              QStringLiteral("TEXT(30)"));
    // This is where the NOT NULL that was left out of the ADD COLUMN statement is kept.
    EXPECT_EQ(translate(QStringLiteral("ALTER TABLE Clienti ADD COLUMN Fax TEXT(20) NOT NULL")).columns.value(0).required, true);

    const Translation dt = translate(QStringLiteral("DROP TABLE [Inventario Tmp];"));
    EXPECT_EQ(dt.kind, Kind::DropTable);
    EXPECT_EQ(dt.sql, QStringLiteral("DROP TABLE `Inventario Tmp`"));
    // SQLite's own DROP INDEX takes no table, so the table after ON is used to form the prefixed
    // name. The index field keeps the bare name, Cod, as the user wrote it.
    const Translation di = translate(QStringLiteral("DROP INDEX Cod ON Clienti"));
    EXPECT_EQ(di.kind, Kind::DropIndex);
    EXPECT_EQ(di.sql, QStringLiteral("DROP INDEX `Clienti|Cod`"));
    EXPECT_EQ(di.index, QStringLiteral("Cod"));
}

// Text that cannot be translated must raise errSyntax and must not give partial SQL.
TEST(JetSql, UnreadableTextRaisesSyntaxError)
{
    // The cases range from literals and brackets left open, through dates that do not exist such
    // as month 13, to unknown functions and types, a wrong number of arguments and words left over
    // at the end. Empty text is an error as well. A closing semicolon is accepted in other tests,
    // but a second statement after it is refused.
    const char *bad[] = {
        "SELECT 'abc FROM T", "SELECT [abc FROM T", "SELECT * FROM T WHERE D = #12/31/2024", "SELECT (A FROM T",
        "SELECT A) FROM T", "SELECT * FROM T WHERE D = #13/45/2024#", "SELECT * FROM T WHERE D = #next week#",
        "SELECT Pippo(1) FROM T", "SELEC * FROM T", "SELECT * FROM T WHERE", "SELECT IIf(1, 2) FROM T", "DELETE T",
        "SELECT A FROM T x y", "SELECT TOP 10 PERCENT A FROM T", "SELECT A FROM T WHERE A = @x", "CREATE TABLE T (A WIDGET)",
        "", "SELECT * FROM T; SELECT * FROM U",
    };
    for (const char *s : bad) {
        // Written out instead of using EXPECT_THROW so that the error number can be checked too.
        // ADD_FAILURE does not stop the loop, so each text that is wrongly accepted gets reported.
        try {
            translate(QString::fromUtf8(s));
            ADD_FAILURE() << "no error for: " << s;
        } catch (const dao::DaoError &e) {
            EXPECT_EQ(e.Number(), dao::errSyntax) << s;
        }
    }
    EXPECT_THROW(dao::jetsql::translateExpression(QStringLiteral("A = 'x")), dao::DaoError);
}

// Whatever nests (parentheses, IIf inside IIf, sub-selects as a value, in
// FROM, under EXISTS or IN, joins in parentheses, NOT, signs), thousands of
// levels are refused in words, in a statement and in a criteria alike, and
// the descent never runs out of stack; forty levels of each, more than a
// statement is written with, are read.
TEST(JetSql, NestingPastTheLimitIsRefusedInWords)
{
    // Builds a generator for one kind of nesting: opening text n times, the centre, closing text n
    // times, between a fixed start and end. For the parentheses, n = 2 gives SELECT A FROM T WHERE
    // ((A = 1)). The inner lambda captures by value because it outlives this call; the pointers it
    // copies refer to string literals and so remain valid.
    const auto nido = [](const char *prima, const char *apri, const char *centro, const char *chiudi, const char *dopo) {
        return [=](int n) {
            return QString::fromUtf8(prima) + QString::fromUtf8(apri).repeated(n) + QString::fromUtf8(centro)
                   + QString::fromUtf8(chiudi).repeated(n) + QString::fromUtf8(dopo);
        };
    };
    // One row for each construct that can contain itself, since each may descend through a
    // different path in the translator. NOT and the signs have no closing text, and a level of
    // signs is the pair -+, so forty levels there are eighty signs. A new nesting construct in the
    // translator should get its row here.
    const struct {
        const char *nome;
        std::function<QString(int)> testo;
    } casi[] = {
        {"parentheses", nido("SELECT A FROM T WHERE ", "(", "A = 1", ")", "")},
        {"IIf", nido("SELECT ", "IIf(A = 1, ", "0", ", 1)", " FROM T")},
        {"sub-select as a value", nido("UPDATE T SET A = ", "(SELECT ", "1", ")", "")},
        {"sub-select in FROM", nido("SELECT * FROM ", "(SELECT * FROM ", "T", ")", "")},
        {"EXISTS", nido("DELETE FROM T WHERE ", "EXISTS (SELECT * FROM T WHERE ", "A = 1", ")", "")},
        {"IN", nido("SELECT * FROM T WHERE A IN ", "(SELECT A FROM T WHERE A IN ", "(1)", ")", "")},
        {"joins", nido("SELECT * FROM ", "(", "T", " INNER JOIN U ON T.A = U.A)", "")},
        {"NOT", nido("SELECT * FROM T WHERE ", "NOT ", "A = 1", "", "")},
        {"signs", nido("INSERT INTO T (A) VALUES (", "-+", "1", "", ")")},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_NO_THROW(translate(c.testo(40)));
        // The number must be errQueryTooComplex and not errSyntax, because the text itself is well
        // formed. A stack overflow would end the whole test program and could not be caught here.
        for (int n : {2000, 100000}) {
            try {
                translate(c.testo(n));
                ADD_FAILURE() << "no error at " << n;
            } catch (const dao::DaoError &e) {
                EXPECT_EQ(e.Number(), dao::errQueryTooComplex);
                EXPECT_EQ(e.Description(), dao::errorDescription(dao::errQueryTooComplex));
                EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Query troppo complessa"))) << e.Description().toStdString();
            }
        }
    }
    // The criteria enters through translateExpression and not translate, so the limit is checked
    // again on that path: 2000 levels refused, 40 accepted.
    const QString criteri = QStringLiteral("(").repeated(2000) + QStringLiteral("A = 1") + QStringLiteral(")").repeated(2000);
    try {
        dao::jetsql::translateExpression(criteri);
        ADD_FAILURE() << "no error for the criteria";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), dao::errQueryTooComplex);
    }
    EXPECT_NO_THROW(dao::jetsql::translateExpression(QStringLiteral("(").repeated(40) + QStringLiteral("A = 1")
                                                     + QStringLiteral(")").repeated(40)));
}

// Translation works in time proportional to the text: four times the text
// takes about four times as long, never the sixteen a quadratic pass would.
// Processor time of this thread, the best of three runs, against itself: no
// absolute figure, so a busy machine does not change the verdict.
TEST(JetSql, TranslationTimeGrowsWithTheText)
{
    // Each clause has nearly the same length and holds names, a string, a pattern and two dates,
    // so the number of clauses stands for the length of the text. The index i replaces %1 and
    // makes every pattern different.
    const auto text = [](int clauses) {
        QString sql = QStringLiteral("SELECT * FROM T WHERE A = 0");
        for (int i = 0; i < clauses; ++i)
            sql += QStringLiteral(" OR ([T]![A] & 'x' Like '*%1*' AND B Between #1/1/2024# And #12/31/2024#)").arg(i);
        return sql;
    };
    // The lowest of the three times is kept, since a disturbance can add time but not take it
    // away; 1e300 is merely larger than any first measurement. The times are in nanoseconds.
    const auto bestOfThree = [](const QString &sql) {
        double best = 1e300;
        for (int run = 0; run < 3; ++run) {
            timespec a{}, b{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
            const Translation t = translate(sql);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
            // Checks the end of the result, to make sure that the time measured covers the text
            // down to its last clause.
            EXPECT_TRUE(t.sql.endsWith(QLatin1String("BETWEEN '2024-01-01' AND '2024-12-31')")));
            // The nanosecond part may be negative when a second has turned over, and the sum still
            // comes out right: from 1 s 900000000 to 2 s 100000000 it is 1e9 - 8e8 = 2e8 ns.
            best = std::min(best, (b.tv_sec - a.tv_sec) * 1e9 + double(b.tv_nsec - a.tv_nsec));
        }
        return best;
    };
    const double small = bestOfThree(text(2500)), large = bestOfThree(text(10000));
    // Four times the clauses cost about 4 times as much in a linear pass and 16 times in a
    // quadratic one. A limit of 8 leaves a factor of two on either side for noise.
    EXPECT_LT(large, 8 * small) << "2,500 clauses " << small / 1e6 << " ms, 10,000 clauses " << large / 1e6 << " ms";
}

// ---------------------------------------------------------------- statements of the system

namespace {

// The tables the statements read, declared in the engine's DDL.
const char *const kSchema[] = {
    "CREATE TABLE [Contratti Testate] ([Codice contratto] TEXT(10), [Data inizio validità] DATETIME, [Data fine validità] DATETIME)",
    "CREATE TABLE [Contratti Righe] ([Codice contratto] TEXT(10), [Indicatore articolo] TEXT(1), [Tipo contratto] TEXT(1), "
    "[Codice articolo] TEXT(13), [Indicatore clifor] TEXT(1), [Codice clifor gruppo] TEXT(6))",
    "CREATE TABLE [Distinte basi] ([Codice distinta] TEXT(13), [Numero riga] LONG, [Descrizione aggiuntiva] TEXT(40), "
    "[Data creazione] DATETIME, [Inizio validità] DATETIME, [Fine validità] DATETIME, [Codice scheda lavorazione] TEXT(10), "
    "[Costo fisso] CURRENCY, [Percentuale ricarico globale] DOUBLE, [Codice componente] TEXT(13), [Unità di Misura] TEXT(2), "
    "Quantità DOUBLE, [Percentuale ricarico] DOUBLE, [Tipo valorizzazione] SHORT, [Tipo scarico] SHORT, Sfrido DOUBLE, HWnd LONG, "
    "[Progressivo rete] LONG, ClientName TEXT(50), CONSTRAINT PrimaryKey PRIMARY KEY ([Codice distinta], [Numero riga]))",
    "CREATE TABLE [Anagrafica Clienti] ([Codice Cliente] TEXT(6), [Ragione Sociale] TEXT(50), [Partita Iva] TEXT(16), "
    "Località TEXT(30), Provincia TEXT(2), Telefono TEXT(20), Fax TEXT(20), Cellulare TEXT(20), Contatto TEXT(30), "
    "[Sconto (cliente)%] DOUBLE)",
    "CREATE TABLE [Anagrafica Fornitori] ([Codice Cliente] TEXT(6), [Partita Iva] TEXT(16))",
    "CREATE TABLE [Anagrafiche Comuni] ([Codice Anagrafico] TEXT(6), [Partita Iva] TEXT(16))",
    "CREATE TABLE [Anagrafica Agenti] ([Codice Agente] TEXT(6), [Partita Iva] TEXT(16))",
    "CREATE TABLE Scadenziario (Tipo TEXT(2), [Codice Cliente] TEXT(6), [Ragione Sociale] TEXT(50), [Numero Documento] LONG, "
    "Serie TEXT(1), [Data Documento] DATETIME, [Data Scadenza] DATETIME, [Codice valuta] TEXT(3), [Importo Documento] CURRENCY, "
    "[Importo Scadenza] CURRENCY, [Importo Pagato] CURRENCY, Cambio DOUBLE, [Flag Unificata] SHORT, Insoluto YESNO)",
    "CREATE TABLE [Codici Aggiuntivi] ([Codice Articolo] TEXT(13), [Tipo Codice] SHORT, [Codice Aggiuntivo] TEXT(20))",
    "CREATE TABLE Pagamenti ([Codice Pagamento] TEXT(3), [Descrizione Pagamento] TEXT(40), [Tipo Pagamento] TEXT(1))",
    "CREATE TABLE Contropartite ([Codice sottoconto] TEXT(10), [Descrizione sottoconto] TEXT(40))",
    "CREATE TABLE [Gruppi cli/for] ([Codice gruppo] TEXT(6), [Descrizione gruppo] TEXT(40))",
    "CREATE TABLE [Causali di Magazzino] ([Codice Causale] TEXT(3), [Descrizione Causale] TEXT(40))",
    "CREATE TABLE [Codici Iva] ([Codice Iva] TEXT(3), [Descrizione Iva] TEXT(40), Aliquota DOUBLE)",
    "CREATE TABLE Valute ([Codice valuta] TEXT(3), [Descrizione valuta] TEXT(40), [Simbolo valuta] TEXT(3))",
    "CREATE TABLE [Centri di Lavoro] ([Codice centro] TEXT(6), [Descrizione centro] TEXT(40), [Numero Lavorazione] LONG, "
    "[ID Lavorazione] LONG, [Tipo Lavorazione] TEXT(40))",
    "CREATE TABLE [Gruppi Merceologici] ([Codice Gruppo] TEXT(2), [Codice Sottogruppo] TEXT(2), Descrizione TEXT(40), "
    "[Note 1] TEXT(40), [Note 2] TEXT(40))",
    "CREATE TABLE [Banche Clienti] ([Codice Banca] TEXT(5), [Codice Agenzia] TEXT(5), Descrizione TEXT(40), [Codice ABI] TEXT(5), "
    "[Codice CAB] TEXT(5), [Codice BIC] TEXT(11))",
    "CREATE TABLE Destinazioni ([Codice anagrafico] TEXT(6), [Codice destinazione] TEXT(3), [Descrizione destinazione] TEXT(40), "
    "Indirizzo TEXT(40), Località TEXT(30), Cap TEXT(5), Provincia TEXT(2), [Tipo record] TEXT(1), [Tipo clifor] TEXT(1))",
    "CREATE TABLE [Anagrafica Articoli] ([Codice Articolo] TEXT(13), [Descrizione Articolo] TEXT(40), "
    "[Descrizione Articolo 2] TEXT(40), [Unità di Misura] TEXT(2), [Codice statistico] TEXT(5), [Codice Gruppo] TEXT(2), "
    "[Codice Sottogruppo] TEXT(2), [Codice linea] TEXT(3), Obsoleto YESNO, [Codice Fornitore 1] TEXT(6), "
    "[Codice Fornitore 2] TEXT(6), [Codice Fornitore 3] TEXT(6), [Codice Fornitore 4] TEXT(6))",
    "CREATE TABLE [Ordini a fornitori] (Numero LONG, Serie TEXT(1), Data DATETIME, [Data DDT] DATETIME, "
    "[Causale Magazzino] TEXT(3), [Descrizione Causale] TEXT(40), [Tipo cli/for] TEXT(1), [Codice Cliente] TEXT(6), "
    "[Ragione Sociale] TEXT(50), [Sconto Pagamento %] DOUBLE, [Sconto (cliente)%] DOUBLE, [Sconto2 (cliente)%] DOUBLE)",
    "CREATE TABLE Fatture (Numero LONG, Serie TEXT(1), Data DATETIME, [Causale Magazzino] TEXT(3), "
    "[Descrizione Causale] TEXT(40), [Tipo cli/for] TEXT(1), [Codice Cliente] TEXT(6), [Ragione Sociale] TEXT(50))",
    "CREATE TABLE [Contratti periodici] ([Codice contratto] TEXT(10), [Codice Cliente] TEXT(6), [Ragione sociale] TEXT(50), "
    "[Data contratto] DATETIME, [Data attivazione] DATETIME, [Data ultima fatturazione] DATETIME, [Descrizione contratto] TEXT(50))",
    "CREATE TABLE [Etichette articoli] ([Codice Articolo] TEXT(13), Descrizione TEXT(40))",
    "CREATE TABLE [Prezzi Di Listino] ([Codice Articolo] TEXT(13), [Numero Listino] SHORT, [Descrizione Listino] TEXT(40), "
    "Prezzo CURRENCY, [Sconto 1] DOUBLE, [Sconto 2] DOUBLE)",
    "CREATE TABLE [Inventario Tmp] ([Codice Articolo] TEXT(13), Esistenza DOUBLE)",
    "CREATE TABLE [Movimenti Magazzino] ([Tipo documento] TEXT(1), [Data Registrazione] DATETIME, [Data Documento] DATETIME, "
    "[Data Evasione] DATETIME, [Codice Articolo] TEXT(13), [Descrizione Articolo] TEXT(40), [Unita Misura] TEXT(2), "
    "Quantità DOUBLE, [Quantità Evasa] DOUBLE, [Prezzo Unitario] CURRENCY, [1°sconto] DOUBLE, [2°sconto] DOUBLE, "
    "Serie TEXT(1), Numero LONG, [Flag Schede] TEXT(1))",
    "CREATE TABLE [Contabile Articoli] ([Codice Articolo] TEXT(13), [Descrizione Articolo] TEXT(40), Esistenza DOUBLE)",
    "CREATE TABLE [Query portafoglio ordini] ([Codice Articolo] TEXT(13), [Descrizione Articolo] TEXT(40), [Unita Misura] TEXT(2), "
    "Quantità DOUBLE, ImportoNetto DOUBLE)",
    "CREATE TABLE [Stampa analisi fabbisogni] ([Tipo articolo] TEXT(1), [Codice articolo] TEXT(13), [Descrizione articolo] TEXT(40), "
    "[Unità di misura] TEXT(2), Gruppo TEXT(2), Sottogruppo TEXT(2), Utilizzo DOUBLE, Esistenza DOUBLE, Disponibilità DOUBLE, "
    "Sottoscorta DOUBLE, [Scorta massima] DOUBLE, Lotto DOUBLE, [Fornitore 1] TEXT(6), [Ragione Sociale] TEXT(50))",
};

// Statements as the system writes them, with sample values in place of the
// pieces it joins in.
const char *const kStatements[] = {
    "SELECT DISTINCTROW [Contratti Righe].[Codice contratto], [Contratti Testate].[Data inizio validità], [Contratti Testate].[Data fine validità] "
    "FROM [Contratti Testate] INNER JOIN [Contratti Righe] ON [Contratti Testate].[Codice contratto] = [Contratti Righe].[Codice contratto] "
    "WHERE (([Contratti Righe].[Indicatore articolo]='A') AND ([Contratti Righe].[Tipo contratto]='P') AND ([Contratti Righe].[Codice articolo]='ART1') "
    "AND ([Contratti Righe].[Indicatore clifor]='C') AND ([Contratti Righe].[Codice clifor gruppo]='000001')) "
    "ORDER BY [Contratti Righe].[Codice contratto] DESC , [Contratti Testate].[Data inizio validità], [Contratti Testate].[Data fine validità] DESC;",
    "SELECT Max([Distinte basi].[Numero riga]) AS [MaxDiNumero riga] From [Distinte basi] GROUP BY [Distinte basi].[Codice distinta] "
    "HAVING ((([Distinte basi].[Codice distinta])='DB1'));",
    "DELETE [Distinte basi].[Codice distinta], [Distinte basi].[Numero riga] From [Distinte basi] "
    "WHERE ((([Distinte basi].[Codice distinta])='DB1') AND (([Distinte basi].[Numero riga])=3));",
    "UPDATE [Distinte basi] SET [Distinte basi].[Numero riga] = [Distinte basi].[Numero riga]-1 "
    "WHERE ((([Distinte basi].[Numero riga])>3) AND (([Distinte basi].[Codice distinta])='DB1'));",
    "DELETE [Distinte basi].*, [Distinte basi].[Codice distinta] From [Distinte basi] WHERE ((([Distinte basi].[Codice distinta])='DB1'));",
    "SELECT [Distinte basi].* INTO [~Tmp Duplicazione Distinta] From [Distinte basi] WHERE ((([Distinte basi].[Codice distinta])='DB1'));",
    "SELECT [Anagrafica Fornitori].[Codice Cliente], [Anagrafica Fornitori].[Partita Iva] From [Anagrafica Fornitori] "
    "WHERE ((([Anagrafica Fornitori].[Partita Iva])='01234567890'));",
    "SELECT [Anagrafiche Comuni].[Partita Iva] From [Anagrafiche Comuni] WHERE ((([Anagrafiche Comuni].[Partita Iva])='0123'));",
    "SELECT [Anagrafica Agenti].[Partita Iva] From [Anagrafica Agenti] WHERE ((([Anagrafica Agenti].[Partita Iva])='0123'));",
    "SELECT Scadenziario.Tipo, Scadenziario.[Codice Cliente], Sum([Scadenziario]![Importo Scadenza]/IIf([Scadenziario]![Cambio]<>0,"
    "[Scadenziario]![Cambio],1)-[Scadenziario]![Importo Pagato]/IIf([Scadenziario]![Cambio]<>0,[Scadenziario]![Cambio],1)) AS Residuo "
    "From Scadenziario GROUP BY Scadenziario.[Flag Unificata], Scadenziario.Tipo, Scadenziario.[Codice Cliente] "
    "HAVING (((Scadenziario.[Flag Unificata] <> 2) AND (Scadenziario.Tipo)='CL') AND ((Scadenziario.[Codice Cliente])='000001'));",
    "SELECT First([Codici Aggiuntivi].[Codice Aggiuntivo]) AS [PrimoDiCodice Aggiuntivo] From [Codici Aggiuntivi] "
    "WHERE ((([Codici Aggiuntivi].[Tipo Codice])=1) AND (([Codici Aggiuntivi].[Codice Articolo])='ART1'));",
    "SELECT Pagamenti.[Codice Pagamento], Pagamenti.[Descrizione Pagamento], Pagamenti.[Tipo Pagamento] FROM Pagamenti "
    "WHERE ((Pagamenti.[Descrizione Pagamento] Like '*rimessa*')) ORDER BY Pagamenti.[Descrizione Pagamento];",
    "SELECT Contropartite.[Codice sottoconto],  Contropartite.[Descrizione sottoconto] From Contropartite  ORDER BY Contropartite.[Codice sottoconto];",
    "SELECT [Gruppi cli/for].[Codice gruppo], [Gruppi cli/for].[Descrizione gruppo] From [Gruppi cli/for] "
    "WHERE (([Gruppi cli/for].[Codice gruppo] Like '*12*')) ORDER BY [Gruppi cli/for].[Codice gruppo];",
    "SELECT [Codici Iva].[Codice Iva], [Codici Iva].[Descrizione Iva], [Codici Iva].Aliquota FROM [Codici Iva] "
    "WHERE (([Codici Iva].[Descrizione Iva] Like '*esente*')) ORDER BY [Codici Iva].[Descrizione Iva];",
    "SELECT Valute.[Codice valuta], Valute.[Descrizione valuta], Valute.[Simbolo valuta] FROM Valute "
    "WHERE (([Valute].[Codice Valuta] Like '*E*')) ORDER BY [Valute].[Codice Valuta];",
    "SELECT [Centri di Lavoro].[Codice centro], [Centri di Lavoro].[Descrizione centro] From [Centri di Lavoro] "
    "WHERE (([Centri di Lavoro].[Codice centro] Like '*C1*') AND ([Centri di Lavoro].[Numero Lavorazione]=0)) ORDER BY [Centri di Lavoro].[Codice centro];",
    "SELECT [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] AS Codice, "
    "[Gruppi Merceologici].Descrizione, [Gruppi Merceologici].[Note 1], [Gruppi Merceologici].[Note 2] From [Gruppi Merceologici] "
    "WHERE ([Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo] Like 'A *') "
    "ORDER BY [Gruppi Merceologici]![Codice Gruppo] & Space(2-Len([Gruppi Merceologici]![Codice Gruppo])) & ' ' & [Gruppi Merceologici]![Codice Sottogruppo];",
    "SELECT [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia] AS Codice, "
    "[Banche Clienti].Descrizione,  [Banche Clienti].[Codice ABI], [Banche Clienti].[Codice CAB], [Banche Clienti].[Codice BIC] From [Banche Clienti]  "
    "ORDER BY [Banche Clienti]![Codice Banca] & Space(5-Len([Banche Clienti]![Codice Banca])) & ' ' & [Banche Clienti]![Codice Agenzia];",
    "SELECT Destinazioni.[Codice destinazione], Destinazioni.[Descrizione destinazione], Destinazioni.Indirizzo, Destinazioni.Località, "
    "Destinazioni.Cap, Destinazioni.Provincia, Destinazioni.[Tipo record] From Destinazioni "
    "WHERE (([Destinazioni].[Codice anagrafico] Like '*0001*') AND (Destinazioni.[Tipo clifor]='C') AND (Destinazioni.[Tipo record]='D')) "
    "ORDER BY [Destinazioni].[Codice destinazione];",
    "SELECT [Anagrafica Clienti].[Codice Cliente], [Anagrafica Clienti].[Ragione Sociale], [Anagrafica Clienti].[Partita Iva], "
    "[Anagrafica Clienti].Località, [Anagrafica Clienti].Provincia, [Anagrafica Clienti].Telefono, [Anagrafica Clienti].Fax, "
    "[Anagrafica Clienti].Cellulare, [Anagrafica Clienti].Contatto FROM [Anagrafica Clienti] "
    "WHERE (([Anagrafica Clienti].[Codice Cliente] Like '00*') AND ([Anagrafica Clienti].[Ragione sociale] Like '*rossi*')) "
    "ORDER BY [Anagrafica Clienti].[Ragione Sociale];",
    "SELECT [Anagrafica Articoli].[Codice Articolo], [Anagrafica Articoli].[Descrizione Articolo], [Anagrafica Articoli].[Descrizione Articolo 2], "
    "[Anagrafica Articoli].[Unità di Misura], [Anagrafica Articoli].[Codice statistico], [Anagrafica Articoli].[Codice Gruppo], "
    "[Anagrafica Articoli].[Codice Sottogruppo], [Anagrafica Articoli].[Codice linea], [Anagrafica Articoli].[Obsoleto] "
    "FROM [Anagrafica Articoli] INNER JOIN [Distinte basi] ON [Anagrafica Articoli].[Codice Articolo] = [Distinte basi].[Codice distinta] "
    "WHERE (([Anagrafica Articoli].[Codice Articolo] Like '*A*') AND ([Anagrafica Articoli].[Descrizione Articolo] & [Anagrafica Articoli].[Descrizione Articolo 2] Like '*vite*')) "
    "ORDER BY [Anagrafica Articoli].[Descrizione Articolo];",
    "SELECT [Numero], [Serie] AS S, [Ordini a fornitori].Data, [Ordini a fornitori].[Data DDT] AS [Data Evasione], "
    "[Ordini a fornitori].[Causale Magazzino], [Ordini a fornitori].[Descrizione Causale], [Ordini a fornitori].[Tipo cli/for], "
    "[Ordini a fornitori].[Codice Cliente], [Ordini a fornitori].[Ragione Sociale], "
    "Trim(Str([Numero])) & Space(6-Len(Trim(Str([Numero])))) & [Serie] AS KeyDoc  FROM [Ordini a fornitori] "
    "WHERE (([Causale Magazzino] = 'VEN') AND ([Numero] > 10) AND ([Serie] = ' ') AND ([Data] < #12/31/2024#) AND ([Codice Cliente] = '000001')) "
    "ORDER BY [Numero], [Serie];",
    "SELECT [Contratti periodici].[Codice contratto], [Contratti periodici].[Codice Cliente], [Contratti periodici].[Ragione sociale], "
    "[Contratti periodici].[Data contratto], [Contratti periodici].[Data attivazione], [Contratti periodici].[Data ultima fatturazione], "
    "[Contratti periodici].[Descrizione contratto], "
    "[Contratti periodici]![Codice contratto]+Space(10-Len([Contratti periodici]![Codice contratto]))+[Contratti periodici]![Codice Cliente] AS Chiave "
    "FROM [Contratti periodici] WHERE (([Contratti periodici].[Ragione sociale] Like '*srl*')) ORDER BY [Contratti periodici].[Ragione sociale];",
    "SELECT Destinazioni.[Tipo clifor], Destinazioni.[Tipo clifor] From Destinazioni "
    "WHERE (((Destinazioni.[Tipo clifor]) Is Null Or (Destinazioni.[Tipo clifor])=''));",
    "UPDATE Destinazioni SET Destinazioni.[Tipo clifor] = 'C' WHERE (((Destinazioni.[Tipo clifor]) Is Null Or (Destinazioni.[Tipo clifor])=''));",
    "SELECT * From [Contropartite];",
    "DELETE DISTINCTROW * FROM [Etichette articoli];",
    "SELECT [Prezzi Di Listino].* From [Prezzi Di Listino] Where ((([Prezzi Di Listino].[Codice Articolo]) = 'ART1')) "
    "ORDER BY [Prezzi Di Listino].[Codice Articolo], [Prezzi Di Listino].[Numero Listino];",
    "DELETE [Prezzi Di Listino].* From [Prezzi Di Listino] WHERE ((([Prezzi Di Listino].[Codice Articolo])='ART1'));",
    "DROP TABLE [Inventario Tmp];",
    "DELETE [Inventario Tmp].*, [Inventario Tmp].Esistenza From [Inventario Tmp] WHERE ((([Inventario Tmp].Esistenza)<=0));",
    "SELECT [Contabile Articoli].[Codice Articolo], [Anagrafica Articoli].[Unità di Misura], [Contabile Articoli].[Descrizione Articolo], "
    "[Anagrafica Articoli].[Codice Gruppo], [Anagrafica Articoli].[Codice Sottogruppo], [Contabile Articoli].Esistenza, "
    "0.000 AS ValoreInventariale, 0.000 AS ValoreUnitario, '' AS [Note], [Anagrafica Articoli].[Codice Fornitore 1], "
    "[Anagrafica Articoli].[Codice Fornitore 2], [Anagrafica Articoli].[Codice Fornitore 3], [Anagrafica Articoli].[Codice Fornitore 4] "
    "INTO [Inventario Tmp] FROM [Contabile Articoli] LEFT JOIN [Anagrafica Articoli] ON [Contabile Articoli].[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo] "
    "WHERE (([Anagrafica Articoli].[Codice Articolo] >= 'A') AND ([Anagrafica Articoli].[Codice Gruppo] = '01') AND "
    "([Anagrafica Articoli].[Codice Fornitore 1] = 'F1' OR [Anagrafica Articoli].[Codice Fornitore 2] = 'F1' OR "
    "[Anagrafica Articoli].[Codice Fornitore 3] = 'F1' OR [Anagrafica Articoli].[Codice Fornitore 4] = 'F1'));",
    "SELECT [Anagrafica Articoli].[Codice Articolo] From [Anagrafica Articoli] WHERE ((([Anagrafica Articoli].[Codice Articolo]) Between 'A' And 'Z'));",
    "UPDATE [Movimenti Magazzino] SET [Movimenti Magazzino].[Flag Schede] = '' "
    "WHERE ((([Movimenti Magazzino].[Data Registrazione]) Between #01/01/2024# And #12/31/2999#) AND (([Movimenti Magazzino].[Flag Schede])='S'));",
    "PARAMETERS [Data documento iniziale] DateTime, [Data documento finale] DateTime, [Data evasione iniziale] DateTime, "
    "[Data evasione finale] DateTime, Tipo Text; "
    "SELECT [Movimenti Magazzino].[Tipo documento], [Movimenti Magazzino].[Data Documento], [Movimenti Magazzino].[Data Evasione], "
    "[Movimenti Magazzino].[Codice Articolo], [Movimenti Magazzino].[Descrizione Articolo], [Movimenti Magazzino].[Unita Misura], "
    "[Movimenti Magazzino]![Quantità]-[Movimenti Magazzino]![Quantità Evasa] AS Quantità, [Movimenti Magazzino].[Prezzo Unitario], "
    "[Movimenti Magazzino].[1°sconto], [Movimenti Magazzino].[2°sconto], "
    "[Movimenti Magazzino]![Quantità]*([Movimenti Magazzino]![Prezzo Unitario]*(1-[Movimenti Magazzino]![1°sconto]/100)*(1-[Movimenti Magazzino]![2°sconto]/100)) AS Importo, "
    "[Ordini a Fornitori].[Sconto Pagamento %], [Ordini a Fornitori].[Sconto (cliente)%], [Ordini a Fornitori].[Sconto2 (cliente)%], "
    "[Importo]*(1-[Sconto (cliente)%]/100)*(1-[Sconto2 (cliente)%]/100)*(1-[Sconto Pagamento %]/100) AS ImportoNetto "
    "FROM [Movimenti Magazzino] LEFT JOIN [Ordini a Fornitori] ON ([Movimenti Magazzino].Serie = [Ordini a Fornitori].Serie) "
    "AND ([Movimenti Magazzino].Numero = [Ordini a Fornitori].Numero) "
    "WHERE ((([Movimenti Magazzino].[Tipo documento])=[Tipo]) AND (([Movimenti Magazzino].[Data Documento]) Between [Data documento iniziale] "
    "And [Data documento finale]) AND (([Movimenti Magazzino].[Data Evasione]) Between [Data evasione iniziale] And [Data evasione finale]) "
    "AND (([Movimenti Magazzino]![Quantità]-[Movimenti Magazzino]![Quantità Evasa])<>0));",
    "SELECT [Query portafoglio ordini].[Codice Articolo], [Query portafoglio ordini].[Descrizione Articolo], [Query portafoglio ordini].[Unita Misura], "
    "Sum([Query portafoglio ordini].Quantità) AS SommaDiQuantità, Sum([Query portafoglio ordini].ImportoNetto) AS SommaDiImportoNetto "
    "From [Query portafoglio ordini] GROUP BY [Query portafoglio ordini].[Codice Articolo], [Query portafoglio ordini].[Descrizione Articolo], "
    "[Query portafoglio ordini].[Unita Misura] ORDER BY [Query portafoglio ordini].[Descrizione Articolo];",
    "SELECT * FROM Fatture WHERE (Data Between #3-01-24# and #3-31-24#);",
    "SELECT * FROM Fatture WHERE (Data Between #1-01-24# and #12-31-24# and [Codice Cliente] = '000001');",
    "SELECT Scadenziario.Tipo, Scadenziario.[Codice Cliente], Scadenziario.[Ragione Sociale], Scadenziario.[Numero Documento], Scadenziario.Serie, "
    "Scadenziario.[Data Documento], Scadenziario.[Codice valuta], Scadenziario.[Importo Documento] From Scadenziario "
    "GROUP BY Scadenziario.[Flag Unificata],Scadenziario.Tipo, Scadenziario.[Codice Cliente], Scadenziario.[Ragione Sociale], "
    "Scadenziario.[Numero Documento], Scadenziario.Serie, Scadenziario.[Data Documento], Scadenziario.[Codice valuta], Scadenziario.[Importo Documento] "
    "HAVING (((Scadenziario.Tipo)='CL') AND ((Scadenziario.[Codice Cliente])='000001') AND ((Scadenziario.[Data Documento]) Between #01/01/2024# And #12/31/2024#) "
    "AND ((Scadenziario.[Flag Unificata])<>2 Or (Scadenziario.[Flag Unificata]) Is Null)) "
    "ORDER BY Scadenziario.[Data Documento], Scadenziario.[Numero Documento], Scadenziario.Serie;",
    "SELECT Scadenziario.* From Scadenziario Where (Scadenziario.[Flag Unificata]<>2 Or Scadenziario.[Flag Unificata] Is Null) AND "
    "Scadenziario.Tipo = 'CL' And Scadenziario.[Codice Cliente] = '000001' And Scadenziario.[Numero Documento] = 12 And "
    "Scadenziario.Serie = ' ' And Scadenziario.[Data Documento] = #01/31/2024# ORDER BY Scadenziario.[Data Scadenza], Insoluto;",
    "SELECT [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Codice articolo], [Stampa analisi fabbisogni].[Descrizione articolo], "
    "[Stampa analisi fabbisogni].[Unità di misura], [Stampa analisi fabbisogni].Gruppo, [Stampa analisi fabbisogni].Sottogruppo, "
    "Sum([Stampa analisi fabbisogni].Utilizzo) AS SommaDiUtilizzo, [Stampa analisi fabbisogni].Esistenza, [Stampa analisi fabbisogni].Disponibilità, "
    "[Stampa analisi fabbisogni].Sottoscorta, [Stampa analisi fabbisogni].[Scorta massima], [Stampa analisi fabbisogni].Lotto, "
    "[Stampa analisi fabbisogni].[Fornitore 1], [Stampa analisi fabbisogni].[Ragione Sociale] From [Stampa analisi fabbisogni] "
    "GROUP BY [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Codice articolo], [Stampa analisi fabbisogni].[Descrizione articolo], "
    "[Stampa analisi fabbisogni].[Unità di misura], [Stampa analisi fabbisogni].Gruppo, [Stampa analisi fabbisogni].Sottogruppo, "
    "[Stampa analisi fabbisogni].Esistenza, [Stampa analisi fabbisogni].Disponibilità, [Stampa analisi fabbisogni].Sottoscorta, "
    "[Stampa analisi fabbisogni].[Scorta massima], [Stampa analisi fabbisogni].Lotto, [Stampa analisi fabbisogni].[Fornitore 1], "
    "[Stampa analisi fabbisogni].[Ragione Sociale] ORDER BY [Stampa analisi fabbisogni].[Tipo articolo], [Stampa analisi fabbisogni].[Fornitore 1];",
};

// Gives each test its own in-memory database with the tables of kSchema and no rows. googletest
// creates a new fixture object for each TEST_F, so rows and tables made by one test are not seen
// by the next, and the tests can run in any order. The object owns db from SetUp to TearDown.
class JetSqlOnDb : public ::testing::Test {
protected:
    // The tables are made by translating their Jet DDL, so the later tests also depend on the DDL
    // translation: collations, column types and the unique index behind PrimaryKey all come from
    // there.
    void SetUp() override
    {
        db = sqltest::openMemoryDb();
        for (const char *ddl : kSchema)
            run(translate(QString::fromUtf8(ddl)));
    }
    // sqlite3_close refuses to close a connection that still has prepared statements, which is why
    // tests that prepare one by hand also finalize it.
    void TearDown() override { sqlite3_close(db); }
    // Runs every statement of the translation in order, as a CREATE TABLE with indexes needs. It
    // suits statements that return nothing; a SELECT that yields a row would fail the check.
    // ASSERT_EQ needs a function returning void and leaves just this helper, so the statements
    // after a failed one are skipped while the calling test goes on.
    void run(const Translation &t)
    {
        for (const QString &s : t.statements)
            ASSERT_EQ(sqltest::scalar(db, s), QStringLiteral("NO ROW")) << qPrintable(s);
    }
    void run(const char *jet) { run(translate(QString::fromUtf8(jet))); }
    // Runs only sql, the first statement, and returns the answer as text, so numbers are compared
    // in the form in which SQLite prints them, such as "5.0" for a sum of doubles.
    QString value(const char *jet) { return sqltest::scalar(db, translate(QString::fromUtf8(jet)).sql); }
    // Returns the first match, so the prefix must be long enough to single out the statement.
    // Without a match the result is empty, and translate() then raises a syntax error. The prefix
    // is read as Latin-1 and the statements as UTF-8, so it should hold plain ASCII only.
    static QString statementStartingWith(const char *prefix)
    {
        for (const char *s : kStatements)
            if (QString::fromUtf8(s).startsWith(QLatin1String(prefix)))
                return QString::fromUtf8(s);
        return {};
    }
    sqlite3 *db = nullptr;
};

} // namespace

// Preparing makes SQLite resolve each table, column and function name against the schema without
// running anything. The DROP and DELETE statements in the list therefore do not disturb those that
// follow, and parameters need no values. A statement added to kStatements needs its tables and
// columns in kSchema.
TEST_F(JetSqlOnDb, StatementsOfTheSystemPrepare)
{
    for (const char *jet : kStatements) {
        const Translation t = translate(QString::fromUtf8(jet));
        // Without this check a translation that gave no statements would pass, because the loop
        // below would have nothing to test.
        ASSERT_FALSE(t.statements.isEmpty()) << jet;
        for (const QString &s : t.statements)
            EXPECT_EQ(sqltest::prepareError(db, s), QString()) << jet << "\n -> " << qPrintable(s);
    }
}

// Comparisons must ignore letter case and trailing blanks in three places: on columns, through
// their declared collation; on computed text, through the COLLATE that the translator adds; and in
// the unique index that stands for the primary key.
TEST_F(JetSqlOnDb, TextColumnsCompareWithoutCaseAndTrailingBlanks)
{
    // The blank after ABC is deliberate. It has to be ignored when comparing with 'abc', yet it
    // must still be there when the value is read back, as the "ABC |" below shows.
    run("INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale], Località) VALUES ('000001', 'ABC ', 'Città')");
    EXPECT_EQ(value("SELECT [Codice Cliente] FROM [Anagrafica Clienti] WHERE [Ragione Sociale] = 'abc'"), QStringLiteral("000001"));
    // À against à tests folding beyond ASCII, which SQLite's built-in NOCASE does not do.
    EXPECT_EQ(value("SELECT Count(*) FROM [Anagrafica Clienti] WHERE Località = 'CITTÀ'"), QStringLiteral("1"));
    EXPECT_EQ(value("SELECT Count(*) FROM [Anagrafica Clienti] WHERE Località Like 'c*À'"), QStringLiteral("1"));
    EXPECT_EQ(value("SELECT Count(*) FROM [Anagrafica Clienti] WHERE [Ragione Sociale] & '' = 'abc'"), QStringLiteral("1"));
    // Null joined with & counts as empty text. SQLite's own || would make the whole result Null.
    EXPECT_EQ(value("SELECT [Ragione Sociale] & Null & '|' FROM [Anagrafica Clienti]"), QStringLiteral("ABC |"));
    run("INSERT INTO [Distinte basi] ([Codice distinta], [Numero riga]) VALUES ('DB1', 1)");
    EXPECT_TRUE(sqltest::scalar(db, translate(QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero riga]) VALUES ('db1 ', 1)")).sql)
                    .startsWith(QLatin1String("ERROR")))
        << "the primary key compares as the engine compares text";
}

// Dates are kept as text with the year first, so comparing them as text also puts them in order of
// time. That holds only while literals and stored values share this form, which is what the test
// guards.
TEST_F(JetSqlOnDb, DatesAreStoredTextAndLiteralsMatchThem)
{
    run("INSERT INTO Fatture (Numero, Serie, Data) VALUES (1, ' ', #03/05/2024#)");
    run("INSERT INTO Fatture (Numero, Serie, Data) VALUES (2, ' ', #2024-04-01 10:30:00#)");
    EXPECT_EQ(value("SELECT Data FROM Fatture WHERE Numero = 1"), QStringLiteral("2024-03-05"));
    // Only '2024-03-05' lies between '2024-03-01' and '2024-03-31'; the other invoice is dated 1
    // April.
    EXPECT_EQ(value("SELECT Count(*) FROM Fatture WHERE (Data Between #3-01-24# and #3-31-24#)"), QStringLiteral("1"));
    // '2024-04-01 10:30:00' begins with '2024-04-01' and is longer, so as text it sorts after it:
    // a moment during the day counts as later than the bare date.
    EXPECT_EQ(value("SELECT Numero FROM Fatture WHERE Data > #04/01/2024#"), QStringLiteral("2"));
    // The expected value comes from vb::Format itself, so the SQL function and the VB one are held
    // to the same result and no format is fixed here.
    EXPECT_EQ(value("SELECT Format(Data, 'dd/mm/yyyy') FROM Fatture WHERE Numero = 1"),
              vb::Format(vb::Variant(QDate(2024, 3, 5)), QStringLiteral("dd/mm/yyyy")));
    EXPECT_EQ(value("SELECT Year(Data) * 100 + Month(Data) FROM Fatture WHERE Numero = 2"), QStringLiteral("202404"));
}

// Runs the rewritten join forms on data chosen so that a missing condition shows. A1 is in both
// tables and meets the UPDATE condition, A2 is in both but fails it, A3 has no stock row and A9
// has no article.
TEST_F(JetSqlOnDb, UpdateAndDeleteOverJoins)
{
    run("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione Articolo], [Codice Gruppo]) VALUES ('A1', 'old', '01')");
    run("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione Articolo], [Codice Gruppo]) VALUES ('A2', 'old', '02')");
    run("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione Articolo], [Codice Gruppo]) VALUES ('A3', 'old', '01')");
    run("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Descrizione Articolo], Esistenza) VALUES ('A1', 'vite', 5)");
    run("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Descrizione Articolo], Esistenza) VALUES ('A2', 'dado', 0)");
    run("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Descrizione Articolo], Esistenza) VALUES ('A9', 'x', 1)");
    // The two question marks become ?1 and ?2 in the order of the text, though each is repeated in
    // the sub-selects and in the outer condition. The second SET column has no prefix and must
    // still be taken as a column of the target table.
    const Translation up = translate(QStringLiteral(
        "UPDATE [Anagrafica Articoli] AS a INNER JOIN [Contabile Articoli] AS c ON a.[Codice Articolo] = c.[Codice Articolo] "
        "SET a.[Descrizione Articolo] = c.[Descrizione Articolo] & '*', [Descrizione Articolo 2] = 'x' WHERE c.Esistenza > ? AND a.[Codice Gruppo] = ?"));
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, up.sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << qPrintable(up.sql);
    ASSERT_EQ(up.parameterCount, 2);
    // SQLite numbers parameters from 1. With 1 for the stock and 01 for the group, A1 passes with
    // a stock of 5, while A2 fails on both counts with a stock of 0 and group 02.
    sqlite3_bind_int(st, 1, 1);
    sqlite3_bind_text(st, 2, "01", -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // Exactly one row changed, so A2 and A3 were left alone; without the outer rowid condition
    // they would be written as well, with Null.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(st);
    // The group_concat part is written in SQLite's own syntax around a translated expression,
    // which joins the three rows into one text to compare. A1 shows both new values; for the other
    // two, Nz turns the missing second description into a dash.
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT group_concat(") + dao::jetsql::translateExpression(QStringLiteral(
                                      "[Descrizione Articolo] & '/' & Nz([Descrizione Articolo 2], '-')")) + QStringLiteral(", ',') FROM \"Anagrafica Articoli\"")),
              QStringLiteral("vite*/x,old/-,old/-"));

    // Only A2 belongs to group 02. A1 is joined but has group 01, and A9 finds no article at all,
    // so both stay.
    run("DELETE c.* FROM [Contabile Articoli] AS c INNER JOIN [Anagrafica Articoli] ON c.[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo] "
        "WHERE [Anagrafica Articoli].[Codice Gruppo] = '02'");
    EXPECT_EQ(sqltest::scalar(db, QStringLiteral("SELECT group_concat(\"Codice Articolo\", ',') FROM \"Contabile Articoli\"")),
              QStringLiteral("A1,A9"));
}

// Runs the PARAMETERS query with real values, which checks the replacement of aliases inside other
// expressions and the numbering of declared parameters by the figures they produce.
TEST_F(JetSqlOnDb, SelectListAliasesAndParametersRun)
{
    // Ten pieces ordered and four delivered, at a price of 2 with a first discount of 50%. Serie
    // and Numero match the order header below, which adds a customer discount of 10%; without that
    // match, the LEFT JOIN would leave the discounts Null.
    run("INSERT INTO [Movimenti Magazzino] ([Tipo documento], [Data Documento], [Data Evasione], [Codice Articolo], Quantità, [Quantità Evasa], "
        "[Prezzo Unitario], [1°sconto], [2°sconto], Serie, Numero) VALUES ('O', '2024-02-01', '2024-03-01', 'A1', 10, 4, 2, 50, 0, ' ', 7)");
    run("INSERT INTO [Ordini a fornitori] (Numero, Serie, [Sconto Pagamento %], [Sconto (cliente)%], [Sconto2 (cliente)%]) VALUES (7, ' ', 0, 10, 0)");
    const Translation q = translate(statementStartingWith("PARAMETERS"));
    ASSERT_EQ(q.parameterCount, 5);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, q.sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << qPrintable(q.sql);
    // The values follow the PARAMETERS clause and not the WHERE, where Tipo is used first although
    // it is ?5. The lower-case o has to match the stored O through the collation of the column.
    const char *binds[] = {"2024-01-01", "2024-12-31", "1900-01-01", "2999-12-31", "o"};
    for (int k = 0; k < 5; ++k)
        sqlite3_bind_text(st, k + 1, binds[k], -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int cols = sqlite3_column_count(st);
    // Columns count from 0. The alias Quantità has the same name as a table column: this result is
    // 10 - 4 = 6, but Importo names the column with its table and so works on the full 10.
    EXPECT_EQ(sqlite3_column_double(st, 6), 6.0);             // Quantità: ordered less evaded
    EXPECT_EQ(sqlite3_column_double(st, 10), 10.0);           // Importo: 10 x 2 x 50%
    // 10 * (1 - 10/100) = 9, with the other two discounts at 0. A tolerance is used because 0.9
    // has no exact binary form. The column is the last one, reached through the column count.
    EXPECT_NEAR(sqlite3_column_double(st, cols - 1), 9.0, 1e-9); // ImportoNetto: less 10%
    sqlite3_finalize(st);
}

// Carries out the division of work behind SELECT INTO: the translation supplies a SELECT and a
// table name, and the caller builds the table from the two.
TEST_F(JetSqlOnDb, SelectIntoGivesTheSelectAndTheTable)
{
    run("INSERT INTO [Distinte basi] ([Codice distinta], [Numero riga], Quantità) VALUES ('DB1', 1, 2)");
    run("INSERT INTO [Distinte basi] ([Codice distinta], [Numero riga], Quantità) VALUES ('DB1', 2, 3)");
    run("INSERT INTO [Distinte basi] ([Codice distinta], [Numero riga], Quantità) VALUES ('DB2', 1, 4)");
    const Translation t = translate(statementStartingWith("SELECT [Distinte basi].* INTO"));
    ASSERT_EQ(t.kind, Kind::SelectInto);
    // What the engine core does with it: the table from the SELECT.
    ASSERT_EQ(sqltest::scalar(db, QStringLiteral("CREATE TABLE ") + dao::quoteIdent(t.intoTable) + QStringLiteral(" AS ") + t.sql),
              QStringLiteral("NO ROW"));
    // 2 + 3 from the two DB1 rows. The row of DB2, with 4, must not have been copied; otherwise
    // the sum would be 9.0.
    EXPECT_EQ(value("SELECT Sum(Quantità) FROM [~Tmp Duplicazione Distinta]"), QStringLiteral("5.0"));
}
