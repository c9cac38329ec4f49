// Documents generated in batch: the plan's grouping and texts, the loaders of
// transport documents, commitments and contracts, the deferred and contract
// runs (trial run included), every run opened by its menu item (the contract
// run by its button) and driven through its own selection dialog once, and
// the rows read from the data terminal.
#include "DescrizioneContratto.h"
#include "FunzioniComuniArchivi.h"
#include "FunzioniComuniFormattazione.h"
#include "Generazione.h"
#include "RigaDocumento.h"
#include "FunzioniComuniTerminale.h"
#include "PianiGenerazione.h"
#include "Testi.h"
#include "terminale.h"
#include "fixture.h"
#include "frmContrattiPeriodici.h"
#include "frmEvasioneImpegni.h"
#include "frmFatturaDifferita.h"
#include "frmFattureContratti.h"
#include "frmFattureGenerate.h"
#include "SorgentiFatturate.h"
#include "modRete.h"
#include "errore.h"
#include "support/BarraDiStato.h"
#include "support/Messaggi.h"
#include "support/Processo.h"
#include "support/RigheDocumento.h"
#include "support/SalvataggioAltrove.h"
#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMenuBar>
#include <QTemporaryDir>

using documents::Colonna;
using documents::LineaPiano;
using documents::RigaDocumento;
using documents::TipoPiano;

namespace {

// Builds a plan line holding the texts exactly as given, so a padded number such as "    15" or a
// blank series reaches the code under test untrimmed. The default source date, 10/01/2003, is the
// one `sorgente` stores its documents with, so a test usually has to name just the source number.
// The causal is fixed at 001; customer, payment, reference date and kind of references keep the
// struct's defaults and are set afterwards by the tests that need them.
LineaPiano linea(const char *numero, const char *serie, const char *data, const char *origine,
                 const char *serieOrigine = " ", const char *dataOrigine = "10/01/2003")
{
    LineaPiano l;
    l.numero = QString::fromLatin1(numero);
    l.serie = QString::fromLatin1(serie);
    l.data = QString::fromLatin1(data);
    l.numeroOrigine = QString::fromLatin1(origine);
    l.serieOrigine = QString::fromLatin1(serieOrigine);
    l.dataOrigine = QString::fromLatin1(dataOrigine);
    l.causale = QStringLiteral("001");
    l.descrizioneCausale = QStringLiteral("VENDITA");
    return l;
}

// ---------------------------------------------------------------- the plan, without the window

TEST(PianoGenerazione, ConsecutiveLinesMakeOneDocumentAndBadGroupsAreSkippedWhole)
{
    // Each case pairs the lines of a plan with the groups expected from them. A group is the index
    // of its first and last line, zero-based and both included, plus a defect; an empty defect
    // marks a group that is to be generated.
    struct Caso {
        const char *nome;
        QVector<LineaPiano> linee;
        QVector<std::tuple<int, int, QString>> gruppi;   // first, last, defect
    };
    // A line flagged short by hand. It has the number and series of the good line that follows it
    // in its case, so the two form group 0 to 1 and the one defect condemns both.
    LineaPiano corta = linea("16", "A", "31/01/2003", "7");
    corta.corta = true;
    // The cases fix what counts as the same document: "15" and "    15" are one number, series " "
    // and "" are one series, but 15 blank and 15/B are two documents. When 15/A comes back after
    // 16/A, the first group stays good and only the later one, at index 2, carries the repeated
    // defect. A defect never spreads beyond its group: 19/A is still generated after three bad
    // ones.
    const Caso casi[] = {
        {"empty plan", {}, {}},
        {"three lines of 15/A and one of 16/A",
         {linea("15", "A", "31/01/2003", "1"), linea("    15", "A", "31/01/2003", "2"),
          linea("15", "A", "31/01/2003", "3"), linea("16", "A", "31/01/2003", "4")},
         {{0, 2, {}}, {3, 3, {}}}},
        {"blank series and a series make two documents",
         {linea("15", " ", "31/01/2003", "1"), linea("15", "", "31/01/2003", "2"), linea("15", "B", "31/01/2003", "3")},
         {{0, 1, {}}, {2, 2, {}}}},
        {"a group coming back after others is not generated again",
         {linea("15", "A", "31/01/2003", "1"), linea("16", "A", "31/01/2003", "2"), linea("15", "A", "31/01/2003", "3")},
         {{0, 0, {}}, {1, 1, {}}, {2, 2, documents::DifettoRipetuto}}},
        {"a short line, a number that is no number, a date that is no date",
         {corta, linea("16", "A", "31/01/2003", "8"), linea("1x", "A", "31/01/2003", "9"),
          linea("18", "A", "31/02/2003", "9"), linea("19", "A", "31/01/2003", "9")},
         {{0, 1, documents::DifettoLinea}, {2, 2, documents::DifettoLinea}, {3, 3, documents::DifettoLinea},
          {4, 4, {}}}},
        {"a number written with its thousands dot",
         {linea("1.234", "A", "31/01/2003", "1"), linea("1.234", "A", "31/01/2003", "2")}, {{0, 1, {}}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto gruppi = documents::Raggruppa(c.linee);
        // The sizes must match before the loop, which indexes the expected groups by the position
        // of the actual ones; one group too many would read past the end of the expected list.
        ASSERT_EQ(gruppi.size(), c.gruppi.size());
        for (int i = 0; i < gruppi.size(); ++i) {
            EXPECT_EQ(gruppi[i].prima, std::get<0>(c.gruppi[i]));
            EXPECT_EQ(gruppi[i].ultima, std::get<1>(c.gruppi[i]));
            EXPECT_EQ(gruppi[i].difetto, std::get<2>(c.gruppi[i]));
        }
    }
}

TEST(PianoGenerazione, ReferencesTextsOfTheThreePlans)
{
    // The contract code carries trailing blanks, which the expected text "Contr.MANUT-EL" no
    // longer has. The year is shortened as well, 16/12/2024 becoming 16/12/24.
    LineaPiano contratto = linea("15", "A", "31/01/2003", "MANUT-EL  ", " ", "16/12/2024");
    // The same contract with ten blanks for its date. The expected text drops the word "del"
    // together with the date, rather than ending in a dangling "del".
    LineaPiano senzaData = contratto;
    senzaData.dataOrigine = QStringLiteral("          ");
    // The number is padded on the left and the kind of references on the right. The expected text
    // names the commitment by its own number and series, 300/B, with a slash that appears only
    // when the series is not blank.
    LineaPiano impegno = linea("15", "A", "31/01/2003", "   300", "B", "05/01/2003");
    impegno.tipoRiferimenti = QStringLiteral("RIFERIMENTI INTERNI           ");
    // `atteso` is the text of the references row and `stato` the one for the status bar; they
    // differ by a blank after "n." and by their opening words. An empty `stato` means the status
    // text is not checked for that case.
    struct Caso {
        TipoPiano tipo;
        LineaPiano l;
        const char *atteso;
        const char *stato;
    } casi[] = {
        {TipoPiano::Differite, linea("15", "A", "31/01/2003", "    12", "B", "10/01/2003"), "Da D.d.T. n.12/B del 10/01/03",
         "Elaborazione D.d.T. n. 12/B del 10/01/03"},
        {TipoPiano::Differite, linea("15", "A", "31/01/2003", "    12", " ", "10/01/2003"), "Da D.d.T. n.12 del 10/01/03",
         "Elaborazione D.d.T. n. 12 del 10/01/03"},
        // A date column holding no date is copied, without its blanks.
        {TipoPiano::Differite, linea("15", "A", "31/01/2003", "12", " ", "32/01/2003"), "Da D.d.T. n.12 del 32/01/2003",
         "Elaborazione D.d.T. n. 12 del 32/01/2003"},
        {TipoPiano::Differite, linea("15", "A", "31/01/2003", "12", " ", "1 0/01/2003"), "Da D.d.T. n.12 del 10/01/03", ""},
        {TipoPiano::Contratti, contratto, "Contr.MANUT-EL del 16/12/24", ""},
        {TipoPiano::Contratti, senzaData, "Contr.MANUT-EL", ""},
        {TipoPiano::Impegni, impegno, "Impegno n.300/B del 05/01/03", "Elaborazione Impegno n. 300/B del 05/01/03"},
    };
    // The expected text doubles as the trace label, so a failure names its case without a separate
    // title.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(documents::TestoRiferimenti(c.tipo, c.l), QString::fromLatin1(c.atteso));
        if (*c.stato) {
            EXPECT_EQ(documents::TestoStato(c.tipo, c.l), QString::fromLatin1(c.stato));
        }
    }
}

TEST(PianoGenerazione, ContractPlaceholdersInItalianAndTheirPeriods)
{
    // A date in March, so that the longer periods have to cross the turn of the year, and on the
    // 31st, a day February does not have.
    const QDate marzo(2025, 3, 31);
    // `scadenza` decides how many months %t lists, always ending with the month of the date and
    // starting from the oldest: 3 gives two months, 4 three, 5 four and 6 six, while 2 and 7 give
    // just the one. The other placeholders ignore it. Placeholders are case sensitive, so %A and
    // %M stay as written, and so does a percent sign followed by nothing known.
    struct Caso {
        const char *testo;
        int scadenza;
        const char *atteso;
    } casi[] = {
        {"Canone %m %a", 2, "Canone marzo 2025"},
        {"Il %g/%a", 2, "Il 31/2025"},
        {"%A e %M restano, 100% e %", 2, "%A e %M restano, 100% e %"},
        {"%t", 3, "febbraio 2025, marzo 2025"},
        {"%t", 4, "gennaio 2025, febbraio 2025, marzo 2025"},
        {"%t", 5, "dicembre 2024, gennaio 2025, febbraio 2025, marzo 2025"},
        {"%t", 6, "ottobre 2024, novembre 2024, dicembre 2024, gennaio 2025, febbraio 2025, marzo 2025"},
        {"%t", 2, "marzo 2025"},
        {"%t", 7, "marzo 2025"},
        {"", 2, ""},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(FunzioniComuni::EspandiDescrizioneContratto(QString::fromLatin1(c.testo), marzo, c.scadenza),
                  QString::fromLatin1(c.atteso))
            << c.testo << " " << c.scadenza;
    // The month of 30 days back from 31 March, and the locale plays no part.
    QLocale::setDefault(QLocale(QLocale::English));
    // With English as the default locale, a month name taken from that locale would come out as
    // "May"; the expansion still has to say "maggio".
    EXPECT_EQ(FunzioniComuni::EspandiDescrizioneContratto(QStringLiteral("%m"), QDate(2025, 5, 31), 2), QStringLiteral("maggio"));
    // The default locale belongs to the whole process. Left at English, it would change how the
    // tests that run afterwards format dates and numbers.
    QLocale::setDefault(QLocale::system());

    // Descriptions break between words at 30 characters: "Canone di manutenzione" is 22 long and
    // "ordinaria" would bring it to 32, so it starts the next line. Lines before the last are
    // padded to the full 30, the last one keeps its own length.
    const QStringList righe = documents::RigheDescrizione(
        QStringLiteral("Canone di manutenzione ordinaria impianto elettrico della sede di Milano ok"));
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0], QStringLiteral("Canone di manutenzione        "));
    EXPECT_EQ(righe[1], QStringLiteral("ordinaria impianto elettrico  "));
    EXPECT_EQ(righe[2], QStringLiteral("della sede di Milano ok"));
}

// ---------------------------------------------------------------- through the window

class Generazione : public DocumentiTest {
protected:
    // Puts an in-memory plan in the place of the plan file for the tests of this fixture: a run
    // receives `piano`, and the kind it asked for is appended to `letture`. The contracts window
    // is registered here too, since `esegui` reaches the contract run through it.
    Generazione()
    {
        // The optional returned here holds a value even when `piano` is empty, which means a plan
        // without lines. A plan that cannot be read is an empty optional instead, and the test of
        // that case installs its own reader.
        frmDocumentiVendita::LetturaPiano = [this](TipoPiano tipo) -> std::optional<QVector<LineaPiano>> {
            letture << tipo;
            return piano;
        };
        forms::RegistraFinestra(QStringLiteral("frmContrattiPeriodici"), [] { return new frmContrattiPeriodici; });
    }
    // The plan reader is static and the one set by the constructor captures this fixture, so it
    // has to be replaced before the fixture goes away; a later run would otherwise call into a
    // destroyed object.
    ~Generazione() override
    {
        frmDocumentiVendita::LetturaPiano = documents::LeggiPiano;
        // Covers the windows registered by the constructor, by `dialogo` and by the derived
        // fixture, so that none of these factories outlives the test that registered it.
        for (const char *nome : {"frmFatturaDifferita", "frmEvasioneImpegni", "frmFattureContratti", "frmContrattiPeriodici",
                                 "frmFattureGenerate"})
            forms::RegistraFinestra(QLatin1String(nome), {});
        // The outcome is a global. Reset here, the answer one test gave cannot be taken for the
        // answer of the next test's dialog.
        VariabiliGlobali::RisultatoGenerazione = 0;
    }

    // The text line of one document row. For the code "-D" quantity and price are ignored, because
    // a descriptive row holds just code and description; other codes get the row of `RigaArticolo`
    // with an evasion date added.
    static QString riga(const QString &codice, double quantita, double prezzo)
    {
        if (codice == QStringLiteral("-D")) {
            RigaDocumento r;
            r[Colonna::Codice] = codice;
            r[Colonna::Descrizione] = QStringLiteral("Articolo ") + codice;
            return r.Linea();
        }
        RigaDocumento r = RigaArticolo(codice, quantita, prezzo);
        r[Colonna::DataEvasione] = QStringLiteral("28/02/2003");
        return r.Linea();
    }

    // A stored DDT, commitment or immediate invoice of customer 000001 (or
    // `cliente`) with those rows and transport expenses.
    void sorgente(const QString &docVe, int numero, const QStringList &righe, const QString &trasporto = {},
                  const QString &incasso = {}, const QString &cliente = QStringLiteral("000001"))
    {
        // Sources are stored through the document window rather than by SQL, so their header,
        // rows, VAT table and totals are what the program itself writes. The order matters: causal
        // and header first, then the rows, then the VAT table, and the totals after it.
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, QString::number(numero));
        f->txtDataDoc->setText(QStringLiteral("10/01/2003"));
        // The causal follows the kind of document: 003 for a transport document, 001 for an
        // invoice and 006 for whatever else is asked, which in these tests is a commitment.
        f->txtCodiceCausale->setText(docVe == QStringLiteral("DDT")       ? QStringLiteral("003")
                                     : docVe == QStringLiteral("FATTURA") ? QStringLiteral("001")
                                                                          : QStringLiteral("006"));
        f->RefreshCampiCollegatiAllaCausale();
        if (docVe == QStringLiteral("IMPEGNO"))
            f->txtDataDDT->setText(QStringLiteral("28/02/2003"));
        f->txtCodCausale->setText(QStringLiteral("01"));
        f->txtCodMezzo->setText(QStringLiteral("01"));
        f->txtCodiceCliente->setText(cliente);
        f->txtRagioneSociale->setText(QStringLiteral("Elettroforniture Lombarde S.p.A."));
        // The destination the demonstration company keeps for 000001.
        f->txtCodDest->setText(cliente == QStringLiteral("000001") ? QStringLiteral("01") : QString());
        f->txtCodicePagamento->setText(QStringLiteral("001"));
        f->setRigheDocumento(righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        f->txtSpeseDiTrasporto->setText(trasporto);
        f->txtSpeseDiIncasso->setText(incasso);
        // Emptied just before the check and the save, so that the text printed on a failure is the
        // reason for this refusal and not an older message.
        prompter.clear();
        // The save runs only if the check passes. A fatal assertion in a helper leaves the helper
        // alone, not the test that called it, so after a failure here the test goes on without
        // this source and its later checks fail as well.
        ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record())
            << (prompter.shown.isEmpty() ? std::string() : prompter.shown.last().prompt.toStdString());
        // The document is marked unmodified before the window is closed, so that no pending change
        // stands in the way of the unload.
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }

    // The first field of the first record as a number. No record gives -1, which keeps a document
    // that is gone apart from one whose value is 0.
    static double valore(const QString &sql)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
        return rs.Eof() ? -1 : rs.Fields(0).Value().toDouble();
    }
    // The invoicing state of a transport document as the tests meet it: 0 still to invoice, 1
    // invoiced, 2 set not to invoice, 3 taken by a selection in progress, and -1 when the document
    // no longer exists.
    static double emessa(int ddt)
    {
        return valore(QStringLiteral("SELECT [Emessa fattura] FROM [Documenti di trasporto] WHERE Numero = %1").arg(ddt));
    }
    // Without a condition it counts the whole invoice table, which is how a test shows that a run
    // made nothing beyond the invoices it names.
    static int fatture(const QString &where = QStringLiteral("1 = 1"))
    {
        return int(valore(QStringLiteral("SELECT COUNT(*) FROM [Fatture] WHERE ") + where));
    }
    // Takes one column out of each row line, the article code unless told otherwise, so that the
    // order and kind of all the rows can be compared in a single expectation.
    static QStringList codici(const QStringList &righe, Colonna c = Colonna::Codice)
    {
        QStringList r;
        for (const QString &l : righe)
            r << RigaDocumento::Campo(l, c);
        return r;
    }

    // The deferred-invoicing dialog answers `risultato`.
    void dialogo(const QString &nome, int risultato)
    {
        // A bare form takes the dialog's name, so the run goes through its real modal call without
        // the selection itself. It has to be registered before `esegui`, which refreshes the menu
        // items after looking at no registration of its own.
        forms::RegistraFinestra(nome, [nome] { return new forms::Form(nome); });
        // The outcome is written before the unload, because the unload ends the modal call and the
        // run then reads the global.
        forms::QuandoModale(nome, [risultato](forms::Form *d) {
            VariabiliGlobali::RisultatoGenerazione = risultato;
            d->Unload();
        });
    }

    // The commitment dialog plans one commitment into document `numero`
    // under `causale`, with the internal references, and answers its number.
    void pianoImpegno(const char *numero, const char *impegno, const char *causale = "003")
    {
        // The commitment dialog's answer differs in kind from the other two: it is the number of
        // the commitment, 300 for "   300", and not a plain 1.
        LineaPiano l = linea(numero, " ", "31/01/2003", impegno, " ", "10/01/2003");
        l.causale = QString::fromLatin1(causale);
        l.tipoRiferimenti = QStringLiteral("RIFERIMENTI INTERNI");
        piano = {l};
        dialogo(QStringLiteral("frmEvasioneImpegni"), QString::fromLatin1(impegno).trimmed().toInt());
    }

    // The plan's line invoicing contract MANUT-EL of customer 000005 for the
    // first quarter of 2025 into invoice `numero`.
    static LineaPiano lineaContratto(const char *numero)
    {
        // The payment is left blank on purpose: the contract test expects the invoice to have one
        // all the same, so it cannot have come from the plan. The reference date equals the
        // invoice's date, 31/03/2025, and gives "marzo 2025" when the description is expanded.
        LineaPiano l = linea(numero, " ", "31/03/2025", "MANUT-EL  ", " ", "16/12/2024");
        l.cliente = QStringLiteral("000005");
        l.pagamento = QStringLiteral("   ");
        l.dataRiferimento = QStringLiteral("31/03/2025");
        return l;
    }

    // The run of that mode opened as the user opens it: its menu item, the
    // contract run from its button in the contracts window. The window the
    // run left open, or none.
    frmDocumentiVendita *esegui(const QString &modalita)
    {
        // The windows open before the run are remembered, so that a document window the test
        // already holds is not returned as the one the run opened.
        const QList<forms::Form *> prima = forms::Forms();
        kestro().AggiornaVoci();   // the selection dialogs the test registered
        // The contract run has no menu item of its own here. It is reached by opening the
        // contracts window and pressing its button, and the events are processed in between so
        // that the window is ready to be found.
        if (modalita == QStringLiteral("FATTURA CONTRATTO")) {
            kestro().Voce(QStringLiteral("mnuContrattiPeriodici"))->trigger();
            QApplication::processEvents();
            auto *contratti = dynamic_cast<frmContrattiPeriodici *>(forms::TrovaForm(QStringLiteral("frmContrattiPeriodici")));
            // ASSERT_TRUE returns without a value, which a function returning a pointer cannot do,
            // hence the void lambda around it. Its failure leaves only the lambda, so the pointer
            // is tested again before the click.
            [&] { ASSERT_TRUE(contratti && contratti->cmdFattureDaContratti->isEnabled()); }();
            if (contratti)
                QTest::mouseClick(contratti->cmdFattureDaContratti, Qt::LeftButton);
        } else {
            // Any mode other than the two named falls to the item that makes an invoice from
            // commitments.
            const QString voce = modalita == QStringLiteral("FATTURA DIFFERITA") ? QStringLiteral("mnuFatturaDiff")
                                 : modalita == QStringLiteral("DDT IMPEGNO")    ? QStringLiteral("mnuDDTImpegno")
                                                                                : QStringLiteral("mnuFattImpegno");
            kestro().Voce(voce)->trigger();
        }
        QApplication::processEvents();
        // Looks for a document window that was not there before. None is found when the run was
        // refused, cancelled or closed its own window, and the caller then gets a null pointer.
        for (forms::Form *f : forms::Forms())
            if (auto *d = dynamic_cast<frmDocumentiVendita *>(f); d && !prima.contains(f))
                return d;
        return nullptr;
    }

    // The lines handed to the next run that reads a plan; they must be set before `esegui`. Every
    // read gets its own copy, so a run cannot alter them.
    QVector<LineaPiano> piano;
    // The kinds of plan asked for, in order. Empty after a run means that the run stopped before
    // reading its plan.
    QVector<TipoPiano> letture;
};

TEST_F(Generazione, ADeferredRunMakesOneInvoicePerGroupMarksItsDdtsAndOpensTheFirst)
{
    // 1234 and 2 go into invoice 15, 3 into 16, and 4 is planned on 15 again. The expenses are
    // chosen to tell adding from sharing: transport of 10,00 and 5,00 must give 15, while a
    // collection expense of 3,00 on both must stay 3. The plan writes the first number as "
    // 1.234", with thousands dot and padding, and has to find it nonetheless.
    sorgente(QStringLiteral("DDT"), 1234, {riga(QStringLiteral("VT0435TC"), 2, 10), riga(QStringLiteral("-D"), 0, 0)},
             QStringLiteral("10,00"), QStringLiteral("3,00"));
    sorgente(QStringLiteral("DDT"), 2, {riga(QStringLiteral("VT0550TC"), 1, 5)}, QStringLiteral("5,00"),
             QStringLiteral("3,00"));
    sorgente(QStringLiteral("DDT"), 3, {riga(QStringLiteral("VT0550TC"), 4, 5)});
    sorgente(QStringLiteral("DDT"), 4, {riga(QStringLiteral("VT0550TC"), 1, 5)});
    // DDTs the selection may join into one summary invoice.
    db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"));
    // The second line has a source date that is no date. That does not spoil its group, unlike a
    // bad invoice date: DDT 2 is found and invoiced, and its references row copies the text as it
    // stands.
    piano = {linea("    15", " ", "31/01/2003", " 1.234", " ", "10/01/2003"),
             linea("    15", " ", "31/01/2003", "     2", " ", "xx/01/2003"),
             linea("    16", " ", "31/01/2003", "     3"),
             // 15 again, after 16: not written over the invoice just made.
             linea("    15", " ", "31/01/2003", "     4")};
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    frmDocumentiVendita *f = esegui(QStringLiteral("FATTURA DIFFERITA"));

    // The plan is read once for the whole run, and only the deferred one.
    EXPECT_EQ(letture, QVector<TipoPiano>{TipoPiano::Differite});
    // Two messages are indexed below: first the outcome, then the lines discarded. The count in
    // the outcome, 2, covers invoices 15 and 16 and not the repeated group.
    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Elaborazione completata con successo.\rGenerate n. 2 nuove fatture."));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("GENERAZIONE FATTURE DIFFERITE"));
    EXPECT_TRUE(prompter.shown[1].prompt.contains(QStringLiteral("15: ") + documents::DifettoRipetuto))
        << prompter.shown[1].prompt.toStdString();
    EXPECT_EQ(fatture(), 2);
    EXPECT_EQ(emessa(1234), 1);
    EXPECT_EQ(emessa(2), 1);
    EXPECT_EQ(emessa(3), 1);
    EXPECT_EQ(emessa(4), 0) << "the repeated group's DDT stays to invoice";

    // The window shows invoice 15: header of the first DDT, its rows after
    // each references row, the transport of both, the collection expenses
    // they share (one of the values they are joined by) once.
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("15"));
    EXPECT_EQ(f->txtCodiceCliente->text(), QStringLiteral("000001"));
    // Both transport documents were stored with destination 01; the summary invoice made from them
    // carries none.
    EXPECT_TRUE(f->txtCodDest->text().isEmpty());
    const QStringList righe = f->RigheDocumento();
    // Read in order: the references row of 1234, its article, its own descriptive row, then the
    // references row of 2 and its article. The "-D" code alone does not tell a references row from
    // a descriptive one, so the texts at 0 and 3 are checked too.
    EXPECT_EQ(codici(righe), (QStringList{QStringLiteral("-D"), QStringLiteral("VT0435TC"), QStringLiteral("-D"),
                                          QStringLiteral("-D"), QStringLiteral("VT0550TC")}));
    EXPECT_EQ(RigaDocumento::Campo(righe[0], Colonna::Descrizione), QStringLiteral("Da D.d.T. n.1.234 del 10/01/03"));
    EXPECT_EQ(RigaDocumento::Campo(righe[3], Colonna::Descrizione), QStringLiteral("Da D.d.T. n.2 del xx/01/2003"));
    EXPECT_EQ(RigaDocumento::Valore(righe[1], Colonna::Quantita), 2);
    EXPECT_EQ(RigaDocumento::Valore(righe[1], Colonna::Importo), 20);
    // The sum 10 + 5 is checked in the window here and in the stored invoice further down, since
    // the two could differ if the totals were worked out after the save.
    EXPECT_EQ(MFC::ConvertiNumero(f->txtSpeseDiTrasporto->Text()), 15);
    EXPECT_EQ(MFC::ConvertiNumero(f->txtSpeseDiIncasso->Text()), 3);
    EXPECT_EQ(valore(QStringLiteral("SELECT [Spese di trasporto] FROM Fatture WHERE Numero = 15")), 15);
}

// An empty line in a plan (nothing on it, or blanks) is no line of it: every
// reader of the three plans skips it, at the start, between documents, inside
// a document's lines and at the end. A deferred run of such a plan makes the
// invoices its lines say, each with all its transport documents.
TEST_F(Generazione, EmptyLinesOfAPlanAreSkippedByEveryReader)
{
    using namespace Qt::Literals::StringLiterals;
    namespace fc = FunzioniComuni;
    // The three shapes of an empty line: a bare line end, blanks before a line end, and a lone
    // line feed.
    const QByteArray vuote[] = {"\r\n", "      \r\n", "\n"};
    // The first two lines passed in belong to one document in every plan below, so the empty lines
    // placed between them would split that document in two if a reader counted them as lines.
    const auto conVuote = [&](const QByteArray &prima, const QByteArray &seconda, const QByteArray &terza) {
        return vuote[0] + prima + vuote[1] + vuote[2] + seconda + vuote[0] + terza + vuote[0] + vuote[1];
    };
    // The lines are encoded by the program's own function, so the column layout is not repeated in
    // the test and cannot drift from the one the readers expect.
    const auto differita = [](const char *numero, const char *ddt) {
        return fc::CodificaRiga(fc::RigaFatturaDifferita{QString::fromLatin1(numero), u" "_s, u"31/01/2003"_s, QString::fromLatin1(ddt),
                                                 u" "_s, u"10/01/2003"_s, u"001"_s, u"VENDITA"_s});
    };
    // Invoice 50 from transport documents 5 and 6, invoice 51 from 7. It is declared outside the
    // block because the run further down writes and reads the same plan again.
    const QByteArray differite = conVuote(differita("50", "5"), differita("50", "6"), differita("51", "7"));
    {
        const auto contratto = [](const char *numero) {
            return fc::CodificaRiga(fc::RigaFatturaContratto{QString::fromLatin1(numero), u" "_s, u"31/03/2025"_s, u"MANUT-EL"_s,
                                                     u"16/12/2024"_s, u"001"_s, u"VENDITA"_s, u"000005"_s, u""_s, u"31/03/2025"_s});
        };
        const auto impegno = [](const char *numero) {
            return fc::CodificaRiga(fc::RigaFatturaImpegno{u"50"_s, u" "_s, u"31/01/2003"_s, QString::fromLatin1(numero), u" "_s,
                                                   u"10/01/2003"_s, u"003"_s, u"D.D.T."_s, u"RIFERIMENTI INTERNI"_s});
        };
        const struct {
            // Each kind of plan has two readers, the one that feeds a run and the one that feeds a
            // listing. `elencate` calls the second and returns its count, so both can be held to
            // the same three lines.
            TipoPiano tipo;
            QByteArray testo;
            std::function<int()> elencate;   // the lines the listing reader reads
        } piani[] = {
            {TipoPiano::Differite, differite, [] { return int(fc::LeggiPianoFattureDifferite().size()); }},
            {TipoPiano::Contratti, conVuote(contratto("60"), contratto("60"), contratto("61")),
             [] { return int(fc::LeggiPianoFattureContratti().size()); }},
            {TipoPiano::Impegni, conVuote(impegno("300"), impegno("301"), impegno("302")),
             [] { return int(fc::LeggiPianoFattureImpegni().size()); }},
        };
        for (const auto &p : piani) {
            SCOPED_TRACE(int(p.tipo));
            // Written to the path `LeggiPiano` asks for by kind, so this goes through a real file
            // and not through the fixture's in-memory plan.
            ASSERT_TRUE(fc::ScriviFilePiano(documents::PercorsoPiano(p.tipo), p.testo));
            const auto linee = documents::LeggiPiano(p.tipo);
            ASSERT_TRUE(linee);
            ASSERT_EQ(linee->size(), 3);
            for (const LineaPiano &l : *linee)
                EXPECT_FALSE(l.corta);
            const auto gruppi = documents::Raggruppa(*linee);
            // The three commitment lines share document number 50 and make one group. The other
            // plans have two lines on one number and a third on the next, hence two groups.
            ASSERT_EQ(gruppi.size(), p.tipo == TipoPiano::Impegni ? 1 : 2);
            for (const auto &g : gruppi)
                EXPECT_TRUE(g.difetto.isEmpty()) << g.difetto.toStdString();
            EXPECT_EQ(p.elencate(), 3);
        }
    }

    // DDTs 5, 6, 7; invoice 50 from 5 and 6, 51 from 7, as the plan written above says.
    for (int ddt : {5, 6, 7})
        sorgente(u"DDT"_s, ddt, {riga(u"VT0435TC"_s, ddt, 10)});
    db.Execute(u"UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"_s);
    ASSERT_TRUE(fc::ScriviFilePiano(documents::PercorsoPiano(TipoPiano::Differite), differite));
    // From here on the run has to read the file just written, so the in-memory reader of the
    // fixture is replaced by the real one.
    frmDocumentiVendita::LetturaPiano = documents::LeggiPiano;
    dialogo(u"frmFatturaDifferita"_s, 1);
    prompter.clear();
    esegui(u"FATTURA DIFFERITA"_s);
    // `value(0)` gives an empty text when nothing was shown, so the test reports a mismatch
    // instead of indexing an empty list.
    EXPECT_EQ(prompter.prompts().value(0), u"Elaborazione completata con successo.\rGenerate n. 2 nuove fatture."_s)
        << prompter.prompts().join(u'|').toStdString();
    for (const QString &t : prompter.prompts())
        EXPECT_FALSE(t.startsWith(u"Righe del piano scartate"_s)) << t.toStdString();
    EXPECT_EQ(fatture(), 2);
    for (int ddt : {5, 6, 7})
        EXPECT_EQ(emessa(ddt), 1) << ddt;
    // Every transport document has one row whose quantity is its own number, so the sums show
    // which sources arrived: 5 + 6 = 11 for invoice 50 and 7 for invoice 51. A source lost to an
    // empty line would lower the sum.
    EXPECT_EQ(valore(u"SELECT SUM([Quantità]) FROM [Movimenti Magazzino] WHERE Numero = 50 AND [Tipo documento] = 'F'"_s), 11);
    EXPECT_EQ(valore(u"SELECT SUM([Quantità]) FROM [Movimenti Magazzino] WHERE Numero = 51 AND [Tipo documento] = 'F'"_s), 7);
}

