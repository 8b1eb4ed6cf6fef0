// Every text through the integer readings, checked against a second reading
// that is written as plainly as the rules allow: a 64-bit accumulator that takes
// every digit, and the 32-bit register's limits applied from outside.

#include "FuzzText.h"
#include "IntText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;

// The widest accumulator each base may reach: one past the magnitude of the
// most negative number for decimal, so that an overflow is still seen at the
// end of the text; the full 32 bits for hexadecimal.
constexpr std::int64_t kWidestDecimal = std::int64_t{1} << 31 | 1;
constexpr std::int64_t kWidestHex = kTwoTo32 - 1;

std::int32_t Wrap32(std::int64_t value)
{
    const std::int64_t low = ((value % kTwoTo32) + kTwoTo32) % kTwoTo32;
    return static_cast<std::int32_t>(
        low > std::numeric_limits<std::int32_t>::max() ? low - kTwoTo32 : low);
}

bool InInt32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max();
}

int DigitOf(char16_t c, int base)
{
    const std::u16string_view upper = std::u16string_view(u"0123456789ABCDEF").substr(0, base);
    const std::u16string_view lower = std::u16string_view(u"0123456789abcdef").substr(0, base);
    if (const auto at = upper.find(c); at != std::u16string_view::npos)
        return static_cast<int>(at);
    if (const auto at = lower.find(c); at != std::u16string_view::npos)
        return static_cast<int>(at);
    return -1;
}

TIntReading ReadPlainly(std::u16string_view text)
{
    const auto n = static_cast<int>(text.size());
    if (n == 0)
        return {0, 1};

    std::u16string_view rest = text;
    while (rest.starts_with(u' '))
        rest.remove_prefix(1);
    const bool negative = rest.starts_with(u'-');
    if (negative || rest.starts_with(u'+'))
        rest.remove_prefix(1);
    int base = 10;
    for (std::u16string_view mark : {u"$", u"x", u"X", u"0x", u"0X"}) {
        if (rest.starts_with(mark)) {
            base = 16;
            rest.remove_prefix(mark.size());
            break;
        }
    }
    if (rest.empty())
        return {0, n + 1};

    const std::int64_t widest = base == 10 ? kWidestDecimal : kWidestHex;
    std::int64_t accumulator = 0;
    for (int i = n - static_cast<int>(rest.size()); i < n; ++i) {
        const int digit = DigitOf(text[i], base);
        // A digit is refused once taking it, even as a zero, would carry the
        // accumulator past what the register may hold.
        if (digit < 0 || accumulator * base > widest)
            return {Wrap32(accumulator), i + 1};
        accumulator = accumulator * base + digit;
    }
    const std::int64_t value = negative ? -accumulator : accumulator;
    if (base == 16)
        return {Wrap32(value), 0};
    return {Wrap32(value), InInt32(value) ? 0 : n + 1};
}

[[noreturn]] void Disagree(const char *what, std::u16string_view text)
{
    std::fprintf(stderr, "%s disagrees on \"%s\"\n", what, ToUtf8(text).c_str());
    std::abort();
}

void CheckStrict(std::u16string_view text, const TIntReading &expected)
{
    try {
        const std::int32_t value = ReadIntStrict(text);
        if (expected.errorPos != 0 || value != expected.value)
            Disagree("ReadIntStrict (accepted)", text);
    } catch (const EConvertError &error) {
        const std::u16string message
            = u"''" + std::u16string(text) + u"'' is not a valid integer value";
        if (expected.errorPos == 0 || error.Message() != message)
            Disagree("ReadIntStrict (refused)", text);
    }
}

void CheckFormatted(std::u16string_view text, std::int32_t value)
{
    const std::string decimal = std::to_string(value);
    const std::u16string formatted = FormatInt(value);
    if (formatted != std::u16string(decimal.begin(), decimal.end()))
        Disagree("FormatInt", text);
    if (ReadIntLenient(formatted) != TIntReading{value, 0})
        Disagree("FormatInt then ReadIntLenient", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text
        = DecodeText(std::string_view(reinterpret_cast<const char *>(data), size));
    const TIntReading expected = ReadPlainly(text);
    if (ReadIntLenient(text) != expected)
        Disagree("ReadIntLenient", text);
    CheckStrict(text, expected);
    if (expected.errorPos == 0)
        CheckFormatted(text, expected.value);
    return 0;
}
