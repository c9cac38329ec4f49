// Currencies, the exchange-rate history, the customer and supplier groups
// and the ledger counter-accounts, driven as a user drives them.
#include "fixture.h"
#include "pagine.h"
#include "FunzioniComuniServizi.h"
#include "Riferimenti.h"
#include "modRete.h"
#include "BoxNumerico.h"
#include "StoricoCambi.h"
#include "frmContropartite.h"
#include "frmGruppiCliFor.h"
#include "frmStoricoCambi.h"
#include "frmValute.h"
#include "common/Testi.h"
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

using namespace registries;

namespace {

using FunzioniComuni::CR;

using pagine::allaStampante;
using pagine::corpo;

class ValuteGruppi : public RegistriTest {
protected:
    // Reads the stored rate, not the one in the grid, so a check can tell a save from mere
    // display. The date comes as dd/MM/yyyy and is bound as a QDate, so day and month cannot be
    // swapped on the way. A missing row gives "<nessuno>", which keeps it apart from a stored
    // zero, read back as "0".
    static QString cambio(const QString &data, const QString &valuta)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Cambio] FROM [Storico cambi] WHERE [Data di cambio] = ? AND [Codice valuta] = ?"), dao::dbOpenSnapshot, 0,
            {QDate::fromString(data, QStringLiteral("dd/MM/yyyy")), valuta});
        const QString v = rs.Eof() ? QStringLiteral("<nessuno>") : rs(QStringLiteral("Cambio")).Value().toString();
        rs.Close();
        return v;
    }
    // Counts by stepping through the snapshot to its end. Date literals in the SQL passed in are
    // month first: #03/05/2025# is the fifth of March.
    static int righe(const QString &sql)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++n;
        rs.Close();
        return n;
    }
    // Types a rate into column 4 of a grid row (1 = first currency).
    static void scriviCambio(frmStoricoCambi *f, int riga, const QString &testo)
    {
        // Testo() counts the heading as row 0 while the table widget does not, hence riga - 1:
        // currency 3 sits in item row 2. An empty testo just makes the cell current, which the
        // Backspace checks use.
        f->grdTabella->setFocus();
        f->grdTabella->setCurrentCell(riga - 1, 4);
        QTest::keyClicks(f->grdTabella, testo);
        QApplication::processEvents();
    }
    // Can be called while a history window is already open; that is how a test gets the second
    // window that competes for the same date.
    frmStoricoCambi *storico()
    {
        auto *f = apri<frmStoricoCambi>(QStringLiteral("frmStoricoCambi"));
        return f;
    }
    // Takes digits alone, such as "05032025", because the field's mask supplies the slashes.
    // Selecting everything first makes the keys replace a date already there, and moving the focus
    // to the grid is what makes the window load the rates of that date.
    void caricaData(frmStoricoCambi *f, const QString &data)
    {
        f->txtData->setFocus();
        f->txtData->selectAll();
        QTest::keyClicks(f->txtData, data);
        f->grdTabella->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// ---------------------------------------------------------------- currencies

TEST_F(ValuteGruppi, CurrencyCodesArePaddedAndTheRateLabelFollowsTheEmuFlag)
{
    auto *f = apri<frmValute>(QStringLiteral("frmValute"));
    EXPECT_EQ(f->lblCambio->text(), QStringLiteral("Cambio variabile contro 1 Euro"));
    digita(f->txtCodice, QStringLiteral("0"));
    forms::setTag(f, QStringLiteral("LOCK VALIDATION"));
    f->txtDescrizione->setFocus();
    // Pending events are handled before the check, so that the focus has settled wherever the
    // window wants it.
    QApplication::processEvents();
    EXPECT_TRUE(f->txtCodice->hasFocus());   // zero is no code
    digita(f->txtCodice, QStringLiteral("1"));
    esci(f->txtCodice);
    // The code is padded to two digits on leaving the field, and the padded form is what finds the
    // Euro in the table.
    EXPECT_EQ(f->txtCodice->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtDescrizione->text(), QStringLiteral("Euro"));
    EXPECT_TRUE(f->chkValutaEmu->isChecked());
    EXPECT_EQ(f->lblCambio->text(), QStringLiteral("Cambio fisso contro 1 Euro"));
    // The EMU flag and the decimals alone are changes to save.
    EXPECT_FALSE(f->Modificato());
    // A click without a position lands in the middle of the widget. On a check box wider than its
    // text that point can lie outside the part that reacts, and the flag would not change.
    QTest::mouseClick(f->chkValutaEmu, Qt::LeftButton, {}, QPoint(6, f->chkValutaEmu->height() / 2));   // on its box
    EXPECT_EQ(f->lblCambio->text(), QStringLiteral("Cambio variabile contro 1 Euro"));
    EXPECT_TRUE(f->Modificato());
}

TEST_F(ValuteGruppi, ARateOfZeroIsRefusedAndANewCurrencyIsSaved)
{
    auto *f = apri<frmValute>(QStringLiteral("frmValute"));
    digita(f->txtCodice, QStringLiteral("9"));
    esci(f->txtCodice);
    // The rate is left untouched, so the first save has a code and a description but no rate.
    digita(f->txtDescrizione, QStringLiteral("Corona ceca"));
    clicca(f->cmdNuovo);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Campo obbligatorio!"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Valute"));
    // The message alone would not prove the refusal; the table must have no row 09 either.
    EXPECT_EQ(campo(QStringLiteral("Valute"), QStringLiteral("09"), QStringLiteral("Descrizione Valuta"), QStringLiteral("Codice valuta")),
              QStringLiteral("<nessuno>"));
    f->txtCambio->setFocus();
    // The keys go to whatever widget holds the focus after setFocus(), which also works if the
    // rate box passes the focus on to an inner editor.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25,1"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(campo(QStringLiteral("Valute"), QStringLiteral("09"), QStringLiteral("Cambio"), QStringLiteral("Codice valuta")),
              QStringLiteral("25,1"));
    // No rate date: Null.
    EXPECT_EQ(campo(QStringLiteral("Valute"), QStringLiteral("09"), QStringLiteral("Data cambio"), QStringLiteral("Codice valuta")),
              QStringLiteral("<Null>"));
}

