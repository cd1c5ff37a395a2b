#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/android/java_ref.h"
#include "engine/android/java_string.h"

namespace engine::android {

// How a C++ argument crosses to Java: its JNI type signature and its jvalue. Only the types the bridge
// promises are accepted (String, int, boolean); anything else fails to compile rather than narrowing or, as a
// pointer would, quietly turning into a boolean.
template <typename T>
struct JavaArgument;

template <>
struct JavaArgument<bool> {
    static constexpr std::string_view signature = "Z";
    static jvalue ToJava(JNIEnv*, bool value, LocalRef<jstring>&) {
        jvalue result{};
        result.z = value ? JNI_TRUE : JNI_FALSE;
        return result;
    }
};

template <>
struct JavaArgument<std::int32_t> {
    static constexpr std::string_view signature = "I";
    static jvalue ToJava(JNIEnv*, std::int32_t value, LocalRef<jstring>&) {
        jvalue result{};
        result.i = value;
        return result;
    }
};

template <>
struct JavaArgument<std::string_view> {
    static constexpr std::string_view signature = "Ljava/lang/String;";
    static jvalue ToJava(JNIEnv* env, std::string_view value, LocalRef<jstring>& keep) {
        keep = NewJavaString(env, value);
        jvalue result{};
        result.l = keep.get();
        return result;
    }
};
template <>
struct JavaArgument<std::string> : JavaArgument<std::string_view> {};
template <>
struct JavaArgument<const char*> : JavaArgument<std::string_view> {};
template <>
struct JavaArgument<char*> : JavaArgument<std::string_view> {};

// The Java return type a call expects and how its result comes back.
template <typename R>
struct JavaReturn;

template <>
struct JavaReturn<void> {
    static constexpr std::string_view signature = "V";
    static void Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments);
};

template <>
struct JavaReturn<bool> {
    static constexpr std::string_view signature = "Z";
    static bool Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments);
};

template <>
struct JavaReturn<std::int32_t> {
    static constexpr std::string_view signature = "I";
    static std::int32_t Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments);
};

// A Java String where null and empty are told apart.
template <>
struct JavaReturn<std::optional<std::string>> {
    static constexpr std::string_view signature = "Ljava/lang/String;";
    static std::optional<std::string> Invoke(JNIEnv* env, jobject target, jmethodID method,
                                             const jvalue* arguments);
};

// A Java String; null comes back empty.
template <>
struct JavaReturn<std::string> {
    static constexpr std::string_view signature = "Ljava/lang/String;";
    static std::string Invoke(JNIEnv* env, jobject target, jmethodID method, const jvalue* arguments) {
        return JavaReturn<std::optional<std::string>>::Invoke(env, target, method, arguments).value_or("");
    }
};

// The JNI method descriptor of a call returning R with the given arguments: "(Ljava/lang/String;IZ)V".
template <typename R, typename... Args>
const std::string& MethodSignature() {
    static const std::string signature = [] {
        std::string text = "(";
        ((text += JavaArgument<std::decay_t<Args>>::signature), ...);
        text += ")";
        text += JavaReturn<R>::signature;
        return text;
    }();
    return signature;
}

}  // namespace engine::android
