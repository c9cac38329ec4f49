// Recordsets: tables walked on an index, and the rows of statements.
#include "daoimpl.h"
#include "fieldtypes.h"
#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <utility>
#include <QSet>
#include <QVarLengthArray>

namespace dao {

namespace {

// A field name as the name tables hold it, lower case. The names code asks
// for are few and asked for at every record, and lowering accented ones
// ("Quantità") is slow: each is lowered once.
const QString &nomeMinuscolo(const QString &nome)
{
    thread_local QHash<QString, QString> minuscoli;
    auto it = minuscoli.constFind(nome);
    if (it == minuscoli.constEnd()) {
        if (minuscoli.size() > 4096)
            minuscoli.clear();
        it = minuscoli.insert(nome, nome.toLower());
    }
    return *it;
}

// A recordset's columns are found by name in any case: by the lower-cased
// name, and by the name as it is spelt (as the code asks for it, found
// without lower-casing it). Of two columns of one name the first is found.
void nominaColonna(QHash<QString, int> &byName, const QString &nome, int colonna)
{
    const QString &minuscolo = nomeMinuscolo(nome);
    if (byName.contains(minuscolo))
        return;
    byName.insert(minuscolo, colonna);
    if (nome != minuscolo)
        byName.insert(nome, colonna);
}

int colonnaDi(const QHash<QString, int> &byName, const QString &nome)
{
    if (auto it = byName.constFind(nome); it != byName.constEnd())
        return it.value();
    return byName.value(nomeMinuscolo(nome), -1);
}

constexpr int errDataConversion = 3421;
constexpr int errNoIndex = 3019;

QString quoted(const QString &n) { return quoteIdent(n); }

// One column of an ordering, with the value it has at a position.
struct KeyPart {
    QString expr;
    int type = dbText;
    bool desc = false;
    Variant value;
};

struct Predicate {
    QString sql;
    QVector<std::pair<Variant, int>> binds;
    bool withSql = true;   // false: only the values to bind, the text is known already
};

// Rows strictly later (or earlier) than the key in the ordering; NULL sorts first.
QString laterThan(const KeyPart &p, bool later, Predicate &pr)
{
    const bool greater = later != p.desc;   // which way the values go
    if (p.value.isNullOrEmpty())
        return !pr.withSql ? QString() : greater ? p.expr + QStringLiteral(" IS NOT NULL") : QStringLiteral("0");
    pr.binds.push_back({p.value, p.type});
    if (!pr.withSql)
        return {};
    return greater ? p.expr + QStringLiteral(" > ?") : QStringLiteral("(") + p.expr + QStringLiteral(" < ? OR ") + p.expr + QStringLiteral(" IS NULL)");
}

QString equalTo(const KeyPart &p, Predicate &pr)
{
    if (p.value.isNullOrEmpty())
        return pr.withSql ? p.expr + QStringLiteral(" IS NULL") : QString();
    pr.binds.push_back({p.value, p.type});
    return pr.withSql ? p.expr + QStringLiteral(" = ?") : QString();
}

// Lexicographic comparison of the key parts against the rows.
Predicate comparison(const QVector<KeyPart> &parts, bool later, bool orEqual, bool withSql = true)
{
    Predicate pr;
    pr.withSql = withSql;
    QStringList terms;
    for (int i = 0; i < parts.size(); ++i) {
        QStringList t;
        for (int j = 0; j < i; ++j)
            t << equalTo(parts[j], pr);
        t << laterThan(parts[i], later, pr);
        terms << QStringLiteral("(") + t.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    if (orEqual) {
        QStringList t;
        for (const KeyPart &p : parts)
            t << equalTo(p, pr);
        terms << QStringLiteral("(") + t.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    pr.sql = terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" OR "));
    // A range on the first column lets the index find the start, going
    // either way.
    const KeyPart &f = parts.value(0);
    if (!parts.isEmpty() && !f.value.isNullOrEmpty()) {
        pr.sql = f.expr + (later != f.desc ? QStringLiteral(" >= ? AND (") : QStringLiteral(" <= ? AND (")) + pr.sql + QLatin1Char(')');
        pr.binds.prepend({f.value, f.type});
    }
    return pr;
}

Predicate equality(const QVector<KeyPart> &parts, bool withSql = true)
{
    Predicate pr;
    pr.withSql = withSql;
    QStringList t;
    for (const KeyPart &p : parts)
        t << equalTo(p, pr);
    pr.sql = t.join(QStringLiteral(" AND "));
    return pr;
}

// The values the text of comparison(), or of equality(), takes, bound in the
// order it names them; nothing else is made.
void bindKey(sqlite3_stmt *s, const QVector<KeyPart> &parts, bool isComparison, bool orEqual)
{
    int at = 1;
    const auto bind = [&](const KeyPart &p) {
        if (!p.value.isNullOrEmpty())
            bindValue(s, at++, p.value, p.type);
    };
    if (!isComparison) {
        for (const KeyPart &p : parts)
            bind(p);
        return;
    }
    if (!parts.isEmpty())
        bind(parts[0]);   // the range on the first column
    for (int i = 0; i < parts.size(); ++i)
        for (int j = 0; j <= i; ++j)
            bind(parts[j]);
    if (orEqual)
        for (const KeyPart &p : parts)
            bind(p);
}

void bindAll(sqlite3_stmt *s, const QVector<std::pair<Variant, int>> &binds, int first = 1)
{
    for (int i = 0; i < binds.size(); ++i)
        bindValue(s, first + i, binds[i].first, binds[i].second);
}

QByteArray bookmarkOf(qint64 v) { return QByteArray(reinterpret_cast<const char *>(&v), sizeof v); }
qint64 bookmarkValue(const QByteArray &b)
{
    qint64 v = -1;
    if (b.size() == sizeof v)
        memcpy(&v, b.constData(), sizeof v);
    return v;
}

} // namespace

// ---------------------------------------------------------------- helpers on the implementation

namespace {

// The text a table's recordsets share for a statement of `shape`, made once.
template <class MakeText> QString tableStatement(const TableInfo &t, const QByteArray &shape, MakeText &&make)
{
    auto it = t.sqlCache.constFind(shape);
    return it != t.sqlCache.constEnd() ? it.value() : t.sqlCache.insert(shape, make()).value();
}

// Which of the key's values are Null, for the shape of a statement.
void appendNullPattern(QByteArray &shape, const QVector<KeyPart> &parts)
{
    for (const KeyPart &k : parts)
        shape.append(k.value.isNullOrEmpty() ? 'n' : 'v');
}

// The index's number in a shape, without a text of its own.
void appendNumber(QByteArray &shape, int n)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    shape.append(digits, end - digits);
}

struct Cursor {
    RecordsetImpl &r;

    DatabaseImpl &db() { return *r.db; }
    bool isTable() const { return r.tableMode; }

    QVector<KeyPart> orderParts(bool withPosition) const
    {
        QVector<KeyPart> parts;
        // A record written here and not read since: its place is read from
        // the file, not the whole record.
        sqlite3_stmt *place = nullptr;
        if (withPosition && r.indexNo >= 0 && r.tableMode && r.staleRow && r.hasCurrent && !r.rowStatement)
            place = placeByRowid();
        if (r.indexNo >= 0) {
            int k = 0;
            for (const IndexColumn &c : r.table->indexes[r.indexNo].columns) {
                KeyPart p;
                p.expr = r.table->quoted(c.column);
                p.type = r.table->columns[c.column].type;
                p.desc = c.descending;
                if (place)
                    p.value = columnValue(place, k++, p.type);
                else if (withPosition)
                    p.value = r.currentField(c.column);
                parts << p;
            }
        }
        if (place)
            sqlite3_reset(place);
        KeyPart id;
        id.expr = QStringLiteral("rowid");
        id.type = dbLong;
        if (withPosition)
            id.value = Variant(r.rowid);
        parts << id;
        return parts;
    }

    // The order of the index and the row id; the first `fixed` columns left
    // out (a seek holds them equal to its key, and an order that names them
    // makes the engine sort every row of that key).
    QString orderBy(bool forward, int fixed = 0) const
    {
        QStringList o;
        const QVector<KeyPart> parts = orderParts(false);
        for (int i = fixed; i < parts.size(); ++i)
            o << parts[i].expr + ((parts[i].desc != !forward) ? QStringLiteral(" DESC") : QString());
        return QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }

    const QString &selectList() const { return r.table->selectList(); }

