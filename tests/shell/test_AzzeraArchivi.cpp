// The archive resets and the warehouse rebuild, driven through their window
// on the demonstration company with orders, commitments, documents,
// maturities and commissions added.
#include "ArchiviAzienda.h"
#include "AzzeraArchivi.h"
#include "FunzioniComuniAzienda.h"
#include "VariabiliGlobali.h"
#include "archivi.h"
#include "common/fixture.h"
#include "fixture.h"
#include "frmAzzeraArchivi.h"
#include "modRete.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

using namespace archivi;
using FunzioniComuni::Contesto;

namespace {

// After the demonstration company's own movements.
const QDate kGen(2025, 3, 10), kFeb(2025, 3, 20);

// GoogleTest builds a new object of this class for each test, so each one opens the demonstration
// company afresh and takes its base counts before adding anything. Most tests then call
// documenti() for a known set of rows and esegui() to drive the window as a user would, and
// compare the prompts shown, the record counts and the stock figures with what they expect. The
// prompts are collected by the prompter rather than put on screen, which is why whole runs can be
// checked message by message.
class Azzeramento : public ShellTest {
protected:
    Azzeramento()
    {
        // The order matters: the company has to be open before its parameters can be read and its
        // tables counted. The counts are of the demonstration data alone, so a test that calls
        // documenti() adds its rows to them.
        apriDemo();
        FunzioniComuni::CaricaParametriAzienda();
        movimentiDemo = conta(QStringLiteral("[Movimenti Magazzino]"));
        agenti = conta(QStringLiteral("[Anagrafica Agenti]"));
        articoli = conta(QStringLiteral("[Anagrafica Articoli]"));
    }

    // A commitment of two rows, one partly evaded (3 of 5) with its evasion
    // movements; an order of two rows, one partly evaded (4 of 10) likewise;
    // an invoice and a transport document with one row each; two maturities,
    // a commission of two rows and an agent's accrued commissions.
    void documenti()
    {
        // Numbers here are relied on by the tests below. Ten movement rows are written in all: two
        // "I", two "O", four "M", one "F" and one "D", hence movimentiDemo + 10 later on. Orders
        // and commitments carry kGen; their evasions and the sale documents carry kFeb, ten days
        // later. Adding or dropping a row means changing the expected counts too.
        testata(QStringLiteral("Impegni da Clienti"), 1, QString(), kGen);
        scriviRiga({QStringLiteral("I"), 1, QString(), 0, QStringLiteral("VT0435TC"), QStringLiteral("006"), 5, 3, kGen});
        scriviRiga({QStringLiteral("I"), 1, QString(), 1, QStringLiteral("DA08ZN"), QStringLiteral("006"), 100, 0, kGen});
        // The 3 pieces evaded in the commitment's first row appear as two movements, under causali
        // 012 and 018, matching the evaded quantity written in that row. The "M" rows carry
        // document number 0, so their row numbers run on from 0 to 3 across both evasions.
        scriviRiga({QStringLiteral("M"), 0, QString(), 0, QStringLiteral("VT0435TC"), QStringLiteral("012"), 3, 0, kFeb});
        scriviRiga({QStringLiteral("M"), 0, QString(), 1, QStringLiteral("VT0435TC"), QStringLiteral("018"), 3, 0, kFeb});
        testata(QStringLiteral("Ordini a Fornitori"), 1, QString(), kGen);
        scriviRiga({QStringLiteral("O"), 1, QString(), 0, QStringLiteral("BU0825ZN"), QStringLiteral("005"), 10, 4, kGen});
        scriviRiga({QStringLiteral("O"), 1, QString(), 1, QStringLiteral("DA08ZN"), QStringLiteral("005"), 50, 0, kGen});
        // The same pair for the order's first row: 4 of its 10 pieces, under causali 011 and 017.
        scriviRiga({QStringLiteral("M"), 0, QString(), 2, QStringLiteral("BU0825ZN"), QStringLiteral("011"), 4, 0, kFeb});
        scriviRiga({QStringLiteral("M"), 0, QString(), 3, QStringLiteral("BU0825ZN"), QStringLiteral("017"), 4, 0, kFeb});
        testata(QStringLiteral("Fatture"), 7, QString(), kFeb);
        scriviRiga({QStringLiteral("F"), 7, QString(), 0, QStringLiteral("MART500"), QStringLiteral("001"), 1, 0, kFeb});
        testata(QStringLiteral("Documenti di trasporto"), 8, QString(), kFeb);
        scriviRiga({QStringLiteral("D"), 8, QString(), 0, QStringLiteral("PINZ180"), QStringLiteral("003"), 2, 0, kFeb});
        // Two maturities of their own in place of the demonstration's.
        TestCompany::clearTable(QStringLiteral("Effetti da emettere"));
        // With the bills table emptied as well, a reset of the maturities finds nothing there to
        // delete and has to answer "Archivio vuoto." for that step, while it counts the two
        // maturities added here.
        TestCompany::clearTable(QStringLiteral("Scadenziario"));
        for (int n = 1; n <= 2; ++n)
            TestCompany::addRow(QStringLiteral("Scadenziario"), {{QStringLiteral("Numero progressivo"), n}});
        // Rows are cleared before their headers and the header is added before its rows, so no
        // commission row stands without its header at any point.
        TestCompany::clearTable(QStringLiteral("Provvigioni Righe"));
        TestCompany::clearTable(QStringLiteral("Provvigioni Testate"));
        TestCompany::addRow(QStringLiteral("Provvigioni Testate"), {{QStringLiteral("Numero Provvigione"), 1}});
        for (int n = 0; n <= 1; ++n)
            TestCompany::addRow(QStringLiteral("Provvigioni Righe"),
                                {{QStringLiteral("Numero Provvigione"), 1}, {QStringLiteral("Numero Riga"), n}});
        // Every agent gets both figures different from zero, so the number of agents with accrued
        // commissions equals the count of agents until a reset of the commissions brings it to 0.
        Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 12.5, [Imponibile provvigioni] = 125"));
    }

