#pragma once

// The integer conventions that every operation shares: the sheet keeps every
// number as text, so these four are the only bridge between texts and values.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct TIntReading
{
    std::int32_t value = 0;
    // 0 when the whole text is a number; otherwise the 1-based position (in
    // UTF-16 code units) where the reading stopped.
    int errorPos = 0;

    friend bool operator==(const TIntReading &, const TIntReading &) = default;
};

class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(std::u16string message);

    // The message as the window shows it; what() carries the same in UTF-8.
    const std::u16string &Message() const noexcept { return message_; }

private:
    std::u16string message_;
};

TIntReading ReadIntLenient(std::u16string_view text);

// Throws EConvertError when ReadIntLenient reports an error position.
std::int32_t ReadIntStrict(std::u16string_view text);

std::u16string FormatInt(std::int64_t value);

// Nearest integer, exact halves to the even neighbour, whatever the
// floating-point rounding mode.
std::int64_t RoundHalfEven(long double value);

// numerator / denominator rounded to the nearest integer, exact halves to the
// even neighbour; denominator > 0. Exact for every 64-bit numerator, unlike a
// detour through floating point.
std::int64_t DivRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

std::string ToUtf8(std::u16string_view text);
