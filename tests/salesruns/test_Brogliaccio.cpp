// The sales day book: the document and row lines in their columns, the
// selections in either order, the rows until one is missing, the totals in
// the account currency, the page break, the golden pages, and the window
// with its captions, causal check, messages and errors.
#include "Brogliaccio.h"
#include "FunzioniComuniStampa.h"
#include "ModFormattazioneCampiCodici.h"
#include "clsTiplex.h"
#include "fonts.h"
#include "render.h"
#include "frmKestro.h"
#include "frmStampaBrogliaccio.h"
#include "stampe.h"
#include "support/RicercaFinta.h"
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// A delivery note or invoice header with values that print on an ordinary line. Tests override the
// fields they are about with designated initializers, which must follow the order of declaration.
struct Documento {
    qint64 numero = 1;
    QString serie = u" "_s;
    QString cliente = u"000001"_s;
    QString ragioneSociale = u"ROSSI SPA"_s;
    vb::Variant data = QDate(2025, 3, 5);
    QString causale = u"001"_s;
    QString agente = u"000007"_s;
    // Empty stands for the account currency: the line then shows EUR, the symbol set in the
    // fixture.
    QString valuta = {};
    vb::Variant cambio = 1.0;
    // Written as transport expenses, with half as much again as sundry expenses, so 10 here
    // appears as 15,00 in the printed column.
    double spese = 0;
    double totale = 100;
    vb::Variant emessa = 0;
};

// Fixture that writes documents, prints the day book on a recording clsTiplex and returns the
// texts for comparison. Inside it the plain name means this class, so the code being tested is
// reached with a leading "::".
class Brogliaccio : public AziendaVendite {
protected:
    Brogliaccio()
    {
        for (const char *t : {"Documenti di trasporto", "Causali di Magazzino"})
            TestCompany::clearTable(QString::fromUtf8(t));
        auto &c = FunzioniComuni::Contesto();
        // These settings reach the expected texts: EUR appears in lines and totals, and three
        // price decimals give "1,234".
        c.SimboloValutaConto = u"EUR"_s;
        c.DecimaliPrezzi = 3;
        c.NomeInstallazione = u"ROSSI FORNITURE SRL"_s.leftJustified(40);
        c.PartitaIvaInstallazione = u"01234567890"_s;
        // No lookup server is left over from an earlier test, and the destructor leaves none to
        // the next.
        ModFormattazioneCampi::ServerRicerca.reset();
        TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"001"_s}, {u"Descrizione Causale"_s, u"VENDITA"_s}});
    }
    ~Brogliaccio() override { ModFormattazioneCampi::ServerRicerca.reset(); }

    // The table is a parameter because invoices are written with the same columns as delivery
    // notes. No document type is set, so a credit note has to be added with addRow.
    static void documento(const Documento &d, const QString &tabella = u"Documenti di trasporto"_s)
    {
        TestCompany::addRow(tabella, {{u"Numero"_s, d.numero}, {u"Serie"_s, d.serie}, {u"Codice Cliente"_s, d.cliente},
                                      {u"Ragione Sociale"_s, d.ragioneSociale}, {u"Data"_s, d.data},
                                      {u"Causale Magazzino"_s, d.causale}, {u"Cod Agente"_s, d.agente},
                                      {u"Codice valuta"_s, d.valuta}, {u"Cambio"_s, d.cambio},
                                      {u"Spese di trasporto"_s, vb::Currency(d.spese)},
                                      {u"Spese varie"_s, vb::Currency(d.spese / 2)},
                                      {u"Totale Documento"_s, vb::Currency(d.totale)}, {u"Emessa fattura"_s, d.emessa}});
    }
    // The row belongs to a document through number, series and type. Its number also makes the
    // article code, so row 3 carries ART3 and the printed order can be read from the codes.
    static void riga(qint64 numero, const QString &serie, int n, const QString &tipo = u"D"_s)
    {
        TestCompany::addRow(u"Movimenti Magazzino"_s,
                            {{u"Numero"_s, numero}, {u"Serie"_s, serie}, {u"Numero Riga"_s, n}, {u"Tipo documento"_s, tipo},
                             {u"Codice Articolo"_s, u"ART%1"_s.arg(n)}, {u"Descrizione articolo"_s, u"VITE INOX"_s},
                             {u"Unita Misura"_s, u"NR"_s}, {u"Quantità"_s, 12.5}, {u"Prezzo Unitario"_s, vb::Currency(1.234)},
                             {u"1°sconto"_s, 10.0}, {u"2°sconto"_s, 5.0}, {u"Codice Iva"_s, u"022"_s},
                             {u"Perc Provvigioni"_s, 3.0}});
    }
    // The day book printed with these selections, recorded.
    const printer::Document &stampa(::Brogliaccio::Selezioni s)
    {
        // The selections are a copy, so filling in the title the window would give does not change
        // the caller's.
        if (s.titolo.isEmpty())
            s.titolo = s.ddt ? u"Stampa brogliaccio D.d.T."_s : u"Stampa brogliaccio Fatture/Note Credito"_s;
        // A new printer for each call replaces the previous one, so a reference returned earlier
        // must not be used after calling stampa again.
        stampante_ = std::make_unique<clsTiplex>();
        FunzioniComuni::IniziaStampa(*stampante_);
        stampante_->setOffsetX(5);
        stampante_->setOffsetY(2);
        // Kept apart from the returned document, so that a test can check whether anything was
        // printed.
        stampato_ = ::Brogliaccio::Stampa(*stampante_, s);
        return stampante_->Documento();
    }
    // The document and row lines of a page: the texts after the headings.
    static QStringList corpo(const printer::Page &p, bool righe = false)
    {
        const QStringList t = testiPagina(p);
        // The heading must match to the character, since its place marks where the body starts.
        // Without it the result is empty. With rows there is a second heading line to skip, hence
        // 2 instead of 1.
        const qsizetype i = t.indexOf(u"Cod.   Ragione sociale       Cau. Num.Doc  Data Doc. Agente Val.        Spese         Totale"_s);
        return i < 0 ? QStringList() : t.mid(i + (righe ? 2 : 1));
    }
    // The main window has to be shown first, because the day book window is opened from its menu
    // item. The check fails the test if that window never appears.
    void apri(const std::function<void(frmStampaBrogliaccio *)> &azione)
    {
        principale.show();
        EXPECT_TRUE(apriModale(principale, u"mnuStampaBrogliaccio"_s, u"frmStampaBrogliaccio"_s, azione));
    }

    std::unique_ptr<clsTiplex> stampante_;
    bool stampato_ = false;
    frmKestro principale;
};

} // namespace

