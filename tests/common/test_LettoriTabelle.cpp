// Readers of the company parameters and of the code tables: found, missing,
// Null fields and the arguments they normalise.
#include "FunzioniComuniLettori.h"
#include "LetturaRecord.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// Checks readers of two sorts: those of the company parameters, which take no argument and read
// the first record of one table, and those of the code tables, which look a record up by its code.
// The fixture adds no rows itself, so each test stores or updates what it needs beside the data of
// the demo company. The results alone are not the whole contract: the VAT readers rewrite the code
// passed to them, and two readers warn the user when a record is missing. The prompter of the
// fixture records such messages, and the tests count them.
class LettoriTabelle : public AziendaDemo {};

// A field of a record read as display text: a text or a note as stored, a
// number or a date as its type shows it, Null as the text given for it.
TEST_F(LettoriTabelle, AFieldReadsAsItsTypeShowsIt)
{
    // The values are chosen so that their formatting shows: blanks around the text, a number above
    // a thousand, and a date literal with the month first, #03/15/2025#, that must read
    // "15/03/2025".
    db.Execute(u"UPDATE [Pagamenti] SET [Descrizione Pagamento] = ' Bonifico  ', [Flag prima rata] = Null, [Sconto pagamento] = 2.5, "
               "[Giorno Fisso] = 1234, [Data Diversa Inizio] = #03/15/2025# WHERE [Codice Pagamento] = '012'"_s);
    RecordLetto r(u"Pagamenti"_s, {u"012"_s});
    // An ASSERT, because without the record the fields below have nothing to show.
    ASSERT_TRUE(r.trovato());
    // A null seNull stands for the call without a text for Null. The text "-" replaces a Null
    // field but leaves a filled one as it is. The number 1234 reads "1.234", with a separator for
    // thousands.
    const struct { const char *campo, *seNull, *atteso; } casi[] = {
        {"Descrizione Pagamento", nullptr, " Bonifico  "}, {"Flag prima rata", nullptr, ""},  {"Flag prima rata", "-", "-"},
        {"Descrizione Pagamento", "-", " Bonifico  "},     {"Sconto pagamento", nullptr, "2,50"}, {"Giorno Fisso", nullptr, "1.234"},
        {"Data Diversa Inizio", nullptr, "15/03/2025"},    {"Spese incasso", nullptr, "0,00"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(c.seNull ? r.testo(QString::fromUtf8(c.campo), QString::fromUtf8(c.seNull)) : r.testo(QString::fromUtf8(c.campo)),
                  QString::fromUtf8(c.atteso))
            << c.campo << ' ' << (c.seNull ? c.seNull : "");
}

// The same readers are run over three states of the table: filled, with Null fields, and without
// any record.
TEST_F(LettoriTabelle, CompanyParametersReadTheFirstRecord)
{
    // Pairs each column with the reader that must return it, so one loop writes the columns and
    // another reads them back.
    const std::pair<const char *, QString (*)()> lettori[] = {
        {"Codice Iva Standard", IvaStandardAzienda},       {"Codice Iva Spese Incasso", IvaSpeseIncasso},
        {"Codice Iva Art 15", IvaArt15},                   {"Contropartita ricavo", ContropartitaRicavoAzienda},
        {"Contropartita costo", ContropartitaCostoAzienda}, {"Codice pagamento contanti", PagamentoContanti},
    };
    int n = 0;
    // Each column gets its own number, from 1 to 6, so a reader of the wrong column returns the
    // wrong one. A column name cannot be a query parameter and goes into the text of the
    // statement; the value is passed as a parameter.
    for (const auto &[campo, lettore] : lettori)
        db.Execute(u"UPDATE [Tabella Azienda] SET [%1] = ?"_s.arg(QString::fromUtf8(campo)), 0, {QString::number(++n)});
    // The blanks around the name are stored on purpose: the reader must remove them.
    db.Execute(u"UPDATE [Tabella Azienda] SET [Ragione Sociale] = ?, [Chiudi effetti emessi] = ?"_s, 0,
               {u" D'Amico S.r.l.  "_s, true});
    // The count starts again so that the second loop expects the numbers in the order in which
    // they were written.
    n = 0;
    for (const auto &[campo, lettore] : lettori)
        EXPECT_EQ(lettore(), QString::number(++n)) << campo;
    EXPECT_EQ(RagioneSocialeAzienda(), u"D'Amico S.r.l."_s);
    EXPECT_TRUE(ChiudiEffettiEmessi());

    // Null fields, then an empty table: the empty text and false.
    for (const auto &[campo, lettore] : lettori)
        db.Execute(u"UPDATE [Tabella Azienda] SET [%1] = Null"_s.arg(QString::fromUtf8(campo)));
    db.Execute(u"UPDATE [Tabella Azienda] SET [Ragione Sociale] = Null, [Chiudi effetti emessi] = Null"_s);
    // The first pass reads the record with Null fields and then empties the table; the second pass
    // finds no record and must give the same answers.
    for (int vuota = 0; vuota < 2; ++vuota) {
        for (const auto &[campo, lettore] : lettori)
            EXPECT_EQ(lettore(), QString()) << campo << ' ' << vuota;
        EXPECT_EQ(RagioneSocialeAzienda(), QString());
        EXPECT_FALSE(ChiudiEffettiEmessi());
        TestCompany::clearTable(u"Tabella Azienda"_s);
    }
}

// The readers first turn the code into three digits and write it back to the caller's variable,
// then choose the record to read. Codes of the 800 and 900 ranges read the base code with the same
// last two digits: "00913" becomes "913" and takes its rate from 013.
TEST_F(LettoriTabelle, VatCodesReadTheirBaseCode)
{
    // Serves the case "912", which exists through 012 although its rate and description are empty.
    aggiungi(u"Codici Iva"_s, {{u"Codice Iva"_s, u"012"_s}});   // rate and description Null
    // This row is stored to show that it is not read: the case "512" expects rate 0 and no
    // description.
    aggiungi(u"Codici Iva"_s, {{u"Codice Iva"_s, u"512"_s}, {u"Descrizione Iva"_s, u"Mai letto"_s}, {u"Aliquota"_s, 5}});
    // A rate of three decimals reads as its field shows it, of two.
    aggiungi(u"Codici Iva"_s, {{u"Codice Iva"_s, u"013"_s}, {u"Descrizione Iva"_s, u"Tre decimali"_s}, {u"Aliquota"_s, 4.375}});
    const struct {
        // The second text is what the variable must hold after the call. It is rewritten even when
        // the code is not found, as "1,3" to "001", while an empty or blank code stays as it was.
        const char *codice, *normalizzato;
        double aliquota;
        const char *descrizione;
        bool esiste;
    } casi[] = {
        {"022", "022", 22, "Iva 22%", true},
        {"22", "022", 22, "Iva 22%", true},
        {"0022", "022", 22, "Iva 22%", true},    // read as the number it is
        {"00913", "913", 4.38, "Tre decimali", true},
        {"1,3", "001", 0, "", false},           // a number but not a code of digits
        {" 4 ", "004", 4, "Iva 4%", true},
        {"822", "822", 22, "Iva 22%", true},     // gift variants read 022
        {"922", "922", 22, "Iva 22%", true},
        {"912", "912", 0, "", true},             // 012 exists with Null fields
        {"512", "512", 0, "", false},            // never looked up, though stored
        {"122", "122", 0, "", false},
        {"099", "099", 0, "", false},            // missing
        {"", "", 0, "", false},
        {"  ", "  ", 0, "", false},              // left as it is
    };
    for (const auto &c : casi) {
        const QString normalizzato = QString::fromLatin1(c.normalizzato);
        // The variable is set anew before each of the three readers, because each must do the
        // rewriting by itself.
        QString codice = QString::fromLatin1(c.codice);
        EXPECT_DOUBLE_EQ(AliquotaIva(codice), c.aliquota) << c.codice;
        EXPECT_EQ(codice, normalizzato) << c.codice;
        codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(DescrizioneIva(codice), QString::fromLatin1(c.descrizione)) << c.codice;
        EXPECT_EQ(codice, normalizzato) << c.codice;
        codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(EsisteCodiceIva(codice), c.esiste) << c.codice;
        EXPECT_EQ(codice, normalizzato) << c.codice;
    }
}

TEST_F(LettoriTabelle, Currencies)
{
    // A stored rate of 0 is not the same as no rate: it is returned as 0, so a caller that divides
    // by the rate has to deal with it.
    aggiungi(u"Valute"_s, {{u"Codice valuta"_s, u"07"_s}, {u"Cambio"_s, 0}});
    // The decimals are Null and the rate is not given; they must read as 0 and 1.
    aggiungi(u"Valute"_s, {{u"Codice valuta"_s, u"08"_s}, {u"Numero decimali valuta"_s, Variant::null()}});
    // A value that no currency below has stored, so the 4 expected for the missing code "99" can
    // come only from the company's setting.
    Contesto().DecimaliImporti = 4;
    const struct {
        const char *codice;
        int decimali;
        double cambio;
        const char *descrizione, *simbolo;
    } casi[] = {
        {"03", 2, 1.0393, "Dollaro USA", "USD"},
        {" 06 ", 0, 161.36, "Yen giapponese", "JPY"},
        {"07", 0, 0, "", ""},        // a rate of 0 comes back as stored
        {"08", 0, 1, "", ""},        // Null rate and decimals
        {"99", 4, 1, "", ""},        // missing: the company's amount decimals, rate 1
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(DecimaliValuta(codice), c.decimali) << c.codice;
        EXPECT_DOUBLE_EQ(CambioValuta(codice), c.cambio) << c.codice;
        EXPECT_EQ(DescrizioneValuta(codice), QString::fromLatin1(c.descrizione)) << c.codice;
        EXPECT_EQ(SimboloValuta(codice), QString::fromLatin1(c.simbolo)) << c.codice;
    }
}

// Three small readers that fall back to false, 0 or the empty text, whether the record is missing
// or its field is Null.
TEST_F(LettoriTabelle, PaymentTermsNationsAndCounterAccounts)
{
    // A payment that exists with a Null flag, beside 998, which does not exist: both must read as
    // false.
    aggiungi(u"Pagamenti"_s, {{u"Codice Pagamento"_s, u"099"_s}, {u"Flag maturazione provvigioni"_s, Variant::null()}});
    aggiungi(u"Nazioni"_s, {{u"Codice Nazione"_s, u"XX"_s}});
    const std::pair<const char *, bool> pagamenti[] = {{"001", true}, {" 001", true}, {"016", false}, {"099", false}, {"998", false}};
    for (const auto &[codice, atteso] : pagamenti)
        EXPECT_EQ(MaturazioneProvvigioni(QString::fromLatin1(codice)), atteso) << codice;

    // The area 0 is the answer for IT, for a nation without data and for an unknown code, so it
    // does not prove that the nation exists.
    const std::tuple<const char *, int, const char *> nazioni[] = {
        {"IT", 0, "IT"}, {"DE ", 1, "DE"}, {"CH", 2, "CH"}, {"XX", 0, ""}, {"ZZ", 0, ""},
    };
    for (const auto &[codice, area, iso] : nazioni) {
        EXPECT_EQ(AreaNazione(QString::fromLatin1(codice)), area) << codice;
        EXPECT_EQ(CodiceISONazione(QString::fromLatin1(codice)), QString::fromLatin1(iso)) << codice;
    }

    // Sought untrimmed: trailing blanks do not count in a key, leading ones do.
    const std::pair<const char *, bool> conti[] = {{"0501001", true}, {"0501001 ", true}, {" 0501001", false}, {"0599999", false}};
    for (const auto &[codice, atteso] : conti)
        EXPECT_EQ(EsisteContropartita(QString::fromLatin1(codice)), atteso) << codice;
}

TEST_F(LettoriTabelle, CustomerBanks)
{
    // A bank with its key and nothing else, for the Null cases of both readers.
    aggiungi(u"Banche clienti"_s, {{u"Codice Banca"_s, u"99999"_s}, {u"Codice Agenzia"_s, u"00001"_s}});
    EXPECT_EQ(CodiceBIC(u"02008"_s, u"11204"_s), u"UNCRITMM"_s);
    // Either code may carry blanks, on either side.
    EXPECT_EQ(CodiceBIC(u" 02008"_s, u"11204 "_s), u"UNCRITMM"_s);
    EXPECT_EQ(CodiceBIC(u"99999"_s, u"00001"_s), QString());
    EXPECT_EQ(CodiceBIC(u"02008"_s, u"99999"_s), QString());

    // The variables start with other values, to show that the function sets them.
    QString abi = u"x"_s, cab = u"y"_s;
    VerificaBancaCliente(u"05034"_s, u"11701"_s, abi, cab);
    EXPECT_EQ(abi, u"05034"_s);
    EXPECT_EQ(cab, u"11701"_s);
    // The bank is found but its codes are Null, and they come back as five zeros. The empty text
    // is kept for a bank that is missing.
    VerificaBancaCliente(u"99999"_s, u"00001"_s, abi, cab);   // Null ABI and CAB
    EXPECT_EQ(abi, u"00000"_s);
    EXPECT_EQ(cab, u"00000"_s);
    // Up to here the banks were found, or asked for through CodiceBIC, which reports nothing even
    // when a bank is missing.
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The variables still hold "00000" from the call before, so the empty texts show that they are
    // cleared. The missing bank is also reported to the user, with the two codes joined by a
    // slash.
    VerificaBancaCliente(u"02008"_s, u"99999"_s, abi, cab);
    EXPECT_EQ(abi, QString());
    EXPECT_EQ(cab, QString());
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Attenzione è stata cancellata dall'archivio banche cliente la banca 02008/99999."_s);
    EXPECT_EQ(prompter.shown[0].title, u"Ricerca Abi/Cab"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.beeps, 1);
}

// Four readers of one table, of which just ControparteCausale tells the user that a causal is
// missing.
TEST_F(LettoriTabelle, WarehouseCausals)
{
    // A causal with a print name but no description, operation or counterparty. The other causals
    // below have the opposite: those fields filled and no print name.
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"099"_s}, {u"Nome stampa parametrica"_s, u"Bolla interna"_s}});
    const struct {
        const char *codice, *descrizione, *stampa, *funzionamento, *controparte;
    } casi[] = {
        {"001", "FATTURA IMMEDIATA", "", "N", "C"},
        {" 005 ", "ORDINE A FORNITORE", "", "N", "F"},
        {"099", "", "Bolla interna", "", ""},   // Null fields
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(DescrizioneCausale(codice), QString::fromLatin1(c.descrizione)) << c.codice;
        EXPECT_EQ(StampaParametricaCausale(codice), QString::fromLatin1(c.stampa)) << c.codice;
        EXPECT_EQ(FunzionamentoCausale(codice), QString::fromLatin1(c.funzionamento)) << c.codice;
        EXPECT_EQ(ControparteCausale(codice), QString::fromLatin1(c.controparte)) << c.codice;
    }
    // Null fields are not an error: causal 099 was read without a message.
    EXPECT_TRUE(prompter.shown.isEmpty());

    const QString mancante = u"998"_s;
    EXPECT_EQ(DescrizioneCausale(mancante), QString());
    EXPECT_EQ(StampaParametricaCausale(mancante), QString());
    EXPECT_EQ(FunzionamentoCausale(mancante), QString());
    // Checked before the next call, so that the single message found after it can only be from
    // ControparteCausale.
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The reader returns the empty text after the warning, the same result as for a Null
    // counterparty.
    EXPECT_EQ(ControparteCausale(mancante), QString());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s);
    EXPECT_EQ(prompter.shown[0].title, u"RICERCA TIPO DI CONTROPARTE"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.beeps, 1);
}

} // namespace
