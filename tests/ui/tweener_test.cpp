/*
 * Steps tweeners through a fixed-step engine and checks their progress to the frame, along with
 * the callback lists they notify. Many tests build a ProbeTweener, move it by running frames or by
 * calling Play(), and read either its raw progress, tweenFactor(), or the eased values that reach
 * OnUpdate(). Play() takes a step at once, so a tween without duration ends before the call
 * returns. Listeners run inside the finishing step, and here they add, remove, destroy and throw.
 * The Begin() tests use real tweens on scene objects.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "ui/event_delegate.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_fov.h"
#include "ui/tween_height.h"
#include "ui/tween_ortho_size.h"
#include "ui/tween_position.h"
#include "ui/tween_rotation.h"
#include "ui/tween_scale.h"
#include "ui/tween_transform.h"
#include "ui/tween_volume.h"
#include "ui/tween_width.h"

namespace orvane {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using Method = UITweener::Method;
using Style = UITweener::Style;

// Records every factor it is given, and whether the run finished with it.
class ProbeTweener : public UITweener {
  public:
    std::vector<float> factors;
    int finishedSamples = 0;

  protected:
    void OnUpdate(float factor, bool isFinished) override {
        factors.push_back(factor);
        finishedSamples += isFinished;
    }
};

// Four frames a second: every step is a quarter, exact in binary, so turning points land on frames.
class TweenerTest : public ::testing::Test {
  protected:
    // Makes a new object for each call, so two probes in one test are independent. With the
    // default duration of one second a frame adds 0.25 to the factor. The reference ends with its
    // object or with engine_, so fetch a new one after replacing the engine.
    ProbeTweener& Probe(float duration = 1.0f) {
        auto* probe = SceneObject::Create("Probe")->AddComponent<ProbeTweener>();
        probe->duration = duration;
        return *probe;
    }

    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(4));
};

TEST(TweenerEasingTest, EasingValuesAtKnownFactors) {
    struct Case {
        Method method;
        bool steeper;
        float factor;
        float expected;
    };
    // The last bounce arc taken at factor 1: 0.045455 squared times 7.5625 is about 0.0156253, and
    // adding 0.984375 gives about 1.0000003.
    const float bounceAtOne = 7.5625f * (1.0f - 0.954545f) * (1.0f - 0.954545f) + 0.984375f;
    // Steeper EaseIn squares the plain result, 0.2929 to 0.0858, and steeper EaseOut mirrors that
    // to 0.9142. EaseInOut at 0.25 is 0.25 - 0.1592 = 0.0908; its steeper form is twice the square
    // of that, 0.0165, and 0.75 mirrors it to 0.9835. BounceOut is one minus BounceIn at the
    // opposite factor, so 0.8 uses the arc for 0.2: 1 - 0.3025 = 0.6975.
    for (const Case& c : {
             Case{Method::Linear, false, 0.25f, 0.25f},
             Case{Method::Linear, false, 1.5f, 1.0f},  // factors are clamped first
             Case{Method::Linear, false, -0.5f, 0.0f},
             Case{Method::EaseIn, false, 0.5f, 0.29289323f},
             Case{Method::EaseIn, true, 0.5f, 0.29289323f * 0.29289323f},
             Case{Method::EaseOut, false, 0.5f, 0.70710677f},
             Case{Method::EaseOut, true, 0.5f, 1.0f - 0.29289323f * 0.29289323f},
             Case{Method::EaseInOut, false, 0.5f, 0.5f},
             Case{Method::EaseInOut, false, 0.25f, 0.25f - 1.0f / 6.2831855f},
             Case{Method::EaseInOut, true, 0.25f, 0.016505659f},  // sharpened after the sine
             Case{Method::EaseInOut, true, 0.75f, 0.98349434f},
             Case{Method::EaseInOut, true, 0.5f, 0.5f},
             Case{Method::BounceIn, false, 1.0f, bounceAtOne},
             Case{Method::BounceIn, false, 0.2f, 7.5625f * 0.2f * 0.2f},
             Case{Method::BounceIn, false, 0.6f, 7.5625f * (0.6f - 0.545454f) * (0.6f - 0.545454f) + 0.75f},
             Case{Method::BounceIn, false, 0.8f, 7.5625f * (0.8f - 0.818181f) * (0.8f - 0.818181f) + 0.9375f},
             Case{Method::BounceOut, false, 0.8f, 1.0f - 7.5625f * 0.2f * 0.2f},
             Case{Method::BounceOut, false, 0.0f, 1.0f - bounceAtOne},
         }) {
        // The tolerance is smaller than the overshoot of about 3e-7, so a bounce cut off at
        // exactly 1 would fail here.
        EXPECT_NEAR(UITweener::Ease(c.method, c.steeper, c.factor), c.expected, 2e-7f)
            << static_cast<int>(c.method) << (c.steeper ? " steeper" : "") << " at " << c.factor;
    }
    EXPECT_GT(bounceAtOne, 1.0f);  // the last bounce overshoots its end a little
}

TEST_F(TweenerTest, SampleEasesThenAppliesTheCurve) {
    ProbeTweener& probe = Probe();
    probe.method = Method::EaseInOut;
    probe.Sample(0.5f, false);  // the default curve is the straight line
    probe.method = Method::BounceIn;
    probe.Sample(1.0f, false);  // ... and holds its end beyond 1
    probe.animationCurve = engine::AnimationCurve();
    probe.Sample(1.0f, false);  // no keys: no curve, so the overshoot shows
    probe.method = Method::Linear;
    // A falling curve from 1 to 0 tells the curve's output from its input: 0.25 comes out as 0.75.
    probe.animationCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    probe.Sample(0.25f, true);
    ASSERT_EQ(probe.factors.size(), 4u);
    EXPECT_NEAR(probe.factors[0], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(probe.factors[1], 1.0f);
    EXPECT_GT(probe.factors[2], 1.0f);
    EXPECT_NEAR(probe.factors[3], 0.75f, 1e-6f);
    EXPECT_EQ(probe.finishedSamples, 1);
}

TEST_F(TweenerTest, PlayStylesAtTheirTurningPoints) {
    struct Case {
        const char* name;
        Style style;
        bool forward;
        int frames;
        float factor;
        UITweener::Direction direction;
        bool enabled;
    };
    using D = UITweener::Direction;
    // From 0, four steps of 0.25 give exactly 1, which is not past the end, so a Once tween is
    // still enabled; the fifth step gives 1.25, is cut to 1 and disables it. Loop keeps the rest,
    // 1.25 - 1 = 0.25. PingPong reflects it, 1 - 0.25 = 0.75, reaches 0 at frame 8 without
    // turning, and at frame 9 turns -0.25 into 0.25.
    for (const Case& c : {
             Case{"once, at its end but not past it", Style::Once, true, 4, 1.0f, D::Forward, true},
             Case{"once, past its end", Style::Once, true, 5, 1.0f, D::Forward, false},
             Case{"once in reverse, past its start", Style::Once, false, 5, 0.0f, D::Reverse, false},
             Case{"loop wraps past 1", Style::Loop, true, 5, 0.25f, D::Forward, true},
             Case{"loop in reverse wraps below 0", Style::Loop, false, 2, 0.5f, D::Reverse, true},
             Case{"ping-pong turns at 1.25 into 0.75", Style::PingPong, true, 5, 0.75f, D::Reverse, true},
             Case{"ping-pong reaches 0 going back", Style::PingPong, true, 8, 0.0f, D::Reverse, true},
             Case{"ping-pong turns at -0.25 into 0.25", Style::PingPong, true, 9, 0.25f, D::Forward, true},
         }) {
        SCOPED_TRACE(c.name);
        // Destroys the old engine first. The assignment alone would build the new one while the
        // old one still exists.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(4));
        ProbeTweener& probe = Probe();
        probe.style = c.style;
        if (!c.forward) {
            // PlayReverse() goes on from the current factor, so a full reverse run has to be put
            // at 1 by hand; a new tweener stands at 0.
            probe.setTweenFactor(1.0f);
            probe.PlayReverse();  // before the first frame: no time has passed yet
        }
        engine_->RunFrames(c.frames);
        EXPECT_FLOAT_EQ(probe.tweenFactor(), c.factor);
        EXPECT_EQ(probe.direction(), c.direction);
        EXPECT_EQ(probe.enabled(), c.enabled);
    }
}

// The first frame offers two chances to step. If both counted the same time, the factor would be
// 0.5 after one frame instead of 0.25.
TEST_F(TweenerTest, EachFrameCountsOnceFromTheFirstFrame) {
    ProbeTweener& probe = Probe();
    engine_->RunFrames(1);  // the start step and the frame step of one frame
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.25f);
    probe.Play(true);  // again within the same frame's time
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.25f);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.5f);
}

TEST_F(TweenerTest, DelayWaitsAgainAfterEachEnabling) {
    ProbeTweener& probe = Probe();
    probe.delay = 0.5f;
    engine_->RunFrames(2);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.0f);
    EXPECT_TRUE(probe.factors.empty());  // nothing sampled while waiting
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.25f);
    probe.setEnabled(false);
    // Switching off and on starts the wait of two frames afresh but keeps the factor: it stays at
    // 0.25 and then moves on by one step, without catching up on the time spent waiting.
    probe.setEnabled(true);
    engine_->RunFrames(2);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.25f);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.5f);
}

TEST_F(TweenerTest, NoDurationFinishesInTheFirstStepAtItsEnd) {
    for (bool forward : {true, false}) {
        ProbeTweener& probe = Probe(0.0f);
        int finished = 0;
        probe.AddOnFinished([&] { ++finished; });
        if (!forward) probe.setTweenFactor(1.0f);
        probe.Play(forward);  // before any frame: a step in which no time passes
        EXPECT_FLOAT_EQ(probe.tweenFactor(), forward ? 1.0f : 0.0f);
        EXPECT_EQ(probe.finishedSamples, 1);
        EXPECT_FALSE(probe.enabled());
        EXPECT_EQ(finished, 1);
        engine_->RunFrames(2);
        EXPECT_EQ(finished, 1);
        // The listener holds a reference to this pass's `finished`, so the tweener has to go
        // before that variable does.
        SceneObject::DestroyNow(&probe.sceneObject());
    }
}

TEST_F(TweenerTest, FinishNotifiesListenersOnceThenTheReceiver) {
    ProbeTweener& probe = Probe();
    SceneObject* receiver = SceneObject::Create("Receiver");
    auto* recorder = receiver->AddComponent<engine::testing::Recorder>();
    std::vector<std::string> calls;
    const UITweener* messaged = nullptr;
    recorder->RegisterTypedMethod<UITweener*>(
        "OnTweenDone", std::function<void(UITweener* const&)>([&](UITweener* const& t) {
            messaged = t;
            calls.push_back("message");
        }));
    probe.eventReceiver = receiver;
    probe.callWhenFinished = "OnTweenDone";
    probe.AddOnFinished([&] {
        // current() names the finishing tweener while its listeners run; once the frames below are
        // over it is null again.
        EXPECT_EQ(UITweener::current(), &probe);
        calls.push_back("first");
    });
    // A listener that adds itself again while the list runs ends up in it once.
    EventDelegate::Callback again;
    // Declared before it is assigned because the lambda refers to `again` itself; by the time it
    // runs, it finds the completed callback there.
    again = EventDelegate::Callback([&] {
        calls.push_back("again");
        probe.AddOnFinished(again);
    });
    probe.AddOnFinished(again);
    // A listener that removes itself is gone afterwards.
    std::shared_ptr<EventDelegate> once;
    // RemoveOnFinished() needs the element that AddOnFinished() returns. The lambda reads `once`
    // only when it runs, and by then it is assigned.
    once = probe.AddOnFinished([&] {
        calls.push_back("once");
        probe.RemoveOnFinished(*once);
    });
    engine_->RunFrames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "again", "once", "message"}));
    EXPECT_EQ(messaged, &probe);
    EXPECT_EQ(UITweener::current(), nullptr);
    ASSERT_EQ(probe.onFinished.size(), 2u);
    EXPECT_TRUE(*probe.onFinished[0] == again);  // it re-added itself first; the original is not doubled

    calls.clear();
    // The finished run left the factor at 1 and the tweener disabled; resetting puts it back at 0
    // and PlayForward() enables it.
    probe.ResetToBeginning();
    probe.PlayForward();
    engine_->RunFrames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "first", "message"}));
}

TEST_F(TweenerTest, ATweenerFinishingInsideAnothersListenersDoesNotNotify) {
    ProbeTweener& outer = Probe();
    ProbeTweener& inner = Probe(0.0f);
    // Without this the inner tweener, having no duration, would finish and notify in the first
    // frame by itself.
    inner.setEnabled(false);
    int innerFinished = 0;
    inner.AddOnFinished([&] { ++innerFinished; });
    outer.AddOnFinished([&] { inner.Play(true); });
    engine_->RunFrames(6);
    EXPECT_EQ(inner.finishedSamples, 1);  // it did reach its end
    EXPECT_EQ(innerFinished, 0);
    inner.Play(true);
    EXPECT_EQ(innerFinished, 1);
}

TEST_F(TweenerTest, AListenerMayDestroyItsTweener) {
    ProbeTweener& probe = Probe(0.0f);
    // Taken beforehand: once the first listener has run, `probe` refers to a destroyed tweener and
    // must not be touched.
    SceneObject* object = &probe.sceneObject();
    int after = 0;
    probe.AddOnFinished([&] { SceneObject::DestroyNow(object); });
    probe.AddOnFinished([&] { ++after; });  // the list it runs from outlives the tweener
    probe.Play(true);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(UITweener::current(), nullptr);
    engine_->RunFrames(1);
}

TEST_F(TweenerTest, AFailingListenerLeavesOthersAbleToNotify) {
    ProbeTweener& first = Probe(0.0f);
    first.AddOnFinished([] { throw engine::InvalidOperationError("listener failed"); });
    // The exception passes out through Play(), yet current() has to be cleared on the way, and a
    // later tweener has to notify as usual rather than be treated as nested.
    EXPECT_THROW(first.Play(true), engine::InvalidOperationError);
    EXPECT_EQ(UITweener::current(), nullptr);
    EXPECT_EQ(first.onFinished.size(), 1u);  // still listening
    ProbeTweener& second = Probe(0.0f);
    int finished = 0;
    second.AddOnFinished([&] { ++finished; });
    second.Play(true);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, ToggleTurnsAroundOrStartsForward) {
    ProbeTweener& probe = Probe();
    probe.setEnabled(false);
    // A disabled tweener still at 0 is sent forward; one under way is turned round from where it
    // stands: 0.5 after two frames, then 0.25 one frame after turning.
    probe.Toggle();
    EXPECT_EQ(probe.direction(), UITweener::Direction::Forward);
    EXPECT_TRUE(probe.enabled());
    engine_->RunFrames(2);
    probe.Toggle();
    EXPECT_EQ(probe.direction(), UITweener::Direction::Reverse);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 0.25f);
    probe.ResetToBeginning();  // reverse starts at the end
    EXPECT_FLOAT_EQ(probe.tweenFactor(), 1.0f);
}

TEST_F(TweenerTest, ShortenedDurationChangesTheSpeedButKeepsTheDirection) {
    ProbeTweener& probe = Probe();
    probe.PlayReverse();
    probe.duration = 0.25f;
    // The amount is 1 / duration with the sign of the direction: 1 / 0.25 = 4, negative in
    // reverse. It follows the duration although that changed after PlayReverse().
    EXPECT_FLOAT_EQ(probe.amountPerDelta(), -4.0f);
    probe.duration = -1.0f;  // no positive duration: as fast as it goes
    EXPECT_FLOAT_EQ(probe.amountPerDelta(), -1000.0f);
}

TEST(EventDelegateTest, ListsKeepOneElementPerCallback) {
    struct Target {
        int calls = 0;
        void Hit() { ++calls; }
        void Other() {}
    } a, b;
    EventDelegate::List list;
    // Add() returns the shared element, so adding the same object and method again gives back the
    // same pointer and not a second entry.
    const auto first = EventDelegate::Add(&list, {&a, &Target::Hit});
    EXPECT_EQ(EventDelegate::Add(&list, {&a, &Target::Hit}), first);  // same method of the same object
    EventDelegate::Add(&list, {&b, &Target::Hit});
    EventDelegate::Add(&list, {&a, &Target::Other});
    EXPECT_EQ(list.size(), 3u);
    EventDelegate::Execute(&list);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(EventDelegate::Remove(&list, {&b, &Target::Hit}));
    EXPECT_FALSE(EventDelegate::Remove(&list, {&b, &Target::Hit}));

    const auto only = EventDelegate::Set(&list, {&b, &Target::Hit}, 3.0f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], only);
    EXPECT_FLOAT_EQ(only->shotInterval, 3.0f);
    EXPECT_EQ(EventDelegate::Set(nullptr, {&b, &Target::Hit}), nullptr);

    // Capturing starts here, so the warning checked below comes from Add() and not from the Set()
    // with a null list above.
    engine::LogCapture log;
    EXPECT_EQ(EventDelegate::Add(nullptr, {&a, &Target::Hit}), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Attempting to add a callback to a list that's null"));
}

TEST(EventDelegateTest, ShotIntervalLimitsRunsByRealTime) {
    engine::Engine engine(engine::testing::FixedStepSettings(60));
    int calls = 0;
    EventDelegate slow(EventDelegate::Callback([&] { ++calls; }));
    slow.shotInterval = 2.0f;
    EXPECT_TRUE(slow.Execute());
    EXPECT_FALSE(slow.Execute());  // two seconds have not passed
    EXPECT_EQ(calls, 1);

    EventDelegate quick(EventDelegate::Callback([&] { ++calls; }));
    quick.shotInterval = 0.02f;
    EXPECT_TRUE(quick.Execute());
    EXPECT_FALSE(quick.Execute());
    // No frames run here, so sleeping is what lets time pass: 40 ms is longer than the 20 ms
    // interval.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_TRUE(quick.Execute());
    EXPECT_EQ(calls, 3);

    EventDelegate empty;
    EXPECT_FALSE(empty.Execute());
}

TEST_F(TweenerTest, BeginReusesTheGroupZeroTweenerAndResetsIt) {
    SceneObject* object = SceneObject::Create("Panel");
    auto* grouped = object->AddComponent<TweenScale>();
    // Stands first on the object but in group 1, so taking the first TweenScale found would be
    // wrong.
    grouped->tweenGroup = 1;
    grouped->setEnabled(false);
    auto* free = object->AddComponent<TweenScale>();
    free->style = Style::PingPong;
    free->eventReceiver = object;
    free->callWhenFinished = "Done";
    free->animationCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
    free->setEnabled(false);
    object->transform().setLocalScale(Vector3(2, 2, 2));

    TweenScale* begun = TweenScale::Begin(*object, 0.5f, Vector3(4, 4, 4));
    EXPECT_EQ(begun, free);
    EXPECT_TRUE(begun->enabled());
    EXPECT_EQ(begun->style, Style::Once);
    EXPECT_FALSE(begun->eventReceiver);
    EXPECT_TRUE(begun->callWhenFinished.empty());
    EXPECT_EQ(begun->animationCurve.keys(), UITweener::DefaultCurve().keys());
    EXPECT_EQ(begun->from, Vector3(2, 2, 2));
    EXPECT_EQ(begun->to, Vector3(4, 4, 4));
    // Half a second is two frames, so one frame reaches the middle between 2 and 4.
    engine_->RunFrames(1);
    EXPECT_EQ(object->transform().localScale(), Vector3(3, 3, 3));

    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<TweenScale>()->tweenGroup = 2;
    TweenScale* added = TweenScale::Begin(*other, 0.0f, Vector3(5, 5, 5));  // none in group 0: a new one
    EXPECT_EQ(other->GetComponents<TweenScale>().size(), 2u);
    EXPECT_EQ(added->tweenGroup, 0);
    EXPECT_FALSE(added->enabled());  // no duration: there at once
    EXPECT_EQ(other->transform().localScale(), Vector3(5, 5, 5));
}

TEST_F(TweenerTest, BeginOnAnObjectBeingDestroyedLogsAndGivesNothing) {
    engine::LogCapture log;
    SceneObject* object = SceneObject::Create("Closing");
    TweenAlpha* begun = nullptr;
    // The callback runs while the object is being destroyed, when Begin() can no longer add the
    // component it needs.
    object->AddComponent<engine::testing::Recorder>()->onDestroyed = [&](engine::testing::Recorder& r) {
        begun = TweenAlpha::Begin(r.sceneObject(), 1.0f, 0.0f);
    };
    SceneObject::DestroyNow(object);
    EXPECT_EQ(begun, nullptr);
    // `begun` was null from the start, so this message is the proof that Begin() was called and
    // refused.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to add TweenAlpha"));
}

}  // namespace
}  // namespace orvane
