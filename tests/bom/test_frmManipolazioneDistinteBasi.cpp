// The tree editor: the tree and its node objects, the value of the bill,
// forced types, rows deleted and added through the component dialog, the
// header kept when row 1 of a sub-bill goes; and the component dialog alone.
#include "fixture.h"
#include "BoxNumerico.h"
#include "frmComponenteDiba.h"
#include "frmManipolazioneDistinteBasi.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

// T-A has 2 of T-B (standard cost 10) and 1 of T-C; T-C has 3 of T-D
// (standard cost 5) and its own standard cost is 4; T-A's is 7. Every row is
// typed "U", a cost none of them has.
class Albero : public DibaTest {
protected:
    Albero()
    {
        articolo(QStringLiteral("T-A"), 7, QStringLiteral("PRODOTTO FINITO"));
        articolo(QStringLiteral("T-B"), 10);
        articolo(QStringLiteral("T-C"), 4);
        articolo(QStringLiteral("T-D"), 5);
        riga(QStringLiteral("T-A"), 1, QStringLiteral("T-B"), 2, QStringLiteral("U"));
        riga(QStringLiteral("T-A"), 2, QStringLiteral("T-C"), 1, QStringLiteral("U"));
        riga(QStringLiteral("T-C"), 1, QStringLiteral("T-D"), 3, QStringLiteral("U"));
    }
    frmManipolazioneDistinteBasi *albero(const QString &codice)
    {
        auto *f = apri<frmManipolazioneDistinteBasi>(QStringLiteral("frmManipolazioneDistinteBasi"));
        digita(f->txtCodiceDistinta, codice);
        esci(f->txtCodiceDistinta);
        return f;
    }
    // The nodes as "kind level code quantity".
    static QStringList nodi(frmManipolazioneDistinteBasi *f)
    {
        QStringList r;
        for (int i = 1; i <= f->Nodi().Count(); ++i) {
            const clsArticolo *n = f->Nodi().Item(i);
            r << QStringLiteral("%1 %2 %3 %4").arg(n->TipoComponente, n->Livello.toString(), n->Codice).arg(n->Quantità);
        }
        return r;
    }
    static void seleziona(frmManipolazioneDistinteBasi *f, int indice) { f->trwDiba->setCurrentItem(f->NodoAlbero(indice)); }
    QStringList distinta(const QString &codice)
    {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                     {QStringLiteral("Codice componente"), QStringLiteral("Codice scheda lavorazione")});
    }
    // The component dialog of node `indice`, opened by its access key
    // (Alt+I to add under the node, Alt+V to change its row) from the tree.
    static frmComponenteDiba *componente(frmManipolazioneDistinteBasi *f, int indice, Qt::Key tasto)
    {
        seleziona(f, indice);
        f->trwDiba->setFocus();
        premiAlt(f->trwDiba, tasto);
        return dynamic_cast<frmComponenteDiba *>(forms::TrovaForm(QStringLiteral("frmComponenteDiba")));
    }
    static void premiAlt(QWidget *w, Qt::Key tasto)
    {
        QTest::keyClick(w, tasto, Qt::AltModifier);
        QApplication::processEvents();
    }
    static QMdiSubWindow *cornice(frmManipolazioneDistinteBasi *f) { return qobject_cast<QMdiSubWindow *>(f->parentWidget()); }
    // The window in front and its tree, with the focus, on `indice`; its row buttons back.
    void davanti(frmManipolazioneDistinteBasi *f, int indice)
    {
        EXPECT_EQ(principale->mdiArea->activeSubWindow(), cornice(f));
        EXPECT_EQ(QApplication::focusWidget(), f->trwDiba);
        EXPECT_EQ(f->trwDiba->currentItem(), f->NodoAlbero(indice));
        // The property list shows the current node.
        ASSERT_GE(f->lsvDiba->topLevelItemCount(), 2);
        EXPECT_EQ(f->lsvDiba->topLevelItem(1)->text(1), f->Nodi().Item(indice)->Codice);
        EXPECT_TRUE(f->cmdVar->isEnabled());
    }
    // Row `n` of a bill: its component and its three types.
    QString tipi(const QString &codice, int n)
    {
        return righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), codice, QStringLiteral("Numero Riga"),
                     {QStringLiteral("Codice componente"), QStringLiteral("Quantità"), QStringLiteral("Tipo valorizzazione"),
                      QStringLiteral("Tipo scarico"), QStringLiteral("Sfrido")})
            .value(n - 1);
    }
};

} // namespace

