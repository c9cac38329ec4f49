// The customer, supplier and agent registries, driven as a user drives them
// on the demonstration company: the linked code fields, the checks before
// saving, the round trip of a record, the defaults of a new one, the bank
// coordinates, the balances, the agents' running totals, the last code, the
// refusal to delete a counterparty or agent still named, the menu and F5.
#include "fixture.h"
#include "support/CifreInVista.h"
#include "BoxNumerico.h"
#include "frmAgenti.h"
#include "frmAnagraficaClienti.h"
#include "support/FuocoAltrove.h"
#include "support/PrompterConAzione.h"
#include "support/SalvataggioAltrove.h"
#include "common/Testi.h"
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

using registries::frmAgenti;
using registries::frmAnagraficaClienti;

namespace {

using FunzioniComuni::CR;

// Runs the registry windows through real key presses, Tab and clicks, then compares what the
// window shows, which prompts were recorded and what the database row holds. A test first prepares
// rows with esegui, opens a window with clifor or apri, loads or starts a record with carica,
// fills fields with scrivi and saves with cmdNuovo; cliente and agente read the stored row back.
// The prompter, the lookup server and the database are shared by the steps of a test, so recorded
// prompts are cleared just before the step under test, and looped cases close their window before
// the next one opens.
class Anagrafiche : public RegistriTest {
protected:
    // Writes straight to the company's database, past any open window. Rows a window has to show
    // must therefore be changed before carica; a change made after it stands for another program
    // at work. The question marks in the statement are filled in order from the list.
    static void esegui(const QString &sql, const QVector<vb::Variant> &parametri = {})
    {
        FunzioniComuni::Contesto().DbAzienda.Execute(sql, 0, parametri);
    }