    // The current index's columns, as a statement's result columns.
    QString indexColumns() const
    {
        QStringList names;
        for (const IndexColumn &c : r.table->indexes[r.indexNo].columns)
            names << r.table->quoted(c.column);
        return names.join(QStringLiteral(", "));
    }

    // The statement standing on the current record's index columns, read by
    // its row id (3167 when the record is gone).
    sqlite3_stmt *placeByRowid() const
    {
        QByteArray shape("place");
        appendNumber(shape, r.indexNo);
        sqlite3_stmt *s = r.statement(shape, [&] {
            return tableStatement(*r.table, shape, [&] {
                return QStringLiteral("SELECT ") + indexColumns() + QStringLiteral(" FROM ") + quoted(r.table->name)
                       + QStringLiteral(" WHERE rowid = ?");
            });
        });
        sqlite3_bind_int64(s, 1, r.rowid);
        if (r.db->step(s, r.table->name, false) != SQLITE_ROW) {
            sqlite3_reset(s);
            raise(errRecordDeleted);
        }
        return s;
    }

    // The statement that reads a record by its row id.
    sqlite3_stmt *byRowid()
    {
        return r.statement("rowid", [&] {
            return tableStatement(*r.table, "rowid", [&] { return selectList() + QStringLiteral(" WHERE rowid = ?"); });
        });
    }

    // The record `s` stands on becomes the current one, every field read now.
    void readTableRow(sqlite3_stmt *s)
    {
        r.dropRowStatement(false);
        r.firstPending = false;
        r.liveRow = r.staleRow = false;
        r.rowid = sqlite3_column_int64(s, 0);
        r.keepCurrent(s);
        r.rowFromSeek = r.rowFieldsLearnt = false;
        r.hasCurrent = true;
        r.bof = r.eof = false;
        r.currentDeleted = false;
    }

    // The record the statement stands on becomes the current one; its fields
    // are read from the statement as they are asked for.
    void standOnRow(sqlite3_stmt *s)
    {
        if (r.rowStatement != s)
            r.dropRowStatement(false);
        r.firstPending = false;
        r.liveRow = r.staleRow = false;
        r.rowid = sqlite3_column_int64(s, 0);
        r.values.clear();
        r.currentKept = false;
        r.rowStatement = s;
        r.rowPlaces.clear();
        r.rowKeysOnly = r.rowFromSeek = r.rowFieldsRead = r.rowFieldsLearnt = false;
        r.hasCurrent = true;
        r.bof = r.eof = false;
        r.currentDeleted = false;
    }

    // The walk ends; the current record keeps its values when it stood on
    // the walk and `keepRow` says so.
    void dropWalk(bool keepRow)
    {
        if (!r.walk)
            return;
        if (r.rowStatement == r.walk)
            r.dropRowStatement(keepRow);
        sqlite3_reset(r.walk);
        r.walk = nullptr;
    }

    // Starts walking the table from the current position (or from an end).
    void startWalk(bool forward, bool fromPosition)
    {
        QVector<KeyPart> parts;
        if (fromPosition)
            parts = orderParts(true);
        dropWalk(true);
        QByteArray shape;
        shape.reserve(16 + parts.size());
        shape.append("walk", 4).append(forward ? 'f' : 'b');
        appendNumber(shape, r.indexNo);
        shape.append(':');
        if (fromPosition)
            appendNullPattern(shape, parts);
        else
            shape.append('*');
        sqlite3_stmt *s = r.statement(shape, [&] {
            return tableStatement(*r.table, shape, [&] {
                QString sql = selectList();
                if (fromPosition)
                    sql += QStringLiteral(" WHERE ") + comparison(parts, forward, false).sql;
                return sql + orderBy(forward);
            });
        });
        if (fromPosition)
            bindKey(s, parts, true, false);
        r.walk = s;
        r.walkForward = forward;
    }

    bool stepWalk()
    {
        int rc;
        try {
            rc = db().step(r.walk, r.table->name, false);
        } catch (...) {
            if (r.rowStatement == r.walk)
                r.rowStatement = nullptr;
            r.walk = nullptr;
            r.hasCurrent = false;
            throw;
        }
        if (rc == SQLITE_ROW) {
            standOnRow(r.walk);
            return true;
        }
        if (r.rowStatement == r.walk)
            r.rowStatement = nullptr;    // stepped past the record it stood on
        sqlite3_reset(r.walk);
        r.walk = nullptr;
        return false;
    }

    void tableMove(bool forward, bool fromStart)
    {
        r.firstPending = false;
        if (!fromStart && !(r.walk && r.walkForward == forward && r.hasCurrent))
            startWalk(forward, true);
        else if (fromStart)
            startWalk(forward, false);
        if (!stepWalk()) {
            r.dropRowStatement(false);
            r.hasCurrent = false;
            if (forward)
                r.eof = true;
            else
                r.bof = true;
            if (fromStart)
                r.bof = r.eof = true;
        }
    }

    // The first record in index order, read on its own: no statement is left
    // running (and holding a read lock) until the walk really begins.
    void positionFirst()
    {
        r.firstPending = false;
        r.dropRowStatement(false);
        dropWalk(false);
        const QByteArray shape = "first" + QByteArray::number(r.indexNo);
        sqlite3_stmt *s = r.statement(shape, [&] {
            return tableStatement(*r.table, shape, [&] { return selectList() + orderBy(true) + QStringLiteral(" LIMIT 1"); });
        });
        if (db().step(s, r.table->name, false) == SQLITE_ROW) {
            standOnRow(s);
        } else {
            sqlite3_reset(s);
            r.hasCurrent = false;
            r.bof = r.eof = true;
        }
    }

    // Statement rows.
    bool fetchOne()
    {
        if (!r.running) {
            if (!r.pendingError)
                return false;
            r.leaveRow();
            std::rethrow_exception(std::exchange(r.pendingError, nullptr));
        }
        r.leaveRow();
        int rc;
        try {
            rc = db().step(r.query.get(), r.name, false);
        } catch (...) {
            r.running = false;
            throw;
        }
        if (rc != SQLITE_ROW) {
            r.query.reset();
            r.running = false;
            return false;
        }
        if (r.keyset()) {
            // The values are read when asked for, while the statement stands on the row.
            r.lastFetchedIndex = long(r.rowids.size());
            r.rowids.push_back(sqlite3_column_int64(r.query.get(), r.rowidColumn));
        } else {
            r.lastFetchedIndex = r.fetched++;
            r.reached = std::max(r.reached, r.fetched);
            if (r.keepRows)
                r.keepRow();
        }
        return true;
    }

    bool ensureRow(long i)
    {
        while (r.fetchedCount() <= i)
            if (!fetchOne())
                return false;
        return true;
    }

    void fetchAll()
    {
        while (fetchOne()) {
        }
    }

    static bool isDeleted(const RecordsetImpl &r, long i)
    {
        return r.keyset() && r.rowids[size_t(i)] == std::numeric_limits<qint64>::min();
    }

    // The values of a fetched row; false when it no longer exists.
    bool rowValues(long i, QVector<Variant> &out)
    {
        if (!r.keyset()) {
            const auto kept = [&] { return r.isKept(i); };
            if (kept()) {
                out = r.keptRow(i);
                return true;
            }
            if (r.running && i == r.lastFetchedIndex) {
                out = r.readRow(r.query.get());
                return true;
            }
            // A row ahead of the statement: it goes on to it, keeping its
            // rows. A row it has passed: it runs again, and keeps its rows
            // this time.
            if (r.running && i > r.lastFetchedIndex)
                r.startKeeping();
            else
                r.runQuery();
            if (!ensureRow(i) || !kept())
                return false;
            out = r.keptRow(i);
            return true;
        }
        const qint64 id = r.rowids[size_t(i)];
        if (auto w = r.written.constFind(id); w != r.written.constEnd()) {
            out = w.value();
            return true;
        }
        sqlite3_stmt *s = r.statement("keyrow", [&] {
            return QStringLiteral("SELECT * FROM (") + r.selectSql + QStringLiteral(") WHERE `__rowid__` = ?");
        });
        for (int k = 0; k < r.params.size(); ++k)
            bindValue(s, k + 1, r.params[k], 0);
        sqlite3_bind_int64(s, r.params.size() + 1, id);
        if (db().step(s, r.name, false) != SQLITE_ROW) {
            sqlite3_reset(s);
            return false;
        }
        out = r.readRow(s);
        sqlite3_reset(s);
        return true;
    }

