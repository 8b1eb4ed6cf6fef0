#pragma once

// The whole state of a sheet read through its accessors: every cell of the
// four tables, every field, every page, button and label flag. Two sheets
// agree when their states are equal; Differences names what does not.

#include "PayrollSheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

inline constexpr std::array kAllTables{
    Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number};
inline constexpr std::array kAllFields{Field::edt_zarpl, Field::edt_nalog, Field::edt_zar1,
    Field::edt_zar2, Field::edt_srzar1, Field::edt_srzar2, Field::edt_nnal1, Field::edt_nnal2};
inline constexpr std::array kAllPages{Page::ts_1, Page::ts_2, Page::ts_3};
inline constexpr std::array kAllButtons{
    Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost};
inline constexpr std::array kAllLabels{
    Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2};

QString Name(Table table);
QString Name(Field field);
QString Name(Page page);
QString Name(Button button);
QString Name(Label label);

// A text for a failure message: quoted, control and non-ASCII characters
// escaped, and cut after `shown` characters with the full length given.
QString Shown(const std::u16string &text, int shown = 40);

struct TSheetState
{
    // cells[table][row][col]
    std::array<std::vector<std::vector<std::u16string>>, 4> cells;
    std::array<std::u16string, 8> fields;
    std::array<bool, 3> pages{};
    std::array<bool, 4> buttons{};
    std::array<bool, 4> labels{};

    static TSheetState Of(const TPayrollSheet &sheet);

    friend bool operator==(const TSheetState &, const TSheetState &) = default;
};

// One line per element that differs, "name: expected ..., got ...".
QStringList Differences(const TSheetState &expected, const TSheetState &actual);
