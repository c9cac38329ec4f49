// The commission statement: the net amount due, the lines a test and a
// definitive print take, the settling after the document went out (and
// nothing settled when it did not), the pages of 42 lines, and the window's
// checks and option rules.
#include "fixture.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniStampa.h"
#include "StampaProvvigioni.h"
#include "maturities/Testi.h"
#include "clsTiplex.h"
#include "document.h"
#include "frmStampaProvvigioni.h"
#include "frmTiplexDestinazioneStampa.h"
#include "shell/dialoghi.h"
#include "support/CifreIntere.h"
#include "support/PagineStampa.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "support/StampanteRegistrata.h"
#include <QGroupBox>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using namespace FunzioniComuni;
using vb::Currency;
namespace P = Provvigioni;

namespace {

// A printer that refuses every document.
class StampanteGuastaStampaProvvigioni : public StampanteRegistrata {
public:
    // Only the print result differs from the recording printer, so the statement is composed as
    // usual and the failure comes at the moment the document would go out.
    Result print(const printer::Document &, int, int, bool, QWidget *) override { return Result::Failed; }
};

class StatoProvvigioni : public AziendaScadenze {
protected:
    // A definitive print goes with matured lines only and with the net amount, the same tie the
    // window imposes on its options; a test print takes every kind of line and leaves the net out.
    // The dates span the whole of 2025, so the period excludes none of the lines the tests add.
    static P::OpzioniStampa opzioni(bool definitiva = false)
    {
        P::OpzioniStampa o;
        o.Da = QDate(2025, 1, 1);
        o.A = QDate(2025, 12, 31);
        o.DataStampa = u"30/06/2025"_s;
        o.Definitiva = definitiva;
        o.Tipo = definitiva ? P::TipoProvvigioni::SoloMaturate : P::TipoProvvigioni::Tutte;
        o.Netto = definitiva;
        o.MassEnasarco = Currency(26140);
        return o;
    }
    // The statement printed to the recording printer; the lines printed.
    int stampa(const P::OpzioniStampa &o)
    {
        clsTiplex t;
        t.setPrintDestination(2);
        t.setOrientation(2);
        IniziaStampa(t);
        const int n = P::Stampa(t, o);
        // A statement with nothing to print records no document, and last() must not be called on
        // an empty list. After an earlier print in the same test, last() is still that earlier
        // document.
        if (!stampante.stampe.isEmpty())
            disegnaPagine(stampante.stampe.last(), u"provvigioni"_s);
        return n;
    }
    // The agent's code goes in as a parameter, but the field name is spliced into the SQL, because
    // a column cannot be a parameter; pass only literal field names. The value comes back as text,
    // so whole amounts compare as "50".
    QString totale(const QString &agente, const QString &campo)
    {
        return db.OpenRecordset(u"SELECT [%1] AS T FROM [Anagrafica Agenti] WHERE [Codice Agente] = ?"_s.arg(campo),
                                dao::dbOpenSnapshot, 0, {agente})(u"T"_s)
            .Value()
            .toString();
    }
    QString stampate()
    {
        // Each settled line becomes header.line, as in "1.0 1.1 2.0". The order by header and then
        // line is what lets the tests compare the whole string.
        QStringList r;
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero Provvigione] AS N, [Numero Riga] AS R FROM [Provvigioni Righe] "
                                             "WHERE Stampata = True ORDER BY 1, 2"_s,
                                             dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"N"_s).Value().toString() + u'.' + rs(u"R"_s).Value().toString();
        return r.join(u' ');
    }
    // A header of agent `agente` with `n` matured lines of 100 / 5.
    static void commissione(long numero, const QString &agente, int n)
    {
        aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, qint64(numero)},
                                            {u"Codice Agente"_s, agente},
                                            {u"Tipo documento"_s, u"F"_s},
                                            {u"Numero Doc"_s, qint64(numero)},
                                            {u"Serie Doc"_s, u"A"_s},
                                            {u"Data Documento"_s, QDate(2025, 6, 1)},
                                            {u"Codice Cliente"_s, u"000006"_s}});
        for (int i = 0; i < n; ++i)
            aggiungi(u"Provvigioni Righe"_s, {{u"Numero Provvigione"_s, qint64(numero)},
                                              {u"Numero Riga"_s, i},
                                              {u"Data Scadenza"_s, QDate(2025, 6, 30)},
                                              {u"imponibile"_s, 100},
                                              {u"Provvigione"_s, 5},
                                              {u"Tipo di Pagamento"_s, u"RD"_s},
                                              {u"Maturata"_s, true},
                                              {u"Stampata"_s, false}});
    }

    // Tests count and read the documents in its list, which grows through a test unless the test
    // empties it.
    StampanteRegistrata stampante;
};

