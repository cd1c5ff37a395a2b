/*
 * Runs the post-effect driver in a real engine and judges it by the pixels on the screen and by
 * the state left in its components and profile records. Pixel tests mostly render a profile in one
 * call, while state tests start the engine, build the camera and driver, and step frames by hand.
 * Starting the engine again destroys the one before it, so a test that compares two runs copies
 * its image and counters out first. Driver and component pointers from the earlier run must not be
 * used afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_texture.h"
#include "engine/render/temporary_texture_pool.h"
#include "posteffect/bloom_component.h"
#include "tests/posteffect/post_effect_test_support.h"
#include "tests/support/temp_folder.h"

namespace PostEffect::testing {
namespace {

// Stands in for the driver where a test needs the pipeline's own cost of one image effect.
class CopyEffect : public engine::Component, public engine::ImageEffect {
  public:
    // A single blit leaves the picture as it was, so the render targets counted in such a run are
    // those the pipeline itself makes for one image effect.
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
        engine::Graphics::Blit(source.target(), destination.target());
    }
};

using DriverTest = PostEffectTest;

TEST_F(DriverTest, WithEveryRecordOffTheImageGoesThroughUnchangedAndNothingIsAllocated) {
    StartEngine();
    BuildScene();
    AddDriver({Profile()});
    // Both runs put both components on the camera and enable exactly one of them, so the runs
    // differ only in which effect handles the image.
    camera_->sceneObject().AddComponent<CopyEffect>()->setEnabled(false);
    engine_->RunFrames(1);
    const engine::PixelImage withDriver = Screen();
    // Image and count are taken before the next StartEngine drops this engine. Comparing the two
    // totals works only because each engine's count starts afresh.
    const std::uint64_t targetsWithDriver = device().statistics().renderTargetCreations;

    StartEngine();
    BuildScene();
    AddDriver({Profile()}).setEnabled(false);
    camera_->sceneObject().AddComponent<CopyEffect>();
    engine_->RunFrames(1);
    EXPECT_EQ(MaxDifference(withDriver, Screen()), 0);
    // The same targets as an effect that only copies: the driver took no temporary of its own.
    EXPECT_EQ(targetsWithDriver, device().statistics().renderTargetCreations);
}

TEST_F(DriverTest, BloomRunsBeforeFXAAAndTheScreenShowsFXAAsOutput) {
    const engine::PixelImage plain = Render(Profile());
    const engine::PixelImage bloomed =
        Render(Profile([](PostEffectProfile& p) { p.m_bloom.m_Enabled = true; }));
    const engine::PixelImage chain = Render(Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_fxaa.m_Enabled = true;
    }));
    // The last Render left its engine running, so the screen saved here is that of the chain, not
    // of the plain or bloomed picture.
    SaveScreen("bloom_then_fxaa");
    // The glow around the emitter is there, and FXAA changed bloom's picture only along edges.
    EXPECT_GT(MeanOf(chain, 20, 6, 44, 16, 0), MeanOf(plain, 20, 6, 44, 16, 0) + 10.0);
    // These two checks hold FXAA between limits. Some channel of some pixel must move by at least
    // 9 levels, or FXAA did nothing, while the mean of green over the whole 64 by 48 screen may
    // move by less than 2, or it changed more than edges.
    EXPECT_GT(MaxDifference(chain, bloomed), 8);
    EXPECT_LT(std::abs(MeanOf(chain, 0, 0, kWidth, kHeight, 1) - MeanOf(bloomed, 0, 0, kWidth, kHeight, 1)),
              2.0);
}

TEST_F(DriverTest, AnEffectWithoutItsShaderPassesItsInputOnAndWarnsOncePerSwitchOn) {
    orvane::testing::TempFolder resources;
    const std::filesystem::path shaders =
        std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders";
    // Every shader except blur.shader is copied, so blur alone fails to find its shader. The
    // copies go straight into the root of the temporary folder, with no shaders folder in between.
    for (const auto& file : std::filesystem::directory_iterator(shaders)) {
        if (file.path().filename() != "blur.shader")
            std::filesystem::copy(file.path(), resources.path() / file.path().filename());
    }
    auto grayOnly = Profile([](PostEffectProfile& p) {
        p.m_gray.m_Enabled = true;
        p.m_gray.saturation = 0.0f;
    });
    // The reference is gray alone with the full resources. A blur that passes its input on must
    // give the same picture, so the gray settings here and below have to stay equal.
    const engine::PixelImage expected = Render(grayOnly);

    // Capturing starts after the reference render, so nothing logged by that run is counted.
    engine::LogCapture logs;
    StartEngine(resources.path());
    BuildScene();
    PostEffectBehaviour& driver = AddDriver({Profile([](PostEffectProfile& p) {
        p.m_blur.m_Enabled = true;
        p.m_gray.m_Enabled = true;
        p.m_gray.saturation = 0.0f;
    })});
    engine_->RunFrames(3);
    EXPECT_LE(MaxDifference(Screen(), expected), 1);
    const std::string warning =
        "The image effect BlurComponent has been disabled as it's not supported on the current platform.";
    // Each call goes through all captured warnings again and adds 1 for every exact match, so the
    // result is a running total and not the number since the last call.
    auto warnings = [&] {
        int count = 0;
        for (const std::string& text : logs.texts(engine::LogLevel::Warning))
            count += text == warning;
        return count;
    };
    // Three frames have run, yet there is one warning: it belongs to switching the effect on, not
    // to drawing.
    EXPECT_EQ(warnings(), 1);
    // Switching off and on again makes the effect look for its shader once more, which takes the
    // total from 1 to 2.
    driver.ActivePost(Post::Blur, false);
    driver.ActivePost(Post::Blur, true);
    engine_->RunFrames(1);
    EXPECT_EQ(warnings(), 2);
}

TEST_F(DriverTest, ChangeProfileIgnoresBadIndicesSwitchesOffOnNullAndLeavesTheOldRecords) {
    StartEngine();
    BuildScene();
    auto first = Profile([](PostEffectProfile& p) { p.m_bloom.m_Enabled = true; });
    auto second = Profile([](PostEffectProfile& p) { p.m_gray.m_Enabled = true; });
    // Indices 0 to 2 are valid here. Index 2 holds a null profile, which is treated differently
    // from an index outside the array.
    PostEffectBehaviour& driver = AddDriver({first, second, nullptr});
    engine_->RunFrames(1);
    auto bloom = std::dynamic_pointer_cast<BloomComponent>(driver.Find(Post::Bloom));
    ASSERT_TRUE(bloom);
    EXPECT_TRUE(bloom->isEnabled());

    // These are the nearest indices outside the array on either side. Both must leave the first
    // profile bound and bloom running.
    for (int index : {-1, 3}) {
        driver.ChangeProfile(index);
        // Comparing addresses shows that the effect works on the record inside the profile, not on
        // a copy, so edits to the profile reach the effect.
        EXPECT_EQ(bloom->model().get(), &first->m_bloom) << index;
        EXPECT_TRUE(bloom->isEnabled()) << index;
    }

    driver.ChangeProfile(1);
    EXPECT_EQ(bloom->model().get(), &second->m_bloom);
    EXPECT_FALSE(bloom->isEnabled());
    // A component that is switched off no longer holds its material.
    EXPECT_FALSE(bloom->effectMaterial());
    EXPECT_TRUE(driver.Find(Post::GrayScale)->active());
    EXPECT_TRUE(first->m_bloom.enabled());  // switching off for a change of profile keeps the record
    engine_->RunFrames(1);

    // Unlike a bad index, a valid index with a null profile switches the whole driver off.
    driver.ChangeProfile(2);
    EXPECT_FALSE(driver.enabled());
}

TEST_F(DriverTest, ActivePostAndSetPostParamsReachTheEffectAndItsRecordAndIgnoreOthers) {
    StartEngine();
    BuildScene();
    auto profile = Profile();
    PostEffectBehaviour& driver = AddDriver({profile});
    driver.ActivePost(Post::Bloom, true);
    EXPECT_TRUE(profile->m_bloom.enabled());
    // Parameters go by position: the first fills Threshold, the second Amount.
    driver.SetPostParams(Post::Bloom, {std::any(0.5f), std::any(3.0f)});
    EXPECT_EQ(profile->m_bloom.Threshold, 0.5f);
    EXPECT_EQ(profile->m_bloom.Amount, 3.0f);
    // The value 1 is stored as an int, and the record accepts nothing but a float, so no
    // conversion takes place.
    EXPECT_THROW(driver.SetPostParams(Post::Blur, {std::any(1)}), engine::InvalidCastError);
    driver.ActivePost(Post::AO, true);
    driver.SetPostParams(Post::AO, {std::any(5.0f)});
    EXPECT_TRUE(profile->m_ao.enabled());
    EXPECT_EQ(profile->m_ao.threshold, 5.0f);
    // 2 names no effect: both calls leave everything as it was.
    driver.ActivePost(static_cast<Post>(2), true);
    // Had this call reached AO, its threshold would now be 7 instead of 5.
    driver.SetPostParams(static_cast<Post>(2), {std::any(7.0f)});
    EXPECT_EQ(profile->m_ao.threshold, 5.0f);
    driver.ActivePost(Post::Bloom, false);
    EXPECT_FALSE(profile->m_bloom.enabled());
}

TEST_F(DriverTest, GetActivePostListsEnabledRecordsInItsOwnOrderAndNeverMotion) {
    // No profile gives a null result, not an empty list.
    EXPECT_EQ(PostEffectBehaviour::GetActivePost(nullptr), nullptr);
    auto profile = Profile([](PostEffectProfile& p) {
        // The flags are set in a different order from the one expected below. That order is not
        // numeric either, since Bloom is 1 and GrayScale is 0.
        p.m_fxaa.m_Enabled = true;
        p.m_motion.m_Enabled = true;
        p.m_ao.m_Enabled = true;
        p.m_gray.m_Enabled = true;
        p.m_bloom.m_Enabled = true;
    });
    auto active = PostEffectBehaviour::GetActivePost(profile);
    ASSERT_TRUE(active);
    std::vector<Post> order;
    for (const auto& [post, record] : *active)
        order.push_back(post);
    EXPECT_EQ(order, (std::vector<Post>{Post::Bloom, Post::GrayScale, Post::AO, Post::FXAA}));
    EXPECT_EQ(active->Get(Post::GrayScale).get(), &profile->m_gray);
}

TEST_F(DriverTest, ReleaseRefusesTexturesItDidNotHandOutAndIgnoresNull) {
    StartEngine();
    RenderTextureFactory factory;
    auto own = factory.Get(8, 8, "Mine");
    EXPECT_EQ(own->name(), "Mine");
    // This texture comes straight from the engine's pool, so the factory has no entry for it.
    auto foreign = engine::TemporaryTexturePool::Current().Get(8, 8);
    foreign->setName("Foreign");
    // The exception is caught by hand because its text matters: it must carry the name of the
    // refused texture.
    try {
        factory.Release(foreign.get());
        FAIL() << "a texture from the engine's pool was taken back";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Attempting to remove a RenderTexture that was not allocated: Foreign");
    }
    factory.Release(nullptr);
    factory.Release(own.get());
    EXPECT_TRUE(factory.temporaries().empty());
    EXPECT_THROW(factory.Release(own.get()), engine::ArgumentError);  // given back already
    // The refused texture still belongs to the pool, so it is given back there.
    engine::TemporaryTexturePool::Current().Release(foreign);
}

TEST_F(DriverTest, WithoutACameraOrAFirstProfileTheDriverSwitchesItselfOff) {
    StartEngine();
    // The object is already active, so the driver starts inside AddComponent and has switched
    // itself off before the next line reads it.
    auto* alone = engine::SceneObject::Create("NoCamera")->AddComponent<PostEffectBehaviour>();
    EXPECT_FALSE(alone->enabled());
    PostEffectBehaviour& empty = AddDriver({});
    EXPECT_FALSE(empty.enabled());
    // The usable second profile does not help, because the driver starts with the first entry.
    PostEffectBehaviour& nullFirst = AddDriver({nullptr, Profile()});
    EXPECT_FALSE(nullFirst.enabled());
    engine_->RunFrames(1);  // and frames go on without it
}

TEST_F(DriverTest, LayerCullDistancesReachTheCamera) {
    StartEngine();
    PostEffectBehaviour& driver = AddDriver({Profile()});
    // No frame has run yet: the driver hands its distances over as it starts. Entry 14 takes prop
    // and entry 15 takes mainnbuild, both 200 by default, and entry 0 stays at 0.
    const auto& distances = camera_->layerCullDistances();
    EXPECT_EQ(distances[14], 200.0f);
    EXPECT_EQ(distances[15], 200.0f);
    EXPECT_EQ(distances[0], 0.0f);
    driver.prop = 80.0f;
    driver.mainnbuild = 300.0f;
    // After the start, new values in the fields are passed on to the camera by this call.
    driver.UpdateLayerCullDistances();
    EXPECT_EQ(camera_->layerCullDistances()[14], 80.0f);
    EXPECT_EQ(camera_->layerCullDistances()[15], 300.0f);
}

}  // namespace
}  // namespace PostEffect::testing
