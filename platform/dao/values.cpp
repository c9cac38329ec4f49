// Values between the engine's types and the file.
#include "daoimpl.h"
#include "fieldtypes.h"
#include "sqlfunctions.h"
#include <QHash>
#include <QStringEncoder>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <array>
#include <optional>

namespace dao {

namespace {

// A day as stored, "YYYY-MM-DD", read from its digits: year, month, day;
// none for another text.
std::optional<std::array<int, 3>> storedDay(const char *c, int bytes)
{
    // The length is tested first, so the fixed positions read below lie inside the text, which
    // need not end with a NUL. A stored day with a time is longer than 10 bytes and gives none
    // here; storedValue then reads it through dateFromStorage.
    if (bytes != 10 || c[4] != '-' || c[7] != '-')
        return std::nullopt;
    // Reads `len` digits from `at`, or gives -1 at the first byte that is not a digit. The tests
    // for less than 1 below refuse that -1 along with a zero, so "20a4-01-05" gives year -1 and no
    // day.
    const auto cifre = [c](int at, int len) {
        int n = 0;
        for (int i = at; i < at + len; ++i) {
            if (c[i] < '0' || c[i] > '9')
                return -1;
            n = n * 10 + (c[i] - '0');
        }
        return n;
    };
    const std::array<int, 3> g{cifre(0, 4), cifre(5, 2), cifre(8, 2)};
    if (g[0] < 1 || g[1] < 1 || g[1] > 12 || g[2] < 1)
        return std::nullopt;
    static constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool bisestile = g[0] % 4 == 0 && (g[0] % 100 != 0 || g[0] % 400 == 0);
    // The month is known to be 1 to 12 by now, so the index is within the table. In February of a
    // leap year the bool adds one day: "2024-02-29" passes against 28 + 1, "2023-02-29" fails
    // against 28.
    if (g[2] > kGiorni[g[1] - 1] + (g[1] == 2 && bisestile))
        return std::nullopt;
    return g;
}

// A short text of the file (a code, a kind, a flag letter: one to four
// bytes), the same text given again without a copy of its own: reading a
// table's rows makes one of these for every row, and most are one of a few.
QString testoBreve(const char *text, int bytes)
{
    struct Voce {
        quint32 chiave = 0;
        int bytes = 0;
        QString testo;
    };
    // One table per thread, so it needs no lock. It has a fixed size: a text that falls on a taken
    // slot replaces the one there, and the replaced text is simply built again when it next comes.
    thread_local Voce voci[256];
    quint32 chiave = 0;
    // `bytes` must be 1 to 4, as testoDelFile makes sure: more would write past the key. The bytes
    // a shorter text does not fill stay zero.
    std::memcpy(&chiave, text, size_t(bytes));
    // The product wraps at 32 bits and its top 8 bits pick the slot, which gives 0 to 255, exactly
    // the size of the table.
    Voce &v = voci[(chiave * 2654435761u) >> 24];
    // The length is compared too, because "A" and "A" followed by a zero byte make the same key.
    // An unused slot has length 0 and so matches no text that comes here.
    if (v.bytes != bytes || v.chiave != chiave) {
        v.chiave = chiave;
        v.bytes = bytes;
        v.testo = QString::fromUtf8(text, bytes);
    }
    // The QString returned shares its characters with the slot. A caller that changes its own copy
    // detaches it, and the slot keeps the text.
    return v.testo;
}

QString testoDelFile(const char *text, int bytes)
{
    return bytes > 0 && bytes <= 4 ? testoBreve(text, bytes) : QString::fromUtf8(text, bytes);
}

// A day as stored, "YYYY-MM-DD"; not valid for any other text.
QDate giornoDelFile(const StoredValue &v)
{
    // Looks only at the bytes, not at the storage class: the caller checks first that the value is
    // a text, as storedDate does.
    const auto g = storedDay(v.text, v.bytes);
    return g ? QDate((*g)[0], (*g)[1], (*g)[2]) : QDate();
}

} // namespace

int typeOfDeclared(const char *decl, int *size)
{
    // A null declaration gives type 0, the same answer as a declaration the parser does not know.
    // Type 0 makes storedValue and inStorage go by the value's own type.
    if (!decl) {
        if (size)
            *size = 0;
        return 0;
    }
    // A column's declared type is read at every opening of a statement over
    // it: the few texts a file declares are worked out once.
    thread_local QHash<QByteArray, std::pair<int, int>> letti;
    // The key is a copy of the characters, so the entry outlives the string `decl` points to.
    // Unknown declarations are remembered as well, as type 0, and are not parsed again.
    const QByteArray testo(decl);
    auto it = letti.constFind(testo);
    if (it == letti.constEnd()) {
        const ParsedType p = parseDeclaredType(QString::fromUtf8(testo));
        it = letti.insert(testo, {p.known ? p.type : 0, p.size});
    }
    if (size)
        *size = it->second;
    return it->first;
}

namespace {

// A value as a field of `daoType` is kept in the file (without a declared
// type, by the value's own), handed to `out`: out() for Null, out(qint64),
// out(double), out.text(bytes) or out.blob(bytes).
template <class Out> void inStorage(const Variant &v, int daoType, Out &&out)
{
    // Comes before any choice by type, so an empty value is stored as Null in a field of whatever
    // type.
    if (v.isNullOrEmpty()) {
        out();
        return;
    }
    // Without a declared type the value's own type chooses the form below; a kind not listed here
    // is stored as text.
    if (daoType == 0) {
        switch (v.type()) {
        case VarType::Bool: daoType = dbBoolean; break;
        case VarType::Long: daoType = dbLong; break;
        case VarType::Double: daoType = dbDouble; break;
        case VarType::Currency: daoType = dbCurrency; break;
        case VarType::Date: daoType = dbDate; break;
        case VarType::Binary: daoType = dbLongBinary; break;
        default: daoType = dbText; break;
        }
    }
    switch (daoType) {
    case dbBoolean:
        // True is written as -1, as fitFunction and defaultSql also write it. Reading takes any
        // number other than zero as true.
        out(qint64(v.toBool() ? -1 : 0));
        return;
    case dbByte: case dbInteger: case dbLong:
        out(qint64(v.toLongLong()));
        return;
    case dbSingle: case dbDouble:
        out(v.toDouble());
        return;
    case dbCurrency:
        // The amount passes through Currency but is stored as a floating number; storedValue makes
        // it a Currency again when the column is read as dbCurrency.
        out(v.toCurrency().toDouble());
        return;
    case dbDate: {
        const QByteArray t = dateToStorage(v.toDateTime()).toUtf8();
        // A date that has no stored text becomes Null rather than an empty text in a date column.
        if (t.isEmpty())
            out();
        else
            out.text(t);
        return;
    }
    case dbBinary: case dbLongBinary:
        out.blob(v.toByteArray());
        return;
    // Besides text and memo fields, any type not listed above is written as text.
    default:
        out.text(v.toString());
        return;
    }
}

} // namespace

void bindValue(sqlite3_stmt *s, int i, const Variant &v, int daoType)
{
    // Receives the one call inStorage makes and turns it into the matching bind on parameter `i`,
    // which SQLite counts from 1. SQLITE_TRANSIENT makes SQLite take its own copy, needed because
    // the byte arrays passed are temporaries gone before the statement runs.
    struct Bind {
        sqlite3_stmt *s;
        int i;
        void operator()() const { sqlite3_bind_null(s, i); }
        void operator()(qint64 n) const { sqlite3_bind_int64(s, i, n); }
        void operator()(double d) const { sqlite3_bind_double(s, i, d); }
        void text(const QByteArray &t) const { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }
        // A text is turned into UTF-8 straight into memory the statement
        // then owns: no copy of it is made on the way.
        void text(const QString &t) const
        {
            // Three bytes for each UTF-16 unit is the most UTF-8 can need: a surrogate pair takes
            // 4 bytes for its two units. "perché" has 6 units, asks for 19 bytes and fills 7. The
            // extra byte keeps the request above zero for an empty text.
            char *bytes = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(t.size()) * 3 + 1));
            // If the memory is refused, the text goes the ordinary way, through a byte array that
            // SQLite copies.
            if (!bytes) {
                text(t.toUtf8());
                return;
            }
            QStringEncoder utf8(QStringEncoder::Utf8);
            const char *end = utf8.appendToBuffer(bytes, t);
            // The exact length is passed, so no NUL is written. SQLite frees the buffer with
            // sqlite3_free even when the bind fails, so it must not be freed here; it has to come
            // from SQLite's own allocator for the same reason.
            sqlite3_bind_text64(s, i, bytes, sqlite3_uint64(end - bytes), sqlite3_free, SQLITE_UTF8);
        }
        void blob(const QByteArray &b) const { sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
    };
    inStorage(v, daoType, Bind{s, i});
}

