// When the days table's in-place editor takes a cell's text, and so runs
// stg_dniGetEditText: expected sequences of bindings for what a person does.

#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TFixedGrid.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Observes without changing anything: the days written, and each time the
// random fill is switched off, which only stg_dniGetEditText does.
class TRecordingForm : public Tfrm_tulvo
{
public:
    using Tfrm_tulvo::Tfrm_tulvo;

    // One flat log of nested events: "{col,row" when a write to the days table starts, "}" when it
    // ends, and "off" when the random fill is switched off. A write to the current cell therefore
    // reads "{1,1", "off", "}".
    QStringList writes;
    // Counts calls and not changes of state: switching off a button that is already off counts
    // again. That lets bindings() compare it with the number of bindings.
    int fillSwitchedOff = 0;

    // The base call stands between the two log entries, so whatever the write sets off is logged
    // inside its braces. Writes to other tables pass through unlogged.
    void SetCell(Table table, int col, int row, const std::u16string &text) override
    {
        const bool days = table == Table::stg_dni;
        if (days)
            writes << QStringLiteral("{%1,%2").arg(col).arg(row);
        Tfrm_tulvo::SetCell(table, col, row, text);
        if (days)
            writes << QStringLiteral("}");
    }

    // Logs the request before passing it on. Switching the button back on leaves no entry, so that
    // has to be read from IsButtonEnabled.
    void SetButtonEnabled(Button button, bool enabled) override
    {
        if (button == Button::bbt_dnirand && !enabled) {
            ++fillSwitchedOff;
            writes << QStringLiteral("off");
        }
        Tfrm_tulvo::SetButtonEnabled(button, enabled);
    }
};

// Sees whether a widget took a press as the second of a double click.
class TDoubleClickWatch : public QObject
{
public:
    // Meant to be installed on the application, where it sees the events of every widget, and so
    // narrows them to the given widget and its descendants. The widget is borrowed and must
    // outlive the watch.
    explicit TDoubleClickWatch(QWidget *within)
        : within_(within)
    {
    }

    // Stays true once set, so one watch serves one double click.
    bool seen = false;

protected:
    // The application also passes events of objects that are not widgets, such as the QWindow a
    // mouse event reaches first. The isWidgetType test is what makes the cast below valid.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // isAncestorOf is false for the widget itself, hence the separate comparison.
            seen = seen || widget == within_ || within_->isAncestorOf(widget);
        }
        // False lets the event go on to its receiver; true would swallow the double click under
        // test.
        return false;
    }

private:
    QWidget *within_;
};

} // namespace