// A run reads the company options with its first document and keeps them for
// the others; once it ends, the window reads them again as it empties.
TEST_F(Generazione, TheCompanyOptionsKeptForARunAreReadAgainAfterIt)
{
    sorgente(QStringLiteral("DDT"), 1, {riga(QStringLiteral("VT0550TC"), 1, 5)});
    sorgente(QStringLiteral("DDT"), 2, {riga(QStringLiteral("VT0550TC"), 2, 5)});
    // Two invoices are needed: the first reads the options and the second uses the ones kept.
    piano = {linea("    15", " ", "31/01/2003", "     1"), linea("    16", " ", "31/01/2003", "     2")};
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    // Written straight into the company table before the run, without going through a window, so
    // the run can only learn of it by reading the table.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Testo libero fatture] = 'Prima'"));
    prompter.clear();
    frmDocumentiVendita *f = esegui(QStringLiteral("FATTURA DIFFERITA"));
    ASSERT_EQ(fatture(), 2);
    EXPECT_EQ(f->TestoLibero, QStringLiteral("Prima"));

    // Changed again after the run while its window stays open. If the options kept for the run
    // survived it, emptying the window would still give "Prima".
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Testo libero fatture] = 'Dopo'"));
    f->setModificato(false);
    f->Azzera_Campi();
    EXPECT_EQ(f->TestoLibero, QStringLiteral("Dopo"));
}

// What a deferred run stores, row by row and in the header, for rows of every
// kind: discounts, commissions, packages, batch, counter-account, second
// description, another VAT code, prices of three decimals, descriptive and
// out-of-warehouse rows. Fixed here as the row-entry fields made them.
TEST_F(Generazione, ADeferredRunStoresItsInvoicesAsTheEntryMadeThem)
{
    // Fills a row column by column with the texts a row line holds, comma decimals included. The
    // evasion date is the empty mask "__/__/____", which the stored rows are expected to show as
    // no date at all. The multiplier is 1, so the amount is quantity by price less the discounts.
    auto piena = [](const char *codice, const char *descrizione, const char *quantita, const char *prezzo,
                    const char *iva, const char *sconto1 = "", const char *sconto2 = "") {
        RigaDocumento r;
        r[Colonna::Codice] = QString::fromLatin1(codice);
        r[Colonna::Descrizione] = QString::fromLatin1(descrizione);
        r[Colonna::UnitaMisura] = QStringLiteral("NR");
        r[Colonna::Quantita] = QString::fromLatin1(quantita);
        r[Colonna::Prezzo] = QString::fromLatin1(prezzo);
        r[Colonna::CodiceIva] = QString::fromLatin1(iva);
        r[Colonna::Sconto1] = QString::fromLatin1(sconto1);
        r[Colonna::Sconto2] = QString::fromLatin1(sconto2);
        r[Colonna::Moltiplicatore] = QStringLiteral("1");
        r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
        return r;
    };
    // The discounts apply one after the other: 2 x 10,50 = 21, less 10% is 18,90, less 5% is
    // 17,955, stored as 17,96. Taken together as 15% they would give 17,85.
    RigaDocumento prima = piena("VT0435TC", "Articolo uno", "2,000", "10,500", "022", "10,00", "5,00");
    prima[Colonna::Descrizione2] = QStringLiteral("seconda descrizione");
    prima[Colonna::Provvigione] = QStringLiteral("3,00");
    prima[Colonna::Colli] = QStringLiteral("2");
    prima[Colonna::DataEvasione] = QStringLiteral("28/02/2003");
    prima[Colonna::Lotto] = QStringLiteral("L-01");
    prima[Colonna::Contropartita] = QStringLiteral("1234567");
    // The counter-account is added to its own table, so that the code the row names is on file
    // when the transport document is stored.
    db.Execute(QStringLiteral("INSERT INTO Contropartite ([Codice sottoconto], [Descrizione sottoconto]) VALUES ('1234567', 'Ricavi di prova')"));
    // A descriptive row sets nothing but code and text. It is expected in the invoice with zeros
    // and blanks elsewhere, its multiplier included.
    RigaDocumento nota;
    nota[Colonna::Codice] = QStringLiteral("-D");
    nota[Colonna::Descrizione] = QStringLiteral("Nota descrittiva");
    // A row outside the warehouse, with its own unit of measure: 3 x 25 = 75.
    RigaDocumento posa = piena("-M", "Servizio di posa", "3,000", "25,000", "022");
    posa[Colonna::UnitaMisura] = QStringLiteral("HH");
    // The third row checks rounding on a three-decimal price: 1,5 x 3,333 = 4,9995 is stored as 5.
    // It also brings a second VAT code, 010, into the invoice.
    sorgente(QStringLiteral("DDT"), 41,
             {prima.Linea(), nota.Linea(), piena("VT0550TC", "Articolo due", "1,500", "3,333", "010").Linea(),
              posa.Linea()},
             QStringLiteral("10,00"), QStringLiteral("2,50"));
    // A single 50% discount: 4 x 5 = 20 becomes 10. Its collection expense is the 2,50 of document
    // 41, so the two can share one invoice and it counts once, while the transport adds up to 15.
    sorgente(QStringLiteral("DDT"), 42, {piena("VT0550TC", "Articolo due", "4,000", "5,000", "022", "50,00").Linea()},
             QStringLiteral("5,00"), QStringLiteral("2,50"));
    // A row without VAT code is refused by the add step, told, and left out;
    // the rows around it go in, in their order.
    sorgente(QStringLiteral("DDT"), 43,
             {piena("VT0435TC", "Articolo uno", "1,000", "7,000", "022").Linea(),
              piena("VT0550TC", "Senza iva", "1,000", "1,000", "").Linea(),
              piena("VT0550TC", "Articolo due", "2,000", "1,000", "022").Linea()});
    // 41 and 42 joined into one summary invoice by the values they share.
    db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"));
    piano = {linea("30", " ", "31/01/2003", "41"), linea("30", " ", "31/01/2003", "42"),
             linea("31", " ", "31/01/2003", "43")};
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA DIFFERITA"));
    const QStringList messaggi = prompter.prompts();
    // Told exactly once: the refusal concerns a single row, and neither the check nor the save of
    // the invoice repeats it.
    EXPECT_EQ(messaggi.count(TestiDocumenti::IvaObbligatorio), 1) << messaggi.join(u'|').toStdString();

    // Turns a query into text, fields joined by a bar and records by a line feed, so that a whole
    // table is compared at once and a failure prints both versions side by side.
    auto tabella = [](const QString &sql) {
        QStringList righe;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                campi << rs.Fields(i).Value().toString();
            righe << campi.join(u'|');
        }
        return righe.join(u'\n').toStdString();
    };
    // Row numbers start at 0 with the references row and have no gaps. In invoice 31 the refused
    // row takes no number: the two accepted articles are rows 1 and 2. The commitment columns are
    // zero or blank, because transport documents are not a commitment origin.
    EXPECT_EQ(tabella(QStringLiteral(
                  "SELECT Numero, [Numero Riga], [Codice Articolo], [Descrizione articolo], [Descrizione articolo 2], "
                  "[Unita Misura], [Quantità], [Prezzo Unitario], [Codice Iva], Importo, [1°sconto], [2°sconto], "
                  "[Perc Provvigioni], [Numero Colli], Moltiplicatore, [Data Evasione], [Quantità Evasa], [Numero Orim], "
                  "[Serie Orim], [Riga Orim], Lotto, Contropartita FROM [Movimenti Magazzino] "
                  "WHERE [Tipo documento] = 'F' ORDER BY Numero, [Numero Riga]")),
              "30|0|-D|Da D.d.T. n.41 del 10/01/03|||0|0||0|0|0|0|0|0||0|0||0||\n"
              "30|1|VT0435TC|Articolo uno|seconda descrizione|NR|2|10,5|022|17,96|10|5|3|2|1|28/02/2003|0|0||0|L-01|1234567\n"
              "30|2|-D|Nota descrittiva|||0|0||0|0|0|0|0|0||0|0||0||\n"
              "30|3|VT0550TC|Articolo due||NR|1,5|3,333|010|5|0|0|0|0|1||0|0||0||\n"
              "30|4|-M|Servizio di posa||HH|3|25|022|75|0|0|0|0|1||0|0||0||\n"
              "30|5|-D|Da D.d.T. n.42 del 10/01/03|||0|0||0|0|0|0|0|0||0|0||0||\n"
              "30|6|VT0550TC|Articolo due||NR|4|5|022|10|50|0|0|0|1||0|0||0||\n"
              "31|0|-D|Da D.d.T. n.43 del 10/01/03|||0|0||0|0|0|0|0|0||0|0||0||\n"
              "31|1|VT0435TC|Articolo uno||NR|1|7|022|7|0|0|0|0|1||0|0||0||\n"
              "31|2|VT0550TC|Articolo due||NR|2|1|022|2|0|0|0|0|1||0|0||0||");
    // For invoice 30 the rows make 17,96 + 5 + 75 + 10 = 107,96; with 15 of transport and 2,50 of
    // collection the taxable amount is 125,46, and with 26,9 of tax the total is 152,36. Invoice
    // 31 has rows of 7 and 2, so 9 taxable, 1,98 at 22% and 10,98 in all; the refused row's 1,00
    // is nowhere in it.
    EXPECT_EQ(tabella(QStringLiteral(
                  "SELECT Numero, [Codice Cliente], [Totale Righe], [Totale Imponibile], [Totale Imposta iva], "
                  "[Totale Documento], [Totale da Pagare], [Spese di trasporto], [Spese di incasso], Bolli, Omaggi, "
                  "TabellaIva, Scadenze FROM Fatture ORDER BY Numero")),
              "30|000001|107,96|125,46|26,9|152,36|152,36|15|2,5|0|0|"
              "0000000022,0000000000102,9600000000022,0000000000010,0000000000005,0000000000010,000"
              "0000000000,0000000000000,0000000000000,0000000000000,0000000000000,0000000000000,000"
              "0000000000,0000000000000,0000000000000,000"
              "|RD 31/01/03 152,36      \n"
              "31|000001|9|9|1,98|10,98|10,98|0|0|0|0|"
              "0000000022,0000000000009,0000000000022,0000000000000,0000000000000,0000000000000,000"
              "0000000000,0000000000000,0000000000000,0000000000000,0000000000000,0000000000000,000"
              "0000000000,0000000000000,0000000000000,000"
              "|RD 31/01/03 10,98       ");
}

TEST_F(Generazione, AnInvoiceFailingItsCheckIsNotCountedAndLeavesItsDdtToInvoice)
{
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    // Two groups with one source each, so that the failure of the second can be told from the
    // success of the first.
    piano = {linea("20", " ", "31/01/2003", "5"), linea("21", " ", "31/01/2003", "6")};
    piano[1].causale = QStringLiteral("999");   // no such causal: the check refuses the invoice
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA DIFFERITA"));
    const QStringList testi = prompter.prompts();
    // The run still reports success, with the count of what was actually saved. The invoice
    // refused is named in a separate message, the last one, by its transport document.
    EXPECT_TRUE(testi.contains(QStringLiteral("Elaborazione completata con successo.\rGenerate n. 1 nuove fatture.")))
        << testi.join(u'|').toStdString();
    EXPECT_EQ(testi.last(), TestiDocumenti::FattureNonGenerate + QStringLiteral("D.d.T. n. 6")) << testi.last().toStdString();
    EXPECT_EQ(fatture(QStringLiteral("Numero = 21")), 0);
    EXPECT_EQ(emessa(5), 1);
    // The source is marked only together with a saved invoice, so document 6 can be picked again
    // by a later run.
    EXPECT_EQ(emessa(6), 0);
}

// Another station, a process of its own, changes the first transport
// document of a run (a row's quantity), or invoices it, once the run has
// loaded it into its invoice: that invoice is not saved and its DDT keeps
// the other station's state, with the message naming it; the next invoice of
// the run takes its number, none left out. A DDT printed meanwhile (a mark,
// not its content) is still as the invoice holds it: the invoice is saved.
TEST_F(Generazione, ADdtChangedOrInvoicedElsewhereAfterItsLoadLeavesItsInvoiceUnsaved)
{
    // Three separate stations, one for each change. They are set up before the loop and run later
    // from inside the generation, at the moment the status bar names document 5.
    SalvataggioAltrove variaRiga({QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità] = 9 WHERE Numero = 5 AND [Tipo documento] = 'D'")});
    SalvataggioAltrove fattura({QStringLiteral("UPDATE [Documenti di trasporto] SET [Emessa fattura] = 1 WHERE Numero = 5")});
    SalvataggioAltrove stampa({QStringLiteral("UPDATE [Documenti di trasporto] SET Stampata = 1 WHERE Numero = 5")});
    // The fixture's handle is taken again from the context after the other stations are set up, so
    // that the test writes through the database the program has open now.
    db = FunzioniComuni::Contesto().DbAzienda;
    // The state of document 5 is 1 in two cases for different reasons: in the second the other
    // station marked it, in the third the run did. Only the invoices counted below tell these
    // apart.
    const struct {
        AltraStazione &altra;
        int emessa5;   // DDT 5 after the run
        bool salvata;  // invoice 20
    } casi[] = {{variaRiga, 0, false}, {fattura, 1, false}, {stampa, 1, true}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.emessa5);
        // Every case uses the numbers 5, 6, 20 and 21 again, so what the previous one stored has
        // to go first, rows included. Movements of other document types are left alone.
        for (const char *t : {"Documenti di trasporto", "Fatture"})
            TestCompany::clearTable(QString::fromUtf8(t));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Tipo documento] IN ('D', 'F')"));
        sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
        sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0435TC"), 1, 10)});
        piano = {linea("20", " ", "31/01/2003", "5"), linea("21", " ", "31/01/2003", "6")};
        dialogo(QStringLiteral("frmFatturaDifferita"), 1);
        prompter.clear();
        // Starts below zero, the value of a station that never ran. If the awaited status text
        // does not appear, the assertion after the run fails instead of the case passing with
        // nothing changed.
        int salvata = -2;
        {
            // The observer lives in its own block so that it stops with the run. The blank after
            // "n. 5 " in the text it waits for keeps it from matching a number that merely begins
            // with 5.
            BarraDiStatoOsservata barra([&](const QString &testo) {
                // The run's read of the file let go, as a repaint with its events would.
                if (testo.startsWith(QStringLiteral("Elaborazione D.d.T. n. 5 "))) {
                    dao::DBEngine::releaseBeforeEvents();
                    // The other station acts here, after the run has loaded document 5 and before
                    // it saves the invoice, which is the interval under test.
                    salvata = caso.altra.esegui();
                }
            });
            esegui(QStringLiteral("FATTURA DIFFERITA"));
        }
        ASSERT_GE(salvata, 0) << "the other station's save was refused";
        // Invoice 20 exists in every case. When the first invoice is not saved, the one from
        // document 6 moves up to 20 and 21 stays unused; when it is saved, the numbers are those
        // of the plan.
        EXPECT_EQ(fatture(QStringLiteral("Numero = 20")), 1);
        EXPECT_EQ(fatture(QStringLiteral("Numero = 21")), caso.salvata ? 1 : 0);
        // The count of invoices does not say whose invoice 20 is. Its references row does: it
        // names document 6 exactly when the first invoice was dropped.
        EXPECT_EQ(valore(QStringLiteral("SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'F' AND Numero = 20 "
                                        "AND [Descrizione articolo] = 'Da D.d.T. n.6 del 10/01/03'")),
                  caso.salvata ? 0 : 1);
        EXPECT_EQ(emessa(5), caso.emessa5);
        EXPECT_EQ(emessa(6), 1);
        const QStringList testi = prompter.prompts();
        // The refusal has to be told when the invoice is dropped and must not appear when the
        // other station merely printed the document.
        EXPECT_EQ(testi.contains(QStringLiteral("D.d.T. n. 5 già fatturato, variato o cancellato da un'altra stazione dopo il "
                                                "caricamento: la fattura non è stata salvata.")),
                  !caso.salvata)
            << testi.join(u'|').toStdString();
        EXPECT_EQ(testi.last() == TestiDocumenti::FattureNonGenerate + QStringLiteral("D.d.T. n. 5"), !caso.salvata)
            << testi.last().toStdString();
        // Every window is closed before the next case, with its changes dropped first, because the
        // next case clears the tables these windows show.
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
    }
}

