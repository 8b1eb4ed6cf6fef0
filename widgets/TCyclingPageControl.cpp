/*
 * Steps through the pages on Ctrl+Tab: keyPressEvent picks out the keys and the direction,
 * StepPage changes the page and then places the focus. Other keys are ignored, so they go on to
 * the parent.
 */
#include "TCyclingPageControl.h"

#include "TFocusChain.h"
#include "TLockablePage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

TCyclingPageControl::TCyclingPageControl(QWidget *parent)
    : QTabWidget(parent)
{
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabBar()->setDrawBase(false);
    tabBar()->setUsesScrollButtons(false);
}

void TCyclingPageControl::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // With fewer than two pages there is nothing to step to, and StepPage would take a remainder
    // by zero on an empty control.
    if (!tab || !(event->modifiers() & Qt::ControlModifier) || count() < 2) {
        event->ignore();
        return;
    }
    const bool backward
        = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    StepPage(!backward);
}

void TCyclingPageControl::StepPage(bool forward)
{
    QWidget *oldPage = currentWidget();
    QWidget *focus = QApplication::focusWidget();
    const bool focusOnPage = focus && oldPage && oldPage->isAncestorOf(focus);
    // Moving the focus off the page first keeps Qt from handing it to
    // whatever was last focused on the incoming page.
    if (focusOnPage)
        tabBar()->setFocus(Qt::OtherFocusReason);

    // Adding count() - 1 to go back keeps the sum from turning negative: from page 0 of 3, (0 + 2)
    // % 3 gives 2, the last page.
    setCurrentIndex((currentIndex() + (forward ? 1 : count() - 1)) % count());
    if (!focusOnPage)
        return;
    QWidget *first = TFocusChain::FirstStopIn(currentWidget());
    if (first)
        first->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
