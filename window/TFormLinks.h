#pragma once

// The form's table as the builder reads it: each row's references resolved
// from their names, the table checked whole, and the Tab order it gives, all
// at compile time.

#include "TFormLayout.h"
#include "TFormTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <variant>

inline constexpr int kFormRows = static_cast<int>(std::size(kFormTable));
inline constexpr int kTheForm = -1;
inline constexpr int kNoRow = -2;

constexpr std::size_t FormIndex(int index)
{
    return static_cast<std::size_t>(index);
}

constexpr const TFormRow &FormRow(int index)
{
    return kFormTable[FormIndex(index)];
}

// The row of that name among the first `end` rows: kTheForm for the form,
// kNoRow for none.
constexpr int FindFormRow(std::string_view name, int end)
{
    if (name == kFormName)
        return kTheForm;
    for (int i = 0; i < end; ++i)
        if (name == FormRow(i).name)
            return i;
    return kNoRow;
}

// A reference of a row to one above it (or, with `end` the table's size, to
// any); kNoRow when there is none. In a constant expression a name that no
// row bears stops the build here.
constexpr int FormRowNamed(const char *name, int end)
{
    if (!name)
        return kNoRow;
    const int row = FindFormRow(name, end);
    if (row == kNoRow)
        throw std::logic_error("a row names a control that the table does not hold above it");
    return row;
}

// Each row's references, resolved from the names at compile time.
struct TFormLinks
{
    int parent;
    int page; // the page holding the control; kNoRow for the page control and the pages
    int label;
    int namedAfter;
};

inline constexpr std::array<TFormLinks, kFormRows> kFormLinks = [] {
    std::array<TFormLinks, kFormRows> links{};
    for (int i = 0; i < kFormRows; ++i) {
        TFormLinks &link = links[FormIndex(i)];
        link.parent = FormRowNamed(FormRow(i).parent, i);
        if (link.parent < 0)
            link.page = kNoRow;
        else if (FormRow(link.parent).kind == TKind::Page)
            link.page = link.parent;
        else
            link.page = links[FormIndex(link.parent)].page;
        link.label = FormRowNamed(FormRow(i).label, i);
        link.namedAfter = FormRowNamed(FormRow(i).namedAfter, kFormRows);
    }
    return links;
}();

constexpr const TFormLinks &FormLinks(int index)
{
    return kFormLinks[FormIndex(index)];
}

constexpr bool IsContainer(int row)
{
    return row == kTheForm
        || (row >= 0 && (FormRow(row).kind == TKind::Page || FormRow(row).kind == TKind::GroupBox));
}

// The page control sits on the form, the pages in the page control, and
// every other control on a page or in a group box.
constexpr bool ParentsHoldTheirChildren()
{
    int pageControls = 0;
    for (int i = 0; i < kFormRows; ++i) {
        const int parent = FormLinks(i).parent;
        switch (FormRow(i).kind) {
        case TKind::PageControl:
            ++pageControls;
            if (parent != kTheForm)
                return false;
            break;
        case TKind::Page:
            if (parent < 0 || FormRow(parent).kind != TKind::PageControl)
                return false;
            break;
        default:
            if (parent == kTheForm || !IsContainer(parent))
                return false;
        }
    }
    return pageControls == 1;
}

// What the builder needs of each kind: a text for pages and a place for the
// rest, the cells of a grid, and a stop in the Tab order for every windowed
// control.
constexpr bool KindsHaveTheirColumns()
{
    for (const TFormRow &row : kFormTable) {
        const bool page = row.kind == TKind::Page;
        const bool grid = row.kind == TKind::Grid || row.kind == TKind::DaysGrid;
        const bool windowed
            = row.kind != TKind::Label && row.kind != TKind::Page && row.kind != TKind::PageControl;
        if (page != row.geometry.isNull() || (page && !row.text) || grid != row.cells.has_value()
            || windowed != (row.tabOrder >= 0))
            return false;
    }
    return true;
}

