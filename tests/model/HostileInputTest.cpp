// Hostile and huge input: a megabyte pasted into a day cell and into each
// rate field, where every operation must still answer within one frame and
// with the answers the rules give for that text; and every button pressed in
// every state the window allows, twice in a row too, without an error box.
// Each step is checked against the model, the whole state after every step.

#include "FrameBudget.h"
#include "IntText.h"
#include "TErrorBoxWatch.h"
#include "TLockstep.h"
#include "TPlatformNoise.h"
#include "TWindowTestMain.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using TSteps = std::vector<TUserStep>;

constexpr qsizetype kMegabyte = 1 << 20;
constexpr int kRuns = 5;

std::u16string Repeated(const std::u16string &unit, qsizetype length)
{
    std::u16string text;
    text.reserve(static_cast<std::size_t>(length));
    while (static_cast<qsizetype>(text.size()) < length)
        text += unit;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::u16string Huge(const std::u16string &head, const std::u16string &unit)
{
    return head + Repeated(unit, kMegabyte - static_cast<qsizetype>(head.size()));
}

TUserStep Typed(int col, int row, std::u16string text)
{
    return TUserStep::DayCell(col, row, TEntry::Type, std::move(text));
}

// Every day typed, employee e of department d working 10 * d + e days.
TSteps EveryDay()
{
    TSteps steps;
    for (int d = 1; d <= 2; ++d)
        for (int e = 1; e <= 10; ++e)
            steps.push_back(Typed(e, d, FormatInt(10 * d + e)));
    return steps;
}

TSteps operator+(TSteps a, const TSteps &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TSteps Rate(Field field, const std::u16string &text, TPress press)
{
    return {TUserStep::Tab(PageOf(field)), TUserStep::Rate(field, TEntry::Type, text),
        TUserStep::Pressing(press)};
}

TSteps Press(TPress button)
{
    return {TUserStep::Tab(PageOf(button)), TUserStep::Pressing(button)};
}

const TPress kEveryButton[] = {
    TPress::bbt_dnirand, TPress::bbt_zar, TPress::bbt_zarplata, TPress::bbt_nal, TPress::bbt_ost};

// The states a person can bring the window into, each by its steps.
std::vector<std::pair<const char *, TSteps>> States()
{
    const TSteps salaries = EveryDay() + Rate(Field::edt_zarpl, u"250", TPress::bbt_zar);
    const TSteps salaryAnswers = salaries + Press(TPress::bbt_zarplata);
    const TSteps taxes = salaryAnswers + Rate(Field::edt_nalog, u"13", TPress::bbt_nal);
    const TSteps wholePass = taxes + Press(TPress::bbt_ost);
    return {
        {"nothing entered", {}},
        {"the focus in the days table, nothing typed",
            {TUserStep::DayCell(3, 2, TEntry::None, u"")}},
        {"one day typed", {Typed(5, 1, u"12abc")}},
        {"every day typed", EveryDay()},
        {"days drawn at random", Press(TPress::bbt_dnirand)},
        {"a day too large for the highest rate",
            EveryDay() + TSteps{Typed(7, 2, u"6443")}
                + Rate(Field::edt_zarpl, u"333333", TPress::bbt_zar)},
        {"junk in the daily rate", EveryDay() + Rate(Field::edt_zarpl, u"ж$-", TPress::bbt_zar)},
        {"salaries computed", salaries},
        {"salaries on empty days", Rate(Field::edt_zarpl, u"250", TPress::bbt_zar)},
        {"salary answers given", salaryAnswers},
        {"salary answers refused", Press(TPress::bbt_zarplata)},
        {"a rejected rate after salaries",
            salaries + Rate(Field::edt_zarpl, u"999999", TPress::bbt_zar)},
        {"taxes computed", taxes},
        {"taxes on empty salaries", Rate(Field::edt_nalog, u"13", TPress::bbt_nal)},
        {"a rejected tax rate", taxes + Rate(Field::edt_nalog, u"1667", TPress::bbt_nal)},
        {"tax answers given", wholePass},
        {"tax answers refused", Press(TPress::bbt_ost)},
        {"started over after a whole pass", wholePass + TSteps{TUserStep::NewStart()}},
    };
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What a timed step is: an operation of the sheet run by the window (a
// button, the menu, the editor taking a cell's text), which must answer
// within a frame; or the person's own input (a paste, a page brought into
// view), whose time is shown.
enum class TTimed { Operation, Input };

// The times of each named step over several runs.
class TFrameBudget
{
public:
    void Add(const QString &what, TTimed kind, const TLockstep::TStepTime &time)
    {
        kinds_[what] = kind;
        wall_[what].push_back(time.wall);
        thread_[what].push_back(time.thread);
    }

    // Every median, for the log.
    QString Log() const
    {
        QString log;
        for (const auto &[what, times] : thread_)
            log += QStringLiteral("\n  %1%2: median %3 ms of processor time (%4 ms on the clock), "
                                  "%5 runs")
                       .arg(
                           what, kinds_.at(what) == TTimed::Input ? QStringLiteral(" (input)") : "")
                       .arg(Median(times), 0, 'f', 2)
                       .arg(Median(wall_.at(what)), 0, 'f', 2)
                       .arg(times.size());
        return log;
    }

    // The operations and the median processor time each took.
    std::vector<std::pair<QString, double>> Operations() const
    {
        std::vector<std::pair<QString, double>> out;
        for (const auto &[what, times] : thread_)
            if (kinds_.at(what) == TTimed::Operation)
                out.emplace_back(what, Median(times));
        return out;
    }

private:
    std::map<QString, std::vector<double>> wall_;
    std::map<QString, std::vector<double>> thread_;
    std::map<QString, TTimed> kinds_;
};

} // namespace

class THostileInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TPlatformNoise::Silence(); }

    void hugeDayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("counted"); // the day count the rules read it as
        QTest::newRow("12 then letters") << Q(Huge(u"12", u"a")) << 12;
        QTest::newRow("one long number") << Q(Repeated(u"7", kMegabyte)) << 777777777;
        QTest::newRow("blanks only") << Q(Repeated(u" ", kMegabyte)) << 0;
        QTest::newRow("Cyrillic") << Q(Repeated(u"Ж", kMegabyte)) << 0;
        QTest::newRow("hexadecimal past eight digits") << Q(Huge(u"$", u"F")) << -1;
        QTest::newRow("a sign and zeros") << Q(Huge(u"-", u"0")) << 0;
        QTest::newRow("characters outside the basic plane")
            << Q(Repeated(u"\U0001F600", kMegabyte)) << 0;
    }

    // The text stays whole in its cell and in the editor, and every
    // operation reads it as the rules say.
    void hugeDayText()
    {
        QFETCH(QString, text);
        QFETCH(int, counted);
        TLockstep lockstep(1);
        Expect(lockstep, lockstep.Start());
        TFrameBudget budget;
        HugeDayPass(lockstep, budget, text.toStdU16String(), counted);
    }

    // The same pass again and again: each operation answers within a frame.
    void hugeDayTextInFrame()
    {
        TLockstep lockstep(1);
        Expect(lockstep, lockstep.Start());
        TFrameBudget budget;
        for (int run = 0; run < kRuns && !QTest::currentTestFailed(); ++run)
            HugeDayPass(lockstep, budget, Huge(u"12", u"a"), 12);
        // The days editor holds the whole text but lays out only what fits
        // in its cell, so taking the text and repainting stay quick however
        // long it is.
        ExpectWithinFrame(budget);
    }

    void hugeRateText_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("accepted");
        const int zarpl = int(Field::edt_zarpl);
        const int nalog = int(Field::edt_nalog);
        QTest::newRow("edt_zarpl: a rate, then nines")
            << zarpl << Q(Huge(u"000250", u"9")) << "000250" << true;
        QTest::newRow("edt_zarpl: nines only")
            << zarpl << Q(Repeated(u"9", kMegabyte)) << "999999" << false;
        QTest::newRow("edt_zarpl: blanks before a rate")
            << zarpl << Q(Huge(u"  $FA", u"Ж")) << "  $FAЖ" << false;
        QTest::newRow("edt_zarpl: hexadecimal")
            << zarpl << Q(Huge(u"$51615", u"1")) << "$51615" << true;
        QTest::newRow("edt_nalog: a rate, then fives")
            << nalog << Q(Huge(u"0013", u"5")) << "0013" << true;
        QTest::newRow("edt_nalog: sevens only")
            << nalog << Q(Repeated(u"7", kMegabyte)) << "7777" << false;
        QTest::newRow("edt_nalog: a sign and blanks")
            << nalog << Q(Huge(u"+", u" ")) << "+   " << false;
    }

    // The field keeps the first characters only, and the rate read from
    // them decides, quickly, whether the taxes or salaries are computed.
    void hugeRateText()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, accepted);
        const auto rateField = static_cast<Field>(field);
        const TPress compute = rateField == Field::edt_zarpl ? TPress::bbt_zar : TPress::bbt_nal;
        const Label rejected
            = rateField == Field::edt_zarpl ? Label::lbl_errozarp : Label::lbl_erronalog;
        const Table computed
            = rateField == Field::edt_zarpl ? Table::stg_zarplata : Table::stg_nalog;
        TLockstep lockstep(1);
        Expect(lockstep, lockstep.Start());
        PlayAll(lockstep, EveryDay() + TSteps{TUserStep::Tab(PageOf(rateField))});
        TFrameBudget budget;
        for (int run = 0; run < kRuns; ++run) {
            Timed(lockstep, budget, "a megabyte pasted into " + Name(rateField),
                TUserStep::Rate(rateField, TEntry::Paste, text.toStdU16String()), TTimed::Input);
            QCOMPARE(QString::fromStdU16String(lockstep.Form().GetFieldText(rateField)), kept);
            Timed(lockstep, budget, Name(compute), TUserStep::Pressing(compute));
            QCOMPARE(lockstep.Form().IsLabelVisible(rejected), !accepted);
            QCOMPARE(lockstep.Form().GetCell(computed, 1, 1).empty(), !accepted);
        }
        ExpectWithinFrame(budget);
    }

    void everyButtonInEveryState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("button"); // -1: Все с начала
        const auto states = States();
        for (std::size_t s = 0; s < states.size(); ++s) {
            for (TPress button : kEveryButton)
                QTest::addRow("%s: %s", states[s].first, qPrintable(Name(button)))
                    << int(s) << int(button);
            QTest::addRow("%s: Все с начала", states[s].first) << int(s) << -1;
        }
    }

    // Pressed twice in a row, then every other button once, then start over
    // twice: the window does exactly what the model does, and no error box
    // ever appears.
    void everyButtonInEveryState()
    {
        QFETCH(int, state);
        QFETCH(int, button);
        TLockstep lockstep(static_cast<std::uint64_t>(state) + 1);
        Expect(lockstep, lockstep.Start());
        PlayAll(lockstep, States()[static_cast<std::size_t>(state)].second);
        TSteps presses;
        const auto press = [&presses](int which) {
            if (which < 0)
                presses.push_back(TUserStep::NewStart());
            else
                presses.push_back(TUserStep::Pressing(static_cast<TPress>(which)));
        };
        if (button >= 0)
            presses.push_back(TUserStep::Tab(PageOf(static_cast<TPress>(button))));
        press(button);
        press(button);
        for (TPress other : kEveryButton) {
            if (int(other) == button)
                continue;
            presses.push_back(TUserStep::Tab(PageOf(other)));
            press(int(other));
        }
        press(-1);
        press(-1);
        if (!QTest::currentTestFailed())
            PlayAll(lockstep, presses);
    }

    // The watch that the tests above rely on does see an error box: one
    // that escapes a handler of a window whose field cannot be read.
    void errorBoxesAreSeen()
    {
        class TBrokenForm : public Tfrm_tulvo
        {
        public:
            std::u16string GetFieldText(Field field) const override
            {
                if (field == Field::edt_zarpl)
                    throw std::runtime_error("unreadable");
                return Tfrm_tulvo::GetFieldText(field);
            }
        };
        TErrorBoxWatch boxes;
        TBrokenForm form;
        TStepPlayer player(form);
        QVERIFY(player.Start());
        QVERIFY(player.Play(TUserStep::Tab(1)));
        QVERIFY(boxes.Seen().isEmpty());
        QVERIFY(player.Play(TUserStep::Pressing(TPress::bbt_zar)));
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(boxes.Seen().front().endsWith(QStringLiteral("unreadable.")));
    }

