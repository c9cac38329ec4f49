// 500 pages of a text report to PDF through the print engine (recording
// with clsTiplex, then the PDF renderer) against QPainter drawing the same
// texts at the same places directly into a QPdfWriter. Prints the time of
// each, the pages per second and the ratios engine / direct against their
// target; both PDF files must hold the 500 pages.
//
//   bench_printer [--prova <file.pdf>] [benchmark options]
//
// With --prova the first two pages of the report are written to a PDF to
// look at, and nothing is measured.
#include "Contesto.h"
#include "FunzioniComuniStampa.h"
#include "clsTiplex.h"
#include "render.h"
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/PdfDiretto.h"
#include "support/Obiettivi.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kPagine = 500;
constexpr int kRighe = 80;                     // lines per page
constexpr float kPunti = 8;

QTemporaryDir &cartella()
{
    static QTemporaryDir d;
    return d;
}

QString riga(int pagina, int n)
{
    const int articolo = pagina * kRighe + n;
    return QStringLiteral("ART%1  %2  %3  %4  %5")
        .arg(articolo, 6, 10, QLatin1Char('0'))
        .arg(QStringLiteral("Descrizione dell'articolo numero %1").arg(articolo), -48)
        .arg(QStringLiteral("PZ"), -3)
        .arg(QString::number(articolo % 997) + QStringLiteral(",000"), 12)
        .arg(QString::number(articolo * 37 % 100000) + QStringLiteral(",00"), 14);
}

// The report through the engine: a frame on every page, then the lines.
void reportConMotore(clsTiplex &t, int pagine)
{
    FunzioniComuni::IniziaStampa(t);
    for (int p = 0; p < pagine; ++p) {
        if (p)
            t.NewPage();
        FunzioniComuni::ReimpostaStampa(t);
        t.setDrawWidth(2);
        t.DrawLine(0, 0, 196, 8, {}, QStringLiteral("B"));
        t.setCurrentX(2);
        t.setCurrentY(1.5);
        t.setFontBold(true);
        t.DrawText(QStringLiteral("STAMPA ANAGRAFICA ARTICOLI                                   Pag. %1").arg(p + 1));
        t.setFontBold(false);
        t.setFontSize(kPunti);
        t.setCurrentX(0);
        t.setCurrentY(10);
        for (int n = 0; n < kRighe; ++n)
            t.DrawText(riga(p, n));
    }
    t.Superficie().endDoc();
}

void BM_Motore(benchmark::State &state)
{
    const QString pdf = cartella().filePath(QStringLiteral("motore.pdf"));
    for (auto _ : state) {
        clsTiplex t;
        reportConMotore(t, kPagine);
        if (!printer::writePdf(t.Documento(), pdf))
            state.SkipWithError("PDF non scritto");
    }
    state.counters["pagine/s"] = benchmark::Counter(double(kPagine) * state.iterations(), benchmark::Counter::kIsRate);
}

// The same texts, fonts and places, drawn straight with QPainter.
void BM_QPainterDiretto(benchmark::State &state)
{
    const QString pdf = cartella().filePath(QStringLiteral("diretto.pdf"));
    const double mm = 1200 / 25.4;
    for (auto _ : state) {
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&w);
        QFont titolo(QStringLiteral("Liberation Mono"));
        titolo.setPointSizeF(10);
        titolo.setBold(true);
        QFont corpo(QStringLiteral("Liberation Mono"));
        corpo.setPointSizeF(kPunti);
        const double ascTitolo = QFontMetricsF(titolo, &w).ascent();
        const double ascCorpo = QFontMetricsF(corpo, &w).ascent();
        const double interlinea = QFontMetricsF(corpo, &w).height();
        for (int pg = 0; pg < kPagine; ++pg) {
            if (pg)
                w.newPage();
            p.setPen(QPen(Qt::black, 2 * 15 / 56.7 * mm));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(7 * mm, 5 * mm, 196 * mm, 8 * mm));
            p.setFont(titolo);
            p.drawText(QPointF(9 * mm, 6.5 * mm + ascTitolo),
                       QStringLiteral("STAMPA ANAGRAFICA ARTICOLI                                   Pag. %1").arg(pg + 1));
            p.setFont(corpo);
            for (int n = 0; n < kRighe; ++n)
                p.drawText(QPointF(7 * mm, 15 * mm + ascCorpo + n * interlinea), riga(pg, n));
        }
        p.end();
    }
    state.counters["pagine/s"] = benchmark::Counter(double(kPagine) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Motore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_QPainterDiretto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Keeps the wall-clock and processor time per run of each benchmark for the ratios.
class Relatore : public benchmark::ConsoleReporter {
public:
    struct Tempi {
        double wall = 0, cpu = 0;
    };
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tempi[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Tempi> tempi;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FunzioniComuni::ImpostaCartellaProgramma(cartella().path());

    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--prova") == 0) {
            clsTiplex t;
            reportConMotore(t, 2);
            return printer::writePdf(t.Documento(), QString::fromLocal8Bit(argv[i + 1])) ? 0 : 1;
        }

    benchmark::Initialize(&argc, argv);
    Relatore relatore;
    benchmark::RunSpecifiedBenchmarks(&relatore);
    const auto m = relatore.tempi.find("BM_Motore/iterations:3/real_time");
    const auto d = relatore.tempi.find("BM_QPainterDiretto/iterations:3/real_time");
    if (m != relatore.tempi.end() && d != relatore.tempi.end() && d->second.wall > 0) {
        std::printf("\n%d pagine: motore %.0f ms (cpu %.0f, %.0f pagine/s), QPainter diretto %.0f ms (cpu %.0f, %.0f pagine/s)\n",
                    kPagine, m->second.wall, m->second.cpu, kPagine / m->second.wall * 1000, d->second.wall, d->second.cpu,
                    kPagine / d->second.wall * 1000);
        bench::StampaRapporto("print engine / direct QPainter", m->second, d->second, 1.5);
    }
    benchmark::Shutdown();
    const int pagine = PagineDelPdf(cartella().filePath(QStringLiteral("motore.pdf")));
    bench::Esiti esiti;
    esiti.Confronta("the pages of the two PDF files",
                    pagine == kPagine && pagine == PagineDelPdf(cartella().filePath(QStringLiteral("diretto.pdf"))));
    return esiti.Uscita();
}
