#include "TCyclingPageControl.h"

#include "TFocusChain.h"
#include "TLockablePage.h"
#include "TTabRowAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

TCyclingPageControl::TCyclingPageControl(QWidget *parent)
    : QTabWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(TTabRowAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);

    // Qt hands the focus on when the page changes, to whatever last had it
    // on the new page, locked or not. The row's change is heard here before
    // the page control hears it and turns the page, so the focus is taken
    // off the page first and given on once the new page shows.
    auto *row = new QTabBar(this);
    connect(row, &QTabBar::currentChanged, this, &TCyclingPageControl::LeavingPage);
    setTabBar(row);
    connect(this, &QTabWidget::currentChanged, this, &TCyclingPageControl::PageShown);

    tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabBar()->setDrawBase(false);
    tabBar()->setUsesScrollButtons(false);
}

void TCyclingPageControl::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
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

    setCurrentIndex((currentIndex() + (forward ? 1 : count() - 1)) % count());
    if (!focusOnPage)
        return;
    QWidget *first = TFocusChain::FirstStopIn(currentWidget());
    if (first)
        first->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TCyclingPageControl::LeavingPage()
{
    QWidget *page = currentWidget();
    QWidget *focus = window()->focusWidget();
    if (!page || !focus || !page->isAncestorOf(focus))
        return;
    focusFollows_ = true;
    window()->setFocus(Qt::OtherFocusReason);
}

void TCyclingPageControl::PageShown()
{
    if (!focusFollows_)
        return;
    focusFollows_ = false;
    if (QWidget *stop = TFocusChain::StopToEnter(currentWidget()))
        stop->setFocus(Qt::OtherFocusReason);
}
