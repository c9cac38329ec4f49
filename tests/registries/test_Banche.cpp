// The customer and supplier banks with their agencies, the bank-code
// server's call and the web page, the company banks with their stamp stock,
// and the bank listing.
#include "fixture.h"
#include "pagine.h"
#include "FunzioniComuniServizi.h"
#include "Riferimenti.h"
#include "modRete.h"
#include "BancheClienti.h"
#include "BolliUtilizzati.h"
#include "BoxNumerico.h"
#include "frmBancheAzienda.h"
#include "frmBancheClienti.h"
#include "frmStampaBanche.h"
#include "common/Testi.h"
#include "support/Domande.h"
#include "support/PrompterConAzione.h"
#include "support/PausaDopoLettura.h"
#include "support/SalvataggioAltrove.h"
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

using namespace registries;

namespace {

using FunzioniComuni::CR;

using pagine::allaStampante;

// Drives the bank windows as a user would, by typing, leaving fields and clicking, and then reads
// the stored rows back to check what was saved. A test usually opens a window through the fixture,
// loads a bank and then its agency, edits, and clicks save or delete; the messages raised on the
// way are collected by a scripted prompter and compared word for word. Answers to questions,
// handlers for modal windows and the other station's statements must be set up before the click
// that needs them. The stamp tests also compare the stock in the file with the rows on screen, and
// the listing tests read the pages captured by the test printer.
class Banche : public RegistriTest {
protected:
    // Reads one column of one row of the customer banks. The bank's own row is the one with an
    // empty agency code, so an empty agenzia asks for the bank itself. "<nessuno>" means that no
    // row has the key, which keeps a deleted row apart from a row whose column is empty.
    static QString banca(const QString &codice, const QString &agenzia, const QString &nome)
    {
        // The two question marks are filled by position: bank code first, agency code second.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [Banche clienti] WHERE [Codice Banca] = ? AND [Codice Agenzia] = ?"), dao::dbOpenSnapshot, 0,
            {codice, agenzia});
        const QString v = rs.Eof() ? QStringLiteral("<nessuno>") : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
    frmBancheClienti *clienti() { return apri<frmBancheClienti>(QStringLiteral("frmBancheClienti")); }
    // The load hangs on leaving the code field, so the focus has to move after the typing.
    // processEvents lets whatever the focus change has queued finish before the caller looks at
    // the window.
    static void caricaBanca(frmBancheClienti *f, const QString &codice)
    {
        digita(f->txtCodiceBanca, codice);
        f->txtDescrizioneBanca->setFocus();
        QApplication::processEvents();
    }
    // Works only after caricaBanca: an agency is looked up under the bank on screen, and for a
    // bank not yet saved the agency field is disabled.
    static void caricaAgenzia(frmBancheClienti *f, const QString &codice)
    {
        digita(f->txtCodiceAgenzia, codice);
        f->txtDescrizioneAgenzia->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// ---------------------------------------------------------------- customer banks

TEST_F(Banche, ANewBankHasNoAgencyAndTakesItsCodeAsAbi)
{
    frmBancheClienti *f = clienti();
    caricaBanca(f, QStringLiteral("123"));
    // Codes are filled with zeros on the left to five digits, so "123" becomes "00123"; the rows
    // in the file are keyed by the long form.
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("00123"));
    EXPECT_EQ(f->txtABI->text(), QStringLiteral("00123"));
    // An agency needs a saved bank above it, and there is nothing to delete yet, so both controls
    // stay off for a new code.
    EXPECT_FALSE(f->txtCodiceAgenzia->isEnabled());
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    digita(f->txtDescrizioneBanca, QStringLiteral("Banca Prova"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(banca(QStringLiteral("00123"), QString(), QStringLiteral("Descrizione")), QStringLiteral("Banca Prova"));
    EXPECT_EQ(banca(QStringLiteral("00123"), QString(), QStringLiteral("Codice ABI")), QStringLiteral("00123"));
    // The CAB belongs to an agency; the bank's own row is stored without one.
    EXPECT_EQ(banca(QStringLiteral("00123"), QString(), QStringLiteral("Codice CAB")), QString());
    // After a save the window goes back to the key field, ready for the next code.
    EXPECT_TRUE(f->txtCodiceBanca->hasFocus());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The ABI is a property of the bank but is stored on each of its rows. It is edited here with an
// agency on screen, and the save has to carry it to the bank's own row and to the other agencies
// as well.
TEST_F(Banche, TheAbiGoesToEveryRowOfTheBankInOneSave)
{
    frmBancheClienti *f = clienti();
    caricaBanca(f, QStringLiteral("3069"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("Intesa Sanpaolo"));
    caricaAgenzia(f, QStringLiteral("1600"));
    EXPECT_EQ(f->txtCodiceAgenzia->text(), QStringLiteral("01600"));
    EXPECT_EQ(f->txtDescrizioneAgenzia->text(), QStringLiteral("Milano Sede"));
    EXPECT_EQ(f->txtCodiceBic->text(), QStringLiteral("BCITITMM"));
    digita(f->txtABI, QStringLiteral("3070"));
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The empty string is the bank's own row, the other three are its agencies; only 01600 was on
    // screen when the ABI was typed.
    for (const char *agenzia : {"", "01600", "01000", "02400"})
        EXPECT_EQ(banca(QStringLiteral("03069"), QLatin1String(agenzia), QStringLiteral("Codice ABI")), QStringLiteral("03070")) << agenzia;
    // The update must stop at the rows of 03069; another bank keeps its own ABI.
    EXPECT_EQ(banca(QStringLiteral("02008"), QString(), QStringLiteral("Codice ABI")), QStringLiteral("02008"));
    // Only the ABI is spread over the rows: the agency's BIC comes through the same save
    // unchanged.
    EXPECT_EQ(banca(QStringLiteral("03069"), QStringLiteral("01600"), QStringLiteral("Codice BIC")), QStringLiteral("BCITITMM"));
    // A new agency with no CAB takes its code.
    caricaBanca(f, QStringLiteral("3069"));
    caricaAgenzia(f, QStringLiteral("777"));
    // The CAB is proposed from the padded agency code as soon as the new agency is entered.
    EXPECT_EQ(f->txtCAB->text(), QStringLiteral("00777"));
    digita(f->txtDescrizioneAgenzia, QStringLiteral("Como"));
    // The proposal is wiped on purpose, so the value found after the save can only have been
    // filled in by the save itself.
    digita(f->txtCAB, QString());
    clicca(f->cmdNuovo);
    EXPECT_EQ(banca(QStringLiteral("03069"), QStringLiteral("00777"), QStringLiteral("Codice CAB")), QStringLiteral("00777"));
    // The new agency takes the ABI its bank has now, 03070, and not the bank code 03069.
    EXPECT_EQ(banca(QStringLiteral("03069"), QStringLiteral("00777"), QStringLiteral("Codice ABI")), QStringLiteral("03070"));
}

// A row carries the window handle and client name of whoever stamped it last, and a save compares
// them to notice a change made elsewhere. If the load did not write its own stamp, the foreign
// 4242 would make this save ask before overwriting.
TEST_F(Banche, ALoadedBankRowSavesWithoutTheOverwriteQuestion)
{
    // Stamped by another window before: the load stamps it anew.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Banche clienti] SET hwnd = 4242, ClientName = 'ALTRA'"));
    frmBancheClienti *f = clienti();
    caricaBanca(f, QStringLiteral("02008"));
    // The stamp is already in the file after the load, before anything is edited or saved.
    EXPECT_EQ(banca(QStringLiteral("02008"), QString(), QStringLiteral("hwnd")), QString::number(f->hWnd()));
    f->txtABI->setFocus();   // the bank row itself is edited
    QApplication::processEvents();
    digita(f->txtDescrizioneBanca, QStringLiteral("UniCredit SpA"));
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(banca(QStringLiteral("02008"), QString(), QStringLiteral("Descrizione")), QStringLiteral("UniCredit SpA"));
}

TEST_F(Banche, ABankWithAgenciesIsNotDeleted)
{
    // 05034 is followed in key order by its agencies; 99999 is the last bank, with none.
    TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("99999")},
                                                           {QStringLiteral("Codice Agenzia"), QString()},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Ultima")}});
    frmBancheClienti *f = clienti();
    // "5034" is padded to 05034, a bank that has agencies.
    caricaBanca(f, QStringLiteral("5034"));
    clicca(f->cmdCancella);
    // A single message means that the refusal comes at once, without first asking whether to
    // delete.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Non e' possibile cancellare una banca con agenzie codificate!"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("BANCHE CLIENTI - Cancellazione"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbCritical);
    // An agency goes alone, also the bank's only one.
    caricaAgenzia(f, QStringLiteral("01633"));
    // The answer is queued before the click, because the question is put and answered while the
    // click is still running.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(banca(QStringLiteral("05034"), QStringLiteral("01633"), QStringLiteral("Descrizione")), QStringLiteral("<nessuno>"));
    // Deleting the agency leaves the bank's own row in place.
    EXPECT_EQ(banca(QStringLiteral("05034"), QString(), QStringLiteral("Descrizione")), QStringLiteral("Banco BPM"));
    prompter.clear();
    caricaBanca(f, QStringLiteral("99999"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    // The one message is the confirmation; a bank without agencies meets no refusal, even as the
    // last row, where no row follows it.
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(banca(QStringLiteral("99999"), QString(), QStringLiteral("Descrizione")), QStringLiteral("<nessuno>"));
}

TEST_F(Banche, ABankNamedByMaturitiesIsNotDeleted)
{
    // The demonstration's maturity 4 names 05034/11701; maturity 1 is presented to the company bank 03069/01600.
    EXPECT_EQ(ArchivioCheUsa(QStringLiteral("Banche clienti"), BancheClienti::ChiaveRiga(QStringLiteral("05034"), QStringLiteral("11701"))),
              QStringLiteral("Scadenziario"));
    EXPECT_EQ(ArchivioCheUsa(QStringLiteral("Banche clienti"), BancheClienti::ChiaveRiga(QStringLiteral("05034"), QStringLiteral("01633"))),
              QString());
    // A company bank is named by maturities through its own pair of codes, so the same function is
    // asked with another table and key.
    EXPECT_EQ(ArchivioCheUsa(QStringLiteral("Banche Azienda"), {QStringLiteral("03069"), QStringLiteral("01600")}), QStringLiteral("Scadenziario"));
    EXPECT_EQ(ArchivioCheUsa(QStringLiteral("Banche Azienda"), {QStringLiteral("02008"), QStringLiteral("01600")}), QString());
    frmBancheClienti *f = clienti();
    caricaBanca(f, QStringLiteral("5034"));
    caricaAgenzia(f, QStringLiteral("11701"));
    clicca(f->cmdCancella);
    // The list holds the refusal alone: the use is found before the user is asked to confirm.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Scadenziario!")});
}

// Another station saves while this one asks whether to delete: an agency
// under bank 99999 (which had none) and a maturity naming it; a transport
// document naming agency 05034/01633. "Sì" finds them inside the delete's
// own transaction: nothing is deleted, and the message is the one the button
// gives when pressed again.
TEST_F(Banche, WhatAnotherStationSavesWhileTheDeleteIsAskedKeepsTheBank)
{
    TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("99999")},
                                                           {QStringLiteral("Codice Agenzia"), QString()},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Ultima")}});
    // The agency and the maturity naming it are saved together, so both reasons to refuse exist at
    // once. The expected message is the one about agencies, which shows that this check comes
    // before the one on use.
    SalvataggioAltrove agenzia({QStringLiteral("INSERT INTO [Banche clienti] ([Codice Banca], [Codice Agenzia], Descrizione) "
                                               "VALUES ('99999', '00001', 'Filiale')"),
                                QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Codice Banca], "
                                               "[Codice Agenzia], [Tipo di Effetto], [Importo Scadenza]) "
                                               "VALUES (902, 'CL', '000001', '99999', '00001', 'RB', 300)")});
    SalvataggioAltrove documento({QStringLiteral("INSERT INTO [Documenti di trasporto] (Numero, Serie, [Tipo cli/for], [Codice Cliente], "
                                                 "[Codice Banca], [Codice Agenzia]) VALUES (902, '', 'C', '000001', '05034', '01633')")});
    // Each case pairs the other station's save with the row this window tries to delete and with
    // the refusal expected. An empty agenzia stands for the bank's own row.
    const struct {
        SalvataggioAltrove *altra;
        const char *banca, *agenzia;
        forms::ScriptedPrompter::Shown rifiuto;
    } casi[] = {
        {&agenzia, "99999", "",
         {QStringLiteral("Non e' possibile cancellare una banca con agenzie codificate!"), forms::vbCritical,
          QStringLiteral("BANCHE CLIENTI - Cancellazione")}},
        {&documento, "05034", "01633",
         {QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Documenti di trasporto!"),
          forms::vbExclamation, QStringLiteral("Banche clienti")}},
    };
    frmBancheClienti *f = clienti();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.banca);
        // Takes over the messages for this round, so the counts below start from zero in each
        // case.
        PrompterConAzione domanda;
        // The action fires on the next question, so it has to be the delete confirmation: the
        // loads that follow must ask nothing, or the other save would land too early and the
        // delete would be refused without a question.
        domanda.allaProssimaDomanda = [&c] { EXPECT_GE(c.altra->esegui(), 0) << "the other station's save"; };
        domanda.answer(forms::vbYes);
        caricaBanca(f, QLatin1String(c.banca));
        if (*c.agenzia)
            caricaAgenzia(f, QLatin1String(c.agenzia));
        clicca(f->cmdCancella);
        // Exactly two messages: the confirmation, during which the other station saves, and then
        // the refusal found after "Sì". The ASSERT protects the two index accesses that follow.
        ASSERT_EQ(domanda.shown.size(), 2) << domanda.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(domanda.shown[0].prompt, QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?"));
        EXPECT_TRUE(Messaggio(domanda, 1, c.rifiuto.prompt, c.rifiuto.style, c.rifiuto.title));
        // The refused delete must leave the row in the file; a message alone would not prove that.
        EXPECT_NE(banca(QLatin1String(c.banca), QLatin1String(c.agenzia), QStringLiteral("Descrizione")), QStringLiteral("<nessuno>"));
        domanda.clear();
        clicca(f->cmdCancella);
        // On the second press the other station's rows are already there, so the refusal comes
        // straight away, with the same text and no confirmation before it.
        EXPECT_EQ(domanda.prompts(), QStringList{c.rifiuto.prompt});
        // The answer is ready in case cmdRipristina asks; the next case can type its bank only
        // once the window is back at the bank code.
        domanda.answer(forms::vbYes);
        clicca(f->cmdRipristina);   // back to the bank code
    }
}

TEST_F(Banche, TheLookupsAgencyRowLoadsBankThenAgency)
{
    frmBancheClienti *f = clienti();
    // The lookup is replaced by a canned answer. A chosen agency comes back as one string, bank
    // code, a space and agency code, which the window has to split and load in that order.
    ricerca->risposte = {QStringLiteral("02008 11204")};
    digita(f->txtCodiceBanca, QStringLiteral("2"));
    premi(f->txtCodiceBanca, Qt::Key_F4);
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Banche"));
    // The typed "2" reaches the lookup already padded to five digits.
    EXPECT_EQ(ricerca->chiamate[0].testo, QStringLiteral("00002"));
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("C"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("UniCredit"));
    EXPECT_EQ(f->txtCodiceAgenzia->text(), QStringLiteral("11204"));
    EXPECT_EQ(f->txtDescrizioneAgenzia->text(), QStringLiteral("Brescia Ag. 1"));
    // Nothing was typed in the agency field: its code, description and CAB all come from the
    // lookup's second part.
    EXPECT_EQ(f->txtCAB->text(), QStringLiteral("11204"));
}

TEST_F(Banche, EditsOfAbiAndCabAreAskedAboutOnClosing)
{
    frmBancheClienti *f = clienti();
    caricaBanca(f, QStringLiteral("3069"));
    caricaAgenzia(f, QStringLiteral("1000"));
    digita(f->txtCAB, QStringLiteral("01001"));
    prompter.answer(forms::vbYes);
    // Closing with a pending edit asks first; with Yes the window saves and then closes, so the
    // result is true and the new CAB is in the file.
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")});
    EXPECT_EQ(banca(QStringLiteral("03069"), QStringLiteral("01000"), QStringLiteral("Codice CAB")), QStringLiteral("01001"));
}

TEST_F(Banche, WithoutTheArchiveOrTheServerTheWindowSaysSoAndGoesOn)
{
    const QString messaggio = QStringLiteral("Modulo ABI/CAB non installato") + CR + CR + QStringLiteral("Richiederlo al vostro installatore.");
    frmBancheClienti *f = clienti();
    clicca(f->cmdArchivioBanche);   // no banche.mdb in the program folder
    EXPECT_EQ(prompter.prompts(), QStringList{messaggio});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Banche clienti"));
    // The archive is there, the server library is not.
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("banche.mdb")));
    TempDir vuota;
    // An empty folder is given as the place of the server library, which makes it impossible to
    // find.
    com::ImpostaCartellaServer(vuota.path());
    prompter.clear();
    clicca(f->cmdArchivioBanche);
    // Both failures give the same text, so clearing the prompter between the clicks is what shows
    // that the second one spoke too.
    EXPECT_EQ(prompter.prompts(), QStringList{messaggio});
    // The server folder is a setting shared beyond this window. It has to be put back before the
    // temporary folder goes away, or later tests would look for the library in a folder that no
    // longer exists.
    com::ImpostaCartellaServer(TestCompany::builtProgramFolder());
    // A normal load after the two failures shows that the window is still usable.
    caricaBanca(f, QStringLiteral("3069"));
    EXPECT_EQ(f->txtDescrizioneBanca->text(), QStringLiteral("Intesa Sanpaolo"));
}

TEST_F(Banche, TheBankWindowReachesTheServerBesideTheProgram)
{
    ASSERT_TRUE(company.copyBuilt(QStringLiteral("banche.mdb")));
    frmBancheClienti *f = clienti();
    digita(f->txtCodiceBanca, QStringLiteral("0200"));
    // The filter first, with the typed code; then the search: OK on its first bank and branch.
    QString filtroIniziale;
    // Both handlers are registered before the click, because the click opens the modal windows one
    // after the other and returns only when they are closed.
    forms::QuandoModale(QStringLiteral("frmFiltroFiliax"), [&](forms::Form *w) {
        // The text is kept in a variable of the test because the filter window is gone by the time
        // it is checked.
        filtroIniziale = w->findChild<QLineEdit *>(QStringLiteral("txtCodice"))->text();
        clicca(w->findChild<QPushButton *>(QStringLiteral("cmdOk")));
    });
    forms::QuandoModale(QStringLiteral("frmFiliax"), [](forms::Form *w) {
        clicca(w->findChild<QPushButton *>(QStringLiteral("cmdOk")));
    });
    clicca(f->cmdArchivioBanche);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    // The code passes to the filter just as typed, "0200", without the padding to five digits that
    // a load would give it.
    EXPECT_EQ(filtroIniziale, QStringLiteral("0200"));
    // UniCredit's branches by city: Bologna first.
    EXPECT_EQ(f->lblFiliax->text(), QStringLiteral("020088/024008 UNICREDIT S.P.A./BOLOGNA RIZZOLI- VIA RIZZOLI 1-BOLOGNA 40125 (BO)"));
    // The line found is read whole inside the window, on as many lines as it takes.
    QApplication::processEvents();
    // The label's corner is mapped into the window's coordinates, since its own geometry is
    // relative to its parent and could not be compared with the window's rectangle.
    const QRect riga(f->lblFiliax->mapTo(f, QPoint(0, 0)), f->lblFiliax->size());
    EXPECT_TRUE(f->rect().contains(riga));
    // heightForWidth is the height the wrapped text needs at the label's present width; a smaller
    // label would cut off its last lines.
    EXPECT_GE(f->lblFiliax->height(), f->lblFiliax->heightForWidth(f->lblFiliax->width()));
    // The bank code has the focus for real: the code read on the line is typed there.
    f->window()->activateWindow();   // as the window manager does when the search closes
    QApplication::processEvents();
    EXPECT_TRUE(f->txtCodiceBanca->hasFocus());
    // The keys go to whatever widget holds the focus, not to the field by name, so a focus that is
    // only apparent would be noticed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2008"));
    // The field held "0200" before; the result is "2008" alone only if the new keys replace the
    // old text instead of joining it.
    EXPECT_EQ(f->txtCodiceBanca->text(), QStringLiteral("2008"));
}

TEST_F(Banche, TheWebPageIsTheReferenceOrTheDefault)
{
    EXPECT_EQ(frmBancheClienti::IndirizzoSitoAbiCab(), QStringLiteral("https://www.bancaditalia.it/compiti/vigilanza/albi-elenchi/index.html"));
    // The address is stored with blanks around it to show that the reading trims them; with no
    // reference stored, the default above is returned.
    ASSERT_TRUE(FunzioniComuni::ScriviRiferimento(QStringLiteral("Link sito abi cab"), QStringLiteral("  https://abi.example/cerca ")));
    EXPECT_EQ(frmBancheClienti::IndirizzoSitoAbiCab(), QStringLiteral("https://abi.example/cerca"));
}

TEST_F(Banche, TheMenuOpensTheSingleBankWindowModally)
{
    // The handler must be in place before the menu item is triggered: the window is modal, and
    // trigger() comes back only after Unload has closed it.
    forms::QuandoModale(QStringLiteral("frmBancheClienti"), [](forms::Form *w) {
        // In the middle of the screen (a title bar's height apart), not at
        // the top left over the main window's toolbar.
        const QPoint centro = w->screen()->availableGeometry().center();
        EXPECT_NEAR(w->geometry().center().x(), centro.x(), 20);
        EXPECT_NEAR(w->geometry().center().y(), centro.y(), 20);
        w->Unload();
    });
    QAction *voce = principale->Voce(QStringLiteral("mnuBancheClienti"));
    ASSERT_NE(voce, nullptr);
    EXPECT_TRUE(voce->isEnabled());
    voce->trigger();
    QApplication::processEvents();
    // The closed window is no longer found by name, so the menu leaves no instance behind.
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmBancheClienti")), nullptr);
}

// ---------------------------------------------------------------- the stamp stock

namespace {

// Builds stamp rows from the texts of value and quantity only. The third member, the value a row
// was loaded with, keeps its default, so these rows count as typed by hand.
QVector<RigaBollo> righe(std::initializer_list<std::pair<const char *, const char *>> r)
{
    QVector<RigaBollo> v;
    for (const auto &[valore, qta] : r)
        v.append({QLatin1String(valore), QLatin1String(qta)});
    return v;
}

} // namespace

TEST_F(Banche, TheStockSaveMergesEqualValuesAndDropsEmptyOnes)
{
    // In the first case 10 and 5 stamps of 1,29 become one row of 15, and sommati reports the
    // merge; it stays empty where nothing is merged. In the last case the text "2" over a stored
    // 1.81 is what rounding shows, so 1.81 is kept, while "4" over a stored 2.58, which rounds to
    // 3, was typed and becomes 4.
    const struct Caso {
        const char *nome;
        QVector<RigaBollo> righe;
        QVector<Bollo> attesi;
        QVector<int> sommati;
    } casi[] = {
        {"equal values added up", righe({{"1,29", "10"}, {"2,00", "3"}, {"1,29", "5"}}), {{1.29, 15}, {2.0, 3}}, {2}},
        {"a row without a value is dropped", righe({{"", "7"}, {"0", "4"}, {"0,50", "1"}}), {{0.5, 1}}, {}},
        {"all rows cleared", righe({{"", ""}, {"", ""}}), {}, {}},
        {"a value loaded and left as shown is the one stored, one typed is as typed",
         {{QStringLiteral("2"), QStringLiteral("3"), vb::Currency(1.81)}, {QStringLiteral("2"), QStringLiteral("1"), vb::Currency(2.0)},
          {QStringLiteral("4"), QStringLiteral("4"), vb::Currency(2.58)}},
         {{1.81, 3}, {2.0, 1}, {4.0, 4}}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new list for each case, so that merges reported for one case cannot show up in the
        // next.
        QVector<int> sommati;
        EXPECT_EQ(BolliUtilizzati::Unisci(c.righe, &sommati), c.attesi);
        EXPECT_EQ(sommati, c.sommati);
    }
    // Written over the loaded rows: the rows the window did not show stay.
    const Chiave k = BolliUtilizzati::ChiaveStock(QStringLiteral("03069"), QStringLiteral("01600"), false);
    // Adds twelve different values, from 0.10 to 1.20, so that the stock is longer than the ten
    // rows passed to Scrivi below.
    for (int i = 1; i <= 12; ++i) {
        QString b = QStringLiteral("03069"), a = QStringLiteral("01600");
        FunzioniComuni::RegistraBolloUtilizzato(vb::Currency(double(i) / 10), i, b, a, false);
    }
    const QVector<Bollo> tutti = BolliUtilizzati::Leggi(k);
    ASSERT_EQ(tutti.size(), 13);   // with the demonstration's 2.00
    // Scrivi takes the rows that were loaded and the rows to store in their place. With ten loaded
    // and none to store, exactly those ten are removed, and of the 13 the last three, 1.10, 1.20
    // and 2.00, must stay.
    BolliUtilizzati::Scrivi(k, tutti.mid(0, 10), {});
    EXPECT_EQ(BolliUtilizzati::Leggi(k), tutti.mid(10));
}

TEST_F(Banche, TheCompanyBankWindowSavesItsStockAndAsksWhenItChanged)
{
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("txtIntendenza"))->isEnabled());
    digita(f->txtCodiceBanca, QStringLiteral("3069"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    // The record is loaded once both codes have been entered and left; the tag "DATI" marks that
    // state. The test stops here if it is not reached, since the checks below would read empty
    // fields.
    ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtCodiceAgenzia->text(), QStringLiteral("01600"));
    EXPECT_EQ(f->txtDesSottoconto[0]->text(), QStringLiteral("Intesa Sanpaolo c/c"));
    EXPECT_EQ(f->txtValBollo[0]->Text(), QStringLiteral("2,00"));
    EXPECT_EQ(f->txtQtaBollo[0]->text(), QStringLiteral("18"));
    // Filling the fields during the load must not count as an edit, or closing right after a load
    // would ask to save.
    EXPECT_FALSE(f->Modificato());
    // The keys go to the widget that got the focus and not to w itself, as a numeric box may hand
    // the focus to an editor inside it.
    const auto scrivi = [](QWidget *w, const QString &t) {
        w->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), t);
    };
    // A second row of the same value, 2 with 5 stamps, beside the 18 stamps of 2,00 already
    // loaded.
    scrivi(f->txtValBollo[1], QStringLiteral("2"));
    scrivi(f->txtQtaBollo[1], QStringLiteral("5"));
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Attenzione sommati bolli di stesso valore: 2,00")});
    const Chiave k = BolliUtilizzati::ChiaveStock(QStringLiteral("03069"), QStringLiteral("01600"), false);
    // One row is left in the file, with 18 + 5 = 23 stamps.
    EXPECT_EQ(BolliUtilizzati::Leggi(k), (QVector<Bollo>{{2.0, 23}}));

    // The bill emission adds stamps after the load: the save asks, No writes nothing.
    digita(f->txtCodiceBanca, QStringLiteral("3069"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    QString b = QStringLiteral("03069"), a = QStringLiteral("01600");
    // Changes the stock in the file behind the open window, which has loaded only the row of 2.00
    // with 23 stamps.
    FunzioniComuni::RegistraBolloUtilizzato(vb::Currency(1.81), 2, b, a, false);
    scrivi(f->txtQtaBollo[0], QStringLiteral("0"));
    digita(f->findChild<QLineEdit *>(QStringLiteral("txtNote")), QStringLiteral("Nota nuova"));
    prompter.clear();
    // The No is queued before the click that raises the question.
    prompter.answer(forms::vbNo);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
    EXPECT_EQ(BolliUtilizzati::Leggi(k), (QVector<Bollo>{{1.81, 2}, {2.0, 23}}));
    // The typed note is not stored either: the bank and its stock are refused together, never one
    // without the other.
    EXPECT_EQ(campo(QStringLiteral("Banche Azienda"), QStringLiteral("03069"), QStringLiteral("Note"), QStringLiteral("Codice Banca")),
              QStringLiteral("Conto ordinario e portafoglio RiBa"));
    // Yes keeps the stamps the window did not load.
    prompter.answer(forms::vbYes);
    clicca(f->cmdNuovo);
    // The typed 0 replaces the 23, and the row stays because it has a value; only rows without a
    // value are dropped. The 1.81 row was not among those loaded, so the overwrite does not touch
    // it.
    EXPECT_EQ(BolliUtilizzati::Leggi(k), (QVector<Bollo>{{1.81, 2}, {2.0, 0}}));
}

// A stock loaded after the company lowered its amount decimals to 0: 1,81
// and 2,00 both show 2, and a save for the note keeps them apart as stored.
TEST_F(Banche, StampsLeftAsShownKeepTheirStoredValues)
{
    QString b = QStringLiteral("03069"), a = QStringLiteral("01600");
    FunzioniComuni::RegistraBolloUtilizzato(vb::Currency(1.81), 2, b, a, false);
    const Chiave k = BolliUtilizzati::ChiaveStock(b, a, false);
    const QVector<Bollo> prima = BolliUtilizzati::Leggi(k);
    ASSERT_EQ(prima.size(), 2);
    // The decimals are lowered after the stamps are stored and before the window opens, so the
    // load itself already formats the values without decimals.
    FunzioniComuni::Contesto().DecimaliImporti = 0;
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    digita(f->txtCodiceBanca, QStringLiteral("3069"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    // Two rows look the same but stand for different stamps. Judged by their text they would be
    // merged into 2 + 18 = 20 stamps of 2,00, with a warning.
    EXPECT_EQ(f->txtValBollo[0]->Text(), QStringLiteral("2"));
    EXPECT_EQ(f->txtValBollo[1]->Text(), QStringLiteral("2"));
    digita(f->findChild<QLineEdit *>(QStringLiteral("txtNote")), QStringLiteral("Nota nuova"));
    prompter.clear();
    clicca(f->cmdNuovo);
    // No message: the merge warning would be the first sign that the shown text had been compared
    // instead of the stored value.
    EXPECT_EQ(prompter.prompts(), QStringList{});
    EXPECT_EQ(BolliUtilizzati::Leggi(k), prima);
}

// Another station saves the bank with a new note and its stock with 30
// stamps while this window's load is over the bank and not yet over the
// stock shown. The window shows one version, the note and the stock as they
// were together; its save asks, and "No" keeps the other station's.
TEST_F(Banche, TheCompanyBankAndItsStockAreShownAsOneVersion)
{
    // The other station changes the note, its stamp on the row and the number of stamps, so that
    // any mix of old and new would show in the window.
    SalvataggioAltrove altra({QStringLiteral("UPDATE [Banche Azienda] SET Note = 'DUE', hwnd = 2002, ClientName = 'STAZIONE2' "
                                             "WHERE [Codice Banca] = '03069' AND [Codice Agenzia] = '01600'"),
                              QStringLiteral("UPDATE [Bolli utilizzati] SET [Qta bollo] = 30 "
                                             "WHERE [Codice Banca] = '03069' AND [Codice Agenzia] = '01600'")});
    // The window name is bound to a subclass that stops after its reading and runs the hook, which
    // places the other save in the middle of the load.
    forms::RegistraFinestra(QStringLiteral("frmBancheAzienda"), [] { return new PausaDopoLettura<frmBancheAzienda>; });
    // A negative start value: the check after the load then fails both when the hook has never run
    // and when the other save did not succeed.
    int salvata = -2;
    g_dopoLettura = [&] { salvata = altra.esegui(); };
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    digita(f->txtCodiceBanca, QStringLiteral("3069"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    ASSERT_GE(salvata, 0);
    auto *note = f->findChild<QLineEdit *>(QStringLiteral("txtNote"));
    // The old note must go with the old 18 stamps. The old note beside 30 stamps would be two
    // versions mixed, and the save could not tell which one the user had seen.
    EXPECT_EQ(note->text(), QStringLiteral("Conto ordinario e portafoglio RiBa"));
    EXPECT_EQ(f->txtQtaBollo[0]->text(), QStringLiteral("18"));
    digita(note, QStringLiteral("Nota nuova"));
    prompter.answer(forms::vbNo);
    // Called directly, the save reports false when the user answers No, so a caller can tell that
    // nothing was stored.
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(campo(QStringLiteral("Banche Azienda"), QStringLiteral("03069"), QStringLiteral("Note"), QStringLiteral("Codice Banca")),
              QStringLiteral("DUE"));
    // The other station's 30 stamps are still there, beside its note "DUE": the refused save has
    // put back neither of them.
    EXPECT_EQ(BolliUtilizzati::Leggi(BolliUtilizzati::ChiaveStock(QStringLiteral("03069"), QStringLiteral("01600"), false)),
              (QVector<Bollo>{{2.0, 30}}));
    // The typed note is still pending; clearing the flag lets Unload close without a question that
    // has no answer queued.
    f->setModificato(false);
    f->Unload();
    registries::Inizializza();   // the window as it was
}

// The stamp rows are the bank's shown, and a save writes only a stock the
// window shows: after a save a step or "Ripristina" asked for, with no bank
// to step to, the bank stays on screen with its stock as saved, and the next
// save (with a change or without) writes that very stock; nothing typed for
// one bank reaches another's. Both stocks in the file after each sequence.
TEST_F(Banche, TheStampStockIsNeverWrittenUnshown)
{
    const QString salvare = QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?");
    const QString ripristinare = QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi ripristinare?");
    const QString sommati = QStringLiteral("Attenzione sommati bolli di stesso valore: 2,00");
    using B = QVector<Bollo>;
    const B ultima{{2.0, 18}}, prima{{2.0, 4}};   // 03069/01600, the last bank; 02008/01600, the first
    // Unlike a plain click and type, this selects the old text first, so that "20" replaces an 18
    // instead of being added to it. The selection is made on the focused line edit, which for a
    // numeric box may be its inner one.
    const auto scrivi = [](QWidget *w, const QString &t) {
        w->setFocus();
        QWidget *campo = QApplication::focusWidget();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, t);
    };
    const auto nota = [&](frmBancheAzienda *f, const QString &t) { scrivi(f->findChild<QLineEdit *>(QStringLiteral("txtNote")), t); };
    const auto salva = [](frmBancheAzienda *f) { clicca(f->cmdNuovo); };
    // Closing may ask to save, and it ends the window: no later step may use the pointer after
    // this one.
    const auto chiudi = [](frmBancheAzienda *f) { f->Unload(); };
    using Passo = std::function<void(frmBancheAzienda *)>;
    // Each case is a sequence of steps on one window, with the answers to give, the questions
    // expected in order, and both stocks as the file must hold them at the end.
    const struct {
        const char *sequenza;
        // Tells which end of the list the sequence starts from: the last bank has none after it
        // for ">", the first has none before it for "<". From the last bank "<" does have a bank
        // to go to.
        bool daUltima;   // the last bank, else the first
        QVector<Passo> passi;
        QList<int> risposte;
        // The complete list of messages, so a question asked twice, or a second merge warning,
        // makes the case fail.
        QStringList domande;
        B ultima, prima;
    } casi[] = {
        {"Note, >, Sì, Salva", true, {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdSuc); }, salva}, {forms::vbYes}, {salvare},
         ultima, prima},
        {"Note, >, Sì, Note, Salva", true,
         {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdSuc); }, [&](auto *f) { nota(f, "Y"); }, salva}, {forms::vbYes},
         {salvare}, ultima, prima},
        {"Note, >, Sì, closing", true, {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdSuc); }, chiudi}, {forms::vbYes},
         {salvare}, ultima, prima},
        {"Note, >, Sì, >, Salva", true,
         {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdSuc); }, [](auto *f) { clicca(f->cmdSuc); }, salva}, {forms::vbYes},
         {salvare}, ultima, prima},
        {"the first bank: Note, <, Sì, Salva", false, {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdPre); }, salva},
         {forms::vbYes}, {salvare}, ultima, prima},
        {"the first bank: Note, <, Sì, closing", false, {[&](auto *f) { nota(f, "X"); }, [](auto *f) { clicca(f->cmdPre); }, chiudi},
         {forms::vbYes}, {salvare}, ultima, prima},
        {"20 stamps, >, Sì, Salva", true, {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, [](auto *f) { clicca(f->cmdSuc); }, salva},
         {forms::vbYes}, {salvare}, B{{2.0, 20}}, prima},
        {"20 stamps, >, Sì, 21 stamps, Salva", true,
         {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, [](auto *f) { clicca(f->cmdSuc); },
          [&](auto *f) { scrivi(f->txtQtaBollo[0], "21"); }, salva},
         {forms::vbYes}, {salvare}, B{{2.0, 21}}, prima},
        {"a stamp of 1,81 x 3, >, Sì, Salva", true,
         {[&](auto *f) {
              // The second row is free, as each bank's stock starts with a single value.
              scrivi(f->txtValBollo[1], "1,81");
              scrivi(f->txtQtaBollo[1], "3");
          },
          [](auto *f) { clicca(f->cmdSuc); }, salva},
         {forms::vbYes}, {salvare}, B{{1.81, 3}, {2.0, 18}}, prima},
        {"2 x 5 beside 2 x 18, >, Sì, Salva", true,
         {[&](auto *f) {
              // The step's save merges the two rows into 23 and warns. The final save must find
              // the merged row on screen: if the old rows were still there, it would warn a second
              // time.
              scrivi(f->txtValBollo[1], "2");
              scrivi(f->txtQtaBollo[1], "5");
          },
          [](auto *f) { clicca(f->cmdSuc); }, salva},
         {forms::vbYes}, {salvare, sommati}, B{{2.0, 23}}, prima},
        {"20 stamps, <, No, Salva", true, {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, [](auto *f) { clicca(f->cmdPre); }, salva},
         {forms::vbNo}, {salvare}, ultima, prima},
        {"20 stamps, <, Sì, Salva", true, {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, [](auto *f) { clicca(f->cmdPre); }, salva},
         {forms::vbYes}, {salvare}, B{{2.0, 20}}, prima},
        {"20 stamps, Ripristina, Sì, Salva", true,
         {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, [](auto *f) { clicca(f->cmdRipristina); }, salva}, {forms::vbYes},
         {ripristinare}, ultima, prima},
        {"20 stamps, closing, Sì", true, {[&](auto *f) { scrivi(f->txtQtaBollo[0], "20"); }, chiudi}, {forms::vbYes}, {salvare},
         B{{2.0, 20}}, prima},
        {"Salva, the first bank typed, Salva", true,
         {salva,
          [](auto *f) {
              digita(f->txtCodiceBanca, QStringLiteral("2008"));
              esci(f->txtCodiceBanca);
              digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
              esci(f->txtCodiceAgenzia);
              // The new bank's 4 stamps must have replaced the 18 on screen; otherwise the save
              // that follows would write one bank's stock under the other.
              EXPECT_EQ(f->txtQtaBollo[0]->text(), QStringLiteral("4"));
          },
          salva},
         {}, {}, ultima, prima},
    };
    const Chiave kUltima = BolliUtilizzati::ChiaveStock(QStringLiteral("03069"), QStringLiteral("01600"), false);
    const Chiave kPrima = BolliUtilizzati::ChiaveStock(QStringLiteral("02008"), QStringLiteral("01600"), false);
    // The cases state final amounts, 18 and 4 stamps where nothing is changed, so the starting
    // stocks are checked before the first one runs.
    ASSERT_EQ(BolliUtilizzati::Leggi(kUltima), ultima);
    ASSERT_EQ(BolliUtilizzati::Leggi(kPrima), prima);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.sequenza);
        auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
        digita(f->txtCodiceBanca, c.daUltima ? QStringLiteral("3069") : QStringLiteral("2008"));
        esci(f->txtCodiceBanca);
        digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
        esci(f->txtCodiceAgenzia);
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
        // A guarded pointer: it turns null when a step closes and destroys the window, whereas f
        // would be left dangling.
        QPointer<frmBancheAzienda> aperta = f;
        // Runs the steps with the case's answers queued and returns the messages that came up,
        // which are compared with the expected list.
        EXPECT_EQ(Domande(prompter, c.risposte,
                          [&] {
                              // The pointer is tested before each step, so that nothing is called
                              // on a window already closed.
                              for (const Passo &p : c.passi)
                                  if (aperta)
                                      p(f);
                          }),
                  c.domande);
        EXPECT_EQ(BolliUtilizzati::Leggi(kUltima), c.ultima);
        // The bank that was not being edited is checked too, since a stock written under the wrong
        // key would show there.
        EXPECT_EQ(BolliUtilizzati::Leggi(kPrima), c.prima);
        // Only the sequences that do not end by closing arrive here with a window. The flag is
        // cleared so that it closes without asking.
        if (aperta) {
            f->setModificato(false);
            EXPECT_TRUE(f->Unload());
        }
        // The next sequence starts from the banks and stocks as they were.
        auto &db = FunzioniComuni::Contesto().DbAzienda;
        db.Execute(QStringLiteral("UPDATE [Banche Azienda] SET Note = 'Conto ordinario e portafoglio RiBa' WHERE [Codice Banca] = '03069'"));
        db.Execute(QStringLiteral("UPDATE [Banche Azienda] SET Note = 'Conto per bonifici fornitori' WHERE [Codice Banca] = '02008'"));
        // The whole table is emptied and filled again, because a sequence can leave a changed
        // quantity or an additional value such as 1,81.
        db.Execute(QStringLiteral("DELETE FROM [Bolli utilizzati]"));
        db.Execute(QStringLiteral("INSERT INTO [Bolli utilizzati] ([Codice Banca], [Codice Agenzia], [Valore bollo], [Qta bollo]) "
                                  "VALUES ('03069', '01600', 2, 18)"));
        db.Execute(QStringLiteral("INSERT INTO [Bolli utilizzati] ([Codice Banca], [Codice Agenzia], [Valore bollo], [Qta bollo]) "
                                  "VALUES ('02008', '01600', 2, 4)"));
    }
}

