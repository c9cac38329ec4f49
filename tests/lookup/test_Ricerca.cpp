// The lookup methods through the server, on the demonstration company: the
// lists a user sees, the keys returned, the filter dialogs and their loop,
// typed text with apostrophes, protected databases, the addresses of one
// counterparty, and what the caller sees when the server cannot serve.
#include "fixture.h"
#include "frmFiltro.h"
#include "support/Errori.h"
#include <QSet>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Calls the server's lookup methods with a scripted user and checks both the list that user sees
// and the key the caller receives. A call does not return until its windows are closed, so a test
// queues its reactions beforehand: allaLista for the list window, alDialogo for a filter dialog
// known by name. A reaction may queue the next one, which is how the loop from list to filters and
// back is followed. `lista` describes the latest list shown, so an earlier one has to be read
// inside its own reaction. Rows a test needs are written through `db` before the call, and
// `prompter` records the message boxes raised meanwhile.
QLineEdit *campo(forms::Form *f, const char *nome) { return f->findChild<QLineEdit *>(QLatin1String(nome)); }

} // namespace

// Adds to the fixture a way to take expected lists from the company database itself, so that a
// test need not repeat the demonstration data.
class MetodiRicerca : public LookupTest {
protected:
    // Reads the first field of each record from the start to Eof, in the order the statement
    // gives. The result is an empty list when nothing matches, so a caller comparing against it
    // may first have to check that it holds something.
    QStringList colonnaDi(const QString &sql)
    {
        QStringList r;
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).Value().toString();
        return r;
    }
};

