#pragma once
// Internals of the engine layer, shared by its source files only.
#include "dao.h"
#include "jetsql.h"
#include "sqlfunctions.h"
#include <QHash>
#include <QMap>
#include <chrono>
#include <exception>
#include <sqlcipher/sqlite3.h>
#include <memory>
#include <optional>
#include <vector>

namespace dao {

struct ColumnInfo {
    QString name;
    int type = dbText;
    int size = 255;
    bool counter = false;
    bool required = false;
    bool allowZeroLength = false;
    QString defaultValue;      // as the engine writes it: 0, "L", True, Date()
    // The value of a default that is a constant, worked out once.
    mutable std::optional<Variant> constantDefault;
    QString validationRule;
    QString validationText;
};

struct IndexColumn {
    int column = 0;            // position in TableInfo::columns
    bool descending = false;
};

struct IndexInfo {
    QString name;
    bool primary = false;
    bool unique = false;
    bool required = false;
    bool ignoreNulls = false;
    QVector<IndexColumn> columns;
};

struct TableInfo {
    QString name;              // as stored
    QVector<ColumnInfo> columns;
    QVector<IndexInfo> indexes;
    QHash<QString, int> byName; // lower-cased name -> column
    int counterColumn = -1;
    bool isView = false;
    int column(const QString &name) const { return byName.value(name.toLower(), -1); }
    int index(const QString &name) const;

    // Texts made once and reused by every statement on the table.
    mutable QStringList quotedNames;
    mutable QString selectSql;
    // Statement texts by the shape of what they do (seek on an index with a
    // comparison, add with these columns, ...), for every recordset on the table.
    mutable QHash<QByteArray, QString> sqlCache;
    // The columns as a table-type recordset shows them, made once.
    struct RecordsetColumns {
        QVector<QString> names;
        QVector<int> types, sizes, tableColumn;
        QHash<QString, int> byName;   // lower-cased, and as spelt
    };
    mutable std::optional<RecordsetColumns> recordsetColumns;
    const QString &quoted(int column) const;
    const QString &selectList() const;

    // The fields the records found by seeks on this connection have been
    // asked for: a seek's statement reads those (and the row id); another one
    // asked for after all is read with the whole record by its row id, while
    // the seek still stands on it, and joins them from the next seek on.
    mutable std::vector<bool> seekFields;
    mutable int seekFieldCount = 0;
    // Each column's place in the statements of seekFieldCount fields (0: not read).
    mutable QVector<int> seekPlaces;
    mutable int seekPlacesCount = -1;
    void askedBySeek(int column) const;
    const QVector<int> &seekPlacesNow() const;
};

struct DatabaseImpl;

// The text of a pooled statement with its hash, worked out once when the
// statement is taken and kept with it until it goes back to the pool. The
// hash reads the text's length and its two ends (statements of one table
// share their middle); two texts are the same statement only when they are
// equal.
struct TestoIstruzione {
    QString text;
    size_t hash = 0;
    TestoIstruzione() = default;
    explicit TestoIstruzione(QString t);
    friend bool operator==(const TestoIstruzione &a, const TestoIstruzione &b)
    {
        return a.hash == b.hash && (a.text.constData() == b.text.constData() || a.text == b.text);
    }
};
inline size_t qHash(const TestoIstruzione &t, size_t = 0) { return t.hash; }

// A prepared statement in use: when the holder goes it is reset and goes back
// to its database's pool of statements (the next holder of the same text
// takes it without preparing again), or, when it was prepared for one use
// only, it is finalised.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3_stmt *s, DatabaseImpl *pool, TestoIstruzione text) : s_(s), pool_(pool), text_(std::move(text)) {}
    Stmt(Stmt &&o) noexcept : s_(o.s_), pool_(o.pool_), text_(std::move(o.text_)) { o.s_ = nullptr; }
    Stmt &operator=(Stmt &&o) noexcept;
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    ~Stmt() { done(); }
    sqlite3_stmt *get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    void reset();
    // Back to the pool, or finalised.
    void done();
private:
    sqlite3_stmt *s_ = nullptr;
    DatabaseImpl *pool_ = nullptr;    // none: finalised when done
    TestoIstruzione text_;
};

