// The statistics print on recorded pages: the golden synthetic and analytic
// pages, the page break before the 63rd line, a filter that nothing passes,
// the group without an agent, the zone descriptions, the quantity and value
// of a row, the titles and an empty work table.
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "clsTiplex.h"
#include "vb.h"
#include "stampe.h"
#include "statistiche.h"

using namespace statistiche;

namespace {

// The fixture prints the work table on a recording printer and hands the texts back for
// comparison. A test first adds rows with statistica(), then calls stampa(), then reads a page
// through corpo() or a golden file. The last printer, its result and the reported steps stay in
// the members, so a check can also look at what never reached the page.
class StampaStatistiche : public AziendaStatistiche {
protected:
    StampaStatistiche()
    {
        auto &c = FunzioniComuni::Contesto();
        // The context is shared, so the installation data is set before a test prints. The name is
        // padded to 40 characters: 19 of text and 21 blanks.
        c.NomeInstallazione = u"ROSSI FORNITURE SRL"_s.leftJustified(40);
        c.PartitaIvaInstallazione = u"01234567890"_s;
    }
    // The print of the work table with these selections, recorded.
    const printer::Document &stampa(Statistiche::Selezioni s)
    {
        // The selections come by value, so the title set here does not reach the caller's copy.
        // The empty-table test expects this same title on its message.
        s.titoloFinestra = u"Statistiche"_s;
        // Each print gets a new printer, so its pages are counted from one. The old printer goes
        // here and its document with it: a reference from an earlier call must not be used after
        // this.
        stampante_ = std::make_unique<clsTiplex>();
        FunzioniComuni::IniziaStampa(*stampante_);
        stampato_ = Statistiche::Stampa(*stampante_, s, [this](const QString &t) { passi << t; });
        return stampante_->Documento();
    }
    // The body lines of a page: the texts after the column headings (an
    // empty line draws no text).
    static QStringList corpo(const printer::Page &p)
    {
        const QStringList t = testiPagina(p);
        qsizetype i = 0;
        // If no heading is found the index stops at the end and the result is an empty list, so
        // the size checks fail instead of a wrong line being read.
        while (i < t.size() && !t[i].startsWith(u" Codice "_s))
            ++i;
        return t.mid(i + 1);
    }
    static Statistiche::Selezioni sintetica(Statistiche::Raggruppamento per = Statistiche::Raggruppamento::Articolo)
    {
        Statistiche::Selezioni s;
        s.per = per;
        return s;
    }
    // Differs from sintetica() in the one flag, so a test can print both forms with the same
    // grouping and compare their totals.
    static Statistiche::Selezioni analitica(Statistiche::Raggruppamento per = Statistiche::Raggruppamento::Articolo)
    {
        Statistiche::Selezioni s = sintetica(per);
        s.analitica = true;
        return s;
    }

    std::unique_ptr<clsTiplex> stampante_;
    // What Stampa returned: true when pages were printed, false when the work table was empty.
    bool stampato_ = false;
    QStringList passi;
};

// As wide as a full line: 62 characters before the figures, then two amounts of 14 with a blank
// between them, 62 + 14 + 1 + 14 = 91.
const QString kRegola = QString(91, u'-');

// Three articles: two sales of ART1 to two customers, one of ART2 in a
// foreign currency, one "-M" row.
void treArticoli()
{
    statistica({});
    // Counts as a quantity of 6, the 2 of the row times the multiplier 3.
    statistica({.cliente = u"000002"_s, .ragioneSociale = u"BIANCHI SRL"_s, .data = QDate(2025, 2, 1), .quantita = 2,
                .moltiplicatore = 3.0, .importo = 1234.5});
    // The amount is divided by the exchange rate, so -100 at 2 counts as -50. The description has
    // 46 characters, more than the 35 its column holds in the synthetic line.
    statistica({.articolo = u"ART2"_s, .descrizione = u"BULLONE ESAGONALE DA DODICI MILLIMETRI ZINCATO"_s, .quantita = -1,
                .importo = -100, .cambio = 2.0});
    statistica({.articolo = u"-M"_s, .descrizione = u"MANODOPERA"_s, .importo = 45});
}

} // namespace

