/*
 * Sets up a small screen whose UI tests drive it one touch and one frame at a time. Boxes are
 * images placed in pixels under a shared canvas, and listeners attached to them append the pointer
 * events they receive to one log. The touch helpers all go through the same step, which queues a
 * touch phase and then runs a frame, so a test can check the log or the scene right after the
 * call.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {

// Writes every pointer event it gets as "<object>.<event>".
class Listener : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
  public:
    // Borrowed from the fixture, not owned; while it is null, events go unrecorded.
    std::vector<std::string>* log = nullptr;
    void OnPress(PointerEventData&) override { Write("press"); }
    void OnRelease(PointerEventData&) override { Write("release"); }
    void OnClick(PointerEventData&) override { Write("click"); }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnDragStart(PointerEventData&) override { Write("dragStart"); }
    void OnDragMove(PointerEventData&) override { Write("dragMove"); }
    void OnDragEnd(PointerEventData&) override { Write("dragEnd"); }

  private:
    void Write(const char* event) {
        // A press on an object named "A" is logged as "A.press".
        if (log) log->push_back(name() + "." + event);
    }
};

// A 200×100 screen with an overlay canvas and an event system; boxes are placed in screen pixels.
class UIEventTest : public ::testing::Test {
  protected:
    UIEventTest() {
        engine.SetScreenSize(200, 100);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Called for its effect, not its result: the canvas object's transform must be a rectangle
        // for boxes to anchor to it.
        RectOf(*canvas);
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A raycast-target image at (x, y) of w × h screen pixels, under `parent` (the canvas by default).
    SceneObject& Box(const std::string& name, Rect area, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name);
        UIRect& rect = RectOf(*object);
        rect.SetParent(&(parent ? parent : canvas)->transform(), false);
        // With anchors and pivot all at zero, the size delta is the full size and the anchored
        // position is the lower-left corner: {10, 10, 40, 20} covers x from 10 to 50 and y from 10
        // to 30.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        rect.setSizeDelta(area.size());
        rect.setAnchoredPosition(area.position());  // from the parent's lower-left corner
        object->AddComponent<Image>();
        return *object;
    }
    // Listeners on different objects share the log, so it also shows the order of events between
    // objects.
    Listener& Listen(SceneObject& object) {
        Listener& listener = *object.AddComponent<Listener>();
        listener.log = &log;
        return listener;
    }

    // One finger's action, then a frame to see it.
    void Down(Vector2 p, int finger = 0) { Act(TouchPhase::Began, p, finger); }
    void Move(Vector2 p, int finger = 0) { Act(TouchPhase::Moved, p, finger); }
    void Up(Vector2 p, int finger = 0) { Act(TouchPhase::Ended, p, finger); }
    void Tap(Vector2 p) { Down(p), Up(p); }
    // Each action gets a frame of its own, so a tap takes two frames and its press and release are
    // never queued together.
    void Act(TouchPhase phase, Vector2 p, int finger) {
        Input::Of(engine).Queue({0.0, finger, phase, p});
        engine.RunFrame();
    }

    // The fixed step makes speeds predictable: 4 pixels per frame is 4 × 60 = 240 pixels per
    // second.
    Engine engine{FixedStepSettings(60)};
    SceneObject* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine::testing
