#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// What a routine can wait for: `co_await NextFrame{}`, `co_await Seconds{0.5}` (scaled time),
// `co_await UnscaledSeconds{0.5}`, `co_await WaitUntil{[&] { return ready; }}`, or another routine, which
// then runs as part of this one.
struct NextFrame {};
struct Seconds {
    double seconds;
};
struct UnscaledSeconds {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

// The moment a routine step is taken at.
struct RoutineClock {
    int frame = 0;
    double time = 0;
    double unscaledTime = 0;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, Time, UnscaledTime, Condition };
    Kind kind = Kind::None;
    int frame = 0;  // the frame the wait began in: every wait lasts into a later frame
    double until = 0;
    std::function<bool()> condition;

    bool IsOver(const RoutineClock& now) const;
};

// A resumable routine of a component, written as a C++ coroutine returning `Routine`. It does nothing until
// a component starts it (`StartRoutine`), then runs to its first wait at once, and on in the routine step of
// later frames. It stops when it returns, when it is stopped, when its object is deactivated and when its
// component is destroyed.
class Routine {
  public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Frame child;  // a routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds delay);
        std::suspend_always await_transform(UnscaledSeconds delay);
        std::suspend_always await_transform(WaitUntil condition);
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(other.release()) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(frame_); }
    Frame release() { return std::exchange(frame_, {}); }

  private:
    explicit Routine(Frame frame) : frame_(frame) {}
    Frame frame_;
};

// The running routines of one component.
class RoutineSet {
  public:
    // Receives a routine's failure and the owner it came from (null when the routine destroyed it first).
    using ErrorReport = std::function<void(std::exception_ptr, const Object* owner)>;

    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet();

    // Adds the routine and runs it to its first wait. Returns its id (for `Stop`), or 0 when it finished.
    int Start(Routine routine, const RoutineClock& now, const Handle<Object>& owner,
              const ErrorReport& report);
    void Stop(int id);
    void StopAll();
    bool IsRunning(int id) const;
    bool empty() const { return running_.empty(); }

    // Resumes every routine whose wait is over. Stops early when a routine destroyed the owner.
    void Step(const RoutineClock& now, const Handle<Object>& owner, const ErrorReport& report);

  private:
    struct Running {
        int id = 0;
        std::vector<Routine::Frame> stack;  // the started routine first, the innermost awaited one last
        bool resuming = false;
        bool stopped = false;
        void Release();
    };

    // Runs one routine as far as it goes now. Returns false when the owner went away.
    static bool Advance(Running& routine, const RoutineClock& now, const Handle<Object>& owner,
                        const ErrorReport& report);
    void Forget(int id);

    std::vector<std::shared_ptr<Running>> running_;
    int nextId_ = 1;
};

}  // namespace engine
