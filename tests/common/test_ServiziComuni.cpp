// Small shared services: next numbers, stamps used, evasion causals,
// additional codes, standard references, documents and contracts.
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniServizi.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// Adds a one-value query to the demo company, so that a test can call a service and then read the
// table back, checking what was stored as well as what was returned.
class ServiziComuni : public AziendaDemo {
protected:
    // Gives the first column of the first row, or an empty Variant when no row matches. A missing
    // row therefore fails a comparison with an expected number. The parameters fill the question
    // marks in order.
    Variant campo(const QString &sql, const QVector<Variant> &parametri = {})
    {
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
        return rs.Eof() ? Variant() : rs.Fields(0).Value();
    }
};

TEST_F(ServiziComuni, NextNumbersFollowTheLastOneInTheIndex)
{
    // Both tables are emptied first, so the expected 1 does not depend on the rows the demo
    // company comes with.
    for (const char *tabella : {"Scadenziario", "Provvigioni Testate"})
        TestCompany::clearTable(QString::fromLatin1(tabella));
    EXPECT_EQ(NuovoProgressivoScadenza(), 1);
    EXPECT_EQ(NuovoProgressivoDistinta(), 1);
    EXPECT_EQ(NuovoNumeroProvvigione(), 1);

    // The rows go in out of order on purpose: the next number follows the highest value, not the
    // latest row. Maturities 41, 5 and 9 give 42; lists 7, 12 and none give 13, so the row without
    // a list number does not disturb the result.
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 41}, {u"Progressivo Distinta"_s, 7}});
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 5}, {u"Progressivo Distinta"_s, 12}});
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 9}});
    aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, 300}});
    aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, 2}});
    EXPECT_EQ(NuovoProgressivoScadenza(), 42);
    EXPECT_EQ(NuovoProgressivoDistinta(), 13);
    EXPECT_EQ(NuovoNumeroProvvigione(), 301);

    // Maturities not yet in a presentation list: the last one in the index is
    // Null, which counts 0.
    TestCompany::clearTable(u"Scadenziario"_s);
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 1}});
    EXPECT_EQ(NuovoProgressivoDistinta(), 1);
}

TEST_F(ServiziComuni, StampsUsedByCompanyBank)
{
    // A quantity is found by bank, branch and stamp value together, so stamps of 2 and of 1.5 at
    // the same bank are counted apart.
    auto quantita = [&](const char *banca, const char *agenzia, double valore) {
        return campo(u"SELECT [Qta bollo] FROM [Bolli utilizzati] WHERE [Codice Banca] = ? AND [Codice Agenzia] = ? "
                     "AND [Valore bollo] = ?"_s,
                     {QString::fromLatin1(banca), QString::fromLatin1(agenzia), vb::Currency(valore)});
    };
    QString banca = u"03069"_s, agenzia = u"01600"_s;
    RegistraBolloUtilizzato(vb::Currency(2), 3, banca, agenzia, false);   // 18 already
    EXPECT_EQ(quantita("03069", "01600", 2), Variant(21));
    // The first stamps of this value at the bank: the count starts at the 4 passed in, and the 21
    // stamps of value 2 play no part.
    RegistraBolloUtilizzato(vb::Currency(1.5), 4, banca, agenzia, false);
    EXPECT_EQ(quantita("03069", "01600", 1.5), Variant(4));

    // Without a bank the stamps count under one blank, in the caller's variables too.
    RegistraBolloUtilizzato(vb::Currency(2), 5, banca, agenzia, true);
    EXPECT_EQ(banca, u" "_s);
    EXPECT_EQ(agenzia, u" "_s);
    // The variables already hold the blank left by the call before, and the stamps add to the same
    // count: 5 + 1 = 6.
    RegistraBolloUtilizzato(vb::Currency(2), 1, banca, agenzia, true);
    EXPECT_EQ(quantita(" ", " ", 2), Variant(6));

    // A stamp value of 0 stores nothing.
    banca = u"02008"_s;
    // Bank and branch are both set again here because the calls above overwrote them with a blank.
    agenzia = u"01600"_s;
    RegistraBolloUtilizzato(vb::Currency(), 9, banca, agenzia, false);
    EXPECT_EQ(campo(u"SELECT count(*) FROM [Bolli utilizzati] WHERE [Valore bollo] = 0"_s), Variant(0));
    // The bank's own count for value 2 stays at 4; had the 9 stamps been added to it, it would be
    // 13.
    EXPECT_EQ(quantita("02008", "01600", 2), Variant(4));
}

