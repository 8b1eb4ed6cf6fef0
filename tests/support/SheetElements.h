#pragma once

// Every element of the sheet, in the order of its enum, with the name the form
// gives it; and texts shown so that a failure message stays readable.

#include "PayrollSheet.h"

#include <array>
#include <cstddef>
#include <string>

inline constexpr std::array kAllTables{
    Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number};
inline constexpr std::array kDataTables{Table::stg_dni, Table::stg_zarplata, Table::stg_nalog};
inline constexpr std::array kAllFields{Field::edt_zarpl, Field::edt_nalog, Field::edt_zar1,
    Field::edt_zar2, Field::edt_srzar1, Field::edt_srzar2, Field::edt_nnal1, Field::edt_nnal2};
inline constexpr std::array kAllPages{Page::ts_1, Page::ts_2, Page::ts_3};
inline constexpr std::array kAllButtons{
    Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost};
inline constexpr std::array kAllLabels{
    Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2};

const char *ElementName(Table table);
const char *ElementName(Field field);
const char *ElementName(Page page);
const char *ElementName(Button button);
const char *ElementName(Label label);

// Quoted, in UTF-8; characters that are neither printable ASCII nor Cyrillic
// escaped as \uXXXX, and a text longer than `shown` characters cut there with
// its full length given: a cell may hold a megabyte.
std::string Shown(const std::u16string &text, std::size_t shown = 40);
