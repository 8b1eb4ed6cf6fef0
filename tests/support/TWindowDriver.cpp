/*
 * Maps widget points to window coordinates, sends synthetic input to the window and processes
 * pending events, so a caller sees the effects on return. ShowAndActivate comes first, because the
 * window handle that clicks and keys need exists only once the form has been shown. Names given to
 * the lookups must belong to objects inside the form. Wheel differs by sending its event straight
 * to the widget.
 */
#include "TWindowDriver.h"

#include "TFixedGrid.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

TWindowDriver::TWindowDriver(Tfrm_tulvo &form)
    : form_(form)
{
}

// Each wait gives false on timeout. Activation is requested only after exposure, and without it
// key events may find no focused widget.
bool TWindowDriver::ShowAndActivate()
{
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_))
        return false;
    form_.activateWindow();
    return QTest::qWaitForWindowActive(&form_);
}

// For a child at (10,40) in its window, the point (5,5) becomes (15,45).
QPoint TWindowDriver::InWindow(QWidget *widget, QPoint at) const
{
    return widget->mapTo(widget->window(), at);
}

void TWindowDriver::Click(
    QWidget *widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, button, modifiers, InWindow(widget, at));
    QApplication::processEvents();
}

void TWindowDriver::Click(QWidget *widget)
{
    Click(widget, widget->rect().center());
}

void TWindowDriver::ClickCell(
    const char *grid, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    auto *table = Find<TFixedGrid>(grid);
    Click(table, table->CellRect(col, row).center(), button, modifiers);
}

void TWindowDriver::DoubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseDClick(
        widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, at));
    QApplication::processEvents();
}

void TWindowDriver::Drag(QWidget *widget, QPoint from, QPoint to)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, InWindow(widget, from));
    QTest::mouseMove(window, InWindow(widget, to));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, InWindow(widget, to));
    QApplication::processEvents();
}

void TWindowDriver::ClickTab(int index)
{
    QTabBar *tabs = Find<QTabWidget>("pc_main")->tabBar();
    Click(tabs, tabs->tabRect(index).center());
}

void TWindowDriver::Wheel(QWidget *widget, bool up)
{
    const QPoint at = widget->rect().center();
    // An angle delta of 120 is one notch, in eighths of a degree; positive turns away from the
    // user.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized,
        QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(widget, &wheel);
    QApplication::processEvents();
}

bool TWindowDriver::ChooseMenu(const char *menu, const char *item)
{
    auto *bar = Find<QMenuBar>("mn_main");
    auto *popup = Find<QMenu>(menu);
    // A menu title has no widget of its own, so its place comes from the bar's geometry for the
    // popup's menu action.
    Click(bar, bar->actionGeometry(popup->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(popup))
        return false;
    QAction *action = nullptr;
    // Items are matched by object name, not by caption, so translated texts don't matter. The item
    // must exist in this menu.
    for (QAction *a : popup->actions())
        if (a->objectName() == QLatin1String(item))
            action = a;
    // The popup is a window of its own: the click goes to its handle, in its own coordinates, with
    // no mapping through the form.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        popup->actionGeometry(action).center());
    QApplication::processEvents();
    return true;
}

void TWindowDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form_.windowHandle(), key, modifiers);
    QApplication::processEvents();
}

void TWindowDriver::Type(const QString &text)
{
    for (QChar c : text) {
        const QString s(c);
        // Key codes for Latin letters equal their capitals, so "a" is sent as Key_A while the text
        // argument keeps the lower case. A character outside the BMP goes out as two separate
        // keystrokes.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, form_.windowHandle(), key, s, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, form_.windowHandle(), key, s, Qt::NoModifier);
    }
    QApplication::processEvents();
}

int TWindowDriver::PageInView() const
{
    return Find<QTabWidget>("pc_main")->currentIndex();
}

int TWindowDriver::RunEventLoop(const std::function<void()> &action)
{
    // A zero timer fires only once the loop runs, so it can be set before exec.
    QTimer::singleShot(0, qApp, action);
    // Being local, the guard dies when exec returns and cannot end a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
    guard.start(10000);
    return QApplication::exec();
}

QWidget *TWindowDriver::Focus() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus == &form_ ? nullptr : focus;
}

QString TWindowDriver::FocusName() const
{
    QWidget *focus = Focus();
    if (!focus)
        return QStringLiteral("(form)");
    // The tab bar is an inner child of the tab widget with an object name of its own, at which the
    // walk below would stop.
    if (qobject_cast<QTabBar *>(focus))
        return QStringLiteral("pc_main");
    // The days grid's editor stands for its grid.
    for (QWidget *w = focus; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().endsWith(QLatin1String("_editor")))
            return w->objectName();
    return {};
}
