#include "TNativeWindows.h"

// Where there is no X11, the toolkit tells the system all it needs: Wayland
// knows the program by the desktop file name, and no other client can
// destroy its windows.
TNativeWindows::TNativeWindows(const QString &, const QString &)
{
}

void TNativeWindows::Claim(QWindow &) const
{
}

bool TNativeWindows::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}
