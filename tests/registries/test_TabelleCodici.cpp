// The code tables on the registry pattern, each driven as a user drives it:
// VAT codes, payment terms and the payment-type choice, zones and
// sub-zones, transport-document data, fixed amounts; their listings; the
// menu items and F5 that open them.
#include "fixture.h"
#include "BoxNumerico.h"
#include "ChiamantePagamento.h"
#include "FunzioniComuniImportiFissi.h"
#include "frmCodiciIva.h"
#include "frmImportiFissi.h"
#include "frmPagamenti.h"
#include "frmSceltaPagamenti.h"
#include "frmSpedizioni.h"
#include "frmZoneSottozone.h"
#include "common/Testi.h"
#include "support/PrompterConAzione.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

using namespace registries;

namespace {

using FunzioniComuni::CR;

// Works the code-table windows through keys, clicks and focus changes, then checks the fields, the
// messages and the stored rows. carica() types a key and leaves it, which makes the window load
// the record; after a save, iva(), pagamento() and campo2() read the database itself, not the
// window. stampa() returns a listing as texts by page and leaves the document with the fixture's
// printer, where testoStampato() finds a text with its font and position, so it has to follow a
// print. The prompter collects messages across steps, hence the clear() before a step whose
// messages are compared.
class Tabelle : public RegistriTest {
protected:
    // Types a key and moves on to the first data field: the record loads.
    static void carica(QLineEdit *chiave, const QString &codice)
    {
        digita(chiave, codice);
        // Leaving the field is what checks, completes and loads the key; typing alone loads
        // nothing. After a refusal the focus is back on the key.
        esci(chiave);
    }
    // Moves the focus into `w` and out of it again, as Tab does.
    static void attraversa(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
        esci(w);
    }
    static QString iva(const QString &codice, const char *nome)
    {
        // The field name is decoded as UTF-8 because some names have accents: read as Latin-1, the
        // "à" of "Percentuale indetraibilità" would become two characters and match no field.
        return campo(QStringLiteral("Codici Iva"), codice, QString::fromUtf8(nome), QStringLiteral("Codice Iva"));
    }
    static QString pagamento(const QString &codice, const char *nome)
    {
        // The code is given as stored, "050", not as typed, "50".
        return campo(QStringLiteral("Pagamenti"), codice, QString::fromUtf8(nome), QStringLiteral("Codice Pagamento"));
    }
    // A record of a table with a key of two parts.
    static QString campo2(const QString &tabella, const QString &k1, const QString &v1, const QString &k2, const QString &v2,
                          const QString &nome)
    {
        // Table and field names go into the SQL text, in brackets because they contain blanks; the
        // two key values are passed as parameters.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? AND [%3] = ?").arg(tabella, k1, k2), dao::dbOpenSnapshot, 0, {v1, v2});
        // "<nessuno>" tells a missing row from a row whose field is empty, which the checks after
        // a delete depend on.
        const QString v = rs.Eof() ? QStringLiteral("<nessuno>") : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
    // The lines of the listing of `f`, page by page, printed on the recording printer.
    QVector<QStringList> stampa(registries::FinestraRegistro *f)
    {
        // Emptied so that what is found after the click was printed by this click.
        stampante.stampe.clear();
        {
            // The printer is queued as the answer before the click that opens the destination
            // dialog, and the block ends the script before the pages are read.
            Copione copione;
            copione.poi(allaStampante());
            clicca(f->cmdStampa);
        }
        QVector<QStringList> pagine;
        // Nothing printed gives no pages, so a caller's check on the page count fails cleanly and
        // front() is not called on an empty list.
        if (stampante.stampe.empty())
            return pagine;
        for (const printer::Page &p : stampante.stampe.front().documento.pages) {
            QStringList righe;
            for (const printer::TextItem *t : p.texts())
                righe << t->text;
            pagine << righe;
        }
        return pagine;
    }
    // Reads the print that the last stampa() left, so that call must have printed something. Pages
    // count from 0; the first text starting with `inizio` wins, and null means none. The pointer
    // lives until the next stampa().
    const printer::TextItem *testoStampato(int pagina, const QString &inizio)
    {
        for (const printer::TextItem *t : stampante.stampe.front().documento.pages[pagina].texts())
            if (t->text.startsWith(inizio))
                return t;
        return nullptr;
    }
};

} // namespace

// ---------------------------------------------------------------- VAT codes

TEST_F(Tabelle, VatCodesKeepTheirInvariants)
{
    auto *f = apri<frmCodiciIva>(QStringLiteral("frmCodiciIva"));
    // "123" is padded but refused at the description; "5" is "005".
    carica(f->txtCodiceIva, QStringLiteral("123"));
    // Opening the window must have shown nothing, or the refusal would not be message 0.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt,
              QStringLiteral("I codici iva devono avere come primo carattere lo zero e devono essere di tre caratteri."));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Codici IVA"));
    EXPECT_TRUE(f->txtCodiceIva->hasFocus());
    // The tag stays empty while no record is open and becomes "DATI" once a key is accepted.
    EXPECT_EQ(f->Tag(), QString());
    carica(f->txtCodiceIva, QStringLiteral("5"));
    EXPECT_EQ(f->txtCodiceIva->text(), QStringLiteral("005"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));