namespace {

// The statement fails with the engine's error, named in its message.
void doesNotFit(sqlite3_context *ctx) { sqlite3_result_error(ctx, sqlfunctions::kValueDoesNotFit, -1); }

} // namespace

// jet_fit(value, type): the value as a field of `type` keeps it, as a
// recordset's write stores it (fitForColumn); a value the field cannot hold
// fails the statement with the engine's error. Numbers and stored days, what
// large statements write, are worked out here; the rest as fitForColumn does.
void fitFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    const int type = sqlite3_value_int(argv[1]);
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A number going to a date field is left to the general way at the end, which converts it.
    if ((storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) && type != dbDate) {
        const bool intero = storage == SQLITE_INTEGER;
        const double d = intero ? double(sqlite3_value_int64(v)) : sqlite3_value_double(v);
        switch (type) {
        case dbBoolean:
            sqlite3_result_int64(ctx, d != 0 ? -1 : 0);
            return;
        case dbByte: case dbInteger: case dbLong: {
            // Written as a negated "less than" so that NaN is refused too. The limit lies just
            // under 2^63, about 9.22e18, so the conversion to qint64 on the next line is always
            // defined.
            if (!intero && !(std::fabs(d) < 9.2e18))
                return doesNotFit(ctx);
            // An integer is taken from the value itself, not from `d`, since a double cannot hold
            // every whole number above 2^53. A real is rounded with halves going to the even
            // neighbour: 2.5 gives 2, 3.5 gives 4.
            const qint64 n = intero ? sqlite3_value_int64(v) : qint64(std::nearbyint(d));
            // The range is tested on the rounded number: for a byte 254.5 becomes 254 and fits,
            // while 255.5 becomes 256 and fails. fitForColumn uses the same limits, and the two
            // must stay equal for a statement and a recordset to accept the same values.
            const qint64 lo = type == dbByte ? 0 : type == dbInteger ? -32768 : INT32_MIN;
            const qint64 hi = type == dbByte ? 255 : type == dbInteger ? 32767 : INT32_MAX;
            if (n < lo || n > hi)
                return doesNotFit(ctx);
            sqlite3_result_int64(ctx, n);
            return;
        }
        case dbSingle:
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
                return doesNotFit(ctx);
            sqlite3_result_double(ctx, singleValue(d));
            return;
        case dbDouble:
            if (!std::isfinite(d))
                return doesNotFit(ctx);
            // The value goes back unchanged, so an integer stays an integer in a double field;
            // storedValue and storedDouble accept both storage classes there.
            sqlite3_result_value(ctx, v);
            return;
        case dbCurrency:
            try {
                // Currency raises a DaoError for a number it cannot hold. It is caught here
                // because a C++ exception must not pass through SQLite's C code.
                sqlite3_result_double(ctx, Currency(d).toDouble());
            } catch (const DaoError &) {
                doesNotFit(ctx);
            }
            return;
        default:
            break;
        }
    }
    // A plain day that exists in the calendar is already in its stored form and is returned as it
    // is. A day with a time, or any other text, takes the general way below.
    if (storage == SQLITE_TEXT && type == dbDate
        && storedDay(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)).has_value()) {
        sqlite3_result_value(ctx, v);
        return;
    }
    // The counterpart of Bind for a function's result: the same set of calls from inStorage, each
    // setting the result of `ctx`.
    struct Result {
        sqlite3_context *ctx;
        void operator()() const { sqlite3_result_null(ctx); }
        void operator()(qint64 n) const { sqlite3_result_int64(ctx, n); }
        void operator()(double d) const { sqlite3_result_double(ctx, d); }
        void text(const QByteArray &t) const { sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT); }
        void text(const QString &t) const { text(t.toUtf8()); }
        void blob(const QByteArray &b) const { sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
    };
    ColumnInfo c;
    // The type is enough: coerce and fitForColumn read nothing else of the column.
    c.type = type;
    try {
        // From the inside out: the value is read by its own storage class (type 0), converted and
        // range-checked for the field, then written in the field's stored form. The text "12" for
        // a dbLong field ends as the integer 12.
        inStorage(fitForColumn(storedValue(storedValue(v), 0), c), type, Result{ctx});
    } catch (const DaoError &) {
        doesNotFit(ctx);
    }
}