// A SIA code or an ordering account the RiBa emission would refuse: the
// save warns and goes on; a bank without RiBa data is saved in silence.
TEST_F(Banche, TheCompanyBankWarnsOfRibaDataTheEmissionRefuses)
{
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    auto *sia = f->findChild<QLineEdit *>(QStringLiteral("txtCodiceSia"));
    auto *conto = f->findChild<QLineEdit *>(QStringLiteral("txtContoOrdinante"));
    const QString siaCorto = QStringLiteral("Il codice SIA deve avere 5 caratteri.");
    const QString contoCorto = QStringLiteral("Il conto ordinante deve avere 12 caratteri.");
    const QString nonEmettibili = QStringLiteral("Le RIBA di questa banca non potranno essere emesse finché non sarà corretto.");
    // The SIA code needs 5 characters and the account 12, so "A7K2" and "10012345" are each too
    // short. An empty field is accepted only when the other is empty too: "A7" with no account
    // gives both warnings in one message, followed by the consequence.
    const struct {
        const char *sia, *conto;
        QStringList avvisi;
    } casi[] = {
        {"A7K2", "000010012345", {siaCorto + CR + nonEmettibili}},
        {"A7K2M", "10012345", {contoCorto + CR + nonEmettibili}},
        {"A7", "", {siaCorto + CR + contoCorto + CR + nonEmettibili}},
        {"", "", {}},
        {"A7K2M", "000010012345", {}},
    };
    for (const auto &c : casi) {
        // The bank is loaded again in each round, as the save of the round before leaves the
        // record.
        digita(f->txtCodiceBanca, QStringLiteral("3069"));
        esci(f->txtCodiceBanca);
        digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
        esci(f->txtCodiceAgenzia);
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI")) << c.sia;
        digita(sia, QString::fromLatin1(c.sia));
        digita(conto, QString::fromLatin1(c.conto));
        // Messages from the load and the typing are dropped, so that the list holds only what the
        // save says.
        prompter.clear();
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), c.avvisi) << c.sia << " " << c.conto;
        for (const auto &p : prompter.shown)
            EXPECT_EQ(p.title, f->Caption());
        // Saved all the same (an empty field as Null).
        const auto salvato = [](const char *nome) {
            // campo returns the text "<Null>" for a Null column; it is turned into an empty string
            // here to compare with a field left blank.
            const QString v = campo(QStringLiteral("Banche Azienda"), QStringLiteral("03069"), QString::fromLatin1(nome),
                                    QStringLiteral("Codice Banca"));
            return v == QStringLiteral("<Null>") ? QString() : v;
        };
        // The typed codes are in the file even when they were warned about: the message informs
        // and does not stop the save.
        EXPECT_EQ(salvato("Codice SIA"), QString::fromLatin1(c.sia));
        EXPECT_EQ(salvato("Conto ordinante"), QString::fromLatin1(c.conto));
    }
}

