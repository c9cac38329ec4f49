// Bill-of-materials utilities: last row, deleting rows and bills, copying a
// bill through its work table in one transaction; the bill trees.
#include "FunzioniComuniDistinte.h"
#include "fixture.h"
#include <QTreeWidget>

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;
using vb::Variant;

namespace {

// The helpers read and write the tables directly, so what a test expects does not depend on the
// functions it checks.
class Distinte : public AziendaDemo {
protected:
    // The rows of a bill as (row number, component), in row order.
    QStringList righe(const QString &codice)
    {
        QStringList r;
        // The code goes in as a parameter, so D'ANGOLO needs no doubled apostrophe; the order by
        // row number hides the order in which the rows were written.
        dao::Recordset rs = db.OpenRecordset(u"SELECT [Numero Riga], [Codice componente] FROM [Distinte basi] "
                                             "WHERE [Codice distinta] = ? ORDER BY [Numero Riga]"_s,
                                             dao::dbOpenSnapshot, 0, {codice});
        // A bill without rows gives an empty list, which is how the tests see that a bill is gone.
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"Numero Riga"_s).Value().toString() + u' ' + rs(u"Codice componente"_s).Value().toString();
        return r;
    }

    // Counts the work table whole, with no condition on the bill, so a row left by whichever copy
    // shows up.
    long righeLavoro()
    {
        return db.OpenRecordset(u"SELECT count(*) AS N FROM [~Tmp Duplicazione Distinta]"_s, dao::dbOpenSnapshot)(u"N"_s)
            .Value()
            .toLongLong();
    }

    void riga(const QString &codice, int numero, const QString &componente)
    {
        aggiungi(u"Distinte basi"_s, {{u"Codice distinta"_s, codice}, {u"Numero Riga"_s, numero}, {u"Codice componente"_s, componente}});
    }
};

TEST_F(Distinte, LastRowOfABill)
{
    // Rows 1 and 7 leave a gap on purpose: the answer must be the highest number, 7, and not the
    // count of rows, 2. A bill without rows answers 0.
    riga(u"D'ANGOLO"_s, 1, u"A"_s);
    riga(u"D'ANGOLO"_s, 7, u"B"_s);
    EXPECT_EQ(UltimaRigaDistinta(u"QE-MONO-01"_s), 6);
    EXPECT_EQ(UltimaRigaDistinta(u"D'ANGOLO"_s), 7);
    EXPECT_EQ(UltimaRigaDistinta(u"NESSUNA"_s), 0);
}

TEST_F(Distinte, DeletingARowClosesTheGap)
{
    for (int n = 1; n <= 4; ++n)
        riga(u"D'ANGOLO"_s, n, u"C%1"_s.arg(n));
    // Without row 2, C3 goes from 3 to 2 and C4 from 4 to 3. The next call takes out the last row,
    // where nothing is left to renumber.
    EXPECT_TRUE(CancellaRigaDistinta(u"D'ANGOLO"_s, 2));
    EXPECT_EQ(righe(u"D'ANGOLO"_s), QStringList({u"1 C1"_s, u"2 C3"_s, u"3 C4"_s}));
    EXPECT_TRUE(CancellaRigaDistinta(u"D'ANGOLO"_s, 3));
    EXPECT_EQ(righe(u"D'ANGOLO"_s), QStringList({u"1 C1"_s, u"2 C3"_s}));
    EXPECT_EQ(righe(u"QE-MONO-01"_s).size(), 6);   // other bills untouched
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);

    EXPECT_TRUE(CancellaDistinta(u"D'ANGOLO"_s));
    EXPECT_TRUE(righe(u"D'ANGOLO"_s).isEmpty());
    EXPECT_EQ(righe(u"CAVO-SP3M"_s).size(), 2);
}

// A row inserted in the middle leaves the rows written out of order (1, 2,
// 4, 3): the gap still closes.
TEST_F(Distinte, RowsWrittenOutOfOrderCloseTheGap)
{
    // Renumbered in the order written, row 4 would become 3 while the old row 3 still holds that
    // number. The deletion has to give the same result as with rows written in order.
    for (int n : {1, 2, 4, 3})
        riga(u"D'ANGOLO"_s, n, u"C%1"_s.arg(n));
    EXPECT_TRUE(CancellaRigaDistinta(u"D'ANGOLO"_s, 2));
    EXPECT_EQ(righe(u"D'ANGOLO"_s), QStringList({u"1 C1"_s, u"2 C3"_s, u"3 C4"_s}));
    EXPECT_TRUE(CancellaRigaDistinta(u"D'ANGOLO"_s, 1));
    EXPECT_EQ(righe(u"D'ANGOLO"_s), QStringList({u"1 C3"_s, u"2 C4"_s}));
}

