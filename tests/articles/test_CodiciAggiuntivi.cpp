// The additional codes of an article: the 61-character list line, a code
// refused when it is another article's or twice in the list (at insert and
// at save, nothing written), the rows renumbered from 0, the stamp's question
// when another window loaded the codes since, the opening from the article
// window, and the print of a range of articles.
#include "fixture.h"
#include "BoxNumerico.h"
#include "CodiciAggiuntivi.h"
#include "LetturaRecord.h"
#include "ModFormattazioneCampi.h"
#include "support/Domande.h"
#include "support/PagineAttese.h"
#include "support/SalvataggioAltrove.h"
#include "frmAnagraficaArticoli.h"
#include "frmCodiciAggiuntivi.h"
#include "frmStampaCodAgg.h"
#include <QComboBox>
#include <QListWidget>

using namespace articles;

namespace {

class Codici : public ArticoliTest {
protected:
    frmCodiciAggiuntivi *finestra(const QString &articolo)
    {
        auto *f = new frmCodiciAggiuntivi;
        f->ApriSuArticolo(articolo);
        QApplication::processEvents();
        return f;
    }
    static QStringList righe(const QString &articolo)
    {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = ? ORDER BY [Numero rigo]"), dao::dbOpenSnapshot, 0,
            {articolo});
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("Numero rigo")).Value().toString() + QLatin1Char('=') + rs(QStringLiteral("Codice Aggiuntivo")).Value().toString();
        rs.Close();
        return r;
    }
    static void inserisci(frmCodiciAggiuntivi *f, const QString &codice)
    {
        f->txtCodiceAgg->setText(codice);
        f->cmdIns_Click();
    }
};

} // namespace

TEST_F(Codici, TheListLineHasItsColumns)
{
    const RigaCodice r{2, QStringLiteral("000005"), QStringLiteral("TN8-100"), QStringLiteral("1,000"), QStringLiteral("AB"), 1};
    const QString l = LineaCodice(r).value_or(QString());
    EXPECT_EQ(l.size(), 61);
    EXPECT_EQ(l, QStringLiteral("02-For 000005 TN8-100                            1,000 AB   1"));
    const RigaCodice indietro = RigaDaLinea(l);
    EXPECT_EQ(indietro.tipo, 2);
    EXPECT_EQ(indietro.cliFor, QStringLiteral("000005"));
    EXPECT_EQ(indietro.codice, QStringLiteral("TN8-100"));
    EXPECT_EQ(indietro.quantita, QStringLiteral("1,000"));
    EXPECT_EQ(indietro.selezione, QStringLiteral("AB"));
    EXPECT_EQ(indietro.indicatore, 1);
}

