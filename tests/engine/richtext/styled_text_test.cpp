/*
 * Checks rich text in its two forms: the UI component, whose vertices are inspected directly, and
 * the world-space component, which fills a mesh for a MeshRenderer. The UI tests set properties on
 * one label and call Build() to get its vertices, four for each character, with outlines and lines
 * added to them. Font assets, presets and gradients are JSON files written into a temporary
 * resources folder and loaded through Package. The world-space test leaves the building to the
 * engine's frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/utf8.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/package.h"
#include "engine/richtext/styled_text.h"
#include "engine/richtext/styled_text_ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Holds an engine with its own resources folder and one label to test. The engine is built before
// the label, and destroyed before the folder is removed.
class StyledTextTest : public ::testing::Test {
  protected:
    StyledTextTest() {
        folder_ = fs::temp_directory_path() / ("styled-text-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        LaunchSettings settings = FixedStepSettings();
        settings.resourcesFolder = folder_.string();
        engine_ = std::make_unique<Engine>(settings);
        SceneObject* object = SceneObject::Create("Label");
        RectOf(*object).setSizeDelta({300, 100});
        text_ = object->AddComponent<StyledTextUI>();
        text_->setFontSize(20);
    }
    ~StyledTextTest() override {
        engine_.reset();
        fs::remove_all(folder_);
    }
    void Write(const std::string& name, const std::string& content) {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }
    // Every call refills the same stream_, so a reference kept from an earlier call shows the
    // newer vertices. The contents are replaced, not added to: after 8 vertices the next build
    // gives 40, not 48.
    const VertexStream& Build() {
        text_->Rebuild(stream_);
        return stream_;
    }

    fs::path folder_;
    std::unique_ptr<Engine> engine_;
    StyledTextUI* text_ = nullptr;
    VertexStream stream_;
};

TEST_F(StyledTextTest, PresetsByNameGradientsAndCopiesBehindTheText) {
    Write("fonts/ui.asset.json", R"({"type": "FontAsset", "fields": {"materialPresets": [
        {"name": "Gold", "faceColor": [1, 0.8, 0, 1], "outlineWidth": 2},
        {"name": "Plain"}]}})");
    Write("fonts/sunset.asset.json", R"({"type": "ColorGradient", "fields": {
        "topLeft": [1, 1, 1, 1], "bottomRight": [0, 0, 0, 1]}})");
    text_->setFontAsset(Package::Load<FontAsset>("fonts/ui"));
    text_->setText("Ab");
    EXPECT_EQ(Build().currentVertCount(), 8);  // no preset named: just the characters

    text_->setMaterialPresetName("Gold");
    ASSERT_NE(text_->materialPreset(), nullptr);
    const auto& s = Build();
    ASSERT_EQ(s.currentVertCount(), 8 * 5);  // four outline copies, then the characters
    const UIVertex& firstCopy = s.vertices()[0];
    EXPECT_EQ(firstCopy.color, Color32(0, 0, 0, 255));
    // The four copies take 4 × 8 = 32 vertices, 0 to 31, so the "A" itself starts at 32. Drawn
    // last, the characters lie over their outline.
    const UIVertex& a = s.vertices()[32];
    // The preset's face colour scaled to bytes: 0.8 × 255 = 204.
    EXPECT_EQ(a.color, Color32(255, 204, 0, 255));
    EXPECT_NEAR(s.vertices()[0].position.x - a.position.x, 2.0f, 1e-4f);

    // The gradient multiplies the preset's colour at each corner: white leaves the gold as it was,
    // and black turns it to black with full alpha.
    text_->setColorGradientPreset(Package::Load<ColorGradient>("fonts/sunset"));
    const auto& graded = Build();
    EXPECT_EQ(graded.vertices()[32].color, Color32(255, 204, 0, 255));  // top-left: white
    EXPECT_EQ(graded.vertices()[34].color, Color32(0, 0, 0, 255));      // bottom-right: black

    // A name that the font asset does not have clears the preset; the earlier one does not stay in
    // effect.
    text_->setMaterialPresetName("Nope");
    EXPECT_EQ(text_->materialPreset(), nullptr);
}

TEST_F(StyledTextTest, StyleFlagsChangeCaseWeightAndAddLines) {
    text_->setText("abc <b>x</b>");
    text_->setFontStyles(FontStyles::UpperCase);
    const float upper = text_->preferredWidth();
    text_->setFontStyles(FontStyles::Normal);
    const float lower = text_->preferredWidth();
    text_->setText("ABC <b>X</b>");
    // Equal widths show that the change of case affects the characters drawn while <b> still works
    // as a tag.
    EXPECT_FLOAT_EQ(upper, text_->preferredWidth());
    EXPECT_LT(lower, upper);

    text_->setFontStyles(FontStyles::Bold);
    EXPECT_GT(text_->preferredWidth(), upper);

    text_->setText("line one\nline two");
    text_->setFontStyles(FontStyles::Underline | FontStyles::Strikethrough);
    const auto& s = Build();
    // Each line has 8 characters and the line break counts as one, so 8 + 1 + 8 = 17 characters
    // give 68 vertices. Two styles on two lines add four bars of 4 vertices, 84 in all.
    EXPECT_EQ(s.currentVertCount(), 17 * 4 + 2 * 2 * 4);  // the characters, then two lines per line of text
    const UIVertex& underline = s.vertices()[17 * 4];
    const UIVertex& firstLetter = s.vertices()[3];  // bottom-left of "l"
    EXPECT_LT(underline.position.y, firstLetter.position.y + 1);
}

TEST_F(StyledTextTest, FontFilesStayInsideThePackagedResources) {
    Write("fonts/bad.asset.json", R"({"type": "FontAsset", "fields": {"fontFiles": ["../../etc/passwd"]}})");
    // A path that leads out of the resources folder is an ArgumentError, while an absent file
    // inside it is an IOError, so a caller can tell the two apart.
    EXPECT_THROW(Package::Load<FontAsset>("fonts/bad")->font(), ArgumentError);
    Write("fonts/missing.asset.json",
          R"({"type": "FontAsset", "fields": {"fontFiles": ["fonts/none.ttf"]}})");
    EXPECT_THROW(Package::Load<FontAsset>("fonts/missing")->font(), IOError);
}

TEST_F(StyledTextTest, WorldTextBuildsAMeshForItsRenderer) {
    SceneObject* sign = SceneObject::Create("Sign");
    MeshRenderer& renderer = *sign->AddComponent<MeshRenderer>();
    StyledText& text = *sign->AddComponent<StyledText>();
    text.setText("Hi <color=#00ff00>there</color>");
    text.setFontSize(40);
    text.setPixelsPerUnit(40);  // one line is about a unit high
    engine_->RunFrame();
    ASSERT_TRUE(renderer.mesh());
    const Mesh& mesh = *renderer.mesh();
    // Tags keep their vertices too, so an index into the source text is also an index into the
    // mesh: 3 + 15 + 5 + 8 = 31 characters make 124 vertices.
    EXPECT_EQ(mesh.vertexCount(), static_cast<int>(Utf8Length(text.text())) * 4);
    EXPECT_EQ(mesh.colors()[4 * 19], Color(0, 1, 0, 1));  // the "t" of "there"
    const Bounds& bounds = mesh.bounds();
    EXPECT_GT(bounds.size().x, 2.0f);
    EXPECT_LT(bounds.size().y, 1.5f);
    EXPECT_NEAR(bounds.center.x, 0, 0.2f);  // centred on the object
    // For world text the preferred width is in world units, like the bounds, not in pixels.
    EXPECT_NEAR(text.preferredWidth(), bounds.size().x, 0.2f);

    // The version shows a rebuild even when the new vertices would equal the old ones, which
    // comparing the vertices could not.
    const std::uint64_t version = mesh.vertexVersion();
    engine_->RunFrames(3);
    EXPECT_EQ(renderer.mesh()->vertexVersion(), version);  // unchanged text, no rebuild
    text.setText("Bye");
    engine_->RunFrame();
    EXPECT_EQ(renderer.mesh()->vertexCount(), 12);
}

}  // namespace
}  // namespace engine::testing
