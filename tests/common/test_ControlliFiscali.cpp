// Checks of VAT numbers and tax codes, bank account codes and IBAN check
// digits against published examples; duplicate VAT-number search; the
// classes of the gift VAT codes.
#include "FunzioniComuniControlli.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Caso {
    const char *testo;
    bool atteso;
};

TEST(PartitaIva, PublishedNumbersPassAndAlteredOnesFail)
{
    const Caso casi[] = {
        // Numbers of well-known Italian companies and offices.
        {"00488410010", true},     // Telecom Italia
        {"00159560366", true},     // Ferrari
        {"00905811006", true},     // Eni
        {"01114601006", true},     // Poste Italiane
        {"06363391001", true},     // Agenzia delle Entrate
        {"75790890968", true},     // the demonstration company
        {" 00488410010 ", true},   // checked trimmed
        {"", true},                // optional field
        {"   ", true},
        {"00488410011", false},    // wrong check digit
        {"00488410001", false},
        {"04884100", false},
        {"0048841001", false},     // 10 digits
        {"004884100100", false},   // 12 digits
        {"0048841001A", false},    // does not read as a number
        {"ABCDEFGHIJK", false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(VerificaPartitaIva(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST(CodiceFiscale, PublishedCodesAndTheirOmocodiaVariants)
{
    const Caso casi[] = {
        {"RSSMRA80A01H501U", true},
        {"MRTMTT25D09F205Z", true},
        {"mrtmtt25d09f205z", true},       // typed in lower case
        {"  MRTMTT25D09F205Z ", true},
        {"", true},
        // Omocodia: digits from the right replaced by L M N P Q R S T U V,
        // each variant with its own check letter.
        {"MRTMTT25D09F20RU", true},
        {"MRTMTT25D09F2LRF", true},
        {"MRTMTT25D09FNLRU", true},
        {"MRTMTTNRDLVFNLRV", true},
        {"MRTMTT25D09F20RZ", false},      // variant with the original check letter
        {"RSSMRA80A01H501A", false},      // wrong check letter
        {"RSSMRA80A01H501", false},       // 15 characters
        {"RSSMRA80A01H501UX", false},     // 17 characters
        {"RSSMR180A01H501U", false},      // a digit among the first six
        {"00488410010", false},           // a company's tax code is not checked here
        {"RSSMRA80A01H5-1U", false},      // a character with no value
    };
    for (const auto &c : casi)
        EXPECT_EQ(VerificaCodiceFiscale(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST(CoordinateBancarie, CinAndBbanOfItalianAccounts)
{
    const struct {
        const char *abi, *cab, *conto, *cin, *bban;
    } casi[] = {
        // The Italian example of the IBAN registry: IT60 X054 2811 1010 0000 0123 456.
        {"05428", "11101", "000000123456", "X", "X0542811101000000123456"},
        {"5428", "11101", "123456", "X", "X0542811101000000123456"},
        // Customers of the demonstration company, as their registry stores them.
        {"05034", "11701", "000000555001", "N", "N0503411701000000555001"},
        {"05034", "11701", "874512", "W", "W0503411701000000874512"},
        // Only digits and letters of the account count.
        {"3069", "9400", "1000/123-X", "P", "P030690940000001000123X"},
        {"3069", "9400", "1000/123-x", "P", "P030690940000001000123X"},        // letters read in upper case
        {"3069", "9400", "0000001000123X", "P", "P030690940000001000123X"},    // the last twelve
    };
    for (const auto &c : casi) {
        const QString abi = QString::fromLatin1(c.abi), cab = QString::fromLatin1(c.cab), conto = QString::fromLatin1(c.conto);
        EXPECT_EQ(CalcolaCIN(abi, cab, conto), QString::fromLatin1(c.cin)) << c.conto;
        EXPECT_EQ(CalcolaBBAN(abi, cab, conto), QString::fromLatin1(c.bban)) << c.conto;
    }
}

TEST(CoordinateBancarie, IbanCheckDigitsOfSeveralCountries)
{
    // Examples of the IBAN registry and of the banks' own documentation.
    const char *const iban[] = {
        "IT60X0542811101000000123456", "DE89370400440532013000", "GB29NWBK60161331926819",
        "GB82WEST12345698765432",      "FR1420041010050500013M02606", "ES9121000418450200051332",
        "NL91ABNA0417164300",          "BE68539007547034", "CH9300762011623852957",
        "AT611904300234573201",        "IT37N0503411701000000555001",
    };
    for (const char *i : iban) {
        const QString completo = QString::fromLatin1(i);
        EXPECT_EQ(CalcolaIBAN(completo.mid(4), completo.left(2)), completo.left(4)) << i;
    }
    EXPECT_EQ(CalcolaIBAN(u"x0542811101000000123456"_s, u"it"_s), u"IT60"_s);
    EXPECT_EQ(CalcolaIBAN(CalcolaBBAN(u"05428"_s, u"11101"_s, u"123456"_s), u"IT"_s), u"IT60"_s);
    // A wrong BBAN gives other digits, so the check catches a typing error.
    EXPECT_NE(CalcolaIBAN(u"X0542811101000000123465"_s, u"IT"_s), u"IT60"_s);
}

class RicercaPartitaIva : public AziendaDemo {};

TEST_F(RicercaPartitaIva, FindsTheNumberInTheRegistryOfTheKind)
{
    aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"900001"_s}, {u"Ragione Sociale"_s, u"D'Amico S.r.l."_s},
                                       {u"Partita Iva"_s, u"D'AMICO0001"_s}});
    aggiungi(u"Anagrafica Fornitori"_s, {{u"Codice Cliente"_s, u"900001"_s}, {u"Partita Iva"_s, u"11111111111"_s}});
    aggiungi(u"Anagrafiche Comuni"_s, {{u"Codice anagrafico"_s, u"900001"_s}, {u"Partita Iva"_s, u"22222222222"_s}});
    aggiungi(u"Anagrafica Agenti"_s, {{u"Codice Agente"_s, u"900001"_s}, {u"Partita Iva"_s, u"33333333333"_s}});
    const struct {
        const char *tipo, *partitaIva;
        bool cerca, anagrafiche;
    } casi[] = {
        {"C", "D'AMICO0001", true, true},     // an apostrophe is searched as typed
        {"", "D'AMICO0001", true, false},     // CercaPartitaIva reads customers for any kind but "F"
        {"F", "D'AMICO0001", false, false},
        {"F", "11111111111", true, true},
        {"C", "11111111111", false, false},
        {"A", "22222222222", false, true},
        {"G", "33333333333", false, true},
        {"X", "33333333333", false, false},   // no registry of that kind
        {"C", "' OR ''='", false, false},
    };
    for (const auto &c : casi) {
        const QString tipo = QString::fromLatin1(c.tipo), partitaIva = QString::fromLatin1(c.partitaIva);
        EXPECT_EQ(CercaPartitaIva(tipo, partitaIva), c.cerca) << c.tipo << ' ' << c.partitaIva;
        EXPECT_EQ(CercaPartitaIvaAnagrafiche(tipo, partitaIva), c.anagrafiche) << c.tipo << ' ' << c.partitaIva;
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(RicercaPartitaIva, ClassesOfTheGiftVatCodes)
{
    // 022 has 22 %, 008 and 015 have 0 %; 012 is not in the table.
    const struct {
        const char *codice, *normalizzato;
        bool classe8, classe9, imponibile;
    } casi[] = {
        {"822", "822", false, false, true},
        {"922", "922", false, false, true},
        {"808", "808", true, false, false},
        {"915", "915", false, true, false},
        {"812", "812", true, false, false},   // base code missing: its rate counts 0
        {"022", "022", false, false, false},  // a base code is never of class 8 or 9
        {"8", "008", false, false, false},    // the number 8 is the code 008
        {" 22", "022", false, false, false},
        {"", "", false, false, false},
    };
    for (const auto &c : casi) {
        QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(IvaClasse8Esente(codice), c.classe8) << c.codice;
        EXPECT_EQ(codice, QString::fromLatin1(c.normalizzato)) << c.codice;
        codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(IvaClasse9Esente(codice), c.classe9) << c.codice;
        EXPECT_EQ(codice, QString::fromLatin1(c.normalizzato)) << c.codice;
        codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(IvaClasse89Imponibile(codice), c.imponibile) << c.codice;
        EXPECT_EQ(codice, QString::fromLatin1(c.normalizzato)) << c.codice;
    }
}

} // namespace
