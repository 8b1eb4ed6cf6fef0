/*
 * Tests the tax page in two stages: a rate typed into edt_nalog fills stg_nalog through
 * bbt_nalClick, and bbt_ostClick then gives each department's lowest tax and the employees who pay
 * it. TaxTest prepares days and salaries with easily predicted taxes, and the derived fixtures add
 * parameters for rates, rounding, lowest taxes and refusals. Most expectations compare the
 * complete writes log, so they also prove that nothing else was written. That works only if
 * earlier writes are cleared before the step under test.
 */
#include "RatePageTest.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every day cell filled; salaries 100 * e in department 1 and -100 * e in
// department 2, so that the tax of employee e is plus or minus e * rate.
class TaxTest : public TRatePageTest
{
protected:
    // Tells the shared rate page fixture which field takes the rate, which handler computes and
    // which one answers.
    TaxTest()
        : TRatePageTest(
            {Field::edt_nalog, &TPayrollSheet::bbt_nalClick, &TPayrollSheet::bbt_ostClick})
    {
    }

    void SetUp() override
    {
        sheet.FormCreate();
        WriteEveryDataCell(sheet, Table::stg_dni, "1");
        // With rate 10, employee 3 has 300 * 10 / 100 = 30 in department 1 and -30 in department
        // 2. The division leaves no remainder, so rounding plays no part in tests that use these
        // salaries.
        for (int e = 1; e <= 10; ++e) {
            sheet.SetCell(Table::stg_zarplata, e, 1, FormatInt(100 * static_cast<std::int64_t>(e)));
            sheet.SetCell(
                Table::stg_zarplata, e, 2, FormatInt(-100 * static_cast<std::int64_t>(e)));
        }
        // The preparation must not count as output of the page.
        sheet.writes.clear();
    }

    // The writes expected from an accepted rate. At rate 1666 employee 10 of department 2 gets -10
    // * 1666 = -16660.
    static std::vector<std::string> TaxWrites(long long rate)
    {
        return ColumnWrites(
            Table::stg_nalog, [rate](int e, int d) { return (d == 1 ? e : -e) * rate; });
    }
};

// TaxTest takes no parameter itself, so WithParamInterface adds one here while the plain TEST_F
// tests keep using TaxTest.
class TaxRateTest : public TaxTest, public testing::WithParamInterface<TRateCase>
{
};

// A rejected rate shows its label and nothing more: the page stays usable.
TEST_P(TaxRateTest, WritesTaxesOrOnlyShowsTheLabel)
{
    const TRateCase &c = GetParam();
    RunWithRate(c.text);
    if (c.accepted)
        EXPECT_EQ(sheet.writes, TaxWrites(c.rate));
    else
        EXPECT_EQ(sheet.writes, std::vector<std::string>{"lbl_erronalog := true"});
}

// Accepted rates run from 0 to 1666, tested on both sides of each end. The text may also be
// hexadecimal after a dollar sign: $682 is 6 * 256 + 8 * 16 + 2 = 1666 and passes, $683 is 1667
// and does not. Leading blanks and a sign are accepted, a trailing blank is not. The rate given
// with a rejected text is never read.
INSTANTIATE_TEST_SUITE_P(Rates, TaxRateTest,
    testing::Values(TRateCase{"Zero", u"0", true, 0}, TRateCase{"Highest", u"1666", true, 1666},
        TRateCase{"AboveHighest", u"1667", false, 0}, TRateCase{"MinusOne", u"-1", false, 0},
        TRateCase{"Empty", u"", false, 0}, TRateCase{"LeadingBlanks", u"  15", true, 15},
        TRateCase{"TrailingBlank", u"15 ", false, 0}, TRateCase{"Plus", u"+15", true, 15},
        TRateCase{"MinusZero", u"-0", true, 0}, TRateCase{"Hex", u"$682", true, 1666},
        TRateCase{"HexAboveHighest", u"$683", false, 0},
        TRateCase{"HexNegative", u"$FFFFFFFF", false, 0}, TRateCase{"FourNines", u"9999", false, 0},
        TRateCase{"Letters", u"abc", false, 0}),
    TCaseName());

