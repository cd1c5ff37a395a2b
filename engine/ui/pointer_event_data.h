#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Graphic;

// One thing under a pointer: the object hit, the graphic that took the hit, and where it lies in the
// drawing order (canvases by sorting order, then graphics in hierarchy order; later is nearer).
struct RaycastResult {
    Handle<SceneObject> gameObject;
    Handle<Graphic> graphic;
    Camera* camera = nullptr;  // the canvas's event camera; null for a screen overlay
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer event tells its handlers: where the pointer is and was pressed, how it moved, what it
// pressed and drags, and whether it drags.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Camera* pressEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<SceneObject> pointerEnter;     // the object the pointer is over
    Handle<SceneObject> pointerPress;     // the object that took the press (or the click)
    Handle<SceneObject> rawPointerPress;  // the object hit by the press, handler or not
    Handle<SceneObject> pointerDrag;      // the object that takes the drag
    std::vector<Handle<SceneObject>> hovered;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
