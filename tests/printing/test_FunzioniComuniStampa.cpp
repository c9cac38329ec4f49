// The common print routines: set-up, page check, report frame, printing a
// text file and the paginators.
#include "aiuti.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniStampa.h"
#include "fonts.h"
#include "support/PagineStampa.h"
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace FunzioniComuni;

// Drives the common print routines on drawing surfaces and on text files in the fixture's
// temporary folder, then checks the recorded documents, the files written and the message boxes
// shown. The paginator tests write numbered lines, paginate them and read the result back, so a
// lost, repeated or misplaced line shows up by its number. The tests that print a file first queue
// the answer to the destination dialog in a Copione, because the call under test returns only
// after that modal dialog closes. The page number kept by the routines outlives a single call, so
// a test that counts pages from RigaNumeroPagina first resets it.
class Stampa : public AmbienteStampa {
protected:
    // Numbering starts at 1, so the text "riga 71" is also the 71st line; with n = 0 the list is
    // empty.
    QStringList righe(int n, const QString &prefisso = QStringLiteral("riga "))
    {
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << prefisso + QString::number(i);
        return r;
    }
    // A failed write marks the test as failed but still returns the path. Cases that reuse a name,
    // such as in.txt, rely on the new lines replacing the old ones.
    QString scrivi(const QString &nome, const QStringList &contenuto)
    {
        const QString p = percorso(nome);
        EXPECT_TRUE(ScriviRighe(p, contenuto));
        return p;
    }
    // The destination dialog answered with the printer.
    static Copione::Azione allaStampante()
    {
        // The option is clicked before OK, since OK closes the dialog with whatever is selected
        // then. Queue this step with poi before the call that opens the dialog.
        return [](QWidget *w) {
            w->findChild<QRadioButton *>(QStringLiteral("optTipoStampa(0)"))->click();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        };
    }
};

