/*
 * Keeps the sheet's state in memory: each table is one flat vector of texts, while fields, pages,
 * buttons and labels sit in fixed arrays indexed by enumerator. Cell reads and writes all go
 * through Cell, which checks the bounds; the other accessors index directly.
 */
#include "MemorySheet.h"

#include <stdexcept>

namespace {

// Enumerator values serve as array positions, so they must stay below the size of the array they
// index.
std::size_t Index(auto element)
{
    return static_cast<std::size_t>(element);
}

std::size_t RowMajor(int col, int row, int cols)
{
    return Index(row) * Index(cols) + Index(col);
}

} // namespace

TMemorySheet::TMemorySheet()
    : TMemorySheet(ReadHighResolutionCounter)
{
}

TMemorySheet::TMemorySheet(Clock clock)
    : TPayrollSheet(std::move(clock))
{
    // The row one past the last starts at rows * cols, so this yields the cell count: 33 for a
    // table of 11 by 3, 20 for stg_number.
    for (Table table : {Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number})
        cells_[Index(table)].resize(RowMajor(0, RowCount(table), ColCount(table)));
}

int TMemorySheet::ColCount(Table table) const
{
    return table == Table::stg_number ? 10 : 11;
}

int TMemorySheet::RowCount(Table table) const
{
    return table == Table::stg_number ? 2 : 3;
}

std::u16string &TMemorySheet::Cell(Table table, int col, int row)
{
    // Checked before flattening, because column 11 of row 0 would otherwise land on column 0 of
    // row 1.
    if (col < 0 || col >= ColCount(table) || row < 0 || row >= RowCount(table))
        throw std::out_of_range("cell outside its table");
    return cells_[Index(table)][RowMajor(col, row, ColCount(table))];
}

const std::u16string &TMemorySheet::Cell(Table table, int col, int row) const
{
    // The other overload changes nothing itself, and its reference becomes const again on return.
    return const_cast<TMemorySheet *>(this)->Cell(table, col, row);
}

std::u16string TMemorySheet::GetCell(Table table, int col, int row) const
{
    return Cell(table, col, row);
}

void TMemorySheet::SetCell(Table table, int col, int row, const std::u16string &text)
{
    Cell(table, col, row) = text;
}

std::u16string TMemorySheet::GetFieldText(Field field) const
{
    return fields_[Index(field)];
}

void TMemorySheet::SetFieldText(Field field, const std::u16string &text)
{
    fields_[Index(field)] = text;
}

bool TMemorySheet::IsPageEnabled(Page page) const
{
    return pages_[Index(page)];
}

void TMemorySheet::SetPageEnabled(Page page, bool enabled)
{
    pages_[Index(page)] = enabled;
}

bool TMemorySheet::IsButtonEnabled(Button button) const
{
    return buttons_[Index(button)];
}

void TMemorySheet::SetButtonEnabled(Button button, bool enabled)
{
    buttons_[Index(button)] = enabled;
}

bool TMemorySheet::IsLabelVisible(Label label) const
{
    return labels_[Index(label)];
}

void TMemorySheet::SetLabelVisible(Label label, bool visible)
{
    labels_[Index(label)] = visible;
}