TEST_F(ValuteGruppi, TheCurrencyListingSaysSiForEmuCurrencies)
{
    auto *f = apri<frmValute>(QStringLiteral("frmValute"));
    {
        // The script must be set before the click, since it answers the print window that the
        // click brings up. The block ends its life before the result is examined.
        Copione copione;
        copione.poi(allaStampante());
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const QStringList r = corpo(stampante.stampe[0].documento.pages[0]);
    ASSERT_GE(r.size(), 6);
    // The full line of the first currency, 88 characters wide: code 2, description 21, symbol 10,
    // the "2" right-aligned in 9 and filled to 13, the EMU mark 6, rate 15 and date 15, with one
    // blank between columns. A shift of one column fails the comparison.
    const QString euro = QStringLiteral("01 ") + QStringLiteral("Euro").leftJustified(21) + QLatin1Char(' ') + QStringLiteral("€").leftJustified(10)
                         + QLatin1Char(' ') + QStringLiteral("2").rightJustified(9).leftJustified(13) + QLatin1Char(' ') + QStringLiteral("SI    ")
                         + QLatin1Char(' ') + QStringLiteral("1").rightJustified(15) + QLatin1Char(' ') + QStringLiteral("01/01/1999").rightJustified(15);
    EXPECT_EQ(r[0], euro);
    // The third line is the dollar, outside the EMU. Its rate is printed with a point, unlike the
    // comma in the windows, and six blanks follow it: one between the columns and five that
    // right-align a ten-character date in 15.
    EXPECT_TRUE(r[2].contains(QStringLiteral(" NO "))) << r[2];
    EXPECT_TRUE(r[2].endsWith(QStringLiteral("1.0393      31/01/2025"))) << r[2];
}

TEST_F(ValuteGruppi, ACurrencyNamedByDocumentsOrMovementsIsNotDeleted)
{
    // One stock movement naming currency 05 is enough to make it used; 06 stays unused as the
    // counter-case.
    TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                        {{QStringLiteral("Numero"), 1}, {QStringLiteral("Numero Riga"), 1}, {QStringLiteral("Codice valuta"), QStringLiteral("05")}});
    for (const char *codice : {"05", "06"}) {
        // The lookup gives the name of an archive that uses the code, or an empty text if it finds
        // none. So isEmpty() has to be false for 05 and true for 06.
        EXPECT_EQ(ArchivioCheUsa(QStringLiteral("Valute"), {QString::fromLatin1(codice)}).isEmpty(), QLatin1String(codice) == QLatin1String("06"));
    }
    auto *f = apri<frmValute>(QStringLiteral("frmValute"));
    digita(f->txtCodice, QStringLiteral("5"));
    esci(f->txtCodice);
    clicca(f->cmdCancella);
    // The list holds the refusal and nothing else, so the user is not asked to confirm a delete
    // that cannot go through.
    EXPECT_EQ(prompter.prompts(),
              QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Movimenti Magazzino!")});
    EXPECT_EQ(campo(QStringLiteral("Valute"), QStringLiteral("05"), QStringLiteral("Simbolo valuta"), QStringLiteral("Codice valuta")),
              QStringLiteral("CHF"));
}

// ---------------------------------------------------------------- exchange-rate history

TEST_F(ValuteGruppi, TheHistorySavesOneRowPerCurrencyOrNothingAfterARefusal)
{
    frmStoricoCambi *f = storico();
    // The table widget's own count leaves out the heading, so six rows are the six currencies of
    // the test company.
    ASSERT_EQ(f->grdTabella->rowCount(), 6);
    EXPECT_EQ(f->Testo(3, 1), QStringLiteral("03"));
    EXPECT_EQ(f->Testo(3, 3), QStringLiteral("Dollaro USA"));
    // 05/03/2025 is the fifth of March.
    caricaData(f, QStringLiteral("05032025"));
    // The tag "DATI" goes with a loaded date. It is looked at again after the refused save, to
    // show that the window has stayed on its date.
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
    scriviCambio(f, 3, QStringLiteral("1,05"));
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    // One rate was typed but six rows are stored: the save writes a row for each currency, and
    // those left blank, such as 04 below, get a rate of 0.
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Storico cambi] WHERE [Data di cambio] = #03/05/2025#")), 6);
    EXPECT_EQ(cambio(QStringLiteral("05/03/2025"), QStringLiteral("03")), QStringLiteral("1,05"));
    EXPECT_EQ(cambio(QStringLiteral("05/03/2025"), QStringLiteral("04")), QStringLiteral("0"));
    // After a save the window is back at the date with its grid still filled with the currencies,
    // ready for the next day.
    EXPECT_TRUE(f->txtData->hasFocus());
    EXPECT_EQ(f->grdTabella->rowCount(), 6);

    // Another window loads the date since: No to the question writes nothing at all.
    caricaData(f, QStringLiteral("05032025"));
    // The order matters: f loads the date first and g after it, which makes f the window with the
    // older hold on the data. g never saves, so loading alone is enough to raise the question in
    // f.
    frmStoricoCambi *g = storico();
    caricaData(g, QStringLiteral("05032025"));
    // g was opened last and has the focus; f must be active again before keys are typed into its
    // grid.
    f->activateWindow();
    scriviCambio(f, 1, QStringLiteral("2"));
    scriviCambio(f, 4, QStringLiteral("9"));
    // Earlier prompts are dropped so that the list compared below holds just what this save asks.
    prompter.clear();
    prompter.answer(forms::vbNo);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
    // Rates 2 and 9 were typed for 01 and 04. Both must still be 0: had the save written rows
    // before asking, the first of them would already have changed.
    EXPECT_EQ(cambio(QStringLiteral("05/03/2025"), QStringLiteral("01")), QStringLiteral("0"));
    EXPECT_EQ(cambio(QStringLiteral("05/03/2025"), QStringLiteral("04")), QStringLiteral("0"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
}

TEST_F(ValuteGruppi, ARowWithoutCurrencyIsNotSaved)
{
    // The currencies are removed before the window opens, because it fills its grid and gives the
    // message while opening.
    TestCompany::clearTable(QStringLiteral("Valute"));
    frmStoricoCambi *f = storico();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Archivio valute vuoto.")});
    // An empty archive still leaves one blank row in the grid. It has no currency code, and the
    // save must skip it rather than store a rate for nothing.
    EXPECT_EQ(f->grdTabella->rowCount(), 1);
    caricaData(f, QStringLiteral("01022025"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Storico cambi] WHERE [Data di cambio] = #02/01/2025#")), 0);
}

TEST_F(ValuteGruppi, TheHistoryStepsByCalendarDayAcrossTheYear)
{
    // A date later than the others in the history, placed on the last day of a year so that one
    // step forward crosses into the next.
    TestCompany::addRow(QStringLiteral("Storico cambi"), {{QStringLiteral("Data di cambio"), QDate(2025, 12, 31)},
                                                          {QStringLiteral("Codice valuta"), QStringLiteral("03")},
                                                          {QStringLiteral("Cambio"), 1.17}});
    frmStoricoCambi *f = storico();
    clicca(f->cmdSuc);   // no date: the latest
    EXPECT_EQ(f->txtData->text(), QStringLiteral("31/12/2025"));
    EXPECT_EQ(f->Testo(3, 4), QStringLiteral("1,17"));
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtData->text(), QStringLiteral("01/01/2026"));
    // The first of January has no stored rates. The window still goes there and shows an empty
    // cell, since the buttons move by one day and not to the next stored date.
    EXPECT_EQ(f->Testo(3, 4), QString());
    clicca(f->cmdPre);
    clicca(f->cmdPre);
    // Two steps back from 01/01/2026 pass through 31/12 to 30/12, a day without rates too.
    EXPECT_EQ(f->txtData->text(), QStringLiteral("30/12/2025"));
    // Closed and opened again to get a window with no date, the state in which the back button
    // looks for the earliest one.
    f->Unload();
    f = storico();
    clicca(f->cmdPre);   // no date: the earliest
    EXPECT_EQ(f->txtData->text(), QStringLiteral("30/09/2024"));
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtData->text(), QStringLiteral("01/10/2024"));
    // Paging changes nothing, so no question about saving may appear on the way.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ValuteGruppi, DeletingADateRemovesEveryRateOfIt)
{
    frmStoricoCambi *f = storico();
    caricaData(f, QStringLiteral("30092024"));
    // A rate is seen in the last row before the delete; otherwise the empty cell checked
    // afterwards would prove little.
    EXPECT_EQ(f->Testo(6, 4), QStringLiteral("159,82"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Storico cambi] WHERE [Data di cambio] = #09/30/2024#")), 0);
    // The next stored date keeps its four rows, so the delete is limited to the date shown.
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Storico cambi] WHERE [Data di cambio] = #10/31/2024#")), 4);
    EXPECT_EQ(f->grdTabella->rowCount(), 6);
    EXPECT_EQ(f->Testo(6, 4), QString());
    // displayText() includes the blanks of the mask, whereas text() leaves them out; this way an
    // emptied date can be compared as the user sees it.
    EXPECT_EQ(f->txtData->displayText(), QStringLiteral("__/__/____"));
}

// A rate shown and saved unchanged stays the rate: the cells show and read
// numbers in the Italian form, where "1.085" is a thousand and eighty-five.
TEST_F(ValuteGruppi, ARateSavedUnchangedKeepsItsValue)
{
    struct Caso {
        const char *digitato, *mostrato;
        double valore;
    };
    // The thousands point is the trap. "1085,5" comes back as "1.085,5" and must be read as
    // 1085.5, while "1,085" must stay just above one. The small value guards against an exponent
    // or lost decimals, and the last one has both a thousands point and six decimals.
    const Caso casi[] = {{"1,085", "1,085", 1.085}, {"1085,5", "1.085,5", 1085.5}, {"0,000125", "0,000125", 0.000125},
                         {"160", "160", 160}, {"12345,678901", "12.345,678901", 12345.678901}};
    frmStoricoCambi *f = storico();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitato);
        caricaData(f, QStringLiteral("31012025"));
        // The cell is emptied directly, without keys, so that each case starts from a blank
        // whatever the previous one stored.
        f->grdTabella->item(2, 4)->setText(QString());
        scriviCambio(f, 3, QString::fromLatin1(c.digitato));
        clicca(f->cmdNuovo);
        // Each value is saved three times: once as typed and twice as shown. The second round
        // catches an error that appears only once the formatted text has itself been read and
        // stored.
        for (int volta = 0; volta < 2; ++volta) {
            caricaData(f, QStringLiteral("31012025"));
            EXPECT_EQ(f->Testo(3, 4), QString::fromLatin1(c.mostrato));
            // No key is pressed in these rounds, so the flag is raised by hand to have the
            // displayed text go through the save.
            f->setModificato(true);   // saved again as shown
            clicca(f->cmdNuovo);
            // The stored rate comes back as text with a decimal comma and is converted before
            // comparing as a number.
            EXPECT_DOUBLE_EQ(ModFormattazioneCampi::ConvertiNumero(cambio(QStringLiteral("31/01/2025"), QStringLiteral("03"))), c.valore);
        }
    }
}

