// The layout designer driven like a user: opening on a company with and
// without layouts, choosing, highlighting, moving and deleting elements, the
// body preview, zoom, deleting and duplicating layouts.
#include "Printing.h"
#include "ZoomAnteprima.h"
#include "frmStampeParametriche.h"
#include "frmStampeParametricheDuplica.h"
#include "parametriche.h"
#include "previewview.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace modStampeParametriche;
using printer::PreviewView;

// Fixture shared by the tests below. A test first writes its layouts and elements to the database,
// then calls apri(), drives the form's own widgets with mouse clicks, and checks the outcome in
// three places: the widgets, the preview document and the stored rows. Message boxes are answered
// in advance through messaggi, because they come up in the middle of a click or while the form
// opens. Measures are in millimetres.
class Designer : public AmbienteParametriche {
protected:
    // Keeps the opened form in f, which box() and the test bodies read, so nothing may touch f
    // before this call. A test that opens the designer twice unloads the first form before calling
    // it again.
    frmStampeParametriche *apri() { return f = apriDesigner(); }
    static QStringList voci(const QComboBox *c)
    {
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    }
    static QStringList righe(const QListWidget *l)
    {
        QStringList v;
        for (int i = 0; i < l->count(); ++i)
            v << l->item(i)->text();
        return v;
    }
    // Selects lines as a user does: a click, then Ctrl+clicks.
    static void seleziona(QListWidget *l, std::initializer_list<int> righe)
    {
        // Only the first click is without Ctrl: it drops whatever was selected before, and the
        // Ctrl+clicks then add to it. The row clicked last is left as the current one, which
        // matters to commands that act on a single line. Every index must be an existing row.
        bool primo = true;
        for (int r : righe) {
            const QRect rect = l->visualItemRect(l->item(r));
            // visualItemRect() gives viewport coordinates and the viewport is the widget that
            // receives the mouse, so the click is sent there and not to the list itself.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, primo ? Qt::NoModifier : Qt::ControlModifier, rect.center());
            primo = false;
        }
    }
    // Finds a frame on the first preview page by its top left corner, as drawn, that is with the
    // layout's origin already added. The tolerance absorbs rounding in the sums. The result points
    // into the page's own items, so use it before anything redraws the preview; it is null when no
    // frame starts there.
    const printer::BoxItem *box(double x, double y)
    {
        for (const printer::Item &i : f->DocumentoAnteprima().pages.at(0).items)
            if (const auto *b = std::get_if<printer::BoxItem>(&i); b && qAbs(b->rect.x() - x) < 1e-6 && qAbs(b->rect.y() - y) < 1e-6)
                return b;
        return nullptr;
    }

    frmStampeParametriche *f = nullptr;
};

TEST_F(Designer, OpensFromTheMenuOnTheDemonstrationCompanysStandardLayouts)
{
    // Comes before the lookup by name on the next line, which expects the form to be known to the
    // application.
    printing::Inizializza();
    ASSERT_TRUE(forms::FinestraDisponibile(QStringLiteral("frmStampeParametriche")));
    apri();
    EXPECT_EQ(f->Caption(), QStringLiteral("Gestione stampe parametriche"));
    // The company already has layouts, so opening asks nothing.
    EXPECT_TRUE(messaggi.shown.isEmpty());
    EXPECT_EQ(voci(f->cmbElencoStampe), QStringList({"DDT", "FATTURA_ACC", "FATTURA_IMM", "IMPEGNO", "ORDINE"}));
    EXPECT_EQ(f->StampaCorrente(), QStringLiteral("DDT"));
    EXPECT_GT(f->lstVariabili->count(), 20);
    EXPECT_GT(f->lstGrafica->count(), 20);
    EXPECT_EQ(voci(f->cmbZoom), printing::ZoomAnteprima::Voci());
    // Fixed-width lines: the counter in 4, a blank, the name in 40.
    const QString riga = f->lstVariabili->item(0)->text();
    EXPECT_EQ(riga.size(), 45);
    // Position 5 is the first after the four columns of the counter and the blank; trimming
    // removes the padding up to 40.
    EXPECT_EQ(riga.mid(5).trimmed(), QStringLiteral("RagioneSocialeAzienda"));
    EXPECT_EQ(f->DocumentoAnteprima().pageCount(), 1);
    EXPECT_EQ(f->DocumentoAnteprima().pages[0].size, QSizeF(210, 297));
}