TEST(NettoProvvigioni, VatWithholdingOnAShareAndEnasarcoCapped)
{
    // On a commission of 1000 the VAT is 220 and the withholding 20% of half, 100. Enasarco at 10%
    // would be 100: a cap of 50 limits it, giving 1000 + 220 - 100 - 50 = 1070; a cap of 0 means
    // nothing is withheld, not that there is no limit; a cap of 1000 leaves the 100 whole. With a
    // rate of 0 the cap plays no part.
    const struct {
        double enasarco;
        int massimale;
        double attesoEnasarco, attesoNetto;
    } casi[] = {{10, 50, 50, 1070}, {10, 0, 0, 1120}, {10, 1000, 100, 1020}, {0, 50, 0, 1120}};
    for (const auto &c : casi) {
        const P::Netto n = P::CalcolaNetto(Currency(1000), 22, 20, 50, c.enasarco, Currency(c.massimale));
        EXPECT_EQ(n.Iva, Currency(220));
        EXPECT_EQ(n.Ritenuta, Currency(100));
        EXPECT_EQ(n.Enasarco, Currency(c.attesoEnasarco)) << c.massimale;
        EXPECT_EQ(n.NettoDovuto, Currency(c.attesoNetto)) << c.massimale;
    }
    // Each figure as printed, to the company's two decimals, the net their
    // sum: 220,0462, 115,0242 and 85,0178 would make 1.020,2142, printed
    // 1.020,21.
    FunzioniComuni::Contesto().DecimaliImporti = 2;
    const P::Netto n = P::CalcolaNetto(Currency(1000.21), 22, 23, 50, 8.5, Currency(26140));
    EXPECT_EQ(n.Iva, Currency(220.05));
    EXPECT_EQ(n.Ritenuta, Currency(115.02));
    EXPECT_EQ(n.Enasarco, Currency(85.02));
    // 1000,21 + 220,05 - 115,02 - 85,02 = 1020,22, a hundredth more than rounding once at the end.
    // A reader adding up the printed figures must reach the printed net.
    EXPECT_EQ(n.NettoDovuto, Currency(1020.22));
}

TEST_F(StatoProvvigioni, ATestPrintChangesNothingAndShowsTheCreditNoteNegative)
{
    EXPECT_EQ(stampa(opzioni()), 3);   // the unsettled lines of both agents
    EXPECT_EQ(stampate(), u"1.0"_s);
    EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"0"_s);
    ASSERT_EQ(stampante.stampe.size(), 1);
    const QList<QStringList> pagine = TestiPagine(stampante.stampe[0]);
    ASSERT_EQ(pagine.size(), 2);   // each agent on a page of its own
    EXPECT_EQ(pagine[0][0], u" STAMPA PROVVIGIONI "_s);
    EXPECT_EQ(pagine[0][1], u"Data: 30/06/2025  Pag.    1"_s);
    EXPECT_TRUE(pagine[0].contains(u" 000001 Elettroforniture Lombarde S.p.A.         31/03/2025 RB       2 F    12   "
                                   "31/01/2025       1.000,00          50,00 Si"_s))
        << pagine[0].join(u'\n').toStdString();
    // value(0) gives an empty string when no row names the customer, so the check below fails with
    // a message instead of reading past the list.
    const QString nota = pagine[1].filter(u"Rossetti"_s).value(0);
    // The slice covers the two amount columns, 14 characters for the taxable amount and 15 for the
    // commission, so it checks alignment as well as sign. The note is the only line of its agent,
    // which is why the totals below repeat the same figures.
    EXPECT_EQ(nota.mid(92, 29), u"       -200,00         -10,00"_s) << nota.toStdString();
    EXPECT_TRUE(pagine[1].contains(u"                                                                                     Totali "
                                   "       -200,00         -10,00"_s));
}

