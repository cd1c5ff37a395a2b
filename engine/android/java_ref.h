#pragma once

#include <jni.h>

#include <memory>
#include <utility>

namespace engine::android {

// Owns one local reference and frees it when it goes out of scope. A native thread attached for long never
// returns to Java, so nothing else would ever free its local references and the table would overflow.
template <typename T = jobject>
class LocalRef {
  public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    void reset() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
            ref_ = nullptr;
        }
    }

  private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// A global reference shared by copies; the last copy deletes it, from whichever thread it is on.
class GlobalRef {
  public:
    GlobalRef() = default;
    // Null when ref is null.
    static GlobalRef FromLocal(JNIEnv* env, jobject ref);

    jobject get() const { return ref_.get(); }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    std::shared_ptr<_jobject> ref_;
};

}  // namespace engine::android
