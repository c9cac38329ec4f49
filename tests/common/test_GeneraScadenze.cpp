// The maturity generator on the demonstration company: the rows one call
// writes for a payment term (splits, down payment, fees and stamp duty, the
// eight brackets, negative amounts), the start date of a "DD" term, the
// copied fields, and a failed write that leaves nothing behind.
#include "FunzioniComuniScadenze.h"
#include "VariabiliGlobali.h"
#include "daoerror.h"
#include "fixture.h"
#include "forms.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Currency;
using vb::Variant;

namespace {

// Runs GeneraScadenze against the demonstration company's database and compares the rows it writes
// to Scadenziario. The fixture empties the tables and adds one counterparty, termine() stores the
// payment term a test needs, and righe() turns the written rows into text for comparison. A table
// of cases covers amounts, dates and charges; separate tests cover copied fields, the dialog that
// asks for a start date, and the undoing of a failed call. The document date is a 31st on purpose:
// one month later must land on 28 February.
const QDate kDataDocumento(2025, 1, 31);

class GenerazioneScadenze : public AziendaDemo {
protected:
    // The base fixture goes first, then both tables are emptied, so that righe() sees only what
    // the test itself wrote.
    void SetUp() override
    {
        AziendaDemo::SetUp();
        TestCompany::clearTable(u"Scadenziario"_s);
        TestCompany::clearTable(u"Effetti da emettere"_s);
        // The same code goes into the customer and the supplier table, so a case can switch
        // between "C" and "F" without other data.
        for (const char *tabella : {"Anagrafica Clienti", "Anagrafica Fornitori"})
            aggiungi(QString::fromLatin1(tabella),
                     {{u"Codice Cliente"_s, u"900001"_s}, {u"Ragione Sociale"_s, u"Prova S.r.l."_s},
                      {u"Indirizzo"_s, u"Via Roma, 1"_s}, {u"CAP"_s, u"20100"_s}, {u"Località"_s, u"Milano"_s},
                      {u"Provincia"_s, u"MI"_s}, {u"Codice Banca"_s, u"03069"_s},
                      {u"Descrizione Banca"_s, u"Intesa Sanpaolo"_s}, {u"Codice Agenzia"_s, u"01600"_s},
                      {u"Descrizione Agenzia"_s, u"Milano Sede"_s}});
    }
    // The write hook, the registered form and the modal handlers live outside the fixture. If they
    // stayed set, the throwing hook would break a later test, and a handler could use a local
    // variable of a test that has ended.
    void TearDown() override
    {
        PrimaDiScrivereScadenza = nullptr;
        forms::RegistraFinestra(u"frmInserimentoDataDiversa"_s, {});
        forms::AnnullaQuandoModale();
        AziendaDemo::TearDown();
    }

    // A payment term "9xx": type, instalments, first step, period, start flag,
    // fixed day, first-instalment flag.
    static void termine(const QString &codice, const QString &tipo, int rate, int primo, int periodo,
                        const QString &inizio, int giornoFisso, const QString &prima)
    {
        // primo is the distance from the start date to the first instalment, periodo the distance
        // between the following ones. A distance of 30 moves by a calendar month: 1 July gives 1
        // August, not 31 July.
        aggiungi(u"Pagamenti"_s, {{u"Codice Pagamento"_s, codice}, {u"Tipo Pagamento"_s, tipo},
                                  {u"Numero Rate"_s, rate}, {u"Numero Giorni Inizio Scadenza"_s, primo},
                                  {u"Periodicità"_s, periodo}, {u"Flag Inizio Scadenza"_s, inizio},
                                  {u"Giorno Fisso"_s, giornoFisso}, {u"Flag prima rata"_s, prima}});
    }

