/*
 * Checks the database files of the built program against a fixed list of tables, then tries the
 * reader of schema and data text on small samples. The list gives each table's field count and a
 * short key for its file, which fileOf() turns into a path; withoutPrimaryKey() holds the
 * exceptions to the key check. The database tests need the files to be present in the program
 * folder beforehand and open them read-only, while the reader's test works on text in memory. A
 * change to a table's fields or key has to be matched in these lists.
 */
#include "SchemaText.h"
#include "dao.h"
#include <gtest/gtest.h>

namespace {

// The field count is compared exactly, so a field added to or removed from a table needs its
// number changed here. The last member is a key for fileOf(), not a file name.
struct Expected {
    const char *name;
    int fields;
    const char *database;
};

// Every table of the system, with its number of fields and the file that holds it.
const Expected kTables[] = {
    {"Anagrafica Agenti", 54, "company"},
    {"Anagrafica Articoli", 66, "company"},
    {"Anagrafica Clienti", 92, "company"},
    {"Anagrafica Fornitori", 92, "company"},
    {"Anagrafica Listini", 6, "company"},
    {"Anagrafiche Comuni", 29, "company"},
    {"Banche Azienda", 20, "company"},
    {"Banche clienti", 8, "company"},
    {"Bolli utilizzati", 4, "company"},
    {"Causali di Magazzino", 35, "company"},
    {"Causali Evasione", 7, "company"},
    {"Centri di Lavoro", 10, "company"},
    {"Codici Aggiuntivi", 10, "company"},
    {"Codici Iva", 12, "company"},
    {"Contabile Articoli", 21, "company"},
    {"Contratti periodici", 21, "company"},
    {"Contratti Righe", 6, "company"},
    {"Contratti Testate", 3, "company"},
    {"Contropartite", 2, "company"},
    {"Destinazioni", 13, "company"},
    {"Distinte basi", 19, "company"},
    {"Documenti di trasporto", 111, "company"},
    {"Effetti da emettere", 6, "company"},
    {"Fatture", 111, "company"},
    {"Gruppi cli/for", 4, "company"},
    {"Gruppi Merceologici", 7, "company"},
    {"Impegni da Clienti", 111, "company"},
    {"Importi Fissi", 24, "company"},
    {"Linee prodotti", 4, "company"},
    {"Movimenti Magazzino", 41, "company"},
    {"Nazioni", 6, "company"},
    {"Numerazione Progressiva", 6, "company"},
    {"Ordini a Fornitori", 111, "company"},
    {"Pagamenti", 17, "company"},   // with "Data Diversa Inizio", which the document window reads
    {"Prezzi Di Listino", 11, "company"},
    {"Provvigioni Righe", 12, "company"},
    {"Provvigioni Testate", 12, "company"},
    {"Riferimenti standard", 2, "company"},
    {"Scadenziario", 40, "company"},
    {"Schede di Lavorazione", 14, "company"},
    {"Spedizioni", 6, "company"},
    {"Stampe parametriche campi", 13, "company"},
    {"Stampe parametriche campi disponibili", 2, "company"},
    {"Stampe parametriche elenco", 9, "company"},
    {"Stampe parametriche grafica", 14, "company"},
    {"Stampe parametriche oggetti", 1, "company"},
    {"Storico cambi", 5, "company"},
    {"Tabella Azienda", 116, "company"},
    {"Tabella utenti", 4, "company"},
    {"Ultimi prezzi", 13, "company"},
    {"Valute", 9, "company"},
    {"Zone Sottozone", 9, "company"},
    {"~Tmp Duplicazione Distinta", 19, "company"},
    {"Etichette articoli", 26, "company"},
    {"Graduatoria Clienti", 3, "company"},
    {"Inventario Tmp", 13, "company"},
    {"Statistiche", 19, "company"},
    {"Esplosione per analisi fabbisogni", 4, "elab"},
    {"Stampa analisi fabbisogni", 15, "elab"},
    {"banche", 3, "banche"},
    {"sportelli", 8, "banche"},
};

// Turns "elab", for example, into the path of kestroelab.mdb in the program folder. An unknown key
// gives an empty file name, leaving just the folder, so a new key in the table list needs an entry
// here.
QString fileOf(const QString &database)
{
    static const QHash<QString, QString> files = {
        {QStringLiteral("company"), QStringLiteral("KestroNova.mdb")},
        {QStringLiteral("elab"), QStringLiteral("kestroelab.mdb")},
        {QStringLiteral("banche"), QStringLiteral("banche.mdb")},
    };
    return QStringLiteral(KN_BUILT_PROGRAM_DIR "/") + files.value(database);
}

// Tables that have no key of that name: single records and work tables.
bool withoutPrimaryKey(const QString &table)
{
    // Being listed excuses a table from the check but does not assert that the key is absent.
    // Names are matched exactly, case included, so they must be spelled as in kTables.
    static const QStringList none = {
        QStringLiteral("Tabella Azienda"), QStringLiteral("Importi Fissi"), QStringLiteral("Numerazione Progressiva"),
        QStringLiteral("Etichette articoli"), QStringLiteral("Effetti da emettere"), QStringLiteral("Contratti Righe"),
        QStringLiteral("~Tmp Duplicazione Distinta"), QStringLiteral("Graduatoria Clienti"), QStringLiteral("Inventario Tmp"),
        QStringLiteral("Statistiche"), QStringLiteral("Esplosione per analisi fabbisogni"), QStringLiteral("Stampa analisi fabbisogni"),
        QStringLiteral("Stampe parametriche campi disponibili"), QStringLiteral("Stampe parametriche oggetti"),
        QStringLiteral("Riferimenti standard"), QStringLiteral("Provvigioni Righe"), QStringLiteral("banche"),
    };
    return none.contains(table);
}

} // namespace

