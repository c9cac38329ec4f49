// Readers of articles, additional codes, price lists, list and last prices,
// bills of materials and work centres.
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "fixture.h"
#include <functional>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// Compares the answers of the reader functions with expected values for records that are found,
// missing or hold Nulls. GoogleTest builds the fixture anew for each test, so SetUp stores its
// three articles each time; the tests add rows to other tables, many under those article codes,
// and then call the readers by code. Cases sit in local tables that a loop walks, with the
// arguments and the expected answers side by side. Blanks around a code are part of what is
// tested: the article readers drop them, while the last-price readers take the codes as passed.
class LettoriArticoli : public AziendaDemo {
protected:
    // Leaves three articles in different states, so that a test picks the state it needs by code:
    // ZZ-PIENO is filled in, ZZ-NULL has explicit Nulls in its numbers, and ZZ-ZERO leaves those
    // numbers out.
    void SetUp() override
    {
        // The base fixture goes first, because the rows below are added to the company it
        // prepares.
        AziendaDemo::SetUp();
        // Supplier 000003 stands in slots 1 and 4 with different codes, so the order of the search
        // shows in the answer. Slot 2 is left out on purpose of the search: 000007 in slot 3 must
        // still be found after the gap.
        aggiungi(u"Anagrafica Articoli"_s,
                 {{u"Codice Articolo"_s, u"ZZ-PIENO"_s}, {u"Descrizione articolo"_s, u"Presa d'angolo"_s},
                  {u"Descrizione articolo 2"_s, u"Bianca"_s}, {u"Unità di Misura"_s, u"NR"_s}, {u"Codice linea"_s, u"LIN1"_s},
                  {u"Codice Gruppo"_s, u"01"_s}, {u"Codice Sottogruppo"_s, u"05"_s}, {u"Costo Standard"_s, vb::Currency(12.3456)},
                  {u"Ricarico standard"_s, 33.333}, {u"Moltiplicatore"_s, 2.5}, {u"Contropartita ricavo"_s, u"6001001"_s},
                  {u"Contropartita costo"_s, u"7001001"_s},
                  {u"Codice Fornitore 1"_s, u"000003"_s}, {u"Codice Articolo Fornitore 1"_s, u"PRIMO"_s},
                  {u"Codice Fornitore 3"_s, u"000007"_s}, {u"Codice Articolo Fornitore 3"_s, u"TERZO"_s},
                  {u"Codice Fornitore 4"_s, u"000003"_s}, {u"Codice Articolo Fornitore 4"_s, u"QUARTO"_s}});
        // Null is written explicitly here, since a field that is left out may take a default of
        // its table instead, as the multiplier of ZZ-ZERO does.
        aggiungi(u"Anagrafica Articoli"_s,
                 {{u"Codice Articolo"_s, u"ZZ-NULL"_s}, {u"Costo Standard"_s, Variant::null()},
                  {u"Ricarico standard"_s, Variant::null()}, {u"Moltiplicatore"_s, Variant::null()}});
        aggiungi(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ZZ-ZERO"_s}, {u"Codice Sottogruppo"_s, u"05"_s}});
    }
};

// Sends each code through the readers of the single article fields. A missing article gives the
// same answers as one with Null fields, apart from its existence and its standard cost, so a
// caller that must tell the two apart has to ask EsisteArticolo.
TEST_F(LettoriArticoli, Articles)
{
    const struct {
        const char *codice;
        bool esiste;
        // These are display texts. The group joins its two codes with " / ", so "01" and "05" give
        // "01 / 05", and a lone sub-group gives "05" without the separator. The multiplier 2.5
        // shows three decimals, "2,500", but Null, 0 and a missing article give a plain "1".
        const char *descrizione, *descrizione2, *unita, *linea, *gruppo, *moltiplicatore, *ricavo, *costo;
        double ricarico;
    } casi[] = {
        {"ZZ-PIENO", true, "Presa d'angolo", "Bianca", "NR", "LIN1", "01 / 05", "2,500", "6001001", "7001001", 33.333},
        {" ZZ-PIENO ", true, "Presa d'angolo", "Bianca", "NR", "LIN1", "01 / 05", "2,500", "6001001", "7001001", 33.333},
        {"ZZ-NULL", true, "", "", "", "", "", "1", "", "", 0},
        {"ZZ-ZERO", true, "", "", "", "", "05", "1", "", "", 0},   // multiplier 0; a sub-group without group
        {"ZZ-NESSUNO", false, "", "", "", "", "", "1", "", "", 0},
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        // The loop goes on after a failed EXPECT, so the trace adds the article code to each
        // failure message.
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(EsisteArticolo(codice), c.esiste);
        EXPECT_EQ(DescrizioneArticolo(codice), QString::fromLatin1(c.descrizione));
        EXPECT_EQ(DescrizioneArticolo2(codice), QString::fromLatin1(c.descrizione2));
        EXPECT_EQ(UnitaMisuraArticolo(codice), QString::fromLatin1(c.unita));
        EXPECT_EQ(LineaArticolo(codice), QString::fromLatin1(c.linea));
        EXPECT_EQ(GruppoArticolo(codice), QString::fromLatin1(c.gruppo));
        EXPECT_EQ(MoltiplicatoreArticolo(codice), QString::fromLatin1(c.moltiplicatore));
        EXPECT_EQ(ContropartitaRicavoArticolo(codice), QString::fromLatin1(c.ricavo));
        EXPECT_EQ(ContropartitaCostoArticolo(codice), QString::fromLatin1(c.costo));
        // EXPECT_EQ compares the doubles exactly: a reader that rounded 33.333 to 33.33 would fail
        // here.
        EXPECT_EQ(RicaricoStandard(codice), c.ricarico) << "as stored, to the last digit";
    }
    // The standard cost as stored; the empty text for an article that does not exist.
    EXPECT_EQ(CostoStandard(u"ZZ-PIENO"_s), Variant(vb::Currency(12.3456)));
    // A Null cost comes back as the number 0, while a missing article gives a text. The result is
    // a Variant, and callers can meet either type in it.
    EXPECT_EQ(CostoStandard(u"ZZ-NULL"_s), Variant(0));
    EXPECT_EQ(CostoStandard(u"ZZ-NESSUNO"_s), Variant(QString()));
}

// The reader looks for the supplier among the numbered supplier slots of the article and gives the
// article code kept in the same slot. A supplier that is in no slot and an article that does not
// exist both give the empty text.
TEST_F(LettoriArticoli, SupplierCodesOfTheArticle)
{
    const std::tuple<const char *, const char *, const char *> casi[] = {
        {"ZZ-PIENO", "000003", "PRIMO"},   // first and fourth supplier: the first wins
        {"ZZ-PIENO", "000007", "TERZO"},
        {"ZZ-PIENO", "000099", ""},
        {"ZZ-NESSUNO", "000003", ""},
    };
    for (const auto &[articolo, fornitore, atteso] : casi)
        EXPECT_EQ(CodiciFornitoreArticolo(QString::fromLatin1(articolo), QString::fromLatin1(fornitore)),
                  QString::fromLatin1(atteso))
            << articolo << ' ' << fornitore;
}

// Additional codes are tested in two directions: from a code to whether it exists, and from an
// article and a code type to the first code of that type.
TEST_F(LettoriArticoli, AdditionalCodes)
{
    // Rows 0 and 2 share type 5, so "first" has a choice to make; row 1 is of type 1 and must not
    // be returned for type 5. std::tuple deduces const char * from each literal, which gives the
    // elements of the braced list the one type it needs.
    for (const auto &[riga, tipo, codice] : {std::tuple{0, 5, "8000000000017"}, std::tuple{1, 1, "CLI-D'ANGOLO"},
                                             std::tuple{2, 5, "8000000000024"}})
        aggiungi(u"Codici Aggiuntivi"_s, {{u"Codice Articolo"_s, u"ZZ-PIENO"_s}, {u"Numero rigo"_s, riga},
                                          {u"Tipo Codice"_s, tipo}, {u"Codice Aggiuntivo"_s, codice}});
    EXPECT_TRUE(EsisteCodiceAggiuntivo(u"8000000000024"_s));
    // The stored code is "CLI-D'ANGOLO": the apostrophe must also survive the search, not just the
    // change of case.
    EXPECT_TRUE(EsisteCodiceAggiuntivo(u" cli-d'angolo "_s));   // trimmed and upper-cased
    EXPECT_FALSE(EsisteCodiceAggiuntivo(u"8000000000031"_s));
    EXPECT_EQ(PrimoCodiceAggiuntivo(u"ZZ-PIENO"_s, 5), u"8000000000017"_s);
    EXPECT_EQ(PrimoCodiceAggiuntivo(u"ZZ-PIENO"_s, 1), u"CLI-D'ANGOLO"_s);
    // No row has type 9; the next call asks for an article without additional codes. Both give the
    // empty text.
    EXPECT_EQ(PrimoCodiceAggiuntivo(u"ZZ-PIENO"_s, 9), QString());
    EXPECT_EQ(PrimoCodiceAggiuntivo(u"ZZ-NULL"_s, 5), QString());
}

// First the readers of the price list itself, then those of the prices in it. The discounts of a
// list depend on more than the row: they drop to 0 when last prices are to be proposed instead.
TEST_F(LettoriArticoli, PriceListsAndListPrices)
{
    // The list has a currency, no description and a Null VAT flag; the flag must then read as
    // false.
    aggiungi(u"Anagrafica Listini"_s, {{u"Numero Listino"_s, u"04"_s}, {u"Codice valuta"_s, u"03"_s},
                                       {u"Flag Prezzo Iva Inclusa"_s, Variant::null()}});
    const struct {
        const char *listino;
        bool esiste;
        // Two readers return the currency and differ in how they take the code: for " 04"
        // ValutaListino answers "03" and ValutaDelListino the empty text. Swapping one for the
        // other changes the result for a padded code.
        const char *descrizione, *valuta, *valutaDel;
        bool ivaInclusa;
    } casi[] = {
        {"01", true, "LISTINO PUBBLICO IVA INCLUSA", "", "", true},
        {"02", true, "LISTINO RIVENDITORI", "", "", false},
        {"04", true, "", "03", "03", false},   // Null description and flag
        {" 04", true, "", "03", "", false},    // description and currency "del listino" seek untrimmed
        {"99", false, "", "", "", false},
        {"", false, "", "", "", false},
    };
    for (const auto &c : casi) {
        const QString listino = QString::fromLatin1(c.listino);
        SCOPED_TRACE(c.listino);
        EXPECT_EQ(EsisteListino(listino), c.esiste);
        EXPECT_EQ(DescrizioneListino(listino), QString::fromLatin1(c.descrizione));
        EXPECT_EQ(ValutaListino(listino), QString::fromLatin1(c.valuta));
        EXPECT_EQ(ValutaDelListino(listino), QString::fromLatin1(c.valutaDel));
        EXPECT_EQ(ListinoIvaInclusa(listino), c.ivaInclusa);
    }

    // The two discounts differ, 5 and 2.5, so a reader that took the wrong column would be
    // noticed.
    aggiungi(u"Prezzi Di Listino"_s, {{u"Codice Articolo"_s, u"ZZ-PIENO"_s}, {u"Numero Listino"_s, u"02"_s},
                                      {u"Prezzo"_s, 10.5}, {u"Sconto 1"_s, 5}, {u"Sconto 2"_s, 2.5}});
    // Here the price and the first discount are Null, and both must read as 0.
    aggiungi(u"Prezzi Di Listino"_s, {{u"Codice Articolo"_s, u"ZZ-NULL"_s}, {u"Numero Listino"_s, u"02"_s},
                                      {u"Prezzo"_s, Variant::null()}, {u"Sconto 1"_s, Variant::null()}});
    // The two customers differ in the flag for proposing last prices, which is one of the two
    // conditions that switch the list discounts off.
    aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"900001"_s}, {u"Proposta ultimi prezzi"_s, false}});
    aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"900002"_s}, {u"Proposta ultimi prezzi"_s, true}});
    // Rows 1, 3 and 4 ask for the same price. With "P" and customer 900001 the discounts are 5 and
    // 2.5; changing either the proposal to "U" or the customer to 900002 is enough to make both 0.
    const struct {
        const char *articolo, *listino, *proposta, *cliente;
        double prezzo, sconto1, sconto2;
    } prezzi[] = {
        {"ZZ-PIENO", "02", "P", "900001", 10.5, 5, 2.5},
        {" ZZ-PIENO ", " 02", "P", "900001", 10.5, 5, 2.5},
        {"ZZ-PIENO", "02", "U", "900001", 10.5, 0, 0},   // the causal proposes the last purchase
        {"ZZ-PIENO", "02", "P", "900002", 10.5, 0, 0},   // the customer proposes its last prices
        {"ZZ-NULL", "02", "P", "900001", 0, 0, 0},
        {"ZZ-PIENO", "03", "P", "900001", 0, 0, 0},
    };
    for (const auto &p : prezzi) {
        const QString articolo = QString::fromLatin1(p.articolo), listino = QString::fromLatin1(p.listino);
        const QString proposta = QString::fromLatin1(p.proposta), cliente = QString::fromLatin1(p.cliente);
        SCOPED_TRACE(std::string(p.articolo) + ' ' + p.listino + ' ' + p.proposta + ' ' + p.cliente);
        // The price reader takes neither proposal nor customer, so 10.5 stays even where the
        // discounts become 0.
        EXPECT_DOUBLE_EQ(PrezzoListino(articolo, listino), p.prezzo);
        // The kind "C" goes with the customer code: it tells the reader in which registry to look
        // for the flag.
        EXPECT_DOUBLE_EQ(Sconto1Listino(articolo, listino, proposta, u"C"_s, cliente), p.sconto1);
        EXPECT_DOUBLE_EQ(Sconto2Listino(articolo, listino, proposta, u"C"_s, cliente), p.sconto2);
    }
}

