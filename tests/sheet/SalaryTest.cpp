/*
 * Runs the salary page from a typed rate to its answers. bbt_zarClick reads the rate strictly and
 * multiplies it by the days of each cell, read leniently, into stg_zarplata; bbt_zarplataClick
 * then takes the highest salary and the average of each department from that table and disables
 * ts_2. The fixture fills the days first, since an empty days or salary cell makes the answers
 * refuse. Where a test compares the recording sheet's log, the order of the writes counts as much
 * as their values, and an extra write fails it.
 */
#include "RatePageTest.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Days 1 to 10 in department 1 and 11 to 20 in department 2.
class SalaryTest : public TRatePageTest
{
protected:
    SalaryTest()
        : TRatePageTest(
            {Field::edt_zarpl, &TPayrollSheet::bbt_zarClick, &TPayrollSheet::bbt_zarplataClick})
    {
    }

    // SalaryAnswerTest also calls this directly, to refill the days after starting over. The
    // filling itself is logged, so those writes are dropped at the end.
    void SetUp() override
    {
        sheet.FormCreate();
        for (int e = 1; e <= 10; ++e) {
            sheet.SetCell(Table::stg_dni, e, 1, FormatInt(e));
            sheet.SetCell(Table::stg_dni, e, 2, FormatInt(10 + e));
        }
        sheet.writes.clear();
    }

    static std::vector<std::string> SalaryWrites(long long rate)
    {
        // The factor is the number of days SetUp put in the cell: at rate 250, column 3 of
        // department 2 holds 13 days and gets 3250.
        return ColumnWrites(
            Table::stg_zarplata, [rate](int e, int d) { return (e + 10 * (d - 1)) * rate; });
    }
};

class DailyRateTest : public SalaryTest, public testing::WithParamInterface<TRateCase>
{
};

// An accepted rate writes the twenty salaries column by column and nothing
// else; a rejected one only shows its label, leaving ts_2 usable.
TEST_P(DailyRateTest, WritesSalariesOrOnlyShowsTheLabel)
{
    const TRateCase &c = GetParam();
    RunWithRate(c.text);
    if (c.accepted)
        EXPECT_EQ(sheet.writes, SalaryWrites(c.rate));
    else
        EXPECT_EQ(sheet.writes, std::vector<std::string>{"lbl_errozarp := true"});
}

// The accepted range is 0 to 333333, whichever notation is used: $51615 is 333333 and passes,
// $51616 does not. $FFFFFFFF and 2147483648 do not fit a signed 32-bit number as positive values
// and are refused. Blanks may lead but not trail. The rate given for a refused case is not looked
// at.
INSTANTIATE_TEST_SUITE_P(Rates, DailyRateTest,
    testing::Values(TRateCase{"Zero", u"0", true, 0},
        TRateCase{"LeadingBlanks", u"  250", true, 250},
        TRateCase{"TrailingBlank", u"250 ", false, 0}, TRateCase{"Plus", u"+250", true, 250},
        TRateCase{"Empty", u"", false, 0}, TRateCase{"Blank", u" ", false, 0},
        TRateCase{"MinusOne", u"-1", false, 0}, TRateCase{"Highest", u"333333", true, 333333},
        TRateCase{"AboveHighest", u"333334", false, 0}, TRateCase{"SixNines", u"999999", false, 0},
        TRateCase{"MinusZero", u"-0", true, 0}, TRateCase{"Hex", u"$FA", true, 250},
        TRateCase{"HexHighest", u"$51615", true, 333333},
        TRateCase{"HexAboveHighest", u"$51616", false, 0},
        TRateCase{"HexNegative", u"$FFFFFFFF", false, 0}, TRateCase{"ZeroXHex", u"0x10", true, 16},
        TRateCase{"Letters", u"abc", false, 0}, TRateCase{"DigitsThenLetter", u"25a", false, 0},
        TRateCase{"DecimalPoint", u"2.5", false, 0},
        TRateCase{"WrapsToNegative", u"2147483648", false, 0}),
    TCaseName());

TEST_F(SalaryTest, RejectionKeepsSalariesAndAcceptanceKeepsTheLabel)
{
    RunWithRate(u"100");
    const TSheetSnapshot accepted = TakeSnapshot(sheet);

    RunWithRate(u"abc");
    // Only the typed text and the label may differ from the accepted state: the salaries computed
    // at rate 100 stay in the table.
    TSheetSnapshot expected = accepted;
    expected.Text(Field::edt_zarpl) = u"abc";
    expected.Visible(Label::lbl_errozarp) = true;
    EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");

    RunWithRate(u"3");
    EXPECT_EQ(sheet.writes, SalaryWrites(3));
    // An accepted rate writes salaries alone, so the label shown by the earlier refusal is still
    // visible.
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_errozarp));
    EXPECT_TRUE(sheet.IsPageEnabled(Page::ts_2));
}