TEST_F(TaxTest, RejectionKeepsTaxesAndAcceptanceKeepsTheLabel)
{
    RunWithRate(u"10");
    const TSheetSnapshot accepted = TakeSnapshot(sheet);

    RunWithRate(u"1667");
    TSheetSnapshot expected = accepted;
    // A rejected text stays in its field, so besides the label this is the one difference from the
    // accepted state.
    expected.Text(Field::edt_nalog) = u"1667";
    expected.Visible(Label::lbl_erronalog) = true;
    EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");

    // The third run replaces the taxes but leaves the label from the rejection visible.
    RunWithRate(u"3");
    EXPECT_EQ(sheet.writes, TaxWrites(3));
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_erronalog));
    EXPECT_TRUE(sheet.IsPageEnabled(Page::ts_3));
}

// Salary and rate are UTF-16 as the sheet takes them; the tax is UTF-8 as DepartmentRow returns
// it.
struct TTaxCase
{
    const char *name;
    std::u16string salary;
    std::u16string rate;
    std::string tax;

    friend void PrintTo(const TTaxCase &c, std::ostream *os) { *os << c.name; }
};

class PersonalTaxTest : public TaxTest, public testing::WithParamInterface<TTaxCase>
{
};

TEST_P(PersonalTaxTest, IsTheProductOverHundredRoundedHalfToEven)
{
    // Zero salaries everywhere else make employee 6 of department 1 the only one with a tax, which
    // is index 5 of the row. A tax that landed in another cell would break one of the two row
    // comparisons.
    WriteEveryDataCell(sheet, Table::stg_zarplata, "0");
    sheet.SetCell(Table::stg_zarplata, 6, 1, GetParam().salary);
    RunWithRate(GetParam().rate);

    TRow expected(10, "0");
    expected[5] = GetParam().tax;
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 1), expected);
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 2), TRow(10, "0"));
    EXPECT_FALSE(sheet.IsLabelVisible(Label::lbl_erronalog));
}

// A tax exactly halfway goes to the even neighbour: 15 * 10 / 100 = 1.5 gives 2, 25 * 10 / 100 =
// 2.5 also gives 2, and 3.5 gives 4. Other values go to the nearest: 3.49 gives 3 and 3.51 gives
// 4. A salary is read leniently, unlike a rate: an empty one counts as 0 and "12abc" as 12.
INSTANTIATE_TEST_SUITE_P(Products, PersonalTaxTest,
    testing::Values(TTaxCase{"HalfGoesDownToZero", u"5", u"10", "0"},
        TTaxCase{"OneAndAHalf", u"15", u"10", "2"}, TTaxCase{"TwoAndAHalf", u"25", u"10", "2"},
        TTaxCase{"ThreeAndAHalf", u"35", u"10", "4"},
        TTaxCase{"MinusOneAndAHalf", u"-15", u"10", "-2"},
        TTaxCase{"MinusHalfHasNoSign", u"-5", u"10", "0"}, TTaxCase{"BelowHalf", u"349", u"1", "3"},
        TTaxCase{"AboveHalf", u"351", u"1", "4"},
        TTaxCase{"NegativeAboveHalf", u"-151", u"1", "-2"},
        TTaxCase{"Thirteen", u"1234", u"13", "160"},
        TTaxCase{"NinePointNineNine", u"999", u"1", "10"},
        TTaxCase{"Exact", u"21000", u"13", "2730"},
        TTaxCase{"HighestHalf", u"2147483550", u"1", "21474836"},
        TTaxCase{"LowestHalf", u"-2147483550", u"1", "-21474836"},
        TTaxCase{"Int32Max", u"2147483647", u"1", "21474836"},
        TTaxCase{"Int32Min", u"-2147483648", u"1", "-21474836"},
        TTaxCase{"EmptySalary", u"", u"1666", "0"},
        TTaxCase{"SalaryThenLetters", u"12abc", u"100", "12"},
        // Products beyond 32 bits whose tax still fits are written exactly.
        TTaxCase{"HalfBeyond32Bits", u"2147483550", u"10", "214748355"},
        TTaxCase{"LargeAtHighestRate", u"128900000", u"1666", "2147474000"},
        TTaxCase{"TaxIsInt32Max", u"2147483647", u"100", "2147483647"},
        TTaxCase{"TaxIsInt32Min", u"-2147483648", u"100", "-2147483648"}),
    TCaseName());

