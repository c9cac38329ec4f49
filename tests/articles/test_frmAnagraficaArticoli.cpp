// The article window driven as a user drives it: a new article's defaults,
// the order of the mandatory checks, the article saved with its price grid
// and loaded again, the save that fails or is refused changing nothing, the
// price grid (placeholder row, one row per list, the list currency's
// decimals), the delete, the steps, the accounting-data dialog.
#include "fixture.h"
#include "BoxNumerico.h"
#include "LetturaRecord.h"
#include "VariabiliGlobali.h"
#include "frmAnagraficaArticoli.h"
#include "frmDatiContabili.h"
#include "common/Testi.h"
#include "support/PausaDopoLettura.h"
#include "support/SalvataggioAltrove.h"
#include "support/ScritturaGrezza.h"
#include <QPlainTextEdit>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <QPushButton>

namespace {

using FunzioniComuni::CR;

// Fixture for the article window. Its helpers do what a user's hands do: carica types a code and
// leaves the field, inserisci fills the entry line and presses Ins, griglia reads the rows back as
// text. The tests compare that text with the prices stored in the company database.
class Articoli : public ArticoliTest {
protected:
    frmAnagraficaArticoli *finestra() { return apri<frmAnagraficaArticoli>(QStringLiteral("frmAnagraficaArticoli")); }
    // Leaving the code field is what starts the load. A code already stored brings its record and
    // prices; an unknown one starts a new article with the defaults, as "nuovo1" does below.
    static void carica(frmAnagraficaArticoli *f, const QString &codice)
    {
        digita(f->txtCodiceArticolo, codice);
        esci(f->txtCodiceArticolo);
    }
    // A list typed in the grid's entry fields, its price and discounts, then Ins.
    static void inserisci(frmAnagraficaArticoli *f, const QString &listino, const QString &prezzo, const QString &sconto1 = {})
    {
        // Pending events are processed so the list field really has the focus before it is typed
        // in and left.
        f->txtNumeroListino->setFocus();
        QApplication::processEvents();
        digita(f->txtNumeroListino, listino);
        esci(f->txtNumeroListino);
        // Price and discount are set after the list has been left, since choosing a list shows
        // that list's own price in the entry line and would replace a price set earlier. An empty
        // discount ends up in the grid as 0,00.
        f->txtPrezzoListino->setText(prezzo);
        f->txtSconto1->setText(sconto1);
        clicca(f->cmdIns);
        QApplication::processEvents();
    }
    // Rows count from 1. Each string holds seven cells separated by tabs: list, description,
    // currency code, currency name, price and two discounts. An article without prices still gives
    // one string, the placeholder's six tabs.
    static QStringList griglia(frmAnagraficaArticoli *f)
    {
        QStringList r;
        for (int i = 1; i <= f->grdPrezzi->RigheDati(); ++i)
            r << f->grdPrezzi->TestoRiga(i);
        return r;
    }
    // Adds list 04 in currency 02, whose prices show no decimals: 12,75 appears as 13. It has to
    // run before the list is typed, because Ins refuses a list the registry does not hold.
    static void listinoInLire()
    {
        TestCompany::addRow(QStringLiteral("Anagrafica Listini"), {{QStringLiteral("Numero Listino"), QStringLiteral("04")},
                                                                  {QStringLiteral("Descrizione Listino"), QStringLiteral("LISTINO IN LIRE")},
                                                                  {QStringLiteral("Codice valuta"), QStringLiteral("02")}});
    }
};

} // namespace

