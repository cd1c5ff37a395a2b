#pragma once

#include <jni.h>

#include <string_view>

#include "engine/android/java_object.h"
#include "engine/android/java_ref.h"

namespace engine::android {

// A Java class found through the game's class loader, usable from any thread.
class JavaClass {
  public:
    // Throws JavaException (ClassNotFoundException) when the class does not exist.
    static JavaClass Find(std::string_view name);

    jclass get() const { return static_cast<jclass>(ref_.get()); }

    // The value of a public static field of any reference type (read reflectively, so the caller need not
    // know the field's declared type); null when the field holds null. Throws JavaException when there is no
    // such field or it is not static.
    JavaObject GetStaticField(std::string_view name) const;

  private:
    explicit JavaClass(GlobalRef ref) : ref_(std::move(ref)) {}

    GlobalRef ref_;
};

}  // namespace engine::android
