/*
 * Checks the conversions between text and integers and the two half-to-even roundings against
 * tables of expected results. Each table row is a struct that goes through a parameterized suite:
 * the TEST_P body runs once per row, and PrintTo gives the row a readable form in failure output.
 * The lenient reader reports where it stopped, while the strict one throws EConvertError with the
 * text quoted in the message.
 */
#include "IntText.h"
#include "SheetTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct TLenientCase
{
    const char *name;
    std::u16string text;
    std::int32_t value;
    // 0 when the whole text was read, otherwise the position, counted from 1, of the character
    // that stopped the reading. When the text ends too early it is one past the end: 1 for an
    // empty text, 2 for a lone minus.
    int errorPos;

    // GoogleTest finds this friend through the argument's type; without it, a failure would show
    // the raw bytes of the struct.
    friend void PrintTo(const TLenientCase &c, std::ostream *os) { *os << c.name; }
};

class ReadIntLenientTest : public testing::TestWithParam<TLenientCase>
{
};

TEST_P(ReadIntLenientTest, GivesValueAndErrorPosition)
{
    const TLenientCase &c = GetParam();
    // The parentheses keep the macro from taking the comma inside the braces as a break between
    // arguments.
    EXPECT_EQ(ReadIntLenient(c.text), (TIntReading{c.value, c.errorPos}));
}

// The first nine digits of 2147483648 make 214748364, small enough for a tenth; the result wraps
// to -2147483648 and the error stands past the end, at 11. Those of 2147483650 make 214748365, so
// the guard stops at the tenth digit and reports 10. Hexadecimal digits may fill all 32 bits:
// $FFFFFFFF is -1 without an error, and a ninth digit stops at 10, the mark being character 1. An
// early stop leaves the sign off, so -12a gives 12. But -2147483649 is read to its end, so its
// wrapped value is negated, giving 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntLenientTest,
    testing::Values(TLenientCase{"Empty", u"", 0, 1}, TLenientCase{"LeadingBlank", u" 12", 12, 0},
        TLenientCase{"BlanksBeforeMinus", u"  -7", -7, 0},
        TLenientCase{"TrailingBlank", u"12 ", 12, 3}, TLenientCase{"InnerBlank", u"1 2", 1, 2},
        TLenientCase{"Plus", u"+7", 7, 0}, TLenientCase{"MinusZero", u"-0", 0, 0},
        TLenientCase{"Zero", u"0", 0, 0}, TLenientCase{"LeadingZero", u"05", 5, 0},
        TLenientCase{"DollarHex", u"$1F", 31, 0}, TLenientCase{"ZeroXHex", u"0x1F", 31, 0},
        TLenientCase{"LowerXHex", u"x1f", 31, 0}, TLenientCase{"PlusZeroXHex", u"+0x1F", 31, 0},
        TLenientCase{"MinusDollarHex", u"-$1F", -31, 0},
        TLenientCase{"HexAllOnes", u"$FFFFFFFF", -1, 0},
        TLenientCase{"MinusHexAllOnes", u"-$FFFFFFFF", 1, 0},
        TLenientCase{"HexSignBit", u"$80000000", -2147483648, 0},
        TLenientCase{"HexNineDigits", u"$100000000", 268435456, 10},
        TLenientCase{"HexBadDigit", u"$1G", 1, 3}, TLenientCase{"Letters", u"abc", 0, 1},
        TLenientCase{"DigitsThenLetters", u"12abc", 12, 3},
        TLenientCase{"NegativeThenLetter", u"-12a", 12, 4},
        TLenientCase{"DecimalPoint", u"1.5", 1, 2}, TLenientCase{"Exponent", u"1e3", 1, 2},
        TLenientCase{"Int32Max", u"2147483647", 2147483647, 0},
        TLenientCase{"Int32MaxPlusOne", u"2147483648", -2147483648, 11},
        TLenientCase{"Int32MaxPlusTwo", u"2147483649", -2147483647, 11},
        TLenientCase{"GuardStopsTenthDigit", u"2147483650", 214748365, 10},
        TLenientCase{"TenNines", u"9999999999", 999999999, 10},
        TLenientCase{"Int32Min", u"-2147483648", -2147483648, 0},
        TLenientCase{"Int32MinMinusOne", u"-2147483649", 2147483647, 12},
        TLenientCase{"MinusAlone", u"-", 0, 2}, TLenientCase{"OneBlank", u" ", 0, 2},
        TLenientCase{"ThreeBlanks", u"   ", 0, 4}, TLenientCase{"BlankAfterSign", u"- 5", 0, 2},
        TLenientCase{"TwoSigns", u"+-5", 0, 2}, TLenientCase{"TabIsNoBlank", u"\t5", 0, 1},
        TLenientCase{"CyrillicLetters", u"аб", 0, 1},
        TLenientCase{"DigitThenCyrillic", u"1б", 1, 2},
        // Beyond the table: the guard on an eleven-digit text, the sign left
        // off an early stop, and hexadecimal marks with no digits after them.
        TLenientCase{"GuardStopsEleventhDigit", u"21474836470", 2147483647, 11},
        TLenientCase{"NegativeTenNines", u"-9999999999", 999999999, 11},
        TLenientCase{"HexNineFs", u"$FFFFFFFFF", -1, 10}, TLenientCase{"ZeroXAlone", u"0x", 0, 3},
        TLenientCase{"DollarAlone", u"$", 0, 2}, TLenientCase{"MinusLowerXHex", u"-x10", -16, 0},
        TLenientCase{"NonBreakingSpace", u"\u00A05", 0, 1},
        // The mark in upper case, alone or after a zero; after any other
        // digit it is no mark but a character that stops a decimal number.
        TLenientCase{"UpperXHex", u"X1F", 31, 0}, TLenientCase{"ZeroUpperXHex", u"0X1F", 31, 0},
        TLenientCase{"OtherDigitBeforeX", u"5x10", 5, 2}),
    TCaseName());

