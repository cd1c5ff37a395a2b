#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "posteffect/color_grading.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace PostEffect::testing {
namespace {

class ColorGradingTest : public PostEffectTest {
  protected:
    // The test scene with the effect stack off, graded by `strip` (none: no grading component at all).
    engine::PixelImage Graded(std::shared_ptr<engine::Texture2D> strip, float contribution = 1.0f) {
        StartEngine();
        BuildScene(0.8f);  // colours inside 0..1, so that every one is graded as it is
        AddDriver({Profile()});
        if (strip) {
            auto* grading = camera_->sceneObject().AddComponent<ColorGrading>();
            grading->lookupTexture = std::move(strip);
            grading->contribution = contribution;
        }
        engine_->RunFrames(2);
        return Screen();
    }

    static std::shared_ptr<engine::Texture2D> SwapRedAndBlue() {
        return ColorGrading::CreateStrip(16,
                                         [](engine::Color c) { return engine::Color(c.b, c.g, c.r, 1.0f); });
    }
};

// A strip that swaps red and blue swaps them in the picture: the green far panel keeps its green, and
// each pixel's red becomes what its blue was. Between the strip's 16 levels the read is interpolated,
// which reproduces a linear grade up to rounding.
TEST_F(ColorGradingTest, TheStripRegradesEveryPixel) {
    const engine::PixelImage plain = Graded(nullptr);
    const engine::PixelImage swapped = Graded(SwapRedAndBlue());
    SaveScreen("color_grading_swap");
    int worst = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const auto before = PixelOf(plain, x, y);
            const auto after = PixelOf(swapped, x, y);
            worst = std::max({worst, std::abs(after[0] - before[2]), std::abs(after[1] - before[1]),
                              std::abs(after[2] - before[0])});
        }
    }
    EXPECT_LE(worst, 3);
    const auto background = PixelOf(swapped, 1, 1);  // (0.05, 0.05, 0.15) becomes red-ish
    EXPECT_GT(background[0], background[2]);
}

TEST_F(ColorGradingTest, IdentityNoContributionAndBadStripsLeaveTheImage) {
    const engine::PixelImage plain = Graded(nullptr);
    EXPECT_LE(MaxDifference(plain, Graded(ColorGrading::CreateStrip(16, [](engine::Color c) { return c; }))),
              2);
    EXPECT_LE(MaxDifference(plain, Graded(SwapRedAndBlue(), 0.0f)), 1);
    // Not a strip (square), so not a grade: the image goes through as it is.
    auto square = std::make_shared<engine::Texture2D>(16, 16);
    EXPECT_FALSE(ColorGrading::IsStrip(*square));
    EXPECT_EQ(MaxDifference(plain, Graded(square)), 0);
    EXPECT_TRUE(ColorGrading::IsStrip(*ColorGrading::CreateStrip(2, [](engine::Color c) { return c; })));
    EXPECT_THROW(ColorGrading::CreateStrip(1, [](engine::Color c) { return c; }),
                 engine::ArgumentOutOfRangeError);
    EXPECT_THROW(ColorGrading::CreateStrip(65, [](engine::Color c) { return c; }),
                 engine::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace PostEffect::testing
