// The two price windows a row's unit price opens, through their calling
// contracts on a small caller window: the picker's rows and the price it
// hands back, the prices by list preset on an article and written at once.
#include "fixture.h"
#include "BoxNumerico.h"
#include "GrigliaRighe.h"
#include "VariabiliGlobali.h"
#include "frmListaPrezzi.h"
#include "frmPrezziListino.h"
#include "support/Domande.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// A row of a document or movement: only its unit price.
class frmProvaRiga : public forms::Form {
public:
    frmProvaRiga() : Form(QStringLiteral("frmProvaRiga"))
    {
        // The parent passed here owns the field, so nothing in the test deletes it; it goes with
        // the form.
        txtPrezzoUnitario = new QLineEdit(this);
        txtPrezzoUnitario->setObjectName(QStringLiteral("txtPrezzoUnitario"));
        // A starting price that no row of the picker yields in these tests, so a field still at
        // 55,00 proves that nothing was written back.
        txtPrezzoUnitario->setText(QStringLiteral("55,00"));
    }
    QLineEdit *txtPrezzoUnitario;
};

// Prepares one article with known costs and list prices, and drives the picker through a hook
// while its modal call is running. The tests of the price list window also use BU0825ZN, which
// starts with lists 01 at 0.4 and 02 at 0.25.
class Prezzi : public ArticoliTest {
protected:
    // Runs again for each test. The three purchase amounts differ on purpose: the cost shown (5, 9
    // or 4) tells which supplier's figure the picker took.
    Prezzi()
    {
        // Article VT0435TC: four suppliers with their last purchase, a list row of 10.
        FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
            "UPDATE [Anagrafica Articoli] SET [Codice Fornitore 1] = '000001', [Importo Ultimo Acquisto 1] = 5, "
            "[Codice Fornitore 2] = '000002', [Importo Ultimo Acquisto 2] = 9, [Codice Fornitore 3] = '000123', "
            "[Importo Ultimo Acquisto 3] = 4, [Costo Standard] = 3.2 WHERE [Codice Articolo] = 'VT0435TC'"));
        // A third list for the article, next to the two it already has. Its first discount of 5 is
        // there to show that the discount is listed with the price and not taken off it.
        TestCompany::addRow(QStringLiteral("Prezzi Di Listino"), {{QStringLiteral("Codice Articolo"), QStringLiteral("VT0435TC")},
                                                                 {QStringLiteral("Numero Listino"), QStringLiteral("03")},
                                                                 {QStringLiteral("Descrizione Listino"), QStringLiteral("GRANDI")},
                                                                 {QStringLiteral("Prezzo"), 10.0},
                                                                 {QStringLiteral("Sconto 1"), 5.0},
                                                                 {QStringLiteral("Sconto 2"), 0.0}});
    }
    // The picker's rows for the counterparty, then `azione` in it.
    QStringList picker(frmProvaRiga &riga, const QString &articolo, const QString &tipo, const QString &codice,
                       std::function<void(frmListaPrezzi *)> azione)
    {
        // Filled by reference from inside the hook, so it is complete only once the modal call
        // below has returned.
        QStringList righe;
        // The hook has to be registered before the window opens, because the test gets no control
        // back until the window closes.
        forms::QuandoModale(QStringLiteral("frmListaPrezzi"), [&](forms::Form *w) {
            auto *f = static_cast<frmListaPrezzi *>(w);
            EXPECT_EQ(f->objFormPadre, &riga);
            // Rows are read before the action runs, since the action closes the window. The grid
            // counts its rows from 1 and the list from 0: grid row 1 becomes righe[0].
            for (int i = 1; i <= f->grdPrezzi->RigheDati(); ++i)
                righe << f->grdPrezzi->TestoRiga(i);
            // Every action passed in ends with a click on cmdChiudi or cmdOk, which ends the modal
            // call; a new action must close the window too.
            azione(f);
        });
        articles::ApriListaPrezzi(riga, articolo, QStringLiteral("Vite"), tipo, codice);
        return righe;
    }
};

} // namespace

