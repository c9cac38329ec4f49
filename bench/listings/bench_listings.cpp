// Two prints on a company of 50,000 customers and 50,000 other contacts,
// each against the same pages drawn raw, side by side in one run:
//  - the customer cards in the summary layout ("ss", 14 cards a page)
//    through the card print (destination, frame, cards, the printer turned
//    into a PDF writer), against the same boxes and texts drawn directly with
//    QPainter from rows read raw;
//  - the other contacts' listing (a blank line and three lines a contact)
//    through the listing base, against the same lines drawn directly.
// Prints pages per second and the ratios against their target (at most 2.0);
// fails when the two sides print a different number of pages.
//   build/bench/listings/bench_listings [records] [runs]
#include "Contesto.h"
#include "Listato.h"
#include "dao.h"
#include "frmAnagraficheComuni.h"
#include "frmStampaClienti.h"
#include "printservice.h"
#include "prompter.h"
#include "render.h"
#include "support/Confronto.h"
#include "support/Obiettivi.h"
#include "support/StampaPdf.h"
#include "support/GeneraAzienda.h"
#include "sqlfunctions.h"
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

using registries::Colonna;

// Takes the vector by value, so sorting leaves the caller's series in run order. With an even
// number of runs it gives the upper of the two middle values: for four runs, index 2, the third
// smallest. An empty vector gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs a print through the engine to `pdf`; its time and pages.
Cronometro::Tempi perMotore(const QString &pdf, int &pagine, const std::function<bool()> &stampa)
{
    StampantePdf stampante;
    stampante.file = pdf;
    // The service points at a local object, so the previous one has to be put back before this
    // function returns, whether or not the print succeeded.
    printer::PrintService *prima = printer::setPrintService(&stampante);
    // Not used by name again: it is here for what its construction and lifetime do, so it must
    // stay in this scope and ahead of the call to stampa().
    AllaStampante risposta;
    Cronometro t;
    const bool ok = stampa();
    // Read before the service is restored and before any message goes to stderr, so neither is
    // counted in the print's time.
    const Cronometro::Tempi ms = t.tempi();
    printer::setPrintService(prima);
    if (!ok)
        std::fprintf(stderr, "not printed\n");
    // Set even after a failed print, which does not stop the run: the page comparison at the end
    // of main works on whatever was counted here.
    pagine = stampante.pagine;
    return ms;
}

// A PDF page of the engine's size and fonts, drawn with QPainter.
class Pagina {
public:
    // Resolution and page layout are set before the painter begins, because begin() starts the
    // first page with them. That is also why the first page needs no nuova().
    explicit Pagina(const QString &pdf) : w_(pdf)
    {
        w_.setResolution(1200);
        w_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        p_.begin(&w_);
    }
    // Ending the painter completes the PDF, and the writer must still exist then. w_ is declared
    // before p_ for the same reason: members are destroyed in reverse order.
    ~Pagina() { p_.end(); }
    // Dots in a millimetre, about 47.24. The 1200 is the resolution set in the constructor, and
    // the two must change together or everything drawn is scaled wrongly.
    static constexpr double mm = 1200 / 25.4;
    QFont carattere(double punti, bool grassetto) const
    {
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(punti);
        f.setBold(grassetto);
        return f;
    }
    // Here y is the top of the text, while drawText wants the baseline, so the font's ascent is
    // added. The metrics are taken on the writer, which makes the ascent come out in its dots,
    // like the rest of the sum.
    void testo(double x, double y, const QString &s, const QFont &f)
    {
        p_.setFont(f);
        p_.drawText(QPointF((ox + x) * mm, (oy + y) * mm + QFontMetricsF(f, &w_).ascent()), s);
    }
    void box(double x1, double y1, double x2, double y2, double larghezza)
    {
        // The width is turned into millimetres and then dots: 4 gives 4 * 15 / 56.7 = 1.06 mm,
        // about 50 dots, and 1 gives about 12.5.
        p_.setPen(QPen(Qt::black, larghezza * 15 / 56.7 * mm));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF((ox + x1) * mm, (oy + y1) * mm, (x2 - x1) * mm, (y2 - y1) * mm));
    }
    // Divided by mm so that callers can add it straight to a y in millimetres.
    double altezzaRiga(const QFont &f) { return QFontMetricsF(f, &w_).height() / mm; }
    void nuova() { w_.newPage(); }
    // Page offset in millimetres, added by both testo() and box(). It has to be set before the
    // first drawing, or boxes and texts on one page would be shifted differently.
    double ox = 0, oy = 0;

