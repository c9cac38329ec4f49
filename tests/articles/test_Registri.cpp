// The price lists, the product lines and the merchandise groups: what each
// window adds to the registry base, and their prints against golden pages.
#include "fixture.h"
#include "render.h"
#include "support/PagineAttese.h"
#include "support/PrompterConAzione.h"
#include "RecordRegistro.h"
#include "frmAnagraficaListini.h"
#include "frmGruppiMerceologici.h"
#include "frmLineeProdotto.h"
#include <QCheckBox>

namespace {

// Adds to the article fixture what the registry windows share: fixed installation data, a way to
// catch a print and a reader for price lists.
class Registri : public ArticoliTest {
protected:
    Registri()
    {
        // The context is shared by the whole program, so name and VAT number are set here, before
        // any window opens, and do not depend on what ran earlier.
        auto &c = FunzioniComuni::Contesto();
        c.NomeInstallazione = QStringLiteral("ROSSI FORNITURE SRL");
        c.PartitaIvaInstallazione = QStringLiteral("01234567890");
    }
    // Clicks a print button and returns the document it produced, or nullptr if nothing was
    // printed. The pointer leads into stampante.stampe, which the next call clears, so a document
    // must be examined before printing again.
    const printer::Document *stampa(QPushButton *b)
    {
        // Without this, front() could be the page of an earlier print, and a button that prints
        // nothing would seem to work.
        stampante.stampe.clear();
        // The answer to the print window is prepared before the click and must stay alive while
        // the click is handled.
        Copione copione;
        copione.poi(pagine::allaStampante());
        clicca(b);
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.front().documento;
    }
    // Reads one column of a price list by its number. The number must be in its stored form, with
    // two digits; a list that does not exist gives the text <nessuno>.
    static QString listino(const QString &n, const QString &campoNome)
    {
        return campo(QStringLiteral("Anagrafica Listini"), n, campoNome, QStringLiteral("Numero Listino"));
    }
};

} // namespace

TEST_F(Registri, AListNumberIsZeroPaddedAndItsCurrencyCheckedAtTheSave)
{
    auto *f = apri<frmAnagraficaListini>(QStringLiteral("frmAnagraficaListini"));
    digita(f->txtNumeroListino, QStringLiteral("7"));
    esci(f->txtNumeroListino);
    EXPECT_EQ(f->txtNumeroListino->text(), QStringLiteral("07"));
    digita(f->txtDescrizioneListino, QStringLiteral("LISTINO SETTE"));
    f->txtCodiceValuta->setFocus();
    digita(f->txtCodiceValuta, QStringLiteral("2"));
    esci(f->txtCodiceValuta);
    EXPECT_EQ(f->txtCodiceValuta->text(), QStringLiteral("02"));
    EXPECT_EQ(f->txtDescrizioneValuta->text(), QStringLiteral("Lira italiana"));
    // Set in code without leaving the field, so the unknown currency is still there when the save
    // runs and the check in Salva_Record has to catch it.
    f->txtCodiceValuta->setText(QStringLiteral("88"));
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice valuta non in archivio!")});
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("Anagrafica Listini - Codice valuta"));
    // The refused save must leave no trace: list 07 is new, so no row at all may exist yet.
    EXPECT_EQ(listino(QStringLiteral("07"), QStringLiteral("Descrizione Listino")), QStringLiteral("<nessuno>"));
    f->txtCodiceValuta->setText(QStringLiteral("02"));
    // cmdNuovo saves the pending record before it clears the window, and the tests here use it as
    // their way to save. With the currency valid again, the same list goes through.
    clicca(f->cmdNuovo);
    EXPECT_EQ(listino(QStringLiteral("07"), QStringLiteral("Codice valuta")), QStringLiteral("02"));
}