TEST_F(Banche, TheCompanyWideStockIsSharedAndANewBankGetsTheDefaultSubAccount)
{
    // Both settings have to be in the company table before the window opens: the first makes the
    // stock common to all banks, the second is the sub-account proposed for a new one.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Tabella Azienda] SET [Autorizzazione bolli] = True, [SottocontoBanca] = '0801001'"));
    // The codes are left empty because the shared stock, chosen with true, belongs to no single
    // bank.
    QString b, a;
    FunzioniComuni::RegistraBolloUtilizzato(vb::Currency(2.0), 40, b, a, true);
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    EXPECT_TRUE(f->AutorizzazioneBolli());
    // Bank 00007 with agency 00008 is not in the archive, so the window starts a new record
    // instead of loading one.
    digita(f->txtCodiceBanca, QStringLiteral("7"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("8"));
    esci(f->txtCodiceAgenzia);
    ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(f->txtSottoconto[0]->text(), QStringLiteral("0801001"));
    // The description is looked up from the proposed sub-account, just as if the user had typed
    // the code.
    EXPECT_EQ(f->txtDesSottoconto[0]->text(), QStringLiteral("Intesa Sanpaolo c/c"));
    EXPECT_EQ(f->txtValBollo[0]->Text(), QStringLiteral("2,00"));
    EXPECT_EQ(f->txtQtaBollo[0]->text(), QStringLiteral("40"));
    f->Unload();
    f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    digita(f->txtCodiceBanca, QStringLiteral("2008"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    // This bank's own stock holds 4 stamps of 2,00; the 40 on screen show that the shared stock is
    // read in its place.
    EXPECT_EQ(f->txtQtaBollo[0]->text(), QStringLiteral("40"));
}

TEST_F(Banche, AMissingSubAccountIsNotInTheArchive)
{
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    digita(f->txtCodiceBanca, QStringLiteral("3069"));
    esci(f->txtCodiceBanca);
    digita(f->txtCodiceAgenzia, QStringLiteral("1600"));
    esci(f->txtCodiceAgenzia);
    digita(f->txtSottoconto[1], QStringLiteral("9999999"));
    // The code is checked on leaving the field, and that is when the message comes.
    esci(f->txtSottoconto[1]);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice contropartita non in archivio.")});
    // The focus is brought back, so the wrong code can be corrected on the spot.
    EXPECT_TRUE(f->txtSottoconto[1]->hasFocus());
    // F5 there opens the counter-accounts.
    premi(f->txtSottoconto[1], Qt::Key_F5);
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmContropartite")), nullptr);
}

TEST_F(Banche, TheCompanyBankListingPrintsThreeLinesABank)
{
    auto *f = apri<frmBancheAzienda>(QStringLiteral("frmBancheAzienda"));
    {
        Copione copione;
        // The script has to be ready before the click, because the print window opens and is
        // answered while the click is running.
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Page &p = stampante.stampe[0].documento.pages[0];
    EXPECT_NE(p.findTextContaining(QStringLiteral(" BANCHE AZIENDA ")), nullptr);
    // The blanks are part of what is checked: they show that the codes and the description stand
    // in their columns.
    EXPECT_NE(p.findTextContaining(QStringLiteral("02008      01600        UniCredit - Milano Cordusio")), nullptr);
    EXPECT_NE(p.findTextContaining(QStringLiteral("03069      01600        Conto ordinario e portafoglio RiBa       DIMOSTRATIVA SRL           000010012345")),
              nullptr);
}

// ---------------------------------------------------------------- the bank listing

namespace {

QStringList righeStampate(const printer::Document &d, int pagina) { return pagine::corpo(d.pages[pagina], true); }

// A line of the listing: bank, agency, description, ABI, CAB in their slots.
QString riga(const char *banca, const char *agenzia, const char *descrizione, const char *abi = "", const char *cab = "")
{
    // Pads with blanks or cuts to exactly n characters, so the columns stay aligned whatever the
    // length. The text is decoded from UTF-8 first, so that an accented letter counts as one
    // character.
    const auto s = [](const char *t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' '), true); };
    // With the gaps between them the slots begin at characters 0, 8, 17, 37 and 46: a description
    // of 11 characters is followed by 4 blanks of padding and the 5 of the gap before the ABI.
    return s(banca, 5) + QStringLiteral("   ") + s(agenzia, 5) + QStringLiteral("    ") + s(descrizione, 15) + QStringLiteral("     ")
           + s(abi, 5) + QStringLiteral("    ") + s(cab, 5);
}

} // namespace

TEST_F(Banche, TheBankListingSelectsCodesByTheirValue)
{
    // The demonstration's banks are removed, so the expected lines are the complete listing.
    TestCompany::clearTable(QStringLiteral("Banche clienti"));
    // 00011 and 00251 lie just outside the limits 12 and 250 used below, and 00012 and 00250
    // exactly on them, so both ends are shown to be included.
    for (const char *c : {"00011", "00012", "00100", "00250", "00251"})
        TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QString::fromLatin1(c)},
                                                               {QStringLiteral("Codice Agenzia"), QString()},
                                                               {QStringLiteral("Descrizione"), QStringLiteral("Banca ") + QString::fromLatin1(c)}});
    TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("00100")},
                                                           {QStringLiteral("Codice Agenzia"), QStringLiteral("00001")},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Agenzia 1")},
                                                           {QStringLiteral("Codice ABI"), QStringLiteral("00100")},
                                                           {QStringLiteral("Codice CAB"), QStringLiteral("00001")}});
    {
        Copione copione;
        copione.poi(allaStampante());
        // The limits are given without their zeros. Compared as text, "12" would come after every
        // code here, since they all begin with 0, and nothing would be selected.
        StampaListato(frmStampaBanche::ListatoBanche(QStringLiteral("01/02/2025"), QStringLiteral("12"), QStringLiteral("250"),
                                                     QStringLiteral("Stampa banche clienti")));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    // A line starts with "B" for the bank's own row and with a dash for an agency, which follows
    // its bank.
    EXPECT_EQ(righeStampate(d, 0), (QStringList{QStringLiteral("B ") + riga("00012", "", "Banca 00012"),
                                                QStringLiteral("B ") + riga("00100", "", "Banca 00100"),
                                                QStringLiteral("- ") + riga("00100", "00001", "Agenzia 1", "00100", "00001"),
                                                QStringLiteral("B ") + riga("00250", "", "Banca 00250")}));
    // The heading repeats the limits as they were given, not padded.
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("Da codice:12  A codice:250")), nullptr);
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("Data di stampa: 01/02/2025  Pag.    1")), nullptr);

    // The first code above the last: nothing.
    prompter.clear();
    {
        Copione copione;
        copione.poi(allaStampante());
        StampaListato(frmStampaBanche::ListatoBanche(QStringLiteral("01/02/2025"), QStringLiteral("00300"), QStringLiteral("00200"),
                                                     QStringLiteral("Stampa banche clienti")));
    }
    // Still the one print of before: an empty selection sends no page to the printer, not even one
    // with the heading alone.
    EXPECT_EQ(stampante.stampe.size(), 1u);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Nessun dato da stampare")});
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Stampa banche clienti"));
}

