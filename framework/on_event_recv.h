#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/multicast_callback.h"
#include "framework/i_event.h"

namespace orvane {

class CObject;

// A receiver of events of class T (IEvent: of the class it is registered for), called with the sender and the
// event. A receiver may combine several callables: calling it calls each, in the order they were added. It is
// a value: a copy has the same callables and changes to one copy leave the other alone. A receiver without
// callables is null and does nothing when called.
template <class T = IEvent>
class OnEventRecv {
  public:
    using Callable = std::function<void(CObject* sender, T& event)>;

    OnEventRecv() = default;
    OnEventRecv(std::nullptr_t) {}  // a null receiver, as for a function

    // One callable; an empty std::function gives a null receiver. Implicit: receivers are written as lambdas.
    // The constraint keeps copies and moves of a receiver out, so the copy constructor below still serves
    // them.
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, OnEventRecv> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_v<F&, CObject*, T&>)
        OnEventRecv(F&& callable) {  // NOLINT(bugprone-forwarding-reference-overload)
        callables_.Add(Callable(std::forward<F>(callable)));
    }

    OnEventRecv(const OnEventRecv& other) : callables_(other.callables_.Copy()) {}
    OnEventRecv& operator=(const OnEventRecv& other) {
        if (this != &other) callables_ = other.callables_.Copy();
        return *this;
    }
    OnEventRecv(OnEventRecv&&) noexcept = default;
    OnEventRecv& operator=(OnEventRecv&&) noexcept = default;

    // Combines one more callable, called after those added before; the token removes it again. An empty
    // callable adds nothing and returns 0.
    engine::CallbackToken Add(Callable callable) { return callables_.Add(std::move(callable)); }
    bool Remove(engine::CallbackToken token) { return callables_.Remove(token); }

    std::size_t size() const { return callables_.size(); }
    explicit operator bool() const { return !callables_.empty(); }

    // An exception from a callable propagates; the callables after it are not called.
    void operator()(CObject* sender, T& event) const { callables_.Invoke(sender, event); }

  private:
    engine::MulticastCallback<CObject*, T&> callables_;
};

}  // namespace orvane
