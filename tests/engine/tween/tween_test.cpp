/*
 * Checks the easing curves and the tweens that move a UI rect or type out a text. A tween starts
 * with one of the DO functions and is then advanced by the engine's frames. The fixture runs ten
 * frames a second, so the expected values follow from the number of frames, the duration and the
 * ease. The tests also cover the ways a tween ends: by completing, by being killed, or by losing
 * its target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, so OutBounce must stay its last value for every ease to be
    // covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 7.0f), 1.0f, 1e-5f);  // clamped
    }
    // At half time OutQuad gives 1 - 0.5 × 0.5 = 0.75 and InQuad gives 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots on the way
    // A NaN time counts as the start, so it cannot spread into the property being moved.
    EXPECT_EQ(Evaluate(Ease::OutQuad, std::nanf("")), 0.0f);
}

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        object = SceneObject::Create("Panel");
        rect = &RectOf(*object);
        rect->setAnchoredPosition({0, 0});
    }
    // Initialised before the constructor's body runs, so the engine exists when the body creates
    // the panel.
    Engine engine{FixedStepSettings(10)};  // 0.1 s per frame
    SceneObject* object = nullptr;
    UIRect* rect = nullptr;
};

TEST_F(TweenTest, AnchoredPositionEasesOutQuadByDefaultAndCompletesOnce) {
    int completions = 0;
    auto tween = DOAnchorPos(*rect, {100, -50}, 1.0f);
    tween->OnComplete([&] { ++completions; });
    EXPECT_EQ(tween->ease(), Ease::OutQuad);
    engine.RunFrames(5);  // half the time: three quarters of the way
    EXPECT_NEAR(rect->anchoredPosition().x, 75, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition().y, -37.5f, 0.01f);
    EXPECT_EQ(completions, 0);
    // These frames run half a second past the end, to show that the value stays on its target and
    // the callback is not repeated.
    engine.RunFrames(10);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, -50));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(TweenRunner::Of(engine).activeCount(), 0);

    // Linear, and killed half way: it stays there and never completes.
    auto back = DOAnchorPos(*rect, {0, 0}, 1.0f);
    back->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.RunFrames(5);
    back->Kill();
    engine.RunFrames(10);
    // Linear from 100 to 0 is at 50 after half the time, and the ten frames after Kill() leave it
    // there.
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 0.01f);
    EXPECT_EQ(completions, 1);

    // Killed with completion: at the end at once.
    DOAnchorPos(*rect, {10, 10}, 5.0f)->OnComplete([&] { ++completions; });
    engine.RunFrame();
    // The earlier tweens have ended, so one is counted. Only 0.1 s of its 5 s had passed, which
    // leaves the jump to (10, 10) to the kill.
    EXPECT_EQ(KillTweens(*rect, true), 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsQuietly) {
    int completions = 0;
    auto tween = DOAnchorPos(*rect, {100, 0}, 1.0f);
    tween->OnComplete([&] { ++completions; });
    engine.RunFrames(2);
    // The tween outlives its target. It must stop without touching the destroyed rect, and this
    // does not count as completing.
    Object::Destroy(object);
    engine.RunFrames(20);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completions, 0);
    // A zero duration jumps to the end on the first frame; a delay waits first.
    SceneObject* other = SceneObject::Create("Other");
    UIRect& otherRect = RectOf(*other);
    DOAnchorPos(otherRect, {7, 7}, 0.0f);
    engine.RunFrame();
    EXPECT_EQ(otherRect.anchoredPosition(), Vector2(7, 7));
    // Five frames use up the delay with no movement, and five more are half of the tween's second:
    // 7 goes to 3.5.
    DOAnchorPos(otherRect, {0, 0}, 1.0f)->SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(5);
    EXPECT_EQ(otherRect.anchoredPosition(), Vector2(7, 7));
    engine.RunFrames(5);
    EXPECT_NEAR(otherRect.anchoredPosition().x, 3.5f, 0.01f);
}

TEST_F(TweenTest, TypewriterTextKeepsTagsWholeAndScramblesNothing) {
    Text& text = *object->AddComponent<Text>();
    // Four visible characters in 0.4 s make one per frame. The tags take no time, and the closing
    // tag is present from the first character on, so every partial text is well formed. The fifth
    // frame is past the end and changes nothing.
    auto tween = DOText(text, "<color=#ff0000>\u4e2d\u6587</color>ab", 0.4f);
    tween->SetEase(Ease::Linear);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame();
        seen.push_back(text.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "<color=#ff0000>\u4e2d</color>", "<color=#ff0000>\u4e2d\u6587</color>",
                        "<color=#ff0000>\u4e2d\u6587</color>a", "<color=#ff0000>\u4e2d\u6587</color>ab",
                        "<color=#ff0000>\u4e2d\u6587</color>ab"}));
    // Without rich text the tag is typed like any text; killing stops the typing.
    auto plain = DOText(text, "<b>xy", 1.0f, false);
    plain->SetEase(Ease::Linear);
    engine.RunFrames(2);
    EXPECT_EQ(text.text(), "<");
    plain->Kill();
    engine.RunFrames(5);
    EXPECT_EQ(text.text(), "<");
}

}  // namespace
}  // namespace engine::testing
