#include "Tulvo.h"

#include "TAlertLabel.h"
#include "TCaptionButton.h"
#include "TClassicLook.h"
#include "TDaysGrid.h"
#include "TFixedGrid.h"
#include "TFocusChain.h"
#include "TLockablePage.h"
#include "TUserLimitedEdit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <utility>

Tfrm_tulvo::Tfrm_tulvo(TPayrollSheet::Clock clock, QWidget *parent)
    : QMainWindow(parent)
    , TPayrollSheet(std::move(clock))
    , boundary_(this)
{
    TClassicLook::Apply();
    controls_ = TFormLayout::Build(this);
    BuildMenu();
    ConnectEvents();
    // OnCreate: every control exists and the window has not been shown.
    Handle([this] { FormCreate(); });
}

Tfrm_tulvo::~Tfrm_tulvo() = default;

void Tfrm_tulvo::BuildMenu()
{
    auto *mn_main = new QMenuBar(this);
    mn_main->setObjectName(QStringLiteral("mn_main"));
    mn_main->setNativeMenuBar(false);
    TClassicLook::SetSystemLook(mn_main);
    setMenuBar(mn_main);

    QMenu *N2 = mn_main->addMenu(QStringLiteral("Файл"));
    N2->setObjectName(QStringLiteral("N2"));
    m_exit_ = N2->addAction(QStringLiteral("ВЫХОД"));
    m_exit_->setObjectName(QStringLiteral("m_exit"));

    QMenu *N1 = mn_main->addMenu(QStringLiteral("Правка"));
    N1->setObjectName(QStringLiteral("N1"));
    m_new_ = N1->addAction(QStringLiteral("Все с начала"));
    m_new_->setObjectName(QStringLiteral("m_new"));

    // The window's size is the client area's plus the menu bar's.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The window has no maximise button, but not every desktop asks the window
// before it maximises it: a Wayland client draws its own title bar, whose
// maximise button and double-click are the toolkit's. The size is fixed, so
// the state is handed straight back and the shell sees the window as it is.
void Tfrm_tulvo::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    constexpr Qt::WindowStates kResizing = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & kResizing) != 0)
        setWindowState(windowState() & ~kResizing);
}

void Tfrm_tulvo::Handle(const std::function<void()> &handler)
{
    boundary_.Run(handler);
}

void Tfrm_tulvo::ConnectEvents()
{
    const auto onClick = [this](Button button, void (TPayrollSheet::*operation)()) {
        connect(At(controls_.buttons, button), &TCaptionButton::Fired, this,
            [this, operation] { Handle([this, operation] { (this->*operation)(); }); });
    };
    onClick(Button::bbt_dnirand, &TPayrollSheet::bbt_dnirandClick);
    onClick(Button::bbt_zar, &TPayrollSheet::bbt_zarClick);
    onClick(Button::bbt_nal, &TPayrollSheet::bbt_nalClick);
    onClick(Button::bbt_ost, &TPayrollSheet::bbt_ostClick);
    connect(controls_.bbt_zarplata, &TCaptionButton::Fired, this,
        [this] { Handle([this] { bbt_zarplataClick(); }); });
    connect(controls_.stg_dni, &TDaysGrid::EditTextRequested, this,
        [this](int col, int row) { Handle([this, col, row] { stg_dniGetEditText(col, row); }); });
    connect(m_new_, &QAction::triggered, this, [this] { Handle([this] { m_newClick(); }); });
    connect(m_exit_, &QAction::triggered, this, [this] { Handle([this] { m_exitClick(); }); });
}

void Tfrm_tulvo::m_exitClick()
{
    close();
}

bool Tfrm_tulvo::focusNextPrevChild(bool next)
{
    return TFocusChain::Step(this, next);
}

int Tfrm_tulvo::ColCount(Table table) const
{
    return Grid(table)->ColCount();
}

int Tfrm_tulvo::RowCount(Table table) const
{
    return Grid(table)->RowCount();
}

std::u16string Tfrm_tulvo::GetCell(Table table, int col, int row) const
{
    return Grid(table)->Cell(col, row).toStdU16String();
}

void Tfrm_tulvo::SetCell(Table table, int col, int row, const std::u16string &text)
{
    Grid(table)->SetCell(col, row, QString::fromStdU16String(text));
    // An error of the days grid's nested handler belongs to the operation
    // that wrote the cell.
    boundary_.RethrowPending();
}

std::u16string Tfrm_tulvo::GetFieldText(Field field) const
{
    return At(controls_.fields, field)->text().toStdU16String();
}

void Tfrm_tulvo::SetFieldText(Field field, const std::u16string &text)
{
    At(controls_.fields, field)->SetProgramText(QString::fromStdU16String(text));
}

bool Tfrm_tulvo::IsPageEnabled(Page page) const
{
    return !At(controls_.pages, page)->IsLocked();
}

void Tfrm_tulvo::SetPageEnabled(Page page, bool enabled)
{
    TLockablePage *control = At(controls_.pages, page);
    if (!enabled)
        TakeFocusFrom(control);
    control->SetLocked(!enabled);
}

bool Tfrm_tulvo::IsButtonEnabled(Button button) const
{
    // The button's own flag, whatever its page's.
    return !At(controls_.buttons, button)->testAttribute(Qt::WA_ForceDisabled);
}

void Tfrm_tulvo::SetButtonEnabled(Button button, bool enabled)
{
    TCaptionButton *control = At(controls_.buttons, button);
    if (!enabled)
        TakeFocusFrom(control);
    control->setEnabled(enabled);
}

// The focus on or inside a control being switched off leaves for the form
// itself, where Qt would hand it on to the next control or to nothing. The
// form keeps it until the user gives it to a control: with no focus widget
// of its own, the window would be given its first control each time it is
// activated again (back from another window, from the taskbar or from a
// message box). The form draws nothing for the focus, and Tab from the form
// starts at the beginning of the chain.
void Tfrm_tulvo::TakeFocusFrom(QWidget *control)
{
    QWidget *focus = focusWidget();
    if (focus && (focus == control || control->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
}

bool Tfrm_tulvo::IsLabelVisible(Label label) const
{
    return !At(controls_.labels, label)->isHidden();
}

void Tfrm_tulvo::SetLabelVisible(Label label, bool visible)
{
    At(controls_.labels, label)->SetShown(visible);
}
