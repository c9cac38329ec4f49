// The field conventions end to end on a window inside the main window:
// keys and clicks as the user gives them, answers through the prompter.
#include "com.h"
#include "fixture.h"
#include "frmProvaCampi.h"
#include "support/TempDir.h"
#include <QPointer>
#include <QTest>

using FunzioniComuni::Pixel;

namespace {

// Every test starts on a new main window holding one frmProvaCampi, still in key entry, with the
// focus on txtCodice and no lookup server. dati() takes the window on to data entry, and server()
// puts in a fake lookup with its answers queued. The prompter is a member, so it is still there to
// take a message raised while TearDown unloads the window.
class ProvaCampi : public DecimaliAzienda {
protected:
    static void SetUpTestSuite() { assicuraApplicazione(); }

    void SetUp() override
    {
        DecimaliAzienda::SetUp();
        FunzioniComuni::Contesto().FileArchivioAzienda = QStringLiteral("/archivi/DIMARCHI.MDB");
        com::ImpostaCartellaServer(senzaServer.path());   // no F4Kestro here
        // ServerRicerca is shared by the whole program: one left by an earlier test would answer
        // the F4 that has to fail with error 429. TearDown clears it again for the tests that
        // follow.
        MFC::ServerRicerca.reset();
        principale = std::make_unique<PrincipaleProva>();
        principale->show();
        // Keyboard focus needs an active window, so the setup waits for it. When this ASSERT fails
        // the test body is skipped but TearDown still runs, with finestra null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
        finestra = new frmProvaCampi;
        finestra->Show();
        QApplication::processEvents();
        ASSERT_TRUE(finestra->txtCodice->hasFocus());
        EXPECT_FALSE(finestra->txtIva->isEnabled()) << "key entry";
    }

    // A key typed and the description entered: data entry.
    void dati()
    {
        // Leaving txtCodice with Tab does the work: it pads 1 to 000001, moves to the description
        // and sets the tag to DATI. The window must still be in key entry, with the key empty or
        // its text selected.
        QTest::keyClicks(finestra->txtCodice, QStringLiteral("1"));
        tab(finestra->txtCodice);
        ASSERT_TRUE(finestra->txtDescrizione->hasFocus());
        ASSERT_EQ(finestra->Tag(), QStringLiteral("DATI"));
        ASSERT_EQ(finestra->txtCodice->text(), QStringLiteral("000001"));
    }

    void TearDown() override
    {
        if (finestra) {
            // Unload asks whether to save when modificato is set. With the flag cleared, a test
            // that typed something closes its window without a question that has no answer queued.
            finestra->modificato = false;
            finestra->Unload();
        }
        // The child window is unloaded while the main window around it still exists; the main
        // window goes afterwards.
        principale.reset();
        MFC::ServerRicerca.reset();
        com::ImpostaCartellaServer(QString());
        FunzioniComuni::Contesto().FileArchivioAzienda.clear();
        DecimaliAzienda::TearDown();
    }

