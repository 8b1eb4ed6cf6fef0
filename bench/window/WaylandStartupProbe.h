#pragma once

#include "StartupChild.h"

#include <chrono>
#include <map>
#include <string>

#include <sys/types.h>

// Starts programs on the Wayland compositor named by WAYLAND_DISPLAY and
// times how long each takes to put its window on the screen. No other client
// can see a window under Wayland, so the probe reads what the program itself
// says to the compositor: it starts it with WAYLAND_DEBUG=1 and its standard
// error on a pipe, and takes the time of each line as it arrives.
//
// mapMs: the first commit of a buffer to the surface of an xdg_toplevel, the
// moment the window is mapped. It carries the first frame already painted,
// so under Wayland the map is also the first paint handed over.
// paintMs: the compositor's "done" for the frame callback asked for with that
// commit: the compositor has put the frame on its output.
//
// No client but the compositor can ask a window to close, and the headless
// compositor has no seat to do it through, so the program is ended with
// SIGTERM once its frame is on the screen.
class TWaylandStartupProbe
{
public:
    TWaylandStartupProbe();

    // Throws std::runtime_error when the program fails to start, does not
    // show a window in time, or does not end when asked to.
    TStartupSample Run(const std::string &program);

private:
    using Clock = std::chrono::steady_clock;

    struct TTrace
    {
        std::string pending; // a line not yet ended
        std::map<std::string, std::string> surfaceOf; // xdg_surface@N → wl_surface@S
        std::string toplevelSurface; // "wl_surface@N" of the window
        std::string frameCallback; // asked for before the next commit
        std::string firstFrameCallback; // asked for with the first frame
        bool attached = false;
        bool mapped = false;
        bool painted = false;
    };

    struct TRun
    {
        TStartupChild child;
        int traceFd = -1;
        Clock::time_point deadline;
        TTrace trace;
        TStartupSample sample;
    };

    static void Spawn(TRun &run, const std::string &program);
    static void WaitForFrame(TRun &run);
    static void ReadTrace(TRun &run);
    static void HandleLine(TRun &run, const std::string &line, Clock::time_point now);
    static void Reap(TRun &run);
};
