#pragma once

#include <jni.h>

#include <string>

#include "engine/base/errors.h"

namespace engine::android {

// A Java exception thrown by a call into Java, carried into C++. The message is the exception's own text
// ("java.lang.IllegalStateException: no store"); the pending exception has been cleared.
class JavaException : public Error {
  public:
    JavaException(std::string javaClass, const std::string& message)
        : Error(message), javaClass_(std::move(javaClass)) {}

    // The exception's class, for example "java.lang.NoSuchMethodError".
    const std::string& javaClass() const noexcept { return javaClass_; }

  private:
    std::string javaClass_;
};

// Every JNI call that can throw is followed by this: a pending exception is cleared and rethrown as a
// JavaException, so none is ever left behind for the next JNI call to trip over.
void ThrowIfJavaException(JNIEnv* env);

}  // namespace engine::android
