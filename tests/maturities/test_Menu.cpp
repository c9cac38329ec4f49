// The items of the "Vendite" menu open the windows of the commissions and of
// the maturity prints on the demonstration company; the ledger leaves the menu
// bar its access letters.
#include "fixture.h"
#include "frmGestioneScadenze.h"
#include "frmKestro.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both tests drive the menu bar of a frmKestro of their own while the fixture's principale is
// hidden. They trigger items by name, let the event loop run, and then look for the result among
// the open forms or in what a handler registered for a modal window recorded. The list of forms
// and the main window outlast a test, so each one ends by unloading the forms, deleting its
// frmKestro and making principale the main window again.
class MenuVendite : public AziendaScadenze {};

TEST_F(MenuVendite, TheFourItemsOpenTheirWindows)
{
    principale.hide();
    auto *kestro = new frmKestro;
    kestro->show();
    QApplication::processEvents();
    const struct {
        const char *voce, *finestra, *caption;
        bool figlia;
    } voci[] = {{"mnuProvvigioni", "frmProvvigioni", "Provvigioni", true},
                {"mnuStampaProvvigioni", "frmStampaProvvigioni", "Stampa provvigioni", false},
                {"mnuStampaScadenze", "frmStampaScadenzario", "Stampa scadenzario", false},
                {"mnuEstrattoConto", "frmEstrattoConto", "Visualizza estratto conto", true}};
    for (const auto &v : voci) {
        SCOPED_TRACE(v.voce);
        QAction *a = kestro->Voce(QString::fromLatin1(v.voce));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        // Counted anew for each item, because a child window stays open: frmProvvigioni is still
        // in the list when the statement of account adds its own entry.
        const qsizetype prima = forms::Forms().size();
        QString aperta;
        // The handler must be registered before the trigger. It copies the caption and unloads the
        // window, so aperta stays empty, and the comparison below fails, if the window never
        // opens.
        if (!v.figlia)
            forms::QuandoModale(QString::fromLatin1(v.finestra), [&aperta](forms::Form *f) {
                aperta = f->Caption();
                f->Unload();
            });
        a->trigger();
        QApplication::processEvents();
        if (v.figlia) {
            // Stops the test here if no window was added, since last() would then give some other
            // form.
            ASSERT_EQ(forms::Forms().size(), prima + 1);
            EXPECT_EQ(forms::Forms().last()->Name(), QLatin1String(v.finestra));
            EXPECT_EQ(forms::Forms().last()->Caption(), QLatin1String(v.caption));
        } else {
            EXPECT_EQ(aperta, QLatin1String(v.caption));
        }
    }
    // Closing the statement of account takes the item's check mark off.
    forms::Form *estratto = forms::TrovaForm(u"frmEstrattoConto"_s);
    ASSERT_NE(estratto, nullptr);
    estratto->Unload();
    EXPECT_FALSE(kestro->Voce(u"mnuEstrattoConto"_s)->isChecked());
    for (forms::Form *f : forms::Forms())
        f->Unload();
    QApplication::processEvents();
    delete kestro;
    forms::ImpostaFinestraPrincipale(&principale);
}

// In the ledger Alt+V and Alt+F open the "Vendite" and "Finestre" menus: no
// button of the window takes a letter the menu bar uses.
TEST_F(MenuVendite, TheLedgerLeavesTheMenuBarItsLetters)
{
    principale.hide();
    auto *kestro = new frmKestro;
    kestro->show();
    kestro->activateWindow();
    QApplication::processEvents();
    kestro->Voce(u"mnuScadenzario"_s)->trigger();
    QApplication::processEvents();
    // The cast gives null both for a form not found and for one of another type, so one assertion
    // covers the two.
    auto *scadenzario = dynamic_cast<frmGestioneScadenze *>(forms::TrovaForm(u"frmGestioneScadenze"_s));
    ASSERT_NE(scadenzario, nullptr);
    QSet<QChar> lettere;
    // Collects the letter after the first ampersand in upper case: "&Vendite" has it at 0 and
    // gives V. Titles without one are skipped.
    for (QAction *m : kestro->menuBar()->actions())
        if (const qsizetype i = m->text().indexOf(u'&'); i >= 0)
            lettere.insert(m->text().at(i + 1).toUpper());
    for (QAbstractButton *b : scadenzario->findChildren<QAbstractButton *>()) {
        const qsizetype i = b->text().indexOf(u'&');
        // The test on i comes first: for a text without an ampersand i is -1, and at(0) would be
        // out of range on an empty text.
        EXPECT_FALSE(i >= 0 && lettere.contains(b->text().at(i + 1).toUpper())) << b->objectName() << ' ' << b->text();
    }
    // What the letters would press instead: the maturity editor, the filter dialog.
    QStringList premuti;
    for (const QString &nome : {u"frmEffetto"_s, u"frmFiltriScadenze"_s})
        forms::QuandoModale(nome, [&premuti](forms::Form *f) {
            premuti << f->Name();
            f->Unload();
        });
    QWidget *fuoco = QApplication::focusWidget();
    // The keys have to start from a widget inside the ledger, or its buttons would not compete for
    // the letters.
    ASSERT_TRUE(fuoco && scadenzario->isAncestorOf(fuoco));
    for (const auto &[tasto, menu] : {std::pair{Qt::Key_V, u"mnuVendite"_s}, std::pair{Qt::Key_F, u"mnuFinestre"_s}}) {
        SCOPED_TRACE(menu);
        // Each round starts from the same widget, whatever the previous menu did to the focus.
        fuoco->setFocus();
        QApplication::processEvents();
        QTest::keyClick(fuoco, tasto, Qt::AltModifier);
        QApplication::processEvents();
        auto *tendina = kestro->findChild<QMenu *>(menu);
        ASSERT_NE(tendina, nullptr);
        EXPECT_TRUE(tendina->isVisible());
        tendina->close();
        QApplication::processEvents();
    }
    // On the expected path neither handler has run, and both refer to the local premuti.
    forms::AnnullaQuandoModale();
    EXPECT_EQ(premuti, QStringList());
    for (forms::Form *f : forms::Forms())
        f->Unload();
    QApplication::processEvents();
    delete kestro;
    forms::ImpostaFinestraPrincipale(&principale);
}

} // namespace