TEST_F(Registri, TheVatFlagAloneMarksTheListModifiedAndADeleteKeepsThePrices)
{
    auto *f = apri<frmAnagraficaListini>(QStringLiteral("frmAnagraficaListini"));
    digita(f->txtNumeroListino, QStringLiteral("2"));
    esci(f->txtNumeroListino);
    // Loading alone must not count as a change; otherwise the check after the click would prove
    // nothing about the VAT flag.
    EXPECT_FALSE(f->Modificato());
    QTest::mouseClick(f->chkPrezzoIvaInclusa, Qt::LeftButton, {}, QPoint(6, f->chkPrezzoIvaInclusa->height() / 2));   // on its box
    EXPECT_TRUE(f->chkPrezzoIvaInclusa->isChecked());
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(listino(QStringLiteral("02"), QStringLiteral("Flag Prezzo Iva Inclusa")), QStringLiteral("1"));
    // Counted before the delete and compared after it. The check that it is above 0 keeps the
    // comparison from passing on a list that had no prices.
    const int righe = conta(QStringLiteral("SELECT Count(*) FROM [Prezzi Di Listino] WHERE [Numero Listino] = '02'"));
    // The save through cmdNuovo emptied the window, so the list has to be loaded again before it
    // can be deleted.
    digita(f->txtNumeroListino, QStringLiteral("2"));
    esci(f->txtNumeroListino);
    // The answer is queued before the click, since the question is raised and answered while the
    // click is being handled.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(listino(QStringLiteral("02"), QStringLiteral("Descrizione Listino")), QStringLiteral("<nessuno>"));
    EXPECT_GT(righe, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Prezzi Di Listino] WHERE [Numero Listino] = '02'")), righe);
}

TEST_F(Registri, SeventyTwoListsPrintOnTwoPages)
{
    // The golden pages need exactly these 72 rows, so the lists already in the test company are
    // removed.
    TestCompany::clearTable(QStringLiteral("Anagrafica Listini"));
    // The rows mix the cases: every third list has currency 03 and the others none, and odd
    // numbers have the VAT flag. List 3 has both, list 6 only the currency, list 1 only the flag.
    for (int i = 1; i <= 72; ++i)
        TestCompany::addRow(QStringLiteral("Anagrafica Listini"),
                            {{QStringLiteral("Numero Listino"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                             {QStringLiteral("Descrizione Listino"), QStringLiteral("LISTINO DI PROVA %1").arg(i)},
                             {QStringLiteral("Codice valuta"), i % 3 == 0 ? QStringLiteral("03") : QString()},
                             {QStringLiteral("Flag Prezzo Iva Inclusa"), i % 2}});
    auto *f = apri<frmAnagraficaListini>(QStringLiteral("frmAnagraficaListini"));
    const printer::Document *d = stampa(f->cmdStampa);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 2);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("listini_72.txt")));
    // The continuation mark belongs to a page that another one follows: present on the first of
    // two, absent on the last.
    EXPECT_NE(d->pages[0].findTextContaining(QStringLiteral(" Segue ---> ")), nullptr);
    EXPECT_EQ(d->pages[1].findTextContaining(QStringLiteral(" Segue ---> ")), nullptr);
    // The space after the 3 matters: without it, lists 30 to 39 would match as well.
    const printer::TextItem *riga = d->pages[0].findTextContaining(QStringLiteral("LISTINO DI PROVA 3 "));
    ASSERT_NE(riga, nullptr);
    // The whole row is one text item of fixed width, so its columns line up by character count and
    // a change in any column's width shows here.
    EXPECT_EQ(riga->text.size(), 63);
    // With the golden texts written anew, the pages as a PDF beside the test program, to look at.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(*d, QCoreApplication::applicationDirPath() + QStringLiteral("/listini_72.pdf"));
}

TEST_F(Registri, AnEmptyTablePrintsNothing)
{
    TestCompany::clearTable(QStringLiteral("Linee prodotti"));
    auto *f = apri<frmLineeProdotto>(QStringLiteral("frmLineeProdotto"));
    // An empty table stops the print before a document exists: the user gets a message and the
    // helper returns nullptr.
    EXPECT_EQ(stampa(f->cmdStampa), nullptr);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Nessun dato da stampare.")});
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("Linee prodotto"));
}

TEST_F(Registri, ALineCodeIsUpperCaseAndADeleteKeepsTheArticles)
{
    auto *f = apri<frmLineeProdotto>(QStringLiteral("frmLineeProdotto"));
    // The key and first data field are reached through the form's general accessors and not by
    // name; the cast below yields a line edit only if that first field is one.
    auto *codice = f->CampoChiave();
    digita(codice, QStringLiteral("abc"));
    esci(codice);
    digita(qobject_cast<QLineEdit *>(f->PrimoDato()), QStringLiteral("Linea abc"));
    clicca(f->cmdNuovo);
    // Only the code is turned to upper case: abc is found as ABC, while the description keeps its
    // small letters.
    EXPECT_EQ(campo(QStringLiteral("Linee prodotti"), QStringLiteral("ABC"), QStringLiteral("Descrizione linea"), QStringLiteral("Codice linea")),
              QStringLiteral("Linea abc"));
    digita(codice, QStringLiteral("BRICO"));
    esci(codice);
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    // The article still names the deleted line: the delete does not reach into the articles to
    // clear their code.
    EXPECT_EQ(articolo(QStringLiteral("VT0435TC"), QStringLiteral("Codice linea")), QStringLiteral("BRICO"));
}

