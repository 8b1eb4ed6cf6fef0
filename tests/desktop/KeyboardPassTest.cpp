// The whole exercise with the keyboard alone: Tab and Shift+Tab between
// controls, Ctrl+Tab between pages, the days typed into the table's editor
// and the cells changed with the arrows, Space and Enter on the buttons, and
// the menu opened with Alt and walked with the arrows and Enter. The result
// is checked against the same inputs played on the in-memory sheet.

#include "ExercisePass.h"
#include "MemorySheet.h"
#include "TDaysGrid.h"
#include "TShownFormTest.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TKeyboardPassTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    void init()
    {
        TShownFormTest::init();
        if (!QTest::currentTestFailed())
            QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
    }

    void fullPassAndStartOver()
    {
        // Days: Tab from the tab row into the table, each text typed into
        // the editor, Right to the next cell; Down and Home to the second
        // department. Tab leaves the table for the tab row, the random fill
        // being greyed by then.
        Tab("stg_dni");
        TypePassDays(*driver_);
        Tab("pc_main");

        // Salaries: Ctrl+Tab to the next page, Tab to the rate, Shift+Tab
        // back to the salary button, pressed with Space; the answers with
        // Enter.
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(driver_->PageInView(), 1);
        Tab("edt_zarpl");
        driver_->Type(QStringLiteral("250"));
        Backtab("bbt_zar");
        driver_->Key(Qt::Key_Space);
        QCOMPARE(form_->GetCell(Table::stg_zarplata, 1, 1), u"5250");
        Tab("bbt_zarplata");
        driver_->Key(Qt::Key_Return);
        // The locked page gave the focus to the window itself.
        QVERIFY(!form_->IsPageEnabled(Page::ts_2));
        QCOMPARE(driver_->FocusName(), QStringLiteral("(form)"));

        // Taxes: Tab brings the focus back to the tab row, Ctrl+Tab on.
        Tab("pc_main");
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(driver_->PageInView(), 2);
        Tab("edt_nalog");
        driver_->Type(QStringLiteral("13"));
        Backtab("bbt_nal");
        driver_->Key(Qt::Key_Enter);
        Tab("bbt_ost");
        driver_->Key(Qt::Key_Space);

        TMemorySheet expected;
        expected.FormCreate();
        PlayPass(expected, u"250", u"13");
        QCOMPARE(SheetState(*form_), SheetState(expected));
        QCOMPARE(form_->GetFieldText(Field::edt_nnal2), u"-162");

        // "Правка" > "Все с начала": Alt puts the menu bar in keyboard
        // mode on "Файл", Right moves to "Правка", Down opens it, Enter
        // chooses its one item. Keys go to the window, as from a keyboard;
        // Qt hands them to the menu bar and then to the open menu.
        driver_->Key(Qt::Key_Alt);
        QCOMPARE(ActiveMenuBarItem(), QStringLiteral("Файл"));
        driver_->Key(Qt::Key_Right);
        QCOMPARE(ActiveMenuBarItem(), QStringLiteral("Правка"));
        auto *menu = driver_->Find<QMenu>("N1");
        driver_->Key(Qt::Key_Down);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("m_new"));
        driver_->Key(Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());

        TMemorySheet fresh;
        fresh.FormCreate();
        QCOMPARE(SheetState(*form_), SheetState(fresh));
        QCOMPARE(driver_->PageInView(), 2);

        // And the exercise can begin again from the keyboard: the days
        // page, the table, a day typed.
        Tab("pc_main");
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(driver_->PageInView(), 0);
        Tab("stg_dni");
        const QPoint cell = driver_->Find<TDaysGrid>("stg_dni")->CurrentCell();
        QCOMPARE(cell, QPoint(10, 2)); // the last day typed
        driver_->Type(QStringLiteral("7"));
        QCOMPARE(form_->GetCell(Table::stg_dni, cell.x(), cell.y()), u"7");
    }

    // "Файл" > "ВЫХОД" from the keyboard ends the program with exit code 0.
    void exitFromTheMenu()
    {
        const int code = TWindowDriver::RunEventLoop([this] {
            driver_->Key(Qt::Key_Alt);
            auto *menu = driver_->Find<QMenu>("N2");
            driver_->Key(Qt::Key_Return);
            if (QTest::qWaitForWindowExposed(menu) && menu->activeAction())
                driver_->Key(Qt::Key_Return);
        });
        QCOMPARE(code, 0);
        QVERIFY(!form_->isVisible());
    }

private:
    // Presses Tab, or Shift+Tab, until the named control has the focus;
    // fails after a round of every stop the page has.
    void Step(const QString &target, bool forward)
    {
        QStringList visited;
        for (int i = 0; i < 10 && driver_->FocusName() != target; ++i) {
            if (forward)
                driver_->Key(Qt::Key_Tab);
            else
                driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
            visited << driver_->FocusName();
        }
        QVERIFY2(driver_->FocusName() == target,
            qPrintable(target + QStringLiteral(" never reached: ") + visited.join(u' ')));
    }
    void Tab(const char *target) { Step(QString::fromLatin1(target), true); }
    void Backtab(const char *target) { Step(QString::fromLatin1(target), false); }

    QString ActiveMenuBarItem() const
    {
        QAction *action = driver_->Find<QMenuBar>("mn_main")->activeAction();
        return action ? action->text() : QString();
    }
};

TULVO_WINDOW_TEST_MAIN(TKeyboardPassTest)
#include "KeyboardPassTest.moc"