struct RosterEntry;

// A field as the file gives it: its storage class and its value (a text or
// blob points into the statement, or into rows kept).
struct StoredValue {
    int storage = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    const char *text = nullptr;
    int bytes = 0;
};

// Rows kept as the file gave them, in one block: each field's storage class
// and value (the bytes of texts in a block of their own). Keeping a row
// costs a copy of its fields; a value is made when it is asked for.
class KeptRows {
public:
    void add(sqlite3_stmt *s, int first, int count);
    Variant value(size_t r, int column, int type) const;
    StoredValue stored(size_t r, int column) const;   // points into the rows kept
    QVector<Variant> row(size_t r, const QVector<int> &types) const;
    size_t size() const { return rows_; }
    void clear();
private:
    struct Kept {
        int storage = SQLITE_NULL;
        int bytes = 0;
        union {
            qint64 integer;
            double real;
            size_t at;
        };
        Kept() : integer(0) {}
    };
    int width() const { return rows_ ? int(fields_.size() / rows_) : 0; }
    std::vector<Kept> fields_;
    std::vector<char> texts_;
    size_t rows_ = 0;
};

// An open recordset: a table walked on one of its indexes, or the rows of a
// statement fetched as they are reached.
struct RecordsetImpl : std::enable_shared_from_this<RecordsetImpl> {
    std::shared_ptr<DatabaseImpl> db;
    int type = dbOpenDynaset;
    bool readOnly = false;
    QString name;

    // Columns of the rows.
    std::shared_ptr<TableInfo> table;   // the table, or the one table an updatable statement reads
    QVector<QString> columnNames;
    QVector<int> columnTypes;
    QVector<int> columnSizes;
    QVector<int> tableColumn;           // result column -> table column, -1 when none
    QHash<QString, int> byName;         // lower-cased, and as spelt
    int rowidColumn = -1;               // statement column holding the row id

    // The current record.
    bool hasCurrent = false;
    bool bof = true, eof = true;
    bool noMatch = false;
    qint64 rowid = 0;
    QVector<Variant> values;

    // The edit buffer.
    int editMode = dbEditNone;
    QVector<Variant> buffer;
    QVector<bool> dirty;
    qint64 lastModified = -1;

    // Statements the recordset keeps for its life, by the shape of what they
    // do (a seek on an index with a comparison, the walk from a position, an
    // update of these columns): reset and bound again for each use, never
    // prepared again; back to the database's pool when the recordset closes.
    struct Held {
        QByteArray shape;
        Stmt stmt;
    };
    std::vector<Held> held;
    // The statement of `shape`, its text made by `text` the first time.
    template <class MakeText> sqlite3_stmt *statement(const QByteArray &shape, MakeText &&text)
    {
        for (Held &h : held)
            if (h.shape == shape)
                return h.stmt.get();
        return hold(shape, text());
    }
    sqlite3_stmt *hold(const QByteArray &shape, const QString &text);

