// The order prints: the window's modes, checks and messages; the header
// print by date and by counterparty (party range by value, states, page
// break inside a party block, the heading for "Tutti"); the rows by article
// (interleaving, availability, stock notes, filters, page per article); the
// portfolio (quantity and value on the same quantity, the 69/70 rule, no
// stored query written).
#include "FunzioniComuniFormattazione.h"
#include "dao.h"
#include "render.h"
#include "FunzioniComuniStampa.h"
#include "StampaOrdini.h"
#include "VariabiliGlobali.h"
#include "clsTiplex.h"
#include "frmStampaOrdini.h"
#include "ordini.h"
#include "stampe.h"
#include "support/CifreIntere.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace so = salesruns::StampaOrdini;

namespace {

// Tests write headers with testata() and rows with riga(), then run a print through testate() or
// articoli(), which both go through stampa(). The recorded pages are read as lists of texts; the
// outcome of the print is left in esito_.
class StampaOrdini : public Ordini {
protected:
    StampaOrdini()
    {
        // The context is reached by reference and shared by the program, so the installation's
        // data are set again for each test before anything is printed.
        auto &c = FunzioniComuni::Contesto();
        c.NomeInstallazione = u"ROSSI FORNITURE SRL"_s.leftJustified(40);
        c.PartitaIvaInstallazione = u"01234567890"_s;
    }
    // A header of "Ordini a Fornitori" (or "Impegni da Clienti").
    struct Testata {
        qint64 numero = 1;
        QString serie = QString();
        QString cliente = u"000010"_s;
        QString ragione = u"FERRAMENTA BIANCHI"_s;
        // The two dates are variants so that a test can pass a null one: an undated header is a
        // case of its own in the order of the prints and in their date limits.
        vb::Variant data = QDate(2025, 5, 1);
        vb::Variant evasione = QDate(2025, 5, 10);
        double totale = 20;
        double sconto = 0;
    };
    // The same fields serve both tables; impegni picks the customers' commitments instead of the
    // supplier orders. The evasion date is stored in the column "Data DDT", and the total is
    // converted to currency before it is written.
    static void testata(const Testata &t, bool impegni = false)
    {
        TestCompany::addRow(impegni ? u"Impegni da Clienti"_s : u"Ordini a Fornitori"_s,
                            {{u"Numero"_s, t.numero}, {u"Serie"_s, t.serie}, {u"Codice Cliente"_s, t.cliente},
                             {u"Ragione Sociale"_s, t.ragione}, {u"Data"_s, t.data}, {u"Data DDT"_s, t.evasione},
                             {u"Totale Documento"_s, vb::Currency(t.totale)}, {u"Sconto (cliente)%"_s, t.sconto},
                             {u"Sconto2 (cliente)%"_s, 0.0}, {u"Sconto Pagamento %"_s, 0.0}});
    }
    // Runs a print into a fresh recorded document.
    const printer::Document &stampa(const std::function<so::Esito(clsTiplex &)> &lavoro, bool orizzontale = true)
    {
        // The recorder of the previous print is destroyed here, and its document with it. A
        // reference returned by an earlier call must not be used after the next one; texts taken
        // from it with testiPagina() or corpo() are copies and stay good.
        stampante_ = std::make_unique<clsTiplex>();
        if (orizzontale)
            stampante_->setOrientation(2);
        FunzioniComuni::IniziaStampa(*stampante_);
        stampante_->setOffsetY(2);
        // The function returns the document, so the outcome is kept aside for the tests that check
        // why nothing was printed.
        esito_ = lavoro(*stampante_);
        return stampante_->Documento();
    }
    const printer::Document &testate(const so::Selezione &s, bool perCliFor)
    {
        return stampa([&](clsTiplex &t) { return so::StampaTestate(t, s, perCliFor); });
    }
    // Unlike testate(), there is no choice of grouping here: the rows are grouped by article.
    const printer::Document &articoli(const so::Selezione &s)
    {
        return stampa([&](clsTiplex &t) { return so::StampaPerArticoli(t, s); });
    }
    // The body texts of a page: after the column heading that begins with `dopo`.
    static QStringList corpo(const printer::Page &p, const QString &dopo, int salta = 1)
    {
        // The first text that begins with dopo is the heading, and salta counts from it: 1 starts
        // right after the heading, 2 passes over one more text. If the heading is not there the
        // list is empty, so a size check in the test fails instead of reading the wrong lines.
        const QStringList t = testiPagina(p);
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i].startsWith(dopo))
                return t.mid(i + salta);
        return {};
    }
    // The window's mode travels in the global SelezioneStampa, so it must be set before the window
    // is created and shown. The caller closes the window with Unload() before asking for one in
    // another mode.
    frmStampaOrdini *finestra(const QString &modo)
    {
        VariabiliGlobali::SelezioneStampa = modo;
        auto *f = dynamic_cast<frmStampaOrdini *>(forms::CreaFinestra(u"frmStampaOrdini"_s));
        f->Show();
        QApplication::processEvents();
        return f;
    }

    std::unique_ptr<clsTiplex> stampante_;
    so::Esito esito_ = so::Esito::NessunDato;
};