// Quantities of a pack as large as the list line can hold: in its 14
// columns whole, without the points between its thousands when only they
// take it past them, saved as typed and loaded back whole; one longer still
// is refused, never listed cut.
TEST_F(Codici, ALargeQuantityIsWholeInItsLineOrRefused)
{
    auto *f = finestra(QStringLiteral("VT0435TC"));
    const struct {
        const char *codice, *quantita;
        double valore;
    } casi[] = {{"Q1", "99.999.999,999", 99999999.999}, {"Q2", "1.234.567.890,125", 1234567890.125}, {"Q3", "0,001", 0.001}};
    for (const auto &c : casi) {
        f->txtQuantita->setText(QString::fromLatin1(c.quantita));
        inserisci(f, QString::fromLatin1(c.codice));
    }
    ASSERT_EQ(f->Linee().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f->Linee()[i].size(), 61) << f->Linee()[i].toStdString();
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(RigaDaLinea(f->Linee()[i]).quantita), casi[i].valore);
    }
    prompter.clear();
    f->txtQuantita->setText(QStringLiteral("123.456.789.012,125"));
    inserisci(f, QStringLiteral("Q4"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore di OVERFLOW!")});
    EXPECT_EQ(f->Linee().size(), 3);
    ASSERT_TRUE(f->Salva_Record());
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();

    f = finestra(QStringLiteral("VT0435TC"));
    ASSERT_EQ(f->Linee().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(RigaDaLinea(f->Linee()[i]).quantita), casi[i].valore);
}

TEST_F(Codici, TheArticleWindowOpensItsCodes)
{
    auto *a = apri<frmAnagraficaArticoli>(QStringLiteral("frmAnagraficaArticoli"));
    digita(a->txtCodiceArticolo, QStringLiteral("METRO5M"));
    esci(a->txtCodiceArticolo);
    clicca(a->cmdCodiciAgg);
    auto *f = dynamic_cast<frmCodiciAggiuntivi *>(forms::TrovaForm(QStringLiteral("frmCodiciAggiuntivi")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("METRO5M"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->Linee().size(), 1);
    EXPECT_TRUE(f->Linee().first().startsWith(QStringLiteral("05-EAN        8001234501075")));
    // A modified article is saved first, on request.
    digita(a->txtDescrizioneArticolo, QStringLiteral("Altro"));
    prompter.answer(forms::vbNo);
    clicca(a->cmdCodiciAgg);
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Per accedere ai codici aggiuntivi il record deve essere salvato.\rEseguo il salvataggio?"));
}

TEST_F(Codici, ACodeOfAnotherArticleIsRefusedAtInsertAndAtSave)
{
    auto *f = finestra(QStringLiteral("VT0435TC"));
    inserisci(f, QStringLiteral("8001234501075"));   // METRO5M's
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore duplicato!")});
    EXPECT_TRUE(f->Linee().isEmpty());
    inserisci(f, QStringLiteral("-D"));
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Valore non valido!"));
    inserisci(f, QStringLiteral("nuovo1"));
    inserisci(f, QStringLiteral("NUOVO1"));
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Valore duplicato!"));
    ASSERT_EQ(f->Linee().size(), 1);

    // Lines that slipped in by Var: a code of another article, the same code twice.
    for (const char *c : {"nuovo2", "8001234501075"}) {
        prompter.clear();
        f->lstCodAgg->addItem(LineaCodice({1, {}, QString::fromLatin1(c).toUpper(), {}, {}, 0}).value_or(QString()));
        f->lstCodAgg->addItem(LineaCodice({1, {}, QStringLiteral("NUOVO2"), {}, {}, 0}).value_or(QString()));
        EXPECT_FALSE(f->Salva_Record());
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore duplicato!")});
        EXPECT_EQ(f->lstCodAgg->currentRow(), QString::fromLatin1(c) == QLatin1String("nuovo2") ? 2 : 1);
        EXPECT_EQ(righe(QStringLiteral("VT0435TC")), QStringList{}) << "nothing written";
        EXPECT_EQ(righe(QStringLiteral("METRO5M")), QStringList{QStringLiteral("0=8001234501075")});
        while (f->lstCodAgg->count() > 1)
            delete f->lstCodAgg->takeItem(1);
    }
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(righe(QStringLiteral("VT0435TC")), QStringList{QStringLiteral("0=NUOVO1")});
    // Closing with Yes on a list that cannot be saved keeps the window open.
    f->lstCodAgg->addItem(LineaCodice({1, {}, QStringLiteral("8001234501075"), {}, {}, 0}).value_or(QString()));
    f->setModificato(true);
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Valore duplicato!"));
    EXPECT_EQ(f->Linee().size(), 2);
}

TEST_F(Codici, RemovingALineRenumbersTheRowsFromZero)
{
    auto *f = finestra(QStringLiteral("LUCC40"));
    inserisci(f, QStringLiteral("x1"));
    inserisci(f, QStringLiteral("x2"));
    ASSERT_EQ(f->Linee().size(), 3);
    f->lstCodAgg->setCurrentRow(0);
    f->cmdCanc_Click();
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), (QStringList{QStringLiteral("0=X1"), QStringLiteral("1=X2")}));
    EXPECT_EQ(FunzioniComuni::EsisteRecord(QStringLiteral("Codici Aggiuntivi"), {QStringLiteral("LUCC40"), 2}), false);
    // An empty list is refused; cmdCancella deletes them all.
    auto *g = finestra(QStringLiteral("LUCC40"));
    g->lstCodAgg->clear();
    EXPECT_FALSE(g->Verifica_campi_obbligatori());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Inserire almeno un rigo nella tabella"));
    prompter.answer(forms::vbYes);
    clicca(g->cmdCancella);
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), QStringList{});
}

