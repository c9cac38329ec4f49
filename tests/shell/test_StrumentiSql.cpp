// The recordset viewer and the SQL console on the demonstration company.
#include "archivi.h"
#include "clsShowRecordset.h"
#include "common/fixture.h"
#include "FunzioniComuniAzienda.h"
#include "FunzioniComuniFile.h"
#include "dialoghi.h"
#include "fixture.h"
#include "frmKestro.h"
#include "frmSql.h"
#include "Utenti.h"
#include <QClipboard>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QLabel>
#include <QFileDialog>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>

using FunzioniComuni::Contesto;

namespace {

// Drives the recordset viewer and the SQL console through their real controls, against a
// demonstration company opened for the test. Messages are recorded by the shared prompter, which
// also supplies the answers, so a test queues any answer it needs before the click and reads the
// recorded prompts after it. Viewer tests fill the maturities table, open the modal form and act
// inside it from a callback. Console tests put a command in the text box, run it, compare the
// message that follows the confirmation, and then query the database to see what was really
// stored.
class StrumentiSql : public ShellTest {
protected:
    StrumentiSql()
    {
        apriDemo();
        FunzioniComuni::CaricaParametriAzienda();
    }

    // Maturities 1..n, customer "00000" + n % 10, due 1 March 2025 plus n days, amount n.
    static void scadenze(int n)
    {
        // In place of the demonstration's maturities.
        TestCompany::clearTable(QStringLiteral("Effetti da emettere"));
        TestCompany::clearTable(QStringLiteral("Scadenziario"));
        dao::Workspace ws = Contesto().WsAzienda;
        // One transaction around the loop makes a single commit for all the rows, which matters
        // when a test asks for 2100 of them. An insert that throws leaves the loop before the
        // commit.
        ws.BeginTrans();
        // The values are chosen so that a row can be predicted from its number: i = 12 gives
        // customer "000002", due 13 March 2025, amount 12. Because the date adds i days, record 1
        // is due on 2 March, not on the 1st.
        for (int i = 1; i <= n; ++i)
            Contesto().DbAzienda.Execute(QStringLiteral("INSERT INTO Scadenziario ([Numero progressivo], [Codice Cliente], "
                                                        "[Data Scadenza], [Importo Scadenza]) VALUES (?, ?, ?, ?)"),
                                         dao::dbFailOnError,
                                         {i, QStringLiteral("00000%1").arg(i % 10), QDate(2025, 3, 1).addDays(i), vb::Currency(i)});
        ws.CommitTrans();
    }
    static dao::Recordset elenco()
    {
        // The order is part of the contract with the tests, which address rows by position: grid
        // row 0 must be record 1. The progressive number comes first because the viewer returns
        // the first column of the chosen row.
        return Contesto().DbAzienda.OpenRecordset(QStringLiteral(
            "SELECT [Numero progressivo], [Codice Cliente], [Data Scadenza], [Importo Scadenza] FROM Scadenziario "
            "ORDER BY [Numero progressivo]"));
    }
    // The command run from the console, confirmed: the message that follows
    // the confirmation (empty when there is not exactly that one).
    QString esito(frmSql &f, const QString &comando)
    {
        // Old prompts must go first, since the result is judged by their number: one for the
        // confirmation and one for the outcome. No answer is queued here, so the command runs on
        // the prompter's default reply. The two prompts stay recorded after the return, and
        // callers may still check the title and style of the second.
        prompter.clear();
        f.txtSql->setPlainText(comando);
        clicca(f.cmdEsegui);
        return prompter.shown.size() == 2 ? prompter.shown[1].prompt : QString();
    }
    static QStringList riga(const QTableWidget *g, int r)
    {
        // A table cell that was given no item yields a null pointer, which becomes an empty text
        // here. A row with a Null field can therefore be compared with a plain list of strings,
        // whether the viewer left the cell without an item or gave it an empty one.
        QStringList celle;
        for (int c = 0; c < g->columnCount(); ++c)
            celle << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return celle;
    }

    // The viewer shown modally, `azione` done in it; the result.
    static QString mostra(const dao::Recordset &rs, std::function<void(frmShowRecordset *)> azione,
                          std::optional<int> larghezza = std::nullopt)
    {
        clsShowRecordset c;
        c.RecordsetInt = rs;
        // The callback has to be registered before the viewer opens, because the call below
        // returns only when the modal form has closed. For the same reason every callback must end
        // by closing the form, with Ok, with the close button or by unloading it. The cast relies
        // on the form name given here belonging to that class.
        forms::QuandoModale(QStringLiteral("frmShowRecordset"),
                            [azione](forms::Form *f) { azione(static_cast<frmShowRecordset *>(f)); });
        return c.ShowRecordset(QStringLiteral("Tabella etichette da stampare"), larghezza, QStringLiteral("1800"),
                               QStringLiteral("Valore inventariale totale: 12,00"));
    }
};

} // namespace

