/*
 * Pins the raw results of the fixed-point math functions, where 65536 is 1, so that a change in
 * rounding or wrapping by a single unit fails a test. Most checks are tables of named cases passed
 * to one helper, which compares raw integers; sweeps cover the combined sine and cosine and the
 * upper end of the exponential. The expected numbers are what the integer steps yield, not the
 * nearest value to the mathematical result, and several record wrapping at the 64-bit limits.
 */
#include "fpmath/fixmath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/errors.h"

namespace {

using FPMath::fbool;
using FPMath::fixmath;
using FPMath::fp;

// Takes the value as the stored integer without scaling: raw(1) is 1/65536, whereas fp::_1 holds
// 65536.
fp raw(int64_t value) {
    return fp::ParseRaw(value);
}

struct Case {
    const char* what;
    fp result;
    int64_t expected;
};

// The results are computed while the list is being built, before the first comparison, so an
// exception in one case stops the whole table from being checked.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.result.value, c.expected) << c.what;
}

TEST(Fixmath, TrigonometryReducesRadiansToTurns) {
    // An angle is reduced by the remainder of 411774, then multiplied by 10430 and shifted down 16
    // bits to give turn units. The shift rounds toward minus infinity: pi_half gives 102943 *
    // 10430 >> 16 = 16383, one short of the peak, while its negative gives -16384 and lands
    // exactly on -1.
    expectAll({
        {"Sin(pi/2) truncates to one unit below 1", fixmath::Sin(fp::pi_half), 65535},
        {"Sin(-pi/2) floors to a full -1", fixmath::Sin(-fp::pi_half), -65536},
        {"Sin(pi)", fixmath::Sin(fp::pi), 12},
        {"Sin(1)", fixmath::Sin(fp::_1), 55144},
        {"Sin(0)", fixmath::Sin(fp::_0), 0},
        {"Cos(0)", fixmath::Cos(fp::_0), 65536},
        {"Cos(pi)", fixmath::Cos(fp::pi), -65536},
        {"Cos(-pi)", fixmath::Cos(-fp::pi), -65536},
        {"a full circle reduces to 0", fixmath::Sin(fp::pi2), 0},
        {"just below a full circle maps to 65533 turn units", fixmath::Sin(raw(411773)),
         FPMath::fixlut::sin(65533)},
        {"just above minus a full circle", fixmath::Cos(raw(-411773)), FPMath::fixlut::cos(-65534)},
        {"large angles reduce by 2pi first", fixmath::Sin(fp::pi2 * 1000 + fp::_1),
         fixmath::Sin(fp::_1).value},
        {"the most negative angle", fixmath::Sin(fp::min),
         fixmath::Sin(fp::ParseRaw(INT64_MIN % 411774)).value},
        {"Acos(1) is one unit below 0", fixmath::Acos(fp::_1), -1},
        {"Acos(0)", fixmath::Acos(fp::_0), 102943},
        {"Acos(-1)", fixmath::Acos(fp::minus_one), 205887},
        {"Asin(0.5)", fixmath::Asin(fp::_0_50), 34315},
        {"Asin(-1)", fixmath::Asin(fp::minus_one), -102944},
    });
    // A tolerance is needed because pi_quarter reduces to 8191 turn units, one short of the 8192
    // where the table holds exactly 65536.
    EXPECT_NEAR(static_cast<double>(fixmath::Tan(fp::pi_quarter).value), 65536, 40);
    EXPECT_NEAR(static_cast<double>(fixmath::Tan(-fp::pi_quarter).value), -65536, 40);
    EXPECT_THROW(fixmath::Asin(fp::_1 + fp::epsilon), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixmath::Acos(-fp::_2), engine::IndexOutOfRangeError);
}

