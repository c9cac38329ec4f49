// The explosion walk over one small structure with each window's variant,
// the level limit on a bill that contains itself, the unit cost of a node by
// valuation type, the loop check of a new component, and a bill of half a
// million nodes walked while another station saves.
#include "fixture.h"
#include "Esplosione.h"
#include "modRete.h"
#include "support/Processo.h"
#include "support/SalvataggioAltrove.h"

using namespace bom;

namespace {

// Records each node as "kind level code quantity valuation".
class Registratore : public VisitatoreEsplosione {
public:
    int Visita(const NodoEsploso &n) override
    {
        nodi << QStringLiteral("%1 %2 %3 %4 %5").arg(n.tipo).arg(n.livello).arg(n.codice).arg(n.quantita).arg(n.tipoValorizzazione);
        massimo = std::max(massimo, n.livello);
        return int(nodi.size());
    }
    QStringList nodi;
    int massimo = 0;
};

// W-A: rows 1, 2 and 4 (row 2 with a Null quantity; every variant reads past
// the gap); W-B, typed "U", holds
// W-C and W-D, whose row says "Solo articolo" though W-D has a bill (W-E).
// W-L1 and W-L2 contain each other.
class Esplosioni : public DibaTest {
protected:
    Esplosioni()
    {
        riga(QStringLiteral("W-A"), 1, QStringLiteral("W-B"), 2, QStringLiteral("U"));
        riga(QStringLiteral("W-A"), 2, QStringLiteral("W-X"), vb::Variant::null());
        riga(QStringLiteral("W-A"), 4, QStringLiteral("W-Y"), 1);
        riga(QStringLiteral("W-B"), 1, QStringLiteral("W-C"), 3);
        riga(QStringLiteral("W-B"), 2, QStringLiteral("W-D"), 1, QStringLiteral("S"), QStringLiteral("N"));
        riga(QStringLiteral("W-D"), 1, QStringLiteral("W-E"), 1);
        riga(QStringLiteral("W-L1"), 1, QStringLiteral("W-L2"), 1);
        riga(QStringLiteral("W-L2"), 1, QStringLiteral("W-L1"), 1);
    }
};

} // namespace

TEST_F(Esplosioni, EachWindowsVariantWalksTheSameStructureItsOwnWay)
{
    struct Caso {
        const char *finestra;
        VarianteEsplosione variante;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"tree editor: past the gap, Null is 0, the N row a leaf, types as received", VarianteManipolazione(),
         {"S 0 W-A 1 ", "S 1 W-B 2 U", "C 2 W-C 6 S", "C 2 W-D 2 S", "C 1 W-X 0 S", "C 1 W-Y 1 S"}},
        {"valuation: the semi-finished row's types hold below it, so W-D is exploded", VarianteValorizzazione(),
         {"S 0 W-A 1 ", "S 1 W-B 2 U", "C 2 W-C 6 U", "S 2 W-D 2 U", "C 3 W-E 2 U", "C 1 W-X 0 S", "C 1 W-Y 1 S"}},
        {"production load: as the valuation", VarianteCaricoProduzione(),
         {"S 0 W-A 1 ", "S 1 W-B 2 U", "C 2 W-C 6 U", "S 2 W-D 2 U", "C 3 W-E 2 U", "C 1 W-X 0 S", "C 1 W-Y 1 S"}},
        {"requirements: the N row an S node without components", VarianteFabbisogno(),
         {"S 0 W-A 1 ", "S 1 W-B 2 U", "C 2 W-C 6 S", "S 2 W-D 2 S", "C 1 W-X 0 S", "C 1 W-Y 1 S"}},
        {"print: no root, Null quantity 1, N not tested", VarianteStampa(),
         {"S 1 W-B 2 U", "C 2 W-C 6 S", "S 2 W-D 2 S", "C 3 W-E 2 S", "C 1 W-X 1 S", "C 1 W-Y 1 S"}},
    };
    for (const Caso &c : casi) {
        Registratore r;
        const EsitoEsplosione e = Esplodi(QStringLiteral("W-A"), c.variante, r);
        EXPECT_FALSE(e.fallita) << c.finestra;
        EXPECT_EQ(r.nodi, c.attesi) << c.finestra;
        EXPECT_EQ(e.nodi, r.nodi.size()) << c.finestra;
    }
    EXPECT_EQ(prompter.beeps, 0);
}

TEST_F(Esplosioni, QuantitiesMultiplyDownAndForcedTypesReplaceTheRows)
{
    Registratore r;
    Esplodi(QStringLiteral("W-B"), VarianteManipolazione(), r, 5, QStringLiteral("M"), QStringLiteral("S"));
    // The forced discharge "S" replaces W-D's "N": exploded.
    EXPECT_EQ(r.nodi, (QStringList{"S 0 W-B 5 M", "C 1 W-C 15 M", "S 1 W-D 5 M", "C 2 W-E 5 M"}));
    Registratore foglia;
    Esplodi(QStringLiteral("W-E"), VarianteManipolazione(), foglia);
    EXPECT_EQ(foglia.nodi, (QStringList{"C 0 W-E 1 "}));
}

