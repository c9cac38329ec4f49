// The work centres and work cycles windows driven as a user drives them:
// lines entered with their checks, saved as a renumbered group, a cycle step
// whose centre line is gone, stepping across groups.
#include "fixture.h"
#include "BoxNumerico.h"
#include "frmCentriLavoro.h"
#include "frmSchedeLavorazione.h"
#include <QListWidget>
#include <QPushButton>

namespace {

class CentriSchede : public DibaTest {
protected:
    frmCentriLavoro *centri(const QString &codice)
    {
        auto *f = apri<frmCentriLavoro>(QStringLiteral("frmCentriLavoro"));
        digita(f->txtCodCentro, codice);
        esci(f->txtCodCentro);
        return f;
    }
    static void lavorazione(frmCentriLavoro *f, const QString &id, const QString &tipo, const QString &costo)
    {
        digita(f->txtNumCentro, id);
        digita(f->txtTipoCentro, tipo);
        f->txtCostoCentro->setText(costo);
        clicca(f->cmdIns);
    }
    static QListWidget *lista(QWidget *f, const char *nome) { return f->findChild<QListWidget *>(QLatin1String(nome)); }
    QStringList centro(const QString &codice)
    {
        return righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                     {QStringLiteral("ID Lavorazione"), QStringLiteral("Descrizione Centro"), QStringLiteral("Costo Lavorazione")});
    }
};

} // namespace

TEST_F(CentriSchede, AnIdUsedTwiceInACentreIsRefused)
{
    frmCentriLavoro *f = centri(QStringLiteral("nuovo"));
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("NUOVO"));
    EXPECT_FALSE(f->cmdCancella->isEnabled());
    digita(f->txtDesCentro, QStringLiteral("REPARTO NUOVO"));
    lavorazione(f, QStringLiteral("a"), QStringLiteral("Taglio"), QStringLiteral("12,5"));
    ASSERT_EQ(lista(f, "lstCentro")->count(), 1);
    EXPECT_EQ(lista(f, "lstCentro")->item(0)->text().left(8), QStringLiteral("A  Tagli"));
    prompter.clear();
    lavorazione(f, QStringLiteral("A"), QStringLiteral("Altro"), QStringLiteral("1"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("ID già utilizzato.")});
    EXPECT_EQ(lista(f, "lstCentro")->count(), 1);
    prompter.clear();
    digita(f->txtNumCentro, QString());
    clicca(f->cmdIns);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio!")});
}

