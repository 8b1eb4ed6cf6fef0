/*
 * Implements a one-line text editor that draws its own text and passes the keys that move between
 * cells on through NavigationKey. Edits by key, input method, clipboard or menu end in Replace,
 * which saves an undo state, changes text_ and emits textEdited; undo and redo go through Restore
 * instead. cursor_ and anchor_ are UTF-16 offsets into text_ and the span between them is the
 * selection. first_ and shift_ hold the scroll position: the first character laid out and the
 * pixels of it cut off on the left. Changed must follow a change of text or caret, so that
 * scrolling, painting and input method keep up. Painting and mouse hits lay out the same slice,
 * first_ to VisibleEnd, so they agree on where a character stands.
 */
#include "TCellEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <climits>
#include <numeric>

namespace {

// Where the text starts, as the grid draws a cell's text: two pixels in from
// the cell's left and top. The line itself starts one pixel lower than the
// cell, and the text may show in the two pixels left of it when scrolled.
constexpr int kMargin = 2;
constexpr int kTop = 2;
constexpr int kClipTop = 1;
// No cell shows more characters than this; it bounds what is shaped at once
// even for a text of characters without width.
constexpr qsizetype kMostShown = 512;
// A megabyte pasted many times must not pile up: the oldest undo steps go
// once either bound is passed, but the last one always stays.
constexpr std::size_t kMostUndoSteps = 100;
// 16 x 1,048,576 = 16,777,216 UTF-16 units, summed over the undo states.
constexpr qsizetype kMostUndoChars = qsizetype{16} << 20;
// Context for an input method, either side of the caret.
constexpr qsizetype kSurrounding = 256;

// A run of one class counts as one word for word deletion and double clicks, so "foo+bar" is three
// words.
enum class TCharClass { Blank, Word, Other };

TCharClass ClassOf(char32_t c)
{
    if (QChar::isSpace(c))
        return TCharClass::Blank;
    // Marks belong with letters, or a combining accent would split the word it stands in.
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_')
        return TCharClass::Word;
    return TCharClass::Other;
}

// The screen reader's view: an editable text named like its table, whose
// value is the text.
class TCellEditorAccessible : public QAccessibleWidget
{
public:
    explicit TCellEditorAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because AccessibleCellEditor makes this interface only under the class
        // name TCellEditor.
        if (t == QAccessible::Value)
            return static_cast<const TCellEditor *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }
};

// Qt asks with the object's class name and then those of its base classes, so a subclass is served
// too. Null leaves the object to other factories.
QAccessibleInterface *AccessibleCellEditor(const QString &className, QObject *object)
{
    if (className == QLatin1String("TCellEditor") && object && object->isWidgetType())
        return new TCellEditorAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// Keys on the numeric pad carry an extra flag, which would make the exact comparisons in Is fail.
Qt::KeyboardModifiers ModifiersOf(const QKeyEvent *event)
{
    return event->modifiers() & ~Qt::KeypadModifier;
}

// The modifiers must match exactly: Ctrl+Shift+Insert is not Ctrl+Insert.
bool Is(const QKeyEvent *event, Qt::KeyboardModifiers modifiers, int key)
{
    return ModifiersOf(event) == modifiers && event->key() == key;
}

bool IsUndo(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Undo);
}

// The platform's own redo keys differ, so Ctrl+Y and Ctrl+Shift+Z are taken everywhere.
bool IsRedo(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Redo) || Is(event, Qt::ControlModifier, Qt::Key_Y)
        || Is(event, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

bool IsCopy(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || Is(event, Qt::ControlModifier, Qt::Key_Insert);
}

// keyPressEvent tries the shortcuts before the edit keys, so Shift+Delete always cuts and never
// reaches the plain Delete case; without a selection it does nothing.
bool IsCut(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Cut) || Is(event, Qt::ShiftModifier, Qt::Key_Delete);
}

bool IsPaste(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Paste) || Is(event, Qt::ShiftModifier, Qt::Key_Insert);
}

