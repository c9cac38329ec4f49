// The element editor opened from the designer: variables and graphic
// elements added and changed, the kind table, the picture copy, the checks.
#include "ControlliStampeParametriche.h"
#include "frmStampeParametriche.h"
#include "frmStampeParametricheComando.h"
#include "parametriche.h"
#include "support/VolumePieno.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace modStampeParametriche;

namespace {

// Picks an entry the way a user would, by its exact text. A missing entry fails the test here and
// leaves the combo unchanged, but the failed assert leaves only this helper, so the calling test
// runs on.
void scegliFrmStampeParametricheComando(QComboBox *c, const QString &voce)
{
    const int i = c->findText(voce);
    ASSERT_GE(i, 0) << voce.toStdString();
    c->setCurrentIndex(i);
    // Changing the index from code does not send activated, which Qt keeps for user choices, so it
    // is emitted by hand for the editor code that listens to it.
    emit c->activated(i);
}

// Replaces a field's content by real key presses, so validators and edit signals take part as they
// do not with setText. The selection makes the first key overwrite the old text; an empty testo
// sends no key and leaves the old text standing.
void digita(QLineEdit *e, const QString &testo)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, testo);
}

// Reads a whole file as bytes. A file that cannot be opened gives the same empty array as an empty
// one, so a comparison tells something only when one side is known to have content.
QByteArray contenuto(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Fixture for the element editor, reached through the designer window f. A test first registers
// what to do inside the editor with nellEditor, then triggers the button or double click that
// opens it, and checks the database and the designer's lists once that call has returned.
class Editor : public AmbienteParametriche {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base set-up has to be run explicitly, and
        // before the designer is opened on what it prepares.
        AmbienteParametriche::SetUp();
        f = apriDesigner();
    }
    // Must be called before the action that opens the editor. The function is moved into the
    // registration and runs later, so the tests' reference captures have to outlive the opening
    // click; they do, since both stand in the same test body.
    static void nellEditor(std::function<void(frmStampeParametricheComando *)> azione)
    {
        quandoAperta(QStringLiteral("frmStampeParametricheComando"), std::move(azione));
    }
    // Looks one row up by its counter. The table name has to be joined into the SQL because a
    // parameter can stand only for a value; the counter is bound. When no row matches, the
    // recordset is returned at its end.
    dao::Recordset record(const QString &tabella, long contatore)
    {
        return db().OpenRecordset(QStringLiteral("SELECT * FROM [") + tabella + QStringLiteral("] WHERE [Contatore] = ?"),
                                  dao::dbOpenSnapshot, 0, {qint64(contatore)});
    }

    frmStampeParametriche *f = nullptr;
};

