#include "engine/android/java_messages.h"

#include <mutex>
#include <vector>

#include "engine/android/java_exception.h"
#include "engine/android/java_ref.h"
#include "engine/android/java_string.h"

namespace engine::android {
namespace {

// The receiver is called under the lock, so messages reach it strictly in the order they were sent, waiting
// ones first. It only queues them, so holding the lock is brief.
struct MessageRoute {
    std::mutex mutex;
    JavaMessages::Receiver receiver;
    std::vector<JavaMessage> waiting;
};

MessageRoute& Route() {
    static MessageRoute route;
    return route;
}

void ThrowInJava(JNIEnv* env, const char* className, const char* message) {
    LocalRef<jclass> cls(env, env->FindClass(className));
    if (cls) env->ThrowNew(cls.get(), message);
}

// The player class's native method. No C++ exception may cross back into Java: failures become Java
// exceptions for the sender.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring message) {
    if (objectName == nullptr || methodName == nullptr) {
        ThrowInJava(env, "java/lang/NullPointerException", "objectName and methodName must not be null");
        return;
    }
    try {
        JavaMessages::Send({ToUtf8(env, objectName), ToUtf8(env, methodName), ToUtf8(env, message)});
    } catch (const std::exception& e) {
        ThrowInJava(env, "java/lang/RuntimeException", e.what());
    }
}

}  // namespace

void JavaMessages::SetReceiver(Receiver receiver) {
    std::lock_guard lock(Route().mutex);
    Route().receiver = std::move(receiver);
    if (!Route().receiver) return;
    for (JavaMessage& message : Route().waiting)
        Route().receiver(std::move(message));
    Route().waiting.clear();
}

void JavaMessages::Send(JavaMessage message) {
    std::lock_guard lock(Route().mutex);
    if (Route().receiver) {
        Route().receiver(std::move(message));
    } else {
        Route().waiting.push_back(std::move(message));
    }
}

void JavaMessages::RegisterNatives(JNIEnv* env, jclass playerClass) {
    JNINativeMethod method{const_cast<char*>("sendMessage"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&SendMessage)};
    env->RegisterNatives(playerClass, &method, 1);
    ThrowIfJavaException(env);
}

}  // namespace engine::android