struct TDayCase
{
    const char *name;
    std::u16string days;
    std::string salary;

    friend void PrintTo(const TDayCase &c, std::ostream *os) { *os << c.name; }
};

class DayTextTest : public SalaryTest, public testing::WithParamInterface<TDayCase>
{
};

TEST_P(DayTextTest, CountsWithTheLenientValue)
{
    sheet.SetCell(Table::stg_dni, 4, 2, GetParam().days);
    RunWithRate(u"7");
    // A TRow counts from 0, so index 3 is column 4, the cell whose days were replaced.
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_zarplata, 2)[3], GetParam().salary);
    EXPECT_EQ(sheet.GetCell(Table::stg_dni, 4, 2), GetParam().days);
}

// A text that stops being a number counts as the digits read so far, without their sign: "-12a" is
// 12 days and pays 84, while "-5" keeps its sign and pays -35. With no digits before the stop, as
// in "- 5", the cell counts as 0.
INSTANTIATE_TEST_SUITE_P(Days, DayTextTest,
    testing::Values(TDayCase{"Negative", u"-5", "-35"}, TDayCase{"DigitsThenLetter", u"12a", "84"},
        TDayCase{"Letters", u"abc", "0"}, TDayCase{"Empty", u"", "0"},
        TDayCase{"LeadingBlank", u" 3", "21"}, TDayCase{"TrailingBlank", u"12 ", "84"},
        TDayCase{"SignLostAtLetter", u"-12a", "84"}, TDayCase{"Hex", u"$A", "70"},
        TDayCase{"BlankAfterSign", u"- 5", "0"}, TDayCase{"DecimalPoint", u"1.9", "7"}),
    TCaseName());

struct TAnswerCase
{
    const char *name;
    TRow salaries;
    std::string highest;
    std::string average;

    friend void PrintTo(const TAnswerCase &c, std::ostream *os) { *os << c.name; }
};

class SalaryAnswerTest : public SalaryTest, public testing::WithParamInterface<TAnswerCase>
{
};

// Each case is run in either department, the other one paying 1 to everyone,
// so that the departments are seen to be answered apart.
TEST_P(SalaryAnswerTest, WritesHighestAndAverageThenLocksThePage)
{
    const TAnswerCase &c = GetParam();
    for (int d = 1; d <= 2; ++d) {
        SCOPED_TRACE("department " + std::to_string(d));
        // The answers of the previous pass locked ts_2 and filled the fields, so the sheet starts
        // over; SetUp then puts back the days, without which the answers would be refused.
        sheet.m_newClick();
        SetUp();
        WriteDepartmentRow(sheet, Table::stg_zarplata, d, c.salaries);
        // 3 - d is the other department. Ten salaries of 1 make both its highest and its average
        // 1.
        WriteDepartmentRow(sheet, Table::stg_zarplata, 3 - d, TRow(10, "1"));
        Answer();

        const std::string highest1 = d == 1 ? c.highest : "1";
        const std::string highest2 = d == 2 ? c.highest : "1";
        const std::string average1 = d == 1 ? c.average : "1";
        const std::string average2 = d == 2 ? c.average : "1";
        // Both highest salaries are written before both averages, and the page is locked last,
        // whichever department holds the case.
        EXPECT_EQ(sheet.writes,
            (std::vector<std::string>{"edt_zar1 := \"" + highest1 + "\"",
                "edt_zar2 := \"" + highest2 + "\"", "edt_srzar1 := \"" + average1 + "\"",
                "edt_srzar2 := \"" + average2 + "\"", "ts_2 := false"}));
    }
}

const TRow kZeros(10, "0");

// With nine zeros after it, `first` is also the sum, so "15" gives an average of exactly 1.5 and
// puts the rounding on a half.
TRow WithFirst(const std::string &first)
{
    TRow row = kZeros;
    row[0] = first;
    return row;
}