// Each document of a run reads its sources together; a run that ends on a
// document its check refuses (read, never saved) keeps no read of the company
// file: another station's write commits at once, and what it wrote is what
// the window reads next.
TEST_F(Generazione, ARunEndingOnARefusedInvoiceLeavesTheCompanyFileFreeForAnotherStation)
{
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    piano = {linea("20", " ", "31/01/2003", "5"), linea("21", " ", "31/01/2003", "6")};
    // The causal 999 makes the check refuse the second invoice, so the run ends on a document that
    // was read and never saved.
    piano[1].causale = QStringLiteral("999");
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA DIFFERITA"));
    // Confirms that the run got past its first invoice; without this, the free file below might
    // only mean that the run never started.
    ASSERT_EQ(fatture(QStringLiteral("Numero = 20")), 1);

    // The lock wait is shortened so that a read still held makes the write fail quickly. It
    // applies to the whole engine, so the previous value is kept and put back below.
    const int attesa = dao::DBEngine::lockWait();
    dao::DBEngine::setLockWait(100);
    // A second workspace opens the same file with a transaction of its own, which is enough to
    // meet the locks of the program's connection without starting another process.
    dao::Workspace altra = dao::DBEngine::Workspaces(1);
    dao::Database db = altra.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    bool scritto = false;
    // A refused write is caught and not let out, so that the database is closed and the lock wait
    // restored before the assertion reports it.
    try {
        altra.BeginTrans();
        db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Emessa fattura] = 1 WHERE Numero = 6"));
        altra.CommitTrans();
        scritto = true;
    } catch (const std::exception &) {
        // The failure may come from `BeginTrans` itself, and then there is nothing to roll back;
        // the level says whether a transaction is open.
        if (altra.transactionLevel() > 0)
            altra.Rollback();
    }
    db.Close();
    dao::DBEngine::setLockWait(attesa);
    EXPECT_TRUE(scritto);
    // Read through the program's own connection: it has to show the value the other workspace has
    // just committed, not one kept from the run.
    EXPECT_EQ(emessa(6), 1);
}

TEST_F(Generazione, TheDialogsOutcomeDecidesAndAStaleOneIsNeverActedOn)
{
    sorgente(QStringLiteral("DDT"), 7, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    piano = {linea("30", " ", "31/01/2003", "7")};
    // `letto` says whether the plan may be read at all. Among these outcomes only 1 reads it; a
    // listing or a cancellation must not even open it.
    struct Caso {
        const char *nome;
        int risultato;        // -99: the dialog closes without answering
        bool letto;
        int fatture;
    } casi[] = {
        {"cancelled", 0, false, 0},
        {"closed without an answer after an earlier run's 1", -99, false, 0},
        {"list only", -1, false, 0},
        {"definitive", 1, true, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        letture.clear();
        // Plants the outcome of an earlier definitive run before each case. If the run did not
        // clear it first, the dialog closed without an answer would count as a 1 and generate the
        // invoice.
        VariabiliGlobali::RisultatoGenerazione = 1;
        const QString nome = QStringLiteral("frmFatturaDifferita");
        forms::RegistraFinestra(nome, [nome] { return new forms::Form(nome); });
        // `dialogo` is not used here because it writes an outcome every time; this handler leaves
        // the global alone for -99.
        forms::QuandoModale(nome, [r = c.risultato](forms::Form *d) {
            if (r != -99)
                VariabiliGlobali::RisultatoGenerazione = r;
            d->Unload();
        });
        // A guarded pointer, because the window may be closed and deleted by the run; it then
        // reads as null and the clean-up below is skipped.
        QPointer<frmDocumentiVendita> f = esegui(QStringLiteral("FATTURA DIFFERITA"));
        EXPECT_EQ(!letture.isEmpty(), c.letto);
        EXPECT_EQ(fatture(QStringLiteral("Numero = 30")), c.fatture);
        if (f) {
            f->setModificato(false);
            f->Unload();
        }
    }
}

TEST_F(Generazione, AMissingPlanIsToldAndGeneratesNothing)
{
    // An empty optional means that the plan could not be read, as opposed to a plan without lines.
    // The run has to say so with the path of the file and stop.
    frmDocumentiVendita::LetturaPiano = [](TipoPiano) { return std::optional<QVector<LineaPiano>>(); };
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA DIFFERITA"));
    // One message and no more: a run without a plan must not go on to announce how many invoices
    // it made.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.contains(documents::PercorsoPiano(TipoPiano::Differite)));
    EXPECT_EQ(fatture(), 0);
}

TEST_F(Generazione, ATrialRunWorksOnACopyAndGivesTheCompanyDatabaseBack)
{
    sorgente(QStringLiteral("DDT"), 8, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    piano = {linea("40", " ", "31/01/2003", "8")};
    // The path is taken while the company database is open, so that it names the real file and not
    // the copy the trial works on.
    const QString archivio = FunzioniComuni::Contesto().FileArchivioAzienda;
    const QString fattdiff = documents::PercorsoPiano(TipoPiano::Differite);
    QDir().mkpath(QFileInfo(fattdiff).path());
    // The plan file is created empty. Its content plays no part, since the lines come from
    // `piano`; it exists so that its removal after the trial can be observed.
    QFile(fattdiff).open(QIODevice::WriteOnly);
    // The database is closed around each reading of the file, so that the fingerprint covers what
    // is on disk and no connection holds pages of its own.
    FunzioniComuni::Contesto().DbAzienda.Close();
    // The fingerprint is taken over all the bytes of the file, so a change anywhere in it shows,
    // also in tables the test does not query.
    auto impronta = [&] {
        QFile file(archivio);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray prima = impronta();
    FunzioniComuni::ApriArchivioTemporaneo(false);

    // Opened from the menu: the window is closed again afterwards.
    forms::RegistraFinestra(QStringLiteral("frmFatturaDifferita"), [] { return new forms::Form(QStringLiteral("frmFatturaDifferita")); });
    bool soloQuesta = false;
    // The outcome 2 asks for a trial run: the invoices are generated on a temporary copy of the
    // archive.
    forms::QuandoModale(QStringLiteral("frmFatturaDifferita"), [&](forms::Form *d) {
        VariabiliGlobali::RisultatoGenerazione = 2;
        d->Unload();
    });
    // A second document window is open during the trial, to check that it is usable again
    // afterwards together with the menu bar.
    frmDocumentiVendita *altra = apri(QStringLiteral("DDT"));
    kestro().AggiornaVoci();
    // Opened by the menu alone, without `esegui`: the window is expected to be gone, so the
    // guarded pointer has to be null.
    QPointer<frmDocumentiVendita> f = daMenu(QStringLiteral("mnuFatturaDiff"));
    Q_UNUSED(soloQuesta);
    EXPECT_FALSE(f) << "the opener closed the window";
    EXPECT_FALSE(QFile::exists(fattdiff));
    // The outcome is cleared after the run, so that the 2 cannot be picked up by the next one.
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
    EXPECT_TRUE(altra->isEnabled());
    EXPECT_TRUE(kestro().menuBar()->isEnabled());
    // The company database is the program's again: a save lands in it.
    EXPECT_EQ(fatture(), 0);
    EXPECT_EQ(emessa(8), 0);
    FunzioniComuni::Contesto().DbAzienda.Close();
    // Equal fingerprints show that the trial wrote nothing at all into the company file, not just
    // that no invoice is left in it.
    EXPECT_EQ(impronta(), prima);
    FunzioniComuni::ApriArchivioTemporaneo(false);
    // The counter-check: an ordinary save has to change the fingerprint. Without it, the equality
    // above would also hold if the program were still writing into the copy.
    sorgente(QStringLiteral("DDT"), 9, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    FunzioniComuni::Contesto().DbAzienda.Close();
    EXPECT_NE(impronta(), prima);
    FunzioniComuni::ApriArchivioTemporaneo(false);
}

TEST_F(Generazione, CommitmentRowsBringWhatIsLeftWithTheirOrigin)
{
    // Four rows numbered 0 to 3. With what is marked evaded below, row 0 has 10 - 4 = 6 left, row
    // 1 is descriptive, row 2 has 10 - 10 = 0 left and must not come, and row 3 comes whole with
    // 3. Rows 2 and 3 share an article, so the origin row is what tells them apart.
    sorgente(QStringLiteral("IMPEGNO"), 300,
             {riga(QStringLiteral("VT0435TC"), 10, 1), riga(QStringLiteral("-D"), 0, 0),
              riga(QStringLiteral("VT0550TC"), 10, 2), riga(QStringLiteral("VT0550TC"), 3, 2)},
             QStringLiteral("9,00"));
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 4 WHERE Numero = 300 AND "
                              "[Tipo documento] = 'I' AND [Numero Riga] = 0"));
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 10 WHERE Numero = 300 AND "
                              "[Tipo documento] = 'I' AND [Numero Riga] = 2"));
    pianoImpegno("    50", "   300");
    prompter.clear();
    frmDocumentiVendita *f = esegui(QStringLiteral("FATTURA IMPEGNO"));
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().prompt, QStringLiteral("Elaborazione completata."));
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("Generazione Fatture da impegni."));
    const QStringList righe = f->RigheDocumento();
    // Three commitment rows after the references row: the exhausted one is left out, while the
    // descriptive one comes although it has no quantity to evade.
    EXPECT_EQ(codici(righe), (QStringList{QStringLiteral("-D"), QStringLiteral("VT0435TC"), QStringLiteral("-D"),
                                          QStringLiteral("VT0550TC")}));
    EXPECT_EQ(RigaDocumento::Campo(righe[0], Colonna::Descrizione), QStringLiteral("Impegno n.300 del 10/01/03"));
    EXPECT_EQ(RigaDocumento::Valore(righe[1], Colonna::Quantita), 6);
    EXPECT_EQ(codici(righe, Colonna::NumeroOrim)[1], QStringLiteral("300"));
    // The origin is the row's number in the commitment, counted from 0, and not its place in the
    // new document: the article at index 1 comes from row 0. The save uses this pair of number and
    // row to know what it evades.
    EXPECT_EQ(codici(righe, Colonna::RigaOrim)[1], QStringLiteral("0"));
    EXPECT_EQ(codici(righe, Colonna::RigaOrim)[3], QStringLiteral("3"));
    EXPECT_EQ(RigaDocumento::Valore(righe[3], Colonna::Quantita), 3);
    // An invoice gets no transport block; the expenses come with the header.
    EXPECT_TRUE(f->txtCodCausale->text().isEmpty());
    EXPECT_EQ(MFC::ConvertiNumero(f->txtSpeseDiTrasporto->Text()), 9);
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("50"));
    EXPECT_EQ(fatture(), 0) << "nothing is saved until the user saves";

    // A row of the evasion called back by a double click: its quantity, the
    // field the user came to change, is enabled and takes the focus.
    QListWidget *lista = f->lstRigheDoc;
    // The point is taken from the item's rectangle in viewport coordinates, where the clicks are
    // sent. A single click precedes the double one, as it does with a real mouse.
    const QPoint dove = lista->visualItemRect(lista->item(1)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, dove);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, dove);
    QApplication::processEvents();
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("VT0435TC"));
    EXPECT_TRUE(f->txtQuantita->isEnabled());
    // The focus is looked for on the inner editor, because the quantity field is a composite
    // widget and the editor inside it is what receives the keys.
    EXPECT_TRUE(f->txtQuantita->txtValuta()->hasFocus());

    // Into a transport document the commitment brings its transport block.
    f->setModificato(false);
    f->Unload();
    // The same commitment again, planned into document 51. Nothing was saved from the first run,
    // so all that was left to evade is still there.
    piano[0].numero = QStringLiteral("    51");
    dialogo(QStringLiteral("frmEvasioneImpegni"), 300);
    frmDocumentiVendita *ddt = esegui(QStringLiteral("DDT IMPEGNO"));
    EXPECT_EQ(ddt->txtCodCausale->text(), QStringLiteral("01"));
    EXPECT_EQ(ddt->txtCodDest->text(), QStringLiteral("01"));
}

// A source row whose quantity no text of the row line's column shows (a file
// set to 9 quantity decimals) stops the loader with the reason in words:
// nothing of it goes into the document.
TEST_F(Generazione, ASourceRowNoColumnShowsStopsTheLoaderInWords)
{
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 2, 10)});
    // Nine decimals are stored by SQL and the program is set to show nine, so the full quantity,
    // 12.345,123456789, is wider than the column of the row line.
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità] = 12345.123456789 WHERE Numero = 5 AND "
                              "[Tipo documento] = 'D'"));
    FunzioniComuni::Contesto().DecimaliQuantita = 9;
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("70"));
    prompter.clear();
    // The loader is called directly and reports the refusal by its result. The references row must
    // not be left behind either: the document is expected to have no rows at all.
    EXPECT_FALSE(f->CaricaDaDdT(true, QStringLiteral("5"), QString(), QStringLiteral("Rif. DDT n.5")));
    EXPECT_TRUE(Messaggio(prompter, 0, QuantitaNonMostrabile(1, "12.345,123456789"), forms::vbExclamation, f->Caption()));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(f->RigheDocumento().isEmpty());
    f->setModificato(false);
}

