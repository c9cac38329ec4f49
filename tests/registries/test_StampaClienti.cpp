// The customer and supplier cards: each layout's pages against golden page
// texts (the card that opens page 2), the selections (code range, zone and
// sub-zone, name order), the dialog's checks, an empty selection, and the
// registry's print button opening the dialog for its kind.
#include "fixture.h"
#include "frmAnagraficaClienti.h"
#include "frmStampaClienti.h"
#include "render.h"
#include "support/Messaggi.h"
#include "support/PagineAttese.h"
#include "support/Sovrapposizioni.h"
#include <QRegularExpression>

using namespace registries;

namespace {

// Fills a customer table with computed rows, opens the card dialog, sets its options and compares
// the recorded print with expected codes, texts or pages. clienti() writes the rows, dialogo()
// shows the form, stampa() presses its print button, and codici() reduces the document to the card
// codes, which da() lets a test state as a range. stampa() empties the recorded prints before it
// clicks and returns a pointer into that list, so a document must be read before the next call.
// The prompter and the search list belong to the fixture, so a test clears or prepares them just
// before the step it checks.
class StampaClienti : public RegistriTest {
protected:
    // `n` customers "000001".. with every field the cards show; zone "01" or "02", sub-zone "001" or "002" in turn.
    static void clienti(int n, const QString &tabella = QStringLiteral("Anagrafica Clienti"))
    {
        // Emptied first, so that the codes run from 000001 without a gap and the tests can compute
        // their expected lists from the same index.
        TestCompany::clearTable(tabella);
        // The index decides the varying fields: 6 gives code 000006, a name starting with "T" ('Z'
        // minus 6), zone "02" because 6 is even and sub-zone "002" because it divides by 3. Up to
        // 25 rows the first letter falls as the code rises, so the name order is the code order
        // reversed; row 26 starts again from "Z".
        for (int i = 1; i <= n; ++i)
            TestCompany::addRow(tabella,
                                {{QStringLiteral("Codice Cliente"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Ragione Sociale"), QStringLiteral("%1 Cliente di prova").arg(QChar(u'Z' - i % 26))},
                                 {QStringLiteral("Ragione Sociale 2"), QStringLiteral("Commercio all'ingrosso")},
                                 {QStringLiteral("Indirizzo"), QStringLiteral("Via Roma, %1").arg(i)},
                                 {QStringLiteral("CAP"), QStringLiteral("20100")},
                                 {QStringLiteral("Località"), QStringLiteral("Milano")},
                                 {QStringLiteral("Provincia"), QStringLiteral("MI")},
                                 {QStringLiteral("Telefono"), QStringLiteral("02 1234567")},
                                 {QStringLiteral("Fax"), QStringLiteral("02 7654321")},
                                 {QStringLiteral("Contatto"), QStringLiteral("Sig. Bianchi")},
                                 {QStringLiteral("E-mail"), QStringLiteral("info%1@esempio.it").arg(i)},
                                 {QStringLiteral("Partita Iva"), QStringLiteral("0123456789%1").arg(i % 10)},
                                 {QStringLiteral("Codice Fiscale"), QStringLiteral("0123456789%1").arg(i % 10)},
                                 {QStringLiteral("Codice Zona"), i % 2 ? QStringLiteral("01") : QStringLiteral("02")},
                                 {QStringLiteral("Codice SottoZona"), i % 3 ? QStringLiteral("001") : QStringLiteral("002")},
                                 {QStringLiteral("Descrizione Iva"), QStringLiteral("Iva 22%")},
                                 {QStringLiteral("Codice Pagamento"), QStringLiteral("001")},
                                 {QStringLiteral("Descrizione Pagamento"), QStringLiteral("Rimessa diretta vista fattura")},
                                 {QStringLiteral("Codice Banca"), QStringLiteral("03069")},
                                 {QStringLiteral("Descrizione Banca"), QStringLiteral("Intesa Sanpaolo")},
                                 {QStringLiteral("Codice Agenzia"), QStringLiteral("01600")},
                                 {QStringLiteral("Descrizione Agenzia"), QStringLiteral("Milano Sede")},
                                 {QStringLiteral("Cod Agente"), QStringLiteral("000001")},
                                 {QStringLiteral("Sconto %"), 5},
                                 {QStringLiteral("Sconto2 %"), 2.5}});
    }
    frmStampaClienti *dialogo()
    {
        // The form is created from its name as a generic window; the cast is what gives the tests
        // its widgets.
        auto *f = dynamic_cast<frmStampaClienti *>(forms::CreaFinestra(QStringLiteral("frmStampaClienti")));
        f->Show();
        // Show() leaves events pending; they are handled here so that the focus is settled before
        // a test types or clicks.
        QApplication::processEvents();
        return f;
    }
    // Prints to the printer; the document, or none.
    const printer::Document *stampa(frmStampaClienti *f)
    {
        // With the list emptied, an empty list after the click means that this click printed
        // nothing, and element 0 is this click's document.
        stampante.stampe.clear();
        {
            // The answer to the destination dialog is queued before the click, since the click is
            // what opens that dialog. The inner block ends the script before the result is read.
            Copione copione;
            copione.poi(pagine::allaStampante());
            clicca(f->cmdStampa);
        }
        // The address of the recorded document, not a copy; null stands for "nothing printed",
        // which the empty-selection test expects.
        return stampante.stampe.empty() ? nullptr : &stampante.stampe.at(0).documento;
    }
    // The card codes printed (bold), page after page ("|" between pages).
    static QStringList codici(const printer::Document &d)
    {
        // The text must be six digits from end to end: "000001" counts, "20100" or a code followed
        // by a name does not. The bold test below also keeps out a six-digit value set in the
        // ordinary type.
        static const QRegularExpression codice(QStringLiteral("^\\d{6}$"));
        QStringList r;
        for (const printer::Page &p : d.pages) {
            // No separator is written until a code has been found, so the list never starts with
            // "|". Cards 1 to 5 on the first page and 6 on the second give 000001 to 000005, "|",
            // 000006.
            if (!r.isEmpty())
                r << QStringLiteral("|");
            for (const printer::TextItem *t : p.texts())
                if (t->font.bold && codice.match(t->text).hasMatch())
                    r << t->text;
        }
        return r;
    }
    // Both ends are included and padded as clienti() pads them: da(3, 5) is 000003, 000004,
    // 000005. A first number above the last gives an empty list.
    static QStringList da(int primo, int ultimo)
    {
        QStringList r;
        for (int i = primo; i <= ultimo; ++i)
            r << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        return r;
    }
};

} // namespace

// Each count is one card more than the first page of its layout holds, so exactly the last card
// moves to page 2. A change to a card's height or to the page's margins needs a new count together
// with a new expected page.
TEST_F(StampaClienti, EachLayoutOpensPageTwoWithItsCard)
{
    // `opzione` is the object name of the layout's radio button, `file` the expected page text and
    // `schede` the number of customers to write.
    struct Caso {
        const char *opzione, *file;
        int schede;
    };
    for (const Caso &c : {Caso{"optStampaSintetica", "schede_ss_15.txt", 15}, Caso{"optStampaAnalitica", "schede_sa_6.txt", 6},
                          Caso{"optRubricaTelefonica", "schede_rt_23.txt", 23}, Caso{"optStampaCodFattCli", "schede_sc_15.txt", 15}}) {
        SCOPED_TRACE(c.opzione);
        clienti(c.schede);
        frmStampaClienti *f = dialogo();
        // The button is looked up by object name, so the names in the table above must follow the
        // form's. setChecked() emits toggled but not clicked.
        f->findChild<QRadioButton *>(QLatin1String(c.opzione))->setChecked(true);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pageCount(), 2);
        // For 6 cards the expected list is da(1, 5), the page separator, then da(6, 6): both the
        // order and the place of the page break are checked.
        EXPECT_EQ(codici(*d), da(1, c.schede - 1) + QStringList(QStringLiteral("|")) + da(c.schede, c.schede));
        EXPECT_TRUE(pagine::comeAtteso(*d, QLatin1String(c.file)));
        // A print that succeeds shows no message and leaves the status text empty at the end.
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_TRUE(f->stbStato->text().isEmpty());
        // With the variable set, the pages are also written as a PDF beside the test program, for
        // a look by eye; the checks above do not depend on it.
        if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
            printer::writePdf(*d, QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(c.file) + QStringLiteral(".pdf"));
        // Unloaded within the loop, so that each layout is chosen on a dialog of its own. The
        // document belongs to the fixture's printer, not to the form.
        f->Unload();
    }
}

// A card with every field as long as the registry holds it, in each
// layout: nothing covers another text, crosses the card's rules or leaves
// the paper; the tax code, the exemption number, the telephone and fax
// numbers and the price list's description are printed whole, smaller where
// their column is narrower than they are.
TEST_F(StampaClienti, EveryLayoutKeepsEachFieldWithinItsColumn)
{
    // The long card must be the only one: the texts below are looked for on the first page.
    TestCompany::clearTable(QStringLiteral("Anagrafica Clienti"));
    TestCompany::addRow(QStringLiteral("Anagrafica Clienti"),
                        {{QStringLiteral("Codice Cliente"), QStringLiteral("000001")},
                         {QStringLiteral("Ragione Sociale"), QStringLiteral("Elettroforniture Lombarde Riunite S.p.A.")},
                         {QStringLiteral("Ragione Sociale 2"), QStringLiteral("Divisione impianti civili e industriali")},
                         {QStringLiteral("Indirizzo"), QStringLiteral("Viale Fulvio Testi 223 scala B")},
                         {QStringLiteral("CAP"), QStringLiteral("20099")},
                         {QStringLiteral("Località"), QStringLiteral("Sesto San Giovanni in Brianza")},
                         {QStringLiteral("Provincia"), QStringLiteral("MI")},
                         {QStringLiteral("Telefono"), QStringLiteral("+39 02 1234567890123")},
                         {QStringLiteral("Fax"), QStringLiteral("+39 02 7654321098765")},
                         {QStringLiteral("Contatto"), QStringLiteral("Sig. Bianchi")},
                         {QStringLiteral("E-mail"), QStringLiteral("amministrazione@elettroforniture-lombarde-spa.it")},
                         {QStringLiteral("Sito Web"), QStringLiteral("https://www.elettroforniture-lombarde-riunite.example.it/catalogo")},
                         {QStringLiteral("Partita Iva"), QStringLiteral("92922390965")},
                         {QStringLiteral("Codice Fiscale"), QStringLiteral("RSSMRA80A01F205X")},
                         {QStringLiteral("Codice Zona"), QStringLiteral("01")},
                         {QStringLiteral("Codice SottoZona"), QStringLiteral("001")},
                         {QStringLiteral("Descrizione Iva"), QStringLiteral("Iva 22% split paymen")},
                         {QStringLiteral("Numero Esenzione"), 12345678},
                         {QStringLiteral("Data Esenzione"), QDate(2025, 1, 13)},
                         {QStringLiteral("Codice Pagamento"), QStringLiteral("001")},
                         {QStringLiteral("Descrizione Pagamento"), QStringLiteral("Ricevuta bancaria 30/60/90/120 gg d.f.m.")},
                         {QStringLiteral("Codice Banca"), QStringLiteral("03069")},
                         {QStringLiteral("Descrizione Banca"), QStringLiteral("Intesa Sanpaolo")},
                         {QStringLiteral("Codice Agenzia"), QStringLiteral("01600")},
                         {QStringLiteral("Descrizione Agenzia"), QStringLiteral("Milano Sede cen")},
                         {QStringLiteral("Numero Listino"), QStringLiteral("01")},
                         {QStringLiteral("Descrizione Listino"), QStringLiteral("Listino grossisti Lombardia 20")},
                         {QStringLiteral("Cod Agente"), QStringLiteral("000001")},
                         {QStringLiteral("Sconto %"), 12.5},
                         {QStringLiteral("Sconto2 %"), 7.5}});
    // The analytic card sets its name and VAT lines 3 mm apart in size 10:
    // the descenders of one touch the capitals of the next.
    // The coded card joins the bank and branch codes with the bank's "/".
    const pagine::Consentito righeVicine[] = {
        {"Elettroforniture.*", "Divisione.*", 0, 300, true, "the card's name lines 3 mm apart"},
        {"Iva 22%.*", "Esen\\. N\\..*", 0, 300, true, "the card's VAT lines 3 mm apart"},
        {"03069/", "01600", 0, 300, false, "bank and branch written as one code"}};
    // `interi` lists the texts a layout must print in full, already in their printed form: the
    // number 12345678 as 12.345.678 and the date as 13/01/2025. A layout with an empty list is
    // checked for overlaps only. `codice` goes into the names of the exported files.
    const struct {
        const char *opzione, *codice;
        QStringList interi;
    } casi[] = {
        {"optStampaSintetica", "ss", {QStringLiteral("CF   RSSMRA80A01F205X")}},
        {"optStampaAnalitica", "sa",
         {QStringLiteral("CF RSSMRA80A01F205X"), QStringLiteral("Listino 01 Listino grossisti Lombardia 20"),
          QStringLiteral("Esen. N. 12.345.678 Data 13/01/2025")}},
        {"optRubricaTelefonica", "rt",
         {QStringLiteral("+39 02 1234567890123"), QStringLiteral("+39 02 7654321098765"), QStringLiteral("Viale Fulvio Testi 223 scala B")}},
        {"optStampaCodFattCli", "sc", {}},
    };
    // The row is written once and printed by the four layouts in turn, so a difference between
    // them comes from the layout alone.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.opzione);
        frmStampaClienti *f = dialogo();
        f->findChild<QRadioButton *>(QLatin1String(c.opzione))->setChecked(true);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        // The tolerated pairs are passed for each layout, although some of them concern a single
        // one; any other overlap makes the list non-empty.
        EXPECT_EQ(pagine::Sovrapposizioni(*d, righeVicine), QStringList());
        // The search is for the full text, so a shortened value is not found. EXPECT rather than
        // ASSERT lets one run report each missing text.
        for (const QString &intero : c.interi) {
            const printer::TextItem *t = d->pages.front().findText(intero);
            EXPECT_NE(t, nullptr) << intero.toStdString();
        }
        // Two optional exports, each into the folder its own variable names. An unset variable
        // reads as an empty text, so unset and empty both switch the export off.
        if (const QString cartella = qEnvironmentVariable("KN_PAGINE_PDF"); !cartella.isEmpty())
            printer::writePdf(*d, cartella + QStringLiteral("/schede_%1_piena.pdf").arg(QLatin1String(c.codice)));
        // Page index 0: only the first page becomes an image, while the PDF holds the whole
        // document.
        if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
            printer::savePagePng(*d, 0, cartella + QStringLiteral("/schede_%1_piena.png").arg(QLatin1String(c.codice)), 150);
        f->Unload();
    }
}