Variant storedValue(const StoredValue &v, int daoType)
{
    const int st = v.storage;
    if (st == SQLITE_NULL)
        return Variant::null();
    // A number of a text, as the file reads it: its leading digits.
    const auto integer = [&] {
        return st == SQLITE_INTEGER ? v.integer : st == SQLITE_FLOAT ? qint64(v.real) : QByteArray(v.text, v.bytes).trimmed().toLongLong();
    };
    // Meaningful only for a stored number: for a text or a blob it would give `real`, which was
    // not filled. Each use below checks the storage class first.
    const auto real = [&] { return st == SQLITE_INTEGER ? double(v.integer) : v.real; };
    switch (daoType) {
    case dbBoolean:
        return Variant(integer() != 0);
    case dbByte: case dbInteger: case dbLong:
        // A real or a text found in a whole-number column is not forced into one: it leaves the
        // switch and is returned by its own storage class at the end.
        if (st == SQLITE_INTEGER)
            return Variant(v.integer);
        break;
    case dbSingle:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT)
            return Variant(singleValue(real()));
        break;
    case dbDouble:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT)
            return Variant(real());
        break;
    case dbCurrency:
        // A number beyond an amount's range, stored before writes were
        // checked, is read as the number it is: its reader tells it.
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT) {
            try {
                return Variant(Currency(real()));
            } catch (const DaoError &) {
                return Variant(real());
            }
        }
        break;
    case dbDate:
        if (st == SQLITE_TEXT) {
            // Three outcomes for a date text: a plain day gives a date, a text dateFromStorage can
            // read gives a date with its time, and one it cannot read is returned as text, so the
            // reader still sees what is stored.
            if (const auto giorno = storedDay(v.text, v.bytes))
                return Variant(QDate((*giorno)[0], (*giorno)[1], (*giorno)[2]));
            QString t = QString::fromUtf8(v.text, v.bytes);
            QDateTime d = dateFromStorage(t);
            if (d.isValid())
                return Variant(d);
            return Variant(t);
        }
        break;
    default:
        break;
    }
    switch (st) {
    case SQLITE_INTEGER: return Variant(v.integer);
    case SQLITE_FLOAT: return Variant(v.real);
    // The bytes are copied into the array, so the Variant stays good after the statement moves to
    // its next row.
    case SQLITE_BLOB: return Variant(QByteArray(v.text, v.bytes));
    default: return Variant(testoDelFile(v.text, v.bytes));
    }
}

