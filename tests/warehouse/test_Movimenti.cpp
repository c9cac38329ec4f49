// Movements saved, changed, saved again and deleted through the services:
// the stock follows the current rows only, one set of rows is kept, a delete
// gives the stock back exactly, rows with gaps in their numbers are all taken
// back, a posting that fails leaves the file as it was, a causal that stores
// no rows, the numbers of two saves, the loader without a row limit, the
// stamp's question against another station's save of the same movement.
#include "FunzioniComuniMagazzino.h"
#include "LetturaRecord.h"
#include "Movimenti.h"
#include "common/fixture.h"
#include "frmMovimentiMagazzino.h"
#include "modRete.h"
#include "support/StazioneCheTieneIlFile.h"

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;

namespace {

class Movimenti : public AziendaDemo {
protected:
    // Every stock record, field by field (the stamp left out).
    static QString stock()
    {
        QString s;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Contabile Articoli] ORDER BY [Codice Articolo]"_s, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const dao::Field f = rs.Fields(i);
                if (f.Name().compare(u"hwnd"_s, Qt::CaseInsensitive) == 0 || f.Name() == u"ClientName"_s)
                    continue;
                s += f.Name() + u'=' + (f.Value().isNull() ? u"<Null>"_s : f.Value().toString()) + u';';
            }
            s += u'\n';
        }
        rs.Close();
        modRete::RilasciaBlocchiDB();
        return s;
    }
    static double campoStock(const QString &articolo, const QString &campo)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, dao::dbOpenSnapshot, 0, {articolo});
        const double v = rs.Eof() || rs(campo).Value().isNull() ? 0.0 : rs(campo).Value().toDouble();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        return v;
    }
    // The stored rows of a movement: row number, article, quantity, amount.
    static QStringList righe(long numero)
    {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? ORDER BY [Numero Riga]"_s, dao::dbOpenSnapshot, 0,
            {qint64(numero)});
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs(u"Numero Riga"_s).Value().toInt())
                     .arg(rs(u"Codice Articolo"_s).Value().toString())
                     .arg(rs(u"Quantità"_s).Value().toDouble())
                     .arg(rs(u"Importo"_s).Value().toCurrency().toDouble());
        rs.Close();
        modRete::RilasciaBlocchiDB();
        return r;
    }
    static RigaMovimento riga(const QString &articolo, double q, double v)
    {
        RigaMovimento r;
        r.articolo = articolo;
        r.descrizione = articolo;
        r.unita = u"NR"_s;
        r.quantita = q;
        r.valore = Currency(v);
        r.codiceIva = u"022"_s;
        return r;
    }
    // A new movement of a causal without counterparty.
    static Movimento movimento(const QString &causale, QVector<RigaMovimento> righe)
    {
        Movimento m;
        m.testata.numero = FunzioniComuni::NumeroMovimentoProposto();
        m.testata.nuovo = true;
        m.testata.dataRegistrazione = QDate(2025, 3, 10);
        m.testata.causale = causale;
        const DatiCausale d = LeggiDatiCausale(causale);
        m.testata.descrizioneCausale = d.descrizione;
        m.testata.funzionamento = d.funzionamento;
        m.righe = std::move(righe);
        return m;
    }
    static constexpr long kFinestra = 4242;
};

} // namespace

