// Statements run on a database, and its stored queries.
#include "daoimpl.h"
#include "fieldtypes.h"
#include <QFile>

namespace dao {

namespace {

// Runs SQL against a DatabaseImpl once jetsql has translated it, and keeps named queries in the
// MSysKnQueries table, with a view beside a selection where one can be made. Database::Execute
// routes a statement by its kind to selectInto, runDefinition or runUpdate, or runs it directly,
// and leaves the row count in the shared DatabaseImpl. A QueryDef holds a text and its parameter
// values and hands both to Database to be run. QueryDefs finds, adds and removes the stored
// queries through queryNames, querySql and storeQuery.
QString q(const QString &n) { return quoteIdent(n); }

// SELECT ... INTO: the new table takes the types of the columns read.
void selectInto(DatabaseImpl &db, const jetsql::Translation &t, const QVector<Variant> &params)
{
    if (!t.intoDatabase.isEmpty())
        raise(errNotSupported);
    if (db.table(t.intoTable, false))
        raise(errTableExists, {t.intoTable});
    Stmt s = db.prepare(t.sql, false);
    for (int i = 0; i < params.size(); ++i)
        bindValue(s.get(), i + 1, params[i], 0);
    const int n = sqlite3_column_count(s.get());
    // One step is taken only to look at the first row. A computed column such as count(*) has no
    // declared type, so the storage class of its first value decides: an integer gives dbLong.
    // With no row, or a Null there, the column becomes dbMemo.
    const bool hasRow = db.step(s.get(), t.sql, false) == SQLITE_ROW;
    TableInfo info;
    info.name = t.intoTable;
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = QString::fromUtf8(sqlite3_column_name(s.get(), i));
        int size = 0;
        int type = typeOfDeclared(sqlite3_column_decltype(s.get(), i), &size);
        if (type == 0) {
            switch (hasRow ? sqlite3_column_type(s.get(), i) : SQLITE_NULL) {
            case SQLITE_INTEGER: type = dbLong; break;
            case SQLITE_FLOAT: type = dbDouble; break;
            case SQLITE_BLOB: type = dbLongBinary; break;
            case SQLITE_TEXT: type = dbText; size = 255; break;
            default: type = dbMemo; break;
            }
        }
        c.type = type;
        c.size = type == dbText ? (size > 0 ? size : 255) : defaultSize(type);
        c.allowZeroLength = true;
        // Two columns of one name cannot stand in a table. For SELECT a, a the second has i = 1
        // and becomes Expr0001; the INSERT below matches columns by position, so the new name does
        // not disturb it.
        if (info.column(c.name) >= 0)
            c.name = QStringLiteral("Expr%1").arg(i, 4, 10, QLatin1Char('0'));
        info.byName.insert(c.name.toLower(), info.columns.size());
        info.columns << c;
    }
    // The first run may still stand on a row. It is let go before the table is made and the same
    // SELECT is run again from its start.
    s = Stmt();
    db.exec(createTableSql(info));
    // The selection runs a second time, now in full, as a new statement, so the parameters have to
    // be bound again.
    Stmt ins = db.prepare(QStringLiteral("INSERT INTO ") + q(info.name) + QLatin1Char(' ') + t.sql, false);
    for (int i = 0; i < params.size(); ++i)
        bindValue(ins.get(), i + 1, params[i], 0);
    db.step(ins.get(), t.sql, true);
    db.recordsAffected = sqlite3_changes(db.db);
    db.forgetSchema();
}

// Without dbFailOnError the engine leaves out the rows a unique index
// refuses and writes the others (an INSERT is written so by checkedWrite).
QString tolerant(const QString &sql)
{
    static const QString upd = QStringLiteral("UPDATE ");
    QString s = sql.trimmed();
    // Only a text that begins with UPDATE is changed: "UPDATE t SET n = 1" becomes "UPDATE OR
    // IGNORE t SET n = 1". Another text is returned as it came, untrimmed.
    if (s.startsWith(upd, Qt::CaseInsensitive))
        return QStringLiteral("UPDATE OR IGNORE ") + s.mid(upd.size());
    return sql;
}

// Definitions run through the same objects as TableDefs, so that every
// property the engine keeps (widths, keys, zero-length texts) is written alike.
Field fieldFrom(TableDef &t, const jetsql::Translation::Column &c)
{
    Field f = t.CreateField(c.name, c.type, c.size);
    if (c.counter)
        f.setAttributes(dbAutoIncrField);
    f.setRequired(c.required);
    return f;
}

// Builds the index on the table it will belong to but does not add it there: the caller appends
// it. A primary key is made unique even when the definition does not say so.
Index indexFrom(TableDef &t, const jetsql::Translation::IndexDef &d)
{
    Index ix = t.CreateIndex(d.name);
    ix.setPrimary(d.primary);
    ix.setUnique(d.unique || d.primary);
    ix.setRequired(d.required);
    ix.setIgnoreNulls(d.ignoreNulls);
    for (int i = 0; i < d.fields.size(); ++i) {
        Field f = ix.CreateField(d.fields[i]);
        // The list of descending flags may be shorter than the list of fields; value(i) gives
        // false past its end, which leaves the column ascending.
        if (d.descending.value(i))
            f.setAttributes(dbDescending);
        ix.Fields().Append(f);
    }
    return ix;
}

// The first switch deals with the kinds that stand on their own and returns; what falls through it
// is an ALTER TABLE, told apart by t.alter once the table is known to exist. Constraints are kept
// as indexes, so adding or dropping one works on Indexes().
void runDefinition(Database &database, const jetsql::Translation &t)
{
    using A = jetsql::Translation::Alter;
    dao::TableDefs defs = database.TableDefs();
    switch (t.kind) {
    case jetsql::Kind::CreateTable: {
        // The definition gets its fields first, then the indexes that name them, and is appended
        // last, when it is complete.
        TableDef td = database.CreateTableDef(t.table);
        for (const auto &c : t.columns)
            td.Fields().Append(fieldFrom(td, c));
        for (const auto &i : t.indexes)
            td.Indexes().Append(indexFrom(td, i));
        defs.Append(td);
        return;
    }
    case jetsql::Kind::DropTable:
        if (!defs.contains(t.table))
            raise(errTableNotFound, {t.table});
        defs.Delete(t.table);
        return;
    case jetsql::Kind::CreateIndex: {
        if (!defs.contains(t.table))
            raise(errTableNotFound, {t.table});
        TableDef td = defs[t.table];
        for (const auto &i : t.indexes)
            td.Indexes().Append(indexFrom(td, i));
        return;
    }
    case jetsql::Kind::DropIndex:
        if (!defs.contains(t.table))
            raise(errTableNotFound, {t.table});
        defs[t.table].Indexes().Delete(t.index);
        return;
    default:
        break;
    }
    if (!defs.contains(t.table))
        raise(errTableNotFound, {t.table});
    TableDef td = defs[t.table];
    switch (t.alter) {
    case A::AddColumn:
        for (const auto &c : t.columns)
            td.Fields().Append(fieldFrom(td, c));
        return;
    case A::DropColumn:
        td.Fields().Delete(t.column);
        return;
    case A::AlterColumn: {
        const auto &c = t.columns.value(0);
        Field f = td.Fields()[t.column];
        f.setType(c.type);
        // Only a text takes its width from the statement; for another type the size given is not
        // applied.
        if (c.type == dbText)
            f.setSize(c.size);
        return;
    }
    case A::AddConstraint:
        for (const auto &i : t.indexes)
            td.Indexes().Append(indexFrom(td, i));
        return;
    case A::DropConstraint:
        td.Indexes().Delete(t.index);
        return;
    default:
        raise(errSyntax, {t.sql});
    }
}

// These are extended result codes, so the test works only on a code that has not been cut down to
// its low byte: there both become plain SQLITE_CONSTRAINT, as a missing required value does too.
bool uniqueFailure(int rc) { return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY; }

// An UPDATE applied in steps, for one that collides with itself row by row
// (row numbers shifted by one): the rows it changes are kept aside with their
// new values, taken out of the table and put back, all in one savepoint, so
// that the unique indexes judge the result as a whole. False, with nothing
// changed, when the result itself holds a duplicate key.
bool updateInSteps(DatabaseImpl &db, const jetsql::Translation &t, const QVector<Variant> &params)
{
    const auto table = db.table(t.table, false);
    // A view, a table of another file or an UPDATE without its parsed columns is declined here,
    // before anything is touched, and runUpdate goes on to treat the first failure itself.
    if (!table || table->isView || !t.externalDatabase.isEmpty() || t.update.columns.isEmpty())
        return false;
    const auto &u = t.update;
    QStringList kept, newValues, names;
    for (int c = 0; c < table->columns.size(); ++c) {
        const QString &name = table->quoted(c);
        int k = 0;
        while (k < u.columns.size() && u.columns[k].compare(name, Qt::CaseInsensitive) != 0)
            ++k;
        // One entry is made for each column, in table order: the new expression where the UPDATE
        // sets the column, else its present value. For columns id, n, t and SET n = n + 1 the list
        // reads id, n + 1, t.
        newValues << (k < u.columns.size() ? u.values[k] : u.target + QLatin1Char('.') + name);
        names << name;
    }
    const QString shift = QStringLiteral("temp.`kn_shift`");
    // A counter column is the row id itself and is already among the names. Without one the row id
    // is carried along explicitly, so that each row comes back under the id it had, which
    // recordsets use to find it.
    const QString rowid = table->counterColumn >= 0 ? QString() : QStringLiteral("rowid, ");
    const QString keptRowid = table->counterColumn >= 0 ? QString() : QStringLiteral("`kn_rowid`, ");
    db.exec(QStringLiteral("SAVEPOINT knshift"));
    try {
        // WHERE 0 takes the columns but no rows. The row id comes first and the table's columns
        // follow in their order, as the next INSERT, which names no columns, expects.
        db.exec(QStringLiteral("CREATE TEMP TABLE `kn_shift` AS SELECT rowid AS `kn_rowid`, * FROM ") + q(table->name)
                + QStringLiteral(" WHERE 0"));
        Stmt keep = db.prepare(t.with + QStringLiteral("INSERT INTO ") + shift + QStringLiteral(" SELECT ") + u.target
                                   + QStringLiteral(".rowid, ") + newValues.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                   + u.target + (u.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + u.where),
                               false);
        bindParameters(keep.get(), t, params);
        db.step(keep.get(), t.sql, true);
        // Read now, because the DELETE and the INSERT that follow each set the change count anew.
        const long affected = sqlite3_changes(db.db);
        keep = Stmt();
        // Every changed row leaves before one returns. With unique keys 1, 2, 3 raised by one, a
        // plain UPDATE may write 2 while the old 2 is still there; here 2, 3, 4 go into a table
        // that no longer holds the old keys.
        db.exec(QStringLiteral("DELETE FROM ") + q(table->name) + QStringLiteral(" WHERE rowid IN (SELECT `kn_rowid` FROM ")
                + shift + QLatin1Char(')'));
        Stmt back = db.prepare(QStringLiteral("INSERT INTO ") + q(table->name) + QStringLiteral(" (") + rowid + names.join(QStringLiteral(", "))
                                   + QStringLiteral(") SELECT ") + keptRowid + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + shift,
                               false);
        // The code is wanted here rather than an exception: a duplicate in the final result is an
        // answer for the caller, another failure is an error to raise.
        const int rc = db.stepRaw(back.get(), true);
        back = Stmt();
        if (rc != SQLITE_DONE) {
            db.exec(QStringLiteral("ROLLBACK TO knshift; RELEASE knshift"));
            if (uniqueFailure(rc))
                return false;
            db.fail(rc, t.sql, true);
        }
        db.exec(QStringLiteral("DROP TABLE ") + shift + QStringLiteral("; RELEASE knshift"));
        db.recordsAffected = affected;
        return true;
    } catch (...) {
        // The result is ignored on purpose: the exception under way must reach the caller. When
        // the savepoint was already rolled back and released above, this finds none and changes
        // nothing.
        sqlite3_exec(db.db, "ROLLBACK TO knshift; RELEASE knshift", nullptr, nullptr, nullptr);
        throw;
    }
}

// The engine checked its unique indexes at the end of a statement, SQLite
// does it row by row: an UPDATE that fails on a unique index is applied again
// in steps. Without dbFailOnError the rows that cannot be written are left
// out and the others written, as before.
void runUpdate(DatabaseImpl &db, const jetsql::Translation &t, const QVector<Variant> &params, bool failOnError)
{
    // Declared before the statements so that it is destroyed after them: SQLite does not detach a
    // database that a statement is still using.
    ExternalFile external(db, t.externalDatabase);
    int rc;
    {
        Stmt s = db.prepare(t.sql, t.externalDatabase.isEmpty());
        bindParameters(s.get(), t, params);
        rc = db.stepRaw(s.get(), true);
        if (rc == SQLITE_DONE) {
            db.recordsAffected = sqlite3_changes(db.db);
            return;
        }
        sqlite3_reset(s.get());
    }
    if (uniqueFailure(rc) && updateInSteps(db, t, params))
        return;
    // The low byte is the primary code: 2067, a unique failure, and 1299, a missing required
    // value, both give 19, SQLITE_CONSTRAINT. Other errors, such as a locked file, are raised even
    // without dbFailOnError.
    if (failOnError || (rc & 0xff) != SQLITE_CONSTRAINT)
        db.fail(rc, t.sql, true);
    Stmt s = db.prepare(tolerant(t.sql), t.externalDatabase.isEmpty());
    bindParameters(s.get(), t, params);
    db.step(s.get(), t.sql, true);
    db.recordsAffected = sqlite3_changes(db.db);
}

} // namespace

