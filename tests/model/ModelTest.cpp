// The window and the in-memory sheet are one system: thousands of random
// scenarios of what a person does, played with real mouse and key input on
// the window and as operations on the model, must leave the two in the same
// state after every step, text for text and flag for flag.
//
// TULVO_MODEL_SEED=n replays scenario n alone and prints its steps;
// TULVO_MODEL_SCENARIOS and TULVO_MODEL_FIRST_SEED choose how many scenarios
// run and from which seed.

#include "TLockstep.h"
#include "TPlatformNoise.h"
#include "TScenarioMaker.h"
#include "TWindowTestMain.h"

#include <QElapsedTimer>
#include <QTest>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// About a minute on two cores; the sanitizers slow each step down about
// twofold, so their build runs half as many.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultScenarios = 1000;
#else
constexpr int kDefaultScenarios = 2000;
#endif

std::optional<std::uint64_t> SeedFromEnvironment(const char *name)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}

// How far the scenarios got, to show that they reach every stage.
class TReach
{
public:
    // After every step of a scenario.
    void Note(const TPayrollSheet &sheet)
    {
        Mark("salaries computed", !sheet.GetCell(Table::stg_zarplata, 1, 1).empty());
        Mark("salary answers", !sheet.GetFieldText(Field::edt_zar1).empty());
        Mark("taxes computed", !sheet.GetCell(Table::stg_nalog, 1, 1).empty());
        Mark("tax answers", !sheet.GetFieldText(Field::edt_nnal1).empty());
        Mark("the days page locked", !sheet.IsPageEnabled(Page::ts_1));
        Mark("the random fill switched off", !sheet.IsButtonEnabled(Button::bbt_dnirand));
        for (Label label : kAllLabels)
            Mark(Name(label).toStdString() + " shown", sheet.IsLabelVisible(label));
    }

    void EndScenario()
    {
        for (const std::string &what : scenario_)
            ++counts_[what];
        scenario_.clear();
        ++scenarios_;
    }

    QString Summary() const
    {
        QStringList lines;
        for (const auto &[what, count] : counts_)
            lines << QStringLiteral("  %1 of %2 scenarios reached %3")
                         .arg(count)
                         .arg(scenarios_)
                         .arg(QString::fromStdString(what));
        return lines.join(u'\n');
    }

    int Of(const std::string &what) const
    {
        const auto found = counts_.find(what);
        return found == counts_.end() ? 0 : found->second;
    }

private:
    void Mark(const std::string &what, bool reached)
    {
        if (reached)
            scenario_.insert(what);
    }

    std::set<std::string> scenario_;
    std::map<std::string, int> counts_;
    int scenarios_ = 0;
};

} // namespace

class TModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TPlatformNoise::Silence(); }

    void windowAndSheetAgreeStepByStep()
    {
        const std::optional<std::uint64_t> only = SeedFromEnvironment("TULVO_MODEL_SEED");
        const std::uint64_t first
            = only.value_or(SeedFromEnvironment("TULVO_MODEL_FIRST_SEED").value_or(1));
        const int count = only
            ? 1
            : static_cast<int>(
                SeedFromEnvironment("TULVO_MODEL_SCENARIOS").value_or(kDefaultScenarios));
        TReach reach;
        QElapsedTimer timer;
        timer.start();
        int steps = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
            const QString failure = RunScenario(seed, only.has_value(), reach, steps);
            if (!failure.isEmpty())
                QFAIL(qPrintable(failure));
        }
        qInfo().noquote() << QStringLiteral("%1 scenarios, %2 steps in %3 s")
                                 .arg(count)
                                 .arg(steps)
                                 .arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1);
        qInfo().noquote() << reach.Summary();
        if (!only && count >= 500) {
            // A generator that never got past the first page would prove
            // little about the later ones.
            QVERIFY(reach.Of("tax answers") > 0);
            QVERIFY(reach.Of("salary answers") > 0);
            QVERIFY(reach.Of("taxes computed") > 0);
        }
    }

private:
    static QString RunScenario(std::uint64_t seed, bool verbose, TReach &reach, int &steps)
    {
        TLockstep lockstep(seed);
        const auto failed = [&](const QStringList &problems) {
            return lockstep.Report(QStringLiteral("scenario %1 failed after step %2:")
                                       .arg(seed)
                                       .arg(lockstep.Played().size()),
                       problems)
                + QStringLiteral("\nreplay it alone with TULVO_MODEL_SEED=%1").arg(seed);
        };
        const auto play = [&](const TUserStep &step) {
            ++steps;
            if (verbose)
                qInfo().noquote() << QStringLiteral("%1. %2")
                                         .arg(lockstep.Played().size() + 1)
                                         .arg(step.Describe());
            QStringList problems = lockstep.Play(step);
            reach.Note(lockstep.Model());
            return problems;
        };

        if (QStringList problems = lockstep.Start(); !problems.isEmpty())
            return failed(problems);
        TScenarioMaker maker(seed);
        const std::vector<TUserStep> opening = maker.Opening();
        const int length = maker.Length();
        for (const TUserStep &step : opening)
            if (QStringList problems = play(step); !problems.isEmpty())
                return failed(problems);
        for (int i = 0; i < length; ++i) {
            const TUserStep step = maker.Next(lockstep.Model());
            if (QStringList problems = play(step); !problems.isEmpty())
                return failed(problems);
        }
        reach.EndScenario();
        return {};
    }
};

TULVO_WINDOW_TEST_MAIN(TModelTest)
#include "ModelTest.moc"
