// The maturity editor on the demonstration company's maturities: the nine
// mandatory checks, the counterparty copied from its registry, the two
// enabled-state rules, the queue of bills left when a bill leaves its list,
// the rate, the number a new maturity really gets, and a save the database
// refuses.
#include "FunzioniComuniServizi.h"
#include "VariabiliGlobali.h"
#include "fixture.h"
#include "frmEffetto.h"
#include "support/PressioniNelTempo.h"
#include <QGroupBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using FunzioniComuni::Scadenza;
using vb::Currency;

namespace {

// Messaggio compares the title too, so this has to match the editor's window caption exactly.
// Several field checks below use a title of their own and spell it out.
const QString kCaption = u"Effetto/scadenza"_s;

// Opens the editor under an opener that records its calls. The tests act on the fields as a user
// would, then judge a save by three things: whether the window is still found, what the database
// now holds, and what reached apertore.chiamate. Once a save or a cancel has closed the window,
// they leave the returned pointer alone.
class EditorScadenza : public AziendaScadenze {
protected:
    // The editor on a stored maturity, or empty with the next number.
    frmEffetto *apri(std::optional<long> numero = std::nullopt)
    {
        auto *e = new frmEffetto;
        // Set before the window is loaded or shown, so the calls that follow a save land in
        // apertore, where the tests read them back.
        e->Form_PadreEffetto = &apertore;
        if (numero) {
            // The optional is dereferenced unchecked: the number asked for must be on file.
            e->CaricaScadenza(*scadenza(*numero));
        } else {
            e->Load();
            // Merely the number proposed. If another station takes it before the save, the row is
            // written under a later one, as ANewMaturityTakesTheNumberThatIsFreeWhenItIsWritten
            // shows.
            e->txtNumeroProgressivo->setText(QString::number(FunzioniComuni::NuovoProgressivoScadenza()));
        }
        e->Show();
        // Lets the pending show and focus events run before a test starts typing.
        QApplication::processEvents();
        return e;
    }
    // Searches by form name and not through the editor's pointer, so it can be asked after the
    // window has closed.
    static bool aperto() { return forms::TrovaForm(u"frmEffetto"_s) != nullptr; }
    // A maturity of 500 of the customer typed, for document 99 of 01/03/2025, due 31/03/2025.
    static void digitaScadenza(frmEffetto *e, const QString &cliente)
    {
        digita(e->txtCodiceCliente, cliente);
        // Leaving the field is what looks the code up and fills in the name, which the save
        // requires, along with the bank data. Typing the code is not enough.
        esci(e->txtCodiceCliente);
        digita(e->txtNumeroDocumento, u"99"_s);
        digita(e->txtDataDocumento, u"01032025"_s);
        digita(e->txtImportoDocumento, u"500"_s);
        digita(e->txtDataScadenza, u"31032025"_s);
        digita(e->txtImportoScadenza, u"500"_s);
        // Leaves the last field too, so that its own rule on leaving has run before a test presses
        // OK.
        esci(e->txtImportoScadenza);
    }

