#include "PayrollSheet.h"

#include "IntText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::array kDataTables{Table::stg_dni, Table::stg_zarplata, Table::stg_nalog};

constexpr std::array kFieldsInResetOrder{Field::edt_zarpl, Field::edt_nalog, Field::edt_nnal1,
    Field::edt_nnal2, Field::edt_zar1, Field::edt_zar2, Field::edt_srzar1, Field::edt_srzar2};

constexpr int kEmployees = 10;
constexpr int kDepartments = 2;
constexpr std::uint32_t kDayRange = 30;

// A rate is accepted only when the whole text reads as a number within range.
std::optional<std::int32_t> AcceptedRate(const std::u16string &text, std::int32_t highest)
{
    const TIntReading reading = ReadIntLenient(text);
    if (reading.errorPos != 0 || reading.value < 0 || text.empty() || reading.value > highest)
        return std::nullopt;
    return reading.value;
}

bool FitsInt32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max();
}

// One value per data cell, employee e of department d at [d - 1][e - 1].
using TDepartmentValues = std::array<std::array<std::int64_t, kEmployees>, kDepartments>;

} // namespace

TPayrollSheet::TPayrollSheet()
    : TPayrollSheet(ReadHighResolutionCounter)
{
}

TPayrollSheet::TPayrollSheet(Clock clock)
    : clock_(std::move(clock))
{
}

void TPayrollSheet::ResetFields()
{
    for (Field field : kFieldsInResetOrder)
        SetFieldText(field, u"");
}

void TPayrollSheet::EnableAll()
{
    for (Button button : {Button::bbt_dnirand, Button::bbt_nal, Button::bbt_ost, Button::bbt_zar})
        SetButtonEnabled(button, true);
    for (Page page : {Page::ts_1, Page::ts_2, Page::ts_3})
        SetPageEnabled(page, true);
}

bool TPayrollSheet::HasEmptyDataCell(Table table) const
{
    const int cols = ColCount(table);
    const int rows = RowCount(table);
    for (int e = 1; e < cols; ++e)
        for (int d = 1; d < rows; ++d)
            if (GetCell(table, e, d).empty())
                return true;
    return false;
}

std::int32_t TPayrollSheet::CellValue(Table table, int col, int row) const
{
    return ReadIntLenient(GetCell(table, col, row)).value;
}

void TPayrollSheet::FormCreate()
{
    ResetFields();
    EnableAll();
    for (Table table : kDataTables) {
        const int n = ColCount(table) - 1;
        for (int c = 1; c <= n; ++c)
            SetCell(table, c, 0, FormatInt(c));
        SetCell(table, 0, 1, u"Отдел №1");
        SetCell(table, 0, 2, u"Отдел №2");
    }
}

void TPayrollSheet::m_newClick()
{
    // Emptying the days cell under the window's editor disables the random
    // fill; enabling everything only afterwards turns it back on.
    for (int c = 1; c <= kEmployees; ++c) {
        for (int d = 1; d <= kDepartments; ++d) {
            for (Table table : kDataTables)
                SetCell(table, c, d, u"");
            SetCell(Table::stg_number, c - 1, d - 1, u"");
        }
    }
    ResetFields();
    EnableAll();
    for (Label label :
        {Label::lbl_errozarp, Label::lbl_erronalog, Label::lbl_errror, Label::lbl_error2})
        SetLabelVisible(label, false);
}

void TPayrollSheet::ReseedFromClock()
{
    randomState_ = static_cast<std::uint32_t>(clock_());
}

std::uint32_t TPayrollSheet::DrawBelow(std::uint32_t range)
{
    randomState_ = randomState_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(range) * randomState_) >> 32);
}

void TPayrollSheet::bbt_dnirandClick()
{
    ReseedFromClock();
    const int n = ColCount(Table::stg_dni) - 1;
    for (int c = 1; c <= n; ++c) {
        const int m = RowCount(Table::stg_dni) - 1;
        for (int r = 1; r <= m; ++r) {
            // A drawn value is already whole, so RoundHalfEven would give it
            // back unchanged; its x87 control-word switches cost more than the
            // rest of the fill.
            const std::uint32_t v = DrawBelow(kDayRange);
            SetCell(Table::stg_dni, c, r, FormatInt(v));
        }
    }
    SetPageEnabled(Page::ts_1, false);
}

void TPayrollSheet::stg_dniGetEditText(int /*col*/, int /*row*/)
{
    SetButtonEnabled(Button::bbt_dnirand, false);
}

