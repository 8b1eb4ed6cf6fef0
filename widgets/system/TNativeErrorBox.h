#pragma once

#include <QString>

class QWidget;

// The system's own message box with the error icon and one OK button, where
// the system has one and the window is one of its windows.
class TNativeErrorBox
{
public:
    // Shows the box, modal for the owner, and returns once OK is pressed;
    // false at once, showing nothing, where there is no such box.
    static bool Show(QWidget *owner, const QString &caption, const QString &text);
};
