/*
 * Plays one pass of the exercise in two ways, through a window driver's keys or by calling the
 * sheet's handlers, and turns a sheet into lines of text for comparing the results. Both ways take
 * their days from kPassDays, so they must visit the cells in the same order of departments and
 * employees.
 */
#include "ExercisePass.h"

#include "SheetElements.h"

const char16_t *const kPassDays[2][10] = {
    {u"21", u"22", u"20", u"19", u"23", u"0", u"15", u"22", u"18", u"12"},
    {u"20", u"12abc", u"-5", u"22", u"7", u"29", u"  9", u"11", u"22", u"20"},
};

void TypePassDays(TWindowDriver &driver)
{
    for (const auto &department : kPassDays) {
        for (const char16_t *days : department) {
            driver.Type(QString::fromUtf16(days));
            driver.Key(Qt::Key_Right);
        }
        // Down and Home take the editor from the end of department 1 to the first employee of
        // department 2.
        driver.Key(Qt::Key_Down);
        driver.Key(Qt::Key_Home);
    }
}

void PlayPass(TPayrollSheet &sheet, const std::u16string &salaryRate, const std::u16string &taxRate)
{
    sheet.stg_dniGetEditText(1, 1);
    for (int d = 1; d <= 2; ++d)
        for (int e = 1; e <= 10; ++e)
            sheet.SetCell(Table::stg_dni, e, d, kPassDays[d - 1][e - 1]);
    // Each stage reads what the one before it wrote: days, then salaries, then taxes. The tax
    // answer must come last, as it needs all three tables filled.
    sheet.SetFieldText(Field::edt_zarpl, salaryRate);
    sheet.bbt_zarClick();
    sheet.bbt_zarplataClick();
    sheet.SetFieldText(Field::edt_nalog, taxRate);
    sheet.bbt_nalClick();
    sheet.bbt_ostClick();
}

QStringList SheetState(const TPayrollSheet &sheet)
{
    QStringList state;
    // The cell's text is the last argument, so a percent sign with a digit in it is not taken for
    // a placeholder.
    for (Table t : kAllTables)
        for (int r = 0; r < sheet.RowCount(t); ++r)
            for (int c = 0; c < sheet.ColCount(t); ++c)
                state << QStringLiteral("table %1 (%2,%3) %4")
                             .arg(int(t))
                             .arg(c)
                             .arg(r)
                             .arg(QString::fromStdU16String(sheet.GetCell(t, c, r)));
    for (Field f : kAllFields)
        state << QStringLiteral("field %1 %2")
                     .arg(int(f))
                     .arg(QString::fromStdU16String(sheet.GetFieldText(f)));
    for (Page p : kAllPages)
        state << QStringLiteral("page %1 %2").arg(int(p)).arg(sheet.IsPageEnabled(p));
    for (Button b : kAllButtons)
        state << QStringLiteral("button %1 %2").arg(int(b)).arg(sheet.IsButtonEnabled(b));
    for (Label l : kAllLabels)
        state << QStringLiteral("label %1 %2").arg(int(l)).arg(sheet.IsLabelVisible(l));
    return state;
}