    // The window in a mode, the boxes checked as the user clicks them, Ok.
    void esegui(const QString &operazione, const QStringList &caselle, frmAzzeraArchivi &f)
    {
        // The window is already constructed when it gets here, so the mode has to be in the global
        // variable before Show, where the window takes on its caption and frame.
        VariabiliGlobali::OperazioneArchivi = operazione;
        f.Show();
        // Boxes are found by object name, so the names in caselle must match the widgets exactly.
        // The click is placed near the left edge because a check box wider than its text may not
        // react to a click in its centre. Each click toggles: calling this twice on one window
        // with the same boxes would clear them again.
        for (const QString &c : caselle)
            QTest::mouseClick(f.findChild<QCheckBox *>(c), Qt::LeftButton, {}, QPoint(5, 5));
        clicca(f.cmdOk);
    }

    // Builds the report a completed step is expected to show: the outcome, a carriage return, then
    // the count. With "Eliminati n. " and 2 the second line reads "Eliminati n. 2 record". The
    // title is compared as given, and some callers pass one with a trailing space that belongs to
    // the expected text.
    static forms::ScriptedPrompter::Shown esito(const char16_t *successo, const char16_t *conteggio, long n, const char16_t *titolo)
    {
        return {QString::fromUtf16(successo) + QLatin1Char('\r') + QString::fromUtf16(conteggio) + QString::number(n)
                    + QStringLiteral(" record"),
                forms::vbExclamation, QString::fromUtf16(titolo)};
    }

    // The copy of the database that a run makes before working on it. A run refused at the
    // question or stopped by another station leaves no such file, so its presence tells how far a
    // run went.
    QString bak() const { return company.dir.file(QStringLiteral("ARCHIVI/DIMARCHI.BAK")); }

    // Set once in the constructor and not updated afterwards: they hold the demonstration
    // company's figures even after documenti() has added its rows.
    long movimentiDemo = 0, agenti = 0, articoli = 0;
};

// Compares the prompts one by one, in order. The sizes are asserted first so that the loop cannot
// index past the prompts shown, and on a mismatch all the prompts are printed. A failed ASSERT
// leaves only this function, so the calling test goes on with its remaining checks.
void confronta(const forms::ScriptedPrompter &p, const QVector<forms::ScriptedPrompter::Shown> &attesi)
{
    ASSERT_EQ(p.shown.size(), attesi.size()) << p.prompts().join(QStringLiteral(" | ")).toStdString();
    for (int i = 0; i < attesi.size(); ++i)
        EXPECT_TRUE(Messaggio(p, i, attesi[i].prompt, attesi[i].style, attesi[i].title)) << i;
}

// The question put before the resets, with No as the default button. The rebuild asks a different
// question under the same title and without that default.
const forms::ScriptedPrompter::Shown kDomandaElimina = {QStringLiteral("Sei sicuro di procedere all'eliminazione dati?"),
                                                        forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2,
                                                        QStringLiteral("Eliminazione dati magazzino")};

} // namespace