    // Table-type: the current index (-1: the order of insertion) and the
    // statement that walks it from the current record on.
    bool tableMode = false;
    int indexNo = -1;
    // Opened, or its index just set: it stands on the first record in index
    // order, which is read only when asked for (a reader seeks at once).
    bool firstPending = false;
    void settle();
    // The statement that found the current record (a seek, the walk), still
    // standing on it: a field is read from it when asked for, every field
    // only when the record is kept (an edit, a move, the read locks released).
    sqlite3_stmt *rowStatement = nullptr;
    void dropRowStatement(bool keepValues);
    // A seek that only tests whether a record is there reads the index
    // alone: after seeks whose records had none of their fields read, the
    // statement gives the row id only (`rowKeysOnly`), and the record is read
    // by it when a field is asked for after all.
    bool rowKeysOnly = false;
    // The statement standing on the record reads only some of its fields
    // (TableInfo::seekFields): each column's place in it, 0 when it is not
    // read; empty when it reads every field. `rowFieldsLearnt`: the record
    // was found that way, and the fields asked of it join the seeks' own.
    QVector<int> rowPlaces;
    bool rowFieldsLearnt = false;
    int rowPlace(int column) const { return rowPlaces.isEmpty() ? column + 1 : rowPlaces.at(column); }
    void fieldAsked(int column)
    {
        if (rowFieldsLearnt)
            table->askedBySeek(column);
    }
    // The statement standing on the record gives way to one that reads it
    // whole, by its row id (3167 when it is gone).
    void readWhole();
    bool rowFromSeek = false;
    bool rowFieldsRead = false;
    int seeksNotRead = 0;
    // Table-type: the current record's fields as the file gave them when the
    // statement standing on it let it go (`currentKept`), or as it reads by
    // its row id; a value is made only when it is asked for (in `values`,
    // once: `keptMade`).
    KeptRows keptCurrent;
    bool currentKept = false;
    std::vector<bool> keptMade;
    void keepByRowid();
    // The record statement `s` stands on (row id first) kept as the file gives it.
    void keepCurrent(sqlite3_stmt *s);
    // A field of the current record as it was read (not the edit buffer).
    Variant currentField(int column);
    sqlite3_stmt *walk = nullptr;
    bool walkForward = true;

    // Statement: the statement giving the rows, kept for the recordset's
    // life (run again, not prepared again, when rows it no longer holds are
    // gone back to), and the rows fetched so far.
    QString selectSql;
    QVector<Variant> params;
    Stmt query;
    bool running = false;                // `query` stands on the row fetched last and has more
    // The error the statement met while it was read to its end ahead of the
    // walk (settleStatement): raised when the walk gets past the rows read
    // before it, as the statement would have raised it there.
    std::exception_ptr pendingError;
    void runQuery();                     // from its first row again
    // A statement that reads one table keeps only the row ids of the rows
    // reached (the keyset) and reads a row again when it is gone back to.
    // Any other statement is read-only. A snapshot keeps every row it
    // reads, so that it stays what its one read gave. A forward-only or
    // read-only dynaset streams its rows: a row is read from the statement
    // while it stands on it, and rows are kept only from the moment going
    // back becomes likely (the last row, the count, the read locks released,
    // a transaction begun); going back further runs the statement again,
    // keeping its rows from then on.
    bool keyset() const { return rowidColumn >= 0; }
    KeptRows rows;                       // not keyset: rows.row(i) is row rowsBase + i
    long rowsBase = 0;
    bool keepRows = false;
    long fetched = 0;                    // not keyset: rows the statement has given in this run
    long reached = 0;                    // not keyset: rows it has given in any run (bookmarks up to there hold)
    long fetchedCount() const { return keyset() ? long(rowids.size()) : fetched; }
    long reachedCount() const { return keyset() ? long(rowids.size()) : reached; }
    void startKeeping();
    // The row the statement stands on joins the rows kept.
    void keepRow();
    bool isKept(long i) const { return keepRows && i >= rowsBase && i < rowsBase + long(rows.size()); }
    QVector<Variant> keptRow(long i) const { return rows.row(size_t(i - rowsBase), columnTypes); }
    std::vector<qint64> rowids;
    long lastFetchedIndex = -1;          // the place of the row fetched last
    bool liveRow = false;                // the current record is read from `query` as it stands
    // The current record's values are to be read again: a keyset row gone
    // past, a table record just written.
    bool staleRow = false;
    void leaveRow();                     // `query` moves on from the current record
    void ensureValues();                 // `values` holds the current record
    QVector<Variant> readRow(sqlite3_stmt *s) const;
    QHash<qint64, QVector<Variant>> written;  // keyset: rows added or changed here
    long pos = -1;
    bool currentDeleted = false;

