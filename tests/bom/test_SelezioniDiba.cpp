// The operations on many bills: the explosion print (golden pages, page
// breaks, validity at the boundary days), the where-used print, the copy onto
// new codes with their articles (layout, skipped codes, the limit, a failure
// that leaves nothing behind) and the replacement of a component (twice in a
// bill, a loop refused); and every reader of a bill's rows past a gap in
// their numbers.
#include "fixture.h"
#include "CaricoProduzione.h"
#include "FinestraGruppo.h"
#include "FunzioniComuniDistinte.h"
#include "FunzioniComuniStampa.h"
#include "SelezioniDiba.h"
#include "Valorizzazione.h"
#include "VariabiliGlobali.h"
#include "frmSelezioniDiba.h"
#include "modRete.h"
#include <QGroupBox>
#include <QRegularExpression>
#include "support/PagineRegistrate.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace bom;

namespace {

// Shared steps for the tests: opening the window in one of its modes, filling the range, printing,
// and reading back the texts of the printed pages, with a small two-level bill that several of
// them start from.
class Selezioni : public DibaTest {
protected:
    // The mode travels through the global OperazioneDiba, so it must be set before the window is
    // opened. The tests use Esplosione, Implosione, CopiaDiba and Sostituzione, and caption and
    // enabled panels follow from it.
    frmSelezioniDiba *apriModo(const char *modo)
    {
        VariabiliGlobali::OperazioneDiba = QString::fromLatin1(modo);
        return apri<frmSelezioniDiba>(QStringLiteral("frmSelezioniDiba"));
    }
    // The range of bills typed as the user types it.
    static void intervallo(frmSelezioniDiba *f, const QString &da, const QString &a)
    {
        // setText sends no key and moves no focus, so the two ends are judged when cmdOk is
        // clicked.
        f->txtDaCodiceArticolo->setText(da);
        f->txtACodiceArticolo->setText(a);
    }
    void stampaOk(frmSelezioniDiba *f)
    {
        // The script is filled before the click and lives until the click has returned, since what
        // it has to answer comes up while clicca is still running.
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdOk);
    }
    // The reference points into stampante.stampe and is no longer valid once that list is cleared.
    // The tests assert the number of prints first, so that at() finds its element.
    const printer::Document &stampato(int n = 0) { return stampante.stampe.at(n).documento; }
    // Keeps the texts in the order the page gives them and drops their positions; the checks by
    // index below count on that order.
    static QStringList testi(const printer::Page &p)
    {
        QStringList r;
        for (const printer::TextItem *t : p.texts())
            r << t->text;
        return r;
    }
    // ZA: 2 of ZB (semi-finished) and 3 of ZC; ZB: 4 of ZC.
    static void dueLivelli()
    {
        articolo(QStringLiteral("ZA"), 0, QStringLiteral("PRODOTTO FINITO"));
        articolo(QStringLiteral("ZB"), 0, QStringLiteral("SEMILAVORATO"));
        articolo(QStringLiteral("ZC"), 1, QStringLiteral("VITE"));
        // Quantities multiply down the levels: one ZA takes 2 x 4 = 8 ZC through ZB, besides the 3
        // it holds directly in its second row.
        riga(QStringLiteral("ZA"), 1, QStringLiteral("ZB"), 2);
        riga(QStringLiteral("ZA"), 2, QStringLiteral("ZC"), 3, QStringLiteral("U"));
        riga(QStringLiteral("ZB"), 1, QStringLiteral("ZC"), 4);
    }
};

} // namespace

