#pragma once

#include <atomic>
#include <memory>

#include "engine/base/callback_list.h"

namespace engine {

// The combined callback for lists that other threads register with while the main thread invokes them. Add
// and Remove build a new list and swap it in by compare-and-swap, retried until no other change came between,
// so no registration is ever lost. Invoke runs the list it loads at its start, in the order added; a callback
// removed meanwhile is skipped from then on (one that another thread had already started may still finish).
//
// The list pointer is swapped with the shared_ptr atomic access functions. std::atomic<std::shared_ptr> of
// this standard library releases its internal lock with relaxed ordering after reading the pointer, which
// lets that read drift past the release on weakly ordered processors such as Arm64 (and ThreadSanitizer
// reports it).
template <class... Args>
class AtomicMulticastCallback {
  public:
    using Function = typename CallbackList<Args...>::Function;
    using Snapshot = typename CallbackList<Args...>::Snapshot;

    AtomicMulticastCallback() = default;
    AtomicMulticastCallback(const AtomicMulticastCallback&) = delete;
    AtomicMulticastCallback& operator=(const AtomicMulticastCallback&) = delete;

    // Adding an empty function adds nothing and returns 0, which removes nothing.
    CallbackToken Add(Function function) {
        if (!function) return 0;
        const CallbackToken token = NextCallbackToken();
        Snapshot current = load();
        Snapshot next;
        do {
            next = CallbackList<Args...>::WithAdded(current, token, function);
        } while (!std::atomic_compare_exchange_weak(&list_, &current, next));
        return token;
    }

    // True when the token's callback was in the list.
    bool Remove(CallbackToken token) {
        Snapshot current = load();
        Snapshot next;
        do {
            next = CallbackList<Args...>::WithRemoved(current, token);
            if (!next) return false;
            if (next->size() == 0) next = nullptr;
        } while (!std::atomic_compare_exchange_weak(&list_, &current, next));
        current->retire(token);
        return true;
    }

    void Clear() {
        if (const Snapshot old = std::atomic_exchange(&list_, Snapshot())) old->retireAll();
    }

    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (const Snapshot snapshot = load()) snapshot->invoke(args...);
    }

    bool empty() const { return load() == nullptr; }
    std::size_t size() const {
        const Snapshot snapshot = load();
        return snapshot ? snapshot->size() : 0;
    }

  private:
    Snapshot load() const { return std::atomic_load(&list_); }

    Snapshot list_;
};

}  // namespace engine