TEST_F(Brogliaccio, TheDocumentLineKeepsItsColumns)
{
    // The name is longer than its 23 columns to show that it is cut, and currency 03 has to come
    // out as USD.
    documento({.numero = 12, .serie = u"A"_s, .ragioneSociale = u"RAGIONE SOCIALE PIU' LUNGA DI VENTITRE"_s, .valuta = u"03"_s,
               .spese = 10, .totale = 1234.5, .emessa = 1});
    // The opposite case: no date, no agent, no currency and a negative total.
    documento({.numero = 13, .data = vb::Variant::null(), .agente = {}, .spese = 0, .totale = -50, .emessa = 0});
    documento({.numero = 14, .emessa = 2});
    // In document order the three lines come out as 12, 13 and 14, so they can be taken by
    // position.
    const QStringList righe = corpo(stampa({.perCliente = false}).pages.at(0));
    ASSERT_GE(righe.size(), 3);
    const QString dodici = righe[0], tredici = righe[1];
    // The last column starts at 93 and is one character wide, which makes 94.
    EXPECT_EQ(dodici.size(), 94);
    EXPECT_EQ(dodici.left(6), u"000001"_s);
    EXPECT_EQ(dodici.mid(7, 23), u"RAGIONE SOCIALE PIU' LU"_s);
    EXPECT_EQ(dodici.mid(31, 3), u"001"_s);
    EXPECT_EQ(dodici.mid(35, 7), u"12/A   "_s);
    EXPECT_EQ(dodici.mid(42, 10), u"05/03/2025"_s);
    EXPECT_EQ(dodici.mid(53, 6), u"000007"_s);
    EXPECT_EQ(dodici.mid(60, 5), u"USD  "_s);
    // Both expenses together: 10 for transport and 5 for sundries.
    EXPECT_EQ(dodici.mid(66, 11), u"      15,00"_s);
    EXPECT_EQ(dodici.mid(78, 14), u"      1.234,50"_s);
    EXPECT_EQ(dodici.mid(93), u"*"_s);
    // The positions are where columns start, and the character before each must be blank. The date
    // at 42 is left out because it directly follows the seven columns of the number.
    for (int blank : {7, 31, 35, 53, 60, 66, 78, 93})
        EXPECT_EQ(dodici[blank - 1], u' ') << "column " << blank;
    EXPECT_EQ(tredici.mid(35, 7), u"13     "_s);
    EXPECT_EQ(tredici.mid(42, 10), QString(10, u' ')) << "no date";
    EXPECT_EQ(tredici.mid(60, 5), u"EUR  "_s) << "the account currency";
    EXPECT_EQ(tredici.mid(93), u" "_s);
    // Only the value 1 gives the asterisk; 2 leaves the column blank like 0.
    EXPECT_EQ(righe[2].mid(93), u" "_s) << "\"Emessa fattura\" 2";
}

