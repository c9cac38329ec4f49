// A company of the user's own, made by "Nuova" from the prototype: its
// parameters saved once with the tints left as the window shows them, its
// first tables, then a transport document, an order and an invoice typed
// into the document window and printed from its button. Every tinted box
// prints in the light grey the parameters window shows, never near black.
// Its parameters start without the art. 15 VAT code: an invoice whose
// charges need it asks for it; given one of its own, the invoices' stamps
// reach the accounts under it.
#include "ColoriMemorizzati.h"
#include "ElaborazioneFatture.h"
#include "FunzioniComuniAzienda.h"
#include "GestioneAziende.h"
#include "documents/fixture.h"
#include "fixture.h"
#include "frmParAzienda.h"
#include "printing/aiuti.h"
#include "render.h"
#include "support/NuovaAzienda.h"
#include "support/PagineAttese.h"
#include "support/PagineRegistrate.h"
#include "support/ParametriTrasferimento.h"
#include "sistema.h"
#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::Literals::StringLiterals;

class AziendaNuova : public DocumentiTest {
protected:
    void SetUp() override
    {
        DocumentiTest::SetUp();
        precedente_ = printer::setPrintService(&stampante);
        ASSERT_TRUE(AttivaNuovaAzienda(u"NUO"_s, company.dir.file(u"ARCHIVI"_s)));
        db = FunzioniComuni::Contesto().DbAzienda;
    }
    void TearDown() override
    {
        printer::setPrintService(precedente_);
        DocumentiTest::TearDown();
    }

    // "Parametri azienda" saved with what it asks for and nothing else.
    void parametri()
    {
        auto *f = new frmParAzienda;
        f->Show();
        QApplication::processEvents();
        digita(f->txtAnnoCorrente, u"2026"_s, f->txtMeseChiusuraFiscale);
        digita(f->txtMeseChiusuraFiscale, u"12"_s, f->txtScaglioneProvvigioni);
        digita(f->txtScaglioneProvvigioni, u"N"_s, f->txtAnnoCorrente);
        fondoTinta = f->picColoreFatt->palette().color(QPalette::Window);
        QTest::mouseClick(f->cmdSalva, Qt::LeftButton);
        QApplication::processEvents();
        f->Unload();
        QApplication::processEvents();
    }
    // The first tables, as their windows store them.
    void primeTabelle()
    {
        using R = QVector<QPair<QString, vb::Variant>>;
        TestCompany::addRow(u"Codici Iva"_s, R{{u"Codice Iva"_s, u"022"_s}, {u"Descrizione Iva"_s, u"IVA 22%"_s}, {u"Aliquota"_s, 22.0}});
        TestCompany::addRow(u"Pagamenti"_s, R{{u"Codice Pagamento"_s, u"001"_s}, {u"Descrizione Pagamento"_s, u"RIMESSA DIRETTA 30 GG"_s},
                                              {u"Numero Rate"_s, 1}, {u"Numero Giorni Inizio Scadenza"_s, 30}});
        for (const char *tipo : {"A", "C", "P", "M"})
            TestCompany::addRow(u"Spedizioni"_s, R{{u"Tipo record"_s, QString::fromLatin1(tipo)}, {u"Codice"_s, u"01"_s},
                                                   {u"Descrizione"_s, u"PRIMO"_s}, {u"Mezzo di trasporto"_s, 0}});
        const struct {
            const char *codice, *descrizione, *controparte;
            int ddt;
            const char *campo;
        } causali[] = {
            {"001", "VENDITA CON DDT", "C", 1, "Qta Scarichi"},
            {"002", "FATTURA", "C", 0, "Qta Scarichi"},
            {"003", "ORDINE A FORNITORE", "F", 0, "Qta  Ordinato"},
        };
        for (const auto &c : causali)
            TestCompany::addRow(u"Causali di Magazzino"_s,
                                R{{u"Codice Causale"_s, QString::fromLatin1(c.codice)}, {u"Descrizione Causale"_s, QString::fromLatin1(c.descrizione)},
                                  {u"Controparte"_s, QString::fromLatin1(c.controparte)}, {u"Prezzo proposto"_s, u"N"_s},
                                  {u"Funzionamento"_s, u"N"_s}, {u"Tipo ddt"_s, c.ddt},
                                  {u"Cod Causale Trasporto"_s, c.ddt ? u"01"_s : QString()}, {QString::fromLatin1(c.campo), u"+"_s}});
        TestCompany::addRow(u"Anagrafica Articoli"_s, R{{u"Codice Articolo"_s, u"ART1"_s}, {u"Descrizione articolo"_s, u"Fornitura di prova"_s},
                                                        {u"Unità di Misura"_s, u"NR"_s}, {u"Codice Iva"_s, u"022"_s}});
        TestCompany::addRow(u"Nazioni"_s, R{{u"Codice Nazione"_s, u"IT"_s}, {u"Descrizione Nazione"_s, u"ITALIA"_s}});
        for (const char *tabella : {"Anagrafica Clienti", "Anagrafica Fornitori"})
            TestCompany::addRow(QString::fromLatin1(tabella),
                                R{{u"Codice Cliente"_s, u"000001"_s}, {u"Ragione Sociale"_s, u"BIANCHI SPA"_s}, {u"Indirizzo"_s, u"Via Verdi 2"_s},
                                  {u"CAP"_s, u"10100"_s}, {u"Località"_s, u"Torino"_s}, {u"Provincia"_s, u"TO"_s},
                                  {u"Codice Nazione"_s, u"IT"_s}, {u"Codice Pagamento"_s, u"001"_s}});
        // Back in "Parametri azienda": the causal each document proposes.
        db.Execute(u"UPDATE [Tabella Azienda] SET [Codice causale DDT] = '001', [Codice causale fatture] = '002', "
                   "[Codice causale ordini] = '003', [Codice Iva Standard] = '022'"_s);
    }

