#include "PayrollSheet.h"

#include <chrono>

// Where the system has no performance counter of its own, the monotonic clock
// is the finest one the standard offers, and it never fails.
std::uint64_t ReadHighResolutionCounter()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(ticks);
}
