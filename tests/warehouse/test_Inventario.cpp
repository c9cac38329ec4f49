// The inventory at a date: the private copy brought back to the date, the
// seven methods' totals, the summary pages and their notes, the code range,
// and the window working on the copy only.
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniArchivi.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniValorizzazione.h"
#include "Inventario.h"
#include "Movimenti.h"
#include "MovimentiArticolo.h"
#include "fixture.h"
#include "frmInventario.h"
#include <QLineEdit>
#include "render.h"
#include "clsShowRecordset.h"
#include "support/CifreIntere.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "support/Sovrapposizioni.h"
#include "clsTiplex.h"
#include "FunzioniComuniStampa.h"
#include <QElapsedTimer>
#include <QMap>
#include <QThread>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <random>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Contesto;

namespace {

class Inventario : public MagazzinoTest {
protected:
    // A load (by default of causal 015, "CARICO GENERICO", at 3 a unit)
    // posted as the movement window does.
    static void carico(const QString &articolo, double q, const QDate &d, const QString &causale = u"015"_s, double costo = 3)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.AddNew();
        rs(u"Numero"_s) = 0;
        rs(u"Numero Riga"_s) = 0;
        rs(u"Tipo documento"_s) = u"M"_s;
        rs(u"Numero Movimento"_s) = qint64(FunzioniComuni::NuovoNumeroMovimento());
        rs(u"Data Registrazione"_s) = d;
        rs(u"Causale Magazzino"_s) = causale;
        rs(u"Codice Articolo"_s) = articolo;
        rs(u"Quantità"_s) = q;
        rs(u"Moltiplicatore"_s) = 1.0;
        rs(u"Importo"_s) = vb::Currency(q * costo);
        FunzioniComuni::RegistraMovimentoMagazzino(rs, 1);
        rs.Update();
        rs.Close();
    }
    static double giacenza(const QString &a) { return FunzioniComuni::GiacenzaArticolo(a); }
    // The article lines of a summary page (after the heading's six lines).
    static QStringList righeArticoli(const PaginaStampa &p)
    {
        QStringList r;
        for (int i = 6; i < p.size(); ++i)
            if (p[i].testo.size() > 13 && !p[i].testo.startsWith(u' ') && !p[i].testo.startsWith(u'-'))
                r << p[i].testo;
        return r;
    }
};

TEST_F(Inventario, TheSameDayStaysTheNextDayIsTakenBack)
{
    const double prima = giacenza(u"VT0435TC"_s);
    carico(u"VT0435TC"_s, 10, QDate(2025, 12, 10));
    carico(u"VT0435TC"_s, 5, QDate(2025, 12, 11));
    ASSERT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), prima + 15);
    forms::Form finestra(u"frmInventario"_s);
    QStringList stati;
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 12, 10), finestra, [&](const QString &t, int) { stati << t; }));
    EXPECT_DOUBLE_EQ(giacenza(u"VT0435TC"_s), prima + 10);
    EXPECT_EQ(stati.first(), u"Ricalcolo dati contabili alla data specificata"_s);
    EXPECT_TRUE(stati.contains(u"Situazione al: 11/12/2025"_s));
    EXPECT_EQ(stati.last(), u"Ricalcolo completato"_s);
}

TEST_F(Inventario, TheLastTwoCostsAreThoseUpToTheDate)
{
    // Purchases from a supplier (causal 011 sets the last cost): two before the
    // date, two after it, the later ones cheaper.
    const struct {
        QDate data;
        double quantita, costo;
    } acquisti[] = {{QDate(2025, 9, 10), 60, 28.88}, {QDate(2025, 9, 20), 40, 18.40},
                    {QDate(2025, 10, 5), 30, 13.34}, {QDate(2025, 10, 15), 20, 11.22}};
    for (const auto &a : acquisti)
        carico(u"VT0435TC"_s, a.quantita, a.data, u"011"_s, a.costo);
    forms::Form finestra(u"frmInventario"_s);
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 9, 30), finestra));
    const QStringList costi = TabellaTesto(u"SELECT [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli] "
                                           "WHERE [Codice Articolo] = 'VT0435TC'"_s);
    ASSERT_EQ(costi.size(), 1);
    EXPECT_DOUBLE_EQ(costi[0].section(u'|', 0, 0).replace(u',', u'.').toDouble(), 18.40);
    EXPECT_DOUBLE_EQ(costi[0].section(u'|', 1, 1).replace(u',', u'.').toDouble(), 28.88);
    const double esistenza = giacenza(u"VT0435TC"_s);
    EXPECT_NEAR(FunzioniComuni::ValorizzaArticolo(u"VT0435TC"_s, FunzioniComuni::MaggioreUltimi2Costi).toDouble(), 28.88 * esistenza,
                0.005);
}

TEST_F(Inventario, CostsNoPurchaseGaveKeepTheirFigures)
{
    // Costs typed in the article registry, no purchase on file: loads of a
    // causal that leaves the costs alone, one of them after the date.
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"COSTOFISSO"_s}, {u"Descrizione articolo"_s, u"COSTO FISSO"_s},
                                                   {u"Ultimo costo acquisto"_s, vb::Currency(9)},
                                                   {u"Penultimo costo acquisto"_s, vb::Currency(8)}});
    carico(u"COSTOFISSO"_s, 10, QDate(2025, 12, 1));
    carico(u"COSTOFISSO"_s, 5, QDate(2025, 12, 20));
    forms::Form finestra(u"frmInventario"_s);
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 12, 10), finestra));
    EXPECT_EQ(TabellaTesto(u"SELECT [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli] "
                           "WHERE [Codice Articolo] = 'COSTOFISSO'"_s),
              QStringList{u"9|8"_s});
    EXPECT_DOUBLE_EQ(giacenza(u"COSTOFISSO"_s), 10);
    EXPECT_NEAR(FunzioniComuni::ValorizzaArticolo(u"COSTOFISSO"_s, FunzioniComuni::MaggioreUltimi2Costi).toDouble(), 90, 0.005);
}

TEST_F(Inventario, AReversalThatFailsStopsAndTakesEverythingBack)
{
    // The reversal of the 12/12 load would take the stock value below its range.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s},
                                                  {u"Valore Carichi"_s, vb::Currency::fromRaw(-9223372036854000000LL)}});
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s}});
    TestCompany::addRow(u"Movimenti Magazzino"_s,
                        {{u"Numero"_s, 0}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s}, {u"Numero Movimento"_s, 900001},
                         {u"Data Registrazione"_s, QDate(2025, 12, 12)}, {u"Causale Magazzino"_s, u"011"_s},
                         {u"Codice Articolo"_s, u"ROTTO"_s}, {u"Quantità"_s, 1.0}, {u"Moltiplicatore"_s, 1.0},
                         {u"Importo"_s, vb::Currency(1000000)}});
    carico(u"VT0435TC"_s, 5, QDate(2025, 12, 20));
    const QStringList prima = TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    forms::Form finestra(u"frmInventario"_s);
    finestra.setCaption(u"Inventario di magazzino"_s);
    EXPECT_FALSE(RicalcolaSaldiComag(QDate(2025, 12, 1), finestra));
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Errore durante la generazione degli storni del 12/12/2025"_s,
                          forms::vbExclamation, u"Inventario di magazzino"_s));
    EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
    EXPECT_EQ(TabellaTesto(u"SELECT [Flag Storno] FROM [Movimenti Magazzino] WHERE [Data Registrazione] > #12/01/2025#"_s),
              (QStringList{u"False"_s, u"False"_s}));   // no flag toggled
}

