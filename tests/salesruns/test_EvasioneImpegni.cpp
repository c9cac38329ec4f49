// The commitment evasion dialog: the list (fully evaded left out, a
// commitment without rows "Inevaso", a quote in the search), the
// same-header rule (payment differs, a discount differing below the display,
// an empty "Cambio"), the existing number, "Impegno inesistente.", the result
// of the last commitment, the plan lines for both kinds of references, the
// invoice kind set on the calling window, a missing evasion causal.
#include "DocumentoVendita.h"
#include "PianiGenerazione.h"
#include "VariabiliGlobali.h"
#include "frmEvasioneImpegni.h"
#include "ordini.h"
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The calling sales-document window as the dialog sees it.
class DocumentoFinto : public DocumentiVendita::FinestraDocumento {
public:
    // Hands out the plain form declared at the end of the class, so the dialog has a real window
    // behind its parent.
    forms::Form &Finestra() override { return form; }
    QString DocVe() const override { return docVe; }
    // Writes the same field as setDocVeProposto, and both getters read it back: the tests look at
    // padre.docVe whichever of the two the dialog calls.
    void setDocVe(const QString &d) override { docVe = d; }
    QString DocVeProposto() const override { return docVe; }
    void setDocVeProposto(const QString &d) override { docVe = d; }
    // Set by apriDialogo before the dialog is created; it is what makes the dialog work for
    // transport documents or for invoices.
    QString ModalitaGenerazione() const override { return modalita; }
    bool PuntandoSuArchiviTemporanei() const override { return false; }
    void setPuntandoSuArchiviTemporanei(bool) override {}
    // Counts the calls: 0 is expected after a transport-document run, 1 after an invoice run.
    void ImpostaLayoutForm() override { ++layout; }
    void Azzera_Campi() override {}
    void Carica_parametri_predefiniti() override {}
    void RefreshNuovo() override {}
    void RefreshStampato() override {}
    void txtSerie_GotFocus() override {}
    void txtSerie_LostFocus() override {}
    void txtNumeroDoc_GotFocus() override {}
    void txtNumeroDoc_LostFocus() override {}
    void txtDataDoc_GotFocus() override {}
    void txtDataDoc_LostFocus() override {}
    // From here on the members give neutral answers: zeros and empty lists for values, true for
    // the checks and the saving, so a caller goes on as after a success. The tests read nothing
    // back through them.
    long Trova_numero_doc() override { return 0; }
    void cmdIns_Click() override {}
    QStringList RigheDocumento() const override { return {}; }
    void setRigheDocumento(const QStringList &) override {}
    bool Calcola_Tabella_Iva() override { return true; }
    void Calcola_Totali_Doc() override {}
    vb::Currency GetTotaleImpostaIva() const override { return {}; }
    vb::Currency GetTotaleSpese() const override { return {}; }
    void Calcola_Scadenze() override {}
    bool Genera_Scadenziario() override { return true; }
    void Aggiorna_Stampata() override {}
    QString GetTipoStampaDocumento(const QString &) override { return {}; }
    int StampaDocumento(const QString &, clsTiplex *) override { return 0; }
    bool Modificato() const override { return false; }
    void setModificato(bool) override {}
    bool Verifica_campi_obbligatori() override { return true; }
    bool Salva_Record() override { return true; }

    forms::Form form{u"frmDocumentoFinto"_s};
    // Starts as an invoice, so the tests can tell a window left alone ("FATTURA" still there) from
    // one whose kind was set ("FATTURA ACCOMPAGNATORIA").
    QString docVe = u"FATTURA"_s;
    QString modalita;
    int layout = 0;
};