// What a line edit takes as typed text: printable characters and format
// characters, but nothing typed with Ctrl alone, which is a shortcut.
bool IsTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // A character above U+FFFF comes as two units, and its category can be read only from the
    // joined code point.
    char32_t c = text.at(0).unicode();
    if (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        c = QChar::surrogateToUcs4(text.at(0), text.at(1));
    // Must come before the test of the modifiers: a zero width joiner typed with Ctrl+Shift is
    // still text.
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    // Ctrl+Alt is let through, since Windows reports AltGr that way and many layouts type
    // characters with it.
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // isPrint refuses private use characters, so they are admitted by name.
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_PrivateUse;
}

} // namespace

TCellEditor::TCellEditor(QWidget *parent)
    : QWidget(parent)
{
    // The static makes the first editor install the factory, once for the whole program.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleCellEditor);
        return true;
    }();
    Q_UNUSED(accessible);

    // A stop of its own only by a click; Tab reaches it through its grid.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Promises Qt that paintEvent covers the whole widget, which it does by filling rect() first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
}

TCellEditor::~TCellEditor() = default;

// Text and selection

void TCellEditor::setText(const QString &text)
{
    text_ = text;
    cursor_ = anchor_ = text_.size();
    // The old states belong to another text. textEdited is not emitted here, so a text set by the
    // owner does not come back to it as an edit.
    undo_.clear();
    redo_.clear();
    joinTyping_ = false;
    Changed();
}

// Leaves the caret at the end of a full selection, which AtRightSide accepts, so Right or End
// pressed next goes to the grid.
void TCellEditor::selectAll()
{
    anchor_ = 0;
    cursor_ = text_.size();
    joinTyping_ = false;
    Changed();
}

QString TCellEditor::selectedText() const
{
    return text_.mid(SelectionLow(), SelectionHigh() - SelectionLow());
}

// Gives -1 when nothing is selected, as selectionEnd does.
int TCellEditor::selectionStart() const
{
    return hasSelectedText() ? static_cast<int>(SelectionLow()) : -1;
}

int TCellEditor::selectionEnd() const
{
    return hasSelectedText() ? static_cast<int>(SelectionHigh()) : -1;
}

// Steps over a surrogate pair as one character: with a pair at 3 and 4, position 3 gives 5. A lone
// surrogate counts as one, and the text's end is never passed.
qsizetype TCellEditor::NextPosition(qsizetype position) const
{
    if (position >= text_.size())
        return text_.size();
    if (text_.at(position).isHighSurrogate() && position + 1 < text_.size()
        && text_.at(position + 1).isLowSurrogate())
        return position + 2;
    return position + 1;
}

