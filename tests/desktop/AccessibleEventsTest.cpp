// What a screen reader is told as the window changes: each event the
// controls send, with the place and the range it names. The toolkit sends
// them only while an assistive technology listens, which on the offscreen
// platform none ever does; so this runs on X11 beside a private
// accessibility bus (on-atspi-bus.sh), and hears them in place of the bus.

#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TShownFormTest.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

namespace {

QStringList heard;

QString CellPlace(QAccessibleInterface *node)
{
    QAccessibleTableCellInterface *cell = node ? node->tableCellInterface() : nullptr;
    if (!cell)
        return QStringLiteral("?");
    return QStringLiteral("%1,%2").arg(cell->columnIndex()).arg(cell->rowIndex());
}

// One line for each event of the kinds the form's own controls send; the
// toolkit's own (focus on widgets, names, states) are left out.
void Listen(QAccessibleEvent *event)
{
    const QString object = event->object() ? event->object()->objectName() : QString();
    switch (event->type()) {
    case QAccessible::Alert:
        heard << QStringLiteral("alert ") + object;
        break;
    case QAccessible::TextCaretMoved:
        heard << QStringLiteral("caret %1")
                     .arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        heard << QStringLiteral("selection %1 %2")
                     .arg(selection->selectionStart())
                     .arg(selection->selectionEnd());
        break;
    }
    case QAccessible::TextInserted: {
        auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        heard << QStringLiteral("insert %1 %2")
                     .arg(inserted->changePosition())
                     .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        heard << QStringLiteral("remove %1 %2")
                     .arg(removed->changePosition())
                     .arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        heard << QStringLiteral("update %1 %2 %3")
                     .arg(updated->changePosition())
                     .arg(updated->textRemoved(), updated->textInserted());
        break;
    }
    case QAccessible::Focus:
        // A grid's cell has no object of its own.
        if (!event->object())
            heard << QStringLiteral("focus ") + CellPlace(event->accessibleInterface());
        break;
    case QAccessible::NameChanged:
        if (!event->object())
            heard << QStringLiteral("name ") + CellPlace(event->accessibleInterface());
        break;
    case QAccessible::Selection:
        heard << QStringLiteral("cells selected in ") + object;
        break;
    case QAccessible::TableModelChanged: {
        auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
        heard << QStringLiteral("cells changed in %1: rows %2-%3, columns %4-%5")
                     .arg(object)
                     .arg(change->firstRow())
                     .arg(change->lastRow())
                     .arg(change->firstColumn())
                     .arg(change->lastColumn());
        break;
    }
    default:
        break;
    }
}

} // namespace

class TAccessibleEventsTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The bridge is switched on once it has found the bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(Listen);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // A red label is spoken when it comes into view, once: a refusal that
    // finds it shown already says nothing more, and a start over hides it
    // without a word.
    void errorLabelsAlertWhenTheyAppear_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("a rate refused")
            << QStringList{"rate 999999", "bbt_zar"} << QStringList{"alert lbl_errozarp"};
        QTest::newRow("the rate refused again while its label shows") << QStringList{
            "rate 999999", "bbt_zar", "bbt_zar"} << QStringList{"alert lbl_errozarp"};
        QTest::newRow("refused again after a start over")
            << QStringList{"rate 999999", "bbt_zar", "new", "rate 999999", "bbt_zar"}
            << QStringList{"alert lbl_errozarp", "alert lbl_errozarp"};
        QTest::newRow("a rate taken") << QStringList{"rate 10", "bbt_zar"} << QStringList{};
        QTest::newRow("the answers refused: nothing entered")
            << QStringList{"bbt_zarplata"} << QStringList{"alert lbl_errror"};
        QTest::newRow("a tax rate refused")
            << QStringList{"tax 9999", "bbt_nal"} << QStringList{"alert lbl_erronalog"};
        // A reader may press a button of a page out of view; the label comes
        // into view with its page, not before.
        QTest::newRow("refused by a reader's press while another page shows") << QStringList{
            "rate 999999", "tab 0", "press bbt_zar", "shown lbl_errozarp"} << QStringList{};
    }

    void errorLabelsAlertWhenTheyAppear()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, alerts);
        heard.clear();
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            if (words[0] == u"rate" || words[0] == u"tax") {
                const bool tax = words[0] == u"tax";
                driver_->ClickTab(tax ? 2 : 1);
                driver_->Click(tax ? "edt_nalog" : "edt_zarpl");
                driver_->Key(Qt::Key_A, Qt::ControlModifier);
                driver_->Type(words[1]);
            } else if (words[0] == u"new") {
                QVERIFY(driver_->ChooseMenu("N1", "m_new"));
            } else if (words[0] == u"tab") {
                driver_->ClickTab(words[1].toInt());
            } else if (words[0] == u"press") {
                QAccessibleInterface *button
                    = QAccessible::queryAccessibleInterface(driver_->Find(qPrintable(words[1])));
                QVERIFY(button && button->actionInterface());
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else if (words[0] == u"shown") {
                QVERIFY(!driver_->Find(qPrintable(words[1]))->isHidden());
            } else {
                driver_->ClickTab(words[0] == u"bbt_nal" ? 2 : 1);
                driver_->Click(qPrintable(words[0]));
            }
        }
        QCOMPARE(heard.filter(QStringLiteral("alert ")), alerts);
    }

    // The days editor tells each change of its text with where it is and
    // what it was, and where the caret and the selection are after each key.
    // The cell is bound holding "12 34", all of it selected.
    void daysEditorTellsPlacesAndRanges_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selection"); // "-1 -1": none
        QTest::newRow("Left ends the selection")
            << QStringList{"Left"} << QStringList{} << 4 << "-1 -1";
        QTest::newRow("Shift+Left selects the character before")
            << QStringList{"Left", "shift+Left"} << QStringList{} << 3 << "3 4";
        QTest::newRow("Shift+Home selects back to the start")
            << QStringList{"Left", "shift+Home"} << QStringList{} << 0 << "0 4";
        QTest::newRow("typing over a selection") << QStringList{"Left", "shift+Left", "type 7"}
                                                 << QStringList{"update 3 3 7"} << 4 << "-1 -1";
        QTest::newRow("Backspace, then undo")
            << QStringList{"Home", "Right", "Backspace", "ctrl+Z"}
            << QStringList{"remove 0 1", "insert 0 1"} << 1 << "-1 -1";
    }

    void daysEditorTellsPlacesAndRanges()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, changes);
        QFETCH(int, caret);
        QFETCH(QString, selection);
        driver_->ClickCell("stg_dni", 2, 1);
        form_->SetCell(Table::stg_dni, 2, 1, u"12 34");
        TCellEditor *editor = driver_->Find<TDaysGrid>("stg_dni")->Editor();
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->selectedText(), QStringLiteral("12 34"));
        heard.clear();
        for (const QString &step : steps) {
            if (step.startsWith(u"type "))
                driver_->Type(step.mid(5));
            else
                driver_->Key(KeyNamed(step.section(u'+', -1)),
                    step.startsWith(u"shift+")      ? Qt::ShiftModifier
                        : step.startsWith(u"ctrl+") ? Qt::ControlModifier
                                                    : Qt::NoModifier);
        }
        const QStringList text
            = heard.filter(QRegularExpression(QStringLiteral("^(insert|remove|update) ")));
        QCOMPARE(text, changes);
        const QStringList carets = heard.filter(QRegularExpression(QStringLiteral("^caret ")));
        QVERIFY(!carets.isEmpty());
        QCOMPARE(carets.last(), QStringLiteral("caret %1").arg(caret));
        QCOMPARE(editor->cursorPosition(), caret);
        const QStringList selections
            = heard.filter(QRegularExpression(QStringLiteral("^selection ")));
        QVERIFY(!selections.isEmpty());
        QCOMPARE(selections.last(), QStringLiteral("selection ") + selection);
    }

    // A grid tells which cell the focus moved to, that its block changed,
    // and which cell the program wrote. The focus starts on cell (4, 2). In
    // the days table it is in the editor, which goes with the current cell:
    // no cell of the table takes it.
    void gridTellsPlacesAndRanges_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("told");
        const QString selected = QStringLiteral("cells selected in stg_nalog");
        QTest::newRow("Right moves the focus to the next cell")
            << "stg_nalog" << QStringList{"Right"} << QStringList{"focus 5,2", selected};
        QTest::newRow("Shift+Up stretches the block upwards")
            << "stg_nalog" << QStringList{"shift+Up"} << QStringList{"focus 4,1", selected};
        QTest::newRow("Up at the top row moves nothing")
            << "stg_nalog" << QStringList{"Up", "Up"} << QStringList{"focus 4,1", selected};
        QTest::newRow("a cell written by the program")
            << "stg_nalog" << QStringList{"write"}
            << QStringList{"name 7,1", "cells changed in stg_nalog: rows 1-1, columns 7-7"};
        QTest::newRow("the days table: Up moves the editor, no cell takes the focus")
            << "stg_dni" << QStringList{"Up"} << QStringList{"cells selected in stg_dni"};
    }

    void gridTellsPlacesAndRanges()
    {
        QFETCH(QString, grid);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, told);
        const bool days = grid == QLatin1String("stg_dni");
        driver_->ClickTab(days ? 0 : 2);
        driver_->ClickCell(qPrintable(grid), 4, 2);
        heard.clear();
        for (const QString &step : steps) {
            if (step == u"write")
                form_->SetCell(Table::stg_nalog, 7, 1, u"5");
            else
                driver_->Key(KeyNamed(step.section(u'+', -1)),
                    step.startsWith(u"shift+") ? Qt::ShiftModifier : Qt::NoModifier);
        }
        // What the days editor tells of its own text is the table above's.
        QCOMPARE(heard.filter(QRegularExpression(QStringLiteral("^(focus|name|cells) "))), told);
    }

private:
    static Qt::Key KeyNamed(const QString &name)
    {
        static const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
            {"Up", Qt::Key_Up}, {"Home", Qt::Key_Home}, {"Backspace", Qt::Key_Backspace},
            {"Z", Qt::Key_Z}};
        return keys.value(name);
    }
};

TULVO_WINDOW_TEST_MAIN(TAccessibleEventsTest)
#include "AccessibleEventsTest.moc"
