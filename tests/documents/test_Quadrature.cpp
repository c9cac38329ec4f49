// Invoices typed in the window, saved and printed the first time with an
// agent: what the print, the maturities window, the commission records and
// the statement of account show adds up, as someone adding the shown figures
// would find: the VAT summary's totals and the document's, the commission
// lines against "Totale Provvigione", the maturities against "Totale
// scadenze" and their stamps against the invoice's, and the document's
// balance in the statement of account.
#include "EstrattoConto.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniProvvigioni.h"
#include "FunzioniComuniScadenze.h"
#include "RigaDocumento.h"
#include "StampaFatture.h"
#include "Utf8.h"
#include "fixture.h"
#include "frmScadenzeDocumento.h"
#include <QTableWidget>

using documents::Colonna;
using documents::RigaDocumento;
using vb::Currency;

namespace {

// A row of an amount, its VAT code and the agent's commission percentage.
QString rigaAgente(const char *iva, const char *importo, const char *provvigione = "7,50")
{
    RigaDocumento r;
    r[Colonna::Codice] = s("-M");
    r[Colonna::Quantita] = s("1,000");
    r[Colonna::CodiceIva] = s(iva);
    r[Colonna::Importo] = s(importo);
    r[Colonna::Provvigione] = s(provvigione);
    return r.Linea();
}

// A figure shown read back as the number it shows.
double cifra(const QString &testo) { return MFC::ConvertiNumero(testo.trimmed()); }

struct FatturaDiProva {
    const char *nome;
    int numero;
    const char *valuta;   // empty: the account currency
    QStringList righe;
    const char *sconto, *acconto;
    bool incassoAParte = false;   // collection charges of 9,35 on a VAT line of their own, at 5%
};

class Quadrature : public DocumentiTest {
protected:
    // The invoice saved and printed the first time (maturities and
    // commissions written), the window left open on it.
    frmDocumentiVendita *stampata(const FatturaDiProva &d)
    {
        frmDocumentiVendita *f = apri(s("FATTURA"));
        chiave(f, {}, QString::number(d.numero));
        f->txtDataDoc->setText(s("31/01/2003"));
        f->txtCodiceCausale->setText(s("001"));
        f->RefreshCampiCollegatiAllaCausale();
        f->txtCodiceCliente->setText(s("000001"));
        f->txtRagioneSociale->setText(s("Elettroforniture Lombarde S.p.A."));
        f->txtCodicePagamento->setText(s("007"));   // three bank receipts, commissions by maturity
        if (*d.valuta)
            f->GestioneValuta(s(d.valuta));
        f->txtScontoCliente->setText(s(d.sconto));
        f->txtScontoCliente2->clear();
        f->txtAcconto->setText(s(d.acconto));
        f->chkAddebitoBolli->setChecked(true);
        if (d.incassoAParte) {
            f->CodiceIvaSpeseIncasso = s("005");
            f->AliquotaIvaSpeseIncasso = 5;
            f->txtSpeseDiIncasso->setText(s("9,35"));
        }
        f->GestioneProvvigioni = true;
        f->txtCodAgente->setText(s("000001"));
        f->txtRagAgente->setText(s("Rossi Marco"));
        f->setRigheDocumento(d.righe);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        [&] { ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record()) << prompter.prompts().join(s(" | ")).toStdString(); }();
        prompter.clear();   // the first save of a "-M" row tells of the article it makes
        [&] { ASSERT_TRUE(f->Genera_Scadenziario()); }();
        prompter.clear();   // how many commission lines were written
        return f;
    }

    static const std::vector<FatturaDiProva> &documenti()
    {
        static const std::vector<FatturaDiProva> d = {
            {"dollars at their rate", 901, "03", {rigaAgente("022", "1.234,81"), rigaAgente("010", "987,65")}, "5,00", ""},
            {"lire without decimals", 902, "02", {rigaAgente("022", "1.234.646"), rigaAgente("010", "876.543")}, "5,00", ""},
            {"gifts and a down payment", 903, "",
             {rigaAgente("022", "100,09"), rigaAgente("010", "200,09"), rigaAgente("805", "50,00"), rigaAgente("922", "30,00")},
             "5,00", "100,00"},
            {"a row below zero", 904, "",
             {rigaAgente("022", "1.000,01"), rigaAgente("022", "-123,45"), rigaAgente("004", "333,33")}, "2,50", ""},
            {"yen without decimals", 905, "06", {rigaAgente("022", "1.234.619"), rigaAgente("010", "876.543")}, "5,00", ""},
            {"pounds", 907, "04", {rigaAgente("022", "2.345,67"), rigaAgente("010", "876,54")}, "0,00", ""},
            {"dollars, the collection charges on a line of their own", 908, "03",
             {rigaAgente("022", "1.234,81"), rigaAgente("010", "987,65")}, "5,00", "", true},
            {"dollars, a gift and a down payment", 906, "03",
             {rigaAgente("022", "1.234,57"), rigaAgente("010", "987,65"), rigaAgente("822", "45,10")}, "5,00", "200,00"},
        };
        return d;
    }
};

} // namespace