constexpr bool ElementFitsKind(const TFormRow &row)
{
    const TElement &e = row.element;
    switch (row.kind) {
    case TKind::DaysGrid:
        return std::holds_alternative<Table>(e) && std::get<Table>(e) == Table::stg_dni;
    case TKind::Grid:
        return std::holds_alternative<Table>(e) && std::get<Table>(e) != Table::stg_dni;
    case TKind::Edit:
        return std::holds_alternative<Field>(e);
    case TKind::Page:
        return std::holds_alternative<Page>(e);
    case TKind::Button:
        return std::holds_alternative<Button>(e) || std::holds_alternative<TUnflaggedButton>(e);
    case TKind::Label:
        return std::holds_alternative<Label>(e) || std::holds_alternative<std::monostate>(e);
    case TKind::PageControl:
    case TKind::GroupBox:
        return std::holds_alternative<std::monostate>(e);
    }
    return false;
}

template <class T> constexpr int RowsHolding(T element)
{
    return static_cast<int>(
        std::count_if(std::begin(kFormTable), std::end(kFormTable), [element](const TFormRow &row) {
            return std::holds_alternative<T>(row.element) && std::get<T>(row.element) == element;
        }));
}

template <class T> constexpr bool EachOnce(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (RowsHolding(static_cast<T>(i)) != 1)
            return false;
    return true;
}

constexpr bool EachElementOnce()
{
    const auto unflagged = std::count_if(std::begin(kFormTable), std::end(kFormTable),
        [](const TFormRow &row) { return std::holds_alternative<TUnflaggedButton>(row.element); });
    return std::all_of(std::begin(kFormTable), std::end(kFormTable), ElementFitsKind)
        && EachOnce<Table>(TFormLayout::kTables) && EachOnce<Field>(TFormLayout::kFields)
        && EachOnce<Page>(TFormLayout::kPages) && EachOnce<Button>(TFormLayout::kButtons)
        && EachOnce<Label>(TFormLayout::kLabels) && unflagged == 1;
}

constexpr bool HasMnemonic(const char16_t *text)
{
    for (; text && *text; ++text)
        if (*text == u'&')
            return true;
    return false;
}

// A buddy label stands beside its control, in the same parent, and makes
// no keyboard shortcut of its text; a name comes from a text that is shown.
constexpr bool NamesComeFromShownTexts()
{
    for (int i = 0; i < kFormRows; ++i) {
        const int label = FormLinks(i).label;
        if (label >= 0
            && (FormRow(label).kind != TKind::Label
                || FormLinks(label).parent != FormLinks(i).parent
                || HasMnemonic(FormRow(label).text)))
            return false;
        const int source = FormLinks(i).namedAfter;
        if (source >= 0 && !FormRow(source).text)
            return false;
    }
    return true;
}

constexpr bool NamesAreUnique()
{
    for (int i = 0; i < kFormRows; ++i)
        if (FindFormRow(FormRow(i).name, i) != kNoRow)
            return false;
    return true;
}

static_assert(NamesAreUnique(), "two controls of the form share a name");
static_assert(ParentsHoldTheirChildren(), "a control is placed in what cannot hold it");
static_assert(KindsHaveTheirColumns(), "a row lacks what its kind of control needs");
static_assert(EachElementOnce(), "an element of the sheet has no control, or more than one");
static_assert(
    NamesComeFromShownTexts(), "a buddy is no label beside its control, or a name no shown text");

struct TFormTabStops
{
    std::array<int, kFormRows> rows{};
    int count = 0;
};

// A container's stops by their order among its children, equal orders in
// the table's; a group box's children in its place.
constexpr void AppendFormTabStops(int parent, TFormTabStops &stops)
{
    int last = -1;
    for (int i = 0; i < kFormRows; ++i)
        if (FormLinks(i).parent == parent)
            last = std::max(last, FormRow(i).tabOrder);
    for (int order = 0; order <= last; ++order) {
        for (int i = 0; i < kFormRows; ++i) {
            if (FormLinks(i).parent != parent || FormRow(i).tabOrder != order)
                continue;
            if (FormRow(i).kind == TKind::GroupBox)
                AppendFormTabStops(i, stops);
            else
                stops.rows[FormIndex(stops.count++)] = i;
        }
    }
}

// The Tab order after the page control's tab row: each page's controls,
// page by page.
inline constexpr TFormTabStops kFormTabStops = [] {
    TFormTabStops stops;
    for (int i = 0; i < kFormRows; ++i)
        if (FormRow(i).kind == TKind::Page)
            AppendFormTabStops(i, stops);
    return stops;
}();
