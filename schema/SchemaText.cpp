/*
 * Turns line-based text into a catalogue of tables, stored queries and data rows, then turns that
 * catalogue into DAO tables and records. Reading touches no database: lines are cut into tokens or
 * values, checked, and appended to the Catalogue passed in, so several files add up to one.
 * Building creates the tables marked for one database; loading must come after it, because blocks
 * whose table the open database lacks are passed over. From the row splitter to the record a null
 * QString means Null and an empty one means empty text. Mistakes in the text are thrown as
 * std::runtime_error with file and line in front.
 */
#include "SchemaText.h"
#include "fieldtypes.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace schema {

namespace {

// Being noreturn, it can close a function such as typeOf without a return value, and code after a
// failed check may rely on the check having held.
[[noreturn]] void mistake(const QString &where, const QString &what)
{
    throw std::runtime_error((where + QStringLiteral(": ") + what).toStdString());
}

// Splits `"A B" Text(3) REQUIRED` into quoted names and bare words.
QStringList tokens(const QString &line, const QString &where)
{
    QStringList out;
    int i = 0;
    while (i < line.size()) {
        QChar c = line[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('"')) {
            int j = line.indexOf(QLatin1Char('"'), i + 1);
            if (j < 0)
                mistake(where, QStringLiteral("unclosed quote"));
            // The quotes stay on the token, so unquote can later tell a name from a bare word. The
            // line above gives `"A B"`, `Text`, `(`, `3`, `)`, `REQUIRED`.
            out << line.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            out << QString(c);
            ++i;
        } else {
            int j = i;
            // Brackets and commas end a bare word even without a blank, which is why `Text(3)` and
            // `Text (3)` give the same tokens.
            while (j < line.size() && !line[j].isSpace() && line[j] != QLatin1Char('(') && line[j] != QLatin1Char(')')
                   && line[j] != QLatin1Char(','))
                ++j;
            out << line.mid(i, j - i);
            i = j;
        }
    }
    return out;
}

// Callers pass t.value(n), which is an empty string when the token is missing, so an absent name
// is reported here as well and needs no size check before the call.
QString unquote(const QString &t, const QString &where)
{
    if (t.size() < 2 || !t.startsWith(QLatin1Char('"')) || !t.endsWith(QLatin1Char('"')))
        mistake(where, QStringLiteral("a name in double quotes was expected, found ") + t);
    return t.mid(1, t.size() - 2);
}

// Type words match in either case. A counter has no type of its own: it comes back as dbLong with
// `counter` set, and buildInto turns that flag into the auto-increment attribute.
int typeOf(const QString &word, const QString &where, bool &counter)
{
    counter = false;
    const QString w = word.toLower();
    if (w == QLatin1String("text")) return dao::dbText;
    if (w == QLatin1String("memo")) return dao::dbMemo;
    if (w == QLatin1String("byte")) return dao::dbByte;
    if (w == QLatin1String("integer")) return dao::dbInteger;
    if (w == QLatin1String("long")) return dao::dbLong;
    if (w == QLatin1String("single")) return dao::dbSingle;
    if (w == QLatin1String("double")) return dao::dbDouble;
    if (w == QLatin1String("currency")) return dao::dbCurrency;
    if (w == QLatin1String("date")) return dao::dbDate;
    if (w == QLatin1String("yesno")) return dao::dbBoolean;
    if (w == QLatin1String("binary")) return dao::dbBinary;
    if (w == QLatin1String("longbinary")) return dao::dbLongBinary;
    if (w == QLatin1String("counter")) {
        counter = true;
        return dao::dbLong;
    }
    mistake(where, QStringLiteral("unknown type ") + word);
}

// Reads a name, a type, an optional width in brackets, then flags, in that fixed order. What is
// not given keeps the defaults of FieldDef: size 0, not required, empty text allowed.
FieldDef fieldLine(const QString &line, const QString &where)
{
    QStringList t = tokens(line, where);
    FieldDef f;
    f.name = unquote(t.value(0), where);
    if (t.size() < 2)
        mistake(where, QStringLiteral("the field has no type"));
    f.type = typeOf(t[1], where, f.counter);
    int i = 2;
    if (i < t.size() && t[i] == QLatin1String("(")) {
        bool ok = false;
        // value() gives an empty string past the end, so a line cut off after the bracket fails
        // the number test instead of reading outside the list.
        f.size = t.value(i + 1).toInt(&ok);
        if (!ok || t.value(i + 2) != QLatin1String(")"))
            mistake(where, QStringLiteral("a width in brackets was expected"));
        i += 3;
    }
    // Runs after the width is parsed, so a Text field without brackets still has size 0 and is
    // refused here too.
    if (f.type == dao::dbText && (f.size < 1 || f.size > 255))
        mistake(where, QStringLiteral("Text needs a width from 1 to 255"));
    for (; i < t.size(); ++i) {
        const QString w = t[i].toUpper();
        if (w == QLatin1String("REQUIRED")) {
            f.required = true;
        } else if (w == QLatin1String("NOZEROLENGTH")) {
            f.allowZeroLength = false;
        } else if (w == QLatin1String("DEFAULT")) {
            // The value is taken from the raw line, since the tokens have lost its blanks and
            // split its brackets. In `"Qta" Long DEFAULT 0` the word starts at 11, and the text
            // from 11 + 7 = 18, trimmed, is `0`.
            int at = line.indexOf(QRegularExpression(QStringLiteral("\\bDEFAULT\\b"), QRegularExpression::CaseInsensitiveOption));
            f.defaultValue = line.mid(at + 7).trimmed();
            if (f.defaultValue.isEmpty())
                mistake(where, QStringLiteral("DEFAULT without a value"));
            // The rest of the line belongs to the default value, so other flags have to stand
            // before DEFAULT.
            break;
        } else {
            mistake(where, QStringLiteral("unknown flag ") + t[i]);
        }
    }
    return f;
}

// Token 0 is the word INDEX and token 1 the name; flags follow up to the opening bracket, then the
// fields. `INDEX "K" PRIMARY ("A", "B" DESC)` gives a primary, unique index on A ascending and B
// descending.
IndexDef indexLine(const QString &line, const QString &where)
{
    QStringList t = tokens(line, where);
    IndexDef ix;
    ix.name = unquote(t.value(1), where);
    int i = 2;
    for (; i < t.size() && t[i] != QLatin1String("("); ++i) {
        const QString w = t[i].toUpper();
        if (w == QLatin1String("PRIMARY"))
            ix.primary = ix.unique = true;
        else if (w == QLatin1String("UNIQUE"))
            ix.unique = true;
        else if (w == QLatin1String("IGNORENULLS"))
            ix.ignoreNulls = true;
        else if (w == QLatin1String("REQUIRED"))
            ix.required = true;
        else
            mistake(where, QStringLiteral("unknown index flag ") + t[i]);
    }
    // The first ++i steps over the opening bracket. If there was none, i is already at the end,
    // the loop does not run, and the empty field list is reported below.
    for (++i; i < t.size() && t[i] != QLatin1String(")"); ++i) {
        if (t[i] == QLatin1String(","))
            continue;
        QString name = unquote(t[i], where);
        bool desc = t.value(i + 1).toUpper() == QLatin1String("DESC");
        // DESC belongs to the name just read, so it is consumed here; otherwise the next turn
        // would try to unquote it as a field name.
        if (desc)
            ++i;
        ix.fields.push_back({name, desc});
    }
    if (ix.fields.isEmpty())
        mistake(where, QStringLiteral("the index names no field"));
    return ix;
}

// One value as written: quoted it is kept as it stands (the empty text
// included); bare it is trimmed, and empty or NULL is Null.
QString rowValue(const QString &raw, bool quoted)
{
    // splitRow clears its buffer at the opening quote, which leaves a null QString, so `""`
    // arrives here as null. It must become a non-null empty text or it would be stored as Null.
    if (quoted)
        return raw.isNull() ? QStringLiteral("") : raw;
    const QString v = raw.trimmed();
    return v.isEmpty() || v == QLatin1String("NULL") ? QString() : v;
}

// Values of a data row: "|" separates, double quotes keep blanks and "|".
QStringList splitRow(const QString &line, const QString &where)
{
    // For example `1|"a|b"||"say ""x"""` gives four values: `1`, `a|b`, Null and `say "x"`. A
    // quoted value has to close on its own line, because callers pass one line at a time.
    QStringList out;
    QString cur;
    bool quoted = false, wasQuoted = false;
    for (int i = 0; i < line.size(); ++i) {
        QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote character; the extra ++i
                // skips its second half so that it does not close the value.
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"') && cur.trimmed().isEmpty()) {
            // A quote opens a quoted value only when nothing but blanks came before it, and those
            // blanks are discarded. In `5" pipe` the quote is an ordinary character and is kept.
            quoted = wasQuoted = true;
            cur.clear();
        } else if (c == QLatin1Char('|')) {
            out << rowValue(cur, wasQuoted);
            cur.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            cur += c;
        }
    }
    if (quoted)
        mistake(where, QStringLiteral("unclosed quote"));
    // The last value has no separator after it, so it is added here. A row ending in "|" therefore
    // has a final Null.
    out << rowValue(cur, wasQuoted);
    return out;
}

