/*
 * Performs each step on the window, then on the model, and lists where their states differ. Start
 * makes the first comparison before any step is taken; each Play ends in another through
 * Mismatches. Problems travel as lines of text, and an empty list means agreement. The steps are
 * kept in order, so that Report can print the path that led to a failure.
 */
#include "TLockstep.h"

#include "SheetSnapshot.h"

#include <QElapsedTimer>

#include <ctime>
#include <exception>

namespace {

TPayrollSheet::Clock ClockFor(std::uint64_t seed)
{
    // Each call makes its own counter from the same seed, so the two sides read equal values only
    // while they read the clock equally often.
    return [reading = seed * 0x9E3779B97F4A7C15ull]() mutable {
        reading += 0xD1B54A32D192ED03ull;
        return reading;
    };
}

QString Where(QPoint cell)
{
    return QStringLiteral("(%1,%2)").arg(cell.x()).arg(cell.y());
}

void Compare(QStringList &out, const QString &what, const QString &expected, const QString &got)
{
    if (expected != got)
        out << QStringLiteral("%1: expected %2, got %3").arg(what, expected, got);
}

double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

TLockstep::TLockstep(std::uint64_t clockSeed)
    : form_(ClockFor(clockSeed))
    , model_(ClockFor(clockSeed))
    , player_(form_)
{
}

QStringList TLockstep::Start()
{
    if (!player_.Start())
        return {QStringLiteral("the window could not be shown and activated")};
    return Mismatches();
}

QStringList TLockstep::Play(const TUserStep &step, TStepTime *time)
{
    // Recorded before it is performed, so a failing step is the last one in the report.
    played_.push_back(step);
    QStringList problems;
    player_.Prepare(step);
    QElapsedTimer timer;
    timer.start();
    const double threadStart = ThreadMs();
    if (!player_.Perform(step))
        problems << QStringLiteral("the step could not be played on the window");
    // Taken before the model's turn, so the figures cover the window alone.
    if (time)
        *time = {static_cast<double>(timer.nsecsElapsed()) / 1e6, ThreadMs() - threadStart};
    try {
        model_.Apply(step);
    } catch (const std::exception &e) {
        // A throw becomes one more problem, and the comparison below still runs.
        problems << QStringLiteral("the model's operation threw: ") + QString::fromUtf8(e.what());
    }
    return problems + Mismatches();
}

QStringList TLockstep::Mismatches() const
{
    // Without SkipEmptyParts an empty text of differences would split into one empty line and
    // count as a problem.
    QStringList out = QString::fromStdString(Differences(TakeSnapshot(model_), TakeSnapshot(form_)))
                          .split(u'\n', Qt::SkipEmptyParts);
    Compare(out, QStringLiteral("page in view"), QString::number(model_.PageInView()),
        QString::number(player_.PageInView()));
    Compare(out, QStringLiteral("focus"), model_.Focus(), player_.Focus());
    Compare(out, QStringLiteral("days editor made"), YesNo(model_.EditorMade()),
        YesNo(player_.EditorMade()));
    Compare(out, QStringLiteral("current days cell"), Where(model_.CurrentCell()),
        Where(player_.CurrentCell()));
    if (player_.EditorMade()) {
        // The editor shows the text of the cell it stands on.
        const QPoint cell = player_.CurrentCell();
        const std::u16string shown = player_.EditorText().toStdU16String();
        const std::u16string held = form_.GetCell(Table::stg_dni, cell.x(), cell.y());
        if (shown != held)
            out << QStringLiteral("the days editor shows %1, its cell holds %2")
                       .arg(QString::fromStdString(Shown(shown)),
                           QString::fromStdString(Shown(held)));
    }
    // The list is not cleared here, so a box is reported again by later comparisons.
    for (const QString &box : boxes_.Seen())
        out << QStringLiteral("an error box appeared: ") + box;
    return out;
}

QString TLockstep::Report(const QString &heading, const QStringList &problems) const
{
    QStringList lines{heading};
    for (std::size_t i = 0; i < played_.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(played_[i].Describe());
    lines << QStringLiteral("expected from the model, got from the window:");
    for (const QString &problem : problems)
        lines << QStringLiteral("  ") + problem;
    return lines.join(u'\n');
}
