// The deferred-invoicing dialog driven as the user does: the result it leaves
// for the generating window (confirmed, declined, cancelled, closed by its
// close box), the plan it writes, and the range checks before any scan.
#include "PianiGenerazione.h"
#include "VariabiliGlobali.h"
#include "differite.h"
#include "frmFatturaDifferita.h"
#include "support/Processo.h"
#include "support/PrompterConAzione.h"
#include <QFile>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The deferred-invoicing dialog is run against three delivery notes, numbered 5, 6 and 7, and
// judged by what it leaves behind: the global result, the plan file and the messages. apri opens
// it modally, sets causal, series and first number, then hands it to the test's callback, so a
// test starts from a dialog ready for Ok. The result is 1 for a definitive run, 2 for a trial and
// 0 when nothing was confirmed. The global and the plan file can hold values from before, so tests
// preset or remove them where that matters.
class DialogoDifferite : public AziendaVendite {
protected:
    DialogoDifferite()
    {
        // Notes and causals are cleared first, so the counts in the messages depend only on the
        // rows added here.
        TestCompany::clearTable(u"Documenti di trasporto"_s);
        TestCompany::clearTable(u"Causali di Magazzino"_s);
        aggiungi(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, u"010"_s}, {u"Descrizione Causale"_s, u"Vendita differita"_s},
                                             {u"Controparte"_s, u"C"_s}, {u"Serie Proposta"_s, u"D"_s}});
        for (qint64 n : {5, 6, 7}) {
            Ddt d;
            d.numero = n;
            d.data = QDate::currentDate();
            scriviDdt(d);
        }
    }

    // Opens the dialog modally; `azione` drives it with the causal set.
    void apri(const std::function<void(frmFatturaDifferita *)> &azione)
    {
        // The callback captures by reference, which holds because this function stays on the stack
        // until ShowModal returns; the cancel after ShowModal keeps an unused callback from being
        // left for a later dialog.
        forms::QuandoModale(u"frmFatturaDifferita"_s, [&](forms::Form *f) {
            auto *d = static_cast<frmFatturaDifferita *>(f);
            attiva(d);
            d->dati.txtCodiceCausale->setText(u"010"_s);
            // Text set by program is followed by an explicit check of the causal. Series and
            // number come after it, so the blank series and the 1 stand in place of the series D
            // this causal proposes.
            d->dati.ControllaCausale();
            d->dati.txtSerieDoc->setText(u" "_s);
            d->dati.txtNumeroDoc->setText(u"1"_s);
            // Drops messages raised while the dialog was being prepared, so tests compare only
            // those of their own steps.
            prompter.clear();
            azione(d);
            // A test may already have closed the dialog by its close box or its cancel button.
            if (f->isLoaded())
                f->Unload();
        });
        forms::CreaFinestra(u"frmFatturaDifferita"_s)->ShowModal();
        forms::AnnullaQuandoModale();
    }
    static QString piano() { return FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureDifferite); }
};

TEST_F(DialogoDifferite, ConfirmedDefinitiveAndTrialRuns)
{
    // Both kinds of run ask the same question and write the same plan; only the result code tells
    // them apart.
    for (const auto &[definitiva, risultato] : {std::pair(true, 1), std::pair(false, 2)}) {
        // Removed before each pass, so the rows read later cannot come from the pass before.
        QFile::remove(piano());
        // The structured binding is copied into a variable of the lambda's own, because capturing
        // such a name directly is not allowed before C++20.
        apri([&, definitiva = definitiva](frmFatturaDifferita *d) {
            (definitiva ? d->optDefinitiva : d->optProva)->setChecked(true);
            // The answer is queued before the click, since the question is asked while the click
            // is still being handled.
            prompter.answer(forms::vbYes);
            clicca(d->cmdOk);
            EXPECT_EQ(prompter.prompts(), QStringList{u"Possono essere generate n. 3 fatture.\rProcede con la loro generazione?"_s});
        });
        EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, risultato);
        const auto righe = FunzioniComuni::LeggiPianoFattureDifferite();
        ASSERT_EQ(righe.size(), 3);
        // Numbering starts from the 1 set in apri and goes up by one per invoice: 1, 2, 3.
        EXPECT_EQ(righe[0].numero, u"1"_s);
        EXPECT_EQ(righe[2].numero, u"3"_s);
        EXPECT_EQ(righe[0].descrizioneCausale, u"Vendita differita"_s);
    }
    // The dialog only plans: even after the definitive run the three notes keep state 0.
    EXPECT_EQ(statiDdt().values(), (QList<int>{0, 0, 0}));
}