TEST_F(StampaStatistiche, TheSyntheticPageByArticle)
{
    treArticoli();
    const printer::Document &d = stampa(sintetica());
    ASSERT_TRUE(stampato_);
    ASSERT_EQ(d.pageCount(), 1);
    confrontaGolden(d, 0, u"statistiche_sintetica.txt"_s);
    // The steps go to the callback and not to the page, so the golden file cannot cover them.
    EXPECT_TRUE(passi.contains(u"Elab. codice: ART2"_s));
}

TEST_F(StampaStatistiche, TheAnalyticPageByCustomer)
{
    treArticoli();
    Statistiche::Selezioni s = analitica(Statistiche::Raggruppamento::Cliente);
    s.daData = QDate(2025, 1, 1);
    s.aCliFor = u"000002"_s;
    const printer::Document &d = stampa(s);
    ASSERT_EQ(d.pageCount(), 1);
    confrontaGolden(d, 0, u"statistiche_analitica.txt"_s);
}

TEST_F(StampaStatistiche, APageHolds62LinesAndTheNextOneStartsWithAnEmptyLine)
{
    // The zero padding keeps text order and number order the same: A002 comes before A010. With
    // one line for each article, 70 articles fill the first page and leave 8 lines for the second.
    for (int i = 1; i <= 70; ++i)
        statistica({.articolo = u"A"_s + QString::number(i).rightJustified(3, u'0')});
    const printer::Document &d = stampa(sintetica());
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList uno = corpo(d.pages[0]), due = corpo(d.pages[1]);
    // The 62 body lines are followed by the rule and by the footer that announces the next page.
    ASSERT_EQ(uno.size(), 62 + 2);
    EXPECT_TRUE(uno[61].startsWith(u" A062 "_s));
    EXPECT_EQ(uno[62], kRegola);
    EXPECT_EQ(uno[63], FunzioniComuni::RigaElaborataPresso(false) + u"     Segue ---> "_s);
    EXPECT_TRUE(d.pages[0].findText(uno[63])->font.bold);
    // Later pages: the heading, an empty line, then the line that did not fit.
    ASSERT_GE(due.size(), 2);
    EXPECT_TRUE(due[0].startsWith(u" A063 "_s));
    EXPECT_EQ(d.pages[1].findTextContaining(u"Pag."_s)->text.right(4), u"   2"_s);
    EXPECT_EQ(d.pages[1].findTextContaining(u"ELABORATA PRESSO"_s), nullptr) << "no footer on the last page";
    // An empty line draws no text, so it shows only in the positions: the first body line of page
    // two must lie exactly one line step lower than that of page one.
    const double interlinea = d.pages[0].findText(uno[1])->y - d.pages[0].findText(uno[0])->y;
    EXPECT_NEAR(d.pages[1].findText(due[0])->y - d.pages[0].findText(uno[0])->y, interlinea, 1e-6);
}

TEST_F(StampaStatistiche, AFilterNothingPassesPrintsZeroTotals)
{
    treArticoli();
    const QString zeri = u"          0,00           0,00"_s;
    Statistiche::Selezioni s = sintetica();
    // The table does hold rows, so the print goes on and shows zeros, unlike the empty table of
    // the last test, which ends with a message.
    s.daCodSel = u"ZZZ"_s;
    QStringList righe = corpo(stampa(s).pages[0]);
    // The group line is printed even with no group. Its blank columns add up to 62, which is also
    // 40 blanks plus the 22 characters of the totals label, so the zeros stand in line.
    EXPECT_EQ(righe, (QStringList{QString(1 + 13 + 1 + 35 + 1 + 10 + 1, u' ') + zeri, kRegola,
                                  QString(40, u' ') + u"TOTALI RIEPILOGATIVI: "_s + zeri}));
    s.analitica = true;
    righe = corpo(stampa(s).pages[0]);
    EXPECT_EQ(righe, (QStringList{QString(62, u' ') + QString(14, u'-') + u' ' + QString(14, u'-'),
                                  QString(46, u' ') + u"TOTALE PARZIALE "_s + zeri, kRegola,
                                  QString(40, u' ') + u"TOTALI RIEPILOGATIVI: "_s + zeri}));
}

