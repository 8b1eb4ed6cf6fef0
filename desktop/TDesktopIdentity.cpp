#include "TDesktopIdentity.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPlatformSurfaceEvent>
#include <QResource>
#include <QWindow>

TDesktopIdentity::TDesktopIdentity(QGuiApplication &application)
    : QObject(&application)
    , mNative(AppId(), QGuiApplication::applicationName())
{
    // The Wayland app id and the X11 start-up hints.
    QGuiApplication::setDesktopFileName(AppId());
    QGuiApplication::setWindowIcon(Icon());
    application.installEventFilter(this);
}

QString TDesktopIdentity::AppId()
{
    return QStringLiteral(TULVO_APP_ID);
}

QList<int> TDesktopIdentity::IconSizes()
{
    return {TULVO_ICON_SIZES};
}

QIcon TDesktopIdentity::Icon()
{
    QIcon icon;
    for (const int size : IconSizes()) {
        // Raw pixels, as the build rendered them: nothing to decode.
        const QResource pixels(QStringLiteral(":/tulvo/icons/%1.argb").arg(size));
        const QByteArray bytes = pixels.uncompressedData();
        if (bytes.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(
            reinterpret_cast<const uchar *>(bytes.constData()), size, size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

bool TDesktopIdentity::eventFilter(QObject *watched, QEvent *event)
{
    // What the window manager reads must be in place before the window is
    // mapped; the native window exists by now and is not yet shown.
    if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
        mNative.Claim(*static_cast<QWindow *>(watched));
    }
    return QObject::eventFilter(watched, event);
}
