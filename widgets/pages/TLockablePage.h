#pragma once

#include <QWidget>

// A page of the page control whose "enabled" flag is kept apart from Qt's
// own: a locked page can still be brought into view by its tab and read, but
// nothing on it takes mouse or keyboard input or the focus, and every control
// keeps its own look (a button whose own flag is on is not greyed).
class TLockablePage : public QWidget
{
    Q_OBJECT

public:
    explicit TLockablePage(QWidget *parent = nullptr);

    bool IsLocked() const { return locked_; }

    // Locking while the focus is on the page sends the focus to the window
    // itself: no control keeps it.
    void SetLocked(bool locked);

    // Whether the widget lies on a locked page.
    static bool IsOnLockedPage(const QWidget *widget);
    // Whether the control takes the user's input now, by whatever channel:
    // the mouse, the keyboard or an assistive technology. A disabled control
    // takes none, nor does one on a locked page.
    static bool TakesInput(const QWidget *control);

private:
    bool locked_ = false;
};
