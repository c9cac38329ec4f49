// The list window, through the server's window call: the question above 2000
// records, nothing held while it waits for the user, the commands and what each returns,
// refused statements, sorting by a heading, the SQL tab, size and position.
#include "fixture.h"
#include "modRicerca.h"
#include "support/Attesa.h"
#include "support/Processo.h"
#include <QElapsedTimer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Opens the list window with statements of its own and checks its rows, its messages and the value
// it returns. A test queues the user's actions with allaLista and then calls mostra, which comes
// back once those actions have closed the window. Afterwards `lista` tells what was shown and the
// prompter which questions or errors appeared. The returned value has three forms that callers
// must keep apart: an empty Variant for a cancelled list, an empty text for a confirmation without
// a row, and otherwise the text of the chosen row.
const QString kPagamenti = QStringLiteral("SELECT [Codice Pagamento], [Descrizione Pagamento], [Tipo Pagamento], 'c' AS C4, 'c' AS C5, "
                                          "'c' AS C6, 'c' AS C7, [Codice Pagamento] & '!' AS Ottava FROM Pagamenti "
                                          "ORDER BY [Codice Pagamento];");

// A user who takes his time over a question: while the box waits, `mentre` runs.
class UtenteCheAspetta : public forms::ScriptedPrompter {
public:
    // May be left empty; the box is then answered at once, as with the plain scripted prompter.
    std::function<void()> mentre;
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        if (mentre)
            mentre();
        // The base class records the box and gives the scripted answer. It is called last, so
        // whatever `mentre` does happens while the question is still open.
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
};

} // namespace

// Supplies a table of any length and one call that opens the window with or without its optional
// arguments.
class FinestraLookup : public LookupTest {
protected:
    // A table of `n` numbered rows.
    void numeri(int n)
    {
        // The table is created on first use and emptied after that, so one test can ask for
        // several sizes in turn.
        if (!db.TableDefs().contains(QStringLiteral("Numeri")))
            db.Execute(QStringLiteral("CREATE TABLE Numeri (N LONG, Testo TEXT(20))"));
        svuota(QStringLiteral("Numeri"));
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        // One transaction for all the rows, so that thousands of them are committed together and
        // not one at a time.
        ws.BeginTrans();
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Numeri"), dao::dbOpenTable);
        // Numbering from 1 makes the last row shown carry the number of rows shown, which the
        // tests use to see where a list was cut.
        for (int i = 1; i <= n; ++i) {
            rs.AddNew();
            rs(QStringLiteral("N")) = i;
            rs(QStringLiteral("Testo")) = QStringLiteral("Riga %1").arg(i);
            rs.Update();
        }
        rs.Close();
        ws.CommitTrans();
    }

    // Calls the server's window with a fixed title. An argument left out is passed as a null
    // pointer, so the server can tell "not given" from any value, false and 0 included.
    vb::Variant mostra(const QString &sql, std::optional<int> colonna = {}, std::optional<double> larghezza = {},
                       std::optional<bool> filtri = {})
    {
        vb::Variant database = file, titolo = QStringLiteral("Prova"), istruzione = sql;
        // The call receives the addresses of these variables, so they are named locals that live
        // until it returns.
        vb::Variant c = colonna ? vb::Variant(*colonna) : vb::Variant(), l = larghezza ? vb::Variant(*larghezza) : vb::Variant(),
                    f = filtri ? vb::Variant(*filtri) : vb::Variant();
        return server().Show_Form_Lookup(database, titolo, istruzione, colonna ? &c : nullptr, larghezza ? &l : nullptr,
                                         filtri ? &f : nullptr);
    }
};