TEST_F(StatoProvvigioni, ADefinitivePrintSettlesOnceAndRaisesTheTotals)
{
    EXPECT_EQ(stampa(opzioni(true)), 2);   // matured only: line 1 of the invoice and the credit note
    EXPECT_EQ(stampate(), u"1.0 1.1 2.0"_s);
    EXPECT_EQ(totale(u"000001"_s, u"Imponibile provvigioni"_s), u"1000"_s);
    EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"50"_s);
    // A credit note lowers the running total, which may go below zero.
    EXPECT_EQ(totale(u"000002"_s, u"Provvigioni maturate"_s), u"-10"_s);
    // Page 0 belongs to agent 000001. With the figures below, the net is 50 + 11 - 5,75 - 4,25 =
    // 51,00.
    const QStringList pagina = TestiPagina(stampante.stampe[0], 0);
    // T 50: VAT 22% 11, withholding 23% on 50% 5,75, Enasarco 8,5% 4,25.
    EXPECT_TRUE(pagina.contains(QString(94, u' ') + u"NETTO DOVUTO          51,00"_s))
        << pagina.join(u'\n').toStdString();

    // The first print left no matured line unsettled, so repeating it must find nothing: no second
    // document, and no second addition to the totals.
    prompter.clear();
    EXPECT_EQ(stampa(opzioni(true)), 0);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Nessun dato da stampare"_s, forms::vbExclamation, u"Stampa provvigioni"_s));
    EXPECT_EQ(stampante.stampe.size(), 1);
    EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"50"_s);
}

