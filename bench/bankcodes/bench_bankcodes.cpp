// The bank-code server's reads on a generated banche.mdb of 1,000 banks and
// 40,000 branches (one bank with 3,000), each against the same reads done
// raw on the engine, side by side in one run:
//  - the bank list by name without a filter;
//  - the branches of the largest bank by city;
//  - the bank list by name filtered by a city (one seek per bank for a
//    branch in the city).
// The raw side steps prepared statements and reads every column as text, as
// the server reads every value it lists. Prints the medians and the ratios
// against their target (at most 2.0 each); fails when the two sides list a
// different number of rows.
//   build/bench/bankcodes/bench_bankcodes [runs]
#include "dao.h"
#include "modFiliax.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kBanche = 1000;
constexpr int kSportelli = 40000;
constexpr int kSportelliGrande = 3000;
const char *const kCitta[] = {"ROMA", "MILANO", "TORINO", "NAPOLI", "BOLOGNA", "FIRENZE", "GENOVA", "PALERMO", "BARI", "VERONA",
                              "PADOVA", "TRIESTE", "BRESCIA", "PARMA", "MODENA", "LECCE", "COMO", "PISA", "SIENA", "UDINE"};
constexpr int kNumCitta = int(sizeof(kCitta) / sizeof(kCitta[0]));

QString codiceAbi(int i) { return QStringLiteral("%1").arg(10000 + i * 7, 5, 10, QLatin1Char('0')); }

// The archive: the built sample's tables emptied and filled anew.
void genera(const QString &file)
{
    QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/banche.mdb"), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    dao::Database db = ws.OpenDatabase(file);
    ws.BeginTrans();
    db.Execute(QStringLiteral("DELETE FROM sportelli"));
    db.Execute(QStringLiteral("DELETE FROM banche"));
    for (int b = 0; b < kBanche; ++b)
        db.Execute(QStringLiteral("INSERT INTO banche (bnc_abi, bnc_cd, bnc_desc) VALUES (?, ?, ?)"), 0,
                   {codiceAbi(b), QString::number(b % 10), QStringLiteral("BANCA %1 DI CREDITO %2").arg((b * 7919) % kBanche, 4, 10, QLatin1Char('0')).arg(b)});
    // One bank with 3,000 branches, the others share the rest.
    int n = 0;
    for (int b = 0; n < kSportelli; b = (b + 1) % kBanche) {
        const int quanti = b == 0 ? kSportelliGrande : (kSportelli - kSportelliGrande) / (kBanche - 1) + 1;
        for (int s = 0; s < quanti && n < kSportelli; ++s, ++n)
            db.Execute(QStringLiteral("INSERT INTO sportelli (sp_abi, sp_cab, sp_cd, sp_agenzia, sp_citta, sp_indirizzo, sp_cap, sp_provincia) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       0,
                       {codiceAbi(b), QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')), QString::number(s % 10), QStringLiteral("AGENZIA %1").arg(s),
                        QString::fromLatin1(kCitta[(b * 3 + s) % kNumCitta]), QStringLiteral("VIA ROMA %1").arg(s), QStringLiteral("00100"),
                        QStringLiteral("RM")});
    }
    ws.CommitTrans();
    db.Close();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Serie {
    std::vector<double> wall, cpu;
    void add(Cronometro::Tempi t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int prove = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("banche.mdb"));
    genera(file);
    std::printf("banche.mdb of %d banks and %d branches (one bank with %d), %d runs (medians)\n\n", kBanche, kSportelli,
                kSportelliGrande, prove);

    dao::Database db;
    if (!modFiliax::ApriArchivi(db, file)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    sqlite3 *grezzo = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &grezzo, SQLITE_OPEN_READONLY, nullptr);
    dao::sqlfunctions::registerAll(grezzo);
    const QString citta = QStringLiteral("NAPOLI");
    const QString grande = codiceAbi(0);

    // The same reads, raw: the rows in the index's order, every column read.
    Istruzione bancheNome(grezzo, QStringLiteral("SELECT bnc_abi, bnc_cd, bnc_desc FROM banche ORDER BY bnc_desc"));
    Istruzione sportelliCitta(grezzo, QStringLiteral("SELECT sp_abi, sp_cab, sp_cd, sp_agenzia, sp_citta, sp_indirizzo, sp_cap, sp_provincia "
                                                     "FROM sportelli WHERE sp_abi = ? ORDER BY sp_citta"));
    Istruzione inCitta(grezzo, QStringLiteral("SELECT 1 FROM sportelli WHERE sp_abi = ? AND sp_citta = ? LIMIT 1"));
    const auto leggi = [](Istruzione &s, int colonne, qint64 &lunghezza) {
        for (int c = 0; c < colonne; ++c)
            lunghezza += s.t(c).size();
    };

    struct Prova {
        const char *nome;
        std::function<long()> server, raw;
    };
    const Prova prove3[] = {
        {"banks by name, no filter",
         [&] {
             long n = 0;
             modFiliax::LeggiBanche(db, true, {}, {}, {}, [&](const modFiliax::Banca &) { return ++n, true; });
             return n;
         },
         [&] {
             long n = 0;
             qint64 l = 0;
             while (bancheNome.riga()) {
                 leggi(bancheNome, 3, l);
                 ++n;
             }
             bancheNome.reset();
             return n;
         }},
        {"branches of the largest bank by city",
         [&] {
             long n = 0;
             modFiliax::LeggiSportelli(db, grande, true, {}, [&](const modFiliax::Sportello &) { return ++n, true; });
             return n;
         },
         [&] {
             long n = 0;
             qint64 l = 0;
             sportelliCitta.testo(1, grande);
             while (sportelliCitta.riga()) {
                 leggi(sportelliCitta, 8, l);
                 ++n;
             }
             sportelliCitta.reset();
             return n;
         }},
        {"banks by name in a city",
         [&] {
             long n = 0;
             modFiliax::LeggiBanche(db, true, {}, {}, citta, [&](const modFiliax::Banca &) { return ++n, true; });
             return n;
         },
         [&] {
             long n = 0;
             qint64 l = 0;
             while (bancheNome.riga()) {
                 inCitta.testo(1, bancheNome.t(0)).testo(2, citta);
                 const bool si = inCitta.riga();
                 inCitta.reset();
                 if (si) {
                     leggi(bancheNome, 3, l);
                     ++n;
                 }
             }
             bancheNome.reset();
             return n;
         }},
    };
    bench::Esiti esiti;
    for (const Prova &p : prove3) {
        Serie s, r;
        long righeS = 0, righeR = 0;
        for (int i = 0; i < prove; ++i) {
            Cronometro cs;
            righeS = p.server();
            s.add(cs.tempi());
            Cronometro cr;
            righeR = p.raw();
            r.add(cr.tempi());
        }
        std::printf("%-40s server %8.2f ms (cpu %8.2f)  raw %8.2f ms (cpu %8.2f)  rows %ld/%ld\n", p.nome, mediana(s.wall),
                    mediana(s.cpu), mediana(r.wall), mediana(r.cpu), righeS, righeR);
        bench::StampaRapporto("  server/raw", mediana(s.wall), mediana(r.wall), mediana(s.cpu), mediana(r.cpu), 2.0);
        esiti.Confronta("  rows listed", righeS == righeR);
    }
    sqlite3_close(grezzo);
    return esiti.Uscita();
}
