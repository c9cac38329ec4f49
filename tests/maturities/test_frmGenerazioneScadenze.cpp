// The stand-alone generation: the two computed fields, the checks in upper
// case, the rows written with the typed description and account, and a
// cancel that writes nothing. No menu item opens the window: it is
// registered by name, and the tests open it so.
#include "fixture.h"
#include "frmGenerazioneScadenze.h"

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

namespace {

const QString kCaptionFrmGenerazioneScadenze = u"Generazione Scadenze"_s;

class GenerazioneStandAlone : public AziendaScadenze {
protected:
    GenerazioneStandAlone() { TestCompany::clearTable(u"Scadenziario"_s); }
    frmGenerazioneScadenze *apri()
    {
        auto *f = static_cast<frmGenerazioneScadenze *>(forms::CreaFinestra(u"frmGenerazioneScadenze"_s));
        f->Show();
        QApplication::processEvents();
        return f;
    }
    static bool aperta() { return forms::TrovaForm(u"frmGenerazioneScadenze"_s) != nullptr; }
    // The document's key and term typed in.
    static void documento(frmGenerazioneScadenze *f)
    {
        digita(f->txtCodiceCliFor, u"10"_s);
        esci(f->txtCodiceCliFor);
        digita(f->txtDataDocumento, u"28022025"_s);
        digita(f->txtNumeroDocumento, u"300"_s);
    }
};

TEST_F(GenerazioneStandAlone, ShareAndRateFollowTheAmounts)
{
    frmGenerazioneScadenze *f = apri();
    digita(f->txtImportoDocumento, u"1220"_s);
    digita(f->txtImportoIva, u"220"_s);
    esci(f->txtImportoIva);
    EXPECT_EQ(f->txtAliquota->text(), u"22,00"_s);
    EXPECT_EQ(f->txtDaFrazionare->text(), u"1.220,00"_s);
    digita(f->txtAcconto, u"200"_s);
    esci(f->txtAcconto);
    EXPECT_EQ(f->txtDaFrazionare->text(), u"1.020,00"_s);

    digita(f->txtImportoIva, u"0"_s);
    esci(f->txtImportoIva);
    EXPECT_EQ(f->txtAliquota->text(), u"0"_s);
    // All of it VAT: no percentage, and no division by zero.
    EXPECT_EQ(Scadenze::AliquotaDocumento(Currency(220), Currency(220)), u"0"_s);
    EXPECT_EQ(Scadenze::AliquotaDocumento(Currency(-122), Currency(-22)), u"22,00"_s);
}

TEST_F(GenerazioneStandAlone, GenerationWritesTheRowsAndCloses)
{
    frmGenerazioneScadenze *f = apri();
    documento(f);
    EXPECT_EQ(f->txtRagioneCliFor->text(), u"Friulana Elettroservizi S.r.l."_s);
    EXPECT_EQ(f->txtCodicePagamento->text(), u"008"_s);
    EXPECT_EQ(f->txtDesPagamento->text(), u"Rimessa diretta 30 gg d.f."_s);
    digita(f->txtDescrizione, u"Fattura di prova"_s);
    digita(f->txtContoCorrente, u"CC 1234"_s);
    digita(f->txtImportoDocumento, u"1220"_s);
    digita(f->txtImportoIva, u"220"_s);
    esci(f->txtImportoIva);
    clicca(f->cmdGeneraScadenze);
    EXPECT_FALSE(aperta());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_EQ(principale.stato, u" Pronto"_s);
    const QVector<Scadenza> s = FunzioniComuni::ScadenzeDocumento({u"CL"_s, u"000010"_s, QDate(2025, 2, 28), 300, u""_s});
    ASSERT_EQ(s.size(), 1) << "empty down payment and gifts: no down payment's row";
    EXPECT_EQ(s[0].TipoEffetto, u"RD"_s);
    EXPECT_EQ(s[0].ImportoScadenza, Currency(1220));
    EXPECT_EQ(s[0].DataScadenza, QDate(2025, 3, 28));
    EXPECT_EQ(s[0].Descrizione, u"Fattura di prova"_s);
    EXPECT_EQ(s[0].ContoCorrente, u"CC 1234"_s);
}

TEST_F(GenerazioneStandAlone, ADownPaymentIsTheFirstRowAndTheRestIsSplitLessTheGifts)
{
    frmGenerazioneScadenze *f = apri();
    documento(f);
    digita(f->txtImportoDocumento, u"1220"_s);
    digita(f->txtAcconto, u"200"_s);
    digita(f->txtOmaggi, u"20"_s);
    esci(f->txtOmaggi);
    clicca(f->cmdGeneraScadenze);
    const QVector<Scadenza> s = FunzioniComuni::ScadenzeDocumento({u"CL"_s, u"000010"_s, QDate(2025, 2, 28), 300, u""_s});
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].TipoEffetto, u"CO"_s);
    EXPECT_EQ(s[0].ImportoScadenza, Currency(200));
    EXPECT_EQ(s[1].ImportoScadenza, Currency(1000));
}