// The mirror of NextPosition: with a pair at 3 and 4, position 5 gives 3.
qsizetype TCellEditor::PreviousPosition(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (text_.at(position - 1).isLowSurrogate() && position >= 2
        && text_.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

// At the text's end the slice is empty and the result is 0.
char32_t TCellEditor::CodePointAt(qsizetype position) const
{
    return QStringView(text_).mid(position, NextPosition(position) - position).toUcs4().value(0);
}

// Skips blanks, then one run of a single class. In "foo bar" with two trailing blanks, position 9
// goes back to 7 and then to 4.
qsizetype TCellEditor::WordStartBefore(qsizetype position) const
{
    auto classBefore = [this](qsizetype p) { return ClassOf(CodePointAt(PreviousPosition(p))); };
    while (position > 0 && classBefore(position) == TCharClass::Blank)
        position = PreviousPosition(position);
    if (position == 0)
        return 0;
    const TCharClass word = classBefore(position);
    while (position > 0 && classBefore(position) == word)
        position = PreviousPosition(position);
    return position;
}

// Skips the rest of the run at `position`, then the blanks behind it: in "foo bar", 0 goes to 3
// and then to 4. Starting on a blank, it skips only blanks.
qsizetype TCellEditor::WordEndAfter(qsizetype position) const
{
    auto classAt = [this](qsizetype p) { return ClassOf(CodePointAt(p)); };
    const qsizetype size = text_.size();
    if (position < size && classAt(position) != TCharClass::Blank) {
        const TCharClass word = classAt(position);
        while (position < size && classAt(position) == word)
            position = NextPosition(position);
    }
    while (position < size && classAt(position) == TCharClass::Blank)
        position = NextPosition(position);
    return position;
}

// With keepAnchor the selection stretches to `position`, without it the selection is dropped.
// `position` is not checked, so callers must pass one inside the text. Ending the typing run gives
// the next typed character an undo state of its own.
void TCellEditor::MoveCursor(qsizetype position, bool keepAnchor)
{
    cursor_ = position;
    if (!keepAnchor)
        anchor_ = position;
    joinTyping_ = false;
    Changed();
}

// The caret stays where it is, so a repaint is enough and no scrolling is needed.
void TCellEditor::Deselect()
{
    if (!hasSelectedText())
        return;
    anchor_ = cursor_;
    update();
}

// Editing

void TCellEditor::Replace(qsizetype from, qsizetype to, const QString &inserted, TEdit kind)
{
    // Must come before the text changes, as it stores the state that undo goes back to.
    Remember(kind);
    // The undone states followed from a text that this edit now replaces, so they can no longer be
    // redone.
    redo_.clear();
    text_.replace(from, to - from, inserted);
    cursor_ = anchor_ = from + inserted.size();
    // Set after Remember, which reads the value left by the previous edit. Typing a, b and c in a
    // row stores only the state before a, so one undo takes back all three.
    joinTyping_ = kind == TEdit::Typing;
    Changed();
    emit textEdited(text_);
}

void TCellEditor::Insert(const QString &inserted, TEdit kind)
{
    // An empty text is still an edit when something is selected, as it deletes the selection.
    if (inserted.isEmpty() && !hasSelectedText())
        return;
    Replace(SelectionLow(), SelectionHigh(), inserted, kind);
}

void TCellEditor::RemoveSelection()
{
    if (hasSelectedText())
        Replace(SelectionLow(), SelectionHigh(), QString(), TEdit::Other);
}

// The selection if there is one, else from the caret to `position`.
void TCellEditor::DeleteTo(qsizetype position)
{
    if (hasSelectedText())
        RemoveSelection();
    else if (position != cursor_)
        Replace(qMin(position, cursor_), qMax(position, cursor_), QString(), TEdit::Other);
}

// Without a selection the clipboard keeps what it has.
void TCellEditor::Copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TCellEditor::Cut()
{
    // Copying comes first, because removal leaves nothing selected to copy.
    Copy();
    RemoveSelection();
}

// The clipboard's text goes in as it is, line breaks included, as a line edit
// takes it: the cell keeps whatever was pasted and the sheet reads it.
void TCellEditor::Paste(bool fromSelection)
{
    const QString clip = QGuiApplication::clipboard()->text(
        fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    Insert(clip, TEdit::Other);
}

// Stores the present text and caret, except in the middle of a typing run, whose starting state is
// already on the stack.
void TCellEditor::Remember(TEdit kind)
{
    if (kind == TEdit::Typing && joinTyping_ && !undo_.empty())
        return;
    undo_.push_back({text_, cursor_, anchor_});
    TrimUndo();
}

// Drops states from the oldest end. Three states of 8,388,608 characters add up to 25,165,824, so
// one goes; the other two come to exactly the bound and stay.
void TCellEditor::TrimUndo()
{
    auto chars = [this] {
        return std::accumulate(undo_.begin(), undo_.end(), qsizetype{0},
            [](qsizetype sum, const TState &state) { return sum + state.text.size(); });
    };
    while (undo_.size() > 1 && (undo_.size() > kMostUndoSteps || chars() > kMostUndoChars))
        undo_.erase(undo_.begin());
}

// Touches neither stack, which is left to StepBack. Listeners hear of the change as they do of any
// edit.
void TCellEditor::Restore(const TState &state)
{
    text_ = state.text;
    cursor_ = state.cursor;
    anchor_ = state.anchor;
    joinTyping_ = false;
    Changed();
    emit textEdited(text_);
}

// Undo and redo are one move: back to the last state of `from`, the present
// kept in `to`.
void TCellEditor::StepBack(std::vector<TState> &from, std::vector<TState> &to)
{
    if (from.empty())
        return;
    to.push_back({text_, cursor_, anchor_});
    // Moved to a local because pop_back destroys the element. Both stacks are settled before
    // Restore emits textEdited.
    const TState state = std::move(from.back());
    from.pop_back();
    Restore(state);
}

void TCellEditor::Undo()
{
    StepBack(undo_, redo_);
}

void TCellEditor::Redo()
{
    StepBack(redo_, undo_);
}

// Keys

bool TCellEditor::AtLeftSide() const
{
    const qsizetype caret = cursor_;
    const qsizetype start = hasSelectedText() ? SelectionLow() : caret;
    const qsizetype end = hasSelectedText() ? SelectionHigh() : caret;
    // The caret is at 0 with nothing or everything selected. With "ab" of "abc" selected and the
    // caret at 0, end is 2, neither 0 nor 3, so Left stays here and only drops the selection.
    return caret == 0 && start == 0 && (end == 0 || end == text_.size());
}

// The caret is at the end with nothing or everything selected. With "bc" of "abc" selected, start
// is 1 and end is 3, so Right stays in the editor.
bool TCellEditor::AtRightSide() const
{
    const qsizetype length = text_.size();
    const qsizetype caret = cursor_;
    const qsizetype start = hasSelectedText() ? SelectionLow() : caret;
    const qsizetype end = hasSelectedText() ? SelectionHigh() : caret;
    return caret == length && (start == 0 || end == start) && end == length;
}

// Decides for both keyPressEvent and event, so the two agree on whose key it is. Up, Down and the
// page keys always go to the grid, the sideways ones with Ctrl or at the text's edge. Shift makes
// no difference.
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

// Must name the same shortcuts as HandleShortcut: this one claims the key from the window, the
// other carries it out.
bool TCellEditor::IsEditShortcut(const QKeyEvent *event)
{
    return event->matches(QKeySequence::SelectAll) || IsCopy(event) || IsCut(event)
        || IsPaste(event) || IsUndo(event) || IsRedo(event)
        || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfWord);
}

// Returns true even when there was nothing to do, such as undo without history, so that the key is
// not offered further.
bool TCellEditor::HandleShortcut(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (IsCopy(event))
        Copy();
    else if (IsCut(event))
        Cut();
    else if (IsPaste(event))
        Paste();
    else if (IsUndo(event))
        Undo();
    else if (IsRedo(event))
        Redo();
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        DeleteTo(WordStartBefore(cursor_));
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        DeleteTo(WordEndAfter(cursor_));
    else
        return false;
    return true;
}

bool TCellEditor::HandleEditKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    // Such combinations are not edit keys; those that type nothing either are ignored by
    // keyPressEvent and go on to the parent.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        // Single deletions count as typing, so a run of them shares one undo state, while removing
        // a selection always gets its own. At position 0 the key is still consumed.
        if (hasSelectedText())
            RemoveSelection();
        else if (cursor_ > 0)
            Replace(PreviousPosition(cursor_), cursor_, QString(), TEdit::Typing);
        return true;
    case Qt::Key_Delete:
        if (hasSelectedText())
            RemoveSelection();
        else if (cursor_ < text_.size())
            Replace(cursor_, NextPosition(cursor_), QString(), TEdit::Typing);
        return true;
    // Left and Right start from the caret even when a selection is dropped: with 1 to 3 selected
    // and the caret at 3, Left goes to 2.
    case Qt::Key_Left:
        MoveCursor(PreviousPosition(cursor_), shift);
        return true;
    case Qt::Key_Right:
        MoveCursor(NextPosition(cursor_), shift);
        return true;
    case Qt::Key_Home:
        MoveCursor(0, shift);
        return true;
    case Qt::Key_End:
        MoveCursor(text_.size(), shift);
        return true;
    default:
        return false;
    }
}

