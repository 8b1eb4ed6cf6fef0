/*
 * Answers a screen reader's questions about the cell editor, carries out its edits and sends it
 * events. Reads go straight to the editor through Editor(), with no copy kept here. Moves of the
 * caret and selection go to the editor's MoveCursor and Select, while changes of text come
 * together in replaceText, which asks whether the page is locked before it hands them on. The
 * static notifiers take the editor as a plain object and need no instance of the class.
 */
#include "TCellEditorAccessible.h"

#include "TCellEditor.h"
#include "TLockablePage.h"

TCellEditorAccessible::TCellEditorAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::EditableText)
{
}

QAccessibleInterface *TCellEditorAccessible::Create(const QString &className, QObject *object)
{
    // The name must match exactly, since Editor() later casts the widget on the strength of this
    // test; isWidgetType makes the cast here valid. Null tells Qt that this factory does not serve
    // the object.
    if (className == QLatin1String("TCellEditor") && object && object->isWidgetType())
        return new TCellEditorAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

void TCellEditorAccessible::TextChanged(
    QObject *editor, qsizetype position, const QString &removed, const QString &inserted)
{
    if (!QAccessible::isActive())
        return;
    const int at = static_cast<int>(position);
    // The event follows from which string is empty: "ab" replaced by "c" goes out as one update,
    // not as a removal and an insertion. Two empty strings take the insert branch.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(editor, at, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(editor, at, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(editor, at, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void TCellEditorAccessible::CaretMoved(QObject *editor, qsizetype cursor)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent event(editor, static_cast<int>(cursor));
    QAccessible::updateAccessibility(&event);
}

void TCellEditorAccessible::SelectionChanged(QObject *editor, qsizetype low, qsizetype high)
{
    if (!QAccessible::isActive())
        return;
    // A caret without a selection is sent as -1 and -1, so that it is not taken for a selection at
    // that offset.
    const bool none = low == high;
    QAccessibleTextSelectionEvent event(
        editor, none ? -1 : static_cast<int>(low), none ? -1 : static_cast<int>(high));
    QAccessible::updateAccessibility(&event);
}

TCellEditor *TCellEditorAccessible::Editor() const
{
    return static_cast<TCellEditor *>(widget());
}

QString TCellEditorAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Editor()->text();
    return QAccessibleWidget::text(t);
}

void TCellEditorAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Setting the value replaces the whole text through replaceText, so it obeys the lock like any
    // other edit.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State TCellEditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void *TCellEditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each text interface is a separate base at its own address, and void * drops the type, so the
    // cast must name the exact base the caller will read it as.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The text interface

void TCellEditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets stay 0 when there is no selection or the index is not 0, the only one the
    // editor has.
    if (selectionIndex != 0 || !Editor()->hasSelectedText())
        return;
    *startOffset = Editor()->selectionStart();
    *endOffset = Editor()->selectionEnd();
}

int TCellEditorAccessible::selectionCount() const
{
    return Editor()->hasSelectedText() ? 1 : 0;
}

void TCellEditorAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the one there.
    setSelection(0, startOffset, endOffset);
}

void TCellEditorAccessible::removeSelection(int selectionIndex)
{
    // Moving the caret to where it already stands, without keeping the anchor, drops the selection
    // and leaves the caret in place.
    if (selectionIndex == 0)
        Editor()->MoveCursor(Editor()->cursorPosition(), false);
}

void TCellEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The start becomes the anchor and the end the caret.
    if (selectionIndex == 0)
        Editor()->Select(startOffset, endOffset);
}

int TCellEditorAccessible::cursorPosition() const
{
    return Editor()->cursorPosition();
}

void TCellEditorAccessible::setCursorPosition(int position)
{
    Editor()->MoveCursor(position, false);
}

QString TCellEditorAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range must stop here: for 3 and 2 the length would be -1, which mid() takes as
    // everything from 3 on.
    if (startOffset > endOffset)
        return {};
    return Editor()->text().mid(startOffset, endOffset - startOffset);
}

int TCellEditorAccessible::characterCount() const
{
    return static_cast<int>(Editor()->text().size());
}

QRect TCellEditorAccessible::characterRect(int offset) const
{
    // The line answers in the editor's coordinates, and screen readers expect the screen's. A null
    // rectangle, for a character out of view, is returned before the shift, which would give it a
    // place on the screen.
    const QRect rect = Editor()->line_.CharacterRect(offset);
    if (rect.isNull())
        return {};
    return rect.translated(Editor()->mapToGlobal(QPoint(0, 0)));
}

int TCellEditorAccessible::offsetAtPoint(const QPoint &point) const
{
    // Only points inside the editor have an offset. The line is asked for the character under the
    // point, not for the nearest place for the caret.
    const QPoint local = Editor()->mapFromGlobal(point);
    if (!Editor()->rect().contains(local))
        return -1;
    return static_cast<int>(Editor()->line_.PositionAt(local.x(), true));
}

void TCellEditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is visited first and the start last, so the start is what stays in view when the
    // range is wider than the cell. The caret is left at startIndex and the selection is dropped.
    Editor()->MoveCursor(endIndex, false);
    Editor()->MoveCursor(startIndex, false);
}

QString TCellEditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

// The editable text interface: each change is a step of undo of its own and
// goes into the cell, as the person's edits do.

void TCellEditorAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TCellEditorAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TCellEditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // A locked page takes no input, from a screen reader either.
    if (TLockablePage::TakesInput(Editor()))
        Editor()->ReplaceAsTyped(startOffset, endOffset, text);
}