TEST_F(Inventario, TheSevenTotalsAreTheSumsOfTheValuation)
{
    // Three articles of 1 piece at an average of 3,333...: each printed 3,33,
    // the weighted average's total 9,99 with them (their values add to 10).
    for (const QString &c : {u"TT1"_s, u"TT2"_s, u"TT3"_s}) {
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, c}, {u"Descrizione articolo"_s, c}});
        carico(c, 3, QDate(2025, 3, 1), u"011"_s, 10.0 / 3);
        carico(c, 2, QDate(2025, 4, 1), u"012"_s, 5);
    }
    // Stock records with a positive stock of articles kept in the inventory,
    // each value as the book prints it.
    std::array<double, 7> attesi{};
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Contabile Articoli].* FROM [Contabile Articoli] INNER JOIN [Anagrafica Articoli] ON "
        "[Contabile Articoli].[Codice Articolo] = [Anagrafica Articoli].[Codice Articolo] "
        "WHERE [Anagrafica Articoli].[Flag su inventario] <> False OR [Anagrafica Articoli].[Flag su inventario] IS NULL"_s,
        dao::dbOpenSnapshot);
    int articoli = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = rs(u"Codice Articolo"_s).Value().toString();
        if (giacenza(c) <= 0)
            continue;
        ++articoli;
        for (int i = 0; i < 7; ++i)
            attesi[i] += FunzioniComuni::ArrotondaValuta(FunzioniComuni::ValorizzaArticolo(c, MetodiInventario()[i].numero));
    }
    rs.Close();
    const StampaInventarioDati d = PagineInventario({});
    EXPECT_EQ(d.articoli, articoli);
    int tt = 0;
    for (const PaginaStampa &p : d.pagine)
        for (const RigaStampa &r : p)
            if (r.testo.startsWith(u"TT"_s)) {
                EXPECT_TRUE(r.testo.contains(u"           3,33"_s)) << r.testo.toStdString();
                ++tt;
            }
    EXPECT_EQ(tt, 3);
    // The view: each row's value as the book prints it, the total their sum.
    const double totaleVista = CostruisciInventarioTmp({});
    double righeVista = 0;
    for (const QString &v : TabellaTesto(u"SELECT ValoreInventariale FROM [Inventario Tmp]"_s))
        righeVista += QString(v).replace(u',', u'.').toDouble();
    EXPECT_NEAR(totaleVista, righeVista, 1e-6);
    EXPECT_EQ(TabellaTesto(u"SELECT ValoreInventariale FROM [Inventario Tmp] WHERE [Codice Articolo] LIKE 'TT*'"_s),
              (QStringList{u"3,33"_s, u"3,33"_s, u"3,33"_s}));
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(d.totali[i], attesi[i], 1e-6) << MetodiInventario()[i].codice.toStdString();
    // The totals page: heading, "TOTALI GLOBALI" and one line per method.
    const PaginaStampa &totali = d.pagine.last();
    ASSERT_EQ(totali.size(), 6 + 3 + 7);
    EXPECT_EQ(totali[7].testo, u"TOTALI GLOBALI"_s);
    EXPECT_EQ(totali[9].testo, QString(14, u' ') + u"VALORE INVENTARIALE A PREZZO MEDIO PONDERATO ................:"_s + u"   "_s
                                    + FunzioniComuni::FormattaImportoValuta(attesi[0]).rightJustified(15));
    EXPECT_TRUE(totali[15].testo.contains(u"VALORE INVENTARIALE A VALORE NORMALE"_s));
}

// A stock record holds only the fields its causals posted: the others are
// Null and count as 0 in the view's stock on hand, its unit value and the
// articles it leaves out.
TEST_F(Inventario, TheViewCountsTheQuantitiesNoPostingWroteAsZero)
{
    for (const char16_t *codice : {u"NV1", u"NV0"})
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, QString::fromUtf16(codice)},
                                                       {u"Descrizione articolo"_s, QString::fromUtf16(codice)}});
    // Loaded 30 at 10 (supplier load 011) and sold 5 (012); loaded 5 and sold 5.
    carico(u"NV1"_s, 30, QDate(2025, 3, 1), u"011"_s, 10);
    carico(u"NV1"_s, 5, QDate(2025, 9, 1), u"012"_s, 20);
    carico(u"NV0"_s, 5, QDate(2025, 3, 1), u"011"_s, 10);
    carico(u"NV0"_s, 5, QDate(2025, 9, 1), u"012"_s, 20);
    // A stock record with no quantity at all (a causal that does not exist).
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"NVX"_s}, {u"Descrizione articolo"_s, u"NVX"_s}});
    ASSERT_EQ(TabellaTesto(u"SELECT [Quantità Giacenza Iniziale], [Quantità altri Carichi], [Quantità altri Scarichi] "
                           "FROM [Contabile Articoli] WHERE [Codice Articolo] = 'NV1'"_s),
              QStringList{u"<Null>|<Null>|<Null>"_s});
    forms::Form finestra(u"frmInventario"_s);
    ASSERT_TRUE(RicalcolaSaldiComag(QDate(2025, 12, 31), finestra));
    // The view of the articles from `da` (all without), with or without
    // those of no stock: code, stock on hand, value, unit value of each NV.
    const auto vista = [](const QString &da, bool articoliZero) {
        FiltriInventario f;
        f.daCodice = da;
        f.articoliZero = articoliZero;
        CostruisciInventarioTmp(f);
        QStringList r;
        for (const QString &riga : TabellaTesto(u"SELECT [Codice Articolo], Esistenza, ValoreInventariale, ValoreUnitario "
                                                "FROM [Inventario Tmp] WHERE [Codice Articolo] LIKE 'NV*' ORDER BY [Codice Articolo]"_s)) {
            QStringList c = riga.split(u'|');
            for (int i = 1; i < c.size(); ++i)
                c[i] = c[i] == u"<Null>"_s ? c[i] : QString::number(QString(c[i]).replace(u',', u'.').toDouble());
            r << c.join(u' ');
        }
        return r;
    };
    EXPECT_EQ(vista(u"NV"_s, false), QStringList{u"NV1 25 250 10"_s});
    EXPECT_EQ(vista(u"NV"_s, true), (QStringList{u"NV0 0 0 0"_s, u"NV1 25 250 10"_s}));
    // The record without an article is there only without a code range.
    EXPECT_EQ(vista(QString(), false), QStringList{u"NV1 25 250 10"_s});
    EXPECT_EQ(vista(QString(), true), (QStringList{u"NV0 0 0 0"_s, u"NV1 25 250 10"_s, u"NVX 0 0 0"_s}));
}

