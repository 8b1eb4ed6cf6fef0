/*
 * Times a program's window from the text libwayland prints to the program's standard error. Run
 * starts the child, WaitForFrame sleeps on its pipe and process descriptor, ReadTrace cuts the
 * bytes into lines, and HandleLine moves the trace from a known surface to mapped and then
 * painted. All of this state lives in one TRun, so each run starts afresh. Once Spawn has
 * returned, Reap follows on success and failure alike.
 */
#include "WaylandStartupProbe.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Counted from the child's start and covers everything up to the painted frame.
constexpr auto showTimeout = 30s;

// A request as libwayland prints it: "[time]  -> object@id.method(arguments)".
struct TRequest
{
    std::string object;
    std::string method;
    std::string arguments;
};

bool ParseRequest(const std::string &line, TRequest &request)
{
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos)
        return false;
    // Searching from the arrow skips the dot inside the timestamp.
    const std::size_t dot = line.find('.', arrow);
    const std::size_t open = line.find('(', dot);
    // The last parenthesis, so that one inside a string argument does not cut the arguments short.
    const std::size_t close = line.rfind(')');
    if (dot == std::string::npos || open == std::string::npos || close == std::string::npos
        || close < open)
        return false;
    request.object = line.substr(arrow + 4, dot - arrow - 4);
    request.method = line.substr(dot + 1, open - dot - 1);
    request.arguments = line.substr(open + 1, close - open - 1);
    return true;
}

// "new id wl_callback@20" → "wl_callback@20"; the first argument only.
std::string NewId(const std::string &arguments)
{
    const std::string prefix = "new id ";
    if (arguments.rfind(prefix, 0) != 0)
        return {};
    // With no comma the count is still huge, so substr takes all the rest.
    return arguments.substr(prefix.size(), arguments.find(',') - prefix.size());
}

} // namespace

TWaylandStartupProbe::TWaylandStartupProbe()
{
    const char *display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display)
        Fail("WAYLAND_DISPLAY names no compositor");
    // Only the children speak Wayland; the probe merely passes this on.
    setenv("WAYLAND_DEBUG", "1", 1);
}

TStartupSample TWaylandStartupProbe::Run(const std::string &program)
{
    TRun run;
    Spawn(run, program);
    try {
        WaitForFrame(run);
    } catch (...) {
        // SIGKILL cannot be caught, so a hung program cannot ignore it.
        kill(run.child.pid, SIGKILL);
        Reap(run);
        throw;
    }
    kill(run.child.pid, SIGTERM);
    Reap(run);
    // Death by signal is reported as 128 plus its number, here 143; a program that catches SIGTERM
    // and exits with 0 fails too.
    if (run.sample.exitCode != 128 + SIGTERM)
        Fail(program + " did not end on SIGTERM (status " + std::to_string(run.sample.exitCode)
            + ")");
    return run.sample;
}

void TWaylandStartupProbe::Spawn(TRun &run, const std::string &program)
{
    std::array<int, 2> pipeFds = {-1, -1};
    // Non-blocking, so that ReadTrace can drain the pipe until EAGAIN.
    if (pipe2(pipeFds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        Fail(std::string("pipe2: ") + std::strerror(errno));
    run.traceFd = pipeFds[0];
    // The child's end must block, or a burst of trace would be cut short.
    fcntl(pipeFds[1], F_SETFL, 0);
    try {
        run.child = SpawnChild(program, pipeFds[1]);
    } catch (...) {
        close(pipeFds[1]);
        throw;
    }
    // While the probe held this end open, read could never report end of file.
    close(pipeFds[1]);
    run.deadline = run.child.start + showTimeout;
}

// Sleeps until the program writes to its trace or ends; never on a timer.
void TWaylandStartupProbe::WaitForFrame(TRun &run)
{
    while (!run.trace.painted) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(run.deadline - Clock::now());
        if (left.count() <= 0)
            Fail("no window was shown within the time allowed");
        pollfd fds[2] = {{run.traceFd, POLLIN, 0}, {run.child.pidFd, POLLIN, 0}};
        const int ready = poll(fds, run.traceFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // After EINTR both revents are still 0, so the loop just works out the time left again.
        if (ready < 0 && errno != EINTR)
            Fail(std::string("poll: ") + std::strerror(errno));
        if (fds[0].revents & (POLLIN | POLLHUP))
            ReadTrace(run);
        if (!run.trace.painted && (fds[1].revents & POLLIN))
            Fail("the program ended before its window was on the screen");
    }
}

void TWaylandStartupProbe::ReadTrace(TRun &run)
{
    // Every line drained by this call shares one time, so parsing adds nothing to it.
    const Clock::time_point now = Clock::now();
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = read(run.traceFd, buffer.data(), buffer.size());
        if (got == 0)
            Fail("the program closed its standard error before its window was on the screen");
        if (got < 0) {
            if (errno == EAGAIN)
                return;
            if (errno == EINTR)
                continue;
            Fail(std::string("read: ") + std::strerror(errno));
        }
        std::string &pending = run.trace.pending;
        pending.append(buffer.data(), static_cast<std::size_t>(got));
        std::size_t begin = 0;
        for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos;
             begin = end + 1)
            HandleLine(run, pending.substr(begin, end - begin), now);
        // A read may stop mid-line: of "ab\ncd", "ab" is handled and "cd" waits for its newline.
        pending.erase(0, begin);
    }
}

void TWaylandStartupProbe::HandleLine(TRun &run, const std::string &line, Clock::time_point now)
{
    TTrace &trace = run.trace;
    TRequest request;
    if (!ParseRequest(line, request)) {
        // An event, which has no arrow: "[time] wl_callback@20.done(...)".
        if (trace.mapped && !trace.firstFrameCallback.empty()
            && line.find("] " + trace.firstFrameCallback + ".done(") != std::string::npos) {
            // The ".done(" right after the id keeps wl_callback@2 from matching wl_callback@20.
            run.sample.paintMs = MsSinceStart(run.child, now);
            trace.painted = true;
        }
        return;
    }
    if (request.method == "get_xdg_surface") {
        // (new id xdg_surface@N, wl_surface@S)
        const std::size_t comma = request.arguments.find(", ");
        if (comma != std::string::npos)
            trace.surfaceOf[NewId(request.arguments)] = request.arguments.substr(comma + 2);
    } else if (request.method == "get_toplevel" && trace.toplevelSurface.empty()) {
        // Only the first toplevel is followed; an unknown xdg_surface leaves this empty, so a
        // later one can still set it.
        trace.toplevelSurface = trace.surfaceOf[request.object];
    } else if (request.object != trace.toplevelSurface || trace.mapped) {
        return;
    } else if (request.method == "frame") {
        trace.frameCallback = NewId(request.arguments);
    } else if (request.method == "attach") {
        // Attaching a null buffer clears this, so a commit without content does not count as the
        // map.
        trace.attached = request.arguments.rfind("wl_buffer@", 0) == 0;
    } else if (request.method == "commit" && trace.attached) {
        run.sample.mapMs = MsSinceStart(run.child, now);
        trace.mapped = true;
        trace.firstFrameCallback = trace.frameCallback;
        // Without a callback no event could ever set painted, and the wait would run to its
        // deadline.
        if (trace.firstFrameCallback.empty())
            Fail("the first frame was committed without a frame callback to time it by");
    }
}

void TWaylandStartupProbe::Reap(TRun &run)
{
    ReapChild(run.child, run.sample);
    // Closed last: with no reader, a late trace line could raise SIGPIPE and change the exit
    // status.
    close(run.traceFd);
}
