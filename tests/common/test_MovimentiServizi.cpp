// Services around posting: taking a row back, compensating rows, movement
// numbers, the effect of a causal, stock figures and the evasion state of
// orders and commitments.
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniMagazzino.h"
#include "modRete.h"
#include "fixture.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

// Fixture of the tests below. They write rows straight into the company's tables, call one
// service, then read the outcome back with a new query, so what they compare is what was stored
// and not what a recordset still holds in memory.
class MovimentiServizi : public AziendaDemo {
protected:
    // The base class sets up first and the window comes after it. The caption matters: the second
    // message of a failed posting is expected to carry it as its title.
    void SetUp() override
    {
        AziendaDemo::SetUp();
        finestra_ = std::make_unique<forms::Form>(u"frmMovimentiMagazzino"_s);
        finestra_->setCaption(u"Movimenti"_s);
    }

    // The calling window.
    std::unique_ptr<forms::Form> finestra_;
    const forms::Form &finestra() const { return *finestra_; }

    // A row of "Movimenti Magazzino": the fields named, the others Null.
    void movimento(const QVector<QPair<QString, Variant>> &campi) { aggiungi(u"Movimenti Magazzino"_s, campi); }

    // Reads one stock figure as it is at the moment of the call. An article without a stock row
    // gives an empty Variant, so a comparison with a number fails instead of reading past the end.
    Variant campoStock(const QString &articolo, const QString &campo)
    {
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                                             dao::dbOpenSnapshot, 0, {articolo});
        return rs.Eof() ? Variant() : rs(campo).Value();
    }

    // The row of (number, line, type) opened as a table positioned on it.
    dao::Recordset riga(long numero, int numeroRiga, const QString &tipo)
    {
        // Index and Seek work only on a table-type recordset, hence dbOpenTable. The key values
        // must follow the order of the primary key: number, series, line, type. The series is
        // fixed to a blank, so rows of other series can't be reached from here, and the caller
        // must ask for a row that exists.
        dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.Index(u"PrimaryKey"_s);
        rs.Seek(u"="_s, {qint64(numero), u" "_s, numeroRiga, tipo});
        return rs;
    }

    // Flattens the result into (field name, value) pairs, row after row, with no mark between
    // rows. Callers that load the pairs into a map therefore need a query that gives a single row;
    // with several, the last one would overwrite the others.
    QVector<QPair<QString, Variant>> righe(const QString &sql, const QVector<Variant> &parametri = {})
    {
        QVector<QPair<QString, Variant>> r;
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.Fields().Count(); ++i)
                r.append({rs.Fields(i).Name(), rs.Fields(i).Value()});
        return r;
    }
};

TEST_F(MovimentiServizi, InvertiFlagStornoTogglesAndStores)
{
    // Two rows of the same document, one with a Null flag and one with false. Only row 0 is
    // toggled; row 1 is there to show that its neighbour's changes don't reach it.
    movimento({{u"Numero"_s, 880001}, {u"Serie"_s, u" "_s}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
               {u"Flag Storno"_s, Variant::null()}, {u"Codice Articolo"_s, u"A"_s}});
    movimento({{u"Numero"_s, 880001}, {u"Serie"_s, u" "_s}, {u"Numero Riga"_s, 1}, {u"Tipo documento"_s, u"M"_s},
               {u"Flag Storno"_s, false}, {u"Codice Articolo"_s, u"B"_s}});
    // Seeks the row again on each call, so the value comes from the table and not from the edit
    // buffer of the recordset that was toggled.
    auto flag = [&](int numeroRiga) {
        return riga(880001, numeroRiga, u"M"_s)(u"Flag Storno"_s).Value();
    };
    dao::Recordset rs = riga(880001, 0, u"M"_s);
    InvertiFlagStorno(rs);   // empty becomes set
    EXPECT_EQ(rs(u"Codice Articolo"_s).Value(), Variant(u"A"_s)) << "the row keeps its place";
    EXPECT_TRUE(flag(0).toBool());
    // The same recordset is used again without a new Seek, which works only because the service
    // leaves it on the row it changed.
    InvertiFlagStorno(rs);
    EXPECT_EQ(flag(0), Variant(false));
    InvertiFlagStorno(rs);
    InvertiFlagStorno(rs);
    EXPECT_EQ(flag(0), Variant(false));
    EXPECT_EQ(flag(1), Variant(false));
}

