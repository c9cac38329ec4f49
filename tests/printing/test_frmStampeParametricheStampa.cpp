// The geometry window opened from the designer, and the import of layouts
// from another database of the program.
#include "FunzioniComuniAzienda.h"
#include "frmStampeParametriche.h"
#include "frmStampeParametricheImporta.h"
#include "frmStampeParametricheStampa.h"
#include "parametriche.h"
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace modStampeParametriche;

namespace {

// The select-all makes the typed keys replace the old text. An empty text needs the Delete key,
// because keyClicks with no characters sends nothing and the old value would stay in the field.
void digitaFrmStampeParametricheStampa(QLineEdit *e, const QString &testo)
{
    e->setFocus();
    e->selectAll();
    if (testo.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, testo);
}

// The file dialog answered with `file`, or cancelled when it is empty.
void scegliFile(Copione &c, const QString &file)
{
    // The step is queued here and runs when the dialog comes up, so this has to be called before
    // the click that opens it.
    c.poi([file](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        // Only the first 25 characters are compared, up to the star after "*.mdb ", so the rest of
        // the filter may change without failing here.
        EXPECT_EQ(d->nameFilters().value(0).left(25), QStringLiteral("File archivi mdb (*.mdb *"));
        if (file.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public. The call through
        // the base class compiles and, being virtual, still runs the file dialog's own version.
        static_cast<QDialog *>(d)->accept();
    });
}

} // namespace

// Each test starts with the designer open in `f`. The windows opened from it are modal, so a test
// first registers what to do inside them and then clicks the designer's button; the checks on the
// database come after that click returns.
class Geometria : public AmbienteParametriche {
protected:
    void SetUp() override
    {
        AmbienteParametriche::SetUp();
        f = apriDesigner();
    }
    void TearDown() override
    {
        // The password test installs a callback that holds a reference to one of its local lists.
        // Putting back one that answers "cancelled" keeps a later test from calling into a list
        // that is gone.
        FunzioniComuni::ImpostaRichiestaPassword([](const QString &, QString &) { return false; });
        AmbienteParametriche::TearDown();
    }
    // Call this before the click on cmdInsTab or cmdModTab. The action runs while that click is
    // still in progress, so locals captured by reference are still alive.
    static void nellaGeometria(std::function<void(frmStampeParametricheStampa *)> azione)
    {
        quandoAperta(QStringLiteral("frmStampeParametricheStampa"), std::move(azione));
    }
    // Another database of the program: a copy of the demonstration company
    // with a layout of its own and its "DDT" changed.
    QString altroArchivio(const QString &nome = QStringLiteral("altra.mdb"))
    {
        const QString file = cartella(nome);
        EXPECT_TRUE(company.copyBuilt(QStringLiteral("DIMARCHI.MDB"), nome));
        dao::Database d = dao::DBEngine::OpenDatabase(file);
        // With the five layouts of the demonstration company this makes six, the count the import
        // tests expect in the list.
        d.Execute(QStringLiteral("INSERT INTO [Stampe parametriche elenco] ([NomeStampa], [AltezzaPagina], [LarghezzaPagina], "
                                 "[TipoStampa]) VALUES ('IMPORTATA', 29.7, 21, 2)"));
        // A single field, so a count of 1 after the import shows that the fields came along with
        // the layout's own row.
        d.Execute(QStringLiteral("INSERT INTO [Stampe parametriche campi] ([NomeStampa], [NomeCampo], [x], [Y]) "
                                 "VALUES ('IMPORTATA', 'TotaleQuantità', 10, 10)"));
        // An emptied "DDT" tells a kept layout from an overwritten one: if the import replaced it,
        // the current database would be left with no fields for it.
        d.Execute(QStringLiteral("DELETE FROM [Stampe parametriche campi] WHERE [NomeStampa] = 'DDT'"));
        // Closed before the path is returned, since the callers compact the file or open it
        // through the import window.
        d.Close();
        return file;
    }

