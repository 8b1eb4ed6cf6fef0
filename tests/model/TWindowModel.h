#pragma once

// What the window should do for each step a person takes, worked out on an
// in-memory sheet. The sheet's operations are the window's; what the model
// adds is what only the window knows: which page is in view, where the
// keyboard focus is, and the days table's in-place editor, whose every
// binding to a cell runs stg_dniGetEditText and so switches the random fill
// off. The editor is bound
//  - when a click on the table lands outside the editor: on another data
//    cell (which becomes the current cell), on a header cell, or anywhere
//    before the editor exists;
//  - when Ctrl+Tab brings the focus into the days page while no editor
//    exists yet;
//  - inside every write of an operation into the current cell (the random
//    fill and start over write it), the window being shown throughout.
// A click into the bound editor, typing and pasting bind nothing.

#include "MemorySheet.h"
#include "TUserStep.h"

#include <QPoint>
#include <QString>

class TWindowModel : public TMemorySheet
{
public:
    // The sheet after FormCreate, as the window is when it is first shown:
    // the days page in view, the focus on the tab row, no editor yet.
    explicit TWindowModel(Clock clock);

    void SetCell(Table table, int col, int row, const std::u16string &text) override;

    void Apply(const TUserStep &step);

    int PageInView() const { return page_; }
    // The focused control's name: "pc_main" for the tab row, "(form)" when
    // no control has the focus.
    const QString &Focus() const { return focus_; }
    bool EditorMade() const { return editorMade_; }
    QPoint CurrentCell() const { return current_; }

    static const QString kTabRow;
    static const QString kNoFocus;

private:
    void ClickDays(const TUserStep &step);
    void EnterDays(const TUserStep &step);
    void EnterRate(const TUserStep &step);
    void Press(TPress button);
    void CtrlTab(bool forward);
    void StartOver();
    void BindEditor();

    int page_ = 0;
    QString focus_ = kTabRow;
    bool editorMade_ = false;
    QPoint current_{1, 1};
};
