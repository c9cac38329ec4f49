// The data terminal in the warehouse: the reader and terminal settings
// windows over "barcode.ini", and the movement window's import of the
// received lines through its own row insertion.
#include "BoxNumerico.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniMagazzino.h"
#include "FunzioniComuniTerminale.h"
#include "RigaMovimento.h"
#include "fixture.h"
#include "frmImpostaBCode.h"
#include "frmMovimentiMagazzino.h"
#include "support/Domande.h"
#include "support/TerminaleFinto.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <functional>

using namespace warehouse;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray linea(const QByteArray &codice, const QByteArray &quantita) { return LetturaTerminale(codice, quantita); }
using Terminale = TerminaleFinto;

class TerminaleMovimenti : public MagazzinoTest {
protected:
    TerminaleMovimenti()
    {
        LettoreTerminale();
    }
    frmMovimentiMagazzino *movimento()
    {
        auto *f = dynamic_cast<frmMovimentiMagazzino *>(forms::CreaFinestra(u"frmMovimentiMagazzino"_s));
        f->Show();
        QApplication::processEvents();
        const long prossimo = FunzioniComuni::NumeroMovimentoProposto();
        digita(f->txtNumReg, QString::number(prossimo));
        f->txtDataRegistrazione->setFocus();
        QApplication::processEvents();
        digita(f->txtCodiceCausale, u"15"_s);
        f->txtNumeroDocumento->setFocus();
        QApplication::processEvents();
        prompter.clear();
        return f;
    }
    static QStringList righe(const frmMovimentiMagazzino *f)
    {
        QStringList r;
        for (int i = 0; i < f->lstMovimenti->count(); ++i) {
            const RigaMovimento m = LeggiRiga(f->lstMovimenti->item(i)->text());
            r << m.articolo + u'|' + m.descrizione + u'|' + m.unita + u'|' + QString::number(m.quantita) + u'|'
                     + QString::number(m.valore.toDouble());
        }
        return r;
    }
};

} // namespace

TEST_F(TerminaleMovimenti, ReceivedLinesBecomeRows)
{
    auto *f = movimento();
    {
        Terminale t(linea("ta10mt", "  7") + linea("", "  5") + linea("8001234501211", "002") + linea("NON-IN-ARCHIVIO", "  3")
                    + "DA08ZN\r\n" + QByteArray(30, 'X') + "\r\n");
        clicca(f->cmdImportaBC);
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
    const QStringList r = righe(f);
    ASSERT_EQ(r.size(), 5);
    EXPECT_TRUE(r[0].startsWith(u"TA10MT|Tassello metallico M10|NR|7|"_s)) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith(u"FS17-1X15|Cavo FS17 1x1,5 mmq|"_s)) << r[1].toStdString();
    EXPECT_EQ(r[2], u"NON-IN-ARCHIV|Articolo non codificato.|NR|3|0"_s);
    EXPECT_EQ(r[3], u"DA08ZN|Dado esagonale M8 zincato|NR|0|0"_s) << "a line too short for the quantity";
    EXPECT_EQ(r[4].section(u'|', 0, 0), u"XXXXXXXXXXXXX"_s);
    EXPECT_EQ(f->lstMovimenti->currentRow(), 4) << "the last row received selected, as typed";
    EXPECT_EQ(f->txtQuantitaTotale->text().trimmed(), u"12,000"_s);

    // With a line selected that is not the last, each row goes above it in turn.
    f->lstMovimenti->setCurrentRow(1);
    {
        Terminale t(linea("TA10MT", "  1") + linea("DA08ZN", "  1"));
        clicca(f->cmdImportaBC);
    }
    const QStringList dopo = righe(f);
    ASSERT_EQ(dopo.size(), 7);
    EXPECT_TRUE(dopo[1].startsWith(u"DA08ZN|"_s));
    EXPECT_TRUE(dopo[2].startsWith(u"TA10MT|"_s));
    EXPECT_TRUE(dopo[3].startsWith(u"FS17-1X15|"_s));
    EXPECT_EQ(f->lstMovimenti->currentRow(), 1);

    // Received, but the file cannot be read: a message, no row.
    QFile::remove(FunzioniComuni::FileUnitermi());
    {
        Terminale t({}, false);
        clicca(f->cmdImportaBC);
    }
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Impossibile leggere il file "_s + FunzioniComuni::FileUnitermi() + u'.');
    EXPECT_EQ(f->lstMovimenti->count(), 7);

    // Another default reader: nothing happens.
    FunzioniComuni::ScriviKeyIni(FunzioniComuni::FileBarcodeIni(), FunzioniComuni::kIniLettorePredefinito, u"1"_s);
    {
        Terminale t(linea("TA10MT", "  1"));
        clicca(f->cmdImportaBC);
    }
    EXPECT_EQ(f->lstMovimenti->count(), 7);
}

