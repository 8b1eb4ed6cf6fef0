#pragma once

// Shared vocabulary of the sheet tests: every element of the sheet by name,
// and rows of cells as UTF-8 so that a failing comparison reads plainly.

#include "PayrollSheet.h"
#include "SheetElements.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

template <class Element>
requires requires(Element element)
{
    ElementName(element);
}
std::string Name(Element element)
{
    return ElementName(element);
}

using TRow = std::vector<std::string>;

// The ten data cells of department d (row d of a data table), employees 1 to 10.
TRow DepartmentRow(const TPayrollSheet &sheet, Table table, int d);
void WriteDepartmentRow(TPayrollSheet &sheet, Table table, int d, const TRow &texts);
// Every data cell of a data table, both departments.
void WriteEveryDataCell(TPayrollSheet &sheet, Table table, const std::string &text);

// A row of stg_number, all ten cells.
TRow NumberRow(const TPayrollSheet &sheet, int row);

std::string FieldText(const TPayrollSheet &sheet, Field field);

// The test name of a table row: the row's own `name`.
struct TCaseName
{
    template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};