    bool loadRow(long i)
    {
        r.liveRow = r.staleRow = false;
        const qint64 id = r.keyset() ? r.rowids[size_t(i)] : qint64(i);
        if (r.running && i == r.lastFetchedIndex && !(r.keyset() && r.written.contains(id))) {
            r.liveRow = true;
            r.values.clear();
            r.pos = i;
            r.rowid = id;
            r.hasCurrent = true;
            r.bof = r.eof = false;
            r.currentDeleted = false;
            return true;
        }
        QVector<Variant> v;
        if (!rowValues(i, v)) {
            if (r.keyset())
                r.rowids[size_t(i)] = std::numeric_limits<qint64>::min();
            return false;
        }
        r.pos = i;
        r.values = std::move(v);
        r.rowid = id;
        r.hasCurrent = true;
        r.bof = r.eof = false;
        r.currentDeleted = false;
        return true;
    }

    void statementMove(long from, int dir)
    {
        // The current record is left for another: read from the statement as
        // it stands, it is not copied on the way.
        r.liveRow = r.staleRow = false;
        long i = from;
        while (true) {
            if (i < 0) {
                r.pos = -1;
                r.hasCurrent = false;
                r.bof = true;
                if (!ensureRow(0))
                    r.eof = true;
                return;
            }
            if (!ensureRow(i)) {
                r.pos = r.fetchedCount();
                r.hasCurrent = false;
                r.eof = true;
                if (r.fetchedCount() == 0)
                    r.bof = true;
                return;
            }
            if (!isDeleted(r, i) && loadRow(i))
                return;
            i += dir;
        }
    }

    long liveRowsBefore(long i) const
    {
        if (!r.keyset())
            return std::min(i, r.fetchedCount());
        long n = 0;
        for (long k = 0; k < i && k < long(r.rowids.size()); ++k)
            if (!isDeleted(r, k))
                ++n;
        return n;
    }
};

void requireCurrent(const RecordsetImpl &r)
{
    if (r.currentDeleted)
        raise(errRecordDeleted);
    if (!r.hasCurrent)
        raise(errNoCurrentRecord);
}

void requireUpdatable(const RecordsetImpl &r)
{
    if (r.readOnly || !r.table)
        raise(errReadOnly);
}

void setupColumnsFromTable(RecordsetImpl &r)
{
    const TableInfo &t = *r.table;
    if (!t.recordsetColumns) {
        TableInfo::RecordsetColumns c;
        for (int i = 0; i < t.columns.size(); ++i) {
            c.names << t.columns[i].name;
            c.types << t.columns[i].type;
            c.sizes << t.columns[i].size;
            c.tableColumn << i;
            nominaColonna(c.byName, t.columns[i].name, i);
        }
        t.recordsetColumns = std::move(c);
    }
    // Shared copies: opening a table costs no more than a reference each.
    r.columnNames = t.recordsetColumns->names;
    r.columnTypes = t.recordsetColumns->types;
    r.columnSizes = t.recordsetColumns->sizes;
    r.tableColumn = t.recordsetColumns->tableColumn;
    r.byName = t.recordsetColumns->byName;
}

} // namespace

RecordsetImpl::~RecordsetImpl() { detach(); }

sqlite3_stmt *RecordsetImpl::hold(const QByteArray &shape, const QString &text)
{
    held.push_back({shape, db->prepare(text)});
    return held.back().stmt.get();
}

QVector<Variant> RecordsetImpl::readRow(sqlite3_stmt *s) const
{
    // A table's statements read the row id first.
    const int first = tableMode ? 1 : 0;
    const int n = columnNames.size();
    QVector<Variant> row(n);
    for (int i = 0; i < n; ++i)
        row[i] = columnValue(s, i + first, columnTypes[i]);
    return row;
}

void RecordsetImpl::settle()
{
    if (firstPending) {
        Cursor c{*this};
        c.positionFirst();
    }
}

void RecordsetImpl::leaveRow()
{
    if (!liveRow)
        return;
    liveRow = false;
    if (keyset()) {
        staleRow = true;
        return;
    }
    values = isKept(pos) ? keptRow(pos) : readRow(query.get());
}

void RecordsetImpl::keepRow() { rows.add(query.get(), 0, columnNames.size()); }

void RecordsetImpl::startKeeping()
{
    if (keyset() || keepRows)
        return;
    keepRows = true;
    rows.clear();
    rowsBase = fetched;
    if (running && lastFetchedIndex == fetched - 1 && lastFetchedIndex >= 0) {
        // The row the statement stands on is kept too.
        rowsBase = lastFetchedIndex;
        keepRow();
    }
}

void RecordsetImpl::runQuery()
{
    leaveRow();
    query.reset();   // its values stay bound
    running = true;
    pendingError = nullptr;   // met again where it was, if it is still there
    fetched = 0;
    lastFetchedIndex = -1;
    rows.clear();
    rowsBase = 0;
    keepRows = true;
}

void RecordsetImpl::dropRowStatement(bool keepValues)
{
    if (!rowStatement)
        return;
    if (keepValues && !rowPlaces.isEmpty())
        readWhole();
    sqlite3_stmt *s = rowStatement;
    const bool keysOnly = rowKeysOnly;
    rowStatement = nullptr;
    rowKeysOnly = false;
    rowPlaces.clear();
    if (keepValues && !keysOnly)
        keepCurrent(s);
    // Reset before anything else can fail: the statement is not left
    // running (and holding the file) whatever happens next.
    if (s != walk)
        sqlite3_reset(s);
    if (keepValues && keysOnly)
        keepByRowid();
}

void RecordsetImpl::readWhole()
{
    sqlite3_stmt *some = rowStatement;
    rowStatement = nullptr;
    rowPlaces.clear();
    Cursor c{*this};
    sqlite3_stmt *s = c.byRowid();
    sqlite3_bind_int64(s, 1, rowid);
    int rc;
    try {
        rc = db->step(s, table->name, false);
    } catch (...) {
        sqlite3_reset(some);
        throw;
    }
    // Only now is the statement that found it let go: the record is read in the same read.
    sqlite3_reset(some);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        raise(errRecordDeleted);
    }
    rowStatement = s;
}

void RecordsetImpl::keepByRowid()
{
    Cursor c{*this};
    sqlite3_stmt *s = c.byRowid();
    sqlite3_bind_int64(s, 1, rowid);
    currentKept = false;
    values.clear();
    const bool found = db->step(s, table->name, false) == SQLITE_ROW;
    if (found)
        keepCurrent(s);
    sqlite3_reset(s);
    if (!found)
        raise(errRecordDeleted);
}

void RecordsetImpl::keepCurrent(sqlite3_stmt *s)
{
    // Kept as the file gives them: the fields are made when asked for, most
    // often never (the next record is sought, the walk goes on).
    keptCurrent.clear();
    keptCurrent.add(s, 1, int(columnNames.size()));
    keptMade.clear();
    currentKept = true;
    values.clear();
}

Variant RecordsetImpl::currentField(int column)
{
    fieldAsked(column);
    if (rowStatement && !rowKeysOnly) {
        if (!rowPlace(column))
            readWhole();
        return columnValue(rowStatement, rowPlace(column), columnTypes.at(column));
    }
    ensureValues();
    if (!currentKept)
        return values.value(column);
    // Each field made once, when first asked for.
    if (keptMade.empty()) {
        keptMade.assign(size_t(columnNames.size()), false);
        values = QVector<Variant>(columnNames.size());
    }
    if (!keptMade[size_t(column)]) {
        values[column] = keptCurrent.value(0, column, columnTypes.at(column));
        keptMade[size_t(column)] = true;
    }
    return values[column];
}

void RecordsetImpl::ensureValues()
{
    rowFieldsRead = true;
    if (rowStatement) {
        dropRowStatement(true);
        return;
    }
    if (liveRow) {
        liveRow = false;
        values = readRow(query.get());
    } else if (staleRow && hasCurrent) {
        staleRow = false;
        Cursor c{*this};
        if (tableMode) {
            keepByRowid();   // the record as it was written
            return;
        }
        QVector<Variant> v;
        if (!c.rowValues(pos, v))
            raise(errRecordDeleted);
        values = std::move(v);
    }
    staleRow = false;
}

void RecordsetImpl::detach()
{
    liveRow = false;
    rowStatement = nullptr;
    walk = nullptr;
    running = false;
    query = Stmt();
    held.clear();     // every statement back to the pool
}