TEST_F(ValuteGruppi, OnlyTheRateColumnTakesKeys)
{
    frmStoricoCambi *f = storico();
    caricaData(f, QStringLiteral("30092024"));
    prompter.clear();
    // A first key would normally replace the whole text. A refused one must beep and leave 1,1196
    // as it was, not clear the cell.
    scriviCambio(f, 3, QStringLiteral("a"));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(f->Testo(3, 4), QStringLiteral("1,1196"));
    // Column 3 holds the description. The beeps are not reset in between, so a second refusal
    // brings the count to 2.
    f->grdTabella->setCurrentCell(2, 3);
    QTest::keyClicks(f->grdTabella, QStringLiteral("1"));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(f->Testo(3, 3), QStringLiteral("Dollaro USA"));
    // Goes back to the rate column without typing. Backspace then removes just the last character,
    // 1,1196 becoming 1,119, and that counts as a change.
    scriviCambio(f, 3, QString());
    QTest::keyClick(f->grdTabella, Qt::Key_Backspace);
    EXPECT_EQ(f->Testo(3, 4), QStringLiteral("1,119"));
    EXPECT_TRUE(f->Modificato());
}

// The user clicks the USD rate of 31/01/2025 (1,0393), types over it, Enter,
// and closes with Sì: a typed key replaces the cell's text as in any grid, a
// second decimal comma beeps, and a rate that is no number is refused by
// the save with its message, the window kept and the stored rate unchanged.
TEST_F(ValuteGruppi, ATypedRateReplacesTheOneShownOrIsRefusedAtTheSave)
{
    struct Caso {
        const char *tasti, *mostrato;
        int beep;
        const char *salvato;   // nullptr: refused
    };
    // In "1,2,5" the second comma beeps and is dropped, but the 5 after it is still taken, giving
    // 1,25. A minus is accepted in any place without a beep, so "1-2" and "2-" reach the cell and
    // are stopped only by the save.
    const Caso casi[] = {
        {"1,2", "1,2", 0, "1,2"},       {"1,2,5", "1,25", 1, "1,25"}, {"0,98", "0,98", 0, "0,98"},
        {"-", "-", 0, nullptr},         {"1-2", "1-2", 0, nullptr},   {",", ",", 0, nullptr},
        {"2-", "2-", 0, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tasti);
        // A QPointer turns null when its window is destroyed, so it can be tested safely after the
        // attempt to close.
        QPointer<frmStoricoCambi> f = storico();
        caricaData(f, QStringLiteral("31012025"));
        // Each case relies on the same starting rate, which is why a case that saves puts 1,0393
        // back at its end.
        ASSERT_EQ(f->Testo(3, 4), QStringLiteral("1,0393"));
        QTableWidgetItem *usd = f->grdTabella->item(2, 4);
        // Item views receive mouse events on their viewport, and visualItemRect() is in viewport
        // coordinates.
        QTest::mouseClick(f->grdTabella->viewport(), Qt::LeftButton, {}, f->grdTabella->visualItemRect(usd).center());
        // Resets the beep count after the click, so that only the typed keys are counted.
        prompter.clear();
        QTest::keyClicks(f->grdTabella, QString::fromLatin1(c.tasti));
        EXPECT_EQ(prompter.beeps, c.beep);
        QTest::keyClick(f->grdTabella, Qt::Key_Return);   // the last column: a beep
        EXPECT_EQ(f->Testo(3, 4), QString::fromLatin1(c.mostrato));
        // Drops the beep of the Enter key and any earlier prompts; the lists compared below start
        // with the question on closing.
        prompter.clear();
        prompter.answer(forms::vbYes);
        const bool chiusa = f->Unload();
        QApplication::processEvents();
        if (c.salvato) {
            EXPECT_TRUE(chiusa);
            EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("I dati sono stati modificati.\rVuoi salvare?")});
            EXPECT_EQ(cambio(QStringLiteral("31/01/2025"), QStringLiteral("03")), QString::fromLatin1(c.salvato));
            // Puts the stored rate back for the next case. In SQL the number takes a decimal
            // point, and the date is month first.
            FunzioniComuni::Contesto().DbAzienda.Execute(
                QStringLiteral("UPDATE [Storico cambi] SET [Cambio] = 1.0393 WHERE [Codice valuta] = '03' AND [Data di cambio] = #01/31/2025#"));
            continue;
        }
        // The user answered Yes, yet the window must not close: closing after a failed save would
        // lose what was typed.
        EXPECT_FALSE(chiusa);
        EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("I dati sono stati modificati.\rVuoi salvare?"),
                                                   QStringLiteral("Il cambio della valuta 03 non e' un numero.")}));
        EXPECT_EQ(cambio(QStringLiteral("31/01/2025"), QStringLiteral("03")), QStringLiteral("1,0393"));
        ASSERT_TRUE(f);
        // Item row 2 is currency 03, so the user is left on the rate named in the message, with
        // the text still there to correct.
        EXPECT_EQ(f->grdTabella->currentRow(), 2);
        EXPECT_EQ(f->Testo(3, 4), QString::fromLatin1(c.mostrato));
        // The bad rate is still in the cell. Without clearing the flag, Unload() would ask again
        // and be refused again.
        f->setModificato(false);
        f->Unload();
    }
    // Backspace edits what is shown; the next key goes on from there.
    frmStoricoCambi *f = storico();
    caricaData(f, QStringLiteral("31012025"));
    scriviCambio(f, 3, QString());
    QTest::keyClick(f->grdTabella, Qt::Key_Backspace);
    // Backspace has turned 1,0393 into 1,039, and from then on keys are appended: 5 gives 1,0395
    // and not a lone 5.
    QTest::keyClicks(f->grdTabella, QStringLiteral("5"));
    EXPECT_EQ(f->Testo(3, 4), QStringLiteral("1,0395"));
    // Another cell made current: a key replaces again.
    scriviCambio(f, 4, QStringLiteral("7"));
    EXPECT_EQ(f->Testo(4, 4), QStringLiteral("7"));
    // Leaves nothing to save, so closing the window later has no question to ask.
    f->setModificato(false);
}