StoredValue storedValue(sqlite3_stmt *s, int i)
{
    // The field taken once from the statement (one call that holds the
    // connection), then read: the layer uses a connection from one thread.
    return storedValue(sqlite3_column_value(s, i));
}

StoredValue storedValue(sqlite3_value *f)
{
    // For a text or a blob the result only borrows SQLite's memory: it must be used before the
    // statement is stepped, reset or finalized. Only the members that suit the storage class are
    // filled.
    StoredValue v;
    v.storage = sqlite3_value_type(f);
    switch (v.storage) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        v.integer = sqlite3_value_int64(f);
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_value_double(f);
        break;
    case SQLITE_BLOB:
        v.text = static_cast<const char *>(sqlite3_value_blob(f));
        v.bytes = sqlite3_value_bytes(f);
        break;
    default:
        // The text is asked for before its length: the first call may convert the value to UTF-8,
        // and the length must be that of the converted text.
        v.text = reinterpret_cast<const char *>(sqlite3_value_text(f));
        v.bytes = sqlite3_value_bytes(f);
        break;
    }
    return v;
}

Variant columnValue(sqlite3_stmt *s, int i, int daoType) { return storedValue(storedValue(s, i), daoType); }

// The plain cases straight from the file's value; any other as the Variant
// converts it.
QString storedText(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return {};
    // Spares the Variant for the commonest case. For other column types the text may need
    // converting, as a date does, so they go through storedValue.
    if (v.storage == SQLITE_TEXT && (daoType == dbText || daoType == dbMemo))
        return testoDelFile(v.text, v.bytes);
    return storedValue(v, daoType).toString();
}

