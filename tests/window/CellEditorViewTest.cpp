// What the days editor shows and where: the caret kept in view and
// blinking, its text where the cell shows it, the selection only while it
// has the focus, a megabyte painted within a frame, and the mouse placing
// the caret and selecting.

#include "CellEditorFixture.h"
#include "FrameBudget.h"
#include "TWindowTestMain.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

} // namespace

class TCellEditorViewTest : public TCellEditorFixture
{
    Q_OBJECT

private slots:
    void init() { OpenOnTheCell(); }

    void cleanup() { CloseForm(); }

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

    // A click puts the caret between the characters nearest to it, Shift
    // with it or a drag selects, a double click selects a word.
    void mouse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        const QString shortText = QStringLiteral("12 34");
        QTest::newRow("click left of the text") << shortText << "click 0" << 0 << "";
        QTest::newRow("click right of the text") << shortText << "click end" << 5 << "";
        QTest::newRow("click on the first half of the second digit")
            << shortText << "click 1" << 1 << "";
        QTest::newRow("Shift+click selects from the caret")
            << shortText << "click end; shift-click 1" << 1 << "2 34";
        QTest::newRow("drag from the start to the blank") << shortText << "drag 0 2" << 2 << "12";
        QTest::newRow("double click selects a word") << shortText << "double 4" << 5 << "34";
        // Longer than the cell: bound, it shows its end, its start scrolled
        // off the left.
        const QString longText = QStringLiteral("1234567890 abcdefghij 1234567890");
        QTest::newRow("click on a digit of a scrolled text") << longText << "click 27" << 27 << "";
        QTest::newRow("drag over a scrolled text") << longText << "drag 24 28" << 28 << "3456";
        QTest::newRow("double click on a word of a scrolled text")
            << longText << "double 29" << 32 << "1234567890";
    }

    void mouse()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        form_->SetCell(Table::stg_dni, 2, 1, text.toStdU16String());
        QWindow *window = form_->windowHandle();
        const int y = Editor()->height() / 2;
        // A text too long for the cell shows its end where the caret stands
        // after it (caretStaysInView), and is measured back from there.
        const int right = Editor()->width() - 3;
        const QFontMetricsF exact(Editor()->font());
        const bool scrolled = 2 + exact.horizontalAdvance(text) > right;
        // A point a quarter into the n-th character, or right of the text.
        const auto at = [&](const QString &n) {
            const QFontMetrics metrics = Editor()->fontMetrics();
            const int i = n.toInt();
            const int x = n == "end" ? Editor()->width() - 2
                : scrolled           ? qRound(right - exact.horizontalAdvance(text.mid(i))
                                + exact.horizontalAdvance(text.at(i)) / 4)
                                     : 2 + metrics.horizontalAdvance(text.left(i))
                    + metrics.horizontalAdvance(text.at(i)) / 4;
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
};

TULVO_WINDOW_TEST_MAIN(TCellEditorViewTest)
#include "CellEditorViewTest.moc"
