#include "HighResolutionCounter_win.h"
#include "MemorySheet.h"
#include "PayrollSheet.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

namespace {

constexpr std::uint64_t kCounter = 0x1234'5678'9ABC'DEF0ULL;
constexpr std::uint32_t kTicks = 0xFEDC'BA98u;

bool CounterReads(std::uint64_t &reading)
{
    reading = kCounter;
    return true;
}

bool CounterFails(std::uint64_t &reading)
{
    reading = kCounter; // whatever a failing counter leaves behind is not used
    return false;
}

std::uint32_t Ticks()
{
    return kTicks;
}

std::uint64_t Qpc()
{
    LARGE_INTEGER counter;
    EXPECT_NE(QueryPerformanceCounter(&counter), 0);
    return static_cast<std::uint64_t>(counter.QuadPart);
}

} // namespace

TEST(WindowsSeed, CounterFirstTicksWhenItCannotBeRead)
{
    EXPECT_EQ(ReadCounterOrTicks(CounterReads, Ticks), kCounter);
    EXPECT_EQ(ReadCounterOrTicks(CounterFails, Ticks), kTicks);
}

// The sheet's default clock is the performance counter itself, not a clock
// of another unit: a reading lies between two readings of the counter taken
// around it, and a tick count (milliseconds) or a nanosecond clock would not.
TEST(WindowsSeed, DefaultClockIsThePerformanceCounter)
{
    const std::uint64_t before = Qpc();
    const std::uint64_t reading = ReadHighResolutionCounter();
    const std::uint64_t after = Qpc();
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);
    EXPECT_LT(after - before, 1'000'000u) << "the counter should not jump between readings";
}

TEST(WindowsSeed, TwoFillsApartDrawFromTwoReadings)
{
    TMemorySheet sheet;
    sheet.FormCreate();
    sheet.bbt_dnirandClick();
    const std::uint32_t first = sheet.RandomState();
    Sleep(2);
    sheet.m_newClick();
    sheet.bbt_dnirandClick();
    EXPECT_NE(sheet.RandomState(), first);
}