TEST_F(Selezioni, TheExplosionOfATwoLevelBillMatchesItsGoldenPage)
{
    dueLivelli();
    // Only the direct ZC row of ZA gets a percentage; the ZC row under ZB keeps what riga gave it.
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Percentuale ricarico] = 12.5 WHERE [Codice distinta] = 'ZA' AND [Numero Riga] = 2"));
    auto *f = apriModo("Esplosione");
    EXPECT_EQ(f->Caption(), QStringLiteral("Esplosione scalare"));
    EXPECT_TRUE(f->pnlEsplosione->isEnabled());
    EXPECT_FALSE(f->pnlCopiaDiba->isEnabled());
    intervallo(f, QStringLiteral("ZA"), QStringLiteral("ZA"));
    // A fixed day of analysis, since the page is compared with a stored one.
    f->txtDataAnalisi->setText(QStringLiteral("15/03/2025"));
    stampaOk(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const QStringList t = testi(stampato().pages[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("000 ZA PRODOTTO FINITO")));
    // The semi-finished line shows quantity 0, its component the multiplied one.
    EXPECT_TRUE(t.contains(StampaEsplosione::SettaRiga(1, QStringLiteral("ZB"), QStringLiteral("SEMILAVORATO"), QStringLiteral("NR"), 2,
                                                       true, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N"), 0)
                               .Testo));
    // The 8 is the multiplied quantity, 2 ZB by 4 ZC each, at level 2. Only the width of the line
    // is checked here, 86 characters with a percentage that has decimals; the line itself is not
    // looked up on the page.
    EXPECT_EQ(StampaEsplosione::SettaRiga(2, QStringLiteral("ZC"), QStringLiteral("VITE"), QStringLiteral("NR"), 8, false,
                                          QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N"), 12.5)
                  .Testo.size(),
              86);
    // The checks above pick out single lines, this one compares the whole document, so a
    // deliberate change of layout needs a new golden file as well.
    EXPECT_TRUE(pagine::UgualeAlGolden(stampato(), QStringLiteral("golden/esplosione.txt")));
    EXPECT_TRUE(pagine::TestiFuoriCarta(stampato()).isEmpty());
}

TEST_F(Selezioni, TheValidityClassesShareTheirBoundaryDays)
{
    // The day of analysis is d, and both ends of a validity count as inside it. A bill that ends
    // on d is valid and also expired; one that starts on d is valid and also not yet valid. One
    // day further, the 14th or the 16th, it belongs to a single class. A strict comparison in any
    // of the three would break the second or the third case.
    const QDate d(2025, 3, 15), prima(2025, 1, 1), dopo(2025, 12, 31);
    struct Caso {
        QDate inizio, fine;
        bool valide, scadute, nonAncora;
    } casi[] = {
        {prima, dopo, true, false, false}, {prima, d, true, true, false}, {d, dopo, true, false, true},
        {prima, QDate(2025, 3, 14), false, true, false}, {QDate(2025, 3, 16), dopo, false, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.inizio.toString() + c.fine.toString());
        EXPECT_EQ(DistintaTenuta(Validita::SoloValide, d, c.inizio, c.fine), c.valide);
        EXPECT_EQ(DistintaTenuta(Validita::SoloScadute, d, c.inizio, c.fine), c.scadute);
        EXPECT_EQ(DistintaTenuta(Validita::NonAncoraValide, d, c.inizio, c.fine), c.nonAncora);
        // Tutte lets a bill through whatever its dates, even in the cases where it is not valid on
        // d.
        EXPECT_TRUE(DistintaTenuta(Validita::Tutte, d, c.inizio, c.fine));
    }
}

TEST_F(Selezioni, PagesBreakPastFiftyEightLinesAndOnEachBillWhenAsked)
{
    // 56 components and the bill's three lines make 59: the 56th line closes the page.
    for (int i = 1; i <= 56; ++i)
        riga(QStringLiteral("ZLUNGA"), i, QStringLiteral("ZX%1").arg(i, 2, 10, QLatin1Char('0')), 1);
    // The small bill shares a component with the long one and sorts after it, so a range from
    // ZLUNGA to ZPICCOLA takes both. The first print asks for ZLUNGA alone.
    riga(QStringLiteral("ZPICCOLA"), 1, QStringLiteral("ZX01"), 1);
    auto *f = apriModo("Esplosione");
    intervallo(f, QStringLiteral("ZLUNGA"), QStringLiteral("ZLUNGA"));
    stampaOk(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // The 56th component closes the first page, so a second one exists although no component is
    // left for it.
    ASSERT_EQ(stampato().pageCount(), 2);
    const QStringList p1 = testi(stampato().pages[0]), p2 = testi(stampato().pages[1]);
    EXPECT_TRUE(p1.last().startsWith(QStringLiteral("-----")));
    EXPECT_TRUE(p1.contains(QStringLiteral("                       1...99 = Prezzi di listino")));
    // The legend fills the last six places, from size - 6 to size - 1, which puts the last
    // component at size - 7.
    EXPECT_TRUE(p1.at(p1.size() - 7).startsWith(QStringLiteral("001 .ZX56")))   // then the legend's six lines
        << pagine::Testo(stampato()).toStdString();
    EXPECT_TRUE(p2.at(1).startsWith(QStringLiteral("=== ESPLOSIONE SCALARE")));
    EXPECT_TRUE(p2.at(1).endsWith(QStringLiteral("Pag. 2")));

    // With the page break on each bill, every bill opens its page and the last holds the heading and the legend.
    stampante.stampe.clear();
    intervallo(f, QStringLiteral("ZLUNGA"), QStringLiteral("ZPICCOLA"));
    f->chkSaltoPagina->setChecked(true);
    stampaOk(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    ASSERT_EQ(stampato().pageCount(), 4);
    // The text ends with a blank because no article was stored for ZPICCOLA and its description is
    // empty.
    EXPECT_TRUE(testi(stampato().pages[2]).contains(QStringLiteral("000 ZPICCOLA ")));
    // Seven heading texts and six of legend: the last page carries no line of a bill.
    EXPECT_EQ(testi(stampato().pages[3]).size(), 7 + 6);
}

TEST_F(Selezioni, ALoopEndsTheExplosionAsAnUnhandledErrorWithoutADocument)
{
    // Each bill holds the other, so following the components from ZL1 leads back to ZL1 and would
    // never come to an end by itself.
    riga(QStringLiteral("ZL1"), 1, QStringLiteral("ZL2"), 1);
    riga(QStringLiteral("ZL2"), 1, QStringLiteral("ZL1"), 1);
    auto *f = apriModo("Esplosione");
    intervallo(f, QStringLiteral("ZL1"), QStringLiteral("ZL1"));
    stampaOk(f);
    // Nothing of the part already exploded may reach the printer; the user gets one message, under
    // the title of the operation.
    EXPECT_TRUE(stampante.stampe.empty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito."));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Esplosione scalare"));
}

TEST_F(Selezioni, TheRangeAndTheMandatoryFieldsAreChecked)
{
    auto *f = apriModo("Implosione");
    // An empty upper end sorts before ZA, so the range counts as reversed and not as open.
    intervallo(f, QStringLiteral("ZA"), QString());
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Valore inferiore al precedente!"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Implosione - a codice distinta"));
    // With both ends empty the bill range passes, as the next message shows: it is about the
    // component, whose lower end cannot be left out.
    intervallo(f, QString(), QString());
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].prompt, QStringLiteral("Il codice componente di partenza è un campo obbligatorio!"));
    // FARLED30 sorts after CASS-503, so this time the component range is the reversed one. The
    // text is the same kind of check as for the bills, and the title tells which range is meant.
    f->txtDaCodiceComp->setText(QStringLiteral("FARLED30"));
    f->txtACodiceComp->setText(QStringLiteral("CASS-503"));
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(prompter.shown[2].title, QStringLiteral("Implosione - a codice componente"));
    // None of the three refused attempts may have printed anything.
    EXPECT_TRUE(stampante.stampe.empty());
}