TEST_F(Prezzi, ThePickerListsCostsLastPricesAndListsInOrder)
{
    frmProvaRiga riga;
    const QStringList fornitore = picker(riga, QStringLiteral("VT0435TC"), QStringLiteral("F"), QStringLiteral("000123"),
                                         [](frmListaPrezzi *f) { clicca(f->cmdChiudi); });
    // An assertion and not an expectation: the fixed indexes below must not be read from a list
    // that came back too short.
    ASSERT_GE(fornitore.size(), 6);
    // A row is six fields parted by tabs: code, description, an empty one, price and two
    // discounts. Costs leave both discounts empty, hence the two closing tabs.
    EXPECT_EQ(fornitore[0], QStringLiteral("CS\tCosto Standard\t\t3,20\t\t"));
    // 000123 stands in the third supplier slot, whose amount is 4; neither the first amount (5)
    // nor the largest (9) may appear.
    EXPECT_EQ(fornitore[1], QStringLiteral("UC\tUltimo Costo Acquisto\t\t4,00\t\t")) << "the third supplier's own";
    EXPECT_TRUE(fornitore[3].startsWith(QStringLiteral("UP\tUlt.Prz.Acq. ")));
    // The row added by the constructor: price 10 with two decimals, discounts 5 and 0 with none.
    // Lists come after the costs and last prices.
    EXPECT_EQ(fornitore.last(), QStringLiteral("03\tGRANDI\t\t10,00\t5\t0"));
    EXPECT_EQ(riga.txtPrezzoUnitario->text(), QStringLiteral("55,00")) << "cmdChiudi writes nothing";

    // Code 000001 is also the first supplier, with an amount of 5. Passed as a customer it must
    // give 9, the largest of 5, 9 and 4, so the type decides and not the code alone.
    const QStringList cliente = picker(riga, QStringLiteral("VT0435TC"), QStringLiteral("C"), QStringLiteral("000001"),
                                       [](frmListaPrezzi *f) { clicca(f->cmdChiudi); });
    EXPECT_EQ(cliente[1], QStringLiteral("UC\tUltimo Costo Acquisto\t\t9,00\t\t")) << "a customer: the largest of the four";
    EXPECT_EQ(cliente[3], QStringLiteral("UP\tUlt.Prz.Vend. 0\t\t0,00\t0,00\t0,00")) << "no last price: 0";
    EXPECT_EQ(cliente[4], QStringLiteral("PP\tPenult.Prz.Vend. 0\t\t0,00\t0,00\t0,00"));
}

TEST_F(Prezzi, TheChosenPriceGoesToTheCallerRaisedByTheMarkUp)
{
    frmProvaRiga riga;
    picker(riga, QStringLiteral("VT0435TC"), QStringLiteral("C"), QStringLiteral("000001"), [](frmListaPrezzi *f) {
        // The row is found by its list code and not by a fixed position, so rows added ahead of
        // the lists do not break the test.
        f->grdPrezzi->SelezionaRiga(f->grdPrezzi->TrovaRiga(QStringLiteral("03")));
        // Price 10,00 raised by 20 per cent gives 12,00. Had the row's 5 per cent discount been
        // taken off first, the result would be 11,40.
        f->txtRicarico->setText(QStringLiteral("20"));
        clicca(f->cmdOk);
    });
    EXPECT_EQ(riga.txtPrezzoUnitario->text(), QStringLiteral("12,00"));
    picker(riga, QStringLiteral("VT0435TC"), QStringLiteral("C"), QStringLiteral("000001"), [](frmListaPrezzi *f) {
        // Row 1 is the standard cost, 3.2. The window is opened anew, so the 20 typed in the one
        // before must not carry over.
        f->grdPrezzi->SelezionaRiga(1);
        clicca(f->cmdOk);
    });
    EXPECT_EQ(riga.txtPrezzoUnitario->text(), QStringLiteral("3,20")) << "no mark-up: the cell as shown";
    // For the article code -F the picker holds a single row with all six fields empty. Confirming
    // it without selecting anything empties the caller's price, replacing the 3,20 of the step
    // before.
    const QStringList forfait = picker(riga, QStringLiteral("-F"), QStringLiteral("C"), QString(), [](frmListaPrezzi *f) { clicca(f->cmdOk); });
    EXPECT_EQ(forfait, QStringList{QStringLiteral("\t\t\t\t\t")});
    EXPECT_EQ(riga.txtPrezzoUnitario->text(), QString());
}

TEST_F(Prezzi, TheRowQuestionComesEveryThousandRows)
{
    // The form is loaded but never shown, and rows are added by calling the method directly, so no
    // search or modal loop takes part. Unload at the end closes it.
    auto *f = new frmListaPrezzi;
    f->Load();
    // Answers are used in the order they are queued: the first question gets No, which lets the
    // rows go on, the second gets Yes, which stops them.
    prompter.answer(forms::vbNo);
    prompter.answer(forms::vbYes);
    // Stays 0 while rows are accepted, and then takes the number of the first call that returned
    // false. The limit of 2500 ends the loop even if no question ever comes.
    int fermata = 0;
    for (int i = 1; i <= 2500 && !fermata; ++i)
        if (!f->Aggiungi_rigo_griglia(QStringLiteral("01\tx\t\t1\t\t")))
            fermata = i;
    // Calls 1 to 1998 return true, in spite of the first question on the way; call 1999 is the one
    // refused after the Yes.
    EXPECT_EQ(fermata, 1999);
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_EQ(prompter.prompts().first(), QStringLiteral("Aggiunte oltre 1000 voci sospendere la visualizzazione?"));
    EXPECT_EQ(prompter.shown.first().title, QStringLiteral("Attenzione range di ricerca troppo esteso"));
    f->Unload();
}