// An initial stock, loads and sales in tenths, each field as posting keeps
// it: their sum in doubles leaves a hair (0.1 + 0.2 - 0.3 is 5.55e-17). The
// stock is summed on their digits everywhere, and each value is the exact
// product rounded once, at the company's three decimals here.
TEST_F(Inventario, DecimalStocksAreExactAndEachValueIsRoundedOnce)
{
    Contesto().DecimaliImporti = 3;
    const struct {
        const char *codice;
        double iniziale, carico, vendita;
        const char *esistenza;
    } casi[] = {
        {"ZQ0", 0.1, 0.2, 0.3, "0"},       // comes to nothing
        {"ZQ1", 0.1, 0.2, 0.2, "0.1"},     // a tenth, not 0.10000000000000003
        {"ZQN", 0.1, 0.2, 0.4, "-0.1"},    // below nothing
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, codice}, {u"Descrizione articolo"_s, codice},
                                                       {u"Costo Standard"_s, vb::Currency(10)}});
        carico(codice, c.iniziale, QDate(2025, 1, 1), u"007"_s);   // "GIACENZA INIZIALE"
        carico(codice, c.carico, QDate(2025, 3, 1));               // "CARICO GENERICO"
        carico(codice, c.vendita, QDate(2025, 9, 1), u"012"_s, 20);  // "VENDITA"
        EXPECT_EQ(QString::number(giacenza(codice)), QString::fromLatin1(c.esistenza)) << c.codice;
    }
    // 0.1 + 11.2 - 0.3 pieces at a standard cost of 73,2275: 805,5025, an
    // exact half (the doubles' 10.999999999999998 pieces give 805,5024999...).
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ZQMEZZO"_s}, {u"Descrizione articolo"_s, u"MEZZO"_s},
                                                   {u"Costo Standard"_s, vb::Currency(73.2275)}});
    carico(u"ZQMEZZO"_s, 0.1, QDate(2025, 1, 1), u"007"_s);
    carico(u"ZQMEZZO"_s, 11.2, QDate(2025, 3, 1));
    carico(u"ZQMEZZO"_s, 0.3, QDate(2025, 9, 1), u"012"_s, 20);
    EXPECT_EQ(FunzioniComuni::ValorizzaArticolo(u"ZQMEZZO"_s, FunzioniComuni::CostoStandardArticolo, 3).toDouble(), 805.503);
    EXPECT_EQ(FunzioniComuni::ValorizzaArticolo(u"ZQ1"_s, FunzioniComuni::CostoStandardArticolo, 3).toDouble(), 1.0);
    EXPECT_EQ(FunzioniComuni::ValorizzaArticolo(u"ZQ0"_s, FunzioniComuni::CostoStandardArticolo, 3).toDouble(), 0.0);

    for (bool articoliZero : {false, true}) {
        SCOPED_TRACE(articoliZero ? "with the articles of no stock" : "without them");
        FiltriInventario f;
        f.daCodice = u"ZQ"_s;
        f.aCodice = u"ZQZ"_s;
        f.metodo = u"CS"_s;
        f.articoliZero = articoliZero;
        // The view: the stock as summed, the value rounded once, the total their sum.
        const double totale = CostruisciInventarioTmp(f);
        const QStringList vista = TabellaTesto(u"SELECT [Codice Articolo], Esistenza, ValoreInventariale FROM [Inventario Tmp] "
                                               "ORDER BY [Codice Articolo]"_s);
        EXPECT_EQ(vista, (articoliZero ? QStringList{u"ZQ0|0|0"_s, u"ZQ1|0,1|1"_s, u"ZQMEZZO|11|805,503"_s, u"ZQN|-0,1|0"_s}
                                       : QStringList{u"ZQ1|0,1|1"_s, u"ZQMEZZO|11|805,503"_s}));
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(totale), u"806,503"_s);
        // The book: the same articles; one of no stock with its note.
        const StampaInventarioDati d = PagineInventario(f);
        QStringList righe;
        for (const QString &r : righeArticoli(d.pagine.first()))
            righe << r.left(13).trimmed() + u'|' + r.mid(55, 14).trimmed() + u'|' + r.mid(70, 15).trimmed() + u'|'
                         + r.mid(102).trimmed();
        EXPECT_EQ(righe, (articoliZero ? QStringList{u"ZQ0|0,00|0,000|*"_s, u"ZQ1|0,10|1,000|"_s, u"ZQMEZZO|11,00|805,503|"_s,
                                                     u"ZQN|-0,10|0,000|*"_s}
                                       : QStringList{u"ZQ1|0,10|1,000|"_s, u"ZQMEZZO|11,00|805,503|"_s}));
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(d.totali[3]), u"806,503"_s);
    }
}

// The year-end closing clears an article's purchase date to day 0 of the
// dates: the detailed book prints it blank, as an empty one; the date left
// stored as the closing wrote it.
TEST_F(Inventario, TheDetailedBookPrintsDayZeroBlank)
{
    for (const char16_t *codice : {u"ZDZERO", u"ZDDATA"}) {
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, QString::fromUtf16(codice)},
                                                       {u"Descrizione articolo"_s, u"ARTICOLO"_s}});
        carico(QString::fromUtf16(codice), 4, QDate(2025, 3, 15), u"011"_s);
    }
    ASSERT_EQ(AzzeraArchivi::AzzeraDatiAcquistoArticoli(false, QStringList{u"ZDZERO"_s}), 1);
    Contesto().DbAzienda.Execute(u"UPDATE [Contabile Articoli] SET [Data Ultima Vendita] = #12/30/1899# "
                                 "WHERE [Codice Articolo] = 'ZDZERO'"_s);
    ASSERT_EQ(TabellaTesto(u"SELECT [Data ultimo acquisto] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZDZERO'"_s),
              QStringList{u"30/12/1899"_s});
    FiltriInventario f;
    f.daCodice = u"ZD"_s;
    f.aCodice = u"ZDZZ"_s;
    f.analitica = true;
    const StampaInventarioDati d = PagineInventario(f);
    ASSERT_EQ(d.articoli, 2);
    // Each article's second and third lines: "Data Ult.Car." and "Data Ult.Ven." in columns 65-78.
    QStringList date;
    const PaginaStampa &p = d.pagine.first();
    for (int i = 0; i + 2 < p.size(); ++i)
        if (p[i].testo.startsWith(u"ZD"_s))
            date << p[i].testo.left(13).trimmed() + u'|' + p[i + 1].testo.mid(64, 14).trimmed() + u'|'
                        + p[i + 2].testo.mid(64, 14).trimmed();
    EXPECT_EQ(date, (QStringList{u"ZDDATA|15/03/2025|"_s, u"ZDZERO||"_s}));
    for (const PaginaStampa &pagina : d.pagine)
        for (const RigaStampa &r : pagina)
            EXPECT_FALSE(r.testo.contains(u"1899"_s)) << r.testo.toStdString();
}