// Another program of the user writes the plan of its own scan while this one
// asks whether to generate: the answer Yes generates from this scan's plan.
TEST_F(DialogoDifferite, AnotherProgramsScanMeanwhileLeavesThisOnesPlan)
{
    PrompterConAzione domande;
    QString domanda;
    // Starts at -1 so that a process that was not started differs from one that wrote its plan (0)
    // or failed to (1).
    int altroPiano = -1;
    apri([&](frmFatturaDifferita *d) {
        d->optDefinitiva->setChecked(true);
        // Runs when the question comes up, after this scan has been made and before the Yes is
        // given, which is the moment when two plans could be mixed.
        domande.allaProssimaDomanda = [&] {
            altroPiano = inAltroProcesso([] {
                // Invoice 40 from note 99 matches nothing in this test's data, so it would stand
                // out if it were read back.
                const FunzioniComuni::RigaFatturaDifferita altra{u"40"_s, u" "_s, u"31/01/2025"_s, u"99"_s, u" "_s, u"10/01/2025"_s, u"010"_s, u"Vendita"_s};
                return FunzioniComuni::ScriviPiano(piano(), QVector<FunzioniComuni::RigaFatturaDifferita>{altra}) ? 0 : 1;
            });
        };
        domande.answer(forms::vbYes);
        clicca(d->cmdOk);
        // With no message the index is -1, for which value() gives an empty string and the
        // comparison fails cleanly.
        domanda = domande.prompts().value(domande.prompts().size() - 1);
    });
    EXPECT_EQ(domanda, u"Possono essere generate n. 3 fatture.\rProcede con la loro generazione?"_s);
    // Asserted, because without the other program's plan written the checks that follow would
    // prove nothing.
    ASSERT_EQ(altroPiano, 0);
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 1);
    QStringList ddt;
    // Number and note are joined to check the pairing as well as the count; the other plan would
    // show as 40/99.
    for (const auto &r : FunzioniComuni::LeggiPianoFattureDifferite())
        ddt << r.numero + u'/' + r.numeroDdt;
    EXPECT_EQ(ddt, (QStringList{u"1/5"_s, u"2/6"_s, u"3/7"_s}));
}

TEST_F(DialogoDifferite, DeclinedCancelledOrClosedLeavesNoResult)
{
    // Preset to a value other than 0, so that the 0 expected at the end must have been written by
    // the dialog.
    VariabiliGlobali::RisultatoGenerazione = 1;   // an earlier definitive run
    scriviFatturaUsata(1, u" "_s);
    apri([&](frmFatturaDifferita *d) {
        prompter.answer(forms::vbNo);
        clicca(d->cmdOk);
        // Answering No does not close the dialog; the clerk can change the fields and try again.
        EXPECT_TRUE(d->isLoaded());
        EXPECT_EQ(d->dati.txtNumeroDoc->text(), u"1"_s);   // proposed again from the numbering
        EXPECT_EQ(FunzioniComuni::LeggiPianoFattureDifferite().size(), 3);   // the plan of the scan stays
        d->close();                                        // the close box
    });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
    EXPECT_EQ(statiDdt().values(), (QList<int>{0, 0, 0}));

    // The same check for the cancel button, starting this time from the result of a trial run.
    VariabiliGlobali::RisultatoGenerazione = 2;
    apri([&](frmFatturaDifferita *d) { clicca(d->cmdAnnulla); });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
}

