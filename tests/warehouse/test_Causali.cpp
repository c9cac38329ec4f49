// The warehouse causals: the combination rule of the operation fields and
// the existence effect as tables; the causal window as a user drives it (a
// code loaded, the rule at every keystroke, the transport-document kind and
// its counterparty rule, the transport causal it needs, a delete refused
// while the causal is in use); the printed list against its golden pages.
#include "Causali.h"
#include "Riferimenti.h"
#include "fixture.h"
#include "frmCausaliMagazzino.h"
#include "render.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QRadioButton>
#include <QTextStream>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sets only the fields listed and leaves the others at their default, so a table row names just
// what it fills; a field listed twice keeps the last code.
CodiciOperazione codici(std::initializer_list<std::pair<Operazione, const char *>> pieni)
{
    CodiciOperazione c;
    for (const auto &[o, v] : pieni)
        c[o] = QString::fromUtf8(v);
    return c;
}

// Builds the set one bit per field, so two sets join with | and the complement gives the fields
// left over, as the tables below do.
Operazioni insieme(std::initializer_list<Operazione> o)
{
    Operazioni b;
    for (Operazione x : o)
        b.set(x);
    return b;
}

} // namespace

// Each row hands RegolaCombinazione a set of filled fields and checks its three answers: whether
// nothing counts as filled, which fields to disable and which to enable again. When several groups
// are filled one of them decides: QS "+" with QCI "+" gives the result of the initial stock, not
// of the unload.
TEST(RegolaCausali, TheFirstFilledGroupDecidesWhatIsDisabled)
{
    struct Caso {
        const char *nome;
        CodiciOperazione codici;
        bool nessuno;
        Operazioni disabilitati;
        // Rows that end before this member expect an empty set, that is, no field enabled again;
        // only the rows of an opening fill it.
        Operazioni abilitati = {};   // enabled again
    };
    // These six fields, the nine of carico and the two of iniziale make up the seventeen operation
    // fields with no overlap, so a load row disables 6 + 2 fields and an unload row 9 + 2, plus
    // the fields of its own side that exclude each other.
    const Operazioni scarico = insieme({QS, QAS, VS, QI, VI, DUV});
    const Operazioni carico = insieme({QC, QAC, VC, QFS, VFS, QO, VO, DUA, UCA});
    const Operazioni iniziale = insieme({QCI, VGI});
    // What an opening zeroes, and the nine fields it never has.
    const Operazioni carichiScarichi = insieme({QC, QAC, VC, QS, QAS, VS});
    // Two of the initial stock and six of loads and unloads taken from seventeen leave nine. Being
    // a complement, it would also take in a field newly added to the enumeration.
    const Operazioni altri = ~(iniziale | carichiScarichi);
    // Rows in pairs show where the rule turns. QC "0" alone begins an opening, while QC "0" with
    // QO "+" gives the same result as QC "+". QI alone leaves QAS enabled, but QS "-" beside the
    // same QI disables it, because QS decides.
    const Caso casi[] = {
        {"nothing filled", codici({}), true, {}},
        {"blanks count as empty", codici({{QC, " "}, {DUV, "  "}}), true, {}},
        {"initial stock", codici({{VGI, "+"}}), false, altri, iniziale | carichiScarichi},
        {"an opening: the initial stock set, loads and unloads zeroed",
         codici({{QCI, "="}, {VGI, "="}, {QC, "0"}, {QAC, "0"}, {VC, "0"}, {QS, "0"}, {QAS, "0"}, {VS, "0"}}), false, altri,
         iniziale | carichiScarichi},
        {"a zero of the loads first is an opening begun", codici({{QC, "0"}}), false, altri, iniziale | carichiScarichi},
        {"zeros of loads and unloads", codici({{VS, "0"}, {QAS, "0"}}), false, altri, iniziale | carichiScarichi},
        {"a zero beside an order is a load", codici({{QC, "0"}, {QO, "+"}}), false, iniziale | scarico | insieme({QAC})},
        {"QC", codici({{QC, "+"}}), false, iniziale | scarico | insieme({QAC})},
        {"QAC", codici({{QAC, "-"}}), false, iniziale | scarico | insieme({QC})},
        {"VC", codici({{VC, "="}}), false, iniziale | scarico},
        {"QS before QI", codici({{QS, "-"}, {QI, "+"}}), false, iniziale | carico | insieme({QAS})},
        {"QAS", codici({{QAS, "+"}}), false, iniziale | carico | insieme({QS, VS, DUV})},
        {"VS", codici({{VS, "+"}}), false, iniziale | carico | insieme({QAS})},
        {"fiscal loads", codici({{VFS, "0"}}), false, iniziale | scarico},
        {"ordered", codici({{QO, "+"}}), false, iniziale | scarico},
        {"committed keeps the unload side", codici({{QI, "+"}}), false, iniziale | carico},
        {"last purchase keeps the load side", codici({{DUA, "="}}), false, iniziale | scarico},
        {"last sale", codici({{DUV, "="}}), false, iniziale | carico | insieme({QAS})},
        {"initial stock first of all", codici({{QS, "+"}, {QCI, "+"}}), false, altri, iniziale | carichiScarichi},
    };
    // The checks are EXPECTs, so one wrong row does not hide the following ones; the row's name
    // goes into the message because the sets alone do not tell which case failed.
    for (const Caso &c : casi) {
        const Combinazione r = RegolaCombinazione(c.codici);
        EXPECT_EQ(r.nessuno, c.nessuno) << c.nome;
        EXPECT_EQ(r.disabilitati, c.disabilitati) << c.nome;
        EXPECT_EQ(r.abilitati, c.abilitati) << c.nome;
    }
}

