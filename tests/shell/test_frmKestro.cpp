// The main window's commands: which are offered, how they open their
// windows, and the commands that need the archives to themselves.
#include "FunzioniComuniAzienda.h"
#include "VariabiliGlobali.h"
#include "fixture.h"
#include "frmKestro.h"
#include "membri.h"
#include <QAction>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QToolBar>

namespace {

// A window standing in for one a later part of the program registers.
class Sostituta : public forms::Form, public forms::Registrabile {
public:
    explicit Sostituta(const QString &name, int annulla = 0) : Form(name), annulla_(annulla) {}
    QString tipo;
    bool modificato = true;
    bool Modificato() const override { return modificato; }
    void setModificato(bool m) override { modificato = m; }
    bool Verifica_campi_obbligatori() override { return true; }
    bool Salva_Record() override { return true; }
protected:
    void Form_Load() override
    {
        tipo = property("TipoForm").toString() + property("DocVe").toString();
        if (annulla_)
            VariabiliGlobali::AnnullaCaricamento = annulla_;
    }
    void Form_QueryUnload(bool &cancel) override
    {
        if (modificato && property("chiedi").toBool())
            cancel = forms::MsgBox(QStringLiteral("Vuoi salvare?"), forms::vbYesNo) != forms::vbYes;
    }
private:
    int annulla_;
};

class Menu : public ShellTest {
protected:
    frmKestro w;
    QStringList registrate;
    ~Menu() override
    {
        for (const QString &n : registrate)
            forms::RegistraFinestra(n, {});
    }
    void registra(const QString &name, int annulla = 0)
    {
        forms::RegistraFinestra(name, [name, annulla] { return new Sostituta(name, annulla); });
        registrate << name;
        w.AggiornaVoci();
    }
    QList<Sostituta *> aperte(const QString &name) const
    {
        QList<Sostituta *> r;
        for (forms::Form *f : forms::Forms())
            if (f->objectName() == name)
                r << static_cast<Sostituta *>(f);
        return r;
    }
};

} // namespace

TEST_F(Menu, OnlyCommandsWhoseWindowsExistAreOffered)
{
    const struct { const char *item; bool enabled; } casi[] = {
        {"mnuGestioneUtenti", true}, {"mnuInformazioni", true}, {"mnuDisponiH", true}, {"mnuSovrapposte", true},
        {"mnuClienti", false}, {"mnuCodiciIva", false}, {"mnuGestioneAziende", true}, {"mnuGestioneStampe", true},
        {"mnuTabellaAzienda", true}, {"mnuParametriAzi", true}, {"mnuProgressiviNumerazione", true},
        {"mnuInventario", false}, {"mnuFatture", false}, {"mnuImportaArticoliElettricità", false},
    };
    for (const auto &c : casi) {
        QAction *a = w.Voce(QString::fromUtf8(c.item));
        ASSERT_TRUE(a) << c.item;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.item;
    }
    EXPECT_EQ(w.Voce(QStringLiteral("mnuCodiciIva"))->text(), QStringLiteral("Codici &iva"));
    registra(QStringLiteral("frmCodiciIva"));
    EXPECT_TRUE(w.Voce(QStringLiteral("mnuCodiciIva"))->isEnabled());
    // The help and the desktop's settings are offered only when they are there.
    EXPECT_EQ(w.Voce(QStringLiteral("mnuSommario"))->isEnabled(), !frmKestro::FileGuida().isEmpty());
    EXPECT_EQ(w.Voce(QStringLiteral("mnuPannelloControllo"))->isEnabled(), !frmKestro::ProgrammaImpostazioni().isEmpty());
    // The toolbar follows the menu items it runs.
    for (QAction *a : w.tlbPulsanti->actions()) {
        if (a->objectName() == QLatin1String("tlbPulsanti.Utenti") || a->objectName() == QLatin1String("tlbPulsanti.Azienda")) {
            EXPECT_TRUE(a->isEnabled());
        }
    }
}

