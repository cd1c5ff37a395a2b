/*
 * Holds the process-wide JVM pointer and class loader, and gives each thread its JNIEnv.
 * Initialize sets up the loader, registers the player's native methods and publishes the JVM
 * pointer last; until then Env() throws, while FindClass already works with a JNIEnv passed in. A
 * thread-local record remembers which threads were attached here, so that they are detached on
 * exit.
 */
#include "engine/android/java_environment.h"

#include <atomic>
#include <string>

#include "engine/android/java_exception.h"
#include "engine/android/java_messages.h"
#include "engine/android/java_player.h"
#include "engine/android/java_string.h"
#include "engine/base/errors.h"

namespace engine::android {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Set once by Initialize, before any other thread uses the bridge; read everywhere after.
std::atomic<JavaVM*> g_vm{nullptr};
jobject g_classLoader = nullptr;  // global reference; null: JNIEnv::FindClass
// Meaningful only while g_classLoader is non-null; FindClass tests the loader, not this.
jmethodID g_loadClass = nullptr;  // ClassLoader.loadClass(String)

// A thread that Env() attached is detached when it exits, so that its java.lang.Thread does not outlive it.
// Threads the JVM already knew are never touched.
struct ThreadAttachment {
    // Stays null on threads that were not attached here, which makes the destructor do nothing.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// ClassLoader.loadClass wants dots: "com/a/B" becomes "com.a.B".
std::string BinaryName(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c == '/') c = '.';
    }
    return result;
}

}  // namespace

void JavaEnvironment::Initialize(JavaVM* vm, jobject classLoader) {
    if (vm == nullptr) throw ArgumentNullError("vm");
    if (g_vm.load() != nullptr) throw InvalidOperationError("The Java bridge is already initialised.");
    JNIEnv* env = nullptr;
    // Env() cannot be used yet because g_vm is still null. GetEnv does not attach, so a detached
    // thread is refused here.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        throw InvalidOperationError("The Java bridge must be initialised on a thread attached to the JVM.");
    }
    if (classLoader != nullptr) {
        LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
        ThrowIfJavaException(env);
        g_loadClass =
            env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        ThrowIfJavaException(env);
        // Stored only after the method lookup succeeded, so a failure above leaves the loader
        // null. The global reference keeps the loader usable after the caller's own reference
        // ends.
        g_classLoader = env->NewGlobalRef(classLoader);
    }
    // FindClass already goes through the loader stored above. If either step fails the loader is
    // dropped, and since g_vm is still null, Initialize can be called again.
    try {
        LocalRef<jclass> player = FindClass(env, JavaPlayer::className);
        JavaMessages::RegisterNatives(env, player.get());
    } catch (...) {
        if (g_classLoader != nullptr) env->DeleteGlobalRef(g_classLoader);
        g_classLoader = nullptr;
        throw;
    }
    // Published last: a thread that reads a non-null pointer also sees the loader and method ID
    // written before it.
    g_vm.store(vm);
}

bool JavaEnvironment::isInitialized() {
    return g_vm.load() != nullptr;
}

JNIEnv* JavaEnvironment::Env() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) throw InvalidOperationError("The Java bridge is not initialised.");
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other state is an error.
    if (state != JNI_EDETACHED) throw InvalidOperationError("The JVM does not support JNI 1.6.");
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("orvane-native"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        throw InvalidOperationError("The calling thread could not be attached to the JVM.");
    }
    // Arms the thread-exit detach, only after attaching succeeded. Later calls on this thread
    // return early at JNI_OK and leave it armed.
    t_attachment.vm = vm;
    return env;
}

bool JavaEnvironment::isAttachedHere() {
    return t_attachment.vm != nullptr;
}

LocalRef<jclass> JavaEnvironment::FindClass(JNIEnv* env, std::string_view name) {
    // JNIEnv::FindClass wants slashes, the reverse of loadClass: "com.a.B" becomes "com/a/B".
    if (g_classLoader == nullptr) {
        std::string internalName(name);
        for (char& c : internalName) {
            if (c == '.') c = '/';
        }
        LocalRef<jclass> found(env, env->FindClass(internalName.c_str()));
        ThrowIfJavaException(env);
        return found;
    }
    LocalRef<jstring> binaryName = NewJavaString(env, BinaryName(name));
    LocalRef<jclass> found(
        env, static_cast<jclass>(env->CallObjectMethod(g_classLoader, g_loadClass, binaryName.get())));
    ThrowIfJavaException(env);
    return found;
}

}  // namespace engine::android