    // The Tab reason makes a line edit select its text on entry, so what a test types next
    // replaces the old content instead of being added to it.
    void entra(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The key is sent to `da` whether or not it has the focus, so pass the widget being left; for
    // the amount that is the inner txtValuta(), not the control around it.
    void tab(QWidget *da)
    {
        QTest::keyClick(da, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The reference lets a test queue more answers in `risposte` later and read the recorded calls
    // in `chiamate`.
    RicercaFinta &server(QStringList risposte) { return InstallaRicercaFinta(std::move(risposte)); }
    QString suggerimento() const { return principale->pannello->text(); }

    TempDir senzaServer;
    forms::ScriptedPrompter prompter;
    std::unique_ptr<PrincipaleProva> principale;
    // A QPointer turns null when the window object is destroyed, so TearDown and the failed save
    // test can ask whether the window still exists.
    QPointer<frmProvaCampi> finestra;
};

TEST_F(ProvaCampi, EnteringAFieldShowsTheFocusColourAndTheHint)
{
    // The position is that of the widget around the form: the form's own pos() is its offset
    // inside that frame.
    EXPECT_EQ(finestra->parentWidget()->pos(), QPoint(Pixel(50), Pixel(50))) << "the first child window";
    EXPECT_EQ(finestra->txtImporto->Decimali(), 2);
    EXPECT_TRUE(finestra->lblIva->font().underline());

    dati();
    EXPECT_EQ(MFC::ColoreSfondo(*finestra->txtDescrizione), MFC::ColoreFocus());
    EXPECT_EQ(suggerimento(), QStringLiteral(" Descrizione del cliente"));

    tab(finestra->txtDescrizione);
    ASSERT_TRUE(finestra->txtIva->hasFocus());
    EXPECT_EQ(MFC::ColoreSfondo(*finestra->txtDescrizione), MFC::ColoreAbilitato());
    EXPECT_EQ(MFC::ColoreSfondo(*finestra->txtIva), MFC::ColoreFocus());
    EXPECT_EQ(suggerimento(), QStringLiteral(" Codice iva (F4 = Lista) (F5 = Esegue programma)"));

    QTest::mouseClick(finestra->txtImporto->txtValuta(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(finestra->txtImporto->BackColor(), MFC::ColoreFocus());
    EXPECT_EQ(suggerimento(), QStringLiteral(" Importo"));
    QTest::keyClicks(finestra->txtImporto->txtValuta(), QStringLiteral("1234,5"));
    // Read before the field is left: with two decimals, 1234,5 already comes back as 1.234,50.
    EXPECT_EQ(finestra->txtImporto->Text(), QStringLiteral("1.234,50"));

    tab(finestra->txtImporto->txtValuta());
    ASSERT_TRUE(finestra->txtSconto->hasFocus());
    QTest::keyClicks(finestra->txtSconto, QStringLiteral("150"));
    tab(finestra->txtSconto);
    // 150 is refused with a message, yet it stays in the field, formatted as 150,00, and the focus
    // returns to it so that the user can correct it.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore errato.")});
    EXPECT_EQ(finestra->txtSconto->text(), QStringLiteral("150,00"));
    QApplication::processEvents();
    EXPECT_TRUE(finestra->txtSconto->hasFocus()) << "sent back to the field";
}

TEST_F(ProvaCampi, F4OnACodeFieldAsksTheLookupServer)
{
    dati();
    entra(finestra->txtIva);
    QTest::keyClicks(finestra->txtIva, QStringLiteral("2"));
    QTest::keyClick(finestra->txtIva, Qt::Key_F4);
    ASSERT_EQ(prompter.shown.size(), 1) << "no lookup server yet";
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito. Codice: 429"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Prova campi"));
    // The flag has to drop after a failed lookup too, not just after one that gave an answer.
    EXPECT_FALSE(MFC::RicercaInCorso);

    RicercaFinta &ricerca = server({QStringLiteral("22")});
    QTest::keyClick(finestra->txtIva, Qt::Key_F4);
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    // This refers into the list of calls, which grows at the next lookup: read it before the label
    // is clicked below.
    const auto &c = ricerca.chiamate[0];
    EXPECT_EQ(c.metodo, QStringLiteral("F4CodIva"));
    EXPECT_EQ(c.testo, QStringLiteral("2"));
    EXPECT_EQ(c.nomeDBase, QStringLiteral("/archivi/DIMARCHI.MDB"));
    // `inCorso` is the flag as recorded during the call; the next line reads it once the call is
    // over.
    EXPECT_TRUE(c.inCorso);
    EXPECT_FALSE(MFC::RicercaInCorso);
    EXPECT_EQ(finestra->txtIva->text(), QStringLiteral("022")) << "checked by the field's own leave handler";
    // A count of 1 covers both F4 presses: the failed one ran no check, the answered one ran it
    // once and turned 22 into 022.
    EXPECT_EQ(finestra->convalideIva, 1);
    EXPECT_TRUE(finestra->txtIva->hasFocus());

    // A click on the label does the same, from any field.
    ricerca.risposte << QStringLiteral("4");
    entra(finestra->txtDescrizione);
    QTest::mouseClick(finestra->lblIva, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(ricerca.chiamate.size(), 2);
    EXPECT_EQ(ricerca.chiamate[1].testo, QStringLiteral("022"));
    EXPECT_EQ(finestra->txtIva->text(), QStringLiteral("004"));
    EXPECT_TRUE(finestra->txtIva->hasFocus());

    // F5 opens the archive's registry window from the main window's menu.
    QTest::keyClick(finestra->txtIva, Qt::Key_F5);
    EXPECT_EQ(principale->codiciIvaAperti, 1);
    EXPECT_EQ(finestra->txtIva->text(), QStringLiteral("004"));
}

TEST_F(ProvaCampi, LeavingANumericCodeWithLettersSearchesThem)
{
    RicercaFinta &ricerca = server({QStringLiteral("4")});
    dati();
    entra(finestra->txtIva);
    QTest::keyClicks(finestra->txtIva, QStringLiteral("ordinaria"));
    tab(finestra->txtIva);
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    // The letters typed become the text searched, and the answer 4 goes through the same check
    // that pads it to 004.
    EXPECT_EQ(ricerca.chiamate[0].testo, QStringLiteral("ordinaria"));
    EXPECT_EQ(finestra->txtIva->text(), QStringLiteral("004"));
    EXPECT_TRUE(finestra->txtIva->hasFocus()) << "back in the field with the chosen code";
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Digits leave as any field does.
    tab(finestra->txtIva);
    EXPECT_EQ(ricerca.chiamate.size(), 1);
    EXPECT_FALSE(finestra->txtIva->hasFocus());
}

// A list closed without a choice (Escape, "Annulla", its close box) changes
// nothing: the code field keeps its text, its check does not run, and the
// focus stays where it was; whether the list came from F4, or from a click
// on the label in another field. Letters typed into a numeric code and the
// field left: the list closed brings the user back to them. On the key, the
// key stays and so does key entry.
TEST_F(ProvaCampi, AListClosedWithoutAChoiceLeavesTheFieldAsItWas)
{
    RicercaFinta &ricerca = server({});
    // The key: F4 closed keeps the key typed and key entry.
    QTest::keyClicks(finestra->txtCodice, QStringLiteral("7"));
    ricerca.risposte << RicercaFinta::Chiusa;
    QTest::keyClick(finestra->txtCodice, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(finestra->txtCodice->text(), QStringLiteral("7"));
    EXPECT_TRUE(finestra->txtCodice->hasFocus());
    EXPECT_NE(finestra->Tag(), QStringLiteral("DATI"));
    // Selected, the 7 is replaced by the 1 that dati() types. Otherwise the key would be 71 and
    // dati() would not find 000001.
    finestra->txtCodice->selectAll();

    dati();
    entra(finestra->txtIva);
    QTest::keyClicks(finestra->txtIva, QStringLiteral("4"));
    tab(finestra->txtIva);
    // The cases start from a code already checked, so a check run by mistake shows in the counter
    // even where the text would stay 004.
    ASSERT_EQ(finestra->txtIva->text(), QStringLiteral("004"));
    const struct {
        const char *come;
        QWidget *da;                          // the field the user is in
        std::function<void()> apri;
        const char *testo;
    } casi[] = {
        {"F4", finestra->txtIva, [&] { QTest::keyClick(finestra->txtIva, Qt::Key_F4); }, "004"},
        {"the label, from another field", finestra->txtDescrizione,
         [&] { QTest::mouseClick(finestra->lblIva, Qt::LeftButton); }, "004"},
        {"letters typed, the field left", finestra->txtIva,
         [&] {
             QTest::keyClicks(finestra->txtIva, QStringLiteral("ordinaria"));
             tab(finestra->txtIva);
         },
         "ordinaria"},
    };
    // The order of the cases matters: the last one leaves "ordinaria" in the field, while the two
    // before it expect 004. Its letters replace 004 because entering the field selects the text.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.come);
        entra(c.da);
        // Counted after entra(): going to the description leaves txtIva, and its leave check must
        // not be charged to the closed list.
        const int convalide = finestra->convalideIva;
        const qsizetype chiamate = ricerca.chiamate.size();
        ricerca.risposte << RicercaFinta::Chiusa;
        c.apri();
        QApplication::processEvents();
        EXPECT_EQ(ricerca.chiamate.size(), chiamate + 1);
        EXPECT_EQ(finestra->txtIva->text(), QString::fromUtf8(c.testo));
        EXPECT_EQ(finestra->convalideIva, convalide) << "the check ran";
        EXPECT_TRUE((c.da == finestra->txtDescrizione ? finestra->txtDescrizione : finestra->txtIva)->hasFocus());
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(ProvaCampi, TheKeyIsNotLeftEmptyUnlessTheMouseIsOnItsLabel)
{
    entra(finestra->txtCodice);
    EXPECT_EQ(suggerimento(), QStringLiteral(" CAMPO OBBL. - Digitare il codice del cliente. (F4 = Lista)"));
    tab(finestra->txtCodice);
    EXPECT_TRUE(finestra->txtCodice->hasFocus());

    QTest::mouseMove(finestra->lblCod);
    QApplication::processEvents();
    // The mouse over the key's label sets this tag, which lets the empty key be left for a click
    // on the label.
    EXPECT_EQ(finestra->Tag(), QStringLiteral("LOCK VALIDATION"));
    QTest::keyClicks(finestra->txtCodice, QStringLiteral("0"));
    EXPECT_EQ(finestra->Tag(), QString()) << "typing a key is key entry again";

    // F4 on the key: the chosen key is left for the description at once.
    RicercaFinta &ricerca = server({QStringLiteral("000123")});
    // Unlike F4 on txtIva, which keeps the focus there, a key chosen from the list moves straight
    // on to data entry.
    QTest::keyClick(finestra->txtCodice, Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    EXPECT_EQ(ricerca.chiamate[0].metodo, QStringLiteral("F4CliFor"));
    EXPECT_EQ(ricerca.chiamate[0].tipo, QStringLiteral("C"));
    EXPECT_EQ(finestra->txtCodice->text(), QStringLiteral("000123"));
    EXPECT_TRUE(finestra->txtDescrizione->hasFocus());
    EXPECT_EQ(finestra->Tag(), QStringLiteral("DATI"));
    EXPECT_FALSE(finestra->txtCodice->isEnabled()) << "the key is locked in data entry";
    EXPECT_TRUE(finestra->txtIva->isEnabled());
}

TEST_F(ProvaCampi, ADisabledLabelRaisesNoEvent)
{
    // An answer is ready on purpose: if the click got through, the call would be recorded and 999
    // would reach the key.
    RicercaFinta &ricerca = server({QStringLiteral("999")});
    dati();
    QTest::keyClicks(finestra->txtDescrizione, QStringLiteral("Rossi"));
    ASSERT_FALSE(finestra->lblCod->isEnabled()) << "the key's label is locked in data entry";
    // On an enabled label this move would set the tag to LOCK VALIDATION; here DATI must remain.
    QTest::mouseMove(finestra->lblCod);
    QTest::mouseClick(finestra->lblCod, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ricerca.chiamate.isEmpty());
    EXPECT_EQ(finestra->txtCodice->text(), QStringLiteral("000001"));
    EXPECT_EQ(finestra->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(finestra->txtDescrizione->text(), QStringLiteral("Rossi"));
    EXPECT_TRUE(finestra->txtIva->isEnabled());
}

TEST_F(ProvaCampi, AFailedSaveKeepsTheWindowOnTheUnsavedData)
{
    dati();
    QTest::keyClicks(finestra->txtDescrizione, QStringLiteral("Rossi"));
    ASSERT_TRUE(finestra->modificato);
    finestra->salvataggioRiesce = false;
    prompter.answer(forms::vbYes);
    EXPECT_FALSE(finestra->Unload());
    // A destroyed window would make this null, so it is checked before the lines that use it.
    ASSERT_TRUE(finestra);
    EXPECT_TRUE(finestra->isLoaded());
    EXPECT_EQ(finestra->txtDescrizione->text(), QStringLiteral("Rossi"));
    EXPECT_TRUE(finestra->modificato);

    finestra->salvataggioRiesce = true;
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(finestra->Unload());
    // The same question twice: the failed save left modificato set, so the second Unload asked
    // again.
    EXPECT_EQ(prompter.prompts(), QStringList(2, QStringLiteral("I dati sono stati modificati.\rVuoi salvare?")));
}

TEST_F(ProvaCampi, ChildWindowsCascade)
{
    auto *seconda = new frmProvaCampi;
    seconda->Show();
    QApplication::processEvents();
    // A step of 300, or of the title bar when taller: the first one's title shows whole.
    const int passo = qMax(300, FunzioniComuni::Twips(seconda->y()));
    // Without a title bar y would be 0 and the step would fall back to 300, leaving the taller
    // case untested.
    EXPECT_GT(seconda->y(), 0);
    EXPECT_EQ(seconda->parentWidget()->pos(), QPoint(Pixel(50 + passo), Pixel(50 + passo)));
    // TearDown knows the first window alone, so this one is unloaded here.
    seconda->Unload();
}

} // namespace

// The entry colour follows the focus: a field the focus left for another
// field of its window loses it, whatever its own leaving did; a field whose
// window shows a message keeps it.
TEST_F(ProvaCampi, TheEntryColourLeavesTheFieldTheFocusLeft)
{
    dati();
    forms::Eventi &sconto = forms::eventi(finestra->txtSconto);
    sconto.GotFocus = [this] { MFC::GotFocus_Campo(*finestra->txtSconto); };
    // With no LostFocus handler nothing in the field's own leaving can restore the colour, so the
    // check after the move proves that it is done elsewhere.
    sconto.LostFocus = nullptr;   // a leaving that forgets the colour
    entra(finestra->txtSconto);
    // Checked first, since a field that had not taken the entry colour would pass the later check
    // for nothing.
    ASSERT_EQ(MFC::ColoreSfondo(*finestra->txtSconto), MFC::ColoreFocus());
    entra(finestra->txtDescrizione);
    EXPECT_EQ(MFC::ColoreSfondo(*finestra->txtSconto), MFC::ColoreAbilitato());
    EXPECT_EQ(MFC::ColoreSfondo(*finestra->txtDescrizione), MFC::ColoreFocus());
}
