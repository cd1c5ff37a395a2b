/*
 * Checks that messages sent by Java on its own thread wait until the engine runs a frame and then
 * call the named method on the named scene object. A recorder component registers such a method
 * and notes each text and whether it ran on the main thread. The fixture installs delivery after
 * the engine and the receiver exist and uninstalls it before the engine is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/android/java_message_delivery.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "tests/engine/android/test_jvm.h"

namespace {

using engine::android::JavaMessageDelivery;
using orvane::test::TestJvm;

class MessageRecorder : public engine::Component {
  public:
    MessageRecorder() {
        // Delivery finds the method by this registered name, not by a C++ symbol.
        RegisterTypedMethod<std::string>("Record", [this](const std::string& text) {
            received.push_back(text);
            // Once false it stays false, so a single call on a wrong thread is still visible at
            // the end.
            onMainThread = onMainThread && engine::Engine::current().isMainThread();
        });
    }
    std::vector<std::string> received;
    bool onMainThread = true;
};

class JavaMessageDeliveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        activity = TestJvm::NewActivity();
        recorder = engine::SceneObject::Create("Receiver")->AddComponent<MessageRecorder>();
        JavaMessageDelivery::Install(engine);
    }
    // TearDown runs before the fixture's members are destroyed, so no message can be delivered to
    // an engine that is already gone.
    void TearDown() override { JavaMessageDelivery::Uninstall(); }

    engine::Engine engine;
    engine::android::JavaObject activity;
    MessageRecorder* recorder = nullptr;
};

TEST_F(JavaMessageDeliveryTest, MessagesFromJavaReachTheNamedObjectOnTheMainThreadInOrder) {
    activity.Call<void>("sendFromJavaThread", "Receiver", "Record", "answer ", 3);
    EXPECT_TRUE(recorder->received.empty()) << "delivered before the main thread ran a frame";
    engine.RunFrames(1);
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"answer 0", "answer 1", "answer 2"}));
    EXPECT_TRUE(recorder->onMainThread);
}

TEST_F(JavaMessageDeliveryTest, MessageToAMissingObjectOrMethodIsAWarningAndTheFrameGoesOn) {
    engine::LogCapture log;
    // The two messages that cannot be delivered go first, so receiving "kept 0" shows that a
    // failure does not stop the rest of the queue in that frame.
    activity.Call<void>("sendFromJavaThread", "Nobody", "Record", "lost ", 1);
    activity.Call<void>("sendFromJavaThread", "Receiver", "NoSuchMethod", "lost ", 1);
    activity.Call<void>("sendFromJavaThread", "Receiver", "Record", "kept ", 1);
    engine.RunFrames(1);
    EXPECT_EQ(recorder->received, std::vector<std::string>{"kept 0"});
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Java message Record to a missing scene object Nobody",
                                        "Java message NoSuchMethod has no receiver on Receiver"}));
}

}  // namespace