TEST_F(Movimenti, SaveChangeSaveAgainAndDeleteFollowTheCurrentRows)
{
    const QString prima = stock();
    // Other loads (015): saved, then changed to other rows and saved again.
    Movimento m = movimento(u"015"_s, {riga(u"VT0435TC"_s, 10, 32), riga(u"BU0825ZN"_s, 100, 18), riga(u"DA08ZN"_s, 50, 2)});
    ASSERT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    const long numero = m.testata.numero;
    EXPECT_FALSE(m.testata.nuovo);
    EXPECT_EQ(righe(numero).size(), 3);

    std::optional<Movimento> caricato = CaricaMovimento(numero, kFinestra);
    ASSERT_TRUE(caricato);
    EXPECT_EQ(caricato->testata.causale, u"015"_s);
    ASSERT_EQ(caricato->righe.size(), 3);
    caricato->righe.removeAt(1);
    caricato->righe[0].quantita = 4;
    caricato->righe.append(riga(u"TA10MT"_s, 7, 5.95));
    caricato->testata.funzionamento = LeggiDatiCausale(u"015"_s).funzionamento;
    ASSERT_EQ(SalvaMovimento(*caricato, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_EQ(caricato->testata.numero, numero);
    EXPECT_EQ(righe(numero), (QStringList{u"0 VT0435TC 4 32"_s, u"1 DA08ZN 50 2"_s, u"2 TA10MT 7 5.95"_s}));
    const QString dopoModifica = stock();
    EXPECT_NE(dopoModifica, prima);

    // The delete gives the stock back exactly.
    ASSERT_TRUE(CancellaMovimento(numero, kFinestra, u"prova"_s));
    EXPECT_TRUE(righe(numero).isEmpty());
    EXPECT_EQ(stock(), prima);
    EXPECT_FALSE(MovimentoEsiste(numero));

    // The final rows posted alone leave what the change left.
    Movimento finale = movimento(u"015"_s, {riga(u"VT0435TC"_s, 4, 32), riga(u"DA08ZN"_s, 50, 2), riga(u"TA10MT"_s, 7, 5.95)});
    ASSERT_EQ(SalvaMovimento(finale, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_EQ(stock(), dopoModifica);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
}

TEST_F(Movimenti, RowsWithAGapInTheirNumbersAreAllTakenBack)
{
    const QString prima = stock();
    Movimento m = movimento(u"016"_s, {riga(u"VT0435TC"_s, 1, 3), riga(u"VT0550TC"_s, 2, 8), riga(u"BU0825ZN"_s, 3, 1),
                                       riga(u"DA08ZN"_s, 4, 1)});
    ASSERT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    const long numero = m.testata.numero;
    // Row 2 goes, untouched by the stock (its posting taken back by hand): rows 0, 1 and 3 remain.
    {
        dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        rs.Index(u"Key Movimenti"_s);
        rs.Seek(u"="_s, {qint64(numero), 2});
        ASSERT_FALSE(rs.NoMatch());
        FunzioniComuni::InvertiFlagStorno(rs);
        FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra);
        rs.Delete();
        rs.Close();
    }
    EXPECT_EQ(righe(numero).size(), 3);

    // Saved again with no rows: every stored row taken back, the stock as before.
    std::optional<Movimento> c = CaricaMovimento(numero, kFinestra);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->righe.size(), 3);
    c->testata.funzionamento = u"N"_s;
    Movimento vuoto = *c;
    vuoto.righe = {riga(u"RO08ZN"_s, 1, 6.5)};
    ASSERT_EQ(SalvaMovimento(vuoto, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_EQ(righe(numero), QStringList{u"0 RO08ZN 1 6.5"_s});
    ASSERT_TRUE(CancellaMovimento(numero, kFinestra, u"prova"_s));
    EXPECT_EQ(stock(), prima);
}

TEST_F(Movimenti, APostingThatFailsLeavesTheFileAsItWas)
{
    // The third of five rows cannot be posted: its stock value would overflow.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s},
                                                  {u"Valore Carichi"_s, Currency::fromRaw(9223372036854000000LL)}});
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO"_s}, {u"Descrizione articolo"_s, u"ROTTO"_s}});
    Movimento esistente = movimento(u"011"_s, {riga(u"VT0435TC"_s, 5, 16)});
    esistente.testata.tipoCliFor = u"F"_s;
    ASSERT_EQ(SalvaMovimento(esistente, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    const long numeroEsistente = esistente.testata.numero;
    const QString prima = stock();
    const QStringList righePrima = righe(numeroEsistente);
    const long proposto = FunzioniComuni::NumeroMovimentoProposto();

    // A new movement and a change of the stored one, both failing at row 3.
    const QVector<RigaMovimento> cinque = {riga(u"VT0435TC"_s, 1, 3), riga(u"VT0550TC"_s, 1, 4), riga(u"ROTTO"_s, 1, 1000000),
                                           riga(u"DA08ZN"_s, 1, 1), riga(u"TA08NY"_s, 1, 3)};
    Movimento nuovo = movimento(u"011"_s, cinque);
    EXPECT_EQ(SalvaMovimento(nuovo, kFinestra, u"prova"_s), EsitoSalvataggio::Fallito);
    EXPECT_TRUE(nuovo.testata.nuovo);
    EXPECT_EQ(nuovo.testata.numero, proposto);
    std::optional<Movimento> cambiato = CaricaMovimento(numeroEsistente, kFinestra);
    ASSERT_TRUE(cambiato);
    cambiato->righe = cinque;
    EXPECT_EQ(SalvaMovimento(*cambiato, kFinestra, u"prova"_s), EsitoSalvataggio::Fallito);

    EXPECT_EQ(stock(), prima);
    EXPECT_EQ(righe(numeroEsistente), righePrima);
    EXPECT_TRUE(righe(proposto).isEmpty());
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), proposto) << "the number reserved is given back";
    EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Errore durante la MOVIMENTAZIONE del magazzino!"_s,
                          forms::vbExclamation, u"prova"_s));

    // A delete whose reversal fails deletes and posts nothing.
    TestCompany::addRow(u"Contabile Articoli"_s, {{u"Codice Articolo"_s, u"ROTTO2"_s},
                                                  {u"Valore Carichi"_s, Currency::fromRaw(-9223372036854000000LL)}});
    TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, qint64(numeroEsistente)}, {u"Numero Riga"_s, 1},
                                                   {u"Data Registrazione"_s, QDate(2025, 3, 10)},
                                                   {u"Causale Magazzino"_s, u"011"_s}, {u"Codice Articolo"_s, u"ROTTO2"_s},
                                                   {u"Quantità"_s, 1.0}, {u"Importo"_s, Currency(1000000)},
                                                   {u"Tipo documento"_s, u"M"_s}, {u"Flag Storno"_s, false}});
    const QString primaCancellazione = stock();
    prompter.clear();
    EXPECT_FALSE(CancellaMovimento(numeroEsistente, kFinestra, u"prova"_s));
    EXPECT_EQ(stock(), primaCancellazione);
    EXPECT_EQ(righe(numeroEsistente).size(), 2);
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Errore durante la MOVIMENTAZIONE DI STORNO del magazzino!"_s,
                          forms::vbExclamation, u"prova"_s));
}

