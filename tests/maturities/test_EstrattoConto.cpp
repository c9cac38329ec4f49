// The statement of account: documents once whatever their maturities' flags,
// unification leftovers nowhere, the running balance with an unpaid bill, the
// open documents only, values bound (a series with an apostrophe), documents
// in several currencies, a unified partita's kind, the window and the printed
// pages.
#include "fixture.h"
#include "EstrattoConto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampi.h"
#include "Scadenzario.h"
#include "clsTiplex.h"
#include "document.h"
#include "frmEstrattoConto.h"
#include "support/CifreIntere.h"
#include "support/PagineStampa.h"
#include "support/Sovrapposizioni.h"
#include "support/StampanteRegistrata.h"
#include <QTableWidget>
#include <random>
#include <set>

using namespace Qt::Literals::StringLiterals;
using vb::Currency;
namespace E = EstrattoConto;

namespace {

class Estratti : public AziendaScadenze {
protected:
    static E::Opzioni opzioni(const QString &codice, bool aperte = false, const QString &tipo = u"CL"_s)
    {
        return {.Tipo = tipo, .Codice = codice, .Da = {}, .A = {}, .Aperte = aperte, .ConEmissione = true};
    }
    // A maturity of its own for a document.
    static void scadenza(long numero, const QString &codice, long documento, const QString &serie, double importo,
                         double pagato, const vb::Variant &flag, bool insoluto = false, const QString &tipo = u"RD"_s)
    {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(numero)},
                                     {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, codice},
                                     {u"Numero Documento"_s, qint64(documento)},
                                     {u"Serie"_s, serie},
                                     {u"Data Documento"_s, QDate(2025, 5, 1)},
                                     {u"Importo Documento"_s, importo},
                                     {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                     {u"Tipo di Effetto"_s, tipo},
                                     {u"Importo Scadenza"_s, importo},
                                     {u"Importo Pagato"_s, pagato},
                                     {u"Insoluto"_s, insoluto},
                                     {u"Flag Unificata"_s, flag}});
    }
    // A bank receipt of 000001's bank and currency (so that it unifies with
    // the demonstration's) for a document dated `data`.
    static void ricevuta(long numero, const QString &codice, long documento, const QDate &data, double importoDocumento,
                         double importo, const QString &tipo = u"RB"_s)
    {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(numero)},
                                     {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, codice},
                                     {u"Codice Banca"_s, u"03069"_s},
                                     {u"Codice Agenzia"_s, u"01600"_s},
                                     {u"Codice valuta"_s, u"01"_s},
                                     {u"Cambio"_s, 1},
                                     {u"Numero Documento"_s, qint64(documento)},
                                     {u"Serie"_s, u""_s},
                                     {u"Data Documento"_s, data},
                                     {u"Importo Documento"_s, importoDocumento},
                                     {u"Data Scadenza"_s, data.addMonths(1)},
                                     {u"Tipo di Effetto"_s, tipo},
                                     {u"Importo Scadenza"_s, importo},
                                     {u"Importo Pagato"_s, tipo == u"CO"_s ? importo : 0},
                                     {u"Flag Unificata"_s, 0}});
    }
    // "<number> del <date>: <balance>" of each partita of the statement.
    static QStringList partite(const E::Estratto &e)
    {
        QStringList r;
        QString documento;
        for (const QStringList &riga : e.Righe) {
            if (riga[0].startsWith(u"    "_s) && riga[0].at(4) != u' ')
                documento = riga[1] + u" del "_s + riga[4];
            if (riga[6] == u" Saldo partita"_s)
                r << documento + u": "_s + riga[7];
        }
        return r;
    }
    // What the statement of every document of the customer owes, against the
    // open maturities as stored: each partita's balance is what the counted
    // maturities of its document still ask, the statement's balance their
    // sum, which the ledger's balance and "Saldo attuale" show too; "Aperte"
    // lists the partite not settled.
    void concorda(const QString &codice)
    {
        QMap<QPair<QDate, long>, Currency> aperte;
        Currency totale;
        dao::Recordset rs = db.OpenRecordset(
            u"SELECT [Numero Documento] AS N, [Data Documento] AS D, [Importo Scadenza] AS S, [Importo Pagato] AS P "
            "FROM Scadenziario WHERE Tipo = 'CL' AND [Codice Cliente] = ? AND ([Flag Unificata] <> 2 OR [Flag Unificata] IS NULL)"_s,
            dao::dbOpenSnapshot, 0, {codice});
        for (; !rs.Eof(); rs.MoveNext()) {
            const Currency aperto = rs(u"S"_s).Value().toCurrency() - rs(u"P"_s).Value().toCurrency();
            aperte[{rs(u"D"_s).Value().toDate(), long(rs(u"N"_s).Value().toLongLong())}] += aperto;
            totale += aperto;
        }
        rs.Close();
        QStringList attese, nonSaldate;
        for (auto i = aperte.cbegin(); i != aperte.cend(); ++i) {
            const QString p = QString::number(i.key().second) + u" del "_s + i.key().first.toString(u"dd/MM/yyyy"_s) + u": "_s
                              + FunzioniComuni::FormattaImportoValuta(i.value());
            attese << p;
            if (i.value() != Currency())
                nonSaldate << p;
        }
        const E::Estratto e = E::CaricaEstrattoConto(opzioni(codice));
        EXPECT_EQ(partite(e), attese);
        EXPECT_EQ(e.Saldo, totale);
        EXPECT_EQ(partite(E::CaricaEstrattoConto(opzioni(codice, true))), nonSaldate);
        Scadenze::TotaliScadenzario registro;
        Scadenze::FiltroScadenze filtro;
        filtro.Tipo = u"CL"_s;
        filtro.CliFor = codice;
        for (const FunzioniComuni::Scadenza &s : Scadenze::LeggiScadenzario(filtro))
            registro.Aggiorna(u"+"_s, s);
        EXPECT_EQ(registro.Saldo(), totale);
        EXPECT_EQ(FunzioniComuni::SaldoScadenze(codice, u"C"_s), totale);
    }
    static QStringList colonna(const E::Estratto &e, int c)
    {
        QStringList r;
        for (const QStringList &riga : e.Righe)
            r << riga.value(c);
        return r;
    }
};