TEST_F(StampaStatistiche, RowsWithoutAnAgentAreOneBlankGroupPrintedFirst)
{
    // An agent left out and an agent of empty text must fall into one group: quantities 1 + 1 = 2
    // and values 5 + 7 = 12. VERDI adds 1 and 10, which makes the final 3 and 22.
    statistica({.importo = 10, .agente = u"000007"_s, .ragioneAgente = u"VERDI"_s});
    statistica({.articolo = u"ART2"_s, .importo = 5});                      // a movement: no agent
    statistica({.articolo = u"ART3"_s, .importo = 7, .agente = u""_s});
    QStringList righe = corpo(stampa(sintetica(Statistiche::Raggruppamento::Agente)).pages[0]);
    ASSERT_EQ(righe.size(), 4);
    // Code and description are both blank: 1 + 13 + 1 + 35 = 50 characters.
    EXPECT_TRUE(righe[0].startsWith(QString(50, u' '))) << righe[0];
    EXPECT_TRUE(righe[0].endsWith(u"          2,00          12,00"_s)) << righe[0];
    EXPECT_TRUE(righe[1].startsWith(u" 000007        VERDI "_s)) << righe[1];
    EXPECT_TRUE(righe[3].endsWith(u"          3,00          22,00"_s)) << righe[3];
    // From an agent on, the rows without one stay out.
    Statistiche::Selezioni s = sintetica(Statistiche::Raggruppamento::Agente);
    // A blank agent sorts below any lower bound, so VERDI's line, the rule and the totals remain,
    // with 1 and 10.
    s.daAgente = u"000001"_s;
    righe = corpo(stampa(s).pages[0]);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[2].endsWith(u"          1,00          10,00"_s)) << righe[2];
}

TEST_F(StampaStatistiche, ZoneGroupsAreDescribedByZoneAndSubZone)
{
    // A row with a blank sub-zone describes the zone itself; the others describe a sub-zone within
    // it.
    for (const auto &[z, s, d] : {std::tuple(u"NO"_s, u" "_s, u"NORD"_s), std::tuple(u"NO"_s, u"MI"_s, u"MILANO"_s),
                                  std::tuple(u"SU"_s, u" "_s, u"SUD"_s)})
        TestCompany::addRow(u"Zone Sottozone"_s, {{u"Codice Zona"_s, z}, {u"Codice SottoZona"_s, s}, {u"Descrizione"_s, d}});
    const QString t = u"Statistiche"_s;
    EXPECT_EQ(Statistiche::GetZonaSottozona(u"NO"_s, u"MI"_s, t), u"NORD/MILANO"_s);
    // The zone is found in spite of its trailing blank, and an unknown sub-zone falls back to the
    // zone's description alone.
    EXPECT_EQ(Statistiche::GetZonaSottozona(u"NO "_s, u"BG"_s, t), u"NORD"_s) << "a sub-zone not in the table";
    EXPECT_EQ(Statistiche::GetZonaSottozona(u"NO"_s, QString(), t), u"NORD"_s);
    EXPECT_EQ(Statistiche::GetZonaSottozona(u"CE"_s, u"RM"_s, t), QString()) << "a zone not in the table";
    EXPECT_EQ(Statistiche::GetZonaSottozona(QString(), u"MI"_s, t), QString());
    // Codes that are not found give a shorter or empty description and no message.
    EXPECT_TRUE(prompter.shown.isEmpty());

    statistica({.zona = u"NO"_s, .sottozona = u"MI"_s});
    // The line keeps the code XX even though only the zone has a description.
    statistica({.zona = u"SU"_s, .sottozona = u"XX"_s});
    const QStringList righe = corpo(stampa(sintetica(Statistiche::Raggruppamento::Zona)).pages[0]);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[0].startsWith(u" NO MI         NORD/MILANO  "_s)) << righe[0];
    EXPECT_TRUE(righe[1].startsWith(u" SU XX         SUD  "_s)) << righe[1];
}

