#include "TNativeErrorBox.h"

// Neither X11 nor Wayland has a message box of its own: the toolkit's
// stands in.
bool TNativeErrorBox::Show(
    QWidget *, const QString &, const QString &, const std::function<void()> &)
{
    return false;
}