    frmStampeParametriche *f = nullptr;
};

TEST_F(Geometria, ANewLayoutIsCheckedAndSaved)
{
    // Gives the name check something to collide with: the case "mia" below differs from it only in
    // case and must still be refused.
    nuovaStampa(QStringLiteral("MIA"));
    f->CaricaStampe(false);
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        EXPECT_EQ(g->Caption(), QStringLiteral("Stampa parametrica"));
        EXPECT_TRUE(g->txtTabella->isEnabled());
        // A new layout shows its measures with three decimals and a comma, while an existing one
        // shows two (see "27,90" in the next test).
        const std::pair<QLineEdit *, const char *> predefiniti[] = {
            {g->txtTabella, ""},           {g->txtAltezzaPagina, "27,900"}, {g->txtLarghezzaPagina, "21,000"},
            {g->txtOrigineXStampa, "3,000"}, {g->txtOrigineYStampa, "0,000"}, {g->txtRighePagina, "43"},
            {g->txtOrigineYCorpo, "80,000"}, {g->txtIncremento, "3,000"},
        };
        for (const auto &[campo, testo] : predefiniti)
            EXPECT_EQ(campo->text(), QString::fromLatin1(testo)) << campo->objectName().toStdString();
        QStringList tipi;
        for (int i = 0; i < g->cmbTipoStampa->count(); ++i)
            tipi << g->cmbTipoStampa->itemText(i);
        // A new layout can only be of kind 0, 1 or 2, and here the position in the list equals the
        // kind. Choosing index 1 further down is therefore read back as TipoStampa 1.
        EXPECT_EQ(tipi, QStringList({"0 = Documenti di Trasporto", "1 = Fattura", "2 = Ordini a forn./Impegni da cli."}));
        EXPECT_EQ(g->cmbTipoStampa->currentIndex(), 0);
        EXPECT_TRUE(g->lblNota->text().startsWith(QStringLiteral("Se la stampante corrente non supporta")));

        struct Caso {
            const char *nome, *altezza, *messaggio, *campo;
        };
        // The first three cases keep a valid height so that only the name can be at fault; the
        // last has a good name and a height of 0, which counts as a missing value. The message for
        // "mia" repeats the name as typed, not as stored.
        const Caso casi[] = {
            {"", "27,9", "Campo obbligatorio.", "txtTabella"},
            {"fattura_imm", "27,9", "Si sta cercando di attribuire alla stampa un nome riservato.", "txtTabella"},
            {"mia", "27,9", "La stampa parametrica mia è già esistente.", "txtTabella"},
            {"Fattura d'acconto", "0", "Campo obbligatorio.", "txtAltezzaPagina"},
        };
        for (const Caso &c : casi) {
            // Cleared at each round, so the single prompt and the single beep belong to this case
            // alone.
            messaggi.clear();
            digitaFrmStampeParametricheStampa(g->txtTabella, QString::fromLatin1(c.nome));
            digitaFrmStampeParametricheStampa(g->txtAltezzaPagina, QString::fromLatin1(c.altezza));
            clicca(g->cmdOk);
            // Lets pending events run before the focus is read: the refused field must have
            // received it.
            QApplication::processEvents();
            EXPECT_EQ(messaggi.prompts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.nome;
            EXPECT_EQ(messaggi.shown.value(0).style, forms::vbExclamation);
            EXPECT_EQ(messaggi.shown.value(0).title, QStringLiteral("Stampa parametrica"));
            EXPECT_EQ(messaggi.beeps, 1);
            EXPECT_EQ(g->focusWidget() ? g->focusWidget()->objectName() : QString(), QString::fromLatin1(c.campo)) << c.nome;
            EXPECT_TRUE(g->isVisible());
        }
        messaggi.clear();
        // The name is not typed again: the last refused case left "Fattura d'acconto" in its
        // field, and only its height of 0 has to be put right. The apostrophe in that name must
        // also survive being stored and looked up.
        digitaFrmStampeParametricheStampa(g->txtAltezzaPagina, QStringLiteral("29,7"));
        digitaFrmStampeParametricheStampa(g->txtRighePagina, QStringLiteral("0"));             // a body of no rows is accepted
        g->cmbTipoStampa->setCurrentIndex(1);
        clicca(g->cmdOk);
        EXPECT_TRUE(messaggi.shown.isEmpty());
    });
    // The whole action above runs inside this click, which returns once the geometry window has
    // closed.
    clicca(f->cmdInsTab);
    const StampaParametrica s(QStringLiteral("Fattura d'acconto"));
    ASSERT_TRUE(s.Esiste());
    EXPECT_DOUBLE_EQ(s.AltezzaPagina, 29.7);
    EXPECT_DOUBLE_EQ(s.LarghezzaPagina, 21);
    EXPECT_DOUBLE_EQ(s.OrigineX, 3);
    EXPECT_DOUBLE_EQ(s.OrigineY, 0);
    EXPECT_EQ(s.RigheCorpo, 0);
    EXPECT_DOUBLE_EQ(s.InizioCorpo, 80);
    EXPECT_DOUBLE_EQ(s.IncrementoCorpo, 3);
    EXPECT_EQ(s.TipoStampa, 1);
    EXPECT_EQ(f->StampaCorrente(), QStringLiteral("Fattura d'acconto"));
    // The layout is in centimetres and the preview in millimetres: 21 by 29.7 becomes 210 by 297.
    EXPECT_EQ(f->DocumentoAnteprima().pages.at(0).size, QSizeF(210, 297));
}