// Values go by position. Too few raise an error that carries the number missing: 3 wanted and 1
// given reports 2. Surplus values are ignored, and a value with no declared parameter is bound
// with type 0.
void bindParameters(sqlite3_stmt *s, const jetsql::Translation &t, const QVector<Variant> &params)
{
    const int wanted = sqlite3_bind_parameter_count(s);
    if (wanted > params.size())
        raise(errTooFewParameters, {QString::number(wanted - params.size())});
    for (int i = 0; i < params.size() && i < wanted; ++i)
        bindValue(s, i + 1, params[i], i < t.parameters.size() ? t.parameters[i].type : 0);
}

// Attaches under one fixed schema name, so a connection can hold only one ExternalFile with a path
// at a time. If ATTACH raises, the destructor does not run and nothing is detached.
ExternalFile::ExternalFile(DatabaseImpl &db, const QString &path) : db_(db), attached_(!path.isEmpty())
{
    if (!attached_)
        return;
    // The path is bound as a value, so quotes or accents in it need no escaping.
    Stmt s = db.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + QLatin1String(jetsql::kExternalSchema), false);
    QByteArray p = QFile::encodeName(path);
    sqlite3_bind_text(s.get(), 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    db.step(s.get(), path, false);
}

ExternalFile::~ExternalFile()
{
    if (attached_)
        sqlite3_exec(db_.db, (QStringLiteral("DETACH DATABASE ") + QLatin1String(jetsql::kExternalSchema)).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
}

void Database::Execute(const QString &sql, int options, const QVector<Variant> &params)
{
    if (!d_)
        raise(errObjectInvalid);
    DatabaseImpl &db = *d_;
    db.ensureOpen();
    if (db.readOnly)
        raise(errReadOnly);
    const jetsql::Translation t = db.translate(sql);
    // Cleared before anything runs, so a statement that fails does not leave the count of the one
    // before it.
    db.recordsAffected = 0;
    switch (t.kind) {
    case jetsql::Kind::Select:
        raise(3065);
    case jetsql::Kind::SelectInto:
        selectInto(db, t, params);
        return;
    case jetsql::Kind::CreateTable: case jetsql::Kind::AlterTable: case jetsql::Kind::DropTable:
    case jetsql::Kind::CreateIndex: case jetsql::Kind::DropIndex:
        runDefinition(*this, t);
        return;
    default:
        break;
    }
    // What an INSERT or UPDATE writes is what its columns can hold, or the
    // statement fails and changes nothing.
    if (t.kind == jetsql::Kind::Update) {
        // The strict form is asked for whatever the options say: runUpdate has to see a unique
        // failure to try the update in steps, and makes the tolerant text itself afterwards.
        runUpdate(db, db.checkedWrite(sql, false), params, options & dbFailOnError);
        return;
    }
    const QString &text = t.kind == jetsql::Kind::Insert ? db.checkedWrite(sql, !(options & dbFailOnError)).sql : t.sql;
    ExternalFile external(db, t.externalDatabase);
    Stmt s = db.prepare(text, t.externalDatabase.isEmpty());
    bindParameters(s.get(), t, params);
    db.step(s.get(), sql, true);
    db.recordsAffected = sqlite3_changes(db.db);
}

// ---------------------------------------------------------------- stored queries

QHash<QString, QString> DatabaseImpl::inlineQueries()
{
    // Gives the stored queries that have no view of their name, such as action queries, as name
    // and text. They are read once and then served from memory while inlineQueriesKnown holds.
    if (inlineQueriesKnown)
        return inlineQueryText;
    inlineQueriesKnown = true;
    inlineQueryText.clear();
    Stmt e = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'MSysKnQueries'"));
    step(e.get(), QString(), false);
    // count(*) gives one row in any case, so the column can be read without testing the step. A
    // file without the table simply has no stored queries.
    if (sqlite3_column_int(e.get(), 0) == 0)
        return inlineQueryText;
    e = Stmt();
    Stmt s = prepare(QStringLiteral("SELECT q.Name, q.SQL FROM MSysKnQueries q WHERE NOT EXISTS "
                                    "(SELECT 1 FROM sqlite_master m WHERE m.type = 'view' AND m.name = q.Name)"), false);
    while (step(s.get(), QString(), false) == SQLITE_ROW)
        inlineQueryText.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0))),
                               QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 1))));
    return inlineQueryText;
}

