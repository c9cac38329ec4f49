// Transport documents, orders, commitments and offers: recorded pages
// against the golden files, texts inside their paper and columns, page
// breaks, prices by the counterparty, discounts, transport variables, the
// offer's net prices and footer, and the print frame's rows for these
// procedures (nothing written back, the window kept when asked).
#include "fixture.h"
#include "Contesto.h"

namespace {

using namespace Qt::Literals::StringLiterals;
using docprint::Esito;

// A document of `righe` rows, the one at `conSeconda` (from 1) with a second
// description; a destination, a carrier and pick-up time and date.
docprint::DocumentoInStampa documentoDiProva(const QString &docVe, int righe, int conSeconda)
{
    docprint::DocumentoInStampa d = fatturaDiProva(docVe, righe, conSeconda);
    // Any type other than DDT or ORDINE gets the commitment's caption, offers included, since they
    // are passed in as IMPEGNO. The caption matters beyond the page: tests further down compare it
    // with the titles of the message boxes.
    d.Caption = docVe == u"DDT"_s ? u"Documento di trasporto"_s
                : docVe == u"ORDINE"_s ? u"Ordine a fornitore"_s
                                       : u"Impegno da cliente"_s;
    d.Testi.insert(u"txtCodCausale"_s, u"01"_s);
    d.Testi.insert(u"txtDesCausale"_s, u"Vendita"_s);
    d.Testi.insert(u"txtDesMezzo"_s, u"Mezzo del vettore"_s);
    d.Testi.insert(u"txtCodDest"_s, u"001"_s);
    d.Testi.insert(u"txtIndirizzoDest"_s, u"Via Magazzino 4"_s);
    d.Testi.insert(u"txtCapDest"_s, u"20099"_s);
    d.Testi.insert(u"txtLocalitàDest"_s, u"Sesto San Giovanni"_s);
    d.Testi.insert(u"txtProvinciaDest"_s, u"MI"_s);
    d.Testi.insert(u"txtCodiceCausale"_s, u""_s);
    // Dates alternate so that both forms reach the layouts: rows 1, 3, 5 keep the empty input
    // mask, rows 2, 4, 6 carry a real date. A one-row document therefore has no date unless the
    // test sets one.
    for (int i = 0; i < d.Righe.size(); ++i)
        d.Righe[i].DataEvasione = i % 2 ? u"15/02/2025"_s : u"__/__/____"_s;
    return d;
}

// Base fixture of every test here: `stampa` runs one procedure against the fake window `f` and
// hands back the recorded document, which the static helpers then search by position or by
// wording. The window and the job are members, so what a print leaves in them can be inspected
// after the call.
class Documenti : public StampaFatture {
protected:
    void SetUp() override
    {
        StampaFatture::SetUp();
        parametro(u"Stampare intestazione ditta"_s, u"1"_s);
        // Customer 000001 starts with DDT prices switched on; PrezziDelDdtDallaControparte turns
        // this flag off and on again around its checks.
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Stampa prezzi in DDT] = True WHERE [Codice Cliente] = '000001'"_s);
    }
    // The document printed into a job of the test, on paper of `w` x `h` mm.
    const printer::Document &stampa(const docprint::DocumentoInStampa &doc, const QString &procedura,
                                    QSizeF carta = QSizeF(210, 297))
    {
        // The document is copied into the window, so callers may pass a temporary. Clearing
        // `chiamate` leaves only this print's calls in it, which is what Offerta compares at its
        // end.
        f.doc = doc;
        f.doc.Stato.NoPrompt = true;
        f.chiamate.clear();
        // This destroys the job of the previous call, so a reference returned earlier by `stampa`
        // is valid only until the next one. A test that needs two documents must finish with the
        // first before printing the second.
        t = std::make_unique<clsTiplex>();
        t->Superficie().setPaperSize(carta);
        // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value
        // and cannot be used in a function that returns one. After a failed print the caller still
        // receives whatever was recorded.
        EXPECT_EQ(docprint::StampaProcedura(procedura, f, t.get()), Esito::Stampato) << procedura.toStdString();
        return t->Documento();
    }
    // The texts of page `p` (from 1) drawn at `x`, `y`.
    static QStringList testiA(const printer::Document &d, int p, double x, double y)
    {
        // Page `p` must exist, as it is used as an index after subtracting 1. Positions match
        // within 0.01 mm and texts come back untrimmed in drawing order, so comparing with a
        // one-element list also proves that nothing else was drawn at that spot.
        QStringList t;
        for (const printer::Item &i : d.pages[size_t(p - 1)].items)
            if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && qAbs(ti->x - x) < 0.01 && qAbs(ti->y - y) < 0.01)
                t << ti->text;
        return t;
    }
    // Searches pages and items in order for an exact match, spaces included, and returns the first
    // one or nullptr. If the same wording occurs twice, the caller has to check the position to
    // know which item it got. The pointer belongs to the document and dies with the job.
    static const printer::TextItem *primo(const printer::Document &d, const QString &testo)
    {
        for (const printer::Page &p : d.pages)
            for (const printer::Item &i : p.items)
                if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && ti->text == testo)
                    return ti;
        return nullptr;
    }
    // Where a text ends, in millimetres, in its own font.
    static double fine(const printer::TextItem &t)
    {
        // Holds for texts whose `x` is their left edge. The width is measured in the item's own
        // font, so a text that was set smaller to fit is measured at that smaller size.
        return t.x + printer::textWidthMm(t.font, t.text);
    }

    // The window outlives single prints: its `stampa` settings carry over from one call to the
    // next within a test, while `doc` and `chiamate` are replaced by the `stampa` helper.
    FinestraFinta f;
    std::unique_ptr<clsTiplex> t;
};

// Width by height in millimetres. kModuli goes with paper code 'P' and is 5 mm wider and 8 mm
// taller than A4.
const QSizeF kA4(210, 297), kModuli(215, 305), kA5(148, 210);

