/*
 * Checks number parsing, rounding and formatting that do not depend on the system's locale.
 * Parsers are tested against tables of accepted, malformed and overflowing text, rounding against
 * exact decimal results, and formatting against standard format letters and custom patterns. The
 * directions meet in a round-trip test in which random bit patterns are printed and read back.
 * Doubles are compared exactly throughout, since one wrong last digit is a failure here.
 */
#include "engine/base/invariant_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/base/errors.h"

namespace {

// Keeps text that is not a number apart from a number that does not fit, as the parsers throw
// different errors for the two.
enum class Outcome { Value, Malformed, Overflow };

struct IntegerCase {
    const char* text;
    Outcome outcome;
    // Used only when the outcome is Value; the other cases leave it at zero.
    std::int64_t value = 0;
};

template <class Parse>
void checkIntegerCases(const std::vector<IntegerCase>& cases, Parse parse) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text [") + c.text + "]");
        switch (c.outcome) {
            case Outcome::Value:
                // A 32-bit result widens for the comparison, so both integer parsers can share one
                // table type.
                EXPECT_EQ(parse(c.text), c.value);
                break;
            case Outcome::Malformed:
                EXPECT_THROW(parse(c.text), engine::FormatError);
                break;
            case Outcome::Overflow:
                EXPECT_THROW(parse(c.text), engine::OverflowError);
                break;
        }
    }
}

// Syntax is judged before range: twenty nines are too large, yet with an x behind them the text is
// malformed, not an overflow. Leading zeros do not count towards the size, so a long text can
// still be 42.
TEST(ParseInt32, AcceptsWhiteSpaceOneSignAndDigitsOnly) {
    checkIntegerCases(
        {
            {"0", Outcome::Value, 0},
            {"  42  ", Outcome::Value, 42},
            {"\t-17\r\n", Outcome::Value, -17},
            {"\v7\f", Outcome::Value, 7},
            {"+5", Outcome::Value, 5},
            {"-0", Outcome::Value, 0},
            {"0000000000000000000000042", Outcome::Value, 42},
            {"2147483647", Outcome::Value, 2147483647},
            {"-2147483648", Outcome::Value, -2147483648LL},
            {"2147483648", Outcome::Overflow},
            {"-2147483649", Outcome::Overflow},
            {"99999999999999999999999", Outcome::Overflow},
            {"", Outcome::Malformed},
            {"   ", Outcome::Malformed},
            {"+", Outcome::Malformed},
            {"-", Outcome::Malformed},
            {"+-5", Outcome::Malformed},
            {"--5", Outcome::Malformed},
            {"1 2", Outcome::Malformed},
            {"12a", Outcome::Malformed},
            {"0x10", Outcome::Malformed},
            {"1.0", Outcome::Malformed},
            {"1,000", Outcome::Malformed},
            {"1e3", Outcome::Malformed},
            {"\xD9\xA1", Outcome::Malformed},   // a non-ASCII digit
            {"5\xC2\xA0", Outcome::Malformed},  // no-break space is not white space here
            {"99999999999999999999x", Outcome::Malformed},
        },
        [](const char* text) { return engine::ParseInt32(text); });
}

// Both ends of the range are accepted and their neighbours refused. The value 18446744073709551616
// is 2 to the power of 64, which would wrap to 0 in a 64-bit accumulator that did not check each
// step.
TEST(ParseInt64, CoversTheWholeRangeAndNoMore) {
    checkIntegerCases(
        {
            {"9223372036854775807", Outcome::Value, std::numeric_limits<std::int64_t>::max()},
            {" -9223372036854775808 ", Outcome::Value, std::numeric_limits<std::int64_t>::min()},
            {"9223372036854775808", Outcome::Overflow},
            {"-9223372036854775809", Outcome::Overflow},
            {"18446744073709551616", Outcome::Overflow},
            {"-", Outcome::Malformed},
            {"12345 6", Outcome::Malformed},
        },
        [](const char* text) { return engine::ParseInt64(text); });
}

