// Stock posting: the causal's operation codes on every quantity, value, date
// and cost; reversal; stock unit and currency; supplier slots; rows that post
// nothing or only the stock record; missing articles and causals; failures.
#include "FunzioniComuniMagazzino.h"
#include "modRete.h"
#include "fixture.h"
#include "support/PrompterConAzione.h"
#include <QMap>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

// The operation fields of a causal, all blank.
const char *const kOperazioni[] = {
    "Qta Giacenza Iniziale", "Valore Giacenza Iniziale", "Qta Carichi", "Qta altri Carichi", "Valore Carichi",
    "Qta Scarichi", "Qta altri Scarichi", "Valore Scarichi", "Qta Fisc Carichi", "Val Fisc Carichi",
    "Qta Impegnato", "Valore Impegnato", "Qta  Ordinato", "Valore Ordinato", "Data ultimo acquisto",
    "Ultimo costo acquisto", "Data Ultima Vendita"};

// The posted figures: the stock record's and the article's.
const char *const kCampiContabile[] = {
    "Quantità Giacenza Iniziale", "Valore Giacenza Iniziale", "Quantità Carichi", "Quantità altri Carichi",
    "Valore Carichi", "Quantità Scarichi", "Quantità altri Scarichi", "Valore Scarichi", "Quantità Impegnato",
    "Valore Impegnato", "Quantità Ordinato", "Valore Ordinato", "Data Ultima Vendita"};
const char *const kCampiArticolo[] = {
    "Tot fiscale qta car", "Tot fiscale val car", "Data ultimo acquisto", "Ultimo costo acquisto",
    "Penultimo costo acquisto", "Data Ultimo Acquisto 1", "Importo Ultimo Acquisto 1", "Data Ultimo Acquisto 2",
    "Importo Ultimo Acquisto 2", "Data Ultimo Acquisto 3", "Importo Ultimo Acquisto 3", "Data Ultimo Acquisto 4",
    "Importo Ultimo Acquisto 4"};

using Figure = QMap<QString, Variant>;

// Every quantity and value of a stock record: quantities `q`, or tenths 0.1,
// 0.2, ... in field order when `decimi`; values ten times the quantity.
QVector<QPair<QString, Variant>> figureIniziali(double q, bool decimi = false)
{
    QVector<QPair<QString, Variant>> campi;
    int i = 0;
    for (const char *f : kCampiContabile) {
        const QString nome = QString::fromUtf8(f);
        const double quantita = decimi ? ++i / 10.0 : q;
        Variant v(quantita);
        if (nome.startsWith(u"Valore"_s))
            v = Variant(Currency(quantita * 10));
        if (nome != u"Data Ultima Vendita"_s)
            campi.append(qMakePair(nome, v));
    }
    return campi;
}

class Movimenta : public AziendaDemo {
protected:
    // A causal with the given operation codes, the others blank; replaces one
    // of the same code.
    void causale(const QString &codice, const QVector<QPair<QString, Variant>> &codici)
    {
        db.Execute(u"DELETE FROM [Causali di Magazzino] WHERE [Codice Causale] = ?"_s, 0, {codice});
        QVector<QPair<QString, Variant>> campi = {{u"Codice Causale"_s, codice},
                                                  {u"Descrizione Causale"_s, u"PROVA "_s + codice}};
        for (const char *op : kOperazioni)
            campi.append({QString::fromUtf8(op), QString()});
        for (const auto &c : codici)
            for (auto &campo : campi)
                if (campo.first == c.first)
                    campo.second = c.second;
        aggiungi(u"Causali di Magazzino"_s, campi);
    }

    void articolo(const QString &codice, const QVector<QPair<QString, Variant>> &altri = {})
    {
        QVector<QPair<QString, Variant>> campi = {{u"Codice Articolo"_s, codice},
                                                  {u"Descrizione articolo"_s, u"Articolo "_s + codice}};
        campi += altri;
        aggiungi(u"Anagrafica Articoli"_s, campi);
    }

    void stock(const QString &codice, const QVector<QPair<QString, Variant>> &campi)
    {
        QVector<QPair<QString, Variant>> tutti = {{u"Codice Articolo"_s, codice}};
        tutti += campi;
        aggiungi(u"Contabile Articoli"_s, tutti);
    }