TEST_F(Designer, ACompanyWithoutLayoutsIsOfferedTheStandardOnes)
{
    svuotaStampe();
    // The catalogue is emptied as well, so the count checked after opening can only come from a
    // refill.
    db().Execute(QStringLiteral("DELETE FROM [Stampe parametriche campi disponibili]"));
    // The answer is queued before apri() because the question is asked while the form opens.
    messaggi.answer(forms::vbYes);
    apri();
    ASSERT_EQ(messaggi.shown.size(), 1);
    EXPECT_EQ(messaggi.shown[0].prompt,
              QStringLiteral("Le tabelle con le stampe parametriche risultano vuote, trasferisco le stampe parametriche standard?"));
    EXPECT_EQ(messaggi.shown[0].style, forms::vbQuestion | forms::vbYesNo);
    EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Gestione stampe parametriche"));
    EXPECT_EQ(voci(f->cmbElencoStampe), QStringList({"DDT", "FATTURA_ACC", "FATTURA_IMM", "IMPEGNO", "ORDINE"}));
    EXPECT_GT(conta(TabellaCampiDisponibili()), 100);           // the catalogue refreshed from the prototype
    f->Unload();

    // No: the list stays empty, and what needs a layout beeps.
    svuotaStampe();
    // Forgets the first opening's question, so that the count of one below belongs to the second
    // opening alone.
    messaggi.clear();
    messaggi.answer(forms::vbNo);
    apri();
    EXPECT_EQ(messaggi.prompts().size(), 1);
    EXPECT_EQ(f->cmbElencoStampe->count(), 0);
    EXPECT_EQ(conta(TabellaElenco()), 0);
    messaggi.clear();
    // One button for each kind of command that needs a layout: edit, delete and duplicate the
    // layout, add a variable or a graphic, edit a variable, delete a graphic, print, move.
    for (QPushButton *b : {f->cmdModTab, f->cmdCancTab, f->cmdDuplicaStampa, f->cmdAggiungiV, f->cmdAggiungiG, f->cmdModificaV,
                           f->cmdEliminaG, f->cmdStampa, f->cmdSposta[9]})
        QTest::mouseClick(b, Qt::LeftButton);
    // Nine buttons, nine beeps: each click is refused once, with no message box and nothing sent
    // to the printer.
    EXPECT_EQ(messaggi.beeps, 9);
    EXPECT_TRUE(messaggi.shown.isEmpty());
    EXPECT_TRUE(stampante.stampe.empty());
    // An empty A4 page.
    ASSERT_EQ(f->DocumentoAnteprima().pageCount(), 1);
    EXPECT_EQ(f->DocumentoAnteprima().pages[0].size, QSizeF(210, 297));
    EXPECT_TRUE(f->DocumentoAnteprima().pages[0].items.empty());
}

// A company keeps its layouts as it saved them: the designer refreshes the
// catalogue of variables from the prototype, never the layouts the prototype
// ships anew (its invoice wraps the reference in its cell where the older
// one cut it at 30 characters).
TEST_F(Designer, ACompanysSavedLayoutsStayAsSaved)
{
    const QString riferimento = QStringLiteral("SELECT [Allineamento], [Lunghezza] FROM [Stampe parametriche campi] "
                                               "WHERE [NomeStampa] = 'FATTURA_IMM' AND [NomeCampo] = 'Riferimento'");
    // Takes the database as a parameter so the same query reads first the company's row and then
    // the prototype's.
    auto definizione = [&](dao::Database &d) {
        dao::Recordset rs = d.OpenRecordset(riferimento);
        return std::pair{rs.Fields(0).Value().toInt(), rs.Fields(1).Value().toInt()};
    };
    // Gives the company a definition that differs from the prototype's before the designer opens;
    // with equal values an unwanted overwrite would go unnoticed.
    db().Execute(QStringLiteral("UPDATE [Stampe parametriche campi] SET [Allineamento] = 1, [Lunghezza] = 30 "
                                "WHERE [NomeStampa] = 'FATTURA_IMM' AND [NomeCampo] = 'Riferimento'"));
    apri();
    EXPECT_TRUE(messaggi.shown.isEmpty());
    f->Unload();
    EXPECT_EQ(definizione(db()), std::pair(1, 30));
    dao::Database prototipo = ApriPrototipo();
    ASSERT_TRUE(prototipo.isOpen());
    // Confirms that the prototype really holds something else, (0, 0) against (1, 30). Without
    // this the check above would prove nothing.
    EXPECT_EQ(definizione(prototipo), std::pair(0, 0));
    prototipo.Close();
}

