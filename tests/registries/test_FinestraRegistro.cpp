// The registry window base, driven on the nations window as a user drives
// it: key mode and data mode, the gate, save and clear, restore, stepping,
// two windows on one record, another station's save of it while this one
// waits for the file, Enter and Esc, closing with a field missing;
// and on a small window over the payment terms, whose numeric codes are
// zero-padded, start with defaults and may not be deleted while documents
// name them.
#include "fixture.h"
#include "BoxNumerico.h"
#include "frmNazioni.h"
#include "common/Testi.h"
#include "support/ScritturaGrezza.h"
#include "support/StazioneCheTieneIlFile.h"
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using registries::FinestraRegistro;

namespace {

using FunzioniComuni::CR;

// The payment terms with three fields: a numeric code, a description, a type
// that a new term starts with.
class frmProvaPagamenti : public FinestraRegistro {
public:
    frmProvaPagamenti()
        : FinestraRegistro({.nome = "frmProvaPagamenti", .caption = "Pagamenti", .programma = " Prova pagamenti", .tabella = "Pagamenti",
                            .campi = {{.controllo = "txtCodicePagamento", .campo = "Codice Pagamento", .lunghezza = 3,
                                       .etichetta = "Codice", .chiave = true},
                                      {.controllo = "txtDescrizionePagamento", .campo = "Descrizione Pagamento", .lunghezza = 40,
                                       .etichetta = "Descrizione"},
                                      {.controllo = "txtTipoPagamento", .campo = "Tipo Pagamento", .lunghezza = 2,
                                       .etichetta = "Tipo", .predefinito = "RD"},
                                      {.controllo = "txtSpeseIncasso", .campo = "Spese incasso", .tipo = FunzioniComuni::TipoCampo::Numero,
                                       .etichetta = "Spese incasso", .cornice = "Frame2",
                                       .crea = [](QWidget *genitore) { return new ValutaBox(genitore); }}},
                            .ricerca = ModFormattazioneCampi::Metodo(&clsRicerca::F4Pagamenti),
                            .maschera = "000"})
    {
    }
};

// The nations with a field the table does not have: no record can be read.
class frmProvaGuasta : public FinestraRegistro {
public:
    frmProvaGuasta()
        : FinestraRegistro({.nome = "frmProvaGuasta", .caption = "Nazioni", .programma = " Prova", .tabella = "Nazioni",
                            .campi = {{.controllo = "txtCodice", .campo = "Codice Nazione", .tipo = FunzioniComuni::TipoCampo::Maiuscolo,
                                       .chiave = true},
                                      {.controllo = "txtDescrizione", .campo = "Descrizione Nazione"},
                                      {.controllo = "txtAltro", .campo = "Campo che non c'e'"}}})
    {
    }
};

class Registro : public RegistriTest {
protected:
    Registro()
    {
        forms::RegistraFinestra(QStringLiteral("frmProvaPagamenti"), [] { return new frmProvaPagamenti; });
        forms::RegistraFinestra(QStringLiteral("frmProvaGuasta"), [] { return new frmProvaGuasta; });
    }
    ~Registro() override
    {
        forms::RegistraFinestra(QStringLiteral("frmProvaPagamenti"), {});
        forms::RegistraFinestra(QStringLiteral("frmProvaGuasta"), {});
    }

    frmNazioni *nazioni() { return apri<frmNazioni>(QStringLiteral("frmNazioni")); }
    // Types a code and moves on to the description: the record loads.
    static void carica(frmNazioni *f, const QString &codice)
    {
        digita(f->txtCodiceNazione, codice);
        esci(f->txtCodiceNazione);
    }

