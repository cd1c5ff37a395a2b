/*
 * Pins the number type itself: a signed 64-bit integer counting 65536ths, with its constants,
 * operators, conversions, comparisons and hash. The cases fix three kinds of behaviour that code
 * using the type can depend on: which way an operation rounds, where it wraps instead of failing,
 * and what a zero divisor yields. Rounding differs between operations, so the tests state it for
 * products, quotients, integer conversions and floating-point conversions separately.
 */
#include "fpmath/fp.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>

namespace {

using FPMath::fp;

// Sets the stored integer directly, which reaches values between the named constants, such as
// raw(-1), the smallest step below zero.
fp raw(int64_t value) {
    return fp::ParseRaw(value);
}

TEST(Fp, ConstantsHoldTheirTruncatedRawValues) {
    struct Case {
        const char* name;
        fp constant;
        int64_t expected;
    };
    // Some fractions are multiples of an already truncated constant, not truncations of their own:
    // _0_03 is 3 * 655 = 1965, although 0.03 * 65536 is 1966.08. Likewise _0_95 is 65536 - 3275 =
    // 62261. Recomputing them from the decimal value would change results.
    const Case cases[] = {
        {"max", fp::max, INT64_MAX},
        {"min", fp::min, INT64_MIN},
        {"usable_max", fp::usable_max, 2147483648LL},
        {"usable_min", fp::usable_min, -2147483648LL},
        {"_0", fp::_0, 0},
        {"_1", fp::_1, 65536},
        {"_2", fp::_2, 131072},
        {"_3", fp::_3, 196608},
        {"_4", fp::_4, 262144},
        {"_5", fp::_5, 327680},
        {"_6", fp::_6, 393216},
        {"_7", fp::_7, 458752},
        {"_8", fp::_8, 524288},
        {"_9", fp::_9, 589824},
        {"_10", fp::_10, 655360},
        {"_99", fp::_99, 6488064},
        {"_100", fp::_100, 6553600},
        {"_200", fp::_200, 13107200},
        {"_0_01", fp::_0_01, 655},
        {"_0_02", fp::_0_02, 1310},
        {"_0_03", fp::_0_03, 1965},
        {"_0_04", fp::_0_04, 2620},
        {"_0_05", fp::_0_05, 3275},
        {"_0_10", fp::_0_10, 6553},
        {"_0_20", fp::_0_20, 13106},
        {"_0_25", fp::_0_25, 16384},
        {"_0_33", fp::_0_33, 21845},
        {"_0_50", fp::_0_50, 32768},
        {"_0_75", fp::_0_75, 49152},
        {"_0_95", fp::_0_95, 62261},
        {"_0_99", fp::_0_99, 64881},
        {"_1_01", fp::_1_01, 66191},
        {"_1_10", fp::_1_10, 72089},
        {"_1_50", fp::_1_50, 98304},
        {"minus_one", fp::minus_one, -65536},
        {"pi", fp::pi, 205887},
        {"pi2", fp::pi2, 411774},
        {"pi_quarter", fp::pi_quarter, 51471},
        {"pi_half", fp::pi_half, 102943},
        {"one_div_pi2", fp::one_div_pi2, 10430},
        {"deg2rad", fp::deg2rad, 1143},
        {"rad2deg", fp::rad2deg, 3754936},
        {"epsilon", fp::epsilon, 1},
        {"e", fp::e, 178145},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.constant.value, c.expected) << c.name;
    // Checked at compile time, so a size that disagrees with the declared constant stops the build
    // instead of failing a run.
    static_assert(sizeof(fp) == fp::SIZE);
}

TEST(Fp, ArithmeticRoundsAndWrapsLikeTheRawIntegers) {
    struct Case {
        const char* what;
        fp result;
        int64_t expected;
    };
    // A product is shifted down and so rounds toward minus infinity, while a quotient truncates
    // toward zero: raw -1 times 0.5 stays -1, but raw -1 divided by 2 is 0. Both work in 64 bits,
    // so 2^48 * 2^16 wraps to 0 before the shift, whereas usable_max squared is 2^62 and still
    // fits. An int factor or divisor acts on the raw value directly; in sums and remainders the
    // int is scaled by 65536 first. A zero divisor gives 0, and a remainder by zero gives the
    // dividend.
    const Case cases[] = {
        {"-a", -fp::_3, -196608},
        {"+a", +fp::_3, 196608},
        {"a + b", fp::_1 + fp::_0_50, 98304},
        {"a - b", fp::_1 - fp::_0_50, 32768},
        {"a + n", fp::_0_50 + 2, 163840},
        {"n + a", 2 + fp::_0_50, 163840},
        {"a - n", fp::_0_50 - 2, -98304},
        {"n - a", 2 - fp::_0_50, 98304},
        {"1 * 0.5", fp::_1 * fp::_0_50, 32768},
        {"product shift rounds toward minus infinity", raw(-1) * fp::_0_50, -1},
        {"usable_max squared does not overflow", fp::usable_max * fp::usable_max, int64_t{1} << 46},
        {"64-bit product wraps before the shift", raw(int64_t{1} << 48) * raw(int64_t{1} << 16), 0},
        {"a * n scales the raw value", raw(3) * 2, 6},
        {"n * a scales the raw value", -2 * raw(3), -6},
        {"a / b", fp::_1 / fp::_4, 16384},
        {"a / b truncates toward zero", raw(-1) / fp::_2, 0},
        {"a / 0 is 0", fp::_1 / fp::_0, 0},
        {"dividend shift wraps", raw(int64_t{1} << 48) / fp::_1, 0},
        {"most negative quotient by raw -1 wraps", raw(-(int64_t{1} << 47)) / raw(-1), INT64_MIN},
        {"a / n truncates toward zero", raw(-1) / 2, 0},
        {"a / n", raw(-7) / 2, -3},
        {"a / 0 (int) is 0", fp::_5 / 0, 0},
        {"min / -1 wraps", fp::min / -1, INT64_MIN},
        {"n / a", 1 / fp::_2, 32768},
        {"n / a truncates", -1 / fp::_3, -21845},
        {"n / 0 is 0", 7 / fp::_0, 0},
        {"a % b keeps the dividend's sign", -fp::_5 % fp::_3, -131072},
        {"a % 0 is the dividend", fp::_5 % fp::_0, 327680},
        {"min % raw -1", fp::min % raw(-1), 0},
        {"a % n", fp::_7 % 2, 65536},
        {"a % 0 (int) is the dividend", fp::_5 % 0, 327680},
        {"n % a", 7 % fp::_2, 65536},
        {"n % 0 is n shifted", 5 % fp::_0, 327680},
        {"max + epsilon wraps to min", fp::max + fp::epsilon, INT64_MIN},
        {"-min wraps to min", -fp::min, INT64_MIN},
        {"int operand shifts in 64 bits", fp::_0 + INT32_MIN, int64_t{INT32_MIN} * 65536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.value, c.expected) << c.what;

    // The steps run 1, 3, 1.5, 1.25, 5 and finally 5 % 2 = 1, each of them exact, so a wrong
    // compound operator shows in the final value.
    fp acc = fp::_1;
    acc += fp::_2;
    acc *= fp::_0_50;
    acc -= fp::_0_25;
    acc /= fp::_0_25;
    acc %= fp::_2;
    EXPECT_EQ(acc, fp::_1);
}

TEST(Fp, ComparesRawValuesInAllThreeForms) {
    EXPECT_TRUE(fp::_1 < fp::_2);
    EXPECT_TRUE(fp::_1 <= 1);
    EXPECT_TRUE(2 > fp::_1_50);
    EXPECT_TRUE(fp::_1_50 >= 1);
    EXPECT_TRUE(fp::_1 == 1);
    EXPECT_TRUE(1 == fp::_1);
    // The integer is compared at full precision; dropping the fraction instead would make 0.5
    // equal to 0.
    EXPECT_TRUE(fp::_0_50 != 0);
    EXPECT_FALSE(raw(65535) >= 1);
    EXPECT_TRUE(fp::min < fp::max);
}

TEST(Fp, ConvertsToIntegersTowardMinusInfinity) {
    // Conversion drops the low 16 bits by rounding down, so the smallest negative value becomes -1
    // and -1.5 becomes -2, unlike a C++ cast from a floating-point value, which truncates toward
    // zero.
    EXPECT_EQ(static_cast<int32_t>(raw(-1)), -1);
    EXPECT_EQ(static_cast<int32_t>(-fp::_1_50), -2);
    EXPECT_EQ(static_cast<int32_t>(fp::_1_50), 1);
    EXPECT_EQ(static_cast<int64_t>(-fp::_1_50), -2);
    // The 32-bit form keeps the low bits of the 48-bit integer part.
    EXPECT_EQ(raw(int64_t{1} << 48).AsInt(), 0);
    // The whole part of raw 2^48 is 2^32, which needs 33 bits; the 64-bit form keeps it, while the
    // 32-bit form is left with zero.
    EXPECT_EQ(raw(int64_t{1} << 48).AsLong(), int64_t{1} << 32);
    EXPECT_EQ(fp::min.AsLong(), -(int64_t{1} << 47));
    // The other direction wraps too: 2^47 scaled by 2^16 is 2^63, one past the maximum.
    EXPECT_EQ(fp(int64_t{1} << 47).value, INT64_MIN);
    EXPECT_EQ(fp::Parse(int64_t{-3}).value, -196608);
}

TEST(Fp, FloatingPointConversionsRoundToNearest) {
    struct Case {
        const char* what;
        fp result;
        int64_t expected;
    };
    // Rounding to nearest means a converted decimal can differ from the constant of the same name:
    // 0.1 * 65536 = 6553.6 gives 6554, but _0_10 holds 6553. The out-of-range and NaN cases matter
    // because a plain C++ cast of such a value to an integer is undefined.
    const Case cases[] = {
        {"0.1f rounds up", fp(0.1f), 6554},
        {"-0.1f rounds away from zero", fp(-0.1f), -6554},
        {"1.5f", fp(1.5f), 98304},
        {"half a unit rounds away from zero", fp(0.5f / 65536.0f), 1},
        {"negative half a unit", fp(-0.5f / 65536.0f), -1},
        {"a double goes through float first", fp(1.0 + 1e-9), 65536},
        {"0.1 as double", fp(0.1), 6554},
        {"ParseUnsafe(float)", fp::ParseUnsafe(2.25f), 147456},
        {"beyond the range saturates", fp(1e30f), INT64_MAX},
        {"beyond the negative range saturates", fp(-1e30f), INT64_MIN},
        {"infinity saturates", fp(std::numeric_limits<float>::infinity()), INT64_MAX},
        {"NaN gives 0", fp(std::numeric_limits<float>::quiet_NaN()), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.value, c.expected) << c.what;
}

TEST(Fp, FloatingPointPropertiesScaleTheRawValue) {
    // Exact equality is right here, since dividing by a power of two loses no bits for values this
    // small.
    EXPECT_EQ(fp::_0_01.AsDouble(), 655.0 / 65536.0);
    EXPECT_EQ(fp::_0_01.AsFloat(), 655.0f / 65536.0f);
    EXPECT_EQ(raw(-1).AsDouble(), -1.0 / 65536.0);
    // A double cannot hold 2^63 - 1 and rounds it to 2^63, so the result is exactly 2^47.
    EXPECT_EQ(fp::max.AsDouble(), std::ldexp(1.0, 47));
}

TEST(Fp, IdentityAndHash) {
    EXPECT_TRUE(fp::_1.Equals(fp::_1));
    EXPECT_FALSE(fp::_1.Equals(fp::_2));
    EXPECT_TRUE(fp::_1.Equals(std::any(fp::_1)));
    // The type inside the any must match as well: a bare 65536 has the same raw value as 1 but is
    // not equal to it, and an empty any equals nothing here.
    EXPECT_FALSE(fp::_1.Equals(std::any(65536LL)));
    EXPECT_FALSE(fp::_1.Equals(std::any()));
    EXPECT_EQ(fp::_1.CompareTo(fp::_2), -1);
    EXPECT_EQ(fp::_2.CompareTo(fp::_2), 0);
    // The order must come from a comparison, not a difference, because max - min does not fit in
    // 64 bits.
    EXPECT_EQ(fp::max.CompareTo(fp::min), 1);
    // The hash is the exclusive or of the two 32-bit halves: 1 ^ 5 = 4. For -1 both halves are
    // equal and cancel to 0, the same hash as zero, so equal hashes do not mean equal values.
    EXPECT_EQ(raw((int64_t{1} << 32) + 5).GetHashCode(), 4);
    EXPECT_EQ(raw(-1).GetHashCode(), 0);
    EXPECT_EQ(raw(-2).GetHashCode(), 1);
    EXPECT_EQ(fp::_1.GetHashCode(), 65536);

    // The comparer objects must agree with CompareTo and GetHashCode, or ordered and hashed
    // containers would treat values differently from direct calls.
    EXPECT_EQ(fp::Comparer::instance.Compare(fp::_3, fp::_1), 1);
    EXPECT_EQ(fp::Comparer::instance.Compare(fp::min, fp::_0), -1);
    EXPECT_TRUE(fp::EqualityComparer::instance.Equals(raw(7), raw(7)));
    EXPECT_EQ(fp::EqualityComparer::instance.GetHashCode(raw(-2)), 1);
}

}  // namespace