    // The editor holds this object's address, so it belongs to the fixture and lives until the
    // test ends. Each call is kept as text with its arguments, such as "InserisciRigo 17 500".
    ApertoreProva apertore;
};

// One row of the table: a single change made to a maturity that would otherwise save, and the
// outcome expected. messaggio and fuoco are both null when the save should succeed.
struct CasoControllo {
    const char *nome;
    std::function<void(frmEffetto &)> modifica;
    const char *messaggio;   // none: the save goes through
    const char *fuoco;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoControllo. A failure then prints the case's name in place of the raw bytes of the struct.
void PrintTo(const CasoControllo &c, std::ostream *os) { *os << c.nome; }

void importi(frmEffetto &e, const char *scadenza, const char *pagato)
{
    // Takes the amounts as the fields show them, with a decimal comma. The amount due comes first,
    // the amount paid second.
    e.txtImportoScadenza->setText(QString::fromLatin1(scadenza));
    e.txtImportoPagato->setText(QString::fromLatin1(pagato));
}

void tipo(frmEffetto &e, const char *codice)
{
    // Matches on the start because the entries carry a description after the code, as in "RB
    // Ric.Bancaria". findText gives -1 for an unknown code, which would leave nothing selected.
    // setCurrentIndex does not emit activated, so a rule tied to that signal does not run here.
    e.cmbTipoPagamento->setCurrentIndex(e.cmbTipoPagamento->findText(QString::fromLatin1(codice), Qt::MatchStartsWith));
}

// The negative rows show that paid and due are compared by size, not by sign: 600 paid of 500 is
// refused and 400 of 500 passes, both below zero. A plain signed comparison would reverse them,
// since -600 is less than -500 and -400 is greater.
const CasoControllo kControlli[] = {
    {"no code", [](frmEffetto &e) { e.txtCodiceCliente->clear(); }, "Il CODICE CLIENTE/FORN. e' un campo obbligatorio.",
     "txtCodiceCliente"},
    {"no name", [](frmEffetto &e) { e.txtRagioneSociale->clear(); }, "La RAGIONE SOCIALE e' un campo obbligatorio.",
     "txtRagioneSociale"},
    {"no document number", [](frmEffetto &e) { e.txtNumeroDocumento->clear(); },
     "Il NUMERO DOCUMENTO e' un campo obbligatorio.", "txtNumeroDocumento"},
    {"no document date", [](frmEffetto &e) { e.txtDataDocumento->clear(); },
     "La DATA DOCUMENTO e' un campo obbligatorio.", "txtDataDocumento"},
    {"no document amount", [](frmEffetto &e) { e.txtImportoDocumento->setText(QString()); },
     "L' IMPORTO DOCUMENTO e' un campo obbligatorio.", "txtImportoDocumento"},
    {"no due date", [](frmEffetto &e) { e.txtDataScadenza->clear(); }, "La DATA SCADENZA e' un campo obbligatorio.",
     "txtDataScadenza"},
    {"no amount", [](frmEffetto &e) { e.txtImportoScadenza->setText(QString()); },
     "L'IMPORTO SCADENZA e' un campo obbligatorio.", "txtImportoScadenza"},
    {"-600 paid of -500", [](frmEffetto &e) { importi(e, "-500,00", "-600,00"); },
     "L'importo pagato e' superiore all'importo da pagare!", "txtImportoPagato"},
    {"-400 paid of -500", [](frmEffetto &e) { importi(e, "-500,00", "-400,00"); }, nullptr, nullptr},
    {"150 paid of 100", [](frmEffetto &e) { importi(e, "100,00", "150,00"); },
     "L'importo pagato e' superiore all'importo da pagare!", "txtImportoPagato"},
    {"RB: 50 paid of 100",
     [](frmEffetto &e) {
         // The same 50 of 100 passes in the RD row below, so it is the bank type that causes the
         // refusal.
         tipo(e, "RB");
         importi(e, "100,00", "50,00");
     },
     "Per i pagamenti bancari l'importo pagato deve essere uguale all'importo da pagare.", "txtImportoPagato"},
    {"RB: all of it paid",
     [](frmEffetto &e) {
         tipo(e, "RB");
         // The boundary of the bank rule: 100 paid of 100 is equal, so it passes both this check
         // and the one against paying too much.
         importi(e, "100,00", "100,00");
     },
     nullptr, nullptr},
    {"RD: 50 paid of 100", [](frmEffetto &e) { importi(e, "100,00", "50,00"); }, nullptr, nullptr},
    {"a payment date typed in part", [](frmEffetto &e) { e.txtDataPagamento->setText(u"3"_s); }, "Data non valida.",
     "txtDataPagamento"},
};

class ControlliEditor : public EditorScadenza, public testing::WithParamInterface<CasoControllo> {};

TEST_P(ControlliEditor, OneCheckAtATime)
{
    const CasoControllo &c = GetParam();
    // Maturity 5: a direct remittance of 800 with 300 paid.
    frmEffetto *e = apri(5);
    // Applied to a freshly loaded editor in each case, so no case depends on the one before it.
    c.modifica(*e);
    clicca(e->cmdOk);
    if (c.messaggio) {
        // Stops the case here if the window has closed, since the focus checked below would have
        // no field to be on.
        ASSERT_TRUE(aperto());
        EXPECT_TRUE(Messaggio(prompter, 0, QString::fromUtf8(c.messaggio), forms::vbExclamation, kCaption));
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_EQ(fuoco(), QString::fromLatin1(c.fuoco));
        // 800 is the amount on file before the test, so a refused save that had still written the
        // altered amounts would show here.
        EXPECT_EQ(scadenza(5)->ImportoScadenza, Currency(800)) << "nothing written";
        EXPECT_TRUE(apertore.chiamate.isEmpty());
    } else {
        EXPECT_FALSE(aperto());
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);
        EXPECT_EQ(VariabiliGlobali::EsitoEffetto, -1);
        // A maturity already on file gives three calls: its old amount taken off the totals, its
        // row put in, its new amount added. A new one gives two, having no old amount.
        EXPECT_EQ(apertore.chiamate.size(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Nove, ControlliEditor, testing::ValuesIn(kControlli),
                         [](const testing::TestParamInfo<CasoControllo> &i) { return std::to_string(i.index); });

TEST_F(EditorScadenza, ACustomerCodeCopiesTheCounterpartyAndItsPaymentType)
{
    aggiungi(u"Pagamenti"_s, {{u"Codice Pagamento"_s, u"950"_s}, {u"Tipo Pagamento"_s, u"TR"_s}});
    // Gives the customer a payment of type TR, so that the type seen later can be told from the RB
    // that an emptied code leaves.
    db.Execute(u"UPDATE [Anagrafica Clienti] SET [Codice Pagamento] = '950' WHERE [Codice Cliente] = '000012'"_s);
    frmEffetto *e = apri();
    digita(e->txtCodiceCliente, u"12"_s);
    esci(e->txtCodiceCliente);
    // The code typed as "12" is filled with zeros to six digits, the form in which the registry
    // holds it.
    EXPECT_EQ(e->txtCodiceCliente->text(), u"000012"_s);
    EXPECT_EQ(e->txtRagioneSociale->text(), u"Romana Forniture Tecniche S.r.l."_s);
    EXPECT_EQ(e->txtLocalita->text(), u"Roma"_s);
    EXPECT_EQ(e->txtCodiceBanca->text(), u"01030"_s);
    EXPECT_EQ(e->txtDescrizioneAgenzia->text(), u"Roma Ag. 3"_s);
    EXPECT_FALSE(e->txtContoCorrente->text().isEmpty());
    EXPECT_EQ(e->cmbTipoPagamento->currentText(), u"TR Tratta"_s);
    EXPECT_TRUE(e->chkInDistinta->isEnabled());
    EXPECT_FALSE(e->chkInDistinta->isChecked());
    // A draft can be put in a list, but its issued box stays closed while the list box is
    // unticked.
    EXPECT_FALSE(e->chkEffEmesso->isEnabled());

    // Cleared, the party goes and the type becomes a bank receipt.
    digita(e->txtCodiceCliente, QString());
    // An empty code is accepted without a message: it clears the copied data, where an unknown
    // code is refused.
    esci(e->txtCodiceCliente);
    EXPECT_EQ(e->txtRagioneSociale->text(), QString());
    EXPECT_EQ(e->txtCodiceBanca->text(), QString());
    EXPECT_EQ(e->cmbTipoPagamento->currentText(), u"RB Ric.Bancaria"_s);

    // Another kind of counterparty empties the party chosen.
    digita(e->txtCodiceCliente, u"12"_s);
    esci(e->txtCodiceCliente);
    // Gives the combo the focus first, so that leaving it afterwards is a real change of focus.
    e->cmbTipo->setFocus();
    QApplication::processEvents();
    e->cmbTipo->setCurrentIndex(1);
    esci(e->cmbTipo);
    EXPECT_EQ(e->txtCodiceCliente->text(), QString());
    EXPECT_EQ(e->txtRagioneSociale->text(), QString());

    // A code that is not there keeps the focus.
    digita(e->txtCodiceCliente, u"777"_s);
    esci(e->txtCodiceCliente);
    // Index 0 also proves that none of the earlier steps, the emptied code included, raised a
    // message.
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice Cliente/Fornitore non in archivio!"_s, forms::vbExclamation,
                          u"GESTIONE SCADENZE - Codice cliente/fornitore"_s));
    EXPECT_EQ(fuoco(), u"txtCodiceCliente"_s);
}

TEST_F(EditorScadenza, ABillLeavingItsListLeavesTheQueueInTheSameSave)
{
    // Maturity 2: a bank receipt in list 2, waiting in "Effetti da emettere".
    frmEffetto *e = apri(2);
    // The presentation frame is open because this bill is in a list. Unticking the box below
    // closes it at once, before any save.
    EXPECT_TRUE(e->fraPresentazione->isEnabled());
    e->chkInDistinta->click();
    EXPECT_FALSE(e->fraPresentazione->isEnabled());
    EXPECT_FALSE(e->chkEffEmesso->isEnabled());
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto());
    EXPECT_TRUE(Messaggio(prompter, 0, u"Eliminati n. 1 effetti dall'archivio effetti da emettere!"_s,
                          forms::vbExclamation, kCaption));
    // The queue's row and the maturity must change together: a bill left in the queue after
    // leaving its list could still be issued from there.
    EXPECT_EQ(righe(u"Effetti da emettere"_s), 0);
    // The presentation data are emptied with the tick, while the list's number stays 2.
    const Scadenza s = *scadenza(2);
    EXPECT_FALSE(s.Distinta);
    EXPECT_EQ(s.TipoPresentazione, QString());
    EXPECT_EQ(s.CodiceBancaPresentazione, QString());
    EXPECT_FALSE(s.DataPresentazione.isValid());
    EXPECT_EQ(s.ProgressivoDistinta, 2L) << "never written by the editor";
    // The 1220 is taken off and added back, so the opener's totals end where they began. The order
    // matters: the old amount goes before the new one comes in.
    EXPECT_EQ(apertore.chiamate,
              (QStringList{u"AggiornaTotali - 2 1220"_s, u"InserisciRigo 2 1220"_s, u"AggiornaTotali + 2 1220"_s}));
}

TEST_F(EditorScadenza, ABankBillOutsideAListIsUnpaidOnceItsRuleRuns)
{
    // Written straight to the table, because the editor's own rule would reset a payment on a bank
    // bill outside a list.
    db.Execute(u"UPDATE Scadenziario SET [Importo Pagato] = 1220, [Data Pagamento] = #05/02/2025# "
               "WHERE [Numero progressivo] = 3"_s);
    frmEffetto *e = apri(3);
    EXPECT_EQ(e->txtImportoPagato->Text(), u"1.220,00"_s) << "loading resets nothing";
    // Emitted by hand with the index unchanged: the rule runs as if the user had chosen the same
    // type again, which setCurrentIndex with the same value would not cause.
    emit e->cmbTipoPagamento->activated(e->cmbTipoPagamento->currentIndex());
    EXPECT_EQ(e->txtImportoPagato->Text(), u"0,00"_s);
    // displayText includes the mask's blanks, so an empty date reads as underscores between the
    // slashes.
    EXPECT_EQ(e->txtDataPagamento->displayText(), u"__/__/____"_s);

    e->txtImportoPagato->setText(u"1.220,00"_s);
    e->chkInDistinta->click();
    EXPECT_EQ(e->txtImportoPagato->Text(), u"1.220,00"_s) << "ticked: in a list";
    e->chkInDistinta->click();
    // Unticking runs the rule again, so the 1.220,00 that stood while the box was ticked goes back
    // to zero.
    EXPECT_EQ(e->txtImportoPagato->Text(), u"0,00"_s);
}

TEST_F(EditorScadenza, ACancelledMaturityCanBeSetBackAndSaved)
{
    frmEffetto *e = apri(9);   // replaced by a unification
    // While the maturity is cancelled its data are closed, but the note can still be edited.
    EXPECT_FALSE(e->txtCodiceCliente->isEnabled());
    EXPECT_FALSE(e->chkScaSospesa->isEnabled());
    EXPECT_TRUE(e->txtNote->isEnabled());
    // Choosing the first entry sets the maturity back. The fields open straight away, with no save
    // or reload.
    e->cmbUnificazione->setCurrentIndex(0);
    EXPECT_TRUE(e->txtCodiceCliente->isEnabled());
    EXPECT_TRUE(e->txtImportoScadenza->isEnabled());
    // A bank receipt outside a list, as an ordinary one: not emitted.
    EXPECT_TRUE(e->chkInDistinta->isEnabled());
    EXPECT_FALSE(e->chkEffEmesso->isEnabled());
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto());
    EXPECT_EQ(scadenza(9)->FlagUnificata, 0);
}

