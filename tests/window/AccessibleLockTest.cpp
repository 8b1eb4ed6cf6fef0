// What an assistive technology may do with the form's buttons and fields:
// exactly what the mouse and the keyboard may. A locked page takes nothing,
// a disabled button cannot be pressed, an answer field cannot be changed,
// and a rate typed by a client is cut to the limit as typing would cut it.

#include "SheetElements.h"
#include "TCellEditor.h"
#include "TDaysGrid.h"
#include "TShownFormTest.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// How far the form has been taken through the exercise before a row acts.
enum class TStage {
    // The stages are not a ladder: TaxLocked is reached straight from a new form, without the fill
    // or the salary steps. A row therefore names the stage that puts its own control in the wanted
    // state.
    Open, // nothing done
    DaysFilled, // the random fill: ts_1 locked, its button disabled
    SalaryLocked, // days filled, a rate of 10, salaries and answers: ts_2 locked
    TaxLocked, // the tax answer refused with nothing entered: ts_3 locked
};

// Fields the program fills in and a person may only read. textChange_data crosses these six with
// three stages and three kinds of edit, which makes 54 rows, each expecting a refusal.
const Field kAnswers[] = {Field::edt_zar1, Field::edt_zar2, Field::edt_srzar1, Field::edt_srzar2,
    Field::edt_nnal1, Field::edt_nnal2};

} // namespace