    Figure leggi(const QString &tabella, const QString &codice, const char *const *campi, int n)
    {
        Figure f;
        dao::Recordset rs = db.OpenRecordset(tabella, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {codice});
        if (rs.NoMatch())
            return f;
        for (int i = 0; i < n; ++i)
            f.insert(QString::fromUtf8(campi[i]), rs(QString::fromUtf8(campi[i])).Value());
        return f;
    }
    Figure contabile(const QString &codice)
    {
        return leggi(u"Contabile Articoli"_s, codice, kCampiContabile, int(std::size(kCampiContabile)));
    }
    Figure anagrafica(const QString &codice)
    {
        return leggi(u"Anagrafica Articoli"_s, codice, kCampiArticolo, int(std::size(kCampiArticolo)));
    }
    Variant campo(const QString &tabella, const QString &codice, const QString &nome)
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM ["_s + tabella + u"] WHERE [Codice Articolo] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {codice});
        return rs.Eof() ? Variant() : rs(nome).Value();
    }
    long conta(const QString &tabella, const QString &codice)
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT Count(*) FROM ["_s + tabella + u"] WHERE [Codice Articolo] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {codice});
        return long(rs.Fields(0).Value().toLongLong());
    }

    // A stored movement row of number 800000 + `n`.
    void movimento(int n, const QString &articolo, const QString &causale, double quantita, bool storno,
                   const QString &controparte, const Variant &data, double moltiplicatore, Currency importo, double cambio,
                   bool scorporo)
    {
        aggiungi(u"Movimenti Magazzino"_s,
                 {{u"Numero"_s, 800000 + n}, {u"Serie"_s, u" "_s}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
                  {u"Numero Movimento"_s, 800000 + n / 3}, {u"Causale Magazzino"_s, causale}, {u"Flag Storno"_s, storno},
                  {u"Codice Articolo"_s, articolo}, {u"Descrizione articolo"_s, u"Riga %1"_s.arg(n)},
                  {u"Quantità"_s, quantita}, {u"Moltiplicatore"_s, moltiplicatore}, {u"Importo"_s, importo},
                  {u"Cambio"_s, cambio}, {u"Codice Iva"_s, u"22"_s}, {u"Scorporo iva"_s, scorporo},
                  {u"Codice Cliente"_s, controparte}, {u"Data Registrazione"_s, data}});
    }

    // A movement row being added to `rs` (not yet written) of document
    // 990077 ("M", series blank).
    struct RigaNuova {
        int numeroRiga = 0;
        QString causale = u"001"_s, articolo;
        bool storno = false;
        double quantita = 1, moltiplicatore = 1, cambio = 1;
        Currency importo;
        bool scorporo = false;
        Variant data;
    };
    static void aggiungiRiga(dao::Recordset &rs, const RigaNuova &r)
    {
        rs.AddNew();
        rs(u"Numero"_s) = 990077;
        rs(u"Numero Riga"_s) = r.numeroRiga;
        rs(u"Serie"_s) = u" "_s;
        rs(u"Tipo documento"_s) = u"M"_s;
        rs(u"Causale Magazzino"_s) = r.causale;
        rs(u"Flag Storno"_s) = r.storno;
        rs(u"Codice Articolo"_s) = r.articolo;
        rs(u"Quantità"_s) = r.quantita;
        rs(u"Moltiplicatore"_s) = r.moltiplicatore;
        rs(u"Importo"_s) = r.importo;
        rs(u"Codice Iva"_s) = u"22"_s;
        rs(u"Scorporo iva"_s) = r.scorporo;
        rs(u"Cambio"_s) = r.cambio;
        rs(u"Data Registrazione"_s) = r.data;
    }

    // Posts without a window: quantity, value in the account currency.
    void posta(const QString &causale, const QString &articolo, double quantita, double valore, bool storno = false,
               const QString &controparte = {}, const QDate &data = QDate(2025, 3, 10))
    {
        MovimentaMagazzino(causale, storno, articolo, u"Riga "_s + articolo, quantita, 1, Currency(valore), 1,
                           controparte, data);
    }
};

// Every quantity and value of the stock record and the fiscal totals of the
// article under each code: 4 units worth 30 posted on 10 units worth 100.
TEST_F(Movimenta, EachCodeWorksOnItsOwnField)
{
    const struct {
        const char *operazione, *tabella, *campo;
        bool valore;
    } campi[] = {
        {"Qta Giacenza Iniziale", "Contabile Articoli", "Quantità Giacenza Iniziale", false},
        {"Valore Giacenza Iniziale", "Contabile Articoli", "Valore Giacenza Iniziale", true},
        {"Qta Carichi", "Contabile Articoli", "Quantità Carichi", false},
        {"Qta altri Carichi", "Contabile Articoli", "Quantità altri Carichi", false},
        {"Valore Carichi", "Contabile Articoli", "Valore Carichi", true},
        {"Qta Scarichi", "Contabile Articoli", "Quantità Scarichi", false},
        {"Qta altri Scarichi", "Contabile Articoli", "Quantità altri Scarichi", false},
        {"Valore Scarichi", "Contabile Articoli", "Valore Scarichi", true},
        {"Qta Impegnato", "Contabile Articoli", "Quantità Impegnato", false},
        {"Valore Impegnato", "Contabile Articoli", "Valore Impegnato", true},
        {"Qta  Ordinato", "Contabile Articoli", "Quantità Ordinato", false},
        {"Valore Ordinato", "Contabile Articoli", "Valore Ordinato", true},
        {"Qta Fisc Carichi", "Anagrafica Articoli", "Tot fiscale qta car", false},
        {"Val Fisc Carichi", "Anagrafica Articoli", "Tot fiscale val car", true},
    };
    const struct {
        const char *codice;
        double quantita, valore;   // the field after posting
    } codici[] = {{"", 10, 100}, {" ", 10, 100}, {"+", 14, 130}, {"-", 6, 70}, {"=", 4, 30}, {"0", 0, 0}, {"X", 10, 100}};

    int n = 0;
    for (const auto &c : campi) {
        for (const auto &k : codici) {
            const QString art = u"OP%1"_s.arg(++n);
            SCOPED_TRACE(std::string(c.operazione) + " '" + k.codice + "'");
            stock(art, figureIniziali(10));
            articolo(art, {{u"Tot fiscale qta car"_s, 10.0}, {u"Tot fiscale val car"_s, Currency(100)}});
            causale(u"900"_s, {{QString::fromUtf8(c.operazione), QString::fromLatin1(k.codice)}});
            const Figure primaC = contabile(art), primaA = anagrafica(art);

            posta(u"900"_s, art, 4, 30);

            Figure dopoC = contabile(art), dopoA = anagrafica(art);
            Figure &dopo = QString::fromUtf8(c.tabella) == u"Contabile Articoli"_s ? dopoC : dopoA;
            const Variant atteso = c.valore ? Variant(Currency(k.valore)) : Variant(k.quantita);
            EXPECT_EQ(dopo.take(QString::fromUtf8(c.campo)), atteso);
            Figure restoC = primaC, restoA = primaA;
            restoC.remove(QString::fromUtf8(c.campo));
            restoA.remove(QString::fromUtf8(c.campo));
            EXPECT_EQ(dopoC, restoC) << "another field of the stock record changed";
            EXPECT_EQ(dopoA, restoA) << "another field of the article changed";
        }
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A field never set counts as 0; "=" on the last-sale date sets it whatever
// it held, "0" empties it, "+" and "-" leave it.
TEST_F(Movimenta, EmptyFieldsAndTheLastSaleDate)
{
    stock(u"VUOTO"_s, {});
    articolo(u"VUOTO"_s);
    causale(u"900"_s, {{u"Qta Scarichi"_s, u"-"_s}, {u"Valore Scarichi"_s, u"+"_s}});
    posta(u"900"_s, u"VUOTO"_s, 3, 12.5);
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"VUOTO"_s, u"Quantità Scarichi"_s), Variant(-3.0));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"VUOTO"_s, u"Valore Scarichi"_s), Variant(Currency(12.5)));
    EXPECT_TRUE(campo(u"Contabile Articoli"_s, u"VUOTO"_s, u"Quantità Carichi"_s).isNull());

    const struct {
        const char *codice;
        QDate prima, dopo;
    } date[] = {
        {"=", QDate(2025, 6, 1), QDate(2025, 3, 10)},   // set even when the stored date is later
        {"=", QDate(), QDate(2025, 3, 10)},
        {"0", QDate(2025, 6, 1), QDate()},
        {"+", QDate(2025, 6, 1), QDate(2025, 6, 1)},
        {"", QDate(2025, 6, 1), QDate(2025, 6, 1)},
    };
    int n = 0;
    for (const auto &d : date) {
        const QString art = u"DV%1"_s.arg(++n);
        stock(art, {{u"Data Ultima Vendita"_s, d.prima.isValid() ? Variant(d.prima) : Variant::null()}});
        articolo(art);
        causale(u"901"_s, {{u"Data Ultima Vendita"_s, QString::fromLatin1(d.codice)}});
        posta(u"901"_s, art, 1, 1);
        EXPECT_EQ(campo(u"Contabile Articoli"_s, art, u"Data Ultima Vendita"_s).toDate(), d.dopo) << d.codice;
    }
}