// Table-driven tests: a row lists steps as short strings, Play turns them into input or program
// calls, and the test compares what the grid and the form recorded. Qt Test runs init and cleanup
// around each row, so rows do not depend on one another.
class TDaysEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds the form but does not show it. Tests that need input call ShowAndActivate themselves,
    // and nothingBindsBeforeTheWindowIsShown relies on the window still being hidden.
    void init()
    {
        // The form's clock always reads 0, which makes the random fill repeatable;
        // bindingNestsInsideTheWrite checks the numbers drawn from it.
        form_ = std::make_unique<TRecordingForm>([] { return 0; });
        driver_ = std::make_unique<TWindowDriver>(*form_);
        grid_ = driver_->Find<TDaysGrid>("stg_dni");
        // The test object lives through all rows, so a list left from the row before would be
        // added to.
        bindings_.clear();
        // Connected before the window can be shown, so the very first binding is recorded too.
        // Each is kept as "col,row".
        connect(grid_, &TDaysGrid::EditTextRequested, this,
            [this](int col, int row) { bindings_ << QStringLiteral("%1,%2").arg(col).arg(row); });
    }

    // The driver was built on a reference to the form, so it goes first. grid_ is left as it is
    // and must not be used until init sets it again.
    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

    // Steps are in the language of Play; expected holds the bindings in order as "col,row", and
    // fillEnabled the button's state after the last step. Row 0 and column 0 are headers, so data
    // cells count from 1. A row that expects no binding also expects that no editor was made.
    void bindings_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fillEnabled");

        QTest::newRow("nothing done: no editor") << QStringList{} << QStringList{} << true;
        QTest::newRow("Tab into the table") << QStringList{"tab"} << QStringList{"1,1"} << false;
        // The second Tab takes the focus out of the table and Shift+Tab brings it back; the editor
        // is still bound to (1,1), so its text is not asked for again.
        QTest::newRow("Tab out and back keeps the binding")
            << QStringList{"tab", "tab", "backtab"} << QStringList{"1,1"} << false;
        QTest::newRow("Shift+Tab into the table from the tab row")
            << QStringList{"backtab", "backtab"} << QStringList{"1,1"} << false;
        QTest::newRow("first click on another data cell")
            << QStringList{"click 3 2"} << QStringList{"3,2"} << false;
        QTest::newRow("first click on the current cell")
            << QStringList{"click 1 1"} << QStringList{"1,1"} << false;
        // The Tab gives the first "1,1", and each of the two header clicks adds one. The header
        // cell itself never becomes current.
        QTest::newRow("click on a header cell binds the current cell again") << QStringList{"tab",
            "click 0 0", "click 4 0"} << QStringList{"1,1", "1,1", "1,1"} << false;
        // The line lies beside cell (3,1), yet the binding expected is (2,1): a press on a line
        // goes to the current cell, not to the nearest one.
        QTest::newRow("click on a grid line binds again")
            << QStringList{"click 2 1", "click line"} << QStringList{"2,1", "2,1"} << false;
        QTest::newRow("right button on a data cell binds the current cell")
            << QStringList{"tab", "rclick 5 2"} << QStringList{"1,1", "1,1"} << false;
        QTest::newRow("clicks into the bound editor raise nothing") << QStringList{"click 2 2",
            "click editor", "click editor"} << QStringList{"2,2"} << false;
        // The step "type  " types a single blank: Play takes everything after the first five
        // characters, not the split words.
        QTest::newRow("typing raises nothing")
            << QStringList{"tab", "type 12abc", "type  ", "type Ж"} << QStringList{"1,1"} << false;
        // Nothing has been typed, so Left and Right are at the edge of the text at once and leave
        // the cell. The next rows but one show them kept inside a text.
        QTest::newRow("arrows move the current cell and bind")
            << QStringList{"tab", "key Down", "key Right", "key Up", "key Left"}
            << QStringList{"1,1", "1,2", "2,2", "2,1", "1,1"} << false;
        QTest::newRow("arrows at the edge of the table bind nothing")
            << QStringList{"tab", "key Up", "key Left", "key Home", "key PgUp"}
            << QStringList{"1,1"} << false;
        // Typing leaves the caret after "12". Left puts it between the digits, the first Right
        // returns it to the end, and the second Right finds no text left and moves on to (2,1).
        QTest::newRow("left and right move the caret inside a typed text")
            << QStringList{"tab", "type 12", "key Left", "key Right", "key Right"}
            << QStringList{"1,1", "2,1"} << false;
        QTest::newRow("home and end jump along the row")
            << QStringList{"tab", "key End", "key Home"} << QStringList{"1,1", "10,1", "1,1"}
            << false;
        // The far corner (10,2) shows the extent of the data cells: ten columns by two rows.
        QTest::newRow("Ctrl+End and Ctrl+Home jump to the table's far corners") << QStringList{
            "tab", "ctrl End", "ctrl Home"} << QStringList{"1,1", "10,2", "1,1"} << false;
        // The same text is written twice and binds both times, so a write is not skipped for
        // leaving the cell unchanged.
        QTest::newRow("program write to the current cell binds inside the write")
            << QStringList{"tab", "write 1 1 7", "write 1 1 7"} << QStringList{"1,1", "1,1", "1,1"}
            << false;
        QTest::newRow("program write to another cell binds nothing")
            << QStringList{"tab", "write 2 1 7", "write 1 2 7"} << QStringList{"1,1"} << false;
        // The window is already shown here, and that is enough for a write to make the editor
        // without any focus in the table. Before showing, the same write makes none.
        QTest::newRow("program write as the first thing makes the editor")
            << QStringList{"write 1 1 7"} << QStringList{"1,1"} << false;
        // The fill writes many cells, but one binding is expected, for the write to the current
        // cell (1,1).
        QTest::newRow("random fill as the very first action")
            << QStringList{"fill"} << QStringList{"1,1"} << false;
        // Starting over binds the current cell, which switches the fill off, and still ends with
        // it on. The button must therefore be enabled after that binding; the other order would
        // leave it off.
        QTest::newRow("start over as the first action ends with the fill enabled")
            << QStringList{"new"} << QStringList{"1,1"} << true;
        // The second "1,1" comes from starting over. The click into the editor and the typed 7
        // bind nothing, so nothing switches the fill off again.
        QTest::newRow("after start over, typing in the open editor keeps the fill enabled")
            << QStringList{"tab", "type 5", "new", "click editor", "type 7"}
            << QStringList{"1,1", "1,1"} << true;
        QTest::newRow("after start over, an arrow disables the fill")
            << QStringList{"tab", "new", "key Down"} << QStringList{"1,1", "1,1", "1,2"} << false;
        // Starting over keeps the current cell, so its binding is (6,2) and not (1,1). The click
        // on the row header then binds (6,2) a third time and switches the fill off.
        QTest::newRow("after start over, a click beside the editor disables the fill")
            << QStringList{"click 6 2", "new", "click 0 1"} << QStringList{"6,2", "6,2", "6,2"}
            << false;
        QTest::newRow("a click on a tab puts the focus on the tab row only")
            << QStringList{"tab 1", "tab 0"} << QStringList{} << true;
        // "tab 1" clicks the second page's tab, while "tab" alone presses the key.
        QTest::newRow("Ctrl+Tab into the days page from a control of another page")
            << QStringList{"tab 1", "tab", "ctrl+shift+tab"} << QStringList{"1,1"} << false;
        QTest::newRow("the window activated again raises nothing")
            << QStringList{"click 2 1", "away"} << QStringList{"2,1"} << false;
        QTest::newRow("Ctrl+Tab from the tab row stays on the tab row")
            << QStringList{"ctrl+tab", "ctrl+tab", "ctrl+tab"} << QStringList{} << true;
        // A double click is two presses; where the second lands in the
        // editor it is a click into the editor.
        QTest::newRow("double click on a header cell binds twice")
            << QStringList{"dclick 3 0"} << QStringList{"1,1", "1,1"} << false;
        QTest::newRow("double click on a grid line binds twice")
            << QStringList{"click 2 1", "dclick line"} << QStringList{"2,1", "2,1", "2,1"} << false;
        // The first press binds (4,2) and brings the editor there, so the second press lands in
        // the editor and adds nothing.
        QTest::newRow("double click on another data cell binds once")
            << QStringList{"tab", "dclick 4 2"} << QStringList{"1,1", "4,2"} << false;
        QTest::newRow("a drag across cells binds only at the press")
            << QStringList{"drag 2 1 5 2"} << QStringList{"2,1"} << false;
        QTest::newRow("Shift+arrows at the text's edge move the current cell and bind")
            << QStringList{"tab", "shift Right", "shift Down", "shift Left"}
            << QStringList{"1,1", "2,1", "2,2", "1,2"} << false;
        QTest::newRow("Shift+Right inside a typed text selects text and binds nothing")
            << QStringList{"tab", "type 12", "key Left", "shift Right"} << QStringList{"1,1"}
            << false;
        // The drag binds (1,1), and starting over binds it again and enables the fill. Left cannot
        // go beyond the first column, so it just reduces the block to one cell; the fill staying
        // enabled shows that no binding ran.
        QTest::newRow("a key that only shrinks the block binds nothing")
            << QStringList{"drag 1 1 4 2", "new", "key Left"} << QStringList{"1,1", "1,1"} << true;
        QTest::newRow("Shift+click on another data cell binds it")
            << QStringList{"click 2 1", "shift-click 4 2"} << QStringList{"2,1", "4,2"} << false;
    }

    // Compares the whole list, so a binding too many, one missing or two swapped all fail.
    void bindings()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(bool, fillEnabled);
        QVERIFY(driver_->ShowAndActivate());
        // Showing and activating the window must not make an editor by itself; otherwise the
        // bindings below could not be put down to the steps.
        QVERIFY(grid_->Editor() == nullptr);
        for (const QString &step : steps)
            Play(step);
        QCOMPARE(bindings_, expected);
        // Each binding ran the operation, which switched the fill off.
        QCOMPARE(form_->fillSwitchedOff, expected.size());
        QCOMPARE(form_->IsButtonEnabled(Button::bbt_dnirand), fillEnabled);
        // The editor is made by the first binding, so it exists exactly when at least one was
        // expected.
        QCOMPARE(grid_->Editor() != nullptr, !expected.isEmpty());
    }

    // A block of cells selected with the mouse or with Shift and the arrows;
    // the editor stays bound to the current cell, which a drag leaves where
    // the button went down.
    void rangeSelection_data()
    {
        // Selections are rectangles in cells, x being the column and y the row. Built from two
        // points, a QRect includes both corners: (2,1) to (5,2) is four columns by two rows.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<QPoint>("current");

        QTest::newRow("drag down and right")
            << QStringList{"drag 2 1 5 2"} << QRect(QPoint(2, 1), QPoint(5, 2)) << QPoint(2, 1);
        // The block is given from its top left corner whichever way the drag went, while the
        // current cell stays at the press, here the bottom right.
        QTest::newRow("drag up and left")
            << QStringList{"drag 6 2 3 1"} << QRect(QPoint(3, 1), QPoint(6, 2)) << QPoint(6, 2);
        QTest::newRow("drag onto the header corner stops at the data cells")
            << QStringList{"drag 3 2 0 0"} << QRect(QPoint(1, 1), QPoint(3, 2)) << QPoint(3, 2);
        // This QRect form takes a position and a size, so 4, 1, 1, 1 is the single cell (4,1).
        QTest::newRow("drag back to the pressed cell selects it alone")
            << QStringList{"drag 4 1 4 1"} << QRect(4, 1, 1, 1) << QPoint(4, 1);
        // With the keyboard the current cell travels with the moving end of the block, here to
        // (2,2), while the far end stays at (1,1). A drag does the opposite.
        QTest::newRow("Shift+Right and Shift+Down from the editor at the text's edge")
            << QStringList{"tab", "shift Right", "shift Down"} << QRect(QPoint(1, 1), QPoint(2, 2))
            << QPoint(2, 2);
        QTest::newRow("Shift+Right inside the text selects no cell")
            << QStringList{"tab", "type 12", "key Left", "shift Right"} << QRect(1, 1, 1, 1)
            << QPoint(1, 1);
        QTest::newRow("Shift+click stretches the block from the current cell")
            << QStringList{"click 2 1", "shift-click 4 2"} << QRect(QPoint(2, 1), QPoint(4, 2))
            << QPoint(4, 2);
        // The current cell goes from (1,1) to (1,2) and (2,2), then back to (1,2) with Left, which
        // also drops the block begun at (1,1).
        QTest::newRow("an arrow without Shift leaves one cell") << QStringList{"tab", "shift Down",
            "shift Right", "key Left"} << QRect(1, 2, 1, 1) << QPoint(1, 2);
        QTest::newRow("a click leaves one cell")
            << QStringList{"drag 2 1 5 2", "click 3 2"} << QRect(3, 2, 1, 1) << QPoint(3, 2);
    }

    // Each row must end with the editor bound, visible and focused over the current cell alone,
    // however large the block is.
    void rangeSelection()
    {
        QFETCH(QStringList, steps);
        QFETCH(QRect, selection);
        QFETCH(QPoint, current);
        QVERIFY(driver_->ShowAndActivate());
        for (const QString &step : steps)
            Play(step);
        QCOMPARE(grid_->Selection(), selection);
        QCOMPARE(grid_->CurrentCell(), current);
        QVERIFY(grid_->IsEditorBound());
        QVERIFY(grid_->Editor()->isVisible());
        QCOMPARE(grid_->Editor()->geometry(), grid_->CellRect(current.x(), current.y()));
        QVERIFY(grid_->Editor()->hasFocus());
    }

    // The block is drawn as stg_zarplata draws the same block: the selection
    // colour on each cell but the current one.
    void rangeIsDrawnAsInTheOtherTables()
    {
        QVERIFY(driver_->ShowAndActivate());
        // With the block (2,1) to (4,2), the first three cells lie inside it and the last two
        // outside. The current cell (2,1) is left out because the editor covers it in the days
        // table.
        const QList<QPoint> cells{{3, 1}, {4, 2}, {2, 2}, {5, 1}, {1, 1}};
        const auto colours = [this, &cells](const char *name) {
            auto *table = driver_->Find<TFixedGrid>(name);
            driver_->Drag(table, table->CellRect(2, 1).center(), table->CellRect(4, 2).center());
            const QImage image = table->grab().toImage();
            QList<QRgb> found;
            // bottomRight is the last pixel inside the cell, next to the grid line, where the
            // cell's background shows and not the start of its text.
            for (const QPoint &cell : cells)
                found << image.pixel(table->CellRect(cell.x(), cell.y()).bottomRight());
            return found;
        };
        const QList<QRgb> days = colours("stg_dni");
        const QRgb highlight = grid_->palette().color(QPalette::Highlight).rgb();
        const QRgb base = grid_->palette().color(QPalette::Base).rgb();
        QCOMPARE(days, (QList<QRgb>{highlight, highlight, highlight, base, base}));
        // The other table is on the second page, which has to be in front before it can be dragged
        // over and grabbed.
        driver_->ClickTab(1);
        QCOMPARE(colours("stg_zarplata"), days);
    }

    // The editor's binding runs inside the write that caused it.
    void bindingNestsInsideTheWrite()
    {
        // The fill goes down each column in turn: (1,1), (1,2), (2,1). "off" stands inside the
        // first pair because (1,1) is the current cell, and it is counted once over the whole
        // fill.
        QVERIFY(driver_->ShowAndActivate());
        driver_->Click("bbt_dnirand");
        const QStringList first = form_->writes.mid(0, 6);
        QCOMPARE(first, (QStringList{"{1,1", "off", "}", "{1,2", "}", "{2,1"}));
        QCOMPARE(form_->writes.count(QStringLiteral("off")), 1);
        QVERIFY(!form_->IsPageEnabled(Page::ts_1));
        // The clock read 0: the first column drawn is 0 and 0, the second 25 and 6.
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1), u"25");
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 2), u"6");
        // The editor shows the 0 drawn for (1,1), so the binding took the text already written and
        // not the one before it.
        QCOMPARE(grid_->Editor()->text(), QStringLiteral("0"));
    }

    // ShowAndActivate is deliberately not called. Both calls would bind (1,1) in a shown window,
    // as the rows of bindings_data expect; here the fill also stays enabled, since no binding
    // switched it off.
    void nothingBindsBeforeTheWindowIsShown()
    {
        form_->SetCell(Table::stg_dni, 1, 1, u"3");
        form_->m_newClick();
        QVERIFY(grid_->Editor() == nullptr);
        QVERIFY(bindings_.isEmpty());
        QVERIFY(form_->IsButtonEnabled(Button::bbt_dnirand));
    }

    // The cell is read while the editor still has the focus, so each key, Backspace included, must
    // reach it without the editor being left.
    void typingGoesIntoTheCellAtOnce()
    {
        QVERIFY(driver_->ShowAndActivate());
        driver_->ClickCell("stg_dni", 4, 2);
        driver_->Type(QStringLiteral("12 Жx"));
        QCOMPARE(form_->GetCell(Table::stg_dni, 4, 2), u"12 Жx");
        driver_->Key(Qt::Key_Backspace);
        QCOMPARE(form_->GetCell(Table::stg_dni, 4, 2), u"12 Ж");
        // Up and Down go to (4,1) and back, which makes the editor take the text of (4,2) from the
        // cell again.
        driver_->Key(Qt::Key_Up);
        driver_->Key(Qt::Key_Down);
        // Coming back, the editor shows the cell's text, all of it selected.
        QCOMPARE(grid_->Editor()->text(), QStringLiteral("12 Ж"));
        QCOMPARE(grid_->Editor()->selectedText(), QStringLiteral("12 Ж"));
    }

    // No length limit: a megabyte pasted into a cell stays whole.
    void hugePasteSurvives()
    {
        // The text is 1,048,576 UTF-16 units long. Its first letter differs from the rest and lies
        // outside Latin-1, so a lost start or a narrowing conversion would show in the comparison.
        QVERIFY(driver_->ShowAndActivate());
        driver_->ClickCell("stg_dni", 2, 1);
        QString huge(1 << 20, u'7');
        huge[0] = u'Ы';
        QGuiApplication::clipboard()->setText(huge);
        driver_->Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1).size(), std::size_t{1} << 20);
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), huge);
        // Painting the table with such a text in a cell has to come through as well.
        QVERIFY(!grid_->grab().isNull());
    }

    // The editor covers the current cell and shows its text where the cell
    // shows it, in the table's font.
    void editorCoversTheCurrentCell()
    {
        QVERIFY(driver_->ShowAndActivate());
        driver_->ClickCell("stg_dni", 7, 2);
        QCOMPARE(grid_->Editor()->geometry(), grid_->CellRect(7, 2));
        QCOMPARE(grid_->Editor()->font(), grid_->font());
        QVERIFY(grid_->Editor()->hasFocus());
        // No length limit: a text past a line edit's usual 32767 characters
        // stays whole.
        const QString longer(40000, u'5');
        grid_->Editor()->setText(longer);
        // The size is compared first, so a cut text is reported as two numbers before the long
        // strings are compared.
        QCOMPARE(grid_->Editor()->text().size(), longer.size());
        QCOMPARE(grid_->Editor()->text(), longer);
    }

