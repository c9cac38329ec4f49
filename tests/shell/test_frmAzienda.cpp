// The company registry window on the demonstration company: the record shown
// and saved, the nation field with F4 and its check, the mandatory name, and
// the Yes/No/Cancel question on closing.
#include "prompter.h"
#include "support/RicercaFinta.h"
#include "fixture.h"
#include "frmAzienda.h"
#include "frmKestro.h"
#include "common/Testi.h"
#include <QLabel>

using FunzioniComuni::Contesto;

namespace {

using FunzioniComuni::CR;

// Sets up the open company, the main window whose panel shows the field hints, and a lookup server
// that cannot be found. A test that needs lookups puts a RicercaFinta in ServerRicerca. The window
// under test is made by apri, and whatever is still open at the end is closed by the destructor.
class FinestraAzienda : public ShellTest {
protected:
    FinestraAzienda()
    {
        apriDemo();
        // The folder is empty, so F4 finds no server to start. This is what leads to error 429 in
        // the nation test.
        com::ImpostaCartellaServer(nessunServer.path());
        // The server is kept outside the fixture, so one left by an earlier test would answer in
        // place of the missing one.
        ModFormattazioneCampi::ServerRicerca.reset();
        principale.show();
    }
    // A window left open with changes would ask its Yes/No/Cancel question, so No is queued before
    // Unload. The events are run while the main window still exists, because the members are
    // destroyed after this body.
    ~FinestraAzienda() override
    {
        if (forms::TrovaForm(QStringLiteral("frmAzienda"))) {
            prompter.answer(forms::vbNo);
            f->Unload();
        }
        QApplication::processEvents();
        ModFormattazioneCampi::ServerRicerca.reset();
    }
    // Each call makes a new window and puts it in f. The events are run so that the window is
    // shown and settled before the test touches it.
    frmAzienda *apri()
    {
        f = new frmAzienda;
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // Reads a column of the first record through a fresh recordset, so it sees what is stored and
    // not what the window holds. A missing record, a Null and an empty string give three different
    // results: "<nessun record>", "<Null>" and "".
    static QString campo(const QString &nome)
    {
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("Tabella Azienda"), dao::dbOpenTable);
        const QString v = rs.Eof() ? QStringLiteral("<nessun record>") : rs(nome).Value().isNull() ? QStringLiteral("<Null>") : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
    // Leaves a field as the user does, with Tab, because the fields are tidied and checked when
    // they lose the focus. The events are run so that whatever the check has queued takes effect.
    static void esci(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }

    TempDir nessunServer;
    frmKestro principale;
    // A QPointer turns null when the window is deleted, so it does not keep pointing at a window
    // that has closed.
    QPointer<frmAzienda> f;
};

} // namespace

TEST_F(FinestraAzienda, ShowsAndSavesTheRegistryFields)
{
    apri();
    EXPECT_EQ(f->Caption(), QStringLiteral("Anagrafica azienda"));
    EXPECT_EQ(f->txtRagioneSociale->text(), QStringLiteral("DIMOSTRATIVA S.R.L."));
    EXPECT_EQ(f->txtCodiceNazione->text(), QStringLiteral("IT"));
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Italia"));
    EXPECT_EQ(f->txtDatiFiscali[1]->text(), QStringLiteral("Commercio all'ingrosso di materiale elettrico"));
    EXPECT_EQ(f->txtDatiFiscali[1]->objectName(), QStringLiteral("txtDatiFiscali(1)"));
    EXPECT_FALSE(f->Modificato());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo(QStringLiteral("ClientName")), QStringLiteral("STAZIONE1"));   // stamped as it was shown
    // Showing the record already writes to it: station and window handle are stamped, yet
    // Modificato stays false. A save uses such marks to notice that another window or station has
    // come in between.
    EXPECT_EQ(campo(QStringLiteral("hwnd")), QString::number(f->hWnd()));

