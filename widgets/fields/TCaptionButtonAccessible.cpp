/*
 * Reports a caption button to assistive tools and carries out their requests on it. The state, the
 * action list and the actions ask TLockablePage::TakesInput at the moment of the call, and a press
 * goes through click(), so it meets the button's own check as a mouse press does.
 */
#include "TCaptionButtonAccessible.h"

#include "TCaptionButton.h"
#include "TLockablePage.h"

TCaptionButtonAccessible::TCaptionButtonAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Button)
{
}

QAccessibleInterface *TCaptionButtonAccessible::Create(const QString &className, QObject *object)
{
    if (className == QLatin1String("TCaptionButton") && object && object->isWidgetType())
        return new TCaptionButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

QString TCaptionButtonAccessible::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins over the caption.
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // The caption as read, without the marks of a mnemonic.
    QString caption = static_cast<TCaptionButton *>(widget())->text();
    // After a removal the next character slides into place i and the loop steps past it, so the
    // second of two ampersands stays: "&Save" reads "Save" and "A && B" reads "A & B".
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u'&')
            caption.remove(i, 1);
    return caption;
}

QAccessible::State TCaptionButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto *button = static_cast<const TCaptionButton *>(widget());
    state.pressed = button->isDown();
    if (!TLockablePage::TakesInput(button)) {
        state.disabled = true;
        state.focusable = false;
    }
    return state;
}

QStringList TCaptionButtonAccessible::actionNames() const
{
    // Press stays listed while input is refused; doAction then ignores it.
    QStringList names{pressAction()};
    if (TLockablePage::TakesInput(widget()))
        names << setFocusAction();
    return names;
}

void TCaptionButtonAccessible::doAction(const QString &actionName)
{
    if (!TLockablePage::TakesInput(widget()))
        return;
    if (actionName == pressAction())
        static_cast<TCaptionButton *>(widget())->click();
    else if (actionName == setFocusAction())
        widget()->setFocus(Qt::OtherFocusReason);
}
