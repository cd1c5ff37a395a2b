#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/android/java_message_delivery.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "sdk/sdk_for_orvane_listener.h"
#include "tests/engine/android/test_jvm.h"

namespace {

using engine::android::JavaMessageDelivery;

// The game may register and drop callbacks from its own threads while the SDK's answers come in from a Java
// thread and the main thread delivers them: no registration may be lost and no answer skipped.
TEST(SdkCallBacksAcrossThreads, AddAndRemoveFromSeveralThreadsWhileAnswersArrive) {
    engine::Engine engine;
    auto* listener = engine::SceneObject::Create("SDK")->AddComponent<orvanesdk::SDKForOrvaneListener>();
    engine::android::JavaObject activity = orvane::test::TestJvm::NewActivity();
    JavaMessageDelivery::Install(engine);

    std::vector<std::string> seen;
    listener->callBack.Add([&](const std::string& answer) { seen.push_back(answer); });

    constexpr int kAnswers = 2000;
    constexpr int kRegistrars = 4;
    std::atomic<bool> stop{false};
    std::atomic<int> transientCalls{0};
    std::atomic<int> lostRemovals{0};
    std::vector<std::thread> registrars;
    for (int t = 0; t < kRegistrars; ++t) {
        registrars.emplace_back([&] {
            while (!stop.load()) {
                auto token = listener->callBack.Add([&](const std::string&) { ++transientCalls; });
                std::this_thread::yield();
                if (!listener->callBack.Remove(token)) ++lostRemovals;
            }
        });
    }

    activity.Call<void>("startSending", "SDK", "OrvaneNativeBack", "answer ", kAnswers);
    // Bounded by time, not by frames: on a loaded machine the Java sender may need far more frames than
    // usual.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen.size() < kAnswers && std::chrono::steady_clock::now() < deadline) {
        engine.RunFrames(1);
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& registrar : registrars)
        registrar.join();
    activity.Call<void>("awaitSending");

    std::vector<std::string> expected;
    for (int i = 0; i < kAnswers; ++i)
        expected.push_back("answer " + std::to_string(i));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(lostRemovals.load(), 0);

    // Every transient callback is gone again: one more answer reaches only the first callback.
    const int before = transientCalls.load();
    activity.Call<void>("sendFromJavaThread", "SDK", "OrvaneNativeBack", "last ", 1);
    engine.RunFrames(1);
    EXPECT_EQ(transientCalls.load(), before);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "last 0");
    JavaMessageDelivery::Uninstall();
}

}  // namespace