// Rows stored with a gap in their numbers (an import, an older file) are all
// listed: the save, which replaces the article's rows, renumbers them and
// drops none.
TEST_F(Codici, RowsPastAGapInTheirNumbersAreListedAndKept)
{
    const QStringList prima = righe(QStringLiteral("LUCC40"));   // its row 0
    ASSERT_EQ(prima.size(), 1);
    for (const auto &[numero, codice] : {std::pair{1, "G1"}, std::pair{3, "G3"}})
        TestCompany::addRow(QStringLiteral("Codici Aggiuntivi"), {{QStringLiteral("Codice Articolo"), QStringLiteral("LUCC40")},
                                                                  {QStringLiteral("Numero rigo"), numero},
                                                                  {QStringLiteral("Tipo Codice"), 1},
                                                                  {QStringLiteral("Codice Aggiuntivo"), QString::fromLatin1(codice)}});
    auto *f = finestra(QStringLiteral("LUCC40"));
    EXPECT_EQ(f->Linee().size(), 3);
    ASSERT_TRUE(f->Salva_Record());
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), prima + (QStringList{QStringLiteral("1=G1"), QStringLiteral("2=G3")}));
}

// An article whose codes are stored without row 0 (rows 1 and 3): restored,
// they are loaded again; another station changes them in place with its
// stamp after this window loaded them. The window's save asks: "No" leaves
// the other station's codes, "Sì" writes the window's own, numbered from 0.
TEST_F(Codici, CodesWithoutRowZeroChangedByAnotherStationAreAskedAbout)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'LUCC40'"));
    for (const auto &[numero, codice] : {std::pair{1, "S1"}, std::pair{3, "S3"}})
        TestCompany::addRow(QStringLiteral("Codici Aggiuntivi"), {{QStringLiteral("Codice Articolo"), QStringLiteral("LUCC40")},
                                                                  {QStringLiteral("Numero rigo"), numero},
                                                                  {QStringLiteral("Tipo Codice"), 1},
                                                                  {QStringLiteral("Codice Aggiuntivo"), QString::fromLatin1(codice)}});
    SalvataggioAltrove altra({QStringLiteral("UPDATE [Codici Aggiuntivi] SET [Codice Aggiuntivo] = [Codice Aggiuntivo] & 'B', "
                                             "hwnd = 2002, ClientName = 'STAZIONE2' WHERE [Codice Articolo] = 'LUCC40'")});
    auto *f = finestra(QStringLiteral("LUCC40"));
    ASSERT_EQ(f->Linee().size(), 2);
    // Restored, they are loaded again.
    f->lstCodAgg->setCurrentRow(0);
    f->cmdCanc_Click();
    prompter.answer(forms::vbYes);
    f->cmdRipristina_Click();
    ASSERT_EQ(f->Linee().size(), 2);
    ASSERT_GE(altra.esegui(), 0);
    const QStringList altrui{QStringLiteral("1=S1B"), QStringLiteral("3=S3B")};
    ASSERT_EQ(righe(QStringLiteral("LUCC40")), altrui);
    const QStringList domanda{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                             "Si desidera proseguire sovrascrivendo le variazioni?")};
    prompter.clear();
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), domanda);
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), altrui);
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), domanda);
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), (QStringList{QStringLiteral("0=S1"), QStringLiteral("1=S3")}));
}