TEST_F(Movimenti, ACausalThatStoresNoRowsPostsAndKeepsNothing)
{
    db.Execute(u"UPDATE [Causali di Magazzino] SET [Funzionamento] = 'M' WHERE [Codice Causale] = '015'"_s);
    const double carichi = campoStock(u"BU0825ZN"_s, u"Quantità altri Carichi"_s);
    const double scarichi = campoStock(u"BU0825ZN"_s, u"Quantità altri Scarichi"_s);
    Movimento m = movimento(u"015"_s, {riga(u"BU0825ZN"_s, 10, 1.8)});
    ASSERT_EQ(m.testata.funzionamento, u"M"_s);
    ASSERT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_TRUE(righe(m.testata.numero).isEmpty());
    EXPECT_FALSE(MovimentoEsiste(m.testata.numero));
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Carichi"_s), carichi + 10);

    // A stored movement saved with an "M" causal: its rows are taken back and
    // deleted, the new ones posted and not stored.
    Movimento normale = movimento(u"016"_s, {riga(u"BU0825ZN"_s, 100, 18)});
    ASSERT_EQ(SalvaMovimento(normale, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Scarichi"_s), scarichi + 100);
    std::optional<Movimento> c = CaricaMovimento(normale.testata.numero, kFinestra);
    ASSERT_TRUE(c);
    c->testata.causale = u"015"_s;
    c->testata.funzionamento = u"M"_s;
    ASSERT_EQ(SalvaMovimento(*c, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_TRUE(righe(normale.testata.numero).isEmpty());
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Scarichi"_s), scarichi);
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Carichi"_s), carichi + 110);
    // Saved once more: nothing stored to take back, the load posted again.
    ASSERT_EQ(SalvaMovimento(*c, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Scarichi"_s), scarichi);
    EXPECT_DOUBLE_EQ(campoStock(u"BU0825ZN"_s, u"Quantità altri Carichi"_s), carichi + 210);
}

// A row without its registration date is written by no path: the movement
// service refuses the movement before anything is locked, and the posting
// every writer goes through (documents, batch runs, imports, production
// loads, compensating rows) refuses the row, with the same message; nothing
// is written, no number is taken. A stored undated row is still taken back.
TEST_F(Movimenti, NoPathWritesARowWithoutItsRegistrationDate)
{
    const QString obbligatoria = u"La data di registrazione e' un campo obbligatorio."_s;
    // A row of movement `numero` as the writers add it, not posted yet.
    const auto aggiungi = [&](dao::Recordset &rs, long numero, const vb::Variant &data) {
        rs.AddNew();
        rs(u"Numero Movimento"_s) = qint64(numero);
        rs(u"Numero Riga"_s) = 0;
        rs(u"Tipo documento"_s) = u"M"_s;
        rs(u"Causale Magazzino"_s) = u"015"_s;
        rs(u"Codice Articolo"_s) = u"VT0435TC"_s;
        rs(u"Quantità"_s) = 3.0;
        rs(u"Moltiplicatore"_s) = 1.0;
        rs(u"Importo"_s) = Currency(9);
        rs(u"Data Registrazione"_s) = data;
    };
    const QString prima = stock();
    const long proposto = FunzioniComuni::NumeroMovimentoProposto();
    const auto tutte = [] {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Numero Movimento], [Numero Riga] FROM [Movimenti Magazzino] ORDER BY 1, 2"_s, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).Value().toString() + u'/' + rs.Fields(1).Value().toString();
        rs.Close();
        modRete::RilasciaBlocchiDB();
        return r;
    };
    const QStringList righePrima = tutte();

    // The movement service, a stock row and a descriptive one alike.
    for (const QVector<RigaMovimento> &r : {QVector<RigaMovimento>{riga(u"VT0435TC"_s, 3, 9)},
                                           QVector<RigaMovimento>{riga(u"-D"_s, 0, 0)}}) {
        Movimento m = movimento(u"015"_s, r);
        m.testata.dataRegistrazione = QDate();
        prompter.clear();
        EXPECT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Fallito);
        EXPECT_TRUE(Messaggio(prompter, 0, obbligatoria, forms::vbExclamation, u"prova"_s));
        EXPECT_TRUE(m.testata.nuovo);
    }

    // The posting, inside a writer's transaction (refused, told by the
    // writer after its rollback) and on its own (refused and told).
    {
        dao::Recordset rs = db.OpenRecordset(u"Movimenti Magazzino"_s, dao::dbOpenTable);
        prompter.clear();
        try {
            modRete::Transazione t;
            aggiungi(rs, 900001, vb::Variant::null());
            FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra);
            rs.Update();
            t.Conferma();
            ADD_FAILURE() << "an undated row was posted in a transaction";
        } catch (const vb::Errore &e) {
            rs.CancelUpdate();
            EXPECT_EQ(e.Number(), FunzioniComuni::kErroreEsercizioChiuso);
            EXPECT_EQ(e.Description(), obbligatoria);
        }
        EXPECT_TRUE(prompter.shown.isEmpty());
        aggiungi(rs, 900002, vb::Variant::null());
        EXPECT_THROW(FunzioniComuni::RegistraMovimentoMagazzino(rs, kFinestra), vb::Errore);
        rs.CancelUpdate();
        EXPECT_TRUE(Messaggio(prompter, 0, obbligatoria, forms::vbExclamation, u"Movimentazione magazzino"_s));
        rs.Close();
    }

    EXPECT_EQ(stock(), prima);
    EXPECT_EQ(tutte(), righePrima);
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), proposto);

    // The compensating row of a stored undated row takes its date: refused.
    // The stored row itself (of an article no opening closes) is taken back.
    TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, qint64(900003)}, {u"Numero Riga"_s, 0},
                                                   {u"Numero"_s, qint64(900003)}, {u"Serie"_s, u"Z"_s},
                                                   {u"Tipo documento"_s, u"M"_s}, {u"Causale Magazzino"_s, u"015"_s},
                                                   {u"Codice Articolo"_s, u"CAVO-SP3M"_s}, {u"Quantità"_s, 2.0},
                                                   {u"Moltiplicatore"_s, 1.0}, {u"Importo"_s, Currency(6)}});
    {
        FunzioniComuni::RecordLetto r(u"Movimenti Magazzino"_s, {qint64(900003), u"Z"_s, 0, u"M"_s});
        ASSERT_TRUE(r.trovato());
        prompter.clear();
        modRete::Transazione t;
        EXPECT_THROW(FunzioniComuni::CancellaMovimentoMagazzino(kFinestra, u"prova"_s, r.recordset(), 900004, 0), vb::Errore);
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << "told by the caller, after its rollback";
    EXPECT_EQ(stock(), prima);
    EXPECT_EQ(tutte(), righePrima + QStringList{u"900003/0"_s});
    EXPECT_TRUE(CancellaMovimento(900003, kFinestra, u"prova"_s)) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(tutte(), righePrima);
}

