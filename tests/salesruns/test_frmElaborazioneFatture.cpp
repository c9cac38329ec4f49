// The transfer window opened from the main window's menu and driven by keys
// and clicks: its settings loaded and saved, the checks of a run in their
// order, the hints and the field rules, and a run from the window.
#include "FunzioniComuniServizi.h"
#include "documenti.h"
#include "frmElaborazioneFatture.h"
#include "frmKestro.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test drives the real transfer window through the main window's menu. The callback handed to
// apri runs while that window is modal, so the checks on its fields sit inside the callback, and
// what the run leaves in the settings table or on disk is read after apri returns. Settings meant
// to be found in the fields must be in "Riferimenti standard" before apri, since they are loaded
// at open. The ok helper ties a click to its outcome, one message and one focused field, and this
// constant is the message expected for an empty required field.
const QString kCampoObbligatorio = u"Campo obbligatorio."_s;

class FinestraElaborazione : public AziendaVendite {
protected:
    // The main window is a member of this class, so it is built only after the company fixture of
    // the base class, and is on show before a test body triggers its menu.
    FinestraElaborazione() { principale.show(); }

    // Opens the window from the menu; `azione` drives it inside its modal loop and closes it.
    void apri(std::function<void(frmElaborazioneFatture *)> azione)
    {
        // Registered before the menu action is triggered: trigger() returns only once the modal
        // window has closed, so a callback set after it would come too late. The function is
        // captured by copy and so does not depend on the caller's argument.
        forms::QuandoModale(u"frmElaborazioneFatture"_s, [azione](forms::Form *f) {
            // The cast is unchecked; it holds because the callback is registered for this window's
            // name.
            azione(static_cast<frmElaborazioneFatture *>(f));
            // Closes the window if the test left it open, otherwise trigger() would not return. A
            // failed ASSERT inside the callback leaves only the callback, so this step still runs.
            if (f->isLoaded())
                f->Unload();
        });
        principale.Voce(u"mnuElaborazioneFatture"_s)->trigger();
    }
    // Reads the settings back from the table rather than from the window, so it shows what was
    // really stored. If a name occurred twice, the map would keep the later row's value.
    static QMap<QString, QString> riferimenti()
    {
        QMap<QString, QString> m;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"Riferimenti standard"_s);
        for (; !rs.Eof(); rs.MoveNext())
            m.insert(rs(u"Nome riferimento"_s).Value().toString(), rs(u"Valore riferimento"_s).Value().toString());
        rs.Close();
        return m;
    }
    // Clicks Ok; the message shown (empty for none) and the field left with the focus.
    QPair<QString, QWidget *> ok(frmElaborazioneFatture *f)
    {
        // Emptied first so that the last message afterwards belongs to this click and not to an
        // earlier one.
        prompter.clear();
        clicca(f->cmdOk);
        // Lets pending focus changes take effect before the focused widget is read.
        QApplication::processEvents();
        return {prompter.shown.isEmpty() ? QString() : prompter.shown.last().prompt, QApplication::focusWidget()};
    }

    frmKestro principale;
};

} // namespace

