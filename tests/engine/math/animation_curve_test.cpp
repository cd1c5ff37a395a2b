/*
 * Checks keyframe curves: the value between keys, the behaviour outside them, and the editing of
 * the key list. The expected values follow from cubic Hermite interpolation, where a segment uses
 * the outgoing slope of its left key and the incoming slope of its right key. Editing must keep
 * the keys sorted by time with no two at the same time, which evaluation depends on to find its
 * segment.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegments) {
    struct Case {
        AnimationCurve curve;
        float time, value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The default curve of a tween: slopes of 1 at both ends make it the identity.
    const AnimationCurve tween({{0, 0, 0, 1}, {1, 1, 1, 0}});
    // Keys are written as time, value, incoming slope, outgoing slope. EaseInOut has flat ends, so
    // at 0.25 it gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Slopes of 2 and -2 between two zeros
    // give 0.25 + 0.25 = 0.5 in the middle. An infinite slope makes a step: the value stays 1
    // until the next key's time, where it jumps to 5. A curve without keys yields 0.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        {AnimationCurve::Linear(0, 0, 1, 10), -1, 0},
        {AnimationCurve::Linear(0, 0, 1, 10), 2, 10},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {AnimationCurve::EaseInOut(2, 10, 4, 20), 3, 15},
        {tween, 0.3f, 0.3f},
        {tween, 0.8f, 0.8f},
        {AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}}), 0.5f, 0.5f},
        {AnimationCurve({{0, 1, 0, inf}, {1, 5}}), 0.9f, 1},
        {AnimationCurve({{0, 1, 0, inf}, {1, 5}}), 1, 5},
        {AnimationCurve::Constant(0, 1, 7), 0.5f, 7},
        {AnimationCurve({{3, 4}}), 100, 4},
        {AnimationCurve(), 0.5f, 0},
        // Keys given out of order are sorted.
        {AnimationCurve({{1, 10, 10, 10}, {0, 0, 10, 10}}), 0.5f, 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;
    // The keys span 0 to 2. Looping moves -0.5 to 1.5; ping-pong reflects 2.5 back to 1.5 and,
    // with a full period of 4, treats 5 as 1.
    EXPECT_NEAR(curve.Evaluate(-0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(5.0f), 1.0f, 1e-5f);
    curve.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(curve.Evaluate(3.0f), 1.0f, 1e-5f);
    curve.postWrapMode = WrapMode::Clamp;
    EXPECT_NEAR(curve.Evaluate(30.0f), 2.0f, 1e-5f);
}

TEST(AnimationCurveTest, EditingKeysKeepsTimeOrder) {
    AnimationCurve curve;
    // The result is the index at which the key ends up, so adding time 0 after time 1 gives 0
    // again.
    EXPECT_EQ(curve.AddKey({1, 10}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({2, 20}), 2);
    // A second key at time 1 is refused with -1, and the value 10 already there survives.
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f);
    // Moving the key from time 0 to time 3 takes it past the other two, so its index changes from
    // 0 to 2.
    EXPECT_EQ(curve.MoveKey(0, {3, 30}), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    // Time 2 is taken, so the move fails and key 0 stays as it was.
    EXPECT_EQ(curve.MoveKey(0, {2, 5}), -1);
    EXPECT_EQ(curve[0].value, 10.0f);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.keys(), (std::vector<Keyframe>{{1, 10}, {3, 30}}));
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
    EXPECT_THROW(curve.MoveKey(5, {}), std::out_of_range);
    // Of several keys at one time, setKeys keeps the first.
    curve.setKeys({{0, 1}, {0, 2}});
    EXPECT_EQ(curve.keys(), std::vector<Keyframe>{Keyframe(0, 1)});
}

}  // namespace
}  // namespace engine
