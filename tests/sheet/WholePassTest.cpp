#include "RecordingSheet.h"
#include "SheetSnapshot.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

namespace {

// The exercise as a user runs it in the window: days drawn from a clock that
// reads 0 with the days editor on its first cell, the salary and tax pages
// each with a mistyped rate first, the answers, and start over.
TEST(WholePass, FromTheDaysToTheLastAnswerAndBackToTheStart)
{
    TRecordingSheet sheet([] { return 0u; });
    sheet.editorCell = {1, 1};
    sheet.FormCreate();

    sheet.bbt_dnirandClick();
    EXPECT_FALSE(sheet.IsPageEnabled(Page::ts_1));
    EXPECT_FALSE(sheet.IsButtonEnabled(Button::bbt_dnirand));

    sheet.SetFieldText(Field::edt_zarpl, u"150 ");
    sheet.bbt_zarClick();
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_zarplata, 1), TRow(10, ""));
    sheet.SetFieldText(Field::edt_zarpl, u"150");
    sheet.bbt_zarClick();
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_zarplata, 1),
        (TRow{"0", "3750", "1200", "1350", "1650", "300", "300", "150", "4050", "3450"}));
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_zarplata, 2),
        (TRow{"0", "900", "3000", "600", "1800", "2100", "3750", "1200", "1650", "1350"}));

    sheet.bbt_zarplataClick();
    EXPECT_EQ(FieldText(sheet, Field::edt_zar1), "4050");
    EXPECT_EQ(FieldText(sheet, Field::edt_zar2), "3750");
    EXPECT_EQ(FieldText(sheet, Field::edt_srzar1), "1620");
    EXPECT_EQ(FieldText(sheet, Field::edt_srzar2), "1635");
    EXPECT_FALSE(sheet.IsPageEnabled(Page::ts_2));
    EXPECT_FALSE(sheet.IsLabelVisible(Label::lbl_errror));

    sheet.SetFieldText(Field::edt_nalog, u"1667");
    sheet.bbt_nalClick();
    sheet.SetFieldText(Field::edt_nalog, u"13");
    sheet.bbt_nalClick();
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 1),
        (TRow{"0", "488", "156", "176", "214", "39", "39", "20", "526", "448"}));
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_nalog, 2),
        (TRow{"0", "117", "390", "78", "234", "273", "488", "156", "214", "176"}));

    sheet.bbt_ostClick();
    EXPECT_EQ(FieldText(sheet, Field::edt_nnal1), "0");
    EXPECT_EQ(FieldText(sheet, Field::edt_nnal2), "0");
    EXPECT_EQ(NumberRow(sheet, 0), (TRow{"1", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(NumberRow(sheet, 1), (TRow{"1", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(sheet.IsPageEnabled(Page::ts_3));
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_errozarp));
    EXPECT_TRUE(sheet.IsLabelVisible(Label::lbl_erronalog));
    EXPECT_FALSE(sheet.IsLabelVisible(Label::lbl_error2));

    sheet.m_newClick();
    EXPECT_EQ(Differences(StartState(), TakeSnapshot(sheet)), "");

    // A second pass draws the same days from the same reading.
    sheet.bbt_dnirandClick();
    EXPECT_EQ(DepartmentRow(sheet, Table::stg_dni, 1),
        (TRow{"0", "25", "8", "9", "11", "2", "2", "1", "27", "23"}));
}

} // namespace
