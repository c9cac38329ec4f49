// The statistics window opened from the main window's menu: the private copy
// made at opening and removed at closing, a copy that cannot be made, the kind
// of statistics, the range checks, the code fields' lists and a print.
#include "FunzioniComuniArchivi.h"
#include "ModFormattazioneCampiCodici.h"
#include "VariabiliGlobali.h"
#include "frmKestro.h"
#include "frmStatistiche.h"
#include "stampe.h"
#include "statistiche.h"
#include "support/RicercaFinta.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

using namespace statistiche;

namespace {

// The statistics window is modal, so the tests act on it inside the function handed to apri() and
// check what is left behind after that call returns.
class FinestraStatistiche : public AziendaStatistiche {
protected:
    FinestraStatistiche()
    {
        // The work folder that takes the private copy follows this variable. It is pointed inside
        // the test company's folder before a window can open, which keeps the copy out of the
        // user's own cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(company.dir.file(u"cache"_s)));
        // The search server is shared state outside the fixture. It is cleared here and again in
        // the destructor, so a fake one installed by a test does not reach the next.
        ModFormattazioneCampi::ServerRicerca.reset();
        principale.show();
    }
    ~FinestraStatistiche() override { ModFormattazioneCampi::ServerRicerca.reset(); }

    // Returns whether the window opened. The action runs while it is open, so lambdas may capture
    // the caller's locals by reference.
    bool apri(const std::function<void(frmStatistiche *)> &azione)
    {
        return apriModale(principale, u"mnuStampaStatistiche"_s, u"frmStatistiche"_s, azione);
    }
    // Events are processed after the key, so that an answer delivered later is already in the
    // field when the caller reads it.
    static void premi(QWidget *campo, Qt::Key tasto)
    {
        campo->setFocus();
        QTest::keyClick(campo, tasto);
        QApplication::processEvents();
    }
    // Counts through the shared context, so the file counted depends on the moment: the private
    // copy while the window is open, the company file once it is closed.
    static int righeStatistiche()
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"SELECT Count(*) AS N FROM Statistiche"_s);
        const int n = rs(u"N"_s).Value().toInt();
        rs.Close();
        return n;
    }

    frmKestro principale;
};

} // namespace

TEST_F(FinestraStatistiche, ItWorksOnAPrivateCopyRemovedWhenClosed)
{
    // Held by reference, so the checks below see the connection change when the window opens and
    // closes.
    auto &c = FunzioniComuni::Contesto();
    const QString azienda = c.FileArchivioAzienda;
    const QString copia = FunzioniComuni::FileArchivioTemporaneo();
    const bool aperta = apri([&](frmStatistiche *f) {
        EXPECT_EQ(c.DbAzienda.Name(), copia);
        EXPECT_TRUE(QFile::exists(copia));
        EXPECT_EQ(f->Caption(), u"Statistiche"_s);
        EXPECT_TRUE(f->optVendite->isChecked());
        EXPECT_TRUE(f->optSintetica->isChecked());
        EXPECT_TRUE(f->optPerArticolo->isChecked());
        EXPECT_EQ(f->lblDaCliFor->text(), u"da Cliente"_s);
        // A write meanwhile goes to the copy only.
        statistica({});
    });
    ASSERT_TRUE(aperta);
    EXPECT_EQ(c.DbAzienda.Name(), azienda);
    // The pattern matches on the start of the name and includes hidden files, so side files named
    // after the copy would be found too.
    EXPECT_EQ(QDir(QFileInfo(copia).path()).entryList({u"~KESTROOLD*"_s}, QDir::Files | QDir::Hidden), QStringList());
    // The row written while the window was open went away with the copy.
    EXPECT_EQ(righeStatistiche(), 0);
    statistica({});
    // Opened again by its path, so the count does not rest on the context's connection having been
    // switched back.
    dao::Database altra = dao::DBEngine::OpenDatabase(azienda);
    dao::Recordset rs = altra.OpenRecordset(u"SELECT Count(*) AS N FROM Statistiche"_s);
    EXPECT_EQ(rs(u"N"_s).Value().toInt(), 1) << "after closing, writes land in the company file";
    rs.Close();
    altra.Close();
    EXPECT_EQ(principale.Pannello(1), u"Pronto"_s);
}

TEST_F(FinestraStatistiche, ACopyThatCannotBeMadeKeepsTheWindowClosed)
{
    // An ordinary file is put where a folder is needed, so the copy cannot be created beneath it.
    // The variable set below replaces the constructor's value, which the next fixture sets anew.
    QFile bloccato(company.dir.file(u"bloccato"_s));
    ASSERT_TRUE(bloccato.open(QIODevice::WriteOnly));
    bloccato.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(bloccato.fileName()));
    EXPECT_FALSE(apri([](frmStatistiche *) {}));
    ASSERT_EQ(prompter.shown.size(), 1);
    // The work folder is a file: the copy fails with a path error, shown with its number.
    EXPECT_EQ(prompter.shown[0].prompt, u"Errore non gestito. Codice: 75"_s);
    EXPECT_EQ(prompter.shown[0].title, u"[Kestro Nova]"_s);
    // A failed opening must leave the shared state as it was: the flag at 0, the context on the
    // company file and no statistics form among the open ones.
    EXPECT_EQ(VariabiliGlobali::AnnullaCaricamento, 0);
    EXPECT_EQ(FunzioniComuni::Contesto().DbAzienda.Name(), FunzioniComuni::Contesto().FileArchivioAzienda);
    EXPECT_EQ(forms::TrovaForm(u"frmStatistiche"_s), nullptr);
}