TEST_F(Selezioni, TheImplosionListsTheComponentsOfTheRangeAndBreaksPastSixtySix)
{
    int n = 0;
    // The range A to B takes A, AZ and B. BA stays out because it sorts after B: the upper end is
    // a plain limit and not a prefix.
    for (const char *c : {"A", "AZ", "B", "BA"})
        riga(QStringLiteral("ZIMP"), ++n, QString::fromLatin1(c), 1);
    auto *f = apriModo("Implosione");
    f->txtDaCodiceComp->setText(QStringLiteral("A"));
    f->txtACodiceComp->setText(QStringLiteral("B"));
    intervallo(f, QStringLiteral("ZIMP"), QStringLiteral("ZIMP"));
    stampaOk(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    // The first eight texts of a page are its heading, so what follows is one text for each row
    // found.
    QStringList corpo = testi(stampato().pages[0]).mid(8);
    ASSERT_EQ(corpo.size(), 3);
    // This fixes the columns: 14 characters for the bill's code, 30 for its description, 3 blanks,
    // then the component at position 47, with its own description of 30. Both descriptions are
    // blank because no article was stored. The gap test at the end cuts the component out at that
    // same 47.
    EXPECT_EQ(corpo[0], QStringLiteral("ZIMP          %1   A             ").arg(QString(30, QLatin1Char(' '))) + QString(30, QLatin1Char(' ')));
    EXPECT_TRUE(corpo[1].contains(QStringLiteral("   AZ ")));
    EXPECT_TRUE(corpo[2].contains(QStringLiteral("   B  ")));

    // Seventy rows with the same component, because each row gives a line of its own even when the
    // code repeats.
    for (int i = 1; i <= 70; ++i)
        riga(QStringLiteral("ZIMP2"), i, QStringLiteral("A"), 1);
    // The earlier print has to go, since stampato() reads the first one and the size is expected
    // to be 1.
    stampante.stampe.clear();
    intervallo(f, QStringLiteral("ZIMP2"), QStringLiteral("ZIMP2"));
    stampaOk(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    ASSERT_EQ(stampato().pageCount(), 2);
    // The page closes once its count has passed 66, so the 67th row is still printed on it. The
    // remaining 3 of the 70 go under a repeated heading on the second page, which has no legend.
    EXPECT_EQ(testi(stampato().pages[0]).size(), 8 + 67);
    EXPECT_TRUE(testi(stampato().pages[1]).at(1).startsWith(QStringLiteral("=== IMPLOSIONE")));
    EXPECT_EQ(testi(stampato().pages[1]).size(), 8 + 3);
}

TEST_F(Selezioni, TheLayoutBuildsTheNewCodes)
{
    // An asterisk keeps the old character at its place, while another character takes its place, a
    // blank included. The old code counts as filled with blanks and the result loses those at its
    // end: with a 9 in the sixth place ABC becomes ABC, two blanks and 9, and a layout of blanks
    // leaves an empty code.
    struct Caso {
        const char *layout, *vecchio, *nuovo;
    } casi[] = {{"***X*********", "ABCDEFG", "ABCXEFG"}, {"*************", "ABC", "ABC"}, {"Z************", "ABC", "ZBC"},
                {"*****9*******", "ABC", "ABC  9"}, {"             ", "ABC", ""}};
    for (const Caso &c : casi)
        EXPECT_EQ(NuovoCodice(QString::fromLatin1(c.layout), QString::fromLatin1(c.vecchio)), QString::fromLatin1(c.nuovo)) << c.layout;
    auto *f = apriModo("CopiaDiba");
    EXPECT_EQ(f->txtNuoviCodici->text(), QStringLiteral("*************"));
    f->txtNuoviCodici->setFocus();
    // Leaving the field turns the text to capitals and fills it with asterisks up to 13 places, so
    // the four characters typed gain nine.
    f->txtNuoviCodici->setText(QStringLiteral("***x"));
    esci(f->txtNuoviCodici);
    EXPECT_EQ(f->txtNuoviCodici->text(), QStringLiteral("***X*********"));
    // Thirteen asterisks would give each bill its own code again, so the layout is refused before
    // a bill is looked for.
    f->txtNuoviCodici->setText(QStringLiteral("*************"));
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Inserire i caratteri da sostituire per i nuovi codici generati."));
}

TEST_F(Selezioni, TheCopySkipsExistingCodesAndCopiesTheArticleWhole)
{
    dueLivelli();
    // A text, a number with decimals and a date are filled in, so that the comparison of the
    // fields below has more than empty values to work on.
    esegui(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Gruppo] = 'G1', [Scorta Minima] = 12.5, [Data Ultimo Acquisto 1] = #2024-05-06# WHERE [Codice Articolo] = 'ZA'"));
    riga(QStringLiteral("ZBX"), 1, QStringLiteral("ZC"), 1);   // the new code of ZB is taken
    auto *f = apriModo("CopiaDiba");
    intervallo(f, QStringLiteral("ZA"), QStringLiteral("ZB"));
    // On ZA and ZB this layout gives ZAX and ZBX. The places past its end keep the old character.
    f->txtNuoviCodici->setText(QStringLiteral("**X"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdOk);
    QStringList messaggi;
    for (const auto &m : prompter.shown)
        messaggi << m.prompt;
    // ZBX sorts after ZB and so lies outside the range, which is why 2 bills are found and not 3.
    // The taken code is reported and passed over, and the final count holds just the copy that was
    // made.
    EXPECT_EQ(messaggi, (QStringList{QStringLiteral("Rilevate n° 2 distinte copiabili\r\rProcedo con la creazione delle distinte ?"),
                                     QStringLiteral("Nuovo codice distinta: ZBX\r\rImpossibile creare la distinta: distinta gia' esitinte!"),
                                     QStringLiteral("Aggiunte n° 1 distinte basi!")}));
    // The components are copied as they stand: ZAX holds ZB and not its would-be copy ZBX.
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZAX"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Codice componente"), QStringLiteral("Quantità")}),
              (QStringList{QStringLiteral("1:ZB|2"), QStringLiteral("2:ZC|3")}));
    // The new article holds every field of the old one but its code.
    dao::Recordset v = db().OpenRecordset(QStringLiteral("SELECT * FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZA'"), dao::dbOpenSnapshot);
    dao::Recordset n = db().OpenRecordset(QStringLiteral("SELECT * FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZAX'"), dao::dbOpenSnapshot);
    // Reading a field needs a current record, so the test stops here when the article was not
    // created.
    ASSERT_FALSE(n.Eof());
    const dao::Fields campi = v.Fields();
    // The fields are taken from the table itself, so a column added later is compared without
    // touching this test.
    for (int i = 0; i < campi.Count(); ++i) {
        const QString nome = campi[i].Name();
        if (nome == QStringLiteral("Codice Articolo"))
            continue;
        // Null and an empty text count as equal in this comparison, since both become an empty
        // string.
        const vb::Variant a = v(nome).Value(), b = n(nome).Value();
        EXPECT_EQ(a.isNull() ? QString() : a.toString(), b.isNull() ? QString() : b.toString()) << nome.toStdString();
    }
    v.Close();
    n.Close();
}