// Opens the window once for each mode and checks only what it displays, without pressing Ok. For
// the six compaction modes this is the one test here that touches them; the reset and rebuild
// modes are run by the tests further on.
TEST_F(Azzeramento, EachModeShowsItsFrameCaptionAndExplanation)
{
    // A null eliminaTutto means that the box must be hidden in that mode. The frame alone does not
    // decide it: fraSelezioni1 serves five modes, yet the box belongs only to the compaction of
    // orders and of commitments, each with its own text.
    const struct { const char *modo, *caption, *cornice, *messaggio, *eliminaTutto; } casi[] = {
        {"AZZERA MAGAZZINO", "Azzeramento magazzino", "fraAzzMagazzino",
         "La procedura consente l'azzeramento dei dati della gestione del magazzino.", nullptr},
        {"AZZERA VENDITE", "Azzeramento vendite", "fraAzzVendite",
         "La procedura consente l'azzeramento dei dati della gestione delle vendite.", nullptr},
        {"AZZERA ORDINI", "Azzeramento ordini/impegni", "fraAzzOrdini",
         "La procedura consente l'azzeramento degli ordini/impegni e l'eliminazione dei loro movimenti di magazzino.", nullptr},
        {"RICOSTRUISCI MAGAZZINO", "Ricostruzione magazzino", "fraRicosMagazzino",
         "La procedura consente la ricostruzione della situazione del magazzino partendo dai movimenti di magazzino.", nullptr},
        {"COMPATTA MOVMAG", "Compattamento movimenti magazzino", "fraSelezioni1",
         "Il compattamento scarica i movimenti di magazzino per i quali la data di registrazione risulta inferiore o uguale a "
         "quella sopra specificata ed aggiorna i progressivi di magazzino all'ultimo scarico.", nullptr},
        {"COMPATTA ORDINI", "Compattamento ordini", "fraSelezioni1",
         "Il compattamento elimina tutti gli ordini totalmente evasi fino alla data indicata.", "Elimina TUTTI gli ordini fino a data"},
        {"COMPATTA IMPEGNI", "Compattamento impegni", "fraSelezioni1",
         "Il compattamento elimina tutti gli impegni totalmente evasi fino alla data indicata.", "Elimina TUTTI gli impegni fino a data"},
        {"COMPATTA PROVVIGIONI", "Compattamento provvigioni", "fraSelezioni1",
         "Il compattamento elimina le provvigioni per le quali risultano incoerenze e quelle stampate in definitiva con data "
         "DOCUMENTO DI APPARTENENZA minore o uguale alla data limite sopra indicata.", nullptr},
        {"COMPATTA D.D.T", "Compattamento D.d.T.", "fraSelezioni2",
         "Il compattamento elimina i D.d.T. per i quali risultano incoerenze e quelli già fatturati o da fatturare fino alla data voluta.",
         nullptr},
        {"COMPATTA FATTURE", "Compattamento fatture", "fraSelezioni1", "Il compattamento elimina le fatture fino alla data voluta.", nullptr},
    };
    for (const auto &c : casi) {
        VariabiliGlobali::OperazioneArchivi = QString::fromUtf8(c.modo);
        frmAzzeraArchivi f;
        f.Show();
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.caption));
        // Walks every group box rather than the expected one alone, so a second frame left showing
        // fails as well. Qt reports a widget as visible only once its window is shown, so Show has
        // to come first.
        for (QGroupBox *g : f.findChildren<QGroupBox *>())
            EXPECT_EQ(g->isVisible(), g->objectName() == QLatin1String(c.cornice)) << c.modo << " " << g->objectName().toStdString();
        EXPECT_EQ(f.pnlMessaggi->text(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(f.chkEliminaTutto->isVisible(), c.eliminaTutto != nullptr) << c.modo;
        if (c.eliminaTutto) {
            EXPECT_EQ(f.chkEliminaTutto->text(), QString::fromUtf8(c.eliminaTutto));
        }
        f.Unload();
    }
}

