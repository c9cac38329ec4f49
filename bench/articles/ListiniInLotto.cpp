// Three runs of the price lists in batch, each through its run service and
// raw on a copy of the same file, side by side:
//  - generation of list 06 from list 01, "Aumento percentuale" 10, step 0,01
//    (one row created per article);
//  - variation of lists 01-05, "Aumento valore" 1, step 0,01 (every row);
//  - reset "Azzera sconto 2" of list 03.
// The raw side does the same reads (the selection bound on the engine, in
// code order), the same computations on 4-decimal amounts and the same
// prepared writes, in one transaction.
#include "ListiniInLotto.h"
#include "Contesto.h"
#include "ElaborazioneListini.h"
#include "dao.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include <QFile>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

using namespace articles;

namespace {

struct Rigo {
    QString codice, listino;
    vb::Currency prezzo;
    double s1, s2;
};

std::vector<Rigo> leggi(Istruzione &s)
{
    std::vector<Rigo> r;
    while (s.riga())
        r.push_back({s.t(0), s.t(1), vb::Currency(s.d(2)), s.d(3), s.d(4)});
    s.reset();
    return r;
}

void esegui(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int generaGrezzo(sqlite3 *db, const OperazioniListino &o)
{
    Istruzione sel(db, QStringLiteral("SELECT a.\"Codice Articolo\", p.\"Numero Listino\", p.Prezzo, p.\"Sconto 1\", p.\"Sconto 2\", a.\"Ricarico standard\" "
                                      "FROM \"Anagrafica Articoli\" AS a JOIN \"Prezzi Di Listino\" AS p ON p.\"Codice Articolo\" = a.\"Codice Articolo\" "
                                      "WHERE p.\"Numero Listino\" = '01' AND a.\"Codice Articolo\" >= ?1 AND a.\"Codice Articolo\" <= ?2 "
                                      "ORDER BY a.\"Codice Articolo\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Descrizione Listino\" = ?1, Prezzo = ?2, \"Sconto 1\" = ?3, \"Sconto 2\" = ?4 "
                                      "WHERE \"Codice Articolo\" = ?5 AND \"Numero Listino\" = ?6"));
    Istruzione ins(db, QStringLiteral("INSERT INTO \"Prezzi Di Listino\" (\"Descrizione Listino\", Prezzo, \"Sconto 1\", \"Sconto 2\", \"Codice Articolo\", "
                                      "\"Numero Listino\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        const vb::Currency p = ArrotondaPrezzo(PrezzoVariato(o.prezzo, r.prezzo, o.variazione), o.arrotonda);
        for (Istruzione *s : {&agg, &ins}) {
            s->testo(1, QStringLiteral("LISTINO 06")).numero(2, p.toDouble()).numero(3, ScontoVariato(o.sconto1, r.s1, o.valoreSconto1))
                .numero(4, ScontoVariato(o.sconto2, r.s2, o.valoreSconto2)).testo(5, r.codice).testo(6, QStringLiteral("06"));
            s->esegui();
            s->reset();
            if (sqlite3_changes(db) > 0)
                break;
        }
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

const char *const kRighe = "SELECT p.\"Codice Articolo\", p.\"Numero Listino\", p.Prezzo, p.\"Sconto 1\", p.\"Sconto 2\" FROM \"Prezzi Di Listino\" AS p "
                           "JOIN \"Anagrafica Articoli\" AS a ON a.\"Codice Articolo\" = p.\"Codice Articolo\" WHERE ";

int variaGrezzo(sqlite3 *db, const OperazioniListino &o)
{
    Istruzione sel(db, QString::fromLatin1(kRighe) + QStringLiteral("p.\"Numero Listino\" >= '01' AND p.\"Numero Listino\" <= '05' AND "
                                                                     "a.\"Codice Articolo\" >= ?1 AND a.\"Codice Articolo\" <= ?2 "
                                                                     "ORDER BY p.\"Codice Articolo\", p.\"Numero Listino\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET Prezzo = ?1, \"Sconto 1\" = ?2, \"Sconto 2\" = ?3 "
                                      "WHERE \"Codice Articolo\" = ?4 AND \"Numero Listino\" = ?5"));
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        agg.numero(1, ArrotondaPrezzo(PrezzoVariato(o.prezzo, r.prezzo, o.variazione), o.arrotonda).toDouble())
            .numero(2, ScontoVariato(o.sconto1, r.s1, o.valoreSconto1))
            .numero(3, ScontoVariato(o.sconto2, r.s2, o.valoreSconto2))
            .testo(4, r.codice)
            .testo(5, r.listino);
        agg.esegui();
        agg.reset();
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

int azzeraGrezzo(sqlite3 *db)
{
    Istruzione sel(db, QString::fromLatin1(kRighe) + QStringLiteral("p.\"Numero Listino\" = '03' AND a.\"Codice Articolo\" >= ?1 AND "
                                                                     "a.\"Codice Articolo\" <= ?2 ORDER BY p.\"Codice Articolo\", p.\"Numero Listino\""));
    Istruzione agg(db, QStringLiteral("UPDATE \"Prezzi Di Listino\" SET \"Sconto 2\" = 0 WHERE \"Codice Articolo\" = ?1 AND \"Numero Listino\" = ?2"));
    sel.testo(1, QStringLiteral("0000000000000")).testo(2, QStringLiteral("ZZZZZZZZZZZZZ"));
    const std::vector<Rigo> righe = leggi(sel);
    esegui(db, "BEGIN IMMEDIATE");
    for (const Rigo &r : righe) {
        agg.testo(1, r.codice).testo(2, r.listino);
        agg.esegui();
        agg.reset();
    }
    esegui(db, "COMMIT");
    return int(righe.size());
}

void riga(const char *nome, int n, double servizio, int ng, double grezzo)
{
    std::printf("%-10s service %8.0f ms (%7.0f rows/s)  raw %8.0f ms (%7.0f rows/s)  ratio %5.2f%s   (at most 3)\n", nome, servizio,
                n / (servizio / 1000), grezzo, ng / (grezzo / 1000), grezzo > 0 ? servizio / grezzo : 0, n == ng ? "" : "  ROWS DIFFER");
}

} // namespace

void MisuraListiniInLotto(const QString &servizio, const QString &grezzo, int articoli)
{
    auto &c = FunzioniComuni::Contesto();
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(servizio);
    sqlite3 *g = nullptr;
    sqlite3_open_v2(QFile::encodeName(grezzo).constData(), &g, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(g);
    std::printf("\nPrice lists in batch on %d articles (5 lists)\n", articoli);

    Generazione gen;
    gen.partenza = DaPrezzoListino;
    gen.listinoPartenza = QStringLiteral("01");
    gen.listinoGenerato = QStringLiteral("06");
    gen.operazioni.prezzo = AumentoPercentuale;
    gen.operazioni.variazione = vb::Currency(10);
    gen.operazioni.arrotonda = 3;
    Cronometro t;
    int n = VerificaGenerazione(gen) ? -1 : GeneraListino(gen);
    double s = t.tempi().wall;
    t = Cronometro();
    int ng = generaGrezzo(g, gen.operazioni);
    riga("generate", n, s, ng, t.tempi().wall);

    Variazione var;
    var.daListino = QStringLiteral("01");
    var.aListino = QStringLiteral("05");
    var.operazioni.variazione = vb::Currency(1);
    var.operazioni.arrotonda = 3;
    t = Cronometro();
    n = VerificaVariazione(var) ? -1 : VariaListini(var);
    s = t.tempi().wall;
    t = Cronometro();
    ng = variaGrezzo(g, var.operazioni);
    riga("vary", n, s, ng, t.tempi().wall);

    Azzeramento az;
    az.tipo = AzzeraSconto2;
    az.listino = QStringLiteral("03");
    t = Cronometro();
    n = VerificaAzzeramento(az) ? -1 : AzzeraListino(az);
    s = t.tempi().wall;
    t = Cronometro();
    ng = azzeraGrezzo(g);
    riga("reset", n, s, ng, t.tempi().wall);
    sqlite3_close(g);
    c.DbAzienda.Close();
}
