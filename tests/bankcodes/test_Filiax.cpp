// The bank-code server: the start text, the bank and branch lists on the
// sample archive, the city filter and the city list, the result line, the
// value formatting, a missing archive, and the call through the server
// library.
#include "clsFiliaxServer.h"
#include "com.h"
#include "common/clsFiliax.h"
#include "dao.h"
#include "frmFiliax.h"
#include "frmFiltroFiliax.h"
#include "frmRicercaCitta.h"
#include "modFiliax.h"
#include "prompter.h"
#include "support/Application.h"
#include "support/TempDir.h"
#include "support/Testo.h"
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {


// Reads column c from top to bottom. A cell without an item gives an empty string rather than
// being skipped, so the list has one entry for each row, and a grid with a single blank row reads
// as one empty string, not as an empty list.
QStringList colonna(const QTableWidget *g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

// Each test gets a new fixture and so its own copy of the archive: rows that one test inserts are
// not there for the next. The windows are loaded without being shown unless the test shows them,
// and the messages they raise are read back from prompter.
class Filiax : public testing::Test {
protected:
    // The sample archive the build made, copied aside: opening it leaves a roster file beside it.
    Filiax() : kArchivio(dir_.file(QStringLiteral("banche.mdb")))
    {
        // Qt needs the application object before the first widget is constructed, so this comes
        // ahead of everything a test builds.
        assicuraApplicazione();
        QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR "/banche.mdb"), kArchivio);
        // QFile::copy carries over the permissions of the source. If the built archive is
        // read-only the copy would be too, and the test that inserts rows needs to write to it.
        QFile(kArchivio).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // A handler registered for a window that never opened must not stay behind and act on a window
    // of a later test.
    ~Filiax() override { forms::AnnullaQuandoModale(); }

    // Declared before kArchivio because members are initialised in the order of declaration, and
    // the path is made from this folder.
    TempDir dir_;
    const QString kArchivio;

    // The search window loaded (not shown) on the sample archive.
    std::unique_ptr<frmFiliax> ricerca(const QString &inizio, const QString &citta = {}) const
    {
        auto f = std::make_unique<frmFiliax>();
        // The start text, the city and the archive path go in before Load, since Load opens the
        // archive and fills the lists from them.
        f->setStringaIniziale(inizio);
        f->setFiltroCittà(citta);
        f->NomeDB = kArchivio;
        f->Load();
        return f;
    }
    forms::ScriptedPrompter prompter;
};

} // namespace

TEST_F(Filiax, TheStartTextIsACodeOrANamePrefix)
{
    // Digits alone make a code; anything else is a name prefix. In " 030" the leading blank is
    // enough to make it a name, and the blank is kept, while a text of blanks only leaves both
    // results empty.
    const struct {
        const char *testo, *codice, *nome;
    } casi[] = {{"030", "030", ""}, {"BANCA", "", "BANCA"}, {" 030", "", " 030"}, {"03a", "", "03a"}, {"   ", "", ""}, {"", "", ""}};
    for (const auto &c : casi) {
        // Both start as "x" so that a result the function leaves unwritten fails the comparison,
        // even where the expected value is empty.
        QString codice = QStringLiteral("x"), nome = QStringLiteral("x");
        modFiliax::LeggiStringaIniziale(QLatin1String(c.testo), codice, nome);
        EXPECT_EQ(codice, QLatin1String(c.codice)) << c.testo;
        EXPECT_EQ(nome, QLatin1String(c.nome)) << c.testo;
    }
}