    RecordsetImpl() = default;
    RecordsetImpl &operator=(RecordsetImpl &&) = default;   // Requery
    ~RecordsetImpl();
    void detach();
    void releaseLocks();
    // A transaction begins, or the read locks go: rows a statement still
    // gives are read to its end and kept, so that what it gives does not
    // depend on the transaction's writes; an error met on the way waits in
    // `pendingError`.
    void settleStatement();
    void ensureOpen() const;
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    sqlite3 *db = nullptr;
    QString path;
    QString connect;
    bool readOnly = false;
    bool exclusive = false;
    bool encrypted = false;    // the file is kept encrypted under its password
    std::weak_ptr<WorkspaceImpl> workspace;
    int transactionDepth = 0;  // this connection's depth in the workspace's transaction
    long recordsAffected = 0;
    // The check on the tables statements change, while one lives, and the
    // tables it has refused (the engine's own among them).
    std::function<bool(const QString &)> writeCheck;
    QStringList writesRefused;
    // The table the last statement refused would have changed.
    QString lastRefused;
    // A statement refused for the table it would change: lastRefused, and
    // among writesRefused while a check lives.
    void noteRefused(const QString &table);
    // Above 0 while the engine writes its own tables (OwnTablesWrite).
    int ownTablesWrites = 0;
    // The statement being compiled creates, alters or drops a table or
    // drops an index of the file's own: the writes SQLite compiles into it
    // of the counters' last numbers and the indexes' statistics are its own
    // (authorizeWrite). Cleared before each statement is compiled (compile).
    bool compilingDefinition = false;
    bool hasPropsTable = false;
    bool hasQueriesTable = false;
    std::shared_ptr<RosterEntry> roster;
    // The order of text the connection compares in: the order the file's
    // indexes are in. Earlier only on a file of the earlier order that this
    // connection may not rebuild (it may not write the file); then read again
    // from the file at the start of each of its reads (followTextOrder).
    sqlfunctions::TextOrder textOrder = sqlfunctions::TextOrder::Present;
    // A connection of the earlier order: whether the file's indexes have been
    // rebuilt in the present order since (read in the connection's read
    // transaction, when it has one); if so it compares in the present order
    // from now on.
    bool followTextOrder();
    // The connection holds a lock on the file (a read or write transaction).
    bool holdsFileLock() const;
    bool writing = false;      // marked in the roster as holding a write transaction
    bool waiting = false;      // marked in the roster as waiting to begin writing
    std::chrono::steady_clock::time_point waitStarted;
    void markWriting(bool on);
    // Before a write that begins a transaction: the stations waiting for
    // the file go first.
    void letWaitersGo();
    void begin();   // the outermost level of a workspace transaction
    bool beginInSharedRead();
    // After a statement that may have waited for a lock.
    void endWait();

    QHash<QString, std::shared_ptr<TableInfo>> tables;         // lower-cased name, and each spelling asked for
    // Prepared statements nobody holds, by text, each reset.
    QHash<TestoIstruzione, std::vector<sqlite3_stmt *>> idle;
    int idleCount = 0;
    void giveBack(sqlite3_stmt *s, TestoIstruzione &&text);
    void dropIdle();
    QHash<QString, jetsql::Translation> translations;
    // The columns of the statements opened as recordsets, by their text.
    QHash<QString, TableInfo::RecordsetColumns> statementColumns;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets;
    size_t pruneRecordsetsAt = 64;   // the closed ones are let go when there are this many

    ~DatabaseImpl();
    void close();
    void ensureOpen() const;