// How the column heading of the print by date begins. corpo() compares beginnings, so the rest of
// the heading can be left out, but a change to these first words leaves the body empty for the
// tests.
const QString kDataCol = u"Cli-For controparte"_s;
const QString kCliForCol = u"Data Ev.   Tipo DV"_s;
// The same for the print by article; its heading is the last text before the first article line.
const QString kArtCol = u"Controparte"_s;

} // namespace

TEST_F(StampaOrdini, EachModeShowsItsFrames)
{
    struct Caso {
        const char *modo, *caption;
        bool entrambi, dateEvasione, controparte, articoli, articoliAbilitati, opzioni, salto, formato;
    };
    // Visible and enabled are separate columns because they differ: by date and by counterparty
    // the article filters are shown but the group code is disabled, while in the portfolio the
    // frame is hidden and the code stays enabled.
    const Caso casi[] = {
        {"OrdiniData", "Ordini per data", false, true, false, true, false, true, true, true},
        {"OrdiniCliFor", "Ordini per cli/for", false, false, true, true, false, true, false, true},
        {"OrdiniArticolo", "Ordini per articolo", true, true, false, true, true, true, true, false},
        {"PortafoglioOrdini", "Stampa portafoglio ordini", false, true, false, false, true, false, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modo);
        frmStampaOrdini *f = finestra(QString::fromLatin1(c.modo));
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.caption));
        // isVisibleTo() asks whether the control would show if the window did, so the answer does
        // not depend on the window being on the screen.
        EXPECT_EQ(f->optEntrambi->isVisibleTo(f), c.entrambi);
        EXPECT_EQ(f->txtDaDataEv->isVisibleTo(f), c.dateEvasione);
        EXPECT_EQ(f->fraControparte->isVisibleTo(f), c.controparte);
        EXPECT_EQ(f->fraFiltri->isVisibleTo(f), c.articoli);
        EXPECT_EQ(f->txtCodiceGruppo->isEnabled(), c.articoliAbilitati);
        EXPECT_EQ(f->fraOpzioni->isVisibleTo(f), c.opzioni);
        EXPECT_EQ(f->chkSaltoPagina->isVisibleTo(f), c.salto);
        EXPECT_EQ(f->fraFormatoStampa->isVisibleTo(f), c.formato);
        // The starting choices are the same in the four modes: orders, any state, the synthetic
        // print. Totals belong to the analytic print, so their box starts disabled.
        EXPECT_TRUE(f->optOrdini->isChecked());
        EXPECT_TRUE(f->optTuttiStati->isChecked());
        EXPECT_TRUE(f->optSintetica->isChecked());
        EXPECT_FALSE(f->chkStampaTotali->isEnabled());
        f->Unload();
    }
    frmStampaOrdini *f = finestra(u"OrdiniCliFor"_s);
    EXPECT_EQ(f->lblDaCliFor->text(), u"da fornitore"_s);
    // Going from orders to commitments changes the party from supplier to customer, and the labels
    // must follow at once.
    f->optImpegni->setChecked(true);
    EXPECT_EQ(f->lblACliFor->text(), u"a cliente"_s);
    f->optAnalitica->setChecked(true);
    EXPECT_TRUE(f->chkStampaTotali->isEnabled());
    // Ticked while enabled, so that going back to the synthetic print shows whether disabling the
    // box also clears it.
    f->chkStampaTotali->setChecked(true);
    f->optSintetica->setChecked(true);
    EXPECT_FALSE(f->chkStampaTotali->isEnabled());
    EXPECT_TRUE(f->chkStampaTotali->isChecked()) << "a disabled box keeps its value";
}