// The framework builds a new fixture for each test, so the tables, the parent window and the plan
// file start afresh each time. Inside one test nothing is reset: a test that loops over cases has
// to clear its own leftovers.
class EvasioneImpegni : public Ordini {
protected:
    EvasioneImpegni()
    {
        // Emptied before the rows below go in: the existing-number check and the proposed number
        // depend on exactly what these tables hold.
        for (const char *t : {"Causali di Magazzino", "Documenti di trasporto", "Fatture", "Numerazione Progressiva"})
            TestCompany::clearTable(QString::fromUtf8(t));
        // The transport causal that the evasion record of 006 points to; this description is what
        // the plan line carries after the code.
        TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"003"_s}, {u"Descrizione Causale"_s, u"DDT DA IMPEGNO"_s}});
        // For commitments of causal 006 the plan takes 003 in a transport document and 001 in an
        // invoice. No record is added for 009, and the invoice test relies on that.
        TestCompany::addRow(u"Causali Evasione"_s, {{u"Causale ord/imp"_s, u"006"_s}, {u"Causale evasione"_s, u"018"_s},
                                                   {u"Causale carico"_s, u"012"_s}, {u"Causale bolla"_s, u"003"_s},
                                                   {u"Causale fattura"_s, u"001"_s}});
        // The last number used is 41, so the dialog proposes 42.
        TestCompany::addRow(u"Numerazione Progressiva"_s, {{u"Tipo di Documento"_s, u"DT"_s}, {u"Serie"_s, u" "_s},
                                                          {u"Numero Documento"_s, 41}});
        // A plan left on disk by an earlier run would be read by righePiano as this test's result,
        // and would hide an OK that wrote nothing.
        QFile::remove(piano());
    }
    ~EvasioneImpegni() override { QFile::remove(piano()); }
    // The tests read this one path for transport documents and invoices alike.
    static QString piano() { return FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureImpegni); }

    // The defaults describe a commitment that can be evaded with any other default one; a test
    // names just the fields that matter to it.
    struct Impegno {
        qint64 numero = 1;
        QString cliente = u"000012"_s;
        QString pagamento = u"001"_s;
        // A variant, not a double, so a case can store null for an empty exchange rate.
        vb::Variant cambio = 1.0;
        double sconto = 0;
        QString causale = u"006"_s;
        QString docControparte = u"ORD-7"_s;
    };
    // The number doubles as the day of April 2025 (12 gives 12/04/2025), so it has to stay between
    // 1 and 30. Commitments with longer numbers are added by their test directly.
    static void impegno(const Impegno &i)
    {
        TestCompany::addRow(u"Impegni da Clienti"_s,
                            {{u"Numero"_s, i.numero}, {u"Serie"_s, u" "_s}, {u"Tipo cli/for"_s, u"C"_s}, {u"Codice Cliente"_s, i.cliente},
                             {u"Ragione Sociale"_s, u"ROSSI SPA"_s}, {u"Data"_s, QDate(2025, 4, int(i.numero))},
                             {u"Data DDT"_s, QDate(2025, 6, 1)}, {u"Codice Pagamento"_s, i.pagamento}, {u"Cambio"_s, i.cambio},
                             {u"Sconto (cliente)%"_s, i.sconto}, {u"Causale Magazzino"_s, i.causale},
                             {u"Numero doc controp"_s, i.docControparte}});
    }
    // The mode and the parent are set before Show, because the dialog has no other way here to
    // learn which documents it is generating. Events are then processed so that the caller gets a
    // window already settled.
    frmEvasioneImpegni *apriDialogo(const QString &modalita)
    {
        padre.modalita = modalita;
        auto *f = dynamic_cast<frmEvasioneImpegni *>(forms::CreaFinestra(u"frmEvasioneImpegni"_s));
        f->FormPadre = &padre;
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // Mode 1 searches by customer, 2 by the customer's document number. Setting a combo's index
    // from code doesn't emit its activated signal, so the handler a user's choice would start is
    // called by hand before the text goes in.
    static void cerca(frmEvasioneImpegni *f, int modo, const QString &testo)
    {
        f->cmbEvasione->setCurrentIndex(modo);
        f->cmbEvasione_Click();
        f->txtRicerca->setText(testo);
        f->cmdRicerca_Click();
    }
    static void documentoGenerato(frmEvasioneImpegni *f, const QString &numero)
    {
        f->txtNumeroDocGen->setText(numero);
        f->txtDataDocGen->setText(u"15/06/2025"_s);
    }
    // A file that can't be opened gives a marker line, which keeps "no plan written" apart from an
    // empty plan. Latin-1 makes one character of each byte, so the column positions in the tests
    // are those of the file.
    static QStringList righePiano()
    {
        QFile f(piano());
        if (!f.open(QIODevice::ReadOnly))
            return {u"<nessun piano>"_s};
        return QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }

    // A member, so it outlives the test body that hands its address to the dialogs.
    DocumentoFinto padre;
};

} // namespace