// Posting a row and taking it back leaves every figure the "+" and "-" codes
// move exactly as it was, also with quantities that are no binary fractions;
// a purchase taken back brings back the cost before it.
TEST_F(Movimenta, PostThenReverseRestoresTheStockExactly)
{
    articolo(u"AVANTI"_s, {{u"Ultimo costo acquisto"_s, Currency(2.5)}, {u"Penultimo costo acquisto"_s, Currency(2.25)},
                           {u"Codice Fornitore 1"_s, u"000001"_s}, {u"Importo Ultimo Acquisto 1"_s, Currency(2.5)}});
    stock(u"AVANTI"_s, figureIniziali(0, true));
    // Dates are not taken back: the last-sale date is left out.
    auto senzaDate = [&](Figure f) {
        f.remove(u"Data Ultima Vendita"_s);
        return f;
    };
    const Figure primaC = senzaDate(contabile(u"AVANTI"_s));
    const Figure primaA = anagrafica(u"AVANTI"_s);

    // Demo causals: purchase, sale, return to supplier, order, commitment,
    // production load and unload; quantities of a third of the stock unit.
    const struct {
        const char *causale;
        double quantita, moltiplicatore, valore;
    } righe[] = {{"011", 0.2, 1, 3.1}, {"001", 1, 3, 7.77}, {"014", 0.1, 1, 0.33}, {"005", 2, 3, 1.01},
                 {"006", 0.7, 1, 9.99}, {"008", 1.1, 1, 0.01}, {"009", 0.3, 1, 0}};
    auto tutte = [&](bool storno) {
        for (const auto &r : righe)
            MovimentaMagazzino(QString::fromLatin1(r.causale), storno, u"AVANTI"_s, {}, r.quantita, r.moltiplicatore,
                               Currency(r.valore), 1, u"000001"_s, QDate(2025, 3, 10));
    };
    tutte(false);
    ASSERT_NE(senzaDate(contabile(u"AVANTI"_s)), primaC);
    tutte(true);

    EXPECT_EQ(senzaDate(contabile(u"AVANTI"_s)), primaC);
    // The fiscal totals come back too; the last cost is the one before the
    // purchase, which also stands as the previous cost (the one before that
    // is not known). Dates are not taken back.
    Figure dopoA = anagrafica(u"AVANTI"_s);
    EXPECT_EQ(dopoA.value(u"Tot fiscale qta car"_s).toDouble(), 0.0);
    EXPECT_EQ(dopoA.value(u"Tot fiscale val car"_s), Variant(Currency()));
    EXPECT_EQ(dopoA.value(u"Ultimo costo acquisto"_s), Variant(Currency(2.5)));
    EXPECT_EQ(dopoA.value(u"Penultimo costo acquisto"_s), Variant(Currency(2.5)));
    EXPECT_EQ(dopoA.value(u"Data ultimo acquisto"_s).toDate(), QDate(2025, 3, 10));
}

// Quantities add up on their digits at any size, as the stock is read: 54
// loads of 125.000,007 less a sale of all of them leave exactly nothing
// (above 4 million units the sum kept its binary noise), tenths likewise;
// thirds of a box stay thirds and three of them make one, on a small stock
// and on a large one.
TEST_F(Movimenta, QuantitiesAddUpOnTheirDigitsAtAnySize)
{
    const struct {
        const char *nome;
        double iniziale;
        int carichi;
        double carico, moltiplicatore;   // each load: `carico` over `moltiplicatore`
        double caricato;                 // "Quantità Carichi" after the loads
        double vendita;                  // then a sale: the stock after it is `iniziale`
    } casi[] = {
        {"54 loads of 125.000,007", 0, 54, 125000.007, 1, 6750000.378, 6750000.378},
        {"tenths on a large stock", 9000000, 3, 0.1, 1, 0.3, 0.3},
        {"three thirds", 0, 3, 1, 3, 1, 1},
        {"three thirds on a large stock", 5000000, 3, 1, 3, 1, 1},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString art = u"CIFRE%1"_s.arg(++n);
        articolo(art);
        stock(art, {{u"Quantità Giacenza Iniziale"_s, c.iniziale}});
        for (int i = 0; i < c.carichi; ++i)
            MovimentaMagazzino(u"011"_s, false, art, {}, c.carico, c.moltiplicatore, Currency(1), 1, {}, QDate(2025, 3, 10));
        EXPECT_EQ(contabile(art).value(u"Quantità Carichi"_s), Variant(c.caricato));
        posta(u"001"_s, art, c.vendita, 1);
        EXPECT_EQ(GiacenzaArticolo(art), c.iniziale);
        // Stored as they read: the loads less the sale, to the last bit.
        const Figure f = contabile(art);
        EXPECT_EQ(f.value(u"Quantità Carichi"_s).toDouble() - f.value(u"Quantità Scarichi"_s).toDouble(), 0.0);
    }
}