// ---------------------------------------------------------------- groups

TEST_F(ValuteGruppi, GroupCodesArePaddedAndZeroIsRefusedAtTheGate)
{
    auto *f = apri<frmGruppiCliFor>(QStringLiteral("frmGruppiCliFor"));
    digita(f->txtCodice, QStringLiteral("000000"));
    forms::setTag(f, QStringLiteral("LOCK VALIDATION"));
    f->txtDescrizione->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f->txtCodice->hasFocus());
    EXPECT_EQ(prompter.beeps, 1);
    digita(f->txtCodice, QStringLiteral("7"));
    esci(f->txtCodice);
    // Group codes are padded to six digits, where currency codes take two.
    EXPECT_EQ(f->txtCodice->text(), QStringLiteral("000007"));
    EXPECT_EQ(f->txtDescrizione->text(), QStringLiteral("Fornitori di servizi"));
    // Printing is off while a group is being edited and comes back once the user returns to the
    // code, as checked further down.
    EXPECT_FALSE(f->cmdStampa->isEnabled());
    // Back on the key, the edit is forgotten: closing asks nothing.
    digita(f->txtDescrizione, QStringLiteral("Servizi"));
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdRipristina);   // answered Yes by default: reloaded
    digita(f->txtDescrizione, QStringLiteral("Servizi"));
    // A disabled widget cannot take the focus, so the code field is enabled before the focus goes
    // back to it.
    f->txtCodice->setEnabled(true);
    f->txtCodice->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f->Modificato());
    EXPECT_TRUE(f->cmdStampa->isEnabled());
    // A group customers name is deleted all the same.
    digita(f->txtCodice, QStringLiteral("1"));
    esci(f->txtCodice);
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(campo(QStringLiteral("Gruppi cli/for"), QStringLiteral("000001"), QStringLiteral("Descrizione gruppo"), QStringLiteral("Codice Gruppo")),
              QStringLiteral("<nessuno>"));
}