// A number and series longer than six characters ("999997/N", "99999/N")
// are printed whole over the blanks of their seven columns, smaller, and end
// before the blank that precedes the date; shorter ones stay in the line.
TEST_F(Brogliaccio, ALongNumberKeepsItsSeriesAndABlankBeforeTheDate)
{
    // "999997/N" has eight characters and "99999/N" seven, both over the limit of six. 999998 with
    // a blank series has exactly six and is the case that stays in the line.
    documento({.numero = 999997, .serie = u"N"_s});
    documento({.numero = 99999, .serie = u"N"_s});
    documento({.numero = 999998});
    const printer::Page &p = stampa({.perCliente = false}).pages.at(0);
    for (const char *numero : {"999997/N", "99999/N"}) {
        SCOPED_TRACE(numero);
        const printer::TextItem *n = p.findText(QString::fromLatin1(numero));
        ASSERT_NE(n, nullptr) << testiPagina(p).join(u'\n').toStdString();
        const printer::TextItem *linea = nullptr;
        // The number is a separate text, so its document line is found by height: a text starting
        // with the customer code, less than 1 mm above or below it.
        for (const printer::TextItem *t : p.texts())
            if (t != n && t->text.startsWith(u"000001"_s) && qAbs(t->y - n->y) < 1)
                linea = t;
        ASSERT_NE(linea, nullptr);
        // The line keeps the seven columns blank, so the smaller number is not drawn over other
        // characters and the date stays in its place.
        EXPECT_EQ(linea->text.mid(35, 7), QString(7, u' '));
        EXPECT_EQ(linea->text.mid(42, 10), u"05/03/2025"_s);
        EXPECT_LT(n->font.size, linea->font.size);
        // Six columns from the 36th: the seventh, before the date, stays blank.
        const double colonna = printer::textWidthMm(linea->font, u"0"_s);
        // The position follows from the width of one character, which assumes a fixed-width font.
        // The small tolerance absorbs rounding.
        EXPECT_GE(n->x, linea->x + 35 * colonna - 1e-3);
        EXPECT_LE(n->x + printer::textWidthMm(n->font, n->text), linea->x + 41 * colonna + 1e-3);
    }
    const QStringList righe = corpo(p);
    ASSERT_FALSE(righe.isEmpty());
    // Thirty-five characters, the six digits, one blank, then the date: the number is still part
    // of the line itself.
    EXPECT_GE(righe.indexOf(QRegularExpression(u"^.{35}999998 05/03/2025 .*"_s)), 0) << righe.join(u'\n').toStdString();
    if (const QString cartella = qEnvironmentVariable("KN_PNG_DIR"); !cartella.isEmpty())
        printer::savePagePng(stampante_->Documento(), 0, cartella + u"/brogliaccio_numeri.png"_s, 150);
}