TEST_F(EditorScadenza, TheRateTakesOneCommaAndZeroIsSavedAsOne)
{
    frmEffetto *e = apri(12);   // Swiss francs at 0,9434
    EXPECT_TRUE(e->txtCambio->isEnabled());
    EXPECT_EQ(e->txtDesValuta->text(), u"Franco svizzero"_s);
    digita(e->txtCambio, u"1,2,3"_s);
    // The second comma is refused with one beep and the digit after it is still taken: "1,2,3"
    // becomes "1,23".
    EXPECT_EQ(e->txtCambio->text(), u"1,23"_s);
    EXPECT_EQ(prompter.beeps, 1);
    digita(e->txtCambio, u"0"_s);
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto());
    // A rate of zero is replaced by 1 on saving, the rate that leaves an amount unchanged.
    EXPECT_DOUBLE_EQ(scadenza(12)->Cambio, 1);
}

TEST_F(EditorScadenza, ANewMaturityTakesTheNumberThatIsFreeWhenItIsWritten)
{
    frmEffetto *e = apri();
    EXPECT_EQ(e->txtNumeroProgressivo->text(), u"16"_s);
    EXPECT_TRUE(e->txtNumeroProgressivo->isReadOnly());
    digitaScadenza(e, u"10"_s);
    // Meanwhile another station writes maturity 16.
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    // Takes the very number the open editor is showing, so a save that relied on the displayed 16
    // would collide with this row.
    altra.Execute(u"INSERT INTO Scadenziario ([Numero progressivo], [Ragione Sociale]) VALUES (16, 'Altra stazione')"_s);
    // Closed before the click, so that what the save meets is a number already taken and not a
    // connection still open.
    altra.Close();
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto());
    EXPECT_EQ(scadenza(16)->RagioneSociale, u"Altra stazione"_s);
    // The save took 17, the next free number, and left the other station's 16 as it was.
    const Scadenza nuova = *scadenza(17);
    EXPECT_EQ(nuova.RagioneSociale, u"Friulana Elettroservizi S.r.l."_s);
    EXPECT_EQ(nuova.ImportoScadenza, Currency(500));
    EXPECT_EQ(nuova.DataScadenza, QDate(2025, 3, 31));
    EXPECT_EQ(nuova.Tipo, u"CL"_s);
    EXPECT_DOUBLE_EQ(nuova.Cambio, 1);
    // The opener is told the number really written, 17, and not the 16 shown in the window.
    EXPECT_EQ(apertore.chiamate, (QStringList{u"InserisciRigo 17 500"_s, u"AggiornaTotali + 17 500"_s}));
}

