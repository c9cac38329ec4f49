// The order and commitment situation: the rows of an article with the
// running availability from its stock, the state filter, an undated row
// first, the customer and supplier modes and the kind change.
#include "frmSituazioneOrdImp.h"
#include "ordini.h"
#include "support/CifreInVista.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class Situazione : public Ordini {
protected:
    // Opens the window through its menu entry, as a user does, and takes the last form in the
    // list. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    frmSituazioneOrdImp *situazione()
    {
        principale.Voce(u"mnuSituazioneOrdImp"_s)->trigger();
        QApplication::processEvents();
        auto *f = dynamic_cast<frmSituazioneOrdImp *>(forms::Forms().last());
        EXPECT_NE(f, nullptr);
        return f;
    }
    // QTableWidget gives a null item for a cell that was never filled; it reads here as empty
    // text.
    static QString cella(const frmSituazioneOrdImp *f, int r, int c)
    {
        const QTableWidgetItem *i = f->grdMovimenti->item(r, c);
        return i ? i->text() : QString();
    }
    // The kind comes first because its handler empties the code and the grid. The handler is
    // called directly, since setCurrentIndex signals no change when the index is already the
    // current one. Leaving the code field completes the code before OK reads it.
    static void mostra(frmSituazioneOrdImp *f, int tipo, const QString &codice)
    {
        f->cmbTipo->setCurrentIndex(tipo);
        f->cmbTipo_Click();
        digita(f->txtCodice, codice);
        esci(f->txtCodice);
        clicca(f->cmdOk);
    }
};

} // namespace

TEST_F(Situazione, AnArticleShowsItsRowsWithTheRunningAvailability)
{
    // The running figure starts from this stock: 5 + 10 ordered = 15, then the commitment takes
    // off its open quantity, 6 - 2 = 4, and leaves 11. The DADO row belongs to another article and
    // must not count.
    giacenza(u"VITE"_s, 5);
    riga({.tipo = u"O"_s, .numero = 1, .quantita = 10, .evasione = QDate(2025, 5, 10)});
    riga({.tipo = u"I"_s, .numero = 2, .cliFor = u"C"_s, .cliente = u"000012"_s, .ragione = u"ROSSI SPA"_s, .quantita = 6,
          .evasa = 2, .evasione = QDate(2025, 5, 20)});
    riga({.tipo = u"D"_s, .numero = 3, .quantita = 99, .evasione = QDate(2025, 5, 15)});   // not an order: never shown
    riga({.tipo = u"O"_s, .numero = 4, .articolo = u"DADO"_s, .quantita = 7});
    frmSituazioneOrdImp *f = situazione();
    EXPECT_EQ(principale.lblProgrammaAttivo->text(), u" Situazione ord./imp."_s);
    EXPECT_TRUE(f->optStato[2]->isChecked());
    EXPECT_EQ(f->grdMovimenti->horizontalHeaderItem(0)->text(), u"Ind."_s);
    EXPECT_EQ(f->grdMovimenti->horizontalHeaderItem(2)->text(), u"Ragione sociale"_s);
    mostra(f, 0, u"VITE"_s);
    EXPECT_EQ(f->txtDescrizione->text(), QString());
    // The box holds the figure padded to 15 characters, so the figure itself is compared after
    // trimming.
    EXPECT_EQ(f->txtEsistenza->text().size(), 15);
    EXPECT_EQ(f->txtEsistenza->text().trimmed(), u"5,00"_s);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 3) << "two rows and the empty line";
    const QStringList prima = {u"O"_s, u"000010"_s, u"FERRAMENTA BIANCHI"_s, u"NR"_s};
    for (int c = 0; c < prima.size(); ++c)
        EXPECT_EQ(cella(f, 0, c), prima[c]);
    EXPECT_EQ(cella(f, 0, 5), u"10/05/2025"_s);
    EXPECT_EQ(cella(f, 0, 6), u"10,00"_s);
    EXPECT_EQ(cella(f, 0, 7), u"15,00"_s);
    // The number is followed by its series; a blank series leaves the trailing space.
    EXPECT_EQ(cella(f, 0, 8), u"1 "_s);
    EXPECT_EQ(cella(f, 0, 9), u"01/05/2025"_s);
    EXPECT_EQ(cella(f, 1, 0), u"I"_s);
    EXPECT_EQ(cella(f, 1, 6), u"4,00"_s);
    EXPECT_EQ(cella(f, 1, 7), u"11,00"_s);
    EXPECT_EQ(cella(f, 2, 0), QString());
    EXPECT_EQ(f->grdMovimenti->item(0, 7)->textAlignment() & Qt::AlignRight, Qt::AlignRight);

    // "Evasi": the rows whose evaded quantity reaches the ordered one.
    riga({.tipo = u"I"_s, .numero = 5, .cliFor = u"C"_s, .quantita = 3, .evasa = 4, .evasione = QDate(2025, 6, 1)});
    // The sum starts again from the stock and counts just the rows shown: 5 - (3 - 4) = 6. The two
    // rows filtered out no longer move it.
    f->optStato[1]->setChecked(true);
    clicca(f->cmdOk);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 2);
    EXPECT_EQ(cella(f, 0, 8), u"5 "_s);
    EXPECT_EQ(cella(f, 0, 6), u"-1,00"_s);
    EXPECT_EQ(cella(f, 0, 7), u"6,00"_s) << "the commitment takes its open quantity (-1) off";
    // The two rows still open, plus the empty line; number 5, evaded beyond its quantity, is left
    // out.
    f->optStato[0]->setChecked(true);
    clicca(f->cmdOk);
    EXPECT_EQ(f->grdMovimenti->rowCount(), 3);
}

