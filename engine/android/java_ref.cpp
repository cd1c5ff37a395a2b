#include "engine/android/java_ref.h"

#include "engine/android/java_environment.h"

namespace engine::android {

GlobalRef GlobalRef::FromLocal(JNIEnv* env, jobject ref) {
    GlobalRef result;
    if (ref == nullptr) return result;
    jobject global = env->NewGlobalRef(ref);
    // The last copy may go away on any thread, attached or not: Env() attaches it if need be. A thread that
    // cannot be attached can only leave the reference behind; a deleter must not throw.
    result.ref_ = std::shared_ptr<_jobject>(global, [](jobject g) {
        try {
            JavaEnvironment::Env()->DeleteGlobalRef(g);
        } catch (const std::exception&) {
        }
    });
    return result;
}

}  // namespace engine::android