TEST_F(StampaOrdini, TheWindowChecksTheSelectionBeforeTheDestination)
{
    frmStampaOrdini *f = finestra(u"OrdiniData"_s);
    // A letter in a party code opens the list; digits are padded.
    ricerca->risposte = {u"000015"_s};
    // By date the counterparty frame is hidden, and a hidden field takes no focus. It is shown
    // here just to type in its fields.
    f->fraControparte->show();
    digita(f->txtDaCodice, u"ros"_s);
    esci(f->txtDaCodice);
    EXPECT_EQ(f->txtDaCodice->text(), u"000015"_s);
    ASSERT_FALSE(ricerca->chiamate.isEmpty());
    // The window starts on orders, so the list that opens is the suppliers' one.
    EXPECT_EQ(ricerca->chiamate.last().tipo, u"F"_s);
    digita(f->txtACodice, u"2"_s);
    esci(f->txtACodice);
    EXPECT_EQ(f->txtACodice->text(), u"000002"_s);
    // Final dates before initial ones: each with its own message, no destination dialog.
    struct Caso {
        QLineEdit *da, *a;
        const char *messaggio;
    };
    for (const Caso &c : {Caso{f->txtDaDataOr, f->txtADataOr, "Valore inferiore al precedente!"},
                          Caso{f->txtDaDataEv, f->txtADataEv, "Valore inferiore al precedente."}}) {
        // The four fields are emptied on each turn, so that the pair under test is the one that
        // stops the print. The two messages differ in their last character alone, which tells
        // which check spoke.
        for (QLineEdit *e : {f->txtDaDataOr, f->txtADataOr, f->txtDaDataEv, f->txtADataEv})
            e->clear();
        c.da->setText(u"10/05/2025"_s);
        c.a->setText(u"09/05/2025"_s);
        prompter.clear();
        clicca(f->cmdStampa);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(prompter.shown[0].title, u"Ordini per data"_s);
        // The focus goes to the final date, ready to be corrected.
        EXPECT_TRUE(c.a->hasFocus());
    }
    f->Unload();
    // By article: a final code lower than the initial one is refused, an empty one is no bound.
    testata({});
    // One row is enough for the print by article to have something to show and reach the
    // destination dialog once the codes are accepted.
    riga({.articolo = u"VITE"_s});
    f = finestra(u"OrdiniArticolo"_s);
    f->txtDaCodiceArticolo->setText(u"VITE"_s);
    // DADO sorts before VITE, so the range is reversed.
    f->txtACodiceArticolo->setText(u"DADO"_s);
    prompter.clear();
    clicca(f->cmdStampa);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Ordini per articolo - a codice articolo"_s);
    f->txtACodiceArticolo->clear();
    prompter.clear();
    // Arranged before the click, because the click itself opens the dialog.
    scegliStampante(false);   // the destination dialog opens
    clicca(f->cmdStampa);
    EXPECT_TRUE(prompter.shown.isEmpty());
    f->Unload();
    // The portfolio with nothing to print: the message, and no destination dialog.
    TestCompany::clearTable(u"Movimenti Magazzino"_s);
    f = finestra(u"PortafoglioOrdini"_s);
    prompter.clear();
    clicca(f->cmdStampa);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Nessun dato da visualizzare/stampare"_s);
    EXPECT_EQ(prompter.shown[0].title, u"Stampa portafoglio ordini"_s);
}

TEST_F(StampaOrdini, ByDateListsEveryOrderInEvasionOrderUndatedFirst)
{
    testata({.numero = 1, .evasione = QDate(2025, 5, 20)});
    testata({.numero = 2, .serie = u"B"_s, .cliente = u"000011"_s, .ragione = u"ROSSI SPA"_s, .evasione = QDate(2025, 5, 10)});
    testata({.numero = 3, .evasione = vb::Variant::null()});
    testata({.numero = 4}, true);   // a commitment: not in the orders' print
    // The commitment number 4 has the default evasion date, so it is its table and not a limit
    // that keeps it out of the three lines.
    const QStringList righe = corpo(testate({}, false).pages.at(0), kDataCol);
    ASSERT_EQ(righe.size(), 3);
    // Builds a whole line from its widths: party 30, evasion date 10, number and series 7. The
    // number is right-aligned in 5 characters and the series follows a slash, so "    2/B" fills
    // the 7 and "    3" needs two blanks. The order date is the default of testata().
    const auto linea = [](const QString &parte, const QString &evasione, const QString &numero) {
        return parte.leftJustified(30) + u' ' + evasione.leftJustified(10) + u" Ordine     "_s + numero.leftJustified(7) + u" 01/05/2025"_s;
    };
    // The headers were written as 20/05, 10/05, undated and must come out undated, 10/05, 20/05.
    // The missing date leaves 10 blanks, so the columns after it do not move.
    EXPECT_EQ(righe[0], linea(u"  000010 FERRAMENTA BIANCHI"_s, QString(), u"    3"_s));
    EXPECT_EQ(righe[1], linea(u"  000011 ROSSI SPA"_s, u"10/05/2025"_s, u"    2/B"_s));
    EXPECT_TRUE(righe[2].contains(u"20/05/2025 Ordine         1 "_s));
    // An initial evasion date leaves the undated header out; a final one alone limits from above.
    EXPECT_EQ(corpo(testate({.daDataEv = QDate(2025, 5, 1)}, false).pages.at(0), kDataCol).size(), 2);
    // The limit of 15/05 drops number 1, of 20/05, and keeps number 2 and the undated number 3.
    EXPECT_EQ(corpo(testate({.aDataEv = QDate(2025, 5, 15)}, false).pages.at(0), kDataCol).size(), 2);
}

TEST_F(StampaOrdini, TheHeadingOfTutti)
{
    testata({});
    struct Caso {
        so::Stato stato;
        QString testo;
    };
    // For Tutti the state text is 36 blanks, as long as the text for Inevasi, so the dates that
    // follow start at the same column. The text for Evasi is shorter and keeps a trailing blank.
    for (const Caso &c : {Caso{so::Stato::Tutti, QString(36, u' ')}, Caso{so::Stato::Inevasi, u"DOCUMENTI INEVASI O PARZIALMENTE EV."_s},
                          Caso{so::Stato::Evasi, u"DOCUMENTI TOTALMENTE EVASI "_s}}) {
        // The missing initial date is printed as the word "Iniziale", not left blank.
        const QStringList t = testiPagina(testate({.stato = c.stato, .aDataEv = QDate(2025, 6, 30)}, false).pages.at(0));
        EXPECT_TRUE(t.contains(c.testo + u"     Da data: Iniziale      A data: 30/06/2025"_s)) << c.testo.toStdString();
    }
}

