// The date-limited compactions, driven through their window on the
// demonstration company with documents, orders and commissions added.
#include "ArchiviAzienda.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniMagazzino.h"
#include "VariabiliGlobali.h"
#include "archivi.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmAzzeraArchivi.h"
#include <QCheckBox>
#include <QLineEdit>
#include <functional>

using namespace archivi;
using FunzioniComuni::Contesto;

namespace {

// The three dates must stay in the order kPrima, kLimite, kDopo: 10/01 falls inside a compaction
// up to 31/01 and 10/02 falls outside it. They also lie in the demonstration company's open year,
// which is why the tests of movement compactions that must succeed use limits of their own.
const QDate kLimite(2025, 1, 31), kPrima(2025, 1, 10), kDopo(2025, 2, 10);

// Gives each test an open demonstration company and helpers that add records and drive the window
// as a user would. The helpers leave the window to the caller, so a test can still ask afterwards
// whether it closed or stayed open.
class Compattamento : public ShellTest {
protected:
    // The company is opened first, since the parameters loaded next are those of the company in
    // use.
    Compattamento()
    {
        apriDemo();
        FunzioniComuni::CaricaParametriAzienda();
    }

    // The window in a compaction mode, the limits typed, the box clicked when asked, Ok.
    void esegui(const QString &operazione, frmAzzeraArchivi &f, const QDate &limite, const QDate &fatturati = {},
                const QDate &nonFatturati = {}, bool eliminaTutto = false)
    {
        // The mode reaches the window through a global and not as an argument, so it has to be set
        // before Show. Each helper sets it again, which lets one test alternate compactions and
        // rebuilds.
        VariabiliGlobali::OperazioneArchivi = operazione;
        f.Show();
        // Pairs each date with the index of its box: 3 is the single limit, 0 the limit for
        // invoiced documents, 1 the one for documents not invoiced. A date left at its default is
        // invalid and its box is not typed in, which is how the missing limits are tested.
        const std::pair<int, QDate> date[] = {{3, limite}, {0, fatturati}, {1, nonFatturati}};
        // The digits go in without separators, so 31/01/2025 is typed as 31012025.
        for (const auto &[i, d] : date)
            if (d.isValid())
                digita(f.txtDataLim[i], d.toString(QStringLiteral("ddMMyyyy")));
        // The click lands near the left edge because a check box reacts on its indicator and
        // label, and the default point, the centre of the widget, may lie beyond both.
        if (eliminaTutto)
            QTest::mouseClick(f.chkEliminaTutto, Qt::LeftButton, {}, QPoint(5, 5));
        // The messages that follow Ok are answered by the scripted prompter. Where a test scripts
        // no answer, the compaction's question lets the work go ahead.
        clicca(f.cmdOk);
    }

    // Returns the keys left in a whole table in ascending order, so the expected lists must be
    // written in that order too. Records of the company itself would appear among them, hence the
    // clearing of the commissions before their case.
    static QVector<long> numeri(const QString &tabella, const QString &campo = QStringLiteral("Numero"))
    {
        QVector<long> r;
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT [%1] AS N FROM [%2] ORDER BY [%1]").arg(campo, tabella));
        for (; !rs.Eof(); rs.MoveNext())
            r << long(rs(QStringLiteral("N")).Value().toLongLong());
        rs.Close();
        return r;
    }

    // An order or commitment: its header and rows of (quantity, evaded), numbered
    // from 0 unless `numeriRiga` says otherwise.
    static void ordine(const QString &tipo, long numero, const QDate &data, const QVector<std::pair<double, double>> &righe,
                       const QVector<int> &numeriRiga = {})
    {
        // Type O goes to the supplier orders and any other type to the customer commitments; the
        // causal of the rows, 005 or 006, follows the same choice. An undated header still gets
        // rows dated kPrima, so order 6 below has rows within the limit and only its header lacks
        // a date. The final false writes the rows without posting them to the stock records. When
        // given, `numeriRiga` needs a number for each row of `righe`.
        testata(tipo == QLatin1String("O") ? QStringLiteral("Ordini a Fornitori") : QStringLiteral("Impegni da Clienti"), numero,
                QString(), data);
        for (int i = 0; i < righe.size(); ++i)
            scriviRiga({tipo, numero, QString(), numeriRiga.isEmpty() ? i : numeriRiga[i], QStringLiteral("DA08ZN"),
                        tipo == QLatin1String("O") ? QStringLiteral("005") : QStringLiteral("006"), righe[i].first,
                        righe[i].second, data.isValid() ? data : kPrima},
                       false);
    }

    // Adds a commission with one row for each entry of `stampate`, numbered from 0, the entry
    // saying whether that row is printed. An empty list gives a header with no rows.
    static void provvigione(long numero, const QDate &data, const QVector<bool> &stampate)
    {
        // An invalid date is stored as null, so the commission has no date at all and no limit can
        // cover it.
        TestCompany::addRow(QStringLiteral("Provvigioni Testate"),
                            {{QStringLiteral("Numero Provvigione"), qint64(numero)},
                             {QStringLiteral("Data Documento"), data.isValid() ? dao::Variant(data) : dao::Variant::null()}});
        for (int i = 0; i < stampate.size(); ++i)
            TestCompany::addRow(QStringLiteral("Provvigioni Righe"), {{QStringLiteral("Numero Provvigione"), qint64(numero)},
                                                                     {QStringLiteral("Numero Riga"), i},
                                                                     {QStringLiteral("Stampata"), stampate[i]}});
    }

