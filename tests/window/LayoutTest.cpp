// The live form against the layout: one row per control, and the window,
// its menu, the Tab order, the look and the state it starts in.

#include "LayoutTable.h"
#include "TApplicationTitle.h"
#include "TBlankWrap.h"
#include "TCaptionButton.h"
#include "TDaysGrid.h"
#include "TFixedGrid.h"
#include "TLockablePage.h"
#include "TUserLimitedEdit.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <memory>

// Qt Test runs the private slots as tests, a slot with a _data partner once per data row, and puts
// init and cleanup around each run. So every case gets a fresh form and may change its cells, page
// or state without affecting the next. Most cases find widgets through the driver, and those that
// depend on focus, fonts or painting show the window first. ShowPageOf stands outside the slots
// section, so it is not run as a test.
class TLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        // The driver is built on a reference to the form, so the form has to exist first.
        driver_ = std::make_unique<TWindowDriver>(*form_);
    }
    void cleanup()
    {
        // Released before the form it refers to.
        driver_.reset();
        form_.reset();
    }

    void controls_data()
    {
        // The column carries an index into kLayout, and the test body looks the row up again with
        // it.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kLayout)); ++i)
            QTest::newRow(kLayout[i].name) << i;
    }

    void controls()
    {
        QFETCH(int, row);
        const TRow &expected = kLayout[row];
        // Checked for null on the next line, before anything dereferences it; the message names
        // the missing control.
        QWidget *control = driver_->Find(expected.name);
        QVERIFY2(control, expected.name);
        QVERIFY(ShowPageOf(control));
        auto *pages = driver_->Find<QTabWidget>("pc_main");

        // On failure the message shows the class the control really has.
        QVERIFY2(control->inherits(expected.className), control->metaObject()->className());
        QCOMPARE(LayoutParent(control), QString::fromLatin1(expected.parent));

        if (expected.flags & AutoSize) {
            // Measured with the installed face: placed as given, and within a
            // few pixels of the size the layout measured with the original.
            QCOMPARE(control->pos(), expected.place.topLeft());
            // Label1 is given as 439 x 23, so widths from 433 to 445 pass here, and heights from
            // 21 to 25 below.
            QVERIFY2(qAbs(control->width() - expected.place.width()) <= 6,
                qPrintable(QString::number(control->width())));
            QVERIFY2(qAbs(control->height() - expected.place.height()) <= 2,
                qPrintable(QString::number(control->height())));
        } else if (!expected.place.isNull()) {
            // The pages have a null place and skip this check, since the tab widget sizes them.
            QCOMPARE(control->geometry(), expected.place);
        }

        // Skipped for the grids and the tab control, whose text is null. An empty string is still
        // compared, so an edit must start out blank.
        if (expected.text)
            QCOMPARE(ShownText(control, pages), QString::fromUtf16(expected.text));

        const QFont font = control->font();
        // The family asked for, while the next check reads the family that Qt really matched. Both
        // are needed: with the face not installed, the first would still pass and the second would
        // show the substitute.
        QCOMPARE(font.family(), InstalledFace(expected.font.face));
        QCOMPARE(QFontInfo(font).family(), InstalledFace(expected.font.face));
        QCOMPARE(font.pixelSize(), expected.font.pixelSize);
        // For BoldItalic, 3 & 1 and 3 & 2 are both non-zero, so bold and italic are both expected;
        // for Regular neither is.
        QCOMPARE(font.bold(), (expected.font.style & Bold) != 0);
        QCOMPARE(font.italic(), (expected.font.style & Italic) != 0);
        QCOMPARE(control->palette().color(TextRole(control)).rgba(), expected.font.colour);

        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->wordWrap(), (expected.flags & WordWrap) != 0);
            // isHidden() tells whether the label itself is hidden. Visibility would not do, as it
            // also depends on the page around the label.
            QCOMPARE(label->isHidden(), (expected.flags & Hidden) != 0);
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        }
        if (auto *button = qobject_cast<TCaptionButton *>(control)) {
            QCOMPARE(button->WordWrap(), (expected.flags & WordWrap) != 0);
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
        if (auto *edit = qobject_cast<TUserLimitedEdit *>(control)) {
            QCOMPARE(edit->isReadOnly(), (expected.flags & ReadOnly) != 0);
            // The table gives 6 for edt_zarpl, 4 for edt_nalog and 0 for the other edits.
            QCOMPARE(edit->UserLimit(), expected.maxLength);
            QVERIFY(edit->hasFrame());
        }
    }

    // Every text is shown whole: nothing is clipped that the layout does not
    // clip, and the introduction ends above the group box that covers the
    // bottom of its box.
    void textsFit_data()
    {
        // Leaves out rows with null text, with empty text, and the pages, whose text is drawn on a
        // tab instead of in the page. Leaving out the pages also matters to ShownText, which
        // textsFit calls with null pages.
        QTest::addColumn<QString>("name");
        for (const TRow &row : kLayout)
            if (row.text && *row.text && std::strncmp(row.name, "ts_", 3) != 0)
                QTest::newRow(row.name) << QString::fromLatin1(row.name);
    }

    // Works out the room the control has for its text, then the rectangle the text needs in the
    // control's font, and requires the first to contain the second.
    void textsFit()
    {
        QFETCH(QString, name);
        QWidget *control = driver_->Find(qPrintable(name));
        QVERIFY(ShowPageOf(control));
        // The starting value, which stands for labels other than Label11; buttons and group boxes
        // replace it below.
        QRect room = control->contentsRect();
        bool wrapped = false;
        if (auto *label = qobject_cast<QLabel *>(control))
            wrapped = label->wordWrap();
        if (auto *button = qobject_cast<TCaptionButton *>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            // The style knows how much of the button its frame takes. It works from the option, so
            // initFrom must have copied the button's rectangle and state first.
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            wrapped = button->WordWrap();
        }
        // A title may use the box's width less 16 pixels: GroupBox1 is 737 wide, which leaves 721.
        if (auto *box = qobject_cast<QGroupBox *>(control))
            room = QRect(0, 0, box->width() - 16, box->height());
        // Label11 starts at y 16 and gb_tables at y 159 on the same page, so 143 of the label's
        // 169 pixels of height stay uncovered.
        if (name == QLatin1String("Label11"))
            room.setHeight(159 - 16);
        QString text = ShownText(control, nullptr);
        // The measuring below does not ask for word wrap, so it ends lines at newlines alone. A
        // wrapped text must therefore have its breaks put in beforehand, at the width of the room.
        if (wrapped)
            text = TBlankWrap::Break(text, control->fontMetrics(), room.width());
        // Aligned to the top left corner of the room, so a text that is too long sticks out on the
        // right or at the bottom.
        const QRect needed
            = control->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop, text);
        QVERIFY2(room.contains(needed),
            qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4")
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height())));
    }

    void wrappedLabelsBreakAtBlanks_data()
    {
        // The name test drops bbt_ost, the one row with WordWrap that is a button and not a label.
        QTest::addColumn<QString>("name");
        for (const TRow &row : kLayout)
            if (row.flags & WordWrap && std::strncmp(row.name, "Label", 5) == 0)
                QTest::newRow(row.name) << QString::fromLatin1(row.name);
    }

    // A wrapped label looks exactly like the same label with its lines
    // broken by hand at blanks: Qt's own wrap would also end a line after
    // the hyphen of "соседа-конкурента".
    void wrappedLabelsBreakAtBlanks()
    {
        QFETCH(QString, name);
        auto *label = driver_->Find<QLabel>(qPrintable(name));
        QVERIFY(ShowPageOf(label));
        // Shares the label's parent, so it inherits the same surroundings. It lives on the stack
        // and is destroyed when the test returns, before cleanup deletes the form; its destructor
        // takes it out of the parent's children.
        QLabel byHand(TBlankWrap::Break(label->text(), label->fontMetrics(), label->width()),
            label->parentWidget());
        byHand.setFont(label->font());
        byHand.setPalette(label->palette());
        byHand.setAlignment(label->alignment());
        // Plain text keeps the inserted newlines as line ends and rules out any reading as rich
        // text.
        byHand.setTextFormat(Qt::PlainText);
        // Copying the size as well as the place makes the two pictures equally large, without
        // which they could not compare equal.
        byHand.setGeometry(label->geometry());
        // A child added to a parent that is already visible stays hidden until it is shown.
        byHand.show();
        // grab() paints the given widget alone, so it does not matter that the two labels lie on
        // top of each other. The conversion drops alpha and leaves the colours to compare.
        const auto image = [](QWidget &widget) {
            return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(image(*label), image(byHand));
    }

    // A cell's text starts 2 pixels right of and below the cell's corner,
    // on one line, and stops at the cell's edge.
    void cellText_data()
    {
        QTest::addColumn<QString>("grid");
        // x is the column and y the row, so QPoint(3, 2) is column 3 in row 2.
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("data cell") << "stg_zarplata" << QPoint(3, 2);
        QTest::newRow("header cell") << "stg_nalog" << QPoint(0, 1);
        QTest::newRow("number table") << "stg_number" << QPoint(4, 0);
    }

    void cellText()
    {
        QFETCH(QString, grid);
        QFETCH(QPoint, cell);
        auto *table = driver_->Find<TFixedGrid>(qPrintable(grid));
        // Full blocks make a solid bar wider than the cell. Its painted edges then show where the
        // text starts and where it is cut off.
        table->SetCell(cell.x(), cell.y(),
            QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
                           "\u2588\u2588\u2588\u2588\u2588"));
        const QImage image = table->grab().toImage();
        const QRect rect = table->CellRect(cell.x(), cell.y());
        // The grids' text colour, clBlue in the table. The exact match skips pixels that are
        // blended at an edge.
        const QColor blue(0, 0, 255);
        QRect ink;
        // Looks a little beyond the cell on each side, so that ink spilling over the edge is
        // caught instead of overlooked.
        for (int y = rect.top() - 1; y <= rect.bottom() + 2; ++y)
            for (int x = rect.left() - 1; x <= rect.right() + 3; ++x)
                if (image.pixelColor(x, y) == blue)
                    ink |= QRect(x, y, 1, 1);
        // With no ink found the rectangle is empty, and its edges would say nothing.
        QVERIFY(!ink.isEmpty());
        QCOMPARE(ink.left(), rect.left() + 2);
        // A lower bound where the left edge is exact, because the block's ink may begin below the
        // top of the text line.
        QVERIFY2(ink.top() >= rect.top() + 2, qPrintable(QString::number(ink.top() - rect.top())));
        // Equality shows both that the text fills the cell to its last column and that it is cut
        // there.
        QCOMPARE(ink.right(), rect.right());
        QVERIFY(ink.bottom() <= rect.bottom());
    }

    void window()
    {
        // The native window exists once the form has been shown, and windowHandle() below depends
        // on it.
        QVERIFY(driver_->ShowAndActivate());
        QCOMPARE(form_->objectName(), QStringLiteral("frm_tulvo"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Мерволан"));
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Мерволан"));
        // The display name falls back to the application name when it is not set. Qt can append a
        // separately set display name to window titles on some platforms, so this equality belongs
        // with the title check.
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());

        QWidget *client = form_->centralWidget();
        QCOMPARE(client->size(), QSize(742, 491));
        QCOMPARE(client->y(), form_->menuBar()->height());
        // The client area is fixed, while the menu bar's height follows from its font and style,
        // so it is added and not written as a number.
        QCOMPARE(form_->size(), QSize(742, 491 + form_->menuBar()->height()));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());

        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Accepts either no icon or the application's own; the same cache key means the same icon.
        QVERIFY(form_->windowIcon().isNull()
            || QGuiApplication::windowIcon().cacheKey() == form_->windowIcon().cacheKey());

        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(185, 209, 234));
        QCOMPARE(form_->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(form_->palette().color(QPalette::Button), QColor(240, 240, 240));
    }

    // Whatever asks for it, the window is never maximised nor full screen;
    // being minimised is the one state it can take.
    void windowStates_data()
    {
        QTest::addColumn<Qt::WindowStates>("asked");
        QTest::addColumn<Qt::WindowStates>("kept");
        QTest::newRow("maximised")
            << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("full screen")
            << Qt::WindowStates(Qt::WindowFullScreen) << Qt::WindowStates(Qt::WindowNoState);
        // Of the two states asked for together, the minimised one is kept and the maximised one
        // dropped.
        QTest::newRow("minimised and maximised")
            << (Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMinimized);
        QTest::newRow("minimised")
            << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowMinimized);
    }
    void windowStates()
    {
        QFETCH(Qt::WindowStates, asked);
        QFETCH(Qt::WindowStates, kept);
        QVERIFY(driver_->ShowAndActivate());
        // Taken before the request, to show afterwards that a refused state left no change of size
        // behind.
        const QSize size = form_->size();
        form_->setWindowState(asked);
        // Lets the events caused by the request be handled before the outcome is read.
        QCoreApplication::processEvents();
        QCOMPARE(form_->windowState(), kept);
        // The widget and its native window each keep a state, and the two must agree.
        QCOMPARE(form_->windowHandle()->windowStates(), kept);
        QCOMPARE(form_->size(), size);
    }

    // What the eye sees of the colours: the page, a header cell and a data
    // cell of each data table, and no header colour in the number table.
    void colours()
    {
        QVERIFY(driver_->ShowAndActivate());
        auto *pages = driver_->Find<QTabWidget>("pc_main");
        for (const char *name : {"stg_dni", "stg_zarplata", "stg_nalog", "stg_number"}) {
            auto *grid = driver_->Find<TFixedGrid>(name);
            // Brings the grid's page to the front before the picture is taken: stg_dni is on page
            // 0, stg_zarplata on page 1 and the other two on page 2.
            pages->setCurrentWidget(pages->widget(grid->objectName() == "stg_dni" ? 0
                    : grid->objectName() == "stg_zarplata"                        ? 1
                                                                                  : 2));
            const QImage image = grid->grab().toImage();
            // Text starts at the top left of a cell, so a point 2 pixels in from the bottom right
            // corner shows background, clear of the grid line.
            const QPoint dataCorner = grid->CellRect(2, 1).bottomRight() - QPoint(2, 2);
            QCOMPARE(image.pixelColor(dataCorner), QColor(Qt::white));
            const QPoint headerCorner = grid->CellRect(0, 0).bottomRight() - QPoint(3, 3);
            const QColor header = image.pixelColor(headerCorner);
            // stg_number has no fixed rows, so its cell (0, 0) is plain data and must not have the
            // header's yellow.
            if (grid->FixedRows() > 0)
                QCOMPARE(header, QColor(255, 255, 128));
            else
                QVERIFY(header != QColor(255, 255, 128));
        }
        // The loop ended with stg_number, so this is the page ts_3.
        const QImage page = pages->currentWidget()->grab().toImage();
        QCOMPARE(page.pixelColor(page.width() - 5, page.height() - 5), QColor(185, 209, 234));
    }

    void menu()
    {
        auto *bar = driver_->Find<QMenuBar>("mn_main");
        QVERIFY(bar);
        // A native bar would be drawn outside the window, and the window test counts the bar's
        // height as part of the form.
        QVERIFY(!bar->isNativeMenuBar());
        QCOMPARE(form_->menuBar(), bar);
        const QList<QAction *> headings = bar->actions();
        QCOMPARE(headings.size(), 2);
        QCOMPARE(headings[0]->menu()->objectName(), QStringLiteral("N2"));
        QCOMPARE(headings[0]->text(), QStringLiteral("Файл"));
        QCOMPARE(headings[1]->menu()->objectName(), QStringLiteral("N1"));
        QCOMPARE(headings[1]->text(), QStringLiteral("Правка"));
        // Returns the heading's item when there is exactly one, otherwise null.
        const auto only = [](QAction *heading) {
            const QList<QAction *> items = heading->menu()->actions();
            return items.size() == 1 ? items[0] : nullptr;
        };
        QCOMPARE(only(headings[0])->objectName(), QStringLiteral("m_exit"));
        QCOMPARE(only(headings[0])->text(), QStringLiteral("ВЫХОД"));
        QCOMPARE(only(headings[1])->objectName(), QStringLiteral("m_new"));
        QCOMPARE(only(headings[1])->text(), QStringLiteral("Все с начала"));
        // The search is recursive and so reaches the menu items as well as the headings. An
        // ampersand in a text would give it an Alt mnemonic, which counts as a key binding just
        // like a shortcut.
        for (QAction *action : form_->findChildren<QAction *>()) {
            QVERIFY(action->shortcuts().isEmpty());
            QVERIFY(!action->text().contains(u'&'));
        }
    }

    void startState()
    {
        QVERIFY(driver_->ShowAndActivate());
        auto *pages = driver_->Find<QTabWidget>("pc_main");
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("ts_1"));
        QCOMPARE(driver_->FocusName(), QStringLiteral("pc_main"));
        // No cell editor may be open before the user enters the table.
        QVERIFY(driver_->Find<TDaysGrid>("stg_dni")->Editor() == nullptr);
        // Asks the form for its own view of the buttons; the next loop asks the widgets
        // themselves, so the two must match.
        for (Button b : {Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost})
            QVERIFY(form_->IsButtonEnabled(b));
        for (const char *name : {"bbt_dnirand", "bbt_zar", "bbt_nal", "bbt_ost", "bbt_zarplata"})
            QVERIFY(driver_->Find(name)->isEnabled());
        for (Page p : {Page::ts_1, Page::ts_2, Page::ts_3})
            QVERIFY(form_->IsPageEnabled(p));
        for (Label l :
            {Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2})
            QVERIFY(!form_->IsLabelVisible(l));
        // Arguments are table, column, row. Row 0 numbers the columns and column 0 names the
        // departments, while the corner and the data cells start empty.
        for (Table t : {Table::stg_dni, Table::stg_zarplata, Table::stg_nalog}) {
            QCOMPARE(form_->GetCell(t, 0, 0), u"");
            QCOMPARE(form_->GetCell(t, 10, 0), u"10");
            QCOMPARE(form_->GetCell(t, 0, 1), u"Отдел №1");
            QCOMPARE(form_->GetCell(t, 0, 2), u"Отдел №2");
            QCOMPARE(form_->GetCell(t, 5, 2), u"");
        }
        // The number table has no header, so its ten columns and two rows are all data.
        QCOMPARE(form_->ColCount(Table::stg_number), 10);
        QCOMPARE(form_->RowCount(Table::stg_number), 2);
    }

    // Tab from the tab row through each page and back to it.
    void tabOrder_data()
    {
        QTest::addColumn<int>("page");
        // The names that hold the focus after each Tab, in order. A list ends with pc_main, which
        // shows that the round closes.
        QTest::addColumn<QStringList>("stops");
        // The first Tab into the days table disables the random fill, so
        // the Tab key passes over it.
        QTest::newRow("ts_1") << 0 << QStringList{"stg_dni", "pc_main"};
        QTest::newRow("ts_2") << 1
                              << QStringList{"stg_zarplata", "bbt_zar", "edt_zar2", "edt_zar1",
                                     "edt_srzar2", "edt_srzar1", "edt_zarpl", "bbt_zarplata",
                                     "pc_main"};
        QTest::newRow("ts_3") << 2
                              << QStringList{"stg_nalog", "bbt_nal", "edt_nnal2", "edt_nnal1",
                                     "stg_number", "edt_nalog", "bbt_ost", "pc_main"};
    }

    void tabOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, stops);
        QVERIFY(driver_->ShowAndActivate());
        // The focus starts on the tab row, where each Right key moves one page on: two presses
        // reach ts_3.
        for (int i = 0; i < page; ++i)
            driver_->Key(Qt::Key_Right);
        QCOMPARE(driver_->Find<QTabWidget>("pc_main")->currentIndex(), page);
        QStringList visited;
        for (int i = 0; i < stops.size(); ++i) {
            driver_->Key(Qt::Key_Tab);
            visited << driver_->FocusName();
        }
        QCOMPARE(visited, stops);

        // And back again with Shift+Tab.
        QStringList back;
        for (int i = 0; i < stops.size(); ++i) {
            // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set.
            driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
            back << driver_->FocusName();
        }
        // Going back starts from pc_main, where the forward round ended, so that name moves from
        // the front of the reversed list to its end. For ts_1, {stg_dni, pc_main} turns into
        // {pc_main, stg_dni} and then into {stg_dni, pc_main}.
        QStringList expectedBack = stops;
        std::reverse(expectedBack.begin(), expectedBack.end());
        expectedBack.removeFirst();
        expectedBack << "pc_main";
        QCOMPARE(back, expectedBack);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        // Tags the row with the control's name and converts both strings to the columns' type,
        // QString.
        const auto row = [](const char *name, const char16_t *text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf16(text);
        };
        // A grid or an edit has no caption of its own, so its name is the text of the label or
        // group box that describes it, here Label1. Changing such a text in the table means
        // changing it here too.
        row("stg_dni", u"Количество отработанных дней за месяц:");
        row("bbt_dnirand", u"Заполнение случайным образом");
        row("stg_zarplata", u"Зарплата,которую получил каждый работник:");
        row("bbt_zar", u"считаем персональную зарплату");
        row("edt_zarpl", u"Введите оплату труда в у.е.:");
        row("edt_zar1", u"Наибольшая зарплата в первом отделе:");
        row("edt_zar2", u"Наибольшая зарплата во втором отделе:");
        row("edt_srzar1", u"Средняя зарплата в первом отделе:");
        row("edt_srzar2", u"Средняя зарплата во втором отделе:");
        row("bbt_zarplata", u"Ответить на задания справа");
        row("stg_nalog", u"Налоги, которые должны заплатить каждый работник по отдельности:");
        row("bbt_nal", u"считаем персональный налог");
        row("edt_nalog", u"Налоговая ставка;");
        row("edt_nnal1", u"Наименьший налог в первом отделе:");
        row("edt_nnal2", u"Наименьший налог во втором отделе:");
        // Label10's text ends with a blank, which the accessible name must not carry.
        row("stg_number", u"Номера сотрудников, получивших наименьший налог");
        row("bbt_ost", u"Ответить на задания справа");
        row("Label11",
            u"В двух отделах 20 сотрудников работали, не покладая рук, в течение "
            u"месяца. Каждый отдел стремился обогнать своего соседа-конкурента.На "
            u"этом деле сотрудники решили заработать немалый капитал, но все "
            u"проклятые налоги... Чтобы узнать некоторую информацию о результатах "
            u"работы, заполните таблицу.");
        // This label is hidden at the start and must have its name all the same.
        row("lbl_errror", u"ОШИБКА!");
        row("ts_2", u"Зарплата");
    }

    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        // The window is not shown here, so the names have to be in place once the form is
        // constructed.
        QCOMPARE(AccessibleName(driver_->Find(qPrintable(name))), accessible);
    }

    void everyControlIsNamed()
    {
        // One test covers the whole table. It stops at the first control without a name and prints
        // which one it is.
        for (const TRow &row : kLayout)
            QVERIFY2(!AccessibleName(driver_->Find(row.name)).isEmpty(), row.name);
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("the program") << "/usr/local/bin/Pr_Tulvo"
                                     << "Pr_tulvo";
        // The folder and the extension go, leaving PR_TULVO; the letters after the first are
        // lowered, which gives Pr_tulvo.
        QTest::newRow("upper case with extension") << "C:/X/PR_TULVO.EXE"
                                                   << "Pr_tulvo";
        QTest::newRow("cut at the first dot") << "/opt/pr.tulvo.x86_64"
                                              << "pr";
        // Dots count in the file name alone, so the folders' dots cut nothing.
        QTest::newRow("dots in the folder") << "/a.b/c.d/Name"
                                            << "Name";
        // The first character is kept as it is, and so a small p stays small.
        QTest::newRow("first character not raised") << "/bin/pR_TULVO"
                                                    << "pr_tulvo";
        QTest::newRow("Cyrillic") << "/bin/МЕРВОЛАН.bin"
                                  << "Мерволан";
        // The name begins with its dot, so nothing is left and the title is empty.
        QTest::newRow("nothing before the dot") << "/bin/.hidden"
                                                << "";
    }

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TApplicationTitle::FromExecutablePath(path), title);
    }

private:
    // Fonts and fitted sizes are read as the user sees them: a page's
    // controls get theirs when the page is first shown.
    bool ShowPageOf(QWidget *control)
    {
        // Without an active window the later readings would mean little, so the caller's QVERIFY
        // ends the test here.
        if (!driver_->ShowAndActivate())
            return false;
        auto *pages = driver_->Find<QTabWidget>("pc_main");
        // A control that lies on no page, such as pc_main itself, leaves the current page as it
        // was.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
        return true;
    }

    // Declared before the driver, so that the driver also goes first when the test object is
    // destroyed, in the order cleanup uses.
    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
};

// The moc file is included after the class because Q_OBJECT is used in a source file here, not in
// a header.
TULVO_WINDOW_TEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