TEST_F(Movimenti, NewMovementsTakeTheirNumberWhenSaved)
{
    // Two windows proposing the same number: the saves get two numbers.
    const long proposto = FunzioniComuni::NumeroMovimentoProposto();
    EXPECT_EQ(FunzioniComuni::NumeroMovimentoProposto(), proposto) << "a proposal reserves nothing";
    Movimento a = movimento(u"015"_s, {riga(u"VT0435TC"_s, 1, 3)});
    Movimento b = movimento(u"015"_s, {riga(u"VT0550TC"_s, 1, 4)});
    ASSERT_EQ(a.testata.numero, b.testata.numero);
    ASSERT_EQ(SalvaMovimento(a, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    ASSERT_EQ(SalvaMovimento(b, kFinestra + 1, u"prova"_s), EsitoSalvataggio::Salvato);
    EXPECT_EQ(a.testata.numero, proposto);
    EXPECT_EQ(b.testata.numero, proposto + 1);

    // The number rule of the registration date.
    struct Caso { long digitato; bool avviso; long atteso; };
    for (const Caso &c : {Caso{proposto + 5, true, proposto + 2}, Caso{0, false, proposto + 2}, Caso{-3, false, proposto + 2},
                          Caso{1, false, 1}, Caso{proposto + 2, false, proposto + 2}}) {
        bool avviso = !c.avviso;
        EXPECT_EQ(frmMovimentiMagazzino::NumeroRegolato(c.digitato, proposto + 2, avviso), c.atteso) << c.digitato;
        EXPECT_EQ(avviso, c.avviso) << c.digitato;
    }
}

TEST_F(Movimenti, TheLoaderHasNoRowLimitAndShowsTheStoredAmount)
{
    QVector<RigaMovimento> molte;
    for (int i = 0; i < 1105; ++i)
        molte.append(riga(u"DA08ZN"_s, 1, 0.04));
    Movimento m = movimento(u"015"_s, molte);
    ASSERT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    std::optional<Movimento> c = CaricaMovimento(m.testata.numero, kFinestra);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->righe.size(), 1105);
    EXPECT_EQ(c->righe.last().valore, Currency(0.04));
    EXPECT_EQ(c->righe.last().rigaOrigine, 1104);

    // The evasion shows the part still to evade, net of the header discounts.
    TestCompany::addRow(u"Movimenti Magazzino"_s, {{u"Numero Movimento"_s, qint64(900001)}, {u"Numero Riga"_s, 0},
                                                   {u"Tipo documento"_s, u"O"_s}, {u"Codice Articolo"_s, u"VT0435TC"_s},
                                                   {u"Quantità"_s, 10.0}, {u"Quantità Evasa"_s, 4.0}, {u"Importo"_s, Currency(100)}});
    OpzioniCaricamento evasione{.modo = ModoCaricamento::Evasione, .scontiTestata = {10, 5, 2}};
    std::optional<Movimento> o = CaricaMovimento(900001, kFinestra, evasione);
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->righe[0].quantita, 6);
    EXPECT_EQ(o->righe[0].valore, Currency(50.274));
    EXPECT_FALSE(CaricaMovimento(900002, kFinestra));
}