TEST_F(Filiax, ACodePrefixSkipsANamePrefixStops)
{
    auto f = ricerca(QStringLiteral("03"));
    // By name, only the ABI codes that begin "03".
    EXPECT_EQ(colonna(f->grdBanche, 0), (QStringList{QStringLiteral("DEUTSCHE BANK S.P.A."), QStringLiteral("INTESA SANPAOLO S.P.A.")}));
    // The order is by name, not by code: DEUTSCHE comes before INTESA although 03104 is greater
    // than 03069. The first row is the current one, which is why the label below names 03104.
    EXPECT_EQ(colonna(f->grdBanche, 1), (QStringList{QStringLiteral("03104"), QStringLiteral("03069")}));
    EXPECT_EQ(f->lblSportelli->text(), QStringLiteral("Sportelli - ABI:03104"));
    f = ricerca(QStringLiteral("BANCA "));
    EXPECT_EQ(colonna(f->grdBanche, 1), (QStringList{QStringLiteral("01030"), QStringLiteral("01005"), QStringLiteral("05696")}));
    // Letter case counts: nothing begins with "banca".
    f = ricerca(QStringLiteral("banca"));
    // A search that finds nothing leaves one blank row in the grid, so the count is 1 and not 0.
    EXPECT_EQ(f->grdBanche->rowCount(), 1);
    EXPECT_EQ(colonna(f->grdBanche, 1), QStringList{QString()});
    // OK on the two empty lists: no branch, so nothing chosen.
    f->cmdOk_Click();
    EXPECT_EQ(f->StringaFinale, QString());
    // An empty result is not an error: no message appears, neither on loading nor on OK.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The longest values the archive holds (a bank's name of 80 characters, a
// branch's name of 50, its city of 40, its address of 60): the window opens
// at the size it keeps, as wide as its columns up to the screen, nothing
// left to ask of a window manager once it is shown. Then, as it opens and in
// the room a window manager that kept a window's first size would leave
// (540 x 418), both grids lie inside the window, every cell shows whole in
// its column, and each column scrolls into view, the last one too.
TEST_F(Filiax, TheListsShowEveryCellWholeOrScrollToItInsideTheWindow)
{
    // Each value as long as its field.
    const auto lungo = [](const char *testo, int n) { return QString::fromLatin1(testo).repeated(3).left(n); };
    // The sample text is repeated and then cut to the exact field length. For the city below, 35
    // characters and a limit of 40 give one whole copy followed by "SAN V".
    const QString banca = lungo("BANCA DI CREDITO COOPERATIVO DEI CASTELLI ROMANI E DEL TUSCOLO ", 80);
    const QString citta = lungo("SAN VALENTINO IN ABRUZZO CITERIORE ", 40);
    {
        // The inner block closes the archive before the search window opens the same file.
        dao::Database db = dao::DBEngine::OpenDatabase(kArchivio);
        // The code 01031 shares the prefix 0103 with the sample's 01030, so the search finds both.
        // By name the new bank sorts first, which makes it the current row and puts its branches
        // in the second grid.
        db.Execute(QStringLiteral("INSERT INTO banche (bnc_abi, bnc_cd, bnc_desc) VALUES ('01031', '2', ?)"), dao::dbFailOnError, {banca});
        const QString sportello = QStringLiteral("INSERT INTO sportelli (sp_abi, sp_cab, sp_cd, sp_agenzia, sp_citta, sp_indirizzo, sp_cap, "
                                                 "sp_provincia) VALUES ('01031', ?, ?, ?, ?, ?, ?, ?)");
        db.Execute(sportello, dao::dbFailOnError,
                   {QStringLiteral("12800"), QStringLiteral("3"), lungo("SAN VALENTINO IN ABRUZZO CITERIORE AGENZIA ", 50), citta,
                    lungo("VIA VITTORIO EMANUELE II ANGOLO PIAZZA DEI CADUTI ", 60), QStringLiteral("66040"), QStringLiteral("CH")});
        db.Execute(sportello, dao::dbFailOnError,
                   {QStringLiteral("11100"), QStringLiteral("0"), QStringLiteral("BERGAMO"), QStringLiteral("BERGAMO"),
                    QStringLiteral("VIA BROSETA 2"), QStringLiteral("24128"), QStringLiteral("BG")});
        db.Close();
    }
    auto f = ricerca(QStringLiteral("0103"));
    // These are ASSERTs because the width checks below would prove little if the longest values
    // were not in the grids.
    ASSERT_EQ(colonna(f->grdBanche, 0), (QStringList{banca, QStringLiteral("BANCA MONTE DEI PASCHI DI SIENA S.P.A.")}));
    ASSERT_EQ(colonna(f->grdAgenzie, 3), (QStringList{QStringLiteral("BERGAMO"), citta}));
    f->show();
    // The size is taken before any event is processed, so that a resize arriving later shows as a
    // difference. The second pass handles events that the first one posts.
    const QSize aperta = f->size();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f->size(), aperta) << "resized once shown";
    EXPECT_LE(f->frameGeometry().width(), f->screen()->availableGeometry().width());
    // The opening size has to be tried first: setFixedSize then holds the window at 540 x 418.
    for (const bool stretta : {false, true}) {
        SCOPED_TRACE(stretta ? "540 x 418" : "as it opens");
        if (stretta) {
            f->setFixedSize(540, 418);
            QApplication::processEvents();
            ASSERT_EQ(f->size(), QSize(540, 418));
        }
        for (QTableWidget *g : {f->grdBanche, f->grdAgenzie}) {
            SCOPED_TRACE(g->objectName().toStdString());
            EXPECT_TRUE(f->rect().contains(g->geometry())) << "the grid reaches beyond the window";
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem *i = g->item(r, c);
                    if (!i)
                        continue;
                    // The column must exceed the text by at least six pixels: a text 94 pixels
                    // wide needs a column of 100.
                    EXPECT_LE(g->fontMetrics().horizontalAdvance(i->text()) + 6, g->columnWidth(c))
                        << g->horizontalHeaderItem(c)->text().toStdString() << ": " << i->text().toStdString();
                }
            // The scroll bar reaches the last column's end; a column no wider
            // than the list comes whole into view.
            const QScrollBar *barra = g->horizontalScrollBar();
            // This sum holds only if the bar counts in pixels, not columns. With columns totalling
            // 700 in a viewport of 500, the maximum must be at least 200.
            EXPECT_GE(barra->maximum() + g->viewport()->width(), g->horizontalHeader()->length());
            EXPECT_EQ(barra->isVisible(), g->horizontalHeader()->length() > g->viewport()->width());
            for (int c = 0; c < g->columnCount(); ++c) {
                // A column wider than the viewport can never be contained in it; the scroll range
                // checked above covers its end.
                if (g->columnWidth(c) > g->viewport()->width())
                    continue;
                // The last row is used so that the cell has to come into view vertically as well
                // as sideways.
                g->scrollTo(g->model()->index(g->rowCount() - 1, c));
                QApplication::processEvents();
                const QRect cella = g->visualRect(g->model()->index(g->rowCount() - 1, c));
                EXPECT_TRUE(g->viewport()->rect().contains(cella)) << g->horizontalHeaderItem(c)->text().toStdString();
            }
        }
    }
    f->Unload();
}