// The agency the customer's code filled in is deleted by another station
// before the save: the save finds it gone in its own transaction and is
// refused as the agency field refuses an unknown code, the focus back on it,
// nothing stored.
TEST_F(EditorScadenza, AnAgencyAnotherStationDeletedStopsTheSave)
{
    frmEffetto *e = apri();
    digitaScadenza(e, u"12"_s);
    // The case means something only if the customer's code did bring an agency with it.
    ASSERT_FALSE(e->txtDescrizioneAgenzia->text().isEmpty());
    dao::Database altra = dao::DBEngine::Workspaces(1).OpenDatabase(FunzioniComuni::Contesto().FileArchivioAzienda);
    // The bank and agency are read from the editor's fields, so the row deleted is exactly the one
    // the save is about to name.
    altra.Execute(u"DELETE FROM [Banche clienti] WHERE [Codice Banca] = ? AND [Codice Agenzia] = ?"_s, dao::dbFailOnError,
                  {e->txtCodiceBanca->text(), e->txtCodiceAgenzia->text()});
    altra.Close();
    // Counted after the other station's delete and just before the click, so a difference could
    // come only from the save.
    const long prima = righe(u"Scadenziario"_s);
    prompter.clear();
    clicca(e->cmdOk);
    EXPECT_TRUE(aperto());
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice Agenzia non in archivio!"_s, forms::vbExclamation, u"SCADENZIARIO - Codice agenzia"_s));
    // One message and no more: the refusal is not followed by a second one from the database.
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(fuoco(), u"txtCodiceAgenzia"_s);
    EXPECT_EQ(righe(u"Scadenziario"_s), prima);
    EXPECT_TRUE(apertore.chiamate.isEmpty());
}

