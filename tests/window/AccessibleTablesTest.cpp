// What a screen reader finds in the form's four grids: tables of cells read
// by their texts and headers, following what the program writes and where
// the person stands.

#include "FrameBudget.h"
#include "TCellEditor.h"
#include "TFixedGrid.h"
#include "TShownFormTest.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// A missing cell is written as a visible mark, so a null in the list shows up as a failed
// comparison instead of being dereferenced.
QStringList Texts(const QList<QAccessibleInterface *> &cells)
{
    QStringList texts;
    for (QAccessibleInterface *cell : cells)
        texts << (cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>"));
    return texts;
}

} // namespace

// The tests drive the form by mouse, keys or direct writes and then read it through the table
// interface from TableOf. The order of coordinates differs between the two sides: the form, the
// driver and the grid take column then row, while cellAt takes row then column.
class TAccessibleTablesTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    void tablesHaveTheGridsShape_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // One header row and two departments make 3 rows; one header column and ten employees make
        // 11 columns. The numbers grid has no headers, so its 2 by 10 are data cells.
        QTest::newRow("days") << "stg_dni" << 3 << 11;
        QTest::newRow("salaries") << "stg_zarplata" << 3 << 11;
        QTest::newRow("taxes") << "stg_nalog" << 3 << 11;
        QTest::newRow("numbers") << "stg_number" << 2 << 10;
    }

    void tablesHaveTheGridsShape()
    {
        QFETCH(QString, grid);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QAccessibleInterface *node = Node(grid);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Table);
        QAccessibleTableInterface *table = node->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(table->columnCount(), columns);
        // At least this many, because an open editor counts as one more child after the cells.
        QVERIFY(node->childCount() >= rows * columns);
        // The last cell exists, and one step beyond it in either direction gives null.
        QVERIFY(table->cellAt(rows - 1, columns - 1));
        QVERIFY(!table->cellAt(rows, 0));
        QVERIFY(!table->cellAt(0, columns));
    }

    // Headers as the form shows them: employees across, departments down.
    void headersDescribeRowsAndColumns_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        // The list starts with an empty text for the header column, which has no heading of its
        // own, so employee 3 sits at index 3.
        QStringList employees{QString()};
        for (int i = 1; i <= 10; ++i)
            employees << QString::number(i);
        const QStringList departments{
            QString(), QStringLiteral("Отдел №1"), QStringLiteral("Отдел №2")};
        QTest::newRow("days") << "stg_dni" << employees << departments;
        QTest::newRow("salaries") << "stg_zarplata" << employees << departments;
        QTest::newRow("taxes") << "stg_nalog" << employees << departments;
        // A table without headers describes its ten columns and two rows with empty texts.
        QTest::newRow("numbers, no headers")
            << "stg_number" << QStringList(10, QString()) << QStringList(2, QString());
    }

    void headersDescribeRowsAndColumns()
    {
        QFETCH(QString, grid);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        QAccessibleTableInterface *table = TableOf(grid);
        QVERIFY(table);
        QStringList columnTexts;
        for (int column = 0; column < table->columnCount(); ++column)
            columnTexts << table->columnDescription(column);
        QStringList rowTexts;
        for (int row = 0; row < table->rowCount(); ++row)
            rowTexts << table->rowDescription(row);
        // The whole lists are compared, so a missing or an extra row or column fails as well as a
        // wrong text.
        QCOMPARE(columnTexts, columns);
        QCOMPARE(rowTexts, rows);
    }

    // A data cell knows the header cells of its column and row; header
    // cells are headers, not cells. Each is found where it shows.
    void cellsKnowTheirHeaders_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("columnHeaders");
        QTest::addColumn<QStringList>("rowHeaders");
        const auto cell = int(QAccessible::Cell);
        // Column 3, row 2: the header above reads "3" and the one to the left names the second
        // department.
        QTest::newRow("days, department 2, employee 3")
            << "stg_dni" << 3 << 2 << cell << QStringList{"3"} << QStringList{"Отдел №2"};
        QTest::newRow("taxes, department 1, employee 10")
            << "stg_nalog" << 10 << 1 << cell << QStringList{"10"} << QStringList{"Отдел №1"};
        // A header cell has no headers of its own, so both lists are empty, here and for the row
        // header below.
        QTest::newRow("salaries, a column header")
            << "stg_zarplata" << 5 << 0 << int(QAccessible::ColumnHeader) << QStringList()
            << QStringList();
        QTest::newRow("salaries, a row header")
            << "stg_zarplata" << 0 << 2 << int(QAccessible::RowHeader) << QStringList()
            << QStringList();
        // Column 4, row 1 is a plain cell here, and with no headers in the grid both lists stay
        // empty.
        QTest::newRow("numbers, no headers")
            << "stg_number" << 4 << 1 << cell << QStringList() << QStringList();
    }

    void cellsKnowTheirHeaders()
    {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QStringList, columnHeaders);
        QFETCH(QStringList, rowHeaders);
        QAccessibleTableInterface *table = TableOf(grid);
        QVERIFY(table);
        QAccessibleInterface *cell = table->cellAt(row, col);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Role(role));
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), row);
        QCOMPARE(place->columnIndex(), col);
        // No cell spans more than its own row and column.
        QCOMPARE(place->rowExtent(), 1);
        QCOMPARE(place->columnExtent(), 1);
        // The same interface object has to come back as the one found from the widget.
        QCOMPARE(place->table(), Node(grid));
        // Where a reader is told the cell is: over the cell on the screen.
        auto *shown = driver_->Find<TFixedGrid>(qPrintable(grid));
        // The rectangle is in screen coordinates, so it is compared by size and its centre is
        // mapped back into the grid, where it has to hit the same column and row.
        const QRect onScreen = cell->rect();
        QCOMPARE(onScreen.size(), shown->CellRect(col, row).size());
        QCOMPARE(shown->CellAt(shown->mapFromGlobal(onScreen.center())), QPoint(col, row));
        QCOMPARE(Texts(place->columnHeaderCells()), columnHeaders);
        QCOMPARE(Texts(place->rowHeaderCells()), rowHeaders);
        const QList<QAccessibleInterface *> headers = place->columnHeaderCells();
        // A header has to stand in the cell's own column; a matching text alone would not show
        // that. With no headers the loop has nothing to check.
        for (QAccessibleInterface *header : headers) {
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->tableCellInterface()->columnIndex(), col);
        }
    }

    // Cells are read as the program wrote them, by a button or directly.
    void cellsReadAsWritten_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("grid");
        // Picks how the cells get written: 0 presses the fill, 1 fills and then computes salaries
        // at a rate of 10, 2 writes one cell directly.
        QTest::addColumn<int>("action");
        QTest::newRow("days filled at random") << int(Table::stg_dni) << "stg_dni" << 0;
        QTest::newRow("salaries after a rate") << int(Table::stg_zarplata) << "stg_zarplata" << 1;
        QTest::newRow("numbers written by the program")
            << int(Table::stg_number) << "stg_number" << 2;
    }

    void cellsReadAsWritten()
    {
        QFETCH(int, table);
        QFETCH(QString, grid);
        QFETCH(int, action);
        const auto which = static_cast<Table>(table);
        if (action == 0) {
            driver_->Click("bbt_dnirand");
        } else if (action == 1) {
            // The salaries are computed from the days, so the fill comes first here too.
            driver_->Click("bbt_dnirand");
            driver_->ClickTab(1);
            driver_->Click("edt_zarpl");
            driver_->Type(QStringLiteral("10"));
            driver_->Click("bbt_zar");
        } else {
            // No button is involved: a write by the program alone has to reach the reader.
            form_->SetCell(which, 7, 1, u"42");
        }
        QAccessibleTableInterface *view = TableOf(grid);
        QVERIFY(view);
        int written = 0;
        for (int row = 0; row < form_->RowCount(which); ++row) {
            for (int col = 0; col < form_->ColCount(which); ++col) {
                // The expected text is taken from the form at this moment, so the random days need
                // no fixed values.
                const QString expected = QString::fromStdU16String(form_->GetCell(which, col, row));
                QAccessibleInterface *cell = view->cellAt(row, col);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), expected);
                if (row > 0 && !expected.isEmpty())
                    ++written;
            }
        }
        QVERIFY2(written > 0, "nothing was written to compare");
    }

    // The current cell is focused while its grid has the focus, and the
    // selected block is read as selected.
    void currentCellIsFocusedAndSelected()
    {
        driver_->ClickTab(1);
        // The first click sets one corner at column 4, row 2, and the shift-click stretches the
        // block to column 6, row 1. That makes columns 4 to 6 by rows 1 to 2, six cells, with the
        // last one clicked as the current cell.
        driver_->ClickCell("stg_zarplata", 4, 2);
        driver_->ClickCell("stg_zarplata", 6, 1, Qt::LeftButton, Qt::ShiftModifier);
        QAccessibleTableInterface *table = TableOf(QStringLiteral("stg_zarplata"));
        QVERIFY(table);
        const QAccessible::State current = table->cellAt(1, 6)->state();
        QVERIFY(current.focused);
        QVERIFY(current.selected);
        QVERIFY(current.focusable);
        // The corner where the block began is selected, but the focus has moved on to the other
        // corner.
        const QAccessible::State corner = table->cellAt(2, 4)->state();
        QVERIFY(!corner.focused);
        QVERIFY(corner.selected);
        // Column 7 lies just outside the block.
        QVERIFY(!table->cellAt(2, 7)->state().selected);
        // A header cell cannot take the focus, even above a selected column.
        QVERIFY(!table->cellAt(0, 5)->state().focusable);
        QCOMPARE(table->selectedCellCount(), 6);
        QCOMPARE(table->selectedCells().size(), 6);
        // Three of the ten data cells in row 1 are selected, which does not make a selected row.
        QVERIFY(!table->isRowSelected(1));
        QCOMPARE(Node(QStringLiteral("stg_zarplata"))->focusChild(), table->cellAt(1, 6));
        // A click on the rate takes the focus out of the grid: the current cell stops being
        // focused but the block stays selected.
        driver_->Click("edt_zarpl");
        QVERIFY(!table->cellAt(1, 6)->state().focused);
        QVERIFY(table->cellAt(1, 6)->state().selected);
    }

    // A block read as whole rows or columns where it spans all their data
    // cells, and as single cells elsewhere; a table without headers starts
    // its rows and columns at 0.
    void selectedRowsAndColumns_data()
    {
        QTest::addColumn<QString>("grid");
        // Points hold the column as x and the row as y. The first is clicked, the second
        // shift-clicked.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("columns");
        const QList<int> none;
        QList<int> everyColumn;
        for (int column = 1; column <= 10; ++column)
            everyColumn << column;
        // Columns 2 to 9 leave out the first and the last employee, so the row is not whole.
        QTest::newRow("part of a row")
            << "stg_zarplata" << QPoint(2, 1) << QPoint(9, 1) << none << none;
        // Selected from right to left: the direction must not matter. Column 0 is a header, and
        // the row counts as whole without it.
        QTest::newRow("a whole row")
            << "stg_zarplata" << QPoint(10, 2) << QPoint(1, 2) << QList<int>{2} << none;
        QTest::newRow("a whole column")
            << "stg_nalog" << QPoint(4, 1) << QPoint(4, 2) << none << QList<int>{4};
        // Rows and columns are both reported when the block covers the data. Row 0 and column 0
        // stay out of the lists.
        QTest::newRow("every data cell")
            << "stg_nalog" << QPoint(1, 1) << QPoint(10, 2) << QList<int>{1, 2} << everyColumn;
        // Without a header column the row is whole from column 0 on; 1 to 9 would not do.
        QTest::newRow("no headers: a whole row")
            << "stg_number" << QPoint(0, 1) << QPoint(9, 1) << QList<int>{1} << none;
        QTest::newRow("no headers: a whole column")
            << "stg_number" << QPoint(3, 1) << QPoint(3, 0) << none << QList<int>{3};
    }

    void selectedRowsAndColumns()
    {
        QFETCH(QString, grid);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, columns);
        // The salaries are on tab 1; the other two grids used here are on tab 2. A row for a grid
        // on another tab would need its own case.
        driver_->ClickTab(grid == QLatin1String("stg_zarplata") ? 1 : 2);
        driver_->ClickCell(qPrintable(grid), from.x(), from.y());
        driver_->ClickCell(qPrintable(grid), to.x(), to.y(), Qt::LeftButton, Qt::ShiftModifier);
        QAccessibleTableInterface *table = TableOf(grid);
        QVERIFY(table);
        QCOMPARE(table->selectedRows(), rows);
        QCOMPARE(table->selectedColumns(), columns);
        QCOMPARE(table->selectedRowCount(), rows.size());
        QCOMPARE(table->selectedColumnCount(), columns.size());
        // Asking row by row has to agree with the list above, the header row included, which must
        // answer no.
        QList<int> rowsAsked;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->isRowSelected(row))
                rowsAsked << row;
        QCOMPARE(rowsAsked, rows);
        QList<int> columnsAsked;
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->isColumnSelected(column))
                columnsAsked << column;
        QCOMPARE(columnsAsked, columns);
        // Works for either direction: from column 10 to column 1 is 9 apart, so 10 cells wide, and
        // one row high gives 10 selected cells.
        const int width = std::abs(to.x() - from.x()) + 1;
        const int height = std::abs(to.y() - from.y()) + 1;
        QCOMPARE(table->selectedCellCount(), width * height);
    }

    // A reader may keep a cell's interface: asking again gives the same one,
    // and the children are the cells, row by row, then the open editor.
    void cellsAreStableChildren()
    {
        // Tab puts the focus on an editor in the days grid, so that the editor is there as the
        // extra child checked below.
        driver_->Key(Qt::Key_Tab);
        auto *editor = qobject_cast<TCellEditor *>(driver_->Focus());
        QVERIFY(editor);
        QAccessibleInterface *node = Node(QStringLiteral("stg_dni"));
        QAccessibleTableInterface *table = node->tableInterface();
        QAccessibleInterface *cell = table->cellAt(2, 5);
        QCOMPARE(table->cellAt(2, 5), cell);
        // Children run row by row with 11 to a row, so row 2, column 5 is child 27. Turning an
        // index into a cell and a cell into an index have to agree.
        QCOMPARE(node->child(2 * 11 + 5), cell);
        QCOMPARE(node->indexOfChild(cell), 2 * 11 + 5);
        QCOMPARE(cell->parent(), node);
        QVERIFY(QAccessible::uniqueId(cell) != 0);
        QAccessibleInterface *editorNode = QAccessible::queryAccessibleInterface(editor);
        // The 33 cells come first and the editor last, at index 33, so opening it does not shift
        // the index of a cell.
        QCOMPARE(node->childCount(), 33 + 1);
        QCOMPARE(node->child(33), editorNode);
        QCOMPARE(node->indexOfChild(editorNode), 33);
        // While the editor has the focus, it is the focused child, and not the cell beneath it.
        QCOMPARE(node->focusChild(), editorNode);
    }

    // The days editor is named by its table and the cell it stands on.
    void daysEditorIsNamedByItsCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("leftName");
        // The grid's title opens the name; the department and the employee of the cell follow.
        const QString table = QStringLiteral("Количество отработанных дней за месяц: ");
        QTest::newRow("department 1, employee 3")
            << 3 << 1 << table + QStringLiteral("Отдел №1, сотрудник 3")
            << table + QStringLiteral("Отдел №1, сотрудник 2");
        // Two digits in the employee's number, and one after the step to the left: 10 becomes 9.
        QTest::newRow("department 2, employee 10")
            << 10 << 2 << table + QStringLiteral("Отдел №2, сотрудник 10")
            << table + QStringLiteral("Отдел №2, сотрудник 9");
    }

    void daysEditorIsNamedByItsCell()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, leftName);
        driver_->ClickCell("stg_dni", col, row);
        auto *editor = qobject_cast<TCellEditor *>(driver_->Focus());
        QVERIFY(editor);
        // The node is kept across the key press, so the second reading shows that the name is
        // worked out anew from where the editor stands.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(editor);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
        // A key moves it on, and its name with it.
        driver_->Key(Qt::Key_Left);
        QCOMPARE(node->text(QAccessible::Name), leftName);
    }

    // A reader walking a table must not hold the window up.
    void readingATableCostsWellUnderAFrame()
    {
        // Filled first, so that the data cells have texts to read.
        driver_->Click("bbt_dnirand");
        QAccessibleTableInterface *table = TableOf(QStringLiteral("stg_dni"));
        QVERIFY(table);
        constexpr int kReads = 100;
        // Adding up the lengths puts the texts to use, and the check below shows that the walk did
        // read something.
        qsizetype characters = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kReads; ++i)
            for (int row = 0; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col)
                    characters += table->cellAt(row, col)->text(QAccessible::Name).size();
        // Nanoseconds to milliseconds, for the whole run of 100 walks; the limit below is held
        // against this total, not against one walk.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        qInfo("%d reads of all 33 cells: %.3f ms in all, %.4f ms a read", kReads, ms, ms / kReads);
        QVERIFY(characters > 0);
        // All hundred within one frame: a single walk is a hundredth of it.
        if (HoldToFrame())
            QVERIFY2(ms < kFrameMs, qPrintable(QString::number(ms)));
    }

private:
    QAccessibleInterface *Node(const QString &grid) const
    {
        return QAccessible::queryAccessibleInterface(driver_->Find(qPrintable(grid)));
    }

    // Null when the widget has no interface or the interface is not a table, so callers check the
    // result before using it.
    QAccessibleTableInterface *TableOf(const QString &grid) const
    {
        QAccessibleInterface *node = Node(grid);
        return node ? node->tableInterface() : nullptr;
    }
};

TULVO_WINDOW_TEST_MAIN(TAccessibleTablesTest)
#include "AccessibleTablesTest.moc"
