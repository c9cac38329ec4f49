#pragma once
// The frame of a child window as the user clicks it: its close box.
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QtTest/QTest>

// Clicks the close box in the title bar of the child window that holds `finestra`.
inline void cliccaChiusura(QWidget *finestra)
{
    auto *cornice = qobject_cast<QMdiSubWindow *>(finestra->parentWidget());
    if (!cornice)
        return;
    QStyleOptionTitleBar o;
    o.initFrom(cornice);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = cornice->windowFlags();
    o.titleBarState = cornice->windowState();
    o.text = cornice->windowTitle();
    o.state |= QStyle::State_Active;
    o.rect = QRect(0, 0, cornice->width(), cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, cornice));
    const QRect chiudi = cornice->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, cornice);
    // The frame knows the button under the mouse once the mouse moves there.
    QTest::mouseMove(cornice, chiudi.center());
    QTest::mouseClick(cornice, Qt::LeftButton, {}, chiudi.center());
}
