#pragma once

// The main form: the payroll sheet whose state is held by the window's own
// controls. Each accessor reads or writes the control of the same name, and
// each event of the layout runs the sheet's operation of the same name.

#include "PayrollSheet.h"
#include "THandlerBoundary.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class TCaptionButton;
class TCyclingPageControl;
class TDaysGrid;
class TFixedGrid;
class TLockablePage;
class TUserLimitedEdit;

class Tfrm_tulvo : public QMainWindow, public TPayrollSheet
{
    Q_OBJECT

public:
    explicit Tfrm_tulvo(
        TPayrollSheet::Clock clock = ReadHighResolutionCounter, QWidget *parent = nullptr);
    ~Tfrm_tulvo() override;

    int ColCount(Table table) const override;
    int RowCount(Table table) const override;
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

    void m_exitClick();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void BuildForm();
    void BuildMenu();
    void FindControls();
    void ConnectEvents();
    void Handle(const std::function<void()> &handler);

    TFixedGrid *Grid(Table table) const { return grids_[static_cast<std::size_t>(table)]; }

    THandlerBoundary boundary_;
    TCyclingPageControl *pc_main_ = nullptr;
    TDaysGrid *stg_dni_ = nullptr;
    std::array<TFixedGrid *, 4> grids_{};
    std::array<TUserLimitedEdit *, 8> fields_{};
    std::array<TLockablePage *, 3> pages_{};
    std::array<TCaptionButton *, 5> buttons_{}; // the four flagged ones, then bbt_zarplata
    std::array<QLabel *, 4> labels_{};
    QAction *m_new_ = nullptr;
    QAction *m_exit_ = nullptr;
};