    // Rate 0 opens the exemption kinds, one at a time; a rate of 22 closes them.
    digita(f->txtDescrizioneIva, QStringLiteral("Prova"));
    digita(f->txtAliquota, QStringLiteral("0"));
    // The kinds open when the rate is left, not while it is being typed.
    esci(f->txtAliquota);
    EXPECT_TRUE(f->chkFlagArt8->isEnabled());
    EXPECT_TRUE(f->chkFlagArt8->hasFocus());
    // The last click wins: the second click replaces "other exemptions" with art. 8, and the third
    // replaces art. 8 with exempt invoices, which is therefore the one still ticked when the rate
    // changes.
    f->chkFlagAltreEsenzioni->click();
    f->chkFlagArt8->click();
    EXPECT_TRUE(f->chkFlagArt8->isChecked());
    EXPECT_FALSE(f->chkFlagAltreEsenzioni->isChecked());
    f->chkFlagFattureEsenti->click();
    EXPECT_FALSE(f->chkFlagArt8->isChecked());
    digita(f->txtAliquota, QStringLiteral("22"));
    esci(f->txtAliquota);
    // The tick on exempt invoices must go as well as the access to it: a disabled but ticked box
    // would still be stored with a rate of 22. The saved flag is compared with 0 further down.
    for (QCheckBox *c : {f->chkFlagArt8, f->chkFlagFattureEsenti, f->chkFlagAltreEsenzioni}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    // "Altro" with nothing typed is a share of 0, not an empty text.
    f->optIndetraibilita->Pulsante(QStringLiteral("A"))->click();
    EXPECT_TRUE(f->txtPercIndetraibilita->isEnabled());
    // The apportionment's code must exist; an empty one is accepted.
    f->chkMonteAcquisti->click();
    // ASSERT, because the keys typed next would not reach a disabled field.
    ASSERT_TRUE(f->txtCodIvaVentilazione->isEnabled());
    prompter.clear();
    digita(f->txtCodIvaVentilazione, QStringLiteral("99"));
    // Code 99 is looked up on leaving and refused with the focus kept; 22 is completed to 022,
    // which exists, and accepted.
    esci(f->txtCodIvaVentilazione);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice Iva inesistente.")});
    EXPECT_TRUE(f->txtCodIvaVentilazione->hasFocus());
    digita(f->txtCodIvaVentilazione, QStringLiteral("22"));
    esci(f->txtCodIvaVentilazione);
    EXPECT_EQ(f->txtCodIvaVentilazione->text(), QStringLiteral("022"));
    // The button for a new record first saves the open one, so the rows can be read from the
    // database right after it.
    clicca(f->cmdNuovo);
    EXPECT_EQ(iva(QStringLiteral("005"), "Descrizione Iva"), QStringLiteral("Prova"));
    EXPECT_EQ(iva(QStringLiteral("005"), "Aliquota"), QStringLiteral("22"));
    // The share field was opened by "Altro" and left empty; the stored value has to be the number
    // 0.
    EXPECT_EQ(iva(QStringLiteral("005"), "Percentuale indetraibilità"), QStringLiteral("0"));
    EXPECT_EQ(iva(QStringLiteral("005"), "Flag Fatture Esenti"), QStringLiteral("0"));
    EXPECT_EQ(iva(QStringLiteral("005"), "Codice IVA ventilare"), QStringLiteral("022"));

    // Unticking "Monte acquisti" empties the code.
    carica(f->txtCodiceIva, QStringLiteral("5"));
    // Loaded again from the stored row: this shows that the tick and the code survive a save
    // before the tick is taken off.
    EXPECT_EQ(f->txtCodIvaVentilazione->text(), QStringLiteral("022"));
    f->chkMonteAcquisti->click();
    EXPECT_EQ(f->txtCodIvaVentilazione->text(), QString());
    EXPECT_FALSE(f->txtCodIvaVentilazione->isEnabled());
}

TEST_F(Tabelle, AVatShareOtherThanTheThreeLoadsAsAltro)
{
    // A share of 30 has no button of its own, so the window has to fall back on "A" and show the
    // number in the free field.
    TestCompany::addRow(QStringLiteral("Codici Iva"), {{QStringLiteral("Codice Iva"), QStringLiteral("030")},
                                                       {QStringLiteral("Descrizione Iva"), QStringLiteral("Indetraibile 30")},
                                                       {QStringLiteral("Aliquota"), 22},
                                                       {QStringLiteral("Percentuale indetraibilità"), 30}});
    auto *f = apri<frmCodiciIva>(QStringLiteral("frmCodiciIva"));
    carica(f->txtCodiceIva, QStringLiteral("30"));
    EXPECT_EQ(f->optIndetraibilita->Codice(), QStringLiteral("A"));
    EXPECT_EQ(f->txtPercIndetraibilita->text(), QStringLiteral("30"));
    // Loading fills the fields by program, and that must not count as a change by the user.
    EXPECT_FALSE(f->Modificato());
    f->optIndetraibilita->Pulsante(QStringLiteral("50"))->click();
    // A button with a fixed share empties and closes the free field; the 50 read back below
    // therefore comes from the button, not from the field.
    EXPECT_EQ(f->txtPercIndetraibilita->text(), QString());
    EXPECT_FALSE(f->txtPercIndetraibilita->isEnabled());
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(iva(QStringLiteral("030"), "Percentuale indetraibilità"), QStringLiteral("50"));

    // A rate of 150: the percentage field's message, then the window's.
    carica(f->txtCodiceIva, QStringLiteral("30"));
    prompter.clear();
    digita(f->txtAliquota, QStringLiteral("150"));
    esci(f->txtAliquota);
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("Valore errato."), QStringLiteral("VALORE ERRATO!")}));
    // Two checks refuse the same value, the field's own first. The last message is the window's,
    // recognised by its title.
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("CODICI IVA - Aliquota"));
    EXPECT_TRUE(f->txtAliquota->hasFocus());
}

TEST_F(Tabelle, AVatCodeNamedByAGiftRowIsNotDeleted)
{
    // The movement holds 810, not 010: the 8 stands where the code has its leading zero. A search
    // for the equal code alone would find no use and let the delete go on.
    TestCompany::addRow(QStringLiteral("Movimenti Magazzino"), {{QStringLiteral("Codice Iva"), QStringLiteral("810")}});
    auto *f = apri<frmCodiciIva>(QStringLiteral("frmCodiciIva"));
    carica(f->txtCodiceIva, QStringLiteral("10"));
    clicca(f->cmdCancella);
    // The refusal is the only message: the use of the code is checked before the question whether
    // to delete.
    EXPECT_EQ(prompter.prompts(),
              QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Movimenti Magazzino!")});
    EXPECT_EQ(iva(QStringLiteral("010"), "Descrizione Iva"), QStringLiteral("Iva 10%"));
}

TEST_F(Tabelle, TheVatListingRightAlignsTheRate)
{
    auto *f = apri<frmCodiciIva>(QStringLiteral("frmCodiciIva"));
    const QVector<QStringList> pagine = stampa(f);
    ASSERT_EQ(pagine.size(), 1);
    // contains() on a list of texts needs an equal element, not a part of one, so the leading
    // blank here and the trailing blanks of the rows below count.
    EXPECT_TRUE(pagine[0].contains(QStringLiteral(" STAMPA CODICI IVA")));
    // Code 5, description 23, the rate in 7, the flags 13, 17 and 12.
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("022   Iva 22%                   22,00 No            No                No          ")))
        << pagine[0].join(QLatin1Char('\n')).toStdString();
    // "0,00" takes three blanks in front to fill the seven characters of the rate, where "22,00"
    // takes two; the first flag is set for this code.
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("008   N.I. art.8 c.1 a           0,00 Si            No                No          ")));
}

// ---------------------------------------------------------------- payment terms

TEST_F(Tabelle, ANewTermStartsWithTheDefaultOptions)
{
    auto *f = apri<frmPagamenti>(QStringLiteral("frmPagamenti"));
    // Term 013 is loaded first because its options are not the defaults: with "GF" chosen and the
    // day open, anything carried over to the next code would show.
    carica(f->txtCodicePagamento, QStringLiteral("13"));
    EXPECT_EQ(f->optInizioScadenza->Codice(), QStringLiteral("GF"));
    EXPECT_TRUE(f->txtGiornoFisso->isEnabled());
    // Another code loaded without clearing the window first.
    f->txtCodicePagamento->setText(QStringLiteral("777"));
    f->Localizza_Record();
    EXPECT_EQ(f->optTipoPagamento->Codice(), QStringLiteral("RD"));
    EXPECT_EQ(f->optInizioScadenza->Codice(), QStringLiteral("DF"));
    EXPECT_EQ(f->optPrimaRata->Codice(), QStringLiteral("NO"));
    EXPECT_EQ(f->optCalcoloProvv->Codice(), QStringLiteral("DF"));
    EXPECT_EQ(f->optMaturazioneProvv->Codice(), QStringLiteral("AU"));
    // Each option group has a text field holding its code. The five are joined in the order RD,
    // DF, NO, DF, AU, so one comparison covers them.
    EXPECT_EQ(f->txtFlagPagamento->text() + f->txtFlagInizioScadenza->text() + f->txtPrimaRata->text() + f->txtFlagCalcoloProvv->text()
                  + f->txtFlagMaturazioneProvv->text(),
              QStringLiteral("RDDFNODFAU"));
    // The fixed day is open for "GF" only, so the change to "DF" closes it again.
    EXPECT_FALSE(f->txtGiornoFisso->isEnabled());
    EXPECT_FALSE(f->optPrimaRata->Cornice()->isEnabled());   // no instalments yet
    EXPECT_EQ(f->txtSpeseDiIncasso->Text(), QString());
    EXPECT_FALSE(f->chkDisattivaStampa->isChecked());
    // Setting the defaults by program leaves the window unchanged, so moving on from a term merely
    // looked at has nothing to save.
    EXPECT_FALSE(f->Modificato());
}

