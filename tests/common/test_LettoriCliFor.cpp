// Readers of customers, suppliers, their destinations and open maturities.
#include "FunzioniComuniLettori.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// Checks that a code is looked up in the registry its kind names, and what the readers answer when
// the record, its fields or the database connection are missing. SetUp gives customer and supplier
// 900001 opposite flags and different texts, so an answer from the wrong registry cannot pass
// unnoticed. The balance test adds its own maturities on top of these codes, and the last test
// covers functions that return their results through five reference arguments.
class LettoriCliFor : public AziendaDemo {
protected:
    void SetUp() override
    {
        AziendaDemo::SetUp();
        // The same code in both registries, with different data; and a
        // customer whose fields are all Null.
        aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"900001"_s}, {u"Ragione Sociale"_s, u"D'Amico S.r.l."_s},
                                           {u"Ragione Sociale 2"_s, u"Filiale di Bari"_s}, {u"ContrCostoRic"_s, u"6001001"_s},
                                           {u"Codice Gruppo"_s, u"000001"_s}, {u"Fido"_s, vb::Currency(1234.5678)},
                                           {u"Gestione ultimi prezzi"_s, true}, {u"Proposta ultimi prezzi"_s, false},
                                           {u"Stampa prezzi in DDT"_s, true}});
        // The supplier registry also calls its key "Codice Cliente". The three flags are the
        // reverse of the customer's, so each of them shows which table was read.
        aggiungi(u"Anagrafica Fornitori"_s, {{u"Codice Cliente"_s, u"900001"_s}, {u"Ragione Sociale"_s, u"Fornitore Uno"_s},
                                             {u"Ragione Sociale 2"_s, u""_s}, {u"ContrCostoRic"_s, u"7001001"_s},
                                             {u"Codice Gruppo"_s, u"000006"_s}, {u"Fido"_s, vb::Currency(10)},
                                             {u"Gestione ultimi prezzi"_s, false}, {u"Proposta ultimi prezzi"_s, true},
                                             {u"Stampa prezzi in DDT"_s, false}});
        // Just the code is given; the readers must turn the other fields into empty texts, 0 and
        // false.
        aggiungi(u"Anagrafica Clienti"_s, {{u"Codice Cliente"_s, u"900002"_s}});
    }
};

// Walks the combinations of code and kind. A missing record and one with Null fields differ only
// in EsisteCliFor.
TEST_F(LettoriCliFor, TheKindChoosesTheRegistry)
{
    const struct {
        const char *codice, *tipo;
        bool esiste;
        // For the kinds "" and "X" the names still come from the customers, but the
        // counter-account and the group are empty: those two readers have no default registry.
        const char *ragione, *ragione2, *contropartita, *gruppo;
        double fido;
        bool gestione, proposta, stampa;
    } casi[] = {
        {"900001", "C", true, "D'Amico S.r.l.", "Filiale di Bari", "6001001", "000001", 1234.57, true, false, true},
        {" 900001 ", "C", true, "D'Amico S.r.l.", "Filiale di Bari", "6001001", "000001", 1234.57, true, false, true},
        {"900001", "F", true, "Fornitore Uno", "", "7001001", "000006", 10, false, true, false},
        // Any kind but "F" reads customers; the counter-account and the
        // group know only "C" and "F".
        {"900001", "", true, "D'Amico S.r.l.", "Filiale di Bari", "", "", 1234.57, true, false, true},
        {"900001", "X", true, "D'Amico S.r.l.", "Filiale di Bari", "", "", 1234.57, true, false, true},
        {"900002", "C", true, "", "", "", "", 0, false, false, false},   // Null fields
        {"999999", "C", false, "", "", "", "", 0, false, false, false},
        {"999999", "F", false, "", "", "", "", 0, false, false, false},
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice), tipo = QString::fromLatin1(c.tipo);
        SCOPED_TRACE(c.codice + std::string(" ") + c.tipo);
        EXPECT_EQ(EsisteCliFor(codice, tipo), c.esiste);
        EXPECT_EQ(RagioneSociale(codice, tipo), QString::fromLatin1(c.ragione));
        EXPECT_EQ(RagioneSociale2(codice, tipo), QString::fromLatin1(c.ragione2));
        // The order of the arguments changes from here: this reader, the group and the three flags
        // take the kind first, while the others take the code first. Both are QString, so a
        // swapped call would still compile.
        EXPECT_EQ(ContropartitaCliFor(tipo, codice), QString::fromLatin1(c.contropartita));
        EXPECT_EQ(GruppoCliFor(tipo, codice), QString::fromLatin1(c.gruppo));
        // The stored 1234.5678 is expected as 1234.57, so this reader does not return the full
        // precision of the column.
        EXPECT_EQ(FidoCliFor(codice, tipo), vb::Currency(c.fido));   // the amount as shown, two decimals
        EXPECT_EQ(GestioneUltimiPrezzi(tipo, codice), c.gestione);
        EXPECT_EQ(PropostaUltimiPrezzi(tipo, codice), c.proposta);
        EXPECT_EQ(StampaPrezziInDDT(tipo, codice), c.stampa);
    }
}

