/*
 * Keeps a text with its caret and selection anchor, changes it, and remembers the changes for undo
 * and redo. The editing methods come down to Replace, which swaps a range, puts the caret after
 * the new text, emits TextChanged and records the change; Undo and Redo replay recorded changes
 * through Apply. One character count, historyChars_, covers both stacks and bounds the memory they
 * take. The boundary methods find characters and words by looking at a window around a position,
 * so their cost does not grow with the whole text. Positions are in UTF-16 units.
 */
#include "TTextBuffer.h"

namespace {

// Wide enough for any cluster of real text and for the context that the
// rules of Unicode look back on; a word longer than this widens the window.
constexpr qsizetype kReach = 64;

// Letters and decimal digits of the Latin, Greek and Cyrillic blocks: words
// run on across them in every language's rules.
bool IsPlainWordChar(QChar c)
{
    return c.unicode() < 0x0530 && (c.isLetter() || c.isDigit());
}

} // namespace

TTextBuffer::TTextBuffer(QObject *parent)
    : QObject(parent)
{
}

QString TTextBuffer::SelectedText() const
{
    return text_.mid(SelectionLow(), SelectionHigh() - SelectionLow());
}

void TTextBuffer::SetText(const QString &text)
{
    const QString old = text_;
    text_ = text;
    cursor_ = anchor_ = text_.size();
    // Recorded changes hold positions in the old text and would not fit the new one, so both
    // stacks go, and their character count with them.
    undo_.clear();
    redo_.clear();
    historyChars_ = 0;
    joinTyping_ = false;
    emit TextChanged(0, old, text_);
}

void TTextBuffer::Select(qsizetype anchor, qsizetype cursor)
{
    // Both ends are clamped, so a position past the text becomes its end. Any move also ends the
    // typing run: what is typed next is a new step of undo.
    anchor_ = qBound(qsizetype{0}, anchor, text_.size());
    cursor_ = qBound(qsizetype{0}, cursor, text_.size());
    joinTyping_ = false;
}

void TTextBuffer::MoveCursor(qsizetype position, bool keepAnchor)
{
    Select(keepAnchor ? anchor_ : position, position);
}

// Editing

void TTextBuffer::Apply(qsizetype position, qsizetype length, const QString &inserted)
{
    // Changes only the text; the caret and the stacks are set by Undo and Redo once the whole step
    // is replayed.
    const QString removed = text_.mid(position, length);
    text_.replace(position, length, inserted);
    emit TextChanged(position, removed, inserted);
}

bool TTextBuffer::Replace(qsizetype from, qsizetype to, const QString &inserted, TEdit kind)
{
    // The end is clamped against the clamped start, so a reversed range becomes empty: 4 to 2
    // turns into an insertion at 4.
    from = qBound(qsizetype{0}, from, text_.size());
    to = qBound(from, to, text_.size());
    if ((from == to && inserted.isEmpty()) || !Editable())
        return false;
    // Built before the text and caret change, since undo needs the removed text and where the
    // caret and anchor stood.
    TChange change{from, text_.mid(from, to - from), inserted, cursor_, anchor_, 0, 0};
    text_.replace(from, to - from, inserted);
    cursor_ = anchor_ = from + inserted.size();
    change.cursorAfter = change.anchorAfter = cursor_;
    // Must come before Record, which takes over the strings in change.
    emit TextChanged(from, change.removed, inserted);
    Record(std::move(change), kind);
    return true;
}

bool TTextBuffer::Insert(const QString &inserted, TEdit kind)
{
    return Replace(SelectionLow(), SelectionHigh(), inserted, kind);
}

bool TTextBuffer::RemoveSelection()
{
    return HasSelection() && Replace(SelectionLow(), SelectionHigh(), QString(), TEdit::Other);
}

bool TTextBuffer::DeleteTo(qsizetype position)
{
    if (HasSelection())
        return RemoveSelection();
    // The position may lie on either side of the caret. Being no typing, the deletion is a step of
    // undo of its own.
    return Replace(qMin(position, cursor_), qMax(position, cursor_), QString(), TEdit::Other);
}

bool TTextBuffer::Backspace()
{
    if (HasSelection())
        return RemoveSelection();
    // Takes back one code point, where Delete takes a whole character: for an "e" with a combining
    // accent, Backspace removes the accent alone. At the start of the text the range is empty and
    // Replace returns false.
    return Replace(PreviousCodePoint(cursor_), cursor_, QString(), TEdit::Typing);
}