// Carriage returns of files with Windows line ends stay on the lines; the readers remove them by
// trimming each line.
QStringList textLines(const QString &text) { return text.split(QLatin1Char('\n')); }

} // namespace

// Names compare without regard to case. The pointer leads into the `tables` vector, so it must not
// be kept across an append to it; nullptr means there is no such table.
const TableDef *Catalogue::table(const QString &name) const
{
    for (const TableDef &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The outer loop sees only block headers. Each inner loop advances the same n and stops on END,
// and the outer ++n then moves past it, so line numbers in messages stay right.
void readSchemaText(const QString &text, const QString &source, Catalogue &into)
{
    const QStringList lines = textLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        const QString where = source + QLatin1Char(':') + QString::number(n + 1);
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("TABLE "))) {
            QStringList t = tokens(line, where);
            TableDef td;
            td.name = unquote(t.value(1), where);
            td.source = where;
            // `TABLE "X" IN Elab` gives the database `elab`; without IN the default of TableDef
            // stays. Lower case matters because buildInto compares the name exactly.
            if (t.value(2).toUpper() == QLatin1String("IN"))
                td.database = t.value(3).toLower();
            // The check covers the whole catalogue, so a table name can be used once across all
            // files read into it, even for different databases.
            if (into.table(td.name))
                mistake(where, QStringLiteral("table defined twice: ") + td.name);
            for (++n; n < lines.size(); ++n) {
                const QString w = source + QLatin1Char(':') + QString::number(n + 1);
                const QString l = lines[n].trimmed();
                if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                    continue;
                if (l == QLatin1String("END"))
                    break;
                if (l.startsWith(QLatin1String("INDEX ")))
                    td.indexes << indexLine(l, w);
                else {
                    FieldDef f = fieldLine(l, w);
                    for (const FieldDef &o : std::as_const(td.fields))
                        if (o.name.compare(f.name, Qt::CaseInsensitive) == 0)
                            mistake(w, QStringLiteral("field defined twice: ") + f.name);
                    td.fields << f;
                }
            }
            if (td.fields.isEmpty())
                mistake(where, QStringLiteral("a table without fields"));
            // Index fields are checked only once the block is complete, so an INDEX line may stand
            // before the fields it names.
            for (const IndexDef &ix : std::as_const(td.indexes))
                for (const auto &f : ix.fields) {
                    bool found = false;
                    for (const FieldDef &fd : std::as_const(td.fields))
                        found = found || fd.name.compare(f.first, Qt::CaseInsensitive) == 0;
                    if (!found)
                        mistake(where, QStringLiteral("index \"%1\" names an unknown field \"%2\"").arg(ix.name, f.first));
                }
            into.tables << td;
        } else if (line.startsWith(QLatin1String("QUERY "))) {
            QStringList t = tokens(line, where);
            QueryDef q;
            q.name = unquote(t.value(1), where);
            QStringList sql;
            // Up to END each line is SQL: "#" does not start a comment here. Lines are joined with
            // a blank, so words at a line break stay apart.
            for (++n; n < lines.size() && lines[n].trimmed() != QLatin1String("END"); ++n)
                sql << lines[n].trimmed();
            q.sql = sql.join(QLatin1Char(' ')).trimmed();
            into.queries << q;
        } else {
            mistake(where, QStringLiteral("TABLE or QUERY expected"));
        }
    }
}