TEST_F(LettoriArticoli, LastPricesKeepTheirDecimals)
{
    // Amounts shown with two decimals; the prices keep the four of their column.
    aggiungi(u"Ultimi prezzi"_s,
             {{u"Tipo"_s, u"C"_s}, {u"Codice Cliente"_s, u"900001"_s}, {u"Codice Articolo"_s, u"ZZ-PIENO"_s},
              {u"Ultimo prezzo"_s, vb::Currency(12.3456)}, {u"Data ultimo prezzo"_s, QDate(2025, 3, 1)},
              {u"Sconto 1 ultimo prezzo"_s, 10.5}, {u"Sconto 2 ultimo prezzo"_s, 2.25},
              {u"Penultimo prezzo"_s, vb::Currency(11.1111)}, {u"Data penultimo prezzo"_s, Variant::null()},
              {u"Sconto 1 penultimo prezzo"_s, Variant::null()}, {u"Sconto 2 penultimo prezzo"_s, 33.3333}});
    // A supplier row with the same code and article, but other prices: the kind must be part of
    // the search. Its discounts and dates are left out, to be read as 0 and the empty text.
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"F"_s}, {u"Codice Cliente"_s, u"900001"_s}, {u"Codice Articolo"_s, u"ZZ-PIENO"_s},
                                  {u"Ultimo prezzo"_s, vb::Currency(7)}, {u"Penultimo prezzo"_s, vb::Currency(6.5)}});
    const struct {
        const char *tipo, *cliente, *articolo;
        // Prices and discounts are rounded differently. The price 12.3456 keeps its four decimals,
        // while the stored discount 33.3333 is expected as 33.33.
        double ultimo, penultimo, s1u, s2u, s1p, s2p;
        // The dates are Variants because the answer changes type: a text such as "01/03/2025" for
        // a stored date, the empty text for a Null one, and the number 0 when the row is not
        // found.
        Variant dataUltimo, dataPenultimo;
    } casi[] = {
        {"C", "900001", "ZZ-PIENO", 12.3456, 11.1111, 10.5, 2.25, 0, 33.33, "01/03/2025", ""},
        {"Cliente", "900001", "ZZ-PIENO", 12.3456, 11.1111, 10.5, 2.25, 0, 33.33, "01/03/2025", ""},   // the first letter
        {"F", "900001", "ZZ-PIENO", 7, 6.5, 0, 0, 0, 0, "", ""},                                        // Null fields
        {"C", " 900001", "ZZ-PIENO", 0, 0, 0, 0, 0, 0, 0, 0},   // codes untrimmed
        {"C", "900001", "ZZ-NULL", 0, 0, 0, 0, 0, 0, 0, 0},     // no row: the number 0 for the dates
    };
    for (const auto &c : casi) {
        const QString tipo = QString::fromLatin1(c.tipo), cliente = QString::fromLatin1(c.cliente),
                      articolo = QString::fromLatin1(c.articolo);
        SCOPED_TRACE(std::string(c.tipo) + ' ' + c.cliente + ' ' + c.articolo);
        // Comparing as Currency keeps four decimals, enough to show a price that was cut to the
        // two of the amounts.
        EXPECT_EQ(UltimoPrezzo(tipo, cliente, articolo), vb::Currency(c.ultimo));
        EXPECT_EQ(PenultimoPrezzo(tipo, cliente, articolo), vb::Currency(c.penultimo));
        EXPECT_DOUBLE_EQ(Sconto1UltimoPrezzo(tipo, cliente, articolo), c.s1u);
        EXPECT_DOUBLE_EQ(Sconto2UltimoPrezzo(tipo, cliente, articolo), c.s2u);
        EXPECT_DOUBLE_EQ(Sconto1PenultimoPrezzo(tipo, cliente, articolo), c.s1p);
        EXPECT_DOUBLE_EQ(Sconto2PenultimoPrezzo(tipo, cliente, articolo), c.s2p);
        EXPECT_EQ(DataUltimoPrezzo(tipo, cliente, articolo), c.dataUltimo);
        EXPECT_EQ(DataPenultimoPrezzo(tipo, cliente, articolo), c.dataPenultimo);
    }
}