// The fields are compared with the table in both directions: values loaded at open, then edits
// made with keys and looked up after the close.
TEST_F(FinestraElaborazione, TheSettingsAreLoadedAtOpenAndAllWrittenAtClose)
{
    FunzioniComuni::ScriviRiferimento(u"File prima nota generato"_s, u"C:\\CONTAB\\PN.TXT"_s);
    // Set by the callback and asserted later: if the window did not open, the checks inside would
    // be skipped and the test would pass for nothing.
    bool aperta = false;
    apri([&](frmElaborazioneFatture *f) {
        aperta = true;
        EXPECT_EQ(f->Caption(), u"Elaborazione fatture"_s);
        // At the top of the screen: its frame on it, its inside under no more than a title bar.
        EXPECT_GE(f->frameGeometry().top(), 0);
        EXPECT_LE(f->geometry().top(), 40);
        EXPECT_EQ(f->Campo(u"txtClienti"_s)->text(), u"0501001"_s);
        EXPECT_EQ(f->Campo(u"txtPrefissoCodiceCliente"_s)->text(), u"501"_s);
        EXPECT_EQ(f->Campo(u"txtFileGenerato"_s)->text(), u"C:\\CONTAB\\PN.TXT"_s);
        EXPECT_EQ(f->Campo(u"txtFileClienti"_s)->text(), QString());
        // These fields are disabled yet still filled; the "20" checked next is found again in the
        // table after the close, so being disabled does not drop a setting from the save.
        for (const char *nome : {"txtCausaleEE", "txtSottocontoTratte", "txtSottocontoRicevuteBancarie",
                                 "txtSottocontoAvvisiBancari"})
            EXPECT_FALSE(f->Campo(QString::fromLatin1(nome))->isEnabled()) << nome;
        EXPECT_EQ(f->Campo(u"txtCausaleEE"_s)->text(), u"20"_s);
        EXPECT_FALSE(f->findChild<QLabel *>(u"lblCausaleEE"_s)->isEnabled());
        EXPECT_EQ(f->txtCodIvaArt15->text(), u"015"_s);                    // "Tabella Azienda"
        EXPECT_FALSE(f->txtCodIvaArt15->isEnabled());
        EXPECT_FALSE(f->txtCodIvaSpeseInc->isEnabled());
        // displayText() gives the mask with its blanks, which is how an empty date looks to the
        // user.
        EXPECT_EQ(f->txtDaData->displayText(), u"__/__/____"_s);
        EXPECT_TRUE(f->chkContabilizzaDataFattura->isChecked());
        EXPECT_FALSE(f->chkRielabora->isChecked());
        EXPECT_FALSE(f->chkDatiFatturazione->isChecked());
        EXPECT_FALSE(f->txtDataContabilizzazione->isEnabled());
        EXPECT_FALSE(f->lblDataContabilizzazione->isEnabled());
        digita(f->Campo(u"txtClienti"_s), u"0501009"_s);
        digita(f->Campo(u"txtFileClienti"_s), u"/tmp/CLI.TXT"_s);
        // Set by program because the field is disabled and takes no keys; the value is one that
        // can be searched for in the table afterwards.
        f->txtCodIvaArt15->setText(u"999"_s);
    });
    ASSERT_TRUE(aperta);
    const QMap<QString, QString> r = riferimenti();
    int chiavi = 0;
    // Each setting counts 1 if it has a row and 0 if not. contains() is used because value() would
    // give an empty string both for a missing row and for a setting saved empty.
    for (const ElaborazioneFatture::Riferimento &d : ElaborazioneFatture::Riferimenti())
        chiavi += r.contains(QString::fromUtf8(d.chiave));
    EXPECT_EQ(chiavi, 18);
    EXPECT_EQ(r.value(u"Sottoconto clienti"_s), u"0501009"_s);
    EXPECT_EQ(r.value(u"File clienti generato"_s), u"/tmp/CLI.TXT"_s);
    EXPECT_EQ(r.value(u"Sottoconto iva vendite"_s), u"2001001"_s);
    EXPECT_EQ(r.value(u"Causale emissione effetti"_s), u"20"_s);
    // All the values are searched, not one key, so that the code would be noticed under whatever
    // name it had been stored.
    for (auto it = r.begin(); it != r.end(); ++it)
        EXPECT_NE(it.value(), u"999"_s) << it.key();                       // the VAT codes are not saved
    EXPECT_FALSE(forms::TrovaForm(u"frmElaborazioneFatture"_s));
}