// Reversing a purchase brings back the previous cost only while it is still
// the article's last cost; a later purchase's cost stays.
TEST_F(Movimenta, ReversingAPurchaseAndTheCosts)
{
    articolo(u"COSTI"_s, {{u"Ultimo costo acquisto"_s, Currency(8)}, {u"Penultimo costo acquisto"_s, Currency(7)}});
    auto costi = [&] {
        return std::pair{campo(u"Anagrafica Articoli"_s, u"COSTI"_s, u"Ultimo costo acquisto"_s).toCurrency().toDouble(),
                         campo(u"Anagrafica Articoli"_s, u"COSTI"_s, u"Penultimo costo acquisto"_s).toCurrency().toDouble()};
    };
    posta(u"011"_s, u"COSTI"_s, 2, 20);   // unit cost 10
    EXPECT_EQ(costi(), std::pair(10.0, 8.0));
    posta(u"011"_s, u"COSTI"_s, 3, 36);   // 12
    EXPECT_EQ(costi(), std::pair(12.0, 10.0));
    posta(u"011"_s, u"COSTI"_s, 2, 20, true);   // the purchase at 10 is no longer the last: nothing moves
    EXPECT_EQ(costi(), std::pair(12.0, 10.0));
    posta(u"011"_s, u"COSTI"_s, 3, 36, true);   // the last purchase: its previous cost comes back
    EXPECT_EQ(costi(), std::pair(10.0, 10.0));
    // "0" on the cost: the last cost becomes the previous one and 0 the last,
    // reversed or not.
    causale(u"902"_s, {{u"Ultimo costo acquisto"_s, u"0"_s}});
    posta(u"902"_s, u"COSTI"_s, 1, 5, true);
    EXPECT_EQ(costi(), std::pair(0.0, 10.0));
}

// The stock unit and the account currency: quantity / multiplier, value /
// exchange rate rounded to the amount decimals; the unit cost is value /
// stock quantity.
TEST_F(Movimenta, MultiplierAndCurrency)
{
    const struct {
        double quantita, moltiplicatore, valore, cambio;
        int decimali;
        double q, v, costo;
    } casi[] = {
        {24, 12, 48, 1, 2, 2, 48, 24},            // a row in a second unit: 2 stock units
        {10, 0, 25, 0, 2, 10, 25, 2.5},           // multiplier 0: the row's unit; rate 0 counts as 1
        {5, 1, 100, 1.95583, 2, 5, 51.13, 10.226},
        {5, 1, 100, 1.95583, 0, 5, 51, 10.2},
        {-3, 1, -30, 2, 2, -3, -15, 5},           // a negative row
        {1, 3, 10, 1, 2, 1.0 / 3, 10, 30},
    };
    int n = 0;
    for (const auto &c : casi) {
        Contesto().DecimaliImporti = c.decimali;
        const QString art = u"MV%1"_s.arg(++n);
        articolo(art);
        MovimentaMagazzino(u"011"_s, false, art, {}, c.quantita, c.moltiplicatore, Currency(c.valore), c.cambio, {},
                           QDate(2025, 3, 10));
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(campo(u"Contabile Articoli"_s, art, u"Quantità Carichi"_s).toDouble(), c.q);
        EXPECT_EQ(campo(u"Contabile Articoli"_s, art, u"Valore Carichi"_s), Variant(Currency(c.v)));
        EXPECT_EQ(campo(u"Anagrafica Articoli"_s, art, u"Tot fiscale val car"_s), Variant(Currency(c.v)));
        EXPECT_EQ(campo(u"Anagrafica Articoli"_s, art, u"Ultimo costo acquisto"_s), Variant(Currency(c.costo)));
    }
}

// The slot of the supplier the row is bought from: the first of the four
// codes equal to the counterparty's, as text; an empty code matches an empty
// slot; a stranger changes none.
TEST_F(Movimenta, SupplierSlotRotation)
{
    const struct {
        const char *controparte;
        int slot;   // 0: none
    } casi[] = {{"000002", 2}, {"000001", 1}, {"000004", 4}, {"", 3}, {"000009", 0}};
    int n = 0;
    for (const auto &c : casi) {
        const QString art = u"SL%1"_s.arg(++n);
        articolo(art, {{u"Codice Fornitore 1"_s, u"000001"_s}, {u"Codice Fornitore 2"_s, u"000002"_s},
                       {u"Codice Fornitore 4"_s, u"000004"_s}, {u"Codice Fornitore 3"_s, Variant::null()},
                       {u"Data Ultimo Acquisto 2"_s, QDate(2024, 1, 1)}, {u"Importo Ultimo Acquisto 2"_s, Currency(1)}});
        const Figure prima = anagrafica(art);
        posta(u"011"_s, art, 4, 10, false, QString::fromLatin1(c.controparte));
        Figure dopo = anagrafica(art);
        SCOPED_TRACE(c.controparte);
        for (int s = 1; s <= 4; ++s) {
            const QString data = u"Data Ultimo Acquisto %1"_s.arg(s), importo = u"Importo Ultimo Acquisto %1"_s.arg(s);
            if (s == c.slot) {
                EXPECT_EQ(dopo.value(data).toDate(), QDate(2025, 3, 10));
                EXPECT_EQ(dopo.value(importo), Variant(Currency(2.5)));
            } else {
                EXPECT_EQ(dopo.value(data), prima.value(data)) << s;
                EXPECT_EQ(dopo.value(importo), prima.value(importo)) << s;
            }
        }
        EXPECT_EQ(dopo.value(u"Ultimo costo acquisto"_s), Variant(Currency(2.5)));
    }

    // Two slots of one supplier: the first counts. "0" on the date empties the
    // article's and the slot's; "=" on an older purchase leaves the article's
    // date and still sets the slot's; the cost follows the row whatever its date.
    articolo(u"DOPPIO"_s, {{u"Codice Fornitore 1"_s, u"000007"_s}, {u"Codice Fornitore 3"_s, u"000007"_s},
                           {u"Data ultimo acquisto"_s, QDate(2025, 5, 1)}});
    posta(u"011"_s, u"DOPPIO"_s, 2, 10, false, u"000007"_s, QDate(2025, 4, 1));
    Figure f = anagrafica(u"DOPPIO"_s);
    EXPECT_EQ(f.value(u"Data ultimo acquisto"_s).toDate(), QDate(2025, 5, 1));
    EXPECT_EQ(f.value(u"Data Ultimo Acquisto 1"_s).toDate(), QDate(2025, 4, 1));
    EXPECT_TRUE(f.value(u"Data Ultimo Acquisto 3"_s).isNull());
    EXPECT_EQ(f.value(u"Ultimo costo acquisto"_s), Variant(Currency(5)));
    posta(u"011"_s, u"DOPPIO"_s, 2, 12, false, u"000007"_s, QDate(2025, 6, 1));
    EXPECT_EQ(anagrafica(u"DOPPIO"_s).value(u"Data ultimo acquisto"_s).toDate(), QDate(2025, 6, 1));
    causale(u"903"_s, {{u"Data ultimo acquisto"_s, u"0"_s}, {u"Ultimo costo acquisto"_s, u"0"_s}});
    posta(u"903"_s, u"DOPPIO"_s, 1, 1, false, u"000007"_s);
    f = anagrafica(u"DOPPIO"_s);
    EXPECT_TRUE(f.value(u"Data ultimo acquisto"_s).isNull());
    EXPECT_TRUE(f.value(u"Data Ultimo Acquisto 1"_s).isNull());
    EXPECT_EQ(f.value(u"Importo Ultimo Acquisto 1"_s), Variant(Currency()));
    EXPECT_EQ(f.value(u"Penultimo costo acquisto"_s), Variant(Currency(6)));
}

