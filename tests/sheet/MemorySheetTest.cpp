/*
 * Asks the in-memory sheet to read and to write cells just outside a table, then compares
 * snapshots from before and after the attempts to show that the refusals left the sheet as it was.
 */
#include "MemorySheet.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

struct TOutsideCell
{
    const char *name;
    Table table;
    int col;
    int row;

    friend void PrintTo(const TOutsideCell &c, std::ostream *os) { *os << c.name; }
};

class CellOutsideItsTableTest : public testing::TestWithParam<TOutsideCell>
{
};

// Read or written, a cell one step past an edge of its own table is refused
// before anything is touched.
TEST_P(CellOutsideItsTableTest, ThrowsOutOfRangeAndChangesNothing)
{
    const TOutsideCell &c = GetParam();
    TMemorySheet sheet([] { return 0u; });
    sheet.FormCreate();
    const TSheetSnapshot before = TakeSnapshot(sheet);
    EXPECT_THROW(sheet.GetCell(c.table, c.col, c.row), std::out_of_range);
    EXPECT_THROW(sheet.SetCell(c.table, c.col, c.row, u"7"), std::out_of_range);
    EXPECT_EQ(Differences(before, TakeSnapshot(sheet)), "");
}

// Column 10 is the last one in stg_dni but already outside stg_number, so the limit has to come
// from the table asked for, not from a width shared by all.
INSTANTIATE_TEST_SUITE_P(Cells, CellOutsideItsTableTest,
    testing::Values(TOutsideCell{"ColumnEqualToColCount", Table::stg_dni, 11, 1},
        TOutsideCell{"RowMinusOne", Table::stg_zarplata, 1, -1},
        TOutsideCell{"NumberColumnTen", Table::stg_number, 10, 0}),
    TCaseName());

} // namespace
