#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added callback for its removal. Tokens are unique in the process, so a token from another
// list never removes anything (a copy of a list keeps its tokens); 0 is never issued.
using CallbackToken = std::uint64_t;

// The next token of the process (defined once, in the base library, so that every list type and every loaded
// module draws from the same counter).
CallbackToken NextCallbackToken() noexcept;

// An immutable snapshot of combined callbacks, in the order they were added. Adding or removing builds a new
// snapshot, so a call that is running keeps iterating the snapshot it started with. A removed callback is
// flagged as well, so that it is not called again even by a call that started before its removal.
template <class... Args>
class CallbackList {
  public:
    using Function = std::function<void(Args...)>;
    using Snapshot = std::shared_ptr<const CallbackList>;

    static Snapshot WithAdded(const Snapshot& list, CallbackToken token, Function function) {
        auto next = std::make_shared<CallbackList>();
        if (list) next->slots_ = list->slots_;
        next->slots_.push_back(std::make_shared<Slot>(token, std::move(function)));
        return next;
    }

    // Null when the token is not in the list.
    static Snapshot WithRemoved(const Snapshot& list, CallbackToken token) {
        if (!list || list->find(token) == nullptr) return nullptr;
        auto next = std::make_shared<CallbackList>();
        next->slots_.reserve(list->slots_.size() - 1);
        for (const auto& slot : list->slots_) {
            if (slot->token != token) next->slots_.push_back(slot);
        }
        return next;
    }

    // A list of its own with the callbacks of `list` that are still live, under the same tokens. Removing
    // from one of the two lists then leaves the other untouched.
    static Snapshot Copied(const Snapshot& list) {
        if (!list) return nullptr;
        auto next = std::make_shared<CallbackList>();
        next->slots_.reserve(list->slots_.size());
        for (const auto& slot : list->slots_) {
            if (!slot->retired.load(std::memory_order_acquire))
                next->slots_.push_back(std::make_shared<Slot>(slot->token, slot->function));
        }
        return next->slots_.empty() ? nullptr : next;
    }

    // Flags the callback of `token` so that no call runs it any more.
    void retire(CallbackToken token) const {
        if (const auto* slot = find(token)) slot->retired.store(true, std::memory_order_release);
    }

    void retireAll() const {
        for (const auto& slot : slots_)
            slot->retired.store(true, std::memory_order_release);
    }

    // Arguments are passed as lvalues to each callback in turn, so no callback can move them away from the
    // next.
    template <class... CallArgs>
    void invoke(CallArgs&&... args) const {
        for (const auto& slot : slots_) {
            if (!slot->retired.load(std::memory_order_acquire)) slot->function(args...);
        }
    }

    std::size_t size() const { return slots_.size(); }

  private:
    struct Slot {
        Slot(CallbackToken t, Function f) : token(t), function(std::move(f)) {}
        const CallbackToken token;
        const Function function;
        mutable std::atomic<bool> retired{false};
    };

    const Slot* find(CallbackToken token) const {
        for (const auto& slot : slots_) {
            if (slot->token == token) return slot.get();
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<const Slot>> slots_;
};

}  // namespace engine
