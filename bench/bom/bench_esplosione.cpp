// The explosion of 1,000 products, each a bill of five levels of 20 rows (one
// semi-finished row per level, leaves valued by standard cost, average cost
// or list 01), through the walk with the valuation's unit cost of every node,
// against the same seeks (row by key, sub-bill test, article, average cost,
// list price) as prepared statements of the engine, one transaction for each
// product's walk, in the same run on two copies of one file; both must value
// the same nodes alike. Then one rebuild of the tree editor.
#include "Contesto.h"
#include "Esplosione.h"
#include "dao.h"
#include "frmManipolazioneDistinteBasi.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "ProdottiBench.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <vector>

using namespace prodotti_bench;

namespace {

// Sums the valuation's unit cost of every node.
class Valutatore : public bom::VisitatoreEsplosione {
public:
    // Called once per visited node; quantity times unit cost goes into the running total. The
    // value returned is the count so far, so the first node gets 1, the second 2.
    int Visita(const bom::NodoEsploso &n) override
    {
        const bom::ArticoloNodo a = costi_.Leggi(n.codice, n.tipoValorizzazione);
        totale += n.quantita * a.costo;
        ++nodi;
        return nodi;
    }
    double totale = 0;
    long nodi = 0;

private:
    bom::CostiNodi costi_;
};

// The same walk on prepared statements: the same seeks, the same rules of
// the valuation (types passed down, a missing row ends a bill, level limit);
// the reads of one product's walk in one transaction.
class Grezzo {
public:
    // The statements are prepared once and reused for every product. Results are read by position,
    // so the order of the SELECT lists is binding: in articolo_, column 2 is the supplier and
    // columns 3 to 5 are the costs that costo() picks from.
    explicit Grezzo(sqlite3 *db)
        : db_(db), riga_(db, QStringLiteral("SELECT [Codice componente], [Quantità], [Tipo valorizzazione], [Tipo scarico], [Sfrido], "
                                   "[Percentuale ricarico] FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = ?")),
          sotto_(db, QStringLiteral("SELECT 1 FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1")),
          articolo_(db, QStringLiteral("SELECT [Descrizione articolo], [Unità di Misura], [Codice Fornitore 1], [Costo Standard], "
                                       "[Ultimo costo acquisto], [Importo Ultimo Acquisto 1] FROM [Anagrafica Articoli] "
                                       "WHERE [Codice Articolo] = ?")),
          stock_(db, QStringLiteral("SELECT [Quantità Giacenza Iniziale], [Quantità Carichi], [Quantità altri Carichi], "
                                    "[Valore Giacenza Iniziale], [Valore Carichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?")),
          prezzo_(db, QStringLiteral("SELECT [Prezzo] FROM [Prezzi Di Listino] WHERE [Codice Articolo] = ? AND [Numero Listino] = ?"))
    {
    }

    // The product itself is counted first, with quantity 1 and no type, so costo() treats it as a
    // price list lookup. Its rows follow only if the bill has a row 1.
    void esplodi(const QString &codice)
    {
        esegui(db_, "BEGIN");
        costo(codice, QString(), 1);
        if (haDistinta(codice))
            livello(codice, 1, QString(), QString());
        esegui(db_, "COMMIT");
    }
    double totale = 0;
    long nodi = 0;

private:
    bool haDistinta(const QString &c)
    {
        const bool s = sotto_.testo(1, c).riga();
        sotto_.reset();
        return s;
    }
    // Finds the unit cost v for the type, then adds q * v. An article that is not found still
    // counts as a node, with value 0, so the node count does not depend on the article table.
    void costo(const QString &c, const QString &tipo, double q)
    {
        double v = 0;
        if (articolo_.testo(1, c).riga()) {
            const QString fornitore = articolo_.t(2);
            if (tipo == QLatin1String("S")) {
                v = articolo_.d(3);
            } else if (tipo == QLatin1String("U")) {
                v = articolo_.d(4);
            } else if (tipo == QLatin1String("F")) {
                v = fornitore.trimmed().isEmpty() ? 0 : articolo_.d(5);
            } else if (tipo == QLatin1String("M")) {
                if (stock_.testo(1, c).riga()) {
                    const double qc = stock_.d(0) + stock_.d(1) + stock_.d(2);
                    // Weighted average rounded to cents: quantities 10 + 5 + 0 and values 100 + 55
                    // give 155 / 15 = 10.333, stored as 10.33. The test on qc keeps a zero or
                    // negative quantity from being used as divisor.
                    v = qc > 0 ? std::round((stock_.d(3) + stock_.d(4)) / qc * 100) / 100 : 0;
                }
                stock_.reset();
            } else if (prezzo_.testo(1, c).testo(2, tipo).riga()) {
                v = prezzo_.d(0);
            }
            // The price statement was stepped only if the type is none of the four letters. The
            // test is repeated here so that the reset also happens when no price was found.
            if (tipo != QLatin1String("M") && tipo != QLatin1String("S") && tipo != QLatin1String("U") && tipo != QLatin1String("F"))
                prezzo_.reset();
        }
        articolo_.reset();
        totale += q * v;
        ++nodi;
    }
    // Recursive walk, depth first. molt is the quantity accumulated from the product down: a row
    // of 3 under a row of 2 is valued for 6. fv and fs are the types imposed from above; empty
    // means that the row's own type applies.
    void livello(const QString &codice, double molt, const QString &fv, const QString &fs)
    {
        // Rows are sought by number from 1, so a gap in the numbering ends the bill, and 2000 is
        // the highest row read.
        for (int r = 1; r <= 2000; ++r) {
            if (!riga_.testo(1, codice).intero(2, r).riga()) {
                riga_.reset();
                return;
            }
            const QString comp = riga_.t(0);
            const double q = molt * riga_.d(1);
            // Once a type is set it wins over those below: a row of type "S" makes its whole
            // sub-bill valued at "S", whatever the inner rows say.
            const QString tv = fv.isEmpty() ? riga_.t(2) : fv;
            const QString ts = fs.isEmpty() ? riga_.t(3) : fs;
            // All fields are copied out before this reset, and the reset comes before the
            // recursion, because the nested call binds and steps this same statement. On return
            // the loop seeks row r + 1 afresh.
            riga_.reset();
            costo(comp, tv, q);
            // A row of discharge type "N" has been valued above but is not opened; the sub-bill
            // test is then skipped too.
            if (ts != QLatin1String("N") && haDistinta(comp))
                livello(comp, q, tv, ts);
        }
    }