// Rows that post nothing, or only the stock record; articles and causals
// that do not exist.
TEST_F(Movimenta, RowsThatPostLittleOrNothing)
{
    // Quantity 0: nothing, not even the last-sale date or a record.
    stock(u"ZERO"_s, {{u"Data Ultima Vendita"_s, QDate(2024, 1, 1)}});
    articolo(u"ZERO"_s);
    const Figure prima = contabile(u"ZERO"_s);
    posta(u"001"_s, u"ZERO"_s, 0, 50);
    posta(u"001"_s, u"NUOVO-ZERO"_s, 0, 50);
    EXPECT_EQ(contabile(u"ZERO"_s), prima);
    EXPECT_EQ(conta(u"Contabile Articoli"_s, u"NUOVO-ZERO"_s), 0);
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"NUOVO-ZERO"_s), 0);

    // An opening of nothing (causal 007: "=" on the initial stock, "0" on
    // loads and unloads): an article sold out opens at nothing, loads and
    // sales cleared; its last sale and its article stay.
    stock(u"ESAURITO"_s, {{u"Quantità Carichi"_s, 5.0}, {u"Valore Carichi"_s, Currency(50)}, {u"Quantità Scarichi"_s, 5.0},
                          {u"Valore Scarichi"_s, Currency(80)}, {u"Quantità Ordinato"_s, 2.0},
                          {u"Data Ultima Vendita"_s, QDate(2025, 11, 3)}});
    articolo(u"ESAURITO"_s, {{u"Ultimo costo acquisto"_s, Currency(10)}, {u"Data ultimo acquisto"_s, QDate(2025, 2, 1)}});
    const Figure articoloPrima = anagrafica(u"ESAURITO"_s);
    posta(u"007"_s, u"ESAURITO"_s, 0, 0, false, {}, QDate(2026, 1, 1));
    Figure aperto = contabile(u"ESAURITO"_s);
    EXPECT_EQ(aperto.take(u"Quantità Ordinato"_s), Variant(2.0));
    EXPECT_EQ(aperto.take(u"Data Ultima Vendita"_s).toDate(), QDate(2025, 11, 3));
    for (auto f = aperto.cbegin(); f != aperto.cend(); ++f)
        EXPECT_EQ(f.value().toDouble(), 0.0) << f.key().toStdString();
    EXPECT_EQ(anagrafica(u"ESAURITO"_s), articoloPrima);

    // A descriptive row with a quantity: its own stock record, never an article.
    MovimentaMagazzino(u"001"_s, false, u" -D "_s, u"Trasporto"_s, 2, 1, Currency(10), 1, {}, QDate(2025, 3, 10));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"-D"_s, u"Quantità Scarichi"_s), Variant(2.0));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"-D"_s, u"Descrizione articolo"_s), Variant(u"Trasporto"_s));
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"-D"_s), 0);
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Articles not in the registry: one warning each, then a minimal article.
    const struct {
        const char *codice, *descrizione;
    } nuovi[] = {{"-M", "Articolo fuori magazzino"}, {"-F", "Articolo calcolato a forfait"}, {"NUOVO1", "Riga NUOVO1"}};
    for (const auto &a : nuovi) {
        prompter.clear();
        const QString codice = QString::fromLatin1(a.codice);
        posta(u"001"_s, codice, 1, 5);
        posta(u"001"_s, codice, 1, 5);
        EXPECT_EQ(prompter.shown.size(), 1) << a.codice;
        EXPECT_TRUE(Messaggio(prompter, 0,
                              u"L'articolo "_s + codice
                                  + u" non e' presente in anagrafica articoli: verrà creato con i dati minimi, annotare "
                                    "il codice e completarne i dati anagrafici manualmente"_s,
                              forms::vbExclamation, u"Movimentazione magazzino"_s));
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_EQ(campo(u"Anagrafica Articoli"_s, codice, u"Descrizione articolo"_s), Variant(QString::fromUtf8(a.descrizione)));
        EXPECT_EQ(campo(u"Anagrafica Articoli"_s, codice, u"Unità di Misura"_s), Variant(u"NR"_s));
        EXPECT_EQ(campo(u"Anagrafica Articoli"_s, codice, u"Scaglione provvigioni"_s), Variant(u"0"_s));
        EXPECT_EQ(campo(u"Contabile Articoli"_s, codice, u"Quantità Scarichi"_s), Variant(2.0));
    }

    // A causal that does not exist: an empty stock record and the minimal article.
    prompter.clear();
    posta(u"999"_s, u"NUOVO2"_s, 5, 5);
    Figure f = contabile(u"NUOVO2"_s);
    ASSERT_FALSE(f.isEmpty());
    for (const Variant &v : f)
        EXPECT_TRUE(v.isNull());
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"NUOVO2"_s), 1);
    EXPECT_EQ(prompter.shown.size(), 1);
}

