/*
 * Lets assistive tools read, select and change the text of a limited edit. Reading and selecting
 * go straight to the widget, while setting the value, inserting and deleting all end in
 * replaceText, which asks whether the field takes edits, makes the range the selection and inserts
 * over it. The change thus passes through the edit's validator like one made by the user. Offsets
 * count QChars of the text, and an end offset is exclusive.
 */
#include "TUserLimitedEditAccessible.h"

#include "TLockablePage.h"
#include "TUserLimitedEdit.h"

#include <QFontMetrics>

#include <algorithm>

TUserLimitedEditAccessible::TUserLimitedEditAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::EditableText)
{
}

QAccessibleInterface *TUserLimitedEditAccessible::Create(const QString &className, QObject *object)
{
    if (className == QLatin1String("TUserLimitedEdit") && object && object->isWidgetType())
        return new TUserLimitedEditAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

TUserLimitedEdit *TUserLimitedEditAccessible::Edit() const
{
    return static_cast<TUserLimitedEdit *>(widget());
}

// Stricter than TakesInput, which the state and the focus action ask: a read-only field can take
// the focus but no edits.
bool TUserLimitedEditAccessible::TakesEdits() const
{
    return Edit()->TakesText();
}

QString TUserLimitedEditAccessible::text(QAccessible::Text t) const
{
    // In other echo modes the client gets what the edit displays, such as mask characters, instead
    // of the stored text.
    if (t == QAccessible::Value)
        return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText();
    return QAccessibleWidget::text(t);
}

void TUserLimitedEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Goes in as an edit over the whole text, so it is refused or cut to the limit as the user's
    // own would be; the widget's setText would skip that path.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State TUserLimitedEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Edit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    if (!TLockablePage::TakesInput(Edit())) {
        state.disabled = true;
        state.focusable = false;
    }
    return state;
}

void *TUserLimitedEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a void pointer, so the cast to the exact base must happen here: with several
    // bases their addresses within the object differ, and a plain `this` would be read as the
    // wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList TUserLimitedEditAccessible::actionNames() const
{
    if (TLockablePage::TakesInput(Edit()) && Edit()->focusPolicy() != Qt::NoFocus)
        return {setFocusAction()};
    return {};
}

void TUserLimitedEditAccessible::doAction(const QString &actionName)
{
    // Asked again because the page may have locked since the client fetched the action list.
    if (actionName == setFocusAction() && TLockablePage::TakesInput(Edit()))
        Edit()->setFocus(Qt::OtherFocusReason);
}

// The text interface

void TUserLimitedEditAccessible::selection(
    int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The offsets are zeroed first, so an unknown index or no selection reads as the empty range 0
    // to 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int TUserLimitedEditAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

void TUserLimitedEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds a single selection, so adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void TUserLimitedEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void TUserLimitedEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 2 and 5 become start 2, length 3. Offsets
    // given backwards make the length negative, which selects towards the left.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TUserLimitedEditAccessible::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void TUserLimitedEditAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

QString TUserLimitedEditAccessible::text(int startOffset, int endOffset) const
{
    // Outside the normal echo mode no part of the text is given out, whatever the range.
    if (startOffset > endOffset || Edit()->echoMode() != QLineEdit::Normal)
        return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int TUserLimitedEditAccessible::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

// Measured from the caret, the one place the edit tells on screen; the text
// is a single unwrapped line.
QRect TUserLimitedEditAccessible::characterRect(int offset) const
{
    // The displayed text is measured, so that masked characters count with the width of their
    // mask.
    const QString shown = Edit()->displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Edit()->font());
    // The caret's place already includes any sideways scroll, so the distance between the two
    // prefixes is enough. With the caret at offset 4 and x 40, and characters 8 wide, offset 1
    // lies at 40 + 8 - 32 = 16.
    const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const QRect rect(x, caret.y(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TUserLimitedEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local))
        return -1;
    // Given a point, the query answers with the text position there instead of the caret's.
    return Edit()->inputMethodQuery(Qt::ImCursorPosition, QPointF(local)).toInt();
}

void TUserLimitedEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The edit keeps its caret in view, so scrolling is done by moving it. The caret ends at
    // startIndex, which makes the start the part sure to be shown, and a selection is lost on the
    // way.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString TUserLimitedEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

// The editable text interface: each change goes in as a paste over the
// range would, so the limit cuts it and textEdited reports it.

void TUserLimitedEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TUserLimitedEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TUserLimitedEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (!TakesEdits())
        return;
    const int size = characterCount();
    // Ends in the wrong order or outside the text are put right first: in a text of 5, offsets 9
    // and 2 become the range 2 to 5.
    const int start = std::clamp(std::min(startOffset, endOffset), 0, size);
    const int end = std::clamp(std::max(startOffset, endOffset), 0, size);
    // insert() works over the selection or at the caret, so an old selection must go and the caret
    // must stand at the start even when the range is empty. These moves also signal the edit,
    // which remembers the range as the part about to be replaced and measures the limit by it.
    Edit()->deselect();
    Edit()->setCursorPosition(start);
    if (end > start)
        Edit()->setSelection(start, end - start);
    // With a limit of 10 and 8 characters, replacing 2 to 4 with 6 new ones keeps 6 old ones and
    // leaves room for 4, so the last 2 are cut. An empty text just deletes the range.
    Edit()->insert(text);
}
