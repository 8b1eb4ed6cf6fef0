/*
 * Copies a sheet's cells, texts and flags into arrays indexed by enum value, and turns the
 * mismatches of two such copies into text. A test takes a snapshot or begins with the hand-written
 * start state, edits the one it expects and passes both to Differences. The element lists drive
 * the loops, so an element missing from its list is neither read nor reported.
 */
#include "SheetSnapshot.h"

#include "SheetElements.h"

namespace {

std::string Quoted(const std::u16string &text)
{
    return Shown(text);
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

// N is deduced from all three arrays, so a list whose length differs from its value array does not
// compile. Values are indexed by the enum, not by the loop position.
template <typename Element, typename Value, std::size_t N, typename Show>
void CompareElements(const std::array<Element, N> &elements, const std::array<Value, N> &expected,
    const std::array<Value, N> &actual, Show show, std::string &out)
{
    for (Element element : elements) {
        const auto i = static_cast<std::size_t>(element);
        if (expected[i] != actual[i])
            out += std::string(ElementName(element)) + ": expected " + show(expected[i]) + ", got "
                + show(actual[i]) + "\n";
    }
}

void CompareCells(const TSheetSnapshot &expected, const TSheetSnapshot &actual, std::string &out)
{
    for (Table table : kAllTables) {
        const auto &want = expected.cells[static_cast<std::size_t>(table)];
        const auto &got = actual.cells[static_cast<std::size_t>(table)];
        // Only the first rows' widths are compared, so both tables must be rectangular: the loops
        // below index got by want's sizes. Equal row counts make got[0] exist once want[0] does.
        if (want.size() != got.size() || (!want.empty() && want[0].size() != got[0].size())) {
            out += std::string(ElementName(table)) + ": dimensions differ\n";
            continue;
        }
        // Reported column first, as Cell takes it: a mismatch in row 2, column 5 reads [5,2].
        for (std::size_t row = 0; row < want.size(); ++row)
            for (std::size_t col = 0; col < want[row].size(); ++col)
                if (want[row][col] != got[row][col])
                    out += std::string(ElementName(table)) + "[" + std::to_string(col) + ","
                        + std::to_string(row) + "]: expected " + Quoted(want[row][col]) + ", got "
                        + Quoted(got[row][col]) + "\n";
    }
}

} // namespace

// A negative index becomes a huge size_t, so at() throws std::out_of_range for it as for one too
// large.
std::u16string &TSheetSnapshot::Cell(Table table, int col, int row)
{
    return cells.at(static_cast<std::size_t>(table))
        .at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(col));
}

TSheetSnapshot TakeSnapshot(const TPayrollSheet &sheet)
{
    TSheetSnapshot snapshot;
    for (Table table : kAllTables) {
        auto &rows = snapshot.cells[static_cast<std::size_t>(table)];
        // Rows start empty and grow by push_back, so each ends up ColCount wide.
        rows.resize(static_cast<std::size_t>(sheet.RowCount(table)));
        for (int row = 0; row < sheet.RowCount(table); ++row)
            for (int col = 0; col < sheet.ColCount(table); ++col)
                rows[static_cast<std::size_t>(row)].push_back(sheet.GetCell(table, col, row));
    }
    for (Field field : kAllFields)
        snapshot.Text(field) = sheet.GetFieldText(field);
    for (Page page : kAllPages)
        snapshot.Enabled(page) = sheet.IsPageEnabled(page);
    for (Button button : kAllButtons)
        snapshot.Enabled(button) = sheet.IsButtonEnabled(button);
    for (Label label : kAllLabels)
        snapshot.Visible(label) = sheet.IsLabelVisible(label);
    return snapshot;
}

TSheetSnapshot StartState()
{
    TSheetSnapshot state;
    for (Table table : kDataTables) {
        auto &rows = state.cells[static_cast<std::size_t>(table)];
        // A header row and two department rows; column 0 holds the row titles, leaving ten
        // numbered columns.
        rows.assign(3, std::vector<std::u16string>(11));
        rows[0] = {u"", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"};
        rows[1][0] = u"Отдел №1";
        rows[2][0] = u"Отдел №2";
    }
    state.cells[static_cast<std::size_t>(Table::stg_number)].assign(
        2, std::vector<std::u16string>(10));
    // The fields are left alone: default-constructed strings are already the empty texts expected.
    state.pages = {true, true, true};
    state.buttons = {true, true, true, true};
    state.labels = {false, false, false, false};
    return state;
}

std::string Differences(const TSheetSnapshot &expected, const TSheetSnapshot &actual)
{
    std::string out;
    CompareCells(expected, actual, out);
    CompareElements(kAllFields, expected.fields, actual.fields, Quoted, out);
    CompareElements(kAllPages, expected.pages, actual.pages, Flag, out);
    CompareElements(kAllButtons, expected.buttons, actual.buttons, Flag, out);
    CompareElements(kAllLabels, expected.labels, actual.labels, Flag, out);
    return out;
}