// A document stores a commission with up to four decimals (10 % of 1.111,11
// is 111,111): the statement's totals, its net amount due and the agent's
// running totals add the amounts as the lines print them, in a test print and
// in a definitive one.
TEST_F(StatoProvvigioni, TotalsAndRunningTotalsAddTheAmountsAsPrinted)
{
    // The stored commissions are 111,111, 222,222 and 444,444. Added as stored they make 777,777,
    // which would print as 777,78; added as printed they make 777,77, the figure expected in the
    // totals and in the registry.
    const struct {
        const char *nome;
        bool definitiva;
        double imponibileAgente, provvigioniAgente;   // the running totals after the print
    } casi[] = {{"Senza aggiornamento", false, 0, 0}, {"Con aggiornamento", true, 7777.77, 777.77}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TestCompany::clearTable(u"Provvigioni Righe"_s);
        TestCompany::clearTable(u"Provvigioni Testate"_s);
        // Without this reset the definitive case would start from whatever total the agent already
        // had, and the expected values are absolute.
        db.Execute(u"UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 0, [Imponibile provvigioni] = 0"_s);
        aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, qint64(1)}, {u"Codice Agente"_s, u"000003"_s},
                                            {u"Tipo documento"_s, u"F"_s}, {u"Numero Doc"_s, qint64(123456)},
                                            {u"Serie Doc"_s, u"Z"_s}, {u"Data Documento"_s, QDate(2025, 6, 1)},
                                            {u"Codice Cliente"_s, u"000006"_s}});
        const double imponibili[] = {1111.11, 2222.22, 4444.44};
        for (int i = 0; i < 3; ++i)
            aggiungi(u"Provvigioni Righe"_s, {{u"Numero Provvigione"_s, qint64(1)}, {u"Numero Riga"_s, i},
                                              {u"Data Scadenza"_s, QDate(2025, 6, 30)}, {u"imponibile"_s, Currency(imponibili[i])},
                                              {u"Provvigione"_s, Currency(imponibili[i] / 10)}, {u"Tipo di Pagamento"_s, u"RD"_s},
                                              {u"Maturata"_s, true}, {u"Stampata"_s, false}});
        stampante.stampe.clear();
        // An assertion that stops the test, because last() below needs a document to exist.
        ASSERT_EQ(stampa(opzioni(c.definitiva)), 3);
        const QStringList pagina = TestiPagina(stampante.stampe.last(), 0);
        // The " Si" after the amount ties the match to the commission column: the taxable 1.111,11
        // also contains the text 111,11.
        for (const char *provvigione : {"111,11", "222,22", "444,44"})
            EXPECT_EQ(pagina.filter(QString::fromLatin1(provvigione) + u" Si"_s).size(), 1) << provvigione;
        // The totals row ends in " +" only when the print also updates the agent's totals.
        EXPECT_TRUE(pagina.contains(QString(85, u' ') + u"Totali       7.777,77         777,77"_s + (c.definitiva ? u" +"_s : QString())))
            << pagina.join(u'\n').toStdString();
        // Each deduction starts from the printed total 777,77 and is rounded before the sum: 22%
        // is 171,1094, 23% of half is 89,4436, and 8,5% is 66,1105.
        if (c.definitiva) {
            // 777,77 + 171,11 - 89,44 - 66,11
            EXPECT_TRUE(pagina.contains(QString(94, u' ') + u"NETTO DOVUTO         793,33"_s)) << pagina.join(u'\n').toStdString();
        }
        EXPECT_DOUBLE_EQ(totale(u"000003"_s, u"Imponibile provvigioni"_s).replace(u',', u'.').toDouble(), c.imponibileAgente);
        EXPECT_DOUBLE_EQ(totale(u"000003"_s, u"Provvigioni maturate"_s).replace(u',', u'.').toDouble(), c.provvigioniAgente);
    }
}

TEST_F(StatoProvvigioni, APrinterFailureOrALineSettledMeanwhileSettlesNothing)
{
    {
        // The printer is not handed to the statement: declaring it is enough to put it in use. The
        // inner block ends its life before the second half of the test prints again.
        StampanteGuastaStampaProvvigioni guasta;
        EXPECT_THROW(stampa(opzioni(true)), std::exception);
    }
    // Marking the lines and raising the totals come after the document has gone out, so a refused
    // print leaves both as they were.
    EXPECT_EQ(stampate(), u"1.0"_s);
    EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"0"_s);

    // Another station settles the credit note while the statement prints.
    P::PrimaDiSaldare = [this] { db.Execute(u"UPDATE [Provvigioni Righe] SET Stampata = True WHERE [Numero Provvigione] = 2"_s); };
    EXPECT_EQ(stampa(opzioni(true)), 2);
    // The hook outlives the test and captures this; left in place, it would run in a later test on
    // a destroyed fixture.
    P::PrimaDiSaldare = nullptr;
    EXPECT_EQ(stampate(), u"1.0"_s);
    EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"0"_s);
    EXPECT_FALSE(prompter.shown.isEmpty());
}

