#pragma once
// The statements of the lookups. A value the user typed never goes into the
// statement's text: the text holds a `?` where it goes and the value is bound
// there when the statement runs. What the user reads in the list window is
// the statement with each value written in as a literal.
#include "variant.h"
#include <QString>
#include <QVector>

namespace modRicerca {

// A condition of a WHERE clause (or a whole statement): its text and the
// values bound at its `?`, in order. An empty text is no condition.
struct Istruzione {
    QString sql;
    QVector<vb::Variant> valori;

    bool vuota() const { return sql.isEmpty(); }
    // The text with every `?` (outside quotes and brackets) replaced by the
    // literal of its value: a text in apostrophes, an apostrophe in it
    // doubled; a number as it is.
    QString testo() const;
};

// `prima` + `?` + `dopo`, the value bound at the `?`.
Istruzione Valore(const QString &prima, const vb::Variant &valore, const QString &dopo);
// A fixed condition.
inline Istruzione Fisso(const QString &sql) { return {sql, {}}; }

// The non-empty conditions joined: "WHERE (" a " AND " b ")"; an empty text
// when there are none.
Istruzione ClausolaWhere(const QVector<Istruzione> &condizioni);
// The conditions joined with `separatore` and enclosed in parentheses.
Istruzione Unisci(const QVector<Istruzione> &condizioni, const QString &separatore);

// The statement: SELECT list with its FROM clause, the WHERE clause and the
// ORDER BY clause, each trimmed, joined by one blank and ended by ";".
Istruzione Componi(const QString &selectFrom, const Istruzione &where, const QString &orderBy);

// The literal of a value as the statement's text shows it.
QString Letterale(const vb::Variant &valore);

} // namespace modRicerca