    // A document with a single unposted row. The invoiced flag is null unless given, a state kept
    // distinct from 0 because the transport documents are tested with both.
    static void documento(const QString &tabella, const QString &tipo, long numero, const QDate &data,
                          const dao::Variant &emessa = dao::Variant::null())
    {
        // The header gets `data`, while the row below is dated kPrima whatever the header says, so
        // a document dated after the limit, or undated, still has a row that falls before it.
        testata(tabella, numero, QString(), data, {{QStringLiteral("Emessa fattura"), emessa}});
        scriviRiga({tipo, numero, QString(), 0, QStringLiteral("PINZ180"), QStringLiteral("003"), 1, 0, kPrima}, false);
    }

    // The rebuild window, its box clicked, Ok.
    static void ricostruisci(frmAzzeraArchivi &r)
    {
        // Drives the same window class as the compactions, so the mode alone makes it a rebuild.
        // The messages are left to the caller to check.
        VariabiliGlobali::OperazioneArchivi = QStringLiteral("RICOSTRUISCI MAGAZZINO");
        r.Show();
        QTest::mouseClick(r.chkRicosConArt, Qt::LeftButton, {}, QPoint(5, 5));
        clicca(r.cmdOk);
    }

    // The safety copy the movement compaction makes of the company archive. Its presence after a
    // refusal shows that the copy comes before the checks on the limit.
    QString bak() const { return company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK")); }
};

// The question asked before anything is deleted. Its default button is the second, No, so pressing
// Enter at once does not start a compaction. Tests find it at position 0 and the outcome at
// position 1; a refusal of the limit takes position 0 instead, because the question is then never
// reached.
const forms::ScriptedPrompter::Shown kDomanda = {
    QStringLiteral("Il compattamento elimina i dati fino alla data richiesta.\rSei sicuro di voler procedere al compattamento?"),
    forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Compattamento archivi")};

} // namespace

// Runs each mode on a fresh copy of the company, then compares the messages, the keys left in the
// table and the rows left without a header. Every case expects two messages, the question and the
// outcome, even when nothing could be removed.
TEST_F(Compattamento, EachModeRemovesWhatItsLimitCoversAndKeepsTheRest)
{
    struct Caso {
        // The text the window reads as its mode, also used to label a failure.
        const char *modo;
        // Adds the case's records. It runs only after the archive has been restored and reopened,
        // so it must not be called while the table of cases is being built.
        std::function<void()> archivi;
        // The modes with one limit use `limite` and leave the other two invalid; the transport
        // documents do the opposite.
        QDate limite, fatturati, nonFatturati;
        bool eliminaTutto;
        QString tabella, campo;
        // The keys expected to remain, in ascending order as `numeri` returns them.
        QVector<long> restano;
        QString esito, titolo;
    };
    const QString fatture = QStringLiteral("Fatture"), ddt = QStringLiteral("Documenti di trasporto");
    // Shared by two cases that differ only in the box. Unticked, order 1 alone goes, being the
    // only one within the limit with rows that are all evaded. Ticked, evasion no longer matters
    // and 1, 2, 3, 4 and 7 go, five in all, while 5 and 6 stay because the limit does not cover
    // them.
    auto ordini = [] {
        ordine(QStringLiteral("O"), 1, kPrima, {{10, 10}, {5, 5}});          // wholly evaded
        ordine(QStringLiteral("O"), 2, kPrima, {{10, 4}});                   // partly
        // Ordered 10 + 10 = 20 and evaded 20 + 0 = 20: a comparison of totals would call this
        // order complete. It must stay, so evasion has to be judged row by row.
        ordine(QStringLiteral("O"), 3, kPrima, {{10, 20}, {10, 0}});         // more than the total evaded, one row not at all
        // Rows 0, 1 and 3, with no row 2. A reading that stopped at the first missing number would
        // see two evaded rows and remove the order, although row 3 is still open.
        ordine(QStringLiteral("O"), 4, kPrima, {{5, 5}, {5, 5}, {5, 0}}, {0, 1, 3});   // the row after a gap not evaded
        ordine(QStringLiteral("O"), 5, kDopo, {{10, 10}});                   // after the limit
        ordine(QStringLiteral("O"), 6, QDate(), {{10, 10}});                 // no date
        // With no row to prove it evaded, this order stays when the box is not ticked and goes
        // when it is.
        ordine(QStringLiteral("O"), 7, kPrima, {});                          // no rows
    };
    const QVector<Caso> casi = {
        {"COMPATTA FATTURE",
         [&] {
             // Invoices 1 and 4 go, 2 and 3 stay. Number 4 is dated on the limit itself, so the
             // limit day is included; number 3 has no date and is never reached.
             documento(fatture, QStringLiteral("F"), 1, kPrima);
             documento(fatture, QStringLiteral("F"), 2, kDopo);
             documento(fatture, QStringLiteral("F"), 3, QDate());
             documento(fatture, QStringLiteral("F"), 4, kLimite);
         },
         kLimite, {}, {}, false, fatture, QStringLiteral("Numero"), {2, 3},
         QStringLiteral("Eliminazione testate Fatture completata con successo!\rEliminati n. 2 record"),
         QStringLiteral("Cancellazioni magazzino")},
        // Invoiced documents up to 31/01, every other one up to 15/01.
        {"COMPATTA D.D.T",
         [&] {
             // Documents 2 and 3 share the date 20/01 and differ only in the flag: with 0 the
             // limit is 15/01 and the document stays, with 1 it is 31/01 and it goes. In all 1, 3,
             // 5 and 8 are removed, the four records of the message.
             documento(ddt, QStringLiteral("D"), 1, kPrima, 0);
             documento(ddt, QStringLiteral("D"), 2, QDate(2025, 1, 20), 0);
             documento(ddt, QStringLiteral("D"), 3, QDate(2025, 1, 20), 1);
             documento(ddt, QStringLiteral("D"), 4, kDopo, 1);
             // Flag 2 is tried at 10/01, before both limits, and at 10/02, after both, so the case
             // asks only that such documents are not passed over, not which limit governs them.
             // The same holds for the null flag of document 8.
             documento(ddt, QStringLiteral("D"), 5, kPrima, 2);
             documento(ddt, QStringLiteral("D"), 6, kDopo, 2);
             documento(ddt, QStringLiteral("D"), 7, QDate(), 1);
             documento(ddt, QStringLiteral("D"), 8, kPrima);
         },
         {}, kLimite, QDate(2025, 1, 15), false, ddt, QStringLiteral("Numero"), {2, 4, 6, 7},
         QStringLiteral("Eliminazione testate D.d.T. completata con successo!\rEliminati n. 4 record"),
         QStringLiteral("Cancellazioni magazzino ")},
        {"COMPATTA ORDINI", ordini, kLimite, {}, {}, false, QStringLiteral("Ordini a Fornitori"), QStringLiteral("Numero"),
         {2, 3, 4, 5, 6, 7}, QStringLiteral("Eliminazione testate Ordini a Fornitori completata con successo!\rEliminati n. 1 record"),
         QStringLiteral("Cancellazioni magazzino")},
        {"COMPATTA ORDINI", ordini, kLimite, {}, {}, true, QStringLiteral("Ordini a Fornitori"), QStringLiteral("Numero"), {5, 6},
         QStringLiteral("Eliminazione testate Ordini a Fornitori completata con successo!\rEliminati n. 5 record"),
         QStringLiteral("Cancellazioni magazzino")},
        {"COMPATTA IMPEGNI",
         [] {
             // Commitment 1 has 3 of 3 evaded and goes; commitment 2 has 1 of 3 and stays. The
             // next case keeps only the second kind, to reach the message for nothing to remove,
             // which carries a different title.
             ordine(QStringLiteral("I"), 1, kPrima, {{3, 3}});
             ordine(QStringLiteral("I"), 2, kPrima, {{3, 1}});
         },
         kLimite, {}, {}, false, QStringLiteral("Impegni da Clienti"), QStringLiteral("Numero"), {2},
         QStringLiteral("Eliminazione testate Impegni da Clienti completata con successo!\rEliminati n. 1 record"),
         QStringLiteral("Cancellazioni magazzino")},
        {"COMPATTA IMPEGNI", [] { ordine(QStringLiteral("I"), 2, kPrima, {{3, 1}}); }, kLimite, {}, {}, false,
         QStringLiteral("Impegni da Clienti"), QStringLiteral("Numero"), {2}, QStringLiteral("Nessun record Testate Impegni eliminabile."),
         QStringLiteral("[kestro nova]")},
        {"COMPATTA PROVVIGIONI",
         [] {
             // The demonstration company's own commissions are cleared, rows and headers, so that
             // the numbers and the count in the message come from the five added here.
             TestCompany::clearTable(QStringLiteral("Provvigioni Righe"));
             TestCompany::clearTable(QStringLiteral("Provvigioni Testate"));
             // One unprinted row is enough to keep a commission, as number 2 shows. Number 3 has
             // no rows and goes, unlike the order without rows, which stays unless the box is
             // ticked.
             provvigione(1, kPrima, {true, true});
             provvigione(2, kPrima, {true, false});
             provvigione(3, kPrima, {});
             provvigione(4, kDopo, {true});
             provvigione(5, QDate(), {true});
         },
         kLimite, {}, {}, false, QStringLiteral("Provvigioni Testate"), QStringLiteral("Numero Provvigione"), {2, 4, 5},
         QStringLiteral("Eliminazione Testate Provvigioni completata con successo!\rEliminati n. 2 record"),
         QStringLiteral("Cancellazioni vendite")},
    };
    // An untouched copy of the archive, put back before each case so that the deletions of one
    // cannot reach the next.
    const QString originale = company.dir.file(QStringLiteral("originale.mdb"));
    // Closed before copying, so that the file is not copied while the program has it open.
    Contesto().DbAzienda.Close();
    ASSERT_TRUE(QFile::copy(Contesto().FileArchivioAzienda, originale));
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modo) + (c.eliminaTutto ? " tutti" : ""));
        // QFile::copy does not overwrite an existing file, so the archive used by the previous
        // case has to be removed first.
        QFile::remove(Contesto().FileArchivioAzienda);
        ASSERT_TRUE(QFile::copy(originale, Contesto().FileArchivioAzienda));
        ASSERT_TRUE(ArchiviAzienda::Riapri());
        c.archivi();
        // Without this, positions 0 and 1 below would still refer to the messages of the first
        // case.
        prompter.clear();
        frmAzzeraArchivi f;
        esegui(QString::fromUtf8(c.modo), f, c.limite, c.fatturati, c.nonFatturati, c.eliminaTutto);
        ASSERT_EQ(prompter.shown.size(), 2) << prompter.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Messaggio(prompter, 0, kDomanda.prompt, kDomanda.style, kDomanda.title));
        EXPECT_TRUE(Messaggio(prompter, 1, c.esito, forms::vbExclamation, c.titolo));
        // A compaction carried through closes its own window, also when it found nothing to
        // remove.
        EXPECT_FALSE(forms::Forms().contains(&f));
        EXPECT_EQ(numeri(c.tabella, c.campo), c.restano);
        // No row is left without its header, and no header without its rows.
        EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] = 'O' AND Numero NOT IN "
                                       "(SELECT Numero FROM [Ordini a Fornitori])")), 0);
        // Checked after every case, not just the commissions one, so a mode that touched the wrong
        // table would show up here too.
        EXPECT_EQ(conta(QStringLiteral("[Provvigioni Righe] WHERE [Numero Provvigione] NOT IN "
                                       "(SELECT [Numero Provvigione] FROM [Provvigioni Testate])")), 0);
        // A row counts as attached if its number exists among the invoices or the transport
        // documents. Looking in both together is enough because a case adds documents to only one
        // of the two tables.
        EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] IN ('D', 'F') AND Numero NOT IN "
                                       "(SELECT Numero FROM Fatture) AND Numero NOT IN (SELECT Numero FROM [Documenti di trasporto])")), 0);
    }
}