TEST_F(StrumentiSql, TheViewerListsTheRecordsAndReturnsTheChosenFirstColumn)
{
    scadenze(3);
    // A Null in the middle record checks that a missing value shows as an empty cell and does not
    // shift the columns after it: the expected row 1 still has its date and amount in third and
    // fourth place.
    Contesto().DbAzienda.Execute(QStringLiteral("UPDATE Scadenziario SET [Codice Cliente] = Null WHERE [Numero progressivo] = 2"));
    const QString scelto = mostra(elenco(), [](frmShowRecordset *f) {
        EXPECT_EQ(f->Caption(), QStringLiteral("Tabella etichette da stampare"));
        EXPECT_EQ(f->Testo(), QStringLiteral("Valore inventariale totale: 12,00"));
        const QTableWidget *g = f->grdElenco;
        ASSERT_EQ(g->columnCount(), 4);
        EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral("Data Scadenza"));
        // As wide as asked, or as its heading and values need when they are wider.
        EXPECT_GE(g->columnWidth(0), 1800 / 15);
        // Widths are given in twips, converted at 15 to the pixel, so the 1800 passed by the
        // helper asks for at least 120 pixels. The heading may need more than that, which is why
        // both checks are lower bounds and neither is an exact width.
        EXPECT_GE(g->columnWidth(0), g->horizontalHeader()->sectionSizeHint(0));
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(riga(g, 0), QStringList({QStringLiteral("1"), QStringLiteral("000001"), QStringLiteral("02/03/2025"),
                                           QStringLiteral("1,00")}));
        EXPECT_EQ(riga(g, 1), QStringList({QStringLiteral("2"), QString(), QStringLiteral("03/03/2025"), QStringLiteral("2,00")}));
        // The last record is the selected row: Ok returns its first column.
        EXPECT_EQ(g->currentRow(), 2);
        clicca(f->cmdOk);
    });
    EXPECT_EQ(scelto, QStringLiteral("3"));

    // Row 0 is selected on purpose before closing: its first column holds "1", so an empty result
    // shows that the close button discards the selection instead of returning it as Ok does.
    EXPECT_EQ(mostra(elenco(), [](frmShowRecordset *f) {
                  f->grdElenco->selectRow(0);
                  clicca(f->cmdChiudi);
              }),
              QString());
    // An empty list: the headings and one empty row; Ok returns nothing.
    Contesto().DbAzienda.Execute(QStringLiteral("DELETE FROM Scadenziario"));
    EXPECT_EQ(mostra(elenco(), [](frmShowRecordset *f) {
                  EXPECT_EQ(f->grdElenco->rowCount(), 1);
                  EXPECT_EQ(f->grdElenco->horizontalHeaderItem(0)->text(), QStringLiteral("Numero progressivo"));
                  // The screen's width less 100 twips, as far as its frame, on the screen too, lets it be.
                  EXPECT_LE(f->width(), f->screen()->availableGeometry().width() - 100 / 15);
                  // The helper passes no width here, so the form takes its size from the screen.
                  // The division is between integers, 100 / 15 = 6: on a screen with 1920 pixels
                  // available the form may measure from 1910 to 1914, the last 4 being the margin
                  // left for the frame.
                  EXPECT_GE(f->width(), f->screen()->availableGeometry().width() - 100 / 15 - 4) << "the screen's width less 100 twips";
                  clicca(f->cmdOk);
              }),
              QString());
    // The prompter is not cleared between the three viewings, so this covers them all: neither
    // choosing, closing nor an empty list may raise a message.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(StrumentiSql, TheViewerCopiesTheSelectedCellsForASpreadsheet)
{
    scadenze(3);
    mostra(elenco(), [](frmShowRecordset *f) {
        // The viewer opens with its last row already selected, and that row would be copied too if
        // the selection were not emptied first. The range then takes rows 0 and 1 over columns 0
        // to 3.
        f->grdElenco->clearSelection();
        f->grdElenco->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true);
        clicca(f->cmdCopia);
        // Copying leaves the viewer open, so the callback has to unload it for the modal call to
        // return.
        f->Unload();
    }, 9200);
    // Cells are divided by tabs and rows by a lone carriage return, with nothing after the last
    // cell. The texts are those shown in the grid, with the same date format and decimal comma,
    // not the raw field values.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t000001\t02/03/2025\t1,00\r2\t000002\t03/03/2025\t2,00"));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Le celle selezionate sono state copiate nella clipboard"), forms::vbExclamation,
                          QStringLiteral("Tabella etichette da stampare")));
}

TEST_F(StrumentiSql, ALongListAsksEveryThousandRowsWhetherToStop)
{
    scadenze(2100);
    // Stopping at the first question leaves 999 rows and at the second 1999, one short of the
    // round thousand. Refusing both times lists all 2100 records, and no third question comes
    // because the list ends before 3000.
    const struct { QVector<int> risposte; int righe; int domande; } casi[] = {
        {{forms::vbYes}, 999, 1},
        {{forms::vbNo, forms::vbYes}, 1999, 2},
        {{forms::vbNo, forms::vbNo}, 2100, 2},
    };
    for (const auto &c : casi) {
        prompter.clear();
        // The answers are queued in the order of the questions and before the viewer is opened,
        // since the questions come while the list is being filled. Clearing the prompter at the
        // top of each case keeps the count of questions separate from the previous one.
        for (int r : c.risposte)
            prompter.answer(r);
        int righe = 0;
        // The row count is written through a reference to a local variable, which is sound because
        // the helper does not return until the form has closed. It has to be read before the
        // unload, while the grid still exists.
        mostra(elenco(), [&](frmShowRecordset *f) {
            righe = f->grdElenco->rowCount();
            f->Unload();
        });
        EXPECT_EQ(righe, c.righe);
        ASSERT_EQ(prompter.shown.size(), c.domande);
        EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Aggiunte oltre 1000 voci sospendere la visualizzazione?"),
                              forms::vbQuestion | forms::vbYesNo, QStringLiteral("Attenzione range di ricerca troppo esteso")));
    }
}

