/*
 * Moves rows of cells between the sheet's UTF-16 texts and the UTF-8 strings that the tests
 * compare. Reads go through ToUtf8 and writes through ToUtf16. Employees and departments count
 * from 1 in the data tables, while a TRow counts from 0, so employee e stands at index e - 1.
 */
#include "SheetTestKit.h"

#include "IntText.h"

namespace {

std::u16string ToUtf16(const std::string &text)
{
    // The tests only ever write ASCII or the Cyrillic of the sheet's own texts.
    std::u16string out;
    // A multi-byte sequence moves i past its trailing bytes. D0 9E gives (0x10 << 6) | 0x1E =
    // 0x41E, and the three bytes E2 84 96 give 0x2116.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char16_t>(byte);
        } else if ((byte & 0xE0) == 0xC0 && i + 1 < text.size()) {
            out += static_cast<char16_t>(((byte & 0x1F) << 6) | (text[++i] & 0x3F));
        } else {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            out += static_cast<char16_t>(((byte & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
            i += 2;
        }
    }
    return out;
}

} // namespace

TRow DepartmentRow(const TPayrollSheet &sheet, Table table, int d)
{
    TRow row;
    for (int e = 1; e <= 10; ++e)
        row.push_back(ToUtf8(sheet.GetCell(table, e, d)));
    return row;
}

// A row of fewer than ten texts makes at() throw after the earlier cells are already written.
void WriteDepartmentRow(TPayrollSheet &sheet, Table table, int d, const TRow &texts)
{
    for (int e = 1; e <= 10; ++e)
        sheet.SetCell(table, e, d, ToUtf16(texts.at(static_cast<std::size_t>(e - 1))));
}

void WriteEveryDataCell(TPayrollSheet &sheet, Table table, const std::string &text)
{
    for (int d = 1; d <= 2; ++d)
        WriteDepartmentRow(sheet, table, d, TRow(10, text));
}

TRow NumberRow(const TPayrollSheet &sheet, int row)
{
    TRow texts;
    // This table has no header column or row, so both indexes start at 0.
    for (int k = 0; k < 10; ++k)
        texts.push_back(ToUtf8(sheet.GetCell(Table::stg_number, k, row)));
    return texts;
}

std::string FieldText(const TPayrollSheet &sheet, Field field)
{
    return ToUtf8(sheet.GetFieldText(field));
}