void RecordsetImpl::settleStatement()
{
    if (!running)
        return;
    Cursor c{*this};
    startKeeping();
    try {
        c.fetchAll();
    } catch (...) {
        query.reset();
        running = false;
        pendingError = std::current_exception();
    }
}

void RecordsetImpl::releaseLocks()
{
    try {
        dropRowStatement(true);
    } catch (const DaoError &) {
        // The record stood on is gone or cannot be read: it is no longer current.
        values.clear();
        currentKept = false;
        hasCurrent = false;
    }
    if (walk) {
        sqlite3_reset(walk);
        walk = nullptr;
    }
    settleStatement();
}

void RecordsetImpl::ensureOpen() const
{
    if (!db || !db->db)
        raise(errObjectInvalid);
}

// ---------------------------------------------------------------- values

namespace {

// The checks of a read of the current record (not being edited), then
// whether it is read from the file as it stands: from the statement that
// gives it, or from the rows kept as the file gave them.
bool currentFromFile(RecordsetImpl &r)
{
    r.ensureOpen();
    r.settle();
    requireCurrent(r);
    if (r.liveRow)
        return true;
    r.rowFieldsRead = true;
    return r.rowStatement && !r.rowKeysOnly;
}

StoredValue currentStored(const RecordsetImpl &r, int column)
{
    if (r.liveRow)
        return r.isKept(r.pos) ? r.rows.stored(size_t(r.pos - r.rowsBase), column) : storedValue(r.query.get(), column);
    return storedValue(r.rowStatement, r.rowPlace(column));
}

// The current record's field is read from the file as it stands (the
// whole record read, when the statement standing on it does not read it).
bool storedHere(RecordsetImpl &r, int column)
{
    if (r.liveRow)
        return true;
    if (!r.rowStatement)
        return false;
    r.fieldAsked(column);
    if (!r.rowPlace(column))
        r.readWhole();
    return true;
}

} // namespace

CurrentRecord::CurrentRecord(const Recordset &rs) : r_(rs.impl().get())
{
    if (!r_)
        raise(errObjectInvalid);
    fromFile_ = r_->editMode == dbEditNone && currentFromFile(*r_);
}

template <class Stored, class Made>
auto CurrentRecord::read(const Field &f, Stored stored, Made made) const
{
    const FieldImpl &c = *f.impl();
    if (c.rs.get() != r_)
        return made(f.Value());
    if (fromFile_ && storedHere(*r_, c.column))
        return stored(currentStored(*r_, c.column), r_->columnTypes.at(c.column));
    return made(recordsetValue(*r_, c.column));
}

QString CurrentRecord::Text(const Field &f) const
{
    return read(f, storedText, [](const Variant &v) { return v.toString(); });
}

QString CurrentRecord::Text(int i) const
{
    const int column = i + (r_->rowidColumn >= 0 ? 1 : 0);
    if (i < 0 || column >= r_->columnNames.size())
        raise(errItemNotFound, {QString::number(i)});
    if (fromFile_ && storedHere(*r_, column))
        return storedText(currentStored(*r_, column), r_->columnTypes.at(column));
    return recordsetValue(*r_, column).toString();
}

QDate CurrentRecord::Date(const Field &f) const
{
    return read(f, storedDate, [](const Variant &v) { return v.toDate(); });
}

double CurrentRecord::Double(const Field &f) const
{
    return read(f, storedDouble, [](const Variant &v) { return v.toDouble(); });
}

qint64 CurrentRecord::Long(const Field &f) const
{
    return read(f, storedLong, [](const Variant &v) { return v.toLongLong(); });
}

bool CurrentRecord::Bool(const Field &f) const
{
    return read(f, storedBool, [](const Variant &v) { return v.toBool(); });
}

Currency CurrentRecord::CurrencyValue(const Field &f) const
{
    return read(f, storedCurrency, [](const Variant &v) { return v.toCurrency(); });
}

bool CurrentRecord::IsNull(const Field &f) const
{
    return read(
        f, [](const StoredValue &v, int) { return v.storage == SQLITE_NULL; },
        [](const Variant &v) { return v.isNullOrEmpty(); });
}

namespace {

void appendBytes(QByteArray &out, const char *data, qsizetype n)
{
    const qint32 size = qint32(n);
    out.append(reinterpret_cast<const char *>(&size), sizeof size).append(data, n);
}

// A value not read from the file: its text, marked apart.
void appendMade(QByteArray &out, const Variant &v)
{
    out.append(v.isNull() ? 'N' : 'V');
    const QByteArray t = v.isNull() ? QByteArray() : v.toString().toUtf8();
    appendBytes(out, t.constData(), t.size());
}

} // namespace

void CurrentRecord::appendColumn(int column, QByteArray &out) const
{
    if (fromFile_ && storedHere(*r_, column)) {
        const StoredValue v = currentStored(*r_, column);
        out.append(char(v.storage));
        if (v.storage == SQLITE_INTEGER)
            out.append(reinterpret_cast<const char *>(&v.integer), sizeof v.integer);
        else if (v.storage == SQLITE_FLOAT)
            out.append(reinterpret_cast<const char *>(&v.real), sizeof v.real);
        else if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB)
            appendBytes(out, v.text, v.bytes);
        return;
    }
    appendMade(out, recordsetValue(*r_, column));
}

void CurrentRecord::AppendStored(const Field &f, QByteArray &out) const
{
    const FieldImpl &c = *f.impl();
    if (c.rs.get() == r_)
        appendColumn(c.column, out);
    else
        appendMade(out, f.Value());
}

void CurrentRecord::AppendStoredExcept(std::initializer_list<QStringView> except, QByteArray &out) const
{
    // The columns Fields() shows: from the first after the row id a statement leads with.
    for (int column = r_->rowidColumn >= 0 ? 1 : 0; column < r_->columnNames.size(); ++column) {
        const QString &nome = r_->columnNames[column];
        if (std::none_of(except.begin(), except.end(), [&nome](QStringView e) {
                return nome.size() == e.size() && nome.compare(e, Qt::CaseInsensitive) == 0;
            }))
            appendColumn(column, out);
    }
}

Variant recordsetValue(RecordsetImpl &r, int column)
{
    r.ensureOpen();
    // Editing a table record only the changed fields are in the buffer; the
    // others are read from the record as it stands.
    if (r.editMode == dbEditAdd || (r.editMode == dbEditInProgress && (!r.tableMode || r.dirty.value(column))))
        return r.buffer.value(column);
    r.settle();
    requireCurrent(r);
    if (r.liveRow)
        return r.isKept(r.pos) ? r.rows.value(size_t(r.pos - r.rowsBase), column, r.columnTypes.at(column))
                               : columnValue(r.query.get(), column, r.columnTypes.at(column));
    r.rowFieldsRead = true;
    return r.currentField(column);
}

void setRecordsetValue(RecordsetImpl &r, int column, const Variant &v)
{
    r.ensureOpen();
    requireUpdatable(r);
    if (r.editMode == dbEditNone)
        raise(errUpdateWithoutEdit);
    const int tc = r.tableColumn.value(column, -1);
    if (tc < 0)
        raise(errReadOnly);
    const ColumnInfo &c = r.table->columns[tc];
    if (c.counter && r.editMode == dbEditInProgress)
        raise(errReadOnly);
    Variant value;
    try {
        value = fitForColumn(v, c);
    } catch (const DaoError &) {
        raise(errDataConversion);
    }
    if (c.type == dbText && !value.isNull() && value.toString().size() > c.size)
        raise(errFieldTooSmall);
    r.buffer[column] = value;
    r.dirty[column] = true;
}

// ---------------------------------------------------------------- opening

