#pragma once

#include "TNativeWindows.h"

#include <QIcon>
#include <QObject>

class QGuiApplication;

// How desktops know the program: the id their shells look its entry up by,
// given to every window the program opens, its title as what window lists
// show, and its icon at every size the theme has. Made once, right after the
// application and its name, and kept as long.
class TDesktopIdentity : public QObject
{
public:
    explicit TDesktopIdentity(QGuiApplication &application);

    static QString AppId();
    static QIcon Icon();
    // Every size the icon comes in, smallest first.
    static QList<int> IconSizes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNativeWindows mNative;
};
