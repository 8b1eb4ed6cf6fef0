/*
 * Shows an error through the platform's box, or through a QMessageBox run in its own loop when
 * TNativeErrorBox::Show returns false. Either way the same callback gives activation and focus
 * back afterwards.
 */
#include "TErrorBox.h"
#include "TNativeErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

QString TErrorBox::WithFullStop(const QString &message)
{
    // "?" (63) is above "." (46), so "Why?" becomes "Why?."; "!" (33) is below and stays.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void TErrorBox::Show(QWidget *owner, const QString &message)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Guarded pointers turn null if a widget is destroyed while the box is open, and restore then
    // skips it.
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Whatever the platform does when a modal window closes, the window that
    // was active is active again and the focus is back where it was.
    const auto restore = [activeWindow, focus] {
        if (activeWindow && activeWindow->isVisible())
            activeWindow->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    };

    const QString caption = QCoreApplication::applicationName();
    const QString text = WithFullStop(message);
    if (!TNativeErrorBox::Show(owner, caption, text, restore)) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
        box.setObjectName(QStringLiteral("error_box"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        restore();
    }
}
