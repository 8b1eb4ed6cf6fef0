/*
 * Makes a label's message reach a screen reader as an alert. The constructor registers a factory
 * once, the factory gives the label an interface with the alert role whose name is the label's
 * current text, and SetShown raises the alert event on the change from hidden to shown.
 */
#include "TAlertLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TAlertAccessible : public QAccessibleWidget
{
public:
    explicit TAlertAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *AccessibleAlert(const QString &className, QObject *object)
{
    if (className == QLatin1String("TAlertLabel") && object)
        return new TAlertAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

TAlertLabel::TAlertLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Before the first look-up of this label's interface, which the toolkit
    // caches: a screen reader may ask while the label is being made.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleAlert);
        return true;
    }();
    Q_UNUSED(installed);
    setText(text);
}

void TAlertLabel::SetShown(bool shown)
{
    // Taken before setVisible, which changes the answer. A label shown inside a window that is not
    // yet on screen counts as appearing here but is not visible, so no alert is sent.
    const bool appears = shown && isHidden();
    setVisible(shown);
    if (appears && isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}
