// The closing computation to the cent: VAT table, gifts, discounts, expenses,
// stamp duty and totals, through the services the window calls, on the rows
// as row lines and the demonstration company's VAT codes and payments.
#include "CalcoloDocumento.h"
#include "FigureEmesse.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniScadenze.h"
#include "RigaDocumento.h"
#include "fixture.h"
#include "Utf8.h"
#include <random>

using documents::Colonna;
using documents::RigaDocumento;
using vb::Currency;

namespace {

QString riga(const char *iva, const char *importo)
{
    RigaDocumento r;
    r[Colonna::Codice] = s("-M");
    r[Colonna::Quantita] = s("1,000");
    r[Colonna::CodiceIva] = s(iva);
    r[Colonna::Importo] = s(importo);
    return r.Linea();
}

class Totali : public DocumentiTest {
public:
    Totali()
    {
        stato.AliquotaIvaStandard = s("22");
        // No bracket charges anything unless a test sets them.
        stato.ImportoMinimoFattura = Currency(1000000);
        stato.BolloFatturaEsente = Currency(2);
        stato.BolloTrattaItaliana = 12;
        stato.ArrotondamentoBolloTratta = Currency(0.5);
        stato.ValoreMinimoBolloTratta = Currency(1);
        dati.titolo = s("Fattura immediata");
    }
    documents::Totali calcola(const QStringList &righe)
    {
        documents::CodiciIvaRighe iva;
        EXPECT_TRUE(documents::CalcolaTabellaIva(righe, dati.scorporo, tabella, iva, dati.titolo));
        return documents::CalcolaTotali(righe, tabella, dati, stato, iva);
    }
    // The company's standard VAT code 022 at 22% and its art. 15 code 015.
    void codiciAzienda()
    {
        stato = DocumentiVendita::StatoDocumento();
        stato.CodiceIvaStandard = s("022");
        stato.AliquotaIvaStandard = s("22");
        stato.CodiceIvaArt15 = s("015");
    }
    // The document whose figures `calcola` just gave, as its header stores
    // them (at the cents, without stamps or schedule), no record of its rule.
    documents::DocumentoEmesso emesso(const documents::Totali &t) const
    {
        documents::DocumentoEmesso d;
        d.tabellaIva = FunzioniComuni::TestoTabellaIva(tabella);
        d.dati = dati;
        d.totaleDocumento = d.totaleDaPagare = t.totaleDocumento.toDouble();
        d.omaggi = 0;
        d.totaleImposta = t.totaleIva.toDouble();
        d.totaleImponibile = documents::ImponibileMemorizzato(tabella, dati.regola, 2).toDouble();
        return d;
    }
    // Stamps on, the payment given, the brackets as listed (upper limit, stamp).
    void bolli(const char *pagamento, std::initializer_list<std::pair<double, double>> scaglioni = {})
    {
        dati.addebitoBolli = true;
        dati.codicePagamento = s(pagamento);
        int i = 0;
        for (const auto &[fino, importo] : scaglioni) {
            stato.ScaglioniBolli[0][i] = Currency(fino);
            stato.ScaglioniBolli[1][i] = Currency(importo);
            ++i;
        }
    }

    DocumentiVendita::StatoDocumento stato;
    documents::DatiChiusura dati;
    FunzioniComuni::TabellaIvaDocumento tabella;
};

// A descriptive row: the customer's notes.
QString nota()
{
    RigaDocumento r;
    r[Colonna::Codice] = s("-D");
    r[Colonna::Descrizione] = s("Verificare fido prima di");
    return r.Linea();
}

// The lines of a summary in use, each as its seven columns.
std::vector<std::array<double, 7>> lineeInUso(const FunzioniComuni::TabellaIvaDocumento &t)
{
    std::vector<std::array<double, 7>> linee;
    for (int l = 1; l <= 5; ++l)
        if (t.InUso(l)) {
            std::array<double, 7> c;
            for (int col = 1; col <= 7; ++col)
                c[col - 1] = std::round(t(l, col) * 1e6) / 1e6;
            linee.push_back(c);
        }
    return linee;
}

} // namespace

// Hand-worked documents: the VAT lines, gifts, VAT total, document total and
// amount to pay.
TEST_F(Totali, HandWorkedDocumentsComeOutToTheCent)
{
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void(Totali &)> prepara;
        std::vector<std::array<double, 7>> linee;   // the lines in use
        double omaggi, iva, imponibile, totale, daPagare;
    };
    const std::vector<Caso> casi = {
        {"classes 0, 8, 9 at rates 22 and 0",
         {riga("022", "100,00"), riga("822", "100,00"), riga("922", "50,00"), riga("808", "30,00"), riga("040", "40,00")},
         [](Totali &) {},
         {{22, 0, 100, 22, 22, 100, 100}, {822, 0, 100, 22, 22, 100, 100}, {922, 0, 50, 22, 11, 50, 50},
          {40, 0, 40, 0, 0, 40, 40}},
         172, 55, 290, 345, 173},
        {"VAT taken out of the amounts",
         {riga("022", "122,00")}, [](Totali &t) { t.dati.scorporo = true; },
         {{22, 0, 100, 22, 22, 100, 100}}, 0, 22, 100, 122, 122},
        // A gift's VAT is taken out of its amount as the table takes it: the
        // gift is what is left plus the VAT its code charges.
        {"a gift with its VAT charged, VAT taken out of the amounts",
         {riga("022", "122,00"), riga("822", "122,00")}, [](Totali &t) { t.dati.scorporo = true; },
         {{22, 0, 100, 22, 22, 100, 100}, {822, 0, 100, 22, 22, 100, 100}}, 122, 44, 200, 244, 122},
        {"a gift without its VAT charged, VAT taken out of the amounts",
         {riga("022", "122,00"), riga("922", "122,00")}, [](Totali &t) { t.dati.scorporo = true; },
         {{22, 0, 100, 22, 22, 100, 100}, {922, 0, 100, 22, 22, 100, 100}}, 100, 44, 200, 244, 144},
        {"customer discounts 10 and 5, payment discount 2",
         {riga("022", "1.000,00")},
         [](Totali &t) {
             t.dati.sconto1 = 10;
             t.dati.sconto2 = 5;
             t.dati.scontoPagamento = 2;
         },
         {{22, 0, 1000, 22, 184.338, 855, 837.9}}, 0, 184.34, 837.9, 1022.24, 1022.24},
        {"expenses spread 30 and 10 over 300 and 100",
         {riga("022", "300,00"), riga("010", "100,00")},
         [](Totali &t) {
             t.dati.speseTrasporto = 30;
             t.dati.speseAccessorie = 10;
         },
         {{22, 30, 300, 22, 72.6, 300, 300}, {10, 10, 100, 10, 11, 100, 100}}, 0, 83.6, 400, 523.6, 523.6},
        {"sundry expenses spread although not taxable, down payment",
         {riga("022", "100,00")},
         [](Totali &t) {
             t.dati.speseVarie = 10;
             t.dati.acconto = 50;
         },
         {{22, 10, 100, 22, 24.2, 100, 100}}, 0, 24.2, 100, 134.2, 84.2},
        {"collection expenses with their own code on the line of their rate",
         {riga("022", "100,00")},
         [](Totali &t) {
             t.stato.CodiceIvaSpeseIncasso = s("022");
             t.stato.AliquotaIvaSpeseIncasso = 22;
             t.dati.speseIncasso = 5;
         },
         {{22, 5, 100, 22, 23.1, 100, 100}}, 0, 23.1, 100, 128.1, 128.1},
        {"collection expenses with their own code on a line of their own",
         {riga("010", "100,00")},
         [](Totali &t) {
             t.stato.CodiceIvaSpeseIncasso = s("022");
             t.stato.AliquotaIvaSpeseIncasso = 22;
             t.dati.speseIncasso = 5;
         },
         {{10, 0, 100, 10, 10, 100, 100}, {22, 5, 0, 22, 1.1, 0, 0}}, 0, 11.1, 100, 116.1, 116.1},
        // The code's rate as stored: 10,00 at 7,95 % is 0,795, VAT 0,80.
        {"collection expenses at a rate with decimals",
         {riga("010", "100,00")},
         [](Totali &t) {
             t.stato.CodiceIvaSpeseIncasso = s("079");
             t.stato.AliquotaIvaSpeseIncasso = 7.95;
             t.dati.speseIncasso = 10;
         },
         {{10, 0, 100, 10, 10, 100, 100}, {79, 10, 0, 7.95, 0.795, 0, 0}}, 0, 10.8, 100, 120.8, 120.8},
        // The expenses stand in the VAT summary, so that it adds up to the total.
        {"no rows: the expenses at the standard code and rate, the sundry ones at the art. 15 code without VAT, no stamps",
         {},
         [](Totali &t) {
             t.stato.CodiceIvaStandard = s("022");
             t.stato.CodiceIvaArt15 = s("015");
             t.dati.speseTrasporto = 10;
             t.dati.speseIncasso = 5;
             t.dati.speseAccessorie = 5;
             t.dati.speseVarie = 3;
             t.bolli("003", {{1, 2}});
         },
         {{22, 20, 0, 22, 4.4, 0, 0}, {15, 3, 0, 0, 0, 0, 0}}, 0, 4.4, 0, 27.4, 27.4},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Totali &t = *this;
        stato = DocumentiVendita::StatoDocumento();
        stato.AliquotaIvaStandard = s("22");
        stato.ImportoMinimoFattura = Currency(1000000);
        dati = documents::DatiChiusura();
        c.prepara(t);
        const documents::Totali r = calcola(c.righe);
        ASSERT_TRUE(r.completo);
        for (int l = 1; l <= 5; ++l)
            for (int col = 1; col <= 7; ++col) {
                const double atteso = l <= int(c.linee.size()) ? c.linee[l - 1][col - 1] : 0;
                EXPECT_NEAR(tabella(l, col), atteso, 1e-9) << "line " << l << " column " << col;
            }
        EXPECT_EQ(r.omaggi, Currency(c.omaggi));
        EXPECT_EQ(r.totaleIva, Currency(c.iva));
        EXPECT_EQ(r.totaleImponibile, Currency(c.imponibile));
        EXPECT_EQ(r.bolli, Currency());
        EXPECT_EQ(r.totaleDocumento, Currency(c.totale));
        EXPECT_EQ(r.totaleDaPagare, Currency(c.daPagare));
        EXPECT_TRUE(prompter.shown.isEmpty());
    }
}

