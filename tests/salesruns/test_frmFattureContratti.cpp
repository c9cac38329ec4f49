// The contract invoicing dialog driven as the user does: the company's cash
// payment required first, a confirmed run writing FATTCONT.TXT with result 1,
// the close box leaving 0, contracts that cannot be walked reported.
#include "PianiGenerazione.h"
#include "VariabiliGlobali.h"
#include "differite.h"
#include "frmFattureContratti.h"
#include <QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// The contract dialog is run on three contracts, two that can be invoiced and one, C9, whose
// period of 9 is refused, so a normal run reports the refused contract first and then asks to
// generate two invoices. The constructor also sets the company's cash payment code, without which
// the dialog goes no further. apri prepares causal, series and first number 5 before the test's
// callback takes over, and the outcome is read from the messages, the global result and the plan.
class DialogoContratti : public AziendaVendite {
protected:
    DialogoContratti()
    {
        TestCompany::clearTable(u"Contratti periodici"_s);
        TestCompany::clearTable(u"Causali di Magazzino"_s);
        aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"002"_s}, {u"Descrizione Causale"_s, u"Fatture da contratti"_s},
                                             {u"Controparte"_s, u"C"_s}});
        // Contracts start on the first of the current month, so they fall due in the month the
        // test is run and not on a fixed date.
        const QDate primo(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        for (auto [codice, cliente, periodicita] : {std::tuple("C1", "000001", 2), std::tuple("C2", "000002", 2),
                                                    std::tuple("C9", "000003", 9)})
            aggiungi(u"Contratti periodici"_s,
                     {{u"Codice contratto"_s, QString::fromLatin1(codice)}, {u"Codice Cliente"_s, QString::fromLatin1(cliente)},
                      {u"Data contratto"_s, primo}, {u"Data attivazione"_s, primo},
                      {u"Scadenza contratto"_s, qint64(periodicita)}, {u"Tipo rate"_s, qint64(0)}, {u"Disdetto"_s, false}});
        pagamentoContanti(u"001"_s);
    }
    void pagamentoContanti(const QString &codice)
    {
        // There is no WHERE, so the code goes to every row of the table; a null string joins as
        // empty text and blanks the code.
        db.Execute(u"UPDATE [Tabella Azienda] SET [Codice pagamento contanti] = '"_s + codice + u"'"_s);
    }
    void apri(const std::function<void(frmFattureContratti *)> &azione)
    {
        forms::QuandoModale(u"frmFattureContratti"_s, [&](forms::Form *f) {
            auto *d = static_cast<frmFattureContratti *>(f);
            attiva(d);
            d->dati.txtCodiceCausale->setText(u"002"_s);
            d->dati.ControllaCausale();
            // Set after the causal check, so that these values stand over what the check may
            // propose.
            d->dati.txtSerieDoc->setText(u" "_s);
            d->dati.txtNumeroDoc->setText(u"5"_s);
            prompter.clear();
            azione(d);
            if (f->isLoaded())
                f->Unload();
        });
        forms::CreaFinestra(u"frmFattureContratti"_s)->ShowModal();
        forms::AnnullaQuandoModale();
    }
};

TEST_F(DialogoContratti, ConfirmedRunWritesThePlan)
{
    VariabiliGlobali::RisultatoGenerazione = 0;
    apri([&](frmFattureContratti *d) {
        digita(d->txtCodicePagamento, u""_s);
        // Answers are used in the order queued: OK for the report of the refused contract, Yes for
        // the question. Swapping them would answer the wrong message.
        prompter.answer(forms::vbOK);
        prompter.answer(forms::vbYes);
        clicca(d->cmdOk);
        EXPECT_EQ(prompter.prompts(), (QStringList{u"Contratti non elaborati: periodicità o tipo di rate non validi.\rC9 (000003)"_s,
                                                   u"Possono essere generate n. 2 fatture.\rProcede con la loro generazione?"_s}));
    });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 1);
    const auto righe = FunzioniComuni::LeggiPianoFattureContratti();
    // Three contracts less C9 give two rows, numbered 5 and 6 from the first number set in apri.
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].numero, u"5"_s);
    EXPECT_EQ(righe[0].codiceContratto, u"C1"_s);
    EXPECT_EQ(righe[1].numero, u"6"_s);
    EXPECT_EQ(righe[1].codiceCliente, u"000002"_s);
    EXPECT_EQ(righe[1].causale, u"002"_s);
    const QDate oggi = QDate::currentDate();
    // The reference date is the last day of the current month: in February 2025 it would be
    // 28/02/2025.
    EXPECT_EQ(righe[1].dataRiferimento, QDate(oggi.year(), oggi.month(), oggi.daysInMonth()).toString(u"dd/MM/yyyy"_s));
}

TEST_F(DialogoContratti, CashPaymentRequiredAndCloseBoxGivesNothing)
{
    // Blanked before the dialog opens, undoing what the constructor set.
    pagamentoContanti(QString());
    VariabiliGlobali::RisultatoGenerazione = 1;   // an earlier run
    apri([&](frmFattureContratti *d) {
        clicca(d->cmdOk);
        // This is the only message: the refused contract C9 is not reported, so the run stopped
        // before walking the contracts.
        EXPECT_EQ(prompter.prompts(),
                  QStringList{u"Impostare in paramentri azienda il 'Codice di pagamento contanti', impossibile continuare."_s});
        d->close();
    });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
}

TEST_F(DialogoContratti, DecliningProposesTheNumberAgain)
{
    apri([&](frmFattureContratti *d) {
        d->chkTipoFatturazione->setChecked(false);
        // The report of C9 still comes first, so its OK must be queued ahead of the No.
        prompter.answer(forms::vbOK);
        prompter.answer(forms::vbNo);
        clicca(d->cmdOk);
        EXPECT_TRUE(d->isVisible());
        // The 5 set in apri is gone: declining replaces a number set by hand with the proposed
        // one.
        EXPECT_EQ(d->dati.txtNumeroDoc->text(), u"1"_s);   // from the numbering again
        clicca(d->cmdAnnulla);
    });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
}

} // namespace
