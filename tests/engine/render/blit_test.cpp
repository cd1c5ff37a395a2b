/*
 * Runs blits on the fixture's device and judges them by the pixels read back. The two-pass shader
 * separates its passes by channel: red comes from the source and green is added on top, so one
 * pixel shows which passes ran. The command buffer tests reuse that fixture, but record their
 * steps first and then run them against an 8 × 8 camera target. Temporary textures come from a
 * shared pool, so tests that borrow from it also check that its in-use count returns to zero.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/temporary_texture_pool.h"
#include "engine/render/texture_2d.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

// Pass 0 writes _MainTex's red as red; pass 1 adds _Green's green on top.
constexpr const char* kTwoPasses = R"(#shader "Test/TwoPasses"
#property _MainTex texture black
#property _Green float 1
#common
uniform sampler2D _MainTex;
uniform float _Green;
#pass "Red"
#ztest Always
#zwrite off
#cull off
#vertex
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() { v_uv = a_TexCoord0; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = vec4(texture(_MainTex, v_uv).r, 0.0, 0.0, 1.0); }
#pass "Green"
#blend One One
#ztest Always
#zwrite off
#cull off
#vertex
in vec4 a_Position;
void main() { gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
out vec4 o_color;
void main() { o_color = vec4(0.0, _Green, 0.0, 0.0); }
)";

// Writes a fixed depth: the left half of the target at -0.5 (depth 0.25), the right at 0.5 (depth 0.75).
constexpr const char* kDepthSteps = R"(#shader "Test/DepthSteps"
#pass
#ztest Always
#cull off
#vertex
in vec4 a_Position;
out float v_x;
void main() { v_x = a_Position.x; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
in float v_x;
out vec4 o_color;
void main() { gl_FragDepth = v_x < 0.0 ? 0.25 : 0.75; o_color = vec4(1.0); }
)";

class BlitTest : public RenderTest {
  protected:
    // All four texels hold the same colour, so neither filtering nor scaling can change what a
    // blit reads.
    std::shared_ptr<Texture2D> Solid(Color color) {
        auto texture = std::make_shared<Texture2D>(2, 2);
        texture->SetPixels(std::vector<Color>(4, color));
        return texture;
    }
};

TEST_F(BlitTest, DrawsThroughOnePassOrEveryPass) {
    Material material(Shader::FromSource(kTwoPasses));
    auto source = Solid(Color(0.5f, 0.0f, 0.0f, 1.0f));
    RenderTexture destination(8, 8, 0);
    // Pass -1 runs both passes: 0.5 * 255 rounds to 128, and _Green's default of 1 adds 255. Pass
    // 0 alone does not blend, so it must also wipe the green left by the round before.
    for (auto [pass, expected] :
         {std::pair{-1, std::array<int, 4>{128, 255, 0, 255}}, {0, {128, 0, 0, 255}}}) {
        Graphics::Blit(source, &destination, &material, pass);
        ExpectPixel(PixelAt(destination.target(), 3, 3), expected);
    }
    Graphics::Blit(source, &destination, &material, 1);  // adds to what is there
    ExpectPixel(PixelAt(destination.target(), 3, 3), {128, 255, 0, 255});
    // The shader has passes 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(Graphics::Blit(source, &destination, &material, 2), ArgumentOutOfRangeError);
    Save(destination.target(), "blit_two_passes");
}

TEST_F(BlitTest, CopiesTexturesAndRenderTexturesAcrossSizes) {
    auto checker = std::make_shared<Texture2D>(2, 2);
    // Point filtering keeps the four texels as hard-edged quadrants when they are stretched;
    // bilinear filtering could mix neighbours into the corners.
    checker->setFilterMode(FilterMode::Point);
    // Pixels run row by row from (0, 0): red and green, then blue and white. Reading three corners
    // of each target therefore catches a flip in either direction: upside down, (0, 0) would be
    // blue.
    checker->SetPixels(std::vector<Color>{Color::red(), Color::green(), Color::blue(), Color::white()});
    auto large = std::make_shared<RenderTexture>(16, 16, 0);
    Graphics::Blit(checker, large.get());
    RenderTexture small(4, 4, 0);
    Graphics::Blit(large, &small);   // a render texture copies without a shader
    Graphics::Blit(large, nullptr);  // onto the screen
    for (RenderTargetHandle target : {large->target(), small.target(), device().ScreenTarget()}) {
        const RenderTextureDesc& desc = device().renderTargetDesc(target);
        ExpectPixel(PixelAt(target, 0, 0), {255, 0, 0, 255});
        ExpectPixel(PixelAt(target, desc.width - 1, desc.height - 1), {255, 255, 255, 255});
        ExpectPixel(PixelAt(target, desc.width - 1, 0), {0, 255, 0, 255});
    }
    Save(device().ScreenTarget(), "blit_copy_to_screen");
}

TEST_F(BlitTest, ABlitOntoItsOwnSourceReadsACopy) {
    auto target = std::make_shared<RenderTexture>(8, 8, 24);
    device().SetRenderTarget(target->target());
    // Blue starts at 1, so the 0 expected later shows that pass 0 overwrote the pixel, while the
    // red of 0.5 can only come from reading the old contents.
    device().Clear(ClearFlags::ColorAndDepth, Color(0.5f, 0.5f, 1.0f, 1.0f));
    Material material(Shader::FromSource(kTwoPasses));
    material.SetFloat("_Green", 0.25f);
    Graphics::Blit(target, target.get(), &material, -1);  // red from the copy, then a quarter green added
    ExpectPixel(PixelAt(target->target(), 5, 5), {128, 64, 0, 255});
    Graphics::Blit(target, target.get());  // a plain copy onto itself changes nothing
    ExpectPixel(PixelAt(target->target(), 5, 5), {128, 64, 0, 255});
    // A count above zero would mean that a blit kept the temporary it copied the source into.
    EXPECT_EQ(TemporaryTexturePool::Current().inUseCount(), 0u);
}

TEST_F(BlitTest, CopiesDepthIntoAFloatTargetExactly) {
    Material steps(Shader::FromSource(kDepthSteps));
    // The depth step lies on the border between columns 3 and 4, so all four samples of a pixel
    // agree and both rounds must give the same depths.
    for (int samples : {1, 4}) {
        RenderTextureDesc desc{8, 4, RenderTextureFormat::ARGB32, 24};
        desc.samples = samples;
        RenderTexture scene(desc);
        device().SetRenderTarget(scene.target());
        device().Clear(ClearFlags::ColorAndDepth, Color::black(), 1.0f);
        // SetPass selects the program and state that the full-screen draw uses, so it has to come
        // first. If it fails, the depths read below would mean nothing, hence ASSERT.
        ASSERT_TRUE(steps.SetPass(0));
        device().DrawFullScreenTriangle();

        RenderTexture depth(8, 4, 0, RenderTextureFormat::RFloat);
        Graphics::BlitDepthToFloat(scene, depth);
        std::vector<float> texels = device().ReadPixelsFloat(depth.target(), {0, 0, 8, 4});
        // There are four floats per texel, so (row * 8 + column) * 4 finds the red value: index 36
        // is row 1, column 1, in the left half, and index 88 is row 2, column 6, in the right
        // half.
        EXPECT_NEAR(texels[(1 * 8 + 1) * 4], 0.25f, 1e-6f) << samples << " samples";
        EXPECT_NEAR(texels[(2 * 8 + 6) * 4], 0.75f, 1e-6f) << samples << " samples";
    }
    // With 0 depth bits the source has no depth to copy, which is refused as a bad argument.
    RenderTexture noDepth(4, 4, 0), out(4, 4, 0, RenderTextureFormat::RFloat);
    EXPECT_THROW(Graphics::BlitDepthToFloat(noDepth, out), ArgumentError);
}

class CommandBufferTest : public BlitTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, so the camera and its target are made on a prepared fixture.
        BlitTest::SetUp();
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        cameraTarget_ = std::make_shared<RenderTexture>(8, 8, 24);
    }
    // The size in the context must match cameraTarget_, because temporaries with a negative size
    // are measured from it.
    void Execute(CommandBuffer& buffer) {
        CameraRenderContext context{device(), *camera_, cameraTarget_->target(), 8, 8};
        buffer.Execute(context);
    }

    // Points to the component that AddComponent made; the fixture does not delete it.
    Camera* camera_ = nullptr;
    std::shared_ptr<RenderTexture> cameraTarget_;
};

TEST_F(CommandBufferTest, BlitsThroughTemporariesAndGivesThemBack) {
    const int blurred = PropertyId("_Blurred");
    const int half = PropertyId("_Half");
    auto material = std::make_shared<Material>(Shader::FromSource(kTwoPasses));
    material->SetFloat("_Green", 0.0f);
    CommandBuffer buffer("grab");
    buffer.SetRenderTarget(RenderTargetIdentifier::CameraTarget());
    buffer.ClearRenderTarget(true, true, Color(0.25f, 0.5f, 1.0f, 1.0f));
    // A size of -1 means the camera's own, here 8 × 8, and -2 means half of it, 4 × 4. The width
    // of the grabbed texture confirms the second at the end.
    buffer.GetTemporaryRT(blurred, -1, -1, 0, FilterMode::Bilinear);
    buffer.GetTemporaryRT(half, -2, -2);
    buffer.Blit(RenderTargetIdentifier::CameraTarget(), blurred);  // copy
    buffer.Blit(blurred, half, material, -1);                      // red only, both passes
    buffer.SetGlobalTexture(PropertyId("_GrabTexture"), half);
    buffer.Blit(half, RenderTargetIdentifier::CameraTarget(), material, 0);
    // _Half gets no release command, yet the pool's count is zero after Execute: what a buffer
    // still holds at the end of its run is handed back.
    buffer.ReleaseTemporaryRT(blurred);
    EXPECT_EQ(buffer.sizeInCommands(), 9u);

    std::uint64_t creations = 0;
    for (int frame = 0; frame < 3; ++frame) {
        engine_->RunFrame();
        Execute(buffer);
        // The first run may create the temporaries; later runs must find them in the pool. The
        // count is a running total, so it must not grow between frame 0 and frame 2.
        if (frame == 0) creations = device().statistics().textureCreations;
    }
    EXPECT_EQ(device().statistics().textureCreations, creations) << "the same temporaries every frame";
    // 0.25 * 255 rounds to 64. The green and blue of the clear colour are gone because the shader
    // carries only red, and _Green is 0.
    ExpectPixel(PixelAt(cameraTarget_->target(), 4, 4), {64, 0, 0, 255});
    EXPECT_EQ(TemporaryTexturePool::Current().inUseCount(), 0u);
    auto grabbed = Shader::globals().Find(PropertyId("_GrabTexture"));
    ASSERT_TRUE(grabbed && grabbed->texture);
    EXPECT_EQ(grabbed->texture->width(), 4);

    buffer.Clear();
    EXPECT_EQ(buffer.sizeInCommands(), 0u);
}

TEST_F(CommandBufferTest, RefusesATemporaryItNeverGot) {
    CommandBuffer buffer("careless");
    // Recording an unknown id is accepted. The check comes when the buffer runs, and the error
    // names both the buffer and the property.
    buffer.Blit(RenderTargetIdentifier::CameraTarget(), PropertyId("_Missing"));
    try {
        Execute(buffer);
        FAIL() << "ran";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("careless"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("_Missing"), std::string::npos);
    }
    // Negative sizes such as -1 and -2 have a meaning, but 0 has none and is refused while
    // recording.
    EXPECT_THROW(buffer.GetTemporaryRT(1, 0, 4), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace engine::testing
