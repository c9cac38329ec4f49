// The invoices on pre-printed forms: the master form's pages against the
// golden file, its page break, the deferred invoice's short rows, and every
// maturity of a long schedule on the paper.
#include "fixture.h"
#include "support/Sovrapposizioni.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The forms place a few amounts left of X 0 (the totals' leading blanks):
// the company's print origin brings them onto the paper.
class Moduli : public StampaFatture {
protected:
    // The origin is swapped only after the base fixture has set itself up, so the value saved is
    // the one it leaves. The context is shared by the whole program, hence the saving.
    void SetUp() override
    {
        StampaFatture::SetUp();
        origine_ = FunzioniComuni::Contesto().OrigineXStampe;
        FunzioniComuni::Contesto().OrigineXStampe = 5;
    }
    // Puts the origin back before the base fixture closes, so a later test does not inherit the 5.
    void TearDown() override
    {
        FunzioniComuni::Contesto().OrigineXStampe = origine_;
        StampaFatture::TearDown();
    }
    float origine_ = 0;
    // Prints a copy of the document, as a batch would, on a job the fixture owns. The reference
    // returned points into that job: the next call replaces it, so a loop must take the reference
    // afresh each round.
    const printer::Document &stampa(const docprint::DocumentoInStampa &doc, const QString &procedura)
    {
        f.doc = doc;
        f.doc.Stato.NoPrompt = true;
        t = std::make_unique<clsTiplex>();
        // EXPECT and not ASSERT, because ASSERT needs a function returning void; a failed print is
        // reported and the test goes on. Passing the job in leaves its pages here to be inspected.
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), docprint::Esito::Stampato);
        return t->Documento();
    }
    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
};

TEST_F(Moduli, MasterComeAtteso)
{
    // Sixteen rows, with the page break expected after the description of row 14: that row stays
    // on page 1 while its second description opens page 2.
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 16, 14);
    d.Stato.TabellaIvaDocumento(3, 1) = 15;   // a zero-rate code without exemption flags
    d.Stato.TabellaIvaDocumento(3, 7) = 5;
    // The discounts are chained with a plus sign, which a negative one must not get: between 10
    // and 2 it has to read 10-5+2, not 10+-5+2.
    d.Testi[u"txtScontoCliente2"_s] = u"-5"_s;
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Master"_s);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero 14"_s), 1);
    EXPECT_EQ(paginaDi(doc, u"Seconda descrizione riportata"_s), 2);
    const QString testo = pagine::Testo(doc);
    EXPECT_TRUE(testo.contains(u"| 10-5+2"_s)) << "a negative discount keeps its own sign";
    EXPECT_TRUE(testo.contains(u"| Iva esente"_s)) << "the zero-rate code without flags has its line";
    EXPECT_TRUE(testo.contains(u"| 20831 Seregno MB"_s));
    // The golden file holds the whole layout; the checks before it name the single rule that
    // broke, which a difference in the golden file would not.
    EXPECT_TRUE(pagine::UgualeAlGolden(doc, u"golden/master.txt"_s));
    // Comparing with an empty list makes a failure show the offending texts. It relies on the
    // origin set in SetUp.
    EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList());
}

// A deferred invoice on this form carries descriptions but no prices and no second descriptions.
// The article is looked for first, so that the absences after it cannot pass on a blank page.
TEST_F(Moduli, DifferitaSulMaster)
{
    const printer::Document &doc = stampa(fatturaDiProva(u"FATTURA DIFFERITA"_s, 3, 2), u"Stampa_Fatture_Master"_s);
    const QString testo = pagine::Testo(doc);
    EXPECT_TRUE(testo.contains(u"| Articolo di prova numero 2"_s));
    EXPECT_FALSE(testo.contains(u"Seconda descrizione"_s));
    // The bar and the capital F are part of the match, which is case-sensitive: the word further
    // inside a text, or the document type in capitals, does not count.
    EXPECT_FALSE(testo.contains(u"| Fattura"_s));
    EXPECT_FALSE(testo.contains(u"10,000"_s)) << "no prices";
    EXPECT_TRUE(testo.contains(u"| CONTRIBUTO CONAI ASSOLTO OVE DOVUTO"_s));
}