// A single-precision discount is what the user typed: its halves round up
// ("0,29" for 0.285), whatever binary value the column keeps.
TEST_F(LettoriArticoli, SinglePrecisionHalvesRoundAwayFromZero)
{
    // Each value has a 5 as its third decimal. As doubles, 0.285 and 2.675 lie slightly below the
    // half, so rounding the binary value would give 0.28 and 2.67. 0.125 is exact, and there
    // rounding to the even digit would give 0.12 instead of 0.13.
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"C"_s}, {u"Codice Cliente"_s, u"900002"_s}, {u"Codice Articolo"_s, u"ZZ-PIENO"_s},
                                  {u"Sconto 1 ultimo prezzo"_s, 0.285}, {u"Sconto 2 ultimo prezzo"_s, 2.675},
                                  {u"Sconto 2 penultimo prezzo"_s, 0.125}});
    EXPECT_DOUBLE_EQ(Sconto1UltimoPrezzo(u"C"_s, u"900002"_s, u"ZZ-PIENO"_s), 0.29);
    EXPECT_DOUBLE_EQ(Sconto2UltimoPrezzo(u"C"_s, u"900002"_s, u"ZZ-PIENO"_s), 2.68);
    EXPECT_DOUBLE_EQ(Sconto2PenultimoPrezzo(u"C"_s, u"900002"_s, u"ZZ-PIENO"_s), 0.13);
    // The same row is opened directly, to check that the formatted field and the numeric readers
    // round alike: 2.68 from the reader and "2,68" on screen.
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Ultimi prezzi] WHERE [Codice Cliente] = '900002'"_s);
    EXPECT_EQ(FormattaCampo(rs(u"Sconto 1 ultimo prezzo"_s)).toString(), u"0,29"_s);
    EXPECT_EQ(FormattaCampo(rs(u"Sconto 2 ultimo prezzo"_s)).toString(), u"2,68"_s);
    EXPECT_EQ(FormattaCampo(rs(u"Sconto 2 penultimo prezzo"_s)).toString(), u"0,13"_s);
    // Rounding belongs to the display, and the field still gives 0.285. A single-precision value
    // simply widened to double would be about 0.2849999964, too far off for EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(rs(u"Sconto 1 ultimo prezzo"_s).Value().toDouble(), 0.285);
}

