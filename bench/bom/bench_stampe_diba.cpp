// The prints and tools of the bills of materials on the 1,000 products of the
// explosion benchmark: the explosion print of every product to a saved print
// against the same walk as raw SQL in one transaction drawn by QPainter to a
// PDF; the copy of 999 bills with their articles against the same inserts raw,
// one transaction a bill; the valuation grid of one product filled and rolled
// up. Both sides must print the same products and copy the same rows.
#include "Contesto.h"
#include "FunzioniComuniStampa.h"
#include "ProdottiBench.h"
#include "SelezioniDiba.h"
#include "clsTiplex.h"
#include "dao.h"
#include "frmValorizzazioneDiba.h"
#include "prompter.h"
#include "sqlfunctions.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

using namespace prodotti_bench;

namespace {

// The explosion print's walk raw: row 1 of each product in code order, rows
// sought one by one up to 1000 (gaps skipped), the article of each node, the
// sub-bill test; one line per node drawn on a PDF page of 58 lines. The reads
// of the print in one transaction.
long stampaGrezza(sqlite3 *db, const QString &pdf, long &prodotti)
{
    esegui(db, "BEGIN");
    Istruzione distinte(db, QStringLiteral("SELECT [Codice distinta] FROM [Distinte basi] WHERE [Numero Riga] = 1 ORDER BY [Codice distinta]"));
    Istruzione riga(db, QStringLiteral("SELECT [Codice componente], [Quantità], [Tipo valorizzazione], [Tipo scarico], [Sfrido], "
                                       "[Percentuale ricarico] FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = ?"));
    Istruzione sotto(db, QStringLiteral("SELECT 1 FROM [Distinte basi] WHERE [Codice distinta] = ? AND [Numero Riga] = 1"));
    Istruzione articolo(db, QStringLiteral("SELECT [Descrizione articolo], [Unità di Misura] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?"));
    QPdfWriter w(pdf);
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("Courier New"), 8));
    const double passo = w.height() / 75.0;
    int linea = 0;
    long righe = 0;
    const auto scrivi = [&](const QString &t) {
        p.drawText(QPointF(0, passo * ++linea), t);
        ++righe;
        if (linea > 66) {
            w.newPage();
            linea = 0;
        }
    };
    std::function<void(const QString &, double, int)> livello = [&](const QString &codice, double molt, int liv) {
        for (int r = 1; r <= 1000; ++r) {
            if (!riga.testo(1, codice).intero(2, r).riga()) {
                riga.reset();
                continue;
            }
            const QString comp = riga.t(0);
            const double q = molt * riga.d(1);
            const QString tv = riga.t(2), ts = riga.t(3), sf = riga.t(4);
            const double ric = riga.d(5);
            riga.reset();
            QString descr, um;
            if (articolo.testo(1, comp).riga()) {
                descr = articolo.t(0);
                um = articolo.t(1);
            }
            articolo.reset();
            const bool semi = sotto.testo(1, comp).riga();
            sotto.reset();
            scrivi(bom::StampaEsplosione::SettaRiga(liv, comp, descr, um, q, semi, tv, ts, sf, ric).Testo);
            if (semi)
                livello(comp, q, liv + 1);
        }
    };
    QStringList codici;
    while (distinte.riga())
        codici << distinte.t(0);
    distinte.reset();
    for (const QString &c : codici) {
        if (c.contains(QLatin1Char('-')))
            continue;
        ++prodotti;
        scrivi(QString());
        scrivi(QStringLiteral("000 ") + c);
        scrivi(QString(44, QLatin1Char('-')));
        livello(c, 1, 1);
    }
    esegui(db, "COMMIT");
    p.end();
    return righe;
}