TEST(Fixmath, SinCosMatchesSinAndCos) {
    // The sweep spans three full circles either way, so the reduction is exercised for both signs
    // along with the lookup.
    for (int64_t value = -3 * 411774; value <= 3 * 411774; value += 997) {
        fp sin, cos;
        fixmath::SinCos(raw(value), sin, cos);
        ASSERT_EQ(sin, fixmath::Sin(raw(value))) << value;
        ASSERT_EQ(cos, fixmath::Cos(raw(value))) << value;
    }
}

TEST(Fixmath, Arctangents) {
    // The quadrants are built from the first one: Atan2(2, 1) is pi_half less Atan2(1, 2), and
    // Atan2(-1, -1) is minus (pi less Atan2(1, 1)). The approximated form is a different
    // calculation with its own results, 51471 against 51474 for 1, and it is not exactly odd: 0.5
    // and -0.5 differ by one unit in size.
    expectAll({
        {"Atan2(0, 0)", fixmath::Atan2(fp::_0, fp::_0), 0},
        {"Atan2(0, -1)", fixmath::Atan2(fp::_0, fp::minus_one), 205887},
        {"Atan2(1, 1)", fixmath::Atan2(fp::_1, fp::_1), 51474},
        {"Atan2(1, 2)", fixmath::Atan2(fp::_1, fp::_2), 30385},
        {"Atan2(2, 1) mirrors about pi/2", fixmath::Atan2(fp::_2, fp::_1), 102943 - 30385},
        {"Atan2(-1, -1)", fixmath::Atan2(fp::minus_one, fp::minus_one), -(205887 - 51474)},
        {"Atan2(1, 0)", fixmath::Atan2(fp::_1, fp::_0), 102943},
        {"Atan(1)", fixmath::Atan(fp::_1), 51474},
        {"AtanApproximated(1)", fixmath::AtanApproximated(fp::_1), 51471},
        {"AtanApproximated(0.5)", fixmath::AtanApproximated(fp::_0_50), 30287},
        {"AtanApproximated(-0.5)", fixmath::AtanApproximated(-fp::_0_50), -30288},
    });
    // No division traps on the extreme raw values.
    EXPECT_NO_THROW(fixmath::Atan2(fp::min, fp::min));
    EXPECT_NO_THROW(fixmath::Atan2(fp::max, fp::epsilon));
}

TEST(Fixmath, RootsAndReciprocals) {
    // A root is the integer square root of the raw value shifted up 8 bits, so it comes in steps
    // of 256: for 2, the root of 131072 is 362, and 362 * 256 = 92672. The reciprocals divide 2^32
    // by the raw value or by that root, so Rsqrt(2) is 2^32 / 92672 = 46345 after truncation. Zero
    // gives 0 rather than a division error.
    expectAll({
        {"Sqrt(raw 1)", fixmath::Sqrt(raw(1)), 256},
        {"Sqrt(raw 2)", fixmath::Sqrt(raw(2)), 256},
        {"Sqrt(raw 3)", fixmath::Sqrt(raw(3)), 256},
        {"Sqrt(raw 4)", fixmath::Sqrt(raw(4)), 512},
        {"Sqrt(1)", fixmath::Sqrt(fp::_1), 65536},
        {"Sqrt(2)", fixmath::Sqrt(fp::_2), 92672},
        {"Sqrt(4)", fixmath::Sqrt(fp::_4), 131072},
        {"Sqrt(0)", fixmath::Sqrt(fp::_0), 0},
        {"Sqrt(max)", fixmath::Sqrt(fp::max), int64_t{3037000499} << 8},
        {"Sqrt of a negative value is 0", fixmath::Sqrt(fp::minus_one), 0},
        {"Sqrt(raw -1) does not divide by zero", fixmath::Sqrt(raw(-1)), 0},
        {"Rsqrt(4)", fixmath::Rsqrt(fp::_4), 32768},
        {"Rsqrt(2)", fixmath::Rsqrt(fp::_2), 46345},
        {"Rsqrt(0)", fixmath::Rsqrt(fp::_0), 0},
        {"Rcp(2)", fixmath::Rcp(fp::_2), 32768},
        {"Rcp(-4)", fixmath::Rcp(-fp::_4), -16384},
        {"Rcp(0)", fixmath::Rcp(fp::_0), 0},
        {"Rcp(raw -1)", fixmath::Rcp(raw(-1)), -(int64_t{1} << 32)},
    });
}