TEST_F(Albero, TheBillIsValuedLevelByLevelWithTheForcedType)
{
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("t-a"));
    EXPECT_EQ(nodi(f), (QStringList{"S 0 T-A 1", "C 1 T-B 2", "S 1 T-C 1", "C 2 T-D 3"}));
    EXPECT_EQ(f->trwDiba->topLevelItem(0)->text(0), QStringLiteral("T-A - Prodotto finito"));
    EXPECT_EQ(f->Nodi().Item(QStringLiteral("4Key"))->Codice, QStringLiteral("T-D"));
    EXPECT_EQ(f->txtValoreDiba->text(), QStringLiteral("0,00"));   // nothing has a last cost
    f->cmbTipoValorizzazione->setCurrentIndex(1);   // "Costo standard"
    f->RicalcolaStrutturaDiba();
    EXPECT_DOUBLE_EQ(f->Nodi().Item(QStringLiteral("3Key"))->PrezzoUnitario.toDouble(), 19);
    EXPECT_DOUBLE_EQ(f->Nodi().Item(1)->PrezzoUnitario.toDouble(), 2 * 10 + 19 + 7);
    EXPECT_EQ(f->txtValoreDiba->text(), QStringLiteral("46,00"));
    EXPECT_FALSE(f->UltimaEsplosione().fallita);
    // The clicked node's properties.
    f->trwDiba_NodeClick(f->NodoAlbero(3));
    ASSERT_EQ(f->lsvDiba->topLevelItemCount(), 10);
    EXPECT_EQ(f->lsvDiba->topLevelItem(0)->text(1), QStringLiteral("1 - 2"));
    EXPECT_EQ(f->lsvDiba->topLevelItem(7)->text(0), QStringLiteral("Costo un.lavor."));
    EXPECT_EQ(f->lsvDiba->topLevelItem(7)->text(1), QStringLiteral("4,00"));
    EXPECT_EQ(f->lsvDiba->topLevelItem(9)->text(1), QStringLiteral("23,00"));
    // "Solo articolo" forced: only the root's direct components, all leaves.
    f->cmbTipoScarico->setCurrentIndex(2);
    f->RicalcolaStrutturaDiba();
    EXPECT_EQ(nodi(f), (QStringList{"S 0 T-A 1", "C 1 T-B 2", "C 1 T-C 1"}));
}

TEST_F(Albero, DeletingARowRenumbersTheOthersAndTheRootCannotGo)
{
    articolo(QStringLiteral("T-P"), 1);
    for (int i = 1; i <= 5; ++i)
        riga(QStringLiteral("T-P"), i, QStringLiteral("T-%1").arg(QChar(u'A' + i)), 1);
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-P"));
    ASSERT_EQ(f->Nodi().Count(), 7);   // T-C is a bill of its own
    seleziona(f, 3);                   // row 2, T-C
    prompter.clear();
    clicca(f->cmdCanc);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(distinta(QStringLiteral("T-P")),
              (QStringList{"1:T-B|<Null>", "2:T-D|<Null>", "3:T-E|<Null>", "4:T-F|<Null>"}));
    EXPECT_EQ(f->Nodi().Count(), 5);
    seleziona(f, 1);
    clicca(f->cmdCanc);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile eliminare il padre.")});
    EXPECT_EQ(distinta(QStringLiteral("T-P")).size(), 4);
}

TEST_F(Albero, DeletingRowOneOfASubBillKeepsItsHeader)
{
    riga(QStringLiteral("T-C"), 2, QStringLiteral("T-B"), 1);
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Codice scheda lavorazione] = 'QEM01' WHERE [Codice distinta] = 'T-C' "
                          "AND [Numero Riga] = 1"));
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-A"));
    ASSERT_EQ(f->Nodi().Item(4)->Codice, QStringLiteral("T-D"));
    seleziona(f, 4);
    clicca(f->cmdCanc);
    EXPECT_EQ(distinta(QStringLiteral("T-C")), QStringList{"1:T-B|QEM01"});
}

