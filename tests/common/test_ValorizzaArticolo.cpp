// Article valuation for the inventory: every method, and LIFO and FIFO by
// the yearly layers of the article.
#include "FunzioniComuniValorizzazione.h"
#include "GiacenzaEsatta.h"
#include "fixture.h"
#include <cmath>
#include <limits>
#include <optional>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

struct Stock {
    double qgi = 0, vgi = 0, qc = 0, qac = 0, vc = 0, qs = 0, qas = 0;
};

// One yearly layer as the year-end closing writes it: year in 4, quantity
// in 10, amount in 11, left-aligned, decimal comma.
QString strato(int anno, const char *quantita, const char *importo)
{
    return QString::number(anno).leftJustified(4) + QString::fromLatin1(quantita).leftJustified(10)
           + QString::fromLatin1(importo).leftJustified(11);
}

class Valorizza : public AziendaDemo {
protected:
    void articolo(const QString &codice, const Stock &s, const QVector<QPair<QString, Variant>> &altri = {})
    {
        QVector<QPair<QString, Variant>> campi = {{u"Codice Articolo"_s, codice}};
        campi += altri;
        aggiungi(u"Anagrafica Articoli"_s, campi);
        stock(codice, s);
    }
    void stock(const QString &codice, const Stock &s)
    {
        aggiungi(u"Contabile Articoli"_s,
                 {{u"Codice Articolo"_s, codice}, {u"Quantità Giacenza Iniziale"_s, s.qgi},
                  {u"Valore Giacenza Iniziale"_s, Currency(s.vgi)}, {u"Quantità Carichi"_s, s.qc},
                  {u"Quantità altri Carichi"_s, s.qac}, {u"Valore Carichi"_s, Currency(s.vc)},
                  {u"Quantità Scarichi"_s, s.qs}, {u"Quantità altri Scarichi"_s, s.qas}});
    }
    double valore(const QString &codice, int metodo) { return ValorizzaArticolo(codice, metodo).toDouble(); }
};

// Initial 10 worth 50; loads 20 + 5 other worth 150; unloads 12 + 3: 20 on hand.
TEST_F(Valorizza, EveryMethod)
{
    articolo(u"VAL"_s, {10, 50, 20, 5, 150, 12, 3},
             {{u"Costo Standard"_s, Currency(7)}, {u"Ultimo costo acquisto"_s, Currency(10)},
              {u"Penultimo costo acquisto"_s, Currency(12)}, {u"Qta car ultimo mese"_s, 4.0},
              {u"Val car ultimo mese"_s, Currency(22)}});
    const std::pair<int, double> casi[] = {
        {PrezzoMedioAnno, 20 * 6.0},              // 150 / 25
        {PrezzoMedioPonderato, 20 * 200.0 / 35},  // (50 + 150) / 35
        {MaggioreUltimi2Costi, 20 * 12.0},        // the previous cost is the higher
        {CostoStandardArticolo, 20 * 7.0},
        {ValoreNormale, 20 * 5.5},                // 22 / 4
        {Lifo, 10 * 5.0 + 10 * 6.0},              // no layers: the initial stock, then this year's loads
        {Fifo, 20 * 6.0},                         // this year's loads
    };
    for (const auto &[metodo, atteso] : casi)
        EXPECT_NEAR(valore(u"VAL"_s, metodo), atteso, 1e-9) << metodo;
    for (int metodo : {2, 8, -1})
        EXPECT_TRUE(ValorizzaArticolo(u"VAL"_s, metodo).isEmpty()) << metodo;
}

TEST_F(Valorizza, WhatValuesZero)
{
    const QVector<QPair<QString, Variant>> costi = {
        {u"Costo Standard"_s, Currency(7)}, {u"Ultimo costo acquisto"_s, Currency(10)},
        {u"Penultimo costo acquisto"_s, Currency(10)}, {u"Qta car ultimo mese"_s, 4.0}, {u"Val car ultimo mese"_s, Currency(22)},
        {u"Lifo"_s, strato(2024, "5", "50")}, {u"Fifo"_s, strato(2024, "5", "10")}};
    articolo(u"NEG"_s, {2, 10, 1, 0, 5, 8, 0}, costi);    // -5 on hand
    aggiungi(u"Anagrafica Articoli"_s, costi + QVector<QPair<QString, Variant>>{{u"Codice Articolo"_s, u"NOSTOCK"_s}});
    stock(u"NOART"_s, {10, 50, 0, 0, 0, 0, 0});
    for (int metodo : {0, 1, 3, 4, 5, 6, 7}) {
        EXPECT_EQ(valore(u"NEG"_s, metodo), 0.0) << metodo;
        EXPECT_EQ(valore(u"NOSTOCK"_s, metodo), 0.0) << metodo;
        EXPECT_EQ(valore(u"NOART"_s, metodo), 0.0) << metodo;
    }
    // Only initial stock: nothing by the year's loads, the initial average
    // by the weighted one.
    articolo(u"INIZ"_s, {10, 50, 0, 0, 0, 2, 0});
    EXPECT_EQ(valore(u"INIZ"_s, PrezzoMedioAnno), 0.0);
    EXPECT_DOUBLE_EQ(valore(u"INIZ"_s, PrezzoMedioPonderato), 40);
    // The code is sought as passed.
    EXPECT_EQ(valore(u" INIZ"_s, PrezzoMedioPonderato), 0.0);
    // Equal last costs; a higher last cost.
    articolo(u"M2A"_s, {3, 0, 0, 0, 0, 0, 0}, {{u"Ultimo costo acquisto"_s, Currency(10)}, {u"Penultimo costo acquisto"_s, Currency(10)}});
    articolo(u"M2B"_s, {3, 0, 0, 0, 0, 0, 0}, {{u"Ultimo costo acquisto"_s, Currency(11)}, {u"Penultimo costo acquisto"_s, Currency(9)}});
    EXPECT_DOUBLE_EQ(valore(u"M2A"_s, MaggioreUltimi2Costi), 30);
    EXPECT_DOUBLE_EQ(valore(u"M2B"_s, MaggioreUltimi2Costi), 33);
}

