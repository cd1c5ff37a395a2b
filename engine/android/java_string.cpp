#include "engine/android/java_string.h"

#include <limits>
#include <mutex>

#include "engine/android/java_exception.h"

namespace engine::android {
namespace {

// The String members the conversions use, found once. String and the UTF-8 charset are never unloaded, so
// their ids and references stay valid for the life of the JVM.
struct StringMembers {
    jclass stringClass = nullptr;
    jmethodID fromBytes = nullptr;  // String(byte[], Charset)
    jmethodID toBytes = nullptr;    // byte[] getBytes(Charset)
    jobject utf8 = nullptr;         // StandardCharsets.UTF_8
};

// Fails with a plain error, never through ThrowIfJavaException: describing an exception converts strings,
// which would come back here while the members are being looked up.
void RequireNoException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    throw Error("The Java string conversions could not be set up.");
}

StringMembers LookUp(JNIEnv* env) {
    StringMembers members;
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    RequireNoException(env);
    LocalRef<jclass> charsets(env, env->FindClass("java/nio/charset/StandardCharsets"));
    RequireNoException(env);
    jfieldID utf8Field = env->GetStaticFieldID(charsets.get(), "UTF_8", "Ljava/nio/charset/Charset;");
    RequireNoException(env);
    LocalRef<jobject> utf8(env, env->GetStaticObjectField(charsets.get(), utf8Field));
    RequireNoException(env);
    members.fromBytes = env->GetMethodID(stringClass.get(), "<init>", "([BLjava/nio/charset/Charset;)V");
    RequireNoException(env);
    members.toBytes = env->GetMethodID(stringClass.get(), "getBytes", "(Ljava/nio/charset/Charset;)[B");
    RequireNoException(env);
    members.stringClass = static_cast<jclass>(env->NewGlobalRef(stringClass.get()));
    members.utf8 = env->NewGlobalRef(utf8.get());
    return members;
}

const StringMembers& Members(JNIEnv* env) {
    static std::mutex mutex;
    static StringMembers members;
    std::lock_guard lock(mutex);
    if (members.stringClass == nullptr) members = LookUp(env);
    return members;
}

std::string CopyBytes(JNIEnv* env, jbyteArray bytes) {
    std::string result(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

jbyteArray Utf8Bytes(JNIEnv* env, const StringMembers& members, jstring value) {
    return static_cast<jbyteArray>(env->CallObjectMethod(value, members.toBytes, members.utf8));
}

}  // namespace

LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        throw ArgumentOutOfRangeError("Text too long for a Java string.", "utf8");
    }
    const StringMembers& members = Members(env);
    const auto length = static_cast<jsize>(utf8.size());
    LocalRef<jbyteArray> bytes(env, env->NewByteArray(length));
    ThrowIfJavaException(env);
    env->SetByteArrayRegion(bytes.get(), 0, length, reinterpret_cast<const jbyte*>(utf8.data()));
    LocalRef<jstring> result(
        env, static_cast<jstring>(env->NewObject(members.stringClass, members.fromBytes, bytes.get(), members.utf8)));
    ThrowIfJavaException(env);
    return result;
}

bool TryToUtf8(JNIEnv* env, jstring value, std::string& result) {
    result.clear();
    if (value == nullptr) return true;
    try {
        LocalRef<jbyteArray> bytes(env, Utf8Bytes(env, Members(env), value));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return false;
        }
        result = CopyBytes(env, bytes.get());
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string ToUtf8(JNIEnv* env, jstring value) {
    if (value == nullptr) return {};
    LocalRef<jbyteArray> bytes(env, Utf8Bytes(env, Members(env), value));
    ThrowIfJavaException(env);
    return CopyBytes(env, bytes.get());
}

}  // namespace engine::android
