// The run time of the user-defined layouts: placements, graphic elements,
// the page loop of a document, and the copies, deletions and catalogue
// refreshes, each whole or not at all.
#include "parametriche.h"
#include "antformat.h"
#include "fonts.h"
#include "render.h"
#include <QDir>
#include <QImage>

using namespace modStampeParametriche;

namespace {

} // namespace

// Checks how layouts stored in the database become pages, and how they are copied, replaced and
// deleted. Most tests insert layout rows with the nuova and nuovo helpers, run the print functions
// on a clsTiplex, and read the recorded document back as texts, items or pixels. Rows must be in
// place before a StampaParametrica is built from them. The storage tests compare row counts before
// and after a call, so that a failed operation can be seen to leave the tables as they were.
class RunTime : public AmbienteParametriche {};

TEST_F(RunTime, StampaCampoMasksAlignsAndSizesOnePlacement)
{
    // A lunghezza of 0 leaves the value unpadded, and a null stampato means that no text item may
    // be recorded.
    struct Caso {
        int allineamento, lunghezza;
        const char *maschera, *valore, *stampato;
    };
    const Caso casi[] = {
        {2, 6, "", "12,50", " 12,50"},
        {2, 3, "", "12,50", "12,50"},                           // whole, smaller, ending where 3 columns end
        {1, 6, "", " 12,5", "12,5  "},
        {3, 6, "", "abc", " abc  "},                            // the odd blank on the right
        {0, 0, "##,###,###,##0.00", "1234,5", "1.234,50"},
        {0, 0, "##,###,###,##0.00", " 1234,5 ", "1.234,50"},    // trimmed before the mask
        {0, 0, "##,###,###,##0.00", "12A", "12A"},               // letters: unchanged
        {0, 0, "", " as is ", " as is "},
        {7, 5, "", "12,50", nullptr},                            // an unknown alignment prints nothing
    };
    for (const Caso &c : casi) {
        clsTiplex stampa;
        clsCampoParametrico campo;
        campo.x = 10;
        campo.Y = 20;
        campo.Allineamento = c.allineamento;
        campo.Lunghezza = c.lunghezza;
        campo.Maschera = QString::fromLatin1(c.maschera);
        // The last two arguments shift the placement: x is 10 + 3 = 13 and y is 20 + 2 = 22, as
        // checked below.
        StampaCampo(campo, stampa, QString::fromLatin1(c.valore), 3, 2);
        const auto testi = stampa.Documento().pages.at(0).texts();
        if (!c.stampato) {
            EXPECT_TRUE(testi.isEmpty()) << c.valore;
            continue;
        }
        ASSERT_EQ(testi.size(), 1) << c.valore;
        EXPECT_EQ(testi[0]->text, QString::fromLatin1(c.stampato)) << c.valore;
        // Five characters in three columns: the value is not cut, its font shrinks below 9
        // instead. The right edge must stay where three digits at size 9 would end, so x moves and
        // the fixed check on 13 further down does not apply. Measuring with a copy of the same
        // font at size 9 gives that edge without writing it as a number.
        if (c.allineamento == 2 && QByteArray(c.valore).trimmed().size() > c.lunghezza) {
            printer::Font nove = testi[0]->font;
            nove.size = 9;
            EXPECT_LT(testi[0]->font.size, 9);
            EXPECT_NEAR(testi[0]->x + printer::textWidthMm(testi[0]->font, testi[0]->text),
                        13 + printer::textWidthMm(nove, QStringLiteral("000")), 1e-3);
            continue;
        }
        // Padded values keep x at 13 whatever their alignment, because the alignment is made with
        // blanks inside the text: \"12,50\" in six columns becomes one blank and five characters.
        EXPECT_DOUBLE_EQ(testi[0]->x, 13);
        EXPECT_NEAR(testi[0]->y, 22, 1e-4);
    }
}

