/*
 * Exercises the C++ bridge to Java against a real JVM: calls on objects, static fields, class
 * look-ups, thread attachment and messages sent back from Java. The fixture makes a fresh
 * recording activity for each test, and the tests call its methods by name, then compare the
 * returned values or the calls it recorded. Tests about threads run their body through
 * OnNativeThread or let Java start the thread, because attachment and class look-up depend on who
 * created it. The JVM, its captured output and the player's current activity are shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

#include "engine/android/java_class.h"
#include "engine/android/java_environment.h"
#include "engine/android/java_exception.h"
#include "engine/android/java_messages.h"
#include "engine/android/java_object.h"
#include "engine/android/java_player.h"
#include "tests/engine/android/test_jvm.h"

namespace {

using engine::android::JavaClass;
using engine::android::JavaEnvironment;
using engine::android::JavaException;
using engine::android::JavaMessage;
using engine::android::JavaMessages;
using engine::android::JavaObject;
using engine::android::JavaPlayer;
using orvane::test::RecordedCall;
using orvane::test::RecordedCalls;
using orvane::test::TestJvm;

// Every test ends with no exception pending on its thread and nothing reported by -Xcheck:jni.
class JavaBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { activity = TestJvm::NewActivity(); }
    // The captured output is never cleared, so one warning also fails the TearDown of the tests
    // that run later in the same process.
    void TearDown() override {
        EXPECT_FALSE(JavaEnvironment::Env()->ExceptionCheck());
        EXPECT_EQ(TestJvm::Output().find("WARNING"), std::string::npos) << TestJvm::Output();
    }

    // Runs body on a new native thread, which the bridge attaches on its first call; rethrows its failure.
    template <typename Body>
    static void OnNativeThread(Body body) {
        // An exception that leaves a std::thread's function ends the process, so it is stored here
        // and thrown again on the test's thread. The join comes before the read, so failure needs
        // no lock.
        std::exception_ptr failure;
        std::thread thread([&] {
            try {
                body();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        thread.join();
        if (failure) std::rethrow_exception(failure);
    }

    JavaObject activity;
};

TEST_F(JavaBridgeTest, ArgumentsAndResultsKeepTheirJavaTypes) {
    EXPECT_EQ(activity.Call<std::int32_t>("add", 2, 3), 5);
    // INT_MIN + -1 is -2147483649, which wraps to 2147483647.
    EXPECT_EQ(activity.Call<std::int32_t>("add", INT_MIN, -1), INT_MAX);  // Java int arithmetic wraps
    EXPECT_FALSE(activity.Call<bool>("not", true));
    EXPECT_TRUE(activity.Call<bool>("not", false));
    // The texts cover one- to four-byte UTF-8 sequences and an embedded NUL, whose length of 10 is
    // given because the literal would otherwise end at the NUL. JNI's own modified UTF-8 encodes
    // NUL and four-byte characters differently, so they show that the bridge converts between the
    // two forms.
    for (const std::string& text : std::vector<std::string>{
             "", "plain", "braces {0} and {{", "h\xC3\xA9llo \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
             std::string("nul\0inside", 10)}) {
        EXPECT_EQ(activity.Call<std::string>("echo", text), text);
    }
    // Text that is not UTF-8 arrives as replacement characters rather than corrupting the Java string.
    EXPECT_EQ(activity.Call<std::string>("echo",
                                         "a\xFF"
                                         "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A surrogate without its partner has no UTF-8 form, so it comes back as U+FFFD, the bytes EF
    // BF BD. The literal is split because "b" is a hex digit and would be read as part of the
    // escape before it.
    EXPECT_EQ(activity.Call<std::string>("loneSurrogate"),
              "a\xEF\xBF\xBD"
              "b");
    // Only the optional result tells a Java null from an empty string; a plain std::string result
    // turns null into "".
    EXPECT_EQ(activity.Call<std::optional<std::string>>("nullString"), std::nullopt);
    EXPECT_EQ(activity.Call<std::string>("nullString"), "");

    activity.Call<void>("needShowLoginLoading", true);
    activity.Call<void>("selectCustomImage", "1", 640, 480);
    EXPECT_EQ(RecordedCalls(activity),
              (std::vector<RecordedCall>{
                  {"needShowLoginLoading", "(Z)V", {"true"}},
                  {"selectCustomImage", "(Ljava/lang/String;II)V", {"1", "640", "480"}},
              }));
}

TEST_F(JavaBridgeTest, OnlyTheMethodWithTheCallsExactSignatureIsCalled) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The result type is part of the look-up, so echo with a void result asks for
    // (Ljava/lang/String;)V and finds nothing, although echo with a string result exists. In the
    // same way add with an int and a bool asks for (IZ)I.
    const std::vector<Case> cases = {
        {"wrong return type", [&] { activity.Call<void>("echo", "x"); }},
        {"wrong parameter type", [&] { activity.Call<std::int32_t>("add", 1, true); }},
        {"too few arguments", [&] { activity.Call<std::int32_t>("add", 1); }},
        {"no such name", [&] { activity.Call<void>("noSuchMethod"); }},
        {"private method", [&] { activity.Call<void>("hidden"); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError") << c.what;
        }
        // Checked after each case, so that an exception left pending is reported under the case
        // that caused it and does not disturb the next look-up.
        EXPECT_FALSE(JavaEnvironment::Env()->ExceptionCheck()) << c.what;
    }
    EXPECT_TRUE(RecordedCalls(activity).empty());
}

TEST_F(JavaBridgeTest, JavaExceptionBecomesACppErrorAndIsCleared) {
    try {
        activity.Call<void>("throwIllegalState", "no store");
        FAIL() << "no error";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
        // The message is the Java class name, a colon and the Java message.
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: no store");
    }
    // JNI allows only a few functions while an exception is pending, so the bridge has to clear it
    // before the next call can work.
    EXPECT_FALSE(JavaEnvironment::Env()->ExceptionCheck());
    // The bridge goes on working after the failure.
    EXPECT_EQ(activity.Call<std::int32_t>("add", 1, 1), 2);
}

TEST_F(JavaBridgeTest, CallOnANullObjectIsANullReferenceError) {
    // A default-constructed JavaObject holds null. The error is the engine's own type and is
    // raised on the C++ side, not a JavaException.
    EXPECT_THROW(JavaObject().Call<void>("ping"), engine::NullReferenceError);
}

TEST_F(JavaBridgeTest, StaticFieldOfThePlayerClassGivesTheCurrentActivity) {
    JNIEnv* env = JavaEnvironment::Env();
    // Two JNI references to one object may have different handle values, so identity is asked of
    // the JVM and the pointers are not compared.
    EXPECT_TRUE(env->IsSameObject(JavaPlayer::CurrentActivity().get(), activity.get()));
    TestJvm::SetCurrentActivity(JavaObject());
    EXPECT_TRUE(JavaPlayer::CurrentActivity().isNull());

    JavaClass player = JavaClass::Find(JavaPlayer::className);
    try {
        player.GetStaticField("noSuchField");
        FAIL() << "no error";
    } catch (const JavaException& e) {
        // This is the checked exception that Java reflection throws, not the NoSuchFieldError of a
        // JNI field look-up.
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchFieldException");
    }
    EXPECT_THROW(JavaClass::Find("com.orvane.NoSuchClass"), JavaException);
}

TEST_F(JavaBridgeTest, NativeThreadsFindTheGamesClassesThroughTheCachedLoader) {
    OnNativeThread([] {
        // Env() attaches this new thread to the JVM, which the bare FindClass below needs.
        JNIEnv* env = JavaEnvironment::Env();
        // What a bare FindClass sees on a thread attached from native code: only the system class path.
        jclass direct = env->FindClass("com/orvane/engine/OrvanePlayer");
        EXPECT_EQ(direct, nullptr);
        // The failed FindClass leaves an exception pending, which would spoil the following JNI
        // calls and the bridge's own error checks.
        env->ExceptionClear();

        JavaClass player = JavaClass::Find(JavaPlayer::className);
        EXPECT_NE(player.get(), nullptr);
        EXPECT_FALSE(JavaPlayer::CurrentActivity().isNull());
    });
}

TEST_F(JavaBridgeTest, ManyCallsOnOneNativeThreadDoNotFillTheLocalReferenceTable) {
    OnNativeThread([&] {
        // An attached native thread does not return to Java, so the JVM frees its local references
        // only on detach. Each reference must therefore be released by the call that made it. The
        // two calls cover object and primitive results.
        for (int i = 0; i < 100000; ++i) {
            ASSERT_EQ(activity.Call<std::string>("echo", "call"), "call");
            ASSERT_EQ(activity.Call<std::int32_t>("add", i, 1), i + 1);
        }
        // The failure path handles references of its own, such as the caught throwable, so it is
        // repeated as well.
        for (int i = 0; i < 1000; ++i) {
            EXPECT_THROW(activity.Call<void>("throwIllegalState", "x"), JavaException);
        }
        // A leak of even one reference per call would have passed the capacity -Xcheck:jni watches.
        EXPECT_EQ(TestJvm::Output().find("JNI local refs"), std::string::npos) << TestJvm::Output();
    });
}

TEST_F(JavaBridgeTest, NativeThreadIsDetachedWhenItExits) {
    OnNativeThread([&] {
        // A new thread starts unattached, and the first bridge call attaches it. OnNativeThread
        // joins the thread, so everything that runs at its exit is over before the last check
        // below.
        EXPECT_FALSE(JavaEnvironment::isAttachedHere());
        activity.Call<void>("recordThread");
        EXPECT_TRUE(JavaEnvironment::isAttachedHere());
        EXPECT_TRUE(activity.Call<bool>("recordedThreadAlive"));
    });
    // Its java.lang.Thread ended with it.
    EXPECT_FALSE(activity.Call<bool>("recordedThreadAlive"));
}

// The C++ side of RecordingActivity.nativeCallback, run on a thread the JVM created.
jboolean JNICALL CallBackIntoJava(JNIEnv* env, jclass, jobject activity) {
    // A C++ exception must not unwind into the JVM's frames, so every failure becomes JNI_FALSE,
    // which the test sees as a false result.
    try {
        // isAttachedHere() is false on a thread the bridge did not attach itself, even though
        // Env() works there and gives the environment the JVM passed in.
        bool ownedByJvm = !JavaEnvironment::isAttachedHere() && JavaEnvironment::Env() == env;
        JavaObject::FromLocal(env, activity).Call<void>("ping");
        // Asked again after the call: had the bridge marked the thread as its own by then, it
        // could later detach a thread that belongs to the JVM.
        return ownedByJvm && !JavaEnvironment::isAttachedHere() ? JNI_TRUE : JNI_FALSE;
    } catch (...) {
        return JNI_FALSE;
    }
}

TEST_F(JavaBridgeTest, ThreadTheJvmOwnsIsUsedAsItIsAndNeverDetached) {
    JNIEnv* env = JavaEnvironment::Env();
    auto cls = JavaEnvironment::FindClass(env, "com.orvane.test.RecordingActivity");
    JNINativeMethod method{const_cast<char*>("nativeCallback"),
                           const_cast<char*>("(Lcom/orvane/test/RecordingActivity;)Z"),
                           reinterpret_cast<void*>(&CallBackIntoJava)};
    // Registering binds the Java native method to the function above by name and descriptor, so it
    // needs no exported symbol with a JNI-style name. It must happen before Java calls the method.
    ASSERT_EQ(env->RegisterNatives(cls.get(), &method, 1), JNI_OK);
    EXPECT_TRUE(activity.Call<bool>("callNativeFromJavaThread"));
}

TEST_F(JavaBridgeTest, MessagesFromAJavaThreadReachTheReceiverInOrder) {
    std::mutex mutex;
    std::vector<JavaMessage> received;
    std::vector<std::thread::id> threads;
    // Live messages are received on the sending Java thread, so both vectors are filled under the
    // lock.
    auto receive = [&](JavaMessage message) {
        std::lock_guard lock(mutex);
        received.push_back(std::move(message));
        threads.push_back(std::this_thread::get_id());
    };

    // Sent before anything listens: they wait for the receiver rather than being lost.
    activity.Call<void>("sendFromJavaThread", "Listener", "OrvaneNativeBack", "early ", 2);
    JavaMessages::SetReceiver(receive);
    activity.Call<void>("sendFromJavaThread", "Listener", "OrvaneNativeBack", "{0} \xF0\x9F\x98\x80 ", 3);
    // The receiver refers to locals of this test, so it is removed before they are read without
    // the lock and before they go out of scope.
    JavaMessages::SetReceiver(nullptr);

    std::vector<std::string> arguments;
    for (const JavaMessage& m : received) {
        EXPECT_EQ(m.objectName, "Listener");
        EXPECT_EQ(m.methodName, "OrvaneNativeBack");
        arguments.push_back(m.argument);
    }
    // Java appends a counter to the prefix: "early " with a count of 2 gives "early 0" and "early
    // 1". The two queued messages come before the three live ones, and the braces arrive
    // untouched.
    EXPECT_EQ(arguments, (std::vector<std::string>{"early 0", "early 1", "{0} \xF0\x9F\x98\x80 0",
                                                   "{0} \xF0\x9F\x98\x80 1", "{0} \xF0\x9F\x98\x80 2"}));
    // The three live ones came on the sending Java thread, not this one.
    EXPECT_NE(threads.back(), std::this_thread::get_id());
}

}  // namespace