TEST_F(Distinte, AFailedDeletionAnswersFalse)
{
    // With the database closed both deletions fail: they answer false without throwing, show no
    // message and leave no transaction open.
    Contesto().DbAzienda.Close();
    EXPECT_FALSE(CancellaRigaDistinta(u"QE-MONO-01"_s, 2));
    EXPECT_FALSE(CancellaDistinta(u"QE-MONO-01"_s));
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Distinte, CopiesThroughTheWorkTableInOneTransaction)
{
    // Rows an earlier copy left in the work table are not copied again.
    aggiungi(u"~Tmp Duplicazione Distinta"_s, {{u"Codice distinta"_s, u"VECCHIA"_s}, {u"Numero Riga"_s, 9}});
    // The result lacks row 9 of VECCHIA, and the count of 0 below shows that this old row is
    // removed too, not just skipped. The apostrophe in the new code must survive the copy.
    EXPECT_TRUE(DuplicaDistinta(u"CAVO-SP3M"_s, u"CAVO-D'ANGOLO"_s));
    EXPECT_EQ(righe(u"CAVO-D'ANGOLO"_s), QStringList({u"1 FROR3G15"_s, u"2 SPINA-16A"_s}));
    EXPECT_EQ(righeLavoro(), 0);   // nothing is left for another station to see

    // Every column but the station's name comes along.
    dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM [Distinte basi] WHERE [Codice distinta] = 'CAVO-D''ANGOLO' "
                                         "AND [Numero Riga] = 1"_s, dao::dbOpenSnapshot);
    EXPECT_EQ(rs(u"Descrizione aggiuntiva"_s).Value(), Variant("Prolunga cablata in sede"));
    EXPECT_EQ(rs(u"Codice scheda lavorazione"_s).Value(), Variant("PROL3M"));
    EXPECT_EQ(rs(u"Data creazione"_s).Value().toDate(), QDate(2024, 11, 12));
    EXPECT_EQ(rs(u"Quantità"_s).Value(), Variant(3.0));
    rs.Close();

    // A second copy reuses the work table.
    EXPECT_TRUE(DuplicaDistinta(u"QE-MONO-01"_s, u"QE-MONO-02"_s));
    // The lists hold row numbers and components, so the replacement matters only for a component
    // whose code contains that of the source bill; the others must be equal.
    EXPECT_EQ(righe(u"QE-MONO-02"_s), righe(u"QE-MONO-01"_s).replaceInStrings(u"QE-MONO-01"_s, u"QE-MONO-02"_s));
    EXPECT_EQ(righe(u"QE-MONO-02"_s).size(), 6);
    EXPECT_EQ(righeLavoro(), 0);
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);
}

TEST_F(Distinte, ACopyOntoAnExistingBillIsUndoneWhole)
{
    // The source has rows 1 and 2 and only row 2 collides. Finding "2 GIA" alone afterwards shows
    // that row 1 of the copy did not stay either. Unlike a failed deletion, a failed copy throws.
    riga(u"NUOVA"_s, 2, u"GIA"_s);   // the copy's row 2 collides
    EXPECT_THROW(DuplicaDistinta(u"CAVO-SP3M"_s, u"NUOVA"_s), dao::DaoError);
    EXPECT_EQ(righe(u"NUOVA"_s), QStringList({u"2 GIA"_s}));
    EXPECT_EQ(righeLavoro(), 0);
    EXPECT_EQ(Contesto().WsAzienda.transactionLevel(), 0);
}

TEST_F(Distinte, AWorkTableMissingFromTheDatabaseIsMadeByTheCopy)
{
    // The first copy has to make the table, the second has to work with the one it finds.
    db.TableDefs().Delete(u"~Tmp Duplicazione Distinta"_s);
    EXPECT_TRUE(DuplicaDistinta(u"CAVO-SP3M"_s, u"COPIA1"_s));
    EXPECT_TRUE(db.TableDefs().contains(u"~Tmp Duplicazione Distinta"_s));
    EXPECT_TRUE(DuplicaDistinta(u"CAVO-SP3M"_s, u"COPIA2"_s));
    EXPECT_EQ(righe(u"COPIA1"_s).size(), 2);
    EXPECT_EQ(righe(u"COPIA2"_s).size(), 2);
    EXPECT_EQ(righeLavoro(), 0);
}

TEST(AlberoDistinta, SelectedNodesAndExpansion)
{
    // Qt needs the application object before a widget is built; this test has no company fixture.
    assicuraApplicazione();
    QTreeWidget albero;
    // Two nodes are to be selected at once.
    albero.setSelectionMode(QAbstractItemView::MultiSelection);
    auto *radice = new QTreeWidgetItem(&albero, {u"QE-MONO-01"_s});
    auto *cavo = new QTreeWidgetItem(radice, {u"CAVO-SP3M"_s});
    // A node on the third level, under parents still collapsed: the count has to go down the
    // branches and not stop at the top nodes. The tree owns the items through their parents.
    auto *spina = new QTreeWidgetItem(cavo, {u"SPINA-16A"_s});
    auto *altra = new QTreeWidgetItem(&albero, {u"KIT-LUCE-GI"_s});
    EXPECT_EQ(ContaNodiSelezionati(albero), 0);
    spina->setSelected(true);
    altra->setSelected(true);
    EXPECT_EQ(ContaNodiSelezionati(albero), 2);

    EXPECT_FALSE(radice->isExpanded());
    EspandiAlbero(albero);
    EXPECT_TRUE(radice->isExpanded());
    // The inner node is checked too, since expanding only the top level would leave it closed.
    EXPECT_TRUE(cavo->isExpanded());
}

} // namespace