    // The print button pressed, the print confirmed and sent to the printer.
    void stampaDalBottone(frmDocumentiVendita *f)
    {
        prompter.clear();
        prompter.answer(forms::vbYes);
        Copione copione;
        copione.poi(pagine::allaStampante());
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The texts of the VAT summary's lines on the last page printed, and of
    // its final band.
    QStringList righeIva() const { return testiTra(228, 250); }
    QStringList bandaFinale() const { return testiTra(256.99, 257.01); }

    // Document 1 of the type, new in its window, for customer 1.
    frmDocumentiVendita *nuovo(const QString &docVe)
    {
        frmDocumentiVendita *f = apri(docVe);
        // The program's window active again after the last document's.
        kestro().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kestro()));
        chiave(f, {}, u"1"_s);
        f->AvvisaInesistenza = false;
        digita(f->txtCodiceCliente, u"1"_s, f->txtDescrizioneCausale);
        return f;
    }

    // A document typed into its window and printed from the button.
    const printer::Document *stampato(const QString &docVe)
    {
        frmDocumentiVendita *f = nuovo(docVe);
        if (docVe == u"DDT"_s)
            digita(f->txtCodMezzo, u"1"_s, f->txtDesMezzo);
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(u"ART1"_s);
        f->txtDescrizioneArticolo->setText(u"Fornitura di prova"_s);
        f->txtCodiceIva->setText(u"022"_s);
        f->txtQuantita->setText(u"2"_s);
        f->txtPrezzoUnitario->setText(u"10"_s);
        if (docVe == u"ORDINE"_s) {
            f->txtDataDDT->setText(u"31/12/2026"_s);   // the expected delivery
            f->txtDataEvasione->setText(u"31/12/2026"_s);
        }
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(f->lstRigheDoc->count(), 1) << docVe.toStdString() << prompter.prompts().join(u'|').toStdString();
        const size_t prima = stampante.stampe.size();
        stampaDalBottone(f);
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        return stampante.stampe.size() > prima ? &stampante.stampe.back().documento : nullptr;
    }

    StampanteFinta stampante;
    QColor fondoTinta;

