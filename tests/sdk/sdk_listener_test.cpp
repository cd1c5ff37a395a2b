#include <gtest/gtest.h>

#include <thread>

#include "boot/boot_state.h"
#include "boot/log.h"
#include "engine/android/java_message_delivery.h"
#include "engine/core/engine.h"
#include "engine/core/launch_settings.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "sdk/orvane_sdk.h"
#include "sdk/quillo_sdk.h"
#include "sdk/sdk_for_orvane_listener.h"
#include "sdk/sdk_for_quillo_listener.h"
#include "tests/sdk/sdk_test_support.h"

namespace {

using engine::LogLevel;
using engine::android::JavaMessageDelivery;
using engine::android::JavaObject;
using orvane::test::Descriptor;
using orvane::test::RecordedCall;
using orvane::test::RecordedCalls;
using orvane::test::TestJvm;
using orvanesdk::SDKForOrvaneListener;
using orvanesdk::SDKForQuilloListener;

// The shell's own package, which carries the console that optional logging shows.
engine::LaunchSettings ShellPackage() {
    engine::LaunchSettings settings;
    settings.UsePackageFolder(ORVANE_SOURCE_DIR "/package");
    return settings;
}

class SdkListenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        activity->Call<void>("clearCalls");
        JavaMessageDelivery::Install(engine);
    }
    void TearDown() override {
        orvane::BootState::Reset();
        JavaMessageDelivery::Uninstall();
    }

    // Answers sent from a Java thread of the SDK's own, then one frame for the main thread to deliver them.
    void Answer(const std::string& objectName, const std::string& prefix, int count) {
        activity->Call<void>("sendFromJavaThread", objectName, "OrvaneNativeBack", prefix, count);
        engine.RunFrames(1);
    }

    const JavaObject* activity = &orvane::test::SdkActivity();
    engine::Engine engine{ShellPackage()};
};

TEST_F(SdkListenerTest, SetListenerNamesTheListenersObjectToTheActivity) {
    engine::LogCapture log;
    auto* orvane = engine::SceneObject::Create("OrvaneAnswers")->AddComponent<SDKForOrvaneListener>();
    auto* quillo = engine::SceneObject::Create("QuilloAnswers")->AddComponent<SDKForQuilloListener>();
    orvanesdk::OrvaneSDK::getInstance().setListener(orvane);
    orvanesdk::QuilloSDK::getInstance().setListener(quillo);

    EXPECT_EQ(RecordedCalls(*activity), (std::vector<RecordedCall>{
                                            {"setAnswerReceiver", Descriptor("S", 'V'), {"OrvaneAnswers"}},
                                            {"setAnswerReceiver", Descriptor("S", 'V'), {"QuilloAnswers"}},
                                        }));
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"gameObject is OrvaneAnswers", "gameObject is QuilloAnswers"}));
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(SdkListenerTest, AbsentListenerIsLoggedAndRegistersNothing) {
    engine::LogCapture log;
    orvanesdk::OrvaneSDK::getInstance().setListener(nullptr);
    orvanesdk::QuilloSDK::getInstance().setListener(nullptr);
    EXPECT_TRUE(RecordedCalls(*activity).empty());
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"set OrvaneSDKListener error, listener is null",
                                        "set OrvaneSDKListener error, listener is null"}));
    EXPECT_TRUE(log.texts(LogLevel::Info).empty());
}

TEST_F(SdkListenerTest, AnswersReachTheCallbacksOnTheMainThreadInOrderUnchanged) {
    orvane::LOG::EnableLog(true);
    engine::LogCapture log;
    auto* listener = engine::SceneObject::Create("SDK")->AddComponent<SDKForOrvaneListener>();
    std::vector<std::string> calls;
    bool onMainThread = true;
    auto record = [&](const char* who) {
        return [&, who](const std::string& result) {
            calls.push_back(who + (":" + result));
            onMainThread = onMainThread && engine.isMainThread();
        };
    };
    auto first = listener->callBack.Add(record("first"));
    listener->callBack.Add(record("second"));

    Answer("SDK", "{0} onOrvanePaySuccess ", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "first:{0} onOrvanePaySuccess 0", "second:{0} onOrvanePaySuccess 0",
                         "first:{0} onOrvanePaySuccess 1", "second:{0} onOrvanePaySuccess 1"}));
    EXPECT_TRUE(onMainThread);
    // Logged as text: the braces are not a format.
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"SDKForOrvaneListener callBack:{0} onOrvanePaySuccess 0",
                                        "SDKForOrvaneListener callBack:{0} onOrvanePaySuccess 1"}));

    calls.clear();
    EXPECT_TRUE(listener->callBack.Remove(first));
    EXPECT_FALSE(listener->callBack.Remove(first));
    Answer("SDK", "again ", 1);
    EXPECT_EQ(calls, std::vector<std::string>{"second:again 0"});
}

TEST_F(SdkListenerTest, AnswerWithoutCallbacksIsOnlyLogged) {
    // Placed by class name, as a template does.
    ASSERT_NE(dynamic_cast<SDKForQuilloListener*>(
                  engine::SceneObject::Create("Quiet")->AddComponent("SDKForQuilloListener")),
              nullptr);
    orvane::LOG::EnableLog(true);
    engine::LogCapture log;
    Answer("Quiet", "nobody listens ", 1);
    EXPECT_EQ(log.texts(LogLevel::Info),
              std::vector<std::string>{"SDKForQuilloListener callBack:nobody listens 0"});
    EXPECT_EQ(log.count(), 1u);

    // With optional logging off, nothing at all.
    orvane::LOG::EnableLog(false);
    log.Clear();
    Answer("Quiet", "silent ", 1);
    EXPECT_EQ(log.count(), 0u);
}

}  // namespace
