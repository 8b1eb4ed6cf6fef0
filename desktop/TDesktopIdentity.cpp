#include "TDesktopIdentity.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlatformSurfaceEvent>
#include <QResource>
#include <QWindow>

#if TULVO_HAS_XCB
#include <xcb/xcb.h>
#include <xcb/xproto.h>
#endif

TDesktopIdentity::TDesktopIdentity(QGuiApplication &application)
    : QObject(&application)
{
    // The Wayland app id and the X11 start-up hints.
    QGuiApplication::setDesktopFileName(AppId());
    QGuiApplication::setWindowIcon(Icon());

    // X11 names a window's class after the application's name, which here
    // is the program's title; shells match the class against the entry, so
    // each window gets the id instead. The instance part stays as the
    // toolkit chooses it: the resource name, or else the executable's name.
    QString instance = qEnvironmentVariable("RESOURCE_NAME");
    if (instance.isEmpty()) {
        const QStringList arguments = QCoreApplication::arguments();
        instance = QFileInfo(arguments.value(0)).fileName();
    }
    mWindowClass = instance.toLocal8Bit() + '\0' + AppId().toLatin1() + '\0';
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
    // The class must be in place before the window is mapped, when the
    // window manager reads it; the native window exists by now and is not
    // yet shown.
    if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
        ClaimWindowClass(*static_cast<QWindow *>(watched));
    }
    return QObject::eventFilter(watched, event);
}

void TDesktopIdentity::ClaimWindowClass([[maybe_unused]] QWindow &window) const
{
#if TULVO_HAS_XCB
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
        static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(mWindowClass.size()), mWindowClass.constData());
#endif
}