// The 24 names start with different letters, "Y" down to "B", so the name order has no ties and
// can be stated exactly.
TEST_F(StampaClienti, TheSelectionsLimitAndOrderTheCards)
{
    clienti(24);
    frmStampaClienti *f = dialogo();
    // The balances layout cannot be chosen when the dialog opens.
    EXPECT_FALSE(f->optStampaSaldi->isEnabled());
    struct Caso {
        const char *da, *a, *zona, *sottozona;
        bool perNome;
        QStringList attesi;
    };
    // clienti() gives zone "01" to odd codes, so the zone alone selects the twelve codes 000001,
    // 000003 and so on to 000023.
    const auto zona1 = [] {
        QStringList r;
        for (int i = 1; i <= 24; i += 2)
            r << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        return r;
    }();
    // The multiples of 3. No zone is given with the sub-zone, so both zones contribute: 000003 is
    // in zone "01" and 000006 in "02".
    const auto sotto2 = QStringList{"000003", "000006", "000009", "000012", "000015", "000018", "000021", "000024"};
    // An empty end leaves the range open on that side, and both ends are included. "10" and "20"
    // must select the same cards as the padded codes. In name order, 3, 4 and 5 start with "W",
    // "V" and "U", hence 5, 4, 3.
    for (const Caso &c : {Caso{"000010", "", "", "", false, da(10, 24)}, Caso{"", "000020", "", "", false, da(1, 20)},
                          Caso{"10", "20", "", "", false, da(10, 20)}, Caso{"", "", "01", "", false, zona1},
                          Caso{"", "", "", "002", false, sotto2},
                          // By name ("Y Cliente..." of 1 and 27 first, "X..." of 2...): only codes 3 to 5, in name order.
                          Caso{"3", "5", "", "", true, {"000005", "000004", "000003"}}}) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3/%4").arg(c.da, c.a, c.zona, c.sottozona).toStdString());
        // One dialog serves the whole table, so each case writes the four fields and the order
        // again, empty ones too; a value left from the case before would narrow the selection.
        f->txtdaCodice->setText(QLatin1String(c.da));
        f->txtaCodice->setText(QLatin1String(c.a));
        f->txtCodZona->setText(QLatin1String(c.zona));
        f->txtCodSottozona->setText(QLatin1String(c.sottozona));
        (c.perNome ? f->optRagioneSociale : f->optCodice)->setChecked(true);
        const printer::Document *d = stampa(f);
        ASSERT_NE(d, nullptr);
        QStringList stampati = codici(*d);
        // The page breaks are dropped here: this test is about which cards are printed and in what
        // order, not where a page ends.
        stampati.removeAll(QStringLiteral("|"));
        EXPECT_EQ(stampati, c.attesi);
    }
    // An end lower than the start: refused, the focus on the end.
    f->txtdaCodice->setText(QStringLiteral("000020"));
    f->txtaCodice->setText(QStringLiteral("000010"));
    prompter.clear();
    // Emptied by hand because stampa() is not used: it would queue an answer for a destination
    // dialog that must not open when the range is refused.
    stampante.stampe.clear();
    clicca(f->cmdStampa);   // no destination dialog
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Valore inferiore al precedente!"), forms::vbExclamation, QStringLiteral("Stampa clienti")));
    // The form's own focus child is asked for, which holds even when the window is not the active
    // one.
    EXPECT_EQ(f->focusWidget(), f->txtaCodice);
}