// Runs each reset on an identical copy of the same database, then checks the prompts, the safety
// copy and eleven record counts. Counting all the tables in every case is what shows that a reset
// leaves alone the data its boxes did not choose.
TEST_F(Azzeramento, ResetsLeaveWhatTheirBoxesDoNotChooseAndReportEachStep)
{
    using S = forms::ScriptedPrompter::Shown;
    const S vuotoEffetti = {QStringLiteral("Archivio vuoto."), forms::vbExclamation, QStringLiteral("Azzeramento effetti da emettere")};
    struct Caso {
        const char *modo;
        QStringList caselle;
        // Records left in: commitments, orders, movements (all), "O"/"I" rows, invoices, transport documents,
        // maturities, commission headers, commission rows, stock records, agents with accrued commissions.
        std::array<long, 11> restano;
        QVector<S> messaggi;
    };
    documenti();
    // Both figures are taken after documenti(), since the expected results below are worked out
    // from the state each case starts from.
    const long mov = movimentiDemo + 10, stock = conta(QStringLiteral("[Contabile Articoli]"));
    // How the counts come about: deleting orders and commitments takes away their 4 rows and
    // leaves a plain movement for each of the 2 partly evaded ones, so mov - 4 + 2 remain. Orders
    // alone give mov - 2 + 1, with the 2 commitment rows still there. The warehouse reset with
    // chkCancellaMag deletes all movements but the 4 order and commitment rows, so it reports mov
    // - 4 deleted and 4 posted again. Resetting only the stock records leaves the movements at
    // mov.
    const QVector<Caso> casi = {
        {"AZZERA ORDINI", {QStringLiteral("chkAzzeraImpegni"), QStringLiteral("chkAzzeraOrdini")},
         {0, 0, mov - 4 + 2, 0, 1, 1, 2, 1, 2, stock, agenti},
         {kDomandaElimina,
          esito(u"Eliminazione testate Impegni da Clienti completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni magazzino"),
          esito(u"Eliminazione delle righe impegni completata con successo!", u"Eliminati n. ", 2, u"Cancellazioni magazzino"),
          esito(u"Eliminazione testate Ordini a Fornitori completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni magazzino"),
          esito(u"Eliminazione delle righe ordini completata con successo!", u"Eliminati n. ", 2, u"Cancellazioni magazzino ")}},
        {"AZZERA ORDINI", {QStringLiteral("chkAzzeraOrdini")},
         {1, 0, mov - 2 + 1, 2, 1, 1, 2, 1, 2, stock, agenti},
         {kDomandaElimina,
          esito(u"Eliminazione testate Ordini a Fornitori completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni magazzino"),
          esito(u"Eliminazione delle righe ordini completata con successo!", u"Eliminati n. ", 2, u"Cancellazioni magazzino ")}},
        {"AZZERA VENDITE", {QStringLiteral("chkAzzeraScadenze"), QStringLiteral("chkAzzeraProvvigioni")},
         {1, 1, mov, 4, 1, 1, 0, 0, 0, stock, 0},
         {kDomandaElimina,
          esito(u"Eliminazione delle SCADENZE completata con successo!", u"Eliminati n. ", 2, u"Cancellazione vendite "), vuotoEffetti,
          esito(u"Eliminazione Testate Provvigioni completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni vendite"),
          esito(u"Eliminazione delle RIGHE PROVVIGIONI completata con successo!", u"Eliminati n. ", 2, u"Cancellazioni vendite"),
          esito(u"Azzeramento delle provvigioni maturate completata con successo!", u"Azzerati n. ", agenti, u"Cancellazioni vendite")}},
        {"AZZERA MAGAZZINO", {QStringLiteral("chkAzzeraContabile")},
         {1, 1, mov, 4, 1, 1, 2, 1, 2, 0, agenti},
         {kDomandaElimina,
          esito(u"Azzeramento contabile articoli completato con successo!", u"Eliminati n. ", stock, u"Cancellazioni magazzino "),
          esito(u"Azzeramento dati contabili in anagrafica articoli completato con successo!", u"Ripuliti n. ", articoli,
                u"Cancellazioni magazzino")}},
        // The stock records rebuilt from the order and commitment rows left:
        // the three articles they name.
        {"AZZERA MAGAZZINO", {QStringLiteral("chkCancellaMag")},
         {1, 1, 4, 4, 0, 0, 2, 1, 2, 3, agenti},
         {kDomandaElimina,
          esito(u"Eliminazione testate Fatture completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni magazzino"),
          esito(u"Eliminazione testate D.d.T. completata con successo!", u"Eliminati n. ", 1, u"Cancellazioni magazzino "),
          esito(u"Eliminazione dei movimenti di magazzino completata con successo!", u"Eliminati n. ", mov - 4,
                u"Cancellazioni magazzino "),
          esito(u"Azzeramento contabile articoli completato con successo!", u"Eliminati n. ", stock, u"Cancellazioni magazzino "),
          esito(u"Azzeramento dati contabili in anagrafica articoli completato con successo!", u"Ripuliti n. ", articoli,
                u"Cancellazioni magazzino"),
          esito(u"Ricostruzione dati contabili completata con successo.", u"Movimentati n. ", 4,
                u"Ricostruzione dati contabili articoli")}},
        {"RICOSTRUISCI MAGAZZINO", {}, {1, 1, mov, 4, 1, 1, 2, 1, 2, stock, agenti},
         {{QStringLiteral("Sei sicuro di procedere alla ricostruzione archivi?"), forms::vbQuestion | forms::vbYesNo,
           QStringLiteral("Eliminazione dati magazzino")}}},
    };
    const QString originale = company.dir.file(QStringLiteral("originale.mdb"));
    // The database is closed before it is copied, so that the copy is taken of a file the program
    // is not writing to. Each case reopens it through Riapri once its own copy is in place.
    Contesto().DbAzienda.Close();
    ASSERT_TRUE(QFile::copy(Contesto().FileArchivioAzienda, originale));
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.caselle.join(QLatin1Char(',')).toStdString());
        // QFile::copy refuses to overwrite, so the file used by the previous case has to go first.
        // The safety copy is removed too; otherwise the check that it exists could be met by the
        // one left from an earlier case.
        QFile::remove(Contesto().FileArchivioAzienda);
        QFile::remove(bak());
        ASSERT_TRUE(QFile::copy(originale, Contesto().FileArchivioAzienda));
        ASSERT_TRUE(ArchiviAzienda::Riapri());
        prompter.clear();
        frmAzzeraArchivi f;
        esegui(QString::fromUtf8(c.modo), c.caselle, f);
        confronta(prompter, c.messaggi);
        // One beep for each prompt, the opening question included.
        EXPECT_EQ(prompter.beeps, c.messaggi.size());
        // The window leaves the list of open forms when it closes, but the object itself lives
        // until the end of this pass, so its status panel can still be read below.
        EXPECT_FALSE(forms::Forms().contains(&f)) << "the window closes";
        EXPECT_TRUE(QFile::exists(bak()));
        EXPECT_EQ(f.Pannello1(), QString());
        // The order must be that of the restano field in Caso, since the two arrays are compared
        // position by position.
        const std::array<long, 11> restano = {
            conta(QStringLiteral("[Impegni da Clienti]")), conta(QStringLiteral("[Ordini a Fornitori]")),
            conta(QStringLiteral("[Movimenti Magazzino]")),
            conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] IN ('O', 'I')")), conta(QStringLiteral("Fatture")),
            conta(QStringLiteral("[Documenti di trasporto]")), conta(QStringLiteral("Scadenziario")),
            conta(QStringLiteral("[Provvigioni Testate]")), conta(QStringLiteral("[Provvigioni Righe]")),
            conta(QStringLiteral("[Contabile Articoli]")),
            conta(QStringLiteral("[Anagrafica Agenti] WHERE [Provvigioni maturate] <> 0 AND [Imponibile provvigioni] <> 0"))};
        EXPECT_EQ(restano, c.restano);
        // The database is the program's again, shared.
        EXPECT_TRUE(Contesto().DbAzienda.isOpen());
        // Opening the file from a second workspace works only if the run has given up the
        // exclusive use it needs while it works.
        dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(Contesto().FileArchivioAzienda);
        altra.Close();
    }
}