    // A statement of the pool (`pooled`), prepared only when no idle one has
    // the text; or one prepared for this use only, finalised after it.
    Stmt prepare(const QString &sql, bool pooled = true, bool writing = false);
    // The first statement of `text` compiled (sqlite3_prepare_v2): every
    // statement the engine compiles on the connection comes through here.
    int compile(const char *text, int size, sqlite3_stmt **s, const char **tail);
    void exec(const QString &sql);                              // one or more statements, no results
    [[noreturn]] void fail(int rc, const QString &context, bool writing);
    void check(int rc, const QString &context, bool writing);
    int step(sqlite3_stmt *s, const QString &context, bool writing);
    int stepRaw(sqlite3_stmt *s, bool writing);                  // the result code, no error raised

    const jetsql::Translation &translate(const QString &jetSql);
    // An INSERT or UPDATE as it runs (jetsql::checkedWrite against the
    // written table's columns), made once for the text; `orIgnore`: an
    // INSERT without dbFailOnError.
    const jetsql::Translation &checkedWrite(const QString &jetSql, bool orIgnore);
    QHash<QString, jetsql::Translation> writes;
    // Stored queries that cannot be views (they take parameters): name -> text.
    QHash<QString, QString> inlineQueries();
    bool inlineQueriesKnown = false;
    QHash<QString, QString> inlineQueryText;

    // Catalogue of tables.
    std::shared_ptr<TableInfo> table(const QString &name, bool mustExist = true);
    QStringList tableNames();
    void forgetSchema();
    void setProp(const QString &object, const QString &prop, const QString &value);
    QHash<QString, QString> props(const QString &table);
    bool propsTableExists();
    void ensurePropsTable();
    void ensureQueriesTable();

    // The read locks of this connection's statements released (what a
    // recordset walks is kept and taken up again where it stood). Nothing
    // is thrown: a record that can no longer be read is left behind.
    void releaseLocks();
    // A statement of this connection is running (holding the file's read
    // lock outside a transaction).
    bool holdsReadLock() const;
    // The station named by a "locked" error of this connection (rosterHolder).
    QString lockHolder() const;
    // Inside a transaction the locks are the transaction's: nothing to free.
    bool inTransaction() const { return db && !sqlite3_get_autocommit(db); }
    // A transaction begins on this connection.
    void settleStatements();

    // Reads together (ReadTogether): how many are alive, and whether their
    // read transaction is open. It opens at the first read outside a
    // transaction, and ends before a write or a transaction, and at the end.
    int readsTogether = 0;
    bool sharedRead = false;
    void openSharedRead();
    void endSharedRead();
    int stepKept(const char *sql);   // the result code of one of the shared reads' own statements
    bool runKept(const char *sql);    // it ran to its end
    std::optional<int> writeEndingSharedRead(sqlite3_stmt *s);   // stepRaw's result, or nothing done
};

// The engine writing its own tables (isSystemTable: the properties it keeps
// of fields and indexes, its stored queries, the counters' last numbers, a
// compaction's copy of them):
// while one lives, statements compiled on the connection may write them.
// They are prepared for their one use, never kept in the pool, where a
// caller's statement of the same text would take one already allowed.
// Everything else compiled on the connection meanwhile, and at any other
// time, is refused those tables (authorizeWrite).
class OwnTablesWrite {
public:
    explicit OwnTablesWrite(DatabaseImpl &db) : db_(db) { ++db_.ownTablesWrites; }
    ~OwnTablesWrite() { --db_.ownTablesWrites; }
    OwnTablesWrite(const OwnTablesWrite &) = delete;
    OwnTablesWrite &operator=(const OwnTablesWrite &) = delete;
private:
    DatabaseImpl &db_;
};

// Puts every statement compiled on the connection to the check of the
// tables it writes (isSystemTable, DatabaseImpl::writeCheck); the statements
// compiled before are compiled again, and checked, when next run.
void checkTableWrites(DatabaseImpl &db);

struct WorkspaceImpl {
    std::vector<std::weak_ptr<DatabaseImpl>> databases;
    int depth = 0;
    void prune();
};

