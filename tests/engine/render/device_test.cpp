/*
 * Exercises the rendering device directly: targets, textures, programs, state and read-back, then
 * how an engine behaves with and without a device, and the PNG codec. Tests on the fixture set a
 * target, clear or draw into it and read pixels back, with colours converted to 0..255. Later
 * calls act on the target, program and pipeline state set before them, so the order of calls
 * matters. The tests at the end use no fixture, because they need to control whether a device
 * exists or need none at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/core/log_capture.h"
#include "engine/render/gles/gles_device.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/png_codec.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// The text starts right after the opening bracket, because GLSL ES wants the #version directive on
// the very first line.
constexpr const char* kColorVertex = R"(#version 300 es
in vec4 a_Position;
void main() { gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)";
// Fragment shaders in GLSL ES have no default precision for floats, so it must be declared.
// u_Color is the single uniform, which lets DrawColor take entry 0.
constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_Color;
out vec4 o_color;
void main() { o_color = u_Color; }
)";

class DeviceTest : public RenderTest {
  protected:
    ProgramHandle ColorProgram() {
        return device().CreateProgram({"test colour", kColorVertex, kColorFragment});
    }
    // The program is made current before its uniform is set, since a uniform goes to the program
    // in use. &color.r passes r, g, b and a as four floats in a row.
    void DrawColor(ProgramHandle program, const Color& color) {
        device().UseProgram(program);
        int location = device().programUniforms(program).at(0).location;
        device().SetUniform(location, UniformType::Vec4, &color.r);
        device().SetPipelineState(PipelineState::FullScreen());
        device().DrawFullScreenTriangle();
    }
};

TEST_F(DeviceTest, ClearsEachTargetToItsColourAndReadsItBack) {
    RenderTargetHandle target = device().CreateRenderTarget({32, 16, RenderTextureFormat::ARGB32, 24});
    device().SetRenderTarget(target);
    device().Clear(ClearFlags::ColorAndDepth, Color(0.25f, 0.5f, 0.75f, 1.0f));
    device().SetRenderTarget(device().ScreenTarget());
    device().Clear(ClearFlags::Color, Color(1.0f, 0.0f, 0.0f, 0.5f));

    // Read after the screen was cleared to another colour, so this also shows that the second
    // clear did not reach the first target. 0.25, 0.5 and 0.75 become 64, 128 and 191.
    ExpectPixel(PixelAt(target, 0, 0), {64, 128, 191, 255});
    ExpectPixel(PixelAt(target, 31, 15), {64, 128, 191, 255});
    ExpectPixel(PixelAt(device().ScreenTarget(), 63, 63), {255, 0, 0, 128});
    Save(target, "device_clear");
}

TEST_F(DeviceTest, ClearingAViewportLeavesTheRestOfTheTarget) {
    RenderTargetHandle target = device().CreateRenderTarget({16, 16, RenderTextureFormat::ARGB32, 0});
    device().SetRenderTarget(target);
    device().Clear(ClearFlags::Color, Color::black());
    // Covers columns 8 to 15. A plain OpenGL clear ignores the viewport, so the device has to
    // limit the clear itself; otherwise column 2 would turn white as well.
    device().SetViewport({8, 0, 8, 16});
    device().Clear(ClearFlags::Color, Color::white());
    ExpectPixel(PixelAt(target, 2, 8), {0, 0, 0, 255});
    ExpectPixel(PixelAt(target, 12, 8), {255, 255, 255, 255});
}

TEST_F(DeviceTest, RefusesAStaleHandleEvenWhenItsSlotIsReused) {
    const std::uint8_t texel[4] = {1, 2, 3, 4};
    // A handle pairs a slot index with a generation. Destroying the texture frees the slot, and
    // the next one takes the same index, so only the generation tells an old handle from a live
    // one.
    TextureHandle first = device().CreateTexture({1, 1, TextureFormat::RGBA32}, texel);
    device().DestroyTexture(first);
    TextureHandle second = device().CreateTexture({2, 2, TextureFormat::RGBA32}, nullptr);
    EXPECT_EQ(first.index, second.index);  // the slot is reused...
    EXPECT_NE(first, second);              // ...under a new generation

    EXPECT_THROW(device().textureDesc(first), ArgumentError);
    EXPECT_THROW(device().BindTexture(0, first), ArgumentError);
    EXPECT_THROW(device().DestroyTexture(first), ArgumentError);
    EXPECT_EQ(device().textureDesc(second).width, 2);

    RenderTargetHandle target = device().CreateRenderTarget({4, 4});
    device().DestroyRenderTarget(target);
    EXPECT_THROW(device().SetRenderTarget(target), ArgumentError);
    EXPECT_THROW(device().ReadPixels(target, {0, 0, 1, 1}), ArgumentError);
    // A default handle refers to nothing and is refused like a stale one.
    EXPECT_THROW(device().DestroyRenderTarget(RenderTargetHandle{}), ArgumentError);
}

TEST_F(DeviceTest, DrawsAFullScreenTriangleThroughAProgram) {
    ProgramHandle program = ColorProgram();
    RenderTargetHandle target = device().CreateRenderTarget({8, 8});
    device().SetRenderTarget(target);
    device().Clear(ClearFlags::Color, Color::black());
    DrawColor(program, Color(0.0f, 1.0f, 0.5f, 1.0f));
    // All four corners are read because a single triangle has to reach beyond the target to cover
    // them.
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}})
        ExpectPixel(PixelAt(target, x, y), {0, 255, 128, 255});
}

TEST_F(DeviceTest, ReportsCompileErrorsWithTheDriversLog) {
    try {
        // The undeclared name makes the fragment stage fail. The message must hold the program's
        // name, the stage and the driver's own text, which quotes the name.
        device().CreateProgram(
            {"Broken/Shader pass 0", kColorVertex, "#version 300 es\nvoid main() { oops; }\n"});
        FAIL() << "compiled";
    } catch (const ShaderCompileError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("Broken/Shader pass 0"), std::string::npos) << message;
        EXPECT_NE(message.find("fragment"), std::string::npos) << message;
        EXPECT_NE(message.find("oops"), std::string::npos) << message;
    }
}

TEST_F(DeviceTest, ResolvesAMultisampledTargetWhenItIsRead) {
    // Without four samples the expectations below cannot hold, so the test stops here.
    ASSERT_GE(device().maxSamples(), 4);
    RenderTextureDesc desc{16, 16, RenderTextureFormat::ARGB32, 24};
    desc.samples = 4;
    RenderTargetHandle target = device().CreateRenderTarget(desc);
    device().SetRenderTarget(target);
    device().Clear(ClearFlags::ColorAndDepth, Color::black());
    // A triangle whose long edge is the diagonal: pixels on it are partly covered.
    const float triangle[] = {-1, -1, 1, -1, 1, 1};
    BufferHandle buffer =
        device().CreateBuffer(BufferKind::Vertex, BufferUsage::Static, sizeof triangle, triangle);
    // Two floats per position make a stride of 8 bytes. The shader reads just x and y, so nothing
    // else is supplied.
    VertexLayout layout{{{VertexAttribute::Position, 2, VertexComponentType::Float, 0}}, 8};
    ProgramHandle program = ColorProgram();
    device().UseProgram(program);
    Color white = Color::white();
    device().SetUniform(device().programUniforms(program)[0].location, UniformType::Vec4, &white.r);
    device().SetPipelineState(PipelineState::FullScreen());
    device().Draw({buffer, &layout, {}, IndexType::UInt16, PrimitiveTopology::Triangles, 0, 3});

    // The triangle fills the half below the diagonal: (12, 2) is well inside it and (2, 12) well
    // outside.
    ExpectPixel(PixelAt(target, 12, 2), {255, 255, 255, 255});
    ExpectPixel(PixelAt(target, 2, 12), {0, 0, 0, 255});
    int partial = 0;
    // With one sample per pixel each diagonal pixel would be fully black or fully white. Averaging
    // four samples gives values between, and more than half of the 16 must show them.
    for (int i = 0; i < 16; ++i) {
        int red = PixelAt(target, i, i)[0];
        if (red > 20 && red < 235) ++partial;
    }
    EXPECT_GT(partial, 8) << "the diagonal has no partly covered pixels: no multisampling";
}

TEST_F(DeviceTest, ReadsFloatTargetsWithoutClamping) {
    ASSERT_TRUE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::RFloat));
    RenderTargetHandle target = device().CreateRenderTarget({4, 4, RenderTextureFormat::RFloat});
    device().SetRenderTarget(target);
    // 12.5 is far above 1, so a target or a read-back limited to 0..1 would return 1 instead.
    device().Clear(ClearFlags::Color, Color(12.5f, 0.0f, 0.0f, 1.0f));
    std::vector<float> texel = device().ReadPixelsFloat(target, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(texel[0], 12.5f);
}

TEST_F(DeviceTest, SendsNoRedundantStateChangesToTheDriver) {
    device().SetVerifyStateChanges(true);
    ProgramHandle program = ColorProgram();
    RenderTargetHandle target = device().CreateRenderTarget({8, 8, RenderTextureFormat::ARGB32, 24});
    for (int frame = 0; frame < 3; ++frame) {
        device().BeginFrame();
        for (RenderTargetHandle each : {target, device().ScreenTarget()}) {
            device().SetRenderTarget(each);
            device().Clear(ClearFlags::ColorAndDepth, Color::black());
            // The second draw asks for the same program and pipeline state as this one. Such
            // repeats must be dropped before the driver, which is why the skipped count has to be
            // above zero while the redundant count stays at zero.
            DrawColor(program, Color::red());
            DrawColor(program, Color::green());
        }
        device().CopyRenderTarget(target, device().ScreenTarget());
        EXPECT_EQ(device().statistics().redundantStateChanges, 0u) << "frame " << frame;
        EXPECT_GT(device().statistics().stateRequestsSkipped, 0u);
    }
    // Two targets with two draws each make 4. Three frames have run, so the counter starts again
    // at BeginFrame, and the copy does not count as a draw.
    EXPECT_EQ(device().statistics().drawCalls, 4u);
}

TEST_F(DeviceTest, RefusesDescriptorsOutOfRangeNamingTheField) {
    struct Case {
        RenderTextureDesc desc;
        const char* field;
    };
    RenderTextureDesc multisampledWithMips{8, 8};
    multisampledWithMips.samples = 4;
    multisampledWithMips.mipmaps = true;
    RenderTextureDesc threeSamples{8, 8};
    threeSamples.samples = 3;
    // Each descriptor breaks one rule, and the error must name the field at fault. Four samples
    // and mipmaps are each valid settings, but not together, and then it is mipmaps that is named.
    // A depth format needs depth bits, so 0 is refused there although colour targets accept it.
    const Case cases[] = {
        {{0, 8}, "width"},
        {{8, -1}, "height"},
        {{8, 8, RenderTextureFormat::ARGB32, 12}, "depthBits"},
        {{8, 8, RenderTextureFormat::Depth, 0}, "depthBits"},
        {threeSamples, "samples"},
        {multisampledWithMips, "mipmaps"},
    };
    for (const Case& c : cases) {
        try {
            device().CreateRenderTarget(c.desc);
            // ADD_FAILURE records the failure and lets the remaining cases run, while FAIL would
            // leave the test.
            ADD_FAILURE() << c.field << ": created";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.paramName(), c.field) << error.what();
        }
    }
}

TEST(RenderingUnavailableTest, NamesTheMissingLibraryAndLeavesTheEngineRunning) {
    gles::GlesDeviceOptions options;
    options.eglLibrary = "libEGL-not-installed.so.7";
    try {
        gles::GlesDevice device(options);
        FAIL() << "a device without EGL";
    } catch (const RenderingUnavailableError& error) {
        EXPECT_NE(std::string(error.what()).find("libEGL-not-installed.so.7"), std::string::npos)
            << error.what();
    }
    Engine engine(FixedStepSettings(30));
    EXPECT_EQ(engine.RunFrames(3), 3);
    // Running frames does not create a device by itself, so none exists after three of them.
    EXPECT_FALSE(RenderDevice::Exists());
}

TEST(RenderDeviceEngineTest, ReportsTheDevicesFormatsWithTheLaunchOverrideWinning) {
    LaunchSettings settings = FixedStepSettings(30);
    // Sets the compressed formats at launch. The check at the end expects exactly this set, even
    // after the device has reported its own capabilities.
    settings.compressedTextureFormats = std::set<TextureFormat>{TextureFormat::ASTC_8x8};
    settings.screenWidth = 16;
    settings.screenHeight = 16;
    Engine engine(settings);
    // No device exists yet, so half-float targets count as unsupported. The call to Current()
    // below creates one, and the same question then gets a different answer.
    EXPECT_FALSE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf));
    RenderDevice& device = RenderDevice::Current();
    EXPECT_TRUE(RenderDevice::Exists());
    EXPECT_TRUE(device.capabilities().SupportsRenderTarget(RenderTextureFormat::ARGBHalf))
        << device.description();
    EXPECT_TRUE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf));
    EXPECT_TRUE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::RFloat));
    EXPECT_EQ(GraphicsCapabilities::Current().compressedTextureFormats,
              std::set<TextureFormat>{TextureFormat::ASTC_8x8});
    EXPECT_EQ(device.renderTargetDesc(device.ScreenTarget()).width, 16);
}

TEST(PngCodecTest, RoundTripsEachChannelCount) {
    for (int channels = 1; channels <= 4; ++channels) {
        // A width of 3 gives rows of 3, 6, 9 and 12 bytes, so code that assumes rows padded to
        // four bytes would fail for the first three channel counts.
        PixelImage image{3, 2, channels, {}};
        for (int i = 0; i < 3 * 2 * channels; ++i)
            image.pixels.push_back(static_cast<std::uint8_t>(i * 37));
        // The bytes are multiples of 37 wrapped at 256, so i = 7 gives 259 - 256 = 3. No two of
        // the at most 24 values are equal, and a swapped byte would show.
        PixelImage decoded = DecodePng(EncodePng(image));
        EXPECT_EQ(decoded.width, 3);
        EXPECT_EQ(decoded.height, 2);
        EXPECT_EQ(decoded.channels, channels);
        EXPECT_EQ(decoded.pixels, image.pixels) << channels << " channels";
    }
}

TEST(PngCodecTest, RefusesDamagedAndOversizedImages) {
    PixelImage image{4, 4, 4, std::vector<std::uint8_t>(64, 200)};
    std::vector<std::uint8_t> png = EncodePng(image);
    // Half the data keeps the PNG signature intact, so the decoder has to notice the missing rest
    // by itself.
    std::vector<std::uint8_t> truncated(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // Eight bytes of signature, four of length and four of chunk type come first, so byte 16 is
    // the top byte of the big-endian width. Setting it to 0x7f turns a width of 4 into more than
    // two billion.
    std::vector<std::uint8_t> huge = png;
    // Width in the header chunk, and its checksum left wrong as an attacker would not bother to fix it.
    huge[16] = 0x7f;
    // Starts with the signature of another image format; together with the empty input it covers
    // data that never was a PNG.
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    for (const auto& bad : {truncated, huge, notPng, std::vector<std::uint8_t>{}})
        EXPECT_THROW(DecodePng(bad), FormatError);
}

}  // namespace
}  // namespace engine::testing
