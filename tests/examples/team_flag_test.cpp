// A team's banner drawn through the real device: its cloth hangs from the pole in the team's colour, and
// trails behind the pole's sway instead of turning with it like a board.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/light.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "examples/sample_game/module/team_flag.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"

namespace {

using engine::Vector3;

// The flag at the origin seen from the front by an orthographic camera, 4 pixels a unit: world x from -3.4
// to 12.6 across the 64 pixels, y from 0 (the bottom row) to 16.
class TeamFlagTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orvane::RegisterSceneTypes();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.resourcesFolder = (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string();
        settings.screenWidth = 64;
        settings.screenHeight = 64;
        engine_ = std::make_unique<engine::Engine>(settings);
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->transform().setPosition(Vector3(4.6f, 8.0f, -30.0f));
        camera->setOrthographic(true);
        camera->setOrthographicSize(8);
        camera->setBackgroundColor(engine::Color::black());
        auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        sun->setType(engine::LightType::kDirectional);  // shining along +z, onto the cloth's front
        flag_ = std::make_unique<sample::TeamFlag>("Red Flag", Vector3(0, 0, 0), 0.0f, kRed);
    }

    // Where the cloth's far end would be if the cloth turned with the pole as one board.
    Vector3 RigidTip() const { return flag_->pole()->TransformPoint(tipAtRest_); }
    float Lag() const {
        return Vector3::Distance(flag_->bone(sample::TeamFlag::kBones - 1)->position(), RigidTip());
    }

    engine::PixelImage Screen() {
        engine::RenderDevice& device = engine::RenderDevice::Current();
        return engine::PixelImage::ReadBack(device, device.ScreenTarget());
    }
    static const std::uint8_t* At(const engine::PixelImage& image, int x, int y) {
        return image.row(y) + static_cast<std::size_t>(x) * image.channels;
    }

    static constexpr engine::Color kRed{0.86f, 0.24f, 0.18f};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<sample::TeamFlag> flag_;
    Vector3 tipAtRest_;
};

TEST_F(TeamFlagTest, TheClothHangsFromThePoleTopInTheTeamColour) {
    flag_->Sway(0);
    engine_->RunFrame();
    const engine::PixelImage image = Screen();
    const std::uint8_t* cloth = At(image, 32, 23);  // world (4.6, 10.2): the middle of the cloth
    EXPECT_GT(cloth[0], 120);
    EXPECT_LT(cloth[1], cloth[0] / 2);
    EXPECT_LT(cloth[2], cloth[0] / 2);
    const std::uint8_t* below = At(image, 32, 44);  // world (4.6, 5): under the cloth, nothing
    EXPECT_LT(std::max({below[0], below[1], below[2]}), 10);
}

TEST_F(TeamFlagTest, TheClothTrailsThePolesSwayAndSettlesWhenItStops) {
    flag_->Sway(0);
    engine_->RunFrames(3);  // the chain builds itself bone by bone and records its first pose
    tipAtRest_ = flag_->pole()->InverseTransformPoint(flag_->bone(sample::TeamFlag::kBones - 1)->position());
    float most = 0.0f;
    int step = 0;
    for (; step < 32; ++step) {  // a quarter of the sway: the pole turns one way the whole time
        flag_->Sway(step);
        engine_->RunFrame();
        most = std::max(most, Lag());
    }
    EXPECT_GT(most, 0.8f) << "the far end lags behind a rigid turn";
    const std::filesystem::path out = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "team_flag_swaying.png", Screen());
    for (int held = 0; held < 120; ++held) {
        flag_->Sway(step);
        engine_->RunFrame();
    }
    // Nearly: the chain stops easing once each bone is within its own tolerance of where it was.
    EXPECT_LT(Lag(), most / 5) << "a pole at rest lets the cloth come back to rest";
}

}  // namespace
