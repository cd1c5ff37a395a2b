/*
 * Runs one tween through its life: Step uses up the delay, calls Begin once, then Apply with eased
 * progress, and ends in Complete. Kill can also end it, through the same Complete when asked to
 * finish.
 */
#include "engine/tween/tween.h"

#include <cmath>

namespace engine {

Tween::Tween(Object& target, float duration)
    : target_(&target), duration_(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f) {}

void Tween::Step(float dt) {
    if (!active_) return;
    if (!target_) {
        active_ = false;  // the target went away: nothing to show, nobody to tell
        return;
    }
    // Written as a negation so that NaN is refused along with zero and negative steps. A
    // zero-length tween may still finish on a zero step.
    if (!(dt > 0.0f) && duration_ > 0.0f) return;
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > 0.0f) return;
        // Time beyond the delay counts: 0.1 left and a step of 0.25 start the tween 0.15 in.
        dt = -delay_;
        delay_ = 0.0f;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    elapsed_ += dt;
    if (duration_ <= 0.0f || elapsed_ >= duration_) {
        Complete();
        return;
    }
    Apply(Evaluate(ease_, elapsed_ / duration_));
}

void Tween::Complete() {
    // Kill can get here during the delay, before the start value was read.
    if (!started_) {
        started_ = true;
        Begin();
    }
    elapsed_ = duration_;
    Apply(1.0f);
    active_ = false;
    complete_ = true;
    if (onComplete_) {
        // Moved out and called last, so it runs once and finds the tween already ended.
        auto callback = std::move(onComplete_);
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete && target_) {
        Complete();
        return;
    }
    active_ = false;
}

}  // namespace engine