TEST(ParseInt32, ReadsAViewWithoutRunningPastItsEnd) {
    // The view covers three characters of a longer literal, so a parser that looked for the
    // terminating zero would return 123456.
    const std::string_view text("123456", 3);
    EXPECT_EQ(engine::ParseInt32(text), 123);
}

TEST(ParseDouble, ReadsInvariantNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    // Commas after the first integer digit are skipped wherever they stand, so 1,2,3 is 123. Too
    // large a value becomes infinity and too small a one zero, without an error. The exponent may
    // be longer than an integer can hold, and a zero mantissa still gives zero.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"1,234.5", 1234.5},
        {"1,2,3", 123},
        {"1,", 1},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"+.5", 0.5},
        {"5.", 5},
        {"1.e5", 100000},
        {"1,000.e-1", 100},
        {"1e0001", 10},
        {"1.5e+2", 150},
        {"0.1", 0.1},
        {"000.000", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"1e999999999999999999999", inf},
        {"0e999999999999999999999", 0},
        {"0.0000000000000000000000001e-999999999999", 0},
        {"Infinity", inf},
        {" -infinity\t", -inf},
        {"+INFINITY", inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseDouble(c.text), c.value);
    }
    // Negative zero equals zero and NaN equals nothing, not even itself, so these results need
    // their own checks.
    EXPECT_TRUE(std::signbit(engine::ParseDouble("-0")));
    EXPECT_TRUE(std::isnan(engine::ParseDouble("NaN")));
    EXPECT_TRUE(std::isnan(engine::ParseDouble(" nan ")));
}

TEST(ParseDouble, ReadsLongTextsExactly) {
    EXPECT_EQ(engine::ParseDouble("0." + std::string(198, '0') + "1"), 1e-199);
    EXPECT_EQ(engine::ParseDouble("1" + std::string(300, '0')), 1e300);
    // The 400 zeros and the exponent cancel out. Range may be judged only after both are combined,
    // since 1 followed by 400 zeros would be infinity alone.
    EXPECT_EQ(engine::ParseDouble("1" + std::string(400, '0') + "e-400"), 1.0);
    // Just above the halfway point between 1 and the next double: only the last of many digits decides.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    // The text lies above the midpoint by a single digit after 300 zeros. Dropping digits beyond
    // some fixed count would leave an exact tie, which goes down to 1.
    EXPECT_EQ(engine::ParseDouble(halfway + std::string(300, '0') + "1"), 1.0000000000000002);
    EXPECT_EQ(engine::ParseDouble(halfway + std::string(300, '0')), 1.0);  // an exact tie goes to even
    EXPECT_THROW(engine::ParseDouble(std::string(500, '1') + "x"), engine::FormatError);
}