// A movement row, stored or being added: its fields, VAT taken off the amount
// when it includes it, a row being added refused without its registration
// date, the reversal flag, and the window's stamp on the records posting
// changes.
TEST_F(Movimenta, PostingARow)
{
    articolo(u"RIGA"_s);
    Contesto().NomeStazione = u"STAZIONE-1"_s;
    dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    auto riga = [&](bool storno, const Variant &data) {
        aggiungiRiga(rs, {.articolo = u"RIGA"_s, .storno = storno, .quantita = 24, .moltiplicatore = 12, .cambio = 2,
                          .importo = Currency(244), .scorporo = true, .data = data});
    };
    // A row written without its registration date is refused, told, and posts nothing.
    const Variant scarichi = campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Quantità Scarichi"_s);
    riga(false, Variant::null());
    EXPECT_THROW(RegistraMovimentoMagazzino(rs, 4242), vb::Errore);
    EXPECT_TRUE(Messaggio(prompter, 0, u"La data di registrazione e' un campo obbligatorio."_s, forms::vbExclamation,
                          u"Movimentazione magazzino"_s));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Quantità Scarichi"_s), scarichi);
    rs(u"Data Registrazione"_s) = QDate(2025, 1, 1);
    RegistraMovimentoMagazzino(rs, 4242);
    rs.Update();
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Quantità Scarichi"_s), Variant(2.0));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Valore Scarichi"_s), Variant(Currency(100)));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Data Ultima Vendita"_s).toDate(), QDate(2025, 1, 1));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"hwnd"_s).toLongLong(), 4242);
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"ClientName"_s), Variant(u"STAZIONE-1"_s));
    EXPECT_EQ(campo(u"Anagrafica Articoli"_s, u"RIGA"_s, u"hwnd"_s).toLongLong(), 4242);

    riga(true, QDate(2025, 1, 2));
    RegistraMovimentoMagazzino(rs, 4343);
    rs.CancelUpdate();
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Quantità Scarichi"_s), Variant(0.0));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Valore Scarichi"_s), Variant(Currency()));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Data Ultima Vendita"_s).toDate(), QDate(2025, 1, 2));
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"hwnd"_s).toLongLong(), 4343);

    // The stored row posts the same way.
    rs.Index(u"PrimaryKey"_s);
    rs.Seek(u"="_s, {990077, u" "_s, 0, u"M"_s});
    ASSERT_FALSE(rs.NoMatch());
    RegistraMovimentoMagazzino(rs, 4242);
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"RIGA"_s, u"Quantità Scarichi"_s), Variant(2.0));
}

// Posting the demonstration company's movements in registration order
// rebuilds its stock records.
TEST_F(Movimenta, TheDemoMovementsRebuildTheDemoStock)
{
    QMap<QString, Figure> attese;
    {
        dao::Recordset rs = db.OpenRecordset(u"Contabile Articoli"_s, dao::dbOpenTable);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString art = rs(u"Codice Articolo"_s).Value().toString();
            attese.insert(art, contabile(art));
        }
    }
    ASSERT_FALSE(attese.isEmpty());
    TestCompany::clearTable(u"Contabile Articoli"_s);
    dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    rs.Index(u"Key  Data Registrazione"_s);
    int righe = 0;
    // Its opening movements among them, which close what precedes them.
    MovimentiEserciziChiusi eserciziChiusi;
    for (; !rs.Eof(); rs.MoveNext(), ++righe)
        RegistraMovimentoMagazzino(rs, 0);
    EXPECT_GT(righe, 20);
    EXPECT_TRUE(prompter.shown.isEmpty());
    for (auto it = attese.constBegin(); it != attese.constEnd(); ++it) {
        Figure dopo = contabile(it.key()), attesa = it.value();
        for (auto f = attesa.begin(); f != attesa.end(); ++f) {
            if (f.key() != u"Data Ultima Vendita"_s) {
                EXPECT_DOUBLE_EQ(dopo.value(f.key()).toDouble(), f.value().toDouble())
                    << it.key().toStdString() << " " << f.key().toStdString();
            }
        }
        EXPECT_EQ(dopo.value(u"Data Ultima Vendita"_s).toDate(), attesa.value(u"Data Ultima Vendita"_s).toDate())
            << it.key().toStdString();
    }
}

