// The stored document: the save (header and rows, numbering, stock postings,
// the stamp question, also against another station's save made while this
// one waits for the file), the load, the mandatory fields, the deletion and the
// maturities written at the first print.
#include "BoxNumerico.h"
#include "FunzioniComuniEvasione.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniScadenze.h"
#include "RigaDocumento.h"
#include "fixture.h"
#include "FunzioniComuniMagazzino.h"
#include "Testi.h"
#include "support/Attesa.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"
#include "support/StazioneCheTieneIlFile.h"
#include "support/TerminaleFinto.h"
#include "ArchivioDocumenti.h"
#include "LetturaRecord.h"
#include "modRete.h"
#include <functional>
#include <tuple>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using documents::Colonna;
using documents::RigaDocumento;

namespace {

QString riga(const QString &codice, double quantita, double prezzo, const QString &iva = QStringLiteral("022"))
{
    RigaDocumento r;
    r[Colonna::Codice] = codice;
    r[Colonna::Descrizione] = QStringLiteral("Articolo ") + codice;
    r[Colonna::UnitaMisura] = QStringLiteral("NR");
    r[Colonna::Quantita] = QString::number(quantita, 'f', 3).replace(u'.', u',');
    r[Colonna::Prezzo] = QString::number(prezzo, 'f', 3).replace(u'.', u',');
    r[Colonna::CodiceIva] = iva;
    r[Colonna::Importo] = QString::number(quantita * prezzo, 'f', 2).replace(u'.', u',');
    r[Colonna::Moltiplicatore] = QStringLiteral("1");
    r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    return r.Linea();
}

// A line that comes from row `rigaOrim` of commitment `numeroOrim` (no series).
QString daImpegno(const QString &codice, double quantita, double moltiplicatore, int numeroOrim, int rigaOrim)
{
    RigaDocumento r = RigaDocumento::DaLinea(riga(codice, quantita, 1));
    r[Colonna::Moltiplicatore] = QString::number(moltiplicatore);
    r[Colonna::NumeroOrim] = QString::number(numeroOrim);
    r[Colonna::RigaOrim] = QString::number(rigaOrim);
    r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    return r.Linea();
}

double valore(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
    return rs.Eof() ? -1 : rs.Fields(0).Value().toDouble();
}

// The rows a statement selects, each one's fields joined by `tra`.
QStringList righeLette(const QString &sql, QChar tra = u'|')
{
    QStringList r;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            campi << rs.Fields(i).Value().toString().trimmed();
        r << campi.join(tra);
    }
    rs.Close();
    return r;
}

class Archivio : public DocumentiTest {
protected:
    // A new document of customer (supplier) 000001 with the rows given, ready to save.
    frmDocumentiVendita *nuova(const QString &docVe, const QString &numero, const QStringList &righe,
                               const QString &pagamento = QStringLiteral("001"))
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, numero);
        f->txtDataDoc->setText(QStringLiteral("31/01/2003"));
        const QString causale = docVe == QStringLiteral("NOTA CREDITO") ? QStringLiteral("004")
                                : docVe == QStringLiteral("IMPEGNO")    ? QStringLiteral("006")
                                : docVe == QStringLiteral("ORDINE")     ? QStringLiteral("005")
                                : docVe == QStringLiteral("DDT")        ? QStringLiteral("003")
                                                                        : QStringLiteral("001");
        f->txtCodiceCausale->setText(causale);
        f->RefreshCampiCollegatiAllaCausale();
        if (docVe == QStringLiteral("IMPEGNO") || docVe == QStringLiteral("ORDINE"))
            f->txtDataDDT->setText(QStringLiteral("28/02/2003"));
        if (docVe == QStringLiteral("DDT")) {
            f->txtCodCausale->setText(QStringLiteral("01"));
            f->txtCodMezzo->setText(QStringLiteral("01"));
        }
        f->txtCodiceCliente->setText(QStringLiteral("000001"));
        f->txtRagioneSociale->setText(QStringLiteral("Elettroforniture Lombarde S.p.A."));
        f->txtCodicePagamento->setText(pagamento);
        f->setRigheDocumento(righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        return f;
    }
    bool salva(frmDocumentiVendita *f) { return f->Verifica_campi_obbligatori() && f->Salva_Record(); }
    // A new DDT 40 whose rows came from "Importa BC": VT0435TC 2 and
    // ABC123XYZ 1, a reading the registry does not hold.
    frmDocumentiVendita *ddtConLetture()
    {
        frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("40"), {});
        LettoreTerminale();
        TerminaleFinto t(LetturaTerminale("VT0435TC", "  2") + LetturaTerminale("ABC123XYZ", "  1"));
        QTest::mouseClick(f->cmdImportaBC, Qt::LeftButton);
        QApplication::processEvents();
        return f;
    }
    // The row brought back into the entry by a double click on it.
    static void richiama(frmDocumentiVendita *f, int riga)
    {
        f->lstRigheDoc->setCurrentRow(riga);
        QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {},
                           f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(riga)).center());
        QApplication::processEvents();
    }
    frmDocumentiVendita *carica(const QString &docVe, const QString &numero)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, numero);
        return f;
    }
    // A stored invoice header of no series, without rows.
    static void testataFattura(int numero)
    {
        TestCompany::addRow(QStringLiteral("Fatture"), {{QStringLiteral("Tipo documento"), QStringLiteral("FATTURA")},
                                                        {QStringLiteral("Numero"), numero},
                                                        {QStringLiteral("Serie"), QStringLiteral("")},
                                                        {QStringLiteral("Data"), QDate(2003, 1, 31)},
                                                        {QStringLiteral("Causale Magazzino"), QStringLiteral("001")},
                                                        {QStringLiteral("Codice Cliente"), QStringLiteral("000001")}});
    }
    static double scarichi(const QString &articolo)
    {
        return valore(QStringLiteral("SELECT [Quantità Scarichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = '%1'")
                          .arg(articolo));
    }
    // Invoice 902 of VT0435TC (31/01/2003) saved, stored invoice 901 changed
    // and deleted: each refused with `rifiuto` under the window's caption
    // (the deletion before its question), nothing written.
    void fattureRifiutate(const QString &rifiuto)
    {
        const auto stato = [] {
            return valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino]")) * 1000 + scarichi(QStringLiteral("VT0435TC"));
        };
        const double prima = stato();
        frmDocumentiVendita *n = nuova(QStringLiteral("FATTURA"), QStringLiteral("902"), {riga(QStringLiteral("VT0435TC"), 1, 2.5)});
        prompter.clear();
        EXPECT_FALSE(salva(n));
        EXPECT_TRUE(Messaggio(prompter, 0, rifiuto, forms::vbExclamation, n->Caption()));
        EXPECT_EQ(prompter.shown.size(), 1);
        n->setModificato(false);
        n->Unload();
        frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("901"));
        QStringList r = g->RigheDocumento();
        r[0] = riga(QStringLiteral("VT0435TC"), 7, 2.5);
        g->setRigheDocumento(r);
        prompter.clear();
        EXPECT_FALSE(salva(g));
        EXPECT_EQ(prompter.prompts(), QStringList{rifiuto});
        prompter.clear();
        g->cmdCancella_Click();
        EXPECT_EQ(prompter.prompts(), QStringList{rifiuto}) << "refused before the question";
        g->setModificato(false);
        g->Unload();
        EXPECT_EQ(stato(), prima);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 902")), 0);
    }
};

} // namespace

TEST_F(Archivio, AnInvoiceSavedComesBackWholeAndMovesStockOnce)
{
    const double prima = std::max(0.0, scarichi(QStringLiteral("VT0435TC")));
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("901"),
                                   {riga(QStringLiteral("VT0435TC"), 4, 2.5), riga(QStringLiteral("VT0550TC"), 2, 10, QStringLiteral("010"))});
    f->txtAnnota->setText(QStringLiteral("  nota  "));
    f->txtCodCommesso->setText(QStringLiteral("000003"));
    ASSERT_TRUE(salva(f));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 901 AND [Tipo documento] = 'F'")), 2);
    EXPECT_EQ(scarichi(QStringLiteral("VT0435TC")), prima + 4);
    EXPECT_EQ(valore(QStringLiteral("SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'FI'")), 901);
    const QString movimento = f->txtNumeroMov->text();
    f->setModificato(false);
    f->Unload();

    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("901"));
    EXPECT_FALSE(g->Nuovo);
    EXPECT_EQ(g->txtCodiceCliente->text(), QStringLiteral("000001"));
    EXPECT_EQ(g->txtAnnota->text(), QStringLiteral("nota"));
    EXPECT_EQ(g->txtCodCommesso->text(), QStringLiteral("000003"));
    EXPECT_EQ(g->txtCodicePagamento->text(), QStringLiteral("001"));
    EXPECT_EQ(g->txtNumeroMov->text(), movimento);
    ASSERT_EQ(g->RigheDocumento().size(), 2);
    EXPECT_EQ(RigaDocumento::Campo(g->RigheDocumento()[1], Colonna::Codice), QStringLiteral("VT0550TC"));
    EXPECT_EQ(RigaDocumento::Valore(g->RigheDocumento()[0], Colonna::Quantita), 4);
    EXPECT_EQ(RigaDocumento::Campo(g->RigheDocumento()[1], Colonna::CodiceIva), QStringLiteral("010"));
    EXPECT_TRUE(g->cmdCancella->isEnabled());
    EXPECT_FALSE(g->Modificato());

    // An unchanged re-save leaves the stock and the movement number.
    ASSERT_TRUE(salva(g));
    EXPECT_EQ(scarichi(QStringLiteral("VT0435TC")), prima + 4);
    EXPECT_EQ(g->txtNumeroMov->text(), movimento);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 901 AND [Tipo documento] = 'F'")), 2);
    // A changed quantity moves the stock by the difference.
    QStringList righe = g->RigheDocumento();
    righe[0] = riga(QStringLiteral("VT0435TC"), 7, 2.5);
    g->setRigheDocumento(righe);
    ASSERT_TRUE(salva(g));
    EXPECT_EQ(scarichi(QStringLiteral("VT0435TC")), prima + 7);
    g->setModificato(false);
    g->Unload();
}

TEST_F(Archivio, NoDocumentOfAClosedYearIsWrittenChangedOrDeleted)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("901"), {riga(QStringLiteral("VT0435TC"), 4, 2.5)});
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    f->Unload();
    // The openings of a closing on the last day of 2003.
    FunzioniComuni::ImpostaDataSaldiIniziali(QDate(2003, 12, 31));
    fattureRifiutate(QStringLiteral("Esercizio di magazzino chiuso: i movimenti registrati fino al 31/12/2003, data dei saldi "
                                    "iniziali, non si possono inserire, variare o cancellare."));

    // An order of that year changes only the ordered stock: it is written.
    frmDocumentiVendita *o = nuova(QStringLiteral("ORDINE"), QStringLiteral("903"), {riga(QStringLiteral("VT0435TC"), 3, 2.5)});
    EXPECT_TRUE(salva(o));
    o->setModificato(false);
    o->Unload();
}

// An opening movement of one article, entered after an invoice of it: that
// article's documents up to the opening's day are neither written, changed
// nor deleted (the refusal told once the save's transaction is rolled back);
// another article's are.
TEST_F(Archivio, AnArticlesOpeningRefusesItsEarlierDocumentsAlone)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("901"), {riga(QStringLiteral("VT0435TC"), 4, 2.5)});
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    f->Unload();
    TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                        {{QStringLiteral("Numero Movimento"), qint64(900001)}, {QStringLiteral("Numero Riga"), 0},
                         {QStringLiteral("Tipo documento"), QStringLiteral("M")}, {QStringLiteral("Causale Magazzino"), QStringLiteral("007")},
                         {QStringLiteral("Data Registrazione"), QDate(2003, 6, 30)}, {QStringLiteral("Codice Articolo"), QStringLiteral("VT0435TC")},
                         {QStringLiteral("Quantità"), 100.0}});
    fattureRifiutate(QStringLiteral("Saldo iniziale dell'articolo VT0435TC registrato il 30/06/2003: i movimenti dell'articolo "
                                    "registrati fino a quella data non si possono inserire, variare o cancellare."));

    // Another article's invoice of the same day is written.
    frmDocumentiVendita *a = nuova(QStringLiteral("FATTURA"), QStringLiteral("903"), {riga(QStringLiteral("VT0550TC"), 3, 2.5)});
    EXPECT_TRUE(salva(a));
    a->setModificato(false);
    a->Unload();
}