TEST_F(Stampa, IniziaEReimpostaStampa)
{
    clsTiplex t;
    // The text and the offset are leftovers for IniziaStampa to discard: afterwards there must be
    // one empty page and an x offset of 7, not 1.
    t.DrawText(QStringLiteral("scartato"));
    t.setOffsetX(1);
    IniziaStampa(t);
    EXPECT_EQ(t.Pages(), 1);
    EXPECT_TRUE(t.Documento().pages[0].items.empty());
    EXPECT_EQ(t.ScaleMode(), 6);
    EXPECT_EQ(t.OffsetX(), 7);
    EXPECT_EQ(t.OffsetY(), 5);
    EXPECT_EQ(t.FontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(t.FontSize(), 10);
    t.DrawText(QStringLiteral("prima"));
    const printer::TextItem *prima = t.Documento().pages[0].findText(QStringLiteral("prima"));
    // Text drawn straight after the set-up lands on the offsets themselves, so the current
    // position starts at 0, 0.
    EXPECT_DOUBLE_EQ(prima->x, 7);
    EXPECT_DOUBLE_EQ(prima->y, 5);

    // ReimpostaStampa is tried on a second page with font and position changed. It must restore
    // both without dropping pages: "seconda" is looked up on pages[1] at y = 5, where a surviving
    // CurrentY of 100 would put it at 105.
    t.NewPage();
    t.setFontName(QStringLiteral("Arial"));
    t.setCurrentY(100);
    ReimpostaStampa(t);
    EXPECT_EQ(t.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(t.OffsetX(), 7);
    t.DrawText(QStringLiteral("seconda"));
    EXPECT_DOUBLE_EQ(t.Documento().pages[1].findText(QStringLiteral("seconda"))->y, 5);
}

TEST_F(Stampa, TestAreaStampa)
{
    const QString orientamento = QStringLiteral("L'orientamento della pagina e' errato.\n\nLo modifico automaticamente?");
    const QString dimensioni = QStringLiteral("Dimensioni della pagina inferiori a quelle necessarie per il documento.\n"
                                              "Continuare ugualmente la stampa?");
    // The sheet is in millimetres, the height and width needed are in centimetres: 29.66 by 20.96
    // fits a portrait A4 of 29.7 by 21. If the sheet would fit once turned, the question is about
    // orientation; an A5 is too small either way, so the question is about size. A risposta of 0
    // means that no question is expected.
    const struct {
        QSizeF carta; long orientamento; double altezza, larghezza; int risposta;
        QString domanda; long orientamentoDopo; bool annullata;
    } casi[] = {
        {{210, 297}, 1, 29.66, 20.96, 0, {}, 1, false},                         // A4 portrait: fits
        {{210, 297}, 2, 29.66, 20.96, forms::vbYes, orientamento, 1, false},    // turned on Yes
        {{210, 297}, 2, 29.66, 20.96, forms::vbNo, orientamento, 2, false},     // No: goes on as it is
        {{210, 297}, 1, 20.96, 29.66, forms::vbYes, orientamento, 2, false},    // landscape report
        {{148, 210}, 1, 29.66, 20.96, forms::vbNo, dimensioni, 1, true},        // A5: refused
        {{148, 210}, 1, 29.66, 20.96, forms::vbYes, dimensioni, 1, false},      // A5: printed anyway
    };
    for (const auto &c : casi) {
        // Each case counts the messages from zero; one left by the case before would break the
        // check for exactly one question.
        messaggi.clear();
        clsTiplex t;
        t.Superficie().setPaperSize(c.carta);
        t.setOrientation(c.orientamento);
        // An answer is queued only for the cases that expect a question.
        if (c.risposta)
            messaggi.answer(c.risposta);
        bool annullata = false;
        try {
            TestAreaStampa(t, c.altezza, c.larghezza);
        } catch (const printing::ErroreStampa &e) {
            // Refusing the small page is reported by an exception, not by a return value. Only the
            // number for a user's cancellation counts as a refusal here.
            annullata = e.Number() == printing::errAnnullatoDallUtente;
        }
        EXPECT_EQ(annullata, c.annullata);
        EXPECT_EQ(t.Orientation(), c.orientamentoDopo);
        if (c.domanda.isEmpty()) {
            EXPECT_TRUE(messaggi.shown.isEmpty());
        } else {
            ASSERT_EQ(messaggi.shown.size(), 1);
            EXPECT_EQ(messaggi.shown[0].prompt, c.domanda);
            EXPECT_EQ(messaggi.shown[0].style, forms::vbYesNo | forms::vbQuestion);
            EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("[kestro nova] - Funzione TestAreaStampa"));
        }
    }
}

TEST_F(Stampa, ErroreDelReport)
{
    const struct { int numero; QStringList messaggi; } casi[] = {
        {printing::errAnnullatoDallUtente, {}},
        {printing::errStampante, {"Errore sulla stampante!"}},
    };
    for (const auto &c : casi) {
        messaggi.clear();
        clsTiplex t;
        // Something is drawn first, so that zero pages afterwards proves that ErroreReport
        // discards the document.
        t.DrawText(QStringLiteral("x"));
        ErroreReport(t, c.numero, QStringLiteral("Stampa articoli"));
        EXPECT_EQ(t.Pages(), 0);
        // A cancellation is silent, because the user asked for it; a printer error gives one
        // message. The document is emptied in both cases.
        EXPECT_EQ(messaggi.prompts(), c.messaggi);
    }
}

TEST_F(Stampa, CorniceDelReportESaltoPagina)
{
    ContestoAzienda &ctx = Contesto();
    // The context is taken by reference, so the names set here are the ones the owner line at the
    // foot of the page prints.
    ctx.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
    ctx.PartitaIvaInstallazione = QStringLiteral("01234567890");
    clsTiplex t;
    t.setPrintDestination(2);
    IniziaStampa(t);
    CorniceReport c;
    c.Titolo = QStringLiteral(" STAMPA LINEE PRODOTTI");
    c.Intestazioni = {QStringLiteral("Codice Descrizione")};
    // With 70 body lines per page, the 75 lines below give a full first page and 5 lines on the
    // second.
    c.RighePerPagina = 70;
    ReportConCornice report(t, c);
    for (const QString &r : righe(75))
        report.Riga(r);
    EXPECT_TRUE(report.Termina(QStringLiteral("Linee prodotti")));

    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    ASSERT_EQ(TestiPagine(d).size(), 2);
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 0; p < 2; ++p) {
        const printer::TextItem *titolo = d.pages[p].findText(c.Titolo);
        ASSERT_NE(titolo, nullptr);
        // Positions in the recorded document include the offsets 7 and 5: the title is placed at
        // (3, 9) in the frame, and the date below at (110, 11).
        EXPECT_DOUBLE_EQ(titolo->x, 10);
        EXPECT_DOUBLE_EQ(titolo->y, 14);
        EXPECT_TRUE(titolo->font.bold);
        EXPECT_EQ(titolo->font.size, 16);
        const printer::TextItem *data = d.pages[p].findText(QStringLiteral("Data di stampa: %1  Pag.    %2").arg(oggi).arg(p + 1));
        ASSERT_NE(data, nullptr) << p;
        EXPECT_DOUBLE_EQ(data->x, 117);
        EXPECT_DOUBLE_EQ(data->y, 16);
        EXPECT_NE(d.pages[p].findText(QStringLiteral("Codice Descrizione")), nullptr);
    }
    // The first body line at (0, 26.5) plus the offsets; the 71st opens page 2.
    const printer::TextItem *prima = d.pages[0].findText(QStringLiteral("riga 1"));
    EXPECT_DOUBLE_EQ(prima->x, 7);
    EXPECT_DOUBLE_EQ(prima->y, 31.5);
    EXPECT_EQ(d.pages[0].findText(QStringLiteral("riga 71")), nullptr);
    EXPECT_DOUBLE_EQ(d.pages[1].findText(QStringLiteral("riga 71"))->y, 31.5);
    // The name has 19 characters and is followed by 21 blanks, 40 in all, before the VAT number
    // part. "Segue" is expected only where another page follows.
    const QString piede = QStringLiteral("ELABORATA PRESSO: ROSSI FORNITURE SRL") + QString(21, QLatin1Char(' '))
                          + QStringLiteral(" P.I.01234567890 Segue ---> ");
    const printer::TextItem *segue = d.pages[0].findText(piede);
    ASSERT_NE(segue, nullptr);
    EXPECT_TRUE(segue->font.bold);
    EXPECT_EQ(d.pages[1].findTextContaining(QStringLiteral("ELABORATA PRESSO")), nullptr) << "no owner line on the last page";
    // The rule as wide as the report: 99 characters of Courier New 9 in 190 mm.
    EXPECT_NE(d.pages[0].findText(QString(99, QLatin1Char('-'))), nullptr);
    // Boxes: title (pen 4) and heading (pen 2).
    const auto &primo = std::get<printer::BoxItem>(d.pages[0].items[0]);
    // The title box must be the first item drawn on the page; if another kind of item came first,
    // std::get would throw. Its corner is (0, 7) plus the offsets.
    EXPECT_EQ(primo.rect, QRectF(7, 12, 190, 9));
    // 4 * 15 / 56.7 is about 1.058, hence a comparison with a tolerance.
    EXPECT_NEAR(primo.pen.width, 4 * 15 / 56.7, 1e-9);
}

