// The entry point the JVM calls when the application loads the shell library (System.loadLibrary). It runs on
// the loading Java thread, whose JNIEnv::FindClass sees the application's classes: the player class found
// there gives the class loader every later look-up goes through.
#include <jni.h>

#include <exception>

#include "engine/android/java_environment.h"
#include "engine/android/java_exception.h"
#include "engine/android/java_player.h"
#include "engine/android/java_ref.h"

namespace engine::android {
namespace {

LocalRef<jobject> PlayerClassLoader(JNIEnv* env) {
    // Before Initialize, FindClass is the loading thread's own JNIEnv::FindClass.
    LocalRef<jclass> player = JavaEnvironment::FindClass(env, JavaPlayer::className);
    LocalRef<jclass> classClass(env, env->GetObjectClass(player.get()));
    jmethodID getClassLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    ThrowIfJavaException(env);
    LocalRef<jobject> loader(env, env->CallObjectMethod(player.get(), getClassLoader));
    ThrowIfJavaException(env);
    return loader;
}

}  // namespace
}  // namespace engine::android

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    using namespace engine::android;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    try {
        LocalRef<jobject> loader = PlayerClassLoader(env);
        JavaEnvironment::Initialize(vm, loader.get());
        return JNI_VERSION_1_6;
    } catch (const std::exception&) {
        // Loading fails in Java with UnsatisfiedLinkError; the library cannot work without the player class.
        return JNI_ERR;
    }
}