TEST_F(Archivio, AUsedNumberGoesToTheNextFreeAndTheProgressiveFollowsDownwardsToo)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("50"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    // Two windows with the same proposal: the later save takes the next number.
    frmDocumentiVendita *a = nuova(QStringLiteral("FATTURA"), QStringLiteral("60"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    frmDocumentiVendita *b = nuova(QStringLiteral("NOTA CREDITO"), QStringLiteral("60"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    ASSERT_TRUE(salva(a));
    ASSERT_TRUE(salva(b));
    EXPECT_EQ(a->txtNumeroDoc->text(), QStringLiteral("60"));
    EXPECT_EQ(b->txtNumeroDoc->text(), QStringLiteral("61"));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'FI'")), 61);
    // A lower free number takes the progressive back down.
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("40"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'FI'")), 40);
    frmDocumentiVendita *c = apri(QStringLiteral("FATTURA"));
    EXPECT_EQ(c->Trova_numero_doc(), 41);
}

TEST_F(Archivio, TheChecksRunInOrderWithTheirTextsAndFocus)
{
    struct Caso {
        const char *nome;
        std::function<void(frmDocumentiVendita *)> guasto;
        QString messaggio;
        const char *campo;
    } casi[] = {
        {"date", [](frmDocumentiVendita *f) { f->txtDataDoc->clear(); },
         QStringLiteral("La data documento e' un campo obbligatorio"), "txtDataDoc"},
        {"causal", [](frmDocumentiVendita *f) { f->txtCodiceCausale->clear(); f->txtCodiceCliente->clear(); },
         QStringLiteral("La causale di magazzino è un campo obbligatorio"), "txtCodiceCausale"},
        {"supplier causal on an invoice", [](frmDocumentiVendita *f) { f->txtCodiceCausale->setText(QStringLiteral("005")); },
         QStringLiteral("Causale di magazzino non utilizzabile perche' la controparte deve essere un cliente."), "txtCodiceCausale"},
        {"customer", [](frmDocumentiVendita *f) { f->txtCodiceCliente->clear(); },
         QStringLiteral("Il codice cliente e' un campo obbligatorio"), "txtCodiceCliente"},
        {"payment", [](frmDocumentiVendita *f) { f->txtCodicePagamento->clear(); },
         QStringLiteral("Il codice pagamento e' un campo obbligatorio"), "txtCodicePagamento"},
        {"sub-agent bracket", [](frmDocumentiVendita *f) { f->txtCodSubagente->setText(QStringLiteral("000001")); },
         QStringLiteral("Lo scaglione di provvigione assegnato al subagente è un campo obbligatorio."), "txtScaglioneSubagente"},
        {"rows", [](frmDocumentiVendita *f) { f->setRigheDocumento({}); },
         QStringLiteral("Il documento deve contenere almeno un rigo."), "txtCodiceArticolo"},
        {"six VAT codes", [](frmDocumentiVendita *f) {
             QStringList r;
             for (const char *iva : {"022", "010", "005", "004", "000", "008"})
                 r << riga(QStringLiteral("VT0435TC"), 1, 1, QString::fromLatin1(iva));
             f->setRigheDocumento(r);
         },
         QStringLiteral("Impossibile gestire piu' di 5 codici Iva."), "txtCodiceArticolo"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("70"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
        c.guasto(f);
        prompter.clear();
        EXPECT_FALSE(f->Verifica_campi_obbligatori());
        ASSERT_TRUE(Messaggio(prompter, 0, c.messaggio, forms::vbExclamation, QStringLiteral("Fattura immediata")));
        QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.campo));
        f->setModificato(false);
        f->Unload();
    }
}

// A date typed in part ("3_/__/____"), or one the calendar lacks, and "Salva"
// clicked: refused with the field's message, the focus on the field, nothing
// stored and the document still in the window; so is a row's evasion date.
TEST_F(Archivio, ADateThatIsNoDateIsRefusedWithItsFieldsMessage)
{
    const QString nonData = QStringLiteral("Data non valida.");
    const struct {
        const char *docVe, *tabella;
        QLineEdit *frmDocumentiVendita::*campo;
        const char *digitato;
        QString messaggio;
    } casi[] = {
        {"IMPEGNO", "Impegni da Clienti", &frmDocumentiVendita::txtDataDDT, "3",
         QStringLiteral("La data di prevista evasione e' un campo obbligatorio!")},
        {"FATTURA", "Fatture", &frmDocumentiVendita::txtDataDoc, "3", QStringLiteral("La data documento e' un campo obbligatorio")},
        {"FATTURA", "Fatture", &frmDocumentiVendita::txtDataDDT, "12", nonData},
        {"IMPEGNO", "Impegni da Clienti", &frmDocumentiVendita::txtDataDocCon, "31022025", nonData},
        {"FATTURA ACCOMPAGNATORIA", "Fatture", &frmDocumentiVendita::txtDataRif, "3", nonData},
    };
    for (const auto &c : casi) {
        QLineEdit *frmDocumentiVendita::*membro = c.campo;
        frmDocumentiVendita *f = nuova(QString::fromLatin1(c.docVe), QStringLiteral("71"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
        QLineEdit *campo = f->*membro;
        SCOPED_TRACE(std::string(c.docVe) + " " + campo->objectName().toStdString());
        entra(campo);
        campo->selectAll();
        QTest::keyClicks(campo, QString::fromLatin1(c.digitato));
        ASSERT_TRUE(campo->isEnabled() && campo->hasFocus()) << MFC::TestoCampo(*campo).toStdString();
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.prompts().contains(c.messaggio)) << prompter.prompts().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE Numero = 71").arg(QLatin1String(c.tabella))), 0);
        EXPECT_EQ(f->txtCodiceCliente->text(), QStringLiteral("000001"));
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
    // A commitment's row: its evasion date typed in part keeps the row out.
    frmDocumentiVendita *f = nuova(QStringLiteral("IMPEGNO"), QStringLiteral("72"), {});
    entra(f->txtCodiceArticolo);
    f->txtCodiceArticolo->setText(QStringLiteral("VT0435TC"));
    f->txtCodiceIva->setText(QStringLiteral("022"));
    f->txtQuantita->setText(QStringLiteral("1"));
    entra(f->txtDataEvasione);
    f->txtDataEvasione->selectAll();
    QTest::keyClicks(f->txtDataEvasione, QStringLiteral("3"));
    prompter.clear();
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.prompts().contains(QStringLiteral("La data evasione e' un campo obbligatorio!")))
        << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(f->lstRigheDoc->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->txtDataEvasione);
    f->setModificato(false);
}

TEST_F(Archivio, AnotherStationsStampAsksFirstNoStoresNothingYesOverwrites)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("80"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("80"));
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE Fatture SET ClientName = 'ALTRA' WHERE Numero = 80"));
    f->txtAnnota->setText(QStringLiteral("cambiata"));
    prompter.clear();
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 80 AND Annotazioni = 'cambiata'")), 0);
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 80 AND Annotazioni = 'cambiata'")), 1);
    f->setModificato(false);
}

// Another station saves invoice 80 (a note in the header, a quantity of 2
// in its row) while this window's load has read the header and not yet the
// rows, the program waiting meanwhile (a message of the load). The window
// shows one version, the other station's, read again whole: its save then
// overwrites nothing unseen and asks nothing.
TEST_F(Archivio, TheHeaderAndTheRowsOfADocumentAreShownAsOneVersion)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("80"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    QApplication::processEvents();
    SalvataggioAltrove altra({QStringLiteral("UPDATE Fatture SET Annotazioni = 'ALTRA', hwnd = 2002, ClientName = 'STAZIONE2' "
                                             "WHERE Numero = 80"),
                              QStringLiteral("UPDATE [Movimenti Magazzino] SET [Quantità] = 2 WHERE Numero = 80 AND [Tipo documento] = 'F'")});
    int salvata = -2;
    frmDocumentiVendita::DopoLetturaTestata = [&] { salvata = mentreAspetta([&] { return altra.esegui(); }); };
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("80"));
    frmDocumentiVendita::DopoLetturaTestata = nullptr;
    ASSERT_GE(salvata, 0);
    EXPECT_EQ(f->txtAnnota->text(), QStringLiteral("ALTRA"));
    ASSERT_EQ(f->RigheDocumento().size(), 1);
    EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento()[0], Colonna::Quantita), 2);
    prompter.clear();
    f->txtRif->setText(QStringLiteral("cambiata"));
    EXPECT_TRUE(f->Salva_Record());
    EXPECT_EQ(prompter.prompts(), QStringList{});
    f->setModificato(false);
}

// Another station loads invoice 80 (its stamp on the header) and saves its
// own note, holding the file while this window saves: the save waits for the
// file, finds the other station's stamp once it has it, writes nothing and
// asks. "No" leaves the other station's invoice whole; "Sì", the other
// station having saved again meanwhile, stores this window's note.
TEST_F(Archivio, AnotherStationsSaveWhileThisOneWaitsForTheFileIsAskedAbout)
{
    StazioneCheTieneIlFile altra([volte = 0]() mutable {
        {
            FunzioniComuni::RecordLetto t(QStringLiteral("Fatture"), {qint64(80), QStringLiteral(" ")});
            if (!t.trovato())
                return false;
            modRete::MarcaRecord(t.recordset(), 2002);
        }
        documents::DocumentoDaSalvare d;
        d.docVe = QStringLiteral("FATTURA");
        d.numero = 80;
        d.stato = documents::StatoArchivio::Memorizzato;
        d.testata = {{QStringLiteral("Annotazioni"), QStringLiteral("altra %1").arg(++volte)}};
        d.datiRighe.data = QDate(2003, 1, 31);
        d.datiRighe.causale = QStringLiteral("001");
        d.datiRighe.codiceCliente = QStringLiteral("000001");
        d.righe = {riga(QStringLiteral("VT0435TC"), 2, 1)};
        d.codiceNumerazione = QStringLiteral("FI");
        return documents::SalvaDocumento(d, 2002, QStringLiteral("altra")) == documents::EsitoArchivio::Salvato;
    });
    db = FunzioniComuni::Contesto().DbAzienda;
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("80"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    const double primaDellaFattura = scarichi(QStringLiteral("VT0435TC")) - 1;
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("80"));
    f->txtAnnota->setText(QStringLiteral("cambiata"));
    const struct {
        int risposta;
        bool scritto;
        QString annotazioni;
        double quantita;
    } casi[] = {{forms::vbNo, false, QStringLiteral("altra 1"), 2}, {forms::vbYes, true, QStringLiteral("cambiata"), 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        ASSERT_TRUE(altra.Prende());
        prompter.clear();
        prompter.answer(c.risposta);
        EXPECT_EQ(f->Salva_Record(), c.scritto);
        EXPECT_EQ(altra.Fine(), 0);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                                 "Si desidera proseguire sovrascrivendo le variazioni?")});
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 80 AND Annotazioni = '%1'").arg(c.annotazioni)), 1);
        EXPECT_EQ(valore(QStringLiteral("SELECT SUM([Quantità]) FROM [Movimenti Magazzino] WHERE Numero = 80 AND [Tipo documento] = 'F'")),
                  c.quantita);
        EXPECT_DOUBLE_EQ(scarichi(QStringLiteral("VT0435TC")), primaDellaFattura + c.quantita);
    }
    f->setModificato(false);
}

// The load reads the header's lookups, stamps it and reads its rows in one
// transaction: while another station writes it stamps nothing and says so;
// once that station is done it loads whole and keeps no lock from it.
TEST_F(Archivio, ALoadWaitsForAnotherStationsWriteAndKeepsNoLockAfterIt)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("81"),
                            {riga(QStringLiteral("VT0435TC"), 1, 1), riga(QStringLiteral("VT0550TC"), 2, 3)})));
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE Fatture SET ClientName = 'PRIMA' WHERE Numero = 81"));
    dao::Workspace altra = dao::DBEngine::Workspaces(1);
    dao::Database db = altra.OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    const int attesa = dao::DBEngine::lockWait();
    dao::DBEngine::setLockWait(100);
    altra.BeginTrans();
    db.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Importo 1] = 1"));
    prompter.clear();
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("81"));
    altra.Rollback();
    ASSERT_GE(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown.last().prompt.startsWith(QStringLiteral("Errore non gestito. Codice: ")))
        << prompter.shown.last().prompt.toStdString();
    EXPECT_TRUE(f->RigheDocumento().isEmpty());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 81 AND ClientName = 'PRIMA'")), 1);
    f->setModificato(false);
    f->Unload();

    prompter.clear();
    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("81"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    QStringList codici;
    for (const QString &l : g->RigheDocumento())
        codici << RigaDocumento::Campo(l, Colonna::Codice);
    EXPECT_EQ(codici, (QStringList{QStringLiteral("VT0435TC"), QStringLiteral("VT0550TC")}));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 81 AND ClientName = 'PRIMA'")), 0);
    // The other station writes at once.
    altra.BeginTrans();
    db.Execute(QStringLiteral("UPDATE [Importi Fissi] SET [Importo 1] = 1"));
    altra.Rollback();
    db.Close();
    dao::DBEngine::setLockWait(attesa);
    g->setModificato(false);
}

// Another station, a process of its own, saves the invoice again between
// this window's save for the print and the print's marks: neither the first
// print's maturities nor the printed flag are written from what the window
// printed, and the user is told; without it both go in.
TEST_F(Archivio, AnInvoiceSavedElsewhereDuringItsPrintIsNotMarkedPrinted)
{
    SalvataggioAltrove altra(
        {QStringLiteral("UPDATE Fatture SET [Totale Documento] = 200, ClientName = 'ALTRA', hwnd = 1 WHERE Numero = 91")});
    db = FunzioniComuni::Contesto().DbAzienda;
    const struct {
        bool altrove;   // the other station saves after this window's save
        bool scadenze;  // a first print with maturities, or only the printed flag
        int scritte;    // maturities written
    } casi[] = {{true, true, 0}, {true, false, 0}, {false, false, 0}, {false, true, 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.altrove).arg(c.scadenze).toStdString());
        db.Execute(QStringLiteral("DELETE FROM Scadenziario WHERE [Numero Documento] = 91"));
        frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("91"),
                                       {riga(QStringLiteral("VT0435TC"), 1, 100, QStringLiteral("000"))});
        f->txtTotaleDaPagare->setText(QStringLiteral("100,00"));
        f->txtTotaleDocumento->setText(QStringLiteral("100,00"));
        ASSERT_TRUE(f->Salva_Record());
        if (c.altrove) {
            ASSERT_GE(altra.esegui(), 0) << "the other station's save was refused";
        }
        prompter.clear();
        if (c.scadenze) {
            EXPECT_EQ(f->Genera_Scadenziario(), !c.altrove);
        }
        f->Aggiorna_Stampata();
        EXPECT_EQ(valore(QStringLiteral("SELECT Stampata FROM Fatture WHERE Numero = 91")), c.altrove ? 0 : 1);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenziario WHERE [Numero Documento] = 91")),
                  c.scadenze && !c.altrove ? 1 : 0);
        const QStringList attesi = c.altrove ? QStringList(c.scadenze ? 2 : 1, TestiDocumenti::DocumentoVariatoInStampa) : QStringList();
        EXPECT_EQ(prompter.prompts(), attesi);
        f->setModificato(false);
        f->Unload();
        TestCompany::clearTable(QStringLiteral("Fatture"));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE Numero = 91 AND [Tipo documento] = 'F'"));
    }
}