TEST(ParseFloat, RoundsOnceToTheNearestFloat) {
    EXPECT_EQ(engine::ParseFloat(" 1,024.5 "), 1024.5f);
    EXPECT_EQ(engine::ParseFloat("0.1"), 0.1f);
    // Just below the midpoint of two floats: through a double it would land on the midpoint, then on the
    // even float above.
    const char* belowMidpoint = "1.00000017881393432617187499";
    // Floats just above 1 are 2^-23 apart. The text is a little below the midpoint of 1 + 2^-23
    // and 1 + 2^-22, so the lower one is right; the next line shows that going through a double
    // gives the upper one.
    EXPECT_EQ(engine::ParseFloat(belowMidpoint), 1.00000011920928955078125f);
    EXPECT_EQ(static_cast<float>(engine::ParseDouble(belowMidpoint)), 1.0000002384185791015625f);
    EXPECT_EQ(engine::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    // The magnitude is less than half of the smallest float, so the result is a zero.
    EXPECT_EQ(engine::ParseFloat("-1e-46"), 0.0f);
    EXPECT_THROW(engine::ParseFloat("1f"), engine::FormatError);
}

TEST(ParseDouble, RejectsMalformedText) {
    // Commas are refused before the first digit, after the point and in the exponent. Infinity is
    // accepted only as the whole word, and hexadecimal text and type suffixes are not accepted.
    for (const char* text :
         {"",      " ",     ".",   "-",   "e5",    "1e",   "1e+",       ",5",      "1.2.3", "1.,5",
          "1 000", "0x1p3", "--1", "inf", "1e5.5", "nan1", "Infinity5", "1,5e3,0", "1d",    "١"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::ParseDouble(text), engine::FormatError);
    }
}

TEST(RoundToEven, DecidesOnTheExactValueAndBreaksTiesToEven) {
    // Ties go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. Only exact ties count,
    // so multiplying first is not enough: 2.675 * 100 rounds to 267.5 in a double and looks like a
    // tie, although the stored value is below it. Doubles as large as 4503599627370497 have no
    // fraction and come back unchanged.
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {0.5, 0, 0.0},
        {1.5, 0, 2.0},
        {2.5, 0, 2.0},
        {-2.5, 0, -2.0},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {2.675, 2, 2.67},  // really 2.67499999999999982236431605997495353221893310546875
        {1.015625, 5, 1.01562},
        {1.0 / 3, 5, 0.33333},
        {-1.0 / 3, 5, -0.33333},
        {3.14159265358979, 5, 3.14159},
        {0.00999450683, 5, 0.00999},
        {123456789.123456789, 3, 123456789.123},
        {1e20, 5, 1e20},
        {4503599627370497.0, 2, 4503599627370497.0},
        {0.1, 15, 0.1},
        {1234567.0000005, 6, 1234567.0},
        {1234567.0000015, 6, 1234567.000001},  // really 1234567.00000149989...
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(engine::RoundToEven(c.value, c.decimals), c.expected);
    }
    // A negative value that rounds to zero keeps its sign, which an equality check would not show.
    EXPECT_TRUE(std::signbit(engine::RoundToEven(-0.001, 2)));
    EXPECT_TRUE(std::isnan(engine::RoundToEven(std::nan(""), 2)));
    // Zero to 15 decimals are accepted; the table above uses both ends.
    EXPECT_THROW(engine::RoundToEven(1.0, 16), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(engine::RoundToEven(1.0, -1), engine::ArgumentOutOfRangeError);
}

TEST(RoundToEven, AgreesWithExactDecimalRoundingOnFixedPointValues) {
    // Every multiple of 1/65536 near zero and near the top of the usual range, to five decimals: the
    // fixed-point text form depends on this being exact.
    for (std::int64_t raw : {std::int64_t(0), std::int64_t(2147483648) - 70000}) {
        // Each pass covers 140000 neighbouring values. The second ends at 2147483647 / 65536, just
        // under 32768.
        for (std::int64_t i = raw - 70000; i < raw + 70000; ++i) {
            // Dividing by a power of two is exact here, so real ties occur: 1024 / 65536 =
            // 0.015625 must become 0.01562.
            const double value = static_cast<double>(i) / 65536.0;
            char text[64];
            std::snprintf(text, sizeof text, "%.5f", value);
            // The reference is the text that snprintf rounds, read back as a double. An assertion
            // stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(engine::RoundToEven(value, 5), std::strtod(text, nullptr)) << i;
        }
    }
}

struct FormatCase {
    const char* format;
    const char* expected;
};

// Keeps the argument's own type, which matters to the result: -1 in X format gives FF as an 8-bit
// integer and sixteen F digits as a 64-bit one.
template <class T>
void checkFormats(T value, std::initializer_list<FormatCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << value << " with [" << c.format << "]");
        EXPECT_EQ(engine::FormatNumber(value, c.format), c.expected);
    }
}

