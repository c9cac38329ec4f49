// The article selection reports: the stock reports' mode tests without a
// window, their pages (line 43 opens page 2, no page with a header alone),
// and the price-list print: discounted price in cascade, second unit, the
// obsolete left out, a heading per group, the group refresh in one
// transaction; the window's modes.
#include "fixture.h"
#include "StampaSelezioni.h"
#include "VariabiliGlobali.h"
#include "frmSelezioniStampaArticoli.h"
#include "render.h"
#include "support/Messaggi.h"
#include "support/PagineAttese.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

using namespace articles;

// Calls DaStampare directly on records built in memory, without a database. One selection is
// reused from mode to mode, so its fields carry over: a case moved elsewhere must set its own
// mode, date and control.
TEST(RegoleSelezioni, ModeTests)
{
    // A fixed day keeps the ages below the same whenever the test runs.
    const QDate oggi(2025, 6, 30);
    // Builds a record last sold the given number of days before the fixed day, with its limit in
    // months.
    const auto venduto = [&oggi](int giorni, double mesi) {
        ScortaArticolo a;
        a.ultimaVendita = oggi.addDays(-giorni);
        a.maxMesi = mesi;
        return a;
    };
    SceltaScorte s;
    s.oggi = oggi;
    s.modo = Invenduto;
    // 61 days before 30 June is 30 April, two calendar months exactly, and is not yet over the
    // limit of 2. 90 days before is 1 April, which is.
    EXPECT_FALSE(DaStampare(s, venduto(61, 2)));
    EXPECT_TRUE(DaStampare(s, venduto(90, 2)));
    EXPECT_FALSE(DaStampare(s, venduto(900, 0)));   // no limit
    // Its last sale stays an invalid QDate, that is, never sold. Such an article is left out both
    // here, despite its limit of 1 month, and in the mode with a date below.
    ScortaArticolo mai;
    mai.maxMesi = 1;
    EXPECT_FALSE(DaStampare(s, mai));
    s.modo = InvendutoDallaData;
    s.dallaData = QDate(2025, 6, 1);
    // 30 days before is 31 May, earlier than 1 June, so the article is kept. The limit of 0
    // months, which excluded it in the previous mode, plays no part in this one.
    EXPECT_TRUE(DaStampare(s, venduto(30, 0)));
    EXPECT_FALSE(DaStampare(s, venduto(29, 0)));   // sold on that date
    EXPECT_FALSE(DaStampare(s, mai));

    // One record whose two quantities fall on different sides of the minimum: 10 is not under 5,
    // while 10 - 6 = 4 is. Both are above the maximum of 3.
    ScortaArticolo q;
    q.carichi = 10;       // Esistenza 10
    q.impegnato = 6;      // Disponibilità 4
    q.scortaMinima = 5;
    q.scortaMassima = 3;
    s.modo = SottoScorta;
    // For the minimum, one quantity under it is enough with ControlloEntrambi: 4 is under 5,
    // although 10 is not.
    for (auto [controllo, atteso] : {std::pair{ControlloEsistenza, false}, {ControlloDisponibilita, true}, {ControlloEntrambi, true}}) {
        s.controllo = controllo;
        EXPECT_EQ(DaStampare(s, q), atteso) << controllo;
    }
    s.modo = SopraScorta;
    // With a maximum of 3 all three controls agree, since 10 and 4 are both above it. This alone
    // would not show how ControlloEntrambi combines them; the next case does.
    for (auto [controllo, atteso] : {std::pair{ControlloEsistenza, true}, {ControlloDisponibilita, true}, {ControlloEntrambi, true}}) {
        s.controllo = controllo;
        EXPECT_EQ(DaStampare(s, q), atteso) << controllo;
    }
    q.scortaMassima = 5;   // above only by Esistenza: "Entrambi" needs both
    s.controllo = ControlloEntrambi;
    // 10 is above 5 but 4 is not. The two modes differ here: either quantity will do for the
    // minimum, both are needed for the maximum.
    EXPECT_FALSE(DaStampare(s, q));
    s.modo = OrdinatoImpegnato;
    // Nothing committed or ordered: left out until ancheZero is set. The record above passes
    // without it, having 6 committed.
    ScortaArticolo zero;
    EXPECT_FALSE(DaStampare(s, zero));
    EXPECT_TRUE(DaStampare(s, q));
    s.ancheZero = true;
    EXPECT_TRUE(DaStampare(s, zero));
}