// The printed VAT summary: its taxable total is the sum of the taxables (and
// the stamp duty) as printed, its tax total the sum of the taxes as printed,
// and the document's total the sum of the two.
TEST_F(Quadrature, ThePrintedVatSummaryAddsUpAsPrinted)
{
    for (const FatturaDiProva &d : documenti()) {
        SCOPED_TRACE(d.nome);
        frmDocumentiVendita *f = stampata(d);
        const docprint::DocumentoInStampa doc = f->IstantaneaStampa();
        const QString valuta = doc.T(s("txtCodValuta"));
        const docprint::RiepilogoIva iva = docprint::Riepilogo(doc);
        double imponibili = 0, imposte = 0;
        for (const docprint::RigaIva &r : iva.Righe) {
            imponibili += cifra(docprint::Importo(r.Base, valuta));
            imposte += cifra(docprint::Importo(r.Imposta, valuta));
        }
        EXPECT_EQ(docprint::Importo(iva.TotaleImponibile, valuta), docprint::Importo(imponibili, valuta));
        EXPECT_EQ(docprint::Importo(iva.TotaleImposta, valuta), docprint::Importo(imposte, valuta));
        EXPECT_EQ(doc.T(s("txtTotaleDocumento")), docprint::Importo(imponibili + imposte, valuta));
        f->setModificato(false);
        f->Unload();
    }
}

// The agent's commission lines, one per maturity (the down payment's
// first), add up as shown to the header's "Totale Imponibile" and "Totale
// Provvigione".
TEST_F(Quadrature, TheCommissionLinesAddUpToTheDocumentsCommission)
{
    for (const FatturaDiProva &d : documenti()) {
        SCOPED_TRACE(d.nome);
        frmDocumentiVendita *f = stampata(d);
        const std::optional<FunzioniComuni::TestataProvvigione> t =
            FunzioniComuni::CercaProvvigione({s("000001"), s("F"), d.numero, QString(), QDate(2003, 1, 31)});
        ASSERT_TRUE(t);
        const QVector<FunzioniComuni::RigaProvvigione> righe = FunzioniComuni::RigheProvvigione(t->NumeroProvvigione);
        EXPECT_EQ(righe.size(), *d.acconto ? 4 : 3);
        double imponibile = 0, provvigione = 0;
        for (const FunzioniComuni::RigaProvvigione &r : righe) {
            imponibile += cifra(FunzioniComuni::FormattaImportoValuta(r.Imponibile));
            provvigione += cifra(FunzioniComuni::FormattaImportoValuta(r.Provvigione));
        }
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(t->TotaleImponibile), FunzioniComuni::FormattaImportoValuta(imponibile));
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(t->TotaleProvvigione), FunzioniComuni::FormattaImportoValuta(provvigione));
        f->setModificato(false);
        f->Unload();
    }
}

// The maturities window as the print opens it: "Totale scadenze" is the sum
// of the maturities shown, in the account currency, and closing it finds
// them adding up to the document; the receipts' stamps add up to the
// invoice's stamp duty.
TEST_F(Quadrature, TheMaturitiesWindowTotalsTheMaturitiesShown)
{
    for (const FatturaDiProva &d : documenti()) {
        SCOPED_TRACE(d.nome);
        frmDocumentiVendita *f = stampata(d);
        const double cambio = cifra(f->txtCambio->Text());
        auto *w = new frmScadenzeDocumento;
        w->ImpostaValoriCampiTestata(s("FATTURA"), s("CL"), s("000001"), QDate(2003, 1, 31), d.numero, QString(),
                                     Currency(cifra(f->txtTotaleDocumento->Text())), f->txtCodValuta->text(), cambio,
                                     f->txtCodiceBanca->text(), f->txtCodiceAgenzia->text(), f->txtCodicePagamento->text(),
                                     f->GetTotaleImpostaIva(), f->GetTotaleSpese(), Currency(cifra(f->txtAcconto->Text())),
                                     Currency(cifra(f->txtOmaggi->Text())));
        w->ImpostaStatoCampoTestata(true);
        w->CaricaScadenze(s("CL"), s("000001"), QDate(2003, 1, 31), d.numero, QString(), false);
        double somma = 0;
        for (int r = 0; r < w->grdGesca->rowCount(); ++r)
            somma += cifra(w->grdGesca->item(r, 2)->text());
        EXPECT_EQ((Currency(somma) - Currency(cifra(f->txtTotaleDaPagare->Text())) - Currency(cifra(f->txtAcconto->Text()))).toDouble(), 0);
        // The stamps the receipts bear are the document's.
        double bolli = 0;
        for (const FunzioniComuni::Scadenza &r :
             FunzioniComuni::ScadenzeDocumento({s("CL"), s("000001"), QDate(2003, 1, 31), d.numero, QString()}))
            bolli += cifra(FunzioniComuni::FormattaImportoValuta(r.ImportoBollo, r.CodiceValuta));
        EXPECT_EQ(FunzioniComuni::FormattaImportoValuta(bolli, f->txtCodValuta->text()), f->txtBolli->Text());
        EXPECT_EQ(w->txtTotaleScadenze->text(), FunzioniComuni::FormattaImportoValuta(somma / cambio));
        prompter.clear();
        w->cmdOk_Click();
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(s(" | ")).toStdString();
        f->setModificato(false);
        f->Unload();
    }
}

