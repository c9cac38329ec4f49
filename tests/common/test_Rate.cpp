// The instalments of a payment term: shares by the first-instalment flag,
// the rounding residue, the due-date walk with its excluded months, and the
// charge of bank receipts and bills of exchange. Plain computations: no
// database but the payment term reader at the end.
#include "FunzioniComuniRate.h"
#include "fixture.h"
#include <QStringList>
#include <cmath>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

// The format is strict: text that does not match day/month/year gives an invalid QDate rather than
// an error, so a mistyped date in the tables shows up as a wrong or empty due date.
QDate d(const char *testo) { return QDate::fromString(QString::fromLatin1(testo), u"dd/MM/yyyy"_s); }

// One row of the instalment table. Rows are aggregate-initialised by position, so a new field
// belongs at the end with a default, or every row has to change.
struct CasoRate {
    const char *nome;
    CondizioniPagamento termine;
    // In order: the total left to pay, the VAT and the expenses. The total already includes the
    // other two: for "SS" with 1250, 220 and 30 over three instalments, the first is 220 + 30 =
    // 250 and the other two share 1250 - 250 = 1000, 500 each.
    ImportiDaRateizzare importi;
    const char *inizio;
    // Two excluded months and the day used in the month that follows; a month of 0 excludes
    // nothing. Only the reported date moves, not the running one: from 15/07 with 31 days the walk
    // reaches 15/08, August is excluded so 10/09 is reported, and the next 31 days still count
    // from 15/08, giving 15/09.
    MesiEsclusi mesi;
    RegoleRate regole;
    // Amounts are written as toPlainString gives them, without trailing zeros: "50", not "50.00".
    QStringList attese;   // "dd/mm/yyyy importo", in order
    // True for the rows where a single instalment is due under "IV" or "SS", even when that
    // instalment happens to cover the whole amount.
    bool insufficienti = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoRate; without it a failing parameter is printed as raw bytes.
void PrintTo(const CasoRate &c, std::ostream *os) { *os << c.nome; }

// With the defaults both steps are 0, so every instalment falls on the start date and a row can
// test the shares alone. The fixed day matters only for "GF".
CondizioniPagamento termine(const char *flagPrima, int rate, const char *flagInizio = "DF", int primo = 0,
                            int periodo = 0, int giornoFisso = 15)
{
    // TipoPagamento is left unset here; the loop over down payments fills it in itself because it
    // also computes charges.
    CondizioniPagamento c;
    c.FlagPrimaRata = QString::fromLatin1(flagPrima);
    c.NumeroRate = rate;
    c.FlagInizio = QString::fromLatin1(flagInizio);
    c.GiorniInizio = primo;
    c.Periodicita = periodo;
    c.GiornoFisso = giornoFisso;
    return c;
}

// The first value is the number of decimals, which sets the residue unit (2 gives 0.01, 0 gives
// 1). The second decides whether a day cut to a shorter month stays cut for the later maturities;
// it shows only where excluded months are in play.
const RegoleRate kEuro{2, false};
const RegoleRate kGeneratore{2, true};

// The residue is handed out one unit at a time from the first instalment, skipping any it would
// push across 0. For 0.10 under "IV" over seven with no VAT, the first is 0 and the others 0.10 /
// 6, rounded to 0.02. They total 0.12, so two units come back: the first instalment is skipped,
// the second and third drop to 0.01. A first part of the opposite sign to the total is dropped for
// an even split: 100 with VAT -300 over three would start at 133.33 - 300, so it becomes 33.34,
// 33.33, 33.33.
const CasoRate kCasiRate[] = {
    {"NO splits evenly, residue to the first", termine("NO", 3), {100, 0, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 33.34", "10/01/2025 33.33", "10/01/2025 33.33"}},
    {"a negative residue takes a unit off", termine("NO", 3), {200, 0, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 66.66", "10/01/2025 66.67", "10/01/2025 66.67"}},
    {"a supplier's negative amount", termine("NO", 3), {-100, 0, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 -33.34", "10/01/2025 -33.33", "10/01/2025 -33.33"}},
    {"no decimals: the unit is 1", termine("NO", 3), {100000, 0, 0}, "10/01/2025", {}, {0, false},
     {"10/01/2025 33334", "10/01/2025 33333", "10/01/2025 33333"}},
    {"CI: the first with the VAT", termine("CI", 2), {1220, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 720", "10/01/2025 500"}},
    {"SS: the first is VAT and expenses", termine("SS", 3), {1250, 220, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 250", "10/01/2025 500", "10/01/2025 500"}},
    {"SP: the first with the expenses", termine("SP", 2), {130, 22, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 80", "10/01/2025 50"}},
    {"SI: the first with expenses and VAT", termine("SI", 2), {152, 22, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 102", "10/01/2025 50"}},
    {"IV with one instalment: the VAT and one residue unit", termine("IV", 1), {300, 220, 0}, "10/01/2025", {},
     kEuro, {"10/01/2025 220.01"}, true},
    {"SS with one instalment", termine("SS", 1), {250, 220, 30}, "10/01/2025", {}, kEuro, {"10/01/2025 250"}, true},
    {"IV with two", termine("IV", 2), {1220, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 220", "10/01/2025 1000"}},
    {"a unit taken back passes the instalment it would carry below 0", termine("IV", 3), {1000.01, 0, 0},
     "10/01/2025", {}, kEuro, {"10/01/2025 0", "10/01/2025 500", "10/01/2025 500.01"}},
    {"a unit given back passes the instalment it would carry above 0", termine("IV", 3), {-1000.01, 0, 0},
     "10/01/2025", {}, kEuro, {"10/01/2025 0", "10/01/2025 -500", "10/01/2025 -500.01"}},
    {"each instalment takes one unit at most", termine("IV", 7), {0.1, 0, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 0", "10/01/2025 0.01", "10/01/2025 0.01", "10/01/2025 0.02", "10/01/2025 0.02", "10/01/2025 0.02",
      "10/01/2025 0.02"}},
    // A down payment that leaves less to pay than the VAT and the expenses:
    // the first instalment carries what is left, the others nothing.
    {"CI: the VAT beyond what is left to pay", termine("CI", 2), {120, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 120", "10/01/2025 0"}},
    {"IV: the VAT beyond what is left to pay", termine("IV", 3), {120, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 120", "10/01/2025 0", "10/01/2025 0"}},
    {"SS: VAT and expenses beyond it", termine("SS", 3), {120, 220, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 120", "10/01/2025 0", "10/01/2025 0"}},
    {"SI: VAT and expenses beyond it", termine("SI", 2), {120, 220, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 120", "10/01/2025 0"}},
    {"SP: the expenses beyond it", termine("SP", 2), {20, 0, 30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 20", "10/01/2025 0"}},
    {"IV with one instalment, the VAT beyond it", termine("IV", 1), {120, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 120"}, true},
    {"nothing left to pay", termine("CI", 2), {0, 220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 0", "10/01/2025 0"}},
    {"a credit note keeps its negative instalments", termine("CI", 2), {-1220, -220, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 -720", "10/01/2025 -500"}},
    {"a credit note whose VAT passes its amount", termine("SI", 2), {-120, -220, -30}, "10/01/2025", {}, kEuro,
     {"10/01/2025 -120", "10/01/2025 0"}},
    // A negative VAT that leaves the first instalment above 0 stays with it.
    {"CI: a negative VAT the first instalment bears", termine("CI", 2), {878, -22, 0}, "10/01/2025", {}, kEuro,
     {"10/01/2025 428", "10/01/2025 450"}},
    {"CI: a negative VAT beyond the first instalment's share", termine("CI", 3), {100, -300, 0}, "10/01/2025", {},
     kEuro, {"10/01/2025 33.34", "10/01/2025 33.33", "10/01/2025 33.33"}},
    {"DF: multiples of 30 are months, from the running date", termine("NO", 2, "DF", 60, 30), {100, 0, 0},
     "31/01/2025", {}, kEuro, {"31/03/2025 50", "30/04/2025 50"}},
    {"DF: other steps are days", termine("NO", 2, "DF", 45, 10), {100, 0, 0}, "20/01/2025", {}, kEuro,
     {"06/03/2025 50", "16/03/2025 50"}},
    {"FM: the end of the running date's month", termine("NO", 1, "FM", 45), {100, 0, 0}, "20/01/2025", {}, kEuro,
     {"31/03/2025 100"}},
    {"FM: February of a leap year", termine("NO", 2, "FM", 30, 30), {100, 0, 0}, "31/01/2024", {}, kEuro,
     {"29/02/2024 50", "31/03/2024 50"}},
    {"GF: past the day moves a month", termine("NO", 1, "GF", 30, 0, 10), {100, 0, 0}, "15/02/2025", {}, kEuro,
     {"10/04/2025 100"}},
    {"GF: the day cut to a leap February", termine("NO", 1, "GF", 30, 0, 31), {100, 0, 0}, "20/01/2024", {},
     kEuro, {"29/02/2024 100"}},
    {"GF: day 0 lands on the 1st of the next month", termine("NO", 1, "GF", 0, 0, 0), {100, 0, 0}, "01/03/2025",
     {}, kEuro, {"01/04/2025 100"}},
    {"DD counts from the date given", termine("NO", 1, "DD", 30), {100, 0, 0}, "15/05/2025", {}, kEuro,
     {"15/06/2025 100"}},
    {"August excluded, day 10", termine("NO", 2, "DF", 31, 31), {100, 0, 0}, "15/07/2025", {8, 0, 10}, kEuro,
     {"10/09/2025 50", "15/09/2025 50"}},
    {"August excluded for FM", termine("NO", 1, "FM", 30), {100, 0, 0}, "15/07/2025", {0, 8, 5}, kEuro,
     {"05/09/2025 100"}},
    {"day 0 of the next month is the 1st", termine("NO", 1, "DF", 31), {100, 0, 0}, "15/07/2025", {8, 0, 0},
     kEuro, {"01/09/2025 100"}},
    // Day 31 becomes 30 in September; the generator keeps 30 for the
    // December maturity, the documents give January its 31.
    {"the limited day kept for the run", termine("NO", 5, "DF", 31, 30), {500, 0, 0}, "15/07/2025", {8, 12, 31},
     kGeneratore,
     {"30/09/2025 100", "15/09/2025 100", "15/10/2025 100", "15/11/2025 100", "30/01/2026 100"}},
    {"the limited day for one maturity only", termine("NO", 5, "DF", 31, 30), {500, 0, 0}, "15/07/2025",
     {8, 12, 31}, kEuro,
     {"30/09/2025 100", "15/09/2025 100", "15/10/2025 100", "15/11/2025 100", "31/01/2026 100"}},
};

// The instantiated suite is named Piano/Rate, so the plain TEST(Rate, ...) further down can use
// the same name without mixing two fixtures in one suite.
class Rate : public testing::TestWithParam<CasoRate> {};

TEST_P(Rate, SharesAndDueDates)
{
    const CasoRate &c = GetParam();
    SCOPED_TRACE(c.nome);
    const PianoRate piano = CalcolaRate(c.termine, c.importi, d(c.inizio), c.mesi, c.regole);
    QStringList rate;
    for (const Rata &r : piano.Rate)
        rate << r.Scadenza.toString(u"dd/MM/yyyy"_s) + u' ' + r.Importo.toPlainString();
    // Joining the plan into one text checks count, order, dates and amounts together, and a
    // failure shows the two whole plans side by side.
    EXPECT_EQ(rate.join(u" | "_s).toStdString(), c.attese.join(u" | "_s).toStdString());
    EXPECT_EQ(piano.RateInsufficienti, c.insufficienti);
}

// Tests are named by row index because GoogleTest accepts only letters, digits and underscores in
// names, which the descriptions break. Inserting a row renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Piano, Rate, testing::ValuesIn(kCasiRate),
                         [](const testing::TestParamInfo<CasoRate> &i) { return std::to_string(i.index); });

// The charges, with the fixed amounts given per case.
struct CasoSpesa {
    const char *nome;
    const char *tipo;
    double importo;
    double attesa;
    // Left out, the rules are those of a positive document, for which an amount below 0 bears no
    // charge.
    RegoleSpese regole = {};
};

// Brackets and stamp values shared by the charge tests, chosen so that each expected figure can be
// worked out by hand.
ImportiFissi fissi()
{
    ImportiFissi f;
    // Limits and fees pair up by position, and a limit belongs to its own bracket: 100 pays 1, 150
    // falls under 500 and pays 2, 2000 reaches the eighth and pays 7.5.
    f.FinoA = {Currency(100), Currency(500), Currency(600), Currency(700), Currency(800), Currency(900),
               Currency(1000), Currency(10000)};
    f.Importo = {Currency(1), Currency(2), Currency(3), Currency(3), Currency(3), Currency(3), Currency(3),
                 Currency(7.5)};
    // Per mille, applied to the amount plus its own stamp: 1000 gives 12, then 1012 gives 12.144,
    // which the 0.50 step raises to 12.50. At 10 the result stays under the minimum, so 1 is
    // charged.
    f.BolloTrattaItaliana = 12;
    f.ArrotondamentoBolloTratta = Currency(0.5);
    f.ValoreMinimoBolloTratta = Currency(1);
    return f;
}

// The last value marks a negative document: charges are worked out on the size of the amount and
// come back negative. An amount whose sign disagrees with the document is charged nothing.
const RegoleSpese kNegativo{1, Currency(1), true};

// For the document at rate 2, 2000 gives 24, then 2024 gives 24.288; the doubled step of 1 raises
// it to 25, where a step of 0.50 would have stopped at 24.50.
const CasoSpesa kSpese[] = {
    {"RB: the first bracket not below", "RB", 150, 2},
    {"RB: on the limit", "RB", 100, 1},
    {"RB: the eighth bracket", "RB", 2000, 7.5},
    {"RB: above every limit", "RB", 10000.01, 0},
    {"RB: a negative document's amount by its size, the fee negative", "RB", -150, -2, kNegativo},
    {"RB: below 0 in a positive document, no fee", "RB", -0.01, 0},
    {"RB: above 0 in a negative document, no fee", "RB", 0.01, 0, kNegativo},
    {"TR: 1000 at 12 per mille, step 0,50", "TR", 1000, 12.5},
    {"TR: a negative bill", "TR", -1000, -12.5, kNegativo},
    {"TR: below 0 in a positive document, not even the minimum", "TR", -1000, 0},
    {"TR: the minimum", "TR", 10, 1},
    {"TR: the minimum of a negative bill stays negative", "TR", -10, -1, kNegativo},
    {"TR: a document at rate 2 doubles step and minimum", "TR", 2000, 25, {2, Currency(1)}},
    {"RD: no charge", "RD", 1000, 0},
    {"RB: an instalment of 0 bears no fee", "RB", 0, 0},
    {"TR: an instalment of 0 bears no stamp, not even the minimum", "TR", 0, 0},
};

TEST(SpesaRata, BracketsAndStampDuty)
{
    const ImportiFissi f = fissi();
    for (const CasoSpesa &c : kSpese) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SpesaRata(QString::fromLatin1(c.tipo), Currency(c.importo), f, c.regole), Currency(c.attesa));
    }
}

TEST(SpesaRata, AZeroStepIsTheCallersStepAndEmptyAmountsChargeNothing)
{
    ImportiFissi f = fissi();
    f.ArrotondamentoBolloTratta = Currency();
    // 1012 x 12 / 1000 = 12,144: up to the next unit, or the next cent.
    EXPECT_EQ(SpesaRata(u"TR"_s, Currency(1000), f, {1, Currency(1)}), Currency(13));
    // Rounding goes up, not to the nearest: 12.144 becomes 12.15, where the nearest cent would be
    // 12.14.
    EXPECT_EQ(SpesaRata(u"TR"_s, Currency(1000), f, {1, Currency(0.01)}), Currency(12.15));

    // No brackets and no stamp rate are filled in, so neither kind of charge may appear, whatever
    // the amount.
    const ImportiFissi vuoti;
    EXPECT_EQ(SpesaRata(u"RB"_s, Currency(150), vuoti, {}), Currency());
    EXPECT_EQ(SpesaRata(u"TR"_s, Currency(1000), vuoti, {}), Currency());
}

// Whatever the down payment leaves, for every flag that gives the first
// instalment a part of its own and for bank receipts and bills: while
// something is left to pay no instalment, and no charge, is below 0, and the
// instalments add up to what is left (but for the one-instalment "IV" and
// "SS", which are incomplete by design and say so).
TEST(Rate, ADownPaymentNeverMakesAnInstalmentBelowZero)
{
    const ImportiFissi f = fissi();
    for (const char *flag : {"CI", "IV", "SS", "SI", "SP", "NO"})
        for (const char *tipo : {"RB", "TR"})
            for (int rate = 1; rate <= 4; ++rate)
                for (double daPagare : {0.01, 20.0, 120.0, 249.99, 250.0, 1000.0})
                    for (const auto &[iva, spese] : {std::pair{220.0, 30.0}, std::pair{0.0, 30.0}, std::pair{220.0, 0.0}, std::pair{-300.0, 0.0}})
                        for (int decimali : {2, 0}) {
                            CondizioniPagamento t = termine(flag, rate);
                            t.TipoPagamento = QString::fromLatin1(tipo);
                            // Without decimals the amount must be whole, or whole instalments
                            // could not add up to it. Rounding turns 0.01 into 0, so the loop also
                            // covers a document with nothing left to pay.
                            const Currency n(decimali ? daPagare : std::round(daPagare));
                            const PianoRate piano =
                                CalcolaRate(t, {n, Currency(iva), Currency(spese)}, d("10/01/2025"), {}, {decimali, true});
                            // Names the combination in every failure message; with over two
                            // thousand of them the values alone would not tell which one broke.
                            SCOPED_TRACE(std::string(flag) + " " + tipo + " x" + std::to_string(rate) + " "
                                         + n.toPlainString().toStdString() + " V " + std::to_string(iva) + " S "
                                         + std::to_string(spese) + " dec " + std::to_string(decimali));
                            // Instalments of 0 still count: the plan keeps the number the term
                            // asks for even when the first one takes everything.
                            ASSERT_EQ(piano.Rate.size(), rate);
                            Currency somma;
                            for (const Rata &r : piano.Rate) {
                                EXPECT_GE(r.Importo, Currency());
                                EXPECT_GE(SpesaRata(t.TipoPagamento, r.Importo, f, {}), Currency());
                                somma += r.Importo;
                            }
                            // A single "IV" instalment carries only the VAT, so its sum may fall
                            // short of the amount; the flag is what excuses it. Every other plan
                            // must match exactly, with no tolerance.
                            if (!piano.RateInsufficienti) {
                                EXPECT_EQ(somma, n);
                            }
                        }
}

// Unlike the tests above, these read the demonstration company's tables, so they need its fixture.
class CondizioniPagamentoTest : public AziendaDemo {};

TEST_F(CondizioniPagamentoTest, NullFieldsGiveTheirDefaults)
{
    // The empty flag and the count of 0 are there beside the nulls because they must fall back in
    // the same way, to "NO" and to one instalment.
    aggiungi(u"Pagamenti"_s, {{u"Codice Pagamento"_s, u"099"_s}, {u"Tipo Pagamento"_s, vb::Variant::null()},
                              {u"Flag Inizio Scadenza"_s, vb::Variant::null()}, {u"Flag prima rata"_s, u""_s},
                              {u"Numero Rate"_s, 0}});
    CondizioniPagamento c;
    // The blanks around the code check that it is trimmed before the lookup.
    ASSERT_TRUE(LeggiCondizioniPagamento(u" 099 "_s, c));
    EXPECT_EQ(c.TipoPagamento, u""_s);
    EXPECT_EQ(c.FlagInizio, u"DF"_s);
    EXPECT_EQ(c.FlagPrimaRata, u"NO"_s);
    EXPECT_EQ(c.NumeroRate, 1);
    EXPECT_EQ(c.GiornoFisso, 15);
    EXPECT_EQ(c.GiorniInizio, 0);

    // The same variable is reused on purpose: the defaults read before, 15 and 0, must be replaced
    // by 10 and 60.
    ASSERT_TRUE(LeggiCondizioniPagamento(u"013"_s, c));   // "Ric. bancaria 60 gg al giorno 10"
    EXPECT_EQ(c.TipoPagamento, u"RB"_s);
    EXPECT_EQ(c.FlagInizio, u"GF"_s);
    EXPECT_EQ(c.GiornoFisso, 10);
    EXPECT_EQ(c.GiorniInizio, 60);

    // A value no earlier read produced, so that a failed lookup that reset or refilled the
    // structure would be noticed.
    c.NumeroRate = 7;
    EXPECT_FALSE(LeggiCondizioniPagamento(u"998"_s, c));
    EXPECT_EQ(c.NumeroRate, 7) << "left as it was";
}

TEST_F(CondizioniPagamentoTest, ExcludedMonthsOfEitherRegistry)
{
    // Customer 000001 of the demonstration company excludes August and December, day 10.
    const MesiEsclusi m = LeggiMesiEsclusi(u"C"_s, u"000001"_s);
    EXPECT_EQ(m.Mese1, 8);
    EXPECT_EQ(m.Mese2, 12);
    EXPECT_EQ(m.ScadenzaAl, 10);
    // The same code looked up as a supplier must not pick up the customer's months.
    const MesiEsclusi f = LeggiMesiEsclusi(u"F"_s, u"000001"_s);
    EXPECT_EQ(f.Mese1 + f.Mese2 + f.ScadenzaAl, 0);
    // An unknown code gives zeros, which the due-date walk takes as no excluded month.
    const MesiEsclusi nessuno = LeggiMesiEsclusi(u"C"_s, u"999999"_s);
    EXPECT_EQ(nessuno.Mese1 + nessuno.Mese2 + nessuno.ScadenzaAl, 0);
}

} // namespace