// Past invoice 99999 the proposed first number keeps its sixth digit, and
// so does the first free one past the invoices of the series: five digits
// would cut 100000 into 10000, another invoice.
TEST_F(DialogoDifferite, TheProposedNumberKeepsItsSixthDigit)
{
    TestCompany::clearTable(u"Numerazione Progressiva"_s);
    // The causal proposes series D.
    aggiungi(u"Numerazione Progressiva"_s, {{u"Tipo di Documento"_s, u"FI"_s}, {u"Serie"_s, u"D"_s}, {u"Numero Documento"_s, 99999}});
    scriviFatturaUsata(100000, u"D"_s);
    apri([&](frmFatturaDifferita *d) {
        // apri leaves a blank series; D is needed to meet both the numbering row and the invoice
        // already there.
        d->dati.txtSerieDoc->setText(u"D"_s);
        d->dati.txtNumeroDoc->clear();
        // The proposal is made when the empty field gets the focus, hence the clear before it.
        d->dati.txtNumeroDoc->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(d->dati.txtNumeroDoc->text(), u"100000"_s);
        // Leaving the field looks for a free number: 100000 is taken, so it moves on to 100001,
        // and three notes then give 100001 to 100003.
        QTest::keyClick(d->dati.txtNumeroDoc, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(d->dati.txtNumeroDoc->text(), u"100001"_s) << "past the invoice already there";
        d->optDefinitiva->setChecked(true);
        prompter.answer(forms::vbYes);
        clicca(d->cmdOk);
    });
    const auto righe = FunzioniComuni::LeggiPianoFattureDifferite();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].numero, u"100001"_s);
    EXPECT_EQ(righe[2].numero, u"100003"_s);
}

TEST_F(DialogoDifferite, RangeChecksAndEmptyScans)
{
    // Removed so that the plan's absence, and later its presence, can be put down to this dialog.
    QFile::remove(piano());
    apri([&](frmFatturaDifferita *d) {
        // From 20 to 10 is refused before the scan.
        digita(d->txtDaCodCli, u"20"_s);
        digita(d->txtACodCli, u"10"_s);
        clicca(d->cmdOk);
        EXPECT_EQ(prompter.prompts(), QStringList{u"Valore inferiore al precedente."_s});
        EXPECT_FALSE(QFile::exists(piano()));   // nothing scanned, no plan

        prompter.clear();
        digita(d->txtDaCodCli, u"2"_s);
        // An empty upper limit becomes the highest code, 999999, and the lower one is padded, 2 to
        // 000002. No note belongs to a customer in that range, so the scan runs and finds nothing.
        digita(d->txtACodCli, u""_s);
        clicca(d->cmdOk);
        EXPECT_EQ(d->txtDaCodCli->text(), u"000002"_s);
        EXPECT_EQ(d->txtACodCli->text(), u"999999"_s);
        EXPECT_EQ(prompter.prompts(), QStringList{u"Nessun documento da elaborare."_s});
        EXPECT_TRUE(QFile::exists(piano()));    // created by the scan, empty
        EXPECT_TRUE(FunzioniComuni::LeggiPianoFattureDifferite().isEmpty());

        prompter.clear();
        digita(d->txtDaCodCli, u""_s);
        // The notes end at 7, so starting from 8 leaves none; this case has a message of its own,
        // different from the one for the customer range.
        digita(d->txtDaNumDDT, u"8"_s);
        clicca(d->cmdOk);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Archivio vuoto."_s);
        EXPECT_EQ(prompter.shown[0].title, u"Fattura differita - Comando "_s);

        prompter.clear();
        // The note range is still the empty one, yet the message is about the causal: that check
        // comes before the scan.
        d->dati.txtCodiceCausale->clear();
        clicca(d->cmdOk);
        EXPECT_EQ(prompter.prompts(), QStringList{u"Il codice causale di magazzino e' un campo obbligatorio!"_s});
        clicca(d->cmdAnnulla);
    });
    EXPECT_EQ(VariabiliGlobali::RisultatoGenerazione, 0);
}

} // namespace