TEST_F(Inventario, SummaryPagesOf42LinesWithTheirNotes)
{
    FiltriInventario f;
    f.articoliZero = true;
    f.dataInventario = u"31/12/2025"_s;
    const StampaInventarioDati d = PagineInventario(f);
    ASSERT_GT(d.articoli, 42);
    ASSERT_GE(d.pagine.size(), 3);
    const PaginaStampa &p1 = d.pagine[0];
    EXPECT_EQ(p1[0].testo, QString(128, u'='));
    EXPECT_TRUE(p1[1].grassetto);
    EXPECT_TRUE(p1[1].testo.endsWith(u"Data: 31/12/2025         Pag.    1 ==="_s)) << p1[1].testo.toStdString();
    EXPECT_EQ(p1[3].testo, u"Codice        Descrizione                    Gr.Mer UM      Esistenza  Valore invent. Valore Unitario Note"_s);
    EXPECT_EQ(p1[5].testo, u"VALORIZZAZIONE SCORTE A PREZZO MEDIO DI CARICO PONDERATO"_s);
    EXPECT_EQ(p1.size(), 6 + 42 + 3);
    EXPECT_EQ(p1.last().testo, u" * = Valorizzazione articolo non valida ai fini fiscali"_s);
    // The second page opens with its heading and an empty line.
    EXPECT_TRUE(d.pagine[1][1].testo.endsWith(u"Pag.    2 ==="_s));
    EXPECT_EQ(d.pagine[1][6].testo, QString());
    // Articles with no stock carry the note; every line has 128 columns at most.
    int note = 0;
    for (const PaginaStampa &p : d.pagine)
        for (const RigaStampa &r : p) {
            EXPECT_LE(r.testo.size(), 128);
            if (r.testo.size() > 100 && r.testo.mid(102).startsWith(u" * "_s))
                ++note;
        }
    EXPECT_GT(note, 0);
    // Without marks: neither notes nor the closing lines.
    f.senzaSegnalazioni = true;
    const StampaInventarioDati s = PagineInventario(f);
    EXPECT_EQ(s.pagine[0].size(), 6 + 42);
    for (const PaginaStampa &p : s.pagine)
        for (const RigaStampa &r : p)
            EXPECT_FALSE(r.testo.contains(u" * "_s)) << r.testo.toStdString();
}

TEST_F(Inventario, AnEmptyToCodeIsOpen)
{
    FiltriInventario f;
    f.articoliZero = true;
    f.daCodice = u"P"_s;
    QStringList codici;
    for (const PaginaStampa &p : PagineInventario(f).pagine)
        for (const QString &r : righeArticoli(p))
            codici << r.left(13).trimmed();
    codici.removeAll(u"TOTALI GLOBAL"_s);
    ASSERT_FALSE(codici.isEmpty());
    for (const QString &c : codici)
        EXPECT_GE(c, u"P"_s);
    const QStringList tutti = TabellaTesto(u"SELECT [Codice Articolo] FROM [Anagrafica Articoli] WHERE [Codice Articolo] >= 'P' "
                                           "ORDER BY [Codice Articolo]"_s);
    EXPECT_EQ(codici, tutti);
}

// Another station saves an article while the print goes through 200
// articles (each shown for 10 ms): the seeks of their stock are read together
// a block at a time, and the save waits for the end of a block, well under a
// second, not for the end of the print. Every article is printed.
TEST_F(Inventario, AnotherStationSavesWhileTheArticlesArePrinted)
{
    constexpr int kArticoli = 200;
    {
        modRete::Transazione t;
        for (int i = 1; i <= kArticoli; ++i) {
            const QString c = u"ZB%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            Contesto().DbAzienda.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo]) VALUES ('"_s
                                         + c + u"', 'BLOCCO')"_s);
            Contesto().DbAzienda.Execute(u"INSERT INTO [Contabile Articoli] ([Codice Articolo], [Quantità Giacenza Iniziale]) VALUES ('"_s
                                         + c + u"', 1)"_s);
        }
        t.Conferma();
    }
    const QString file = Contesto().FileArchivioAzienda;
    Contesto().DbAzienda.Close();
    // The milliseconds the save took, -1 when it was refused.
    AltraStazione stazione(salvataggioCronometrato(
        file, u"UPDATE [Anagrafica Articoli] SET [Scorta Minima] = 7 WHERE [Codice Articolo] = 'ZB001'"_s));
    Contesto().DbAzienda = Contesto().WsAzienda.OpenDatabase(file);

    FiltriInventario f;
    f.daCodice = u"ZB"_s;
    f.aCodice = u"ZB999"_s;
    int mostrati = 0;
    QElapsedTimer durata;
    durata.start();
    const StampaInventarioDati d = PagineInventario(f, [&](const QString &) {
        if (++mostrati == 20)
            stazione.chiedi();
        QThread::msleep(10);
    });
    const qint64 stampa = durata.elapsed();
    const int attesa = stazione.risposta();

    EXPECT_EQ(d.articoli, kArticoli);
    EXPECT_GE(stampa, 2000);
    EXPECT_GE(attesa, 0) << "the save was refused";
    EXPECT_LT(attesa, 1000) << "the save waited for the print";
    EXPECT_EQ(TabellaTesto(u"SELECT [Scorta Minima] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZB001'"_s),
              QStringList{u"7"_s});
}

