// The maturities print: the filters in their order, the ageing classes from
// the print date, the body line, the counterparty and final totals in the
// account currency, the paging thresholds and the window's checks.
#include "fixture.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniStampa.h"
#include "StampaScadenzario.h"
#include "clsTiplex.h"
#include "document.h"
#include "frmStampaScadenzario.h"
#include "support/CifreIntere.h"
#include "support/PagineStampa.h"
#include "support/StampanteRegistrata.h"
#include <QMap>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;
namespace S = Scadenzario;

namespace {

// The fixed print date that the tests share. Offsets from it, such as P.addDays(30), give the same
// ageing class on whatever day the suite runs.
const QDate P(2025, 3, 31);

// The baseline is a customer maturity of 100, with nothing set as paid, that passes a filter
// holding only the print date. A case that changes one field therefore shows the effect of that
// field alone. It falls due on the print date itself unless told otherwise.
Scadenza scadenza(const QDate &d = P, const QString &tipo = u"RB"_s)
{
    Scadenza s;
    s.NumeroProgressivo = 7;
    s.Tipo = u"CL"_s;
    s.CodiceCliente = u"000005"_s;
    s.DataScadenza = d;
    s.TipoEffetto = tipo;
    s.ImportoScadenza = Currency(100);
    return s;
}

// Only the print date is set. The other members keep their defaults, which the "plain" case below
// shows to restrict nothing for the baseline maturity.
S::Filtro filtro()
{
    S::Filtro f;
    f.DataStampa = P;
    return f;
}

// Stands in for the registry lookup that S::Tiene calls to learn a counterparty's group. It
// ignores its first argument and knows one code, 000005, the one scadenza() uses, so group ranges
// can be tested without a database.
std::optional<QString> gruppo5(const QString &, const QString &codice)
{
    if (codice == u"000005"_s)
        return u"5"_s;
    return std::nullopt;   // no registry record
}

TEST(ClassiEta, FromThePrintDate)
{
    // The offsets sit at the edges of the classes. The upper limit of a class is exclusive: 29
    // days ahead is still "A 30 GG" while 30 already falls in "A 60 GG", and 360 is the first day
    // of "OLTRE 360 GG". The print date itself, offset 0, is not expired here.
    const std::pair<int, const char *> casi[] = {{-1, "SCADUTO"},   {0, "A 30 GG"},     {29, "A 30 GG"},
                                                 {30, "A 60 GG"},   {89, "A 90 GG"},    {119, "A 120 GG"},
                                                 {359, "A 360 GG"}, {360, "OLTRE 360 GG"}};
    for (const auto &[giorni, classe] : casi)
        EXPECT_EQ(S::ClasseEta(P.addDays(giorni), P), QString::fromLatin1(classe)) << giorni;
}

TEST(FiltriScadenzario, EachFilterInItsOrder)
{
    // A case changes the baseline maturity and filter through prepara, and tiene says whether the
    // maturity must survive. The name appears in the failure message, as the loop gives no other
    // clue to the failing row.
    struct Caso {
        const char *nome;
        std::function<void(Scadenza &, S::Filtro &)> prepara;
        bool tiene;
    };
    // The period filter and the ageing class treat the print date differently. A maturity due on P
    // is kept by both Scaduto and Giorni30, though ClasseEta puts it in "A 30 GG" only. Giorni60
    // does not include the nearer days: it refuses the same maturity instead of meaning "up to
    // 60".
    const Caso casi[] = {
        {"plain", [](Scadenza &, S::Filtro &) {}, true},
        {"cash never", [](Scadenza &s, S::Filtro &) { s.TipoEffetto = u"CO"_s; }, false},
        {"cash never, even chosen", [](Scadenza &s, S::Filtro &f) { s.TipoEffetto = u"CO"_s; f.Tutte = true; }, false},
        {"cancelled by a unification", [](Scadenza &s, S::Filtro &) { s.FlagUnificata = 2; }, false},
        {"unified", [](Scadenza &s, S::Filtro &) { s.FlagUnificata = 1; }, true},
        {"only unpaid, not unpaid", [](Scadenza &, S::Filtro &f) { f.SoloInsoluti = true; }, false},
        {"only unpaid, unpaid", [](Scadenza &s, S::Filtro &f) { f.SoloInsoluti = true; s.Insoluto = true; }, true},
        {"paid: residue 0", [](Scadenza &s, S::Filtro &) { s.ImportoPagato = s.ImportoScadenza; }, false},
        {"paid, all of them", [](Scadenza &s, S::Filtro &f) { s.ImportoPagato = s.ImportoScadenza; f.Tutte = true; }, true},
        {"due on P is expired", [](Scadenza &, S::Filtro &f) { f.TipoPeriodo = S::Periodo::Scaduto; }, true},
        {"due on P is within 30", [](Scadenza &, S::Filtro &f) { f.TipoPeriodo = S::Periodo::Giorni30; }, true},
        {"due on P is not within 60", [](Scadenza &, S::Filtro &f) { f.TipoPeriodo = S::Periodo::Giorni60; }, false},
        {"expired S.B.F. without SB", [](Scadenza &, S::Filtro &f) { f.TipoPeriodo = S::Periodo::ScadutoSBF; }, false},
        {"expired S.B.F.",
         [](Scadenza &s, S::Filtro &f) {
             // The period and the presentation are both needed. The previous case has the same due
             // date and the same period but no "SB", and is refused.
             f.TipoPeriodo = S::Periodo::ScadutoSBF;
             s.TipoPresentazione = u"SB"_s;
         },
         true},
        {"beyond 360", [](Scadenza &s, S::Filtro &f) { f.TipoPeriodo = S::Periodo::Oltre; s.DataScadenza = P.addDays(360); }, true},
        {"group in range", [](Scadenza &, S::Filtro &f) { f.DaGruppo = u"1"_s; f.AGruppo = u"9"_s; }, true},
        {"group below", [](Scadenza &, S::Filtro &f) { f.DaGruppo = u"6"_s; }, false},
        {"no registry record is outside a range",
         [](Scadenza &s, S::Filtro &f) {
             // The code 000099 makes gruppo5 return no group. One bound is enough to exclude such
             // a maturity, even an upper bound as wide as 999.
             s.CodiceCliente = u"000099"_s;
             f.AGruppo = u"999"_s;
         },
         false},
        {"payment type chosen", [](Scadenza &, S::Filtro &f) { f.TipoPagamento = 2; }, true},
        {"another payment type", [](Scadenza &, S::Filtro &f) { f.TipoPagamento = 1; }, false},
        {"suppliers only", [](Scadenza &, S::Filtro &f) { f.TipoScadenze = 2; }, false},
        {"code range", [](Scadenza &, S::Filtro &f) { f.DaCodice = u"000006"_s; }, false},
        {"presentation", [](Scadenza &s, S::Filtro &f) { f.TipoPresentazione = 2; s.TipoPresentazione = u"IN"_s; }, true},
        {"due-date range", [](Scadenza &, S::Filtro &f) { f.AData = P.addDays(-1); }, false},
    };
    for (const Caso &c : casi) {
        // Both objects are rebuilt for each case, so what one prepara changes cannot reach the
        // next.
        Scadenza s = scadenza();
        S::Filtro f = filtro();
        c.prepara(s, f);
        EXPECT_EQ(S::Tiene(s, f, gruppo5), c.tiene) << c.nome;
    }
}

// Adds a recording printer to the company data of the base fixture. GoogleTest builds a new
// fixture object for each test, so the recorded prints start from none every time.
class StampaScadenze : public AziendaScadenze {
protected:
    // Runs the whole print and returns the texts of the pages, one list per page. The destination
    // and orientation are set before IniziaStampa, and that before S::Stampa. The parameter attese
    // is the number of maturities the print must report, not of pages or lines.
    QList<QStringList> stampa(const S::Filtro &f, int attese)
    {
        clsTiplex t;
        t.setPrintDestination(2);
        t.setOrientation(2);
        FunzioniComuni::IniziaStampa(t);
        // EXPECT rather than ASSERT, because the fatal GoogleTest macros can be used only in
        // functions returning void.
        EXPECT_EQ(S::Stampa(t, f), attese);
        // When the filters leave nothing, no document is recorded, and last() must not be called
        // on an empty list.
        if (stampante.stampe.isEmpty())
            return {};
        disegnaPagine(stampante.stampe.last(), u"scadenzario"_s);
        return TestiPagine(stampante.stampe.last());
    }
    StampanteRegistrata stampante;
};

TEST_F(StampaScadenze, ByCodeWithTheTotalsOfEachCounterpartyAndTheLastOne)
{
    S::Filtro f = filtro();
    // Orders the print by counterparty, which also brings in a totals line after each one. Without
    // it the print goes by due date and has only the final totals.
    f.PerCodice = true;
    const QList<QStringList> pagine = stampa(f, 10);
    // Fatal, so that the indexing below does not run on missing pages.
    ASSERT_EQ(pagine.size(), 2);
    // The pages are joined into one list so that the offsets between a line and its totals can be
    // followed by index.
    QStringList p;
    for (const QStringList &pagina : pagine)
        p += pagina;
    EXPECT_EQ(p[0], u" STAMPA SCADENZARIO - Scadenze non pagate o parzialmente pagate"_s);
    // A filter left unset is printed as a word, not as a blank: "Tutti", "Iniziale", "Finale",
    // "Primo", "Ultimo".
    EXPECT_EQ(p[2], u"Tipo Pres.:Tutti  Tipo Pag.:Tutti  Periodo:Tutti  Da data:Iniziale  A data:Finale  Da codice:Primo  "
                    "A codice:Ultimo"_s);
    // A foreign maturity: its own amount and symbol on its line, converted in the totals.
    const QString svizzera = p.filter(u"Lumi"_s).value(0);
    // The body line has fixed columns, and the checks below depend on them: rate from 81,
    // receivable from 96, payable from 112, the last two 15 wide. The payable column ends the
    // line: 112 + 15 = 127.
    EXPECT_EQ(svizzera.size(), 127);
    EXPECT_EQ(svizzera.mid(81, 8).trimmed(), u"0,9434"_s);
    EXPECT_EQ(svizzera.mid(96, 15), u"       2.000,00"_s) << svizzera.toStdString();
    const int i = int(p.indexOf(svizzera));
    EXPECT_TRUE(p[i + 2].startsWith(u"SALDO ATTIVO  = "_s)) << p[i + 2].toStdString();
    // The amount is divided by the rate: 2.000,00 / 0,9434 = 2.119,9915, which gives 2.119,99.
    EXPECT_TRUE(p[i + 2].contains(u"2.119,99"_s)) << p[i + 2].toStdString();
    // The last counterparty's totals, then the final ones.
    const int finale = int(p.indexOf(p.filter(u"SALDO FINALE"_s).value(0)));
    // A missing final line would give -1 from indexOf, and the finale - 2 below would then be
    // outside the list.
    ASSERT_GT(finale, 3);
    EXPECT_TRUE(p[finale - 2].startsWith(u"SALDO ATTIVO  = "_s));
    EXPECT_TRUE(p[finale - 2].contains(u"1.940,00"_s)) << p[finale - 2].toStdString();
    // A payable maturity in the payable column, without its sign.
    const QString passiva = p.filter(u"Plastiche"_s).value(0);
    EXPECT_EQ(passiva.mid(112, 15), u"       1.200,00"_s);
    // The receivable column stays blank, so a maturity shows its amount on one side only.
    EXPECT_TRUE(passiva.mid(96, 15).trimmed().isEmpty());
    EXPECT_FALSE(p.join(u'\n').contains(u"Rossetti Arredamenti S.r.l.  Rim.Dir. 05/03/25"_s));   // the cash row
}

// Three maturities of 100 francs at the rate 3: 33,33 each in the account
// currency, and the counterparty's and the final totals add those.
TEST_F(StampaScadenze, TheTotalsAddEachMaturityInTheAccountCurrencyToItsDecimals)
{
    for (int i = 0; i < 3; ++i)
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qint64(9001 + i)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, u"000099"_s}, {u"Ragione Sociale"_s, u"Franchi Tre"_s},
                                     {u"Data Scadenza"_s, P}, {u"Tipo di Effetto"_s, u"RD"_s},
                                     {u"Importo Scadenza"_s, Currency(100)}, {u"Importo Pagato"_s, Currency(0)},
                                     {u"Codice valuta"_s, u"05"_s}, {u"Cambio"_s, 3.0}});
    S::Filtro f = filtro();
    f.PerCodice = true;
    // Equal bounds select the single code 000099, which keeps the fixture's own maturities out of
    // the count and the totals.
    f.DaCodice = f.ACodice = u"000099"_s;
    const QList<QStringList> pagine = stampa(f, 3);
    ASSERT_EQ(pagine.size(), 1);
    // The trailing space matches both "SALDO ATTIVO" and "SALDO FINALE", hence the two lines
    // expected: the counterparty's and the final one.
    const QStringList saldi = pagine[0].filter(u"SALDO "_s);
    ASSERT_EQ(saldi.size(), 2);
    for (const QString &saldo : saldi) {
        EXPECT_TRUE(saldo.contains(u"99,99"_s)) << saldo.toStdString();
        // Rules out converting the sum instead of the single maturities: 300 / 3 would give
        // 100,00, while 33,33 three times gives 99,99.
        EXPECT_FALSE(saldo.contains(u"100,00"_s)) << saldo.toStdString();
    }
}

