#pragma once
// The fixture of the bill-of-materials benchmarks: 1,000 products, each a bill
// of five levels of 20 rows (one semi-finished row per level, leaves valued by
// standard cost, average cost or list 01), written raw into a company file.
#include "Contesto.h"
#include "support/Confronto.h"
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sqlcipher/sqlite3.h>

namespace prodotti_bench {

constexpr int kProdotti = 1000;
constexpr int kLivelli = 5;
constexpr int kRighe = 20;
constexpr int kFoglie = 500;

inline QString prodotto(int p) { return QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0')); }
inline QString semilavorato(int p, int l) { return prodotto(p) + QStringLiteral("-S%1").arg(l); }
inline QString foglia(int f) { return QStringLiteral("L%1").arg(f, 4, 10, QLatin1Char('0')); }
inline const char *tipoFoglia(int r) { return r % 3 == 0 ? "S" : r % 3 == 1 ? "M" : "01"; }

inline void esegui(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", errore);
        std::exit(1);
    }
}

// The articles, stock records, list prices and bills, written raw.
inline void genera(sqlite3 *db)
{
    esegui(db, "BEGIN");
    Istruzione art(db, QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura], "
                                      "[Costo Standard], [Ultimo costo acquisto]) VALUES (?, ?, 'NR', ?, ?)"));
    Istruzione stock(db, QStringLiteral("INSERT INTO [Contabile Articoli] ([Codice Articolo], [Quantità Carichi], [Valore Carichi]) "
                                        "VALUES (?, ?, ?)"));
    Istruzione prezzo(db, QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) "
                                         "VALUES (?, '01', ?)"));
    Istruzione riga(db, QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Codice componente], "
                                       "[Quantità], [Tipo valorizzazione], [Tipo scarico], [Sfrido]) VALUES (?, ?, ?, ?, ?, 'S', 'N')"));
    const auto articolo = [&](const QString &c, double costo) {
        art.testo(1, c).testo(2, QStringLiteral("ARTICOLO ") + c).numero(3, costo).numero(4, costo * 1.1).esegui();
        art.reset();
    };
    for (int f = 0; f < kFoglie; ++f) {
        articolo(foglia(f), 1 + f % 37);
        stock.testo(1, foglia(f)).numero(2, 10 + f % 7).numero(3, (10 + f % 7) * (2 + f % 11)).esegui();
        stock.reset();
        prezzo.testo(1, foglia(f)).numero(2, 3 + f % 23).esegui();
        prezzo.reset();
    }
    for (int p = 0; p < kProdotti; ++p) {
        articolo(prodotto(p), 100);
        for (int l = 1; l < kLivelli; ++l)
            articolo(semilavorato(p, l), 10 * l);
        for (int l = 0; l < kLivelli; ++l) {
            const QString distinta = l == 0 ? prodotto(p) : semilavorato(p, l);
            for (int r = 1; r <= kRighe; ++r) {
                const bool semi = r == kRighe && l < kLivelli - 1;
                riga.testo(1, distinta).intero(2, r);
                riga.testo(3, semi ? semilavorato(p, l + 1) : foglia((p * 7 + l * 31 + r) % kFoglie));
                riga.numero(4, 1 + r % 3).testo(5, QString::fromLatin1(semi ? "S" : tipoFoglia(r))).esegui();
                riga.reset();
            }
        }
    }
    esegui(db, "COMMIT");
}


// The company of the benchmark in a folder of its own: the products written
// raw into a copy of the prototype, opened as the company; `grezzo` the same
// data on a second copy for the raw side. Null when the prototype is not built.
inline sqlite3 *PreparaAzienda(const QString &cartella)
{
    FunzioniComuni::ImpostaCartellaProgramma(cartella);
    const QString file = cartella + QStringLiteral("/BENARCHI.MDB");
    const QString copia = cartella + QStringLiteral("/GREARCHI.MDB");
    {
        dao::Database db = CopiaPrototipo(file);
        if (!db.isOpen()) {
            std::fprintf(stderr, "The prototype is not in %s: build first.\n", KN_BUILT_PROGRAM_DIR);
            return nullptr;
        }
        db.Close();
        sqlite3 *g = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
        dao::sqlfunctions::registerAll(g);
        genera(g);
        sqlite3_close(g);
    }
    QFile::copy(file, copia);
    auto &c = FunzioniComuni::Contesto();
    c.NomeStazione = QStringLiteral("BENCH");
    c.DecimaliImporti = 2;
    c.DecimaliPrezzi = 2;
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(grezzo);
    return grezzo;
}

} // namespace prodotti_bench