// Two of the flag readers hide a database error from their caller, and the others let it through
// as an exception.
TEST_F(LettoriCliFor, LastPriceFlagsTurnErrorsIntoFalse)
{
    // With the database closed, each reader below fails at its query.
    Contesto().DbAzienda.Close();
    // Both flags asked for here are stored as true, so the false can come only from the handling
    // of the error.
    EXPECT_FALSE(GestioneUltimiPrezzi(u"C"_s, u"900001"_s));
    EXPECT_FALSE(PropostaUltimiPrezzi(u"F"_s, u"900001"_s));
    EXPECT_THROW(StampaPrezziInDDT(u"C"_s, u"900001"_s), dao::DaoError);   // other readers pass errors on
    EXPECT_THROW(RagioneSociale(u"900001"_s, u"C"_s), dao::DaoError);
}

// The balance is the sum of amount less paid amount, divided by the exchange rate, over the open
// maturities of one code and kind.
TEST_F(LettoriCliFor, OpenBalanceOfTheMaturities)
{
    // The lambda holds the counter by reference and raises it before use: the first row gets
    // 900001, and the row added by hand further down carries on the same sequence.
    long numero = 900000;
    // The table stores the kind as "CL" or "FO", while the reader is called with "C" or "F". The
    // rate is a Variant so that a case can pass Null.
    auto scadenza = [&](const char *tipo, const char *codice, double importo, double pagato, Variant cambio, int unificata) {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, ++numero}, {u"Tipo"_s, tipo}, {u"Codice Cliente"_s, codice},
                                     {u"Importo Scadenza"_s, vb::Currency(importo)}, {u"Importo Pagato"_s, vb::Currency(pagato)},
                                     {u"Cambio"_s, cambio}, {u"Flag Unificata"_s, unificata}});
    };
    // (100 - 40) / 2 = 30.
    scadenza("CL", "900001", 100, 40, 2, 0);     // in a currency at 2: adds 30
    // The flag 1 does not take a maturity out of the sum; the 2 further down does.
    scadenza("CL", "900001", 50, 0, 0, 1);       // rate 0 counts as 1: adds 50
    scadenza("CL", "900001", 20, 5, Variant::null(), 0);   // no rate: adds 15
    scadenza("CL", "900001", 70, 0, 1, 2);       // cancelled by a unification
    // (1000 - 250) / 1 = 750, which must not enter the customer's total.
    scadenza("FO", "900001", 1000, 250, 1, 0);   // the supplier of the same code
    // This alone makes up the 400 of customer 900002, since the next row has a Null paid amount
    // and its 300 are not added.
    scadenza("CL", "900002", 400, 0, 1, 0);
    // A paid amount never written: the maturity adds nothing.
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, ++numero}, {u"Tipo"_s, u"CL"_s}, {u"Codice Cliente"_s, u"900002"_s},
                                 {u"Importo Scadenza"_s, vb::Currency(300)}, {u"Importo Pagato"_s, Variant::null()},
                                 {u"Cambio"_s, 1}, {u"Flag Unificata"_s, 0}});
    // Customer 900001 comes to 30 + 50 + 15 = 95, and the empty kind reads customers as well.
    const struct {
        const char *codice, *tipo;
        double saldo;
    } casi[] = {
        {"900001", "C", 95}, {"900001", "", 95}, {"900001", "F", 750}, {"900002", "C", 400},
        {"999999", "C", 0},      // no maturities
        {" 900001", "C", 0},     // the code is taken as passed
    };
    for (const auto &c : casi)
        EXPECT_EQ(SaldoScadenze(QString::fromLatin1(c.codice), QString::fromLatin1(c.tipo)), vb::Currency(c.saldo))
            << c.codice << ' ' << c.tipo;
}