// There are more blanks here than a 16-bit index can count, so a reader with such an index would
// not reach the number.
TEST(ReadIntLenient, SkipsAnyNumberOfLeadingBlanks)
{
    const std::u16string text = std::u16string(100000, u' ') + u"-42";
    EXPECT_EQ(ReadIntLenient(text), (TIntReading{-42, 0}));
}

struct TStrictFailure
{
    const char *name;
    std::u16string text;
    std::u16string message;
    std::string utf8; // what() gives

    friend void PrintTo(const TStrictFailure &c, std::ostream *os) { *os << c.name; }
};

class ReadIntStrictFailureTest : public testing::TestWithParam<TStrictFailure>
{
};

TEST_P(ReadIntStrictFailureTest, MessageQuotesTheTextAsPassed)
{
    const TStrictFailure &c = GetParam();
    try {
        ReadIntStrict(c.text);
        // FAIL returns from the test, so a missing exception is reported here. The catch block is
        // needed to look at the message, which EXPECT_THROW would not hand over.
        FAIL() << "no EConvertError";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(std::string(error.what()), c.utf8);
    }
}

// Four of these texts also stand in the lenient table: "12 ", the empty one, abc and 2147483648,
// with error positions 3, 1, 1 and 11. Here each must throw. The Cyrillic in the narrow strings
// matches only when the compiler stores such literals as UTF-8; the last row spells its bytes out.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntStrictFailureTest,
    testing::Values(
        TStrictFailure{"TrailingBlankKept", u"12 ", u"''12 '' is not a valid integer value",
            "''12 '' is not a valid integer value"},
        TStrictFailure{"Empty", u"", u"'''' is not a valid integer value",
            "'''' is not a valid integer value"},
        TStrictFailure{"Letters", u"abc", u"''abc'' is not a valid integer value",
            "''abc'' is not a valid integer value"},
        TStrictFailure{"CyrillicKept", u"Отдел №1", u"''Отдел №1'' is not a valid integer value",
            "''Отдел №1'' is not a valid integer value"},
        TStrictFailure{"OutOfRange", u"2147483648", u"''2147483648'' is not a valid integer value",
            "''2147483648'' is not a valid integer value"},
        // A surrogate pair is one character, four bytes in UTF-8.
        TStrictFailure{"OutsideTheBasicPlaneKept", u"\U0001F600",
            u"''\U0001F600'' is not a valid integer value",
            "''\xF0\x9F\x98\x80'' is not a valid integer value"}),
    TCaseName());

