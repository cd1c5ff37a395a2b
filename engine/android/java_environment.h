#pragma once

#include <jni.h>

#include <string_view>

#include "engine/android/java_ref.h"

namespace engine::android {

// The process's Java virtual machine as the engine sees it: the JNIEnv of the calling thread (attaching
// native threads on first use and detaching them when they exit) and class look-up through the game's class
// loader.
//
// Class look-up goes through a cached global reference to the loader that loaded the engine's player class:
// JNIEnv::FindClass on a thread attached from native code only sees the system class path, never the
// game's classes.
class JavaEnvironment {
  public:
    // Called once, before any other use, with the JVM and the class loader that sees the game's classes
    // (null: the loader of the calling thread's JNIEnv::FindClass). Registers the player class's native
    // methods.
    static void Initialize(JavaVM* vm, jobject classLoader);
    static bool isInitialized();

    // The calling thread's JNIEnv. A thread the JVM does not know yet is attached, and detached again when it
    // exits; a thread the JVM owns (or that its creator attached) is used as it is and never detached here.
    // Throws InvalidOperationError before Initialize.
    static JNIEnv* Env();
    // Whether the calling thread was attached by Env() (and will be detached by it when the thread exits).
    static bool isAttachedHere();

    // Finds a class by its binary name ("com.orvane.engine.OrvanePlayer"; slashes are accepted too) through
    // the cached loader. Throws JavaException (ClassNotFoundException) when there is none.
    static LocalRef<jclass> FindClass(JNIEnv* env, std::string_view name);
};

}  // namespace engine::android