TEST_F(EvasioneImpegni, TheListLeavesOutFullyEvadedCommitments)
{
    // Entered before 12 but expected after it in the list: the rows don't follow the order of
    // insertion.
    impegno({.numero = 15});
    impegno({.numero = 12});
    impegno({.numero = 13});
    // Another customer, left out by the search on 000012.
    impegno({.numero = 14, .cliente = u"000013"_s});
    // 2 of 5 pieces evaded give "Parz.Ev."; the 5 of 5 below take commitment 13 off the list. Of
    // customer 000012 there remain 12 and 15.
    riga({.tipo = u"I"_s, .numero = 12, .quantita = 5, .evasa = 2});
    riga({.tipo = u"I"_s, .numero = 13, .quantita = 5, .evasa = 5});   // fully evaded
    frmEvasioneImpegni *f = apriDialogo(u"DDT IMPEGNO"_s);
    EXPECT_EQ(f->lblTitolo->text(), u"D.d.T. DA IMPEGNI"_s);
    // isVisibleTo asks whether the group would show with the dialog, so the answer doesn't depend
    // on the dialog itself being on screen.
    EXPECT_FALSE(f->fraTipoFattura->isVisibleTo(f));
    EXPECT_FALSE(f->lstRicerca->isEnabled());
    cerca(f, 1, u"000012"_s);
    ASSERT_EQ(f->lstRicerca->count(), 2);
    const QString riga12 = f->lstRicerca->item(0)->text();
    // In this 67-column row the number ends at column 33, the series is at 34, the date at 36 to
    // 45, the state starts at 47, the delivery date takes 57 to 66 and a blank closes the row.
    EXPECT_EQ(riga12, u"000012 ROSSI SPA               12  12/04/2025 Parz.Ev.  01/06/2025 "_s);
    EXPECT_EQ(riga12.size(), 67);
    EXPECT_TRUE(f->lstRicerca->item(1)->text().contains(u"   15  15/04/2025 Inevaso  "_s)) << "no rows: not evaded";
    // By the customer's document number, a quote included: bound, found.
    impegno({.numero = 20, .docControparte = u"D'ANGELO 5"_s});
    cerca(f, 2, u"D'ANGELO 5"_s);
    // One row, where the earlier search left two: a new search replaces the previous rows.
    ASSERT_EQ(f->lstRicerca->count(), 1);
    EXPECT_TRUE(f->lstRicerca->item(0)->text().contains(u"   20  "_s));
}

