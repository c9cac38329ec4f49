// The row line: its 23 columns, how it reads back, the values too long for
// their column; and the stored VAT table.
#include "RigaDocumento.h"
#include "errore.h"
#include "Utf8.h"
#include <gtest/gtest.h>

using documents::Colonna;
using documents::RigaDocumento;

namespace {

RigaDocumento rigaPiena()
{
    RigaDocumento r;
    r[Colonna::Codice] = s("VT0435TC");
    r[Colonna::Descrizione] = s("Vite truciolare 4x35 TC zinc.");
    r[Colonna::UnitaMisura] = s("CF");
    r[Colonna::Quantita] = s("1.234,500");
    r[Colonna::Prezzo] = s("12,345");
    r[Colonna::CodiceIva] = s("022");
    r[Colonna::Importo] = s("15.240,20");
    r[Colonna::Sconto1] = s("10,00");
    r[Colonna::Sconto2] = s("5,00");
    r[Colonna::Provvigione] = s("3,50");
    r[Colonna::Colli] = s("12");
    r[Colonna::Moltiplicatore] = s("200");
    r[Colonna::DataEvasione] = s("15/03/2025");
    r[Colonna::QuantitaEvasa] = s("5,000");
    r[Colonna::PesoNetto] = documents::TestoSemplice(0.45);
    r[Colonna::PesoLordo] = documents::TestoSemplice(0.473);
    r[Colonna::Descrizione2] = s("Confezione da 200 pezzi");
    r[Colonna::NumeroOrim] = s("123");
    r[Colonna::SerieOrim] = s("A");
    r[Colonna::RigaOrim] = s("4");
    r[Colonna::Volume] = documents::TestoSemplice(1.5);
    r[Colonna::Lotto] = s("L-2025/03");
    r[Colonna::Contropartita] = s("6001001");
    return r;
}

} // namespace

