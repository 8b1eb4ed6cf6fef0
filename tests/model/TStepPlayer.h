#pragma once

// Plays a person's steps on the window with real input: mouse clicks and
// keys enter through the window, so Qt routes them to whatever lies under
// the pointer or holds the focus, and a locked page or a disabled button
// really gets nothing.

#include "TUserStep.h"
#include "TWindowDriver.h"

#include <QPoint>
#include <QString>

class TDaysGrid;

class TStepPlayer
{
public:
    explicit TStepPlayer(Tfrm_tulvo &form);

    // Shows the window and waits until it is exposed and active.
    bool Start();
    // False when the window could not even be driven (a menu that did not
    // open); the step's effect is for the caller to compare.
    [[nodiscard]] bool Play(const TUserStep &step)
    {
        Prepare(step);
        return Perform(step);
    }
    // What comes before the step and is no part of the window's work: the
    // events the last step left are handled, the text to paste put on the
    // clipboard.
    void Prepare(const TUserStep &step);
    [[nodiscard]] bool Perform(const TUserStep &step);

    // What the window shows of the state the model keeps besides the sheet.
    int PageInView() const;
    QString Focus() const { return driver_.FocusName(); }
    bool EditorMade() const;
    QPoint CurrentCell() const;
    // The text the days editor shows, when it exists.
    QString EditorText() const;

    TWindowDriver &Driver() { return driver_; }

private:
    void Enter(const TUserStep &step);
    bool ChooseMenu(const char *menu, const char *item);

    Tfrm_tulvo &form_;
    TWindowDriver driver_;
    TDaysGrid *days_;
};
