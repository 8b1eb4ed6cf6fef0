/*
 * Pins down the random filling of the days table as a fixed function of the clock reading. A fill
 * reads the clock once, takes low bits of the reading as the generator state, and steps it as
 * state * kMultiplier + 1 modulo 2^32 for each draw, scaling the new state down to the range asked
 * for. The fixture's clock returns `reading`, so a test sets that field before it fills or
 * reseeds; to land a draw on a chosen state it seeds with StateBefore of that state. Other tests
 * cover what a fill or a cell edit disables and what starting over enables again.
 */
#include "RecordingSheet.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMultiplier = 134775813;

// The multiplier's inverse modulo 2^32 (Newton's iteration doubles the
// correct low bits each step), to find the state that precedes a given one.
constexpr std::uint32_t InverseOfMultiplier()
{
    std::uint32_t inverse = kMultiplier; // correct to 3 bits for an odd number
    // The correct low bits grow from 3 to 6, 12, 24 and 48, so four steps already cover 32 bits;
    // one more leaves an exact inverse unchanged. Unsigned wrap-around supplies the modulo.
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - kMultiplier * inverse;
    return inverse;
}

// Undoes next = state * kMultiplier + 1 by subtracting 1 and multiplying by the inverse. For next
// = 0 the subtraction wraps to 0xFFFFFFFF, which is still right modulo 2^32.
constexpr std::uint32_t StateBefore(std::uint32_t next)
{
    return (next - 1u) * InverseOfMultiplier();
}

static_assert(StateBefore(1u) == 0u);
static_assert(StateBefore(kMultiplier + 1u) == 1u);

// A sheet whose clock reads whatever the test last put in `reading`.
class RandomFillTest : public testing::Test
{
protected:
    std::uint64_t reading = 0;
    int clockReads = 0;
    // The clock captures this and looks at `reading` when called, so a value assigned after
    // construction still counts.
    TRecordingSheet sheet{[this] {
        ++clockReads;
        return reading;
    }};

    void SetUp() override { sheet.FormCreate(); }

    std::vector<TRow> DrawnDays()
    {
        return {DepartmentRow(sheet, Table::stg_dni, 1), DepartmentRow(sheet, Table::stg_dni, 2)};
    }
};

TEST_F(RandomFillTest, FromStateZeroWritesTheKnownDaysInFillOrder)
{
    sheet.writes.clear();
    sheet.bbt_dnirandClick();

    const std::vector<std::string> drawn{"0", "0", "25", "6", "8", "20", "9", "4", "11", "12", "2",
        "14", "2", "25", "1", "8", "27", "11", "23", "9"};
    std::vector<std::string> expected;
    expected.reserve(drawn.size() + 1);
    // Both departments of a column are filled before the next column: i = 3 is column 2, row 2,
    // and takes "6".
    for (int i = 0; i < 20; ++i)
        expected.push_back("stg_dni[" + std::to_string(i / 2 + 1) + "," + std::to_string(i % 2 + 1)
            + "] := \"" + drawn[static_cast<std::size_t>(i)] + "\"");
    expected.push_back("ts_1 := false");
    EXPECT_EQ(sheet.writes, expected);
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_dni, 1),
        (TRow{"0", "25", "8", "9", "11", "2", "2", "1", "27", "23"}));
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_dni, 2),
        (TRow{"0", "6", "20", "4", "12", "14", "25", "8", "11", "9"}));
}

TEST_F(RandomFillTest, OverwritesTypedDaysAndChangesNothingElse)
{
    WriteEveryDataCell(sheet, Table::stg_dni, "12abc");
    WriteEveryDataCell(sheet, Table::stg_zarplata, "5");
    sheet.SetFieldText(Field::edt_zarpl, u"250");
    TSheetSnapshot expected = TakeSnapshot(sheet);

    sheet.bbt_dnirandClick();

    TSheetSnapshot actual = TakeSnapshot(sheet);
    // The drawn days are copied into the expectation, so the comparison covers everything else;
    // the last check shows that they did replace the typed text.
    for (int e = 1; e <= 10; ++e)
        for (int d = 1; d <= 2; ++d)
            expected.Cell(Table::stg_dni, e, d) = actual.Cell(Table::stg_dni, e, d);
    expected.Enabled(Page::ts_1) = false;
    EXPECT_EQ(Differences(expected, actual), "");
    EXPECT_NE(DepartmentRow(sheet, Table::stg_dni, 1), TRow(10, "12abc"));
}

TEST_F(RandomFillTest, UnderTheEditorAlsoEndsWithTheButtonDisabled)
{
    sheet.editorCell = {4, 2};
    sheet.bbt_dnirandClick();
    EXPECT_FALSE(sheet.IsPageEnabled(Page::ts_1));
    EXPECT_FALSE(sheet.IsButtonEnabled(Button::bbt_dnirand));
}