TEST_F(ServiziComuni, EvasionCausals)
{
    // The same causal leads to a different one for each mode: 006 gives 012, 003 or 001. The
    // blanks around " 006 " are ignored. The deferred invoice gives an empty result for a known
    // causal and for an unknown one alike.
    const struct {
        const char *modalita, *causale, *atteso;
    } casi[] = {
        {"CARICO ORDINE", "005", "011"},     {"SCARICO IMPEGNO", "006", "012"}, {"DDT IMPEGNO", "006", "003"},
        {"FATTURA IMPEGNO", " 006 ", "001"}, {"FATTURA DIFFERITA", "006", ""},  {"FATTURA DIFFERITA", "999", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(CausaliDaEvasione(QString::fromLatin1(c.modalita), QString::fromLatin1(c.causale)), QString::fromLatin1(c.atteso))
            << c.modalita << ' ' << c.causale;
    EXPECT_EQ(EsisteCausaleEvasione(u"005"_s), u"017"_s);
    // Checked before the failing searches below, so it also proves that the deferred invoice with
    // the unknown 999 raised no message.
    EXPECT_TRUE(prompter.shown.isEmpty());

    EXPECT_EQ(EsisteCausaleEvasione(u"999"_s), QString());
    EXPECT_EQ(CausaliDaEvasione(u"CARICO ORDINE"_s, u"998"_s), QString());
    // Stops the test here if a message is missing, since the lines below index both entries.
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].prompt, u"Causale evasione 999 non trovata."_s);
    EXPECT_EQ(prompter.shown[0].title, u"Ricerca causale evasione"_s);
    EXPECT_EQ(prompter.shown[1].prompt,
              u"Causale evasione 998 non trovata, quindi impossibile determinare la 'causale di carico' da utilizzare."_s);
    EXPECT_EQ(prompter.shown[1].title, u"Ricerca causale carico"_s);
    for (const auto &m : prompter.shown)
        EXPECT_EQ(m.style, forms::vbExclamation);
    EXPECT_EQ(prompter.beeps, 2);

    // The order and the commitment share number 5 and differ in series, so a search in the wrong
    // table or series finds nothing or the other causal.
    aggiungi(u"Ordini a Fornitori"_s, {{u"Numero"_s, 5}, {u"Serie"_s, u" "_s}, {u"Causale Magazzino"_s, u"005"_s}});
    aggiungi(u"Impegni da Clienti"_s, {{u"Numero"_s, 5}, {u"Serie"_s, u"B"_s}, {u"Causale Magazzino"_s, u"006"_s}});
    QString serie;
    EXPECT_EQ(CausaleOrdineImpegno(u"ORDINE"_s, 5, serie), u"005"_s);
    // The series is passed by reference: it went in null and comes back as the one blank under
    // which the order is stored.
    EXPECT_EQ(serie, u" "_s);
    serie = u"B"_s;
    EXPECT_EQ(CausaleOrdineImpegno(u"IMPEGNO"_s, 5, serie), u"006"_s);
    // Series B with number 5 exists only among the commitments, so the order search returns an
    // empty string.
    EXPECT_EQ(CausaleOrdineImpegno(u"ORDINE"_s, 5, serie), QString());
}

