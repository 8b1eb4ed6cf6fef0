#pragma once

#include "StartupSample.h"

#include <chrono>
#include <string>

#include <sys/types.h>

// A program as either probe starts it: its process, a pidfd to sleep on until
// it ends, and the moment it was started, which every time is counted from.
struct TStartupChild
{
    using Clock = std::chrono::steady_clock;

    pid_t pid = -1;
    int pidFd = -1;
    Clock::time_point start;
};

// Starts the program with no arguments; a stderrFd of 0 or more becomes its
// standard error. Throws std::runtime_error when it cannot.
TStartupChild SpawnChild(const std::string &program, int stderrFd = -1);

// Waits a while for the program to end, kills it if it does not, and fills in
// what only its end tells: processor time, peak memory and exit code (128 +
// the signal when a signal ended it).
void ReapChild(const TStartupChild &child, TStartupSample &sample);

double MsSinceStart(const TStartupChild &child, TStartupChild::Clock::time_point now);

[[noreturn]] void Fail(const std::string &what);