TEST(RigaDocumento, EveryFieldStandsInItsColumnsWithItsAlignment)
{
    const QString linea = rigaPiena().Linea();
    ASSERT_EQ(linea.size(), 299);
    const struct {
        int da, a;            // 1-based columns
        const char *testo;    // exactly what the columns hold
    } casi[] = {
        {1, 13, "VT0435TC     "},          {15, 44, "Vite truciolare 4x35 TC zinc. "},
        {46, 47, "CF"},                    {49, 62, "     1.234,500"},
        {64, 76, "       12,345"},         {78, 82, "022  "},
        {84, 98, "      15.240,20"},       {100, 105, " 10,00"},
        {107, 112, "  5,00"},              {114, 119, "  3,50"},
        {121, 124, "  12"},                {126, 139, "           200"},
        {141, 150, "15/03/2025"},          {152, 165, "         5,000"},
        {167, 180, "0,45          "},      {182, 195, "0,473         "},
        {197, 226, "Confezione da 200 pezzi       "},
        {228, 232, "123  "},               {234, 234, "A"},
        {236, 240, "4    "},               {242, 255, "1,5           "},
        {257, 291, "L-2025/03                          "},
        {293, 299, "6001001"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(linea.mid(c.da - 1, c.a - c.da + 1), s(c.testo)) << c.da << "-" << c.a;
    for (int blank : {14, 45, 48, 63, 77, 83, 99, 106, 113, 120, 125, 140, 151, 166, 181, 196, 227, 233, 235, 241, 256, 292})
        EXPECT_EQ(linea.at(blank - 1), u' ') << blank;

    const RigaDocumento letta = RigaDocumento::DaLinea(linea);
    EXPECT_DOUBLE_EQ(letta.Numero(Colonna::Quantita), 1234.5);
    EXPECT_DOUBLE_EQ(letta.Numero(Colonna::Importo), 15240.2);
    EXPECT_DOUBLE_EQ(letta.Numero(Colonna::PesoLordo), 0.473);
    EXPECT_EQ(letta[Colonna::Descrizione], s("Vite truciolare 4x35 TC zinc."));
    EXPECT_EQ(letta[Colonna::SerieOrim], s("A"));
}

TEST(RigaDocumento, ADescriptiveRowHasBlankColumnsThatReadAsZero)
{
    RigaDocumento r;
    r[Colonna::Codice] = s("-D");
    r[Colonna::Descrizione] = s("Consegna al piano");
    const QString linea = r.Linea();
    EXPECT_EQ(linea.mid(140, 10), s("__/__/____"));
    for (Colonna c : {Colonna::Quantita, Colonna::Prezzo, Colonna::Importo, Colonna::Sconto1, Colonna::Colli,
                      Colonna::Moltiplicatore, Colonna::QuantitaEvasa, Colonna::NumeroOrim}) {
        EXPECT_TRUE(RigaDocumento::Campo(linea, c).isEmpty());
        EXPECT_EQ(RigaDocumento::Valore(linea, c), 0);
    }
    // A short line (a loader's, cut at the last field it writes) reads blank fields.
    EXPECT_TRUE(RigaDocumento::Campo(linea.left(150), Colonna::Lotto).isEmpty());
}

TEST(RigaDocumento, AQuantityPriceOrAmountTooLongForItsColumnIsAnOverflowOthersAreCut)
{
    for (const auto &[colonna, testo] : std::initializer_list<std::pair<Colonna, const char *>>{
             {Colonna::Quantita, "1.000.000.000,000"}, {Colonna::Prezzo, "10.000.000,000"},
             {Colonna::Importo, "1.000.000.000.000,00"}}) {
        RigaDocumento r = rigaPiena();
        r[colonna] = s(testo);
        try {
            (void)r.Linea();
            ADD_FAILURE() << testo << " was cut into its column";
        } catch (const vb::Errore &e) {
            EXPECT_EQ(e.Number(), vb::errOverflow);
        }
    }
    RigaDocumento r = rigaPiena();
    r[Colonna::Descrizione] = s("Una descrizione ben piu' lunga di trenta caratteri");
    EXPECT_EQ(RigaDocumento::Campo(r.Linea(), Colonna::Descrizione), s("Una descrizione ben piu' lunga"));
}

// A stored figure into its column: the text at the decimals of the moment,
// shortened only as keeps its value, or none; and beside it, when that text
// rounds the figure, the text that gives it whole, or as near as the
// column's characters allow.
TEST(RigaDocumento, AStoredFigureFitsItsColumnAndComesBackWholeWhenShownRounded)
{
    EXPECT_EQ(documents::CifreInColonna(Colonna::Quantita, s("10.000,00000000")), s("10000,00000000"));
    EXPECT_EQ(documents::CifreInColonna(Colonna::Quantita, s("10.000,000000000")), s("10000"));
    EXPECT_EQ(documents::CifreInColonna(Colonna::Quantita, s("12.345,123456789")), std::nullopt);
    EXPECT_EQ(documents::CifreInColonna(Colonna::Prezzo, s("1.234.567,1250")), s("1234567,1250"));
    const struct {
        Colonna colonna;
        double valore;
        const char *mostrato;
        std::optional<QString> memorizzato;
    } casi[] = {
        {Colonna::Quantita, 1.5, "2", s("1,5")},
        {Colonna::Quantita, 2, "2", std::nullopt},
        {Colonna::Quantita, 1.2345678901234567, "1", s("1,234567890123")},
        {Colonna::Prezzo, 1234567.125, "1.234.567,13", s("1.234.567,125")},
        {Colonna::Prezzo, 12345678.125, "12.345.678,13", s("12345678,125")},
        {Colonna::Importo, -18.69, "-19", s("-18,69")},
        {Colonna::Importo, 18.69, "18,69", std::nullopt},
    };
    for (const auto &c : casi)
        EXPECT_EQ(documents::FiguraMemorizzata(c.colonna, c.valore, s(c.mostrato)), c.memorizzato) << c.mostrato;
}

// The load writes each field straight into its line: in any order, a field
// written again or written empty, the line is the one the fields make.
TEST(RigaDocumento, ALineWrittenFieldByFieldIsTheLineOfItsFields)
{
    const RigaDocumento piena = rigaPiena();
    documents::ScritturaRiga scritta;
    for (int i = documents::NumeroColonne - 1; i >= 0; --i) {
        if (documents::Posizione(Colonna(i)).troncabile)
            scritta.Scrivi(Colonna(i), s("un testo lungo quanto la colonna piu' larga, e oltre"));
        scritta.Scrivi(Colonna(i), s("  x  "));
        scritta.Scrivi(Colonna(i), piena[Colonna(i)]);
    }
    EXPECT_EQ(std::move(scritta).Linea(), piena.Linea());

    RigaDocumento senzaData = piena;
    senzaData[Colonna::DataEvasione].clear();
    documents::ScritturaRiga vuota;
    vuota.Scrivi(Colonna::DataEvasione, u"");
    EXPECT_EQ(std::move(vuota).Linea(), QString(RigaDocumento::Lunghezza, u' '));
    EXPECT_EQ(senzaData.Linea().mid(140, 10), QString(10, u' '));
    EXPECT_EQ(std::move(documents::ScritturaRiga()).Linea(), RigaDocumento().Linea());
}

// The load writes its own formats (discounts with two decimals, packages and
// multiplier left-aligned, blank unit measures): every reader takes the same values.
TEST(RigaDocumento, ALineInTheLoadsFormatReadsTheSameValues)
{
    QString caricata(299, u' ');
    auto metti = [&](int da, const QString &t) { caricata.replace(da - 1, t.size(), t); };
    metti(1, s("VT0435TC"));
    metti(49, s("     1.234,500"));
    metti(64, s("       12,345"));
    metti(78, s("022"));
    metti(84, s("      15.240,20"));
    metti(100, s(" 10,00"));
    metti(121, s("12"));
    metti(126, s("200"));
    metti(141, s("15/03/2025"));
    metti(152, s("         5,000"));
    metti(228, s("123"));
    metti(234, s("A"));
    metti(236, s("4"));
    const QString aggiunta = rigaPiena().Linea();
    for (Colonna c : {Colonna::Codice, Colonna::Quantita, Colonna::Prezzo, Colonna::CodiceIva, Colonna::Importo,
                      Colonna::Sconto1, Colonna::Colli, Colonna::Moltiplicatore, Colonna::DataEvasione,
                      Colonna::QuantitaEvasa, Colonna::NumeroOrim, Colonna::SerieOrim, Colonna::RigaOrim}) {
        EXPECT_EQ(RigaDocumento::Campo(caricata, c), RigaDocumento::Campo(aggiunta, c)) << int(c);
        EXPECT_EQ(RigaDocumento::Valore(caricata, c), RigaDocumento::Valore(aggiunta, c)) << int(c);
    }
    EXPECT_EQ(RigaDocumento::Valore(caricata, Colonna::PesoNetto), 0) << "the load stores no unit weights";
}


// An origin number of six digits (an order or commitment of 100000 and
// more) fills the blank before the series and reads back whole, series and
// row beside it; five digits leave that blank as it was.
TEST(RigaDocumento, AnOriginNumberOfSixDigitsReadsBackWhole)
{
    for (const char *numero : {"1", "99999", "100000", "123456", "999999"}) {
        RigaDocumento r = rigaPiena();
        r[Colonna::NumeroOrim] = s(numero);
        r[Colonna::SerieOrim] = s("Z");
        const QString linea = r.Linea();
        ASSERT_EQ(linea.size(), 299);
        EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::NumeroOrim), s(numero));
        EXPECT_EQ(qint64(RigaDocumento::Valore(linea, Colonna::NumeroOrim)), QString::fromLatin1(numero).toLongLong());
        EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::SerieOrim), s("Z"));
        EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::RigaOrim), s("4"));
        EXPECT_EQ(RigaDocumento::Campo(linea, Colonna::Descrizione2), s("Confezione da 200 pezzi"));
        if (qstrlen(numero) < 6) {
            EXPECT_EQ(linea.at(232), u' ') << numero;
        }
    }
}