TEST_F(Situazione, ARowWithoutAnEvasionDateComesFirst)
{
    // The dated row is written first, so the order of insertion cannot give the expected result by
    // chance.
    riga({.numero = 1, .evasione = QDate(2025, 5, 10)});
    riga({.numero = 2, .evasione = vb::Variant::null()});
    frmSituazioneOrdImp *f = situazione();
    mostra(f, 0, u"VITE"_s);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 3);
    EXPECT_EQ(cella(f, 0, 8), u"2 "_s);
    EXPECT_EQ(cella(f, 0, 5), QString());
    EXPECT_EQ(cella(f, 1, 8), u"1 "_s);
}

TEST_F(Situazione, ACustomerShowsOnlyItsCommitmentRows)
{
    // Number 2 has the same code 000012 but as a supplier, and number 3 is another customer: code
    // and party kind must both match.
    riga({.tipo = u"I"_s, .numero = 1, .cliFor = u"C"_s, .cliente = u"000012"_s, .quantita = 4});
    riga({.tipo = u"O"_s, .numero = 2, .cliFor = u"F"_s, .cliente = u"000012"_s, .quantita = 9});
    riga({.tipo = u"I"_s, .numero = 3, .cliFor = u"C"_s, .cliente = u"000013"_s, .quantita = 1});
    giacenza(u"VITE"_s, 5);
    frmSituazioneOrdImp *f = situazione();
    // The grid and the stock box are filled first, so that the kind change below has something to
    // empty.
    mostra(f, 0, u"VITE"_s);
    // The kind change empties everything and changes the headings.
    f->cmbTipo->setCurrentIndex(1);
    f->cmbTipo_Click();
    EXPECT_EQ(f->txtCodice->text(), QString());
    EXPECT_EQ(f->txtEsistenza->text(), QString());
    // The empty line stays even in a grid without rows.
    EXPECT_EQ(f->grdMovimenti->rowCount(), 1);
    EXPECT_EQ(f->grdMovimenti->horizontalHeaderItem(0)->text(), u" "_s);
    EXPECT_EQ(f->grdMovimenti->horizontalHeaderItem(2)->text(), u"Descrizione"_s);
    digita(f->txtCodice, u"1a2"_s);   // digits only
    esci(f->txtCodice);
    // The letter is dropped while typing, leaving 12, and leaving the field pads it to six digits.
    EXPECT_EQ(f->txtCodice->text(), u"000012"_s);
    clicca(f->cmdOk);
    ASSERT_EQ(f->grdMovimenti->rowCount(), 2);
    EXPECT_EQ(cella(f, 0, 1), u"VITE"_s);
    EXPECT_EQ(cella(f, 0, 2), u"VITE INOX"_s);
    // A customer's rows can be of different articles, so there is no running availability: the
    // cell holds a slash and 11 blanks, and the stock box stays empty although VITE has a stock.
    EXPECT_EQ(cella(f, 0, 7), u"/"_s + QString(11, u' '));
    EXPECT_EQ(f->txtEsistenza->text(), QString());
    // An empty code only beeps.
    digita(f->txtCodice, QString());
    // Cleared just before the click, so that the beep counted is the one of this click. The
    // refusal leaves the rows already shown in place.
    prompter.clear();
    clicca(f->cmdOk);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(f->grdMovimenti->rowCount(), 2);
}

// The largest figures of the situation, each whole: the stock, past ten
// thousand million and below zero, in its box and read back from it into
// the running availability; quantities, availability, a six-digit order
// with its series and a price of a hundred million in cells as wide as
// they need.
TEST_F(Situazione, TheLargestFiguresAreWholeInTheBoxAndTheGrid)
{
    for (const double esistenza : {99999999.99, -99999999.99, 12345678901.25}) {
        SCOPED_TRACE(esistenza);
        // The three stocks run within one test, so the stock record and the row of the previous
        // turn must go before new ones are written.
        TestCompany::clearTable(u"Contabile Articoli"_s);
        TestCompany::clearTable(u"Movimenti Magazzino"_s);
        giacenza(u"VITE"_s, esistenza);
        riga({.tipo = u"O"_s, .numero = 123456, .serie = u"Z"_s, .quantita = 99999999.99, .prezzo = 99999999.99});
        frmSituazioneOrdImp *f = situazione();
        mostra(f, 0, u"VITE"_s);
        EXPECT_TRUE(MostraIntera(*f->txtEsistenza, esistenza, 2));
        ASSERT_EQ(f->grdMovimenti->rowCount(), 2);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(cella(f, 0, 4)), 99999999.99);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(cella(f, 0, 6)), 99999999.99);
        // The expected availabilities are 199999999.98, 0 and 12445678901.24. The sum here is
        // binary and the cell has two decimals, hence a tolerance of half a cent instead of
        // equality.
        EXPECT_NEAR(ModFormattazioneCampi::ConvertiNumero(cella(f, 0, 7)), esistenza + 99999999.99, 0.005);
        // The thousands point is removed, so the check is on the digits and the series that
        // follows them.
        EXPECT_EQ(cella(f, 0, 8).remove(u'.'), u"123456Z"_s);
        EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(cella(f, 0, 11)), 99999999.99);
        for (int c : {4, 6, 7, 8, 11})
            EXPECT_TRUE(CellaIntera(*f->grdMovimenti, 0, c)) << c;
        // Closed before the next turn, because situazione() opens a window again and takes the
        // last one in the list.
        f->Unload();
        QApplication::processEvents();
    }
}