// Nothing is typed but the code, and the window already counts as modified, so closing asks.
// "Cancel" makes Unload return false and the window stays open.
TEST_F(Articoli, ANewArticleStartsWithTheCompanyDefaultsAndIsModified)
{
    auto *f = finestra();
    carica(f, QStringLiteral("nuovo1"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("NUOVO1"));
    EXPECT_EQ(f->txtUnitaMisura->text(), QStringLiteral("NR"));
    EXPECT_EQ(f->txtScaglioneProvvigioni->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtCodiceIva->text(), QStringLiteral("022"));
    EXPECT_EQ(f->txtDescrizioneIva->text(), QStringLiteral("Iva 22%"));
    EXPECT_EQ(f->txtDesContropartita[0]->text(), QStringLiteral("Merci c/acquisti"));
    EXPECT_EQ(f->txtDesContropartita[1]->text(), QStringLiteral("Merci c/vendite"));
    EXPECT_TRUE(f->chkInventario->isChecked());
    EXPECT_TRUE(f->chkSchedeArticoli->isChecked());
    EXPECT_FALSE(f->chkObsoleto->isChecked());
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    // The one row is the placeholder, not a price.
    EXPECT_EQ(f->grdPrezzi->RigheDati(), 1);
    EXPECT_TRUE(f->Modificato());
    prompter.answer(forms::vbCancel);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?"));
}

// The code is turned down before a record is looked for. The tag does not become DATI and the code
// field stays enabled, so the user can correct what was typed.
TEST_F(Articoli, AnApostropheIsRefusedBeforeAnySeek)
{
    auto *f = finestra();
    carica(f, QStringLiteral("AB'C"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Inseriti caratteri non validi nel codice articolo.")});
    EXPECT_NE(f->Tag(), QStringLiteral("DATI"));
    EXPECT_TRUE(f->txtCodiceArticolo->isEnabled());
}

TEST_F(Articoli, TheMandatoryChecksComeInTheirOrder)
{
    struct Caso {
        const char *descrizione, *unita, *moltiplicatore, *unita2, *iva, *messaggio;
    };
    // Each case fills in what the one before was missing, so the message shows which check comes
    // first. A multiplier of 12 demands a second unit; with 0 the empty second unit passes and the
    // check moves on to the VAT code, as it also does with 12 and "CF". A null message means the
    // record is accepted.
    const Caso casi[] = {
        {"", "", "12", "", "", "La descrizione articolo e' un campo obbligatorio."},
        {"Vite", "", "12", "", "", "L'unità di misura e' un campo obbligatorio."},
        {"Vite", "NR", "12", "", "", "La seconda unità di misura e' un campo obbligatorio."},
        {"Vite", "NR", "0", "", "", "Il codice IVA e' un campo obbligatorio."},
        {"Vite", "NR", "12", "CF", "", "Il codice IVA e' un campo obbligatorio."},
        {"Vite", "NR", "0", "", "022", nullptr},
    };
    auto *f = finestra();
    carica(f, QStringLiteral("NUOVO2"));
    for (const Caso &c : casi) {
        prompter.clear();
        // The fields are set directly, without being typed in and left, so the messages collected
        // come from Verifica_campi_obbligatori itself.
        f->txtDescrizioneArticolo->setText(QString::fromUtf8(c.descrizione));
        f->txtUnitaMisura->setText(QString::fromUtf8(c.unita));
        f->txtMoltiplicatore->setText(QString::fromUtf8(c.moltiplicatore));
        f->txtUnitaMisura2->setText(QString::fromUtf8(c.unita2));
        f->txtCodiceIva->setText(QString::fromUtf8(c.iva));
        EXPECT_EQ(f->Verifica_campi_obbligatori(), c.messaggio == nullptr) << c.descrizione << c.unita << c.iva;
        EXPECT_EQ(prompter.prompts(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{});
    }
    // The last case left the other mandatory fields acceptable, so emptying the code is the one
    // reason left to refuse.
    f->txtCodiceArticolo->setText(QString());
    EXPECT_FALSE(f->Verifica_campi_obbligatori());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Il codice articolo e' un campo obbligatorio."));
}

TEST_F(Articoli, AnArticleAndItsGridAreSavedTogetherAndLoadedAgain)
{
    // List 04 must be in the registry before inserisci types it below.
    listinoInLire();
    auto *f = finestra();
    carica(f, QStringLiteral("ART1"));
    digita(f->txtDescrizioneArticolo, QStringLiteral("Articolo di prova"));
    inserisci(f, QStringLiteral("1"), QStringLiteral("10,5"), QStringLiteral("5"));
    EXPECT_EQ(f->grdPrezzi->RigheDati(), 1) << "the first row takes the placeholder's place";
    inserisci(f, QStringLiteral("2"), QStringLiteral("8"));
    inserisci(f, QStringLiteral("4"), QStringLiteral("12,75"));
    // List 1 is inserted a second time. Its row must take the new price, 11,00 in place of 10,50,
    // and keep its place at the top, not become a fourth row.
    inserisci(f, QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("5"));
    const QStringList attesa = {
        QStringLiteral("01\tLISTINO PUBBLICO IVA INCLUSA\t\t\t11,00\t5,00\t0,00"),
        QStringLiteral("02\tLISTINO RIVENDITORI\t\t\t8,00\t0,00\t0,00"),
        QStringLiteral("04\tLISTINO IN LIRE\t02\tLira italiana\t13\t0,00\t0,00"),
    };
    EXPECT_EQ(griglia(f), attesa) << "one row per list, in the list currency's decimals";
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{});
    EXPECT_EQ(articolo(QStringLiteral("ART1"), QStringLiteral("Descrizione articolo")), QStringLiteral("Articolo di prova"));
    // What the grid showed is what was stored: the lira price typed as 12,75 is saved as 13.
    EXPECT_EQ(prezzi(QStringLiteral("ART1")), (QStringList{"01=11/5/0", "02=8/0/0", "04=13/0/0"}));
    // After the save the window is empty again, back to the placeholder row.
    EXPECT_EQ(f->grdPrezzi->RigheDati(), 1);
    carica(f, QStringLiteral("ART1"));
    EXPECT_EQ(griglia(f), attesa);
    EXPECT_FALSE(f->Modificato());
}

// One window is reused for several articles, so rows left over from the article before would show
// up in the count or in the list numbers. Coming back to the first article checks that passing
// through an empty grid does no harm.
TEST_F(Articoli, EachArticleLoadedShowsItsOwnPriceRowsWithTheLastOneSelected)
{
    auto *f = finestra();
    // Two rows, then an article with one, one with none, the first again.
    const struct {
        const char *codice;
        int righe;
    } articoli[] = {{"VT0435TC", 2}, {"ART2", int(prezzi(QStringLiteral("ART2")).size())}, {"ART1", 0}, {"VT0435TC", 2}};
    for (const auto &a : articoli) {
        // The code field is enabled by hand so that the next code can be typed straight away,
        // without saving or closing the article on screen.
        f->txtCodiceArticolo->setEnabled(true);
        carica(f, QString::fromLatin1(a.codice));
        const QStringList righe = griglia(f);
        // An article without prices still has one grid row, hence at least 1 even where no price
        // is expected.
        ASSERT_EQ(righe.size(), std::max(a.righe, 1)) << a.codice;
        EXPECT_EQ(prezzi(QString::fromLatin1(a.codice)).size(), a.righe) << a.codice;
        if (a.righe == 0) {
            EXPECT_EQ(righe.first(), QString(6, QLatin1Char('\t'))) << "the placeholder row";
            continue;
        }
        // Only the list numbers are compared, the first cell against the part before "=", because
        // the grid formats prices and the table does not. Comparing by position also checks the
        // order of the rows.
        for (int i = 0; i < a.righe; ++i)
            EXPECT_EQ(righe[i].section(QLatin1Char('\t'), 0, 0), prezzi(QString::fromLatin1(a.codice))[i].section(QLatin1Char('='), 0, 0))
                << a.codice;
        EXPECT_EQ(f->grdPrezzi->RigaCorrente(), a.righe) << a.codice;
        EXPECT_EQ(f->grdPrezzi->RigheSelezionate(), QVector<int>{a.righe}) << a.codice;
    }
}

// A price typed in the entry line and not inserted goes with the article as
// Ins would insert it, whichever way the article is saved or another list is
// chosen; leaving its list again keeps it; one Ins refuses stops the save; a
// list only looked at adds nothing.
TEST_F(Articoli, APriceTypedWithoutInsIsSavedWithTheArticle)
{
    // Types a list and a price and stops there, without pressing Ins. An empty list leaves the
    // list field alone, for the price without its list; an empty price types none, for the list
    // only looked at.
    const auto digitaPrezzo = [](frmAnagraficaArticoli *f, const QString &listino, const QString &prezzo) {
        if (!listino.isEmpty()) {
            f->txtNumeroListino->setFocus();
            QApplication::processEvents();
            digita(f->txtNumeroListino, listino);
            esci(f->txtNumeroListino);
        }
        f->txtPrezzoListino->setFocus();
        QApplication::processEvents();
        if (!prezzo.isEmpty())
            digita(f->txtPrezzoListino->txtValuta(), prezzo);
    };
    // Each case names what is typed in the entry line, the action that should save or close, the
    // prices expected in the table afterwards and the prompts expected on the way. Before each
    // case the article holds 5.7 in list 01 and 3.64 in list 02.
    const struct {
        const char *modo;
        QString listino, prezzo;
        std::function<void(frmAnagraficaArticoli *)> salva;
        QStringList attesi, domande;
    } casi[] = {
        {"Salva, a list in the grid", "1", "6", [](frmAnagraficaArticoli *f) { clicca(f->cmdNuovo); },
         {"01=6/0/0", "02=3.64/0/0"}, {}},
        {"Enter in the price, a list not in the grid", "3", "4,25",
         [](frmAnagraficaArticoli *f) { premi(f->txtPrezzoListino->txtValuta(), Qt::Key_Return); },
         {"01=5.7/0/0", "02=3.64/0/0", "03=4.25/0/0"}, {}},
        {"closing, Sì", "2", "3,5",
         [this](frmAnagraficaArticoli *f) {
             // The question comes up inside Unload, so its answer is queued beforehand.
             prompter.answer(forms::vbYes);
             EXPECT_TRUE(f->Unload());
         },
         {"01=5.7/0/0", "02=3.5/0/0"}, {QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")}},
        {"next article, Sì", "1", "7",
         [this](frmAnagraficaArticoli *f) {
             prompter.answer(forms::vbYes);
             clicca(f->cmdSuc);
             // A different code shows that the step went on after the save. The entry line must be
             // empty too, or the price typed for the old article could be taken for the next one.
             EXPECT_NE(f->txtCodiceArticolo->text(), QStringLiteral("CAVO-HDMI2"));
             EXPECT_EQ(f->txtNumeroListino->text(), QString()) << "the next article's entry line is empty";
         },
         {"01=7/0/0", "02=3.64/0/0"}, {QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")}},
        {"a price without its list", "", "9",
         [](frmAnagraficaArticoli *f) {
             // Without a list there is no row for the price to go into, so the save stops with the
             // same kind of refusal Ins gives and the user loses nothing typed.
             clicca(f->cmdNuovo);
             EXPECT_EQ(f->Tag(), QStringLiteral("DATI")) << "the article stays on screen";
             EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("9,00")) << "with the price typed";
             EXPECT_TRUE(f->Modificato());
         },
         {"01=5.7/0/0", "02=3.64/0/0"}, {QStringLiteral("Campo obbligatorio.")}},
        {"another list chosen, then Salva", "1", "6",
         [](frmAnagraficaArticoli *f) {
             // Choosing list 2 takes the pending 6 into the row of list 1 before the entry line
             // shows 3,64. That is why the table ends with 01=6 though Ins was never pressed.
             f->txtNumeroListino->setFocus();
             digita(f->txtNumeroListino, QStringLiteral("2"));
             esci(f->txtNumeroListino);
             EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("3,64")) << "the list chosen shown";
             clicca(f->cmdNuovo);
         },
         {"01=6/0/0", "02=3.64/0/0"}, {}},
        {"the same list left again, then closing, No", "1", "6",
         [this](frmAnagraficaArticoli *f) {
             // Leaving the list field again with the same list must not bring back the stored 5,70
             // over the 6 just typed. "No" on closing then drops it and the table keeps 5.7.
             f->txtNumeroListino->setFocus();
             esci(f->txtNumeroListino);
             EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("6,00")) << "the price typed kept";
             prompter.answer(forms::vbNo);
             EXPECT_TRUE(f->Unload());
         },
         {"01=5.7/0/0", "02=3.64/0/0"}, {QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")}},
        {"a list only looked at", "2", "",
         [this](frmAnagraficaArticoli *f) {
             // Choosing a list fills the entry line with its price, and that alone must not count
             // as a change: closing raises no question.
             EXPECT_FALSE(f->Modificato());
             EXPECT_TRUE(f->Unload());
         },
         {"01=5.7/0/0", "02=3.64/0/0"}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        prompter.clear();
        auto *f = finestra();
        carica(f, QStringLiteral("CAVO-HDMI2"));
        digitaPrezzo(f, c.listino, c.prezzo);
        c.salva(f);
        EXPECT_EQ(prompter.prompts(), c.domande);
        EXPECT_EQ(prezzi(QStringLiteral("CAVO-HDMI2")), c.attesi);
        // Some cases have already closed their window, so the pointer is looked for among the open
        // ones before it is used. A question raised by this closing does no harm, since the
        // prompts were compared above and are cleared for the next case.
        if (forms::Forms().contains(f))
            f->Unload();
        // The next case starts from the stored prices of the demonstration company.
        dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
        // Undoes whatever the case may have saved: the row added for list 03 goes, and lists 01
        // and 02 get their prices back. A case that writes elsewhere would need its own line here.
        db.Execute(QStringLiteral("DELETE FROM [Prezzi Di Listino] WHERE [Codice Articolo] = 'CAVO-HDMI2' AND [Numero Listino] = '03'"));
        db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 5.7 WHERE [Codice Articolo] = 'CAVO-HDMI2' AND [Numero Listino] = '01'"));
        db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 3.64 WHERE [Codice Articolo] = 'CAVO-HDMI2' AND [Numero Listino] = '02'"));
    }
}

// Removing a row changes the grid alone until the article is saved. "No" on closing therefore
// leaves both stored prices in place.
TEST_F(Articoli, GridChangesMarkTheArticleModified)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    ASSERT_EQ(f->grdPrezzi->RigheDati(), 2);
    EXPECT_FALSE(f->Modificato());
    f->grdPrezzi->SelezionaRiga(1);
    clicca(f->cmdCanc);
    EXPECT_EQ(f->grdPrezzi->RigheDati(), 1);
    EXPECT_TRUE(f->Modificato());
    prompter.answer(forms::vbNo);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?"));
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).size(), 2);
}

// The price grid is one stop of Tab: Tab and Shift+Tab leave it for the
// controls beside it, the arrows move among its rows.
TEST_F(Articoli, ThePriceGridIsOneStopOfTab)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    ASSERT_EQ(f->grdPrezzi->RigheDati(), 2);
    // Keyboard focus goes to widgets of the active window, so the window is activated before focus
    // is checked.
    f->activateWindow();
    // Puts the focus on the grid with row 1 selected, so that both directions of Tab start from
    // the same place.
    const auto inGriglia = [f] {
        f->grdPrezzi->setFocus(Qt::TabFocusReason);
        f->grdPrezzi->SelezionaRiga(1);
        QApplication::processEvents();
        EXPECT_TRUE(f->grdPrezzi->hasFocus());
    };
    inGriglia();
    // From row 1 of two, Down has somewhere to go; the current row becoming 2 shows that the key
    // stayed within the grid.
    QTest::keyClick(f->grdPrezzi, Qt::Key_Down);
    EXPECT_EQ(f->grdPrezzi->RigaCorrente(), 2) << "the arrows move among the rows";
    QTest::keyClick(f->grdPrezzi, Qt::Key_Tab);
    QApplication::processEvents();
    QWidget *dopo = QApplication::focusWidget();
    ASSERT_NE(dopo, nullptr);
    EXPECT_NE(dopo, f->grdPrezzi) << "Tab stays in the grid";
    EXPECT_TRUE(f->isAncestorOf(dopo)) << dopo->objectName().toStdString();
    inGriglia();
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so this is what a real key
    // press would send.
    QTest::keyClick(f->grdPrezzi, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    QWidget *prima = QApplication::focusWidget();
    ASSERT_NE(prima, nullptr);
    EXPECT_NE(prima, f->grdPrezzi) << "Shift+Tab stays in the grid";
    // The two directions must reach different controls, one before the grid and one after it.
    EXPECT_NE(prima, dopo);
    // Back in again from the control before it, one Tab.
    QTest::keyClick(prima, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->grdPrezzi);
    EXPECT_FALSE(f->Modificato());
}

// With every row removed the placeholder comes back, recognised by its empty list cell. The save
// must delete the stored prices and must not write the placeholder as a price.
TEST_F(Articoli, RemovingEveryRowLeavesThePlaceholderAndSavingDeletesThePrices)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    f->grdPrezzi->selectAll();
    clicca(f->cmdCanc);
    EXPECT_EQ(f->grdPrezzi->RigheDati(), 1);
    EXPECT_EQ(f->grdPrezzi->Cella(1, 0), QString());
    clicca(f->cmdNuovo);
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")), QStringList{});
}

TEST_F(Articoli, AListTheRegistryDoesNotHoldIsNotInserted)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    // The code is set without leaving the field and Ins is called directly, so the refusal has to
    // come from Ins, not from a check made when the field is left.
    f->txtNumeroListino->setText(QStringLiteral("77"));
    f->cmdIns_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice inesistente.")});
    // Rows count from 1, so TrovaRiga answers 0 when the list is not in the grid.
    EXPECT_EQ(f->grdPrezzi->TrovaRiga(QStringLiteral("77")), 0);
    EXPECT_FALSE(f->Modificato());
}

// The save replaces the prices by deleting and inserting them again. When one insert fails, the
// deletion, the first insert and the new description must all be undone, while the window keeps
// what the user typed so the save can be tried again.
TEST_F(Articoli, ASaveThatFailsAfterThePricesWereDeletedChangesNothing)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    const QStringList prima = prezzi(QStringLiteral("VT0435TC"));
    f->txtDescrizioneArticolo->setText(QStringLiteral("Descrizione nuova"));
    // Two rows of one list: the second insert fails after the delete and the first insert.
    f->Aggiungi_rigo_griglia(QStringLiteral("03\tLISTINO GRANDI CLIENTI\t\t\t1,00\t0,00\t0,00"));
    // Aggiungi_rigo_griglia appends the row as given, without the one-row-per-list rule that Ins
    // applies. That is how the test gets the same list into the grid twice.
    f->Aggiungi_rigo_griglia(QStringLiteral("03\tLISTINO GRANDI CLIENTI\t\t\t2,00\t0,00\t0,00"));
    clicca(f->cmdNuovo);
    ASSERT_EQ(prompter.prompts().size(), 1);
    // 3022 is the DAO error for a duplicate key, which confirms that the save failed on the
    // repeated list and not on something earlier.
    EXPECT_TRUE(prompter.prompts().first().startsWith(QStringLiteral("Errore non gestito. Codice: 3022 "))) << prompter.prompts().first().toStdString();
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")), prima);
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Descrizione articolo")), QStringLiteral("Vite truciolare 4x35 TC zinc."));
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), QStringLiteral("Descrizione nuova"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_TRUE(f->Modificato());
}

// The second window changes nothing: having loaded the article after the first is enough for the
// first window's save to ask. With "No", Salva_Record returns false and neither the description
// nor the added price row is written.
TEST_F(Articoli, ASecondWindowOnTheArticleMakesTheSaveAsk)
{
    auto *f1 = finestra();
    carica(f1, QStringLiteral("VT0435TC"));
    auto *f2 = finestra();
    carica(f2, QStringLiteral("VT0435TC"));
    f1->activateWindow();
    f1->txtDescrizioneArticolo->setText(QStringLiteral("Cambiata"));
    f1->Aggiungi_rigo_griglia(QStringLiteral("03\tLISTINO GRANDI CLIENTI\t\t\t1,00\t0,00\t0,00"));
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f1->Salva_Record());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Descrizione articolo")), QStringLiteral("Vite truciolare 4x35 TC zinc."));
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).size(), 2);
}