TEST_F(Filiax, ByAbiTheColumnsAndTheOrderChange)
{
    // An empty start text sets no limit, so all eight banks of the sample are listed.
    auto f = ricerca(QString());
    f->chkPerDesBanca->click();
    EXPECT_EQ(f->grdBanche->horizontalHeaderItem(0)->text(), QStringLiteral("ABI"));
    EXPECT_EQ(colonna(f->grdBanche, 0).first(), QStringLiteral("01005"));
    EXPECT_EQ(colonna(f->grdBanche, 0).size(), 8);
    // BNL's branches by city, then by CAB.
    EXPECT_EQ(colonna(f->grdAgenzie, 3), (QStringList{QStringLiteral("MILANO"), QStringLiteral("ROMA"), QStringLiteral("TORINO")}));
    // The click reorders the same three branches by CAB: 01000, 01600, 03200. The city stays in
    // column 3, so the cities now follow the codes and not the alphabet.
    f->chkPerCittà->click();
    EXPECT_EQ(colonna(f->grdAgenzie, 0), (QStringList{QStringLiteral("01000"), QStringLiteral("01600"), QStringLiteral("03200")}));
    EXPECT_EQ(colonna(f->grdAgenzie, 3), (QStringList{QStringLiteral("TORINO"), QStringLiteral("MILANO"), QStringLiteral("ROMA")}));
}

TEST_F(Filiax, ACityFilterKeepsItsBanksAndBranches)
{
    auto f = ricerca(QString(), QStringLiteral("TORINO"));
    EXPECT_EQ(f->Caption(), QStringLiteral("[kestro nova] - Ricerca Abi/Cab - CITTA' DI TORINO"));
    // With a city filter the box is checked and locked, so the user cannot change the branch
    // order.
    EXPECT_FALSE(f->chkPerCittà->isEnabled());
    EXPECT_TRUE(f->chkPerCittà->isChecked());
    EXPECT_EQ(colonna(f->grdBanche, 1), (QStringList{QStringLiteral("01005"), QStringLiteral("03069")}));
    EXPECT_EQ(colonna(f->grdAgenzie, 2), QStringList{QStringLiteral("TORINO SEDE")});
    // Moving the current row is enough to reload the branches; row 1 is the bank 03069.
    f->grdBanche->setCurrentCell(1, 1);
    EXPECT_EQ(colonna(f->grdAgenzie, 0), QStringList{QStringLiteral("01000")});
    f->cmdOk_Click();
    // The line is made of the bank code 03069 followed by its digit 9, the branch code 01000
    // followed by 6, the two names, then the address, city, postal code and province.
    EXPECT_EQ(f->StringaFinale, QStringLiteral("030699/010006 INTESA SANPAOLO S.P.A./TORINO SEDE- PIAZZA SAN CARLO 156-TORINO 10121 (TO)"));
}