TEST_F(GenerazioneStandAlone, TheChecksInTheirOrderWriteNothing)
{
    frmGenerazioneScadenze *f = apri();
    const std::pair<std::function<void()>, const char *> passi[] = {
        {[] {}, "Il CODICE CLIENTE e' un campo obbligatorio"},
        {[f] { digita(f->txtCodiceCliFor, u"10"_s); esci(f->txtCodiceCliFor); f->txtCodicePagamento->clear(); },
         "La DATA DOCUMENTO e' un campo obbligatorio"},
        {[f] { digita(f->txtDataDocumento, u"28022025"_s); }, "Il NUMERO DOCUMENTO e' un campo obbligatorio"},
        {[f] { digita(f->txtNumeroDocumento, u"300"_s); }, "Il CODICE PAGAMENTO e' un campo obbligatorio"},
        {[f] { digita(f->txtCodicePagamento, u"8"_s); esci(f->txtCodicePagamento); },
         "L' IMPORTO DOCUMENTO e' un campo obbligatorio"},
        // A negative amount is below its VAT.
        {[f] { digita(f->txtImportoDocumento, u"-100"_s); esci(f->txtImportoDocumento); },
         "La somma dell'iva + le spese non puo' essere superiore all'importo documento"},
    };
    for (const auto &[passo, messaggio] : passi) {
        SCOPED_TRACE(messaggio);
        passo();
        prompter.clear();
        clicca(f->cmdGeneraScadenze);
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(messaggio), forms::vbExclamation, kCaptionFrmGenerazioneScadenze));
    }
    EXPECT_EQ(fuoco(), u"txtImportoIva"_s);
    EXPECT_TRUE(aperta());
    EXPECT_EQ(righe(u"Scadenziario"_s), 0);

    clicca(f->cmdAnnulla);
    EXPECT_FALSE(aperta());
    EXPECT_EQ(righe(u"Scadenziario"_s), 0);
}

// A code the rows would name that another station deleted since its field
// was left (or since the counterparty's record was read): the generation is
// refused as the field refuses an unknown code, the focus back on the field
// that gave it, nothing written, the window open. The bank and agency come
// from the counterparty's record.
TEST_F(GenerazioneStandAlone, ACodeDeletedSinceItWasReadStopsTheGeneration)
{
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Codice Banca] = '02008', [Codice Agenzia] = '11204' WHERE [Codice Cliente] = '000010'"_s,
               dao::dbFailOnError);
    frmGenerazioneScadenze *f = apri();
    documento(f);
    digita(f->txtImportoDocumento, u"1220"_s);
    esci(f->txtImportoDocumento);
    digita(f->txtCodValuta, u"4"_s);
    esci(f->txtCodValuta);
    ASSERT_EQ(f->txtCodValuta->text(), u"04"_s);
    const struct {
        const char *nome;
        std::function<void()> prima;   // the user's own step, if any
        const char *cancella;          // the other station's delete
        const char *messaggio, *titolo;
        QLineEdit *campo;
    } casi[] = {
        {"currency", [] {}, "DELETE FROM Valute WHERE [Codice valuta] = '04'", "Codice non in archivio.", "Generazione Scadenze",
         f->txtCodValuta},
        {"agency",
         [f] {
             digita(f->txtCodValuta, QString());
             esci(f->txtCodValuta);
         },
         "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '02008' AND [Codice Agenzia] = '11204'",
         "Codice Agenzia non in archivio!", "SCADENZIARIO - Codice agenzia", f->txtCodiceCliFor},
        {"bank", [] {}, "DELETE FROM [Banche clienti] WHERE [Codice Banca] = '02008'", "CODICE BANCA non in archivio!",
         "SCADENZIARIO - Codice banca", f->txtCodiceCliFor},
        {"customer", [] {}, "DELETE FROM [Anagrafica Clienti] WHERE [Codice Cliente] = '000010'", "Codice non in archivio.",
         "Generazione Scadenze", f->txtCodiceCliFor},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.prima();
        // The user goes on to the description, then the other station deletes.
        digita(f->txtDescrizione, QString::fromUtf8(c.nome));
        db.Execute(QString::fromUtf8(c.cancella), dao::dbFailOnError);
        prompter.clear();
        clicca(f->cmdGeneraScadenze);
        EXPECT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u" | "_s);
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation, QString::fromUtf8(c.titolo)));
        EXPECT_EQ(fuoco(), c.campo->objectName());
        EXPECT_TRUE(aperta());
        EXPECT_EQ(righe(u"Scadenziario"_s), 0);
    }

    // The customer on file again: the rows are written and the window closes.
    db.Execute(u"INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale], [Codice Pagamento]) "
               "VALUES ('000010', 'Di nuovo', '008')"_s,
               dao::dbFailOnError);
    prompter.clear();
    clicca(f->cmdGeneraScadenze);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
    EXPECT_FALSE(aperta());
    EXPECT_EQ(righe(u"Scadenziario"_s), 1);
}

} // namespace