// Another station saves the article with a new description and a new price
// while this window's load is over the record and not yet over the prices
// shown. The window shows one version, the description and the prices as
// they were together; its save asks, and "No" keeps the other station's.
TEST_F(Articoli, TheArticleAndItsPricesAreShownAsOneVersion)
{
    // The two statements are prepared here and run later, from inside the window's load. They
    // change the record and the price of list 01, so a window that mixed versions would show one
    // old value and one new.
    SalvataggioAltrove altra({QStringLiteral("UPDATE [Anagrafica Articoli] SET [Descrizione articolo] = 'DUE', hwnd = 2002, "
                                             "ClientName = 'STAZIONE2' WHERE [Codice Articolo] = 'VT0435TC'"),
                              QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 99 WHERE [Codice Articolo] = 'VT0435TC' "
                                             "AND [Numero Listino] = '01'")});
    // Replaces the window registered under this name with one that calls g_dopoLettura during its
    // load. It must come before finestra, which opens the window by name.
    forms::RegistraFinestra(QStringLiteral("frmAnagraficaArticoli"), [] { return new PausaDopoLettura<frmAnagraficaArticoli>; });
    // The starting value -2 tells whether the hook ran at all: if it did not, the ASSERT_GE after
    // the load stops the test before it can pass for no reason.
    int salvata = -2;
    g_dopoLettura = [&] { salvata = altra.esegui(); };
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    ASSERT_GE(salvata, 0);
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), QStringLiteral("Vite truciolare 4x35 TC zinc."));
    ASSERT_FALSE(griglia(f).isEmpty());
    EXPECT_TRUE(griglia(f).first().startsWith(QStringLiteral("01\t"))) << griglia(f).first().toStdString();
    // Cell 4 is the price. It still reads 7,00, not 99, because the description shown beside it is
    // the old one too.
    EXPECT_EQ(griglia(f).first().section(QLatin1Char('\t'), 4, 4), QStringLiteral("7,00"));
    // The window holds the older version, so its save must ask. After "No" the table keeps both of
    // the other station's changes, DUE and 99.
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Descrizione articolo")), QStringLiteral("DUE"));
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).first(), QStringLiteral("01=99/0/0"));
    // The window still holds unsaved data after the refused save; clearing the mark lets it close
    // without another question.
    f->setModificato(false);
    f->Unload();
    articles::Inizializza();   // the window as it was
}

