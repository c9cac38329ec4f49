#pragma once
// Internals of the engine layer, shared by its source files only.
#include "dao.h"
#include "jetsql.h"
#include <QHash>
#include <QMap>
#include <chrono>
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
        QHash<QString, int> byName;   // lower-cased
    };
    mutable std::optional<RecordsetColumns> recordsetColumns;
    const QString &quoted(int column) const;
    const QString &selectList() const;
};

// A prepared statement that is reset when the holder goes.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3_stmt *s, bool owned) : s_(s), owned_(owned) {}
    Stmt(Stmt &&o) noexcept : s_(o.s_), owned_(o.owned_) { o.s_ = nullptr; }
    Stmt &operator=(Stmt &&o) noexcept;
    ~Stmt();
    sqlite3_stmt *get() const { return s_; }
    sqlite3_stmt *release() { sqlite3_stmt *s = s_; s_ = nullptr; return s; }
    bool owned() const { return owned_; }
    void reset();
private:
    sqlite3_stmt *s_ = nullptr;
    bool owned_ = false;
};

struct RosterEntry;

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
    QHash<QString, int> byName;         // lower-cased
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

    // Table-type: the current index (-1: the order of insertion) and the
    // statement that walks it from the current record on.
    bool tableMode = false;
    int indexNo = -1;
    // Opened, or its index just set: it stands on the first record in index
    // order, which is read only when asked for (a reader seeks at once).
    bool firstPending = false;
    void settle();
    // The statement that found the current record, still standing on it: a
    // field is read from it when asked for, every field only when the record
    // is kept (an edit, a move, the read locks released).
    sqlite3_stmt *rowStatement = nullptr;
    bool rowStatementOwned = false;
    void dropRowStatement(bool keepValues);
    sqlite3_stmt *walk = nullptr;
    bool walkForward = true;


    // Statement: rows fetched so far and the statement still giving rows.
    QString selectSql;
    QVector<Variant> params;
    sqlite3_stmt *pending = nullptr;
    // A statement that reads one table keeps only the row ids of the rows
    // reached (the keyset) and reads a row again when it is gone back to;
    // any other statement keeps the rows themselves.
    bool keyset() const { return rowidColumn >= 0; }
    std::vector<QVector<Variant>> rows;
    std::vector<qint64> rowids;
    long lastFetchedIndex = -1;          // keyset: the place of the row fetched last
    bool liveRow = false;                // the current record is read from `pending` as it stands
    bool staleRow = false;               // the current record's values are to be read again
    void leaveRow();                     // `pending` moves on: the current record is read again when asked
    void ensureValues();                 // `values` holds the current record
    QHash<qint64, QVector<Variant>> written;  // keyset: rows added or changed here
    long pos = -1;
    bool currentDeleted = false;

    ~RecordsetImpl();
    void detach();
    void releaseLocks();
    void ensureOpen() const;
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    sqlite3 *db = nullptr;
    QString path;
    QString connect;
    bool readOnly = false;
    bool exclusive = false;
    std::weak_ptr<WorkspaceImpl> workspace;
    int transactionDepth = 0;  // this connection's depth in the workspace's transaction
    long recordsAffected = 0;
    bool hasPropsTable = false;
    bool hasQueriesTable = false;
    std::shared_ptr<RosterEntry> roster;
    bool writing = false;      // marked in the roster as holding a write transaction
    bool waiting = false;      // marked in the roster as waiting to begin writing
    std::chrono::steady_clock::time_point waitStarted;
    void markWriting(bool on);
    // Before a write that begins a transaction: the stations waiting for
    // the file go first.
    void letWaitersGo();
    void begin();   // the outermost level of a workspace transaction
    // After a statement that may have waited for a lock.
    void endWait();

    QHash<QString, std::shared_ptr<TableInfo>> tables;         // lower-cased name
    QHash<QString, sqlite3_stmt *> statements;                 // prepared, by text
    QHash<QString, jetsql::Translation> translations;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets;

    ~DatabaseImpl();
    void close();
    void ensureOpen() const;

    // Statements: cached ones are reset by the holder; `owned` ones are finalised.
    // A cached statement still busy (a record read from it) is not handed out again.
    Stmt prepare(const QString &sql, bool cache = true);
    void exec(const QString &sql);                              // one or more statements, no results
    [[noreturn]] void fail(int rc, const QString &context, bool writing);
    void check(int rc, const QString &context, bool writing);
    int step(sqlite3_stmt *s, const QString &context, bool writing);
    int stepRaw(sqlite3_stmt *s, bool writing);                  // the result code, no error raised

    const jetsql::Translation &translate(const QString &jetSql);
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
    void ensurePropsTable();
    void ensureQueriesTable();

    void releaseLocks();
};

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
    std::weak_ptr<TableDefImpl> owner;  // the table definition it was made by
};

struct Fields::Source {
    virtual ~Source() = default;
    virtual int count() const = 0;
    virtual Field at(int i) const = 0;
    virtual int find(const QString &name) const = 0;
    virtual void append(const Field &) { raise(errNotSupported); }
    virtual void remove(const QString &) { raise(errNotSupported); }
};

Variant recordsetValue(RecordsetImpl &r, int column);
void setRecordsetValue(RecordsetImpl &r, int column, const Variant &v);

// Conversions between values and the file.
void bindValue(sqlite3_stmt *s, int i, const Variant &v, int daoType);
Variant columnValue(sqlite3_stmt *s, int i, int daoType);
int typeOfDeclared(const char *decl, int *size = nullptr);
// A value made fit for a field of that type (3464 when it cannot be).
Variant coerce(const Variant &v, const ColumnInfo &c);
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
// The station holding the file for writing (when none is known, the other
// stations that have it open, joined by ", ").
QString rosterWriter(const RosterEntry *entry);

} // namespace dao
