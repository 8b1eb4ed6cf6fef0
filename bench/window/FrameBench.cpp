// How long one press of each button, and start over from the menu, takes in
// the window: the click enters through the window, the operation runs, and
// the window paints what changed into its backing store. That whole span is
// what must fit into one 60 Hz frame.
//
// Each sample starts from the state in which the user would press the
// button, on a sheet whose earlier pages are full; setting that state up and
// painting it is not timed.

#include "IntText.h"
#include "TClassicLook.h"
#include "TWindowDriver.h"
#include "Tulvo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts the paint events of one window's widgets, so that a sample in
// which nothing was painted is caught rather than timed.
class TPaintCounter : public QObject
{
public:
    explicit TPaintCounter(QWidget *window)
        : window_(window)
    {
        qApp->installEventFilter(this);
    }

    int Count() const { return count_; }
    void Reset() { count_ = 0; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window_)
            ++count_;
        return false;
    }

private:
    QWidget *window_;
    int count_ = 0;
};

struct TWindow
{
    std::unique_ptr<Tfrm_tulvo> form = std::make_unique<Tfrm_tulvo>();
    TWindowDriver driver{*form};
    TPaintCounter paints{form.get()};
};

// Every posted event handled, the repaint manager's update request among
// them: the changed widgets are painted and the backing store flushed.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void Start(Tfrm_tulvo &form)
{
    form.m_newClick();
}

void Days(Tfrm_tulvo &form)
{
    Start(form);
    for (int e = 1; e <= 10; ++e) {
        form.SetCell(Table::stg_dni, e, 1, FormatInt(e + 17));
        form.SetCell(Table::stg_dni, e, 2, FormatInt(29 - e));
    }
    form.SetFieldText(Field::edt_zarpl, u"333333");
}

void Salaries(Tfrm_tulvo &form)
{
    Days(form);
    form.bbt_zarClick();
}

void SalaryAnswers(Tfrm_tulvo &form)
{
    Salaries(form);
    form.bbt_zarplataClick();
    form.SetFieldText(Field::edt_nalog, u"13");
}

void Taxes(Tfrm_tulvo &form)
{
    SalaryAnswers(form);
    form.bbt_nalClick();
}

void Everything(Tfrm_tulvo &form)
{
    Taxes(form);
    form.bbt_ostClick();
}

void ClickButton(TWindowDriver &driver, const char *name)
{
    driver.Click(name);
}

// The menu is opened untimed; the click on "Все с начала" is the action.
bool OpenEditMenu(TWindowDriver &driver)
{
    auto *bar = driver.Find<QMenuBar>("mn_main");
    auto *menu = driver.Find<QMenu>("N1");
    driver.Click(bar, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitForWindowExposed(menu);
}

void ChooseStartOver(TWindowDriver &driver)
{
    auto *menu = driver.Find<QMenu>("N1");
    driver.Click(menu, menu->actionGeometry(menu->actions().constFirst()).center());
}

struct TCase
{
    const char *name;
    int page; // in view when the button is pressed
    void (*prepare)(Tfrm_tulvo &);
    const char *button; // null: start over from the menu
    bool (*done)(const Tfrm_tulvo &); // the operation ran
};

bool Filled(const Tfrm_tulvo &form, Table table)
{
    return !form.GetCell(table, 1, 1).empty();
}

const TCase kCases[] = {
    {"bbt_dnirand", 0, Start, "bbt_dnirand",
        [](const Tfrm_tulvo &form) { return !form.IsPageEnabled(Page::ts_1); }},
    {"bbt_zar", 1, Days, "bbt_zar",
        [](const Tfrm_tulvo &form) { return Filled(form, Table::stg_zarplata); }},
    {"bbt_zarplata", 1, Salaries, "bbt_zarplata",
        [](const Tfrm_tulvo &form) { return !form.IsPageEnabled(Page::ts_2); }},
    {"bbt_nal", 2, SalaryAnswers, "bbt_nal",
        [](const Tfrm_tulvo &form) { return Filled(form, Table::stg_nalog); }},
    {"bbt_ost", 2, Taxes, "bbt_ost",
        [](const Tfrm_tulvo &form) { return !form.IsPageEnabled(Page::ts_3); }},
    {"m_new", 2, Everything, nullptr,
        [](const Tfrm_tulvo &form) {
            return form.IsPageEnabled(Page::ts_3) && !Filled(form, Table::stg_nalog);
        }},
};

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// state.range(0): 0 paints what the operation changed, as the program
// does; 1 repaints the whole window as well, the cost of an expose.
void BM_Press(benchmark::State &state, TWindow &window, const TCase &c)
{
    Tfrm_tulvo &form = *window.form;
    TWindowDriver &driver = window.driver;
    auto *pages = driver.Find<QTabWidget>("pc_main");
    const bool wholeWindow = state.range(0) != 0;
    std::vector<double> samples;
    int paints = 0;
    for (auto _ : state) {
        c.prepare(form);
        pages->setCurrentIndex(c.page);
        if (!c.button && !OpenEditMenu(driver)) {
            state.SkipWithError("the menu did not open");
            break;
        }
        Settle();
        window.paints.Reset();

        QElapsedTimer timer;
        timer.start();
        if (c.button)
            ClickButton(driver, c.button);
        else
            ChooseStartOver(driver);
        if (wholeWindow)
            form.repaint();
        Settle();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;

        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        paints = window.paints.Count();
        if (!c.done(form)) {
            state.SkipWithError("the press did not reach the operation");
            break;
        }
        if (paints == 0) {
            state.SkipWithError("nothing was painted");
            break;
        }
    }
    if (samples.empty())
        return;
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p95_ms"] = Percentile(samples, 0.95);
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
    state.counters["paints"] = paints;
}

// The offscreen platform says, each time the menu opens, that it cannot grab
// the keyboard or raise a window; that is no news to a benchmark.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropPlatformNotices);
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    TClassicLook::ChooseStyleEarly();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    TWindow shown;
    if (!shown.driver.ShowAndActivate()) {
        std::fputs("the window could not be shown\n", stderr);
        return 1;
    }
    // The first showing of each page, once per run: its controls get their
    // fonts then, and new fonts are looked up.
    auto *pages = shown.driver.Find<QTabWidget>("pc_main");
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        shown.driver.Key(Qt::Key_Tab, Qt::ControlModifier);
        Settle();
        std::printf("first showing of page %d: %.2f ms\n", pages->currentIndex() + 1,
            static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }
    pages->setCurrentIndex(0);
    Settle();

    for (const TCase &c : kCases)
        benchmark::RegisterBenchmark(
            c.name, [&shown, &c](benchmark::State &state) { BM_Press(state, shown, c); })
            ->ArgName("whole_window")
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
