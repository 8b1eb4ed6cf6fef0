// Starts each program given, in turn, again and again, and prints how long it
// took to map and to paint its window and how much memory it used at most,
// then the medians and their ratios to the last program (the reference).
// Under X11 by default; with --wayland under the compositor named by
// WAYLAND_DISPLAY.

#include "StartupProbe.h"
#include "WaylandStartupProbe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

struct TOptions
{
    int runs = 30;
    int warmUps = 1;
    bool wayland = false;
    // Order matters: the last one is the reference.
    std::vector<std::string> programs;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
        "usage: tulvo_startup_probe [--wayland] [-n RUNS] [-w WARM_UPS] PROGRAM... REFERENCE\n");
    std::exit(2);
}

TOptions ParseOptions(int argc, char **argv)
{
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A -n or -w with no value after it fails this test and ends in Usage as an unknown
        // option. A value that is not a number reads as 0, which the check after the loop rejects
        // for runs.
        if ((arg == "-n" || arg == "-w") && i + 1 < argc) {
            (arg == "-n" ? options.runs : options.warmUps) = std::atoi(argv[++i]);
        } else if (arg == "--wayland") {
            options.wayland = true;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage();
        } else {
            options.programs.push_back(arg);
        }
    }
    if (options.programs.empty() || options.runs < 1 || options.warmUps < 0)
        Usage();
    return options;
}

std::string BaseName(const std::string &path)
{
    // Without a slash, npos + 1 wraps to 0 and the whole text is returned; "build/tulvo" gives
    // "tulvo".
    return path.substr(path.find_last_of('/') + 1);
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. For example, 5,
// 1, 3 gives 3, and 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TMedians
{
    double map;
    double paint;
    double cpu;
    double rss;
};

// Each quantity is sorted by itself, so the four medians may come from four different runs.
TMedians MediansOf(const std::vector<TStartupSample> &samples)
{
    std::vector<double> map, paint, cpu, rss;
    for (const TStartupSample &s : samples) {
        map.push_back(s.mapMs);
        paint.push_back(s.paintMs);
        cpu.push_back(s.cpuMs);
        rss.push_back(static_cast<double>(s.maxRssKb));
    }
    return {Median(map), Median(paint), Median(cpu), Median(rss)};
}

void PrintSample(const std::string &name, const char *run, const TStartupSample &s)
{
    std::printf("%-16s %8s %9.1f %9.1f %9.1f %10ld\n", name.c_str(), run, s.mapMs, s.paintMs,
        s.cpuMs, s.maxRssKb);
    // Shows each line as its run ends, even when the output goes to a pipe.
    std::fflush(stdout);
}

void PrintSummary(const TOptions &options, const std::vector<std::vector<TStartupSample>> &samples)
{
    std::printf("\nmedians of %d runs each (runs alternate between the programs)\n", options.runs);
    std::printf("%-16s %9s %9s %9s %10s\n", "program", "map_ms", "paint_ms", "cpu_ms", "maxrss_kB");
    std::vector<TMedians> medians;
    for (std::size_t p = 0; p < samples.size(); ++p) {
        medians.push_back(MediansOf(samples[p]));
        const TMedians &m = medians.back();
        std::printf("%-16s %9.1f %9.1f %9.1f %10.0f\n", BaseName(options.programs[p]).c_str(),
            m.map, m.paint, m.cpu, m.rss);
    }
    // Taken only once the list is complete, as push_back may move the elements.
    const TMedians &ref = medians.back();
    // Stops before the reference, which would only be compared with itself; with a single program
    // no ratio is printed. A map median of 150 ms against 100 ms prints as 1.500.
    for (std::size_t p = 0; p + 1 < medians.size(); ++p) {
        const TMedians &m = medians[p];
        std::printf("ratio %s / %s: map %.3f  paint %.3f  cpu %.3f  maxrss %.3f\n",
            BaseName(options.programs[p]).c_str(), BaseName(options.programs.back()).c_str(),
            m.map / ref.map, m.paint / ref.paint, m.cpu / ref.cpu, m.rss / ref.rss);
    }
    // Printed for comparison, because a child's peak can include the mark inherited from this
    // process.
    rusage self = {};
    getrusage(RUSAGE_SELF, &self);
    std::printf("the probe's own peak RSS: %ld kB\n", self.ru_maxrss);
}

// Probe needs a default constructor and a Run that takes a path and returns a sample; no common
// base class is required. One probe serves all the runs.
template <typename Probe>
void RunAll(const TOptions &options, std::vector<std::vector<TStartupSample>> &samples)
{
    Probe probe;
    std::printf("%-16s %8s %9s %9s %9s %10s\n", "program", "run", "map_ms", "paint_ms", "cpu_ms",
        "maxrss_kB");
    // Warm-ups have negative numbers: with 1 warm-up and 30 runs this counts from -1 to 29,
    // labelled "warm-up", then 1 to 30. Warm-ups are printed but not stored.
    for (int run = -options.warmUps; run < options.runs; ++run) {
        const std::string label = run < 0 ? "warm-up" : std::to_string(run + 1);
        // Taking the programs in turn within each round spreads a slow change in the machine's
        // load over all of them.
        for (std::size_t p = 0; p < options.programs.size(); ++p) {
            const TStartupSample sample = probe.Run(options.programs[p]);
            PrintSample(BaseName(options.programs[p]), label.c_str(), sample);
            if (run >= 0)
                samples[p].push_back(sample);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const TOptions options = ParseOptions(argc, argv);
    // Sized here because RunAll indexes it by program.
    std::vector<std::vector<TStartupSample>> samples(options.programs.size());
    // One failed run ends everything with code 1, so no summary is made from incomplete samples.
    try {
        if (options.wayland)
            RunAll<TWaylandStartupProbe>(options, samples);
        else
            RunAll<TStartupProbe>(options, samples);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tulvo_startup_probe: %s\n", error.what());
        return 1;
    }
    PrintSummary(options, samples);
    return 0;
}
