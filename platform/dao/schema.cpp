// The catalogue of a database: tables, fields, indexes and stored queries,
// read from the file and written to it.
#include "daoimpl.h"
#include "fieldtypes.h"
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>

namespace dao {

namespace {
const QString kProps = QStringLiteral("MSysKnProps");
const QString kQueries = QStringLiteral("MSysKnQueries");
QString qSchema(const QString &n) { return quoteIdent(n); }
// A field's properties are kept under "Orders|City" and an index's under "Orders||City", so a
// field and an index of the same name do not share entries.
QString fieldObject(const QString &t, const QString &f) { return t + QLatin1Char('|') + f; }
QString indexObject(const QString &t, const QString &i) { return t + QStringLiteral("||") + i; }
// SQLite reserves this prefix for its own tables, such as sqlite_sequence. They are kept out of
// the list of tables.
bool isInternal(const QString &name) { return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); }
// The check of a text field that may not be empty, as its table's definition names it.
QString zeroLengthCheck(const QString &field) { return QStringLiteral("CONSTRAINT ") + qSchema(QStringLiteral("azl:") + field); }
} // namespace

// Gives a position in indexes, or -1. Callers must test for -1 before they use it as a subscript.
int TableInfo::index(const QString &name) const
{
    // Callers mostly spell the name as it is stored: that is found without
    // comparing case-insensitively.
    for (int i = 0; i < indexes.size(); ++i)
        if (indexes[i].name == name)
            return i;
    for (int i = 0; i < indexes.size(); ++i)
        if (indexes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QString &TableInfo::quoted(int column) const
{
    // Built on first use and kept. The number of columns alone tells whether the list is still
    // good, so columns should be settled before the first call. The column passed must be a valid
    // position: it is not checked here.
    if (quotedNames.size() != columns.size()) {
        quotedNames.clear();
        for (const ColumnInfo &c : columns)
            quotedNames << qSchema(c.name);
    }
    return quotedNames[column];
}

const QString &TableInfo::selectList() const
{
    if (selectSql.isEmpty()) {
        // rowid comes first, so in a row read with this statement the table's column i stands at
        // place i + 1.
        QStringList cols{QStringLiteral("rowid")};
        for (int i = 0; i < columns.size(); ++i)
            cols << quoted(i);
        selectSql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + qSchema(name);
    }
    return selectSql;
}

void TableInfo::askedBySeek(int column) const
{
    // Sized once, at the first request. The test below therefore also drops a column that was not
    // there then, as well as a negative one.
    if (seekFields.empty())
        seekFields.assign(size_t(columns.size()), false);
    if (column < 0 || size_t(column) >= seekFields.size() || seekFields[size_t(column)])
        return;
    // The count goes up just when a mark is newly set. It thus equals the number of marks, which
    // seekPlacesNow() relies on to see that the set has changed.
    seekFields[size_t(column)] = true;
    ++seekFieldCount;
}

const QVector<int> &TableInfo::seekPlacesNow() const
{
    // The set only grows: its size tells which it is.
    if (seekPlacesCount != seekFieldCount) {
        // A place is 0 for a field not asked for and counts from 1 for the others, in column
        // order. With columns 0 and 3 of five marked this gives 1, 0, 0, 2, 0; marking column 1 as
        // well gives 1, 2, 0, 3, 0. Places can therefore shift between calls and must not be kept.
        QVector<int> places(columns.size(), 0);
        int n = 0;
        for (size_t c = 0; c < seekFields.size(); ++c)
            if (seekFields[c])
                places[qsizetype(c)] = ++n;
        seekPlaces = std::move(places);
        seekPlacesCount = seekFieldCount;
    }
    return seekPlaces;
}

// ---------------------------------------------------------------- reading

void DatabaseImpl::forgetSchema()
{
    // This drops the cache's hold on the descriptions, not the descriptions themselves: whoever
    // has a shared_ptr to a TableInfo can go on using it, as the functions that rebuild a table
    // do.
    tables.clear();
    translations.clear();
    writes.clear();
    statementColumns.clear();
    // The flags go too, because a rollback may have undone the CREATE TABLE that set them.
    hasPropsTable = hasQueriesTable = false;
    inlineQueriesKnown = false;
    dropIdle();
}

QStringList DatabaseImpl::tableNames()
{
    QStringList names;
    // The catalogue is read again at each call. The order by name is what gives TableDefs its
    // numbering, and views are left out here.
    Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (step(s.get(), QStringLiteral("sqlite_master"), false) == SQLITE_ROW) {
        QString n = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
        if (!isInternal(n))
            names << n;
    }
    return names;
}

bool DatabaseImpl::propsTableExists()
{
    // A table known to exist is not asked for again. A "no" is not remembered, since the table may
    // be made at any later moment.
    if (hasPropsTable)
        return true;
    Stmt e = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '") + kProps + QLatin1Char('\''));
    // count(*) yields one row even when nothing matches, so the column can be read without testing
    // for a row.
    step(e.get(), kProps, false);
    return sqlite3_column_int(e.get(), 0) != 0;
}

QHash<QString, QString> DatabaseImpl::props(const QString &table)
{
    QHash<QString, QString> p;
    if (!propsTableExists())
        return p;
    // The objects named "table|..." in any case: the range of the key (its
    // case-blind order) from "table|" to "table}", '}' coming right after
    // '|', read through the key instead of the whole table.
    Stmt s = prepare(QStringLiteral("SELECT Obj, Prop, Val FROM ") + kProps + QStringLiteral(" WHERE Obj >= ? AND Obj < ?"));
    // For "Orders" the range runs from "Orders|" up to, but without, "Orders}". "Orders|City" and
    // "Orders||PrimaryKey" fall inside it; "Orders2|City" does not, as '2' sorts before '|'.
    const QByteArray da = (table + QLatin1Char('|')).toUtf8(), a = (table + QLatin1Char('}')).toUtf8();
    sqlite3_bind_text(s.get(), 1, da.constData(), int(da.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    while (step(s.get(), kProps, false) == SQLITE_ROW) {
        auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), i))); };
        // The key joins the lower-cased object and the property as written, for instance
        // "orders|city#DefaultValue". Lookups must build it the same way. A property that was
        // never set is simply missing and reads as an empty string.
        p.insert(text(0).toLower() + QLatin1Char('#') + text(1), text(2));
    }
    return p;
}