QDate storedDate(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return {};
    // A text with a time, or one that is no day, gives an invalid date here and falls through to
    // the full conversion.
    if (v.storage == SQLITE_TEXT && daoType == dbDate)
        if (const QDate giorno = giornoDelFile(v); giorno.isValid())
            return giorno;
    return storedValue(v, daoType).toDate();
}

double storedDouble(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return 0;
    if (daoType == dbDouble && (v.storage == SQLITE_INTEGER || v.storage == SQLITE_FLOAT))
        return v.storage == SQLITE_INTEGER ? double(v.integer) : v.real;
    return storedValue(v, daoType).toDouble();
}

qint64 storedLong(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return 0;
    // The stored integer is given as it is, with no check against the range of the column's type;
    // the range is checked on writing.
    if (v.storage == SQLITE_INTEGER && (daoType == dbByte || daoType == dbInteger || daoType == dbLong))
        return v.integer;
    return storedValue(v, daoType).toLongLong();
}

bool storedBool(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return false;
    if (v.storage == SQLITE_INTEGER && daoType == dbBoolean)
        return v.integer != 0;
    return storedValue(v, daoType).toBool();
}

Currency storedCurrency(const StoredValue &v, int daoType)
{
    if (v.storage == SQLITE_NULL)
        return {};
    // A number outside Currency's range raises its DaoError to the caller here, whereas
    // storedValue would give back the plain number.
    if (daoType == dbCurrency && (v.storage == SQLITE_INTEGER || v.storage == SQLITE_FLOAT))
        return Currency(v.storage == SQLITE_INTEGER ? double(v.integer) : v.real);
    return storedValue(v, daoType).toCurrency();
}

// ---------------------------------------------------------------- rows kept

void KeptRows::add(sqlite3_stmt *s, int first, int count)
{
    // Copies the fields `first` to `first + count - 1` of the statement's present row. Each call
    // must add as many fields as width() tells, because stored() finds a row by multiplying.
    for (int i = first; i < first + count; ++i) {
        const StoredValue v = storedValue(s, i);
        Kept k;
        k.storage = v.storage;
        switch (v.storage) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            k.integer = v.integer;
            break;
        case SQLITE_FLOAT:
            k.real = v.real;
            break;
        default:
            // The place in texts_ is kept as an offset, not a pointer: adding more text may move
            // the whole buffer.
            k.at = texts_.size();
            k.bytes = v.bytes;
            texts_.insert(texts_.end(), v.text, v.text + v.bytes);
            break;
        }
        fields_.push_back(k);
    }
    ++rows_;
}