TEST_F(RunTime, APlacementTakesTheDefaultsOfItsEmptyFields)
{
    nuovaStampa(QStringLiteral("PROVA"));
    // No properties are given here, so the font checked below, Courier New 9 bold, comes wholly
    // from the defaults. Piccola sets each of them, which also shows that a stored false for bold
    // is not taken for an empty field.
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("Nulla"), 10, 10);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("Piccola"), 10, 20,
               {{"Dimensione", 2}, {"Grassetto", false}, {"Italico", true}, {"NomeCarattere", "Arial"}});
    const StampaParametrica layout(QStringLiteral("PROVA"));
    clsTiplex stampa;
    layout.StampaCampoTestata(stampa, QStringLiteral("Nulla"), QStringLiteral("a"));
    layout.StampaCampoTestata(stampa, QStringLiteral("Piccola"), QStringLiteral("b"));
    const auto t = stampa.Documento().pages.at(0).texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0]->font, (printer::Font{QStringLiteral("Courier New"), 9, true, false}));
    EXPECT_EQ(t[1]->font, (printer::Font{QStringLiteral("Arial"), 4, false, true}));   // sizes under 4 print at 4
}

TEST_F(RunTime, AVariablePlacedTwicePrintsTwiceAndOneNotPlacedNothing)
{
    // The figures after the type are the origin, 3 and 5, added to each placement: 10 and 150
    // print at x 13 and 153, and y 20 prints at 25.
    nuovaStampa(QStringLiteral("PROVA"), 0, 3, 5);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("NumeroDocumento"), 10, 20);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("NumeroDocumento"), 150, 20);
    // A body placement has no fixed row of its own: its y here is 0 and the caller passes the
    // row's position, so 83 + 0 + 5 gives 88.
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("Descrizione"), 40, 0, {{"CampoCorpo", true}});
    clsTiplex stampa;
    StampaCampoTestata(stampa, QStringLiteral("PROVA"), QStringLiteral("NumeroDocumento"), QStringLiteral("12/A"));
    // Assente has no placement in the layout. It must be skipped without an error, which leaves
    // three texts in all: two for the number and one for the description.
    StampaCampoTestata(stampa, QStringLiteral("PROVA"), QStringLiteral("Assente"), QStringLiteral("x"));
    StampaCampoCorpo(stampa, QStringLiteral("PROVA"), QStringLiteral("Descrizione"), QStringLiteral("Vite"), 83);
    const auto t = stampa.Documento().pages.at(0).texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0]->text, QStringLiteral("12/A"));
    EXPECT_DOUBLE_EQ(t[0]->x, 13);
    EXPECT_NEAR(t[0]->y, 25, 1e-4);
    EXPECT_DOUBLE_EQ(t[1]->x, 153);
    EXPECT_EQ(t[2]->text, QStringLiteral("Vite"));
    EXPECT_NEAR(t[2]->y, 88, 1e-4);                 // the row's y plus the origin
}

TEST_F(RunTime, StampaGraficaDrawsKindByKindInCounterOrder)
{
    nuovaStampa(QStringLiteral("PROVA"), 0, 3, 0);
    // Inserted out of drawing order.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("TESTO"), 10, 10, 0, 0, {{"Testo", "primo"}});
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), 0, 0, 100, 0);
    // Regions and rectangles are stored as two opposite corners: 10,10 to 20,20 is recorded as a
    // box 10 wide and 10 high. A picture instead stores its width and height, so 50 and 30 come
    // out unchanged.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("REGIONE"), 10, 10, 20, 20, {{"ColoreRiempimento", 0xFF0000}});
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("TESTO"), 10, 30, 0, 0, {{"Testo", "secondo"}});
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 5, 5, 50, 50);
    // The pixel size differs from the 50 x 30 mm of the placement, so the expected text can show
    // both: the rectangle on the page and the picture's own 20x10.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString file = cartella(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(file));
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 10, 20, 50, 30, {{"Testo", file}});
    // This file is never created. The element must drop out without stopping the rest, so the
    // expected page has a single P line.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 0, 0, 10, 10, {{"Testo", cartella("manca.png")}});

    clsTiplex stampa;
    StampaGrafica(stampa, QStringLiteral("PROVA"));
    // The kinds come out as pictures, regions, rectangles, lines, then texts, so that texts lie
    // over fills and pictures. Within a kind the order of insertion holds, as primo before secondo
    // shows. The origin of 3 shifts each x, and both ends of the line: 0 to 100 becomes 3 to 103.
    EXPECT_EQ(pagine::Testo(stampa.Documento()),
              QStringLiteral("pagina 1  210.00 x 297.00\n"
                             "P 13.00 20.00 50.00 30.00  picture 20x10\n"
                             "B 13.00 10.00 10.00 10.00 fill #0000ff\n"       // &HBBGGRR: &HFF0000 is blue
                             "B 8.00 5.00 45.00 45.00\n"
                             "L 3.00 0.00 103.00 0.00\n"
                             "T 13.00 10.00  Courier New 8  | primo\n"
                             "T 13.00 30.00  Courier New 8  | secondo\n"));
}