// Follows one new variable from the empty editor to its row in the table and its line in the
// designer, passing through a refused OK on the way.
TEST_F(Editor, ANewVariableIsCheckedWrittenAndListed)
{
    nuovaStampa(QStringLiteral("PROVA"), 1);
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    QStringList catalogo;
    {
        // The expected names come from the table itself rather than from a fixed list, sorted by
        // name because the comparison with the combo also checks the order. The block closes the
        // recordset before the editor opens.
        dao::Recordset rs = db().OpenRecordset(QStringLiteral("SELECT [NomeCampo] FROM [Stampe parametriche campi disponibili] "
                                                              "WHERE [TipoStampa] = 1 ORDER BY [NomeCampo]"),
                                               dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            catalogo << rs(QStringLiteral("NomeCampo")).Value().toString();
    }
    // Two known names guard the later comparison: without them an empty catalogue and an empty
    // combo would count as equal.
    ASSERT_TRUE(catalogo.contains(QStringLiteral("ImpScad12")));
    ASSERT_TRUE(catalogo.contains(QStringLiteral("CIva6")));
    nellEditor([&](frmStampeParametricheComando *e) {
        EXPECT_EQ(e->Caption(), QStringLiteral("Oggetto stampe parametriche"));
        EXPECT_TRUE(e->fraVariabile->isVisible());
        EXPECT_FALSE(e->fraElementoGrafico->isVisible());
        EXPECT_EQ(e->txtTabella->text(), QStringLiteral("PROVA"));
        QStringList offerte;
        for (int i = 0; i < e->cmbVariabile->count(); ++i)
            offerte << e->cmbVariabile->itemText(i);
        EXPECT_EQ(offerte, catalogo);
        EXPECT_EQ(e->txtTipoStampa->text(), QStringLiteral("1 = Fatture"));
        EXPECT_EQ(e->txtCarattere->text(), QStringLiteral("Courier New"));
        EXPECT_EQ(e->txtDimensione->text(), QStringLiteral("9"));
        EXPECT_EQ(e->cmbAllineamento->currentText(), QStringLiteral("Non specificato"));
        EXPECT_FALSE(e->txtLunghezza->isEnabled());
        EXPECT_EQ(e->cmbMaschera->currentText(), QString());

        scegliFrmStampeParametricheComando(e->cmbVariabile, QStringLiteral("Importo"));
        // The comma is the decimal sign in the editor: "12,5" typed here is expected as 12.5 in
        // the x column.
        digita(e->txtX, QStringLiteral("12,5"));
        digita(e->txtY, QStringLiteral("20"));
        clicca(e->chkCampoCorpo);
        EXPECT_FALSE(e->txtY->isEnabled());
        // Ticking the body box locks Y and rewrites its text with three decimals. The comma is
        // still the decimal sign, so "20,000" is twenty, as the stored Y confirms further down.
        EXPECT_EQ(e->txtY->text(), QStringLiteral("20,000"));
        scegliFrmStampeParametricheComando(e->cmbAllineamento, QStringLiteral("Destra"));
        EXPECT_TRUE(e->txtLunghezza->isEnabled());
        // First OK, with an alignment chosen and no length: the editor must refuse, show one
        // message and stay open with the focus on the missing field.
        clicca(e->cmdOk);
        EXPECT_EQ(messaggi.prompts(), QStringList{"Specificare una lunghezza per il campo da allineare."});
        EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Oggetto stampe parametriche"));
        QApplication::processEvents();                        // the focus is sent back once the click is over
        EXPECT_EQ(e->focusWidget(), e->txtLunghezza);
        EXPECT_TRUE(e->isVisible());
        digita(e->txtLunghezza, QStringLiteral("15"));
        // The mask is set as free text in the combo's edit field, not chosen from its list, and
        // must reach the table unchanged.
        e->cmbMaschera->setEditText(QStringLiteral("##,###,###,##0.00"));
        clicca(e->cmdOk);
        EXPECT_FALSE(e->isVisible());
    });
    clicca(f->cmdAggiungiV);

    // The counter is known only after the editor has saved, so the newest one in the table is read
    // back and used to find the row.
    const long n = ultimoContatore(TabellaCampi());
    dao::Recordset rs = record(TabellaCampi(), n);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("NomeStampa")).Value().toString(), QStringLiteral("PROVA"));
    EXPECT_EQ(rs(QStringLiteral("NomeCampo")).Value().toString(), QStringLiteral("Importo"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("x")).Value().toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Y")).Value().toDouble(), 20);
    EXPECT_TRUE(rs(QStringLiteral("CampoCorpo")).Value().toBool());
    EXPECT_EQ(rs(QStringLiteral("NomeCarattere")).Value().toString(), QStringLiteral("Courier New"));
    EXPECT_EQ(rs(QStringLiteral("Dimensione")).Value().toInt(), 9);
    EXPECT_FALSE(rs(QStringLiteral("Grassetto")).Value().toBool());
    // "Destra" is stored as the number 2, not as its text.
    EXPECT_EQ(rs(QStringLiteral("Allineamento")).Value().toInt(), 2);
    EXPECT_EQ(rs(QStringLiteral("Lunghezza")).Value().toInt(), 15);
    EXPECT_EQ(rs(QStringLiteral("Maschera")).Value().toString(), QStringLiteral("##,###,###,##0.00"));
    rs.Close();
    // The new line at the end of the list, current and alone selected.
    ASSERT_EQ(f->lstVariabili->count(), 1);
    EXPECT_EQ(f->lstVariabili->item(0)->text(), printing::parametriche::RigaVariabile(n, QStringLiteral("Importo")));
    // The first four characters of a list line carry the counter, so the record behind a line can
    // be found again from its text.
    EXPECT_EQ(f->lstVariabili->item(0)->text().left(4).trimmed().toLong(), n);
    EXPECT_EQ(f->lstVariabili->currentRow(), 0);
    EXPECT_EQ(f->lblCampoAttivo->text(), f->lstVariabili->item(0)->text());
}