// A varied history posted in memory and written once leaves every stock
// record and article exactly as posting it row by row does: loads, unloads,
// reversals, "=" and "0" codes, suppliers' slots, stock units and currencies,
// VAT included, rows of quantity 0, without a date or without a causal,
// descriptive rows, codes in another letter case or with trailing blanks,
// articles missing from the registry (announced once each).
TEST_F(Movimenta, PostingsInMemoryWriteWhatPostingRowByRowWrites)
{
    causale(u"090"_s, {{u"Qta Carichi"_s, u"+"_s}, {u"Qta Fisc Carichi"_s, u"0"_s}, {u"Val Fisc Carichi"_s, u"="_s},
                       {u"Data ultimo acquisto"_s, u"0"_s}, {u"Ultimo costo acquisto"_s, u"0"_s}, {u"Data Ultima Vendita"_s, u"0"_s}});
    db.Execute(u"UPDATE [Anagrafica Articoli] SET [Codice Fornitore 2] = '000003', [Codice Fornitore 4] = '' "
               "WHERE [Codice Articolo] IN ('VT0435TC', 'DA08ZN')"_s);
    const QString articoli[] = {u"VT0435TC"_s, u"vt0435tc"_s, u"DA08ZN  "_s, u"TA08NY"_s, u"FS17-1X15"_s, u"LED-E27-10W"_s,
                                u"-D"_s,       u"-M"_s,       u"MANCANTE"_s, u"mancante"_s};
    const QString causali[] = {u"001"_s, u"004"_s, u"005"_s, u"006"_s, u"007"_s, u"011"_s, u"012"_s, u"013"_s,
                               u"014"_s, u"015"_s, u"016"_s, u"017"_s, u"018"_s, u"090"_s, u"999"_s};
    const QString controparti[] = {u"000005"_s, u"000001"_s, u"000003"_s, u"000007"_s, QString(), u"C00001"_s};
    const double quantita[] = {0, 1.5, 3, 0.1, 7, 0.2, 12};
    quint32 seme = 52;
    const auto caso = [&](int n) {
        seme = seme * 1103515245u + 12345u;
        return int((seme >> 8) % quint32(n));
    };
    for (int i = 0; i < 400; ++i) {
        const double q = quantita[caso(int(std::size(quantita)))];
        movimento(i, articoli[caso(int(std::size(articoli)))], causali[caso(int(std::size(causali)))], q, caso(2) == 1,
                  controparti[caso(int(std::size(controparti)))], caso(10) == 0 ? Variant::null() : Variant(QDate(2025, 1, 1).addDays(caso(60))),
                  caso(3) == 0 ? 12.0 : 1.0, Currency(q * (1 + caso(900)) / 7.0), caso(4) == 0 ? 1.95583 : caso(5) == 0 ? 0.0 : 1.0,
                  caso(4) == 0);
    }

    // Every posting from the same start, once each way, each taken back.
    const auto stato = [&] {
        QVector<QVector<Variant>> righe;
        for (const char *sql : {"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]",
                                "SELECT * FROM [Anagrafica Articoli] ORDER BY [Codice Articolo]"}) {
            dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(sql), dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QVector<Variant> r;
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    r << rs.Fields(i).Value();
                righe << r;
            }
        }
        return righe;
    };
    const auto percorri = [&](const std::function<void(dao::Recordset &)> &riga) {
        dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.Index(u"Key  Data Registrazione"_s);
        for (; !rs.Eof(); rs.MoveNext())
            riga(rs);
    };
    const auto prima = stato();
    modRete::IniziaTransazione();
    {
        // Rows of the demonstration company's closed year among them: posted
        // one by one as a rebuild posts them.
        MovimentiEserciziChiusi eserciziChiusi;
        percorri([](dao::Recordset &rs) { RegistraMovimentoMagazzino(rs, 77); });
    }
    const auto rigaPerRiga = stato();
    modRete::AnnullaTransazione();
    // The warnings of the articles it would have made went with the rollback.
    EXPECT_TRUE(prompter.shown.isEmpty());
    ASSERT_EQ(stato(), prima);
    ASSERT_NE(rigaPerRiga, prima);
    prompter.clear();

    modRete::IniziaTransazione();
    {
        MovimentazioneInMemoria postings(77);
        percorri([&](dao::Recordset &rs) { postings.Registra(MovimentazioneInMemoria::Righe(rs)); });
        EXPECT_EQ(stato(), prima) << "nothing written before Scrivi";
        postings.Scrivi();
    }
    EXPECT_EQ(stato(), rigaPerRiga);
    EXPECT_TRUE(prompter.shown.isEmpty()) << "no box while the transaction holds the file";
    modRete::ConfermaTransazione();
    // One warning for MANCANTE (in either letter case) and one for -M.
    const QStringList avvisi = prompter.prompts();
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_EQ(avvisi.filter(u"L'articolo -M non e' presente"_s).size(), 1);
    EXPECT_EQ(avvisi.filter(u"ANCANTE non e' presente"_s, Qt::CaseInsensitive).size(), 1);
}

// A save posting its rows reads the causal and the date of the opening
// balances once, for its own transaction only: the next save reads them as
// another station may have changed them meanwhile; outside a transaction
// every posting reads them; the date set inside the transaction is the one
// its later rows meet.
TEST_F(Movimenta, WhatASaveReadsOnceLastsItsTransaction)
{
    articolo(u"UNAVOLTA"_s);
    causale(u"091"_s, {{u"Qta Carichi"_s, u"+"_s}});
    const auto caricati = [&] { return contabile(u"UNAVOLTA"_s).value(u"Quantità Carichi"_s).toDouble(); };
    const auto salva = [&](double q) {
        modRete::IniziaTransazione();
        {
            PostingInUnaTransazione unaLettura;
            posta(u"091"_s, u"UNAVOLTA"_s, q, 0);
            posta(u"091"_s, u"UNAVOLTA"_s, q, 0);
        }
        modRete::ConfermaTransazione();
    };
    salva(2);
    EXPECT_EQ(caricati(), 4);
    causale(u"091"_s, {{u"Qta Carichi"_s, u"-"_s}});
    salva(1);
    EXPECT_EQ(caricati(), 2) << "the second save posts by the causal as it was changed";
    {
        PostingInUnaTransazione unaLettura;
        posta(u"091"_s, u"UNAVOLTA"_s, 1, 0);
        causale(u"091"_s, {{u"Qta Carichi"_s, u"+"_s}});
        posta(u"091"_s, u"UNAVOLTA"_s, 5, 0);
    }
    EXPECT_EQ(caricati(), 6) << "outside a transaction nothing is kept";

    modRete::IniziaTransazione();
    {
        PostingInUnaTransazione unaLettura;
        PostingSenzaMessaggi quieto;
        posta(u"091"_s, u"UNAVOLTA"_s, 1, 0);
        ImpostaDataSaldiIniziali(QDate(2025, 6, 30));
        try {
            posta(u"091"_s, u"UNAVOLTA"_s, 1, 0);
            ADD_FAILURE() << "a row of the year just closed was posted";
        } catch (const dao::DaoError &e) {
            EXPECT_EQ(e.Number(), kErroreEsercizioChiuso);
        }
    }
    modRete::AnnullaTransazione();
    EXPECT_EQ(caricati(), 6);
}