TEST(Fixmath, ExpFollowsItsSeries) {
    // The range is cut at both ends: raw 2097152 is 32, where the result becomes max, and raw
    // -786432 is -12, where it becomes 0. Just above -12 the reciprocal of the sum is already less
    // than one unit, so there is no jump at that end.
    expectAll({
        {"Exp(0)", fixmath::Exp(fp::_0), 65536},
        {"Exp(1)", fixmath::Exp(fp::_1), 178145},
        {"Exp(2)", fixmath::Exp(fp::_2), 484237},
        {"Exp(-1)", fixmath::Exp(fp::minus_one), 24110},
        {"Exp(0.5)", fixmath::Exp(fp::_0_50), 108047},
        {"Exp(10)", fixmath::Exp(fp::_10), 1443482530},
        {"Exp(32) is max", fixmath::Exp(raw(2097152)), INT64_MAX},
        {"Exp(max)", fixmath::Exp(fp::max), INT64_MAX},
        {"Exp(-12) is 0", fixmath::Exp(raw(-786432)), 0},
        {"Exp(min)", fixmath::Exp(fp::min), 0},
        {"Exp just above -12 is 1/sum", fixmath::Exp(raw(-786431)), 0},
    });
}

// From 24 up a 64-bit product of the series would overflow. The series still stops where it always did
// (so it falls behind e^x), but it keeps rising in small steps all the way to 32, where max takes over: no
// jump where the overflow would have begun.
TEST(Fixmath, ExpKeepsRisingSmoothlyWhereA64BitProductWouldOverflow) {
    // Raw 1572801 lies 63 units below 24, which is 1572864, so the loop crosses the point where
    // the overflow would have begun.
    EXPECT_EQ(fixmath::Exp(raw(1572801)).value, 1505126648546067);
    EXPECT_EQ(fixmath::Exp(raw(1572802)).value, 1505173401469465);
    int64_t previous = fixmath::Exp(raw(1572801)).value;
    for (int64_t x = 1572802; x < 2097152; ++x) {
        const int64_t result = fixmath::Exp(raw(x)).value;
        ASSERT_GE(result, previous) << x;
        // The first step grows by about 0.003 percent, so a limit of 0.1 percent leaves room for
        // rounding yet catches a jump. The comparison is made in double because the scaled value
        // is not an integer.
        ASSERT_LE(static_cast<double>(result), static_cast<double>(previous) * 1.001) << x;
        previous = result;
    }
    EXPECT_EQ(fixmath::Exp(raw(2097152)).value, INT64_MAX);
}

TEST(Fixmath, RoundingAndFractions) {
    // Floor rounds toward minus infinity, and Fractions is what remains above it, so -0.25 splits
    // into -1 and 0.75. Ceil(max) would need 2^63, one more than the type holds.
    expectAll({
        {"Floor(2.5)", fixmath::Floor(fp::_2 + fp::_0_50), 131072},
        {"Floor(-0.25)", fixmath::Floor(-fp::_0_25), -65536},
        {"Ceil(2)", fixmath::Ceil(fp::_2), 131072},
        {"Ceil(1.25)", fixmath::Ceil(fp::_1 + fp::_0_25), 131072},
        {"Ceil(-1.5)", fixmath::Ceil(-fp::_1_50), -65536},
        {"Ceil(max) wraps", fixmath::Ceil(fp::max), INT64_MIN},
        {"Fractions(-0.25) is 0.75", fixmath::Fractions(-fp::_0_25), 49152},
        {"Fractions(2.5)", fixmath::Fractions(fp::_2 + fp::_0_50), 32768},
    });
    // Halves go up, not away from zero: 2.5 becomes 3 but -2.5 becomes -2. The last case is 2^31
    // as a whole number, which wraps when narrowed to 32 bits.
    EXPECT_EQ(fixmath::RoundToInt(fp::_2 + fp::_0_50), 3);
    EXPECT_EQ(fixmath::RoundToInt(-(fp::_2 + fp::_0_50)), -2);
    EXPECT_EQ(fixmath::RoundToInt(-(fp::_2 + fp::_0_75)), -3);
    EXPECT_EQ(fixmath::RoundToInt(fp::_1 + raw(32767)), 1);
    EXPECT_EQ(fixmath::RoundToInt(raw(int64_t{1} << 47)), INT32_MIN);
}