TEST_F(Estratti, ADocumentWithItsMaturitiesThePaymentsAndTheRunningBalance)
{
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000001"_s));
    // Heading, document, three maturities (two in a list: their emission rows), residue.
    ASSERT_EQ(e.Righe.size(), 8);
    EXPECT_EQ(e.Righe[0][0], u" Partita n. 1"_s);
    EXPECT_EQ(e.Righe[1], (QStringList{u"    Fattura emessa"_s, u"12"_s, QString(), u"del"_s, u"31/01/2025"_s, u"€    "_s,
                                       u"3.660,00"_s, QString(), u"3.660,00"_s}))
        << e.Righe[1].join(u'|').toStdString();
    EXPECT_EQ(e.Righe[2], (QStringList{u"       Ricevuta bancaria"_s, u"1 "_s, QString(), u"scad. il"_s, u"28/02/2025"_s,
                                       QString(), u"1.220,00   "_s, u"1.220,00"_s, u"2.440,00"_s}));
    EXPECT_EQ(e.Righe[3][0], u"          Emissione effetti"_s);
    EXPECT_EQ(e.Righe[3][4], u"10/02/2025"_s);
    EXPECT_EQ(e.Righe[7][6], u" Saldo partita"_s);
    EXPECT_EQ(e.Righe[7][7], u"2.440,00"_s);
    EXPECT_EQ(e.TotaleFatture, Currency(3660));
    EXPECT_EQ(e.Saldo, Currency(2440));
}

TEST_F(Estratti, AnUnpaidBillIsAddedBackAndSubtractedFromThePaidTotal)
{
    scadenza(21, u"000010"_s, 25, QString(), 200, 0, 0, true);
    db.Execute(u"UPDATE Scadenziario SET [Data Documento] = #02/20/2025#, [Importo Documento] = 800 WHERE [Numero progressivo] = 21"_s);
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000010"_s));
    ASSERT_EQ(e.Righe.size(), 5);
    EXPECT_EQ(colonna(e, 0).mid(2, 2), (QStringList{u"       Rimessa diretta"_s, u"       Rimessa diretta da insol."_s}));
    EXPECT_EQ(colonna(e, 8).mid(1, 3), (QStringList{u"800,00"_s, u"500,00"_s, u"700,00"_s}));
    EXPECT_EQ(E::GetPagatoPartita(u"CL"_s, u"000010"_s, 25, QString(), QDate(2025, 2, 20)), Currency(100));
    EXPECT_EQ(e.Righe[4][7], u"700,00"_s);
}

TEST_F(Estratti, UnifiedMaturitiesListTheirDocumentOnceAndTheCancelledOnesNowhere)
{
    // Document 41: maturity 10 cancelled (2), 11 unified (1); one more, normal, with a Null flag.
    scadenza(22, u"000003"_s, 41, QString(), 50, 0, vb::Variant::null());
    db.Execute(u"UPDATE Scadenziario SET [Data Documento] = #03/07/2025#, [Importo Documento] = 976 WHERE [Numero progressivo] = 22"_s);
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000003"_s));
    EXPECT_EQ(e.Documenti, 1);   // document 35 has only cancelled maturities
    EXPECT_EQ(colonna(e, 1).filter(u"41"_s).size(), 1);
    EXPECT_EQ(colonna(e, 3).count(u"scad. il"_s), 2);
    EXPECT_FALSE(colonna(e, 1).contains(u"10 "_s));
    EXPECT_EQ(e.TotaleFatture, Currency(976 + 50)) << "what its two maturities ask";
}

