/*
 * Converts a pending Java exception into a C++ one by clearing it, then asking Java for its class
 * name and text. Failures while asking are cleared too and replaced by fallback text, so the
 * caller still gets a JavaException.
 */
#include "engine/android/java_exception.h"

#include "engine/android/java_ref.h"
#include "engine/android/java_string.h"

namespace engine::android {
namespace {

// Calls a no-argument String method of obj; an exception it throws is cleared and gives the fallback.
std::string CallStringMethod(JNIEnv* env, jobject obj, jclass cls, const char* name, const char* fallback) {
    jmethodID method = env->GetMethodID(cls, name, "()Ljava/lang/String;");
    if (method == nullptr) {
        // A failed method lookup leaves its own exception pending, which must go before the next
        // JNI call.
        env->ExceptionClear();
        return fallback;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(obj, method)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return fallback;
    }
    return text ? ToUtf8(env, text.get()) : fallback;
}

}  // namespace

void ThrowIfJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before the
    // queries below; the local reference keeps the object reachable.
    env->ExceptionClear();

    LocalRef<jclass> thrownClass(env, env->GetObjectClass(thrown.get()));
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    LocalRef<jclass> throwableClass(env, env->FindClass("java/lang/Throwable"));
    if (!classClass || !throwableClass) {
        env->ExceptionClear();
        throw JavaException("java.lang.Throwable", "java.lang.Throwable");
    }
    std::string className =
        CallStringMethod(env, thrownClass.get(), classClass.get(), "getName", "java.lang.Throwable");
    // If toString fails or returns null, the message is the class name.
    std::string text =
        CallStringMethod(env, thrown.get(), throwableClass.get(), "toString", className.c_str());
    throw JavaException(std::move(className), text);
}

}  // namespace engine::android