TEST_F(Registri, AGroupIsTheSameKeyWithAnEmptyOrABlankSubGroup)
{
    // Both spellings of a missing sub-group, one blank and an empty text, must lead to the same
    // group row. The recordset is read only after Cerca has positioned it.
    registries::RecordRegistro r(QStringLiteral("Gruppi Merceologici"));
    EXPECT_TRUE(r.Cerca({QStringLiteral("FE"), QStringLiteral(" ")}));
    EXPECT_EQ(r.Recordset()(QStringLiteral("Descrizione")).Value().toString(), QStringLiteral("FERRAMENTA"));
    EXPECT_TRUE(r.Cerca({QStringLiteral("FE"), QString()}));
    EXPECT_EQ(r.Recordset()(QStringLiteral("Descrizione")).Value().toString(), QStringLiteral("FERRAMENTA"));
    // The direct lookup is closed before the window starts to work on the same table.
    r.Chiudi();

    auto *f = new frmGruppiMerceologici;
    f->Load();
    f->Show();
    QApplication::processEvents();
    digita(f->txtCodiceGruppo, QStringLiteral("zz"));
    esci(f->txtCodiceGruppo);
    // A code not yet in the table puts the window into data entry, with the group's description
    // still to be given.
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    EXPECT_FALSE(f->txtCodiceSottogruppo->isEnabled()) << "a sub-group only under a saved group";
    f->txtDescrizioneGruppo->setText(QStringLiteral("GRUPPO ZETA"));
    clicca(f->cmdNuovo);
    // Exactly one row: saving a group must not write a second one for the empty sub-group. The
    // lookup that follows finds it by the blank form of the key.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Gruppi Merceologici] WHERE [Codice Gruppo] = 'ZZ'")), 1);
    registries::RecordRegistro s(QStringLiteral("Gruppi Merceologici"));
    EXPECT_TRUE(s.Cerca({QStringLiteral("ZZ"), QStringLiteral(" ")}));
    s.Chiudi();
    // Loaded again: the sub-group can now be typed.
    digita(f->txtCodiceGruppo, QStringLiteral("ZZ"));
    esci(f->txtCodiceGruppo);
    EXPECT_EQ(f->txtDescrizioneGruppo->text(), QStringLiteral("GRUPPO ZETA"));
    EXPECT_TRUE(f->txtCodiceSottogruppo->isEnabled());
    f->Unload();
}

TEST_F(Registri, AGroupWithSubGroupsCannotBeDeleted)
{
    auto *f = new frmGruppiMerceologici;
    f->Load();
    f->Show();
    QApplication::processEvents();
    digita(f->txtCodiceGruppo, QStringLiteral("RI"));
    esci(f->txtCodiceGruppo);
    // The rest makes sense only if the group was loaded and its delete is on offer, so the test
    // stops here otherwise.
    ASSERT_TRUE(f->cmdCancella->isEnabled());
    premi(f->txtCodiceSottogruppo, Qt::Key_Escape);   // Esc starts the delete
    // The refusal is the only message: with a sub-group already stored, the window does not even
    // ask for confirmation.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non e' possibile cancellare un gruppo con sottogruppi!")});
    // Two rows share the code RI, the group's own and that of sub-group LEG. Both must still be
    // there.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Gruppi Merceologici] WHERE [Codice Gruppo] = 'RI'")), 2);
    // The sub-group first, then the group; the articles keep their codes.
    prompter.clear();
    // Moving the focus on to the description after setting the code leaves the window on sub-group
    // LEG, so the delete takes that row and not the group's.
    f->txtCodiceSottogruppo->setText(QStringLiteral("LEG"));
    f->txtDescrizioneSottogruppo->setFocus();
    QApplication::processEvents();
    prompter.answer(forms::vbYes);
    f->cmdCancella_Click();
    // The group is loaded again because the window was last on its sub-group; with LEG gone, the
    // same delete is now accepted.
    digita(f->txtCodiceGruppo, QStringLiteral("RI"));
    esci(f->txtCodiceGruppo);
    prompter.answer(forms::vbYes);
    f->cmdCancella_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Gruppi Merceologici] WHERE [Codice Gruppo] = 'RI'")), 0);
    f->Unload();
}

