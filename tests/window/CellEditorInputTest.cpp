// Input that reaches the days editor other than by its keys: an input
// method composing and committing, and a screen reader reading the text, the
// caret and the selection, and editing them.

#include "CellEditorFixture.h"
#include "TWindowTestMain.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

} // namespace

class TCellEditorInputTest : public TCellEditorFixture
{
    Q_OBJECT

private slots:
    void init() { OpenOnTheCell(); }

    void cleanup() { CloseForm(); }

    // What an input method composes shows at the caret, in its formats,
    // but stays out of the text and the cell until it is committed; then it
    // shows as the same text typed. Composing over a selection takes the
    // selection out at once, as the first key typed would.
    void composedTextShowsAtTheCaret_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("looksCommitted");
        QTest::addColumn<bool>("overSelection");
        QTest::newRow("plain, the caret after it") << "plain" << true << false;
        QTest::newRow("underlined") << "underlined" << false << false;
        QTest::newRow("the caret inside it") << "caret inside" << false << false;
        QTest::newRow("the caret hidden") << "caret hidden" << false << false;
        QTest::newRow("plain, over the text selected") << "plain" << true << true;
        QTest::newRow("underlined, over the text selected") << "underlined" << false << true;
    }

    void composedTextShowsAtTheCaret()
    {
        QFETCH(QString, kind);
        QFETCH(bool, looksCommitted);
        QFETCH(bool, overSelection);
        // A steady caret, so that the two pictures compared differ only by
        // what was composed.
        QStyleHints *hints = QGuiApplication::styleHints();
        const auto restore = qScopeGuard(
            [hints, saved = hints->cursorFlashTime()] { hints->setCursorFlashTime(saved); });
        hints->setCursorFlashTime(0);
        // Bound to the cell, the text is all selected.
        form_->SetCell(Table::stg_dni, 2, 1, u"12");
        if (!overSelection)
            Play("Left");
        QCOMPARE(Editor()->hasSelectedText(), overSelection);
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
        const QString kept = overSelection ? QString() : QStringLiteral("12");
        QCOMPARE(Editor()->text(), kept);
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), kept);
        QCOMPARE(edited.size(), overSelection ? 1 : 0);

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ЖЖ"));
        QCoreApplication::sendEvent(Editor(), &commit);
        const QString committed = overSelection ? QStringLiteral("ЖЖ") : QStringLiteral("1ЖЖ2");
        QCOMPARE(Editor()->text(), committed);
        QCOMPARE(Editor()->cursorPosition(), overSelection ? 2 : 3);
        QCOMPARE(QString::fromStdU16String(form_->GetCell(Table::stg_dni, 2, 1)), committed);
        QCOMPARE(edited.size(), overSelection ? 2 : 1);
        QCOMPARE(Editor()->grab().toImage() == composing, looksCommitted);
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

    // A screen reader finds each character it is shown where it is drawn,
    // and the character under a point, also in a text too long for the cell
    // whichever part of it is in view; a character out of view has no place.
    void accessibleCharactersAreWhereTheyShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        const QString longText = QStringLiteral("1234567890 abcdefghij 1234567890");
        QTest::newRow("a short text") << "12 34" << QStringList{};
        QTest::newRow("a long text, its end in view") << longText << QStringList{};
        QTest::newRow("a long text, its start in view") << longText << QStringList{"Left", "Home"};
        QTest::newRow("a long text, its middle in view")
            << longText << QStringList{"Left", "Home"} + QStringList(15, QStringLiteral("Right"));
    }

    void accessibleCharactersAreWhereTheyShow()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        form_->SetCell(Table::stg_dni, 2, 1, text.toStdU16String());
        for (const QString &step : steps)
            Play(step);
        QAccessibleTextInterface *reader = TextInterface();
        QVERIFY(reader);
        const QPoint origin = Editor()->mapToGlobal(QPoint(0, 0));
        const QRect editor(origin, Editor()->size());
        int shown = 0;
        for (int i = 0; i < text.size(); ++i) {
            const QRect character = reader->characterRect(i);
            if (character.isEmpty())
                continue;
            ++shown;
            const QPoint inside(character.left() + 1, character.center().y());
            if (editor.contains(inside))
                QCOMPARE(reader->offsetAtPoint(inside), i);
        }
        QVERIFY2(shown >= 5, qPrintable(QString::number(shown)));
        // The caret is drawn against the character before it, or at the
        // start of the first.
        const int caretX
            = Editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + origin.x();
        const int at = Editor()->cursorPosition();
        const int edge
            = at > 0 ? reader->characterRect(at - 1).right() + 1 : reader->characterRect(0).left();
        QVERIFY2(
            qAbs(edge - caretX) <= 1, qPrintable(QStringLiteral("%1 %2").arg(edge).arg(caretX)));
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
};

TULVO_WINDOW_TEST_MAIN(TCellEditorInputTest)
#include "CellEditorInputTest.moc"