// A second window loads the article's codes after the first: the first
// one's save asks; "No" leaves the rows as they are, "Sì" writes its own.
TEST_F(Codici, ASecondWindowOnTheCodesMakesTheSaveAsk)
{
    auto *f = finestra(QStringLiteral("LUCC40"));
    inserisci(f, QStringLiteral("x1"));
    clicca(f->cmdNuovo);
    const QStringList prima = righe(QStringLiteral("LUCC40"));
    f = finestra(QStringLiteral("LUCC40"));
    finestra(QStringLiteral("LUCC40"));
    inserisci(f, QStringLiteral("x2"));
    prompter.clear();
    prompter.answer(forms::vbNo);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                             "Si desidera proseguire sovrascrivendo le variazioni?")});
    EXPECT_EQ(righe(QStringLiteral("LUCC40")), prima);
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(righe(QStringLiteral("LUCC40")).size(), prima.size() + 1);
}

TEST_F(Codici, ChangingTheTypeClearsTheCustomerAndKeepsTheEanIndicator)
{
    auto *f = finestra(QStringLiteral("LUCC40"));
    f->cmbTipo->setCurrentIndex(2);
    EXPECT_TRUE(f->txtCodiceCliente->isEnabled());
    f->txtCodiceCliente->setText(QStringLiteral("000001"));
    f->txtRagioneSociale->setText(QStringLiteral("Cliente"));
    f->cmbTipo->setCurrentIndex(0);
    EXPECT_EQ(f->txtCodiceCliente->text(), QString());
    EXPECT_EQ(f->txtRagioneSociale->text(), QString());
    EXPECT_FALSE(f->txtCodiceCliente->isEnabled());
    f->cmbIndPrezzoPeso->setCurrentIndex(2);
    f->cmbTipo->setCurrentIndex(4);
    EXPECT_FALSE(f->cmbIndPrezzoPeso->isEnabled());
    EXPECT_EQ(f->cmbIndPrezzoPeso->currentIndex(), 2);
}

TEST_F(Codici, ThePrintTakesTheRangeWithBothEnds)
{
    auto &c = FunzioniComuni::Contesto();
    c.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
    c.PartitaIvaInstallazione = QStringLiteral("01234567890");
    const auto stampa = [this](const QString &da, const QString &a) {
        stampante.stampe.clear();
        Copione copione;
        copione.poi(pagine::allaStampante());
        registries::StampaListato(frmStampaCodAgg::ListatoCodici(da, a));
    };
    stampa(QStringLiteral("FS17-1X15"), QStringLiteral("LED-E14-5W"));
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe.front().documento;
    EXPECT_TRUE(pagine::comeAtteso(d, QStringLiteral("codici_intervallo.txt")));
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("LED-E14-5W")), nullptr) << "the upper end included";
    EXPECT_EQ(d.pages[0].findTextContaining(QStringLiteral("LED-E27-10W")), nullptr);
    EXPECT_EQ(d.pages[0].findTextContaining(QStringLiteral("METRO5M")), nullptr);
    const printer::TextItem *riga = d.pages[0].findTextContaining(QStringLiteral("FS17-1X15"));
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->text.size(), 94);
    // A range with no code: nothing printed.
    stampa(QStringLiteral("ZZ"), QString());
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Nessun dato da stampare"));
}