TEST_F(StampaScadenze, SuppliersOnlyEndWithANegativeBalance)
{
    S::Filtro f = filtro();
    f.TipoScadenze = 2;
    const QList<QStringList> pagine = stampa(f, 2);
    ASSERT_EQ(pagine.size(), 1);
    const QString finale = pagine[0].filter(u"SALDO FINALE"_s).value(0);
    EXPECT_TRUE(finale.startsWith(u"SALDO FINALE PASSIVO "_s)) << finale.toStdString();
    // The balance keeps its minus sign although the payable column of the body lines drops it.
    EXPECT_TRUE(finale.contains(u"-1.680,00"_s)) << finale.toStdString();
    // By due date: no counterparty totals.
    EXPECT_TRUE(pagine[0].filter(u"SALDO PASSIVO"_s).isEmpty());
}

TEST_F(StampaScadenze, NothingLeftByTheFiltersPrintsNothing)
{
    S::Filtro f = filtro();
    // None of the fixture's maturities is marked unpaid, so this filter empties the print.
    f.SoloInsoluti = true;
    stampa(f, 0);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Nessun dato da stampare"_s, forms::vbExclamation, u"Stampa scadenzario"_s));
    EXPECT_TRUE(stampante.stampe.isEmpty());
}

TEST_F(StampaScadenze, APageHoldsItsHeadingAndFortyFourLines)
{
    // Both tables are emptied so that the page arithmetic depends only on the fifty rows below.
    // They share one due date, five days ahead, and so need a single ageing heading.
    TestCompany::clearTable(u"Effetti da emettere"_s);
    TestCompany::clearTable(u"Scadenziario"_s);
    for (int i = 1; i <= 50; ++i)
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, i},
                                     {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, u"000001"_s},
                                     {u"Data Scadenza"_s, P.addDays(5)},
                                     {u"Tipo di Effetto"_s, u"RB"_s},
                                     {u"Importo Scadenza"_s, 10},
                                     {u"Importo Pagato"_s, 0},
                                     {u"Flag Unificata"_s, 0}});
    const QList<QStringList> pagine = stampa(filtro(), 50);
    // The first page takes 43 maturities and the second the remaining 7.
    ASSERT_EQ(pagine.size(), 2);
    // Four heading texts, the ageing heading and 43 lines (the counter at
    // most 43 before each), the footer's two.
    EXPECT_EQ(pagine[0].size(), 4 + 1 + 43 + 2);
    EXPECT_EQ(pagine[0][4], u"A 30 GG"_s);
    EXPECT_TRUE(pagine[0].last().endsWith(u"Segue ---> "_s));
    // The rest, then the final totals.
    EXPECT_EQ(pagine[1].size(), 4 + 7 + 2);
}

