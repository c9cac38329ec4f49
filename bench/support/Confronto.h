#pragma once
// What the benchmarks that set the system's code against the same work done
// raw share: the company file they start from, a stopwatch of wall-clock and
// processor time, and a prepared statement of the underlying engine.
#include "dao.h"
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include "sqlfunctions.h"
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <functional>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

// A new company file: a copy of the prototype the build laid in the program
// folder, opened; the caller fills it.
inline dao::Database CopiaPrototipo(const QString &file)
{
    QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/KestroNova.mdb"), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return dao::DBEngine::OpenDatabase(file);
}

// A VAT code on file, as the company's saves seek the codes their rows name.
inline void RegistraCodiceIva(dao::Database &db, const QString &codice, double aliquota)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Codici Iva"), dao::dbOpenTable);
    rs.AddNew();
    rs(QStringLiteral("Codice Iva")) = codice;
    rs(QStringLiteral("Aliquota")) = aliquota;
    rs.Update();
    rs.Close();
}

// A company file of the prototype filled by `riempi` and closed, then copied
// to `copia` for the side done raw. False (said on the error output) when the
// prototype is not built.
inline bool AziendaEdCopia(const QString &file, const QString &copia, const std::function<void(dao::Database &)> &riempi)
{
    dao::Database db = CopiaPrototipo(file);
    if (!db.isOpen()) {
        std::fprintf(stderr, "The prototype is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
        return false;
    }
    riempi(db);
    db.Close();
    return QFile::copy(file, copia);
}

// Wall-clock and processor time of a stretch of work, in milliseconds: the
// processor time (user + system) is the steadier figure on a busy machine.
class Cronometro {
public:
    Cronometro() { wall_.start(); cpu_ = cpu(); }
    struct Tempi { double wall, cpu; };
    Tempi tempi() const { return {wall_.nsecsElapsed() / 1e6, cpu() - cpu_}; }
private:
    static double cpu()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(u.ru_utime) + ms(u.ru_stime);
    }
    QElapsedTimer wall_;
    double cpu_ = 0;
};

// A statement run straight on the engine; an error ends the benchmark.
inline void EseguiSql(sqlite3 *db, const char *testo)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, testo, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", errore, testo);
        std::exit(1);
    }
}

// A prepared statement; any error of the engine ends the benchmark.
class Istruzione {
public:
    Istruzione(sqlite3 *db, const QString &sql)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db), qPrintable(sql));
            std::exit(1);
        }
    }
    ~Istruzione() { sqlite3_finalize(s_); }
    Istruzione(const Istruzione &) = delete;
    Istruzione &operator=(const Istruzione &) = delete;
    sqlite3_stmt *get() const { return s_; }
    Istruzione &testo(int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Istruzione &numero(int i, double v) { sqlite3_bind_double(s_, i, v); return *this; }
    Istruzione &intero(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); return *this; }
    Istruzione &nullo(int i) { sqlite3_bind_null(s_, i); return *this; }
    int esegui()
    {
        const int rc = sqlite3_step(s_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(sqlite3_db_handle(s_)));
            std::exit(1);
        }
        return rc;
    }
    // The next row of a query; false at its end.
    bool riga() { return esegui() == SQLITE_ROW; }
    QString t(int colonna) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s_, colonna)));
    }
    double d(int colonna) const { return sqlite3_column_double(s_, colonna); }
    qint64 i(int colonna) const { return sqlite3_column_int64(s_, colonna); }
    void reset() { sqlite3_reset(s_); sqlite3_clear_bindings(s_); }
private:
    sqlite3_stmt *s_ = nullptr;
};

// What two files of one benchmark must agree on: the first row of each
// statement, its columns as text one after another.
inline QString RiepilogoFile(const QString &file, std::initializer_list<const char *> istruzioni)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    dao::sqlfunctions::registerAll(db);
    QString testo;
    for (const char *sql : istruzioni) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                testo += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))) + QLatin1Char(' ');
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return testo;
}