TEST_F(Albero, AddingUnderALeafMakesItABill)
{
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-A"));
    seleziona(f, 2);   // T-B, a leaf
    clicca(f->cmdIns);
    auto *d = dynamic_cast<frmComponenteDiba *>(forms::TrovaForm(QStringLiteral("frmComponenteDiba")));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(f->cmdIns->isEnabled());
    EXPECT_EQ(d->txtCodiceDistinta->text(), QStringLiteral("T-B"));
    EXPECT_EQ(d->txtRigo->text(), QStringLiteral("1"));
    prompter.clear();
    d->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Campo obbligatorio.")});
    d->componente->txtCodComponente->setText(QStringLiteral("T-A"));
    EXPECT_FALSE(d->componente->txtCodComponente_LostFocus());
    EXPECT_EQ(prompter.prompts().last(), QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!"));
    d->componente->txtCodComponente->setText(QStringLiteral("T-D"));
    EXPECT_TRUE(d->componente->txtCodComponente_LostFocus());
    d->componente->txtQuantità->setText(QStringLiteral("4"));
    // Another station then puts T-B into T-D's bill: OK checks again in the
    // save's transaction, refuses with the same message and writes nothing.
    riga(QStringLiteral("T-D"), 1, QStringLiteral("T-B"), 1);
    prompter.clear();
    d->cmdOk_Click();
    QApplication::processEvents();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!")});
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), d);
    EXPECT_TRUE(distinta(QStringLiteral("T-B")).isEmpty());
    esegui(QStringLiteral("DELETE FROM [Distinte basi] WHERE [Codice distinta] = 'T-D'"));
    d->cmdOk_Click();
    QApplication::processEvents();
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
    EXPECT_TRUE(f->cmdIns->isEnabled());
    EXPECT_EQ(distinta(QStringLiteral("T-B")), QStringList{"1:T-D|<Null>"});
    EXPECT_EQ(nodi(f), (QStringList{"S 0 T-A 1", "S 1 T-B 2", "C 2 T-D 8", "S 1 T-C 1", "C 2 T-D 3"}));
}

TEST_F(Albero, TheHeaderSavesOnRowOneAndAnEmptyTreeIsRefused)
{
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-C"));
    digita(f->txtDescrizioneAggiuntiva, QStringLiteral("SEMILAVORATO"));
    clicca(f->cmdNuovo);
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("T-C"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Descrizione aggiuntiva"), QStringLiteral("hwnd")}),
              QStringList{"1:SEMILAVORATO|<Null>"});
    f = albero(QStringLiteral("T-D"));
    EXPECT_EQ(nodi(f), QStringList{"C 0 T-D 1"});
    digita(f->txtDescrizioneAggiuntiva, QStringLiteral("NULLA"));
    prompter.clear();
    clicca(f->cmdNuovo);
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Devi inserire almeno una componente nella distinta.")});
}

TEST_F(Albero, ALoopEndsAsAFailureWithTheNodesMadeSoFar)
{
    riga(QStringLiteral("T-D"), 1, QStringLiteral("T-C"), 1);   // written behind the checks
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-C"));
    EXPECT_TRUE(f->UltimaEsplosione().fallita);
    EXPECT_EQ(f->Nodi().Count(), 5002);
    EXPECT_EQ(f->UltimaEsplosione().errore, 28);
    EXPECT_GE(prompter.beeps, 1);
    // Three of each other at every level: no amount holds the quantities, no value is shown.
    EXPECT_TRUE(f->txtValoreDiba->text().isEmpty());
}