TEST_F(RandomFillTest, SameReadingSameDaysOtherReadingOtherDays)
{
    reading = 123456789;
    sheet.bbt_dnirandClick();
    const auto first = DrawnDays();

    sheet.m_newClick();
    reading = 5;
    sheet.bbt_dnirandClick();
    const auto other = DrawnDays();

    sheet.m_newClick();
    reading = 123456789;
    sheet.bbt_dnirandClick();

    EXPECT_EQ(DrawnDays(), first);
    EXPECT_NE(other, first);
    // One reading per fill; starting over takes none.
    EXPECT_EQ(clockReads, 3);
}

// Nothing of an earlier fill carries over: each reseeds from the clock.
TEST_F(RandomFillTest, EveryFillStartsFromItsOwnReading)
{
    sheet.bbt_dnirandClick();
    const auto fromZero = DrawnDays();
    sheet.m_newClick();
    sheet.bbt_dnirandClick();
    EXPECT_EQ(DrawnDays(), fromZero);
}

TEST_F(RandomFillTest, UsesOnlyTheLowBitsOfTheReading)
{
    reading = 0xABCD'0000'0000'0000ULL;
    sheet.bbt_dnirandClick();
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_dni, 1),
        (TRow{"0", "25", "8", "9", "11", "2", "2", "1", "27", "23"}));
}

TEST_F(RandomFillTest, DrawBelowStaysInsideItsRange)
{
    // Scaling the highest state gives 0xFFFFFFFF * 30 / 2^32, which truncates to 29, so the limit
    // itself is not reached.
    reading = StateBefore(0xFFFFFFFFu);
    sheet.ReseedFromClock();
    EXPECT_EQ(sheet.DrawBelow(30), 29u);
    EXPECT_EQ(sheet.RandomState(), 0xFFFFFFFFu);

    reading = StateBefore(0u);
    sheet.ReseedFromClock();
    EXPECT_EQ(sheet.DrawBelow(30), 0u);
    EXPECT_EQ(sheet.RandomState(), 0u);

    reading = StateBefore(0xFFFFFFFFu);
    sheet.ReseedFromClock();
    EXPECT_EQ(sheet.DrawBelow(1), 0u);
    reading = StateBefore(0xFFFFFFFFu);
    sheet.ReseedFromClock();
    EXPECT_EQ(sheet.DrawBelow(0xFFFFFFFFu), 0xFFFFFFFEu);
}

// Each result k of DrawBelow(30) takes the states from ceil(k * 2^32 / 30)
// up to the next such bound; a draw taken as state modulo 30 fails here.
TEST_F(RandomFillTest, DrawBelowSplitsTheStatesAtTheirBounds)
{
    for (std::uint64_t k = 1; k < 30; ++k) {
        // Adding 29 before dividing rounds up: for k = 1 the bound is 143165577, which draws 1,
        // while 143165576 still draws 0.
        const auto bound = static_cast<std::uint32_t>((k * 0x1'0000'0000ULL + 29) / 30);
        reading = StateBefore(bound);
        sheet.ReseedFromClock();
        EXPECT_EQ(sheet.DrawBelow(30), k) << "state " << bound;
        reading = StateBefore(bound - 1u);
        sheet.ReseedFromClock();
        EXPECT_EQ(sheet.DrawBelow(30), k - 1) << "state " << bound - 1u;
    }
}

struct TEditCell
{
    int col;
    int row;

    friend void PrintTo(const TEditCell &c, std::ostream *os)
    {
        *os << "(" << c.col << ", " << c.row << ")";
    }
};

class EditTextTest : public RandomFillTest, public testing::WithParamInterface<TEditCell>
{
};

TEST_P(EditTextTest, OnlyDisablesTheRandomFill)
{
    sheet.SetCell(Table::stg_dni, 3, 2, u"12abc");
    TSheetSnapshot expected = TakeSnapshot(sheet);
    expected.Enabled(Button::bbt_dnirand) = false;

    sheet.stg_dniGetEditText(GetParam().col, GetParam().row);
    EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");
    // A second request finds the button already disabled and must leave the same state.
    sheet.stg_dniGetEditText(GetParam().col, GetParam().row);
    EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EditTextTest, testing::Values(TEditCell{3, 2}, TEditCell{1, 1}, TEditCell{10, 2}));

TEST_F(RandomFillTest, StartOverAfterAFillAllowsANewOne)
{
    // With the editor on (1, 1) the fill disables the button as well as the page, so both have to
    // be restored. The editor stays bound: a clearing write to that cell through SetCell disables
    // the button again, so enabling it has to come later.
    sheet.editorCell = {1, 1};
    sheet.bbt_dnirandClick();
    sheet.m_newClick();
    EXPECT_TRUE(sheet.IsPageEnabled(Page::ts_1));
    EXPECT_TRUE(sheet.IsButtonEnabled(Button::bbt_dnirand));
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_dni, 1), TRow(10, ""));
}

} // namespace
