#pragma once
// Translation of statements written in the engine's SQL dialect into the
// target dialect. The only place that knows the target's syntax.
#include <QString>
#include <QStringList>

namespace dao::jetsql {

enum class Kind { Select, SelectInto, Insert, Update, Delete, CreateTable, AlterTable, DropTable,
                  CreateIndex, DropIndex, Other };

struct Translation {
    QString sql;              // the statement in the target dialect
    Kind kind = Kind::Other;
    int parameterCount = 0;   // bare `?` placeholders, in order
    // SELECT ... INTO <intoTable> [IN '<intoDatabase>']: `sql` is then the SELECT alone.
    QString intoTable;
    // The one table a SELECT reads when it reads exactly one (no join, no
    // union, no grouping, no DISTINCT): such a result can be updated.
    QString singleTable;
    // DROP TABLE / CREATE INDEX / DROP INDEX / ALTER TABLE: the table named.
    QString table;
};

// Throws dao::DaoError 3075 for text that cannot be read (unbalanced quotes,
// brackets or date literals).
Translation translate(const QString &jetSql);

// A criteria expression (the text of a WHERE clause, as FindFirst takes it).
QString translateExpression(const QString &jetExpression);

} // namespace dao::jetsql
