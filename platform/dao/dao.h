#pragma once
// The database engine layer: DBEngine, Workspace, Database, Recordset,
// Field, TableDef, Index and QueryDef over SQLCipher files, with the members,
// names and meaning the system's code uses. Objects are cheap handles: a copy
// refers to the same open object.
#include "daoerror.h"
#include "variant.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>

namespace dao {

enum DataTypeEnum {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
    dbDouble = 7, dbDate = 8, dbBinary = 9, dbText = 10, dbLongBinary = 11, dbMemo = 12,
};
enum RecordsetTypeEnum { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
enum RecordsetOptionEnum {
    dbDenyWrite = 1, dbDenyRead = 2, dbReadOnly = 4, dbAppendOnly = 8, dbFailOnError = 128, dbSeeChanges = 512,
};
enum EditModeEnum { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };
enum FieldAttributeEnum { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16, dbUpdatableField = 32, dbDescending = 1 };
enum IdleEnum { dbFreeLocks = 1, dbRefreshCache = 8 };
enum QueryDefTypeEnum { dbQSelect = 0, dbQAction = 240, dbQMakeTable = 80, dbQAppend = 64, dbQUpdate = 48, dbQDelete = 32, dbQDDL = 96 };

struct FieldImpl;
struct RecordsetImpl;
struct DatabaseImpl;
struct WorkspaceImpl;
struct TableDefImpl;
struct IndexImpl;
struct QueryDefImpl;
struct RosterEntry;
class Fields;

// A field of a recordset (value and properties), or a field definition of a
// table or index that is being built.
class Field {
public:
    Field();
    Field(const Field &) = default;
    Field &operator=(const Field &) = delete;          // `a = b` would copy a handle, not a value
    Field &operator=(const Variant &v) { setValue(v); return *this; }

    QString Name() const;
    int Type() const;
    int Size() const;
    bool Required() const;
    bool AllowZeroLength() const;
    QString DefaultValue() const;
    int OrdinalPosition() const;
    long Attributes() const;
    QString ValidationRule() const;
    QString ValidationText() const;

    void setName(const QString &);
    void setType(int);
    void setSize(int);
    void setRequired(bool);
    void setAllowZeroLength(bool);
    void setDefaultValue(const QString &);
    void setAttributes(long);
    void setValidationRule(const QString &);
    void setValidationText(const QString &);

    Variant Value() const;
    void setValue(const Variant &v);
    // The value fits the field's type as a write would store it: false for
    // one stored before writes were checked (an amount or a whole number
    // beyond its type's range, which Value() gives as the number it is; an
    // infinity; a text in a number or date field).
    bool ValueFits() const;
    // A field of `type` holds any value: a text, a note, a binary.
    static bool HoldsAnyValue(int type) { return type == dbText || type == dbMemo || type == dbBinary || type == dbLongBinary; }
    operator Variant() const { return Value(); }

    explicit Field(std::shared_ptr<FieldImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<FieldImpl> &impl() const { return d_; }
private:
    std::shared_ptr<FieldImpl> d_;
};

class Fields {
public:
    int Count() const;
    Field operator[](int i) const;
    Field operator[](const QString &name) const;     // 3265 when missing
    bool contains(const QString &name) const;
    void Append(const Field &f);                       // on a definition being built, or an existing table (adds the column)
    void Delete(const QString &name);

    struct Source;
    explicit Fields(std::shared_ptr<Source> s) : s_(std::move(s)) {}
private:
    std::shared_ptr<Source> s_;
};

class Index {
public:
    Index();
    QString Name() const;
    bool Primary() const;
    bool Unique() const;
    bool Required() const;
    bool IgnoreNulls() const;
    void setName(const QString &);
    void setPrimary(bool);
    void setUnique(bool);
    void setRequired(bool);
    void setIgnoreNulls(bool);
    dao::Fields Fields() const;                       // Attributes() & dbDescending marks a descending field
    Field CreateField(const QString &name);
    QStringList fieldNames() const;