TEST_F(Archivio, TheFirstPrintWritesMaturitiesAndThePrintedFlagOnce)
{
    // 100 in three "NO" instalments: 33,34 / 33,33 / 33,33.
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE Pagamenti SET [Numero Rate] = 3, [Periodicità] = 30 WHERE [Codice Pagamento] = '001'"));
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("90"),
                                   {riga(QStringLiteral("VT0435TC"), 1, 100, QStringLiteral("000"))});
    f->txtTotaleDaPagare->setText(QStringLiteral("100,00"));
    f->txtTotaleDocumento->setText(QStringLiteral("100,00"));
    ASSERT_TRUE(f->Salva_Record());
    EXPECT_EQ(f->txtScadenze->text().size(), 72);
    EXPECT_EQ(f->txtScadenze->text().left(24), QStringLiteral("RD 31/01/03 33,34       "));
    ASSERT_TRUE(f->Genera_Scadenziario());
    ASSERT_TRUE(f->Genera_Scadenziario()) << "a repeated first print";
    const QVector<FunzioniComuni::Scadenza> s =
        FunzioniComuni::ScadenzeDocumento({QStringLiteral("CL"), QStringLiteral("000001"), QDate(2003, 1, 31), 90, QString()});
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].ImportoScadenza, vb::Currency(33.34));
    EXPECT_EQ(s[1].ImportoScadenza, vb::Currency(33.33));
    EXPECT_EQ(s[2].DataScadenza, QDate(2003, 3, 28)) << "31/01 + one month is 28/02, and the running date keeps it";
    EXPECT_EQ(valore(QStringLiteral("SELECT Stampata FROM Fatture WHERE Numero = 90")), 1);

    // Maturities nothing used go with the document; a paid one refuses it.
    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("90"));
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE Scadenziario SET [Importo Pagato] = 1 WHERE [Numero progressivo] = %1").arg(s[1].NumeroProgressivo));
    prompter.clear();
    prompter.answer(forms::vbYes);
    g->cmdCancella_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 90")), 1);
    ASSERT_TRUE(Messaggio(prompter, 1,
                          QStringLiteral("Impossibile cancellare il documento: le sue scadenze sono in distinta, emesse o pagate."),
                          forms::vbExclamation, QStringLiteral("Fattura immediata")));
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE Scadenziario SET [Importo Pagato] = 0"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    g->cmdCancella_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero = 90")), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 90 AND [Tipo documento] = 'F'")), 0);
    EXPECT_TRUE(FunzioniComuni::ScadenzeDocumento({QStringLiteral("CL"), QStringLiteral("000001"), QDate(2003, 1, 31), 90, QString()})
                    .isEmpty());
}

TEST_F(Archivio, ACreditNoteWritesNegativeMaturitiesDownPaymentIncluded)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("NOTA CREDITO"), QStringLiteral("95"),
                                   {riga(QStringLiteral("VT0435TC"), 1, 100, QStringLiteral("000"))});
    f->txtAcconto->setText(QStringLiteral("20,00"));
    f->txtTotaleDocumento->setText(QStringLiteral("100,00"));
    f->txtTotaleDaPagare->setText(QStringLiteral("80,00"));
    ASSERT_TRUE(f->Salva_Record());
    ASSERT_TRUE(f->Genera_Scadenziario());
    const QVector<FunzioniComuni::Scadenza> s =
        FunzioniComuni::ScadenzeDocumento({QStringLiteral("CL"), QStringLiteral("000001"), QDate(2003, 1, 31), 95, QString()});
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].TipoEffetto, QStringLiteral("CO"));
    EXPECT_EQ(s[0].ImportoScadenza, vb::Currency(-20));
    EXPECT_EQ(s[0].ImportoDocumento, vb::Currency(-100));
    EXPECT_EQ(s[1].ImportoScadenza, vb::Currency(-80));
}

// An exempt invoice of 1.000,01 whose first receipt is the VAT alone: the
// rounding's unit passes the instalment of 0, which bears no fee, as the
// document's stamps spare it; the credit note the same, negative.
TEST_F(Archivio, TheFirstPrintLeavesNoInstalmentBelowZeroAndNoFeeOnZero)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE [Importi Fissi] SET [Fino a 1] = 10, [Importo 1] = 0.5, [Fino a 2] = 1000, [Importo 2] = 7.5, "
        "[Fino a 3] = 0, [Fino a 4] = 0, [Fino a 5] = 0, [Fino a 6] = 0, [Fino a 7] = 0, [Fino a 8] = 0"));
    TestCompany::addRow(QStringLiteral("Pagamenti"),
                        {{QStringLiteral("Codice Pagamento"), QStringLiteral("095")}, {QStringLiteral("Tipo Pagamento"), QStringLiteral("RB")},
                         {QStringLiteral("Numero Rate"), 3}, {QStringLiteral("Numero Giorni Inizio Scadenza"), 0},
                         {QStringLiteral("Periodicità"), 30}, {QStringLiteral("Flag Inizio Scadenza"), QStringLiteral("DF")},
                         {QStringLiteral("Flag prima rata"), QStringLiteral("IV")}});
    for (const auto &[docVe, numero, segno] : {std::tuple{"FATTURA", 91, 1}, std::tuple{"NOTA CREDITO", 96, -1}}) {
        SCOPED_TRACE(docVe);
        frmDocumentiVendita *f = nuova(QString::fromLatin1(docVe), QString::number(numero),
                                       {riga(QStringLiteral("VT0435TC"), 1, 1000.01, QStringLiteral("000"))},
                                       QStringLiteral("095"));
        f->chkAddebitoBolli->setChecked(false);
        f->txtTotaleDocumento->setText(QStringLiteral("1.000,01"));
        f->txtTotaleDaPagare->setText(QStringLiteral("1.000,01"));
        ASSERT_TRUE(f->Salva_Record());
        EXPECT_EQ(f->txtScadenze->text(), QStringLiteral("RB 31/01/03 0           RB 28/02/03 500         "
                                                         "RB 28/03/03 500,01      "));
        ASSERT_TRUE(f->Genera_Scadenziario());
        const QVector<FunzioniComuni::Scadenza> s = FunzioniComuni::ScadenzeDocumento(
            {QStringLiteral("CL"), QStringLiteral("000001"), QDate(2003, 1, 31), numero, QString()});
        ASSERT_EQ(s.size(), 3);
        const double importi[] = {0, 500, 500.01}, spese[] = {0, 7.5, 7.5};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s[i].ImportoScadenza, vb::Currency(segno * importi[i])) << i;
            EXPECT_EQ(s[i].ImportoBollo, vb::Currency(segno * spese[i])) << i;
        }
        f->setModificato(false);
    }
}

// A line's quantity counts in the commitment row's unit (stock units are
// quantity / multiplier on both), and the evasion releases at most what the
// row still has open: the rest is an ordinary sale.
TEST_F(Archivio, TheEvasionCountsInTheCommitmentsUnitAndReleasesAtMostWhatIsOpen)
{
    struct Caso {
        const char *nome;
        double impegnata, moltiplicatoreImpegno, consegnata, moltiplicatoreRiga;
        double evasa, impegnato, rigaEvasione;   // commitment unit, stock units, line unit
    } casi[] = {
        {"10 at 2 (5 units), 5 single units delivered", 10, 2, 5, 1, 10, 0, 5},
        {"24 at 12 (2 units), one unit delivered", 24, 12, 1, 1, 12, 1, 1},
        {"10 committed, 12 delivered", 10, 1, 12, 1, 10, 0, 10},
        {"10 at 2 (5 units), 8 units delivered", 10, 2, 8, 1, 10, 0, 5},
    };
    int numero = 310;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++numero;
        auto impegnato = [] {
            return valore(QStringLiteral("SELECT [Quantità Impegnato] FROM [Contabile Articoli] WHERE [Codice Articolo] = 'VT0435TC'"));
        };
        const double impegnatoPrima = impegnato(), scarichiPrima = scarichi(QStringLiteral("VT0435TC"));
        RigaDocumento r = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), c.impegnata, 1));
        r[Colonna::Moltiplicatore] = QString::number(c.moltiplicatoreImpegno);
        ASSERT_TRUE(salva(nuova(QStringLiteral("IMPEGNO"), QString::number(numero), {r.Linea()})));
        VariabiliGlobali::ModalitaGenerazione = QStringLiteral("DDT IMPEGNO");
        frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QString::number(numero),
                                       {daImpegno(QStringLiteral("VT0435TC"), c.consegnata, c.moltiplicatoreRiga, numero, 0)});
        VariabiliGlobali::ModalitaGenerazione.clear();
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = %1 AND "
                                               "[Tipo documento] = 'I'").arg(numero)),
                         c.evasa);
        EXPECT_DOUBLE_EQ(impegnato() - impegnatoPrima, c.impegnato);
        EXPECT_DOUBLE_EQ(scarichi(QStringLiteral("VT0435TC")) - scarichiPrima, c.consegnata / c.moltiplicatoreRiga);
        EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT Quantità FROM [Movimenti Magazzino] WHERE Numero = %1 AND "
                                               "[Tipo documento] = 'M' AND [Causale Magazzino] = '018'").arg(numero)),
                         c.rigaEvasione);
    }
}

TEST_F(Archivio, AFailingPostingLeavesHeaderRowsStockPricesAndProgressiveUntouched)
{
    TestCompany::addRow(QStringLiteral("Contabile Articoli"),
                        {{QStringLiteral("Codice Articolo"), QStringLiteral("ROTTO")},
                         {QStringLiteral("Descrizione articolo"), QStringLiteral("ROTTO")},
                         {QStringLiteral("Valore Scarichi"), vb::Currency::fromRaw(9223372036854000000LL)}});
    TestCompany::addRow(QStringLiteral("Anagrafica Articoli"), {{QStringLiteral("Codice Articolo"), QStringLiteral("ROTTO")},
                                                               {QStringLiteral("Descrizione articolo"), QStringLiteral("ROTTO")}});
    ASSERT_TRUE(salva(nuova(QStringLiteral("FATTURA"), QStringLiteral("700"), {riga(QStringLiteral("VT0435TC"), 1, 1)})));
    const double stock = scarichi(QStringLiteral("VT0435TC"));
    auto conta = [](const QString &tabella) {
        return valore(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabella));
    };
    const double testate = conta(QStringLiteral("Fatture")), righe = conta(QStringLiteral("Movimenti Magazzino"));

    // A new invoice and a change of the stored one, both failing at the second row.
    const QStringList guaste = {riga(QStringLiteral("VT0435TC"), 3, 1), riga(QStringLiteral("ROTTO"), 1, 1000000)};
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("710"), guaste);
    prompter.clear();
    EXPECT_FALSE(salva(f));
    EXPECT_EQ(f->txtNumeroDoc->text(), QStringLiteral("710"));
    ASSERT_EQ(prompter.shown.size(), 1) << "one message, after the rollback";
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Errore durante la movimentazione del magazzino, impossibile continuare."),
                          forms::vbExclamation, QStringLiteral("Fattura immediata")));
    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("700"));
    g->setRigheDocumento(guaste);
    EXPECT_FALSE(salva(g));

    EXPECT_EQ(scarichi(QStringLiteral("VT0435TC")), stock);
    EXPECT_EQ(conta(QStringLiteral("Fatture")), testate);
    EXPECT_EQ(conta(QStringLiteral("Movimenti Magazzino")), righe);
    EXPECT_EQ(valore(QStringLiteral("SELECT [Numero Documento] FROM [Numerazione Progressiva] WHERE [Tipo di Documento] = 'FI'")), 700);
    EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    f->setModificato(false);
    g->setModificato(false);
}

TEST_F(Archivio, AnOrderRowWithEvasionRemovedLeavesACompensatingMovement)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("ORDINE"), QStringLiteral("20"),
                            {riga(QStringLiteral("VT0435TC"), 10, 1), riga(QStringLiteral("VT0550TC"), 1, 1)})));
    auto ordinato = [] {
        return valore(QStringLiteral("SELECT [Quantità Ordinato] FROM [Contabile Articoli] WHERE [Codice Articolo] = 'VT0435TC'"));
    };
    const double prima = ordinato();
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 3 WHERE Numero = 20 AND [Tipo documento] = 'O' AND [Numero Riga] = 0"));
    frmDocumentiVendita *f = carica(QStringLiteral("ORDINE"), QStringLiteral("20"));
    ASSERT_EQ(f->RigheDocumento().size(), 2);
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[1], Colonna::NumeroOrim), QStringLiteral("20")) << "its own identity";
    EXPECT_EQ(RigaDocumento::Campo(f->RigheDocumento()[1], Colonna::RigaOrim), QStringLiteral("1"));
    // The row still there keeps its evasion: no compensation for it.
    ASSERT_TRUE(salva(f));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = 20 AND [Tipo documento] = 'M'")), 0);
    f->setRigheDocumento({f->RigheDocumento()[1]});
    ASSERT_TRUE(salva(f));
    EXPECT_EQ(valore(QStringLiteral("SELECT Quantità FROM [Movimenti Magazzino] WHERE Numero = 20 AND [Tipo documento] = 'M' "
                                    "AND [Causale Magazzino] = '005'")),
              3);
    EXPECT_EQ(ordinato(), prima - 7);
    f->setModificato(false);
}

