/*
 * Checks art-font numbers from glyph pool to floating motion. Template quads fill a pool, a label
 * borrows glyphs from it by name and lays them out as its own children, and recycling returns them
 * under the same name, so pool counts and the label's child list together show where each glyph
 * is. The pool has to be initialised before a label can show text. Motion is tested apart from
 * glyphs, by stepping fixed frames through hand-made curves. The last test covers labels and
 * numbers used with no pool or before initialisation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "tests/support/engine_test_support.h"
#include "ui/art_font.h"
#include "ui/font_obj_pool_manager.h"
#include "ui/hud_floating_label.h"
#include "ui/hud_floating_numbers.h"
#include "ui/hud_glyph_set.h"

namespace orvane {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kDigitWidth = 0.5f;
constexpr float kIconWidth = 0.8f;

// A pool filled from a container of quad glyphs: every digit of the five families, the crit icon, "miss"
// and one bar icon.
class ArtFontTest : public ::testing::Test {
  protected:
    // Declared first because members initialise in order, and the scene objects created by the
    // next three need a running engine.
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60));
    SceneObject* templates_ = SceneObject::Create("Glyphs");
    CFontObjPoolManager* pool_ = SceneObject::Create("Pool")->AddComponent<CFontObjPoolManager>();
    CArtFont* label_ = SceneObject::Create("Label")->AddComponent<CArtFont>();

    void SetUp() override {
        templates_->SetActive(false);
        // Gives 5 × 10 = 50 digit names, which with the crit icon and "miss" make the 52 names
        // expected to hold 50 glyphs each.
        for (const char* family : {"g_", "p_", "y_", "r_", "w_"})
            for (char d = '0'; d <= '9'; ++d)
                Glyph(std::string(family) + d, kDigitWidth);
        Glyph("icon_violent", kIconWidth);
        Glyph("miss", 2.0f);
        Glyph("shield", 1.0f);
        Glyph("w_1", 9.0f);  // a second template of one name is ignored
        // Comes after every template is parented, since the pool is filled from the container's
        // children.
        pool_->Init(templates_);
    }
    void Glyph(const std::string& name, float width) {
        SceneObject* glyph = SceneObject::Create(name);
        glyph->transform().SetParent(&templates_->transform(), false);
        // The quad's width is what the layout checks measure: a label advances by this width times
        // the glyph's scale.
        glyph->AddComponent<engine::MeshRenderer>()->setMesh(engine::PrimitiveMeshes::Quad({width, 1}));
    }
    // Reads the label's children in order, which is also the left-to-right order of the glyphs.
    // Pooled copies carry their template's plain name, so names can be compared directly.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (int i = 0; i < label_->transform().childCount(); ++i)
            names.push_back(label_->transform().GetChild(i).sceneObject().name());
        return names;
    }
    // The index must be below the label's child count. The scale is written only when a pointer is
    // given.
    Vector3 ShownAt(int index, Vector3* scale = nullptr) const {
        const engine::Transform& glyph = label_->transform().GetChild(index);
        if (scale) *scale = glyph.localScale();
        return glyph.localPosition();
    }
};

TEST_F(ArtFontTest, PoolsArePrefilledPerGlyphNameAndParkedOutOfSight) {
    EXPECT_EQ(CFontObjPoolManager::Instance(), pool_);
    EXPECT_EQ(pool_->PooledCount("w_3"), 50u);
    EXPECT_EQ(pool_->PooledCount("w_1"), 50u);
    EXPECT_EQ(pool_->PooledCount("shield"), 10u);
    EXPECT_EQ(pool_->PooledCount("nothing"), 0u);
    // 50 glyphs for each of 52 names plus 10 shields is 2610; the duplicate "w_1" adds none.
    EXPECT_EQ(pool_->transform().childCount(), 50 * 52 + 10);
    const SceneObject& parked = pool_->transform().GetChild(0).sceneObject();
    EXPECT_FALSE(parked.activeInHierarchy());
    EXPECT_EQ(parked.transform().position(), Vector3::zero());
    EXPECT_EQ(pool_->GetFontObj(""), nullptr);
    EXPECT_EQ(pool_->GetFontObj("x_1"), nullptr);
}

TEST_F(ArtFontTest, KindsPickGlyphsScalesAndAdvances) {
    struct Case {
        const char* text;
        const char* kind;
        std::vector<std::string> glyphs;
        float scale;    // of the digits
        float advance;  // of each digit
    };
    // Digit width after scaling: 0.75 at scale 1.5 and 0.6 at scale 1.2. Some kinds then take a
    // little off so that their digits overlap.
    const float big = 1.5f * kDigitWidth, small = 1.2f * kDigitWidth;
    // For the crit row the icon spans 1.2 × 0.8 = 0.96, so the digits stand at x = 0.96, 1.54 and
    // 2.12, each 0.58 after the last. The "miss" row shows one word glyph whatever the text is,
    // and an unknown kind looks like "normal".
    const Case cases[] = {
        {"120", "crit", {"icon_violent", "r_1", "r_2", "r_0"}, 1.2f, small - 0.02f},
        {"5", "miss", {"miss"}, 1.2f, 0},
        {"35", "normal", {"w_3", "w_5"}, 1.5f, big},
        {"35", "hurt", {"w_3", "w_5"}, 1.5f, big},
        {"35", "no such kind", {"w_3", "w_5"}, 1.5f, big},
        {"47", "addhp", {"g_4", "g_7"}, 1.2f, small - 0.01f},
        {"47", "buffaddhp", {"g_4", "g_7"}, 1.2f, small - 0.01f},
        {"90", "buffhurt", {"p_9", "p_0"}, 1.5f, big},
        {"86", "skillhurt", {"y_8", "y_6"}, 1.2f, small - 0.03f},
        {"-1+2", "hurt", {"w_1", "w_2"}, 1.5f, big},  // characters without a glyph are skipped
    };
    // One label serves all rows, so each ShowText must first clear the glyphs of the row before,
    // or the name lists would not match.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " " << c.kind);
        label_->ShowText(c.text, c.kind);
        EXPECT_EQ(Shown(), c.glyphs);
        // The crit icon is skipped here because the expected scale and advance describe digits
        // only; it just shifts where they start.
        const int first = std::string_view(c.kind) == "crit" ? 1 : 0;
        const float start = first ? 1.2f * kIconWidth : 0.0f;
        for (int i = first; i < static_cast<int>(c.glyphs.size()) && c.glyphs[0] != "miss"; ++i) {
            Vector3 scale;
            EXPECT_NEAR(ShownAt(i, &scale).x, start + c.advance * static_cast<float>(i - first), 1e-5) << i;
            EXPECT_EQ(scale, Vector3(c.scale, c.scale, 1));
        }
    }
    label_->ShowText("5", "miss");
    // The distance is the scaled width of what was shown, here one glyph of width 2.
    EXPECT_FLOAT_EQ(label_->distance(), 1.2f * 2.0f);
}

TEST_F(ArtFontTest, GlyphsGoBackToThePoolAndAHiddenGlyphComesBackVisible) {
    // Set before showing text, because glyphs take the label's layer when they are placed.
    label_->sceneObject().setLayer(5);
    label_->ShowText("777", "hurt");
    EXPECT_EQ(pool_->PooledCount("w_7"), 47u);
    const auto& glyph = label_->transform().GetChild(0).sceneObject();
    EXPECT_TRUE(glyph.activeInHierarchy());
    EXPECT_EQ(glyph.layer(), 5);
    // Hiding switches off the glyph's renderer while the glyph stays a child of the label, so the
    // pool has to undo this before lending it again.
    label_->Hide(false);
    EXPECT_FALSE(glyph.GetComponent<engine::MeshRenderer>()->enabled());

    label_->ShowText("1", "hurt");  // the 7s go back first
    EXPECT_EQ(pool_->PooledCount("w_7"), 50u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"w_1"}));
    // Taking all 50 is sure to include the three hidden ones, whatever order the pool hands them
    // out in.
    for (int i = 0; i < 50; ++i) {
        SceneObject* back = pool_->GetFontObj("w_7");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->GetComponent<engine::MeshRenderer>()->enabled());
        // Recycle returns whatever children the label has, so parenting these here sends them back
        // along with the "w_1" it showed itself.
        back->transform().SetParent(&label_->transform(), false);
    }
    label_->Recycle();
    EXPECT_EQ(label_->transform().childCount(), 0);
    EXPECT_EQ(pool_->PooledCount("w_7"), 50u);
    EXPECT_EQ(pool_->PooledCount("w_1"), 50u);
}

TEST_F(ArtFontTest, AnEmptyPoolGrowsAndMirroredImagesUseANegativeScale) {
    std::vector<SceneObject*> taken;
    // The first 10 come from the prefill and count as reused; the other 41 are created on demand,
    // and the pool keeps them once recycled, hence 51 below.
    for (int i = 0; i < 51; ++i)
        taken.push_back(pool_->GetFontObj("shield"));
    EXPECT_EQ(pool_->grownCount(), 41u);
    EXPECT_EQ(pool_->reusedCount(), 10u);
    for (SceneObject* glyph : taken) {
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->name(), "shield");
        pool_->Recycle(*glyph);
    }
    EXPECT_EQ(pool_->PooledCount("shield"), 51u);

    label_->ShowImage("shield");
    Vector3 scale;
    EXPECT_EQ(ShownAt(0, &scale), Vector3::zero());
    EXPECT_EQ(scale, Vector3(-1, 1, 1));
    // An unknown image still clears the one shown before, leaving the label empty.
    label_->ShowImage("no such glyph");
    EXPECT_EQ(label_->transform().childCount(), 0);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Curves: "crit" rises one unit and drifts right over a second; "hurt" only rises, in half a second.
std::shared_ptr<AniCurveConfig> Motions() {
    // Curve values are offsets from the starting position, except "scale", which is used as it is.
    // A clip without an "x" or "scale" curve leaves x at its start and the scale at 1.
    auto config = std::make_shared<AniCurveConfig>();
    AniClipInfo crit{"crit", {}};
    crit.curveList.push_back({"y", engine::AnimationCurve::Linear(0, 0, 1, 1)});
    crit.curveList.push_back({"x", engine::AnimationCurve::Linear(0, 0, 1, 0.5f)});
    crit.curveList.push_back({"scale", engine::AnimationCurve::Linear(0, 2, 1, 1)});
    AniClipInfo hurt{"hurt", {}};
    hurt.curveList.push_back({"y", engine::AnimationCurve::Linear(0, 0, 0.5f, 2)});
    config->aniClipList = {crit, hurt};
    return config;
}

TEST(HudFloatingLabelTest, FollowsItsKindsCurvesFromWhereItStarted) {
    engine::Engine engine(engine::testing::FixedStepSettings(10));
    auto* label = SceneObject::Create("Label")->AddComponent<HudFloatingLabel>();
    const auto config = Motions();
    struct Case {
        const char* kind;
        float duration;
        int frames;
        Vector3 position;
        float scale;
    };
    // Frames last 0.1 s and each run starts at (1, 2, 3). Crit after 5 frames is at t = 0.5,
    // giving x = 1 + 0.25, y = 2 + 0.5 and scale 1.5; hurt after 2 frames has risen 0.2 / 0.5 × 2
    // = 0.8.
    const Case cases[] = {
        {"crit", 1.0f, 5, {1.25f, 2.5f, 3}, 1.5f},
        {"crit", 1.0f, 10, {1.5f, 3, 3}, 1},
        {"hurt", 0.5f, 2, {1, 2.8f, 3}, 1},
        {"no such kind", 0.5f, 5, {1, 4, 3}, 1},  // shown like hurt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " after " << c.frames << " frames");
        label->Play(config.get(), c.kind, {1, 2, 3});
        EXPECT_FLOAT_EQ(label->duration(), c.duration);
        // Stops one frame short to prove that the label does not finish early.
        engine.RunFrames(c.frames - 1);
        EXPECT_FALSE(label->isFinished());
        engine.RunFrames(1);
        EXPECT_EQ(label->transform().position(), c.position);
        EXPECT_NEAR(label->transform().localScale().x, c.scale, 1e-5);
        // The half frame absorbs rounding in the summed time: hurt's 0.5 s needs 5 frames, and 5
        // passes 4.5 while 2 does not.
        EXPECT_EQ(label->isFinished(), c.frames >= c.duration * 10 - 0.5f);
    }
    label->Play(nullptr, "crit", {0, 0, 0});  // no curves: holds still for a second
    EXPECT_FLOAT_EQ(label->duration(), 1.0f);
    engine.RunFrames(10);
    EXPECT_TRUE(label->isFinished());
    EXPECT_EQ(label->transform().position(), Vector3::zero());
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Uses no fixture, so no pool exists. Showing text or a number then quietly does nothing, whereas
// initialising with a null or default config throws.
TEST(HudFloatingNumbersTest, WithoutGlyphsNothingIsShownAndNothingFails) {
    engine::Engine engine(engine::testing::FixedStepSettings(60));
    auto* label = SceneObject::Create("Label")->AddComponent<CArtFont>();
    label->ShowText("123", "crit");  // no pool in the scene
    EXPECT_EQ(label->transform().childCount(), 0);
    label->Recycle();

    auto* numbers = SceneObject::Create("Numbers")->AddComponent<HudFloatingNumbers>();
    EXPECT_EQ(numbers->Show(Vector3::zero(), 5, "hurt"), nullptr);  // before Init
    EXPECT_THROW(numbers->Init(nullptr), engine::ArgumentNullError);
    EXPECT_THROW(numbers->Init(std::make_shared<HudArtConfig>()), engine::ArgumentNullError);
    EXPECT_THROW(HudGlyphSet::CreateTemplates(HudArtConfig()), engine::ArgumentNullError);
    // The failed Init calls must leave no number active.
    EXPECT_EQ(numbers->activeCount(), 0);
}

}  // namespace
}  // namespace orvane
