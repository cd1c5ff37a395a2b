/*
 * Checks texture upload, sampling, loading and lifetime by putting known texels in and comparing
 * the bytes that come out. The usual path is to fill a Texture2D, then either read it back whole
 * or draw it into a tiny render target and look at single pixels. Texel data goes in bottom row
 * first while a PixelImage comes out top row first, so row numbers flip between the two. The
 * lifetime tests copy a device handle while its texture is alive and later expect the device to
 * refuse it. The pool tests work on the shared current pool and give back what they take.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/bundle.h"
#include "engine/assets/zip_writer.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_texture.h"
#include "engine/render/temporary_texture_pool.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

class TextureTest : public RenderTest {};

// Green and blue read back as 0 and alpha as 255 where the format has no such channel, so R8 gives
// {64, 0, 0, 255}. Stored channels come back as the value times 255, rounded: 0.75 becomes 191.
TEST_F(TextureTest, KeepsTheTexelsOfEveryUncompressedFormat) {
    struct Case {
        TextureFormat format;
        std::array<int, 4> expected;  // what (0.25, 0.5, 1, 0.75) reads back as
    };
    const Case cases[] = {
        {TextureFormat::RGBA32, {64, 128, 255, 191}},
        {TextureFormat::RGB24, {64, 128, 255, 255}},
        {TextureFormat::R8, {64, 0, 0, 255}},
        {TextureFormat::RHalf, {64, 0, 0, 255}},
        {TextureFormat::RGBAHalf, {64, 128, 255, 191}},
        {TextureFormat::RFloat, {64, 0, 0, 255}},
        {TextureFormat::RGBAFloat, {64, 128, 255, 191}},
    };
    for (const Case& c : cases) {
        // A width of 3 makes rows of 9 bytes in RGB24 and 3 in R8. Neither is a multiple of four,
        // so an upload using OpenGL's default row alignment would misplace the second row.
        Texture2D texture(3, 2, c.format);
        std::vector<Color> colors(6, Color(0.25f, 0.5f, 1.0f, 0.75f));
        // Index 5 is y * width + x = 1 * 3 + 2.
        colors[5] = Color::black();  // the top-right texel
        texture.SetPixels(colors);
        PixelImage image = texture.ReadBack();
        ASSERT_EQ(image.width, 3);
        const std::uint8_t* bottomLeft = image.row(1);
        ExpectPixel({bottomLeft[0], bottomLeft[1], bottomLeft[2], bottomLeft[3]}, c.expected, 1);
        // Red of the third pixel in the image's top row. If the rows came back in the other order
        // this would be 64, the value of the texel below the black one.
        EXPECT_EQ(image.row(0)[2 * 4], 0)
            << "texel rows start at the bottom, format " << static_cast<int>(c.format);
    }
}

TEST_F(TextureTest, RefusesTexelDataOfTheWrongSize) {
    Texture2D texture(4, 4, TextureFormat::RGB24);
    // 64 bytes would suit a four-byte format; RGB24 needs 4 * 4 * 3 = 48. Too much data is
    // refused, just as the 15 colours for 16 texels below are too few.
    std::vector<std::uint8_t> bytes(4 * 4 * 4);
    EXPECT_THROW(texture.SetPixelData(bytes), ArgumentError);
    EXPECT_THROW(texture.SetPixels(std::vector<Color>(15)), ArgumentError);
    EXPECT_THROW(Texture2D(0, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(Texture2D(4, 4, TextureFormat::ASTC_4x4, true), ArgumentError);  // no mip levels to make
    // The last argument is the linear flag. False asks for sRGB decoding, which is refused for a
    // float format.
    EXPECT_THROW(Texture2D(4, 4, TextureFormat::RFloat, false, false), ArgumentError);
}

TEST_F(TextureTest, CompressedBlocksAreDecodedByTheDevice) {
    // One ETC2 block in differential mode: base colours (255, 132, 0) on the left half and (255, 132, 24)
    // on the right, every texel lifted by the first table's +2 but texel (0, 0), lifted by +8.
    const std::vector<std::uint8_t> colour = {0xF8, 0x80, 0x03, 0x02, 0x00, 0x00, 0x00, 0x01};
    // An alpha block (base 128, multiplier 1, every texel taking table 0's +2), then the colour block.
    const std::vector<std::uint8_t> withAlpha = {0x80, 0x10, 0x92, 0x49, 0x24, 0x92, 0x49, 0x24,
                                                 0xF8, 0x80, 0x03, 0x02, 0x00, 0x00, 0x00, 0x01};
    // A one-colour ASTC block (its void-extent form), (1, 0.502, 0, 1) in 16-bit channels.
    const std::vector<std::uint8_t> astc = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00, 0xFF, 0xFF};
    struct Case {
        TextureFormat format;
        // A reference, so the block vectors above must outlive the table.
        const std::vector<std::uint8_t>& blocks;
        std::array<int, 4> origin, left, right;  // texel (0, 0), (1, 2) and (3, 1)
    };
    // Green at the origin is 132 + 8 = 140 and elsewhere 132 + 2 = 134, while red stays clamped at
    // 255. Alpha is 128 + 1 * 2 = 130. ETC_RGB4 shares the block with ETC2_RGB because ETC2
    // decodes ETC1's differential mode unchanged.
    const Case cases[] = {
        {TextureFormat::ETC2_RGB, colour, {255, 140, 8, 255}, {255, 134, 2, 255}, {255, 134, 26, 255}},
        {TextureFormat::ETC_RGB4, colour, {255, 140, 8, 255}, {255, 134, 2, 255}, {255, 134, 26, 255}},
        {TextureFormat::ETC2_RGBA8, withAlpha, {255, 140, 8, 130}, {255, 134, 2, 130}, {255, 134, 26, 130}},
        {TextureFormat::ASTC_4x4, astc, {255, 128, 0, 255}, {255, 128, 0, 255}, {255, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        if (!GraphicsCapabilities::Current().SupportsCompressed(c.format)) {
            // Only ASTC is optional; ETC and ETC2 come with every OpenGL ES 3.0 device.
            EXPECT_EQ(c.format, TextureFormat::ASTC_4x4);
            // Construction and the device call sit in one statement, so the refusal may come from
            // either.
            EXPECT_THROW(Texture2D(4, 4, c.format).deviceTexture(), NotSupportedError);
            continue;
        }
        Texture2D texture(4, 4, c.format);
        texture.SetPixelData(c.blocks);
        const PixelImage image = texture.ReadBack();  // rows from the top
        // Turns bottom-up texel coordinates into top-down image rows: y = 0 is image row 3. The
        // first row of a compressed block is therefore the bottom of the picture, as with plain
        // texels.
        auto at = [&image](int x, int y) {
            const std::uint8_t* p = image.row(3 - y) + static_cast<std::size_t>(x) * 4;
            return std::array<int, 4>{p[0], p[1], p[2], p[3]};
        };
        ExpectPixel(at(0, 0), c.origin, 1);
        ExpectPixel(at(1, 2), c.left, 1);
        ExpectPixel(at(3, 1), c.right, 1);
        // The texture keeps its own sampling after being read.
        EXPECT_EQ(texture.filterMode(), FilterMode::Bilinear);
    }
}

TEST_F(TextureTest, CompressedTexturesTakeWholeBlocksAndNothingElse) {
    struct Size {
        TextureFormat format;
        int width, height;
        std::size_t bytes;
    };
    // Partial blocks count as whole ones. 5x5 in 4x4 blocks takes 2 * 2 blocks of 8 bytes, and
    // 13x7 in 6x6 blocks takes 3 * 2 blocks of 16. Even a single texel costs a full 12x12 block.
    const Size sizes[] = {
        {TextureFormat::ETC2_RGB, 5, 5, 4 * 8},
        {TextureFormat::ETC2_RGBA8, 4, 4, 16},
        {TextureFormat::ASTC_6x6, 13, 7, 3 * 2 * 16},
        {TextureFormat::ASTC_12x12, 1, 1, 16},
        {TextureFormat::RGBA32, 3, 2, 24},
    };
    for (const Size& size : sizes)
        EXPECT_EQ(TextureByteSize(size.format, size.width, size.height), size.bytes)
            << static_cast<int>(size.format);

    Texture2D texture(8, 4, TextureFormat::ETC2_RGB);
    EXPECT_THROW(texture.SetPixelData(std::vector<std::uint8_t>(8)), ArgumentError);  // one block of two
    // 32 is the right count for 8x4, so the refusal is due to the format and not to the size.
    EXPECT_THROW(texture.SetPixels(std::vector<Color>(32)), NotSupportedError);
    texture.SetPixelData(std::vector<std::uint8_t>(16));
    EXPECT_NO_THROW(texture.ReadBack());
}

TEST_F(TextureTest, SamplesWithItsFilterAndWrapMode) {
    auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::R8);
    texture->SetPixelData(std::vector<std::uint8_t>{0, 255});
    RenderTargetHandle target = device().CreateRenderTarget({4, 1});
    struct Case {
        FilterMode filter;
        TextureWrapMode wrap;
        std::array<int, 4> reds;
    };
    // Pixel centres fall at 0.125, 0.375, 0.625 and 0.875, texel centres at 0.25 and 0.75. Pixel 1
    // is a quarter of the way between the texels, hence 255 / 4 = 64, and pixel 2 gives 191. The
    // outer pixels lie beyond the texel centres: Clamp holds the edge value, while Repeat blends
    // in a quarter of the opposite texel, giving 64 and 191.
    const Case cases[] = {
        {FilterMode::Point, TextureWrapMode::Clamp, {0, 0, 255, 255}},
        {FilterMode::Bilinear, TextureWrapMode::Clamp, {0, 64, 191, 255}},
        {FilterMode::Bilinear, TextureWrapMode::Repeat, {64, 64, 191, 191}},
    };
    for (const Case& c : cases) {
        // The same texture serves all cases, so a change of filter or wrap must still take effect
        // after the texture has been drawn.
        texture->setFilterMode(c.filter);
        texture->setWrapMode(c.wrap);
        DrawTexture(texture->deviceTexture(), target);
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(PixelAt(target, x, 0)[0], c.reds[x], 2)
                << "pixel " << x << " filter " << static_cast<int>(c.filter) << " wrap "
                << static_cast<int>(c.wrap);
    }
}

TEST_F(TextureTest, MipLevelsAverageWhatTheyShrink) {
    // Black with a white centre: level 0 around the centre is white, the 1x1 level a quarter grey.
    std::vector<std::uint8_t> texels(16 * 3, 0);
    // Rows and columns 1 and 2 are the four centre texels, three bytes each.
    for (int y : {1, 2})
        for (int x : {1, 2})
            for (int c = 0; c < 3; ++c)
                texels[(y * 4 + x) * 3 + c] = 255;
    RenderTargetHandle target = device().CreateRenderTarget({1, 1});
    // The single target pixel samples the exact centre. Without mips bilinear filtering blends the
    // four white texels there into 255; with them the 4x4 texture shrinks to its 1x1 level, 4 *
    // 255 / 16 = 64.
    for (bool mips : {false, true}) {
        Texture2D texture(4, 4, TextureFormat::RGB24, mips);
        texture.SetPixelData(texels);
        DrawTexture(texture.deviceTexture(), target);
        EXPECT_NEAR(PixelAt(target, 0, 0)[0], mips ? 64 : 255, 2) << (mips ? "with" : "without") << " mips";
    }
}

TEST_F(TextureTest, SRGBTexelsAreSampledLinear) {
    RenderTargetHandle target = device().CreateRenderTarget({1, 1});
    for (bool linear : {true, false}) {
        Texture2D texture(1, 1, TextureFormat::RGBA32, false, linear);
        texture.SetPixelData(std::vector<std::uint8_t>{128, 128, 128, 255});
        DrawTexture(texture.deviceTexture(), target);
        // With linear false the sampler decodes sRGB: 128 / 255 = 0.502 becomes about 0.216, which
        // is 55 in a byte. With linear true the 128 passes through.
        EXPECT_NEAR(PixelAt(target, 0, 0)[0], linear ? 128 : 55, 1);
    }
}

TEST_F(TextureTest, LoadsPngsFromThePackageAndFromBundles) {
    orvane::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    std::filesystem::create_directories(folder / "resources/ui");
    // Red on top, blue below: the picture's first row is its top.
    PixelImage picture{1, 2, 3, {255, 0, 0, 0, 0, 255}};
    WritePng(folder / "resources/ui/arrow.png", picture);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything loads it.
    std::ofstream(folder / "resources/ui/broken.png") << "not a png at all";

    LaunchSettings settings = FixedStepSettings(30);
    settings.UsePackageFolder(folder.string());
    // The old engine is destroyed before the new one is built. Assigning straight away would
    // construct the second while the first still lived.
    engine_.reset();
    engine_ = std::make_unique<Engine>(settings);
    auto arrow = Package::Load<Texture2D>("ui/arrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->name(), "arrow");
    EXPECT_EQ(arrow->height(), 2);
    // Asking by the base type must yield the very same object, not a second copy.
    EXPECT_EQ(Package::Load<Texture>("ui/arrow"), arrow);
    PixelImage readBack = arrow->ReadBack();
    EXPECT_EQ(readBack.row(0)[0], 255);  // top: red
    EXPECT_EQ(readBack.row(1)[2], 255);  // bottom: blue
    // A file that exists but cannot be decoded throws instead of giving an empty pointer.
    EXPECT_THROW(Package::Load<Texture2D>("ui/broken"), ResourceError);

    ZipWriter zip;
    zip.Add("icons/arrow.png", EncodePng(picture));
    zip.Write((folder / "icons.bundle").string());
    auto bundle = Bundle::LoadFromMemory(orvane::testing::TempFolder::Read(temp / "icons.bundle"), "icons");
    auto bundled = bundle->Load<Texture2D>("icons/arrow");
    ASSERT_TRUE(bundled);
    EXPECT_EQ(bundled->ReadBack().row(0)[0], 255);
}

TEST_F(TextureTest, ADestroyedTextureIsGoneAndRefusesUse) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Copied now because deviceTexture() throws once the texture is destroyed.
    TextureHandle handle = texture->deviceTexture();
    Handle<Object> reference(texture.get());
    // The shared_ptr still owns the C++ object, so the calls below reach valid memory. What ends
    // here is the engine's side: weak handles turn false and the device texture is released.
    Object::Destroy(texture.get());
    EXPECT_FALSE(reference);
    EXPECT_THROW(texture->deviceTexture(), ObjectDisposedError);
    EXPECT_THROW(device().BindTexture(0, handle), ArgumentError);

    auto target = std::make_shared<RenderTexture>(8, 8, 0, RenderTextureFormat::ARGB32, "Minimap");
    EXPECT_EQ(target->name(), "Minimap");
    RenderTargetHandle targetHandle = target->target();
    // The render texture takes the immediate form of destruction, with the same outcome for its
    // target.
    Object::DestroyNow(target.get());
    EXPECT_THROW(target->target(), ObjectDisposedError);
    EXPECT_THROW(device().SetRenderTarget(targetHandle), ArgumentError);
}

TEST_F(TextureTest, RenderTexturesReadBackAsPng) {
    RenderTexture texture(4, 2, 24);
    device().SetRenderTarget(texture.target());
    device().Clear(ClearFlags::ColorAndDepth, Color(0.0f, 0.5f, 1.0f, 1.0f));
    orvane::testing::TempFolder temp;
    texture.SaveToPng(temp / "frame.png");
    PixelImage image = DecodePng(orvane::testing::TempFolder::Read(temp / "frame.png"));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // Three different channel values, so swapped red and blue would show; 0.5 is stored as 128.
    ExpectPixel({image.pixels[0], image.pixels[1], image.pixels[2], image.pixels[3]}, {0, 128, 255, 255});
    EXPECT_FALSE(std::filesystem::exists(temp / "frame.png.partial"));
}

TEST_F(TextureTest, ThePoolHandsOutTheSameTexturesFrameAfterFrame) {
    TemporaryTexturePool& pool = TemporaryTexturePool::Current();
    RenderTextureDesc half{32, 32, RenderTextureFormat::ARGB32, 0};
    RenderTextureDesc depth{64, 64, RenderTextureFormat::ARGB32, 24};
    // The device's counter is a running total, so the test compares two readings instead of
    // expecting a fixed number.
    std::uint64_t creationsAfterSecondFrame = 0;
    for (int frame = 0; frame < 100; ++frame) {
        engine_->RunFrame();
        auto a = pool.Get(half);
        auto b = pool.Get(half);  // two of one descriptor at once
        auto c = pool.Get(depth);
        auto d = pool.Get(16, 16, 0, RenderTextureFormat::RHalf);
        // Using each target makes sure that creation put off until first use would be counted too.
        for (const auto& texture : {a, b, c, d}) {
            device().SetRenderTarget(texture->target());
            device().Clear(ClearFlags::ColorAndDepth, Color::black());
        }
        // Both are in use at once, so an equal descriptor must not yield the same texture twice.
        EXPECT_NE(a, b);
        for (const auto& texture : {a, b, c, d})
            pool.Release(texture);
        // Two frames are allowed for warming up; from the third on, each Get must be met from
        // released textures.
        if (frame == 1) creationsAfterSecondFrame = device().statistics().textureCreations;
    }
    EXPECT_EQ(device().statistics().textureCreations, creationsAfterSecondFrame);
    // Four, because the two equal descriptors need a texture each.
    EXPECT_EQ(pool.freeCount(), 4u);
    EXPECT_EQ(pool.inUseCount(), 0u);
}

TEST_F(TextureTest, ThePoolLetsGoOfTexturesLeftUnusedAndRefusesStrangers) {
    TemporaryTexturePool& pool = TemporaryTexturePool::Current();
    engine_->RunFrame();
    auto texture = pool.Get(8, 8);
    // Kept for the last check, when the texture itself is gone.
    RenderTargetHandle handle = texture->target();
    pool.Release(texture);
    EXPECT_THROW(pool.Release(texture), ArgumentError);  // given back twice
    EXPECT_THROW(pool.Release(std::make_shared<RenderTexture>(8, 8, 0)), ArgumentError);
    // Null is accepted quietly, unlike a texture the pool did not hand out.
    pool.Release(nullptr);

    // Stops one frame short of the limit: the released texture must still be there after
    // kFramesKept - 1 frames and be dropped by the next one.
    for (int frame = 0; frame < TemporaryTexturePool::kFramesKept - 1; ++frame) {
        engine_->RunFrame();
        pool.EndFrame();
    }
    EXPECT_EQ(pool.freeCount(), 1u);
    engine_->RunFrame();
    pool.EndFrame();
    EXPECT_EQ(pool.freeCount(), 0u);
    texture.reset();  // the pool's reference was the last but this one
    EXPECT_THROW(device().SetRenderTarget(handle), ArgumentError);
}

}  // namespace
}  // namespace engine::testing