TEST_F(Banche, ABankChangeOnAFullPageBeginsTheNextWithItsEmptyLine)
{
    // One bank with 71 agencies fills 73 lines; the next bank goes over.
    TestCompany::clearTable(QStringLiteral("Banche clienti"));
    TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("00001")},
                                                           {QStringLiteral("Codice Agenzia"), QString()},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Prima")}});
    // The agencies are numbered 00001 to 00071; with the bank's own row they make 72 printed
    // lines.
    for (int i = 1; i <= 71; ++i)
        TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("00001")},
                                                               {QStringLiteral("Codice Agenzia"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                                                               {QStringLiteral("Descrizione"), QStringLiteral("Ag %1").arg(i)}});
    TestCompany::addRow(QStringLiteral("Banche clienti"), {{QStringLiteral("Codice Banca"), QStringLiteral("00002")},
                                                           {QStringLiteral("Codice Agenzia"), QString()},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Seconda")}});
    {
        Copione copione;
        copione.poi(allaStampante());
        // Two empty limits leave the selection open at both ends, and the heading then says
        // "Primo" and "Ultimo".
        StampaListato(frmStampaBanche::ListatoBanche(QStringLiteral("01/02/2025"), QString(), QString(), QStringLiteral("Stampa banche clienti")));
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    // The second bank alone causes the second page; the ASSERT protects the reading of that page
    // below.
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(righeStampate(d, 0).size(), 72);   // and the empty line before the bank: 73
    EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("Da codice:Primo  A codice:Ultimo")), nullptr);
    // The new page starts with the bank that did not fit and repeats nothing of the bank before
    // it.
    EXPECT_EQ(righeStampate(d, 1), (QStringList{QStringLiteral("B ") + riga("00002", "", "Seconda")}));
    // Both pages begin with the empty line: their first bank stands one line below the body's top.
    const auto primaY = [&d](int pagina) {
        for (const printer::Item &i : d.pages[pagina].items)
            if (const auto *t = std::get_if<printer::TextItem>(&i); t && t->font.bold && t->y > 26)
                return t->y;
        return 0.0;
    };
    EXPECT_GT(primaY(0), 26.6);
    // Equal heights mean that the empty line before a bank is printed on the new page too, and is
    // not lost at the page break.
    EXPECT_DOUBLE_EQ(primaY(1), primaY(0));
}