TEST_F(StrumentiSql, TheConsoleRunsActionCommandsAndReportsTheRecordsChanged)
{
    const QString titolo = QStringLiteral("Esecuzione comandi SQL");
    const QString domanda = QStringLiteral("Prima di avviare comandi SQL è consigliata l'esecuzione delle copie degli archivi.\r"
                                           "Proseguo con l'esecuzione dei comandi?");
    const long clienti = archivi::conta(QStringLiteral("[Anagrafica Clienti]"));
    const long utenti = archivi::conta(QStringLiteral("[Tabella utenti]"));
    // With a single user, giving everyone the same name would break no key and the last case below
    // would succeed. At least two rows are needed for the duplicate to arise.
    ASSERT_GT(utenti, 1);
    // The expected text is compared as a beginning, because for error 3022 only the code is fixed
    // here and the description after it is left open. A SELECT is refused with 3065, as the
    // console runs commands that change data and does not show rows.
    const struct { QString comando; QString esito; long modificati; } casi[] = {
        {QStringLiteral("UPDATE [Anagrafica Clienti] SET [Note] = 'x'"),
         QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.%1 record.").arg(clienti), clienti},
        {QStringLiteral("UPDATE [Anagrafica Clienti] SET [Note] = 'y' WHERE [Codice Cliente] = 'NESSUNO'"),
         QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.0 record."), 0},
        {QStringLiteral("SELECT * FROM [Anagrafica Clienti]"),
         QStringLiteral("Errore non gestito. Codice:3065\r") + dao::errorDescription(3065), 0},
        // Every user would get one name: the first change violates the key, and nothing changes.
        {QStringLiteral("UPDATE [Tabella utenti] SET UserName = 'Uno'"),
         QStringLiteral("Errore non gestito. Codice:3022\r"), 0},
    };
    // The user has to be the supervisor, or the command on the users table would be turned away
    // before reaching the engine and the duplicate key would not be met.
    Contesto().Utente = QStringLiteral("Supervisore");
    frmSql f;
    f.Show();
    for (const auto &c : casi) {
        prompter.clear();
        f.txtSql->setPlainText(c.comando);
        clicca(f.cmdEsegui);
        ASSERT_EQ(prompter.shown.size(), 2) << c.comando.toStdString();
        EXPECT_TRUE(Messaggio(prompter, 0, domanda, forms::vbQuestion | forms::vbYesNo, titolo));
        EXPECT_TRUE(prompter.shown[1].prompt.startsWith(c.esito)) << prompter.shown[1].prompt.toStdString();
        EXPECT_EQ(prompter.shown[1].style, forms::vbExclamation);
        EXPECT_EQ(f.txtSql->toPlainText(), c.comando) << "the text stays for correction";
    }
    // The counting helper takes whatever may follow FROM, so a condition can be appended to the
    // table name. Every customer must still hold 'x': the second command, which writes 'y',
    // matched no record. The next count shows that not even the first user kept the name 'Uno'
    // after the failed update.
    EXPECT_EQ(archivi::conta(QStringLiteral("[Anagrafica Clienti] WHERE [Note] = 'x'")), clienti);
    EXPECT_EQ(archivi::conta(QStringLiteral("[Tabella utenti] WHERE UserName = 'Uno'")), 0);

    // No runs nothing; an empty command is asked for.
    prompter.clear();
    // The answer is queued after the prompter has been cleared and before the click. The DELETE
    // has no condition, so had it run, the count below would be zero.
    prompter.answer(forms::vbNo);
    f.txtSql->setPlainText(QStringLiteral("DELETE FROM [Anagrafica Clienti]"));
    clicca(f.cmdEsegui);
    EXPECT_EQ(archivi::conta(QStringLiteral("[Anagrafica Clienti]")), clienti);
    prompter.clear();
    f.txtSql->clear();
    clicca(f.cmdEsegui);
    // The empty text is noticed before the confirmation, hence one prompt and not two. It carries
    // the application's title and a plain style, unlike the console's other messages.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(Messaggio(prompter, 0, QStringLiteral("Introdurre una stringa di comando SQL"), forms::vbOKOnly, forms::applicationTitle()));
}

// A command that would store what a field cannot hold (a division by zero,
// a text or a number its type cannot take, an infinity), or whose values do
// not match its fields, is refused with the engine's error, as "Operatore"
// too, and changes nothing.
TEST_F(StrumentiSql, ACommandThatWouldStoreWhatAFieldCannotHoldChangesNothing)
{
    // Takes a picture of the data as one string, so that a before and after comparison is a single
    // equality. The ORDER BY clauses keep the sequence the same between calls, and a change in any
    // field read moves the result. For the articles one column is enough, the cost, as it is the
    // one the commands below try to write.
    const auto archivio = [] {
        QStringList r;
        for (const QString &sql : {QStringLiteral("SELECT * FROM Nazioni ORDER BY [Codice Nazione]"),
                                   QStringLiteral("SELECT * FROM [Prezzi Di Listino] ORDER BY [Codice Articolo], [Numero Listino]"),
                                   QStringLiteral("SELECT [Costo Standard] FROM [Anagrafica Articoli] ORDER BY [Codice Articolo]")}) {
            dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    r << rs.Fields(i).Value().toString();
        }
        return r.join(u'|');
    };
    // The division by a discount column fails only on a row where that discount is zero. Without
    // such a price the command would succeed and the case would test nothing.
    ASSERT_GT(archivi::conta(QStringLiteral("[Prezzi Di Listino] WHERE [Sconto 1] = 0")), 0);
    const QString prima = archivio();
    const auto errore = [](int numero, const QString &testo) {
        return QStringLiteral("Errore non gestito. Codice:") + QString::number(numero) + u'\r' + testo;
    };
    const QString conversione = errore(3421, dao::errorDescription(3421)), zero = errore(11, QStringLiteral("Divisione per zero")),
                  numeroValori = errore(3346, dao::errorDescription(3346));
    // The values fail in different ways: 1E300 is still a valid double but too large for the cost
    // field, while 1E308 * 10 overflows to infinity during the calculation. 'Z1' alone is too few
    // values for an insert that names no fields. The last command names one field twice in
    // different letter case, which counts as a repetition and gives 3191.
    const struct { const char *comando; QString esito; } casi[] = {
        {"UPDATE [Anagrafica Articoli] SET [Costo Standard] = 1E300 WHERE [Codice Articolo] = 'CAVO-SP3M'", conversione},
        {"UPDATE [Prezzi Di Listino] SET Prezzo = Prezzo / 0", zero},
        {"UPDATE [Prezzi Di Listino] SET Prezzo = Prezzo / [Sconto 1]", zero},
        {"UPDATE [Prezzi Di Listino] SET Prezzo = 'abc'", conversione},
        {"UPDATE [Nazioni] SET [Area Nazione] = 99999999999", conversione},
        {"UPDATE [Nazioni] SET [Area Nazione] = 1E308 * 10", conversione},
        {"INSERT INTO [Nazioni] ([Codice Nazione], [Area Nazione]) VALUES ('Q2', 'abc')", conversione},
        {"INSERT INTO [Nazioni] VALUES ('Z1')", numeroValori},
        {"INSERT INTO [Nazioni] ([Codice Nazione]) VALUES ('Z1', 'Z2')", numeroValori},
        {"INSERT INTO [Nazioni] ([Codice Nazione], [codice nazione]) VALUES ('Z1', 'Z2')", errore(3191, dao::errorDescription(3191))},
    };
    Contesto().Utente = QStringLiteral("Operatore");
    frmSql f;
    f.Show();
    for (const auto &c : casi) {
        EXPECT_EQ(esito(f, QString::fromUtf8(c.comando)), c.esito) << c.comando;
        // Compared after every command and not once at the end, so a partial write is reported
        // against the command that caused it. An update that fails on a later row must also have
        // undone the rows before it.
        EXPECT_EQ(archivio(), prima) << c.comando;
    }
}

// A command nested thousands deep (4 KB of parentheses, 1,500 nested
// sub-selects, 2,000 nested IIf) is refused in words, as "Operatore" too;
// nothing changes, and the console runs the next command.
TEST_F(StrumentiSql, ACommandNestedThousandsDeepIsRefusedInWords)
{
    // Wraps the centre in n openings and n closings: with n = 2, "(", "x" and ")" it gives
    // "((x))". The text is balanced, so a refusal is due to the depth and not to a missing
    // parenthesis.
    const auto nido = [](int n, const char *apri, const char *centro, const char *chiudi) {
        return QString::fromUtf8(apri).repeated(n) + QString::fromUtf8(centro) + QString::fromUtf8(chiudi).repeated(n);
    };
    const QString comandi[] = {
        QStringLiteral("DELETE FROM Nazioni WHERE ") + nido(2000, "(", "[Codice Nazione] <> 'IT'", ")"),
        QStringLiteral("UPDATE Nazioni SET [Descrizione Nazione] = ") + nido(1500, "(SELECT ", "'X'", ")"),
        QStringLiteral("UPDATE Nazioni SET [Descrizione Nazione] = ") + nido(2000, "IIf([Codice Nazione] = 'IT', ", "'X'", ", 'Y')"),
    };
    const long nazioni = archivi::conta(QStringLiteral("Nazioni"));
    // The DELETE below spares 'IT', so there must be at least one other country, or the unchanged
    // count would prove nothing.
    ASSERT_GT(nazioni, 1);
    Contesto().Utente = QStringLiteral("Operatore");
    frmSql f;
    f.Show();
    for (const QString &comando : comandi) {
        // The whole message is compared, code 3360 and description, so a crash, a syntax error or
        // a silent success all fail here. The failure note is cut to 60 characters because the
        // commands run to thousands.
        EXPECT_EQ(esito(f, comando), QStringLiteral("Errore non gestito. Codice:3360\r") + dao::errorDescription(3360))
            << comando.left(60).toStdString();
        EXPECT_EQ(f.txtSql->toPlainText(), comando);
    }
    EXPECT_EQ(archivi::conta(QStringLiteral("Nazioni")), nazioni);
    EXPECT_EQ(archivi::conta(QStringLiteral("Nazioni WHERE [Descrizione Nazione] IN ('X', 'Y')")), 0);
    // Setting the description to itself leaves the data alone yet reports one record, which shows
    // that the same console window still works after the three refusals.
    EXPECT_EQ(esito(f, QStringLiteral("UPDATE Nazioni SET [Descrizione Nazione] = [Descrizione Nazione] WHERE [Codice Nazione] = 'IT'")),
              QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.1 record."));
}

// A name the command misspells is an error, never a text: nothing changes.
TEST_F(StrumentiSql, AMisspeltColumnIsRefusedAndNothingChanges)
{
    const long nazioni = archivi::conta(QStringLiteral("Nazioni"));
    const long articoli = archivi::conta(QStringLiteral("[Anagrafica Articoli]"));
    ASSERT_GT(nazioni, 1);
    ASSERT_GT(articoli, 1);
    // Each name is wrong by a letter or so. If an unknown name were read as a text, 'Codce
    // Nazione' <> 'IT' would be true for every row and the DELETE would empty the table, while the
    // UPDATE would write the column's name into every article. The INSERT commands put the mistake
    // in the list of target fields instead.
    const QString comandi[] = {
        QStringLiteral("DELETE FROM [Nazioni] WHERE [Codce Nazione] <> 'IT'"),
        QStringLiteral("DELETE FROM Nazioni WHERE Codce <> 'IT'"),
        QStringLiteral("UPDATE [Anagrafica Articoli] SET [Descrizione articolo] = [Descrizione artcolo]"),
        QStringLiteral("UPDATE [Anagrafica Articoli] SET [Descrizione articolo] = [Anagrafica Articoli].[Descrizione artcolo]"),
        QStringLiteral("INSERT INTO [Nazioni] ([Codce Nazione]) VALUES ('ZZ')"),
        QStringLiteral("INSERT INTO Nazioni ([Codice Nazione], Descrzione) SELECT [Codice Nazione] & 'Z', 'Copia' FROM Nazioni"),
    };
    frmSql f;
    f.Show();
    for (const QString &comando : comandi)
        EXPECT_TRUE(esito(f, comando).startsWith(QStringLiteral("Errore non gestito. Codice:3061\r"))) << comando;
    // The field the statement names, as for a misspelt field read.
    EXPECT_TRUE(esito(f, comandi[4]).endsWith(QStringLiteral("(Codce Nazione)"))) << esito(f, comandi[4]);
    EXPECT_TRUE(esito(f, comandi[5]).endsWith(QStringLiteral("(Descrzione)"))) << esito(f, comandi[5]);
    // The two counts look for the damage such a reading would do: countries deleted or added, and
    // articles whose description became the misspelt name. The asterisk is the wildcard of this
    // SQL dialect, so the pattern catches 'Descrizione artcolo'.
    EXPECT_EQ(archivi::conta(QStringLiteral("Nazioni")), nazioni);
    EXPECT_EQ(archivi::conta(QStringLiteral("[Anagrafica Articoli] WHERE [Descrizione articolo] LIKE 'Descrizione*'")), 0);
}

// "Tabella utenti" is changed by "Supervisore" alone, however the command
// names it or reaches it; every other table as before.
TEST_F(StrumentiSql, OnlyTheSupervisorChangesTheUsersTable)
{
    const QString titolo = QStringLiteral("Esecuzione comandi SQL");
    const QString negata = QStringLiteral("La variazione della tabella utenti è consentita solo all'utente 'Supervisore', impossibile continuare.");
    // Gives one text per user with all the fields joined, in name order, so that a changed
    // password shows as well as an added or missing user.
    const auto utenti = [] {
        QStringList r;
        dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT * FROM [Tabella utenti] ORDER BY UserName"),
                                                               dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                campi << rs.Fields(i).Value().toString();
            r << campi.join(u'|');
        }
        return r;
    };
    const QStringList prima = utenti();
    ASSERT_GT(prima.size(), 1);
    // The commands reach the same table by different roads: other letter case, a qualified
    // asterisk, an insert fed by a query, changes to the structure and an index. The last one
    // names the company's own database file through the IN clause, so the table must be recognised
    // there too.
    const QString comandi[] = {
        QStringLiteral("UPDATE [Tabella utenti] SET [Password]='' WHERE UserName='Supervisore'"),
        QStringLiteral("update [TABELLA UTENTI] set Password = 'x'"),
        QStringLiteral("DELETE FROM [tabella utenti]"),
        QStringLiteral("DELETE [Tabella utenti].* FROM [Tabella utenti] WHERE UserName <> 'Supervisore'"),
        QStringLiteral("INSERT INTO [Tabella utenti] (UserName, [Password]) VALUES ('Intruso', '')"),
        QStringLiteral("INSERT INTO [Tabella utenti] (UserName) SELECT [Codice Nazione] FROM Nazioni"),
        QStringLiteral("DROP TABLE [Tabella utenti]"),
        QStringLiteral("ALTER TABLE [Tabella utenti] ADD COLUMN Ruolo TEXT(10)"),
        QStringLiteral("ALTER TABLE [Tabella utenti] DROP COLUMN hwnd"),
        QStringLiteral("CREATE INDEX Nuovo ON [Tabella utenti] ([Password])"),
        QStringLiteral("INSERT INTO [Tabella utenti] IN '%1' (UserName) VALUES ('Intruso')").arg(Contesto().DbAzienda.Name()),
    };
    Contesto().Utente = QStringLiteral("Operatore");
    frmSql f;
    f.Show();
    const QString unRecord = QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.1 record.");
    // The refusal arrives as the second prompt, after the confirmation, and the command stays in
    // the text box. Comparing the helper's result with the full message also checks that exactly
    // two prompts were shown.
    for (const QString &comando : comandi) {
        EXPECT_EQ(esito(f, comando), negata) << comando;
        EXPECT_TRUE(Messaggio(prompter, 1, negata, forms::vbExclamation, titolo)) << comando;
        EXPECT_EQ(f.txtSql->toPlainText(), comando);
    }
    // A table of that name made anew is refused by the engine as it exists.
    EXPECT_TRUE(esito(f, QStringLiteral("SELECT * INTO [Tabella utenti] FROM Nazioni")).startsWith(QStringLiteral("Errore non gestito. Codice:3010")));
    // Must come before the supervisor's turn, because the first command of the list then really
    // does empty his password.
    EXPECT_EQ(utenti(), prima);
    // Any other table.
    EXPECT_EQ(esito(f, QStringLiteral("UPDATE Nazioni SET [Area Nazione] = 1 WHERE [Codice Nazione] = 'IT'")), unRecord);

    // The supervisor as the login takes him: any letter case, blanks around the name.
    for (const char *supervisore : {"Supervisore", "Supervisore ", "supervisore", " SUPERVISORE\t"}) {
        Contesto().Utente = QString::fromUtf8(supervisore);
        // The password is already empty from the second round on, but the count is of records
        // matched and not of values altered, so one is reported every time.
        EXPECT_EQ(esito(f, comandi[0]), unRecord) << supervisore;
    }
    EXPECT_EQ(archivi::conta(QStringLiteral("[Tabella utenti] WHERE UserName = 'Supervisore' AND Nz([Password], '') = ''")), 1);
    // Ignoring the blanks around the name must not widen the permission: the same command that has
    // just succeeded is refused again for another user.
    Contesto().Utente = QStringLiteral(" Operatore ");
    EXPECT_EQ(esito(f, comandi[0]), negata);
}

// The engine's own tables (field and index properties, stored queries, the
// counters' last numbers) are changed by no command, "Supervisore"'s
// neither, however the command names or reaches them: each is refused with
// its message and the file is as it was; reading them stays allowed, tables
// with a counter are still changed and dropped, and counters, users and
// customers are given after.
TEST_F(StrumentiSql, NoCommandChangesTheEnginesOwnTables)
{
    const QString titolo = QStringLiteral("Esecuzione comandi SQL");
    const QString negata =
        QStringLiteral("Le tabelle di sistema del database possono essere solo lette dai comandi SQL, impossibile continuare.");
    // Hashes the bytes of the company file, which is stricter than comparing rows: a table created
    // and left empty, or an altered definition, would show as well.
    const auto impronta = [] {
        QFile f(Contesto().FileArchivioAzienda);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    };
    // The names are covered in several letter cases, with and without brackets, and with blanks,
    // tabs and line breaks between the words. Tables that do not exist yet are included: the
    // prefixes MSys and sqlite_ are enough for the refusal, as with MSysNuova and sqlite_nuova.
    const QString comandi[] = {
        QStringLiteral("DELETE FROM MSysKnProps WHERE Obj = 'Tabella utenti|Password'"),
        QStringLiteral("DROP TABLE MSysKnProps"),
        QStringLiteral("UPDATE MSysKnProps SET Val = '0' WHERE Obj LIKE 'Tabella utenti*'"),
        QStringLiteral("update [msysknprops] set val = '1'"),
        QStringLiteral("  DELETE\n\tFROM   [MSYSKNPROPS]\n"),
        QStringLiteral("DELETE MSysKnProps.* FROM MSysKnProps WHERE Prop = 'AllowZeroLength'"),
        QStringLiteral("INSERT INTO MSysKnProps (Obj, Prop, Val) VALUES ('Tabella utenti|Password', 'AllowZeroLength', '0')"),
        QStringLiteral("INSERT INTO [MSysKnQueries] (Name, SQL) SELECT [Codice Nazione], 'SELECT 1' FROM Nazioni"),
        QStringLiteral("DELETE FROM MSysKnQueries"),
        QStringLiteral("DROP TABLE [MSysKnQueries]"),
        QStringLiteral("ALTER TABLE MSysKnProps ADD COLUMN Altro TEXT(10)"),
        QStringLiteral("ALTER TABLE MSysKnProps DROP COLUMN Val"),
        QStringLiteral("CREATE INDEX Nuovo ON MSysKnProps (Val)"),
        QStringLiteral("CREATE TABLE MSysNuova (Dato TEXT(10))"),
        QStringLiteral("SELECT * INTO MSysNuova FROM Nazioni"),
        QStringLiteral("INSERT INTO MSysKnProps IN '%1' (Obj, Prop, Val) VALUES ('a', 'b', 'c')").arg(Contesto().DbAzienda.Name()),
        // The counters' last numbers, which the file keeps beside the tables.
        QStringLiteral("UPDATE sqlite_sequence SET seq = 0"),
        QStringLiteral("update [SQLITE_SEQUENCE] set seq = 2147483647 where name = 'Stampe parametriche grafica'"),
        QStringLiteral("DELETE FROM sqlite_sequence"),
        QStringLiteral("delete from [Sqlite_Sequence] where name = 'Stampe parametriche campi'"),
        QStringLiteral("DELETE sqlite_sequence.* FROM sqlite_sequence"),
        QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Stampe parametriche grafica', 1)"),
        QStringLiteral("INSERT INTO [sqlite_sequence] SELECT name, 0 FROM sqlite_sequence"),
        QStringLiteral("INSERT INTO sqlite_sequence IN '%1' (name, seq) VALUES ('Nazioni', 1)").arg(Contesto().DbAzienda.Name()),
        QStringLiteral("DROP TABLE sqlite_sequence"),
        QStringLiteral("ALTER TABLE sqlite_sequence ADD COLUMN Altro TEXT(10)"),
        QStringLiteral("CREATE INDEX Nuovo ON sqlite_sequence (seq)"),
        QStringLiteral("CREATE TABLE sqlite_nuova (Dato TEXT(10))"),
    };
    // The engine's language has no comments and runs one statement.
    const QString nonSql[] = {
        QStringLiteral("DELETE FROM /* Nazioni */ MSysKnProps"),
        QStringLiteral("UPDATE MSysKnProps SET Val = '0' -- WHERE Obj = ''"),
        QStringLiteral("DELETE FROM Nazioni WHERE 0 = 1; DELETE FROM MSysKnProps"),
    };
    const QByteArray prima = impronta();
    frmSql f;
    f.Show();
    // Unlike the users table, these give the supervisor no privilege, so both users go through the
    // same list and expect the same message.
    for (const char *utente : {"Operatore", "Supervisore"}) {
        Contesto().Utente = QString::fromUtf8(utente);
        for (const QString &comando : comandi) {
            EXPECT_EQ(esito(f, comando), negata) << utente << comando;
            EXPECT_TRUE(Messaggio(prompter, 1, negata, forms::vbExclamation, titolo)) << comando;
            EXPECT_EQ(f.txtSql->toPlainText(), comando);
        }
        // These name a protected table as well, but the expected answer is the syntax error 3075
        // and not the refusal message. In the third, the harmless first statement must not run
        // either.
        for (const QString &comando : nonSql)
            EXPECT_TRUE(esito(f, comando).startsWith(QStringLiteral("Errore non gestito. Codice:3075\r"))) << comando;
        // A table that exists is not made anew, whatever its name.
        for (const char *tabella : {"MSysKnProps", "sqlite_sequence"})
            EXPECT_TRUE(esito(f, QStringLiteral("SELECT * INTO %1 FROM Nazioni").arg(QLatin1String(tabella)))
                            .startsWith(QStringLiteral("Errore non gestito. Codice:3010")))
                << tabella;
    }
    // The fingerprint has to be compared here, before the commands below that are meant to succeed
    // and do change the file.
    EXPECT_EQ(impronta(), prima);

    // Read they are, by a command as by a list.
    Contesto().Utente = QStringLiteral("Operatore");
    // Reading is shown through a command that writes elsewhere. The aggregate yields a single row,
    // hence one record, whose key is 'Q' followed by the count: 5 matching properties would give
    // 'Q5'. The later insert uses 'S' so that equal counts cannot give the same key.
    EXPECT_EQ(esito(f, QStringLiteral("INSERT INTO Nazioni ([Codice Nazione], [Descrizione Nazione]) SELECT 'Q' & Count(*), 'Proprietà' "
                                      "FROM MSysKnProps WHERE Obj LIKE 'Tabella utenti*'")),
              QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.1 record."));
    // This is the very property that several of the refused commands tried to delete or set to
    // '0'. It must still read '1', which the empty password saved at the end of the test also
    // relies on.
    dao::Recordset rs = Contesto().DbAzienda.OpenRecordset(
        QStringLiteral("SELECT Val FROM MSysKnProps WHERE Obj = 'Tabella utenti|Password' AND Prop = 'AllowZeroLength'"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(QStringLiteral("Val")).Value().toString(), QStringLiteral("1"));
    rs.Close();
    EXPECT_EQ(esito(f, QStringLiteral("INSERT INTO Nazioni ([Codice Nazione], [Descrizione Nazione]) SELECT 'S' & Count(*), 'Contatori' "
                                      "FROM sqlite_sequence WHERE seq > 0")),
              QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.1 record."));

    // The file's own writes of the counters: a table with a counter rebuilt
    // to a new definition and another dropped by a command, a record added
    // after the last one was deleted takes the next number all the same.
    const QString fatto = QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.%1 record.");
    // Returns the last number given for a table, or -1 when the table has no row among the
    // counters. A real counter here is above zero, so -1 cannot be mistaken for one.
    const auto ultimo = [](const QString &tabella) {
        dao::Recordset s = Contesto().DbAzienda.OpenRecordset(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
                                                              dao::dbOpenSnapshot, 0, {tabella});
        return s.Eof() ? qint64(-1) : s(QStringLiteral("seq")).Value().toLongLong();
    };
    const QString grafica = QStringLiteral("Stampe parametriche grafica");
    const qint64 numero = ultimo(grafica);
    ASSERT_GT(numero, 0);
    // Deletes the record that holds the highest number, which is what makes the later insert
    // meaningful: a counter worked out again from the remaining rows would hand the same number
    // out twice.
    EXPECT_EQ(esito(f, QStringLiteral("DELETE FROM [Stampe parametriche grafica] WHERE Contatore = %1").arg(numero)), fatto.arg(1));
    EXPECT_EQ(esito(f, QStringLiteral("ALTER TABLE [Stampe parametriche grafica] ALTER COLUMN TipoOggetto TEXT(30)")), fatto.arg(0));
    EXPECT_EQ(Contesto().DbAzienda.TableDefs()[grafica].Fields()[QStringLiteral("TipoOggetto")].Size(), 30);
    // The column change rebuilds the table, and the counter has to come through unchanged. If
    // numero is 40, record 40 is gone by now, yet the counter still says 40 and the next record
    // must be 41.
    EXPECT_EQ(ultimo(grafica), numero);
    EXPECT_EQ(esito(f, QStringLiteral("INSERT INTO [Stampe parametriche grafica] (NomeStampa, TipoOggetto) VALUES ('NUOVA', 'LINEA')")),
              fatto.arg(1));
    EXPECT_EQ(archivi::conta(QStringLiteral("[Stampe parametriche grafica] WHERE NomeStampa = 'NUOVA' AND Contatore = ?"), {numero + 1}), 1);
    EXPECT_EQ(esito(f, QStringLiteral("DROP TABLE [Stampe parametriche campi]")), fatto.arg(0));
    EXPECT_FALSE(Contesto().DbAzienda.TableDefs().contains(QStringLiteral("Stampe parametriche campi")));
    // Dropping a table takes its counter row away with it, while the other table's counter,
    // checked next, keeps its own last number.
    EXPECT_EQ(ultimo(QStringLiteral("Stampe parametriche campi")), -1);
    EXPECT_EQ(ultimo(grafica), numero + 1);

    // A new user without a password, and a new customer with empty texts.
    Contesto().Utente = QStringLiteral("Supervisore");
    prompter.clear();
    // The rows are read, extended by one and saved back as a whole set, so the existing users must
    // be in the list passed to the save. The same number goes to both calls.
    QVector<Utenti::Riga> righe = Utenti::Leggi(7);
    righe.push_back({QStringLiteral("Nuovo9"), QString(), QString(), true});
    EXPECT_TRUE(Utenti::Salva(righe, 7, QStringLiteral("Utenti")));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The comparison with '' does not match a Null, so this proves that the missing password was
    // stored as an empty text. The customer's address is checked in the same way.
    EXPECT_EQ(archivi::conta(QStringLiteral("[Tabella utenti] WHERE UserName = 'Nuovo9' AND [Password] = ''")), 1);
    TestCompany::addRow(QStringLiteral("Anagrafica Clienti"), {{QStringLiteral("Codice Cliente"), QStringLiteral("999999")},
                                                               {QStringLiteral("Ragione Sociale"), QStringLiteral("Nuovo cliente")},
                                                               {QStringLiteral("Indirizzo"), QString()}});
    EXPECT_EQ(archivi::conta(QStringLiteral("[Anagrafica Clienti] WHERE [Codice Cliente] = '999999' AND Indirizzo = ''")), 1);
}

TEST_F(StrumentiSql, ImportedLinesKeepTheirLineBreaks)
{
    // The command is split over two files on purpose: it is complete only if the second import is
    // added to the first and does not replace it.
    const QString uno = company.dir.file(QStringLiteral("uno.sql")), due = company.dir.file(QStringLiteral("due.txt"));
    ASSERT_TRUE(FunzioniComuni::ScriviRighe(uno, {QStringLiteral("UPDATE [Anagrafica Clienti]"), QStringLiteral("SET [Note] = 'z'")}));
    ASSERT_TRUE(FunzioniComuni::ScriviRighe(due, {QStringLiteral("WHERE [Codice Cliente] = '000001'")}));
    frmSql f;
    f.Show();
    for (const QString &file : {uno, due}) {
        // The handler is set before the click because the file dialog is modal and holds up the
        // click until it is closed. The filter offers .txt files at first, but the .sql file
        // chosen by name is accepted as well.
        nelDialogo([file](QDialog *d) {
            auto *dlg = qobject_cast<QFileDialog *>(d);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("File ascii (*.txt)"));
            dlg->selectFile(file);
            d->accept();
        });
        clicca(f.cmdImporta);
    }
    // A line break must also stand between the two files. If the lines were run together, the last
    // word of one would join the first word of the next, as in 'z'WHERE.
    EXPECT_EQ(f.txtSql->toPlainText(), QStringLiteral("UPDATE [Anagrafica Clienti]\nSET [Note] = 'z'\nWHERE [Codice Cliente] = '000001'"));
    // A cancelled choice changes nothing.
    nelDialogo([](QDialog *d) { d->reject(); });
    clicca(f.cmdImporta);
    clicca(f.cmdEsegui);
    // The text is run as imported, without the helper, which would overwrite it. One record
    // changed means that the condition from the second file took part. The outcome is at index 1
    // because neither the imports nor the cancelled choice raised a message.
    EXPECT_TRUE(Messaggio(prompter, 1, QStringLiteral("Istruzioni SQL eseguite,i comandi hanno modificato n.1 record."), forms::vbExclamation,
                          QStringLiteral("Esecuzione comandi SQL")));
}

TEST_F(StrumentiSql, EachConsoleOfTheMenuHasItsOwnText)
{
    frmKestro w;
    w.AggiornaVoci();
    ASSERT_TRUE(w.Voce(QStringLiteral("mnuSql"))->isEnabled());
    // Two clicks must open two separate windows and not bring the first one back to the front.
    w.mnuSql_Click();
    w.mnuSql_Click();
    QList<frmSql *> console;
    // The list of open forms may hold windows of other kinds, so the consoles are picked out by
    // type. Which of the two comes first does not matter, since a text written in one must not
    // appear in the other.
    for (forms::Form *f : forms::Forms())
        if (auto *s = dynamic_cast<frmSql *>(f))
            console << s;
    ASSERT_EQ(console.size(), 2);
    console[0]->txtSql->setPlainText(QStringLiteral("uno"));
    EXPECT_TRUE(console[1]->txtSql->toPlainText().isEmpty());
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 2);
    EXPECT_EQ(w.lblProgrammaAttivo->text(), QStringLiteral(" Esecuzione comandi SQL"));
}
