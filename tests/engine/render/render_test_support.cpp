/*
 * Starts an engine with a 64 by 64 screen before a test and takes it down after, and reads, saves
 * and compares pixels of its render targets. The device pointer is borrowed from the running
 * engine, so the helpers work only between SetUp and TearDown. A fixture that overrides SetUp has
 * to call this one before it touches the device.
 */
#include "tests/engine/render/render_test_support.h"

#include <array>
#include <cstdlib>

#include "engine/render/png_codec.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {

void RenderTest::SetUp() {
    LaunchSettings settings = FixedStepSettings(30);
    settings.screenWidth = 64;
    settings.screenHeight = 64;
    engine_ = std::make_unique<Engine>(settings);
    device_ = &RenderDevice::Current();
}

void RenderTest::TearDown() {
    // The pointer does not own the device, so it is dropped before the engine it was obtained from
    // goes.
    device_ = nullptr;
    engine_.reset();
}

std::array<int, 4> RenderTest::PixelAt(RenderTargetHandle target, int x, int y) {
    std::vector<std::uint8_t> pixel = device().ReadPixels(target, {x, y, 1, 1});
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::filesystem::path RenderTest::Save(RenderTargetHandle target, const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
    std::filesystem::create_directories(folder);
    std::filesystem::path path = folder / (name + ".png");
    WritePng(path, PixelImage::ReadBack(device(), target));
    return path;
}

void RenderTest::DrawTexture(TextureHandle texture, RenderTargetHandle target) {
    // Built on the first call and kept in the fixture, so later calls in the same test reuse the
    // program.
    if (!textureProgram_) {
        textureProgram_ = device().CreateProgram({"test texture", R"(#version 300 es
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() { v_uv = a_TexCoord0; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)",
                                                  R"(#version 300 es
precision highp float;
uniform sampler2D u_Texture;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_Texture, v_uv); }
)"});
    }
    device().SetRenderTarget(target);
    device().SetPipelineState(PipelineState::FullScreen());
    device().UseProgram(textureProgram_);
    device().BindTexture(0, texture);
    device().DrawFullScreenTriangle();
}

void ExpectPixel(const std::array<int, 4>& actual, const std::array<int, 4>& expected, int tolerance) {
    // EXPECT_NEAR does not stop the test, so one call can report several wrong channels.
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance)
            << "channel " << c << " of (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", "
            << actual[3] << ")";
    }
}

}  // namespace engine::testing
