// The evasion causals window: the key and its gate, the load with the
// descriptions read from the warehouse causals, the mandatory causals in
// their order, an unknown causal saved, the steps over the table and the
// close question (a refused save keeps the window).
#include "frmCausaliEvasione.h"
#include "ordini.h"
#include <QLabel>

namespace {

// Joins the two lines of the close question, which the last test compares character by character;
// a line feed in its place would not match.
const QString CR = u"\r"_s;

// The tables are filled before any window opens. Each test then drives the window as a user would,
// through carica and the typing helpers, and reads the outcome from the controls, from the prompts
// recorded, or from the table itself through campo.
class CausaliEvasione : public Ordini {
protected:
    CausaliEvasione()
    {
        // Emptied first so that only the five codes below have a description. The unknown causal
        // test relies on 099 having none.
        TestCompany::clearTable(u"Causali di Magazzino"_s);
        for (auto [c, d] : {std::pair{"005", "ORDINE A FORNITORE"}, {"017", "EVASIONE ORDINE"}, {"011", "CARICO DA ORDINE"},
                            {"003", "DDT DA IMPEGNO"}, {"001", "FATTURA"}})
            TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, QString::fromLatin1(c)},
                                                           {u"Descrizione Causale"_s, QString::fromLatin1(d)}});
        // Each tuple is the key, then the evasion, load, delivery note and invoice causals. Keys
        // 005 and 008 are the two ends the steps must reach, while 007 and 009 are left out to
        // serve as new codes.
        for (auto [k, a, b, c, d] : {std::tuple{"005", "017", "011", "003", "001"}, {"006", "018", "012", "003", "001"},
                                     {"008", "017", "017", "017", "017"}})
            TestCompany::addRow(u"Causali Evasione"_s, {{u"Causale ord/imp"_s, QString::fromLatin1(k)},
                                                       {u"Causale evasione"_s, QString::fromLatin1(a)},
                                                       {u"Causale carico"_s, QString::fromLatin1(b)},
                                                       {u"Causale bolla"_s, QString::fromLatin1(c)},
                                                       {u"Causale fattura"_s, QString::fromLatin1(d)}});
    }
    frmCausaliEvasione *causali() { return apri<frmCausaliEvasione>(u"frmCausaliEvasione"_s); }
    // Types the key and then leaves the field, since leaving it is what pads the key and loads the
    // record. Callers read the controls straight afterwards.
    void carica(frmCausaliEvasione *f, const QString &codice)
    {
        digita(f->txtCodice, codice);
        esci(f->txtCodice);
    }
    // Reads the stored value with a query of its own, so a check does not depend on what the
    // window shows. The key must be in its padded form, such as 009; a missing record gives
    // "<nessuno>", which an empty field cannot be mistaken for.
    static QString campo(const QString &chiave, const QString &nome)
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT * FROM [Causali Evasione] WHERE [Causale ord/imp] = ?"_s, dao::dbOpenSnapshot, 0, {chiave});
        // The value is taken before the recordset is closed, and only when there is a current
        // record to read.
        const QString v = rs.Eof() ? u"<nessuno>"_s : rs(nome).Value().toString();
        rs.Close();
        return v;
    }
};

} // namespace

TEST_F(CausaliEvasione, TheKeyLoadsTheRecordWithItsDescriptions)
{
    frmCausaliEvasione *f = causali();
    EXPECT_EQ(f->Caption(), u"Causali evasione"_s);
    EXPECT_EQ(f->lblCau[0]->text(), u"Evasione ordine"_s);
    EXPECT_EQ(f->lblCau[3]->text(), u"Fattura da ordine"_s);
    // Key mode: the key, the first causal and the steps only.
    EXPECT_TRUE(f->txtCodice->isEnabled());
    EXPECT_TRUE(f->txtCodCau[0]->isEnabled());
    EXPECT_FALSE(f->txtCodCau[1]->isEnabled());
    EXPECT_TRUE(f->cmdPre->isEnabled());
    EXPECT_FALSE(f->cmdNuovo->isEnabled());

    carica(f, u"5"_s);
    EXPECT_EQ(f->txtCodice->text(), u"005"_s);
    EXPECT_FALSE(f->txtCodice->isEnabled());
    EXPECT_EQ(f->Tag(), u"DATI"_s);
    EXPECT_EQ(f->txtDescrizione->text(), u"ORDINE A FORNITORE"_s);
    const char *codici[4] = {"017", "011", "003", "001"};
    const char *descrizioni[4] = {"EVASIONE ORDINE", "CARICO DA ORDINE", "DDT DA IMPEGNO", "FATTURA"};
    // The indexes follow the table's columns: 0 evasion, 1 load, 2 delivery note, 3 invoice.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->txtCodCau[i]->text(), QLatin1String(codici[i]));
        EXPECT_EQ(f->txtDesCau[i]->text(), QLatin1String(descrizioni[i]));
    }
    EXPECT_TRUE(f->cmdCancella->isEnabled());
    EXPECT_TRUE(f->cmdRipristina->isEnabled());
    EXPECT_FALSE(f->Modificato());
    // The hint of a causal field.
    f->txtCodCau[2]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(principale.Pannello(1), u" Causale magazzino utilizzata dal programma D.d.T. da impegno."_s);

    // A code without a record: a new one, nothing to delete.
    f->Unload();
    // A new window is needed for a second key, because the key field is disabled once a record is
    // loaded.
    f = causali();
    carica(f, u"7"_s);
    EXPECT_EQ(f->txtCodice->text(), u"007"_s);
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    EXPECT_EQ(f->txtCodCau[0]->text(), QString());
}