namespace {

std::shared_ptr<RecordsetImpl> openTable(const std::shared_ptr<DatabaseImpl> &db, const std::shared_ptr<TableInfo> &t, int options)
{
    auto r = std::make_shared<RecordsetImpl>();
    r->db = db;
    r->type = dbOpenTable;
    r->tableMode = true;
    r->table = t;
    r->name = t->name;
    r->readOnly = db->readOnly || (options & dbReadOnly);
    setupColumnsFromTable(*r);
    r->firstPending = true;
    return r;
}

QString withRowid(const QString &sql)
{
    static const QString kw = QStringLiteral("SELECT ");
    int i = sql.indexOf(kw, 0, Qt::CaseInsensitive);
    return sql.left(i + kw.size()) + QStringLiteral("rowid AS `__rowid__`, ") + sql.mid(i + kw.size());
}

// The columns of the rows of the statement `sql` (prepared as `s`), the row
// id first when it reads one updatable `table`: worked out at the statement's
// first opening, shared by the next ones until the schema is forgotten (or
// the statement gives another number of columns: a table changed elsewhere).
const TableInfo::RecordsetColumns &statementColumns(DatabaseImpl &db, const QString &sql, sqlite3_stmt *s, const TableInfo *table)
{
    if (auto it = db.statementColumns.constFind(sql); it != db.statementColumns.constEnd() && it->names.size() == sqlite3_column_count(s))
        return it.value();
    if (db.statementColumns.size() > 1000)
        db.statementColumns.clear();
    TableInfo::RecordsetColumns c;
    if (table) {
        // The row id is kept apart from the columns the user sees.
        c.names << QStringLiteral("__rowid__");
        c.types << dbLong;
        c.sizes << 4;
        c.tableColumn << -1;
    }
    const int n = sqlite3_column_count(s);
    for (int i = table ? 1 : 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
        int size = 0;
        int type = typeOfDeclared(sqlite3_column_decltype(s, i), &size);
        int tc = table ? table->column(name) : -1;
        if (tc >= 0 && (type == 0 || type == table->columns[tc].type)) {
            type = table->columns[tc].type;
            size = table->columns[tc].size;
        } else {
            tc = -1;
        }
        nominaColonna(c.byName, name, c.names.size());
        c.names << name;
        c.types << type;
        c.sizes << size;
        c.tableColumn << tc;
    }
    return db.statementColumns.insert(sql, std::move(c)).value();
}

std::shared_ptr<RecordsetImpl> openStatement(const std::shared_ptr<DatabaseImpl> &db, const QString &source, int type,
                                             int options, const QVector<Variant> &params)
{
    const jetsql::Translation &t = db->translate(source);
    if (t.kind != jetsql::Kind::Select)
        raise(errInvalidOperation);
    auto r = std::make_shared<RecordsetImpl>();
    r->db = db;
    r->type = type;
    r->name = source;
    r->params = params;
    r->readOnly = db->readOnly || (options & dbReadOnly) || type == dbOpenSnapshot || type == dbOpenForwardOnly;
    QString sql = t.sql;
    if (!r->readOnly && !t.singleTable.isEmpty()) {
        auto table = db->table(t.singleTable, false);
        if (table && !table->isView) {
            r->table = table;
            sql = withRowid(sql);
            r->rowidColumn = 0;
        }
    }
    if (!r->table)
        r->readOnly = true;
    r->selectSql = sql;
    if (!t.externalDatabase.isEmpty())
        raise(errNotSupported);   // rows of another file are read by opening that file
    Stmt s = db->prepare(sql);
    bindParameters(s.get(), t, params);
    const TableInfo::RecordsetColumns &columns = statementColumns(*db, sql, s.get(), r->table.get());
    r->columnNames = columns.names;
    r->columnTypes = columns.types;
    r->columnSizes = columns.sizes;
    r->tableColumn = columns.tableColumn;
    r->byName = columns.byName;
    r->query = std::move(s);
    r->running = true;
    // A snapshot is a static copy: it keeps every row it reads, so that its
    // rows and bookmarks stay those of its first read whatever other
    // stations commit once that read has let the file go.
    r->keepRows = type == dbOpenSnapshot && r->rowidColumn < 0;
    Cursor c{*r};
    c.statementMove(0, 1);
    return r;
}

} // namespace

Recordset Database::OpenRecordset(const QString &source, int type, int options, const QVector<Variant> &params)
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    const QString src = source.trimmed();
    std::shared_ptr<RecordsetImpl> r;
    // A table's name, the common case, is told by its first letter alone.
    const char16_t primo = src.isEmpty() ? u' ' : src.front().toUpper().unicode();
    const bool looksLikeStatement = (primo == u'S' || primo == u'T' || primo == u'P') && src.contains(QLatin1Char(' '))
                                    && (src.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                                        || src.startsWith(QLatin1String("TRANSFORM"), Qt::CaseInsensitive)
                                        || src.startsWith(QLatin1String("PARAMETERS"), Qt::CaseInsensitive));
    std::shared_ptr<TableInfo> table;
    if (!looksLikeStatement) {
        QString name = src;
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        table = d_->table(name, false);
        if (!table) {
            dao::QueryDefs q = QueryDefs();
            if (q.contains(name))
                return q[name].OpenRecordset(type ? type : dbOpenDynaset, options);
            raise(errTableNotFound, {name});
        }
    }
    if (table && !table->isView && (type == 0 || type == dbOpenTable))
        r = openTable(d_, table, options);
    else if (table)
        r = openStatement(d_, QStringLiteral("SELECT * FROM [") + table->name + QLatin1Char(']'), type ? type : dbOpenDynaset, options, params);
    else if (type == dbOpenTable)
        raise(errInvalidOperation);
    else
        r = openStatement(d_, src, type ? type : dbOpenDynaset, options, params);
    auto &open = d_->recordsets;
    if (open.size() >= d_->pruneRecordsetsAt) {
        std::erase_if(open, [](const std::weak_ptr<RecordsetImpl> &w) { return w.expired(); });
        d_->pruneRecordsetsAt = std::max<size_t>(64, 2 * open.size());
    }
    open.push_back(r);
    return Recordset(r);
}

// ---------------------------------------------------------------- Recordset

namespace {
// The implementation of an open recordset (3420 when it is closed or was never opened).
RecordsetImpl &live(const std::shared_ptr<RecordsetImpl> &d)
{
    if (!d)
        raise(errObjectInvalid);
    d->ensureOpen();
    return *d;
}
} // namespace

Recordset::Recordset() = default;

bool Recordset::isOpen() const { return d_ && d_->db && d_->db->db; }
int Recordset::Type() const { return d_ ? d_->type : 0; }
QString Recordset::Name() const { return d_ ? d_->name : QString(); }

QString Recordset::Index() const
{
    if (!d_ || d_->indexNo < 0)
        return {};
    return d_->table->indexes[d_->indexNo].name;
}

void Recordset::Index(const QString &name)
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    if (!d_->tableMode)
        raise(errNotSupported);
    int i = d_->table->index(name);
    if (i < 0)
        raise(errNotAnIndex, {name});
    d_->indexNo = i;
    Cursor c{*d_};
    c.dropWalk(true);
    d_->firstPending = true;    // the first record in the new order, read when asked for
}

