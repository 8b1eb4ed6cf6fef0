#include "TLockablePage.h"

#include <QApplication>

TLockablePage::TLockablePage(QWidget *parent)
    : QWidget(parent)
{
}

void TLockablePage::SetLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    // Mouse events find no target on a transparent page and go to the page
    // control underneath, which does nothing with them; so clicks neither
    // act nor give the focus, and the pointer is the plain arrow.
    setAttribute(Qt::WA_TransparentForMouseEvents, locked);
    QWidget *focus = QApplication::focusWidget();
    if (locked && focus && isAncestorOf(focus))
        focus->clearFocus();
}

bool TLockablePage::IsOnLockedPage(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto *page = qobject_cast<const TLockablePage *>(w);
        if (page && page->IsLocked())
            return true;
    }
    return false;
}

bool TLockablePage::TakesInput(const QWidget *control)
{
    return control && control->isEnabled() && !IsOnLockedPage(control);
}
