/*
 * Drives the FPS component frame by frame in a test engine and reads its result from the static
 * FPS::fps() or from a text below the meter. The rate is measured over an interval of scaled time
 * and changes only when an interval ends, so the rate tests first run enough frames to complete
 * one.
 */
#include "boot/fps.h"

#include <gtest/gtest.h>

#include "boot/boot_state.h"
#include "boot/game_config.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "tests/boot/boot_engine.h"

namespace orvane {
namespace {

class FPSTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConfig::instance = std::make_shared<GameConfig>();
        GameConfig::instance->debug = true;
    }
    void TearDown() override { BootState::Reset(); }

    // A meter with a text below it, the way a debug screen shows the rate.
    engine::Text* MeterWithText() {
        engine::SceneObject* root = engine::SceneObject::Create("meter");
        root->AddComponent<FPS>();
        engine::SceneObject* label = engine::SceneObject::Create("label");
        // The label is attached after FPS was added, so the meter has to look for its text later
        // than at its own creation.
        label->transform().SetParent(&root->transform());
        return label->AddComponent<engine::Text>();
    }

    testing::BootEngine boot;
};

TEST_F(FPSTest, MeasuresTheRealFrameRateWhateverTheTimeScale) {
    engine::SceneObject::Create("FPS")->AddComponent<FPS>();
    boot.engine().RunFrames(32);
    EXPECT_NEAR(FPS::fps(), 60, 1);

    engine::Time::setTimeScale(0.5f);  // half the scaled time per frame: an interval takes twice the frames
    boot.engine().RunFrames(62);
    EXPECT_LT(FPS::fps(), 60) << "the interval that spans the change counts frames of both lengths";
    // At half scale 62 frames advance the clock by about 62/120, or 0.52 seconds, much like 32
    // frames at full scale (0.53). The interval that ends in this run therefore holds only frames
    // of the new length.
    boot.engine().RunFrames(62);
    EXPECT_NEAR(FPS::fps(), 60, 1);

    engine::Time::setTimeScale(0.0f);  // no time passes: the interval never ends, the last value stays
    boot.engine().RunFrames(100);
    EXPECT_NEAR(FPS::fps(), 60, 1);
}

TEST_F(FPSTest, AnIntervalWithoutTimeKeepsTheLastRate) {
    boot.engine().RunFrames(1);
    FPS* meter = engine::SceneObject::Create("FPS")->AddComponent<FPS>();
    // With an interval of 0 each frame can end one. Under time scale 0 the elapsed time is 0 too
    // and gives nothing to divide by, so the old rate must stand.
    meter->updateInterval = 0;
    boot.engine().RunFrames(5);
    EXPECT_NEAR(FPS::fps(), 60, 1);
    engine::Time::setTimeScale(0.0f);
    boot.engine().RunFrames(5);
    EXPECT_NEAR(FPS::fps(), 60, 1);
}

TEST_F(FPSTest, ShowsTheRateOnlyInADebugBuild) {
    engine::Text* text = MeterWithText();
    boot.engine().RunFrames(40);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(text->text() == "FPS:60" || text->text() == "FPS:59") << text->text();

    // The flag changes while the meter runs, so it has to be read again after the start. The text
    // is then disabled, with its content left as it was.
    GameConfig::instance->debug = false;
    text->setText("before");
    boot.engine().RunFrames(2);
    EXPECT_FALSE(text->enabled());
    EXPECT_EQ(text->text(), "before");
}

TEST_F(FPSTest, ARootMeterOutlivesItsScene) {
    engine::SceneObject* meter = engine::SceneObject::Create("FPS");
    meter->AddComponent<FPS>();
    boot.engine().RunFrames(1);
    boot.engine().LoadScene("next", [] {});
    boot.engine().RunFrames(1);
    // Comparing pointers rules out a new object of the same name.
    EXPECT_EQ(engine::SceneObject::Find("FPS"), meter);
}

}  // namespace
}  // namespace orvane