void TPayrollSheet::bbt_zarClick()
{
    const std::optional<std::int32_t> rate
        = AcceptedRate(GetFieldText(Field::edt_zarpl), kMaxDailyRate);
    if (!rate) {
        SetLabelVisible(Label::lbl_errozarp, true);
        return;
    }

    // Every salary is worked out before any is written, so that one salary
    // beyond the 32-bit range refuses them all instead of wrapping around.
    TDepartmentValues salaries{};
    for (int e = 1; e <= kEmployees; ++e) {
        for (int d = 1; d <= kDepartments; ++d) {
            const std::int64_t salary = std::int64_t{CellValue(Table::stg_dni, e, d)} * *rate;
            if (!FitsInt32(salary)) {
                SetLabelVisible(Label::lbl_errozarp, true);
                return;
            }
            salaries[d - 1][e - 1] = salary;
        }
    }
    for (int e = 1; e <= kEmployees; ++e)
        for (int d = 1; d <= kDepartments; ++d)
            SetCell(Table::stg_zarplata, e, d, FormatInt(salaries[d - 1][e - 1]));
}

void TPayrollSheet::bbt_zarplataClick()
{
    if (HasEmptyDataCell(Table::stg_zarplata) || HasEmptyDataCell(Table::stg_dni)) {
        SetLabelVisible(Label::lbl_errror, true);
        SetPageEnabled(Page::ts_2, false);
        return;
    }

    std::array<std::int32_t, kDepartments> highest{};
    std::array<std::int64_t, kDepartments> average{};
    for (int d = 1; d <= kDepartments; ++d) {
        highest[d - 1] = CellValue(Table::stg_zarplata, 1, d);
        std::int64_t sum = 0; // ten 32-bit salaries cannot overflow it
        for (int e = 1; e <= kEmployees; ++e) {
            const std::int32_t salary = CellValue(Table::stg_zarplata, e, d);
            if (salary > highest[d - 1])
                highest[d - 1] = salary;
            sum += salary;
        }
        average[d - 1] = DivRoundHalfEven(sum, kEmployees);
    }
    SetFieldText(Field::edt_zar1, FormatInt(highest[0]));
    SetFieldText(Field::edt_zar2, FormatInt(highest[1]));
    SetFieldText(Field::edt_srzar1, FormatInt(average[0]));
    SetFieldText(Field::edt_srzar2, FormatInt(average[1]));
    SetPageEnabled(Page::ts_2, false);
}

void TPayrollSheet::bbt_nalClick()
{
    const std::optional<std::int32_t> rate
        = AcceptedRate(GetFieldText(Field::edt_nalog), kMaxTaxRate);
    if (!rate) {
        SetLabelVisible(Label::lbl_erronalog, true);
        return;
    }

    // Exact integer arithmetic gives the same taxes as the extended-precision
    // product with 0.01 for every 32-bit product, and the true tax beyond it.
    TDepartmentValues taxes{};
    for (int e = 1; e <= kEmployees; ++e) {
        for (int d = 1; d <= kDepartments; ++d) {
            const std::int64_t product = std::int64_t{CellValue(Table::stg_zarplata, e, d)} * *rate;
            const std::int64_t tax = DivRoundHalfEven(product, 100);
            if (!FitsInt32(tax)) {
                SetLabelVisible(Label::lbl_erronalog, true);
                return;
            }
            taxes[d - 1][e - 1] = tax;
        }
    }
    for (int e = 1; e <= kEmployees; ++e)
        for (int d = 1; d <= kDepartments; ++d)
            SetCell(Table::stg_nalog, e, d, FormatInt(taxes[d - 1][e - 1]));
}

void TPayrollSheet::bbt_ostClick()
{
    if (HasEmptyDataCell(Table::stg_zarplata) || HasEmptyDataCell(Table::stg_dni)
        || HasEmptyDataCell(Table::stg_nalog)) {
        SetLabelVisible(Label::lbl_error2, true);
        SetPageEnabled(Page::ts_3, false);
        return;
    }

    std::array<std::int32_t, kDepartments> lowest{};
    std::array<std::vector<int>, kDepartments> payers;
    for (int d = 1; d <= kDepartments; ++d) {
        // Both passes read the same texts, so each is fetched once.
        std::array<std::u16string, kEmployees> taxes;
        for (int e = 1; e <= kEmployees; ++e)
            taxes[e - 1] = GetCell(Table::stg_nalog, e, d);
        lowest[d - 1] = ReadIntLenient(taxes[0]).value;
        for (const std::u16string &tax : taxes)
            lowest[d - 1] = std::min(lowest[d - 1], ReadIntLenient(tax).value);
        // Every tax cell holds a number written by the sheet itself, so the
        // strict reading cannot fail here.
        for (int e = 1; e <= kEmployees; ++e)
            if (ReadIntStrict(taxes[e - 1]) == lowest[d - 1])
                payers[d - 1].push_back(e);
    }
    SetFieldText(Field::edt_nnal1, FormatInt(lowest[0]));
    SetFieldText(Field::edt_nnal2, FormatInt(lowest[1]));
    for (int d = 1; d <= kDepartments; ++d)
        for (std::size_t k = 0; k < payers[d - 1].size(); ++k)
            SetCell(Table::stg_number, static_cast<int>(k), d - 1, FormatInt(payers[d - 1][k]));
    SetPageEnabled(Page::ts_3, false);
}