TEST(Prototype, HoldsEveryTableOfTheSystem)
{
    // Databases are kept by path, so the many company tables share one opening instead of opening
    // the file once per table.
    QHash<QString, dao::Database> open;
    for (const Expected &e : kTables) {
        const QString file = fileOf(QString::fromLatin1(e.database));
        if (!open.contains(file))
            open.insert(file, dao::DBEngine::OpenDatabase(file, false, true));
        dao::Database db = open.value(file);
        const QString name = QString::fromUtf8(e.name);
        // Stops the test here, since the checks below need the table's definition.
        ASSERT_TRUE(db.TableDefs().contains(name)) << e.name << " in " << file.toStdString();
        dao::TableDef t = db.TableDefs()[name];
        // Access names are looked up without regard to case, so finding the table does not prove
        // its spelling; this comparison does.
        EXPECT_EQ(t.Name(), name) << "spelled as the system spells it";
        EXPECT_EQ(t.Fields().Count(), e.fields) << e.name;
        if (!withoutPrimaryKey(name)) {
            EXPECT_TRUE(t.Indexes().contains(QStringLiteral("PrimaryKey"))) << e.name << " has no PrimaryKey";
        }
    }
    // Already open, because the loop has gone through the company tables.
    dao::Database prototype = open.value(fileOf(QStringLiteral("company")));
    EXPECT_TRUE(prototype.QueryDefs().contains(QStringLiteral("Query portafoglio ordini")));
    EXPECT_TRUE(prototype.QueryDefs().contains(QStringLiteral("Query portafoglio ordini riepilogato")));
    // The movements' key groups the rows of one document and is not unique.
    dao::Index pk = prototype.TableDefs()[QStringLiteral("Movimenti Magazzino")].Indexes()[QStringLiteral("PrimaryKey")];
    EXPECT_FALSE(pk.Unique());
    for (auto &db : open)
        db.Close();
}