TEST_F(Esplosioni, ABillThatContainsItselfEndsAsAFailureAtTheLevelLimit)
{
    struct Caso {
        VarianteEsplosione variante;
        int livello;
    };
    for (const Caso &c : {Caso{VarianteManipolazione(), 5001}, Caso{VarianteValorizzazione(), 3001}}) {
        prompter.clear();
        Registratore r;
        const EsitoEsplosione e = Esplodi(QStringLiteral("W-L1"), c.variante, r);
        EXPECT_TRUE(e.fallita);
        EXPECT_EQ(e.errore, 28);
        EXPECT_EQ(r.massimo, c.livello);
        EXPECT_EQ(prompter.beeps, 1);
    }
    // The print has no handler of its own: the error reaches its command.
    Registratore r;
    try {
        Esplodi(QStringLiteral("W-L1"), VarianteStampa(), r);
        ADD_FAILURE() << "no error";
    } catch (const vb::Errore &e) {
        EXPECT_EQ(e.Number(), 28);
    }
}

TEST_F(Esplosioni, ALoopIsFoundThroughAnyLevel)
{
    EXPECT_TRUE(FormaCiclo(QStringLiteral("W-A"), QStringLiteral("w-a ")));   // the bill itself
    EXPECT_TRUE(FormaCiclo(QStringLiteral("W-D"), QStringLiteral("W-A")));    // W-A > W-B > W-D
    EXPECT_TRUE(FormaCiclo(QStringLiteral("W-L1"), QStringLiteral("W-L2")));
    EXPECT_FALSE(FormaCiclo(QStringLiteral("W-A"), QStringLiteral("W-D")));
    EXPECT_FALSE(FormaCiclo(QStringLiteral("W-A"), QStringLiteral("W-NESSUNO")));
    EXPECT_FALSE(FormaCiclo(QStringLiteral("W-A"), QStringLiteral("-D")));
}

TEST_F(Esplosioni, TheUnitCostOfANodeFollowsItsValuationType)
{
    esegui(QStringLiteral("INSERT INTO [Anagrafica Articoli] ([Codice Articolo], [Descrizione articolo], [Unità di Misura], "
                          "[Costo Standard], [Ultimo costo acquisto], [Codice Fornitore 1], [Importo Ultimo Acquisto 1]) "
                          "VALUES ('W-ART', 'ARTICOLO W', 'KG', 10, 12, '', 14)"));
    esegui(QStringLiteral("INSERT INTO [Prezzi Di Listino] ([Codice Articolo], [Numero Listino], [Prezzo]) VALUES ('W-ART', '01', 20)"));
    CostiNodi costi;
    struct Caso {
        const char *tipo;
        double costo;
    };
    for (const Caso &c : {Caso{"S", 10}, Caso{"U", 12}, Caso{"F", 0}, Caso{"01", 20}, Caso{"02", 0}, Caso{"", 0}, Caso{"M", 0}}) {
        const ArticoloNodo a = costi.Leggi(QStringLiteral("W-ART "), QString::fromLatin1(c.tipo));
        EXPECT_TRUE(a.esiste);
        EXPECT_DOUBLE_EQ(a.costo, c.costo) << c.tipo;
        EXPECT_EQ(a.um, QStringLiteral("KG"));
    }
    esegui(QStringLiteral("UPDATE [Anagrafica Articoli] SET [Codice Fornitore 1] = '000001' WHERE [Codice Articolo] = 'W-ART'"));
    EXPECT_DOUBLE_EQ(costi.Leggi(QStringLiteral("W-ART"), QStringLiteral("F")).costo, 14);
    const ArticoloNodo manca = costi.Leggi(QStringLiteral("W-NESSUNO"), QStringLiteral("S"));
    EXPECT_FALSE(manca.esiste);
    EXPECT_EQ(manca.descrizione, QStringLiteral("Articolo non codificato..."));
    EXPECT_EQ(manca.um, QStringLiteral("NR"));
    EXPECT_EQ(manca.costo, 0);
}

// A bill of 505,051 nodes (50 rows of a bill of 100 rows of a bill of 100
// leaves): another station, a process of its own, asked to save as the walk
// hands over its thousandth node, saves within the second it waits, the walk
// letting the file go between its blocks of reads; every node is visited.
TEST_F(Esplosioni, HalfAMillionNodesLetAnotherStationSaveWithinASecond)
{
    modRete::InUnaTransazione([](dao::Database &) {
        for (int n = 1; n <= 100; ++n) {
            if (n <= 50)
                riga(QStringLiteral("ZG1"), n, QStringLiteral("ZG2"), 1);
            riga(QStringLiteral("ZG2"), n, QStringLiteral("ZG3"), 1);
            riga(QStringLiteral("ZG3"), n, QStringLiteral("ZG4"), 1, QStringLiteral("S"), QStringLiteral("N"));
        }
    });
    SalvataggioAltrove altra(
        {QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Codice componente]) VALUES ('ZG9', 1, 'ZG4')")}, 1000);
    struct Contatore : VisitatoreEsplosione {
        AltraStazione &altra;
        explicit Contatore(AltraStazione &a) : altra(a) {}
        int Visita(const NodoEsploso &) override
        {
            if (++nodi == 1000)
                chiesto = altra.chiedi();
            return nodi;
        }
        int nodi = 0;
        bool chiesto = false;
    } contatore(altra);
    const EsitoEsplosione e = Esplodi(QStringLiteral("ZG1"), VarianteManipolazione(), contatore);
    EXPECT_FALSE(e.fallita);
    EXPECT_EQ(e.nodi, 1 + 50 + 50 * 100 + 50 * 100 * 100);
    ASSERT_TRUE(contatore.chiesto);
    EXPECT_GE(altra.risposta(), 0) << "the other station's save was refused after a second";
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("ZG9"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Codice componente")}),
              QStringList{QStringLiteral("1:ZG4")});
}