TEST_F(Geometria, AChangedLayoutShowsItsMeasuresAndKeepsItsNameAndKind)
{
    // Kind 7 is not among those offered for a new layout, so it has to be created directly to see
    // how the window shows it.
    nuovaStampa(QStringLiteral("MIA"), 7, 3, 0, 43, 80, 3, 27.9, 21);
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("MIA"));
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        EXPECT_FALSE(g->txtTabella->isEnabled());
        EXPECT_EQ(g->txtTabella->text(), QStringLiteral("MIA"));
        EXPECT_EQ(g->txtAltezzaPagina->text(), QStringLiteral("27,90"));
        EXPECT_EQ(g->txtOrigineXStampa->text(), QStringLiteral("3,00"));
        EXPECT_EQ(g->txtRighePagina->text(), QStringLiteral("43"));
        EXPECT_EQ(g->cmbTipoStampa->currentText(), QStringLiteral("7 = Generica"));
        // Width and height swap roles, 29.7 by 21, which makes the page landscape for the preview
        // check below.
        digitaFrmStampeParametricheStampa(g->txtLarghezzaPagina, QStringLiteral("29,7"));
        digitaFrmStampeParametricheStampa(g->txtAltezzaPagina, QStringLiteral("21"));
        clicca(g->cmdOk);
    });
    clicca(f->cmdModTab);
    const StampaParametrica s(QStringLiteral("MIA"));
    EXPECT_EQ(s.TipoStampa, 7);
    EXPECT_DOUBLE_EQ(s.LarghezzaPagina, 29.7);
    // Five supplied layouts plus "MIA": the change updated the row and added none.
    EXPECT_EQ(conta(TabellaElenco()), 6);
    // The preview turns to the layout's landscape paper.
    EXPECT_EQ(f->DocumentoAnteprima().pages.at(0).size, QSizeF(297, 210));

    // A predefined layout can be changed.
    f->ImpostaStampaCorrente(QStringLiteral("FATTURA_IMM"));
    // This name is refused as reserved when a layout is inserted. Here the prompts must stay
    // empty, because a change keeps the name and must not trip that check.
    messaggi.clear();
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        digitaFrmStampeParametricheStampa(g->txtIncremento, QStringLiteral("5"));
        clicca(g->cmdOk);
    });
    clicca(f->cmdModTab);
    EXPECT_TRUE(messaggi.shown.isEmpty());
    EXPECT_DOUBLE_EQ(StampaParametrica(QStringLiteral("FATTURA_IMM")).IncrementoCorpo, 5);
}