TEST_F(Menu, ExclusiveCommandsRefuseWhileAnyOtherWindowIsLoaded)
{
    const QString chiudere = QStringLiteral("Chiudere i programmi attivi su [kestro nova]");
    const struct { void (frmKestro::*handler)(); const char *window; QString message; const char *title; } casi[] = {
        {&frmKestro::mnuGestioneAziende_Click, "frmGestioneAziende", QStringLiteral("Impossibile eseguire gestione aziende.\r") + chiudere, "Gestione aziende"},
        {&frmKestro::mnuGestioneCopie_Click, "frmCopie", QStringLiteral("Impossibile eseguire gestione copie.\r") + chiudere, "Gestione copie"},
        {&frmKestro::mnuManutenzioneArchivi_Click, "frmManutenzioneArchivi", QStringLiteral("Impossibile eseguire manutenzione archivi.\r") + chiudere, "Manutenzione archivi"},
        {&frmKestro::mnuInventario_Click, "frmInventario", chiudere, "Inventario"},
        {&frmKestro::mnuChiusuraComag_Click, "frmChiusuraMagazzino", chiudere, "Inventario"},
        {&frmKestro::mnuRicosMagazzino_Click, "frmAzzeraArchivi", QStringLiteral("Impossibile eseguire l'operazione.\r") + chiudere + QLatin1Char('.'), "Ricostruzione magazzino"},
        {&frmKestro::mnuAzzeraVendite_Click, "frmAzzeraArchivi", QStringLiteral("Impossibile eseguire l'operazione!\r") + chiudere, "Azzera vendite"},
        {&frmKestro::mnuAzzeraOrdini_Click, "frmAzzeraArchivi", QStringLiteral("Impossibile eseguire l'operazione.\r") + chiudere, "Azzera ordini/impegni"},
        {&frmKestro::mnuStampaStatistiche_Click, "frmStatistiche", QStringLiteral("Impossibile eseguire gestione statistiche.\r") + chiudere, "Stampa statistiche"},
    };
    forms::Form nascosta(QStringLiteral("frmNascosta"));          // loaded, never shown
    for (const auto &c : casi) {
        registra(QString::fromUtf8(c.window));
        prompter.clear();
        (w.*c.handler)();
        ASSERT_EQ(prompter.shown.size(), 1) << c.window;
        EXPECT_EQ(prompter.shown[0].prompt, c.message);
        EXPECT_EQ(prompter.shown[0].title, QLatin1String(c.title));
        EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
        EXPECT_EQ(prompter.beeps, 1);
        EXPECT_TRUE(aperte(QString::fromUtf8(c.window)).isEmpty());
    }
    // With no other window the command opens its dialog.
    nascosta.Unload();
    prompter.clear();
    bool shown = false;
    forms::QuandoModale(QStringLiteral("frmGestioneAziende"), [&](forms::Form *f) { shown = true; f->Unload(); });
    w.mnuGestioneAziende_Click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Menu, CommandsOpenTheirWindowsAsTheirKindSays)
{
    registra(QStringLiteral("frmAnagraficaClienti"));
    registra(QStringLiteral("frmMovimentiMagazzino"));
    registra(QStringLiteral("frmImportiFissi"));
    // New: an instance per call, its property set before the load; the F5 of
    // another window calls the same handler.
    w.mnuClienti_Click();
    w.mnuFornitori_Click();
    auto clienti = aperte(QStringLiteral("frmAnagraficaClienti"));
    ASSERT_EQ(clienti.size(), 2);
    EXPECT_EQ(clienti[0]->tipo, QStringLiteral("C"));
    EXPECT_EQ(clienti[1]->tipo, QStringLiteral("F"));
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 2);
    // Child: one instance, shown again.
    w.mnuImportiFissi_Click();
    w.mnuImportiFissi_Click();
    EXPECT_EQ(aperte(QStringLiteral("frmImportiFissi")).size(), 1);
    // The warehouse commands exclude each other.
    w.mnuCaricoOrdine_Click();
    EXPECT_EQ(VariabiliGlobali::ModalitaGenerazione, QStringLiteral("CARICO ORDINE"));
    EXPECT_FALSE(w.Voce(QStringLiteral("mnuMovimentiMagazzino"))->isEnabled());
    EXPECT_FALSE(w.Voce(QStringLiteral("mnuScaricoImpegno"))->isEnabled());
    EXPECT_TRUE(w.Voce(QStringLiteral("mnuCaricoOrdine"))->isEnabled());
    EXPECT_EQ(w.FormAperte(), 4);
}

