// Contract invoicing without its window: the instalments of the period
// (calendar steps added to the previous instalment, in advance or in
// arrears), the contracts taken, one number per customer, and the contracts
// whose periodicity cannot be walked reported instead of hanging the run.
#include "FattureContratti.h"
#include "differite.h"

namespace fc = FattureContratti;
using namespace Qt::Literals::StringLiterals;

namespace {

// Only day and month are kept, so the year of an instalment goes unchecked: the yearly case
// expects "28/02" twice, once for 2025 and once for 2026.
QStringList date(const QVector<QDate> &d)
{
    QStringList l;
    for (const QDate &x : d)
        l << x.toString(u"dd/MM"_s);
    return l;
}

TEST(ScadenzeContratto, StepsFromThePreviousInstalment)
{
    // Each step starts from the date just reached, so a day lost in a short month stays lost:
    // 31/01 gives 29/02, then 29/03. Counting from the activation date would give 31/03 and break
    // the first case.
    const struct {
        const char *nome;
        QDate attivazione;
        // With tipoRate 0 the activation date is itself the first instalment; with 1 the first
        // falls one step later, so 31/01 drops out and 29/02 opens the list. The periodicita codes
        // used here are 0 weekly, 1 fortnightly, 2 monthly, 4 quarterly and 7 yearly.
        int tipoRate, periodicita;
        // Both ends count: the fortnightly case keeps 01/01, its first day, and weekly February
        // keeps 28/02, its last.
        QDate da, a;
        QStringList attese;
    } casi[] = {
        {"monthly in advance from 31/01 of a leap year", {2024, 1, 31}, 0, 2, {2024, 1, 1}, {2024, 5, 31},
         {u"31/01"_s, u"29/02"_s, u"29/03"_s, u"29/04"_s, u"29/05"_s}},
        {"monthly in arrears", {2024, 1, 31}, 1, 2, {2024, 1, 1}, {2024, 5, 31},
         {u"29/02"_s, u"29/03"_s, u"29/04"_s, u"29/05"_s}},
        {"weekly, four in February", {2024, 1, 5}, 0, 0, {2025, 2, 1}, {2025, 2, 28},
         {u"07/02"_s, u"14/02"_s, u"21/02"_s, u"28/02"_s}},
        {"weekly, four in March", {2024, 1, 5}, 0, 0, {2025, 3, 1}, {2025, 3, 31},
         {u"07/03"_s, u"14/03"_s, u"21/03"_s, u"28/03"_s}},
        {"weekly, five in January", {2024, 1, 5}, 0, 0, {2025, 1, 1}, {2025, 1, 31},
         {u"03/01"_s, u"10/01"_s, u"17/01"_s, u"24/01"_s, u"31/01"_s}},
        {"fortnightly", {2025, 1, 1}, 0, 1, {2025, 1, 1}, {2025, 1, 31}, {u"01/01"_s, u"15/01"_s, u"29/01"_s}},
        {"yearly from 29/02", {2024, 2, 29}, 0, 7, {2025, 1, 1}, {2026, 12, 31}, {u"28/02"_s, u"28/02"_s}},
        {"quarterly, earlier instalments walked past", {2023, 11, 15}, 0, 4, {2024, 5, 1}, {2024, 5, 31}, {u"15/05"_s}},
        {"start after the end", {2024, 1, 1}, 0, 2, {2024, 6, 1}, {2024, 5, 1}, {}},
        {"periodicity 9", {2024, 1, 1}, 0, 9, {2024, 1, 1}, {2024, 12, 31}, {}},
        {"instalment type 2", {2024, 1, 1}, 2, 2, {2024, 1, 1}, {2024, 12, 31}, {}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(date(fc::Scadenze(c.attivazione, c.tipoRate, c.periodicita, c.da, c.a)), c.attese) << c.nome;
}

// GoogleTest builds a new fixture for each test, so clearing the table in the constructor leaves
// every test with only the contracts it adds.
class SelezioneContratti : public AziendaVendite {
protected:
    SelezioneContratti() { TestCompany::clearTable(u"Contratti periodici"_s); }

    // The defaults describe a contract that is taken: monthly, in advance, never invoiced and not
    // cancelled. A test passes only what should differ.
    static void contratto(const char *codice, const char *cliente, QDate attivazione, int periodicita = 2,
                          const vb::Variant &ultima = vb::Variant::null(), int disdetto = 0, int tipoRate = 0)
    {
        TestCompany::addRow(u"Contratti periodici"_s,
                            {{u"Codice contratto"_s, QString::fromLatin1(codice)}, {u"Codice Cliente"_s, QString::fromLatin1(cliente)},
                             {u"Data contratto"_s, QDate(2023, 12, 1)}, {u"Data attivazione"_s, attivazione},
                             {u"Data ultima fatturazione"_s, ultima}, {u"Descrizione contratto"_s, u"Canone %m"_s},
                             {u"Scadenza contratto"_s, qint64(periodicita)}, {u"Tipo rate"_s, qint64(tipoRate)},
                             {u"Disdetto"_s, disdetto != 0}});
    }
    // The tests rely on the fields not set here, such as soloNonFatturati, which must start out
    // true for the first plan of TakenLeftOutAndReported.
    static fc::Selezione selezione()
    {
        fc::Selezione s;
        s.daData = {2025, 3, 1};
        s.aData = {2025, 3, 31};
        s.numero = 10;
        return s;
    }
    // "number customer contract" of each instalment.
    static QStringList rate(const fc::Risultato &r)
    {
        QStringList l;
        for (const auto &x : r.rate)
            l << QString::number(x.NumeroFattura) + u' ' + x.CodiceCliente + u' ' + x.CodiceContratto;
        return l;
    }
};

TEST_F(SelezioneContratti, OneNumberPerCustomerPastUsedOnes)
{
    contratto("B", "000002", {2025, 1, 3}, 0);   // weekly: four instalments in March
    contratto("A", "000001", {2025, 1, 1});
    // Same customer as A, so both instalments share number 10.
    contratto("C", "000001", {2025, 1, 15});
    contratto("D", "000003", {2025, 1, 1});
    scriviFatturaUsata(12, u" "_s);               // the third customer moves past 12
    const fc::Risultato r = fc::Pianifica(selezione());
    // B was added first but comes after A and C, because numbers follow the customer code and not
    // the order of insertion. B's four instalments share number 11.
    EXPECT_EQ(rate(r), (QStringList{u"10 000001 A"_s, u"10 000001 C"_s, u"11 000002 B"_s, u"11 000002 B"_s,
                                    u"11 000002 B"_s, u"11 000002 B"_s, u"13 000003 D"_s}));
    // Seven instalments but three invoices, one for each customer.
    EXPECT_EQ(r.fatture, 3);
    const auto righe = fc::RighePiano(r.rate, {u" "_s, u"31/03/2025"_s, u"002"_s, u"Fatture contratti"_s, QString(), u"31/03/2025"_s});
    ASSERT_EQ(righe.size(), 7);
    EXPECT_EQ(righe[2], righe[3]);   // several instalments give identical lines
    // This is the contract date that contratto() writes, not the activation date, which is
    // 01/01/2025 for A.
    EXPECT_EQ(righe[0].dataContratto, u"01/12/2023"_s);
    EXPECT_EQ(righe[0].codicePagamento, QString());
}

TEST_F(SelezioneContratti, TakenLeftOutAndReported)
{
    contratto("A", "000001", {2025, 1, 1}, 2, QDate(2025, 3, 1));    // last invoiced on the period's start
    contratto("B", "000001", {2025, 1, 1}, 2, QDate(2025, 3, 31));   // and on its end
    // One day before the period starts, so this contract is still due, while A and B, last
    // invoiced within the period, are left out.
    contratto("C", "000001", {2025, 1, 1}, 2, QDate(2025, 2, 28));
    contratto("D", "000001", {2025, 1, 1}, 2, vb::Variant::null(), 1);   // cancelled
    contratto("E", "000001", {2025, 1, 1}, 9);                            // periodicity 9
    contratto("F", "000001", {2025, 1, 1}, 2, vb::Variant::null(), 0, 3); // instalment type 3
    contratto("z1", "000001", {2025, 1, 1});                               // after "Z" by character code
    contratto("#1", "000001", {2025, 1, 1});                              // before "0"
    contratto("G", "000050", {2025, 1, 1});

    fc::Selezione s = selezione();
    s.aCliente = 49;
    fc::Risultato r = fc::Pianifica(s);
    EXPECT_EQ(rate(r), QStringList{u"10 000001 C"_s});
    // Only contracts that pass the selection but cannot be walked are reported. D, z1, #1 and G
    // are dropped without a mention.
    EXPECT_EQ(r.scartati, (QStringList{u"E (000001)"_s, u"F (000001)"_s}));

    // With the flag off the last invoice date no longer matters, so A and B return; D stays out
    // because it is cancelled.
    s.soloNonFatturati = false;
    r = fc::Pianifica(s);
    EXPECT_EQ(rate(r), (QStringList{u"10 000001 A"_s, u"10 000001 B"_s, u"10 000001 C"_s}));

    s.daCliente = 50;
    s.aCliente = 999999;
    EXPECT_EQ(rate(fc::Pianifica(s)), QStringList{u"10 000050 G"_s});

    // An empty table has its own flag, so it can be told apart from a selection that matches
    // nothing.
    TestCompany::clearTable(u"Contratti periodici"_s);
    EXPECT_TRUE(fc::Pianifica(s).archivioVuoto);
}

TEST_F(SelezioneContratti, NumbersBeyondSixDigitsAreRefused)
{
    contratto("A", "000001", {2025, 1, 1});
    contratto("B", "000002", {2025, 1, 1});
    fc::Selezione s = selezione();
    // The first customer would fit at 999999 but the second would need 1000000. The whole plan is
    // then refused, with no instalments even for the first.
    s.numero = 999999;
    const fc::Risultato r = fc::Pianifica(s);
    EXPECT_TRUE(r.numeroTroppoGrande);
    EXPECT_TRUE(r.rate.isEmpty());
}

} // namespace
