// The invoice flag utility opened from the menu: the list of invoices, the
// two corrections answered Yes, No and Cancel, an invoice deleted meanwhile
// and an empty table.
#include "documenti.h"
#include "frmKestro.h"
#include "frmManipolazioneDocumenti.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The constructor shows the main window because apri() reaches the utility through that window's
// menu. The tests store their invoices before calling apri(), then compare what the list shows
// with what leggi() reads from the table.
class FinestraManipolazione : public AziendaVendite {
protected:
    FinestraManipolazione() { principale.show(); }
    // Triggers the menu entry, lets pending events run and looks the window up by its form name.
    // The cast is unchecked and rests on that name; a null result passes through it, so callers
    // assert the pointer before using it.
    frmManipolazioneDocumenti *apri()
    {
        principale.Voce(u"mnuManipolazioniDocumenti"_s)->trigger();
        QApplication::processEvents();
        return static_cast<frmManipolazioneDocumenti *>(forms::TrovaForm(u"frmManipolazioneDocumenti"_s));
    }
    static void seleziona(frmManipolazioneDocumenti *f, int riga)
    {
        QListWidgetItem *item = f->lstDocumenti->item(riga);
        // An item view takes its mouse events on the viewport, and visualItemRect() answers in
        // viewport coordinates, so the click has to go there and not to the list itself.
        QTest::mouseClick(f->lstDocumenti->viewport(), Qt::LeftButton, {}, f->lstDocumenti->visualItemRect(item).center());
    }
    struct Bandierine {
        QString stampata;
        bool elaborata;
        // Comparing both columns at once also catches a correction that changes the wrong flag.
        bool operator==(const Bandierine &) const = default;
    };
    // Finds the invoice by number alone, without the series, so the number must be unique in the
    // test and the row must exist.
    static Bandierine leggi(qint64 numero)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT Stampata, Elaborata FROM Fatture WHERE Numero = ?"_s, 0, 0, {numero});
        Bandierine b{rs(u"Stampata"_s).Value().toString(), rs(u"Elaborata"_s).Value().toBool()};
        rs.Close();
        return b;
    }

    frmKestro principale;
};

} // namespace