TEST_F(Articoli, PriceRowsWrittenMeanwhileAreNotOverwrittenWithoutAsking)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    // Another window writes a price of the article.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 99 WHERE [Codice Articolo] = 'VT0435TC' AND [Numero Listino] = '01'"));
    // Only the description is changed here. The save must still notice that a price was altered
    // elsewhere, since saving writes the grid's rows back as well.
    f->txtDescrizioneArticolo->setText(QStringLiteral("Cambiata"));
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).first(), QStringLiteral("01=99/0/0"));
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Descrizione articolo")), QStringLiteral("Vite truciolare 4x35 TC zinc."));
    // Saving again asks again, as the earlier "No" settled nothing. "Yes" writes the window's
    // version, and the 7 loaded at the start replaces the 99.
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).first(), QStringLiteral("01=7/0/0"));
}

TEST_F(Articoli, AWrongCodeLeftInAFieldIsNotStoredAndTheWindowStaysOpen)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    // The code is typed but the field is not left, so the check has to be made by the save itself.
    // Otherwise closing straight after typing would store 999.
    digita(f->txtCodiceIva, QStringLiteral("999"));
    prompter.answer(forms::vbYes);   // closing: save
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Codice Iva inesistente."));
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Codice Iva")), QStringLiteral("022"));
    EXPECT_EQ(f->txtCodiceIva->text(), QStringLiteral("999"));
    prompter.clear();
    // The VAT code is put right before the product line is spoiled, so each save has a single
    // reason to refuse and the message can be matched to it.
    f->txtCodiceIva->setText(QStringLiteral("022"));
    f->txtCodLinea->setText(QStringLiteral("NOLINEA"));
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice linea non in archivio.")});
    f->txtCodLinea->setText(QStringLiteral("PRO"));
    f->txtCodiceFornitore[1]->setText(QStringLiteral("999999"));
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("ANAGRAFICA ARTICOLI - Codice fornitore"));
    // The line PRO was valid by then, but the wrong supplier stopped the save as a whole, so the
    // table still holds BRICO.
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Codice linea")), QStringLiteral("BRICO"));
}