// An older file's transport documents and commitments may name codes
// deleted since: a document generated from them names those codes as its
// sources do and is stored as before, while a code taken anew (a payment
// the user types in it, deleted by another station before the save) is
// still refused with its field's message.
TEST_F(Generazione, ADocumentMadeFromSourcesNamingCodesSinceDeletedIsStored)
{
    // With the fail-on-error option a statement that cannot run raises at once, so a mistake in
    // the preparation is not taken for a result of the code under test.
    const auto scrivi = [this](const char *sql) { db.Execute(QString::fromUtf8(sql), dao::dbFailOnError); };
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 2, 10)});
    sorgente(QStringLiteral("IMPEGNO"), 300, {riga(QStringLiteral("VT0435TC"), 10, 1)});
    // Both headers get the same four codes, so a single condition can later verify the invoice
    // made from either source. The codes are written into the documents first and deleted from
    // their tables afterwards.
    for (const char *testate : {"[Documenti di trasporto]", "[Impegni da Clienti]"})
        db.Execute(QStringLiteral("UPDATE %1 SET [Cod Agente] = '000002', [Codice Iva Cliente] = '005', [Codice Banca] = '02008', "
                                  "[Codice Agenzia] = '11204' WHERE Numero IN (5, 300)")
                       .arg(QString::fromUtf8(testate)),
                   dao::dbFailOnError);
    // The counter-account sits on the rows, not on the header, so it takes a path of its own into
    // the generated document and is checked separately.
    scrivi("UPDATE [Movimenti Magazzino] SET Contropartita = '0501002' WHERE Numero IN (5, 300)");
    // Deleted as an older file's delete did, while documents named them.
    for (const char *cancella : {"DELETE FROM [Anagrafica Agenti] WHERE [Codice Agente] = '000002'",
                            "DELETE FROM [Codici Iva] WHERE [Codice Iva] = '005'",
                            "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '02008' AND [Codice Agenzia] = '11204'",
                            "DELETE FROM Contropartite WHERE [Codice sottoconto] = '0501002'"})
        scrivi(cancella);
    // Used as a condition on the invoices: a match means that all four codes arrived, and one that
    // was blanked or replaced makes the count 0.
    const QString codici = QStringLiteral("[Cod Agente] = '000002' AND [Codice Iva Cliente] = '005' AND [Codice Banca] = '02008' "
                                          "AND [Codice Agenzia] = '11204'");

    // The deferred run invoices the transport document.
    piano = {linea("    17", " ", "31/01/2003", "     5")};
    dialogo(QStringLiteral("frmFatturaDifferita"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA DIFFERITA"));
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Elaborazione completata con successo.\rGenerate n. 1 nuove fatture."))
        << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(fatture(QStringLiteral("Numero = 17 AND ") + codici), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 17 AND [Tipo documento] = 'F' "
                                    "AND Contropartita = '0501002'")),
              1);
    EXPECT_EQ(emessa(5), 1);
    // The window left by the deferred run is closed before the next run, so that the one returned
    // by `esegui` is the only document open.
    for (forms::Form *f : forms::Forms())
        if (auto *d = dynamic_cast<frmDocumentiVendita *>(f)) {
            d->setModificato(false);
            d->Unload();
        }

    // The commitment gives an invoice the user saves; the payment typed in
    // it, deleted meanwhile, stops the save and nothing is stored.
    pianoImpegno("    50", "   300");
    frmDocumentiVendita *f = esegui(QStringLiteral("FATTURA IMPEGNO"));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->txtCodAgente->text(), QStringLiteral("000002"));
    // Typing "3" and moving on to the agent field makes the payment complete itself to "003".
    // Entered this way it counts as a code taken anew, not one inherited from the source.
    digita(f->txtCodicePagamento, QStringLiteral("3"), f->txtCodAgente);
    ASSERT_EQ(f->txtCodicePagamento->text(), QStringLiteral("003"));
    // The number of movements before the save that has to fail; the same number afterwards shows
    // that no row was written before the refusal.
    const double movimenti = valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino]"));
    prompter.clear();
    // The check runs while payment 003 still exists and passes. The code is deleted only after it,
    // so the refusal that follows has to come from the save itself.
    ASSERT_TRUE(f->Verifica_campi_obbligatori()) << prompter.prompts().join(u'|').toStdString();
    scrivi("DELETE FROM Pagamenti WHERE [Codice Pagamento] = '003'");
    EXPECT_FALSE(f->Salva_Record());
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, QStringLiteral("Codice pagamento non in archivio."),
                          forms::vbExclamation, f->Caption()));
    EXPECT_EQ(fatture(QStringLiteral("Numero = 50")), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino]")), movimenti);

    // The same window, with a payment that exists, is saved after the refusal: the failed attempt
    // must not leave it in a state that blocks the next one. The codes deleted earlier are still
    // accepted, since they came from the commitment.
    digita(f->txtCodicePagamento, QStringLiteral("001"), f->txtCodAgente);
    prompter.clear();
    EXPECT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(fatture(QStringLiteral("Numero = 50 AND [Codice Pagamento] = '001' AND ") + codici), 1);
    // All 10 are evaded, and only once, although the save was attempted twice.
    EXPECT_EQ(valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = 300 AND [Tipo documento] = 'I'")),
              10);
    f->setModificato(false);
    f->Unload();

    // A contract whose VAT code is gone invoices as before.
    scrivi("UPDATE [Contratti periodici] SET [Codice Iva] = '005' WHERE [Codice contratto] = 'MANUT-EL'");
    // The contract run goes through the same rule with a different source: its VAT code 005 is no
    // longer on file, yet the row is stored with it.
    piano = {lineaContratto("    60")};
    dialogo(QStringLiteral("frmFattureContratti"), 1);
    prompter.clear();
    esegui(QStringLiteral("FATTURA CONTRATTO"));
    EXPECT_TRUE(prompter.prompts().contains(QStringLiteral("Elaborazione completata con successo.\rGenerate n. 1 nuove fatture.")))
        << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 60 AND [Tipo documento] = 'F' "
                                    "AND [Codice Iva] = '005'")),
              1);
}

// The status bar follows a commitment run without a repaint per document,
// and shows the last commitment when the run tells it is over.
TEST_F(Generazione, TheStatusBarShowsTheLastCommitmentWhenTheRunEnds)
{
    sorgente(QStringLiteral("IMPEGNO"), 300, {riga(QStringLiteral("VT0435TC"), 10, 1)});
    sorgente(QStringLiteral("IMPEGNO"), 301, {riga(QStringLiteral("VT0550TC"), 5, 2)});
    // Two commitments go into one document. The second is dated 11/01/2003 in the plan while it
    // was stored with 10/01/2003, so the text expected below can only come from the plan's line.
    piano = {linea("    52", " ", "31/01/2003", "   300", " ", "10/01/2003"),
             linea("    52", " ", "31/01/2003", "   301", " ", "11/01/2003")};
    dialogo(QStringLiteral("frmEvasioneImpegni"), 300);
    // Receives the messages while it lives and notes what the status panel shows at the moment
    // each one opens. Reading the panel after the run would be too late, since it may have changed
    // by then.
    class PannelloAlMessaggio : public forms::ScriptedPrompter {
    public:
        explicit PannelloAlMessaggio(frmKestro &k) : k_(k) {}
        int msgBox(const QString &prompt, int style, const QString &title) override
        {
            // Noted before the base class answers, because the answer lets the run go on and the
            // panel with it.
            pannelli << k_.Pannello(1);
            return ScriptedPrompter::msgBox(prompt, style, title);
        }
        QStringList pannelli;

    private:
        frmKestro &k_;
    } messaggi(kestro());
    esegui(QStringLiteral("FATTURA IMPEGNO"));
    ASSERT_FALSE(messaggi.shown.isEmpty());
    EXPECT_EQ(messaggi.shown.last().prompt, QStringLiteral("Elaborazione completata."));
    EXPECT_EQ(messaggi.pannelli.last(), QStringLiteral("Elaborazione Impegno n. 301 del 11/01/03"));
}

TEST_F(Generazione, AContractRunExpandsTheDescriptionAndDatesTheContractWithTheInvoice)
{
    // A description long enough to need several rows, with both month and year to expand. The
    // doubled apostrophe is the SQL form of a single one.
    db.Execute(QStringLiteral("UPDATE [Contratti periodici] SET [Descrizione contratto] = "
                              "'Canone di manutenzione ordinaria dell''impianto elettrico %m %a e altro ancora' "
                              "WHERE [Codice contratto] = 'MANUT-EL'"));
    LineaPiano l = lineaContratto("    60");
    // A second line on invoice 61 for a contract that does not exist. Its number differs, so the
    // group is good and fails only when the contract is looked up.
    LineaPiano assente = l;
    assente.numero = QStringLiteral("    61");
    assente.numeroOrigine = QStringLiteral("NESSUNO");
    piano = {l, assente};
    dialogo(QStringLiteral("frmFattureContratti"), 1);
    prompter.clear();
    frmDocumentiVendita *f = esegui(QStringLiteral("FATTURA CONTRATTO"));
    // Searched among the messages instead of taken by position, because the contract that is not
    // found may be told before or after the outcome.
    const auto completata = std::find_if(prompter.shown.begin(), prompter.shown.end(), [](const auto &m) {
        return m.prompt == QStringLiteral("Elaborazione completata con successo.\rGenerate n. 1 nuove fatture.");
    });
    ASSERT_NE(completata, prompter.shown.end());
    EXPECT_EQ(completata->title, QStringLiteral("GENERAZIONE FATTURE DA CONTRATTI"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Contratti periodici] WHERE [Codice contratto] = 'MANUT-EL' "
                                    "AND [Data ultima fatturazione] IS NOT NULL")),
              1);
    EXPECT_EQ(fatture(QStringLiteral("Numero = 61")), 0) << "a contract not found gives an invoice without rows";

    const QStringList righe = f->RigheDocumento();
    // The references row, the description's lines as descriptive rows, the
    // last one priced.
    ASSERT_GE(righe.size(), 4);
    // Whatever the number of rows the description needs, all but the last must be descriptive, the
    // references row included, and only the last one carries the amount.
    QStringList attesi(righe.size() - 1, QStringLiteral("-D"));
    attesi << QStringLiteral("-M");
    EXPECT_EQ(codici(righe), attesi);
    EXPECT_EQ(RigaDocumento::Campo(righe[0], Colonna::Descrizione), QStringLiteral("Contr.MANUT-EL del 16/12/24"));
    // The rows are joined with a blank because the break may fall between "marzo" and "2025";
    // looked for in a single row, the expanded text could be missed.
    QString descrizione;
    for (int i = 1; i < righe.size(); ++i)
        descrizione += RigaDocumento::Campo(righe[i], Colonna::Descrizione) + u' ';
    EXPECT_TRUE(descrizione.contains(QStringLiteral("marzo 2025"))) << descrizione.toStdString();
    EXPECT_EQ(RigaDocumento::Valore(righe.last(), Colonna::Importo), 85);
    EXPECT_EQ(f->txtCodiceCliente->text(), QStringLiteral("000005"));
    // The plan's line has a blank payment, so the one found here was filled in by the run.
    EXPECT_FALSE(f->txtCodicePagamento->text().trimmed().isEmpty());
}

// ---------------------------------------------------------------- the runs with their dialogs

// The batch runs as the clerk starts them, with the selection dialogs
// themselves and the plans they write.
class GenerazioneDaMenu : public Generazione {
protected:
    // Runs after the constructor of the base class and undoes its in-memory reader, so that a run
    // reads the plan the dialog has really written. The real dialogs are registered here, and the
    // base destructor withdraws them.
    GenerazioneDaMenu()
    {
        frmDocumentiVendita::LetturaPiano = documents::LeggiPiano;
        forms::RegistraFinestra(QStringLiteral("frmEvasioneImpegni"), [] { return new frmEvasioneImpegni; });
        forms::RegistraFinestra(QStringLiteral("frmFatturaDifferita"), [] { return new frmFatturaDifferita; });
        forms::RegistraFinestra(QStringLiteral("frmFattureContratti"), [] { return new frmFattureContratti; });
        forms::RegistraFinestra(QStringLiteral("frmFattureGenerate"), [] { return new frmFattureGenerate; });
    }

    // The next number of a numbering code in the blank series.
    static int prossimo(const char *codice)
    {
        // `valore` gives -1 when the counter has no record yet, and the maximum turns it into 0:
        // the first number is then 1. With 14 as the last number used the result is 15.
        return qMax(0.0, valore(QStringLiteral("SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE "
                                               "[Tipo di Documento] = '%1' AND Serie = ' '")
                                    .arg(QLatin1String(codice))))
               + 1;
    }
    static void chiudiTutte()
    {
        // Changes are dropped before each unload, since a run may leave windows with unsaved
        // documents. The events processed at the end let the closing finish before the next case
        // clears the tables.
        for (forms::Form *f : forms::Forms()) {
            if (auto *r = dynamic_cast<forms::Registrabile *>(f))
                r->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
    }
    // The messages of a run, and `azione` done once while the selection
    // asks "Procede?" (another station's work meanwhile).
    class AllaDomanda : public forms::ScriptedPrompter {
    public:
        // The work to do while the question is open, that is after the selection has chosen its
        // documents and before the run loads them.
        std::function<void()> azione;
        int msgBox(const QString &prompt, int style, const QString &title) override
        {
            // The action is taken out of the member before it runs, so it cannot happen twice, not
            // even if it brings up another question itself.
            if (prompt.startsWith(QStringLiteral("Possono essere generate")) && azione)
                std::exchange(azione, nullptr)();
            return ScriptedPrompter::msgBox(prompt, style, title);
        }
    };
    // "customer/type" of a stored document, "<none>" when there is none.
    static QString cliente(const QString &tabella, int numero)
    {
        // Shows customer and kind together, since a document stored under the right number but
        // over another customer's, or in the wrong kind, would pass a check on the number alone.
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Codice Cliente], [Tipo documento] FROM [%1] WHERE Numero = %2").arg(tabella).arg(numero));
        return rs.Eof() ? QStringLiteral("<none>")
                        : rs.Fields(0).Value().toString() + u'/' + rs.Fields(1).Value().toString();
    }
};

