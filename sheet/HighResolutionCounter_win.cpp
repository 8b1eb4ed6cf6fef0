/*
 * Reads the seed on Windows by passing both system readers to a chooser, which asks the
 * performance counter first and takes the tick count, widened from 32 to 64 bits, only when the
 * counter reader returns false.
 */
#include "HighResolutionCounter_win.h"
#include "PayrollSheet.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::uint64_t ReadCounterOrTicks(TCounterReader readCounter, TTickReader readTicks)
{
    std::uint64_t reading = 0;
    if (readCounter(reading))
        return reading;
    return readTicks();
}

bool ReadPerformanceCounter(std::uint64_t &reading)
{
    LARGE_INTEGER counter;
    if (QueryPerformanceCounter(&counter) == 0)
        return false;
    reading = static_cast<std::uint64_t>(counter.QuadPart);
    return true;
}

std::uint32_t ReadTickCount()
{
    // Wraps after 49.7 days; only the low 32 bits seed the fill anyway.
    return GetTickCount();
}

std::uint64_t ReadHighResolutionCounter()
{
    return ReadCounterOrTicks(ReadPerformanceCounter, ReadTickCount);
}
