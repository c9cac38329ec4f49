// The print command of the sales-document window: enabled for the invoice
// types, the snapshot the layouts read, and a print run from the button.
#include "documents/fixture.h"
#include "frmOfferta.h"
#include <QPushButton>
#include <QTest>
#include "printing/aiuti.h"
#include "support/PagineAttese.h"
#include "support/PagineRegistrate.h"

namespace {

using namespace Qt::Literals::StringLiterals;

class FinestraStampa : public DocumentiTest {
protected:
    void SetUp() override
    {
        DocumentiTest::SetUp();
        precedente_ = printer::setPrintService(&stampante);
        db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'B'"_s);
    }
    void TearDown() override
    {
        printer::setPrintService(precedente_);
        DocumentiTest::TearDown();
    }
    frmDocumentiVendita *documento(const QString &docVe = QStringLiteral("FATTURA"))
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, u"601"_s);
        f->AvvisaInesistenza = false;
        digita(f->txtCodiceCliente, u"000001"_s, f->txtCodiceCausale);
        for (const char *prezzo : {"10", "20"}) {
            entra(f->txtDescrizioneArticolo);
            f->txtCodiceArticolo->setText(u"-M"_s);
            f->txtDescrizioneArticolo->setText(u"Riga a prezzo "_s + QLatin1String(prezzo));
            f->txtCodiceIva->setText(u"022"_s);
            f->txtQuantita->setText(u"1"_s);
            f->txtPrezzoUnitario->setText(QString::fromLatin1(prezzo));
            QTest::mouseClick(f->cmdIns, Qt::LeftButton);
            QApplication::processEvents();
        }
        prompter.clear();
        return f;
    }
    // The print button answered with the printer (and Yes to the save
    // question, should the save fail): the printed pages as text.
    QString stampaDalPulsante(frmDocumentiVendita *f)
    {
        prompter.answer(forms::vbYes);
        Copione copione;
        copione.poi(pagine::allaStampante());
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
        return stampante.stampe.empty() ? QString() : pagine::Testo(stampante.stampe.back().documento);
    }

    StampanteFinta stampante;

private:
    printer::PrintService *precedente_ = nullptr;
};

TEST_F(FinestraStampa, ComandoAbilitatoPerOgniTipo)
{
    for (const char *docVe : {"FATTURA", "FATTURA ACCOMPAGNATORIA", "NOTA CREDITO", "DDT", "ORDINE", "IMPEGNO"}) {
        frmDocumentiVendita *f = apri(QString::fromLatin1(docVe));
        chiave(f, {}, u"601"_s);
        EXPECT_TRUE(f->cmdStampa->isEnabled()) << docVe;
        // Only a commitment prints as an offer.
        EXPECT_EQ(f->cmdOfferta->isEnabled(), QLatin1String(docVe) == QLatin1String("IMPEGNO")) << docVe;
        f->Unload();
    }
}

// A transport document from the button: printed with the standard layout,
// saved, not flagged, the window emptied.
TEST_F(FinestraStampa, DdtDalPulsante)
{
    db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa DDT] = 'B'"_s);
    frmDocumentiVendita *f = documento(u"DDT"_s);
    const QString pagina = stampaDalPulsante(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_TRUE(pagina.contains(u"| Documento di Trasporto (D.d.T.)"_s));
    EXPECT_TRUE(pagina.contains(u"| Riga a prezzo 20"_s));
    EXPECT_TRUE(f->txtCodiceCliente->text().isEmpty());
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT Stampata FROM [Documenti di trasporto] WHERE Numero = 601"_s);
    ASSERT_FALSE(rs.Eof());
    EXPECT_NE(rs.Fields(0).Value().toString(), u"1"_s);
}