TEST_F(Selezioni, AFailedCopyLeavesNeitherTheArticleNorAnyRow)
{
    dueLivelli();
    // ZA has rows 1 and 2: row 1 goes in under ZZA and row 2 then meets the stray one, so the
    // failure comes when part of the copy has already been written.
    riga(QStringLiteral("ZZA"), 2, QStringLiteral("ZC"), 9);   // a stray row 2 under the new code: its insert fails
    // A row 0 does not collide with ZB's row 1. Neither this bill nor ZZA has a row 1, and neither
    // is taken as existing, unlike ZBX in the test above.
    riga(QStringLiteral("ZZB"), 0, QStringLiteral("ZC"), 9);
    std::vector<QString> detti;
    // Three pairs with three outcomes: ZZA fails, ZZB is made although it comes after the failure,
    // and the empty new code is counted among the existing ones. The last argument receives the
    // messages that would otherwise need a window.
    const EsitoCopia e = CopiaDistinta({{QStringLiteral("ZA"), QStringLiteral("ZZA")}, {QStringLiteral("ZB"), QStringLiteral("ZZB")},
                                        {QStringLiteral("ZC"), QString()}},
                                       [&](const QString &t) { detti.push_back(t); });
    EXPECT_EQ(e.aggiunte, 1);
    EXPECT_EQ(e.errori, QStringList{QStringLiteral("ZZA")});
    EXPECT_EQ(e.esistenti, QStringList{QString()});
    ASSERT_EQ(detti.size(), 2u);
    EXPECT_EQ(detti[0], QStringLiteral("Errore non gestito durante la creazione\rdella nuove distinta. Ultima distinta elab.: ZZA"));
    // campo gives <nessuno> when no record is found: the article written for ZZA has to go
    // together with the rows.
    EXPECT_EQ(campo(QStringLiteral("Anagrafica Articoli"), QStringLiteral("ZZA"), QStringLiteral("Descrizione articolo"),
                    QStringLiteral("Codice Articolo")),
              QStringLiteral("<nessuno>"));
    // Only the stray row is left, with its quantity 9; the row 1 inserted before the failure has
    // been undone.
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZZA"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Quantità")}),
              QStringList{QStringLiteral("2:9")});
    // The article of ZZB carries the description of ZB, which shows that the undoing of ZZA did
    // not touch the next copy.
    EXPECT_EQ(campo(QStringLiteral("Anagrafica Articoli"), QStringLiteral("ZZB"), QStringLiteral("Descrizione articolo"),
                    QStringLiteral("Codice Articolo")),
              QStringLiteral("SEMILAVORATO"));
}