TEST_F(Menu, WindowsWithNothingToDoAreUnloadedAgain)
{
    // A load that finds nothing to do sets AnnullaCaricamento; the window goes.
    registra(QStringLiteral("frmInventario"), -1);
    w.mnuInventario_Click();
    EXPECT_TRUE(aperte(QStringLiteral("frmInventario")).isEmpty());
    EXPECT_EQ(VariabiliGlobali::AnnullaCaricamento, 0);
    // A batch selection that produced nothing: the deferred invoices window
    // is unloaded without asking about unsaved data. The run is offered once
    // its selection dialog is there too.
    registra(QStringLiteral("frmDocumentiVendita"));
    EXPECT_FALSE(w.Voce(QStringLiteral("mnuFatturaDiff"))->isEnabled());
    registra(QStringLiteral("frmFatturaDifferita"));
    EXPECT_TRUE(w.Voce(QStringLiteral("mnuFatturaDiff"))->isEnabled());
    VariabiliGlobali::RisultatoGenerazione = 0;
    forms::RegistraFinestra(QStringLiteral("frmDocumentiVendita"), [] {
        auto *f = new Sostituta(QStringLiteral("frmDocumentiVendita"));
        f->setProperty("chiedi", true);
        return f;
    });
    w.mnuFatturaDiff_Click();
    EXPECT_EQ(VariabiliGlobali::ModalitaGenerazione, QStringLiteral("FATTURA DIFFERITA"));
    EXPECT_TRUE(aperte(QStringLiteral("frmDocumentiVendita")).isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Menu, TheFocusedControlIsScrolledIntoView)
{
    // A window with a background panel taller than its view.
    auto *f = new forms::Form(QStringLiteral("frmLunga"));
    auto *vsSfondo = new QScrollArea(f);
    vsSfondo->setObjectName(QStringLiteral("vsSfondo"));
    auto *panel = new QWidget;
    panel->setFixedSize(300, 1500);
    auto *txtPrimo = new QLineEdit(panel), *txtUltimo = new QLineEdit(panel);
    txtPrimo->move(10, 100);
    txtUltimo->move(10, 1400);
    vsSfondo->setWidget(panel);
    (new QVBoxLayout(f))->addWidget(vsSfondo);
    w.show();
    f->Show();
    f->parentWidget()->resize(360, 300);
    QApplication::processEvents();
    QScrollBar *bar = vsSfondo->verticalScrollBar();

    txtUltimo->setFocus();
    w.GestisciScoll();
    const int below = txtUltimo->mapTo(vsSfondo->viewport(), QPoint()).y();
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(below, vsSfondo->viewport()->height() - 40);        // 600 twips above the bottom edge

    // A control 50 twips (3 pixels) above the view (scrolled there once the
    // control had the focus) ends 100 twips (7 pixels) below the top.
    txtPrimo->setFocus();
    bar->setValue(100 + 3);
    w.GestisciScoll();
    EXPECT_EQ(txtPrimo->mapTo(vsSfondo->viewport(), QPoint()).y(), 7);
    w.hide();
}

// A submenu none of whose items can run is disabled, and enabled again with
// the first that can; child windows show the program's icon.
TEST_F(Menu, EmptySubmenusAreDisabledAndChildWindowsShowTheProgramsIcon)
{
    const auto attivo = [&](const char *nome) {
        QMenu *m = w.findChild<QMenu *>(QString::fromUtf8(nome));
        return m && m->menuAction()->isEnabled();
    };
    for (const char *nome : {"mnuListini", "mnuStampa", "mnuStampaVe"})
        EXPECT_FALSE(attivo(nome)) << nome;
    for (const char *nome : {"mnuUtilitàMagazzino", "mnuUtilitàOrdini"})   // the archive resets
        EXPECT_TRUE(attivo(nome)) << nome;
    registra(QStringLiteral("frmPrezziListino"));
    EXPECT_TRUE(attivo("mnuListini"));
    EXPECT_FALSE(attivo("mnuStampa"));
    registra(QStringLiteral("frmAnagraficaClienti"));
    w.show();
    w.mnuClienti_Click();
    QMdiSubWindow *sw = w.mdiArea->activeSubWindow();
    ASSERT_TRUE(sw);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(sw->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    w.hide();
}

// Every window opens showing all its fields and texts, and no larger than
// its contents need unless they scroll: the registry windows as wide as
// their panels, the descriptions whole; the small windows at their layout's
// size.
TEST_F(Menu, WindowsOpenShowingEveryFieldAndText)
{
    apriDemo();
    FunzioniComuni::CaricaParametriAzienda();
    w.resize(1280, 900);
    w.show();
    for (const char *voce : {"mnuTabellaAzienda", "mnuParametriAzi", "mnuProgressiviNumerazione"}) {
        SCOPED_TRACE(voce);
        w.Voce(QString::fromUtf8(voce))->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sw = w.mdiArea->activeSubWindow();
        ASSERT_TRUE(sw);
        EXPECT_GE(sw->width(), sw->sizeHint().width());
        EXPECT_GE(sw->height(), qMin(sw->sizeHint().height(), w.mdiArea->viewport()->height()));
        if (auto *pannello = sw->widget()->findChild<QScrollArea *>(QStringLiteral("vsSfondo"))) {
            EXPECT_EQ(pannello->horizontalScrollBar()->maximum(), 0) << "nothing hidden sideways";
        } else {
            EXPECT_LE(sw->height(), sw->sizeHint().height() + 2) << "no empty area";
            EXPECT_LE(sw->width(), sw->sizeHint().width() + 2) << "no empty area";
        }
        for (QLineEdit *e : sw->widget()->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(sw) || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
                continue;
            const bool intera = e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width();
            EXPECT_TRUE(intera || e->isEnabled()) << e->objectName().toStdString() << " shows only part of " << e->text();
        }
        prompter.answer(forms::vbNo);
        sw->close();
        QApplication::processEvents();
    }
    bool vista = false;
    forms::QuandoModale(QStringLiteral("frmManutenzioneArchivi"), [&](forms::Form *f) {
        vista = true;
        EXPECT_EQ(f->size(), f->sizeHint().expandedTo(f->minimumSize()));
        f->Unload();
    });
    w.Voce(QStringLiteral("mnuManutenzioneArchivi"))->trigger();
    EXPECT_TRUE(vista);
    w.hide();
}