// The payers are employee numbers from 1 in ascending order, the order in which they fill a row of
// stg_number.
struct TLowestCase
{
    const char *name;
    TRow taxes1;
    TRow taxes2;
    std::string lowest1;
    std::string lowest2;
    std::vector<int> payers1;
    std::vector<int> payers2;

    friend void PrintTo(const TLowestCase &c, std::ostream *os) { *os << c.name; }
};

class LowestTaxTest : public TaxTest, public testing::WithParamInterface<TLowestCase>
{
};

TEST_P(LowestTaxTest, WritesLowestAndPayersThenLocksThePage)
{
    const TLowestCase &c = GetParam();
    // The taxes are written straight into their cells, so the answers are tested without the
    // computation from a rate.
    WriteDepartmentRow(sheet, Table::stg_nalog, 1, c.taxes1);
    WriteDepartmentRow(sheet, Table::stg_nalog, 2, c.taxes2);
    Answer();

    std::vector<std::string> expected{
        "edt_nnal1 := \"" + c.lowest1 + "\"", "edt_nnal2 := \"" + c.lowest2 + "\""};
    // Payers are packed from column 0 without gaps. In the Tie case the lowest tax 12 belongs to
    // employees 2, 4, 6 and 10, so row 0 gets 2, 4, 6, 10 in columns 0 to 3 and its other cells
    // are not written.
    for (int row = 0; row < 2; ++row) {
        const std::vector<int> &payers = row == 0 ? c.payers1 : c.payers2;
        for (std::size_t k = 0; k < payers.size(); ++k)
            expected.push_back("stg_number[" + std::to_string(k) + "," + std::to_string(row)
                + "] := \"" + std::to_string(payers[k]) + "\"");
    }
    expected.push_back("ts_3 := false");
    EXPECT_EQ(sheet.writes, expected);
}

