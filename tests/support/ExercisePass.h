#pragma once

// The whole exercise as the window tests play it, by mouse or by keyboard,
// and the same steps run on a sheet without a window to compare with.

#include "PayrollSheet.h"
#include "TWindowDriver.h"

#include <QStringList>

#include <string>

// Employee e of department d types kPassDays[d - 1][e - 1]; texts that are
// no plain numbers count as the sheet reads them.
extern const char16_t *const kPassDays[2][10];

// Into the days table's editor on cell (1, 1): each text typed and Right to
// the next cell, Down and Home at the end of the first department's row.
void TypePassDays(TWindowDriver &driver);

// On a sheet after FormCreate: the editor's first binding, the days written,
// each rate entered and its page's two buttons pressed.
void PlayPass(
    TPayrollSheet &sheet, const std::u16string &salaryRate, const std::u16string &taxRate);

// Every text and flag of the sheet, one line each, so that a difference
// names the element.
QStringList SheetState(const TPayrollSheet &sheet);