// ZA holds ZC (and ZB, which holds ZC): copied onto ZC, ZA's copy would
// contain itself; it is refused with its message and nothing of it is
// written, the article ZC left as it was. ZB's copy onto ZBY is made.
TEST_F(Selezioni, TheCopyRefusesANewCodeTheOldBillReaches)
{
    dueLivelli();
    std::vector<QString> detti;
    // ZC has an article but no rows, so it is the search for a loop that refuses it and not the
    // check for existing bills: the code lands in cicliche. ZBY is reached by nothing and goes
    // through.
    const EsitoCopia e = CopiaDistinta({{QStringLiteral("ZA"), QStringLiteral("ZC")}, {QStringLiteral("ZB"), QStringLiteral("ZBY")}},
                                       [&](const QString &t) { detti.push_back(t); });
    EXPECT_EQ(e.aggiunte, 1);
    EXPECT_EQ(e.cicliche, QStringList{QStringLiteral("ZC")});
    ASSERT_EQ(detti.size(), 1u);
    EXPECT_EQ(detti[0], QStringLiteral("Nuovo codice distinta: ZC\r\rImpossibile inserire come componente una variante della stessa "
                                       "distinta!"));
    EXPECT_TRUE(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZC"), QStringLiteral("Numero Riga"),
                      {QStringLiteral("Codice componente")})
                    .isEmpty());
    // The description is still the one of ZC; had the article of ZA been written over it, it would
    // read PRODOTTO FINITO.
    EXPECT_EQ(campo(QStringLiteral("Anagrafica Articoli"), QStringLiteral("ZC"), QStringLiteral("Descrizione articolo"),
                    QStringLiteral("Codice Articolo")),
              QStringLiteral("VITE"));
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZBY"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Codice componente")}),
              QStringList{QStringLiteral("1:ZC")});
}

