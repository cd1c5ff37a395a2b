#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_event_fixture.h"

namespace engine::testing {
namespace {

// A 100×100 vertical view at the screen's lower-left corner over a 100×400 content hung from its top.
class ScrollRectTest : public UIEventTest {
  protected:
    ScrollRectTest() {
        SceneObject& view = Box("View", {0, 0, 100, 100});
        scroll = view.AddComponent<ScrollRect>();
        SceneObject& contentObject = Box("Content", {0, 0, 100, 400}, &view);
        content = &RectOf(contentObject);
        content->SetAnchors({0, 1}, {1, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({0, 400});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setHorizontal(false);
    }
    float y() const { return content->anchoredPosition().y; }
    // Drags from (50, 10) up by `step` pixels per frame for `frames` frames, then lets go.
    void Fling(float step, int frames) {
        Vector2 p(50, 10);
        Down(p);
        for (int i = 0; i < frames; ++i)
            Move(p += Vector2(0, step));
        Up(p);
    }
    // Runs frames until the content rests; the highest position it reached meanwhile.
    float RunToRest(int maxFrames = 600) {
        float highest = y();
        for (int i = 0; i < maxFrames; ++i) {
            const float before = y();
            engine.RunFrame();
            highest = std::max(highest, y());
            if (y() == before && scroll->velocity().sqrMagnitude() == 0) break;
        }
        return highest;
    }

    ScrollRect* scroll = nullptr;
    UIRect* content = nullptr;
};

TEST_F(ScrollRectTest, AFlingGoesOnWithInertiaAndComesToRest) {
    Fling(4, 10);  // 40 units, at 240 units per second
    const float released = y();
    // The drag starts past the 10-pixel threshold, at the third move; the release frame coasts a little.
    EXPECT_GT(released, 28);
    EXPECT_LT(released, 33);
    EXPECT_GT(scroll->velocity().y, 100);
    engine.RunFrame();
    EXPECT_GT(y(), released);  // it keeps going
    RunToRest();
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    const float rest = y();
    EXPECT_GT(rest, released + 20);
    EXPECT_LT(rest, 300);  // slowed down before the end
    engine.RunFrames(10);
    EXPECT_EQ(y(), rest);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - rest / 300, 1e-4f);

    // Without inertia it stops where it is let go.
    scroll->setInertia(false);
    Fling(4, 10);
    const float stopped = y();
    engine.RunFrames(5);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, ElasticEndsBounceBackAndClampedEndsStop) {
    // Pulled down past the top, it gives less than the finger moved, and springs back when let go.
    Vector2 p(50, 90);
    Down(p);
    for (int i = 0; i < 8; ++i)
        Move(p -= Vector2(0, 10));
    EXPECT_LT(y(), -20);
    EXPECT_GT(y(), -70);  // 70 units of finger past the threshold
    Up(p);
    engine.RunFrame();
    EXPECT_LT(y(), 0);
    RunToRest();
    EXPECT_NEAR(y(), 0, 0.01f);

    // A fast fling toward the bottom overshoots the end and comes back to it.
    Fling(20, 6);
    const float highest = RunToRest();
    EXPECT_GT(highest, 300.5f);
    EXPECT_NEAR(y(), 300, 0.01f);

    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(y(), 0, 0.01f);
    Fling(20, 6);
    EXPECT_LE(RunToRest(), 300.0f);
    EXPECT_NEAR(y(), 300, 0.01f);
}

TEST_F(ScrollRectTest, ValueChangedListenersAndNormalizedPosition) {
    std::vector<float> seen;
    const auto token = scroll->onValueChanged().Add([&](Vector2 p) { seen.push_back(p.y); });
    engine.RunFrame();
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 150, 0.01f);
    engine.RunFrame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);

    scroll->setVelocity({0, 500});
    scroll->StopMovement();
    engine.RunFrame();
    EXPECT_EQ(seen.size(), 1u);  // stopped: no movement, no call

    scroll->onValueChanged().Remove(token);
    scroll->setVerticalNormalizedPosition(0);
    engine.RunFrame();
    EXPECT_EQ(seen.size(), 1u);
    int others = 0;
    scroll->onValueChanged().Add([&](Vector2) { ++others; });
    scroll->onValueChanged().Add([&](Vector2) { ++others; });
    scroll->onValueChanged().Clear();
    scroll->setVerticalNormalizedPosition(1);
    engine.RunFrame();
    EXPECT_EQ(others, 0);

    Input::Of(engine).Scroll({0, -30});  // the wheel, over the view
    Input::Of(engine).Queue({0.0, 0, TouchPhase::Began, {50, 50}});
    engine.RunFrame();
    EXPECT_NEAR(y(), 30, 0.01f);
}

}  // namespace
}  // namespace engine::testing
