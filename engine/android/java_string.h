#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/android/java_ref.h"

namespace engine::android {

// Text crosses the bridge as standard UTF-8 on the C++ side. The JNI's own "UTF" functions speak modified
// UTF-8 (no four-byte sequences, no raw NUL), so conversions go through the JVM's UTF-8 charset instead:
// emoji survive both ways and malformed input becomes U+FFFD instead of undefined behaviour.
LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8);

// The UTF-8 text of a Java string; the empty string for null.
std::string ToUtf8(JNIEnv* env, jstring value);

// As ToUtf8, but a failure inside Java is cleared and reported as false instead of thrown (for use while
// describing another exception).
bool TryToUtf8(JNIEnv* env, jstring value, std::string& result);

}  // namespace engine::android
