/*
 * An application-wide filter records each message box as it is shown and queues its closing, so
 * the box's modal loop can end.
 */
#include "TErrorBoxWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

TErrorBoxWatch::TErrorBoxWatch()
{
    qApp->installEventFilter(this);
}

TErrorBoxWatch::~TErrorBoxWatch()
{
    qApp->removeEventFilter(this);
}

bool TErrorBoxWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box || !box->isWindow())
        return false;
    seen_ << box->windowTitle() + QStringLiteral(": ") + box->text();
    const QPointer<QMessageBox> closing(box);
    // Queued because exec() enters its loop only after the show event has been delivered.
    QMetaObject::invokeMethod(
        box,
        [closing] {
            if (closing)
                closing->done(0);
        },
        Qt::QueuedConnection);
    return false;
}