TEST_F(ValuteGruppi, SeventyOneGroupsFillOnePage)
{
    // The two sides of the page limit: 71 groups must fit on one page, and the 72nd must open a
    // second.
    for (int n : {71, 72}) {
        SCOPED_TRACE(n);
        TestCompany::clearTable(QStringLiteral("Gruppi cli/for"));
        for (int i = 1; i <= n; ++i)
            TestCompany::addRow(QStringLiteral("Gruppi cli/for"), {{QStringLiteral("Codice Gruppo"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                                                   {QStringLiteral("Descrizione gruppo"), QStringLiteral("Gruppo %1").arg(i)}});
        // Prints of the previous round are removed, so that the size checked below counts this
        // round alone.
        stampante.stampe.clear();
        auto *f = apri<frmGruppiCliFor>(QStringLiteral("frmGruppiCliFor"));
        {
            Copione copione;
            copione.poi(allaStampante());
            clicca(f->cmdStampa);
        }
        ASSERT_EQ(stampante.stampe.size(), 1u);
        const printer::Document &d = stampante.stampe[0].documento;
        // This stops the test at a wrong count, because the second page is read below when n is
        // 72.
        ASSERT_EQ(d.pageCount(), n == 71 ? 1 : 2);
        const QStringList primo = corpo(d.pages[0]);
        EXPECT_EQ(primo.first(), QStringLiteral("000001 ") + QStringLiteral("Gruppo 1").leftJustified(30));
        EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral(" STAMPA GRUPPI CLI/FOR")), nullptr);
        EXPECT_NE(d.pages[0].findTextContaining(QStringLiteral("Codice Descrizione")), nullptr);
        // The continuation mark belongs on the first page only if another follows, so it is
        // expected for 72 and not for 71.
        EXPECT_EQ(d.pages[0].findTextContaining(QStringLiteral("Segue --->")) != nullptr, n == 72);
        if (n == 72) {
            EXPECT_EQ(corpo(d.pages[1]).first(), QStringLiteral("000072 ") + QStringLiteral("Gruppo 72").leftJustified(30));
        }
        // The next round refills the table and opens its own window on it.
        f->Unload();
    }
}