// Another station, a process of its own, raises a line from 5 to 500 while
// the definitive statement prints, at the moment the test chooses: before
// the statement reads the line, which is then printed and settled at 500;
// after, when the statement printed 5: that line stays unsettled at 500 for
// the next statement and is named, the others are settled, and the agent's
// totals grow by the lines settled only.
TEST_F(StatoProvvigioni, ALineChangedElsewhereDuringADefinitivePrintIsSettledOnlyAsPrinted)
{
    const auto alza = [](int numero) {
        return QStringList{u"UPDATE [Provvigioni Righe] SET Provvigione = 500 WHERE [Numero Provvigione] = %1 AND [Numero Riga] = 0"_s.arg(numero)};
    };
    SalvataggioAltrove alza10(alza(10)), alza11(alza(11));
    db = FunzioniComuni::Contesto().DbAzienda;
    const struct {
        AltraStazione &altra;      // raises line 0 of its header as the second header is reached
        QString stampate;
        const char *maturate;
        QStringList variate;
    } casi[] = {
        {alza11, u"10.0 10.1 10.2 11.0 11.1 11.2"_s, "525", {}},
        {alza10, u"10.1 10.2 11.0 11.1 11.2"_s, "25", {u"Provvigione n. 10, riga 0"_s}},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.stampate.toStdString());
        TestCompany::clearTable(u"Provvigioni Righe"_s);
        TestCompany::clearTable(u"Provvigioni Testate"_s);
        db.Execute(u"UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 0, [Imponibile provvigioni] = 0"_s);
        commissione(10, u"000001"_s, 3);
        commissione(11, u"000001"_s, 3);
        prompter.clear();
        clsTiplex t;
        t.setPrintDestination(2);
        t.setOrientation(2);
        IniziaStampa(t);
        // The negative start makes the check on the save fail also when the second header is never
        // reached and the other station never runs.
        int intestazioni = 0, salvata = -2;
        EXPECT_EQ(P::Stampa(t, opzioni(true),
                            [&](const QString &) {
                                // The statement's read of the file let go, as a repaint with its events would.
                                if (++intestazioni == 2) {
                                    dao::DBEngine::releaseBeforeEvents();
                                    salvata = caso.altra.esegui();
                                }
                            }),
                  6);
        ASSERT_GE(salvata, 0) << "the other station's save was refused";
        EXPECT_EQ(stampate(), caso.stampate);
        EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), QString::fromUtf8(caso.maturate));
        // The page shows 500 only where the change came before the read; in the other case the row
        // was printed at 5 and must not have been altered.
        EXPECT_EQ(TestiPagina(stampante.stampe.last(), 0).filter(u"         500,00 Si"_s).size(), caso.variate.isEmpty() ? 1 : 0);
        if (caso.variate.isEmpty()) {
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.shown.value(0).prompt.toStdString();
        } else {
            // A changed line is reported in one message listing every line left out, so the user
            // knows what the next statement will carry.
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].prompt,
                      QString::fromUtf8(Scadenze::Testi::kProvvigioniVariate) + u'\r' + caso.variate.join(u'\r'));
        }
    }
}

// A commission whose line numbers have a gap (0, 1, 3: a statement or an
// older file can leave one): the statement prints and settles every line,
// the one past the gap by its own number, whether or not another station
// wrote meanwhile.
TEST_F(StatoProvvigioni, LinesPastAGapInTheirNumbersArePrintedAndSettled)
{
    // The other station writes to agent 000002, who has no lines here. The file changes during the
    // print while nothing printed does, so the outcome must match the quiet run.
    SalvataggioAltrove altrove({u"UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 0 WHERE [Codice Agente] = '000002'"_s});
    db = FunzioniComuni::Contesto().DbAzienda;
    const auto conGap = [this] {
        TestCompany::clearTable(u"Provvigioni Righe"_s);
        TestCompany::clearTable(u"Provvigioni Testate"_s);
        db.Execute(u"UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 0, [Imponibile provvigioni] = 0"_s);
        commissione(10, u"000001"_s, 4);
        db.Execute(u"DELETE FROM [Provvigioni Righe] WHERE [Numero Provvigione] = 10 AND [Numero Riga] = 2"_s);
    };
    for (const bool altraScrittura : {false, true}) {
        SCOPED_TRACE(altraScrittura ? "another station wrote meanwhile" : "nobody else wrote");
        conGap();
        clsTiplex t;
        t.setPrintDestination(2);
        t.setOrientation(2);
        IniziaStampa(t);
        // Starts at 0, unlike in the test above, because the run without the other station must
        // pass the same check.
        int salvata = 0;
        EXPECT_EQ(P::Stampa(t, opzioni(true),
                            [&](const QString &) {
                                if (altraScrittura) {
                                    dao::DBEngine::releaseBeforeEvents();
                                    salvata = altrove.esegui();
                                }
                            }),
                  3);
        ASSERT_GE(salvata, 0);
        EXPECT_EQ(stampate(), u"10.0 10.1 10.3"_s);
        // Three lines of 5; a line past the gap that was skipped would leave 10.
        EXPECT_EQ(totale(u"000001"_s, u"Provvigioni maturate"_s), u"15"_s);
    }
}