TEST_F(Prezzi, PricesByListOpenOnThePresetArticleAndWriteAtOnce)
{
    // The checks run inside the hook while the window is open; what has to hold after closing is
    // checked below the opening call.
    forms::QuandoModale(QStringLiteral("frmPrezziListino"), [this](forms::Form *w) {
        auto *f = static_cast<frmPrezziListino *>(w);
        // Events still pending from the opening are handled first, so that the checks see the
        // window as the user would.
        QApplication::processEvents();
        EXPECT_EQ(VariabiliGlobali::PrezziListinoDaChiamante, 0);
        // With the article given by the caller the window stays on it: no button for another
        // article and no typing of a code. Opened from the menu, as in the last test, it allows
        // both.
        EXPECT_FALSE(f->cmdNuovo->isVisible());
        EXPECT_FALSE(f->txtCodiceArticolo->isEnabled());
        EXPECT_EQ(f->txtDescrizioneArticolo->text(), QStringLiteral("Vite truciolare 4x35 TC zinc."));
        // The two lists the article already had, plus list 03 from the constructor.
        EXPECT_EQ(f->grdPrezzi->RigheDati(), 3);
        // A list without a row: price and discounts empty; Ins writes the row and appends it.
        f->txtNumeroListino->setFocus();
        digita(f->txtNumeroListino, QStringLiteral("2"));
        esci(f->txtNumeroListino);
        // Leaving the field does two things: it pads the number to two digits, 2 becoming 02, and
        // it loads that list's stored price into the entry line.
        EXPECT_EQ(f->txtNumeroListino->text(), QStringLiteral("02"));
        EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("4,48"));
        f->txtPrezzoListino->setText(QStringLiteral("4,60"));
        clicca(f->cmdIns);
        EXPECT_EQ(f->grdPrezzi->RigheDati(), 3) << "a list already in the grid is replaced";
        // prezzi gives one text for each list, as number=price/discount/discount, in list order;
        // index 1 is list 02. The typed 4,60 is stored as the number 4.6.
        EXPECT_EQ(prezzi(QStringLiteral("VT0435TC"))[1], QStringLiteral("02=4.6/0/0"));
        // A list the registry does not hold gets no row.
        f->txtNumeroListino->setText(QStringLiteral("77"));
        // Earlier questions are dropped so that the comparison below sees only what this Ins
        // raises.
        prompter.clear();
        // The number was set without leaving the field, so it is the check made by Ins itself that
        // must refuse list 77.
        f->cmdIns_Click();
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice non in archivio. Premere F4 per la lista")});
        EXPECT_EQ(prezzi(QStringLiteral("VT0435TC")).size(), 3);
        clicca(f->cmdEsci);
    });
    articles::ApriPrezziListino(QStringLiteral("VT0435TC"));
    // Read after the window has closed: the saved price carries the name of the station that wrote
    // it, the same column the test on another window's stamp changes.
    EXPECT_EQ(campo(QStringLiteral("Prezzi Di Listino"), QStringLiteral("VT0435TC"), QStringLiteral("ClientName"),
                    QStringLiteral("Codice Articolo")),
              QStringLiteral("STAZIONE1"));
}