// The copy raw: for each product its article and its rows under the new code, one transaction each.
void copiaGrezza(sqlite3 *db, int quante)
{
    esegui(db, "CREATE TEMP TABLE NuovoArticolo AS SELECT * FROM [Anagrafica Articoli] WHERE 0");
    Istruzione prendi(db, QStringLiteral("INSERT INTO NuovoArticolo SELECT * FROM [Anagrafica Articoli] WHERE [Codice Articolo] = ?"));
    Istruzione codice(db, QStringLiteral("UPDATE NuovoArticolo SET [Codice Articolo] = ?"));
    Istruzione metti(db, QStringLiteral("INSERT INTO [Anagrafica Articoli] SELECT * FROM NuovoArticolo"));
    Istruzione svuota(db, QStringLiteral("DELETE FROM NuovoArticolo"));
    Istruzione leggi(db, QStringLiteral("SELECT * FROM [Distinte basi] WHERE [Codice distinta] = ? ORDER BY [Numero Riga]"));
    // Every column of a row, as the copy writes it.
    Istruzione scrivi(db, QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Descrizione aggiuntiva], "
                                         "[Data creazione], [Inizio validità], [Fine validità], [Codice scheda lavorazione], [Costo fisso], "
                                         "[Percentuale ricarico globale], [Codice componente], [Unità di Misura], [Quantità], "
                                         "[Percentuale ricarico], [Tipo valorizzazione], [Tipo scarico], [Sfrido]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int p = 0; p < quante; ++p) {
        const QString vecchio = prodotto(p), nuovo = QStringLiteral("Q") + vecchio.mid(1);
        esegui(db, "BEGIN");
        prendi.testo(1, vecchio).esegui();
        prendi.reset();
        codice.testo(1, nuovo).esegui();
        codice.reset();
        metti.esegui();
        metti.reset();
        svuota.esegui();
        svuota.reset();
        leggi.testo(1, vecchio);
        while (leggi.riga()) {
            scrivi.testo(1, nuovo);
            for (int i = 1; i < 16; ++i)
                sqlite3_bind_value(scrivi.get(), i + 1, sqlite3_column_value(leggi.get(), i));
            scrivi.esegui();
            scrivi.reset();
        }
        leggi.reset();
        esegui(db, "COMMIT");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::ScriptedPrompter prompter;
    QTemporaryDir dir;
    sqlite3 *grezzo = PreparaAzienda(dir.path());
    if (!grezzo)
        return 1;
    auto &c = FunzioniComuni::Contesto();

    // The explosion print of every product to a saved print.
    Cronometro t1;
    long prodottiS = 0;
    {
        clsTiplex t;
        t.setPrintDestination(clsTiplex::DestinazioneFile);
        t.setFileName(dir.filePath(QStringLiteral("esplosione.ant")));
        FunzioniComuni::IniziaStampa(t);
        bom::IniziaListato(t, false);
        bom::StampaEsplosione s(t, QDate::currentDate(), {}, bom::Validita::Tutte, false);
        s.Intestazione_pagina();
        bom::ScorriDistinte({}, [&](const bom::DistintaTrovata &d) {
            if (!d.codice.contains(QLatin1Char('-'))) {
                s.Distinta(d);
                ++prodottiS;
            }
            return true;
        });
        s.Chiudi();
    }
    const Cronometro::Tempi a = t1.tempi();
    Cronometro t2;
    long prodottiR = 0;
    const long righeR = stampaGrezza(grezzo, dir.filePath(QStringLiteral("esplosione.pdf")), prodottiR);
    const Cronometro::Tempi b = t2.tempi();
    std::printf("%-52s %10s %10s\n", "", "wall ms", "cpu ms");
    std::printf("%-52s %10.1f %10.1f\n", "explosion print of 1,000 products, saved print", a.wall, a.cpu);
    std::printf("%-52s %10.1f %10.1f   (%ld lines)\n", "the same walk raw, QPainter to PDF", b.wall, b.cpu, righeR);
    bench::StampaRapporto("explosion print / raw", a, b, 3.0);
    bench::Esiti esiti;
    esiti.Confronta("products printed", prodottiS == prodottiR);
    std::printf("\n");

    // The copy of 999 bills with their articles.
    QVector<std::pair<QString, QString>> coppie;
    for (int p = 0; p < bom::kMassimoCopie; ++p)
        coppie << std::pair{prodotto(p), bom::NuovoCodice(QStringLiteral("Q"), prodotto(p))};
    Cronometro t3;
    const bom::EsitoCopia e = bom::CopiaDistinta(coppie);
    const Cronometro::Tempi cs = t3.tempi();
    Cronometro t4;
    copiaGrezza(grezzo, bom::kMassimoCopie);
    const Cronometro::Tempi cr = t4.tempi();
    std::printf("%-52s %10.1f %10.1f   (%d added)\n", "copy of 999 bills with their articles", cs.wall, cs.cpu, e.aggiunte);
    std::printf("%-52s %10.1f %10.1f\n", "the same inserts raw", cr.wall, cr.cpu);
    bench::StampaRapporto("copy of the bills / raw", cs, cr, 3.0);
    const auto copie = [&](const char *nome) {
        return RiepilogoFile(dir.filePath(QLatin1String(nome)),
                             {"SELECT count(*), total([Quantità]), total([Numero Riga]) FROM [Distinte basi] WHERE [Codice distinta] LIKE 'Q%'",
                              "SELECT count(*) FROM [Anagrafica Articoli] WHERE [Codice Articolo] LIKE 'Q%'"});
    };
    const QString copieS = copie("BENARCHI.MDB"), copieR = copie("GREARCHI.MDB");
    std::printf("copied (rows, quantities, row numbers; articles): %s / raw %s\n", qPrintable(copieS), qPrintable(copieR));
    esiti.Confronta("bills and articles copied", e.aggiunte == bom::kMassimoCopie && copieS == copieR);
    std::printf("\n");

    // The valuation grid of one product.
    {
        bom::frmValorizzazioneDiba f;
        f.Load();
        f.txtCodiceArticolo->setText(prodotto(1));
        Cronometro t;
        f.cmdOk_Click();
        const double ms = t.tempi().wall;
        std::printf("valuation grid of one product: %d rows\n", int(f.Righe().size()));
        bench::StampaLimite("valuation grid filled and rolled up", ms, "ms", 300);
    }
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    return esiti.Uscita();
}