std::shared_ptr<TableInfo> DatabaseImpl::table(const QString &name, bool mustExist)
{
    ensureOpen();
    // Each spelling a caller asks for is found as it is from its second time
    // on, without lower-casing it again.
    if (auto it = tables.constFind(name); it != tables.constEnd())
        return it.value();
    // The lower-cased name is the entry shared by all spellings. Entries for other spellings point
    // to the same TableInfo, so what one caller marks in it the others see.
    const QString key = name.toLower();
    if (auto it = tables.constFind(key); it != tables.constEnd()) {
        std::shared_ptr<TableInfo> t = it.value();
        tables.insert(name, t);
        return t;
    }
    // Views are found here as well, so callers that want a real table must test isView. The
    // comparison ignores case, and the name as stored is what ends up in TableInfo.
    Stmt m = prepare(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    QByteArray n8 = name.toUtf8();
    sqlite3_bind_text(m.get(), 1, n8.constData(), int(n8.size()), SQLITE_TRANSIENT);
    if (step(m.get(), name, false) != SQLITE_ROW) {
        // A name that is not found leaves nothing in the cache: the next request asks the file
        // again, and a table made meanwhile is found.
        if (mustExist)
            raise(errTableNotFound, {name});
        return nullptr;
    }
    auto t = std::make_shared<TableInfo>();
    t->name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m.get(), 0)));
    t->isView = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(m.get(), 1)), "view") == 0;
    // Whether a text may be empty is the table's own check, which the file
    // enforces whatever its kept properties say.
    const QString definition = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m.get(), 2)));
    // Everything needed has been copied into strings by now. The catalogue statement is let go
    // before the further queries below, and its text pointers with it.
    m = Stmt();
    // One query fetches the properties of all fields and indexes of the table, instead of one for
    // each of them.
    const QHash<QString, QString> p = props(t->name);
    // The properties of one object: its name lower-cased once for all of them.
    auto proprieta = [&p](const QString &object) {
        return [&p, chiave = object.toLower() + QLatin1Char('#')](const char *name) { return p.value(chiave + QLatin1String(name)); };
    };
    {
        // The result columns of table_info used here are 1 for the name, 2 for the declared type,
        // 3 for NOT NULL and 5 for the place in the primary key.
        Stmt s = prepare(QStringLiteral("PRAGMA table_info(") + qSchema(t->name) + QLatin1Char(')'), false);
        while (step(s.get(), t->name, false) == SQLITE_ROW) {
            ColumnInfo c;
            c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 1)));
            ParsedType pt = parseDeclaredType(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 2))));
            // A declared type that is not recognised is treated as text of 255 characters, so that
            // tables made by other programs can still be read.
            c.type = pt.known ? pt.type : dbText;
            c.size = pt.known ? pt.size : 255;
            // The declared type alone does not make a counter: the column must also belong to the
            // primary key.
            c.counter = pt.counter && sqlite3_column_int(s.get(), 5) != 0;
            if (pt.counter && !c.counter)
                c.counter = false;
            c.required = sqlite3_column_int(s.get(), 3) != 0;
            const auto prop = proprieta(fieldObject(t->name, c.name));
            // The constraint's name is searched for in the table's SQL exactly as columnSql()
            // writes it. Changing how zeroLengthCheck() spells it would make existing tables look
            // as if they allowed empty texts.
            c.allowZeroLength = isTextType(c.type) && !definition.contains(zeroLengthCheck(c.name));
            // The default comes from the kept properties, in the form the caller gave it, not from
            // the SQL expression that table_info reports.
            c.defaultValue = prop("DefaultValue");
            c.validationRule = prop("ValidationRule");
            c.validationText = prop("ValidationText");
            if (c.counter)
                t->counterColumn = t->columns.size();
            // The size before the append is the position the column is about to get, so this line
            // must stay ahead of the append.
            t->byName.insert(c.name.toLower(), t->columns.size());
            t->columns << c;
        }
    }
    if (!t->isView) {
        Stmt s = prepare(QStringLiteral("PRAGMA index_list(") + qSchema(t->name) + QLatin1Char(')'), false);
        // The list is read to its end first, so that index_list is not still being stepped through
        // while the columns of the single indexes are queried.
        QVector<std::pair<QString, bool>> physical;
        while (step(s.get(), t->name, false) == SQLITE_ROW)
            physical.push_back({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 1))),
                                sqlite3_column_int(s.get(), 2) != 0});
        for (const auto &[phys, unique] : physical) {
            IndexInfo ix;
            ix.name = logicalIndexName(t->name, phys);
            // An index whose physical name gives no logical name is not shown as one of the
            // table's indexes.
            if (ix.name.isEmpty())
                continue;
            ix.unique = unique;
            const auto prop = proprieta(indexObject(t->name, ix.name));
            // These three flags have no counterpart read from SQLite here and live in the
            // properties alone. Without an entry they read as false; whether the index is unique
            // comes from the index itself.
            ix.primary = prop("Primary") == QLatin1String("1");
            ix.ignoreNulls = prop("IgnoreNulls") == QLatin1String("1");
            ix.required = prop("Required") == QLatin1String("1");
            Stmt x = prepare(QStringLiteral("PRAGMA index_xinfo(") + qSchema(phys) + QLatin1Char(')'), false);
            while (step(x.get(), phys, false) == SQLITE_ROW) {
                // index_xinfo also lists columns that are carried along without being part of the
                // key, such as the rowid at the end.
                if (sqlite3_column_int(x.get(), 5) == 0)   // not a key column
                    continue;
                IndexColumn c;
                c.column = t->column(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(x.get(), 2))));
                c.descending = sqlite3_column_int(x.get(), 3) != 0;
                // An indexed expression has no column name and so no position in the table. It is
                // passed over, as -1 would be used as a subscript later.
                if (c.column >= 0)
                    ix.columns << c;
            }
            t->indexes << ix;
        }
        // Indexes in the order they were made, "PrimaryKey" first.
        std::stable_sort(t->indexes.begin(), t->indexes.end(), [](const IndexInfo &a, const IndexInfo &b) {
            // true counts as greater than false, so primary indexes go first. The sort is stable
            // and leaves the others in the order in which they were read.
            return a.primary > b.primary;
        });
    }
    // Entered under both spellings. The lower-cased one serves any later spelling, the caller's
    // own one saves the conversion next time.
    tables.insert(key, t);
    tables.insert(name, t);
    return t;
}