TEST_F(EditorScadenza, ASaveTheDatabaseRefusesChangesNothing)
{
    frmEffetto *e = apri(3);
    digita(e->txtNote, u"Sollecitare"_s);
    {
        // The other station holds the database for as long as this object lives. The inner braces
        // end it right after the click, which leaves the second attempt below free to write.
        AltraStazioneScrive altra;
        clicca(e->cmdOk);
    }

    EXPECT_TRUE(aperto());
    // Has to be an ASSERT, because the lines below index the first message.
    ASSERT_EQ(prompter.shown.size(), 1);
    // The engine's own text, naming the station that holds the file.
    EXPECT_TRUE(prompter.shown[0].prompt.startsWith(u"Impossibile aggiornare. Attualmente bloccato dall'utente '"_s))
        << prompter.shown[0].prompt;
    // A refusal by the database is shown as critical, where the field checks use an exclamation.
    EXPECT_EQ(prompter.shown[0].style, forms::vbCritical);
    EXPECT_TRUE(apertore.chiamate.isEmpty());
    EXPECT_EQ(scadenza(3)->Note, QString());
    // Once the database is free the same window saves.
    clicca(e->cmdOk);
    // The typed note survived the refusal, so the user can press OK again without retyping.
    EXPECT_FALSE(aperto());
    EXPECT_EQ(scadenza(3)->Note, u"Sollecitare"_s);
}