TEST_F(Archivio, ACommitmentIsEvadedBySavingTheDocumentMadeFromItOnce)
{
    ASSERT_TRUE(salva(nuova(QStringLiteral("IMPEGNO"), QStringLiteral("300"),
                            {riga(QStringLiteral("VT0435TC"), 10, 1), riga(QStringLiteral("VT0550TC"), 50, 1)})));
    auto evasa = [](int riga) {
        return valore(QStringLiteral("SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = 300 AND "
                                     "[Tipo documento] = 'I' AND [Numero Riga] = %1").arg(riga));
    };
    auto movimentiM = [](int numero) {
        return valore(QStringLiteral("SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = %1 AND [Tipo documento] = 'M' "
                                     "AND [Causale Magazzino] = '018'").arg(numero));
    };
    // Two boxes of 12 delivered against a row counted in boxes of 1: 24.
    const QStringList righe = {daImpegno(QStringLiteral("VT0435TC"), 4, 1, 300, 0),
                               daImpegno(QStringLiteral("VT0550TC"), 24, 12, 300, 1)};
    struct Caso {
        const char *nome;
        QString numero;
        int modo;   // 0 cmdOk, 1 closing with Yes, 2 closing with No
        double evasa0, evasa1;
    } casi[] = {
        {"saved by the button", QStringLiteral("31"), 0, 4, 2},
        {"saved by the closing prompt", QStringLiteral("32"), 1, 8, 4},
        {"left by No", QStringLiteral("33"), 2, 8, 4},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        VariabiliGlobali::ModalitaGenerazione = QStringLiteral("DDT IMPEGNO");
        QPointer<frmDocumentiVendita> f = nuova(QStringLiteral("DDT"), c.numero, righe);
        VariabiliGlobali::ModalitaGenerazione.clear();
        prompter.clear();
        if (c.modo == 0) {
            f->cmdOk_Click();
            QApplication::processEvents();   // the focus goes back to the series
            EXPECT_TRUE(f->RigheDocumento().isEmpty()) << "emptied after the save";
            EXPECT_TRUE(f->ModalitaGenerazione().isEmpty());
        } else {
            f->setModificato(true);
            prompter.answer(c.modo == 1 ? forms::vbYes : forms::vbNo);
            f->Unload();
            QApplication::processEvents();
        }
        EXPECT_EQ(evasa(0), c.evasa0);
        EXPECT_EQ(evasa(1), c.evasa1);
        EXPECT_EQ(movimentiM(c.numero.toInt()), c.modo == 2 ? 0 : 2);
        if (f) {
            f->setModificato(false);
            f->Unload();
        }
    }

    // Deleting the transport document gives the evaded quantities back.
    frmDocumentiVendita *g = carica(QStringLiteral("DDT"), QStringLiteral("31"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    g->cmdCancella_Click();
    EXPECT_EQ(evasa(0), 4);
    EXPECT_EQ(evasa(1), 2);
    EXPECT_EQ(movimentiM(31), 0);
}

TEST_F(Archivio, EveryTypeFindsItsHeaderAndTheTransportAndOfferBlocksComeBack)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("IMPEGNO"), QStringLiteral("400"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    f->OFFOggetto = QStringLiteral("Oggetto");
    f->txtCodPorto->setText(QStringLiteral("02"));
    f->txtNumColli->setText(QStringLiteral("7"));
    f->txtDataRif->setText(QStringLiteral("01/02/2003"));
    f->txtCambio->setText(QStringLiteral("0"));
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    frmDocumentiVendita *g = carica(QStringLiteral("IMPEGNO"), QStringLiteral("400"));
    EXPECT_EQ(g->OFFOggetto, QStringLiteral("Oggetto"));
    EXPECT_EQ(g->txtCodPorto->text(), QStringLiteral("02"));
    EXPECT_EQ(g->txtNumColli->text(), QStringLiteral("7"));
    EXPECT_EQ(g->txtDataRif->text(), QStringLiteral("01/02/2003"));
    EXPECT_EQ(g->txtDataDDT->text(), QStringLiteral("28/02/2003"));
    EXPECT_EQ(MFC::ConvertiNumero(g->txtCambio->Text()), 1) << "a rate of 0 is stored and shown as 1";

    // A deferred invoice opened from the immediate-invoice window switches it;
    // printed with the option on, it is read only.
    TestCompany::addRow(QStringLiteral("Fatture"), {{QStringLiteral("Tipo documento"), QStringLiteral("FATTURA DIFFERITA")},
                                                    {QStringLiteral("Numero"), 500},
                                                    {QStringLiteral("Serie"), QStringLiteral("")},
                                                    {QStringLiteral("Data"), QDate(2003, 1, 31)},
                                                    {QStringLiteral("Causale Magazzino"), QStringLiteral("002")},
                                                    {QStringLiteral("Stampata"), QStringLiteral("1")}});
    frmDocumentiVendita *h = apri(QStringLiteral("FATTURA"));
    h->DisabilitaFattureStampate = true;
    chiave(h, {}, QStringLiteral("500"));
    EXPECT_EQ(h->DocVe(), QStringLiteral("FATTURA DIFFERITA"));
    EXPECT_TRUE(h->Stampato);
    EXPECT_TRUE(h->SolaLettura());
    EXPECT_FALSE(h->cmdCancella->isEnabled());
}


TEST_F(Archivio, TheFirstPrintWritesTheCommissionsOfAgentAndSubAgent)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Anagrafica Agenti] SET [Scaglione 1] = 10 WHERE [Codice Agente] = '000002'"));
    RigaDocumento r = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), 1, 300, QStringLiteral("000")));
    r[Colonna::Provvigione] = QStringLiteral("5,00");
    r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    struct Caso {
        const char *nome;
        QString numero, pagamento;
        int righeAgente;
    } casi[] = {
        {"one commission per document", QStringLiteral("600"), QStringLiteral("001"), 1},
        {"one per maturity, empty series", QStringLiteral("601"), QStringLiteral("007"), 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), c.numero, {r.Linea()}, c.pagamento);
        f->GestioneProvvigioni = true;
        f->txtCodAgente->setText(QStringLiteral("000001"));
        f->txtRagAgente->setText(QStringLiteral("Rossi Marco"));
        f->txtCodSubagente->setText(QStringLiteral("000002"));
        f->txtScaglioneSubagente->setText(QStringLiteral("1"));
        f->txtTotaleDocumento->setText(QStringLiteral("300,00"));
        f->txtTotaleDaPagare->setText(QStringLiteral("300,00"));
        ASSERT_TRUE(f->Salva_Record());
        prompter.clear();
        ASSERT_TRUE(f->Genera_Scadenziario());
        ASSERT_TRUE(Messaggio(prompter, 0,
                              QStringLiteral("Calcolate e registrate n. %1 nuove righe provvigione.").arg(2 * c.righeAgente),
                              forms::vbExclamation, QStringLiteral("Fattura immediata")));
        auto testata = [&](const char *agente) {
            return valore(QStringLiteral("SELECT [Numero Provvigione] FROM [Provvigioni Testate] WHERE [Codice Agente] = '%1' "
                                         "AND [Numero Doc] = %2").arg(QString::fromLatin1(agente), c.numero));
        };
        const double agente = testata("000001"), subagente = testata("000002");
        ASSERT_GT(agente, 0);
        ASSERT_GT(subagente, 0);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Provvigioni Testate] WHERE [Numero Doc] = %1").arg(c.numero)), 2);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Provvigioni Righe] WHERE [Numero Provvigione] = %1").arg(agente)),
                  c.righeAgente);
        EXPECT_EQ(valore(QStringLiteral("SELECT SUM(Provvigione) FROM [Provvigioni Righe] WHERE [Numero Provvigione] = %1").arg(agente)),
                  15);
        EXPECT_EQ(valore(QStringLiteral("SELECT SUM(Provvigione) FROM [Provvigioni Righe] WHERE [Numero Provvigione] = %1")
                             .arg(subagente)),
                  1.5);
        EXPECT_EQ(valore(QStringLiteral("SELECT MAX([Numero Riga]) FROM [Provvigioni Righe] WHERE [Numero Provvigione] = %1").arg(agente)),
                  c.righeAgente - 1);
        if (c.righeAgente == 3) {
            EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM [Provvigioni Righe] INNER JOIN Scadenziario ON "
                                            "[Provvigioni Righe].[Numero Effetto] = Scadenziario.[Numero progressivo] "
                                            "WHERE [Numero Provvigione] = %1").arg(agente)),
                      3);
        }
        f->setModificato(false);
    }
}

// The sub-agent's share is its bracket's percentage as stored: 2,35 % of the
// agent's 10,10 is 0,23735, kept as 0,2374 (a single-precision 2,35 made it
// 0,2373).
TEST_F(Archivio, TheSubAgentsCommissionTakesItsPercentageAsStored)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Anagrafica Agenti] SET [Scaglione 1] = 2.35 WHERE [Codice Agente] = '000002'"));
    RigaDocumento r = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), 1, 202, QStringLiteral("000")));
    r[Colonna::Provvigione] = QStringLiteral("5,00");
    r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("602"), {r.Linea()}, QStringLiteral("001"));
    f->GestioneProvvigioni = true;
    f->txtCodAgente->setText(QStringLiteral("000001"));
    f->txtRagAgente->setText(QStringLiteral("Rossi Marco"));
    f->txtCodSubagente->setText(QStringLiteral("000002"));
    f->txtScaglioneSubagente->setText(QStringLiteral("1"));
    f->txtTotaleDocumento->setText(QStringLiteral("202,00"));
    f->txtTotaleDaPagare->setText(QStringLiteral("202,00"));
    ASSERT_TRUE(f->Salva_Record());
    prompter.clear();
    ASSERT_TRUE(f->Genera_Scadenziario());
    auto provvigione = [&](const char *agente) {
        return valore(QStringLiteral("SELECT SUM(r.Provvigione) FROM [Provvigioni Righe] AS r INNER JOIN [Provvigioni Testate] AS t "
                                     "ON r.[Numero Provvigione] = t.[Numero Provvigione] WHERE t.[Codice Agente] = '%1' "
                                     "AND t.[Numero Doc] = 602").arg(QString::fromLatin1(agente)));
    };
    EXPECT_EQ(provvigione("000001"), 10.1);
    EXPECT_EQ(provvigione("000002"), 0.2374);
    f->setModificato(false);
}

// Invoice 612 of customer 000003 with agent 000001 (commission per customer)
// and a row at 2 %, or agent 000002 (per article), saved: loaded again the
// window shows the stored agent's rule as typing the agent shows it, the
// rows and the document untouched, and a row added takes the bracket that
// rule gives: the customer's (1: 2 % for agent 000001), or none of its own.
TEST_F(Archivio, ALoadedInvoiceShowsItsAgentsCommissionRuleAndKeepsItsRows)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral("UPDATE [Tabella Azienda] SET [Gestione provvigioni] = True"));
    RigaDocumento r = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), 1, 300));
    r[Colonna::Provvigione] = QStringLiteral("2,00");
    const struct {
        const char *nome;
        QString numero, agente;
        int regola;
        QString percentuale;   // of a row "-M" added
    } casi[] = {
        {"per customer", QStringLiteral("612"), QStringLiteral("000001"), 1, QStringLiteral("2,00")},
        {"per article", QStringLiteral("613"), QStringLiteral("000002"), 0, QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), c.numero, {r.Linea()});
        f->txtCodiceCliente->setText(QStringLiteral("000003"));
        f->txtCodAgente->setText(c.agente);
        f->txtScaglioneProvv->setText(QStringLiteral("1"));
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();

        frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), c.numero);
        ASSERT_EQ(g->lstRigheDoc->count(), 1);
        EXPECT_EQ(g->cmbCalcoloProvv->currentIndex(), c.regola);
        EXPECT_FALSE(g->Modificato());
        EXPECT_EQ(RigaDocumento::Campo(g->RigheDocumento()[0], Colonna::Provvigione), QStringLiteral("2,00"));
        g->txtPercProv->clear();
        digita(g->txtCodiceArticolo, QStringLiteral("-M"), g->txtQuantita->txtValuta());
        EXPECT_EQ(g->txtPercProv->text(), c.percentuale);
        EXPECT_EQ(valore(QStringLiteral("SELECT [Perc Provvigioni] FROM [Movimenti Magazzino] WHERE Numero = %1 "
                                        "AND [Tipo documento] = 'F'").arg(c.numero)),
                  2);
        g->setModificato(false);
        g->Unload();
        QApplication::processEvents();
    }
}

// The commissions of an invoice's first print count its rows past a gap in
// the row numbers.
TEST_F(Archivio, TheFirstPrintsCommissionsCountTheRowsPastAGap)
{
    RigaDocumento r = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), 1, 300, QStringLiteral("000")));
    r[Colonna::Provvigione] = QStringLiteral("5,00");
    r[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("602"), {r.Linea(), r.Linea()});
    f->txtCodAgente->setText(QStringLiteral("000001"));
    f->txtRagAgente->setText(QStringLiteral("Rossi Marco"));
    ASSERT_TRUE(f->Salva_Record());
    f->setModificato(false);
    f->Unload();
    db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Numero Riga] = 4 WHERE Numero = 602 AND [Numero Riga] = 1"));

    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("602"));
    ASSERT_EQ(g->RigheDocumento().size(), 2);
    g->GestioneProvvigioni = true;
    ASSERT_TRUE(g->Genera_Scadenziario());
    EXPECT_EQ(valore(QStringLiteral("SELECT SUM(r.Provvigione) FROM [Provvigioni Righe] AS r INNER JOIN [Provvigioni Testate] AS t "
                                    "ON t.[Numero Provvigione] = r.[Numero Provvigione] WHERE t.[Numero Doc] = 602")),
              30);
    g->setModificato(false);
}

TEST_F(Archivio, LastPricesSkipDescriptiveRowsAndAnUnchangedResaveKeepsTheHistory)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Anagrafica Clienti] SET [Gestione ultimi prezzi] = True WHERE [Codice Cliente] = '000001'"));
    RigaDocumento d;
    d[Colonna::Codice] = QStringLiteral("-D");
    d[Colonna::Descrizione] = QStringLiteral("Descrizione");
    d[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QStringLiteral("800"),
                                   {riga(QStringLiteral("VT0435TC"), 2, 7.5), d.Linea()});
    EXPECT_EQ(f->lblCliFo->text(), QStringLiteral("Cliente"));
    ASSERT_TRUE(salva(f));
    ASSERT_TRUE(salva(f));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE Numero >= 800")), 1) << "saved twice, stored once";
    auto campo = [](const char *nome, const char *articolo) {
        return valore(QStringLiteral("SELECT [%1] FROM [Ultimi prezzi] WHERE [Codice Cliente] = '000001' AND [Codice Articolo] = '%2'")
                          .arg(QString::fromLatin1(nome), QString::fromLatin1(articolo)));
    };
    EXPECT_EQ(campo("Ultimo prezzo", "VT0435TC"), 7.5);
    EXPECT_EQ(campo("Penultimo prezzo", "VT0435TC"), 0) << "the unchanged re-save shifted the history";
    EXPECT_EQ(campo("Ultimo prezzo", "-D"), -1) << "no last price for a descriptive row";
    f->setModificato(false);
}