    f->txtCitta->setFocus();
    QApplication::processEvents();
    // Entering a field puts its hint in the main window's panel, so the main window must be there.
    EXPECT_EQ(principale.Pannello(1), QStringLiteral(" Digitare la Città in cui l'azienda è situata"));
    QTest::keyClicks(f->txtCitta, QStringLiteral("  Bergamo  "));
    EXPECT_TRUE(f->Modificato());
    esci(f->txtCitta);
    // The blanks are trimmed on leaving the field, not while typing.
    EXPECT_EQ(f->txtCitta->text(), QStringLiteral("Bergamo"));
    digita(f->txtDatiFiscali[11], QStringLiteral("RG123"));
    digita(f->txtPartitaIva, QStringLiteral("12345678901"));      // stored as typed, check digit or not
    clicca(f->cmdSalva);
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(campo(QStringLiteral("Citta")), QStringLiteral("Bergamo"));
    EXPECT_EQ(campo(QStringLiteral("Iscrizione Tribunale")), QStringLiteral("RG123"));
    EXPECT_EQ(campo(QStringLiteral("Partita Iva")), QStringLiteral("12345678901"));
    EXPECT_EQ(campo(QStringLiteral("Valuta di conto")), QStringLiteral("E"));     // the parameters are not its own

    // The company name is mandatory.
    digita(f->txtRagioneSociale, QString());
    clicca(f->cmdSalva);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio o valore errato!")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Anagrafica azienda"));
    // The focus goes back to the refused field through the event loop, so it can be checked only
    // after the events have run.
    QApplication::processEvents();
    EXPECT_TRUE(f->txtRagioneSociale->hasFocus());
    EXPECT_EQ(campo(QStringLiteral("Ragione Sociale")), QStringLiteral("DIMOSTRATIVA S.R.L."));
}

TEST_F(FinestraAzienda, TheNationIsLookedUpAndCheckedButSavedAsTyped)
{
    apri();
    // On leaving, the blank is dropped and the letters become capitals, so "fr " turns into "FR",
    // and the name is then looked up.
    digita(f->txtCodiceNazione, QStringLiteral("fr "));
    esci(f->txtCodiceNazione);
    EXPECT_EQ(f->txtCodiceNazione->text(), QStringLiteral("FR"));
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Francia"));

    digita(f->txtCodiceNazione, QStringLiteral("zz"));
    esci(f->txtCodiceNazione);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice nazione non in archivio!")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Anagrafica azienda - Codice nazione"));
    QApplication::processEvents();
    EXPECT_TRUE(f->txtCodiceNazione->hasFocus());
    // The check on leaving the field warns but does not block: the save goes through and stores
    // the unknown code.
    clicca(f->cmdSalva);
    EXPECT_EQ(campo(QStringLiteral("Codice Nazione")), QStringLiteral("ZZ"));

    // F4 without the lookup server, then with it; a click on the label does the same.
    prompter.clear();
    QTest::keyClick(f->txtCodiceNazione, Qt::Key_F4);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore non gestito. Codice: 429")});
    auto finto = std::make_unique<RicercaFinta>();
    // One answer for each lookup, used in order: "DE" for F4 and "ES" for the click on the label.
    finto->risposte = {QStringLiteral("DE"), QStringLiteral("ES")};
    // Taken before the move. The object stays where it is and only its owner changes, so the
    // reference is good for as long as ServerRicerca keeps it.
    RicercaFinta &ricerca = *finto;
    ModFormattazioneCampi::ServerRicerca = std::move(finto);
    QTest::keyClick(f->txtCodiceNazione, Qt::Key_F4);
    ASSERT_EQ(ricerca.chiamate.size(), 1);
    EXPECT_EQ(ricerca.chiamate[0].metodo, QStringLiteral("F4Nazioni"));
    // The lookup starts from the text in the field, even when that code is unknown.
    EXPECT_EQ(ricerca.chiamate[0].testo, QStringLiteral("ZZ"));
    EXPECT_EQ(ricerca.chiamate[0].nomeDBase, Contesto().FileArchivioAzienda);
    EXPECT_TRUE(ricerca.chiamate[0].tipo.isEmpty());
    EXPECT_EQ(f->txtCodiceNazione->text(), QStringLiteral("DE"));
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Germania"));
    EXPECT_TRUE(f->txtCodiceNazione->hasFocus());
    QTest::mouseClick(f->lblNazione, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Spagna"));
}