// Checks the content of the plain movements that the counts in the previous test only number. Each
// keeps the document number, causale and article of the order or commitment row it replaces, with
// the evaded quantity in place of the ordered one.
TEST_F(Azzeramento, EvadedOrderRowsLeaveTheirEvadedQuantityAsAPlainMovement)
{
    documenti();
    frmAzzeraArchivi f;
    esegui(QStringLiteral("AZZERA ORDINI"), {QStringLiteral("chkAzzeraImpegni"), QStringLiteral("chkAzzeraOrdini")}, f);
    // The filter on Numero = 1 keeps out the evasion movements written by documenti(), which carry
    // document number 0. Sorting by causale puts the order's movement (005, 4 pieces of 10) before
    // the commitment's (006, 3 of 5). The DA08ZN rows had nothing evaded and leave no movement, so
    // the set ends after two.
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT * FROM [Movimenti Magazzino] WHERE Numero = 1 AND [Tipo documento] = 'M' ORDER BY [Causale Magazzino]"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("Causale Magazzino")).Value().toString(), QStringLiteral("005"));
    EXPECT_EQ(rs(QStringLiteral("Codice Articolo")).Value().toString(), QStringLiteral("BU0825ZN"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Quantità")).Value().toDouble(), 4);
    EXPECT_EQ(rs(QStringLiteral("Numero Riga")).Value().toInt(), 0);
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("Causale Magazzino")).Value().toString(), QStringLiteral("006"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Quantità")).Value().toDouble(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.Close();
}

// Deleting orders and commitments leaves the stock records as a rebuild from
// the movements left gives them: nothing ordered or committed remains of them.
TEST_F(Azzeramento, AfterAnOrdersResetTheStockIsWhatARebuildGives)
{
    // Read before documenti() adds its rows, because these are the figures the reset has to bring
    // back. DA08ZN stands both in an order (50) and in a commitment (100) with nothing evaded;
    // BU0825ZN was ordered for 10 with 4 evaded, so it also shows that the evaded part does not
    // stay behind as ordered.
    const double ordinatoPrima = campoContabile(QStringLiteral("DA08ZN"), QStringLiteral("Quantità Ordinato"));
    const double impegnatoPrima = campoContabile(QStringLiteral("DA08ZN"), QStringLiteral("Quantità Impegnato"));
    const double bulloniPrima = campoContabile(QStringLiteral("BU0825ZN"), QStringLiteral("Quantità Ordinato"));
    documenti();
    {
        frmAzzeraArchivi f;
        esegui(QStringLiteral("AZZERA ORDINI"), {QStringLiteral("chkAzzeraImpegni"), QStringLiteral("chkAzzeraOrdini")}, f);
    }
    // The stock as the reset left it. The full rebuild at the end works it out from the movements
    // by another route, and the two must agree in every figure that contabile() gives.
    const std::string vivo = contabile();
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("DA08ZN"), QStringLiteral("Quantità Ordinato")), ordinatoPrima);
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("DA08ZN"), QStringLiteral("Quantità Impegnato")), impegnatoPrima);
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("BU0825ZN"), QStringLiteral("Quantità Ordinato")), bulloniPrima);
    frmAzzeraArchivi r;
    esegui(QStringLiteral("RICOSTRUISCI MAGAZZINO"), {QStringLiteral("chkRicosConArt")}, r);
    EXPECT_EQ(contabile(), vivo);
}

