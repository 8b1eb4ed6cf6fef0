#pragma once

#include "IntText.h"
#include "MemorySheet.h"
#include "SheetTestKit.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// An in-memory sheet that logs every write an operation makes, in order, and
// can stand in for the window's days editor: while the editor is bound to a
// cell, a write to that cell makes it take the text again, which runs
// stg_dniGetEditText inside the write, as the window does.
class TRecordingSheet : public TMemorySheet
{
public:
    using TMemorySheet::TMemorySheet;

    std::vector<std::string> writes;
    std::optional<std::pair<int, int>> editorCell;

    void SetCell(Table table, int col, int row, const std::u16string &text) override
    {
        writes.push_back(Name(table) + "[" + std::to_string(col) + "," + std::to_string(row)
            + "] := \"" + ToUtf8(text) + "\"");
        TMemorySheet::SetCell(table, col, row, text);
        if (table == Table::stg_dni && editorCell == std::pair{col, row})
            stg_dniGetEditText(col, row);
    }

    void SetFieldText(Field field, const std::u16string &text) override
    {
        writes.push_back(Name(field) + " := \"" + ToUtf8(text) + "\"");
        TMemorySheet::SetFieldText(field, text);
    }

    void SetPageEnabled(Page page, bool enabled) override
    {
        writes.push_back(Name(page) + " := " + (enabled ? "true" : "false"));
        TMemorySheet::SetPageEnabled(page, enabled);
    }

    void SetButtonEnabled(Button button, bool enabled) override
    {
        writes.push_back(Name(button) + " := " + (enabled ? "true" : "false"));
        TMemorySheet::SetButtonEnabled(button, enabled);
    }

    void SetLabelVisible(Label label, bool visible) override
    {
        writes.push_back(Name(label) + " := " + (visible ? "true" : "false"));
        TMemorySheet::SetLabelVisible(label, visible);
    }
};