// A layout whose figures run far past any paper (a line, a box, a filled
// region and a picture typed two and three metres long): printed to a file,
// the saved print opens again and its page looks as printed.
TEST_F(RunTime, FiguresTypedPastAnyPaperStillMakeASavedPrint)
{
    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), 10, 40, 2000, 40);
    // Both ends lie far off the sheet, but the line crosses it along y = x + 10: it enters at (0,
    // 10) and leaves at the right edge at (210, 220). Cutting it short must keep that slope, or
    // the pixel comparison below fails.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), -3000, -2990, 3000, 3010);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 5, 5, 3000, 50);
    // Starts two metres left of the sheet and ends on it, at x 100, so what is visible is the far
    // end of the region. 0xFF is red in the blue-green-red order of these colours.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("REGIONE"), -2000, 60, 100, 70, {{"ColoreRiempimento", 0xFF}});
    // 2000 mm wide: red over its first 100 mm, then blue.
    QImage img(2000, 30, QImage::Format_RGB32);
    // At one pixel per millimetre the border between the colours is a mark of scale: placed at x
    // 10, red must end at 110 on the page. A picture squeezed to the sheet instead of cut would
    // move it.
    img.fill(Qt::blue);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 100; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    const QString file = cartella(QStringLiteral("striscia.png"));
    ASSERT_TRUE(img.save(file));
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 10, 100, 2000, 30, {{"Testo", file}});
    clsTiplex stampa;
    StampaGrafica(stampa, QStringLiteral("PROVA"));
    const printer::Document &stampato = stampa.Documento();
    const QString salvata = cartella(QStringLiteral("oltre.ant"));
    ASSERT_TRUE(printer::saveAnt(stampato, salvata));
    QString errore;
    const std::optional<printer::Document> riletta = printer::loadAnt(salvata, &errore);
    // An assertion, since the lines below dereference the optional; the reader's own message goes
    // into the failure.
    ASSERT_TRUE(riletta.has_value()) << errore.toStdString();
    // Two lines, a box, a region and a picture: none may be dropped for its size.
    ASSERT_EQ(riletta->pages.at(0).items.size(), 5u);
    // Both documents are drawn at 50 dots per inch, the same figure used below to turn millimetres
    // into pixels.
    const QImage prima = printer::pageImage(stampato, 0, 50), dopo = printer::pageImage(*riletta, 0, 50);
    ASSERT_EQ(prima.size(), dopo.size());
    int diversi = 0;
    for (int y = 0; y < prima.height(); ++y)
        for (int x = 0; x < prima.width(); ++x) {
            const QRgb a = prima.pixel(x, y), b = dopo.pixel(x, y);
            // Rounding and resampling may shift a channel by up to 8 of 255. A pixel that is off
            // by more in any channel counts once, and none is accepted.
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8)
                ++diversi;
        }
    EXPECT_EQ(diversi, 0);
    // What lies on the paper: the red of the picture ends 100 mm from its start.
    EXPECT_EQ(dopo.pixel(int(60 / 25.4 * 50), int(115 / 25.4 * 50)), qRgb(255, 0, 0));
    // The two points are 50 and 150 mm into the picture, on either side of its colour border at
    // 100. At this height the slanting line passes at x 105, clear of both, so the exact colours
    // can be compared.
    EXPECT_EQ(dopo.pixel(int(160 / 25.4 * 50), int(115 / 25.4 * 50)), qRgb(0, 0, 255));
}