    // Which of the window's controls are enabled, in this order: the code, the
    // description, the ISO code, the area, then cmdPre, cmdSuc, cmdRipristina,
    // cmdNuovo, cmdCancella, cmdStampa; "1" enabled, "0" not.
    static QString abilitati(frmNazioni *f)
    {
        QString s;
        for (QWidget *w : std::initializer_list<QWidget *>{f->txtCodiceNazione, f->txtDescrizioneNazione, f->txtCodiceISO, f->cmbArea,
                                                          f->cmdPre, f->cmdSuc, f->cmdRipristina, f->cmdNuovo, f->cmdCancella,
                                                          f->cmdStampa})
            s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

} // namespace

TEST_F(Registro, KeyModeAndDataModeFollowTheKey)
{
    struct Caso {
        const char *passo;
        std::function<void(frmNazioni *, forms::ScriptedPrompter &)> azione;
        QString tag, abilitati, codice, descrizione, iso;
        int area;
        int beep;
    };
    const Caso casi[] = {
        {"the window opens in key mode", [](frmNazioni *, forms::ScriptedPrompter &) {}, "", "1100110001", "", "", "", 0, 0},
        {"Tab from a blank code stays in the code",
         [](frmNazioni *f, forms::ScriptedPrompter &) { esci(f->txtCodiceNazione); }, "", "1100110001", "", "", "", 0, 0},
        {"the gate reached with a blank code beeps back to the code",
         [](frmNazioni *f, forms::ScriptedPrompter &) {
             QTest::mouseMove(f->lblCod);
             forms::setTag(f, QStringLiteral("LOCK VALIDATION"));
             f->txtDescrizioneNazione->setFocus();
             QApplication::processEvents();
         },
         "", "1100110001", "", "", "", 0, 1},
        {"a stored code loads in data mode, in upper case", [](frmNazioni *f, forms::ScriptedPrompter &) { carica(f, QStringLiteral(" fr")); },
         "DATI", "0111111111", "FR", "Francia", "FR", 1, 0},
        {"a new code starts blank, with nothing to delete",
         [](frmNazioni *f, forms::ScriptedPrompter &) { carica(f, QStringLiteral("zz")); }, "DATI", "0111111101", "ZZ", "", "", 0, 0},
        {"Save clears and returns to key mode",
         [](frmNazioni *f, forms::ScriptedPrompter &) {
             carica(f, QStringLiteral("zz"));
             digita(f->txtDescrizioneNazione, QStringLiteral("Zeta"));
             clicca(f->cmdNuovo);
         },
         "", "1100110001", "", "", "", 0, 0},
        {"restoring a new record clears it back to key mode",
         [](frmNazioni *f, forms::ScriptedPrompter &p) {
             carica(f, QStringLiteral("zy"));
             digita(f->txtDescrizioneNazione, QStringLiteral("Zeta"));
             p.answer(forms::vbYes);
             clicca(f->cmdRipristina);
         },
         "", "1100110001", "", "", "", 0, 1},
        {"restoring a stored record reloads it and stays in data mode",
         [](frmNazioni *f, forms::ScriptedPrompter &p) {
             carica(f, QStringLiteral("it"));
             digita(f->txtDescrizioneNazione, QStringLiteral("Altro"));
             f->cmbArea->setCurrentIndex(2);
             p.answer(forms::vbYes);
             clicca(f->cmdRipristina);
         },
         "DATI", "0111111111", "IT", "Italia", "IT", 0, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.passo);
        prompter.clear();
        frmNazioni *f = nazioni();
        c.azione(f, prompter);
        EXPECT_EQ(f->Tag(), c.tag);
        EXPECT_EQ(abilitati(f), c.abilitati);
        EXPECT_EQ(f->txtCodiceNazione->text(), c.codice);
        EXPECT_EQ(f->txtDescrizioneNazione->text(), c.descrizione);
        EXPECT_EQ(f->txtCodiceISO->text(), c.iso);
        EXPECT_EQ(f->cmbArea->currentIndex(), c.area);
        EXPECT_FALSE(f->Modificato());
        EXPECT_EQ(prompter.beeps, c.beep);
        if (c.tag.isEmpty()) {
            EXPECT_TRUE(f->txtCodiceNazione->hasFocus());
        }
        f->Unload();
    }
    EXPECT_EQ(nazione(QStringLiteral("ZZ"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Zeta"));
    EXPECT_EQ(nazione(QStringLiteral("ZY"), QStringLiteral("Descrizione Nazione")), QStringLiteral("<nessuno>"));
    EXPECT_EQ(nazione(QStringLiteral("IT"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Italia"));
}

namespace {

// Counts the paint events of the widgets it watches.
class ContaDisegni : public QObject {
public:
    QHash<QObject *, int> disegni;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++disegni[o];
        return false;
    }
};

} // namespace

// The labels and text boxes a change of mode turns on or off are repainted.
TEST_F(Registro, AChangeOfModeRepaintsTheControlsItTurnsOnOrOff)
{
    frmNazioni *f = nazioni();
    f->show();
    QApplication::processEvents();
    // The labels and text boxes, with their state in key mode.
    QHash<QWidget *, bool> prima;
    ContaDisegni conta;
    for (QWidget *w : f->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && (qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w))) {
            prima.insert(w, w->isEnabled());
            w->installEventFilter(&conta);
        }
    carica(f, QStringLiteral("fr"));
    QApplication::processEvents();
    ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
    int cambiati = 0;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        QWidget *w = it.key();
        w->removeEventFilter(&conta);
        if (w->isEnabled() == it.value())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        ++cambiati;
        EXPECT_GT(conta.disegni.value(w), 0);
    }
    EXPECT_GE(cambiati, 4);   // the code, its label, the other fields and theirs
    f->Unload();
}

// A save writes the key only where the record keeps it otherwise than the
// window shows it (another case): the same key is left as it is.
TEST_F(Registro, ASaveWritesTheKeyOnlyWhereItDiffers)
{
    FunzioniComuni::Contesto().DbAzienda.Execute(
        QStringLiteral("INSERT INTO Nazioni ([Codice Nazione], [Descrizione Nazione]) VALUES ('qx', 'Paese Qx')"));
    const struct {
        const char *digitato;
        const char *conservato;
        const char *descrizione;
    } casi[] = {{"it", "IT", "Italia"}, {"qx", "QX", "Paese Qx"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        frmNazioni *f = nazioni();
        carica(f, QLatin1String(c.digitato));
        ASSERT_EQ(f->txtDescrizioneNazione->text(), QLatin1String(c.descrizione)) << "the record on file";
        digita(f->txtDescrizioneNazione, QStringLiteral("Salvata"));
        clicca(f->cmdNuovo);
        const QString chiave = campo(QStringLiteral("Nazioni"), QStringLiteral("Salvata"), QStringLiteral("Codice Nazione"),
                                     QStringLiteral("Descrizione Nazione"));
        EXPECT_EQ(chiave, QLatin1String(c.conservato));
        FunzioniComuni::Contesto().DbAzienda.Execute(
            QStringLiteral("UPDATE Nazioni SET [Descrizione Nazione] = 'Fatta' WHERE [Descrizione Nazione] = 'Salvata'"));
        f->Unload();
    }
}

TEST_F(Registro, ANewCodeStartsFromTheBlankRecordAndTheDefaults)
{
    // A record on screen, then another code loaded without clearing the window.
    auto *f = apri<frmProvaPagamenti>(QStringLiteral("frmProvaPagamenti"));
    digita(f->CampoChiave(), QStringLiteral("3"));
    esci(f->CampoChiave());
    EXPECT_EQ(f->CampoChiave()->text(), QStringLiteral("003"));
    auto *descrizione = f->findChild<QLineEdit *>(QStringLiteral("txtDescrizionePagamento"));
    auto *tipo = f->findChild<QLineEdit *>(QStringLiteral("txtTipoPagamento"));
    EXPECT_EQ(descrizione->text(), QStringLiteral("Ric. bancaria 30 gg f.m."));
    EXPECT_EQ(tipo->text(), QStringLiteral("RB"));
    // A numeric entry control of the window's own making, in its frame.
    auto *spese = f->findChild<ValutaBox *>(QStringLiteral("txtSpeseIncasso"));
    ASSERT_NE(spese, nullptr);
    EXPECT_EQ(spese->parentWidget()->objectName(), QStringLiteral("Frame2"));
    EXPECT_EQ(spese->Text(), QStringLiteral("3,00"));
    f->CampoChiave()->setText(QStringLiteral("777"));
    f->Localizza_Record();
    EXPECT_EQ(descrizione->text(), QString());
    EXPECT_EQ(tipo->text(), QStringLiteral("RD"));
    EXPECT_EQ(spese->Text(), QString());
    EXPECT_FALSE(f->cmdCancella->isEnabled());
}

// Values stored before writes were checked, met on a later load than the
// window's first: each is named, in the record's order, and shown empty;
// the record before it loads without a message.
TEST_F(Registro, ValuesTheirFieldsCannotHoldAreNamedAtEveryLoad)
{
    auto *f = apri<frmProvaPagamenti>(QStringLiteral("frmProvaPagamenti"));
    digita(f->CampoChiave(), QStringLiteral("11"));
    esci(f->CampoChiave());
    ASSERT_TRUE(prompter.shown.isEmpty());
    ASSERT_TRUE(ScriviSenzaControlli("UPDATE Pagamenti SET \"Spese incasso\" = 1e300, \"Giorno Fisso\" = 1e12 "
                                     "WHERE \"Codice Pagamento\" = '012' COLLATE BINARY"));
    f->cmdSuc_Click();
    EXPECT_EQ(f->CampoChiave()->text(), QStringLiteral("012"));
    EXPECT_EQ(prompter.prompts(), QStringList{QString(registries::Testi::kValoriNonValidi) + QStringLiteral("012: Giorno Fisso, Spese incasso")
                                              + CR + QString(registries::Testi::kValoriNonValidiVuoti)});
    EXPECT_EQ(f->findChild<ValutaBox *>(QStringLiteral("txtSpeseIncasso"))->Text(), QString());
    EXPECT_TRUE(f->Modificato());
    f->setModificato(false);
    prompter.clear();
    f->cmdPre_Click();
    EXPECT_EQ(f->CampoChiave()->text(), QStringLiteral("011"));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(Registro, ARecordThatCannotBeReadLeavesNothingToSave)
{
    auto *f = apri<FinestraRegistro>(QStringLiteral("frmProvaGuasta"));
    digita(f->CampoChiave(), QStringLiteral("it"));
    esci(f->CampoChiave());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore non gestito. Codice:3265"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Nazioni"));
    // Back in key mode, the half-read fields cleared.
    EXPECT_EQ(f->Tag(), QString());
    EXPECT_TRUE(f->CampoChiave()->isEnabled());
    EXPECT_TRUE(f->CampoChiave()->hasFocus());
    EXPECT_FALSE(f->cmdNuovo->isEnabled());
    EXPECT_EQ(qobject_cast<QLineEdit *>(f->PrimoDato())->text(), QString());
    EXPECT_FALSE(f->Modificato());
}

TEST_F(Registro, NumericCodesArePaddedAndZeroIsNoCode)
{
    auto *f = apri<frmProvaPagamenti>(QStringLiteral("frmProvaPagamenti"));
    QLineEdit *codice = f->CampoChiave();
    digita(codice, QStringLiteral("0a"));     // letters never reach the field
    EXPECT_EQ(codice->text(), QStringLiteral("0"));
    prompter.clear();
    esci(codice);                             // zero is no code: Tab stays
    EXPECT_TRUE(codice->hasFocus());
    forms::setTag(f, QStringLiteral("LOCK VALIDATION"));
    f->PrimoDato()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(prompter.beeps, 1);
    digita(codice, QStringLiteral("12"));
    esci(codice);
    EXPECT_EQ(codice->text(), QStringLiteral("012"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
}

TEST_F(Registro, StepsFollowTheKeyOrder)
{
    // The demonstration nations in key order: AT BE CH CN DE ES FR GB IT NL SI SM US.
    struct Caso {
        const char *partenza;   // typed and loaded first; empty: none
        bool avanti;
        const char *mostrato;   // the code shown afterwards
        int beep;
    };
    const Caso casi[] = {
        {"", false, "AT", 0}, {"", true, "US", 0},   {"it", true, "NL", 0}, {"it", false, "GB", 0},
        {"us", true, "US", 1}, {"at", false, "AT", 1}, {"iu", true, "NL", 0}, {"iu", false, "IT", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.partenza) + (c.avanti ? " >" : " <"));
        prompter.clear();
        frmNazioni *f = nazioni();
        if (*c.partenza)
            carica(f, QLatin1String(c.partenza));
        clicca(c.avanti ? f->cmdSuc : f->cmdPre);
        EXPECT_EQ(f->txtCodiceNazione->text(), QLatin1String(c.mostrato));
        EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
        EXPECT_EQ(prompter.beeps, c.beep);
        EXPECT_TRUE(prompter.shown.isEmpty());
        if (!c.beep) {
            EXPECT_EQ(f->txtDescrizioneNazione->text(), nazione(QLatin1String(c.mostrato), QStringLiteral("Descrizione Nazione")));
        }
        f->Unload();
    }
    // Steps along the table, and an empty table.
    frmNazioni *f = nazioni();
    clicca(f->cmdPre);
    for (const char *atteso : {"BE", "CH", "CN"}) {
        clicca(f->cmdSuc);
        EXPECT_EQ(f->txtCodiceNazione->text(), QLatin1String(atteso));
    }
    f->Unload();
    TestCompany::clearTable(QStringLiteral("Nazioni"));
    prompter.clear();
    f = nazioni();
    clicca(f->cmdPre);
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(f->Tag(), QString());
}

TEST_F(Registro, StepsAskToSaveAndAFailedSaveStaysOnTheRecord)
{
    frmNazioni *a = nazioni();
    carica(a, QStringLiteral("it"));
    digita(a->txtDescrizioneNazione, QStringLiteral("Italia!"));
    // No: the step goes on and the change is lost.
    prompter.answer(forms::vbNo);
    clicca(a->cmdSuc);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")});
    EXPECT_EQ(a->txtCodiceNazione->text(), QStringLiteral("NL"));
    EXPECT_EQ(nazione(QStringLiteral("IT"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Italia"));

    // Yes, but another window loaded the record since and the overwrite is refused: the step does not happen.
    digita(a->txtDescrizioneNazione, QStringLiteral("Olanda"));
    frmNazioni *b = nazioni();
    carica(b, QStringLiteral("nl"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    prompter.answer(forms::vbNo);
    clicca(a->cmdSuc);
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].prompt, QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                            + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?"));
    EXPECT_EQ(a->txtCodiceNazione->text(), QStringLiteral("NL"));
    EXPECT_EQ(a->txtDescrizioneNazione->text(), QStringLiteral("Olanda"));
    EXPECT_TRUE(a->Modificato());
    EXPECT_EQ(nazione(QStringLiteral("NL"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Paesi Bassi"));
}

TEST_F(Registro, TwoWindowsOnOneRecordAskBeforeOverwriting)
{
    frmNazioni *a = nazioni();
    carica(a, QStringLiteral("de"));
    frmNazioni *b = nazioni();
    carica(b, QStringLiteral("de"));
    EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("hwnd")), QString::number(b->hWnd()));   // stamped by the last load

    digita(a->txtDescrizioneNazione, QStringLiteral("Germania Est"));
    prompter.answer(forms::vbNo);
    clicca(a->cmdNuovo);
    // Refused: nothing written, no further message, the window keeps its data and mode.
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                              + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Germania"));
    EXPECT_EQ(a->Tag(), QStringLiteral("DATI"));
    EXPECT_EQ(a->txtDescrizioneNazione->text(), QStringLiteral("Germania Est"));
    EXPECT_TRUE(a->Modificato());

    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(a->cmdNuovo);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Germania Est"));
    EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("hwnd")), QString::number(a->hWnd()));
    EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("ClientName")), QStringLiteral("STAZIONE1"));
    EXPECT_EQ(a->Tag(), QString());
}

// Another station loads the nation this window shows and saves its own
// description, holding the file while this window saves. The save waits for
// the file and, once it has it, finds the other station's stamp: nothing
// written, the question. "No" leaves the other station's record whole and
// the window as it was; "Sì", the other station having saved again
// meanwhile, stores this window's description over what it was asked about.
TEST_F(Registro, AnotherStationsSaveWhileThisOneWaitsForTheFileIsAskedAbout)
{
    StazioneCheTieneIlFile altra([volte = 0]() mutable {
        registries::RecordRegistro r(QStringLiteral("Nazioni"));
        const QString descrizione = QStringLiteral("Germania %1").arg(++volte);
        return r.Carica({QStringLiteral("DE")}, 2002, [](dao::Recordset &) {})
               && r.Salva({QStringLiteral("DE")}, 2002,
                          [&](dao::Recordset &rs) { rs(QStringLiteral("Descrizione Nazione")) = descrizione; });
    });
    frmNazioni *a = nazioni();
    carica(a, QStringLiteral("de"));
    digita(a->txtDescrizioneNazione, QStringLiteral("Germania Ovest"));
    const struct {
        int risposta;
        QString descrizione, stazione, tag;
    } casi[] = {{forms::vbNo, QStringLiteral("Germania 1"), QStringLiteral("STAZIONE2"), QStringLiteral("DATI")},
                {forms::vbYes, QStringLiteral("Germania Ovest"), QStringLiteral("STAZIONE1"), QString()}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        ASSERT_TRUE(altra.Prende());
        prompter.clear();
        prompter.answer(c.risposta);
        clicca(a->cmdNuovo);
        EXPECT_EQ(altra.Fine(), 0);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.") + CR
                                                  + QStringLiteral("Si desidera proseguire sovrascrivendo le variazioni?")});
        EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("Descrizione Nazione")), c.descrizione);
        EXPECT_EQ(nazione(QStringLiteral("DE"), QStringLiteral("ClientName")), c.stazione);
        EXPECT_EQ(a->Tag(), c.tag);
    }
}

// The delete question answers "No" to Enter: Esc, the delete button, then
// Enter leaves the record where it is. The question is a real box here, its
// default button read as it opens.
TEST_F(Registro, EscThenEnterDeletesNothing)
{
    forms::Prompter *scriptato = forms::setPrompter(nullptr);
    frmNazioni *f = nazioni();
    carica(f, QStringLiteral("fr"));
    ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
    QStringList visto;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The caption as shown, without the mark of its access key.
        visto << box->text() << (box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString());
        QTest::keyClick(box, Qt::Key_Return);
    });
    premi(f->txtDescrizioneNazione, Qt::Key_Escape);
    forms::setPrompter(scriptato);
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Cancellazione dei dati dall'archivio.\nVuoi cancellare?"), QStringLiteral("No")}));
    EXPECT_EQ(nazione(QStringLiteral("FR"), QStringLiteral("Codice ISO")), QStringLiteral("FR"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
}

TEST_F(Registro, EnterSavesAndClearsEscAsksToDelete)
{
    frmNazioni *f = nazioni();
    // In key mode Enter has no button to press.
    digita(f->txtCodiceNazione, QStringLiteral("fr"));
    premi(f->txtCodiceNazione, Qt::Key_Return);
    EXPECT_TRUE(prompter.shown.isEmpty());
    esci(f->txtCodiceNazione);
    digita(f->txtDescrizioneNazione, QStringLiteral("Francia bis"));
    premi(f->txtDescrizioneNazione, Qt::Key_Return);
    EXPECT_EQ(nazione(QStringLiteral("FR"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Francia bis"));
    EXPECT_EQ(f->Tag(), QString());
    EXPECT_TRUE(f->txtCodiceNazione->hasFocus());

    carica(f, QStringLiteral("fr"));
    prompter.answer(forms::vbNo);
    premi(f->txtDescrizioneNazione, Qt::Key_Escape);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Cancellazione dei dati dall'archivio.") + CR + QStringLiteral("Vuoi cancellare?"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2) << "No the default";
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Nazioni"));
    EXPECT_EQ(nazione(QStringLiteral("FR"), QStringLiteral("Codice ISO")), QStringLiteral("FR"));
    prompter.answer(forms::vbYes);
    premi(f->txtDescrizioneNazione, Qt::Key_Escape);
    // Nations delete whatever names them.
    EXPECT_EQ(nazione(QStringLiteral("FR"), QStringLiteral("Codice ISO")), QStringLiteral("<nessuno>"));
    EXPECT_EQ(f->Tag(), QString());
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QString());

    // On a new record there is nothing to delete: Esc does nothing.
    carica(f, QStringLiteral("fr"));
    prompter.clear();
    premi(f->txtDescrizioneNazione, Qt::Key_Escape);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Registro, ClosingWithAMandatoryFieldMissingKeepsTheWindow)
{
    frmNazioni *f = nazioni();
    carica(f, QStringLiteral("es"));
    digita(f->txtDescrizioneNazione, QString());
    prompter.answer(forms::vbYes);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(prompter.prompts(), (QStringList{QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?"),
                                               QStringLiteral("La Descrizione Nazione e' un campo obbligatorio.")}));
    EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNoCancel);
    EXPECT_EQ(prompter.shown[1].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[1].title, QStringLiteral("Nazioni"));
    QApplication::processEvents();
    EXPECT_TRUE(f->txtDescrizioneNazione->hasFocus());
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmNazioni")), nullptr);

    prompter.answer(forms::vbCancel);
    EXPECT_FALSE(f->Unload());
    digita(f->txtDescrizioneNazione, QStringLiteral("Spagna"));
    prompter.answer(forms::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(nazione(QStringLiteral("ES"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Spagna"));
    EXPECT_EQ(principale->lblProgrammaAttivo->text(), QString());
}

// Ctrl+F4 closes the active child window as its close box does: through
// the save question, which may keep it open.
TEST_F(Registro, CtrlF4ClosesTheActiveWindowThroughItsQuestion)
{
    QPointer<frmNazioni> f = nazioni();
    carica(f, QStringLiteral("es"));
    digita(f->txtDescrizioneNazione, QStringLiteral("Spagna!"));
    prompter.answer(forms::vbCancel);
    QTest::keyClick(f->txtDescrizioneNazione, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("I dati sono stati modificati.") + CR + QStringLiteral("Vuoi salvare?")});
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->txtDescrizioneNazione->hasFocus());
    prompter.clear();
    prompter.answer(forms::vbNo);
    QTest::keyClick(f->txtDescrizioneNazione, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(nazione(QStringLiteral("ES"), QStringLiteral("Descrizione Nazione")), QStringLiteral("Spagna"));
}

TEST_F(Registro, ACodeNamedByDocumentsIsNotDeleted)
{
    TestCompany::addRow(QStringLiteral("Fatture"), {{QStringLiteral("Numero"), 7}, {QStringLiteral("Serie"), QString()},
                                                    {QStringLiteral("Codice Pagamento"), QStringLiteral("005")}});
    auto *f = apri<frmProvaPagamenti>(QStringLiteral("frmProvaPagamenti"));
    digita(f->CampoChiave(), QStringLiteral("5"));
    esci(f->CampoChiave());
    premi(f->PrimoDato(), Qt::Key_Escape);
    ASSERT_EQ(prompter.shown.size(), 1);   // refused before the question
    EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Non e' possibile cancellare il codice: e' utilizzato nell'archivio Fatture!"));
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Pagamenti"));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(campo(QStringLiteral("Pagamenti"), QStringLiteral("005"), QStringLiteral("Tipo Pagamento"), QStringLiteral("Codice Pagamento")),
              QStringLiteral("RB"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));

    // A code no document names goes.
    clicca(f->cmdSuc);
    EXPECT_EQ(f->CampoChiave()->text(), QStringLiteral("006"));
    prompter.clear();
    prompter.answer(forms::vbYes);
    clicca(f->cmdCancella);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(campo(QStringLiteral("Pagamenti"), QStringLiteral("006"), QStringLiteral("Tipo Pagamento"), QStringLiteral("Codice Pagamento")),
              QStringLiteral("<nessuno>"));
}

TEST_F(Registro, TheMenuAndF5OpenTheNations)
{
    QAction *voce = principale->Voce(QStringLiteral("mnuNazioni"));
    ASSERT_NE(voce, nullptr);
    EXPECT_TRUE(voce->isEnabled());
    voce->trigger();
    voce->trigger();
    QApplication::processEvents();
    int aperte = 0;
    for (forms::Form *f : forms::Forms())
        aperte += f->Name() == QLatin1String("frmNazioni");
    EXPECT_EQ(aperte, 2);   // a new window each time
    EXPECT_EQ(principale->lblProgrammaAttivo->text(), QStringLiteral(" Anagrafica nazioni"));

    // F5 in the nation field of the company registry.
    for (forms::Form *f : forms::Forms())
        f->Unload();
    forms::Form *azienda = forms::CreaFinestra(QStringLiteral("frmAzienda"));
    azienda->Show();
    QApplication::processEvents();
    auto *codice = azienda->findChild<QLineEdit *>(QStringLiteral("txtCodiceNazione"));
    codice->setFocus();
    premi(codice, Qt::Key_F5);
    EXPECT_NE(forms::TrovaForm(QStringLiteral("frmNazioni")), nullptr);

    // F4 and a click on the label open the nations' list; its answer loads.
    auto *f = dynamic_cast<frmNazioni *>(forms::TrovaForm(QStringLiteral("frmNazioni")));
    ricerca->risposte = {QStringLiteral("CH")};
    f->txtCodiceNazione->setFocus();
    digita(f->txtCodiceNazione, QStringLiteral("sv"));
    premi(f->txtCodiceNazione, Qt::Key_F4);
    ASSERT_EQ(ricerca->chiamate.size(), 1);
    EXPECT_EQ(ricerca->chiamate[0].metodo, QStringLiteral("F4Nazioni"));
    EXPECT_EQ(ricerca->chiamate[0].testo, QStringLiteral("sv"));
    EXPECT_EQ(f->txtDescrizioneNazione->text(), QStringLiteral("Svizzera"));
    EXPECT_EQ(f->Tag(), QStringLiteral("DATI"));
}

// ---------------------------------------------------------------- every window

// Each registry window joins by adding its row: the window, and the key
// typed to load a record (new or stored).
struct FinestraInProva {
    const char *nome;
    QStringList chiave;
};
void PrintTo(const FinestraInProva &f, std::ostream *os) { *os << f.nome; }

class OgniRegistro : public Registro, public testing::WithParamInterface<FinestraInProva> {};

// Changing any bound control of the record, as the user does, marks it modified.
// A window without a key (the fixed amounts) is checked as it opens.
TEST_P(OgniRegistro, EveryBoundControlMarksTheRecordModified)
{
    auto *f = apri<FinestraRecord>(QLatin1String(GetParam().nome));
    ASSERT_NE(f, nullptr);
    if (auto *r = dynamic_cast<FinestraRegistro *>(f)) {
        for (int i = 0; i < GetParam().chiave.size(); ++i) {
            digita(r->CampoChiave(i), GetParam().chiave[i]);
            esci(r->CampoChiave(i));
        }
        ASSERT_EQ(f->Tag(), QStringLiteral("DATI"));
    }
    int provati = 0;
    for (const FunzioniComuni::Campo &c : f->Campi().Campi()) {
        QWidget *w = f->Campi().Controllo(c);
        if (c.chiave || c.campo.isEmpty() || !w || !w->isEnabled() || !w->isVisible())
            continue;
        SCOPED_TRACE(c.controllo.toStdString());
        ++provati;
        f->setModificato(false);
        w->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
        // What the control held, put back after: a field that refuses what
        // was typed keeps the focus, and the next control could not be reached.
        auto *testo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        const QString prima = testo ? testo->text() : QString();
        if (auto *cb = qobject_cast<QComboBox *>(w))
            premi(cb, cb->currentIndex() + 1 < cb->count() ? Qt::Key_Down : Qt::Key_Up);
        else if (qobject_cast<QAbstractButton *>(w))
            premi(w, Qt::Key_Space);
        else   // into the box that took the focus (a numeric entry control's own), a value it does not hold
            QTest::keyClicks(QApplication::focusWidget(), c.tipo == FunzioniComuni::TipoCampo::Data ? QStringLiteral("01012025")
                                                          : ModFormattazioneCampi::ConvertiNumero(prima) == 7 ? QStringLiteral("9")
                                                                                                              : QStringLiteral("7"));
        EXPECT_TRUE(f->Modificato());
        if (testo)
            testo->setText(prima);
    }
    EXPECT_GT(provati, 0);
}

INSTANTIATE_TEST_SUITE_P(Registri, OgniRegistro,
                         testing::Values(FinestraInProva{"frmNazioni", {QStringLiteral("it")}},
                                         FinestraInProva{"frmProvaPagamenti", {QStringLiteral("3")}},
                                         FinestraInProva{"frmCodiciIva", {QStringLiteral("22")}},
                                         FinestraInProva{"frmPagamenti", {QStringLiteral("7")}},
                                         FinestraInProva{"frmZoneSottozone", {QStringLiteral("01")}},
                                         FinestraInProva{"frmSpedizioni", {QStringLiteral("3")}},
                                         FinestraInProva{"frmImportiFissi", {}}));

INSTANTIATE_TEST_SUITE_P(Anagrafiche, OgniRegistro,
                         testing::Values(FinestraInProva{"frmAnagraficaClienti", {QStringLiteral("1")}},
                                         FinestraInProva{"frmAgenti", {QStringLiteral("1")}},
                                         FinestraInProva{"frmAnagraficheComuni", {QStringLiteral("1")}}));
INSTANTIATE_TEST_SUITE_P(ValuteBanche, OgniRegistro,
                         testing::Values(FinestraInProva{"frmValute", {QStringLiteral("3")}},
                                         FinestraInProva{"frmGruppiCliFor", {QStringLiteral("7")}},
                                         FinestraInProva{"frmBancheAzienda", {QStringLiteral("3069"), QStringLiteral("1600")}}));