// Each commitment item makes the document it names: the dialog's title and
// invoice kind, the number proposed from the counter of that kind and checked
// against documents of that kind, the evasion causal of that kind; saved, the
// document is stored under that number, beside the invoices already there.
TEST_F(GenerazioneDaMenu, EachCommitmentItemMakesTheDocumentItNames)
{
    // Invoice 1 belongs to another customer and is the one the run is made to collide with. An
    // overwrite would show in its customer, its kind or its total.
    sorgente(QStringLiteral("FATTURA"), 1, {riga(QStringLiteral("VT0435TC"), 2, 10)}, {}, {}, QStringLiteral("000003"));
    sorgente(QStringLiteral("FATTURA"), 2, {riga(QStringLiteral("VT0550TC"), 1, 5)});
    sorgente(QStringLiteral("IMPEGNO"), 300, {riga(QStringLiteral("VT0550TC"), 4, 10)});
    sorgente(QStringLiteral("IMPEGNO"), 301, {riga(QStringLiteral("VT0550TC"), 3, 10)});
    // The total of invoice 1 before the runs, compared after each one.
    const double primaFattura = valore(QStringLiteral("SELECT [Totale Documento] FROM Fatture WHERE Numero = 1"));
    // `numerazione` is the counter the number is proposed from, `docVe` the kind the window must
    // have, `tabella` where the document is stored. Each item evades a commitment of its own, so
    // the second case does not depend on the first.
    struct Caso {
        const char *voce, *titolo;
        bool tipoFattura;
        int impegno;
        const char *numerazione, *docVe, *tabella, *causale;
    } casi[] = {
        {"mnuDDTImpegno", "D.d.T. DA IMPEGNI", false, 300, "DT", "DDT", "Documenti di trasporto", "003"},
        {"mnuFattImpegno", "FATTURE DA IMPEGNI", true, 301, "FI", "FATTURA ACCOMPAGNATORIA", "Fatture", "001"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.voce);
        // Read before the dialog opens, because it is the number the dialog has to propose on its
        // own.
        const int numero = prossimo(c.numerazione);
        QStringList visto;
        // Drives the real dialog from inside its modal call. What it shows is collected in `visto`
        // and compared once the dialog is closed.
        forms::QuandoModale(QStringLiteral("frmEvasioneImpegni"), [&](forms::Form *d) {
            auto *e = static_cast<frmEvasioneImpegni *>(d);
            d->activateWindow();
            // The dialog has to be the active window for the focus changes below to take place,
            // and those are what triggers its proposals.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            visto << e->lblTitolo->text() << (e->fraTipoFattura->isVisibleTo(e) ? QStringLiteral("frame") : QString());
            digita(e->txtNumeroDoc, QString::number(c.impegno), e->txtSerieDocGen);
            // The number of an invoice already stored: an invoice may not take it.
            entra(e->txtNumeroDocGen);
            visto << e->txtNumeroDocGen->text();
            // The number 1 is taken among the invoices but free among the transport documents. The
            // same entry therefore has to be refused by one item and accepted by the other.
            digita(e->txtNumeroDocGen, QStringLiteral("1"), e->txtDataDocGen);
            e->txtDataDocGen->setText(QStringLiteral("31/01/2003"));
            prompter.clear();
            QTest::mouseClick(e->cmdOk, Qt::LeftButton);
            visto << prompter.prompts();
            // Still loaded means that the number was refused: the free one is entered, and the
            // second kind of invoice is chosen, which makes it a "FATTURA ACCOMPAGNATORIA". A
            // dialog that accepted 1 is already closed and is left alone.
            if (e->isLoaded()) {
                e->txtNumeroDocGen->setText(QString::number(numero));
                e->optTipoFattura[1]->setChecked(true);
                QTest::mouseClick(e->cmdOk, Qt::LeftButton);
            }
        });
        frmDocumentiVendita *f = daMenu(QLatin1String(c.voce));
        // The handler holds references to variables of this pass of the loop, so it is withdrawn
        // before they go out of scope.
        forms::AnnullaQuandoModale();
        // The invoice case has two more signs than the other: the frame with the kinds of invoice
        // and the refusal of number 1. For the transport document the second entry is an empty
        // text, meaning that the frame is hidden.
        const QStringList atteso = c.tipoFattura ? QStringList{QLatin1String(c.titolo), QStringLiteral("frame"), QString::number(numero),
                                                               QStringLiteral("Documento di vendita già esistente.")}
                                                 : QStringList{QLatin1String(c.titolo), QString(), QString::number(numero)};
        EXPECT_EQ(visto, atteso);
        ASSERT_TRUE(f);
        // The transport document keeps the number 1 typed first, while the invoice ends under the
        // number proposed.
        const int salvato = c.tipoFattura ? numero : 1;
        EXPECT_EQ(f->DocVe(), QLatin1String(c.docVe));
        EXPECT_EQ(f->txtNumeroDoc->text(), QString::number(salvato));
        EXPECT_EQ(f->txtCodiceCausale->text(), QLatin1String(c.causale));
        EXPECT_EQ(codici(f->RigheDocumento()), (QStringList{QStringLiteral("-D"), QStringLiteral("VT0550TC")}));

        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cliente(QLatin1String(c.tabella), salvato),
                  QStringLiteral("000001/") + (c.tipoFattura ? QLatin1String(c.docVe) : QStringLiteral("DDT")))
            << prompter.prompts().join(u'|').toStdString();
        // The evasion is written when the document is saved and covers the whole row: 4 for
        // commitment 300 and 3 for 301.
        EXPECT_EQ(valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'I' "
                                        "AND Numero = %1 AND [Codice Articolo] = 'VT0550TC'")
                             .arg(c.impegno)),
                  c.impegno == 300 ? 4 : 3);
        EXPECT_EQ(cliente(QStringLiteral("Fatture"), 1), QStringLiteral("000003/FATTURA"));
        EXPECT_EQ(valore(QStringLiteral("SELECT [Totale Documento] FROM Fatture WHERE Numero = 1")), primaFattura);
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// The deferred run from its menu item and the contract run from the
// contracts window, each with its dialog: one invoice of its kind saved, the
// window ending on it with the run's mode over.
TEST_F(GenerazioneDaMenu, TheDeferredAndTheContractRunsSaveTheInvoicesOfTheirKind)
{
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
    // The demonstration contracts are removed so that the selection finds exactly one, and the
    // count of one invoice cannot depend on the dates of the others.
    db.Execute(QStringLiteral("DELETE FROM [Contratti periodici]"));
    // The first day of the current month. The test sets no dates in the contract dialog, so the
    // contract has to fall due around the day the test runs.
    const QDate primo(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    TestCompany::addRow(QStringLiteral("Contratti periodici"),
                        {{QStringLiteral("Codice contratto"), QStringLiteral("ASSIST")}, {QStringLiteral("Codice Cliente"), QStringLiteral("000001")},
                         {QStringLiteral("Data contratto"), primo}, {QStringLiteral("Data attivazione"), primo},
                         {QStringLiteral("Descrizione contratto"), QStringLiteral("Assistenza")},
                         {QStringLiteral("Quantità"), 1.0}, {QStringLiteral("Prezzo Unitario"), vb::Currency(50)},
                         {QStringLiteral("Codice Iva"), QStringLiteral("022")}, {QStringLiteral("Scadenza contratto"), qint64(2)},
                         {QStringLiteral("Tipo rate"), qint64(0)}, {QStringLiteral("Disdetto"), false}});
    // `tipo` is the kind stored with the invoice: a deferred run stores its own, while a contract
    // run stores a plain "FATTURA". `guida` fills in and confirms the dialog of the case.
    struct Caso {
        const char *modalita, *dialogo, *titolo, *tipo;
        std::function<void(forms::Form *)> guida;
    } casi[] = {
        {"FATTURA DIFFERITA", "frmFatturaDifferita", "GENERAZIONE FATTURE DIFFERITE", "FATTURA DIFFERITA",
         [](forms::Form *d) {
             auto *f = static_cast<frmFatturaDifferita *>(d);
             f->txtDaNumDDT->setText(QStringLiteral("5"));
             f->txtANumDDT->setText(QStringLiteral("5"));
             // The lower date has to be opened up to 2003, where the source document is; the
             // numbers then narrow the selection to document 5 alone.
             f->txtDaDataDDT->setText(QStringLiteral("01/01/2003"));
             f->optDefinitiva->setChecked(true);
             QTest::mouseClick(f->cmdOk, Qt::LeftButton);
         }},
        {"FATTURA CONTRATTO", "frmFattureContratti", "GENERAZIONE FATTURE DA CONTRATTI", "FATTURA",
         [](forms::Form *d) {
             auto *f = static_cast<frmFattureContratti *>(d);
             f->dati.txtCodiceCausale->setText(QStringLiteral("002"));
             QTest::mouseClick(f->cmdOk, Qt::LeftButton);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modalita);
        // Taken before the run, so that it is the number the only invoice must receive.
        const int numero = prossimo("FI");
        forms::QuandoModale(QLatin1String(c.dialogo), [&c](forms::Form *d) {
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            c.guida(d);
            // A dialog that refused the data would stay open and keep the modal call waiting for
            // ever; it is closed by hand, and the checks below then report the failure.
            if (d->isLoaded())
                d->Unload();
        });
        prompter.clear();
        QPointer<frmDocumentiVendita> f = esegui(QLatin1String(c.modalita));
        forms::AnnullaQuandoModale();
        const auto fine = std::find_if(prompter.shown.cbegin(), prompter.shown.cend(),
                                       [](const auto &m) { return m.prompt.startsWith(QStringLiteral("Elaborazione completata")); });
        ASSERT_NE(fine, prompter.shown.cend()) << prompter.prompts().join(u'|').toStdString();
        EXPECT_EQ(fine->prompt, QStringLiteral("Elaborazione completata con successo.\rGenerate n. 1 nuove fatture."));
        EXPECT_EQ(fine->title, QLatin1String(c.titolo));
        EXPECT_EQ(cliente(QStringLiteral("Fatture"), numero), QStringLiteral("000001/") + QLatin1String(c.tipo));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtNumeroDoc->text(), QString::number(numero));
        // With the run over, the window is an ordinary one again: no generation mode is left to
        // change what its next save does.
        EXPECT_TRUE(f->ModalitaGenerazione().isEmpty());
        chiudiTutte();
    }
}

// While the selection asks "Procede?", another station, a process of its own,
// changes one of the values that joined transport documents 5 and 6 into one
// summary invoice (or a value nothing is grouped by): the run joins them only
// as they still are grouped the same. A document changed is never joined
// under the invoice's values, those of its first document: it is left out,
// told in words, and stays to invoice (under its own values at the next run);
// the first changed gives the invoice its new values, the second is left out.
TEST_F(GenerazioneDaMenu, ADdtRegroupedAfterTheSelectionIsNeverJoinedUnderValuesItNoLongerHas)
{
    // An empty `motivo` means that document 6 is still joined, and `quantita6` is then the
    // quantity its row must have. The defaults describe the plain outcome, payment 001 and
    // quantity 1, so a case spells out only what it changes.
    struct Caso {
        QString sql;            // the other station's change
        QString motivo;         // why DDT 6 is left out; empty: joined
        const char *pagamento = "001";   // the invoice's payment
        double quantita6 = 1;   // DDT 6's row in the invoice, when joined
    };
    const auto ddt = [](int numero, const QString &assegnazione) {
        return QStringLiteral("UPDATE [Documenti di trasporto] SET %1 WHERE Numero = %2").arg(assegnazione).arg(numero);
    };
    const auto diverso = [](const QString &campo) {
        return u'"' + campo + QStringLiteral("\" diverso da quello del primo D.d.T. della fattura");
    };
    QVector<Caso> casi;
    // One case for each field of the grouping key, taken from the program's own list, so a field
    // added to the key is tried without touching this test.
    for (const QString &campo : FunzioniComuni::ChiaveRiepilogo::NomiCampi()) {
        // The value has to differ from the one `sorgente` stored and be valid for the field: 2 for
        // the exchange rate, True for the flag, 5 for percentages and expenses, and a text
        // otherwise.
        const QString valore = campo == QStringLiteral("Cambio")         ? QStringLiteral("2")
                               : campo == QStringLiteral("Scorporo iva") ? QStringLiteral("True")
                               : campo.contains(u'%') || campo == QStringLiteral("Spese di incasso")
                                       || campo == QStringLiteral("Bolli")
                                   ? QStringLiteral("5")
                                   : QStringLiteral("'X'");
        casi.push_back({ddt(6, u'[' + campo + QStringLiteral("] = ") + valore), diverso(campo)});
    }
    // The summary flag decides too: 0 on document 6 takes it out of the invoice, while 2 still
    // allows the joining. With 0 on document 5, the first, it is still 6 that is left out, because
    // the invoice is opened by 5.
    casi.push_back({ddt(6, QStringLiteral("[Fattura riepilogativa] = 0")), QStringLiteral("non è più da fattura riepilogativa")});
    casi.push_back({ddt(6, QStringLiteral("[Fattura riepilogativa] = 2")), {}});
    casi.push_back({ddt(5, QStringLiteral("[Fattura riepilogativa] = 0")),
                    QStringLiteral("il primo D.d.T. della fattura non è più da fattura riepilogativa")});
    // When the first document changes its payment, the invoice follows it and takes 004. Document
    // 6, still at 001, no longer matches and stays to invoice.
    casi.push_back({ddt(5, QStringLiteral("[Codice Pagamento] = '004'")), diverso(QStringLiteral("Codice Pagamento")), "004"});
    // A changed quantity does not affect the grouping. The document is joined with the rows it has
    // at its load, 9 and not the 1 that the selection saw.
    casi.push_back({QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità] = 9 WHERE Numero = 6 AND [Tipo documento] = 'D'"),
                    {}, "001", 9});
    casi.push_back({ddt(6, QStringLiteral("[Descrizione Listino] = 'Listino estivo'")), {}});

    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sql.toStdString());
        for (const char *t : {"Documenti di trasporto", "Fatture"})
            TestCompany::clearTable(QString::fromUtf8(t));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Tipo documento] IN ('D', 'F')"));
        sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
        sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0550TC"), 1, 5)});
        db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"));
        // Built once the documents of the case are stored, and run only from the question below.
        SalvataggioAltrove altra({c.sql});
        db = FunzioniComuni::Contesto().DbAzienda;
        const int numero = prossimo("FI");
        forms::QuandoModale(QStringLiteral("frmFatturaDifferita"), [](forms::Form *d) {
            auto *f = static_cast<frmFatturaDifferita *>(d);
            f->txtDaNumDDT->setText(QStringLiteral("5"));
            f->txtANumDDT->setText(QStringLiteral("6"));
            f->txtDaDataDDT->setText(QStringLiteral("01/01/2003"));
            f->optDefinitiva->setChecked(true);
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            if (d->isLoaded())
                d->Unload();
        });
        AllaDomanda messaggi;
        int salvata = -2;
        // Runs while the question is on screen: the selection has already counted one invoice, and
        // the plan must now be carried out on data that has changed.
        messaggi.azione = [&] {
            // The selection's read of the file let go, as the question's events would.
            dao::DBEngine::releaseBeforeEvents();
            salvata = altra.esegui();
        };
        esegui(QStringLiteral("FATTURA DIFFERITA"));
        forms::AnnullaQuandoModale();
        ASSERT_GE(salvata, 0) << "the other station's change was refused";
        const QStringList testi = messaggi.prompts();
        // Still one invoice in the question, which shows that the change came after the selection
        // and that 5 and 6 had been joined.
        ASSERT_TRUE(testi.contains(QStringLiteral("Possono essere generate n. 1 fatture.\rProcede con la loro generazione?")))
            << testi.join(u'|').toStdString();
        // One invoice in every case: a document left out does not get an invoice of its own in the
        // same run.
        EXPECT_EQ(fatture(), 1);
        EXPECT_EQ(valore(QStringLiteral("SELECT Count(*) FROM Fatture WHERE Numero = %1 AND [Codice Pagamento] = '%2'")
                             .arg(numero)
                             .arg(QLatin1String(c.pagamento))),
                  1);
        EXPECT_EQ(emessa(5), 1);
        EXPECT_EQ(emessa(6), c.motivo.isEmpty() ? 1 : 0);
        const double righe6 = valore(QStringLiteral("SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'F' "
                                                    "AND Numero = %1 AND [Codice Articolo] = 'VT0550TC'")
                                         .arg(numero));
        // The article VT0550TC belongs to document 6 alone, so its rows in the invoice show
        // whether that document went in.
        EXPECT_EQ(righe6, c.motivo.isEmpty() ? 1 : 0);
        if (c.motivo.isEmpty()) {
            EXPECT_EQ(valore(QStringLiteral("SELECT [Quantità] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'F' "
                                            "AND Numero = %1 AND [Codice Articolo] = 'VT0550TC'")
                                 .arg(numero)),
                      c.quantita6);
            EXPECT_FALSE(testi.last().contains(TestiDocumenti::DdtNonUniti)) << testi.last().toStdString();
        } else {
            // The message names the document, the invoice it was meant for and the reason, so the
            // user can find it again at the next run.
            EXPECT_EQ(testi.last(), TestiDocumenti::DdtNonUniti + QStringLiteral("n. 6 (fattura n. %1): ").arg(numero) + c.motivo);
        }
        chiudiTutte();
    }
}

