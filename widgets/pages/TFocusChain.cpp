#include "TFocusChain.h"

#include "TLockablePage.h"

#include <QApplication>
#include <QWidget>

bool TFocusChain::IsStop(const QWidget *widget)
{
    // A widget whose focus goes to a proxy (the page control's tab row) is
    // reached through the proxy's own place in the chain.
    return !widget->isWindow() && !widget->focusProxy()
        && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && widget->isVisibleTo(widget->window()) && TLockablePage::TakesInput(widget);
}

QWidget *TFocusChain::CurrentStop(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    if (!focus || !focus->hasFocus())
        return nullptr;
    for (QWidget *w = focus; w && w != window; w = w->parentWidget())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    return focus;
}

bool TFocusChain::Step(QWidget *window, bool forward)
{
    QWidget *start = CurrentStop(window);
    if (!start)
        start = window;
    QWidget *w = start;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != window && IsStop(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    return false;
}

QWidget *TFocusChain::FirstStopIn(QWidget *container)
{
    QWidget *window = container->window();
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (container->isAncestorOf(w) && IsStop(w))
            return w;
    return nullptr;
}

QWidget *TFocusChain::StopToEnter(QWidget *container)
{
    // A table's editor is no stop of its own; its table is.
    for (QWidget *w = container->focusWidget(); w && w != container; w = w->parentWidget())
        if (container->isAncestorOf(w) && IsStop(w))
            return w;
    return FirstStopIn(container);
}