TEST_F(LettoriCliFor, CarrierAndDestinationData)
{
    // Each variable starts as "x", so one that the function failed to set would be seen.
    QString a = u"x"_s, b = u"x"_s, c = u"x"_s, d = u"x"_s, e = u"x"_s;
    DatiVettore(u"000008"_s, a, b, c, d, e);
    // The order of the results is name, street, postal code, town and province. DatiDestinazione
    // below returns the town before the postal code, so the two calls cannot share one list of
    // variables by position.
    EXPECT_EQ(QStringList({a, b, c, d, e}),
              QStringList({u"Trasporti Rapidi Lombardi S.r.l."_s, u"Via Rivoltana, 55"_s, u"20090"_s, u"Segrate"_s, u"MI"_s}));
    aggiungi(u"Anagrafica Fornitori"_s, {{u"Codice Cliente"_s, u"900002"_s}});
    // First a supplier with Null fields, then a code that does not exist: both must clear the five
    // variables rather than leave the old values.
    for (const char *codice : {"900002", "999999"}) {
        a = b = c = d = e = u"x"_s;
        DatiVettore(QString::fromLatin1(codice), a, b, c, d, e);
        EXPECT_EQ(QStringList({a, b, c, d, e}), QStringList(5, QString())) << codice;
    }

    // The kind, the code and the destination are each passed with a blank on one side, and the
    // record must still be found.
    DatiDestinazione(u" C"_s, u"000001 "_s, u" 01"_s, a, b, c, d, e);
    EXPECT_EQ(QStringList({a, b, c, d, e}), QStringList({u"Magazzino Sesto San Giovanni"_s, u"Via Pisa, 250"_s,
                                                         u"Sesto San Giovanni"_s, u"20099"_s, u"MI"_s}));
    // Of the three cases that follow, this row is found but has Null fields. The second asks for
    // destination 01 of a supplier with the code of the customer above, so the kind must count in
    // the search.
    aggiungi(u"Destinazioni"_s, {{u"Tipo clifor"_s, u"F"_s}, {u"Codice anagrafico"_s, u"000001"_s}, {u"Codice destinazione"_s, u"09"_s}});
    for (const auto &[tipo, codice, destinazione] : {std::tuple{"F", "000001", "09"}, std::tuple{"F", "000001", "01"},
                                                     std::tuple{"C", "000001", "04"}}) {
        a = b = c = d = e = u"x"_s;
        DatiDestinazione(QString::fromLatin1(tipo), QString::fromLatin1(codice), QString::fromLatin1(destinazione), a, b, c, d, e);
        EXPECT_EQ(QStringList({a, b, c, d, e}), QStringList(5, QString())) << tipo << codice << destinazione;
    }
}

} // namespace
