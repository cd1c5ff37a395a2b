/*
 * Moves a factor between 0 and 1 over time and passes the shaped value to `OnUpdate`. `Step` adds
 * the frame's share of `amountPerDelta_`, whose sign is the direction of play, then wraps,
 * reflects or finishes according to the style. `Sample` applies the easing and then the curve.
 * `Finish` samples the end value and switches the tweener off before `NotifyFinished` runs the
 * listeners, so a listener that plays it again is not undone.
 */
#include "ui/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "ui/ui_types.h"

namespace orvane {

namespace {

// The easing's angles as 32-bit floats, so that every device computes the same curve.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Four pieces of one parabola, each shifted to its own low point, ending at 1. For x = 0.5 the
// second piece applies: 7.5625 × 0.045454² + 0.75, about 0.766.
float Bounce(float x) {
    if (x < 0.363636f) return 7.5625f * x * x;
    if (x < 0.727272f) {
        x -= 0.545454f;
        return 7.5625f * x * x + 0.75f;
    }
    if (x < 0.90909f) {
        x -= 0.818181f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.954545f;
    return 7.5625f * x * x + 0.984375f;
}

// Zero counts as forward, so a rate built from this sign always has a direction.
float SignOf(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

UITweener::UITweener() {
    RegisterUITypes();
}

engine::AnimationCurve UITweener::DefaultCurve() {
    return engine::AnimationCurve(
        {engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)});
}

float UITweener::Ease(Method method, bool steeperCurves, float factor) {
    float v = engine::Mathf::Clamp01(factor);
    switch (method) {
        case Method::EaseIn:
            v = 1.0f - std::sin(kHalfPi * (1.0f - v));
            if (steeperCurves) v *= v;
            break;
        case Method::EaseOut:
            v = std::sin(kHalfPi * v);
            if (steeperCurves) {
                v = 1.0f - v;
                v = 1.0f - v * v;
            }
            break;
        case Method::EaseInOut:
            v = v - std::sin(v * kTwoPi) / kTwoPi;
            if (steeperCurves) {
                // Stretches to -1..1, squares the distance from the nearer end and maps back. A
                // factor of 0.25 eases to about 0.091 and comes out here as about 0.017.
                v = v * 2.0f - 1.0f;
                const float sign = SignOf(v);
                v = 1.0f - std::abs(v);
                v = 1.0f - v * v;
                v = sign * v * 0.5f + 0.5f;
            }
            break;
        case Method::BounceIn:
            v = Bounce(v);
            break;
        case Method::BounceOut:
            // The same bounce turned end for end: 0.5 gives about 1 - 0.766 = 0.234.
            v = 1.0f - Bounce(1.0f - v);
            break;
        case Method::Linear:
        default:
            break;
    }
    return v;
}

// Works out the rate again only when `duration` has changed, keeping its sign so that a new
// duration does not reverse the play. A duration of 0.5 gives 2 per second; zero or less gives
// 1000. Read the rate through here wherever the duration may have changed.
float UITweener::amountPerDelta() {
    if (duration != duration_) {
        duration_ = duration;
        const float magnitude = std::abs(duration > 0.0f ? 1.0f / duration : 1000.0f);
        amountPerDelta_ = magnitude * SignOf(amountPerDelta_);
    }
    return amountPerDelta_;
}

void UITweener::setTweenFactor(float factor) {
    factor_ = engine::Mathf::Clamp01(factor);
}

// Continues from the current factor rather than from an end, and steps at once so the change shows
// without waiting for the next frame.
void UITweener::Play(bool forward) {
    const float magnitude = std::abs(amountPerDelta());
    amountPerDelta_ = forward ? magnitude : -magnitude;
    setEnabled(true);
    Step();
}

// The beginning depends on the direction: factor 1 when playing in reverse. Clearing `started_`
// makes the next step count `delay` afresh.
void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Toggle() {
    // At factor 0 there is nothing to reverse into, so it goes forward; anywhere else it turns
    // round.
    amountPerDelta_ = factor_ > 0.0f ? -amountPerDelta() : std::abs(amountPerDelta());
    setEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    float v = Ease(method, steeperCurves, factor);
    if (animationCurve.length() > 0) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

std::shared_ptr<EventDelegate> UITweener::SetOnFinished(EventDelegate::Callback callback) {
    return EventDelegate::Set(&onFinished, std::move(callback));
}

std::shared_ptr<EventDelegate> UITweener::AddOnFinished(EventDelegate::Callback callback) {
    return EventDelegate::Add(&onFinished, std::move(callback));
}

void UITweener::RemoveOnFinished(const EventDelegate& element) {
    const auto equal = [&](const std::shared_ptr<EventDelegate>& e) { return e && *e == element; };
    if (auto found = std::find_if(onFinished.begin(), onFinished.end(), equal); found != onFinished.end())
        onFinished.erase(found);
    // While listeners run, they are in this list rather than in `onFinished`; one left here would
    // be put back after the run.
    if (running_) {
        if (auto found = std::find_if(running_->begin(), running_->end(), equal); found != running_->end())
            running_->erase(found);
    }
}

void UITweener::LogUnableToAdd(const std::type_info& type, engine::SceneObject& object) {
    engine::Log::Error("Unable to add " + engine::TypeRegistry::Instance().NameOf(type), &object);
}

void UITweener::Prepare(float runDuration) {
    started_ = false;
    duration = runDuration;
    factor_ = 0.0f;
    // Needs the new `duration` set above, and drops any reverse direction left by an earlier run.
    amountPerDelta_ = std::abs(amountPerDelta());
    style = Style::Once;
    animationCurve = DefaultCurve();
    eventReceiver = nullptr;
    callWhenFinished.clear();
    setEnabled(true);
}

// Shows the end value without going through `Finish`, so the finish listeners are not called from
// here.
void UITweener::EndAtOnceWhenInstant(float runDuration) {
    if (runDuration > 0.0f) return;
    Sample(1.0f, true);
    setEnabled(false);
}

void UITweener::Step() {
    float delta = ignoreTimeScale ? engine::Time::unscaledFrameTime() : engine::Time::frameTime();
    const float time = ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
    // A frame's time counts once, however many steps it sees (its first frame's start step and frame step,
    // a Play from a listener): otherwise a tween would run ahead of the clock.
    const int frame = engine::Time::frameCount();
    if (frame == steppedFrame_) delta = 0.0f;
    steppedFrame_ = frame;

    if (!started_) {
        started_ = true;
        startTime_ = time + delay;
    }
    if (time < startTime_) return;

    // With no duration the run is over in its first step, whatever the length of the frame.
    factor_ += duration == 0.0f ? SignOf(amountPerDelta()) : amountPerDelta() * delta;

    if (style == Style::Loop) {
        // Both ways: a loop played in reverse wraps too, rather than stick at its start.
        if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1.0f) {
            // Reflects the overshoot: 1.25 becomes 0.75, now moving down.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }

    // The bounds are strict because a run starts exactly on 0 or 1 and must not end in its first
    // step. A factor landing exactly on the end finishes at the next step that moves it.
    if (style == Style::Once && (duration == 0.0f || factor_ > 1.0f || factor_ < 0.0f)) {
        Finish();
    } else {
        Sample(factor_, false);
    }
}

void UITweener::Finish() {
    factor_ = engine::Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // The exact comparisons work because the factor was just clamped.
    if (duration == 0.0f || (factor_ == 1.0f && amountPerDelta_ > 0.0f) ||
        (factor_ == 0.0f && amountPerDelta_ < 0.0f)) {
        setEnabled(false);
    }
    // `current_` is shared between tweeners: one that finishes while another is notifying does not
    // call its own listeners.
    if (current_ == nullptr) NotifyFinished();
}

void UITweener::NotifyFinished() {
    const engine::Handle<UITweener> self(this);
    // The listeners run from a list of their own, so that what they add to `onFinished` is kept apart; it
    // lives here rather than in the tweener, which a listener may destroy.
    EventDelegate::List running = std::move(onFinished);
    onFinished = {};
    current_ = this;
    running_ = &running;
    // Clears `current_` on every way out, including a throw; it touches no member of the tweener,
    // which may be gone by then.
    struct Restore {
        ~Restore() { current_ = nullptr; }
    } restore;
    try {
        EventDelegate::Execute(&running);
    } catch (...) {
        // A throwing listener must not cost the others their registration, so the list is restored
        // before the error goes on.
        if (self) {
            running_ = nullptr;
            for (const std::shared_ptr<EventDelegate>& element : running)
                EventDelegate::Add(&onFinished, element);
        }
        throw;
    }
    if (!self) return;  // a listener destroyed this tweener
    running_ = nullptr;
    // Listeners added during the run stay; those that were there come back after them, once each.
    for (const std::shared_ptr<EventDelegate>& element : running) {
        if (element) EventDelegate::Add(&onFinished, element);
    }
    if (eventReceiver && !callWhenFinished.empty()) {
        eventReceiver->DeliverMessage(callWhenFinished, std::any(this), false);
    }
}

}  // namespace orvane