// A sub-group saved (by another window or station) while the question to
// delete its group is open is found by the delete after "Sì": the group stays.
TEST_F(Registri, ASubGroupSavedWhileItsGroupsDeleteIsAskedKeepsTheGroup)
{
    // The group starts without sub-groups, so the check made before the question finds nothing and
    // the confirmation is asked, unlike for RI above.
    TestCompany::addRow(QStringLiteral("Gruppi Merceologici"), {{QStringLiteral("Codice Gruppo"), QStringLiteral("ZY")},
                                                                {QStringLiteral("Codice Sottogruppo"), QString()},
                                                                {QStringLiteral("Descrizione"), QStringLiteral("GRUPPO ZY")}});
    // Stands in for the fixture's prompter from here on, so the questions are read from domanda.
    // It must exist before the window asks anything.
    PrompterConAzione domanda;
    // Runs while the confirmation is open, that is, between the first check and the delete. Adding
    // the row earlier would only repeat the plain refusal.
    domanda.allaProssimaDomanda = [] {
        TestCompany::addRow(QStringLiteral("Gruppi Merceologici"), {{QStringLiteral("Codice Gruppo"), QStringLiteral("ZY")},
                                                                    {QStringLiteral("Codice Sottogruppo"), QStringLiteral("UNO")},
                                                                    {QStringLiteral("Descrizione"), QStringLiteral("SOTTOGRUPPO UNO")}});
    };
    domanda.answer(forms::vbYes);
    auto *f = new frmGruppiMerceologici;
    f->Load();
    f->Show();
    QApplication::processEvents();
    digita(f->txtCodiceGruppo, QStringLiteral("ZY"));
    esci(f->txtCodiceGruppo);
    ASSERT_TRUE(f->cmdCancella->isEnabled());
    f->cmdCancella_Click();
    // The order tells the story: first the confirmation, then the refusal from the second check,
    // made after the Yes.
    EXPECT_EQ(domanda.prompts(), (QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.\rVuoi cancellare?"),
                                              QStringLiteral("Non e' possibile cancellare un gruppo con sottogruppi!")}));
    // The group's own row and the new sub-group UNO; the delete removed neither.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM [Gruppi Merceologici] WHERE [Codice Gruppo] = 'ZY'")), 2);
    f->Unload();
}

TEST_F(Registri, TheGroupPrintOpensEachGroupWithABlankAndABoldLine)
{
    auto *f = new frmGruppiMerceologici;
    f->Load();
    f->Show();
    QApplication::processEvents();
    const printer::Document *d = stampa(f->cmdStampa);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(pagine::comeAtteso(*d, QStringLiteral("gruppi.txt")));
    const printer::TextItem *fe = d->pages[0].findTextContaining(QStringLiteral("FERRAMENTA"));
    ASSERT_NE(fe, nullptr);
    // Bold marks the group line only; the sub-group VITERIA on the same page must stay plain. The
    // text is padded to 100 characters, the full width of the line.
    EXPECT_TRUE(fe->font.bold);
    EXPECT_EQ(fe->text.size(), 100);
    EXPECT_FALSE(d->pages[0].findTextContaining(QStringLiteral("VITERIA"))->font.bold);
    // One group of 69 sub-groups: a blank and 70 lines fill one page; one sub-group more opens a second.
    for (int sotto : {69, 70}) {
        // The window stays open while its table is replaced, so each print must read the rows
        // afresh. The first document is no longer used, because stampa discards it.
        TestCompany::clearTable(QStringLiteral("Gruppi Merceologici"));
        TestCompany::addRow(QStringLiteral("Gruppi Merceologici"), {{QStringLiteral("Codice Gruppo"), QStringLiteral("01")},
                                                                   {QStringLiteral("Codice Sottogruppo"), QString()},
                                                                   {QStringLiteral("Descrizione"), QStringLiteral("GRUPPO")}});
        for (int i = 0; i < sotto; ++i)
            TestCompany::addRow(QStringLiteral("Gruppi Merceologici"), {{QStringLiteral("Codice Gruppo"), QStringLiteral("01")},
                                                                       {QStringLiteral("Codice Sottogruppo"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                                                       {QStringLiteral("Descrizione"), QStringLiteral("SOTTO")}});
        const printer::Document *p = stampa(f->cmdStampa);
        ASSERT_NE(p, nullptr);
        // 69 sub-groups take 1 blank + 1 group line + 69 = 71 lines, the most a page holds; with
        // 70 the count is 72 and one line moves to page two.
        EXPECT_EQ(p->pageCount(), sotto == 69 ? 1 : 2) << sotto;
    }
    f->Unload();
}