TEST_F(CentriSchede, ACentreSavedRemovedOfItsFirstLineKeepsOneRowNumberedZero)
{
    frmCentriLavoro *f = centri(QStringLiteral("NUOVO"));
    digita(f->txtDesCentro, QStringLiteral("REPARTO NUOVO"));
    lavorazione(f, QStringLiteral("A"), QStringLiteral("Taglio"), QStringLiteral("12,5"));
    lavorazione(f, QStringLiteral("B"), QStringLiteral("Piega"), QStringLiteral("7"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(centro(QStringLiteral("NUOVO")),
              (QStringList{QStringLiteral("0:A|REPARTO NUOVO|12,5"), QStringLiteral("1:B|REPARTO NUOVO|7")}));
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    ASSERT_EQ(lista(f, "lstCentro")->count(), 2);
    lista(f, "lstCentro")->setCurrentRow(0);
    clicca(f->cmdCanc);
    clicca(f->cmdNuovo);
    EXPECT_EQ(centro(QStringLiteral("NUOVO")), QStringList{QStringLiteral("0:B|REPARTO NUOVO|7")});
    // A centre without lines is not saved.
    digita(f->txtCodCentro, QStringLiteral("NUOVO"));
    esci(f->txtCodCentro);
    lista(f, "lstCentro")->setCurrentRow(0);
    clicca(f->cmdCanc);
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Inserire almeno un rigo nella tabella")});
    EXPECT_EQ(centro(QStringLiteral("NUOVO")).size(), 1);
}

// A cost or a quantity typed into a centre's line goes into the list and the
// file as typed, without its thousands separators when only they take it
// past its column, or is refused: never cut to the first characters of its
// text. One that a statement stored too long for the column refuses the load.
TEST_F(CentriSchede, ATypedCostOrQuantityIsStoredWholeOrRefused)
{
    struct Caso {
        const char *costo, *quantita;
        const char *colonne;   // 35-63 of the line; nullptr: refused
        const char *salvati;
    };
    const Caso casi[] = {
        {"123456789012,34", "1", nullptr, nullptr},
        {"12,5", "1234567890123,5", nullptr, nullptr},
        {"12345678901,23", "1234567890,5", "12345678901,23 1234567890,500", "12345678901,23|1234567890,5"},
        {"99999999999999", "2", "99999999999999          2,000", "99999999999999|2"},
        {"1234,5", "0", "      1.234,50          0,000", "1234,5|0"},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.costo) + " / " + c.quantita);
        const QString codice = QStringLiteral("OVF%1").arg(++n);
        frmCentriLavoro *f = centri(codice);
        digita(f->txtDesCentro, QStringLiteral("CENTRO ") + codice);
        digita(f->txtNumCentro, QStringLiteral("A"));
        digita(f->txtTipoCentro, QStringLiteral("Taglio"));
        digita(f->txtCostoCentro->txtValuta(), QString::fromLatin1(c.costo));
        digita(f->txtProgQuantità->txtValuta(), QString::fromLatin1(c.quantita));
        prompter.clear();
        clicca(f->cmdIns);
        if (!c.colonne) {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].prompt, QStringLiteral("Errore di OVERFLOW!"));
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Centri di lavoro - Comando Inserimento"));
            EXPECT_EQ(lista(f, "lstCentro")->count(), 0);
            f->setModificato(false);
            f->Unload();
            continue;
        }
        ASSERT_EQ(lista(f, "lstCentro")->count(), 1) << prompter.prompts().join(u'|').toStdString();
        EXPECT_EQ(lista(f, "lstCentro")->item(0)->text().mid(34), QString::fromLatin1(c.colonne));
        clicca(f->cmdNuovo);
        EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                        {QStringLiteral("Costo Lavorazione"), QStringLiteral("Quantità Lavorazione")}),
                  QStringList{QStringLiteral("0:") + QString::fromLatin1(c.salvati)});
        // Loaded and saved again, the numbers stay.
        digita(f->txtCodCentro, codice);
        esci(f->txtCodCentro);
        digita(f->txtDesCentro, QStringLiteral("RIVISTO"));
        clicca(f->cmdNuovo);
        EXPECT_EQ(righe(QStringLiteral("Centri di Lavoro"), QStringLiteral("Codice Centro"), codice, QStringLiteral("Numero Lavorazione"),
                        {QStringLiteral("Costo Lavorazione"), QStringLiteral("Quantità Lavorazione")}),
                  QStringList{QStringLiteral("0:") + QString::fromLatin1(c.salvati)});
        f->Unload();
    }
    // A cost no column holds, stored by a statement: the centre is not loaded, and nothing is written.
    esegui(QStringLiteral("UPDATE [Centri di Lavoro] SET [Costo Lavorazione] = 1E15 WHERE [Codice Centro] = 'OVF3'"));
    prompter.clear();
    frmCentriLavoro *f = centri(QStringLiteral("OVF3"));
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Errore non gestito. Codice:6")});
    EXPECT_EQ(lista(f, "lstCentro")->count(), 0);
    EXPECT_TRUE(f->txtCodCentro->isEnabled()) << "back on the key";
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(centro(QStringLiteral("OVF3")).size(), 1);
}

