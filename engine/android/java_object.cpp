/*
 * Looks up and invokes public Java instance methods on a globally referenced object. A call gets
 * the thread's environment from EnvForCall, then a method id from FindMethod, and last passes both
 * to the JavaReturn specialisation for its result type. Copies of an object share one
 * mutex-guarded table of ids. Exceptions are checked right after the calls that run or look up
 * Java methods, since JNI permits very few calls while one is pending.
 */
#include "engine/android/java_object.h"

#include <mutex>
#include <unordered_map>

#include "engine/android/java_exception.h"
#include "engine/base/errors.h"

namespace engine::android {
namespace {

constexpr jint kPublic = 0x0001;  // java.lang.reflect.Modifier.PUBLIC

// JNI finds private and protected methods too; the bridge calls only what the class offers publicly.
bool IsPublic(JNIEnv* env, jclass cls, jmethodID method) {
    LocalRef<jobject> reflected(env, env->ToReflectedMethod(cls, method, JNI_FALSE));
    ThrowIfJavaException(env);
    LocalRef<jclass> methodClass(env, env->GetObjectClass(reflected.get()));
    jmethodID getModifiers = env->GetMethodID(methodClass.get(), "getModifiers", "()I");
    ThrowIfJavaException(env);
    jint modifiers = env->CallIntMethod(reflected.get(), getModifiers);
    ThrowIfJavaException(env);
    // The modifiers are a bit set: public final is 0x0011, which the mask reduces to 1, while
    // private, 0x0002, gives 0.
    return (modifiers & kPublic) != 0;
}

std::string ClassName(JNIEnv* env, jclass cls) {
    LocalRef<jclass> classClass(env, env->GetObjectClass(cls));
    jmethodID getName = env->GetMethodID(classClass.get(), "getName", "()Ljava/lang/String;");
    ThrowIfJavaException(env);
    LocalRef<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(cls, getName)));
    ThrowIfJavaException(env);
    return ToUtf8(env, name.get());
}

}  // namespace

struct JavaObject::MethodTable {
    std::mutex mutex;
    std::unordered_map<std::string, jmethodID> ids;  // name + signature
};

JavaObject::JavaObject(GlobalRef ref) : ref_(std::move(ref)), methods_(std::make_shared<MethodTable>()) {}

JavaObject JavaObject::FromLocal(JNIEnv* env, jobject ref) {
    if (ref == nullptr) return {};
    return JavaObject(GlobalRef::FromLocal(env, ref));
}

// Must run before FindMethod: a default-constructed object has no method table, and the null test
// here ends the call before that pointer is used.
JNIEnv* JavaObject::EnvForCall() const {
    if (isNull()) throw NullReferenceError();
    return JavaEnvironment::Env();
}

jmethodID JavaObject::FindMethod(JNIEnv* env, std::string_view name, const std::string& signature) const {
    // The signature keeps overloads apart: Call<bool>("isReady", 3) has the key "isReady(I)Z", and
    // a string argument gives a different one.
    std::string key = std::string(name) + signature;
    // Held through the lookup too, so threads that want the same new method do the JNI work once.
    // A failed lookup throws before the emplace, so nothing is stored and the next call tries
    // again.
    std::lock_guard lock(methods_->mutex);
    if (auto found = methods_->ids.find(key); found != methods_->ids.end()) return found->second;

    const std::string nameText(name);
    LocalRef<jclass> cls(env, env->GetObjectClass(ref_.get()));
    jmethodID id = env->GetMethodID(cls.get(), nameText.c_str(), signature.c_str());
    ThrowIfJavaException(env);
    if (!IsPublic(env, cls.get(), id)) {
        throw JavaException("java.lang.NoSuchMethodError", "java.lang.NoSuchMethodError: no public method " +
                                                               ClassName(env, cls.get()) + "." + nameText +
                                                               signature);
    }
    methods_->ids.emplace(std::move(key), id);
    return id;
}

void JavaReturn<void>::Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments) {
    env->CallVoidMethodA(target, method, arguments);
    ThrowIfJavaException(env);
}

bool JavaReturn<bool>::Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments) {
    // If Java threw, this value means nothing; the check below leaves the function before it can
    // be returned.
    jboolean result = env->CallBooleanMethodA(target, method, arguments);
    ThrowIfJavaException(env);
    return result != JNI_FALSE;
}

std::int32_t JavaReturn<std::int32_t>::Invoke(JNIEnv* env, jobject target, jmethodID method,
                                              const jvalue* arguments) {
    jint result = env->CallIntMethodA(target, method, arguments);
    ThrowIfJavaException(env);
    return result;
}

std::optional<std::string> JavaReturn<std::optional<std::string>>::Invoke(JNIEnv* env, jobject target,
                                                                          jmethodID method,
                                                                          const jvalue* arguments) {
    // Owned before the check, so the reference is freed on the throwing path as well.
    LocalRef<jstring> result(env, static_cast<jstring>(env->CallObjectMethodA(target, method, arguments)));
    ThrowIfJavaException(env);
    if (!result) return std::nullopt;
    return ToUtf8(env, result.get());
}

}  // namespace engine::android
