#pragma once

#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class UIRect;

// Between screen pixels and UI rectangles. A null camera stands for a screen overlay, whose world
// coordinates are screen pixels; otherwise the point is cast as a ray from the camera onto the
// rectangle's plane.
namespace rect_utility {

// Where the screen point falls on the rectangle's plane, in world or local space; none when the ray runs
// along the plane or away from it.
std::optional<Vector3> ScreenPointToWorldPointInRectangle(const UIRect& rect, Vector2 screenPoint,
                                                          const Camera* camera);
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const UIRect& rect, Vector2 screenPoint,
                                                          const Camera* camera);
bool RectangleContainsScreenPoint(const UIRect& rect, Vector2 screenPoint, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

}  // namespace rect_utility
}  // namespace engine
