#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QString>

class QWindow;

// What the windowing system in use must be told of the program's top-level
// windows beyond what the toolkit tells it, and what it may do to them
// behind the toolkit's back. One source file for each system, chosen by the
// build; where a system needs nothing, nothing is done.
class TNativeWindows : public QAbstractNativeEventFilter
{
public:
    // The id shells know the program by, and its title, which window lists
    // show for it.
    TNativeWindows(const QString &appId, const QString &title);

    // Right after the window's native window is made, before it is shown:
    // what the system is told of it, and where it first stands.
    void Claim(QWindow &window) const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QByteArray mWindowClass;
    QByteArray mIconName;
};
