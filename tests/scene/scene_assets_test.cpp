/*
 * Writes JSON assets, a PNG and a template into a temporary resources folder, loads them through
 * engine::Package and checks the objects that come back. The fixture registers the scene types and
 * starts an engine on that folder, so a test has to write its files before it calls Load. The
 * tests cover curve lookup by name, references between assets, errors for malformed records and an
 * animator built from a template. No test runs an engine frame, so what they see is the state that
 * loading and instantiating leave behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/template.h"
#include "scene/ani_curve_config.h"
#include "scene/mesh_animator.h"
#include "scene/mesh_info_list_asset.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

class SceneAssetsTest : public ::testing::Test {
  protected:
    SceneAssetsTest() {
        RegisterSceneTypes();
        // The resources folder has to be in the settings before the engine is constructed from
        // them.
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.resourcesFolder = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // Declared before engine_, so it exists when the constructor body reads its path and is
    // destroyed only after the engine.
    orvane::testing::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SceneAssetsTest, CurveConfigFindsCurvesByExactName) {
    folder_.Write("fx/curves.asset.json", R"({"type": "AniCurveConfig", "fields": {"aniClipList": [
        {"name": "crit", "curveList": [
            {"name": "scale", "curve": [[0, 1], [0.5, 2]]},
            {"name": "alpha", "curve": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]], "postWrapMode": "Loop"}},
            {"name": "scale", "curve": [[0, 9]]}]},
        {"name": "empty"}]}})");
    auto config = engine::Package::Load<AniCurveConfig>("fx/curves");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->aniClipList.size(), 2u);
    const AniClipInfo& crit = config->aniClipList[0];
    EXPECT_EQ(crit.name, "crit");
    const AniCurveInfo scale = crit.GetCurveInfo("scale");  // the first of two
    EXPECT_EQ(scale.name, "scale");
    // The key at 0.5 holds 2, while the later "scale" curve holds a single key of 9, so a lookup
    // that took the last match would fail here.
    EXPECT_FLOAT_EQ(scale.curve.Evaluate(0.5f), 2.0f);
    const AniCurveInfo alpha = crit.GetCurveInfo("alpha");
    EXPECT_EQ(alpha.curve.postWrapMode, engine::WrapMode::Loop);
    EXPECT_EQ(alpha.curve.length(), 2);
    // Differing case, a trailing space and an empty name must all miss; a miss yields a blank
    // AniCurveInfo rather than an error.
    for (const char* missing : {"Scale", "scale ", ""}) {
        const AniCurveInfo none = crit.GetCurveInfo(missing);
        EXPECT_TRUE(none.name.empty()) << missing;
        EXPECT_EQ(none.curve.length(), 0) << missing;
    }
    EXPECT_EQ(config->aniClipList[1].GetCurveInfo("scale").curve.length(), 0);  // no list at all
}

TEST_F(SceneAssetsTest, MeshInfoAssetsReadSpritesTheirTextureAndEachOther) {
    // 4 × 2 pixels of 4 channels need 32 bytes.
    const engine::PixelImage image{4, 2, 4, std::vector<std::uint8_t>(32, 255)};
    // The image and the asset share the path "fonts/digits" and differ only in extension; the
    // requested type decides which one a reference means.
    folder_.Write("fonts/digits.png", engine::EncodePng(image));
    folder_.Write("fonts/digits.asset.json", R"({"type": "MeshInfoAsset", "fields": {
        "meshes": [{"name": "7", "scale": [1, 2, 1], "uv": [0.7, 0, 0.1, 1]}], "texture": "fonts/digits"}})");
    folder_.Write("fonts/all.asset.json",
                  R"({"type": "MeshInfoListAsset", "fields": {"assets": ["fonts/digits", null]}})");
    auto list = engine::Package::Load<MeshInfoListAsset>("fonts/all");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->assets.size(), 2u);
    ASSERT_TRUE(list->assets[0]);
    // A null entry keeps its slot as an empty pointer, so the list still has two elements.
    EXPECT_FALSE(list->assets[1]);
    const MeshInfoAsset& digits = *list->assets[0];
    ASSERT_EQ(digits.meshes.size(), 1u);
    EXPECT_EQ(digits.meshes[0].name, "7");
    EXPECT_EQ(digits.meshes[0].scale, engine::Vector3(1, 2, 1));
    EXPECT_FLOAT_EQ(digits.meshes[0].uv.x, 0.7f);
    ASSERT_TRUE(digits.texture);
    EXPECT_EQ(digits.texture->width(), 4);
}

TEST_F(SceneAssetsTest, BadRecordsAreResourceErrorsNamingTheField) {
    // In order: a curve key with one number, an unknown wrap mode, a uv with three numbers instead
    // of four, and a texture path that no file was written for.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"type": "AniCurveConfig", "fields": {"aniClipList": [{"curveList": [{"curve": [[0]]}]}]}})",
         "aniClipList[0].curveList[0].curve"},
        {R"({"type": "AniCurveConfig", "fields": {"aniClipList": [{"curveList": [{"curve": {"keys": [],
            "preWrapMode": "Bounce"}}]}]}})",
         "preWrapMode"},
        {R"({"type": "MeshInfoAsset", "fields": {"meshes": [{"uv": [0, 0, 1]}]}})", "meshes[0].uv"},
        {R"({"type": "MeshInfoAsset", "fields": {"texture": "fonts/none"}})", "texture"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A fresh path per case (bad/0, bad/1 and so on) keeps one case from seeing another's file
        // or load result.
        const std::string path = "bad/" + std::to_string(n++);
        folder_.Write(path + ".asset.json", c.json);
        try {
            // Loading through the common base lets one loop handle both asset types, since the
            // JSON's "type" picks the class.
            engine::Package::Load<engine::SettingsAsset>(path);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ResourceError& error) {
            // Only a substring is required, so the message may hold more than the field path.
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

// A unit authored in a template: its clips come from the file and it starts its default motion when
// instantiated (it waits for a renderer to advance).
TEST_F(SceneAssetsTest, AnimatorFromATemplatePlaysItsAuthoredClips) {
    using Orvane::Tools::Model::MeshAnimator;
    using Orvane::Tools::Model::MotionState;
    // Motion 21 is expected to read back as MotionState::move and 2 as idle.
    folder_.Write("units/soldier.template.json", R"({"name": "Soldier", "components": [
        {"type": "MeshAnimator", "fields": {"DefaultMotion": 21, "ClipList": [
            {"Motion": 2, "StartFrame": 0, "EndFrame": 9, "FrameCount": 10, "Loop": true},
            {"Motion": 21, "StartFrame": 10, "EndFrame": 17, "FrameCount": 8, "Loop": true, "Speed": 2}]}}]})");
    auto soldier = engine::Package::Load<engine::Template>("units/soldier");
    ASSERT_TRUE(soldier);
    engine::SceneObject* unit = soldier->Instantiate();
    auto* animator = unit->GetComponent<MeshAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->Initialized());
    EXPECT_EQ(animator->CurMotion(), MotionState::move);
    ASSERT_EQ(animator->GetClips().size(), 2u);
    ASSERT_NE(animator->GetClip(MotionState::idle), nullptr);
    EXPECT_EQ(animator->GetClip(MotionState::idle)->FrameCount, 10);
    // Only the second clip sets Speed to 2, so this also shows that the current clip is the
    // default motion's.
    EXPECT_EQ(animator->CurClip()->Speed, 2.0f);
    // Nothing has advanced yet: the frame is 9, one below the move clip's StartFrame of 10.
    EXPECT_EQ(animator->Frame(), 9);
}

}  // namespace
}  // namespace orvane