TEST_F(Estratti, OpenDocumentsOnlyAndABoundSeriesWithAnApostrophe)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Pagato] = 2500 WHERE [Numero progressivo] = 4"_s);
    scadenza(23, u"000006"_s, 99, u"'"_s, 10, 0, 0, false, u"ZZ"_s);
    const E::Estratto tutte = E::CaricaEstrattoConto(opzioni(u"000006"_s));
    ASSERT_EQ(tutte.Documenti, 2);
    EXPECT_TRUE(colonna(tutte, 2).contains(u"'"_s));
    // A payment type the system has no text for shows none.
    EXPECT_TRUE(colonna(tutte, 0).contains(u"       "_s));
    const E::Estratto aperte = E::CaricaEstrattoConto(opzioni(u"000006"_s, true));
    EXPECT_EQ(colonna(aperte, 1).filter(u"20"_s).size(), 0);
    EXPECT_EQ(colonna(aperte, 1).filter(u"99"_s).size(), 1);
    EXPECT_EQ(aperte.Righe[0][0], u" Partita n. 1"_s);
    // A code with an apostrophe is only a code that has nothing.
    EXPECT_EQ(E::CaricaEstrattoConto(opzioni(u"0'1"_s)).Documenti, 0);
}

// Maturities the generator writes with a down payment: the document amounts
// to its total less its gifts, a supplier's below 0 as much as a customer's
// above it, and what is open is what its instalments ask.
TEST_F(Estratti, AGeneratedDocumentWithADownPaymentIsOpenForWhatItsInstalmentsAsk)
{
    struct Caso {
        const char *nome;
        QString tipo, codice;
        double importo, acconto, omaggi;   // the total less the down payment, as the generator takes it
        QString documento, saldo;
    } casi[] = {
        {"a customer's, with gifts", u"CL"_s, u"000002"_s, 1020, 200, 20, u"1.200,00"_s, u"1.000,00"_s},
        {"a supplier's, below 0", u"FO"_s, u"000002"_s, -800, -200, 0, u"-1.000,00"_s, u"-800,00"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(FunzioniComuni::GeneraScadenze(c.tipo.left(1), c.codice, QDate(2025, 4, 1), 77, QString(),
                                                   Currency(c.importo), {}, {}, Currency(c.acconto), Currency(c.omaggi),
                                                   QString(), 1, u"001"_s, QString(), QString()));
        E::Opzioni o = opzioni(c.codice, false, c.tipo);
        o.Da = o.A = QDate(2025, 4, 1);
        const E::Estratto e = E::CaricaEstrattoConto(o);
        ASSERT_EQ(e.Documenti, 1);
        EXPECT_EQ(e.Righe[1][6], c.documento);
        EXPECT_EQ(e.Righe.last()[7], c.saldo);
        EXPECT_EQ(e.Saldo.toDouble(), c.importo - c.omaggi);
    }
}

// Bills unified in the ledger: those of two invoices (the new bill carries
// the first one's document), those of one invoice, and one of invoice 12
// with the bill of another invoice; then the new bill paid. Each partita is
// what its bills still ask, before and after.
TEST_F(Estratti, AfterAUnificationEachPartitaIsWhatItsBillsStillAsk)
{
    const QDate d101(2025, 4, 1), d13(2025, 2, 15);
    const struct {
        const char *nome;
        QString codice;
        std::function<void()> righe;
        QVector<long> unificate;
        QStringList unificato, pagato;   // the partite after the unification, and after the new bill is paid
    } casi[] = {
        {"two invoices' bills", u"000002"_s,
         [&] {
             ricevuta(201, u"000002"_s, 101, d101, 100, 100);
             ricevuta(202, u"000002"_s, 102, d101, 50, 50);
         },
         {201, 202}, {u"101 del 01/04/2025: 150,00"_s}, {u"101 del 01/04/2025: 0,00"_s}},
        {"one invoice's bills", u"000004"_s,
         [&] {
             ricevuta(211, u"000004"_s, 103, d101, 100, 60);
             ricevuta(212, u"000004"_s, 103, d101, 100, 40);
         },
         {212, 211}, {u"103 del 01/04/2025: 100,00"_s}, {u"103 del 01/04/2025: 0,00"_s}},
        {"invoice 12's third bill with invoice 13's", u"000001"_s, [&] { ricevuta(221, u"000001"_s, 13, d13, 500, 500); },
         {221, 3},
         {u"12 del 31/01/2025: 1.220,00"_s, u"13 del 15/02/2025: 1.720,00"_s},
         {u"12 del 31/01/2025: 1.220,00"_s, u"13 del 15/02/2025: 0,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.righe();
        concorda(c.codice);
        const Scadenze::Unificazione u = Scadenze::UnificaScadenze(c.unificate, u"RB"_s, QDate(2025, 6, 30));
        ASSERT_TRUE(u.rifiuto.isEmpty()) << u.rifiuto.toStdString();
        const E::Estratto e = E::CaricaEstrattoConto(opzioni(c.codice));
        EXPECT_EQ(partite(e), c.unificato);
        concorda(c.codice);
        Scadenze::PagaScadenze({u.nuova.NumeroProgressivo});
        EXPECT_EQ(partite(E::CaricaEstrattoConto(opzioni(c.codice))), c.pagato);
        concorda(c.codice);
    }
    // The unified bill of two invoices is listed under the first one's, for what it asks.
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000002"_s));
    ASSERT_EQ(e.Righe.size(), 4);
    EXPECT_EQ(e.Righe[1][6], u"150,00"_s);
    EXPECT_EQ(e.TotaleFatture, Currency(150));
}

// An invoice with gifts of 200 and a down payment of 200, first printed by an
// earlier version: its "CO" row carries the whole total (1.220) as the
// document's amount, its bills the total less the gifts (1.020). Once the
// bills are paid it is settled.
TEST_F(Estratti, ADownPaymentRowOfAnEarlierVersionIsSettledWithItsBills)
{
    const QDate d(2025, 4, 10);
    ricevuta(231, u"000002"_s, 60, d, 1220, 200, u"CO"_s);
    ricevuta(232, u"000002"_s, 60, d, 1020, 410);
    ricevuta(233, u"000002"_s, 60, d, 1020, 410);
    E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000002"_s));
    EXPECT_EQ(partite(e), QStringList{u"60 del 10/04/2025: 820,00"_s});
    EXPECT_EQ(e.Righe[1][6], u"1.020,00"_s);
    Scadenze::PagaScadenze({232, 233});
    e = E::CaricaEstrattoConto(opzioni(u"000002"_s));
    EXPECT_EQ(partite(e), QStringList{u"60 del 10/04/2025: 0,00"_s});
    EXPECT_EQ(e.Saldo, Currency());
    EXPECT_TRUE(E::CaricaEstrattoConto(opzioni(u"000002"_s, true)).Righe.isEmpty()) << "settled";
    // The demonstration's invoice 30 was written so as well.
    concorda(u"000020"_s);
}

// Chains of the ledger's commands on the bills of two customers (pay, unify,
// "Insoluta", change, delete), drawn from a fixed seed: after each one the
// statement, the ledger's balance and the open maturities agree.
TEST_F(Estratti, AfterAnyChainOfTheLedgersCommandsTheStatementIsTheOpenMaturities)
{
    const QStringList clienti{u"000001"_s, u"000002"_s};
    long numero = 300;
    for (long documento = 70; documento < 76; ++documento)
        for (int rata = 0; rata < 3; ++rata)
            ricevuta(numero++, clienti[documento % 2], documento, QDate(2025, 3, int(documento) - 60), 300 + documento, 100 + rata * 7);
    std::mt19937 caso(127);
    auto tra = [&caso](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(caso)); };
    auto numeri = [this](const QString &codice) {
        QVector<long> n;
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero progressivo] FROM Scadenziario WHERE [Codice Cliente] = ? "
                                             "AND Tipo = 'CL' ORDER BY 1"_s,
                                             dao::dbOpenSnapshot, 0, {codice});
        for (; !rs.Eof(); rs.MoveNext())
            n << long(rs(u"Numero progressivo"_s).Value().toLongLong());
        return n;
    };
    QMap<QString, int> eseguiti;
    for (int passo = 0; passo < 120; ++passo) {
        const QString codice = clienti[tra(2)];
        const QVector<long> n = numeri(codice);
        if (n.isEmpty())
            continue;
        const long scelto = n[tra(int(n.size()))];
        QString comando;
        switch (tra(5)) {
        case 0:
            Scadenze::PagaScadenze({scelto});
            comando = u"paga"_s;
            break;
        case 1: {
            QVector<long> insieme{scelto, n[tra(int(n.size()))], n[tra(int(n.size()))]};
            insieme.resize(2 + tra(2));
            if (Scadenze::UnificaScadenze(insieme, u"RB"_s, QDate(2025, 9, 30)).rifiuto.isEmpty())
                comando = u"unifica"_s;
            break;
        }
        case 2: {
            FunzioniComuni::Scadenza nuova = *FunzioniComuni::CercaScadenza(scelto);
            if (!Scadenze::LeggiStatoInsoluta(nuova).rifiuto.isEmpty())
                break;
            nuova.ImportoPagato = Currency();
            nuova.DataPagamento = QDate();
            nuova.Note = Scadenze::NotaSostituta(scelto);
            nuova.Insoluto = true;
            nuova.FlagUnificata = 0;
            nuova.Distinta = nuova.Emesso = false;
            nuova.DataScadenza = QDate(2025, 10, 31);
            if (Scadenze::DichiaraInsoluta(scelto, nuova, true).rifiuto.isEmpty())
                comando = u"insoluta"_s;
            break;
        }
        case 3: {
            FunzioniComuni::Scadenza s = *FunzioniComuni::CercaScadenza(scelto);
            s.ImportoScadenza += Currency(13);
            if (!Scadenze::SalvaEffetto(s, scelto).rifiuto)
                comando = u"varia"_s;
            break;
        }
        default:
            FunzioniComuni::CancellaScadenza(scelto);
            comando = u"cancella"_s;
        }
        if (comando.isEmpty())
            continue;
        ++eseguiti[comando];
        SCOPED_TRACE(QString(u"step %1: %2 %3"_s).arg(passo).arg(comando).arg(scelto).toStdString());
        for (const QString &c : clienti)
            concorda(c);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(eseguiti.size(), 5) << "every command ran";
}

// A customer with documents in yen, in a currency of three decimals, in
// dollars, a credit note in lire and one in euro: each amount at its own
// currency's decimals beside its symbol, the running balance and the totals
// in euro, each maturity converted by its own rate to the cent; the final
// balance is the open balance the window shows ("Saldo attuale") and the
// ledger's; the paper prints the amounts as the grid shows them.
TEST_F(Estratti, DocumentsInSeveralCurrenciesAddUpInTheAccountCurrency)
{
    aggiungi(u"Valute"_s, {{u"Codice valuta"_s, u"07"_s}, {u"Descrizione Valuta"_s, u"Dinaro kuwaitiano"_s},
                           {u"Simbolo valuta"_s, u"KWD"_s}, {u"Numero decimali valuta"_s, 3}, {u"Flag valuta EMU"_s, false},
                           {u"Cambio"_s, 0.3155}});
    long progressivo = 600;
    auto maturita = [&](long documento, int giorno, const char *valuta, double cambio, double importoDocumento,
                        double importo, double pagato) {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(progressivo++)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, u"000015"_s}, {u"Numero Documento"_s, qint64(documento)},
                                     {u"Serie"_s, u""_s}, {u"Data Documento"_s, QDate(2025, 3, giorno)},
                                     {u"Importo Documento"_s, importoDocumento}, {u"Data Scadenza"_s, QDate(2025, 4, giorno)},
                                     {u"Tipo di Effetto"_s, u"RD"_s}, {u"Importo Scadenza"_s, importo},
                                     {u"Importo Pagato"_s, pagato}, {u"Codice valuta"_s, QString::fromLatin1(valuta)},
                                     {u"Cambio"_s, cambio}, {u"Flag Unificata"_s, 0}});
    };
    maturita(801, 3, "06", 161.36, 1234567, 617284, 617284);   // 3.825,51 paid
    maturita(801, 3, "06", 161.36, 1234567, 617283, 0);        // 3.825,50
    maturita(802, 4, "07", 0.3155, 9.513, 4.757, 4.757);       // 15,08 paid
    maturita(802, 4, "07", 0.3155, 9.513, 4.756, 0);           // 15,07
    maturita(803, 5, "03", 1.0393, 1039.30, 1039.30, 0);       // 1.000,00
    maturita(804, 6, "02", 1936.27, -193627, -193627, 0);      // -100,00
    maturita(805, 7, "01", 1, 100, 100, 0);

    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000015"_s));
    ASSERT_EQ(e.Documenti, 5);
    // Description, number, symbol, amount, paid, running balance of each row.
    QStringList righe;
    for (const QStringList &r : e.Righe)
        righe << QStringList{r[0].trimmed(), r[1].trimmed(), r[5].trimmed(), r[6].trimmed(), r[7], r[8]}.join(u'|');
    EXPECT_EQ(righe, (QStringList{
                         u"Partita n. 1|||||"_s,
                         u"Fattura emessa|801|JPY|1.234.567||7.651,01"_s,
                         u"Rimessa diretta|600||617.284|617.284|3.825,50"_s,
                         u"Rimessa diretta|601||617.283|0|3.825,50"_s,
                         u"|||Saldo partita|617.283|"_s,
                         u"Partita n. 2|||||"_s,
                         u"Fattura emessa|802|KWD|9,513||3.855,65"_s,
                         u"Rimessa diretta|602||4,757|4,757|3.840,57"_s,
                         u"Rimessa diretta|603||4,756|0,000|3.840,57"_s,
                         u"|||Saldo partita|4,756|"_s,
                         u"Partita n. 3|||||"_s,
                         u"Fattura emessa|803|USD|1.039,30||4.840,57"_s,
                         u"Rimessa diretta|604||1.039,30|0,00|4.840,57"_s,
                         u"|||Saldo partita|1.039,30|"_s,
                         u"Partita n. 4|||||"_s,
                         u"Nota di credito emessa|804|Lit.|-193.627||4.740,57"_s,
                         u"Rimessa diretta|605||-193.627|0|4.740,57"_s,
                         u"|||Saldo partita|-193.627|"_s,
                         u"Partita n. 5|||||"_s,
                         u"Fattura emessa|805|€|100,00||4.840,57"_s,
                         u"Rimessa diretta|606||100,00|0,00|4.840,57"_s,
                         u"|||Saldo partita|100,00|"_s,
                     }));
    EXPECT_EQ(e.TotaleFatture, Currency(7651.01 + 30.15 + 1000 - 100 + 100));
    EXPECT_EQ(e.Saldo, Currency(4840.57));
    // Every total of these maturities gives the same balance.
    EXPECT_EQ(FunzioniComuni::SaldoScadenze(u"000015"_s, u"C"_s), e.Saldo);
    Scadenze::TotaliScadenzario registro;
    Scadenze::FiltroScadenze filtro;
    filtro.Tipo = u"CL"_s;
    filtro.CliFor = u"000015"_s;
    for (const FunzioniComuni::Scadenza &s : Scadenze::LeggiScadenzario(filtro))
        registro.Aggiorna(u"+"_s, s);
    EXPECT_EQ(registro.Saldo(), e.Saldo);
    // The open documents: the yen's, for what is left of it in yen.
    EXPECT_EQ(partite(E::CaricaEstrattoConto(opzioni(u"000015"_s, true))),
              (QStringList{u"801 del 03/03/2025: 617.283"_s, u"802 del 04/03/2025: 4,756"_s, u"803 del 05/03/2025: 1.039,30"_s,
                           u"804 del 06/03/2025: -193.627"_s, u"805 del 07/03/2025: 100,00"_s}));

    // The window: "Saldo selez." is "Saldo attuale".
    auto *f = static_cast<frmEstrattoConto *>(forms::CreaFinestra(u"frmEstrattoConto"_s));
    f->Show();
    QApplication::processEvents();
    digita(f->txtCodiceCliente, u"15"_s);
    esci(f->txtCodiceCliente);
    f->cmbStatoScadenze->setCurrentIndex(0);
    clicca(f->cmdElabora);
    EXPECT_EQ(f->txtTotaleFatture->text().trimmed(), u"8.681,16"_s);
    EXPECT_EQ(f->txtSaldoSelezione->text().trimmed(), u"4.840,57"_s);
    EXPECT_EQ(f->txtSaldo->Text().trimmed(), u"4.840,57"_s);
    // The paper: the grid's amounts at their decimals, the balance once more.
    QVector<QStringList> griglia;
    for (const QString &r : f->Righe())
        griglia << r.split(u'\t');
    StampanteRegistrata stampante;
    clsTiplex t;
    t.setPrintDestination(2);
    FunzioniComuni::IniziaStampa(t);
    ASSERT_TRUE(E::Stampa(t, griglia, u"Codice cliente: 000015 Prova"_s, f->txtSaldoSelezione->text(), f->Caption()));
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    disegnaPagine(d, u"estratto valute"_s);
    for (const auto &[cifra, volte] : std::initializer_list<std::pair<QString, int>>{
             {u"1.234.567"_s, 1}, {u"617.283"_s, 2}, {u"9,513"_s, 1}, {u"4,756"_s, 2}, {u"0,000"_s, 1},
             {u"-193.627"_s, 3}, {u"9,51"_s, 0}, {u"1.234.567,00"_s, 0}, {u"4.840,57"_s, 5}})
        EXPECT_EQ(pagine::DoveIntera(d, cifra).size(), volte) << cifra;
}