TEST(RegoleSelezioni, PricesOfTheList)
{
    // The second discount applies to what the first one leaves: 100 less 10% is 90, less 5% is
    // 85.5. Adding the two percentages would give 85.
    EXPECT_DOUBLE_EQ(PrezzoScontato(100, 10, 5), 85.5);
    EXPECT_DOUBLE_EQ(PrezzoScontato(100, 0, 0), 100);
    EXPECT_DOUBLE_EQ(PrezzoSecondaUnita(12, 24), 0.5);
    // A multiplier of 0 returns the price unchanged instead of dividing by it.
    EXPECT_DOUBLE_EQ(PrezzoSecondaUnita(12, 0), 12);
}

namespace {

// Empties the stock records and leaves the article registry as it is, so the stock tests see the
// records that scorte() adds, while the price-list test works on articles already there.
class Selezioni : public ArticoliTest {
protected:
    Selezioni()
    {
        auto &c = FunzioniComuni::Contesto();
        c.SimboloValutaConto = QStringLiteral("EUR");
        // The prices expected below, such as 85,500 and 0,500, have three decimals because of this
        // setting.
        c.DecimaliPrezzi = 3;
        TestCompany::clearTable(QStringLiteral("Contabile Articoli"));
    }
    // Three padded digits keep text order and number order the same, so codice(42) works as an
    // upper bound for the first 42 articles.
    static QString codice(int i) { return QStringLiteral("SC%1").arg(i, 3, 10, QLatin1Char('0')); }
    // `n` articles with stock records, each committed 1; one article without a stock record.
    static void scorte(int n)
    {
        // Runs one past n: scorte(43) also adds SC044 to the registry, without a stock record. n +
        // 1 must stay below 999, as SC999 is added separately at the end.
        for (int i = 1; i <= n + 1; ++i) {
            TestCompany::addRow(QStringLiteral("Anagrafica Articoli"), {{QStringLiteral("Codice Articolo"), codice(i)},
                                                                        {QStringLiteral("Descrizione articolo"), QStringLiteral("Scorta %1").arg(i)},
                                                                        {QStringLiteral("Unità di Misura"), QStringLiteral("NR")},
                                                                        {QStringLiteral("Codice Gruppo"), QStringLiteral("FE")},
                                                                        {QStringLiteral("Codice Sottogruppo"), QStringLiteral("VIT")},
                                                                        {QStringLiteral("Scorta Minima"), 5.0}});
            // Committed and ordered are not zero, so each of these records passes the
            // OrdinatoImpegnato mode without ancheZero.
            if (i <= n)
                TestCompany::addRow(QStringLiteral("Contabile Articoli"), {{QStringLiteral("Codice Articolo"), codice(i)},
                                                                           {QStringLiteral("Quantità Carichi"), 10.0},
                                                                           {QStringLiteral("Quantità Impegnato"), 1.0},
                                                                           {QStringLiteral("Quantità Ordinato"), 2.5},
                                                                           {QStringLiteral("Data Ultima Vendita"), QDate(2024, 12, 31)}});
        }
        // Committed and ordered: every stock record but the article without one.
        TestCompany::addRow(QStringLiteral("Anagrafica Articoli"), {{QStringLiteral("Codice Articolo"), QStringLiteral("SC999")},
                                                                    {QStringLiteral("Descrizione articolo"), QStringLiteral("Senza scheda")}});
    }
    const printer::Document *stampaScorte(const SceltaScorte &s, EsitoReport atteso = EsitoReport::Stampato)
    {
        // Recorded prints are cleared first, so front() is this run's document and a pointer from
        // an earlier call must no longer be used.
        stampante.stampe.clear();
        Copione copione;
        copione.poi(pagine::allaStampante());
        prompter.answer(forms::vbYes);   // the page turned to landscape
        EXPECT_EQ(StampaScorte(s, QStringLiteral("Stampa ordinato/impegnato")), atteso);
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.front().documento;
    }
    // Unlike the stock reports, no answer is queued here, because the price list does not turn the
    // page. An empty selection is not foreseen: the helper expects a print each time.
    const printer::Document *stampaListini(const SceltaListini &s)
    {
        stampante.stampe.clear();
        Copione copione;
        copione.poi(pagine::allaStampante());
        EXPECT_EQ(StampaListini(s), EsitoReport::Stampato);
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.front().documento;
    }
    // Counts the texts with the given beginning. With "SC" the case matters: the descriptions
    // "Scorta 1" and so on are not counted.
    static int righe(const printer::Page &p, const QString &inizio)
    {
        int n = 0;
        for (const printer::Item &i : p.items)
            if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->text.startsWith(inizio))
                ++n;
        return n;
    }
    // Returns the texts printed on one line of the page. The small tolerance absorbs rounding in
    // the positions; looking up a code's y first ties the prices found to that article.
    static QStringList testi(const printer::Page &p, double y)
    {
        QStringList r;
        for (const printer::Item &i : p.items)
            if (const auto *t = std::get_if<printer::TextItem>(&i); t && qAbs(t->y - y) < 0.01)
                r << t->text.trimmed();
        return r;
    }
};

} // namespace