TEST_F(Designer, WithoutThePrototypeTheCompanysLayoutsAreShownAsTheyAre)
{
    svuotaStampe();
    // One layout of its own is enough to keep the designer from offering the standard ones.
    nuovaStampa(QStringLiteral("MIA"));
    // With this table empty and the prototype file removed, a count still at zero after opening
    // shows that no refresh took place and that its absence raised no message.
    db().Execute(QStringLiteral("DELETE FROM [Stampe parametriche oggetti]"));
    QFile::remove(cartella(QStringLiteral("KestroNova.mdb")));
    apri();
    EXPECT_TRUE(messaggi.shown.isEmpty());
    EXPECT_EQ(voci(f->cmbElencoStampe), QStringList({"MIA"}));
    EXPECT_EQ(conta(TabellaOggetti()), 0);
}

TEST_F(Designer, PredefinedLayoutsAreNotDeletedWhateverTheirLetterCase)
{
    // The stored name itself goes to lower case, so the refusal to delete has to recognise a
    // predefined layout without regard to case.
    db().Execute(QStringLiteral("UPDATE [Stampe parametriche elenco] SET [NomeStampa] = 'ddt' WHERE [NomeStampa] = 'DDT'"));
    // The apostrophe is deliberate test data: the name has to survive the existence check, the
    // deletion and the count of its fields, where it would end a quoted SQL string early if not
    // doubled.
    nuovaStampa(QStringLiteral("Fattura d'acconto"));
    nuovoCampo(QStringLiteral("Fattura d'acconto"), QStringLiteral("UM"), 1, 1);
    apri();
    for (const char *nome : {"ddt", "FATTURA_IMM"}) {
        messaggi.clear();
        f->ImpostaStampaCorrente(QString::fromLatin1(nome));
        QTest::mouseClick(f->cmdCancTab, Qt::LeftButton);
        EXPECT_EQ(messaggi.prompts(), QStringList{"Impossibile eliminare le stampe parametriche predefinite."}) << nome;
        EXPECT_EQ(messaggi.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(messaggi.beeps, 1);
        EXPECT_TRUE(EsisteStampaParametrica(QString::fromLatin1(nome)));
    }
    // Any other layout, after the question; No keeps it.
    f->ImpostaStampaCorrente(QStringLiteral("Fattura d'acconto"));
    messaggi.clear();
    messaggi.answer(forms::vbNo);
    QTest::mouseClick(f->cmdCancTab, Qt::LeftButton);
    EXPECT_EQ(messaggi.prompts(), QStringList{"Cancellazione della stampa 'Fattura d'acconto' dall'archivio.\rVuoi cancellare?"});
    // The second button is the default, so pressing Enter by habit keeps the layout.
    EXPECT_EQ(messaggi.shown[0].style, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_TRUE(EsisteStampaParametrica(QStringLiteral("Fattura d'acconto")));
    messaggi.answer(forms::vbYes);
    QTest::mouseClick(f->cmdCancTab, Qt::LeftButton);
    EXPECT_FALSE(EsisteStampaParametrica(QStringLiteral("Fattura d'acconto")));
    // The field added at the start goes with its layout; no orphan rows remain under the deleted
    // name.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("Fattura d'acconto")), 0);
    EXPECT_EQ(f->StampaCorrente(), QStringLiteral("ddt"));      // the list reloaded on its first entry
}

TEST_F(Designer, SeveralGraphicElementsAreHighlightedMovedAndDeletedOneAtATime)
{
    // The 3 is the layout's horizontal origin. It is added when drawing and never stored in the
    // elements: a frame saved at X 10 is drawn at 13.
    nuovaStampa(QStringLiteral("PROVA"), 0, 3, 0);
    const long a = nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 10, 10, 50, 30);
    const long b = nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 60, 10, 90, 30);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), 10, 40, 100, 40);
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    ASSERT_EQ(f->lstGrafica->count(), 3);
    // A graphic's line is the counter padded to 4, a blank, and the kind padded to 20 columns.
    EXPECT_EQ(f->lstGrafica->item(0)->text(), QString::number(a).leftJustified(4) + QStringLiteral(" RETTANGOLO          "));

    // One element: its line in the label, the others black.
    seleziona(f->lstGrafica, {2});
    EXPECT_EQ(f->lblCampoAttivo->text(), f->lstGrafica->item(2)->text());
    EXPECT_EQ(f->ListaCorrente(), frmStampeParametriche::Lista::Grafica);
    EXPECT_TRUE(f->shaLinea->isVisible());
    EXPECT_FALSE(f->shaRettangolo->isVisible());

    // With more than one line selected the label can't show a single element, so it reads
    // "(elenco)" and the kind's icon turns hatched. Both points are ticked because both elements
    // are frames.
    seleziona(f->lstGrafica, {0, 1});
    EXPECT_EQ(f->lblCampoAttivo->text(), QStringLiteral("(elenco)"));
    EXPECT_TRUE(f->shaRettangolo->isVisible());
    EXPECT_EQ(f->shaRettangolo->FillStyle(), IconaElemento::Riempimento::Tratteggiato);
    EXPECT_TRUE(f->chkNodo1->isChecked() && f->chkNodo2->isChecked());
    // The stored X values 10 and 60 plus the origin 3.
    for (double x : {13.0, 63.0}) {
        const printer::BoxItem *r = box(x, 10);
        ASSERT_NE(r, nullptr) << x;
        EXPECT_EQ(r->pen.color, qRgb(255, 0, 0));
        EXPECT_EQ(r->pen.style, printer::PenStyle::Dash);
    }
    EXPECT_TRUE(pagine::Testo(f->DocumentoAnteprima()).contains(QStringLiteral("L 13.00 40.00 103.00 40.00\n")));   // black, solid

    // Button 9 moves both elements, both points, 10 mm to the right.
    QTest::mouseClick(f->cmdSposta[9], Qt::LeftButton);
    // Built anew from the database after the click, so it shows what was saved and not just what
    // the form displays.
    const StampaParametrica dopo(QStringLiteral("PROVA"));
    ASSERT_EQ(dopo.Grafica().size(), 3);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].X1, 20);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].X2, 60);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[1].X1, 70);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[1].X2, 100);
    // The line was not selected and stays where it was.
    EXPECT_DOUBLE_EQ(dopo.Grafica()[2].X1, 10);
    // The preview was redrawn after the move: stored X 20 plus the origin 3.
    EXPECT_NE(box(23, 10), nullptr);

    // Delete takes only the current line.
    QTest::mouseClick(f->cmdEliminaG, Qt::LeftButton);
    EXPECT_EQ(conta(TabellaGrafica(), QStringLiteral("PROVA")), 2);
    EXPECT_EQ(f->lstGrafica->count(), 2);
    const StampaParametrica rimasta(QStringLiteral("PROVA"));
    ASSERT_EQ(rimasta.Grafica().size(), 2);
    EXPECT_EQ(rimasta.Grafica()[0].Contatore, a);
    EXPECT_NE(rimasta.Grafica()[1].Contatore, b);
}