// While the selection asks "Procede?", another station deletes one of the
// transport documents 5 and 6 it joined into one summary invoice (7, another
// customer's, has an invoice of its own): the invoice is made of the one
// left, under its own values, and keeps its number; the next invoice follows
// it, no number left out, and the run's closing message names the one
// deleted. The first deleted, the second opens the invoice as the selection
// would have had it.
TEST_F(GenerazioneDaMenu, ASummaryInvoiceWhoseDdtWasDeletedAfterTheSelectionIsMadeOfTheOneLeft)
{
    // Both positions are tried: deleting 5 removes the document that opens the invoice, deleting 6
    // one that follows it.
    for (const int cancellato : {5, 6}) {
        SCOPED_TRACE(cancellato);
        for (const char *t : {"Documenti di trasporto", "Fatture"})
            TestCompany::clearTable(QString::fromUtf8(t));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Tipo documento] IN ('D', 'F')"));
        sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
        sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0550TC"), 1, 5)});
        sorgente(QStringLiteral("DDT"), 7, {riga(QStringLiteral("VT0550TC"), 2, 5)}, {}, {}, QStringLiteral("000002"));
        db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"));
        // The header and the rows are deleted by two statements. The condition on the type spares
        // movements of other documents that have the same number.
        SalvataggioAltrove altra(
            {QStringLiteral("DELETE FROM [Documenti di trasporto] WHERE Numero = %1").arg(cancellato),
             QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE Numero = %1 AND [Tipo documento] = 'D'").arg(cancellato)});
        db = FunzioniComuni::Contesto().DbAzienda;
        const int numero = prossimo("FI");
        forms::QuandoModale(QStringLiteral("frmFatturaDifferita"), [](forms::Form *d) {
            auto *f = static_cast<frmFatturaDifferita *>(d);
            f->txtDaNumDDT->setText(QStringLiteral("5"));
            f->txtANumDDT->setText(QStringLiteral("7"));
            f->txtDaDataDDT->setText(QStringLiteral("01/01/2003"));
            f->optDefinitiva->setChecked(true);
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            if (d->isLoaded())
                d->Unload();
        });
        AllaDomanda messaggi;
        int salvata = -2;
        messaggi.azione = [&] {
            dao::DBEngine::releaseBeforeEvents();
            salvata = altra.esegui();
        };
        esegui(QStringLiteral("FATTURA DIFFERITA"));
        forms::AnnullaQuandoModale();
        ASSERT_GE(salvata, 0) << "the other station's deletion was refused";
        // The one deleted is named as one invoiced or changed is.
        EXPECT_EQ(messaggi.prompts(),
                  (QStringList{QStringLiteral("Possono essere generate n. 2 fatture.\rProcede con la loro generazione?"),
                               QStringLiteral("Elaborazione completata con successo.\rGenerate n. 2 nuove fatture."),
                               TestiDocumenti::DdtNonUniti + QStringLiteral("n. %1 (fattura n. %2): cancellato").arg(cancellato).arg(numero)}));
        const int rimasto = cancellato == 5 ? 6 : 5;
        // The first invoice keeps the number it was planned with and the one of document 7 follows
        // directly, as if nothing had been deleted.
        EXPECT_EQ(cliente(QStringLiteral("Fatture"), numero), QStringLiteral("000001/FATTURA DIFFERITA"));
        EXPECT_EQ(cliente(QStringLiteral("Fatture"), numero + 1), QStringLiteral("000002/FATTURA DIFFERITA"));
        EXPECT_EQ(fatture(), 2);
        // Each of the two documents has an article of its own, so the article found in the invoice
        // tells which of them it was made from.
        EXPECT_EQ(valore(QStringLiteral("SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'F' AND Numero = %1 "
                                        "AND [Codice Articolo] = '%2'")
                             .arg(numero)
                             .arg(rimasto == 5 ? QStringLiteral("VT0435TC") : QStringLiteral("VT0550TC"))),
                  1);
        EXPECT_EQ(emessa(rimasto), 1);
        EXPECT_EQ(emessa(7), 1);
        chiudiTutte();
    }
}

// While the selection asks "Procede?" for invoices N (transport documents 5
// and 6 of customer 000001), N + 1 (7, of 000002) and N + 2 (8, of 000003),
// another station, a process of its own, invoices some of them in another
// run, sets them not to invoice, takes them into a selection of its own or
// deletes them.
// Each such document is left out at its load, as it now is, and named with
// why in the run's closing message; the invoices are made of those left,
// each under its own values, and take the numbers one after another: an
// invoice none of whose documents is left is not made and leaves its number
// to the next, unless the other run stored an invoice under it. No number
// is skipped, none given twice, and the numbering goes on from the last.
TEST_F(GenerazioneDaMenu, ADdtInvoicedOrSetNotToInvoiceAfterTheSelectionIsLeftOutAndNoNumberIsSkipped)
{
    // In `fatture` the number is an offset from N, so "1 000003 8" means invoice N + 1 of customer
    // 000003 made from document 8. In `emessa` a deleted document reads -1.
    struct Caso {
        const char *nome;
        QStringList sql;          // the other station's work; %1 is N
        QStringList fatture;      // "N + k, customer, its transport documents" of every invoice stored
        QStringList nonUniti;     // the closing message's lines; %1 is N
        QVector<int> emessa;      // "Emessa fattura" of 5, 6, 7, 8 after the run
    };
    // Sets the invoicing state of one or more documents, the numbers being a comma list such as
    // "5, 6" that goes into the IN clause.
    const auto stato = [](const char *numeri, int emessa) {
        return QStringLiteral("UPDATE [Documenti di trasporto] SET [Emessa fattura] = %1 WHERE Numero IN (%2)")
            .arg(emessa)
            .arg(QLatin1String(numeri));
    };
    const QString fatturato = QStringLiteral("già fatturato");
    const QString nonDaFatturare = QStringLiteral("impostato \"Da non fatturare\"");
    // The reason carries the invoice number only when that invoice is still made from other
    // documents; when none is left, the message names just the document. The case with the other
    // run's invoice under N is the one where the number is not reused: the remaining invoices
    // start from N + 1, and the "-" marks the one stored without rows.
    const Caso casi[] = {
        {"a later DDT invoiced by another run",
         {stato("6", 1)},
         {"0 000001 5", "1 000002 7", "2 000003 8"},
         {QStringLiteral("n. 6 (fattura n. %1): ") + fatturato},
         {1, 1, 1, 1}},
        {"the first DDT set not to invoice: the next opens the invoice",
         {stato("5", 2)},
         {"0 000001 6", "1 000002 7", "2 000003 8"},
         {QStringLiteral("n. 5 (fattura n. %1): ") + nonDaFatturare},
         {2, 1, 1, 1}},
        {"the first DDT taken by another station's selection in progress",
         {stato("5", 3)},
         {"0 000001 6", "1 000002 7", "2 000003 8"},
         {QStringLiteral("n. 5 (fattura n. %1): preso da una selezione di fatture differite in corso")},
         {3, 1, 1, 1}},
        {"every DDT of the first invoice gone: the next invoices take its number",
         {stato("5", 2), stato("6", 1)},
         {"0 000002 7", "1 000003 8"},
         {QStringLiteral("n. 5: ") + nonDaFatturare, QStringLiteral("n. 6: ") + fatturato},
         {2, 1, 1, 1}},
        {"every DDT of the first invoice invoiced by another run under its number",
         {stato("5, 6", 1), QStringLiteral("INSERT INTO Fatture ([Tipo documento], Numero, Serie, [Codice Cliente]) "
                                           "VALUES ('FATTURA DIFFERITA', %1, '', '000001')")},
         {"0 000001 -", "1 000002 7", "2 000003 8"},
         {QStringLiteral("n. 5: ") + fatturato, QStringLiteral("n. 6: ") + fatturato},
         {1, 1, 1, 1}},
        {"the one DDT of the middle invoice set not to invoice",
         {stato("7", 2)},
         {"0 000001 5,6", "1 000003 8"},
         {QStringLiteral("n. 7: ") + nonDaFatturare},
         {1, 1, 2, 1}},
        {"the one DDT of the last invoice invoiced by another run",
         {stato("8", 1)},
         {"0 000001 5,6", "1 000002 7"},
         {QStringLiteral("n. 8: ") + fatturato},
         {1, 1, 1, 1}},
        {"the one DDT of the middle invoice deleted by another station",
         {QStringLiteral("DELETE FROM [Documenti di trasporto] WHERE Numero = 7"),
          QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE Numero = 7 AND [Tipo documento] = 'D'")},
         {"0 000001 5,6", "1 000003 8"},
         {QStringLiteral("n. 7: cancellato")},
         {1, 1, -1, 1}},
    };
    // Every invoice stored, in number order, as "N + k, customer, the
    // transport documents its references rows name" ("-" for none).
    const auto fattureFatte = [](int numero) {
        // Rebuilds from the stored tables the same short form the cases use, so that numbers,
        // customers and sources are compared together.
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT Numero, [Codice Cliente] FROM Fatture ORDER BY Numero"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 n = rs.Fields(0).Value().toLongLong();
            QStringList ddt;
            dao::Recordset righe = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                QStringLiteral("SELECT [Descrizione articolo] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'F' "
                               "AND Numero = %1 AND [Codice Articolo] = '-D' ORDER BY [Numero Riga]")
                    .arg(n));
            for (; !righe.Eof(); righe.MoveNext())
                ddt << righe.Fields(0).Value().toString().section(u'.', 4).section(u' ', 0, 0);
            // The source number is cut from "Da D.d.T. n.5 del 10/01/03": after the fourth dot
            // comes "5 del 10/01/03", and the part before the first blank is "5".
            r << QStringLiteral("%1 %2 %3").arg(n - numero).arg(rs.Fields(1).Value().toString(),
                                                                ddt.isEmpty() ? QStringLiteral("-") : ddt.join(u','));
        }
        return r;
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"Documenti di trasporto", "Fatture"})
            TestCompany::clearTable(QString::fromUtf8(t));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Tipo documento] IN ('D', 'F')"));
        sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 1, 10)});
        sorgente(QStringLiteral("DDT"), 6, {riga(QStringLiteral("VT0550TC"), 1, 5)});
        sorgente(QStringLiteral("DDT"), 7, {riga(QStringLiteral("VT0550TC"), 2, 5)}, {}, {}, QStringLiteral("000002"));
        sorgente(QStringLiteral("DDT"), 8, {riga(QStringLiteral("VT0435TC"), 3, 10)}, {}, {}, QStringLiteral("000003"));
        db.Execute(QStringLiteral("UPDATE [Documenti di trasporto] SET [Fattura riepilogativa] = 1"));
        const int numero = prossimo("FI");
        QStringList sql;
        // The number is put in only where the statement has a place for it, since `arg` on a text
        // without a marker changes nothing and prints a warning.
        for (const QString &q : c.sql)
            sql << (q.contains(QStringLiteral("%1")) ? q.arg(numero) : q);
        SalvataggioAltrove altra(sql);
        db = FunzioniComuni::Contesto().DbAzienda;
        forms::QuandoModale(QStringLiteral("frmFatturaDifferita"), [](forms::Form *d) {
            auto *f = static_cast<frmFatturaDifferita *>(d);
            f->txtDaNumDDT->setText(QStringLiteral("5"));
            f->txtANumDDT->setText(QStringLiteral("8"));
            f->txtDaDataDDT->setText(QStringLiteral("01/01/2003"));
            f->optDefinitiva->setChecked(true);
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            if (d->isLoaded())
                d->Unload();
        });
        AllaDomanda messaggi;
        int salvata = -2;
        messaggi.azione = [&] {
            // The selection's read of the file let go, as the question's events would.
            dao::DBEngine::releaseBeforeEvents();
            salvata = altra.esegui();
        };
        esegui(QStringLiteral("FATTURA DIFFERITA"));
        forms::AnnullaQuandoModale();
        ASSERT_GE(salvata, 0) << "the other station's work was refused";
        const QStringList &fatte = c.fatture;
        EXPECT_EQ(fattureFatte(numero), fatte);
        // The invoice stored by the other run, shown with "-", is among those found but was not
        // made by this one, so it is kept out of the count in the outcome.
        const int nostre = int(std::count_if(fatte.cbegin(), fatte.cend(), [](const QString &f) { return !f.endsWith(u'-'); }));
        QStringList nonUniti;
        for (const QString &n : c.nonUniti)
            nonUniti << (n.contains(QStringLiteral("%1")) ? n.arg(numero) : n);
        // The documents left out share a single closing message, one to a line and in the order of
        // their numbers, after the outcome.
        EXPECT_EQ(messaggi.prompts(),
                  (QStringList{QStringLiteral("Possono essere generate n. 3 fatture.\rProcede con la loro generazione?"),
                               QStringLiteral("Elaborazione completata con successo.\rGenerate n. %1 nuove fatture.").arg(nostre),
                               TestiDocumenti::DdtNonUniti + nonUniti.join(u'\r')}));
        // All four documents are compared: those left out keep the state given by the other
        // station, and the rest must be marked by this run.
        QVector<int> emesse;
        for (int n = 5; n <= 8; ++n)
            emesse << int(emessa(n));
        EXPECT_EQ(emesse, c.emessa);
        // The numbering goes on from the last invoice stored.
        EXPECT_EQ(prossimo("FI"), numero + fatte.size());
        chiudiTutte();
    }
}

// A contract read for its invoice, then changed (its price) or invoiced by
// another station, a process of its own, before the invoice's save: the
// mark refuses it (3197, naming it) and the contract keeps the other
// station's state; untouched, it takes the period's end, also when another
// station has written to the file meanwhile (the same price again).
TEST_F(Generazione, AContractChangedOrInvoicedElsewhereAfterItsReadIsNotMarked)
{
    // Code and customer together identify the contract, here and in the read further down.
    const QString chiave = QStringLiteral(" WHERE [Codice contratto] = 'MANUT-EL' AND [Codice Cliente] = '000005'");
    SalvataggioAltrove prezzo({QStringLiteral("UPDATE [Contratti periodici] SET [Prezzo Unitario] = 90") + chiave});
    SalvataggioAltrove stessoPrezzo({QStringLiteral("UPDATE [Contratti periodici] SET [Prezzo Unitario] = 85") + chiave});
    SalvataggioAltrove fatturato({QStringLiteral("UPDATE [Contratti periodici] SET [Data ultima fatturazione] = #02/28/2025#") + chiave});
    db = FunzioniComuni::Contesto().DbAzienda;
    // The same price written again must not count as a change: what is compared is the content and
    // not whether somebody wrote. A null `altra` means that nobody else touches the contract.
    const struct {
        AltraStazione *altra;
        const char *ultima;   // "Data ultima fatturazione" after the save
        bool rifiutato;
    } casi[] = {{&prezzo, "", true}, {&fatturato, "28/02/2025", true}, {&stessoPrezzo, "31/03/2025", false},
                {nullptr, "31/03/2025", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ultima);
        // Every case starts from a contract never invoiced, at 85, the price that `stessoPrezzo`
        // writes again.
        db.Execute(QStringLiteral("UPDATE [Contratti periodici] SET [Data ultima fatturazione] = Null, [Prezzo Unitario] = 85") + chiave);
        // The contract is read as a run would, together with the period's end, which becomes its
        // last invoicing date if the mark is accepted. The other station works between this read
        // and the mark.
        const FunzioniComuni::ContrattoLetto letto =
            FunzioniComuni::LeggiContrattoFatturato(QStringLiteral("MANUT-EL"), QStringLiteral("000005"), QDate(2025, 3, 31));
        if (c.altra) {
            ASSERT_GE(c.altra->esegui(), 0) << "the other station's save was refused";
        }
        int errore = 0;
        try {
            // The mark is made inside a transaction, as part of a save; when it refuses, the
            // exception leaves the transaction without a trace of it.
            modRete::InUnaTransazione([&](dao::Database &) { FunzioniComuni::SegnaSorgentiFatturate({}, {letto}, 1); });
        } catch (const vb::Errore &e) {
            errore = e.Number();
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Contratto MANUT-EL già fatturato, variato o cancellato")));
        }
        EXPECT_EQ(errore, c.rifiutato ? 3197 : 0);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Data ultima fatturazione] FROM [Contratti periodici]") + chiave);
        const QDate ultima = rs.Fields(0).Value().toDate();
        // No date gives an empty text, which is what the first case expects: the price was changed
        // but the contract was not invoiced by anyone.
        EXPECT_EQ(ultima.isValid() ? ultima.toString(QStringLiteral("dd/MM/yyyy")) : QString(), QString::fromLatin1(c.ultima));
        rs.Close();
    }
}

TEST_F(Generazione, TerminalReadingsBecomeRowsAsTyped)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("70"));
    f->txtCodiceCliente->setText(QStringLiteral("000001"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Unitermi.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    auto lettura = [](const QString &codice, const QString &quantita) {
        // One reading of the terminal file: the code fills the first 47 characters and the
        // quantity starts right after them.
        return (codice.leftJustified(47, u' ') + quantita).toLatin1() + "\r\n";
    };
    // The four readings cover the edges of the format: a code with leading blanks, a lower-case
    // code on a line cut before the quantity, an unknown code longer than the field, and a line
    // without a code. The last one makes no row, so three rows come from four lines.
    out.write(lettura(QStringLiteral("  VT0435TC"), QStringLiteral("  5")));
    out.write(lettura(QStringLiteral("vt0550tc"), QStringLiteral("")).left(20) + "\r\n");   // short line, no quantity
    out.write(lettura(QStringLiteral("NONCODIFICATO1234567890ABCDEF"), QStringLiteral("2x")));
    out.write(lettura(QStringLiteral(""), QStringLiteral("  3")));
    out.close();
    f->CaricaDaFileAscii(file);
    const QStringList righe = f->RigheDocumento();
    ASSERT_EQ(righe.size(), 3);
    // Codes come out trimmed and in capitals, and the unknown one is cut to its first 13
    // characters.
    EXPECT_EQ(codici(righe), (QStringList{QStringLiteral("VT0435TC"), QStringLiteral("VT0550TC"),
                                          QStringLiteral("NONCODIFICATO")}));
    EXPECT_EQ(RigaDocumento::Valore(righe[0], Colonna::Quantita), 5);
    // A line without a quantity still makes its row, with 0. In the third reading "2x" counts as
    // 2, the digits before the first other character.
    EXPECT_EQ(RigaDocumento::Valore(righe[1], Colonna::Quantita), 0);
    EXPECT_EQ(RigaDocumento::Campo(righe[2], Colonna::Descrizione), QStringLiteral("Articolo non codificato."));
    EXPECT_EQ(RigaDocumento::Campo(righe[2], Colonna::UnitaMisura), QStringLiteral("NR"));
    EXPECT_EQ(RigaDocumento::Valore(righe[2], Colonna::Quantita), 2);
    EXPECT_EQ(RigaDocumento::Valore(righe[2], Colonna::Prezzo), 0);
    EXPECT_FALSE(RigaDocumento::Campo(righe[2], Colonna::CodiceIva).isEmpty()) << "the standard VAT code";
    EXPECT_EQ(f->lstRigheDoc->currentRow(), 2) << "the last row received selected, as typed";

    // With a row selected that is not the last, each reading goes above it in turn.
    f->lstRigheDoc->setCurrentRow(1);
    // Opening for writing empties the file, so the readings of the first import are gone.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lettura(QStringLiteral("VT0550TC"), QStringLiteral("  1")) + lettura(QStringLiteral("NONCODIFICATO"), QStringLiteral("  1")));
    out.close();
    f->CaricaDaFileAscii(file);
    // Each new row takes the selected place, and the next goes above it, so the two readings end
    // up in the reverse of their order in the file. The selection stays at index 1.
    EXPECT_EQ(codici(f->RigheDocumento()), (QStringList{QStringLiteral("VT0435TC"), QStringLiteral("NONCODIFICATO"),
                                                        QStringLiteral("VT0550TC"), QStringLiteral("VT0550TC"),
                                                        QStringLiteral("NONCODIFICATO")}));
    EXPECT_EQ(f->lstRigheDoc->currentRow(), 1);

    prompter.clear();
    // A file that is not there is told with its name and leaves the document's five rows as they
    // were.
    f->CaricaDaFileAscii(dir.filePath(QStringLiteral("manca.txt")));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].prompt.contains(QStringLiteral("manca.txt")));
    EXPECT_EQ(f->RigheDocumento().size(), 5);
}