TEST_F(Geometria, ImportAsksOncePerExistingLayoutAndClosesTheOtherDatabase)
{
    const QString file = altroArchivio();
    // Taken before the import, to be compared with the count after the answer No.
    const long campiDdt = conta(TabellaCampi(), QStringLiteral("DDT"));
    // Declared outside the actions so that it outlives both windows. It receives a copy of the
    // import window's database handle, and the last checks use it to see that the connection was
    // closed.
    dao::Database aperto;
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        Copione c;
        scegliFile(c, file);
        // Registered before cmdImporta is clicked, because that click goes through the file dialog
        // and the import window before it returns.
        forms::QuandoModale(QStringLiteral("frmStampeParametricheImporta"), [&](forms::Form *w) {
            auto *i = static_cast<frmStampeParametricheImporta *>(w);
            aperto = i->dbx;
            EXPECT_EQ(i->Caption(), QStringLiteral("Importa stampe parametriche"));
            QStringList nomi;
            for (int r = 0; r < i->lstStampe->count(); ++r)
                nomi << i->lstStampe->item(r)->text();
            EXPECT_EQ(nomi.size(), 6);
            clicca(i->cmdOk);                         // nothing chosen
            EXPECT_EQ(messaggi.prompts(), QStringList{"Selezionare almeno una stampa parametrica da importare."});
            EXPECT_TRUE(i->isVisible());
            messaggi.clear();
            for (const char *n : {"DDT", "IMPORTATA", "ORDINE"})
                i->lstStampe->item(nomi.indexOf(QString::fromLatin1(n)))->setSelected(true);
            // Answers are queued ahead of the click and used in the order of the questions, DDT
            // first and then ORDINE. "IMPORTATA" does not exist in the current database, so it
            // asks nothing and needs no answer.
            messaggi.answer(forms::vbNo);             // DDT kept
            messaggi.answer(forms::vbYes);            // ORDINE replaced
            clicca(i->cmdOk);
        });
        clicca(g->cmdImporta);
        EXPECT_FALSE(g->isVisible());                 // unloaded after the import
    });
    clicca(f->cmdInsTab);
    EXPECT_EQ(messaggi.prompts(), QStringList({"La stampa DDT è già esistente.\rVuoi sovrascriverla?",
                                                "La stampa ORDINE è già esistente.\rVuoi sovrascriverla?"}));
    EXPECT_EQ(messaggi.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    // The other database has no fields for "DDT", so an unchanged count proves that No was
    // respected.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("DDT")), campiDdt);
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("IMPORTATA")), 1);
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("IMPORTATA"), QStringLiteral("TipoStampa"), 0).toInt(), 2);
    // A replaced layout must not leave its old row beside the new one.
    EXPECT_EQ(conta(TabellaElenco(), QStringLiteral("ORDINE")), 1);
    EXPECT_FALSE(aperto.isOpen());
    // The designer's list has been reloaded: five layouts and the imported one, with the first of
    // them current.
    EXPECT_EQ(f->cmbElencoStampe->count(), 6);
    EXPECT_EQ(f->StampaCorrente(), f->cmbElencoStampe->itemText(0));
}