// Elements moved together: a picture moves its place and keeps its size
// (X2 and Y2 are its width and height), a frame and a line move both points.
TEST_F(Designer, AGroupMoveKeepsAPicturesSize)
{
    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 150, 270, 40, 16, {{"Testo", "logo.bmp"}});
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 140, 265, 200, 290);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), 10, 40, 100, 40);
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    seleziona(f->lstGrafica, {0, 1, 2});
    ASSERT_EQ(f->lblCampoAttivo->text(), QStringLiteral("(elenco)"));
    // Button 9 adds 10 to X and button 6 adds 1 to Y, so each point that moves ends at (+10, +1).
    QTest::mouseClick(f->cmdSposta[9], Qt::LeftButton);
    QTest::mouseClick(f->cmdSposta[6], Qt::LeftButton);
    const StampaParametrica dopo(QStringLiteral("PROVA"));
    ASSERT_EQ(dopo.Grafica().size(), 3);
    // The picture goes from (150, 270) to (160, 271) and stays 40 by 16. The frame's far corner
    // goes from (200, 290) to (210, 291), and the line's end from (100, 40) to (110, 41).
    const struct { double x1, y1, x2, y2; } attesi[] = {{160, 271, 40, 16}, {150, 266, 210, 291}, {20, 41, 110, 41}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(dopo.Grafica()[i].X1, attesi[i].x1) << i;
        EXPECT_DOUBLE_EQ(dopo.Grafica()[i].Y1, attesi[i].y1) << i;
        EXPECT_DOUBLE_EQ(dopo.Grafica()[i].X2, attesi[i].x2) << i;
        EXPECT_DOUBLE_EQ(dopo.Grafica()[i].Y2, attesi[i].y2) << i;
    }
}

