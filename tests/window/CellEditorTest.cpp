// The days table's in-place editor as a person uses it: keys that edit, move
// the caret and select, the clipboard and undo, characters outside the basic
// plane, a megabyte of text, and where its text shows in the cell.

#include "FrameBudget.h"
#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 😀, a surrogate pair
const QString kAcute = QString::fromUtf8("e\xCC\x81"); // e and a combining acute
const QString kThumb = QString::fromUtf8("\xF0\x9F\x91\x8D"); // 👍
const QString kTone = QString::fromUtf8("\xF0\x9F\x8F\xBD"); // a skin-tone modifier

} // namespace

class TCellEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(OpenForm());
        driver_->ClickCell("stg_dni", 2, 1);
        QVERIFY(grid_->Editor());
        QVERIFY(grid_->Editor()->hasFocus());
    }

    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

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
        moved("Down goes to the cell below", {"Left", "Down"}, {2, 2});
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

    // A megabyte in the cell: taking it and painting it fit in a frame.
    void hugeTextPaintsInAFrame()
    {
        QString huge(kMegabyte, u'7');
        huge[0] = u'1';
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            Editor()->setText(huge);
            Editor()->selectAll();
            const QPixmap painted = Editor()->grab();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            QVERIFY(!painted.isNull());
            // Each run starts from another text, so nothing is left to reuse.
            Editor()->setText(QStringLiteral("0"));
            Editor()->grab();
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        qInfo("a megabyte taken and painted: median %.2f ms of 5 runs", median);
        if (HoldToFrame())
            QVERIFY2(median < kFrameMs, qPrintable(QStringLiteral("%1 ms").arg(median)));
        QCOMPARE(Editor()->text(), QStringLiteral("0"));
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

    // The caret is kept in view as a line edit keeps it: a long text bound
    // shows its end with the caret at the right edge; moving past either
    // edge brings the caret to rest at that edge.
    void caretStaysInView_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("edge"); // "left", "right" or "inside"
        QTest::newRow("bound: the end in view") << QStringList{} << "right";
        QTest::newRow("Home") << QStringList{"Left", "Home"} << "left";
        QTest::newRow("Home, then past the right edge") << QStringList{"Left", "Home", "Right",
            "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
            "Right", "Right", "Right", "Right"} << "right";
        QTest::newRow("from the end, back past the left edge") << QStringList{"Left", "Left",
            "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
            "Left", "Left"} << "left";
        QTest::newRow("from the end, a step back") << QStringList{"Left"} << "inside";
    }

    void caretStaysInView()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, edge);
        form_->SetCell(Table::stg_dni, 2, 1, u"1234567890abcdefghij1234567890");
        for (const QString &step : steps)
            Play(step);
        const QRect caret = Editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The line starts where the grid starts a cell's text and ends as far
        // from the editor's right.
        const int left = 2;
        const int right = Editor()->width() - 3;
        if (edge == "left")
            QCOMPARE(caret.x(), left);
        else if (edge == "right")
            QCOMPARE(caret.x(), right);
        else
            QVERIFY2(caret.x() > left && caret.x() < right, qPrintable(QString::number(caret.x())));
    }

    // Out of focus and without a selection, the editor shows its text pixel
    // for pixel as the grid shows the same text in a cell of the same width.
    void textShowsWhereTheCellShowsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("digits") << "12" << QStringList{};
        QTest::newRow("Cyrillic and a blank") << "12 Ж" << QStringList{};
        QTest::newRow("longer than the cell, from its start")
            << "1234567890abcdefghij" << QStringList{"Left", "Home"};
    }

    void textShowsWhereTheCellShowsIt()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        form_->SetCell(Table::stg_dni, 2, 1, text.toStdU16String());
        form_->SetCell(Table::stg_dni, 3, 1, text.toStdU16String());
        for (const QString &step : steps)
            Play(step);
        // Tab takes the focus on: the editor drops its selection and caret
        // and stays over its cell.
        driver_->Key(Qt::Key_Tab);
        QVERIFY(!Editor()->hasFocus());
        QVERIFY(Editor()->isVisible());
        QVERIFY(!Editor()->hasSelectedText());
        const QImage editor = Editor()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell
            = grid_->grab(grid_->CellRect(3, 1)).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(editor.size(), cell.size());
        QVERIFY(editor == cell);
        // Not an empty picture compared with another.
        QVERIFY(editor != Blank(editor.size()));
    }

    // The selection shows in the palette's highlight, and goes with it.
    void selectionShowsHighlighted()
    {
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        const QColor highlight = Editor()->palette().color(QPalette::Highlight);
        QVERIFY(Count(Editor()->grab().toImage(), highlight) > 0);
        Play("Left");
        QCOMPARE(Count(Editor()->grab().toImage(), highlight), 0);
        Play("shift+Left");
        QVERIFY(Count(Editor()->grab().toImage(), highlight) > 0);
    }

    // As a native edit hides it: the random fill binds the editor with all
    // selected while the button holds the focus, and the locked page shows
    // the day count unselected. The same selection shows once the editor has
    // the focus again.
    void selectionShowsOnlyWithTheFocus()
    {
        cleanup();
        QVERIFY(OpenForm());
        driver_->Click("bbt_dnirand");
        QVERIFY(!form_->IsPageEnabled(Page::ts_1));
        QVERIFY(Editor());
        QVERIFY(!Editor()->hasFocus());
        QVERIFY(Editor()->hasSelectedText());
        QCOMPARE(
            Count(Editor()->grab().toImage(), Editor()->palette().color(QPalette::Highlight)), 0);
        form_->SetPageEnabled(Page::ts_1, true);
        Editor()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(Editor()->hasFocus());
        QVERIFY(Editor()->hasSelectedText());
        QVERIFY(
            Count(Editor()->grab().toImage(), Editor()->palette().color(QPalette::Highlight)) > 0);
    }

    // The caret blinks at the platform's pace while the editor has the focus:
    // between blinks the editor shows its text as the cell does.
    void caretBlinks_data()
    {
        QTest::addColumn<int>("flashTime");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("caret"); // "blinks", "steady" or "none"
        QTest::newRow("with the focus") << 200 << true << "blinks";
        QTest::newRow("with the focus, no blinking asked for") << 0 << true << "steady";
        QTest::newRow("without the focus") << 200 << false << "none";
    }

    void caretBlinks()
    {
        QFETCH(int, flashTime);
        QFETCH(bool, focused);
        QFETCH(QString, caret);
        QStyleHints *hints = QGuiApplication::styleHints();
        const auto restore = qScopeGuard(
            [hints, saved = hints->cursorFlashTime()] { hints->setCursorFlashTime(saved); });
        hints->setCursorFlashTime(flashTime);
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        form_->SetCell(Table::stg_dni, 3, 1, u"12");
        Play("Left");
        if (!focused)
            driver_->Key(Qt::Key_Tab);
        QCOMPARE(Editor()->hasFocus(), focused);
        const QImage cell
            = grid_->grab(grid_->CellRect(3, 1)).toImage().convertToFormat(QImage::Format_RGB32);
        const auto shown
            = [this] { return Editor()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        if (caret == "blinks") {
            QTRY_VERIFY(shown() != cell);
            QTRY_VERIFY(shown() == cell);
            QTRY_VERIFY(shown() != cell);
            return;
        }
        const QImage first = shown();
        QCOMPARE(first == cell, caret == "none");
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(60);
            QVERIFY(shown() == first);
        }
    }

    // What an input method composes shows at the caret, in its formats,
    // but stays out of the text and the cell until it is committed; then it
    // shows as the same text typed.
    void composedTextShowsAtTheCaret_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("looksCommitted");
        QTest::newRow("plain, the caret after it") << "plain" << true;
        QTest::newRow("underlined") << "underlined" << false;
        QTest::newRow("the caret inside it") << "caret inside" << false;
        QTest::newRow("the caret hidden") << "caret hidden" << false;
    }

    void composedTextShowsAtTheCaret()
    {
        QFETCH(QString, kind);
        QFETCH(bool, looksCommitted);
        // A steady caret, so that the two pictures compared differ only by
        // what was composed.
        QStyleHints *hints = QGuiApplication::styleHints();
        const auto restore = qScopeGuard(
            [hints, saved = hints->cursorFlashTime()] { hints->setCursorFlashTime(saved); });
        hints->setCursorFlashTime(0);
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        Play("Left");
        QSignalSpy edited(Editor(), &TCellEditor::textEdited);
        const QImage before = Editor()->grab().toImage();
        QList<QInputMethodEvent::Attribute> attributes;
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        if (kind == "underlined")
            attributes << QInputMethodEvent::Attribute(
                QInputMethodEvent::TextFormat, 0, 2, underline);
        else if (kind == "caret inside")
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1);
        else if (kind == "caret hidden")
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 0);
        QInputMethodEvent compose(QStringLiteral("ЖЖ"), attributes);
        QCoreApplication::sendEvent(Editor(), &compose);
        const QImage composing = Editor()->grab().toImage();
        QVERIFY(composing != before);
        QCOMPARE(Editor()->text(), QStringLiteral("12"));
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1), u"12");
        QCOMPARE(edited.size(), 0);

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ЖЖ"));
        QCoreApplication::sendEvent(Editor(), &commit);
        QCOMPARE(Editor()->text(), QStringLiteral("1ЖЖ2"));
        QCOMPARE(Editor()->cursorPosition(), 3);
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1), u"1ЖЖ2");
        QCOMPARE(edited.size(), 1);
        QCOMPARE(Editor()->grab().toImage() == composing, looksCommitted);
    }

    // A screen reader reads the text, the caret and the selection, and moves
    // them.
    void accessibleTextIsRead()
    {
        form_->SetCell(Table::stg_dni, 2, 1, u"12 34");
        Play("Left");
        Play("shift+Left");
        QAccessibleTextInterface *text = TextInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 5);
        QCOMPARE(text->text(0, 5), QStringLiteral("12 34"));
        QCOMPARE(text->cursorPosition(), 3);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(QPoint(start, end), QPoint(3, 4));
        QCOMPARE(
            text->textAtOffset(1, QAccessible::WordBoundary, &start, &end), QStringLiteral("12"));
        QCOMPARE(QPoint(start, end), QPoint(0, 2));
        QVERIFY(text->characterRect(0).isValid());
        QCOMPARE(text->offsetAtPoint(text->characterRect(1).center()), 1);

        text->setCursorPosition(1);
        QCOMPARE(Editor()->cursorPosition(), 1);
        QVERIFY(!Editor()->hasSelectedText());
        QCOMPARE(text->selectionCount(), 0);
        text->setSelection(0, 0, 2);
        QCOMPARE(Editor()->selectedText(), QStringLiteral("12"));
        QCOMPARE(Editor()->cursorPosition(), 2);
    }

    // A screen reader's edit is the person's own: it goes into the cell,
    // tells the grid, and undo takes it back; a locked page takes none.
    void accessibleTextIsEdited_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("text");
        QTest::newRow("insert") << "insert 2 x" << false << "12x 34";
        QTest::newRow("delete") << "delete 0 3" << false << "34";
        QTest::newRow("replace") << "replace 3 5 7" << false << "12 7";
        QTest::newRow("the value set") << "value 9" << false << "9";
        QTest::newRow("insert on a locked page") << "insert 2 x" << true << "12 34";
    }

    void accessibleTextIsEdited()
    {
        QFETCH(QString, edit);
        QFETCH(bool, locked);
        QFETCH(QString, text);
        form_->SetCell(Table::stg_dni, 2, 1, u"12 34");
        Play("Left");
        if (locked)
            form_->SetPageEnabled(Page::ts_1, false);
        QSignalSpy edited(Editor(), &TCellEditor::textEdited);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(Editor());
        QVERIFY(node);
        QAccessibleEditableTextInterface *editable = node->editableTextInterface();
        QVERIFY(editable);
        const QStringList words = edit.split(u' ');
        if (words[0] == "insert")
            editable->insertText(words[1].toInt(), words[2]);
        else if (words[0] == "delete")
            editable->deleteText(words[1].toInt(), words[2].toInt());
        else if (words[0] == "replace")
            editable->replaceText(words[1].toInt(), words[2].toInt(), words[3]);
        else
            node->setText(QAccessible::Value, words[1]);
        QCOMPARE(Editor()->text(), text);
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), text);
        QCOMPARE(node->text(QAccessible::Value), text);
        QCOMPARE(edited.size(), locked ? 0 : 1);
        if (locked)
            return;
        QCOMPARE(edited.at(0).at(0).toString(), text);
        Play("ctrl+Z");
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)),
            QStringLiteral("12 34"));
    }

    // A click puts the caret between the characters nearest to it, Shift
    // with it or a drag selects, a double click selects a word.
    void mouse_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        QTest::newRow("click left of the text") << "click 0" << 0 << "";
        QTest::newRow("click right of the text") << "click end" << 5 << "";
        QTest::newRow("click on the first half of the second digit") << "click 1" << 1 << "";
        QTest::newRow("Shift+click selects from the caret")
            << "click end; shift-click 1" << 1 << "2 34";
        QTest::newRow("drag from the start to the blank") << "drag 0 2" << 2 << "12";
        QTest::newRow("double click selects a word") << "double 4" << 5 << "34";
    }

    void mouse()
    {
        QFETCH(QString, action);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        form_->SetCell(Table::stg_dni, 2, 1, u"12 34");
        QWindow *window = form_->windowHandle();
        const int y = Editor()->height() / 2;
        // A point a quarter into the n-th character, or right of the text.
        const auto at = [this, y](const QString &n) {
            const QFontMetrics metrics = Editor()->fontMetrics();
            const QString text = Editor()->text();
            const int x = n == "end" ? Editor()->width() - 2
                                     : 2 + metrics.horizontalAdvance(text.left(n.toInt()))
                    + metrics.horizontalAdvance(text.at(n.toInt())) / 4;
            return Editor()->mapTo(form_.get(), QPoint(x, y));
        };
        for (const QString &one : action.split(QStringLiteral("; "))) {
            const QStringList words = one.split(u' ');
            if (words[0] == "click")
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(words[1]));
            else if (words[0] == "shift-click")
                QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at(words[1]));
            else if (words[0] == "double")
                QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at(words[1]));
            else if (words[0] == "drag") {
                QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(words[1]));
                QTest::mouseMove(window, at(words[2]));
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(words[2]));
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(Editor()->cursorPosition(), caret);
        QCOMPARE(Editor()->selectedText(), selected);
        QVERIFY(Editor()->hasFocus());
        QCOMPARE(grid_->CurrentCell(), QPoint(2, 1));
    }

    // What an input method commits goes in like typed text; it may replace
    // characters before the caret. What it is told of the text stays small
    // however long the text is.
    void inputMethod()
    {
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        Play("Left");
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("Ж"));
        QCoreApplication::sendEvent(Editor(), &commit);
        QCOMPARE(Editor()->text(), QStringLiteral("1Ж2"));
        QInputMethodEvent replace;
        replace.setCommitString(QStringLiteral("ё"), -1, 1);
        QCoreApplication::sendEvent(Editor(), &replace);
        QCOMPARE(Editor()->text(), QStringLiteral("1ё2"));
        QCOMPARE(Editor()->cursorPosition(), 2);
        QCOMPARE(form_->GetCell(Table::stg_dni, 2, 1), u"1ё2");
        QVERIFY(Editor()->inputMethodQuery(Qt::ImEnabled).toBool());

        QString huge(kMegabyte, u'5');
        huge[kMegabyte / 2] = u'Ж';
        form_->SetCell(Table::stg_dni, 2, 1, huge.toStdU16String());
        Play("Left");
        Play("Home");
        for (int i = 0; i < 3; ++i)
            Play("Right");
        const QString around = Editor()->inputMethodQuery(Qt::ImSurroundingText).toString();
        const int caret = Editor()->inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY2(around.size() < 1024, qPrintable(QString::number(around.size())));
        QCOMPARE(caret, 3);
        QVERIFY(huge.startsWith(around));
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
    TCellEditor *Editor() const { return grid_->Editor(); }

    // A menu command's text without its access key and its shortcut.
    static QString CommandName(const QString &text)
    {
        return text.section(u'\t', 0, 0).remove(u'&');
    }

    bool OpenForm()
    {
        form_ = std::make_unique<Tfrm_tulvo>();
        driver_ = std::make_unique<TWindowDriver>(*form_);
        grid_ = driver_->Find<TDaysGrid>("stg_dni");
        return driver_->ShowAndActivate();
    }

    QAccessibleTextInterface *TextInterface() const
    {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(Editor());
        return node ? node->textInterface() : nullptr;
    }

    // "type <text>", or a key with optional "ctrl+" and "shift+" before its
    // name.
    void Play(const QString &step)
    {
        if (step.startsWith(QLatin1String("type "))) {
            Type(step.mid(5));
            return;
        }
        Qt::KeyboardModifiers modifiers;
        QString name = step;
        if (name.startsWith(QLatin1String("ctrl+"))) {
            modifiers |= Qt::ControlModifier;
            name = name.mid(5);
        }
        if (name.startsWith(QLatin1String("shift+"))) {
            modifiers |= Qt::ShiftModifier;
            name = name.mid(6);
        }
        static const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Down", Qt::Key_Down},
            {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
            {"Insert", Qt::Key_Insert}, {"Return", Qt::Key_Return}, {"Tab", Qt::Key_Tab},
            {"Backtab", Qt::Key_Backtab}, {"A", Qt::Key_A}, {"C", Qt::Key_C}, {"V", Qt::Key_V},
            {"X", Qt::Key_X}, {"Y", Qt::Key_Y}, {"Z", Qt::Key_Z}};
        QVERIFY2(keys.contains(name), qPrintable("unknown step " + step));
        driver_->Key(keys.value(name), modifiers);
    }

    // One key event for each character, a surrogate pair included, as a
    // keyboard sends it.
    void Type(const QString &text)
    {
        QWindow *window = form_->windowHandle();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            const QString typed = text.mid(i, length);
            i += length - 1;
            const auto key = static_cast<Qt::Key>(typed.toUpper().at(0).unicode());
            QTest::sendKeyEvent(QTest::Press, window, key, typed, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, key, typed, Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }

    QImage Blank(QSize size) const
    {
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Editor()->palette().color(QPalette::Base));
        return blank;
    }

    static int Count(const QImage &image, const QColor &color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).rgb() == color.rgb();
        return count;
    }

    std::unique_ptr<Tfrm_tulvo> form_;
    std::unique_ptr<TWindowDriver> driver_;
    TDaysGrid *grid_ = nullptr;
};

TULVO_WINDOW_TEST_MAIN(TCellEditorTest)
#include "CellEditorTest.moc"