TEST_F(Stampa, ReportSenzaDatiEPiedeSullUltimaPagina)
{
    {
        clsTiplex t;
        IniziaStampa(t);
        // No Riga is called before Termina, which then returns false, empties the surface and
        // shows one message titled with the name it was given.
        ReportConCornice report(t, CorniceReport{});
        EXPECT_FALSE(report.Termina(QStringLiteral("Linee prodotti")));
        EXPECT_EQ(t.Pages(), 0);
        ASSERT_EQ(messaggi.shown.size(), 1);
        EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Nessun dato da stampare"));
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Linee prodotti"));
        EXPECT_EQ(messaggi.beeps, 1);
    }
    clsTiplex t;
    t.setPrintDestination(2);
    IniziaStampa(t);
    CorniceReport c;
    // This flag puts the owner line on the last page too, which otherwise has none; as no page
    // follows, it must not say "Segue".
    c.PiedeUltimaPagina = true;
    ReportConCornice report(t, c);
    report.Riga(QStringLiteral("unica"));
    report.Termina(QString());
    const printer::TextItem *piede = stampante.stampe.at(0).documento.pages[0].findTextContaining(QStringLiteral("ELABORATA PRESSO: "));
    ASSERT_NE(piede, nullptr);
    EXPECT_FALSE(piede->text.contains(QStringLiteral("Segue")));
}

TEST_F(Stampa, RigaNumeroPagina)
{
    const QString testa = QStringLiteral("===  STAMPA SCHEDE ARTICOLI        Pag: 1     ===");
    // Resets the page counter, which is shared by all calls and may hold a number from an earlier
    // one.
    RigaNumeroPagina(QString(), true);
    QString r;
    for (int i = 0; i < 12; ++i)
        r = RigaNumeroPagina(testa);
    EXPECT_EQ(r.size(), testa.size());
    // The number is right-aligned in six columns after "Pag:", so 12 replaces the 1 of the model
    // heading and the line keeps its length, with the closing "===" still in place.
    EXPECT_EQ(r.right(14), QStringLiteral("Pag:    12 ==="));
    EXPECT_EQ(r.left(testa.size() - 14), testa.left(testa.size() - 14));
    EXPECT_EQ(PaginaReport(), 12);
    // A reset returns an empty line and does not count as a page.
    EXPECT_TRUE(RigaNumeroPagina(testa, true).isEmpty());
    EXPECT_EQ(PaginaReport(), 0);
}