TEST_F(EditorScadenza, LoadingARecapThatIsGoneSaysSoAndBlocksNothing)
{
    // Leaves the maturity naming a recap that is not on file, as when the recap is deleted after
    // the maturity was saved.
    db.Execute(u"UPDATE Scadenziario SET [Codice recap] = '09' WHERE [Numero progressivo] = 1"_s);
    frmEffetto *e = apri(1);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice non in archivio."_s, forms::vbExclamation, kCaption));
    // The save goes through although the recap is still missing: loading warns, and a code the
    // user has not touched does not block.
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto());
}

TEST_F(EditorScadenza, CurrencyRecapAndSupplierAmountsOnLeaving)
{
    frmEffetto *e = apri(5);
    digita(e->txtCodValuta, u"77"_s);
    esci(e->txtCodValuta);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice valuta non in archivio!"_s, forms::vbExclamation,
                          u"Effetto/scadenza - Codice valuta"_s));
    EXPECT_EQ(fuoco(), u"txtCodValuta"_s);
    // A refused currency leaves the decimals as they were. They change to 0 below, once the yen is
    // accepted.
    EXPECT_EQ(e->txtImportoScadenza->Decimali(), 2);
    digita(e->txtCodValuta, u"6"_s);
    esci(e->txtCodValuta);
    EXPECT_EQ(e->txtDesValuta->text(), u"Yen giapponese"_s);
    // Accepting the currency brings in its rate, shown with seven decimals, and moves the focus to
    // the rate field so that it can be changed.
    EXPECT_EQ(e->txtCambio->text(), u"161,3600000"_s);
    EXPECT_EQ(fuoco(), u"txtCambio"_s);
    EXPECT_EQ(e->txtImportoScadenza->Decimali(), 0);

    digita(e->txtCodRec, u"02"_s);
    esci(e->txtCodRec);
    // Index 1, because the refusal of currency 77 is still held at index 0.
    EXPECT_TRUE(Messaggio(prompter, 1, u"Codice non in archivio."_s, forms::vbExclamation, kCaption));
    EXPECT_EQ(fuoco(), u"txtCodRec"_s) << "000010 has no destination";

    // Cleared so that the supplier's warning is at index 0. The first editor stays open with its
    // refused recap.
    prompter.clear();
    frmEffetto *f = apri(14);   // a supplier's
    digita(f->txtImportoScadenza, u"500"_s);
    esci(f->txtImportoScadenza);
    // A positive amount on a supplier's maturity draws a warning when the field is left. With -500
    // the count below stays at one.
    EXPECT_TRUE(Messaggio(prompter, 0, u"Attenzione! Per avere scadenze passive usare segno negativo."_s,
                          forms::vbExclamation, kCaption));
    digita(f->txtImportoScadenza, u"-500"_s);
    esci(f->txtImportoScadenza);
    EXPECT_EQ(prompter.shown.size(), 1);
}