// The stock summed on the quantities' digits, and each value the exact
// product rounded once to the decimals asked: the doubles' 0.1 + 0.2 - 0.3 is
// 5.55e-17, their 0.1 + 11.2 - 0.3 is 10.999999999999998.
TEST_F(Valorizza, TheStockOnItsDigitsAndEachValueRoundedOnce)
{
    EXPECT_EQ(SommaQuantita({0.1, 0.2}, {0.3}), 0.0);
    EXPECT_EQ(SommaQuantita({0.1, 11.2}, {0.3}), 11.0);
    EXPECT_EQ(SommaQuantita({1.0 / 3, 2.0 / 3}), 1.0);   // a third taken to the billionth, two more thirds to theirs
    EXPECT_EQ(SommaQuantita({1e21, 1}), 1e21 + 1);                // beyond the digits: the doubles' sum
    const struct {
        const char *nome;
        DatiValorizzazione d;
        int metodo, decimali;
        double atteso;
    } casi[] = {
        {"standard cost, an exact half up", {.qtaIniziale = 0.1, .qtaCarichi = 11.2, .qtaScarichi = 0.3, .costoStandard = 73.2275},
         CostoStandardArticolo, 3, 805.503},
        {"negative half, away from zero (valued 0)", {.qtaScarichi = 11, .costoStandard = 73.2275}, CostoStandardArticolo, 3, 0},
        {"higher last cost", {.qtaIniziale = 0.1, .qtaCarichi = 11.2, .qtaScarichi = 0.3, .ultimoCosto = 73.2275, .penultimoCosto = 1},
         MaggioreUltimi2Costi, 3, 805.503},
        // (50 + 150) / 35 x 20 = 114.2857142...: the quotient not rounded before the product.
        {"weighted average", {.qtaIniziale = 10, .valIniziale = 50, .qtaCarichi = 20, .qtaAltriCarichi = 5, .valCarichi = 150,
                              .qtaScarichi = 12, .qtaAltriScarichi = 3},
         PrezzoMedioPonderato, 2, 114.29},
        // 878.73 for 12, 11 left: 805.5025.
        {"year's average on a half", {.qtaCarichi = 12, .valCarichi = 878.73, .qtaScarichi = 1}, PrezzoMedioAnno, 3, 805.503},
        {"normal value", {.qtaIniziale = 11, .qtaCarUltimoMese = 12, .valCarUltimoMese = 878.73}, ValoreNormale, 2, 805.5},
        {"a stock of nothing", {.qtaIniziale = 0.1, .qtaCarichi = 0.2, .qtaScarichi = 0.3, .costoStandard = 7}, CostoStandardArticolo,
         2, 0},
        {"no decimals (lire)", {.qtaIniziale = 3, .costoStandard = 0.5}, CostoStandardArticolo, 0, 2},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(ValorizzaArticolo(c.d, c.metodo, c.decimali).toDouble(), c.atteso) << c.nome;
        EXPECT_NEAR(ValorizzaArticolo(c.d, c.metodo).toDouble(), c.atteso, std::pow(10.0, -c.decimali) / 2 + 1e-9) << c.nome;
    }
    // The stock window's value at the average load price is the same figure.
    EXPECT_EQ(ValoreInProporzione(Variant(Currency(878.73)), 11, 12, 3), std::optional(Currency(805.503)));
    EXPECT_EQ(ValoreInProporzione(Variant(Currency(878.73)), 11, 0, 3), std::optional(Currency()));
    EXPECT_EQ(ValoreAlCosto(Variant(Currency::fromRaw(std::numeric_limits<qint64>::max())), 2, 2), std::nullopt);
}

