// The editor's text without its view: caret moves and deletions by whole
// characters, words, the undo history and what it holds.

#include "SanitizedBuild.h"
#include "TTextBuffer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype kMegabyte = qsizetype{1} << 20;

const QString kAcute = QString::fromUtf8("e\xCC\x81"); // e + combining acute
const QString kThumb = QString::fromUtf8("\xF0\x9F\x91\x8D"); // a surrogate pair
const QString kTone = QString::fromUtf8("\xF0\x9F\x8F\xBD"); // a skin-tone modifier
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xAE"); // two indicators

// One step as the editor takes it from a key: "type x", "paste x", "left",
// "shift+left", "right", "home", "end", "bs", "del", "ctrl+bs", "ctrl+del",
// "undo", "redo", "select <anchor> <cursor>".
void Play(TTextBuffer &buffer, const QString &step)
{
    using TEdit = TTextBuffer::TEdit;
    const bool shift = step.startsWith(QLatin1String("shift+"));
    const QString name = shift ? step.mid(6) : step;
    if (name.startsWith(QLatin1String("type ")))
        buffer.Insert(name.mid(5), TEdit::Typing);
    else if (name.startsWith(QLatin1String("paste ")))
        buffer.Insert(name.mid(6), TEdit::Other);
    else if (name.startsWith(QLatin1String("select "))) {
        const QStringList at = name.split(u' ');
        buffer.Select(at[1].toInt(), at[2].toInt());
    } else if (name == "left")
        buffer.MoveCursor(buffer.PreviousCharacter(buffer.Cursor()), shift);
    else if (name == "right")
        buffer.MoveCursor(buffer.NextCharacter(buffer.Cursor()), shift);
    else if (name == "home")
        buffer.MoveCursor(0, shift);
    else if (name == "end")
        buffer.MoveCursor(buffer.Text().size(), shift);
    else if (name == "bs")
        buffer.Backspace();
    else if (name == "del")
        buffer.Delete();
    else if (name == "ctrl+bs")
        buffer.DeleteTo(buffer.WordStartBefore(buffer.Cursor()));
    else if (name == "ctrl+del")
        buffer.DeleteTo(buffer.WordEndAfter(buffer.Cursor()));
    else if (name == "undo")
        buffer.Undo();
    else if (name == "redo")
        buffer.Redo();
    else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

class TTextBufferTest : public QObject
{
    Q_OBJECT

private slots:
    // The text is set with the caret after it; then the steps.
    void editing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("anchor");
        const auto row = [](const char *name, const QString &start, const QStringList &steps,
                             const QString &text, int cursor, int anchor = -1) {
            QTest::newRow(name) << start << steps << text << cursor
                                << (anchor < 0 ? cursor : anchor);
        };
        // Whole characters: the caret and Delete step over clusters, Backspace
        // takes back one code point but never half a pair.
        row("Left over a letter with its accent", "a" + kAcute, {"left"}, "a" + kAcute, 1);
        row("Right over a letter with its accent", kAcute + "b", {"home", "right"}, kAcute + "b",
            2);
        row("Left over an emoji with its tone", "a" + kThumb + kTone, {"left"},
            "a" + kThumb + kTone, 1);
        row("Right over an emoji with its tone", kThumb + kTone + "b", {"home", "right"},
            kThumb + kTone + "b", 4);
        row("Left over a flag", "a" + kFlag, {"left"}, "a" + kFlag, 1);
        row("Shift+Left selects the whole cluster", "a" + kAcute, {"shift+left"}, "a" + kAcute, 1,
            3);
        row("Backspace takes the accent alone", "a" + kAcute, {"bs"}, "ae", 2);
        row("Backspace takes the tone alone", kThumb + kTone, {"bs"}, kThumb, 2);
        row("Backspace takes a pair whole", "a" + kThumb, {"bs"}, "a", 1);
        row("Delete takes a letter with its accent", kAcute + "b", {"home", "del"}, "b", 0);
        row("Delete takes an emoji with its tone", kThumb + kTone + "b", {"home", "del"}, "b", 0);
        row("Backspace at the start does nothing", "ab", {"home", "bs"}, "ab", 0);
        row("Delete at the end does nothing", "ab", {"del"}, "ab", 2);
        // Words.
        row("Ctrl+Backspace: the blanks, then the word", "12 34  ", {"ctrl+bs"}, "12 ", 3);
        row("Ctrl+Backspace from inside a word", "12 345", {"left", "ctrl+bs"}, "12 5", 3);
        row("Ctrl+Delete: the word, then the blanks", "12  34", {"home", "ctrl+del"}, "34", 0);
        row("Ctrl+Backspace after a sign takes the sign", "ab.", {"ctrl+bs"}, "ab", 2);
        row("Ctrl+Backspace takes a word longer than the window", "x " + QString(5000, u'a'),
            {"ctrl+bs"}, "x ", 2);
        row("Ctrl+Delete takes a word longer than the window", QString(5000, u'a') + " x",
            {"home", "ctrl+del"}, "x", 0);
        // Undo and redo.
        row("typing in a row is undone at once", "1", {"type 2", "type 3", "undo"}, "1", 1);
        row("Backspace in a row is undone at once", "1234", {"bs", "bs", "bs", "undo"}, "1234", 4);
        row("Delete in a row is undone at once", "1234", {"home", "del", "del", "undo"}, "1234", 0);
        row("typing then Backspace is one step", "1", {"type 23", "bs", "bs", "bs", "undo"}, "1",
            1);
        row("a caret move ends the run", "1", {"type 2", "left", "right", "type 3", "undo"}, "12",
            2);
        row("a paste is a step of its own", "1", {"type 2", "paste ab", "undo"}, "12", 2);
        row("undo brings back the selection typed over", "123", {"select 0 2", "type x", "undo"},
            "123", 2, 0);
        row("redo puts the step back with its caret", "1", {"type 23", "undo", "redo"}, "123", 3);
        // Typing, Delete and typing again make one step of two changes, the
        // second typed over what Delete took.
        row("redo leaves the caret where the step's last change left it", "1234",
            {"home", "right", "type x", "del", "type y", "undo", "redo"}, "1xy34", 3);
        row("a new edit leaves nothing to redo", "1", {"type 2", "undo", "type 3", "redo"}, "13",
            2);
        row("typing after an undo is a step of its own", "1",
            {"type 2", "left", "right", "type 3", "undo", "type 4", "undo"}, "12", 2);
        row("undo and redo over a cluster", "a", {"type " + kAcute, "bs", "undo", "redo"}, "ae", 2);
        row("several steps undone in order", "ab",
            {"home", "del", "end", "type c", "home", "type d", "undo", "undo", "undo"}, "ab", 0);
    }

    void editing()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, anchor);
        TTextBuffer buffer;
        buffer.SetText(start);
        for (const QString &step : steps)
            Play(buffer, step);
        QCOMPARE(buffer.Text(), text);
        QCOMPARE(buffer.Cursor(), cursor);
        QCOMPARE(buffer.Anchor(), anchor);
    }

    // The unit a double click selects.
    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("word");
        QTest::newRow("a word") << "12 34" << 4 << "34";
        QTest::newRow("the word's first character") << "12 34" << 3 << "34";
        QTest::newRow("blanks") << "12   34" << 3 << "   ";
        QTest::newRow("a sign") << "ab.cd" << 2 << ".";
        QTest::newRow("a word with an accent") << "x " + kAcute + "t y" << 2 << kAcute + "t";
        QTest::newRow("a word longer than the window")
            << "x " + QString(3000, u'b') + " y" << 1500 << QString(3000, u'b');
        // Long runs of letters and digits are crossed by a scan; the rules
        // still decide where the run meets anything else.
        QTest::newRow("letters and digits, one word")
            << "= " + QString(2000, u'я') + "2026" + QString(2000, u'b') + " =" << 3000
            << QString(2000, u'я') + "2026" + QString(2000, u'b');
        QTest::newRow("an apostrophe inside a long word")
            << QString(2000, u'b') + "'s end" << 10 << QString(2000, u'b') + "'s";
        QTest::newRow("a point inside a long number")
            << QString(2000, u'7') + ".5 end" << 1999 << QString(2000, u'7') + ".5";
        QTest::newRow("a long word running into ideographs")
            << QString(2000, u'b') + QString::fromUtf8("漢字") << 5 << QString(2000, u'b');
        QTest::newRow("an accent inside a long word")
            << "x " + QString(2000, u'b') + kAcute + QString(2000, u'c') + " y" << 3000
            << QString(2000, u'b') + kAcute + QString(2000, u'c');
        QTest::newRow("a long word, from its end")
            << QString(2000, u'b') + " y" << 1999 << QString(2000, u'b');
    }

    void wordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, word);
        TTextBuffer buffer;
        buffer.SetText(text);
        const auto [start, end] = buffer.WordAt(at);
        QCOMPARE(text.mid(start, end - start), word);
    }

    // Each edit tells what it changed, undo and redo included.
    void changesAreTold()
    {
        TTextBuffer buffer;
        buffer.SetText(QStringLiteral("abc"));
        QSignalSpy spy(&buffer, &TTextBuffer::TextChanged);
        buffer.Select(1, 2);
        buffer.Insert(QStringLiteral("XY"), TTextBuffer::TEdit::Typing);
        buffer.Undo();
        buffer.Backspace(); // over the selection that undo brought back
        QCOMPARE(spy.size(), 3);
        const auto told = [&spy](int i) {
            return QStringList{
                spy.at(i).at(0).toString(), spy.at(i).at(1).toString(), spy.at(i).at(2).toString()};
        };
        QCOMPARE(told(0), (QStringList{"1", "b", "XY"}));
        QCOMPARE(told(1), (QStringList{"1", "XY", "b"}));
        QCOMPARE(told(2), (QStringList{"1", "b", ""}));
        QCOMPARE(buffer.Text(), QStringLiteral("ac"));
    }

    void refusedEdits_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step :
            {"type x", "paste yz", "bs", "del", "ctrl+bs", "ctrl+del", "undo", "redo"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }

    // While the buffer is not editable, an edit of any kind leaves the text,
    // the caret, the selection and the history as they were, and says so;
    // once editable again the same edit goes through.
    void refusedEdits()
    {
        QFETCH(QString, step);
        TTextBuffer buffer;
        buffer.SetText(QStringLiteral("12 34"));
        Play(buffer, QStringLiteral("type 5"));
        Play(buffer, QStringLiteral("type 6"));
        Play(buffer, QStringLiteral("paste 7"));
        Play(buffer, QStringLiteral("undo"));
        Play(buffer, QStringLiteral("select 4 2"));
        bool editable = false;
        buffer.SetEditable([&editable] { return editable; });
        QSignalSpy told(&buffer, &TTextBuffer::TextChanged);
        const QString text = buffer.Text();
        Play(buffer, step);
        QCOMPARE(told.size(), 0);
        QCOMPARE(buffer.Text(), text);
        QCOMPARE(buffer.Cursor(), 2);
        QCOMPARE(buffer.Anchor(), 4);
        QCOMPARE(buffer.UndoSteps(), 1);
        QVERIFY(buffer.CanRedo());

        editable = true;
        Play(buffer, step);
        QVERIFY(buffer.Text() != text);
        QCOMPARE(told.size(), 1);
    }

    // The history forgets its oldest steps past either bound and keeps the
    // newest, however large.
    void historyIsBounded_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("kept");
        const auto most = static_cast<int>(TTextBuffer::kMostUndoSteps);
        QTest::newRow("small steps, by count") << most + 20 << qsizetype{1} << most;
        // Each step removes and inserts a whole text of `size` characters.
        const qsizetype quarter = TTextBuffer::kMostUndoChars / 8;
        QTest::newRow("large steps, by characters") << 6 << quarter << 4;
        QTest::newRow("one step beyond the bound is kept")
            << 2 << TTextBuffer::kMostUndoChars / 2 + 1 << 1;
    }

    void historyIsBounded()
    {
        QFETCH(int, steps);
        QFETCH(qsizetype, size);
        QFETCH(int, kept);
        TTextBuffer buffer;
        buffer.SetText(QString(size, u'0'));
        QStringList texts{buffer.Text()};
        for (int i = 1; i <= steps; ++i) {
            buffer.SelectAll();
            buffer.Insert(QString(size, QChar(u'0' + i % 10)), TTextBuffer::TEdit::Other);
            texts << buffer.Text();
        }
        QCOMPARE(buffer.UndoSteps(), kept);
        QVERIFY(buffer.HistoryChars() <= qMax(TTextBuffer::kMostUndoChars, 2 * size));
        while (buffer.Undo()) { }
        QCOMPARE(buffer.Text(), texts.at(steps - kept));
        QVERIFY(buffer.Redo());
        QCOMPARE(buffer.Text(), texts.at(steps - kept + 1));
    }

    // A megabyte edited here and there: the history holds what was typed and
    // deleted, not copies of the text, so every step is kept and undo goes
    // back to the very text that was set.
    void megabyteHistoryHoldsOnlyTheEdits()
    {
        QString start(kMegabyte, u'7');
        for (qsizetype i = 0; i < start.size(); i += 97)
            start[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
        TTextBuffer buffer;
        buffer.SetText(start);
        const int edits = static_cast<int>(TTextBuffer::kMostUndoSteps);
        for (int i = 0; i < edits; ++i) {
            buffer.MoveCursor(qsizetype{i} * 10007 % kMegabyte, false);
            if (i % 2)
                buffer.Delete();
            else
                buffer.Insert(QStringLiteral("x%1").arg(i), TTextBuffer::TEdit::Typing);
        }
        QCOMPARE(buffer.UndoSteps(), edits);
        const qsizetype held = buffer.HistoryChars() * qsizetype{sizeof(QChar)};
        const qsizetype copies = qsizetype{edits} * start.size() * qsizetype{sizeof(QChar)};
        qInfo("%d edits on 1 MiB: the history holds %lld bytes of text; a copy for each step "
              "would hold %lld",
            edits, static_cast<long long>(held), static_cast<long long>(copies));
        QVERIFY2(held < 1024, qPrintable(QString::number(held)));
        for (int i = 0; i < edits; ++i)
            QVERIFY(buffer.Undo());
        QVERIFY(!buffer.CanUndo());
        QVERIFY(buffer.Text() == start);
    }

    // The caret steps through a megabyte without looking at all of it, and a
    // word of a megabyte is crossed by a plain scan: each takes far less than
    // one pass of the word rules over the text.
    void megabyteStepsLookNearby()
    {
        TTextBuffer buffer;
        const QString text = QString(kMegabyte, u'a') + " " + QString(kMegabyte, u'b');
        buffer.SetText(text);
        buffer.MoveCursor(kMegabyte / 2, false);
        QElapsedTimer timer;
        timer.start();
        qsizetype position = buffer.Cursor();
        for (int i = 0; i < 1000; ++i)
            position = buffer.NextCharacter(position);
        const qint64 steps = timer.nsecsElapsed();
        QCOMPARE(position, kMegabyte / 2 + 1000);
        timer.restart();
        const auto [start, end] = buffer.WordAt(position);
        const qint64 word = timer.nsecsElapsed();
        QCOMPARE(start, 0);
        QCOMPARE(end, kMegabyte);
        timer.restart();
        QTextBoundaryFinder pass(QTextBoundaryFinder::Word, text);
        QCOMPARE(pass.toNextBoundary(), kMegabyte);
        const qint64 onePass = timer.nsecsElapsed();
        qInfo(
            "1000 steps: %.2f ms; the megabyte word: %.2f ms; one pass of the word rules: %.2f ms",
            double(steps) / 1e6, double(word) / 1e6, double(onePass) / 1e6);
        // Sanitizers slow this code and not the toolkit's: there the times are
        // only shown.
        if (kSanitizedBuild)
            return;
        QVERIFY2(
            steps < onePass, qPrintable(QStringLiteral("%1 vs %2 ns").arg(steps).arg(onePass)));
        QVERIFY2(word < onePass, qPrintable(QStringLiteral("%1 vs %2 ns").arg(word).arg(onePass)));
    }
};

QTEST_GUILESS_MAIN(TTextBufferTest)
#include "TextBufferTest.moc"