TEST_F(StampaOrdini, ByCounterpartyCodesCompareByValueAndStatesFollowTheRows)
{
    // The code is written without its zeros on purpose. Compared as text, "15" comes after
    // "000020" and would fall outside the range; as a number it lies between 10 and 20.
    testata({.numero = 1, .cliente = u"15"_s, .ragione = u"QUINDICI"_s});
    testata({.numero = 2, .cliente = u"000009"_s});
    testata({.numero = 3, .cliente = u"000021"_s});
    testata({.numero = 4, .cliente = u"000012"_s, .ragione = u"DODICI"_s});   // no rows: state "I"
    // Both rows must be evaded in full, 10 of 10 and 5 of 5, for the document to count as evaded.
    riga({.numero = 1, .riga = 0, .quantita = 10, .evasa = 10});
    riga({.numero = 1, .riga = 1, .articolo = u"DADO"_s, .quantita = 5, .evasa = 5});
    // The bounds are 10 and 20: parties 9 and 21 lie just outside the selection, one on each side.
    const so::Selezione intervallo{.daCodice = u"000010"_s, .aCodice = u"000020"_s};
    QStringList t = testiPagina(testate(intervallo, true).pages.at(0));
    EXPECT_TRUE(t.contains(u"  Fornitore: 15 QUINDICI"_s));
    EXPECT_TRUE(t.contains(u"  Fornitore: 000012 DODICI"_s));
    EXPECT_FALSE(t.join(u'|').contains(u"000009"_s));
    EXPECT_FALSE(t.join(u'|').contains(u"000021"_s));
    // "Evasi" drops the document without rows, "Inevasi" keeps it and drops the evaded one.
    so::Selezione evasi = intervallo;
    // A document without rows is not evaded: it has nothing delivered, so it goes with the open
    // ones below.
    evasi.stato = so::Stato::Evasi;
    t = testiPagina(testate(evasi, true).pages.at(0));
    EXPECT_TRUE(t.contains(u"  Fornitore: 15 QUINDICI"_s));
    EXPECT_FALSE(t.contains(u"  Fornitore: 000012 DODICI"_s));
    so::Selezione inevasi = intervallo;
    inevasi.stato = so::Stato::Inevasi;
    t = testiPagina(testate(inevasi, true).pages.at(0));
    EXPECT_FALSE(t.contains(u"  Fornitore: 15 QUINDICI"_s));
    EXPECT_TRUE(t.contains(u"  Fornitore: 000012 DODICI"_s));
    // Nothing passes: the print says so; an empty table says it with "!".
    testate({.daCodice = u"000030"_s}, true);
    EXPECT_EQ(esito_, so::Esito::NessunDato);
    // With no headers at all the outcome changes, so the window can tell an empty archive from a
    // selection that matches nothing.
    TestCompany::clearTable(u"Ordini a Fornitori"_s);
    testate({}, true);
    EXPECT_EQ(esito_, so::Esito::ArchivioVuoto);
}

TEST_F(StampaOrdini, AnalyticPagesBreakAt42LinesInsideAPartyBlock)
{
    // Party 10 with 13 documents of one row each (3 + 13 x 3 = 42 lines), then party 11.
    for (int n = 1; n <= 13; ++n) {
        // The dates follow the numbers, so the thirteen documents have one definite order on the
        // page.
        testata({.numero = n, .data = QDate(2025, 5, n)});
        riga({.numero = n, .quantita = 2, .prezzo = 1.5});
    }
    // The first party fills the 42 lines exactly, so this block has no room left on page 1 and
    // shows where the break falls.
    testata({.numero = 20, .cliente = u"000011"_s, .ragione = u"ROSSI SPA"_s});
    riga({.numero = 20, .articolo = u"DADO"_s});
    const printer::Document &d = testate({.analitica = true}, true);
    ASSERT_EQ(d.pages.size(), 2u);
    // The whole first page is compared with the stored one; the checks below state the parts that
    // matter for the break.
    confrontaGolden(d, 0, u"ordini_clifor_analitica_1.txt"_s);
    const QStringList fine = testiPagina(d.pages.at(0));
    EXPECT_EQ(fine.last(), QString(110, u' ') + u"Segue --->"_s);
    // The closing rule comes before "Segue --->": 124 dashes and 4 blanks, 128 characters in all.
    EXPECT_EQ(fine[fine.size() - 2], QString(124, u'-') + QString(4, u' '));
    // On the analytic print the rows' heading begins with "Articolo", and the body of the second
    // page starts after it.
    const QStringList seconda = corpo(d.pages.at(1), u"Articolo"_s);
    ASSERT_GE(seconda.size(), 2);
    EXPECT_EQ(seconda[0], QString(124, u'-')) << "the party block opens the new page";
    EXPECT_EQ(seconda[1], u"  Fornitore: 000011 ROSSI SPA"_s);
}

