/*
 * Starts a program under X11, times the mapping of its window and the first damage to it, then
 * closes it politely and collects its resource use. The constructor opens one display connection,
 * which all runs share, and prepares the events and the DAMAGE extension. Within a run,
 * WaitForWindow alternates between draining events into HandleEvent and sleeping in WaitForInput,
 * with the progress kept in TRun. Events have to be met in order: creation sets up the damage
 * watch, mapping picks the window, and damage to that window ends the wait.
 */
#include "StartupProbe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

namespace {

using namespace std::chrono_literals;

// Counted from the program's start, and covers mapping and painting together.
constexpr auto showTimeout = 30s;

// The DAMAGE extension is spoken directly: its two requests are small, and
// its client library is not part of the build environment.
xcb_extension_t damageExtension = {"DAMAGE", 0};

// Mirrors the bytes sent, so order and sizes of the fields must stay. xcb fills in the opcodes and
// the length, which callers leave at 0.
struct TDamageQueryVersion
{
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor;
    std::uint32_t clientMinor;
};

struct TDamageCreate
{
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t damage;
    std::uint32_t drawable;
    std::uint8_t level;
    // Rounds the request up to 16 bytes, since X11 counts request lengths in units of four.
    std::uint8_t pad[3];
};

// Only the beginning of the event, as far as HandleEvent reads it.
struct TDamageNotify
{
    std::uint8_t responseType;
    std::uint8_t level;
    std::uint16_t sequence;
    std::uint32_t drawable;
};

constexpr std::uint8_t damageQueryVersion = 0;
constexpr std::uint8_t damageCreate = 1;
// One event at the first change, none after: only the first paint is wanted.
constexpr std::uint8_t damageReportNonEmpty = 3;

// The request is not const because xcb writes the header into it. Errors of a void request arrive
// among the events; those of a request with a reply are handed to whoever waits for that reply.
template <typename Request>
unsigned SendRequest(xcb_connection_t *c, Request &request, std::uint8_t opcode, bool isVoid)
{
    // xcb_send_request uses the two entries before the vector for the header.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    // The count of 2 includes the entry for padding, which stays empty because the requests are 12
    // and 16 bytes, already multiples of four.
    xcb_protocol_request_t protocol
        = {2, &damageExtension, opcode, static_cast<std::uint8_t>(isVoid)};
    return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

} // namespace

TStartupProbe::TStartupProbe()
{
    int screenNumber = 0;
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the display named by DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root = screens.data->root;

    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checking waits for the server's answer, so the mask is in force before any program is
    // started.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)),
        &std::free);
    if (error)
        Fail("cannot watch the root window");

    wmProtocols = Atom("WM_PROTOCOLS");
    wmDeleteWindow = Atom("WM_DELETE_WINDOW");
    netWmPid = Atom("_NET_WM_PID");
    InitDamage();
}

TStartupProbe::~TStartupProbe()
{
    xcb_disconnect(connection);
}

xcb_atom_t TStartupProbe::Atom(const char *name)
{
    auto cookie
        = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        Fail(std::string("cannot intern ") + name);
    return reply->atom;
}

void TStartupProbe::InitDamage()
{
    const xcb_query_extension_reply_t *extension
        = xcb_get_extension_data(connection, &damageExtension);
    if (!extension || !extension->present)
        Fail("the display has no DAMAGE extension");
    // The server assigns extension event numbers at run time; the damage notification is the
    // extension's first.
    damageEvent = extension->first_event;

    // The extension requires the version to be negotiated before its other requests. This offers
    // 1.1, and only failure matters: the reply is discarded.
    TDamageQueryVersion request = {0, 0, 0, 1, 1};
    unsigned sequence = SendRequest(connection, request, damageQueryVersion, false);
    xcb_generic_error_t *error = nullptr;
    void *reply = xcb_wait_for_reply(connection, sequence, &error);
    std::free(reply);
    if (error) {
        std::free(error);
        Fail("DAMAGE version query failed");
    }
}

