/*
 * Checks that m_newClick brings a used sheet back to the state FormCreate leaves, and which writes
 * both handlers make. The helper functions put a sheet into different used states; the
 * parameterized test runs one of them per case, starts over twice and compares snapshots with
 * StartState(). The tests on a TRecordingSheet read its writes log instead, where the order of the
 * writes and the absence of further ones count as well.
 */
#include "RecordingSheet.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The two rows run in opposite directions, so mixing up the departments would show in nearly any
// result.
const TRow kDays1{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const TRow kDays2{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};

// Days typed into the table: the editor binds to the first cell, which
// disables the random fill.
void TypeDays(TRecordingSheet &sheet, const TRow &days1, const TRow &days2)
{
    sheet.editorCell = {1, 1};
    sheet.stg_dniGetEditText(1, 1);
    WriteDepartmentRow(sheet, Table::stg_dni, 1, days1);
    WriteDepartmentRow(sheet, Table::stg_dni, 2, days2);
}

// Each page gets a rejected rate first and an accepted one after it. Acceptance does not hide the
// label that the rejection showed, so the sheet ends with both filled tables and visible labels
// for m_newClick to clear.
void RejectThenAcceptRates(TPayrollSheet &sheet)
{
    sheet.SetFieldText(Field::edt_zarpl, u"abc");
    sheet.bbt_zarClick();
    sheet.SetFieldText(Field::edt_zarpl, u"100");
    sheet.bbt_zarClick();
    sheet.SetFieldText(Field::edt_nalog, u"9999");
    sheet.bbt_nalClick();
    sheet.SetFieldText(Field::edt_nalog, u"10");
    sheet.bbt_nalClick();
}

// The order matters: salaries need the days, taxes need the salaries, and the answers need all
// their cells filled. On the way the days page and the random button are disabled, and the answers
// lock their pages.
void RandomFillAndAnswers(TRecordingSheet &sheet)
{
    sheet.editorCell = {1, 1};
    sheet.bbt_dnirandClick();
    RejectThenAcceptRates(sheet);
    sheet.bbt_zarplataClick();
    sheet.bbt_ostClick();
}

void RefusalsOnBothPages(TRecordingSheet &sheet)
{
    TypeDays(sheet, kDays1, kDays2);
    // One empty day cell, the last one of department 2, is enough for the answers to be refused.
    sheet.SetCell(Table::stg_dni, 10, 2, u"");
    RejectThenAcceptRates(sheet);
    sheet.bbt_zarplataClick();
    sheet.bbt_ostClick();
}

// Answers in both rows of stg_number, every page, button and label flipped,
// every field and data cell holding a text.
void EveryElementChanged(TRecordingSheet &sheet)
{
    RandomFillAndAnswers(sheet);
    for (Table table : kDataTables)
        WriteEveryDataCell(sheet, table, "7");
    // stg_number is written apart from the data tables because its cells start at (0, 0), not at
    // (1, 1).
    for (int k = 0; k < 10; ++k)
        for (int row = 0; row < 2; ++row)
            sheet.SetCell(Table::stg_number, k, row, u"3");
    for (Field field : kAllFields)
        sheet.SetFieldText(field, u"9");
    // The flags come after the cells and fields, so that nothing a write or click does to a flag
    // can undo the values set here.
    for (Page page : kAllPages)
        sheet.SetPageEnabled(page, false);
    for (Button button : kAllButtons)
        sheet.SetButtonEnabled(button, false);
    for (Label label : kAllLabels)
        sheet.SetLabelVisible(label, true);
}

void RatesTypedOnly(TRecordingSheet &sheet)
{
    TypeDays(sheet, kDays1, kDays2);
    sheet.SetFieldText(Field::edt_zarpl, u"250");
    sheet.SetFieldText(Field::edt_nalog, u"13");
}

// One way of using a sheet. The name becomes the test's name, so it must be unique and made of
// letters, digits and underscores. PrintTo makes GoogleTest print that name instead of the raw
// bytes of the struct.
struct TUsedState
{
    const char *name;
    std::function<void(TRecordingSheet &)> use;

    friend void PrintTo(const TUsedState &c, std::ostream *os) { *os << c.name; }
};

class StartOverTest : public testing::TestWithParam<TUsedState>
{
};

TEST_P(StartOverTest, GivesTheStartStateOnceAndTwice)
{
    // A clock that always reads 0 makes the random days the same in every run.
    TRecordingSheet sheet([] { return 0u; });
    sheet.FormCreate();
    GetParam().use(sheet);
    // Without this check a helper that changed nothing would let the test pass without testing
    // anything.
    ASSERT_NE(Differences(StartState(), TakeSnapshot(sheet)), "") << "the sheet was not used";
    // Taken after the use and compared after both clicks: starting over must neither draw a random
    // number nor reset the generator.
    const auto randomState = sheet.RandomState();

    sheet.m_newClick();
    EXPECT_EQ(Differences(StartState(), TakeSnapshot(sheet)), "");
    // The second click meets a sheet already in its start state and must leave it there.
    sheet.m_newClick();
    EXPECT_EQ(Differences(StartState(), TakeSnapshot(sheet)), "");
    EXPECT_EQ(sheet.RandomState(), randomState);
}

INSTANTIATE_TEST_SUITE_P(UsedStates, StartOverTest,
    testing::Values(TUsedState{"RandomFillAndAnswers", RandomFillAndAnswers},
        TUsedState{"RefusalsOnBothPages", RefusalsOnBothPages},
        TUsedState{"EveryElementChanged", EveryElementChanged},
        TUsedState{"RatesTypedOnly", RatesTypedOnly}),
    TCaseName());

// The data tables have 11 columns and 3 rows: one header column plus ten employees, and one header
// row plus two departments. stg_number has no headers, hence 10 by 2.
TEST(FormCreate, GivesTheStartState)
{
    TMemorySheet sheet;
    sheet.FormCreate();
    EXPECT_EQ(Differences(StartState(), TakeSnapshot(sheet)), "");
    EXPECT_EQ(sheet.ColCount(Table::stg_dni), 11);
    EXPECT_EQ(sheet.RowCount(Table::stg_dni), 3);
    EXPECT_EQ(sheet.ColCount(Table::stg_number), 10);
    EXPECT_EQ(sheet.RowCount(Table::stg_number), 2);
}

// Works backwards: it empties the header texts in the expected start state and compares that with
// a sheet on which FormCreate never ran. Whatever else FormCreate set to a different value would
// show up as a difference. The corner cell (0, 0) is not touched, as it gets no header text.
TEST(FormCreate, NewSheetDiffersFromTheStartStateOnlyByHeaders)
{
    TSheetSnapshot expected = StartState();
    for (Table table : kDataTables) {
        for (int c = 1; c <= 10; ++c)
            expected.Cell(table, c, 0).clear();
        expected.Cell(table, 0, 1).clear();
        expected.Cell(table, 0, 2).clear();
    }
    EXPECT_EQ(Differences(expected, TakeSnapshot(TMemorySheet())), "");
}

// The window's days editor stands on a data cell; writing only headers keeps
// FormCreate from running stg_dniGetEditText.
TEST(FormCreate, WritesHeaderCellsOnly)
{
    TRecordingSheet sheet;
    sheet.FormCreate();
    std::vector<std::string> expected;
    for (Table table : kDataTables) {
        for (int c = 1; c <= 10; ++c)
            expected.push_back(
                Name(table) + "[" + std::to_string(c) + ",0] := \"" + std::to_string(c) + "\"");
        expected.push_back(Name(table) + "[0,1] := \"Отдел №1\"");
        expected.push_back(Name(table) + "[0,2] := \"Отдел №2\"");
    }
    std::vector<std::string> cellWrites;
    // The log also holds writes to other elements; the prefix picks out those to table cells. A
    // write to a data cell or to stg_number would be kept too and fail the comparison.
    for (const std::string &write : sheet.writes)
        if (write.starts_with("stg_"))
            cellWrites.push_back(write);
    EXPECT_EQ(cellWrites, expected);
}

TEST(StartOver, OnAFreshSheetChangesNothing)
{
    TMemorySheet sheet;
    sheet.FormCreate();
    const TSheetSnapshot before = TakeSnapshot(sheet);
    sheet.m_newClick();
    EXPECT_EQ(Differences(before, TakeSnapshot(sheet)), "");
}

// Overwrites the headers, corner included, with a text FormCreate never writes. Had m_newClick
// emptied or rewritten a header, the mark would be gone; with the usual texts a rewrite would go
// unnoticed.
TEST(StartOver, LeavesHeaderCellsAlone)
{
    TMemorySheet sheet;
    sheet.FormCreate();
    TSheetSnapshot expected = StartState();
    for (Table table : kDataTables) {
        for (int c = 0; c <= 10; ++c) {
            sheet.SetCell(table, c, 0, u"#");
            expected.Cell(table, c, 0) = u"#";
        }
        for (int d = 1; d <= 2; ++d) {
            sheet.SetCell(table, 0, d, u"#");
            expected.Cell(table, 0, d) = u"#";
        }
    }
    sheet.m_newClick();
    EXPECT_EQ(Differences(expected, TakeSnapshot(sheet)), "");
}

// Cells are emptied before the buttons are enabled: in the window, emptying
// the cell under the days editor disables the random fill, and only the later
// step turns it back on.
TEST(StartOver, WritesInItsOrder)
{
    TRecordingSheet sheet;
    sheet.FormCreate();
    // Drops the header writes of FormCreate, so that the log holds only what m_newClick does.
    sheet.writes.clear();
    sheet.m_newClick();

    std::vector<std::string> expected;
    // Employees are the outer loop and departments the inner one. Each step empties one position
    // in the data tables and then the stg_number cell one column and one row lower: after [1,1]
    // comes stg_number[0,0], and the last step ends with stg_number[9,1].
    for (int c = 1; c <= 10; ++c) {
        for (int d = 1; d <= 2; ++d) {
            const std::string at = "[" + std::to_string(c) + "," + std::to_string(d) + "] := \"\"";
            for (Table table : kDataTables)
                expected.push_back(Name(table) + at);
            expected.push_back(
                "stg_number[" + std::to_string(c - 1) + "," + std::to_string(d - 1) + "] := \"\"");
        }
    }
    for (const char *field : {"edt_zarpl", "edt_nalog", "edt_nnal1", "edt_nnal2", "edt_zar1",
             "edt_zar2", "edt_srzar1", "edt_srzar2"})
        expected.push_back(std::string(field) + " := \"\"");
    for (const char *flag :
        {"bbt_dnirand", "bbt_nal", "bbt_ost", "bbt_zar", "ts_1", "ts_2", "ts_3"})
        expected.push_back(std::string(flag) + " := true");
    for (const char *label : {"lbl_errozarp", "lbl_erronalog", "lbl_errror", "lbl_error2"})
        expected.push_back(std::string(label) + " := false");
    // Whole logs are compared, so a missing, repeated, additional or misplaced write fails the
    // test.
    EXPECT_EQ(sheet.writes, expected);
}

} // namespace