// Two stations change the same movement. This one loads it (its stamp on the
// rows) and sets 30 on row 0; the other loads it and saves its own quantity,
// holding the file while this one saves. The save waits for the file, finds
// the rows stamped by the other station once it has it, writes nothing and
// asks: "No" leaves the other station's movement whole, stock included; "Sì"
// (the rows still as they were when asked) stores this one's.
TEST_F(Movimenti, ASaveThatWaitsForAnotherStationsSaveOfTheMovementAsksFirst)
{
    const double carichi = campoStock(u"VT0435TC"_s, u"Quantità altri Carichi"_s);
    Movimento m = movimento(u"015"_s, {riga(u"VT0435TC"_s, 10, 32), riga(u"BU0825ZN"_s, 100, 18)});
    ASSERT_EQ(SalvaMovimento(m, kFinestra, u"prova"_s), EsitoSalvataggio::Salvato);
    const long numero = m.testata.numero;
    // The other station sets 51, then 52, ...
    StazioneCheTieneIlFile altra([numero, volte = 0]() mutable {
        std::optional<Movimento> a = CaricaMovimento(numero, 2002);
        if (!a)
            return false;
        a->testata.funzionamento = LeggiDatiCausale(a->testata.causale).funzionamento;
        a->righe[0].quantita = 51 + volte++;
        return SalvaMovimento(*a, 2002, u"altra"_s) == EsitoSalvataggio::Salvato;
    });
    const struct {
        int risposta;
        EsitoSalvataggio esito;
        QString riga0;
        double quantita;
    } casi[] = {{forms::vbNo, EsitoSalvataggio::Rinunciato, u"0 VT0435TC 51 32"_s, 51},
                {forms::vbYes, EsitoSalvataggio::Salvato, u"0 VT0435TC 30 32"_s, 30}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        std::optional<Movimento> mio = CaricaMovimento(numero, kFinestra);
        ASSERT_TRUE(mio);
        mio->testata.funzionamento = LeggiDatiCausale(u"015"_s).funzionamento;
        mio->righe[0].quantita = 30;
        ASSERT_TRUE(altra.Prende());
        prompter.clear();
        prompter.answer(c.risposta);
        EXPECT_EQ(SalvaMovimento(*mio, kFinestra, u"prova"_s), c.esito);
        EXPECT_EQ(altra.Fine(), 0);
        EXPECT_EQ(prompter.prompts(),
                  QStringList{u"Il record è stato variato da un altro utente/istanza.\rSi desidera proseguire sovrascrivendo le variazioni?"_s});
        EXPECT_EQ(righe(numero), (QStringList{c.riga0, u"1 BU0825ZN 100 18"_s}));
        EXPECT_DOUBLE_EQ(campoStock(u"VT0435TC"_s, u"Quantità altri Carichi"_s), carichi + c.quantita);
        EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    }
}