TEST_F(Articoli, DeleteRemovesTheArticleAndItsPricesInOneGo)
{
    // An article no movement names goes with its prices.
    auto *f = finestra();
    // The article must have prices to start with, or finding none after the delete would prove
    // nothing.
    ASSERT_FALSE(prezzi(QStringLiteral("CAVO-SP3M")).isEmpty());
    carica(f, QStringLiteral("CAVO-SP3M"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?")});
    // "<nessuno>" is what the fixture's articolo gives when it finds no record, as distinct from
    // an empty field.
    EXPECT_EQ(articolo(QStringLiteral("CAVO-SP3M"), QStringLiteral("Descrizione articolo")), QStringLiteral("<nessuno>"));
    EXPECT_EQ(prezzi(QStringLiteral("CAVO-SP3M")), QStringList{});
    EXPECT_EQ(f->txtCodiceArticolo->text(), QString());
    EXPECT_FALSE(f->Modificato());

    // One the warehouse movements (and the documents' rows) name stays, with its prices.
    const QStringList listino = prezzi(QStringLiteral("VT0435TC"));
    carica(f, QStringLiteral("VT0435TC"));
    prompter.clear();
    // No answer is queued: a code in use is refused before the confirmation is asked, so the
    // refusal is the single prompt.
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Movimenti Magazzino!")});
    EXPECT_NE(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Descrizione articolo")), QStringLiteral("<nessuno>"));
    EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")), listino);
}

TEST_F(Articoli, StepsStartFromAnEmptyKeyAndStopAtBothEnds)
{
    // The first and last codes are read from the table, so the test does not depend on which
    // articles the demonstration company holds.
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT Min([Codice Articolo]), Max([Codice Articolo]) FROM [Anagrafica Articoli]"), dao::dbOpenSnapshot);
    const QString primo = rs.Fields(0).Value().toString(), ultimo = rs.Fields(1).Value().toString();
    rs.Close();
    auto *f = finestra();
    // With no code on screen, the step forward shows the last article. Stepping forward again
    // stays there and beeps once.
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodiceArticolo->text(), ultimo);
    const int beep = prompter.beeps;
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodiceArticolo->text(), ultimo);
    EXPECT_EQ(prompter.beeps, beep + 1);
    clicca(f->cmdPre);
    EXPECT_NE(f->txtCodiceArticolo->text(), ultimo);
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));

    // A fresh window is needed because the first one already has an article loaded, and the step
    // back must also be tried from an empty key. It lands on the first article and stays there.
    auto *g = finestra();
    clicca(g->cmdPre);
    EXPECT_EQ(g->txtCodiceArticolo->text(), primo);
    clicca(g->cmdPre);
    EXPECT_EQ(g->txtCodiceArticolo->text(), primo);
    // Fails only when the first article has stored prices and the grid still shows the empty
    // placeholder. An article without prices passes.
    EXPECT_FALSE(g->grdPrezzi->Cella(1, 0).isEmpty() && !prezzi(primo).isEmpty());
}