TEST_F(Designer, MovePadStepsAndPointsByKind)
{
    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0);
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("IMMAGINE"), 10, 10, 50, 30, {{"Testo", "logo.bmp"}});
    const long v = nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("UM"), 20, 20);
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    seleziona(f->lstGrafica, {0});
    EXPECT_TRUE(f->chkNodo1->isChecked());
    EXPECT_FALSE(f->chkNodo2->isChecked());          // a picture's second point is its size
    struct Passo { int bottone; double dx, dy; };
    // Four clicks of different direction and step. X goes 10 + 0.5 - 10 = 0.5 and Y goes 10 - 0.5
    // + 1 = 10.5; the second point is not ticked, so the size stays 50 by 30.
    for (const Passo p : {Passo{0, 0, -0.5}, Passo{1, 0.5, 0}, Passo{6, 0, 1}, Passo{11, -10, 0}})
        QTest::mouseClick(f->cmdSposta[p.bottone], Qt::LeftButton);
    const StampaParametrica dopo(QStringLiteral("PROVA"));
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].X1, 0.5);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].Y1, 10.5);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].X2, 50);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].Y2, 30);

    seleziona(f->lstVariabili, {0});
    EXPECT_EQ(f->ListaCorrente(), frmStampeParametriche::Lista::Variabili);
    // A variable has a single insertion point, so the box for the second one is hidden.
    EXPECT_FALSE(f->chkNodo2->isVisible());
    // Button 10 adds 10 to Y, 20 to 30; button 3 takes 0.5 from X, 20 to 19.5.
    QTest::mouseClick(f->cmdSposta[10], Qt::LeftButton);
    QTest::mouseClick(f->cmdSposta[3], Qt::LeftButton);
    const Collocazione c = StampaParametrica(QStringLiteral("PROVA")).Campi()[0];
    EXPECT_EQ(c.Contatore, v);
    EXPECT_DOUBLE_EQ(c.Campo.x, 19.5);
    EXPECT_DOUBLE_EQ(c.Campo.Y, 30);
}