private:
    QStringList testiTra(double da, double a) const
    {
        QStringList testi;
        for (const printer::TextItem *t : stampante.stampe.back().documento.pages.back().texts())
            if (t->y > da && t->y < a)
                testi << t->text.trimmed();
        return testi;
    }

    printer::PrintService *precedente_ = nullptr;
};

} // namespace

TEST_F(AziendaNuova, LeTinteNonToccateStampanoIlGrigioDellaFinestra)
{
    parametri();
    // The untouched boxes store the system colour and show it as the window's grey.
    dao::Recordset rs = db.OpenRecordset(u"Tabella Azienda"_s, dao::dbOpenTable);
    ASSERT_FALSE(rs.Eof());
    for (const char *campo : {"Colore fatture", "Colore ddt", "Colore ordini", "Colore impegni", "Colore ricevute", "Colore tratte"})
        EXPECT_EQ(rs(QString::fromLatin1(campo)).Value().toLongLong(), -2147483633) << campo;
    rs.Close();
    const QColor grigio = FunzioniComuni::ColoreDisegnato(-2147483633);
    EXPECT_EQ(fondoTinta.name(), grigio.name());
    EXPECT_GT(grigio.lightness(), 180);

    primeTabelle();
    FunzioniComuni::CaricaParametriAzienda();
    constexpr double dpi = 100;
    for (const char *docVe : {"DDT", "ORDINE", "FATTURA"}) {
        SCOPED_TRACE(docVe);
        const printer::Document *doc = stampato(QString::fromLatin1(docVe));
        ASSERT_NE(doc, nullptr) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(pagine::Testo(*doc).contains(u"| Fornitura di prova"_s));
        const QImage pagina = printer::pageImage(*doc, 0, dpi);
        int tinti = 0;
        for (const printer::Item &i : doc->pages[0].items) {
            const auto *b = std::get_if<printer::BoxItem>(&i);
            if (!b || !b->filled)
                continue;
            ++tinti;
            EXPECT_EQ(QColor::fromRgb(b->fill).name(), grigio.name()) << b->rect.x() << ", " << b->rect.y();
            // The box as the PDF draws it.
            EXPECT_EQ(coloreDominante(pagina, b->rect, dpi).name(), grigio.name()) << b->rect.x() << ", " << b->rect.y();
        }
        EXPECT_GE(tinti, 2);
    }
}