TEST_F(StampaOrdini, TheAnalyticPrintListsRowsPastAGapInTheirNumbersInOrder)
{
    testata({.numero = 5});
    // The rows are written as 4, 0, 1 and numbers 2 and 3 are missing. A print in order of writing
    // would start with DADO; one that stopped at the first missing number would lose it.
    for (auto [n, articolo] : {std::pair{4, u"DADO"_s}, std::pair{0, u"VITE"_s}, std::pair{1, u"BULLONE"_s}})
        riga({.numero = 5, .riga = n, .articolo = articolo});
    QStringList articoli;
    // The blank after each code makes the match one on a whole code at the start of a text, so
    // headings and descriptions are not taken for rows.
    for (const QString &t : testiPagina(testate({.analitica = true}, true).pages.at(0)))
        for (const QString &a : {u"VITE "_s, u"BULLONE "_s, u"DADO "_s})
            if (t.startsWith(a))
                articoli << a.trimmed();
    EXPECT_EQ(articoli, (QStringList{u"VITE"_s, u"BULLONE"_s, u"DADO"_s}));
}

TEST_F(StampaOrdini, ByArticleInterleavesAndProjectsTheAvailability)
{
    giacenza(u"VITE"_s, 5);
    // The stock 5 lies between the minimum 4 and the maximum 14, and the rows below take it over
    // the maximum and back. The second supplier slot serves the supplier filter further down.
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"VITE"_s}, {u"Descrizione articolo"_s, u"VITE INOX"_s},
                                                   {u"Scorta Minima"_s, 4.0}, {u"Scorta Massima"_s, 14.0},
                                                   {u"Codice Fornitore 2"_s, u"000010"_s}});
    // DADO has a null maximum and no stock record: its availability starts from zero, and the
    // order of 2 already counts as over the maximum.
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"DADO"_s}, {u"Scorta Minima"_s, 0.0},
                                                   {u"Scorta Massima"_s, vb::Variant::null()}});
    // The availability of VITE goes 5 + 10 = 15, over 14 and so with the note; 15 - 8 = 7, within
    // the limits and without one; then 7 - (3 - 5) = 9.
    riga({.tipo = u"O"_s, .numero = 1, .articolo = u"VITE"_s, .quantita = 10, .evasione = QDate(2025, 5, 10)});
    riga({.tipo = u"I"_s, .numero = 2, .articolo = u"VITE"_s, .cliFor = u"C"_s, .cliente = u"000012"_s, .ragione = u"ROSSI SPA"_s,
          .quantita = 8, .evasione = QDate(2025, 5, 12)});
    riga({.tipo = u"I"_s, .numero = 3, .articolo = u"VITE"_s, .cliFor = u"C"_s, .quantita = 3, .evasa = 5,
          .evasione = QDate(2025, 5, 14)});   // evaded beyond: "E", moves the availability up
    riga({.tipo = u"O"_s, .numero = 4, .articolo = u"DADO"_s, .quantita = 2, .evasione = QDate(2025, 5, 11)});
    // Neither an order nor a commitment: its 50 pieces must not appear in the rows nor in the
    // availability.
    riga({.tipo = u"D"_s, .numero = 5, .articolo = u"VITE"_s, .quantita = 50});
    const printer::Document &d = articoli({.documenti = so::Documenti::Entrambi});
    confrontaGolden(d, 0, u"ordini_articolo_1.txt"_s);
    // The texts are copied here because the next articoli() call replaces the document d refers
    // to.
    const QStringList r = corpo(d.pages.at(0), kArtCol);
    // (The empty line before each article header draws no text.)
    ASSERT_EQ(r.size(), 6);
    EXPECT_TRUE(r[0].startsWith(u"ARTICOLO: DADO"_s));
    EXPECT_FALSE(r[0].contains(u"Esist."_s)) << "no stock record";
    EXPECT_TRUE(r[1].endsWith(u"2,00 SOPRA SCORTA MAX"_s)) << "minimum 0 and no maximum";
    EXPECT_TRUE(r[2].contains(u" Esist."_s + QString(10, u' ') + u"5,00"_s));
    EXPECT_TRUE(r[3].endsWith(u"15,00 SOPRA SCORTA MAX"_s));
    EXPECT_TRUE(r[4].endsWith(u"7,00"_s));
    EXPECT_TRUE(r[5].endsWith(u"9,00"_s)) << "evaded beyond its quantity: the availability goes up by 2";

    // Only orders, a supplier in the article's second slot, a final code given.
    QStringList o = corpo(articoli({.fornitore = u"000010"_s}).pages.at(0), kArtCol);
    // The article line of VITE and its one order. DADO has an order too, but its article record
    // names no supplier, so the filter leaves it out.
    ASSERT_EQ(o.size(), 2);
    EXPECT_TRUE(o[0].startsWith(u"ARTICOLO: VITE"_s));
    // DADO is the last article admitted: its line and its one row.
    EXPECT_EQ(corpo(articoli({.documenti = so::Documenti::Entrambi, .aArticolo = u"DADO"_s}).pages.at(0), kArtCol).size(), 2);
    // An initial code with no final one: no upper bound.
    EXPECT_EQ(corpo(articoli({.documenti = so::Documenti::Entrambi, .daArticolo = u"DADO"_s}).pages.at(0), kArtCol).size(), 6);
    // A new page at each article, without the closing lines.
    const printer::Document &salto = articoli({.documenti = so::Documenti::Entrambi, .saltoPagina = true});
    ASSERT_EQ(salto.pages.size(), 2u);
    // "Segue" marks a page that ran out of room. A page closed because the article changed does
    // not bear it.
    EXPECT_FALSE(testiPagina(salto.pages.at(0)).join(u'|').contains(u"Segue"_s));
    EXPECT_TRUE(corpo(salto.pages.at(1), kArtCol).value(0).startsWith(u"ARTICOLO: VITE"_s));
    // Nothing passes.
    articoli({.stato = so::Stato::Evasi, .daArticolo = u"ZZZ"_s});
    EXPECT_EQ(esito_, so::Esito::NessunDato);
}

