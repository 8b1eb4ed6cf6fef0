#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TFixedGrid;

// The screen reader's view of a string grid: a table of every cell, headers
// included, whose cells are read by their texts and the header cells of
// their row and column. The cells' interfaces are made when first asked for
// and kept until the grid goes, so a reader may hold on to them.
class TFixedGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TFixedGridAccessible(QWidget *widget);
    ~TFixedGridAccessible() override;
    TFixedGridAccessible(const TFixedGridAccessible &) = delete;
    TFixedGridAccessible &operator=(const TFixedGridAccessible &) = delete;

    static QAccessibleInterface *Create(const QString &className, QObject *object);
    // What a screen reader follows the grid by; nothing is sent while none
    // listens.
    static void CellChanged(TFixedGrid *grid, int col, int row);
    static void CurrentCellMoved(TFixedGrid *grid);
    static void SelectionChanged(TFixedGrid *grid);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    TFixedGrid *Grid() const;
    int CellCount() const;

    // The registered id of each cell's interface, by the cell's index.
    mutable QHash<int, QAccessible::Id> cells_;
};