// A customer whose documents are all in one currency other than the
// account's: its statement is the one it always was, the totals in that
// currency at its decimals as its amounts are stored, nothing converted; the
// window's boxes say the same.
TEST_F(Estratti, AStatementInOneForeignCurrencyKeepsItsTotalsInIt)
{
    long progressivo = 700;
    auto maturita = [&](long documento, double importo, double pagato) {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(progressivo++)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, u"000015"_s}, {u"Numero Documento"_s, qint64(documento)},
                                     {u"Serie"_s, u""_s}, {u"Data Documento"_s, QDate(2025, 3, 3)},
                                     {u"Importo Documento"_s, importo}, {u"Data Scadenza"_s, QDate(2025, 4, 3)},
                                     {u"Tipo di Effetto"_s, u"RD"_s}, {u"Importo Scadenza"_s, importo},
                                     {u"Importo Pagato"_s, pagato}, {u"Codice valuta"_s, u"06"_s},
                                     {u"Cambio"_s, 161.36}, {u"Flag Unificata"_s, 0}});
    };
    maturita(811, 617284, 17284);
    maturita(812, -100000, 0);

    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000015"_s));
    ASSERT_EQ(e.Documenti, 2);
    EXPECT_EQ(e.TotaleFatture, Currency(517284));
    EXPECT_EQ(e.Saldo, Currency(500000));
    EXPECT_EQ(e.Testo(e.Saldo), u"500.000"_s);
    QStringList saldi;
    for (const QStringList &r : e.Righe)
        if (!r[8].isEmpty())
            saldi << r[8];
    EXPECT_EQ(saldi, (QStringList{u"617.284"_s, u"600.000"_s, u"500.000"_s, u"500.000"_s}));

    auto *f = static_cast<frmEstrattoConto *>(forms::CreaFinestra(u"frmEstrattoConto"_s));
    f->Show();
    QApplication::processEvents();
    digita(f->txtCodiceCliente, u"15"_s);
    esci(f->txtCodiceCliente);
    f->cmbStatoScadenze->setCurrentIndex(0);
    clicca(f->cmdElabora);
    EXPECT_EQ(f->txtTotaleFatture->text().trimmed(), u"517.284"_s);
    EXPECT_EQ(f->txtSaldoSelezione->text().trimmed(), u"500.000"_s);
    f->Unload();
}

