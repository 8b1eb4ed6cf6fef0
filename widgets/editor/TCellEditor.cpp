/*
 * Turns keys, mouse, clipboard and input method events into changes of buffer_, then brings line_,
 * which does the measuring and drawing, back in step with it. A change of the text by the person
 * ends in Edited, which calls Changed and then emits textEdited if the buffer reports a change; a
 * move of the caret or selection calls Changed alone, and so does setText. Text still being
 * composed is held in line_, outside the buffer, until the input method commits it. The told
 * values remember what accessibility last heard, so that Changed reports just the differences.
 */
#include "TCellEditor.h"

#include "TCellEditorAccessible.h"
#include "TCellEditorKeys.h"
#include "TLockablePage.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTextCharFormat>

namespace {

// Context for an input method, either side of the caret.
constexpr qsizetype kSurrounding = 256;

// A command of the context menu as a line edit's own menu names it, in the
// toolkit's translation and with its shortcut, so that the rate fields and
// the days editor offer the same menu in the same words.
QString LineEditCommand(const char *text, QKeySequence::StandardKey key = QKeySequence::UnknownKey)
{
    // The text is the key into the toolkit's own catalogue, so it has to match the line edit's
    // source string to the letter, ampersand included; otherwise it comes back untranslated.
    QString shown = QCoreApplication::translate("QLineEdit", text);
    // A menu draws what follows a tab as the shortcut, but the tab binds no key: the keys
    // themselves are handled in keyPressEvent.
    if (key != QKeySequence::UnknownKey
        && QGuiApplication::styleHints()->showShortcutsInContextMenus())
        shown += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    return shown;
}

} // namespace

TCellEditor::TCellEditor(QWidget *parent)
    : QWidget(parent)
{
    // A static initialiser runs once, so the factory is installed with the first editor and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(TCellEditorAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);

    // A stop of its own only by a click; Tab reaches it through its grid.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // rectangle or old pixels stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    // Every change of the person's ends in the buffer, so the lock is asked
    // there: a paste, a commit or an undo that began before the page locked
    // finds it locked when it lands.
    buffer_.SetEditable([this] { return TLockablePage::TakesInput(this); });
    connect(&buffer_, &TTextBuffer::TextChanged, this,
        [this](qsizetype position, const QString &removed, const QString &inserted) {
            TCellEditorAccessible::TextChanged(this, position, removed, inserted);
        });
    // The system's blink rate can change while the editor has the focus; restarting takes up the
    // new time.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
        &TCellEditor::RestartBlink);
}

TCellEditor::~TCellEditor() = default;

// Text and selection

void TCellEditor::setText(const QString &text)
{
    // What was being composed belonged to the old text, so it goes before Changed measures the new
    // one.
    ClearPreedit();
    buffer_.SetText(text);
    Changed();
}

void TCellEditor::selectAll()
{
    Select(0, buffer_.Text().size());
}

int TCellEditor::selectionStart() const
{
    return hasSelectedText() ? static_cast<int>(buffer_.SelectionLow()) : -1;
}

int TCellEditor::selectionEnd() const
{
    return hasSelectedText() ? static_cast<int>(buffer_.SelectionHigh()) : -1;
}

void TCellEditor::Select(qsizetype anchor, qsizetype cursor)
{
    buffer_.Select(anchor, cursor);
    Changed();
}

void TCellEditor::MoveCursor(qsizetype position, bool keepAnchor)
{
    buffer_.MoveCursor(position, keepAnchor);
    Changed();
}

// Editing

void TCellEditor::Edited(bool changed)
{
    // Runs even when the edit came to nothing. It also comes before the signal, so a slot of
    // textEdited finds the caret, the scrolling and the accessibility reports up to date.
    Changed();
    if (changed)
        emit textEdited(buffer_.Text());
}

// Unlike setText this counts as an edit of the person's: it emits textEdited when the text
// changes, and TEdit::Other makes it an undo step of its own.
void TCellEditor::ReplaceAsTyped(qsizetype from, qsizetype to, const QString &text)
{
    Edited(buffer_.Replace(from, to, text, TTextBuffer::TEdit::Other));
}

void TCellEditor::Copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TCellEditor::Cut()
{
    // Copy reads the selection, so it must run before RemoveSelection takes it away. Without a
    // selection it leaves the clipboard as it was.
    Copy();
    Edited(buffer_.RemoveSelection());
}