struct FieldImpl {
    std::shared_ptr<RecordsetImpl> rs;  // a field of a recordset ...
    int column = -1;
    ColumnInfo def;                     // ... or a definition
    bool descending = false;
    // The table definition it was made by, kept while the field is: a field
    // taken from a table's definition changes that table whether or not the
    // definition's handle is still held.
    std::shared_ptr<TableDefImpl> owner;
};

struct Fields::Source {
    virtual ~Source() = default;
    virtual int count() const = 0;
    virtual Field at(int i) const = 0;
    virtual int find(const QString &name) const = 0;
    virtual void append(const Field &) { raise(errNotSupported); }
    virtual void remove(const QString &) { raise(errNotSupported); }
};

// Counts a statement prepared by the layer.
void countPrepared();

Variant recordsetValue(RecordsetImpl &r, int column);
void setRecordsetValue(RecordsetImpl &r, int column, const Variant &v);

// Conversions between values and the file.
void bindValue(sqlite3_stmt *s, int i, const Variant &v, int daoType);
Variant columnValue(sqlite3_stmt *s, int i, int daoType);
StoredValue storedValue(sqlite3_stmt *s, int i);
StoredValue storedValue(sqlite3_value *v);
Variant storedValue(const StoredValue &v, int daoType);
// A stored value converted as storedValue(v, daoType).toString() (toDate(),
// toDouble(), ...) converts it, without the Variant where the file's value
// is plainly of the field's type.
QString storedText(const StoredValue &v, int daoType);
QDate storedDate(const StoredValue &v, int daoType);
double storedDouble(const StoredValue &v, int daoType);
qint64 storedLong(const StoredValue &v, int daoType);
bool storedBool(const StoredValue &v, int daoType);
Currency storedCurrency(const StoredValue &v, int daoType);
int typeOfDeclared(const char *decl, int *size = nullptr);
// A value made fit for a field of that type (3464 when it cannot be).
Variant coerce(const Variant &v, const ColumnInfo &c);
// The same for a write, which the field's range bounds too: a whole number
// outside Byte, Integer or Long, a number beyond Single, an infinite or
// undefined one raise the runtime's overflow (a Currency beyond its range
// does in coerce).
Variant fitForColumn(const Variant &v, const ColumnInfo &c);
// The function jet_fit(value, type) registered on every connection: the
// value as a field of that type keeps it, or the statement fails with
// sqlfunctions::kValueDoesNotFit (3421, as a recordset's write of it).
void fitFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv);
// The value a default expression gives.
Variant defaultValueOf(DatabaseImpl &db, const ColumnInfo &c);
QString defaultSql(const QString &engineDefault);

// DDL of a table from its definition.
QString createTableSql(const TableInfo &t);
QString createIndexSql(const QString &table, const IndexInfo &ix, const TableInfo &t);

// Binds a statement's parameters (declared types first).
void bindParameters(sqlite3_stmt *s, const jetsql::Translation &t, const QVector<Variant> &params);

// Another file attached for the life of one statement ("IN 'file'").
class ExternalFile {
public:
    ExternalFile(DatabaseImpl &db, const QString &path);
    ~ExternalFile();
private:
    DatabaseImpl &db_;
    bool attached_;
};

// Connection roster (who has a file open).
std::shared_ptr<RosterEntry> rosterJoin(const QString &path, bool exclusive);
// Leaves the roster after a failed open: the roster file goes too when nobody
// else has the database open.
void rosterDiscard(std::shared_ptr<RosterEntry> &entry);
// This process holds a write transaction on the file / waits to begin writing.
void rosterWriting(RosterEntry *entry, bool on);
void rosterWaiting(RosterEntry *entry, bool on);
// Another station waits to begin writing.
bool rosterOthersWaiting(const RosterEntry *entry);
// The station holding the file against a connection of this process that
// found it locked: another station holding it for writing; this station when
// `thisStation` (another connection of this process holds it); else the
// other stations that have it open (those waiting to write themselves only
// when there are no others), joined by ", "; empty when none is known.
QString rosterHolder(const RosterEntry *entry, bool thisStation);

} // namespace dao