TEST_F(Selezioni, StockLine43OpensPage2)
{
    // 43 articles have a stock record and a page takes 42 lines, so SC043 opens page 2.
    scorte(43);
    SceltaScorte s;
    s.modo = OrdinatoImpegnato;
    const printer::Document *d = stampaScorte(s);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    EXPECT_EQ(righe(d->pages[0], QStringLiteral("SC")), 42);
    EXPECT_EQ(righe(d->pages[1], QStringLiteral("SC")), 1);
    EXPECT_EQ(d->pages[0].findTextContaining(QStringLiteral("SC999")), nullptr) << "no stock record, never listed";
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("ordinato_impegnato_43.txt")));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/ordinato_impegnato.pdf"));
    // 42 fill a page exactly: one page.
    s.filtri.aCodice = codice(42);
    d = stampaScorte(s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 1);
    // Nothing kept: the message, no document.
    prompter.clear();
    // scorte() sets no limit of unsold months, and without a limit this mode keeps no article,
    // whatever the date of its last sale.
    s.modo = Invenduto;
    EXPECT_EQ(stampaScorte(s, EsitoReport::NessunaRiga), nullptr);
    // The message is at index 1 because another prompt comes before it. The helper therefore
    // queues its answer even for a run that ends up printing nothing.
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Nessun dato da stampare."), forms::vbExclamation, QStringLiteral("Stampa ordinato/impegnato")));
}

TEST_F(Selezioni, UnsoldFromADatePrintsTheStoredDate)
{
    scorte(2);
    SceltaScorte s;
    s.modo = InvendutoDallaData;
    // The records were last sold on 31/12/2024, the day before this date, so they are kept; a sale
    // on the date itself would exclude them.
    s.dallaData = QDate(2025, 1, 1);
    s.oggi = QDate(2025, 1, 31);
    const printer::Document *d = stampaScorte(s);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->pages[0].findTextContaining(QStringLiteral("31/12/2024")), nullptr);
    EXPECT_NE(d->pages[0].findTextContaining(QStringLiteral("INVENDUTO DAL 01/01/2025")), nullptr);
}