    explicit Index(std::shared_ptr<IndexImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<IndexImpl> &impl() const { return d_; }
private:
    std::shared_ptr<IndexImpl> d_;
};

class Indexes {
public:
    int Count() const;
    Index operator[](int i) const;
    Index operator[](const QString &name) const;
    bool contains(const QString &name) const;
    void Append(const Index &ix);
    void Delete(const QString &name);

    explicit Indexes(std::shared_ptr<TableDefImpl> t) : t_(std::move(t)) {}
private:
    std::shared_ptr<TableDefImpl> t_;
};

class TableDef {
public:
    TableDef();
    QString Name() const;
    void setName(const QString &);                  // renames an appended table
    dao::Fields Fields() const;
    dao::Indexes Indexes() const;
    Field CreateField(const QString &name, int type = dbText, int size = 0);
    Index CreateIndex(const QString &name);
    long RecordCount() const;
    long Attributes() const;                         // system tables carry 0x80000002

    explicit TableDef(std::shared_ptr<TableDefImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<TableDefImpl> &impl() const { return d_; }
private:
    std::shared_ptr<TableDefImpl> d_;
};

class TableDefs {
public:
    int Count() const;
    TableDef operator[](int i) const;
    TableDef operator[](const QString &name) const;
    bool contains(const QString &name) const;
    void Append(const TableDef &t);
    void Delete(const QString &name);
    void Refresh();

    explicit TableDefs(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}
private:
    std::shared_ptr<DatabaseImpl> db_;
};

class Recordset;

class QueryDef {
public:
    QueryDef();
    QString Name() const;
    QString SQL() const;
    void setSQL(const QString &sql);
    int Type() const;
    // The values of the parameters the query declares, by name or in order.
    void setParameter(const QString &name, const Variant &value);
    void setParameters(const QVector<Variant> &values);
    void Execute(int options = 0);
    Recordset OpenRecordset(int type = dbOpenDynaset, int options = 0);
    long RecordsAffected() const;
    void Close();

    explicit QueryDef(std::shared_ptr<QueryDefImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<QueryDefImpl> &impl() const { return d_; }
private:
    std::shared_ptr<QueryDefImpl> d_;
};

class QueryDefs {
public:
    int Count() const;
    QueryDef operator[](int i) const;
    QueryDef operator[](const QString &name) const;
    bool contains(const QString &name) const;
    void Append(const QueryDef &q);
    void Delete(const QString &name);
    void Refresh();

    explicit QueryDefs(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}
private:
    std::shared_ptr<DatabaseImpl> db_;
};

class Recordset {
public:
    Recordset();
    bool isOpen() const;
    int Type() const;
    QString Name() const;

    // Table-type recordsets: the current index and Seek on it.
    QString Index() const;
    void Index(const QString &name);
    void Seek(const QString &comparison, const QVector<Variant> &key);
    bool NoMatch() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    // BOF and EOF (EOF is a macro of the C library, hence the spelling).
    bool Bof() const;
    bool Eof() const;
    long RecordCount() const;
    long AbsolutePosition() const;
    void setAbsolutePosition(long pos);
    double PercentPosition() const;
    void setPercentPosition(double pct);
    QByteArray Bookmark() const;
    void Bookmark(const QByteArray &bm);
    QByteArray LastModified() const;

    // Criteria in the engine's SQL dialect, as in a WHERE clause.
    void FindFirst(const QString &criteria);
    void FindNext(const QString &criteria);
    void FindLast(const QString &criteria);
    void FindPrevious(const QString &criteria);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;
    bool Updatable() const;
    void Requery();
    void Close();

    dao::Fields Fields() const;
    Field Fields(const QString &name) const;
    Field Fields(int i) const;
    // The name of the field Fields(i) gives, without making the field.
    QString FieldName(int i) const;
    Field operator()(const QString &name) const { return Fields(name); }
    Field operator[](const QString &name) const { return Fields(name); }

