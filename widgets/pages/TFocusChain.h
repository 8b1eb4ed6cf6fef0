#pragma once

class QWidget;

// The Tab key's stops: Qt's focus chain of the window, which the form orders
// as its Tab order, passing over what cannot take the focus now (hidden,
// disabled, on a locked page).
class TFocusChain
{
public:
    // The stop that holds the focus: the focused widget, or the nearest
    // ancestor that is a stop of its own (a table whose editor has the focus).
    static QWidget *CurrentStop(QWidget *window);

    // Moves the focus to the next or previous stop from the current one, or
    // from the start of the chain when no control has the focus. Returns
    // false when there is no stop at all.
    static bool Step(QWidget *window, bool forward);

    // The first stop that lies inside the container, or nullptr.
    static QWidget *FirstStopIn(QWidget *container);

    // Where the focus goes when it follows into the container: the stop
    // that last held it there, or else the first; nullptr when no control
    // inside may take it.
    static QWidget *StopToEnter(QWidget *container);

    static bool IsStop(const QWidget *widget);
};