void Recordset::Seek(const QString &comparison, const QVector<Variant> &key)
{
    RecordsetImpl &r = live(d_);
    if (!r.tableMode)
        raise(errNotSupported);
    if (r.indexNo < 0)
        raise(errNoIndex);
    const IndexInfo &ix = r.table->indexes[r.indexNo];
    const int n = std::min<int>(key.size(), ix.columns.size());
    if (n == 0)
        raise(errInvalidOperation);
    QVector<KeyPart> parts;
    parts.reserve(n);
    for (int i = 0; i < n; ++i) {
        const ColumnInfo &c = r.table->columns[ix.columns[i].column];
        KeyPart p;
        p.expr = r.table->quoted(ix.columns[i].column);
        p.type = c.type;
        p.desc = ix.columns[i].descending;
        try {
            p.value = coerce(key[i], c);
        } catch (const DaoError &) {
            raise(errTypeMismatch);
        }
        parts.push_back(std::move(p));
    }
    const QString op = comparison.trimmed();
    enum { Eq, Ge, Gt, Le, Lt } kind;
    if (op == QLatin1String("="))
        kind = Eq;
    else if (op == QLatin1String(">="))
        kind = Ge;
    else if (op == QLatin1String(">"))
        kind = Gt;
    else if (op == QLatin1String("<="))
        kind = Le;
    else if (op == QLatin1String("<"))
        kind = Lt;
    else
        raise(errInvalidOperation);
    const bool forward = kind == Eq || kind == Ge || kind == Gt;
    // The statement depends on the comparison, the index, the key's length
    // and which of its values are Null: made once for each such shape.
    // Made in one block: a seek is the common read of a record.
    QByteArray shape;
    shape.reserve(16 + n);
    shape.append("seek", 4).append(char('0' + kind));
    appendNumber(shape, r.indexNo);
    shape.append(':');
    appendNullPattern(shape, parts);
    auto build = [&](bool withSql) {
        switch (kind) {
        case Eq: return equality(parts, withSql);
        case Ge: return dao::comparison(parts, true, true, withSql);
        case Gt: return dao::comparison(parts, true, false, withSql);
        case Le: return dao::comparison(parts, false, true, withSql);
        default: return dao::comparison(parts, false, false, withSql);
        }
    };
    Cursor c{r};
    r.editMode = dbEditNone;
    const auto text = [&] {
        return tableStatement(*r.table, shape, [&] {
            return c.selectList() + QStringLiteral(" WHERE ") + build(true).sql + c.orderBy(forward, kind == Eq ? n : 0)
                   + QStringLiteral(" LIMIT 1");
        });
    };
    // Seeks whose records had no field read only test for a record: from
    // the second such in a row the index alone answers.
    if (r.hasCurrent && r.rowFromSeek)
        r.seeksNotRead = r.rowFieldsRead ? 0 : r.seeksNotRead + 1;
    const bool keysOnly = r.seeksNotRead >= 2;
    if (keysOnly)
        shape += 'k';
    const auto keysText = [&] {
        return tableStatement(*r.table, shape, [&] {
            return QStringLiteral("SELECT rowid FROM ") + quoted(r.table->name) + QStringLiteral(" WHERE ") + build(true).sql
                   + c.orderBy(forward, kind == Eq ? n : 0) + QStringLiteral(" LIMIT 1");
        });
    };
    // Else the fields asked of the records seeks found, and the row id, when
    // they are at most half the table's: a record read for most of its fields
    // is read whole, as before any field was asked for (the fields then asked
    // are noted all the same).
    const TableInfo &t = *r.table;
    const bool learning = !keysOnly && t.seekFieldCount < t.columns.size();
    const bool some = learning && t.seekFieldCount > 0 && 2 * t.seekFieldCount <= t.columns.size();
    if (some) {
        shape += 'f';
        appendNumber(shape, t.seekFieldCount);
    }
    const auto someText = [&] {
        return tableStatement(t, shape, [&] {
            QString sql = QStringLiteral("SELECT rowid");
            for (size_t i = 0; i < t.seekFields.size(); ++i)
                if (t.seekFields[i])
                    sql += QStringLiteral(", ") + t.quoted(int(i));
            return sql + QStringLiteral(" FROM ") + quoted(t.name) + QStringLiteral(" WHERE ") + build(true).sql
                   + c.orderBy(forward, kind == Eq ? n : 0) + QStringLiteral(" LIMIT 1");
        });
    };
    const auto pick = [&](const QByteArray &sh) {
        return keysOnly ? r.statement(sh, keysText) : some ? r.statement(sh, someText) : r.statement(sh, text);
    };
    // The record found replaces the current one. The statement standing on
    // that one (this seek's own, the time before) is let go only once the new
    // one has run: the read goes on as one, instead of a new one each time.
    sqlite3_stmt *s = pick(shape);
    if (s == r.rowStatement)
        s = pick(shape + '\'');
    bindKey(s, parts, kind != Eq, kind == Ge || kind == Le);
    int rc;
    try {
        rc = r.db->step(s, r.table->name, false);
    } catch (...) {
        r.dropRowStatement(false);
        c.dropWalk(false);
        r.hasCurrent = false;
        throw;
    }
    if (rc == SQLITE_ROW) {
        c.standOnRow(s);
        r.rowKeysOnly = keysOnly;
        r.rowFieldsLearnt = learning;
        if (some)
            r.rowPlaces = t.seekPlacesNow();
        r.rowFromSeek = true;
        r.noMatch = false;
    } else {
        sqlite3_reset(s);
        r.dropRowStatement(false);
        r.noMatch = true;
        r.firstPending = false;
        r.hasCurrent = false;
        r.eof = true;
    }
    c.dropWalk(false);
}

bool Recordset::NoMatch() const { return d_ && d_->noMatch; }

namespace {

// The first or the last record; 3021 when there is none.
void moveToEnd(RecordsetImpl &r, bool first)
{
    r.editMode = dbEditNone;
    Cursor c{r};
    if (r.tableMode) {
        c.tableMove(first, true);
    } else {
        if (!first) {
            r.startKeeping();   // from the last record one goes back
            c.fetchAll();
        }
        c.statementMove(first ? 0 : r.fetchedCount() - 1, first ? 1 : -1);
        if (!r.hasCurrent)
            r.bof = r.eof = true;
    }
    if (!r.hasCurrent)
        raise(errNoCurrentRecord);
}

} // namespace

void Recordset::MoveFirst() { moveToEnd(live(d_), true); }
void Recordset::MoveLast() { moveToEnd(live(d_), false); }

namespace {

// One record on, forward or back; from beyond an end the walk starts at that end.
void moveOne(RecordsetImpl &r, bool forward)
{
    r.ensureOpen();
    r.settle();
    if (forward ? r.eof : r.bof)
        raise(errNoCurrentRecord);
    r.editMode = dbEditNone;
    Cursor c{r};
    if (r.tableMode) {
        const bool fromEnd = (forward ? r.bof : r.eof) && !r.hasCurrent && !r.currentDeleted;
        c.tableMove(forward, fromEnd);
    } else {
        c.statementMove(forward ? r.pos + 1 : r.pos - 1, forward ? 1 : -1);
    }
    if (forward)
        r.bof = false;
    else
        r.eof = false;
}

} // namespace

void Recordset::MoveNext()
{
    if (!d_)
        raise(errObjectInvalid);
    moveOne(*d_, true);
}

void Recordset::MovePrevious()
{
    if (!d_)
        raise(errObjectInvalid);
    moveOne(*d_, false);
}

void Recordset::Move(long rows)
{
    if (rows == 0) {
        if (d_) {
            d_->settle();
            requireCurrent(*d_);
        }
        return;
    }
    for (long i = 0; i < std::labs(rows); ++i) {
        if (rows > 0)
            MoveNext();
        else
            MovePrevious();
        if (d_->eof || d_->bof)
            break;
    }
}

bool Recordset::Bof() const
{
    if (d_ && d_->db)
        d_->settle();
    return !d_ || d_->bof;
}

bool Recordset::Eof() const
{
    if (d_ && d_->db)
        d_->settle();
    return !d_ || d_->eof;
}

long Recordset::RecordCount() const
{
    RecordsetImpl &r = live(d_);
    if (r.tableMode) {
        Stmt s = r.db->prepare(QStringLiteral("SELECT count(*) FROM ") + quoted(r.table->name));
        r.db->step(s.get(), r.table->name, false);
        return long(sqlite3_column_int64(s.get(), 0));
    }
    Cursor c{r};
    r.startKeeping();
    c.fetchAll();
    return c.liveRowsBefore(r.fetchedCount());
}

long Recordset::AbsolutePosition() const
{
    if (d_ && d_->db)
        d_->settle();
    if (!d_ || !d_->hasCurrent)
        return -1;
    RecordsetImpl &r = *d_;
    Cursor c{r};
    if (!r.tableMode)
        return c.liveRowsBefore(r.pos);
    Predicate pr = comparison(c.orderParts(true), false, false);
    Stmt s = r.db->prepare(QStringLiteral("SELECT count(*) FROM ") + quoted(r.table->name) + QStringLiteral(" WHERE ") + pr.sql);
    bindAll(s.get(), pr.binds);
    r.db->step(s.get(), r.table->name, false);
    return long(sqlite3_column_int64(s.get(), 0));
}

void Recordset::setAbsolutePosition(long pos)
{
    RecordsetImpl &r = live(d_);
    Cursor c{r};
    if (pos < 0)
        raise(errInvalidOperation);
    if (r.tableMode) {
        c.dropWalk(true);
        const QByteArray shape = "offset" + QByteArray::number(r.indexNo);
        sqlite3_stmt *s = r.statement(shape, [&] {
            return tableStatement(*r.table, shape, [&] { return c.selectList() + c.orderBy(true) + QStringLiteral(" LIMIT 1 OFFSET ?"); });
        });
        sqlite3_bind_int64(s, 1, pos);
        const bool found = r.db->step(s, r.table->name, false) == SQLITE_ROW;
        if (found)
            c.readTableRow(s);
        sqlite3_reset(s);
        if (!found)
            raise(errInvalidOperation);
        return;
    }
    if (!r.keyset()) {
        if (!c.ensureRow(pos) || !c.loadRow(pos))
            raise(errInvalidOperation);
        return;
    }
    long live = -1;
    for (long i = 0; c.ensureRow(i); ++i) {
        if (!Cursor::isDeleted(r, i) && ++live == pos) {
            c.loadRow(i);
            return;
        }
    }
    raise(errInvalidOperation);
}

