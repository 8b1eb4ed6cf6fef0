/*
 * Copies a sheet into plain arrays through its accessors, then compares two such copies and words
 * each mismatch as a line of text. TSheetState::Of walks the kAll arrays of the header and stores
 * each value at its enumerator's number. Differences walks the same arrays, so an element left out
 * of them goes unreported.
 */
#include "TSheetState.h"

namespace {

template <class Element> std::size_t At(Element element)
{
    return static_cast<std::size_t>(element);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// N ties the list of elements to both value arrays. The three texts go into one arg call because
// chained calls would also replace a %1 inside a shown value.
template <class Element, class Value, std::size_t N, class Show>
void Compare(const std::array<Element, N> &elements, const std::array<Value, N> &expected,
    const std::array<Value, N> &actual, Show show, QStringList &out)
{
    for (Element element : elements)
        if (expected[At(element)] != actual[At(element)])
            out << QStringLiteral("%1: expected %2, got %3")
                       .arg(Name(element), show(expected[At(element)]), show(actual[At(element)]));
}

} // namespace

// The names stand in the order of the enumerators' numbers, here and in the overloads below.
// Reordering an enum without its table makes the index pick a wrong name.
QString Name(Table table)
{
    static const char *const names[] = {"stg_dni", "stg_zarplata", "stg_nalog", "stg_number"};
    return QString::fromLatin1(names[At(table)]);
}

QString Name(Field field)
{
    static const char *const names[] = {"edt_zarpl", "edt_nalog", "edt_zar1", "edt_zar2",
        "edt_srzar1", "edt_srzar2", "edt_nnal1", "edt_nnal2"};
    return QString::fromLatin1(names[At(field)]);
}

QString Name(Page page)
{
    static const char *const names[] = {"ts_1", "ts_2", "ts_3"};
    return QString::fromLatin1(names[At(page)]);
}

QString Name(Button button)
{
    static const char *const names[] = {"bbt_dnirand", "bbt_zar", "bbt_nal", "bbt_ost"};
    return QString::fromLatin1(names[At(button)]);
}

QString Name(Label label)
{
    static const char *const names[]
        = {"lbl_errozarp", "lbl_errror", "lbl_erronalog", "lbl_error2"};
    return QString::fromLatin1(names[At(label)]);
}

QString Shown(const std::u16string &text, int shown)
{
    QString out = QStringLiteral("\"");
    int count = 0;
    for (char16_t c : text) {
        // The cut comes only when one more character turns up: with shown = 2, ab is closed
        // normally and abc gives "ab"... (3 characters in all). A surrogate pair counts as two.
        if (count++ == shown) {
            out += QStringLiteral("\"... (%1 characters in all)").arg(text.size());
            return out;
        }
        // The quote and the backslash are escaped too, or they would read as the end of the text
        // or as an escape.
        const bool plain = c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
        const bool cyrillic = c >= 0x400 && c < 0x500; // reads best as itself
        if (plain || cyrillic)
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QChar(u'0'));
    }
    return out + u'"';
}

TSheetState TSheetState::Of(const TPayrollSheet &sheet)
{
    TSheetState state;
    for (Table table : kAllTables) {
        // The copy is indexed by row first, although GetCell takes the column first.
        auto &rows = state.cells[At(table)];
        rows.resize(static_cast<std::size_t>(sheet.RowCount(table)));
        for (int row = 0; row < sheet.RowCount(table); ++row)
            for (int col = 0; col < sheet.ColCount(table); ++col)
                rows[At(row)].push_back(sheet.GetCell(table, col, row));
    }
    for (Field field : kAllFields)
        state.fields[At(field)] = sheet.GetFieldText(field);
    for (Page page : kAllPages)
        state.pages[At(page)] = sheet.IsPageEnabled(page);
    for (Button button : kAllButtons)
        state.buttons[At(button)] = sheet.IsButtonEnabled(button);
    for (Label label : kAllLabels)
        state.labels[At(label)] = sheet.IsLabelVisible(label);
    return state;
}

QStringList Differences(const TSheetState &expected, const TSheetState &actual)
{
    QStringList out;
    for (Table table : kAllTables) {
        const auto &want = expected.cells[At(table)];
        const auto &got = actual.cells[At(table)];
        // Of gives the rows of a table equal lengths, so the first row speaks for all. Skipping
        // the table here keeps the loops below inside got; the other tables are still compared.
        if (want.size() != got.size() || (!want.empty() && want[0].size() != got[0].size())) {
            out << Name(table) + QStringLiteral(": dimensions differ");
            continue;
        }
        for (std::size_t row = 0; row < want.size(); ++row)
            for (std::size_t col = 0; col < want[row].size(); ++col)
                if (want[row][col] != got[row][col])
                    out << QStringLiteral("%1(%2,%3): expected %4, got %5")
                               .arg(Name(table))
                               .arg(col)
                               .arg(row)
                               .arg(Shown(want[row][col]), Shown(got[row][col]));
    }
    // The lambda lets the default length of 40 apply, which a plain pointer to Shown would lose.
    Compare(
        kAllFields, expected.fields, actual.fields,
        [](const std::u16string &text) { return Shown(text); }, out);
    Compare(kAllPages, expected.pages, actual.pages, Flag, out);
    Compare(kAllButtons, expected.buttons, actual.buttons, Flag, out);
    Compare(kAllLabels, expected.labels, actual.labels, Flag, out);
    return out;
}
