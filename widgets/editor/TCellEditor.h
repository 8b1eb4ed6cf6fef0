#pragma once

#include "TCellEditorLine.h"
#include "TTextBuffer.h"

#include <QBasicTimer>
#include <QString>
#include <QWidget>

// The in-place editor of a grid: a frameless one-line edit over the current
// cell with no length limit. Keys that move between cells (up, down, page
// keys, and left, right, home and end at the edge of the text or with Ctrl)
// are the grid's, not the editor's; Enter selects the whole text.
//
// This is the view of a TTextBuffer, which holds the text, the caret and the
// undo; a TCellEditorLine shows the part of it that fits in the cell.
// Otherwise it behaves as a line edit does: the caret blinks and is kept in
// view, an input method's text being composed shows at the caret, and the
// selection shows in the highlight colours while the editor has the focus.
class TCellEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TCellEditor(QWidget *parent = nullptr);
    ~TCellEditor() override;

    const QString &text() const { return buffer_.Text(); }
    // Puts the caret after the text and forgets what could be undone; emits
    // nothing.
    void setText(const QString &text);

    void selectAll();
    bool hasSelectedText() const { return buffer_.HasSelection(); }
    QString selectedText() const { return buffer_.SelectedText(); }
    int cursorPosition() const { return static_cast<int>(buffer_.Cursor()); }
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
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TCellEditorAccessible;

    bool BelongsToGrid(const QKeyEvent *event) const;
    bool AtLeftSide() const;
    bool AtRightSide() const;

    // Ends an edit of the person's: shows it and tells the grid.
    void Edited(bool changed);
    void Copy() const;
    void Cut();
    void Paste(bool fromSelection = false);
    void MoveCursor(qsizetype position, bool keepAnchor);
    // For the screen reader: a change as if typed.
    void ReplaceAsTyped(qsizetype from, qsizetype to, const QString &text);
    void Select(qsizetype anchor, qsizetype cursor);

    bool ShowsSelection() const { return hasFocus() || menuOpen_; }
    void ClearPreedit();
    void RestartBlink();
    void Changed();

    TTextBuffer buffer_;
    TCellEditorLine line_{buffer_};
    bool preeditHidesCaret_ = false;

    QBasicTimer blink_;
    bool caretShown_ = false;
    bool selectingWords_ = false;
    // Set while the context menu holds the focus, which the editor keeps
    // for drawing as a native edit does.
    bool menuOpen_ = false;
    // What the screen reader was last told.
    qsizetype toldCursor_ = 0;
    qsizetype toldLow_ = 0;
    qsizetype toldHigh_ = 0;
};