private:
    // Runs one step: a verb and its arguments, parted by single blanks. Special forms are tested
    // before the general one they share a verb with: "tab 1" before "tab", and "click editor" and
    // "click line" before "click" with a cell, which would read those words as numbers. A failed
    // check returns from Play alone: the test is marked as failed, but the caller goes on with its
    // next step.
    void Play(const QString &step)
    {
        const QStringList words = step.split(u' ');
        const QString &verb = words[0];
        if (verb == "tab" && words.size() == 2)
            driver_->ClickTab(words[1].toInt());
        else if (verb == "tab")
            driver_->Key(Qt::Key_Tab);
        else if (verb == "backtab")
            driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (verb == "ctrl+tab")
            driver_->Key(Qt::Key_Tab, Qt::ControlModifier);
        else if (verb == "ctrl+shift+tab")
            driver_->Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else if (verb == "click" && words[1] == "editor")
            driver_->Click(grid_->Editor());
        else if (verb == "click" && words[1] == "line")
            driver_->Click(grid_, LinePoint());
        else if (verb == "click")
            driver_->ClickCell("stg_dni", words[1].toInt(), words[2].toInt());
        else if (verb == "shift-click")
            driver_->ClickCell(
                "stg_dni", words[1].toInt(), words[2].toInt(), Qt::LeftButton, Qt::ShiftModifier);
        else if (verb == "dclick")
            DoubleClick(words[1] == "line" ? LinePoint() : CellCentre(words[1], words[2]));
        else if (verb == "drag")
            driver_->Drag(grid_, CellCentre(words[1], words[2]), CellCentre(words[3], words[4]));
        else if (verb == "rclick")
            driver_->ClickCell("stg_dni", words[1].toInt(), words[2].toInt(), Qt::RightButton);
        else if (verb == "type")
            driver_->Type(step.mid(5));
        else if (verb == "key")
            driver_->Key(KeyNamed(words[1]));
        else if (verb == "shift")
            driver_->Key(KeyNamed(words[1]), Qt::ShiftModifier);
        else if (verb == "ctrl")
            driver_->Key(KeyNamed(words[1]), Qt::ControlModifier);
        else if (verb == "write")
            form_->SetCell(
                Table::stg_dni, words[1].toInt(), words[2].toInt(), words[3].toStdU16String());
        else if (verb == "fill")
            driver_->Click("bbt_dnirand");
        else if (verb == "new")
            QVERIFY(driver_->ChooseMenu("N1", "m_new"));
        else if (verb == "away")
            ActivateAnotherWindowAndBack();
        else
            QFAIL(qPrintable("unknown step " + step));
    }

    // Needs an editor, so a step that binds must come before "away". The other window must really
    // become active first, or activating the form would change nothing; it closes when it goes out
    // of scope.
    void ActivateAnotherWindowAndBack()
    {
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QVERIFY(grid_->Editor()->hasFocus());
    }

    // On the line between cells (3, 1) and (4, 1).
    QPoint LinePoint() const
    {
        // QRect::right() is the last column of pixels within the cell, so one more is the line.
        // For a cell with x 10 and width 20, right() is 29 and the line is at 30.
        const QRect cell = grid_->CellRect(3, 1);
        return {cell.right() + 1, cell.center().y()};
    }

    QPoint CellCentre(const QString &col, const QString &row) const
    {
        return grid_->CellRect(col.toInt(), row.toInt()).center();
    }

    // Fails unless the table really took the second press as a double click.
    void DoubleClick(QPoint at)
    {
        // Two separate presses could give the same bindings as a double click, so the count alone
        // would not tell them apart. The filter sits on the application because a child of the
        // grid may be the one to take the press, and it is removed before the watch goes out of
        // scope.
        TDoubleClickWatch watch(grid_);
        qApp->installEventFilter(&watch);
        driver_->DoubleClick(grid_, at);
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.seen);
    }

    // A name not in the table gives the value 0 and no failure, so a key used in a new step has to
    // be added here first.
    static Qt::Key KeyNamed(const QString &name)
    {
        static const QHash<QString, Qt::Key> keys{{"Up", Qt::Key_Up}, {"Down", Qt::Key_Down},
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home},
            {"End", Qt::Key_End}, {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}};
        return keys.value(name);
    }

    // Declared before the driver, so that the driver, which refers to the form, is also destroyed
    // first when members go in reverse order.
    std::unique_ptr<TRecordingForm> form_;
    std::unique_ptr<TWindowDriver> driver_;
    // Borrowed from the window and looked up anew for each row.
    TDaysGrid *grid_ = nullptr;
    QStringList bindings_;
};

TULVO_WINDOW_TEST_MAIN(TDaysEditorTest)
#include "DaysEditorTest.moc"
