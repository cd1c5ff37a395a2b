/*
 * Checks which source decides what GraphicsCapabilities::Current() answers: the baseline an engine
 * starts with, the launch settings passed to its constructor, or a device report made while it
 * runs. Launch settings come first, and a report fills in only what they leave open.
 */
#include <gtest/gtest.h>

#include "engine/render/graphics_capabilities.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

TEST(GraphicsCapabilitiesTest, LaunchSettingsOverridesWinOverTheBaselineAndTheDevice) {
    LaunchSettings settings = FixedStepSettings(30);
    settings.compressedTextureFormats =
        std::set<TextureFormat>{TextureFormat::ASTC_4x4, TextureFormat::ASTC_6x6};
    Engine engine(settings);

    const GraphicsCapabilities& graphics = GraphicsCapabilities::Current();
    EXPECT_TRUE(graphics.SupportsCompressed(TextureFormat::ASTC_6x6));
    EXPECT_FALSE(graphics.SupportsCompressed(TextureFormat::ETC2_RGBA8));  // the override replaces the set
    EXPECT_TRUE(graphics.SupportsRenderTarget(RenderTextureFormat::ARGB32));
    // A device report changes what is not overridden.
    GraphicsCapabilities::ReportDevice({{RenderTextureFormat::ARGBHalf}, {TextureFormat::ETC2_RGB}});
    EXPECT_TRUE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf));
    // ETC2_RGB was just reported by the device, yet the launch override still owns the compressed
    // set.
    EXPECT_FALSE(GraphicsCapabilities::Current().SupportsCompressed(TextureFormat::ETC2_RGB));
}

TEST(GraphicsCapabilitiesTest, EachEngineStartsFromTheBaseline) {
    {
        // The inner scope destroys this engine before the next one is built; a report that
        // outlived it would leave ARGBHalf supported below.
        Engine engine(FixedStepSettings(30));
        GraphicsCapabilities::ReportDevice({{RenderTextureFormat::ARGBHalf}, {}});
    }
    Engine engine(FixedStepSettings(30));
    EXPECT_FALSE(GraphicsCapabilities::Current().SupportsRenderTarget(RenderTextureFormat::ARGBHalf));
    EXPECT_TRUE(GraphicsCapabilities::Current().SupportsCompressed(TextureFormat::ETC2_RGB));
}

}  // namespace
}  // namespace engine::testing
