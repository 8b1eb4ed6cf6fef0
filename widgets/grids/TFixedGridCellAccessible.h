#pragma once

#include <QAccessible>
#include <QPointer>

class TFixedGrid;

// One cell of a string grid: read by its text; a header cell is a row or
// column header, a data cell is known by the header cells of its row and
// column.
class TFixedGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TFixedGridCellAccessible(TFixedGrid *grid, int col, int row);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

private:
    bool IsData() const;
    QAccessibleTableInterface *Table() const;

    QPointer<TFixedGrid> grid_;
    int col_;
    int row_;
};