TEST_F(Tabelle, TabEntersAnOptionGroupOnTheOptionTheWindowShowsChecked)
{
    auto *f = apri<frmPagamenti>(QStringLiteral("frmPagamenti"));
    // Key focus exists only in the active window, and the hasFocus() checks below depend on it.
    f->activateWindow();
    QApplication::processEvents();
    carica(f->txtCodicePagamento, QStringLiteral("60"));
    // The clerk chooses "Contanti" by the mouse for this term...
    QRadioButton *contanti = f->optTipoPagamento->Pulsante(QStringLiteral("CO"));
    // A real mouse click, as click() would check the button without giving it the focus. Half the
    // width of the size hint falls on the caption even if the layout has stretched the button.
    QTest::mouseClick(contanti, Qt::LeftButton, {}, QPoint(contanti->sizeHint().width() / 2, contanti->height() / 2));
    QApplication::processEvents();
    // The test means something only if the focus really was on "CO", the button that stops being
    // the checked one in the next step.
    ASSERT_TRUE(contanti->hasFocus());
    ASSERT_EQ(f->optTipoPagamento->Codice(), QStringLiteral("CO"));
    // ...and the next term starts on "Rimessa diretta", which the keys then find.
    f->txtCodicePagamento->setText(QStringLiteral("61"));
    f->Localizza_Record();
    // The window has now checked "RD" by program while the last button focused by hand was "CO";
    // Tab has to follow the checked button, not the remembered one.
    ASSERT_EQ(f->optTipoPagamento->Codice(), QStringLiteral("RD"));
    // The check box comes just before the option group in the tab order.
    f->chkDisattivaStampa->setFocus();
    QApplication::processEvents();
    premi(f->chkDisattivaStampa, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->optTipoPagamento->Pulsante(QStringLiteral("RD")));
    // Back from the next group, Shift+Tab finds it too.
    premi(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab leaves the whole group: it goes to the checked button of the next group, not to the
    // next button of the same one.
    ASSERT_EQ(QApplication::focusWidget(), f->optInizioScadenza->Pulsante(QStringLiteral("DF")));
    premi(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f->optTipoPagamento->Pulsante(QStringLiteral("RD")));
    // Passing through with Tab and Shift+Tab must not change the choice.
    EXPECT_EQ(f->optTipoPagamento->Codice(), QStringLiteral("RD"));
}

TEST_F(Tabelle, PaymentTermsCheckTheirFields)
{
    auto *f = apri<frmPagamenti>(QStringLiteral("frmPagamenti"));
    carica(f->txtCodicePagamento, QStringLiteral("50"));
    digita(f->txtDescrizionePagamento, QStringLiteral("Ric. bancaria al 15"));
    // The type is stored by its code: "RB" here is read back after the save at the end of the
    // test.
    f->optTipoPagamento->Pulsante(QStringLiteral("RB"))->click();
    // Two instalments with VAT first, then back to one: "Normale".
    digita(f->txtNumeroRate, QStringLiteral("2"));
    esci(f->txtNumeroRate);
    // Two instalments open the first-instalment group; with one there is no choice to make.
    ASSERT_TRUE(f->optPrimaRata->Cornice()->isEnabled());
    f->optPrimaRata->Pulsante(QStringLiteral("CI"))->click();
    EXPECT_EQ(f->txtPrimaRata->text(), QStringLiteral("CI"));
    digita(f->txtNumeroRate, QStringLiteral("1"));
    esci(f->txtNumeroRate);
    // "CI" would make no sense with a single instalment, so the group returns to "NO" and closes;
    // "NO" is also what the save must store.
    EXPECT_EQ(f->optPrimaRata->Codice(), QStringLiteral("NO"));
    EXPECT_FALSE(f->optPrimaRata->Cornice()->isEnabled());

    // A fixed day: 32 is no day; none at all is asked for on saving, before the instalments.
    f->optInizioScadenza->Pulsante(QStringLiteral("GF"))->click();
    ASSERT_TRUE(f->txtGiornoFisso->isEnabled());
    prompter.clear();
    digita(f->txtGiornoFisso, QStringLiteral("32"));
    esci(f->txtGiornoFisso);
    // The day is checked on leaving, and the focus goes back to it so that it can be corrected.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo errato!")});
    EXPECT_EQ(prompter.shown[0].style, forms::vbOKOnly);
    EXPECT_TRUE(f->txtGiornoFisso->hasFocus());
    digita(f->txtGiornoFisso, QString());
    // Day and instalments are both empty now, so the save has two things to refuse. Each press
    // reports one, the day first, and puts the focus on the field concerned; nothing is saved
    // until both are given.
    digita(f->txtNumeroRate, QString());
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Devi specificare il GIORNO FISSO!")});
    EXPECT_TRUE(f->txtGiornoFisso->hasFocus());
    digita(f->txtGiornoFisso, QStringLiteral("15"));
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il NUMERO RATE e' un campo obbligatorio!")});
    EXPECT_TRUE(f->txtNumeroRate->hasFocus());
    digita(f->txtNumeroRate, QStringLiteral("1"));

    // The discount: below 100, not below 0.
    struct Sconto {
        const char *testo;
        QStringList messaggi;
    };
    // The comma is the decimal sign. Exactly 100 brings "Valore errato.", while 100,01 and -1,
    // outside 0 to 100, bring "VALORE ERRATO!"; 99,99 passes without a message.
    const Sconto sconti[] = {{"99,99", {}},
                             {"100", {QStringLiteral("Valore errato.")}},
                             {"100,01", {QStringLiteral("VALORE ERRATO!")}},
                             {"-1", {QStringLiteral("VALORE ERRATO!")}}};
    for (const Sconto &s : sconti) {
        SCOPED_TRACE(s.testo);
        prompter.clear();
        f->txtScontoPagamento->setFocus();
        QApplication::processEvents();
        // The text is put in at once, not typed through digita(), so that "-1" and "100,01" reach
        // the check on leaving as written.
        f->txtScontoPagamento->setText(QLatin1String(s.testo));
        esci(f->txtScontoPagamento);
        EXPECT_EQ(prompter.prompts(), s.messaggi);
        if (!s.messaggi.isEmpty()) {
            EXPECT_TRUE(f->txtScontoPagamento->hasFocus());
        }
        // value(0) gives an empty text for the accepted case, where there is no first message;
        // shown[0] is read only after this test.
        if (s.messaggi.value(0) == QLatin1String("VALORE ERRATO!")) {
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("FATTURAZIONE - Sconto pagamento"));
        }
    }
    // The last case left -1 in the field, which has to be replaced before the save.
    f->txtScontoPagamento->setText(QStringLiteral("99,99"));
    // "Fine mese" locks the day but keeps it.
    f->optInizioScadenza->Pulsante(QStringLiteral("FM"))->click();
    // The day field is locked but still holds 15, and 15 is expected in the stored row below.
    EXPECT_FALSE(f->txtGiornoFisso->isEnabled());
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(pagamento(QStringLiteral("050"), "Tipo Pagamento"), QStringLiteral("RB"));
    EXPECT_EQ(pagamento(QStringLiteral("050"), "Flag prima rata"), QStringLiteral("NO"));
    EXPECT_EQ(pagamento(QStringLiteral("050"), "Flag Inizio Scadenza"), QStringLiteral("FM"));
    EXPECT_EQ(pagamento(QStringLiteral("050"), "Giorno Fisso"), QStringLiteral("15"));
    // Compared with a tolerance, since 99.99 has no exact binary form.
    EXPECT_NEAR(ModFormattazioneCampi::ConvertiNumero(pagamento(QStringLiteral("050"), "Sconto pagamento")), 99.99, 1e-4);
    EXPECT_EQ(pagamento(QStringLiteral("050"), "Numero Rate"), QStringLiteral("1"));
}