TEST_F(Designer, BodyVariablesArePreviewedOnEveryBodyRowAsTheyPrint)
{
    // Origin (3, 2), 43 body rows, body start at 80 and a row height of 3. Row n is drawn at 80 +
    // 3n + 2, with n from 1 to 43.
    nuovaStampa(QStringLiteral("CORPO"), 0, 3, 2, 43, 80, 3);
    const long v = nuovoCampo(QStringLiteral("CORPO"), QStringLiteral("Descrizione"), 20, 5, {{"CampoCorpo", true}});
    // A Null size and Null flags preview as they print: size 9, bold.
    nuovoCampo(QStringLiteral("CORPO"), QStringLiteral("NumeroDocumento"), 100, 10);
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("CORPO"));
    const printer::Page &p = f->DocumentoAnteprima().pages.at(0);
    QVector<double> ys;
    for (const printer::TextItem *t : p.texts())
        if (t->text == QLatin1String("Descrizione"))
            ys << t->y;
    // One text per body row. The field's own Y of 5 plays no part in the positions below; its X
    // does, 20 + 3 = 23.
    ASSERT_EQ(ys.size(), 43);
    EXPECT_NEAR(ys.first(), 85, 1e-4);            // 80 + 3 + the origin 2
    EXPECT_NEAR(ys.last(), 211, 1e-4);            // 209 + 2
    EXPECT_DOUBLE_EQ(p.findText(QStringLiteral("Descrizione"))->x, 23);
    const printer::TextItem *n = p.findText(QStringLiteral("NumeroDocumento"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->font, (printer::Font{QStringLiteral("Courier New"), 9, true, false}));
    // Not a body field, so its own Y counts: 10 plus the origin 2.
    EXPECT_NEAR(n->y, 12, 1e-4);

    // The current variable green, its insertion point at the body start.
    f->lstVariabili->setCurrentRow(0);
    // The document is fetched again because selecting the row changed the preview. The cross is
    // centred on (23, 82), the body start 80 plus the origin 2, and reaches 1 mm each way; the
    // first text is lower, at 85.
    const QString testo = pagine::Testo(f->DocumentoAnteprima());
    EXPECT_TRUE(testo.contains(QStringLiteral("L 22.00 82.00 24.00 82.00 pen #00ff00\nL 23.00 81.00 23.00 83.00 pen #00ff00\n")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Courier New 9 B #00ff00  | Descrizione")));
    EXPECT_EQ(f->lblCampoAttivo->text().left(4).trimmed().toLong(), v);

    // Insertion points of every variable, and hidden layers.
    QTest::mouseClick(f->chkPuntiIns, Qt::LeftButton);
    int linee = 0;
    for (const printer::Item &i : f->DocumentoAnteprima().pages[0].items)
        linee += std::holds_alternative<printer::LineItem>(i);
    // Two strokes for each of the two variables. The body variable gets one cross, not one for
    // each of its 43 rows.
    EXPECT_EQ(linee, 4);
    QTest::mouseClick(f->chkMostraVariabili, Qt::LeftButton);
    EXPECT_FALSE(f->chkPuntiIns->isEnabled());
    // The layout has no graphics, so hiding the variables leaves nothing on the page, their
    // insertion points included.
    EXPECT_TRUE(f->DocumentoAnteprima().pages[0].items.empty());
}

TEST_F(Designer, ZoomAsTheBoxIsTyped)
{
    apri();
    // The fitted zooms depend on the size of the window, so it is fixed here.
    f->resize(1100, 760);
    // A zoom of 0 marks the cases where the view works out the percentage itself; the box must
    // then show that computed figure in place of the typed text. Text that is no number and a
    // plain 0 both fall back to the whole page, but only the first brings up a message.
    const struct { const char *testo; PreviewView::ZoomMode modo; double zoom; bool messaggio; } casi[] = {
        {"75,5", PreviewView::ZoomMode::Percent, 75.5, false},
        {"abc", PreviewView::ZoomMode::WholePage, 0, true},
        {"0", PreviewView::ZoomMode::WholePage, 0, false},
        {"Larghezza", PreviewView::ZoomMode::PageWidth, 0, false},
    };
    for (const auto &c : casi) {
        messaggi.clear();
        f->AggiornaZoom(QString::fromLatin1(c.testo));
        EXPECT_EQ(f->vsAnteprima->zoomMode(), c.modo) << c.testo;
        if (c.zoom) {
            EXPECT_DOUBLE_EQ(f->vsAnteprima->zoom(), c.zoom);
        } else {
            EXPECT_EQ(f->cmbZoom->currentText(), frmStampeParametriche::FormatZoom(f->vsAnteprima->zoom())) << c.testo;
        }
        EXPECT_EQ(messaggi.prompts(), c.messaggio ? QStringList{"Valore non consentito."} : QStringList{}) << c.testo;
        if (c.messaggio) {
            EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Gestione stampe parametriche"));
        }
    }
    // The print button prints the preview through the printer dialog.
    QTest::mouseClick(f->cmdStampa, Qt::LeftButton);
    ASSERT_EQ(stampante.stampe.size(), 1u);
    EXPECT_TRUE(stampante.stampe[0].finestra);
    EXPECT_EQ(pagine::Testo(stampante.stampe[0].documento), pagine::Testo(f->DocumentoAnteprima()));
}

TEST_F(Designer, DuplicateAsksForANewNameAndCopies)
{
    // The two layouts differ in type (1 and 2) and in number of fields (one and two), so the later
    // checks can tell whose content stands under a name.
    nuovaStampa(QStringLiteral("MIA"), 1);
    nuovoCampo(QStringLiteral("MIA"), QStringLiteral("UM"), 5, 5);
    nuovaStampa(QStringLiteral("ALTRA"), 2);
    nuovoCampo(QStringLiteral("ALTRA"), QStringLiteral("Descrizione"), 5, 5);
    nuovoCampo(QStringLiteral("ALTRA"), QStringLiteral("Importo"), 5, 5);
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("MIA"));
    QStringList mostrati;
    // Queues what the user does at one opening of the modal dialog: note the name it shows, type
    // another, then press OK, or Cancel for "-". The handler runs after this lambda has returned,
    // hence nome is captured by value, while mostrati is shared by all the handlers.
    auto rispondi = [&](const QString &nome) {
        forms::QuandoModale(QStringLiteral("frmStampeParametricheDuplica"), [&mostrati, nome](forms::Form *w) {
            auto *d = static_cast<frmStampeParametricheDuplica *>(w);
            mostrati << d->txtNomeNuovaStampa->text();
            d->txtNomeNuovaStampa->setText(nome);
            if (nome == QLatin1String("-"))
                QTest::mouseClick(d->cmdAnnulla, Qt::LeftButton);
            else
                QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        });
    };
    // The same layout under another letter case, then an existing one refused, then a cancel.
    rispondi(QStringLiteral("mia"));
    rispondi(QStringLiteral("ALTRA"));
    rispondi(QStringLiteral("-"));
    messaggi.answer(forms::vbOK);
    messaggi.answer(forms::vbNo);
    QTest::mouseClick(f->cmdDuplicaStampa, Qt::LeftButton);
    EXPECT_EQ(messaggi.prompts(), QStringList({"La stampa di origine e la stampa di destinazione coincidono, impossibile continuare.",
                                                "La stampa parametrica ALTRA è già esistente.\rVuoi sovrascriverla?"}));
    EXPECT_EQ(mostrati, QStringList({"", "mia", "ALTRA"}));       // the typed name comes back
    // Neither the refusals nor the cancel wrote anything: both layouts still have their own
    // fields.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("ALTRA")), 2);
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("MIA")), 1);

    // Yes replaces it; a new name is a plain copy; the copy becomes the current layout.
    messaggi.clear();
    rispondi(QStringLiteral("ALTRA"));
    messaggi.answer(forms::vbYes);
    QTest::mouseClick(f->cmdDuplicaStampa, Qt::LeftButton);
    // One field instead of two, and type 1 instead of 2: the old content was replaced, not merged,
    // and the layout's attributes were copied too.
    EXPECT_EQ(conta(TabellaCampi(), QStringLiteral("ALTRA")), 1);
    EXPECT_EQ(LeggiAttributoStampa(QStringLiteral("ALTRA"), QStringLiteral("TipoStampa"), 0).toInt(), 1);
    EXPECT_EQ(f->StampaCorrente(), QStringLiteral("ALTRA"));
    // The copy had become current, so the source has to be chosen again before the next duplicate.
    f->ImpostaStampaCorrente(QStringLiteral("MIA"));
    rispondi(QStringLiteral("Fattura d'acconto"));
    QTest::mouseClick(f->cmdDuplicaStampa, Qt::LeftButton);
    EXPECT_EQ(f->StampaCorrente(), QStringLiteral("Fattura d'acconto"));
    EXPECT_EQ(righe(f->lstVariabili).size(), 1);

    // An empty name: "Campo obbligatorio." and the dialog stays.
    messaggi.clear();
    // Written out instead of using rispondi() because one opening takes two clicks: OK on the
    // empty box, which must leave the dialog open, then Cancel, without which the modal dialog
    // would never end.
    forms::QuandoModale(QStringLiteral("frmStampeParametricheDuplica"), [](forms::Form *w) {
        auto *d = static_cast<frmStampeParametricheDuplica *>(w);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->cmdAnnulla, Qt::LeftButton);
    });
    QTest::mouseClick(f->cmdDuplicaStampa, Qt::LeftButton);
    EXPECT_EQ(messaggi.prompts(), QStringList{"Campo obbligatorio."});
    EXPECT_EQ(messaggi.shown[0].title, QStringLiteral("Duplica la stampa parametrica corrente"));
}

