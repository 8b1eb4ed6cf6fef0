/*
 * Presents a TFixedGrid to assistive technology as a table whose cells are its children. The grid
 * calls the static notice functions after a change, and they look up the interfaces and send Qt
 * accessibility events. Cell interfaces are made on demand in cellAt and registered with Qt, and
 * cells_ keeps their ids under the same row-by-row index that child and indexOfChild use. The grid
 * counts in column and row, the table interface in row and column, so the order of arguments swaps
 * between them.
 */
#include "TFixedGridAccessible.h"

#include "TFixedGrid.h"
#include "TFixedGridCellAccessible.h"

#include <QApplication>

TFixedGridAccessible::TFixedGridAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Table)
{
}

TFixedGridAccessible::~TFixedGridAccessible()
{
    // Registered interfaces belong to Qt's accessibility cache, so they are removed through it by
    // id and not deleted directly.
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *TFixedGridAccessible::Create(const QString &className, QObject *object)
{
    // The cast is checked here because Grid() later casts the widget without a check. A null
    // result lets Qt try other factories.
    if ((className == QLatin1String("TFixedGrid") || className == QLatin1String("TDaysGrid"))
        && qobject_cast<TFixedGrid *>(object))
        return new TFixedGridAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

namespace {

QAccessibleInterface *CellOf(TFixedGrid *grid, int col, int row)
{
    // Asking Qt for the interface yields the one it caches for the grid, so the cells found are
    // those a reader already holds.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    if (!table || !table->tableInterface())
        return nullptr;
    return table->tableInterface()->cellAt(row, col);
}

} // namespace

void TFixedGridAccessible::CellChanged(TFixedGrid *grid, int col, int row)
{
    // Leaving early also keeps cell interfaces from being made while no reader is active.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *cell = CellOf(grid, col, row)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // The cell's own notice is followed by one for the table, with a range of just this cell.
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(row);
    event.setLastRow(row);
    event.setFirstColumn(col);
    event.setLastColumn(col);
    QAccessible::updateAccessibility(&event);
}

void TFixedGridAccessible::CurrentCellMoved(TFixedGrid *grid)
{
    // While an editor inside the grid has the focus, focusChild names that editor, so a focus
    // event for a cell would contradict it.
    if (!QAccessible::isActive() || !grid->hasFocus())
        return;
    const QPoint current = grid->CurrentCell();
    if (QAccessibleInterface *cell = CellOf(grid, current.x(), current.y())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TFixedGridAccessible::SelectionChanged(TFixedGrid *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(grid, QAccessible::Selection);
    QAccessible::updateAccessibility(&event);
}

TFixedGrid *TFixedGridAccessible::Grid() const
{
    return static_cast<TFixedGrid *>(widget());
}

int TFixedGridAccessible::CellCount() const
{
    return Grid()->ColCount() * Grid()->RowCount();
}

// The cells come first, row by row; then the grid's own widgets, such as an
// open editor.

int TFixedGridAccessible::childCount() const
{
    return CellCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface *TFixedGridAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // With 5 columns and 4 rows, index 7 is row 1, column 2, and index 20 is the first child of
    // the base class.
    if (index < CellCount())
        return cellAt(index / Grid()->ColCount(), index % Grid()->ColCount());
    return QAccessibleWidget::child(index - CellCount());
}

// The inverse of child: both must number the children alike. A cell that belongs to another table
// gives -1.
int TFixedGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (const auto *cell = dynamic_cast<const TFixedGridCellAccessible *>(child)) {
        if (cell->table() != this)
            return -1;
        return cell->rowIndex() * Grid()->ColCount() + cell->columnIndex();
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    // A miss must stay -1; adding the cell count to it would name the last cell.
    return index < 0 ? -1 : CellCount() + index;
}

QAccessibleInterface *TFixedGridAccessible::childAt(int x, int y) const
{
    // Child widgets are tried first, since an open editor lies over a cell and would otherwise be
    // hidden by it.
    if (QAccessibleInterface *widgetChild = QAccessibleWidget::childAt(x, y))
        return widgetChild;
    const QPoint cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
    // CellAt gives (-1, -1) on a line or outside the cells, so testing one coordinate is enough.
    if (cell.x() < 0)
        return nullptr;
    return cellAt(cell.y(), cell.x());
}

QAccessibleInterface *TFixedGridAccessible::focusChild() const
{
    QWidget *focus = QApplication::focusWidget();
    // A focused widget inside the grid wins over the current cell. With the focus outside the grid
    // the answer is null.
    if (focus && focus != Grid() && Grid()->isAncestorOf(focus))
        return QAccessible::queryAccessibleInterface(focus);
    if (!Grid()->hasFocus())
        return nullptr;
    return cellAt(Grid()->CurrentCell().y(), Grid()->CurrentCell().x());
}

void *TFixedGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the exact base matters: with several bases the table part has its own address,
    // which a void pointer cannot adjust later.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The table interface

QAccessibleInterface *TFixedGridAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *TFixedGridAccessible::summary() const
{
    return nullptr;
}

// Gives the same interface for a cell at every call, or null outside the table. The hash is
// mutable because this const method fills it.
QAccessibleInterface *TFixedGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const int index = row * columnCount() + column;
    if (const auto found = cells_.constFind(index); found != cells_.cend())
        return QAccessible::accessibleInterface(*found);
    auto *cell = new TFixedGridCellAccessible(Grid(), column, row);
    // Registering hands the new interface to Qt. Without the stored id, each request would make
    // another one for the same cell.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int TFixedGridAccessible::selectedCellCount() const
{
    const QRect selection = Grid()->Selection();
    // Both edges of the block count, so a lone current cell gives 1 and the result is never 0.
    return selection.width() * selection.height();
}

QList<QAccessibleInterface *> TFixedGridAccessible::selectedCells() const
{
    const QRect selection = Grid()->Selection();
    QList<QAccessibleInterface *> cells;
    cells.reserve(selectedCellCount());
    for (int row = selection.top(); row <= selection.bottom(); ++row)
        for (int col = selection.left(); col <= selection.right(); ++col)
            cells << cellAt(row, col);
    return cells;
}

QString TFixedGridAccessible::columnDescription(int column) const
{
    // The range is tested first because Cell throws outside the grid. With several fixed rows,
    // only the top one serves as the description.
    if (Grid()->FixedRows() == 0 || column < 0 || column >= columnCount())
        return {};
    return Grid()->Cell(column, 0);
}

QString TFixedGridAccessible::rowDescription(int row) const
{
    if (Grid()->FixedCols() == 0 || row < 0 || row >= rowCount())
        return {};
    return Grid()->Cell(0, row);
}

int TFixedGridAccessible::columnCount() const
{
    return Grid()->ColCount();
}

int TFixedGridAccessible::rowCount() const
{
    return Grid()->RowCount();
}

// A row or column is selected when the block spans all its data cells.

bool TFixedGridAccessible::isColumnSelected(int column) const
{
    const QRect selection = Grid()->Selection();
    // With one header row and 6 rows in all, the block must run from row 1 to row 5. A header
    // column never passes, as the block holds only data cells.
    return column >= selection.left() && column <= selection.right()
        && selection.top() == Grid()->FixedRows() && selection.bottom() == rowCount() - 1;
}

bool TFixedGridAccessible::isRowSelected(int row) const
{
    const QRect selection = Grid()->Selection();
    return row >= selection.top() && row <= selection.bottom()
        && selection.left() == Grid()->FixedCols() && selection.right() == columnCount() - 1;
}

QList<int> TFixedGridAccessible::selectedColumns() const
{
    QList<int> columns;
    // Header columns are skipped, since the block cannot reach them.
    for (int column = Grid()->FixedCols(); column < columnCount(); ++column)
        if (isColumnSelected(column))
            columns << column;
    return columns;
}

QList<int> TFixedGridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = Grid()->FixedRows(); row < rowCount(); ++row)
        if (isRowSelected(row))
            rows << row;
    return rows;
}

int TFixedGridAccessible::selectedColumnCount() const
{
    // Counted from the list itself, so the number and the list follow one rule.
    return static_cast<int>(selectedColumns().size());
}

int TFixedGridAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

// The selection is the person's to make, with the mouse and the keys.

bool TFixedGridAccessible::selectRow(int /*row*/)
{
    // False tells the client that the request was not carried out; the three methods below answer
    // the same way.
    return false;
}

bool TFixedGridAccessible::selectColumn(int /*column*/)
{
    return false;
}

bool TFixedGridAccessible::unselectRow(int /*row*/)
{
    return false;
}

bool TFixedGridAccessible::unselectColumn(int /*column*/)
{
    return false;
}

void TFixedGridAccessible::modelChange(QAccessibleTableModelChangeEvent * /*event*/)
{
    // The grid's size is fixed: its cells' interfaces stay as they are.
}
