#pragma once

#include "PayrollSheet.h"
#include "SheetElements.h"

#include <array>
#include <string>
#include <vector>

// The whole state of a sheet, read through its accessors: every cell of every
// table, every field and every flag. Tests compare snapshots instead of
// sampling a few elements, and edit an expected snapshot to say what an
// operation may change.
struct TSheetSnapshot
{
    // cells[table][row][col]
    std::array<std::vector<std::vector<std::u16string>>, 4> cells;
    std::array<std::u16string, 8> fields;
    std::array<bool, 3> pages{};
    std::array<bool, 4> buttons{};
    std::array<bool, 4> labels{};

    std::u16string &Cell(Table table, int col, int row);
    std::u16string &Text(Field field) { return fields[static_cast<std::size_t>(field)]; }
    bool &Enabled(Page page) { return pages[static_cast<std::size_t>(page)]; }
    bool &Enabled(Button button) { return buttons[static_cast<std::size_t>(button)]; }
    bool &Visible(Label label) { return labels[static_cast<std::size_t>(label)]; }

    friend bool operator==(const TSheetSnapshot &, const TSheetSnapshot &) = default;
};

TSheetSnapshot TakeSnapshot(const TPayrollSheet &sheet);

// The state right after FormCreate, written out element by element rather
// than obtained from the code under test.
TSheetSnapshot StartState();

// One line per element that differs; empty when the two are equal.
std::string Differences(const TSheetSnapshot &expected, const TSheetSnapshot &actual);