TEST_F(StampaClienti, AnEmptySelectionDeliversNoPage)
{
    clienti(3);
    frmStampaClienti *f = dialogo();
    // The rows have zones "01" and "02" only, so "09" matches no card.
    f->txtCodZona->setText(QStringLiteral("09"));
    prompter.clear();
    // stampa() is right here, unlike for a refused range: the fields are valid, and only the
    // reading of the records shows that there is nothing to print.
    EXPECT_EQ(stampa(f), nullptr);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Nessun dato da stampare"), forms::vbExclamation, QStringLiteral("Stampa clienti")));
}

TEST_F(StampaClienti, RangeCodesAreCheckedAndClearedWithTheKind)
{
    // No rows are written here: the test relies on the fixture's data having a customer 000001
    // with a name and none with the code 999.
    frmStampaClienti *f = dialogo();
    digita(f->txtdaCodice, QStringLiteral("1"));
    esci(f->txtdaCodice);
    EXPECT_EQ(f->txtdaCodice->text(), QStringLiteral("000001"));
    // Leaving the code also looks up the customer and shows the name beside it.
    EXPECT_FALSE(f->txtdaRagSoc->text().isEmpty());
    digita(f->txtaCodice, QStringLiteral("999"));
    prompter.clear();
    esci(f->txtaCodice);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("CODICE non in archivio!"), forms::vbExclamation, QStringLiteral("Stampa clienti")));
    // A letter opens the list on that text.
    ricerca->risposte = {QStringLiteral("000002")};
    digita(f->txtaCodice, QStringLiteral("Ros"));
    esci(f->txtaCodice);
    // ASSERT, since last() on an empty list has nothing to return.
    ASSERT_FALSE(ricerca->chiamate.isEmpty());
    EXPECT_EQ(ricerca->chiamate.last().metodo, QStringLiteral("F4CliFor"));
    EXPECT_EQ(ricerca->chiamate.last().testo, QStringLiteral("Ros"));
    EXPECT_EQ(f->txtaCodice->text(), QStringLiteral("000002"));
    // "Fornitori" clears the range; the caption follows.
    f->optFornitori->setChecked(true);
    EXPECT_EQ(f->Caption(), QStringLiteral("Stampa fornitori"));
    // Both codes and the name found for the first go, so a range chosen among the customers cannot
    // limit the suppliers' cards.
    EXPECT_TRUE(f->txtdaCodice->text().isEmpty());
    EXPECT_TRUE(f->txtaCodice->text().isEmpty());
    EXPECT_TRUE(f->txtdaRagSoc->text().isEmpty());
    // The invoicing-codes title of the suppliers.
    f->optStampaCodFattCli->setChecked(true);
    // With the range empty there is no limit on the codes; the fixture must hold at least one
    // supplier, or no document would come back.
    const printer::Document *d = stampa(f);
    ASSERT_NE(d, nullptr);
    // The leading blank is part of the printed title and so of the text looked for.
    EXPECT_NE(d->pages[0].findText(QStringLiteral(" STAMPA COD. FATT. CLIENTI - FORNITORI")), nullptr);
}

