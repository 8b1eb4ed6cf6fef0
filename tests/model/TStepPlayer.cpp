/*
 * Turns each step into mouse and key events on the form and reads back what the window then shows.
 * Prepare must run before Perform, because a paste in Enter relies on the clipboard it loads.
 * Perform picks the target by the step's kind, and Enter sends its keys after the click that chose
 * where they go. Waits for the window and its menus go through Await, which gives up after five
 * seconds.
 */
#include "TStepPlayer.h"

#include "TCellEditor.h"
#include "TDaysGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

// Waits by handling events rather than by sleeping: QTest's waits sleep
// 10 ms at a time, which over thousands of windows and menus would be most
// of the run.
template <class Condition> bool Await(Condition condition)
{
    // The condition is tested before the deadline, so one already met returns true without
    // handling any event, and the last batch of events still counts.
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

// driver_ is declared before days_ in the class and so is built first; the search for the table
// needs it.
TStepPlayer::TStepPlayer(Tfrm_tulvo &form)
    : form_(form)
    , driver_(form)
    , days_(driver_.Find<TDaysGrid>("stg_dni"))
{
}

bool TStepPlayer::Start()
{
    form_.show();
    form_.activateWindow();
    return Await([this] {
        return form_.windowHandle() && form_.windowHandle()->isExposed()
            && QApplication::activeWindow() == &form_;
    });
}

bool TStepPlayer::ChooseMenu(const char *menu, const char *item)
{
    auto *bar = driver_.Find<QMenuBar>("mn_main");
    auto *popup = driver_.Find<QMenu>(menu);
    driver_.Click(bar, bar->actionGeometry(popup->menuAction()).center());
    if (!Await([popup] { return popup->windowHandle() && popup->windowHandle()->isExposed(); }))
        return false;
    QAction *action = nullptr;
    for (QAction *a : popup->actions())
        if (a->objectName() == QLatin1String(item))
            action = a;
    if (!action)
        return false;
    // An open menu is a window of its own, so the click goes to its handle, in its own
    // coordinates.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        popup->actionGeometry(action).center());
    return Await([popup] { return !popup->isVisible(); });
}

void TStepPlayer::Prepare(const TUserStep &step)
{
    // Whatever the last step left to do (a deferred repaint) is its own.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    if (step.entry == TEntry::Paste && !step.text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(step.text));
}

// True says that the input was sent, not that it had an effect: a click on a disabled button gives
// true as well.
bool TStepPlayer::Perform(const TUserStep &step)
{
    switch (step.kind) {
    case TUserStep::TKind::ClickDayCell:
    case TUserStep::TKind::ClickDayHeader:
        driver_.ClickCell("stg_dni", step.col, step.row);
        Enter(step);
        return true;
    case TUserStep::TKind::EnterRate:
        driver_.Click(qPrintable(Name(step.field)));
        Enter(step);
        return true;
    case TUserStep::TKind::Press:
        driver_.Click(qPrintable(Name(step.button)));
        return true;
    case TUserStep::TKind::ClickTab:
        driver_.ClickTab(step.page);
        return true;
    case TUserStep::TKind::CtrlTab:
        // Qt reports Shift+Tab as Key_Backtab, so the way back uses that key and not Key_Tab.
        if (step.forward)
            driver_.Key(Qt::Key_Tab, Qt::ControlModifier);
        else
            driver_.Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        return true;
    case TUserStep::TKind::StartOver:
        return ChooseMenu("N1", "m_new");
    }
    return false;
}

void TStepPlayer::Enter(const TUserStep &step)
{
    if (step.entry == TEntry::None)
        return;
    driver_.Key(Qt::Key_A, Qt::ControlModifier);
    // Empty text is tested first because Prepare leaves the clipboard alone for it; Ctrl+V would
    // paste an older text.
    if (step.text.empty())
        driver_.Key(Qt::Key_Backspace);
    else if (step.entry == TEntry::Paste)
        driver_.Key(Qt::Key_V, Qt::ControlModifier);
    else
        driver_.Type(QString::fromStdU16String(step.text));
}

int TStepPlayer::PageInView() const
{
    return driver_.Find<QTabWidget>("pc_main")->currentIndex();
}

bool TStepPlayer::EditorMade() const
{
    return days_->Editor() != nullptr;
}

QPoint TStepPlayer::CurrentCell() const
{
    return days_->CurrentCell();
}

// An empty result means either no editor or an editor without text; EditorMade tells the two
// apart.
QString TStepPlayer::EditorText() const
{
    return days_->Editor() ? days_->Editor()->text() : QString();
}