TEST_F(FinestraStatistiche, PurchasesCountSuppliersWithoutAgentsOrZones)
{
    apri([](frmStatistiche *f) {
        // The fields are filled and the agent grouping chosen first; otherwise the checks for
        // empty fields and for the return to the article grouping would pass without the switch
        // doing anything.
        digita(f->txtDaAgente, u"7"_s);
        digita(f->txtDaZona, u"no"_s);
        f->optPerAgente->setChecked(true);
        QTest::mouseClick(f->optAcquisti, Qt::LeftButton);
        EXPECT_EQ(f->lblDaCliFor->text(), u"da Fornitore"_s);
        EXPECT_EQ(f->lblACliFor->text(), u"a Fornitore"_s);
        EXPECT_EQ(f->optPerCliente->text(), u"per Fornitore"_s);
        // The agent grouping is about to be disabled, so the choice has to move to one that
        // purchases still offer.
        EXPECT_TRUE(f->optPerArticolo->isChecked());
        EXPECT_FALSE(f->optPerAgente->isEnabled());
        EXPECT_FALSE(f->optPerZona->isEnabled());
        for (QLineEdit *e : {f->txtDaAgente, f->txtAdAgente, f->txtDaZona, f->txtAZona, f->txtDaSottozona, f->txtASottozona}) {
            EXPECT_FALSE(e->isEnabled()) << e->objectName();
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName();
        }
        EXPECT_FALSE(f->lblDaAgente->isEnabled());
        QTest::mouseClick(f->optVendite, Qt::LeftButton);
        EXPECT_EQ(f->lblDaCliFor->text(), u"da Cliente"_s);
        EXPECT_TRUE(f->txtDaAgente->isEnabled());
        EXPECT_TRUE(f->lblDaZona->isEnabled());
    });
}

TEST_F(FinestraStatistiche, ARangeBackwardsStopsThePrintOnItsEndField)
{
    apri([this](frmStatistiche *f) {
        // Each case is a start and an end field with values in the wrong order. Typed values are
        // put in the field's own form, so 5 becomes 000005 and vite becomes VITE; the dates are
        // typed as day, month and year, 10 March against 1 March 2025.
        const struct {
            QLineEdit *da, *a;
            QString inizio, fine;
        } casi[] = {
            {f->txtDaCliFor, f->txtACliFor, u"5"_s, u"3"_s},
            {f->txtDaAgente, f->txtAdAgente, u"000009"_s, u"000002"_s},
            {f->txtDaZona, f->txtAZona, u"SU"_s, u"NO"_s},
            {f->txtDaSottozona, f->txtASottozona, u"MI"_s, u"BG"_s},
            {f->txtDaArticolo, f->txtAdArticolo, u"vite"_s, u"bullone"_s},
            {f->txtDaData, f->txtAData, u"10032025"_s, u"01032025"_s},
            {f->txtDaCodSel, f->txtACodSel, u"S2"_s, u"S1"_s},
        };
        // Each pair is reported while the pairs before it are in order; the
        // print goes no further (no destination is asked).
        for (const auto &c : casi) {
            digita(c.da, c.inizio);
            digita(c.a, c.fine);
            prompter.clear();
            clicca(f->cmdStampa);
            QApplication::processEvents();
            ASSERT_EQ(prompter.prompts(), QStringList{u"Valore inferiore al precedente!"_s}) << c.a->objectName();
            EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
            EXPECT_EQ(prompter.shown[0].title, u"Statistiche"_s);
            EXPECT_EQ(QApplication::focusWidget(), c.a);
            // The end is emptied but the start stays. In the next round the customer range runs
            // from 000005 to nothing, which must count as in order, so the agent pair is the one
            // reported.
            digita(c.a, QString());
        }
        EXPECT_EQ(f->txtACliFor->text(), QString());
        EXPECT_EQ(f->txtDaCliFor->text(), u"000005"_s);
        EXPECT_EQ(f->txtDaArticolo->text(), u"VITE"_s);
    });
}

