// The row line and the values of a row: the line read back as it was
// written (plain, descriptive, with origin, VAT-inclusive), a number too wide
// for its column refused; the row value with five discounts, the expense
// share, the stored unit price and the price that gives a value back.
#include "Movimenti.h"
#include "RigaMovimento.h"
#include "common/fixture.h"

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

class Riga : public DecimaliAzienda {};

RigaMovimento riga(const QString &articolo, double q, double v)
{
    RigaMovimento r;
    r.articolo = articolo;
    r.descrizione = u"Vite truciolare 4x35"_s;
    r.unita = u"CF"_s;
    r.quantita = q;
    r.valore = Currency(v);
    r.moltiplicatore = 1;
    r.codiceIva = u"022"_s;
    return r;
}

} // namespace

TEST_F(Riga, LinesReadBackAsWritten)
{
    RigaMovimento semplice = riga(u"VT0435TC"_s, 12.5, 1234.56);
    semplice.descrizione2 = u"Confezione da 200"_s;
    semplice.lotto = u"L-2025/07"_s;
    RigaMovimento descrittiva = riga(u"-D"_s, 0, 0);
    descrittiva.descrizione = u"Consegna al piano"_s;
    descrittiva.unita.clear();
    descrittiva.moltiplicatore = 0;
    descrittiva.codiceIva.clear();
    RigaMovimento origine = riga(u"BU0825ZN"_s, 1200, 216);
    origine.conOrigine = true;
    origine.numeroOrigine = 4512;
    origine.serieOrigine = u"B"_s;
    origine.rigaOrigine = 7;
    origine.moltiplicatore = 12;
    RigaMovimento ivaInclusa = riga(u"TA08NY"_s, -3, -45.9);
    ivaInclusa.scorporoIva = true;

    for (const RigaMovimento &r : {semplice, descrittiva, origine, ivaInclusa}) {
        const std::optional<QString> linea = ComponiRiga(r);
        ASSERT_TRUE(linea) << r.articolo.toStdString();
        EXPECT_EQ(linea->size(), kLarghezzaRiga) << r.articolo.toStdString();
        for (int blank : {14, 45, 48, 63, 79, 94, 125, 131, 133, 139, 175, 179})
            EXPECT_EQ(linea->at(blank - 1), u' ') << r.articolo.toStdString() << " column " << blank;
        const RigaMovimento letta = LeggiRiga(*linea);
        EXPECT_EQ(letta.articolo, r.articolo);
        EXPECT_EQ(letta.descrizione, r.descrizione);
        EXPECT_EQ(letta.unita, r.unita);
        EXPECT_DOUBLE_EQ(letta.quantita, r.quantita);
        EXPECT_EQ(letta.valore, r.valore) << r.articolo.toStdString();
        EXPECT_EQ(letta.descrizione2, r.descrizione2);
        EXPECT_EQ(letta.conOrigine, r.conOrigine);
        EXPECT_EQ(letta.numeroOrigine, r.numeroOrigine);
        EXPECT_EQ(letta.serieOrigine, r.serieOrigine);
        EXPECT_EQ(letta.rigaOrigine, r.rigaOrigine);
        EXPECT_EQ(letta.lotto, r.lotto);
        EXPECT_EQ(letta.codiceIva, r.codiceIva);
        EXPECT_EQ(letta.scorporoIva, r.scorporoIva);
        if (!r.Descrittiva()) {
            EXPECT_DOUBLE_EQ(letta.moltiplicatore, r.moltiplicatore);
        }
    }
    // The columns themselves.
    const QString linea = *ComponiRiga(origine);
    EXPECT_EQ(Colonne(linea, 1, 13), u"BU0825ZN     "_s);
    EXPECT_EQ(Colonne(linea, 49, 62), u"     1.200,000"_s);
    EXPECT_EQ(Colonne(linea, 64, 78), u"         216,00"_s);
    EXPECT_EQ(Colonne(linea, 126, 138), u"4512  B 7    "_s);
    EXPECT_EQ(Colonne(linea, 180, 180), u"0"_s);
    EXPECT_EQ(Colonne(*ComponiRiga(ivaInclusa), 180, 180), u"1"_s);
    // A descriptive row leaves unit, numbers and origin blank.
    EXPECT_EQ(Colonne(*ComponiRiga(descrittiva), 46, 138).trimmed(), QString());
}