TEST_F(RunTime, APictureIsFoundInTheCompanyPictureFolderByItsFileName)
{
    const QString grafica = cartella(QStringLiteral("ARCHIVI/GraficaStampe/DIM"));
    ASSERT_TRUE(QDir().mkpath(grafica));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(grafica + QStringLiteral("/a.png")));
    // The stored path names a Windows folder; its last part, a.png, is looked up in the company
    // folder. A name that is not there gives an empty string, as does an empty path.
    EXPECT_EQ(FileImmagine(QStringLiteral("C:\\loghi\\a.png")), grafica + QStringLiteral("/a.png"));
    EXPECT_EQ(FileImmagine(QStringLiteral("C:\\loghi\\b.png")), QString());
    EXPECT_EQ(FileImmagine(QString()), QString());

    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 10, 20, 5, 5, {{"Testo", "C:\\loghi\\a.png"}});
    // A picture the program cannot read is left out like a missing one.
    QFile wmf(grafica + QStringLiteral("/logo.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write("\xD7\xCD\xC6\x9A not a picture Qt reads");
    wmf.close();
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 0, 0, 5, 5, {{"Testo", "C:\\loghi\\logo.wmf"}});
    clsTiplex stampa;
    StampaGrafica(stampa, QStringLiteral("PROVA"));
    // One item remains of the two elements, and with an origin of 0 its rectangle is exactly the
    // one stored.
    ASSERT_EQ(stampa.Documento().pages.at(0).items.size(), 1u);
    EXPECT_EQ(std::get<printer::PictureItem>(stampa.Documento().pages[0].items[0]).rect, QRectF(10, 20, 5, 5));
}

TEST_F(RunTime, LeggiAttributoStampaAndTheReservedNames)
{
    // The apostrophe is deliberate: a name joined unescaped into a query's quotes would break it,
    // in the helpers as well as in the functions under test.
    nuovaStampa(QStringLiteral("Fattura d'acconto"), 1);
    EXPECT_TRUE(EsisteStampaParametrica(QStringLiteral("Fattura d'acconto")));
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("Fattura d'acconto"), QStringLiteral("TipoStampa"), 0).toInt(), 1);
    // A missing layout does not give the caller's default but this marker text, so a caller that
    // converts the answer straight to a number gets 0 and cannot tell it from a real 0.
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("Nessuna"), QStringLiteral("TipoStampa"), 0).toString(),
              QStringLiteral("STAMPA_ASSENTE"));
    // Here the layout exists and the field is Null, which is the case where the default, 7, is
    // returned.
    db().Execute(QStringLiteral("UPDATE [Stampe parametriche elenco] SET [OrigineY] = Null WHERE [NomeStampa] = ?"), 0,
                 {QStringLiteral("Fattura d'acconto")});
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("Fattura d'acconto"), QStringLiteral("OrigineY"), 7).toInt(), 7);
    // The match ignores case and surrounding blanks, as ddt and \"ORDINE \" show, but it is on the
    // whole name: DDT2 is free for the user.
    for (const char *n : {"DDT", "ddt", "Fattura_Imm", "ORDINE ", "IMPEGNO"})
        EXPECT_TRUE(NomeRiservato(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(NomeRiservato(QStringLiteral("DDT2")));
}

TEST_F(RunTime, CompilaRunsTheDocumentsPages)
{
    // After the type and the origin come the lines per page, 10, the body start, 80, and the step
    // between lines, 3. Line n of a page therefore prints at 80 + 3n.
    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0, 10, 80, 3);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("NumeroPagina"), 180, 10);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("TestoSegue"), 150, 250);
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("Descrizione"), 20, 0, {{"CampoCorpo", true}});
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("TotaleDocumento"), 150, 260);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 10, 10, 200, 280);

    struct Caso {
        int righe, righeCorpo, pagine;
    };
    // Ten lines fill one page exactly and must not open a second; the eleventh does. With a
    // capacity of 0 the loop must still end, and two lines take three pages.
    for (const Caso c : {Caso{10, 10, 1}, Caso{11, 10, 2}, Caso{2, 0, 3}}) {
        // There is no WHERE, so the new capacity goes to each layout in the table. The layout is
        // built after it, inside the loop, so that it reads the value of this case.
        db().Execute(QStringLiteral("UPDATE [Stampe parametriche elenco] SET [RigheCorpo] = ?"), 0, {c.righeCorpo});
        const StampaParametrica layout(QStringLiteral("PROVA"));
        DatiDocumento dati;
        // The header is a function because its values depend on the page: it is given the number,
        // counted from 1, for each page started. The closing values below are a plain set, since
        // they print once.
        dati.Testata = [](int pagina) { return ValoriVariabili{{QStringLiteral("NumeroPagina"), QString::number(pagina)}}; };
        for (int i = 1; i <= c.righe; ++i)
            dati.Righe << ValoriVariabili{{QStringLiteral("Descrizione"), QStringLiteral("riga %1").arg(i)}};
        dati.Piede = {{QStringLiteral("TotaleDocumento"), QStringLiteral("100,00")}};
        clsTiplex stampa;
        EXPECT_EQ(layout.Compila(stampa, dati), c.pagine);
        const printer::Document &doc = stampa.Documento();
        ASSERT_EQ(doc.pageCount(), c.pagine) << c.righe;
        for (int p = 0; p < c.pagine; ++p) {
            const QStringList t = testiPagina(doc, p);
            EXPECT_EQ(t.first(), QString::number(p + 1));                       // header on every page
            // The continuation text does not come from dati: Compila supplies it for the
            // TestoSegue placement on the pages that have a successor.
            EXPECT_EQ(t.contains(QStringLiteral(" Segue --->")), p < c.pagine - 1);
            EXPECT_EQ(t.contains(QStringLiteral("100,00")), p == c.pagine - 1);  // closing variables on the last page
            // The frame must be the first item, so that the texts of the page are drawn over it.
            EXPECT_TRUE(std::holds_alternative<printer::BoxItem>(doc.pages[size_t(p)].items.front()));
        }
        // The first line of a page one step below the body start.
        const printer::TextItem *prima = doc.pages.back().findText(QStringLiteral("riga %1").arg(c.righe));
        ASSERT_NE(prima, nullptr);
        if (c.righe == 10)
            EXPECT_NEAR(prima->y, 110, 1e-4);
        else
            EXPECT_NEAR(prima->y, 83, 1e-4);
    }
}