// The openings of an article read once by a save are read again once the
// save writes or takes back a row of an opening causal: the save's later rows
// meet the opening it has just written.
TEST_F(Movimenta, AnOpeningWrittenByASaveIsMetByItsLaterRows)
{
    articolo(u"APERTO"_s);
    dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
    int numeroRiga = 0;
    auto riga = [&](const QString &causale, const QDate &data) {
        aggiungiRiga(rs, {.numeroRiga = numeroRiga++, .causale = causale, .articolo = u"APERTO"_s, .importo = Currency(10),
                          .data = data});
        try {
            RegistraMovimentoMagazzino(rs, 77);
        } catch (const dao::DaoError &e) {
            rs.CancelUpdate();
            return e.Number();
        }
        rs.Update();
        return 0;
    };
    modRete::IniziaTransazione();
    {
        PostingInUnaTransazione unaLettura;
        PostingSenzaMessaggi quieto;
        EXPECT_EQ(riga(u"001"_s, QDate(2025, 3, 10)), 0) << "no opening of the article yet";
        EXPECT_EQ(riga(u"001"_s, QDate(2025, 3, 10)), 0);
        EXPECT_EQ(riga(u"007"_s, QDate(2025, 3, 12)), 0) << "an opening after the rows";
        EXPECT_EQ(riga(u"001"_s, QDate(2025, 3, 10)), kErroreEsercizioChiuso) << "a row before the opening";
        EXPECT_EQ(riga(u"001"_s, QDate(2025, 3, 13)), 0) << "a row after it";
    }
    modRete::AnnullaTransazione();
}

// A posting that fails leaves nothing of itself; inside the caller's
// transaction it raises, and the caller's rollback takes back the whole
// operation, earlier rows and postings included.
TEST_F(Movimenta, AFailedPostingLeavesNothing)
{
    // The stock record exists, the article does not: the posting changes the
    // stock record, then fails creating the article (a description longer
    // than its field).
    stock(u"GUASTO"_s, {{u"Quantità Scarichi"_s, 1.0}});
    articolo(u"BUONO"_s);
    const QString troppoLunga(31, u'x');
    const Figure primaGuasto = contabile(u"GUASTO"_s);

    try {
        MovimentaMagazzino(u"001"_s, false, u"GUASTO"_s, troppoLunga, 2, 1, Currency(10), 1, {}, QDate(2025, 3, 10));
        FAIL() << "the posting did not raise";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), dao::errFieldTooSmall);
        // The error only: the article the warning would have announced was
        // never made.
        EXPECT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(Messaggio(prompter, 0, u"Errore non gestito.\rCodice errore 3163: "_s + e.Description(),
                              forms::vbExclamation, u"Funzione Movimenta Magazzino"_s));
    }
    EXPECT_EQ(contabile(u"GUASTO"_s), primaGuasto);
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);

    // A save of two rows: the first stored and posted, the second failing.
    const Figure primaBuono = contabile(u"BUONO"_s);
    prompter.clear();
    modRete::IniziaTransazione();
    try {
        dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.AddNew();
        rs(u"Numero"_s) = 4711;
        rs(u"Causale Magazzino"_s) = u"001"_s;
        rs(u"Codice Articolo"_s) = u"BUONO"_s;
        rs(u"Quantità"_s) = 3.0;
        rs(u"Importo"_s) = Currency(30);
        rs.Update();
        rs.MoveLast();
        RegistraMovimentoMagazzino(rs, 1);
        ASSERT_NE(contabile(u"BUONO"_s), primaBuono);
        MovimentaMagazzino(u"001"_s, false, u"GUASTO"_s, troppoLunga, 2, 1, Currency(10), 1, {}, QDate(2025, 3, 10), 1);
        modRete::ConfermaTransazione();
        FAIL() << "the posting did not raise";
    } catch (const dao::DaoError &) {
        modRete::AnnullaTransazione();
    }
    EXPECT_EQ(contabile(u"BUONO"_s), primaBuono);
    EXPECT_EQ(contabile(u"GUASTO"_s), primaGuasto);
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"GUASTO"_s), 0);
    dao::Recordset righe = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = 4711"_s);
    EXPECT_TRUE(righe.Eof());
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);

    // The tables posting keeps open work on after the rollback.
    posta(u"001"_s, u"BUONO"_s, 1, 1);
    EXPECT_EQ(campo(u"Contabile Articoli"_s, u"BUONO"_s, u"Quantità Scarichi"_s), Variant(1.0));
}

// The warning of an article posting creates waits for the transaction that
// posted it: shown once that is committed, no transaction then holding the
// file; dropped with a level rolled back, and the article with it.
TEST_F(Movimenta, TheMissingArticleWarningWaitsForTheCommit)
{
    PrompterConAzione p;
    QList<int> livelli;
    p.allaDomanda = [&] { livelli << Contesto().WsAzienda.transactionLevel(); };
    {
        modRete::Transazione t;
        posta(u"001"_s, u"NUOVO-A"_s, 1, 5);
        {
            modRete::Transazione interna;
            posta(u"001"_s, u"NUOVO-B"_s, 1, 5);
        }
        {
            modRete::Transazione interna;
            posta(u"001"_s, u"NUOVO-C"_s, 1, 5);
            interna.Conferma();
        }
        EXPECT_TRUE(p.shown.isEmpty());
        t.Conferma();
    }
    EXPECT_EQ(livelli, (QList<int>{0, 0}));
    const QStringList avvisi = p.prompts();
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_TRUE(avvisi[0].startsWith(u"L'articolo NUOVO-A non e' presente"_s)) << avvisi[0].toStdString();
    EXPECT_TRUE(avvisi[1].startsWith(u"L'articolo NUOVO-C non e' presente"_s)) << avvisi[1].toStdString();
    EXPECT_EQ(p.beeps, 2);
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"NUOVO-B"_s), 0);

    // A transaction rolled back whole shows nothing.
    p.clear();
    {
        modRete::Transazione t;
        posta(u"001"_s, u"NUOVO-D"_s, 1, 5);
    }
    EXPECT_TRUE(p.shown.isEmpty());
    EXPECT_EQ(conta(u"Anagrafica Articoli"_s, u"NUOVO-D"_s), 0);
}

} // namespace