TEST_F(Compattamento, ACompactedDocumentLeavesItsRowsAsPlainMovements)
{
    testata(QStringLiteral("Fatture"), 1, QString(), kPrima);
    // The numbers skip 2 on purpose: the row after the gap must be converted along with the
    // others, as the count of 3 below demands.
    for (int riga : {0, 1, 3})
        scriviRiga({QStringLiteral("F"), 1, QString(), riga, QStringLiteral("PINZ180"), QStringLiteral("001"), 1, 0, kPrima}, false);
    frmAzzeraArchivi f;
    esegui(QStringLiteral("COMPATTA FATTURE"), f, kLimite);
    EXPECT_EQ(conta(QStringLiteral("Fatture")), 0);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE Numero = 1 AND [Tipo documento] = 'F'")), 0);
    // No row of type F is left and three of type M are there under the same number and article, so
    // the rows were retyped and not deleted. The goods they moved stay on record.
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE Numero = 1 AND [Tipo documento] = 'M' AND [Codice Articolo] = 'PINZ180'")), 3);
}

// The demonstration company's year opens on 01/01/2025 (its openings):
// the compaction goes up to the day before, through rows of 2024.
TEST_F(Compattamento, MovementsGoUpToTheLimitAndDocumentRowsStayWithTheirHeaders)
{
    const QDate limite(2024, 12, 31), giorno(2024, 12, 10);
    // Of the five rows added, two go: invoice row 9, which has no header, and the dated plain
    // movement. Invoice row 7 is held by its header, and the undated movement is not covered by
    // any limit.
    testata(QStringLiteral("Fatture"), 7, QString(), giorno);                                                                    // header kept
    scriviRiga({QStringLiteral("F"), 7, QString(), 0, QStringLiteral("PINZ180"), QStringLiteral("003"), 1, 0, giorno}, false);
    scriviRiga({QStringLiteral("F"), 9, QString(), 0, QStringLiteral("PINZ180"), QStringLiteral("001"), 1, 0, giorno}, false);   // no header
    // This order row has no header either, yet it must stay, unlike the invoice row above it: the
    // rule for rows without a header does not extend to orders.
    scriviRiga({QStringLiteral("O"), 5, QString(), 0, QStringLiteral("DA08ZN"), QStringLiteral("005"), 1, 0, giorno}, false);
    scriviRiga({QStringLiteral("M"), 0, QString(), 0, QStringLiteral("DA08ZN"), QStringLiteral("015"), 1, 0, QDate()}, false);
    scriviRiga({QStringLiteral("M"), 0, QString(), 1, QStringLiteral("DA08ZN"), QStringLiteral("015"), 1, 0, giorno}, false);
    // Counted before the compaction, since the company may hold movements of its own in this
    // range. The expected total is this plus one, the one being invoice row 9, which is not of
    // type M: if `entro` were 1 the message would say 2. Jet date literals put the month first.
    const long entro = conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND [Data Registrazione] <= #12/31/2024#"));
    const long tutti = conta(QStringLiteral("[Movimenti Magazzino]"));
    ASSERT_GT(entro, 0);
    frmAzzeraArchivi f;
    esegui(QStringLiteral("COMPATTA MOVMAG"), f, limite);
    EXPECT_TRUE(Messaggio(prompter, 1,
                          QStringLiteral("Eliminazione dei movimenti di magazzino completata con successo!\rEliminati n. ")
                              + QString::number(entro + 1) + QStringLiteral(" record"),
                          forms::vbExclamation, QStringLiteral("Cancellazioni magazzino ")));
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti - entro - 1);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND [Data Registrazione] <= #12/31/2024#")), 0);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE Numero = 7 AND [Tipo documento] = 'F'")), 1);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE Numero = 9")), 0);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] = 'O'")), 1);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Data Registrazione] Is Null")), 1);
    // A compaction that removed rows records its limit, which later compactions and rebuilds are
    // checked against.
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), limite);
    EXPECT_TRUE(QFile::exists(bak()));
}