// ---------------------------------------------------------------- counter-accounts

TEST_F(ValuteGruppi, TheDialogWritesItsRowBackIntoTheGrid)
{
    TestCompany::clearTable(QStringLiteral("Contropartite"));
    auto *f = apri<frmContropartite>(QStringLiteral("frmContropartite"));
    EXPECT_EQ(f->Righe(), 2);   // the heading and one empty row
    // Prepares the answer to the modal dialog and must be called before the click that opens it,
    // since the click does not return until the dialog closes. The texts are captured by value
    // because the handler runs after this lambda has returned.
    const auto dialogo = [](const QString &codice, const QString &descrizione) {
        forms::QuandoModale(QStringLiteral("frmContropartita"), [codice, descrizione](forms::Form *d) {
            auto *c = d->findChild<QLineEdit *>(QStringLiteral("txtSottoconto"));
            // A null code means that the field is not touched, as when only the description of an
            // existing row is changed.
            if (!codice.isNull())
                digita(c, codice);
            digita(d->findChild<QLineEdit *>(QStringLiteral("txtDescrizione")), descrizione);
            clicca(d->findChild<QPushButton *>(QStringLiteral("cmdOk")));
        });
    };
    // The letter is typed on purpose: the field drops it, and 0701x001 is stored as 0701001.
    dialogo(QStringLiteral("0701x001"), QStringLiteral("Banca Popolare c/c"));
    clicca(f->cmdIns);
    EXPECT_EQ(f->Righe(), 2);   // the empty row taken
    EXPECT_EQ(f->Testo(1, 0), QStringLiteral("0701001"));
    // The pointer to the calling window must be empty again once the dialog is closed, or it would
    // outlive its use.
    EXPECT_EQ(FormChiamanteContropartita, nullptr);
    dialogo(QStringLiteral("0701002"), QStringLiteral("Banca Popolare SBF"));
    clicca(f->cmdIns);
    EXPECT_EQ(f->Righe(), 3);
    // Changing a description replaces its row.
    f->grdElenco->setCurrentCell(0, 0);
    dialogo(QString(), QStringLiteral("Popolare c/c"));
    clicca(f->cmdVar);
    EXPECT_EQ(f->Righe(), 3);
    EXPECT_EQ(f->Testo(1, 1), QStringLiteral("Popolare c/c"));
    EXPECT_EQ(campo(QStringLiteral("Contropartite"), QStringLiteral("0701001"), QStringLiteral("Descrizione sottoconto"),
                    QStringLiteral("Codice sottoconto")),
              QStringLiteral("Popolare c/c"));
    // A counter-account a movement's row names stops the delete of the rows
    // selected with it: nothing goes.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("INSERT INTO [Movimenti Magazzino] ([Numero Movimento], [Numero Riga], "
                                                                "[Tipo documento], Contropartita) VALUES (990001, 0, 'M', '0701002')"));
    // Both rows are selected, but only 0701002 is in use. The free 0701001 must stay too, so the
    // delete is all or nothing.
    f->grdElenco->selectAll();
    prompter.answer(forms::vbYes);
    clicca(f->cmdCanc);
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Movimenti Magazzino!"));
    EXPECT_EQ(f->Righe(), 3);
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Contropartite]")), 2);
    // With the movement gone neither account is in use, and the same selection can now be deleted.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 990001"));
    // Deleting every row leaves one empty row.
    f->grdElenco->selectAll();
    prompter.answer(forms::vbYes);
    clicca(f->cmdCanc);
    // This time the confirmation is the last prompt, which shows that no refusal came after it.
    EXPECT_EQ(prompter.shown.last().prompt,
              QStringLiteral("Tutte le righe selezionate verranno cancellate.") + CR + QStringLiteral("Procedo con la cancellazione?"));
    EXPECT_EQ(f->Righe(), 2);
    EXPECT_EQ(f->Testo(1, 0), QString());
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM [Contropartite]")), 0);
}