TEST(FormatNumber, IntegerStandardFormats) {
    checkFormats(0, {{"", "0"}, {"D3", "000"}, {"N", "0.00"}, {"E", "0.000000E+000"}, {"X", "0"}});
    checkFormats(-42, {{"", "-42"}, {"G", "-42"}, {"D5", "-00042"}, {"F1", "-42.0"}, {"R", "-42"}});
    checkFormats(42, {{"D5", "00042"}, {"d", "42"}, {"P0", "4,200 %"}});
    checkFormats(255, {{"X4", "00FF"}, {"x", "ff"}, {"X1", "FF"}});
    // Negative numbers are shown in two's complement at the width of their type. The precision is
    // only a minimum number of digits and cuts nothing.
    checkFormats(-1, {{"X", "FFFFFFFF"}, {"x2", "ffffffff"}});
    checkFormats(std::int64_t(-1), {{"X", "FFFFFFFFFFFFFFFF"}});
    checkFormats(std::int8_t(-1), {{"X", "FF"}, {"", "-1"}});
    checkFormats(std::int16_t(-2), {{"X", "FFFE"}});
    // The currency literals are split after the escape because a hexadecimal escape takes in every
    // hex digit that follows and would swallow the 1.
    checkFormats(1234567, {{"N0", "1,234,567"},
                           {"N", "1,234,567.00"},
                           {"G3", "1.23E+06"},
                           {"g3", "1.23e+06"},
                           {"G10", "1234567"},
                           {"F", "1234567.00"},
                           {"C",
                            "\xC2\xA4"
                            "1,234,567.00"}});
    // N marks a negative number with a minus sign, C with parentheses around symbol and number.
    checkFormats(-1234567, {{"N1", "-1,234,567.0"},
                            {"C0",
                             "(\xC2\xA4"
                             "1,234,567)"}});
    checkFormats(12345, {{"E2", "1.23E+004"}, {"e", "1.234500e+004"}, {"E0", "1E+004"}});
    checkFormats(12355, {{"E2", "1.24E+004"}});  // half away from zero
    // The magnitude of the smallest 64-bit integer does not fit its own signed type, so the digits
    // cannot be had by simply negating the value.
    checkFormats(
        std::numeric_limits<std::int64_t>::min(),
        {{"", "-9223372036854775808"}, {"N0", "-9,223,372,036,854,775,808"}, {"X", "8000000000000000"}});
    checkFormats(std::numeric_limits<std::uint64_t>::max(),
                 {{"", "18446744073709551615"}, {"E3", "1.845E+019"}});
}

// "F", "N" and "E" print the value's exact decimal digits rounded to the precision, as printf does (a value
// just below a half rounds down, however its shortest text looks); an exact half rounds away from zero.
TEST(FormatNumber, DoubleFixedNumberAndExponentialFormatsRoundTheExactDigits) {
    checkFormats(2.345, {{"F2", "2.35"}, {"F", "2.35"}, {"F5", "2.34500"}, {"N1", "2.3"}});
    checkFormats(1.005, {{"F2", "1.00"}, {"E3", "1.005E+000"}, {"E2", "1.00E+000"}});  // 1.00499999999...
    checkFormats(0.125, {{"F2", "0.13"}, {"F1", "0.1"}});
    checkFormats(2.5, {{"F0", "3"}, {"N0", "3"}});
    checkFormats(-2.5, {{"F0", "-3"}});
    checkFormats(9.995, {{"F2", "9.99"}, {"F1", "10.0"}});  // 9.99499999999999921...
    // Rounding up carries through all the digits and adds a new one, so the separator has to be
    // placed after rounding.
    checkFormats(999.5, {{"N0", "1,000"}});
    checkFormats(0.0, {{"F2", "0.00"}, {"N0", "0"}});
    checkFormats(-0.001, {{"F2", "-0.00"}});  // a negative value keeps its sign
    checkFormats(1e-10, {{"F3", "0.000"}, {"F12", "0.000000000100"}});
    checkFormats(123.456, {{"F0", "123"}});
    checkFormats(1234567.891, {{"N2", "1,234,567.89"}, {"N", "1,234,567.89"}});
    checkFormats(1e21, {{"F0", "1000000000000000000000"}, {"N0", "1,000,000,000,000,000,000,000"}});
    // The double nearest to 1e23 is slightly smaller. F0 prints all its digits, while E0 rounds
    // them and the carry raises the exponent from 22 to 23.
    checkFormats(1e23, {{"F0", "99999999999999991611392"}, {"E0", "1E+023"}});
    checkFormats(-1.0 / 3, {{"F5", "-0.33333"}});
    checkFormats(1.5, {{"F5", "1.50000"}});
    checkFormats(0.1, {{"F20", "0.10000000000000000555"}, {"E20", "1.00000000000000005551E-001"}});
    checkFormats(54748353380093.6015625, {{"F5", "54748353380093.60156"}, {"N1", "54,748,353,380,093.6"}});
    checkFormats(5e-324, {{"E3", "4.941E-324"}, {"F2", "0.00"}});
    // With a fixed precision a float shows its stored value, 0.10000000149..., and not its
    // shortest text.
    checkFormats(0.1f, {{"F10", "0.1000000015"}, {"F2", "0.10"}});
    // One digit followed by 300 more: the integer part is written in full, however long it gets.
    EXPECT_EQ(engine::FormatNumber(1e300, "F0").size(), 301u);
    EXPECT_EQ(engine::FormatNumber(1e300, "F0").substr(0, 20), "10000000000000000525");
    EXPECT_EQ(engine::FormatNumber(-1.7976931348623157e308, "F1").substr(0, 18), "-17976931348623157");
}