// Obtains the expected stock by posting every movement directly, spoils it, then has the window
// rebuild it and compares the two.
TEST_F(Azzeramento, TheRebuildGivesWhatPostingTheMovementsGave)
{
    // The demonstration company's movements with orders, commitments,
    // evasions, documents and a row entered as a reversal.
    documenti();
    scriviRiga({QStringLiteral("M"), 0, QString(), 9, QStringLiteral("MART500"), QStringLiteral("011"), 2, 0, kFeb, 7.5, true});
    // Every movement posted once, as the document windows post them, in order
    // of registration, on emptied stock records.
    Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Contabile Articoli]"));
    // Posting also updates the purchase figures in the article records, so these are emptied along
    // with the stock records; left as they were, they would carry over into the expected result.
    Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE [Anagrafica Articoli] SET [Data ultimo acquisto] = Null, [Ultimo costo acquisto] = 0, [Penultimo costo acquisto] = 0, "
        "[Tot fiscale qta car] = 0, [Tot fiscale val car] = 0"));
    // The order affects the result: the last and the next to last purchase cost depend on which
    // load is posted later. Movement and row number settle the order within one day.
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral(
        "SELECT * FROM [Movimenti Magazzino] ORDER BY [Data Registrazione], [Numero Movimento], [Numero Riga]"));
    long righe = 0;
    {
        // The demonstration company's openings close what precedes them: the
        // rows are posted again as the rebuild posts them.
        FunzioniComuni::MovimentiEserciziChiusi eserciziChiusi;
        // The posting takes the recordset itself and works on its current row. The count of rows
        // posted is compared further on with the number the window reports.
        for (; !rs.Eof(); rs.MoveNext(), ++righe)
            FunzioniComuni::RegistraMovimentoMagazzino(rs, kHwndProva);
    }
    rs.Close();
    const std::string stock = contabile(), articoli = acquisti();
    // With wrong values in both tables, the comparison at the end cannot succeed merely because
    // the rebuild left things untouched.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Contabile Articoli] SET [Quantità Carichi] = 999"));   // spoilt
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Ultimo costo acquisto] = 1"));

    frmAzzeraArchivi f;
    esegui(QStringLiteral("RICOSTRUISCI MAGAZZINO"), {QStringLiteral("chkRicosConArt")}, f);
    // The size is asserted because the fourth prompt is read by index just below.
    ASSERT_EQ(prompter.shown.size(), 4) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompter.shown[3].prompt, QStringLiteral("Ricostruzione dati contabili completata con successo.\rMovimentati n. ")
                                            + QString::number(righe) + QStringLiteral(" record"));
    EXPECT_EQ(contabile(), stock);
    EXPECT_EQ(acquisti(), articoli);
}