// The plain text of a unit measure: every decimal a small number has, up to
// ten; a large one without the digits a double does not hold.
TEST(RigaDocumento, APlainNumberShowsTheDigitsItHas)
{
    const struct {
        double valore;
        const char *testo;
    } casi[] = {{0.45, "0,45"}, {1.0 / 3, "0,3333333333"}, {-2.5, "-2,5"}, {12, "12"},
                {99999999.99, "99999999,99"}, {1234567.125, "1234567,125"}, {99999999999.999, "99999999999,999"}};
    for (const auto &c : casi)
        EXPECT_EQ(documents::TestoSemplice(c.valore), s(c.testo)) << c.valore;
}

// A number longer than a column that may be cut (the evaded quantity, the
// multiplier, the discounts) goes without the points between its thousands
// first, and reads back as the same number.
TEST(RigaDocumento, ANumberLongerThanACutColumnLosesItsPointsNotItsDigits)
{
    const struct {
        Colonna colonna;
        const char *testo;
        double valore;
    } casi[] = {{Colonna::QuantitaEvasa, "123.456.789,123", 123456789.123},
                {Colonna::Moltiplicatore, "12.345.678,1234", 12345678.1234},
                {Colonna::QuantitaEvasa, "99.999.999,999", 99999999.999}};
    for (const auto &c : casi) {
        RigaDocumento r = rigaPiena();
        r[c.colonna] = s(c.testo);
        EXPECT_DOUBLE_EQ(RigaDocumento::Valore(r.Linea(), c.colonna), c.valore) << c.testo;
    }
}