// A credit note's bill unified with an invoice's, and the other way round:
// the partita reads as what its amount is, an invoice when the customer owes
// it, a credit note when it is owed to the customer.
TEST_F(Estratti, AUnifiedPartitaIsNamedByTheSignOfItsAmount)
{
    const QDate d(2025, 4, 2);
    const struct {
        const char *nome;
        long prima, seconda;
        double importoPrima, importoSeconda;
        QString riga;
    } casi[] = {
        {"the credit note's bill first", 712, 711, -120, 300, u"    Fattura emessa|712|180,00"_s},
        {"the invoice's bill first", 713, 714, 119.50, -120, u"    Nota di credito emessa|713|-0,50"_s},
    };
    long numero = 700;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ricevuta(numero, u"000013"_s, c.prima, d, c.importoPrima, c.importoPrima, u"RD"_s);
        ricevuta(numero + 1, u"000013"_s, c.seconda, d, c.importoSeconda, c.importoSeconda, u"RD"_s);
        const Scadenze::Unificazione u = Scadenze::UnificaScadenze({numero, numero + 1}, u"RD"_s, QDate(2025, 6, 30));
        ASSERT_TRUE(u.rifiuto.isEmpty()) << u.rifiuto.toStdString();
        numero += 10;   // past the unified bill's number
        QStringList documenti;
        for (const QStringList &r : E::CaricaEstrattoConto(opzioni(u"000013"_s)).Righe)
            if (r[3] == u"del"_s && r[1] == QString::number(c.prima))
                documenti << QStringList{r[0], r[1], r[6]}.join(u'|');
        EXPECT_EQ(documenti, QStringList{c.riga});
        concorda(u"000013"_s);
    }
}