TEST_F(StatoProvvigioni, AnAgentMissingFromTheRegistryIsPrintedButNotSettled)
{
    // Code 000099 has no record in the agents' registry, so there are no running totals to raise
    // for it.
    commissione(10, u"000099"_s, 1);
    EXPECT_EQ(stampa(opzioni(true)), 3);
    EXPECT_EQ(stampate(), u"1.0 1.1 2.0"_s);
    // Each agent opens a page, so this one is on the third. Its heading shows the code, with
    // blanks where the name would be.
    EXPECT_TRUE(TestiPagina(stampante.stampe[0], 2).contains(u" Cod. Agente : 000099"_s + QString(102, u' ')));
}

TEST_F(StatoProvvigioni, FortyTwoLinesFillAPageAndTheNextOpensWithHeadingAndABlankLine)
{
    TestCompany::clearTable(u"Provvigioni Righe"_s);
    TestCompany::clearTable(u"Provvigioni Testate"_s);
    commissione(1, u"000003"_s, 40);   // 3 heading lines + 39 on the first page, 1 more after
    P::OpzioniStampa o = opzioni();
    // A blank line, the agent's heading and another blank take 3 of the 42 lines, leaving 39 for
    // maturities; the fortieth opens page two.
    EXPECT_EQ(stampa(o), 40);
    const QList<QStringList> pagine = TestiPagine(stampante.stampe[0]);
    ASSERT_EQ(pagine.size(), 2);
    // Four heading texts, the agent's heading, 39 lines (42 counted with the
    // two blank lines), the footer's two.
    EXPECT_EQ(pagine[0].size(), 4 + 1 + 39 + 2);
    EXPECT_EQ(pagine[0].last(), QString(110, u' ') + u"Segue --->"_s);
    ASSERT_EQ(pagine[1].size(), 4 + 1 + 2);   // the last line and the totals
    EXPECT_EQ(pagine[1][1], u"Data: 30/06/2025  Pag.    2"_s);
    // The text right after the page heading is already a maturity row: the agent's heading is not
    // repeated on a continuation page.
    EXPECT_TRUE(pagine[1][4].startsWith(u" 000006 Veneta"_s));
    // After the heading a blank line, as before the agent's heading.
    const auto &d = stampante.stampe[0];
    // Compares heights because a blank line leaves no text to look for. The small tolerance
    // absorbs floating-point differences.
    EXPECT_NEAR(d.pages[1].texts()[4]->y, d.pages[0].texts()[4]->y, 0.1);
}