// A limit inside the year still open would take its openings and the rows
// after them, which every rebuild and the year's closing need: refused in
// words before anything goes, the window left open on the limit. The
// service refuses alike.
TEST_F(Compattamento, ALimitThatTakesWhatARebuildNeedsIsRefusedBeforeAnythingGoes)
{
    // The date offered is the day before the opening that stands in the way: opening on
    // 01/01/2025, latest limit 31/12/2024.
    const QString rifiuto = QStringLiteral(
        "Impossibile compattare i movimenti di magazzino fino al 31/01/2025: il saldo iniziale dell'articolo VT0435TC registrato "
        "il 01/01/2025 e i movimenti che lo seguono servono a ricostruire il magazzino e a chiuderne l'esercizio.\r"
        "Indicare una data limite non successiva al 31/12/2024.");
    const long tutti = conta(QStringLiteral("[Movimenti Magazzino]"));
    frmAzzeraArchivi f;
    esegui(QStringLiteral("COMPATTA MOVMAG"), f, kLimite);
    // A single message means the question was never asked: the limit is judged before the user is
    // invited to confirm.
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 0, rifiuto, forms::vbExclamation, QStringLiteral("Compattamento movimenti magazzino")));
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti);
    // 30/12/1899 is the zero of DAO dates, and here it means that no movement compaction has been
    // recorded.
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), QDate(1899, 12, 30));

    // Calls the service directly, past the checks made on Ok. It must apply the same rule by
    // itself, handing the refusal back as its only message and leaving rows and recorded limit
    // alone.
    const QVector<AzzeraArchivi::Messaggio> esiti =
        AzzeraArchivi::Esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = kLimite}, f, {});
    ASSERT_EQ(esiti.size(), 1);
    EXPECT_EQ(esiti[0].testo, rifiuto);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti);
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), QDate(1899, 12, 30));
}

