// The days table's in-place editor as a person types in it: keys that edit,
// move the caret and select, the clipboard and undo, characters outside the
// basic plane, a megabyte edited at its ends, and the context menu.

#include "CellEditorFixture.h"
#include "TWindowTestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 😀, a surrogate pair
const QString kAcute = QString::fromUtf8("e\xCC\x81"); // e and a combining acute
const QString kThumb = QString::fromUtf8("\xF0\x9F\x91\x8D"); // 👍
const QString kTone = QString::fromUtf8("\xF0\x9F\x8F\xBD"); // a skin-tone modifier

} // namespace

class TCellEditorTest : public TCellEditorFixture
{
    Q_OBJECT

private slots:
    void init() { OpenOnTheCell(); }

    void cleanup() { CloseForm(); }

    // The cell's text is written by the program, which binds the editor to
    // it with all of it selected; then the steps are keys and typed text.
    void editing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<QPoint>("cell");

        const QPoint here(2, 1);
        const auto row = [here](const char *name, const QString &start, const QStringList &steps,
                             const QString &text, int caret, const QString &selected = {}) {
            QTest::newRow(name) << start << "clip" << steps << text << caret << selected << "clip"
                                << here;
        };
        // Typing and deleting.
        row("typing replaces the bound text", "12", {"type 34"}, "34", 2);
        row("typing in the middle", "1234", {"Left", "Left", "type x"}, "12x34", 3);
        row("Backspace in the middle", "1234", {"Left", "Backspace"}, "124", 2);
        row("Backspace at the start", "12", {"Home", "Backspace"}, "12", 0);
        row("Delete in the middle", "1234", {"Home", "Right", "Delete"}, "134", 1);
        row("Delete at the end", "12", {"Left", "Right", "Delete"}, "12", 2);
        row("Ctrl+Backspace deletes the word before", "12 34", {"Left", "Right", "ctrl+Backspace"},
            "12 ", 3);
        row("Ctrl+Delete deletes the word after", "12 34 56",
            {"Home", "Right", "Right", "Right", "ctrl+Delete"}, "12 56", 3);
        // Moving and selecting.
        row("Left with the text selected steps back from the caret", "1234", {"Left"}, "1234", 3);
        row("Shift+Left selects, Backspace deletes the selection", "1234",
            {"Left", "shift+Left", "shift+Left", "Backspace"}, "14", 1);
        row("Shift+Right selects, typing replaces the selection", "1234",
            {"Home", "shift+Right", "shift+Right", "type 9"}, "934", 1);
        row("Shift+Home selects to the start", "1234", {"Left", "shift+Home"}, "1234", 0, "123");
        row("Shift+End selects to the end", "1234", {"Home", "Right", "shift+End"}, "1234", 4,
            "234");
        row("Ctrl+A then Backspace empties the cell", "1234", {"Home", "ctrl+A", "Backspace"}, "",
            0);
        row("Enter selects all", "12", {"Home", "Return"}, "12", 2, "12");
        row("Home inside the text stays in the cell", "12", {"Left", "Home"}, "12", 0);
        row("End inside the text stays in the cell", "12", {"Home", "Right", "End"}, "12", 2);
        row("the focus back by the keyboard selects all again", "12",
            {"Left", "Tab", "shift+Backtab"}, "12", 2, "12");
        // Alt with Backspace is no deletion, as in a line edit.
        row("Alt+Backspace deletes nothing", "1234", {"Left", "Left", "alt+Backspace"}, "1234", 2);
        // Undo and redo.
        row("undo takes back a typed run at once", "12", {"Left", "type 34", "ctrl+Z"}, "12", 1);
        row("undo steps back over a caret move", "12",
            {"Left", "type 3", "Left", "type 4", "ctrl+Z", "ctrl+Z"}, "12", 1);
        row("undo brings back the selection typed over", "12", {"type 5", "ctrl+Z"}, "12", 2, "12");
        row("undo after Backspace", "123", {"Left", "Backspace", "Backspace", "ctrl+Z"}, "123", 2);
        row("redo with Ctrl+Y", "12", {"type 5", "ctrl+Z", "ctrl+Y"}, "5", 1);
        row("redo with Ctrl+Shift+Z", "12", {"type 5", "ctrl+Z", "ctrl+shift+Z"}, "5", 1);
        row("typing after undo leaves nothing to redo", "12",
            {"type 5", "ctrl+Z", "type 6", "ctrl+Y"}, "6", 1);
        row("undo with nothing done", "12", {"ctrl+Z"}, "12", 2, "12");
        row("undo puts the caret where the undone step began", "13",
            {"Left", "type 2", "Delete", "ctrl+Z"}, "13", 1);
        // Characters outside the basic plane are never split.
        row("Left and Right step over a pair", kEmoji + kEmoji, {"Left", "Left", "Right"},
            kEmoji + kEmoji, 2);
        row("Backspace removes the whole pair", "a" + kEmoji, {"Left", "Right", "Backspace"}, "a",
            1);
        row("Delete removes the whole pair", kEmoji + "1", {"Home", "Delete"}, "1", 0);
        row("Shift+Left selects the whole pair", "1" + kEmoji, {"Left", "Right", "shift+Left"},
            "1" + kEmoji, 1, kEmoji);
        row("a pair typed goes in whole", "1", {"Left", "type " + kEmoji}, kEmoji + "1", 2);
        // A letter with its accent and an emoji with its tone are one character
        // each to the caret and to Delete; Backspace takes off the last mark.
        row("Left and Right step over a letter with its accent", kAcute + kAcute,
            {"Left", "Left", "Right"}, kAcute + kAcute, 2);
        row("Left steps over an emoji with its tone", kThumb + kTone + "1", {"Left", "Left"},
            kThumb + kTone + "1", 0);
        row("Right steps over an emoji with its tone", kThumb + kTone + "1", {"Home", "Right"},
            kThumb + kTone + "1", 4);
        row("Shift+Left selects a letter with its accent", "1" + kAcute,
            {"Left", "Right", "shift+Left"}, "1" + kAcute, 1, kAcute);
        row("Backspace takes off the accent alone", "a" + kAcute, {"Left", "Right", "Backspace"},
            "ae", 2);
        row("Backspace takes off the tone alone", "1" + kThumb + kTone,
            {"Left", "Right", "Backspace"}, "1" + kThumb, 3);
        row("Delete removes a letter with its accent", kAcute + "1", {"Home", "Delete"}, "1", 0);
        row("Delete removes an emoji with its tone", kThumb + kTone + "1", {"Home", "Delete"}, "1",
            0);