// A row has three steps: Reach takes the form to a stage by mouse and keyboard, an interface from
// Node acts as a client would, and the result is read back through form_, driver_ or Snapshot.
// Reach does nothing for TStage::Open, so a row depends on finding the form fresh when it starts.
class TAccessibleLockTest : public TShownFormTest
{
    Q_OBJECT

private slots:
    // The whole story through the accessibility channel alone: a rate set
    // and the salaries computed on the open page, then nothing more once the
    // answers have locked it.
    void salaryPageThroughAccessibility()
    {
        // The days have to be there first, because the salaries checked below are days times rate.
        driver_->Click("bbt_dnirand");
        driver_->ClickTab(1);
        // The interface is fetched once and used again after the lock, as a client that holds on
        // to it would do.
        QAccessibleInterface *rate = Node("edt_zarpl");
        // QLineEdit sends textEdited for a person's edit and not for a plain setText by the
        // program, so a count of 1 shows that the client's text went in as typing does.
        QSignalSpy edited(driver_->Find<QLineEdit>("edt_zarpl"), &QLineEdit::textEdited);
        rate->setText(QAccessible::Value, QStringLiteral("20"));
        QCOMPARE(form_->GetFieldText(Field::edt_zarpl), u"20");
        QCOMPARE(edited.size(), 1);
        Node("bbt_zar")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Row and column 0 hold the headers, so employees run from 1 to 10 and departments from 1
        // to 2. With the rate of 20, a cell of 15 days has to give 300.
        for (int e = 1; e <= 10; ++e)
            for (int d = 1; d <= 2; ++d)
                QCOMPARE(Number(Table::stg_zarplata, e, d), Number(Table::stg_dni, e, d) * 20);
        Node("bbt_zarplata")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // The answers were accepted: the page is locked and the error label stays hidden. What
        // follows relies on this lock.
        QVERIFY(!form_->IsPageEnabled(Page::ts_2));
        QVERIFY(!form_->IsLabelVisible(Label::lbl_errror));

        // Taken after the press that locked the page, so that the changes made by that press do
        // not count against the refused actions.
        const QString before = Snapshot();
        // A rate other than 20 is needed here: had it been let through, both the field and the
        // recomputed salaries would differ from the snapshot.
        rate->setText(QAccessible::Value, QStringLiteral("30"));
        Node("bbt_zar")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form_->GetFieldText(Field::edt_zarpl), u"20");
        // Still the one signal from the first rate, so the refused text was not even reported as
        // an edit.
        QCOMPARE(edited.size(), 1);
        QCOMPARE(Snapshot(), before);
    }

    void stateReported_data()
    {
        // The stage travels through the table as an int and is cast back before it goes to Reach.
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("takesInput");
        QTest::addColumn<bool>("readOnly");
        const auto row
            = [](const char *name, TStage stage, const char *control, bool takes, bool readOnly) {
                  QTest::newRow(name) << int(stage) << control << takes << readOnly;
              };
        row("rate on the open page", TStage::Open, "edt_zarpl", true, false);
        row("salary button on the open page", TStage::Open, "bbt_zar", true, false);
        row("fill button on the open page", TStage::Open, "bbt_dnirand", true, false);
        // Taking input and being read-only are separate here: an answer on an open page can have
        // the focus but cannot be changed.
        row("answer on the open page", TStage::Open, "edt_zar1", true, true);
        row("fill button disabled by the fill", TStage::DaysFilled, "bbt_dnirand", false, false);
        // A lock disables the rate and does not turn it read-only, so readOnly stays false.
        row("rate on the locked page", TStage::SalaryLocked, "edt_zarpl", false, false);
        row("salary button on the locked page", TStage::SalaryLocked, "bbt_zar", false, false);
        row("answer button on the locked page", TStage::SalaryLocked, "bbt_zarplata", false, false);
        // Both hold at once: the lock disables the answer, and it remains read-only as it was on
        // the open page.
        row("answer on the locked page", TStage::SalaryLocked, "edt_srzar2", false, true);
        row("tax rate on the locked page", TStage::TaxLocked, "edt_nalog", false, false);
        row("tax button on the locked page", TStage::TaxLocked, "bbt_nal", false, false);
        // Locks go page by page: with ts_2 locked, the tax button on ts_3 still takes input.
        row("tax button, another page locked", TStage::SalaryLocked, "bbt_nal", true, false);
    }

    // Enabled and focusable, as a client reads them, only while the control
    // takes input; the buttons' and fields' own look is PageLockTest's.
    void stateReported()
    {
        QFETCH(int, stage);
        QFETCH(QString, control);
        QFETCH(bool, takesInput);
        QFETCH(bool, readOnly);
        Reach(static_cast<TStage>(stage));
        QAccessibleInterface *node = Node(qPrintable(control));
        QVERIFY(node);
        const QAccessible::State state = node->state();
        // The state's members are one-bit fields, so they are turned into bool to be compared with
        // the bool columns.
        QCOMPARE(bool(state.disabled), !takesInput);
        QCOMPARE(bool(state.focusable), takesInput);
        QCOMPARE(bool(state.readOnly), readOnly);
        // The name's prefix tells fields from buttons; editable is checked for fields, where it
        // has to be the opposite of readOnly.
        if (control.startsWith(u"edt"))
            QCOMPARE(bool(state.editable), !readOnly);
        QVERIFY(node->actionInterface());
        // The list of actions has to agree with the state: setFocus is offered exactly while the
        // control takes input.
        QCOMPARE(node->actionInterface()->actionNames().contains(
                     QAccessibleActionInterface::setFocusAction()),
            takesInput);
    }

    void actionDoneOrRefused_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("done");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString focus = QAccessibleActionInterface::setFocusAction();
        const auto row
            = [](const char *name, TStage stage, const char *control, const QString &action,
                  bool done) { QTest::newRow(name) << int(stage) << control << action << done; };
        row("press fill on the open page", TStage::Open, "bbt_dnirand", press, true);
        // The same button as in the row above, after it has been pressed once: the fill disables
        // it, so a second press must do nothing.
        row("press fill once disabled", TStage::DaysFilled, "bbt_dnirand", press, false);
        row("press salaries, page open", TStage::DaysFilled, "bbt_zar", press, true);
        row("press answers, page open", TStage::DaysFilled, "bbt_zarplata", press, true);
        row("press salaries, page locked", TStage::SalaryLocked, "bbt_zar", press, false);
        row("press answers, page locked", TStage::SalaryLocked, "bbt_zarplata", press, false);
        row("press tax, page locked", TStage::TaxLocked, "bbt_nal", press, false);
        // Reach turns to no tab for this stage, nor for the open rate below, yet the focus has to
        // land on the control.
        row("focus a button, page open", TStage::DaysFilled, "bbt_zar", focus, true);
        row("focus a button, page locked", TStage::SalaryLocked, "bbt_zar", focus, false);
        row("focus a disabled button", TStage::DaysFilled, "bbt_dnirand", focus, false);
        row("focus the rate, page open", TStage::Open, "edt_zarpl", focus, true);
        row("focus the rate, page locked", TStage::SalaryLocked, "edt_zarpl", focus, false);
        row("focus the tax rate, page locked", TStage::TaxLocked, "edt_nalog", focus, false);
    }

    // A refused action changes nothing at all; a press that runs changes
    // what its handler writes, a focus that is taken moves the focus.
    void actionDoneOrRefused()
    {
        QFETCH(int, stage);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(bool, done);
        Reach(static_cast<TStage>(stage));
        // Inputs a handler that ran would act on differently from before.
        form_->SetFieldText(Field::edt_zarpl, u"20");
        // A salary at the rate of 20 is a multiple of 20 and so cannot be 7. If the salary handler
        // runs, this cell is bound to change, even when the days are the same as before.
        form_->SetCell(Table::stg_zarplata, 1, 1, u"7");
        QWidget *widget = driver_->Find(qPrintable(control));
        QAccessibleInterface *node = Node(qPrintable(control));
        QVERIFY(node && node->actionInterface());
        // Taken after the two writes above, so that they are not mistaken for the work of the
        // action.
        const QString before = Snapshot();
        QWidget *focusBefore = driver_->Focus();
        node->actionInterface()->doAction(action);
        if (action == QAccessibleActionInterface::pressAction()) {
            // It is enough that something changed or that nothing did; what the handlers compute
            // is not checked here.
            QCOMPARE(Snapshot() != before, done);
            return;
        }
        QCOMPARE(Snapshot(), before);
        // A focus that is taken ends on the control itself, and a refused one leaves the focus on
        // the widget that had it.
        QCOMPARE(driver_->Focus(), done ? widget : focusBefore);
    }

    void textChange_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("initial");
        // A small command split at blanks: "value TEXT", "insert POSITION TEXT", "delete START
        // END" or "replace START END TEXT". The text itself can therefore hold no blank.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected"); // null: refused
        const auto row = [](const QByteArray &name, TStage stage, Field field, const char *initial,
                             const char *edit, const char *expected) {
            // A null pointer becomes a null QString, which marks a refusal, while "" becomes an
            // empty one that is not null. textChange tells the two apart with isNull.
            QTest::newRow(name.constData())
                << int(stage) << int(field) << QString::fromLatin1(initial)
                << QString::fromLatin1(edit)
                << (expected ? QString::fromLatin1(expected) : QString());
        };
        row("rate set", TStage::Open, Field::edt_zarpl, "", "value 20", "20");
        // The rate holds six characters, so the seventh is dropped; the tax rate in the next row
        // holds four.
        row("rate set beyond the limit", TStage::Open, Field::edt_zarpl, "", "value 1234567",
            "123456");
        row("tax rate set beyond the limit", TStage::Open, Field::edt_nalog, "", "value 123456",
            "1234");
        // Two of the six places are taken, so four of the five nines go in between the 1 and the
        // 2, giving 199992.
        row("insert cut to what fits", TStage::Open, Field::edt_zarpl, "12", "insert 1 99999",
            "199992");
        // With no room left there is nothing to insert, so this counts as a refusal and sends no
        // signal.
        row("insert into a full rate", TStage::Open, Field::edt_zarpl, "123456", "insert 6 7",
            nullptr);
        row("program's long text replaced", TStage::Open, Field::edt_zarpl, "123456789", "value 5",
            "5");
        // The old part goes first and then the room is counted: taking out "23" leaves "14" with
        // two places free, so "56" goes in between and gives 1564.
        row("replace a part", TStage::Open, Field::edt_nalog, "1234", "replace 1 3 56789", "1564");
        // The end is exclusive: 0 to 2 removes "12" and leaves "34".
        row("delete", TStage::Open, Field::edt_zarpl, "1234", "delete 0 2", "34");
        row("rate set, page locked", TStage::SalaryLocked, Field::edt_zarpl, "10", "value 20",
            nullptr);
        row("rate inserted, page locked", TStage::SalaryLocked, Field::edt_zarpl, "10",
            "insert 0 2", nullptr);
        row("rate deleted, page locked", TStage::SalaryLocked, Field::edt_zarpl, "10", "delete 0 1",
            nullptr);
        // The starting text is empty but not null, and the field has to stay empty.
        row("tax rate set, page locked", TStage::TaxLocked, Field::edt_nalog, "", "value 5",
            nullptr);
        for (Field answer : kAnswers) {
            for (TStage stage : {TStage::Open, TStage::SalaryLocked, TStage::TaxLocked}) {
                // The field's name and the stage go into the row's name, so that a failure among
                // these rows tells which field and which lock it concerns.
                const QByteArray name = QByteArray(ElementName(answer))
                    + (stage == TStage::Open                ? ", page open"
                            : stage == TStage::SalaryLocked ? ", ts_2 locked"
                                                            : ", ts_3 locked");
                row(name + ", set", stage, answer, "-162", "value 99", nullptr);
                row(name + ", inserted", stage, answer, "-162", "insert 0 9", nullptr);
                row(name + ", deleted", stage, answer, "-162", "delete 0 4", nullptr);
            }
        }
    }

    // A change that is taken is the user's edit: textEdited reports it, the
    // limit cuts it. A refused one leaves the text and sends nothing.
    void textChange()
    {
        QFETCH(int, stage);
        QFETCH(int, field);
        QFETCH(QString, initial);
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        Reach(static_cast<TStage>(stage));
        const auto f = static_cast<Field>(field);
        // Written after Reach, whose clicks may write fields too. It is the program's own write,
        // so it goes in on a locked page and into a read-only answer as well.
        form_->SetFieldText(f, initial.toStdU16String());
        auto *lineEdit = driver_->Find<QLineEdit>(ElementName(f));
        QAccessibleInterface *node = Node(ElementName(f));
        QVERIFY(node);
        QAccessibleEditableTextInterface *editable = node->editableTextInterface();
        QVERIFY(editable);
        QVERIFY(node->textInterface());
        // Set up after the starting text is in, so that it counts the client's edit alone.
        QSignalSpy edited(lineEdit, &QLineEdit::textEdited);
        const QStringList words = edit.split(u' ');
        // A whole value goes through the node itself and the other edits through its editable text
        // interface. The lock and the limit have to hold on both ways in.
        if (words[0] == u"value")
            node->setText(QAccessible::Value, words[1]);
        else if (words[0] == u"insert")
            editable->insertText(words[1].toInt(), words[2]);
        else if (words[0] == u"delete")
            editable->deleteText(words[1].toInt(), words[2].toInt());
        else
            editable->replaceText(words[1].toInt(), words[2].toInt(), words[3]);
        const QString now = QString::fromStdU16String(form_->GetFieldText(f));
        QCOMPARE(now, expected.isNull() ? initial : expected);
        // The client has to read the same text as the form holds, and the same length, after a
        // refusal as well as after an edit.
        QCOMPARE(node->text(QAccessible::Value), now);
        QCOMPARE(node->textInterface()->characterCount(), now.size());
        // One signal for one edit, also for a replacement, which both removes and inserts.
        QCOMPARE(edited.size(), expected.isNull() ? 0 : 1);
        if (!expected.isNull())
            QCOMPARE(edited.at(0).at(0).toString(), expected);
    }

    // The days editor, made by a click and kept through a new exercise,
    // takes no client's edit once the random fill has locked its page; it
    // takes one again when the page opens.
    void daysEditorOnAFilledPage()
    {
        auto *grid = driver_->Find<TDaysGrid>("stg_dni");
        driver_->ClickCell("stg_dni", 1, 1);
        QVERIFY(grid->Editor());
        // This node is used to the end of the test, so the editor behind it has to live through
        // the new exercise and the fill.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(grid->Editor());
        QVERIFY(node && node->editableTextInterface());
        QVERIFY(driver_->ChooseMenu("N1", "m_new"));
        Reach(TStage::DaysFilled);
        const QString before = Snapshot();
        const QString shown = node->text(QAccessible::Value);
        // Both ways of editing are tried, since each could reach the cell by itself.
        node->editableTextInterface()->insertText(0, QStringLiteral("9"));
        node->setText(QAccessible::Value, QStringLiteral("3"));
        QCOMPARE(node->text(QAccessible::Value), shown);
        QCOMPARE(Snapshot(), before);

        // The program opens the page again without a new click. The editor still stands on the
        // cell clicked at the start, so the client's 3 has to arrive in column 1, row 1.
        form_->SetPageEnabled(Page::ts_1, true);
        node->setText(QAccessible::Value, QStringLiteral("3"));
        QCOMPARE(form_->GetCell(Table::stg_dni, 1, 1), u"3");
    }

