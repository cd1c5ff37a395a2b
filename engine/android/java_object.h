#pragma once

#include <jni.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/android/java_environment.h"
#include "engine/android/java_ref.h"
#include "engine/android/java_signature.h"

namespace engine::android {

// A Java object held through a global reference, usable from any thread. Call invokes one of its public
// instance methods by name; the parameter types come from the C++ arguments and the return type from R, so
// Call<bool>("isReady", id) calls "isReady(Ljava/lang/String;)Z" and nothing else.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(GlobalRef ref);
    // Null when ref is null.
    static JavaObject FromLocal(JNIEnv* env, jobject ref);

    bool isNull() const { return !ref_; }
    jobject get() const { return ref_.get(); }

    // Throws NullReferenceError on a null object, JavaException when there is no such public method or the
    // method throws. Every local reference the call makes is freed before it returns.
    template <typename R = void, typename... Args>
    R Call(std::string_view method, const Args&... args) const {
        JNIEnv* env = EnvForCall();
        jmethodID id = FindMethod(env, method, MethodSignature<R, Args...>());
        [[maybe_unused]] std::array<LocalRef<jstring>, sizeof...(Args)> strings;
        std::array<jvalue, sizeof...(Args) + 1> values{};
        [[maybe_unused]] std::size_t index = 0;
        ((values[index] = JavaArgument<std::decay_t<Args>>::ToJava(env, args, strings[index]), ++index), ...);
        return JavaReturn<R>::Invoke(env, ref_.get(), id, values.data());
    }

  private:
    struct MethodTable;

    JNIEnv* EnvForCall() const;
    jmethodID FindMethod(JNIEnv* env, std::string_view name, const std::string& signature) const;

    GlobalRef ref_;
    // Method ids found so far, shared by copies of this object (a class's method ids never change).
    std::shared_ptr<MethodTable> methods_;
};

}  // namespace engine::android