const TRow kAllZero(10, "0");
const TRow kOneToTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const std::vector<int> kEveryone{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Taxes compare as numbers: in LowestLast -10 is the lowest, though as text "-1" would sort first.
// A negative tax counts as lower than zero, and DepartmentsApart shows that one department's
// minimum does not affect the other's.
INSTANTIATE_TEST_SUITE_P(Taxes, LowestTaxTest,
    testing::Values(
        TLowestCase{"Tie", {"30", "12", "45", "12", "50", "12", "60", "70", "80", "12"},
            {"0", "0", "0", "0", "0", "0", "-2", "0", "0", "0"}, "12", "-2", {2, 4, 6, 10}, {7}},
        TLowestCase{"AllZero", kAllZero, kAllZero, "0", "0", kEveryone, kEveryone},
        TLowestCase{"FirstAndLast", {"1", "5", "5", "5", "5", "5", "5", "5", "5", "1"}, kOneToTen,
            "1", "1", {1, 10}, {1}},
        TLowestCase{"LowestLast", {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"},
            {"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9", "-10"}, "0", "-10", {10}, {10}},
        TLowestCase{
            "DepartmentsApart", TRow(10, "100"), TRow(10, "1"), "100", "1", kEveryone, kEveryone},
        TLowestCase{"Extremes",
            {"21474836", "21474836", "21474836", "21474836", "-21474836", "21474836", "21474836",
                "21474836", "21474836", "21474836"},
            TRow(10, "21474836"), "-21474836", "21474836", {5}, kEveryone}),
    TCaseName());

class TaxRefusalTest : public TaxTest, public testing::WithParamInterface<TIncompleteCase>
{
};

TEST_P(TaxRefusalTest, OneEmptyCellRefusesAndLocksThePage)
{
    // Computes the taxes first, so that the cell emptied next is the only one missing.
    RunWithRate(u"10");
    EmptyCellThenAnswer(GetParam());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(sheet.writes, (std::vector<std::string>{"lbl_error2 := true", "ts_3 := false"}));
}

// The cells lie in all three data tables: the answer also needs days and salaries to be filled,
// even when the taxes are already there.
INSTANTIATE_TEST_SUITE_P(EmptyCells, TaxRefusalTest,
    testing::Values(TIncompleteCase{"FirstTax", Table::stg_nalog, 1, 1},
        TIncompleteCase{"LastTax", Table::stg_nalog, 10, 2},
        TIncompleteCase{"LastSalary", Table::stg_zarplata, 10, 2},
        TIncompleteCase{"LastDaysOfDepartment1", Table::stg_dni, 10, 1},
        TIncompleteCase{"LastDaysOfDepartment2", Table::stg_dni, 10, 2}),
    TCaseName());

// The rejected rate leaves stg_nalog empty while days and salaries are filled, so the missing
// taxes alone cause the refusal.
TEST_F(TaxTest, AnswersBeforeAnyAcceptedRateAreRefused)
{
    RunWithRate(u"1667");
    Answer();
    EXPECT_EQ(sheet.writes, (std::vector<std::string>{"lbl_error2 := true", "ts_3 := false"}));
}

// An empty salary gives the tax "0", not an empty cell. The tax table is therefore full, and the
// refusal comes from the empty salary cells.
TEST_F(TaxTest, TaxesFromEmptySalariesAreZeroAndRefused)
{
    WriteEveryDataCell(sheet, Table::stg_zarplata, "");
    RunWithRate(u"10");
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 1), TRow(10, "0"));
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 2), TRow(10, "0"));
    sheet.bbt_ostClick();
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_error2));
    EXPECT_EQ(FieldText(sheet, Field::edt_nnal1), "");
    EXPECT_EQ(NumberRow(sheet, 0), TRow(10, ""));
}

// The answers follow the tax cells, not salaries recomputed after them.
TEST_F(TaxTest, AnswersUseTheTaxesAsLastComputed)
{
    RunWithRate(u"10");
    // With one day each, the new rate makes every salary 5. Taxes recomputed from that at rate 10
    // would be 0.5, rounded to 0, so the answers 10 and -100 can only come from the older tax
    // cells.
    sheet.SetFieldText(Field::edt_zarpl, u"5");
    sheet.bbt_zarClick();
    ASSERT_EQ(DepartmentRow(sheet, Table::stg_zarplata, 2), TRow(10, "5"));
    sheet.bbt_ostClick();
    EXPECT_EQ(FieldText(sheet, Field::edt_nnal1), "10");
    EXPECT_EQ(FieldText(sheet, Field::edt_nnal2), "-100");
    EXPECT_EQ(NumberRow(sheet, 1), (TRow{"10", "", "", "", "", "", "", "", "", ""}));
}

// Tax cells hold only what the sheet wrote; a text that is no whole number
// there escapes as the strict reading's error before anything is written.
TEST_F(TaxTest, ATaxCellThatIsNoNumberEscapesAsConvertError)
{
    RunWithRate(u"10");
    sheet.SetCell(Table::stg_nalog, 3, 1, u"7 ");
    // Forgets the write of the bad text above, so that an empty log means the handler itself wrote
    // nothing.
    sheet.writes.clear();
    try {
        sheet.bbt_ostClick();
        FAIL() << "no EConvertError";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), u"''7 '' is not a valid integer value");
    }
    EXPECT_EQ(sheet.writes, std::vector<std::string>{});
}

} // namespace