// The clipboard's text goes in as it is, line breaks included, as a line edit
// takes it: the cell keeps whatever was pasted and the sheet reads it.
void TCellEditor::Paste(bool fromSelection)
{
    const QString clip = QGuiApplication::clipboard()->text(
        fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    Edited(buffer_.Insert(clip, TTextBuffer::TEdit::Other));
}

// Keys

bool TCellEditor::AtLeftSide() const
{
    // The caret must be at 0 with nothing selected or everything selected. In "abc" the selections
    // 0..0 and 0..3 pass, while 0..2 does not, so Left then stays in the cell and drops the
    // selection. In an empty cell both sides hold at once.
    const qsizetype low = buffer_.SelectionLow();
    const qsizetype high = buffer_.SelectionHigh();
    return buffer_.Cursor() == 0 && low == 0 && (high == 0 || high == text().size());
}

bool TCellEditor::AtRightSide() const
{
    const qsizetype length = text().size();
    const qsizetype low = buffer_.SelectionLow();
    const qsizetype high = buffer_.SelectionHigh();
    return buffer_.Cursor() == length && (low == 0 || high == low) && high == length;
}

// Shift is not looked at, so Shift+Left at the left side is the grid's too. Both event and
// keyPressEvent ask here, which keeps them agreed on whose key it is.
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
    // Asked before ActionOf, so the Left, Right, Home and End cases below are reached only when
    // the key stays inside the text. A key event starts out accepted, so returning here keeps the
    // parent from handling the same key a second time.
    if (BelongsToGrid(event)) {
        emit NavigationKey(event->key(), event->modifiers());
        return;
    }
    using TAction = TCellEditorKeys::TAction;
    const bool shift = TCellEditorKeys::Extends(event);
    switch (TCellEditorKeys::ActionOf(event)) {
    case TAction::Enter:
    case TAction::SelectAll:
        return selectAll();
    case TAction::Copy:
        return Copy();
    case TAction::Cut:
        return Cut();
    case TAction::Paste:
        return Paste();
    case TAction::Undo:
        return Edited(buffer_.Undo());
    case TAction::Redo:
        return Edited(buffer_.Redo());
    case TAction::DeleteWordBefore:
        return Edited(buffer_.DeleteTo(buffer_.WordStartBefore(buffer_.Cursor())));
    case TAction::DeleteWordAfter:
        return Edited(buffer_.DeleteTo(buffer_.WordEndAfter(buffer_.Cursor())));
    case TAction::Backspace:
        return Edited(buffer_.Backspace());
    case TAction::Delete:
        return Edited(buffer_.Delete());
    case TAction::Left:
        return MoveCursor(buffer_.PreviousCharacter(buffer_.Cursor()), shift);
    case TAction::Right:
        return MoveCursor(buffer_.NextCharacter(buffer_.Cursor()), shift);
    case TAction::Home:
        return MoveCursor(0, shift);
    case TAction::End:
        return MoveCursor(text().size(), shift);
    case TAction::Type:
        // Typing lets successive keys share one undo step, where the Other of a paste stands
        // alone.
        return Edited(buffer_.Insert(event->text(), TTextBuffer::TEdit::Typing));
    case TAction::None:
        break;
    }
    // The grid and the window may want it.
    event->ignore();
}

bool TCellEditor::event(QEvent *event)
{
    // The editing keys stay the editor's even if the window binds them.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting a ShortcutOverride makes Qt deliver the key as a normal press instead of
        // firing a shortcut. The grid's keys are not claimed here, so a window shortcut on one of
        // them still works.
        auto *key = static_cast<QKeyEvent *>(event);
        if (!BelongsToGrid(key) && TCellEditorKeys::OverridesShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// The input method

void TCellEditor::inputMethodEvent(QInputMethodEvent *event)
{
    const QString &commit = event->commitString();
    qsizetype from = buffer_.SelectionLow();
    qsizetype to = buffer_.SelectionHigh();
    const qsizetype size = text().size();
    // The input method gives its range relative to the caret: with the caret at 5, a start of -2
    // and a length of 2 replace [3, 5). Both ends are held within the text as it is before the
    // edit. When something is selected, the selection is replaced instead of this range.
    if (event->replacementLength() > 0 && !hasSelectedText()) {
        from = qBound(qsizetype{0}, buffer_.Cursor() + event->replacementStart(), size);
        to = qBound(from, from + event->replacementLength(), size);
    }
    // Composing starts over the selection, as typing does.
    const QString &preedit = event->preeditString();
    // An event may carry nothing but attributes or repeat the same composed text. Without this
    // test its empty commit would replace the selection and so delete it.
    const bool input
        = !commit.isEmpty() || preedit != line_.Preedit() || event->replacementLength() > 0;
    const bool changed = input && buffer_.Replace(from, to, commit, TTextBuffer::TEdit::Typing);

    // The caret stands after the composed text unless a Cursor attribute places it; a length of 0
    // there asks for it to be hidden.
    int caret = static_cast<int>(preedit.size());
    preeditHidesCaret_ = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            caret = qBound(0, a.start, static_cast<int>(preedit.size()));
            preeditHidesCaret_ = a.length == 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid())
                formats.append({a.start, a.length, format});
        } else if (a.type == QInputMethodEvent::Selection) {
            // This has to follow the Replace above, since the positions refer to the text with the
            // commit already in it.
            buffer_.Select(a.start, a.start + a.length);
        }
    }
    // Edited measures and scrolls the line, so the composed text and its caret must be in place
    // first.
    line_.SetPreedit(preedit, caret, formats);
    Edited(changed);
    event->accept();
}