// A causal that sets the initial stock but leaves the loads as they were is
// no opening: the stock after it still counts the loads before it, which
// the compaction keeps.
TEST_F(Compattamento, AnInitialStockThatLeavesTheLoadsAsTheyWereKeepsThem)
{
    // Only the initial quantity and value are set, with "="; the fields for loads are not filled
    // in, and that is what keeps this causal from counting as an opening.
    TestCompany::addRow(QStringLiteral("Causali di Magazzino"),
                        {{QStringLiteral("Codice Causale"), QStringLiteral("098")},
                         {QStringLiteral("Descrizione Causale"), QStringLiteral("RETTIFICA INIZIALE")},
                         {QStringLiteral("Qta Giacenza Iniziale"), QStringLiteral("=")},
                         {QStringLiteral("Valore Giacenza Iniziale"), QStringLiteral("=")}});
    // A new article, so its stock depends on the two movements below and on nothing the company
    // already holds.
    TestCompany::addRow(QStringLiteral("Anagrafica Articoli"),
                        {{QStringLiteral("Codice Articolo"), QStringLiteral("RETTIF")},
                         {QStringLiteral("Descrizione articolo"), QStringLiteral("RETTIF")}});
    scriviRiga({QStringLiteral("M"), 0, QString(), 0, QStringLiteral("RETTIF"), QStringLiteral("011"), 10, 0, QDate(2024, 12, 10)});
    scriviRiga({QStringLiteral("M"), 0, QString(), 1, QStringLiteral("RETTIF"), QStringLiteral("098"), 5, 0, QDate(2025, 1, 5)});
    // Initial stock 5 plus the earlier load of 10 gives 15. If the load of 10/12/2024 were
    // compacted away, a rebuild would arrive at 5, which is why the limit has to be refused.
    ASSERT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(QStringLiteral("RETTIF")), 15);
    const long tutti = conta(QStringLiteral("[Movimenti Magazzino]"));
    frmAzzeraArchivi f;
    // The same limit is accepted in the test that compacts up to the end of 2024, so the refusal
    // here comes from the RETTIF movements alone. The latest date offered is 09/12/2024, the day
    // before the load.
    esegui(QStringLiteral("COMPATTA MOVMAG"), f, QDate(2024, 12, 31));
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Impossibile compattare i movimenti di magazzino fino al 31/12/2024: i movimenti "
                                         "dell'articolo RETTIF registrati dal 10/12/2024, che nessun saldo iniziale segue, "
                                         "servono a ricostruire il magazzino e a chiuderne l'esercizio.\rIndicare una data "
                                         "limite non successiva al 09/12/2024."),
                          forms::vbExclamation, QStringLiteral("Compattamento movimenti magazzino")));
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti);
}