TEST_F(Brogliaccio, SelectionsInCustomerOrderAndByDocument)
{
    documento({.numero = 5, .cliente = u"000001"_s});
    documento({.numero = 12, .cliente = u"000001"_s});
    documento({.numero = 9, .cliente = u"000002"_s});
    documento({.numero = 10, .cliente = u"000002"_s});
    documento({.numero = 10, .serie = u"B"_s, .cliente = u"000003"_s, .data = QDate(2025, 4, 1)});
    auto numeri = [this](const ::Brogliaccio::Selezioni &s) {
        // Keeps the lines of 94 characters, which are the documents; the rule of dashes and the
        // totals line have 92.
        QStringList n;
        for (const QString &r : corpo(stampa(s).pages.at(0)))
            if (r.size() == 94)
                n << r.mid(35, 7).trimmed();
        return n;
    };
    // Customer order puts 12 of customer 000001 before 10 of customer 000002. The limit compares
    // numbers, not text, or 5 and 9 would pass as greater than "10".
    EXPECT_EQ(numeri({.perCliente = true, .daNumero = 10}), (QStringList{u"12"_s, u"10"_s, u"10/B"_s}));
    EXPECT_EQ(numeri({.perCliente = false, .daNumero = 10}), (QStringList{u"10"_s, u"10/B"_s, u"12"_s}));
    // A series narrows the selection to its own documents, so the 10 without series drops out.
    EXPECT_EQ(numeri({.perCliente = false, .daNumero = 10, .serie = u"B"_s}), (QStringList{u"10/B"_s}));
    EXPECT_EQ(numeri({.perCliente = true, .aNumero = 9}), (QStringList{u"5"_s, u"9"_s}));
    // The other documents carry the default date of 5 March, one day too early.
    EXPECT_EQ(numeri({.daData = QDate(2025, 3, 6)}), (QStringList{u"10/B"_s}));
    // The last date is included, and with no order given the result is in customer order.
    EXPECT_EQ(numeri({.aData = QDate(2025, 3, 5), .causale = u"001"_s}),
              (QStringList{u"5"_s, u"12"_s, u"9"_s, u"10"_s}));
}

TEST_F(Brogliaccio, RowsArePrintedInTheirOrderPastAGapInTheirNumbers)
{
    documento({.numero = 7});
    // Written out of order and without a row 2, so the expected 0, 1, 3 shows both the sorting and
    // that a gap does not end the printing.
    for (int n : {3, 0, 1})
        riga(7, u" "_s, n);
    // With the row heading skipped, the first entry is the document line, the next three are its
    // rows and the fifth is the rule.
    const QStringList righe = corpo(stampa({.righe = true}).pages.at(0), true);
    ASSERT_GE(righe.size(), 5);
    EXPECT_EQ(righe[1], u"ART0 VITE INOX                      NR         12,500          1,234 10,000  5,000 022 3,000 "_s);
    EXPECT_TRUE(righe[2].startsWith(u"ART1 "_s));
    EXPECT_TRUE(righe[3].startsWith(u"ART3 "_s));
    EXPECT_EQ(righe[4], QString(92, u'-'));
}

TEST_F(Brogliaccio, TotalsAreInTheAccountCurrencyAndCreditNotesAdd)
{
    TestCompany::clearTable(u"Fatture"_s);
    documento({.numero = 1, .spese = 10, .totale = 100}, u"Fatture"_s);
    // At rate 2 the document counts for half: 50 of total and 7,50 of expenses.
    documento({.numero = 2, .cambio = 2.0, .spese = 10, .totale = 100}, u"Fatture"_s);
    // A rate of 0 does not divide: the 40 is added as it is.
    documento({.numero = 3, .cambio = 0.0, .spese = 0, .totale = 40}, u"Fatture"_s);
    // Has no exchange rate or expenses either, and its 60 is added, not subtracted.
    TestCompany::addRow(u"Fatture"_s, {{u"Numero"_s, 4}, {u"Serie"_s, u" "_s}, {u"Tipo documento"_s, u"NOTA CREDITO"_s},
                                       {u"Totale Documento"_s, vb::Currency(60)}, {u"Codice Cliente"_s, u"000001"_s}});
    const QStringList righe = corpo(stampa({.ddt = false}).pages.at(0));
    // Expenses are 15 + 7,50 = 22,50 and totals 100 + 50 + 40 + 60 = 250,00. The 39 blanks bring
    // both amounts under their columns at 66 and 78.
    EXPECT_EQ(righe.last(), QString(39, u' ') + u"TOTALI DOCUMENTI: EUR      "_s + u"      22,50"_s + u' ' + u"        250,00"_s);
    EXPECT_EQ(righe[righe.size() - 2], QString(92, u'-'));

    // Three dollar invoices of 100 at the rate 3: 33,33 each in the account
    // currency, and the totals add those (99,99, not 100,00).
    TestCompany::clearTable(u"Fatture"_s);
    // The expenses come to 15 / 3 = 5,00 for each invoice, so they add up to 15,00 without a
    // rounding difference.
    for (qint64 n = 1; n <= 3; ++n)
        documento({.numero = n, .valuta = u"03"_s, .cambio = 3.0, .spese = 10, .totale = 100}, u"Fatture"_s);
    EXPECT_EQ(corpo(stampa({.ddt = false}).pages.at(0)).last(),
              QString(39, u' ') + u"TOTALI DOCUMENTI: EUR      "_s + u"      15,00"_s + u' ' + u"         99,99"_s);
}

