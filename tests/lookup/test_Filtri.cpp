// The filter dialogs driven as a user drives them: what each presets, the
// hints, the keys they refuse, the search keys that exclude each other, what
// they leave to the lookup after each way of closing.
#include "fixture.h"
#include "frmFiltriAnagrafiche.h"
#include "frmFiltriDocVe.h"
#include "frmFiltro.h"
#include "frmFiltroContrattiPeriodici.h"
#include <QDate>

namespace {

// Shows the dialog modally and drives it with `mano` while it is open.
template <class D>
void mostra(D &d, std::function<void(D &)> mano)
{
    // The driver is registered before the dialog is shown, because ShowModal keeps control until
    // the dialog closes. The dialog is picked by its object name. The dialog is captured by
    // reference, since it outlives the callback, and `mano` is captured by copy.
    forms::QuandoModale(d.objectName(), [&d, mano](forms::Form *) {
        attiva(&d);
        mano(d);
    });
    // Control comes back here only once the dialog is closed, so each `mano` has to end with a
    // confirmation or a close. Results kept in the dialog's members are therefore checked after
    // this call, and what exists only while it is open is checked or collected inside `mano`.
    d.ShowModal();
}

// Moving the focus is what makes the dialog write its hint, so pending events are run before the
// label is read. The move is a real one: the field that had the focus is left, and whatever its
// leaving does (such as the padding of a customer code) happens too. The expected hints start with
// a space.
QString suggerimentoEntrando(DialogoFiltri &d, QWidget *w)
{
    w->setFocus();
    QApplication::processEvents();
    return d.lblMessaggi->text();
}

} // namespace

class Filtri : public LookupTest {};

