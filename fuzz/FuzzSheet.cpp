// Drives an in-memory sheet through what a person can do, one input line per
// step, and checks after every step what must hold in any state:
//
//   d<cell><text>  type a text into a day cell (cells 'a' to 't' in fill order)
//   z<text>        type a daily rate (the field keeps 6 characters)
//   n<text>        type a tax rate (the field keeps 4 characters)
//   R<bytes>       random fill, the clock reading made of the bytes
//   E<cell>        the days editor takes a cell's text
//   F N Z A T O    FormCreate, start over, and the four answer buttons
//
// A line that starts with any other byte picks a step by that byte's value.
// The buttons are pressed whatever their flags: the operations never test them,
// and what must hold in any state must hold in these states as well.

#include "FuzzText.h"
#include "IntText.h"
#include "MemorySheet.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array kTables{
    Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number};
constexpr std::array kAnswerFields{Field::edt_zar1, Field::edt_zar2, Field::edt_srzar1,
    Field::edt_srzar2, Field::edt_nnal1, Field::edt_nnal2};
constexpr std::size_t kDailyRateLength = 6;
constexpr std::size_t kTaxRateLength = 4;
constexpr std::string_view kStepLetters = "dznREFNZATO";

struct TSheetState
{
    std::array<std::vector<std::u16string>, kTables.size()> cells;
    std::array<std::u16string, 8> fields;
    std::array<bool, 3> pages{};
    std::array<bool, 4> buttons{};
    std::array<bool, 4> labels{};

    friend bool operator==(const TSheetState &, const TSheetState &) = default;
};

TSheetState Snapshot(const TPayrollSheet &sheet)
{
    TSheetState state;
    for (std::size_t t = 0; t < kTables.size(); ++t)
        for (int row = 0; row < sheet.RowCount(kTables[t]); ++row)
            for (int col = 0; col < sheet.ColCount(kTables[t]); ++col)
                state.cells[t].push_back(sheet.GetCell(kTables[t], col, row));
    for (std::size_t i = 0; i < state.fields.size(); ++i)
        state.fields[i] = sheet.GetFieldText(static_cast<Field>(i));
    for (std::size_t i = 0; i < state.pages.size(); ++i)
        state.pages[i] = sheet.IsPageEnabled(static_cast<Page>(i));
    for (std::size_t i = 0; i < state.buttons.size(); ++i)
        state.buttons[i] = sheet.IsButtonEnabled(static_cast<Button>(i));
    for (std::size_t i = 0; i < state.labels.size(); ++i)
        state.labels[i] = sheet.IsLabelVisible(static_cast<Label>(i));
    return state;
}

void Restore(TPayrollSheet &sheet, const TSheetState &state)
{
    for (std::size_t t = 0; t < kTables.size(); ++t) {
        std::size_t at = 0;
        for (int row = 0; row < sheet.RowCount(kTables[t]); ++row)
            for (int col = 0; col < sheet.ColCount(kTables[t]); ++col)
                sheet.SetCell(kTables[t], col, row, state.cells[t][at++]);
    }
    for (std::size_t i = 0; i < state.fields.size(); ++i)
        sheet.SetFieldText(static_cast<Field>(i), state.fields[i]);
    for (std::size_t i = 0; i < state.pages.size(); ++i)
        sheet.SetPageEnabled(static_cast<Page>(i), state.pages[i]);
    for (std::size_t i = 0; i < state.buttons.size(); ++i)
        sheet.SetButtonEnabled(static_cast<Button>(i), state.buttons[i]);
    for (std::size_t i = 0; i < state.labels.size(); ++i)
        sheet.SetLabelVisible(static_cast<Label>(i), state.labels[i]);
}

[[noreturn]] void Fail(const char *what, std::string_view step)
{
    std::fprintf(
        stderr, "%s, after the step \"%.*s\"\n", what, static_cast<int>(step.size()), step.data());
    std::abort();
}

// Empty, or the decimal text of a number exactly as the sheet writes it.
bool IsWrittenNumber(const std::u16string &text)
{
    if (text.empty())
        return true;
    try {
        return FormatInt(ReadIntStrict(text)) == text;
    } catch (const EConvertError &) {
        return false;
    }
}

struct TCell
{
    int col = 1;
    int row = 1;
};

TCell DataCell(std::string_view line)
{
    const auto selector = line.size() > 1 ? static_cast<std::uint8_t>(line[1] - 'a') : 0;
    const int index = selector % 20;
    return {index / 2 + 1, index % 2 + 1};
}

