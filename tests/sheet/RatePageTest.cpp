/*
 * Drives one page of the recording sheet through the member pointers in page_, and builds the log
 * that a full table computation should leave.
 */
#include "RatePageTest.h"

void TRatePageTest::RunWithRate(const std::u16string &rate)
{
    sheet.SetFieldText(page_.rate, rate);
    // Setting the field is logged too, so the log is cleared after it and before the button runs.
    sheet.writes.clear();
    (sheet.*page_.compute)();
}

void TRatePageTest::Answer()
{
    sheet.writes.clear();
    (sheet.*page_.answer)();
}

void TRatePageTest::EmptyCellThenAnswer(const TIncompleteCase &cell)
{
    sheet.SetCell(cell.table, cell.col, cell.row, u"");
    Answer();
}

std::vector<std::string> TRatePageTest::ColumnWrites(
    Table table, const std::function<long long(int e, int d)> &value)
{
    std::vector<std::string> writes;
    for (int e = 1; e <= 10; ++e)
        for (int d = 1; d <= 2; ++d)
            writes.push_back(Name(table) + "[" + std::to_string(e) + "," + std::to_string(d)
                + "] := \"" + std::to_string(value(e, d)) + "\"");
    return writes;
}
