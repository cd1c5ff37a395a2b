/*
 * Converts text between UTF-8 and Java's UTF-16 by way of a temporary buffer of code units.
 * Lengths are passed explicitly, so neither JNI call relies on a terminating NUL.
 */
#include "engine/android/java_string.h"

#include <limits>

#include "engine/android/java_exception.h"
#include "engine/base/errors.h"
#include "engine/base/utf8.h"

namespace engine::android {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    // jsize is a signed 32-bit count, so a longer text would become a wrong length in the cast
    // below.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        throw ArgumentOutOfRangeError("Text too long for a Java string.", "utf8");
    }
    LocalRef<jstring> result(
        env, env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
    ThrowIfJavaException(env);
    return result;
}

std::string ToUtf8(JNIEnv* env, jstring value) {
    std::string result;
    if (value == nullptr) return result;
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(value)), u'\0');
    env->GetStringRegion(value, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    // A lower bound: a lone unit gives one to three bytes and a surrogate pair four.
    result.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            codePoint = 0x10000 + ((char32_t(units[i]) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            ++i;
        }
        AppendUtf8(result, codePoint);  // an unpaired surrogate becomes U+FFFD
    }
    return result;
}

}  // namespace engine::android
