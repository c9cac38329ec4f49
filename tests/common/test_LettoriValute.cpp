// Reading fields of a real table, and the decimals of a currency from "Valute".
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniLettori.h"
#include "dao.h"
#include "fixture.h"
#include "support/TempDir.h"

using namespace FunzioniComuni;
using vb::Variant;

namespace {

// Builds the column and appends it to a table definition that is still in memory: SetUp adds all
// its columns before TableDefs().Append creates the table. A size of 0 is passed for the types
// whose width is fixed.
void aggiungiCampo(dao::TableDef &t, const char *nome, int tipo, int dimensione = 0)
{
    dao::Field f = t.CreateField(QString::fromUtf8(nome), tipo, dimensione);
    // DAO refuses "" in a text column unless zero-length text is allowed on it.
    if (tipo == dao::dbText)
        f.setAllowZeroLength(true);
    t.Fields().Append(f);
}

// The index name matters: riga() selects "PrimaryKey" by name before it seeks. Call this after the
// key column has been appended to the table.
void chiave(dao::TableDef &t, const char *campo)
{
    dao::Index pk = t.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.setPrimary(true);
    pk.Fields().Append(pk.CreateField(QString::fromUtf8(campo)));
    t.Indexes().Append(pk);
}

// A company database with its currencies and a table holding one field of
// each column type, with a full row "1" and a row "2" of Nulls.
class ArchivioAzienda : public DecimaliAzienda {
protected:
    // Declared before db, so it is destroyed after it: members go in reverse order, and the folder
    // outlives the database handle.
    TempDir dir;
    dao::Database db;

    void SetUp() override
    {
        DecimaliAzienda::SetUp();
        db = dao::DBEngine::CreateDatabase(dir.file(QStringLiteral("PROARCHI.MDB")));

        dao::TableDef valute = db.CreateTableDef(QStringLiteral("Valute"));
        aggiungiCampo(valute, "Codice valuta", dao::dbText, 2);
        aggiungiCampo(valute, "Descrizione Valuta", dao::dbText, 30);
        aggiungiCampo(valute, "Numero decimali valuta", dao::dbInteger);
        aggiungiCampo(valute, "Cambio", dao::dbDouble);
        chiave(valute, "Codice valuta");
        db.TableDefs().Append(valute);
        // The third currency has Null decimals, not 0, so the tests can tell an empty setting from
        // a currency missing from the table.
        const std::tuple<const char *, const char *, Variant, double> righe[] = {
            {"01", "Euro", 2, 1}, {"02", "Lire", 0, 1936.27}, {"03", "Senza decimali", Variant::null(), 0},
        };
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Valute"));
        for (const auto &[codice, descrizione, decimali, cambio] : righe) {
            rs.AddNew();
            rs(QStringLiteral("Codice valuta")) = codice;
            rs(QStringLiteral("Descrizione Valuta")) = descrizione;
            rs(QStringLiteral("Numero decimali valuta")) = decimali;
            rs(QStringLiteral("Cambio")) = cambio;
            rs.Update();
        }
        rs.Close();

        dao::TableDef prove = db.CreateTableDef(QStringLiteral("Prove"));
        aggiungiCampo(prove, "Codice", dao::dbText, 6);
        aggiungiCampo(prove, "Lungo", dao::dbLong);
        aggiungiCampo(prove, "Importo", dao::dbCurrency);
        aggiungiCampo(prove, "Singolo", dao::dbSingle);
        aggiungiCampo(prove, "Doppio", dao::dbDouble);
        aggiungiCampo(prove, "Data", dao::dbDate);
        aggiungiCampo(prove, "Byte", dao::dbByte);
        aggiungiCampo(prove, "Flag", dao::dbBoolean);
        chiave(prove, "Codice");
        db.TableDefs().Append(prove);
        rs = db.OpenRecordset(QStringLiteral("Prove"));
        rs.AddNew();
        rs(QStringLiteral("Codice")) = "1";
        rs(QStringLiteral("Lungo")) = 1234567;
        rs(QStringLiteral("Importo")) = vb::Currency(1234.5);
        rs(QStringLiteral("Singolo")) = 2.5;
        rs(QStringLiteral("Doppio")) = 1.5;
        rs(QStringLiteral("Data")) = QDateTime(QDate(2024, 12, 31), QTime(10, 30), Qt::UTC);
        rs(QStringLiteral("Byte")) = 7;
        rs(QStringLiteral("Flag")) = true;
        rs.Update();
        // Only the key is assigned, so the columns read by the Null test keep the state AddNew
        // gave them.
        rs.AddNew();
        rs(QStringLiteral("Codice")) = "2";
        rs.Update();
        rs.Close();

        // DecimaliValuta and the functions for amounts in a currency receive only a code, so the
        // table has to reach them through the shared context.
        Contesto().DbAzienda = db;
    }

    void TearDown() override
    {
        // The context lets go of its handle before the database is closed, and the base fixture is
        // torn down last, in the reverse order of SetUp.
        Contesto().DbAzienda = dao::Database();
        db.Close();
        DecimaliAzienda::TearDown();
    }