TEST(Fixmath, MinMaxAbsAndClamp) {
    expectAll({
        {"Min", fixmath::Min(fp::_1, fp::minus_one), -65536},
        {"Max", fixmath::Max(fp::_1, fp::minus_one), 65536},
        {"Abs", fixmath::Abs(-fp::_1_50), 98304},
        {"Abs(min) wraps", fixmath::Abs(fp::min), INT64_MIN},
        {"Clamp below", fixmath::Clamp(-fp::_5, fp::_0, fp::_1), 0},
        {"Clamp above", fixmath::Clamp(fp::_5, fp::_0, fp::_1), 65536},
        {"Clamp inside", fixmath::Clamp(fp::_0_50, fp::_0, fp::_1), 32768},
        {"Clamp tests the lower bound first", fixmath::Clamp(fp::_0, fp::_2, fp::_1), 131072},
        {"Clamp with min > max gives max from min up", fixmath::Clamp(fp::_3, fp::_2, fp::_1), 65536},
        {"Clamp01", fixmath::Clamp01(fp::_1_50), 65536},
    });
    // The integer overloads must keep the same order of tests as the fp form: with the bounds
    // reversed, Clamp(0, 2, 1) meets the lower bound first and gives 2.
    EXPECT_EQ(fixmath::Min(int32_t{3}, int32_t{-4}), -4);
    EXPECT_EQ(fixmath::Max(int64_t{3}, int64_t{-4}), 3);
    EXPECT_EQ(fixmath::Clamp(int32_t{0}, int32_t{2}, int32_t{1}), 2);
    EXPECT_EQ(fixmath::Clamp(int64_t{9}, int64_t{2}, int64_t{5}), 5);
}

TEST(Fixmath, Interpolation) {
    // Repeat brings negative input into the range from 0 up to the length, so -0.5 by 2 is 1.5.
    // NormalizeRadians takes off pi here, not a full circle: 308830 - 205887 = 102943, with the
    // sign of the input kept.
    expectAll({
        {"Lerp clamps t above", fixmath::Lerp(fp::_0, fp::_10, fp::_1_50), 655360},
        {"Lerp clamps t below", fixmath::Lerp(fp::_0, fp::_10, -fp::_1), 0},
        {"Lerp", fixmath::Lerp(fp::_2, fp::_4, fp::_0_25), 163840},
        {"LerpUnclamped", fixmath::LerpUnclamped(fp::_0, fp::_10, fp::_1_50), 983040},
        {"Lerp of a negative span rounds toward minus infinity", fixmath::Lerp(fp::_0, raw(-1), fp::_0_50),
         -1},
        {"Repeat", fixmath::Repeat(fp::_5 + fp::_0_50, fp::_2), 98304},
        {"Repeat of a negative value", fixmath::Repeat(-fp::_0_50, fp::_2), 98304},
        {"Repeat by 0", fixmath::Repeat(fp::_3, fp::_0), 0},
        {"NormalizeRadians(1.5 pi)", fixmath::NormalizeRadians(fp::pi * fp::_1_50), 102943},
        {"NormalizeRadians keeps the sign", fixmath::NormalizeRadians(-(fp::pi * fp::_1_50)), -102943},
    });
    // A bool switches only once t is strictly above one half; at exactly 0.5 the first value still
    // holds.
    EXPECT_EQ(fixmath::Lerp(fbool(false), fbool(true), fp::_0_50), fbool(false));
    EXPECT_EQ(fixmath::Lerp(fbool(false), fbool(true), fp::_0_50 + fp::epsilon), fbool(true));

    // The short way round: from just above 0 to just below 2pi passes through 0.
    const fp tenth = fp::_0_10;
    // The plain difference is 405221 - 6553 = 398668, more than half a circle, so the path is
    // -13106 instead; half of that, -6553, leads back to 0. Two units are allowed for rounding.
    EXPECT_NEAR(static_cast<double>(fixmath::LerpAngle(tenth, fp::pi2 - tenth, fp::_0_50).value), 0.0, 2.0);
    EXPECT_EQ(fixmath::LerpAngle(fp::_0, fp::_1, fp::_0_50), fp::_0_50);
}