TEST_F(Moduli, DodiciScadenzeSulMaster)
{
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 3);
    QString scadenze;
    // Each maturity is 24 characters: 12 for "RB 01/01/26 " and 12 for the amount, whose 8 are
    // padded with blanks on the right. Nothing else separates them, so the width must stay the
    // same in every one. The zero-padded number tells the twelve apart.
    for (int i = 1; i <= 12; ++i)
        scadenze += u"RB %1/01/26 %2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(u"1.234,56"_s, -12);
    d.Testi[u"txtScadenze"_s] = scadenze;
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Master"_s);
    // With three rows the invoice has room for everything on page 1; a maturity dropped by the
    // form would give another page number here, and the index says which.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(paginaDi(doc, u"RB %1/01/26"_s.arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
    EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList());
}

} // namespace

namespace {

// The customised form takes 29 rows on its first page. The maturities are expected on page 2 only,
// with the end of the invoice, where the one-page Master test finds them on page 1.
TEST_F(Moduli, PersonalizzataComeAttesa)
{
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 31, 29);
    QString scadenze;
    for (int i = 1; i <= 12; ++i)
        scadenze += u"RB %1/01/26 %2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(u"1.234,56"_s, -12);
    d.Testi[u"txtScadenze"_s] = scadenze;
    Copione copione;
    // This form asks its destination even with NoPrompt set, so the answer has to be queued before
    // the print starts.
    copione.poi(pagine::allaStampante());
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Personalizzata"_s);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero 29"_s), 1);
    EXPECT_EQ(paginaDi(doc, u"Seconda descrizione riportata"_s), 2);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(paginaDi(doc, u"RB %1/01/26"_s.arg(i, 2, 10, QLatin1Char('0'))), 2) << i;
    EXPECT_TRUE(pagine::UgualeAlGolden(doc, u"golden/personalizzata.txt"_s));
    EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList());
}

} // namespace

namespace {

// Each form gets two rows more than its page holds, 35 for 33 and 27 for 25, so the break must
// fall exactly between row perPagina and the one after it.
TEST_F(Moduli, BevandeETendaggiComeAttesi)
{
    const struct { const char *procedura, *golden; int perPagina; } casi[] = {
        {"Stampa_Fatture_Bevande", "golden/bevande.txt", 33},
        {"Stampa_Fatture_Tendaggi", "golden/tendaggi.txt", 25},
    };
    for (const auto &c : casi) {
        docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, c.perPagina + 2, c.perPagina);
        d.Stato.NonStampareDescrizione2 = true;   // the curtains print it all the same
        d.Testi[u"txtCodRec"_s] = u"01"_s;
        const printer::Document &doc = stampa(d, QString::fromLatin1(c.procedura));
        EXPECT_EQ(doc.pageCount(), 2) << c.procedura;
        EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero %1"_s.arg(c.perPagina)), 1) << c.procedura;
        EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero %1"_s.arg(c.perPagina + 1)), 2) << c.procedura;
        EXPECT_TRUE(pagine::UgualeAlGolden(doc, QString::fromLatin1(c.golden)));
        EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList()) << c.procedura;
    }
    // The job left from the loop is that of the last case, the curtains: this check depends on
    // their staying last in the table.
    EXPECT_EQ(paginaDi(t->Documento(), u"Seconda descrizione riportata"_s), 2);
}

// The beverages form prints pieces, not the row's quantity. The 50 is not in the row passed here,
// so it has to come from the article; a code such as -M has no such factor and its 3 stays 3.
TEST_F(Moduli, BevandeContanoIPezzi)
{
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 0);
    d.Righe << riga(u"PENNA-BLU"_s, u"Penna blu"_s, u"2"_s, u"1"_s, u"022"_s, u"2,00"_s)
            << riga(u"-M"_s, u"Varie"_s, u"3"_s, u"1"_s, u"022"_s, u"3,00"_s);
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Bevande"_s);
    const QString testo = pagine::Testo(doc);
    // The newline closes the match, so a longer figure beginning with 100 would not pass.
    EXPECT_TRUE(testo.contains(u"|       100\n"_s)) << "2 x 50";
    EXPECT_TRUE(testo.contains(u"|         3\n"_s)) << "a pseudo-code counts its quantity once";
}

} // namespace

