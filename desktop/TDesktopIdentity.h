#pragma once

#include <QIcon>
#include <QObject>

class QGuiApplication;
class QWindow;

// How desktops know the program: the id their shells look its entry up by,
// given to every window the program opens, and its icon at every size the
// theme has. Made once, right after the application, and kept as long.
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
    void ClaimWindowClass(QWindow &window) const;

    QByteArray mWindowClass;
};
