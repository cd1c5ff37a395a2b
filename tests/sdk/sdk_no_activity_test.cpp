#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "sdk/orvane_sdk.h"
#include "sdk/orvane_support_android.h"
#include "sdk/quillo_sdk.h"
#include "sdk/sdk_for_orvane_listener.h"
#include "sdk/sdk_for_quillo_listener.h"
#include "tests/engine/android/test_jvm.h"

namespace {

using engine::LogLevel;

// A JVM runs, but the game's activity never stored itself in the player class: the bridges take no activity.
class SdkWithoutActivityTest : public ::testing::Test {
  protected:
    void SetUp() override { orvane::test::TestJvm::Vm(); }
    engine::Engine engine;
};

TEST_F(SdkWithoutActivityTest, SetListenerLogsTheMissingActivityAndRegistersNothing) {
    engine::LogCapture log;
    orvanesdk::OrvaneSDK::getInstance().setListener(
        engine::SceneObject::Create("SDK")->AddComponent<orvanesdk::SDKForOrvaneListener>());
    orvanesdk::QuilloSDK::getInstance().setListener(
        engine::SceneObject::Create("SDK2")->AddComponent<orvanesdk::SDKForQuilloListener>());
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"gameObject is SDK", "gameObject is SDK2"}));
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"setListener error, current activity is null",
                                        "setListener error, current activity is null"}));
}

TEST_F(SdkWithoutActivityTest, OtherCallsFailWithANullReferenceError) {
    auto& orvane = orvanesdk::OrvaneSDK::getInstance();
    auto& quillo = orvanesdk::QuilloSDK::getInstance();
    EXPECT_THROW(orvane.showAd("unit"), engine::NullReferenceError);
    EXPECT_THROW(orvane.isBindVK(), engine::NullReferenceError);
    EXPECT_THROW(orvane.userId(), engine::NullReferenceError);
    EXPECT_THROW(orvanesdk::OrvaneSupportAndroid::getInstance().getConfigValue("key"),
                 engine::NullReferenceError);
    EXPECT_THROW(quillo.login(), engine::NullReferenceError);
    EXPECT_THROW(quillo.trackEvent("e", "r", "s"), engine::NullReferenceError);
    // What answers at once still does.
    EXPECT_FALSE(orvane.openURL("u"));
    EXPECT_EQ(orvane.getOpenAppUrl(), "");
    EXPECT_NO_THROW(quillo.DeleteAccount());
}

}  // namespace
