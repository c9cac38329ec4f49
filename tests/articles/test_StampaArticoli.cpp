// The article register print: the three layouts against golden pages, the
// page breaks (row 33, row 23, card 4), the open upper bound, a selection
// that prints nothing, and the window's range check.
#include "fixture.h"
#include "StampaArticoli.h"
#include "frmStampaArticoli.h"
#include "render.h"
#include "support/Messaggi.h"
#include "support/CifreIntere.h"
#include "support/PagineAttese.h"
#include "support/Sovrapposizioni.h"
#include <QMap>
#include <QRadioButton>

using namespace articles;

namespace {

// Each test gets a fresh fixture, so the 33 articles are seeded again and a test may change rows
// with UPDATE without touching the next one. Tests choose a layout and bounds with scelta(), print
// with stampa(), then read the recorded pages and the prompts.
class StampaRegistro : public ArticoliTest {
protected:
    StampaRegistro()
    {
        auto &c = FunzioniComuni::Contesto();
        c.SimboloValutaConto = QStringLiteral("EUR");
        TestCompany::clearTable(QStringLiteral("Anagrafica Articoli"));
        // 33 is one more than a synthetic page holds. The codes are padded to two digits, so text
        // order equals number order and a bound such as AR23 cuts off exactly 23 rows. Even
        // articles have no sub-group, and AR05 alone has a third supplier.
        for (int i = 1; i <= 33; ++i)
            TestCompany::addRow(
                QStringLiteral("Anagrafica Articoli"),
                {{QStringLiteral("Codice Articolo"), QStringLiteral("AR%1").arg(i, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("Descrizione articolo"), QStringLiteral("Articolo di prova numero %1").arg(i)},
                 {QStringLiteral("Descrizione articolo 2"), QStringLiteral("Seconda riga %1").arg(i)},
                 {QStringLiteral("Unità di Misura"), QStringLiteral("CF")},
                 {QStringLiteral("Unità di Misura 2"), QStringLiteral("NR")},
                 {QStringLiteral("Moltiplicatore"), 12.0},
                 {QStringLiteral("Peso Netto"), 1234.5},
                 {QStringLiteral("Peso Lordo"), 0.25 * i},
                 {QStringLiteral("Codice Gruppo"), QStringLiteral("FE")},
                 {QStringLiteral("Codice Sottogruppo"), i % 2 ? QStringLiteral("VIT") : QString()},
                 {QStringLiteral("Codice Iva"), QStringLiteral("022")},
                 {QStringLiteral("Descrizione Iva"), QStringLiteral("Iva 22%")},
                 {QStringLiteral("Codice Fornitore 1"), QStringLiteral("000001")},
                 {QStringLiteral("Ragione Sociale Fornitore 1"), QStringLiteral("Cavi e Conduttori Italia S.p.A.")},
                 {QStringLiteral("Data Ultimo Acquisto 1"), QDate(2025, 1, 13)},
                 {QStringLiteral("Importo Ultimo Acquisto 1"), 1.5},
                 {QStringLiteral("Codice Fornitore 3"), i == 5 ? QStringLiteral("000009") : QString()},
                 {QStringLiteral("Costo Standard"), 10.25},
                 {QStringLiteral("Ultimo costo acquisto"), 11.5},
                 {QStringLiteral("Penultimo costo acquisto"), 9.75},
                 {QStringLiteral("Data ultimo acquisto"), QDate(2025, 2, 3)},
                 {QStringLiteral("Tot fiscale qta car"), 1500.0},
                 {QStringLiteral("Tot fiscale val car"), 17250.0},
                 {QStringLiteral("Lotto Riordino"), 100.0},
                 {QStringLiteral("Scorta Minima"), 10.0},
                 {QStringLiteral("Scorta Massima"), 200.0},
                 {QStringLiteral("Max Mesi Invenduto"), 6.0},
                 {QStringLiteral("Giorni Approvvigionamento"), 15.0},
                 {QStringLiteral("Scaglione provvigioni"), QStringLiteral("2")},
                 {QStringLiteral("Note"), QString(200, QLatin1Char('n'))}});
    }
    // The print to the recording printer; the document, when one was delivered.
    const printer::Document *stampa(const SceltaStampaArticoli &s, EsitoReport atteso = EsitoReport::Stampato)
    {
        // Drops earlier prints, so front() below is this call's document. The returned pointer
        // points into this container: the document from one call must not be read after the next
        // call.
        stampante.stampe.clear();
        Copione copione;
        copione.poi(pagine::allaStampante());
        // The synthetic layout asks nothing about orientation, so no answer is queued for it; one
        // left over would be there for a later prompt.
        if (s.tipo != StampaSintetica)
            prompter.answer(forms::vbYes);   // the page turned to landscape
        // EXPECT rather than ASSERT: a Google Test ASSERT returns without a value and does not
        // compile in a function that returns a pointer. After a mismatch the caller still gets the
        // document or null.
        EXPECT_EQ(StampaArticoli(s, QStringLiteral("Stampa Articoli")), atteso);
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.front().documento;
    }
    static SceltaStampaArticoli scelta(int tipo, const char *da = "", const char *a = "")
    {
        SceltaStampaArticoli s;
        s.tipo = tipo;
        s.filtri.daCodice = QString::fromLatin1(da);
        s.filtri.aCodice = QString::fromLatin1(a);
        return s;
    }
    // Counts articles by the texts that begin with "AR". The comparison is case-sensitive, which
    // keeps the descriptions "Articolo di prova" out; a heading in capitals beginning with "AR"
    // would be counted.
    static int codiciSullaPagina(const printer::Page &p)
    {
        int n = 0;
        for (const printer::Item &i : p.items)
            if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->text.startsWith(QStringLiteral("AR")))
                ++n;
        return n;
    }
};

} // namespace