// LIFO by yearly layers: the bottom layer at its recorded value, each year's
// increase at what it added to the recorded value, decreases taken from the
// newest layers; this year's increase at this year's average load cost.
TEST_F(Valorizza, LifoLayers)
{
    // 2022: 20 worth 140 (7 each); 2023: 25 worth 190 (+5 worth 50);
    // 2024: 30 worth 240 (+5 worth 50). Written newest first.
    const QString crescente = strato(2024, "30,", "240,") + strato(2023, "25,", "190,") + strato(2022, "20,", "140,");
    // 2022: 20 worth 140; 2023: down to 15 (at 7 each, 105); 2024: 18 worth
    // 140 (+3 worth 35).
    const QString calo = strato(2024, "18,", "140,") + strato(2023, "15,", "120,") + strato(2022, "20,", "140,");
    // A record without a year, an empty one and the same year twice: the
    // first counts.
    const QString sporco = strato(2024, "30,", "240,") + QString(25, u' ') + strato(2024, "99,", "999,")
                           + u"    12,       60,        "_s + strato(2023, "25,", "190,") + strato(2022, "20,", "140,");
    const struct {
        const char *nome;
        QString testo;
        Stock s;   // this year's loads: 25 worth 150 (6 each)
        double atteso;
    } casi[] = {
        {"equal to the layers", crescente, {30, 999, 20, 5, 150, 25, 0}, 240},
        {"down to the bottom layer", crescente, {30, 999, 20, 5, 150, 35, 0}, 140},
        {"into the newest layer", crescente, {30, 999, 20, 5, 150, 29, 0}, 200},   // 20x7 + 5x10 + 1x10
        {"into the bottom layer", crescente, {30, 999, 20, 5, 150, 45, 0}, 70},    // 10 of the 7 ones
        {"above the layers", crescente, {30, 999, 20, 5, 150, 20, 0}, 270},        // + 5 at 6
        {"a year of decrease", calo, {18, 999, 0, 0, 0, 0, 0}, 140},
        {"a year of decrease, then less", calo, {18, 999, 0, 0, 0, 3, 0}, 105},
        {"dirty text", sporco, {30, 999, 20, 5, 150, 25, 0}, 240},
        // No layers: this year's initial stock at its value is the bottom.
        {"no layers", QString(), {10, 50, 20, 5, 150, 5, 0}, 50 + 20 * 6.0},
        {"no layers, less than the initial", QString(), {10, 50, 20, 5, 150, 28, 0}, 35},
        // Without loads this year, an increase is at the average of initial stock and loads.
        {"increase without loads", strato(2024, "5,", "20,"), {8, 40, 0, 0, 0, 0, 0}, 20 + 3 * 5.0},
    };
    int n = 0;
    for (const auto &c : casi) {
        const QString codice = u"LIFO%1"_s.arg(++n);
        articolo(codice, c.s, {{u"Lifo"_s, c.testo.isEmpty() ? Variant::null() : Variant(c.testo)}});
        EXPECT_NEAR(valore(codice, Lifo), c.atteso, 1e-9) << c.nome;
    }
}

// FIFO by yearly layers: the stock on hand is the newest loads, this year's
// first, then each recorded year's at its average price; beyond them, the
// unit value of this year's initial stock.
TEST_F(Valorizza, FifoLayers)
{
    // 2024: 30 loaded at 9; 2023: 40 loaded at 8.
    const QString carichi = strato(2024, "30,", "9,") + strato(2023, "40,", "8,");
    const struct {
        const char *nome;
        QString testo;
        Stock s;   // this year's loads: 25 worth 150 (6 each); initial 80 worth 400 (5 each)
        double atteso;
    } casi[] = {
        {"within this year's loads", carichi, {80, 400, 20, 5, 150, 85, 0}, 20 * 6.0},
        {"into last year's", carichi, {80, 400, 20, 5, 150, 65, 0}, 25 * 6.0 + 15 * 9.0},
        {"into the year before", carichi, {80, 400, 20, 5, 150, 10, 0}, 25 * 6.0 + 30 * 9.0 + 40 * 8.0},
        {"beyond every load", carichi, {80, 400, 20, 5, 150, 0, 0}, 25 * 6.0 + 30 * 9.0 + 40 * 8.0 + 10 * 5.0},
        {"no layers, no loads", QString(), {10, 35, 0, 0, 0, 4, 0}, 6 * 3.5},
        // Without an initial stock, what is beyond the loads is at the oldest price reached.
        {"beyond the loads, no initial stock", strato(2024, "5,", "9,"), {0, 0, 8, 0, 48, -4, 0}, 8 * 6.0 + 4 * 9.0},
        {"beyond the loads, nothing else", QString(), {0, 0, 8, 0, 48, -4, 0}, 8 * 6.0 + 4 * 6.0},
    };
    int n = 0;
    for (const auto &c : casi) {
        const QString codice = u"FIFO%1"_s.arg(++n);
        articolo(codice, c.s, {{u"Fifo"_s, c.testo.isEmpty() ? Variant::null() : Variant(c.testo)}});
        EXPECT_NEAR(valore(codice, Fifo), c.atteso, 1e-9) << c.nome;
    }
}

} // namespace