TEST_F(Stampa, Barratura)
{
    // The stroke is placed from its end: the last of the 3 lines has 130 blanks and the star in
    // column 131, and each line above is one column shorter.
    EXPECT_EQ(RigheBarratura(3), QStringList({QString(128, ' ') + "*", QString(129, ' ') + "*", QString(130, ' ') + "*"}));
    // With 140 lines a stroke ending in column 131 would have to start left of the margin. It
    // starts in column 1 instead and runs on to column 140.
    const QStringList lunga = RigheBarratura(140);
    EXPECT_EQ(lunga.first(), QStringLiteral("*"));
    EXPECT_EQ(lunga.last(), QString(139, ' ') + "*");
}

TEST_F(Stampa, ImpaginaReportSemplice)
{
    // (lines per page, input lines) -> the body lines on each page.
    const struct { int righePagina; int righe; QVector<int> corpo; } casi[] = {
        {12, 5, {3, 2}},
        {20, 11, {11}},
        {20, 12, {11, 1}},
        {3, 1, {1}},                  // raised to 5 lines
    };
    // Heading (3 empty lines and 4 texts) and footer (2) take 9 lines, so 12 lines per page leave
    // 3 for the body and 20 leave 11.
    for (const auto &c : casi) {
        const QString in = scrivi(QStringLiteral("in.txt"), righe(c.righe));
        const QString out = percorso(QStringLiteral("out.txt"));
        ImpaginaReportSemplice(in, out, c.righePagina, "H1", "H2", "H3", "H4", "F1", "F2");
        const QStringList o = LeggiRighe(out);
        const int lunghezza = qMax(5, c.righePagina);
        int riga = 0, inviate = 0;
        for (int body : c.corpo) {
            // A page grows past its set length when it must: with 3 lines asked, raised to 5, it
            // still holds one body line and so takes 7 + 1 + 2 = 10 lines.
            const int pagina = qMax(lunghezza, 7 + body + 2);
            ASSERT_GE(o.size(), riga + pagina);
            EXPECT_EQ(o.mid(riga, 7), QStringList({"", "", "", "H1", "H2", "H3", "H4"}));
            for (int i = 0; i < body; ++i)
                EXPECT_EQ(o[riga + 7 + i], QStringLiteral("riga %1").arg(++inviate));
            // The footers are looked for at the very bottom of the page, so a short body, like the
            // 2 lines on the second page of the first case, must be followed by filler lines.
            EXPECT_EQ(o.mid(riga + pagina - 2, 2), QStringList({"F1", "F2"}));
            riga += pagina;
        }
        EXPECT_EQ(o.size(), riga) << c.righePagina << "/" << c.righe;
    }
    // Barred last page: 12 lines, 5 input lines, one filler line.
    const QString in = scrivi(QStringLiteral("in.txt"), righe(5));
    ImpaginaReportSemplice(in, percorso(QStringLiteral("out.txt")), 12, "H1", "H2", "H3", "H4", "F1", "F2", true);
    // Index 21 is the filler line: 12 lines of page 1, then 7 of heading and 2 of body. Being the
    // only one, it carries the end of the stroke, in column 131.
    EXPECT_EQ(LeggiRighe(percorso(QStringLiteral("out.txt"))).at(21), QString(130, ' ') + "*");
}

