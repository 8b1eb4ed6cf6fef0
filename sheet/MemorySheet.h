#pragma once

#include "PayrollSheet.h"

#include <array>
#include <vector>

// The sheet's state held in plain containers, for running the exercise
// without a window. A new TMemorySheet holds the creation values: every text
// empty, every page and button enabled, every label hidden.
class TMemorySheet : public TPayrollSheet
{
public:
    TMemorySheet();
    explicit TMemorySheet(Clock clock);

    // final, so that every cell access checks its bounds without a virtual call.
    int ColCount(Table table) const final;
    int RowCount(Table table) const final;
    // Throws std::out_of_range for a cell outside the table.
    std::u16string GetCell(Table table, int col, int row) const override;
    void SetCell(Table table, int col, int row, const std::u16string &text) override;
    std::u16string GetFieldText(Field field) const override;
    void SetFieldText(Field field, const std::u16string &text) override;
    bool IsPageEnabled(Page page) const override;
    void SetPageEnabled(Page page, bool enabled) override;
    bool IsButtonEnabled(Button button) const override;
    void SetButtonEnabled(Button button, bool enabled) override;
    bool IsLabelVisible(Label label) const override;
    void SetLabelVisible(Label label, bool visible) override;

private:
    std::u16string &Cell(Table table, int col, int row);
    const std::u16string &Cell(Table table, int col, int row) const;

    std::array<std::vector<std::u16string>, 4> cells_;
    std::array<std::u16string, 8> fields_;
    std::array<bool, 3> pages_{true, true, true};
    std::array<bool, 4> buttons_{true, true, true, true};
    std::array<bool, 4> labels_{};
};
