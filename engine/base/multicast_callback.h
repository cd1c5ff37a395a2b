#pragma once

#include "engine/base/callback_list.h"

namespace engine {

// A combined callback: callbacks added with Add run in the order added when it is invoked. Adding or removing
// from inside a callback is safe: a callback added during a call first runs on the next call, one removed
// during a call is not run again, even later in the same call. For one thread; AtomicMulticastCallback
// takes registrations from several.
template <class... Args>
class MulticastCallback {
  public:
    using Function = typename CallbackList<Args...>::Function;

    MulticastCallback() = default;
    MulticastCallback(const MulticastCallback&) = delete;
    MulticastCallback& operator=(const MulticastCallback&) = delete;
    MulticastCallback(MulticastCallback&&) noexcept = default;
    MulticastCallback& operator=(MulticastCallback&&) noexcept = default;

    // An independent list with the same callbacks under the same tokens, for holders that are values (a
    // callback a registration keeps a copy of). Copying is explicit so that no list is duplicated by
    // accident.
    MulticastCallback Copy() const {
        MulticastCallback copy;
        copy.list_ = CallbackList<Args...>::Copied(list_);
        return copy;
    }

    // Adding an empty function adds nothing and returns 0, which removes nothing.
    CallbackToken Add(Function function) {
        if (!function) return 0;
        const CallbackToken token = NextCallbackToken();
        list_ = CallbackList<Args...>::WithAdded(list_, token, std::move(function));
        return token;
    }

    // True when the token's callback was in the list.
    bool Remove(CallbackToken token) {
        auto next = CallbackList<Args...>::WithRemoved(list_, token);
        if (!next) return false;
        list_->retire(token);
        list_ = next->size() == 0 ? nullptr : std::move(next);
        return true;
    }

    void Clear() {
        if (list_) list_->retireAll();
        list_ = nullptr;
    }

    // An exception from a callback propagates, and the callbacks after it do not run.
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (const auto snapshot = list_) snapshot->invoke(args...);
    }

    bool empty() const { return list_ == nullptr; }
    std::size_t size() const { return list_ ? list_->size() : 0; }

  private:
    typename CallbackList<Args...>::Snapshot list_;
};

}  // namespace engine
