/*
 * Builds SQL statements from conditions that carry their own bound values, and renders them as
 * readable text. Conditions are joined first, then Componi sets the clause between the SELECT and
 * ORDER BY parts. Through these steps the values stay in the order of their `?`, since testo pairs
 * them by position alone.
 */
#include "Istruzione.h"
#include <QStringList>

namespace modRicerca {

QString Letterale(const vb::Variant &valore)
{
    switch (valore.type()) {
    case vb::VarType::Long:
    case vb::VarType::Double:
    case vb::VarType::Currency:
        // A decimal comma would read as a separator in SQL: 12,5 becomes 12.5.
        return valore.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    case vb::VarType::Bool:
        return valore.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::Null:
    case vb::VarType::Empty:
        return QStringLiteral("Null");
    default: {
        QString t = valore.toString();
        return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
    }
}

QString Istruzione::testo() const
{
    QString out;
    out.reserve(sql.size() + 16 * valori.size());
    QChar chiusura;                              // the end of the quoted text or bracket we are in
    int prossimo = 0;
    for (QChar c : sql) {
        // A doubled apostrophe closes the text and reopens it at once, so in 'a''b?' the `?` still
        // counts as quoted and is copied.
        if (!chiusura.isNull()) {
            if (c == chiusura)
                chiusura = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            chiusura = c;
        } else if (c == QLatin1Char('[')) {
            chiusura = QLatin1Char(']');
        } else if (c == QLatin1Char('?') && prossimo < valori.size()) {
            // Once the values run out, a further `?` stays in the text.
            out += Letterale(valori[prossimo++]);
            continue;
        }
        out += c;
    }
    return out;
}

Istruzione Valore(const QString &prima, const vb::Variant &valore, const QString &dopo)
{
    return {prima + QLatin1Char('?') + dopo, {valore}};
}

namespace {
Istruzione unisci(const QVector<Istruzione> &condizioni, const QString &separatore, const QString &apertura)
{
    Istruzione r;
    QStringList testi;
    for (const Istruzione &c : condizioni) {
        // "a = ?" with 1, an empty condition and "b = ?" with 2 give "WHERE (a = ? AND b = ?)"
        // with the values 1, 2.
        if (c.vuota())
            continue;
        testi << c.sql;
        r.valori += c.valori;
    }
    if (!testi.isEmpty())
        r.sql = apertura + testi.join(separatore) + QLatin1Char(')');
    return r;
}
} // namespace

Istruzione ClausolaWhere(const QVector<Istruzione> &condizioni)
{
    return unisci(condizioni, QStringLiteral(" AND "), QStringLiteral("WHERE ("));
}

Istruzione Unisci(const QVector<Istruzione> &condizioni, const QString &separatore)
{
    return unisci(condizioni, separatore, QStringLiteral("("));
}

Istruzione Componi(const QString &selectFrom, const Istruzione &where, const QString &orderBy)
{
    // Only the WHERE values are carried over, so an unquoted `?` in `selectFrom` or `orderBy`
    // would take a value meant for a condition.
    return {selectFrom.trimmed() + QLatin1Char(' ') + where.sql.trimmed() + QLatin1Char(' ') + orderBy.trimmed()
                + QLatin1Char(';'),
            where.valori};
}

} // namespace modRicerca