TEST_F(Albero, TheComponentDialogOpensNullCodesOnTheirFirstEntries)
{
    esegui(QStringLiteral("INSERT INTO [Distinte basi] ([Codice distinta], [Numero Riga], [Codice componente], [Quantità]) "
                          "VALUES ('T-A', 3, 'T-D', 1)"));
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = 'F', [Tipo scarico] = 'N', [Sfrido] = 'S' "
                          "WHERE [Codice distinta] = 'T-A' AND [Numero Riga] = 1"));
    auto *d = new frmComponenteDiba;
    d->setCodiceDiba(QStringLiteral("T-A"));
    EXPECT_EQ(d->txtRigo->text(), QStringLiteral("4"));
    d->setRigoDiba(3);
    d->Localizza_Record();
    d->Show();
    EXPECT_EQ(d->componente->cmbTipoValorizzazione->currentText(), QStringLiteral("Costo standard"));
    EXPECT_EQ(d->componente->cmbTipoScarico->currentText(), QStringLiteral("Articolo e comp."));
    EXPECT_EQ(d->componente->cmbSfrido->currentText(), QStringLiteral("No"));
    d->setRigoDiba(1);
    d->Localizza_Record();
    EXPECT_EQ(d->componente->cmbTipoValorizzazione->currentText(), QStringLiteral("Costo fornitore primario"));
    EXPECT_EQ(d->componente->cmbTipoScarico->currentText(), QStringLiteral("Solo articolo"));
    EXPECT_EQ(d->componente->cmbSfrido->currentText(), QStringLiteral("Si"));
    // Another window stamped the row since it was loaded: the save asks, and
    // "No" writes nothing and keeps the dialog open.
    esegui(QStringLiteral("UPDATE [Distinte basi] SET hwnd = 1, ClientName = 'ALTRA', [Quantità] = 7 "
                          "WHERE [Codice distinta] = 'T-A' AND [Numero Riga] = 1"));
    prompter.clear();
    prompter.answer(forms::vbNo);
    d->cmdOk_Click();
    EXPECT_EQ(prompter.prompts(), QStringList{QStringLiteral("Il record è stato variato da un altro utente/istanza.\r"
                                                             "Si desidera proseguire sovrascrivendo le variazioni?")});
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("T-A"), QStringLiteral("Numero Riga"),
                    {QStringLiteral("Quantità")})
                  .value(0),
              QStringLiteral("1:7"));
    EXPECT_TRUE(forms::Forms().contains(d));
    // A database error in the save is told, and the dialog stays open.
    esegui(QStringLiteral("DROP TABLE [Distinte basi]"));
    prompter.clear();
    d->cmdOk_Click();
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_TRUE(prompter.prompts()[0].startsWith(QStringLiteral("Errore non gestito. Codice: ")));
    EXPECT_TRUE(forms::Forms().contains(d));
}

// T-A holds T-B, and T-C, which holds T-D: from the tree editor T-A
// duplicated onto T-B or T-D is refused with the component's message under
// the window's caption, and nothing is written; onto T-E, which it does not
// reach, it is copied and its tree built.
TEST_F(Albero, DuplicationOntoACodeTheSourceReachesIsRefusedAndWritesNothing)
{
    articolo(QStringLiteral("T-E"), 1);
    auto *f = apri<frmManipolazioneDistinteBasi>(QStringLiteral("frmManipolazioneDistinteBasi"));
    for (const QString &a : {QStringLiteral("T-B"), QStringLiteral("T-D")}) {
        SCOPED_TRACE(a.toStdString());
        prompter.clear();
        duplica(f->cmdDuplicaDistinta, QStringLiteral("T-A"), a);
        EXPECT_EQ(prompter.prompts(),
                  QStringList{QStringLiteral("Impossibile inserire come componente una variante della stessa distinta!")});
        EXPECT_EQ(prompter.shown.value(0).title, QStringLiteral("Manipolazione distinte basi"));
        EXPECT_TRUE(distinta(a).isEmpty());
    }
    prompter.clear();
    duplica(f->cmdDuplicaDistinta, QStringLiteral("T-A"), QStringLiteral("T-E"));
    EXPECT_TRUE(prompter.prompts().isEmpty());
    EXPECT_EQ(distinta(QStringLiteral("T-E")), (QStringList{"1:T-B|<Null>", "2:T-C|<Null>"}));
    EXPECT_EQ(nodi(f), (QStringList{"S 0 T-E 1", "C 1 T-B 2", "S 1 T-C 1", "C 2 T-D 3"}));
}

