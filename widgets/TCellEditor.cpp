#include "TCellEditor.h"

#include <QKeyEvent>

#include <limits>

TCellEditor::TCellEditor(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    // QLineEdit cuts texts at 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextMargins(0, 1, 0, 0);
    // A stop of its own only by a click; Tab reaches it through its grid.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

bool TCellEditor::AtLeftSide() const
{
    const int caret = cursorPosition();
    const int start = hasSelectedText() ? selectionStart() : caret;
    const int end = hasSelectedText() ? selectionEnd() : caret;
    return caret == 0 && start == 0 && (end == 0 || end == text().size());
}

bool TCellEditor::AtRightSide() const
{
    const int length = static_cast<int>(text().size());
    const int caret = cursorPosition();
    const int start = hasSelectedText() ? selectionStart() : caret;
    const int end = hasSelectedText() ? selectionEnd() : caret;
    return caret == length && (start == 0 || end == start) && end == length;
}

bool TCellEditor::BelongsToGrid(const QKeyEvent *event) const
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return ctrl || AtLeftSide();
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || AtRightSide();
    default:
        return false;
    }
}

void TCellEditor::keyPressEvent(QKeyEvent *event)
{
    if (BelongsToGrid(event)) {
        emit NavigationKey(event->key(), event->modifiers());
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
