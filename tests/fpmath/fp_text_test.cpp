/*
 * Pins down how fp, a fixed-point number with 65536 raw units to 1, becomes text or floating point
 * and is read back. Printing matches a double rounded to five decimals, while Parse drops whatever
 * is smaller than one raw unit. ParseUnsafe takes a looser route through a double, so the two
 * parsers can give different raw values for the same text. Expected values are raw integers or
 * exact strings, which makes a shift of a single unit visible.
 */
#include "fpmath/fp.h"
#include "fpmath/vector2.h"
#include "fpmath/vector3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/errors.h"

namespace {

using FPMath::fp;

fp raw(int64_t value) {
    return fp::ParseRaw(value);
}

// Large values print the digits the double really has, as printf does; only exact halves (which printf
// rounds to even) are left out of the comparison, since they round away from zero here.
TEST(FpText, ToStringOfLargeValuesShowsTheirExactDigits) {
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Dropping one bit keeps the value non-negative, and the further shift by 0 to 22 bits
        // spreads the samples over many magnitudes.
        const int64_t value = static_cast<int64_t>(state >> 1) >> (state % 23);
        if (value < (int64_t{1} << 40)) continue;
        const double rounded = raw(value).AsDoubleRounded();
        char exact[64], printed[64];
        std::snprintf(exact, sizeof exact, "%.20f", rounded);
        std::snprintf(printed, sizeof printed, "%.5f", rounded);
        const std::string digits = exact;
        // Skips the point and five decimals to reach the other fifteen of the twenty; a 5 followed
        // by fourteen zeros is the exact half.
        if (digits.substr(digits.find('.') + 6) == "500000000000000") continue;
        ASSERT_EQ(raw(value).ToString(), printed) << value;
    }
}

TEST(FpText, ToStringPrintsFiveRoundedDecimals) {
    struct Case {
        fp value;
        const char* expected;
    };
    // 0.01 is held as raw 655, or 0.0099945, hence 0.00999. fp::max has more significant bits than
    // a double can hold, so it rounds up to 2^47 and prints a whole number above its own integer
    // part.
    const Case cases[] = {
        {fp::pi, "3.14159"},
        {fp::_0_01, "0.00999"},
        {fp::minus_one, "-1.00000"},
        {fp::_1_50, "1.50000"},
        {-fp::_1 / fp::_3, "-0.33333"},
        {fp::_0, "0.00000"},
        {raw(-1), "-0.00002"},
        {fp::epsilon, "0.00002"},
        {fp(12345), "12345.00000"},
        {fp::max, "140737488355328.00000"},
        {fp::min, "-140737488355328.00000"},
        {raw(3587988087117814414), "54748353380093.60156"},  // not the shortest digits padded: ...60000
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.expected) << c.value.value;
    EXPECT_EQ(FPMath::Vector2(fp::_1, -fp::_0_50).ToString(), "(1.00000, -0.50000)");
    EXPECT_EQ(FPMath::Vector3::one.ToString(), "(1.00000, 1.00000, 1.00000)");
}

TEST(FpText, RoundedConversionsHideTheLastFractionBits) {
    EXPECT_EQ(fp::_0_01.AsDoubleRounded(), 0.00999);
    EXPECT_EQ(static_cast<double>(fp::_0_01), 0.00999);
    EXPECT_EQ(fp::_0_01.AsFloatRounded(), 0.00999f);
    EXPECT_EQ(static_cast<float>(fp::pi), 3.14159f);
    EXPECT_EQ(static_cast<double>(-fp::_0_50), -0.5);
}

TEST(FpText, ParseReadsTheDecimalExactly) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Fractions are cut, not rounded: 0.1 is 6553.6 units and reads as 6553, and the last digit of
    // 1.00001 is worth 0.66 units and vanishes.
    const Case cases[] = {
        {"1.5", 98304},
        {"-1.5", -98304},
        {"0.1", 6553},
        {".5", 32768},
        {"-.25", -16384},
        {"3.", 196608},
        {"2.123456789", 139162},
        {"", 0},
        {".", 0},
        {"12", 786432},
        {"+3.5", 229376},
        {" 7 ", 458752},
        {"-0", 0},
        {"1.00001", 65536},
        {"1.99999", 131071},
        // The integer reader takes its own sign, which the leading minus then negates again.
        {"--5", 327680},
        // Only a minus in the very first character negates the fraction too.
        {" -1.5", -32768},
        {"140737488355327.99999", INT64_MAX},
        {"-140737488355328", INT64_MIN},
        {"-140737488355328.0", INT64_MIN},
        {"-140737488355327.99999", INT64_MIN + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fp::Parse(c.text).value, c.expected) << c.text;
    // A null pointer reads as zero here, whereas ParseUnsafe throws for it. The cast selects the
    // pointer overload.
    EXPECT_EQ(fp::Parse(static_cast<const char*>(nullptr)), fp::_0);
    EXPECT_EQ(fp::Parse(std::string("2.5")), fp::_2 + fp::_0_50);
}

TEST(FpText, ParseRejectsMalformedAndOutOfRangeText) {
    // A lone minus is an error even though an empty string and a lone point both read as 0.
    for (const char* text : {"abc", "1.2 345", "1e5", "1.x", "-", "1,000", "0x10", "1.5.5", "1-"}) {
        EXPECT_THROW(fp::Parse(text), engine::FormatError) << text;
    }
    // Past the range of fp, although the integer part alone fits in 64 bits: no wrapped value comes back.
    for (const char* text : {"140737488355328", "140737488355328.0", "-140737488355328.5", "200000000000000",
                             "9223372036854775807", "9223372036854775808", "99999999999999999999.5"}) {
        EXPECT_THROW(fp::Parse(text), engine::OverflowError) << text;
    }
}

TEST(FpText, ParseUnsafeRoundsTheDouble) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Going through a double rounds to the nearest unit, so 0.1 gives 6554 where Parse gives 6553.
    // Values beyond the range stop at its ends instead of throwing.
    const Case cases[] = {
        {"1.5", 98304},   {"0.1", 6554},   {"-0.1", -6554},      {"1,234.5", 80904192},
        {"1e2", 6553600}, {" 2 ", 131072}, {"1e300", INT64_MAX}, {"-Infinity", INT64_MIN},
        {"NaN", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fp::ParseUnsafe(c.text).value, c.expected) << c.text;
    EXPECT_THROW(fp::ParseUnsafe("abc"), engine::FormatError);
    EXPECT_THROW(fp::ParseUnsafe(""), engine::FormatError);
    EXPECT_THROW(fp::ParseUnsafe(static_cast<const char*>(nullptr)), engine::ArgumentNullError);
}

}  // namespace
