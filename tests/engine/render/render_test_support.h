#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_texture.h"

namespace engine::testing {

// An engine with a small screen and its real device.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    RenderDevice& device() { return *device_; }
    // RGBA bytes of one pixel, counted from the bottom-left as the device counts them.
    std::array<int, 4> PixelAt(RenderTargetHandle target, int x, int y);
    // Writes the target as PNG under the test output folder (to look at it) and returns the path.
    std::filesystem::path Save(RenderTargetHandle target, const std::string& name);
    // Draws `texture` over the whole of `target`, texture coordinates 0..1 across it.
    void DrawTexture(TextureHandle texture, RenderTargetHandle target);

    std::unique_ptr<Engine> engine_;
    RenderDevice* device_ = nullptr;
    ProgramHandle textureProgram_;
};

// An image effect that notes the colour it reads at the centre and fills its output with its own colour.
class FillEffect : public Component, public ImageEffect {
  public:
    Color fill;
    std::vector<std::array<int, 4>> seen;

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        RenderDevice& device = RenderDevice::Current();
        std::vector<std::uint8_t> pixel =
            device.ReadPixels(source.target(), {source.width() / 2, source.height() / 2, 1, 1});
        seen.push_back({pixel[0], pixel[1], pixel[2], pixel[3]});
        device.SetRenderTarget(destination.target());
        device.Clear(ClearFlags::Color, fill);
    }
};

// Expects every channel of `actual` within `tolerance` of `expected` (0..255 values).
void ExpectPixel(const std::array<int, 4>& actual, const std::array<int, 4>& expected, int tolerance = 2);

}  // namespace engine::testing
