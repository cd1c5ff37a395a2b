/*
 * Plays pointer gestures and scripted touches against small UI layouts and checks who receives
 * them and what changes as a result. Boxes passed to Listen write their events into a shared log,
 * so a test clears it before each new gesture and then compares the whole sequence or its second
 * entry, the press that follows the first enter. Other tests read the outcome from widget state:
 * click counts, toggle values, tints and sprites. Fades and queued touches also need frames to run
 * between input and check. The polygon test uses no fixture and queries its collider directly.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/polygon_collider_2d.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_event_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(UIEventTest, ClickOrDragByTheDragThreshold) {
    struct Case {
        float moveBy;
        Log expected;
    };
    // The threshold is inclusive: a move of 9 still clicks, a move of 10 drags. A drag loses its
    // click but keeps the release, which comes before dragEnd. Even the longest move ends at x =
    // 60, inside the box that spans 20 to 120, so the exit comes from lifting the pointer and not
    // from leaving the box.
    const Case cases[] = {
        {0, {"B.enter", "B.press", "B.release", "B.click", "B.exit"}},
        {9, {"B.enter", "B.press", "B.release", "B.click", "B.exit"}},  // under 10 pixels: still a click
        {10, {"B.enter", "B.press", "B.dragStart", "B.dragMove", "B.release", "B.dragEnd", "B.exit"}},
        {30, {"B.enter", "B.press", "B.dragStart", "B.dragMove", "B.release", "B.dragEnd", "B.exit"}},
    };
    Listen(Box("B", {20, 20, 100, 50}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveBy);
        log.clear();
        Down({30, 40});
        Move({30 + c.moveBy, 40});
        Up({30 + c.moveBy, 40});
        EXPECT_EQ(log, c.expected);
    }
    log.clear();
    Tap({150, 90});  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST_F(UIEventTest, EventsBubbleToTheNearestHandlerAbove) {
    SceneObject& panel = Box("Panel", {0, 0, 200, 100});
    Listen(panel);
    SceneObject& icon = Box("Icon", {10, 10, 20, 20}, &panel);
    SceneObject& badge = Box("Badge", {100, 10, 20, 20}, &panel);
    Listen(badge);
    Tap({15, 15});  // the icon has no handler: its panel takes the press and the click
    EXPECT_EQ(log, (Log{"Panel.enter", "Panel.press", "Panel.release", "Panel.click", "Panel.exit"}));
    log.clear();
    Tap({105, 15});  // the badge handles it itself; entering it enters the panel first
    EXPECT_EQ(log, (Log{"Panel.enter", "Badge.enter", "Badge.press", "Badge.release", "Badge.click",
                        "Badge.exit", "Panel.exit"}));
    (void)icon;
}

TEST_F(UIEventTest, ACanvasGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
    Listen(Box("Back", {0, 0, 200, 100}));
    SceneObject& front = Box("Front", {50, 25, 100, 50});
    Listen(front);
    Tap({100, 50});
    EXPECT_EQ(log[1], "Front.press");

    front.AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    log.clear();
    Tap({100, 50});
    EXPECT_EQ(log, (Log{"Back.enter", "Back.press", "Back.release", "Back.click", "Back.exit"}));
    // A graphic that is not a raycast target is passed through as well.
    front.GetComponent<CanvasGroup>()->setBlocksRaycasts(true);
    // Blocking is switched back on first, so that the raycast target flag alone can explain why
    // the press reaches Back.
    front.GetComponent<Image>()->setRaycastTarget(false);
    log.clear();
    Tap({100, 50});
    EXPECT_EQ(log[1], "Back.press");
}

// Takes pointers everywhere but inside its hole, so the hole shows (and lets through) what lies beneath.
class Hole : public Component, public RaycastFilter {
  public:
    Rect hole;
    // The point is compared as it arrives and the camera is ignored, so the hole is in screen
    // pixels and does not follow the object when it moves.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const override {
        return !hole.Contains(screenPoint);
    }
};

TEST_F(UIEventTest, ARaycastFilterWithAHole) {
    Listen(Box("Button", {80, 40, 40, 20}));
    SceneObject& overlay = Box("Overlay", {0, 0, 200, 100});
    Listen(overlay);
    // The hole spans x 70 to 130 and y 30 to 70, a margin of 10 around the button beneath. That
    // margin is where the last tap lands: the overlay rejects it and the button does not reach it.
    overlay.AddComponent<Hole>()->hole = Rect(70, 30, 60, 40);
    Tap({100, 50});
    EXPECT_EQ(log[1], "Button.press");
    log.clear();
    Tap({20, 20});
    EXPECT_EQ(log[1], "Overlay.press");
    log.clear();
    Tap({75, 35});  // in the hole but beside the button: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(UIEventTest, ButtonsClickAndTogglesInAGroupKeepOneOn) {
    SceneObject& buttonObject = Box("Button", {0, 80, 40, 20});
    Button& button = *buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick().Add([&] { ++clicks; });
    Tap({10, 90});
    EXPECT_EQ(clicks, 1);
    button.setInteractable(false);
    Tap({10, 90});
    EXPECT_EQ(clicks, 1);

    ToggleGroup& group = *SceneObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    Log changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x = 0, 50 and 100 and are 40 wide, so taps at x = 10, 60 and 110
        // hit them in order.
        Toggle& toggle = *Box("T" + std::to_string(i), {i * 50.0f, 0, 40, 40}).AddComponent<Toggle>();
        toggle.setGroup(&group);
        // The index is captured by value because each listener outlives its loop step and must
        // keep its own number.
        toggle.onValueChanged().Add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    const auto states = [&] {
        std::string s;
        for (Toggle* t : toggles)
            s += t->isOn() ? '1' : '0';
        return s;
    };
    Tap({10, 10});
    EXPECT_EQ(states(), "100");
    Tap({60, 10});
    EXPECT_EQ(states(), "010");
    Tap({60, 10});  // the last one on stays on
    EXPECT_EQ(states(), "010");
    // Turning on toggle 1 reports toggle 0 going off before 1 reports itself on. The repeated tap
    // on toggle 1 adds no entry.
    EXPECT_EQ(changes, (Log{"0+", "0-", "1+"}));
    // Setting the value silently still enforces the group: toggle 1 goes off as well, and neither
    // change reaches a listener.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(states(), "001");
    EXPECT_EQ(changes.size(), 3u);  // nobody told
    group.setAllowSwitchOff(true);
    Tap({110, 10});
    EXPECT_EQ(states(), "000");
    EXPECT_EQ(changes.back(), "2-");
}

TEST_F(UIEventTest, TheMouseFollowsThePrimaryTouchAndScriptsQueueTouches) {
    Input& input = Input::Of(engine);
    // Each line gives a time in seconds, an action, a finger id and a position; blank lines and
    // lines starting with # are skipped. Finger 3 goes down first, which makes it the touch the
    // mouse follows.
    input.QueueScript(
        "# a two-finger tap\n0.0 down 3 10 20\n0.0 down 5 100 50\n\n0.05 move 3 12 22\n0.1 up 3 12 22\n0.1 "
        "up 5 100 50\n");
    engine.RunFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
    // At a sixtieth of a second per frame, four frames in all reach the move at 0.05 but not the
    // lifts at 0.1. The four after that pass the lifts and leave no touch behind.
    engine.RunFrames(3);
    EXPECT_EQ(input.mousePosition(), Vector2(12, 22));
    engine.RunFrames(4);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.hasPendingEvents());

    for (const char* bad :
         {"0 down x 1 2", "0 press 1 1 2", "-1 down 1 1 2", "0 down 1 1 2 extra", "nan down 1 1 2"}) {
        SCOPED_TRACE(bad);
        // A valid line precedes the bad one, so this also shows that nothing is queued until the
        // whole script has parsed.
        EXPECT_THROW(input.QueueScript(std::string("0 down 9 1 1\n") + bad), FormatError);
        EXPECT_FALSE(input.hasPendingEvents());  // a bad script queues nothing
    }
    EXPECT_THROW(input.QueueScriptFile("/nonexistent/touches.txt"), FileNotFoundError);
}

TEST_F(UIEventTest, SelectablesShowTheirStateByTintOrSprite) {
    SceneObject& object = Box("Button", {0, 0, 100, 100});
    Button& button = *object.AddComponent<Button>();
    Image& image = *object.GetComponent<Image>();
    EXPECT_EQ(button.targetGraphic(), &image);
    ColorBlock colors;
    colors.pressedColor = Color(1, 0, 0, 1);
    colors.selectedColor = Color(0, 1, 0, 1);
    colors.disabledColor = Color(0, 0, 1, 1);
    colors.fadeDuration = 0;  // at once
    button.setColors(colors);
    EXPECT_EQ(image.tint(), Color::white());
    Down({50, 50});
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image.tint(), Color(1, 0, 0, 1));
    Up({50, 50});
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(image.tint(), Color(0, 1, 0, 1));
    object.AddComponent<CanvasGroup>()->setInteractable(false);
    engine.RunFrame();  // a group above switched it off
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image.tint(), Color(0, 0, 1, 1));
    object.GetComponent<CanvasGroup>()->setInteractable(true);
    button.DoStateTransition(Selectable::SelectionState::Pressed);  // driven from outside
    EXPECT_EQ(image.tint(), Color(1, 0, 0, 1));

    auto pressed = Sprite::Create(nullptr, {4, 4}, {});
    SpriteState sprites;
    sprites.pressedSprite = pressed;
    button.setSpriteState(sprites);
    // The direct transition above left the image red. Changing the transition type has to clear
    // that tint, or it would colour the swapped sprites too.
    button.setTransition(Selectable::Transition::SpriteSwap);
    EXPECT_EQ(image.tint(), Color::white());
    Down({50, 50});
    EXPECT_EQ(image.overrideSprite(), pressed);
    EXPECT_EQ(image.activeSprite(), pressed);
    Up({50, 50});
    // The state set names a pressed sprite and no other, so leaving the pressed state drops the
    // override.
    EXPECT_EQ(image.overrideSprite(), nullptr);
}

TEST_F(UIEventTest, TintsFadeOverTheirDurationInUnscaledTime) {
    SceneObject& object = Box("Button", {0, 0, 100, 100});
    Button& button = *object.AddComponent<Button>();
    Image& image = *object.GetComponent<Image>();
    ColorBlock colors;
    colors.pressedColor = Color(1, 0, 0, 1);
    colors.selectedColor = Color(0, 0, 1, 1);
    colors.fadeDuration = 0.06f;  // more than three frames of the fixture's sixtieths, less than four
    button.setColors(colors);
    Time::setTimeScale(0);  // a paused game: its menus still fade
    Down({50, 50});
    // Fading from white to red leaves red at 1 and lowers green from 1 to 0, so green measures the
    // progress. One frame covers about 0.28 of the fade, which leaves green near 0.72.
    const float afterPress = image.tint().g;
    EXPECT_GT(afterPress, 0.5f);  // at most one step into the fade
    EXPECT_EQ(image.tint().r, 1);
    engine.RunFrames(2);
    EXPECT_GT(image.tint().g, 0.01f);  // three steps at most: not there yet
    EXPECT_LT(image.tint().g, afterPress);
    engine.RunFrames(2);
    EXPECT_EQ(image.tint(), Color(1, 0, 0, 1));  // four steps or more: exactly there, and it stays
    engine.RunFrame();
    EXPECT_EQ(image.tint(), Color(1, 0, 0, 1));

    // A new state fades from whatever is shown, mid-fade included.
    Up({50, 50});
    engine.RunFrame();
    // The fade now runs from red to blue, so having some of both proves it is under way. The next
    // press must start from this mix, without blue jumping up first.
    const Color between = image.tint();
    EXPECT_GT(between.r, 0.01f);
    EXPECT_GT(between.b, 0.01f);
    Down({50, 50});
    EXPECT_LE(image.tint().b, between.b);
    engine.RunFrames(5);
    EXPECT_EQ(image.tint(), Color(1, 0, 0, 1));
    // The time scale is static and would stay at zero for tests that run later in the same
    // process.
    Time::setTimeScale(1);
}

TEST(PolygonCollider2DTest, PointsInsideAConcaveShape) {
    SceneObject object("Shape");
    PolygonCollider2D& collider = *object.AddComponent<PolygonCollider2D>();
    collider.setPoints({{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}});  // a notch from the top
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Points on an edge count as inside, as (10, 5) and (5, 0) show. (5, 8) lies in the notch
    // above its tip at (5, 4), while (9.8, 9) is just under the notch's right slope, which is at
    // about y = 9.76 there.
    for (const Case& c :
         {Case{{2, 2}, true}, Case{{5, 8}, false}, Case{{9.8f, 9}, true}, Case{{-1, 5}, false},
          Case{{10, 5}, true}, Case{{5, 0}, true}, Case{{11, 0}, false}}) {
        EXPECT_EQ(collider.ContainsLocal(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    object.transform().setLocalPosition(Vector3(100, 0, 0));
    object.transform().setLocalScale(Vector3(2, 2, 1));
    // Undoing the offset of 100 and the scale of 2 turns (104, 4) into local (2, 2), which is
    // inside. The world point (4, 4) becomes (-48, 2), far outside.
    EXPECT_TRUE(collider.OverlapPoint(Vector3(104, 4, 0)));
    EXPECT_FALSE(collider.OverlapPoint(Vector3(4, 4, 0)));
    collider.setPoints({{0, 0}, {1, 1}});  // not a polygon
    EXPECT_FALSE(collider.ContainsLocal({0.5f, 0.5f}));
}

TEST_F(UIEventTest, ACameraCanvasTakesPointersThroughItsCamera) {
    SceneObject* eye = SceneObject::Create("Camera");
    // The camera sits off the origin on every axis, so the taps land correctly only if the canvas
    // is placed relative to it.
    eye->transform().setPosition(Vector3(5, -3, -50));
    Camera& camera = *eye->AddComponent<Camera>();
    camera.setFieldOfView(40);
    Canvas& seen = *canvas->GetComponent<Canvas>();
    seen.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    seen.setWorldCamera(&camera);
    seen.setPlaneDistance(30);
    Listen(Box("Far", {150, 60, 30, 20}));
    Tap({160, 70});
    // A fatal check, because the next line indexes into the log.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1], "Far.press");
    // The canvas lies in front of the camera, one canvas unit to a screen pixel.
    const auto local = rect_utility::ScreenPointToLocalPointInRectangle(RectOf(*canvas), {100, 50}, &camera);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 0, 0.01f);
    EXPECT_NEAR(local->y, 0, 0.01f);
    // The opposite direction: 30 right and 20 down from the canvas centre at pixel (100, 50) gives
    // (130, 30).
    const Vector2 back =
        rect_utility::WorldToScreenPoint(&camera, RectOf(*canvas).TransformPoint(Vector3(30, -20, 0)));
    EXPECT_NEAR(back.x, 130, 0.05f);
    EXPECT_NEAR(back.y, 30, 0.05f);
    log.clear();
    Tap({20, 20});
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::testing