// Works as a ladder: click Ok, expect one field refused, fill that field, click again. Each
// message therefore proves both that the previous field was accepted and which one is checked
// next.
TEST_F(FinestraElaborazione, TheChecksStopAtTheFirstMissingFieldInTheirOrder)
{
    // Emptied before the window opens, so that the required settings start blank and each is
    // refused in its turn.
    TestCompany::clearTable(u"Riferimenti standard"_s);
    TempDir cartella;
    apri([&](frmElaborazioneFatture *f) {
        auto atteso = [&](const QString &messaggio, QWidget *campo) {
            const auto [testo, fuoco] = ok(f);
            EXPECT_EQ(testo, messaggio);
            EXPECT_EQ(fuoco, campo) << (fuoco ? fuoco->objectName() : u"none"_s);
            // last() needs a non-empty list; when no message came, the text comparison above has
            // already failed.
            if (!prompter.shown.isEmpty()) {
                EXPECT_EQ(prompter.shown.last().style, forms::vbExclamation);
                EXPECT_EQ(prompter.shown.last().title, u"Elaborazione fatture"_s);
            }
        };
        atteso(kCampoObbligatorio, f->txtDaData);
        // Only digits are typed, the mask holds the separators: 01012025 becomes 01/01/2025.
        digita(f->txtDaData, u"01012025"_s);
        atteso(kCampoObbligatorio, f->txtAData);
        digita(f->txtAData, u"31122025"_s);
        // Clicked 6 pixels from the left edge at half height, to land on the box itself; the
        // default click point is the widget's centre, which may lie beyond the label.
        QTest::mouseClick(f->chkContabilizzaDataFattura, Qt::LeftButton, {}, QPoint(6, f->chkContabilizzaDataFattura->height() / 2));
        EXPECT_TRUE(f->txtDataContabilizzazione->isEnabled());
        // The accounting date is required only now that the invoice date is no longer used for it.
        atteso(kCampoObbligatorio, f->txtDataContabilizzazione);
        digita(f->txtDataContabilizzazione, u"31012025"_s);
        // The order of the names is the order of the checks: moving one here without moving its
        // check breaks the test.
        for (const char *nome : {"txtCausaleIncassi", "txtCausaleFatture", "txtCausaleNoteCredito", "txtCassa",
                                 "txtCausaleOmaggi", "txtImponibileOmaggi", "txtIvaOmaggi", "txtClienti",
                                 "txtRicaviStandard", "txtRicaviAccessori", "txtFileGenerato"}) {
            // The expectations sit in a shared lambda, so the trace is what names the field in a
            // failure.
            SCOPED_TRACE(nome);
            QLineEdit *campo = f->Campo(QString::fromLatin1(nome));
            atteso(kCampoObbligatorio, campo);
            // "01" is enough to pass the required check, also for the file name, which is why the
            // next message quotes 01 as the path.
            digita(campo, u"01"_s);
        }
        QLineEdit *generato = f->Campo(u"txtFileGenerato"_s);
        atteso(u"Il percorso per la creazione del file contabile 01 non è accessibile. Impossibile continuare."_s,
               generato);
        // The folder "manca" is not created, so this path is well formed but cannot be reached.
        digita(generato, cartella.file(u"manca/PN.TXT"_s));
        atteso(u"Il percorso per la creazione del file contabile "_s + cartella.file(u"manca/PN.TXT"_s)
                   + u" non è accessibile. Impossibile continuare."_s,
               generato);
        digita(generato, QString(cartella.file(u"PN.TXT"_s)).replace(u'/', u'\\'));   // "\" accepted
        QLineEdit *clienti = f->Campo(u"txtFileClienti"_s);
        atteso(kCampoObbligatorio, clienti);
        // A bare file name without a folder is refused too.
        digita(clienti, u"CLI.TXT"_s);
        atteso(u"Il percorso per la creazione del file clienti CLI.TXT non è accessibile. Impossibile continuare."_s,
               clienti);
        digita(clienti, cartella.file(u"CLI.TXT"_s));
        // With the fields accepted the run finds no documents; no field is at fault, so the focus
        // stays on the button.
        atteso(u"Nessun documento da elaborare."_s, f->cmdOk);
    });
}

TEST_F(FinestraElaborazione, FieldsShowTheirHintsAndKeepTheirRules)
{
    apri([&](frmElaborazioneFatture *f) {
        const QPair<QWidget *, QString> suggerimenti[] = {
            {f->txtDaData, u"Indicare la data da cui eseguire l'elaborazione."_s},
            {f->txtAData, u"Indicare la data fino a cui eseguire l'elaborazione."_s},
            {f->chkContabilizzaDataFattura, u"Indicare se la prima nota deve essere generata con data reg=data documento."_s},
            {f->Campo(u"txtPrefissoCodiceCliente"_s),
             u"Prefisso opzionale davanti al codice cliente (utile nel caso i primi numeri di codice sono occupati dai "
             "fornitori sul gestionale)."_s},
            {f->Campo(u"txtCausaleFatture"_s), u"Causale emissione fattura cliente."_s},
            {f->Campo(u"txtIvaVendite"_s), u"Sottoconto IVA C/Vendite."_s},
            {f->Campo(u"txtFileClienti"_s), u"Percorso e nome file ascii per export prima nota."_s},
        };
        for (const auto &[campo, testo] : suggerimenti) {
            campo->setFocus();
            // The hint follows the focus, so the focus event must be handled before the panel is
            // read.
            QApplication::processEvents();
            EXPECT_EQ(principale.Pannello(1), testo) << campo->objectName();
        }
        // Letters are dropped and the length stops at three: 1a2b34 leaves the digits 1234, of
        // which 123 stay.
        digita(f->Campo(u"txtPrefissoCodiceCliente"_s), u"1a2b34"_s);
        EXPECT_EQ(f->Campo(u"txtPrefissoCodiceCliente"_s)->text(), u"123"_s);
        digita(f->Campo(u"txtCausaleIncassi"_s), u"123"_s);
        EXPECT_EQ(f->Campo(u"txtCausaleIncassi"_s)->text(), u"12"_s);
        // Nine digits typed, seven kept.
        digita(f->Campo(u"txtCassa"_s), u"090100199"_s);
        EXPECT_EQ(f->Campo(u"txtCassa"_s)->text(), u"0901001"_s);

        // A date that is none: a beep and the focus back.
        digita(f->txtDaData, u"31022025"_s);
        // The counter is not reset here, so the check is on its growth.
        const int beeps = prompter.beeps;
        // Leaving the field is what starts the date check; 31 February sends the focus back
        // without a message.
        f->txtAData->setFocus();
        QApplication::processEvents();
        EXPECT_GT(prompter.beeps, beeps);
        EXPECT_EQ(QApplication::focusWidget(), f->txtDaData);
        EXPECT_TRUE(prompter.shown.isEmpty());
        // A valid date again, so that the field lets the focus go in the steps below.
        digita(f->txtDaData, u"01022025"_s);

        // The accounting date: enabled when the invoice date is not used, kept when disabled again.
        f->chkContabilizzaDataFattura->click();
        EXPECT_TRUE(f->txtDataContabilizzazione->isEnabled());
        EXPECT_TRUE(f->lblDataContabilizzazione->isEnabled());
        digita(f->txtDataContabilizzazione, u"31032025"_s);
        f->chkContabilizzaDataFattura->click();
        EXPECT_FALSE(f->txtDataContabilizzazione->isEnabled());
        EXPECT_EQ(f->txtDataContabilizzazione->text(), u"31/03/2025"_s);
    });
}

