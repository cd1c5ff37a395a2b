#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/animation_curve.h"
#include "ui/event_delegate.h"

namespace orvane {

// A component that animates one property of its object from a start to an end value over `duration`
// seconds, after `delay`, eased by `method` and then by `animationCurve`, and played once, looping or back
// and forth. A run played once disables the tweener at its end and notifies the finish listeners and the
// finish message. The concrete tweeners say what they animate.
class UITweener : public engine::Component {
  public:
    enum class Method : int {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        BounceIn = 4,
        BounceOut = 5
    };
    enum class Style : int { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction : int { Reverse = -1, Toggle = 0, Forward = 1 };

    UITweener();

    // The tweener whose finish listeners are running now, or null: listeners read it to learn who finished,
    // and a tweener finishing meanwhile does not notify its own listeners inside another's.
    static UITweener* current() { return current_; }

    // The straight line from (0, 0) to (1, 1) that a new tweener's curve starts as.
    static engine::AnimationCurve DefaultCurve();
    // The easing of a factor 0..1 (clamped first), before the curve.
    static float Ease(Method method, bool steeperCurves, float factor);

    Method method = Method::Linear;
    Style style = Style::Once;
    // Applied after the easing; a curve without keys is no curve.
    engine::AnimationCurve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    bool steeperCurves = false;
    int tweenGroup = 0;
    EventDelegate::List onFinished;
    engine::Handle<engine::SceneObject> eventReceiver;
    // The message sent to `eventReceiver`, with this tweener as its argument, when a run finishes.
    std::string callWhenFinished;

    // Factor change per second, signed by the direction of play.
    float amountPerDelta();
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor);
    Direction direction() { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    // Plays toward the end (or the start), enables the tweener and steps it at once.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to where the current direction starts, with the delay to wait again.
    void ResetToBeginning();
    // Turns the direction around (forward when at the start) and enables the tweener.
    void Toggle();
    // Applies the factor (clamped to 0..1), eased and curved.
    void Sample(float factor, bool isFinished);

    std::shared_ptr<EventDelegate> SetOnFinished(EventDelegate::Callback callback);
    std::shared_ptr<EventDelegate> AddOnFinished(EventDelegate::Callback callback);
    void RemoveOnFinished(const EventDelegate& element);

    // The tweener of type T on the object, ready to run for `duration` once, from its start: the one in group
    // 0 when the first one found belongs to another group, or a new one. Null, with an error logged, when
    // none can be added.
    template <class T>
    static T* Begin(engine::SceneObject& object, float duration);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

  protected:
    // Applies an eased factor to the property.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void OnStart() override { Step(); }
    void OnFrame() override { Step(); }
    void OnDisabled() override { started_ = false; }

    // The common end of every concrete Begin: from the current value to `target`, or there at once when
    // `duration` is not positive.
    template <class T, class V>
    static T* BeginTo(engine::SceneObject& object, float duration, V target);

    // A run of no duration is over before it starts: the end value, and the tweener off.
    void EndAtOnceWhenInstant(float runDuration);

  private:
    static void LogUnableToAdd(const std::type_info& type, engine::SceneObject& object);
    // One step of play: the frame's time (once per frame), the play style, and the finish of a single run.
    void Step();
    void Finish();
    void NotifyFinished();
    void Prepare(float runDuration);

    static inline UITweener* current_ = nullptr;

    bool started_ = false;
    float startTime_ = 0.0f;
    float duration_ = 0.0f;  // the duration amountPerDelta_ was worked out for
    float amountPerDelta_ = 1000.0f;
    float factor_ = 0.0f;
    int steppedFrame_ = -1;
    EventDelegate::List* running_ = nullptr;  // the finish listeners being run, while they run
};

template <class T>
T* UITweener::Begin(engine::SceneObject& object, float duration) {
    T* tweener = object.GetComponent<T>();
    if (tweener && tweener->tweenGroup != 0) {
        tweener = nullptr;
        for (T* candidate : object.GetComponents<T>()) {
            if (candidate->tweenGroup == 0) {
                tweener = candidate;
                break;
            }
        }
    }
    if (!tweener) {
        try {
            tweener = object.template AddComponent<T>();
        } catch (const engine::Error&) {
            tweener = nullptr;
        }
        if (!tweener) {
            LogUnableToAdd(typeid(T), object);
            return nullptr;
        }
    }
    tweener->Prepare(duration);
    return tweener;
}

template <class T, class V>
T* UITweener::BeginTo(engine::SceneObject& object, float duration, V target) {
    T* tweener = Begin<T>(object, duration);
    if (!tweener) return nullptr;
    tweener->from = tweener->value();
    tweener->to = target;
    tweener->EndAtOnceWhenInstant(duration);
    return tweener;
}

}  // namespace orvane