TEST_F(Compattamento, AnEarlierLimitThanTheLastOneIsRefused)
{
    // With the last unload at 10/02/2025, a limit of 31/01/2025 goes backwards. That limit would
    // also reach the year's openings, so the message expected below shows that the comparison with
    // the last unload is made first.
    AzzeraArchivi::SetDataUltimoScarico(kDopo);
    const long tutti = conta(QStringLiteral("[Movimenti Magazzino]"));
    frmAzzeraArchivi f;
    esegui(QStringLiteral("COMPATTA MOVMAG"), f, kLimite);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Data minore dell'ultimo scarico di magazzino!"), forms::vbExclamation,
                          QStringLiteral("Compattamento movimenti magazzino")));
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_TRUE(QFile::exists(bak())) << "the safety copy is taken first";
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti);
    // The refusal must not overwrite the recorded date with the earlier one.
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), kDopo);
}

// A movement compaction that removed nothing leaves the last unload date
// as it was, and the rebuild of the stock records open.
TEST_F(Compattamento, AMovementCompactionThatRemovesNothingRecordsNoLimit)
{
    const long tutti = conta(QStringLiteral("[Movimenti Magazzino]"));
    frmAzzeraArchivi f;
    // A limit in 2000 is older than the company's movements, so it is accepted and the question
    // asked, but there is nothing to delete.
    esegui(QStringLiteral("COMPATTA MOVMAG"), f, QDate(2000, 1, 31));
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Nessun record Movimenti Di Magazzino eliminabile."), forms::vbExclamation,
                          QStringLiteral("[kestro nova]")));
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), tutti);
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), QDate(1899, 12, 30));
    EXPECT_EQ(AzzeraArchivi::RicostruzioneImpedita(), QString());
}

TEST_F(Compattamento, AMissingLimitIsAskedFor)
{
    // The transport documents need both limits, so each is left out in turn while the other is
    // given. The last field is the object name of the box that must receive the focus.
    const struct { const char *modo; QDate fatturati, nonFatturati; const char *campo; } casi[] = {
        {"COMPATTA FATTURE", {}, {}, "txtDataLim(3)"},
        {"COMPATTA D.D.T", {}, kLimite, "txtDataLim(0)"},
        {"COMPATTA D.D.T", kLimite, {}, "txtDataLim(1)"},
    };
    for (const auto &c : casi) {
        prompter.clear();
        frmAzzeraArchivi f;
        esegui(QString::fromUtf8(c.modo), f, {}, c.fatturati, c.nonFatturati);
        ASSERT_EQ(prompter.shown.size(), 1) << c.modo;
        EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Campo obbligatorio!"), forms::vbExclamation, f.Caption()));
        // Lets pending events run, so that the focus has moved to the empty box before it is read.
        QApplication::processEvents();
        // With no focused widget the comparison gets an empty name and fails as an ordinary
        // expectation, instead of dereferencing a null pointer.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromUtf8(c.campo));
        EXPECT_TRUE(forms::Forms().contains(&f));
        // The refusal leaves the window open, so it is unloaded here before the next pass creates
        // its own.
        f.Unload();
    }
}

TEST_F(Compattamento, NoAtTheQuestionRemovesNothing)
{
    ordine(QStringLiteral("O"), 1, kPrima, {{10, 10}});
    // The answer is scripted before the window runs, because the question is put and answered
    // inside the click on Ok.
    prompter.answer(forms::vbNo);
    frmAzzeraArchivi f;
    esegui(QStringLiteral("COMPATTA ORDINI"), f, kLimite);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_EQ(conta(QStringLiteral("[Ordini a Fornitori]")), 1);
    // The database is the program's again, shared.
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(Contesto().FileArchivioAzienda);
    altra.Close();
}