double Recordset::PercentPosition() const
{
    long n = RecordCount();
    long p = AbsolutePosition();
    return n <= 0 || p < 0 ? 0.0 : 100.0 * double(p) / double(n);
}

void Recordset::setPercentPosition(double pct)
{
    long n = RecordCount();
    if (n <= 0)
        return;
    long p = std::clamp(long(pct * n / 100.0), 0L, n - 1);
    setAbsolutePosition(p);
}

QByteArray Recordset::Bookmark() const
{
    if (!d_)
        raise(errObjectInvalid);
    d_->settle();
    requireCurrent(*d_);
    // Whoever takes a bookmark comes back: the rows of a statement are kept
    // from here on, and the row comes back as it was read.
    if (!d_->tableMode)
        d_->startKeeping();
    return bookmarkOf(d_->tableMode ? d_->rowid : qint64(d_->pos));
}

void Recordset::Bookmark(const QByteArray &bm)
{
    RecordsetImpl &r = live(d_);
    const qint64 v = bookmarkValue(bm);
    Cursor c{r};
    r.editMode = dbEditNone;
    if (r.tableMode) {
        c.dropWalk(true);
        sqlite3_stmt *s = c.byRowid();
        sqlite3_bind_int64(s, 1, v);
        const bool found = r.db->step(s, r.table->name, false) == SQLITE_ROW;
        if (found)
            c.readTableRow(s);
        sqlite3_reset(s);
        if (!found)
            raise(errRecordDeleted);
        return;
    }
    if (v < 0 || v >= qint64(r.reachedCount()))
        raise(3159);
    if (Cursor::isDeleted(r, long(v)) || !c.loadRow(long(v)))
        raise(errRecordDeleted);
}

QByteArray Recordset::LastModified() const
{
    if (!d_ || d_->lastModified < 0)
        raise(errNoCurrentRecord);
    return bookmarkOf(d_->lastModified);
}

// ---------------------------------------------------------------- Find

namespace {

Stmt rowCriteria(RecordsetImpl &r, const QString &expr);

void find(RecordsetImpl &r, const QString &criteria, bool forward, bool fromEnd)
{
    r.ensureOpen();
    if (!fromEnd)
        r.settle();
    const QString expr = jetsql::translateExpression(criteria);
    Cursor c{r};
    r.editMode = dbEditNone;
    if (r.tableMode) {
        Predicate pr;
        QString sql = c.selectList() + QStringLiteral(" WHERE (") + expr + QLatin1Char(')');
        if (!fromEnd && r.hasCurrent) {
            pr = comparison(c.orderParts(true), forward, false);
            sql += QStringLiteral(" AND (") + pr.sql + QLatin1Char(')');
        }
        sql += c.orderBy(forward) + QStringLiteral(" LIMIT 1");
        Stmt s = r.db->prepare(sql);
        bindAll(s.get(), pr.binds);
        if (r.db->step(s.get(), r.table->name, false) == SQLITE_ROW) {
            c.dropWalk(true);
            c.readTableRow(s.get());
            r.noMatch = false;
        } else {
            r.noMatch = true;
        }
        return;
    }
    std::function<bool(long)> matches;
    Stmt s;
    QSet<qint64> found;
    if (r.keyset()) {
        // The statement itself says which of its rows meet the criteria.
        Stmt q = r.db->prepare(QStringLiteral("SELECT `__rowid__` FROM (") + r.selectSql + QStringLiteral(") WHERE ") + expr, false);
        for (int k = 0; k < r.params.size(); ++k)
            bindValue(q.get(), k + 1, r.params[k], 0);
        while (r.db->step(q.get(), criteria, false) == SQLITE_ROW)
            found.insert(sqlite3_column_int64(q.get(), 0));
        matches = [&](long i) { return found.contains(r.rowids[size_t(i)]); };
    } else {
        s = rowCriteria(r, expr);
        matches = [&](long i) {
            QVector<Variant> row;
            if (!c.rowValues(i, row))
                return false;
            sqlite3_reset(s.get());
            for (int k = 0; k < r.columnNames.size(); ++k)
                bindValue(s.get(), k + 1, row[k], r.columnTypes.at(k));
            return r.db->step(s.get(), criteria, false) == SQLITE_ROW;
        };
    }
    long i;
    if (forward) {
        i = fromEnd || !r.hasCurrent ? 0 : r.pos + 1;
        for (; c.ensureRow(i); ++i)
            if (!Cursor::isDeleted(r, i) && matches(i) && c.loadRow(i)) {
                r.noMatch = false;
                return;
            }
    } else {
        if (fromEnd || !r.hasCurrent) {
            r.startKeeping();
            c.fetchAll();
            i = r.fetchedCount() - 1;
        } else {
            i = r.pos - 1;
        }
        for (; i >= 0; --i)
            if (!Cursor::isDeleted(r, i) && matches(i) && c.loadRow(i)) {
                r.noMatch = false;
                return;
            }
    }
    r.noMatch = true;
}

// Each kept row's values are put to the criteria in turn.
Stmt rowCriteria(RecordsetImpl &r, const QString &expr)
{
    QStringList cols;
    for (int i = 0; i < r.columnNames.size(); ++i)
        cols << QStringLiteral("?") + (isTextType(r.columnTypes.at(i)) || r.columnTypes.at(i) == 0
                                           ? QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation) : QString())
                    + QStringLiteral(" AS ") + quoted(r.columnNames[i]);
    return r.db->prepare(QStringLiteral("SELECT 1 FROM (SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(") WHERE ") + expr, false);
}

} // namespace

void Recordset::FindFirst(const QString &criteria) { if (!d_) raise(errObjectInvalid); find(*d_, criteria, true, true); }
void Recordset::FindNext(const QString &criteria) { if (!d_) raise(errObjectInvalid); find(*d_, criteria, true, false); }
void Recordset::FindLast(const QString &criteria) { if (!d_) raise(errObjectInvalid); find(*d_, criteria, false, true); }
void Recordset::FindPrevious(const QString &criteria) { if (!d_) raise(errObjectInvalid); find(*d_, criteria, false, false); }

// ---------------------------------------------------------------- editing

void Recordset::AddNew()
{
    RecordsetImpl &r = live(d_);
    requireUpdatable(r);
    const int n = r.columnNames.size();
    r.buffer = QVector<Variant>(n, Variant::null());
    r.dirty = QVector<bool>(n, false);
    for (int i = 0; i < n; ++i) {
        const int tc = r.tableColumn[i];
        if (tc >= 0 && !r.table->columns[tc].defaultValue.isEmpty())
            r.buffer[i] = defaultValueOf(*r.db, r.table->columns[tc]);
    }
    r.editMode = dbEditAdd;
}

void Recordset::Edit()
{
    RecordsetImpl &r = live(d_);
    requireUpdatable(r);
    r.settle();
    requireCurrent(r);
    const int n = r.columnNames.size();
    if (r.tableMode) {
        // Only what changes goes into the buffer: the rest is read from the
        // record as it stands, and only the changed fields are written.
        r.buffer = QVector<Variant>(n);
    } else {
        r.ensureValues();
        r.buffer = r.values;
    }
    r.dirty = QVector<bool>(n, false);
    r.editMode = dbEditInProgress;
}

void Recordset::CancelUpdate()
{
    if (!d_)
        raise(errObjectInvalid);
    if (d_->editMode == dbEditNone)
        raise(errUpdateWithoutEdit);
    d_->editMode = dbEditNone;
}

int Recordset::EditMode() const { return d_ ? d_->editMode : dbEditNone; }
bool Recordset::Updatable() const { return d_ && !d_->readOnly && d_->table; }