TEST_F(ValuteGruppi, ALongTableAsksEveryThousandRows)
{
    TestCompany::clearTable(QStringLiteral("Contropartite"));
    {
        // A single transaction round the 2500 inserts, confirmed after the last one and closed
        // before the window reads the table.
        modRete::Transazione t;
        for (int i = 1; i <= 2500; ++i)
            TestCompany::addRow(QStringLiteral("Contropartite"), {{QStringLiteral("Codice sottoconto"), QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'))},
                                                                  {QStringLiteral("Descrizione sottoconto"), QStringLiteral("Conto %1").arg(i)}});
        t.Conferma();
    }
    // Both answers are queued before the window opens, because it lists its rows and asks its
    // questions while opening.
    prompter.answer(forms::vbNo);
    prompter.answer(forms::vbNo);
    auto *f = apri<frmContropartite>(QStringLiteral("frmContropartite"));
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Aggiunte oltre 1000 voci sospendere la visualizzazione?"),
                                               QStringLiteral("Aggiunte oltre 2000 voci sospendere la visualizzazione?")}));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Attenzione range di ricerca troppo esteso"));
    // Two answers of No let the list run to its end: 2500 accounts and the heading. A third
    // question would come only at 3000.
    EXPECT_EQ(f->Righe(), 2501);
    f->Unload();
    prompter.clear();
    prompter.answer(forms::vbYes);
    f = apri<frmContropartite>(QStringLiteral("frmContropartite"));
    EXPECT_EQ(prompter.shown.size(), 1);
    // Yes at the first question stops the listing. Righe() includes the heading, so 999 accounts
    // are shown.
    EXPECT_EQ(f->Righe(), 1000);
}