TEST_F(Selezioni, TheCopyStopsAtTheThousandthBill)
{
    {
        // The block confirms and ends the transaction before the window opens and looks for the
        // bills.
        modRete::Transazione t;
        // Four digits with leading zeros make the order of the codes that of the numbers, from
        // ZM0000 to ZM1004. The thousandth is therefore ZM0999, the code named in the message, and
        // five bills are left out.
        for (int i = 0; i < 1005; ++i)
            riga(QStringLiteral("ZM%1").arg(i, 4, 10, QLatin1Char('0')), 1, QStringLiteral("ZC"), 1);
        t.Conferma();
    }
    auto *f = apriModo("CopiaDiba");
    // ZM sorts before the codes made above and ZMZ after them, as digits come before letters.
    intervallo(f, QStringLiteral("ZM"), QStringLiteral("ZMZ"));
    f->txtNuoviCodici->setText(QStringLiteral("Y"));
    // The answers are taken in order: OK for the notice of the limit, then No to the creation of
    // the copies.
    prompter.answer(forms::vbOK);
    prompter.answer(forms::vbNo);
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].prompt,
              QStringLiteral("Raggiunto il n. massimo di distinte copiabili!\r\rUltimo codice elaborato: ZM0999 (Annotalo!)"));
    EXPECT_EQ(prompter.shown[1].prompt,
              QStringLiteral("Rilevate n° 1000 distinte copiabili\r\rProcedo con la creazione delle distinte ?"));
    // YM0000 would be the first new code under the layout Y; after the No it must not exist.
    EXPECT_EQ(campo(QStringLiteral("Distinte basi"), QStringLiteral("YM0000"), QStringLiteral("Numero Riga"), QStringLiteral("Codice distinta")),
              QStringLiteral("<nessuno>"));
}