TEST_F(CentriSchede, SteppingPastEitherEndBeepsAndKeepsTheGroup)
{
    frmCentriLavoro *f = centri(QStringLiteral("IMBALL"));
    ASSERT_EQ(lista(f, "lstCentro")->count(), 2);
    prompter.clear();
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("IMBALL"));
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("ASSEMB"));
    EXPECT_EQ(lista(f, "lstCentro")->count(), 3);
    EXPECT_EQ(f->txtDesCentro->text(), QStringLiteral("REPARTO ASSEMBLAGGIO"));
    clicca(f->cmdPre);
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("ASSEMB"));
    clicca(f->cmdSuc);
    EXPECT_EQ(f->txtCodCentro->text(), QStringLiteral("IMBALL"));
}

TEST_F(CentriSchede, AStepWhoseCentreLineWasDeletedLoadsBlankAndSavesUnchanged)
{
    esegui(QStringLiteral("DELETE FROM [Centri di Lavoro] WHERE [Codice Centro] = 'ASSEMB' AND [ID Lavorazione] = 'CB'"));
    auto *f = apri<frmSchedeLavorazione>(QStringLiteral("frmSchedeLavorazione"));
    digita(f->txtCodLavorazione, QStringLiteral("QEM01"));
    esci(f->txtCodLavorazione);
    QListWidget *l = lista(f, "lstLavorazione");
    ASSERT_EQ(l->count(), 4);
    EXPECT_EQ(l->item(0)->text(),
              QStringLiteral("ASSEMB REPARTO ASSEMBLAGGIO           OR MO         28,000          0,500"));
    EXPECT_EQ(l->item(1)->text(),
              QStringLiteral("ASSEMB                                   CB                         0,750"));
    EXPECT_EQ(f->txtDataCreazione->text(), QStringLiteral("11/11/2024"));
    EXPECT_EQ(f->txtDataFineValidità->displayText(), QStringLiteral("__/__/____"));
    digita(f->txtDesLavorazione, QStringLiteral("CICLO RIVISTO"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("Schede di Lavorazione"), QStringLiteral("Codice Scheda"), QStringLiteral("QEM01"),
                    QStringLiteral("Numero Riga"),
                    {QStringLiteral("Descrizione Scheda"), QStringLiteral("Codice Centro"), QStringLiteral("ID Lavorazione"),
                     QStringLiteral("Quantità"), QStringLiteral("Fine validità")}),
              (QStringList{QStringLiteral("0:CICLO RIVISTO|ASSEMB|MO|0,5|<Null>"), QStringLiteral("1:<Null>|ASSEMB|CB|0,75|<Null>"),
                           QStringLiteral("2:<Null>|ASSEMB|CO|0,25|<Null>"), QStringLiteral("3:<Null>|IMBALL|IM|0,1|<Null>")}));
}

TEST_F(CentriSchede, AStepTakesItsCentreAndCostFromTheCentreLine)
{
    auto *f = apri<frmSchedeLavorazione>(QStringLiteral("frmSchedeLavorazione"));
    digita(f->txtCodLavorazione, QStringLiteral("NUOVA"));
    esci(f->txtCodLavorazione);
    digita(f->txtCodCentro, QStringLiteral("assemb"));
    esci(f->txtCodCentro);
    EXPECT_EQ(f->txtDesCentro->text(), QStringLiteral("REPARTO ASSEMBLAGGIO"));
    digita(f->txtIDLavorazione, QStringLiteral("co"));
    esci(f->txtIDLavorazione);
    EXPECT_EQ(f->txtCostoLavorazione->text(), QStringLiteral("35,000"));
    prompter.clear();
    digita(f->txtIDLavorazione, QStringLiteral("ZZ"));
    esci(f->txtIDLavorazione);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Non in archivio.")});
    EXPECT_TRUE(f->txtCostoLavorazione->text().isEmpty());
    digita(f->txtIDLavorazione, QString());
    prompter.clear();
    digita(f->txtCodCentro, QStringLiteral("NOCEN"));
    esci(f->txtCodCentro);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Codice non in archivio!")});
}