TEST_F(Estratti, TheWindowBuildsTheStatementAndSaysWhenThereIsNone)
{
    auto *f = static_cast<frmEstrattoConto *>(forms::CreaFinestra(u"frmEstrattoConto"_s));
    f->Show();
    QApplication::processEvents();
    EXPECT_EQ(f->cmbStatoScadenze->currentText(), u"Aperte"_s);
    digita(f->txtCodiceCliente, u"999"_s);
    esci(f->txtCodiceCliente);
    EXPECT_TRUE(Messaggio(prompter, 0, u"CODICE CLI/FOR non in archivio!"_s, forms::vbExclamation,
                          u"SCHEDA CLIENTE - Codice cliente/fornitore"_s));
    digita(f->txtCodiceCliente, u"1"_s);
    esci(f->txtCodiceCliente);
    EXPECT_EQ(f->txtRagioneSociale->text(), u"Elettroforniture Lombarde S.p.A."_s);
    clicca(f->cmdElabora);
    EXPECT_EQ(f->grdEstratto->rowCount(), 8);
    EXPECT_EQ(f->txtSaldoSelezione->text(), u"     2.440,00"_s);
    EXPECT_EQ(f->txtSaldo->Text().trimmed(), u"2.440,00"_s);
    prompter.clear();
    f->txtDaData->setText(u"01/01/2026"_s);
    clicca(f->cmdElabora);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Nessun dato da elaborare."_s, forms::vbExclamation, u"Visualizza estratto conto"_s));
}