// With the initial stock filled, or a zero among them and nothing else, loads
// and unloads take only a zero: the opening of a closing, never a causal that
// adds the year's loads to it.
TEST(RegolaCausali, WhatAFieldTakesFromTheKeyboard)
{
    // Each row fixes what the other fields hold, the field being typed in, and two strings whose
    // characters are tried one by one: those in presi must be accepted, those in rifiutati
    // refused.
    const struct {
        const char *nome;
        CodiciOperazione codici;
        Operazione campo;
        const char *presi, *rifiutati;
    } casi[] = {
        {"a load", codici({}), QC, " +-0=", "x1"},
        {"a date", codici({}), DUA, " 0=", "+-"},
        {"a load of an opening", codici({{QCI, "="}}), QC, " 0", "+-="},
        {"an unload value of an opening", codici({{VGI, "="}}), VS, " 0", "+-="},
        {"the committed stock of an opening", codici({{QCI, "="}}), QI, " +-0=", ""},
        {"the initial stock after a zero", codici({{QC, "0"}}), QCI, " +-0=", ""},
        {"a load beside a zero of the unloads", codici({{QS, "0"}}), QC, " 0", "+-="},
        {"the zero's own field", codici({{QC, "0"}}), QC, " +-0=", ""},
        {"a load beside a zero and an order", codici({{QS, "0"}, {QO, "+"}}), QC, " +-0=", ""},
    };
    // Every key is tried against the same codes, since CodiceAmmesso is asked about one character
    // and nothing is typed. With QS "0", the field QC takes " " and "0" and refuses "+", "-" and
    // "="; with QO "+" added it takes all five again. An empty list simply runs no check.
    for (const auto &c : casi)
        for (const auto &[tasti, preso] : {std::pair{c.presi, true}, std::pair{c.rifiutati, false}})
            for (const char *t = tasti; *t; ++t)
                EXPECT_EQ(CodiceAmmesso(c.codici, c.campo, QChar(*t)), preso) << c.nome << " '" << *t << "'";
}