// Runs the same two-commitment evasion on four variants of the second commitment, while the first
// keeps the defaults. A refused pair must leave neither a result nor a plan.
TEST_F(EvasioneImpegni, SelectedCommitmentsMustShareTheirHeader)
{
    struct Caso {
        const char *nome;
        Impegno secondo;
        bool insieme;
    };
    // Against the first commitment's discount 0 and exchange rate 1: 0.001 is too small to count,
    // null is read as 1, while 2.0 and another payment code are real differences.
    const Caso casi[] = {
        {"payment differs", {.numero = 15, .pagamento = u"002"_s}, false},
        {"discount below the display", {.numero = 15, .sconto = 0.001}, true},
        {"empty exchange rate counts as 1", {.numero = 15, .cambio = vb::Variant::null()}, true},
        {"exchange rate differs", {.numero = 15, .cambio = 2.0}, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Commitments and plan are cleared at each pass, or the second case would find four rows
        // in the list and might read the plan of the case before.
        TestCompany::clearTable(u"Impegni da Clienti"_s);
        QFile::remove(piano());
        impegno({.numero = 12});
        impegno(c.secondo);
        frmEvasioneImpegni *f = apriDialogo(u"DDT IMPEGNO"_s);
        cerca(f, 1, u"000012"_s);
        ASSERT_EQ(f->lstRicerca->count(), 2);
        f->lstRicerca->item(0)->setSelected(true);
        f->lstRicerca->item(1)->setSelected(true);
        documentoGenerato(f, u"50"_s);
        // Cleared just before OK, so what is shown afterwards comes from OK alone.
        prompter.clear();
        f->cmdOk_Click();
        if (c.insieme) {
            EXPECT_TRUE(prompter.shown.isEmpty());
            // The result is the last commitment evaded, 15, while the plan has one line for each
            // of the two.
            EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 15);
            EXPECT_EQ(righePiano().size(), 2);
        } else {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].prompt,
                      u"Impossibile evadere insieme tutti i documenti selezionati: non hanno stessi dati di testata e piede."_s);
            EXPECT_EQ(prompter.shown[0].title, u"D.d.T. DA IMPEGNI"_s);
            EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
            EXPECT_EQ(righePiano(), QStringList{u"<nessun piano>"_s});
            // A refusal leaves the dialog open, so it is closed here before the next pass opens
            // another.
            f->cmdAnnulla_Click();
        }
    }
}

TEST_F(EvasioneImpegni, TheNumberModeChecksAndThePlanLines)
{
    impegno({.numero = 12});
    impegno({.numero = 15});
    // Takes number 42, the very one the dialog will propose from 41 + 1.
    TestCompany::addRow(u"Documenti di trasporto"_s, {{u"Numero"_s, 42}, {u"Serie"_s, u" "_s}});
    frmEvasioneImpegni *f = apriDialogo(u"DDT IMPEGNO"_s);
    // The proposed number: the last of "DT" + 1, already used.
    f->txtNumeroDocGen->setFocus();
    // The proposal is written when the box receives the focus, so the focus event must be handled
    // before the text is read.
    QApplication::processEvents();
    EXPECT_EQ(f->txtNumeroDocGen->text(), u"42"_s);
    f->txtDataDocGen->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->txtDataDocGen->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s)) << "today in an empty date";
    // Two things are wrong at once: commitment 99 doesn't exist and number 42 is taken. The single
    // message expected shows that the new document's number is checked first and stops the run.
    f->txtNumeroDoc->setText(u"99"_s);
    documentoGenerato(f, u"42"_s);
    prompter.clear();
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Documento di vendita già esistente."_s});
    // With a free number the run gets to the next check, the one on the commitment.
    f->txtNumeroDocGen->setText(u"43"_s);
    prompter.clear();
    f->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Impegno inesistente."_s});
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
    f->txtNumeroDoc->setText(u"12"_s);
    prompter.clear();
    f->cmdOk_Click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 12);
    QApplication::processEvents();
    // Just the pointer's value is looked up in the list of open forms; f may not be used after a
    // successful OK.
    EXPECT_EQ(forms::Forms().indexOf(f), -1) << "the dialog unloaded";
    EXPECT_EQ(padre.docVe, u"FATTURA"_s) << "the transport-document mode leaves the window alone";
    EXPECT_EQ(padre.layout, 0);
    const QStringList righe = righePiano();
    ASSERT_EQ(righe.size(), 1);
    // Number (6) and series (1), date (10), commitment number (6) and series (1), its date (10),
    // causal (3), description (20), then the references from column 58. No separators: each field
    // is padded to its width.
    EXPECT_EQ(righe[0], u"43     15/06/202512     12/04/2025003DDT DA IMPEGNO      RIFERIMENTI INTERNI           "_s);
}