// Rows TA10MT 10, DA08ZN 20, TA10MT 30 received; the second brought back by a
// double click and 7 typed in "Quantità"; "Importa BC" with one reading. The
// row typed goes back over its own row first, as the save would put it, and
// the reading goes in above it; closing with Sì stores them all.
TEST_F(TerminaleMovimenti, AnImportTakesTheRowBroughtBackFirst)
{
    auto *f = movimento();
    const long numero = f->txtNumReg->text().toLong();
    {
        Terminale t(linea("TA10MT", " 10") + linea("DA08ZN", " 20") + linea("TA10MT", " 30"));
        clicca(f->cmdImportaBC);
    }
    ASSERT_EQ(f->lstMovimenti->count(), 3);
    const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(1)).center();
    QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(f->txtCodiceArticolo->text(), u"DA08ZN"_s);
    digita(f->txtQuantita->txtValuta(), u"7"_s);
    {
        Terminale t(linea("FS17-1X15", "  1"));
        clicca(f->cmdImportaBC);
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
    QStringList quantita;
    for (const QString &r : righe(f))
        quantita << r.section(u'|', 0, 0) + u'x' + r.section(u'|', 3, 3);
    const QStringList attese{u"TA10MTx10"_s, u"FS17-1X15x1"_s, u"DA08ZNx7"_s, u"TA10MTx30"_s};
    EXPECT_EQ(quantita, attese);
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());

    EXPECT_EQ(Domande(prompter, {forms::vbYes},
                      [&] {
                          f->Unload();
                          QApplication::processEvents();
                      }),
              QStringList{u"I dati sono stati modificati.\rVuoi salvare?"_s});
    EXPECT_EQ(TabellaTesto(u"SELECT [Codice Articolo] & 'x' & [Quantità] FROM [Movimenti Magazzino] "
                           "WHERE [Numero Movimento] = %1 ORDER BY [Numero Riga]"_s.arg(numero)),
              attese);
}

// Readings of a registered article, of a code the registry does not hold and
// of an article another station deletes before the save. The unregistered
// code makes a row all the same, stored as read; the deleted article is
// refused by the save with the row and the code named, nothing stored; the
// rest is stored once its row is removed.
TEST_F(TerminaleMovimenti, EveryReadingIsStoredOrRefusedNamingItsRow)
{
    TestCompany::addRow(u"Anagrafica Articoli"_s, {{u"Codice Articolo"_s, u"ZZPROVA"_s},
                                                   {u"Descrizione articolo"_s, u"Prova"_s},
                                                   {u"Unità di Misura"_s, u"NR"_s}});
    auto *f = movimento();
    const long numero = f->txtNumReg->text().toLong();
    {
        Terminale t(linea("TA10MT", "  2") + linea("ABC123XYZ", "  1") + linea("ZZPROVA", "  4"));
        clicca(f->cmdImportaBC);
    }
    ASSERT_EQ(f->lstMovimenti->count(), 3);
    FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [Anagrafica Articoli] WHERE [Codice Articolo] = 'ZZPROVA'"_s);
    const auto chiudi = [&](int risposta) {
        return Domande(prompter, {risposta}, [&] {
            f->Unload();
            QApplication::processEvents();
        });
    };
    const QString domanda = u"I dati sono stati modificati.\rVuoi salvare?"_s;
    // (The posting warns of the article it is to create before the refusal rolls it back.)
    const QStringList rifiuto = chiudi(forms::vbYes);
    EXPECT_EQ(rifiuto.value(0), domanda);
    EXPECT_EQ(rifiuto.value(rifiuto.size() - 1), u"CODICE ARTICOLO non in archivio!\rRigo 3: ZZPROVA"_s);
    ASSERT_TRUE(forms::Forms().contains(f)) << "the window stays";
    EXPECT_EQ(prompter.shown.last().title, f->Caption() + u" - Codice articolo"_s);
    EXPECT_TRUE(TabellaTesto(u"SELECT [Codice Articolo] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = %1"_s.arg(numero)).isEmpty());

    f->lstMovimenti->setCurrentRow(2);
    clicca(f->cmdCanc);
    const QStringList domande = chiudi(forms::vbYes);
    EXPECT_EQ(domande.value(0), domanda);
    EXPECT_EQ(domande.value(domande.size() - 1),
              u"L'articolo ABC123XYZ non e' presente in anagrafica articoli: verrà creato con i dati minimi, annotare il "
              "codice e completarne i dati anagrafici manualmente"_s);
    EXPECT_EQ(TabellaTesto(u"SELECT [Codice Articolo] & '|' & [Descrizione articolo] & '|' & [Quantità] FROM [Movimenti Magazzino] "
                           "WHERE [Numero Movimento] = %1 ORDER BY [Numero Riga]"_s.arg(numero)),
              (QStringList{u"TA10MT|Tassello metallico M10|2"_s, u"ABC123XYZ|Articolo non codificato.|1"_s}));
}