TEST_F(StampaRegistro, SyntheticRow33OpensPage2)
{
    // Both bounds are empty, so all 33 articles are selected: 32 on page 1 and AR33 alone on page
    // 2.
    const printer::Document *d = stampa(scelta(StampaSintetica));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(codiciSullaPagina(d->pages[0]), 32);
    EXPECT_EQ(codiciSullaPagina(d->pages[1]), 1);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("articoli_sintetica_33.txt")));
    // The variable counts as set even when its value is empty. The PDF goes beside the test
    // program for viewing; the checks do not depend on it.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/articoli_sintetica.pdf"));
    // A page filled exactly ends the document: no page with the header alone.
    d = stampa(scelta(StampaSintetica, "", "AR32"));
    ASSERT_NE(d, nullptr);
    // AR01 to AR32 fill the 32 rows exactly. The page break has to wait for a further row and not
    // follow from the last one that fits.
    EXPECT_EQ(d->pageCount(), 1);
}

TEST_F(StampaRegistro, AccountingRow23AndCard4OpenPage2)
{
    // 23 rows against 22 to a page, so AR23 goes over to page 2.
    const printer::Document *d = stampa(scelta(StampaDatiContabili, "AR01", "AR23"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(codiciSullaPagina(d->pages[0]), 22);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("articoli_contabili_23.txt")));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/articoli_contabili.pdf"));

    // Four cards at three to a page. This call replaces the recorded print, so the accounting
    // pages must be checked before it.
    d = stampa(scelta(StampaAnalitica, "AR01", "AR04"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("articoli_analitica_4.txt")));
    // The cards start at r = 3, 56 and 109: their codes at r + 25.5.
    QList<double> y;
    // The codes are gathered in the order they were printed, so the comparison checks the order of
    // the cards as well as their places. The cards stand 53 apart, and multiples of one half are
    // exact in a double, so no tolerance is needed.
    for (const printer::Item &i : d->pages[0].items)
        if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->text.startsWith(QStringLiteral("AR0")))
            y << t->y;
    EXPECT_EQ(y, (QList<double>{28.5, 81.5, 134.5}));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/articoli_analitica.pdf"));
}