TEST_F(EvasioneImpegni, AnInvoiceFromTwoCommitmentsWithTheCustomerReferences)
{
    impegno({.numero = 12});
    // The second commitment has a causal without evasion record, to see what a missing one does to
    // a run that also has a good one.
    impegno({.numero = 15, .causale = u"009"_s});   // no evasion record
    frmEvasioneImpegni *f = apriDialogo(u"FATTURA IMPEGNO"_s);
    EXPECT_EQ(f->lblTitolo->text(), u"FATTURE DA IMPEGNI"_s);
    EXPECT_TRUE(f->fraTipoFattura->isVisibleTo(f));
    cerca(f, 1, u"000012"_s);
    f->lstRicerca->item(0)->setSelected(true);
    f->lstRicerca->item(1)->setSelected(true);
    // The second choice in each group: the customer's references instead of the internal ones, and
    // the accompanying invoice as the kind.
    f->optRiferimenti[1]->setChecked(true);
    f->optTipoFattura[1]->setChecked(true);
    documentoGenerato(f, u"7"_s);
    prompter.clear();
    f->cmdOk_Click();
    // The missing causal is reported once but doesn't stop the run: the result is still 15 and
    // both lines are in the plan.
    EXPECT_EQ(prompter.prompts(), QStringList{u"Causale evasione 009 non trovata, quindi impossibile determinare la 'causale di carico' da utilizzare."_s});
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 15);
    EXPECT_EQ(padre.docVe, u"FATTURA ACCOMPAGNATORIA"_s);
    EXPECT_EQ(padre.layout, 1);
    const QStringList righe = righePiano();
    ASSERT_EQ(righe.size(), 2);
    // Columns 35 to 37 hold the invoice causal of the record for 006, where a transport document
    // has 003.
    EXPECT_EQ(righe[0].mid(34, 3), u"001"_s);
    EXPECT_EQ(righe[0].mid(57).trimmed(), u"RIFERIMENTI CONTROPARTE"_s);
    // Six columns for the number, a blank series, then the date: 17 in all.
    EXPECT_EQ(righe[1].left(17), u"7     15/06/2025"_s.left(6) + u" 15/06/2025"_s);
    EXPECT_EQ(righe[1].mid(17, 17), u"15     15/04/2025"_s);
    // The 3 columns of the causal and the 20 of the description stay as blanks, so the references
    // after them keep their position.
    EXPECT_EQ(righe[1].mid(34, 23), QString(23, u' ')) << "blank causal and description";
}

TEST_F(EvasioneImpegni, AnnullaAndTheCloseBoxLeaveNoResult)
{
    // A leftover from an imagined earlier run: the 0 expected after opening can come only from the
    // dialog's loading.
    VariabiliGlobali::RisultatoGenerazione = 9;
    frmEvasioneImpegni *f = apriDialogo(u"DDT IMPEGNO"_s);
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0) << "0 as the dialog loads";
    f->txtNumeroDoc->setText(u"12"_s);
    // Closed without OK although a commitment number is typed: the typing alone must not become a
    // result.
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
}