TEST_F(FinestraLookup, AboveTwoThousandRecordsTheUserIsAskedForAPartialView)
{
    // The limit from both sides: 2000 rows raise no question, 2001 do. Yes then shows the first
    // 2000 and No all 2001. An answer of 0 means that no question is expected.
    const struct { int righe, risposta, mostrate; bool chiesto; } casi[] = {
        {2000, 0, 2000, false},
        {2001, forms::vbYes, 2000, true},
        {2001, forms::vbNo, 2001, true},
    };
    for (const auto &c : casi) {
        numeri(c.righe);
        // Forgets the question of the previous case, because the checks below count from zero.
        prompter.clear();
        // An answer is queued just where a question is expected.
        if (c.risposta)
            prompter.answer(c.risposta);
        allaLista();
        mostra(QStringLiteral("SELECT N, Testo FROM Numeri ORDER BY N;"));
        EXPECT_EQ(lista.righe.size(), c.mostrate);
        // Row 1999, counted from 0, must hold 2000: a partial view is the start of the ordered
        // list and not some other 2000 rows. value() gives an empty text if the row is missing, so
        // a short list fails the check without a crash.
        EXPECT_EQ(lista.righe.value(c.mostrate - 1).value(0), QString::number(c.mostrate));
        // Has to hold before shown[0] is read.
        ASSERT_EQ(prompter.shown.size(), c.chiesto ? 1 : 0) << c.righe;
        EXPECT_EQ(prompter.beeps, c.chiesto ? 1 : 0);
        if (c.chiesto) {
            EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Con i criteri di selezione inseriti sono stati localizzati oltre 2000 record.\r"
                                                               "Si desidera una visualizzazione parziale?"));
            EXPECT_EQ(prompter.shown[0].style, forms::vbQuestion | forms::vbYesNo);
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("ATTENZIONE"));
        }
    }
}

// The list reads its records and lets the company file go before it waits
// for the user: while the question above 2000 records waits for an answer,
// whatever the answer, and while the list is shown, another station saves a
// movement at once.
TEST_F(FinestraLookup, NoOtherStationWaitsForTheListOrItsQuestion)
{
    // Far above 2000, so that both answers leave a long list and the question is certain to
    // appear.
    numeri(5000);
    db.Close();   // the other station starts with the file closed
    // The job of the other station: open the file, add a movement of two rows in one transaction,
    // and return the milliseconds taken. The path is captured by value, so the job does not depend
    // on the fixture's variable.
    AltraStazione stazione([f = file] {
        dao::DBEngine::setLockWait(3000);
        QElapsedTimer t;
        // Started before the file is opened, so that waiting to open counts as much as waiting to
        // write.
        t.start();
        try {
            dao::Database d = dao::DBEngine::OpenDatabase(f);
            dao::Workspace ws = dao::DBEngine::Workspaces(0);
            ws.BeginTrans();
            dao::Recordset ultimo = d.OpenRecordset(QStringLiteral("SELECT Max([Numero Movimento]) AS N FROM [Movimenti Magazzino]"),
                                                    dao::dbOpenSnapshot);
            // One above the highest number stored, so that each run adds a movement of its own.
            const qint64 numero = ultimo(QStringLiteral("N")).Value().toLongLong() + 1;
            ultimo.Close();
            dao::Recordset rs = d.OpenRecordset(QStringLiteral("Movimenti Magazzino"), dao::dbOpenTable);
            for (int riga = 0; riga < 2; ++riga) {
                rs.AddNew();
                rs(QStringLiteral("Numero Movimento")) = numero;
                rs(QStringLiteral("Numero Riga")) = riga;
                rs(QStringLiteral("Tipo documento")) = QStringLiteral("M");
                rs(QStringLiteral("Codice Articolo")) = QStringLiteral("PROVA");
                rs(QStringLiteral("Quantità")) = 1.0;
                rs.Update();
            }
            rs.Close();
            ws.CommitTrans();
            d.Close();
        } catch (const dao::DaoError &e) {
            // An error comes back as a number above 100000, which exceeds the limit of 1000
            // checked below. A refused save therefore fails the test just as a slow one does.
            return 100000 + e.Number();
        }
        return int(t.elapsed());
    });
    db = dao::DBEngine::OpenDatabase(file);
    // Taken before the first save, as the base for the count at the end.
    const long prima = db.OpenRecordset(QStringLiteral("Movimenti Magazzino")).RecordCount();
    for (const int risposta : {forms::vbYes, forms::vbNo}) {
        // Once constructed it takes the place of the fixture's prompter for this round, which is
        // why the question is looked for in `utente.shown`.
        UtenteCheAspetta utente;
        utente.answer(risposta);
        int allaDomanda = -1, conLaLista = -1;
        // The save runs inside the message box, before the answer is given.
        utente.mentre = [&] { allaDomanda = mentreAspetta([&] { return stazione.esegui(); }); };
        allaLista([&](QWidget *f) {
            // A second save, now with the list on screen; Escape closes the window after it.
            conLaLista = mentreAspetta([&] { return stazione.esegui(); });
            premi(griglia(f), Qt::Key_Escape);
        });
        mostra(QStringLiteral("SELECT N, Testo FROM Numeri ORDER BY N;"));
        ASSERT_EQ(utente.shown.size(), 1);
        EXPECT_LT(allaDomanda, 1000) << "the other station's save waited for the question";
        EXPECT_LT(conLaLista, 1000) << "the other station's save waited for the list";
        EXPECT_EQ(lista.righe.size(), risposta == forms::vbYes ? 2000 : 5000);
        // The last row shows that the list is complete for either answer, although the file was
        // let go before the question and changed in the meantime.
        EXPECT_EQ(lista.righe.last().value(0), risposta == forms::vbYes ? QStringLiteral("2000") : QStringLiteral("5000"));
    }
    // Two answers, two saves for each and two rows for each save make 8. The count also proves
    // that the saves took place, because the -1 left by one that did not run would pass the time
    // limits.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Movimenti Magazzino")).RecordCount(), prima + 8);
}