void readDataText(const QString &text, const QString &source, Catalogue &into, bool prototype)
{
    const QStringList lines = textLines(text);
    for (int n = 0; n < lines.size(); ++n) {
        const QString where = source + QLatin1Char(':') + QString::number(n + 1);
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A block is a DATA header, a line of column names, rows, and END. The table name is not
        // compared with the schema here; loadData looks for it in the database.
        if (!line.startsWith(QLatin1String("DATA ")))
            mistake(where, QStringLiteral("DATA expected"));
        DataBlock b;
        b.table = unquote(line.mid(5).trimmed(), where);
        b.source = where;
        b.prototype = prototype;
        bool haveColumns = false;
        for (++n; n < lines.size(); ++n) {
            const QString w = source + QLatin1Char(':') + QString::number(n + 1);
            const QString l = lines[n].trimmed();
            // Comments and END are recognised before the row is split, so a first value starting
            // with "#", or a lone value END, has to be written in quotes.
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            if (l == QLatin1String("END"))
                break;
            QStringList values = splitRow(l, w);
            if (!haveColumns) {
                for (const QString &c : values)
                    b.columns << c;
                haveColumns = true;
            } else {
                // loadData indexes each row by column position, so a row of another length must be
                // stopped here.
                if (values.size() != b.columns.size())
                    mistake(w, QStringLiteral("%1 values for %2 columns").arg(values.size()).arg(b.columns.size()));
                b.rows << values;
            }
        }
        into.data << b;
    }
}