        // The clipboard.
        const auto clip = [here](const char *name, const QString &start, const QString &clipboard,
                              const QStringList &steps, const QString &text, int caret,
                              const QString &selected, const QString &clipboardAfter) {
            QTest::newRow(name) << start << clipboard << steps << text << caret << selected
                                << clipboardAfter << here;
        };
        clip("Ctrl+C copies the selection", "1234", "x", {"Left", "shift+Left", "ctrl+C"}, "1234",
            2, "3", "3");
        clip("Ctrl+Insert copies the selection", "1234", "x", {"Left", "shift+Left", "ctrl+Insert"},
            "1234", 2, "3", "3");
        clip("copy without a selection keeps the clipboard", "1234", "x", {"Left", "ctrl+C"},
            "1234", 3, "", "x");
        clip("Ctrl+X cuts the selection", "1234", "x", {"Left", "shift+Left", "ctrl+X"}, "124", 2,
            "", "3");
        clip("Shift+Delete cuts the selection", "1234", "x", {"Left", "shift+Left", "shift+Delete"},
            "124", 2, "", "3");
        clip("Ctrl+V pastes at the caret", "1234", "ab", {"Left", "ctrl+V"}, "123ab4", 5, "", "ab");
        clip("Shift+Insert pastes over the selection", "1234", "ab", {"shift+Insert"}, "ab", 2, "",
            "ab");
        clip("a paste keeps its line breaks", "1", "2\n3\r\n4", {"Left", "ctrl+V"}, "2\n3\r\n41", 6,
            "", "2\n3\r\n4");
        clip(
            "undo takes back a paste", "12", "ab", {"Left", "ctrl+V", "ctrl+Z"}, "12", 1, "", "ab");
        clip("undo takes back a cut", "12", "x", {"ctrl+X", "ctrl+Z"}, "12", 2, "12", "12");
        clip("a paste is an undo step of its own, though typing follows", "12", "25",
            {"ctrl+V", "type 7", "ctrl+Z"}, "25", 2, "", "25");