TEST_F(StampaStatistiche, QuantityTimesMultiplierAndValueInTheAccountCurrency)
{
    // A null multiplier counts as 1, and a rate of zero or null leaves the amount undivided. The
    // second row gives 3 x 2 = 6 and 80 / 2 = 40.
    statistica({.quantita = 4, .moltiplicatore = vb::Variant::null(), .importo = 80, .cambio = 0.0});
    statistica({.quantita = 3, .moltiplicatore = 2.0, .importo = 80, .cambio = 2.0});
    statistica({.quantita = 1, .moltiplicatore = 1.0, .importo = 9, .cambio = vb::Variant::null()});
    const QStringList righe = corpo(stampa(analitica()).pages[0]);
    // The group heading, three rows, the dashes, the partial total, the rule and the final totals.
    ASSERT_EQ(righe.size(), 8);
    EXPECT_TRUE(righe[1].endsWith(u"          4,00          80,00"_s)) << "no multiplier, no exchange rate: " << righe[1];
    EXPECT_TRUE(righe[2].endsWith(u"          6,00          40,00"_s)) << righe[2];
    EXPECT_TRUE(righe[3].endsWith(u"          1,00           9,00"_s)) << righe[3];
    // 4 + 6 + 1 = 11 and 80 + 40 + 9 = 129.
    EXPECT_EQ(righe[5], QString(46, u' ') + u"TOTALE PARZIALE "_s + u"         11,00         129,00"_s);
}

// Three sales in lire (10.000 at 1.936,27 each: 5,16457) of 1,125 pieces:
// each line prints 5,16 and its quantity to two decimals; the partial and
// final totals, analytic or synthetic, add the figures as the lines print
// them: 15,48, not the 15,49 of the unrounded amounts.
TEST_F(StampaStatistiche, TotalsAddTheFiguresAsTheLinesPrintThem)
{
    for (int i = 0; i < 3; ++i)
        statistica({.cliente = QString::number(i + 1).rightJustified(6, u'0'), .quantita = 1.125, .importo = 10000,
                    .cambio = 1936.27});
    const QString riga = vb::Format(1.125, u"###,###,##0.00"_s).rightJustified(14) + u' ' + u"5,16"_s.rightJustified(14);
    // The quantity is rounded before it is multiplied. At 1,13 a line the total is 3,39, while the
    // unrounded 1,125 would add up to 3,375.
    const QString totale = vb::Format(FunzioniComuni::ArrotondaDecimali(1.125, 2) * 3, u"###,###,##0.00"_s).rightJustified(14)
                           + u' ' + u"15,48"_s.rightJustified(14);
    const QStringList analitiche = corpo(stampa(analitica()).pages[0]);
    ASSERT_GE(analitiche.size(), 8) << analitiche.join(u'\n').toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(analitiche[i].endsWith(riga)) << analitiche[i].toStdString();
    EXPECT_EQ(analitiche[5], QString(46, u' ') + u"TOTALE PARZIALE "_s + totale);
    EXPECT_TRUE(analitiche.last().endsWith(u"TOTALI RIEPILOGATIVI: "_s + totale)) << analitiche.last().toStdString();
    const QStringList sintetiche = corpo(stampa(sintetica()).pages[0]);
    ASSERT_GE(sintetiche.size(), 3) << sintetiche.join(u'\n').toStdString();
    // The synthetic print has one line for the article, which must still be the sum of the three
    // rounded rows.
    EXPECT_TRUE(sintetiche[0].endsWith(totale)) << sintetiche[0].toStdString();
    EXPECT_TRUE(sintetiche.last().endsWith(u"TOTALI RIEPILOGATIVI: "_s + totale)) << sintetiche.last().toStdString();
}

TEST_F(StampaStatistiche, TitlesAndTheEmptyTable)
{
    Statistiche::Selezioni s;
    EXPECT_EQ(Statistiche::TitoloStampa(s), u"STAMPA SINTETICA DELLE VENDITE PER ARTICOLO"_s);
    s.tipo = Statistiche::Tipo::Acquisti;
    s.per = Statistiche::Raggruppamento::Cliente;
    s.analitica = true;
    EXPECT_EQ(Statistiche::TitoloStampa(s), u"STAMPA ANALITICA DEGLI ACQUISTI PER CLIENTE"_s);
    s.per = Statistiche::Raggruppamento::Zona;
    EXPECT_EQ(Statistiche::TitoloStampa(s), u"STAMPA ANALITICA DEGLI ACQUISTI PER ZONA/SOTT."_s);

    // No row was added in this test, so the print finds the table empty.
    const printer::Document &d = stampa(sintetica());
    EXPECT_FALSE(stampato_);
    // A document without pages and one with a blank page are both accepted, as long as nothing was
    // drawn.
    EXPECT_TRUE(d.pages.empty() || d.pages[0].items.empty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Nessun dato da stampare!"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Statistiche"_s);
}