TEST_F(Prezzi, ANewRowIsAppendedAndLoadedAgain)
{
    forms::QuandoModale(QStringLiteral("frmPrezziListino"), [](forms::Form *w) {
        auto *f = static_cast<frmPrezziListino *>(w);
        QApplication::processEvents();
        f->txtNumeroListino->setFocus();
        digita(f->txtNumeroListino, QStringLiteral("3"));
        esci(f->txtNumeroListino);
        // BU0825ZN has no row for list 03, so the price is empty and not 0,00; an empty entry line
        // marks a list still to be inserted.
        EXPECT_EQ(f->txtPrezzoListino->Text(), QString());
        f->txtPrezzoListino->setText(QStringLiteral("1,5"));
        clicca(f->cmdIns);
        EXPECT_EQ(f->grdPrezzi->RigheDati(), 3);
        // Cella counts rows from 1 and columns from 0, so this is the list number in the third and
        // last row.
        EXPECT_EQ(f->grdPrezzi->Cella(3, 0), QStringLiteral("03"));
        // Choosing the list again proves that the new row can be read back: typed as 1,5, it
        // returns as 1,50.
        f->txtNumeroListino->setFocus();
        digita(f->txtNumeroListino, QStringLiteral("3"));
        esci(f->txtNumeroListino);
        EXPECT_EQ(f->txtPrezzoListino->Text(), QStringLiteral("1,50"));
        clicca(f->cmdEsci);
    });
    articles::ApriPrezziListino(QStringLiteral("BU0825ZN"));
    EXPECT_EQ(prezzi(QStringLiteral("BU0825ZN")), (QStringList{"01=0.4/0/0", "02=0.25/0/0", "03=1.5/0/0"}));
}

// A price row loaded in the window and then stamped by another window: Ins
// asks; "No" leaves the stored price, "Sì" writes the one typed.
TEST_F(Prezzi, ARowAnotherWindowStampedAsksBeforeIns)
{
    forms::QuandoModale(QStringLiteral("frmPrezziListino"), [this](forms::Form *w) {
        auto *f = static_cast<frmPrezziListino *>(w);
        QApplication::processEvents();
        f->txtNumeroListino->setFocus();
        digita(f->txtNumeroListino, QStringLiteral("2"));
        esci(f->txtNumeroListino);
        // Must come after the row is loaded and before Ins. Only the stamp changes, not the price,
        // so the question can come from nothing but the changed stamp.
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE [Prezzi Di Listino] SET hwnd = 1, ClientName = 'ALTRA' WHERE [Codice Articolo] = 'BU0825ZN'"));
        f->txtPrezzoListino->setText(QStringLiteral("0,3"));
        prompter.clear();
        prompter.answer(forms::vbNo);
        clicca(f->cmdIns);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                                 "Si desidera proseguire sovrascrivendo le variazioni?")});
        EXPECT_EQ(prezzi(QStringLiteral("BU0825ZN"))[1], QStringLiteral("02=0.25/0/0"));
        // The price is not typed again: 0,3 is still in the entry line after the No, and the
        // second Ins writes it.
        prompter.answer(forms::vbYes);
        clicca(f->cmdIns);
        EXPECT_EQ(prezzi(QStringLiteral("BU0825ZN"))[1], QStringLiteral("02=0.3/0/0"));
        clicca(f->cmdEsci);
    });
    articles::ApriPrezziListino(QStringLiteral("BU0825ZN"));
}

