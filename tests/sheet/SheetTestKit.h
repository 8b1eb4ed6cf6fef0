#pragma once

// Shared vocabulary of the sheet tests: every element of the sheet by name,
// and rows of cells as UTF-8 so that a failing comparison reads plainly.

#include "PayrollSheet.h"

#include <array>
#include <string>
#include <vector>

inline constexpr std::array kAllTables{
    Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number};
inline constexpr std::array kDataTables{Table::stg_dni, Table::stg_zarplata, Table::stg_nalog};
inline constexpr std::array kAllFields{Field::edt_zarpl, Field::edt_nalog, Field::edt_zar1,
    Field::edt_zar2, Field::edt_srzar1, Field::edt_srzar2, Field::edt_nnal1, Field::edt_nnal2};
inline constexpr std::array kAllPages{Page::ts_1, Page::ts_2, Page::ts_3};
inline constexpr std::array kAllButtons{
    Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost};
inline constexpr std::array kAllLabels{
    Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2};

std::string Name(Table table);
std::string Name(Field field);
std::string Name(Page page);
std::string Name(Button button);
std::string Name(Label label);

using TRow = std::vector<std::string>;

// The ten data cells of department d (row d of a data table), employees 1 to 10.
TRow DepartmentRow(const TPayrollSheet &sheet, Table table, int d);
void WriteDepartmentRow(TPayrollSheet &sheet, Table table, int d, const TRow &texts);
// Every data cell of a data table, both departments.
void WriteEveryDataCell(TPayrollSheet &sheet, Table table, const std::string &text);

// A row of stg_number, all ten cells.
TRow NumberRow(const TPayrollSheet &sheet, int row);

std::string FieldText(const TPayrollSheet &sheet, Field field);