TEST_F(Brogliaccio, APageHoldsItsLinesAndTheNextOneFollowsTheFooter)
{
    // Two more than the 68 documents a page holds, so the second page is short.
    for (int n = 1; n <= 70; ++n)
        documento({.numero = n});
    const printer::Document &d = stampa({.perCliente = false});
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList uno = corpo(d.pages[0]), due = corpo(d.pages[1]);
    // The 68 documents are followed by the rule and the line announcing the next page.
    ASSERT_EQ(uno.size(), 68 + 2);
    EXPECT_EQ(uno[67].mid(35, 7).trimmed(), u"68"_s);
    EXPECT_EQ(uno[68], QString(92, u'-'));
    EXPECT_EQ(uno[69], FunzioniComuni::RigaElaborataPresso(false) + u"   Segue ---> "_s);
    EXPECT_EQ(due[0].mid(35, 7).trimmed(), u"69"_s);
    // The first document sits at the same height on both pages, so the heading takes the same
    // space on each.
    EXPECT_NEAR(d.pages[1].findText(due[0])->y, d.pages[0].findText(uno[0])->y, 1e-6);
}

TEST_F(Brogliaccio, TheGoldenPagesWithAndWithoutRows)
{
    documento({.numero = 12, .serie = u"A"_s, .valuta = u"03"_s, .spese = 10, .totale = 1234.5, .emessa = 1});
    documento({.numero = 13, .cliente = u"000002"_s, .ragioneSociale = u"BIANCHI SRL"_s, .totale = 99.9});
    for (int n : {0, 1})
        riga(12, u"A"_s, n);
    riga(13, u" "_s, 0);
    // Compared before the second print, which replaces the printer that owns this document.
    const printer::Document &senza = stampa({.daData = QDate(2025, 1, 1), .daNumero = 10, .serie = u""_s});
    ASSERT_EQ(senza.pageCount(), 1);
    confrontaGolden(senza, 0, u"brogliaccio.txt"_s);
    // Same documents with their rows and in document order, so the other heading and layout are
    // covered too.
    const printer::Document &con = stampa({.righe = true, .perCliente = false});
    ASSERT_EQ(con.pageCount(), 1);
    confrontaGolden(con, 0, u"brogliaccio_righe.txt"_s);
}

