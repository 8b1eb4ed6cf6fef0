// A locked page: still shown and read, its controls keep their look, and
// nothing on it takes input or the focus.

#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

class TPageLockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        driver_ = std::make_unique<TWindowDriver>(*form_);
        pages_ = driver_->Find<QTabWidget>("pc_main");
        QVERIFY(driver_->ShowAndActivate());
    }

    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

    void looksTheSame_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("inactive"); // else the page locked
        QTest::newRow("ts_1") << 0 << false;
        QTest::newRow("ts_2") << 1 << false;
        QTest::newRow("ts_3") << 2 << false;
        QTest::newRow("ts_1, the window inactive") << 0 << true;
        QTest::newRow("ts_2, the window inactive") << 1 << true;
        QTest::newRow("ts_3, the window inactive") << 2 << true;
    }

    // Not a pixel changes: a locked page greys nothing, and its buttons,
    // whose own flags are on, are drawn as enabled. Nor does one change
    // while another window has the keyboard: the controls keep their
    // colours, texts included.
    void looksTheSame()
    {
        QFETCH(int, page);
        QFETCH(bool, inactive);
        pages_->setCurrentIndex(page);
        ShowSomething();
        const QImage before = pages_->currentWidget()->grab().toImage();
        QWidget other;
        if (inactive) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!form_->isActiveWindow());
        } else {
            form_->SetPageEnabled(static_cast<Page>(page), false);
            QVERIFY(!form_->IsPageEnabled(static_cast<Page>(page)));
        }
        const QImage after = pages_->currentWidget()->grab().toImage();
        QVERIFY(before == after);
        for (Button b : {Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost})
            QVERIFY(form_->IsButtonEnabled(b));
    }

    // A button whose own flag is off is greyed: its caption loses its blue.
    void disabledButtonIsGreyed()
    {
        QWidget *button = driver_->Find("bbt_dnirand");
        QVERIFY(BluePixels(button->grab().toImage()) > 100);
        form_->SetButtonEnabled(Button::bbt_dnirand, false);
        QCOMPARE(BluePixels(button->grab().toImage()), 0);
        QVERIFY(!form_->IsButtonEnabled(Button::bbt_dnirand));
    }

    // The salary page locked by its own answer button: its buttons, fields
    // and table can be seen but not used.
    void lockedSalaryPageTakesNoInput()
    {
        driver_->ClickTab(1);
        driver_->Click("bbt_zarplata"); // nothing entered: refused, page locked
        QVERIFY(form_->IsLabelVisible(Label::lbl_errror));
        QVERIFY(!form_->IsPageEnabled(Page::ts_2));
        QCOMPARE(driver_->Focus(), nullptr); // the focus left for the form
        QCOMPARE(pages_->currentIndex(), 1); // the page stays in view

        driver_->Click("bbt_zar"); // would show the rate's label if it ran
        QVERIFY(!form_->IsLabelVisible(Label::lbl_errozarp));
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("12"));
        QCOMPARE(form_->GetFieldText(Field::edt_zarpl), u"");
        driver_->ClickCell("stg_zarplata", 5, 2);
        QCOMPARE(driver_->Find<TFixedGrid>("stg_zarplata")->CurrentCell(), QPoint(1, 1));
        driver_->Click("edt_zar1");
        QCOMPARE(driver_->Focus(), nullptr);

        // The Tab key passes over the whole page: from the form to the tab
        // row, and from there round to the tab row again.
        driver_->Key(Qt::Key_Tab);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        driver_->Key(Qt::Key_Tab);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        driver_->Key(Qt::Key_Space);
        driver_->Key(Qt::Key_Return);
        QVERIFY(!form_->IsLabelVisible(Label::lbl_errozarp));
    }

    void lockedDaysPageTakesNoInput()
    {
        driver_->Click("bbt_dnirand");
        QVERIFY(!form_->IsPageEnabled(Page::ts_1));
        QVERIFY(!form_->IsButtonEnabled(Button::bbt_dnirand));
        const std::u16string day = form_->GetCell(Table::stg_dni, 1, 1);
        auto *grid = driver_->Find<TDaysGrid>("stg_dni");
        driver_->ClickCell("stg_dni", 6, 1);
        QCOMPARE(grid->CurrentCell(), QPoint(1, 1));
        driver_->Click(grid->Editor());
        driver_->Type(QStringLiteral("99"));
        QCOMPARE(form_->GetCell(Table::stg_dni, 1, 1), day);
        QVERIFY(!grid->isAncestorOf(driver_->Focus()) && driver_->Focus() != grid);
    }

    void lockedTaxPageTakesNoInput()
    {
        driver_->ClickTab(2);
        driver_->Click("bbt_ost"); // refused: locks the page
        QVERIFY(!form_->IsPageEnabled(Page::ts_3));
        driver_->Click("bbt_nal");
        QVERIFY(!form_->IsLabelVisible(Label::lbl_erronalog));
        driver_->Click("edt_nalog");
        driver_->Type(QStringLiteral("5"));
        QCOMPARE(form_->GetFieldText(Field::edt_nalog), u"");
    }

    // Ctrl+Tab and Ctrl+Shift+Tab step through all three pages, locked or not.
    void ctrlTabCyclesEveryPage()
    {
        form_->SetPageEnabled(Page::ts_2, false);
        form_->SetPageEnabled(Page::ts_3, false);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        QList<int> forward;
        for (int i = 0; i < 4; ++i) {
            driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
            forward << pages_->currentIndex();
        }
        QCOMPARE(forward, (QList<int>{1, 2, 0, 1}));
        QList<int> backward;
        for (int i = 0; i < 4; ++i) {
            driver_->Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            backward << pages_->currentIndex();
        }
        QCOMPARE(backward, (QList<int>{0, 2, 1, 0}));
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
    }

    // From a control of a page, Ctrl+Tab goes to the first control of the
    // next page, or to the tab row when that page is locked.
    void ctrlTabFromAControl()
    {
        form_->SetPageEnabled(Page::ts_3, false);
        driver_->ClickCell("stg_dni", 2, 2);
        driver_->ClickTab(1);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        driver_->Click("edt_zarpl");
        QCOMPARE(driver_->FocusName(), QStringLiteral("edt_zarpl"));
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages_->currentIndex(), 2);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages_->currentIndex(), 0);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));

        driver_->ClickTab(1);
        driver_->Click("bbt_zar");
        driver_->Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages_->currentIndex(), 0);
        QCOMPARE(driver_->FocusName(), QStringLiteral("stg_dni"));
    }

    // The page turned by the wheel over the tab row or by an assistive tool
    // pressing a tab, while a control of the page left has the focus: the
    // focus follows into the new page, to the control that last had it
    // there, or to the page's first when that one takes no input now.
    void focusFollowsATurnedPage_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::addColumn<QString>("before"); // what last had the focus on ts_2
        QTest::addColumn<bool>("disableIt");
        QTest::addColumn<QString>("focus");
        for (const bool wheel : {true, false}) {
            const char *how = wheel ? "the wheel" : "a tab pressed through accessibility";
            QTest::addRow("%s: to the page's first control", how)
                << wheel << "" << false << "stg_zarplata";
            QTest::addRow("%s: back to the rate field", how)
                << wheel << "edt_zarpl" << false << "edt_zarpl";
            QTest::addRow("%s: past a button disabled since", how)
                << wheel << "bbt_zar" << true << "stg_zarplata";
        }
    }

    void focusFollowsATurnedPage()
    {
        QFETCH(bool, byWheel);
        QFETCH(QString, before);
        QFETCH(bool, disableIt);
        QFETCH(QString, focus);
        if (!before.isEmpty()) {
            driver_->ClickTab(1);
            driver_->Click(qPrintable(before));
            QCOMPARE(driver_->FocusName(), before);
            driver_->ClickTab(0);
        }
        if (disableIt)
            form_->SetButtonEnabled(Button::bbt_zar, false);
        driver_->ClickCell("stg_dni", 3, 2);
        QCOMPARE(driver_->FocusName(), QStringLiteral("stg_dni"));
        QTabBar *tabs = pages_->tabBar();
        if (byWheel) {
            TWindowDriver::Wheel(tabs, false);
        } else {
            QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(tabs)->child(1);
            QVERIFY(tab && tab->actionInterface());
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(pages_->currentIndex(), 1);
        QCOMPARE(driver_->FocusName(), focus);
    }

    // Keys and clicks reach a page again once it is unlocked.
    void unlockingGivesInputBack()
    {
        driver_->ClickTab(1);
        form_->SetPageEnabled(Page::ts_2, false);
        form_->SetPageEnabled(Page::ts_2, true);
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("1234567"));
        QCOMPARE(form_->GetFieldText(Field::edt_zarpl), u"123456");
    }

    // Focus on a button that its own handler disables leaves for the form.
    void focusLeavesADisabledButton()
    {
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(driver_->FocusName(), QStringLiteral("bbt_dnirand"));
        driver_->Key(Qt::Key_Space);
        QVERIFY(!form_->IsPageEnabled(Page::ts_1));
        QCOMPARE(driver_->Focus(), nullptr);
        QVERIFY(form_->isActiveWindow());
        driver_->Key(Qt::Key_Tab);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
    }

    // A control switched off under the focus sends it to the form, which
    // keeps it when the window comes back after another window had the
    // keyboard, or after being minimised and restored: no control has the
    // focus until the user gives it one. Each page's last stop is a button
    // whose own handler switches it off: the random fill disables itself
    // (and locks its page), the refused salary answer locks its page.
    void focusStaysWithTheFormWhenTheWindowComesBack_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("minimise");
        QTest::newRow("button disabled, another window active meanwhile")
            << 0 << "bbt_dnirand" << false;
        QTest::newRow("button disabled, minimised and restored") << 0 << "bbt_dnirand" << true;
        QTest::newRow("page locked, another window active meanwhile")
            << 1 << "bbt_zarplata" << false;
        QTest::newRow("page locked, minimised and restored") << 1 << "bbt_zarplata" << true;
    }

    void focusStaysWithTheFormWhenTheWindowComesBack()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(bool, minimise);
        driver_->ClickTab(page);
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(driver_->FocusName(), button);
        driver_->Key(Qt::Key_Space);
        QVERIFY(!form_->IsPageEnabled(static_cast<Page>(page)));
        QCOMPARE(driver_->FocusName(), QStringLiteral("(form)"));

        if (minimise) {
            form_->showMinimized();
            QTRY_VERIFY(form_->isMinimized());
        }
        // The window system gives the keyboard to another window meanwhile,
        // as it does when a window is minimised.
        QWidget other;
        other.setWindowTitle(QStringLiteral("another window"));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!form_->isActiveWindow());
        if (minimise)
            form_->showNormal();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(driver_->FocusName(), QStringLiteral("(form)"));

        // From the form, Tab starts at the tab row, as at start-up.
        driver_->Key(Qt::Key_Tab);
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
    }

private:
    // Texts in every table and field and every label shown, so that a grab
    // would show any change of colour.
    void ShowSomething()
    {
        for (Table t : {Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number})
            for (int c = 0; c < form_->ColCount(t); ++c)
                form_->SetCell(t, c, form_->RowCount(t) - 1, u"12");
        for (Field f : {Field::edt_zarpl, Field::edt_nalog, Field::edt_zar1, Field::edt_zar2,
                 Field::edt_srzar1, Field::edt_srzar2, Field::edt_nnal1, Field::edt_nnal2})
            form_->SetFieldText(f, u"345");
        for (Label l :
            {Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2})
            form_->SetLabelVisible(l, true);
    }

    static int BluePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == 0xFF0000FF;
        return count;
    }

    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
    QTabWidget *pages_ = nullptr;
};

TULVO_WINDOW_TEST_MAIN(TPageLockTest)
#include "PageLockTest.moc"