// Opens an existing variable whose name and alignment have no entry of their own in the combos,
// and checks that saving does not replace them with something the combos do offer.
TEST_F(Editor, AChangedVariableKeepsWhatTheWindowCannotOffer)
{
    nuovaStampa(QStringLiteral("PROVA"), 0);
    // A first field puts the one under test on row 1. Row 0 could not show whether the selection
    // is kept after saving or merely falls back to the top.
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("UM"), 1, 1);
    const long n = nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("VecchiaVariabile"), 12.5, 33,
                              {{"CampoCorpo", true}, {"Allineamento", 7}, {"Lunghezza", 4}, {"Dimensione", 11}});
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    f->lstVariabili->setCurrentRow(1);
    nellEditor([&](frmStampeParametricheComando *e) {
        EXPECT_EQ(e->txtContatore->text(), QString::number(n));
        EXPECT_EQ(e->cmbVariabile->currentText(), QStringLiteral("VecchiaVariabile"));
        EXPECT_FALSE(e->cmbVariabile->isEnabled());
        EXPECT_EQ(e->txtX->text(), QStringLiteral("12,50"));
        EXPECT_EQ(e->txtY->text(), QStringLiteral("33,00"));
        // The stored body flag locks Y on loading too, just as ticking the box does for a new
        // variable.
        EXPECT_FALSE(e->txtY->isEnabled());
        EXPECT_EQ(e->txtCarattere->text(), QStringLiteral("Courier New"));    // Null
        EXPECT_EQ(e->txtDimensione->text(), QStringLiteral("11"));
        // Alignment 7 has no description, so its number is shown instead; OK then has to write 7
        // back rather than a default.
        EXPECT_EQ(e->cmbAllineamento->currentText(), QStringLiteral("7"));
        EXPECT_EQ(e->txtLunghezza->text(), QStringLiteral("4"));
        EXPECT_TRUE(e->chkGrassetto->isChecked());                        // written without it: bold, as it prints
        // The box starts ticked, so this click clears it. The change gives the save something to
        // write, while the name, Y and alignment must come through untouched.
        clicca(e->chkGrassetto);
        clicca(e->cmdOk);
    });
    clicca(f->cmdModificaV);
    dao::Recordset rs = record(TabellaCampi(), n);
    EXPECT_EQ(rs(QStringLiteral("NomeCampo")).Value().toString(), QStringLiteral("VecchiaVariabile"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Y")).Value().toDouble(), 33);
    EXPECT_EQ(rs(QStringLiteral("Allineamento")).Value().toInt(), 7);
    EXPECT_FALSE(rs(QStringLiteral("Grassetto")).Value().toBool());
    rs.Close();
    // Still two rows: the change updated the record in place instead of adding another.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("PROVA")), 2);
    EXPECT_EQ(f->lstVariabili->currentRow(), 1);

    // "Non specificato" empties the length and stores 0.
    nellEditor([&](frmStampeParametricheComando *e) {
        // Going back to no alignment clears the 4 that was in the length field and disables its
        // label. The empty text is then stored as 0, not as Null.
        scegliFrmStampeParametricheComando(e->cmbAllineamento, QStringLiteral("Non specificato"));
        EXPECT_EQ(e->txtLunghezza->text(), QString());
        EXPECT_FALSE(e->lblLunghezza->isEnabled());
        clicca(e->cmdOk);
    });
    // The double click opens the editor on the current line, which is still row 1 from the
    // previous save, so the same counter n is read again.
    f->lstVariabili_DblClick();
    dao::Recordset r2 = record(TabellaCampi(), n);
    EXPECT_EQ(r2(QStringLiteral("Allineamento")).Value().toInt(), 0);
    EXPECT_EQ(r2(QStringLiteral("Lunghezza")).Value().toInt(), 0);
    r2.Close();
}

// Walks one open editor through the kinds of graphic element, checks which fields each one enables
// and how it labels them, then saves a region with a fill colour.
TEST_F(Editor, TheKindOfAGraphicElementSetsItsFields)
{
    nuovaStampa(QStringLiteral("PROVA"));
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    nellEditor([&](frmStampeParametricheComando *e) {
        EXPECT_TRUE(e->fraElementoGrafico->isVisible());
        EXPECT_FALSE(e->fraVariabile->isVisible());
        EXPECT_EQ(e->cmbComando->currentText(), QStringLiteral("LINEA"));
        // One row per kind: the labels expected beside the second point and the text field, then
        // whether the second point, the font fields, the fill colour, the text field and the
        // browse button are enabled.
        struct Caso {
            const char *tipo, *x2, *testo;
            bool secondoPunto, carattere, colore, campoTesto, sfoglia;
        };
        const Caso casi[] = {
            {"LINEA", "X2", "", true, false, false, false, false},
            {"RETTANGOLO", "X2", "", true, false, false, false, false},
            {"REGIONE", "X2", "", true, false, true, false, false},
            {"TESTO", "X2", "Testo", false, true, false, true, false},
            {"IMMAGINE", "Largh.", "File", true, false, false, true, true},
        };
        // The kinds follow one another in the same window, so a row also checks that the previous
        // kind is undone. REGIONE enables the colour and TESTO must switch it off; TESTO disables
        // X2 and IMMAGINE must enable it again.
        for (const Caso &c : casi) {
            scegliFrmStampeParametricheComando(e->cmbComando, QString::fromLatin1(c.tipo));
            EXPECT_EQ(e->lblX2->text(), QString::fromLatin1(c.x2)) << c.tipo;
            // The table holds only the X2 label because the other follows from it: "X2" goes with
            // "Y2", and "Largh." goes with "Altez.".
            EXPECT_EQ(e->lblY2->text(), QString::fromLatin1(c.x2) == QLatin1String("X2") ? QStringLiteral("Y2") : QStringLiteral("Altez."));
            EXPECT_EQ(e->lblTesto->text(), QString::fromLatin1(c.testo)) << c.tipo;
            EXPECT_EQ(e->txtX2->isEnabled(), c.secondoPunto) << c.tipo;
            EXPECT_EQ(e->txtY2->isEnabled(), c.secondoPunto) << c.tipo;
            EXPECT_EQ(e->txtCarattereG->isEnabled(), c.carattere) << c.tipo;
            EXPECT_EQ(e->chkItalicoG->isEnabled(), c.carattere) << c.tipo;
            EXPECT_EQ(e->picColoreRiempimenti->isEnabled(), c.colore) << c.tipo;
            EXPECT_EQ(e->txtTesto->isEnabled(), c.campoTesto) << c.tipo;
            EXPECT_EQ(e->cmdSfoglia->isEnabled(), c.sfoglia) << c.tipo;
            EXPECT_EQ(e->txtCarattereG->text(), QStringLiteral("Courier New"));   // disabling keeps the text
        }
        // A region and its fill colour; a cancelled colour dialog changes nothing.
        scegliFrmStampeParametricheComando(e->cmbComando, QStringLiteral("REGIONE"));
        {
            // The steps for a dialog have to be queued before the click that opens it. The block
            // gives this dialog a script of its own, separate from the one for the next dialog.
            Copione c;
            c.poi([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            clicca(e->picColoreRiempimenti);
        }
        EXPECT_EQ(e->ColoreRiempimento(), 0);
        {
            Copione c;
            c.poi([](QWidget *w) {
                auto *d = qobject_cast<QColorDialog *>(w);
                ASSERT_NE(d, nullptr);
                // Three different components make a swapped order visible: red 0x10 ends up in the
                // lowest byte, green 0x20 in the middle and blue 0x30 in the highest, giving
                // 0x302010. Equal red and blue would hide an exchange.
                d->setCurrentColor(QColor(0x10, 0x20, 0x30));
                d->accept();
            });
            clicca(e->picColoreRiempimenti);
        }
        EXPECT_EQ(e->ColoreRiempimento(), 0x302010);                // &HBBGGRR
        digita(e->txtX1, QStringLiteral("10"));
        digita(e->txtY1, QStringLiteral("20"));
        digita(e->txtX2, QStringLiteral("30"));
        digita(e->txtY2, QStringLiteral("40"));
        clicca(e->cmdOk);
    });
    clicca(f->cmdAggiungiG);
    const long n = ultimoContatore(TabellaGrafica());
    dao::Recordset rs = record(TabellaGrafica(), n);
    EXPECT_EQ(rs(QStringLiteral("TipoOggetto")).Value().toString(), QStringLiteral("REGIONE"));
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("X1")).Value().toDouble(), 10);
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Y2")).Value().toDouble(), 40);
    EXPECT_EQ(rs(QStringLiteral("ColoreRiempimento")).Value().toLongLong(), 0x302010);
    EXPECT_TRUE(rs(QStringLiteral("Colore")).Value().isNull());     // never written by the editor
    rs.Close();
    EXPECT_EQ(f->lstGrafica->currentItem()->text(), printing::parametriche::RigaGrafica(n, QStringLiteral("REGIONE"), QString()));
    // Adding a graphic element also makes its list the designer's current one.
    EXPECT_EQ(f->ListaCorrente(), frmStampeParametriche::Lista::Grafica);
}

// Takes one picture through the life of its copy: made on the first save, renewed when the source
// changes, left alone when the volume is full or the source has gone.
TEST_F(Editor, APictureIsCopiedIntoTheCompanyFolderAndTheCopyRenewed)
{
    nuovaStampa(QStringLiteral("PROVA"));
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString fuori = cartella(QStringLiteral("immagini/logo.bmp"));
    // QImage does not create missing folders when saving, so the folder has to exist before the
    // picture is written.
    ASSERT_TRUE(QDir().mkpath(cartella(QStringLiteral("immagini"))));
    ASSERT_TRUE(img.save(fuori));
    // The copy keeps the file name of the chosen picture and changes only the folder.
    const QString copia = cartella(QStringLiteral("ARCHIVI/GraficaStampe/DIM/logo.bmp"));

    nellEditor([&](frmStampeParametricheComando *e) {
        scegliFrmStampeParametricheComando(e->cmbComando, QStringLiteral("IMMAGINE"));
        Copione c;
        c.poi([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->nameFilters(), QStringList({"Tutti Files (*.*)", "File bmp (*.bmp)", "File wmf (*.wmf)"}));
            // The dialog starts on the bmp filter although the filter for all files comes first in
            // the list.
            EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("File bmp (*.bmp)"));
            d->selectFile(fuori);
            // QFileDialog declares accept as protected while QDialog has it public. The cast makes
            // the call compile, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog *>(d)->accept();
        });
        clicca(e->cmdSfoglia);
        EXPECT_EQ(e->txtTesto->text(), fuori);
        // For a picture these two fields hold width and height, not a second point.
        digita(e->txtX2, QStringLiteral("50"));
        digita(e->txtY2, QStringLiteral("30"));
        clicca(e->cmdOk);
    });
    clicca(f->cmdAggiungiG);
    EXPECT_EQ(contenuto(copia), contenuto(fuori));
    const long n = ultimoContatore(TabellaGrafica());
    dao::Recordset rs = record(TabellaGrafica(), n);
    EXPECT_EQ(rs(QStringLiteral("Testo")).Value().toString(), fuori);   // the chosen path is kept
    rs.Close();

    // The file changes: saving the element again renews the copy.
    img.fill(Qt::blue);
    // The blue picture has the same dimensions as the green one, so a size comparison could not
    // tell an old copy from a renewed one; the test compares the bytes.
    ASSERT_TRUE(img.save(fuori));
    nellEditor([&](frmStampeParametricheComando *e) {
        EXPECT_EQ(e->lblX2->text(), QStringLiteral("Largh."));
        EXPECT_EQ(e->txtX2->text(), QStringLiteral("50,00"));
        clicca(e->cmdOk);
    });
    f->lstGrafica_DblClick();
    EXPECT_EQ(contenuto(copia), contenuto(fuori));
    EXPECT_TRUE(messaggi.shown.isEmpty());

    // A volume that fills up while the copy is written: the same message, the
    // copy as it was.
    const QByteArray prima = contenuto(copia);
    // The new picture must need more room than the old copy, or nothing would be refused: 200 by
    // 200 is 40,000 pixels against the 64 of the 8 by 8 one.
    img = QImage(200, 200, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(fuori));
    {
        VolumePieno pieno(prima.size());
        nellEditor([&](frmStampeParametricheComando *e) { clicca(e->cmdOk); });
        f->lstGrafica_DblClick();
        // Shows that a write really was refused, so the message checked next comes from the full
        // volume and not from some other failure.
        EXPECT_GT(pieno.rifiuti(), 0);
    }
    EXPECT_EQ(messaggi.prompts(), QStringList{QStringLiteral("Errore. Impossibile creare il file immagine ") + copia});
    EXPECT_EQ(contenuto(copia), prima);
    // The folder must hold the copy and nothing else: no partial or temporary file may stay behind
    // after the failed write.
    EXPECT_EQ(QDir(QFileInfo(copia).path()).entryList(QDir::Files), QStringList{QStringLiteral("logo.bmp")});
    // The next step expects the same message text once more, so the list is emptied to count that
    // one alone.
    messaggi.clear();

    // The chosen file gone: the copy stays and the element is saved all the same.
    ASSERT_TRUE(QFile::remove(fuori));
    nellEditor([&](frmStampeParametricheComando *e) {
        // A changed coordinate makes the save visible: X1 must read 7 afterwards even though the
        // picture could not be copied.
        digita(e->txtX1, QStringLiteral("7"));
        clicca(e->cmdOk);
    });
    f->lstGrafica_DblClick();
    EXPECT_EQ(messaggi.prompts(), QStringList{QStringLiteral("Errore. Impossibile creare il file immagine ") + copia});
    EXPECT_EQ(contenuto(copia), prima);
    EXPECT_DOUBLE_EQ(StampaParametrica(QStringLiteral("PROVA")).Grafica()[0].X1, 7);
    // The preview and the prints find the copy.
    EXPECT_EQ(FileImmagine(fuori), copia);
}