    explicit Recordset(std::shared_ptr<RecordsetImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<RecordsetImpl> &impl() const { return d_; }
    // Whether `kept` is this very recordset (not one opened since in its memory).
    bool Is(const std::weak_ptr<RecordsetImpl> &kept) const { return !kept.owner_before(d_) && !d_.owner_before(kept); }
private:
    std::shared_ptr<RecordsetImpl> d_;
};

// The current record of a recordset read field by field, each field
// straight into its type: Text() gives what the field's Value().toString()
// gives, Date() toDate(), Double() toDouble(), Long() toLongLong(), Bool()
// toBool(), CurrencyValue() toCurrency(), IsNull() isNullOrEmpty(). The
// checks of a read are made once, when it is made: for passes that read many
// fields of many records. Made for each record and used before the recordset
// moves or is edited.
class CurrentRecord {
public:
    explicit CurrentRecord(const Recordset &rs);
    QString Text(const Field &f) const;
    // The text of the field Fields(i) of the recordset, without making the field.
    QString Text(int i) const;
    QDate Date(const Field &f) const;
    double Double(const Field &f) const;
    qint64 Long(const Field &f) const;
    bool Bool(const Field &f) const;
    Currency CurrencyValue(const Field &f) const;
    bool IsNull(const Field &f) const;
    // The field's value as the file keeps it (its storage class and bytes)
    // appended to `out`: two records give the same bytes when their fields
    // hold the same values, stored alike. A field not read from the file (a
    // record being edited) appends its value's text, marked apart.
    void AppendStored(const Field &f, QByteArray &out) const;
    // Every field of the recordset but those named (in any letter case),
    // each appended as AppendStored appends it, in the recordset's order.
    void AppendStoredExcept(std::initializer_list<QStringView> except, QByteArray &out) const;

private:
    void appendColumn(int column, QByteArray &out) const;
    template <class Stored, class Made> auto read(const Field &f, Stored stored, Made made) const;
    RecordsetImpl *r_;
    bool fromFile_ = false;
};

class Workspace;

// Where a read of the whole file in steps (Database::ReadWholeStep) has got
// to: at the beginning when made, Done() once the last table or index has
// been read to its end. It belongs to no connection: any connection on the
// same file goes on from it.
class WholeReadProgress {
public:
    WholeReadProgress();
    bool Done() const;
    // The rows and keys read so far.
    qint64 Read() const;
    // The table or index being read ("sqlite_master": the file's schema),
    // or where the read stopped; empty before the first step.
    QString Object() const;
    struct State;
private:
    friend class Database;
    std::shared_ptr<State> d_;
};

class Database {
public:
    Database();
    bool isOpen() const;
    QString Name() const;                             // the file path
    // True when the file is kept encrypted under the password that opened
    // it; false for a file without one, which any password opens.
    bool Encrypted() const;
    QString Connect() const;

    // A table name opens a table-type recordset by default, other text is a
    // statement and opens a dynaset. `?` in the statement binds the values.
    Recordset OpenRecordset(const QString &source, int type = 0, int options = 0,
                            const QVector<Variant> &params = {});
    void Execute(const QString &sql, int options = 0, const QVector<Variant> &params = {});
    long RecordsAffected() const;

