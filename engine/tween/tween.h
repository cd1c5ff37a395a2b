#pragma once

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// A value that changes from where it is to a target over a duration, eased (out-quad unless told
// otherwise), stepped once per frame by the engine's tween runner. It ends by itself when its time is up
// (calling its completion), when killed, or when its target object is destroyed (silently).
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) { return ease_ = ease, *this; }
    Tween& SetDelay(float seconds) { return delay_ = seconds > 0.0f ? seconds : 0.0f, *this; }
    // Runs on unscaled time, unaffected by the time scale.
    Tween& SetIgnoreTimeScale(bool ignore) { return ignoreTimeScale_ = ignore, *this; }
    Tween& OnComplete(std::function<void()> callback) { return onComplete_ = std::move(callback), *this; }

    // Stops the tween where it is; with `complete`, jumps to its end and calls its completion first.
    void Kill(bool complete = false);
    bool IsActive() const { return active_; }
    bool IsComplete() const { return complete_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    Ease ease() const { return ease_; }
    const Object* target() const { return target_.get(); }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

    // One frame of `dt` seconds (the runner calls it).
    void Step(float dt);

  protected:
    Tween(Object& target, float duration);
    // Reads the start value, on the first step after the delay.
    virtual void Begin() = 0;
    // Shows the value at eased progress `t` (0 at the start, 1 at the end).
    virtual void Apply(float t) = 0;

  private:
    void Complete();

    Handle<Object> target_;
    float duration_;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool active_ = true;
    bool complete_ = false;
    std::function<void()> onComplete_;
};

}  // namespace engine
