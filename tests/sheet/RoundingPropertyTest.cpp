#include "IntText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>

// Taxes and averages are computed by exact integer division. These tests show
// that it agrees, on every 32-bit input sampled, with the extended-precision
// recipe: the product with the extended number nearest to 0.01 (or the
// quotient by ten) on the x87 unit, rounded half to even.

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

bool HasExtendedPrecision()
{
    return std::numeric_limits<long double>::digits == 64;
}

// Significand A3D70A3D70A3D70A with biased exponent 3FF8: 0.01 less 0.24 * 2^-70.
long double ExtendedHundredth()
{
    return std::ldexp(static_cast<long double>(0xA3D70A3D70A3D70AULL), -70);
}

// The first input on which agrees() fails, among those where a rounding fault
// would show: every value near zero and near both ends of the range (every
// half among them), a stride over the whole range, and random values from a
// fixed seed.
std::optional<std::int64_t> FirstDisagreement(const std::function<bool(std::int64_t)> &agrees)
{
    constexpr std::int64_t kBand = 1'000'000;
    for (std::int64_t x = kMin; x < kMin + kBand; ++x)
        if (!agrees(x))
            return x;
    for (std::int64_t x = kMax - kBand; x <= kMax; ++x)
        if (!agrees(x))
            return x;
    for (std::int64_t x = -kBand; x <= kBand; ++x)
        if (!agrees(x))
            return x;
    for (std::int64_t x = kMin; x <= kMax; x += 4099)
        if (!agrees(x))
            return x;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int64_t> any(kMin, kMax);
    for (int i = 0; i < 1'000'000; ++i)
        if (const std::int64_t x = any(random); !agrees(x))
            return x;
    return std::nullopt;
}

TEST(RoundingProperty, TheConstantIsTheExtendedNearestToOneHundredth)
{
    if (!HasExtendedPrecision())
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    const long double k = ExtendedHundredth();
    // The compiler rounds the literal to the nearest extended value.
    EXPECT_EQ(k, 0.01L);
    EXPECT_EQ(std::ilogb(k), 16376 - 16383);
}

TEST(RoundingProperty, TaxByIntegersEqualsExtendedProductWithHundredth)
{
    if (!HasExtendedPrecision())
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    const long double k = ExtendedHundredth();
    EXPECT_EQ(FirstDisagreement([k](std::int64_t p) {
        return DivRoundHalfEven(p, 100) == RoundHalfEven(static_cast<long double>(p) * k);
    }),
        std::nullopt);
}

TEST(RoundingProperty, AverageByIntegersEqualsExtendedQuotientByTen)
{
    if (!HasExtendedPrecision())
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    EXPECT_EQ(FirstDisagreement([](std::int64_t s) {
        return DivRoundHalfEven(s, 10) == RoundHalfEven(static_cast<long double>(s) / 10.0L);
    }),
        std::nullopt);
}

// The product lands exactly on the half, so that the halves-to-even rule, not
// the constant's shortfall, decides the narrowest and the outermost halves.
TEST(RoundingProperty, ProductsAtHalvesAreExactlyTheHalf)
{
    if (!HasExtendedPrecision())
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    const long double k = ExtendedHundredth();
    EXPECT_EQ(50.0L * k, 0.5L);
    EXPECT_EQ(-50.0L * k, -0.5L);
    EXPECT_EQ(2147483550.0L * k, 21474835.5L);
    EXPECT_EQ(-2147483550.0L * k, -21474835.5L);
}

} // namespace