TEST_F(Inventario, TheWindowWorksOnTheCopyAndLocksTheDate)
{
    carico(u"VT0435TC"_s, 7, QDate(2026, 1, 10));
    const QStringList prima = TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    auto *f = dynamic_cast<frmInventario *>(forms::CreaFinestra(u"frmInventario"_s));
    ASSERT_TRUE(f);
    f->Load();
    EXPECT_NE(QFileInfo(Contesto().DbAzienda.Name()).absoluteFilePath(), QFileInfo(Contesto().FileArchivioAzienda).absoluteFilePath());
    // No date: refused, nothing computed.
    f->txtDataInventario->setText(u"__/__/____"_s);
    clicca(f->cmdStampa);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Data obbligatoria!"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbOKOnly);
    EXPECT_TRUE(f->txtDataInventario->isEnabled());
    // A to-code lower than the from-code is refused after the date is fixed.
    f->txtDataInventario->setText(u"31/12/2025"_s);
    f->txtDaCodiceArticolo->setText(u"Z"_s);
    f->txtACodiceArticolo->setText(u"A"_s);
    clicca(f->cmdStampa);
    EXPECT_TRUE(Messaggio(prompter, 1, u"Valore inferiore al precedente!"_s, forms::vbExclamation,
                          u"Inventario di magazzino - a codice articolo"_s));
    EXPECT_FALSE(f->txtDataInventario->isEnabled());
    // The copy is at the date: the 2026 load is taken back there.
    EXPECT_NE(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
    // The print of the range to the printer.
    f->txtDaCodiceArticolo->setText(u"A"_s);
    f->txtACodiceArticolo->clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_GE(stampante.stampe[0].documento.pageCount(), 2);
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(stampante.stampe[0].documento, QCoreApplication::applicationDirPath() + u"/inventario.pdf"_s);
    // The view: the list of the work table with its total, closed by the user.
    QString testo;
    int righe = 0;
    QTimer::singleShot(0, [&] {
        for (forms::Form *w : forms::Forms())
            if (auto *e = dynamic_cast<frmShowRecordset *>(w)) {
                testo = e->Testo();
                righe = e->grdElenco->rowCount();
                e->cmdChiudi_Click();
            }
    });
    f->txtDaCodiceArticolo->clear();
    clicca(f->cmdVisualizza);
    EXPECT_TRUE(testo.startsWith(u"Valore inventariale totale: "_s)) << testo.toStdString();
    EXPECT_GT(righe, 0);
    f->Unload();
    QApplication::processEvents();
    EXPECT_EQ(QFileInfo(Contesto().DbAzienda.Name()).absoluteFilePath(), QFileInfo(Contesto().FileArchivioAzienda).absoluteFilePath());
    EXPECT_EQ(TabellaTesto(u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s), prima);
}

// --- Past dates after year-end closings

// The demonstration company closed year after year, and the inventory of a
// date before the closings against the movements up to that date.
class InventarioPassato : public AziendaChiusure {
protected:
    // What the inventory of a date gives for an article: the stock record's
    // quantities and values, the last two costs, then the stock on hand and
    // its value by each method.
    struct Figure {
        std::array<double, 10> campi{};
        double esistenza = 0;
        std::array<double, 7> valori{};
    };
    using FigureArticoli = QHash<QString, Figure>;

    static QString campiStock()
    {
        return u"[Quantità Giacenza Iniziale], [Valore Giacenza Iniziale], [Quantità Carichi], [Quantità altri Carichi], "
               "[Valore Carichi], [Quantità Scarichi], [Quantità altri Scarichi], [Valore Scarichi]"_s;
    }

    // The inventory of `giorno` on a fresh private copy, as the window makes it.
    FigureArticoli inventario(const QDate &giorno, const QStringList &articoli)
    {
        FigureArticoli f;
        EXPECT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
        EXPECT_TRUE(RicalcolaSaldiComag(giorno, *finestra)) << giorno.toString().toStdString();
        for (const QString &a : articoli) {
            Figure &g = f[a];
            const QStringList stock = TabellaTesto(u"SELECT "_s + campiStock() + u" FROM [Contabile Articoli] WHERE [Codice Articolo] = '"_s
                                                   + a + u"'"_s);
            const QStringList costi = TabellaTesto(u"SELECT [Ultimo costo acquisto], [Penultimo costo acquisto] FROM [Anagrafica Articoli] "
                                                   "WHERE [Codice Articolo] = '"_s + a + u"'"_s);
            const QStringList valori = (stock.value(0, u"0|0|0|0|0|0|0|0"_s) + u'|' + costi.value(0)).split(u'|');
            for (int i = 0; i < 10; ++i)
                g.campi[i] = QString(valori.value(i)).replace(u',', u'.').toDouble();
            g.esistenza = giacenza(a);
            for (int m = 0; m < 7; ++m)
                g.valori[m] = FunzioniComuni::ValorizzaArticolo(a, MetodiInventario()[m].numero).toDouble();
        }
        EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
        return f;
    }

    // What the closing at `giorno` values each article at by each method
    // (in the order of MetodiInventario()): the balance file's figures, on a
    // private copy rebuilt as the closing does.
    QHash<QString, std::array<double, 7>> chiusura(const QDate &giorno)
    {
        QHash<QString, std::array<double, 7>> valori;
        EXPECT_TRUE(FunzioniComuni::CreaArchiviTemporanei());
        {
            FunzioniComuni::PostingSenzaMessaggi silenzio;
            FunzioniComuni::MovimentazioneInMemoria postings(finestra->hWnd());
            QVector<std::pair<QString, QString>> rapporti;
            RicostruisciSaldiAllaData(giorno, postings, rapporti);
        }
        for (int m = 0; m < 7; ++m)
            for (const SaldoIniziale &s : CalcolaSaldi(MetodiInventario()[m].codice))
                valori[s.articolo.trimmed()][m] = s.valore;
        EXPECT_TRUE(FunzioniComuni::ApriArchivioTemporaneo(true));
        return valori;
    }

    // The same figures folded from every movement up to `giorno` (those
    // without a date first) in registration order, each causal's operation
    // codes applied as posting applies them: an independent rebuild.
    static QHash<QString, std::array<double, 10>> ricostruzione(const QDate &giorno)
    {
        QHash<QString, QStringList> codici;
        const QStringList nomi = {u"Qta Giacenza Iniziale"_s, u"Valore Giacenza Iniziale"_s, u"Qta Carichi"_s,    u"Qta altri Carichi"_s,
                                  u"Valore Carichi"_s,        u"Qta Scarichi"_s,             u"Qta altri Scarichi"_s, u"Valore Scarichi"_s,
                                  u"Ultimo costo acquisto"_s};
        for (const QString &r : TabellaTesto(u"SELECT [Codice Causale], ["_s + nomi.join(u"], ["_s) + u"] FROM [Causali di Magazzino]"_s))
            codici.insert(r.section(u'|', 0, 0), r.split(u'|').mid(1));
        QHash<QString, std::array<double, 10>> r;
        const QStringList righe = TabellaTesto(
            u"SELECT [Codice Articolo], [Causale Magazzino], [Flag Storno], Quantità, Moltiplicatore, Importo, Cambio "
            "FROM [Movimenti Magazzino] WHERE [Data Registrazione] <= #"_s + giorno.toString(u"MM/dd/yyyy"_s)
            + u"# OR [Data Registrazione] IS NULL ORDER BY [Data Registrazione], [Numero Movimento], [Numero Riga]"_s);
        for (const QString &riga : righe) {
            const QStringList c = riga.split(u'|');
            const auto numero = [&](int i) { return c[i] == u"<Null>"_s ? 0.0 : QString(c[i]).replace(u',', u'.').toDouble(); };
            double q = numero(3);
            if (q == 0)
                continue;
            const double moltiplicatore = numero(4), cambio = numero(6);
            q /= moltiplicatore == 0 ? 1 : moltiplicatore;
            double v = std::round(numero(5) / (cambio == 0 ? 1 : cambio) * 100) / 100;
            const bool storno = c[2] == u"True"_s;
            if (storno) {
                q = -q;
                v = -v;
            }
            const QStringList op = codici.value(c[1], QStringList(9, QString()));
            std::array<double, 10> &a = r[c[0].trimmed()];
            for (int k = 0; k < 8; ++k) {
                const double x = k == 1 || k == 4 || k == 7 ? v : q;
                if (op[k] == u"+"_s)
                    a[k] += x;
                else if (op[k] == u"-"_s)
                    a[k] -= x;
                else if (op[k] == u"="_s)
                    a[k] = x;
                else if (op[k] == u"0"_s)
                    a[k] = 0;
            }
            const double costo = v / q;
            if (op[8] == u"0"_s) {
                a[9] = a[8];
                a[8] = 0;
            } else if (op[8] == u"="_s && !storno) {
                a[9] = a[8];
                a[8] = costo;
            } else if (op[8] == u"="_s && std::abs(a[8] - costo) < 5e-5) {
                a[8] = a[9];
            }
        }
        return r;
    }
};

TEST_F(InventarioPassato, ADateOfAClosedYearValuesTheStockOfItsMovements)
{
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"INV01"_s}, {u"Descrizione articolo"_s, u"ARTICOLO INV01"_s},
                                                   {u"Unità di Misura"_s, u"NR"_s}, {u"Costo Standard"_s, vb::Currency(7)},
                                                   {u"Qta car ultimo mese"_s, 2.0}, {u"Val car ultimo mese"_s, vb::Currency(11)}});
    movimento(u"INV01"_s, u"011"_s, QDate(2025, 3, 1), 30, 120);
    movimento(u"INV01"_s, u"012"_s, QDate(2025, 9, 1), 5, 250);
    movimento(u"INV01"_s, u"011"_s, QDate(2026, 2, 1), 10, 60);
    const FigureArticoli prima = inventario(QDate(2025, 6, 30), {u"INV01"_s});
    ASSERT_TRUE(chiudi(2025));
    EXPECT_DOUBLE_EQ(giacenza(u"INV01"_s), 35);
    // PP, PA, M2, CS, LI, FI, NO: a cost of 4, the standard 7, the last
    // month's 5.5; the layers of 2025 are not those of a date in 2025.
    const struct {
        QDate giorno;
        double esistenza;
        std::array<double, 7> valori;
    } casi[] = {
        {QDate(2025, 6, 30), 30, {120, 120, 120, 210, 120, 120, 165}},
        {QDate(2025, 12, 31), 25, {100, 100, 100, 175, 100, 100, 137.5}},
    };
    for (const auto &c : casi) {
        const Figure g = inventario(c.giorno, {u"INV01"_s}).value(u"INV01"_s);
        EXPECT_DOUBLE_EQ(g.esistenza, c.esistenza) << c.giorno.toString().toStdString();
        for (int m = 0; m < 7; ++m)
            EXPECT_NEAR(g.valori[m], c.valori[m], 1e-9) << c.giorno.toString().toStdString() << ' '
                                                        << MetodiInventario()[m].codice.toStdString();
    }
    EXPECT_EQ(inventario(QDate(2025, 6, 30), {u"INV01"_s}).value(u"INV01"_s).valori, prima.value(u"INV01"_s).valori);

    // A compaction that reached 2025 removed movements the rebuild would need.
    AzzeraArchivi::SetDataUltimoScarico(QDate(2025, 3, 31));
    forms::Form finestra(u"frmInventario"_s);
    finestra.setCaption(u"Inventario di magazzino"_s);
    prompter.clear();
    EXPECT_FALSE(RicalcolaSaldiComag(QDate(2025, 6, 30), finestra));
    EXPECT_TRUE(Messaggio(prompter, 0, AzzeraArchivi::RicostruzioneImpedita(QDate(2025, 1, 1)), forms::vbExclamation, u"Inventario di magazzino"_s));
    EXPECT_DOUBLE_EQ(giacenza(u"INV01"_s), 35);
}