// A warehouse reset that deletes the movements lets the stock records be
// rebuilt again, whatever an earlier movement compaction recorded; once no
// movement is left at all, their numbering starts again from 1.
TEST_F(Azzeramento, AWarehouseResetAllowsTheRebuildAndEmptiedMovementsNumberFromOne)
{
    documenti();
    AzzeraArchivi::SetDataUltimoScarico(kGen);     // an earlier compaction up to kGen
    // Asking for a number uses it up, as the later calls show. It must be above 1 here, or a
    // numbering that starts again could not be told from one that goes on.
    const long riservato = FunzioniComuni::NuovoNumeroMovimento();
    ASSERT_GT(riservato, 1);
    {
        frmAzzeraArchivi f;
        esegui(QStringLiteral("AZZERA MAGAZZINO"), {QStringLiteral("chkCancellaMag")}, f);
    }
    // 30 December 1899 is day zero of the Automation date type, and stands here for no compaction
    // recorded. RicostruzioneImpedita gives the reason that bars a rebuild, so an empty text means
    // it is allowed.
    EXPECT_EQ(AzzeraArchivi::GetDataUltimoScarico(), QDate(1899, 12, 30));
    EXPECT_EQ(AzzeraArchivi::RicostruzioneImpedita(), QString());
    // The order and commitment rows remain: their numbering goes on.
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino] WHERE [Tipo documento] IN ('M', 'D', 'F')")), 0);
    EXPECT_GT(conta(QStringLiteral("[Movimenti Magazzino]")), 0);
    // If 120 had been reserved, this must give 121: while order and commitment rows remain, the
    // reset must not restart the numbering.
    EXPECT_EQ(FunzioniComuni::NuovoNumeroMovimento(), riservato + 1);

    // The reset has already rebuilt these records from the four rows left, so a rebuild asked for
    // separately must arrive at the same stock.
    const std::string stock = contabile();
    prompter.clear();
    {
        frmAzzeraArchivi r;
        esegui(QStringLiteral("RICOSTRUISCI MAGAZZINO"), {QStringLiteral("chkRicosConArt")}, r);
        EXPECT_FALSE(forms::Forms().contains(&r));
    }
    EXPECT_EQ(prompter.shown.size(), 4) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(contabile(), stock);

    // Orders and commitments go, leaving plain movements for what was evaded;
    // a second warehouse reset takes those too.
    for (const auto &[modo, caselle] :
         {std::pair{QStringLiteral("AZZERA ORDINI"), QStringList{QStringLiteral("chkAzzeraImpegni"), QStringLiteral("chkAzzeraOrdini")}},
          std::pair{QStringLiteral("AZZERA MAGAZZINO"), QStringList{QStringLiteral("chkCancellaMag")}}}) {
        frmAzzeraArchivi f;
        esegui(modo, caselle, f);
    }
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), 0);
    // Two calls in a row show that the count restarts at 1 and then advances, rather than giving 1
    // each time the table is empty.
    EXPECT_EQ(FunzioniComuni::NuovoNumeroMovimento(), 1);
    EXPECT_EQ(FunzioniComuni::NuovoNumeroMovimento(), 2);
}

TEST_F(Azzeramento, NothingIsDoneWhileAnotherStationHasTheDatabaseOpen)
{
    documenti();
    const long prima = conta(QStringLiteral("[Movimenti Magazzino]"));
    // A connection from a second workspace plays the other station. The run needs the file to
    // itself for the safety copy, so it must stop there, before any deletion.
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(Contesto().FileArchivioAzienda);
    frmAzzeraArchivi f;
    esegui(QStringLiteral("AZZERA MAGAZZINO"), {QStringLiteral("chkCancellaMag")}, f);
    confronta(prompter, {kDomandaElimina,
                         {QStringLiteral("Archivi bloccati da un'altro utente."), forms::vbExclamation,
                          QStringLiteral("Warning. Errore di creazione copia di sicurezza.")}});
    EXPECT_TRUE(forms::Forms().contains(&f)) << "the window stays open";
    EXPECT_FALSE(QFile::exists(bak()));
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), prima);
    EXPECT_EQ(conta(QStringLiteral("Fatture")), 1);
    altra.Close();
    // Once the other station has gone, the same Ok runs.
    prompter.clear();
    // Only Ok is clicked again: the window stayed open with its box still checked, and going
    // through esegui() would toggle the box off.
    clicca(f.cmdOk);
    EXPECT_EQ(conta(QStringLiteral("Fatture")), 0);
    EXPECT_TRUE(QFile::exists(bak()));
}

TEST_F(Azzeramento, ARebuildThatCannotPostAMovementChangesNothingAndSaysSo)
{
    // Stock records that lack a field cannot be posted to.
    Contesto().DbAzienda.TableDefs()[QStringLiteral("Contabile Articoli")].Fields().Delete(QStringLiteral("Valore Ordinato"));
    // Three things are noted before the run: the number of stock records, one article's loads and
    // the purchase figures. The count alone would not notice records that had been emptied and
    // posted again with other values.
    const long stock = conta(QStringLiteral("[Contabile Articoli]"));
    const double carichi = campoContabile(QStringLiteral("FS17-1X15"), QStringLiteral("Quantità Carichi"));
    const std::string articoli = acquisti();
    frmAzzeraArchivi f;
    esegui(QStringLiteral("RICOSTRUISCI MAGAZZINO"), {QStringLiteral("chkRicosConArt")}, f);
    const QStringList p = prompter.prompts();
    // The question, the posting's own error, the failed rebuild and the closing notice that
    // nothing was changed. No report of a completed step is among them. 3265 is the DAO error for
    // an item not found in a collection, raised here by the deleted field.
    ASSERT_EQ(p.size(), 4) << p.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("Errore non gestito.\rCodice errore 3265"))) << p[1].toStdString();   // the posting's own
    EXPECT_TRUE(Messaggio(prompter, 2, QStringLiteral("Errore durante la movimentazione del magazzino!"), forms::vbExclamation,
                          QStringLiteral("Ricostruzione magazzino")));
    EXPECT_TRUE(Messaggio(prompter, 3, QStringLiteral("Codice errore : 3265\rNessun archivio è stato modificato."), forms::vbExclamation,
                          QStringLiteral("[kestro nova]")));
    EXPECT_TRUE(forms::Forms().contains(&f)) << "the window stays open";
    EXPECT_EQ(conta(QStringLiteral("[Contabile Articoli]")), stock);
    EXPECT_DOUBLE_EQ(campoContabile(QStringLiteral("FS17-1X15"), QStringLiteral("Quantità Carichi")), carichi);
    EXPECT_EQ(acquisti(), articoli);
}

