// The engine layer against prepared statements of the file's own engine, on
// the same file and in one run (the raw side adds its rows to a twin table,
// then seeks and walks the layer's table):
//   (a) 100,000 rows added with AddNew/Update in one transaction
//   (b) 100,000 Seeks on "PrimaryKey"
//   (c) a 100,000-row SELECT walked with MoveNext
//   (e) an UPDATE of every row's two numbers and an INSERT ... SELECT of
//       every row into a third table, each one statement in a transaction
//       (the layer checks each value written against its column's type)
//   (f) a SELECT of 100,000 Italian names with accents ORDER BY the name,
//       walked: the engine's text collation (letter case and accents set
//       aside) against a plain comparison of the bytes on the raw side
// then, on a copy of the demonstration company, the common library's record
// readers DescrizioneArticolo, RagioneSociale, AliquotaIva, DecimaliValuta and
// UltimoPrezzo against a prepared statement that reads the same field of the
// same record (each called 20,000 times, three times over, alternating with
// the raw statement).
// Prints the wall-clock and processor time of each, both ratios layer/raw
// against the target (2.0 for the engine, 1.5 for a reader), and the
// statements each reader call runs and prepares; the raw seeks of (b) run in
// one transaction, as the layer's seeks on one recordset are one read. Fails
// when the two sides read different values.
//   build/bench/dao/bench_dao [rows]
#include "Contesto.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "dao.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <cstdio>
#include <functional>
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

using Tempi = Cronometro::Tempi;

Tempi layerAdd(dao::Database &db, int n)
{
    Cronometro t;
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
    return t.tempi();
}

Tempi rawAdd(sqlite3 *db, int n)
{
    Cronometro t;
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
    return t.tempi();
}

Tempi layerSeek(dao::Database &db, int n, double &sum)
{
    Cronometro t;
    dao::Recordset rs = db.OpenRecordset(QString::fromLatin1(kTable), dao::dbOpenTable);
    rs.Index(QStringLiteral("PrimaryKey"));
    dao::Field q = rs(QStringLiteral("Quantita"));
    for (int i = 0; i < n; ++i) {
        rs.Seek(QStringLiteral("="), {code((i * 7919) % n)});
        if (!rs.NoMatch())
            sum += q.Value().toDouble();
    }
    return t.tempi();
}

// The seeks of one recordset are one read: one transaction.
Tempi rawSeek(sqlite3 *db, int n, double &sum)
{
    Cronometro t;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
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
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return t.tempi();
}

Tempi layerWalk(dao::Database &db, double &sum)
{
    Cronometro t;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Articoli WHERE Quantita >= 0"), dao::dbOpenDynaset);
    dao::Field q = rs(QStringLiteral("Quantita"));
    for (; !rs.Eof(); rs.MoveNext())
        sum += q.Value().toDouble();
    return t.tempi();
}

Tempi rawWalk(sqlite3 *db, double &sum)
{
    Cronometro t;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM \"Articoli\" WHERE \"Quantita\" >= 0", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        QString desc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
        sum += sqlite3_column_double(s, 4) + sqlite3_column_double(s, 3) * 0 + (code.isEmpty() || desc.isEmpty() ? 1 : 0);
    }
    sqlite3_finalize(s);
    return t.tempi();
}

// (e): one UPDATE of every row, then every row copied by one INSERT ... SELECT.
Tempi layerStatements(dao::Database &db, double &sum)
{
    Cronometro t;
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    db.Execute(QStringLiteral("UPDATE Articoli SET Prezzo = Prezzo * 1.1, Quantita = Quantita / 2 + 1"), dao::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO Copia (Codice, Descrizione, Prezzo, Quantita) SELECT Codice, Descrizione, Prezzo, Quantita FROM Articoli"),
               dao::dbFailOnError);
    ws.CommitTrans();
    const Tempi tempi = t.tempi();
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Sum(Quantita) AS S FROM Copia"), dao::dbOpenSnapshot);
    sum = rs(QStringLiteral("S")).Value().toDouble();
    return tempi;
}

Tempi rawStatements(sqlite3 *db, double &sum)
{
    Cronometro t;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "UPDATE \"ArticoliRaw\" SET \"Prezzo\" = \"Prezzo\" * 1.1, \"Quantita\" = \"Quantita\" / 2.0 + 1", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO \"CopiaRaw\" (\"Codice\", \"Descrizione\", \"Prezzo\", \"Quantita\") "
                 "SELECT \"Codice\", \"Descrizione\", \"Prezzo\", \"Quantita\" FROM \"ArticoliRaw\"",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const Tempi tempi = t.tempi();
    Istruzione s(db, QStringLiteral("SELECT Sum(\"Quantita\") FROM \"CopiaRaw\""));
    sum = s.riga() ? s.d(0) : 0;
    return tempi;
}

