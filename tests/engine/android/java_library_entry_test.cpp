/*
 * Loads the bridge the way the JVM would, by calling JNI_OnLoad on a JVM made for this test, then
 * sends one message from Java to a C++ receiver. It uses CreateTestJvm directly because TestJvm
 * would initialise the bridge itself before JNI_OnLoad could. A process can have one JVM and
 * initialise the bridge once, so this test cannot share a process with tests that use
 * TestJvm::Vm().
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/android/java_class.h"
#include "engine/android/java_environment.h"
#include "engine/android/java_messages.h"
#include "engine/android/java_player.h"
#include "engine/android/java_string.h"
#include "tests/engine/android/test_jvm.h"

namespace {

using engine::android::JavaEnvironment;
using engine::android::LocalRef;

// What System.loadLibrary does with the shell library: the JVM calls JNI_OnLoad on the loading thread, which
// sees the application's classes (here: those of the class path).
TEST(JavaLibraryEntry, LoadingTheLibraryInitialisesTheBridgeAndBindsTheMessageMethod) {
    JavaVM* vm = orvane::test::CreateTestJvm(ORVANE_JAVA_ENGINE_CLASSES ":" ORVANE_JAVA_TEST_CLASSES);
    EXPECT_FALSE(JavaEnvironment::isInitialized());
    // On success JNI_OnLoad returns the JNI version the library needs, and the JVM refuses a
    // library that returns an unsupported one.
    ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    ASSERT_TRUE(JavaEnvironment::isInitialized());

    std::vector<std::string> received;
    engine::android::JavaMessages::SetReceiver([&](engine::android::JavaMessage message) {
        received.push_back(message.objectName + "." + message.methodName + "(" + message.argument + ")");
    });
    JNIEnv* env = JavaEnvironment::Env();
    auto player = engine::android::JavaClass::Find(engine::android::JavaPlayer::className);
    // Called through plain JNI, as Java code would call it, so the message arrives only if loading
    // the library has bound the native side.
    jmethodID send = env->GetStaticMethodID(player.get(), "sendMessage",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(send, nullptr);
    LocalRef<jstring> object = engine::android::NewJavaString(env, "SDK");
    LocalRef<jstring> method = engine::android::NewJavaString(env, "OrvaneNativeBack");
    LocalRef<jstring> argument = engine::android::NewJavaString(env, "ready");
    env->CallStaticVoidMethod(player.get(), send, object.get(), method.get(), argument.get());
    EXPECT_FALSE(env->ExceptionCheck());
    // The receiver refers to the local vector, so it must not outlive this function.
    engine::android::JavaMessages::SetReceiver(nullptr);
    EXPECT_EQ(received, std::vector<std::string>{"SDK.OrvaneNativeBack(ready)"});

    // A second load is refused rather than replacing the bridge under running code.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_ERR);
    EXPECT_EQ(orvane::test::TestJvm::Output().find("WARNING"), std::string::npos)
        << orvane::test::TestJvm::Output();
}

}  // namespace