void TCellEditor::keyPressEvent(QKeyEvent *event)
{
    // Asked first, or HandleEditKey would consume Left at position 0 and the grid would never hear
    // of it.
    if (BelongsToGrid(event)) {
        emit NavigationKey(event->key(), event->modifiers());
        return;
    }
    // Consumed here, since Enter types nothing printable and would otherwise be passed on to the
    // parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectAll();
        return;
    }
    if (HandleShortcut(event) || HandleEditKey(event))
        return;
    if (IsTypedText(event)) {
        Insert(event->text(), TEdit::Typing);
        return;
    }
    // The grid and the window may want it.
    event->ignore();
}

bool TCellEditor::event(QEvent *event)
{
    // The editing keys stay the editor's even if the window binds them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = ModifiersOf(key);
        const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
        // Accepting makes Qt deliver the key as a press instead of running a window shortcut.
        // Character keys have codes below Key_Escape; the special keys lie above it and are named
        // one by one. Keys for the grid are left out, so a window binding for them still wins.
        if (!BelongsToGrid(key)
            && (IsEditShortcut(key) || (plain && key->key() < Qt::Key_Escape)
                || (plain
                    && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                        || key->key() == Qt::Key_Home || key->key() == Qt::Key_End
                        || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)))) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TCellEditor::inputMethodEvent(QInputMethodEvent *event)
{
    const QString &commit = event->commitString();
    qsizetype from = SelectionLow();
    qsizetype to = SelectionHigh();
    // The range is given relative to the caret and counts only without a selection. In "abcd" with
    // the caret at 4, start -2 and length 2 give 2 to 4, so committing "X" leaves "abX". The
    // bounds keep a range that reaches too far inside the text.
    if (event->replacementLength() > 0 && !hasSelectedText()) {
        from = qBound(qsizetype{0}, cursor_ + event->replacementStart(), text_.size());
        to = qBound(from, from + event->replacementLength(), text_.size());
    }
    // With an empty commit a range is deleted; with neither text nor range nothing happens and no
    // undo state is stored.
    if (!commit.isEmpty() || from != to)
        Replace(from, to, commit, TEdit::Typing);
    event->accept();
}

