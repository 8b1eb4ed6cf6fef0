/*
 * Shows an error message in a modal box and returns once it is closed.
 */
#include "TErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

QString TErrorBox::WithFullStop(const QString &message)
{
    // Letters and digits sort above the full stop and get one added; '.', '!' and ')' do not.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void TErrorBox::Show(QWidget *owner, const QString &message)
{
    // A grab left in place would keep clicks from reaching the box.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
        WithFullStop(message), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("error_box"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
