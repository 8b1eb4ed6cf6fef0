// The whole exercise done by clicks and typing in the window, checked
// against the same steps run on the in-memory sheet; the fields' limits;
// start over and exit from the menu.

#include "ExercisePass.h"
#include "MemorySheet.h"
#include "TCaptionButton.h"
#include "TCellEditor.h"
#include "TFixedGrid.h"
#include "TShownFormTest.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TExerciseTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    void fullPass()
    {
        // Days: a click on the first cell, then each text typed and Right
        // (or, at the end of the first row, Down and Home) to the next.
        driver_->ClickCell("stg_dni", 1, 1);
        TypePassDays(*driver_);

        driver_->ClickTab(1);
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("250"));
        driver_->Click("bbt_zar");
        driver_->Click("bbt_zarplata");

        driver_->ClickTab(2);
        driver_->Click("edt_nalog");
        driver_->Type(QStringLiteral("13"));
        driver_->Click("bbt_nal");
        driver_->Click("bbt_ost");

        TMemorySheet expected;
        expected.FormCreate();
        PlayPass(expected, u"250", u"13");
        QCOMPARE(SheetState(*form_), SheetState(expected));

        // A few answers worked out by hand.
        QCOMPARE(form_->GetCell(Table::stg_zarplata, 2, 2), u"3000"); // «12abc» × 250
        QCOMPARE(form_->GetCell(Table::stg_zarplata, 3, 2), u"-1250"); // −5 × 250
        QCOMPARE(form_->GetFieldText(Field::edt_zar1), u"5750"); // 23 × 250
        QCOMPARE(form_->GetFieldText(Field::edt_srzar1), u"4300"); // 172 × 250 / 10
        QCOMPARE(form_->GetCell(Table::stg_nalog, 1, 1), u"682"); // 5250 × 13 % = 682.5
        QCOMPARE(form_->GetFieldText(Field::edt_nnal1), u"0");
        QCOMPARE(form_->GetCell(Table::stg_number, 0, 0), u"6");
        QCOMPARE(form_->GetFieldText(Field::edt_nnal2), u"-162"); // −1250 × 13 % = −162.5
        QCOMPARE(form_->GetCell(Table::stg_number, 0, 1), u"3");
        QVERIFY(!form_->IsPageEnabled(Page::ts_2));
        QVERIFY(!form_->IsPageEnabled(Page::ts_3));

        // Start over from the menu gives the state after start-up back, on
        // the page in view.
        QVERIFY(driver_->ChooseMenu("N1", "m_new"));
        TMemorySheet fresh;
        fresh.FormCreate();
        QCOMPARE(SheetState(*form_), SheetState(fresh));
        QCOMPARE(driver_->PageInView(), 2);
    }

    // Only the days table can be typed into: a click on a cell of another
    // table makes it the current cell and opens no editor; Shift and the
    // arrows select a block.
    void otherTablesOpenNoEditor_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("stg_zarplata") << 1 << "stg_zarplata" << QPoint(4, 2);
        QTest::newRow("stg_nalog") << 2 << "stg_nalog" << QPoint(7, 1);
        QTest::newRow("stg_number") << 2 << "stg_number" << QPoint(0, 1);
    }

    void otherTablesOpenNoEditor()
    {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QPoint, cell);
        driver_->ClickTab(page);
        auto *table = driver_->Find<TFixedGrid>(qPrintable(grid));
        driver_->ClickCell(qPrintable(grid), cell.x(), cell.y());
        QCOMPARE(table->CurrentCell(), cell);
        QCOMPARE(driver_->Focus(), table);
        QVERIFY(table->findChildren<QLineEdit *>().isEmpty());
        QVERIFY(table->findChildren<TCellEditor *>().isEmpty());
        driver_->Type(QStringLiteral("5"));
        QCOMPARE(form_->GetCell(static_cast<Table>(table->objectName() == "stg_zarplata" ? 1
                                        : table->objectName() == "stg_nalog"             ? 2
                                                                                         : 3),
                     cell.x(), cell.y()),
            u"");
        driver_->Key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(table->Selection(), QRect(cell, cell + QPoint(1, 0)));
        driver_->ClickCell(qPrintable(grid), 0, 0); // a header, where there is one
        QCOMPARE(table->CurrentCell(), table->FixedRows() ? cell + QPoint(1, 0) : QPoint(0, 0));
    }

    // In a selected block the current cell is drawn plain, with the focus
    // frame, only while its table has the focus; once the focus has gone to
    // another control it is highlighted with the rest of the block.
    void currentCellOfABlock_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("focusTo"); // empty: the table keeps the focus
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("stg_zarplata, focused") << 1 << "stg_zarplata"
                                               << "" << false;
        QTest::newRow("stg_zarplata, the focus on the rate") << 1 << "stg_zarplata"
                                                             << "edt_zarpl" << true;
        QTest::newRow("stg_nalog, focused") << 2 << "stg_nalog"
                                            << "" << false;
        QTest::newRow("stg_nalog, the focus on a button") << 2 << "stg_nalog"
                                                          << "bbt_ost" << true;
        QTest::newRow("stg_number, the focus on the tax rate") << 2 << "stg_number"
                                                               << "edt_nalog" << true;
    }

    void currentCellOfABlock()
    {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, focusTo);
        QFETCH(bool, highlighted);
        driver_->ClickTab(page);
        auto *table = driver_->Find<TFixedGrid>(qPrintable(grid));
        // A block of two rows whose current cell is at its top left.
        const int top = table->FixedRows();
        driver_->ClickCell(qPrintable(grid), 5, top + 1);
        driver_->ClickCell(qPrintable(grid), 3, top, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(table->Selection(), QRect(QPoint(3, top), QPoint(5, top + 1)));
        const QPoint current = table->CurrentCell();
        QCOMPARE(current, QPoint(3, top));
        if (!focusTo.isEmpty())
            driver_->Find(qPrintable(focusTo))->setFocus(Qt::TabFocusReason);
        QCOMPARE(driver_->Focus() == table, focusTo.isEmpty());
        const QImage image = table->grab().toImage();
        const auto colour = [&](int col, int row) {
            return image.pixelColor(table->CellRect(col, row).center());
        };
        const QColor highlight = table->palette().color(QPalette::Highlight);
        const QColor base = table->palette().color(QPalette::Base);
        QCOMPARE(colour(current.x(), current.y()), highlighted ? highlight : base);
        QCOMPARE(colour(4, top), highlight);
        QCOMPARE(colour(3, top + 1), highlight);
        QCOMPARE(colour(6, top), base);
    }

    void rateLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("edt_zarpl: six characters") << "edt_zarpl"
                                                   << "999999"
                                                   << "999999";
        QTest::newRow("edt_zarpl: the seventh is refused") << "edt_zarpl"
                                                           << "1234567"
                                                           << "123456";
        QTest::newRow("edt_nalog: four characters") << "edt_nalog"
                                                    << "1667"
                                                    << "1667";
        QTest::newRow("edt_nalog: the fifth is refused") << "edt_nalog"
                                                         << "12345"
                                                         << "1234";
        QTest::newRow("answer fields are read-only") << "edt_zar1"
                                                     << "12"
                                                     << "";
    }

    void rateLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        driver_->ClickTab(field == QLatin1String("edt_nalog") ? 2 : 1);
        auto *edit = driver_->Find<QLineEdit>(qPrintable(field));
        driver_->Click(edit);
        driver_->Type(typed);
        QCOMPARE(edit->text(), kept);
    }

    // A megabyte pasted into a rate field keeps only what fits.
    void hugePasteIsCut()
    {
        driver_->ClickTab(1);
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QString(1 << 20, u'9'));
        driver_->Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form_->GetFieldText(Field::edt_zarpl), u"199999");
    }

    void pasteKeepsThePastedStart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("select"); // the key pressed after typing
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("edt_nalog: over the whole text, the paste ending like it") << "edt_nalog"
                                                                                  << "867"
                                                                                  << "Ctrl+A"
                                                                                  << "x0a5B01907"
                                                                                  << "x0a5";
        QTest::newRow("edt_nalog: over the whole text, the paste beginning like it") << "edt_nalog"
                                                                                     << "1234"
                                                                                     << "Ctrl+A"
                                                                                     << "1299"
                                                                                     << "1299";
        QTest::newRow("edt_nalog: after the caret") << "edt_nalog"
                                                    << "12"
                                                    << "End"
                                                    << "3456"
                                                    << "1234";
        QTest::newRow("edt_nalog: over a selection made backwards") << "edt_nalog"
                                                                    << "1234"
                                                                    << "Shift+Home"
                                                                    << "99934"
                                                                    << "9993";
        QTest::newRow("edt_zarpl: over the whole text, the paste ending like it") << "edt_zarpl"
                                                                                  << "250"
                                                                                  << "Ctrl+A"
                                                                                  << "12345250"
                                                                                  << "123452";
        QTest::newRow("edt_zarpl: before the old text") << "edt_zarpl"
                                                        << "1212"
                                                        << "Home"
                                                        << "12x"
                                                        << "121212";
    }

    // The field keeps the start of what is pasted, whatever the text it
    // replaces happens to share with it, and wherever the caret stands.
    void pasteKeepsThePastedStart()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, select);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        driver_->ClickTab(field == QLatin1String("edt_nalog") ? 2 : 1);
        auto *edit = driver_->Find<QLineEdit>(qPrintable(field));
        driver_->Click(edit);
        driver_->Type(typed);
        const QKeyCombination key = QKeySequence::fromString(select)[0];
        driver_->Key(key.key(), key.keyboardModifiers());
        QGuiApplication::clipboard()->setText(pasted);
        driver_->Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), kept);
    }

    // The limits bind the user: the program's texts are kept whole, and a
    // field already past its limit takes no more typing.
    void programTextsAreNotCut()
    {
        form_->SetFieldText(Field::edt_nalog, u"123456789");
        QCOMPARE(form_->GetFieldText(Field::edt_nalog), u"123456789");
        driver_->ClickTab(2);
        driver_->Click("edt_nalog");
        driver_->Key(Qt::Key_End);
        driver_->Type(QStringLiteral("0"));
        QCOMPARE(form_->GetFieldText(Field::edt_nalog), u"123456789");
        driver_->Key(Qt::Key_Backspace);
        QCOMPARE(form_->GetFieldText(Field::edt_nalog), u"12345678");
        form_->SetFieldText(Field::edt_zar1, u"5");
        QCOMPARE(form_->GetFieldText(Field::edt_zar1), u"5");
    }

    // An answer can be selected and copied, though not changed.
    void answersCanBeCopied()
    {
        form_->SetFieldText(Field::edt_zar2, u"4321");
        driver_->ClickTab(1);
        driver_->Click("edt_zar2");
        driver_->Key(Qt::Key_A, Qt::ControlModifier);
        driver_->Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4321"));
        driver_->Key(Qt::Key_Delete);
        QCOMPARE(form_->GetFieldText(Field::edt_zar2), u"4321");
    }

    void tooHighRateShowsTheRedLabel()
    {
        driver_->ClickTab(1);
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("999999"));
        driver_->Key(Qt::Key_Tab); // from the rate to the answer button
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        driver_->Click("bbt_zar");
        QVERIFY(form_->IsLabelVisible(Label::lbl_errozarp));
        QVERIFY(driver_->Find("lbl_errozarp")->isVisible());
        QVERIFY(form_->IsPageEnabled(Page::ts_2));
    }

    // Space and Enter press the focused button.
    void keysPressButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void keysPressButtons()
    {
        QFETCH(int, key);
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(driver_->FocusName(), QStringLiteral("bbt_dnirand"));
        driver_->Key(static_cast<Qt::Key>(key));
        QVERIFY(!form_->IsPageEnabled(Page::ts_1));
        QVERIFY(!form_->GetCell(Table::stg_dni, 10, 2).empty());
    }

    // A key held on the focused button presses it once, however often the
    // keyboard repeats the key before it is let go.
    void heldKeyPressesOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space held") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter held") << int(Qt::Key_Return) << "\r";
        QTest::newRow("keypad Enter held") << int(Qt::Key_Enter) << "\r";
    }

    void heldKeyPressesOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        driver_->ClickTab(1);
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("10"));
        auto *button = driver_->Find<TCaptionButton>("bbt_zar");
        button->setFocus(Qt::TabFocusReason);
        QSignalSpy fired(button, &TCaptionButton::Fired);
        QWindow *window = form_->windowHandle();
        // A keyboard repeats a held key as a release and a press, both marked
        // as repeats, until the key is let go.
        QTest::simulateEvent(window, true, key, Qt::NoModifier, text, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QTest::simulateEvent(window, false, key, Qt::NoModifier, text, true);
            QTest::simulateEvent(window, true, key, Qt::NoModifier, text, true);
        }
        QTest::simulateEvent(window, false, key, Qt::NoModifier, text, false);
        QCOMPARE(fired.size(), 1);
        QVERIFY(!form_->GetCell(Table::stg_zarplata, 10, 2).empty());
    }

    // "ВЫХОД" and the window manager's close request (the close button,
    // Alt+F4) end the event loop at once, with exit code 0.
    void closingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Файл > ВЫХОД") << true;
        QTest::newRow("close request") << false;
    }

    void closingEndsTheProgram()
    {
        QFETCH(bool, fromMenu);
        const int code = TWindowDriver::RunEventLoop([&] {
            if (fromMenu)
                QVERIFY(driver_->ChooseMenu("N2", "m_exit"));
            else
                form_->windowHandle()->close();
        });
        QCOMPARE(code, 0);
        QVERIFY(!form_->isVisible());
    }
};

TULVO_WINDOW_TEST_MAIN(TExerciseTest)
#include "ExerciseTest.moc"