bool TTextBuffer::Delete()
{
    if (HasSelection())
        return RemoveSelection();
    return Replace(cursor_, NextCharacter(cursor_), QString(), TEdit::Typing);
}

// The history

qsizetype TTextBuffer::CharsOf(const TStep &step)
{
    qsizetype chars = 0;
    for (const TChange &change : step)
        chars += change.removed.size() + change.inserted.size();
    return chars;
}

// One change in place of two that follow each other in a typing run:
// characters typed on at the end, typed and taken back by Backspace, or
// deleted on by Backspace or Delete.
bool TTextBuffer::Join(TChange &last, const TChange &next)
{
    // With "ab" inserted at 3, lastEnd is 5. A "c" typed at 5 makes it "abc"; a Backspace that
    // then removes 5 to 6 ends at the new lastEnd, 6, and chops it to "ab" again. Between pure
    // deletions, Backspace ends where the last one began, so its text goes in front, and Delete
    // stays at the same position, so its text goes behind.
    const qsizetype lastEnd = last.position + last.inserted.size();
    const qsizetype nextEnd = next.position + next.removed.size();
    const bool deletes = next.inserted.isEmpty();
    const bool deletesOnly = deletes && last.inserted.isEmpty();
    if (next.removed.isEmpty() && next.position == lastEnd)
        last.inserted += next.inserted;
    else if (deletes && nextEnd == lastEnd && next.removed.size() <= last.inserted.size())
        last.inserted.chop(next.removed.size());
    else if (deletesOnly && nextEnd == last.position)
        last = {next.position, next.removed + last.removed, {}, last.cursorBefore,
            last.anchorBefore, 0, 0};
    else if (deletesOnly && next.position == last.position)
        last.removed += next.removed;
    else
        return false;
    // Only the caret after the change is taken from the newer one; the caret before stays that of
    // the run's start, where undo returns to.
    last.cursorAfter = next.cursorAfter;
    last.anchorAfter = next.anchorAfter;
    return true;
}

void TTextBuffer::Record(TChange change, TEdit kind)
{
    // A new change makes the undone steps unreachable; their characters must leave the count
    // before the stack is cleared.
    for (const TStep &step : redo_)
        historyChars_ -= CharsOf(step);
    redo_.clear();
    if (kind == TEdit::Typing && joinTyping_ && !undo_.empty()) {
        TStep &step = undo_.back();
        // The step is taken out of the count and added again below, as joining can make it shorter
        // as well as longer. A change that cannot be joined is still put in the same step, so the
        // run is undone at once.
        historyChars_ -= CharsOf(step);
        if (!Join(step.back(), change))
            step.push_back(std::move(change));
        historyChars_ += CharsOf(step);
    } else {
        historyChars_ += change.removed.size() + change.inserted.size();
        undo_.push_back({std::move(change)});
    }
    joinTyping_ = kind == TEdit::Typing;
    // The oldest steps go first. The newest is kept even when it alone is over the limit, so a
    // huge paste can still be undone.
    while (undo_.size() > 1 && (UndoSteps() > kMostUndoSteps || historyChars_ > kMostUndoChars)) {
        historyChars_ -= CharsOf(undo_.front());
        undo_.pop_front();
    }
}

bool TTextBuffer::Undo()
{
    if (undo_.empty() || !Editable())
        return false;
    TStep step = std::move(undo_.back());
    undo_.pop_back();
    // Backwards, because a change's position holds only in the text as that change left it. The
    // step then moves to the other stack, and historyChars_ stays as it is since it counts both.
    for (auto i = step.size(); i-- > 0;)
        Apply(step[i].position, step[i].inserted.size(), step[i].removed);
    cursor_ = step.front().cursorBefore;
    anchor_ = step.front().anchorBefore;
    joinTyping_ = false;
    redo_.push_back(std::move(step));
    return true;
}

bool TTextBuffer::Redo()
{
    if (redo_.empty() || !Editable())
        return false;
    TStep step = std::move(redo_.back());
    redo_.pop_back();
    // Forwards, as the changes were made, so the caret ends where the last of them left it.
    for (const TChange &change : step)
        Apply(change.position, change.removed.size(), change.inserted);
    cursor_ = step.back().cursorAfter;
    anchor_ = step.back().anchorAfter;
    joinTyping_ = false;
    undo_.push_back(std::move(step));
    return true;
}

// Boundaries

