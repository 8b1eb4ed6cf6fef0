#pragma once

// The main form's layout: the window itself and, from one table of rows,
// every control of its client area with its place, texts, fonts, Tab order
// and the names assistive tools read.

#include "PayrollSheet.h"

#include <array>
#include <cstddef>

class TAlertLabel;
class QMainWindow;
class TCaptionButton;
class TCyclingPageControl;
class TDaysGrid;
class TFixedGrid;
class TLockablePage;
class TUserLimitedEdit;

class TFormLayout
{
public:
    static constexpr std::size_t kTables = static_cast<std::size_t>(Table::stg_number) + 1;
    static constexpr std::size_t kFields = static_cast<std::size_t>(Field::edt_nnal2) + 1;
    static constexpr std::size_t kPages = static_cast<std::size_t>(Page::ts_3) + 1;
    static constexpr std::size_t kButtons = static_cast<std::size_t>(Button::bbt_ost) + 1;
    static constexpr std::size_t kLabels = static_cast<std::size_t>(Label::lbl_error2) + 1;

    // The controls that hold the sheet's state, each in the slot of its
    // element, indexed by the sheet's enumerations.
    struct TControls
    {
        TCyclingPageControl *pc_main = nullptr;
        TDaysGrid *stg_dni = nullptr; // also grids[Table::stg_dni]
        std::array<TFixedGrid *, kTables> grids{};
        std::array<TUserLimitedEdit *, kFields> fields{};
        std::array<TLockablePage *, kPages> pages{};
        std::array<TCaptionButton *, kButtons> buttons{};
        // The salary page's answer button, which the sheet never switches.
        TCaptionButton *bbt_zarplata = nullptr;
        std::array<TAlertLabel *, kLabels> labels{};
    };

    // Lays the form out: its name, title, frame and font, and a fixed-size
    // client area as its central widget holding every control. Throws
    // std::logic_error when a slot is left empty, which the table's own
    // compile-time checks already rule out.
    static TControls Build(QMainWindow *form);
};