TEST(FormatNumber, DoublePercentExponentialAndCurrency) {
    checkFormats(0.123, {{"P1", "12.3 %"}, {"P", "12.30 %"}});
    checkFormats(-0.5, {{"P0", "-50 %"},
                        {"C",
                         "(\xC2\xA4"
                         "0.50)"}});
    // The value is multiplied by 100 before grouping and rounding, so 12.345 becomes 1234.5 and
    // gets a separator.
    checkFormats(12.345, {{"P", "1,234.50 %"}});
    checkFormats(1234.5678, {{"E", "1.234568E+003"}, {"e2", "1.23e+003"}, {"E10", "1.2345678000E+003"}});
    checkFormats(0.0, {{"E2", "0.00E+000"}});
    checkFormats(1e-300, {{"E1", "1.0E-300"}});
    // Rounding 9.99 to one decimal gives 10.0, which is written as 1.0 with the exponent raised by
    // one.
    checkFormats(9.99, {{"E1", "1.0E+001"}});
}

TEST(FormatNumber, DoubleGeneralIsTheShortestRoundTripText) {
    checkFormats(0.1, {{"", "0.1"}, {"G", "0.1"}, {"R", "0.1"}, {"G0", "0.1"}});
    checkFormats(1.0 / 3, {{"", "0.3333333333333333"}, {"G3", "0.333"}});
    // The sum needs 17 digits to be told apart from 0.3; asking for 15 rounds the difference away.
    checkFormats(0.1 + 0.2, {{"", "0.30000000000000004"}, {"G15", "0.3"}});
    // Plain notation holds while the integer part has at most 15 digits, or no more than the
    // shortest text has significant digits. So 1e15, with 16 integer digits but one significant,
    // gets an exponent, while 1234567890123456.8 does not.
    checkFormats(1e15, {{"", "1E+15"}});
    checkFormats(1e14, {{"", "100000000000000"}});
    checkFormats(123456789012345.0, {{"", "123456789012345"}});
    checkFormats(1234567890123456.8, {{"", "1234567890123456.8"}});
    checkFormats(123456789012345680.0, {{"", "1.2345678901234568E+17"}});
    // On the small side 0.0001 is the last power of ten written plainly. Exponents have at least
    // two digits.
    checkFormats(0.0001, {{"", "0.0001"}});
    checkFormats(0.00001, {{"", "1E-05"}});
    checkFormats(-60.0, {{"", "-60"}});
    checkFormats(1.5e-7, {{"g", "1.5e-07"}, {"r", "1.5e-07"}});
    checkFormats(3.141592653589793, {{"G3", "3.14"}, {"G", "3.141592653589793"}});
    // With a precision given, the exponent appears once the integer part has more digits than
    // that: seven digits do not fit G3 but fit G7.
    checkFormats(1234567.0, {{"G3", "1.23E+06"}, {"G7", "1234567"}});
    checkFormats(0.0001234, {{"G2", "0.00012"}});
    checkFormats(-0.0, {{"", "-0"}});
    checkFormats(1e300, {{"", "1E+300"}});
    checkFormats(5e-324, {{"", "5E-324"}});
    checkFormats(std::numeric_limits<double>::max(), {{"R", "1.7976931348623157E+308"}});
}