Catalogue readFolder(const QString &folder)
{
    Catalogue c;
    auto read = [](const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        return QString::fromUtf8(f.readAll());
    };
    // Files are read in name order, and prototype rows before demonstration rows; loadData keeps
    // that order when it inserts. A missing subfolder lists no files and simply adds no rows.
    QDir d(folder);
    for (const QString &name : d.entryList({QStringLiteral("*.schema")}, QDir::Files, QDir::Name))
        readSchemaText(read(d.filePath(name)), name, c);
    QDir prototype(d.filePath(QStringLiteral("prototype")));
    for (const QString &name : prototype.entryList({QStringLiteral("*.data")}, QDir::Files, QDir::Name))
        readDataText(read(prototype.filePath(name)), QStringLiteral("prototype/") + name, c, true);
    QDir demo(d.filePath(QStringLiteral("demo")));
    for (const QString &name : demo.entryList({QStringLiteral("*.data")}, QDir::Files, QDir::Name))
        readDataText(read(demo.filePath(name)), QStringLiteral("demo/") + name, c);
    return c;
}

// `database` must be in lower case, as the reader stores it. Each table is completed with its
// fields and then its indexes before it is appended, and a DAO error is reported at the line of
// its TABLE header.
void buildInto(dao::Database &db, const Catalogue &c, const QString &database)
{
    for (const TableDef &t : c.tables) {
        if (t.database != database)
            continue;
        try {
            dao::TableDef td = db.CreateTableDef(t.name);
            for (const FieldDef &f : t.fields) {
                dao::Field fd = td.CreateField(f.name, f.type, f.size);
                if (f.counter)
                    fd.setAttributes(dao::dbAutoIncrField);
                fd.setRequired(f.required);
                fd.setAllowZeroLength(f.allowZeroLength);
                if (!f.defaultValue.isEmpty())
                    fd.setDefaultValue(f.defaultValue);
                td.Fields().Append(fd);
            }
            for (const IndexDef &i : t.indexes) {
                dao::Index ix = td.CreateIndex(i.name);
                ix.setPrimary(i.primary);
                ix.setUnique(i.unique);
                ix.setIgnoreNulls(i.ignoreNulls);
                ix.setRequired(i.required);
                for (const auto &[name, desc] : i.fields) {
                    dao::Field f = ix.CreateField(name);
                    if (desc)
                        f.setAttributes(dao::dbDescending);
                    ix.Fields().Append(f);
                }
                td.Indexes().Append(ix);
            }
            db.TableDefs().Append(td);
        } catch (const dao::DaoError &e) {
            mistake(t.source, e.Description());
        }
    }
    // Queries carry no database name and go to the company database alone, after its tables exist.
    if (database == QLatin1String("company"))
        for (const QueryDef &q : c.queries)
            db.CreateQueryDef(q.name, q.sql);
}

namespace {

// A value of the demonstration rows: numbers are written in C notation
// ("0.155"), dates as stored text.
dao::Variant dataValue(const QString &v, int type)
{
    if (v.isNull())
        return dao::Variant::null();
    switch (type) {
    case dao::dbDate: {
        // Text that does not parse as a date or number is handed on unchanged, so the field
        // assignment decides what becomes of it.
        const QDateTime d = dao::dateFromStorage(v);
        return d.isValid() ? dao::Variant(d) : dao::Variant(v);
    }
    case dao::dbByte: case dao::dbInteger: case dao::dbLong: case dao::dbSingle: case dao::dbDouble: case dao::dbCurrency: {
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        return ok ? dao::Variant(d) : dao::Variant(v);
    }
    default:
        return dao::Variant(v);
    }
}

} // namespace

void loadData(dao::Database &db, const Catalogue &c, bool prototypeOnly)
{
    for (const DataBlock &b : c.data) {
        // Skipping tables the database lacks lets one catalogue serve several database files.
        if ((prototypeOnly && !b.prototype) || !db.TableDefs().contains(b.table))
            continue;
        // Declared outside the try so that the handler can name the row. It counts data rows from
        // 1 within the block, not lines of the file; an error before the first row also shows as
        // row 1.
        int row = 0;
        try {
            dao::Recordset rs = db.OpenRecordset(b.table, dao::dbOpenTable);
            // The fields are looked up by name once per block and reused for each row, in the
            // order of the column line.
            std::vector<dao::Field> fields;
            fields.reserve(size_t(b.columns.size()));
            for (const QString &col : b.columns)
                fields.push_back(rs.Fields(col));
            for (row = 0; row < b.rows.size(); ++row) {
                rs.AddNew();
                for (int i = 0; i < int(fields.size()); ++i) {
                    const QString &v = b.rows[row][i];
                    fields[i] = dataValue(v, fields[i].Type());
                }
                rs.Update();
            }
        } catch (const dao::DaoError &e) {
            mistake(b.source, QStringLiteral("row %1 of \"%2\": %3").arg(row + 1).arg(b.table, e.Description()));
        }
    }
}

} // namespace schema