private:
    QPdfWriter w_;
    QPainter p_;
};

const QString kOggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

// ---------------------------------------------------------------- the cards

bool schede()
{
    registries::SelezioneSchede s;
    s.layout = QStringLiteral("ss");
    return registries::StampaSchede(s, QStringLiteral("Stampa clienti")) == registries::EsitoSchede::Stampato;
}

// The stopwatch starts before the statement is made, so the query, the opening of the PDF and the
// drawing all fall within the measured time.
Cronometro::Tempi schedeDirette(sqlite3 *db, const QString &pdf, int &pagine)
{
    Cronometro t;
    // The column order matters: the cards below pick values by position, for instance 5 for the
    // web site and 13 and 14 for zone and subzone. A column added in the middle shifts all those
    // after it.
    Istruzione s(db, QStringLiteral("SELECT \"Codice Cliente\", \"Ragione Sociale\", \"Ragione Sociale 2\", \"Indirizzo\", \"E-mail\", "
                                    "\"Sito Web\", CAP, \"Località\", Provincia, Telefono, Fax, \"Partita Iva\", \"Codice Fiscale\", "
                                    "\"Codice Zona\", \"Codice SottoZona\" FROM \"Anagrafica Clienti\" ORDER BY \"Codice Cliente\""));
    Pagina p(pdf);
    p.ox = 1;
    const QFont titolo = p.carattere(16, true), grassetto = p.carattere(10, true), normale = p.carattere(10, false),
                piccolo = p.carattere(6, false);
    pagine = 0;
    int unita = 0;
    double T = 0;
    // Expects a blank page, so nuova() comes first on all but page one. It also puts T and unita
    // back to 0, which starts the cards again from the top.
    const auto cornice = [&] {
        ++pagine;
        p.box(5, 7, 202, 16, 4);
        p.testo(5, 10, QStringLiteral(" STAMPA SINTETICA - CLIENTI"), titolo);
        p.testo(142, 11, QStringLiteral("Data: ") + kOggi + QStringLiteral("  Pag. ") + QString::number(pagine).rightJustified(4), grassetto);
        T = 0;
        unita = 0;
    };
    while (s.riga()) {
        const auto c = [&s](int i, int larghezza) { return Colonna(s.t(i), larghezza); };
        // Each card adds 4 to unita, so after 14 cards it is 56 and the fifteenth opens a page:
        // 50,000 customers make 3,572 pages. Testing pagine here, rather than drawing a frame
        // before the loop, leaves the count at 0 when there are no rows.
        if (pagine == 0 || unita > 55) {
            if (pagine)
                p.nuova();
            cornice();
        }
        // T is the card's offset down the page, in steps of 19 mm for a box 18 mm high. The
        // fourteenth card has T = 247 and ends at 285 mm, inside the 297 mm of an A4 sheet.
        p.box(5, T + 20, 202, T + 38, 1);
        p.box(20, T + 20, 130, T + 38, 1);
        p.testo(6, T + 22, c(0, 6), grassetto);
        p.testo(21, T + 22, c(1, 40), grassetto);
        p.testo(21, T + 26, c(2, 40), grassetto);
        p.testo(86, T + 27, c(5, 40), piccolo);
        p.testo(6, T + 30, c(13, 2) + QLatin1Char('/') + c(14, 3), normale);
        p.testo(21, T + 30, c(3, 30), normale);
        p.testo(86, T + 31, c(4, 40), piccolo);
        p.testo(21, T + 34, c(6, 5) + QLatin1Char(' ') + c(7, 30) + QStringLiteral(" (") + c(8, 2) + QLatin1Char(')'), normale);
        p.testo(131, T + 22, QStringLiteral("Tel. ") + c(9, 20), normale);
        p.testo(131, T + 26, QStringLiteral("Fax  ") + c(10, 20), normale);
        p.testo(131, T + 30, QStringLiteral("PI   ") + c(11, 11), normale);
        p.testo(131, T + 34, QStringLiteral("CF   ") + c(12, 16), normale);
        // A box without height comes out as a single line along the card's lower edge.
        p.box(5, T + 38, 202, T + 38, 1);
        T += 19;
        unita += 4;
    }
    return t.tempi();
}

