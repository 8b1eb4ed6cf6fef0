#pragma once

// Drives a form the way a person does: every mouse and key event enters
// through the window, so Qt routes it to whatever lies under the pointer or
// holds the focus, and a control that cannot take input really gets none.

#include "Tulvo.h"

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

class TWindowDriver
{
public:
    explicit TWindowDriver(Tfrm_tulvo &form);

    // Shows the form and waits until it is exposed and active.
    bool ShowAndActivate();

    template <class T = QWidget> T *Find(const char *name) const
    {
        return form_.findChild<T *>(QString::fromLatin1(name));
    }

    void Click(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QWidget *widget);
    void Click(const char *name) { Click(Find(name)); }
    // A data or header cell of a grid, by its column and row.
    void ClickCell(const char *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Two presses quick enough for the window to take the second as a double
    // click.
    void DoubleClick(QWidget *widget, QPoint at);
    // The left button pressed at `from`, the pointer moved to `to` with the
    // button held, and released there.
    void Drag(QWidget *widget, QPoint from, QPoint to);
    // The tab of a page.
    void ClickTab(int index);
    // One notch of the mouse wheel over the middle of the widget, up or down.
    static void Wheel(QWidget *widget, bool up);
    // Opens a menu of the menu bar by a click and clicks one of its items.
    [[nodiscard]] bool ChooseMenu(const char *menu, const char *item);

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const QString &text);

    // The page of pc_main in view, from 0.
    int PageInView() const;
    // Runs the application's event loop with `action` as its first event
    // and gives the code it ends with; 3 should it not end within ten
    // seconds.
    static int RunEventLoop(const std::function<void()> &action);

    // The widget with the keyboard focus, nullptr when it is the form itself.
    QWidget *Focus() const;
    QString FocusName() const;

private:
    QPoint InWindow(QWidget *widget, QPoint at) const;

    Tfrm_tulvo &form_;
};