Variant KeptRows::value(size_t r, int column, int type) const { return storedValue(stored(r, column), type); }

StoredValue KeptRows::stored(size_t r, int column) const
{
    // The fields lie row after row: with a width of 3, row 2 and column 1 are field 7. Neither
    // index is checked, so the caller must keep both in range.
    const Kept &k = fields_[r * size_t(width()) + size_t(column)];
    StoredValue v;
    v.storage = k.storage;
    switch (k.storage) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        v.integer = k.integer;
        break;
    case SQLITE_FLOAT:
        v.real = k.real;
        break;
    default:
        // Points into the kept text, so the result holds only until the next add() or clear().
        v.text = texts_.data() + k.at;
        v.bytes = k.bytes;
        break;
    }
    return v;
}

QVector<Variant> KeptRows::row(size_t r, const QVector<int> &types) const
{
    // The list of types decides how many fields are read, from column 0 on. It must not be longer
    // than the row, or the fields of the next row would be read.
    QVector<Variant> out(types.size());
    for (int i = 0; i < types.size(); ++i)
        out[i] = value(r, i, types[i]);
    return out;
}

void KeptRows::clear()
{
    // Fields, text and row count are emptied together, since the fields hold offsets into the
    // text.
    fields_.clear();
    texts_.clear();
    rows_ = 0;
}

Variant coerce(const Variant &v, const ColumnInfo &c)
{
    if (v.isNullOrEmpty())
        return Variant::null();
    // Gives the value as a number and tells through `ok` whether it is one. A date counts as a
    // number; a blank text does not.
    auto numeric = [&](bool &ok) {
        ok = true;
        if (v.isNumeric() || v.type() == VarType::Date)
            return v.toDouble();
        QString t = v.toString().trimmed();
        if (t.isEmpty()) {
            ok = false;
            return 0.0;
        }
        // The conversion gives 0 both for a zero and for a text that is no number, so a 0 is
        // looked at again. "0,00" becomes "0.00", which parses, and is accepted; "abc" does not
        // parse and leads to a type mismatch.
        Variant probe(t);
        double d = probe.toDouble();
        if (d == 0) {
            // Only a text that reads as zero is zero.
            bool isZero = false;
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            t.toDouble(&isZero);
            ok = isZero;
        }
        return d;
    };
    switch (c.type) {
    case dbText: case dbMemo:
        return Variant(v.toString());
    case dbBoolean:
        // The words are tried first; any other text must be a number, and whatever is not zero is
        // true.
        if (v.isString()) {
            QString t = v.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("vero") || t == QLatin1String("sì") || t == QLatin1String("yes"))
                return Variant(true);
            if (t == QLatin1String("false") || t == QLatin1String("falso") || t == QLatin1String("no"))
                return Variant(false);
        }
        {
            bool ok;
            double d = numeric(ok);
            if (!ok)
                raise(errTypeMismatch);
            return Variant(d != 0);
        }
    case dbByte: case dbInteger: case dbLong: {
        bool ok;
        double d = numeric(ok);
        // Beyond a whole number of 64 bits there is none to give.
        if (!ok || !(std::fabs(d) < 9.2e18))
            raise(errTypeMismatch);
        // Only rounds, halves to the even neighbour. Whether the number suits the field is left to
        // fitForColumn: 300 for a byte comes out of here as 300 and is refused there.
        return Variant(qint64(std::nearbyint(d)));
    }
    case dbSingle: {
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(singleValue(d));
    }
    case dbDouble: {
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(d);
    }
    case dbCurrency: {
        // An amount is returned as it is, without a passage through double.
        if (v.type() == VarType::Currency)
            return v;
        bool ok;
        double d = numeric(ok);
        if (!ok)
            raise(errTypeMismatch);
        return Variant(Currency(d));
    }
    case dbDate: {
        QDateTime d = v.toDateTime();
        if (!d.isValid())
            raise(errTypeMismatch);
        return Variant(d);
    }
    // Binary fields and unknown types take the value unconverted.
    default:
        return v;
    }
}