TEST_F(StampaClienti, TheRegistryPrintButtonOpensTheDialogForItsKind)
{
    for (const char *tipo : {"C", "F"}) {
        auto *r = dynamic_cast<frmAnagraficaClienti *>(forms::CreaFinestra(QStringLiteral("frmAnagraficaClienti")));
        // The kind is set between creation and Show(), so that the window already knows it when it
        // opens.
        r->setProperty("TipoForm", QLatin1String(tipo));
        r->Show();
        QApplication::processEvents();
        EXPECT_TRUE(r->cmdStampa->isEnabled());
        QString caption;
        bool fornitori = false;
        // The handler is registered before the click because the dialog is modal: the click
        // returns only once it is closed. Caption and option are copied out before Unload(), as
        // the form is not to be used afterwards.
        forms::QuandoModale(QStringLiteral("frmStampaClienti"), [&](forms::Form *w) {
            caption = w->Caption();
            fornitori = static_cast<frmStampaClienti *>(w)->optFornitori->isChecked();
            w->Unload();
        });
        clicca(r->cmdStampa);
        // The caption also proves that the dialog opened: had it not, the text would still be
        // empty, while the flag alone would look right for the customers.
        EXPECT_EQ(caption, QLatin1String(tipo) == QLatin1String("F") ? QStringLiteral("Stampa fornitori") : QStringLiteral("Stampa clienti"));
        EXPECT_EQ(fornitori, QLatin1String(tipo) == QLatin1String("F"));
        r->Unload();
    }
}