// Calls the reset functions directly instead of through the window, because the progress callback
// is the means of making a run fail at a chosen point.
TEST_F(Azzeramento, AFailurePartWayRollsEveryStepBack)
{
    documenti();
    const std::string stock = contabile();
    const long fatture = conta(QStringLiteral("Fatture")), movimenti = conta(QStringLiteral("[Movimenti Magazzino]"));
    forms::Form finestra(QStringLiteral("frmProva"));
    AzzeraArchivi::Scelte s;
    s.cancellaMag = true;
    // Has to come before Esegui, as the step that readies the archives; 0 means that it succeeded.
    ASSERT_EQ(AzzeraArchivi::PreparaArchivi(), 0);
    int record = 0;
    try {
        // The progress texts of other steps are let through; the counter moves only on those about
        // movement records, and the third one throws. By then the run is well under way, so there
        // is work to undo.
        AzzeraArchivi::Esegui(AzzeraArchivi::Modo::AzzeraMagazzino, s, finestra, [&](const QString &testo) {
            if (testo.startsWith(QStringLiteral("Elaborato record movimenti n. ")) && ++record == 3)
                throw dao::DaoError(3260, QStringLiteral("bloccato"));
        });
        ADD_FAILURE() << "no failure";
    } catch (const dao::DaoError &e) {
        // The number shows that the very error thrown in the callback reaches the caller, not
        // another one raised while undoing the work.
        EXPECT_EQ(e.Number(), 3260);
    }
    // The exception cut the run short, so the company database is opened again before the tables
    // are read. Invoices are the first deletion reported in this kind of run, which makes their
    // unchanged count a sign that earlier steps were undone too.
    ASSERT_TRUE(ArchiviAzienda::Riapri());
    EXPECT_EQ(conta(QStringLiteral("Fatture")), fatture);
    EXPECT_EQ(conta(QStringLiteral("[Movimenti Magazzino]")), movimenti);
    EXPECT_EQ(contabile(), stock);
}

TEST_F(Azzeramento, CancelAndNoLeaveEverythingAsItWas)
{
    documenti();
    frmAzzeraArchivi f;
    // The answer must be queued before Ok is pressed. The other tests queue none and expect the
    // run to go ahead after the question.
    prompter.answer(forms::vbNo);
    esegui(QStringLiteral("AZZERA ORDINI"), {QStringLiteral("chkAzzeraOrdini")}, f);
    confronta(prompter, {kDomandaElimina});
    EXPECT_TRUE(forms::Forms().contains(&f));
    EXPECT_FALSE(QFile::exists(bak()));
    EXPECT_EQ(conta(QStringLiteral("[Ordini a Fornitori]")), 1);
    // After the refusal the window is still open, so the same one is used to check that Annulla
    // closes it and deletes nothing.
    clicca(f.cmdAnnulla);
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_EQ(conta(QStringLiteral("[Ordini a Fornitori]")), 1);
}

TEST_F(Azzeramento, NoBoxCheckedStillReplacesTheSafetyCopy)
{
    // An old copy of 7 bytes is put in place and closed, so that it is fully written before the
    // run. Finding the size of the database there afterwards proves the replacement, even though
    // no box was checked and no data was to be reset.
    QFile vecchia(bak());
    ASSERT_TRUE(vecchia.open(QIODevice::WriteOnly));
    vecchia.write("vecchia");
    vecchia.close();
    frmAzzeraArchivi f;
    esegui(QStringLiteral("AZZERA VENDITE"), {}, f);
    EXPECT_FALSE(forms::Forms().contains(&f));
    EXPECT_EQ(QFileInfo(bak()).size(), QFileInfo(Contesto().FileArchivioAzienda).size());
}
