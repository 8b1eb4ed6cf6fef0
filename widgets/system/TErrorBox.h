#pragma once

#include <QString>

class QWidget;

// The application's error box: modal, owned by the given window, captioned
// with the application title, with the error icon and one OK button.
class TErrorBox
{
public:
    // A message that is not empty and whose last character's code is above
    // that of "." gets a full stop.
    static QString WithFullStop(const QString &message);

    // Shows the box and returns once the user has pressed OK.
    static void Show(QWidget *owner, const QString &message);
};