// Windows and prints call the readers row after row: each call is one
// statement of the engine, as a hand-written query would be.
TEST_F(LettoriArticoli, EveryReaderIsOneStatement)
{
    // Gives the last-price reader a row to find, so that its count covers a successful search.
    aggiungi(u"Ultimi prezzi"_s, {{u"Tipo"_s, u"C"_s}, {u"Codice Cliente"_s, u"900001"_s}, {u"Codice Articolo"_s, u"ZZ-PIENO"_s},
                                  {u"Ultimo prezzo"_s, vb::Currency(12.5)}});
    // Each entry wraps a call with its own arguments, so that readers of different signatures fit
    // one loop. AliquotaIva rewrites the code it is given and therefore needs a local variable
    // rather than a literal.
    const std::pair<const char *, std::function<void()>> lettori[] = {
        {"DescrizioneArticolo", [] { EXPECT_EQ(DescrizioneArticolo(u"ZZ-PIENO"_s), u"Presa d'angolo"_s); }},
        {"RagioneSociale", [] { RagioneSociale(u"000001"_s, u"C"_s); }},
        {"AliquotaIva", [] { QString codice = u"22"_s; AliquotaIva(codice); }},
        {"DecimaliValuta", [] { DecimaliValuta(u"EUR"_s); }},
        {"UltimoPrezzo", [] { EXPECT_EQ(UltimoPrezzo(u"C"_s, u"900001"_s, u"ZZ-PIENO"_s), vb::Currency(12.5)); }},
        {"a missing article", [] { EXPECT_EQ(DescrizioneArticolo(u"NESSUNO"_s), QString()); }},
    };
    for (const auto &[nome, lettore] : lettori) {
        lettore();   // the table's definition is read on first use
        // The counter is a running total, so the cost of a call is the difference between two
        // readings, taken close around the second call.
        const quint64 prima = dao::DBEngine::statementsRun();
        lettore();
        // Exactly one, for the missing article too: a reader may not ask first whether the record
        // exists and then read it.
        EXPECT_EQ(dao::DBEngine::statementsRun() - prima, 1u) << nome;
    }
}