    // Returns the recordset standing on the row with that key. Index and Seek work only on a
    // table-type recordset, hence dbOpenTable. The check is EXPECT and not ASSERT because a fatal
    // assertion cannot be used in a function that returns a value.
    dao::Recordset riga(const char *codice)
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Prove"), dao::dbOpenTable);
        rs.Index(QStringLiteral("PrimaryKey"));
        rs.Seek(QStringLiteral("="), {QString::fromLatin1(codice)});
        EXPECT_FALSE(rs.NoMatch());
        return rs;
    }
};

TEST_F(ArchivioAzienda, FormattaCampoReadsTheColumnType)
{
    dao::Recordset rs = riga("1");
    // The expected decimals follow the column type: Currency and Single show two, Double three,
    // Long none. Byte and Boolean come back as values, not as text.
    const std::pair<const char *, Variant> cases[] = {
        {"Codice", "1"},
        {"Lungo", "1.234.567"},
        {"Importo", "1.234,50"},
        {"Singolo", "2,50"},
        {"Doppio", "1,500"},
        {"Data", "31/12/2024"},
        {"Byte", 7},
        {"Flag", true},
    };
    for (const auto &[campo, atteso] : cases)
        EXPECT_EQ(FormattaCampo(rs(QString::fromLatin1(campo)), QString()), atteso) << campo;
    // An explicit count of decimals wins over the column's own: 1234.5 with 0 decimals gives
    // "1.235", where rounding half to even would give "1.234".
    EXPECT_EQ(FormattaCampo(rs(QStringLiteral("Importo")), QString(), {}, 0), Variant("1.235"));
    // A value passed in takes the place of the field's and is returned as it stands, even when it
    // is no number.
    EXPECT_EQ(FormattaCampo(rs(QStringLiteral("Lungo")), QString(), "forzato"), Variant("forzato"));
    EXPECT_EQ(ValoreCampo(rs(QStringLiteral("Importo")), 0), Variant(vb::Currency(1234.5)));
    EXPECT_EQ(ValoreCampo(rs(QStringLiteral("Lungo")), 0, " x"), Variant(" x"));
}

TEST_F(ArchivioAzienda, NullFieldsGiveTheTextForNullOrTheDefault)
{
    dao::Recordset rs = riga("2");
    // The replacement is returned untouched: a Null Currency gives "0", not "0,00", and
    // ValoreCampo returns its numeric default.
    for (const char *campo : {"Lungo", "Importo", "Singolo", "Doppio", "Data", "Byte"}) {
        EXPECT_EQ(FormattaCampo(rs(QString::fromLatin1(campo)), "0"), Variant("0")) << campo;
        EXPECT_EQ(ValoreCampo(rs(QString::fromLatin1(campo)), -1), Variant(-1)) << campo;
    }
}

TEST_F(ArchivioAzienda, DecimaliValutaReadsTheCurrencyOrFallsBack)
{
    // 4 occurs nowhere in "Valute", so a result of 4 can only be the fallback. Currency "03"
    // exists with Null decimals and must give 0 instead.
    Contesto().DecimaliImporti = 4;
    const std::pair<const char *, int> cases[] = {
        {"01", 2}, {" 01 ", 2}, {"02", 0},
        {"03", 0},      // decimals empty
        {"99", 4},      // not in "Valute": the company's amount decimals
        {"", 4},
    };
    for (const auto &[codice, atteso] : cases)
        EXPECT_EQ(DecimaliValuta(QString::fromLatin1(codice)), atteso) << codice;
}

TEST_F(ArchivioAzienda, AmountsInAGivenCurrency)
{
    // 0 and 3 differ from each other and from the 2 of currency "01", so the text shows which
    // setting was used: 2.5 becomes "3", "2,500" or "2,50".
    Contesto().DecimaliImporti = 0;
    Contesto().DecimaliPrezzi = 3;
    const struct {
        const char *codice;
        bool prezzo;
        const char *atteso;
    } cases[] = {
        {"01", false, "2,50"},
        {"01", true, "2,50"},     // a currency's own decimals serve prices too
        {"02", false, "3"},
        {"03", false, "3"},
        {"99", false, "3"},       // not in "Valute": amount decimals
        {"99", true, "3"},
        {" ", true, "2,500"},     // empty code: price decimals
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormattaImportoValuta(2.5, QString::fromLatin1(c.codice), c.prezzo), QString::fromLatin1(c.atteso))
            << c.codice << ' ' << c.prezzo;
    EXPECT_EQ(FormattaImportoValuta(1234567.5, QStringLiteral("01")), QStringLiteral("1.234.567,50"));

    // 0.125 is exact in binary, so this is a true tie. It goes away from zero on both sides, to
    // 0.13 and -0.13; half to even would give 0.12, and 2 for the 2.5 below.
    EXPECT_DOUBLE_EQ(ArrotondaValuta(0.125, QStringLiteral("01")), 0.13);
    EXPECT_DOUBLE_EQ(ArrotondaValuta(-0.125, QStringLiteral("01")), -0.13);
    EXPECT_DOUBLE_EQ(ArrotondaValuta(2.5, QStringLiteral("02")), 3);
}

} // namespace