// TA10MT 1 and NEWT1 2 received, NEWT1 not in the registry. NEWT1 brought
// back by a double click: its code, left as it came, is left by Tab and by a
// click as often as the clerk goes through it, nothing asked and nothing
// proposed over the row, and a click on Var puts the row back with the
// quantity changed. Another code the registry does not hold, typed over
// it, is refused once at each try to leave it, the focus kept, and a press
// on Var or Ins then changes nothing.
TEST_F(TerminaleMovimenti, AnUnregisteredReadingBroughtBackIsAcceptedAsItCame)
{
    auto *f = movimento();
    {
        Terminale t(linea("TA10MT", "  1") + linea("NEWT1", "  2"));
        clicca(f->cmdImportaBC);
    }
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    const auto richiama = [&](int riga) {
        const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(riga)).center();
        QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto nelCodice = [&] {
        QTest::mouseClick(f->txtCodiceArticolo, Qt::LeftButton);
        QApplication::processEvents();
        return QApplication::focusWidget() == f->txtCodiceArticolo;
    };
    prompter.clear();
    richiama(1);
    ASSERT_EQ(f->txtCodiceArticolo->text(), u"NEWT1"_s);
    for (int giro = 0; giro < 3; ++giro) {
        ASSERT_TRUE(nelCodice());
        tab();
        EXPECT_NE(QApplication::focusWidget(), f->txtCodiceArticolo) << "Tab leaves it, round " << giro;
    }
    ASSERT_TRUE(nelCodice());
    QTest::mouseClick(f->txtQuantita->txtValuta(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f->txtQuantita->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(f->txtDescrizioneArticolo->text(), u"Articolo non codificato."_s);
    EXPECT_EQ(f->txtUnitaMisura->text(), u"NR"_s);
    digita(f->txtQuantita->txtValuta(), u"5"_s);
    ASSERT_TRUE(nelCodice());
    clicca(f->cmdVar);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
    EXPECT_EQ(righe(f), (QStringList{righe(f).value(0), u"NEWT1|Articolo non codificato.|NR|5|0"_s}));

    // Another code the registry does not hold: refused at each try, nothing applied.
    const QStringList prima = righe(f);
    richiama(1);
    digita(f->txtCodiceArticolo, u"NEWT2"_s);
    tab();
    EXPECT_EQ(prompter.prompts(), QStringList{u"CODICE ARTICOLO non in archivio!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    clicca(f->cmdVar);
    clicca(f->cmdIns);
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts().size(), 3) << "one refusal a try";
    EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
    EXPECT_EQ(righe(f), prima);
    // Typed back as it came, it is the row's own again.
    digita(f->txtCodiceArticolo, u"newt1"_s);
    clicca(f->cmdVar);
    EXPECT_EQ(prompter.prompts().size(), 3);
    EXPECT_EQ(righe(f), prima);
    EXPECT_TRUE(f->txtCodiceArticolo->text().isEmpty());
}

// A row brought back whose code is changed to another article, that
// article's description, unit and price proposed over the row, and typed
// back: the row's own code is then an ordinary code again. A registered
// article takes its registry's description again, never the other one's; a
// reading the registry does not hold is refused, and Var changes nothing.
TEST_F(TerminaleMovimenti, ARowBroughtBackAndGivenAnotherArticleIsNoLongerTheRowAsItCame)
{
    auto *f = movimento();
    {
        Terminale t(linea("TA10MT", "  1") + linea("NEWT1", "  2"));
        clicca(f->cmdImportaBC);
    }
    ASSERT_EQ(f->lstMovimenti->count(), 2);
    const auto richiama = [&](int riga) {
        const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(riga)).center();
        QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    const auto codice = [&](const QString &testo) {
        digita(f->txtCodiceArticolo, testo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const QString rifiuto = u"CODICE ARTICOLO non in archivio!"_s;
    const struct {
        int riga;
        QString proprio;
        QStringList rifiuti;
        QString attesa;   // the row after Var: code, description, unit, quantity
    } casi[] = {
        {0, u"TA10MT"_s, {}, u"TA10MT|Tassello metallico M10|NR|1"_s},
        {1, u"NEWT1"_s, {rifiuto, rifiuto}, u"NEWT1|Articolo non codificato.|NR|2"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.proprio.toStdString());
        prompter.clear();
        richiama(c.riga);
        ASSERT_EQ(f->txtCodiceArticolo->text(), c.proprio);
        codice(u"DA08ZN"_s);
        ASSERT_EQ(f->txtDescrizioneArticolo->text(), u"Dado esagonale M8 zincato"_s);
        codice(c.proprio);
        clicca(f->cmdVar);
        QApplication::processEvents();
        EXPECT_EQ(prompter.prompts(), c.rifiuti);
        EXPECT_EQ(righe(f).value(c.riga).section(u'|', 0, 3), c.attesa);
        EXPECT_EQ(f->lstMovimenti->count(), 2);
        if (!c.rifiuti.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
            digita(f->txtCodiceArticolo, QString());
        }
    }
}

// Terminals and the programs that copy their files end lines as their system
// does: every record is read whatever the ends.
TEST_F(TerminaleMovimenti, EveryRecordIsReadWhateverTheLineEnds)
{
    struct Caso {
        const char *fine1, *fine2, *fine3;
    };
    const Caso casi[] = {{"\r\n", "\r\n", "\r\n"}, {"\r", "\r", "\r"}, {"\n", "\n", ""}, {"\r", "\n", "\r\n"}, {"\r\n", "\r", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(QByteArray(c.fine1 + QByteArray("|") + c.fine2 + "|" + c.fine3).toStdString());
        auto *f = movimento();
        {
            Terminale t(linea("TA10MT", "  1").chopped(2) + c.fine1 + linea("DA08ZN", "  2").chopped(2) + c.fine2
                        + linea("FS17-1X15", "  3").chopped(2) + c.fine3);
            clicca(f->cmdImportaBC);
        }
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" / "_s).toStdString();
        QStringList codici;
        for (const QString &r : righe(f))
            codici << r.section(u'|', 0, 0) + u'x' + r.section(u'|', 3, 3);
        EXPECT_EQ(codici, (QStringList{u"TA10MTx1"_s, u"DA08ZNx2"_s, u"FS17-1X15x3"_s}));
        f->setModificato(false);
        f->Unload();
    }
}

TEST_F(TerminaleMovimenti, SettingsWindowsReadAndWriteBarcodeIni)
{
    QFile::remove(FunzioniComuni::FileBarcodeIni());
    auto *b = dynamic_cast<frmImpostaBCode *>(forms::CreaFinestra(u"frmImpostaBCode"_s));
    b->Show();
    auto *u = dynamic_cast<frmUniterminalB30 *>(forms::CreaFinestra(u"frmUniterminalB30"_s));
    u->Show();
    QApplication::processEvents();
    EXPECT_TRUE(b->optPredefinito[0]->isChecked());
    EXPECT_TRUE(u->optCom[0]->isChecked());
    EXPECT_TRUE(u->optBaud[0]->isChecked());
    EXPECT_EQ(u->txtIDterminale->text(), QString());
    EXPECT_TRUE(prompter.shown.isEmpty());

    u->optCom[1]->click();
    digita(u->txtIDterminale, u"300"_s);
    esci(u->txtIDterminale);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Attenzione l'ID terminale deve avere un valore compreso tra 0 e 255 (inclusi)."_s);
    digita(u->txtIDterminale, QString());
    clicca(u->cmdSalva);
    const QString ini = FunzioniComuni::FileBarcodeIni();
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"COM Uniterminal B30"_s), u"1"_s);
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"ID Terminale Uniterminal B30"_s), u"0"_s);
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"Stringa comando Uniterminal B30"_s),
              u"p=2,b=9600,i=0,f=unitermi.txt,path="_s + FunzioniComuni::CartellaProgramma());

    b->optPredefinito[2]->click();
    EXPECT_TRUE(b->Modificato());
    prompter.answer(forms::vbYes);
    b->Unload();
    EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"Lettore barcode predefinito"_s), u"2"_s);

    // A settings file that cannot be written.
    QFile::remove(ini);
    QDir().mkdir(ini);
    u->optBaud[3]->click();
    prompter.clear();
    clicca(u->cmdSalva);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Errore in fase di salvataggio."_s);
    QDir().rmdir(ini);
}