TEST_F(FinestraAzienda, ClosingWithChangesAsksYesNoOrCancel)
{
    const QString domanda = QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?");
    // One row for each way out: the name typed, the answers in the order they are asked, an action
    // to run before closing, then the expected state, stored name and messages. The row that saves
    // has to be last, because the others expect the old name in the table.
    const struct Caso {
        const char *nome;
        QString ragioneSociale;
        QVector<int> risposte;
        std::function<void()> prima;
        bool chiusa;
        QString salvata;
        QStringList messaggi;
    } casi[] = {
        {"No closes without saving", QStringLiteral("NUOVA"), {forms::vbNo}, {}, true, QStringLiteral("DIMOSTRATIVA S.R.L."), {domanda}},
        {"Cancel stays", QStringLiteral("NUOVA"), {forms::vbCancel}, {}, false, QStringLiteral("DIMOSTRATIVA S.R.L."), {domanda}},
        {"Yes with a failing check stays", QString(), {forms::vbYes}, {}, false, QStringLiteral("DIMOSTRATIVA S.R.L."),
         {domanda, QStringLiteral("Campo obbligatorio o valore errato!")}},
        {"Yes with a save that does not take place stays",
         QStringLiteral("NUOVA"),
         {forms::vbYes, forms::vbNo},
         [] { Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET ClientName = 'ALTRA'")); },
         false,
         QStringLiteral("DIMOSTRATIVA S.R.L."),
         {domanda, QStringLiteral("Il record è stato variato da un altro utente/istanza.\rSi desidera proseguire sovrascrivendo le variazioni?")}},
        {"Yes saves and closes", QStringLiteral("NUOVA"), {forms::vbYes}, {}, true, QStringLiteral("NUOVA"), {domanda}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        apri();
        digita(f->txtRagioneSociale, c.ragioneSociale);
        // Runs after the window is open, because opening stamps ClientName and would overwrite an
        // 'ALTRA' written earlier. The save then finds a foreign mark and asks the second
        // question.
        if (c.prima)
            c.prima();
        prompter.clear();
        for (int r : c.risposte)
            prompter.answer(r);
        clicca(f->cmdEsci);
        EXPECT_EQ(prompter.prompts(), c.messaggi);
        // value(0) gives an empty entry when nothing was shown, so a missing question is a failed
        // check and not a crash.
        EXPECT_EQ(prompter.shown.value(0).style, forms::vbQuestion | forms::vbYesNoCancel);
        EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Anagrafica azienda"));
        EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmAzienda")) == nullptr, c.chiusa);
        EXPECT_EQ(campo(QStringLiteral("Ragione Sociale")), c.salvata);
        // Where the window had to stay, it is closed with No, so the next row starts with a new
        // window and the stored data.
        if (forms::TrovaForm(QStringLiteral("frmAzienda"))) {
            prompter.answer(forms::vbNo);
            f->Unload();
        }
        QApplication::processEvents();
    }
    // Unchanged, it closes without a question.
    apri();
    prompter.clear();
    clicca(f->cmdEsci);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmAzienda")), nullptr);
}

TEST_F(FinestraAzienda, AnEmptyTableGetsItsRecordAtTheFirstSave)
{
    // Emptied before the window opens, so that it finds no record to show or stamp.
    TestCompany::clearTable(QStringLiteral("Tabella Azienda"));
    apri();
    EXPECT_TRUE(f->txtRagioneSociale->text().isEmpty());
    EXPECT_TRUE(f->txtDescrizioneNazione->text().isEmpty());
    digita(f->txtRagioneSociale, QStringLiteral("NUOVA SRL"));
    clicca(f->cmdSalva);
    EXPECT_EQ(campo(QStringLiteral("Ragione Sociale")), QStringLiteral("NUOVA SRL"));
    // The new record holds the window's own fields alone. The current year is not one of them and
    // stays Null, while the nation code, shown but left blank, is stored as an empty string.
    EXPECT_EQ(campo(QStringLiteral("Anno Corrente")), QStringLiteral("<Null>"));
    EXPECT_EQ(campo(QStringLiteral("Codice Nazione")), QString());
}