// ---- storage ---------------------------------------------------------------------

TEST_F(RunTime, CopiaStampaUnderANewNameCopiesEverythingAndLeavesTheSource)
{
    nuovaStampa(QStringLiteral("Fattura d'acconto"), 1, 4, 6, 20);
    nuovoCampo(QStringLiteral("Fattura d'acconto"), QStringLiteral("NumeroDocumento"), 10, 20, {{"Maschera", "@"}});
    nuovoCampo(QStringLiteral("Fattura d'acconto"), QStringLiteral("Descrizione"), 30, 0, {{"CampoCorpo", true}});
    nuovoElemento(QStringLiteral("Fattura d'acconto"), QStringLiteral("TESTO"), 1, 2, 0, 0, {{"Testo", "Fattura"}});
    // Source and target are the same database, so the new name alone keeps the copy apart from the
    // original.
    CopiaStampa(db(), db(), QStringLiteral("Fattura d'acconto"), QStringLiteral("Copia"));

    for (const QString &t : {TabellaCampi(), TabellaGrafica()}) {
        EXPECT_EQ(conta(t, QStringLiteral("Fattura d'acconto")), conta(t, QStringLiteral("Copia"))) << t.toStdString();
        // Equal counts would also hold if both were 0; this rules that out for the copy and,
        // through the equality above, for the source.
        EXPECT_GT(conta(t, QStringLiteral("Copia")), 0);
    }
    const StampaParametrica a(QStringLiteral("Fattura d'acconto")), b(QStringLiteral("Copia"));
    EXPECT_EQ(b.TipoStampa, 1);
    EXPECT_EQ(b.RigheCorpo, 20);
    EXPECT_DOUBLE_EQ(b.OrigineX, 4);
    // Must stop the test on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(a.Campi().size(), b.Campi().size());
    for (int i = 0; i < a.Campi().size(); ++i) {
        EXPECT_EQ(a.Campi()[i].Campo.NomeCampo, b.Campi()[i].Campo.NomeCampo);
        EXPECT_EQ(a.Campi()[i].Campo.Grassetto, b.Campi()[i].Campo.Grassetto);   // an empty bold flag stays bold
        EXPECT_EQ(a.Campi()[i].CampoCorpo, b.Campi()[i].CampoCorpo);
        EXPECT_NE(a.Campi()[i].Contatore, b.Campi()[i].Contatore);             // counters are never copied
    }
    // Null texts and numbers are written as "" and 0.
    dao::Recordset rs = db().OpenRecordset(
        QStringLiteral("SELECT [Lunghezza], [NomeCarattere] FROM [Stampe parametriche campi] WHERE [NomeStampa] = 'Copia'"),
        dao::dbOpenSnapshot);
    // Null is tested on its own, as toInt() and toString() turn a Null into 0 and an empty string
    // and would hide it.
    EXPECT_FALSE(rs(QStringLiteral("Lunghezza")).Value().isNull());
    EXPECT_EQ(rs(QStringLiteral("Lunghezza")).Value().toInt(), 0);
    EXPECT_FALSE(rs(QStringLiteral("NomeCarattere")).Value().isNull());
    EXPECT_EQ(rs(QStringLiteral("NomeCarattere")).Value().toString(), QString());
    rs.Close();
}