// The availability after each row is summed on the quantities' digits and
// rounded once, as the stock above it: stock 4,898, a commitment of 8,043
// (-3,145) then an order of 3,1 leave exactly -0,045, printed -0,05 (half
// away from zero), where a binary sum gives -0,04499... and "-0,04".
TEST_F(StampaOrdini, ByArticleTheAvailabilityIsSummedOnTheDigits)
{
    giacenza(u"VITE"_s, 4.898);
    riga({.tipo = u"I"_s, .numero = 1, .cliFor = u"C"_s, .quantita = 8.043, .evasione = QDate(2025, 5, 10)});
    riga({.tipo = u"O"_s, .numero = 2, .quantita = 3.1, .evasione = QDate(2025, 5, 11)});
    const QStringList r = corpo(articoli({.documenti = so::Documenti::Entrambi}).pages.at(0), kArtCol);
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].contains(u" Esist."_s + QString(10, u' ') + u"4,90"_s)) << r[0].toStdString();
    // The sum goes on from the stock itself, not from the printed 4,90: 4,898 - 8,043 = -3,145
    // gives -3,15, while starting from 4,90 would give -3,143 and -3,14.
    EXPECT_TRUE(r[1].endsWith(u"-3,15"_s)) << r[1].toStdString();
    EXPECT_TRUE(r[2].endsWith(u"-0,05"_s)) << r[2].toStdString();
}

TEST_F(StampaOrdini, ThePortfolioValuesTheQuantityItCounts)
{
    // The discount of 10 on the header reaches the value of its rows: 10 pieces at 2 are worth 18,
    // not 20.
    testata({.numero = 1, .sconto = 10});
    riga({.numero = 1, .riga = 0, .quantita = 10, .evasa = 4, .prezzo = 2});
    // This description sorts before VITE INOX while its row number comes later, so the order by
    // description can be told from the order of the rows. It also keeps VITE last, where the loop
    // looks for it.
    riga({.numero = 1, .riga = 1, .articolo = u"DADO"_s, .quantita = 5, .evasa = 0, .prezzo = 1, .descrizione = u"ALFA DADO"_s});
    riga({.numero = 2, .riga = 0, .quantita = 3, .evasione = vb::Variant::null()});   // no evasion date: never in
    // The texts of the two stored queries are read before the first call, to be compared when the
    // selections have run.
    const QString prima = db.QueryDefs()[u"Query portafoglio ordini"_s].SQL();
    const QString riepilogo = db.QueryDefs()[u"Query portafoglio ordini riepilogato"_s].SQL();
    struct Caso {
        so::Stato stato;
        int righe;
        double quantita, importo;   // of "VITE INOX"
    };
    // The state decides which part of the 10 ordered with 4 evaded is counted, and the value
    // follows it: evaded 4 x 2 less 10% = 7.2, open 6 gives 10.8, both together 18. DADO has
    // nothing evaded, so it is missing from the first case and present in the others.
    for (const Caso &c : {Caso{so::Stato::Evasi, 1, 4, 7.2}, Caso{so::Stato::Inevasi, 2, 6, 10.8}, Caso{so::Stato::Tutti, 2, 10, 18}}) {
        const QVector<so::RigaPortafoglio> r = so::Portafoglio({.stato = c.stato});
        // Fatal, because last() on an empty list is not allowed.
        ASSERT_EQ(r.size(), c.righe);
        const so::RigaPortafoglio &vite = r.last();
        EXPECT_EQ(vite.codice, u"VITE"_s);
        EXPECT_DOUBLE_EQ(vite.quantita, c.quantita);
        EXPECT_NEAR(vite.importoNetto, c.importo, 1e-9);
    }
    EXPECT_EQ(so::Portafoglio({.stato = so::Stato::Tutti}).first().descrizione, u"ALFA DADO"_s) << "ordered by description";
    // The stored queries of the shared database stay as they were.
    EXPECT_EQ(db.QueryDefs()[u"Query portafoglio ordini"_s].SQL(), prima);
    EXPECT_EQ(db.QueryDefs()[u"Query portafoglio ordini riepilogato"_s].SQL(), riepilogo);
    // No commitments were written, so the portfolio of commitments is empty.
    EXPECT_TRUE(so::Portafoglio({.documenti = so::Documenti::Impegni}).isEmpty());
    // The orders are dated 01/05/2025, after this final date.
    EXPECT_TRUE(so::Portafoglio({.aDataOr = QDate(2025, 4, 1)}).isEmpty());
}