// The parameters saved as a new company starts, without "Codice Iva Art 15"
// (and amounts without decimals): an invoice of the customer's notes with 10
// of transport and 5 of sundry charges (which bear no VAT, excluded under
// art. 15) shows its total 17, but its print asks for the code and prints
// and stores nothing: no VAT line names the charges with a code "Codici Iva"
// lacks (they stood under "-1", the page printing "Totale Impon." 15 over a
// line with a code of 10). Once the code is on file and in the parameters,
// the same window prints it: 022 10 / 2 and 015 5, "Totale Impon." 15,
// "Totale IVA" 2, "Totale Fattura" 17.
TEST_F(AziendaNuova, AnInvoiceWhoseChargesNeedTheArt15CodeAsksForIt)
{
    parametri();
    dao::Recordset rs = db.OpenRecordset(u"SELECT [Codice Iva Art 15] FROM [Tabella Azienda]"_s);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Value().toString().trimmed(), QString());
    rs.Close();
    primeTabelle();
    FunzioniComuni::CaricaParametriAzienda();

    frmDocumentiVendita *f = nuovo(u"FATTURA"_s);
    entra(f->txtDescrizioneArticolo);
    f->txtCodiceArticolo->setText(u"-D"_s);
    f->txtDescrizioneArticolo->setText(u"Spese anticipate per conto del cliente"_s);
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    digita(f->txtSpeseDiTrasporto->txtValuta(), u"10"_s, f->txtDescrizioneCausale);
    digita(f->txtSpeseVarie->txtValuta(), u"5"_s, f->txtDescrizioneCausale);
    EXPECT_EQ(f->txtTotaleDocumento->Text(), u"17"_s);
    prompter.clear();
    {
        Copione nessuna;   // no print dialog
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(Messaggio(prompter, 0,
                          u"Attenzione: per le spese varie di un documento senza imponibile completare i parametri "
                          "azienda indicando il codice iva esc. art. 15."_s,
                          forms::vbExclamation, f->Caption()));
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_EQ(db.OpenRecordset(u"SELECT Count(*) FROM Fatture"_s).Fields(0).Value().toInt(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->txtSpeseVarie->txtValuta());

    // The code on file, then in the parameters as their window saves it.
    TestCompany::addRow(u"Codici Iva"_s, {{u"Codice Iva"_s, u"015"_s}, {u"Descrizione Iva"_s, u"Escl. art.15"_s}, {u"Aliquota"_s, 0.0}});
    auto *par = new frmParAzienda;
    par->Show();
    QApplication::processEvents();
    digita(par->txtCodIvaArt15, u"015"_s, par->txtAnnoCorrente);
    EXPECT_EQ(par->txtDesIvaArt15->text().trimmed(), u"Escl. art.15"_s);
    QTest::mouseClick(par->cmdSalva, Qt::LeftButton);
    QApplication::processEvents();
    par->Unload();
    QApplication::processEvents();

    stampaDalBottone(f);
    ASSERT_EQ(stampante.stampe.size(), 1u) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(righeIva(), (QStringList{u"022"_s, u"10"_s, u"10"_s, u"22"_s, u"2"_s, u"015"_s, u"5"_s, u"5"_s, u"Escl. art.15"_s}));
    EXPECT_EQ(bandaFinale().mid(0, 5), (QStringList{u"15"_s, u"2"_s, u"5"_s, u"0"_s, u"17"_s}));
    dao::Recordset fattura = db.OpenRecordset(u"SELECT TabellaIva, [Totale Documento] FROM Fatture"_s);
    ASSERT_FALSE(fattura.Eof());
    EXPECT_TRUE(fattura.Fields(0).Value().toString().contains(u"0000000015,000"_s));
    EXPECT_FALSE(fattura.Fields(0).Value().toString().contains(u'-'));
    EXPECT_EQ(fattura.Fields(1).Value().toDouble(), 17);
    const QString tabellaStampata = fattura.Fields(0).Value().toString();
    fattura.Close();

    // The code taken out of the parameters again, and the printed invoice's
    // sundry charges changed to 6: its print, which checks no mandatory
    // field of a printed invoice, refuses the charges before anything as
    // the first print did, and so does its save. The invoice stays on file
    // as printed.
    db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Art 15] = ''"_s);
    FunzioniComuni::CaricaParametriAzienda();
    f->Unload();
    QApplication::processEvents();
    f = apri(u"FATTURA"_s);
    kestro().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kestro()));
    chiave(f, {}, u"1"_s);
    ASSERT_EQ(f->txtTotaleDocumento->Text(), u"17"_s);
    digita(f->txtSpeseVarie->txtValuta(), u"6"_s, f->txtDescrizioneCausale);
    const QString art15 = u"Attenzione: per le spese varie di un documento senza imponibile completare i parametri "
                          "azienda indicando il codice iva esc. art. 15."_s;
    prompter.clear();
    {
        Copione nessuna;   // no print dialog
        QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(Messaggio(prompter, 0, art15, forms::vbExclamation, f->Caption()));
    EXPECT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(stampante.stampe.size(), 1u);
    prompter.clear();
    EXPECT_FALSE(f->Salva_Record());
    EXPECT_TRUE(Messaggio(prompter, 0, art15, forms::vbExclamation, f->Caption()));
    fattura = db.OpenRecordset(u"SELECT TabellaIva, [Totale Documento], [Spese varie] FROM Fatture"_s);
    ASSERT_FALSE(fattura.Eof());
    EXPECT_EQ(fattura.Fields(0).Value().toString(), tabellaStampata);
    EXPECT_EQ(fattura.Fields(1).Value().toDouble(), 17);
    EXPECT_EQ(fattura.Fields(2).Value().toDouble(), 5);
}

