// The group of numbered rows: load to the first gap, save replacing the
// whole group in one transaction, the stamp question before any write; and
// the row delete of a bill that keeps the header on row 1.
#include "fixture.h"
#include "FunzioniComuniDistinte.h"
#include "GruppoRighe.h"
#include "modRete.h"

using namespace bom;

namespace {

class Gruppi : public DibaTest {
protected:
    QStringList distinta(const QString &codice)
    {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                     {QStringLiteral("Codice componente"), QStringLiteral("Descrizione aggiuntiva"),
                      QStringLiteral("Codice scheda lavorazione")});
    }
    // Five rows over "PROVA", the header on row 1.
    void cinqueRighe()
    {
        for (int i = 1; i <= 5; ++i)
            riga(QStringLiteral("PROVA"), i, QStringLiteral("C%1").arg(i), 1);
        esegui(QStringLiteral("UPDATE [Distinte basi] SET [Descrizione aggiuntiva] = 'TESTATA', [Codice scheda lavorazione] = 'QEM01' "
                              "WHERE [Codice distinta] = 'PROVA' AND [Numero Riga] = 1"));
    }
    // Saves `n` rows "N1".."Nn" with the header "NUOVA" on the first.
    bool salva(GruppoRighe &g, int n, int rottaA = -1, long hwnd = 77)
    {
        return g.Salva(QStringLiteral("PROVA"), n, hwnd, [&](dao::Recordset &rs, int i) {
            if (i == rottaA)
                throw dao::DaoError(3022, QStringLiteral("Valore duplicato"));
            if (i == 0)
                rs(QStringLiteral("Descrizione aggiuntiva")) = vb::Variant(QStringLiteral("NUOVA"));
            rs(QStringLiteral("Codice componente")) = vb::Variant(QStringLiteral("N%1").arg(i + 1));
        });
    }
};

} // namespace

TEST_F(Gruppi, ThreeRowsSavedOverFiveLeaveRowsOneToThreeWithTheHeaderOnRowOne)
{
    cinqueRighe();
    GruppoRighe g(GruppoDistinte());
    ASSERT_TRUE(salva(g, 3));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:N1|NUOVA|<Null>"), QStringLiteral("2:N2|<Null>|<Null>"), QStringLiteral("3:N3|<Null>|<Null>")}));
    QStringList letti;
    EXPECT_EQ(g.Carica(QStringLiteral("PROVA"), 0, [&](dao::Recordset &rs, int i) {
        letti << QString::number(i) + rs(QStringLiteral("Codice componente")).Value().toString();
    }), 3);
    EXPECT_EQ(letti, (QStringList{QStringLiteral("0N1"), QStringLiteral("1N2"), QStringLiteral("2N3")}));
}

TEST_F(Gruppi, AFailureAtTheSecondRowLeavesTheStoredGroupAsItWas)
{
    cinqueRighe();
    const QStringList prima = distinta(QStringLiteral("PROVA"));
    GruppoRighe g(GruppoDistinte());
    EXPECT_THROW(salva(g, 3, 1), dao::DaoError);
    EXPECT_EQ(distinta(QStringLiteral("PROVA")), prima);
    // The table works on afterwards.
    EXPECT_TRUE(salva(g, 2));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")).size(), 2);
}

TEST_F(Gruppi, ARefusedStampQuestionWritesNothing)
{
    cinqueRighe();
    esegui(QStringLiteral("UPDATE [Distinte basi] SET hwnd = 5, ClientName = 'ALTRA' WHERE [Codice distinta] = 'PROVA'"));
    const QStringList prima = distinta(QStringLiteral("PROVA"));
    GruppoRighe g(GruppoDistinte());
    prompter.answer(forms::vbNo);
    EXPECT_FALSE(salva(g, 2));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")), prima);
    ASSERT_EQ(prompter.shown.size(), 1);
}

TEST_F(Gruppi, LoadingStopsAtTheFirstGapAndStampsEachRow)
{
    for (int i : {0, 1, 3})
        esegui(QStringLiteral("INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [ID Lavorazione]) VALUES ('PRV', ?, ?)"),
               {i, QStringLiteral("I%1").arg(i)});
    GruppoRighe g(GruppoCentri());
    EXPECT_EQ(g.Carica(QStringLiteral("PRV"), 42, [](dao::Recordset &, int) {}), 2);
    EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("PRV"),
                    QStringLiteral("Numero Lavorazione"), {QStringLiteral("hwnd"), QStringLiteral("ClientName")}),
              (QStringList{QStringLiteral("0:42|STAZIONE1"), QStringLiteral("1:42|STAZIONE1"), QStringLiteral("3:<Null>|<Null>")}));
    EXPECT_TRUE(g.Esiste(QStringLiteral("prv")));
    EXPECT_EQ(g.Cancella(QStringLiteral("PRV")), 3);
    EXPECT_FALSE(g.Esiste(QStringLiteral("PRV")));
}

TEST_F(Gruppi, DeletingRowOneOfABillMovesItsHeaderToTheNewRowOne)
{
    cinqueRighe();
    ASSERT_TRUE(FunzioniComuni::CancellaRigaDistinta(QStringLiteral("PROVA"), 1));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:C2|TESTATA|QEM01"), QStringLiteral("2:C3|<Null>|<Null>"),
                           QStringLiteral("3:C4|<Null>|<Null>"), QStringLiteral("4:C5|<Null>|<Null>")}));
    // Another row leaves the header where it is.
    ASSERT_TRUE(FunzioniComuni::CancellaRigaDistinta(QStringLiteral("PROVA"), 3));
    EXPECT_EQ(distinta(QStringLiteral("PROVA")),
              (QStringList{QStringLiteral("1:C2|TESTATA|QEM01"), QStringLiteral("2:C3|<Null>|<Null>"),
                           QStringLiteral("3:C5|<Null>|<Null>")}));
}