TEST_F(Archivio, AnInvoicingStateTheListLacksIsKeptUnlessTheUserPicksOne)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("450"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("UPDATE [Documenti di trasporto] SET [Emessa fattura] = 3 WHERE Numero = 450"));
    frmDocumentiVendita *g = carica(QStringLiteral("DDT"), QStringLiteral("450"));
    EXPECT_EQ(g->cmbStatoDoc->currentIndex(), -1);
    ASSERT_TRUE(salva(g));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Emessa fattura] FROM [Documenti di trasporto] WHERE Numero = 450")), 3);
    g->cmbStatoDoc->setCurrentIndex(DocumentiVendita::Fatturato);
    ASSERT_TRUE(salva(g));
    EXPECT_EQ(valore(QStringLiteral("SELECT [Emessa fattura] FROM [Documenti di trasporto] WHERE Numero = 450")), 1);
    g->setModificato(false);
}

TEST_F(Archivio, ACommitmentAboveTheOriginColumnsWidthIsRefused)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("IMPEGNO"), QStringLiteral("100000"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    prompter.clear();
    EXPECT_FALSE(f->Verifica_campi_obbligatori());
    EXPECT_TRUE(Messaggio(prompter, 0,
                          QStringLiteral("Il numero di un ordine o di un impegno non puo' superare 99999: i riferimenti "
                                         "delle righe non lo contengono."),
                          forms::vbExclamation, QStringLiteral("Impegno da cliente")));
    f->setModificato(false);
}

// Commitment 302 of VT0435TC with 0, 1 or 3 descriptive rows, its identity
// mark set by a statement so that its rows take the last identities there
// are (the last one 32767). Loaded in its window, the note alone changed and
// Ok, twice: stored each time, every row with the identity it had,
// descriptive ones included. A row added then is still refused, and nothing
// is stored.
TEST_F(Archivio, ASaveThatAddsNoRowKeepsEveryRowsIdentityAndIsNeverRefusedForThem)
{
    const auto identita = [] {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Codice Articolo], [Riga Orim] FROM [Movimenti Magazzino] WHERE Numero = 302 "
                           "AND [Tipo documento] = 'I' ORDER BY [Numero Riga]"));
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).Value().toString().trimmed() + u':' + rs.Fields(1).Value().toString();
        return r;
    };
    const auto annotazioni = [] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT Annotazioni FROM [Impegni da Clienti] WHERE Numero = 302"));
        return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    };
    for (const int descrittive : {0, 1, 3}) {
        SCOPED_TRACE(descrittive);
        db.Execute(QStringLiteral("DELETE FROM [Impegni da Clienti] WHERE Numero = 302"));
        db.Execute(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE Numero = 302 AND [Tipo documento] = 'I'"));
        db.Execute(QStringLiteral("DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = 'Identità righe I 302/'"));
        const int prima = FunzioniComuni::kIdentitaMassima - descrittive;
        db.Execute(QStringLiteral("INSERT INTO [Riferimenti standard] ([Nome riferimento], [Valore riferimento]) "
                                  "VALUES ('Identità righe I 302/', '%1')")
                       .arg(prima - 1));
        QStringList righe{riga(QStringLiteral("VT0435TC"), 5, 10)};
        QStringList attese{QStringLiteral("VT0435TC:%1").arg(prima)};
        for (int i = 1; i <= descrittive; ++i) {
            RigaDocumento d;
            d[Colonna::Codice] = QStringLiteral("-D");
            d[Colonna::Descrizione] = QStringLiteral("Nota %1").arg(i);
            d[Colonna::DataEvasione] = QStringLiteral("__/__/____");
            righe << d.Linea();
            attese << QStringLiteral("-D:%1").arg(prima + i);
        }
        frmDocumentiVendita *f = nuova(QStringLiteral("IMPEGNO"), QStringLiteral("302"), righe);
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        f->Unload();
        ASSERT_EQ(identita(), attese);

        for (const QString &nota : {QStringLiteral("Prima nota"), QStringLiteral("Seconda nota")}) {
            SCOPED_TRACE(nota.toStdString());
            frmDocumentiVendita *g = carica(QStringLiteral("IMPEGNO"), QStringLiteral("302"));
            ASSERT_EQ(g->RigheDocumento().size(), 1 + descrittive);
            digita(g->txtAnnota, nota, g->txtRif);
            prompter.clear();
            QTest::mouseClick(g->cmdOk, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'|').toStdString();
            EXPECT_EQ(annotazioni(), nota);
            EXPECT_EQ(identita(), attese);
            g->setModificato(false);
            g->Unload();
        }

        frmDocumentiVendita *g = carica(QStringLiteral("IMPEGNO"), QStringLiteral("302"));
        g->setRigheDocumento(g->RigheDocumento() << riga(QStringLiteral("VT0550TC"), 1, 1));
        digita(g->txtAnnota, QStringLiteral("Con una riga in piu'"), g->txtRif);
        prompter.clear();
        EXPECT_FALSE(salva(g));
        EXPECT_EQ(prompter.prompts(), QStringList{TestiDocumenti::RigheEsaurite});
        EXPECT_EQ(annotazioni(), QStringLiteral("Seconda nota"));
        EXPECT_EQ(identita(), attese);
        g->setModificato(false);
        g->Unload();
    }
}

// Commitment 302 with an article row, a row outside the warehouse and a
// descriptive row holding the last identities there are. Each row in turn
// brought back by a double click, the code field left with Tab as the user
// leaves it, one field changed and Var, then Ok: stored each time, every row
// with the identity it had (a row changed with Var is the same row), the
// change kept.
TEST_F(Archivio, ARowChangedWithVarKeepsItsIdentity)
{
    const auto righeImpegno = [] {
        return righeLette(QStringLiteral("SELECT [Codice Articolo], [Riga Orim], [Descrizione articolo], [Quantità] "
                                         "FROM [Movimenti Magazzino] WHERE Numero = 302 AND [Tipo documento] = 'I' "
                                         "ORDER BY [Numero Riga]"),
                          u':');
    };
    db.Execute(QStringLiteral("DELETE FROM [Riferimenti standard] WHERE [Nome riferimento] = 'Identità righe I 302/'"));
    db.Execute(QStringLiteral("INSERT INTO [Riferimenti standard] ([Nome riferimento], [Valore riferimento]) "
                              "VALUES ('Identità righe I 302/', '%1')")
                   .arg(FunzioniComuni::kIdentitaMassima - 3));
    // The article and the row outside the warehouse with their evasion date.
    RigaDocumento articolo = RigaDocumento::DaLinea(riga(QStringLiteral("VT0435TC"), 5, 10));
    RigaDocumento fuori = RigaDocumento::DaLinea(riga(QStringLiteral("-M"), 2, 3));
    articolo[Colonna::DataEvasione] = fuori[Colonna::DataEvasione] = QStringLiteral("28/02/2003");
    fuori[Colonna::Descrizione] = QStringLiteral("Trasporto");
    RigaDocumento nota;
    nota[Colonna::Codice] = QStringLiteral("-D");
    nota[Colonna::Descrizione] = QStringLiteral("Nota");
    nota[Colonna::DataEvasione] = QStringLiteral("__/__/____");
    const QStringList righe{articolo.Linea(), fuori.Linea(), nota.Linea()};
    frmDocumentiVendita *f = nuova(QStringLiteral("IMPEGNO"), QStringLiteral("302"), righe);
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    f->Unload();
    const int prima = FunzioniComuni::kIdentitaMassima - 2;
    QStringList attese{QStringLiteral("VT0435TC:%1:Articolo VT0435TC:5").arg(prima),
                       QStringLiteral("-M:%1:Trasporto:2").arg(prima + 1), QStringLiteral("-D:%1:Nota:0").arg(prima + 2)};
    ASSERT_EQ(righeImpegno(), attese);

    const struct Variazione {
        int riga;
        QLineEdit *frmDocumentiVendita::*campo;
        const char *testo;
        QString attesa;
    } variazioni[] = {
        {2, &frmDocumentiVendita::txtDescrizioneArticolo, "Nota cambiata", QStringLiteral("-D:%1:Nota cambiata:0").arg(prima + 2)},
        {2, &frmDocumentiVendita::txtDescrizioneArticolo, "Nota di nuovo", QStringLiteral("-D:%1:Nota di nuovo:0").arg(prima + 2)},
        {1, &frmDocumentiVendita::txtDescrizioneArticolo, "Trasporto urgente", QStringLiteral("-M:%1:Trasporto urgente:2").arg(prima + 1)},
        {0, &frmDocumentiVendita::txtDescrizioneArticolo, "Viti", QStringLiteral("VT0435TC:%1:Viti:5").arg(prima)},
    };
    for (const Variazione &v : variazioni) {
        SCOPED_TRACE(v.testo);
        frmDocumentiVendita *g = carica(QStringLiteral("IMPEGNO"), QStringLiteral("302"));
        ASSERT_EQ(g->lstRigheDoc->count(), 3);
        richiama(g, v.riga);
        ASSERT_TRUE(g->txtCodiceArticolo->hasFocus());
        tab(g->txtCodiceArticolo);
        digita(g->*v.campo, QString::fromUtf8(v.testo), g->txtDescrizioneArticolo2);
        QTest::mouseClick(g->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
        prompter.clear();
        QTest::mouseClick(g->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'|').toStdString();
        attese[v.riga] = v.attesa;
        EXPECT_EQ(righeImpegno(), attese);
        g->setModificato(false);
        g->Unload();
    }
}

// The rows come back in their row order, past a gap in the numbers too,
// whatever order they were written in; rows of the same number under another
// letter, series or document are not the document's.
TEST_F(Archivio, TheRowsComeInRowOrderPastAGapToo)
{
    testataFattura(700);
    struct Memorizzata {
        int numero;
        const char *serie;
        int riga;
        const char *tipo;
        const char *articolo;
    };
    const Memorizzata righe[] = {
        {700, "", 2, "F", "R2"}, {700, "", 0, "F", "R0"},  {700, "", 4, "F", "OLTRE"}, {700, "", 1, "F", "R1"},
        {700, "", 3, "D", "DDT"}, {700, "A", 3, "F", "SERIEA"}, {701, "", 3, "F", "ALTRO"},
    };
    for (const Memorizzata &r : righe)
        TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                            {{QStringLiteral("Numero"), r.numero},
                             {QStringLiteral("Serie"), QString::fromLatin1(r.serie)},
                             {QStringLiteral("Numero Riga"), r.riga},
                             {QStringLiteral("Tipo documento"), QString::fromLatin1(r.tipo)},
                             {QStringLiteral("Numero Movimento"), 9000 + r.riga},
                             {QStringLiteral("Codice Articolo"), QString::fromLatin1(r.articolo)},
                             {QStringLiteral("Quantità"), 1.0},
                             {QStringLiteral("Codice Iva"), QStringLiteral("022")}});
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("700"));
    QStringList codici;
    for (const QString &l : f->RigheDocumento())
        codici << RigaDocumento::Campo(l, Colonna::Codice);
    EXPECT_EQ(codici, (QStringList{QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("OLTRE")}));
    EXPECT_EQ(f->txtNumeroMov->text(), QStringLiteral("9004")) << "the movement of the last row read";
    EXPECT_FALSE(f->Nuovo);
    EXPECT_FALSE(f->Modificato());
}

// A gap in an invoice's row numbers (row 3 of four renumbered 5 by a
// statement): its rows are all shown and counted, a save stores them
// numbered without gaps and moves no stock, the deletion takes them all, and
// rows added after them are not doubled.
TEST_F(Archivio, RowsPastAGapAreShownSavedRenumberedAndDeletedWithTheRest)
{
    const QString articolo = QStringLiteral("VT0435TC");
    const double prima = std::max(0.0, scarichi(articolo));
    const auto memorizzate = [](int numero) {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Numero Riga], [Quantità] FROM [Movimenti Magazzino] WHERE Numero = ? ORDER BY [Numero Riga]"),
            dao::dbOpenSnapshot, 0, {numero});
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(rs.Fields(0).Value().toInt()) + u':' + QString::number(rs.Fields(1).Value().toDouble());
        rs.Close();
        return r.join(u' ');
    };
    for (const int numero : {902, 903}) {
        frmDocumentiVendita *f = nuova(QStringLiteral("FATTURA"), QString::number(numero),
                                       {riga(articolo, 1, 2), riga(articolo, 2, 2), riga(articolo, 3, 2), riga(articolo, 4, 2)});
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        f->Unload();
        db.Execute(QStringLiteral("UPDATE [Movimenti Magazzino] SET [Numero Riga] = 5 WHERE Numero = ? AND [Numero Riga] = 3"),
                   dao::dbFailOnError, {numero});
    }
    EXPECT_EQ(memorizzate(902), QStringLiteral("0:1 1:2 2:3 5:4"));
    EXPECT_EQ(scarichi(articolo), prima + 20);

    frmDocumentiVendita *g = carica(QStringLiteral("FATTURA"), QStringLiteral("902"));
    ASSERT_EQ(g->RigheDocumento().size(), 4);
    EXPECT_EQ(RigaDocumento::Valore(g->RigheDocumento()[3], Colonna::Quantita), 4);
    EXPECT_EQ(g->TotaleImponibile, vb::Currency(20));
    g->txtAnnota->setText(QStringLiteral("altra nota"));
    prompter.clear();
    ASSERT_TRUE(salva(g));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(memorizzate(902), QStringLiteral("0:1 1:2 2:3 3:4"));
    EXPECT_EQ(scarichi(articolo), prima + 20);
    EXPECT_EQ(valore(QStringLiteral("SELECT [Totale Imponibile] FROM Fatture WHERE Numero = 902")), 20);
    prompter.answer(forms::vbYes);
    g->cmdCancella_Click();
    EXPECT_EQ(memorizzate(902), QString());
    EXPECT_EQ(scarichi(articolo), prima + 10);
    g->setModificato(false);
    g->Unload();

    frmDocumentiVendita *h = carica(QStringLiteral("FATTURA"), QStringLiteral("903"));
    h->setRigheDocumento(h->RigheDocumento() + QStringList{riga(articolo, 5, 2), riga(articolo, 6, 2), riga(articolo, 7, 2)});
    h->Calcola_Tabella_Iva();
    h->Calcola_Totali_Doc();
    EXPECT_EQ(h->TotaleImponibile, vb::Currency(56));
    ASSERT_TRUE(salva(h));
    EXPECT_EQ(memorizzate(903), QStringLiteral("0:1 1:2 2:3 3:4 4:5 5:6 6:7"));
    EXPECT_EQ(scarichi(articolo), prima + 28);
    h->setModificato(false);
    h->Unload();
}