// Asked for every new top-level window as soon as it is created, long before
// the program can draw into it, so that its first paint cannot be missed.
void TStartupProbe::WatchForPaint(xcb_window_t window)
{
    TDamageCreate request = {};
    request.damage = xcb_generate_id(connection);
    request.drawable = window;
    request.level = damageReportNonEmpty;
    SendRequest(connection, request, damageCreate, true);
    // Without this the request could wait in the local buffer while the program already draws.
    xcb_flush(connection);
}

bool TStartupProbe::BelongsTo(xcb_window_t window, pid_t pid)
{
    auto cookie = xcb_get_property(connection, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // The length is in bytes, so 4 means one 32-bit value; a window without the property gives 0.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return false;
    std::uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(reply.get()), sizeof owner);
    return owner == static_cast<std::uint32_t>(pid);
}

// The polite close a window manager sends for the close button: the program
// runs its normal shutdown and must exit with code 0.
void TStartupProbe::AskToClose(xcb_window_t window)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols;
    message.data.data32[0] = wmDeleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(
        connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

TStartupSample TStartupProbe::Run(const std::string &program)
{
    TRun run;
    run.child = SpawnChild(program);
    run.deadline = run.child.start + showTimeout;
    try {
        WaitForWindow(run);
    } catch (...) {
        // Killed first, or ReapChild could wait its full ten seconds for a program that was never
        // asked to close. Until it is reaped the pid cannot be reused, so this is harmless if the
        // program has already ended.
        kill(run.child.pid, SIGKILL);
        ReapChild(run.child, run.sample);
        throw;
    }
    AskToClose(run.window);
    ReapChild(run.child, run.sample);
    // A program that ignores the request is killed by ReapChild and fails here too, with 128 + 9 =
    // 137.
    if (run.sample.exitCode != 0)
        Fail(program + " did not exit with code 0 when its window was closed");
    return run.sample;
}

void TStartupProbe::WaitForWindow(TRun &run)
{
    while (!run.painted) {
        // The queue must be emptied before sleeping: xcb may already have read events from the
        // socket, and poll would not report those.
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            HandleEvent(run, event, Clock::now());
            std::free(event);
        }
        // A null event means either an empty queue or a broken connection; this tells them apart.
        if (xcb_connection_has_error(connection))
            Fail("lost the display");
        if (run.painted)
            break;
        if (!WaitForInput(run))
            Fail("no window was shown within the time allowed");
    }
}

void TStartupProbe::HandleEvent(TRun &run, xcb_generic_event_t *event, Clock::time_point now)
{
    // The top bit only marks events sent by another client.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
        // Override-redirect windows, such as menus and tooltips, are not the main window.
        if (created->parent == root && !created->override_redirect)
            WatchForPaint(created->window);
    } else if (type == XCB_MAP_NOTIFY && run.window == XCB_NONE) {
        auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
        if (!mapped->override_redirect && BelongsTo(mapped->window, run.child.pid)) {
            run.window = mapped->window;
            // The time was taken before BelongsTo's round trip, which is therefore not counted.
            run.sample.mapMs = MsSinceStart(run.child, now);
        }
    } else if (type == damageEvent && run.window != XCB_NONE) {
        auto *damaged = reinterpret_cast<TDamageNotify *>(event);
        // Windows of other clients may be watched as well, so the drawable has to match.
        if (damaged->drawable == run.window) {
            run.sample.paintMs = MsSinceStart(run.child, now);
            run.painted = true;
        }
    }
}

// Sleeps until the display has something to say or the program has ended.
bool TStartupProbe::WaitForInput(TRun &run)
{
    xcb_flush(connection);
    pollfd fds[2]
        = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {run.child.pidFd, POLLIN, 0}};
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(run.deadline - Clock::now());
    // Poll would take a negative time as no limit at all. Less than a whole millisecond rounds
    // down to 0 and also counts as expired.
    if (left.count() <= 0)
        return false;
    int ready = poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR)
        Fail(std::string("poll: ") + std::strerror(errno));
    // A pidfd becomes readable when its process ends.
    if (fds[1].revents & POLLIN)
        Fail("the program ended before its window was painted");
    // Only a timeout gives 0. An interrupted poll gives -1 and counts as true, so the caller loops
    // and the remaining time is worked out afresh.
    return ready != 0;
}