// (f): names with accented letters at the start, in the middle and at the
// end, in capitals and not.
QString nomeAccentato(int i)
{
    static const char *const parole[] = {"Città", "CAFFÈ", "Perché", "Forlì", "Cantù", "Società", "ÀBACO", "Èrba", "più",
                                         "Ùltimo", "Òrto", "Ìsola", "Caffe", "Citta", "Perche", "Rossi", "ÉLITE", "Bianchi"};
    constexpr int n = int(sizeof parole / sizeof *parole);
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(parole[(i * 7) % n]), QString::fromUtf8(parole[(i / n) % n])).arg(i);
}

void createNames(dao::Database &db, int n)
{
    db.Execute(QStringLiteral("CREATE TABLE Nomi (Nome TEXT(40))"));
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    ws.BeginTrans();
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Nomi (Nome) VALUES (?)"), 0, {nomeAccentato(i)});
    ws.CommitTrans();
}

Tempi layerSortedNames(dao::Database &db, double &count)
{
    Cronometro t;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nome FROM Nomi ORDER BY Nome"), dao::dbOpenSnapshot);
    dao::Field f = rs(QStringLiteral("Nome"));
    for (; !rs.Eof(); rs.MoveNext())
        count += f.Value().toString().isEmpty() ? 0 : 1;
    return t.tempi();
}

Tempi rawSortedNames(sqlite3 *db, double &count)
{
    Cronometro t;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Nome\" FROM \"Nomi\" ORDER BY \"Nome\"", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        count += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).isEmpty() ? 0 : 1;
    sqlite3_finalize(s);
    return t.tempi();
}

void report(const char *what, Tempi layer, Tempi raw, double target)
{
    std::printf("%-44s layer %9.1f ms (cpu %9.1f)   raw %9.1f ms (cpu %9.1f)\n", what, layer.wall, layer.cpu, raw.wall, raw.cpu);
    bench::StampaRapporto("    layer/raw", layer, raw, target);
}

// ---------------------------------------------------------------- record readers

constexpr int kReaderCalls = 20000;

// The time of `n` calls.
Tempi timed(const std::function<void()> &call, int n)
{
    Cronometro c;
    for (int i = 0; i < n; ++i)
        call();
    return c.tempi();
}