TEST_F(Stampa, ImpaginaReport)
{
    const QString testa = QStringLiteral("=== LISTA            Pag: 1     ===");
    const QString in = scrivi(QStringLiteral("in.txt"), righe(7));
    const QString out = percorso(QStringLiteral("out.txt"));
    // Headings up to the last one that is not blank; footers likewise.
    ImpaginaReport(in, out, 10, {testa, "", "---", " ", "", "", "", "", ""}, {"", "note", " ", ""}, 1);
    const QStringList o = LeggiRighe(out);
    // Per page: empty line + 3 headings, 5 body lines, 2 footers = 10.
    ASSERT_EQ(o.size(), 20);
    // The blank heading between two filled ones is kept, while the blanks after "---" are dropped;
    // the first line of each page is empty.
    EXPECT_EQ(o.mid(0, 4), QStringList({"", "=== LISTA            Pag:     1 ===", "", "---"}));
    // Four heading lines and two footers leave 10 - 4 - 2 = 4 body lines, so 7 input lines make
    // pages of 4 and 3.
    EXPECT_EQ(o.mid(4, 4), righe(4));
    EXPECT_EQ(o.mid(8, 2), QStringList({"", "note"}));
    EXPECT_EQ(o[11], QStringLiteral("=== LISTA            Pag:     2 ==="));
    EXPECT_EQ(o.mid(14, 3), QStringList({"riga 5", "riga 6", "riga 7"}));
    // Page 2 has one body line fewer, and an empty line keeps its footers at the bottom.
    EXPECT_EQ(o.mid(17, 1), QStringList({""}));
    EXPECT_EQ(PaginaReport(), 2);

    // All footers blank: no footer, the whole length for heading and body.
    ImpaginaReport(in, out, 5, {"T"}, {"", "", "", ""});
    // An empty line and "T" leave 3 of the 5 lines for the body: 7 lines make pages of 3, 3 and 1,
    // the last filled with two empty lines.
    EXPECT_EQ(LeggiRighe(out), QStringList({"", "T", "riga 1", "riga 2", "riga 3", "", "T", "riga 4", "riga 5", "riga 6",
                                           "", "T", "riga 7", "", ""}));
    // Barred: the stroke ends in column 131 on the last body line.
    ImpaginaReport(in, out, 12, {"T"}, {"F"}, 0, true);
    const QStringList b = LeggiRighe(out);
    // An empty line, "T", 7 body lines, 2 filler lines and "F" make 12, so the stroke takes
    // indexes 9 and 10.
    ASSERT_EQ(b.size(), 12);
    EXPECT_EQ(b.at(9), QString(129, ' ') + "*");
    EXPECT_EQ(b.at(10), QString(130, ' ') + "*");
    EXPECT_EQ(b.at(11), QStringLiteral("F"));
}

TEST_F(Stampa, ImpaginatoriSenzaInputSollevanoErrore)
{
    // A missing input file reaches the caller as an exception with its own number. A normal return
    // runs into FAIL, so it cannot pass unnoticed.
    try {
        ImpaginaReport(percorso(QStringLiteral("manca.txt")), percorso(QStringLiteral("out.txt")), 60, {"T"}, {});
        FAIL() << "no error";
    } catch (const printing::ErroreStampa &e) {
        EXPECT_EQ(e.Number(), printing::errFileNonTrovato);
    }
}

TEST_F(Stampa, TrasferisciFileSuStampante)
{
    // (lines in the file, lines per page) -> pages printed
    const struct { int righe; int perPagina; int pagine; } casi[] = {{60, 60, 1}, {61, 60, 2}, {5, 2, 3}};
    // A file that exactly fills its page, 60 lines at 60, must not open an empty second page; one
    // line more does.
    for (const auto &c : casi) {
        stampante.stampe.clear();
        const QString file = scrivi(QStringLiteral("report.txt"), righe(c.righe));
        // One script per case: its destructor, at the end of the loop body, fails the test if the
        // dialog never appeared.
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_TRUE(TrasferisciFileSuStampante(file, c.perPagina, QStringLiteral("Courier New"), 7));
        ASSERT_EQ(stampante.stampe.size(), 1u);
        const printer::Document &d = stampante.stampe[0].documento;
        EXPECT_EQ(TestiPagine(d).size(), c.pagine) << c.righe << "/" << c.perPagina;
        // The last page is checked because it shows that a page break returns to the offsets and
        // keeps the font.
        const printer::TextItem *prima = d.pages.back().texts().first();
        EXPECT_DOUBLE_EQ(prima->x, 7);
        EXPECT_DOUBLE_EQ(prima->y, 5);
        EXPECT_TRUE(prima->font.bold);
        EXPECT_EQ(prima->font.size, 7);
    }
    EXPECT_TRUE(messaggi.shown.isEmpty());
}

