#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/post_effect_profile.h"

namespace PostEffect::testing {

// An engine with a small screen, its real device and the package's shaders, and a test scene: a dark
// background, a bright emitter in the middle, a white panel whose vertical edge runs down the left half,
// and a far panel on the right, so that edges, glow and depth all show.
class PostEffectTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // Starts the engine with the package's resources, or with `resources` when given.
    void StartEngine(const std::filesystem::path& resources = {}, int framesPerSecond = 30,
                     int width = kWidth, int height = kHeight);
    void BuildScene(float emitterBrightness = 4.0f);
    // A camera with the driver on it, bound to `profiles` (set before the object first runs).
    PostEffectBehaviour& AddDriver(std::vector<std::shared_ptr<PostEffectProfile>> profiles);
    // A new profile, changed by `edit`.
    template <class Edit>
    static std::shared_ptr<PostEffectProfile> Profile(Edit edit) {
        auto profile = std::make_shared<PostEffectProfile>();
        edit(*profile);
        return profile;
    }
    static std::shared_ptr<PostEffectProfile> Profile() { return std::make_shared<PostEffectProfile>(); }
    // The screen after `frames` frames of the test scene with a driver bound to `profile`.
    engine::PixelImage Render(const std::shared_ptr<PostEffectProfile>& profile, int frames = 2);

    engine::RenderDevice& device() { return engine::RenderDevice::Current(); }
    engine::PixelImage Screen();
    // Writes the screen as PNG into the build's render-output folder (to look at) and returns the path.
    std::filesystem::path SaveScreen(const std::string& name);

    std::unique_ptr<engine::Engine> engine_;
    engine::Camera* camera_ = nullptr;
};

// One pixel of an image (rows from the top) as 0..255 values.
std::array<int, 4> PixelOf(const engine::PixelImage& image, int x, int y);
// The largest difference of any channel of any pixel between two images of one size.
int MaxDifference(const engine::PixelImage& a, const engine::PixelImage& b);
// The mean of one channel over a rectangle (rows from the top).
double MeanOf(const engine::PixelImage& image, int x0, int y0, int x1, int y1, int channel);

}  // namespace PostEffect::testing