TEST_F(FinestraLookup, WhatEachWayOfClosingReturns)
{
    // Rows are clicked by index from 0, so row 2 is "003". The column to return is counted from 1,
    // and the eighth adds "!" to the code, so that "002!" can have come from no other column. With
    // no column given, or 0, the first is used.
    const struct {
        const char *come;
        std::function<void(QWidget *)> azione;
        std::optional<int> colonna;
        vb::Variant atteso;
    } casi[] = {
        {"Enter at once: the first row", [](QWidget *f) { premi(griglia(f), Qt::Key_Return); }, {}, QStringLiteral("001")},
        {"a click and Enter", [](QWidget *f) { clicRiga(f, 2); premi(griglia(f), Qt::Key_Return); }, {}, QStringLiteral("003")},
        {"Down and the OK button",
         [](QWidget *f) {
             // The first row is current as soon as the list opens, so one Down reaches the second.
             premi(griglia(f), Qt::Key_Down);
             clicca(f, "cmdOk");
         },
         {}, QStringLiteral("002")},
        {"a double click", [](QWidget *f) {
             QTableView *g = griglia(f);
             clicRiga(f, 3);
             // The double click lands on the second column, yet the code of the first is returned:
             // the column clicked does not matter, just the row.
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(3, 1)).center());
         },
         {}, QStringLiteral("004")},
        {"the eighth column", [](QWidget *f) { clicRiga(f, 1); premi(griglia(f), Qt::Key_Return); }, 8, QStringLiteral("002!")},
        {"column 0 counts as the first", [](QWidget *f) { clicRiga(f, 1); premi(griglia(f), Qt::Key_Return); }, 0, QStringLiteral("002")},
        {"Escape", [](QWidget *f) { premi(griglia(f), Qt::Key_Escape); }, {}, vb::Variant()},
        {"Annulla", [](QWidget *f) { clicca(f, "cmdAnnulla"); }, {}, vb::Variant()},
        {"the close box", [](QWidget *f) { f->close(); }, {}, vb::Variant()},
        {"the filter button, whatever row", [](QWidget *f) { clicRiga(f, 5); clicca(f, "cmdFiltra"); }, {}, QStringLiteral("Riattiva filtri")},
        // A heading clicked leaves no data row current.
        {"OK with no row", [](QWidget *f) { clicIntestazione(f, 1); clicca(f, "cmdOk"); }, {}, QString()},
    };
    for (const auto &c : casi) {
        allaLista(c.azione);
        // The last argument gives the window its filter button, which one of the cases presses. An
        // empty Variant and an empty text are different results here: cancelling gives the first,
        // confirming without a row the second.
        EXPECT_EQ(mostra(kPagamenti, c.colonna, {}, true), c.atteso) << c.come;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(FinestraLookup, AnEmptyListOrARefusedStatementConfirmsToAnEmptyText)
{
    // OK works on an empty list too. The caller gets an empty text, and finding nothing raises no
    // message.
    allaLista([](QWidget *f) { clicca(f, "cmdOk"); });
    EXPECT_EQ(mostra(QStringLiteral("SELECT [Codice Pagamento] FROM Pagamenti WHERE [Codice Pagamento] = 'zzz';")), vb::Variant(QString()));
    EXPECT_TRUE(lista.righe.isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());

    const QString rifiutata = QStringLiteral("SELECT Codice FROM [Tabella Inesistente];");
    QString atteso;
    try {
        // The same statement is run directly to obtain the engine's own number and description, so
        // the expected message follows the engine's wording.
        db.OpenRecordset(rifiutata, dao::dbOpenSnapshot);
    } catch (const dao::DaoError &e) {
        atteso = QStringLiteral("Codice errore: ") + QString::number(e.Number()) + QLatin1Char('\r') + e.Description();
    }
    // If the engine had accepted the statement there would be no expected message to compare with.
    ASSERT_FALSE(atteso.isEmpty());
    allaLista([](QWidget *f) { premi(griglia(f), Qt::Key_Return); });
    EXPECT_EQ(mostra(rifiutata), vb::Variant(QString()));
    // The error does not stop the window. After the message it opens without rows and still holds
    // the refused statement.
    EXPECT_TRUE(lista.mostrata);
    EXPECT_EQ(lista.sql, rifiutata);
    EXPECT_TRUE(lista.righe.isEmpty());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].prompt, atteso);
    EXPECT_EQ(prompter.shown[0].style, forms::vbExclamation);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Errore in fase di esecuzione codice SQL"));
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(FinestraLookup, AHeadingSortsItsColumnAscendingThenDescending)
{
    QVector<QStringList> colonne;
    allaLista([&](QWidget *f) {
        // Reads a column from the grid's model in its present order, so each call records the
        // effect of the heading just clicked.
        auto leggi = [&](int c) {
            QStringList r;
            for (int i = 0; i < griglia(f)->model()->rowCount(); ++i)
                r << griglia(f)->model()->index(i, c).data().toString();
            colonne << r;
        };
        clicIntestazione(f, 1);
        leggi(1);
        clicIntestazione(f, 1);
        leggi(1);
        // The fourth column holds lengths. Sorted as text, 9 would come after 10.
        clicIntestazione(f, 3);   // numbers by value
        leggi(3);
        // Sorting leaves no row current, so the Enter that follows returns an empty text and not
        // the row that happens to be on top.
        EXPECT_FALSE(griglia(f)->currentIndex().isValid());
        premi(griglia(f), Qt::Key_Return);
    });
    EXPECT_EQ(mostra(QStringLiteral("SELECT [Codice Pagamento], [Descrizione Pagamento], [Tipo Pagamento], Len([Descrizione Pagamento]) AS L "
                                    "FROM Pagamenti ORDER BY [Codice Pagamento];")),
              vb::Variant(QString()));
    ASSERT_EQ(colonne.size(), 3);
    QStringList crescente = lista.colonna(1);
    // The expected order is built without regard to case, as the window has to sort.
    std::sort(crescente.begin(), crescente.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(colonne[0], crescente);
    std::reverse(crescente.begin(), crescente.end());
    EXPECT_EQ(colonne[1], crescente);
    // Equal lengths may stand side by side, so the check asks for "not greater" and not for
    // "less".
    for (int i = 1; i < colonne[2].size(); ++i)
        EXPECT_LE(colonne[2][i - 1].toInt(), colonne[2][i].toInt()) << colonne[2].join(u',').toStdString();
}

// Names beginning with an accented capital stand among their letter's words,
// in the list the engine orders and in the list a heading sorts.
TEST_F(FinestraLookup, AccentedCapitalsStandAmongTheirLettersWords)
{
    db.Execute(QStringLiteral("CREATE TABLE Nomi (Codice TEXT(3), Nome TEXT(30))"));
    // Inserted out of order, so that a list left unsorted cannot pass. By character code À
    // (U+00C0) and É (U+00C9) come after Z (U+005A), and both names would end up last.
    const QStringList nomi = {QStringLiteral("PERCHÉ"), QStringLiteral("ZETA"), QStringLiteral("ÀÈÌÒÙ"), QStringLiteral("BIANCHI"),
                              QStringLiteral("ÉLITE")};
    for (int i = 0; i < nomi.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO Nomi VALUES (?, ?)"), 0, {QString::number(i), nomi[i]});
    const QStringList attesi = {QStringLiteral("ÀÈÌÒÙ"), QStringLiteral("BIANCHI"), QStringLiteral("ÉLITE"), QStringLiteral("PERCHÉ"),
                                QStringLiteral("ZETA")};
    QStringList ordinati;
    allaLista([&](QWidget *f) {
        // The engine has already ordered the names; this click makes the window sort them again by
        // its own comparison.
        clicIntestazione(f, 1);
        for (int i = 0; i < griglia(f)->model()->rowCount(); ++i)
            ordinati << griglia(f)->model()->index(i, 1).data().toString();
        premi(griglia(f), Qt::Key_Escape);
    });
    mostra(QStringLiteral("SELECT Codice, Nome FROM Nomi ORDER BY Nome;"));
    EXPECT_EQ(lista.colonna(1), attesi);
    // Both orders are held against the same list, so engine and window must agree on where
    // accented letters stand.
    EXPECT_EQ(ordinati, attesi);
}

TEST_F(FinestraLookup, TheSqlTabShowsTheStatementAndTakesNoTyping)
{
    // Both start with the opposite of what is expected, so the checks fail if the reaction does
    // not run.
    bool grigliaVisibile = true, sqlVisibile = false;
    QString dopo;
    QStringList schede;
    allaLista([&](QWidget *f) {
        auto *tab = f->findChild<QTabWidget *>(QStringLiteral("tabLookUp"));
        // Label and tooltip are collected in pairs, tab by tab.
        for (int i = 0; i < tab->count(); ++i)
            schede << tab->tabText(i) << tab->tabToolTip(i);
        QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(1).center());
        auto *sql = f->findChild<QPlainTextEdit *>(QStringLiteral("txtSQL"));
        // The grid belongs to the other tab's page, so it stops being visible when the SQL page
        // comes forward.
        grigliaVisibile = griglia(f)->isVisible();
        sqlVisibile = sql->isVisible();
        sql->setFocus();
        QTest::keyClicks(sql, QStringLiteral("ab"));
        // Backspace is tried as well as letters, because deleting would change the statement too.
        QTest::keyClick(sql, Qt::Key_Backspace);
        dopo = sql->toPlainText();
        premi(sql, Qt::Key_Return);   // OK from either tab
    });
    // Enter in the SQL text confirms the row current in the hidden grid, here the first.
    EXPECT_EQ(mostra(kPagamenti), vb::Variant(QStringLiteral("001")));
    EXPECT_EQ(schede, (QStringList{QStringLiteral("Risultato query"), QStringLiteral("Risultato della interrogazione eseguita."),
                                   QStringLiteral("SQL"), QStringLiteral("Codice sql")}));
    EXPECT_FALSE(grigliaVisibile);
    EXPECT_TRUE(sqlVisibile);
    EXPECT_EQ(dopo, kPagamenti);
    // Two letters and one Backspace: each refused key gives one beep.
    EXPECT_EQ(prompter.beeps, 3);
}

TEST_F(FinestraLookup, SizePositionAndTheFilterButtonAsTheCallerAsks)
{
    // Needed to work out where a centred window has to stand.
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    allaLista();
    mostra(kPagamenti);
    // The width in pixels when the caller asks for none.
    EXPECT_EQ(lista.larghezza, 513);
    EXPECT_FALSE(lista.filtra);
    EXPECT_EQ(lista.titolo, QStringLiteral("Prova"));
    // A width in twips: resized and centred. The filter button for any value given.
    allaLista();
    // At 15 twips to the pixel, 9000 become 600. The filter argument is false and the button still
    // appears, because what counts is that a value was given.
    mostra(kPagamenti, {}, 9000, false);
    EXPECT_EQ(lista.larghezza, 600);
    // Half of what the window leaves free: on a screen 1920 wide, (1920 - 600) / 2 = 660.
    EXPECT_EQ(lista.posizione.x(), (schermo.width() - 600) / 2);
    EXPECT_TRUE(lista.filtra);
    // The grid follows the window's size.
    QSize prima, dopo;
    allaLista([&](QWidget *f) {
        f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmLookup.png"));   // for the eye
        // Sizes can be read just while the window is open, so both are taken inside the reaction.
        prima = griglia(f)->size();
        f->resize(f->width() + 200, f->height() + 100);
        // The layout follows a resize through events, which have to be processed before the grid
        // is measured again.
        QApplication::processEvents();
        dopo = griglia(f)->size();
        premi(griglia(f), Qt::Key_Escape);
    });
    mostra(kPagamenti);
    // The grid takes up the whole increase in both directions, so the space around it stays the
    // same.
    EXPECT_EQ(dopo - prima, QSize(200, 100));
}
