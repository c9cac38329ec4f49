// The group of numbered rows: load to the first gap, or every row for a
// window that saves it, save replacing the whole group in one transaction,
// the stamp question before any write, asked against the group as it stands
// once the write has the file; and the row delete of a bill that keeps the
// header on row 1.
#include "fixture.h"
#include "FinestraGruppo.h"
#include "FunzioniComuniDistinte.h"
#include "GruppoRighe.h"
#include "modRete.h"
#include "support/StazioneCheTieneIlFile.h"
#include <QLineEdit>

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

// Another station loads the bill this one has loaded and saves two rows of
// its own, holding the file while this one saves three: the save waits for
// the file, finds the header stamped by the other station, writes nothing
// and asks. "No" leaves the other station's rows whole; "Sì" stores this
// one's.
TEST_F(Gruppi, AnotherStationsSaveWhileThisOneWaitsForTheFileIsAskedAbout)
{
    cinqueRighe();
    StazioneCheTieneIlFile altra([volte = 0]() mutable {
        GruppoRighe g(GruppoDistinte());
        g.Carica(QStringLiteral("PROVA"), 2002, [](dao::Recordset &, int) {});
        const QString componente = QStringLiteral("ALTRA%1-").arg(++volte);
        return g.Salva(QStringLiteral("PROVA"), 2, 2002, [&](dao::Recordset &rs, int i) {
            rs(QStringLiteral("Codice componente")) = vb::Variant(componente + QString::number(i));
        });
    });
    const struct {
        int risposta;
        bool scritto;
        QStringList attese;
    } casi[] = {{forms::vbNo, false, {QStringLiteral("1:ALTRA1-0|<Null>|<Null>"), QStringLiteral("2:ALTRA1-1|<Null>|<Null>")}},
                {forms::vbYes,
                 true,
                 {QStringLiteral("1:N1|NUOVA|<Null>"), QStringLiteral("2:N2|<Null>|<Null>"), QStringLiteral("3:N3|<Null>|<Null>")}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        GruppoRighe g(GruppoDistinte());
        g.Carica(QStringLiteral("PROVA"), 77, [](dao::Recordset &, int) {});
        ASSERT_TRUE(altra.Prende());
        prompter.clear();
        prompter.answer(c.risposta);
        EXPECT_EQ(salva(g, 3), c.scritto);
        EXPECT_EQ(altra.Fine(), 0);
        EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                                 "Si desidera proseguire sovrascrivendo le variazioni?")});
        EXPECT_EQ(distinta(QStringLiteral("PROVA")), c.attese);
    }
}

TEST_F(Gruppi, LoadingReadsPastAGapAndStampsEachRow)
{
    for (int i : {0, 1, 3})
        esegui(QStringLiteral("INSERT INTO [Centri di Lavoro] ([Codice Centro], [Numero Lavorazione], [ID Lavorazione]) VALUES ('PRV', ?, ?)"),
               {i, QStringLiteral("I%1").arg(i)});
    GruppoRighe g(GruppoCentri());
    QStringList letti;
    EXPECT_EQ(g.Carica(QStringLiteral("PRV"), 42, [&](dao::Recordset &rs, int i) {
        letti << QString::number(i) + rs(QStringLiteral("ID Lavorazione")).Value().toString();
    }), 3);
    EXPECT_EQ(letti, (QStringList{QStringLiteral("0I0"), QStringLiteral("1I1"), QStringLiteral("2I3")}));
    EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), QStringLiteral("PRV"),
                    QStringLiteral("Numero Lavorazione"), {QStringLiteral("hwnd"), QStringLiteral("ClientName")}),
              (QStringList{QStringLiteral("0:42|STAZIONE1"), QStringLiteral("1:42|STAZIONE1"), QStringLiteral("3:42|STAZIONE1")}));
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

// A group whose numbers skip one (left by a statement, an import or an older
// file), or that lacks its first row: the window of each table shows every
// row of the code, and its save keeps them all, in their order, numbered
// again from the first without a gap.
TEST_F(Gruppi, EachWindowShowsAndSavesEveryRowPastAGap)
{
    articolo(QStringLiteral("GAP-DIBA"), 1);
    articolo(QStringLiteral("GAP-ORFANA"), 1);
    struct Caso {
        const char *finestra, *codice;
        Gruppo gruppo;
        QVector<int> numeri;
        const char *campo;   // the field each row is told by
    };
    const Caso casi[] = {
        {"frmCentriLavoro", "GAP", GruppoCentri(), {0, 1, 3}, "ID Lavorazione"},
        {"frmSchedeLavorazione", "GAP", GruppoSchede(), {0, 1, 2, 5}, "Codice Centro"},
        {"frmDistinteBasi", "GAP-DIBA", GruppoDistinte(), {1, 2, 3, 4, 5, 6, 8}, "Codice componente"},
        {"frmDistinteBasi", "GAP-ORFANA", GruppoDistinte(), {2, 3}, "Codice componente"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.codice);
        const bool centri = c.gruppo.tabella == QStringLiteral("Centri di Lavoro");
        const QString quantita = centri ? QStringLiteral("Quantità Lavorazione") : QStringLiteral("Quantità");
        QStringList attese;
        for (int i = 0; i < c.numeri.size(); ++i) {
            // Each row told by the number it was stored under, its quantity.
            const QString valore = c.gruppo.tabella == QStringLiteral("Distinte basi") ? QStringLiteral("CASS-503")
                                   : centri                                          ? QStringLiteral("I%1").arg(c.numeri[i])
                                                                                     : QStringLiteral("ASSEMB");
            esegui(QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4], [%5]) VALUES (?, ?, ?, ?)")
                       .arg(c.gruppo.tabella, c.gruppo.campoCodice, c.gruppo.campoNumero, QString::fromLatin1(c.campo), quantita),
                   {QString::fromLatin1(c.codice), c.numeri[i], valore, c.numeri[i]});
            attese << QStringLiteral("%1:%2|%3").arg(c.gruppo.primo + i).arg(valore).arg(c.numeri[i]);
        }
        const auto rilette = [&] {
            return righe(c.gruppo.tabella, c.gruppo.campoCodice, QString::fromLatin1(c.codice), c.gruppo.campoNumero,
                         {QString::fromLatin1(c.campo), quantita});
        };
        auto *f = apri<FinestraGruppo>(QString::fromLatin1(c.finestra));
        digita(f->CampoChiave(0), QString::fromLatin1(c.codice));
        esci(f->CampoChiave(0));
        EXPECT_EQ(f->Righe().size(), c.numeri.size());
        clicca(f->cmdNuovo);
        EXPECT_EQ(rilette(), attese);
        f->setModificato(false);
        f->Unload();
    }
}