TEST(Fixmath, SignsAndBits) {
    // Zero counts as positive. SetSameSign multiplies by plus or minus one, so raw 2^48 times
    // -65536 is -2^64, which wraps to 0. Pow2 shifts 65536 left by the power modulo 64: -16
    // becomes 48, and 2^16 moved up 48 bits leaves nothing.
    expectAll({
        {"Sign(0)", fixmath::Sign(fp::_0), 65536},
        {"Sign(-epsilon)", fixmath::Sign(-fp::epsilon), -65536},
        {"SetSameSign(3, 0)", fixmath::SetSameSign(fp::_3, fp::_0), 196608},
        {"SetSameSign(3, -1)", fixmath::SetSameSign(fp::_3, fp::minus_one), -196608},
        {"SetSameSign(-3, -1)", fixmath::SetSameSign(-fp::_3, fp::minus_one), -196608},
        {"SetSameSign negates as a product", fixmath::SetSameSign(raw(int64_t{1} << 48), fp::minus_one), 0},
        {"Pow2(16)", fixmath::Pow2(16), int64_t{1} << 32},
        {"Pow2(0)", fixmath::Pow2(0), 65536},
        {"Pow2(-16) takes the power modulo 64", fixmath::Pow2(-16), 0},
        {"Pow2(-1)", fixmath::Pow2(-1), 0},
        {"Pow2(47)", fixmath::Pow2(47), INT64_MIN},
    });
    EXPECT_TRUE(fixmath::IsOppositeSign(fp::_1, fp::minus_one));
    EXPECT_FALSE(fixmath::IsOppositeSign(fp::_0, fp::_1));
    // BitScanReverse gives 0 for both 0 and 1, so a caller cannot tell them apart by it;
    // CountLeadingZeroes can, with 32 against 31.
    EXPECT_EQ(fixmath::BitScanReverse(0), 0);
    EXPECT_EQ(fixmath::BitScanReverse(1), 0);
    EXPECT_EQ(fixmath::BitScanReverse(0x80000000u), 31);
    EXPECT_EQ(fixmath::CountLeadingZeroes(1), 31);
    EXPECT_EQ(fixmath::CountLeadingZeroes(0), 32);
    for (int bit = 0; bit < 32; ++bit) {
        // Sets the top bit and roughly every second bit below it, so that lower bits are shown not
        // to matter: for bit 4 this is 16 | 15 / 3 = 21, with the highest bit at 4 and 27 leading
        // zeroes.
        const uint32_t n = (uint32_t{1} << bit) | ((uint32_t{1} << bit) - 1) / 3;
        EXPECT_EQ(fixmath::BitScanReverse(n), bit) << n;
        EXPECT_EQ(fixmath::CountLeadingZeroes(n), 31 - bit) << n;
    }
}

}  // namespace