// The compensating row of an order row: its fields, the amount the row's own
// value for the quantity (not its price less its discounts) and VAT taken
// off once by posting.
TEST_F(MovimentiServizi, CompensatingRow)
{
    // Only the master record is added for this article. The figures read from its stock row
    // further down come from the postings made here.
    aggiungi(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"COMP"_s}});
    // The amount is deliberately not what price and discounts would give: 10 x 12.20 less 10% and
    // 5% is 104.31, while the row says 122.00. For 4 units that makes 41.72 against 48.80, so a
    // service that recalculated the amount would be noticed.
    movimento({{u"Numero"_s, 880002}, {u"Serie"_s, u"B"_s}, {u"Numero Riga"_s, 3}, {u"Tipo documento"_s, u"O"_s},
               {u"Flag Storno"_s, false}, {u"Data Documento"_s, QDate(2025, 2, 1)},
               {u"Data Registrazione"_s, QDate(2025, 2, 3)}, {u"Causale Magazzino"_s, u"005"_s},
               {u"Numero Movimento"_s, 17}, {u"Tipo cli/for"_s, u"F"_s}, {u"Codice Cliente"_s, u"000002"_s},
               {u"Ragione Sociale"_s, u"Illuminotecnica Berica S.r.l."_s}, {u"Codice valuta"_s, u"01"_s},
               {u"Cambio"_s, 0.0}, {u"Codice Articolo"_s, u"COMP"_s}, {u"Descrizione articolo"_s, u"Compensato"_s},
               {u"Descrizione articolo 2"_s, u"Seconda"_s}, {u"Unita Misura"_s, u"CF"_s}, {u"Moltiplicatore"_s, 2.0},
               {u"Quantità"_s, 10.0}, {u"Prezzo Unitario"_s, Currency(12.2)}, {u"Codice Iva"_s, u"022"_s},
               {u"Importo"_s, Currency(122)}, {u"1°sconto"_s, 10.0}, {u"2°sconto"_s, 5.0}, {u"Scorporo iva"_s, true},
               {u"Perc Provvigioni"_s, 3.0}, {u"Numero Colli"_s, 2}, {u"Commesso"_s, u"000001"_s},
               {u"Data Evasione"_s, QDate(2025, 3, 1)}, {u"Quantità Evasa"_s, 4.0}, {u"Numero Orim"_s, 9},
               {u"Serie Orim"_s, u"Z"_s}, {u"Riga Orim"_s, 2}, {u"Lotto"_s, u"L1"_s}, {u"Contropartita"_s, u"7001001"_s}});

    dao::Recordset sorgente = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = 880002"_s);
    // The causal is left out and so comes from the source row, "005"; the quantity is given, so 4
    // replaces the 10 of the source. 901 and 0 become the movement number and the row number of
    // the new row.
    CancellaMovimentoMagazzino(finestra(), sorgente, 901, 0, std::nullopt, std::nullopt, 4.0);

    // The new row keeps the document number 880002 of its source, so it is looked up by movement
    // number: 901 for the new one, 17 for the source.
    const auto r = righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 901"_s);
    ASSERT_FALSE(r.isEmpty());
    QMap<QString, Variant> nuova;
    for (const auto &[nome, valore] : r)
        nuova.insert(nome, valore);
    // Expected fields of the new row. The type turns from "O" to "M", the description is that of
    // the causal, and the source's rate of 0 is stored as 1. The fields expected Null are filled
    // in the source, apart from "Flag Schede", so they prove that commission, packages, evasion,
    // lot and counterpart are not carried over.
    const QVector<QPair<QString, Variant>> attesi = {
        {u"Numero"_s, 880002LL}, {u"Serie"_s, u"B"_s}, {u"Numero Riga"_s, 0LL}, {u"Tipo documento"_s, u"M"_s},
        {u"Flag Storno"_s, false}, {u"Data Documento"_s, QDate(2025, 2, 1)}, {u"Data Registrazione"_s, QDate(2025, 2, 3)},
        {u"Causale Magazzino"_s, u"005"_s}, {u"Descrizione Causale"_s, u"ORDINE A FORNITORE"_s},
        {u"Numero Movimento"_s, 901LL}, {u"Tipo cli/for"_s, u"F"_s}, {u"Codice Cliente"_s, u"000002"_s},
        {u"Ragione Sociale"_s, u"Illuminotecnica Berica S.r.l."_s}, {u"Codice valuta"_s, u"01"_s}, {u"Cambio"_s, 1.0},
        {u"Codice Articolo"_s, u"COMP"_s}, {u"Descrizione articolo"_s, u"Compensato"_s},
        {u"Descrizione articolo 2"_s, u"Seconda"_s}, {u"Unita Misura"_s, u"CF"_s}, {u"Moltiplicatore"_s, 2.0},
        {u"Quantità"_s, 4.0}, {u"Prezzo Unitario"_s, Currency(12.2)}, {u"Codice Iva"_s, u"022"_s},
        // 4 of the 10 the row holds for 122,00: 48,80, VAT still in.
        {u"Importo"_s, Currency(48.8)}, {u"1°sconto"_s, 10.0}, {u"2°sconto"_s, 5.0}, {u"Scorporo iva"_s, true},
        {u"Numero Orim"_s, 9LL}, {u"Serie Orim"_s, u"Z"_s}, {u"Riga Orim"_s, 2LL},
        {u"Perc Provvigioni"_s, Variant::null()}, {u"Numero Colli"_s, Variant::null()},
        {u"Commesso"_s, Variant::null()}, {u"Data Evasione"_s, Variant::null()},
        {u"Quantità Evasa"_s, Variant::null()}, {u"Lotto"_s, Variant::null()}, {u"Contropartita"_s, Variant::null()},
        {u"Flag Schede"_s, Variant::null()}};
    for (const auto &[nome, atteso] : attesi) {
        // Dates and integers are converted before they are compared, so the exact type in which
        // the column hands the value back doesn't matter. Other values, Null included, are
        // compared as Variants.
        if (atteso.type() == vb::VarType::Date)
            EXPECT_EQ(nuova.value(nome).toDate(), atteso.toDate()) << nome.toStdString();
        else if (atteso.type() == vb::VarType::Long)
            EXPECT_EQ(nuova.value(nome).toLongLong(), atteso.toLongLong()) << nome.toStdString();
        else
            EXPECT_EQ(nuova.value(nome), atteso) << nome.toStdString();
    }
    // Posted once net of VAT: 48.80 / 1.22 = 40.00 (4 tenths of the row's
    // 100.00), 2 stock units ordered.
    EXPECT_EQ(campoStock(u"COMP"_s, u"Quantità Ordinato"_s), Variant(2.0));
    // The quantity checked above was divided by the multiplier, 4 / 2 = 2. The value is not: it
    // stays that of the whole 4 units.
    EXPECT_EQ(campoStock(u"COMP"_s, u"Valore Ordinato"_s), Variant(Currency(40)));
    // The posting also leaves the handle of the calling window in the stock row.
    EXPECT_EQ(campoStock(u"COMP"_s, u"hwnd"_s).toLongLong(), finestra().hWnd());

    // Given causal and flag; the source's quantity. Empty fields of the
    // source: causal "0", type "C", multiplier 1, VAT code "0", rate 1.
    movimento({{u"Numero"_s, 880003}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"I"_s},
               {u"Data Registrazione"_s, QDate(2025, 2, 5)}, {u"Codice Articolo"_s, u"COMP"_s}, {u"Quantità"_s, 3.0},
               {u"Prezzo Unitario"_s, Currency(2)}});
    sorgente = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = 880003"_s);
    // Causal and flag are both given and win over the empty ones of the source. The quantity is
    // omitted, so the 3 of the source is used.
    CancellaMovimentoMagazzino(finestra(), sorgente, 902, 1, u"006"_s, true);
    sorgente = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = 880003"_s);
    // Here the causal is omitted as well, and the source has none to offer, which leads to the
    // fallback "0" checked at the end.
    CancellaMovimentoMagazzino(finestra(), sorgente, 903, 0);
    QMap<QString, Variant> data;
    for (const auto &[nome, valore] : righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 902"_s))
        data.insert(nome, valore);
    EXPECT_EQ(data.value(u"Causale Magazzino"_s), Variant(u"006"_s));
    EXPECT_EQ(data.value(u"Flag Storno"_s), Variant(true));
    EXPECT_EQ(data.value(u"Numero Riga"_s).toInt(), 1);
    EXPECT_EQ(data.value(u"Quantità"_s), Variant(3.0));
    // Price times quantity would be 3 x 2.00 = 6.00. The price is not used to fill in an amount
    // the source lacks.
    EXPECT_EQ(data.value(u"Importo"_s), Variant(Currency()));   // the source's own value: none
    EXPECT_EQ(data.value(u"Tipo cli/for"_s), Variant(u"C"_s));
    EXPECT_EQ(data.value(u"Moltiplicatore"_s), Variant(1.0));
    EXPECT_EQ(data.value(u"Codice Iva"_s), Variant(u"0"_s));
    EXPECT_EQ(data.value(u"Cambio"_s), Variant(1.0));
    EXPECT_EQ(data.value(u"Data Registrazione"_s).toDate(), QDate(2025, 2, 5));
    // Causal "006" adds to the committed quantity, and the flag turns the sign: 3 x multiplier 1
    // gives -3. Movement 903 has been posted by now too, and its causal "0" has left the figure
    // alone.
    EXPECT_EQ(campoStock(u"COMP"_s, u"Quantità Impegnato"_s), Variant(-3.0));   // reversed commitment
    // Without this, a missing row 903 would leave the fields of 902 in the map to be compared in
    // its place.
    data.clear();
    for (const auto &[nome, valore] : righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 903"_s))
        data.insert(nome, valore);
    EXPECT_EQ(data.value(u"Causale Magazzino"_s), Variant(u"0"_s));
    EXPECT_EQ(data.value(u"Descrizione Causale"_s), Variant(QString()));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A causal that keeps no rows: posted, not stored. Quantity 0: stored, not
// posted. A posting that fails: reported, not stored, and raised.
// The rows that evade an order's or commitment's row, in any steps, take off
// its own value as posted: each step's row, posted with its own rate and VAT,
// takes the difference of the parts the evaded quantities stand for, and the
// steps add up to the row's value to the last cent, up and back down.
TEST_F(MovimentiServizi, EvasionRowsTakeOffTheRowsOwnValueInAnySteps)
{
    // Each case pairs an order row with the VAT and rate of the rows that evade it, which need not
    // be the same as the order row's own.
    const struct {
        const char *nome;
        // In order: amount, whether VAT is included in it, VAT code, rate and quantity of the
        // order row.
        ValoreRigaOrdine riga;
        bool scorporo;   // the evasion rows'
        const char *codiceIva;
        double cambio;
        // Running totals of the evaded quantity, not the size of each step: {1, 2, 3} is three
        // steps of 1. Each list must end at the row's full quantity, or the final comparison with
        // the whole value can't hold. A lower number after a higher one gives goods back.
        QVector<double> evase;
    } casi[] = {
        {"thirds", {Currency(10), false, u""_s, 1, 3}, false, "", 1, {1, 2, 3}},
        {"VAT included on both", {Currency(122), true, u"022"_s, 0, 10}, true, "022", 0, {3, 7, 10}},
        {"a rate on both", {Currency(100000), false, u""_s, 168.0237, 7}, false, "", 168.0237, {1, 2, 4, 5, 6, 7}},
        {"a rate and VAT on the evasion rows only", {Currency(123.45), false, u""_s, 1, 9}, true, "022", 0.3155,
         {2, 4, 5, 9}},
        {"a row of negative value", {Currency(-50), false, u""_s, 1, 3}, false, "", 1, {1, 3}},
        {"evaded, given back, evaded again", {Currency(186), false, u""_s, 1, 300}, false, "", 1, {100, 250, 200, 0, 150, 300}},
    };
    for (const auto &c : casi) {
        // Value of the whole row after rate and VAT, the same terms in which the steps are summed
        // up.
        const Currency totale = ValorePostato(c.riga.importo, c.riga.scorporo, c.riga.codiceIva, c.riga.cambio);
        Currency preso;
        double prima = 0;
        for (double dopo : c.evase) {
            // The amount is worked out in the evasion row's own terms, then put through the same
            // conversion a posting applies. The two calls must get the same VAT and rate for the
            // result to match.
            const Currency importo = ImportoEvasione(c.riga, prima, dopo, c.scorporo, QString::fromLatin1(c.codiceIva), c.cambio);
            const Currency postato = ValorePostato(importo, c.scorporo, QString::fromLatin1(c.codiceIva), c.cambio);
            // The step must equal the difference between two running values. Rounding each third
            // of 10.00 by itself would give 3 x 3.33 = 9.99; as differences, the first step takes
            // 3.33 and the other two share the 6.67 left. A step back is a positive amount too:
            // from 250 to 200 of 300 units worth 186.00 it is 155.00 - 124.00 = 31.00.
            EXPECT_EQ(postato, dopo >= prima ? ValoreEvaso(c.riga, dopo) - ValoreEvaso(c.riga, prima)
                                             : ValoreEvaso(c.riga, prima) - ValoreEvaso(c.riga, dopo))
                << c.nome << " to " << dopo;
            // The amount has no sign for the direction, so a step back is subtracted here.
            preso = dopo >= prima ? preso + postato : preso - postato;
            prima = dopo;
        }
        EXPECT_EQ(preso, totale) << c.nome;
    }
    EXPECT_EQ(ValoreEvaso({Currency(10), false, u""_s, 1, 3}, 1), Currency(3.33));
    EXPECT_EQ(ValoreEvaso({Currency(10), false, u""_s, 1, 3}, 5), Currency(10));   // never beyond the row
    // A row with quantity 0 has no proportion to take: the value is zero, not a division by zero.
    EXPECT_EQ(ValoreEvaso({Currency(10), false, u""_s, 1, 0}, 1), Currency());
}

TEST_F(MovimentiServizi, CompensatingRowsThatAreNotStoredOrNotPosted)
{
    // Causal 950 adds to the loaded quantity, yet movements made with it are not kept as rows. The
    // stock figure is thus the only trace of the first call.
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"950"_s}, {u"Descrizione Causale"_s, u"SOLO POSTING"_s},
                                         {u"Funzionamento"_s, u"M"_s}, {u"Qta Carichi"_s, u"+"_s}});
    aggiungi(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"NOSTORE"_s}});
    movimento({{u"Numero"_s, 880004}, {u"Numero Riga"_s, 0}, {u"Tipo documento"_s, u"M"_s},
               {u"Data Registrazione"_s, QDate(2025, 2, 5)}, {u"Causale Magazzino"_s, u"950"_s},
               {u"Codice Articolo"_s, u"NOSTORE"_s}, {u"Quantità"_s, 5.0}});
    dao::Recordset sorgente = db.OpenRecordset(u"SELECT * FROM [Movimenti Magazzino] WHERE Numero = 880004"_s);
    CancellaMovimentoMagazzino(finestra(), sorgente, 904, 0);
    EXPECT_TRUE(righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 904"_s).isEmpty());
    EXPECT_EQ(campoStock(u"NOSTORE"_s, u"Quantità Carichi"_s), Variant(5.0));

    // A quantity of 0 is not the same as an omitted one, which would mean the source's 5. Causal
    // "011" adds to the loads, so anything posted here would move the figure away from 5.
    CancellaMovimentoMagazzino(finestra(), sorgente, 905, 0, u"011"_s, false, 0.0);
    EXPECT_FALSE(righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 905"_s).isEmpty());
    EXPECT_EQ(campoStock(u"NOSTORE"_s, u"Quantità Carichi"_s), Variant(5.0));

    // Another station holds the file for writing: the posting fails, both
    // messages are shown, the row is not stored and the error reaches the caller.
    auto &c = Contesto();
    // The second workspace has transactions of its own, so a single process can play both
    // stations.
    dao::Workspace wsB = dao::DBEngine::Workspaces(1);
    dao::Database dbB = wsB.OpenDatabase(c.FileArchivioAzienda);
    const int attesa = dao::DBEngine::lockWait();
    // A short wait lets the blocked posting fail quickly. The setting belongs to the engine, not
    // to this test, so the previous value is kept and put back afterwards.
    dao::DBEngine::setLockWait(100);
    // The open transaction is enough to block the other station; nothing needs to be written in
    // it.
    wsB.BeginTrans();
    try {
        CancellaMovimentoMagazzino(finestra(), sorgente, 906, 0);
        ADD_FAILURE() << "the failed posting did not raise";
    } catch (const dao::DaoError &e) {
        EXPECT_EQ(e.Number(), dao::errRecordLocked);
    }
    // The lock is released before the tables are read again.
    wsB.Rollback();
    dbB.Close();
    dao::DBEngine::setLockWait(attesa);
    // The first message comes from the posting itself, the second from the service that called it.
    // ASSERT is needed because the lines below index both entries.
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(u"Errore non gestito.\rCodice errore 3260: "_s));
    EXPECT_EQ(prompter.shown[0].title, u"Funzione Movimenta Magazzino"_s);
    EXPECT_TRUE(Messaggio(prompter, 1, u"Errore durante la movimentazione del magazzino!"_s, forms::vbExclamation,
                          u"Movimenti"_s));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(righe(u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 906"_s).isEmpty());
    // Still the 5 of the first call; a posting that had gone through would have made it 10.
    EXPECT_EQ(campoStock(u"NOSTORE"_s, u"Quantità Carichi"_s), Variant(5.0));
}

// Movement numbers: the last used + 1; reserved at once, so that neither two
// calls nor two stations get the same; a rolled-back reservation is free
// again; the warning from 999999999 on.
TEST_F(MovimentiServizi, NuovoNumeroMovimento)
{
    // With rows left in the table, the first number would depend on the demo data instead of being
    // 1.
    TestCompany::clearTable(u"Movimenti Magazzino"_s);
    EXPECT_EQ(NuovoNumeroMovimento(), 1);
    EXPECT_EQ(NuovoNumeroMovimento(), 2) << "a number given is not given again";
    // The highest number counts, not the one stored last: after 40, 7 and Null the next is 41. The
    // Null is skipped.
    movimento({{u"Numero Movimento"_s, 40}, {u"Numero Riga"_s, 0}});
    movimento({{u"Numero Movimento"_s, 7}, {u"Numero Riga"_s, 0}});
    movimento({{u"Numero Movimento"_s, Variant::null()}, {u"Numero Riga"_s, 0}});
    EXPECT_EQ(NuovoNumeroMovimento(), 41);

    // 42 and 43 are reserved inside the transaction and disappear with it. Within it the second
    // call already sees the first.
    modRete::IniziaTransazione();
    EXPECT_EQ(NuovoNumeroMovimento(), 42);
    EXPECT_EQ(NuovoNumeroMovimento(), 43);
    modRete::AnnullaTransazione();
    EXPECT_EQ(NuovoNumeroMovimento(), 42) << "the rolled-back numbers are free again";

    // A second station on the same file, with a workspace of its own.
    auto &c = Contesto();
    const dao::Workspace wsA = c.WsAzienda;
    const dao::Database dbA = c.DbAzienda;
    dao::Workspace wsB = dao::DBEngine::Workspaces(1);
    dao::Database dbB = wsB.OpenDatabase(c.FileArchivioAzienda);
    // Workspace and database are switched together in the shared context, so the calls that follow
    // act as the chosen station. They must stay a pair: a transaction begun on one workspace
    // doesn't cover a database opened in the other.
    auto stazione = [&](const dao::Workspace &ws, const dao::Database &d) {
        c.WsAzienda = ws;
        c.DbAzienda = d;
    };
    const int attesa = dao::DBEngine::lockWait();
    dao::DBEngine::setLockWait(200);

    stazione(wsA, dbA);
    modRete::IniziaTransazione();
    // 42 was given out just above, so A gets 43 and keeps its transaction open while B tries.
    const long numeroA = NuovoNumeroMovimento();
    EXPECT_EQ(numeroA, 43);
    stazione(wsB, dbB);
    try {
        NuovoNumeroMovimento();
        ADD_FAILURE() << "station B got a number while A's transaction held one";
    } catch (const dao::DaoError &e) {
        // B must be refused, not handed 43 as well. A lock on the record or on the whole table is
        // equally good, since both keep the number from being given twice.
        EXPECT_TRUE(e.Number() == dao::errRecordLocked || e.Number() == dao::errTableLocked) << e.Number();
    }
    // The context has to be A's again before the commit, which must end the transaction A began.
    stazione(wsA, dbA);
    modRete::ConfermaTransazione();   // A stores its rows later, or never
    stazione(wsB, dbB);
    // No row with 43 has been stored, yet B gets 44: the committed reservation counts by itself,
    // without waiting for the movement rows.
    EXPECT_EQ(NuovoNumeroMovimento(), numeroA + 1);
    // A's workspace is back in the context for the rest of the test, before B's database is
    // closed.
    stazione(wsA, dbA);
    EXPECT_EQ(NuovoNumeroMovimento(), numeroA + 2);
    dao::DBEngine::setLockWait(attesa);
    dbB.Close();
    EXPECT_TRUE(prompter.shown.isEmpty());

    // 999999997 is stored so that the next two calls fall on either side of the limit: 999999998
    // is silent, 999999999 brings the warning but is still returned.
    movimento({{u"Numero Movimento"_s, 999999997}, {u"Numero Riga"_s, 0}});
    EXPECT_EQ(NuovoNumeroMovimento(), 999999998);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(NuovoNumeroMovimento(), 999999999);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Attenzione raggiunto il numero di movimento di magazzino 999.999.999"_s,
                          forms::vbExclamation, u"Kestro Nova - Eseguire revisione archivi"_s));
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(MovimentiServizi, EffettoCausale)
{
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"960"_s}, {u"Qta Carichi"_s, u"+"_s},
                                         {u"Qta Scarichi"_s, u"+"_s}});   // both: the load counts first
    // Taking away from the unloads brings goods back, so this one is expected to be a load.
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"961"_s}, {u"Qta altri Scarichi"_s, u"-"_s}});
    aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"962"_s}, {u"Qta Giacenza Iniziale"_s, u"="_s},
                                         {u"Valore Carichi"_s, u"+"_s}});
    const struct {
        const char *causale;
        const char *effetto;
    } casi[] = {
        {"001", "SCARICO"},   // unloads +
        {"004", "CARICO"},    // unloads -
        {"007", ""},          // initial stock "=": set, not added to
        {"008", "CARICO"},    // other loads +
        {"009", "SCARICO"},   // other unloads +
        {"011", "CARICO"},    // loads +
        {"014", "SCARICO"},   // loads -
        {"005", ""},          // only the ordered quantity
        {"006", ""},          // only the committed quantity
        {"002", ""},          // no code at all
        {"960", "CARICO"},
        {"961", "CARICO"},
        {"962", ""},          // "=" and values do not count
        {" 011 ", "CARICO"},  // trimmed
    };
    for (const auto &c : casi) {
        const QString causale = QString::fromLatin1(c.causale), effetto = QString::fromLatin1(c.effetto);
        // Reversing swaps load and unload; a causal with no effect still has none when reversed.
        const QString rovescio = effetto == u"CARICO"_s ? u"SCARICO"_s : effetto == u"SCARICO"_s ? u"CARICO"_s : QString();
        EXPECT_EQ(EffettoCausale(causale), effetto) << c.causale;
        EXPECT_EQ(EffettoCausale(causale, false), effetto) << c.causale;
        EXPECT_EQ(EffettoCausale(causale, true), rovescio) << c.causale;
    }
    // An empty effect is a normal answer and shows nothing, even for "002", which moves no
    // quantity. Only a code that is not in the table, like "999" below, brings the message, with
    // the same empty result.
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(EffettoCausale(u"999"_s), QString());
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"CODICE CAUSALE DI MAGAZZINO non in archivio!"_s, forms::vbExclamation,
                          u"RICERCA TIPO DI CONTROPARTE"_s));
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(MovimentiServizi, StockFigures)
{
    // Stock is 10 + 6 + 4 - 3 - 1.5 = 15.5; availability takes off the 2 committed and adds the 7
    // ordered, 20.5. The unload value of 99 is there to show that it plays no part in the average
    // cost.
    aggiungi(u"Contabile Articoli"_s,
             {{u"Codice Articolo"_s, u"FIG"_s}, {u"Quantità Giacenza Iniziale"_s, 10.0}, {u"Valore Giacenza Iniziale"_s, Currency(50)},
              {u"Quantità Carichi"_s, 6.0}, {u"Quantità altri Carichi"_s, 4.0}, {u"Valore Carichi"_s, Currency(70)},
              {u"Quantità Scarichi"_s, 3.0}, {u"Quantità altri Scarichi"_s, 1.5}, {u"Valore Scarichi"_s, Currency(99)},
              {u"Quantità Impegnato"_s, 2.0}, {u"Quantità Ordinato"_s, 7.0}});
    aggiungi(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"NULLI"_s}, {u"Quantità Carichi"_s, 2.0}});
    // Unloads alone push the stock below zero, and the -5 is returned as it is. There is no loaded
    // quantity to divide by, so the average cost is 0.
    aggiungi(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"SCARICHI"_s}, {u"Quantità Scarichi"_s, 5.0},
                                       {u"Valore Scarichi"_s, Currency(10)}});
    const struct {
        const char *articolo;
        double giacenza, disponibilita, costoMedio;
    } casi[] = {
        {"FIG", 15.5, 20.5, 6},     // (50 + 70) / (10 + 6 + 4)
        {" FIG ", 15.5, 20.5, 0},   // the average cost seeks the code as passed
        {"NULLI", 2, 2, 0},         // empty fields count 0; no load value
        {"SCARICHI", -5, -5, 0},    // only unloads
        {"NESSUNO", 0, 0, 0},
    };
    // "NESSUNO" has no stock row at all and gives 0 in all three functions, like an article that
    // never moved.
    for (const auto &c : casi) {
        const QString articolo = QString::fromLatin1(c.articolo);
        EXPECT_DOUBLE_EQ(GiacenzaArticolo(articolo), c.giacenza) << c.articolo;
        EXPECT_DOUBLE_EQ(DisponibilitaArticolo(articolo), c.disponibilita) << c.articolo;
        EXPECT_DOUBLE_EQ(CostoMedioCarichi(articolo), c.costoMedio) << c.articolo;
    }
}

