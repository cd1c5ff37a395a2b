/*
 * Checks the settings records behind the post effects without drawing anything. The first tests
 * work on bare records: their identifiers, what Reset restores and how SetParams fills slots from
 * a list of loosely typed values. The later ones start an engine on a temporary folder, write JSON
 * assets and templates into it and load them, to see which values arrive, which defaults stay and
 * which input is refused. A file has to be written before the load that names it, and load names
 * leave out the .asset.json or .template.json ending.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/template.h"
#include "posteffect/post.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/post_effect_profile.h"
#include "posteffect/water.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace PostEffect {
namespace {

// The numbers are spelled out so that reordering the identifiers or closing the gap at 2 fails
// here.
TEST(PostTest, IdentifiersKeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(Post::GrayScale), 0);
    EXPECT_EQ(static_cast<int>(Post::Bloom), 1);
    EXPECT_EQ(static_cast<int>(Post::Blur), 3);
    EXPECT_EQ(static_cast<int>(Post::DepthOfFiled), 4);
    EXPECT_EQ(static_cast<int>(Post::Motion), 5);
    EXPECT_EQ(static_cast<int>(Post::AO), 6);
    EXPECT_EQ(static_cast<int>(Post::FXAA), 7);
}

// Reset values differ from a new record's in three places; everything else comes back as it started.
TEST(SettingsRecordsTest, ResetRestoresTheResetValuesNotTheConstructorOnes) {
    DOFModel dof;
    EXPECT_EQ(dof.nearBlurScale, 50.0f);
    EXPECT_EQ(dof.farBlurScale, 50.0f);
    EXPECT_EQ(dof.GetSize(), 2);
    // The value is moved away from its default first, so finding 10 afterwards proves that Reset
    // wrote it.
    dof.focalDistance = 3.0f;
    dof.Reset();
    EXPECT_EQ(dof.focalDistance, 10.0f);
    // Here the two sets of values part: a new record has 50 and 50, a reset one 64 and 0. The
    // third difference is the threshold of AO below, 1 when new and 0 after a reset.
    EXPECT_EQ(dof.nearBlurScale, 64.0f);
    EXPECT_EQ(dof.farBlurScale, 0.0f);

    AOModel ao;
    EXPECT_EQ(ao.threshold, 1.0f);
    ao.radius = 9.0f;
    ao.Reset();
    EXPECT_EQ(ao.threshold, 0.0f);
    EXPECT_EQ(ao.radius, 0.4f);

    BloomModel bloom;
    bloom.m_Enabled = true;
    bloom.Color = engine::Color::red();
    bloom.Iterations = 2;
    bloom.Softness = 0.5f;
    bloom.Reset();
    EXPECT_EQ(bloom.Color, engine::Color::white());
    EXPECT_EQ(bloom.Iterations, 5);
    EXPECT_EQ(bloom.Softness, 0.0f);
    EXPECT_TRUE(bloom.enabled());  // reset touches the settings, not whether the effect is on

    GrayScaleModel gray;
    gray.saturation = 0.0f;
    gray.Reset();
    EXPECT_EQ(gray.saturation, 1.0f);
    MotionModel motion;
    motion.MovX = 0.0f;
    motion.Reset();
    EXPECT_EQ(motion.MovX, 0.5f);
}

TEST(SettingsRecordsTest, SetParamsFillsEachRecordsSlots) {
    BloomModel bloom;
    // Slots are filled by position, Threshold first and Amount second.
    bloom.SetParams({std::any(0.5f), std::any(2.0f)});
    EXPECT_EQ(bloom.Threshold, 0.5f);
    EXPECT_EQ(bloom.Amount, 2.0f);

    BlurModel blur;
    blur.SetParams({std::any(0.25f)});
    EXPECT_EQ(blur.farBlurScale, 0.25f);

    MotionModel motion;
    motion.SetParams({std::any(0.75f)});
    EXPECT_EQ(motion.Intensity, 0.75f);

    AOModel ao;
    // A negative threshold is raised to 0.
    ao.SetParams({std::any(-3.0f)});
    EXPECT_EQ(ao.threshold, 0.0f);

    // Records without parameters ignore whatever they are given.
    GrayScaleModel gray;
    // A string would fail the cast to float if this record read its parameters at all.
    gray.SetParams({std::any(std::string("x"))});
    EXPECT_EQ(gray.brightness, 1.0f);
}

TEST(SettingsRecordsTest, BadParamsFailAndKeepTheSlotsSetSoFar) {
    BloomModel bloom;
    // The first slot is written before the missing second one is noticed, and it is not rolled
    // back: Threshold is 0.5 while Amount keeps its default of 1.
    EXPECT_THROW(bloom.SetParams({std::any(0.5f)}), engine::IndexOutOfRangeError);
    EXPECT_EQ(bloom.Threshold, 0.5f);
    EXPECT_EQ(bloom.Amount, 1.0f);
    // The type has to match exactly. Threshold takes 0.25, then the double 2.0 is refused although
    // it would fit a float, and Amount stays at 1.
    EXPECT_THROW(bloom.SetParams({std::any(0.25f), std::any(2.0)}), engine::InvalidCastError);  // a double
    EXPECT_EQ(bloom.Threshold, 0.25f);
    EXPECT_EQ(bloom.Amount, 1.0f);
    BlurModel blur;
    // An empty list and a value of the wrong type fail with different errors, and neither touches
    // the slot, which keeps its default of 0.8.
    EXPECT_THROW(blur.SetParams({}), engine::IndexOutOfRangeError);
    EXPECT_THROW(blur.SetParams({std::any(1)}), engine::InvalidCastError);
    EXPECT_EQ(blur.farBlurScale, 0.8f);
}

// Gives each test an engine whose resources folder is a new temporary one, so a test sees just the
// assets it writes itself.
class ProfileAssetTest : public ::testing::Test {
  protected:
    ProfileAssetTest() {
        // The types are registered before the engine starts, so that assets can name them by the
        // time anything is loaded.
        RegisterPostEffectTypes();
        engine::LaunchSettings settings = engine::testing::FixedStepSettings();
        settings.resourcesFolder = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // The order of these two members matters. The folder exists before the constructor body passes
    // its path on, and members are destroyed in reverse, so the engine is gone before its folder
    // is.
    orvane::testing::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ProfileAssetTest, RecordsStartWithDefaultsAndAuthoredValuesOverrideThem) {
    // The asset names a few fields and leaves the rest out. The record m_dof sets a distance but
    // no m_Enabled, and m_motion, m_blur and m_ao do not appear at all.
    folder_.Write("fx/day.asset.json", R"({"type": "PostEffectProfile", "fields": {
        "m_bloom": {"m_Enabled": true, "Threshold": 0.8, "Color": [1, 0.5, 0.25, 1]},
        "m_dof": {"focalDistance": 25},
        "m_fxaa": {"m_Enabled": true}}})");
    auto profile = engine::Package::Load<PostEffectProfile>("fx/day");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->m_bloom.enabled());
    // The value comes from decimal text, so it is compared with a small tolerance. Values that a
    // float holds exactly, such as 25, are compared directly.
    EXPECT_FLOAT_EQ(profile->m_bloom.Threshold, 0.8f);
    EXPECT_FLOAT_EQ(profile->m_bloom.Color.g, 0.5f);
    EXPECT_EQ(profile->m_bloom.Iterations, 5);
    EXPECT_EQ(profile->m_bloom.Amount, 1.0f);
    EXPECT_EQ(profile->m_dof.focalDistance, 25.0f);
    // The value is 50, as in a new record, and not the 64 that Reset would give: fields left out
    // keep what the constructor set.
    EXPECT_EQ(profile->m_dof.nearBlurScale, 50.0f);
    // Giving a record a value does not switch its effect on.
    EXPECT_FALSE(profile->m_dof.enabled());
    EXPECT_TRUE(profile->m_fxaa.enabled());
    EXPECT_FALSE(profile->m_motion.enabled());
    EXPECT_EQ(profile->m_motion.Intensity, 0.125f);
    EXPECT_EQ(profile->m_blur.farBlurScale, 0.8f);
    EXPECT_EQ(profile->m_ao.intensity, 2.5f);
}

TEST_F(ProfileAssetTest, BadFieldsAreResourceErrorsNamingTheField) {
    folder_.Write("fx/bad.asset.json",
                  R"({"type": "PostEffectProfile", "fields": {"m_bloom": {"Iterations": "many"}}})");
    try {
        engine::Package::Load<PostEffectProfile>("fx/bad");
        FAIL() << "a string for an integer was accepted";
    } catch (const engine::ResourceError& error) {
        // The message has to hold the path from the profile down to the field, so that an author
        // can find the mistake in a nested record.
        EXPECT_NE(std::string(error.what()).find("m_bloom.Iterations"), std::string::npos) << error.what();
    }
    folder_.Write("fx/unknown.asset.json",
                  R"({"type": "PostEffectProfile", "fields": {"m_bloom": {"Glow": 1}}})");
    // A field name the record does not have is an error too, not something to skip, so a
    // misspelled setting cannot go unnoticed.
    EXPECT_THROW(engine::Package::Load<PostEffectProfile>("fx/unknown"), engine::ResourceError);
}

TEST_F(ProfileAssetTest, TemplatesMakeTheDriverAndWaterWithTheirSettings) {
    folder_.Write("fx/day.asset.json",
                  R"({"type": "PostEffectProfile", "fields": {"m_ao": {"m_Enabled": true}}})");
    // Made inactive: what is checked here is what the template wrote, not what the components then do.
    folder_.Write("world/lake.template.json", R"({"name": "Lake", "active": false,
        "components": [{"type": "Camera", "fields": {"cullingMask": ["Default", "Water"]}},
                       {"type": "PostEffectBehaviour",
                        "fields": {"depth": true, "prop": 150, "profileArr": ["fx/day", null]}}],
        "children": [{"name": "Surface", "components": [{"type": "Water", "fields": {
            "MCamera": "", "Offset": [0, 0.5, 0], "reflectionMask": ["Default", "Water"],
            "reflectionTextureSize": 256}}]}]})");
    // Loading gives the template, and Instantiate makes the objects from it. The profile named in
    // profileArr is loaded on the way, so its file is written first.
    engine::SceneObject* lake = engine::Package::Load<engine::Template>("world/lake")->Instantiate();
    auto* driver = lake->GetComponent<PostEffectBehaviour>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->depth);
    EXPECT_EQ(driver->prop, 150.0f);
    EXPECT_EQ(driver->mainnbuild, 200.0f);  // not written: the default
    // The null entry keeps its place, so the array has two elements and the indices match those in
    // the template.
    ASSERT_EQ(driver->profileArr.size(), 2u);
    EXPECT_TRUE(driver->profileArr[0]->m_ao.enabled());
    EXPECT_EQ(driver->profileArr[1], nullptr);
    // The template lists Surface as a child, so its Water component is reached through the
    // transform of the root.
    auto* water = lake->transform().GetChild(0).sceneObject().GetComponent<Water>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->MCamera.get(), lake->GetComponent<engine::Camera>());
    // Layer names become bits: Default is bit 0 and Water bit 4, which gives 1 + 16 = 17.
    EXPECT_EQ(lake->GetComponent<engine::Camera>()->cullingMask().value, 1u | 16u);
    EXPECT_EQ(water->Offset, engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(water->reflectionMask.value, 1u | 16u);
    EXPECT_EQ(water->reflectionTextureSize, 256);

    // A mask may be its bits; a layer that has no name is refused with the field named.
    struct Case {
        const char* mask;
        // Null means the mask must be accepted. Otherwise this is the text the error has to
        // contain.
        const char* mentions;
    };
    // The number 24 is 8 + 16 and is taken as it stands. In a list, a wrong entry is reported with
    // its index, such as [1] for the unknown second name, and a number is refused there. For -1
    // the whole value is wrong, so no index is expected.
    for (const Case& c : {Case{"24", nullptr}, Case{R"(["Default", "Lava"])", "reflectionMask[1]"},
                          Case{"[4]", "reflectionMask[0]"}, Case{"-1", "reflectionMask"}}) {
        // Every case rewrites the same file, so the test relies on each load reading it again
        // instead of answering from an earlier one.
        folder_.Write("world/pond.template.json", std::string(R"({"name": "Pond", "active": false,
            "components": [{"type": "Water", "fields": {"reflectionMask": )") +
                                                      c.mask + "}}]}");
        // Loading and instantiating share one try block, so the test does not fix which of the two
        // steps reports a bad mask.
        try {
            engine::SceneObject* pond = engine::Package::Load<engine::Template>("world/pond")->Instantiate();
            // Getting here with a text to look for means that a bad mask went through.
            EXPECT_EQ(c.mentions, nullptr) << c.mask << " was accepted";
            if (!c.mentions) {
                EXPECT_EQ(pond->GetComponent<Water>()->reflectionMask.value, 24u);
            }
        } catch (const engine::ResourceError& error) {
            // An error for the good mask ends the test here, before the next line would search for
            // a null string.
            ASSERT_NE(c.mentions, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace PostEffect