std::uint64_t ClockReading(std::string_view bytes)
{
    std::uint64_t reading = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        reading |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    return reading;
}

class TSheetFuzzer
{
public:
    TSheetFuzzer()
        : sheet_([this] { return clockReading_; })
    {
        sheet_.FormCreate();
        created_ = Snapshot(sheet_);
    }

    void Run(std::string_view line)
    {
        try {
            Step(line);
        } catch (const std::exception &error) {
            Fail(error.what(), line);
        }
        CheckInvariants(line);
    }

private:
    void Step(std::string_view line)
    {
        const char letter = kStepLetters.find(line[0]) != std::string_view::npos
            ? line[0]
            : kStepLetters[static_cast<std::uint8_t>(line[0]) % kStepLetters.size()];
        const std::string_view rest = line.substr(1);
        switch (letter) {
        case 'd':
            TypeDay(line);
            break;
        case 'z':
            TypeRate(Field::edt_zarpl, rest, kDailyRateLength);
            break;
        case 'n':
            TypeRate(Field::edt_nalog, rest, kTaxRateLength);
            break;
        case 'R':
            clockReading_ = ClockReading(rest);
            sheet_.bbt_dnirandClick();
            break;
        case 'E':
            EditorTakes(DataCell(line));
            break;
        case 'F':
            sheet_.FormCreate();
            break;
        case 'N':
            StartOver(line);
            break;
        case 'Z':
            sheet_.bbt_zarClick();
            break;
        case 'A':
            sheet_.bbt_zarplataClick();
            break;
        case 'T':
            sheet_.bbt_nalClick();
            break;
        default:
            sheet_.bbt_ostClick();
            break;
        }
    }

    void EditorTakes(TCell cell) { sheet_.stg_dniGetEditText(cell.col, cell.row); }

    // The editor takes the cell before anything can be typed into it.
    void TypeDay(std::string_view line)
    {
        const TCell cell = DataCell(line);
        EditorTakes(cell);
        sheet_.SetCell(Table::stg_dni, cell.col, cell.row,
            DecodeText(line.size() > 2 ? line.substr(2) : std::string_view{}));
    }

    void TypeRate(Field field, std::string_view typed, std::size_t maxLength)
    {
        sheet_.SetFieldText(field, DecodeText(typed).substr(0, maxLength));
    }

    void StartOver(std::string_view line)
    {
        sheet_.m_newClick();
        if (Snapshot(sheet_) != created_)
            Fail("start over differs from the state after FormCreate", line);
    }

    void CheckInvariants(std::string_view line) const
    {
        const TSheetState now = Snapshot(sheet_);
        CheckCells(now, line);
        for (Field field : kAnswerFields)
            if (!IsWrittenNumber(now.fields[static_cast<std::size_t>(field)]))
                Fail("an answer field is no number as the sheet writes it", line);
        CheckLowestTaxAnswers(now, line);
    }

    // Headers keep what FormCreate wrote; every cell that only the sheet writes
    // holds a number in the sheet's own form, or nothing.
    void CheckCells(const TSheetState &now, std::string_view line) const
    {
        for (std::size_t t = 0; t < kTables.size(); ++t) {
            const Table table = kTables[t];
            const auto cols = static_cast<std::size_t>(sheet_.ColCount(table));
            for (std::size_t at = 0; at < now.cells[t].size(); ++at) {
                const bool header = table != Table::stg_number && (at < cols || at % cols == 0);
                if (header && now.cells[t][at] != created_.cells[t][at])
                    Fail("a header cell changed", line);
                if (!header && table != Table::stg_dni && !IsWrittenNumber(now.cells[t][at]))
                    Fail("a written cell is no number as the sheet writes it", line);
            }
        }
    }

    // The lowest-tax answers must go through in whatever state they are asked
    // for; they are run on a copy so that the fuzzed sequence goes on unchanged.
    void CheckLowestTaxAnswers(const TSheetState &now, std::string_view line) const
    {
        TMemorySheet scratch([] { return std::uint64_t{0}; });
        Restore(scratch, now);
        try {
            scratch.bbt_ostClick();
        } catch (const std::exception &error) {
            Fail(error.what(), line);
        }
    }

    std::uint64_t clockReading_ = 0;
    TMemorySheet sheet_;
    TSheetState created_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    TSheetFuzzer fuzzer;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        if (!line.empty())
            fuzzer.Run(line);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return 0;
}