    dao::TableDefs TableDefs() const;
    dao::QueryDefs QueryDefs() const;
    TableDef CreateTableDef(const QString &name = {});
    QueryDef CreateQueryDef(const QString &name = {}, const QString &sql = {});
    // The version of the file's format ("1.0").
    QString Version() const;
    // A number that changes each time another connection (another station,
    // or another workspace of this program) commits a change to the file;
    // this connection's own commits leave it as it is. Two equal readings
    // mean that nobody else changed the file in between.
    qint64 DataVersion() const;
    // The file's bytes as its last commit left them: a read transaction on
    // this connection holds the file while `sink` receives them in order, so
    // no other connection commits meanwhile (a hot journal was rolled back
    // when the file was opened). An exception from `sink` ends the read.
    // Refused (3219) inside a transaction of this connection.
    void ReadFile(const std::function<void(const char *data, qint64 size)> &sink);
    // Reads the whole file as the engine reads it: every page of every table
    // and index, their overflow pages and the free list, each checked for
    // what it should hold, in one read transaction. A page that is not sound
    // raises 3049 (damaged), as the first statement to meet it would. Refused
    // (3219) inside a transaction of this connection.
    void ReadWhole();
    // The same read in steps, each in a read transaction of its own that
    // ends once about `milliseconds` have gone by, so that between two steps
    // other stations commit as if nothing were read: the file's schema
    // first, its definitions compiled anew from the file as the opening
    // compiles them, then every table walked in the order of its row numbers
    // and every index in its own order, whole (its values that go on to
    // pages of their own too), each step going on from the row or key
    // `progress` holds. Every page a step reads is read from the file, none
    // taken from what the connection read before. What another station
    // committed in between is read as it then stands and is never taken for
    // damage: rows and keys added behind the walk are not read, tables and
    // indexes gone are passed over. True once the walk has come to its end.
    // A page that is not sound, a definition that does not compile, or a
    // table whose row numbers do not follow each other, raises 3049
    // (damaged). Free pages belong to no table or index and are not read. An
    // index that cannot be walked by its columns (on expressions) raises
    // 3000: the read does not end as if it had read it. A page the disk gives
    // no data back for, of the schema as of any other, raises the engine's
    // I/O error (isDiskIoError). Refused (3219) inside a transaction of this
    // connection.
    bool ReadWholeStep(WholeReadProgress &progress, int milliseconds);
    // Reads whole what every other read of the file relies on: the file's
    // schema and the engine's own tables (the fields' properties, the stored
    // queries), every page of them and of their indexes. A page that is not
    // sound raises 3049 (damaged), before any read of the tables they
    // describe meets it.
    void ReadOwnTables();
    // Writes this database into a new file `dest` as DBEngine::CompactDatabase
    // does, but through this connection: whoever holds the file (an exclusive
    // open) keeps holding it throughout.
    void CompactInto(const QString &dest, const QString &destLocale = {});
    // The same, the new file written from the rows of the tables alone, each
    // table read through its own pages: every index is made anew from the
    // rows, so that an index whose pages do not read (or the free list) is no
    // loss. A page of a table that does not read raises 3049, as CompactInto.
    void RebuildInto(const QString &dest, const QString &destLocale = {});
    // Marks this database as a private work file: a copy this station alone
    // uses and throws away (never a company file). Its commits do not wait
    // for the disk and a transaction's undo is kept in memory, so a crash may
    // leave it unusable, which does not matter for a file that is made anew.
    void SetPrivateWorkFile();
    void Close();

    explicit Database(std::shared_ptr<DatabaseImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<DatabaseImpl> &impl() const { return d_; }
private:
    std::shared_ptr<DatabaseImpl> d_;
};

class Workspace {
public:
    Workspace();
    Database OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                          const QString &connect = {});
    void BeginTrans();
    void CommitTrans(int options = 0);
    void Rollback();
    int transactionLevel() const;
    void Close();