namespace {

// Both forms again get two rows beyond their page, 38 for 36 and 30 for 28. The last row that fits
// has a second description, which must move to page 2 instead of running into the foot of page 1.
TEST_F(Moduli, ZorvelETrevascoComeAttesi)
{
    const struct { const char *procedura, *golden; int perPagina; } casi[] = {
        {"Stampa_Fatture_Zorvel", "golden/zorvel.txt", 36},
        {"Stampa_Fatture_Trevasco", "golden/trevasco.txt", 28},
    };
    for (const auto &c : casi) {
        docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, c.perPagina + 2, c.perPagina);
        // Two exempt codes: their expense shares in the one box, summed.
        d.Stato.TabellaIvaDocumento(3, 1) = 41;
        d.Stato.TabellaIvaDocumento(3, 2) = 3;
        d.Stato.TabellaIvaDocumento(3, 7) = 50;
        QString scadenze;
        for (int i = 1; i <= 12; ++i)
            scadenze += u"RB %1/01/26 %2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(u"1.234,56"_s, -12);
        d.Testi[u"txtScadenze"_s] = scadenze;
        const printer::Document &doc = stampa(d, QString::fromLatin1(c.procedura));
        EXPECT_EQ(doc.pageCount(), 2) << c.procedura;
        EXPECT_EQ(paginaDi(doc, u"Articolo di prova numero %1"_s.arg(c.perPagina)), 1) << c.procedura;
        EXPECT_EQ(paginaDi(doc, u"Seconda descrizione riportata"_s), 2) << c.procedura;
        // The search stops at the first digit of the year, so a form that prints the maturity
        // without its last digit still matches; the number in front is enough to identify it.
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(paginaDi(doc, u"RB %1/01/2"_s.arg(i, 2, 10, QLatin1Char('0'))), 2) << c.procedura << " " << i;
        const QString testo = pagine::Testo(doc);
        EXPECT_TRUE(testo.contains(u"|     5,00\n"_s)) << c.procedura << ": 2,00 + 3,00";
        EXPECT_TRUE(pagine::UgualeAlGolden(doc, QString::fromLatin1(c.golden)));
        EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList()) << c.procedura;
    }
}