TEST_F(FinestraElaborazione, ARunFromTheWindowWritesTheFilesAndOpensTheJournal)
{
    TempDir cartella;
    const QString giornale = cartella.file(u"PN.TXT"_s);
    FunzioniComuni::ScriviRiferimento(u"File prima nota generato"_s, giornale);
    FunzioniComuni::ScriviRiferimento(u"File clienti generato"_s, cartella.file(u"CLI.TXT"_s));
    // With the prefix emptied, customer 000045 appears in the files as 45 padded to six places;
    // the loaded default, 501, would change that code.
    FunzioniComuni::ScriviRiferimento(u"Prefisso codice cliente"_s, QString());
    scriviSoggetto(u"C"_s, u"000045"_s, u"ROSSI SPA"_s);
    Fattura f;
    // The amounts agree with each other: 100 taxable plus 22 of tax is the total of 122, and the
    // single line carries the same 100.
    f.iva = {{22, 100, 22}};
    f.totaleDocumento = 122;
    f.righe = {{QString(), 100, u"022"_s}};
    scriviFattura(f);
    apri([&](frmElaborazioneFatture *w) {
        // A range of one day, so the invoice is picked up only if its date is 05/03/2025; the
        // accounting date differs from it on purpose of the check on the journal line, which must
        // start with 20250331.
        digita(w->txtDaData, u"05032025"_s);
        digita(w->txtAData, u"05032025"_s);
        w->chkContabilizzaDataFattura->click();
        digita(w->txtDataContabilizzazione, u"31032025"_s);
        ok(w);
        EXPECT_EQ(prompter.prompts(),
                  QStringList{u"Create 1 registrazioni di prima nota nel file ascii "_s + giornale
                              + u".\rCreato il file clienti "_s + cartella.file(u"CLI.TXT"_s)
                              + u" per aggiornamento archivio clienti."_s});
        EXPECT_TRUE(w->isVisible());                                     // the window stays open
    });
    // Only the journal is opened, not the customers file.
    EXPECT_EQ(aperti, QStringList{giornale});
    const QStringList righe = righeFile(giornale);
    // Asserted, because the first line is indexed next.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith(u"20250331|    1|0|0501001|1|    45|"_s)) << righe[0];
    // value(0) gives an empty string for an empty file, so the comparison fails instead of reading
    // past the end.
    EXPECT_EQ(righeFile(cartella.file(u"CLI.TXT"_s)).value(0).left(8), u"    45|0"_s);
    EXPECT_EQ(marche(), (QMap<qint64, bool>{{1, true}}));
}

// Asks only whether the menu entries are enabled and the windows available; neither window is
// opened.
TEST_F(FinestraElaborazione, TheSalesMenuReachesBothWindows)
{
    EXPECT_TRUE(principale.Voce(u"mnuElaborazioneFatture"_s)->isEnabled());
    EXPECT_TRUE(principale.Voce(u"mnuManipolazioniDocumenti"_s)->isEnabled());
    EXPECT_TRUE(forms::FinestraDisponibile(u"frmElaborazioneFatture"_s));
    EXPECT_TRUE(forms::FinestraDisponibile(u"frmManipolazioneDocumenti"_s));
}