TEST_F(ServiziComuni, AdditionalCodes)
{
    // Row numbers start at 0 for an article without codes; after the two additions below, which
    // take 0 and 1, the next is 2.
    EXPECT_EQ(NuovaRigaCodiceAggiuntivo(u"ZZ-NUOVO"_s), 0);
    AggiungiCodiceAggiuntivo(u"8000000000017"_s, u"ZZ-NUOVO"_s, 5, QString());
    // The apostrophe checks that a code containing a quote is stored and found unchanged.
    AggiungiCodiceAggiuntivo(u"CLI'77"_s, u"ZZ-NUOVO"_s, 1, u"000001"_s);
    EXPECT_EQ(NuovaRigaCodiceAggiuntivo(u"ZZ-NUOVO"_s), 2);
    AggiungiCodiceAggiuntivo(u"8000000000017"_s, u"ALTRO"_s, 5, QString());   // an existing code is left alone
    EXPECT_EQ(NuovaRigaCodiceAggiuntivo(u"ALTRO"_s), 0);
    EXPECT_EQ(ArticoloDaCodiceAggiuntivo(u"8000000000017"_s), u"ZZ-NUOVO"_s);

    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'ZZ-NUOVO' "
                                         "ORDER BY [Numero rigo]"_s, dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    // Skips row 0 to examine the second code, the one with an apostrophe and a customer or
    // supplier code.
    rs.MoveNext();
    EXPECT_EQ(rs(u"Numero rigo"_s).Value(), Variant(1));
    EXPECT_EQ(rs(u"Tipo Codice"_s).Value(), Variant(1));
    EXPECT_EQ(rs(u"Codice Aggiuntivo"_s).Value(), Variant("CLI'77"));
    EXPECT_EQ(rs(u"Codice CliFor"_s).Value(), Variant("000001"));
    // Columns the caller does not supply hold zero or an empty string, not Null.
    EXPECT_EQ(rs(u"Quantità"_s).Value(), Variant(0.0));
    EXPECT_EQ(rs(u"Codice Selezione"_s).Value(), Variant(""));
    EXPECT_EQ(rs(u"Ind Prezzo Peso"_s).Value(), Variant(0));
    rs.Close();

    // The search ignores surrounding blanks and letter case.
    EXPECT_EQ(ArticoloDaCodiceAggiuntivo(u" cli'77 "_s), u"ZZ-NUOVO"_s);
    // A code that is not found comes back as an article code, in capitals and cut to 13
    // characters: the 20 letters given end at M.
    EXPECT_EQ(ArticoloDaCodiceAggiuntivo(u"abcdefghijklmnopqrst"_s), u"ABCDEFGHIJKLM"_s);   // not registered
    EXPECT_EQ(ArticoloDaCodiceAggiuntivo(u"mart500"_s), u"MART500"_s);
    EXPECT_EQ(prompter.beeps, 0);
    // Kept for last, because nothing after it can use the company's database. The search then
    // beeps and returns an empty string, not the code it was given.
    Contesto().DbAzienda.Close();
    EXPECT_EQ(ArticoloDaCodiceAggiuntivo(u"8000000000017"_s), QString());
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(ServiziComuni, StandardReferences)
{
    EXPECT_EQ(ValoreRiferimento(u"Causale fatture"_s), u"01"_s);
    EXPECT_EQ(ValoreRiferimento(u" Causale fatture "_s), u"01"_s);
    EXPECT_EQ(ValoreRiferimento(u"Link sito abi cab"_s), QString());
    // The quotes, question mark and equals sign in the value must come back exactly as written.
    EXPECT_TRUE(ScriviRiferimento(u"Link sito abi cab"_s, u"https://example.org/abi?x='1'"_s));
    EXPECT_TRUE(ScriviRiferimento(u"Causale fatture "_s, u"07"_s));
    EXPECT_EQ(ValoreRiferimento(u"Link sito abi cab"_s), u"https://example.org/abi?x='1'"_s);
    EXPECT_EQ(ValoreRiferimento(u"Causale fatture"_s), u"07"_s);
    // The name written with a trailing blank updated the existing row; a second row would make
    // this count 2.
    EXPECT_EQ(campo(u"SELECT count(*) FROM [Riferimenti standard] WHERE [Nome riferimento] = 'Causale fatture'"_s), Variant(1));
    EXPECT_TRUE(ScriviRiferimento(u"Causale fatture"_s, QString()));
    EXPECT_EQ(ValoreRiferimento(u"Causale fatture"_s), QString());

    EXPECT_FALSE(ScriviRiferimento(QString(300, u'x'), u"1"_s));   // refused by the table: false, no message
    Contesto().DbAzienda.Close();
    EXPECT_FALSE(ScriviRiferimento(u"Causale fatture"_s, u"1"_s));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ServiziComuni, ProcessedInvoicesAndContractBilling)
{
    // Two invoices with the same number, told apart only by series, show that marking one leaves
    // the other alone.
    aggiungi(u"Fatture"_s, {{u"Numero"_s, 12}, {u"Serie"_s, u" "_s}, {u"Elaborata"_s, false}});
    aggiungi(u"Fatture"_s, {{u"Numero"_s, 12}, {u"Serie"_s, u"A"_s}, {u"Elaborata"_s, false}});
    auto elaborata = [&](const char *serie) {
        return campo(u"SELECT Elaborata FROM Fatture WHERE Numero = 12 AND Serie = ?"_s, {QString::fromLatin1(serie)}).toBool();
    };
    // The number may be text or an integer, as the next call shows, and a null series stands for
    // the blank one.
    EXPECT_TRUE(ImpostaElaborata(u"Fatture"_s, u"12"_s, QString()));
    EXPECT_TRUE(elaborata(" "));
    EXPECT_FALSE(elaborata("A"));
    EXPECT_TRUE(ImpostaElaborata(u"Fatture"_s, 12, u"AB"_s));   // the series' first character
    EXPECT_TRUE(elaborata("A"));
    EXPECT_FALSE(ImpostaElaborata(u"Fatture"_s, 13, QString()));

    // Set before the call, which records the station name in the contract's ClientName beside the
    // window handle.
    Contesto().NomeStazione = u"STAZIONE7"_s;
    // The contract is found although its code is passed with blanks around it.
    EXPECT_TRUE(AggiornaDataFatturazioneContratto(4242, u" MANUT-EL "_s, u"000005"_s, QDate(2025, 6, 30)));
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Contratti periodici] WHERE [Codice contratto] = 'MANUT-EL'"_s,
                                         dao::dbOpenSnapshot);
    EXPECT_EQ(rs(u"Data ultima fatturazione"_s).Value().toDate(), QDate(2025, 6, 30));
    EXPECT_EQ(rs(u"hwnd"_s).Value(), Variant(4242));
    EXPECT_EQ(rs(u"ClientName"_s).Value(), Variant("STAZIONE7"));
    rs.Close();
    // A contract that does not exist is not created.
    EXPECT_FALSE(AggiornaDataFatturazioneContratto(4242, u"NESSUNO"_s, u"000005"_s, QDate(2025, 6, 30)));
    EXPECT_EQ(campo(u"SELECT count(*) FROM [Contratti periodici] WHERE [Codice contratto] = 'NESSUNO'"_s), Variant(0));
}

} // namespace