TEST_F(Estratti, ThePrintHoldsSixtyTwoRowsOnTheFirstPageAndSixtyFourAfter)
{
    for (int i = 0; i < 40; ++i)
        scadenza(100 + i, u"000011"_s, 500 + i, QString(), 10, 0, 0);
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000011"_s));
    ASSERT_EQ(e.Righe.size(), 160);
    StampanteRegistrata stampante;
    clsTiplex t;
    t.setPrintDestination(2);
    FunzioniComuni::IniziaStampa(t);
    ASSERT_TRUE(E::Stampa(t, e.Righe, u"Codice cliente: 000011 Prova"_s, u"400,00"_s, u"Visualizza estratto conto"_s));
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    disegnaPagine(d, u"estratto"_s);
    TestiPagine(d);   // every text on the paper
    ASSERT_EQ(d.pageCount(), 3);
    // The lines of a page below its heading, the footer's line left out.
    auto righe = [&d](int p) {
        std::set<long> y;
        for (const printer::TextItem *it : d.pages[p].texts())
            if (it->y > 5 + 16)
                y.insert(std::lround(it->y * 10));
        return int(y.size()) - 1;
    };
    EXPECT_EQ(righe(0), 1 + 62);   // the counterparty's line, then 62 rows
    EXPECT_EQ(righe(1), 64);
    EXPECT_EQ(righe(2), 160 - 62 - 64);
    EXPECT_TRUE(TestiPagina(d, 0).contains(u"Codice cliente: 000011 Prova"_s));

    clsTiplex vuoto;
    vuoto.setPrintDestination(2);
    FunzioniComuni::IniziaStampa(vuoto);
    EXPECT_FALSE(E::Stampa(vuoto, {{QString(), QString(), QString(), QString(), QString(), QString(), QString()}},
                           QString(), QString(), u"Visualizza estratto conto"_s));
    EXPECT_TRUE(Messaggio(prompter, 0, u"Nessun dato da stampare"_s, forms::vbExclamation, u"Visualizza estratto conto"_s));
    EXPECT_EQ(stampante.stampe.size(), 1);
}