// Elements numbered past the four columns of their lines (the counters of a
// company that has designed for years): each line shows its number whole,
// the label takes it with its kind, and a move moves that element, not the
// one its first four digits would name.
TEST_F(Designer, ElementNumbersPastFourDigitsAreWholeAndMoveTheirOwnElement)
{
    nuovaStampa(QStringLiteral("PROVA"), 0, 0, 0);
    // The numbers are chosen to collide: the first four digits of 12345 and of 123456 are 1234,
    // the frame's own counter. Reading just four columns would pick the frame.
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("RETTANGOLO"), 10, 10, 50, 30, {{"Contatore", qint64(1234)}});
    nuovoElemento(QStringLiteral("PROVA"), QStringLiteral("LINEA"), 10, 40, 100, 40, {{"Contatore", qint64(12345)}});
    nuovoCampo(QStringLiteral("PROVA"), QStringLiteral("UM"), 20, 20, {{"Contatore", qint64(123456)}});
    apri();
    f->ImpostaStampaCorrente(QStringLiteral("PROVA"));
    ASSERT_EQ(f->lstGrafica->count(), 2);
    EXPECT_EQ(f->lstGrafica->item(0)->text(), QStringLiteral("1234 RETTANGOLO          "));
    // Padding to 4 never cuts, so a fifth digit pushes the kind one column to the right, and code
    // that reads the line can't count on fixed positions.
    EXPECT_EQ(f->lstGrafica->item(1)->text(), QStringLiteral("12345 LINEA               "));
    ASSERT_EQ(f->lstVariabili->count(), 1);
    EXPECT_TRUE(f->lstVariabili->item(0)->text().startsWith(QStringLiteral("123456 UM "))) << f->lstVariabili->item(0)->text().toStdString();

    seleziona(f->lstGrafica, {1});
    EXPECT_EQ(f->lblCampoAttivo->text(), f->lstGrafica->item(1)->text());
    EXPECT_TRUE(f->shaLinea->isVisible()) << "the kind read after the whole number";
    QTest::mouseClick(f->cmdSposta[9], Qt::LeftButton);
    const StampaParametrica dopo(QStringLiteral("PROVA"));
    ASSERT_EQ(dopo.Grafica().size(), 2);
    EXPECT_EQ(dopo.Grafica()[1].Contatore, 12345);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[1].X1, 20);
    EXPECT_DOUBLE_EQ(dopo.Grafica()[0].X1, 10) << "element 1234 stays";

    seleziona(f->lstVariabili, {0});
    QTest::mouseClick(f->cmdSposta[9], Qt::LeftButton);
    const Collocazione c = StampaParametrica(QStringLiteral("PROVA")).Campi()[0];
    EXPECT_EQ(c.Contatore, 123456);
    // 20 plus the 10 of button 9, applied to the variable with the six-digit counter.
    EXPECT_DOUBLE_EQ(c.Campo.x, 30);
}
