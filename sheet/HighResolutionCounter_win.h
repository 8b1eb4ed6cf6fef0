#pragma once

// The seed on Windows: the performance counter, or the milliseconds since the
// system started when the counter cannot be read. The readers are passed in
// so that the fallback can be tried on a machine whose counter always works.

#include <cstdint>

using TCounterReader = bool (*)(std::uint64_t &reading);
using TTickReader = std::uint32_t (*)();

std::uint64_t ReadCounterOrTicks(TCounterReader readCounter, TTickReader readTicks);

bool ReadPerformanceCounter(std::uint64_t &reading);
std::uint32_t ReadTickCount();