TEST_F(Filiax, ACityNotInTheArchiveOpensTheCityList)
{
    frmFiltroFiliax filtro;
    filtro.NomeDB = kArchivio;
    QStringList elenco;
    QString dopoElenco, dopoMilano;
    // ShowModal does not return until the window closes, so the handler is registered beforehand
    // and does all the typing. The inner handler is registered in turn before the Tab that opens
    // the city list.
    forms::QuandoModale(QStringLiteral("frmFiltroFiliax"), [&](forms::Form *) {
        forms::QuandoModale(QStringLiteral("frmRicercaCittà"), [&](forms::Form *w) {
            auto *l = w->findChild<QListWidget *>(QStringLiteral("lstRicerca"));
            // The entries are copied out here because the checks run after the list window has
            // closed.
            for (int i = 0; i < l->count(); ++i)
                elenco << l->item(i)->text();
            l->setCurrentRow(0);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        // The focus goes to another field first, so that the city field really receives it;
        // leaving that field with Tab is what starts the check of the city.
        filtro.txtCodice->setFocus();
        QApplication::processEvents();
        filtro.txtCittà->setFocus();
        QApplication::processEvents();
        // No city is called "s", so the list opens with the cities beginning with that letter,
        // whatever the case, and row 0 puts SIENA in the field.
        QTest::keyClicks(filtro.txtCittà, QStringLiteral("s"));
        QTest::keyClick(filtro.txtCittà, Qt::Key_Tab);
        QApplication::processEvents();
        dopoElenco = filtro.txtCittà->text();
        // A city of the archive, typed in small letters, is taken in capitals.
        filtro.activateWindow();
        QApplication::processEvents();
        filtro.txtCittà->setFocus();
        QApplication::processEvents();
        // Selecting the text makes the typing replace SIENA instead of being added to it.
        filtro.txtCittà->selectAll();
        QTest::keyClicks(filtro.txtCittà, QStringLiteral("milano"));
        QTest::keyClick(filtro.txtCittà, Qt::Key_Tab);
        QApplication::processEvents();
        dopoMilano = filtro.txtCittà->text();
        filtro.cmdOk_Click();
    });
    filtro.ShowModal();
    EXPECT_EQ(elenco, (QStringList{QStringLiteral("SIENA"), QStringLiteral("SONDRIO")}));
    EXPECT_EQ(dopoElenco, QStringLiteral("SIENA"));
    EXPECT_EQ(dopoMilano, QStringLiteral("MILANO"));
    EXPECT_EQ(filtro.FiltroCittà, QStringLiteral("MILANO"));
    // Each city once, in order, from the start text on.
    frmRicercaCittà citta;
    citta.NomeDB = kArchivio;
    // Blanks at either end and letter case do not count here: " m " finds MILANO alone.
    citta.setStringaIniziale(QStringLiteral(" m "));
    citta.Load();
    EXPECT_EQ(citta.lstRicerca->count(), 1);
    EXPECT_EQ(citta.lstRicerca->item(0)->text(), QStringLiteral("MILANO"));
    citta.setStringaIniziale(QString());
    // The list is filled again for the new start text without a second Load.
    citta.CaricaDati();
    EXPECT_EQ(citta.lstRicerca->count(), 13);
}

TEST_F(Filiax, AMissingArchiveGivesTheMessageAndEmptyLists)
{
    // A separate folder is needed because the fixture's own already holds a good banche.mdb.
    TempDir dir;
    QFile rotto(dir.file(QStringLiteral("banche.mdb")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("non e' un archivio");
    rotto.close();
    // Two failures must look alike to the user: a path with no file, and a file that exists but is
    // not an archive.
    for (const QString &percorso : {dir.file(QStringLiteral("manca.mdb")), dir.file(QStringLiteral("banche.mdb"))}) {
        // Clearing the record makes the comparison below mean exactly one message for each path.
        prompter.clear();
        frmFiliax f;
        f.NomeDB = percorso;
        f.Load();
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore durante l'apertura degli archivi")});
        EXPECT_EQ(prompter.shown[0].title, QStringLiteral("[KESTRO NOVA] - RICERCA ABI/CAB"));
        EXPECT_EQ(f.grdBanche->rowCount(), 1);
        f.cmdOk_Click();
        EXPECT_EQ(f.StringaFinale, QString()) << "no branch chosen";
    }
}

TEST_F(Filiax, ValuesAreFormattedByTheFieldType)
{
    TempDir dir;
    dao::Database db = dao::DBEngine::CreateDatabase(dir.file(QStringLiteral("tipi.mdb")));
    db.Execute(QStringLiteral("CREATE TABLE Tipi (D DATETIME, I SHORT, L LONG, C CURRENCY, S REAL, F DOUBLE, T TEXT(10), N TEXT(10))"));
    // The date between # signs is month first, so 03/05 is 5 March and must come out as
    // 05/03/2025. N is not in the list of columns and stays null, which brings out the replacement
    // text.
    db.Execute(QStringLiteral("INSERT INTO Tipi (D, I, L, C, S, F, T) VALUES (#03/05/2025#, 12, 1234567, 1234.56, 2.5, 3.14159, '00123')"));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Tipi"), dao::dbOpenTable);
    // Whole numbers get a dot for thousands, currency is rounded to units (1234.56 gives 1.235),
    // REAL shows two decimals and DOUBLE three (3.14159 gives 3,142). Text is left as it is, with
    // its leading zeros.
    const struct {
        const char *campo;
        QString atteso;
    } casi[] = {{"D", QStringLiteral("05/03/2025")},
                {"I", QStringLiteral("12")},
                {"L", QStringLiteral("1.234.567")},
                {"C", QStringLiteral("1.235")},
                {"S", QStringLiteral("2,50")},
                {"F", QStringLiteral("3,142")},
                {"T", QStringLiteral("00123")},
                {"N", QStringLiteral("vuoto")}};
    for (const auto &c : casi)
        EXPECT_EQ(modFiliax::FormattaValore(rs(QLatin1String(c.campo)), QStringLiteral("vuoto")), c.atteso) << c.campo;
    rs.Close();
    db.Close();
}

TEST_F(Filiax, TheServerLibraryGivesTheLineOfTheBranchConfirmed)
{
    // The folder must be set before CreateObject, which loads the class from the server library.
    com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
    auto server = com::CreateObject<clsFiliax>(QStringLiteral("Filiax"), QStringLiteral("clsFiliax"));
    ASSERT_NE(server, nullptr);
    // Without filters the search opens at once; closed without OK: the empty text.
    forms::QuandoModale(QStringLiteral("frmFiliax"), [](forms::Form *w) { w->Unload(); });
    EXPECT_EQ(server->Filiax(QStringLiteral("0103"), kArchivio, QString(), false), QString());
    // With the filters, the filter window first; a branch chosen by double click.
    forms::QuandoModale(QStringLiteral("frmFiltroFiliax"), [](forms::Form *w) {
        auto *c = w->findChild<QLineEdit *>(QStringLiteral("txtCodice"));
        EXPECT_EQ(c->text(), QStringLiteral("0103"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    forms::QuandoModale(QStringLiteral("frmFiliax"), [](forms::Form *w) {
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("grdAgenzie"));
        // Row 2 is the third branch of the only bank that "0103" finds in the untouched sample; OK
        // then returns its line.
        g->setCurrentCell(2, 0);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    EXPECT_EQ(server->Filiax(QStringLiteral("0103"), kArchivio, QString(), true),
              QStringLiteral("010306/142006 BANCA MONTE DEI PASCHI DI SIENA S.P.A./SIENA SEDE CENTRALE- PIAZZA SALIMBENI 3-SIENA 53100 (SI)"));
    // The folder setting lives outside the fixture, so it is reset by hand for the tests that
    // follow.
    com::ImpostaCartellaServer({});
}
