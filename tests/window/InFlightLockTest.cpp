// Input that began before a page locked and ends after it: the lock is asked
// when the change is applied, not only when the input entered. And whatever
// brings a page into view, the focus never lands on a control of a locked
// page; a screen reader sees one focused object at most.
//
// The page locks here as a person would lock it while the other input is in
// flight: its answer button pressed through the accessibility interface,
// which needs neither the mouse nor the keyboard focus.

#include "SheetElements.h"
#include "SheetSnapshot.h"
#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TLockablePage.h"
#include "TShownFormTest.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// How an edit reaches the control and finishes after the lock.
enum class TChannel {
    MenuPaste, // the context menu opened before, "Paste" chosen after
    MenuUndo,
    MenuRedo,
    MenuCut,
    MenuDelete,
    InputMethodCommit, // composing before, the commit arriving after
    DropInPlace, // a drag accepted before, dropped after without moving
    DropAfterMove, // the same, moved over the field once more first
};

enum class TRelease { Mouse, MouseMoved, Space };

// The context menu's commands, the same in the rate fields and the days
// editor, by their place (separators left out).
enum class TCommand { Undo = 0, Redo = 1, Cut = 2, Paste = 4, Delete = 5 };

// Where each control stands and what locks its page.
struct TPlace
{
    int page;
    const char *lockButton;
    Page lockedPage;
};

TPlace PlaceOf(const QString &control)
{
    if (control == QLatin1String("edt_zarpl") || control == QLatin1String("edt_zar1"))
        return {1, "bbt_zarplata", Page::ts_2};
    if (control == QLatin1String("edt_nalog"))
        return {2, "bbt_ost", Page::ts_3};
    return {0, "bbt_dnirand", Page::ts_1};
}

} // namespace

class TInFlightLockTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    void changeFinishedAfterTheLock_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<TChannel>("channel");
        const std::pair<const char *, TChannel> channels[] = {
            {"menu paste", TChannel::MenuPaste},
            {"menu undo", TChannel::MenuUndo},
            {"menu redo", TChannel::MenuRedo},
            {"menu cut", TChannel::MenuCut},
            {"menu delete", TChannel::MenuDelete},
            {"input method commit", TChannel::InputMethodCommit},
        };
        for (const char *control : {"edt_zarpl", "edt_nalog", "stg_dni_editor"})
            for (const auto &[name, channel] : channels)
                QTest::addRow("%s, %s", control, name) << QString::fromLatin1(control) << channel;
        for (const char *control : {"edt_zarpl", "edt_nalog"}) {
            QTest::addRow("%s, drop in place", control)
                << QString::fromLatin1(control) << TChannel::DropInPlace;
            QTest::addRow("%s, drop after a move", control)
                << QString::fromLatin1(control) << TChannel::DropAfterMove;
        }
        // An answer field is read-only whatever its page.
        QTest::newRow("edt_zar1, input method commit")
            << QStringLiteral("edt_zar1") << TChannel::InputMethodCommit;
        QTest::newRow("edt_zar1, drop in place")
            << QStringLiteral("edt_zar1") << TChannel::DropInPlace;
    }

    // The state of the sheet right after the lock is the state after the
    // edit has finished.
    void changeFinishedAfterTheLock()
    {
        QFETCH(QString, control);
        QFETCH(TChannel, channel);
        const TPlace place = PlaceOf(control);
        QWidget *target = Prepare(control, place);

        switch (channel) {
        case TChannel::MenuPaste:
            QGuiApplication::clipboard()->setText(QStringLiteral("777"));
            QVERIFY(ChooseAfterLock(target, TCommand::Paste, place));
            break;
        case TChannel::MenuUndo:
            QVERIFY(ChooseAfterLock(target, TCommand::Undo, place));
            break;
        case TChannel::MenuRedo:
            driver_->Key(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(ChooseAfterLock(target, TCommand::Redo, place));
            break;
        case TChannel::MenuCut:
            driver_->Key(Qt::Key_A, Qt::ControlModifier);
            QVERIFY(ChooseAfterLock(target, TCommand::Cut, place));
            break;
        case TChannel::MenuDelete:
            driver_->Key(Qt::Key_A, Qt::ControlModifier);
            QVERIFY(ChooseAfterLock(target, TCommand::Delete, place));
            break;
        case TChannel::InputMethodCommit: {
            QInputMethodEvent compose(QStringLiteral("7"), {});
            QCoreApplication::sendEvent(target, &compose);
            Lock(place);
            // An input method that commits late sends its text to where it
            // was composing.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("777"));
            const TSheetSnapshot locked = TakeSnapshot(*form_);
            QCoreApplication::sendEvent(target, &commit);
            const std::string changed = Differences(locked, TakeSnapshot(*form_));
            QVERIFY2(changed.empty(), changed.c_str());
            return;
        }
        case TChannel::DropInPlace:
        case TChannel::DropAfterMove: {
            QMimeData data;
            data.setText(QStringLiteral("777"));
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            // Before the lock only a rate field takes it.
            QCOMPARE(move.isAccepted(), control != QLatin1String("edt_zar1"));
            Lock(place);
            const TSheetSnapshot locked = TakeSnapshot(*form_);
            bool welcomeAfterLock = false;
            if (channel == TChannel::DropAfterMove) {
                QDragMoveEvent again(
                    at + QPoint(1, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &again);
                welcomeAfterLock = again.isAccepted();
            }
            // Dropped whatever the move said, which ends the drag for Qt.
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            const std::string changed = Differences(locked, TakeSnapshot(*form_));
            QVERIFY2(changed.empty(), changed.c_str());
            QVERIFY2(!welcomeAfterLock, "the drag is still welcome over a locked field");
            // Refused, so that a source moving its text keeps it.
            QVERIFY(!drop.isAccepted());
            return;
        }
        }
        const std::string changed = Differences(locked_, TakeSnapshot(*form_));
        QVERIFY2(changed.empty(), changed.c_str());
    }

    void pressReleasedAfterTheLock_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<TRelease>("release");
        for (const char *button : {"bbt_zar", "bbt_nal"}) {
            QTest::addRow("%s, mouse", button) << QString::fromLatin1(button) << TRelease::Mouse;
            QTest::addRow("%s, mouse moved over it first", button)
                << QString::fromLatin1(button) << TRelease::MouseMoved;
            QTest::addRow("%s, Space", button) << QString::fromLatin1(button) << TRelease::Space;
        }
    }

    // A button held down while its page locks does nothing when let go. The
    // lock takes the focus, which lets the button up; but the mouse, still
    // held, presses it again as soon as it moves over it. The rate is too
    // high, so a press that got through would show a red label.
    void pressReleasedAfterTheLock()
    {
        QFETCH(QString, button);
        QFETCH(TRelease, release);
        const bool salary = button == QLatin1String("bbt_zar");
        const TPlace place
            = PlaceOf(salary ? QStringLiteral("edt_zarpl") : QStringLiteral("edt_nalog"));
        driver_->ClickTab(place.page);
        driver_->Click(salary ? "edt_zarpl" : "edt_nalog");
        driver_->Type(QStringLiteral("999999"));
        QWidget *pressed = driver_->Find(qPrintable(button));
        QWindow *window = form_->windowHandle();
        const QPoint at = pressed->mapTo(form_.get(), pressed->rect().center());
        if (release == TRelease::Space) {
            pressed->setFocus(Qt::TabFocusReason);
            QTest::sendKeyEvent(
                QTest::Press, window, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        } else {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        }
        Lock(place);
        const TSheetSnapshot locked = TakeSnapshot(*form_);
        if (release == TRelease::Space) {
            QTest::sendKeyEvent(
                QTest::Release, window, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        } else {
            const QPoint to = release == TRelease::MouseMoved ? at + QPoint(1, 1) : at;
            if (to != at)
                QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        }
        QApplication::processEvents();
        const std::string changed = Differences(locked, TakeSnapshot(*form_));
        QVERIFY2(changed.empty(), changed.c_str());
    }

    void pageBroughtIntoView_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byWheel");
        for (int page = 0; page < 3; ++page) {
            QTest::addRow("ts_%d, the wheel over the tab row", page + 1) << page << true;
            QTest::addRow("ts_%d, its tab pressed through accessibility", page + 1)
                << page << false;
        }
    }

    // A locked page brought into view while a control of another page has
    // the focus: the focus goes to the form, not to the control that last
    // had it there (maybe the very button that locked the page), and Space
    // and Enter then change nothing. Each locked page's answer would come
    // out differently if pressed again: a day has been emptied since.
    void pageBroughtIntoView()
    {
        QFETCH(int, page);
        QFETCH(bool, byWheel);
        LockByKeyboard(page);
        // A control of an open page holds the focus.
        if (page == 0) {
            driver_->ClickTab(1);
            driver_->Click("edt_zarpl");
            QCOMPARE(driver_->FocusName(), QStringLiteral("edt_zarpl"));
        } else {
            driver_->ClickTab(0);
            driver_->ClickCell("stg_dni", 3, 2);
            driver_->Key(Qt::Key_Backspace);
            QVERIFY(form_->GetCell(Table::stg_dni, 3, 2).empty());
            QCOMPARE(driver_->FocusName(), QStringLiteral("stg_dni"));
        }
        const TSheetSnapshot before = TakeSnapshot(*form_);
        auto *pages = driver_->Find<QTabWidget>("pc_main");
        QTabBar *tabs = pages->tabBar();
        while (pages->currentIndex() != page) {
            const int was = pages->currentIndex();
            if (byWheel) {
                TWindowDriver::Wheel(tabs, page < was);
            } else {
                QAccessibleInterface *tab
                    = QAccessible::queryAccessibleInterface(tabs)->child(page);
                QVERIFY(tab && tab->actionInterface());
                tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            QVERIFY(pages->currentIndex() != was);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(!focus || TLockablePage::TakesInput(focus),
                qPrintable(QStringLiteral("the focus is on %1").arg(focus->objectName())));
        }
        QCOMPARE(QApplication::focusWidget(), form_.get());
        driver_->Key(Qt::Key_Space);
        driver_->Key(Qt::Key_Return);
        const std::string changed = Differences(before, TakeSnapshot(*form_));
        QVERIFY2(changed.empty(), changed.c_str());
    }

    void oneFocusedObject_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QStringList>("focused");
        QTest::addColumn<QString>("tabRowFocus"); // the tab row's focused child, if any
        QTest::newRow("the tab row") << "pc_main" << QStringList{"Рабочие дни"} << "Рабочие дни";
        QTest::newRow("a rate field") << "edt_zarpl" << QStringList{"edt_zarpl"} << "";
        QTest::newRow("a button") << "bbt_zar" << QStringList{"bbt_zar"} << "";
        QTest::newRow("the days editor") << "stg_dni" << QStringList{"stg_dni_editor"} << "";
        QTest::newRow("the form") << "" << QStringList{"frm_tulvo"} << "";
    }

    // What reports itself focused to assistive tools: the control that
    // holds the focus and nothing else; when the tab row holds it, the tab
    // of the page in view, which the row then names as its focused child.
    void oneFocusedObject()
    {
        QFETCH(QString, holder);
        QFETCH(QStringList, focused);
        QFETCH(QString, tabRowFocus);
        if (holder == QLatin1String("pc_main")) {
            driver_->ClickTab(0);
        } else if (holder == QLatin1String("stg_dni")) {
            driver_->ClickCell("stg_dni", 2, 1);
        } else if (!holder.isEmpty()) {
            driver_->ClickTab(1);
            driver_->Click(qPrintable(holder));
        } else {
            driver_->ClickTab(1);
            form_->setFocus(Qt::OtherFocusReason);
        }
        QStringList reported;
        Collect(QAccessible::queryAccessibleInterface(form_.get()), reported);
        QVERIFY2(
            reported == focused, qPrintable(QStringLiteral("reported: ") + reported.join(u", ")));
        QAccessibleInterface *row
            = QAccessible::queryAccessibleInterface(driver_->Find<QTabWidget>("pc_main")->tabBar());
        QVERIFY(row);
        QAccessibleInterface *child = row->focusChild();
        QCOMPARE(child ? child->text(QAccessible::Name) : QString(), tabRowFocus);
    }

private:
    // Text in the control, the page it stands on in view and the focus in
    // it, with an undo step to take back; nothing locked yet.
    QWidget *Prepare(const QString &control, const TPlace &place)
    {
        if (place.page == 0) {
            // After a start over the editor stays on its cell and the random
            // fill enabled: the editor can be typed into and the page locked
            // after.
            driver_->Click("bbt_dnirand");
            if (!driver_->ChooseMenu("N1", "m_new"))
                return nullptr;
            auto *grid = driver_->Find<TDaysGrid>("stg_dni");
            driver_->Click(grid->Editor());
            driver_->Type(QStringLiteral("12"));
            if (!form_->IsButtonEnabled(Button::bbt_dnirand))
                return nullptr;
            return grid->Editor();
        }
        driver_->ClickTab(place.page);
        auto *edit = driver_->Find<QLineEdit>(qPrintable(control));
        if (edit->isReadOnly()) {
            form_->SetFieldText(Field::edt_zar1, u"12");
            return edit;
        }
        driver_->Click(edit);
        driver_->Type(QStringLiteral("12"));
        return edit;
    }

    void Lock(const TPlace &place)
    {
        QAccessibleInterface *button
            = QAccessible::queryAccessibleInterface(driver_->Find(place.lockButton));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        QVERIFY(!form_->IsPageEnabled(place.lockedPage));
    }

    // Opens the control's context menu, locks the page while it is open and
    // then chooses the command with the mouse. Keeps the state right after
    // the lock in locked_.
    bool ChooseAfterLock(QWidget *control, TCommand command, const TPlace &place)
    {
        bool chosen = false;
        // The days editor's menu runs its own loop, the line edit's does not;
        // either way the menu is found once it is open.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || chosen)
                return;
            chosen = true;
            QList<QAction *> commands;
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    commands << a;
            QAction *action = commands.value(static_cast<int>(command));
            if (!action || !action->isEnabled()) {
                qWarning("command %d not offered before the lock", static_cast<int>(command));
                chosen = false;
                menu->close();
                return;
            }
            Lock(place);
            locked_ = TakeSnapshot(*form_);
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                menu->actionGeometry(action).center());
        });
        poll.start(10);
        driver_->Click(control, control->rect().center(), Qt::RightButton);
        return QTest::qWaitFor([&] { return chosen && !QApplication::activePopupWidget(); }, 5000);
    }

    // Locks the page by its answer button pressed with Space, after what the
    // page needs so that the answer is right; the days typed in, so that the
    // days page stays open unless it is the one locked.
    void LockByKeyboard(int page)
    {
        auto *button = driver_->Find(page == 0 ? "bbt_dnirand"
                : page == 1                    ? "bbt_zarplata"
                                               : "bbt_ost");
        if (page > 0) {
            for (int d = 1; d <= 2; ++d)
                for (int e = 1; e <= 10; ++e)
                    form_->SetCell(Table::stg_dni, e, d, u"3");
            driver_->ClickTab(1);
            driver_->Click("edt_zarpl");
            driver_->Type(QStringLiteral("10"));
            driver_->Click("bbt_zar");
        }
        if (page > 1) {
            driver_->ClickTab(2);
            driver_->Click("edt_nalog");
            driver_->Type(QStringLiteral("10"));
            driver_->Click("bbt_nal");
        }
        driver_->ClickTab(page);
        for (int stop = 0; stop < 20 && QApplication::focusWidget() != button; ++stop)
            driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), button);
        driver_->Key(Qt::Key_Space);
        QVERIFY(!form_->IsPageEnabled(static_cast<Page>(page)));
        QVERIFY(!form_->IsLabelVisible(Label::lbl_errror));
        QVERIFY(!form_->IsLabelVisible(Label::lbl_error2));
    }

    // The names of the objects that say they are focused, whole tree.
    static void Collect(QAccessibleInterface *node, QStringList &focused)
    {
        if (!node)
            return;
        if (node->state().focused) {
            QObject *object = node->object();
            focused << (object && !object->objectName().isEmpty() ? object->objectName()
                                                                  : node->text(QAccessible::Name));
        }
        for (int i = 0; i < node->childCount(); ++i)
            Collect(node->child(i), focused);
    }

    TSheetSnapshot locked_;
};

TULVO_WINDOW_TEST_MAIN(TInFlightLockTest)
#include "InFlightLockTest.moc"
