#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// A string grid: a table of cell texts drawn in one font, its first
// `fixedCols` columns and `fixedRows` rows fixed headers in pale yellow that
// cannot be selected. The current cell is always a data cell. The user can
// move it with the mouse and the keys and select a block of cells: Shift with
// a click or a key moves the current cell and keeps the block's other
// corner, and a drag stretches the block from the cell pressed, which stays
// the current cell. The texts are the program's to write. Every cell is
// visible at the fixed size, so the grid shows no scroll bars.
class TFixedGrid : public QFrame
{
    Q_OBJECT

public:
    struct TGeometry
    {
        int colCount;
        int rowCount;
        int fixedCols;
        int fixedRows;
        int colWidth;
        int rowHeight;
    };

    explicit TFixedGrid(const TGeometry &geometry, QWidget *parent = nullptr);

    int ColCount() const { return geometry_.colCount; }
    int RowCount() const { return geometry_.rowCount; }
    int FixedCols() const { return geometry_.fixedCols; }
    int FixedRows() const { return geometry_.fixedRows; }

    // Throws std::out_of_range for a cell outside the grid.
    const QString &Cell(int col, int row) const;
    virtual void SetCell(int col, int row, const QString &text);

    QPoint CurrentCell() const { return current_; }
    // The selected block, in cells; always holds the current cell.
    QRect Selection() const;

    // The cell's rectangle in the grid's own coordinates, lines excluded.
    QRect CellRect(int col, int row) const;
    // The cell under a point, or (-1, -1) on a line or outside the cells.
    QPoint CellAt(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Moves the current cell for a navigation key; false when the key is no
    // navigation key. A move of the current cell calls CurrentCellMoved.
    bool Navigate(int key, Qt::KeyboardModifiers modifiers);
    void MoveCurrent(QPoint cell, bool keepAnchor);
    virtual void CurrentCellMoved() { }

    bool IsDataCell(QPoint cell) const;
    void UpdateCell(int col, int row);

private:
    std::size_t Index(int col, int row) const;
    void CheckCell(int col, int row) const;
    void PaintCell(QPainter &painter, int col, int row);
    QPoint ClampToData(QPoint cell) const;
    void MoveAnchor(QPoint cell);

    TGeometry geometry_;
    std::vector<QString> cells_;
    QPoint current_;
    QPoint anchor_;
    bool selecting_ = false;
};