// A reading whose VAT code would be the document's sixth is refused with the
// row entry's message and waits in the entry, as a typed row would; readings
// of the codes already there go on in. The VAT table and the totals are the
// rows' own once the import ends.
TEST_F(Generazione, TerminalReadingsOfASixthVatCodeAreRefused)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("70"));
    f->txtCodiceCliente->setText(QStringLiteral("000001"));
    QStringList righe;
    // Four VAT codes are already in the document, so there is room for just one more.
    for (const char *iva : {"022", "010", "004", "005"}) {
        RigaDocumento r = RigaArticolo(QStringLiteral("-M"), 1, 10);
        r[Colonna::CodiceIva] = QString::fromLatin1(iva);
        righe << r.Linea();
    }
    f->setRigheDocumento(righe);
    // The two articles get codes not yet used: 040 will be the fifth and is accepted, 008 would be
    // the sixth. The readings below alternate them, to show that a refusal does not stop the
    // import.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Iva] = '040' WHERE [Codice Articolo] = 'VT0550TC'"));
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Iva] = '008' WHERE [Codice Articolo] = 'VT0435TC'"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Unitermi.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (const char *codice : {"VT0550TC", "VT0435TC", "VT0550TC", "VT0435TC"})
        out.write(QByteArray(codice).leftJustified(47, ' ') + "  2\r\n");
    out.close();
    prompter.clear();
    f->CaricaDaFileAscii(file);

    // After the four initial rows only the two readings at 040 were added. Each of the two at 008
    // was refused with a message of its own.
    EXPECT_EQ(codici(f->RigheDocumento()).mid(4), (QStringList{QStringLiteral("VT0550TC"), QStringLiteral("VT0550TC")}));
    ASSERT_EQ(prompter.shown.size(), 2u);
    for (int i : {0, 1})
        EXPECT_TRUE(Messaggio(prompter, i, QStringLiteral("Impossibile gestire piu' di 5 codici Iva."), forms::vbInformation,
                              f->Caption()));
    // The last reading, refused, waits in the entry.
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("VT0435TC"));
    EXPECT_EQ(f->txtCodiceIva->text(), QStringLiteral("008"));
    // The VAT lines of the rows that hold an amount (the readings at 040
    // have none: no line of nothing), and the totals of every row.
    QSet<double> codiciTabella;
    // The first column of the table holds the codes and unused lines hold 0. The fifth code is not
    // among them, as its rows have no amount, although it did count towards the limit.
    for (int r = 1; r <= 5; ++r)
        codiciTabella.insert(f->TabellaIvaDocumento(r, 1));
    EXPECT_EQ(codiciTabella, (QSet<double>{22, 10, 4, 5, 0}));
    // The total shown after the import is compared with a fresh calculation over the same rows.
    // Equality shows that it was already up to date, and the last check that it is not just zero
    // against zero.
    const QString totale = f->txtTotaleDocumento->Text();
    f->Calcola_Tabella_Iva();
    f->Calcola_Totali_Doc();
    EXPECT_EQ(f->txtTotaleDocumento->Text(), totale);
    EXPECT_NE(MFC::ConvertiNumero(totale), 0);
}

TEST_F(Generazione, TheImportButtonReceivesFromTheTerminalAndTellsEachFailure)
{
    frmDocumentiVendita *f = apri(QStringLiteral("FATTURA"));
    chiave(f, {}, QStringLiteral("71"));
    f->txtCodiceCliente->setText(QStringLiteral("000001"));
    // Writes the settings file with the chosen reader and the command string for the terminal; the
    // text after the first equals sign of the second line has to reach the terminal unchanged,
    // though it contains more of them.
    auto ini = [](const char *lettore) {
        QFile file(FunzioniComuni::FileBarcodeIni());
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("Lettore barcode predefinito=") + lettore
                   + "\r\nStringa comando Uniterminal B30=p=1,b=9600,i=0,f=unitermi.txt,path=x\r\n");
    };
    int chiamate = 0;
    int risposta = 0;
    // Takes the place of the terminal driver. It counts the calls, checks the command and, only
    // for the answer 0, leaves a received file with one reading, as a successful transfer would.
    sistema::ImpostaTerminale([&](const QByteArray &comando) {
        ++chiamate;
        EXPECT_EQ(comando, QByteArray("p=1,b=9600,i=0,f=unitermi.txt,path=x"));
        if (risposta == 0) {
            QFile file(FunzioniComuni::FileUnitermi());
            file.open(QIODevice::WriteOnly);
            file.write(QString(QStringLiteral("VT0435TC").leftJustified(47, u' ') + QStringLiteral("  4\r\n")).toLatin1());
        }
        return risposta;
    });
    // Only reader 0 calls the terminal; 1 and 2 do nothing and say nothing. Among the negative
    // answers -2100 is silent, three have a text of their own, and any other, such as -1000, gets
    // the general one with its code.
    struct Caso {
        const char *lettore;
        int risposta;
        int chiamate;
        const char *messaggio;   // nullptr: none
        int righe;
    } casi[] = {
        {"1", 0, 0, nullptr, 0},
        {"2", 0, 0, nullptr, 0},
        {"0", -2000, 1, "Errore di apertura porta seriale, risorsa in uso. Codice errore: -2000", 0},
        {"0", -2100, 1, nullptr, 0},
        {"0", -3000, 1, "Errore di creazione file di ricezione. Codice errore: -3000", 0},
        {"0", -3100, 1, "Errore di mancato handshacking tra Pc e B30. Codice errore: -3100", 0},
        {"0", -1000, 1, "Errore non gestito. Codice errore: -1000", 0},
        {"0", 0, 1, nullptr, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.lettore) + " " + std::to_string(c.risposta));
        ini(c.lettore);
        // The counter and the messages are reset for each case, while the document stays the same
        // throughout: the one successful case comes last, so a row added by any of the failures
        // would show before it.
        chiamate = 0;
        risposta = c.risposta;
        prompter.clear();
        f->cmdImportaBC->click();
        QApplication::processEvents();
        EXPECT_EQ(chiamate, c.chiamate);
        if (c.messaggio) {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].prompt, QString::fromLatin1(c.messaggio));
            EXPECT_EQ(prompter.shown[0].title, f->Caption());
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty());
        }
        EXPECT_EQ(f->RigheDocumento().size(), c.righe);
    }
    EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento().value(0), Colonna::Quantita), 4);
    // The driver is withdrawn because it holds references to local variables of this test.
    sistema::ImpostaTerminale({});
}

// A batch run's document goes under the number its plan or its dialog gives
// it. When another document holds that number the save refuses it, without a
// question about another user, and the stored document, the stock, the
// numbering and the sources stay as they were: in each run that saves a new
// document.
TEST_F(Generazione, ABatchDocumentOnATakenNumberIsRefusedAndOverwritesNothing)
{
    // Invoice 15 and DDT 50 of another customer.
    for (const auto &[docVe, numero, causale] : {std::tuple{"FATTURA", 15, "001"}, std::tuple{"DDT", 50, "003"}}) {
        // The holders of the two numbers belong to customer 000003 and have another date and price
        // than the sources, so that an overwrite in any of the runs would be visible.
        frmDocumentiVendita *f = apri(QString::fromLatin1(docVe));
        chiave(f, {}, QString::number(numero));
        f->txtDataDoc->setText(QStringLiteral("20/01/2003"));
        f->txtCodiceCausale->setText(QString::fromLatin1(causale));
        f->RefreshCampiCollegatiAllaCausale();
        f->txtCodCausale->setText(QStringLiteral("01"));
        f->txtCodMezzo->setText(QStringLiteral("01"));
        f->txtCodiceCliente->setText(QStringLiteral("000003"));
        f->txtRagioneSociale->setText(QStringLiteral("Ferramenta Gatti"));
        f->txtCodicePagamento->setText(QStringLiteral("001"));
        f->setRigheDocumento({riga(QStringLiteral("VT0550TC"), 3, 7)});
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record());
        f->setModificato(false);
        f->Unload();
    }
    sorgente(QStringLiteral("DDT"), 5, {riga(QStringLiteral("VT0435TC"), 2, 10)});
    sorgente(QStringLiteral("IMPEGNO"), 300, {riga(QStringLiteral("VT0435TC"), 10, 1)});
    // Takes down every record of the tables a save may touch, each line opening with the name of
    // its table, so that equal values in two tables are not confused.
    const auto archivio = [] {
        QStringList righe;
        for (const char *tabella : {"Fatture", "Documenti di trasporto", "Impegni da Clienti", "Movimenti Magazzino",
                                    "Contabile Articoli", "Numerazione Progressiva", "Contratti periodici", "Ultimi prezzi"}) {
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                QStringLiteral("SELECT * FROM [%1]").arg(QString::fromLatin1(tabella)), dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList campi{QString::fromLatin1(tabella)};
                // A stored document opened at the end of a run carries that window's stamp.
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    if (const QString nome = rs.Fields(i).Name(); nome.compare(QStringLiteral("hwnd"), Qt::CaseInsensitive) && nome != QStringLiteral("ClientName"))
                        campi << rs.Fields(i).Value().toString();
                righe << campi.join(u'|');
            }
        }
        return righe;
    };
    // The state all four runs are compared with. It is taken once: no run may change anything, so
    // it has to hold for the last as for the first.
    const QStringList prima = archivio();
    // A run from commitments saves nothing by itself: it fills the window, and the collision comes
    // up only when the user confirms. The deferred and contract runs save on their own and meet it
    // during the run.
    const auto daImpegno = [this](const char *numero, const char *causale, const char *voce) {
        pianoImpegno(numero, "   300", causale);
        kestro().AggiornaVoci();
        frmDocumentiVendita *f = daMenu(QString::fromLatin1(voce));
        // Fatal checks can be used here because the lambda returns nothing; they end this step,
        // and the expectations of the case then fail in turn.
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->RigheDocumento().isEmpty());
        // The user completes the document and saves it.
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    };
    // The planned numbers are the taken ones: 15 for the invoices and 50 for the transport
    // document.
    struct Caso {
        const char *nome;
        std::function<void()> esegui;
    } casi[] = {
        {"deferred invoices",
         [&] {
             piano = {linea("    15", " ", "31/01/2003", "     5")};
             dialogo(QStringLiteral("frmFatturaDifferita"), 1);
             kestro().AggiornaVoci();
             daMenu(QStringLiteral("mnuFatturaDiff"));
         }},
        {"invoices from contracts",
         [&] {
             piano = {lineaContratto("    15")};
             dialogo(QStringLiteral("frmFattureContratti"), 1);
             esegui(QStringLiteral("FATTURA CONTRATTO"));
         }},
        {"a DDT from commitments", [&] { daImpegno("    50", "003", "mnuDDTImpegno"); }},
        {"an invoice from commitments", [&] { daImpegno("    15", "001", "mnuFattImpegno"); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompter.clear();
        c.esegui();
        const QStringList testi = prompter.prompts();
        // Told once per run. The message about another user must not appear, because the number
        // belongs to a different document and not to a newer version of this one.
        EXPECT_EQ(testi.count(QStringLiteral("Documento di vendita già esistente.")), 1) << testi.join(u'|').toStdString();
        for (const QString &t : testi)
            EXPECT_FALSE(t.contains(QStringLiteral("variato da un altro utente"))) << t.toStdString();
        // Comparing the complete tables also covers what no single query would: counters not
        // advanced, sources not marked and stock not moved.
        EXPECT_EQ(archivio(), prima);
        for (forms::Form *f : forms::Forms()) {
            if (auto *d = dynamic_cast<frmDocumentiVendita *>(f))
                d->setModificato(false);
            f->Unload();
        }
        QApplication::processEvents();
    }
}

} // namespace

// A commitment of six digits (stored by another program: the window numbers
// them up to 99999) evaded into a transport document beside the commitment
// its first five digits would name: the rows carry the whole number, and the
// save evades the rows of that commitment, not the other's.
TEST_F(Generazione, ASixDigitCommitmentIsTheOneItsRowsEvade)
{
    // The commitment whose number is the first five digits of the other one, 12345 against 123456.
    // It has the same article and quantity, so evading the wrong one would go unnoticed without
    // the checks on each.
    sorgente(QStringLiteral("IMPEGNO"), 12345, {riga(QStringLiteral("VT0435TC"), 10, 1)});
    // The window numbers commitments up to 99999; one of six digits comes from elsewhere.
    sorgente(QStringLiteral("IMPEGNO"), 12346, {riga(QStringLiteral("VT0435TC"), 10, 1)});
    // The commitment is stored as 12346 and then renumbered in each place where its number is
    // kept: the header, the rows and the origin number on the rows. One left behind would break
    // the link between header and rows.
    db.Execute(QStringLiteral("UPDATE [Impegni da Clienti] SET Numero = 123456 WHERE Numero = 12346"));
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET Numero = 123456 WHERE Numero = 12346 AND [Tipo documento] = 'I'"));
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Numero Orim] = 123456 WHERE [Numero Orim] = 12346 "
                              "AND [Tipo documento] = 'I'"));
    pianoImpegno("    52", "123456");
    frmDocumentiVendita *f = esegui(QStringLiteral("DDT IMPEGNO"));
    const QStringList righe = f->RigheDocumento();
    // The references row and the one article; the size is checked before the row at index 1 is
    // read.
    ASSERT_EQ(righe.size(), 2);
    // The origin column has to hold all six digits. Cut to five it would read 12345, which is a
    // commitment that exists, so the save would evade it without any error.
    EXPECT_EQ(RigaDocumento::Campo(righe[1], Colonna::NumeroOrim), QStringLiteral("123456"));
    f->txtCodiceCausale->setText(QStringLiteral("003"));
    prompter.clear();
    ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record())
        << (prompter.shown.isEmpty() ? std::string() : prompter.shown.last().prompt.toStdString());
    f->setModificato(false);
    // The number has to survive the save as well: row 1 of the stored transport document names the
    // commitment in full.
    EXPECT_EQ(valore(QStringLiteral("SELECT [Numero Orim] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'D' AND Numero = 52 "
                                    "AND [Numero Riga] = 1")),
              123456);
    // The two evaded quantities together prove the point: all 10 on commitment 123456 and 0 on
    // 12345.
    EXPECT_EQ(valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'I' AND Numero = 123456")),
              10);
    EXPECT_EQ(valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'I' AND Numero = 12345")),
              0);
}