// Halves go to the even neighbour: sums 15 and 25 both average to 2, 35 and 45 both to 4, and the
// all-negative row, with sum -75, to -8. That row also shows that the highest cannot start from 0.
// Ten times 2147483647 needs a sum wider than 32 bits although the average fits again. The
// cancelling extremes sum to -5, and -0.5 rounds to 0.
INSTANTIATE_TEST_SUITE_P(Salaries, SalaryAnswerTest,
    testing::Values(TAnswerCase{"AllZero", kZeros, "0", "0"},
        TAnswerCase{"SumFifteen", WithFirst("15"), "15", "2"},
        TAnswerCase{"SumTwentyFive", WithFirst("25"), "25", "2"},
        TAnswerCase{"SumThirtyFive", WithFirst("35"), "35", "4"},
        TAnswerCase{"SumFortyFive", WithFirst("45"), "45", "4"},
        TAnswerCase{"SumMinusFifteen", WithFirst("-15"), "0", "-2"},
        TAnswerCase{"SumTwentyFour", WithFirst("24"), "24", "2"},
        TAnswerCase{"SumTwentySix", WithFirst("26"), "26", "3"},
        TAnswerCase{"HighestLast", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "5"}, "5", "0"},
        TAnswerCase{"TiedHighest", {"3", "9", "2", "9", "9", "1", "0", "0", "0", "-3"}, "9", "3"},
        TAnswerCase{"AllEqual", TRow(10, "7"), "7", "7"},
        TAnswerCase{"AllNegative", {"-5", "-3", "-9", "-4", "-8", "-6", "-7", "-10", "-11", "-12"},
            "-3", "-8"},
        TAnswerCase{"SumBeyond32Bits", TRow(10, "2147483647"), "2147483647", "2147483647"},
        TAnswerCase{"SumBelow32Bits", TRow(10, "-2147483648"), "-2147483648", "-2147483648"},
        TAnswerCase{"ExtremesCancel",
            {"2147483647", "-2147483648", "2147483647", "-2147483648", "2147483647", "-2147483648",
                "2147483647", "-2147483648", "2147483647", "-2147483648"},
            "2147483647", "0"}),
    TCaseName());

class SalaryRefusalTest : public SalaryTest, public testing::WithParamInterface<TIncompleteCase>
{
};

// An empty days cell refuses as well, even though the salary computed from it is in place. No
// answer field is written before the empty cell is noticed.
TEST_P(SalaryRefusalTest, OneEmptyCellRefusesAndLocksThePage)
{
    RunWithRate(u"10");
    EmptyCellThenAnswer(GetParam());
    EXPECT_EQ(sheet.writes, (std::vector<std::string>{"lbl_errror := true", "ts_2 := false"}));
}

INSTANTIATE_TEST_SUITE_P(EmptyCells, SalaryRefusalTest,
    testing::Values(TIncompleteCase{"FirstSalary", Table::stg_zarplata, 1, 1},
        TIncompleteCase{"LastSalary", Table::stg_zarplata, 10, 2},
        TIncompleteCase{"LastDaysOfDepartment1", Table::stg_dni, 10, 1},
        TIncompleteCase{"LastDaysOfDepartment2", Table::stg_dni, 10, 2},
        TIncompleteCase{"FirstDaysOfDepartment2", Table::stg_dni, 1, 2}),
    TCaseName());

TEST_F(SalaryTest, AnswersBeforeAnyAcceptedRateAreRefused)
{
    // The rejected rate writes no salaries, so the answers meet empty salary cells. The label of
    // the rejected rate stays visible beside lbl_errror.
    RunWithRate(u"-1");
    Answer();
    EXPECT_EQ(sheet.writes, (std::vector<std::string>{"lbl_errror := true", "ts_2 := false"}));
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_errozarp));
}

// Blanks and letters are not emptiness: the answers go ahead and read the
// salary cells, not the days.
TEST_F(SalaryTest, DayTextsThatAreNoNumberStillAnswer)
{
    // The salaries are computed before the days are spoiled: 10 to 100 in department 1 and 110 to
    // 200 in department 2, averaging 55 and 155. Computed again from the days, "abc" would count
    // as 0 and the highest in department 2 would be 190.
    RunWithRate(u"10");
    sheet.SetCell(Table::stg_dni, 10, 1, u" ");
    sheet.SetCell(Table::stg_dni, 10, 2, u"abc");
    sheet.bbt_zarplataClick();
    EXPECT_FALSE(sheet.IsLabelVisible(Label::lbl_errror));
    EXPECT_EQ(FieldText(sheet, Field::edt_zar1), "100");
    EXPECT_EQ(FieldText(sheet, Field::edt_zar2), "200");
    EXPECT_EQ(FieldText(sheet, Field::edt_srzar1), "55");
    EXPECT_EQ(FieldText(sheet, Field::edt_srzar2), "155");
    EXPECT_FALSE(sheet.IsPageEnabled(Page::ts_2));
}

} // namespace