// A figure to the decimals of a currency, as the VAT summary prints it.
Currency stampata(double v, int decimali) { return Currency(FunzioniComuni::ArrotondaDecimali(v, decimali)); }

// Expenses spread over one to five VAT lines, in yen, in euro and in a
// currency of three decimals, with and without a discount: each line's share
// is at the currency's decimals and the shares are the expenses, the unit
// the roundings leave on the line of the largest taxable; the total is the
// lines' taxables and VAT as the summary prints them, that is the goods as
// printed, the expenses and the VAT; without a discount the goods printed
// are the "Totale Merce". The yen invoice of 1.606.861 over three codes with
// 2.919 of transport and 1.512 of collection charges gave shares of 605,
// 1.763 and 2.062, a unit short.
TEST_F(Totali, ExpensesSpreadOverTheLinesAddUpToTheExpenses)
{
    TestCompany::addRow(s("Valute"), {{s("Codice valuta"), s("07")}, {s("Descrizione Valuta"), s("Dinaro kuwaitiano")},
                                      {s("Numero decimali valuta"), 3}, {s("Cambio"), 0.3155}});
    auto importo = [](double v, int decimali) { return QString::number(v, 'f', decimali).replace(u'.', u','); };
    auto verifica = [&](const documents::Totali &r, int decimali, const Currency &spese) {
        Currency quote, merce, imposta;
        int inUso = 0;
        for (int l = 1; l <= 5; ++l) {
            if (!tabella.InUso(l))
                continue;
            ++inUso;
            EXPECT_EQ(Currency(tabella(l, 2)), stampata(tabella(l, 2), decimali)) << "line " << l << "'s share";
            quote += Currency(tabella(l, 2));
            merce += stampata(tabella(l, 7), decimali);
            imposta += stampata(tabella(l, 5), decimali);
            EXPECT_EQ(stampata(tabella(l, 2) + tabella(l, 7), decimali), Currency(tabella(l, 2)) + stampata(tabella(l, 7), decimali))
                << "line " << l << ": the share beside the goods as printed";
        }
        EXPECT_EQ(quote, spese) << "the shares of " << inUso << " lines";
        EXPECT_EQ(r.totaleIva, imposta);
        EXPECT_EQ(r.totaleDocumento, merce + spese + imposta) << "goods + expenses + VAT, as printed";
        if (dati.sconto1 == 0) {
            EXPECT_EQ(r.totaleMerce, merce) << "\"Totale Merce\" and the goods printed";
        }
    };

    {
        SCOPED_TRACE("the yen invoice of 1.606.861");
        dati.codiceValuta = s("06");
        dati.cambio = 168.0237;
        dati.speseTrasporto = 2919;
        dati.speseIncasso = 1512;
        const documents::Totali r = calcola({riga("022", "219.412"), riga("004", "639.505"), riga("010", "747.944")});
        EXPECT_EQ((std::vector<double>{tabella(1, 2), tabella(2, 2), tabella(3, 2)}), (std::vector<double>{605, 1763, 2063}));
        verifica(r, 0, Currency(4431));
        EXPECT_EQ(r.totaleMerce, Currency(1606861));
    }

    const char *codici[] = {"022", "004", "010", "005", "822"};
    const struct {
        const char *codice;
        int decimali;
    } valute[] = {{"06", 0}, {"", 2}, {"07", 3}};
    std::mt19937 caso(135);
    auto tra = [&caso](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
    for (const auto &v : valute)
        for (int linee = 1; linee <= 5; ++linee)
            for (int k = 0; k < 24; ++k) {
                SCOPED_TRACE(testing::Message() << "currency \"" << v.codice << "\", " << linee << " lines, case " << k);
                dati = documents::DatiChiusura();
                dati.codiceValuta = s(v.codice);
                dati.sconto1 = k % 3 == 0 ? 3 : 0;
                dati.scorporo = k % 4 == 1;
                const double unita = std::pow(10.0, -v.decimali);
                dati.speseTrasporto = tra(1, 500000) * unita;
                dati.speseIncasso = k % 2 ? tra(1, 9999) * unita : 0;
                dati.speseAccessorie = k % 5 == 0 ? tra(1, 99999) * unita : 0;
                dati.speseVarie = k % 7 == 0 ? tra(1, 9999) * unita : 0;
                QStringList righe;
                for (int l = 0; l < linee; ++l)
                    for (int n = tra(1, 3); n > 0; --n)
                        righe << riga(codici[l], importo(tra(1, 99999999) * unita, v.decimali).toUtf8().constData());
                const documents::Totali r = calcola(righe);
                verifica(r, v.decimali,
                         Currency(dati.speseTrasporto) + Currency(dati.speseIncasso) + Currency(dati.speseAccessorie)
                             + Currency(dati.speseVarie));
            }
}

// Documents whose rows give no taxable, with expenses: one rule for all.
// Transport, collection and accessory expenses stand on the line of the
// standard code at its rate (the rows' own line of that code takes them),
// the sundry ones on the line of the art. 15 code without VAT; the VAT
// summary holds every expense and the total is its taxables and VAT as
// printed. With all five lines taken by other codes the expenses find none:
// told, and no total.
TEST_F(Totali, ADocumentWithoutTaxableRowsHasItsExpensesInTheVatSummary)
{
    TestCompany::addRow(s("Valute"), {{s("Codice valuta"), s("07")}, {s("Descrizione Valuta"), s("Dinaro kuwaitiano")},
                                      {s("Numero decimali valuta"), 3}, {s("Cambio"), 0.3155}});
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void(documents::DatiChiusura &)> prepara;
        std::vector<std::array<double, 7>> linee;
        double iva, totale;
    };
    const std::vector<Caso> casi = {
        {"descriptive rows alone, collection charges", {nota(), nota()},
         [](documents::DatiChiusura &d) { d.speseIncasso = 3; }, {{22, 3, 0, 22, 0.66, 0, 0}}, 0.66, 3.66},
        {"descriptive rows alone, VAT included, transport and collection charges", {nota()},
         [](documents::DatiChiusura &d) {
             d.scorporo = true;
             d.speseTrasporto = 35.35;
             d.speseIncasso = 4.7;
         },
         {{22, 40.05, 0, 22, 8.811, 0, 0}}, 8.81, 48.86},
        {"a gift without tax alone", {riga("840", "10,00")}, [](documents::DatiChiusura &d) { d.speseIncasso = 3; },
         {{22, 3, 0, 22, 0.66, 0, 0}}, 0.66, 3.66},
        {"gifts without tax of two classes, accessory and sundry expenses", {riga("840", "10,00"), riga("904", "0"), riga("940", "5,00")},
         [](documents::DatiChiusura &d) {
             d.speseAccessorie = 2;
             d.speseVarie = 1.5;
         },
         {{22, 2, 0, 22, 0.44, 0, 0}, {15, 1.5, 0, 0, 0, 0, 0}},
         0.44, 3.94},
        {"rows of the standard code that come to nothing", {riga("022", "100,00"), riga("022", "-100,00"), nota()},
         [](documents::DatiChiusura &d) { d.speseIncasso = 3; }, {{22, 3, 0, 22, 0.66, 0, 0}}, 0.66, 3.66},
        {"rows of two codes that come to nothing", {riga("010", "100,00"), riga("004", "-100,00")},
         [](documents::DatiChiusura &d) { d.speseTrasporto = 10; },
         {{10, 0, 100, 10, 10, 100, 100}, {4, 0, -100, 4, -4, -100, -100}, {22, 10, 0, 22, 2.2, 0, 0}}, 8.2, 18.2},
        {"yen", {nota()},
         [](documents::DatiChiusura &d) {
             d.codiceValuta = s("06");
             d.speseTrasporto = 915;
             d.speseVarie = 200;
         },
         {{22, 915, 0, 22, 201.3, 0, 0}, {15, 200, 0, 0, 0, 0, 0}}, 201, 1316},
        {"three decimals", {nota()},
         [](documents::DatiChiusura &d) {
             d.codiceValuta = s("07");
             d.speseIncasso = 0.947;
         },
         {{22, 0.947, 0, 22, 0.20834, 0, 0}}, 0.208, 1.155},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        codiciAzienda();
        dati = documents::DatiChiusura();
        c.prepara(dati);
        const documents::Totali r = calcola(c.righe);
        ASSERT_TRUE(r.completo);
        for (int l = 1; l <= 5; ++l)
            for (int col = 1; col <= 7; ++col) {
                const double atteso = l <= int(c.linee.size()) ? c.linee[l - 1][col - 1] : 0;
                EXPECT_NEAR(tabella(l, col), atteso, 1e-9) << "line " << l << " column " << col;
            }
        const int decimali = FunzioniComuni::DecimaliValuta(dati.codiceValuta);
        EXPECT_EQ(r.totaleIva, Currency(c.iva));
        EXPECT_EQ(r.totaleDocumento, Currency(c.totale));
        EXPECT_EQ(r.totaleDocumento, tabella.TotaleImponibile(decimali) + tabella.TotaleImposta(decimali))
            << "the summary's taxables and VAT";
        EXPECT_TRUE(prompter.shown.isEmpty());
    }

    // Five codes of gifts without tax hold nothing: the expenses' line is
    // the only one. Five codes whose amounts come to nothing together leave
    // the expenses no line.
    dati = documents::DatiChiusura();
    dati.speseIncasso = 3;
    dati.titolo = s("Fattura immediata");
    EXPECT_TRUE(calcola({riga("840", "1"), riga("940", "1"), riga("808", "1"), riga("908", "1"), riga("800", "1")}).completo);
    EXPECT_EQ(tabella(1, 1), 22);
    EXPECT_FALSE(tabella.InUso(2));
    const documents::Totali r = calcola(
        {riga("010", "10,00"), riga("004", "10,00"), riga("005", "10,00"), riga("040", "-20,00"), riga("002", "-10,00")});
    EXPECT_FALSE(r.completo);
    EXPECT_TRUE(Messaggio(prompter, 0, s("Impossibile gestire piu' di 5 codici iva."), forms::vbInformation,
                          s("Fattura immediata - Calcolo totali documento ")));
}