    // Every row as "type date amount paid charge document-amount", by number.
    QStringList righe()
    {
        QStringList r;
        // Sorting by number gives the order of writing, so the expected lists can be compared
        // position by position.
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM Scadenziario ORDER BY [Numero progressivo]"_s);
        for (; !rs.Eof(); rs.MoveNext()) {
            const Scadenza s = LeggiScadenza(rs);
            // toPlainString writes amounts with a point and no trailing zeros ("33.34", "500",
            // "7.5"), whatever decimals the company displays.
            r << u"%1 %2 %3 %4 %5 %6"_s.arg(s.TipoEffetto, s.DataScadenza.toString(u"dd/MM/yyyy"_s),
                                            s.ImportoScadenza.toPlainString(), s.ImportoPagato.toPlainString(),
                                            s.ImportoBollo.toPlainString(), s.ImportoDocumento.toPlainString());
        }
        return r;
    }
};

// One case is one call of the generator together with the settings it needs: the payment term, the
// fixed charges, the amounts, and then the rows and the message expected.
struct CasoGenerazione {
    const char *nome;
    const char *tipo;                 // "C" or "F"
    // With a null pointer no term is stored, yet the call still asks for code 901; that is how the
    // unknown code arises.
    const char *pagamento;            // type|instalments|first|period|start|fixed day|first flag; none: unknown code
    // The text goes straight after SET in an UPDATE without a WHERE, so it reaches each row of the
    // table, and the columns it does not name keep the demonstration company's values.
    const char *importiFissi;         // assignments to "Importi Fissi"; "-" empties the table
    // importo is what is left after the down payment but still includes the gifts. With 1020, a
    // down payment of 200 and gifts of 20, the document total is 1020 + 200 - 20 = 1200 and the
    // instalments share 1020 - 20 = 1000.
    double importo, iva, spese, acconto, omaggi;
    // In the format of righe(), in order of writing.
    QStringList attese;
    // When this is null the test requires that no message at all was shown.
    const char *avviso = nullptr;     // the warning shown, if any
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const CasoGenerazione &c, std::ostream *os) { *os << c.nome; }

// The limits are inclusive: an instalment of 500 still falls in the second bracket and is charged
// 2, as is one of 150. One of 600 is above both, and the brackets with limit 0 never match it, so
// it is charged nothing. The fee is looked up for each instalment, not for the document.
const char kScaglioni[] = "[Fino a 1] = 100, [Importo 1] = 1, [Fino a 2] = 500, [Importo 2] = 2, [Fino a 3] = 0, "
                          "[Fino a 4] = 0, [Fino a 5] = 0, [Fino a 6] = 0, [Fino a 7] = 0, [Fino a 8] = 0";
// 2000 passes the first seven limits and can only stop at the eighth, which shows that the search
// reaches the last bracket.
const char kOttavo[] = "[Fino a 1] = 10, [Fino a 2] = 20, [Fino a 3] = 30, [Fino a 4] = 40, [Fino a 5] = 50, "
                       "[Fino a 6] = 60, [Fino a 7] = 70, [Fino a 8] = 10000, [Importo 8] = 7.5";
// A first bracket up to 10 charged 0,50, then up to 1.000 charged 7,50.
const char kRicevute[] = "[Fino a 1] = 10, [Importo 1] = 0.5, [Fino a 2] = 1000, [Importo 2] = 7.5, [Fino a 3] = 0, "
                         "[Fino a 4] = 0, [Fino a 5] = 0, [Fino a 6] = 0, [Fino a 7] = 0, [Fino a 8] = 0";
// The charge is raised to the next step even when it is already a multiple of it: 1000 at 12 per
// mille is 12 and becomes 12.5. 150 gives 1.8 and becomes 2. For -10 the stamp would be 0.12,
// raised to 0.5 and then to the minimum of 1, and it takes the sign of the bill: -1.
const char kTratta[] = "[Bollo tratta italiana] = 12, [Arrotondamento bollo tratta] = 0.5, "
                       "[Valore minimo bollo tratta] = 1";

// What division leaves over goes to the first instalment: 100 in three is 33.34, 33.33, 33.33.
// "CI" adds the VAT to the first share: (1000 - 220) / 2 = 390, then 390 + 220 = 610. "SS" puts
// VAT and expenses alone in the first, 220 + 30 = 250, and splits the other 1000. Dates step from
// the previous instalment, so after 28/02 they stay on the 28th. With "FM", 45 days from 31
// January reach 17 March and move to its last day.
const CasoGenerazione kCasi[] = {
    {"NO: three monthly remittances", "C", "RD|3|30|30|DF|0|NO", "", 100, 0, 0, 0, 0,
     {"RD 28/02/2025 33.34 0 0 100", "RD 28/03/2025 33.33 0 0 100", "RD 28/04/2025 33.33 0 0 100"}},
    // The down payment's row carries the document's total less the gifts:
    // what the document's maturities share, not the gifts.
    {"the down payment first, paid; the gifts not split", "C", "RD|2|0|0|DF|0|CI", "", 1020, 220, 0, 200, 20,
     {"CO 31/01/2025 200 200 0 1200", "RD 31/01/2025 610 0 0 1000", "RD 31/01/2025 390 0 0 1000"}},
    {"SS: VAT and expenses first", "C", "RD|3|0|30|DF|0|SS", "", 1250, 220, 30, 0, 0,
     {"RD 31/01/2025 250 0 0 1250", "RD 28/02/2025 500 0 0 1250", "RD 28/03/2025 500 0 0 1250"}},
    {"IV with one instalment warns and writes the VAT", "C", "RD|1|0|0|DF|0|IV", "", 300, 220, 0, 0, 0,
     {"RD 31/01/2025 220.01 0 0 300"}, "Calcolo delle scadenze incompleto, il pagamento deve avere almeno 2 rate!"},
    {"FM dates, with the fee", "C", "RB|2|45|30|FM|0|NO", kScaglioni, 1000, 0, 0, 0, 0,
     {"RB 31/03/2025 500 0 2 1000", "RB 30/04/2025 500 0 2 1000"}},
    {"RB: the fee of the first bracket not below", "C", "RB|1|0|0|DF|0|NO", kScaglioni, 150, 0, 0, 0, 0,
     {"RB 31/01/2025 150 0 2 150"}},
    {"RB: above every bracket, no fee", "C", "RB|2|0|0|DF|0|NO", kScaglioni, 1200, 0, 0, 0, 0,
     {"RB 31/01/2025 600 0 0 1200", "RB 31/01/2025 600 0 0 1200"}},
    {"RB: the eighth bracket", "C", "RB|1|0|0|DF|0|NO", kOttavo, 2000, 0, 0, 0, 0, {"RB 31/01/2025 2000 0 7.5 2000"}},
    {"RB: a supplier's negative receipt", "F", "RB|1|0|0|DF|0|NO", kScaglioni, -150, 0, 0, 0, 0,
     {"RB 31/01/2025 -150 0 -2 -150"}},
    {"TR: 1000 at 12 per mille, step 0,50", "C", "TR|1|0|0|DF|0|NO", kTratta, 1000, 0, 0, 0, 0,
     {"TR 31/01/2025 1000 0 12.5 1000"}},
    {"TR: a step of 0 counts 1", "C", "TR|1|0|0|DF|0|NO", "[Arrotondamento bollo tratta] = 0", 1000, 0, 0, 0, 0,
     {"TR 31/01/2025 1000 0 13 1000"}},
    {"TR: a supplier's negative bill", "F", "TR|1|0|0|DF|0|NO", kTratta, -1000, 0, 0, 0, 0,
     {"TR 31/01/2025 -1000 0 -12.5 -1000"}},
    // An exempt invoice (VAT 0) whose first instalment is the VAT alone: the
    // unit the rounding takes back passes the instalment of 0, which bears
    // no fee.
    {"IV: 1.000,01 without VAT", "C", "RB|3|0|30|DF|0|IV", kRicevute, 1000.01, 0, 0, 0, 0,
     {"RB 31/01/2025 0 0 0 1000.01", "RB 28/02/2025 500 0 7.5 1000.01", "RB 28/03/2025 500.01 0 7.5 1000.01"}},
    {"IV: 1.000,02 without VAT", "C", "RB|3|0|30|DF|0|IV", kRicevute, 1000.02, 0, 0, 0, 0,
     {"RB 31/01/2025 0 0 0 1000.02", "RB 28/02/2025 500.01 0 7.5 1000.02", "RB 28/03/2025 500.01 0 7.5 1000.02"}},
    // 1.220,00 with 1.100,00 paid on account: the 120,00 left to pay is all
    // the bank is asked for, the VAT beyond it carried by no instalment.
    {"CI: a down payment beyond the taxable part", "C", "RB|2|0|0|DF|0|CI", kRicevute, 120, 220, 0, 1100, 0,
     {"CO 31/01/2025 1100 1100 0 1220", "RB 31/01/2025 120 0 7.5 120", "RB 31/01/2025 0 0 0 120"}},
    {"IV: a down payment beyond the taxable part", "C", "RB|3|0|30|DF|0|IV", kRicevute, 120, 220, 0, 1100, 0,
     {"CO 31/01/2025 1100 1100 0 1220", "RB 31/01/2025 120 0 7.5 120", "RB 28/02/2025 0 0 0 120",
      "RB 28/03/2025 0 0 0 120"}},
    {"SS: gifts and a down payment beyond the taxable part", "C", "TR|2|0|30|DF|0|SS", kTratta, 1250, 220, 30, 1000, 1100,
     {"CO 31/01/2025 1000 1000 0 1150", "TR 31/01/2025 150 0 2 150", "TR 28/02/2025 0 0 0 150"}},
    // A credit note generated with its own sign keeps its negative
    // instalments and charges; the rounding never turns one above 0.
    {"a credit note's negative receipts", "C", "RB|3|0|30|DF|0|NO", kRicevute, -1000, 0, 0, 0, 0,
     {"RB 31/01/2025 -333.34 0 -7.5 -1000", "RB 28/02/2025 -333.33 0 -7.5 -1000", "RB 28/03/2025 -333.33 0 -7.5 -1000"}},
    {"IV: a credit note of 1.000,01 without VAT", "C", "RB|3|0|30|DF|0|IV", kRicevute, -1000.01, 0, 0, 0, 0,
     {"RB 31/01/2025 0 0 0 -1000.01", "RB 28/02/2025 -500 0 -7.5 -1000.01", "RB 28/03/2025 -500.01 0 -7.5 -1000.01"}},
    {"TR: a credit note's negative bill, the minimum negative", "C", "TR|1|0|0|DF|0|NO", kTratta, -10, 0, 0, 0, 0,
     {"TR 31/01/2025 -10 0 -1 -10"}},
    {"an empty Importi Fissi charges nothing", "C", "TR|2|0|0|DF|0|NO", "-", 2000, 0, 0, 0, 0,
     {"TR 31/01/2025 1000 0 0 2000", "TR 31/01/2025 1000 0 0 2000"}},
    {"an unknown payment code writes the down payment only", "C", nullptr, "", 800, 0, 0, 200, 0,
     {"CO 31/01/2025 200 200 0 1000"}},
};

// Combining the fixture with the parameter gives each case its own SetUp, hence empty tables and a
// term 901 that no other case has stored.
class RigheGenerate : public GenerazioneScadenze, public testing::WithParamInterface<CasoGenerazione> {};

TEST_P(RigheGenerate, OfOneCall)
{
    const CasoGenerazione &c = GetParam();
    SCOPED_TRACE(c.nome);
    if (c.pagamento) {
        // The text must hold seven fields, since p[0] to p[6] are read without a check on the
        // length.
        const QStringList p = QString::fromLatin1(c.pagamento).split(u'|');
        termine(u"901"_s, p[0], p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4], p[5].toInt(), p[6]);
    }
    const QString fissi = QString::fromLatin1(c.importiFissi);
    if (fissi == u"-"_s)
        TestCompany::clearTable(u"Importi Fissi"_s);
    else if (!fissi.isEmpty())
        db.Execute(u"UPDATE [Importi Fissi] SET "_s + fissi);
    // The call reports success also when it warns about too few instalments and when the payment
    // code is unknown; false is kept for a failed write.
    EXPECT_TRUE(GeneraScadenze(QString::fromLatin1(c.tipo), u"900001"_s, kDataDocumento, 7, u""_s,
                               Currency(c.importo), Currency(c.iva), Currency(c.spese), Currency(c.acconto),
                               Currency(c.omaggi), u"01"_s, 1, u"901"_s, u""_s, u""_s));
    // Joining the rows into one string makes a failure print both lists whole, and a missing or
    // extra row fails too.
    EXPECT_EQ(righe().join(u" | "_s).toStdString(), c.attese.join(u" | "_s).toStdString());
    if (c.avviso) {
        // ASSERT, because the next check reads the first message shown.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.avviso), forms::vbExclamation,
                              u"Generazione automatica scadenze"_s));
        EXPECT_EQ(prompter.beeps, 1);
    } else {
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u"; "_s).toStdString();
    }
}

