/*
 * Presents one grid cell to assistive technology through an object that keeps just a guarded grid
 * pointer, a column and a row. Text, position and selection are read from the grid at the moment
 * of asking, so no copy can go stale. The grid may be destroyed or shrink while the cell lives, so
 * validity, or a found table, is established before the grid is read. Header cells are fetched
 * through the grid's own table interface.
 */
#include "TFixedGridCellAccessible.h"

#include "TFixedGrid.h"

#include <QApplication>
#include <QWidget>

TFixedGridCellAccessible::TFixedGridCellAccessible(TFixedGrid *grid, int col, int row)
    : grid_(grid)
    , col_(col)
    , row_(row)
{
}

bool TFixedGridCellAccessible::isValid() const
{
    // The pointer turns null when the grid is destroyed and must be tested first, as the later
    // tests dereference it. With 4 columns the last valid column is 3.
    return grid_ && col_ >= 0 && col_ < grid_->ColCount() && row_ >= 0 && row_ < grid_->RowCount();
}

// Dereferences the grid unchecked: callers first establish isValid() or a non-null Table(), which
// implies a live grid.
bool TFixedGridCellAccessible::IsData() const
{
    return col_ >= grid_->FixedCols() && row_ >= grid_->FixedRows();
}

QAccessibleTableInterface *TFixedGridCellAccessible::Table() const
{
    QAccessibleInterface *table = parent();
    return table ? table->tableInterface() : nullptr;
}

QObject *TFixedGridCellAccessible::object() const
{
    return nullptr;
}

QWindow *TFixedGridCellAccessible::window() const
{
    QAccessibleInterface *table = parent();
    return table ? table->window() : nullptr;
}

QAccessibleInterface *TFixedGridCellAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QAccessibleInterface *TFixedGridCellAccessible::parent() const
{
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QAccessibleInterface *TFixedGridCellAccessible::child(int /*index*/) const
{
    return nullptr;
}

int TFixedGridCellAccessible::childCount() const
{
    return 0;
}

int TFixedGridCellAccessible::indexOfChild(const QAccessibleInterface * /*child*/) const
{
    return -1;
}

QString TFixedGridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return grid_->Cell(col_, row_);
}

void TFixedGridCellAccessible::setText(QAccessible::Text /*t*/, const QString & /*text*/)
{
    // The texts are the program's to write.
}

QRect TFixedGridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect cell = grid_->CellRect(col_, row_);
    return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::Role TFixedGridCellAccessible::role() const
{
    if (!isValid() || IsData())
        return QAccessible::Cell;
    // A cell fixed both ways counts as a column header: with one fixed row and one fixed column,
    // column 0 of row 0 is a ColumnHeader and column 0 of row 3 a RowHeader.
    return row_ < grid_->FixedRows() ? QAccessible::ColumnHeader : QAccessible::RowHeader;
}

QAccessible::State TFixedGridCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    if (!grid_->isVisible())
        state.invisible = true;
    if (!grid_->isEnabled())
        state.disabled = true;
    // Fixed cells stop here, so they report neither focus nor selection.
    if (!IsData())
        return state;
    state.focusable = true;
    state.selectable = true;
    state.multiSelectable = true;
    state.selected = isSelected();
    state.focused = grid_->hasFocus() && grid_->CurrentCell() == QPoint(col_, row_);
    return state;
}

void *TFixedGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the address to the second base class; through a void pointer the caller could
    // not make that adjustment itself.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool TFixedGridCellAccessible::isSelected() const
{
    return isValid() && IsData() && grid_->Selection().contains(col_, row_);
}

QList<QAccessibleInterface *> TFixedGridCellAccessible::columnHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    QAccessibleTableInterface *table = Table();
    if (!table || !IsData())
        return headers;
    // cellAt takes the row first, unlike the grid's own calls: for column 2 under two fixed rows
    // this asks for (0, 2) and (1, 2).
    for (int row = 0; row < grid_->FixedRows(); ++row)
        headers << table->cellAt(row, col_);
    return headers;
}

QList<QAccessibleInterface *> TFixedGridCellAccessible::rowHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    QAccessibleTableInterface *table = Table();
    if (!table || !IsData())
        return headers;
    for (int col = 0; col < grid_->FixedCols(); ++col)
        headers << table->cellAt(row_, col);
    return headers;
}

int TFixedGridCellAccessible::columnIndex() const
{
    return col_;
}

int TFixedGridCellAccessible::rowIndex() const
{
    return row_;
}

int TFixedGridCellAccessible::columnExtent() const
{
    return 1;
}

int TFixedGridCellAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface *TFixedGridCellAccessible::table() const
{
    return parent();
}