TEST_F(StampaOrdini, ThePortfolioTotalFollowsTheLastLineByThe69And70Rule)
{
    struct Caso {
        int righe;
        size_t pagine;
        bool totaleSullaSeconda;
    };
    for (const Caso &c : {Caso{68, 1, false}, Caso{69, 2, true}, Caso{70, 2, true}}) {
        SCOPED_TRACE(c.righe);
        QVector<so::RigaPortafoglio> righe;
        // The amount is 1.006 so that rounding shows: each line prints 1,01, and 68 lines must
        // total 68,68. Adding the unrounded amounts would give 68,41, a total that does not agree
        // with the lines above it.
        for (int i = 0; i < c.righe; ++i)
            righe.append({u"A%1"_s.arg(i, 3, 10, QChar(u'0')), u"ARTICOLO %1"_s.arg(i), u"NR"_s, 1, 1.006, false});
        // The lines are passed in ready made, so no archive is read. The lambda returns an outcome
        // of its own because stampa() expects one. The last argument leaves the orientation unset,
        // as this print is not a landscape one.
        stampa([&](clsTiplex &t) {
            so::StampaPortafoglio(t, {}, righe);
            return so::Esito::Stampato;
        }, false);
        const printer::Document &d = stampante_->Documento();
        ASSERT_EQ(d.pages.size(), c.pagine);
        // The total is looked for on the last page: the only one with 68 lines, the second with 69
        // and 70.
        const QStringList ultima = testiPagina(d.pages.back());
        const QString totale = QString(49, u' ') + u"        TOTALE"_s + u' ' + u"%1"_s.arg(FunzioniComuni::FormattaImportoValuta(c.righe * 1.01), 14);
        EXPECT_TRUE(ultima.contains(totale)) << "the total of the printed amounts";
        if (c.righe == 69) {
            // With 69 lines the total has no line before it on page 2. Passing over two texts
            // skips the column heading and the one after it, so the total must be the first of the
            // body.
            EXPECT_EQ(corpo(d.pages.back(), u" Codice"_s, 2).first(), totale) << "the empty line ends page 1";
        }
        if (c.righe == 70) {
            confrontaGolden(d, 0, u"portafoglio_70.txt"_s);
        }
    }
}

TEST_F(StampaOrdini, TheOrdersMenuOpensTheWindows)
{
    struct Caso {
        const char *voce, *caption;
    };
    for (const Caso &c : {Caso{"mnuOrdiniData", "Ordini per data"}, Caso{"mnuOrdiniCliFor", "Ordini per cli/for"},
                          Caso{"mnuOrdiniArticolo", "Ordini per articolo"}, Caso{"mnuPortafoglioOrdini", "Stampa portafoglio ordini"}}) {
        QString caption;
        // The caption is copied while the window is open, inside the function passed in, and
        // compared after the window has been dealt with.
        EXPECT_TRUE(apriModale<frmStampaOrdini>(principale, QString::fromLatin1(c.voce), u"frmStampaOrdini"_s,
                                                [&caption](frmStampaOrdini *f) { caption = f->Caption(); }))
            << c.voce;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    // This entry opens a different window, which is looked up by name among the open forms once
    // the pending events have run.
    principale.Voce(u"mnuCausaliEvasione"_s)->trigger();
    QApplication::processEvents();
    EXPECT_NE(forms::TrovaForm(u"frmCausaliEvasione"_s), nullptr);
}

TEST_F(StampaOrdini, UndatedRowsOfTheInitialArticleAndPartyArePrinted)
{
    // Two rows of VITE, the dated one written first, and an undated row of DADO, which sorts
    // before the initial code: a missing date must neither drop a row of the range nor let in one
    // from outside it.
    riga({.numero = 1, .articolo = u"VITE"_s, .quantita = 3, .evasione = QDate(2025, 5, 10)});
    riga({.numero = 2, .articolo = u"VITE"_s, .quantita = 4, .evasione = vb::Variant::null()});
    riga({.numero = 3, .articolo = u"DADO"_s, .quantita = 5, .evasione = vb::Variant::null()});
    const QStringList r = corpo(articoli({.daArticolo = u"VITE"_s}).pages.at(0), kArtCol);
    // The article line and its two rows.
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[1].startsWith(u"000010 FERRAMENTA BIANCHI      Ordine         2"_s)) << "the undated row first";
    // By counterparty from an initial code: the party's headers without a date are there.
    testata({.numero = 1, .data = vb::Variant::null()});
    testata({.numero = 2, .data = QDate(2025, 5, 2)});
    const QStringList t = testiPagina(testate({.daCodice = u"000010"_s}, true).pages.at(0));
    // Each order line carries the word once between blanks, so counting it counts the documents.
    EXPECT_EQ(t.filter(u" Ordine "_s).size(), 2);
}

