/*
 * Pins the fixed-point trigonometry tables and the lookups that interpolate in them, in units
 * where 65536 is both the value 1 and a full turn. Sample entries show which value moved, while a
 * digest over a whole table catches a change anywhere in it. The lookup tests then check results
 * between entries, hold the combined sine and cosine to the separate calls, and probe arguments
 * just past the usable ranges, where an exception is expected.
 */
#include "fpmath/fixlut.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/base/errors.h"

namespace {

using FPMath::fixlut;

// FNV-1a over the entries: the same digest on every device means the same tables.
uint64_t digest(std::span<const int32_t> table) {
    uint64_t h = 14695981039346656037ull;
    for (int32_t entry : table) {
        for (int byte = 0; byte < 4; ++byte) {
            // The unsigned cast and the shifts feed the low byte first whatever the host's byte
            // order, with a negative entry taken as its 32-bit pattern.
            h ^= (static_cast<uint32_t>(entry) >> (8 * byte)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

TEST(Fixlut, TablesHoldTheirSampleRows) {
    const auto& sin = fixlut::SinLut();
    EXPECT_EQ(sin[0], 0);
    EXPECT_EQ(sin[1], 804);
    EXPECT_EQ(sin[2], 1608);
    EXPECT_EQ(sin[3], 2412);
    EXPECT_EQ(sin[4], 3216);
    EXPECT_EQ(sin[128], 65536);
    EXPECT_EQ(sin[256], 0);
    EXPECT_EQ(sin[384], -65536);
    EXPECT_EQ(sin[512], 0);

    // Sine and cosine alternate, so step i sits at 2i and 2i + 1. Step 512 repeats step 0 at 1024
    // and 1025, which gives step 511 a right-hand neighbour to interpolate towards.
    const auto& sinCos = fixlut::SinCosLut();
    const int32_t firstPairs[] = {0, 65536, 804, 65531, 1608, 65516};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sinCos[i], firstPairs[i]) << i;
    EXPECT_EQ(sinCos[1024], 0);
    EXPECT_EQ(sinCos[1025], 65536);

    const auto& tan = fixlut::TanLut();
    EXPECT_EQ(tan[0], 0);
    EXPECT_EQ(tan[64], 65536);
    EXPECT_EQ(tan[127], 5340086);
    // A quarter turn has no tangent; INT32_MIN stands at the pole, and the sign flips right after
    // it.
    EXPECT_EQ(tan[128], INT32_MIN);
    EXPECT_EQ(tan[129], -5340086);
    EXPECT_EQ(tan[384], INT32_MIN);

    const auto& asin = fixlut::AsinLut();
    EXPECT_EQ(asin[0], 0);
    EXPECT_EQ(asin[32768], 34315);
    EXPECT_EQ(asin[65536], 102944);
}

// The digests come from the defining formulas evaluated independently; no entry lies within 8e-6 of a
// rounding tie, so any correct double-precision library reproduces them.
TEST(Fixlut, TablesAreTheSameOnEveryDevice) {
    EXPECT_EQ(digest(fixlut::SinLut()), 15921834177833352202ull);
    EXPECT_EQ(digest(fixlut::SinCosLut()), 16764371125748526824ull);
    EXPECT_EQ(digest(fixlut::TanLut()), 3050368925478708373ull);
    EXPECT_EQ(digest(fixlut::AsinLut()), 3617813069111371245ull);
}

TEST(Fixlut, InterpolatesBetweenEntries) {
    struct Case {
        const char* what;
        int64_t result;
        int64_t expected;
    };
    // Neighbouring entries are 128 units apart and the interpolated part rounds down: 65535 lies
    // 127 units past entry 511, so -804 + (804 * 127 >> 7) = -804 + 797 = -7.
    const Case cases[] = {
        {"sin on an entry", fixlut::sin(128), 804},
        {"sin halfway", fixlut::sin(64), 402},
        {"sin just below a quarter turn", fixlut::sin(16383), 65535},
        {"sin is odd", fixlut::sin(-64), -402},
        {"sin of the last usable value", fixlut::sin(65535), -7},
        {"cos of 0", fixlut::cos(0), 65536},
        {"cos is even", fixlut::cos(-128), 65531},
        {"cos wraps past a full turn", fixlut::cos(49152 + 100), fixlut::sin(100)},
        {"cos of the last usable value", fixlut::cos(114687), fixlut::cos(114687 - 65536)},
        {"tan on an entry", fixlut::tan(127 * 128), 5340086},
        // The difference to the pole wraps in 32 bits, so the tangent keeps rising as it approaches.
        {"tan towards the pole", fixlut::tan(127 * 128 + 64),
         5340086 + (int64_t{64 << 9} * 2142143562 >> 16)},
        {"tan is odd", fixlut::tan(-(127 * 128)), -5340086},
        {"asin", fixlut::asin(32768), 34315},
        {"asin is odd", fixlut::asin(-65536), -102944},
        {"acos of 1 is one unit below 0", fixlut::acos(65536), -1},
        {"acos of 0", fixlut::acos(0), 102943},
        {"acos of -1", fixlut::acos(-65536), 205887},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Fixlut, SinCosMatchesTheSeparateFunctions) {
    // The step 37 shares no factor with 128, so the sweep meets many different offsets between
    // entries. It stops at 65535 either way because one more is out of range.
    for (int64_t value = -65535; value <= 65535; value += 37) {
        int64_t sin = 0, cos = 0;
        fixlut::sin_cos(value, sin, cos);
        ASSERT_EQ(sin, fixlut::sin(value)) << value;
        ASSERT_EQ(cos, fixlut::cos(value)) << value;
    }
}

TEST(Fixlut, LookupsOutsideTheTablesFail) {
    int64_t sin = 0, cos = 0;
    EXPECT_THROW(fixlut::sin(65536), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::sin(-65536), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::sin(INT64_MIN), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::tan(65536), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::sin_cos(-65536, sin, cos), engine::IndexOutOfRangeError);
    // The cosine's limit lies further out than the sine's: 114688 plus a quarter turn of 16384 is
    // 131072, which is still 65536 after one full turn is taken off.
    EXPECT_THROW(fixlut::cos(114688), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::cos(-114688), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::asin(65537), engine::IndexOutOfRangeError);
    EXPECT_THROW(fixlut::acos(-65537), engine::IndexOutOfRangeError);
    EXPECT_NO_THROW(fixlut::cos(-114687));
}

}  // namespace