// A stored row of each kind changed in the component dialog by keys (Tab
// through the code) and by mouse (a click from the code to the quantity),
// its quantity typed again as it was: the row keeps its three types. They go
// back to their first entries only for another article.
TEST_F(Albero, ARowChangedThroughItsCodeKeepsItsTypesUntilAnotherArticle)
{
    const struct {
        const char *valorizzazione, *scarico, *sfrido;
    } casi[] = {{"S", "N", "S"}, {"U", "0", "N"}, {"M", "S", "S"}, {"F", "N", "N"}, {"01", "0", "S"}};
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-A"));
    for (const auto &c : casi) {
        for (const bool tastiera : {true, false}) {
            SCOPED_TRACE(std::string(c.valorizzazione) + (tastiera ? " by keys" : " by mouse"));
            esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = ?, [Tipo scarico] = ?, [Sfrido] = ? "
                                  "WHERE [Codice distinta] = 'T-A' AND [Numero Riga] = 1"),
                   {QString::fromLatin1(c.valorizzazione), QString::fromLatin1(c.scarico), QString::fromLatin1(c.sfrido)});
            frmComponenteDiba *d = componente(f, 2, Qt::Key_V);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), d->componente->txtCodComponente);
            if (tastiera) {
                esci(d->componente->txtCodComponente);
            } else {
                QTest::mouseClick(d->componente->txtQuantità->txtValuta(), Qt::LeftButton);
                QApplication::processEvents();
            }
            digita(d->componente->txtQuantità->txtValuta(), QStringLiteral("2"));
            premi(d->componente->txtQuantità->txtValuta(), Qt::Key_Return);
            EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
            EXPECT_EQ(tipi(QStringLiteral("T-A"), 1), QStringLiteral("1:T-B|2|%1|%2|%3").arg(c.valorizzazione, c.scarico, c.sfrido));
        }
    }
    // Another article: the lists start over.
    frmComponenteDiba *d = componente(f, 2, Qt::Key_V);
    ASSERT_NE(d, nullptr);
    digita(d->componente->txtCodComponente, QStringLiteral("t-d"));
    esci(d->componente->txtCodComponente);
    EXPECT_EQ(d->componente->cmbTipoValorizzazione->currentText(), QStringLiteral("Costo standard"));
    EXPECT_EQ(d->componente->cmbTipoScarico->currentText(), QStringLiteral("Articolo e comp."));
    EXPECT_EQ(d->componente->cmbSfrido->currentText(), QStringLiteral("No"));
    premi(d->componente->txtQuantità->txtValuta(), Qt::Key_Return);
    EXPECT_EQ(tipi(QStringLiteral("T-A"), 1), QStringLiteral("1:T-D|2|S|S|N"));
}

// A stored row whose code is changed to another article and back again,
// by keys and by mouse: back on its own article the lists show its stored
// types again, not the first entries the other article set, and OK stores
// them; a row typed back to its own code from another window's row is no
// row of its own.
TEST_F(Albero, ARowBackOnItsOwnArticleTakesItsStoredTypesAgain)
{
    esegui(QStringLiteral("UPDATE [Distinte basi] SET [Tipo valorizzazione] = 'U', [Tipo scarico] = 'N', [Sfrido] = 'S' "
                          "WHERE [Codice distinta] = 'T-A' AND [Numero Riga] = 1"));
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-A"));
    const auto liste = [](frmComponenteDiba *d) {
        return QStringList({d->componente->cmbTipoValorizzazione->currentText(), d->componente->cmbTipoScarico->currentText(),
                            d->componente->cmbSfrido->currentText()});
    };
    for (const bool tastiera : {true, false}) {
        SCOPED_TRACE(tastiera ? "by keys" : "by mouse");
        frmComponenteDiba *d = componente(f, 2, Qt::Key_V);
        ASSERT_NE(d, nullptr);
        const auto lascia = [&] {
            if (tastiera) {
                esci(d->componente->txtCodComponente);
            } else {
                QTest::mouseClick(d->componente->txtQuantità->txtValuta(), Qt::LeftButton);
                QApplication::processEvents();
            }
        };
        digita(d->componente->txtCodComponente, QStringLiteral("T-D"));
        lascia();
        EXPECT_EQ(liste(d), QStringList({"Costo standard", "Articolo e comp.", "No"}));
        digita(d->componente->txtCodComponente, QStringLiteral("t-b"));
        lascia();
        EXPECT_EQ(liste(d), QStringList({"Ultimo costo acq.", "Solo articolo", "Si"}));
        premi(d->componente->txtQuantità->txtValuta(), Qt::Key_Return);
        EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
        EXPECT_EQ(tipi(QStringLiteral("T-A"), 1), QStringLiteral("1:T-B|2|U|N|S"));
    }
    // A new row of T-A typed with T-B: the first entries, whatever the stored row has.
    frmComponenteDiba *d = componente(f, 1, Qt::Key_I);
    ASSERT_NE(d, nullptr);
    digita(d->componente->txtCodComponente, QStringLiteral("T-B"));
    esci(d->componente->txtCodComponente);
    EXPECT_EQ(liste(d), QStringList({"Costo standard", "Articolo e comp.", "No"}));
    d->Unload();
    QApplication::processEvents();
}

