/*
 * Checks the float colour and its 8-bit counterpart: gamma conversion, arithmetic, interpolation,
 * HSV, and conversion between the two types. Float colours are compared with a tolerance through
 * NearColor, while 8-bit colours must match exactly. That exactness matters because converting to
 * Color32 rounds but interpolating Color32 truncates, and the tests pin down both.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "tests/engine/math/math_expect.h"

namespace engine {
namespace {

// The tolerance limits the length of the four-component difference, alpha included, rather than
// each channel separately.
testing::AssertionResult NearColor(Color actual, Color expected, float tolerance = 1e-5f) {
    return Near4(actual.toVector4(), expected.toVector4(), tolerance);
}

TEST(ColorTest, GammaAndLinearKeepAlpha) {
    EXPECT_TRUE(
        NearColor(Color(0.5f, 0.5f, 0.5f, 0.5f).linear(), {0.2140411f, 0.2140411f, 0.2140411f, 0.5f}));
    // Channels this dark lie on the straight part of the sRGB curve, which divides by 12.92
    // instead of raising to a power.
    EXPECT_TRUE(NearColor(Color(0.02f, 1.0f, 0.0f, 0.3f).linear(), {0.02f / 12.92f, 1.0f, 0.0f, 0.3f}));
    EXPECT_TRUE(NearColor(Color(0.2f, 0.4f, 0.6f, 1.0f).linear().gamma(), {0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(ColorTest, ArithmeticAndLerp) {
    EXPECT_TRUE(
        NearColor(Color(0.2f, 0.4f, 0.6f, 1.0f) * Color(0.5f, 0.5f, 0.5f, 0.5f), {0.1f, 0.2f, 0.3f, 0.5f}));
    // Black is opaque, so alpha is 1 at both ends and stays 1.
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white()));
    // Clear is zero in all four channels, so going twice the way to white gives 2 everywhere, with
    // no clamping of the factor or the result.
    EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), {2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.1f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    EXPECT_TRUE(Color().Exactly(Color::clear()));
    EXPECT_THROW(Color()[4], std::out_of_range);
}

TEST(ColorTest, HsvRoundTrips) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.6) the spread is 0.4, so saturation is
    // 0.4 / 0.6 = 2/3 and hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12. Gray has no hue and reports
    // 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},         {Color::green(), 1.0f / 3, 1, 1},
        {Color::blue(), 2.0f / 3, 1, 1}, {{0.2f, 0.4f, 0.6f}, 7.0f / 12, 2.0f / 3, 0.6f},
        {Color::gray(), 0, 0, 0.5f},     {Color::magenta(), 5.0f / 6, 1, 1},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), c.rgb));
    }
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red()));
    // Hue wraps, so -0.5 means 0.5, which is cyan; the brightness of 2 has the effect of 1.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-0.5f, 1.0f, 2.0f), Color::cyan()));
}

TEST(Color32Test, ConversionsClampAndRoundHalvesToEven) {
    // 0.5 * 255 is 127.5, which goes to the even 128. Values beyond 0 to 1 end at 255 or 0.
    EXPECT_EQ(Color32(Color(0.5f, 0.2f, 1.5f, -0.1f)), Color32(128, 51, 255, 0));
    EXPECT_EQ(Color32(Color(0.5f / 255, 1.5f / 255, 2.5f / 255, 1)), Color32(0, 2, 2, 255));
    EXPECT_TRUE(NearColor(Color32(255, 0, 51, 128).toColor(), {1.0f, 0.0f, 0.2f, 128.0f / 255}));
    // Tries each byte value, as converting to float and back must lose none of them.
    for (int value = 0; value < 256; ++value) {
        auto byte = static_cast<uint8_t>(value);
        EXPECT_EQ(Color32(Color32(byte, byte, byte, byte).toColor()), Color32(byte, byte, byte, byte));
    }
}

TEST(Color32Test, LerpTruncates) {
    // The exact middle, 127.5, becomes 127 here, whereas the conversion from Color would round it
    // to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp({10, 20, 30, 40}, {0, 0, 0, 0}, 0.5f), Color32(5, 10, 15, 20));
    EXPECT_EQ(Color32::Lerp({10, 20, 30, 40}, {0, 0, 0, 0}, 2.0f), Color32(0, 0, 0, 0));
    EXPECT_EQ(Color32::Lerp({1, 2, 3, 4}, {9, 9, 9, 9}, 0.0f), Color32(1, 2, 3, 4));
}

}  // namespace
}  // namespace engine
