// The list of generated invoices: its lines from a plan and from all invoices,
// opening an invoice in the window it drives (a fake sales-document window
// here), and the batch print: the layout chosen by name, the window's
// questions given back on every way out, the counts told, a failing invoice
// stopping the job with the invoices drawn before it delivered.
#include "PianiGenerazione.h"
#include "Campi.h"
#include "clsTiplex.h"
#include "differite.h"
#include "frmFattureGenerate.h"
#include "stampe.h"
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;
namespace fg = FattureGenerate;

namespace {

// The sales-document window as the list sees it: records what it is asked,
// draws one text per invoice, answers the results it is given.
class DocumentoFintoFrmFattureGenerate : public fg::DocumentoGuidato {
public:
    QStringList aperte;        // "series/number" of every opening
    QStringList procedure;     // the layouts run
    QString tipoStampa = u"STAMPA FATTURE STANDARD"_s;
    QVector<int> esiti;        // by print, 0 when missing
    bool noPrompt = false, temporanei = false;
    int scadenze = 0, provvigioni = 0;
    QString aperta;

    bool ApriFattura(const fg::Chiave &c) override
    {
        aperta = c.serie + u'/' + c.numero;
        aperte << aperta;
        return true;
    }
    void setNoPrompt(bool v) override { noPrompt = v; }
    void AzzeraContatori() override { scadenze = provvigioni = 0; }
    int ScadenzeAgg() const override { return scadenze; }
    int ProvvigioniAgg() const override { return provvigioni; }
    bool PuntandoSuArchiviTemporanei() const override { return temporanei; }
    QString TipoStampa() override { return tipoStampa; }
    int Stampa(const QString &procedura, clsTiplex &lavoro) override
    {
        EXPECT_TRUE(noPrompt);
        const int esito = esiti.value(procedure.size(), 0);
        procedure << procedura;
        lavoro.setCurrentX(10);
        lavoro.setCurrentY(10);
        lavoro.DrawText(u"Fattura "_s + aperta);
        if (esito == 0) {
            scadenze += 3;
            provvigioni += 1;
        }
        return esito;
    }
};

class ListaFatture : public AziendaVendite {
protected:
    ListaFatture()
    {
        db.Execute(u"UPDATE [Tabella Azienda] SET [Tipo foglio stampa fatture] = 'B'"_s);
        const QVector<FunzioniComuni::RigaFatturaDifferita> piano = {
            {u"12"_s, u"A"_s, u"31/01/2025"_s, u"5"_s, u"A"_s, u"10/01/2025"_s, u"010"_s, u"Vendita"_s},
            {u"12"_s, u"A"_s, u"31/01/2025"_s, u"7"_s, u"A"_s, u"12/01/2025"_s, u"010"_s, u"Vendita"_s},
            {u"12"_s, u"B"_s, u"31/01/2025"_s, u"8"_s, u"A"_s, u"12/01/2025"_s, u"010"_s, u"Vendita"_s},
            {u"13"_s, u" "_s, u"31/01/2025"_s, u"9"_s, u"A"_s, u"12/01/2025"_s, u"010"_s, u"Vendita"_s},
        };
        FunzioniComuni::ScriviPiano(FunzioniComuni::PercorsoPiano(FunzioniComuni::TipoPiano::FattureDifferite), piano);
        aggiungi(u"Fatture"_s, {{u"Numero"_s, qint64(12)}, {u"Serie"_s, u"A"_s}, {u"Data"_s, QDate(2025, 1, 31)},
                                {u"Tipo cli/for"_s, u"C"_s}, {u"Codice Cliente"_s, u"000001"_s},
                                {u"Ragione Sociale"_s, u"ROSSI SPA"_s}});
        lista = static_cast<frmFattureGenerate *>(forms::CreaFinestra(u"frmFattureGenerate"_s));
        lista->Load();
        auto d = std::make_unique<DocumentoFintoFrmFattureGenerate>();
        doc = d.get();
        lista->setFormChiamante(std::move(d));
        lista->CaricaFattureGenerate();
    }
    QStringList righe() const
    {
        QStringList r;
        for (int i = 0; i < lista->lstFattureGenerate->count(); ++i)
            r << lista->lstFattureGenerate->item(i)->text();
        return r;
    }