TEST_F(Selezioni, TheReplacementCountsEachRowAndRefusesALoop)
{
    dueLivelli();
    articolo(QStringLiteral("ZN"), 2, QStringLiteral("DADO"));
    esegui(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Unità di Misura] = 'PZ' WHERE [Codice Articolo] = 'ZN'"));
    // ZB now holds ZC in two rows, which tells a count of rows from a count of bills.
    riga(QStringLiteral("ZB"), 2, QStringLiteral("ZC"), 1);
    // The blank after ZC does not stop the match, and the count is 2 for a single bill.
    EsitoSostituzione e = Sostituisci(QStringLiteral("ZB"), QStringLiteral("ZC "), QStringLiteral("ZN"), QStringLiteral("PZ"));
    EXPECT_EQ(e.sostituiti, 2);
    // Code and unit of measure change while each row keeps its number and its quantity, 4 and 1.
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZB"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Codice componente"), QStringLiteral("Unità di Misura"), QStringLiteral("Quantità")}),
              (QStringList{QStringLiteral("1:ZN|PZ|4"), QStringLiteral("2:ZN|PZ|1")}));

    // ZN in ZB by ZA, whose bill holds ZB: refused, counted apart, through the window.
    auto *f = apriModo("Sostituzione");
    intervallo(f, QStringLiteral("ZA"), QStringLiteral("ZB"));
    f->txtVecchioComp->setText(QStringLiteral("ZN"));
    f->txtNuovoComp->setText(QStringLiteral("ZA"));
    // The Yes goes to the request for confirmation; the outcome is the second message, read below.
    prompter.answer(forms::vbYes);
    clicca(f->cmdOk);
    ASSERT_EQ(prompter.shown.size(), 2);
    // Both ZN rows of ZB are refused, so the count is 2, while the bill is named once. ZA is in
    // the range too but holds no ZN and adds nothing to either.
    EXPECT_EQ(prompter.shown[1].prompt,
              QStringLiteral("Nessun componente sostituito!\r\rNon sostituiti n. 2 componenti: creerebbero una distinta ciclica.\rZB"));
    EXPECT_EQ(campo(QStringLiteral("Distinte basi"), QStringLiteral("ZB"), QStringLiteral("Codice componente"), QStringLiteral("Codice distinta")),
              QStringLiteral("ZN"));
}