private:
    // Leads from a fresh form to the stage with the clicks and keys a person would use, and checks
    // that the expected locks are in place. SalaryLocked leaves the form on tab 1 and TaxLocked on
    // tab 2.
    void Reach(TStage stage)
    {
        switch (stage) {
        case TStage::Open:
            return;
        case TStage::DaysFilled:
            driver_->Click("bbt_dnirand");
            QVERIFY(!form_->IsButtonEnabled(Button::bbt_dnirand));
            QVERIFY(!form_->IsPageEnabled(Page::ts_1));
            return;
        case TStage::SalaryLocked:
            driver_->Click("bbt_dnirand");
            driver_->ClickTab(1);
            // The click gives the field the focus, which the typed rate needs.
            driver_->Click("edt_zarpl");
            driver_->Type(QStringLiteral("10"));
            driver_->Click("bbt_zar");
            driver_->Click("bbt_zarplata");
            QVERIFY(!form_->IsLabelVisible(Label::lbl_errror));
            QVERIFY(!form_->IsPageEnabled(Page::ts_2));
            return;
        case TStage::TaxLocked:
            // Goes straight to the tax page: pressing the button with nothing entered is what
            // locks it.
            driver_->ClickTab(2);
            driver_->Click("bbt_ost");
            QVERIFY(!form_->IsPageEnabled(Page::ts_3));
            return;
        }
    }

    // Qt owns the interface and keeps it for the widget, so callers must not delete it.
    QAccessibleInterface *Node(const char *name) const
    {
        return QAccessible::queryAccessibleInterface(driver_->Find(name));
    }

    // Text that is not a number, an empty cell included, reads as 0.
    long long Number(Table table, int col, int row) const
    {
        return QString::fromStdU16String(form_->GetCell(table, col, row)).toLongLong();
    }

    // Everything the form's handlers write.
    QString Snapshot() const
    {
        QStringList parts;
        for (Table t : {Table::stg_dni, Table::stg_zarplata, Table::stg_nalog, Table::stg_number})
            for (int c = 0; c < form_->ColCount(t); ++c)
                for (int r = 0; r < form_->RowCount(t); ++r)
                    parts << QString::fromStdU16String(form_->GetCell(t, c, r));
        // Fields are taken by number, 0 to 7. A field numbered above that would be left out, and a
        // change to it would go unnoticed.
        for (int f = 0; f < 8; ++f)
            parts << QString::fromStdU16String(form_->GetFieldText(static_cast<Field>(f)));
        // Page and button flags are part of the picture, so a handler that merely locks or
        // disables something still shows as a change.
        for (Page p : {Page::ts_1, Page::ts_2, Page::ts_3})
            parts << QString::number(form_->IsPageEnabled(p));
        for (Button b : {Button::bbt_dnirand, Button::bbt_zar, Button::bbt_nal, Button::bbt_ost})
            parts << QString::number(form_->IsButtonEnabled(b));
        for (Label l :
            {Label::lbl_errozarp, Label::lbl_errror, Label::lbl_erronalog, Label::lbl_error2})
            parts << QString::number(form_->IsLabelVisible(l));
        // The separator keeps neighbouring values apart: without it "1" and "23" would read the
        // same as "12" and "3".
        return parts.join(u'|');
    }
};

TULVO_WINDOW_TEST_MAIN(TAccessibleLockTest)
#include "AccessibleLockTest.moc"