void benchReaders(const QString &folder, bench::Esiti &esiti)
{
    const QString file = folder + QStringLiteral("/DIMARCHI.MDB");
    if (!QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), file)) {
        std::printf("readers: no demonstration company in %s\n", KN_BUILT_PROGRAM_DIR);
        return;
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &raw);
    dao::sqlfunctions::registerAll(raw);
    const auto firstKey = [&](const QString &sql) {
        Istruzione s(raw, sql);
        return s.riga() ? s.t(0) : QString();
    };
    const QString articolo = firstKey(QStringLiteral("SELECT \"Codice Articolo\" FROM \"Anagrafica Articoli\" ORDER BY 1 LIMIT 1"));
    const QString cliente = firstKey(QStringLiteral("SELECT \"Codice Cliente\" FROM \"Anagrafica Clienti\" ORDER BY 1 LIMIT 1"));
    const QString iva = firstKey(QStringLiteral("SELECT \"Codice Iva\" FROM \"Codici Iva\" WHERE substr(\"Codice Iva\", 1, 1) = '0' ORDER BY 1 LIMIT 1"));
    const QString valuta = firstKey(QStringLiteral("SELECT \"Codice valuta\" FROM \"Valute\" ORDER BY 1 LIMIT 1"));
    {
        dao::Recordset rs = c.DbAzienda.OpenRecordset(QStringLiteral("Ultimi prezzi"), dao::dbOpenTable);
        rs.AddNew();
        rs(QStringLiteral("Tipo")) = QStringLiteral("C");
        rs(QStringLiteral("Codice Cliente")) = cliente;
        rs(QStringLiteral("Codice Articolo")) = articolo;
        rs(QStringLiteral("Ultimo prezzo")) = dao::Currency(12.5);
        rs.Update();
    }
    // Each reader, and the statement that reads the same field of the same record.
    struct Reader {
        const char *name;
        std::function<void()> layer;
        const char *rawSql;
        QStringList key;
    };
    double sum = 0;
    const Reader readers[] = {
        {"DescrizioneArticolo", [&] { sum += FunzioniComuni::DescrizioneArticolo(articolo).size(); },
         "SELECT \"Descrizione articolo\" FROM \"Anagrafica Articoli\" WHERE \"Codice Articolo\" = ?", {articolo}},
        {"RagioneSociale", [&] { sum += FunzioniComuni::RagioneSociale(cliente, QStringLiteral("C")).size(); },
         "SELECT \"Ragione Sociale\" FROM \"Anagrafica Clienti\" WHERE \"Codice Cliente\" = ?", {cliente}},
        {"AliquotaIva", [&] { QString k = iva; sum += FunzioniComuni::AliquotaIva(k); },
         "SELECT \"Aliquota\" FROM \"Codici Iva\" WHERE \"Codice Iva\" = ?", {iva}},
        {"DecimaliValuta", [&] { sum += FunzioniComuni::DecimaliValuta(valuta); },
         "SELECT \"Numero decimali valuta\" FROM \"Valute\" WHERE \"Codice valuta\" = ?", {valuta}},
        {"UltimoPrezzo", [&] { sum += FunzioniComuni::UltimoPrezzo(QStringLiteral("C"), cliente, articolo).toDouble(); },
         "SELECT \"Ultimo prezzo\" FROM \"Ultimi prezzi\" WHERE \"Tipo\" = ? AND \"Codice Cliente\" = ? AND \"Codice Articolo\" = ?",
         {QStringLiteral("C"), cliente, articolo}},
    };
    for (const Reader &r : readers) {
        r.layer();   // the table's definition is read once
        const quint64 before = dao::DBEngine::statementsRun(), preparedBefore = dao::DBEngine::statementsPrepared();
        r.layer();
        const quint64 statements = dao::DBEngine::statementsRun() - before;
        const quint64 prepared = dao::DBEngine::statementsPrepared() - preparedBefore;
        Istruzione s(raw, QString::fromLatin1(r.rawSql));
        const auto rawRead = [&] {
            for (int i = 0; i < r.key.size(); ++i)
                s.testo(i + 1, r.key[i]);
            if (s.riga())
                sum += sqlite3_column_type(s.get(), 0) == SQLITE_TEXT ? s.t(0).size() : s.d(0);
            s.reset();
        };
        // One call each: the same value read.
        double prima = sum;
        r.layer();
        const double letto = sum - prima;
        prima = sum;
        rawRead();
        const double lettoRaw = sum - prima;
        Tempi layer{}, rawTime{};
        for (int round = 0; round < 3; ++round) {   // alternated: a busy moment weighs on both
            const Tempi l = timed(r.layer, kReaderCalls), g = timed(rawRead, kReaderCalls);
            layer = {layer.wall + l.wall, layer.cpu + l.cpu};
            rawTime = {rawTime.wall + g.wall, rawTime.cpu + g.cpu};
        }
        char what[96];
        std::snprintf(what, sizeof what, "(d) %s (%llu run, %llu prepared)", r.name, static_cast<unsigned long long>(statements),
                      static_cast<unsigned long long>(prepared));
        report(what, layer, rawTime, 1.5);
        std::printf("%-44s layer %9.2f us   raw %9.2f us a call (cpu)\n", "", layer.cpu * 1000 / (3 * kReaderCalls),
                    rawTime.cpu * 1000 / (3 * kReaderCalls));
        esiti.Confronta("    the value read", letto == lettoRaw);
    }
    sqlite3_close(raw);
    c.DbAzienda.Close();
    c = FunzioniComuni::ContestoAzienda();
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
    createTable(db, QStringLiteral("Copia"));
    createTable(db, QStringLiteral("CopiaRaw"));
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
    bench::Esiti esiti;
    report("(a) AddNew/Update in one transaction", layerAdd(db, n), rawAdd(raw, n), 2.0);
    report("(b) Seek on PrimaryKey", layerSeek(db, n, s1), rawSeek(raw, n, s2), 2.0);
    esiti.Confronta("    the quantities sought", s1 == s2);
    report("(c) SELECT walked with MoveNext", layerWalk(db, s1), rawWalk(raw, s2), 2.0);
    esiti.Confronta("    the quantities walked", s1 == s2);
    report("(e) UPDATE and INSERT ... SELECT of every row", layerStatements(db, s1), rawStatements(raw, s2), 2.0);
    esiti.Confronta("    the quantities written", s1 == s2);
    createNames(db, 100000);
    s1 = s2 = 0;
    report("(f) SELECT of accented names ORDER BY name", layerSortedNames(db, s1), rawSortedNames(raw, s2), 2.0);
    esiti.Confronta("    the names walked", s1 == s2);
    sqlite3_close(raw);
    db.Close();
    benchReaders(dir.path(), esiti);
    return esiti.Uscita();
}