TEST(FormatNumber, ShortestTextsReadBackToTheSameBits) {
    // The fixed seed makes every run use the same values, so a failure can be repeated.
    std::mt19937_64 random(20261223);
    for (int i = 0; i < 50000; ++i) {
        // Random bits, unlike random numbers in a range, reach all magnitudes, both signs and the
        // tiny subnormal values. Patterns that are infinite or NaN are skipped because the test is
        // about digits.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = engine::FormatNumber(value, "R");
        ASSERT_EQ(engine::ParseDouble(text), value) << text;
        float single;
        // The low half of the same bits serves as an independent float, which must come back
        // through its own shorter text.
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&single, &low, sizeof single);
        if (!std::isfinite(single)) continue;
        const std::string singleText = engine::FormatNumber(single);
        ASSERT_EQ(engine::ParseFloat(singleText), single) << singleText;
    }
}

TEST(FormatNumber, NonFiniteValuesUseTheirSymbolsInEveryFormat) {
    const double inf = std::numeric_limits<double>::infinity();
    // The symbol replaces the whole result, so precision, grouping and custom patterns have no
    // effect.
    checkFormats(std::nan(""), {{"", "NaN"}, {"F2", "NaN"}, {"0.00", "NaN"}});
    checkFormats(inf, {{"", "Infinity"}, {"N", "Infinity"}});
    checkFormats(-inf, {{"E", "-Infinity"}, {"#,##0", "-Infinity"}});
}

TEST(FormatNumber, FloatsPrintTheirOwnShortestDigits) {
    checkFormats(0.1f, {{"", "0.1"}, {"F3", "0.100"}, {"R", "0.1"}});
    checkFormats(2.345f, {{"F2", "2.35"}});
    // Floats switch to an exponent earlier than doubles, beyond seven integer digits. 16777216
    // stays plain because its eight digits are all significant; 1e7 has eight integer digits but
    // only one significant.
    checkFormats(16777216.0f, {{"", "16777216"}});
    checkFormats(1e7f, {{"", "1E+07"}});
    checkFormats(3.4028235e38f, {{"", "3.4028235E+38"}});
}