    sqlite3 *db_;
    Istruzione riga_, sotto_, articolo_, stock_, prezzo_;
};

// Takes a copy because it sorts. With an even count it returns the upper of the two middle values:
// index 2 of four. An empty list gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which loads the platform plugin in its constructor. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A text that is not a number becomes 0 in atoi and is then raised to one run.
    const int prove = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    forms::ScriptedPrompter prompter;

    QTemporaryDir dir;
    sqlite3 *grezzo = PreparaAzienda(dir.path());
    if (!grezzo)
        return 1;
    auto &c = FunzioniComuni::Contesto();

    std::vector<double> ws, wr, cs, cr;
    long nodiS = 0, nodiR = 0;
    double totS = 0, totR = 0;
    for (int i = 0; i < prove; ++i) {
        // Both timers start before their side's object is built, so the setup of Valutatore and
        // the preparing of Grezzo's statements are both inside the measured time.
        Cronometro t;
        Valutatore v;
        for (int p = 0; p < kProdotti; ++p)
            if (bom::Esplodi(prodotto(p), bom::VarianteValorizzazione(), v).fallita)
                std::fprintf(stderr, "the walk of %s failed\n", qPrintable(prodotto(p)));
        const Cronometro::Tempi a = t.tempi();
        ws.push_back(a.wall);
        cs.push_back(a.cpu);
        // Totals start from zero in each run, so what is kept here belongs to the last run alone
        // and matches the rate printed below, nodes of one run over the median seconds.
        nodiS = v.nodi;
        totS = v.totale;
        Cronometro t2;
        Grezzo g(grezzo);
        for (int p = 0; p < kProdotti; ++p)
            g.esplodi(prodotto(p));
        const Cronometro::Tempi b = t2.tempi();
        wr.push_back(b.wall);
        cr.push_back(b.cpu);
        nodiR = g.nodi;
        totR = g.totale;
    }
    std::printf("%d products, %d levels of %d rows, %d runs (medians)\n\n", kProdotti, kLivelli, kRighe, prove);
    std::printf("%-52s %10s %10s %14s\n", "", "wall ms", "cpu ms", "nodes/s");
    std::printf("%-52s %10.1f %10.1f %14.0f\n", "walk with the valuation's unit cost", mediana(ws), mediana(cs),
                nodiS / (mediana(ws) / 1000));
    std::printf("%-52s %10.1f %10.1f %14.0f\n", "the same seeks raw, prepared statements", mediana(wr), mediana(cr),
                nodiR / (mediana(wr) / 1000));
    bench::StampaRapporto("walk with unit costs / raw", mediana(ws), mediana(wr), mediana(cs), mediana(cr), 3.0);
    bench::Esiti esiti;
    std::printf("nodes valued: %ld for %.2f, raw %ld for %.2f\n", nodiS, totS, nodiR, totR);
    // The counts must be equal, while the totals may differ by a cent, since they are long sums of
    // doubles.
    esiti.Confronta("the nodes and their value", nodiS == nodiR && std::abs(totS - totR) <= 0.01);

    // One rebuild of the tree editor on the first product.
    {
        // The inner block destroys the form before the databases are closed below.
        frmManipolazioneDistinteBasi f;
        f.txtCodiceDistinta->setText(prodotto(0));
        std::vector<double> r;
        for (int i = 0; i < 5; ++i) {
            Cronometro t;
            f.RicalcolaStrutturaDiba();
            r.push_back(t.tempi().wall);
        }
        std::printf("\nthe tree editor's product: %d nodes\n", f.Nodi().Count());
        bench::StampaLimite("RicalcolaStrutturaDiba of one product", mediana(r), "ms", 200);
    }
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    return esiti.Uscita();
}