TEST(Prototype, TheDemonstrationCompanyHasItsRecords)
{
    dao::Database db = dao::DBEngine::OpenDatabase(QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB"), false, true);
    for (const char *table : {"Tabella Azienda", "Anagrafica Clienti", "Anagrafica Articoli", "Codici Iva", "Pagamenti", "Causali di Magazzino"}) {
        dao::Recordset rs = db.OpenRecordset(QString::fromUtf8(table));
        // Asks for at least one record and no exact number, so the demonstration data can grow
        // without touching the test.
        EXPECT_GT(rs.RecordCount(), 0) << table;
    }
    db.Close();
}

// A Yes/No field is never empty: each has a default, which a record written
// without it and a field added to existing records take, and the
// demonstration company holds no empty one.
TEST(Prototype, EveryYesNoFieldHasADefault)
{
    // Comes to four files: the three behind kTables, taken once each, and the demonstration
    // company.
    QStringList files;
    for (const Expected &e : kTables)
        if (!files.contains(fileOf(QString::fromLatin1(e.database))))
            files << fileOf(QString::fromLatin1(e.database));
    files << QStringLiteral(KN_BUILT_PROGRAM_DIR "/DIMARCHI.MDB");
    int campiSiNo = 0;
    for (const QString &file : files) {
        dao::Database db = dao::DBEngine::OpenDatabase(file, false, true);
        for (int t = 0; t < db.TableDefs().Count(); ++t) {
            const dao::TableDef tabella = db.TableDefs()[t];
            // System, hidden and linked tables carry attributes; ordinary local tables have 0, and
            // those are the ones examined.
            if (tabella.Attributes() != 0)
                continue;
            const dao::Fields campi = tabella.Fields();
            for (int i = 0; i < campi.Count(); ++i) {
                if (campi[i].Type() != dao::dbBoolean)
                    continue;
                // Counted so that the final check can fail if no Yes/No field was met; without it
                // the test would pass having examined nothing.
                ++campiSiNo;
                const QString nome = tabella.Name() + QLatin1Char('.') + campi[i].Name();
                EXPECT_FALSE(campi[i].DefaultValue().isEmpty()) << nome.toStdString();
                // The brackets are needed because table names contain blanks, as in "Causali di
                // Magazzino". Both names go into one arg() call, so a percent sign in the first is
                // not taken for a placeholder.
                dao::Recordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT Count(*) FROM [%1] WHERE [%2] Is Null").arg(tabella.Name(), campi[i].Name()), dao::dbOpenSnapshot);
                // The count has no alias in the query, so it is read by position.
                EXPECT_EQ(rs.Fields(0).Value().toInt(), 0) << file.toStdString() << " " << nome.toStdString();
                rs.Close();
            }
        }
        db.Close();
    }
    EXPECT_GT(campiSiNo, 0);
}

TEST(SchemaText, MistakesNameTheirFileAndLine)
{
    struct Case { const char *text; const char *message; };
    const Case cases[] = {
        {"TABLE \"A\"\n  \"X\" Text\nEND\n", "t.schema:2: Text needs a width from 1 to 255"},
        {"TABLE \"A\"\n  \"X\" Long\n  INDEX \"PrimaryKey\" PRIMARY (\"Y\")\nEND\n", "t.schema:1: index \"PrimaryKey\" names an unknown field \"Y\""},
        {"TABLE \"A\"\n  \"X\" Long\n  \"x\" Long\nEND\n", "t.schema:3: field defined twice: x"},
        {"TABLE \"A\"\n  \"X\" Whole\nEND\n", "t.schema:2: unknown type Whole"},
    };
    for (const Case &c : cases) {
        // A new catalogue for each case, as they all define a table "A" and must not meet one left
        // by the case before.
        schema::Catalogue cat;
        try {
            schema::readSchemaText(QString::fromUtf8(c.text), QStringLiteral("t.schema"), cat);
            // Reached when the reader accepts the text; without it a mistake that goes unnoticed
            // would count as a pass.
            ADD_FAILURE() << "no mistake found in " << c.text;
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    schema::Catalogue data;
    // Quotes keep the outer blanks and the bar inside a value, so " a|b " is one field and not
    // two. NULL without quotes is a missing value, while "" is an empty text.
    schema::readDataText(QStringLiteral("DATA \"A\"\n\"X\" | \"Y\"\n\" a|b \" | NULL\n\"\" | 1\nEND\n"), QStringLiteral("d.data"), data);
    ASSERT_EQ(data.data.size(), 1);
    EXPECT_EQ(data.data[0].rows[0][0], QStringLiteral(" a|b "));
    EXPECT_TRUE(data.data[0].rows[0][1].isNull());
    // Both conditions are needed to keep an empty text distinct from the NULL in the row above.
    EXPECT_TRUE(data.data[0].rows[1][0].isEmpty() && !data.data[0].rows[1][0].isNull());
}