// The effect on the stock is read from the sign and the side together: "+" on an unload is a
// decrease and "-" on an unload an increase, the reverse of a load.
TEST(RegolaCausali, ExistenceEffect)
{
    struct Caso { const char *qci, *qc, *qac, *qs, *qas, *effetto; };
    // The columns are QCI, QC, QAC, QS and QAS. With QCI "+" and QS "+" the initial stock prevails
    // and the text is an increase; "=" on a load and zeros give an empty text, as no code at all
    // does.
    const Caso casi[] = {
        {"", "+", "", "", "", " + Incremento"},  {"", "", "", "+", "", " - Decremento"}, {"", "", "", "-", "", " + Incremento"},
        {"", "", "-", "", "", " - Decremento"},  {"+", "", "", "+", "", " + Incremento"}, {"", "=", "", "", "", ""},
        {"", "0", "", "", "0", ""},              {"", "", "", "", "", ""},             {"", "", "", "", "-", " + Incremento"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(TestoEsistenza(QString::fromUtf8(c.qci), QString::fromUtf8(c.qc), QString::fromUtf8(c.qac), QString::fromUtf8(c.qs),
                                 QString::fromUtf8(c.qas)),
                  QString::fromUtf8(c.effetto))
            << c.qci << c.qc << c.qac << c.qs << c.qas;
}

namespace {

// Adds to the warehouse fixture the steps the window tests repeat: open the window on a code, read
// which fields are enabled, and read back what was saved.
class Causali : public MagazzinoTest {
protected:
    // Types the code and leaves the field, since leaving it is what completes the code and loads
    // the causal. The caller gets the window ready for the next action, whether the code exists or
    // is new.
    frmCausaliMagazzino *causale(const QString &codice)
    {
        auto *f = apri<frmCausaliMagazzino>(u"frmCausaliMagazzino"_s);
        digita(f->txtCodiceCausale, codice);
        esci(f->txtCodiceCausale);
        return f;
    }
    // Gives one character per operation field, "1" for enabled, in the order of txtOperazioni: the
    // two of the initial stock, then the six of loads and unloads, then the other nine. One
    // comparison so checks all seventeen fields.
    static QString abilitati(const frmCausaliMagazzino *f)
    {
        QString s;
        for (QLineEdit *t : f->txtOperazioni)
            s += t->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Reads from the database rather than from the window, so that a check proves what was really
    // stored. A causal that is not there reads as "<nessuno>", which the tests use for a refused
    // save and for a completed delete.
    static QString causaleDb(const QString &codice, const QString &campo)
    {
        // The qualified name is needed because the parameter campo hides the inherited function of
        // the same name.
        return RegistriTest::campo(u"Causali di Magazzino"_s, codice, campo, u"Codice Causale"_s);
    }
};

} // namespace

// Follows one window through load, clearing and typing, so each expectation rests on the state the
// previous step left.
TEST_F(Causali, ACodeLoadsAndTheRuleFollowsEveryKeystroke)
{
    auto *f = causale(u"5"_s);
    EXPECT_EQ(f->txtCodiceCausale->text(), u"005"_s);
    EXPECT_EQ(f->Tag(), u"DATI"_s);
    EXPECT_EQ(f->txtDescrizioneCausale->text(), u"ORDINE A FORNITORE"_s);
    EXPECT_TRUE(f->optFornitore->isChecked());
    EXPECT_TRUE(f->optUltimoCosto->isChecked());
    EXPECT_TRUE(f->chkDatiDocumentoObbligatori->isChecked());
    EXPECT_FALSE(f->chkGenStat->isChecked());
    EXPECT_EQ(f->chkTipoDdt->text(), u"Non e' un D.d.T."_s);
    // Ordered: the initial stock and the unload side disabled.
    EXPECT_EQ(abilitati(f), u"00111000110011110"_s);
    // Loading fills the fields and applies the rule, yet must not count as a change by the user.
    EXPECT_FALSE(f->Modificato());

    // Ordered emptied: all seventeen again; then "+" in QC, then QC emptied.
    for (QLineEdit *t : {f->txtOperazioni[QO], f->txtOperazioni[VO]}) {
        // The field is emptied with a real key press on the selected text, so the window's own
        // handling of keystrokes runs. Both QO and VO must go, because either one left filled
        // still makes the causal an order.
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
    }
    EXPECT_EQ(abilitati(f), u"11111111111111111"_s);
    EXPECT_TRUE(f->Modificato());
    f->txtOperazioni[QC]->setFocus();
    QTest::keyClicks(f->txtOperazioni[QC], u"x+"_s);   // "x" is no operation code
    EXPECT_EQ(f->txtOperazioni[QC]->text(), u"+"_s);
    // The same pattern as for the order but for the fourth character: QC filled also disables QAC.
    EXPECT_EQ(abilitati(f), u"00101000110011110"_s);
    EXPECT_EQ(f->txtEsistenza->text(), u" + Incremento"_s);
    f->txtOperazioni[QC]->selectAll();
    QTest::keyClick(f->txtOperazioni[QC], Qt::Key_Backspace);
    EXPECT_EQ(abilitati(f), u"11111111111111111"_s);
    EXPECT_EQ(f->txtEsistenza->text(), QString());
    // The dates and the cost take only blank, "=" and "0".
    f->txtOperazioni[DUA]->setFocus();
    // The "+" is refused and leaves the field empty, so the "=" that follows is the only character
    // in it.
    QTest::keyClicks(f->txtOperazioni[DUA], u"+="_s);
    EXPECT_EQ(f->txtOperazioni[DUA]->text(), u"="_s);
}

// An opening causal typed as a user types it, clicking each field: the
// initial stock first, a zero of the loads first, or all six zeros of loads
// and unloads first and the initial stock last. A "+" among them is refused
// with a beep once a zero or the initial stock makes it an opening, and the
// field's hint says so as it takes the focus. Saved, each holds what the
// closing asks of it.
TEST_F(Causali, AnOpeningIsTypedInEitherOrderWithZerosOnLoadsAndUnloads)
{
    using Tasti = std::vector<std::pair<Operazione, const char *>>;
    // All six must end as zeros whatever the order of typing; the lists differ only in when these
    // come relative to the initial stock.
    const Tasti zeri{{QC, "0"}, {QAC, "0"}, {VC, "0"}, {QS, "0"}, {QAS, "0"}, {VS, "0"}};
    const Tasti iniziale{{QCI, "="}, {VGI, "="}};
    const struct {
        const char *codice;
        Tasti prima, dopo;   // "+" typed over QS between them
    } casi[] = {
        {"097", iniziale, zeri},
        {"098", {{QC, "0"}, {QCI, "="}, {VGI, "="}}, {{QAC, "0"}, {VC, "0"}, {QS, "0"}, {QAS, "0"}, {VS, "0"}}},
        {"099", zeri, iniziale},
    };
    // The codes 097, 098 and 099 are new ones, so each case starts from empty fields and its save
    // creates the causal that is read back at the end.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        auto *f = causale(QString::fromLatin1(c.codice));
        digita(f->txtDescrizioneCausale, u"APERTURA"_s);
        // Clicks each field before typing, because a click cannot give the focus to a disabled
        // field: the focus check thus proves that the rule left the field open at that moment. An
        // empty text only moves the focus, which is enough to read the hint.
        const auto batti = [&](const Tasti &tasti) {
            for (const auto &[o, t] : tasti) {
                QLineEdit *campo = f->txtOperazioni[o];
                QTest::mouseClick(campo, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_TRUE(campo->hasFocus()) << CampiOperazione()[o].sigla;
                QTest::keyClicks(campo, QString::fromLatin1(t));
            }
        };
        const QString scarichi = u" Tipo movimentazione: quantità dei scarichi"_s;
        batti({{QS, ""}});
        // With no code filled yet, QS offers all five codes; the same field is asked again after
        // the first group is typed, when only blank and "0" remain.
        EXPECT_EQ(principale->Pannello(1), scarichi + u" (SPAZIO, +, -, =, 0)"_s);
        batti({{DUA, ""}});
        EXPECT_EQ(principale->Pannello(1), u" Tipo movimentazione: data ultimo acquisto (SPAZIO, =, 0)"_s);
        batti(c.prima);
        // The focus must come back to QS from another field, since the hint is worked out when a
        // field takes the focus.
        batti({{QS, ""}});
        EXPECT_EQ(principale->Pannello(1), scarichi + u" (SPAZIO, 0)"_s);
        // The text is kept rather than assumed: it is "0" for causal 099, whose zeros come first,
        // and empty for the other two.
        const QString qs = f->txtOperazioni[QS]->text();
        // Counts from zero here, so the one beep expected belongs to the refused "+" and not to an
        // earlier step.
        prompter.beeps = 0;
        batti({{QS, "+"}});
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_EQ(f->txtOperazioni[QS]->text(), qs);
        batti(c.dopo);
        // Only the first eight fields stay enabled, the initial stock with the loads and unloads,
        // whichever group was typed first.
        EXPECT_EQ(abilitati(f), u"11111111000000000"_s);
        EXPECT_EQ(f->txtDescrizioneCausale->text(), u"APERTURA"_s);
        clicca(f->cmdNuovo);
        QString salvati;
        // Joins the stored codes in the order of the fields; padding to one character turns an
        // empty code into ".", so that a missing code keeps its place. An opening reads "==", six
        // zeros and nine dots.
        for (const CampoOperazione &o : CampiOperazione())
            salvati += causaleDb(QString::fromLatin1(c.codice), QString::fromUtf8(o.campo)).leftJustified(1, u'.');
        EXPECT_EQ(salvati, u"==000000........."_s);
        // Closes the window and lets the pending events run before the next case opens it on
        // another code.
        f->Unload();
        QApplication::processEvents();
    }
}

// The kind of transport document goes through three states at each press: not one, to be invoiced,
// not to be invoiced, and back. Each state sets which counterparties may be chosen, and the second
// kind cannot be saved without a transport causal.
TEST_F(Causali, TransportDocumentKindAndItsTransportCausal)
{
    auto *f = causale(u"099"_s);
    digita(f->txtDescrizioneCausale, u"PROVA DDT"_s);
    // In the order the presses show them from a new causal, which starts at the last one; kind 1
    // is thus index 0, kind 2 index 1 and kind 0 index 2.
    const QStringList didascalie = {u"D.d.T. da fatturare (o impegno)"_s, u"D.d.T. da non fatturare"_s, u"Non e' un D.d.T."_s};
    // 0 -> 1: customer, options locked.
    ASSERT_TRUE(f->chkTipoDdt->isEnabled()) << forms::Tag(f->chkTipoDdt).toStdString() << " visible " << f->chkTipoDdt->isVisible();
    QTest::keyClick(f->chkTipoDdt, Qt::Key_Space);
    EXPECT_EQ(f->chkTipoDdt->text(), didascalie[0]);
    EXPECT_TRUE(f->optCliente->isChecked());
    EXPECT_FALSE(f->optCliente->isEnabled());
    EXPECT_FALSE(f->optFornitore->isEnabled());
    // 1 -> 2: "Nessuna" locked, the other two free.
    QTest::keyClick(f->chkTipoDdt, Qt::Key_Space);
    EXPECT_EQ(f->chkTipoDdt->text(), didascalie[1]);
    EXPECT_EQ(f->chkTipoDdt->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(f->optNessunaControparte->isEnabled());
    EXPECT_TRUE(f->optFornitore->isEnabled());

    // Saved without a transport causal: refused, the focus on it.
    clicca(f->cmdNuovo);
    // An ASSERT, because the next line reads message 0 and must not do so when none was shown. The
    // list keeps growing, so later messages are found at later positions.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Campo obbligatorio!"_s, forms::vbExclamation, u"Causali di magazzino"_s));
    EXPECT_TRUE(f->txtCodCausale->hasFocus());
    EXPECT_EQ(causaleDb(u"099"_s, u"Codice Causale"_s), u"<nessuno>"_s);

    // An unknown transport causal, then "1" (the sale's "01").
    digita(f->txtCodCausale, u"7"_s);
    // The code is looked up on leaving the field, not while typing.
    esci(f->txtCodCausale);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(Messaggio(prompter, 1, u"CODICE non in archivio!"_s, forms::vbExclamation, u"Causali di magazzino - Codice"_s));
    digita(f->txtCodCausale, u"1"_s);
    esci(f->txtCodCausale);
    // The transport causal is completed to two digits, unlike the warehouse causal, which takes
    // three: "1" becomes "01", "5" becomes "005".
    EXPECT_EQ(f->txtCodCausale->text(), u"01"_s);
    EXPECT_FALSE(f->txtDesCausale->text().isEmpty());
    f->chkFunzionamento->setChecked(true);
    EXPECT_EQ(f->chkFunzionamento->text(), u"No memorizzazione movim."_s);
    clicca(f->cmdNuovo);
    EXPECT_EQ(causaleDb(u"099"_s, u"Tipo ddt"_s), u"2"_s);
    // The customer chosen by the first kind stays selected when the second one frees the options,
    // so "C" is stored though nobody clicked it here.
    EXPECT_EQ(causaleDb(u"099"_s, u"Controparte"_s), u"C"_s);
    EXPECT_EQ(causaleDb(u"099"_s, u"Cod Causale Trasporto"_s), u"01"_s);
    EXPECT_EQ(causaleDb(u"099"_s, u"Funzionamento"_s), u"M"_s);
    EXPECT_EQ(causaleDb(u"099"_s, u"Genera Statistiche"_s), u"0"_s);

    // Loaded again: grey box; a third click empties the transport causal.
    digita(f->txtCodiceCausale, u"99"_s);
    esci(f->txtCodiceCausale);
    EXPECT_EQ(f->chkTipoDdt->text(), didascalie[1]);
    EXPECT_TRUE(f->chkFunzionamento->isChecked());
    // Returning to a causal that is no transport document must also undo what the kind had
    // imposed: the transport causal is emptied and the option for no counterparty is free again.
    QTest::keyClick(f->chkTipoDdt, Qt::Key_Space);
    EXPECT_EQ(f->chkTipoDdt->text(), didascalie[2]);
    EXPECT_TRUE(f->txtCodCausale->text().isEmpty());
    EXPECT_TRUE(f->optNessunaControparte->isEnabled());
}

// First checks the refusal as the user sees it, then asks the usage search directly for the
// archives that are harder to notice, and ends with a delete that goes through.
TEST_F(Causali, ADeleteIsRefusedWhileTheCausalIsInUse)
{
    // "011" carries demonstration movements.
    auto *f = causale(u"11"_s);
    clicca(f->cmdCancella);
    // A single message means the refusal came without a question before it.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Non e' possibile cancellare il codice: e' utilizzato nell'archivio Movimenti Magazzino!"_s,
                          forms::vbExclamation, u"Causali di magazzino"_s));
    EXPECT_EQ(causaleDb(u"011"_s, u"Codice Causale"_s), u"011"_s);

    // The evasion causals and the year-end closing's causal count too.
    const auto copia = [](const QString &codice) {
        // A causal with just code and description, enough for the search, which goes by the code.
        TestCompany::addRow(u"Causali di Magazzino"_s, {{u"Codice Causale"_s, codice}, {u"Descrizione Causale"_s, u"PROVA"_s}});
    };
    copia(u"090"_s);
    copia(u"091"_s);
    copia(u"092"_s);
    // Only the second column names 090; 098 merely fills the other one, so the search must look
    // beyond the first causal of the row.
    TestCompany::addRow(u"Causali Evasione"_s, {{u"Causale ord/imp"_s, u"098"_s}, {u"Causale bolla"_s, u"090"_s}});
    FunzioniComuni::Contesto().DbAzienda.Execute(u"UPDATE [Tabella Azienda] SET [Codice causale Cambio Eserc Comag] = '091'"_s);
    // The answer is the name of the archive that uses the code, or an empty text when none does:
    // 090 is found in the evasion causals, 091 in the company table, 092 nowhere.
    EXPECT_EQ(registries::ArchivioCheUsa(u"Causali di Magazzino"_s, {u"090"_s}), u"Causali Evasione"_s);
    EXPECT_EQ(registries::ArchivioCheUsa(u"Causali di Magazzino"_s, {u"091"_s}), u"Tabella Azienda"_s);
    EXPECT_EQ(registries::ArchivioCheUsa(u"Causali di Magazzino"_s, {u"092"_s}), QString());

    // A causal nothing names is deleted after the question.
    f->Unload();
    f = causale(u"92"_s);
    // The answer is prepared before the click, because the question is asked while the click is
    // being handled.
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(causaleDb(u"092"_s, u"Codice Causale"_s), u"<nessuno>"_s);
}

namespace {

// A page as text: one line per drawn text, "x y" in millimetres, "B" for
// bold, then the text; today's date as "<oggi>"; boxes as "box" and corners.
QString testoPagine(const printer::Document &d)
{
    // Items are written in the order they were drawn, so a change of order shows as a difference
    // too. Only texts and boxes are written; an item of another type leaves no line and would not
    // be noticed.
    QString s;
    QTextStream out(&s);
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    for (int n = 0; n < d.pageCount(); ++n) {
        out << "=== pagina " << n + 1 << '\n';
        for (const printer::Item &i : d.pages[size_t(n)].items) {
            if (const auto *t = std::get_if<printer::TextItem>(&i)) {
                QString testo = t->text;
                // The print carries the day it was made; without this replacement the expected
                // pages would match on one day only.
                testo.replace(oggi, u"<oggi>"_s);
                out << t->x << ' ' << t->y << (t->font.bold ? " B " : " - ") << testo << '\n';
            } else if (const auto *b = std::get_if<printer::BoxItem>(&i)) {
                out << "box " << b->rect.left() << ' ' << b->rect.top() << ' ' << b->rect.right() << ' ' << b->rect.bottom() << '\n';
            }
        }
    }
    return s;
}

// Compares the pages with the stored text and reports the first line that differs, numbered from
// 1. A missing file is a failure and not a reason to create it.
testing::AssertionResult comeAtteso(const printer::Document &d, const QString &nome)
{
    const QString s = testoPagine(d);
    QFile f(QStringLiteral(KN_ATTESI "/") + nome);
    // With this variable set, even to an empty value, the expected file is rewritten from the
    // current print and the check succeeds without comparing, so the new file has to be read
    // before it is kept.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI")) {
        QDir().mkpath(QStringLiteral(KN_ATTESI));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(s.toUtf8());
        return testing::AssertionSuccess();
    }
    if (!f.open(QIODevice::ReadOnly))
        return testing::AssertionFailure() << "manca " << f.fileName().toStdString();
    const QStringList a = QString::fromUtf8(f.readAll()).split(u'\n'), b = s.split(u'\n');
    // Runs to the longer of the two lists; value() gives an empty text past the end, so a print
    // cut short or grown by a line with text fails instead of reading out of range.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return testing::AssertionFailure() << "riga " << i + 1 << ": atteso \"" << a.value(i).toStdString() << "\", stampato \""
                                               << b.value(i).toStdString() << '"';
    return testing::AssertionSuccess();
}

} // namespace

// Checks the page break on a table cut to six causals: the sixth block starts on page 1 and its
// table of codes goes to page 2. The same window then prints an empty table.
TEST_F(Causali, SixCausalsPrintFiveWholeBlocksOnTheFirstPage)
{
    dao::Recordset demo = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"SELECT * FROM [Causali di Magazzino] ORDER BY [Codice Causale]"_s, dao::dbOpenSnapshot);
    // The rows are copied out as name and value pairs because the table they come from is emptied
    // before they are put back.
    QVector<QVector<QPair<QString, vb::Variant>>> prime;
    for (int i = 0; i < 6 && !demo.Eof(); ++i, demo.MoveNext()) {
        QVector<QPair<QString, vb::Variant>> r;
        for (int k = 0; k < demo.Fields().Count(); ++k)
            r.append({demo.Fields(k).Name(), demo.Fields(k).Value()});
        prime.append(r);
    }
    // Closed before the table is cleared, so that no open recordset is left on it.
    demo.Close();
    TestCompany::clearTable(u"Causali di Magazzino"_s);
    for (const auto &r : prime)
        TestCompany::addRow(u"Causali di Magazzino"_s, r);

    auto *f = apri<frmCausaliMagazzino>(u"frmCausaliMagazzino"_s);
    {
        // The step is prepared before cmdStampa is clicked: it picks the first type of print and
        // confirms in the window that the click opens.
        Copione copione;
        copione.poi([](QWidget *w) {
            w->findChild<QRadioButton *>(u"optTipoStampa(0)"_s)->click();
            QTest::mouseClick(w->findChild<QPushButton *>(u"cmdOk"_s), Qt::LeftButton);
        });
        clicca(f->cmdStampa);
    }
    ASSERT_EQ(stampante.stampe.size(), 1u);
    const printer::Document &d = stampante.stampe[0].documento;
    ASSERT_EQ(d.pageCount(), 2);
    // Page 1 ends with the sixth block's "Esistenza " line and the footer.
    QStringList testi;
    for (const printer::Item &i : d.pages[0].items)
        if (const auto *t = std::get_if<printer::TextItem>(&i))
            testi << t->text;
    // Six headings but only five tables of codes on page 1 show that the break falls inside the
    // sixth block, after its existence line.
    EXPECT_EQ(testi.filter(u"Cod............: "_s).size(), 6);
    EXPECT_EQ(testi.filter(u"|QCI|VGI|"_s).size(), 5);
    // The last match is the sixth block's line. The index is -1 when there is none, so the check
    // that follows also guards the reads of the next text and of the last one.
    const int esistenza = int(testi.lastIndexOf(QRegularExpression(u"^Esistenza "_s)));
    ASSERT_GT(esistenza, 0);
    EXPECT_EQ(testi.value(esistenza + 1), QString(93, u'-')) << "the footer follows";
    EXPECT_TRUE(testi.last().startsWith(u"ELABORATA PRESSO: ROSSI FORNITURE SRL"_s));
    EXPECT_TRUE(testi.last().endsWith(u" P.I.01234567890 Segue ---> "_s));
    EXPECT_TRUE(comeAtteso(d, u"causali_6.txt"_s));
    // Only when the expected text is rewritten, the same pages are also saved as a PDF beside the
    // test program, to be looked at.
    if (qEnvironmentVariableIsSet("KN_AGGIORNA_ATTESI"))
        printer::writePdf(d, QCoreApplication::applicationDirPath() + u"/causali_6.pdf"_s);

    // An empty table.
    TestCompany::clearTable(u"Causali di Magazzino"_s);
    {
        Copione copione;
        copione.poi([](QWidget *w) {
            w->findChild<QRadioButton *>(u"optTipoStampa(0)"_s)->click();
            QTest::mouseClick(w->findChild<QPushButton *>(u"cmdOk"_s), Qt::LeftButton);
        });
        clicca(f->cmdStampa);
    }
    // The count is still that of the first print: with no causals nothing reaches the printer and
    // the user gets a message instead.
    EXPECT_EQ(stampante.stampe.size(), 1u);
    // Takes the last message shown, whatever came before it.
    EXPECT_TRUE(Messaggio(prompter, int(prompter.shown.size()) - 1, u"Nessun dato da stampare!"_s, forms::vbExclamation,
                          u"Causali di magazzino"_s));
}