// ---------------------------------------------------------------- writing

void DatabaseImpl::ensurePropsTable()
{
    if (hasPropsTable)
        return;
    const OwnTablesWrite own(*this);
    // NOCASE on Obj is what lets props() read a range without regard to case. Together with the
    // primary key it also makes "orders|city" and "Orders|City" one entry for INSERT OR REPLACE.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kProps
         + QStringLiteral(" (Obj TEXT NOT NULL COLLATE NOCASE, Prop TEXT NOT NULL, Val TEXT, PRIMARY KEY (Obj, Prop))"));
    // Set after exec() has come back, so a failed CREATE does not leave the flag claiming a table
    // that is not there.
    hasPropsTable = true;
}

void DatabaseImpl::ensureQueriesTable()
{
    if (hasQueriesTable)
        return;
    const OwnTablesWrite own(*this);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kQueries + QStringLiteral(" (Name TEXT PRIMARY KEY, SQL TEXT)"));
    hasQueriesTable = true;
}

void DatabaseImpl::setProp(const QString &object, const QString &prop, const QString &value)
{
    // An empty value is no property: one set before goes, as a property
    // never set reads empty.
    if (value.isEmpty() && !propsTableExists())
        return;
    if (!value.isEmpty())
        ensurePropsTable();
    const OwnTablesWrite own(*this);
    // Both statements number their parameters alike: ?1 is the object and ?2 the property. The two
    // bindings below serve either one, and the value is bound for the INSERT alone, as the DELETE
    // has no ?3.
    Stmt s = prepare(value.isEmpty() ? QStringLiteral("DELETE FROM ") + kProps + QStringLiteral(" WHERE Obj = ?1 AND Prop = ?2")
                                     : QStringLiteral("INSERT OR REPLACE INTO ") + kProps + QStringLiteral(" (Obj, Prop, Val) VALUES (?1, ?2, ?3)"));
    QByteArray o = object.toUtf8(), p = prop.toUtf8(), v = value.toUtf8();
    sqlite3_bind_text(s.get(), 1, o.constData(), int(o.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    if (!value.isEmpty())
        sqlite3_bind_text(s.get(), 3, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    step(s.get(), kProps, true);
}

namespace {

// Writes one column of a CREATE TABLE or ADD COLUMN. What it leaves in the definition is what
// table() later reads back, so the two must be changed together.
QString columnSql(const ColumnInfo &c)
{
    QString s = qSchema(c.name) + QLatin1Char(' ') + declaredType(c.type, c.size, c.counter);
    // A counter ends here: it takes its numbers from SQLite and gets no default, no NOT NULL and
    // no checks.
    if (c.counter)
        return s + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    // The collation belongs to the column, so comparisons, sorting and indexes on it follow the
    // same rule without naming it in each statement.
    if (isTextType(c.type))
        s += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    if (c.required)
        s += QStringLiteral(" NOT NULL");
    const QString d = defaultSql(c.defaultValue);
    if (!d.isEmpty())
        s += QStringLiteral(" DEFAULT ") + d;
    // SQLite does not enforce a declared width, so a check does. With a size of 50 a text of 51
    // characters is refused. NULL passes, because a check whose result is NULL does not count as
    // failed.
    if (c.type == dbText)
        s += QStringLiteral(" CONSTRAINT ") + qSchema(QStringLiteral("len:") + c.name) + QStringLiteral(" CHECK (length(") + qSchema(c.name)
             + QStringLiteral(") <= ") + QString::number(c.size) + QLatin1Char(')');
    // NULL passes this check too: whether a field may be left out is decided by NOT NULL, not
    // here. The constraint's name is how table() recognises the rule.
    if (isTextType(c.type) && !c.allowZeroLength)
        s += QLatin1Char(' ') + zeroLengthCheck(c.name) + QStringLiteral(" CHECK (length(") + qSchema(c.name) + QStringLiteral(") > 0)");
    return s;
}

void writeColumnProps(DatabaseImpl &db, const QString &table, const ColumnInfo &c)
{
    const QString obj = fieldObject(table, c.name);
    // Written as "0" rather than left empty, since setProp() would take an empty value as a
    // request to delete. When the table is read, its own check decides, not this entry.
    db.setProp(obj, QStringLiteral("AllowZeroLength"), c.allowZeroLength ? QStringLiteral("1") : QStringLiteral("0"));
    // Each written as the definition has it now: a property cleared goes.
    db.setProp(obj, QStringLiteral("DefaultValue"), c.defaultValue);
    db.setProp(obj, QStringLiteral("ValidationRule"), c.validationRule);
    db.setProp(obj, QStringLiteral("ValidationText"), c.validationText);
}

void writeIndexProps(DatabaseImpl &db, const QString &table, const IndexInfo &ix)
{
    // Unique is not among the properties, because the index in the file carries it and table()
    // reads it from there.
    const QString obj = indexObject(table, ix.name);
    db.setProp(obj, QStringLiteral("Primary"), ix.primary ? QStringLiteral("1") : QStringLiteral("0"));
    db.setProp(obj, QStringLiteral("IgnoreNulls"), ix.ignoreNulls ? QStringLiteral("1") : QStringLiteral("0"));
    db.setProp(obj, QStringLiteral("Required"), ix.required ? QStringLiteral("1") : QStringLiteral("0"));
}

void dropProps(DatabaseImpl &db, const QString &object)
{
    if (!db.propsTableExists())
        return;
    const OwnTablesWrite own(db);
    // Takes the object itself and everything below it: for "Orders" also "Orders|City" and
    // "Orders||PrimaryKey", for a field just its own entry. Comparing with substr instead of LIKE
    // keeps a % or _ in a name an ordinary character.
    Stmt s = db.prepare(QStringLiteral("DELETE FROM ") + kProps + QStringLiteral(" WHERE Obj = ? OR lower(substr(Obj, 1, ?)) = lower(?)"));
    QByteArray o = object.toUtf8(), prefix = (object + QLatin1Char('|')).toUtf8();
    sqlite3_bind_text(s.get(), 1, o.constData(), int(o.size()), SQLITE_TRANSIENT);
    // The length of the prefix with its '|': for "Orders" it is 7, so "Orders2|City" does not
    // match.
    sqlite3_bind_int(s.get(), 2, int(object.size()) + 1);
    sqlite3_bind_text(s.get(), 3, prefix.constData(), int(prefix.size()), SQLITE_TRANSIENT);
    db.step(s.get(), kProps, true);
}

// A table rebuilt to a new definition, keeping the rows of the columns both share.
void rebuildTable(DatabaseImpl &db, const TableInfo &oldT, const TableInfo &newT)
{
    // The new table is built beside the old one under a passing name, as both may bear the same
    // final name. Several statements depend on each other here, so this must run inside
    // atomically(). oldT must be owned by the caller, because the schema cache is emptied at the
    // end.
    const QString tmp = newT.name + QStringLiteral("~kn");
    QStringList shared;
    // Columns are matched by name, not by position. One that exists only in the new definition
    // starts with its default or NULL, and one that is gone is not copied.
    for (const ColumnInfo &c : newT.columns)
        if (oldT.column(c.name) >= 0)
            shared << qSchema(c.name);
    TableInfo t = newT;
    t.name = tmp;
    db.exec(createTableSql(t));
    // The counter goes on from the old table's last number, not from its
    // last record's: the numbers of records deleted are not given again.
    if (std::any_of(newT.columns.cbegin(), newT.columns.cend(), [](const ColumnInfo &c) { return c.counter; })) {
        const OwnTablesWrite own(db);
        // max() returns a row holding NULL when the old table has no entry. The condition on n
        // drops it, so a table that never had a counter adds nothing.
        Stmt s = db.prepare(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?, n FROM "
                                           "(SELECT max(seq) AS n FROM main.sqlite_sequence WHERE name = ?) WHERE n NOT NULL"));
        const QByteArray n = tmp.toUtf8(), o = oldT.name.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 2, o.constData(), int(o.size()), SQLITE_TRANSIENT);
        db.step(s.get(), newT.name, true);
    }
    // The same list names the target and the source, which keeps the columns paired. The rows must
    // meet the new definition: a text too long for a narrowed field makes the copy fail, and the
    // caller's savepoint undoes everything.
    if (!shared.isEmpty())
        db.exec(QStringLiteral("INSERT INTO ") + qSchema(tmp) + QStringLiteral(" (") + shared.join(QStringLiteral(", "))
                + QStringLiteral(") SELECT ") + shared.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + qSchema(oldT.name));
    // The old table has to go before the renaming, since its name may be the one wanted. Its
    // indexes disappear with it, which frees their names for the ones created below.
    db.exec(QStringLiteral("DROP TABLE ") + qSchema(oldT.name));
    db.exec(QStringLiteral("ALTER TABLE ") + qSchema(tmp) + QStringLiteral(" RENAME TO ") + qSchema(newT.name));
    // The column positions in newT.indexes must refer to newT.columns. Making the indexes after
    // the copy also spares updating them row by row.
    for (const IndexInfo &ix : newT.indexes)
        db.exec(createIndexSql(newT.name, ix, newT));
    db.forgetSchema();
}

// Runs `change` inside a savepoint so that a failure leaves the file as it was.
template <class F> void atomically(DatabaseImpl &db, F change)
{
    // Statements still reading would keep the tables from being changed.
    db.releaseLocks();
    // A savepoint, unlike BEGIN, also works inside a transaction the caller has already opened,
    // and undoes just this change.
    db.exec(QStringLiteral("SAVEPOINT knddl"));
    try {
        change();
        db.exec(QStringLiteral("RELEASE knddl"));
    } catch (...) {
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE has to follow.
            // An error here is swallowed so that the caller gets the one that started it.
            db.exec(QStringLiteral("ROLLBACK TO knddl; RELEASE knddl"));
        } catch (...) {
        }
        // Needed after a failure as well: during the change, descriptions may have been cached, or
        // the property table marked as existing, for a state that is now undone.
        db.forgetSchema();
        throw;
    }
    // The next request reads the new definition from the file. A TableInfo obtained before the
    // call still describes the old one.
    db.forgetSchema();
}

} // namespace