// A summary computed anew holds no line of nothing, though the window
// computes the totals again on the summary it left (on leaving a charge's
// field): the line of charges taken away since, a descriptive row's code,
// rows of a code that come to nothing, gifts without tax. A summary as the
// rule of before issued it keeps every line it printed.
TEST_F(Totali, ASummaryComputedAnewHoldsNoLineOfNothing)
{
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void(Totali &)> prima, poi;   // the closing fields of the two computations
        std::vector<std::array<double, 7>> linee;
        double totale;
    };
    const std::vector<Caso> casi = {
        {"notes, the collection charges taken away", {nota()}, [](Totali &t) { t.dati.speseIncasso = 3; },
         [](Totali &t) { t.dati.speseIncasso = 0; }, {}, 0},
        {"goods, the collection charges of their own code taken away", {riga("010", "100,00")},
         [](Totali &t) {
             t.stato.CodiceIvaSpeseIncasso = s("022");
             t.stato.AliquotaIvaSpeseIncasso = 22;
             t.dati.speseIncasso = 5;
         },
         [](Totali &t) { t.dati.speseIncasso = 0; }, {{10, 0, 100, 10, 10, 100, 100}}, 110},
        {"a row of a code without an amount, rows of a code that cancel out",
         {riga("022", ""), riga("010", "100,00"), riga("010", "-100,00"), riga("004", "50,00")}, [](Totali &) {},
         [](Totali &) {}, {{4, 0, 50, 4, 2, 50, 50}}, 52},
        {"a gift without tax beside the goods, transport taken away", {riga("840", "10,00"), riga("022", "100,00")},
         [](Totali &t) { t.dati.speseTrasporto = 10; }, [](Totali &t) { t.dati.speseTrasporto = 0; },
         {{22, 0, 100, 22, 22, 100, 100}}, 122},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        codiciAzienda();
        dati = documents::DatiChiusura();
        c.prima(*this);
        ASSERT_TRUE(calcola(c.righe).completo);
        c.poi(*this);
        documents::CodiciIvaRighe iva;
        const documents::Totali r = documents::CalcolaTotali(c.righe, tabella, dati, stato, iva);
        EXPECT_EQ(lineeInUso(tabella), c.linee);
        EXPECT_EQ(r.totaleDocumento, Currency(c.totale));
    }

    // As the rule of before issued it: the gift's line and the charges' line
    // of nothing stay.
    tabella = FunzioniComuni::TabellaIvaDocumento();
    tabella(1, 1) = 840;
    tabella(2, 1) = 22;
    tabella(2, 4) = 22;
    dati = documents::DatiChiusura();
    dati.regola = documents::RegolaCalcolo::QuoteArrotondate;
    documents::CodiciIvaRighe iva;
    EXPECT_EQ(documents::CalcolaTotali({riga("840", "10,00"), nota()}, tabella, dati, stato, iva).totaleDocumento, Currency());
    EXPECT_EQ(lineeInUso(tabella), (std::vector<std::array<double, 7>>{{840, 0, 0, 0, 0, 0, 0}, {22, 0, 0, 22, 0, 0, 0}}));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Transport 10 and sundry 5 on a document of notes, the company's standard
// and art. 15 VAT codes on file or not (a parameter empty, as a new company
// starts, or a code "Codici Iva" does not hold): charges whose code is on
// file stand on its line; the others are named by no line, bear no VAT and
// stay out of the summary, the total takes them, and the code the document
// needs is named, for the window to ask for it. A summary as the rule of
// before issued it keeps the line it had without a code, the company's code
// on file since or not.
TEST_F(Totali, ChargesWhoseVatCodeIsNotOnFileStandOnNoLine)
{
    using Codice = documents::CodiceIvaSpese;
    struct Caso {
        const char *nome, *standard, *art15;
        std::vector<std::array<double, 7>> linee;
        double totale;
        Codice mancante;
    };
    const Caso casi[] = {
        {"both on file", "022", "015", {{22, 10, 0, 22, 2.2, 0, 0}, {15, 5, 0, 0, 0, 0, 0}}, 17.2, Codice::Nessuno},
        {"the art. 15 code empty", "022", "", {{22, 10, 0, 22, 2.2, 0, 0}}, 17.2, Codice::Art15},
        {"the art. 15 code not on file", "022", "099", {{22, 10, 0, 22, 2.2, 0, 0}}, 17.2, Codice::Art15},
        {"the standard code empty", "", "015", {{15, 5, 0, 0, 0, 0, 0}}, 15, Codice::Standard},
        {"neither", "", "", {}, 15, Codice::Standard},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stato = DocumentiVendita::StatoDocumento();
        stato.CodiceIvaStandard = s(c.standard);
        QString standard = stato.CodiceIvaStandard;
        stato.AliquotaIvaStandard = QString::number(FunzioniComuni::AliquotaIva(standard));
        stato.CodiceIvaArt15 = s(c.art15);
        dati = documents::DatiChiusura();
        dati.speseTrasporto = 10;
        dati.speseVarie = 5;
        const documents::Totali r = calcola({nota()});
        ASSERT_TRUE(r.completo);
        EXPECT_EQ(lineeInUso(tabella), c.linee);
        EXPECT_EQ(r.totaleDocumento, Currency(c.totale));
        documents::CodiciIvaRighe iva;
        EXPECT_EQ(documents::CodiceIvaSpeseMancante(r.totaleImponibile, dati, stato, iva), c.mancante);
        EXPECT_TRUE(prompter.shown.isEmpty());
    }

    // Issued with its sundry charges on a line without a code: kept so,
    // with the art. 15 code still empty or filled in since.
    stato.CodiceIvaStandard = s("022");
    stato.AliquotaIvaStandard = s("22");
    dati.regola = documents::RegolaCalcolo::QuoteArrotondate;
    for (const char *art15 : {"", "015"}) {
        SCOPED_TRACE(art15);
        stato.CodiceIvaArt15 = s(art15);
        tabella = FunzioniComuni::TabellaIvaDocumento();
        tabella(1, 1) = 22;
        tabella(1, 4) = 22;
        tabella(2, 1) = FunzioniComuni::TabellaIvaDocumento::SenzaCodice;
        documents::CodiciIvaRighe iva;
        const documents::Totali r = documents::CalcolaTotali({nota()}, tabella, dati, stato, iva);
        EXPECT_EQ(lineeInUso(tabella),
                  (std::vector<std::array<double, 7>>{{22, 10, 0, 22, 2.2, 0, 0}, {-1, 5, 0, 0, 0, 0, 0}}));
        EXPECT_EQ(r.totaleDocumento, Currency(17.2));
        EXPECT_EQ(documents::CodiceIvaSpeseMancante(r.totaleImponibile, dati, stato, iva), Codice::Nessuno);
    }
}

