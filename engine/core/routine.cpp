/*
 * Runs each routine as a stack of coroutine frames of which only the innermost is resumed. A
 * co_await stores a wait or a child frame in the promise and suspends; Advance, reached from Start
 * and Step, tests that wait, resumes the frame, then pops it when done or pushes its child.
 * Resumed code may stop routines or destroy the owner, so the stopped and resuming flags and
 * shared ownership of Running keep a frame from being destroyed while it executes.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Times are compared with a little slack so that a wait of exactly n fixed steps ends after n steps, not n+1,
// whatever the rounding of the step.
constexpr double kTimeSlack = 1e-9;

RoutineClock ClockNow() {
    const Engine& engine = Engine::current();
    return engine.routineClock();
}

}  // namespace

bool RoutineWait::IsOver(const RoutineClock& now) const {
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::NextFrame:
            return now.frame > frame;
        case Kind::Time:
            // The frame test holds even for a zero delay: Seconds{0} begun in frame 10 ends in
            // frame 11 at the earliest.
            return now.frame > frame && now.time + kTimeSlack >= until;
        case Kind::UnscaledTime:
            return now.frame > frame && now.unscaledTime + kTimeSlack >= until;
        case Kind::Condition:
            return now.frame > frame && condition();
    }
    return true;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait{RoutineWait::Kind::NextFrame, ClockNow().frame, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds delay) {
    const RoutineClock now = ClockNow();
    // The deadline is absolute: Seconds{0.5} awaited at time 2.0 stores 2.5.
    wait = RoutineWait{RoutineWait::Kind::Time, now.frame, now.time + delay.seconds, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(UnscaledSeconds delay) {
    const RoutineClock now = ClockNow();
    wait = RoutineWait{RoutineWait::Kind::UnscaledTime, now.frame, now.unscaledTime + delay.seconds, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil condition) {
    wait = RoutineWait{RoutineWait::Kind::Condition, ClockNow().frame, 0, std::move(condition.condition)};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
    // The empty wait lets this frame resume as soon as the child is finished. Releasing the
    // child's frame keeps the destructor of nested from destroying it; an empty nested routine
    // leaves child null, and this frame simply goes on.
    wait = RoutineWait{};
    child = nested.release();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

void RoutineSet::Running::Release() {
    // Innermost first, because an awaited routine may hold references to locals of the one
    // awaiting it.
    for (auto frame = stack.rbegin(); frame != stack.rend(); ++frame)
        frame->destroy();
    stack.clear();
}

RoutineSet::~RoutineSet() {
    StopAll();
}

int RoutineSet::Start(Routine routine, const RoutineClock& now, const Handle<Object>& owner,
                      const ErrorReport& report) {
    if (!routine.valid()) return 0;
    auto running = std::make_shared<Running>();
    running->id = nextId_++;
    running->stack.push_back(routine.release());
    // Listed before its first run, so that a StopAll called from inside the routine finds it.
    running_.push_back(running);
    // On false this set may already be destroyed, so no member may be touched before returning.
    if (!Advance(*running, now, owner, report)) return 0;
    if (running->stack.empty()) {
        Forget(running->id);
        return 0;
    }
    return running->id;
}

void RoutineSet::Stop(int id) {
    for (const auto& running : running_) {
        if (running->id != id) continue;
        running->stopped = true;
        // A frame that is executing must not be destroyed. It is only flagged here, and Advance
        // releases it once it has suspended.
        if (!running->resuming) running->Release();
    }
    Forget(id);
}

void RoutineSet::StopAll() {
    // Emptying running_ first lets destructors of frame locals start or stop routines without
    // disturbing the loop.
    auto all = std::move(running_);
    running_.clear();
    for (const auto& running : all) {
        running->stopped = true;
        if (!running->resuming) running->Release();
    }
}

bool RoutineSet::IsRunning(int id) const {
    return std::any_of(running_.begin(), running_.end(), [&](const auto& r) { return r->id == id; });
}

void RoutineSet::Step(const RoutineClock& now, const Handle<Object>& owner, const ErrorReport& report) {
    // A routine may start or stop others while it runs; step the ones that were running when the step began.
    const auto snapshot = running_;
    for (const auto& running : snapshot) {
        // A routine may have been stopped earlier in this pass, or be executing further up the
        // call stack if it led to this Step; resuming it again would be undefined behaviour.
        if (running->stopped || running->resuming) continue;
        if (!Advance(*running, now, owner, report)) return;
        if (running->stack.empty()) Forget(running->id);
    }
}

bool RoutineSet::Advance(Running& routine, const RoutineClock& now, const Handle<Object>& owner,
                         const ErrorReport& report) {
    while (!routine.stack.empty() && !routine.stopped) {
        Routine::Frame top = routine.stack.back();
        if (!top.promise().wait.IsOver(now)) return true;
        top.promise().wait = RoutineWait{};
        routine.resuming = true;
        top.resume();
        routine.resuming = false;
        // Copied out because Release destroys the promise that holds it.
        const std::exception_ptr error = top.promise().error;
        if (!owner) {
            // The routine destroyed its own component; the component's routine set is gone with it.
            routine.Release();
            if (error) report(error, nullptr);
            return false;
        }
        // An error in a nested routine ends the whole stack; it is not rethrown into the awaiting
        // routine, so a try block around its co_await does not catch it.
        if (routine.stopped || error) {
            routine.Release();
            if (error) report(error, owner.get());
            // The report itself may destroy the owner, so the handle is tested again.
            return static_cast<bool>(owner);
        }
        if (top.done()) {
            // The final suspend leaves a finished frame allocated, so it has to be destroyed by
            // hand.
            top.destroy();
            routine.stack.pop_back();
            continue;  // the awaiting routine goes on at once
        }
        // The exchange clears child so that the same frame is not pushed twice. The new frame has
        // no wait yet, so the next turn of the loop runs it at once.
        if (Routine::Frame child = std::exchange(top.promise().child, {})) routine.stack.push_back(child);
    }
    return true;
}

void RoutineSet::Forget(int id) {
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [&](const auto& r) { return r->id == id; }),
        running_.end());
}

}  // namespace engine