// A stored row without a currency shows its price in the company's price
// decimals, a company of whole prices included; its amount in the amount
// decimals.
TEST_F(Archivio, AStoredPriceTakesTheCompanysPriceDecimalsNoneIncluded)
{
    testataFattura(710);
    TestCompany::addRow(QStringLiteral("Movimenti Magazzino"), {{QStringLiteral("Numero"), 710},
                                                                {QStringLiteral("Serie"), QStringLiteral("")},
                                                                {QStringLiteral("Numero Riga"), 0},
                                                                {QStringLiteral("Tipo documento"), QStringLiteral("F")},
                                                                {QStringLiteral("Codice Articolo"), QStringLiteral("VT0435TC")},
                                                                {QStringLiteral("Quantità"), 2.0},
                                                                {QStringLiteral("Prezzo Unitario"), 12.4},
                                                                {QStringLiteral("Importo"), 24.8},
                                                                {QStringLiteral("Codice Iva"), QStringLiteral("022")}});
    auto &azienda = FunzioniComuni::Contesto();
    const int decimaliPrezzi = azienda.DecimaliPrezzi;
    const struct {
        int decimali;
        const char *prezzo;
    } casi[] = {{3, "12,400"}, {0, "12"}};
    for (const auto &c : casi) {
        azienda.DecimaliPrezzi = c.decimali;
        frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("710"));
        ASSERT_EQ(f->lstRigheDoc->count(), 1);
        const QString riga = f->lstRigheDoc->item(0)->text();
        EXPECT_EQ(RigaDocumento::Campo(riga, Colonna::Prezzo), QString::fromLatin1(c.prezzo)) << c.decimali;
        EXPECT_EQ(RigaDocumento::Campo(riga, Colonna::Importo), QStringLiteral("24,80")) << c.decimali;
        EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento().first(), Colonna::Prezzo), 12.4) << "the row as stored";
        f->setModificato(false);
        f->Unload();
    }
    azienda.DecimaliPrezzi = decimaliPrezzi;
}

// Documents stored at quantity and price decimals 3, amount decimals 2, saved
// again after the company lowered them to 0, 2 and 0 with only the
// customer's name changed: each row left as shown keeps its quantity, price
// and amount, and so do the stock, the last prices and the document's
// totals; a row then edited takes the decimals of the moment. Transport
// documents, invoices and commitments load through the same rows.
TEST_F(Archivio, RowsLeftAsShownKeepTheirStoredFiguresWhenTheDecimalsAreLowered)
{
    auto &azienda = FunzioniComuni::Contesto();
    dao::Database &db = azienda.DbAzienda;
    const auto linea = [](const char *articolo, const char *quantita, const char *prezzo, const char *importo,
                          bool ordine) {
        RigaDocumento r;
        r[Colonna::Codice] = QString::fromLatin1(articolo);
        r[Colonna::Descrizione] = QStringLiteral("Articolo");
        r[Colonna::UnitaMisura] = QStringLiteral("NR");
        r[Colonna::Quantita] = QString::fromLatin1(quantita);
        r[Colonna::Prezzo] = QString::fromLatin1(prezzo);
        r[Colonna::CodiceIva] = QStringLiteral("022");
        r[Colonna::Importo] = QString::fromLatin1(importo);
        r[Colonna::Moltiplicatore] = QStringLiteral("1");
        r[Colonna::DataEvasione] = ordine ? QStringLiteral("28/02/2003") : QStringLiteral("__/__/____");
        return r.Linea();
    };
    // What the rows move in stock (any of the three causals), and the last
    // price each article keeps for the customer.
    const auto magazzino = [&db] {
        std::vector<double> m;
        for (const char *articolo : {"VT0435TC", "BU0825ZN"}) {
            dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT [Quantità Scarichi], [Valore Scarichi], [Quantità Impegnato], [Valore Impegnato] "
                               "FROM [Contabile Articoli] WHERE [Codice Articolo] = '%1'")
                    .arg(QLatin1String(articolo)));
            for (int i = 0; i < 4; ++i)
                m.push_back(rs.Fields(i).Value().toDouble());
            m.push_back(valore(QStringLiteral("SELECT [Ultimo prezzo] FROM [Ultimi prezzi] WHERE [Codice Cliente] = "
                                              "'000001' AND [Codice Articolo] = '%1'")
                                   .arg(QLatin1String(articolo))));
        }
        return m;
    };
    const auto uscite = [] {
        return valore(QStringLiteral("SELECT [Quantità Scarichi] + [Quantità Impegnato] FROM [Contabile Articoli] "
                                     "WHERE [Codice Articolo] = 'VT0435TC'"));
    };
    const struct {
        const char *docVe, *tabella, *lettera;
        int numero;
    } casi[] = {{"DDT", "Documenti di trasporto", "D", 931}, {"FATTURA", "Fatture", "F", 932},
                {"IMPEGNO", "Impegni da Clienti", "I", 933}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.docVe);
        prompter.clear();
        azienda.DecimaliQuantita = 3;
        azienda.DecimaliPrezzi = 3;
        azienda.DecimaliImporti = 2;
        const bool ordine = QLatin1String(c.docVe) == QLatin1String("IMPEGNO");
        const QString docVe = QString::fromLatin1(c.docVe), numero = QString::number(c.numero);
        // Quantity, price and amount of row n as stored.
        const auto riga = [&](int n) {
            dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT [Quantità], [Prezzo Unitario], Importo FROM [Movimenti Magazzino] WHERE Numero = %1 "
                               "AND [Tipo documento] = '%2' AND [Numero Riga] = %3")
                    .arg(c.numero)
                    .arg(QLatin1String(c.lettera))
                    .arg(n));
            return rs.Eof() ? std::vector<double>{}
                            : std::vector<double>{rs.Fields(0).Value().toDouble(), rs.Fields(1).Value().toDouble(),
                                                  rs.Fields(2).Value().toDouble()};
        };
        const auto testata = [&](const char *campo) {
            dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE Numero = %3")
                                                     .arg(QLatin1String(campo), QLatin1String(c.tabella))
                                                     .arg(c.numero));
            return rs.Fields(0).Value();
        };
        // 1,5 x 12,457 = 18,69 and 2 x 1,25 = 2,50: taxable 21,19, VAT 4,66.
        frmDocumentiVendita *f = nuova(docVe, numero,
                                       {linea("VT0435TC", "1,500", "12,457", "18,69", ordine),
                                        linea("BU0825ZN", "2,000", "1,250", "2,50", ordine)});
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        f->Unload();
        ASSERT_EQ(testata("Totale Documento").toDouble(), 25.85);
        const std::vector<double> prima = magazzino();

        azienda.DecimaliQuantita = 0;
        azienda.DecimaliPrezzi = 2;
        azienda.DecimaliImporti = 0;
        frmDocumentiVendita *g = carica(docVe, numero);
        ASSERT_EQ(g->lstRigheDoc->count(), 2);
        const QString mostrata = g->lstRigheDoc->item(0)->text();
        EXPECT_EQ(RigaDocumento::Campo(mostrata, Colonna::Quantita), QStringLiteral("2"));
        EXPECT_EQ(RigaDocumento::Campo(mostrata, Colonna::Prezzo), QStringLiteral("12,46"));
        EXPECT_EQ(RigaDocumento::Campo(mostrata, Colonna::Importo), QStringLiteral("19"));
        // The totals as the document holds them, at the decimals it was stored with.
        EXPECT_EQ(g->txtTotaleDocumento->Text(), QStringLiteral("25,85"));
        entra(g->txtDescrizioneArticolo);
        digita(g->txtRagioneSociale, QStringLiteral("Elettroforniture Lombarde S.r.l."), g->txtIndirizzo);
        ASSERT_TRUE(salva(g)) << prompter.prompts().join(u" | ").toStdString();
        EXPECT_EQ(testata("Ragione Sociale").toString(), QStringLiteral("Elettroforniture Lombarde S.r.l."));
        EXPECT_EQ(riga(0), (std::vector<double>{1.5, 12.457, 18.69}));
        EXPECT_EQ(riga(1), (std::vector<double>{2, 1.25, 2.5}));
        EXPECT_EQ(magazzino(), prima);
        EXPECT_EQ(testata("Totale Documento").toDouble(), 25.85);
        EXPECT_EQ(testata("Totale Imposta iva").toDouble(), 4.66);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | ").toStdString();

        // The first row edited: 3 x 12,46 = 37 at the decimals of the moment;
        // the second stays as stored, and the stock moves by the 1,5 added.
        const double primaDellaModifica = uscite();
        g->lstRigheDoc->setCurrentRow(0);
        QTest::mouseDClick(g->lstRigheDoc->viewport(), Qt::LeftButton, {},
                           g->lstRigheDoc->visualItemRect(g->lstRigheDoc->item(0)).center());
        QApplication::processEvents();
        digita(g->txtQuantita->txtValuta(), QStringLiteral("3"), g->txtPrezzoUnitario->txtValuta());
        QTest::mouseClick(g->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(salva(g)) << prompter.prompts().join(u" | ").toStdString();
        EXPECT_EQ(riga(0), (std::vector<double>{3, 12.46, 37}));
        EXPECT_EQ(riga(1), (std::vector<double>{2, 1.25, 2.5}));
        EXPECT_EQ(uscite() - primaDellaModifica, 1.5);
        // 37 + 2,50 with VAT 8,69, each as the account currency shows it now: 39,5 + 9 -> 49.
        EXPECT_EQ(testata("Totale Documento").toDouble(), 49);
        EXPECT_EQ(g->txtTotaleDocumento->Text(), QStringLiteral("49"));
        g->setModificato(false);
        g->Unload();
        QApplication::processEvents();
    }
}

// Documents in dollars whose rate was stored at 7 decimals, saved again after
// the company lowered its "Decimali per cambi" to 2 with only the customer's
// name changed: the rate stays as stored, though the window shows it
// rounded; a rate typed is stored as typed.
TEST_F(Archivio, ARateLeftAsShownStaysAsStoredOneTypedIsStoredAsTyped)
{
    auto &azienda = FunzioniComuni::Contesto();
    const struct {
        const char *docVe, *tabella;
        int numero;
    } casi[] = {{"DDT", "Documenti di trasporto", 941}, {"FATTURA", "Fatture", 942}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.docVe);
        azienda.DecimaliCambi = 7;
        const QString docVe = QString::fromLatin1(c.docVe), numero = QString::number(c.numero);
        frmDocumentiVendita *f = nuova(docVe, numero, {riga(QStringLiteral("VT0435TC"), 2, 10)});
        ASSERT_TRUE(salva(f));
        f->setModificato(false);
        f->Unload();
        const QString cambio = QStringLiteral("SELECT Cambio FROM [%1] WHERE Numero = %2").arg(QLatin1String(c.tabella)).arg(c.numero);
        db.Execute(QStringLiteral("UPDATE [%1] SET [Codice valuta] = '03', Cambio = 1.0393517 WHERE Numero = %2")
                       .arg(QLatin1String(c.tabella))
                       .arg(c.numero));

        azienda.DecimaliCambi = 2;
        for (const char *digitato : {static_cast<const char *>(nullptr), "1,5"}) {
            frmDocumentiVendita *g = carica(docVe, numero);
            EXPECT_EQ(g->txtCambio->Text(), QStringLiteral("1,04"));
            entra(g->txtDescrizioneArticolo);
            digita(g->txtRagioneSociale, QStringLiteral("Elettroforniture Lombarde S.r.l."), g->txtIndirizzo);
            if (digitato)
                digita(g->txtCambio->txtValuta(), QString::fromLatin1(digitato), g->txtIndirizzo);
            ASSERT_TRUE(salva(g)) << prompter.prompts().join(u" | ").toStdString();
            EXPECT_EQ(valore(cambio), digitato ? 1.5 : 1.0393517);
            g->setModificato(false);
            g->Unload();
            QApplication::processEvents();
        }
    }
}

