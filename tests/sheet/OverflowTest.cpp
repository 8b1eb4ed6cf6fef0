#include "RecordingSheet.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A salary or a tax that does not fit in 32 bits refuses the whole operation
// the way a rejected rate does, instead of writing a wrapped-around value.

namespace {

struct TOverflowCase
{
    const char *name;
    int col;
    int row;
    std::u16string text; // days for a salary case, salary for a tax case
    std::u16string rate;
    bool refused;
    std::string result;

    friend void PrintTo(const TOverflowCase &c, std::ostream *os) { *os << c.name; }
};

// Every earlier result is in place, so a refusal that writes some cells before
// it notices the overflow shows up.
class OverflowTest : public testing::TestWithParam<TOverflowCase>
{
protected:
    TRecordingSheet sheet;

    void SetUp() override
    {
        sheet.FormCreate();
        WriteEveryDataCell(sheet, Table::stg_dni, "1");
        sheet.SetFieldText(Field::edt_zarpl, u"5");
        sheet.bbt_zarClick();
        sheet.SetFieldText(Field::edt_nalog, u"100");
        sheet.bbt_nalClick();
    }

    // Runs an operation with the case's rate in rateField, and checks that a
    // refusal changes nothing but that field and the label, or that an
    // acceptance writes the case's result into the case's cell of target.
    template <typename Operation>
    void Check(Operation operation, Field rateField, Label label, Table target, int others)
    {
        const TOverflowCase &c = GetParam();
        sheet.SetFieldText(rateField, c.rate);
        TSheetSnapshot expected = TakeSnapshot(sheet);
        sheet.writes.clear();
        (sheet.*operation)();

        if (c.refused) {
            expected.Visible(label) = true;
            EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");
            EXPECT_EQ(sheet.writes, std::vector<std::string>{Name(label) + " := true"});
            return;
        }
        EXPECT_FALSE(sheet.IsLabelVisible(label));
        EXPECT_EQ(sheet.writes.size(), 20u);
        for (int d = 1; d <= 2; ++d) {
            TRow row = TRow(10, std::to_string(others));
            if (d == c.row)
                row[static_cast<std::size_t>(c.col - 1)] = c.result;
            EXPECT_EQ(DepartmentRow(sheet, target, d), row) << "department " << d;
        }
    }
};

class SalaryOverflowTest : public OverflowTest
{
};

TEST_P(SalaryOverflowTest, RefusesLikeARejectedRate)
{
    const TOverflowCase &c = GetParam();
    sheet.SetCell(Table::stg_dni, c.col, c.row, c.text);
    const int others = ReadIntStrict(c.rate);
    Check(&TPayrollSheet::bbt_zarClick, Field::edt_zarpl, Label::lbl_errozarp, Table::stg_zarplata,
        others);
}

INSTANTIATE_TEST_SUITE_P(Days, SalaryOverflowTest,
    testing::Values(TOverflowCase{"AboveInLastCell", 10, 2, u"6443", u"333333", true, ""},
        TOverflowCase{"AboveInFirstCell", 1, 1, u"6443", u"333333", true, ""},
        TOverflowCase{"BelowInLastCell", 10, 2, u"-6443", u"333333", true, ""},
        TOverflowCase{"Int32MinTwice", 10, 2, u"-2147483648", u"2", true, ""},
        TOverflowCase{"LargestThatFits", 10, 2, u"6442", u"333333", false, "2147331186"},
        TOverflowCase{"LowestThatFits", 10, 2, u"-6442", u"333333", false, "-2147331186"},
        TOverflowCase{"Int32Max", 10, 2, u"2147483647", u"1", false, "2147483647"},
        TOverflowCase{"Int32Min", 10, 2, u"-2147483648", u"1", false, "-2147483648"}),
    TCaseName());

class TaxOverflowTest : public OverflowTest
{
};

TEST_P(TaxOverflowTest, RefusesLikeARejectedRate)
{
    const TOverflowCase &c = GetParam();
    sheet.SetCell(Table::stg_zarplata, c.col, c.row, c.text);
    const int others = 5 * ReadIntStrict(c.rate) / 100;
    Check(&TPayrollSheet::bbt_nalClick, Field::edt_nalog, Label::lbl_erronalog, Table::stg_nalog,
        others);
}

// Salaries are 5 apart from the case's cell: at rate 1666 the others pay 83
// (83.3), at 100 they pay 5.
INSTANTIATE_TEST_SUITE_P(Salaries, TaxOverflowTest,
    testing::Values(TOverflowCase{"Int32MaxAtHighestRate", 10, 2, u"2147483647", u"1666", true, ""},
        TOverflowCase{"Int32MinAtHighestRate", 10, 2, u"-2147483648", u"1666", true, ""},
        TOverflowCase{"AboveInFirstCell", 1, 1, u"2147483647", u"1666", true, ""},
        TOverflowCase{"JustAbove", 10, 2, u"2147483647", u"101", true, ""},
        TOverflowCase{"JustBelow", 10, 2, u"-2147483648", u"101", true, ""},
        // 2147483647.5 goes to the even 2147483648, which no longer fits;
        // -2147483648.5 goes to the even -2147483648, which does.
        TOverflowCase{"HalfRoundsOutOfRange", 10, 2, u"858993459", u"250", true, ""},
        TOverflowCase{"HalfRoundsIntoRange", 10, 2, u"-335020850", u"641", false, "-2147483648"},
        TOverflowCase{"ExactInt32Max", 10, 2, u"2147483647", u"100", false, "2147483647"},
        TOverflowCase{"ProductBeyond32Bits", 10, 2, u"128900000", u"1666", false, "2147474000"}),
    TCaseName());

} // namespace