// The stock the archives hold stays what a rebuild from the movements gives:
// orders leave with their postings taken back; a movement compaction removes
// only rows the openings that follow them replace, and the rebuild after it
// keeps what those rows had posted beyond the stock (a load's fiscal totals,
// purchase date and cost, a sale's date, an evasion's ordered stock). After
// a compaction that reached the year's openings (an earlier version's: this
// one refuses it) the rebuild is refused, nothing changed.
TEST_F(Compattamento, ARebuildAfterACompactionGivesTheStockTheArchivesHeld)
{
    testata(QStringLiteral("Ordini a Fornitori"), 1, QString(), kPrima);
    scriviRiga({QStringLiteral("O"), 1, QString(), 0, QStringLiteral("BU0825ZN"), QStringLiteral("005"), 10, 10, kPrima});
    scriviRiga({QStringLiteral("M"), 0, QString(), 0, QStringLiteral("BU0825ZN"), QStringLiteral("011"), 10, 0, kPrima});
    scriviRiga({QStringLiteral("M"), 0, QString(), 1, QStringLiteral("BU0825ZN"), QStringLiteral("017"), 10, 0, kPrima});
    // Read with the order, the load and the evasion all posted. Removing the order must leave the
    // article's ordered quantity at exactly this value.
    const double ordinato = campoContabile(QStringLiteral("BU0825ZN"), QStringLiteral("Quantità Ordinato"));
    {
        // Each window lives in a block of its own and is destroyed before the next one is created,
        // so the steps do not see one another's windows.
        frmAzzeraArchivi f;
        esegui(QStringLiteral("COMPATTA ORDINI"), f, kLimite);
    }
    EXPECT_EQ(conta(QStringLiteral("[Ordini a Fornitori]")), 0);
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("BU0825ZN"), QStringLiteral("Quantità Ordinato")), ordinato);
    // The stock records are taken as one text, so the comparison after the rebuild covers all that
    // text holds and not just the article used here.
    const std::string stock = contabile();
    prompter.clear();
    {
        frmAzzeraArchivi r;
        ricostruisci(r);
        EXPECT_FALSE(forms::Forms().contains(&r));
    }
    EXPECT_EQ(contabile(), stock);

    // Movements of 2024, before the demonstration company's openings: a
    // load, a sale and an evasion of an order, posted by a rebuild.
    const QDate dicembre(2024, 12, 10);
    // Written without posting, so only the rebuild below can bring these three rows into the stock
    // and purchase data.
    scriviRiga({QStringLiteral("M"), 0, QString(), 2, QStringLiteral("DA08ZN"), QStringLiteral("011"), 7, 0, dicembre, 3}, false);
    scriviRiga({QStringLiteral("M"), 0, QString(), 3, QStringLiteral("LUCC40"), QStringLiteral("012"), 1, 0, dicembre}, false);
    scriviRiga({QStringLiteral("M"), 0, QString(), 4, QStringLiteral("BU0825ZN"), QStringLiteral("017"), 3, 0, dicembre}, false);
    // Taken before the rebuild to prove that the rows of 2024 change the purchase data. If they
    // did not, finding the data equal at the end would say nothing about the compaction.
    const std::string articoliSenza = acquisti();
    prompter.clear();
    {
        frmAzzeraArchivi r;
        ricostruisci(r);
    }
    const std::string archivi = contabile(), articoli = acquisti();
    ASSERT_NE(articoli, articoliSenza) << "the load of 2024 in the purchase data";
    ASSERT_NE(archivi, stock) << "the evasion of 2024 in the ordered stock";
    {
        frmAzzeraArchivi f;
        esegui(QStringLiteral("COMPATTA MOVMAG"), f, QDate(2024, 12, 31));
    }
    // Makes sure the rows are really gone, so that the next rebuild cannot simply read them again.
    ASSERT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Data Registrazione] <= #12/31/2024#")), 0);
    prompter.clear();
    {
        frmAzzeraArchivi r;
        ricostruisci(r);
        // Four messages and a closed window mark a rebuild that ran to its end; the refused one
        // further down stops at a single message.
        ASSERT_EQ(prompter.shown.size(), 4) << prompter.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(forms::Forms().contains(&r));
    }
    // The figures match those held before the compaction although the movements of 2024 no longer
    // exist, so the rebuild must have taken their part from what was kept.
    EXPECT_EQ(contabile(), archivi);
    EXPECT_EQ(acquisti(), articoli);

    // The date is written directly because the compaction itself would refuse this limit:
    // 31/01/2025 lies past the openings of 01/01/2025. No row is deleted, so the refusal rests on
    // the recorded date alone.
    AzzeraArchivi::SetDataUltimoScarico(QDate(2025, 1, 31));
    prompter.clear();
    frmAzzeraArchivi r;
    ricostruisci(r);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Impossibile ricostruire il magazzino dai movimenti: il compattamento dei movimenti di "
                                         "magazzino fino al 31/01/2025 ha raggiunto i saldi iniziali dell'esercizio: può averne "
                                         "eliminati di quelli che li seguono, e i progressivi ricostruiti non terrebbero conto "
                                         "delle quantità che essi avevano movimentato."),
                          forms::vbExclamation, QStringLiteral("Ricostruzione magazzino")));
    EXPECT_TRUE(forms::Forms().contains(&r));
    EXPECT_EQ(contabile(), archivi);
    EXPECT_EQ(acquisti(), articoli);
}

