// The rules of the company parameters record: list codes, currency, the
// proposed start of the fiscal year and the checks before saving.
#include "ParametriAzienda.h"
#include <gtest/gtest.h>

namespace pa = ParametriAzienda;

// Checks the company parameters rules through plain function calls, with no form or database in
// the test bodies. The list functions turn stored codes into list positions and back, the currency
// functions do the same for a group of buttons, and the date and check functions take raw text as
// typed. Most tests walk a table of inputs and expected results, and attach the input to the
// failure message where the expected value alone would not identify the case.
TEST(ParametriAzienda, StoredLayoutCodesSelectTheirEntryAndUnknownOnesTheFirst)
{
    // A code has meaning within its own list: "K" is entry 6 for invoices but entry 3 for delivery
    // notes. Letter case counts too, as "b" falls back to 0.
    const struct { const pa::Lista &lista; vb::Variant codice; int indice; } casi[] = {
        {pa::ListaFatture(), QStringLiteral("X"), 8},  {pa::ListaFatture(), QStringLiteral("T"), 9},
        {pa::ListaFatture(), QStringLiteral("K"), 6},  {pa::ListaDDT(), QStringLiteral("K"), 3},
        {pa::ListaDDT(), QStringLiteral("5"), 5},      {pa::ListaDDT(), QStringLiteral("E"), 0},
        {pa::ListaOrdini(), QStringLiteral("X"), 2},   {pa::ListaEffetti(), QStringLiteral("P"), 1},
        {pa::ListaEffetti(), vb::Variant(), 0},        {pa::ListaFatture(), QStringLiteral("b"), 0},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pa::IndiceDaCodice(c.lista, c.codice), c.indice) << c.codice.toString().toStdString();
    EXPECT_EQ(pa::CodiceDaIndice(pa::ListaDDT(), 0), QStringLiteral("B"));
    EXPECT_EQ(pa::CodiceDaIndice(pa::ListaFatture(), 8), QStringLiteral("X"));
    EXPECT_EQ(pa::Testi(pa::ListaFatture()).value(8), QStringLiteral("Parametica Kestro Nova"));
    EXPECT_EQ(pa::Testi(pa::ListaDDT()).value(4), QStringLiteral("Parametrica Kestro Nova"));
}

TEST(ParametriAzienda, AccountCurrency)
{
    // "L", an unknown "Z" and a missing code all select button 0, and button 0 is stored as "L".
    const struct { vb::Variant codice; int bottone; } letti[] = {
        {QStringLiteral("E"), 1}, {QStringLiteral("X"), 2}, {QStringLiteral("L"), 0}, {QStringLiteral("Z"), 0}, {vb::Variant(), 0}};
    for (const auto &c : letti)
        EXPECT_EQ(pa::BottoneValuta(c.codice), c.bottone);
    // No button chosen stores the lira, as every reader takes a missing code.
    EXPECT_EQ(pa::CodiceValuta(-1), QStringLiteral("L"));
    EXPECT_EQ(pa::CodiceValuta(0), QStringLiteral("L"));
    EXPECT_EQ(pa::CodiceValuta(1), QStringLiteral("E"));
    EXPECT_EQ(pa::CodiceValuta(2), QStringLiteral("X"));
}

TEST(ParametriAzienda, TheFiscalYearStartsTheMonthAfterTheClosing)
{
    // Closing in month 6 of 2002 gives 1 July 2002, but month 12 wraps to January of the same
    // year, not the next. An empty month gives January too, while month 15 or an empty year gives
    // an empty text.
    const struct { const char *anno, *mese, *inizio; } casi[] = {
        {"2002", "12", "01/01/2002"}, {"2002", "6", "01/07/2002"}, {"2003", "", "01/01/2003"},
        {"2003", "01", "01/02/2003"}, {"", "6", ""},              {"2003", "15", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pa::InizioAnnoFiscale(QLatin1String(c.anno), QLatin1String(c.mese)), QLatin1String(c.inizio)) << c.anno << " " << c.mese;
}

TEST(ParametriAzienda, ChecksBeforeSavingInOrder)
{
    // The year limit lies between 1929, refused, and 1930, which passes on to the month check.
    // With month 13 and an empty bracket, the month is reported first. A bracket of one blank
    // counts as missing.
    const struct { const char *anno, *mese, *scaglione; pa::Errore errore; } casi[] = {
        {"1929", "12", "1", pa::Errore::Anno},  {"", "12", "1", pa::Errore::Anno},     {"1930", "0", "1", pa::Errore::Mese},
        {"2025", "13", "", pa::Errore::Mese},   {"2025", "12", " ", pa::Errore::Scaglione}, {"2025", "1", "N", pa::Errore::Nessuno},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pa::Verifica(QLatin1String(c.anno), QLatin1String(c.mese), QLatin1String(c.scaglione)), c.errore) << c.anno << " " << c.mese;
    EXPECT_EQ(pa::Messaggio(pa::Errore::Anno), QStringLiteral("Campo obbligatorio o valore errato!"));
    EXPECT_EQ(pa::Messaggio(pa::Errore::Mese), QStringLiteral("Campo necessario: mese di chiusura fiscale"));
    EXPECT_EQ(pa::Messaggio(pa::Errore::Scaglione), QStringLiteral("Valore non consentito: campo necessario"));
}
