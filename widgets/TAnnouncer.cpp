/*
 * Shows or hides labels and sends an accessibility alert when one appears.
 */
#include "TAnnouncer.h"

#include <QAccessible>
#include <QWidget>

void TAnnouncer::SetLabelVisible(QWidget *label, bool visible)
{
    // Asked before setVisible, which would clear the hidden state.
    const bool appears = visible && label->isHidden();
    label->setVisible(visible);
    if (appears)
        Announce(label);
}

void TAnnouncer::Announce(QWidget *label)
{
    if (!label || !label->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