// A file compacted by an earlier version, which recorded no figures at the
// limit (the movements up to 30/11/2024 gone, the limit recorded, nothing
// else): a compaction of this version up to 31/12/2024 records none either,
// the rows the earlier one removed being in no figure. The rebuild keeps
// what the removed rows had posted beyond the stock as the file holds it (a
// damaged ordered stock too: nothing tells it apart) and says so in place of
// its success.
TEST_F(Compattamento, ARebuildAfterACompactionOfAnEarlierVersionSaysWhatItCannotRebuild)
{
    // Movements of 2024, before the demonstration company's openings, posted by a rebuild.
    scriviRiga({QStringLiteral("M"), 0, QString(), 2, QStringLiteral("DA08ZN"), QStringLiteral("011"), 7, 0, QDate(2024, 11, 10), 3}, false);
    // The only one of the three rows dated after 30/11/2024: it survives the deletion below and is
    // left for this version's compaction to remove.
    scriviRiga({QStringLiteral("M"), 0, QString(), 3, QStringLiteral("DA08ZN"), QStringLiteral("011"), 5, 0, QDate(2024, 12, 10), 4}, false);
    scriviRiga({QStringLiteral("M"), 0, QString(), 4, QStringLiteral("BU0825ZN"), QStringLiteral("017"), 3, 0, QDate(2024, 11, 10)}, false);
    {
        frmAzzeraArchivi r;
        ricostruisci(r);
    }
    // Plain SQL stands in for the earlier version: it takes the two rows of 10/11/2024 and,
    // together with the date set next, leaves nothing that tells what they had posted.
    Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Data Registrazione] <= #11/30/2024#"));
    AzzeraArchivi::SetDataUltimoScarico(QDate(2024, 11, 30));
    {
        frmAzzeraArchivi f;
        esegui(QStringLiteral("COMPATTA MOVMAG"), f, QDate(2024, 12, 31));
    }
    ASSERT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Data Registrazione] <= #12/31/2024#")), 0);
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), QDate(2024, 12, 31));
    // The limit of the compaction has moved to 31/12/2024, but the kept figures carry none.
    // Recording one would claim that they cover the rows of November as well, which they do not.
    EXPECT_FALSE(FunzioniComuni::ProgressiviCompattati::Leggi()->Limite().isValid());
    // 99 matches no movement in the archive, so finding it again after the rebuild shows that the
    // ordered quantity was kept and not recalculated.
    Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Contabile Articoli] SET [Quantità Ordinato] = 99 WHERE [Codice Articolo] = 'BU0825ZN'"));
    const std::string articoli = acquisti();
    prompter.clear();
    {
        frmAzzeraArchivi r;
        ricostruisci(r);
        EXPECT_FALSE(forms::Forms().contains(&r));
    }
    // Must stop the test on an empty list, since the lines below call back(), which needs at least
    // one element.
    ASSERT_FALSE(prompter.shown.isEmpty());
    // Only the beginning is compared: the number of records moved follows it and is not what this
    // test is about.
    EXPECT_TRUE(prompter.shown.back().prompt.startsWith(
        QStringLiteral("Ricostruzione dati contabili eseguita dai movimenti in archivio, ma il compattamento dei movimenti di "
                       "magazzino fino al 31/12/2024 non ha registrato i progressivi dei movimenti eliminati: quantità e valori "
                       "di impegnato e ordinato, data ultima vendita, totali fiscali, data e costi dell'ultimo acquisto e "
                       "acquisti per fornitore non si possono ricostruire e restano quelli in archivio.\rMovimentati n. ")))
        << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Ricostruzione dati contabili articoli"));
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("BU0825ZN"), QStringLiteral("Quantità Ordinato")), 99);
    EXPECT_EQ(acquisti(), articoli);
}

TEST_F(Compattamento, AnotherProgramWritingMeanwhileLeavesEverythingAsItWas)
{
    // Between the safety copy and the work, another program takes the file
    // for writing: the compaction cannot run and changes nothing.
    class Intruso : public forms::ScriptedPrompter {
    public:
        // A workspace separate from the program's, so that its transaction competes for the file
        // as another program's would.
        dao::Workspace ws = dao::DBEngine::Workspaces(1);
        dao::Database db;
        // Overriding the message box gives a precise moment to step in: the question is on screen,
        // the safety copy has been made and the work has not started.
        int msgBox(const QString &prompt, int style, const QString &title) override
        {
            // Only the question triggers the intrusion. The error message that follows passes
            // through here too and must not open a second transaction.
            if (prompt.startsWith(QStringLiteral("Il compattamento elimina"))) {
                db = ws.OpenDatabase(Contesto().FileArchivioAzienda);
                ws.BeginTrans();
                // The write is what takes the file, and the transaction stays open while the
                // compaction tries to start. The value itself does not matter, as it is rolled
                // back.
                db.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Comando backup] = 'x'"));
            }
            // The base class still records the message and supplies the answer, so the test can
            // read `shown` as usual.
            return ScriptedPrompter::msgBox(prompt, style, title);
        }
    };
    ordine(QStringLiteral("O"), 1, kPrima, {{10, 10}});
    // The wait is a setting of the engine and not of this test, so its value is kept and put back
    // at the end. The short one makes the compaction give up on the locked file quickly.
    const int attesa = dao::DBEngine::lockWait();
    dao::DBEngine::setLockWait(100);
    {
        Intruso intruso;
        frmAzzeraArchivi f;
        esegui(QStringLiteral("COMPATTA ORDINI"), f, kLimite);
        // The messages are read from the intruder, which takes the place of the fixture's prompter
        // within this block.
        ASSERT_EQ(intruso.shown.size(), 2) << intruso.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Messaggio(intruso, 1,
                              QStringLiteral("Operazione Impossibile. Gli archivi azienda sono in uso da qualche programma.\r"
                                             "Nessun archivio è stato modificato."),
                              forms::vbExclamation, QStringLiteral("[kestro nova]")));
        EXPECT_TRUE(forms::Forms().contains(&f));
        // The other program's change is undone and its database closed before the counts below,
        // which then see the archive as the failed compaction left it.
        intruso.ws.Rollback();
        intruso.db.Close();
    }
    dao::DBEngine::setLockWait(attesa);
    EXPECT_EQ(conta(QStringLiteral("[Ordini a Fornitori]")), 1);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] = 'O'")), 1);
}