// "Maggiore ultimi 2 costi" takes an article's last two costs in the order of
// registration, whatever order its purchases were saved in and whether or not
// a later movement exists, as the closing rebuilds them. OA: purchases of
// 10/03 (unit 1), 20/03 (2) and 05/03 (9), saved in this order: last 2,
// previous 1. OB: three purchases of 15/03 (1, 5, 3), the first saved again
// as 11 pieces: last 3, previous 5. The same at 31/03 and 31/12, before and
// after a sale of 10/04, and the inventory of 31/12 equals by every method
// what the closing of 2025 values, and writes into the opening of 2026.
TEST_F(InventarioPassato, TheLastTwoCostsAreInTheirOrderOfRegistrationWhateverFollows)
{
    for (const QString &a : {u"OA"_s, u"OB"_s})
        TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, a}, {u"Descrizione articolo"_s, u"ARTICOLO "_s + a},
                                                       {u"Unità di Misura"_s, u"NR"_s}});
    movimento(u"OA"_s, u"011"_s, QDate(2025, 3, 10), 10, 10);
    movimento(u"OA"_s, u"011"_s, QDate(2025, 3, 20), 10, 20);
    movimento(u"OA"_s, u"011"_s, QDate(2025, 3, 5), 10, 90);
    movimento(u"OB"_s, u"011"_s, QDate(2025, 3, 15), 10, 10);
    const long primoOB = FunzioniComuni::NumeroMovimentoProposto() - 1;
    movimento(u"OB"_s, u"011"_s, QDate(2025, 3, 15), 10, 50);
    movimento(u"OB"_s, u"011"_s, QDate(2025, 3, 15), 10, 30);
    {
        Movimento m = *CaricaMovimento(primoOB, 1);
        m.righe[0].quantita = 11;
        m.righe[0].valore = vb::Currency(11);
        ASSERT_EQ(SalvaMovimento(m, 1, u"Movimenti di magazzino"_s), EsitoSalvataggio::Salvato);
    }
    const QStringList articoli = {u"OA"_s, u"OB"_s};
    const int m2 = 2;   // PP, PA, M2, ...
    ASSERT_EQ(MetodiInventario()[m2].codice, u"M2"_s);
    const struct {
        const char *nome;
        QString articolo;
        bool vendita;
        double esistenzaMarzo, valoreMarzo, esistenzaDicembre, valoreDicembre;
    } casi[] = {
        {"OA, no later sale", u"OA"_s, false, 30, 60, 30, 60},
        {"OB, no later sale", u"OB"_s, false, 31, 155, 31, 155},
        {"OA, a sale of 10/04", u"OA"_s, true, 30, 60, 29, 58},
        {"OB, a sale of 10/04", u"OB"_s, true, 31, 155, 30, 150},
    };
    for (const bool vendita : {false, true}) {
        if (vendita)
            for (const QString &a : articoli)
                movimento(a, u"012"_s, QDate(2025, 4, 10), 1, 3);
        const FigureArticoli marzo = inventario(QDate(2025, 3, 31), articoli);
        const FigureArticoli dicembre = inventario(QDate(2025, 12, 31), articoli);
        const auto chiusi = chiusura(QDate(2025, 12, 31));
        for (const auto &c : casi) {
            if (c.vendita != vendita)
                continue;
            SCOPED_TRACE(c.nome);
            EXPECT_DOUBLE_EQ(marzo.value(c.articolo).esistenza, c.esistenzaMarzo);
            EXPECT_NEAR(marzo.value(c.articolo).valori[m2], c.valoreMarzo, 1e-9);
            EXPECT_DOUBLE_EQ(dicembre.value(c.articolo).esistenza, c.esistenzaDicembre);
            EXPECT_NEAR(dicembre.value(c.articolo).valori[m2], c.valoreDicembre, 1e-9);
            for (int m = 0; m < 7; ++m)
                EXPECT_NEAR(dicembre.value(c.articolo).valori[m], chiusi.value(c.articolo)[m], 1e-9)
                    << MetodiInventario()[m].codice.toStdString();
        }
    }
    // The closing by the same method opens 2026 with those values; the
    // inventory of 31/12 after it (the articles rebuilt) gives them again.
    ASSERT_TRUE(chiudi(2025, u"M2"_s));
    EXPECT_EQ(TabellaTesto(u"SELECT [Codice Articolo], Importo FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                           "AND [Data Registrazione] = #01/01/2026# AND [Codice Articolo] IN ('OA', 'OB') ORDER BY [Codice Articolo]"_s),
              (QStringList{u"OA|58"_s, u"OB|150"_s}));
    const FigureArticoli dopo = inventario(QDate(2025, 12, 31), articoli);
    EXPECT_NEAR(dopo.value(u"OA"_s).valori[m2], 58, 1e-9);
    EXPECT_NEAR(dopo.value(u"OB"_s).valori[m2], 150, 1e-9);
}