// Order numbers of one to six digits with and without a series, document
// totals up to 99.999.999,99 and past a thousand million, quantities of
// twelve digits: by date, by counterparty, by article and in the portfolio
// every figure whole, once, over nothing (a six-digit number once printed
// as its first five digits, another order).
TEST_F(StampaOrdini, EveryNumberAndAmountWholeOnEveryPrint)
{
    struct Caso {
        qint64 numero;
        const char *serie;
        double totale;
        const char *atteso;     // the number as printed
    };
    // Six numbers without a series and six with one, from one digit to six. The totals grow with
    // them, so the widest number, series and amount fall on the same line.
    const Caso casi[] = {
        {7, "", 1.23, "7"},           {12, "", 45.67, "12"},            {123, "", 890.12, "123"},
        {1234, "", 3456.78, "1234"},  {12345, "", 90123.45, "12345"},   {123456, "", 99999999.99, "123456"},
        {8, "B", 6.54, "8/B"},        {98, "B", 32.1, "98/B"},          {987, "B", 987.65, "987/B"},
        {9876, "B", 4321.09, "9876/B"}, {98765, "B", 876543.21, "98765/B"}, {987654, "B", 1234567890.12, "987654/B"},
    };
    QStringList numeri, totali;
    int giorno = 1;
    for (const Caso &c : casi) {
        const QString serie = QString::fromLatin1(c.serie);
        // Each order has an evasion day of its own, from 1 to 12 May, which fixes the order of the
        // lines.
        testata({.numero = c.numero, .serie = serie, .evasione = QDate(2025, 5, giorno), .totale = c.totale});
        // For an order without a series the header holds an empty text and its row a single blank.
        riga({.numero = c.numero, .serie = serie.isEmpty() ? u" "_s : serie, .quantita = 123456789012.5,
              .evasione = QDate(2025, 5, giorno)});
        ++giorno;
        numeri << QString::fromLatin1(c.atteso);
        // The expected totals are written by the same formatting function the program uses, so the
        // check is on the figure being whole on the page and not on how it is punctuated.
        totali << FunzioniComuni::FormattaImportoValuta(c.totale);
    }
    const auto controlla = [](const printer::Document &d, const QStringList &cifre, const char *stampa) {
        EXPECT_TRUE(pagine::CifreInteriSopraNiente(d, cifre)) << stampa;
    };
    const printer::Document &perData = testate({.totali = true}, false);
    // Numbers and totals are checked together, before the next print replaces the document.
    controlla(perData, numeri + totali, "by date");
    // With this variable set, the first page is also saved as an image in the folder it names;
    // otherwise nothing is written.
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(perData, 0, cartella + u"/ordini-per-data.png"_s);
    controlla(testate({.totali = true}, true), numeri + totali, "by counterparty");
    // The quantity is the same in the twelve rows, so it is not listed among the figures to find
    // once: it is counted instead, and must be whole in twelve places.
    const QString quantita = FunzioniComuni::FormattaCampo(vb::Variant(123456789012.5), dao::dbDouble).toString();
    const printer::Document &analitica = testate({.analitica = true}, false);
    EXPECT_EQ(pagine::DoveIntera(analitica, quantita).size(), 12) << quantita.toStdString();
    EXPECT_TRUE(pagine::CifreInteriSopraNiente(analitica, {}));
    const printer::Document &perArticolo = articoli({});
    controlla(perArticolo, numeri, "by article");
    EXPECT_EQ(pagine::DoveIntera(perArticolo, quantita).size(), 12) << quantita.toStdString();
    // The portfolio's total of twelve rows of a thousand million and more.
    QVector<so::RigaPortafoglio> righe;
    // The amounts differ by one unit from line to line, so each can be looked for as a figure of
    // its own.
    for (int i = 0; i < 12; ++i)
        righe.append({u"A%1"_s.arg(i), u"ARTICOLO %1"_s.arg(i), u"NR"_s, 123456789012.5, 1234567890.12 + i, false});
    stampa([&](clsTiplex &t) {
        so::StampaPortafoglio(t, {}, righe);
        return so::Esito::Stampato;
    }, false);
    // The units added are 0 + 1 + ... + 11 = 66, so the total is 12 x 1234567890.12 + 66 =
    // 14814814747.44, wider than the amounts above it.
    QStringList importi{FunzioniComuni::FormattaImportoValuta(12 * 1234567890.12 + 66)};
    for (int i = 0; i < 12; ++i)
        importi << FunzioniComuni::FormattaImportoValuta(1234567890.12 + i);
    controlla(stampante_->Documento(), importi, "portfolio");
}
