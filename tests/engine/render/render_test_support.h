#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"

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

// Expects every channel of `actual` within `tolerance` of `expected` (0..255 values).
void ExpectPixel(const std::array<int, 4>& actual, const std::array<int, 4>& expected, int tolerance = 2);

}  // namespace engine::testing