// ---------------------------------------------------------------- other contacts

bool contatti()
{
    // The form is made anew for each print, inside the measured time, and must outlive the call
    // because the listing is reached through it.
    registries::frmAnagraficheComuni f;
    return registries::StampaListato(*f.listato()) == registries::EsitoListato::Stampato;
}

Cronometro::Tempi contattiDiretti(sqlite3 *db, const QString &pdf, int &pagine)
{
    Cronometro t;
    // As with the cards, the three lines of a contact take their values by position in this list,
    // from 0 for the code to 20 for the notes.
    Istruzione s(db, QStringLiteral("SELECT \"Codice anagrafico\", \"Ragione Sociale\", \"Partita Iva\", \"Codice Nazione\", "
                                    "\"Codice Fiscale\", \"Persona Fisica\", Indirizzo, CAP, \"Località\", Provincia, Telefono, Fax, "
                                    "\"E-mail\", \"Codice Selezione\", Cognome, Nome, \"Località nascita\", \"Provincia nascita\", "
                                    "\"Data nascita\", Sesso, Note FROM \"Anagrafiche Comuni\" ORDER BY \"Codice anagrafico\""));
    Pagina p(pdf);
    p.ox = 7;
    p.oy = 5;
    const QFont titolo = p.carattere(16, true), intestazione = p.carattere(9, false), corpo = p.carattere(7, false),
                grassetto = p.carattere(7, true);
    // Line step in millimetres, measured from the body font on the writer; the closing lines in
    // bold use the same step.
    const double riga = p.altezzaRiga(corpo);
    const QString owner = QStringLiteral("ELABORATA PRESSO: ") + QString(40, QLatin1Char(' ')) + QStringLiteral(" P.I.")
                          + QString(11, QLatin1Char(' ')) + QStringLiteral(" Segue ---> ");
    pagine = 0;
    int contate = 0;
    double y = 0;
    // Needs a fresh page as well. The three heading lines fall at 17, 20.6 and 24.2 mm, within the
    // box from 16 to 27, and the body starts at 28.
    const auto cornice = [&] {
        ++pagine;
        p.box(0, 7, 190, 16, 4);
        p.box(0, 16, 190, 27, 2);
        p.testo(3, 9, QStringLiteral(" ANAGRAFICHE COMUNI "), titolo);
        p.testo(110, 11, QStringLiteral("Data di stampa: ") + kOggi + QStringLiteral("  Pag. ") + QString::number(pagine).rightJustified(4),
                intestazione);
        for (int i = 0; i < 3; ++i)
            p.testo(0, 17 + i * 3.6, QStringLiteral("Cod.   RagSoc1                  Partita Iva Cod.Nazione Cod.Fiscale     Pers.Fisica"),
                    intestazione);
        y = 28;
        contate = 0;
    };
    // Only counted lines can cause a page change, apart from the very first line, which opens page
    // one. A page therefore holds 71 counted lines plus its blank ones, and 50,000 contacts, or
    // 150,000 counted lines, make 2,113 pages.
    const auto linea = [&](const QString &testo, bool contata) {
        if (pagine == 0 || (contata && contate >= 71)) {
            if (pagine) {
                // The closing lines go right below the last body line and must be drawn before
                // nuova(), while y still belongs to the old page. The last page gets none, since
                // no counted line follows it.
                p.testo(0, y, QString(92, QLatin1Char('-')), corpo);
                p.testo(0, y + riga, owner, grassetto);
                p.nuova();
            }
            cornice();
        }
        p.testo(0, y, testo, corpo);
        y += riga;
        if (contata)
            ++contate;
    };
    while (s.riga()) {
        const auto c = [&s](int i, int larghezza) { return Colonna(s.t(i), larghezza); };
        const auto unisci = [](std::initializer_list<QString> slot) { return QStringList(slot).join(QLatin1Char(' ')); };
        // Not counted, so a blank line stays at the foot of a full page instead of opening the
        // next.
        linea(QString(), false);
        // A contact may be split between pages: 23 contacts fill 69 counted lines, the next one's
        // first two reach 71, and its third goes to a new page.
        linea(unisci({c(0, 6), c(1, 24), c(2, 13), c(3, 9), c(4, 21), c(5, 1)}), true);
        linea(unisci({c(6, 31), c(7, 5), c(8, 19), c(9, 5), c(10, 15), c(11, 15)}), true);
        linea(unisci({c(12, 20), c(13, 4), c(14, 11), c(15, 11), c(16, 11), c(17, 3), c(18, 12), c(19, 3), c(20, 18)}), true);
    }
    return t.tempi();
}