TEST_F(Brogliaccio, NothingToPrintAndAnEmptyTable)
{
    // With no documents in the table the message is about the archive, and no selection is
    // involved.
    stampa({});
    EXPECT_FALSE(stampato_);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Archivio vuoto."_s});
    documento({.numero = 1});
    // Empties the recorded messages, so the count below covers the second print alone.
    prompter.clear();
    // The table now has document 1 but the selection starts at 2, which gives a different message,
    // with a warning icon and one beep.
    stampa({.daNumero = 2});
    EXPECT_FALSE(stampato_);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Nessun dato da stampare"_s);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Stampa brogliaccio D.d.T."_s);
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(Brogliaccio, TheWindowPrintsFromItsFieldsAndSendsTheDocument)
{
    documento({.numero = 3});
    // Passes the number limit typed below but has another causal, so it is the causal field that
    // keeps it out.
    documento({.numero = 4, .causale = u"002"_s});
    // Declared before the window is opened, so that it is in place when the print button is
    // clicked.
    StampanteRegistrata stampante;
    apri([this](frmStampaBrogliaccio *f) {
        EXPECT_EQ(f->Caption(), u"Stampa brogliaccio D.d.T."_s);
        EXPECT_TRUE(f->optDDT->isChecked());
        EXPECT_TRUE(f->optPerCliente->isChecked());
        EXPECT_FALSE(f->chkStampaRighe->isChecked());
        QTest::mouseClick(f->optFatture, Qt::LeftButton);
        EXPECT_EQ(f->Caption(), u"Stampa brogliaccio Fatture/Note Credito"_s);
        QTest::mouseClick(f->optDDT, Qt::LeftButton);
        digita(f->txtDaData, u"01012025"_s);
        EXPECT_EQ(principale.Pannello(1), u" Digitare la data iniziale dei documenti da stamapare"_s);
        digita(f->txtSerie, u"a1"_s);
        // Still lower case while the field has the focus; it reads "A" below, once typing has
        // moved on to the next field.
        EXPECT_EQ(f->txtSerie->text(), u"a"_s) << "one letter";
        digita(f->txtDaNumeroDocumento, u"x2"_s);
        EXPECT_EQ(f->txtDaNumeroDocumento->text(), u"2"_s) << "digits only";
        EXPECT_EQ(f->txtSerie->text(), u"A"_s);
        // Cleared again, because document 3 has a blank series and "A" would leave it out.
        digita(f->txtSerie, QString());
        // The causal: an unknown code refused, a known one described.
        digita(f->txtCodiceCausale, u"9"_s);
        EXPECT_EQ(principale.Pannello(1), u" Codice della causale di magazzino per il  movimento mag. - F4 = Lista"_s);
        // Tab starts the check. The refused code is still padded to three digits, and the focus
        // stays in the field for another try.
        QTest::keyClick(f->txtCodiceCausale, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Codice causale di magazzino non in archivio!"_s);
        EXPECT_EQ(prompter.shown[0].title, u"STAMPA BROGLIACCIO - Codice causale"_s);
        EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceCausale);
        EXPECT_EQ(f->txtCodiceCausale->text(), u"009"_s);
        digita(f->txtCodiceCausale, u"1"_s);
        QTest::keyClick(f->txtCodiceCausale, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(f->txtCodiceCausale->text(), u"001"_s);
        EXPECT_EQ(f->txtDescrizioneCausale->text(), u"VENDITA"_s);
        // The answer is prepared before the click, which does not return to the test while the
        // dialog is waiting.
        scegliStampante();
        clicca(f->cmdStampa);
        QApplication::processEvents();
        EXPECT_EQ(f->stbStato.Pannello(), u"Elaborazione completata - stampa in corso"_s);
    });
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Page &p = stampante.stampe[0].pages.at(0);
    // Limits left blank are spelled out as "Ultima" and "Ultimo", and the cleared series prints
    // nothing after its label.
    EXPECT_NE(p.findText(u"Da Data:01/01/2025  A Data:Ultima  Da num. doc.:2  A num.doc.:Ultimo  Serie:"_s), nullptr);
    const QStringList righe = corpo(p);
    // One document, the rule and the totals.
    ASSERT_EQ(righe.size(), 3) << righe.join(u'\n').toStdString();
    EXPECT_EQ(righe[0].mid(35, 7).trimmed(), u"3"_s);
    // The hint of the last field is gone from the main window once the day book window is closed.
    EXPECT_EQ(principale.Pannello(1), u"Pronto"_s);
}

TEST_F(Brogliaccio, APrinterErrorDiscardsTheDocument)
{
    documento({.numero = 3});
    // Fails at the moment of printing, so the document has already been composed and the error can
    // come only from the printer.
    struct Guasta : StampanteRegistrata {
        Result print(const printer::Document &, int, int, bool, QWidget *) override { return Result::Failed; }
    } stampante;
    apri([](frmStampaBrogliaccio *f) {
        scegliStampante();
        clicca(f->cmdStampa);
        QApplication::processEvents();
    });
    // Exactly one message, titled like the window, so the failure is reported once.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Errore sulla stampante!"_s);
    EXPECT_EQ(prompter.shown[0].title, u"Stampa brogliaccio D.d.T."_s);
}