// A supplier's maturity of -980,00: its amount reached by Tab and typed over
// with "-1122,33", keys as the window system sends them, keeps the sign typed
// and is saved so, with no word of passive maturities.
TEST_F(EditorScadenza, ASupplierAmountTypedOverWithItsSignKeepsIt)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Documento] = -980, [Importo Scadenza] = -980 WHERE [Numero progressivo] = 14"_s);
    frmEffetto *e = apri(14);
    e->activateWindow();
    // Keys sent through the window system go to the active window, so typing before it is active
    // would lose them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
    ASSERT_EQ(e->txtImportoScadenza->Text(), u"-980,00"_s);
    // Starts one field earlier, so that the amount is entered by a real Tab and not by setting the
    // focus on it.
    e->txtDataScadenza->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    static ulong tempo = 91000000;
    ScriviAllaFinestra(u"\t"_s, tempo);
    ASSERT_EQ(fuoco(), u"txtImportoScadenza"_s);
    // Tab must select the whole amount. The first key then replaces it; otherwise "-1122,33" would
    // be inserted into the old "-980,00".
    ASSERT_EQ(e->txtImportoScadenza->SelLength(), e->txtImportoScadenza->Text().size());
    ScriviAllaFinestra(u"-1122,33\t"_s, tempo);
    // The final Tab leaves the field, which adds the thousands point and keeps the minus sign.
    EXPECT_EQ(e->txtImportoScadenza->Text(), u"-1.122,33"_s);
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto()) << prompter.prompts().join(u" | "_s).toStdString();
    EXPECT_DOUBLE_EQ(scadenza(14)->ImportoScadenza.toDouble(), -1122.33);
}

TEST_F(EditorScadenza, F4OnTheBankFillsBankAndAgency)
{
    frmEffetto *e = apri(5);
    // The search returns bank and agency in one string, separated by a space. The editor has to
    // split it over two fields and look up both descriptions.
    ricerca->risposte = {u"02008 11204"_s};
    e->txtCodiceBanca->setFocus();
    QApplication::processEvents();
    QTest::keyClick(e->txtCodiceBanca, Qt::Key_F4);
    // An ASSERT, because the recorded call is indexed below.
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, u"F4Banche"_s);
    EXPECT_TRUE(ricerca->chiamate[0].inCorso);
    EXPECT_EQ(e->txtCodiceBanca->text(), u"02008"_s);
    EXPECT_EQ(e->txtDescrizioneBanca->text(), u"UniCredit"_s);
    EXPECT_EQ(e->txtCodiceAgenzia->text(), u"11204"_s);
    EXPECT_EQ(e->txtDescrizioneAgenzia->text(), u"Brescia Ag. 1"_s);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s);

    digita(e->txtCodiceAgenzia, u"99999"_s);
    esci(e->txtCodiceAgenzia);
    EXPECT_TRUE(Messaggio(prompter, 0, u"Codice Agenzia non in archivio!"_s, forms::vbExclamation,
                          u"SCADENZIARIO - Codice agenzia"_s));
    // The refused agency code is emptied, not left in the field to be corrected.
    EXPECT_EQ(e->txtCodiceAgenzia->text(), QString());
}

TEST_F(EditorScadenza, AnnullaWritesNothing)
{
    // Set to the value a save leaves, so the 0 expected below can come only from the cancel.
    VariabiliGlobali::EsitoEffetto = -1;
    frmEffetto *e = apri(5);
    digita(e->txtNote, u"Da non salvare"_s);
    clicca(e->cmdAnnulla);
    EXPECT_FALSE(aperto());
    EXPECT_EQ(VariabiliGlobali::EsitoEffetto, 0);
    EXPECT_EQ(scadenza(5)->Note, QString());
    EXPECT_TRUE(apertore.chiamate.isEmpty());
}

} // namespace

