#include "jetsql.h"
#include "daoerror.h"
#include <QRegularExpression>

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
    static const QRegularExpression into(QStringLiteral("^\\s*SELECT\\s+(.*)\\s+INTO\\s+(\\[[^\\]]+\\]|\\w+)\\s+(FROM\\s.*)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (auto mi = into.match(jetSql); mi.hasMatch()) {
        t.kind = Kind::SelectInto;
        t.intoTable = mi.captured(2).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        t.sql = QStringLiteral("SELECT ") + mi.captured(1) + QLatin1Char(' ') + mi.captured(3);
        return t;
    }
    static const QRegularExpression single(QStringLiteral("\\bFROM\\s+(\\[[^\\]]+\\]|\\w+)\\s*(WHERE|ORDER|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression multi(QStringLiteral("\\b(JOIN|GROUP|DISTINCT|UNION)\\b|,\\s*\\[?\\w+\\]?\\s*(WHERE|ORDER|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto m = single.match(jetSql);
    if (t.kind == Kind::Select && m.hasMatch() && !multi.match(jetSql).hasMatch()) {
        t.singleTable = m.captured(1);
        if (t.singleTable.startsWith(QLatin1Char('[')))
            t.singleTable = t.singleTable.mid(1, t.singleTable.size() - 2);
    }
    return t;
}

QString translateExpression(const QString &jetExpression) { return jetExpression; }

} // namespace dao::jetsql
