#include "TNativeWindows.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <emscripten/emscripten.h>

// The page is the program's desktop: its title stands for the caption, and
// its canvas, exactly as large as the form, is the screen. The form is laid
// on it with no title bar of its own, as a frameless window the size of the
// screen, which the toolkit centres on it; it is not made full screen, a
// state the form hands back as it does any that would resize it. Boxes the
// form opens keep their title bars.
//
// A page cannot close itself. The toolkit's loop never returns to main()
// here, so once the last window has closed, which quits the program on a
// desktop with exit code 0, the program is ended from the next turn of the
// loop with that code, and the page hears it.
TNativeWindows::TNativeWindows(const QString &, const QString &)
{
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp,
        [] { QTimer::singleShot(0, [] { emscripten_force_exit(0); }); });
}

void TNativeWindows::Claim(QWindow &window) const
{
    if (window.type() == Qt::Window && !window.transientParent())
        window.setFlags((window.flags() & ~Qt::WindowTitleHint) | Qt::FramelessWindowHint);
}

bool TNativeWindows::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}