// Commitments of five and six digits, with and without a series, found by
// their customer as the user finds them: each row shows its number whole
// (the name gives up its last column), OK evades the very commitment chosen,
// F4 puts a chosen six-digit number whole in its box and the proposed number
// of the new document keeps its sixth digit.
TEST_F(EvasioneImpegni, SixDigitCommitmentsStayWholeInTheListAndInTheirBoxes)
{
    // In ascending order, since row i of the list is compared with casi[i] further down.
    const struct {
        qint64 numero;
        const char *serie;
    } casi[] = {{99999, " "}, {100000, "B"}, {123456, " "}, {999999, "Z"}};
    // Added directly, because impegno() would turn these numbers into days of the month. Payment
    // and exchange rate are left unset in all four, so any two share their header.
    for (const auto &c : casi)
        TestCompany::addRow(u"Impegni da Clienti"_s,
                            {{u"Numero"_s, c.numero}, {u"Serie"_s, QString::fromLatin1(c.serie)}, {u"Tipo cli/for"_s, u"C"_s},
                             {u"Codice Cliente"_s, u"000012"_s}, {u"Ragione Sociale"_s, u"COMMERCIALE ROSSI E FIGLI SPA"_s},
                             {u"Data"_s, QDate(2025, 4, 1)}, {u"Causale Magazzino"_s, u"006"_s}});
    TestCompany::clearTable(u"Numerazione Progressiva"_s);
    TestCompany::addRow(u"Numerazione Progressiva"_s, {{u"Tipo di Documento"_s, u"DT"_s}, {u"Serie"_s, u" "_s},
                                                      {u"Numero Documento"_s, 99999}});
    frmEvasioneImpegni *f = apriDialogo(u"DDT IMPEGNO"_s);
    f->cmbEvasione->setCurrentIndex(1);
    // Goes through the combo's signal and then real keys and clicks, where cerca() calls the
    // handlers: this way the connections are tested too.
    emit f->cmbEvasione->activated(1);
    QTest::keyClicks(f->txtRicerca, u"000012"_s);
    QTest::mouseClick(f->cmdRicerca, Qt::LeftButton);
    ASSERT_EQ(f->lstRicerca->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const QString riga = f->lstRicerca->item(i)->text();
        SCOPED_TRACE(riga.toStdString());
        // The width must not grow with the number. The last blank-separated piece of the first 33
        // columns is then the number: were it to touch the name, the conversion would not give the
        // expected value.
        EXPECT_EQ(riga.size(), 67);
        // The number ends at column 33, a blank before it; the series at 34.
        EXPECT_EQ(riga.left(33).section(u' ', -1).toLongLong(), casi[i].numero);
        EXPECT_EQ(riga.mid(33, 1), QString::fromLatin1(casi[i].serie));
        EXPECT_EQ(riga.mid(35, 10), u"01/04/2025"_s);
        // Customer and name end at column 26 and a blank follows at 27, which leaves 28 to 33 to
        // the six digits.
        EXPECT_TRUE(riga.startsWith(u"000012 COMMERCIALE ROSSI E "_s));
    }
    // Two six-digit commitments evaded together: each by its own number and series.
    f->lstRicerca->item(2)->setSelected(true);
    f->lstRicerca->item(3)->setSelected(true);
    f->txtNumeroDocGen->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->txtNumeroDocGen->text(), u"100000"_s) << "the proposal, last 99999 + 1";
    f->txtDataDocGen->setText(u"15/06/2025"_s);
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 999999);
    const QStringList righe = righePiano();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].left(6), u"100000"_s);
    // The series follows the number without a gap: a blank for 123456, "Z" for 999999.
    EXPECT_EQ(righe[0].mid(17, 7), u"123456 "_s);
    EXPECT_EQ(righe[1].mid(17, 7), u"999999Z"_s);

    // F4 on the commitment's number: the list's answer holds six digits and the series.
    f = apriDialogo(u"DDT IMPEGNO"_s);
    // The answer joins number and series; 123456 is on file with a blank series, so the "Z" read
    // below can come only from the answer.
    ricerca->risposte = {u"123456Z"_s};
    f->txtNumeroDoc->setFocus();
    QTest::keyClick(f->txtNumeroDoc, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(f->txtNumeroDoc->text(), u"123456"_s);
    EXPECT_EQ(f->txtSerie->text(), u"Z"_s);
    f->cmdAnnulla_Click();
}