// The identifier typed in the terminal's settings: above 255 only warned
// and saved as typed, however many its digits; never another number.
TEST_F(TerminaleMovimenti, TheTerminalIdentifierIsSavedAsTypedWarnedAbove255)
{
    auto *u = dynamic_cast<frmUniterminalB30 *>(forms::CreaFinestra(u"frmUniterminalB30"_s));
    u->Show();
    QApplication::processEvents();
    const struct {
        const char *digitato;
        bool avviso;
        const char *salvato;
    } casi[] = {
        {"255", false, "255"},
        {"256", true, "256"},
        {"99999999999999999999", true, "99999999999999999999"},
        {"000123456789012345678901", true, "123456789012345678901"},
        {"007", false, "7"},
    };
    const QString ini = FunzioniComuni::FileBarcodeIni();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        prompter.clear();
        digita(u->txtIDterminale, QString::fromLatin1(c.digitato));
        esci(u->txtIDterminale);
        EXPECT_EQ(prompter.prompts(), c.avviso ? QStringList{u"Attenzione l'ID terminale deve avere un valore compreso tra 0 e 255 (inclusi)."_s}
                                               : QStringList{});
        clicca(u->cmdSalva);
        EXPECT_EQ(prompter.shown.size(), c.avviso ? 1u : 0u) << "saved without a word";
        EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"ID Terminale Uniterminal B30"_s), QString::fromLatin1(c.salvato));
        EXPECT_EQ(FunzioniComuni::GetKeyIni(ini, u"Stringa comando Uniterminal B30"_s),
                  u"p=1,b=9600,i="_s + QString::fromLatin1(c.salvato) + u",f=unitermi.txt,path="_s + FunzioniComuni::CartellaProgramma());
        // Opened again, the window shows what was saved.
        u->Localizza_Record();
        EXPECT_EQ(u->txtIDterminale->text(), QString::fromLatin1(c.salvato));
    }
    u->Unload();
}