void generaContatti(dao::Database &db, int n)
{
    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    // One transaction around the delete and all the inserts, so the rows are committed together
    // and not one by one.
    ws.BeginTrans();
    // Clears the table first, so that it ends up with exactly n contacts.
    db.Execute(QStringLiteral("DELETE FROM [Anagrafiche Comuni]"));
    dao::Recordset r = db.OpenRecordset(QStringLiteral("Anagrafiche Comuni"), dao::dbOpenTable);
    for (int i = 1; i <= n; ++i) {
        r.AddNew();
        // Padded with zeros to six digits, 7 becoming 000007, so that sorting the codes as text
        // follows the numbers, up to 999,999.
        r(QStringLiteral("Codice anagrafico")) = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        r(QStringLiteral("Ragione Sociale")) = QStringLiteral("Contatto numero %1").arg(i);
        r(QStringLiteral("Indirizzo")) = QStringLiteral("Via Roma, %1").arg(i % 300);
        r(QStringLiteral("CAP")) = QStringLiteral("20100");
        r(QStringLiteral("Località")) = QStringLiteral("Milano");
        r(QStringLiteral("Provincia")) = QStringLiteral("MI");
        r(QStringLiteral("Codice Nazione")) = QStringLiteral("IT");
        r(QStringLiteral("Telefono")) = QStringLiteral("02 %1").arg(i);
        r(QStringLiteral("E-mail")) = QStringLiteral("contatto%1@esempio.it").arg(i);
        r(QStringLiteral("Cognome")) = QStringLiteral("Rossi");
        r(QStringLiteral("Nome")) = QStringLiteral("Mario");
        r(QStringLiteral("Note")) = QStringLiteral("Nota del contatto %1").arg(i);
        r.Update();
    }
    r.Close();
    ws.CommitTrans();
}

} // namespace