// Here the editor's own checks pass and the refusal comes from the database, which must leave the
// window open, the table empty and the designer's list unchanged.
TEST_F(Editor, ASaveTheEngineRefusesKeepsTheWindowOpenAndWritesNothing)
{
    nuovaStampa(QStringLiteral("PROVA"), 0);
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    nellEditor([&](frmStampeParametricheComando *e) {
        digita(e->txtCarattere, QString(60, QLatin1Char('x')));       // wider than its column
        clicca(e->cmdOk);
        // The size is asserted because the next line reads the first message; going on with an
        // empty list would index out of range.
        ASSERT_EQ(messaggi.shown.size(), 1);
        // Only the start is compared, up to the error code; the rest of the text may vary.
        EXPECT_TRUE(messaggi.shown[0].prompt.startsWith(QStringLiteral("Errore non gestito.\rCodice:3163 ")))
            << messaggi.shown[0].prompt.toStdString();
        EXPECT_TRUE(e->isVisible());
    });
    clicca(f->cmdAggiungiV);
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("PROVA")), 0);
    EXPECT_EQ(f->lstVariabili->count(), 0);
}

TEST_F(Editor, TheFontDialogFillsTheFontFieldsAndACancelChangesNothing)
{
    nuovaStampa(QStringLiteral("PROVA"));
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    nellEditor([&](frmStampeParametricheComando *e) {
        {
            Copione c;
            // The script receives a plain QWidget, which has no reject, so it is cast to QDialog
            // first.
            c.poi([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            clicca(e->cmdSfogliaCarattere);
        }
        EXPECT_EQ(e->txtCarattere->text(), QStringLiteral("Courier New"));
        EXPECT_EQ(e->txtDimensione->text(), QStringLiteral("9"));
        {
            Copione c;
            c.poi([](QWidget *w) {
                auto *d = qobject_cast<QFontDialog *>(w);
                ASSERT_NE(d, nullptr);
                QFont scelto(QStringLiteral("Liberation Sans"));
                scelto.setPointSize(12);
                d->setCurrentFont(scelto);
                // The style picked in its list, as the user picks it.
                QListView *stili = d->findChildren<QListView *>().value(1);
                ASSERT_NE(stili, nullptr);
                const QModelIndexList grassetto = stili->model()->match(stili->model()->index(0, 0), Qt::DisplayRole,
                                                                        QStringLiteral("Bold Italic"), 1, Qt::MatchExactly);
                ASSERT_EQ(grassetto.size(), 1);
                // An item view takes its mouse events on the viewport, so the click goes there, at
                // the centre of the rectangle the view gives for the item.
                QTest::mouseClick(stili->viewport(), Qt::LeftButton, {}, stili->visualRect(grassetto.first()).center());
                d->accept();
            });
            clicca(e->cmdSfogliaCarattere);
        }
        EXPECT_EQ(e->txtCarattere->text(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(e->txtDimensione->text(), QStringLiteral("12"));
        // A single style name feeds two boxes: "Bold Italic" has to set both bold and italic.
        EXPECT_TRUE(e->chkGrassetto->isChecked());
        EXPECT_TRUE(e->chkItalico->isChecked());
    });
    clicca(f->cmdAggiungiV);
}

// A size changed in the font dialog keeps the family the layout names: the
// dialog opens on its stand-in, and only another family picked replaces it.
TEST_F(Editor, TheFontDialogKeepsTheNamedFamilyUnlessAnotherIsPicked)
{
    nuovaStampa(QStringLiteral("PROVA"));
    f->CaricaStampe(true);
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    // Each row gives the name in the field, the family the dialog shows for it, the family picked
    // or null, and the name expected afterwards. In the first, Courier New opens as Liberation
    // Mono and only the size changes, so Courier New must remain; in the third, Liberation Serif
    // is picked and replaces it.
    const struct { const char *nome, *sostituto, *scelto, *salvato; } casi[] = {
        {"Courier New", "Liberation Mono", nullptr, "Courier New"},
        {"Arial", "Liberation Sans", nullptr, "Arial"},
        {"Courier New", "Liberation Mono", "Liberation Serif", "Liberation Serif"},
    };
    nellEditor([&](frmStampeParametricheComando *e) {
        for (const auto &c : casi) {
            // The cases share one editor, so name and size are reset each time; otherwise the
            // family and the 11 left by the previous case would be the starting point.
            e->txtCarattere->setText(QString::fromLatin1(c.nome));
            e->txtDimensione->setText(QStringLiteral("9"));
            Copione copione;
            copione.poi([&c](QWidget *w) {
                auto *d = qobject_cast<QFontDialog *>(w);
                ASSERT_NE(d, nullptr);
                // Relies on the fonts of the machine: these families must be what it substitutes
                // for the names in the table.
                EXPECT_EQ(d->currentFont().family(), QString::fromLatin1(c.sostituto)) << c.nome;
                QFont scelto = d->currentFont();
                if (c.scelto)
                    scelto.setFamily(QString::fromLatin1(c.scelto));
                scelto.setPointSize(11);
                d->setCurrentFont(scelto);
                d->accept();
            });
            clicca(e->cmdSfogliaCarattere);
            EXPECT_EQ(e->txtCarattere->text(), QString::fromLatin1(c.salvato)) << c.nome;
            EXPECT_EQ(e->txtDimensione->text(), QStringLiteral("11")) << c.nome;
        }
    });
    clicca(f->cmdAggiungiV);
}

namespace {

// Qt's own Italian texts, loaded as the program loads them at start-up, for
// the length of a test.
class TraduzioniQtItaliane {
public:
    // Loading and installing are joined by a short circuit, so a translator that failed to load is
    // not installed, and caricate_ is true only when both steps worked.
    TraduzioniQtItaliane()
    {
        caricate_ = traduzioni_.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                    && QCoreApplication::installTranslator(&traduzioni_);
    }
    // Takes the translator out again so that later tests in the same process see Qt's untranslated
    // texts. Nothing is removed if nothing was installed.
    ~TraduzioniQtItaliane()
    {
        if (caricate_)
            QCoreApplication::removeTranslator(&traduzioni_);
    }
    bool caricate() const { return caricate_; }

private:
    QTranslator traduzioni_;
    bool caricate_ = false;
};

// The font dialog's size field, the one a user types a size into.
QLineEdit *campoDimensione(QFontDialog *d)
{
    for (QLineEdit *e : d->findChildren<QLineEdit *>())
        if (e->validator() && !e->isReadOnly())
            return e;
    return nullptr;
}

// The font dialog's list of the family's styles (family, style, size in order).
QListView *elencoStili(QFontDialog *d)
{
    const QList<QListView *> elenchi = d->findChildren<QListView *>();
    return elenchi.size() == 3 ? elenchi.at(1) : nullptr;
}

} // namespace

// With Qt's Italian texts loaded, the dialog opens on the style the element
// has, and a size changed alone changes nothing else; a style the user picks
// is taken.
TEST_F(Editor, TheFontDialogOpensOnTheStoredStyleAndChangesItOnlyWhenOneIsPicked)
{
    // Must exist before the dialog is opened, because Qt looks its texts up when the widgets are
    // built, and must live until the end of the test.
    TraduzioniQtItaliane italiano;
    ASSERT_TRUE(italiano.caricate()) << "qt6-translations-l10n is not installed";
    nuovaStampa(QStringLiteral("PROVA"));
    struct Caso {
        const char *carattere;
        bool grassetto, italico;
        const char *stileScelto;   // the style the user picks, or none
        bool grassettoSalvato, italicoSalvato;
    };
    // Without a picked style the saved flags equal the stored ones. The last two rows pick one:
    // "Bold" turns on bold alone, and "Regular" clears both flags. The style names are matched in
    // English even with the Italian texts loaded.
    const Caso casi[] = {
        {"Arial", false, false, nullptr, false, false},
        {"Arial", true, false, nullptr, true, false},
        {"Arial", false, true, nullptr, false, true},
        {"Arial", true, true, nullptr, true, true},
        {"Courier New", false, false, nullptr, false, false},
        {"Times New Roman", false, true, nullptr, false, true},
        // A family with its regular style alone opens on it, and keeps the element's bold and italic.
        {"DejaVu Math TeX Gyre", true, true, nullptr, true, true},
        {"Arial", false, false, "Bold", true, false},
        {"Arial", true, true, "Regular", false, false},
    };
    for (const Caso &c : casi) {
        // Labels the failures, since the cases share the same checks: the second one reads "Arial
        // 1 0 -", the dash meaning that no style is picked.
        const QString dove = QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(c.carattere)).arg(c.grassetto).arg(c.italico)
                                 .arg(QString::fromLatin1(c.stileScelto ? c.stileScelto : "-"));
        // Emptying the table first makes this case's element the only one, so that row 0 below is
        // certain to be it.
        TestCompany::clearTable(TabellaGrafica());
        const long n = nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("TESTO"), 110, 268.8, 0, 0,
                                     {{"Testo", QStringLiteral("Firma del conducente")}, {"NomeCarattere", QString::fromLatin1(c.carattere)},
                                      {"Dimensione", 6}, {"Grassetto", c.grassetto}, {"Italico", c.italico}});
        // The element was written straight to the database, so the designer has to reload and
        // select the layout again before its list can show the new row.
        f->CaricaStampe(true);
        f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
        f->lstGrafica->setCurrentRow(0);
        nellEditor([&](frmStampeParametricheComando *e) {
            Copione copione;
            copione.poi([&](QWidget *w) {
                auto *d = qobject_cast<QFontDialog *>(w);
                ASSERT_NE(d, nullptr);
                // A family with a single style cannot show the stored bold and italic in the
                // dialog, so the opening state is checked only where there is a choice. What is
                // saved is checked in every case.
                if (QFontDatabase::styles(QFontInfo(d->currentFont()).family()).size() > 1) {
                    EXPECT_EQ(d->currentFont().bold(), c.grassetto) << dove.toStdString();
                    EXPECT_EQ(d->currentFont().italic(), c.italico) << dove.toStdString();
                }
                if (c.stileScelto) {
                    QListView *stili = elencoStili(d);
                    ASSERT_NE(stili, nullptr);
                    // The exact match matters: looking for "Bold" must not stop at "Bold Italic".
                    const QModelIndexList trovati = stili->model()->match(stili->model()->index(0, 0), Qt::DisplayRole,
                                                                          QString::fromLatin1(c.stileScelto), 1, Qt::MatchExactly);
                    ASSERT_EQ(trovati.size(), 1) << dove.toStdString();
                    QTest::mouseClick(stili->viewport(), Qt::LeftButton, {}, stili->visualRect(trovati.first()).center());
                }
                QLineEdit *dimensione = campoDimensione(d);
                ASSERT_NE(dimensione, nullptr);
                dimensione->selectAll();
                // The stored size is 6, so the 8 read back later proves that the dialog's result
                // was taken and saved.
                QTest::keyClicks(dimensione, QStringLiteral("8"));
                d->accept();
            });
            clicca(e->cmdSfogliaCarattereG);
            clicca(e->cmdOk);
        });
        clicca(f->cmdModificaG);
        dao::Recordset rs = record(TabellaGrafica(), n);
        EXPECT_EQ(rs(QStringLiteral("NomeCarattere")).Value().toString(), QString::fromLatin1(c.carattere)) << dove.toStdString();
        EXPECT_EQ(rs(QStringLiteral("Dimensione")).Value().toInt(), 8) << dove.toStdString();
        EXPECT_EQ(rs(QStringLiteral("Grassetto")).Value().toBool(), c.grassettoSalvato) << dove.toStdString();
        EXPECT_EQ(rs(QStringLiteral("Italico")).Value().toBool(), c.italicoSalvato) << dove.toStdString();
        rs.Close();
    }
}

// The font dialog on a family the machine lists under two foundries, and on
// families without a regular style: a size changed alone, or OK alone, keeps
// the stored family; another family clicked alone keeps the stored bold and
// italic; a family picked is stored without its foundry.
TEST_F(Editor, TheFontDialogKeepsTheStoredFamilyAndStyleUnlessPicked)
{
    TraduzioniQtItaliane italiano;
    nuovaStampa(QStringLiteral("PROVA"));
    // There are no columns for the expected bold and italic because they must equal the stored
    // ones in every case, whatever family is clicked.
    struct Caso {
        const char *carattere;
        bool grassetto, italico;
        const char *famigliaScelta;   // the family the user clicks, or none
        const char *dimensione;       // the size typed, or none
        const char *salvato;
    };
    const Caso casi[] = {
        {"URW Bookman", false, false, nullptr, "11", "URW Bookman"},
        {"URW Bookman", true, true, nullptr, nullptr, "URW Bookman"},
        {"Arial", false, false, "URW Bookman", nullptr, "URW Bookman"},
        {"Arial", true, false, "Z003", nullptr, "Z003"},
        {"Arial", false, true, "Standard Symbols PS", "8", "Standard Symbols PS"},
    };
    for (const Caso &c : casi) {
        const QString dove = QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(c.carattere)).arg(c.grassetto).arg(c.italico)
                                 .arg(QString::fromLatin1(c.famigliaScelta ? c.famigliaScelta : "-"));
        // A picked family the machine lacks is reported as a failure, but the loop goes on, so the
        // remaining cases still run; an assert would end the test here.
        if (c.famigliaScelta && !QFontDatabase::hasFamily(QString::fromLatin1(c.famigliaScelta))) {
            ADD_FAILURE() << dove.toStdString() << ": the family is not installed";
            continue;
        }
        TestCompany::clearTable(TabellaGrafica());
        const long n = nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("TESTO"), 110, 268.8, 0, 0,
                                     {{"Testo", QStringLiteral("Firma")}, {"NomeCarattere", QString::fromLatin1(c.carattere)},
                                      {"Dimensione", 9}, {"Grassetto", c.grassetto}, {"Italico", c.italico}});
        f->CaricaStampe(true);
        f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
        f->lstGrafica->setCurrentRow(0);
        nellEditor([&](frmStampeParametricheComando *e) {
            Copione copione;
            copione.poi([&](QWidget *w) {
                auto *d = qobject_cast<QFontDialog *>(w);
                ASSERT_NE(d, nullptr);
                if (c.famigliaScelta) {
                    QListView *famiglie = d->findChildren<QListView *>().value(0);
                    ASSERT_NE(famiglie, nullptr);
                    // Matches on the start of the name because the list may show the foundry in
                    // brackets after it, which an exact match would miss. At most one hit is asked
                    // for, so with two foundries the first listed is clicked.
                    const QModelIndexList trovati = famiglie->model()->match(famiglie->model()->index(0, 0), Qt::DisplayRole,
                                                                             QString::fromLatin1(c.famigliaScelta), 1, Qt::MatchStartsWith);
                    ASSERT_EQ(trovati.size(), 1) << dove.toStdString();
                    // An item scrolled out of sight has its rectangle outside the viewport, and
                    // the click would not reach it.
                    famiglie->scrollTo(trovati.first());
                    QTest::mouseClick(famiglie->viewport(), Qt::LeftButton, {}, famiglie->visualRect(trovati.first()).center());
                }
                // With no size given the field is left alone, which covers pressing OK with
                // nothing changed or with only the family clicked.
                if (c.dimensione) {
                    QLineEdit *dimensione = campoDimensione(d);
                    ASSERT_NE(dimensione, nullptr);
                    dimensione->selectAll();
                    QTest::keyClicks(dimensione, QString::fromLatin1(c.dimensione));
                }
                d->accept();
            });
            clicca(e->cmdSfogliaCarattereG);
            clicca(e->cmdOk);
        });
        clicca(f->cmdModificaG);
        dao::Recordset rs = record(TabellaGrafica(), n);
        EXPECT_EQ(rs(QStringLiteral("NomeCarattere")).Value().toString(), QString::fromLatin1(c.salvato)) << dove.toStdString();
        // A typed size is expected as its number, "11" giving 11; without one the 9 the element
        // was created with must still be there.
        EXPECT_EQ(rs(QStringLiteral("Dimensione")).Value().toInt(), c.dimensione ? QByteArray(c.dimensione).toInt() : 9) << dove.toStdString();
        EXPECT_EQ(rs(QStringLiteral("Grassetto")).Value().toBool(), c.grassetto) << dove.toStdString();
        EXPECT_EQ(rs(QStringLiteral("Italico")).Value().toBool(), c.italico) << dove.toStdString();
        rs.Close();
    }
}