// The offer dialog: filled from the window, its texts kept when it closes,
// a change marks the document changed.
TEST_F(FinestraStampa, DialogoOfferta)
{
    frmDocumentiVendita *f = apri(u"IMPEGNO"_s);
    chiave(f, {}, u"601"_s);
    f->OFFOggetto = u"Fornitura"_s;
    f->setModificato(false);
    bool compilato = false, stampata = false;
    forms::QuandoModale(u"frmOfferta"_s, [&](forms::Form *o) {
        auto *d = static_cast<docprint::frmOfferta *>(o);
        compilato = d->txtOggetto->text() == u"Fornitura"_s;
        d->txtOggetto->setText(u"  Fornitura quadri  "_s);
        d->txtConsegna->setText(u"Entro 30 giorni"_s);
        // The dialog's print: the offer, the dialog left open.
        prompter.answer(forms::vbYes);   // to the save question, should the save fail
        Copione copione;
        copione.poi(pagine::allaStampante());
        QTest::mouseClick(d->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
        stampata = d->isVisible() && stampante.stampe.size() == 1;
        d->Unload();
    });
    QTest::mouseClick(f->cmdOfferta, Qt::LeftButton);
    QApplication::processEvents();
    forms::AnnullaQuandoModale();
    EXPECT_TRUE(compilato);
    EXPECT_TRUE(stampata);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_TRUE(pagine::Testo(stampante.stampe[0].documento).contains(u"| Fornitura quadri"_s));
    EXPECT_EQ(f->txtNumeroDoc->text().trimmed(), u"601"_s) << "the commitment stays on screen";
    EXPECT_EQ(f->OFFOggetto, u"Fornitura quadri"_s);
    EXPECT_EQ(f->OFFConsegna, u"Entro 30 giorni"_s);
    EXPECT_TRUE(f->Modificato());
}

TEST_F(FinestraStampa, IstantaneaDelDocumento)
{
    frmDocumentiVendita *f = documento();
    const docprint::DocumentoInStampa d = f->IstantaneaStampa();
    EXPECT_EQ(d.DocVe, u"FATTURA"_s);
    EXPECT_EQ(d.T(u"txtCodiceCliente"_s), u"000001"_s);
    EXPECT_EQ(d.T(u"txtRagioneSociale"_s), f->txtRagioneSociale->text());
    ASSERT_EQ(d.Righe.size(), 2);
    EXPECT_EQ(d.Righe[1].Descrizione.trimmed(), u"Riga a prezzo 20"_s);
    EXPECT_EQ(d.Righe[1].CodiceIva.trimmed(), u"022"_s);
    EXPECT_EQ(d.Stato.TotaleImponibile, f->TotaleImponibile);
    EXPECT_EQ(d.T(u"txtTotaleDocumento"_s), f->txtTotaleDocumento->Text());
}

TEST_F(FinestraStampa, StampaDalPulsante)
{
    frmDocumentiVendita *f = documento();
    const QString pagina = stampaDalPulsante(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_TRUE(pagina.contains(u"| Elettroforniture Lombarde S.p.A."_s));
    EXPECT_TRUE(pagina.contains(u"| Riga a prezzo 20"_s));
    EXPECT_TRUE(pagina.contains(u"| Fattura immediata"_s));
    EXPECT_EQ(pagine::TestiFuoriCarta(stampante.stampe[0].documento), QStringList());
    // The print saved the document and marked it printed; the window is empty.
    EXPECT_TRUE(f->txtCodiceCliente->text().isEmpty());
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT Stampata FROM Fatture WHERE Numero = 601"_s);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Value().toDouble(), 1);
}

// A document typed into the window with its transport document's date and
// the pick-up date and time left empty: the masked fields hold "//" and ".",
// and no layout prints them. One company per layout.
struct LayoutSenzaDate {
    const char *docVe, *campo, *foglio;
};

class DateVuote : public FinestraStampa, public ::testing::WithParamInterface<LayoutSenzaDate> {};

TEST_P(DateVuote, NonStampanoISeparatori)
{
    const LayoutSenzaDate &c = GetParam();
    db.Execute(u"UPDATE [Tabella Azienda] SET [%1] = '%2'"_s.arg(QString::fromLatin1(c.campo), QString::fromLatin1(c.foglio)));
    frmDocumentiVendita *f = documento(QString::fromLatin1(c.docVe));
    f->txtNumeroDDT->setText(u"56"_s);
    ASSERT_EQ(f->txtDataDDT->text(), u"//"_s);
    ASSERT_EQ(f->txtDataRif->text(), u"//"_s);
    ASSERT_EQ(f->txtOraRif->text(), u"."_s);
    // The transport by the carrier (the customer's, on a transport document)
    // or by the sender (what the means' code gives on an accompanying
    // invoice): the pick-up time and date have their place.
    if (QLatin1String(c.docVe) == QLatin1String("DDT"))
        ASSERT_EQ(f->txtFlagMezzo->text().trimmed(), u"2"_s);
    else if (QLatin1String(c.docVe) == QLatin1String("FATTURA ACCOMPAGNATORIA"))
        f->txtFlagMezzo->setText(u"0"_s);
    stampaDalPulsante(f);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &doc = stampante.stampe.back().documento;
    EXPECT_TRUE(pagine::Testo(doc).contains(u"| Riga a prezzo 20"_s));
    for (const printer::Page &p : doc.pages)
        for (const printer::TextItem *t : p.texts())
            EXPECT_FALSE(t->text.contains(u"//"_s) || t->text.trimmed() == u"."_s)
                << "\"" << t->text.toStdString() << "\" at " << t->x << ", " << t->y;
}

INSTANTIATE_TEST_SUITE_P(Layout, DateVuote,
                         ::testing::Values(LayoutSenzaDate{"FATTURA", "Tipo foglio stampa fatture", "B"},
                                           LayoutSenzaDate{"NOTA CREDITO", "Tipo foglio stampa fatture", "B"},
                                           LayoutSenzaDate{"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "B"},
                                           LayoutSenzaDate{"FATTURA ACCOMPAGNATORIA", "Tipo foglio stampa fatture", "X"},
                                           LayoutSenzaDate{"FATTURA", "Tipo foglio stampa fatture", "M"},
                                           LayoutSenzaDate{"DDT", "Tipo foglio stampa DDT", "B"},
                                           LayoutSenzaDate{"DDT", "Tipo foglio stampa DDT", "5"},
                                           LayoutSenzaDate{"DDT", "Tipo foglio stampa DDT", "X"}));

// A first print whose delivery fails and the print repeated leave one set of
// maturities: the first print writes them with the printed flag, once.
TEST_F(FinestraStampa, StampaFallitaERipetutaLasciaUnaSolaSerieDiScadenze)
{
    auto scadenze = [] {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"SELECT COUNT(*) FROM Scadenziario"_s);
        return rs.Fields(0).Value().toLongLong();
    };
    const qint64 prima = scadenze();
    frmDocumentiVendita *f = documento();
    prompter.answer(forms::vbOK);
    stampante.esito = printer::PrintService::Result::Failed;
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    }
    const qint64 dopoLaPrima = scadenze();
    EXPECT_GT(dopoLaPrima, prima);
    if (f->txtCodiceCliente->text().isEmpty())
        chiave(f, {}, u"601"_s);
    ASSERT_EQ(f->txtCodiceCliente->text(), u"000001"_s);
    stampante.esito = printer::PrintService::Result::Printed;
    prompter.clear();
    prompter.answer(forms::vbOK);
    {
        Copione copione;
        copione.poi(pagine::allaStampante());
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(stampante.stampe.size(), 2u);
    EXPECT_EQ(scadenze(), dopoLaPrima);
}

} // namespace