// A file set to 8 or 9 quantity decimals before the parameters refused them:
// its documents load, each quantity whole in the 14 characters of its
// column (without the points between thousands, then without the zeros
// ending it) and saved again as stored; a quantity no text of the column
// holds is told in words and the window goes back to the key.
TEST_F(Archivio, QuantityDecimalsARowCannotHoldLoadTheDocumentOrSayWhy)
{
    auto &azienda = FunzioniComuni::Contesto();
    frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("932"),
                                   {riga(QStringLiteral("VT0435TC"), 1, 2), riga(QStringLiteral("BU0825ZN"), 10000, 0.1)});
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    f->Unload();
    const QString quantita = QStringLiteral("SELECT [Quantità] FROM [Movimenti Magazzino] WHERE Numero = 932 "
                                            "AND [Tipo documento] = 'D' AND [Numero Riga] = %1");
    const struct {
        int decimali;
        const char *prima, *seconda;
    } casi[] = {{8, "1,00000000", "10000,00000000"}, {9, "1,000000000", "10000"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.decimali);
        azienda.DecimaliQuantita = c.decimali;
        prompter.clear();
        frmDocumentiVendita *g = carica(QStringLiteral("DDT"), QStringLiteral("932"));
        ASSERT_EQ(g->lstRigheDoc->count(), 2);
        EXPECT_EQ(RigaDocumento::Campo(g->lstRigheDoc->item(0)->text(), Colonna::Quantita), QLatin1String(c.prima));
        EXPECT_EQ(RigaDocumento::Campo(g->lstRigheDoc->item(1)->text(), Colonna::Quantita), QLatin1String(c.seconda));
        g->txtRif->setText(QStringLiteral("Ricaricato"));
        ASSERT_TRUE(salva(g));
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | ").toStdString();
        EXPECT_EQ(valore(quantita.arg(0)), 1);
        EXPECT_EQ(valore(quantita.arg(1)), 10000);
        g->setModificato(false);
        g->Unload();
    }

    FunzioniComuni::Contesto().DbAzienda.Execute(QStringLiteral(
        "UPDATE [Movimenti Magazzino] SET [Quantità] = 12345.123456789 WHERE Numero = 932 AND [Tipo documento] = 'D' "
        "AND [Numero Riga] = 1"));
    prompter.clear();
    frmDocumentiVendita *g = carica(QStringLiteral("DDT"), QStringLiteral("932"));
    EXPECT_TRUE(Messaggio(prompter, 0, QuantitaNonMostrabile(2, "12.345,123456789"), forms::vbExclamation, g->Caption()));
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(g->lstRigheDoc->count(), 0);
    EXPECT_TRUE(g->txtNumeroDoc->text().isEmpty()) << "the window emptied";
    EXPECT_TRUE(g->txtSerie->isEnabled());
    EXPECT_TRUE(g->txtSerie->hasFocus());
    g->setModificato(false);
}

// Each row shows its price, amount, discount and commission in the decimals
// of the currency it names, whatever the rows before it named and showed:
// the same values again, a descriptive row between, a row without currency.
TEST_F(Archivio, EachStoredRowShowsItsFiguresInItsOwnCurrency)
{
    testataFattura(720);
    const struct {
        const char *valuta;
        const char *articolo;
        double prezzo, importo, sconto;
        const char *testoPrezzo, *testoImporto, *testoSconto;
    } righe[] = {
        {"02", "A1", 1500.4, 3000.8, 5, "1.500", "3.001", "5,00"},   // the lira: no decimals
        {"02", "A2", 1500.4, 1500.4, 5, "1.500", "1.500", "5,00"},
        {"02", "-D", 0, 0, 7, "", "", "7,00"},
        {"", "A3", 1500.4, 3000.8, 5, "1.500,400", "3.000,80", "5,00"},   // the company's decimals
        {"03", "A4", 1500.4, 3000.8, 0, "1.500,40", "3.000,80", "0,00"},
        {"02", "A5", 1500.4, 3000.8, 0, "1.500", "3.001", "0,00"},
    };
    int k = 0;
    for (const auto &r : righe)
        TestCompany::addRow(QStringLiteral("Movimenti Magazzino"),
                            {{QStringLiteral("Numero"), 720},
                             {QStringLiteral("Serie"), QStringLiteral("")},
                             {QStringLiteral("Numero Riga"), k++},
                             {QStringLiteral("Tipo documento"), QStringLiteral("F")},
                             {QStringLiteral("Codice valuta"), QString::fromLatin1(r.valuta)},
                             {QStringLiteral("Codice Articolo"), QString::fromLatin1(r.articolo)},
                             {QStringLiteral("Quantità"), 2.0},
                             {QStringLiteral("Prezzo Unitario"), r.prezzo},
                             {QStringLiteral("Importo"), r.importo},
                             {QStringLiteral("1°sconto"), r.sconto},
                             {QStringLiteral("Codice Iva"), QStringLiteral("022")}});
    frmDocumentiVendita *f = carica(QStringLiteral("FATTURA"), QStringLiteral("720"));
    QStringList linee;
    for (int i = 0; i < f->lstRigheDoc->count(); ++i)
        linee << f->lstRigheDoc->item(i)->text();
    ASSERT_EQ(linee.size(), qsizetype(std::size(righe)));
    for (qsizetype i = 0; i < linee.size(); ++i) {
        SCOPED_TRACE(righe[i].articolo);
        EXPECT_EQ(RigaDocumento::Campo(linee[i], Colonna::Prezzo), QString::fromLatin1(righe[i].testoPrezzo));
        EXPECT_EQ(RigaDocumento::Campo(linee[i], Colonna::Importo), QString::fromLatin1(righe[i].testoImporto));
        EXPECT_EQ(RigaDocumento::Campo(linee[i], Colonna::Sconto1), QString::fromLatin1(righe[i].testoSconto));
    }
    f->setModificato(false);
    f->Unload();
}

// A transport document loaded and left as it was: Tab from the empty row's
// quantity to its price (the window writes the row's figures as the focus
// passes) and Ctrl+F4 close it without the save question.
TEST_F(Archivio, ALoadedDocumentPassedByTabClosesWithoutTheQuestion)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("1"), {riga(QStringLiteral("VT0435TC"), 1, 1)});
    ASSERT_TRUE(salva(f));
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();
    kestro().activateWindow();
    QPointer<frmDocumentiVendita> g = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    ASSERT_EQ(g->lstRigheDoc->count(), 1);
    ASSERT_FALSE(g->Modificato());
    entra(g->txtQuantita->txtValuta());
    tab(g->txtQuantita->txtValuta());
    EXPECT_TRUE(g->txtPrezzoUnitario->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(g->Modificato());
    prompter.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{});
    EXPECT_TRUE(g.isNull() || !g->isVisible());
}

// A row left in the entry of the loaded DDT 1, not inserted with "Ins", and
// the user answers Sì to the question of closing (Ctrl+F4) or of moving on
// ("Successivo"): the row goes in as "Ins" puts it, with its checks, before
// the save. A row the checks refuse keeps the window open with its message
// and saves nothing; a row recalled from the list and changed goes back in
// its place; one recalled unchanged adds nothing.
TEST_F(Archivio, ARowLeftInTheEntryIsSavedWithTheDocumentOnYes)
{
    const auto memorizzate = [] {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            QStringLiteral("SELECT [Codice Articolo], [Quantità] FROM [Movimenti Magazzino] WHERE Numero = 1 AND Serie = '' "
                           "AND [Tipo documento] = 'D' ORDER BY [Numero Riga]"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).Value().toString() + QLatin1Char('x') + rs.Fields(1).Value().toString();
        rs.Close();
        return r;
    };
    {
        frmDocumentiVendita *g = nuova(QStringLiteral("DDT"), QStringLiteral("1"),
                                       {riga(QStringLiteral("VT0435TC"), 1, 1), riga(QStringLiteral("VT0435TC"), 4, 1)});
        ASSERT_TRUE(salva(g));
        g->setModificato(false);
        g->Unload();
        QApplication::processEvents();
        kestro().activateWindow();
    }
    const QStringList prima = memorizzate();
    ASSERT_EQ(prima.size(), 2);
    const auto scriviRiga = [this](frmDocumentiVendita *f, const QString &codice, const QString &quantita) {
        digita(f->txtCodiceArticolo, codice, f->txtDescrizioneArticolo);
        digita(f->txtQuantita->txtValuta(), quantita, f->txtPrezzoUnitario->txtValuta());
    };
    const auto chiudi = [this](frmDocumentiVendita *f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        return !forms::Forms().contains(f);
    };
    const QString domanda = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");

    // Typed and left: Sì inserts it and saves.
    frmDocumentiVendita *f = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    ASSERT_EQ(f->lstRigheDoc->count(), 2);
    scriviRiga(f, QStringLiteral("VT0550TC"), QStringLiteral("3"));
    EXPECT_TRUE(f->Modificato());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(chiudi(f));
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
    EXPECT_EQ(memorizzate(), prima + QStringList{QStringLiteral("VT0550TCx3")});

    // A row the checks of "Ins" refuse (no VAT code): its message, the window kept, nothing saved.
    f = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    scriviRiga(f, QStringLiteral("VT0435TC"), QStringLiteral("2"));
    digita(f->txtCodiceIva, QString(), f->txtPrezzoUnitario->txtValuta());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_FALSE(chiudi(f));
    EXPECT_EQ(prompter.prompts(), (QStringList{domanda, QStringLiteral("Il codice IVA e' un campo obbligatorio!")}));
    EXPECT_EQ(memorizzate().size(), 3);
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("VT0435TC")) << "the row waits in the entry";
    prompter.answer(forms::vbNo);
    EXPECT_TRUE(chiudi(f));

    // A row recalled and changed goes back in its place; the list keeps its length.
    f = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    f->lstRigheDoc->setCurrentRow(2);
    QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(2)).center());
    QApplication::processEvents();
    digita(f->txtQuantita->txtValuta(), QStringLiteral("5"), f->txtPrezzoUnitario->txtValuta());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(chiudi(f));
    EXPECT_EQ(memorizzate(), prima + QStringList{QStringLiteral("VT0550TCx5")});

    // A row recalled and left as it was, the header changed: nothing added.
    f = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    f->lstRigheDoc->setCurrentRow(0);
    QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(0)).center());
    QApplication::processEvents();
    digita(f->txtRagioneSociale, QStringLiteral("Elettroforniture Lombarde S.p.A. - Milano"), f->txtIndirizzo);
    EXPECT_TRUE(f->Modificato());
    prompter.clear();
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(chiudi(f));
    EXPECT_EQ(memorizzate(), prima + QStringList{QStringLiteral("VT0550TCx5")});

    // "Successivo" asks the same question: Sì inserts the row left in the entry too.
    f = carica(QStringLiteral("DDT"), QStringLiteral("1"));
    scriviRiga(f, QStringLiteral("VT0435TC"), QStringLiteral("1"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    QTest::mouseClick(f->cmdSuc, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
    const QStringList quattro = prima + QStringList{QStringLiteral("VT0550TCx5"), QStringLiteral("VT0435TCx1")};
    EXPECT_EQ(memorizzate(), quattro);
    f->setModificato(false);
    f->Unload();
}

// DDT 30 stored with five rows at five VAT codes and loaded; its VT0550TC row
// brought back by a double click and 7 typed in "Quantità"; "Importa BC" with
// one reading of VT0435TC. The row typed goes back over its own row first, as
// the save would put it. The reading then goes in, or (its article given a
// sixth VAT code) is refused and waits in the entry as a row typed there.
// Closing with Sì stores the 7 and the reading taken; a refused reading is
// refused again (the window stays), and reaches the file never: the user
// clears the entry and closes with Sì.
TEST_F(Archivio, AnImportTakesTheRowBroughtBackFirst)
{
    const auto memorizzate = [](int numero) {
        return righeLette(QStringLiteral("SELECT [Codice Articolo], [Quantità] FROM [Movimenti Magazzino] WHERE Numero = %1 "
                                         "AND [Tipo documento] = 'D' ORDER BY [Numero Riga]")
                              .arg(numero),
                          u'x');
    };
    const auto chiudi = [](frmDocumentiVendita *f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        return !forms::Forms().contains(f);
    };
    LettoreTerminale();
    const QString domanda = QStringLiteral("I dati sono stati modificati.\rVuoi salvare?");
    for (const bool rifiutata : {false, true}) {
        SCOPED_TRACE(rifiutata ? "refused" : "taken");
        const int numero = rifiutata ? 31 : 30;
        db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Iva] = '%1' WHERE [Codice Articolo] = 'VT0435TC'")
                       .arg(rifiutata ? QStringLiteral("008") : QStringLiteral("022")));
        QStringList righe{riga(QStringLiteral("VT0550TC"), 20, 1)};
        for (const char *iva : {"010", "004", "005", "040"})
            righe << riga(QStringLiteral("-M"), 1, 1, QString::fromLatin1(iva));
        {
            frmDocumentiVendita *g = nuova(QStringLiteral("DDT"), QString::number(numero), righe);
            ASSERT_TRUE(salva(g));
            g->setModificato(false);
            g->Unload();
            QApplication::processEvents();
            kestro().activateWindow();
        }
        frmDocumentiVendita *f = carica(QStringLiteral("DDT"), QString::number(numero));
        ASSERT_EQ(f->lstRigheDoc->count(), 5);
        richiama(f, 0);
        digita(f->txtQuantita->txtValuta(), QStringLiteral("7"), f->txtPrezzoUnitario->txtValuta());
        prompter.clear();
        {
            TerminaleFinto t(LetturaTerminale("VT0435TC", "  3"));
            QTest::mouseClick(f->cmdImportaBC, Qt::LeftButton);
            QApplication::processEvents();
        }
        // A reading taken goes above the row selected, the one brought back.
        const QStringList in = f->RigheDocumento();
        const QString portata = in.value(rifiutata ? 0 : 1);
        EXPECT_EQ(RigaDocumento::Campo(portata, Colonna::Codice), QStringLiteral("VT0550TC"));
        EXPECT_EQ(RigaDocumento::Valore(portata, Colonna::Quantita), 7) << "the change typed went in first";
        if (!rifiutata) {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'|').toStdString();
            EXPECT_EQ(in.size(), 6);
            prompter.answer(forms::vbYes);
            EXPECT_TRUE(chiudi(f));
            EXPECT_EQ(memorizzate(numero), (QStringList{QStringLiteral("VT0435TCx3"), QStringLiteral("VT0550TCx7"),
                                                        QStringLiteral("-Mx1"), QStringLiteral("-Mx1"),
                                                        QStringLiteral("-Mx1"), QStringLiteral("-Mx1")}));
            continue;
        }
        EXPECT_EQ(prompter.prompts(), QStringList{TestiDocumenti::SestoCodiceIva});
        EXPECT_EQ(in.size(), 5);
        EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("VT0435TC")) << "the reading waits in the entry";
        prompter.clear();
        prompter.answer(forms::vbYes);
        EXPECT_FALSE(chiudi(f));
        EXPECT_EQ(prompter.prompts(), (QStringList{domanda, TestiDocumenti::SestoCodiceIva}));
        EXPECT_EQ(memorizzate(numero), (QStringList{QStringLiteral("VT0550TCx20"), QStringLiteral("-Mx1"),
                                                    QStringLiteral("-Mx1"), QStringLiteral("-Mx1"), QStringLiteral("-Mx1")}));
        digita(f->txtCodiceArticolo, QString(), f->txtDescrizioneArticolo);
        prompter.clear();
        prompter.answer(forms::vbYes);
        EXPECT_TRUE(chiudi(f));
        EXPECT_EQ(memorizzate(numero), (QStringList{QStringLiteral("VT0550TCx7"), QStringLiteral("-Mx1"),
                                                    QStringLiteral("-Mx1"), QStringLiteral("-Mx1"), QStringLiteral("-Mx1")}));
    }
}