TEST_F(Selezioni, TheGroupLookupFillsGroupAndSubgroupAndAnUnknownGroupIsRefused)
{
    auto *f = apriModo("Esplosione");
    // A single answer of the lookup carries both codes, and the window splits it: FE goes to the
    // group and VIT to the subgroup, each with its description beside it.
    ricerca->risposte = {QStringLiteral("FE VIT")};
    f->txtCodiceGruppo->setFocus();
    premi(f->txtCodiceGruppo, Qt::Key_F4);
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Gruppi"));
    EXPECT_EQ(f->txtCodiceGruppo->text(), QStringLiteral("FE"));
    EXPECT_EQ(f->txtDescrizioneGruppo->text(), QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(f->txtCodiceSottogruppo->text(), QStringLiteral("VIT"));
    EXPECT_EQ(f->txtDescrizioneSottogruppo->text(), QStringLiteral("VITERIA E BULLONERIA"));
    EXPECT_TRUE(prompter.shown.isEmpty());

    f->txtCodiceGruppo->setFocus();
    f->txtCodiceGruppo->setText(QStringLiteral("zz"));
    esci(f->txtCodiceGruppo);
    // Collected only to be shown when the count is wrong.
    QStringList mostrati;
    for (const auto &m : prompter.shown)
        mostrati << m.prompt;
    // Exactly one message: giving the focus back to the refused field must not set off the check
    // again. The code stays there in capitals, ready to be corrected.
    ASSERT_EQ(prompter.shown.size(), 1) << mostrati.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("CODICE GRUPPO MERCEOLOGICO non in archivio!"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("STAMPA - Gruppo merceologico"));
    EXPECT_EQ(f->txtCodiceGruppo->text(), QStringLiteral("ZZ"));
    EXPECT_TRUE(f->txtCodiceGruppo->hasFocus());
}

// Bill ZG with rows 1, 2 and 4 (an older file or a statement leaves such a
// gap): every reader of its rows takes all three, in number order, and says
// so: the window, the duplication, the copy onto new codes, the valuation
// grid, the production load, the where-used print and, last, the component
// replacement of row 4's component.
TEST_F(Selezioni, EveryReaderOfABillReadsPastAGapInItsRowNumbers)
{
    articolo(QStringLiteral("ZG"), 0, QStringLiteral("CON LACUNA"));
    // ZG5 is not in the bill; it is kept for the replacement at the end.
    for (const char *c : {"ZG1", "ZG2", "ZG4", "ZG5"})
        articolo(QString::fromLatin1(c), 1, QStringLiteral("COMPONENTE"));
    // The number of the row is also the end of the component's code and the quantity, so a wrong
    // list shows at once which row was lost.
    for (int n : {1, 2, 4})
        riga(QStringLiteral("ZG"), n, QStringLiteral("ZG%1").arg(n), n);
    // righe gives the number, a colon and the fields; cutting at the colon leaves the component
    // alone, so that copies can be compared with the original by components.
    const auto componentiDi = [](const QString &codice) {
        QStringList c;
        for (const QString &r : righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                                      {QStringLiteral("Codice componente")}))
            c << r.section(u':', 1);
        return c;
    };
    const QStringList tutti{QStringLiteral("ZG1"), QStringLiteral("ZG2"), QStringLiteral("ZG4")};
    struct Lettore {
        const char *nome;
        std::function<QStringList()> letti;
        QStringList attesi;
    };
    // The order counts: the replacement changes ZG itself and must come last. The functions are
    // only stored here and run in the loop below, on the same stored data.
    const Lettore lettori[] = {
        {"the bill window",
         [&] {
             auto *f = apri<FinestraGruppo>(QStringLiteral("frmDistinteBasi"));
             digita(f->CampoChiave(0), QStringLiteral("ZG"));
             esci(f->CampoChiave(0));
             QStringList c;
             // A line of the list begins with the component's code, filled with blanks, within its
             // first 14 characters.
             for (const QString &l : f->Righe())
                 c << l.left(14).trimmed();
             // Clears the modified flag so that Unload has nothing to ask about and the next
             // reader starts without this window.
             f->setModificato(false);
             f->Unload();
             return c;
         },
         tutti},
        {"the duplication",
         [&] {
             FunzioniComuni::DuplicaDistinta(QStringLiteral("ZG"), QStringLiteral("ZGD"));
             return componentiDi(QStringLiteral("ZGD"));
         },
         tutti},
        {"the copy onto new codes",
         [&] {
             const EsitoCopia e = CopiaDistinta({{QStringLiteral("ZG"), QStringLiteral("ZGC")}});
             // A copy that was not made gives an empty list, so it fails against the three
             // expected codes.
             return e.aggiunte == 1 ? componentiDi(QStringLiteral("ZGC")) : QStringList();
         },
         tutti},
        {"the valuation grid",
         [] {
             QStringList c;
             // The first row of the grid is not a component, hence the mid(1).
             for (const RigaValorizzazione &r : RigheValorizzazione(QStringLiteral("ZG"), QString(), QString()).mid(1))
                 c << r[colCodice].trimmed();
             return c;
         },
         tutti},
        {"the production load",
         [] {
             colArticoli nodi;
             QStringList c;
             if (!NodiProduzione(QStringLiteral("ZG"), 1, {}, nodi).fallita)
                 for (int i = 2; i <= nodi.Count(); ++i)
                     c << nodi.Item(i)->Codice.trimmed();
             return c;
         },
         tutti},
        {"the where-used print",
         [&] {
             auto *f = apriModo("Implosione");
             // The range from ZG1 to ZG9 covers the three components and stops none of them.
             f->txtDaCodiceComp->setText(QStringLiteral("ZG1"));
             f->txtACodiceComp->setText(QStringLiteral("ZG9"));
             intervallo(f, QStringLiteral("ZG"), QStringLiteral("ZG"));
             // An earlier print would make the size differ from 1 and leave the list empty.
             stampante.stampe.clear();
             stampaOk(f);
             QStringList c;
             // Past the eight texts of the heading each line has the component at position 47: 14
             // for the bill's code, 30 for its description and 3 blanks.
             if (stampante.stampe.size() == 1)
                 for (const QString &l : testi(stampato().pages[0]).mid(8))
                     c << l.mid(47, 13).trimmed();
             f->Unload();
             return c;
         },
         tutti},
        {"the component replacement",
         [&] {
             // Row 4 is the one after the gap. It keeps its place, so ZG5 is expected third, after
             // ZG1 and ZG2.
             const EsitoSostituzione e = Sostituisci(QStringLiteral("ZG"), QStringLiteral("ZG4"), QStringLiteral("ZG5"), QStringLiteral("NR"));
             return e.sostituiti == 1 ? componentiDi(QStringLiteral("ZG")) : QStringList();
         },
         {QStringLiteral("ZG1"), QStringLiteral("ZG2"), QStringLiteral("ZG5")}},
    };
    // EXPECT does not leave the loop, so one reader that stops at the gap does not hide the
    // others, and the name printed tells which one it was.
    for (const Lettore &l : lettori)
        EXPECT_EQ(l.letti(), l.attesi) << l.nome;
}