TEST_F(Geometria, ImportFromAProtectedDatabaseAsksItsPassword)
{
    const QString chiaro = altroArchivio(QStringLiteral("chiaro.mdb"));
    const QString protetto = cartella(QStringLiteral("protetta.mdb"));
    // The copy gets its password from the ";PWD=" option; the source stays without one.
    dao::DBEngine::CompactDatabase(chiaro, protetto, QStringLiteral(";PWD=segreta"));
    QStringList chiesti;
    // Returning false means the user cancelled, true that `password` has been filled in. The name
    // is added before the size is tested, so the first request sees a size of 1.
    FunzioniComuni::ImpostaRichiestaPassword([&](const QString &nome, QString &password) {
        chiesti << nome;
        if (chiesti.size() == 1)
            return false;                             // the first time the user cancels
        password = QStringLiteral("segreta");
        return true;
    });
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        {
            // The inner block ends this script before the second one for the same file is set up.
            Copione c;
            scegliFile(c, protetto);
            clicca(g->cmdImporta);
        }
        EXPECT_TRUE(g->isVisible());                  // back to the geometry window
        EXPECT_EQ(messaggi.prompts(),
                  QStringList{"Attenzione il database protetta.mdb ha una password.\rE' necessario immettere la password."});
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Stampa parametrica"));
        // Set only inside the import window. If the right password did not open that window, the
        // flag would stay false and the check after the click would fail.
        bool elencate = false;
        forms::QuandoModale(QStringLiteral("frmStampeParametricheImporta"), [&](forms::Form *w) {
            auto *i = static_cast<frmStampeParametricheImporta *>(w);
            elencate = i->lstStampe->count() == 6;
            clicca(i->cmdAnnulla);
        });
        Copione c;
        scegliFile(c, protetto);
        clicca(g->cmdImporta);
        EXPECT_TRUE(elencate);
    });
    clicca(f->cmdInsTab);
    // Asked at both attempts, so the cancelled one is not remembered, and with the file's name
    // without its folder.
    EXPECT_EQ(chiesti, QStringList({"protetta.mdb", "protetta.mdb"}));
    // The import window was cancelled, so having listed the layouts must not have copied any.
    EXPECT_FALSE(EsisteStampaParametrica(QStringLiteral("IMPORTATA")));
}

TEST_F(Geometria, ImportFromWhatIsNoDatabaseOfTheProgramShowsTheErrorAndImportsNothing)
{
    QFile testo(cartella(QStringLiteral("testo.mdb")));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("non sono un archivio\r\n");
    testo.close();
    // A file of the original engine: its page 0 names it, the rest is pages.
    QFile jet(cartella(QStringLiteral("vecchio.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    QByteArray pagina(4096, '\0');
    // The length 20 is given because the text starts with a zero byte, where a plain C string
    // would end. Cut to 19 bytes, 4 plus the 15 of the name, it replaces as many and the page
    // stays 4096 long.
    pagina.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).left(19));
    jet.write(pagina);
    jet.write(QByteArray(4096, '\x5a'));
    jet.close();
    // A database of the program without the layout tables.
    const QString vuoto = cartella(QStringLiteral("vuoto.mdb"));
    dao::DBEngine::CreateDatabase(vuoto).Close();

    struct Caso {
        QString file;
        int codice;
    };
    // The first two files fail on being opened as a database, with 3343. The third is a valid
    // database and gets as far as the missing layout table, with 3078.
    const Caso casi[] = {{testo.fileName(), 3343}, {jet.fileName(), 3343}, {vuoto, 3078}};
    nellaGeometria([&](frmStampeParametricheStampa *g) {
        for (const Caso &c : casi) {
            messaggi.clear();
            Copione copione;
            scegliFile(copione, c.file);
            clicca(g->cmdImporta);
            // An ASSERT, because the next lines read element 0 of the list.
            ASSERT_EQ(messaggi.shown.size(), 1) << c.file.toStdString();
            // Only the code is compared, not the engine's text after it. The space after the
            // number keeps a longer code from matching.
            EXPECT_TRUE(messaggi.shown[0].prompt.startsWith(QStringLiteral("Errore non gestito.\rCodice:%1 ").arg(c.codice)))
                << messaggi.shown[0].prompt.toStdString();
            EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
            EXPECT_EQ(messaggi.beeps, 1);
            EXPECT_TRUE(g->isVisible());
        }
        // A cancelled file dialog: back to the window, nothing said.
        messaggi.clear();
        Copione copione;
        scegliFile(copione, QString());
        clicca(g->cmdImporta);
        EXPECT_TRUE(g->isVisible());
        EXPECT_TRUE(messaggi.shown.isEmpty());
    });
    clicca(f->cmdInsTab);
    // Still the five supplied layouts after three failures and a cancelled dialog.
    EXPECT_EQ(conta(TabellaElenco()), 5);
}
