#pragma once

#include <QString>

#include <functional>

class QWidget;

// The platform's own error box with the error icon and one OK button, where
// the platform has one and the window is one of its windows.
class TNativeErrorBox
{
public:
    // Shows the box, modal for the owner, and calls `closed` once OK is
    // pressed: before returning where the platform can wait for the box,
    // afterwards where it cannot. False at once, showing nothing and calling
    // nothing, where there is no such box.
    static bool Show(QWidget *owner, const QString &caption, const QString &text,
        const std::function<void()> &closed);
};
