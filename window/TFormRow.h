#pragma once

// The vocabulary of the form's table: what a row says of one control.

#include "PayrollSheet.h"
#include "TClassicLook.h"
#include "TFixedGrid.h"

#include <QRect>
#include <QRgb>

#include <optional>
#include <variant>

enum class TKind { PageControl, Page, GroupBox, Label, Grid, DaysGrid, Edit, Button };

struct TOption
{
    enum : unsigned {
        AutoSize = 1, // fitted to its text in its font
        WordWrap = 2,
        ReadOnly = 4,
        Hidden = 8,
    };
};

struct TFontChoice
{
    const char *face;
    int pixelSize;
    TClassicLook::TStyle style;
    QRgb colour;
};

inline constexpr TFontChoice kFormFont{
    "Lucida Sans Unicode", 19, TClassicLook::BoldItalic, TClassicLook::clBlue};
inline constexpr TFontChoice kGridFont{
    "Trebuchet MS", 13, TClassicLook::Regular, TClassicLook::clBlue};
inline constexpr TFontChoice kNumberFont{
    "Trebuchet MS", 15, TClassicLook::Bold, TClassicLook::clBlue};
inline constexpr TFontChoice kButtonFont{
    "Lucida Sans Unicode", 16, TClassicLook::Italic, TClassicLook::clBlue};
inline constexpr TFontChoice kErrorFont{
    "Lucida Sans Unicode", 19, TClassicLook::BoldItalic, TClassicLook::clRed};
inline constexpr TFontChoice kBigErrorFont{
    "Lucida Sans Unicode", 24, TClassicLook::BoldItalic, TClassicLook::clRed};
inline constexpr TFontChoice kAnswerFont{
    "Verdana", 15, TClassicLook::BoldItalic, TClassicLook::clBlue};

inline constexpr TFixedGrid::TGeometry kDataGrid{11, 3, 1, 1, 64, 24};
inline constexpr TFixedGrid::TGeometry kNumberGrid{10, 2, 0, 0, 40, 24};

// The salary page's answer button: a control of the form that the sheet
// reaches through no flag of its own.
struct TUnflaggedButton
{
};

// The element of the sheet a control holds.
using TElement = std::variant<std::monostate, Table, Field, Page, Button, Label, TUnflaggedButton>;

inline constexpr const char *kFormName = "frm_tulvo";

// One control of the form.
struct TFormRow
{
    const char *name;
    TKind kind;
    const char *parent; // a row above, or the form
    QRect geometry = {}; // none for the pages, which the page control places
    const char16_t *text = nullptr;
    std::optional<TFontChoice> font = {};
    unsigned options = 0; // TOption flags
    int maxLength = 0;
    int tabOrder = -1; // among the windowed children of the parent; -1: no stop
    std::optional<TFixedGrid::TGeometry> cells = {};
    // A label beside the control, above it in the table, that names it for
    // assistive tools as its buddy.
    const char *label = nullptr;
    // A row (or the form, by its title) whose shown text is the control's
    // accessible name, where Qt would find none or not this one.
    const char *namedAfter = nullptr;
    TElement element = {};
};
