// The whole exercise with the keyboard alone: Tab and Shift+Tab between
// controls, Ctrl+Tab between pages, the days typed into the table's editor
// and the cells changed with the arrows, Space and Enter on the buttons, and
// the menu opened with Alt and walked with the arrows and Enter. The result
// is checked against the same inputs played on the in-memory sheet.

#include "MemorySheet.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"
#include "TDaysGrid.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const char16_t *const kDays[2][10] = {
    {u"21", u"22", u"20", u"19", u"23", u"0", u"15", u"22", u"18", u"12"},
    {u"20", u"12abc", u"-5", u"22", u"7", u"29", u"  9", u"11", u"22", u"20"},
};

// The sheet's whole state, one line per element, so that a difference names
// the element.
QStringList State(const TPayrollSheet &sheet)
{
    QStringList state;
    for (Table t : {Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number})
        for (int r = 0; r < sheet.RowCount(t); ++r)
            for (int c = 0; c < sheet.ColCount(t); ++c)
                state << QStringLiteral("table %1 (%2,%3) %4")
                             .arg(int(t))
                             .arg(c)
                             .arg(r)
                             .arg(QString::fromStdU16String(sheet.GetCell(t, c, r)));
    for (int f = 0; f <= int(Field::edt_nnal2); ++f)
        state << QStringLiteral("field %1 %2")
                     .arg(f)
                     .arg(QString::fromStdU16String(sheet.GetFieldText(Field(f))));
    for (int p = 0; p <= int(Page::ts_3); ++p)
        state << QStringLiteral("page %1 %2").arg(p).arg(sheet.IsPageEnabled(Page(p)));
    for (int b = 0; b <= int(Button::bbt_ost); ++b)
        state << QStringLiteral("button %1 %2").arg(b).arg(sheet.IsButtonEnabled(Button(b)));
    for (int l = 0; l <= int(Label::lbl_error2); ++l)
        state << QStringLiteral("label %1 %2").arg(l).arg(sheet.IsLabelVisible(Label(l)));
    return state;
}

} // namespace

class TKeyboardPassTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        driver_ = std::make_unique<TWindowDriver>(*form_);
        QVERIFY(driver_->ShowAndActivate());
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
    }

    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

    void fullPassAndStartOver()
    {
        // Days: Tab from the tab row into the table, each text typed into
        // the editor, Right to the next cell; Down and Home to the second
        // department. Tab leaves the table for the tab row, the random fill
        // being greyed by then.
        Tab("stg_dni");
        for (const auto &department : kDays) {
            for (const char16_t *days : department) {
                driver_->Type(QString::fromUtf16(days));
                driver_->Key(Qt::Key_Right);
            }
            driver_->Key(Qt::Key_Down);
            driver_->Key(Qt::Key_Home);
        }
        Tab("pc_main");

        // Salaries: Ctrl+Tab to the next page, Tab to the rate, Shift+Tab
        // back to the salary button, pressed with Space; the answers with
        // Enter.
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(PageInView(), 1);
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
        QCOMPARE(PageInView(), 2);
        Tab("edt_nalog");
        driver_->Type(QStringLiteral("13"));
        Backtab("bbt_nal");
        driver_->Key(Qt::Key_Enter);
        Tab("bbt_ost");
        driver_->Key(Qt::Key_Space);

        TMemorySheet expected;
        expected.FormCreate();
        expected.stg_dniGetEditText(1, 1);
        for (int d = 1; d <= 2; ++d)
            for (int e = 1; e <= 10; ++e)
                expected.SetCell(Table::stg_dni, e, d, kDays[d - 1][e - 1]);
        expected.SetFieldText(Field::edt_zarpl, u"250");
        expected.bbt_zarClick();
        expected.bbt_zarplataClick();
        expected.SetFieldText(Field::edt_nalog, u"13");
        expected.bbt_nalClick();
        expected.bbt_ostClick();
        QCOMPARE(State(*form_), State(expected));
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
        QCOMPARE(State(*form_), State(fresh));
        QCOMPARE(PageInView(), 2);

        // And the exercise can begin again from the keyboard: the days
        // page, the table, a day typed.
        Tab("pc_main");
        driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(PageInView(), 0);
        Tab("stg_dni");
        const QPoint cell = driver_->Find<TDaysGrid>("stg_dni")->CurrentCell();
        QCOMPARE(cell, QPoint(10, 2)); // the last day typed
        driver_->Type(QStringLiteral("7"));
        QCOMPARE(form_->GetCell(Table::stg_dni, cell.x(), cell.y()), u"7");
    }

    // "Файл" > "ВЫХОД" from the keyboard ends the program with exit code 0.
    void exitFromTheMenu()
    {
        QTimer::singleShot(0, this, [this] {
            driver_->Key(Qt::Key_Alt);
            auto *menu = driver_->Find<QMenu>("N2");
            driver_->Key(Qt::Key_Return);
            if (QTest::qWaitForWindowExposed(menu) && menu->activeAction())
                driver_->Key(Qt::Key_Return);
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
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

    int PageInView() const { return driver_->Find<QTabWidget>("pc_main")->currentIndex(); }

    QString ActiveMenuBarItem() const
    {
        QAction *action = driver_->Find<QMenuBar>("mn_main")->activeAction();
        return action ? action->text() : QString();
    }

    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
};

TULVO_WINDOW_TEST_MAIN(TKeyboardPassTest)
#include "KeyboardPassTest.moc"