TEST_F(CausaliEvasione, AnEmptyOrZeroKeyCannotBeLeft)
{
    frmCausaliEvasione *f = causali();
    // One window serves both values: a refused key loads nothing, so the field can still be typed
    // in.
    for (const QString &k : {QString(), u"0"_s}) {
        SCOPED_TRACE(k.toStdString());
        digita(f->txtCodice, k);
        esci(f->txtCodice);
        EXPECT_TRUE(f->txtCodice->hasFocus());
        EXPECT_NE(f->Tag(), u"DATI"_s);
    }
    // With the mouse over the key label the key can be left; the first causal then beeps and sends the focus back.
    forms::setTag(f, u"LOCK VALIDATION"_s);
    prompter.clear();
    f->txtCodCau[0]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f->txtCodice->hasFocus());
    EXPECT_GE(prompter.beeps, 1);
}

TEST_F(CausaliEvasione, TheFourCausalsAreMandatoryInTheirOrder)
{
    struct Caso {
        QStringList codici;   // typed in txtCodCau(0) .. (3)
        int vuoto;            // the field that gets the focus
    };
    // Every field before the expected one is filled, and some rows leave a later one empty too. In
    // the first, fields 0 and 2 are empty and the focus must go to 0.
    const Caso casi[] = {
        {{"", "011", "", "001"}, 0},
        {{"017", "", "", "001"}, 1},
        {{"017", "011", "", ""}, 2},
        {{"017", "011", "003", ""}, 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.vuoto);
        frmCausaliEvasione *f = causali();
        carica(f, u"9"_s);
        for (int i = 0; i < 4; ++i)
            digita(f->txtCodCau[i], c.codici[i]);
        prompter.clear();
        clicca(f->cmdNuovo);
        QApplication::processEvents();
        // One message only, even when two fields are empty; the assertion also guards the indexing
        // below.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, u"Campo obbligatorio."_s);
        EXPECT_EQ(prompter.shown[0].title, u"Causali evasione"_s);
        EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
        EXPECT_TRUE(f->txtCodCau[c.vuoto]->hasFocus());
        EXPECT_EQ(campo(u"009"_s, u"Causale ord/imp"_s), u"<nessuno>"_s);
        // The codes typed are still unsaved, so closing asks its question; No lets the window go
        // before the next case.
        prompter.answer(forms::vbNo);
        f->Unload();
    }
}

TEST_F(CausaliEvasione, ACodeWithoutAWarehouseCausalIsSavedAsTyped)
{
    frmCausaliEvasione *f = causali();
    carica(f, u"9"_s);
    for (int i = 0; i < 4; ++i) {
        // Field 1 gets 99, padded to 099 and unknown to the warehouse causals; the others get 17,
        // which becomes 017 and has a description.
        digita(f->txtCodCau[i], i == 1 ? u"99"_s : u"17"_s);
        esci(f->txtCodCau[i]);
    }
    EXPECT_EQ(f->txtCodCau[1]->text(), u"099"_s);
    EXPECT_EQ(f->txtDesCau[1]->text(), QString());
    EXPECT_EQ(f->txtDesCau[0]->text(), u"EVASIONE ORDINE"_s);
    prompter.clear();
    clicca(f->cmdNuovo);
    // The missing description neither blocks the save nor warns about it.
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(campo(u"009"_s, u"Causale evasione"_s), u"017"_s);
    EXPECT_EQ(campo(u"009"_s, u"Causale carico"_s), u"099"_s);
    EXPECT_EQ(campo(u"009"_s, u"Causale fattura"_s), u"017"_s);
    // Cleared for the next key.
    EXPECT_EQ(f->txtCodice->text(), QString());
    EXPECT_EQ(f->txtDesCau[0]->text(), QString());
}

TEST_F(CausaliEvasione, StepsFromAnEmptyKeyReachTheEnds)
{
    frmCausaliEvasione *f = causali();
    // With no key typed, the next step goes to the last record, 008, and not to the first.
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodice->text(), u"008"_s);
    EXPECT_EQ(f->txtDesCau[0]->text(), u"EVASIONE ORDINE"_s);
    prompter.clear();
    // Already at the last record: the key stays at 008 and the step only beeps.
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodice->text(), u"008"_s);
    EXPECT_EQ(prompter.beeps, 1);
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodice->text(), u"006"_s);
    f->Unload();
    f = causali();
    // From an empty key again, the previous step goes to the first record, 005.
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodice->text(), u"005"_s);
}

TEST_F(CausaliEvasione, ClosingAfterAChangeAsksAndARefusedSaveKeepsTheWindow)
{
    const QString domanda = u"I dati sono stati modificati."_s + CR + u"Vuoi salvare?"_s;
    frmCausaliEvasione *f = causali();
    carica(f, u"6"_s);
    // The stored load causal is 012, so 011 is a real change and closing has something to ask
    // about.
    digita(f->txtCodCau[1], u"11"_s);
    esci(f->txtCodCau[1]);
    // Cancel stays.
    prompter.answer(forms::vbCancel);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.prompts(), QStringList{domanda});
    // Yes while another window has loaded the record since: the overwrite is refused and the window stays.
    frmCausaliEvasione *altra = causali();
    carica(altra, u"6"_s);
    prompter.clear();
    // The answers are used in the order queued: Yes to the close question, then No to the
    // overwrite question that the save raises.
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_NE(forms::Forms().indexOf(f), -1);
    // The refused save loses nothing: the window keeps the 011 typed, while the table still holds
    // 012.
    EXPECT_EQ(f->txtCodCau[1]->text(), u"011"_s);
    EXPECT_EQ(campo(u"006"_s, u"Causale carico"_s), u"012"_s);
    // No closes without saving.
    prompter.answer(forms::vbNo);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(campo(u"006"_s, u"Causale carico"_s), u"012"_s);
}