// Tests are named by position because googletest accepts only letters, digits and underscores
// there, and the case names hold blanks. The readable name comes from SCOPED_TRACE and PrintTo.
INSTANTIATE_TEST_SUITE_P(Casi, RigheGenerate, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<CasoGenerazione> &i) { return std::to_string(i.index); });

TEST_F(GenerazioneScadenze, RowsCopyTheCounterpartyAndTheDocumentAndFollowTheLastNumber)
{
    // A row numbered 41 is already there, so the numbers of this call must run from 42 to 44 and
    // not start again.
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 41}});
    termine(u"901"_s, u"TR"_s, 2, 30, 30, u"DF"_s, 0, u"NO"_s);
    // The amounts are negative on a supplier's document, so the signs are checked along with the
    // copied fields.
    ASSERT_TRUE(GeneraScadenze(u"F"_s, u"900001"_s, kDataDocumento, 7, u"B"_s, Currency(-1000), Currency(),
                               Currency(), Currency(-100), Currency(), u"03"_s, 1.0393, u"901"_s,
                               u"Fattura di prova"_s, u"C/C 123"_s));
    // The search goes by type, counterparty, date, number and series. The row inserted above has
    // none of these, which is why three rows come back and not four. The call takes "F", while the
    // stored type is "FO".
    const QVector<Scadenza> s =
        ScadenzeDocumento({u"FO"_s, u"900001"_s, kDataDocumento, 7, u"B"_s});
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].NumeroProgressivo, 42);
    EXPECT_EQ(s[1].NumeroProgressivo, 43);
    EXPECT_EQ(s[2].NumeroProgressivo, 44);
    for (const Scadenza &r : s) {
        EXPECT_EQ(r.Tipo, u"FO"_s);
        EXPECT_EQ(r.RagioneSociale, u"Prova S.r.l."_s);
        EXPECT_EQ(r.Localita, u"Milano"_s);
        EXPECT_EQ(r.CodiceAgenzia, u"01600"_s);
        EXPECT_EQ(r.DescrizioneBanca, u"Intesa Sanpaolo"_s);
        EXPECT_EQ(r.Serie, u"B"_s);
        EXPECT_EQ(r.CodiceValuta, u"03"_s);
        EXPECT_DOUBLE_EQ(r.Cambio, 1.0393);
        EXPECT_EQ(r.Descrizione, u"Fattura di prova"_s);
        EXPECT_EQ(r.ContoCorrente, u"C/C 123"_s);
        EXPECT_FALSE(r.Distinta || r.Emesso || r.Sospeso || r.Insoluto);
        EXPECT_EQ(r.FlagUnificata, 0);
        EXPECT_FALSE(r.DataPagamento.isValid());
    }
    EXPECT_EQ(s[0].TipoEffetto, u"CO"_s);
    // The down payment is written as already paid, with its own sign.
    EXPECT_EQ(s[0].ImportoPagato, Currency(-100));
    // Only the sum is checked here: however the shares are rounded, they must add up to the amount
    // passed.
    EXPECT_EQ(s[1].ImportoScadenza + s[2].ImportoScadenza, Currency(-1000));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(GenerazioneScadenze, ADifferentStartDateIsGivenOrAskedFor)
{
    termine(u"901"_s, u"RD"_s, 1, 30, 0, u"DD"_s, 0, u"NO"_s);
    // The date is the last argument, so no dialog is needed, and none is registered yet. One month
    // from 15 May gives 15 June.
    ASSERT_TRUE(GeneraScadenze(u"C"_s, u"900001"_s, kDataDocumento, 1, u""_s, Currency(100), {}, {}, {}, {}, u""_s,
                               1, u"901"_s, u""_s, u""_s, QDate(2025, 5, 15)));
    EXPECT_EQ(righe(), QStringList{u"RD 15/06/2025 100 0 0 100"_s});

    // Without a date the dialog asks for it, under the normal pointer.
    forms::RegistraFinestra(u"frmInserimentoDataDiversa"_s, [] { return new forms::Form(u"frmInserimentoDataDiversa"_s); });
    // Starts at a value the handler replaces, so the check on the pointer also fails if the dialog
    // never opens.
    int puntatore = -1;
    // Plays the user's part: the dialog hands its date back through the global DataDiversaInizio,
    // and Unload ends the modal wait so that the generator can go on.
    forms::QuandoModale(u"frmInserimentoDataDiversa"_s, [&puntatore](forms::Form *f) {
        puntatore = forms::mousePointer();
        VariabiliGlobali::DataDiversaInizio = QDate(2025, 7, 1);
        f->Unload();
    });
    // Emptied before the next call, since righe() lists the whole table.
    TestCompany::clearTable(u"Scadenziario"_s);
    ASSERT_TRUE(GeneraScadenze(u"C"_s, u"900001"_s, kDataDocumento, 1, u""_s, Currency(100), {}, {}, {}, {}, u""_s,
                               1, u"901"_s, u""_s, u""_s));
    EXPECT_EQ(puntatore, forms::vbDefault);
    EXPECT_EQ(righe(), QStringList{u"RD 01/08/2025 100 0 0 100"_s});

    // Closed without a date: the document date, and the last date stays.
    forms::QuandoModale(u"frmInserimentoDataDiversa"_s, [](forms::Form *f) { f->Unload(); });
    // DataDiversaInizio still holds 1 July from the previous dialog. The generator has to notice
    // that this one was closed without a date: using the old value would give 01/08/2025 again
    // instead of 28/02/2025.
    TestCompany::clearTable(u"Scadenziario"_s);
    ASSERT_TRUE(GeneraScadenze(u"C"_s, u"900001"_s, kDataDocumento, 1, u""_s, Currency(100), {}, {}, {}, {}, u""_s,
                               1, u"901"_s, u""_s, u""_s));
    EXPECT_EQ(righe(), QStringList{u"RD 28/02/2025 100 0 0 100"_s});
    EXPECT_EQ(VariabiliGlobali::DataDiversaInizio, QDate(2025, 7, 1));
}