Variant fitForColumn(const Variant &v, const ColumnInfo &c)
{
    // The conversion comes first because the limits apply to the rounded number: 32767.5 for an
    // integer field becomes 32768 and overflows. What cannot be converted at all has already
    // raised a type mismatch in coerce.
    Variant value = coerce(v, c);
    if (value.isNull())
        return value;
    switch (c.type) {
    case dbByte: case dbInteger: case dbLong: {
        const qint64 n = value.toLongLong();
        const qint64 lo = c.type == dbByte ? 0 : c.type == dbInteger ? -32768 : INT32_MIN;
        const qint64 hi = c.type == dbByte ? 255 : c.type == dbInteger ? 32767 : INT32_MAX;
        if (n < lo || n > hi)
            vb::SollevaErrore(vb::errOverflow);
        break;
    }
    case dbSingle: case dbDouble: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || (c.type == dbSingle && std::fabs(d) > double(FLT_MAX)))
            vb::SollevaErrore(vb::errOverflow);
        break;
    }
    // The other types have no range checked here; an amount met its limits when coerce built the
    // Currency.
    default:
        break;
    }
    return value;
}

QString defaultSql(const QString &engineDefault)
{
    // Surrounding blanks and one leading "=" are dropped, so "=Date()" and "Date()" give the same
    // SQL.
    QString d = engineDefault.trimmed();
    if (d.startsWith(QLatin1Char('=')))
        d = d.mid(1).trimmed();
    if (d.isEmpty())
        return {};
    const QString low = d.toLower();
    if (low == QLatin1String("true") || low == QLatin1String("yes") || low == QLatin1String("sì") || low == QLatin1String("-1"))
        return QStringLiteral("-1");
    if (low == QLatin1String("false") || low == QLatin1String("no"))
        return QStringLiteral("0");
    // SQLite wants an expression used as a column default in parentheses. defaultValueOf also
    // relies on them: a "(" in the SQL tells it that the value may change and must not be kept.
    // 'localtime' is needed because 'now' is in UTC.
    if (low == QLatin1String("date()"))
        return QStringLiteral("(date('now','localtime'))");
    if (low == QLatin1String("now()"))
        return QStringLiteral("(datetime('now','localtime'))");
    // The size test keeps a lone quote mark from counting as both the opening and the closing one.
    if ((d.startsWith(QLatin1Char('"')) && d.endsWith(QLatin1Char('"')) && d.size() >= 2)
        || (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\'')) && d.size() >= 2))
        return quoteText(d.mid(1, d.size() - 2));
    bool ok = false;
    // Accepts only a decimal point, so "12.5" stays a number while "1,5" is quoted as text.
    d.toDouble(&ok);
    if (ok)
        return d;
    // Anything not recognised above becomes a literal text and is never run as an expression.
    return quoteText(d);
}

Variant defaultValueOf(DatabaseImpl &db, const ColumnInfo &c)
{
    // Filled at the end of an earlier call, and only when the SQL holds no "(". A quoted text with
    // a parenthesis in it is therefore worked out at each call too, with the same result.
    if (c.constantDefault)
        return *c.constantDefault;
    const QString sql = defaultSql(c.defaultValue);
    if (sql.isEmpty())
        return Variant::null();
    // SQLite itself evaluates the default, so the date functions and the literals take the same
    // path.
    Stmt s = db.prepare(QStringLiteral("SELECT ") + sql);
    if (db.step(s.get(), c.name, false) != SQLITE_ROW)
        return Variant::null();
    Variant v = columnValue(s.get(), 0, c.type);
    // A default that coerce refuses with a DaoError does not stop the caller: `v` stays as it was
    // read from the statement.
    try {
        v = coerce(v, c);
    } catch (const DaoError &) {
    }
    // A number or a text is the same every time; a date is worked out anew.
    if (!sql.contains(QLatin1Char('(')))
        c.constantDefault = v;
    return v;
}

} // namespace dao