TEST_F(Filtri, RegistriesPresetTheTypedTextAndSearchByOneKeyAtATime)
{
    frmFiltriAnagrafiche d;
    // Where the preset goes depends on the text: "Rossi M" has letters and lands in the name,
    // while the digits "000012" further down land in the code. The other field stays empty.
    d.setFiltroIniziale(QStringLiteral("Rossi M"));
    EXPECT_EQ(d.txtRagioneSociale->text(), QStringLiteral("Rossi M"));
    EXPECT_TRUE(d.txtCodice->text().isEmpty());
    QStringList hint;
    QColor colore, dopo;
    mostra<frmFiltriAnagrafiche>(d, [&](frmFiltriAnagrafiche &d) {
        d.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmFiltriAnagrafiche.png"));   // for the eye
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtri anagrafiche"));
        // Typing a code drops the preset name, since the two are alternative keys. The colour is
        // sampled twice, here and after the VAT number is typed: pale yellow while the code is the
        // field in use, white afterwards.
        digita(d.txtCodice, QStringLiteral("12"));
        colore = DialogoFiltri::Colore(d.txtCodice);
        EXPECT_TRUE(d.txtRagioneSociale->text().isEmpty());
        // A VAT number empties the code and the name; the code field then says so.
        digita(d.txtPI, QStringLiteral("0123"));
        dopo = DialogoFiltri::Colore(d.txtCodice);
        EXPECT_TRUE(d.txtCodice->text().isEmpty());
        // The order of this list is the order of the expected hints below. With a VAT number
        // filled, the code, the name and the VAT field itself all show the VAT hint, which is why
        // the first three expected texts are equal; the other five have their own.
        for (QWidget *w : std::initializer_list<QWidget *>{d.txtCodice, d.txtRagioneSociale, d.txtPI, d.txtTelefono, d.txtFax,
                                                            d.txtCellulare, d.txtContatto, d.chkIncludiObsoleti})
            hint << suggerimentoEntrando(d, w);
        digita(d.txtTelefono, QStringLiteral(" 02 "));
        premi(d.txtTelefono, Qt::Key_Return);
    });
    EXPECT_EQ(colore, QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(dopo, QColor(Qt::white));
    EXPECT_EQ(hint, (QStringList{QStringLiteral(" Ricerca per partita iva"), QStringLiteral(" Ricerca per partita iva"),
                                 QStringLiteral(" Ricerca per partita iva"), QStringLiteral(" Ricerca per numero di telefono"),
                                 QStringLiteral(" Ricerca per numero di Fax"), QStringLiteral(" Ricerca per numero di Cellulare"),
                                 QStringLiteral(" Ricerca contatto"), QStringLiteral(" Selez. per includere gli obsoleti")}));
    // The telephone does not exclude the VAT number: both survive the confirmation, while the code
    // and the name, emptied by the VAT number, come out empty.
    EXPECT_EQ(d.Partita_Iva, QStringLiteral("0123"));
    EXPECT_TRUE(d.Codice.isEmpty() && d.Ragione_Sociale.isEmpty());
    EXPECT_EQ(d.Telefono, QStringLiteral(" 02 "));   // Enter takes the text as it stands
    EXPECT_EQ(d.IncludiObsoleti, 0);

    // Shown again: fresh fields, preset with digits into the code; the close
    // box leaves the first confirmation's values.
    d.setFiltroIniziale(QStringLiteral("000012"));
    // Fields and results are separate. The preset empties the VAT field, yet Partita_Iva still
    // holds "0123" from the first confirmation, as the check after the second showing proves.
    EXPECT_EQ(d.txtCodice->text(), QStringLiteral("000012"));
    EXPECT_TRUE(d.txtPI->text().isEmpty());
    mostra<frmFiltriAnagrafiche>(d, [&](frmFiltriAnagrafiche &d) {
        EXPECT_EQ(suggerimentoEntrando(d, d.txtCodice), QStringLiteral(" Ricerca per codice"));
        digita(d.txtRagioneSociale, QStringLiteral("Bianchi"));
        EXPECT_EQ(d.lblMessaggi->text(), QStringLiteral(" Ricerca per ragione sociale"));
        d.chkIncludiObsoleti->setChecked(true);
        // Closing without confirming must not copy anything: the name typed and the box ticked
        // just above are lost, and IncludiObsoleti stays 0. It becomes 1 only in the third
        // showing, where the same tick is followed by OK.
        d.close();
    });
    EXPECT_EQ(d.Partita_Iva, QStringLiteral("0123"));
    EXPECT_EQ(d.IncludiObsoleti, 0);
    mostra<frmFiltriAnagrafiche>(d, [&](frmFiltriAnagrafiche &d) {
        d.chkIncludiObsoleti->setChecked(true);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    EXPECT_TRUE(d.Codice.isEmpty());   // not preset this time: a fresh dialog
    EXPECT_EQ(d.IncludiObsoleti, 1);
}

TEST_F(Filtri, ArticlesHintsAndTheTwoWaysOfConfirming)
{
    frmFiltro d;
    // Unlike the registries' dialog, this one puts a text with letters into the code, because
    // article codes such as "VT04" contain them.
    d.setFiltroIniziale(QStringLiteral("VT04"));
    QStringList hint;
    mostra<frmFiltro>(d, [&](frmFiltro &d) {
        EXPECT_FALSE(d.cmdIncludiNonCodificati->isVisible());
        EXPECT_EQ(d.txtCodiceArticolo->text(), QStringLiteral("VT04"));
        for (QWidget *w : std::initializer_list<QWidget *>{d.txtCodiceArticolo, d.txtDescrizioneArticolo, d.txtCodiceGruppo,
                                                            d.txtCodiceSottogruppo, d.txtCodiceLinea, d.txtCodiceFornitore,
                                                            d.chkIncludiObsoleti})
            hint << suggerimentoEntrando(d, w);
        digita(d.txtCodiceGruppo, QStringLiteral("FEX"));   // two characters at most
        premi(d.txtCodiceGruppo, Qt::Key_Return);
    });
    EXPECT_EQ(hint, (QStringList{QStringLiteral(" Ricerca per codice"), QStringLiteral(" Ricerca per descrizione"),
                                 QStringLiteral(" Ricerca per gruppo"), QStringLiteral(" Ricerca per sottogruppo merc."),
                                 QStringLiteral(" Ricerca per linea prodotto"), QStringLiteral(" Ricerca per fornitore"),
                                 QStringLiteral(" Includere nella ricerca codici obsoleti")}));
    EXPECT_EQ(d.CodiceFin, QStringLiteral("VT04"));
    EXPECT_EQ(d.GruppoFin, QStringLiteral("FE"));
    EXPECT_EQ(d.IncludiObsoleti, 0);
    EXPECT_FALSE(d.AncheNonCodificatiFin);

    // Load starts the fields afresh, so the "VT04" of the first round is gone and CodiceFin comes
    // out empty. The button is hidden by default and is made visible by hand here; a click on it
    // both sets AncheNonCodificatiFin and closes the dialog, since ShowModal returns.
    d.Load();
    d.cmdIncludiNonCodificati->setVisible(true);
    mostra<frmFiltro>(d, [](frmFiltro &d) { QTest::mouseClick(d.cmdIncludiNonCodificati, Qt::LeftButton); });
    EXPECT_TRUE(d.AncheNonCodificatiFin);
    EXPECT_TRUE(d.CodiceFin.isEmpty());
}

TEST_F(Filtri, ContractsTakeASixDigitCustomerCode)
{
    frmFiltroContrattiPeriodici d;
    d.setFiltroIniziale(QStringLiteral("CT"));
    // Each pair is the text typed and the text found after leaving the field. Digits are trimmed
    // and filled with zeros to six places, so " 7 " becomes "000007". An empty text, "0" and a
    // text with letters such as "12ab" stay as typed.
    const struct { const char *digitato, *lasciato; } codici[] = {
        {"42", "000042"}, {"", ""}, {" 7 ", "000007"}, {"0", "0"}, {"12ab", "12ab"},
    };
    QStringList lasciati;
    QStringList hint;
    mostra<frmFiltroContrattiPeriodici>(d, [&](frmFiltroContrattiPeriodici &d) {
        EXPECT_EQ(d.txtCodiceContratto->text(), QStringLiteral("CT"));
        hint << suggerimentoEntrando(d, d.txtCodiceContratto) << suggerimentoEntrando(d, d.txtCodice)
             << suggerimentoEntrando(d, d.txtRagioneSociale);
        for (const auto &c : codici) {
            digita(d.txtCodice, QString::fromUtf8(c.digitato));
            d.txtRagioneSociale->setFocus();
            lasciati << d.txtCodice->text();
        }
        EXPECT_TRUE(d.txtCodiceContratto->text().isEmpty());   // the customer code took its place
        // A code is typed again so that the name has something to empty. The spaces around " Rossi
        // " are gone from FiltroRagioneSociale, whereas the registries' dialog keeps those of the
        // telephone.
        digita(d.txtCodice, QStringLiteral("42"));
        digita(d.txtRagioneSociale, QStringLiteral(" Rossi "));
        EXPECT_TRUE(d.txtCodice->text().isEmpty());
        d.txtCodiceContratto->setFocus();
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    // `value` returns an empty string for a missing index, so if the driver stopped early the test
    // reports wrong texts instead of reading past the end of the list.
    for (int i = 0; i < int(std::size(codici)); ++i)
        EXPECT_EQ(lasciati.value(i), QString::fromUtf8(codici[i].lasciato)) << codici[i].digitato;
    EXPECT_EQ(hint, (QStringList{QStringLiteral(" Ricerca per codice contratto"), QStringLiteral(" Ricerca per codice"),
                                 QStringLiteral(" Ricerca per ragione sociale")}));
    EXPECT_EQ(d.FiltroRagioneSociale(), QStringLiteral("Rossi"));
    EXPECT_TRUE(d.FiltroCodice().isEmpty() && d.FiltroCodiceContratto().isEmpty());
}

TEST_F(Filtri, DocumentsConfirmedAtOnceFilterNothing)
{
    frmFiltriDocVe d;
    d.setNomeDB(file);
    mostra<frmFiltriDocVe>(d, [](frmFiltriDocVe &d) {
        d.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmFiltriDocVe.png"));   // for the eye
        for (QLineEdit *c : {d.txtCodiceCausale, d.txtNumeroDocumento, d.txtSerie, d.txtDataDocumentoRif, d.txtCodiceCliente}) {
            EXPECT_FALSE(c->isEnabled());
            EXPECT_EQ(DialogoFiltri::Colore(c), DialogoFiltri::ColoreDisabilitato());
        }
        EXPECT_EQ(d.cmbTipo->currentText(), QStringLiteral("Clienti"));
        premi(d.cmbCauMag, Qt::Key_Return);
    });
    // Each flag holds the first two letters of the operator chosen, so "Tutti" gives "Tu" in all
    // four. The value fields are disabled under that operator and their results stay empty.
    EXPECT_EQ((QStringList{d.FlagCauMagInt, d.FlagNumeroDocInt, d.FlagDataDocInt, d.FlagControparteInt}), QStringList(4, QStringLiteral("Tu")));
    EXPECT_TRUE(d.CauMagInt.isEmpty() && d.NumeroDocInt.isEmpty() && d.SerieDocInt.isEmpty() && d.DataDocInt.isEmpty()
                && d.ControparteInt.isEmpty());
}

TEST_F(Filtri, DocumentsOperatorsValuesAndTheirChecks)
{
    frmFiltriDocVe d;
    d.setNomeDB(file);
    const int anno = QDate::currentDate().year();
    bool dataTrattenuta = false;
    QStringList hint;
    mostra<frmFiltriDocVe>(d, [&](frmFiltriDocVe &d) {
        // `volte` is how far to move down from "Tutti", the first entry: 1 is "Uguale a" (Ug), 2
        // gives Ma and 3 gives Mi. The keys are sent to the combo itself, so the later presses
        // still reach it although passing "Uguale a" may move the focus to the value field.
        auto scegliVoce = [](QComboBox *c, int volte) {
            c->setFocus();
            for (int i = 0; i < volte; ++i)
                QTest::keyClick(c, Qt::Key_Down);
        };
        // "Uguale a" opens the causal and takes the focus there; letters are refused.
        hint << suggerimentoEntrando(d, d.cmbCauMag);
        scegliVoce(d.cmbCauMag, 1);
        EXPECT_TRUE(d.txtCodiceCausale->hasFocus());
        hint << d.lblMessaggi->text();
        // The count of beeps starts from zero here, so the single beep expected below can only
        // come from the refused letter.
        prompter.clear();
        QTest::keyClicks(d.txtCodiceCausale, QStringLiteral("a"));
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_TRUE(d.txtCodiceCausale->text().isEmpty());
        // Left empty, the causal becomes 000.
        scegliVoce(d.cmbNumeroDocumento, 2);
        EXPECT_EQ(d.txtCodiceCausale->text(), QStringLiteral("000"));
        EXPECT_TRUE(d.txtSerie->hasFocus());   // the number row starts from the series
        QTest::keyClicks(d.txtSerie, QStringLiteral("b"));
        digita(d.txtNumeroDocumento, QStringLiteral("1x2"));
        EXPECT_EQ(d.txtSerie->text(), QStringLiteral("B"));
        EXPECT_EQ(d.txtNumeroDocumento->text(), QStringLiteral("12"));
        // A date typed in part is completed; one that is none keeps the focus.
        scegliVoce(d.cmbDataDocumento, 3);
        // Only digits are typed, from the start of the field. "3199" would be day 31 of month 99,
        // so the focus has to stay; "1503" is completed to 15/03 of the current year. Between the
        // two the field is emptied by hand, because it still holds the first attempt.
        d.txtDataDocumentoRif->setCursorPosition(0);
        QTest::keyClicks(d.txtDataDocumentoRif, QStringLiteral("3199"));
        d.cmbTipo->setFocus();
        QApplication::processEvents();
        dataTrattenuta = d.txtDataDocumentoRif->hasFocus();
        d.txtDataDocumentoRif->setText(QString());
        d.txtDataDocumentoRif->setCursorPosition(0);
        QTest::keyClicks(d.txtDataDocumentoRif, QStringLiteral("1503"));
        d.cmbTipo->setFocus();
        QApplication::processEvents();
        hint << d.lblMessaggi->text();
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    EXPECT_TRUE(dataTrattenuta);
    EXPECT_EQ(hint, (QStringList{QStringLiteral(" Criteri di selezione causali"), QStringLiteral(" Indicare la causale desiderata"),
                                 QStringLiteral(" Criteri di selezione sulla controparte")}));
    EXPECT_EQ((QStringList{d.FlagCauMagInt, d.FlagNumeroDocInt, d.FlagDataDocInt, d.FlagControparteInt}),
              (QStringList{QStringLiteral("Ug"), QStringLiteral("Ma"), QStringLiteral("Mi"), QStringLiteral("Tu")}));
    EXPECT_EQ(d.CauMagInt, QStringLiteral("000"));
    EXPECT_EQ(d.NumeroDocInt, QStringLiteral("12"));
    EXPECT_EQ(d.SerieDocInt, QStringLiteral("B"));
    EXPECT_EQ(d.DataDocInt, QStringLiteral("15/03/%1").arg(anno));

    // The close box afterwards keeps these values.
    mostra<frmFiltriDocVe>(d, [](frmFiltriDocVe &d) {
        // A new showing starts again from "Tutti", while the result members still carry the last
        // confirmation. Checking both shows that the reset touches only the fields.
        EXPECT_EQ(d.cmbCauMag->currentText(), QStringLiteral("Tutti"));
        d.close();
    });
    EXPECT_EQ(d.FlagCauMagInt, QStringLiteral("Ug"));
    EXPECT_EQ(d.DataDocInt, QStringLiteral("15/03/%1").arg(anno));
}

TEST_F(Filtri, DocumentsCounterpartyByNameOpensTheCustomerOrSupplierList)
{
    frmFiltriDocVe d;
    d.setNomeDB(file);
    QStringList titoli;
    bool apertaConLettere = false;
    mostra<frmFiltriDocVe>(d, [&](frmFiltriDocVe &d) {
        d.cmbControparte->setFocus();
        QTest::keyClick(d.cmbControparte, Qt::Key_Down);
        EXPECT_TRUE(d.txtCodiceCliente->hasFocus());
        // Enter with a name in the box: the dialog stays open.
        QTest::keyClicks(d.txtCodiceCliente, QStringLiteral("Lombar"));
        premi(d.txtCodiceCliente, Qt::Key_Return);
        apertaConLettere = d.isVisible();
        // Leaving it: the customer list on that name.
        allaLista([&](QWidget *f) {
            titoli << lista.titolo;
            EXPECT_TRUE(lista.sql.contains(QStringLiteral("Like '*Lombar*'")));
            clicRiga(f, 0);
            premi(griglia(f), Qt::Key_Return);
        });
        // Leaving the field opens the list inside this key press, so the list's driver had to be
        // registered before it. When the call returns the choice is already made and the code of
        // the first row has replaced the typed name.
        QTest::keyClick(d.txtCodiceCliente, Qt::Key_Tab);
        EXPECT_EQ(d.txtCodiceCliente->text(), QStringLiteral("000001"));
        attiva(&d);
        // Suppliers, through F4.
        d.cmbTipo->setCurrentIndex(1);
        digita(d.txtCodiceCliente, QStringLiteral("Traspo"));
        allaLista(scegli(QStringLiteral("000008")));
        QTest::keyClick(d.txtCodiceCliente, Qt::Key_F4);
        EXPECT_EQ(d.txtCodiceCliente->text(), QStringLiteral("000008"));
        titoli << lista.titolo;
        // The same key that left the dialog open on "Lombar" confirms it now, because the field
        // holds a code of digits.
        premi(d.txtCodiceCliente, Qt::Key_Return);
    });
    EXPECT_TRUE(apertaConLettere);
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Ricerca clienti"), QStringLiteral("Ricerca fornitori")}));
    EXPECT_EQ(d.FlagControparteInt, QStringLiteral("Ug"));
    EXPECT_EQ(d.ControparteInt, QStringLiteral("000008"));
}