QVariant TCellEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Offers the input method a window around the caret, widened by one where it would cut a
    // surrogate pair. With the caret at 1000 in a long text it runs from 744 to 1256, the caret is
    // reported as 256, and an anchor at 10 is reported as 0.
    qsizetype start = qMax(qsizetype{0}, cursor_ - kSurrounding);
    if (start > 0 && text_.at(start).isLowSurrogate())
        --start;
    qsizetype end = qMin(text_.size(), cursor_ + kSurrounding);
    if (end < text_.size() && text_.at(end).isLowSurrogate())
        ++end;
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // CaretX gives -1 or INT_MAX for a caret out of view, so it is held to the line.
        return QRect(kMargin + qBound(0, CaretX(), LineWidth()), kTop, 1, fontMetrics().height());
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return text_.mid(start, end - start);
    case Qt::ImCursorPosition:
        return static_cast<int>(cursor_ - start);
    case Qt::ImAnchorPosition:
        return static_cast<int>(qBound(start, anchor_, end) - start);
    case Qt::ImCurrentSelection:
        return selectedText();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// The view

QString TCellEditor::Shown(qsizetype from, qsizetype to) const
{
    // Each unit is replaced by exactly one unit, so offsets into the shown text match those in
    // text_. Painting and PositionAt depend on that.
    QString shown = text_.mid(from, to - from);
    // As a line edit shows them: control characters but the tab, and line
    // and paragraph separators, as blanks rather than boxes.
    for (QChar &c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    return shown;
}

qreal TCellEditor::Advance(qsizetype from, qsizetype to) const
{
    return from < to ? QFontMetricsF(font()).horizontalAdvance(Shown(from, to)) : 0.0;
}

// The width between the margins, 96 for a widget 100 wide; never below 1, so a tiny widget still
// has a line to scroll in.
int TCellEditor::LineWidth() const
{
    return qMax(1, width() - 2 * kMargin);
}

// The caret's distance from the line's start; past either end when it is
// out of view.
int TCellEditor::CaretX() const
{
    // Scroll only needs to know on which side the caret is lost. INT_MAX spares measuring a long
    // stretch of text. A caret inside the cut-off part also comes out negative, as shift_ is
    // subtracted.
    if (cursor_ < first_)
        return -1;
    if (cursor_ - first_ > kMostShown)
        return INT_MAX;
    return qRound(Advance(first_, cursor_)) - shift_;
}

// Puts `position` `x` pixels from the line's start, or as near as the text's
// start allows, with the two pixels left of the line filled.
void TCellEditor::AlignRight(qsizetype position, int x)
{
    const QFontMetricsF metrics(font());
    qsizetype start = position;
    qreal width = 0;
    // Walks back until x and the margin are covered. With characters 7 pixels wide and x = 95, 13
    // give 91, short of 97, and 14 give 98; shift_ then becomes 98 - 95 = 3.
    while (start > 0 && position - start < kMostShown && width < x + kMargin) {
        const qsizetype previous = PreviousPosition(start);
        width += metrics.horizontalAdvance(Shown(previous, start));
        start = previous;
    }
    first_ = start;
    // Measured again as one piece, since kerning can make it differ from the sum of single
    // characters. If the text's start came first, shift_ is 0 and `position` stands left of x.
    shift_ = qMax(0, qRound(Advance(start, position)) - x);
}

// Moves first_ back far enough to cover the margin and hides that stretch with shift_, so the old
// first character stays at the line's start.
void TCellEditor::KeepLeftMarginFilled()
{
    AlignRight(first_, 0);
}

// Keeps the caret in view the way a line edit scrolls: a caret past the
// right end comes to rest at it, one past the left at the left, and the text
// never ends short of the right while some of it is scrolled off the left.
void TCellEditor::Scroll()
{
    const int width = LineWidth();
    const qsizetype size = text_.size();
    // The extra pixel is for a caret at the end. The length is tested first, so a long text is
    // never measured whole.
    if (size <= kMostShown && qRound(Advance(0, size)) + 1 <= width) {
        first_ = 0;
        shift_ = 0;
        return;
    }
    // The text may have changed under the view; it never starts inside a
    // surrogate pair.
    first_ = qMin(first_, size);
    if (first_ > 0 && first_ < size && text_.at(first_).isLowSurrogate()
        && text_.at(first_ - 1).isHighSurrogate())
        --first_;
    const int caret = CaretX();
    if (caret >= width) {
        AlignRight(cursor_, width - 1);
    } else if (caret < 0) {
        // The caret's character becomes the first one, then the margin is filled with what stands
        // before it.
        first_ = cursor_;
        shift_ = 0;
        KeepLeftMarginFilled();
    } else if ((first_ > 0 || shift_ > 0) && size - first_ <= kMostShown
        && qRound(Advance(first_, size)) - shift_ + 1 < width) {
        // A deletion or a wider widget has left a gap on the right, so the text's end is drawn
        // back to it.
        AlignRight(size, width - 2);
    }
}

qsizetype TCellEditor::VisibleEnd() const
{
    const QFontMetricsF metrics(font());
    // The widget's right edge measured from first_, margins included, because text may show there
    // too.
    const qreal right = shift_ + width();
    qsizetype end = first_;
    qreal x = 0;
    while (end < text_.size() && end - first_ < kMostShown && x <= right) {
        const qsizetype next = NextPosition(end);
        x += metrics.horizontalAdvance(Shown(end, next));
        end = next;
    }
    // One more, for a glyph reaching back over its neighbour.
    return NextPosition(end);
}

void TCellEditor::LayOut(QTextLayout &layout, qsizetype end) const
{
    layout.setText(Shown(first_, end));
    layout.setFont(font());
    QTextOption option;
    // Shown has turned line breaks into blanks and nothing wraps, so the single line made below
    // holds the whole slice.
    option.setWrapMode(QTextOption::NoWrap);
    // Without this, trailing blanks would not count in the line's width.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

qsizetype TCellEditor::PositionAt(qreal x) const
{
    const qsizetype end = VisibleEnd();
    QTextLayout layout;
    LayOut(layout, end);
    const QTextLine line = layout.lineAt(0);
    // Undoes the offset paintEvent draws with: with shift_ 3, a click at 50 is 50 - 2 + 3 = 51 in
    // the line. Beyond either end it gives the end of the slice, which can lie outside the view,
    // so dragging there scrolls.
    return first_ + line.xToCursor(x - kMargin + shift_);
}

void TCellEditor::Changed()
{
    // Scrolling comes first, as painting and the caret rectangle for the input method are worked
    // out from first_ and shift_.
    Scroll();
    update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void TCellEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    const QRect clip = rect().adjusted(0, kClipTop, 0, 0);
    painter.setClipRect(clip);

    const qsizetype end = VisibleEnd();
    QTextLayout layout;
    LayOut(layout, end);

    QList<QTextLayout::FormatRange> selections;
    // The layout counts from first_, so the selection is cut to the slice and shifted. Selected 10
    // to 40 with first_ 20 and end 60 gives start 0 and length 20.
    if (hasSelectedText() && SelectionHigh() > first_ && SelectionLow() < end) {
        QTextLayout::FormatRange selection;
        const qsizetype from = qMax(SelectionLow(), first_);
        selection.start = static_cast<int>(from - first_);
        selection.length = static_cast<int>(qMin(SelectionHigh(), end) - from);
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selection;
    }
    // A positive shift_ moves the line left, so the cut-off part falls outside the widget.
    const QPointF origin(kMargin - shift_, kTop);
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin, selections, clip);
    if (hasFocus() && cursor_ >= first_ && cursor_ <= end)
        layout.drawCursor(&painter, origin, static_cast<int>(cursor_ - first_),
            style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

// Room for eight letters x and both margins; the height is one line of the font plus 3 pixels.
QSize TCellEditor::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(u'x') * 8 + 2 * kMargin, metrics.height() + kTop + 1};
}

void TCellEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can put the caret out of view or leave a gap on the right.
    Scroll();
}

void TCellEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another font changes every width, so first_ and shift_ no longer fit.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Changed();
}

// Mouse and focus

void TCellEditor::mousePressEvent(QMouseEvent *event)
{
    // Taken here, or the grid beneath would bind the editor again.
    event->accept();
    // A right press leaves caret and selection alone, as the context menu works on them.
    if (event->button() == Qt::RightButton)
        return;
    selectingWords_ = false;
    // Shift with the left button extends the selection. A middle press places the caret where
    // mouseReleaseEvent then pastes.
    MoveCursor(PositionAt(event->position().x()),
        event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
}

void TCellEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype position = PositionAt(event->position().x());
    if (!selectingWords_) {
        MoveCursor(position, true);
        return;
    }
    // After a double click the selection grows by whole words.
    const bool forward = position >= anchor_;
    // Going forward, WordEndAfter takes the blanks behind the word as well: in "foo bar", position
    // 1 gives 4.
    MoveCursor(forward ? WordEndAfter(position) : WordStartBefore(position), true);
}

void TCellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Where there is no selection clipboard, as on Windows, a middle click only moves the caret.
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
    else if (event->button() == Qt::MiddleButton)
        Paste(true);
}

void TCellEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || text_.isEmpty())
        return;
    qsizetype at = PositionAt(event->position().x());
    // A click behind the text takes the last character; the text is not empty here, so there is
    // one.
    if (at == text_.size())
        at = PreviousPosition(at);
    const auto classAt = [this](qsizetype p) { return ClassOf(CodePointAt(p)); };
    // Grows both ways over one class, without the blanks behind: in "foo bar", a click at 5
    // selects 4 to 7. A run of blanks is selected in the same way.
    const TCharClass word = classAt(at);
    qsizetype start = at;
    while (start > 0 && classAt(PreviousPosition(start)) == word)
        start = PreviousPosition(start);
    qsizetype end = at;
    while (end < text_.size() && classAt(end) == word)
        end = NextPosition(end);
    anchor_ = start;
    cursor_ = end;
    // Stays set for the drag that may follow, until the next press clears it.
    selectingWords_ = true;
    joinTyping_ = false;
    Changed();
}

void TCellEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // exec returns only when the menu closes, so the menu can live on the stack. What is enabled
    // is settled once, before it opens.
    QMenu menu(this);
    const bool selected = hasSelectedText();
    menu.addAction(QStringLiteral("Отменить"), this, [this] { Undo(); })
        ->setEnabled(!undo_.empty());
    menu.addAction(QStringLiteral("Повторить"), this, [this] { Redo(); })
        ->setEnabled(!redo_.empty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), this, [this] { Cut(); })->setEnabled(selected);
    menu.addAction(QStringLiteral("Копировать"), this, [this] { Copy(); })->setEnabled(selected);
    menu.addAction(QStringLiteral("Вставить"), this, [this] { Paste(); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("Удалить"), this, [this] { RemoveSelection(); })
        ->setEnabled(selected);
    menu.addSeparator();
    // Offered only while some of the text is still unselected.
    menu.addAction(QStringLiteral("Выделить всё"), this, [this] { selectAll(); })
        ->setEnabled(!text_.isEmpty() && SelectionHigh() - SelectionLow() < text_.size());
    menu.exec(event->globalPos());
}

void TCellEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Reached by the keyboard, the whole text is selected, as in a line edit.
    const Qt::FocusReason reason = event->reason();
    // After a click the caret stays where the mouse put it, and a selection already there is kept.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
        && !hasSelectedText())
        selectAll();
    update();
}

void TCellEditor::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // A line edit drops its selection when the focus goes elsewhere, but not
    // for a menu or another window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Deselect();
    // Deselect repaints only if something was selected; the caret has to disappear in the other
    // cases too.
    update();
}
