// The frame every invoice layout runs around its drawing, driven with a fake
// document window: destination, save and its question, first-print
// maturities, review window, printed flag, reset; the batch's shared job.
#include "FinestraScadenzeDocumento.h"
#include "fixture.h"
#include "forms.h"

namespace {

using namespace Qt::Literals::StringLiterals;
using docprint::Esito;

// The maturities window as the prints open it: what it was given.
struct Revisione {
    QString tipoCliFor, codice;
    int volte = 0;
};
// Kept outside the window because the prints create it through the registered factory and it is
// unloaded before the test can look at it. It must be reset before each use, since volte only
// grows.
Revisione revisione;

// Stands in for the maturities window in both its roles: the form that is shown and the interface
// the prints fill in. It keeps only the counterpart's type and code and counts how often its
// header is filled; the other calls do nothing.
class ScadenzeFinte : public forms::Form, public FunzioniComuni::FinestraScadenzeDocumento {
public:
    ScadenzeFinte() : forms::Form(u"frmScadenzeDocumento"_s) {}
    forms::Form &Finestra() override { return *this; }
    void ImpostaValoriCampiTestata(const QString &, const QString &tipoCliFor, const QString &codice, const QDate &,
                                   const vb::Variant &, const QString &, vb::Currency, const std::optional<QString> &,
                                   std::optional<double>, const std::optional<QString> &, const std::optional<QString> &,
                                   const std::optional<QString> &, std::optional<vb::Currency>,
                                   std::optional<vb::Currency>, std::optional<vb::Currency>,
                                   std::optional<vb::Currency>, const vb::Variant &) override
    {
        revisione.tipoCliFor = tipoCliFor;
        revisione.codice = codice;
        ++revisione.volte;
    }
    void ImpostaStatoCampoTestata(bool) override {}
    void CaricaScadenze(const QString &, const QString &, const QDate &, const vb::Variant &, const QString &,
                        bool) override {}
};

class Protocollo : public StampaFatture {
protected:
    // The fake has to be registered before any print can ask for the window by name. The modal
    // handler unloads it at once, so no test waits for a user to close it.
    void SetUp() override
    {
        StampaFatture::SetUp();
        revisione = {};
        forms::RegistraFinestra(u"frmScadenzeDocumento"_s, [] { return new ScadenzeFinte; });
        forms::QuandoModale(u"frmScadenzeDocumento"_s, [](forms::Form *f) { f->Unload(); });
        f.doc = fatturaDiProva(u"FATTURA"_s, 3);
    }
    // The handler and the factory are registered by name outside the fixture, so both are removed
    // here; otherwise the fake would be left for the tests that follow.
    void TearDown() override
    {
        forms::AnnullaQuandoModale();
        forms::RegistraFinestra(u"frmScadenzeDocumento"_s, {});
        StampaFatture::TearDown();
    }
    // A batch: no dialogs, the job passed in.
    Esito inLotto(const QString &procedura, clsTiplex &t)
    {
        // The flag stays in f.doc after the call: a test that wants the dialogs afterwards needs a
        // new document. The job remains the caller's, and so does the decision to end it.
        f.doc.Stato.NoPrompt = true;
        return docprint::StampaProcedura(procedura, f, &t);
    }