        // Keys that go to the grid, which binds the editor to another cell.
        const auto moved = [](const char *name, const QStringList &steps, QPoint cell) {
            QTest::newRow(name) << "12"
                                << "clip" << steps << "" << 0 << ""
                                << "clip" << cell;
        };
        moved("Home at the start goes to the row's first cell", {"Left", "Home", "Home"}, {1, 1});
        moved("End at the end goes to the row's last cell", {"Left", "End", "End"}, {10, 1});
        moved("Right with all selected goes to the next cell", {"Right"}, {3, 1});
        moved("Left with all selected from the right goes to the previous cell",
            {"Left", "End", "shift+Home", "Left"}, {1, 1});
        moved("Ctrl+Left inside the text goes to the row's first cell", {"Left", "ctrl+Left"},
            {1, 1});
        moved("Ctrl+Right inside the text goes to the row's last cell", {"Left", "ctrl+Right"},
            {10, 1});
        moved("Down goes to the cell below", {"Left", "Down"}, {2, 2});
        // Alt with a key that moves the caret is no editing key, as in a line
        // edit: the caret stays, and the table takes the key.
        moved("Alt+Left inside the text is the table's", {"Left", "alt+Left"}, {1, 1});
        moved("Alt+Right inside the text is the table's", {"Left", "alt+Right"}, {3, 1});
        moved("Alt+Home inside the text is the table's", {"Left", "alt+Home"}, {1, 1});
        moved("Alt+End inside the text is the table's", {"Left", "alt+End"}, {10, 1});
    }

    void editing()
    {
        QFETCH(QString, start);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        QFETCH(QString, clipboardAfter);
        QFETCH(QPoint, cell);
        QGuiApplication::clipboard()->setText(clipboard);
        form_->SetCell(Table::stg_dni, 2, 1, start.toStdU16String());
        QCOMPARE(Editor()->text(), start);
        for (const QString &step : steps)
            Play(step);
        QCOMPARE(grid_->CurrentCell(), cell);
        QCOMPARE(Editor()->text(), text);
        QCOMPARE(Editor()->cursorPosition(), caret);
        QCOMPARE(Editor()->selectedText(), selected);
        QCOMPARE(Editor()->hasSelectedText(), !selected.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        // What the editor shows, the cell holds.
        QCOMPARE(
            QString::fromStdU16String(form_->GetCell(Table::stg_dni, cell.x(), cell.y())), text);
        if (cell != QPoint(2, 1))
            QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1), start.toStdU16String());
    }

    // The caret reaches both ends of a megabyte, and what is typed there
    // goes into the cell with the rest of the text whole.
    void hugeTextEditsAtItsEnds()
    {
        QString huge(kMegabyte, u'a');
        huge[0] = u'Ж';
        form_->SetCell(Table::stg_dni, 2, 1, huge.toStdU16String());
        Play("Left");
        Play("End");
        QCOMPARE(Editor()->cursorPosition(), huge.size());
        Play("type 9");
        Play("Home");
        QCOMPARE(Editor()->cursorPosition(), 0);
        Play("type 8");
        const QString expected = "8" + huge + "9";
        QCOMPARE(Editor()->text(), expected);
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), expected);
        Play("ctrl+A");
        Play("ctrl+C");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        Play("Backspace");
        Play("ctrl+Z");
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), expected);
        QVERIFY(!Editor()->grab().isNull());
    }

    // The right button opens a menu of the clipboard and undo commands, each
    // enabled only when it would do something.
    void contextMenu_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("all selected, nothing to paste")
            << QStringList{} << "" << QStringList{"Вырезать", "Копировать", "Удалить"};
        QTest::newRow("after typing, something to paste") << QStringList{"Left",
            "type 3"} << "x" << QStringList{"Отменить действие", "Вставить", "Выделить всё"};
    }

    void contextMenu()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, enabled);
        QGuiApplication::clipboard()->setText(clipboard);
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        for (const QString &step : steps)
            Play(step);
        QStringList shown;
        QStringList active;
        // The menu runs its own loop; it is read and closed from inside it.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                shown << action->text();
                if (action->isEnabled())
                    active << CommandName(action->text());
            }
            menu->close();
        });
        driver_->Click(Editor(), Editor()->rect().center(), Qt::RightButton);
        // The rate fields' menu, in the toolkit's own Russian, word for word.
        const std::unique_ptr<QMenu> fieldMenu(
            driver_->Find<QLineEdit>("edt_zarpl")->createStandardContextMenu());
        QStringList fieldShown;
        for (QAction *action : fieldMenu->actions())
            if (!action->isSeparator())
                fieldShown << action->text();
        QCOMPARE(shown, fieldShown);
        QCOMPARE(CommandName(shown.value(0)), QStringLiteral("Отменить действие"));
        QCOMPARE(active, enabled);
        // The menu took the focus for a moment and left the selection.
        QCOMPARE(Editor()->text(), steps.isEmpty() ? QStringLiteral("12") : QStringLiteral("132"));
        QCOMPARE(Editor()->hasSelectedText(), steps.isEmpty());
    }

private:
    // A menu command's text without its access key and its shortcut.
    static QString CommandName(const QString &text)
    {
        return text.section(u'\t', 0, 0).remove(u'&');
    }
};

TULVO_WINDOW_TEST_MAIN(TCellEditorTest)
#include "CellEditorTest.moc"
