#pragma once

#include <QKeyEvent>

// What a key means to the cell editor, before the editor asks whether the
// caret stands at an edge of its text, where some keys are the grid's.
class TCellEditorKeys
{
public:
    enum class TAction {
        None,
        SelectAll,
        Copy,
        Cut,
        Paste,
        Undo,
        Redo,
        DeleteWordBefore,
        DeleteWordAfter,
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Enter,
        Type,
    };

    static TAction ActionOf(const QKeyEvent *event);
    // The keys that stay the editor's even when the window binds them.
    static bool OverridesShortcut(const QKeyEvent *event);
    static bool Extends(const QKeyEvent *event);
};