// The evasion state counts every row of the document, past a gap in the row
// numbers too.
TEST_F(MovimentiServizi, QuantitaEvasaWithGaps)
{
    // The evaded quantity is a Variant because a row may hold Null there, which counts as nothing
    // evaded.
    struct Riga {
        int numeroRiga;
        double quantita;
        Variant evasa;
    };
    // "I" stands for nothing evaded, "P" for a part and "E" for all. The totals of the document
    // decide, not the single rows: 870005 has 4 of 5 on its second row, but 12 + 4 = 16 covers the
    // 15 ordered. 870006 reaches only 15 of 22 once row 3 is counted.
    const struct {
        long numero;
        const char *serie, *tipo;
        QVector<Riga> righe;
        const char *stato;
    } casi[] = {
        {870001, " ", "O", {}, "I"},
        {870002, " ", "O", {{0, 10, 0.0}, {1, 5, Variant::null()}}, "I"},
        {870003, " ", "O", {{0, 10, 10.0}, {1, 5, 2.0}}, "P"},
        {870004, " ", "O", {{0, 10, 10.0}, {1, 5, 5.0}}, "E"},
        {870005, " ", "O", {{0, 10, 12.0}, {1, 5, 4.0}}, "E"},   // evaded beyond the ordered total
        {870006, " ", "O", {{0, 10, 10.0}, {1, 5, 5.0}, {3, 7, 0.0}}, "P"},   // row 3 is past the gap, still open
        {870007, " ", "O", {{1, 10, 10.0}}, "E"},                           // no row 0: row 1 counts all the same
        {870008, "A", "I", {{0, 4, 1.0}}, "P"},
    };
    // A case without rows stores nothing, so 870001 asks about a document that doesn't exist.
    for (const auto &c : casi)
        for (const Riga &r : c.righe)
            movimento({{u"Numero"_s, qint64(c.numero)}, {u"Serie"_s, QString::fromLatin1(c.serie)},
                       {u"Numero Riga"_s, r.numeroRiga}, {u"Tipo documento"_s, QString::fromLatin1(c.tipo)},
                       {u"Quantità"_s, r.quantita}, {u"Quantità Evasa"_s, r.evasa}});
    // A row of another type with the same number does not count.
    movimento({{u"Numero"_s, 870003}, {u"Serie"_s, u" "_s}, {u"Numero Riga"_s, 2}, {u"Tipo documento"_s, u"I"_s},
               {u"Quantità"_s, 1.0}, {u"Quantità Evasa"_s, 100.0}});
    // Document 870003 has 12 of 15 evaded. With the 100 of the other type added, it would come out
    // as "E" and not "P".
    for (const auto &c : casi) {
        // A copy that can be changed, because the function takes the series by reference and may
        // write to it, as the last check shows.
        QString serie = QString::fromLatin1(c.serie);
        EXPECT_EQ(QuantitaEvasa(qint64(c.numero), serie, QString::fromLatin1(c.tipo)), QString::fromLatin1(c.stato))
            << c.numero;
    }
    QString vuota;
    EXPECT_EQ(QuantitaEvasa(870004, vuota, u"O"_s), u"E"_s) << "an empty series is a blank";
    EXPECT_EQ(vuota, u" "_s);
}

} // namespace