TEST_F(TerminaleMovimenti, MenuItemsOpenTheWindows)
{
    // New windows each time from "&Magazzino".
    for (const char *voce : {"mnuContabileArticoli", "mnuVisualizzaMovimenti"}) {
        const int prima = int(forms::Forms().size());
        principale->Voce(QString::fromLatin1(voce))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(int(forms::Forms().size()), prima + 1) << voce;
    }
    EXPECT_EQ(forms::Forms().last()->Caption(), u"Movimenti articolo"_s);
    // Modal dialogs: the movement print, the barcode readers and, from their first button, the terminal.
    QStringList aperte;
    forms::QuandoModale(u"frmStampaMovMag"_s, [&](forms::Form *w) {
        aperte << w->Caption();
        w->Unload();
    });
    principale->Voce(u"mnuStampaMovMag"_s)->trigger();
    forms::QuandoModale(u"frmImpostaBCode"_s, [&](forms::Form *w) {
        aperte << w->Caption();
        forms::QuandoModale(u"frmUniterminalB30"_s, [&](forms::Form *u) {
            aperte << u->Caption();
            u->Unload();
        });
        clicca(static_cast<frmImpostaBCode *>(w)->cmdBCode[0]);
        w->Unload();
    });
    principale->Voce(u"mnuLettoriBcode"_s)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(aperte, (QStringList{u"Stampa movimenti di magazzino"_s, u"Impostazione lettori barcode"_s, u"Impostazioni Uniterminal B30"_s}));
}

