#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/android/java_ref.h"

namespace engine::android {

// Text crosses the bridge as standard UTF-8 on the C++ side and UTF-16 on the Java side. The JNI's own "UTF"
// functions speak modified UTF-8 (no four-byte sequences, no raw NUL), so they are not used: emoji survive
// both ways, and malformed input (invalid UTF-8, an unpaired surrogate) becomes U+FFFD instead of undefined
// behaviour.
LocalRef<jstring> NewJavaString(JNIEnv* env, std::string_view utf8);

// The UTF-8 text of a Java string; the empty string for null. Makes no Java call, so it cannot throw in Java.
std::string ToUtf8(JNIEnv* env, jstring value);

}  // namespace engine::android
