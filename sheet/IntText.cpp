/*
 * Turns text into 32-bit integers and integers back into text, with two half-to-even roundings and
 * a UTF-8 converter alongside. ReadIntLenient parses in one pass over spaces, sign, base mark and
 * digits, and reports a stopping position instead of throwing; ReadIntStrict wraps it and turns a
 * nonzero position into EConvertError. The accumulator is unsigned, so its wrapping is well
 * defined, and AsSigned makes it signed only on return.
 */
#include "IntText.h"

#include <cmath>

namespace {

// The largest accumulator that may still take a digit: 214748364 * 10 + 9 is 2147483649, slightly
// past the signed range, which FinishDecimal then judges.
constexpr std::uint32_t kDecimalGuard = 214748364;
// One more hexadecimal digit after this fills exactly 32 bits.
constexpr std::uint32_t kHexGuard = 0x0FFFFFFF;

int DigitValue(char16_t c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (hex && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

bool IsHexMark(char16_t c)
{
    return c == u'x' || c == u'X';
}

// Two's-complement view of a 32-bit pattern, without relying on a narrowing
// conversion.
std::int32_t AsSigned(std::uint32_t pattern)
{
    // For 0x80000000 the complement is 0x7FFFFFFF, giving -2147483647 - 1, so no step leaves the
    // signed range.
    return pattern <= 0x7FFFFFFFu ? static_cast<std::int32_t>(pattern)
                                  : -static_cast<std::int32_t>(~pattern) - 1;
}

// Settles the range once all digits are taken: 2147483648 passes with a minus and is refused
// without one. A refusal points one past the end and still carries the wrapped value.
TIntReading FinishDecimal(std::uint32_t acc, bool negative, int length)
{
    if (!negative)
        return acc <= 0x7FFFFFFFu ? TIntReading{AsSigned(acc), 0}
                                  : TIntReading{AsSigned(acc), length + 1};
    if (acc <= 0x80000000u)
        return {AsSigned(0u - acc), 0};
    return {AsSigned(0u - acc), length + 1};
}

} // namespace

// The base is initialised before message_, so the UTF-8 copy is made before the text is moved
// from.
EConvertError::EConvertError(std::u16string message)
    : std::runtime_error(ToUtf8(message))
    , message_(std::move(message))
{
}

TIntReading ReadIntLenient(std::u16string_view text)
{
    const auto n = static_cast<int>(text.size());
    if (n == 0)
        return {0, 1};

    int i = 0; // 0-based index of the next character
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == u'$' || IsHexMark(text[i]))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && IsHexMark(text[i + 1])) {
        hex = true;
        i += 2;
    }

    if (i == n)
        return {0, n + 1};

    std::uint32_t acc = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], hex);
        // The guard is tested before multiplying, so the accumulator cannot wrap: "2147483650"
        // stops at its tenth digit and returns 214748365 with position 10.
        if (digit < 0 || acc > (hex ? kHexGuard : kDecimalGuard))
            return {AsSigned(acc), i + 1};
        acc = acc * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
    }

    // Hexadecimal digits are a bit pattern with no range check: "$FFFFFFFF" reads as -1 and
    // "-$FFFFFFFF" as 1.
    if (hex)
        return {AsSigned(negative ? 0u - acc : acc), 0};
    return FinishDecimal(acc, negative, n);
}

std::int32_t ReadIntStrict(std::u16string_view text)
{
    const TIntReading reading = ReadIntLenient(text);
    if (reading.errorPos != 0) {
        std::u16string message = u"''";
        message += text;
        message += u"'' is not a valid integer value";
        throw EConvertError(std::move(message));
    }
    return reading.value;
}

std::u16string FormatInt(std::int64_t value)
{
    // Work on the magnitude as unsigned so that the most negative value has one.
    const bool negative = value < 0;
    std::uint64_t magnitude
        = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char16_t digits[20];
    int count = 0;
    // Testing at the end lets zero produce one digit; digits come out lowest first and are copied
    // back in reverse.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    std::u16string text;
    // No room for a sign that is not there: seven digits then still fit the
    // string's own buffer instead of taking a heap block.
    text.reserve(static_cast<std::size_t>(count) + (negative ? 1 : 0));
    if (negative)
        text += u'-';
    while (count > 0)
        text += digits[--count];
    return text;
}

std::int64_t RoundHalfEven(long double value)
{
    // value - floor(value) is exact, so the comparison with one half is too.
    const long double floor = std::floor(value);
    const long double fraction = value - floor;
    const auto below = static_cast<std::int64_t>(floor);
    if (fraction < 0.5L)
        return below;
    if (fraction > 0.5L)
        return below + 1;
    // For -2.5 the floor is -3, which is odd, so the result is -2.
    return below % 2 == 0 ? below : below + 1;
}

std::int64_t DivRoundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        --quotient;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice < denominator)
        return quotient;
    if (twice > denominator)
        return quotient + 1;
    // For -25 / 10 the floor step gives quotient -3 and remainder 5, an exact half, and the odd -3
    // moves up to -2.
    return quotient % 2 == 0 ? quotient : quotient + 1;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 combines to 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