    explicit Workspace(std::shared_ptr<WorkspaceImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<WorkspaceImpl> &impl() const { return d_; }
private:
    std::shared_ptr<WorkspaceImpl> d_;
};

// Reads that belong together (a record and the records it names, one walk
// of a bill): while an object of this kind lives, the database's reads
// outside a transaction share one read transaction instead of taking and
// dropping the file's read lock one by one, and releasing the read locks
// (DBEngine::Idle) waits for its end. Objects nest. A write outside a
// transaction, or a transaction begun, first ends the shared read (the read
// locks released), so each write commits as it would without it; the next
// read shares a new one. The end releases the read locks, and so does the
// program's waiting for its user (an event loop about to sleep, a modal
// question): no read together lasts while nobody reads.
class ReadTogether {
public:
    explicit ReadTogether(const Database &db);
    ~ReadTogether();
    ReadTogether(const ReadTogether &) = delete;
    ReadTogether &operator=(const ReadTogether &) = delete;
private:
    std::shared_ptr<DatabaseImpl> d_;
};

// A database file held as an exclusive open holds it, without opening it (no
// password asked, a damaged file held all the same): while the object lives
// no connection of another station or process can open the file. Taken only
// when nobody, this process included, has the file open (3045 otherwise), so
// that the file can be removed or replaced whole meanwhile; a roster this
// user can neither write nor make again counts as somebody who may have it
// open, as it does for every exclusive open. Letting go
// removes the file's roster when nobody else has joined it.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString &path);
    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold &) = delete;
    ExclusiveHold &operator=(const ExclusiveHold &) = delete;
private:
    std::shared_ptr<RosterEntry> roster_;
};

// The engine: workspaces, opening and compacting database files, idle.
class DBEngine {
public:
    static Workspace Workspaces(int index = 0);
    static Database OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                                 const QString &connect = {});
    static Database CreateDatabase(const QString &path, const QString &locale = {});
    // Copies `source` into a new file `dest` (which must not exist); a ";PWD=x"
    // in `destLocale` sets the new file's password, none leaves it without one.
    static void CompactDatabase(const QString &source, const QString &dest, const QString &destLocale = {},
                                int options = 0, const QString &sourceConnect = {});
    static void Idle(int action = 0);
    // The program lets its events run in the middle of a long read: every
    // read lock released as before the event loop waits (what the recordsets
    // walk is kept and taken up again where it stood, and a read together
    // ends: its next read opens a new one). A transaction keeps its locks.
    static void releaseBeforeEvents();
    // The engine's version ("SQLCipher 4.5.2 / SQLite 3.40.1").
    static QString Version();
    // How long a statement waits for a file locked by another connection
    // before it fails with 3260/3261 (milliseconds).
    static void setLockWait(int ms);
    static int lockWait();
    // The names of the stations and users connected to a database file (a
    // station that could not write its name into the roster, another user's
    // that it may only read, under an empty one).
    static QStringList connectedUsers(const QString &path);
    // The name this process writes into the connection roster.
    static void setUserName(const QString &name);
    // The statements run so far on every database of the process, each
    // counted once when it starts: what a reader or a window costs, for
    // tests and benchmarks.
    static quint64 statementsRun();
    // The statements prepared so far on every database of the process: a
    // statement used again (a seek, a walk, an update, the same text opened
    // again) is reset and bound, not prepared again.
    static quint64 statementsPrepared();
    // The keys of protected files the engine has derived from their
    // passwords so far (a file opened again with the same password and salt
    // takes the key derived the first time).
    static quint64 keysDerived();
};

// The engine's own tables ("MSys..." in any letter case): the properties it
// keeps of fields and indexes, its stored queries; and those the file keeps
// beside the tables ("sqlite_..."): the catalogue, the counters' last
// numbers ("sqlite_sequence"), the indexes' statistics. Anybody reads them;
// the engine alone writes them, and the file its own as a table is created,
// altered or dropped, an index dropped or a record given a counter. Every
// statement and definition a caller has run
// (Execute, a stored query, a recordset's write, TableDefs, Fields,
// Indexes) that would add records to one, change, delete records from,
// create, alter, index or drop one, in the file or in one the statement
// attaches, however it names it, is refused with 3033 naming the table, and
// nothing is changed.
bool isSystemTable(const QString &name);

// A check on the tables the statements run on a database change. While it
// lives, every table a statement would add records to, change, delete
// records from, create, alter or drop (in the file or in one the statement
// attaches, by the statement itself or by what it sets off) is put to
// `allowed` by its name as the engine compiles the statement, before
// anything is changed; a table refused refuses the statement with 3033.
// The engine's own tables are refused whatever `allowed` says, and are
// among refused() too; what the file writes of its own in a definition (a
// dropped table's counter) is put to `allowed` as any table. One check at a
// time on a database.
class TableWriteCheck {
public:
    TableWriteCheck(const Database &db, std::function<bool(const QString &table)> allowed);
    ~TableWriteCheck();
    TableWriteCheck(const TableWriteCheck &) = delete;
    TableWriteCheck &operator=(const TableWriteCheck &) = delete;
    // The tables refused so far.
    QStringList refused() const;
private:
    std::shared_ptr<DatabaseImpl> db_;
};

// ";PWD=secret" -> "secret". The password is the last item of a connect
// string and runs to its end, so that it may hold ";" (";PWD=a;b" -> "a;b").
QString passwordFromConnect(const QString &connect);

} // namespace dao