// The component dialog by keys: it opens in "Codice", Tab passes the fields
// it only shows, Alt and a letter reach each field, Esc leaves it with a
// code the check would refuse; the tree is back on the node, and the
// property list follows the arrows.
TEST_F(Albero, TheComponentDialogAndTheTreeByKeys)
{
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("T-A"));
    frmComponenteDiba *d = componente(f, 4, Qt::Key_V);   // T-D, row 1 of T-C
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtCodiceDistinta->text(), QStringLiteral("T-C"));
    QStringList giro;
    const auto fuoco = [] {
        QWidget *w = QApplication::focusWidget();
        return qobject_cast<BoxNumerico *>(w->parentWidget()) ? w->parentWidget() : w;
    };
    for (int i = 0; i < 9; ++i) {
        giro << fuoco()->objectName();
        premi(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(giro, (QStringList{"txtCodComponente", "txtQuantità", "txtPercentualeRicarico", "cmbSfrido", "cmbTipoValorizzazione",
                                 "cmbTipoScarico", "cmdOk", "cmdAnnulla", "txtCodComponente"}));
    const struct {
        Qt::Key tasto;
        QWidget *campo;
    } tasti[] = {{Qt::Key_Q, d->componente->txtQuantità}, {Qt::Key_R, d->componente->txtPercentualeRicarico},
                 {Qt::Key_F, d->componente->cmbSfrido},   {Qt::Key_V, d->componente->cmbTipoValorizzazione},
                 {Qt::Key_S, d->componente->cmbTipoScarico}, {Qt::Key_C, d->componente->txtCodComponente}};
    for (const auto &t : tasti) {
        premiAlt(QApplication::focusWidget(), t.tasto);
        EXPECT_EQ(fuoco(), t.campo);
    }
    digita(d->componente->txtCodComponente, QStringLiteral("NONESISTE"));
    prompter.clear();
    premi(d->componente->txtCodComponente, Qt::Key_Escape);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
    davanti(f, 4);
    EXPECT_EQ(distinta(QStringLiteral("T-C")), QStringList{"1:T-D|<Null>"});
    // The arrows move the current node, and the properties with it.
    premi(f->trwDiba, Qt::Key_Up);
    EXPECT_EQ(f->trwDiba->currentItem(), f->NodoAlbero(3));
    EXPECT_EQ(f->lsvDiba->topLevelItem(1)->text(1), QStringLiteral("T-C"));
    // A row deleted: the tree on the row that took its place, else on its bill.
    seleziona(f, 2);
    clicca(f->cmdCanc);
    EXPECT_EQ(f->trwDiba->currentItem(), f->NodoAlbero(2));
    EXPECT_EQ(f->Nodi().Item(2)->Codice, QStringLiteral("T-C"));
    EXPECT_EQ(QApplication::focusWidget(), f->trwDiba);
}

// Two tree editors, T-A's and then T-C's maximised over it: the dialog
// closed from either, by Annulla or by OK, brings back the window that
// opened it, its tree on the row; a row added goes into that window's bill.
TEST_F(Albero, TheComponentDialogReturnsToTheEditorThatOpenedIt)
{
    frmManipolazioneDistinteBasi *a = albero(QStringLiteral("T-A"));
    frmManipolazioneDistinteBasi *c = albero(QStringLiteral("T-C"));
    cornice(c)->showMaximized();
    QApplication::processEvents();
    for (frmManipolazioneDistinteBasi *f : {c, a}) {
        SCOPED_TRACE(f == c ? "T-C's editor" : "T-A's editor");
        principale->mdiArea->setActiveSubWindow(cornice(f));
        QApplication::processEvents();
        // T-C's node: the root in its own editor, row 2 of T-A in the other.
        const int nodo = f == c ? 1 : 3;
        frmComponenteDiba *d = componente(f, nodo, Qt::Key_I);
        ASSERT_NE(d, nullptr);
        clicca(d->cmdAnnulla);
        QApplication::processEvents();
        davanti(f, nodo);

        d = componente(f, nodo, Qt::Key_I);
        ASSERT_NE(d, nullptr);
        const QString rigo = d->txtRigo->text();
        digita(d->componente->txtCodComponente, QStringLiteral("T-B"));
        esci(d->componente->txtCodComponente);
        digita(d->componente->txtQuantità->txtValuta(), QStringLiteral("5"));
        premiAlt(d->componente->txtQuantità->txtValuta(), Qt::Key_O);
        EXPECT_EQ(forms::TrovaForm(QStringLiteral("frmComponenteDiba")), nullptr);
        EXPECT_EQ(distinta(QStringLiteral("T-C")).last(), rigo + QStringLiteral(":T-B|<Null>"));
        // The new row's node, the last under T-C's.
        const QTreeWidgetItem *padre = f->NodoAlbero(nodo);
        ASSERT_NE(padre, nullptr);
        davanti(f, padre->child(padre->childCount() - 1)->data(0, Qt::UserRole).toInt());
        EXPECT_EQ(f->trwDiba->currentItem()->text(0), QStringLiteral("T-B - Articolo di prova"));
    }
}

// Previous and next in an editor that reached its bill by a typed code: the
// neighbouring bill in code order, its tree built; a changed header is saved
// first on "Sì". After a step, a code typed again steps from there.
TEST_F(Albero, PreviousAndNextStepFromTheBillShown)
{
    frmManipolazioneDistinteBasi *f = albero(QStringLiteral("KIT-LUCE-GI"));
    prompter.clear();
    clicca(f->cmdSuc);
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("QE-MONO-01"));
    EXPECT_EQ(f->Nodi().Item(1)->Codice, QStringLiteral("QE-MONO-01"));
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("KIT-LUCE-GI"));
    EXPECT_EQ(f->Nodi().Item(2)->Codice, QStringLiteral("FARLED30"));

    digita(f->txtDescrizioneAggiuntiva, QStringLiteral("KIT RIVISTO"));
    prompter.answer(forms::vbYes);
    clicca(f->cmdPre);
    EXPECT_EQ(righe(QStringLiteral("Distinte basi"), QStringLiteral("Codice distinta"), QStringLiteral("KIT-LUCE-GI"),
                    QStringLiteral("Numero Riga"), {QStringLiteral("Descrizione aggiuntiva")})
                  .value(0),
              QStringLiteral("1:KIT RIVISTO"));
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("CAVO-SP3M"));
    EXPECT_EQ(f->Nodi().Count(), 3);

    // Saved and cleared, then T-C typed: the step starts from T-C.
    clicca(f->cmdNuovo);
    digita(f->txtCodiceDistinta, QStringLiteral("T-C"));
    esci(f->txtCodiceDistinta);
    clicca(f->cmdPre);
    EXPECT_EQ(f->txtCodiceDistinta->text(), QStringLiteral("T-A"));
    EXPECT_EQ(nodi(f), (QStringList{"S 0 T-A 1", "C 1 T-B 2", "S 1 T-C 1", "C 2 T-D 3"}));
}