// The statement of account: the document amounts to its total less the
// gifts, and what is open is what is left to pay, both as the document
// shows them; once the instalments are paid nothing is open, gifts or no
// gifts.
TEST_F(Quadrature, TheStatementOfAccountLeavesNoGiftOpen)
{
    const EstrattoConto::Opzioni tutte{.Tipo = s("CL"), .Codice = s("000001"), .Da = QDate(2003, 1, 31),
                                       .A = QDate(2003, 1, 31), .Aperte = false, .ConEmissione = false};
    for (const FatturaDiProva &d : documenti()) {
        SCOPED_TRACE(d.nome);
        frmDocumentiVendita *f = stampata(d);
        const EstrattoConto::Estratto e = EstrattoConto::CaricaEstrattoConto(tutte);
        const QString numero = QString::number(d.numero);
        const auto documento = std::find_if(e.Righe.begin(), e.Righe.end(), [&](const QStringList &r) {
            return r.value(1) == numero && r.value(3) == s("del");
        });
        ASSERT_NE(documento, e.Righe.end());
        const auto saldo = std::find_if(documento, e.Righe.end(), [](const QStringList &r) {
            return r.value(6) == s(" Saldo partita");
        });
        ASSERT_NE(saldo, e.Righe.end());
        // In the document's currency, at its decimals.
        const QString valuta = f->txtCodValuta->text();
        EXPECT_EQ(documento->value(6), FunzioniComuni::FormattaImportoValuta(cifra(f->txtTotaleDocumento->Text())
                                                                             - cifra(f->txtOmaggi->Text()), valuta));
        EXPECT_EQ(saldo->value(7), FunzioniComuni::FormattaImportoValuta(cifra(f->txtTotaleDaPagare->Text()), valuta));

        db.Execute(QStringLiteral("UPDATE Scadenziario SET [Importo Pagato] = [Importo Scadenza] WHERE [Numero Documento] = %1")
                       .arg(d.numero));
        EstrattoConto::Opzioni aperte = tutte;
        aperte.Aperte = true;
        for (const QStringList &r : EstrattoConto::CaricaEstrattoConto(aperte).Righe)
            EXPECT_NE(r.value(1), numero);
        f->setModificato(false);
        f->Unload();
    }
}

// A document's commission over its maturities, to the cent on the running
// sum: maturities covering the total give it whole; one that covers only a
// part (a first instalment of the VAT alone) takes only its part; nothing to
// share, or nothing commissionable, gives lines of 0.
TEST(RipartizioneProvvigione, ToTheCentOnTheRunningSum)
{
    using Q = FunzioniComuni::QuotaProvvigione;
    struct Caso {
        const char *nome;
        double imponibile, provvigione, totale;
        QVector<Currency> parti;
        QVector<Q> attese;
    } casi[] = {
        {"three instalments of 100", 100, 10, 100, {Currency(33.34), Currency(33.33), Currency(33.33)},
         {{Currency(33.34), Currency(3.33)}, {Currency(33.33), Currency(3.34)}, {Currency(33.33), Currency(3.33)}}},
        {"the VAT alone of 122", 100, 10, 122, {Currency(22)}, {{Currency(18.03), Currency(1.8)}}},
        {"nothing to share", 100, 10, 0, {Currency(50), Currency(50)}, {{}, {}}},
        {"nothing commissionable", 0, 5, 100, {Currency(100)}, {{}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QVector<Q> quote = FunzioniComuni::RipartisciProvvigione(Currency(c.imponibile), Currency(c.provvigione),
                                                                      Currency(c.totale), c.parti, 2);
        ASSERT_EQ(quote.size(), c.attese.size());
        for (qsizetype k = 0; k < quote.size(); ++k) {
            EXPECT_EQ(quote[k].Imponibile.toDouble(), c.attese[k].Imponibile.toDouble()) << k;
            EXPECT_EQ(quote[k].Provvigione.toDouble(), c.attese[k].Provvigione.toDouble()) << k;
        }
    }
}