TEST_F(Articoli, TheAccountingDataTravelThroughTheDialogToTheSave)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    // The steps are registered before the click because the dialog is modal: the click does not
    // return until it has closed, and the code here runs while it is open.
    forms::QuandoModale(QStringLiteral("frmDatiContabili"), [](forms::Form *w) {
        auto *d = static_cast<frmDatiContabili *>(w);
        // The article has no purchase date yet, and an empty date field reads "//".
        EXPECT_EQ(d->txtDataUltimoAcq->text(), QStringLiteral("//"));
        // The dialog finds its article window through this global pointer, which must be set while
        // the dialog is open and null again once it has closed.
        EXPECT_EQ(VariabiliGlobali::FormChiamanteDatiContabili != nullptr, true);
        d->txtDataUltimoAcq->setText(QStringLiteral("15032001"));
        // An emptied quantity is stored as 0, as the last check of the test shows.
        d->txtQtaCarUltMese->setText(QString());
        clicca(d->cmdOk);
    });
    clicca(f->cmdDatiContabili);
    EXPECT_EQ(VariabiliGlobali::FormChiamanteDatiContabili, nullptr);
    EXPECT_TRUE(f->Modificato()) << "opening the dialog marks the article";
    // OK hands the values to fields of the article window, where the eight digits typed have
    // become 15/03/2001. The table receives them later, with Salva_Record.
    EXPECT_EQ(f->DCDataUltimoAcq, QStringLiteral("15/03/2001"));
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Data ultimo acquisto")), QStringLiteral("15/03/2001"));
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Qta car ultimo mese")), QStringLiteral("0"));
}