// Document numbers of one to six digits with and without a series, a
// maturity number of seven, a rate of eleven characters, amounts up to
// 99.999.999,99, a counterparty's and the final totals past a thousand
// million: every figure whole, once, over nothing ("SALDO ATTIVO =
// 1.093.827.160,2" once ended a counterparty of 1.093.827.160,26).
TEST_F(StampaScadenze, EveryNumberAndAmountWhole)
{
    TestCompany::clearTable(u"Effetti da emettere"_s);
    TestCompany::clearTable(u"Scadenziario"_s);
    // A progressivo of 0 means that the row takes the next number of the running counter. The
    // defaults for rate and currency suit a maturity in the account currency.
    struct Caso {
        const char *cliente;
        qint64 numero;
        const char *serie;
        double importo;
        const char *atteso;     // the document's number as printed
        long progressivo = 0;
        double cambio = 1;
        const char *valuta = "";
    };
    // Counterparty 000021 has the numbers without a series, 000022 those with one, and 000023 the
    // long rate. Separate codes give each a totals line of its own.
    const Caso casi[] = {
        {"000021", 7, "", 1.23, "7"},           {"000021", 12, "", 45.67, "12"},
        {"000021", 123, "", 890.12, "123"},     {"000021", 1234, "", 3456.78, "1234"},
        {"000021", 12345, "", 90123.45, "12345"}, {"000021", 123456, "", 99999999.99, "123456", 1234567},
        {"000022", 8, "Z", 6.54, "8/Z"},        {"000022", 98, "Z", 32.10, "98/Z"},
        {"000022", 987, "Z", 987.65, "987/Z"},  {"000022", 9876, "Z", 4321.09, "9876/Z"},
        {"000022", 98765, "Z", 876543.21, "98765/Z"}, {"000022", 987654, "Z", 98765432.10, "987654/Z"},
        {"000023", 55, "", 765.43, "55", 0, 0.123456789, "03"},
    };
    // Collects each figure expected on paper, written as the print formats it, for the single
    // check at the end.
    QStringList cifre;
    long progressivo = 1;
    QMap<QString, std::pair<Currency, Currency>> totali;   // by counterparty: receivable, payable
    std::pair<Currency, Currency> finali;
    // Writes a maturity and adds it to the expected totals in the same step, so the two cannot
    // drift apart. A negative amount is payable and is accumulated with its sign reversed, as a
    // positive figure.
    auto aggiungiScadenza = [&](const QString &cliente, qint64 numero, const QString &serie, double importo, long numeroProgressivo,
                                double cambio, const QString &valuta) {
        aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, qlonglong(numeroProgressivo)}, {u"Tipo"_s, u"CL"_s},
                                     {u"Codice Cliente"_s, cliente}, {u"Ragione Sociale"_s, u"Cliente "_s + cliente},
                                     {u"Data Scadenza"_s, P.addDays(5)}, {u"Tipo di Effetto"_s, u"RB"_s},
                                     {u"Importo Scadenza"_s, importo}, {u"Importo Pagato"_s, 0}, {u"Flag Unificata"_s, 0},
                                     {u"Numero Documento"_s, numero}, {u"Serie"_s, serie}, {u"Data Documento"_s, P},
                                     {u"Cambio"_s, cambio}, {u"Codice valuta"_s, valuta}});
        double c = cambio;
        // Converted before it is added, as the print does, so that rounding happens per maturity.
        // The 765,43 at 0,123456789 counts for about 6.199,98.
        const Currency inConto = FunzioniComuni::ConvertiDaValuta(Currency(importo), c);
        // Binds by reference to the map's entry, created on first use, so the additions below
        // change the map itself.
        auto &[attivo, passivo] = totali[cliente];
        (importo > 0 ? attivo : passivo) += importo > 0 ? inConto : -inConto;
        (importo > 0 ? finali.first : finali.second) += importo > 0 ? inConto : -inConto;
    };
    for (const Caso &c : casi) {
        aggiungiScadenza(QString::fromLatin1(c.cliente), c.numero, QString::fromLatin1(c.serie), c.importo,
                         c.progressivo ? c.progressivo : progressivo++, c.cambio, QString::fromLatin1(c.valuta));
        // The body line shows the amount in the maturity's own currency, so the unconverted figure
        // is expected here.
        cifre << QString::fromLatin1(c.atteso) << FunzioniComuni::FormattaImportoValuta(c.importo);
    }
    cifre << u"N.1234567"_s << u"0,123456789"_s;
    // Eleven more of the second counterparty take its totals and the final
    // ones past a thousand million; a payable one of each keeps the balance
    // apart from the receivable total.
    for (int i = 0; i < 11; ++i)
        aggiungiScadenza(u"000022"_s, 500 + i, QString(), 91234567.89, progressivo++, 1, QString());
    for (const char *cliente : {"000021", "000022", "000023"})
        aggiungiScadenza(QString::fromLatin1(cliente), 600, QString(), -1000, progressivo++, 1, QString());
    for (auto t = totali.cbegin(); t != totali.cend(); ++t)
        cifre << FunzioniComuni::FormattaImportoValuta(t->first - t->second) << FunzioniComuni::FormattaImportoValuta(t->first);
    cifre << FunzioniComuni::FormattaImportoValuta(finali.first - finali.second) << FunzioniComuni::FormattaImportoValuta(finali.first)
          << FunzioniComuni::FormattaImportoValuta(finali.second);
    S::Filtro f = filtro();
    f.PerCodice = true;
    // Thirteen cases, eleven large rows and three payable ones.
    stampa(f, 13 + 11 + 3);
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Document &d = stampante.stampe[0];
    // Works on the recorded document rather than on its extracted texts, because overlapping
    // figures can be seen only from their positions.
    EXPECT_TRUE(pagine::CifreInteriSopraNiente(d, cifre));
    EXPECT_TRUE(pagine::DoveIntera(d, u"1.093.827.160,2"_s).isEmpty());
}