void Recordset::Update()
{
    RecordsetImpl &r = live(d_);
    if (r.editMode == dbEditNone)
        raise(errUpdateWithoutEdit);
    const TableInfo &t = *r.table;
    // The checks the engine makes when a record is written.
    for (int i = 0; i < r.buffer.size(); ++i) {
        const int tc = r.tableColumn[i];
        if (tc < 0 || !(r.editMode == dbEditAdd || r.dirty[i]))
            continue;   // an edit checks only what it changes
        const ColumnInfo &c = t.columns[tc];
        const Variant &v = r.buffer[i];
        if (c.required && !c.counter && v.isNull())
            raise(errRequired, {c.name});
        if (isTextType(c.type) && !c.allowZeroLength && !v.isNull() && v.toString().isEmpty() && r.dirty[i])
            raise(errZeroLength, {c.name});
    }
    // Required columns the recordset does not show must have a default (a
    // table-type recordset shows them all).
    if (r.editMode == dbEditAdd && !r.tableMode)
        for (int tc = 0; tc < t.columns.size(); ++tc) {
            const ColumnInfo &c = t.columns[tc];
            if (c.required && !c.counter && c.defaultValue.isEmpty() && !r.tableColumn.contains(tc))
                raise(errRequired, {c.name});
        }
    // The columns written, as a shape for the statement cache (built in
    // place, in one buffer: a row of many columns is written at every save),
    // and the buffer's values they take, bound from where they are.
    QVarLengthArray<int, 128> written, from;
    QVarLengthArray<char, 640> text;
    text.append(r.editMode == dbEditAdd ? "ins:" : "upd:", 4);
    for (int i = 0; i < r.buffer.size(); ++i) {
        const int tc = r.tableColumn[i];
        if (tc < 0 || !(r.dirty[i] || (r.editMode == dbEditAdd && !r.buffer[i].isNull())))
            continue;
        written.append(tc);
        from.append(i);
        char cifre[12];
        const char *fine = std::to_chars(cifre, cifre + sizeof cifre, tc).ptr;
        text.append(cifre, fine - cifre);
        text.append(',');
    }
    const QByteArray shape(text.constData(), text.size());
    const auto bindWritten = [&](sqlite3_stmt *s) {
        for (qsizetype k = 0; k < from.size(); ++k)
            bindValue(s, int(k) + 1, r.buffer[from[k]], t.columns[written[k]].type);
    };
    auto statementFor = [&](auto &&make) { return r.statement(shape, [&] { return tableStatement(t, shape, make); }); };
    Cursor c{r};
    const bool writing = true;
    if (r.editMode == dbEditAdd) {
        sqlite3_stmt *s = statementFor([&] {
            QString text = QStringLiteral("INSERT INTO ") + quoted(t.name);
            QStringList names;
            for (int tc : written)
                names << t.quoted(tc);
            if (names.isEmpty())
                return text + QStringLiteral(" DEFAULT VALUES");
            return text + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                   + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
        });
        bindWritten(s);
        r.db->step(s, t.name, writing);
        sqlite3_reset(s);
        const qint64 newId = sqlite3_last_insert_rowid(r.db->db);
        if (r.tableMode) {
            r.lastModified = newId;
        } else {
            QVector<Variant> row = r.buffer;
            if (r.rowidColumn >= 0)
                row[r.rowidColumn] = Variant(newId);
            for (int i = 0; i < row.size(); ++i)
                if (r.tableColumn[i] >= 0 && t.columns[r.tableColumn[i]].counter)
                    row[i] = Variant(newId);
            // (statements that are not a keyset cannot be written)
            r.written.insert(newId, row);
            r.rowids.push_back(newId);
            r.lastModified = qint64(r.rowids.size()) - 1;
        }
    } else {
        if (!written.isEmpty()) {
            sqlite3_stmt *s = statementFor([&] {
                QStringList sets;
                for (int tc : written)
                    sets << t.quoted(tc) + QStringLiteral(" = ?");
                return QStringLiteral("UPDATE ") + quoted(t.name) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE rowid = ?");
            });
            bindWritten(s);
            sqlite3_bind_int64(s, int(from.size()) + 1, r.rowid);
            if (r.rowStatement) {
                // The record is read again once written: what the statement
                // stands on is not kept on the way (the write ends a read
                // together, which keeps what the recordsets stand on).
                r.dropRowStatement(false);
                r.values.clear();
                r.currentKept = false;
                r.staleRow = true;
            }
            r.db->step(s, t.name, writing);
            sqlite3_reset(s);
            if (sqlite3_changes(r.db->db) == 0)
                raise(errRecordDeleted);
        }
        if (r.tableMode) {
            if (!written.isEmpty()) {
                // The record as written is read again when asked for. The walk
                // goes on from it, unless its place in the walk's order moved.
                bool moved = false;
                if (r.indexNo >= 0)
                    for (const IndexColumn &ic : t.indexes[r.indexNo].columns)
                        moved = moved || written.contains(ic.column);
                r.dropRowStatement(false);
                if (moved)
                    c.dropWalk(false);
                r.values.clear();
                r.currentKept = false;
                r.staleRow = true;
            }
            r.lastModified = r.rowid;
        } else {
            r.written.insert(r.rowid, r.buffer);
            r.values = r.buffer;
            r.lastModified = r.pos;
        }
    }
    r.editMode = dbEditNone;
}

void Recordset::Delete()
{
    RecordsetImpl &r = live(d_);
    requireUpdatable(r);
    r.settle();
    requireCurrent(r);
    r.editMode = dbEditNone;
    // The record's place stays known after it goes: the walk goes on from there.
    if (r.tableMode)
        r.ensureValues();
    sqlite3_stmt *s = r.statement("delete", [&] { return QStringLiteral("DELETE FROM ") + quoted(r.table->name) + QStringLiteral(" WHERE rowid = ?"); });
    sqlite3_bind_int64(s, 1, r.rowid);
    r.db->step(s, r.table->name, true);
    sqlite3_reset(s);
    Cursor c{r};
    r.dropRowStatement(false);
    if (r.tableMode)
        c.dropWalk(false);
    else
        r.rowids[size_t(r.pos)] = std::numeric_limits<qint64>::min();
    r.hasCurrent = false;
    r.currentDeleted = true;
}

void Recordset::Requery()
{
    RecordsetImpl &r = live(d_);
    Recordset fresh = Database(r.db).OpenRecordset(r.name, r.type, r.readOnly ? dbReadOnly : 0, r.params);
    auto keepIndex = r.tableMode ? Index() : QString();
    auto f = fresh.impl();
    r.detach();
    r = std::move(*f);
    f->detach();
    f->db.reset();
    if (!keepIndex.isEmpty())
        Index(keepIndex);
}

void Recordset::Close()
{
    if (!d_)
        return;
    d_->detach();
    d_->db.reset();
}

// ---------------------------------------------------------------- fields of a recordset

namespace {

// A field of the recordset, by its column.
Field makeField(const std::shared_ptr<RecordsetImpl> &r, int column)
{
    auto f = std::make_shared<FieldImpl>();
    f->rs = r;
    f->column = column;
    return Field(std::move(f));
}

struct RecordsetFields : Fields::Source {
    std::shared_ptr<RecordsetImpl> r;
    int first() const { return r->rowidColumn >= 0 ? 1 : 0; }
    int count() const override { return r->columnNames.size() - first(); }
    Field at(int i) const override
    {
        if (i < 0 || i >= count())
            raise(errItemNotFound, {QString::number(i)});
        return makeField(r, i + first());
    }
    int find(const QString &name) const override
    {
        int c = colonnaDi(r->byName, name);
        return c < 0 ? -1 : c - first();
    }
};

} // namespace

dao::Fields Recordset::Fields() const
{
    if (!d_)
        raise(errObjectInvalid);
    auto s = std::make_shared<RecordsetFields>();
    s->r = d_;
    return dao::Fields(s);
}

Field Recordset::Fields(const QString &name) const
{
    if (!d_)
        raise(errObjectInvalid);
    int c = colonnaDi(d_->byName, name);
    if (c < 0) {
        // "Table.Field" and "Table!Field" name a field of the table read.
        QString n = name;
        n.replace(QLatin1Char('!'), QLatin1Char('.'));
        if (n.contains(QLatin1Char('.')))
            c = d_->byName.value(n.section(QLatin1Char('.'), -1).remove(QLatin1Char('[')).remove(QLatin1Char(']')).toLower(), -1);
        if (c < 0)
            raise(errItemNotFound, {name});
    }
    return makeField(d_, c);
}

QString Recordset::FieldName(int i) const
{
    if (!d_)
        raise(errObjectInvalid);
    const int column = i + (d_->rowidColumn >= 0 ? 1 : 0);
    if (i < 0 || column >= d_->columnNames.size())
        raise(errItemNotFound, {QString::number(i)});
    return d_->columnNames[column];
}

Field Recordset::Fields(int i) const
{
    if (!d_)
        raise(errObjectInvalid);
    // The field itself, without the collection made for it.
    RecordsetFields campi;
    campi.r = d_;
    return campi.at(i);
}

} // namespace dao