// The origin of an order or commitment of six digits, with and without a
// series: the number takes the blank before the series and reads back
// whole; one of five leaves that blank as it was.
TEST_F(Riga, AnOriginNumberOfSixDigitsReadsBackWhole)
{
    for (const qint64 numero : {1, 99999, 100000, 123456, 999999})
        for (const QString &serie : {QString(), u"Z"_s}) {
            RigaMovimento r = riga(u"BU0825ZN"_s, 10, 20);
            r.conOrigine = true;
            r.numeroOrigine = numero;
            r.serieOrigine = serie;
            r.rigaOrigine = 12345;
            const QString linea = ComponiRiga(r).value_or(QString());
            ASSERT_EQ(linea.size(), kLarghezzaRiga) << numero;
            const RigaMovimento letta = LeggiRiga(linea);
            EXPECT_EQ(letta.numeroOrigine, numero);
            EXPECT_EQ(letta.serieOrigine, serie);
            EXPECT_EQ(letta.rigaOrigine, 12345);
            EXPECT_EQ(letta.lotto, r.lotto);
            if (numero < 100000) {
                EXPECT_EQ(Colonne(linea, 131, 131), u" "_s) << numero;
            }
        }
}

// A number goes whole into its column, without its thousands separators
// (then the zeros ending its decimals) when only they take it past the
// column, and is read back as the same number; one that does not fit even
// so is refused, never cut.
TEST_F(Riga, ANumberWiderThanItsColumnIsRefusedNotCut)
{
    struct Caso {
        double quantita, valore;
        const char *colonne;   // quantity 49-62 and value 64-78; nullptr: refused
    };
    const Caso casi[] = {
        {99999999, 1, " 99.999.999,000            1,00"},     // 14 characters as shown
        {999999999, 1, "  999999999,000            1,00"},     // 15 as shown, 13 without separators
        {99999999999.5, 1, "  99999999999,5            1,00"}, // and without the decimals' last zeros
        {1, 999999999.99, "          1,000  999.999.999,99"},
        {1, 99999999999.0, "          1,000  99999999999,00"},
        {1234567890123.5, 1, nullptr},                             // 15 characters whatever is dropped
        {1, 12345678901234.56, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.quantita + c.valore);
        const std::optional<QString> linea = ComponiRiga(riga(u"A"_s, c.quantita, c.valore));
        ASSERT_EQ(linea.has_value(), c.colonne != nullptr);
        if (!linea)
            continue;
        EXPECT_EQ(Colonne(*linea, 48, 78), QString::fromLatin1(c.colonne));
        const RigaMovimento letta = LeggiRiga(*linea);
        EXPECT_EQ(letta.quantita, c.quantita);
        EXPECT_EQ(letta.valore, Currency(c.valore));
    }
}

TEST_F(Riga, ValueExpenseShareAndUnitPrice)
{
    // Five discounts in cascade, empties counting as 0.
    EXPECT_NEAR(ValoreRiga(10, 20, {0, 0, 0, 0, 0}), 200, 1e-9);
    EXPECT_NEAR(ValoreRiga(10, 20, {10, 5, 0, 0, 0}), 171, 1e-9);
    EXPECT_NEAR(ValoreRiga(1, 100, {10, 5, 2, 0, 0}), 83.79, 1e-9);
    EXPECT_NEAR(ValoreRiga(2, 50, {10, 10, 10, 10, 10}), 100 * 0.59049, 1e-9);
    EXPECT_NEAR(ValoreRiga(0, 50, {10, 0, 0, 0, 0}), 0, 1e-9);

    // Expenses spread in proportion to the values; none on a zero total.
    const Currency totale(100), spese(10);
    EXPECT_EQ(QuotaSpese(Currency(50), totale, spese) + Currency(50), Currency(55));
    EXPECT_EQ(QuotaSpese(Currency(30), totale, spese) + Currency(30), Currency(33));
    EXPECT_EQ(QuotaSpese(Currency(20), totale, spese) + Currency(20), Currency(22));
    EXPECT_EQ(QuotaSpese(Currency(20), Currency(), spese), Currency());

    // "Prezzo Unitario" of the first unit of measure.
    EXPECT_EQ(PrezzoUnitarioRiga(Currency(20), 24, 12), Currency(10));
    EXPECT_EQ(PrezzoUnitarioRiga(Currency(20), 0, 12), Currency());
    EXPECT_EQ(PrezzoUnitarioRiga(Currency(20), 24, 0), Currency());
}

TEST_F(Riga, APriceDerivedFromTheValueGivesTheSameValueBack)
{
    const Sconti sconti = {10, 5, 5, 2, 3};
    for (double prezzo : {1.0, 24.5, 1234.567}) {
        const double v = ValoreRiga(7, prezzo, sconti);
        const std::optional<double> p = PrezzoDaValore(v, 7, sconti);
        ASSERT_TRUE(p);
        EXPECT_NEAR(ValoreRiga(7, *p, sconti), v, 1e-9) << prezzo;
    }
    EXPECT_FALSE(PrezzoDaValore(100, 0, sconti));
    EXPECT_FALSE(PrezzoDaValore(100, 3, {100, 0, 0, 0, 0}));
}