TEST_F(FinestraManipolazione, TheInvoicesAreListedWithTheirFlags)
{
    Fattura f;
    f.numero = 7;
    f.data = QDate(2001, 3, 5);
    f.ragioneSociale = u"RAGIONE SOCIALE DI QUARANTA CARATTERI!!!"_s;
    f.elaborata = true;
    scriviFattura(f);
    // The struct is reused, so whatever is not set again, such as the date, carries over from the
    // invoice before.
    f.numero = 12345;
    f.serie = QString();
    f.ragioneSociale = u"BIANCHI SRL"_s;
    f.elaborata = false;
    scriviFattura(f);
    f.numero = 3;
    f.serie = u"B"_s;
    scriviFattura(f);
    // A blank in Stampata must be listed as 0; the other two invoices keep what scriviFattura
    // stored, listed as 1.
    db.Execute(u"UPDATE Fatture SET Stampata = ' ' WHERE Numero = 3"_s);
    frmManipolazioneDocumenti *w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), u"Manipolazione documenti"_s);
    EXPECT_EQ(w->cmbTipoDocumento->count(), 1);
    EXPECT_EQ(w->cmbTipoDocumento->currentText(), u"Fatture"_s);
    EXPECT_EQ(w->lblTestata->text(), u"Numero   Data       Controparte                    Gener.Scad.  Contabil."_s);
    // The columns are lined up with blanks under the heading, which works only in a fixed-pitch
    // font.
    EXPECT_TRUE(QFontInfo(w->lstDocumenti->font()).fixedPitch());
    ASSERT_EQ(w->lstDocumenti->count(), 3);
    // Rows come by number (3, 7, 12345), not in the order stored (7, 12345, 3). The number is
    // right-aligned in six characters with the series after it, and the 40-character name is cut
    // to 33, which puts the flags at indexes 60 and 71 of 72 characters.
    const QStringList attese = {
        u"     3B 05/03/2001 000045 BIANCHI SRL                       0          0"_s,
        u"     7A 05/03/2001 000045 RAGIONE SOCIALE DI QUARANTA CARAT 1          1"_s,
        u" 12345  05/03/2001 000045 BIANCHI SRL                       1          0"_s,
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->lstDocumenti->item(i)->text(), attese[i]);
        EXPECT_EQ(w->lstDocumenti->item(i)->text().size(), 72);
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FinestraManipolazione, YesNoAndCancelSetBothFlagsAndTheirColumns)
{
    Fattura f;
    f.numero = 7;
    f.data = QDate(2001, 3, 5);
    scriviFattura(f);
    frmManipolazioneDocumenti *w = apri();
    ASSERT_TRUE(w);
    clicca(w->cmdVariaGenScad);                        // nothing selected: nothing asked
    EXPECT_TRUE(prompter.shown.isEmpty());
    seleziona(w, 0);
    const QString riga = w->lstDocumenti->item(0)->text();

    struct Passo {
        bool contabilizzata;
        int risposta;
        Bandierine record;
        QChar colonna61, colonna72;
    };
    // The steps run in sequence on one invoice, so their order matters. Cancel comes once with the
    // flag off and once with it on, and must keep either state; the last No clears Elaborata while
    // Stampata stays "1".
    const Passo passi[] = {
        {false, forms::vbNo, {u" "_s, false}, u'0', u'0'},
        {false, forms::vbCancel, {u" "_s, false}, u'0', u'0'},
        {false, forms::vbYes, {u"1"_s, false}, u'1', u'0'},
        {true, forms::vbYes, {u"1"_s, true}, u'1', u'1'},
        {true, forms::vbCancel, {u"1"_s, true}, u'1', u'1'},
        {true, forms::vbNo, {u"1"_s, false}, u'1', u'0'},
    };
    for (const Passo &p : passi) {
        SCOPED_TRACE(std::to_string(p.contabilizzata) + " " + std::to_string(p.risposta));
        // Emptied at each step, so that the count of one and the index 0 below refer to this
        // question.
        prompter.clear();
        prompter.answer(p.risposta);
        clicca(p.contabilizzata ? w->cmdVariaContabilizzata : w->cmdVariaGenScad);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Fattura n. 7A del 05/03/2001\r\r"_s
                                                + (p.contabilizzata ? u"Fattura contabilizzata?"_s : u"Generato scadenze?"_s));
        EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNoCancel);
        EXPECT_EQ(prompter.shown[0].title, u"Manipolazione documenti"_s);
        EXPECT_EQ(leggi(7), p.record);
        const QString testo = w->lstDocumenti->item(0)->text();
        EXPECT_EQ(testo[60], p.colonna61);
        EXPECT_EQ(testo[71], p.colonna72);
        // With the two flags, these 60 and 10 characters make up the whole 72-character row:
        // nothing else in it may change.
        EXPECT_EQ(testo.left(60), riga.left(60));
        EXPECT_EQ(testo.mid(61, 10), riga.mid(61, 10));
    }
}

TEST_F(FinestraManipolazione, AnInvoiceDeletedMeanwhileIsLeftAsItWas)
{
    Fattura f;
    f.numero = 7;
    scriviFattura(f);
    frmManipolazioneDocumenti *w = apri();
    ASSERT_TRUE(w);
    seleziona(w, 0);
    const QString riga = w->lstDocumenti->item(0)->text();
    // The rows go while the window is open; the list still shows the invoice, so the selection
    // stands and the question is still asked.
    TestCompany::clearTable(u"Fatture"_s);
    for (QPushButton *b : {w->cmdVariaGenScad, w->cmdVariaContabilizzata}) {
        prompter.clear();
        prompter.answer(forms::vbNo);
        clicca(b);
        EXPECT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.beeps, 2);                    // the question's, and the one of the invoice missing
        EXPECT_EQ(w->lstDocumenti->item(0)->text(), riga);
    }
    // Zero rows shows that the correction did not write the missing invoice back.
    dao::Recordset rs = db.OpenRecordset(u"SELECT Count(*) AS n FROM Fatture"_s);
    EXPECT_EQ(rs(u"n"_s).Value().toLongLong(), 0);
    rs.Close();
}

TEST_F(FinestraManipolazione, AnEmptyTableIsSaidSo)
{
    frmManipolazioneDocumenti *w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(prompter.prompts(), QStringList{u"Archivio vuoto."_s});
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, u"Manipolazione documenti"_s);
    EXPECT_EQ(w->lstDocumenti->count(), 0);
    // A new window each time.
    apri();
    // The first window was not closed, so the second opening must leave two in the list of forms.
    int finestre = 0;
    for (forms::Form *f : forms::Forms())
        finestre += f->Name() == u"frmManipolazioneDocumenti"_s;
    EXPECT_EQ(finestre, 2);
}
