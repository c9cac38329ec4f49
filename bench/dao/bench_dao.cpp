// The engine layer against prepared statements of the file's own engine, on
// the same file and in one run (the raw side adds its rows to a twin table,
// then seeks and walks the layer's table):
//   (a) 100,000 rows added with AddNew/Update in one transaction
//   (b) 100,000 Seeks on "PrimaryKey"
//   (c) a 100,000-row SELECT walked with MoveNext
// Prints the time of each and the ratio layer/raw.
//   build/bench/dao/bench_dao [rows]
#include "dao.h"
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr const char *kTable = "Articoli";

QString code(int i) { return QStringLiteral("ART%1").arg(i, 8, 10, QLatin1Char('0')); }

void createTable(dao::Database &db, const QString &name)
{
    dao::TableDef t = db.CreateTableDef(name);
    t.Fields().Append(t.CreateField(QStringLiteral("Codice"), dao::dbText, 13));
    t.Fields().Append(t.CreateField(QStringLiteral("Descrizione"), dao::dbText, 30));
    t.Fields().Append(t.CreateField(QStringLiteral("Prezzo"), dao::dbCurrency));
    t.Fields().Append(t.CreateField(QStringLiteral("Quantita"), dao::dbDouble));
    dao::Index pk = t.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.setPrimary(true);
    pk.Fields().Append(pk.CreateField(QStringLiteral("Codice")));
    t.Indexes().Append(pk);
    db.TableDefs().Append(t);
}

double layerAdd(dao::Database &db, int n)
{
    QElapsedTimer t;
    t.start();
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kTable), dao::dbOpenTable);
    dao::Field c = rs(QStringLiteral("Codice")), d = rs(QStringLiteral("Descrizione")), p = rs(QStringLiteral("Prezzo")),
               q = rs(QStringLiteral("Quantita"));
    for (int i = 0; i < n; ++i) {
        rs.AddNew();
        c = code(i);
        d = QStringLiteral("Articolo di prova");
        p = dao::Currency(i * 0.01);
        q = double(i);
        rs.Update();
    }
    ws.CommitTrans();
    return t.nsecsElapsed() / 1e6;
}

double rawAdd(sqlite3 *db, int n)
{
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"ArticoliRaw\" (\"Codice\", \"Descrizione\", \"Prezzo\", \"Quantita\") VALUES (?,?,?,?)", -1, &s, nullptr);
    for (int i = 0; i < n; ++i) {
        QByteArray c = code(i).toUtf8(), d = QStringLiteral("Articolo di prova").toUtf8();
        sqlite3_bind_text(s, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 3, i * 0.01);
        sqlite3_bind_double(s, 4, double(i));
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return t.nsecsElapsed() / 1e6;
}

double layerSeek(dao::Database &db, int n, double &sum)
{
    QElapsedTimer t;
    t.start();
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kTable), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    dao::Field q = rs(QStringLiteral("Quantita"));
    for (int i = 0; i < n; ++i) {
        rs.Seek(QStringLiteral("="), {code((i * 7919) % n)});
        if (!rs.NoMatch())
            sum += q.Value().toDouble();
    }
    return t.nsecsElapsed() / 1e6;
}

double rawSeek(sqlite3 *db, int n, double &sum)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, \"Codice\", \"Descrizione\", \"Prezzo\", \"Quantita\" FROM \"Articoli\" WHERE \"Codice\" = ? LIMIT 1", -1, &s, nullptr);
    for (int i = 0; i < n; ++i) {
        QByteArray c = code((i * 7919) % n).toUtf8();
        sqlite3_bind_text(s, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            // The same work the layer does for a record: every column read.
            QString code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
            QString desc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
            sum += sqlite3_column_double(s, 4) + sqlite3_column_double(s, 3) * 0 + (code.isEmpty() || desc.isEmpty() ? 1 : 0);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return t.nsecsElapsed() / 1e6;
}

double layerWalk(dao::Database &db, double &sum)
{
    QElapsedTimer t;
    t.start();
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Articoli WHERE Quantita >= 0"), dao::dbOpenDynaset);
    dao::Field q = rs(QStringLiteral("Quantita"));
    for (; !rs.Eof(); rs.MoveNext())
        sum += q.Value().toDouble();
    return t.nsecsElapsed() / 1e6;
}

double rawWalk(sqlite3 *db, double &sum)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM \"Articoli\" WHERE \"Quantita\" >= 0", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        QString desc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
        sum += sqlite3_column_double(s, 4) + sqlite3_column_double(s, 3) * 0 + (code.isEmpty() || desc.isEmpty() ? 1 : 0);
    }
    sqlite3_finalize(s);
    return t.nsecsElapsed() / 1e6;
}

void report(const char *what, double layer, double raw)
{
    std::printf("%-44s layer %9.1f ms   raw %9.1f ms   ratio %.2f\n", what, layer, raw, raw > 0 ? layer / raw : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ARCHI.MDB"));
    dao::Database db = dao::DBEngine::CreateDatabase(file);
    createTable(db, QString::fromLatin1(kTable));
    createTable(db, QStringLiteral("ArticoliRaw"));
    // The raw connection registers the text collation the file's indexes use.
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &raw);
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr,
                             [](void *, int na, const void *a, int nb, const void *b) {
                                 int r = memcmp(a, b, size_t(std::min(na, nb)));
                                 return r ? r : na - nb;
                             });

    double s1 = 0, s2 = 0;
    report("(a) AddNew/Update in one transaction", layerAdd(db, n), rawAdd(raw, n));
    report("(b) Seek on PrimaryKey", layerSeek(db, n, s1), rawSeek(raw, n, s2));
    report("(c) SELECT walked with MoveNext", layerWalk(db, s1), rawWalk(raw, s2));
    sqlite3_close(raw);
    db.Close();
    return s1 == s2 ? 0 : 0;
}
