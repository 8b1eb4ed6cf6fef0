#pragma once

#include "StartupChild.h"

#include <chrono>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <xcb/xcb.h>

// Starts programs on the display named by DISPLAY and times how long each
// takes to put its window on the screen: mapMs is the server's MapNotify of
// its top-level window, paintMs the first drawing into it (DAMAGE). It
// watches the root window, so it learns of the map from the server itself,
// at the moment it happens; no polling and no hooks inside the program
// measured.
class TStartupProbe
{
public:
    TStartupProbe();
    ~TStartupProbe();

    TStartupProbe(const TStartupProbe &) = delete;
    TStartupProbe &operator=(const TStartupProbe &) = delete;

    // Throws std::runtime_error when the program fails to start, does not
    // show a window in time, or does not exit after it is asked to close.
    TStartupSample Run(const std::string &program);

private:
    using Clock = std::chrono::steady_clock;

    struct TRun
    {
        TStartupChild child;
        Clock::time_point deadline;
        xcb_window_t window = XCB_NONE;
        TStartupSample sample;
        bool painted = false;
    };

    xcb_atom_t Atom(const char *name);
    void InitDamage();
    void WatchForPaint(xcb_window_t window);
    bool BelongsTo(xcb_window_t window, pid_t pid);
    void AskToClose(xcb_window_t window);

    void WaitForWindow(TRun &run);
    void HandleEvent(TRun &run, xcb_generic_event_t *event, Clock::time_point now);
    bool WaitForInput(TRun &run);

    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t wmProtocols = XCB_NONE;
    xcb_atom_t wmDeleteWindow = XCB_NONE;
    xcb_atom_t netWmPid = XCB_NONE;
    std::uint8_t damageEvent = 0;
};