// TA10MT 1 and NEWT1 2 received, NEWT1 brought back and NEWT2, a code the
// registry does not hold, typed over its code. The code field is left where
// leaving it checks nothing: for another window, for "Pulisci" or
// "Ripristina" (which ask only their own question, answered No). Whatever
// command then would take the row (Importa, Var, Ins, Enter in "Quantità",
// the closing's Sì), the code is refused once, the focus back on it, and
// the list keeps the row brought back as it was.
TEST_F(TerminaleMovimenti, ACodeNotOnFileLeftUncheckedIsRefusedByEveryCommandThatWouldTakeTheRow)
{
    auto *f = movimento();
    const long numero = f->txtNumReg->text().toLong();
    {
        Terminale t(linea("TA10MT", "  1") + linea("NEWT1", "  2"));
        clicca(f->cmdImportaBC);
    }
    const QStringList prima = righe(f);
    ASSERT_EQ(prima.size(), 2);
    const QString rifiuto = u"CODICE ARTICOLO non in archivio!"_s;
    const QString pulire = u"I dati sono stati modificati.\rVuoi pulire la videata senza salvare?"_s;
    const QString ripristinare = u"I dati sono stati modificati.\rVuoi ripristinare?"_s;
    const auto clic = [](QWidget *w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    enum class Uscita { AltraFinestra, Pulisci, Ripristina };
    const auto esci = [&](Uscita u) {
        if (u == Uscita::AltraFinestra) {
            forms::Form *altra = forms::CreaFinestra(u"frmMovimentiMagazzino"_s);
            altra->Show();
            QTest::qWait(20);
            return altra;
        }
        prompter.answer(forms::vbNo);
        clic(u == Uscita::Pulisci ? f->cmdPulisci : f->cmdRipristina);
        return static_cast<forms::Form *>(nullptr);
    };
    // Refused before the terminal is emptied: its readings stay in it.
    const std::function<void()> importa = [&] {
        QFile::remove(FunzioniComuni::FileUnitermi());
        Terminale t(linea("DA08ZN", "  5"));
        clic(f->cmdImportaBC);
        EXPECT_FALSE(QFile::exists(FunzioniComuni::FileUnitermi())) << "the terminal was emptied";
    };
    const std::function<void()> invioInQuantita = [&] {
        clic(f->txtQuantita->txtValuta());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    const std::function<void()> chiudiConSi = [&] {
        prompter.answer(forms::vbYes);
        f->Unload();
        QApplication::processEvents();
    };
    const struct {
        const char *nome;
        Uscita uscita;
        QStringList domanda;   // what leaving the code shows
        std::function<void()> comando;
        QStringList messaggi;   // what the command shows
    } casi[] = {
        {"another window, then Importa", Uscita::AltraFinestra, {}, importa, {rifiuto}},
        {"Pulisci answered No, then Var", Uscita::Pulisci, {pulire}, [&] { clic(f->cmdVar); }, {rifiuto}},
        {"Ripristina answered No, then Ins", Uscita::Ripristina, {ripristinare}, [&] { clic(f->cmdIns); }, {rifiuto}},
        {"Pulisci answered No, then Enter in Quantità", Uscita::Pulisci, {pulire}, invioInQuantita, {rifiuto}},
        {"Ripristina answered No, then closing with Sì", Uscita::Ripristina, {ripristinare}, chiudiConSi,
         {u"I dati sono stati modificati.\rVuoi salvare?"_s, rifiuto}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The entry emptied, then NEWT1 brought back and NEWT2 typed over its code.
        digita(f->txtCodiceArticolo, QString());
        const QPoint p = f->lstMovimenti->visualItemRect(f->lstMovimenti->item(1)).center();
        QTest::mouseClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstMovimenti->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        ASSERT_EQ(f->txtCodiceArticolo->text(), u"NEWT1"_s);
        clic(f->txtCodiceArticolo);
        digita(f->txtCodiceArticolo, u"NEWT2"_s);
        prompter.clear();
        QPointer<forms::Form> altra = esci(c.uscita);
        EXPECT_EQ(prompter.prompts(), c.domanda);
        EXPECT_NE(QApplication::focusWidget(), f->txtCodiceArticolo);
        prompter.clear();
        c.comando();
        EXPECT_EQ(prompter.prompts(), c.messaggi);
        EXPECT_EQ(QApplication::focusWidget(), f->txtCodiceArticolo);
        EXPECT_EQ(f->txtCodiceArticolo->text(), u"NEWT2"_s);
        EXPECT_EQ(righe(f), prima);
        ASSERT_TRUE(forms::Forms().contains(f));
        if (altra)
            altra->Unload();
        QApplication::processEvents();
    }
    EXPECT_TRUE(TabellaTesto(u"SELECT [Codice Articolo] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = %1"_s.arg(numero))
                    .isEmpty());
}