// A file whose movements up to 30/12/2025 were compacted after the closing
// of 2025: ten articles of the demonstration company were bought only then,
// their purchases gone, their last costs kept by the registry (CARTA-A4-80:
// 2,90). The inventory at 31/12/2026 and the closing of 2026 value every
// article alike by every method, "Maggiore ultimi 2 costi" at those costs
// (215 sheets, 623,50, not 0); the closing opens 2027 with that value and
// leaves the costs to the registry, and the inventory of that date made
// after it gives the same values.
TEST_F(InventarioPassato, AfterACompactionTheInventoryAndTheClosingValueAlike)
{
    const QStringList articoli = TabellaTesto(u"SELECT [Codice Articolo] FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s);
    ASSERT_TRUE(chiudi(2025, u"M2"_s));
    movimento(u"LUCC40"_s, u"011"_s, QDate(2026, 2, 3), 5, 40);
    movimento(u"VT0435TC"_s, u"016"_s, QDate(2026, 2, 4), 1, 3);
    {
        forms::Form f(u"frmAzzeraArchivi"_s);
        AzzeraArchivi::Esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = QDate(2025, 12, 30)}, f, {});
    }
    ASSERT_EQ(TabellaTesto(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Data Registrazione] < #01/01/2026#"_s),
              QStringList{u"0"_s});
    const int m2 = 2;
    ASSERT_EQ(MetodiInventario()[m2].codice, u"M2"_s);
    const FigureArticoli inventariato = inventario(QDate(2026, 12, 31), articoli);
    const auto chiusi = chiusura(QDate(2026, 12, 31));
    for (const QString &a : articoli)
        for (int m = 0; m < 7; ++m)
            EXPECT_NEAR(inventariato.value(a).valori[m], chiusi.value(a)[m], 1e-6) << a.toStdString() << ' '
                                                                                   << MetodiInventario()[m].codice.toStdString();
    EXPECT_NEAR(inventariato.value(u"CARTA-A4-80"_s).valori[m2], 623.5, 1e-6);
    ASSERT_TRUE(chiudi(2026, u"M2"_s));
    EXPECT_EQ(TabellaTesto(u"SELECT Importo FROM [Movimenti Magazzino] WHERE [Causale Magazzino] = '007' "
                           "AND [Data Registrazione] = #01/01/2027# AND [Codice Articolo] = 'CARTA-A4-80'"_s),
              QStringList{u"623,5"_s});
    EXPECT_EQ(TabellaTesto(u"SELECT [Ultimo costo acquisto] FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'CARTA-A4-80'"_s),
              QStringList{u"2,9"_s});
    // The inventory of 31/12/2026 after that closing (every article rebuilt
    // from the movements past its opening of 2027) values it so again.
    const FigureArticoli dopo = inventario(QDate(2026, 12, 31), articoli);
    for (const QString &a : articoli)
        EXPECT_NEAR(dopo.value(a).valori[m2], inventariato.value(a).valori[m2], 1e-6) << a.toStdString();
}

// Two openings of an article on one day (the shipped one of LUCC40, 16, and
// one of 8 saved after it): the later one is the stock, and every reader of
// the movements takes a day's rows in the one order of registration: the
// movement inquiry (its rows and its balance), the article cards, the
// closing's rebuild and the inventory at a date before the closing, which
// rebuilds the article from its movements.
TEST_F(InventarioPassato, TwoOpeningsOfADayEndAtTheLaterOneForEveryReader)
{
    const QDate giorno(2025, 1, 1);
    ASSERT_EQ(TabellaTesto(u"SELECT [Numero Movimento], [Quantità] FROM [Movimenti Magazzino] WHERE [Codice Articolo] = 'LUCC40'"_s),
              QStringList{u"1|16"_s});
    Movimento m;
    m.testata.causale = u"007"_s;
    m.testata.dataRegistrazione = giorno;
    RigaMovimento r;
    r.articolo = u"LUCC40"_s;
    r.quantita = 8;
    r.valore = vb::Currency(36.8);
    m.righe << r;
    ASSERT_EQ(SalvaMovimento(m, 1, u"Movimenti di magazzino"_s), EsitoSalvataggio::Salvato);
    const QString numero = QString::number(m.testata.numero);
    ASSERT_GT(m.testata.numero, 1);
    EXPECT_DOUBLE_EQ(giacenza(u"LUCC40"_s), 8);

    const auto interrogazione = [](QStringList &numeri) {
        TotaliMovimentiArticolo t;
        EXPECT_TRUE(CercaMovimentiArticolo({.articolo = u"LUCC40"_s}, t, [&](const QStringList &c) { numeri << c[0]; }));
        return t.QtaSaldo();
    };
    QStringList numeri;
    EXPECT_DOUBLE_EQ(interrogazione(numeri), 8);
    EXPECT_EQ(numeri, (QStringList{u"1"_s, numero}));
    EXPECT_DOUBLE_EQ(saldiSchede({}).value(u"LUCC40"_s).second, 8);

    ASSERT_TRUE(chiudi(2025));
    EXPECT_DOUBLE_EQ(giacenza(u"LUCC40"_s), 8) << "the closing's opening of 2026";
    EXPECT_DOUBLE_EQ(inventario(QDate(2025, 12, 31), {u"LUCC40"_s}).value(u"LUCC40"_s).esistenza, 8);
    EXPECT_DOUBLE_EQ(inventario(giorno, {u"LUCC40"_s}).value(u"LUCC40"_s).esistenza, 8);
    numeri.clear();
    EXPECT_DOUBLE_EQ(interrogazione(numeri), 8);
    EXPECT_EQ(numeri.mid(0, 2), (QStringList{u"1"_s, numero}));
    EXPECT_DOUBLE_EQ(saldiSchede({}).value(u"LUCC40"_s).second, 8);
}

