#pragma once

#include "TFixedGrid.h"

class TCellEditor;

// The grid the user types into: an in-place editor stays open on the
// current cell, and each time the editor is bound to a cell (takes the
// cell's text to show it) the grid emits EditTextRequested. It is bound
//  1. when it is made: the first time, once the window has been shown, that
//     the grid takes the focus or that the current cell's text is set;
//  2. whenever the current cell moves, by a click or a key;
//  3. after every mouse press on the grid outside the editor, which first
//     unbinds it;
//  4. whenever the current cell's text is set, inside SetCell;
//  5. when the grid takes the focus while the editor is not bound.
// Typing goes into the cell at once and emits nothing; so do clicks into the
// editor and the focus coming back while the editor is still bound. A block
// of cells is selected as in any grid and changes none of this: Shift with
// an arrow at the edge of the editor's text is a key that moves the current
// cell, and a drag leaves the current cell, and so the editor, where the
// button went down.
class TDaysGrid : public TFixedGrid
{
    Q_OBJECT

public:
    explicit TDaysGrid(const TGeometry &geometry, QWidget *parent = nullptr);

    void SetCell(int col, int row, const QString &text) override;

    // nullptr until the editor is first needed.
    TCellEditor *Editor() const { return editor_; }
    bool IsEditorBound() const { return bound_; }

signals:
    void EditTextRequested(int col, int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void CurrentCellMoved() override;

private:
    bool WindowShown();
    void Bind();
    void Unbind();
    void CreateEditor();
    // What a screen reader calls the editor: where in the table it stands.
    QString EditorName() const;
    void TakeTypedText(const QString &text);

    TCellEditor *editor_ = nullptr;
    bool bound_ = false;
    bool windowShown_ = false;
    // Set while the grid takes the focus back from its own editor.
    bool quietFocus_ = false;
};