int main(int argc, char **argv)
{
    PreparaBenchmarkStampa();
    QApplication app(argc, argv);
    // Fewer than 1,000 records are raised to 1,000, and so is an argument that is not a number,
    // which atoi reads as 0. The runs are likewise kept to at least one.
    const int record = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 50000;
    const int prove = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    forms::ScriptedPrompter prompter;   // no message is expected: any would be answered and counted

    QTemporaryDir dir;
    FunzioniComuni::ImpostaCartellaProgramma(dir.path());
    const QString file = dir.filePath(QStringLiteral("BENARCHI.MDB"));
    const QString copia = dir.filePath(QStringLiteral("GREARCHI.MDB"));
    if (!AziendaEdCopia(file, copia, [record](dao::Database &db) {
            // No articles are asked for: neither print reads them.
            bench::generaAzienda(db, 0, record);
            generaContatti(db, record);
        }))
        return 1;
    std::printf("Company of %d customers and %d other contacts, %d runs (medians)\n\n", record, record, prove);

    auto &c = FunzioniComuni::Contesto();
    // The engine's prints are given no database as an argument, so the shared context is filled in
    // before the first of them.
    c.WsAzienda = dao::DBEngine::Workspaces(0);
    c.DbAzienda = c.WsAzienda.OpenDatabase(file);
    sqlite3 *grezzo = nullptr;
    // The raw side reads the copy, through its own connection, and never the file opened for the
    // engine.
    sqlite3_open_v2(QFile::encodeName(copia).constData(), &grezzo, SQLITE_OPEN_READWRITE, nullptr);
    dao::sqlfunctions::registerAll(grezzo);

    // Wall-clock and processor times are kept apart and each has its own median, so the two
    // figures on a line may come from different runs.
    struct Serie {
        std::vector<double> wall, cpu;
        void add(Cronometro::Tempi t) { wall.push_back(t.wall); cpu.push_back(t.cpu); }
        double w() const { return mediana(wall); }
        double c() const { return mediana(cpu); }
    };
    Serie carte, carteQ, elenco, elencoQ;
    int pCarte = 0, pCarteQ = 0, pElenco = 0, pElencoQ = 0;
    // The four prints alternate within each run, so a slow spell of the machine tends to touch
    // both sides of a ratio. The PDFs keep the same names from run to run, and the page counts
    // left at the end are those of the last run.
    for (int i = 0; i < prove; ++i) {
        carte.add(perMotore(dir.filePath(QStringLiteral("schede.pdf")), pCarte, schede));
        carteQ.add(schedeDirette(grezzo, dir.filePath(QStringLiteral("schede_dirette.pdf")), pCarteQ));
        elenco.add(perMotore(dir.filePath(QStringLiteral("contatti.pdf")), pElenco, contatti));
        elencoQ.add(contattiDiretti(grezzo, dir.filePath(QStringLiteral("contatti_diretti.pdf")), pElencoQ));
    }
    const auto riga = [](const QString &cosa, const Serie &x, int pagine) {
        // Times are in milliseconds, hence the 1000: 3,572 pages in 2,000 ms give 1,786 pages a
        // second. A zero time prints 0 instead of dividing by it.
        std::printf("%-66s %9.1f %9.1f %9.1f\n", cosa.toUtf8().constData(), x.w(), x.c(), x.w() > 0 ? pagine * 1000.0 / x.w() : 0);
    };
    const auto rapporto = [](const Serie &a, const Serie &b) { bench::StampaRapporto("ratio", a.w(), b.w(), a.c(), b.c(), 2.0); };
    std::printf("%-66s %9s %9s %9s\n", "", "wall ms", "cpu ms", "pages/s");
    riga(QStringLiteral("customer cards \"ss\" to PDF through the engine (%1 pages)").arg(pCarte), carte, pCarte);
    riga(QStringLiteral("the same boxes and texts drawn directly with QPainter (%1 pages)").arg(pCarteQ), carteQ, pCarteQ);
    rapporto(carte, carteQ);
    riga(QStringLiteral("other contacts' listing to PDF through the listing base (%1 pages)").arg(pElenco), elenco, pElenco);
    riga(QStringLiteral("the same lines drawn directly with QPainter (%1 pages)").arg(pElencoQ), elencoQ, pElencoQ);
    rapporto(elenco, elencoQ);
    // Unexpected messages are only reported; they do not change the exit code.
    if (!prompter.shown.isEmpty())
        std::printf("\n%d unexpected message boxes, the first: %s\n", int(prompter.shown.size()), qPrintable(prompter.shown[0].prompt));

    // The statements on this connection were locals of the direct prints and are gone by now, so
    // nothing is left open on it.
    sqlite3_close(grezzo);
    c.DbAzienda.Close();
    bench::Esiti esiti;
    // Only the page counts are handed to esiti; a ratio above its target is printed but not passed
    // on.
    esiti.Confronta("the cards' pages", pCarte == pCarteQ);
    esiti.Confronta("the listing's pages", pElenco == pElencoQ);
    return esiti.Uscita();
}