// Tab reads the editor as it is laid: its frames from the top, left before
// right, and within a frame its fields row by row.
TEST_F(EditorScadenza, TabReadsTheFramesAsTheyAreLaid)
{
    frmEffetto *e = apri();
    tipo(*e, "RB");
    // Tab skips disabled fields, so the presentation frame must be open for its fields to be
    // visited.
    e->chkInDistinta->click();   // the presentation data open
    ASSERT_TRUE(e->fraPresentazione->isEnabled());
    // Frames in reading order: by their top edge, then from the left.
    QList<QGroupBox *> cornici = e->findChildren<QGroupBox *>();
    // Positions are taken relative to the editor, since fields in different frames have different
    // parents and their own coordinates could not be compared.
    const auto sopra = [e](QWidget *w) { return w->mapTo(e, QPoint(0, 0)); };
    // Frames whose tops differ by 4 pixels or less count as one row and are ordered from the left.
    std::sort(cornici.begin(), cornici.end(), [&](QGroupBox *a, QGroupBox *b) {
        const QPoint pa = sopra(a), pb = sopra(b);
        return std::abs(pa.y() - pb.y()) > 4 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // Climbs to the enclosing frame and returns the frame's rank, then top, then left. A field
    // outside the frames gets rank -1, and so counts as coming before them.
    const auto posto = [&](QWidget *w) {
        QWidget *c = w;
        while (c && !qobject_cast<QGroupBox *>(c))
            c = c->parentWidget();
        const QPoint p = w->mapTo(e, QPoint(0, 0));
        return std::tuple<int, int, int>(int(cornici.indexOf(qobject_cast<QGroupBox *>(c))), p.y(), p.x());
    };
    e->cmbTipo->setFocus();
    QApplication::processEvents();
    QStringList visitati;
    // The limit ends the loop if Tab runs in a circle that does not pass through cmdOk.
    for (int i = 0; i < 60; ++i) {
        QWidget *prima = QApplication::focusWidget();
        QTest::keyClick(prima, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *ora = QApplication::focusWidget();
        // Stops at the OK button, or when Tab no longer moves the focus.
        if (!ora || ora == e->cmdOk || ora == prima)
            break;
        const auto a = posto(prima), b = posto(ora);
        // A step must go to a later frame, or to a lower row, or further right in the same row.
        // From top 100, left 10 to top 103, left 200 passes, since 3 pixels is the same row; to
        // top 103, left 5 fails.
        EXPECT_TRUE(std::get<0>(b) > std::get<0>(a)
                    || (std::get<0>(b) == std::get<0>(a) && (std::get<1>(b) > std::get<1>(a) + 4
                                                             || (std::abs(std::get<1>(b) - std::get<1>(a)) <= 4 && std::get<2>(b) > std::get<2>(a)))))
            << prima->objectName() << " -> " << ora->objectName();
        // In a numeric box the focus is on an inner widget, so the box's own name is recorded.
        // Without this, txtImportoScadenza would not be found below.
        visitati << (qobject_cast<BoxNumerico *>(ora->parentWidget()) ? ora->parentWidget() : ora)->objectName();
    }
    // Guards against a walk that ended early: a loop broken off at the first step would otherwise
    // pass every order check.
    for (const char *n : {"txtDescrizioneBanca", "txtCodiceAgenzia", "txtNumeroDocumento", "txtImportoScadenza", "cmbTipoPresentazione", "txtNote"})
        EXPECT_TRUE(visitati.contains(QString::fromLatin1(n))) << n << ": " << visitati.join(u' ');
    EXPECT_EQ(visitati.indexOf(u"txtCodiceAgenzia"_s), visitati.indexOf(u"txtDescrizioneBanca"_s) + 1);
    // Closes the window without saving, as this test presses neither OK nor Annulla.
    e->Unload();
}

// The decimals of the maturity's currency lowered: its amounts show without
// their cents, and a save for its note keeps them.
TEST_F(EditorScadenza, LoweringTheDecimalsRoundsNoAmountTheUserLeftAlone)
{
    db.Execute(u"UPDATE Scadenziario SET [Importo Documento] = 750.55, [Importo Scadenza] = 750.55 WHERE [Numero progressivo] = 8"_s);
    // Lowers the decimals after an amount with cents is already stored, so the field can no longer
    // show what the row holds.
    db.Execute(u"UPDATE Valute SET [Numero decimali valuta] = 0 WHERE [Codice valuta] = '01'"_s);
    frmEffetto *e = apri(8);
    // 750.55 with no decimals is shown rounded, as 751.
    EXPECT_EQ(e->txtImportoScadenza->Text(), u"751"_s);
    digita(e->txtNote, u"sollecitata"_s);
    clicca(e->cmdOk);
    EXPECT_FALSE(aperto()) << prompter.prompts().join(u'|').toStdString();
    const std::optional<FunzioniComuni::Scadenza> s = scadenza(8);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Note, u"sollecitata"_s);
    // The 751 on screen must not be read back as the amount: a field the user has not changed
    // saves the 750.55 it was loaded with.
    EXPECT_DOUBLE_EQ(s->ImportoScadenza.toDouble(), 750.55);
    EXPECT_DOUBLE_EQ(s->ImportoDocumento.toDouble(), 750.55);
}
