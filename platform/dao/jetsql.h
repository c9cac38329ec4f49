#pragma once
// Translation of statements written in the engine's SQL dialect into the
// target dialect. The only place that knows the target's syntax; the
// functions the translated text calls are registered by sqlfunctions.h.
#include <QString>
#include <QStringList>
#include <QVector>

namespace dao::jetsql {

enum class Kind { Select, SelectInto, Insert, Update, Delete, CreateTable, AlterTable, DropTable,
                  CreateIndex, DropIndex, Other };

// The schema name under which a database named by `IN 'file'` must be
// attached before the statement runs.
inline constexpr const char *kExternalSchema = "jet_external";

struct Translation {
    QString sql;              // the statement in the target dialect (the first of `statements`)
    Kind kind = Kind::Other;
    // Parameters to bind, in order. The translated text numbers them (?1, ?2,
    // ...): first those declared by PARAMETERS, then the bare `?` in the order
    // they appear. A rewritten statement may use one number more than once.
    int parameterCount = 0;
    // SELECT ... INTO <intoTable> [IN '<intoDatabase>']: `sql` is then the SELECT alone.
    QString intoTable;
    // The one table a SELECT reads when it reads exactly one (no join, no
    // union, no grouping or totals, no DISTINCT): such a result can be updated.
    QString singleTable;
    // INSERT / UPDATE / DELETE / DROP TABLE / CREATE TABLE / CREATE INDEX /
    // DROP INDEX / ALTER TABLE: the table named (written to, for the first three).
    QString table;

    // Every statement to run, in order; `statements.first() == sql`. One
    // statement of the engine may become several: CREATE TABLE with keys is
    // the table and then one CREATE INDEX per key. Empty when nothing can run
    // as it stands: ALTER TABLE ... DROP COLUMN / ALTER COLUMN, and ADD COLUMN
    // of a counter, need the table rebuilt (see `alter`, `column`, `columns`).
    QStringList statements;

    // PARAMETERS [name] type, ...: the declared parameters in order; the i-th
    // is bound at ?(i+1). `type` is the field type (dbText, dbDate, ...; 0
    // when the type word is not known). Dates are bound as their stored text.
    struct Parameter {
        QString name;
        int type = 0;
    };
    QVector<Parameter> parameters;

    // UPDATE: the statement in its parts, so that it can be applied in steps
    // (see Database::Execute): the written table as the text names it (with
    // its schema when it is another file's), the columns set (quoted), their
    // new values and the condition on the written table's rows (empty: all).
    struct UpdateParts {
        QString target;
        QStringList columns;
        QStringList names;    // the columns set, as named
        QStringList values;
        QString where;
    };
    UpdateParts update;
    // INSERT: the statement in its parts, so that what it writes can be
    // checked against the columns (see checkedWrite): the written table as
    // the text names it, the columns named (as named; none: every column of
    // the table, in order), and the values (VALUES) or the query (SELECT).
    // A field named twice is refused (3191).
    struct InsertParts {
        QString target;
        QStringList columns;
        QStringList values;
        QString select;
    };
    InsertParts insert;
    // A WITH clause put before the statement (stored queries read by name).
    QString with;

    // SELECT ... INTO t IN 'file': the file in which the new table is made.
    QString intoDatabase;
    // FROM t IN 'file', INSERT INTO t IN 'file': the other file. The text
    // names its tables as kExternalSchema."t": attach the file under that name.
    QString externalDatabase;

    // DDL. A column as declared (CREATE TABLE, ALTER TABLE ADD/ALTER COLUMN).
    struct Column {
        QString name;
        QString declaredType;  // ours (fieldtypes.h declaredType): "TEXT(10)", "INT", ...
        int type = 10;         // dbText, dbLong, ...
        int size = 0;
        bool counter = false;
        bool required = false; // NOT NULL
    };
    QVector<Column> columns;
    // A key or index (CREATE TABLE constraints, CREATE INDEX, ALTER TABLE ADD
    // CONSTRAINT). Its physical name is physicalIndexName(table, name).
    struct IndexDef {
        QString name;
        QStringList fields;
        QVector<bool> descending;   // one per field
        bool primary = false;
        bool unique = false;
        bool required = false;      // WITH DISALLOW NULL: not enforced by the index
        bool ignoreNulls = false;   // WITH IGNORE NULL: rows with a Null key are left out
    };
    QVector<IndexDef> indexes;
    enum class Alter { None, AddColumn, DropColumn, AlterColumn, AddConstraint, DropConstraint };
    Alter alter = Alter::None;
    QString column;           // ALTER TABLE ... ADD/DROP/ALTER COLUMN: the column named
    QString index;            // DROP INDEX, ALTER TABLE DROP CONSTRAINT: the index's own name
};

// Throws dao::DaoError 3075 for text that cannot be read (unbalanced quotes,
// brackets, parentheses or date literals, statements of no known form).
Translation translate(const QString &jetSql);

// INSERT and UPDATE write what their columns can hold or nothing: in their
// text every divisor passes through jet_divisor (a division by zero fails the
// statement), and checkedWrite gives the statement with each value it writes
// into a column of a type other than text passed through jet_fit, which
// fails it when the column cannot hold the value. `types`: the types of the
// columns written, in order (those named, or every column of the table for
// an INSERT that names none; 0 when not known). `orIgnore`: an INSERT leaves
// out the rows a unique index refuses. Any other statement as it is.
Translation checkedWrite(const Translation &t, const QVector<int> &types, bool orIgnore);

// A criteria expression (the text of a WHERE clause, as FindFirst takes it).
// Bare `?` become ?1, ?2, ...
QString translateExpression(const QString &jetExpression);

} // namespace dao::jetsql
