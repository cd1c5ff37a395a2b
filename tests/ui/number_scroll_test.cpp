/*
 * Exercises a counter whose digits are wheels, each shown by moving the texture window of one raw
 * image up or down a strip. Counter() assembles the row of images, SetNumber() starts a roll or
 * jumps when the duration is 0, and frames run at a fixed 60 per second make each position
 * computable. The tests compare the window's y with the digit positions in the wheel class,
 * covering digit layout, the value cap, easing, interruption, paused time and growth of the row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"
#include "ui/number_scroll.h"

namespace orvane {
namespace {

using engine::SceneObject;
using Wheel = NumberScroll::Number;

// A counter of `digits` raw images side by side under one parent, ones digit on the right.
class NumberScrollTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60));

    // Index 0 is the rightmost image, at x = 0, and each later index sits 20 units further left,
    // so numImages runs from the ones digit upwards.
    NumberScroll& Counter(int digits, bool showEmptyZero = true, bool left = true) {
        SceneObject* row = SceneObject::Create("Row");
        std::vector<engine::Handle<engine::RawImage>> images;
        for (int i = 0; i < digits; ++i) {
            SceneObject* digit = SceneObject::Create("Digit");
            engine::RectOf(*digit).SetParent(&row->transform(), false);
            engine::RectOf(*digit).setAnchoredPosition({-20.0f * static_cast<float>(i), 0});
            images.emplace_back(digit->AddComponent<engine::RawImage>());
        }
        // Added inactive so the images are in place before the counter first initialises.
        SceneObject* holder = SceneObject::Create("Counter");
        holder->SetActive(false);
        auto* counter = holder->AddComponent<NumberScroll>();
        counter->numImages = images;
        counter->setShowEmptyZero(showEmptyZero);
        counter->Left = left;
        // The counter's fields must be set before this call, since activation is what lets it
        // initialise with them.
        holder->SetActive(true);
        return *counter;
    }
    // The y of the texture window is what the player sees of a wheel, so it reveals the drawn
    // digit independently of the counter's own bookkeeping.
    static float ShownY(const NumberScroll& counter, int position) {
        return counter.numImages[position]->uvRect().y;
    }
};

TEST_F(NumberScrollTest, DigitsFillFromTheOnesOrPackAtTheTop) {
    struct Case {
        int images;
        unsigned value;
        bool showEmptyZero;
        bool left;
        std::vector<int> digits;
    };
    // Digits are listed by image index, with -1 for a blank wheel. For 12 on four images, Left
    // puts 2 and 1 at indices 0 and 1; without it they move to indices 2 and 3. The spare wheels
    // show 0 or stay blank according to showEmptyZero, but a value of 0 still shows one digit.
    const Case cases[] = {
        {4, 12, true, true, {2, 1, 0, 0}},     {4, 12, false, true, {2, 1, -1, -1}},
        {4, 12, false, false, {-1, -1, 2, 1}}, {4, 12, true, false, {0, 0, 2, 1}},
        {3, 0, false, true, {0, -1, -1}},      {3, 907, false, false, {7, 0, 9}},
        {2, 5000, true, true, {9, 9}},  // capped at the largest showable value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " on " << c.images << " images");
        NumberScroll& counter = Counter(c.images, c.showEmptyZero, c.left);
        // A duration of 0 takes effect inside the call, so no frame has to run before the checks.
        counter.SetNumber(c.value, 0);
        EXPECT_TRUE(counter.IsComplete());
        EXPECT_EQ(counter.digits(), c.digits);
        for (int i = 0; i < c.images; ++i)
            EXPECT_FLOAT_EQ(ShownY(counter, i), Wheel::PositionOf(c.digits[i]));
    }
}

TEST_F(NumberScrollTest, LargestValueIsAllNinesAndNeverWraps) {
    EXPECT_EQ(Counter(3).maxValue(), 999u);
    // Nine nines still fit in 32 bits, whose limit is 4294967295; ten nines do not.
    EXPECT_EQ(Counter(9).maxValue(), 999999999u);
    // Ten or more wheels hold every unsigned value; the sum of nines would wrap past it.
    EXPECT_EQ(Counter(10).maxValue(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(Counter(12).maxValue(), std::numeric_limits<std::uint32_t>::max());
    // A counter without images accepts a number and simply has no digits to show.
    NumberScroll& none = Counter(0);
    none.SetNumber(5, 1);
    EXPECT_EQ(none.maxValue(), 0u);
    EXPECT_TRUE(none.digits().empty());
}

TEST_F(NumberScrollTest, StartsAtZeroAndRollsWithAnEaseOutOverFixedFrames) {
    NumberScroll& counter = Counter(2, false);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(ShownY(counter, 0), Wheel::YList[0]);
    EXPECT_FLOAT_EQ(ShownY(counter, 1), Wheel::Empty);
    // Jumping to 3 first gives the timed roll a known starting position.
    counter.SetNumber(3, 0);
    counter.SetNumber(7, 1.0f);  // the ones wheel runs down through 4, 5 and 6; the tens wheel stays blank
    EXPECT_FALSE(counter.IsComplete());
    struct Step {
        int frames;  // run so far
        float y;
    };
    // The expected curve is from + delta * sin(t * π / 2), with t the elapsed share of the second.
    // At t = 0.5 the sine is about 0.707, so the wheel has covered 71% of the way.
    const float from = Wheel::YList[3], delta = Wheel::YList[7] - Wheel::YList[3];
    const Step steps[] = {
        {15, from + delta * std::sin(0.25f * 1.5707964f)},
        {30, from + delta * std::sin(0.5f * 1.5707964f)},  // between 5 and 6: ease-out is past half way
        {45, from + delta * std::sin(0.75f * 1.5707964f)},
    };
    int run = 0;
    for (const Step& step : steps) {
        // Step frames are cumulative, so only the difference from the previous step is run: 15
        // each time.
        engine_->RunFrames(step.frames - run);
        run = step.frames;
        EXPECT_NEAR(ShownY(counter, 0), step.y, 1e-5) << step.frames;
        EXPECT_FLOAT_EQ(ShownY(counter, 1), Wheel::Empty);
    }
    // Positions fall as digits rise, so a smaller y means the wheel has already passed 5.
    EXPECT_LT(ShownY(counter, 0), Wheel::YList[5]);
    // Sixty float steps of 1/60 s fall just short of the second: the wheel lands on frame 61, and the
    // counter says so one frame later.
    engine_->RunFrames(60 - run);
    EXPECT_FALSE(counter.IsComplete());
    EXPECT_FALSE(counter.wheels()[0].isComplete);
    engine_->RunFrames(1);
    EXPECT_TRUE(counter.wheels()[0].isComplete);
    EXPECT_FLOAT_EQ(ShownY(counter, 0), Wheel::YList[7]);
    EXPECT_FALSE(counter.IsComplete());
    engine_->RunFrames(1);
    EXPECT_TRUE(counter.IsComplete());
}

TEST_F(NumberScrollTest, InterruptedRollContinuesFromWhereTheWheelIs) {
    NumberScroll& counter = Counter(1);
    engine_->RunFrames(1);
    counter.SetNumber(9, 1.0f);
    engine_->RunFrames(30);
    const float midway = ShownY(counter, 0);
    // Had the repeated call restarted the roll, the longer duration would show in the next check,
    // which expects 31 of the original 60 frames.
    counter.SetNumber(9, 5.0f);  // same target: the roll goes on unchanged
    engine_->RunFrames(1);
    EXPECT_NEAR(ShownY(counter, 0),
                Wheel::YList[0] + (Wheel::YList[9] - Wheel::YList[0]) * std::sin(31.0f / 60.0f * 1.5707964f),
                1e-5);
    counter.SetNumber(2, 1.0f);  // back up from the current place, not from 9
    const Wheel& wheel = counter.wheels()[0];
    // The new roll starts at the wheel's present y, so the picture does not jump when the target
    // changes.
    EXPECT_NEAR(wheel.fromY, ShownY(counter, 0), 1e-6);
    EXPECT_LT(wheel.fromY, midway);
    EXPECT_FLOAT_EQ(wheel.deltaY, Wheel::YList[2] - wheel.fromY);
}

TEST_F(NumberScrollTest, DisablingOrSyncingJumpsToTheEndAndScaledTimeCanPause) {
    NumberScroll& counter = Counter(2);
    engine_->RunFrames(1);
    counter.SetNumber(42, 1.0f);
    engine_->RunFrames(5);
    // Only 5 of the 60 frames have run, so the final digits can only come from the disabling
    // itself.
    counter.setEnabled(false);
    EXPECT_TRUE(counter.IsComplete());
    EXPECT_EQ(counter.digits(), (std::vector<int>{2, 4}));
    EXPECT_FLOAT_EQ(ShownY(counter, 1), Wheel::YList[4]);

    counter.setEnabled(true);
    // With this off, the roll follows scaled game time, which the next line stops.
    counter.useUnscale = false;
    engine::Time::setTimeScale(0.0f);
    counter.SetNumber(17, 1.0f);
    engine_->RunFrames(10);
    EXPECT_FLOAT_EQ(ShownY(counter, 0), Wheel::YList[2]);  // paused game time: no roll
    // The time scale is static, not part of the counter, so it is put back before the test ends.
    engine::Time::setTimeScale(1.0f);
    // No frame runs between this call and the checks: both wheels must reach 17 at once.
    counter.SyncNumber();
    EXPECT_FLOAT_EQ(ShownY(counter, 0), Wheel::YList[7]);
    EXPECT_FLOAT_EQ(ShownY(counter, 1), Wheel::YList[1]);
}

TEST_F(NumberScrollTest, ExpandingAddsDrivenDigitsAtTheFront) {
    NumberScroll& counter = Counter(2);
    engine_->RunFrames(1);
    // Two wheels cap the value at 99, and the stored number is the capped one. That is why 12345
    // has to be set again after the row has grown.
    counter.SetNumber(12345, 0);
    EXPECT_EQ(counter.number(), 99u);
    engine::Transform& row = *counter.numImages[0]->transform().parent();
    // Five digits are needed, so three images are added. They continue the existing 20-unit
    // spacing, which puts index 4 at x = -80.
    counter.ExpandArray(12345);
    ASSERT_EQ(counter.numImages.size(), 5u);
    EXPECT_EQ(counter.maxValue(), 99999u);
    EXPECT_EQ(row.childCount(), 5);
    EXPECT_EQ(&row.GetChild(0), &counter.numImages[4]->transform());  // the newest digit comes first
    EXPECT_EQ(counter.numImages[4]->rectTransform().anchoredPosition(), engine::Vector2(-80, 0));
    counter.SetNumber(12345, 0.5f);
    // Half a second is 30 frames; the extra 10 cover the few frames by which landing and
    // completion can lag.
    engine_->RunFrames(40);
    EXPECT_TRUE(counter.IsComplete());
    EXPECT_EQ(counter.digits(), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FLOAT_EQ(ShownY(counter, 4), Wheel::YList[1]);
    counter.ExpandArray(100);  // already large enough
    EXPECT_EQ(counter.numImages.size(), 5u);
}

}  // namespace
}  // namespace orvane