TEST_F(Documenti, PagineComeAttese)
{
    // `codice` is written as an SQL literal with its own quotes, which is why another table can
    // pass a bare Null. `perPagina` is the number of body lines page 1 holds in that layout.
    struct Caso {
        const char *golden, *docVe, *campo, *codice, *procedura, *mezzo;
        int perPagina;
        QSizeF carta;
    };
    const Caso casi[] = {
        {"golden/ddt_B.txt", "DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard", "2", 43, kA4},
        {"golden/ddt_P.txt", "DDT", "Tipo foglio stampa DDT", "'P'", "Stampa_Ddt_Standard", "0", 51, kModuli},
        {"golden/ddt_A5.txt", "DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5", "2", 24, kA5},
        {"golden/DDT.txt", "DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica", "2", 28, kA4},
        {"golden/ordine_B.txt", "ORDINE", "Tipo foglio stampa Ordini", "'B'", "Stampa_Ordini_Impegni_Standard", "2", 48, kA4},
        {"golden/impegno_P.txt", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Ordini_Impegni_Standard", "1", 51, kModuli},
        {"golden/ORDINE.txt", "ORDINE", "Tipo foglio stampa Ordini", "'X'", "Stampa_Ordini_Impegni_Parametrica", "2", 28, kA4},
        {"golden/offerta_B.txt", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", "Stampa_Offerte_Standard", "2", 48, kA4},
        {"golden/offerta_P.txt", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", "Stampa_Offerte_Standard", "2", 51, kModuli},
    };
    // With `perPagina` 43 the document has 45 rows: row 43 takes the last line of page 1, and its
    // second description goes to page 2 ahead of rows 44 and 45. Each case thus splits a row
    // across the break and must give exactly two pages.
    for (const Caso &c : casi) {
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        // The last line of page 1 has a second description that goes to page 2.
        docprint::DocumentoInStampa d = documentoDiProva(QString::fromLatin1(c.docVe), c.perPagina + 2, c.perPagina);
        d.Testi[u"txtFlagMezzo"_s] = QString::fromLatin1(c.mezzo);
        // Only the user-defined order is printed as a supplier's document. The test is on the
        // golden file's name and not on the type, so the standard order keeps the counterparty
        // that the base document came with.
        if (QString::fromLatin1(c.golden) == u"golden/ORDINE.txt"_s)
            d.Stato.TipoControparte = u"F"_s;
        d.Stato.OFFOggetto = u"Fornitura quadri elettrici"_s;
        d.Stato.OFFAttenzione = u"Ing. Carlo Verdi"_s;
        d.Stato.OFFConsegna = u"Entro 30 giorni dall'ordine"_s;
        const printer::Document &doc = stampa(d, QString::fromLatin1(c.procedura), c.carta);
        EXPECT_EQ(doc.pageCount(), 2) << c.golden;
        EXPECT_TRUE(pagine::UgualeAlGolden(doc, QString::fromLatin1(c.golden)));
        // Comparing with an empty list, instead of checking a flag, makes a failure print the very
        // texts that leave the paper.
        EXPECT_EQ(pagine::TestiFuoriCarta(doc), QStringList()) << c.golden;
        // The two checks pin both sides of the break: the carried-over description must be on page
        // 2 and the continuation mark on page 1. The mark's leading space is part of its wording.
        EXPECT_EQ(paginaDi(doc, u"Seconda descrizione riportata"_s), 2) << c.golden;
        EXPECT_EQ(paginaDi(doc, u" Segue --->"_s), 1) << c.golden;
    }
}

// Rows of the widest texts end before their column lines.
TEST_F(Documenti, RigheDentroLeColonne)
{
    parametro(u"Tipo foglio stampa DDT"_s, u"'5'"_s);
    docprint::DocumentoInStampa d = documentoDiProva(u"DDT"_s, 1, 0);
    // Every field is filled to about its widest, and the whole row is replaced, so the date set by
    // documentoDiProva is lost and has to be given again on the next line for the date column to
    // be checked later.
    d.Righe[0] = riga(u"ABCDEFGHIJKLM"_s, u"Descrizione lunga trenta carat"_s, u"99999999,999"_s, u"9999999,99"_s,
                      u"022"_s, u"9999999,99"_s);
    d.Righe[0].DataEvasione = u"15/02/2025"_s;
    {
        const printer::Document &doc = stampa(d, u"Stampa_Ddt_B5"_s, kA5);
        struct Colonna {
            double x, linea;
        };
        // Each pair is where a text starts and the column line it must not reach: the code from 4
        // to 29.5, the description from 30.5 to 88.2. On this layout the first row lies at y 76.
        for (const auto &[x, linea] : {Colonna{4, 29.5}, Colonna{30.5, 88.2}}) {
            const QStringList testi = testiA(doc, 1, x, 76);
            ASSERT_EQ(testi.size(), 1) << x;
            // The item is looked up again by its wording, since testiA returns only strings. The
            // size check above guarantees that there is a text to look up.
            const printer::TextItem *ti = primo(doc, testi[0]);
            EXPECT_LT(fine(*ti), linea) << x << " " << testi[0].toStdString();
        }
        // The price between the column's lines at 111.4 and 130, ending where
        // its 13 columns from 105 end.
        const printer::TextItem *prezzo = nullptr;
        // The price is found by a range of `x`, because its left edge depends on its length and
        // font size. The quantity starts left of 111.4 and stays out of the range. The loop's `t`
        // hides the fixture's job of the same name.
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (qAbs(t->y - 76) < 1 && t->x > 111.4 && t->x < 130)
                prezzo = t;
        ASSERT_NE(prezzo, nullptr);
        // The expected right end is computed from the column's nominal size 9, whatever size the
        // price was given: 13 blanks of that font, measured from 105, mark where a right-aligned
        // price must stop.
        printer::Font nove = prezzo->font;
        nove.size = 9;
        EXPECT_NEAR(fine(*prezzo), 105 + printer::textWidthMm(nove, QString(13, u' ')), 0.01);
        // A quantity wider than its column is set smaller, between the
        // column's lines at 92.8 and 111.4, its right end where it was.
        const printer::TextItem *quantita = primo(doc, u"99.999.999,999"_s);
        // The row's 99999999,999 is printed with thousands separators as 99.999.999,999, which is
        // 14 characters; hence the 14 blanks of size 9 measured from 84.43 in the check of its
        // right end.
        ASSERT_NE(quantita, nullptr);
        EXPECT_GT(quantita->x, 92.8);
        EXPECT_LT(quantita->font.size, 9);
        printer::Font riga = quantita->font;
        riga.size = 9;
        EXPECT_NEAR(fine(*quantita), 84.43 + printer::textWidthMm(riga, QString(14, u' ')), 0.01);
    }
    {
        // The same row, still in a DDT document, goes through the order procedure on the default
        // A4, where the first row is at y 83. This call replaces the job, so the first block's
        // `doc` must not be used any more; the separate scopes see to that.
        const printer::Document &doc = stampa(d, u"Stampa_Ordini_Impegni_Standard"_s);
        struct Colonna {
            double x, linea;
        };
        // The price right of the line at 116, smaller, ending where its 13
        // columns from 114 end; the evasion date before the frame.
        const printer::TextItem *prezzo = nullptr;
        for (const printer::TextItem *t : doc.pages[0].texts())
            if (qAbs(t->y - 83) < 1 && t->x > 116 && t->x < 139)
                prezzo = t;
        ASSERT_NE(prezzo, nullptr);
        EXPECT_LT(prezzo->font.size, 9);
        printer::Font nove = prezzo->font;
        nove.size = 9;
        EXPECT_NEAR(fine(*prezzo), 114 + printer::textWidthMm(nove, QString(13, u' ')), 0.01);
        const QStringList testi = testiA(doc, 1, 180.5, 83);
        ASSERT_EQ(testi.size(), 1);
        EXPECT_LT(fine(*primo(doc, testi[0])), 200) << testi[0].toStdString();
        // The amount of twelve characters, wider than its column from 157, is set smaller.
        const printer::TextItem *importo = primo(doc, u"9.999.999,99"_s);
        // The row's price and amount are both 9999999,99, and `primo` returns the first item with
        // the wording. The check on `x` therefore also proves that the amount was found, as the
        // price lies between 116 and 139.
        ASSERT_NE(importo, nullptr);
        EXPECT_GT(importo->x, 157);
        EXPECT_LT(fine(*importo), 180);
    }
}

// Tries each layout at its limit: 43 rows fit one plain DDT page and a 44th opens page 2; the form
// takes 51, the A5 sheet 24, the plain order 48. Orders and offers share that limit of 48 on plain
// paper.
TEST_F(Documenti, SaltiPagina)
{
    struct Caso {
        const char *procedura, *docVe, *campo, *codice;
        int righe, conSeconda, pagine;
        QSizeF carta;
    };
    const Caso casi[] = {
        {"Stampa_Ddt_Standard", "DDT", "Tipo foglio stampa DDT", "'B'", 43, 0, 1, kA4},
        {"Stampa_Ddt_Standard", "DDT", "Tipo foglio stampa DDT", "'B'", 44, 0, 2, kA4},
        {"Stampa_Ddt_Standard", "DDT", "Tipo foglio stampa DDT", "'P'", 51, 0, 1, kModuli},
        {"Stampa_Ddt_Standard", "DDT", "Tipo foglio stampa DDT", "'P'", 52, 0, 2, kModuli},
        {"Stampa_Ddt_B5", "DDT", "Tipo foglio stampa DDT", "'5'", 24, 0, 1, kA5},
        {"Stampa_Ddt_B5", "DDT", "Tipo foglio stampa DDT", "'5'", 25, 0, 2, kA5},
        {"Stampa_Ordini_Impegni_Standard", "ORDINE", "Tipo foglio stampa Ordini", "'B'", 48, 0, 1, kA4},
        {"Stampa_Ordini_Impegni_Standard", "ORDINE", "Tipo foglio stampa Ordini", "'B'", 49, 0, 2, kA4},
        {"Stampa_Ordini_Impegni_Standard", "IMPEGNO", "Tipo foglio stampa Impegni", "'P'", 52, 0, 2, kModuli},
        {"Stampa_Offerte_Standard", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", 49, 0, 2, kA4},
    };
    for (const Caso &c : casi) {
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        const printer::Document &doc =
            stampa(documentoDiProva(QString::fromLatin1(c.docVe), c.righe, c.conSeconda), QString::fromLatin1(c.procedura), c.carta);
        EXPECT_EQ(doc.pageCount(), c.pagine) << c.procedura << " " << c.codice << " " << c.righe;
        // The last row's description ends in its own number, so with 44 rows "Articolo di prova
        // numero 44" must be found on page 2. The page count alone would also accept the row on
        // page 1 followed by an empty page.
        const QString ultima = u"Articolo di prova numero %1"_s.arg(c.righe);
        EXPECT_EQ(paginaDi(doc, ultima), c.pagine) << c.procedura << " " << c.righe;
    }
    // A5: twelve rows with a second description each fill one page; a 13th starts page 2.
    parametro(u"Tipo foglio stampa DDT"_s, u"'5'"_s);
    for (int righe : {12, 13}) {
        // Each row takes two lines here, so 12 rows fill the 24 lines of the A5 page and 13 rows
        // need 26. The 0 leaves the helper's single second description out, as the loop gives one
        // to every row.
        docprint::DocumentoInStampa d = documentoDiProva(u"DDT"_s, righe, 0);
        for (auto &r : d.Righe)
            r.Descrizione2 = u"Seconda"_s;
        EXPECT_EQ(stampa(d, u"Stampa_Ddt_B5"_s, kA5).pageCount(), righe == 12 ? 1 : 2);
    }
    // Page 2 of a standard DDT: the continuation at (172, 212.5), above the
    // row area's bottom line, the frame and page number again.
    parametro(u"Tipo foglio stampa DDT"_s, u"'B'"_s);
    const printer::Document &doc = stampa(documentoDiProva(u"DDT"_s, 44, 0), u"Stampa_Ddt_Standard"_s);
    // The position is compared with a list of exactly one text, so a mark drawn twice, or another
    // text on top of it, would fail as well.
    EXPECT_EQ(testiA(doc, 1, 172, 212.5), QStringList{u" Segue --->"_s});
    EXPECT_EQ(testiA(doc, 2, 182, 58), QStringList{u"2"_s});
    EXPECT_EQ(testiA(doc, 2, 4, 48), QStringList{u"Documento di Trasporto (D.d.T.)"_s});
}

TEST_F(Documenti, SaltiPaginaDelLayoutUtente)
{
    struct Caso {
        int righeCorpo, righe, conSeconda, pagine;
    };
    // The columns are the layout's body lines, the rows, the row with a second description and the
    // pages expected. Ten rows fill ten lines; a second description on row 5 makes eleven and a
    // second page. With no body lines at all, two rows are expected to end on three pages.
    const Caso casi[] = {{10, 10, 0, 1}, {10, 11, 0, 2}, {10, 10, 5, 2}, {0, 2, 0, 3}};
    for (const Caso &c : casi) {
        // The limit is stored in the layout's own record and must be changed before the print. The
        // paper code is not needed, because the procedure is called by its name and not chosen
        // through ProceduraDiDocumento.
        db.Execute(u"UPDATE [Stampe parametriche elenco] SET RigheCorpo = %1 WHERE NomeStampa = 'DDT'"_s.arg(c.righeCorpo));
        const printer::Document &doc =
            stampa(documentoDiProva(u"DDT"_s, c.righe, c.conSeconda), u"Stampa_Ddt_Parametrica"_s);
        EXPECT_EQ(doc.pageCount(), c.pagine) << c.righeCorpo << " " << c.righe << " " << c.conSeconda;
    }
}

// Prices by the counterparty's "Stampa prezzi in DDT", read at each print;
// a counterparty missing from its registry gets none, whatever the last
// print showed.
TEST_F(Documenti, PrezziDelDdtDallaControparte)
{
    parametro(u"Tipo foglio stampa DDT"_s, u"'B'"_s);
    // Prints a one-row DDT for the given customer and tells whether "10,00" occurs anywhere in its
    // text, which stands for the row's price being shown.
    auto prezzoStampato = [&](const QString &cliente, const QString &procedura, QSizeF carta) {
        docprint::DocumentoInStampa d = documentoDiProva(u"DDT"_s, 1, 0);
        d.Testi[u"txtCodiceCliente"_s] = cliente;
        const printer::Document &doc = stampa(d, procedura, carta);
        return pagine::Testo(doc).contains(u"10,00"_s);
    };
    for (const auto &[procedura, carta] : {std::pair{u"Stampa_Ddt_Standard"_s, kA4}, std::pair{u"Stampa_Ddt_B5"_s, kA5}}) {
        // Old messages are dropped so that message 0, checked below, is the one raised in this
        // pass. The reply for the missing customer has to be queued before the print that asks for
        // it.
        prompter.clear();
        EXPECT_TRUE(prezzoStampato(u"000001"_s, procedura, carta)) << procedura.toStdString();
        prompter.answer(forms::vbOK);
        EXPECT_FALSE(prezzoStampato(u"999999"_s, procedura, carta)) << procedura.toStdString();
        EXPECT_TRUE(Messaggio(prompter, 0, u"Codice cli/for non in archivio."_s, forms::vbExclamation,
                              u"Documento di trasporto"_s));
        // The print just before showed prices and had this setting on in the same window, so a
        // false value here proves that it is worked out again and not carried over.
        EXPECT_FALSE(f.stampa.StampaPrezziDDT);
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Stampa prezzi in DDT] = False WHERE [Codice Cliente] = '000001'"_s);
        EXPECT_FALSE(prezzoStampato(u"000001"_s, procedura, carta)) << procedura.toStdString();
        // The flag is put back because the next pass of the loop, and the user-defined layout
        // after it, both begin by expecting the price to be printed.
        db.Execute(u"UPDATE [Anagrafica Clienti] SET [Stampa prezzi in DDT] = True WHERE [Codice Cliente] = '000001'"_s);
    }
    // The user-defined layout asks the registry too.
    EXPECT_TRUE(prezzoStampato(u"000001"_s, u"Stampa_Ddt_Parametrica"_s, kA4));
    EXPECT_FALSE(prezzoStampato(u"999999"_s, u"Stampa_Ddt_Parametrica"_s, kA4));
}

TEST_F(Documenti, ScontiDelleRighe)
{
    struct Caso {
        const char *s1, *s2, *atteso;
    };
    // A zero or empty first discount is left out but the plus of the second stays, so 0 and 5 give
    // "+5". A negative second discount brings its own sign: 10 and -5 give "10-5".
    for (const Caso &c : {Caso{"10", "", "10"}, Caso{"0", "5", "+5"}, Caso{"10", "5", "10+5"}, Caso{"10", "-5", "10-5"},
                          Caso{"", "", ""}}) {
        docprint::RigaStampa r;
        r.Sconto1 = QString::fromLatin1(c.s1);
        r.Sconto2 = QString::fromLatin1(c.s2);
        EXPECT_EQ(docprint::ScontiRiga(r), QString::fromLatin1(c.atteso)) << c.s1 << "/" << c.s2;
    }
    // The foot's chain: no "10--5" nor "10+-3".
    parametro(u"Tipo foglio stampa Ordini"_s, u"'B'"_s);
    struct Piede {
        const char *c1, *c2, *pag, *atteso;
    };
    // Three discounts are joined here, the customer's two and the payment's. Empty and zero ones
    // are skipped, and the first one left has no sign in front: "", 0 and 3 give "3", unlike the
    // row's "+5". With 10, 0 and -3 the result is "10-3".
    for (const Piede &c : {Piede{"10", "5", "2", "10+5+2"}, Piede{"", "0", "3", "3"}, Piede{"10", "-5", "0", "10-5"},
                           Piede{"10", "0", "-3", "10-3"}}) {
        docprint::DocumentoInStampa d = documentoDiProva(u"ORDINE"_s, 1, 0);
        d.Testi[u"txtScontoCliente"_s] = QString::fromLatin1(c.c1);
        d.Testi[u"txtScontoCliente2"_s] = QString::fromLatin1(c.c2);
        d.Testi[u"txtScontoPagamento"_s] = QString::fromLatin1(c.pag);
        EXPECT_EQ(testiA(stampa(d, u"Stampa_Ordini_Impegni_Standard"_s), 1, 43, 236), QStringList{QString::fromLatin1(c.atteso)});
    }
}

// The user-defined layouts' transport variables by the carriage flag, and
// the supplier's reorder code only on a supplier document.
TEST_F(Documenti, VariabiliDiTrasportoERiordino)
{
    for (const char *nome : {"DDT", "ORDINE"})
        for (const char *v : {"OraRif", "DataRif", "DesMezzo", "Mezzo", "CodiceVettore", "LocVettore", "OraRifVettore",
                              "DataRifVettore", "CodiceRiordino"}) {
            // Any field of the same name already in the layout is removed first, so that each
            // variable is placed once. All of them go to x 10, the position by which `valori`
            // picks them out; only CodiceRiordino is a body field, printed with the rows.
            db.Execute(u"DELETE FROM [Stampe parametriche campi] WHERE NomeStampa = '%1' AND NomeCampo = '%2'"_s.arg(
                QString::fromLatin1(nome), QString::fromLatin1(v)));
            db.Execute(u"INSERT INTO [Stampe parametriche campi] (NomeStampa, NomeCampo, x, Y, CampoCorpo, NomeCarattere, "
                       "Dimensione, Grassetto, Italico, Allineamento, Lunghezza, Maschera) VALUES ('%1', '%2', 10, 280, %3, "
                       "'Courier New', 8, False, False, 0, 0, '')"_s
                           .arg(QString::fromLatin1(nome), QString::fromLatin1(v),
                                QLatin1String(v) == QLatin1String("CodiceRiordino") ? u"True"_s : u"False"_s));
        }
    // The carrier's town line is read from the supplier registry: these three fields are what
    // comes out as "20831 Seregno MB" when the goods travel by carrier.
    db.Execute(u"UPDATE [Anagrafica Fornitori] SET CAP = '20831', [Località] = 'Seregno', Provincia = 'MB' WHERE [Codice Cliente] = '000001'"_s);
    // Returns the trimmed texts at x 10 on page 1 for a carriage flag. They come in the order the
    // procedure draws them, not in that of the fields inserted above. The counterparty defaults to
    // a customer, which keeps the reorder code out of the transport checks.
    auto valori = [&](const QString &procedura, const QString &docVe, const QString &flag, const QString &controparte = u"C"_s) {
        docprint::DocumentoInStampa d = documentoDiProva(docVe, 1, 0);
        d.Testi[u"txtFlagMezzo"_s] = flag;
        d.Stato.TipoControparte = controparte;
        QStringList testi;
        const printer::Document &doc = stampa(d, procedura);
        for (const printer::Item &i : doc.pages[0].items)
            if (const auto *ti = std::get_if<printer::TextItem>(&i); ti && qAbs(ti->x - 10) < 0.01)
                testi << ti->text.trimmed();
        return testi;
    };
    const QString ddt = u"Stampa_Ddt_Parametrica"_s, ord = u"Stampa_Ordini_Impegni_Parametrica"_s;
    // The DDT's "DesMezzo" is the means of transport; the order's the one who carries.
    EXPECT_EQ(valori(ddt, u"DDT"_s, u"0"_s),
              (QStringList{u"Mezzo del vettore"_s, u"10.15"_s, u"31/01/2025"_s, u"Consegna o inizio trasporto a mezzo Cedente"_s}));
    // Flag 2 adds the carrier's code and town to what flag 0 prints. Time and date appear once,
    // although the layout holds both the plain pair and the carrier's pair: only one of the two
    // pairs is filled.
    EXPECT_EQ(valori(ddt, u"DDT"_s, u"2"_s), (QStringList{u"Mezzo del vettore"_s, u"000001"_s, u"20831 Seregno MB"_s, u"10.15"_s, u"31/01/2025"_s,
                                                          u"Consegna o inizio trasporto a mezzo Vettore"_s}));
    EXPECT_EQ(valori(ord, u"ORDINE"_s, u"1"_s), (QStringList{u"Cessionario"_s, u"10.15"_s, u"31/01/2025"_s}));
    EXPECT_EQ(valori(ord, u"ORDINE"_s, u"2"_s), (QStringList{u"Vettore"_s, u"000001"_s, u"20831 Seregno MB"_s, u"10.15"_s,
                                                             u"31/01/2025"_s}));
    // A flag outside the known values leaves every transport field blank, the time and date
    // included, even though the document carries them.
    EXPECT_EQ(valori(ord, u"ORDINE"_s, u"9"_s), QStringList());
    // The reorder code: the supplier's own code of the article, on a supplier's document only.
    db.Execute(u"DELETE FROM [Stampe parametriche campi] WHERE NomeCampo <> 'CodiceRiordino' AND x = 10 AND Y = 280"_s);
    // The article gets supplier 000001 in its first supplier slot, with that supplier's code
    // RIO-77. The two checks that follow differ only in the counterparty type: "C" prints nothing,
    // "F" prints the code.
    db.Execute(u"INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione Articolo], [Codice Fornitore 1], "
               "[Codice Articolo Fornitore 1]) VALUES ('ART001', 'Articolo di prova', '000001', 'RIO-77')"_s);
    EXPECT_EQ(valori(ord, u"ORDINE"_s, u"0"_s, u"C"_s), QStringList());
    EXPECT_EQ(valori(ord, u"ORDINE"_s, u"0"_s, u"F"_s), QStringList{u"RIO-77"_s});
}

// The offer: prices net of every discount, the footer on pre-printed forms,
// the commitment left on screen and unflagged.
TEST_F(Documenti, Offerta)
{
    docprint::DocumentoInStampa d = documentoDiProva(u"IMPEGNO"_s, 2, 0);
    d.Righe[0] = riga(u"ART001"_s, u"Quadro elettrico"_s, u"2"_s, u"100"_s, u"022"_s, u"200,00"_s, u"10"_s);
    d.Righe[1] = riga(u"-D"_s, u"Riga descrittiva"_s, u""_s, u""_s, u""_s, u""_s);
    d.Testi[u"txtScontoCliente"_s] = u"5"_s;
    d.Testi[u"txtScontoCliente2"_s] = u""_s;
    d.Testi[u"txtScontoPagamento"_s] = u"2"_s;
    d.Stato.OFFConsegna = u"Entro 30 giorni"_s;
    // The discounts apply one after the other, not as a sum: 100 less 10% is 90, less 5% is 85.5,
    // less 2% is 83.79. The empty second customer discount changes nothing.
    EXPECT_NEAR(docprint::PrezzoNettoOfferta(d.Righe[0], d), 83.79, 1e-9);
    parametro(u"Tipo foglio stampa Impegni"_s, u"'P'"_s);
    const printer::Document &doc = stampa(d, u"Stampa_Offerte_Standard"_s, kModuli);
    // Asserted, since the next line takes element 0. The row prints the net price 83,79 and twice
    // that, 167,58, as its amount; the 200,00 held in the document row is not what appears. The
    // second row is 3 mm lower, at y 86.
    ASSERT_EQ(testiA(doc, 1, 126, 83).size(), 1);
    EXPECT_TRUE(testiA(doc, 1, 126, 83)[0].trimmed().startsWith(u"83,79"_s));
    EXPECT_TRUE(testiA(doc, 1, 149, 83)[0].trimmed().startsWith(u"167,58"_s));
    EXPECT_TRUE(testiA(doc, 1, 126, 86).isEmpty()) << "no price on a descriptive row";
    EXPECT_EQ(testiA(doc, 1, 155, 260).size(), 1);
    EXPECT_EQ(testiA(doc, 1, 5, 260).size(), 1);
    EXPECT_EQ(testiA(doc, 1, 5, 244), QStringList{u"003 Ric. bancaria 30 gg f.m."_s});
    EXPECT_EQ(testiA(doc, 1, 5, 252), QStringList{u"Entro 30 giorni"_s});
    EXPECT_EQ(f.chiamate, QStringList{u"Salva"_s}) << "no flag, no reset";
}

TEST_F(Documenti, TotaleQuantitaConRigheDescrittive)
{
    parametro(u"Tipo foglio stampa Ordini"_s, u"'B'"_s);
    docprint::DocumentoInStampa d = documentoDiProva(u"ORDINE"_s, 3, 0);
    d.Righe[1] = riga(u"-D"_s, u"Riga descrittiva"_s, u""_s, u""_s, u""_s, u""_s);
    // Row 1 keeps its quantity of 2 and this row has 3,5, so the foot must show 5,500. The
    // descriptive row between them has an empty quantity, which has to count as nothing instead of
    // stopping the sum.
    d.Righe[2].Quantita = u"3,5"_s;
    const printer::Document &doc = stampa(d, u"Stampa_Ordini_Impegni_Standard"_s);
    EXPECT_EQ(testiA(doc, 1, 7, 236), QStringList{u"5,500"_s});
}

// VAT number and tax code share the A5 box: both when they differ, once when equal.
TEST_F(Documenti, PartitaIvaECodiceFiscaleSuA5)
{
    struct Caso {
        const char *pi, *cf, *atteso;
    };
    parametro(u"Tipo foglio stampa DDT"_s, u"'5'"_s);
    for (const Caso &c : {Caso{"12345678901", "RSSMRA80A01F205X", "12345678901 / RSSMRA80A01F205X"},
                          Caso{"12345678901", "12345678901", "12345678901"}, Caso{"", "RSSMRA80A01F205X", "RSSMRA80A01F205X"}}) {
        docprint::DocumentoInStampa d = documentoDiProva(u"DDT"_s, 1, 0);
        d.Testi[u"txtPI"_s] = QString::fromLatin1(c.pi);
        d.Testi[u"txtCF"_s] = QString::fromLatin1(c.cf);
        const printer::Document &doc = stampa(d, u"Stampa_Ddt_B5"_s, kA5);
        // Both numbers form a single text joined by " / ", so the list must have exactly one
        // element. The joined form has 30 characters and must still end before 130, which leaves
        // it 62 mm from its start at 68.
        const QStringList testi = testiA(doc, 1, 68, 67);
        ASSERT_EQ(testi, QStringList{QString::fromLatin1(c.atteso)});
        EXPECT_LT(fine(*primo(doc, testi[0])), 130);
    }
}

// ---------------------------------------------------------------- the frame

class ProtocolloDocumenti : public Documenti {};

TEST_F(ProtocolloDocumenti, NienteScrittoDopoLaStampa)
{
    struct Caso {
        const char *procedura, *docVe, *campo, *codice;
        QStringList chiamate;
    };
    // `chiamate` is the exact sequence of calls the window must receive. Every print saves first;
    // the fixed layouts then reset and ask for series and number, the user-defined ones for the
    // series only, and the offer stops after the save.
    const Caso casi[] = {
        {"Stampa_Ddt_Standard", "DDT", "Tipo foglio stampa DDT", "'B'", {"Salva", "Azzera", "SerieNumero"}},
        {"Stampa_Ddt_B5", "DDT", "Tipo foglio stampa DDT", "'5'", {"Salva", "Azzera", "SerieNumero"}},
        {"Stampa_Ddt_Parametrica", "DDT", "Tipo foglio stampa DDT", "'X'", {"Salva", "Azzera", "Serie"}},
        {"Stampa_Ordini_Impegni_Standard", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", {"Salva", "Azzera", "SerieNumero"}},
        {"Stampa_Ordini_Impegni_Parametrica", "ORDINE", "Tipo foglio stampa Ordini", "'X'", {"Salva", "Azzera", "Serie"}},
        {"Stampa_Offerte_Standard", "IMPEGNO", "Tipo foglio stampa Impegni", "'B'", {"Salva"}},
    };
    for (const Caso &c : casi) {
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        f.doc = documentoDiProva(QString::fromLatin1(c.docVe), 3, 0);
        f.doc.Stato.Stampato = false;
        f.chiamate.clear();
        // No job is passed in these cases, so the print dialog comes up and needs a scripted
        // reply. The script lives for one pass of the loop, so a reply cannot be left over for the
        // next case.
        Copione copione;
        copione.poi(pagine::allaStampante());
        EXPECT_EQ(docprint::StampaProcedura(QString::fromLatin1(c.procedura), f), Esito::Stampato) << c.procedura;
        EXPECT_EQ(f.chiamate, c.chiamate) << c.procedura;
    }
    // The fake printer collects jobs over the whole loop, so this total proves one job for each
    // case.
    EXPECT_EQ(stampante.stampe.size(), std::size(casi));
}

TEST_F(ProtocolloDocumenti, SceltaDellaProcedura)
{
    struct Caso {
        const char *docVe, *campo, *codice, *procedura;
    };
    // Only 'X' and '5' lead a DDT away from the standard procedure; 'B', 'P', 'S' and 'K' all stay
    // with it, and so does a Null field, tried here on the commitment. An invoice with 'M' has a
    // procedure of its own.
    const Caso casi[] = {
        {"DDT", "Tipo foglio stampa DDT", "'B'", "Stampa_Ddt_Standard"},
        {"DDT", "Tipo foglio stampa DDT", "'P'", "Stampa_Ddt_Standard"},
        {"DDT", "Tipo foglio stampa DDT", "'S'", "Stampa_Ddt_Standard"},
        {"DDT", "Tipo foglio stampa DDT", "'K'", "Stampa_Ddt_Standard"},
        {"DDT", "Tipo foglio stampa DDT", "'X'", "Stampa_Ddt_Parametrica"},
        {"DDT", "Tipo foglio stampa DDT", "'5'", "Stampa_Ddt_B5"},
        {"ORDINE", "Tipo foglio stampa Ordini", "'P'", "Stampa_Ordini_Impegni_Standard"},
        {"ORDINE", "Tipo foglio stampa Ordini", "'X'", "Stampa_Ordini_Impegni_Parametrica"},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "'X'", "Stampa_Ordini_Impegni_Parametrica"},
        {"IMPEGNO", "Tipo foglio stampa Impegni", "Null", "Stampa_Ordini_Impegni_Standard"},
        {"FATTURA", "Tipo foglio stampa fatture", "'M'", "Stampa_Fatture_Master"},
    };
    for (const Caso &c : casi) {
        parametro(QString::fromLatin1(c.campo), QString::fromLatin1(c.codice));
        EXPECT_EQ(docprint::ProceduraDiDocumento(QString::fromLatin1(c.docVe)), QString::fromLatin1(c.procedura))
            << c.docVe << " " << c.codice;
    }
    // A Null paper field at the first print in a window: plain paper.
    parametro(u"Tipo foglio stampa DDT"_s, u"Null"_s);
    // The settings are emptied so that the "B" checked next comes from this print reading the Null
    // field, not from a value already held by the window.
    f.stampa = {};
    stampa(documentoDiProva(u"DDT"_s, 1, 0), u"Stampa_Ddt_Standard"_s);
    EXPECT_EQ(f.stampa.TipoFoglio, u"B"_s);
    EXPECT_EQ(paginaDi(t->Documento(), u"Documento di Trasporto (D.d.T.)"_s), 1) << "the frame is drawn";
    // "S" and "K" print on plain paper; an order follows its own field.
    parametro(u"Tipo foglio stampa DDT"_s, u"'K'"_s);
    // Orders and commitments get different codes on purpose: an order that read the commitments'
    // field would end up with "P" instead of "B".
    parametro(u"Tipo foglio stampa Impegni"_s, u"'P'"_s);
    parametro(u"Tipo foglio stampa Ordini"_s, u"'B'"_s);
    stampa(documentoDiProva(u"DDT"_s, 1, 0), u"Stampa_Ddt_Standard"_s);
    EXPECT_EQ(f.stampa.TipoFoglio, u"B"_s);
    stampa(documentoDiProva(u"ORDINE"_s, 1, 0), u"Stampa_Ordini_Impegni_Standard"_s);
    EXPECT_EQ(f.stampa.TipoFoglio, u"B"_s);
    stampa(documentoDiProva(u"IMPEGNO"_s, 1, 0), u"Stampa_Ordini_Impegni_Standard"_s, kModuli);
    EXPECT_EQ(f.stampa.TipoFoglio, u"P"_s);
}

// The user-defined DDT asks the destination before looking for its layout;
// the order's layout is looked for first. Either way a missing layout saves nothing.
TEST_F(ProtocolloDocumenti, LayoutUtenteMancanteOAnnullato)
{
    db.Execute(u"DELETE FROM [Stampe parametriche elenco] WHERE NomeStampa IN ('DDT', 'ORDINE')"_s);
    {
        f.doc = documentoDiProva(u"DDT"_s, 1, 0);
        prompter.answer(forms::vbOK);
        Copione copione;
        copione.poi(pagine::allaStampante());
        EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ddt_Parametrica"_s, f), Esito::Fallito);
        // One dialog shown together with the failure gives the order of steps: the destination was
        // accepted, and only then was the layout found missing. For the order below the count
        // stays at 0.
        EXPECT_EQ(copione.mostrate, 1) << "the destination came first";
        EXPECT_TRUE(Messaggio(prompter, 0, u"La stampa parametrica 'DDT' è inesistente."_s, forms::vbCritical,
                              u"Documento di trasporto"_s));
    }
    {
        prompter.clear();
        f.doc = documentoDiProva(u"ORDINE"_s, 1, 0);
        prompter.answer(forms::vbOK);
        Copione copione;
        EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ordini_Impegni_Parametrica"_s, f), Esito::Fallito);
        EXPECT_EQ(copione.mostrate, 0) << "no dialog before the check";
        EXPECT_TRUE(Messaggio(prompter, 0, u"La stampa parametrica 'ORDINE' è inesistente."_s, forms::vbCritical,
                              u"Ordine a fornitore"_s));
    }
    {   // The destination cancelled: nothing looked for, nothing saved.
        prompter.clear();
        f.doc = documentoDiProva(u"DDT"_s, 1, 0);
        Copione copione;
        // The layout is still missing in this block, so a cancelled result without any message
        // shows that the lookup was never reached.
        copione.poi(pagine::annulla());
        EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ddt_Parametrica"_s, f), Esito::Annullato);
        EXPECT_TRUE(prompter.shown.isEmpty());
    }
    // `chiamate` is not cleared between the three blocks, so this one check covers them all: not
    // even the save was called.
    EXPECT_TRUE(f.chiamate.isEmpty());
    EXPECT_TRUE(stampante.stampe.empty());
}

TEST_F(ProtocolloDocumenti, SalvataggioFallitoLasciaIlDocumento)
{
    parametro(u"Tipo foglio stampa DDT"_s, u"'5'"_s);
    f.doc = documentoDiProva(u"DDT"_s, 1, 0);
    // The window reports a failed save, and the Yes queued below tells the print to go on in spite
    // of it.
    f.salva = false;
    prompter.answer(forms::vbYes);
    Copione copione;
    copione.poi(pagine::allaStampante());
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ddt_B5"_s, f), Esito::Stampato);
    // After the failed save the page is printed, but the calls that normally follow, "Azzera" and
    // "SerieNumero", must not come, otherwise the unsaved document would be cleared from the
    // window.
    EXPECT_EQ(f.chiamate, QStringList{u"Salva"_s});
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Ho avuto problemi durante il salvataggio dei dati del documento. \rVuoi che continuo con il processo di stampa?"_s,
                          forms::vbYesNo | forms::vbExclamation, u"Documento di trasporto - Comando stampa"_s));
    EXPECT_EQ(stampante.stampe.size(), 1u);
}

// An error in the user-defined order print with a job passed in: the job
// is kept, with what was printed before, and the print fails.
TEST_F(ProtocolloDocumenti, ErroreConUnLavoroPassatoLoConserva)
{
    clsTiplex t;
    f.doc = documentoDiProva(u"ORDINE"_s, 3, 0);
    f.doc.Stato.NoPrompt = true;
    ASSERT_EQ(docprint::StampaProcedura(u"Stampa_Ordini_Impegni_Parametrica"_s, f, &t), Esito::Stampato);
    const size_t elementi = t.Documento().pages[0].items.size();
    // The failing print starts on page 2, so the item count taken from page 1 can show afterwards
    // that the earlier output was left alone.
    t.NewPage();
    struct Guasta : FinestraFinta {
        int istantanee = 0;
        // The layout's check reads the document once; the drawing's read fails.
        docprint::DocumentoInStampa Istantanea() override
        {
            // The counter is never reset, so one such window serves for a single print: the first
            // read succeeds, the second throws. This places the error after the save and before
            // anything is drawn.
            if (++istantanee > 1)
                throw vb::Errore(3260, u"Bloccato"_s);
            return doc;
        }
    } guasta;
    // The faulty window is a separate object with an empty document of its own, so it needs a
    // copy, which also brings NoPrompt along.
    guasta.doc = f.doc;
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ordini_Impegni_Parametrica"_s, guasta, &t), Esito::Fallito);
    EXPECT_EQ(guasta.chiamate, QStringList{u"Salva"_s}) << "the window keeps the document";
    EXPECT_TRUE(Messaggio(prompter, 0, u"Errore non gestito. Codice: 3260\rBloccato"_s, forms::vbCritical,
                          u"Ordine a fornitore - Errore"_s));
    // The passed job belongs to the caller: the failed procedure must neither close it nor remove
    // what it already held.
    EXPECT_TRUE(t.Superficie().isOpen());
    EXPECT_EQ(t.Documento().pages[0].items.size(), elementi);
}

// The A5 page check asks for A5 itself: an A5 page asks nothing.
TEST_F(ProtocolloDocumenti, PaginaA5NonChiedeNulla)
{
    parametro(u"Tipo foglio stampa DDT"_s, u"'5'"_s);
    f.doc = documentoDiProva(u"DDT"_s, 1, 0);
    // A passed job: the page check still runs (A5 has its own, always).
    clsTiplex t;
    t.Superficie().setPaperSize(kA5);
    // With a job passed in and NoPrompt set nothing else should ask, so any message in this test
    // comes from the page check. The same setting holds for the second print, which must ask all
    // the same.
    f.doc.Stato.NoPrompt = true;
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ddt_B5"_s, f, &t), Esito::Stampato);
    EXPECT_TRUE(prompter.shown.isEmpty());
    // A page smaller than A5 is asked about.
    clsTiplex t2;
    // Both sides are under A5's 148 x 210. Answering No ends the print as failed, not as
    // cancelled.
    t2.Superficie().setPaperSize(QSizeF(140, 200));
    prompter.answer(forms::vbNo);
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Ddt_B5"_s, f, &t2), Esito::Fallito);
    EXPECT_FALSE(prompter.shown.isEmpty());
}

} // namespace