// A price typed in the entry line and not inserted is never dropped without
// a word: each way out of it asks, "Sì" writing it as Ins does, "No" leaving
// the stored row, "Annulla" keeping the window on it; the same list left
// again, or another list's row deleted, keeps it; a list only looked at, or
// its price typed as stored, asks nothing.
TEST_F(Prezzi, APriceTypedWithoutInsIsAskedForOnEveryWayOut)
{
    const QStringList domanda{QStringLiteral("I dati sono stati modificati.\rVuoi salvare?")};
    // Chooses a list as a user does, by typing its number and leaving the field; it is the leaving
    // that loads the price or raises the question.
    const auto listino = [](frmPrezziListino *f, const QString &n) {
        f->txtNumeroListino->setFocus();
        digita(f->txtNumeroListino, n);
        esci(f->txtNumeroListino);
    };
    const auto conEsci = [](frmPrezziListino *f) { clicca(f->cmdEsci); };
    // Clicks the first grid row, model row 0, through the viewport, which receives a view's mouse
    // events. The point is returned so that a double click can land on the same row.
    const auto riga1 = [](frmPrezziListino *f) {
        const QPoint p = f->grdPrezzi->visualRect(f->grdPrezzi->model()->index(0, 0)).center();
        QTest::mouseClick(f->grdPrezzi->viewport(), Qt::LeftButton, {}, p);
        return p;
    };
    // One row for each way out: what is typed, how the line is left, the answers given, then the
    // questions, stored price and window state expected. mostrato matters only where aperta is
    // true.
    const struct {
        const char *modo;
        QString prezzo;   // typed for list 02 of BU0825ZN (stored 0,25)
        std::function<void(frmPrezziListino *)> via;
        QList<int> risposte;
        QStringList domande;
        QString lis02;    // list 02 stored afterwards
        bool aperta;
        QString mostrato; // then the entry line's price
    } casi[] = {
        {"Esci, Sì", "0,3", conEsci, {forms::vbYes}, domanda, "02=0.3/0/0", false, {}},
        {"Esci, No", "0,3", conEsci, {forms::vbNo}, domanda, "02=0.25/0/0", false, {}},
        {"close box, Annulla", "0,3", [](frmPrezziListino *f) { f->close(); }, {forms::vbCancel}, domanda, "02=0.25/0/0", true, "0,30"},
        {"close box, Sì", "0,3", [](frmPrezziListino *f) { f->close(); }, {forms::vbYes}, domanda, "02=0.3/0/0", false, {}},
        {"another article, Sì", "0,3", [](frmPrezziListino *f) { clicca(f->cmdNuovo); }, {forms::vbYes}, domanda, "02=0.3/0/0", true, ""},
        {"another list typed, Sì", "0,3", [&](frmPrezziListino *f) { listino(f, QStringLiteral("1")); }, {forms::vbYes}, domanda,
         "02=0.3/0/0", true, "0,40"},
        {"another list from the grid, No", "0,3",
         [&](frmPrezziListino *f) {
             // riga1 is evaluated as an argument, so its single click comes before the double
             // click at the same point. List 01 is then loaded, which is why 0,40 is expected.
             QTest::mouseDClick(f->grdPrezzi->viewport(), Qt::LeftButton, {}, riga1(f));
             QApplication::processEvents();
         },
         {forms::vbNo}, domanda, "02=0.25/0/0", true, "0,40"},
        {"the same list left again", "0,3", [&](frmPrezziListino *f) { listino(f, QStringLiteral("2")); }, {}, {}, "02=0.25/0/0", true,
         "0,30"},
        {"only looked at", "", conEsci, {}, {}, "02=0.25/0/0", false, {}},
        {"the stored price typed again", "0,25", conEsci, {}, {}, "02=0.25/0/0", false, {}},
        // Last: list 01 is deleted for good.
        {"another list's row deleted", "0,3",
         [&](frmPrezziListino *f) {
             // The grid selection moves to list 01 while the entry line stays on list 02. The
             // delete works on the selection, so the typed 0,30 survives.
             riga1(f);
             clicca(f->cmdCanc);
         },
         {forms::vbYes}, {QStringLiteral("Attenzione! Tutte le righe prezzi di listino selezionate verranno cancellate.\r\rProcedo?")},
         "02=0.25/0/0", true, "0,30"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        // These outlive the window: the hook fills them by reference and they are compared after
        // it has closed.
        bool aperta = false;
        QString mostrato;
        QStringList domande;
        forms::QuandoModale(QStringLiteral("frmPrezziListino"), [&](forms::Form *w) {
            auto *f = static_cast<frmPrezziListino *>(w);
            QApplication::processEvents();
            // Opened from the menu the window has no article, so the code is typed first and list
            // 02 chosen after it.
            digita(f->txtCodiceArticolo, QStringLiteral("BU0825ZN"));
            esci(f->txtCodiceArticolo);
            listino(f, QStringLiteral("2"));
            f->txtPrezzoListino->setFocus();
            QApplication::processEvents();
            if (!c.prezzo.isEmpty())
                digita(f->txtPrezzoListino->txtValuta(), c.prezzo);
            domande = Domande(prompter, c.risposte, [&] { c.via(f); });
            // The action may have closed the window, so the pointer is only looked up among the
            // open forms; its members are read after this check and never before.
            aperta = forms::Forms().contains(f);
            if (!aperta)
                return;
            mostrato = f->txtPrezzoListino->Text();
            // The price still typed is given up.
            if (mostrato == QLatin1String("0,30"))
                prompter.answer(forms::vbNo);
            // A window the case leaves open must be closed here, or the modal call that started it
            // would not end.
            f->Unload();
        });
        principale->Voce(QStringLiteral("mnuPrezziDiListino"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(domande, c.domande);
        // List 02 is searched by its number because the last case deletes list 01 and moves it
        // from index 1 to index 0. If it were missing, value(0) would give an empty text and a
        // plain failure.
        EXPECT_EQ(prezzi(QStringLiteral("BU0825ZN")).filter(QStringLiteral("02=")).value(0), c.lis02);
        EXPECT_EQ(aperta, c.aperta);
        EXPECT_EQ(mostrato, c.mostrato);
        // Cases answered with Yes store 0.3; the next one needs 0.25 again, both for its No and
        // for the price typed as stored.
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE [Prezzi Di Listino] SET Prezzo = 0.25 WHERE [Codice Articolo] = 'BU0825ZN' AND [Numero Listino] = '02'"));
    }
}
