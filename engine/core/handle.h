#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/errors.h"
#include "engine/core/object.h"

namespace engine {

// A reference to an engine object that may be destroyed. It tests false, and `get()` gives null, once the
// object is gone; it never dangles. Dereferencing a handle whose object is gone raises a null-reference error
// instead of touching freed memory.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : pointer_(object) {
        if (object) life_ = static_cast<const Object*>(object)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    bool alive() const { return life_ && life_->object != nullptr; }
    explicit operator bool() const { return alive(); }

    T* get() const { return alive() ? pointer_ : nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    // The same object seen as another type of its hierarchy; empty when it is not one.
    template <class U>
    Handle<U> as() const {
        return Handle<U>(dynamic_cast<U*>(get()));
    }

    // Handles compare by the object they were made from, alive or not.
    friend bool operator==(const Handle& a, const Handle& b) { return a.life_ == b.life_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.alive(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    void reset() {
        life_.reset();
        pointer_ = nullptr;
    }

  private:
    T& checked() const {
        if (!alive()) {
            throw NullReferenceError(life_ ? "The object has been destroyed but is still being accessed."
                                           : "Object reference not set to an instance of an object.");
        }
        return *pointer_;
    }

    std::shared_ptr<ObjectLife> life_;
    T* pointer_ = nullptr;
};

}  // namespace engine