// A new DDT takes from "Importa BC" VT0435TC 2 and ABC123XYZ 1, the second
// not in the registry. Its row brought back is left by Tab as often as the
// clerk goes through its code, nothing asked, and Var puts it back with the
// quantity changed (the stock's shortage told). Another code the registry does not hold, typed over it,
// is refused once at each try to leave it, the focus kept, and Var changes
// nothing. A registered article typed over it, its data proposed, ends the
// row as it came: the unregistered code typed back is refused as well.
TEST_F(Archivio, AnUnregisteredReadingBroughtBackIsLeftAsItCame)
{
    frmDocumentiVendita *f = ddtConLetture();
    ASSERT_EQ(f->lstRigheDoc->count(), 2);
    const auto righe = [f] {
        QStringList r;
        for (int i = 0; i < f->lstRigheDoc->count(); ++i) {
            const QString l = f->lstRigheDoc->item(i)->text();
            r << RigaDocumento::Campo(l, Colonna::Codice) + u'|' + RigaDocumento::Campo(l, Colonna::Descrizione) + u'|'
                     + RigaDocumento::Campo(l, Colonna::Quantita);
        }
        return r;
    };
    const auto nelCodice = [f] {
        QTest::mouseClick(f->txtCodiceArticolo, Qt::LeftButton);
        QApplication::processEvents();
        return QApplication::focusWidget() == f->txtCodiceArticolo;
    };
    const auto clic = [](QWidget *w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    const QString rifiuto = TestiDocumenti::ArticoloNonInArchivio;
    prompter.clear();
    richiama(f, 1);
    ASSERT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("ABC123XYZ"));
    for (int giro = 0; giro < 3; ++giro) {
        ASSERT_TRUE(nelCodice());
        tab(f->txtCodiceArticolo);
        EXPECT_NE(QApplication::focusWidget(), f->txtCodiceArticolo) << "Tab leaves it, round " << giro;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(QStringLiteral(" / ")).toStdString();
    digita(f->txtQuantita->txtValuta(), QStringLiteral("5"), f->txtCodiceArticolo);
    clic(f->cmdVar);
    EXPECT_FALSE(prompter.prompts().contains(rifiuto)) << "only the stock's shortage told";
    prompter.clear();
    const QStringList prima = righe();
    ASSERT_EQ(prima.value(1).section(u'|', 0, 1), QStringLiteral("ABC123XYZ|Articolo non codificato."));
    EXPECT_EQ(MFC::ConvertiNumero(prima.value(1).section(u'|', 2)), 5);

    // Another code the registry does not hold: refused at each try, nothing applied.
    richiama(f, 1);
    digita(f->txtCodiceArticolo, QStringLiteral("NEWT2"), f->txtDescrizioneArticolo);
    EXPECT_EQ(prompter.prompts(), QStringList{rifiuto});
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    clic(f->cmdVar);
    clic(f->cmdIns);
    EXPECT_EQ(prompter.prompts(), QStringList(3, rifiuto)) << "one refusal a try";
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    EXPECT_EQ(righe(), prima);

    // A registered article's data proposed over it: its own code is then refused.
    digita(f->txtCodiceArticolo, QStringLiteral("VT0550TC"), f->txtDescrizioneArticolo);
    EXPECT_EQ(prompter.prompts().size(), 3);
    digita(f->txtCodiceArticolo, QStringLiteral("ABC123XYZ"), f->txtDescrizioneArticolo);
    EXPECT_EQ(prompter.prompts(), QStringList(4, rifiuto));
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    clic(f->cmdVar);
    EXPECT_EQ(righe(), prima);
}

// A new DDT whose rows carry four VAT codes takes from "Importa BC" the
// readings of a registered article, of a code the registry does not hold, of
// an article whose VAT code would be the sixth and of an article another
// station deletes before Ok. The unregistered code makes a row all the same,
// stored as read; the sixth VAT code is refused at the import; the deleted
// article is refused by Ok with the row and the code named, nothing stored.
// Without that row the DDT is stored, and loaded, changed and saved again.
TEST_F(Archivio, EveryTerminalReadingIsStoredOrRefusedNamingItsRow)
{
    const auto memorizzate = [] {
        return righeLette(QStringLiteral("SELECT [Codice Articolo], [Descrizione articolo], [Quantità] FROM [Movimenti Magazzino] "
                                         "WHERE Numero = 40 AND [Tipo documento] = 'D' ORDER BY [Numero Riga]"));
    };
    TestCompany::addRow(QStringLiteral("Anagrafica Articoli"), {{QStringLiteral("Codice Articolo"), QStringLiteral("ZZPROVA")},
                                                              {QStringLiteral("Descrizione articolo"), QStringLiteral("Prova")},
                                                              {QStringLiteral("Unità di Misura"), QStringLiteral("NR")},
                                                              {QStringLiteral("Codice Iva"), QStringLiteral("022")}});
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Iva] = '008' WHERE [Codice Articolo] = 'VT0550TC'"));
    QStringList righe;
    for (const char *iva : {"010", "004", "005", "040"})
        righe << riga(QStringLiteral("-M"), 1, 1, QString::fromLatin1(iva));
    frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("40"), righe);
    f->txtCodiceIvaCliente->clear();
    LettoreTerminale();
    prompter.clear();
    {
        TerminaleFinto t(LetturaTerminale("VT0435TC", "  2") + LetturaTerminale("ABC123XYZ", "  1")
                         + LetturaTerminale("VT0550TC", "  3") + LetturaTerminale("ZZPROVA", "  4"));
        QTest::mouseClick(f->cmdImportaBC, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(prompter.prompts(), QStringList{TestiDocumenti::SestoCodiceIva});
    QStringList codici;
    for (const QString &l : f->RigheDocumento())
        codici << RigaDocumento::Campo(l, Colonna::Codice);
    ASSERT_EQ(codici, (QStringList{QStringLiteral("-M"), QStringLiteral("-M"), QStringLiteral("-M"), QStringLiteral("-M"),
                                   QStringLiteral("VT0435TC"), QStringLiteral("ABC123XYZ"), QStringLiteral("ZZPROVA")}));
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty()) << "the readings after the refused one went on";

    // Another station deletes the article read last.
    db.Execute(QStringLiteral("DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZZPROVA'"));
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    // (The posting warns of each article it is to create, the rows outside
    // the warehouse's included, before the refusal rolls them back.)
    EXPECT_EQ(prompter.prompts().value(prompter.prompts().size() - 1),
              QStringLiteral("Codice non in archivio.\rPremere F4 per la lista degli articoli caricati.\rRigo 7: ZZPROVA"));
    EXPECT_TRUE(memorizzate().isEmpty());

    // Its row removed, Ok stores the rest: the unregistered code as read,
    // which the posting gives a record of its own, as it gives any code it
    // does not find.
    f->lstRigheDoc->setCurrentRow(6);
    QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts().value(prompter.prompts().size() - 1),
              QStringLiteral("L'articolo ABC123XYZ non e' presente in anagrafica articoli: verrà creato con i dati minimi, "
                             "annotare il codice e completarne i dati anagrafici manualmente"));
    EXPECT_EQ(FunzioniComuni::TestoRecord(QStringLiteral("Anagrafica Articoli"), {QStringLiteral("ABC123XYZ")},
                                          QStringLiteral("Descrizione articolo")),
              QStringLiteral("Articolo non codificato."));
    QStringList attese = memorizzate().mid(0, 4);
    ASSERT_EQ(attese.size(), 4);
    attese << QStringLiteral("VT0435TC|Vite truciolare 4x35 TC zinc.|2") << QStringLiteral("ABC123XYZ|Articolo non codificato.|1");
    EXPECT_EQ(memorizzate(), attese);

    // Loaded again, the unregistered row changed with Var, and saved: its code is the document's own.
    f = carica(QStringLiteral("DDT"), QStringLiteral("40"));
    ASSERT_EQ(f->lstRigheDoc->count(), 6);
    richiama(f, 5);
    digita(f->txtQuantita->txtValuta(), QStringLiteral("5"), f->txtPrezzoUnitario->txtValuta());
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    prompter.clear();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.prompts().join(u'|').toStdString();
    attese.last() = QStringLiteral("ABC123XYZ|Articolo non codificato.|5");
    EXPECT_EQ(memorizzate(), attese);
}

// A new DDT takes VT0435TC 2 and ABC123XYZ 1 (not in the registry) from
// "Importa BC"; ABC123XYZ is brought back and NEWT2, not in the registry
// either, typed over its code. One click out of the code shows its refusal
// once. Left for "Ripristina", which asks only its own question (answered
// No), the code is refused once by whatever command would take the row
// (Importa, Var, Enter in "Quantità"), the focus back on it, and the rows
// stay as they were.
TEST_F(Archivio, ACodeNotOnFileIsRefusedOnceAndByEveryCommandThatWouldTakeTheRow)
{
    frmDocumentiVendita *f = ddtConLetture();
    ASSERT_EQ(f->lstRigheDoc->count(), 2);
    const auto righe = [f] {
        QStringList r;
        for (int i = 0; i < f->lstRigheDoc->count(); ++i)
            r << f->lstRigheDoc->item(i)->text();
        return r;
    };
    const QStringList prima = righe();
    const auto clic = [](QWidget *w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    const QString rifiuto = TestiDocumenti::ArticoloNonInArchivio;
    const QString ripristinare = QStringLiteral("I dati sono stati modificati.\rVuoi ripristinare?");
    const std::function<void()> ripristinaNo = [&] {
        prompter.answer(forms::vbNo);
        clic(f->cmdRipristina);
    };
    const struct {
        const char *nome;
        std::function<void()> uscita;
        QStringList domanda;   // what leaving the code shows
        std::function<void()> comando;
        QStringList messaggi;   // what the command shows
    } casi[] = {
        {"a click in Quantità", [&] { clic(f->txtQuantita->txtValuta()); }, {rifiuto}, nullptr, {}},
        {"Ripristina answered No, then Importa", ripristinaNo, {ripristinare},
         [&] {
             // Refused before the terminal is emptied: its readings stay in it.
             QFile::remove(FunzioniComuni::FileUnitermi());
             TerminaleFinto t(LetturaTerminale("VT0550TC", "  5"));
             clic(f->cmdImportaBC);
             EXPECT_FALSE(QFile::exists(FunzioniComuni::FileUnitermi())) << "the terminal was emptied";
         },
         {rifiuto}},
        {"Ripristina answered No, then Var", ripristinaNo, {ripristinare}, [&] { clic(f->cmdVar); }, {rifiuto}},
        {"Ripristina answered No, then Enter in Quantità", ripristinaNo, {ripristinare},
         [&] {
             clic(f->txtQuantita->txtValuta());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QApplication::processEvents();
         },
         {rifiuto}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        digita(f->txtCodiceArticolo, QString(), f->txtCodiceArticolo);
        richiama(f, 1);
        ASSERT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("ABC123XYZ"));
        clic(f->txtCodiceArticolo);
        f->txtCodiceArticolo->selectAll();
        QTest::keyClicks(f->txtCodiceArticolo, QStringLiteral("NEWT2"));
        prompter.clear();
        c.uscita();
        EXPECT_EQ(prompter.prompts(), c.domanda);
        if (c.comando) {
            prompter.clear();
            c.comando();
            EXPECT_EQ(prompter.prompts(), c.messaggi);
        }
        EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
        EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("NEWT2"));
        EXPECT_EQ(righe(), prima);
    }
}

// A DDT of three rows: the second chosen in the list by the arrows and
// opened with Return is in the entry as a double click puts it, and Var
// puts it back changed over that row.
TEST_F(Archivio, ARowChosenByTheArrowsOpensWithReturnAsByADoubleClick)
{
    frmDocumentiVendita *f = nuova(QStringLiteral("DDT"), QStringLiteral("41"),
                                   {riga(QStringLiteral("VT0435TC"), 5, 10), riga(QStringLiteral("VT0550TC"), 3, 1),
                                    riga(QStringLiteral("-M"), 1, 1, QStringLiteral("010"))});
    ASSERT_EQ(f->lstRigheDoc->count(), 3);
    f->lstRigheDoc->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(f->lstRigheDoc, Qt::Key_Home);
    QTest::keyClick(f->lstRigheDoc, Qt::Key_Down);
    prompter.clear();
    QTest::keyClick(f->lstRigheDoc, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / ").toStdString();
    EXPECT_EQ(f->txtCodiceArticolo->text(), QStringLiteral("VT0550TC"));
    EXPECT_EQ(MFC::ConvertiNumero(f->txtQuantita->Text()), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    digita(f->txtQuantita->txtValuta(), QStringLiteral("4"), f->txtCodiceArticolo);
    QTest::mouseClick(f->cmdVar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->lstRigheDoc->count(), 3);
    EXPECT_EQ(RigaDocumento::Campo(f->lstRigheDoc->item(1)->text(), Colonna::Codice), QStringLiteral("VT0550TC"));
    EXPECT_EQ(RigaDocumento::Valore(f->lstRigheDoc->item(1)->text(), Colonna::Quantita), 4);
    EXPECT_EQ(RigaDocumento::Campo(f->lstRigheDoc->item(0)->text(), Colonna::Codice), QStringLiteral("VT0435TC"));
}