TEST(ReadIntStrict, ReturnsTheValueOfAWholeNumber)
{
    EXPECT_EQ(ReadIntStrict(u" 12"), 12);
    EXPECT_EQ(ReadIntStrict(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
    // Eight hexadecimal digits wrap to a negative value without an error, unlike decimal
    // 2147483648, which throws.
    EXPECT_EQ(ReadIntStrict(u"$FFFFFFFF"), -1);
}

TEST(ReadIntStrict, MessageUtf8KeepsCyrillic)
{
    try {
        ReadIntStrict(u"аб");
        FAIL() << "no EConvertError";
    } catch (const EConvertError &error) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(error.what(), "''аб'' is not a valid integer value");
    }
}

struct TFormatCase
{
    std::int64_t value;
    std::u16string text;

    friend void PrintTo(const TFormatCase &c, std::ostream *os) { *os << c.value; }
};

class FormatIntTest : public testing::TestWithParam<TFormatCase>
{
};

TEST_P(FormatIntTest, WritesPlainDecimal)
{
    EXPECT_EQ(FormatInt(GetParam().value), GetParam().text);
}

// 35777077559 does not fit in 32 bits; it is also the last quotient of the ByHundred table below.
// The minimum needs its own row because its magnitude, 9223372036854775808, has no signed 64-bit
// form.
INSTANTIATE_TEST_SUITE_P(Values, FormatIntTest,
    testing::Values(TFormatCase{0, u"0"}, TFormatCase{7, u"7"}, TFormatCase{10, u"10"},
        TFormatCase{-5, u"-5"}, TFormatCase{-31, u"-31"}, TFormatCase{21474836, u"21474836"},
        TFormatCase{-21474836, u"-21474836"}, TFormatCase{2147483647, u"2147483647"},
        TFormatCase{-2147483648LL, u"-2147483648"}, TFormatCase{35777077559LL, u"35777077559"},
        TFormatCase{std::numeric_limits<std::int64_t>::max(), u"9223372036854775807"},
        TFormatCase{std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"}));

struct TRoundCase
{
    // Halves are exact in binary, even in values as large as 214748364.5, so those rows are true
    // ties: 214748364 is even and stays, while 21474835.5 goes up to 21474836.
    long double value;
    std::int64_t rounded;

    friend void PrintTo(const TRoundCase &c, std::ostream *os) { *os << c.value; }
};

class RoundHalfEvenTest : public testing::TestWithParam<TRoundCase>
{
};

TEST_P(RoundHalfEvenTest, RoundsToNearestHalvesToEven)
{
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

// nextafter(0.5) catches floor(x + 0.5), which rounds it up to 1.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenTest,
    testing::Values(TRoundCase{0.5L, 0}, TRoundCase{1.5L, 2}, TRoundCase{2.5L, 2},
        TRoundCase{3.5L, 4}, TRoundCase{-0.5L, 0}, TRoundCase{-1.5L, -2}, TRoundCase{-2.5L, -2},
        TRoundCase{2.4999L, 2}, TRoundCase{2.5001L, 3}, TRoundCase{-2.4999L, -2},
        TRoundCase{-2.5001L, -3}, TRoundCase{0.0L, 0}, TRoundCase{-0.0L, 0}, TRoundCase{29.0L, 29},
        TRoundCase{std::nextafter(0.5L, 0.0L), 0}, TRoundCase{std::nextafter(-0.5L, 0.0L), 0},
        TRoundCase{std::nextafter(0.5L, 1.0L), 1}, TRoundCase{21474835.5L, 21474836},
        TRoundCase{-21474835.5L, -21474836}, TRoundCase{214748364.5L, 214748364},
        TRoundCase{-214748364.5L, -214748364}, TRoundCase{2147483647.0L, 2147483647},
        TRoundCase{-2147483648.0L, -2147483648LL}));

struct TDivCase
{
    std::int64_t numerator;
    std::int64_t denominator;
    std::int64_t quotient;

    friend void PrintTo(const TDivCase &c, std::ostream *os)
    {
        *os << c.numerator << " / " << c.denominator;
    }
};

class DivRoundHalfEvenTest : public testing::TestWithParam<TDivCase>
{
};

TEST_P(DivRoundHalfEvenTest, RoundsTheExactQuotient)
{
    const TDivCase &c = GetParam();
    EXPECT_EQ(DivRoundHalfEven(c.numerator, c.denominator), c.quotient)
        << c.numerator << " / " << c.denominator;
}

// 45 / 10 is 4.5 and goes to the even 4, while 15 / 10 is 1.5 and goes to 2. Negative numerators
// mirror the positive ones: -25 gives -2 and -26 gives -3. The last two numerators lie outside 32
// bits although their quotients just fit.
INSTANTIATE_TEST_SUITE_P(ByTen, DivRoundHalfEvenTest,
    testing::Values(TDivCase{5, 10, 0}, TDivCase{15, 10, 2}, TDivCase{25, 10, 2},
        TDivCase{35, 10, 4}, TDivCase{45, 10, 4}, TDivCase{14, 10, 1}, TDivCase{16, 10, 2},
        TDivCase{24, 10, 2}, TDivCase{26, 10, 3}, TDivCase{-5, 10, 0}, TDivCase{-15, 10, -2},
        TDivCase{-25, 10, -2}, TDivCase{-14, 10, -1}, TDivCase{-16, 10, -2}, TDivCase{-24, 10, -2},
        TDivCase{-26, 10, -3}, TDivCase{0, 10, 0}, TDivCase{21474836470LL, 10, 2147483647},
        TDivCase{-21474836480LL, 10, -2147483648LL}));

// 49, 50 and 51 surround the tie at one half and give 0, 0 and 1. 2147483550 / 100 is 21474835.5,
// a tie that goes to the even 21474836, while 2147483647 / 100 is 21474836.47 and just rounds
// down. The LL in the last row makes the product 64-bit; in 32 bits it would overflow before the
// division.
INSTANTIATE_TEST_SUITE_P(ByHundred, DivRoundHalfEvenTest,
    testing::Values(TDivCase{49, 100, 0}, TDivCase{50, 100, 0}, TDivCase{51, 100, 1},
        TDivCase{149, 100, 1}, TDivCase{150, 100, 2}, TDivCase{250, 100, 2}, TDivCase{349, 100, 3},
        TDivCase{351, 100, 4}, TDivCase{-49, 100, 0}, TDivCase{-50, 100, 0}, TDivCase{-51, 100, -1},
        TDivCase{-150, 100, -2}, TDivCase{-151, 100, -2}, TDivCase{-250, 100, -2},
        TDivCase{-350, 100, -4}, TDivCase{2147483550, 100, 21474836},
        TDivCase{-2147483550, 100, -21474836}, TDivCase{2147483647, 100, 21474836},
        TDivCase{-2147483648LL, 100, -21474836},
        TDivCase{2147483647LL * 1666, 100, 35777077559LL}));

} // namespace
