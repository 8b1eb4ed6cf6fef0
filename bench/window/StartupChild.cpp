#include "StartupChild.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using namespace std::chrono_literals;

constexpr auto exitTimeout = 10s;

double Ms(const timeval &t)
{
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

} // namespace

[[noreturn]] void Fail(const std::string &what)
{
    throw std::runtime_error(what);
}

TStartupChild SpawnChild(const std::string &program, int stderrFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);

    TStartupChild child;
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    child.start = TStartupChild::Clock::now();
    const int error = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Fail("cannot start " + program + ": " + std::strerror(error));
    // Called directly: the C library's declaration of it is unusable from C++.
    child.pidFd = static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0));
    if (child.pidFd < 0)
        Fail(std::string("pidfd_open: ") + std::strerror(errno));
    return child;
}

void ReapChild(const TStartupChild &child, TStartupSample &sample)
{
    pollfd fd = {child.pidFd, POLLIN, 0};
    const int waitMs = static_cast<int>(std::chrono::milliseconds(exitTimeout).count());
    if (poll(&fd, 1, waitMs) == 0)
        kill(child.pid, SIGKILL);
    int status = 0;
    rusage usage = {};
    if (wait4(child.pid, &status, 0, &usage) < 0)
        Fail(std::string("wait4: ") + std::strerror(errno));
    close(child.pidFd);
    // A high-water mark over the whole life of the process, so ending it
    // after its first frame cannot lower it. Linux carries the mark of the
    // spawning parent's memory across exec; the probe stays far below any Qt
    // program (main prints its own peak), so the figure is the program's own.
    sample.maxRssKb = usage.ru_maxrss;
    sample.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    sample.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double MsSinceStart(const TStartupChild &child, TStartupChild::Clock::time_point now)
{
    return std::chrono::duration<double, std::milli>(now - child.start).count();
}
