#include "TNativeWindows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace {

xcb_connection_t *Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SetProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
    xcb_atom_t type, const QByteArray &value)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
        static_cast<uint32_t>(value.size()), value.constData());
}

} // namespace

TNativeWindows::TNativeWindows(const QString &appId, const QString &title)
    : mIconName(title.toLatin1())
{
    // X11 names a window's class after the application's name, which here
    // is the program's title; shells match the class against the entry, so
    // each window gets the id instead. The instance part stays as the
    // toolkit chooses it: the resource name, or else the executable's name.
    QString instance = qEnvironmentVariable("RESOURCE_NAME");
    if (instance.isEmpty())
        instance = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    mWindowClass = instance.toLocal8Bit() + '\0' + appId.toLatin1() + '\0';
    if (Connection() != nullptr)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

void TNativeWindows::Claim(QWindow &window) const
{
    xcb_connection_t *connection = Connection();
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    SetProperty(connection, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, mWindowClass);
    // Window lists and an iconified window show the icon name: the
    // program's title there, its caption on the title bar. The toolkit
    // sets only the newer _NET_WM_ICON_NAME, from a window's icon text.
    SetProperty(connection, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, mIconName);
}

bool TNativeWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() == nullptr || window->winId() != destroyed->window)
            continue;
        // Another client destroyed it (a task manager, xdotool windowclose):
        // the window is closed as by its close button, so the program ends
        // when it was the main one.
        QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
    }
    return false;
}
