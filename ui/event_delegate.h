#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace orvane {

// One listener of a list of listeners (a tweener's finish listeners, say): a callback, and an optional
// minimum time between two of its runs. Lists hold shared elements, so a list being run can be changed by
// its own listeners without losing the element that runs.
class EventDelegate {
  public:
    using Args = std::vector<std::any>;

    // What a listener runs. Two callbacks are equal when they are copies of one callback, or when both call
    // the same method of the same object, which is how a listener finds itself in a list to remove itself
    // or to avoid being added twice.
    class Callback {
      public:
        Callback() = default;
        template <class F>
        requires(std::invocable<F&, const Args&> && !std::same_as<std::remove_cvref_t<F>, Callback>)
            Callback(F function)  // NOLINT(google-explicit-constructor): any callable is a callback
            : function_(std::make_shared<const Function>(std::move(function))) {}
        template <class F>
        requires(std::invocable<F&> && !std::invocable<F&, const Args&>)
            Callback(F function)  // NOLINT(google-explicit-constructor)
            : function_(
                  std::make_shared<const Function>([f = std::move(function)](const Args&) mutable { f(); })) {
        }
        template <class T>
        Callback(T* target, void (T::*method)()) : Callback([target, method] { (target->*method)(); }) {
            Identify(target, method);
        }
        template <class T>
        Callback(T* target, void (T::*method)(const Args&))
            : Callback([target, method](const Args& args) { (target->*method)(args); }) {
            Identify(target, method);
        }

        explicit operator bool() const { return function_ != nullptr; }
        void operator()(const Args& args) const { (*function_)(args); }
        bool operator==(const Callback& other) const;

      private:
        using Function = std::function<void(const Args&)>;

        template <class T, class M>
        void Identify(T* target, M method) {
            static_assert(sizeof(M) <= sizeof(method_), "a method pointer must fit the identity");
            target_ = target;
            methodType_ = typeid(M);
            std::memcpy(method_.data(), &method, sizeof(M));
        }

        std::shared_ptr<const Function> function_;
        const void* target_ = nullptr;  // with method_, the identity of a method callback
        std::type_index methodType_ = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> method_{};
    };

    using List = std::vector<std::shared_ptr<EventDelegate>>;

    EventDelegate() = default;
    explicit EventDelegate(Callback callback) : callback_(std::move(callback)) {}

    // Minimum seconds of real time between two runs; 0 (or anything up to 0.00001) runs every time.
    float shotInterval = 0.0f;

    bool isValid() const { return static_cast<bool>(callback_); }
    // Runs the callback with the arguments; false, without running it, when there is none or the shot
    // interval has not yet passed since the last run.
    bool Execute(const Args& args = {});
    void Clear() { callback_ = {}; }

    // Runs every element of the list in order. Listeners may change the list as it runs: each element is
    // looked up by position when its turn comes.
    static void Execute(const List* list, const Args& args = {});
    // Makes the list hold just a new element with the callback; null when there is no list.
    static std::shared_ptr<EventDelegate> Set(List* list, Callback callback, float shotInterval = 0.0f);
    // Appends a new element with the callback, unless one equal to it is there already, which is returned
    // instead. Without a list, warns and returns null.
    static std::shared_ptr<EventDelegate> Add(List* list, Callback callback, float shotInterval = 0.0f);
    // The same with an existing element, which is appended itself.
    static std::shared_ptr<EventDelegate> Add(List* list, std::shared_ptr<EventDelegate> element);
    // Removes the first element equal to the callback; whether there was one.
    static bool Remove(List* list, const Callback& callback);

    bool operator==(const Callback& callback) const { return callback_ == callback; }
    bool operator==(const EventDelegate& other) const { return callback_ == other.callback_; }

  private:
    Callback callback_;
    float nextShotTime_ = 0.0f;
};

}  // namespace orvane