TEST_F(FinestraStatistiche, F4OpensTheListOfEachCodeField)
{
    // The answers are handed out in order, one for each search, so the six must match the sequence
    // of keys below. The reference is used again after the window has closed, to read the calls
    // recorded.
    RicercaFinta &ricerca = InstallaRicercaFinta({u"000012"_s, u"000003"_s, u"ART9"_s, u"NO MI "_s, u"SU    "_s, u"000044"_s});
    apri([&ricerca](frmStatistiche *f) {
        premi(f->txtDaCliFor, Qt::Key_F4);
        EXPECT_EQ(f->txtDaCliFor->text(), u"000012"_s);
        premi(f->txtDaAgente, Qt::Key_F4);
        EXPECT_EQ(f->txtDaAgente->text(), u"000003"_s);
        premi(f->txtAdArticolo, Qt::Key_F4);
        EXPECT_EQ(f->txtAdArticolo->text(), u"ART9"_s);
        // The zone list's answer: the zone, and the sub-zone into its field.
        premi(f->txtDaZona, Qt::Key_F4);
        EXPECT_EQ(f->txtDaZona->text(), u"NO"_s);
        EXPECT_EQ(f->txtDaSottozona->text(), u"MI"_s);
        premi(f->txtASottozona, Qt::Key_F4);   // the zone's list
        // The key was pressed in the sub-zone field, yet the zone beside it is filled as well; "SU
        // " carries no sub-zone, so that field ends up empty.
        EXPECT_EQ(f->txtAZona->text(), u"SU"_s);
        EXPECT_EQ(f->txtASottozona->text(), QString());
        // Purchases list the suppliers; a name typed is searched.
        QTest::mouseClick(f->optAcquisti, Qt::LeftButton);
        digita(f->txtACliFor, u"ros"_s);
        // Leaving the field with letters in it starts the search without F4, and the typed text
        // goes along with the call.
        QTest::keyClick(f->txtACliFor, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(f->txtACliFor->text(), u"000044"_s);
    });
    QStringList chiamate;
    for (const RicercaFinta::Chiamata &c : ricerca.chiamate) {
        // Method, type and text are joined with blanks, so a call with neither type nor text ends
        // in two blanks, as "F4Zone  " does.
        chiamate << c.metodo + u' ' + c.tipo + u' ' + c.testo;
        EXPECT_TRUE(c.inCorso);
        // The lists are given the company file's path, although the window itself is working on
        // the copy.
        EXPECT_EQ(c.nomeDBase, FunzioniComuni::Contesto().FileArchivioAzienda);
    }
    EXPECT_EQ(chiamate, (QStringList{u"F4CliFor C "_s, u"F4CliFor A "_s, u"F4Articoli  "_s, u"F4Zone  "_s, u"F4Zone  "_s,
                                     u"F4CliFor F ros"_s}));
}

TEST_F(FinestraStatistiche, APrintRebuildsTheTableInTheCopyAndPrintsIt)
{
    causale(u"001"_s, 1, u""_s, u"+"_s);
    movimento({});
    // This movement's 50 and the first one's 100 make the 150,00 expected in the printed totals.
    movimento({.movimento = 2, .articolo = u"ART2"_s, .importo = 50});
    // Has to exist before the print starts, and outlives the window so that the recorded pages can
    // be read afterwards.
    StampanteRegistrata stampante;
    apri([](frmStatistiche *f) {
        scegliStampante();
        clicca(f->cmdStampa);
        QApplication::processEvents();
        // Read inside the action, as the window is gone once apri() returns.
        EXPECT_EQ(f->stbStato.Pannello(), u"Elaborazione completata - stampa in corso"_s);
    });
    ASSERT_EQ(stampante.stampe.size(), 1);
    const printer::Page &p = stampante.stampe[0].pages.at(0);
    ASSERT_NE(p.findTextContaining(u" ART2 "_s), nullptr);
    EXPECT_TRUE(p.findTextContaining(u"TOTALI RIEPILOGATIVI: "_s)->text.endsWith(u"         150,00"_s));
    EXPECT_EQ(righeStatistiche(), 0) << "the company file's table is untouched";
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|');
}

TEST_F(FinestraStatistiche, TheMenuReachesTheWindowsAndKeepsTheStatisticsAlone)
{
    for (const char *voce : {"mnuStampaStatistiche", "mnuGraduatoriaClienti", "mnuFatturatoPerClienti",
                             "mnuFatturatoAzienda", "mnuStampaBrogliaccio"})
        EXPECT_TRUE(principale.Voce(QString::fromLatin1(voce))->isEnabled()) << voce;
    principale.Voce(u"mnuFatturatoAzienda"_s)->trigger();
    principale.Voce(u"mnuFatturatoAzienda"_s)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(principale.FormAperte(), 2) << "a new window each time";
    // The two windows opened above are still there. Statistics switches the shared connection to
    // its copy, so code using the context from another window would work on the copy too; the
    // opening is refused instead.
    EXPECT_FALSE(apri([](frmStatistiche *) {}));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, u"Impossibile eseguire gestione statistiche.\rChiudere i programmi attivi su [kestro nova]"_s);
    EXPECT_EQ(prompter.shown[0].title, u"Stampa statistiche"_s);
}