TEST_F(StampaScadenze, TheWindowEmptiesTheCodesForAllAndChecksItsDates)
{
    auto *f = static_cast<frmStampaScadenzario *>(forms::CreaFinestra(u"frmStampaScadenzario"_s));
    f->Show();
    // Lets the pending show events run before the initial state of the controls is read.
    QApplication::processEvents();
    EXPECT_EQ(f->cmbTipoOrdinamento->currentIndex(), 1);
    EXPECT_FALSE(f->chkSaltoPagina->isEnabled());
    EXPECT_FALSE(f->txtDaCodice->isEnabled());
    // Choosing customers enables the code fields and names them accordingly. Going back to option
    // 0 must also clear the code typed meanwhile, or a hidden range would still limit a print of
    // everything.
    f->optTipoScadenze[1]->setChecked(true);
    EXPECT_EQ(f->lblDaCliFor->text(), u"da cliente"_s);
    EXPECT_TRUE(f->txtDaCodice->isEnabled());
    f->txtDaCodice->setText(u"000001"_s);
    f->optTipoScadenze[0]->setChecked(true);
    EXPECT_TRUE(f->txtDaCodice->text().isEmpty());
    EXPECT_TRUE(f->lblDaGruppo->text().isEmpty());
    // The page break option goes with the order at index 0. It was disabled above under the
    // initial order, index 1.
    f->cmbTipoOrdinamento->setCurrentIndex(0);
    EXPECT_TRUE(f->chkSaltoPagina->isEnabled());
    EXPECT_EQ(frmStampaScadenzario::ShortDate(u"31/03/2025"_s), u"31/03/25"_s);

    // The start is a month after the end, so the print must be refused with the first message.
    f->txtDaData->setText(u"01/04/2025"_s);
    f->txtAData->setText(u"01/03/2025"_s);
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 0, u"Valore inferiore al precedente!"_s, forms::vbExclamation, u"Stampa scadenzario"_s));
    // An empty mask counts as no date. With the end date gone the range no longer fails, although
    // the start date is still there, and the check reaches the print date, which is mandatory. Its
    // message is number 1 because the prompter keeps the earlier one.
    f->txtAData->setText(u"__/__/____"_s);
    f->txtDataStampa->setText(u"__/__/____"_s);
    f->cmdStampa_Click();
    EXPECT_TRUE(Messaggio(prompter, 1, u"Campo obbligatorio"_s, forms::vbExclamation, u"Stampa scadenzario"_s));
}

} // namespace
