#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QTextLayout;

// The in-place editor of a grid: a frameless one-line edit over the current
// cell with no length limit. Keys that move between cells (up, down, page
// keys, and left, right, home and end at the edge of the text or with Ctrl)
// are the grid's, not the editor's; Enter selects the whole text.
//
// A cell may hold a pasted megabyte, so the editor never lays out or measures
// its whole text: it keeps the first character in view and how far that one
// is scrolled off, and shapes only the few characters that fit in the cell.
// Otherwise it behaves as a line edit does: the caret is kept in view, the
// selection shows in the highlight colours, and the same keys edit.
class TCellEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TCellEditor(QWidget *parent = nullptr);
    ~TCellEditor() override;

    const QString &text() const { return text_; }
    // Puts the caret after the text and forgets what could be undone; emits
    // nothing.
    void setText(const QString &text);

    void selectAll();
    bool hasSelectedText() const { return anchor_ != cursor_; }
    QString selectedText() const;
    int cursorPosition() const { return static_cast<int>(cursor_); }
    // -1 without a selection, as in a line edit.
    int selectionStart() const;
    int selectionEnd() const;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Only what the person changed: typing, deleting, cutting, pasting, undo.
    void textEdited(const QString &text);
    void NavigationKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct TState
    {
        QString text;
        qsizetype cursor = 0;
        qsizetype anchor = 0;
    };
    // Typing and single deletions in a row are undone together, as one word
    // typed is; anything else is a step of its own.
    enum class TEdit { Typing, Other };

    bool BelongsToGrid(const QKeyEvent *event) const;
    bool AtLeftSide() const;
    bool AtRightSide() const;
    bool HandleShortcut(const QKeyEvent *event);
    bool HandleEditKey(const QKeyEvent *event);
    static bool IsEditShortcut(const QKeyEvent *event);

    qsizetype SelectionLow() const { return qMin(anchor_, cursor_); }
    qsizetype SelectionHigh() const { return qMax(anchor_, cursor_); }
    qsizetype NextPosition(qsizetype position) const;
    qsizetype PreviousPosition(qsizetype position) const;
    // The whole character that starts at `position`, a surrogate pair joined.
    char32_t CodePointAt(qsizetype position) const;
    qsizetype WordStartBefore(qsizetype position) const;
    qsizetype WordEndAfter(qsizetype position) const;

    void MoveCursor(qsizetype position, bool keepAnchor);
    void Deselect();
    // Replaces [from, to) by `inserted`, leaves the caret after it and tells
    // the grid.
    void Replace(qsizetype from, qsizetype to, const QString &inserted, TEdit kind);
    void Insert(const QString &inserted, TEdit kind);
    void RemoveSelection();
    void DeleteTo(qsizetype position);
    void Copy() const;
    void Cut();
    void Paste(bool fromSelection = false);
    void Undo();
    void Redo();
    void Remember(TEdit kind);
    void Restore(const TState &state);
    void StepBack(std::vector<TState> &from, std::vector<TState> &to);
    void TrimUndo();

    // What is drawn for [from, to): control characters show as blanks.
    QString Shown(qsizetype from, qsizetype to) const;
    qreal Advance(qsizetype from, qsizetype to) const;
    int LineWidth() const;
    int CaretX() const;
    void Scroll();
    void AlignRight(qsizetype position, int edge);
    void KeepLeftMarginFilled();
    qsizetype VisibleEnd() const;
    void LayOut(QTextLayout &layout, qsizetype end) const;
    qsizetype PositionAt(qreal x) const;
    void Changed();

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    // The view: the first character drawn, and how many pixels of the text
    // from it lie left of the line's start.
    qsizetype first_ = 0;
    int shift_ = 0;

    std::vector<TState> undo_;
    std::vector<TState> redo_;
    // Set while typing can join the last undo step.
    bool joinTyping_ = false;
    bool selectingWords_ = false;
};