// The analytic card's dates ("13/01/2025", ten characters) where its rules
// leave less room than they take: each printed whole, smaller, between the
// rules of its column (99 to 114 and 237 to 251, 2 mm in from the page
// offset); the notes' 177 characters within the card's edge; no other text
// of the card crosses a rule, another text or the paper. The second
// description, placed at 91 in the article's box that ends at 114, runs
// into the free space beside the box, whole.
TEST_F(StampaRegistro, TheAnalyticCardKeepsEachDateBetweenItsRules)
{
    // There is no WHERE, so all cards get the dates. The literals between # are month first:
    // #01/13/2025# prints as 13/01/2025, the same text as the first supplier's seeded date. The
    // last purchase keeps its seeded 03/02/2025.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Data Ultimo Acquisto 2] = #01/13/2025#, "
                                        "[Data Ultimo Acquisto 3] = #12/31/2024#"));
    const printer::Document *d = stampa(scelta(StampaAnalitica, "AR01", "AR03"));
    ASSERT_NE(d, nullptr);
    const printer::Page &p = d->pages.at(0);
    int date = 0;
    for (const printer::TextItem *t : p.texts()) {
        const QString testo = t->text.trimmed();
        if (testo != QStringLiteral("13/01/2025") && testo != QStringLiteral("31/12/2024") && testo != QStringLiteral("03/02/2025"))
            continue;
        ++date;
        // The check uses the extent of the drawn characters, not the item's x, since a text can
        // start inside its column and still run over the right rule.
        const QRectF inchiostro = pagine::Inchiostro(*t);
        // 150 lies between the two date columns, so x alone tells a supplier's date from the last
        // purchase's. With the offset of 2 the limits are 101 to 116 and 239 to 253.
        const bool fornitore = t->x < 150;
        EXPECT_GT(inchiostro.left(), (fornitore ? 99 : 237) + 2.0) << testo.toStdString();
        EXPECT_LT(inchiostro.right(), (fornitore ? 114 : 251) + 2.0) << testo.toStdString();
        EXPECT_LT(t->font.size, 8);
    }
    // Without this count the test could pass on nothing: a date cut short or in another format
    // matches none of the three texts and is skipped by the loop.
    EXPECT_EQ(date, 3 * 4) << "three suppliers' dates and the last purchase's, on each of three cards";
    // The pattern matches the seeded "Seconda riga 1" to "Seconda riga 3". Any other overlap stays
    // in the list compared below, and a failure prints it.
    const pagine::Consentito seconda[] = {
        {"Seconda riga.*", "linea", 0, 300, false, "the card's own place for the second description"}};
    EXPECT_EQ(pagine::Sovrapposizioni(*d, seconda), QStringList());
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(*d, 0, cartella + QStringLiteral("/articoli_analitica.png"), 150);
}

// Stock levels in the millions, and weights and loaded quantities of ten
// million: each figure whole, at 6 points or more, between the rules of its
// cell; normal values keep their places. Nothing covers another text.
TEST_F(StampaRegistro, TheAnalyticCardKeepsMillionsInTheirCells)
{
    // AR02 alone gets the large values. AR01 and AR03 keep ordinary ones on the same page, so both
    // sizes of figure are checked together.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Anagrafica Articoli] SET [Lotto Riordino] = 100000, [Scorta Minima] = 1000000, "
                       "[Scorta Massima] = 5000000, [Peso Lordo] = 10000000, [Peso Netto] = 10000000, "
                       "[Tot fiscale qta car] = 10000000, [Qta car ultimo mese] = 10000000 WHERE [Codice Articolo] = 'AR02'"));
    const printer::Document *d = stampa(scelta(StampaAnalitica, "AR01", "AR03"));
    ASSERT_NE(d, nullptr);
    const printer::Page &p = d->pages.at(0);
    QMap<QString, int> cifre;
    for (const printer::TextItem *t : p.texts()) {
        const QString testo = t->text.trimmed();
        // Picks out the large figures. The ordinary loaded quantity, 1.500,0, ends in "500,0" and
        // the ordinary lot, 100,0, is too short to match.
        if (!testo.endsWith(QStringLiteral("000,0")))
            continue;
        ++cifre[testo];
        EXPECT_GE(t->font.size, 6) << testo.toStdString();
    }
    // value() gives 0 for a figure that was not found, so one cut or printed otherwise fails here
    // and not in the loop. The count of 4 for ten million covers the two weights and the two
    // loaded quantities.
    EXPECT_EQ(cifre.value(QStringLiteral("100.000,0")), 1);
    EXPECT_EQ(cifre.value(QStringLiteral("1.000.000,0")), 1);
    EXPECT_EQ(cifre.value(QStringLiteral("5.000.000,0")), 1);
    EXPECT_EQ(cifre.value(QStringLiteral("10.000.000,0")), 4);
    const pagine::Consentito seconda[] = {
        {"Seconda riga.*", "linea", 0, 300, false, "the card's own place for the second description"}};
    EXPECT_EQ(pagine::Sovrapposizioni(*d, seconda), QStringList());
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(*d, 0, cartella + QStringLiteral("/articoli_milioni.png"), 150);
}

