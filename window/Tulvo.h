#pragma once

// The main form: the payroll sheet whose state is held by the window's own
// controls. Each accessor reads or writes the control of the same name, and
// each event of the layout runs the sheet's operation of the same name.

#include "PayrollSheet.h"
#include "TFormLayout.h"
#include "THandlerBoundary.h"

#include <QMainWindow>

#include <functional>

class QAction;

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
    void changeEvent(QEvent *event) override;

private:
    void BuildMenu();
    void ConnectEvents();
    void Handle(const std::function<void()> &handler);
    void TakeFocusFrom(QWidget *control);

    template <class T, std::size_t N, class E>
    static T *At(const std::array<T *, N> &controls, E element)
    {
        return controls[static_cast<std::size_t>(element)];
    }
    TFixedGrid *Grid(Table table) const { return At(controls_.grids, table); }

    THandlerBoundary boundary_;
    TFormLayout::TControls controls_;
    QAction *m_new_ = nullptr;
    QAction *m_exit_ = nullptr;
};