// A series credit note: the series after the number as printed, short or
// long, nothing over anything else on the page.
TEST_F(Estratti, TheSeriesFollowsTheNumberAsPrinted)
{
    scadenza(200, u"000012"_s, 1, u"N"_s, -50, 0, 0);
    scadenza(201, u"000012"_s, 123456, u"N"_s, 70, 0, 0);
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000012"_s));
    StampanteRegistrata stampante;
    clsTiplex t;
    t.setPrintDestination(2);
    FunzioniComuni::IniziaStampa(t);
    ASSERT_TRUE(E::Stampa(t, e.Righe, u"Codice cliente: 000012 Prova"_s, u"20,00"_s, u"Visualizza estratto conto"_s));
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    disegnaPagine(d, u"estratto serie"_s);
    int serie = 0;
    for (const printer::TextItem *it : d.pages[0].texts())
        if (it->text == u"N"_s) {
            ++serie;
            EXPECT_GE(it->x, 5 + 49 - 1e-6);
        }
    EXPECT_EQ(serie, 2);
    const QStringList difetti = pagine::Sovrapposizioni(d);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u"\n"_s).toStdString();
}

// Document numbers of one to six digits with and without a series, amounts
// up to 99.999.999,99 and a running balance past a thousand million: every
// figure whole, once, over nothing; the three amounts of a row keep apart
// where their 13 columns 20 mm apart would run into each other
// ("20.000.000,0010.000.000,00", "Saldo partit10.000.000,00").
TEST_F(Estratti, EveryNumberAndAmountWholeAndApart)
{
    struct Caso {
        long numero;
        const char *serie;
        double importo, pagato;
    };
    const Caso casi[] = {
        {7, "", 1.23, 0.5},           {12, "", 45.67, 20},           {123, "", 890.12, 400},
        {1234, "", 3456.78, 1000},    {12345, "", 90123.45, 30000},   {123456, "", 99999999.99, 20000000},
        {8, "Z", 6.54, 3},            {98, "Z", 32.10, 11},           {987, "Z", 987.65, 333},
        {9876, "Z", 4321.09, 2222},   {98765, "Z", 876543.21, 444444}, {987654, "Z", 98765432.10, 10000000},
    };
    QStringList cifre;
    long progressivo = 300;
    auto maturita = [&](long numero, const QString &serie, double documento, double importo, double pagato,
                        const QDate &data = QDate(2025, 5, 1)) {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(progressivo++)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, u"000030"_s}, {u"Numero Documento"_s, qint64(numero)},
                                     {u"Serie"_s, serie}, {u"Data Documento"_s, data},
                                     {u"Importo Documento"_s, documento}, {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                     {u"Tipo di Effetto"_s, u"RD"_s}, {u"Importo Scadenza"_s, importo},
                                     {u"Importo Pagato"_s, pagato}, {u"Flag Unificata"_s, 0}});
    };
    for (const Caso &c : casi) {
        // Two maturities, one of 1,00: the document's amount on its own row only.
        const QString serie = QString::fromLatin1(c.serie);
        maturita(c.numero, serie, c.importo, c.importo - 1, c.pagato);
        maturita(c.numero, serie, c.importo, 1, 0.01);
        cifre << (serie.isEmpty() ? QString::number(c.numero) : QString::number(c.numero).rightJustified(14) + u' ' + serie).trimmed()
              << FunzioniComuni::FormattaImportoValuta(c.importo) << FunzioniComuni::FormattaImportoValuta(c.importo - 1)
              << FunzioniComuni::FormattaImportoValuta(c.pagato) << FunzioniComuni::FormattaImportoValuta(c.importo - c.pagato - 0.01);
    }
    // Eleven documents before them take the running balance past a thousand
    // million from the start, apart from every figure above.
    for (int i = 0; i < 11; ++i)
        maturita(500 + i, QString(), 91234567.89, 91234567.89, 0, QDate(2025, 4, 1));
    const E::Estratto e = E::CaricaEstrattoConto(opzioni(u"000030"_s));
    StampanteRegistrata stampante;
    clsTiplex t;
    t.setPrintDestination(2);
    FunzioniComuni::IniziaStampa(t);
    const QString saldo = FunzioniComuni::FormattaImportoValuta(e.Saldo);
    ASSERT_GT(saldo.size(), 13);
    ASSERT_TRUE(E::Stampa(t, e.Righe, u"Codice cliente: 000030 Prova"_s, saldo, u"Visualizza estratto conto"_s));
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    disegnaPagine(d, u"estratto cifre"_s);
    // A series follows its number in a text of its own.
    for (QString &c : cifre)
        if (c.contains(u' '))
            c = c.section(u' ', 0, 0);
    // The documents' positions ("Partita n. 7") left out of the count.
    printer::Document senzaPartite = d;
    for (printer::Page &p : senzaPartite.pages)
        std::erase_if(p.items, [](const printer::Item &i) {
            const auto *t = std::get_if<printer::TextItem>(&i);
            return t && t->text.startsWith(u" Partita n."_s);
        });
    EXPECT_TRUE(pagine::CifreInteriSopraNiente(senzaPartite, cifre));
    // The final balance twice: after the last maturity and beside "SALDO PARTITE:".
    EXPECT_EQ(pagine::DoveIntera(d, saldo).size(), 2);
}

} // namespace