TEST_F(Articoli, FieldRulesOfTheWindow)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    // The bracket takes digits and N, "n" upper-cased.
    f->txtScaglioneProvvigioni->setFocus();
    f->txtScaglioneProvvigioni->clear();
    // Two keys are sent and one character remains: "x" is refused and "n" becomes "N".
    QTest::keyClicks(f->txtScaglioneProvvigioni, QStringLiteral("xn"));
    EXPECT_EQ(f->txtScaglioneProvvigioni->text(), QStringLiteral("N"));
    // An emptied supplier keeps its reorder code.
    f->txtCodiceFornitore[0]->setText(QStringLiteral("000005"));
    f->txtCodiceArticoloF[0]->setText(QStringLiteral("RIORD"));
    f->txtCodiceFornitore[0]->setFocus();
    QApplication::processEvents();
    f->txtCodiceFornitore[0]->clear();
    esci(f->txtCodiceFornitore[0]);
    EXPECT_EQ(f->txtRagioneSocialeFornitore[0]->text(), QString());
    EXPECT_EQ(f->txtCodiceArticoloF[0]->text(), QStringLiteral("RIORD"));
    // An unknown alternative article is removed without a word.
    f->txtCodiceArticoloAlt->setFocus();
    QApplication::processEvents();
    digita(f->txtCodiceArticoloAlt, QStringLiteral("nonce"));
    prompter.clear();
    esci(f->txtCodiceArticoloAlt);
    EXPECT_EQ(f->txtCodiceArticoloAlt->text(), QString());
    EXPECT_EQ(prompter.prompts(), QStringList{});
    // The group list answers "GG SSS".
    ricerca->risposte << QStringLiteral("EL CAV");
    f->txtCodiceGruppo->setFocus();
    QApplication::processEvents();
    // F4 takes the answer queued above in place of a choice made by hand. "EL CAV" splits into the
    // group, the first two characters, and the subgroup, the three after the space.
    premi(f->txtCodiceGruppo, Qt::Key_F4);
    EXPECT_EQ(f->txtCodiceGruppo->text(), QStringLiteral("EL"));
    EXPECT_EQ(f->txtCodiceSottogruppo->text(), QStringLiteral("CAV"));
    EXPECT_EQ(f->txtDescrizioneSottogruppo->text(), QStringLiteral("CAVI E CONDUTTORI"));
    // Here the subgroup part is blanks. It must come out as an empty field, and CAV from the
    // previous choice must not remain beside the new group.
    ricerca->risposte << QStringLiteral("FE    ");
    premi(f->txtCodiceGruppo, Qt::Key_F4);
    EXPECT_EQ(f->txtCodiceGruppo->text(), QStringLiteral("FE"));
    EXPECT_EQ(f->txtCodiceSottogruppo->text(), QString());
    // The notes hold their field's 255 characters.
    auto *note = f->findChild<QPlainTextEdit *>(QStringLiteral("txtNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(forms::MaxLength(*note), 255);
}

TEST_F(Articoli, TheMagazzinoItemsAndF5OpenTheWindows)
{
    // These windows are not modal, so trigger returns with the window open and the count of open
    // forms can be compared.
    for (const char *voce : {"mnuArticoli", "mnuAnagraficaListini", "mnuLineeProdotto", "mnuCodiciAggiuntivi"}) {
        QAction *a = principale->Voce(QString::fromLatin1(voce));
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        const int prima = int(forms::Forms().size());
        a->trigger();
        QApplication::processEvents();
        EXPECT_EQ(int(forms::Forms().size()), prima + 1) << voce;
    }
    for (const char *voce : {"mnuGruppiMerceologici", "mnuPrezziDiListino"}) {
        QAction *a = principale->Voce(QString::fromLatin1(voce));
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        QString aperta;
        // These two windows are modal and trigger waits for them to close. The handler notes the
        // name as proof that the window opened, then unloads it; without that the test would hang
        // here.
        forms::QuandoModale(voce == QLatin1String("mnuGruppiMerceologici") ? QStringLiteral("frmGruppiMerceologici")
                                                                         : QStringLiteral("frmPrezziListino"),
                            [&aperta](forms::Form *f) {
                                aperta = f->Name();
                                f->Unload();
                            });
        a->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(aperta.isEmpty()) << voce;
    }
    // F5 in the article code opens another article window.
    for (forms::Form *f : forms::Forms())
        f->Unload();
    auto *f = finestra();
    f->txtCodiceArticolo->setFocus();
    premi(f->txtCodiceArticolo, Qt::Key_F5);
    int articoli = 0;
    for (forms::Form *w : forms::Forms())
        articoli += w->Name() == QLatin1String("frmAnagraficaArticoli");
    // One window was opened by finestra and the other by F5.
    EXPECT_EQ(articoli, 2);
}

// The frames say what they hold, and each heading stands over its field.
TEST_F(Articoli, FramesAndHeadingsNameTheirFields)
{
    auto *f = finestra();
    carica(f, QStringLiteral("VT0435TC"));
    EXPECT_EQ(f->findChild<QGroupBox *>(QStringLiteral("Frame4"))->title(), QStringLiteral("Articolo alternativo"));
    EXPECT_EQ(f->findChild<QGroupBox *>(QStringLiteral("Frame8"))->title(), QStringLiteral("Dati fornitori"));
    // Checks that a heading stands over its field. It looks among the labels that share the
    // field's parent, so a "Codice" in another frame is not mistaken for this one. The label must
    // end above the field and begin within its width, with two pixels allowed on the left.
    const auto sopra = [f](const char *testo, QWidget *campo) {
        QLabel *l = nullptr;
        for (QLabel *x : campo->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (x->text() == QString::fromUtf8(testo))
                l = x;
        ASSERT_TRUE(l) << testo;
        // Both rectangles are mapped to the window's coordinates, so their edges can be compared
        // directly.
        const QRect t(l->mapTo(f, QPoint(0, 0)), l->size()), c(campo->mapTo(f, QPoint(0, 0)), campo->size());
        EXPECT_LT(t.bottom(), c.top()) << testo;
        EXPECT_TRUE(t.left() >= c.left() - 2 && t.left() < c.right()) << testo << " at x " << t.left() << ", its field "
                                                                         << c.left() << "-" << c.right();
    };
    sopra("Listino", f->txtNumeroListino);
    sopra("Valuta", f->txtCodValuta);
    sopra("Prezzo", f->txtPrezzoListino);
    sopra("Sconto 1", f->txtSconto1);
    sopra("Sconto 2", f->txtSconto2);
    sopra("Codice", f->txtCodiceFornitore[0]);
    sopra("Ragione sociale", f->txtRagioneSocialeFornitore[0]);
    sopra("Codice riordino", f->txtCodiceArticoloF[0]);
    sopra("Data ult. acquisto", f->txtDataUltimoAcquisto[0]);
    sopra("Importo ult. acquisto", f->txtImportoUltimoAcquisto[0]);
    // Two lines per supplier, its number in front: code and name, then the
    // reorder code, the date and the amount under them; the next supplier below.
    for (int i = 0; i < 4; ++i) {
        auto *numero = f->findChild<QLabel *>(QStringLiteral("lblCodiceFornitore(%1)").arg(i));
        ASSERT_TRUE(numero);
        EXPECT_EQ(numero->text(), QStringLiteral("Fornitore %1").arg(i + 1));
        const auto y = [f](QWidget *w) { return w->mapTo(f, QPoint(0, 0)).y(); };
        const int prima = y(f->txtCodiceFornitore[i]);
        // The number is compared by its vertical centre, since a label and a field may differ in
        // height. Up to four pixels of difference count as the same line.
        EXPECT_LE(std::abs(y(numero) + numero->height() / 2 - prima - f->txtCodiceFornitore[i]->height() / 2), 4);
        EXPECT_LE(std::abs(y(f->txtRagioneSocialeFornitore[i]) - prima), 4);
        const int seconda = y(f->txtCodiceArticoloF[i]);
        EXPECT_GE(seconda, prima + f->txtCodiceFornitore[i]->height() - 2);
        for (QWidget *w : std::initializer_list<QWidget *>{f->txtDataUltimoAcquisto[i], f->txtImportoUltimoAcquisto[i]})
            EXPECT_LE(std::abs(y(w) - seconda), 4) << w->objectName();
        // The fourth supplier has none below it to compare with.
        if (i < 3) {
            EXPECT_GE(y(f->txtCodiceFornitore[i + 1]), seconda + f->txtCodiceArticoloF[i]->height() - 2);
        }
    }
    f->setModificato(false);
}

// A price row saved unchanged keeps its price whole, though the grid shows
// it with the decimals of its list; a row typed again with the text it
// showed keeps it too, one typed otherwise takes what is typed.
TEST_F(Articoli, APriceSavedUnchangedKeepsItsValue)
{
    listinoInLire();
    auto *f = finestra();
    carica(f, QStringLiteral("ART2"));
    digita(f->txtDescrizioneArticolo, QStringLiteral("Prezzi interi"));
    // The price is saved through the window first, and then changed in the table to a value with
    // more decimals than the window would show.
    inserisci(f, QStringLiteral("1"), QStringLiteral("1"));
    clicca(f->cmdNuovo);
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 1.23456 WHERE [Codice Articolo] = 'ART2'"));
    // The row is written without its currency columns, yet the grid is expected to show 02 and
    // Lira italiana. With no decimals, 1234.5 appears as 1.235.
    db.Execute(QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Descrizione Listino], Prezzo) "
                              "VALUES ('ART2', '04', 'LISTINO IN LIRE', 1234.5)"));
    carica(f, QStringLiteral("ART2"));
    EXPECT_EQ(griglia(f), (QStringList{QStringLiteral("01\tLISTINO PUBBLICO IVA INCLUSA\t\t\t1,23\t0,00\t0,00"),
                                       QStringLiteral("04\tLISTINO IN LIRE\t02\tLira italiana\t1.235\t0,00\t0,00")}));
    // Only the description changes. The save writes the price rows again and must write 1.23456
    // and 1234.5, not the rounded 1,23 and 1.235 on screen.
    digita(f->txtDescrizioneArticolo, QStringLiteral("Prezzi interi!"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(prezzi(QStringLiteral("ART2")), (QStringList{"01=1.23456/0/0", "04=1234.5/0/0"}));
    carica(f, QStringLiteral("ART2"));
    // 1,23 is exactly what the row showed, so it counts as unchanged and 1.23456 survives. The
    // 1,24 typed further down differs and is stored as 1.24.
    inserisci(f, QStringLiteral("1"), QStringLiteral("1,23"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(prezzi(QStringLiteral("ART2")), (QStringList{"01=1.23456/0/0", "04=1234.5/0/0"}));
    carica(f, QStringLiteral("ART2"));
    inserisci(f, QStringLiteral("1"), QStringLiteral("1,24"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(prezzi(QStringLiteral("ART2")), (QStringList{"01=1.24/0/0", "04=1234.5/0/0"}));
}

// A price with more decimals than the company's price decimals show (list 02
// at 43,2978, three decimals) keeps its stored value whichever way its row
// goes back into the grid as shown: brought back and inserted unchanged,
// brought back with only a discount typed (inserted, or taken by the save
// itself); a price typed is saved as typed. The discounts likewise.
TEST_F(Articoli, APriceLeftAsShownKeepsItsStoredValue)
{
    // With three decimals the stored 43.2978 is shown as 43,298, so a save that took the text on
    // screen would change the price.
    FunzioniComuni::Contesto().DecimaliPrezzi = 3;
    auto &db = FunzioniComuni::Contesto().DbAzienda;
    const struct {
        const char *modo;
        const char *prezzo, *sconto1;   // typed over the row brought back (nullptr: left as shown)
        bool ins;
        const char *salvato;
    } casi[] = {
        {"Ins unchanged", nullptr, nullptr, true, "02=43.2978/2.555/0"},
        {"Sconto 1 typed, Ins", nullptr, "5", true, "02=43.2978/5/0"},
        {"Sconto 1 typed, Salva", nullptr, "5", false, "02=43.2978/5/0"},
        {"the price typed, Ins", "43,5", nullptr, true, "02=43.5/2.555/0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        // Every case starts from the same stored values, whatever the previous one saved.
        db.Execute(QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 43.2978, [Sconto 1] = 2.555 "
                                  "WHERE [Codice Articolo] = 'LUCC40' AND [Numero Listino] = '02'"));
        auto *f = finestra();
        carica(f, QStringLiteral("LUCC40"));
        const int r = f->grdPrezzi->TrovaRiga(QStringLiteral("02"));
        ASSERT_GT(r, 0);
        EXPECT_EQ(f->grdPrezzi->Cella(r, 4), QStringLiteral("43,298"));
        f->grdPrezzi->SelezionaRiga(r);
        // The double click brings the selected row back into the entry line, where the price
        // appears rounded just as it did in the grid.
        f->grdPrezzi_DblClick();
        EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("43,298"));
        if (c.prezzo)
            digita(f->txtPrezzoListino->txtValuta(), QString::fromLatin1(c.prezzo));
        if (c.sconto1)
            digita(f->txtSconto1, QString::fromLatin1(c.sconto1));
        // Without Ins the discount is still in the entry line when cmdNuovo is pressed, and the
        // save has to take it from there. Both ways must store the same thing, 43.2978 with a
        // discount of 5.
        if (c.ins)
            clicca(f->cmdIns);
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), QStringList{});
        // List 01 is not touched by the cases and must come out of each save as it was.
        EXPECT_EQ(prezzi(QStringLiteral("LUCC40")), (QStringList{"01=10.1/0/0", QString::fromLatin1(c.salvato)}));
        f->Unload();
        prompter.clear();
    }
}

// An article whose standard cost is beyond what an amount holds, stored
// before statements were checked: it loads, the message names it and the
// field, the cost is shown empty, and the save stores what the user types.
TEST_F(Articoli, ARecordHoldingWhatAFieldCannotHoldLoadsNamedAndIsMended)
{
    // The value is written past the checks that ordinary statements go through, which is how the
    // test gets a cost too large for an amount into the record.
    ASSERT_TRUE(ScriviSenzaControlli("UPDATE \"Anagrafica Articoli\" SET \"Costo Standard\" = 1e300 "
                                     "WHERE \"Codice Articolo\" = 'CAVO-SP3M' COLLATE BINARY"));
    auto *f = finestra();
    carica(f, QStringLiteral("CAVO-SP3M"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valori non validi nel record CAVO-SP3M: Costo Standard") + CR
                                              + QStringLiteral("I campi sono mostrati vuoti: salvando il record, riceveranno i valori "
                                                               "digitati.")});
    auto *costo = f->findChild<BoxNumerico *>(QStringLiteral("txtCostoStandard"));
    ASSERT_NE(costo, nullptr);
    EXPECT_TRUE(costo->Text().isEmpty());
    // The window counts as modified though nothing was typed, because the empty cost no longer
    // matches the stored record.
    EXPECT_TRUE(f->Modificato());
    costo->setText(QStringLiteral("12,5"));
    prompter.clear();
    ASSERT_TRUE(f->Salva_Record());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QStringLiteral(" | ")).toStdString();
    FunzioniComuni::RecordLetto r(QStringLiteral("Anagrafica Articoli"), {QStringLiteral("CAVO-SP3M")});
    // The cost typed has replaced the unreadable one, and the record can be read as an amount
    // again.
    EXPECT_EQ(r.valore(QStringLiteral("Costo Standard")).toCurrency(), vb::Currency(12.5));
}