QString createTableSql(const TableInfo &t)
{
    QStringList cols;
    for (const ColumnInfo &c : t.columns)
        cols << columnSql(c);
    return QStringLiteral("CREATE TABLE ") + qSchema(t.name) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The name comes from table, the columns from t. Each position in ix.columns must be valid in t,
// as it is after resolveIndex() or when table() has read it.
QString createIndexSql(const QString &table, const IndexInfo &ix, const TableInfo &t)
{
    QStringList cols;
    for (const IndexColumn &c : ix.columns)
        cols << qSchema(t.columns[c.column].name) + (c.descending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("CREATE ") + (ix.unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
           + qSchema(physicalIndexName(table, ix.name)) + QStringLiteral(" ON ") + qSchema(table) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// ---------------------------------------------------------------- definitions

struct IndexImpl {
    IndexInfo info;
    // Kept by name, so an index can be put together before its table has fields. resolveIndex()
    // turns the names into positions when the index is created.
    QVector<std::pair<QString, bool>> fields;   // name, descending
    // The table holds its indexes by shared_ptr. A weak reference back avoids a circle that would
    // keep both alive for good.
    std::weak_ptr<TableDefImpl> owner;
    bool appended = false;
};

// A table definition has two lives. Until it is appended, its fields and indexes are in the two
// lists here; afterwards the lists are empty and info() answers from the file. Code that works
// with one must look at appended first.
struct TableDefImpl : std::enable_shared_from_this<TableDefImpl> {
    std::shared_ptr<DatabaseImpl> db;
    QString name;
    bool appended = false;
    QVector<ColumnInfo> columns;                  // while being built
    QVector<std::shared_ptr<IndexImpl>> indexes;  // while being built

    // Asked anew by name at each use rather than kept, so a definition in someone's hands sees
    // changes made through another one.
    std::shared_ptr<TableInfo> info() const { return db->table(name); }
};

namespace {

std::shared_ptr<IndexImpl> indexFromInfo(const TableInfo &t, const IndexInfo &ix, const std::shared_ptr<TableDefImpl> &owner)
{
    // The result is a copy of what the file holds. Setters called on it change the copy and not
    // the index in the file.
    auto i = std::make_shared<IndexImpl>();
    i->info = ix;
    for (const IndexColumn &c : ix.columns)
        i->fields.push_back({t.columns[c.column].name, c.descending});
    i->owner = owner;
    i->appended = true;
    return i;
}

IndexInfo resolveIndex(const IndexImpl &i, const TableInfo &t)
{
    IndexInfo ix = i.info;
    // Positions left from another description of the table would be wrong here, so they are always
    // worked out again from the names, in the order in which the fields were added.
    ix.columns.clear();
    for (const auto &[name, desc] : i.fields) {
        int c = t.column(name);
        if (c < 0)
            raise(errItemNotFound, {name});
        ix.columns << IndexColumn{c, desc};
    }
    if (ix.columns.isEmpty())
        raise(3264);   // no field defined
    return ix;
}

void appendTable(DatabaseImpl &db, TableDefImpl &td)
{
    // These tests come before the savepoint, so a definition without a name or fields is refused
    // without touching the file.
    if (td.name.isEmpty() || td.columns.isEmpty())
        raise(3264);
    if (db.table(td.name, false))
        raise(errTableExists, {td.name});
    TableInfo t;
    t.name = td.name;
    for (const ColumnInfo &c : td.columns) {
        // Each column is entered in t before the next one is tested. That is how a name used twice
        // within the same definition is noticed.
        if (t.column(c.name) >= 0)
            raise(3191, {c.name});
        t.byName.insert(c.name.toLower(), t.columns.size());
        t.columns << c;
    }
    atomically(db, [&] {
        db.exec(createTableSql(t));
        for (const ColumnInfo &c : t.columns)
            writeColumnProps(db, t.name, c);
        for (const auto &i : td.indexes) {
            // Resolved against t, which holds the new columns. An index naming an unknown field
            // raises here, and the table just created is rolled back with it.
            IndexInfo ix = resolveIndex(*i, t);
            db.exec(createIndexSql(t.name, ix, t));
            writeIndexProps(db, t.name, ix);
            i->appended = true;
        }
    });
    // Reached only when the file has taken the change. From here on info() describes the table,
    // and the lists used for building it would be a second, ageing copy.
    td.appended = true;
    td.columns.clear();
    td.indexes.clear();
}

void appendColumn(DatabaseImpl &db, const QString &table, const ColumnInfo &c)
{
    auto t = db.table(table);
    if (t->column(c.name) >= 0)
        raise(3191, {c.name});
    atomically(db, [&] {
        // SQLite cannot add a primary key to an existing table, nor a NOT NULL column without a
        // default, so these cases rebuild it. In a table with rows, a required field without a
        // default fails during the copy, as the old rows have no value for it.
        if (c.counter || (c.required && c.defaultValue.isEmpty())) {
            TableInfo n = *t;
            n.byName.insert(c.name.toLower(), n.columns.size());
            // Added at the end, so the column positions in the copied indexes stay right.
            n.columns << c;
            rebuildTable(db, *t, n);
        } else {
            db.exec(QStringLiteral("ALTER TABLE ") + qSchema(t->name) + QStringLiteral(" ADD COLUMN ") + columnSql(c));
        }
        writeColumnProps(db, t->name, c);
    });
}

// Changes one column's definition (type, width, flags) of an existing table.
void changeColumn(DatabaseImpl &db, const QString &table, const QString &column, const std::function<void(ColumnInfo &)> &change)
{
    auto t = db.table(table);
    int i = t->column(column);
    if (i < 0)
        raise(errItemNotFound, {column});
    // The change is made to a copy. The cached description stays as it was if the rebuild fails,
    // and serves as the old side of the rebuild. The change must not alter the column's name, by
    // which the rows are carried over.
    TableInfo n = *t;
    change(n.columns[i]);
    atomically(db, [&] {
        rebuildTable(db, *t, n);
        writeColumnProps(db, n.name, n.columns[i]);
    });
}

} // namespace

// ---------------------------------------------------------------- Field

Field::Field() : d_(std::make_shared<FieldImpl>()) {}

namespace {
const ColumnInfo *boundColumn(const FieldImpl &f)
{
    if (!f.rs)
        return nullptr;
    // A recordset column that comes from no table field, such as an expression, gives null. The
    // property readers then fall back on the field's own definition.
    int tc = f.rs->tableColumn.value(f.column, -1);
    return tc >= 0 ? &f.rs->table->columns[tc] : nullptr;
}

// A field definition of an appended table changes the table itself. A
// recordset's field has no definition to change: refused, not ignored.
void alterDefinition(FieldImpl &f, const std::function<void(ColumnInfo &)> &change)
{
    if (f.rs)
        raise(errInvalidOperation);
    change(f.def);
    // For an appended table each setter rebuilds the table with its rows. Setting several
    // properties is much cheaper before the field is appended, when only def changes.
    if (f.owner && f.owner->appended)
        changeColumn(*f.owner->db, f.owner->name, f.def.name, change);
}
} // namespace

QString Field::Name() const { return d_->rs ? d_->rs->columnNames.value(d_->column) : d_->def.name; }
int Field::Type() const
{
    if (!d_->rs)
        return d_->def.type;
    // A column without a known type holds 0 here and is reported as text.
    int t = d_->rs->columnTypes.value(d_->column);
    return t ? t : dbText;
}
int Field::Size() const
{
    if (!d_->rs)
        return d_->def.type == dbText ? d_->def.size : defaultSize(d_->def.type);
    if (const ColumnInfo *c = boundColumn(*d_))
        return c->type == dbText ? c->size : defaultSize(c->type);
    // For a column that belongs to no table field, the recordset's own record of sizes is all
    // there is.
    return d_->rs->columnSizes.value(d_->column);
}
bool Field::Required() const { const ColumnInfo *c = boundColumn(*d_); return c ? c->required : d_->def.required; }
bool Field::AllowZeroLength() const { const ColumnInfo *c = boundColumn(*d_); return c ? c->allowZeroLength : d_->def.allowZeroLength; }
QString Field::DefaultValue() const { const ColumnInfo *c = boundColumn(*d_); return c ? c->defaultValue : d_->def.defaultValue; }
QString Field::ValidationRule() const { const ColumnInfo *c = boundColumn(*d_); return c ? c->validationRule : d_->def.validationRule; }
QString Field::ValidationText() const { const ColumnInfo *c = boundColumn(*d_); return c ? c->validationText : d_->def.validationText; }
// Where the recordset carries a rowid column, positions are counted as if it were not there:
// column 1 is field 0. A field outside a recordset reports 0.
int Field::OrdinalPosition() const { return d_->rs ? d_->column - (d_->rs->rowidColumn >= 0 ? 1 : 0) : 0; }
long Field::Attributes() const
{
    // Returned alone, before the other bits are put together: in an index field this bit means
    // descending, and mixed with the rest it could be read as fixed width.
    if (!d_->rs && d_->descending)
        return dbDescending;
    const ColumnInfo *c = d_->rs ? boundColumn(*d_) : &d_->def;
    long a = dbUpdatableField;
    if (c && c->type != dbText && c->type != dbMemo)
        a |= dbFixedField;
    else
        a |= dbVariableField;
    if (c && c->counter)
        a |= dbAutoIncrField;
    return a;
}

void Field::setName(const QString &n) { d_->def.name = n; }
// A text field keeps the size it has; any other type takes the default size for it, so a width set
// for text does not linger.
void Field::setType(int t) { alterDefinition(*d_, [t](ColumnInfo &c) { c.type = t; c.size = t == dbText ? c.size : defaultSize(t); }); }
void Field::setSize(int s) { alterDefinition(*d_, [s](ColumnInfo &c) { c.size = s; }); }
void Field::setRequired(bool r) { alterDefinition(*d_, [r](ColumnInfo &c) { c.required = r; }); }
void Field::setAllowZeroLength(bool a) { alterDefinition(*d_, [a](ColumnInfo &c) { c.allowZeroLength = a; }); }
void Field::setDefaultValue(const QString &v) { alterDefinition(*d_, [v](ColumnInfo &c) { c.defaultValue = v; }); }
void Field::setValidationRule(const QString &v) { alterDefinition(*d_, [v](ColumnInfo &c) { c.validationRule = v; }); }
void Field::setValidationText(const QString &v) { alterDefinition(*d_, [v](ColumnInfo &c) { c.validationText = v; }); }
// Acts on the definition in hand and not on a table in the file, so the counter flag has to be set
// before the field is appended. A call without that flag does not take it back.
void Field::setAttributes(long a)
{
    // The same bit marks a descending field of an index and a fixed-width field of a table.
    if (a & dbAutoIncrField)
        d_->def.counter = true;
    d_->descending = (a & dbDescending) != 0;
}

Variant Field::Value() const
{
    if (!d_->rs)
        raise(errInvalidOperation);
    return recordsetValue(*d_->rs, d_->column);
}

bool Field::ValueFits() const
{
    const int type = Type();
    if (HoldsAnyValue(type))
        return true;
    // A column of each type, made once: a record's fields are checked at every read.
    static const std::array<ColumnInfo, dbMemo + 1> kDelTipo = [] {
        // One entry for each number from 0 to dbMemo, so the type itself is the subscript. Just
        // the type is filled in; the other members keep their defaults.
        std::array<ColumnInfo, dbMemo + 1> a;
        for (size_t t = 0; t < a.size(); ++t)
            a[t].type = int(t);
        return a;
    }();
    try {
        if (type >= 0 && type <= dbMemo) {
            // The converted value is thrown away: what counts is whether the conversion raises a
            // DaoError. Other exceptions are not caught and reach the caller.
            fitForColumn(Value(), kDelTipo[size_t(type)]);
        } else {
            ColumnInfo c;
            c.type = type;
            fitForColumn(Value(), c);
        }
        return true;
    } catch (const DaoError &) {
        return false;
    }
}

void Field::setValue(const Variant &v)
{
    if (!d_->rs)
        raise(errInvalidOperation);
    setRecordsetValue(*d_->rs, d_->column, v);
}

// ---------------------------------------------------------------- Fields collection

int Fields::Count() const { return s_->count(); }
Field Fields::operator[](int i) const { return s_->at(i); }
Field Fields::operator[](const QString &name) const
{
    int i = s_->find(name);
    if (i < 0)
        raise(errItemNotFound, {name});
    return s_->at(i);
}
bool Fields::contains(const QString &name) const { return s_->find(name) >= 0; }
void Fields::Append(const Field &f) { s_->append(f); }
void Fields::Delete(const QString &name) { s_->remove(name); }

namespace {

struct TableFields : Fields::Source {
    std::shared_ptr<TableDefImpl> t;
    // Chooses between the file and the definition being built, so the methods below need not care.
    // Positions hold for the moment of the call and may change when a field is removed.
    QVector<ColumnInfo> cols() const { return t->appended ? t->info()->columns : t->columns; }
    int count() const override { return cols().size(); }
    Field at(int i) const override
    {
        auto c = cols();
        if (i < 0 || i >= c.size())
            raise(errItemNotFound, {QString::number(i)});
        auto f = std::make_shared<FieldImpl>();
        f->def = c[i];
        // The field gets a copy of the definition. The owner is what allows alterDefinition() to
        // carry a later change through to an appended table.
        f->owner = t;
        return Field(f);
    }
    int find(const QString &name) const override
    {
        auto c = cols();
        for (int i = 0; i < c.size(); ++i)
            if (c[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void append(const Field &f) override
    {
        ColumnInfo c = f.impl()->def;
        if (c.name.isEmpty())
            raise(3264);
        if (t->appended) {
            appendColumn(*t->db, t->name, c);
        } else {
            if (find(c.name) >= 0)
                raise(3191, {c.name});
            t->columns << c;
        }
        // Set last: a field that was refused above remains without an owner.
        f.impl()->owner = t;
    }
    void remove(const QString &name) override
    {
        if (!t->appended) {
            int i = find(name);
            if (i < 0)
                raise(errItemNotFound, {name});
            t->columns.remove(i);
            return;
        }
        auto info = t->info();
        int i = info->column(name);
        if (i < 0)
            raise(errItemNotFound, {name});
        // Checked before anything is changed. It also guarantees that the remaining indexes can be
        // carried over, since none of them uses the field that goes.
        for (const IndexInfo &ix : info->indexes)
            for (const IndexColumn &c : ix.columns)
                if (c.column == i)
                    raise(3280);   // a field that is part of an index
        // Started empty instead of copied, because all positions after the removed column move up
        // by one and byName must hold the new ones.
        TableInfo n;
        n.name = info->name;
        for (int k = 0; k < info->columns.size(); ++k)
            if (k != i) {
                n.byName.insert(info->columns[k].name.toLower(), n.columns.size());
                n.columns << info->columns[k];
            }
        // Index columns are translated by name. With fields A, B and C and an index on C, removing
        // B turns its column from 2 into 1.
        for (IndexInfo ix : info->indexes) {
            for (IndexColumn &c : ix.columns)
                c.column = n.column(info->columns[c.column].name);
            n.indexes << ix;
        }
        atomically(*t->db, [&] {
            rebuildTable(*t->db, *info, n);
            // Only this field's entries go. The other fields' properties are filed by name and
            // stay valid through the rebuild.
            dropProps(*t->db, fieldObject(n.name, name));
        });
    }
};

struct IndexFields : Fields::Source {
    std::shared_ptr<IndexImpl> ix;
    int count() const override { return ix->fields.size(); }
    Field at(int i) const override
    {
        if (i < 0 || i >= ix->fields.size())
            raise(errItemNotFound, {QString::number(i)});
        auto f = std::make_shared<FieldImpl>();
        // An index field knows its name and direction but neither type nor owner, so setters on it
        // do not reach a table.
        f->def.name = ix->fields[i].first;
        f->descending = ix->fields[i].second;
        return Field(f);
    }
    int find(const QString &name) const override
    {
        for (int i = 0; i < ix->fields.size(); ++i)
            if (ix->fields[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void append(const Field &f) override
    {
        // The columns of an index in the file cannot be changed; it has to be deleted and made
        // again. Before that, names are taken unchecked and tested by resolveIndex().
        if (ix->appended)
            raise(errNotSupported);
        ix->fields.push_back({f.impl()->def.name, f.impl()->descending});
    }
};

} // namespace

// ---------------------------------------------------------------- Index

Index::Index() : d_(std::make_shared<IndexImpl>()) {}
QString Index::Name() const { return d_->info.name; }
bool Index::Primary() const { return d_->info.primary; }
bool Index::Unique() const { return d_->info.unique; }
bool Index::Required() const { return d_->info.required; }
bool Index::IgnoreNulls() const { return d_->info.ignoreNulls; }
void Index::setName(const QString &n) { d_->info.name = n; }
// A primary index has to be unique, so setting one sets the other. Clearing Primary leaves Unique
// as it is.
void Index::setPrimary(bool v) { d_->info.primary = v; if (v) d_->info.unique = true; }
void Index::setUnique(bool v) { d_->info.unique = v; }
void Index::setRequired(bool v) { d_->info.required = v; }
void Index::setIgnoreNulls(bool v) { d_->info.ignoreNulls = v; }
dao::Fields Index::Fields() const
{
    auto s = std::make_shared<IndexFields>();
    s->ix = d_;
    return dao::Fields(s);
}
Field Index::CreateField(const QString &name)
{
    Field f;
    f.setName(name);
    return f;
}
QStringList Index::fieldNames() const
{
    QStringList n;
    for (const auto &f : d_->fields)
        n << f.first;
    return n;
}

int Indexes::Count() const { return t_->appended ? t_->info()->indexes.size() : t_->indexes.size(); }
Index Indexes::operator[](int i) const
{
    if (t_->appended) {
        auto info = t_->info();
        if (i < 0 || i >= info->indexes.size())
            raise(errItemNotFound, {QString::number(i)});
        // For an appended table each access builds a new Index from the file's description. While
        // a table is being built, the Index returned below shares its data with the definition, so
        // changes to it count.
        return Index(indexFromInfo(*info, info->indexes[i], t_));
    }
    if (i < 0 || i >= t_->indexes.size())
        raise(errItemNotFound, {QString::number(i)});
    return Index(t_->indexes[i]);
}
Index Indexes::operator[](const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        Index ix = (*this)[i];
        if (ix.Name().compare(name, Qt::CaseInsensitive) == 0)
            return ix;
    }
    raise(errItemNotFound, {name});
}
bool Indexes::contains(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
void Indexes::Append(const Index &ix)
{
    if (ix.Name().isEmpty())
        raise(3264);
    if (contains(ix.Name()))
        raise(errObjectExists, {ix.Name()});
    // As long as the table is not in the file, the index is just noted. Its field names are tested
    // when appendTable() creates it, so fields may still be added after it.
    if (!t_->appended) {
        ix.impl()->owner = t_;
        t_->indexes << ix.impl();
        return;
    }
    auto info = t_->info();
    // Resolved before the savepoint, so an unknown field leaves the file untouched. Rows that
    // break a unique index make the CREATE below fail, and that is rolled back.
    IndexInfo r = resolveIndex(*ix.impl(), *info);
    atomically(*t_->db, [&] {
        t_->db->exec(createIndexSql(info->name, r, *info));
        writeIndexProps(*t_->db, info->name, r);
    });
    ix.impl()->appended = true;
}
void Indexes::Delete(const QString &name)
{
    if (!t_->appended) {
        for (int i = 0; i < t_->indexes.size(); ++i)
            if (t_->indexes[i]->info.name.compare(name, Qt::CaseInsensitive) == 0) {
                t_->indexes.remove(i);
                return;
            }
        raise(errItemNotFound, {name});
    }
    auto info = t_->info();
    int i = info->index(name);
    if (i < 0)
        raise(errItemNotFound, {name});
    atomically(*t_->db, [&] {
        // The name as stored is used instead of the caller's spelling. info is held here, so it
        // outlasts any clearing of the cache.
        t_->db->exec(QStringLiteral("DROP INDEX ") + qSchema(physicalIndexName(info->name, info->indexes[i].name)));
        dropProps(*t_->db, indexObject(info->name, info->indexes[i].name));
    });
}

// ---------------------------------------------------------------- TableDef

TableDef::TableDef() = default;
QString TableDef::Name() const { return d_ ? d_->name : QString(); }
void TableDef::setName(const QString &n)
{
    if (!d_)
        raise(errObjectInvalid);
    // A change of case alone counts as a renaming, while the same spelling does nothing. The next
    // test lets "Orders" become "ORDERS", though the lookup finds a table of that name: the table
    // itself.
    if (d_->appended && n.compare(d_->name, Qt::CaseSensitive) != 0) {
        auto info = d_->info();
        if (d_->db->table(n, false) && n.compare(d_->name, Qt::CaseInsensitive) != 0)
            raise(errTableExists, {n});
        atomically(*d_->db, [&] {
            TableInfo renamed = *info;
            renamed.name = n;
            // The rebuild also gives the indexes physical names made from the new table name,
            // which table() needs to recognise them.
            rebuildTable(*d_->db, *info, renamed);
            // A table that never had properties may be in a file without the property table, and
            // the UPDATE could not be prepared then.
            d_->db->ensurePropsTable();
            const OwnTablesWrite own(*d_->db);
            // Replaces the table's part of each key and keeps the rest. Renaming "Orders" to
            // "Sales", both numbers are 7: the first 7 characters are compared with "orders|", and
            // substr from 7 on leaves "|City", giving "Sales|City".
            Stmt s = d_->db->prepare(QStringLiteral("UPDATE ") + kProps + QStringLiteral(" SET Obj = ? || substr(Obj, ?) WHERE lower(substr(Obj, 1, ?)) = lower(?)"));
            QByteArray nn = n.toUtf8(), on = (info->name + QLatin1Char('|')).toUtf8();
            sqlite3_bind_text(s.get(), 1, nn.constData(), int(nn.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s.get(), 2, int(info->name.size()) + 1);
            sqlite3_bind_int(s.get(), 3, int(info->name.size()) + 1);
            sqlite3_bind_text(s.get(), 4, on.constData(), int(on.size()), SQLITE_TRANSIENT);
            d_->db->step(s.get(), kProps, true);
        });
    }
    // After a failed change this line is not reached, so the definition goes on pointing to the
    // table under its old name.
    d_->name = n;
}
dao::Fields TableDef::Fields() const
{
    if (!d_)
        raise(errObjectInvalid);
    auto s = std::make_shared<TableFields>();
    s->t = d_;
    return dao::Fields(s);
}
dao::Indexes TableDef::Indexes() const
{
    if (!d_)
        raise(errObjectInvalid);
    return dao::Indexes(d_);
}
Field TableDef::CreateField(const QString &name, int type, int size)
{
    Field f;
    f.impl()->def.name = name;
    f.impl()->def.type = type;
    // The size counts for text alone, where zero or less means 50. Other types ignore it and take
    // their default.
    f.impl()->def.size = type == dbText ? (size > 0 ? size : 50) : defaultSize(type);
    return f;
}
Index TableDef::CreateIndex(const QString &name)
{
    Index ix;
    ix.setName(name);
    return ix;
}
long TableDef::RecordCount() const
{
    // A definition not yet in the file has no rows to count and reports 0 instead of raising an
    // error.
    if (!d_ || !d_->appended)
        return 0;
    Stmt s = d_->db->prepare(QStringLiteral("SELECT count(*) FROM ") + qSchema(d_->info()->name));
    d_->db->step(s.get(), d_->name, false);
    return long(sqlite3_column_int64(s.get(), 0));
}
long TableDef::Attributes() const
{
    // Where long has 32 bits this value is negative, so callers should test it with & and not by
    // comparing it with zero.
    return d_ && isSystemTable(d_->name) ? long(0x80000002) : 0;
}

int TableDefs::Count() const { return db_->tableNames().size(); }
TableDef TableDefs::operator[](int i) const
{
    // The number is a place in the list sorted by name. Creating or deleting a table shifts the
    // ones after it, so a loop that deletes should work from a list of names.
    QStringList n = db_->tableNames();
    if (i < 0 || i >= n.size())
        raise(errItemNotFound, {QString::number(i)});
    return (*this)[n[i]];
}
TableDef TableDefs::operator[](const QString &name) const
{
    auto info = db_->table(name, false);
    // table() finds views too; here they count as not found, in step with Count() and contains().
    if (!info || info->isView)
        raise(errItemNotFound, {name});
    auto t = std::make_shared<TableDefImpl>();
    t->db = db_;
    t->name = info->name;
    t->appended = true;
    return TableDef(t);
}
bool TableDefs::contains(const QString &name) const
{
    auto info = db_->table(name, false);
    return info && !info->isView;
}
void TableDefs::Append(const TableDef &t)
{
    if (!t.impl())
        raise(errObjectInvalid);
    // The definition may have been made without a database. It needs this one from now on, as
    // info() and later changes go through it.
    t.impl()->db = db_;
    appendTable(*db_, *t.impl());
}
void TableDefs::Delete(const QString &name)
{
    auto info = db_->table(name, false);
    if (!info || info->isView)
        raise(errItemNotFound, {name});
    atomically(*db_, [&] {
        db_->exec(QStringLiteral("DROP TABLE ") + qSchema(info->name));
        // DROP TABLE removes the indexes but knows nothing of the properties. Left behind, they
        // would apply to a later table of the same name.
        dropProps(*db_, info->name);
    });
}
// Table definitions already handed out stay usable, as they ask for their table by name and get it
// freshly read.
void TableDefs::Refresh() { db_->forgetSchema(); }

TableDef Database::CreateTableDef(const QString &name)
{
    if (!d_)
        raise(errObjectInvalid);
    // Nothing is written yet: the table exists in memory until TableDefs::Append() creates it
    // together with its fields and indexes.
    auto t = std::make_shared<TableDefImpl>();
    t->db = d_;
    t->name = name;
    return TableDef(t);
}

dao::TableDefs Database::TableDefs() const
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    return dao::TableDefs(d_);
}

} // namespace dao