// A multiplier longer than the units' twelve characters: whole, a blank
// and the second unit after it, within the unit's cell on the synthetic list
// and on the card; never its first digits, another multiplier.
TEST_F(StampaRegistro, TheMultiplierIsWholeInItsCell)
{
    // .125 is one eighth, exact in a double, so the expected digits involve no rounding. The other
    // articles keep 12, and the long text can come from AR02 alone.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Anagrafica Articoli] SET [Moltiplicatore] = 12345678.125 WHERE [Codice Articolo] = 'AR02'"));
    // A layout and the right limit of its unit cell, in page coordinates.
    struct Caso {
        int tipo;
        double destra;
    };
    for (const Caso &c : {Caso{StampaSintetica, 121}, Caso{StampaAnalitica, 176}}) {
        const printer::Document *d = stampa(scelta(c.tipo, "AR01", "AR03"));
        ASSERT_NE(d, nullptr);
        const QVector<const printer::TextItem *> dove = pagine::DoveIntera(*d, QStringLiteral("12345678,125"));
        // ASSERT, because dove[0] is read next. It ends the whole test, so a failure on the
        // synthetic list leaves the card untried; the layout number in the message tells which one
        // it was.
        ASSERT_EQ(dove.size(), 1) << c.tipo;
        EXPECT_TRUE(dove[0]->text.startsWith(QStringLiteral("CF = 12345678,125 NR"))) << dove[0]->text.toStdString();
        EXPECT_LT(pagine::Inchiostro(*dove[0]).right(), c.destra) << c.tipo;
        EXPECT_GE(dove[0]->font.size, 6) << c.tipo;
        const pagine::Consentito seconda[] = {
            {"Seconda riga.*", "linea", 0, 300, false, "the card's own place for the second description"}};
        EXPECT_EQ(pagine::Sovrapposizioni(*d, seconda), QStringList()) << c.tipo;
    }
}

TEST_F(StampaRegistro, SelectionBoundsAndNothingToPrint)
{
    // An empty upper bound is open.
    const printer::Document *d = stampa(scelta(StampaSintetica, "AR10"));
    ASSERT_NE(d, nullptr);
    // The lower bound is included: AR10 to AR33 makes 24 rows, which fit on page 1.
    EXPECT_EQ(codiciSullaPagina(d->pages[0]), 24);
    // The third supplier picks the article.
    SceltaStampaArticoli s = scelta(StampaSintetica);
    // All articles have 000001 as first supplier and AR05 alone has 000009, as third. One row
    // therefore shows that the filter looks beyond the first supplier.
    s.filtri.fornitore = QStringLiteral("000009");
    d = stampa(s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(codiciSullaPagina(d->pages[0]), 1);
    // Nothing selected: the message and no document.
    prompter.clear();
    s.filtri.fornitore = QStringLiteral("000099");
    // stampa() checks the result code itself; the null returned shows that nothing reached the
    // printer either.
    EXPECT_EQ(stampa(s, EsitoReport::NessunaRiga), nullptr);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Nessun dato da stampare!"), forms::vbExclamation, QStringLiteral("STAMPA - Comando stampa")));
}

TEST_F(StampaRegistro, TheWindowComparesOnlyTwoFilledBounds)
{
    auto *f = apri<frmStampaArticoli>(QStringLiteral("frmStampaArticoli"));
    prompter.clear();
    // The bounds are reversed, both filled: AR20 is above AR10, so the window must refuse before
    // printing.
    f->txtDaCodiceArticolo->setText(QStringLiteral("AR20"));
    f->txtACodiceArticolo->setText(QStringLiteral("AR10"));
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Valore inferiore al precedente!"), forms::vbExclamation,
                          QStringLiteral("Stampa Articoli - a codice articolo")));
    prompter.clear();
    f->txtACodiceArticolo->clear();
    // An empty text sorts before "AR20", so a comparison that ignored emptiness would refuse this
    // range too. The accounting layout brings the orientation question answered below.
    f->optStampaDatiContabili->click();
    // The window starts the print itself, so the preparation that stampa() does for the other
    // tests is repeated here.
    stampante.stampe.clear();
    Copione copione;
    copione.poi(pagine::allaStampante());
    prompter.answer(forms::vbYes);
    f->cmdStampa_Click();
    // Exactly one prompt, the orientation question: the range message must not appear with it. On
    // a failure the texts of all prompts are shown.
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(QStringLiteral("L'orientamento della pagina")));
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // AR20 to AR33, both included, are 14 rows, under the 22 of an accounting page.
    EXPECT_EQ(codiciSullaPagina(stampante.stampe.front().documento.pages[0]), 14);
    // The window has to stay open after a print.
    EXPECT_TRUE(forms::Forms().contains(f));
}