TEST_F(Selezioni, PriceListByGroupWithDiscountsAndSecondUnit)
{
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    // Values for the cascade: 100 less 10% and then 5% must print as 85,500.
    db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 100, [Sconto 1] = 10, [Sconto 2] = 5 "
                              "WHERE [Codice Articolo] = 'VT0435TC' AND [Numero Listino] = '01'"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET Obsoleto = True WHERE [Codice Articolo] = 'BU0825ZN'"));
    // A row of an article no longer in the registry, with stale group fields.
    TestCompany::addRow(QStringLiteral("Prezzi Di Listino"), {{QStringLiteral("Codice Articolo"), QStringLiteral("GONE")},
                                                             {QStringLiteral("Numero Listino"), QStringLiteral("01")},
                                                             {QStringLiteral("Prezzo"), 3.0},
                                                             {QStringLiteral("Codice Gruppo"), QStringLiteral("ZZ")}});
    SceltaListini s;
    s.ordine = PerGruppo;
    s.completa = true;
    s.sconti = true;
    // Typed without the leading zero, while the rows hold '01': the bound has to find the list all
    // the same.
    s.daListino = QStringLiteral("1");
    s.aListino = QStringLiteral("1");
    s.filtri.gruppo = QStringLiteral("FE");
    const printer::Document *d = stampaListini(s);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("listini_gruppi.txt")));
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/listini_gruppi.pdf"));
    const printer::TextItem *vt = d->pages[0].findTextContaining(QStringLiteral("VT0435TC"));
    ASSERT_NE(vt, nullptr);
    // The price is looked for on the article's own line, so an equal figure elsewhere on the page
    // cannot satisfy the check.
    const QStringList riga = testi(d->pages[0], vt->y);
    EXPECT_TRUE(riga.contains(QStringLiteral("85,500"))) << riga.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(riga.contains(QStringLiteral("10,00")));
    EXPECT_EQ(d->pages[0].findTextContaining(QStringLiteral("BU0825ZN")), nullptr) << "obsolete";
    // A heading per group and sub-group: FE/FIS, FE/SER, FE/UTE, FE/VIT.
    for (const char *h : {"FERRAMENTA/TASSELLI E FISSAGGI", "FERRAMENTA/SERRATURE E LUCCHETTI", "FERRAMENTA/UTENSILI MANUALI",
                          "FERRAMENTA/VITERIA E BULLONERIA"})
        EXPECT_NE(d->pages[0].findTextContaining(QString::fromUtf8(h)), nullptr) << h;
    // The refresh touched every row, the article gone got empty group fields.
    EXPECT_EQ(campo(QStringLiteral("Prezzi Di Listino"), QStringLiteral("GONE"), QStringLiteral("Codice Gruppo"), QStringLiteral("Codice Articolo")),
              QString());
    // The count is not limited to one list: both price rows of the article must carry FIS, though
    // the run printed list 1 alone. The refresh does not follow the selection being printed.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Prezzi Di Listino] WHERE [Codice Articolo] = 'TA08NY' AND [Codice Sottogruppo] = 'FIS'")), 2);

    // The second unit: 12 by 24 gives 0,5; a multiplier of 0 leaves the price.
    db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 12 WHERE [Numero Listino] = '02' AND [Codice Articolo] IN ('VT0435TC', 'DA08ZN')"));
    // 12 divided by 24 gives the 0,500 expected below for VT0435TC. DA08ZN keeps its own
    // multiplier and its price of 12.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET Moltiplicatore = 24 WHERE [Codice Articolo] = 'VT0435TC'"));
    // A new selection, so the discounts, the group and the complete layout of the first print do
    // not carry over.
    SceltaListini u;
    u.secondaUnita = true;
    u.daListino = QStringLiteral("02");
    u.aListino = QStringLiteral("02");
    u.filtri.daCodice = QStringLiteral("DA08ZN");
    u.filtri.aCodice = QStringLiteral("VT0435TC");
    u.filtri.sottogruppo = QStringLiteral("VIT");
    d = stampaListini(u);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(testi(d->pages[0], d->pages[0].findTextContaining(QStringLiteral("VT0435TC"))->y).contains(QStringLiteral("0,500")));
    EXPECT_TRUE(testi(d->pages[0], d->pages[0].findTextContaining(QStringLiteral("DA08ZN"))->y).contains(QStringLiteral("12,000")));
    EXPECT_NE(d->pages[0].findTextContaining(QStringLiteral("Prezzo 2^UM")), nullptr);
}

TEST_F(Selezioni, TheWindowShowsTheFrameOfItsMode)
{
    // Set before the window opens, since its caption and visible frame depend on it.
    VariabiliGlobali::SelezioneStampa = QStringLiteral("Listini");
    auto *f = apri<frmSelezioniStampaArticoli>(QStringLiteral("frmSelezioniStampaArticoli"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Stampa listini"));
    EXPECT_TRUE(f->frameListino->isVisible());
    // In Qt a widget is visible only if its parents are too. The check on frameListino shows that
    // the window is displayed, so a false here is due to the frame itself.
    EXPECT_FALSE(f->frameScorta->isVisible());
    // Prices alone force the complete layout and lock the synthetic one; the second click has to
    // unlock it.
    f->chkSoloPrezzi->click();
    EXPECT_TRUE(f->optListiniCompleta->isChecked());
    EXPECT_FALSE(f->optListiniSintetica->isEnabled());
    f->chkSoloPrezzi->click();
    EXPECT_TRUE(f->optListiniSintetica->isEnabled());
    // The first window is closed before the mode changes, so that the next opening takes up the
    // new one.
    f->Unload();
    VariabiliGlobali::SelezioneStampa = QStringLiteral("Invenduto");
    auto *g = apri<frmSelezioniStampaArticoli>(QStringLiteral("frmSelezioniStampaArticoli"));
    EXPECT_EQ(g->Caption(), QStringLiteral("Stampa invenduto"));
    EXPECT_TRUE(g->frameInvenduto->isVisible());
    EXPECT_FALSE(g->txtDataInvenduto->isEnabled());
    // The date can be typed once this option is chosen; until then its field is disabled.
    g->optInvendutoDa->click();
    EXPECT_TRUE(g->txtDataInvenduto->isEnabled());
    prompter.clear();
    // The option is chosen but the date is still empty, so the print must stop at the message. No
    // printer steps are prepared because none should be reached.
    g->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("CAMPO OBBLIGATORIO!"), forms::vbExclamation, QStringLiteral("STAMPA - Invenduto dalla data")));
}