TEST_F(GenerazioneScadenze, AFailedWriteLeavesNoRowOfTheCall)
{
    // This row belongs to no call. It must survive, which shows that the undo takes back the
    // failed call's rows and does not empty the table.
    aggiungi(u"Scadenziario"_s, {{u"Numero progressivo"_s, 5}});
    termine(u"901"_s, u"RB"_s, 3, 30, 30, u"DF"_s, 0, u"NO"_s);
    // The hook runs before a row is written and throws at the third, when earlier rows of the call
    // have already gone through. Failing at the first would leave nothing to undo.
    PrimaDiScrivereScadenza = [](int riga) {
        if (riga == 3)
            throw dao::DaoError(dao::errRecordLocked, u"Impossibile aggiornare."_s);
    };
    // The database error does not reach the caller: it becomes a false result and a single
    // critical message.
    EXPECT_FALSE(GeneraScadenze(u"C"_s, u"900001"_s, kDataDocumento, 1, u""_s, Currency(900), {}, {}, Currency(100),
                                {}, u""_s, 1, u"901"_s, u""_s, u""_s));
    EXPECT_EQ(righe().size(), 1) << "only the row that was there";
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Ho avuto problemi nella generazione delle scadenze."_s, forms::vbCritical,
                          u"Attenzione"_s));
    // The failure path must restore the pointer as the normal one does.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The level must be back at 0: a transaction left open would take in whatever is written next
    // on this workspace.
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);
}

} // namespace