qsizetype TTextBuffer::NextCodePoint(qsizetype position) const
{
    if (position >= text_.size())
        return text_.size();
    // Half a pair standing alone counts as one code point.
    if (text_.at(position).isHighSurrogate() && position + 1 < text_.size()
        && text_.at(position + 1).isLowSurrogate())
        return position + 2;
    return position + 1;
}

qsizetype TTextBuffer::PreviousCodePoint(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (text_.at(position - 1).isLowSurrogate() && position >= 2
        && text_.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

qsizetype TTextBuffer::BoundaryIn(
    QTextBoundaryFinder::BoundaryType type, qsizetype position, bool forward, qsizetype reach) const
{
    const qsizetype size = text_.size();
    // The window is widened by one unit where an edge would split a surrogate pair.
    qsizetype start = qMax(qsizetype{0}, position - reach);
    if (start > 0 && text_.at(start).isLowSurrogate())
        --start;
    qsizetype end = qMin(size, position + reach);
    if (end < size && text_.at(end).isLowSurrogate())
        ++end;
    QTextBoundaryFinder finder(type, QStringView(text_).mid(start, end - start));
    finder.setPosition(position - start);
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (found < 0)
        return forward ? end : start;
    const qsizetype at = start + found;
    // A boundary at a cut edge may be there only because of the cut, so -1 tells the caller to
    // look wider; the text's own ends count. In a text of 1000, position 500 and reach 64 give the
    // window 436 to 564: a boundary at 520 is returned, one at 564 is not.
    if ((at == end && end < size) || (at == start && start > 0))
        return -1;
    return at;
}

qsizetype TTextBuffer::NextCharacter(qsizetype position) const
{
    if (position >= text_.size())
        return text_.size();
    const qsizetype next = BoundaryIn(QTextBoundaryFinder::Grapheme, position, true, kReach);
    // For a cluster that runs past the window, one code point is the step, so the caret still
    // advances.
    return next < 0 ? NextCodePoint(position) : next;
}

qsizetype TTextBuffer::PreviousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    const qsizetype previous = BoundaryIn(QTextBoundaryFinder::Grapheme, position, false, kReach);
    return previous < 0 ? PreviousCodePoint(position) : previous;
}

qsizetype TTextBuffer::WordBoundary(qsizetype position, bool forward) const
{
    const qsizetype size = text_.size();
    if (forward ? position >= size : position <= 0)
        return forward ? size : 0;
    // A word boundary never falls between two such characters, so a long run
    // of them (a pasted megabyte of letters) is crossed by a plain scan, and
    // the finder only looks at the run's end.
    if (forward) {
        // Stops on the run's last character, not after it: in "hello world" from 0 it stops at 4,
        // and the finder then gives 5.
        while (position + 1 < size && IsPlainWordChar(text_.at(position))
            && IsPlainWordChar(text_.at(position + 1)))
            ++position;
    } else {
        while (position > 1 && IsPlainWordChar(text_.at(position - 1))
            && IsPlainWordChar(text_.at(position - 2)))
            --position;
    }
    // Doubles the window from 64 to 128 and on. The loop ends because the window at last reaches
    // the end of the text, which BoundaryIn accepts.
    for (qsizetype reach = kReach;; reach *= 2) {
        const qsizetype found = BoundaryIn(QTextBoundaryFinder::Word, position, forward, reach);
        if (found >= 0)
            return found;
    }
}

qsizetype TTextBuffer::WordStartBefore(qsizetype position) const
{
    // Spaces before the position are passed first, so that from 9 in "foo bar  " the answer is 4,
    // the start of "bar", rather than a boundary among the spaces.
    while (position > 0 && text_.at(position - 1).isSpace())
        --position;
    return WordBoundary(position, false);
}

qsizetype TTextBuffer::WordEndAfter(qsizetype position) const
{
    const qsizetype size = text_.size();
    // Leads to the start of the next word: in "foo  bar" from 1, the word ends at 3 and the spaces
    // at 5. From a space, only the spaces are skipped.
    if (position < size && !text_.at(position).isSpace())
        position = WordBoundary(position, true);
    while (position < size && text_.at(position).isSpace())
        ++position;
    return position;
}

std::pair<qsizetype, qsizetype> TTextBuffer::WordAt(qsizetype position) const
{
    position = qBound(qsizetype{0}, position, text_.size());
    // The end is found first and the start sought back from it. At 4 in "foo bar" this gives 4 to
    // 7; looking back from 4 itself would leave the word.
    const qsizetype end = WordBoundary(position, true);
    return {WordBoundary(end, false), end};
}
