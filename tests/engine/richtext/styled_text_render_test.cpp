#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/richtext/styled_text.h"
#include "engine/ui/font.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

// World-space styled text drawn by the pipeline through a perspective camera, read back from the screen.
class StyledTextRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::ifstream in(std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders/text.shader");
        std::stringstream source;
        source << in.rdbuf();
        Shader::Add(Shader::FromSource(source.str(), "text.shader"));
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform().setPosition({0, 0, -2.5f});
        camera_->setBackgroundColor(Color(0, 0, 0.5f, 1));
    }

    StyledText& MakeSign(const std::string& text) {
        SceneObject* sign = SceneObject::Create("Sign");
        sign->AddComponent<MeshRenderer>();
        StyledText& styled = *sign->AddComponent<StyledText>();
        styled.setText(text);
        styled.setFontSize(64);
        styled.setPixelsPerUnit(48);
        styled.setColor(Color(1, 0.5f, 0, 1));
        return styled;
    }

    // Where the text covers the screen: the orange and the green of its two letters.
    struct Coverage {
        int orange = 0, green = 0;
        int minX = 64, maxX = -1, minY = 64, maxY = -1;
        int orangeMaxX = -1, greenMinX = 64;
        int Columns() const { return maxX - minX + 1; }
        int Rows() const { return maxY - minY + 1; }
    };
    Coverage Measure() {
        PixelImage image = PixelImage::ReadBack(device(), device().ScreenTarget());
        Coverage c;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.row(y) + x * image.channels;
                const bool orange = p[0] > 200 && p[1] > 90 && p[1] < 160 && p[2] < 40;
                const bool green = p[0] < 40 && p[1] > 200 && p[2] < 40;
                if (!orange && !green) continue;
                (orange ? c.orange : c.green)++;
                if (orange) c.orangeMaxX = std::max(c.orangeMaxX, x);
                if (green) c.greenMinX = std::min(c.greenMinX, x);
                c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x);
                c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
            }
        return c;
    }
    // Rows the text covers in one screen column.
    static int ColumnHeight(const PixelImage& image, int x) {
        int rows = 0;
        for (int y = 0; y < image.height; ++y)
            rows += image.row(y)[x * image.channels + 2] < 40 ? 1 : 0;
        return rows;
    }

    Camera* camera_ = nullptr;
};

TEST_F(StyledTextRenderTest, GlyphShapesInVertexColoursThroughAPerspectiveCamera) {
    StyledText& text = MakeSign("H<color=#00ff00>H</color>");
    engine_->RunFrame();
    ASSERT_TRUE(text.material());
    EXPECT_EQ(text.material()->GetTexture("_MainTex"), text.activeFont().texture());
    Save(device().ScreenTarget(), "styled_text_world");
    const Coverage c = Measure();
    // The letters, not their quads: an H leaves open space above and below its bar inside its box.
    ASSERT_GT(c.orange, 40);
    ASSERT_GT(c.green, 40);
    EXPECT_LT(c.orange + c.green, c.Columns() * c.Rows() * 3 / 4);
    EXPECT_LT(c.orangeMaxX, c.greenMinX);           // text order, left to right as seen from the camera
    EXPECT_NEAR((c.minX + c.maxX) / 2.0, 31.5, 3);  // centred on its object, which is at the centre
    EXPECT_NEAR((c.minY + c.maxY) / 2.0, 31.5, 4);

    // Turned away on its vertical axis, the nearer end looks taller than the farther one.
    text.transform().setEulerAngles({0, 50, 0});
    engine_->RunFrame();
    Save(device().ScreenTarget(), "styled_text_world_turned");
    const Coverage turned = Measure();
    EXPECT_LT(turned.Columns(), c.Columns() * 3 / 4);
    const PixelImage image = PixelImage::ReadBack(device(), device().ScreenTarget());
    const int left = ColumnHeight(image, turned.minX + 1), right = ColumnHeight(image, turned.maxX - 1);
    EXPECT_NE(left, right);
    EXPECT_GT(std::max(left, right), std::min(left, right) + 2);
}

TEST_F(StyledTextRenderTest, TheTextureFollowsTheAtlasWhenItGrowsAndStartsAgain) {
    Font& font = *Font::Default();
    font.ResetAtlas(32);  // too small for one of these glyphs: it must grow first
    StyledText& text = MakeSign("H<color=#00ff00>H</color>");
    engine_->RunFrame();
    EXPECT_GT(font.atlas().width(), 32);
    EXPECT_EQ(font.texture()->width(), font.atlas().width());
    const Coverage before = Measure();
    ASSERT_GT(before.orange, 40);

    // Another text fills the atlas until it grows and every glyph moves; the sign lays itself out again.
    const int rebuilds = font.rebuildCount();
    StyledText& other = MakeSign("abcdefghijklmnopqrstuvwxyz0123456789");
    other.transform().setPosition({0, 0, -10});  // behind the camera, out of the picture
    other.setFontSize(120);
    engine_->RunFrames(2);
    ASSERT_GT(font.rebuildCount(), rebuilds);
    const Coverage after = Measure();
    EXPECT_NEAR(after.orange, before.orange, before.orange / 10);
    EXPECT_NEAR(after.green, before.green, before.green / 10);
    EXPECT_EQ(text.material()->GetTexture("_MainTex"), font.texture());
}

}  // namespace
}  // namespace engine::testing
