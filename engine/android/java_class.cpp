/*
 * Looks up a class by name, keeps it as a global reference and reads its static fields through
 * Java reflection. Both methods fetch the calling thread's JNIEnv afresh, since a JNIEnv belongs
 * to one thread.
 */
#include "engine/android/java_class.h"

#include <string>

#include "engine/android/java_exception.h"
#include "engine/android/java_string.h"

namespace engine::android {

JavaClass JavaClass::Find(std::string_view name) {
    JNIEnv* env = JavaEnvironment::Env();
    LocalRef<jclass> found = JavaEnvironment::FindClass(env, name);
    // A local reference is valid only on this thread and for a limited time; the global one lets
    // the class be kept and used elsewhere.
    return JavaClass(GlobalRef::FromLocal(env, found.get()));
}

JavaObject JavaClass::GetStaticField(std::string_view name) const {
    JNIEnv* env = JavaEnvironment::Env();
    // Class and Field are system classes, so plain JNIEnv::FindClass sees them from any thread.
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    ThrowIfJavaException(env);
    jmethodID getField =
        env->GetMethodID(classClass.get(), "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    ThrowIfJavaException(env);
    LocalRef<jclass> fieldClass(env, env->FindClass("java/lang/reflect/Field"));
    ThrowIfJavaException(env);
    jmethodID fieldGet = env->GetMethodID(fieldClass.get(), "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    ThrowIfJavaException(env);

    LocalRef<jstring> fieldName = NewJavaString(env, name);
    LocalRef<jobject> field(env, env->CallObjectMethod(get(), getField, fieldName.get()));
    ThrowIfJavaException(env);
    // Reading an instance field with no instance throws NullPointerException: only static fields pass.
    LocalRef<jobject> value(env, env->CallObjectMethod(field.get(), fieldGet, nullptr));
    ThrowIfJavaException(env);
    // Field.get boxes primitives, so a static int comes back as a java.lang.Integer.
    return JavaObject::FromLocal(env, value.get());
}

}  // namespace engine::android