    // A customer ("C") or supplier ("F") window, as the menu opens it.
    frmAnagraficaClienti *clifor(const QString &tipo = QStringLiteral("C"))
    {
        // apri cannot serve here, because it shows the window as soon as it is created, and the
        // kind has to be set between the two steps.
        auto *f = dynamic_cast<frmAnagraficaClienti *>(forms::CreaFinestra(QStringLiteral("frmAnagraficaClienti")));
        // The kind decides the table, the caption, the labels and the default accounts, so it is
        // in place before Show.
        f->setProperty("TipoForm", tipo);
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // Types the code and moves on to the name: the record loads (or a new one starts).
    static void carica(registries::FinestraRegistro *f, const QString &codice)
    {
        // Codes can be typed short: "300" becomes "000300" once the key is left. It is leaving the
        // key, not typing it, that loads the record.
        digita(f->CampoChiave(0), codice);
        esci(f->CampoChiave(0));
    }
    // Looks a control up by its object name, a line edit unless another type is given. The names
    // are read as UTF-8 because some carry accents, such as txtLocalità. The check is an EXPECT
    // because gtest's ASSERT macros can only be used in functions returning void.
    template <class W = QLineEdit> static W *c(QWidget *f, const char *nome)
    {
        auto *w = f->findChild<W *>(QString::fromUtf8(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static QString t(QWidget *f, const char *nome) { return c(f, nome)->text(); }
    // Types into a field and leaves it with Tab.
    static void scrivi(QWidget *f, const char *nome, const QString &testo)
    {
        digita(c(f, nome), testo);
        esci(c(f, nome));
    }
    // Customers and suppliers have separate tables whose key column bears the same name, so one
    // helper reads both; pass the supplier table as third argument. The code must be given in
    // full, "000002" and not "2", since it is compared with the stored text.
    static QString cliente(const QString &codice, const QString &nome, const QString &tabella = QStringLiteral("Anagrafica Clienti"))
    {
        return campo(tabella, codice, nome, QStringLiteral("Codice Cliente"));
    }
    static QString agente(const QString &codice, const QString &nome)
    {
        return campo(QStringLiteral("Anagrafica Agenti"), codice, nome, QStringLiteral("Codice Agente"));
    }
};

} // namespace

// ---------------------------------------------------------------- linked codes

TEST_F(Anagrafiche, LinkedCodesCheckCopyAndReact)
{
    // Adds the one list the lire case needs: number 04 tied to currency 02. It has to be on file
    // before the case types "4".
    esegui(QStringLiteral("INSERT INTO [Anagrafica Listini] ([Numero Listino], [Descrizione Listino], [Codice valuta], "
                          "[Flag Prezzo Iva Inclusa]) VALUES ('04', 'LISTINO IN LIRE', '02', 0)"));
    // One entry is an action on a window already showing customer 1, and a check that runs
    // straight after it. The check receives the lookup server and the prompter with just what the
    // action caused, because the loop clears both in between.
    struct Caso {
        const char *nome;
        std::function<void(QWidget *, RicercaFinta &)> azione;
        std::function<void(QWidget *, RicercaFinta &, forms::ScriptedPrompter &)> verifica;
    };
    const Caso casi[] = {
        {"payment 'a' opens the list searching it", [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodicePagamento", QStringLiteral("a")); },
         [](QWidget *, RicercaFinta &r, forms::ScriptedPrompter &) {
             // Stops this check before last() is called on an empty list. An ASSERT in a lambda
             // leaves only the lambda, so the loop still closes the window and goes on to the next
             // case.
             ASSERT_FALSE(r.chiamate.isEmpty());
             EXPECT_EQ(r.chiamate.last().metodo, QStringLiteral("F4Pagamenti"));
             EXPECT_EQ(r.chiamate.last().testo, QStringLiteral("a"));
         }},
        {"currency 7 becomes 07", [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodiceValuta", QStringLiteral("7")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &p) {
             // The code is padded to two digits first and looked up afterwards; a code that is not
             // found is reported but stays in the field as "07".
             EXPECT_EQ(t(f, "txtCodiceValuta"), QStringLiteral("07"));
             EXPECT_EQ(p.prompts(), QStringList{QStringLiteral("Codice valuta non in archivio.")});
         }},
        {"group 0 is no group and stays as typed", [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodGruppoCliFor", QStringLiteral("0")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &p) {
             // Unlike currency 7, the zero is neither padded nor looked up: no message, and the
             // description is empty.
             EXPECT_EQ(t(f, "txtCodGruppoCliFor"), QStringLiteral("0"));
             EXPECT_EQ(t(f, "txtDesGruppoCliFor"), QString());
             EXPECT_TRUE(p.shown.isEmpty());
         }},
        {"payment 0 empties code and description", [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodicePagamento", QStringLiteral("0")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &) {
             // Zero means "none" here as it does for the group, but this field is emptied instead
             // of keeping the typed 0.
             EXPECT_EQ(t(f, "txtCodicePagamento"), QString());
             EXPECT_EQ(t(f, "txtDesPagamento"), QString());
         }},
        {"a list in lire locks the currency, one without frees it",
         [](QWidget *f, RicercaFinta &) {
             // "4" is completed to 04, the list inserted above, whose currency 02 is copied in and
             // locked. These checks sit in the action because the second list, typed right after,
             // wipes the state they look at.
             scrivi(f, "txtNumeroListino", QStringLiteral("4"));
             EXPECT_EQ(t(f, "txtCodiceValuta"), QStringLiteral("02"));
             EXPECT_EQ(t(f, "txtDescrizioneValuta"), QStringLiteral("Lira italiana"));
             EXPECT_FALSE(c(f, "txtCodiceValuta")->isEnabled());
             scrivi(f, "txtNumeroListino", QStringLiteral("2"));
         },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &) {
             EXPECT_EQ(t(f, "txtNumeroListino"), QStringLiteral("02"));
             // List 02 carries no currency, so the one copied from list 04 must go as well;
             // otherwise the customer would keep lire that came from a list it no longer has.
             EXPECT_EQ(t(f, "txtCodiceValuta"), QString());
             EXPECT_TRUE(c(f, "txtCodiceValuta")->isEnabled());
         }},
        {"emptying the agent clears and disables the sub-agent, the bracket stays",
         [](QWidget *f, RicercaFinta &) {
             // Sub-agent and bracket are filled first, so that emptying the agent has something to
             // clear. The order matters, as the sub-agent field is closed once there is no agent.
             scrivi(f, "txtCodSubagente", QStringLiteral("3"));
             scrivi(f, "txtScaglioneSubagente", QStringLiteral("2"));
             scrivi(f, "txtCodAgente", QString());
         },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &) {
             EXPECT_EQ(t(f, "txtRagAgente"), QString());
             EXPECT_EQ(t(f, "txtCodSubagente"), QString());
             EXPECT_EQ(t(f, "txtRagSubagente"), QString());
             EXPECT_FALSE(c(f, "txtCodSubagente")->isEnabled());
             EXPECT_FALSE(c(f, "txtScaglioneSubagente")->isEnabled());
             // The bracket is disabled but keeps its 2, while code and name of the sub-agent are
             // wiped.
             EXPECT_EQ(t(f, "txtScaglioneSubagente"), QStringLiteral("2"));
         }},
        {"the zone list answering a sub-zone fills both",
         [](QWidget *f, RicercaFinta &r) {
             // The zone list answers with both codes in one text, separated by a blank: "03 002"
             // is zone 03 and sub-zone 002. The window splits it and looks up a description for
             // each part.
             r.risposte = {QStringLiteral("03 002")};
             c(f, "txtCodiceZona")->setFocus();
             premi(c(f, "txtCodiceZona"), Qt::Key_F4);
         },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &) {
             EXPECT_EQ(t(f, "txtCodiceZona"), QStringLiteral("03"));
             EXPECT_EQ(t(f, "txtDescrizioneZona"), QStringLiteral("Centro"));
             EXPECT_EQ(t(f, "txtCodiceSottozona"), QStringLiteral("002"));
             EXPECT_EQ(t(f, "txtDescrizioneSottozona"), QStringLiteral("Lazio"));
         }},
        {"the zone list answering a bare zone empties the sub-zone",
         [](QWidget *f, RicercaFinta &r) {
             // An answer without a second part. The sub-zone must end up empty, since sub-zones
             // belong to a zone and one left from before would not fit zone 04.
             r.risposte = {QStringLiteral("04")};
             c(f, "txtCodiceZona")->setFocus();
             premi(c(f, "txtCodiceZona"), Qt::Key_F4);
         },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &) {
             EXPECT_EQ(t(f, "txtDescrizioneZona"), QStringLiteral("Sud e Isole"));
             EXPECT_EQ(t(f, "txtCodiceSottozona"), QString());
             EXPECT_EQ(t(f, "txtDescrizioneSottozona"), QString());
         }},
        {"an agency of another bank is refused and emptied with its CAB",
         [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodiceAgenzia", QStringLiteral("11204")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &p) {
             // The size is asserted before shown[0] is read. The agency is sought within the
             // customer's bank, so a code belonging elsewhere counts as not on file; field and CAB
             // are emptied and the focus comes back for another try.
             ASSERT_EQ(p.shown.size(), 1);
             EXPECT_EQ(p.shown[0].prompt, QStringLiteral("CODICE AGENZIA non in archivio!"));
             EXPECT_EQ(p.shown[0].title, QStringLiteral("ANAGRAFICA CLIENTI/FORN. - Codice agenzia"));
             EXPECT_EQ(t(f, "txtCodiceAgenzia"), QString());
             EXPECT_EQ(t(f, "txtCab"), QString());
             EXPECT_EQ(QApplication::focusWidget(), c(f, "txtCodiceAgenzia"));
         }},
        {"means 00 is no code", [](QWidget *f, RicercaFinta &) { scrivi(f, "txtCodMezzo", QStringLiteral("0")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &p) {
             // The zero is padded to 00 and kept, yet it counts as no code: no lookup message, and
             // neither description nor flag is filled in.
             EXPECT_EQ(t(f, "txtCodMezzo"), QStringLiteral("00"));
             EXPECT_EQ(t(f, "txtDesMezzo"), QString());
             EXPECT_EQ(t(f, "txtFlagMezzo"), QString());
             EXPECT_TRUE(p.shown.isEmpty());
         }},
        {"a ledger account not on file keeps the focus",
         [](QWidget *f, RicercaFinta &) { scrivi(f, "txtSottoconto(0)", QStringLiteral("9999999")); },
         [](QWidget *f, RicercaFinta &, forms::ScriptedPrompter &p) {
             EXPECT_EQ(p.prompts(), QStringList{QStringLiteral("Codice contropartita non in archivio.")});
             EXPECT_EQ(QApplication::focusWidget(), c(f, "txtSottoconto(0)"));
             // The refusal leaves the description of the account held before; it is not blanked
             // along with the failed lookup.
             EXPECT_EQ(t(f, "txtDesSottoconto(0)"), QStringLiteral("Crediti verso clienti"));
         }},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        frmAnagraficaClienti *f = clifor();
        carica(f, QStringLiteral("1"));
        // Makes sure customer 1 is really loaded before the action runs. On a window without its
        // record the checks that expect an empty field could pass for the wrong reason.
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
        ASSERT_EQ(t(f, "txtRagioneSociale"), QStringLiteral("Elettroforniture Lombarde S.p.A."));
        // Loading may itself call the lookup server or show messages. Both records are emptied
        // here so that the checks count what the action did and nothing earlier.
        ricerca->chiamate.clear();
        prompter.clear();
        k.azione(f, *ricerca);
        k.verifica(f, *ricerca, prompter);
        // Marks the window as unchanged, so that Unload closes it without the save question, for
        // which no answer is queued.
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- checks before saving

TEST_F(Anagrafiche, AStepShowsTheDescriptionsTheLinkedTablesHold)
{
    // The next customer's stored descriptions differ from the tables' (copied
    // before a rename, or never written); the window shows each code's as its
    // table holds it, the stored one only for a code not on file.
    struct Caso {
        // ragione is the name the window has to show and prompt the message expected on the way; a
        // null prompt stands for no message.
        const char *nome, *agente, *ragione, *prompt;
    };
    // The stored name is "Vecchio agente" in all three cases. With 000002 the agent table wins and
    // its name is shown; with 000009 there is no agent to ask, so the stored name is shown and the
    // code is reported; with no code at all the stored name is ignored and the field is empty.
    for (const Caso &k : {Caso{"on file", "000002", "Agenzia Commerciale Nordest S.a.s.", nullptr},
                          Caso{"not on file", "000009", "Vecchio agente", "Codice agente non in archivio!"},
                          Caso{"empty", "", "", nullptr}}) {
        SCOPED_TRACE(k.nome);
        // Leaves customer 2 with descriptions that disagree with its codes: an outdated agent
        // name, a blank bank description and a month kept as the bare number 3.
        esegui(QStringLiteral("UPDATE [Anagrafica Clienti] SET [Cod Agente] = ?, [Rag agente] = 'Vecchio agente', "
                              "[Descrizione Banca] = '', [1 Mese Escluso] = 3 WHERE [Codice Cliente] = '000002'"),
               {QString::fromLatin1(k.agente)});
        // The window starts on customer 1, whose agent is Rossi Marco, and reaches customer 2 with
        // the next-record button. A name carried over from the previous record would show up here.
        frmAnagraficaClienti *f = clifor();
        carica(f, QStringLiteral("1"));
        ASSERT_EQ(t(f, "txtRagAgente"), QStringLiteral("Rossi Marco"));
        prompter.clear();
        clicca(f->cmdSuc);
        EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000002"));
        EXPECT_EQ(t(f, "txtRagAgente"), QString::fromUtf8(k.ragione));
        EXPECT_EQ(prompter.prompts(), k.prompt ? QStringList{QString::fromUtf8(k.prompt)} : QStringList{});
        // The stored text is blank, so this name can only have come from the bank's own table.
        EXPECT_EQ(t(f, "txtDescrizioneBanca"), QStringLiteral("UniCredit"));
        // The number 3 is shown with two digits and its month name.
        EXPECT_EQ(t(f, "txt1MeseEs"), QStringLiteral("03"));
        EXPECT_EQ(t(f, "txtDes1MeseEs"), QStringLiteral("Marzo"));
        // Descriptions refreshed while stepping are not the user's edits. If they counted as
        // changes, browsing the archive would raise the save question at each step.
        EXPECT_FALSE(f->Modificato());
        f->Unload();
        QApplication::processEvents();
    }
}

// The checks on VAT number and tax code apply to Italian counterparties, while the one on the
// price list compares the list's VAT flag with the take-out box. In both, "No" saves the record as
// it is, and "Yes" saves nothing and puts the focus on the control to correct.
TEST_F(Anagrafiche, ChecksAskByNationAreaAndPriceList)
{
    // messaggi lists the expected questions, risposta is the answer given to them, salvato tells
    // whether the row exists afterwards, and fuoco names the control that must have the focus, or
    // is null where focus is not checked.
    struct Caso {
        const char *nome, *nazione, *pi, *cf, *listino;
        bool scorporo;
        int risposta;
        QStringList messaggi;
        bool salvato;
        const char *fuoco;
    };
    const QString correggi = CR + QStringLiteral("Vuoi correggere ?");
    // By the check digit of Italian VAT numbers 12345678901 should end in 3, so it is wrong, while
    // 92922390965 is right; 92922390966 differs from it in the last digit alone. The foreign cases
    // use the same wrong number and a meaningless tax code and must still save without a question.
    const Caso casi[] = {
        {"Italian, wrong VAT number, No saves", "IT", "12345678901", "", "", false, forms::vbNo,
         {QStringLiteral("Partita iva errata.") + correggi}, true, nullptr},
        {"Italian, wrong VAT number, Yes corrects", "IT", "12345678901", "", "", false, forms::vbYes,
         {QStringLiteral("Partita iva errata.") + correggi}, false, "txtPI"},
        {"EU nation: no checks", "DE", "12345678901", "XYZ", "", false, forms::vbYes, {}, true, nullptr},
        {"non-EU nation: no checks", "CH", "12345678901", "XYZ", "", false, forms::vbYes, {}, true, nullptr},
        {"tax code equal to the VAT number is not checked", "IT", "92922390965", "92922390965", "", false, forms::vbYes, {}, true, nullptr},
        {"another 11-digit tax code is", "IT", "92922390965", "92922390966", "", false, forms::vbNo,
         {QStringLiteral("Codice fiscale errato.") + correggi}, true, nullptr},
        {"VAT-inclusive list without the VAT take-out", "IT", "", "", "01", false, forms::vbNo,
         {QStringLiteral("Con i listini IVA inclusa si deve impostare lo scorporo IVA a fine fattura.") + correggi}, true, nullptr},
        {"VAT-exclusive list with the VAT take-out", "IT", "", "", "02", true, forms::vbYes,
         {QStringLiteral("Con i listini IVA esclusa non si deve impostare lo scorporo IVA a fine fattura.") + correggi}, false,
         "chkScorporoIva"},
        {"VAT-inclusive list with the take-out", "IT", "", "", "01", true, forms::vbYes, {}, true, nullptr},
    };
    // Raised before use, so the nine cases write customers 000201 to 000209. A fresh code for each
    // case lets the presence of the row tell whether that case saved.
    int codice = 200;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // The database is read with the full six digits, so the key is built padded and typed that
        // way too.
        const QString chiave = QString::number(++codice).rightJustified(6, QLatin1Char('0'));
        frmAnagraficaClienti *f = clifor();
        carica(f, chiave);
        scrivi(f, "txtRagioneSociale", QStringLiteral("Prova"));
        scrivi(f, "txtCodiceNazione", QLatin1String(k.nazione));
        scrivi(f, "txtPI", QLatin1String(k.pi));
        scrivi(f, "txtCF", QLatin1String(k.cf));
        scrivi(f, "txtCodicePagamento", QStringLiteral("1"));
        if (*k.listino)
            scrivi(f, "txtNumeroListino", QLatin1String(k.listino));
        c<QCheckBox>(f, "chkScorporoIva")->setChecked(k.scorporo);
        prompter.clear();
        // An answer is queued only where a question is expected; one left unused would be taken by
        // a later question and hide a wrong flow.
        if (!k.messaggi.isEmpty())
            prompter.answer(k.risposta);
        // With a record in the window this button saves it and then clears the fields for the next
        // code.
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), k.messaggi);
        // campo gives "<nessuno>" when there is no row, so the comparison on the left is true
        // exactly when the customer was stored.
        EXPECT_EQ(cliente(chiave, QStringLiteral("Ragione Sociale")) != QStringLiteral("<nessuno>"), k.salvato);
        if (k.fuoco) {
            EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget *>(QLatin1String(k.fuoco)));
        }
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// A sub-agent without its commission bracket blocks the save. The test first sees the refusal and
// the untouched row, then types the bracket and saves the same window.
TEST_F(Anagrafiche, ASubAgentNeedsItsBracket)
{
    frmAnagraficaClienti *f = clifor();
    carica(f, QStringLiteral("2"));
    scrivi(f, "txtCodSubagente", QStringLiteral("3"));
    // digita without the Tab, so the emptied field is still the one being edited when the save is
    // pressed.
    digita(c(f, "txtScaglioneSubagente"), QString());
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Lo scaglione del subagente è un campo obbligatorio.")});
    EXPECT_EQ(QApplication::focusWidget(), c(f, "txtScaglioneSubagente"));
    // The row still has no sub-agent: the refusal came before anything was written, and not
    // halfway through the record.
    EXPECT_EQ(cliente(QStringLiteral("000002"), QStringLiteral("Cod SubAgente")), QStringLiteral("<Null>"));
    // Brackets take a digit or N; a lower-case n becomes N, other letters beep.
    QTest::keyClicks(c(f, "txtScaglioneSubagente"), QStringLiteral("x"));
    EXPECT_EQ(t(f, "txtScaglioneSubagente"), QString());
    // The beeps are counted from the clear() before the refused save, so the two cover that
    // refusal as well as the rejected "x".
    EXPECT_EQ(prompter.beeps, 2);
    QTest::keyClicks(c(f, "txtScaglioneSubagente"), QStringLiteral("n"));
    EXPECT_EQ(t(f, "txtScaglioneSubagente"), QStringLiteral("N"));
    clicca(f->cmdNuovo);
    // The sub-agent was typed as "3" and is stored with its six digits.
    EXPECT_EQ(cliente(QStringLiteral("000002"), QStringLiteral("Cod SubAgente")), QStringLiteral("000003"));
    EXPECT_EQ(cliente(QStringLiteral("000002"), QStringLiteral("Scaglione provvigioni subagente")), QStringLiteral("N"));
}

// ---------------------------------------------------------------- round trip and defaults

TEST_F(Anagrafiche, ARecordTravelsFieldByFieldForBothKinds)
{
    // The same window serves both kinds, so both go through the same steps. The keys differ,
    // 000300 for the customer and 000301 for the supplier, and the other table is checked at the
    // end to be without the row.
    for (const QString &tipo : {QStringLiteral("C"), QStringLiteral("F")}) {
        SCOPED_TRACE(tipo.toStdString());
        const QString tabella = tipo == QLatin1String("F") ? QStringLiteral("Anagrafica Fornitori") : QStringLiteral("Anagrafica Clienti");
        const QString altra = tipo == QLatin1String("F") ? QStringLiteral("Anagrafica Clienti") : QStringLiteral("Anagrafica Fornitori");
        const QString chiave = tipo == QLatin1String("F") ? QStringLiteral("000301") : QStringLiteral("000300");
        frmAnagraficaClienti *f = clifor(tipo);
        // Drops the three leading zeros: "000300" is typed as "300", and the next line sees it
        // completed.
        carica(f, chiave.mid(3));
        EXPECT_EQ(f->CampoChiave(0)->text(), chiave);
        // The blanks at both ends are there to be lost: the name is stored trimmed, whereas the
        // note typed below keeps its own.
        scrivi(f, "txtRagioneSociale", QStringLiteral("  Rossi & C.  "));
        scrivi(f, "txtCodiceNazione", QStringLiteral("it"));
        scrivi(f, "txtProvincia", QStringLiteral("mi"));
        scrivi(f, "txtCodicePagamento", QStringLiteral("3"));
        scrivi(f, "txtSconto", QStringLiteral("5,5"));
        EXPECT_EQ(t(f, "txtSconto"), QStringLiteral("5,50"));
        // Ticked before the birth date and the sex, because the personal block is disabled until
        // the record is marked as a natural person.
        c<QCheckBox>(f, "chkPersonaFisica")->setChecked(true);
        // Typed without separators, day first: 02031970 becomes 02/03/1970, the second of March.
        scrivi(f, "txtDataNascita", QStringLiteral("02031970"));
        c<QRadioButton>(f, "optF")->setChecked(true);
        c<QCheckBox>(f, "chkProvvigioniRicavo")->setChecked(true);
        c<QCheckBox>(f, "chkAddebitoSpese")->setChecked(true);
        scrivi(f, "txtCodAgente", QStringLiteral("1"));
        // The bank goes before the agency, since an agency is looked up within the bank already
        // entered. "3069" is completed to 03069 and "1600" to 01600.
        scrivi(f, "txtCodiceBanca", QStringLiteral("3069"));
        scrivi(f, "txtCodiceAgenzia", QStringLiteral("1600"));
        // The second excluded month and the posting day open once a first month is in, so this
        // order of typing is required.
        scrivi(f, "txt1MeseEs", QStringLiteral("8"));
        scrivi(f, "txt2MeseEs", QStringLiteral("12"));
        scrivi(f, "txtGiornoAl", QStringLiteral("10"));
        digita(c<QPlainTextEdit>(f, "txtNote"), QStringLiteral(" nota "));
        prompter.clear();
        clicca(f->cmdNuovo);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        // Reads one column of the row just saved, from the table of the kind in hand. The column
        // names go through UTF-8 like the control names.
        const auto v = [&](const char *n) { return cliente(chiave, QString::fromUtf8(n), tabella); };
        EXPECT_EQ(v("Ragione Sociale"), QStringLiteral("Rossi & C."));
        EXPECT_EQ(v("Codice Nazione"), QStringLiteral("IT"));
        EXPECT_EQ(v("Provincia"), QStringLiteral("MI"));
        EXPECT_EQ(v("Codice Pagamento"), QStringLiteral("003"));
        EXPECT_EQ(v("Descrizione Pagamento"), QStringLiteral("Ric. bancaria 30 gg f.m."));
        EXPECT_DOUBLE_EQ(v("Sconto %").replace(u',', u'.').toDouble(), 5.5);
        EXPECT_EQ(v("Sesso"), QStringLiteral("F"));
        EXPECT_EQ(v("Data nascita"), QStringLiteral("02/03/1970"));
        // A date left empty is stored as Null and not as an empty text or some default day.
        EXPECT_EQ(v("Data Esenzione"), QStringLiteral("<Null>"));
        EXPECT_EQ(v("Addebito spese incasso"), QStringLiteral("1"));
        EXPECT_EQ(v("Addebito bolli in fattura"), QStringLiteral("0"));
        // This box was not touched in the window: a new record starts with it ticked, and the
        // default is stored like any entry.
        EXPECT_EQ(v("Fattura riepilogativa"), QStringLiteral("1"));
        EXPECT_EQ(v("Cod Agente"), QStringLiteral("000001"));
        EXPECT_EQ(v("Rag agente"), QStringLiteral("Rossi Marco"));
        EXPECT_EQ(v("Codice Banca"), QStringLiteral("03069"));
        EXPECT_EQ(v("Descrizione Agenzia"), QStringLiteral("Milano Sede"));
        // The window shows the month as "08", but the column holds the plain number.
        EXPECT_EQ(v("1 Mese Escluso"), QStringLiteral("8"));
        EXPECT_EQ(v("2 Mese Escluso"), QStringLiteral("12"));
        EXPECT_EQ(v("Scadenza al"), QStringLiteral("10"));
        EXPECT_EQ(v("Note"), QStringLiteral(" nota "));
        EXPECT_EQ(v("Saldo"), QStringLiteral("0"));
        // A save that picked the wrong table would leave its row here.
        EXPECT_EQ(campo(altra, chiave, QStringLiteral("Ragione Sociale"), QStringLiteral("Codice Cliente")), QStringLiteral("<nessuno>"));
        // Shown again as stored.
        carica(f, chiave.mid(3));
        EXPECT_EQ(t(f, "txtRagioneSociale"), QStringLiteral("Rossi & C."));
        EXPECT_EQ(t(f, "txtDataNascita"), QStringLiteral("02/03/1970"));
        EXPECT_TRUE(c<QRadioButton>(f, "optF")->isChecked());
        EXPECT_TRUE(c<QCheckBox>(f, "chkAddebitoSpese")->isChecked());
        // The block was opened by a click before the save; here it has to open from the stored
        // flag alone.
        EXPECT_TRUE(c(f, "txtCognome")->isEnabled());
        EXPECT_EQ(t(f, "txt1MeseEs"), QStringLiteral("08"));
        EXPECT_EQ(t(f, "txtDes1MeseEs"), QStringLiteral("Agosto"));
        EXPECT_EQ(t(f, "txtDes2MeseEs"), QStringLiteral("Dicembre"));
        EXPECT_EQ(t(f, "txtAbi"), QStringLiteral("03069"));
        EXPECT_EQ(t(f, "txtCab"), QStringLiteral("01600"));
        // Filling the window from the row sets many fields and boxes, none of which may count as a
        // change; the next step relies on starting from false.
        EXPECT_FALSE(f->Modificato());
        // The sex alone is a change.
        c<QRadioButton>(f, "optM")->setChecked(true);
        EXPECT_TRUE(f->Modificato());
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// Defaults come from three places: the company's settings (prices on transport documents,
// commission bracket), the kind of counterparty (ledger account and labels) and fixed starting
// values such as the ticked summary invoice. They must appear on a new code, and nothing from the
// record shown before may remain.
TEST_F(Anagrafiche, ANewRecordStartsFromTheCompanyDefaults)
{
    // Changed before any window opens, so that both kinds see the settings the checks below
    // expect.
    esegui(QStringLiteral("UPDATE [Tabella Azienda] SET [Stampa prezzi in DDT] = True, [Scaglione provvigioni prop] = '2'"));
    struct Caso {
        const char *tipo, *caption, *lblCod, *conto, *contoDes, *lblConto;
    };
    for (const Caso &k : {Caso{"C", "Anagrafica clienti", "Cod. cliente", "0501001", "Crediti verso clienti", "C/ricavi"},
                          Caso{"F", "Anagrafica Fornitori", "Cod. Fornit.", "1401001", "Debiti verso fornitori", "C/costi"}}) {
        SCOPED_TRACE(k.tipo);
        frmAnagraficaClienti *f = clifor(QLatin1String(k.tipo));
        EXPECT_EQ(f->Caption(), QLatin1String(k.caption));
        EXPECT_EQ(f->lblCod->text(), QLatin1String(k.lblCod));
        EXPECT_EQ(c<QLabel>(f, "lblSottoconto(1)")->text(), QLatin1String(k.lblConto));
        // The first letter of the kind picks the highest code the demonstration data hold: 000020
        // for customers, 000010 for suppliers.
        EXPECT_EQ(t(f, "txtUltimoCodice"), QLatin1String(*k.tipo == 'C' ? "000020" : "000010"));
        // The current record's data do not follow into a new code.
        carica(f, QStringLiteral("1"));
        EXPECT_FALSE(t(f, "txtRagioneSociale").isEmpty());
        prompter.clear();
        // On a record nobody changed the button clears the window without asking anything. The
        // next code then starts from a window that had just held customer 1.
        clicca(f->cmdNuovo);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        carica(f, QStringLiteral("500"));
        EXPECT_EQ(t(f, "txtRagioneSociale"), QString());
        // One company setting feeds both brackets, the agent's and the sub-agent's.
        EXPECT_EQ(t(f, "txtScaglioneProvvigioni"), QStringLiteral("2"));
        EXPECT_EQ(t(f, "txtScaglioneSubagente"), QStringLiteral("2"));
        EXPECT_TRUE(c<QCheckBox>(f, "chkPrezziDDT")->isChecked());
        EXPECT_FALSE(c<QCheckBox>(f, "chkScorporoIva")->isChecked());
        EXPECT_TRUE(c<QCheckBox>(f, "chkFattRiepilogativa")->isChecked());
        EXPECT_TRUE(c<QRadioButton>(f, "optM")->isChecked());
        EXPECT_EQ(t(f, "txtSottoconto(0)"), QLatin1String(k.conto));
        EXPECT_EQ(t(f, "txtDesSottoconto(0)"), QLatin1String(k.contoDes));
        // Last prices off: their proposal cannot be ticked; the personal block is off.
        EXPECT_FALSE(c<QCheckBox>(f, "chkProUltimiPrezzi")->isEnabled());
        EXPECT_FALSE(c(f, "txtCognome")->isEnabled());
        EXPECT_FALSE(c(f, "txt2MeseEs")->isEnabled());
        EXPECT_FALSE(c(f, "txtCodSubagente")->isEnabled());
        // The balances only show.
        EXPECT_FALSE(c(f, "txtSaldo")->isEnabled());
        EXPECT_FALSE(c(f, "txtImporto(0)")->isEnabled());
        // The proposed values are not the user's work: leaving a new code untouched must not raise
        // the save question.
        EXPECT_FALSE(f->Modificato());
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// The three fields hang together: the second month opens when the first holds a valid month, and
// the posting day is kept only while there is an excluded month. The steps build the chain up and
// then break it at its start.
TEST_F(Anagrafiche, ExcludedMonthsAndPostingDay)
{
    frmAnagraficaClienti *f = clifor();
    carica(f, QStringLiteral("2"));
    EXPECT_FALSE(c(f, "txt2MeseEs")->isEnabled());
    scrivi(f, "txt1MeseEs", QStringLiteral("8"));
    EXPECT_EQ(t(f, "txtDes1MeseEs"), QStringLiteral("Agosto"));
    // Tab lands on the second month although it was disabled when the key was pressed: leaving the
    // first month enables it early enough to receive the focus.
    EXPECT_EQ(QApplication::focusWidget(), c(f, "txt2MeseEs"));
    prompter.clear();
    // The same month twice is refused. The field is then emptied and closed again, unlike the
    // posting day below, which keeps its wrong value for correction.
    scrivi(f, "txt2MeseEs", QStringLiteral("8"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo errato")});
    EXPECT_EQ(t(f, "txt2MeseEs"), QString());
    EXPECT_FALSE(c(f, "txt2MeseEs")->isEnabled());
    prompter.clear();
    scrivi(f, "txtGiornoAl", QStringLiteral("32"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Valore errato!")});
    EXPECT_EQ(QApplication::focusWidget(), c(f, "txtGiornoAl"));
    // 32 is no day of a month; the text stays and the focus returns to it. 31, typed next, is
    // accepted.
    EXPECT_EQ(t(f, "txtGiornoAl"), QStringLiteral("32"));
    scrivi(f, "txtGiornoAl", QStringLiteral("31"));
    // There is no month 13, so the field empties itself. With the first month gone the posting day
    // has nothing to refer to, and the valid 31 is wiped and its field disabled.
    scrivi(f, "txt1MeseEs", QStringLiteral("13"));
    EXPECT_EQ(t(f, "txt1MeseEs"), QString());
    EXPECT_FALSE(c(f, "txtGiornoAl")->isEnabled());
    EXPECT_EQ(t(f, "txtGiornoAl"), QString());
}

// ---------------------------------------------------------------- bank coordinates

TEST_F(Anagrafiche, BankCoordinatesAreComputedAndChecked)
{
    frmAnagraficaClienti *f = clifor();
    carica(f, QStringLiteral("400"));
    scrivi(f, "txtRagioneSociale", QStringLiteral("Banca prova"));
    scrivi(f, "txtCodicePagamento", QStringLiteral("1"));
    // Sets the coordinates with setText, which does not go through the checks made on leaving a
    // field, so bank codes that are not on file can be used. The recorded prompts are cleared just
    // before the click.
    const auto calcola = [&](const QString &nazione, const QString &abi, const QString &cab, const QString &conto) {
        c(f, "txtCodiceNazione")->setText(nazione);
        c(f, "txtAbi")->setText(abi);
        c(f, "txtCab")->setText(cab);
        c(f, "txtNumeroCC")->setText(conto);
        prompter.clear();
        clicca(c<QPushButton>(f, "cmdCalcolaBBAN"));
    };
    const QString impossibile = CR + QStringLiteral("Impossibile calcolare i codici.");
    calcola(QStringLiteral("IT"), QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("123456"));
    // The window keeps the code in two fields: country and check digits, IT60, and the rest. That
    // rest is the check letter X, the bank 05428, the agency 11101 and the account filled with
    // zeros to twelve places, 000000123456.
    EXPECT_EQ(t(f, "txtIban") + t(f, "txtBban"), QStringLiteral("IT60X0542811101000000123456"));
    // The answer is queued before calcola, whose clear() empties the recorded prompts and leaves
    // queued answers in place.
    prompter.answer(forms::vbNo);   // a second computation asks before overwriting
    calcola(QStringLiteral("IT"), QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("1000"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Attenzione, verranno sovrascritti gli attuali codici IBAN e BBAN.") + CR
                                              + QStringLiteral("Vuoi continuare con il calcolo dei nuovi codici?")});
    // "No" keeps the codes of the first computation, even though bank, agency and account in the
    // window have changed meanwhile.
    EXPECT_EQ(t(f, "txtBban"), QStringLiteral("X0542811101000000123456"));
    prompter.answer(forms::vbYes);
    calcola(QStringLiteral("IT"), QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("1000"));
    // The first character, the check letter, is skipped. What follows is 1234 filled to 01234,
    // 5678 to 05678 and 1000 to twelve digits.
    EXPECT_EQ(t(f, "txtBban").mid(1), QStringLiteral("0123405678000000001000"));
    prompter.answer(forms::vbYes);
    calcola(QStringLiteral("IT"), QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("123/45-6"));
    // Slash and hyphen are dropped from the account before it is filled up: "123/45-6" counts as
    // 123456.
    EXPECT_EQ(t(f, "txtBban").right(12), QStringLiteral("000000123456"));
    // Kept to show that a refused computation leaves the code as it was.
    const QString prima = t(f, "txtBban");
    struct Rifiuto {
        const char *nazione, *abi, *cab, *conto, *motivo;
    };
    // Missing nation, missing account, an account of 13 characters and a bank code of 6 digits.
    // The codes are already filled in, and yet the reason is the one message shown: the
    // coordinates are checked before the question about overwriting is asked.
    for (const Rifiuto &r : {
             Rifiuto{"", "1234", "5678", "1000", "Non è stata specificata alcuna nazione oppure una nazione senza codice ISO."},
             Rifiuto{"IT", "1234", "5678", "",
                     "Per poter effettuare il calcolo dei codici IBAN e BBAN deveno essere specificati il codice ABI, il codice CAB "
                     "(banca/agenzia) ed il numero di conto corrente."},
             Rifiuto{"IT", "1234", "5678", "1234567890ABC", "Il numero di conto corrente non può superare i 12 caratteri tra lettere e cifre."},
             Rifiuto{"IT", "123456", "5678", "1000", "Il codice ABI e il codice CAB non possono superare le 5 cifre."},
         }) {
        SCOPED_TRACE(r.motivo);
        calcola(QString::fromUtf8(r.nazione), QLatin1String(r.abi), QLatin1String(r.cab), QLatin1String(r.conto));
        // No answer is queued here, so the single message has to be the notice and not a question.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].prompt, QString::fromUtf8(r.motivo) + impossibile);
        EXPECT_EQ(prompter.shown[0].style, forms::vbInformation);
        EXPECT_EQ(t(f, "txtBban"), prima);
    }
    // A wrong typed IBAN is asked about on saving.
    c(f, "txtCodiceNazione")->setText(QStringLiteral("IT"));
    // The code below belongs with IT60, so 61 are wrong check digits. Nothing is said while
    // typing; the two fields are judged together when the record is saved.
    scrivi(f, "txtIban", QStringLiteral("IT61"));
    scrivi(f, "txtBban", QStringLiteral("X0542811101000000123456"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice IBAN errato.") + CR + QStringLiteral("Vuoi correggere ?")});
    EXPECT_EQ(QApplication::focusWidget(), c(f, "txtIban"));
    scrivi(f, "txtIban", QStringLiteral("IT60"));
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The column takes the first field alone, country and check digits.
    EXPECT_EQ(cliente(QStringLiteral("000400"), QStringLiteral("IBAN")), QStringLiteral("IT60"));
}

// ---------------------------------------------------------------- balances

TEST_F(Anagrafiche, BalancesOfTheMaturitiesAndOfThePeriods)
{
    // Only these maturities: the demonstration's of the customer go, the numbers follow theirs.
    esegui(QStringLiteral("DELETE FROM Scadenziario WHERE [Codice Cliente] = '000005'"));
    // Raised before each insert, so the three maturities are numbered 9001 to 9003.
    int n = 9000;
    // One maturity of the customer with an exchange rate, one marked as unified and one of a
    // supplier with the same code. Just the first counts in the open balance: (1000 - 200) / 2 =
    // 400, the payment being taken off before the rate is applied.
    for (const auto &[tipo, importo, cambio, pagato, unificata] :
         {std::tuple{"CL", 1000.0, 2.0, 200.0, 0}, std::tuple{"CL", 300.0, 0.0, 0.0, 2}, std::tuple{"FO", 50.0, 0.0, 0.0, 0}})
        esegui(QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Importo Scadenza], Cambio, "
                              "[Importo Pagato], [Flag Unificata]) VALUES (?, ?, '000005', ?, ?, ?, ?)"),
               {++n, QString::fromLatin1(tipo), importo, cambio, pagato, unificata});
    // The initial balance is the two initial amounts together, here 100. The current one adds the
    // debits and takes off the credits of both period and progressive: 100 + 50 - 30 - 200 = -80.
    esegui(QStringLiteral("UPDATE [Anagrafica Clienti] SET SaldoInizPeriodo = 100, SaldoDarePeriodo = 50, SaldoAverePeriodo = 30, "
                          "SaldoAvereProgress = 200 WHERE [Codice Cliente] = '000005'"));
    frmAnagraficaClienti *f = clifor();
    carica(f, QStringLiteral("5"));
    EXPECT_EQ(t(f, "txtSaldo"), QStringLiteral("400,00"));
    EXPECT_EQ(t(f, "txtImporto(6)").trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(t(f, "txtDA(6)"), QStringLiteral("D"));
    // The box shows the amount without its sign, and the mark beside it tells the side: -80 is
    // 80,00 with A, +100 is 100,00 with D.
    EXPECT_EQ(t(f, "txtImporto(7)").trimmed(), QStringLiteral("80,00"));
    // The text is filled with blanks to 16 characters, which is why the amounts are trimmed before
    // being compared.
    EXPECT_EQ(t(f, "txtImporto(7)").size(), 16);
    EXPECT_EQ(t(f, "txtDA(7)"), QStringLiteral("A"));
    EXPECT_EQ(t(f, "txtDA(1)"), QStringLiteral("D"));
    // Boxes 0 to 5 hold the stored amounts, 6 and 7 the two results. With the first six emptied, a
    // recomputation must give zero.
    for (int i = 0; i < 6; ++i)
        c(f, QStringLiteral("txtImporto(%1)").arg(i).toUtf8().constData())->clear();
    // Works from what the boxes show, not from the database, where the amounts are unchanged. A
    // zero balance is neither debit nor credit, so its mark is empty.
    f->RefreshSaldi();
    EXPECT_EQ(t(f, "txtImporto(6)").trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(t(f, "txtDA(6)"), QString());
    EXPECT_EQ(t(f, "txtDA(7)"), QString());
    // Saved with the record: the balance of the maturities shown.
    scrivi(f, "txtRagioneSociale2", QStringLiteral("Saldo"));
    // The name typed above gives the save a real change to write; the stored balance then follows
    // the 400,00 on screen.
    clicca(f->cmdNuovo);
    EXPECT_EQ(cliente(QStringLiteral("000005"), QStringLiteral("Saldo")), QStringLiteral("400"));
    // Cleared: the period's and progressive's marks stay, the balances' go.
    const char *segni[] = {"I", "D", "A", "I", "D", "A", "", ""};
    // Boxes 0 to 5 have fixed marks for initial, debit and credit, first of the period and then of
    // the progressive. The last two depend on the sign of the result and are empty here, as the
    // save has cleared the window.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t(f, QStringLiteral("txtDA(%1)").arg(i).toUtf8().constData()), QString::fromLatin1(segni[i])) << i;
}

// The balances of the largest amounts, each whole in its box, read back as
// stored: the period's and progressive's of a hundred million, the initial
// and current ones they make past a thousand million (and of ten thousand
// million, past the 16 characters the box pads them to), and the open
// balance of the maturities.
TEST_F(Anagrafiche, TheLargestBalancesAreWholeInTheirBoxes)
{
    // The customer's own maturities go, so that the open balance is exactly the one inserted next.
    esegui(QStringLiteral("DELETE FROM Scadenziario WHERE [Codice Cliente] = '000005'"));
    esegui(QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Importo Scadenza], Cambio, "
                          "[Importo Pagato], [Flag Unificata]) VALUES (9100, 'CL', '000005', 99999999.99, 1, 0, 0)"));
    // saldi follows the order of the columns in campi. In the first case the initial balance is
    // the first and fourth amounts, 199999999.98, and the current one is four times 99999999.99,
    // 399999999.96. In the second the results are negative, -99999999.99 and -299999999.97, and
    // are listed without a sign, as the box shows them.
    const struct {
        double saldi[6];
        double iniziale, attuale;
    } casi[] = {
        {{99999999.99, 99999999.99, 0, 99999999.99, 99999999.99, 0}, 199999999.98, 399999999.96},
        {{-99999999.99, 0, 99999999.99, 0, 0, 99999999.99}, 99999999.99, 299999999.97},
        {{9999999999.99, 9999999999.99, 0, 9999999999.99, 0, 0}, 19999999999.98, 29999999999.97},
    };
    // The same order as the boxes txtImporto(0) to txtImporto(5), so one index serves the column,
    // the amount and the box.
    static const char *const campi[] = {"SaldoInizPeriodo", "SaldoDarePeriodo", "SaldoAverePeriodo",
                                        "SaldoInizProgress", "SaldoDareProgress", "SaldoAvereProgress"};
    for (const auto &caso : casi) {
        // A column name cannot be passed as a parameter and is put into the statement from the
        // fixed list above; the amount is passed as a parameter.
        for (int i = 0; i < 6; ++i)
            esegui(QStringLiteral("UPDATE [Anagrafica Clienti] SET %1 = ? WHERE [Codice Cliente] = '000005'").arg(QLatin1String(campi[i])),
                   {caso.saldi[i]});
        frmAnagraficaClienti *f = clifor();
        carica(f, QStringLiteral("5"));
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(MostraIntera(*c(f, QStringLiteral("txtImporto(%1)").arg(i).toUtf8().constData()), caso.saldi[i], 2));
        EXPECT_TRUE(MostraIntera(*c(f, "txtImporto(6)"), caso.iniziale, 2));
        EXPECT_TRUE(MostraIntera(*c(f, "txtImporto(7)"), caso.attuale, 2));
        EXPECT_TRUE(MostraIntera(*c(f, "txtSaldo"), 99999999.99, 2));
        // The next case writes new amounts to the same customer, so this window is closed first
        // and a fresh one reads them.
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// A person's tax code, nine capitals and seven digits, shows whole in the
// box of a counterparty and of an agent.
TEST_F(Anagrafiche, APersonsTaxCodeIsWholeInItsBox)
{
    // Has the shape of a real tax code, with W in place of the letters because it is among the
    // widest capitals: a code that fits in this form leaves room for ordinary ones.
    const QString codice = QStringLiteral("WWWWWW00W00W000W");
    // Both windows are opened while the list is built, before the first pass of the loop; each is
    // unloaded at the end of its own pass.
    for (forms::Form *f : std::initializer_list<forms::Form *>{clifor(), apri<frmAgenti>(QStringLiteral("frmAgenti"))}) {
        SCOPED_TRACE(f->objectName().toStdString());
        auto *cf = f->findChild<QLineEdit *>(QStringLiteral("txtCF"));
        ASSERT_TRUE(cf);
        QApplication::processEvents();
        QStyleOptionFrame opzione;
        opzione.initFrom(cf);
        // Asks the style for the area left to the text once frame and padding are taken off; the
        // width of the control alone would promise more room than there is.
        const QRect testo = cf->style()->subElementRect(QStyle::SE_LineEditContents, &opzione, cf);
        // Four more pixels are taken off before the comparison, so a text that just touches the
        // edges does not pass. On failure the width of the box is printed.
        EXPECT_GE(testo.width() - 4, cf->fontMetrics().horizontalAdvance(codice)) << cf->width();
        f->Unload();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- agents

TEST_F(Anagrafiche, AgentTotalsRaisedElsewhereSurviveASave)
{
    // The window holds the totals it read when the agent was loaded. If a save wrote back every
    // field, the figures raised in the meantime would be lost, so a total is written when the user
    // has changed it and left alone otherwise.
    auto *f = apri<frmAgenti>(QStringLiteral("frmAgenti"));
    carica(f, QStringLiteral("1"));
    EXPECT_EQ(t(f, "txtRagioneSociale"), QStringLiteral("Rossi Marco"));
    EXPECT_TRUE(c<QRadioButton>(f, "optPerCliente")->isChecked());
    EXPECT_TRUE(c(f, "txtCognome")->isEnabled());
    // The commission statement raises the totals meanwhile, without a stamp.
    esegui(QStringLiteral("UPDATE [Anagrafica Agenti] SET [Provvigioni maturate] = 500, [Imponibile provvigioni] = 5000 "
                          "WHERE [Codice Agente] = '000001'"));
    scrivi(f, "txtCellulare", QStringLiteral("333 1234567"));
    EXPECT_TRUE(f->Modificato());
    // A second change, of another kind: the radio button is stored as the letter A.
    c<QRadioButton>(f, "optPerArticolo")->setChecked(true);
    clicca(f->cmdNuovo);
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Provvigioni maturate")), QStringLiteral("500"));
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Imponibile provvigioni")), QStringLiteral("5000"));
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Cellulare")), QStringLiteral("333 1234567"));
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Calcolo provvigione")), QStringLiteral("A"));
    // A total the user corrects is written.
    carica(f, QStringLiteral("1"));
    EXPECT_TRUE(c<QRadioButton>(f, "optPerArticolo")->isChecked());
    // An amount box is a composite control. Setting the focus on it passes it to an inner editor,
    // so the keys and the Tab go to whichever widget has the focus and not to the box itself.
    auto *maturate = c<ValutaBox>(f, "txtProvvigioniMaturate");
    maturate->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("700"));
    esci(QApplication::focusWidget());
    clicca(f->cmdNuovo);
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Provvigioni maturate")), QStringLiteral("700"));
    // Correcting one total does not drag the other along: the taxable amount keeps the 5000
    // written from outside.
    EXPECT_EQ(agente(QStringLiteral("000001"), QStringLiteral("Imponibile provvigioni")), QStringLiteral("5000"));
}

// Tab through an agent reads each frame whole before the next, the fields of
// a frame in the order of the agent's record, down to the notes.
TEST_F(Anagrafiche, TabReadsTheAgentFrameByFrameInTheOrderOfItsRecord)
{
    auto *f = apri<frmAgenti>(QStringLiteral("frmAgenti"));
    carica(f, QStringLiteral("1"));   // a natural person: the personal block takes the focus
    // Expected order within the frames, by object name. The position in this list is what the last
    // loop compares, and the list also tells the lambda below which widgets count as fields.
    const QStringList ordine = {
        "txtRagioneSociale", "txtRagioneSociale2", "txtCodiceNazione", "txtIndirizzo", "txtCap", "txtLocalità", "txtProvincia",
        "txtTelefono", "txtFax", "txtCellulare", "txtPI", "txtCF", "chkPersonaFisica", "chkAutorizzazioneDati",
        "txtCodiceSelezione", "txtContatto", "txtEmail", "cmdEmail", "txtWeb", "cmdWeb", "txtCognome", "txtNome",
        "txtLocalitàNascita", "txtProvinciaNascita", "txtDataNascita", "optM", "optF", "txtCodiceZona", "txtCodiceSottozona",
        "txtCodiceIva", "txtPercRitenuta", "txtPercImpRitenuta", "txtEnasarco", "txtBudget1", "txtBudget2",
        "txtProvvigioniMaturate", "txtImponibileProvvigioni", "optPerArticolo", "optPerCliente", "txtScaglione(0)",
        "txtScaglione(1)", "txtScaglione(2)", "txtScaglione(3)", "txtScaglione(4)", "txtScaglione(5)", "txtScaglione(6)",
        "txtScaglione(7)", "txtScaglione(8)", "txtScaglione(9)", "txtNote", "chkObsoleto"};
    // The field a focus is in (an amount's inner box is its control's) and its frame.
    const auto campo = [&ordine](QWidget *w) {
        // Climbs from the focused widget until it meets a name in the list; for an amount that is
        // the composite control around the inner editor. It gives null when the focus is somewhere
        // else, for instance on a button.
        while (w && !ordine.contains(w->objectName()))
            w = w->parentWidget();
        return w;
    };
    c(f, "txtRagioneSociale")->setFocus();
    QApplication::processEvents();
    QStringList visitati{QStringLiteral("txtRagioneSociale")};
    QStringList cornici;
    // The 80 is a stop in case the focus keeps wandering. Normally the walk ends when Tab leaves
    // the listed fields or comes back to one already seen.
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *w = campo(QApplication::focusWidget());
        if (!w || visitati.contains(w->objectName()))
            break;
        visitati << w->objectName();
        // A control's direct parent is its frame, so a change of parent means that Tab has crossed
        // into another frame.
        const QString cornice = w->parentWidget()->objectName();
        if (cornici.isEmpty() || cornici.last() != cornice) {
            // A frame enters the list when Tab comes into it. Meeting one again after a different
            // frame means that it was left before it had been read to the end.
            EXPECT_FALSE(cornici.contains(cornice)) << "back to " << cornice.toStdString() << " at " << w->objectName().toStdString();
            cornici << cornice;
        }
    }
    // The walk may stop early, and a short walk would satisfy the order checks. These fields,
    // taken from different parts of the window, prove that it went all the way.
    for (const char *n : {"txtCodiceNazione", "chkObsoleto", "txtCognome", "txtScaglione(9)", "txtNote"})
        EXPECT_TRUE(visitati.contains(QLatin1String(n))) << n << ": " << visitati.join(u' ').toStdString();
    // Within each frame, the record's order.
    for (const QString &cornice : std::as_const(cornici)) {
        // Positions start at 0, so the first field of a frame passes whatever it is. From then on
        // the positions must rise, and gaps are allowed, since a disabled field is skipped by Tab.
        int prima = -1;
        for (const QString &n : std::as_const(visitati))
            if (QWidget *w = f->findChild<QWidget *>(n); w && w->parentWidget()->objectName() == cornice) {
                EXPECT_GT(ordine.indexOf(n), prima) << n.toStdString() << " in " << cornice.toStdString();
                prima = int(ordine.indexOf(n));
            }
    }
}

// A new agent takes the company's VAT code, withholding rates and pension rate. The standard code
// is set to one that is not on file, so the default has to go through the same lookup as a typed
// code.
TEST_F(Anagrafiche, ANewAgentTakesTheCompanyRatesAndChecksItsVatCode)
{
    esegui(QStringLiteral("UPDATE [Tabella Azienda] SET [Codice Iva Standard] = '099'"));
    auto *f = apri<frmAgenti>(QStringLiteral("frmAgenti"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Anagrafica agenti"));
    EXPECT_EQ(t(f, "txtUltimoCodice"), QStringLiteral("000003"));
    carica(f, QStringLiteral("3"));
    EXPECT_EQ(t(f, "txtRagioneSociale"), QStringLiteral("Bianchi Laura"));
    EXPECT_TRUE(c<QRadioButton>(f, "optF")->isChecked());
    // Agent 3 is unchanged, so this clears the window without saving anything; none of her data
    // may show up under the new code.
    clicca(f->cmdNuovo);
    prompter.clear();
    carica(f, QStringLiteral("12"));
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000012"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("CODICE IVA non in archivio!")});
    // The unknown default is reported but left in the field for the user to replace.
    EXPECT_EQ(t(f, "txtCodiceIva"), QStringLiteral("099"));
    EXPECT_EQ(t(f, "txtRagioneSociale"), QString());
    EXPECT_EQ(t(f, "txtPercRitenuta"), QStringLiteral("23,00"));
    EXPECT_EQ(t(f, "txtPercImpRitenuta"), QStringLiteral("50,00"));
    EXPECT_EQ(t(f, "txtEnasarco"), QStringLiteral("8,50"));
    EXPECT_EQ(t(f, "txtScaglione(9)"), QString());
    EXPECT_TRUE(c<QRadioButton>(f, "optPerArticolo")->isChecked());
    // The VAT code is required; a saved agent takes the empty figures as 0.
    scrivi(f, "txtRagioneSociale", QStringLiteral("Verdi Anna"));
    scrivi(f, "txtCodiceNazione", QStringLiteral("IT"));
    // Emptied without Tab, so the save itself has to find the required code missing.
    digita(c(f, "txtCodiceIva"), QString());
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il codice iva è un campo obbligatorio!")});
    scrivi(f, "txtCodiceIva", QStringLiteral("22"));
    EXPECT_EQ(t(f, "txtDescrizioneIva"), QStringLiteral("Iva 22%"));
    clicca(f->cmdNuovo);
    // "22" was completed to three digits, and it is that form which is stored.
    EXPECT_EQ(agente(QStringLiteral("000012"), QStringLiteral("Codice Iva")), QStringLiteral("022"));
    // The bracket was shown empty, not as 0; the zero appears when the record is written.
    EXPECT_EQ(agente(QStringLiteral("000012"), QStringLiteral("Scaglione 9")), QStringLiteral("0"));
    EXPECT_EQ(agente(QStringLiteral("000012"), QStringLiteral("Provvigioni maturate")), QStringLiteral("0"));
    EXPECT_EQ(agente(QStringLiteral("000012"), QStringLiteral("Calcolo provvigione")), QStringLiteral("A"));
    // The highest code goes from 000003 to 000012 without the window being reopened.
    EXPECT_EQ(t(f, "txtUltimoCodice"), QStringLiteral("000012"));
    // Bracket hints: two blanks before the digit.
    for (const FunzioniComuni::Campo &riga : f->Campi().Campi())
        if (riga.controllo == QLatin1String("txtScaglione(3)")) {
            // The text begins with a blank of its own and has two before the number, so both are
            // part of the comparison.
            EXPECT_EQ(riga.suggerimento, QStringLiteral(" Percentuale di provvigione scaglione  3"));
        }
}

// ---------------------------------------------------------------- last code, deletes

TEST_F(Anagrafiche, SavingAHigherCodeRaisesTheLastCode)
{
    // Puts a gap after the demonstration's customers, so there is room for a new code below the
    // highest and one above it.
    esegui(QStringLiteral("INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000100', 'Cento')"));
    frmAnagraficaClienti *f = clifor();
    EXPECT_EQ(t(f, "txtUltimoCodice"), QStringLiteral("000100"));
    // 50 lies below 100 and leaves the last code alone; 120 lies above it and becomes the last
    // code as soon as it is saved. Both go through the same window, which is cleared by the first
    // save.
    for (const auto &[codice, atteso] : {std::pair{"50", "000100"}, std::pair{"120", "000120"}}) {
        carica(f, QLatin1String(codice));
        scrivi(f, "txtRagioneSociale", QStringLiteral("Nuovo"));
        scrivi(f, "txtCodiceNazione", QStringLiteral("IT"));
        scrivi(f, "txtCodicePagamento", QStringLiteral("1"));
        clicca(f->cmdNuovo);
        EXPECT_EQ(t(f, "txtUltimoCodice"), QLatin1String(atteso));
    }
    // Deleting the highest lowers it again.
    carica(f, QStringLiteral("120"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    // The value falls back to the highest code still on file, 100, and not to the one saved before
    // it, 50.
    EXPECT_EQ(t(f, "txtUltimoCodice"), QStringLiteral("000100"));
}

// Before asking for confirmation the delete looks for the code in the archives that may name it,
// and the refusal gives the name of the archive. Customer and supplier 12 share their number on
// purpose: a maturity of the customer must hold the one and not the other.
TEST_F(Anagrafiche, ACounterpartyOrAgentStillNamedIsNotDeleted)
{
    esegui(QStringLiteral("INSERT INTO [Anagrafica Fornitori] ([Codice Cliente], [Ragione Sociale]) VALUES ('000012', 'Dodici')"));
    // Stock movements with this code are removed, so that the refusal expected below names the
    // maturities.
    esegui(QStringLiteral("DELETE FROM [Movimenti Magazzino] WHERE [Codice Cliente] = '000012'"));
    esegui(QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Importo Scadenza]) "
                          "VALUES (9001, 'CL', '000012', 100)"));
    esegui(QStringLiteral("INSERT INTO [Provvigioni Testate] ([Numero Provvigione], [Codice Agente]) VALUES (901, '000003')"));
    const QString usato = QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio ");
    frmAnagraficaClienti *clienti = clifor();
    carica(clienti, QStringLiteral("12"));
    prompter.clear();
    clicca(clienti->cmdCancella);
    // The refusal is the only message: no confirmation is asked for a delete that cannot go ahead.
    EXPECT_EQ(prompter.prompts(), QStringList{usato + QStringLiteral("Scadenziario!")});
    EXPECT_NE(cliente(QStringLiteral("000012"), QStringLiteral("Ragione Sociale")), QStringLiteral("<nessuno>"));
    // The supplier of the same code is not named by a customer's maturity.
    frmAnagraficaClienti *fornitori = clifor(QStringLiteral("F"));
    carica(fornitori, QStringLiteral("12"));
    prompter.clear();
    // The supplier is free to go, so here the confirmation does come and needs its answer.
    prompter.answer(forms::vbYes);
    clicca(fornitori->cmdCancella);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?")});
    EXPECT_EQ(cliente(QStringLiteral("000012"), QStringLiteral("Ragione Sociale"), QStringLiteral("Anagrafica Fornitori")),
              QStringLiteral("<nessuno>"));
    auto *agenti = apri<frmAgenti>(QStringLiteral("frmAgenti"));
    carica(agenti, QStringLiteral("3"));
    prompter.clear();
    clicca(agenti->cmdCancella);
    ASSERT_EQ(prompter.shown.size(), 1);
    // Only the opening words are compared; which archive is named for this agent is left open.
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(usato));
    EXPECT_NE(agente(QStringLiteral("000003"), QStringLiteral("Ragione Sociale")), QStringLiteral("<nessuno>"));
}

// A supplier named only as the carrier of a stored transport document (whose
// reprint reads the carrier's data by that code) is not deleted.
TEST_F(Anagrafiche, ACarrierOfAStoredTransportDocumentIsNotDeleted)
{
    esegui(QStringLiteral("INSERT INTO [Anagrafica Fornitori] ([Codice Cliente], [Ragione Sociale]) VALUES ('000902', 'TRASPORTI VELOCI')"));
    // The document is made out to customer 000001 and carries the supplier's code in the carrier
    // column alone, so a search by type and counterparty code would miss it.
    esegui(QStringLiteral("INSERT INTO [Documenti di trasporto] (Numero, Serie, [Tipo cli/for], [Codice Cliente], [Cod Vettore], "
                          "[Rag Vettore]) VALUES (902, '', 'C', '000001', '000902', 'TRASPORTI VELOCI')"));
    frmAnagraficaClienti *f = clifor(QStringLiteral("F"));
    carica(f, QStringLiteral("902"));
    clicca(f->cmdCancella);
    // The prompts have not been cleared, so this also shows that opening the window and loading
    // the supplier raised no message.
    EXPECT_EQ(prompter.prompts(),
              QStringList{QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Documenti di trasporto!")});
    EXPECT_EQ(cliente(QStringLiteral("000902"), QStringLiteral("Ragione Sociale"), QStringLiteral("Anagrafica Fornitori")),
              QStringLiteral("TRASPORTI VELOCI"));
}

// Another station saves an invoice for the customer, and its maturity, while
// this station asks whether to delete it: "Sì" finds them inside the delete's
// own transaction, deletes nothing and names the archive, as the button does
// when pressed again.
TEST_F(Anagrafiche, AnInvoiceSavedElsewhereWhileTheDeleteIsAskedKeepsTheCustomer)
{
    esegui(QStringLiteral("INSERT INTO [Anagrafica Clienti] ([Codice Cliente], [Ragione Sociale]) VALUES ('000901', 'NOVECENTOUNO')"));
    // Holds the two inserts ready without running them. In this SQL a date between # signs is
    // written month first: #03/10/2025# is the tenth of March.
    SalvataggioAltrove altra(
        {QStringLiteral("INSERT INTO Fatture (Numero, Serie, Data, [Tipo cli/for], [Codice Cliente], [Totale Documento]) "
                        "VALUES (901, '', #03/10/2025#, 'C', '000901', 500)"),
         QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], Tipo, [Codice Cliente], [Numero Documento], [Data Documento], "
                        "[Data Scadenza], [Tipo di Effetto], [Importo Scadenza]) VALUES (901, 'CL', '000901', 901, #03/10/2025#, "
                        "#04/30/2025#, 'RD', 500)")});
    PrompterConAzione domanda;
    // Runs when the next question appears, that is after the first search has found the code free
    // and before the answer returns. That is the gap in which another station can still save, and
    // a negative result would mean that its save failed.
    domanda.allaProssimaDomanda = [&altra] { EXPECT_GE(altra.esegui(), 0) << "the other station's save"; };
    domanda.answer(forms::vbYes);
    principale->Voce(QStringLiteral("mnuClienti"))->trigger();
    QApplication::processEvents();
    // The menu has just opened the window, so it is the last in the list of open ones.
    auto *f = dynamic_cast<frmAnagraficaClienti *>(forms::Forms().last());
    ASSERT_NE(f, nullptr);
    carica(f, QStringLiteral("901"));
    clicca(f->cmdCancella);
    const QString usato = QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Fatture!");
    // The order is the point: the question first, which proves that the code was free at that
    // moment, then the refusal from the second search made after the answer.
    EXPECT_EQ(domanda.prompts(),
              (QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?"), usato}));
    EXPECT_EQ(cliente(QStringLiteral("000901"), QStringLiteral("Ragione Sociale")), QStringLiteral("NOVECENTOUNO"));
    domanda.clear();
    // Now the invoice is found by the first search, so the refusal comes at once and no question
    // is asked.
    clicca(f->cmdCancella);
    EXPECT_EQ(domanda.prompts(), QStringList{usato});
}

// ---------------------------------------------------------------- menu and F5

TEST_F(Anagrafiche, TheMenuAndF5OpenTheRegistries)
{
    // Menu item, then the name, the caption and the active-program label of the window it must
    // open. Customers and suppliers share one window name and differ in caption and label, whose
    // text starts with a blank.
    struct Voce {
        const char *menu, *finestra, *caption, *programma;
    };
    for (const Voce &v : {Voce{"mnuClienti", "frmAnagraficaClienti", "Anagrafica clienti", " Anagrafica Clienti"},
                          Voce{"mnuFornitori", "frmAnagraficaClienti", "Anagrafica Fornitori", " Anagrafica Fornitori"},
                          Voce{"mnuAgenti", "frmAgenti", "Anagrafica agenti", " Anagrafica Agenti"}}) {
        SCOPED_TRACE(v.menu);
        QAction *a = principale->Voce(QLatin1String(v.menu));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
        forms::Form *f = forms::Forms().last();
        EXPECT_EQ(f->Name(), QLatin1String(v.finestra));
        EXPECT_EQ(f->Caption(), QLatin1String(v.caption));
        EXPECT_EQ(principale->lblProgrammaAttivo->text(), QLatin1String(v.programma));
        // The print button opens the listing dialog of its registry.
        EXPECT_TRUE(static_cast<registries::FinestraRegistro *>(f)->cmdStampa->isEnabled());
    }
    // F5 in the supplier key opens another supplier window; in the nation the nations.
    auto *fornitori = dynamic_cast<frmAnagraficaClienti *>(forms::Forms()[1]);
    // The three windows of the loop are still open in the order of the menu items: 0 customers, 1
    // suppliers, 2 agents. The positions used here and further down depend on that.
    ASSERT_NE(fornitori, nullptr);
    fornitori->CampoChiave(0)->setFocus();
    premi(fornitori->CampoChiave(0), Qt::Key_F5);
    auto *nuova = dynamic_cast<frmAnagraficaClienti *>(forms::Forms().last());
    ASSERT_NE(nuova, fornitori);
    // The second window has to inherit the kind; opened without it, F5 from a supplier could bring
    // up customers.
    EXPECT_EQ(nuova->TipoForm(), QStringLiteral("F"));
    carica(nuova, QStringLiteral("1"));
    c(nuova, "txtCodiceNazione")->setFocus();
    premi(c(nuova, "txtCodiceNazione"), Qt::Key_F5);
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmNazioni")), nullptr);
    // F4 on the supplier key asks the supplier list with its filters.
    auto *clienti = dynamic_cast<frmAnagraficaClienti *>(forms::Forms()[0]);
    ricerca->chiamate.clear();
    ricerca->risposte = {QStringLiteral("000003")};
    // This window was opened by F5 and holds an unchanged record, so it closes quietly and the key
    // press goes to the first supplier window.
    nuova->Unload();
    fornitori->CampoChiave(0)->setFocus();
    premi(fornitori->CampoChiave(0), Qt::Key_F4);
    // One key press, one request to the list. Its type must be F, and the code it answers, 000003,
    // loads the supplier without a further Tab.
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].tipo, QStringLiteral("F"));
    EXPECT_EQ(t(fornitori, "txtRagioneSociale"), QStringLiteral("Quadri Elettrici Emiliani S.r.l."));
    Q_UNUSED(clienti);
}

// F5 in a code field holding a code not on file opens the registry to add it:
// the new window is the active one, the field is not left on the way (no
// refusal) and keeps its text; back in the window, leaving the field checks
// the code as the registry holds it then: added, it is found; not added, it
// is refused once, also when the user comes back by a click on another field.
TEST_F(Anagrafiche, F5OnACodeNotOnFileOpensTheRegistryWithoutARefusal)
{
    // campo and codice are the field and the unknown code typed into it, finestra is the registry
    // F5 must open, and aggiunto tells whether the code is then added there.
    struct Caso {
        const char *campo, *codice, *finestra, *descrizione;
        bool aggiunto;
    };
    for (const Caso &k : {Caso{"txtCodiceNazione", "ZZ", "frmNazioni", "txtDescrizioneNazione", true},
                          Caso{"txtCodiceIva", "77", "frmCodiciIva", "txtDescrizioneIva", false}}) {
        SCOPED_TRACE(k.campo);
        frmAnagraficaClienti *f = clifor();
        carica(f, QStringLiteral("1"));
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
        QLineEdit *campo = c(f, k.campo);
        campo->setFocus();
        QApplication::processEvents();
        // No Tab follows: the unknown code must still be unchecked when F5 is pressed, or the
        // refusal would come too early.
        digita(campo, QString::fromLatin1(k.codice));
        prompter.clear();
        // Counted before the key press, so that the check below sees exactly one new window.
        const int aperte = forms::Forms().size();
        premi(campo, Qt::Key_F5);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
        ASSERT_EQ(forms::Forms().size(), aperte + 1);
        auto *registro = dynamic_cast<registries::FinestraRegistro *>(forms::Forms().last());
        ASSERT_NE(registro, nullptr);
        EXPECT_EQ(registro->Name(), QLatin1String(k.finestra));
        // The registry opened is the window the user is in, not one behind.
        QMdiArea *area = forms::finestraPrincipale()->AreaFigli();
        ASSERT_NE(area->activeSubWindow(), nullptr);
        EXPECT_EQ(area->activeSubWindow()->widget(), registro);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The active subwindow and the owner of the focus are checked separately: a window can be
        // in front while the keys still go to the one behind it.
        EXPECT_EQ(forms::finestraDi(QApplication::focusWidget()), registro);
        EXPECT_EQ(campo->text(), QString::fromLatin1(k.codice));
        if (k.aggiunto) {
            // In the nation registry the code is the key, so typing it there starts a new record,
            // and the description completes it.
            carica(registro, QString::fromLatin1(k.codice));
            digita(c(registro, "txtDescrizioneNazione"), QStringLiteral("Zeta"));
            clicca(registro->cmdNuovo);   // "Salva"
            registro->Unload();
            QApplication::processEvents();
            // Back in the customer's window, in the field with its focus colour:
            // leaving it checks the code, now on file.
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(CampiColoreFocus(f), QStringList{QString::fromLatin1(k.campo)});
            esci(campo);
            EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
            // The description comes from the record saved a moment ago, so the lookup has read the
            // registry afresh.
            EXPECT_EQ(t(f, k.descrizione), QStringLiteral("Zeta"));
        } else {
            // Back in the customer's window by a click on another field: the
            // field is left then, and the code refused once.
            QTest::mouseClick(c(f, "txtRagioneSociale"), Qt::LeftButton);
            QApplication::processEvents();
            // The click moves the focus out of the code field, which triggers the check. Giving
            // the focus back must not trigger it a second time, hence exactly one message.
            EXPECT_EQ(prompter.shown.size(), 1) << prompter.prompts().join(u'|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), campo);
            // Back in the field as after any refusal: its look and its hint.
            EXPECT_EQ(CampiColoreFocus(f), QStringList{QString::fromLatin1(k.campo)});
            // The hint on the status bar has to be that of the code field again and not that of
            // the field which was clicked.
            EXPECT_TRUE(principale->Pannello(1).contains(QStringLiteral("Codice Iva"), Qt::CaseInsensitive)) << principale->Pannello(1).toStdString();
            registro->Unload();
            QApplication::processEvents();
        }
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- other contacts

TEST_F(Anagrafiche, OtherContactsOpenFromTheMenuAndFollowTheNaturalPersonFlag)
{
    // Turns contact 2 into a firm, so the three contacts in a row are a natural person, a firm and
    // a natural person, and stepping through them switches the block off and on again.
    esegui(QStringLiteral("UPDATE [Anagrafiche Comuni] SET [Persona Fisica] = False WHERE [Codice anagrafico] = '000002'"));
    QAction *a = principale->Voce(QStringLiteral("mnuAnagraficheComuni"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    QApplication::processEvents();
    auto *f = dynamic_cast<registries::FinestraAnagrafica *>(forms::Forms().last());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), QStringLiteral("frmAnagraficheComuni"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Anagrafiche comuni"));
    EXPECT_EQ(principale->lblProgrammaAttivo->text(), QStringLiteral(" Anagrafiche Comuni"));
    EXPECT_TRUE(f->cmdStampa->isVisible() && f->cmdStampa->isEnabled());   // its own listing
    EXPECT_EQ(t(f, "txtUltimoCodice"), QStringLiteral("000003"));
    // With no record loaded the personal block is closed.
    EXPECT_FALSE(c(f, "txtCognome")->isEnabled());
    // Stepping between natural persons keeps the block enabled; a firm disables it.
    carica(f, QStringLiteral("1"));
    EXPECT_EQ(t(f, "txtRagioneSociale"), QStringLiteral("Ferri Giulia"));
    EXPECT_EQ(t(f, "txtDescrizioneNazione"), QStringLiteral("Italia"));
    EXPECT_TRUE(c<QRadioButton>(f, "optF")->isChecked());
    // The whole block is looked at, including the two radio buttons; the checks after the steps
    // take the surname as its sample.
    for (const char *n : {"txtCognome", "txtNome", "txtLocalitàNascita", "txtProvinciaNascita", "txtDataNascita", "optM", "optF"})
        EXPECT_TRUE(c<QWidget>(f, n)->isEnabled()) << n;
    clicca(f->cmdSuc);
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000002"));
    EXPECT_FALSE(c(f, "txtCognome")->isEnabled());
    clicca(f->cmdSuc);
    EXPECT_EQ(f->CampoChiave(0)->text(), QStringLiteral("000003"));
    EXPECT_TRUE(c(f, "txtCognome")->isEnabled());
    // F5 in the key opens another instance.
    clicca(f->cmdNuovo);
    f->CampoChiave(0)->setFocus();
    // Taken after the save button has cleared the window, so that F5 in the empty key accounts for
    // the one added window.
    const int aperte = forms::Forms().size();
    premi(f->CampoChiave(0), Qt::Key_F5);
    EXPECT_EQ(forms::Forms().size(), aperte + 1);
}

// The same Italian checks as for customers, here in a window that shares their base. With "Yes"
// the first question ends the save; with "No" the save goes on to the next check, so one case sees
// both questions in turn.
TEST_F(Anagrafiche, OtherContactsCheckVatNumberAndTaxCodeForItalyOnlyAndRaiseTheLastCode)
{
    struct Caso {
        const char *nome, *codice, *nazione, *pi, *cf;
        int risposta;
        QStringList messaggi;
        bool salvato;
    };
    const QString correggi = CR + QStringLiteral("Vuoi correggere ?");
    const Caso casi[] = {
        {"Italy, wrong VAT number, Yes corrects", "20", "IT", "12345678901", "", forms::vbYes,
         {QStringLiteral("Partita iva errata.") + correggi}, false},
        {"Italy, wrong VAT number, No goes on to the tax code", "21", "IT", "12345678901", "XYZ", forms::vbNo,
         {QStringLiteral("Partita iva errata.") + correggi, QStringLiteral("Codice fiscale errato.") + correggi}, true},
        {"Italy, tax code equal to the VAT number", "22", "IT", "92922390965", "92922390965", forms::vbYes, {}, true},
        {"Italy, both empty", "23", "IT", "", "", forms::vbYes, {}, true},
        {"EU nation: no checks", "24", "DE", "12345678901", "XYZ", forms::vbYes, {}, true},
        {"non-EU nation: no checks", "25", "CH", "12345678901", "XYZ", forms::vbYes, {}, true},
        {"no nation", "26", "", "", "", forms::vbYes, {QStringLiteral("La nazione e' un campo obbligatorio.")}, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        auto *f = apri<registries::FinestraAnagrafica>(QStringLiteral("frmAnagraficheComuni"));
        const QString chiave = QString::fromLatin1(k.codice).rightJustified(6, QLatin1Char('0'));
        carica(f, QLatin1String(k.codice));
        EXPECT_EQ(f->CampoChiave(0)->text(), chiave);
        scrivi(f, "txtRagioneSociale", QStringLiteral("Prova"));
        scrivi(f, "txtCodiceNazione", QLatin1String(k.nazione));
        scrivi(f, "txtPI", QLatin1String(k.pi));
        scrivi(f, "txtCF", QLatin1String(k.cf));
        prompter.clear();
        // One answer for each expected message, all the same, so that a save which goes through
        // two questions has an answer for both.
        for (int i = 0; i < k.messaggi.size(); ++i)
            prompter.answer(k.risposta);
        clicca(f->cmdNuovo);
        EXPECT_EQ(prompter.prompts(), k.messaggi);
        const QString nome = campo(QStringLiteral("Anagrafiche Comuni"), chiave, QStringLiteral("Ragione Sociale"),
                                   QStringLiteral("Codice anagrafico"));
        // A missing row gives "<nessuno>", which differs from the name typed, so the comparison is
        // false when nothing was stored.
        EXPECT_EQ(nome == QStringLiteral("Prova"), k.salvato);
        // A saved higher code becomes the last code at once.
        if (k.salvato) {
            // The cases use rising codes, 20 to 26, so each one that saves is the highest so far,
            // whatever the cases before it did.
            EXPECT_EQ(t(f, "txtUltimoCodice"), chiave);
        }
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- Tab

TEST_F(Anagrafiche, TabReadsTheRegistryFromTopToBottomAndLeavesTheNotes)
{
    // Walks the window with Tab from the company name and compares the places of neighbouring
    // controls on the screen, so the order is judged by what the user sees; a short list of names
    // is then compared as well.
    for (const QString &tipo : {QStringLiteral("C"), QStringLiteral("F")}) {
        SCOPED_TRACE(tipo.toStdString());
        frmAnagraficaClienti *f = clifor(tipo);
        carica(f, tipo == QLatin1String("F") ? QStringLiteral("301") : QStringLiteral("300"));
        QWidget *w = c(f, "txtRagioneSociale");
        w->setFocus();
        QApplication::processEvents();
        auto *note = c<QPlainTextEdit>(f, "txtNote");
        // Gives the notes a known text: a notes box that took Tab as a character would change it
        // and hold the focus.
        note->setPlainText(QStringLiteral("nota"));
        // Where a control stands on the window: rows from the top, then from the left.
        const auto posto = [f](QWidget *x) { return x->mapTo(f, QPoint(0, 0)); };
        QStringList visitati{w->objectName()};
        for (int i = 0; i < 120; ++i) {
            QWidget *prima = QApplication::focusWidget();
            QTest::keyClick(prima, Qt::Key_Tab);
            QApplication::processEvents();
            QWidget *ora = QApplication::focusWidget();
            ASSERT_NE(ora, nullptr);
            // The walk ends at the previous-record button, when the focus does not move, when it
            // leaves the window, or when a control comes up for the second time. The limit of 120
            // is there for a walk that meets none of these.
            if (ora == f->cmdPre || ora == prima || !f->isAncestorOf(ora) || visitati.contains(ora->objectName()))
                break;
            const QPoint a = posto(prima), b = posto(ora);
            // The next control must be lower, or at the same height and further right. Height
            // means the exact top edge, so controls meant as one row have to be aligned to the
            // pixel.
            EXPECT_TRUE(b.y() > a.y() || (b.y() == a.y() && b.x() > a.x()))
                << prima->objectName() << " (" << a.x() << "," << a.y() << ") -> " << ora->objectName() << " (" << b.x() << ","
                << b.y() << ")";
            visitati << ora->objectName();
        }
        // The order of the fields as the registry keeps it, laid so.
        const QStringList parte = {"txtRagioneSociale2", "txtPI", "txtCF", "txtCodiceNazione", "chkObsoleto", "txtIndirizzo",
                                   "txtLocalità", "txtCap", "txtProvincia"};
        const qsizetype da = visitati.indexOf(QStringLiteral("txtRagioneSociale2"));
        ASSERT_GE(da, 0) << visitati.join(u' ');
        // The names must follow one another with nothing in between; a control slipped into this
        // stretch fails here even if it sits in the right place on the screen.
        EXPECT_EQ(visitati.mid(da, parte.size()), parte);
        // Tab moved on from the notes: no tab character typed, the second notes reached.
        EXPECT_EQ(note->toPlainText(), QStringLiteral("nota"));
        EXPECT_EQ(visitati.indexOf(QStringLiteral("txtNote2")), visitati.indexOf(QStringLiteral("txtNote")) + 1) << visitati.join(u' ');
        // The text put into the notes by the test may have marked the record as changed, so the
        // mark is taken off before closing.
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// A text pasted into the fields is stored as pasted, characters outside the
// basic plane included; the notes stop at their field's 255 characters with a
// beep, typed or pasted, so the save goes through.
TEST_F(Anagrafiche, APasteIsStoredAsPastedAndTheNotesStopAtTheirLength)
{
    // Both symbols lie outside the basic plane and take two UTF-16 units each. "emoji " fills
    // places 0 to 5, so places 6 and 7 are the two halves of the first symbol.
    const QString testo = QString::fromUtf8("emoji \xF0\x9F\x98\x80 and \xF0\x9D\x84\x9E clef");
    frmAnagraficaClienti *f = clifor();
    carica(f, QStringLiteral("407"));
    // Selects the old contents and presses Ctrl+V, so the text arrives by the same road as a
    // user's paste. The two kinds of editor have no common selectAll, hence the two branches.
    const auto incolla = [](QWidget *w, const QString &t) {
        w->setFocus();
        QApplication::processEvents();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else
            static_cast<QPlainTextEdit *>(w)->selectAll();
        QGuiApplication::clipboard()->setText(t);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    };
    scrivi(f, "txtCodiceNazione", QStringLiteral("IT"));
    scrivi(f, "txtCodicePagamento", QStringLiteral("3"));
    for (const char *nome : {"txtRagioneSociale", "txtIndirizzo", "txtContatto", "txtWeb"}) {
        incolla(c(f, nome), testo);
        EXPECT_EQ(t(f, nome), testo) << nome;
        esci(c(f, nome));
    }
    auto *note = c<QPlainTextEdit>(f, "txtNote");
    auto *note2 = c<QPlainTextEdit>(f, "txtNote2");
    prompter.clear();
    // 260 letters typed one at a time: 255 are taken and each of the other five is refused with a
    // beep.
    digita(note, QString(260, u'a'));
    EXPECT_EQ(note->toPlainText(), QString(255, u'a'));
    EXPECT_EQ(prompter.beeps, 5);
    // A paste is cut as a whole: the first 255 characters stay and there is a single beep, which
    // brings the count from 5 to 6.
    incolla(note2, QString(300, u'b'));
    EXPECT_EQ(note2->toPlainText(), QString(255, u'b')) << "kept up to the limit";
    EXPECT_EQ(prompter.beeps, 6);
    // 253 letters and the two halves of one symbol make exactly 255, so nothing is cut. The limit
    // counts UTF-16 units, and a symbol at the very end has to come through unbroken.
    incolla(note2, QString(253, u'b') + testo.mid(6, 2));
    EXPECT_EQ(note2->toPlainText().size(), 255);
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
    const auto v = [](const char *n) { return cliente(QStringLiteral("000407"), QString::fromUtf8(n)); };
    for (const char *n : {"Ragione Sociale", "Indirizzo", "Contatto", "Sito Web"})
        EXPECT_EQ(v(n), testo) << n;
    EXPECT_EQ(v("Note"), QString(255, u'a'));
    // Read back from the database, the last two units still form the symbol, so the column holds
    // as many units as the box allows.
    EXPECT_EQ(v("Note2"), QString(253, u'b') + testo.mid(6, 2));
}

// Every notes box of the registries holds its field's length.
TEST_F(Anagrafiche, EachNotesBoxHoldsItsFieldsLength)
{
    // Window, kind, table, and the pairs of notes box and column. The kind is empty for windows
    // that have none.
    const struct {
        const char *finestra, *tipo, *tabella;
        std::initializer_list<std::pair<const char *, const char *>> note;
    } casi[] = {
        {"frmAnagraficaClienti", "C", "Anagrafica Clienti", {{"txtNote", "Note"}, {"txtNote2", "Note2"}}},
        {"frmAnagraficaClienti", "F", "Anagrafica Fornitori", {{"txtNote", "Note"}, {"txtNote2", "Note2"}}},
        {"frmAgenti", "", "Anagrafica Agenti", {{"txtNote", "Note"}}},
        {"frmAnagraficheComuni", "", "Anagrafiche Comuni", {{"txtNote", "Note"}}},
    };
    for (const auto &caso : casi) {
        auto *f = forms::CreaFinestra(QString::fromUtf8(caso.finestra));
        // Set before Show, as in clifor, since the kind decides which table the window works on.
        if (*caso.tipo)
            f->setProperty("TipoForm", QString::fromUtf8(caso.tipo));
        f->Show();
        QApplication::processEvents();
        dao::TableDef tabella = FunzioniComuni::Contesto().DbAzienda.TableDefs()[QString::fromUtf8(caso.tabella)];
        QStringList trovate;
        // Collects the multi-line boxes really present. Comparing them with the expected names
        // makes a notes box added later fail here until it is listed with its column.
        for (QPlainTextEdit *box : f->findChildren<QPlainTextEdit *>())
            trovate << box->objectName();
        QStringList attese;
        for (const auto &[controllo, campo] : caso.note) {
            attese << QString::fromUtf8(controllo);
            auto *box = c<QPlainTextEdit>(f, controllo);
            // The limit of the box is compared with the size the database itself gives for the
            // column, so changing one without the other is noticed.
            EXPECT_EQ(forms::MaxLength(*box), tabella.Fields()[QString::fromUtf8(campo)].Size()) << caso.tabella << " " << campo;
        }
        EXPECT_EQ(trovate, attese) << caso.tabella;
        f->Unload();
        QApplication::processEvents();
    }
}

// A customer saved with an empty exemption number comes back with it empty;
// loaded and walked by Tab from the first field to the last, nothing typed,
// it closes without the save question (the descriptions and rates the codes
// fill in as the focus passes are the window's, not the user's); a field
// typed into does ask.
TEST_F(Anagrafiche, ARecordWalkedByTabAloneClosesWithoutTheQuestion)
{
    frmAnagraficaClienti *f = clifor();
    f->activateWindow();
    carica(f, QStringLiteral("21"));
    scrivi(f, "txtRagioneSociale", QStringLiteral("Cartoleria Nuova"));
    digita(c(f, "txtCodiceNazione"), QStringLiteral("IT"));
    esci(c(f, "txtCodiceNazione"));
    digita(c(f, "txtCodicePagamento"), QStringLiteral("001"));
    esci(c(f, "txtCodicePagamento"));
    clicca(f->cmdNuovo);
    ASSERT_EQ(prompter.prompts(), QStringList{});
    // An empty number is stored as Null. It has to come back as an empty text, or the record would
    // differ from its own row as soon as it was shown.
    EXPECT_EQ(cliente(QStringLiteral("000021"), QStringLiteral("Numero Esenzione")), QStringLiteral("<Null>"));

    carica(f, QStringLiteral("21"));
    EXPECT_EQ(t(f, "txtNumeroEsenzione"), QString()) << "an empty number comes back empty";
    QStringList visitati;
    // Starts from wherever loading the record left the focus, and stops at the previous-record
    // button or at a control already passed.
    for (int i = 0; i < 120; ++i) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (w == f->cmdPre || visitati.contains(w->objectName()))
            break;
        visitati << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Shows that the walk went through the exemption number and the means code; if it had stopped
    // short, an unchanged record would prove little.
    EXPECT_TRUE(visitati.contains(QStringLiteral("txtNumeroEsenzione"))) << visitati.join(u' ').toStdString();
    EXPECT_TRUE(visitati.contains(QStringLiteral("txtCodMezzo")));
    EXPECT_FALSE(f->Modificato());
    prompter.clear();
    // Ctrl+F4 closes the active inner window as a user would; a question would be recorded by the
    // prompter. The window is then looked up by name to see that it is really gone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{});
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmAnagraficaClienti")), nullptr);

    // A number typed is a change; saved, it is stored as typed.
    f = clifor();
    f->activateWindow();
    carica(f, QStringLiteral("21"));
    digita(c(f, "txtNumeroEsenzione"), QStringLiteral("1234"));
    // The change is noticed while typing, before the field is left.
    EXPECT_TRUE(f->Modificato());
    clicca(f->cmdNuovo);
    EXPECT_EQ(cliente(QStringLiteral("000021"), QStringLiteral("Numero Esenzione")), QStringLiteral("1234"));
}
// The field with the focus, and only it, shows the focus colour: after an F4
// pick from a list that takes the focus, as on a screen with a window
// manager, and on the code after "Salva" clears the record.
TEST_F(Anagrafiche, TheFieldWithTheFocusAndOnlyItShowsTheFocusColour)
{
    frmAnagraficaClienti *f = clifor();
    f->activateWindow();
    carica(f, QStringLiteral("1"));
    // Makes the lookup list take the focus while it is open, so the field really loses it and gets
    // it back.
    ricerca->prendeIlFuoco = true;
    const struct {
        const char *campo, *scelta;
    } scelte[] = {{"txtCodicePagamento", "003"}, {"txtCodiceNazione", "FR"}};
    for (const auto &s : scelte) {
        QLineEdit *e = c(f, s.campo);
        e->setFocus();
        QApplication::processEvents();
        // One answer per pass: payment 003, then nation FR. Each pick has to end in the field it
        // was asked from.
        ricerca->risposte = {QString::fromLatin1(s.scelta)};
        premi(e, Qt::Key_F4);
        QApplication::processEvents();
        EXPECT_EQ(e->text(), QString::fromLatin1(s.scelta));
        EXPECT_EQ(QApplication::focusWidget(), e);
        // The colour is looked for over the whole window, so a field that kept it after losing the
        // focus would appear as a second name.
        EXPECT_EQ(CampiColoreFocus(f), QStringList{QString::fromLatin1(s.campo)});
    }
    // Switched off before the save, which is tested with a prompter that takes the focus instead.
    ricerca->prendeIlFuoco = false;
    PrompterCheRubaIlFuoco domande;
    clicca(f->cmdNuovo);
    QApplication::processEvents();
    // The two picks are valid codes, so the save has nothing to ask. Afterwards the focus stands
    // on the empty key, which must be the one coloured field.
    EXPECT_EQ(domande.prompts(), QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), f->CampoChiave(0));
    EXPECT_EQ(CampiColoreFocus(f), QStringList{QStringLiteral("txtCodiceCliente")});
}