private:
    static QString Q(const std::u16string &text) { return QString::fromStdU16String(text); }

    // Once the window and the model have parted, the first report says it
    // all; the steps after it are not played.
    static void Expect(const TLockstep &lockstep, const QStringList &problems)
    {
        if (!problems.isEmpty() && !QTest::currentTestFailed())
            QFAIL(qPrintable(
                lockstep.Report(QStringLiteral("the window and the model part:"), problems)));
    }

    static void PlayAll(TLockstep &lockstep, const TSteps &steps)
    {
        for (const TUserStep &step : steps)
            if (!QTest::currentTestFailed())
                Expect(lockstep, lockstep.Play(step));
    }

    // A whole pass with the huge text in day cell (4, 2), which counts as
    // `counted` days; then start over, the huge text pasted into the open
    // editor (which keeps the random fill enabled) and the fill.
    static void HugeDayPass(
        TLockstep &lockstep, TFrameBudget &budget, const std::u16string &huge, int counted)
    {
        PlayAll(lockstep, EveryDay());
        Timed(lockstep, budget, "a megabyte pasted into a day cell",
            TUserStep::DayCell(4, 2, TEntry::Paste, huge), TTimed::Input);
        QCOMPARE(lockstep.Form().GetCell(Table::stg_dni, 4, 2), huge);
        Expect(lockstep, lockstep.Play(TUserStep::DayCell(4, 1, TEntry::None, u"")));
        Timed(lockstep, budget, "a click binding the editor to it",
            TUserStep::DayCell(4, 2, TEntry::None, u""));
        Timed(lockstep, budget, "a click on the salary tab", TUserStep::Tab(1), TTimed::Input);
        Expect(lockstep, lockstep.Play(TUserStep::Rate(Field::edt_zarpl, TEntry::Type, u"2")));
        Timed(lockstep, budget, "bbt_zar", TUserStep::Pressing(TPress::bbt_zar));
        QCOMPARE(lockstep.Form().GetCell(Table::stg_zarplata, 4, 2),
            FormatInt(std::int64_t{counted} * 2));
        Timed(lockstep, budget, "bbt_zarplata", TUserStep::Pressing(TPress::bbt_zarplata));
        Expect(lockstep, lockstep.Play(TUserStep::Tab(2)));
        Expect(lockstep, lockstep.Play(TUserStep::Rate(Field::edt_nalog, TEntry::Type, u"13")));
        Timed(lockstep, budget, "bbt_nal", TUserStep::Pressing(TPress::bbt_nal));
        Timed(lockstep, budget, "bbt_ost", TUserStep::Pressing(TPress::bbt_ost));
        Timed(lockstep, budget, "a click on the days tab", TUserStep::Tab(0), TTimed::Input);
        Timed(lockstep, budget, "start over", TUserStep::NewStart());
        Timed(lockstep, budget, "a megabyte pasted into the open editor",
            TUserStep::DayCell(4, 2, TEntry::Paste, huge), TTimed::Input);
        QVERIFY(lockstep.Form().IsButtonEnabled(Button::bbt_dnirand));
        Timed(lockstep, budget, "bbt_dnirand", TUserStep::Pressing(TPress::bbt_dnirand));
        Timed(lockstep, budget, "start over after the fill", TUserStep::NewStart());
    }

    static void Timed(TLockstep &lockstep, TFrameBudget &budget, const QString &what,
        const TUserStep &step, TTimed kind = TTimed::Operation)
    {
        if (QTest::currentTestFailed())
            return;
        TLockstep::TStepTime time;
        Expect(lockstep, lockstep.Play(step, &time));
        budget.Add(what, kind, time);
    }

    // slow: operations known to miss the frame, each checked all the same
    // so that the check turns into a failure once they no longer miss it.
    static void ExpectWithinFrame(
        const TFrameBudget &budget, const QStringList &slow = {}, const char *why = "")
    {
        qInfo().noquote() << QStringLiteral("window times:") + budget.Log();
        if (!HoldToFrame())
            return;
        for (const auto &[what, median] : budget.Operations()) {
            if (slow.contains(what))
                QEXPECT_FAIL("", why, Continue);
            QVERIFY2(median <= kFrameMs,
                qPrintable(QStringLiteral("%1 took %2 ms, more than a frame of %3 ms")
                               .arg(what)
                               .arg(median, 0, 'f', 2)
                               .arg(kFrameMs)));
        }
    }
};

TULVO_WINDOW_TEST_MAIN(THostileInputTest)
#include "HostileInputTest.moc"