// Drops the composed text without committing it, and does not repaint; the callers refresh the
// view themselves.
void TCellEditor::ClearPreedit()
{
    line_.ClearPreedit();
    preeditHidesCaret_ = false;
}

QVariant TCellEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QString &all = text();
    const qsizetype cursor = buffer_.Cursor();
    // The input method gets a window around the caret, not the whole text: with the caret at 1000
    // in a long text it spans 744 to 1256, and the caret is reported as 256. An end that would
    // split a surrogate pair moves outward by one.
    qsizetype start = qMax(qsizetype{0}, cursor - kSurrounding);
    if (start > 0 && all.at(start).isLowSurrogate())
        --start;
    qsizetype end = qMin(all.size(), cursor + kSurrounding);
    if (end < all.size() && all.at(end).isLowSurrogate())
        ++end;
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return line_.CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return all.mid(start, end - start);
    case Qt::ImCursorPosition:
        return static_cast<int>(cursor - start);
    case Qt::ImAnchorPosition:
        // The anchor may lie far outside the window, so it is held to the nearer end; with a
        // window from 744, an anchor at 10 is reported as 0.
        return static_cast<int>(qBound(start, buffer_.Anchor(), end) - start);
    case Qt::ImCurrentSelection:
        return selectedText();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// The view

void TCellEditor::Changed()
{
    // The font and width decide how much text fits, so they are set before Scroll works out the
    // view.
    line_.SetGeometry(font(), width());
    line_.Scroll();
    RestartBlink();
    update();
    // The input method serves the widget with the focus, so an editor without it has nothing to
    // report.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    const qsizetype cursor = buffer_.Cursor();
    const qsizetype low = buffer_.SelectionLow();
    const qsizetype high = buffer_.SelectionHigh();
    // Caret and selection are compared separately: selecting all of "abc" with the caret already
    // at 3 leaves the caret alone and reports the selection only.
    if (cursor != toldCursor_)
        TCellEditorAccessible::CaretMoved(this, cursor);
    if (low != toldLow_ || high != toldHigh_)
        TCellEditorAccessible::SelectionChanged(this, low, high);
    toldCursor_ = cursor;
    toldLow_ = low;
    toldHigh_ = high;
}

// The caret shows at once after each change and blinks from there, as long
// as the editor has the focus.
void TCellEditor::RestartBlink()
{
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    caretShown_ = hasFocus();
    // The flash time covers one full cycle, shown and hidden, so 1000 ms toggles the caret every
    // 500. At 0 the timer stops and the caret stays shown.
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    update();
}

void TCellEditor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != blink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    update();
}

void TCellEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The caret needs the focus, the shown half of the blink and the input method's consent;
    // otherwise a width of 0 is passed.
    const bool caret = hasFocus() && caretShown_ && !preeditHidesCaret_;
    line_.Draw(painter, rect(), palette(), ShowsSelection(),
        caret ? style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this) : 0);
}

QSize TCellEditor::sizeHint() const
{
    return TCellEditorLine::SizeHint(font());
}

void TCellEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes neither text nor caret, so the line is fitted again without going
    // through Changed, and the blink is not disturbed.
    line_.SetGeometry(font(), width());
    line_.Scroll();
}

void TCellEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Changed();
}

// Mouse and focus

