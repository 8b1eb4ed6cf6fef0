// An error escaping a handler: caught where the event entered the window,
// shown in the error box with the full stop rule, and the program goes on.

#include "IntText.h"
#include "TDaysGrid.h"
#include "TWindowDriver.h"
#include "TWindowTestMain.h"
#include "Tulvo.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Throws from inside an operation, through the sheet's own frames only.
class TThrowingForm : public Tfrm_tulvo
{
public:
    using Tfrm_tulvo::Tfrm_tulvo;

    std::optional<std::u16string> convertErrorOnRate;
    std::optional<std::string> plainErrorOnRate;
    bool throwWhenFillSwitchedOff = false;

    std::u16string GetFieldText(Field field) const override
    {
        if (field == Field::edt_zarpl && convertErrorOnRate)
            throw EConvertError(*convertErrorOnRate);
        if (field == Field::edt_zarpl && plainErrorOnRate)
            throw std::runtime_error(*plainErrorOnRate);
        return Tfrm_tulvo::GetFieldText(field);
    }

    void SetButtonEnabled(Button button, bool enabled) override
    {
        if (button == Button::bbt_dnirand && !enabled && throwWhenFillSwitchedOff)
            throw EConvertError(u"'x' is not a valid integer value");
        Tfrm_tulvo::SetButtonEnabled(button, enabled);
    }
};

// What the error box showed, read by the test while the box is up, then
// dismissed with its OK button.
struct TShownBox
{
    int count = 0;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget *owner = nullptr;
    bool modal = false;
};

class TBoxWatcher : public QObject
{
public:
    TBoxWatcher()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &TBoxWatcher::Look);
        timer_.start();
    }

    TShownBox shown;

private:
    void Look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            ++shown.count;
            shown.caption = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            shown.buttons = box->standardButtons();
            shown.owner = box->parentWidget();
            shown.modal = box->isModal() && QApplication::activeModalWidget() == box;
            box->button(QMessageBox::Ok)->click();
        }
    }

    QTimer timer_;
};

std::u16string StrictReadingMessage()
{
    try {
        ReadIntStrict(u"12x");
    } catch (const EConvertError &error) {
        return error.Message();
    }
    return {};
}

} // namespace

class TErrorBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        form_ = std::make_unique<TThrowingForm>([] { return 0; });
        driver_ = std::make_unique<TWindowDriver>(*form_);
        QVERIFY(driver_->ShowAndActivate());
        driver_->ClickTab(1);
    }

    void cleanup()
    {
        driver_.reset();
        form_.reset();
    }

    void message_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the strict reading's own message") << QString::fromStdU16String(
            StrictReadingMessage()) << QString::fromStdU16String(StrictReadingMessage()) + ".";
        QTest::newRow("empty: no full stop") << ""
                                             << "";
        QTest::newRow("ends in a letter") << "abc"
                                          << "abc.";
        QTest::newRow("ends in a digit") << "12"
                                         << "12.";
        QTest::newRow("ends in a full stop") << "abc."
                                             << "abc.";
        QTest::newRow("ends in '-', below '.'") << "a-"
                                                << "a-";
        QTest::newRow("ends in '/', just above '.'") << "a/"
                                                     << "a/.";
        QTest::newRow("ends in '!'") << "Ошибка!"
                                     << "Ошибка!";
        QTest::newRow("ends in a Cyrillic letter") << "значение"
                                                   << "значение.";
        QTest::newRow("ends in a blank") << "value "
                                         << "value ";
    }

    void message()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QVERIFY(!message.endsWith(u'.') || message == shown);
        form_->convertErrorOnRate = message.toStdU16String();
        TBoxWatcher watcher;
        driver_->Click("bbt_zar");
        QTRY_COMPARE(watcher.shown.count, 1);
        QCOMPARE(watcher.shown.text, shown);
        QCOMPARE(watcher.shown.caption, QCoreApplication::applicationName());
        QCOMPARE(watcher.shown.icon, QMessageBox::Critical);
        QCOMPARE(watcher.shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(watcher.shown.owner, form_.get());
        QVERIFY(watcher.shown.modal);
        // The rest of the handler did not run; the program goes on.
        QVERIFY(!form_->IsLabelVisible(Label::lbl_errozarp));
        QVERIFY(form_->isVisible());
    }

    void captionIsTheApplicationTitle()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tulvoerrorboxtest"));
    }

    void otherErrorsShowTheirText()
    {
        form_->plainErrorOnRate = "disk on fire";
        TBoxWatcher watcher;
        driver_->Click("bbt_zar");
        QTRY_COMPARE(watcher.shown.count, 1);
        QCOMPARE(watcher.shown.text, QStringLiteral("disk on fire."));
    }

    // After OK the window is usable again: the focus is back where it was
    // and the next click runs its handler.
    void programGoesOn()
    {
        form_->convertErrorOnRate = u"broken";
        {
            TBoxWatcher watcher;
            driver_->Click("bbt_zar");
            QTRY_COMPARE(watcher.shown.count, 1);
        }
        QTRY_VERIFY(form_->isActiveWindow());
        QCOMPARE(driver_->FocusName(), QStringLiteral("bbt_zar"));
        form_->convertErrorOnRate.reset();
        driver_->Click("edt_zarpl");
        driver_->Type(QStringLiteral("x"));
        driver_->Click("bbt_zar");
        QVERIFY(form_->IsLabelVisible(Label::lbl_errozarp));
    }

    // An error of the editor's handler, nested inside the random fill's
    // write, ends the fill there: one box, the first day written, the
    // rest not, the page still open.
    void nestedErrorEndsTheOuterHandler()
    {
        driver_->ClickTab(0);
        form_->throwWhenFillSwitchedOff = true;
        TBoxWatcher watcher;
        driver_->Click("bbt_dnirand");
        QTRY_COMPARE(watcher.shown.count, 1);
        QCOMPARE(watcher.shown.text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(form_->GetCell(Table::stg_dni, 1, 1), u"0");
        QCOMPARE(form_->GetCell(Table::stg_dni, 1, 2), u"");
        QVERIFY(form_->IsPageEnabled(Page::ts_1));
        QVERIFY(form_->IsButtonEnabled(Button::bbt_dnirand));
    }

    // An error raised while a click binds the editor: shown, and the
    // table still works afterwards.
    void errorDuringAClickOnTheTable()
    {
        driver_->ClickTab(0);
        form_->throwWhenFillSwitchedOff = true;
        {
            TBoxWatcher watcher;
            driver_->ClickCell("stg_dni", 3, 1);
            QTRY_COMPARE(watcher.shown.count, 1);
        }
        form_->throwWhenFillSwitchedOff = false;
        driver_->ClickCell("stg_dni", 4, 2);
        driver_->Type(QStringLiteral("8"));
        QCOMPARE(form_->GetCell(Table::stg_dni, 4, 2), u"8");
        QVERIFY(!form_->IsButtonEnabled(Button::bbt_dnirand));
    }

    // An error box shown and closed while no control had the focus leaves
    // none focused: the window, active again, keeps the focus on the form.
    // The days page's last stop is the random fill, which disables itself;
    // the salary page's is its answer, which, refused, locks the page.
    void noFocusBeforeTheBoxNoneAfter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("the random fill disabled under the focus") << 0 << "bbt_dnirand";
        QTest::newRow("the salary page locked under the focus") << 1 << "bbt_zarplata";
    }

    void noFocusBeforeTheBoxNoneAfter()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        driver_->ClickTab(page);
        driver_->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(driver_->FocusName(), button);
        driver_->Key(Qt::Key_Space);
        QCOMPARE(driver_->FocusName(), QStringLiteral("(form)"));

        // Starting afresh empties the days cell under the editor, which
        // switches the random fill off: here that throws.
        form_->throwWhenFillSwitchedOff = true;
        TBoxWatcher watcher;
        QVERIFY(driver_->ChooseMenu("N1", "m_new"));
        QTRY_COMPARE(watcher.shown.count, 1);
        QTRY_VERIFY(form_->isActiveWindow());
        QCOMPARE(driver_->FocusName(), QStringLiteral("(form)"));
    }

private:
    std::unique_ptr<TThrowingForm> form_;
    std::unique_ptr<TWindowDriver> driver_;
};

TULVO_WINDOW_TEST_MAIN(TErrorBoxTest)
#include "ErrorBoxTest.moc"