// Document numbers of one to six digits with and without a series, maturity
// numbers of up to six, amounts up to 99.999.999,99 and an agent's totals and
// net amount past a thousand million: every figure whole, once, over nothing
// (123456/Z once printed as "123456/").
TEST_F(StatoProvvigioni, EveryNumberAndAmountWhole)
{
    TestCompany::clearTable(u"Provvigioni Righe"_s);
    TestCompany::clearTable(u"Provvigioni Testate"_s);
    struct Caso {
        qint64 numero;
        const char *serie;
        long effetto;
        double imponibile, provvigione;
        const char *atteso;     // the document's number as printed
    };
    // Numbers grow by a digit from row to row, first without a series and then with one, so every
    // width of the column is tried. A maturity number of 0 stands for none.
    const Caso casi[] = {
        {7, "", 0, 1.23, 0.12, "7"},                       {12, "", 31, 45.67, 4.56, "12"},
        {123, "", 0, 890.12, 89.01, "123"},                {1234, "", 4321, 3456.78, 345.67, "1234"},
        {12345, "", 54321, 90123.45, 9012.34, "12345"},    {123456, "", 654321, 99999999.99, 9999999.98, "123456"},
        {8, "Z", 0, 6.54, 0.65, "8/Z"},                    {98, "Z", 0, 32.10, 3.21, "98/Z"},
        {987, "Z", 0, 987.65, 98.76, "987/Z"},             {9876, "Z", 0, 4321.09, 432.10, "9876/Z"},
        {98765, "Z", 0, 876543.21, 87654.32, "98765/Z"},   {987654, "Z", 0, 98765432.10, 9876543.20, "987654/Z"},
    };
    QStringList cifre;
    Currency imponibili, provvigioni;
    long numero = 1;
    // Returns the number just used and moves on, so the caller can attach lines to the header it
    // has created.
    auto testata = [&](qint64 doc, const QString &serie) {
        aggiungi(u"Provvigioni Testate"_s, {{u"Numero Provvigione"_s, qint64(numero)}, {u"Codice Agente"_s, u"000001"_s},
                                            {u"Tipo documento"_s, u"F"_s}, {u"Numero Doc"_s, doc}, {u"Serie Doc"_s, serie},
                                            {u"Data Documento"_s, QDate(2025, 6, 1)}, {u"Codice Cliente"_s, u"000006"_s}});
        return numero++;
    };
    auto riga = [&](long testata, int n, long effetto, double imponibile, double provvigione) {
        aggiungi(u"Provvigioni Righe"_s, {{u"Numero Provvigione"_s, qint64(testata)}, {u"Numero Riga"_s, n},
                                          {u"Data Scadenza"_s, QDate(2025, 6, 30)}, {u"imponibile"_s, imponibile},
                                          {u"Provvigione"_s, provvigione}, {u"Tipo di Pagamento"_s, u"RB"_s},
                                          {u"Numero Effetto"_s, qint64(effetto)}, {u"Maturata"_s, true}, {u"Stampata"_s, false}});
        // Summed as Currency, in exact decimals, because in doubles the totals past a thousand
        // million could drift from the printed cents.
        imponibili += Currency(imponibile);
        provvigioni += Currency(provvigione);
    };
    for (const Caso &c : casi) {
        riga(testata(c.numero, QString::fromLatin1(c.serie)), 0, c.effetto, c.imponibile, c.provvigione);
        cifre << QString::fromLatin1(c.atteso) << FormattaImportoValuta(c.imponibile) << FormattaImportoValuta(c.provvigione);
        // A zero is not added to the figures sought on the page.
        if (c.effetto)
            cifre << QString::number(c.effetto);
    }
    // Eleven lines more take the agent's totals past a thousand million.
    const long grande = testata(555, QString());
    for (int i = 0; i < 11; ++i)
        riga(grande, i, 0, 99876543.21, 91234567.89);
    // At this size 8,5% is far above 26140, so the cap decides Enasarco and the net stays past a
    // thousand million.
    const P::Netto n = P::CalcolaNetto(provvigioni, 22, 23, 50, 8.5, Currency(26140));
    cifre << FormattaImportoValuta(imponibili) << FormattaImportoValuta(provvigioni) << FormattaImportoValuta(n.Iva)
          << FormattaImportoValuta(n.Ritenuta) << FormattaImportoValuta(n.NettoDovuto);
    P::OpzioniStampa o = opzioni();
    // Asks for the net on a test print, so its wide figures reach the page without settling
    // anything.
    o.Netto = true;
    EXPECT_EQ(stampa(o), 12 + 11);
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    EXPECT_TRUE(pagine::CifreInteriSopraNiente(d, cifre));
    // A document number that lost its series would show up as this text ending in the slash.
    EXPECT_TRUE(pagine::DoveIntera(d, u"987654/"_s).isEmpty());
}