TEST_F(Stampa, UnReportBarratoA7PuntiNonVaACapo)
{
    // A paginated report whose last page is barred up to column 131, printed
    // as the reports print it: "Courier New" 7 from 7 mm, the default margins.
    const QString in = scrivi(QStringLiteral("in.txt"), righe(3));
    const QString out = percorso(QStringLiteral("out.txt"));
    // The page holds an empty line, the heading, 3 body lines, 34 filler lines with the stroke and
    // the footer, 40 in all. Heading and footer are 131 characters wide, as far as the stroke
    // reaches.
    ImpaginaReport(in, out, 40, {QString(131, QLatin1Char('='))}, {QString(131, QLatin1Char('-'))}, 0, true);
    Copione copione;
    copione.poi(allaStampante());
    ASSERT_TRUE(TrasferisciFileSuStampante(out, 40, QStringLiteral("Courier New"), 7));
    const printer::Page &p = stampante.stampe.at(0).documento.pages.at(0);
    const QStringList attese = LeggiRighe(out);
    const QStringList stampate = TestiPagina(stampante.stampe.at(0).documento, 0);
    ASSERT_EQ(attese.size(), 40);
    QStringList nonVuote;
    // Empty lines leave no text on the recorded page, so they are taken out before comparing. A
    // line that wrapped would appear as two texts and break the equality.
    for (const QString &r : attese)
        if (!r.isEmpty())
            nonVuote << r;
    EXPECT_EQ(stampate, nonVuote) << "every line on one line";
    // Width of one character in millimetres: 1229/2048 of the 7 point size, about 1.482.
    const double colonna = 1229.0 / 2048 * 7 * 25.4 / 72;
    // The last text on the page is the footer, so the end of the stroke is the one before it.
    const printer::TextItem *ultima = p.texts().at(p.texts().size() - 2);      // the stroke's last line
    EXPECT_EQ(ultima->text.indexOf(QLatin1Char('*')), 130);
    EXPECT_NEAR(ultima->x + printer::textWidthMm(ultima->font, ultima->text), 7 + 131 * colonna, 1e-9);
    // 131 columns from 7 mm end at about 201.1 mm, short of the 207 mm where the right margin of
    // an A4 page begins.
    EXPECT_LT(7 + 131 * colonna, 210 - 3);
}

TEST_F(Stampa, TrasferisciFileSuStampanteCasiSenzaStampa)
{
    {   // destination cancelled
        Copione copione;
        copione.poi([](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAnnulla")), Qt::LeftButton); });
        // The file named here does not exist, yet no message is expected: a cancelled dialog ends
        // the function before a missing file is reported.
        EXPECT_FALSE(TrasferisciFileSuStampante(percorso(QStringLiteral("x.txt")), 60, QStringLiteral("Courier New"), 7));
        EXPECT_TRUE(messaggi.shown.isEmpty());
    }
    {   // missing file
        Copione copione;
        // The destination is asked even when the file is missing; without the dialog this step
        // would be left over and the script would fail the test.
        copione.poi(allaStampante());
        const QString manca = percorso(QStringLiteral("manca.txt"));
        EXPECT_FALSE(TrasferisciFileSuStampante(manca, 60, QStringLiteral("Courier New"), 7));
        ASSERT_EQ(messaggi.shown.size(), 1);
        EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Impossibile trovare il file ") + manca);
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Tarvino"));
        EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
    }
    messaggi.clear();
    {   // empty file
        Copione copione;
        copione.poi(allaStampante());
        // An empty file still returns true, with a message and no print, so the result alone does
        // not tell that something was printed.
        EXPECT_TRUE(TrasferisciFileSuStampante(scrivi(QStringLiteral("vuoto.txt"), {}), 60, QStringLiteral("Courier New"), 7));
        ASSERT_EQ(messaggi.shown.size(), 1);
        EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Nessun dato da stampare"));
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Funzione TrasferisciFileSuStampante"));
    }
    // This check covers the three cases above and must stay before the next one: the recording
    // printer stores a document even when it reports a failure.
    EXPECT_TRUE(stampante.stampe.empty());
    messaggi.clear();
    {   // a printer that cannot start: the handled message, and nothing printed
        // The result stays set on the fixture's printer, so a case added after this one would fail
        // to print too unless it is set back.
        stampante.esito = printer::PrintService::Result::Failed;
        Copione copione;
        copione.poi(allaStampante());
        EXPECT_FALSE(TrasferisciFileSuStampante(scrivi(QStringLiteral("righe.txt"), righe(3)), 60, QStringLiteral("Courier New"), 7));
        ASSERT_EQ(messaggi.shown.size(), 1);
        EXPECT_EQ(messaggi.shown[0].prompt, QStringLiteral("Errore sulla stampante!"));
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Funzione TrasferisciFileSuStampante"));
        EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(messaggi.beeps, 1);
    }
}