TEST(Server, AMissingLibraryIsError429AtTheCaller)
{
    // A plain TEST has no fixture to prepare the application, so it is ensured here before any
    // object is created.
    assicuraApplicazione();
    TempDir vuota;
    // The folder exists but is empty, so the failure comes from the library not being there.
    com::ImpostaCartellaServer(vuota.path());
    EXPECT_EQ(erroreDi([] { com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca")); }), 429);
    com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
    // Here the library can be found but holds no such class. The caller gets the same 429 and
    // cannot tell the two failures apart by number.
    EXPECT_EQ(erroreDi([] { com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsAltro")); }), 429);
    EXPECT_TRUE(com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca")));
    // The folder is a setting outside any object and would outlast this test, so it is emptied
    // again for the tests that follow.
    com::ImpostaCartellaServer({});
}

TEST_F(MetodiRicerca, PaymentsByCodeOrByDescription)
{
    // Digits: every code that holds them, in code order.
    allaLista(scegli(QStringLiteral("012")));
    // Ten of the eighteen codes hold a "1": 001 and 010 to 018. The codes from 002 to 009 must
    // stay out, and the row chosen is the fourth of those listed.
    EXPECT_EQ(server().F4Pagamenti(QStringLiteral("1"), file, {}), QStringLiteral("012"));
    EXPECT_EQ(lista.colonna(0), (QStringList{QStringLiteral("001"), QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("012"),
                                             QStringLiteral("013"), QStringLiteral("014"), QStringLiteral("015"), QStringLiteral("016"),
                                             QStringLiteral("017"), QStringLiteral("018")}));
    EXPECT_EQ(lista.intestazioni, (QStringList{QStringLiteral("Codice Pagamento"), QStringLiteral("Descrizione Pagamento"),
                                               QStringLiteral("Tipo Pagamento")}));
    // Letters: the descriptions that hold them, whatever their case, in description order.
    allaLista();
    // No row is chosen this time, so the caller gets an empty text although three rows were found.
    EXPECT_EQ(server().F4Pagamenti(QStringLiteral("BONIFICO"), file, {}), QString());
    EXPECT_EQ(lista.colonna(1), (QStringList{QStringLiteral("Bonifico anticipato sconto 2%"), QStringLiteral("Bonifico bancario 30 gg d.f."),
                                             QStringLiteral("Bonifico bancario 60 gg f.m.")}));
    // Empty: all of them.
    allaLista();
    server().F4Pagamenti({}, file, {});
    // The ten codes with a "1" seen above plus the eight from 002 to 009.
    EXPECT_EQ(lista.righe.size(), 18);
    // A second call on the same object, and one on a fresh object, alike.
    for (int i = 0; i < 2; ++i) {
        // The reaction is queued again in each round because one reaction serves one list. The
        // repeated call shows that nothing of the earlier searches stays behind in the object.
        allaLista(scegli(QStringLiteral("003")));
        EXPECT_EQ(server().F4Pagamenti(QStringLiteral("ric"), file, {}), QStringLiteral("003"));
    }
    auto altro = com::CreateObject<clsRicerca>(QStringLiteral("F4Kestro"), QStringLiteral("clsRicerca"));
    allaLista(scegli(QStringLiteral("003")));
    EXPECT_EQ(altro->F4Pagamenti(QStringLiteral("ric"), file, {}), QStringLiteral("003"));
    // A refused statement would raise a message box, so an empty record means that every statement
    // above ran.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(MetodiRicerca, AnApostropheIsSearchedAndTypedTextCannotChangeTheStatement)
{
    // The doubled apostrophe is SQL's way to write one inside a literal; the description stored is
    // "Rimessa d'ufficio".
    db.Execute(QStringLiteral("INSERT INTO Pagamenti ([Codice Pagamento], [Descrizione Pagamento]) VALUES ('019', 'Rimessa d''ufficio')"));
    allaLista(scegli(QStringLiteral("019")));
    EXPECT_EQ(server().F4Pagamenti(QStringLiteral("d'uff"), file, {}), QStringLiteral("019"));
    EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("019")});
    // The typed d'uff has its apostrophe doubled before it goes between the asterisks, so the
    // literal still ends where the statement means it to.
    EXPECT_TRUE(lista.sql.contains(QStringLiteral("Like '*d''uff*'")));
    // Text that would close the literal and add a condition finds nothing.
    allaLista();
    // With its quotes doubled the whole text stays one pattern, sought inside the descriptions,
    // and no OR reaches the condition.
    server().F4Pagamenti(QStringLiteral("x') OR ('1'='1"), file, {});
    EXPECT_TRUE(lista.righe.isEmpty());
    allaLista();
    server().F4CliFor(QStringLiteral("O'Brien"), file, QStringLiteral("C"));
    // A name with an apostrophe goes through the customer lookup too. Only the showing of the list
    // is checked, not its rows.
    EXPECT_TRUE(lista.mostrata);
    // An empty list alone would not tell a search without matches from a statement the engine
    // refused; the absence of a message does.
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

// A "[" that nothing closes is searched as itself; a closed pair still
// stands for one of the characters it holds.
TEST_F(MetodiRicerca, ALoneOpeningBracketIsSearchedAsItself)
{
    // Inside an SQL literal the bracket is an ordinary character. It takes on a meaning only in a
    // Like pattern, which is where the searches below put it.
    db.Execute(QStringLiteral("INSERT INTO Pagamenti ([Codice Pagamento], [Descrizione Pagamento]) VALUES ('019', 'Rimessa [estero')"));
    allaLista(scegli(QStringLiteral("019")));
    // A bracket sent to Like as it stands would open a set that has no end, so the typed one has
    // to be made literal first.
    EXPECT_EQ(server().F4Pagamenti(QStringLiteral("["), file, {}), QStringLiteral("019"));
    EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("019")});
    allaLista();
    // The bracket in the middle of the text is literal too: "a [e" spans the end of "Rimessa" and
    // the start of "[estero".
    server().F4Pagamenti(QStringLiteral("a [e"), file, {});
    EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("019")});
    allaLista();
    // Read as a set, this could match any description with an x or a y. Read literally it needs
    // the three characters in a row, which no payment has.
    server().F4Pagamenti(QStringLiteral("[xy"), file, {});
    EXPECT_TRUE(lista.righe.isEmpty());
    allaLista();
    // "[[]" is a closed set holding just the bracket, and "[ae]" accepts either letter, so the
    // pattern reads "[estero" and finds the same row. Making every bracket literal would break
    // this search.
    server().F4Pagamenti(QStringLiteral("[[]est[ae]ro"), file, {});
    EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("019")});
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(MetodiRicerca, AProtectedCompanyDatabaseOpensWithThePasswordGiven)
{
    const QString protetto = dir.file(QStringLiteral("PROARCHI.MDB"));
    // Compacting reads the whole source file and needs it closed, so the test's own handle goes
    // first.
    db.Close();
    // The password in the third argument is given to the copy; the source stays as it was.
    dao::DBEngine::CompactDatabase(file, protetto, QStringLiteral(";PWD=Segreta1"));
    db = dao::DBEngine::OpenDatabase(protetto, false, false, QStringLiteral(";PWD=Segreta1"));
    allaLista(scegli(QStringLiteral("002")));
    // The password is a property of the server object and not an argument of the lookup, so it has
    // to be set before the call.
    server().setPasswordDB(QStringLiteral("Segreta1"));
    EXPECT_EQ(server().F4Pagamenti({}, protetto, {}), QStringLiteral("002"));
    EXPECT_EQ(lista.righe.size(), 18);
    // Without it, or with a wrong one, the call fails at the caller with the
    // engine's error and nothing is shown.
    for (const QString &password : {QString(), QStringLiteral("segreta1")}) {
        // Cleared because the successful call above left its list here, and `mostrata` would still
        // read true.
        lista = {};
        allaLista();
        // Set in each round, even to an empty text, because the object still holds the password of
        // the previous call.
        server().setPasswordDB(password);
        EXPECT_EQ(erroreDi([&] { server().F4Pagamenti({}, protetto, {}); }), dao::errBadPassword);
        EXPECT_FALSE(lista.mostrata);
        // The call failed before any list opened, so the queued reaction is still waiting. It is
        // withdrawn here, or the next modal window would receive it.
        forms::AnnullaQuandoModale();
    }
    // A missing file likewise.
    EXPECT_EQ(erroreDi([&] { server().F4CodIva({}, dir.file(QStringLiteral("NESSUNO.MDB")), {}); }), dao::errFileNotFound);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(MetodiRicerca, TheAddressesOfTheCounterpartyGivenAndOfNoOther)
{
    // A customer whose code holds the digits of another's.
    db.Execute(QString::fromUtf8("INSERT INTO Destinazioni ([Tipo clifor], [Codice anagrafico], [Codice destinazione], [Tipo record], "
                                 "[Descrizione destinazione]) VALUES ('C', '000120', '07', 'D', 'Magazzino di un altro')"));
    // The method is held as a pointer to member, so three lookups share one loop. The code "12"
    // has to find customer 000012 and leave out 000120, inserted above, although that code holds
    // the same digits. The same number under "F" is another counterparty and has no addresses. For
    // 000001 the first lookup gives 01 and 02, the second 03, and the combined one all three.
    const struct {
        QString (clsRicerca::*metodo)(const QString &, const QString &, const QString &);
        const char *codice, *tipo;
        QStringList destinazioni;
    } casi[] = {
        {&clsRicerca::F4Destinazioni, "000001", "C", {QStringLiteral("01"), QStringLiteral("02")}},
        {&clsRicerca::F4Destinazioni, "12", "C", {QStringLiteral("01")}},
        {&clsRicerca::F4Destinazioni, "000012", "F", {}},
        {&clsRicerca::F4Sedi, "000001", "C", {QStringLiteral("03")}},
        {&clsRicerca::F4Sedi, "000004", "F", {QStringLiteral("01")}},
        {&clsRicerca::F4SediDestinazioni, "000001", "C", {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        // No counterparty: every customer's delivery destinations.
        {&clsRicerca::F4Destinazioni, "", "C",
         {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("07")}},
    };
    for (const auto &c : casi) {
        allaLista();
        (server().*c.metodo)(QString::fromUtf8(c.codice), file, QString::fromUtf8(c.tipo));
        // The comparison covers order and repetitions. In the last case 01 appears four times
        // because different customers use the same destination code, and the inserted 07 comes
        // last.
        EXPECT_EQ(lista.colonna(0), c.destinazioni) << c.codice << " " << c.tipo;
    }
    allaLista(scegli(QStringLiteral("02")));
    // The caller gets the destination code alone, without the counterparty it was searched under.
    EXPECT_EQ(server().F4Destinazioni(QStringLiteral("000001"), file, QStringLiteral("C")), QStringLiteral("02"));
}

TEST_F(MetodiRicerca, CompositeKeysKeepTheirBlanks)
{
    // `chiave` is the exact text the caller must receive. In "FE " the second part is blank and
    // the separator still stays, so trimming the result would lose it. The texts "FE" and "FE "
    // both list five rows, so a trailing blank typed by the user does not narrow the search.
    const struct {
        QString (clsRicerca::*metodo)(const QString &, const QString &, const QString &);
        const char *testo, *tipo, *chiave;
        int righe;
    } casi[] = {
        {&clsRicerca::F4Gruppi, "FE", "", "FE VIT", 5},
        {&clsRicerca::F4Gruppi, "FE ", "", "FE ", 5},
        {&clsRicerca::F4Zone, "05", "C", "05 UE", 3},
        {&clsRicerca::F4Banche, "03069", "A", "03069 01600", 1},
        {&clsRicerca::F4Banche, "0", "C", "02008 11204", 20},
    };
    for (const auto &c : casi) {
        allaLista(scegli(QString::fromUtf8(c.chiave)));
        EXPECT_EQ((server().*c.metodo)(QString::fromUtf8(c.testo), file, QString::fromUtf8(c.tipo)), QString::fromUtf8(c.chiave));
        // The key alone would come out right even if the text were ignored; the number of rows
        // shows that the filter was applied.
        EXPECT_EQ(lista.righe.size(), c.righe) << c.chiave;
    }
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(MetodiRicerca, RegistriesAskForTheirFiltersAgainFromTheList)
{
    // Without the filters: the list first; its filter button brings the
    // dialog, preset with the text the call received.
    QString iniziale;
    // Queued before the list's reaction although the dialog appears after the list; each reaction
    // waits for its own window.
    alDialogo(QStringLiteral("frmFiltriAnagrafiche"), [&](forms::Form *f) {
        iniziale = campo(f, "txtRagioneSociale")->text();
        // The typed name replaces the preset one, as the pattern checked below shows: it holds
        // "Lombard" without "Elettro".
        digita(campo(f, "txtRagioneSociale"), QStringLiteral("Lombard"));
        premi(campo(f, "txtRagioneSociale"), Qt::Key_Return);
        // The reaction for the second list is queued from here, once the first list has used its
        // own.
        allaLista(scegli(QStringLiteral("000001")));
    });
    allaLista([](QWidget *f) { clicca(f, "cmdFiltra"); });
    // The filter button closes the list but does not end the call: the server shows the dialog,
    // searches again, and returns the row of the second list.
    EXPECT_EQ(server().F4CliFor(QStringLiteral("Elettro"), file, QStringLiteral("C")), QStringLiteral("000001"));
    EXPECT_EQ(iniziale, QStringLiteral("Elettro"));
    EXPECT_TRUE(lista.sql.contains(QStringLiteral("([Anagrafica Clienti].[Ragione sociale] Like '*Lombard*')")));
    EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("000001")});

    // With the filters: the dialog first; including obsolete records drops
    // their condition. Shown again, the dialog starts afresh, and the
    // caller's variable reads true.
    db.Execute(QStringLiteral("UPDATE [Anagrafica Fornitori] SET Obsoleto = True WHERE [Codice Cliente] = '000002'"));
    // Receives the codes of both lists: first with the obsolete records included, then without
    // them.
    QVector<QStringList> codici;
    alDialogo(QStringLiteral("frmFiltriAnagrafiche"), [&](forms::Form *f) {
        // Digits are preset as a code, while the letters of the call above went to the name field.
        EXPECT_EQ(campo(f, "txtCodice")->text(), QStringLiteral("00000"));
        f->findChild<QCheckBox *>(QStringLiteral("chkIncludiObsoleti"))->setChecked(true);
        clicca(f, "cmdOk");
        // Queuing after the click on OK is still in time, because the list opens once this
        // reaction has returned.
        allaLista([&](QWidget *l) {
            codici << lista.colonna(0);
            EXPECT_FALSE(lista.sql.contains(QStringLiteral("Obsoleto")));
            alDialogo(QStringLiteral("frmFiltriAnagrafiche"), [&](forms::Form *f2) {
                // The tick of the first dialog is not carried over, so the second search leaves
                // obsolete suppliers out again.
                EXPECT_FALSE(f2->findChild<QCheckBox *>(QStringLiteral("chkIncludiObsoleti"))->isChecked());
                clicca(f2, "cmdOk");
                allaLista();
            });
            clicca(l, "cmdFiltra");
        });
    });
    // The variable starts as false and the dialog still comes first: passing it is what asks for
    // the filters, whatever its value.
    vb::Variant conFiltri = false;
    EXPECT_TRUE(server().F4CliFor(QStringLiteral("00000"), file, QStringLiteral("F"), &conFiltri).isEmpty());
    EXPECT_EQ(conFiltri, vb::Variant(true));
    codici << lista.colonna(0);
    // Stops here if one of the two lists did not appear, because both entries are read below.
    ASSERT_EQ(codici.size(), 2);
    EXPECT_TRUE(codici[0].contains(QStringLiteral("000002")));
    EXPECT_FALSE(codici[1].contains(QStringLiteral("000002")));
    // The one row of difference is supplier 000002, marked obsolete above; the other suppliers
    // appear in both lists.
    EXPECT_EQ(codici[0].size(), codici[1].size() + 1);
}

TEST_F(MetodiRicerca, ArticlesAlwaysOpenTheirFilterDialogFirst)
{
    db.Execute(QStringLiteral("UPDATE [Anagrafica Articoli] SET Obsoleto = True WHERE [Codice Articolo] = 'VT0435TC'"));
    // Collects the code field as each of the two dialogs opens, to compare what they were preset
    // with.
    QStringList preset;
    // First pass: nothing filled, every article but the obsolete one, by description.
    alDialogo(QStringLiteral("frmFiltro"), [&](forms::Form *f) {
        preset << campo(f, "txtCodiceArticolo")->text();
        // The same form serves articles and bills of materials; its button for articles without a
        // bill is hidden for articles.
        EXPECT_FALSE(f->findChild<QPushButton *>(QStringLiteral("cmdIncludiNonCodificati"))->isVisible());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Filtri articoli"));
        // Empties the preset "XX", which would otherwise filter the first list.
        digita(campo(f, "txtCodiceArticolo"), {});
        clicca(f, "cmdOk");
        allaLista([&](QWidget *l) {
            EXPECT_EQ(lista.colonna(1),
                      colonnaDi(QStringLiteral("SELECT [Descrizione Articolo] FROM [Anagrafica Articoli] WHERE Obsoleto = False "
                                               "ORDER BY [Descrizione Articolo]")));
            // Second pass, preset with the code filter of the first.
            alDialogo(QStringLiteral("frmFiltro"), [&](forms::Form *f2) {
                // The preset is now the emptied code and not the "XX" of the call. This dialog
                // keeps its code filter between passes, while the registries' dialog starts
                // afresh.
                preset << campo(f2, "txtCodiceArticolo")->text();
                digita(campo(f2, "txtCodiceArticolo"), QStringLiteral("VT"));
                // Without this tick the article marked obsolete above could not be listed, let
                // alone chosen.
                f2->findChild<QCheckBox *>(QStringLiteral("chkIncludiObsoleti"))->setChecked(true);
                clicca(f2, "cmdOk");
                allaLista(scegli(QStringLiteral("VT0435TC")));
            });
            clicca(l, "cmdFiltra");
        });
    });
    EXPECT_EQ(server().F4Articoli(QStringLiteral("XX"), file, {}), QStringLiteral("VT0435TC"));
    EXPECT_EQ(preset, (QStringList{QStringLiteral("XX"), QString()}));
    EXPECT_EQ(lista.titolo, QStringLiteral("Ricerca articoli"));
    EXPECT_TRUE(lista.colonna(0).contains(QStringLiteral("VT0435TC")));
    for (const QString &c : lista.colonna(0))
        EXPECT_TRUE(c.startsWith(QStringLiteral("VT")));
    // The Yes/No column reads as the system shows Yes/No.
    const qsizetype obsoleto = lista.intestazioni.indexOf(QStringLiteral("Obsoleto"));
    // indexOf gives -1 for a heading that is not there, and the test must stop before using that
    // as a column.
    ASSERT_GE(obsoleto, 0) << lista.intestazioni.join(u'|').toStdString();
    for (const QString &c : lista.colonna(int(obsoleto)))
        EXPECT_TRUE(c == QStringLiteral("No") || c == QStringLiteral("Sì")) << c.toStdString();
}

TEST_F(MetodiRicerca, BillsOfMaterialsListTheArticlesThatHeadABillOrEveryArticle)
{
    // A bill has several rows under one code. Taking row number 1 gives each code once, which is
    // how the lookup has to list them.
    const QStringList distinte = colonnaDi(QStringLiteral("SELECT [Codice distinta] FROM [Distinte basi] WHERE [Numero riga] = 1 "
                                                          "ORDER BY [Codice distinta]"));
    // Two empty lists would compare as equal and prove nothing.
    ASSERT_FALSE(distinte.isEmpty());
    QStringList preset;
    // Queues the reaction for one opening of the dialog and ends it with the button named.
    // `pulsante` is captured by value because the reaction runs after this lambda has returned;
    // the other captures belong to the test and outlive both calls.
    auto dialogo = [&](const char *pulsante) {
        alDialogo(QStringLiteral("frmFiltro"), [&, pulsante](forms::Form *f) {
            preset << campo(f, "txtCodiceArticolo")->text() << f->windowTitle();
            EXPECT_TRUE(f->findChild<QPushButton *>(QStringLiteral("cmdIncludiNonCodificati"))->isVisible());
            digita(campo(f, "txtCodiceArticolo"), {});
            clicca(f, pulsante);
        });
    };
    dialogo("cmdOk");
    allaLista();
    server().F4Diba(QStringLiteral("X"), file, {});
    EXPECT_EQ(lista.colonna(0), distinte);
    EXPECT_EQ(lista.titolo, QStringLiteral("Ricerca distinte base"));
    dialogo("cmdIncludiNonCodificati");
    allaLista();
    server().F4Diba(QStringLiteral("X"), file, {});
    // The second button lifts the limit to articles with a bill, so the whole article table is
    // counted.
    EXPECT_EQ(lista.righe.size(), 55);
    // Each opening adds the code field and the window title. "X" is there both times, as every
    // call presets its own text whatever was typed in the previous one.
    EXPECT_EQ(preset, (QStringList{QStringLiteral("X"), QStringLiteral("Filtri distinte base"), QStringLiteral("X"),
                                   QStringLiteral("Filtri distinte base")}));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(MetodiRicerca, DocumentsFilteredAgainStartFromAFreshDialog)
{
    // Number 5 gets reason 001, the other two 002, so that one reason selects one document. The
    // numbers have different lengths to test both ordering and padding.
    for (int n : {5, 123, 124})
        db.Execute(QStringLiteral("INSERT INTO [Documenti di trasporto] (Numero, Serie, Data, [Causale Magazzino], [Codice Cliente]) "
                                  "VALUES (%1, 'A', #01/15/2024#, '%2', '000001')")
                       .arg(n)
                       .arg(n == 5 ? QStringLiteral("001") : QStringLiteral("002")));
    QStringList sql;
    alDialogo(QStringLiteral("frmFiltriDocVe"), [&](forms::Form *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ricerca documenti di trasporto"));
        auto *cau = f->findChild<QComboBox *>(QStringLiteral("cmbCauMag"));
        cau->setFocus();
        // One step down from "Tutti" selects equality, as the statement checked below confirms.
        QTest::keyClick(cau, Qt::Key_Down);
        // The typed "1" reaches the statement as '001', filled with zeros to the length of the
        // stored codes.
        digita(campo(f, "txtCodiceCausale"), QStringLiteral("1"));
        clicca(f, "cmdOk");
        allaLista([&](QWidget *l) {
            sql << lista.sql;
            EXPECT_EQ(lista.colonna(0), QStringList{QStringLiteral("5")});
            alDialogo(QStringLiteral("frmFiltriDocVe"), [&](forms::Form *f2) {
                // Shown again from scratch: every operator on "Tutti".
                EXPECT_EQ(f2->findChild<QComboBox *>(QStringLiteral("cmbCauMag"))->currentText(), QStringLiteral("Tutti"));
                clicca(f2, "cmdOk");
                allaLista(scegli(QStringLiteral("123")));
            });
            clicca(l, "cmdFiltra");
        });
    });
    // The key is the number filled with blanks to six places, then the series: "123" takes three
    // blanks before the A, "5" takes five.
    EXPECT_EQ(server().F4DocVe({}, file, QStringLiteral("D")), QStringLiteral("123   A"));
    sql << lista.sql;
    EXPECT_TRUE(sql[0].contains(QStringLiteral("WHERE (([Causale Magazzino] = '001'))")));
    // With every operator back on "Tutti" no condition at all is written, so the first search
    // leaves no trace in the second.
    EXPECT_FALSE(sql[1].contains(QStringLiteral("WHERE")));
    // The ninth column carries the key returned to the caller. The order is by number: as text,
    // 123 would come before 5.
    EXPECT_EQ(lista.colonna(8), (QStringList{QStringLiteral("5     A"), QStringLiteral("123   A"), QStringLiteral("124   A")}));

    // Numbers above 100.
    alDialogo(QStringLiteral("frmFiltriDocVe"), [&](forms::Form *f) {
        auto *numero = f->findChild<QComboBox *>(QStringLiteral("cmbNumeroDocumento"));
        numero->setFocus();
        QTest::keyClick(numero, Qt::Key_Down);
        // The second step down passes equality and reaches "greater than".
        QTest::keyClick(numero, Qt::Key_Down);
        digita(campo(f, "txtNumeroDocumento"), QStringLiteral("100"));
        clicca(f, "cmdOk");
    });
    allaLista(scegli(QStringLiteral("123")));
    EXPECT_EQ(server().F4DocVe({}, file, QStringLiteral("D")), QStringLiteral("123   A"));
    EXPECT_EQ(lista.colonna(0), (QStringList{QStringLiteral("123"), QStringLiteral("124")}));
    // The number is compared without quotes. As text, "5" is greater than "100" and document 5
    // would be listed as well.
    EXPECT_TRUE(lista.sql.contains(QStringLiteral("WHERE (([Numero] > 100))")));
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u'|').toStdString();
}

TEST_F(MetodiRicerca, PeriodicContractsReturnTheContractFilledToTenAndTheCustomer)
{
    // Emptied so that the contract inserted next is the one row the lookup can find.
    svuota(QStringLiteral("Contratti periodici"));
    db.Execute(QStringLiteral("INSERT INTO [Contratti periodici] ([Codice contratto], [Codice Cliente], [Ragione sociale]) "
                              "VALUES ('MAN01', '000012', 'Rossi Impianti')"));
    alDialogo(QStringLiteral("frmFiltroContrattiPeriodici"), [](forms::Form *f) {
        EXPECT_EQ(campo(f, "txtCodiceContratto")->text(), QStringLiteral("MAN"));
        // Typed in small letters to show that the search ignores case; the name stored is "Rossi
        // Impianti".
        digita(campo(f, "txtRagioneSociale"), QStringLiteral("rossi"));
        clicca(f, "cmdOk");
    });
    allaLista(scegli(QStringLiteral("MAN01")));
    // "MAN01" has five characters and takes five blanks to reach ten; the customer code follows
    // from the eleventh place.
    EXPECT_EQ(server().F4ContrattiPeriodici(QStringLiteral("MAN"), file, {}), QStringLiteral("MAN01     000012"));
    EXPECT_TRUE(lista.sql.endsWith(QStringLiteral("ORDER BY [Contratti periodici].[Ragione sociale];")));
    // This lookup shows its dialog once, so its list offers no button to go back to the filters.
    EXPECT_FALSE(lista.filtra);
}

TEST_F(MetodiRicerca, ContractsReturnNothingAndShowNothing)
{
    // Queued in case a list should open after all; it would then be recorded in `lista`, and the
    // last check would fail.
    allaLista();
    // The file named does not exist. The VAT code lookup fails on such a path, while this method
    // returns an empty text and raises no error.
    EXPECT_TRUE(server().F4Contratti(QStringLiteral("1"), dir.file(QStringLiteral("NESSUNO.MDB")), {}).isEmpty());
    EXPECT_FALSE(lista.mostrata);
}

TEST_F(MetodiRicerca, TheCallerKeepsItsPlaceInTheRosterOfTheCompanyDatabase)
{
    allaLista();
    server().F4Pagamenti({}, file, {});
    ASSERT_TRUE(lista.mostrata);
    // Another process still finds the file held open by this one.
    const QByteArray roster = QFile::encodeName(dir.file(QStringLiteral("DIMARCHI.ldb")));
    // F_GETLK does not report locks held by the process that asks, and a forked child does not
    // inherit them, so the question has to come from a child.
    const pid_t figlio = fork();
    if (figlio == 0) {
        const int fd = ::open(roster.constData(), O_RDONLY);
        struct flock fl = {};
        // A write lock conflicts with both shared and exclusive locks, so asking for one finds
        // either kind. The kernel changes the type to F_UNLCK when the byte is free and otherwise
        // describes the lock in the way.
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        // _exit ends the child without running the destructors and exit handlers it shares with
        // the test program. The code is 0 if another process holds the byte, and 1 if it is free
        // or the file cannot be opened.
        _exit(fd >= 0 && fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK ? 0 : 1);
    }
    // Should waitpid fail, -1 does not read as a normal exit, so the check below fails too.
    int stato = -1;
    waitpid(figlio, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
}