TEST_F(StatoProvvigioni, TheWindowChecksItsFieldsAndTiesItsOptions)
{
    // The window is created by name, and static_cast does not check the type: the name and the
    // class must agree.
    auto *f = static_cast<frmStampaProvvigioni *>(forms::CreaFinestra(u"frmStampaProvvigioni"_s));
    f->Show();
    QApplication::processEvents();
    EXPECT_TRUE(f->optSenzaAgg->isChecked());
    EXPECT_TRUE(f->optTutte->isChecked());
    EXPECT_FALSE(f->chkStampaNetto->isChecked());
    // Choosing the update fixes the other options: matured lines only, net amount included, and
    // both locked.
    f->optConAgg->setChecked(true);
    EXPECT_TRUE(f->optSoloMat->isChecked());
    EXPECT_FALSE(f->fraTipoProv->isEnabled());
    EXPECT_TRUE(f->chkStampaNetto->isChecked());
    EXPECT_FALSE(f->chkStampaNetto->isEnabled());
    // Going back to a print without update frees the choice of lines but not yet the net box. That
    // opens only when all lines are chosen, and it keeps its tick.
    f->optSenzaAgg->setChecked(true);
    EXPECT_TRUE(f->fraTipoProv->isEnabled());
    EXPECT_FALSE(f->chkStampaNetto->isEnabled());
    f->optTutte->setChecked(true);
    EXPECT_TRUE(f->chkStampaNetto->isEnabled());
    EXPECT_TRUE(f->chkStampaNetto->isChecked());

    // Each row breaks one rule, and the focus must land on the field to correct. The agents'
    // message ends in an exclamation mark and the dates' in a full stop, so the two cannot be
    // confused.
    const struct {
        const char *da, *a, *agenteDa, *agenteA, *messaggio, *campo;
    } casi[] = {
        {"", "31/12/2025", "", "", "Campo obbligatorio.", "txtStampaDa"},
        {"01/01/2025", "", "", "", "Campo obbligatorio.", "txtStampaFinoA"},
        {"01/01/2025", "31/12/2025", "000002", "000001", "Valore inferiore al precedente!", "txtACodice"},
        {"01/06/2025", "31/05/2025", "", "", "Valore inferiore al precedente.", "txtStampaFinoA"},
    };
    for (const auto &c : casi) {
        // All four fields are rewritten for each row, so nothing from the previous one can trigger
        // a different message.
        f->txtStampaDa->setText(QString::fromLatin1(c.da));
        f->txtStampaFinoA->setText(QString::fromLatin1(c.a));
        f->txtDaCodice->setText(QString::fromLatin1(c.agenteDa));
        f->txtACodice->setText(QString::fromLatin1(c.agenteA));
        prompter.clear();
        f->cmdStampa_Click();
        // Focus changes may still be queued as events, so they are processed before the focus is
        // read.
        QApplication::processEvents();
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromLatin1(c.messaggio), forms::vbExclamation, u"Stampa provvigioni"_s));
        EXPECT_EQ(fuoco(), QString::fromLatin1(c.campo));
    }
    // An initial agent with no final one prints from there on.
    f->txtStampaDa->setText(u"01/01/2025"_s);
    f->txtStampaFinoA->setText(u"31/12/2025"_s);
    f->txtDaCodice->setText(u"000002"_s);
    f->txtACodice->clear();
    prompter.clear();
    // The answer to the destination dialog is prepared before the click, because the click does
    // not return until that dialog is closed.
    nelDialogo([](QDialog *d) {
        auto *dest = qobject_cast<frmTiplexDestinazioneStampa *>(d);
        ASSERT_TRUE(dest);
        dest->optTipoStampa[0]->setChecked(true);
        dest->cmdOk->click();
    });
    f->cmdStampa_Click();
    // Nothing was cleared since the test began, so a single document also shows that the four
    // refused attempts printed nothing.
    ASSERT_EQ(stampante.stampe.size(), 1);
    // One page means one agent: 000001, below the initial code, is left out, and 000002 is the
    // only other with lines.
    EXPECT_EQ(TestiPagine(stampante.stampe[0]).size(), 1);
    EXPECT_EQ(f->pannello->text(), u"Elaborazione completata - stampa in corso"_s);
}

} // namespace