// Codes stored with quantities of more decimals than the company shows now
// (its quantity decimals lowered to 0 since): saved with a code added, each
// line left as loaded keeps its quantity as stored; a quantity typed through
// Var is stored as typed, the other lines still as stored.
TEST_F(Codici, AQuantityLeftAsShownStaysAsStoredOneTypedIsStoredAsTyped)
{
    struct Decimali {
        int prima = FunzioniComuni::Contesto().DecimaliQuantita;
        ~Decimali() { FunzioniComuni::Contesto().DecimaliQuantita = prima; }
    } decimali;
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'LUCC40'"));
    for (const auto &[numero, codice, quantita] : {std::tuple{0, "Q0", 1.5}, std::tuple{1, "Q1", 0.25}})
        TestCompany::addRow(QStringLiteral("Codici Aggiuntivi"), {{QStringLiteral("Codice Articolo"), QStringLiteral("LUCC40")},
                                                                  {QStringLiteral("Numero rigo"), numero},
                                                                  {QStringLiteral("Tipo Codice"), 1},
                                                                  {QStringLiteral("Codice Aggiuntivo"), QString::fromLatin1(codice)},
                                                                  {QStringLiteral("Quantità"), quantita}});
    FunzioniComuni::Contesto().DecimaliQuantita = 0;
    const auto quantita = [] {
        QStringList q;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'LUCC40' ORDER BY [Numero rigo]"));
        for (; !rs.Eof(); rs.MoveNext())
            q << rs(QStringLiteral("Codice Aggiuntivo")).Value().toString() + u'=' + rs(QStringLiteral("Quantità")).Value().toString();
        return q;
    };
    const struct {
        const char *digitata;   // into line 0 through Var; none: a code added
        QStringList attese;
    } casi[] = {{nullptr, {QStringLiteral("Q0=1,5"), QStringLiteral("Q1=0,25"), QStringLiteral("NUOVO=0")}},
                {"3", {QStringLiteral("Q0=3"), QStringLiteral("Q1=0,25"), QStringLiteral("NUOVO=0")}}};
    for (const auto &c : casi) {
        auto *f = finestra(QStringLiteral("LUCC40"));
        ASSERT_GE(f->Linee().size(), 2);
        EXPECT_EQ(RigaDaLinea(f->Linee()[0]).quantita, QStringLiteral("2"));
        EXPECT_EQ(RigaDaLinea(f->Linee()[1]).quantita, QStringLiteral("0"));
        if (c.digitata) {
            f->lstCodAgg->setCurrentRow(0);
            f->lstCodAgg_DblClick();
            f->txtQuantita->setText(QString::fromLatin1(c.digitata));
            f->cmdVar_Click();
        } else {
            inserisci(f, QStringLiteral("nuovo"));
        }
        EXPECT_TRUE(f->Salva_Record());
        EXPECT_EQ(quantita(), c.attese);
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// A code typed in the entry fields and not inserted is never dropped without
// a word: the save puts it into the list first (over the line it was brought
// back from, when that one was changed), the closing and the steps ask; one
// Ins refuses stops the save; a line only brought back asks nothing.
TEST_F(Codici, ACodeTypedWithoutInsIsSavedOrAskedFor)
{
    const QString domanda = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
    const QString stored = QStringLiteral("0=8001234501143");
    const auto richiama = [](frmCodiciAggiuntivi *f) {
        const QPoint p = f->lstCodAgg->visualItemRect(f->lstCodAgg->item(0)).center();
        QTest::mouseClick(f->lstCodAgg->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstCodAgg->viewport(), Qt::LeftButton, {}, p);
    };
    const struct {
        const char *modo;
        QString codice;   // typed
        bool richiamata;  // over the first line brought back
        std::function<void(frmCodiciAggiuntivi *)> via;
        QList<int> risposte;
        QStringList domande, salvate;
    } casi[] = {
        {"Salva", "x1", false, [](frmCodiciAggiuntivi *f) { clicca(f->cmdNuovo); }, {}, {}, {stored, "1=X1"}},
        {"a line brought back and changed, Salva", "x9", true, [](frmCodiciAggiuntivi *f) { clicca(f->cmdNuovo); }, {}, {}, {"0=X9"}},
        {"closing, Sì", "x1", false, [](frmCodiciAggiuntivi *f) { f->Unload(); }, {forms::vbYes}, {domanda}, {stored, "1=X1"}},
        {"closing, No", "x1", false, [](frmCodiciAggiuntivi *f) { f->Unload(); }, {forms::vbNo}, {domanda}, {stored}},
        {"the next article, Sì", "x1", false, [](frmCodiciAggiuntivi *f) { clicca(f->cmdSuc); }, {forms::vbYes}, {domanda},
         {stored, "1=X1"}},
        {"another article's code, Salva", "8001234501075", false,
         [](frmCodiciAggiuntivi *f) {
             clicca(f->cmdNuovo);
             EXPECT_EQ(f->txtCodiceAgg->text(), QStringLiteral("8001234501075")) << "the code stays typed";
         },
         {}, {QStringLiteral("Valore duplicato!")}, {stored}},
        {"a line only brought back, closing", "", true, [](frmCodiciAggiuntivi *f) { f->Unload(); }, {}, {}, {stored}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        auto *f = finestra(QStringLiteral("LUCC40"));
        ASSERT_EQ(f->Linee().size(), 1);
        if (c.richiamata)
            richiama(f);
        if (!c.codice.isEmpty()) {
            digita(f->txtCodiceAgg, c.codice);
            esci(f->txtCodiceAgg);
        }
        EXPECT_EQ(Domande(prompter, c.risposte, [&] { c.via(f); }), c.domande);
        EXPECT_EQ(righe(QStringLiteral("LUCC40")), c.salvate);
        // A window still open closes without saving: the code typed given up.
        if (forms::Forms().contains(f)) {
            f->txtCodiceAgg->clear();
            f->setModificato(false);
            EXPECT_TRUE(f->Unload());
        }
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Codici Aggiuntivi] WHERE [Codice Articolo] = 'LUCC40'"));
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("INSERT INTO [Codici Aggiuntivi] ([Codice Articolo], [Numero rigo], [Tipo Codice], [Codice Aggiuntivo], "
                           "[Codice CliFor], [Quantità], [Codice Selezione], [Ind Prezzo Peso]) "
                           "VALUES ('LUCC40', 0, 5, '8001234501143', '', 1, '', 0)"));
    }
}

// A code typed for one article and given up, by a step answered "No" or by
// "Ripristina" answered "Sì", is stored for no article: neither a save with
// nothing touched nor the closing (which asks nothing) writes it, into the
// article shown next or back into its own.
TEST_F(Codici, ACodeGivenUpIsStoredForNoArticle)
{
    const auto tutti = [] {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Codici Aggiuntivi] ORDER BY [Codice Articolo], [Numero rigo]"), dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs(QStringLiteral("Codice Articolo")).Value().toString(), rs(QStringLiteral("Numero rigo")).Value().toString(),
                             rs(QStringLiteral("Codice Aggiuntivo")).Value().toString(),
                             QString::number(rs(QStringLiteral("Quantità")).Value().toDouble())}
                     .join(QLatin1Char('|'));
        rs.Close();
        return r;
    };
    const QStringList prima = tutti();
    for (const bool passo : {true, false})
        for (const bool chiudendo : {false, true}) {
            SCOPED_TRACE(std::string(passo ? "Successivo, No" : "Ripristina, Sì") + (chiudendo ? ", closing" : ", Salva"));
            auto *f = finestra(QStringLiteral("LUCC40"));
            digita(f->txtCodiceAgg, QStringLiteral("ZZTEST1"));
            esci(f->txtCodiceAgg);
            digita(f->txtQuantita->txtValuta(), QStringLiteral("2"));
            esci(f->txtQuantita->txtValuta());
            ASSERT_TRUE(f->Modificato());
            if (passo) {
                EXPECT_EQ(Domande(prompter, {forms::vbNo}, [&] { clicca(f->cmdSuc); }),
                          QStringList{QStringLiteral("I dati sono stati modificati.\rVuoi salvare?")});
                EXPECT_NE(f->txtCodiceArticolo->text(), QStringLiteral("LUCC40"));
            } else {
                EXPECT_EQ(Domande(prompter, {forms::vbYes}, [&] { clicca(f->cmdRipristina); }),
                          QStringList{QStringLiteral("I dati sono stati modificati.\rVuoi ripristinare?")});
                EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("LUCC40"));
            }
            EXPECT_TRUE(f->txtCodiceAgg->text().isEmpty());
            EXPECT_FALSE(f->Modificato());
            if (chiudendo) {
                EXPECT_EQ(Domande(prompter, {}, [&] { EXPECT_TRUE(f->Unload()); }), QStringList{});
            } else {
                EXPECT_EQ(Domande(prompter, {}, [&] { clicca(f->cmdNuovo); }), QStringList{});
                f->Unload();
            }
            EXPECT_EQ(tutti(), prima);
            EXPECT_EQ(ArticoloDelCodice(QStringLiteral("ZZTEST1")), QString());
        }
}