TEST_F(InventarioPassato, ARandomHistoryAcrossTwoClosings)
{
    const QStringList articoli = {u"VT0435TC"_s, u"VT0550TC"_s, u"DA08ZN"_s, u"LUCC40"_s};
    const QStringList causali = {u"011"_s, u"012"_s, u"013"_s, u"014"_s, u"015"_s, u"016"_s, u"005"_s};
    const QList<QDate> date2025 = {QDate(2025, 2, 15), QDate(2025, 6, 30), QDate(2025, 12, 31)};
    const QList<QDate> date2026 = {QDate(2026, 1, 1), QDate(2026, 6, 30), QDate(2026, 12, 31)};
    {
        const unsigned seme = 61;
        std::mt19937 caso(seme);
        // Rows posted as they come, not in registration order.
        const auto movimenti = [&](int quanti, const QDate &da, const QDate &a) {
            struct Riga {
                QString articolo, causale;
                QDate data;
                double quantita, importo;
                bool storno;
            };
            QVector<Riga> righe;
            for (int i = 0; i < quanti; ++i) {
                const double q = 1 + int(caso() % 20);
                righe.push_back({articoli[int(caso() % articoli.size())], causali[int(caso() % causali.size())],
                                 da.addDays(qint64(caso() % quint64(da.daysTo(a) + 1))), q, q * (1 + int(caso() % 40)) * 0.25,
                                 caso() % 8 == 0});
            }
            for (const Riga &r : righe)
                movimento(r.articolo, r.causale, r.data, r.quantita, r.importo, r.storno);
        };
        FigureArticoli attese;
        const auto confronta = [&](const QDate &giorno, bool conPrima) {
            const FigureArticoli f = inventario(giorno, articoli);
            const auto r = ricostruzione(giorno);
            for (const QString &a : articoli) {
                const std::string cosa = std::to_string(seme) + ' ' + giorno.toString(Qt::ISODate).toStdString() + ' ' + a.toStdString();
                for (int k = 0; k < 10; ++k)   // costs of four decimals
                    EXPECT_NEAR(f.value(a).campi[k], r.value(a)[k], k < 8 ? 1e-6 : 1e-4) << cosa << " field " << k;
                if (conPrima) {
                    EXPECT_DOUBLE_EQ(f.value(a).esistenza, attese.value(u"%1 %2"_s.arg(giorno.toString(Qt::ISODate), a)).esistenza) << cosa;
                    for (int m = 0; m < 7; ++m)
                        EXPECT_NEAR(f.value(a).valori[m], attese.value(u"%1 %2"_s.arg(giorno.toString(Qt::ISODate), a)).valori[m], 1e-6)
                            << cosa << ' ' << MetodiInventario()[m].codice.toStdString();
                } else {
                    attese.insert(u"%1 %2"_s.arg(giorno.toString(Qt::ISODate), a), f.value(a));
                }
            }
        };
        movimenti(60, QDate(2025, 1, 2), QDate(2025, 12, 31));
        movimenti(10, QDate(2026, 1, 2), QDate(2026, 6, 30));
        for (const QDate &d : date2025)
            confronta(d, false);
        ASSERT_TRUE(chiudi(2025)) << seme;
        movimenti(50, QDate(2026, 1, 2), QDate(2026, 12, 31));
        movimenti(10, QDate(2027, 1, 2), QDate(2027, 6, 30));
        for (const QDate &d : date2026)
            confronta(d, false);
        ASSERT_TRUE(chiudi(2026)) << seme;
        movimenti(10, QDate(2027, 7, 1), QDate(2027, 9, 30));
        for (const QDate &d : date2025 + date2026)
            confronta(d, true);
        // After the last closing only reversals bring the stock back.
        confronta(QDate(2027, 8, 15), false);
    }
}

// Stock values up to 99.999.999,99 and the seven totals past a thousand
// million, in the summary and the detailed book: every figure whole, in its
// columns or over them smaller, over nothing (the totals once lost their first
// digit to a cut of their last fifteen characters).
TEST_F(Inventario, EveryValueAndTotalWholeOnTheBook)
{
    const double valori[] = {1.23, 45.67, 890.12, 3456.78, 90123.45, 99999999.99,
                             6.54, 32.1, 987.65, 4321.09, 876543.21, 98765432.1};
    QStringList cifre;
    {
        modRete::Transazione t;
        int i = 0;
        for (double v : valori) {
            const QString c = u"ZV%1"_s.arg(i++, 2, 10, QLatin1Char('0'));
            Contesto().DbAzienda.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo]) VALUES (?, 'VALORE')"_s,
                                         0, {c});
            Contesto().DbAzienda.Execute(u"INSERT INTO [Contabile Articoli] ([Codice Articolo], [Quantità Giacenza Iniziale], "
                                         "[Valore Giacenza Iniziale]) VALUES (?, 1, ?)"_s,
                                         0, {c, v});
            cifre << FunzioniComuni::FormattaImportoValuta(v);
        }
        // Eleven more take the totals past a thousand million.
        for (int k = 0; k < 11; ++k) {
            const QString c = u"ZW%1"_s.arg(k, 2, 10, QLatin1Char('0'));
            Contesto().DbAzienda.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo]) VALUES (?, 'GRANDE')"_s,
                                         0, {c});
            Contesto().DbAzienda.Execute(u"INSERT INTO [Contabile Articoli] ([Codice Articolo], [Quantità Giacenza Iniziale], "
                                         "[Valore Giacenza Iniziale]) VALUES (?, 123456789012, 91234567.89)"_s,
                                         0, {c});
        }
        t.Conferma();
    }
    for (bool analitica : {false, true}) {
        SCOPED_TRACE(analitica ? "detailed" : "summary");
        FiltriInventario f;
        f.daCodice = u"ZV"_s;
        f.aCodice = u"ZW99"_s;
        f.analitica = analitica;
        const StampaInventarioDati d = PagineInventario(f);
        ASSERT_EQ(d.articoli, 23);
        clsTiplex t;
        t.setOrientation(2);
        FunzioniComuni::IniziaStampa(t);
        DisegnaInventario(t, d);
        const printer::Document &doc = t.Documento();
        if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
            printer::savePagePng(doc, doc.pageCount() - 1, cartella + (analitica ? u"/inventario-totali-analitico.png"_s
                                                                                   : u"/inventario-totali.png"_s));
        // Each total past a thousand million where its methods print it,
        // whole: the same value of two methods twice.
        QMap<QString, int> totali;
        for (double v : d.totali)
            if (v >= 1e9)
                ++totali[FunzioniComuni::FormattaImportoValuta(v)];
        ASSERT_FALSE(totali.isEmpty());
        for (auto t = totali.cbegin(); t != totali.cend(); ++t)
            EXPECT_EQ(pagine::DoveIntera(doc, t.key()).size(), t.value()) << t.key().toStdString();
        for (const QString &c : cifre)
            EXPECT_FALSE(pagine::DoveIntera(doc, c).isEmpty()) << c.toStdString();
        const QString quantita = FunzioniComuni::FormattaDecimali(123456789012.0, 2);
        // Each article's stock, and in the detailed book its opening stock too.
        EXPECT_EQ(pagine::DoveIntera(doc, quantita).size(), analitica ? 22 : 11) << quantita.toStdString();
        const QStringList difetti = pagine::Sovrapposizioni(doc);
        EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u"\n"_s).toStdString();
    }
}

} // namespace
