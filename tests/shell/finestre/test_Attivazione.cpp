// Child windows of the main window closed in every way the clerk closes them
// (the window's "Esci" by its key, the close box, Ctrl+F4), with others open:
// the window that was active before the one closed comes back to the front,
// active and with the focus, whatever order the windows were opened in.
#include "FinestreDemo.h"
#include <QMdiArea>
#include <QMdiSubWindow>

namespace attivazione {

using namespace Qt::Literals::StringLiterals;

class Attivazione : public FinestreDemo {
protected:
    // The window a menu item opens, in front.
    forms::Form *daMenu(const QString &voce)
    {
        principale->Voce(voce)->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sw = principale->mdiArea->activeSubWindow();
        return sw ? dynamic_cast<forms::Form *>(sw->widget()) : nullptr;
    }
    // The window in front: active, on top of the others, with the focus.
    QString davanti() const
    {
        QMdiSubWindow *attiva = principale->mdiArea->activeSubWindow();
        const QList<QMdiSubWindow *> pila = principale->mdiArea->subWindowList(QMdiArea::StackingOrder);
        if (!attiva || pila.isEmpty() || pila.last() != attiva)
            return u"<none on top>"_s;
        QWidget *fuoco = QApplication::focusWidget();
        if (!fuoco || !attiva->isAncestorOf(fuoco))
            return attiva->widget()->objectName() + u" (focus elsewhere)"_s;
        return attiva->widget()->objectName();
    }
    static QMdiSubWindow *cornice(forms::Form *f) { return qobject_cast<QMdiSubWindow *>(f->parentWidget()); }
};

} // namespace attivazione

using attivazione::Attivazione;
using namespace Qt::Literals::StringLiterals;

// "Distinte basi", then "Schede lavorazione" with QEM01's description
// changed, then "Fabbisogno/prelievo": Esci (Alt+E) gives the front back to
// the work cycle, not to the bills' registry opened first.
TEST_F(Attivazione, ClosingTheLastWindowBringsBackTheOneActiveBefore)
{
    forms::Form *distinte = daMenu(u"mnuDistinteBasi"_s);
    forms::Form *schede = daMenu(u"mnuSchedeLavorazione"_s);
    ASSERT_TRUE(distinte && schede);
    ASSERT_EQ(schede->objectName(), u"frmSchedeLavorazione"_s);
    QWidget *codice = schede->Controllo(u"txtCodLavorazione"_s);
    ASSERT_TRUE(codice);
    digita(codice, u"QEM01"_s);
    tab();
    tab();
    auto *descrizione = qobject_cast<QLineEdit *>(schede->Controllo(u"txtDesLavorazione"_s));
    ASSERT_TRUE(descrizione);
    ASSERT_FALSE(descrizione->text().isEmpty()) << "QEM01 loaded";
    clic(descrizione);
    QTest::keyClick(descrizione, Qt::Key_End);
    QTest::keyClicks(descrizione, u" X"_s);
    forms::Form *fabbisogno = daMenu(u"mnuFabbisogno"_s);
    ASSERT_TRUE(fabbisogno);
    ASSERT_EQ(davanti(), u"frmFabbisogno"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(davanti(), u"frmSchedeLavorazione"_s);
    EXPECT_TRUE(descrizione->text().endsWith(u" X"_s)) << "the work cycle as it was left";
}

// Three windows, the first brought to the front again by a click: closing
// it gives the front to the third, active before it; then the close box and
// Ctrl+F4 each go back one window in the order they were active.
TEST_F(Attivazione, EachClosingGoesBackOneWindowInTheOrderTheyWereActive)
{
    forms::Form *a = daMenu(u"mnuCentriLavoro"_s);
    forms::Form *b = daMenu(u"mnuDistinteBasi"_s);
    forms::Form *c = daMenu(u"mnuCaricoProduzione"_s);
    forms::Form *d = daMenu(u"mnuFabbisogno"_s);
    ASSERT_TRUE(a && b && c && d);
    // b clicked to the front, then a.
    for (forms::Form *f : {b, a}) {
        principale->mdiArea->setActiveSubWindow(cornice(f));
        QApplication::processEvents();
    }
    ASSERT_EQ(davanti(), a->objectName());
    // Ctrl+F4 closes a: b was active before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(davanti(), b->objectName());
    // Its close box closes b: d was active before it.
    cornice(b)->close();
    QApplication::processEvents();
    EXPECT_EQ(davanti(), d->objectName());
    // Esci closes d: c, the last one left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(davanti(), c->objectName());
}