// A stored document is read with the rule and the decimals that give every
// figure it stored, all together, or with those it records: its VAT and
// taxable totals, its total and amount to pay, its instalments. The rows of
// 913,04 at 022 and 584,77 at 010 with 21,82 of transport were issued with
// 203,80 + 59,33 of VAT when the charges' shares stood unrounded (1.782,76
// in three receipts of 594,26, 594,25 and 594,25), with 203,79 since. A VAT
// exact to the cent fits two decimals and three: the instalments tell
// (41,88 at two, 41,886 at three), else the cents; in a currency of its
// own, whose decimals it was issued with, its currency's. A document no rule
// reproduces whole is read with the one that reproduces most.
TEST_F(Totali, AStoredDocumentIsReadByTheRuleAndDecimalsThatGiveEveryFigureItStored)
{
    using documents::RegolaCalcolo;
    TestCompany::addRow(s("Valute"), {{s("Codice valuta"), s("07")}, {s("Descrizione Valuta"), s("Dinaro kuwaitiano")},
                                      {s("Numero decimali valuta"), 3}, {s("Cambio"), 0.3155}});
    const QStringList dueRighe{riga("022", "913,04"), riga("010", "584,77")};
    struct Caso {
        const char *nome;
        QStringList righe;
        double trasporto;
        const char *valuta, *pagamento;
        int decimaliOggi;   // the company's amount decimals
        double imponibile, imposta, totale;   // as stored
        QVector<double> rate;
        std::optional<std::pair<RegolaCalcolo, int>> registrata;
        RegolaCalcolo regola;
        int decimali;
        bool riprodotte;
        double impostaPrimaRiga;   // the first VAT line's as printed
    } casi[] = {
        {"unrounded shares", dueRighe, 21.82, "", "007", 2, 1519.63, 263.13, 1782.76, {594.26, 594.25, 594.25}, {},
         RegolaCalcolo::QuoteIntere, 2, true, 203.80},
        {"rounded shares", dueRighe, 21.82, "", "007", 2, 1519.63, 263.12, 1782.75, {594.25, 594.25, 594.25}, {},
         RegolaCalcolo::QuoteArrotondate, 2, true, 203.79},
        {"unrounded shares, the amount decimals lowered to 0", dueRighe, 21.82, "", "007", 0, 1519.63, 263.13, 1782.76,
         {594.26, 594.25, 594.25}, {}, RegolaCalcolo::QuoteIntere, 2, true, 203.80},
        {"the rule and decimals recorded", dueRighe, 21.82, "", "007", 2, 1519.63, 263.12, 1782.75,
         {594.25, 594.25, 594.25}, std::pair{RegolaCalcolo::QuoteArrotondate, 3}, RegolaCalcolo::QuoteArrotondate, 3,
         false, 203.795},
        {"a total no rule gives", dueRighe, 21.82, "", "007", 2, 1519.63, 263.13, 1782.77, {594.26, 594.26, 594.25}, {},
         RegolaCalcolo::QuoteIntere, 2, false, 203.80},
        {"a VAT exact to the cent in three receipts, read at three", {riga("022", "103,00")}, 0, "", "007", 3, 103,
         22.66, 125.66, {41.88, 41.89, 41.89}, {}, RegolaCalcolo::QuoteIntere, 2, true, 22.66},
        {"the same at three decimals, in three receipts", {riga("022", "103,00")}, 0, "", "007", 3, 103, 22.66, 125.66,
         {41.886, 41.887, 41.887}, {}, RegolaCalcolo::QuoteIntere, 3, true, 22.66},
        {"a VAT exact to the cent, one payment, read at three", {riga("022", "103,00")}, 0, "", "001", 3, 103, 22.66,
         125.66, {125.66}, {}, RegolaCalcolo::QuoteIntere, 2, true, 22.66},
        {"a VAT exact to the cent in a currency of three decimals, one payment", {riga("022", "103,00")}, 0, "07", "001",
         2, 103, 22.66, 125.66, {125.66}, {}, RegolaCalcolo::QuoteIntere, 3, true, 22.66},
        {"nothing at all in a currency of three decimals", {}, 0, "07", "001", 2, 0, 0, 0, {}, {},
         RegolaCalcolo::QuoteIntere, 3, true, 0},
        {"lire, unrounded shares", {riga("022", "5234567"), riga("010", "1765432")}, 12350, "02", "001", 2, 7012349,
         1330492, 8342841, {8342841}, {}, RegolaCalcolo::QuoteIntere, 0, true, 1153637},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FunzioniComuni::Contesto().DecimaliImporti = c.decimaliOggi;
        documents::CodiciIvaRighe iva;
        const documents::RigheCalcolo righe = documents::RigheDelCalcolo(c.righe, false);
        FunzioniComuni::TabellaIvaDocumento stored;
        documents::CalcolaTabellaIva(righe, stored, iva, dati.titolo);
        documents::DocumentoEmesso d;
        d.tabellaIva = FunzioniComuni::TestoTabellaIva(stored);
        d.dati = dati;
        d.dati.speseTrasporto = c.trasporto;
        d.dati.codiceValuta = s(c.valuta);
        d.dati.codicePagamento = s(c.pagamento);
        d.totaleDocumento = d.totaleDaPagare = c.totale;
        d.totaleImponibile = c.imponibile;
        d.totaleImposta = c.imposta;
        for (const double r : c.rate)
            d.scadenze += (s("RB 28/02/03 ") + QString::number(r, 'f', 3).replace(u'.', u',')).leftJustified(24);
        if (c.registrata) {
            d.regola = c.registrata->first;
            d.decimali = c.registrata->second;
        }
        const documents::FigureEmesse f = documents::CalcolaFigureEmesse(d, righe, tabella, stato, iva);
        EXPECT_EQ(f.regola, c.regola);
        EXPECT_EQ(f.decimali, c.decimali);
        EXPECT_EQ(f.riprodotte, c.riprodotte);
        EXPECT_EQ(tabella.Imposta(1, f.decimali), c.impostaPrimaRiga);
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// A document of today's rule whose charges stood on no line, the company
// lacking their code then, is read so after the code was filled in: by the
// rule it records, and without a record (a company file not realigned) by
// a rule that gives every figure it stored. Notes with transport 10 and
// sundry 5, issued with the art. 15 code empty (the sundry charges out of
// the summary: the rule of before gives the same figures) or the standard
// one (the transport out).
TEST_F(Totali, ChargesIssuedOnNoLineStayOffTheSummaryOnceTheirCodeIsOnFile)
{
    using documents::RegolaCalcolo;
    struct Caso {
        const char *nome, *standard, *art15;
        std::vector<std::array<double, 7>> linee;
        double totale;
        RegolaCalcolo senzaRecord;
    } casi[] = {
        {"the art. 15 code empty", "022", "", {{22, 10, 0, 22, 2.2, 0, 0}}, 17.2, RegolaCalcolo::QuoteIntere},
        {"the standard code empty", "", "015", {{15, 5, 0, 0, 0, 0, 0}}, 15, RegolaCalcolo::SenzaRigheVuote},
    };
    const documents::RigheCalcolo righe = documents::RigheDelCalcolo({nota()}, false);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stato = DocumentiVendita::StatoDocumento();
        stato.CodiceIvaStandard = s(c.standard);
        stato.AliquotaIvaStandard = *c.standard ? s("22") : s("0");
        stato.CodiceIvaArt15 = s(c.art15);
        dati = documents::DatiChiusura();
        dati.speseTrasporto = 10;
        dati.speseVarie = 5;
        const documents::Totali emessi = calcola({nota()});
        ASSERT_EQ(lineeInUso(tabella), c.linee);
        ASSERT_EQ(emessi.totaleDocumento, Currency(c.totale));
        documents::DocumentoEmesso d = emesso(emessi);

        codiciAzienda();
        for (const bool registrata : {true, false}) {
            SCOPED_TRACE(registrata ? "recorded" : "no record");
            d.regola = registrata ? std::optional(documents::RegolaAttuale) : std::nullopt;
            d.decimali = registrata ? std::optional(2) : std::nullopt;
            documents::CodiciIvaRighe iva;
            const documents::FigureEmesse f = documents::CalcolaFigureEmesse(d, righe, tabella, stato, iva);
            EXPECT_EQ(f.regola, registrata ? RegolaCalcolo::SenzaRigheVuote : c.senzaRecord);
            EXPECT_TRUE(f.riprodotte);
            EXPECT_EQ(lineeInUso(tabella), c.linee);
            EXPECT_EQ(f.totali.totaleDocumento, Currency(c.totale));
        }
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// The charges of documents without taxable, issued by each rule when the
// company's codes were 022 at 22% and 015 (notes, and a gift without tax,
// with transport 10 and sundry 5), read after the company changed them to
// 010 at 10% and 008: each keeps the lines its charges stood on, with the
// rule and codes recorded or without a record (its summary as issued says
// where they stood), and names the art. 15 code its stamps go under: the one
// it records, else that of the line its sundry charges stood on, else none
// (key 15, as its page prints them), whatever the company's code is since.
TEST_F(Totali, ChargesKeepTheLinesTheyStoodOnWhenTheCompanysCodesChange)
{
    using documents::RegolaCalcolo;
    struct Caso {
        const char *nome;
        QStringList righe;
        RegolaCalcolo regola;
        std::vector<std::array<double, 7>> linee;
        const char *art15;   // the stamps' code without a record: none where the sundry charges stood on no line
    } casi[] = {
        {"unrounded shares, notes", {nota()}, RegolaCalcolo::QuoteIntere, {{22, 10, 0, 22, 2.2, 0, 0}}, ""},
        {"rounded shares, a gift without tax", {riga("840", "10,00")}, RegolaCalcolo::QuoteArrotondate,
         {{840, 0, 0, 0, 0, 0, 0}, {22, 10, 0, 22, 2.2, 0, 0}, {15, 5, 0, 0, 0, 0, 0}}, "015"},
        {"today's rule, notes", {nota()}, RegolaCalcolo::SenzaRigheVuote,
         {{22, 10, 0, 22, 2.2, 0, 0}, {15, 5, 0, 0, 0, 0, 0}}, "015"},
        {"today's rule, a gift without tax", {riga("840", "10,00")}, RegolaCalcolo::SenzaRigheVuote,
         {{22, 10, 0, 22, 2.2, 0, 0}, {15, 5, 0, 0, 0, 0, 0}}, "015"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        codiciAzienda();
        dati = documents::DatiChiusura();
        dati.speseTrasporto = 10;
        dati.speseVarie = 5;
        dati.regola = c.regola;
        const documents::Totali emessi = calcola(c.righe);
        ASSERT_EQ(lineeInUso(tabella), c.linee);
        ASSERT_EQ(emessi.totaleDocumento, Currency(17.2));
        documents::DocumentoEmesso d = emesso(emessi);

        stato.CodiceIvaStandard = s("010");
        stato.AliquotaIvaStandard = s("10");
        stato.CodiceIvaArt15 = s("008");
        const documents::RigheCalcolo righe = documents::RigheDelCalcolo(c.righe, false);
        for (const bool registrata : {true, false}) {
            SCOPED_TRACE(registrata ? "recorded" : "no record");
            d.regola = registrata ? std::optional(c.regola) : std::nullopt;
            d.decimali = registrata ? std::optional(2) : std::nullopt;
            d.codiceIvaStandard = registrata ? std::optional(s("022")) : std::nullopt;
            d.codiceIvaArt15 = registrata ? std::optional(s("015")) : std::nullopt;
            documents::CodiciIvaRighe iva;
            const documents::FigureEmesse f = documents::CalcolaFigureEmesse(d, righe, tabella, stato, iva);
            EXPECT_TRUE(f.riprodotte);
            EXPECT_EQ(lineeInUso(tabella), c.linee);
            EXPECT_EQ(f.totali.totaleIva, Currency(2.2));
            EXPECT_EQ(f.totali.totaleDocumento, Currency(17.2));
            EXPECT_EQ(f.codiceIvaBolli, s(registrata ? "015" : c.art15));
        }
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// Kept documents whose summary alone does not name where their charges
// stood: transport on the line a row of nothing at the standard code brings;
// collection charges of a code of their own (038 at 22%) on the goods' line
// of their rate; a row holding its VAT, whose taxable the stored summary
// keeps to three decimals (215,255 for 236,78 at 10%). The company then
// changes its standard code to 010 and its collection charges' code to 005,
// and "Codici Iva" raises 022 and 038 to 23% and 010 to 12%: each keeps the
// lines it was issued with, every stored figure reproduced, whether it
// records its rule and codes or was stored before they were recorded.
TEST_F(Totali, AKeptDocumentKeepsItsLinesWhereItsSummaryAloneDoesNotNameItsCodes)
{
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void(Totali &)> prepara;
    };
    const Caso casi[] = {
        {"transport on the line of a row of nothing", {riga("022", "0,00")},
         [](Totali &t) { t.dati.speseTrasporto = 10; }},
        {"the same beside a note", {riga("022", "0,00"), nota()}, [](Totali &t) { t.dati.speseTrasporto = 10; }},
        {"collection charges on the line of their rate", {riga("022", "100,00"), riga("010", "100,00")},
         [](Totali &t) {
             t.stato.CodiceIvaSpeseIncasso = s("038");
             t.stato.AliquotaIvaSpeseIncasso = 22;
             t.dati.speseIncasso = 2.1;
             t.dati.speseTrasporto = 5;
         }},
        {"VAT included, a taxable of half a cent", {riga("010", "236,78")}, [](Totali &t) { t.dati.scorporo = true; }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        codiciAzienda();
        dati = documents::DatiChiusura();
        c.prepara(*this);
        const documents::Totali emessi = calcola(c.righe);
        const std::vector<std::array<double, 7>> linee = lineeInUso(tabella);
        documents::DocumentoEmesso d = emesso(emessi);
        const DocumentiVendita::StatoDocumento allora = stato;

        stato.CodiceIvaStandard = s("010");
        stato.AliquotaIvaStandard = s("12");
        if (!stato.CodiceIvaSpeseIncasso.isEmpty()) {
            stato.CodiceIvaSpeseIncasso = s("005");
            stato.AliquotaIvaSpeseIncasso = 5;
        }
        db.Execute(s("UPDATE [Codici Iva] SET Aliquota = 12 WHERE [Codice Iva] = '010'"));
        db.Execute(s("UPDATE [Codici Iva] SET Aliquota = 23 WHERE [Codice Iva] IN ('022', '038')"));
        for (const bool registrata : {true, false}) {
            SCOPED_TRACE(registrata ? "recorded" : "no record");
            d.regola = registrata ? std::optional(documents::RegolaAttuale) : std::nullopt;
            d.decimali = registrata ? std::optional(2) : std::nullopt;
            d.codiceIvaStandard = registrata ? std::optional(allora.CodiceIvaStandard) : std::nullopt;
            d.codiceIvaArt15 = registrata ? std::optional(allora.CodiceIvaArt15) : std::nullopt;
            d.codiceIvaSpeseIncasso = registrata ? std::optional(allora.CodiceIvaSpeseIncasso) : std::nullopt;
            documents::CodiciIvaRighe iva;
            const documents::FigureEmesse f =
                documents::CalcolaFigureEmesse(d, documents::RigheDelCalcolo(c.righe, dati.scorporo), tabella, stato, iva);
            EXPECT_TRUE(f.riprodotte);
            EXPECT_EQ(lineeInUso(tabella), linee);
            EXPECT_EQ(f.totali.totaleImponibile, emessi.totaleImponibile);
        }
        db.Execute(s("UPDATE [Codici Iva] SET Aliquota = 10 WHERE [Codice Iva] = '010'"));
        db.Execute(s("UPDATE [Codici Iva] SET Aliquota = 22 WHERE [Codice Iva] IN ('022', '038')"));
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

TEST_F(Totali, ASixthVatCodeStopsTheTableAtItsRow)
{
    const QStringList righe = {riga("022", "10"), riga("010", "10"), riga("004", "10"),
                               riga("005", "10"), riga("822", "10"), riga("040", "10"), riga("022", "10")};
    documents::CodiciIvaRighe iva;
    EXPECT_FALSE(documents::CalcolaTabellaIva(righe, false, tabella, iva, s("Fattura immediata")));
    EXPECT_TRUE(Messaggio(prompter, 0, s("Impossibile gestire piu' di 5 codici Iva."), forms::vbInformation,
                          s("Fattura immediata")));
    EXPECT_EQ(tabella(1, 3), 10) << "the row after the sixth code is left out";
    EXPECT_EQ(documents::CodiciIvaDistinti(righe.mid(0, 5), s("40")), 6);
    EXPECT_EQ(documents::CodiciIvaDistinti(righe.mid(0, 5), s("40"), 4), 5) << "the row being changed gives its code up";
}

// Each code asked gives its own record, whatever was asked just before it:
// the same code again, another, the same code written short, a gift code of
// the same rate, a code of no class and none.
TEST_F(Totali, EachVatCodeAskedGivesItsOwnRecord)
{
    const struct {
        const char *codice;
        bool esiste;
        double aliquota;
    } casi[] = {{"022", true, 22}, {"022", true, 22}, {"010", true, 10}, {"022", true, 22}, {"22", true, 22},
                {"10", true, 10},  {"822", true, 22}, {"722", false, 0}, {"", false, 0},     {"004", true, 4}};
    documents::CodiciIvaRighe iva;
    for (const auto &c : casi) {
        const documents::CodiciIvaRighe::Codice &letto = iva(s(c.codice));
        EXPECT_EQ(letto.esiste, c.esiste) << c.codice;
        EXPECT_EQ(letto.aliquota, c.aliquota) << c.codice;
    }
}

TEST_F(Totali, AForeignCurrencyConvertsTheCompanyAmountsOfTheStamps)
{
    dati.codiceValuta = s("03");   // two decimals
    dati.cambio = 1.95583;
    bolli("003");                  // bank receipt, one instalment
    stato.ScaglioniBolli[0][0] = Currency(77.47);
    stato.ScaglioniBolli[1][0] = Currency();
    stato.ScaglioniBolli[0][1] = Currency(999999999.99);
    stato.ScaglioniBolli[1][1] = Currency(2);
    // 122 is above 77,47 but not above 77,47 x 1,95583 = 151,52: the first bracket's stamp, none.
    documents::Totali r = calcola({riga("022", "100,00")});
    EXPECT_EQ(r.bolli, Currency());
    r = calcola({riga("022", "200,00"), riga("022", "100,00")});
    EXPECT_EQ(r.bolli, Currency(3.91)) << "2,00 x 1,95583, to the cent as the receipt bears it";
    EXPECT_EQ(r.totaleDocumento, Currency(366 + 3.91)) << "the stamps as the frame shows them";
}

TEST_F(Totali, StampsByInstalmentsBracketsBillsAndExemptions)
{
    TestCompany::addRow(s("Pagamenti"), {{s("Codice Pagamento"), s("090")}, {s("Tipo Pagamento"), s("RB")},
                                         {s("Numero Rate"), 1}, {s("Flag prima rata"), s("IV")}});
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void(Totali &)> prepara;
        double bolli;
        const char *messaggio = nullptr;
    };
    const std::vector<Caso> casi = {
        // 100 in three: 33,34 in the second bracket, 33,33 twice in the first.
        {"NO, three instalments", {riga("040", "100,00")}, [](Totali &t) { t.bolli("007", {{33.33, 1}, {100, 5}}); }, 7},
        {"an instalment in the eighth bracket", {riga("040", "100,00")},
         [](Totali &t) { t.bolli("003", {{10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}, {60, 1}, {70, 1}, {1000, 9}}); }, 9},
        {"no bracket reaches the instalment", {riga("040", "100,00")}, [](Totali &t) { t.bolli("003", {{50, 1}}); }, 0},
        {"bill of exchange: 1000 at 12 per mille, step 0,5", {riga("040", "1.000,00")}, [](Totali &t) { t.bolli("017"); },
         12.5},
        // 10 at 100 per mille: 11, whose stamp 1,10 is eleven steps of 0,10 and stays.
        {"bill of exchange: a stamp that is a whole number of steps stays",
         {riga("040", "10,00")},
         [](Totali &t) {
             t.bolli("017");
             t.stato.BolloTrattaItaliana = 100;
             t.stato.ArrotondamentoBolloTratta = Currency(0.1);
             t.stato.ValoreMinimoBolloTratta = Currency();
         },
         1.1},
        {"exempt rows 100 with 50% discount, minimum 77", {riga("040", "100,00")},
         [](Totali &t) {
             t.bolli("999");
             t.stato.ImportoMinimoFattura = Currency(77);
             t.dati.sconto1 = 50;
         },
         0},
        {"exempt rows 100, minimum 77", {riga("040", "100,00")},
         [](Totali &t) {
             t.bolli("999");
             t.stato.ImportoMinimoFattura = Currency(77);
         },
         2},
        {"IV with one instalment: told, the share stays 0", {riga("022", "100,00")},
         [](Totali &t) { t.bolli("090", {{50, 1}, {1000, 3}}); }, 1,
         "Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate!"},
        {"stamps not charged", {riga("040", "1.000,00")},
         [](Totali &t) {
             t.bolli("017");
             t.dati.addebitoBolli = false;
         },
         0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        stato = DocumentiVendita::StatoDocumento();
        stato.ImportoMinimoFattura = Currency(1000000);
        stato.BolloFatturaEsente = Currency(2);
        stato.BolloTrattaItaliana = 12;
        stato.ArrotondamentoBolloTratta = Currency(0.5);
        stato.ValoreMinimoBolloTratta = Currency(1);
        dati = documents::DatiChiusura();
        dati.titolo = s("Fattura immediata");
        prompter.clear();
        c.prepara(*this);
        const documents::Totali r = calcola(c.righe);
        EXPECT_EQ(r.bolli, Currency(c.bolli));
        EXPECT_EQ(r.totaleDocumento - r.bolli, Currency(RigaDocumento::Valore(c.righe[0], Colonna::Importo)
                                                        * (1 + tabella(1, 4) / 100) * (1 - dati.sconto1 / 100)));
        if (c.messaggio)
            EXPECT_TRUE(Messaggio(prompter, 0, s(c.messaggio), forms::vbExclamation, s("Fattura immediata")));
        else
            EXPECT_TRUE(prompter.shown.isEmpty());
    }
}

// The share of the instalments is taken on the VAT as the lines hold it, not
// rounded first; an instalment that is not above 0 bears no stamp.
TEST_F(Totali, StampsOnTheSharesOfTheUnroundedVatAndNoneOnEmptyInstalments)
{
    struct PagamentoProva {
        const char *codice, *tipo, *flag;
        int rate;
    };
    for (const PagamentoProva &p : {PagamentoProva{"091", "RB", "IV", 3}, PagamentoProva{"092", "RB", "CI", 2},
                                    PagamentoProva{"093", "TR", "NO", 3}, PagamentoProva{"094", "RB", "NO", 1}})
        TestCompany::addRow(s("Pagamenti"), {{s("Codice Pagamento"), s(p.codice)}, {s("Tipo Pagamento"), s(p.tipo)},
                                             {s("Numero Rate"), p.rate}, {s("Flag prima rata"), s(p.flag)}});
    struct Caso {
        const char *nome;
        const char *pagamento;
        double acconto;
        double bolli, totale, daPagare;
    };
    // 101,89 less 3%: taxable 98,8333, VAT 21,743326 (21,74 in the total),
    // 120,5733 before the stamps, 120,57 as shown; brackets: up to 49,41 one
    // euro, above two.
    const Caso casi[] = {
        // (120,57 - 21,743326) / 2 = 49,413337 -> 49,41: 21,75 / 49,41 / 49,41.
        {"IV in three: the VAT first, then two shares within the first bracket", "091", 0, 3, 123.57, 123.57},
        // 21,743326 + 49,41 + the cent of the residue, then 49,41.
        {"CI in two: the VAT with the first share", "092", 0, 3, 123.57, 123.57},
        // Nothing left to pay: three bills of 0 bear no stamp, not even the minimum.
        {"bills of exchange of nothing", "093", 120.57, 0, 120.57, 0},
        {"a bill of exchange below 0", "017", 150, 0, 120.57, -29.43},
        {"a bank receipt of nothing", "094", 120.57, 0, 120.57, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        bolli(c.pagamento, {{49.41, 1}, {999999, 2}});
        dati.sconto1 = 3;
        dati.acconto = c.acconto;
        const documents::Totali r = calcola({riga("022", "101,89")});
        EXPECT_EQ(r.bolli, Currency(c.bolli));
        EXPECT_EQ(r.totaleDocumento, Currency(c.totale));
        EXPECT_EQ(r.totaleDaPagare, Currency(c.daPagare));
        EXPECT_TRUE(prompter.shown.isEmpty());
    }
}

// 1.000,00 at 22% with 30,00 of carriage (1.256,60) and 1.100,00 paid on
// account: 156,60 is left to pay, less than the VAT. The stamps are those of
// the instalments the maturities will have: the first carries what is left,
// the others nothing; a flag whose own part fits shares as before.
TEST_F(Totali, ADownPaymentBeyondTheTaxablePartBearsTheStampsOfWhatIsLeft)
{
    struct Caso {
        const char *codice, *tipo, *flag;
        int rate;
        double bolli;
    };
    const Caso casi[] = {
        {"081", "RB", "CI", 2, 1}, {"082", "RB", "IV", 3, 1}, {"083", "RB", "SI", 2, 1},
        {"084", "RB", "SS", 3, 1},
        // 30,00 of expenses fit: 93,30 and 63,30, a stamp each.
        {"085", "RB", "SP", 2, 2},
        // A bill of 156,60: 158,4792 x 12 / 1000 = 1,90, up to 2,00.
        {"086", "TR", "CI", 2, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.flag);
        TestCompany::addRow(s("Pagamenti"), {{s("Codice Pagamento"), s(c.codice)}, {s("Tipo Pagamento"), s(c.tipo)},
                                             {s("Numero Rate"), c.rate}, {s("Flag prima rata"), s(c.flag)}});
        prompter.clear();
        dati = documents::DatiChiusura();
        bolli(c.codice, {{160, 1}, {999999, 2}});
        dati.speseTrasporto = 30;
        dati.acconto = 1100;
        const documents::Totali r = calcola({riga("022", "1.000,00")});
        EXPECT_EQ(r.bolli, Currency(c.bolli));
        EXPECT_EQ(r.totaleDocumento - r.bolli, Currency(1256.6));
        EXPECT_TRUE(prompter.shown.isEmpty());
    }
}

// Invoices as the window computes, stores and schedules them at their first
// print: the amount to pay is the total less the gifts less the down
// payment, each as shown; the instalments add up to it; a document of gift
// rows alone, its VAT rounded line by line, leaves nothing to pay and no
// instalment. An invoice printed before keeps the figures it printed.
TEST_F(Totali, TheAmountToPayIsWhatTheTotalTheGiftsAndTheDownPaymentShownLeave)
{
    auto importo = [](const QString &sql) {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
        return rs.Eof() ? vb::Currency(-999) : vb::Currency(rs.Fields(0).Value().toDouble());
    };
    struct Caso {
        const char *nome;
        int numero;
        QStringList righe;
        std::function<void(frmDocumentiVendita *)> prepara;
        const char *pagamento;
        const char *totale, *omaggi, *daPagare;
        std::vector<double> rate;   // the instalments, down payment apart
    };
    const std::vector<Caso> casi = {
        // Taxable 113.023,9795, VAT by line 1.019,82 + 10.033,33 + 10.344,72:
        // 134.421,85 of gifts, row by row 134.421,86.
        {"gifts at 5% and 22%, customer discount 5%", 801,
         {riga("805", "12.677,06"), riga("823", "11.349,34"), riga("823", "34.247,59"), riga("823", "2.409,44"),
          riga("822", "49.496,28"), riga("805", "8.792,90")},
         [](frmDocumentiVendita *f) { f->txtScontoCliente->setText(s("5,00")); }, "007", "134.421,85", "134.421,85", "0,00",
         {}},
        // Taxable 151.107,475 and VAT 7.555,37: a total of 158.662,845, as shown 158.662,85.
        {"gifts in dollars, a row below zero, second customer discount 5%", 802,
         {riga("805", "62.089,83"), riga("805", "89.582,14"), riga("805", "-28.280,17"), riga("805", "9.952,19"),
          riga("805", "25.716,51")},
         [](frmDocumentiVendita *f) {
             f->GestioneValuta(s("03"));
             f->txtScontoCliente2->setText(s("5,00"));
         },
         "017", "158.662,85", "158.662,85", "0,00", {}},
        // Gifts 1.629,5224 + 358,49, 7.751,2312 and 635,4373 + 31,77 beside a
        // sale of -8.366,5798 (VAT -1.840,65): row by row the gifts were 10.406,46.
        {"gifts beyond a sale below zero", 803,
         {riga("822", "1.679,92"), riga("922", "7.990,96"), riga("022", "-8.625,34"), riga("805", "655,09")},
         [](frmDocumentiVendita *f) { f->txtScontoCliente->setText(s("3,00")); }, "007", "1.904,49", "10.406,45",
         "-8.501,96", {-2833.98, -2833.99, -2833.99}},
        {"no gifts, a total of four decimals", 804, {riga("022", "101,89")},
         [](frmDocumentiVendita *f) { f->txtScontoCliente->setText(s("3,00")); }, "007", "120,57", "0,00", "120,57",
         {40.19, 40.19, 40.19}},
        {"a down payment beside a gift", 805, {riga("022", "100,00"), riga("822", "10,00")},
         [](frmDocumentiVendita *f) { f->txtAcconto->setText(s("50,00")); }, "007", "134,20", "12,20", "72,00",
         {24, 24, 24}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        frmDocumentiVendita *f = apri(s("FATTURA"));
        chiave(f, {}, QString::number(c.numero));
        f->txtDataDoc->setText(s("31/01/2003"));
        f->txtCodiceCausale->setText(s("001"));
        f->RefreshCampiCollegatiAllaCausale();
        f->txtCodiceCliente->setText(s("000001"));
        f->txtRagioneSociale->setText(s("Elettroforniture Lombarde S.p.A."));
        f->txtCodicePagamento->setText(s(c.pagamento));
        c.prepara(f);
        f->setRigheDocumento(c.righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        EXPECT_EQ(f->txtTotaleDocumento->Text(), s(c.totale));
        EXPECT_EQ(f->txtOmaggi->Text(), s(c.omaggi));
        EXPECT_EQ(f->txtTotaleDaPagare->Text(), s(c.daPagare));
        ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(s(" | ")).toStdString();
        prompter.clear();   // the first save of a "-M" row tells of the article it makes
        ASSERT_TRUE(f->Genera_Scadenziario());
        const QString dove = QStringLiteral(" FROM Fatture WHERE Numero = %1").arg(c.numero);
        EXPECT_EQ(importo(s("SELECT [Totale Documento]") + dove), Currency(MFC::ConvertiNumero(s(c.totale))));
        EXPECT_EQ(importo(s("SELECT Omaggi") + dove), Currency(MFC::ConvertiNumero(s(c.omaggi))));
        const Currency daPagare(MFC::ConvertiNumero(s(c.daPagare)));
        EXPECT_EQ(importo(s("SELECT [Totale da Pagare]") + dove), daPagare);
        Currency somma;
        std::vector<double> rate;
        for (const FunzioniComuni::Scadenza &r :
             FunzioniComuni::ScadenzeDocumento({s("CL"), s("000001"), QDate(2003, 1, 31), c.numero, QString()}))
            if (r.TipoEffetto != s("CO")) {
                somma += r.ImportoScadenza;
                rate.push_back(r.ImportoScadenza.toDouble());
            }
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(somma, daPagare);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }

    // Invoice 801 as an earlier computation printed it: -0,01 to pay. Loaded
    // and saved again unchanged, it keeps the figures it printed.
    db.Execute(s("UPDATE Fatture SET Omaggi = 134421.86, [Totale da Pagare] = -0.01 WHERE Numero = 801"));
    frmDocumentiVendita *g = apri(s("FATTURA"));
    chiave(g, {}, s("801"));
    EXPECT_EQ(g->txtOmaggi->Text(), s("134.421,86"));
    EXPECT_EQ(g->txtTotaleDaPagare->Text(), s("-0,01"));
    g->txtRif->setText(s("Ristampa"));
    ASSERT_TRUE(g->Salva_Record());
    EXPECT_EQ(importo(s("SELECT [Totale da Pagare] FROM Fatture WHERE Numero = 801")), Currency(-0.01));
    EXPECT_EQ(importo(s("SELECT Omaggi FROM Fatture WHERE Numero = 801")), Currency(134421.86));
    g->setModificato(false);
}

// The window: a price list's currency locks the field; leaving the currency
// unchanged keeps a rate typed by hand; a rate changed touches no row.
TEST_F(Totali, TheDocumentCurrencyAndItsRate)
{
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("601"));
    prompter.clear();
    f->txtCodiceArticolo->setText(s("-M"));
    f->txtCodiceIva->setText(s("022"));
    f->txtQuantita->setText(s("2"));
    f->txtPrezzoUnitario->setText(s("10,000"));
    f->cmdIns_Click();
    const QStringList righe = f->RigheDocumento();

    f->GestioneValuta(s("03"));
    EXPECT_FALSE(f->txtCodValuta->isEnabled());
    EXPECT_FALSE(f->lblValuta->isEnabled());
    EXPECT_EQ(f->txtCodValuta->text(), s("03"));
    EXPECT_EQ(f->txtDesValuta->text(), s("Dollaro USA"));
    EXPECT_EQ(f->txtCambio->Text(), FunzioniComuni::FormattaCambio(1.0393));
    EXPECT_TRUE(f->txtCambio->isEnabled());

    f->GestioneValuta(QString());
    EXPECT_TRUE(f->txtCodValuta->isEnabled());
    EXPECT_FALSE(f->txtCambio->isEnabled());
    entra(f->txtDescrizioneArticolo);   // out of the key date, which sends the focus on
    digita(f->txtCodValuta, s("4"), f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtCodValuta->text(), s("04"));
    EXPECT_EQ(f->txtDesValuta->text(), s("Sterlina inglese"));
    EXPECT_EQ(f->txtCambio->Text(), FunzioniComuni::FormattaCambio(0.837));
    entra(f->txtDescrizioneArticolo);   // out of the rate, where the new code sent the focus
    f->txtCambio->setText(s("0,9"));
    entra(f->txtCodValuta);
    entra(f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtCambio->Text(), s("0,9")) << "the code unchanged keeps the rate typed";
    EXPECT_EQ(f->RigheDocumento(), righe) << "the rows keep their prices and amounts";

    digita(f->txtCodValuta, s("77"), f->txtDescrizioneArticolo);
    EXPECT_TRUE(Messaggio(prompter, 0, s("Codice valuta non in archivio!"), forms::vbExclamation,
                          f->Caption() + s(" - Codice valuta")));
    EXPECT_EQ(f->txtCodValuta->text(), s("77"));
}

// The rate, a number box, is enabled by the check of the field before it:
// after a customer without a currency, Tab from a currency code accepted,
// or from a price list that fixes the currency, lands on it, its text
// selected; the list emptied frees the currency, and Tab lands on it. A
// customer whose record brings a currency leaves the focus where Tab from
// the customer goes; the currency cleared disables the rate, and Tab passes it.
TEST_F(Totali, TabFromAnAcceptedCurrencyLandsOnTheRate)
{
    const auto nomeDelFuoco = [] {
        QWidget *w = QApplication::focusWidget();
        if (w && w->objectName() == s("txtValuta") && w->parentWidget())
            w = w->parentWidget();
        return w ? w->objectName() : s("nothing");
    };
    db.Execute(s("UPDATE [Anagrafica Listini] SET [Codice valuta] = '03' WHERE [Numero Listino] = '03'"));
    db.Execute(s("UPDATE [Anagrafica Clienti] SET [Codice valuta] = '04' WHERE [Codice Cliente] = '000002'"));
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("604"));
    QLineEdit *cambio = f->txtCambio->txtValuta();
    digita(f->txtCodiceCliente, s("1"), nullptr);
    ASSERT_FALSE(f->txtCambio->isEnabled()) << "a customer without a currency";

    digita(f->txtCodValuta, s("03"), nullptr);
    EXPECT_TRUE(cambio->hasFocus()) << "Tab from the currency went to " << nomeDelFuoco().toStdString();
    EXPECT_EQ(cambio->selectedText(), cambio->text());

    digita(f->txtCodValuta, QString(), nullptr);
    EXPECT_FALSE(f->txtCambio->isEnabled());
    EXPECT_FALSE(cambio->hasFocus());

    digita(f->txtNumeroListino, s("03"), nullptr);
    EXPECT_EQ(f->txtCodValuta->text(), s("03"));
    EXPECT_TRUE(cambio->hasFocus()) << "Tab from the price list went to " << nomeDelFuoco().toStdString();
    digita(f->txtNumeroListino, QString(), nullptr);
    EXPECT_TRUE(f->txtCodValuta->hasFocus()) << "Tab from the list emptied went to " << nomeDelFuoco().toStdString();

    digita(f->txtCodiceCliente, s("2"), nullptr);
    EXPECT_EQ(f->txtCodValuta->text(), s("04"));
    EXPECT_FALSE(cambio->hasFocus()) << "the customer's currency took the focus";
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// Leaving the rate takes the payment's collection expenses at a rate that
// is new (typed, or a new currency's); passing through it as it was keeps
// the expenses typed, on a new document and on one loaded again.
TEST_F(Totali, OnlyANewRateTakesThePaymentsExpensesAgain)
{
    db.Execute(s("UPDATE Pagamenti SET [Spese incasso] = 2 WHERE [Codice Pagamento] = '003'"));
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("603"));
    entra(f->txtDescrizioneArticolo);
    f->chkAddebitoSpese->setChecked(true);
    digita(f->txtCodicePagamento, s("3"), f->txtDescrizioneArticolo);
    ASSERT_EQ(f->txtSpeseDiIncasso->Text(), s("2,00"));
    const auto passa = [f] {
        entra(f->txtCambio->txtValuta());
        entra(f->txtDescrizioneArticolo);
    };
    digita(f->txtCodValuta, s("03"), f->txtDescrizioneArticolo);
    passa();
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s("2,08")) << "2 at the dollar's 1,0393";
    digita(f->txtSpeseDiIncasso->txtValuta(), s("5"), f->txtDescrizioneArticolo);
    passa();
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s("5,00")) << "the rate left as it was";
    digita(f->txtCambio->txtValuta(), s("3"), f->txtDescrizioneArticolo);
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), s("6,00")) << "2 at the rate typed";

    f->txtDataDoc->setText(s("31/01/2003"));
    f->txtCodiceCausale->setText(s("001"));
    f->txtCodiceCliente->setText(s("000001"));
    digita(f->txtSpeseDiIncasso->txtValuta(), s("7"), f->txtDescrizioneArticolo);
    f->setRigheDocumento({riga("022", "100")});
    ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record());
    f->setModificato(false);
    f->Unload();
    prompter.clear();   // the "-M" article made by the save

    frmDocumentiVendita *g = apri(s("FATTURA"));
    chiave(g, {}, s("603"));
    ASSERT_EQ(g->txtSpeseDiIncasso->Text(), s("7,00"));
    entra(g->txtDescrizioneArticolo);
    entra(g->txtCambio->txtValuta());
    entra(g->txtDescrizioneArticolo);
    EXPECT_EQ(g->txtSpeseDiIncasso->Text(), s("7,00")) << "the rate loaded left as it was";
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
}

// The amount and price boxes show the decimals of the document currency:
// after its code is left, after a stored document is loaded, and the
// company's again after the window is emptied.
TEST_F(Totali, TheCurrencysDecimalsFollowTheCodeTheLoadAndTheReset)
{
    frmDocumentiVendita *f = apri(s("FATTURA"));
    chiave(f, {}, s("602"));
    auto decimali = [f] {
        return std::vector<int>{f->txtSpeseDiTrasporto->Decimali(), f->txtTotaleDocumento->Decimali(),
                                f->txtPrezzoUnitario->Decimali()};
    };
    const std::vector<int> azienda{2, 2, 3};
    EXPECT_EQ(decimali(), azienda);
    entra(f->txtDescrizioneArticolo);
    digita(f->txtCodValuta, s("02"), f->txtDescrizioneArticolo);   // the lira: no decimals
    EXPECT_EQ(decimali(), (std::vector<int>{0, 0, 0}));
    digita(f->txtCodValuta, s("03"), f->txtDescrizioneArticolo);
    EXPECT_EQ(decimali(), (std::vector<int>{2, 2, 2}));
    digita(f->txtCodValuta, QString(), f->txtDescrizioneArticolo);
    EXPECT_EQ(decimali(), azienda);

    f->txtDataDoc->setText(s("31/01/2003"));
    f->txtCodiceCausale->setText(s("001"));
    f->txtCodiceCliente->setText(s("000001"));
    f->txtCodicePagamento->setText(s("001"));
    f->GestioneValuta(s("06"));   // the yen: no decimals
    f->setRigheDocumento({riga("022", "100")});
    f->Calcola_Tabella_Iva();
    f->Calcola_Totali_Doc();
    ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record());
    f->Azzera_Campi();
    EXPECT_EQ(decimali(), azienda);
    f->setModificato(false);
    f->Unload();

    frmDocumentiVendita *g = apri(s("FATTURA"));
    chiave(g, {}, s("602"));
    EXPECT_EQ(g->txtCodValuta->text(), s("06"));
    EXPECT_EQ((std::vector<int>{g->txtSpeseDiTrasporto->Decimali(), g->txtTotaleDocumento->Decimali(),
                                g->txtPrezzoUnitario->Decimali()}),
              (std::vector<int>{0, 0, 0}));
}

// The closing frame shows its amounts in the Italian form, the stamps too,
// whatever the document and before any of them takes the focus.
TEST_F(Totali, TheClosingFrameShowsItsAmountsInTheItalianForm)
{
    for (const char *tipo : {"DDT", "FATTURA"}) {
        SCOPED_TRACE(tipo);
        frmDocumentiVendita *f = apri(s(tipo));
        chiave(f, {}, s("603"));
        f->txtCodiceCausale->setText(s(std::string_view(tipo) == "DDT" ? "003" : "001"));
        f->RefreshCampiCollegatiAllaCausale();
        if (std::string_view(tipo) == "DDT") {
            f->txtCodCausale->setText(s("01"));
            f->txtCodMezzo->setText(s("01"));
        }
        f->txtRagioneSociale->setText(s("Elettroforniture Lombarde S.p.A."));
        f->txtCodiceCliente->setText(s("000001"));
        f->txtCodicePagamento->setText(s("001"));
        f->setRigheDocumento({riga("022", "41,30")});
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        EXPECT_EQ(f->txtTotaleDocumento->Text(), s("50,39"));
        EXPECT_EQ(f->txtBolli->Text(), s("0,00"));
        EXPECT_EQ(f->txtTotaleDaPagare->Text(), s("50,39"));
        f->txtDataDoc->setText(s("31/01/2025"));
        ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(s(" | ")).toStdString();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        // Loaded again from its record.
        frmDocumentiVendita *g = apri(s(tipo));
        chiave(g, {}, s("603"));
        EXPECT_EQ(g->txtTotaleDocumento->Text(), s("50,39"));
        EXPECT_EQ(g->txtBolli->Text(), s("0,00"));
        g->setModificato(false);
        g->Unload();
        QApplication::processEvents();
    }
}
