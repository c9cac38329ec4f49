#include "jetsql.h"
#include "daoerror.h"

namespace dao::jetsql {

// Placeholder: passes the statement through. Replaced by the full translation.
Translation translate(const QString &jetSql)
{
    Translation t;
    t.sql = jetSql;
    QString head = jetSql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (head == QLatin1String("SELECT"))
        t.kind = Kind::Select;
    else if (head == QLatin1String("INSERT"))
        t.kind = Kind::Insert;
    else if (head == QLatin1String("UPDATE"))
        t.kind = Kind::Update;
    else if (head == QLatin1String("DELETE"))
        t.kind = Kind::Delete;
    t.parameterCount = int(jetSql.count(QLatin1Char('?')));
    return t;
}

QString translateExpression(const QString &jetExpression) { return jetExpression; }

} // namespace dao::jetsql