// The company's art. 15 code is 016. An invoice of a gift without tax with 5
// of sundry charges and 3 of stamps prints the charges on the 016 line and
// the stamps on their own "015" line, as the page prints them; the
// accounting transfer registers both under 016 (8 without VAT), not the
// stamps under 15. Transferred again after the code was changed to 015 in
// the parameters, it registers them where it did.
TEST_F(AziendaNuova, TheStampsReachTheAccountsUnderTheCompanysArt15Code)
{
    parametri();
    primeTabelle();
    using R = QVector<QPair<QString, vb::Variant>>;
    for (const char *codice : {"016", "041", "015"})
        TestCompany::addRow(u"Codici Iva"_s, R{{u"Codice Iva"_s, QString::fromLatin1(codice)},
                                               {u"Descrizione Iva"_s, u"Escl. art.15"_s}, {u"Aliquota"_s, 0.0}});
    TestCompany::addRow(u"Pagamenti"_s, R{{u"Codice Pagamento"_s, u"002"_s}, {u"Descrizione Pagamento"_s, u"RICEVUTA BANCARIA"_s},
                                          {u"Tipo Pagamento"_s, u"RB"_s}, {u"Numero Rate"_s, 1}});
    TestCompany::addRow(u"Importi Fissi"_s, R{{u"Fino a 1"_s, 999999999.99}, {u"Importo 1"_s, 3.0}});
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Codice Pagamento] = '002'"_s);
    db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Art 15] = '016'"_s);
    FunzioniComuni::CaricaParametriAzienda();

    frmDocumentiVendita *f = nuovo(u"FATTURA"_s);
    if (!f->chkAddebitoBolli->isChecked())
        QTest::mouseClick(f->chkAddebitoBolli, Qt::LeftButton);
    entra(f->txtDescrizioneArticolo);
    f->txtCodiceArticolo->setText(u"-M"_s);
    f->txtDescrizioneArticolo->setText(u"Campione omaggio"_s);
    f->txtCodiceIva->setText(u"841"_s);
    f->txtQuantita->setText(u"1"_s);
    f->txtPrezzoUnitario->setText(u"10"_s);
    QTest::mouseClick(f->cmdIns, Qt::LeftButton);
    QApplication::processEvents();
    digita(f->txtSpeseVarie->txtValuta(), u"5"_s, f->txtDescrizioneCausale);
    ASSERT_EQ(f->txtBolli->Text(), u"3"_s);
    ASSERT_EQ(f->txtTotaleDocumento->Text(), u"8"_s);
    stampaDalBottone(f);
    ASSERT_EQ(stampante.stampe.size(), 1u) << prompter.prompts().join(u'|').toStdString();
    EXPECT_EQ(righeIva(), (QStringList{u"016"_s, u"5"_s, u"5"_s, u"Escl. art.15"_s, u"015"_s, u"3"_s, u"Esente Art. 15"_s}));
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();

    TempDir cartella;
    ElaborazioneFatture::Parametri t = parametriProva(cartella);
    t.daData = QDate(2000, 1, 1);
    t.aData = QDate(2099, 12, 31);
    t.rielabora = true;
    // The VAT lines of the journal: key, taxable, VAT.
    const auto registrate = [&] {
        sistema::ImpostaApertura([](const QUrl &) { return true; });
        prompter.clear();
        const ElaborazioneFatture::Esito e = ElaborazioneFatture::Esegui(t);
        sistema::ImpostaApertura({});
        EXPECT_TRUE(e.eseguita) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(e.esclusi.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        QStringList righe;
        QFile file(t.fileGenerato);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &linea : file.readAll().split('\n'))
                if (const QStringList c = QString::fromLatin1(linea).split(u'|'); c.size() >= 20 && c[3] == t.ivaVendite)
                    righe << c[19].trimmed() + u' ' + c[18].trimmed() + u' ' + c[17].trimmed();
        return righe;
    };
    EXPECT_EQ(registrate(), QStringList{u"16 8 0"_s});
    db.Execute(u"UPDATE [Tabella Azienda] SET [Codice Iva Art 15] = '015'"_s);
    FunzioniComuni::CaricaParametriAzienda();
    EXPECT_EQ(registrate(), QStringList{u"16 8 0"_s}) << "after the code changed";
}