    frmFattureGenerate *lista = nullptr;
    DocumentoFintoFrmFattureGenerate *doc = nullptr;
    StampanteRegistrata stampante;
};

TEST_F(ListaFatture, LinesOfThePlanAndOfAllInvoicesOpenTheirInvoice)
{
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], u"    12/A 31/01/2025 "_s + u"C 000001 ROSSI SPA"_s.leftJustified(40));
    EXPECT_EQ(r[1].left(8), u"    12/B"_s);
    EXPECT_EQ(r[2].left(8), u"    13  "_s);
    EXPECT_EQ(r[2].mid(20).trimmed(), QString());   // not in "Fatture"

    lista->cmdApri_Click();                          // nothing selected: nothing
    EXPECT_TRUE(doc->aperte.isEmpty());
    lista->lstFattureGenerate->setCurrentRow(2);
    lista->cmdApri_Click();
    lista->lstFattureGenerate->setCurrentRow(0);
    lista->cmdApri_Click();
    EXPECT_EQ(doc->aperte, (QStringList{u"/13"_s, u"A/12"_s}));

    lista->CaricaTutteFatture();
    EXPECT_EQ(righe(), QStringList{u"    12A 31/01/2025 "_s + u"000001 ROSSI SPA"_s.leftJustified(40)});
    lista->lstFattureGenerate->setCurrentRow(0);
    lista->cmdApri_Click();
    EXPECT_EQ(doc->aperte.last(), u"A/12"_s);

    TestCompany::clearTable(u"Fatture"_s);
    lista->CaricaTutteFatture();
    EXPECT_EQ(prompter.prompts(), QStringList{u"Archivio vuoto."_s});

    FunzioniComuni::CancellaPiano(FunzioniComuni::TipoPiano::FattureContratti);
    lista->CaricaFattureGenerateDaContratti();
    EXPECT_EQ(lista->Caption(), u"Riepilogo fatture da contratti in scadenza"_s);
    EXPECT_TRUE(righe().isEmpty());
}

TEST_F(ListaFatture, TheLayoutIsChosenByItsName)
{
    const struct { const char *tipo, *procedura; } casi[] = {
        {"STAMPA FATTURE PERSONALIZZATA", "Stampa_Fatture_Personalizzata"}, {"STAMPA FATTURE MASTER", "Stampa_Fatture_Master"},
        {"STAMPA FATTURE TREVASCO", "Stampa_Fatture_Trevasco"},             {"STAMPA FATTURE BEVANDE", "Stampa_Fatture_Bevande"},
        {"STAMPA FATTURE PARAMETRICA", "Stampa_Fatture_Parametrica"},       {"STAMPA FATTURE ZORVEL", "Stampa_Fatture_Zorvel"},
        {"STAMPA FATTURE TENDAGGI", "Stampa_Fatture_Tendaggi"},             {"STAMPA FATTURE STANDARD", "Stampa_Fatture_Standard"},
        {"", "Stampa_Fatture_Standard"},                                     {"ALTRO", "Stampa_Fatture_Standard"},
    };
    for (const auto &c : casi) {
        doc->procedure.clear();
        doc->tipoStampa = QString::fromLatin1(c.tipo);
        lista->lstFattureGenerate->clearSelection();
        lista->lstFattureGenerate->item(1)->setSelected(true);
        scegliStampante();
        prompter.clear();
        EXPECT_TRUE(lista->Stampa_Automatica(true)) << c.tipo;
        EXPECT_EQ(doc->procedure, QStringList{QString::fromLatin1(c.procedura)}) << c.tipo;
    }
}