// ---------------------------------------------------------------- menu

TEST_F(ValuteGruppi, TheMenuOpensTheWindows)
{
    // Pairs of a menu action's name and the name of the window it must open.
    const struct {
        const char *voce, *finestra;
    } casi[] = {{"mnuValute", "frmValute"},
                {"mnuStoricoCambi", "frmStoricoCambi"},
                {"mnuGruppiCliFor", "frmGruppiCliFor"},
                {"mnuContropartite", "frmContropartite"},
                {"mnuBancheAzienda", "frmBancheAzienda"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        QAction *voce = principale->Voce(QLatin1String(c.voce));
        ASSERT_NE(voce, nullptr);
        // Triggering a disabled action does nothing, so this check tells a disabled entry from one
        // that opens no window.
        EXPECT_TRUE(voce->isEnabled());
        voce->trigger();
        QApplication::processEvents();
        EXPECT_NE(forms::TrovaForm(QLatin1String(c.finestra)), nullptr);
    }
    // F5 in the currency code opens another currencies window.
    auto *f = dynamic_cast<frmValute *>(forms::TrovaForm(QStringLiteral("frmValute")));
    f->txtCodice->setFocus();
    premi(f->txtCodice, Qt::Key_F5);
    // Counts windows by name, since F5 must add a second one beside that opened from the menu, not
    // bring the first to the front.
    int valute = 0;
    for (forms::Form *w : forms::Forms())
        valute += w->Name() == QLatin1String("frmValute");
    EXPECT_EQ(valute, 2);
}