void TCellEditor::mousePressEvent(QMouseEvent *event)
{
    // Taken here, or the grid beneath would bind the editor again.
    event->accept();
    // A right click leaves caret and selection as they are, so the context menu can act on the
    // selection.
    if (event->button() == Qt::RightButton)
        return;
    // The commit lets the composed text land in the buffer, and ClearPreedit drops whatever is
    // left. Both come before PositionAt, so the click is measured against the final line.
    if (line_.IsComposing()) {
        QGuiApplication::inputMethod()->commit();
        ClearPreedit();
    }
    selectingWords_ = false;
    // Shift extends the selection for the left button alone. A middle click moves the caret
    // without selecting, which sets the place where its release pastes.
    MoveCursor(line_.PositionAt(event->position().x()),
        event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
}

void TCellEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype position = line_.PositionAt(event->position().x());
    if (!selectingWords_) {
        MoveCursor(position, true);
        return;
    }
    // After a double click the selection grows by whole words.
    const bool forward = position >= buffer_.Anchor();
    // The anchor stays at the start of the double-clicked word: a pointer at or beyond it runs on
    // to a word end, one before it back to a word start.
    MoveCursor(forward ? buffer_.WordEndAfter(position) : buffer_.WordStartBefore(position), true);
}

void TCellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Some platforms, such as X11, keep a mouse selection apart from the clipboard; elsewhere a
    // release does nothing here.
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
    else if (event->button() == Qt::MiddleButton)
        Paste(true);
}

void TCellEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || text().isEmpty())
        return;
    // Past the last character there is no word to find, so the position steps back onto it: in
    // "abc", 3 becomes 2. The check for an empty text guarantees there is one to step to.
    qsizetype at = line_.PositionAt(event->position().x());
    if (at == text().size())
        at = buffer_.PreviousCodePoint(at);
    const auto [start, end] = buffer_.WordAt(at);
    // Makes the following mouse moves extend by words until the next press clears it.
    selectingWords_ = true;
    Select(start, end);
}

void TCellEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // The enabled states are taken once, before the menu opens. The actions go through the same
    // calls as the keys, so the buffer still decides when one is chosen.
    QMenu menu(this);
    const bool selected = hasSelectedText();
    menu.addAction(
            LineEditCommand("&Undo", QKeySequence::Undo), this, [this] { Edited(buffer_.Undo()); })
        ->setEnabled(buffer_.CanUndo());
    menu.addAction(
            LineEditCommand("&Redo", QKeySequence::Redo), this, [this] { Edited(buffer_.Redo()); })
        ->setEnabled(buffer_.CanRedo());
    menu.addSeparator();
    menu.addAction(LineEditCommand("Cu&t", QKeySequence::Cut), this, [this] { Cut(); })
        ->setEnabled(selected);
    menu.addAction(LineEditCommand("&Copy", QKeySequence::Copy), this, [this] { Copy(); })
        ->setEnabled(selected);
    menu.addAction(LineEditCommand("&Paste", QKeySequence::Paste), this, [this] { Paste(); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(LineEditCommand("Delete"), this, [this] { Edited(buffer_.RemoveSelection()); })
        ->setEnabled(selected);
    menu.addSeparator();
    const qsizetype size = text().size();
    // Off when the text is empty or already selected in full: with 5 characters and 0..5 selected,
    // 5 < 5 fails.
    menu.addAction(
            LineEditCommand("Select All", QKeySequence::SelectAll), this, [this] { selectAll(); })
        ->setEnabled(size > 0 && buffer_.SelectionHigh() - buffer_.SelectionLow() < size);
    menu.exec(event->globalPos());
}

void TCellEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    menuOpen_ = false;
    // Reached by the keyboard, the whole text is selected, as in a line edit.
    const Qt::FocusReason reason = event->reason();
    // A selection that survived the loss of focus is kept rather than widened to the whole text.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
        && !hasSelectedText())
        selectAll();
    // Needed when nothing was selected just now, since no Changed has then started the blinking.
    RestartBlink();
}

void TCellEditor::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    ClearPreedit();
    // Remembers that the focus went to a popup until focusInEvent clears it.
    menuOpen_ = event->reason() == Qt::PopupFocusReason;
    // A line edit drops its selection when the focus goes elsewhere, but not
    // for a menu or another window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && hasSelectedText())
        Select(buffer_.Cursor(), buffer_.Cursor());
    RestartBlink();
}
