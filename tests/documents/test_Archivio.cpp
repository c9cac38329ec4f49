// The stored document: the save (header and rows, numbering, stock postings,
// the stamp question), the load, the mandatory fields, the deletion and the
// maturities written at the first print.
#include "FunzioniComuniScadenze.h"
#include "RigaDocumento.h"
#include "fixture.h"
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

double valore(const QString &sql)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql);
    return rs.Eof() ? -1 : rs.Fields(0).Value().toDouble();
}

class Archivio : public DocumentiTest {
protected:
    // A new invoice of customer 000001 with the rows given, ready to save.
    frmDocumentiVendita *nuova(const QString &docVe, const QString &numero, const QStringList &righe,
                               const QString &pagamento = QStringLiteral("001"))
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, numero);
        f->txtDataDoc->setText(QStringLiteral("31/01/2003"));
        f->txtCodiceCausale->setText(docVe == QStringLiteral("NOTA CREDITO") ? QStringLiteral("004")
                                                                               : QStringLiteral("001"));
        f->RefreshCampiCollegatiAllaCausale();
        f->txtCodiceCliente->setText(QStringLiteral("000001"));
        f->txtRagioneSociale->setText(QStringLiteral("Elettroforniture Lombarde S.p.A."));
        f->txtCodicePagamento->setText(pagamento);
        f->setRigheDocumento(righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        return f;
    }
    bool salva(frmDocumentiVendita *f) { return f->Verifica_campi_obbligatori() && f->Salva_Record(); }
    frmDocumentiVendita *carica(const QString &docVe, const QString &numero)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, numero);
        return f;
    }
    static double scarichi(const QString &articolo)
    {
        return valore(QStringLiteral("SELECT [Quantità Scarichi] FROM [Contabile Articoli] WHERE [Codice Articolo] = '%1'")
                          .arg(articolo));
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

TEST_F(Archivio, AnEvadedQuantityIsRaisedInTheCommitmentsUnit)
{
    EXPECT_EQ(frmDocumentiVendita::QuantitaEvasaDaRiga(5, 1, 1), 5);
    EXPECT_EQ(frmDocumentiVendita::QuantitaEvasaDaRiga(2, 12, 1), 24);
    EXPECT_EQ(frmDocumentiVendita::QuantitaEvasaDaRiga(24, 1, 12), 2);
    EXPECT_EQ(frmDocumentiVendita::QuantitaEvasaDaRiga(3, 0, 0), 3);
}

