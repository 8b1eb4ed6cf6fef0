#pragma once

#include <QObject>
#include <QString>
#include <QTextBoundaryFinder>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

// The text of a one-line edit apart from its view: the caret, the anchor of
// the selection, the edits, and their undo and redo.
//
// Undo keeps what each edit changed, never a copy of the text, so a
// megabyte edited many times costs the history only the characters typed,
// deleted or pasted. The steps in a row of typing and of single deletions
// are joined into one, as one word typed is undone at once.
//
// Characters are grapheme clusters: the caret steps over a letter with its
// accents, or an emoji with its modifier, at once. Backspace takes back one
// code point, so that an accent typed last can be taken off alone. Every
// boundary is found in a window around the position, never over the whole
// text; only a word longer than the window widens it.
class TTextBuffer : public QObject
{
    Q_OBJECT

public:
    enum class TEdit { Typing, Other };

    // The history forgets its oldest steps past either bound, but always
    // keeps the last one.
    static constexpr qsizetype kMostUndoSteps = 100;
    static constexpr qsizetype kMostUndoChars = qsizetype{16} << 20;

    explicit TTextBuffer(QObject *parent = nullptr);

    const QString &Text() const { return text_; }
    qsizetype Cursor() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return anchor_ != cursor_; }
    qsizetype SelectionLow() const { return qMin(anchor_, cursor_); }
    qsizetype SelectionHigh() const { return qMax(anchor_, cursor_); }
    QString SelectedText() const;

    // Asked at the moment of every edit, undo and redo included, whatever
    // brought it: an edit it refuses changes nothing. The program's own
    // SetText is not asked.
    void SetEditable(std::function<bool()> editable) { editable_ = std::move(editable); }

    // Puts the caret after the text and forgets the history.
    void SetText(const QString &text);
    void Select(qsizetype anchor, qsizetype cursor);
    void SelectAll() { Select(0, text_.size()); }
    void MoveCursor(qsizetype position, bool keepAnchor);

    // Each edit leaves the caret after what it inserted and says whether the
    // text changed.
    bool Replace(qsizetype from, qsizetype to, const QString &inserted, TEdit kind);
    // Over the selection, or at the caret.
    bool Insert(const QString &inserted, TEdit kind);
    bool RemoveSelection();
    // The selection if there is one, else from the caret to `position`.
    bool DeleteTo(qsizetype position);
    bool Backspace();
    bool Delete();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    qsizetype UndoSteps() const { return static_cast<qsizetype>(undo_.size()); }
    // The characters removed and inserted that undo and redo hold.
    qsizetype HistoryChars() const { return historyChars_; }

    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype NextCodePoint(qsizetype position) const;
    qsizetype PreviousCodePoint(qsizetype position) const;
    // Over blanks, then to the word's start; to the word's end, then over
    // blanks: where Ctrl+Backspace and Ctrl+Delete delete to.
    qsizetype WordStartBefore(qsizetype position) const;
    qsizetype WordEndAfter(qsizetype position) const;
    // The word, or the run of blanks or the sign, that holds the character
    // at `position`.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

signals:
    // [position, position + removed.size()) now reads `inserted`.
    void TextChanged(qsizetype position, const QString &removed, const QString &inserted);

private:
    struct TChange
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        qsizetype cursorAfter = 0;
        qsizetype anchorAfter = 0;
    };
    using TStep = std::vector<TChange>;

    static qsizetype CharsOf(const TStep &step);
    static bool Join(TChange &last, const TChange &next);
    void Record(TChange change, TEdit kind);
    void Forget(std::deque<TStep> &steps, bool oldest);
    void Apply(qsizetype position, qsizetype length, const QString &inserted);
    bool Editable() const { return !editable_ || editable_(); }

    // The boundary after (or before) `position` in a window `reach` wide
    // each way; -1 when the window's edge was reached inside the text.
    qsizetype BoundaryIn(QTextBoundaryFinder::BoundaryType type, qsizetype position, bool forward,
        qsizetype reach) const;
    qsizetype WordBoundary(qsizetype position, bool forward) const;

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    std::deque<TStep> undo_;
    std::deque<TStep> redo_;
    qsizetype historyChars_ = 0;
    // Set while typing can join the last undo step.
    bool joinTyping_ = false;
    std::function<bool()> editable_;
};