// The forms whose rows lie 3 mm apart (the Zorvel "G", the curtains' "T",
// the customised one): a row's descenders keep clear of the accented
// capitals of the row under it ("Yogurt" over "CAFFÈ"), their inks apart.
TEST_F(Moduli, RigheA3mmSenzaDiscendentiSugliAccenti)
{
    for (const char *procedura : {"Stampa_Fatture_Zorvel", "Stampa_Fatture_Tendaggi", "Stampa_Fatture_Personalizzata"}) {
        SCOPED_TRACE(procedura);
        docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 0);
        // Even rows have descenders and odd ones accented capitals, so of the five neighbouring
        // pairs the first, third and fifth are the hard case and the other two the reverse.
        for (int i = 0; i < 6; ++i)
            d.Righe << riga(u"QJGY-%1"_s.arg(i), i % 2 ? u"CAFFÈ ÀÉÌÒÙ MOKA"_s : u"Yogurt pesca gjpqy"_s, u"1"_s,
                            u"1"_s, u"022"_s, u"1,00"_s);
        Copione copione;
        if (QLatin1String(procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
            copione.poi(pagine::allaStampante());   // its destination asked every time
        const printer::Document &doc = stampa(d, QString::fromLatin1(procedura));
        // An ASSERT, because page 0 is read straight after it.
        ASSERT_GE(doc.pageCount(), 1);
        // The rows' Y from their descriptions; every text of a row (those
        // set smaller stand lower on it), word by word, against every text
        // of the next.
        QList<double> y;
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (t->text.contains(u"CAFFÈ"_s) || t->text.contains(u"Yogurt"_s))
                y << t->y;
        // Exactly six, or the pairs below would not be neighbouring rows: a description missing or
        // printed in two pieces stops the test here.
        ASSERT_EQ(y.size(), 6);
        // Half the 3 mm pitch, and strictly less, so a text cannot belong to two rows: a row at
        // 100 takes from 98.5 to 101.5, the next from 101.5 to 104.5, both ends left out.
        const auto testiA = [&doc](double quota) {
            QList<const printer::TextItem *> r;
            for (const printer::TextItem *t : doc.pages[0].texts())
                if (qAbs(t->y - quota) < 1.5)
                    r << t;
            return r;
        };
        for (qsizetype i = 0; i + 1 < y.size(); ++i) {
            // Y grows down the page and the texts were collected in drawing order, so the
            // difference also proves that the rows were drawn from the top.
            EXPECT_NEAR(y[i + 1] - y[i], 3, 1e-4);
            // Ink is compared for each word because one rectangle around a whole text would join
            // the descender of one word to the height of another and report contacts that are not
            // on the paper. Rectangles that only touch do not intersect.
            for (const printer::TextItem *a : testiA(y[i]))
                for (const printer::TextItem *b : testiA(y[i + 1]))
                    for (const QRectF &sopra : pagine::InchiostroParole(*a))
                        for (const QRectF &sotto : pagine::InchiostroParole(*b))
                            EXPECT_FALSE(sopra.intersects(sotto))
                                << a->text.toStdString() << " at " << a->font.size << " points reaches "
                                << b->text.toStdString() << " at " << b->font.size;
        }
    }
}

// On the same forms a description of the longest an article has (50
// characters), set at the descriptions' size on the row's baseline, leaves
// the row's figures at the row lines' size in their columns: what keeps them
// clear of it is the description as printed.
TEST_F(Moduli, RigheA3mmLaDescrizioneLungaLasciaLeCifreNelleLoroColonne)
{
    const QString lunga = u"CAFFÈ MOKA MACINATO FINE IN GRANI TOSTATURA MEDIAX"_s;
    // Guards the test's own data: a shorter text would pass without trying the longest
    // description.
    ASSERT_EQ(lunga.size(), 50);
    for (const char *procedura : {"Stampa_Fatture_Zorvel", "Stampa_Fatture_Tendaggi", "Stampa_Fatture_Personalizzata"}) {
        SCOPED_TRACE(procedura);
        docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA"_s, 0);
        d.Righe << riga(u"ART001"_s, lunga, u"2"_s, u"10"_s, u"022"_s, u"20,00"_s);
        Copione copione;
        if (QLatin1String(procedura) == QLatin1String("Stampa_Fatture_Personalizzata"))
            copione.poi(pagine::allaStampante());
        const printer::Document &doc = stampa(d, QString::fromLatin1(procedura));
        ASSERT_GE(doc.pageCount(), 1);
        const printer::TextItem *descrizione = nullptr;
        // The text must be equal, not merely contained: a description cut or split by the form
        // leaves the pointer null and stops the test at the ASSERT.
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (t->text == lunga)
                descrizione = t;
        ASSERT_NE(descrizione, nullptr);
        EXPECT_DOUBLE_EQ(descrizione->font.size, 7.5);
        // The texts of its row, on one baseline with it (a text set smaller
        // stands lower on the row).
        const double base = descrizione->y + printer::ascentMm(descrizione->font);
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (t != descrizione && qAbs(t->y - descrizione->y) < 1.5) {
                EXPECT_DOUBLE_EQ(t->font.size, 9) << t->text.toStdString();
                // Y is the top of a text, so its baseline is Y plus the ascent. At 7.5 points the
                // ascent is smaller than at 9, and the description must therefore start lower than
                // the figures to share their line.
                EXPECT_NEAR(t->y + printer::ascentMm(t->font), base, 1e-3) << t->text.toStdString();
                for (const QRectF &a : pagine::InchiostroParole(*descrizione))
                    for (const QRectF &b : pagine::InchiostroParole(*t))
                        EXPECT_FALSE(a.intersects(b)) << t->text.toStdString();
            }
    }
}

// An unknown customer does not stop the print: stampa still expects Stampato. The notice's title
// is in capitals on this form, while the Master uses "Fatture immediate".
TEST_F(Moduli, ZorvelAvvisaColTitoloInMaiuscolo)
{
    docprint::DocumentoInStampa d = fatturaDiProva(u"FATTURA DIFFERITA"_s, 2);
    d.Testi[u"txtCodiceCliente"_s] = u"999999"_s;
    const printer::Document &doc = stampa(d, u"Stampa_Fatture_Zorvel"_s);
    EXPECT_TRUE(Messaggio(prompter, 0, u"CODICE cli/for non in archivio!"_s, forms::vbExclamation, u"FATTURE IMMEDIATE"_s));
    // The Master leaves prices off a deferred invoice; this form must not.
    EXPECT_TRUE(pagine::Testo(doc).contains(u"|   1.602,60"_s)) << "a deferred invoice prints its totals";
}

} // namespace