TEST_F(RunTime, CopiesAndCatalogueRefreshesAreWholeOrNothing)
{
    // The standard layouts over a company that has one of them already: nothing copied.
    dao::Database prototipo = ApriPrototipo();
    ASSERT_TRUE(prototipo.isOpen());
    const long prima = conta(TabellaCampi());
    // The row count taken just before must still hold after the exception: layouts that were
    // copied before the clash would show up as extra fields.
    EXPECT_THROW(CopiaStampeStandard(prototipo, db()), dao::DaoError);
    EXPECT_EQ(conta(TabellaCampi()), prima);

    // A source without the kinds of element: the target's catalogues stay.
    svuotaStampe();
    const long campiDisponibili = conta(TabellaCampiDisponibili()), oggetti = conta(TabellaOggetti());
    // With empty catalogues the unchanged counts below would prove nothing.
    ASSERT_GT(campiDisponibili, 0);
    const QString altro = cartella(QStringLiteral("altro.mdb"));
    ASSERT_TRUE(QFile::copy(cartella(QStringLiteral("KestroNova.mdb")), altro));
    // QFile::copy carries the permissions over, so a read-only source would give a copy whose
    // table cannot be deleted.
    QFile(altro).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        dao::Database d = dao::DBEngine::OpenDatabase(altro);
        // One of the two catalogues is taken away, so the source can supply the fields but not the
        // kinds of element. The refresh must then leave both target tables alone, not just the one
        // it could not read.
        d.TableDefs().Delete(TabellaOggetti());
        EXPECT_THROW(AggiornaCampiDisponibili(d, db()), dao::DaoError);
        d.Close();
    }
    EXPECT_EQ(conta(TabellaCampiDisponibili()), campiDisponibili);
    EXPECT_EQ(conta(TabellaOggetti()), oggetti);

    // From the prototype: the catalogues replaced, the five layouts copied.
    db().Execute(QStringLiteral("DELETE FROM [Stampe parametriche campi disponibili] WHERE [TipoStampa] = 2"));
    EXPECT_TRUE(AggiornaCampiDisponibili(prototipo, db()));
    EXPECT_EQ(conta(TabellaCampiDisponibili()), campiDisponibili);
    EXPECT_TRUE(ElencoStampeVuoto(db()));
    // The same call that threw above now succeeds, because svuotaStampe has emptied the list of
    // layouts and no name clashes.
    CopiaStampeStandard(prototipo, db());
    EXPECT_EQ(conta(TabellaElenco()), 5);
    EXPECT_FALSE(ElencoStampeVuoto(db()));
    prototipo.Close();
}

TEST_F(RunTime, EliminaAndSovrascriviStampaTakeTheWholeLayout)
{
    // A has one field and one line, B two fields and no graphics, and the types differ, so each
    // count below tells which layout the rows came from.
    nuovaStampa(QStringLiteral("A"));
    nuovoCampo(QStringLiteral("A"), QStringLiteral("UM"), 1, 1);
    nuovoElemento(QStringLiteral("A"), QStringLiteral("LINEA"), 1, 1, 2, 2);
    nuovaStampa(QStringLiteral("B"), 2);
    nuovoCampo(QStringLiteral("B"), QStringLiteral("UM"), 5, 5);
    nuovoCampo(QStringLiteral("B"), QStringLiteral("Descrizione"), 5, 5);

    SovrascriviStampa(db(), db(), QStringLiteral("B"), QStringLiteral("a"));    // "a" is the key "A"
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("A")), 2);
    // A's line must go even though B has no graphics to put in its place: overwriting deletes the
    // old rows first and does not merge.
    EXPECT_EQ(conta(TabellaGrafica(), QStringLiteral("A")), 0);
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("A"), QStringLiteral("TipoStampa"), 0).toInt(), 2);

    // The key ignores case here too. Rows left in the field or graphics table would belong to no
    // layout, so all three tables are checked.
    EXPECT_TRUE(EliminaStampa(QStringLiteral("b")));
    for (const QString &t : {TabellaElenco(), TabellaCampi(), TabellaGrafica()})
        EXPECT_EQ(conta(t, QStringLiteral("B")), 0) << t.toStdString();
    // A got its fields from B but owns its own rows, and deleting B must not take them.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("A")), 2);
}