// A bill of materials is known by its row 1 and a work centre by its code together with the ID of
// the processing. Both tests include records that exist under part of that key.
TEST_F(LettoriArticoli, BillsOfMaterialsAndWorkCentres)
{
    // Row 1 without a description: the bill exists and its text is empty. The next bill starts at
    // row 2 and must count as missing.
    aggiungi(u"Distinte basi"_s, {{u"Codice distinta"_s, u"ZZ-NULL"_s}, {u"Numero Riga"_s, 1}});
    aggiungi(u"Distinte basi"_s, {{u"Codice distinta"_s, u"ZZ-ZERO"_s}, {u"Numero Riga"_s, 2}});
    const std::tuple<const char *, bool, const char *> distinte[] = {
        {"QE-MONO-01", true, "Quadretto monofase premontato per box e cantine"},
        {" CAVO-SP3M ", true, "Prolunga cablata in sede"},
        {"ZZ-NULL", true, ""},
        {"ZZ-ZERO", false, ""},   // rows, but no row 1
        {"MT-C16-1P", false, ""},
    };
    for (const auto &[codice, esiste, descrizione] : distinte) {
        EXPECT_EQ(EsisteDistinta(QString::fromLatin1(codice)), esiste) << codice;
        EXPECT_EQ(DescrizioneAggiuntivaDistinta(QString::fromLatin1(codice)), QString::fromUtf8(descrizione)) << codice;
    }

    // The new centre has its key and ID but no descriptions, unit or cost.
    aggiungi(u"Centri di Lavoro"_s, {{u"Codice Centro"_s, u"ZZC"_s}, {u"Numero Lavorazione"_s, 0}, {u"ID Lavorazione"_s, u"AA"_s}});
    const struct {
        // The cost is a text with three decimals, "28,000". A Null cost gives the empty text,
        // unlike the article multiplier, which falls back to "1".
        const char *centro, *id, *descrizione, *unita, *tipo, *costo;
    } centri[] = {
        {"ASSEMB", "MO", "REPARTO ASSEMBLAGGIO", "OR", "Montaggio componenti", "28,000"},
        {" ASSEMB ", "CB", "REPARTO ASSEMBLAGGIO", "OR", "Cablaggio elettrico", "32,000"},
        {"IMBALL", "ET", "REPARTO IMBALLAGGIO", "OR", "Etichettatura", "20,000"},
        {"ZZC", "AA", "", "", "", ""},   // Null fields
        {"ASSEMB", "XX", "", "", "", ""},
        // A cycle row names its processing by ID: the number of the centre's
        // row is no ID.
        {"ASSEMB", "1", "", "", "", ""},
    };
    // ASSEMB appears with two IDs: the description of the centre stays the same, while the type
    // and the cost follow the ID, 28,000 for MO and 32,000 for CB.
    for (const auto &c : centri) {
        const QString centro = QString::fromLatin1(c.centro), id = QString::fromLatin1(c.id);
        SCOPED_TRACE(std::string(c.centro) + ' ' + c.id);
        EXPECT_EQ(DescrizioneCentro(centro, id), QString::fromLatin1(c.descrizione));
        EXPECT_EQ(UnitaMisuraCentro(centro, id), QString::fromLatin1(c.unita));
        EXPECT_EQ(TipoLavorazioneCentro(centro, id), QString::fromLatin1(c.tipo));
        EXPECT_EQ(CostoLavorazione(centro, id), QString::fromLatin1(c.costo));
    }
}

} // namespace