TEST_F(Tabelle, EachLineOfATermIsCheckedAgainstThePage)
{
    TestCompany::clearTable(QStringLiteral("Pagamenti"));
    // Two lines for each of 36 terms is more than a page holds. The terms differ only in code and
    // description, so one expected line serves for another term. Periodicity and discount are not
    // given and print as blanks; the print flag and the maturation are not given either, yet print
    // as "0" and "Automatica".
    for (int i = 1; i <= 36; ++i)
        TestCompany::addRow(QStringLiteral("Pagamenti"), {{QStringLiteral("Codice Pagamento"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                                          {QStringLiteral("Descrizione Pagamento"), QStringLiteral("Termine %1").arg(i)},
                                                          {QStringLiteral("Tipo Pagamento"), QStringLiteral("RB")},
                                                          {QStringLiteral("Numero Rate"), 2},
                                                          {QStringLiteral("Numero Giorni Inizio Scadenza"), 30},
                                                          {QStringLiteral("Flag Inizio Scadenza"), QStringLiteral("FM")},
                                                          {QStringLiteral("Flag prima rata"), QStringLiteral("SS")},
                                                          {QStringLiteral("Spese incasso"), 3},
                                                          {QStringLiteral("Flag calcolo provvigioni"), QStringLiteral("DS")}});
    auto *f = apri<frmPagamenti>(QStringLiteral("frmPagamenti"));
    const QVector<QStringList> pagine = stampa(f);
    ASSERT_EQ(pagine.size(), 2);
    // Line 1: code 4, description 17, type 17, instalments in 3 of 8, days in 14, periodicity in 16, start 18.
    const QString sp = QStringLiteral(" ");
    // The columns are joined by single blanks, 100 characters in all. The number of instalments is
    // right-aligned in the first three of its eight characters, hence two blanks before the "2"
    // and five after it.
    const QString riga1 = QStringLiteral("001 ") + sp + QStringLiteral("Termine 1").leftJustified(17) + sp + QStringLiteral("Ricevuta bancaria")
                          + sp + QStringLiteral("  2     ") + sp + QStringLiteral("30").rightJustified(14) + sp + QString(16, QLatin1Char(' '))
                          + sp + QStringLiteral("Fine mese").leftJustified(18);
    // Line 2: first instalment 15, expenses in 20, discount in 10, the flag in 16 of 19, calculation 13, maturation 20.
    const QString riga2 = QStringLiteral("Solo Iva + Spes") + sp + QStringLiteral("3,00").rightJustified(20) + sp + QString(10, QLatin1Char(' '))
                          + sp + QStringLiteral("0").rightJustified(16).leftJustified(19) + sp + QStringLiteral("Data Scadenza") + sp
                          + QStringLiteral("Automatica").leftJustified(20);
    // Guards the two indexes below: the first four texts of the page are its heading, and the
    // first term takes the fifth and sixth.
    ASSERT_GE(pagine[0].size(), 6);
    EXPECT_EQ(pagine[0][4], riga1);
    EXPECT_EQ(pagine[0][5], riga2);
    EXPECT_TRUE(pagine[1].last().startsWith(QStringLiteral("Solo Iva + Spes")));
    // Both texts of the replacement are 15 characters long, the first with a blank after "Termine
    // 1", so the columns behind them do not move. The copy is needed because replace() changes the
    // text it is called on.
    EXPECT_TRUE(pagine[1].contains(QString(riga1).replace(QStringLiteral("001  Termine 1 "), QStringLiteral("036  Termine 36"))));
    // The status panel keeps the last term printed, its description padded to the 17 characters of
    // its column.
    EXPECT_EQ(principale->Pannello(1), QStringLiteral("Elaborazione pagamento 036  Termine 36       "));
    EXPECT_EQ(frmPagamenti::TipoPagToDesPag(QStringLiteral("RI")), QStringLiteral("R.i.d."));
    // An unknown type code gives an empty description.
    EXPECT_EQ(frmPagamenti::TipoPagToDesPag(QStringLiteral("XX")), QString());
}

namespace {

// The commission window's part: a payment type and the next field.
class ChiamanteProva : public QWidget, public FunzioniComuni::ChiamantePagamento {
public:
    // The fields are children of this widget, which deletes them with itself.
    ChiamanteProva()
    {
        tipo = new QLineEdit(this);
        numero = new QLineEdit(this);
    }
    // These two functions are how the choice dialog reaches its caller: the first returns the
    // field the chosen type is written to, the second the field that takes the focus after a
    // choice.
    QLineEdit *txtTipoPag() override { return tipo; }
    QWidget *txtNumeroEff() override { return numero; }
    QLineEdit *tipo, *numero;
};

} // namespace

TEST_F(Tabelle, TheChoiceDialogWritesTheTypeOrNothing)
{
    ChiamanteProva chiamante;
    chiamante.show();
    // A value different from the dialog's own starting choice, so that a write after Escape would
    // be noticed.
    chiamante.tipo->setText(QStringLiteral("TR"));
    // Registered before the call, because the dialog is modal and the call returns only once it
    // has been closed.
    forms::QuandoModale(QStringLiteral("frmSceltaPagamenti"), [](forms::Form *w) { premi(w, Qt::Key_Escape); });
    FunzioniComuni::SceltaTipoPagamento(chiamante);
    EXPECT_EQ(chiamante.tipo->text(), QStringLiteral("TR"));
    // The global pointer to the caller must be null again after the dialog: the caller here is a
    // local object and would leave it pointing at nothing.
    EXPECT_EQ(VariabiliGlobali::FormChiamantePagamento, nullptr);
    forms::QuandoModale(QStringLiteral("frmSceltaPagamenti"), [](forms::Form *w) {
        // The dialog opens on "Ricevuta bancaria" even though the caller's field holds "TR";
        // Return on the focused button therefore writes "RB".
        EXPECT_TRUE(w->findChild<QRadioButton *>(QStringLiteral("optRicevutaBancaria"))->isChecked());
        premi(w->focusWidget(), Qt::Key_Return);
    });
    FunzioniComuni::SceltaTipoPagamento(chiamante);
    EXPECT_EQ(chiamante.tipo->text(), QStringLiteral("RB"));
    // Only a choice moves the focus on to the next field of the caller.
    EXPECT_EQ(chiamante.focusWidget(), chiamante.numero);
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmSceltaPagamenti")), nullptr);
}

// ---------------------------------------------------------------- zones

TEST_F(Tabelle, ZonesAndSubZonesInOneScreen)
{
    auto *f = apri<frmZoneSottozone>(QStringLiteral("frmZoneSottozone"));
    // A stored zone: its row, then the sub-zone code takes the focus.
    carica(f->txtCodiceZona, QStringLiteral("01"));
    EXPECT_EQ(f->txtDescrizioneZona->text(), QStringLiteral("Nord-Ovest"));
    EXPECT_EQ(f->txtNote1->text(), QStringLiteral("Lombardia, Piemonte, Liguria, V.d'Aosta"));
    EXPECT_TRUE(f->txtCodiceSottozona->hasFocus());
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    // A sub-zone: its note edited, back to its description, saved as edited.
    digita(f->txtCodiceSottozona, QStringLiteral("002"));
    // Leaving the sub-zone code switches the window from the zone's row to the sub-zone's;
    // description and note are then those of 01 002.
    esci(f->txtCodiceSottozona);
    EXPECT_EQ(f->txtDescrizioneSottozona->text(), QStringLiteral("Piemonte"));
    digita(f->txtNote1, QStringLiteral("Torino"));
    f->txtDescrizioneSottozona->setFocus();
    QApplication::processEvents();
    // Going back to the description must not load the row again: that would put the stored note
    // back in place of "Torino".
    EXPECT_EQ(f->txtNote1->text(), QStringLiteral("Torino"));
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    // Zones and sub-zones share one table. The zone's own row is the one with an empty sub-zone
    // code, so zona("A1", "", ...) reads the zone and zona("A1", "N", ...) its sub-zone.
    const auto zona = [](const char *z, const char *s, const char *nome) {
        return campo2(QStringLiteral("Zone Sottozone"), QStringLiteral("Codice Zona"), QLatin1String(z), QStringLiteral("Codice SottoZona"),
                      QLatin1String(s), QLatin1String(nome));
    };
    EXPECT_EQ(zona("01", "002", "Note 1"), QStringLiteral("Torino"));
    EXPECT_EQ(zona("01", "002", "Descrizione"), QStringLiteral("Piemonte"));
    EXPECT_TRUE(f->txtCodiceZona->hasFocus());

    // A new zone, typed in lower case, takes no sub-zone before it is saved.
    carica(f->txtCodiceZona, QStringLiteral("a1"));
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("A1"));
    // The zone has no row yet, so neither a sub-zone nor a delete is possible.
    EXPECT_FALSE(f->txtCodiceSottozona->isEnabled());
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    digita(f->txtDescrizioneZona, QStringLiteral("Estero"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(zona("A1", "", "Descrizione"), QStringLiteral("Estero"));
    carica(f->txtCodiceZona, QStringLiteral("a1"));
    // Once A1 is stored, loading it opens the sub-zone code and moves the focus there. ASSERT,
    // because the next key goes into that field.
    ASSERT_TRUE(f->txtCodiceSottozona->hasFocus());
    carica(f->txtCodiceSottozona, QStringLiteral("n"));
    EXPECT_EQ(f->txtCodiceSottozona->text(), QStringLiteral("N"));
    digita(f->txtDescrizioneSottozona, QStringLiteral("Nord"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(zona("A1", "N", "Descrizione"), QStringLiteral("Nord"));

    // The zone with a sub-zone is not deleted; once the sub-zone is gone, it is.
    carica(f->txtCodiceZona, QStringLiteral("a1"));
    prompter.clear();
    f->txtNote1->setFocus();   // back on the zone row
    QApplication::processEvents();
    clicca(f->cmdCancella);
    // Only the refusal appears: sub-zones are looked for before the question is asked, so no
    // answer is queued for this click.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non e' possibile cancellare un zona con sottozone!")});
    EXPECT_EQ(zona("A1", "", "Descrizione"), QStringLiteral("Estero"));
    // The test opens the field itself, to get from the zone's row to its sub-zone without loading
    // the zone again.
    f->txtCodiceSottozona->setEnabled(true);
    carica(f->txtCodiceSottozona, QStringLiteral("n"));
    prompter.clear();
    // The answer is queued before the click, as the question comes up during it.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(zona("A1", "N", "Descrizione"), QStringLiteral("<nessuno>"));
    carica(f->txtCodiceZona, QStringLiteral("a1"));
    f->txtNote1->setFocus();
    QApplication::processEvents();
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    // One message, the question: with the sub-zone gone there is no refusal, before or after the
    // answer.
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(zona("A1", "", "Descrizione"), QStringLiteral("<nessuno>"));
}

// A sub-zone saved (by another window or station) while the question to
// delete its zone is open is found by the delete after "Sì": the zone stays.
TEST_F(Tabelle, ASubZoneSavedWhileItsZonesDeleteIsAskedKeepsTheZone)
{
    // The empty sub-zone code makes this the row of the zone itself, not yet followed by any
    // sub-zone.
    TestCompany::addRow(QStringLiteral("Zone Sottozone"), {{QStringLiteral("Codice Zona"), QStringLiteral("Z9")},
                                                           {QStringLiteral("Codice SottoZona"), QString()},
                                                           {QStringLiteral("Descrizione"), QStringLiteral("Zona nove")}});
    // This prompter, not the fixture's, answers and records the questions here, so the checks read
    // `domanda`.
    PrompterConAzione domanda;
    // Runs while the question is on the screen, that is after the first search found no sub-zone
    // and before the answer "Sì" is given.
    domanda.allaProssimaDomanda = [] {
        TestCompany::addRow(QStringLiteral("Zone Sottozone"), {{QStringLiteral("Codice Zona"), QStringLiteral("Z9")},
                                                               {QStringLiteral("Codice SottoZona"), QStringLiteral("001")},
                                                               {QStringLiteral("Descrizione"), QStringLiteral("Sottozona uno")}});
    };
    domanda.answer(forms::vbYes);
    auto *f = apri<frmZoneSottozone>(QStringLiteral("frmZoneSottozone"));
    carica(f->txtCodiceZona, QStringLiteral("z9"));
    f->txtNote1->setFocus();   // on the zone row
    QApplication::processEvents();
    clicca(f->cmdCancella);
    // The order of the messages shows both checks at work: the question appears because the first
    // search found nothing, and the refusal follows because the delete looks again.
    EXPECT_EQ(domanda.prompts(), (QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?"),
                                              QStringLiteral("Non e' possibile cancellare un zona con sottozone!")}));
    // The empty second key part asks for the zone's own row, which must still be there.
    EXPECT_EQ(campo2(QStringLiteral("Zone Sottozone"), QStringLiteral("Codice Zona"), QStringLiteral("Z9"), QStringLiteral("Codice SottoZona"),
                     QString(), QStringLiteral("Descrizione")),
              QStringLiteral("Zona nove"));
}

TEST_F(Tabelle, TheZoneListPicksZoneAndSubZone)
{
    auto *f = apri<frmZoneSottozone>(QStringLiteral("frmZoneSottozone"));
    // Two answers in turn: an empty text is a cancelled list, and "02 003" is a zone and a
    // sub-zone in one choice, which the window has to split over its two code fields.
    ricerca->risposte = {QString(), QStringLiteral("02 003")};
    digita(f->txtCodiceZona, QStringLiteral("x"));
    premi(f->txtCodiceZona, Qt::Key_F4);   // cancelled: the typed code stays
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("x"));
    EXPECT_TRUE(f->txtCodiceZona->hasFocus());
    premi(f->txtCodiceZona, Qt::Key_F4);
    // Both presses of F4 reach the list; the size is asserted before the second call is read by
    // index.
    ASSERT_EQ(ricerca->chiamate.size(), 2);
    EXPECT_EQ(ricerca->chiamate[1].metodo, QStringLiteral("F4Zone"));
    EXPECT_EQ(ricerca->chiamate[1].tipo, QStringLiteral("C"));
    EXPECT_EQ(f->txtCodiceZona->text(), QStringLiteral("02"));
    EXPECT_EQ(f->txtDescrizioneZona->text(), QStringLiteral("Nord-Est"));
    EXPECT_EQ(f->txtCodiceSottozona->text(), QStringLiteral("003"));
    EXPECT_EQ(f->txtDescrizioneSottozona->text(), QStringLiteral("Friuli-Venezia Giulia"));
    EXPECT_TRUE(f->txtDescrizioneSottozona->hasFocus());

    // The listing: each zone after a blank line, its row in bold.
    const QVector<QStringList> pagine = stampa(f);
    ASSERT_EQ(pagine.size(), 1);
    // The description starts after 14 characters in both kinds of row: "02" and 12 blanks here,
    // "02", 3 blanks, "001" and 6 blanks in the sub-zone's row.
    const printer::TextItem *zona = testoStampato(0, QStringLiteral("02") + QString(12, QLatin1Char(' ')) + QStringLiteral("Nord-Est"));
    ASSERT_NE(zona, nullptr);
    EXPECT_TRUE(zona->font.bold);
    const printer::TextItem *sotto = testoStampato(0, QStringLiteral("02   001      Veneto"));
    ASSERT_NE(sotto, nullptr);
    EXPECT_FALSE(sotto->font.bold);
    // A blank line above the zone's row: two lines' height from the row before.
    const printer::TextItem *prima = testoStampato(0, QStringLiteral("01   003"));
    ASSERT_NE(prima, nullptr);
    // The step from the zone's row to its first sub-zone is one line. With a blank line in
    // between, the step from 01 003 to the zone is two; the factor 1.5 tells two from one without
    // relying on exact positions.
    EXPECT_GT(zona->y - prima->y, 1.5 * (sotto->y - zona->y));
}

// ---------------------------------------------------------------- transport-document data

TEST_F(Tabelle, TransportDataKeepFourListsInOneTable)
{
    auto *f = apri<frmSpedizioni>(QStringLiteral("frmSpedizioni"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Aspetto esteriore dei beni"));
    // A causal typed as "5" is the record C 05.
    f->FrameTR->Pulsante(QStringLiteral("C"))->click();
    EXPECT_EQ(f->TipoSped(), QStringLiteral("C"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Causali di trasporto"));
    carica(f->txtCod, QStringLiteral("5"));
    EXPECT_EQ(f->txtCod->text(), QStringLiteral("05"));
    EXPECT_EQ(f->txtDes->text(), QStringLiteral("Omaggio"));
    // With a record open the type is locked, since type and code together are its key.
    EXPECT_FALSE(f->FrameTR->Cornice()->isEnabled());

    // From the last aspect the next step is the first causal.
    f->Unload();
    f = apri<frmSpedizioni>(QStringLiteral("frmSpedizioni"));
    // The same "5" now finds "Rotoli" instead of "Omaggio": a reopened window starts from the
    // aspects again, and the code counts only within its type.
    carica(f->txtCod, QStringLiteral("5"));
    EXPECT_EQ(f->txtDes->text(), QStringLiteral("Rotoli"));
    clicca(f->cmdSuc);
    // 05 is the last aspect stored, so the step forward leaves the type as well: type, code,
    // description and caption must change together.
    EXPECT_EQ(f->TipoSped(), QStringLiteral("C"));
    EXPECT_EQ(f->txtCod->text(), QStringLiteral("01"));
    EXPECT_EQ(f->txtDes->text(), QStringLiteral("Vendita"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Causali di trasporto"));

    // A means carried by the carrier.
    prompter.clear();
    clicca(f->cmdNuovo);
    ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QLatin1Char(' ')).toStdString();
    // Saving closes the record, which empties the tag and unlocks the choice of the type.
    ASSERT_EQ(f->Tag(), QString());
    ASSERT_TRUE(f->FrameTR->Cornice()->isEnabled());
    f->FrameTR->Pulsante(QStringLiteral("M"))->click();
    // The list of means appears once type "M" is chosen.
    EXPECT_TRUE(f->cmbMezzo->isVisible());
    carica(f->txtCod, QStringLiteral("7"));
    digita(f->txtDes, QStringLiteral("Corriere"));
    f->cmbMezzo->setFocus();
    // Two steps down from the first entry reach index 2, "Vettore", and 2 is the value stored
    // further down.
    premi(f->cmbMezzo, Qt::Key_Down);
    premi(f->cmbMezzo, Qt::Key_Down);
    EXPECT_EQ(f->cmbMezzo->currentText(), QStringLiteral("Vettore"));
    // The flag is lowered by hand, because typing the description had raised it already; now only
    // the list can raise it.
    f->setModificato(false);
    premi(f->cmbMezzo, Qt::Key_Up);
    EXPECT_TRUE(f->Modificato());   // the means alone is a change too
    // Back to "Vettore" after the step up, so that the save stores 2.
    premi(f->cmbMezzo, Qt::Key_Down);
    clicca(f->cmdNuovo);
    EXPECT_EQ(campo2(QStringLiteral("Spedizioni"), QStringLiteral("Tipo record"), QStringLiteral("M"), QStringLiteral("Codice"),
                     QStringLiteral("07"), QStringLiteral("Mezzo di trasporto")),
              QStringLiteral("2"));
    // Back on the key, the list starts again from "Cedente".
    EXPECT_EQ(f->cmbMezzo->currentIndex(), 0);
    EXPECT_TRUE(f->FrameTR->Cornice()->isEnabled());

    const QVector<QStringList> pagine = stampa(f);
    ASSERT_EQ(pagine.size(), 1);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("07   Mezzo di trasporto   Corriere             Vettore     ")));
    // One listing holds records of more than one type; for an aspect the column of the means reads
    // "Non definito".
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("01   Aspetto dei beni     Scatole              Non definito")));
}

// The record type is chosen with the mouse or the keys while the code is
// still empty: when the window opens and again after every save; the code
// then saved is stored under the type chosen.
TEST_F(Tabelle, TransportDataTypeTakesMouseAndKeysWithTheCodeEmpty)
{
    // Emptied so that code 01 is new under each of the four types.
    TestCompany::clearTable(QStringLiteral("Spedizioni"));
    auto *f = apri<frmSpedizioni>(QStringLiteral("frmSpedizioni"));
    f->activateWindow();
    QApplication::processEvents();
    // The empty, focused code is the starting point the test is about.
    ASSERT_TRUE(f->txtCod->hasFocus());
    ASSERT_TRUE(f->txtCod->text().isEmpty());
    // Sends a real press and release, so the button's own handling of mouse and focus takes part;
    // setting the option by program would pass it by.
    const auto premiMouse = [&](const char *tipo) {
        QRadioButton *b = f->FrameTR->Pulsante(QLatin1String(tipo));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->sizeHint().width() / 2, b->height() / 2));   // on the caption
        QApplication::processEvents();
    };
    // One full save: leaving the code opens the record, and the button for a new record stores it
    // and brings back an empty code, ready for the next choice of type.
    const auto salva = [&](const char *codice, const char *descrizione) {
        digita(f->txtCod, QLatin1String(codice));
        esci(f->txtCod);
        digita(f->txtDes, QLatin1String(descrizione));
        clicca(f->cmdNuovo);
        QApplication::processEvents();
    };
    // The window opens on "A", so "A" comes last: each click then really changes the type. The
    // same code 01 is used four times to show that the type is part of the key.
    const struct {
        const char *tipo, *caption, *codice, *descrizione;
    } casi[] = {
        {"C", "Causali di trasporto", "01", "Vendita"},
        {"P", "Tipi di porto", "01", "Franco"},
        {"M", "Mezzi di trasporto", "01", "Mittente"},
        {"A", "Aspetto esteriore dei beni", "01", "Scatole"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo);
        // Also checks the save of the pass before: the type can be chosen again only because the
        // code is empty.
        ASSERT_TRUE(f->txtCod->text().isEmpty());
        premiMouse(c.tipo);
        EXPECT_EQ(f->TipoSped(), QLatin1String(c.tipo));
        EXPECT_EQ(f->Caption(), QLatin1String(c.caption));
        EXPECT_EQ(f->cmbMezzo->isVisible(), QLatin1String(c.tipo) == QLatin1String("M"));
        EXPECT_TRUE(f->txtCod->hasFocus());   // back on the code, to type it
        salva(c.codice, c.descrizione);
        EXPECT_EQ(campo2(QStringLiteral("Spedizioni"), QStringLiteral("Tipo record"), QLatin1String(c.tipo), QStringLiteral("Codice"),
                         QLatin1String(c.codice), QStringLiteral("Descrizione")),
                  QLatin1String(c.descrizione));
    }
    // A click beside a caption, on the frame, leaves the type and the focus alone.
    QRadioButton *porto = f->FrameTR->Pulsante(QStringLiteral("P"));
    // A point 30 pixels beyond the end of the caption, level with the button; the next check makes
    // sure that it still lies inside the frame.
    const QPoint accanto(porto->x() + porto->sizeHint().width() + 30, porto->geometry().center().y());
    ASSERT_LT(accanto.x(), f->FrameTR->Cornice()->contentsRect().right());
    // The press goes to whatever lies under the mouse there, as on the screen.
    QWidget *sotto = f->FrameTR->Cornice()->childAt(accanto);
    // childAt() gives null where no child lies, and then the frame itself gets the press. The
    // point is converted to the receiver's own coordinates.
    if (!sotto)
        sotto = f->FrameTR->Cornice();
    QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFrom(f->FrameTR->Cornice(), accanto));
    QApplication::processEvents();
    // "A" is the type left by the last case of the loop.
    EXPECT_EQ(f->TipoSped(), QStringLiteral("A"));
    EXPECT_TRUE(f->txtCod->hasFocus());
    // The keys: Shift+Tab from the empty code reaches the checked type, an
    // arrow chooses the next one, Tab goes back to the code.
    ASSERT_TRUE(f->txtCod->hasFocus());
    premi(f->txtCod, Qt::Key_Backtab);
    // Shift+Tab has to land on the checked button, as the arrow then moves on from there.
    ASSERT_EQ(QApplication::focusWidget(), f->FrameTR->Pulsante(QStringLiteral("A")));
    premi(QApplication::focusWidget(), Qt::Key_Down);
    // In an exclusive group an arrow moves focus and choice together, so the caption has to follow
    // without a click.
    EXPECT_EQ(f->TipoSped(), QStringLiteral("C"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Causali di trasporto"));
    premi(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f->txtCod->hasFocus());
    // Saved through the same steps as after a mouse click; 02 must be stored under "C", the type
    // chosen by the arrow.
    salva("02", "Reso");
    EXPECT_EQ(campo2(QStringLiteral("Spedizioni"), QStringLiteral("Tipo record"), QStringLiteral("C"), QStringLiteral("Codice"),
                     QStringLiteral("02"), QStringLiteral("Descrizione")),
              QStringLiteral("Reso"));
    // The empty code still may not reach the description.
    prompter.clear();
    esci(f->txtCod);
    EXPECT_TRUE(f->txtCod->hasFocus());
}

// ---------------------------------------------------------------- fixed amounts

TEST_F(Tabelle, FixedAmountsKeepTheirLadder)
{
    // Emptied so that the ladder is seen from its start, with no limit stored.
    TestCompany::clearTable(QStringLiteral("Importi Fissi"));
    auto *f = apri<frmImportiFissi>(QStringLiteral("frmImportiFissi"));
    // One character for each bracket, "1" where its limit can be typed: "11100000" means that the
    // first three are open.
    const auto abilitati = [&f] {
        QString s;
        for (int i = 0; i < frmImportiFissi::Scaglioni; ++i)
            s += f->txtFinoA[i]->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    // An empty table: the first bracket only; its limit opens the second.
    EXPECT_EQ(abilitati(), QStringLiteral("10000000"));
    EXPECT_TRUE(f->cmdSalva->isEnabled());
    // Limits 100 to 800 and amounts 1 to 8. The order matters: the limit of a bracket opens the
    // next one, so a later bracket could not be typed first.
    for (int i = 0; i < frmImportiFissi::Scaglioni; ++i) {
        digita(f->txtFinoA[i]->txtValuta(), QString::number((i + 1) * 100));
        digita(f->txtImporto[i]->txtValuta(), QString::number(i + 1));
    }
    EXPECT_EQ(abilitati(), QStringLiteral("11111111"));
    // An equal limit is accepted, a smaller one refused on leaving.
    prompter.clear();
    // Index 1 is bracket 2, whose lower neighbour is 100: 100 again is accepted, 50 is refused,
    // and 200 puts the ladder back as it was.
    digita(f->txtFinoA[1]->txtValuta(), QStringLiteral("100"));
    esci(f->txtFinoA[1]->txtValuta());
    EXPECT_TRUE(prompter.shown.isEmpty());
    digita(f->txtFinoA[1]->txtValuta(), QStringLiteral("50"));
    esci(f->txtFinoA[1]->txtValuta());
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore inferiore al precedente!")});
    digita(f->txtFinoA[1]->txtValuta(), QStringLiteral("200"));
    esci(f->txtFinoA[1]->txtValuta());
    // The per mille: -50 accepted, 150 refused.
    prompter.clear();
    digita(f->txtPercBolliTrattaIt, QString());
    // The field is emptied by typing, then the negative value is set in one go, so that the check
    // on leaving sees "-50" as written.
    f->txtPercBolliTrattaIt->setText(QStringLiteral("-50"));
    esci(f->txtPercBolliTrattaIt);
    EXPECT_TRUE(prompter.shown.isEmpty());
    digita(f->txtPercBolliTrattaEs, QStringLiteral("150"));
    esci(f->txtPercBolliTrattaEs);
    // Only the first message is compared. value(0) gives an empty text if there is none, so the
    // check fails without an index error.
    EXPECT_EQ(prompter.prompts().value(0), QStringLiteral("VALORE ERRATO!"));
    digita(f->txtPercBolliTrattaEs, QStringLiteral("12"));
    esci(f->txtPercBolliTrattaEs);
    clicca(f->cmdSalva);
    // All eight brackets read back by the one reader.
    FunzioniComuni::ImportiFissi letti;
    ASSERT_TRUE(FunzioniComuni::LeggiImportiFissi(letti));
    // Index 7 is the eighth bracket: limit 8 * 100 and amount 8, read from the table and not from
    // the window.
    EXPECT_EQ(double(letti.FinoA[7]), 800.0);
    EXPECT_EQ(double(letti.Importo[7]), 8.0);
    EXPECT_FLOAT_EQ(letti.BolloTrattaItaliana, -50);

    // Raising an earlier limit after the later ones were typed: refused on saving too.
    prompter.clear();
    digita(f->txtFinoA[0]->txtValuta(), QStringLiteral("250"));
    // Leaving a limit compares it with the one before it, and bracket 1 has none, so 250 passes
    // although bracket 2 holds 200. The save goes through the whole ladder and stops at bracket 2,
    // the first limit below its predecessor.
    esci(f->txtFinoA[0]->txtValuta());
    EXPECT_TRUE(prompter.shown.isEmpty());
    clicca(f->cmdSalva);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore inferiore al precedente!")});
    EXPECT_TRUE(f->txtFinoA[1]->hasFocus());
    ASSERT_TRUE(FunzioniComuni::LeggiImportiFissi(letti));
    // The refused save has written nothing: the first limit in the table is still 100.
    EXPECT_EQ(double(letti.FinoA[0]), 100.0);
    // Put back to 100, so that only the emptying of bracket 3 is tested next.
    digita(f->txtFinoA[0]->txtValuta(), QStringLiteral("100"));

    // Emptying bracket 3 empties its stamp and closes 4 to 8; zeros are saved.
    digita(f->txtFinoA[2]->txtValuta(), QString());
    esci(f->txtFinoA[2]->txtValuta());
    EXPECT_EQ(f->txtImporto[2]->Text(), QString());
    // Bracket 3 stays open as the first empty one after the limit of 200; the brackets behind it
    // close and lose their values, as the check on the sixth shows.
    EXPECT_EQ(abilitati(), QStringLiteral("11100000"));
    EXPECT_EQ(f->txtFinoA[5]->Text(), QString());
    prompter.clear();
    clicca(f->cmdSalva);
    EXPECT_TRUE(prompter.shown.isEmpty());
    ASSERT_TRUE(FunzioniComuni::LeggiImportiFissi(letti));
    // The brackets still filled keep their limits; an emptied one is stored as 0, which overwrites
    // the 300 saved before.
    EXPECT_EQ(double(letti.FinoA[1]), 200.0);
    EXPECT_EQ(double(letti.FinoA[2]), 0.0);
    EXPECT_EQ(double(letti.Importo[7]), 0.0);
    EXPECT_FALSE(f->Modificato());
    f->Unload();

    // Opened again: brackets 1 and 2 and the first empty one.
    f = apri<frmImportiFissi>(QStringLiteral("frmImportiFissi"));
    // The stored zeros count as empty: bracket 3 is open to be filled and those after it stay
    // closed, just as before the window was left.
    EXPECT_EQ(abilitati(), QStringLiteral("11100000"));
    EXPECT_FALSE(f->Modificato());
}

// ---------------------------------------------------------------- menu and F5

TEST_F(Tabelle, TheMenuAndF5OpenTheCodeTables)
{
    // `voce` is the name of the menu action, `finestra` the name of the form it has to open.
    struct Voce {
        const char *voce, *finestra;
    };
    for (const Voce &v : {Voce{"mnuCodiciIva", "frmCodiciIva"}, Voce{"mnuPagamenti", "frmPagamenti"}, Voce{"mnuDatiDDT", "frmSpedizioni"},
                          Voce{"mnuImportiFissi", "frmImportiFissi"}}) {
        SCOPED_TRACE(v.voce);
        QAction *a = principale->Voce(QLatin1String(v.voce));
        ASSERT_NE(a, nullptr);
        // Checked before trigger(), because a disabled action does nothing when triggered and the
        // failure would then show only as a missing window.
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
        forms::Form *f = forms::TrovaForm(QLatin1String(v.finestra));
        ASSERT_NE(f, nullptr);
        // Unloaded, so that the next entry is not judged with this window still open.
        f->Unload();
    }
    // The zones: one window, shown modally.
    bool aperta = false;
    // A modal window holds up trigger() until it is closed, so the handler has to be in place
    // first and has to close it itself. Afterwards there is no form left to look for, and the flag
    // is the proof that it opened.
    forms::QuandoModale(QStringLiteral("frmZoneSottozone"), [&aperta](forms::Form *f) {
        aperta = true;
        f->Unload();
    });
    principale->Voce(QStringLiteral("mnuZoneSottozone"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(aperta);

    // F5 in the payment code of the company parameters.
    forms::Form *parametri = forms::CreaFinestra(QStringLiteral("frmParAzienda"));
    parametri->Show();
    QApplication::processEvents();
    auto *codice = parametri->findChild<QLineEdit *>(QStringLiteral("txtCodicePagamento"));
    ASSERT_NE(codice, nullptr);
    // F5 depends on the field it is pressed in, so the payment code gets the focus first.
    codice->setFocus();
    premi(codice, Qt::Key_F5);
    // The window is still open after the key has been handled, so it can be found by its name,
    // unlike the modal one of the zones.
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmPagamenti")), nullptr);
}