// The state behind a QueryDef. While stored is false the query lives only in memory; once true, a
// new text is also written to the database. The values in params stand in the order of the
// parameters the text declares.
struct QueryDefImpl {
    std::shared_ptr<DatabaseImpl> db;
    QString name;
    QString sql;
    bool stored = false;
    QVector<Variant> params;
};

namespace {

bool isSelect(DatabaseImpl &db, const QString &sql)
{
    try {
        return db.translate(sql).kind == jetsql::Kind::Select;
    } catch (const DaoError &) {
        return false;
    }
}

// A stored selection can be read by name as if it were a table.
void makeView(DatabaseImpl &db, const QString &name, const QString &sql)
{
    // The old view goes first, so a query whose new text no longer selects does not leave the
    // former selection readable under its name.
    db.exec(QStringLiteral("DROP VIEW IF EXISTS ") + q(name));
    if (!isSelect(db, sql))
        return;
    try {
        db.exec(QStringLiteral("CREATE VIEW ") + q(name) + QStringLiteral(" AS ") + db.translate(sql).sql);
    } catch (const DaoError &) {
        // A query over tables the file lacks is kept, and read once they exist.
    }
    db.forgetSchema();
}

// Lists the names in order; a position in QueryDefs is a place in this list, read afresh at each
// call, so it can shift when a query is added or removed. Lookups in the list heed upper and lower
// case.
QStringList queryNames(DatabaseImpl &db)
{
    QStringList names;
    Stmt e = db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'MSysKnQueries'"));
    db.step(e.get(), QString(), false);
    if (sqlite3_column_int(e.get(), 0) == 0)
        return names;
    e = Stmt();
    Stmt s = db.prepare(QStringLiteral("SELECT Name FROM MSysKnQueries ORDER BY Name"));
    while (db.step(s.get(), QString(), false) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
    return names;
}

QString querySql(DatabaseImpl &db, const QString &name, bool *found)
{
    *found = false;
    // This also covers a file without MSysKnQueries, where preparing the SELECT below would fail.
    // The found flag tells a missing query from one stored with an empty text.
    if (!queryNames(db).contains(name))
        return {};
    Stmt s = db.prepare(QStringLiteral("SELECT SQL FROM MSysKnQueries WHERE Name = ?"));
    QByteArray n = name.toUtf8();
    sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    if (db.step(s.get(), name, false) != SQLITE_ROW)
        return {};
    *found = true;
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
}

void storeQuery(DatabaseImpl &db, const QString &name, const QString &sql)
{
    // A text nested too deep to be read is refused when stored, not at
    // each use.
    try {
        db.translate(sql);
    } catch (const DaoError &e) {
        // Other translation errors do not stop the query from being stored.
        if (e.Number() == errQueryTooComplex)
            throw;
    }
    db.ensureQueriesTable();
    {
        const OwnTablesWrite own(db);
        Stmt s = db.prepare(QStringLiteral("INSERT OR REPLACE INTO MSysKnQueries (Name, SQL) VALUES (?, ?)"));
        QByteArray n = name.toUtf8(), t = sql.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        db.step(s.get(), name, true);
    }
    makeView(db, name, sql);
}

} // namespace

QueryDef::QueryDef() : d_(std::make_shared<QueryDefImpl>()) {}
QString QueryDef::Name() const { return d_->name; }
QString QueryDef::SQL() const { return d_->sql; }
void QueryDef::setSQL(const QString &sql)
{
    // Stored before the object changes: if the text is refused, d_->sql still holds the former
    // one.
    if (d_->stored)
        storeQuery(*d_->db, d_->name, sql);
    d_->sql = sql;
}
// The kind is worked out from the text at each call. Without a database, or when the text cannot
// be translated, the answer is dbQSelect.
int QueryDef::Type() const
{
    if (!d_->db)
        return dbQSelect;
    try {
        switch (d_->db->translate(d_->sql).kind) {
        case jetsql::Kind::Select: return dbQSelect;
        case jetsql::Kind::SelectInto: return dbQMakeTable;
        case jetsql::Kind::Insert: return dbQAppend;
        case jetsql::Kind::Update: return dbQUpdate;
        case jetsql::Kind::Delete: return dbQDelete;
        case jetsql::Kind::Other: return dbQAction;
        default: return dbQDDL;
        }
    } catch (const DaoError &) {
        return dbQSelect;
    }
}
void QueryDef::setParameter(const QString &name, const Variant &value)
{
    if (!d_->db)
        raise(errObjectInvalid);
    const auto &declared = d_->db->translate(d_->sql).parameters;
    for (int i = 0; i < declared.size(); ++i) {
        if (declared[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // The list grows to the full number of declared parameters at once: setting the third
            // of three first leaves two default values before it, which bindParameters counts as
            // given.
            if (d_->params.size() <= i)
                d_->params.resize(declared.size());
            d_->params[i] = value;
            return;
        }
    }
    raise(errItemNotFound, {name});
}
void QueryDef::setParameters(const QVector<Variant> &values) { d_->params = values; }
void QueryDef::Execute(int options)
{
    if (!d_->db)
        raise(errObjectInvalid);
    Database(d_->db).Execute(d_->sql, options, d_->params);
}
Recordset QueryDef::OpenRecordset(int type, int options)
{
    if (!d_->db)
        raise(errObjectInvalid);
    if (type == dbOpenTable)
        raise(errInvalidOperation);
    return Database(d_->db).OpenRecordset(d_->sql, type, options, d_->params);
}
// The count belongs to the database, not to the query: another statement run on the same database
// replaces it.
long QueryDef::RecordsAffected() const { return d_->db ? d_->db->recordsAffected : 0; }
void QueryDef::Close() {}

int QueryDefs::Count() const { return queryNames(*db_).size(); }
QueryDef QueryDefs::operator[](int i) const
{
    QStringList n = queryNames(*db_);
    if (i < 0 || i >= n.size())
        raise(errItemNotFound, {QString::number(i)});
    return (*this)[n[i]];
}
QueryDef QueryDefs::operator[](const QString &name) const
{
    bool found = false;
    QString sql = querySql(*db_, name, &found);
    if (!found)
        raise(errItemNotFound, {name});
    QueryDef qd;
    auto d = qd.impl();
    d->db = db_;
    d->name = name;
    d->sql = sql;
    d->stored = true;
    return qd;
}
bool QueryDefs::contains(const QString &name) const { return queryNames(*db_).contains(name); }
void QueryDefs::Append(const QueryDef &qd)
{
    auto d = qd.impl();
    if (d->name.isEmpty())
        raise(3264);
    // Queries and tables share one set of names, since a stored selection becomes a view that is
    // read like a table.
    if (contains(d->name) || db_->table(d->name, false))
        raise(errObjectExists, {d->name});
    d->db = db_;
    storeQuery(*db_, d->name, d->sql);
    // Set only after the write has succeeded; until then setSQL changes the text in memory alone.
    d->stored = true;
}
void QueryDefs::Delete(const QString &name)
{
    // Checked first, because a DELETE that matches no row would end without an error.
    if (!contains(name))
        raise(errItemNotFound, {name});
    {
        const OwnTablesWrite own(*db_);
        Stmt s = db_->prepare(QStringLiteral("DELETE FROM MSysKnQueries WHERE Name = ?"));
        QByteArray n = name.toUtf8();
        sqlite3_bind_text(s.get(), 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        db_->step(s.get(), name, true);
    }
    db_->exec(QStringLiteral("DROP VIEW IF EXISTS ") + q(name));
    db_->forgetSchema();
}
void QueryDefs::Refresh() { db_->forgetSchema(); }

QueryDef Database::CreateQueryDef(const QString &name, const QString &sql)
{
    if (!d_)
        raise(errObjectInvalid);
    QueryDef qd;
    qd.impl()->db = d_;
    qd.impl()->name = name;
    qd.impl()->sql = sql;
    // A query with a name is stored at once; one without stays in memory and can still be run.
    // Append marks the implementation qd holds, so the object returned already counts as stored.
    if (!name.isEmpty())
        QueryDefs().Append(qd);
    return qd;
}

dao::QueryDefs Database::QueryDefs() const
{
    if (!d_)
        raise(errObjectInvalid);
    d_->ensureOpen();
    // Qualified, because inside Database the plain name QueryDefs means this method.
    return dao::QueryDefs(d_);
}

} // namespace dao