TEST(FormatNumber, CustomPatterns) {
    // A comma between digit places turns on grouping, while each comma directly before the point
    // or the end divides by 1000. With two of them 1234567.891 becomes 1.23.
    checkFormats(1234567.891, {{"#,##0.00", "1,234,567.89"},
                               {"#,#", "1,234,568"},
                               {"0", "1234568"},
                               {"#,##0,,", "1"},
                               {"#,##0,,.00", "1.23"},
                               {"0.00E+00", "1.23E+06"}});
    // Digits that exceed the placeholders are all written at the first one, so 1234567890 in #-#-#
    // gives 12345678-9-0.
    checkFormats(1234567890, {{"#,##0,,", "1,235"}, {"#,##0,", "1,234,568"}, {"#-#-#", "12345678-9-0"}});
    checkFormats(1234, {{"#-#-#", "12-3-4"}, {"0000", "1234"}, {"00000", "01234"}});
    // A # prints no digit for a leading zero, while 0 forces one. The per mille sign multiplies by
    // 1000, so 0.5 gives 500.
    checkFormats(0.5, {{"#.##", ".5"}, {"00.0", "00.5"}, {"0", "1"}, {"0\xE2\x80\xB0", "500\xE2\x80\xB0"}});
    // Sections separated by semicolons serve positive, negative and zero values; without a third,
    // zero uses the first.
    checkFormats(0, {{"#", ""}, {"0", "0"}, {"#.00", ".00"}, {"0;(0);zero", "zero"}, {"0;(0)", "0"}});
    // Quoted or escaped characters are copied as they are and lose their meaning, so a quoted
    // percent sign does not multiply by 100.
    checkFormats(5, {{"0.00", "5.00"},
                     {".00", "5.00"},
                     {"'#'0", "#5"},
                     {"\\#0", "#5"},
                     {"0 'apples'", "5 apples"},
                     {"[0]", "[5]"},
                     {"0 \"%\"", "5 %"},
                     {"plain", "plain"}});
    // An unquoted percent sign scales the number wherever it stands, even before the digits: 0.256
    // becomes 25.6 and then 26.
    checkFormats(0.256, {{"0.0%", "25.6%"}, {"%#0", "%26"}});
    // The zeros before the point fix how many integer digits the mantissa has, and the exponent
    // adapts: two of them turn 12345 into 12.35E+3. E+ always shows the exponent's sign, while E-
    // or a bare E shows only a minus.
    checkFormats(12345, {{"0.00E+00", "1.23E+04"},
                         {"00.00E+0", "12.35E+3"},
                         {"0.0e-0", "1.2e4"},
                         {"0E0", "1E4"},
                         {"0.###E+000", "1.235E+004"}});
    checkFormats(0.000123, {{"0.0e0", "1.2e-4"}, {"0.0E+0", "1.2E-4"}});
    checkFormats(0.0, {{"0.00E+00", "0.00E+00"}});
    // A negative section supplies its own marks and gets no automatic minus. If it is empty, the
    // first section is used with a minus in front.
    checkFormats(-5, {{"0", "-5"}, {"0;(0)", "(5)"}, {"0;;zero", "-5"}, {"#;-#;0", "-5"}});
    checkFormats(-1234.5, {{"#,##0.0;(#,##0.0)", "(1,234.5)"}, {"0.0", "-1234.5"}});
    // The section is chosen by the rounded value: 0.001 becomes 0.0 at one decimal and therefore
    // uses the zero section.
    checkFormats(0.001, {{"0.0;(0.0);zero", "zero"}, {"0.0", "0.0"}});
    checkFormats(-0.001, {{"0.0", "0.0"}, {"0.0;(0.0)", "0.0"}});  // rounded to zero: no sign
    checkFormats(1.5, {{"0", "2"}});
    // Patterns round halves away from zero, so 2.5 gives 3, where RoundToEven gives 2.
    checkFormats(2.5, {{"0", "3"}});
    checkFormats(-2.5, {{"0", "-3"}});
    checkFormats(1234.5, {{"#E+0", "1E+3"}});
}

TEST(FormatNumber, RejectsUnusableFormats) {
    // D and X work for integers only, and an unknown single letter is an error, not literal text.
    EXPECT_THROW(engine::FormatNumber(1.5, "D"), engine::FormatError);
    EXPECT_THROW(engine::FormatNumber(1.5, "X4"), engine::FormatError);
    EXPECT_THROW(engine::FormatNumber(1, "Q"), engine::FormatError);
    EXPECT_THROW(engine::FormatNumber(1, "F1000"), engine::FormatError);
    EXPECT_THROW(engine::FormatNumber(1.0, "N12345678901"), engine::FormatError);
    // The largest accepted precision is 999: one digit, the point and 999 decimals make 1001
    // characters.
    EXPECT_EQ(engine::FormatNumber(1, "F999").size(), 1001u);
}

}  // namespace