    // The fake window logs the protocol's calls in chiamate, in order, and the log grows across
    // prints until it is cleared. Its salva and generato switches decide whether the save and the
    // maturities succeed.
    FinestraFinta f;
};

// The destination is asked before the save, so cancelling there must leave the log empty as well
// as the printer.
TEST_F(Protocollo, DestinazioneAnnullataNonSalvaNulla)
{
    Copione copione;
    copione.poi(pagine::annulla());
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Standard"_s, f), Esito::Annullato);
    EXPECT_TRUE(f.chiamate.isEmpty());
    EXPECT_TRUE(stampante.stampe.empty());
}

// Both halves share one window and a save that fails; only the answer to the question differs. No
// gives Annullato, not Fallito, because the user made the choice.
TEST_F(Protocollo, SalvataggioFallito)
{
    f.salva = false;
    {   // No: nothing printed, nothing written, the document stays.
        // The answer is queued before the print starts, since the question is asked and answered
        // inside StampaProcedura.
        prompter.answer(forms::vbNo);
        Copione copione;
        copione.poi(pagine::allaStampante());
        EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Standard"_s, f), Esito::Annullato);
        EXPECT_EQ(f.chiamate, QStringList{u"Salva"_s});
        EXPECT_TRUE(stampante.stampe.empty());
        EXPECT_TRUE(Messaggio(prompter, 0,
                              u"Ho avuto problemi durante il salvataggio dei dati del documento! \rVuoi che continuo con il processo di stampa?"_s,
                              forms::vbYesNo | forms::vbExclamation, u"Fatture immediate - Comando stampa"_s));
    }
    {   // Yes: printed as shown, but no maturities, no flag, no reset.
        // The log still holds the first half's Salva; without clearing it the comparison below
        // would see two.
        f.chiamate.clear();
        prompter.answer(forms::vbYes);
        Copione copione;
        copione.poi(pagine::allaStampante());
        EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Standard"_s, f), Esito::Stampato);
        EXPECT_EQ(f.chiamate, QStringList{u"Salva"_s});
        EXPECT_EQ(stampante.stampe.size(), 1u);
        EXPECT_EQ(revisione.volte, 0);
    }
}

// Checks which calls each procedure makes and in what order. Genera belongs to the first print: a
// document already printed goes from Salva straight to the closing calls, and on the Master it
// skips Verifica too.
TEST_F(Protocollo, DeviazioniPerProcedura)
{
    struct Caso {
        const char *procedura, *docVe;
        bool stampato;
        QStringList chiamate;
    };
    // The closing calls shared by most cases. The list is appended where the ending is the usual
    // one, and written out where Stampata is left out or Serie takes the place of SerieNumero.
    const QStringList fine = {u"Stampata"_s, u"Azzera"_s, u"SerieNumero"_s};
    // On the Master and the beverages form a deferred invoice is neither given maturities nor
    // flagged, while the Zorvel form does both and recalculates first with CalcolaScadenze. An
    // unknown procedure name follows the same calls as the standard layout.
    const Caso casi[] = {
        {"Stampa_Fatture_Standard", "FATTURA DIFFERITA", false, QStringList{"Salva", "Genera"} + fine},
        {"Stampa_Fatture_Standard", "NOTA CREDITO", true, QStringList{"Salva"} + fine},
        {"Stampa_Fatture_Master", "FATTURA DIFFERITA", false, {"Verifica", "Salva", "Azzera", "SerieNumero"}},
        {"Stampa_Fatture_Master", "FATTURA", false, QStringList{"Verifica", "Salva", "Genera"} + fine},
        {"Stampa_Fatture_Master", "FATTURA", true, QStringList{"Salva"} + fine},
        {"Stampa_Fatture_Zorvel", "FATTURA DIFFERITA", false, QStringList{"Verifica", "Salva", "CalcolaScadenze", "Genera"} + fine},
        {"Stampa_Fatture_Bevande", "FATTURA DIFFERITA", false, {"Verifica", "Salva", "Azzera", "SerieNumero"}},
        {"Stampa_Fatture_Tendaggi", "NOTA CREDITO", false, QStringList{"Verifica", "Salva", "Genera"} + fine},
        {"Stampa_Fatture_Trevasco", "FATTURA ACCOMPAGNATORIA", false, QStringList{"Verifica", "Salva", "Genera"} + fine},
        {"Stampa_Fatture_Parametrica", "FATTURA DIFFERITA", false, {"Salva", "Genera", "Stampata", "Azzera", "Serie"}},
        {"Nessuna_Stampa", "FATTURA", false, QStringList{"Salva", "Genera"} + fine},
    };
    for (const Caso &c : casi) {
        clsTiplex t;
        // A new document for each case, so the printed flag of one does not reach the next; the
        // log and the job start empty for the same reason.
        f.doc = fatturaDiProva(QString::fromLatin1(c.docVe), 3);
        f.doc.Stato.Stampato = c.stampato;
        f.chiamate.clear();
        EXPECT_EQ(inLotto(QString::fromLatin1(c.procedura), t), Esito::Stampato) << c.procedura;
        EXPECT_EQ(f.chiamate, c.chiamate) << c.procedura << " " << c.docVe << " " << c.stampato;
        EXPECT_GE(t.Documento().pageCount(), 1);
    }
    // Looked at once, after the loop: a single notice, spooled print or review in any of the cases
    // is enough to fail.
    EXPECT_TRUE(prompter.shown.isEmpty()) << "no notice in a batch";
    EXPECT_TRUE(stampante.stampe.empty()) << "a passed job is not ended";
    EXPECT_EQ(revisione.volte, 0) << "no review in a batch";
}

// The customised form is the exception to a silent batch: it asks its destination and announces
// "Genero effetti" although NoPrompt is set. The job is still the caller's, so choosing the
// printer sends nothing to it yet.
TEST_F(Protocollo, ModuloPersonalizzatoChiedeSempre)
{
    clsTiplex t;
    Copione copione;
    copione.poi(pagine::allaStampante());
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Personalizzata"_s, t), Esito::Stampato);
    // The outer parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(f.chiamate, (QStringList{"Verifica", "Salva", "CalcolaScadenze", "Genera", "Stampata", "Azzera", "SerieNumero"}));
    EXPECT_TRUE(Messaggio(prompter, 0, u"Genero effetti"_s, forms::vbExclamation, u"Fatture immediate - Stampa"_s));
    EXPECT_TRUE(stampante.stampe.empty());
}

// The window opens only in prints with dialogs, so this test passes no job. It also opens for a
// document already printed; on the Master a deferred invoice gets it only then, and the Trevasco
// form does not open it at all.
TEST_F(Protocollo, FinestraDelleScadenze)
{
    struct Caso {
        const char *procedura, *docVe;
        bool stampato;
        const char *controparte;
        int volte;
        const char *tipo;
    };
    const Caso casi[] = {
        {"Stampa_Fatture_Standard", "FATTURA", false, "C", 1, "CL"},
        {"Stampa_Fatture_Standard", "FATTURA", false, "F", 1, "FO"},
        {"Stampa_Fatture_Standard", "NOTA CREDITO", true, "C", 1, "CL"},
        {"Stampa_Fatture_Master", "FATTURA DIFFERITA", false, "C", 0, ""},
        {"Stampa_Fatture_Master", "FATTURA DIFFERITA", true, "F", 1, "FO"},
        {"Stampa_Fatture_Trevasco", "FATTURA", false, "C", 0, ""},
    };
    for (const Caso &c : casi) {
        // Reset for each case, or volte would add up: the third case would find 3 instead of 1.
        revisione = {};
        forms::QuandoModale(u"frmScadenzeDocumento"_s, [](forms::Form *w) { w->Unload(); });
        f.doc = fatturaDiProva(QString::fromLatin1(c.docVe), 3);
        f.doc.Stato.Stampato = c.stampato;
        f.doc.Stato.TipoControparte = QString::fromLatin1(c.controparte);
        // The type alone decides the archive: C must reach the window as CL and F as FO, with the
        // same code 000001 expected in both.
        if (QString::fromLatin1(c.controparte) == u"F"_s)
            f.doc.Testi[u"txtCodiceCliente"_s] = u"000001"_s;   // a supplier of the demonstration company
        Copione copione;
        copione.poi(pagine::allaStampante());
        prompter.clear();
        EXPECT_EQ(docprint::StampaProcedura(QString::fromLatin1(c.procedura), f), Esito::Stampato) << c.procedura;
        EXPECT_EQ(revisione.volte, c.volte) << c.procedura << " " << c.docVe;
        // When the window is not expected its record stays empty, and there is no type or code to
        // compare.
        if (c.volte) {
            EXPECT_EQ(revisione.tipoCliFor, QString::fromLatin1(c.tipo));
            EXPECT_EQ(revisione.codice, u"000001"_s);
        }
    }
    forms::AnnullaQuandoModale();
}

// The missing counterpart is reported even in a batch, but as a notice only: the invoice is
// printed and flagged.
TEST_F(Protocollo, ControparteMancanteAvvisaEProsegue)
{
    clsTiplex t;
    f.doc.Testi[u"txtCodiceCliente"_s] = u"999999"_s;
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Master"_s, t), Esito::Stampato);
    EXPECT_TRUE(Messaggio(prompter, 0, u"CODICE cli/for non in archivio!"_s, forms::vbExclamation, u"Fatture immediate"_s));
    EXPECT_TRUE(f.chiamate.contains(u"Stampata"_s));
}

// A failure must cost the batch only the invoice that failed. The page and item counts taken after
// the first invoice are the measure for what has to survive the second.
TEST_F(Protocollo, ErroreInUnLottoTieneLeFattureGiaStampate)
{
    clsTiplex t;
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Standard"_s, t), Esito::Stampato);
    const int pagine = t.Documento().pageCount();
    const size_t elementi = t.Documento().pages[0].items.size();
    ASSERT_GT(elementi, 0u);

    // The second invoice fails after its drawing (its flag cannot be written).
    t.NewPage();
    // Fifty rows give the failing invoice plenty to draw, so there is something to take back.
    FinestraFinta seconda;
    seconda.doc = fatturaDiProva(u"FATTURA"_s, 50);
    seconda.doc.Stato.NoPrompt = true;
    // Throws where the flag is written, which comes after Genera and before Azzera; hence the log
    // ends at Genera and the document is not reset.
    struct Guasta : FinestraFinta {
        void Aggiorna_Stampata() override { throw vb::Errore(3260, u"Bloccato"_s); }
    } guasta;
    guasta.doc = seconda.doc;
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Standard"_s, guasta, &t), Esito::Fallito);
    EXPECT_EQ(guasta.chiamate, (QStringList{"Salva", "Genera"})) << "not flagged, not reset";
    EXPECT_TRUE(Messaggio(prompter, 0, u"Errore non gestito. Codice: 3260"_s, forms::vbCritical,
                          u"Fatture immediate - Errore!"_s));
    // The first invoice's pages are whole; the second's are gone, the job open.
    ASSERT_EQ(t.Documento().pageCount(), pagine + 1);
    EXPECT_EQ(t.Documento().pages[0].items.size(), elementi);
    // Pages count from 0, so index pagine is the page opened for the second invoice: if the first
    // took one page, this is pages[1]. It stays in the job, emptied, and the next invoice is drawn
    // on it.
    EXPECT_TRUE(t.Documento().pages[size_t(pagine)].items.empty());
    EXPECT_TRUE(t.Superficie().isOpen());

    // The next one prints on.
    f.chiamate.clear();
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Standard"_s, t), Esito::Stampato);
    EXPECT_FALSE(t.Documento().pages[size_t(pagine)].items.empty());
    EXPECT_TRUE(stampante.stampe.empty());
}

// Without a job passed in, StampaProcedura works on its own, and an error must discard it: the
// printer receives nothing although it had been chosen. The failure comes from taking the
// document's snapshot.
TEST_F(Protocollo, ErroreConUnLavoroProprioLoScarta)
{
    struct Guasta : FinestraFinta {
        docprint::DocumentoInStampa Istantanea() override { throw vb::Errore(3260, u"Bloccato"_s); }
    } guasta;
    guasta.doc = f.doc;
    Copione copione;
    copione.poi(pagine::allaStampante());
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Master"_s, guasta), Esito::Fallito);
    EXPECT_TRUE(stampante.stampe.empty());
    EXPECT_TRUE(Messaggio(prompter, 0, u"Errore non gestito"_s, forms::vbCritical, u"Fatture immediate - Errore!"_s));
}

// No destination is queued, because the missing layout has to be noticed before any question, and
// before the save. The name comes from the stock reason in the database, so the test changes it
// there.
TEST_F(Protocollo, ParametricaInesistenteSiFermaPrimaDiOgniDialogo)
{
    db.Execute(u"UPDATE [Causali di Magazzino] SET [Nome stampa parametrica] = 'NON_ESISTE' WHERE [Codice Causale] = '001'"_s);
    EXPECT_EQ(docprint::StampaProcedura(u"Stampa_Fatture_Parametrica"_s, f), Esito::Fallito);
    EXPECT_TRUE(f.chiamate.isEmpty());
    EXPECT_TRUE(Messaggio(prompter, 0, u"La stampa parametrica 'NON_ESISTE' è inesistente."_s, forms::vbCritical,
                          u"Fatture immediate"_s));
}

// The three prints must share the same window, since the sheet type is remembered in f.stampa:
// Null gives B while nothing has been remembered, then P is read from the parameter, and a later
// Null keeps that P.
TEST_F(Protocollo, FoglioNulloAllaPrimaStampaECartaBianca)
{
    // The value is written as it stands in SQL: NULL bare, a text with its own quotes, as 'P'
    // below.
    parametro(u"Tipo foglio stampa fatture"_s, u"NULL"_s);
    clsTiplex t;
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Standard"_s, t), Esito::Stampato);
    EXPECT_EQ(f.stampa.TipoFoglio, u"B"_s);
    EXPECT_TRUE(pagine::Testo(t.Documento()).contains(u"| Fattura immediata"_s)) << "the plain-paper frame's title";
    // "P" then stays for a later Null.
    parametro(u"Tipo foglio stampa fatture"_s, u"'P'"_s);
    clsTiplex t2;
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Standard"_s, t2), Esito::Stampato);
    EXPECT_EQ(f.stampa.TipoFoglio, u"P"_s);
    parametro(u"Tipo foglio stampa fatture"_s, u"NULL"_s);
    clsTiplex t3;
    inLotto(u"Stampa_Fatture_Standard"_s, t3);
    EXPECT_EQ(f.stampa.TipoFoglio, u"P"_s);
    // The title is drawn only on plain paper; its absence shows that the remembered P reached the
    // drawing, not just the field.
    EXPECT_FALSE(pagine::Testo(t3.Documento()).contains(u"| Fattura immediata"_s));
}

} // namespace

namespace {

// When the maturities cannot be written the print counts as failed: the log stops at Genera, with
// no flag and no reset, so the document can be printed again.
TEST_F(Protocollo, ScadenzeNonScritteNonStampa)
{
    clsTiplex t;
    f.generato = false;
    EXPECT_EQ(inLotto(u"Stampa_Fatture_Standard"_s, t), Esito::Fallito);
    EXPECT_EQ(f.chiamate, (QStringList{"Salva", "Genera"}));
    // The empty job is tested first because pages[0] exists only when there is a page; a page
    // without items is accepted as well.
    EXPECT_TRUE(t.Documento().isEmpty() || t.Documento().pages[0].items.empty());
}

} // namespace