TEST_F(ListaFatture, BatchPrintGivesTheQuestionsBackOnEveryWayOut)
{
    // Printed whole: one job of three pages, the counts told.
    scegliStampante();
    EXPECT_TRUE(lista->Stampa_Automatica(false));
    EXPECT_FALSE(doc->noPrompt);
    ASSERT_EQ(stampante.stampe.size(), 1);
    EXPECT_EQ(stampante.stampe[0].pageCount(), 3);
    EXPECT_EQ(doc->aperte, (QStringList{u"A/12"_s, u"B/12"_s, u"/13"_s, u"/13"_s}));   // the last opened again
    EXPECT_EQ(prompter.prompts(), QStringList{u"Aggiunte n. 9 scadenze.\rAggiunte n. 3 provvigioni.\r\rElaborazione completata con successo."_s});
    EXPECT_EQ(lista->pnlMessaggi->Pannello(), u"Elaborazione completata."_s);

    // Only the selected ones, in list order.
    doc->procedure.clear();
    doc->aperte.clear();
    lista->lstFattureGenerate->clearSelection();
    lista->lstFattureGenerate->item(2)->setSelected(true);
    lista->lstFattureGenerate->item(0)->setSelected(true);
    prompter.clear();
    scegliStampante();
    EXPECT_TRUE(lista->Stampa_Automatica(true));
    EXPECT_EQ(doc->procedure.size(), 2);
    EXPECT_EQ(doc->aperte.mid(0, 2), (QStringList{u"A/12"_s, u"/13"_s}));
    EXPECT_EQ(stampante.stampe.last().pageCount(), 2);
    stampante.stampe.clear();
    stampante.stampe << printer::Document{};

    // Cancelled at the destination: nothing printed, questions back.
    prompter.clear();
    scegliStampante(false);
    EXPECT_FALSE(lista->Stampa_Automatica(false));
    EXPECT_FALSE(doc->noPrompt);
    EXPECT_EQ(stampante.stampe.size(), 1);

    // On the temporary archives of a trial run: no counts told.
    doc->temporanei = true;
    prompter.clear();
    scegliStampante();
    EXPECT_TRUE(lista->Stampa_Automatica(false));
    EXPECT_TRUE(prompter.prompts().isEmpty());

    // The third fails: the two drawn before it go out, the failed one named.
    doc->temporanei = false;
    doc->procedure.clear();
    doc->esiti = {0, 0, 2};
    prompter.clear();
    scegliStampante();
    EXPECT_FALSE(lista->Stampa_Automatica(false));
    EXPECT_FALSE(doc->noPrompt);
    ASSERT_EQ(stampante.stampe.size(), 3);
    EXPECT_EQ(stampante.stampe[2].pageCount(), 2);
    // The failure told first, the counts without a success.
    EXPECT_EQ(prompter.prompts(), (QStringList{u"Errore non gestito.\rFattura n. 13   31/01/2025"_s,
                                               u"Aggiunte n. 6 scadenze.\rAggiunte n. 2 provvigioni."_s}));

    // A refusal inside a layout (the page check) stops silently.
    doc->procedure.clear();
    doc->esiti = {0, 1};
    prompter.clear();
    scegliStampante();
    EXPECT_FALSE(lista->Stampa_Automatica(false));
    EXPECT_EQ(doc->procedure.size(), 2);
    EXPECT_EQ(stampante.stampe[3].pageCount(), 1);
    EXPECT_FALSE(doc->noPrompt);
}

} // namespace

namespace {

// "Print the selected lines" with none selected: the clerk is told, and no
// job starts: no destination asked, no invoice opened, nothing delivered.
TEST_F(ListaFatture, PrintingTheSelectedLinesWithNoneSelectedStartsNoJob)
{
    lista->lstFattureGenerate->clearSelection();
    lista->lstFattureGenerate->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    bool chiesta = false;
    nelDialogo([&chiesta](QDialog *d) {
        chiesta = true;
        d->reject();
    });
    prompter.clear();
    EXPECT_FALSE(lista->Stampa_Automatica(true));
    QApplication::processEvents();
    EXPECT_FALSE(chiesta) << "the print destination was asked";
    EXPECT_EQ(prompter.prompts(), QStringList{u"Nessuna fattura selezionata."_s});
    EXPECT_EQ(prompter.shown[0].title, u"Riepilogo fatture differite generate"_s);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(stampante.stampe.isEmpty());
    EXPECT_TRUE(doc->aperte.isEmpty());
    EXPECT_FALSE(doc->noPrompt);
    EXPECT_EQ(lista->pnlMessaggi->Pannello(), QString());

    // Printed whole, the same list prints every line.
    scegliStampante();
    EXPECT_TRUE(lista->Stampa_Automatica(false));
    ASSERT_EQ(stampante.stampe.size(), 1);
    EXPECT_EQ(stampante.stampe[0].pageCount(), 3);
}

} // namespace
