/*
 * Turns a screen point into a point on a UI rectangle's plane and tests it against the rectangle.
 * Each step builds on the one before: the containment test asks for the local point, which asks
 * for the world point, so a miss at the plane comes back as an empty optional or as false. Nothing
 * is kept between calls.
 */
#include "engine/ui/rect_utility.h"

#include <cmath>

#include "engine/math/ray.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace engine::rect_utility {

std::optional<Vector3> ScreenPointToWorldPointInRectangle(const UIRect& rect, Vector2 screenPoint,
                                                          const Camera* camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                           : Ray(Vector3(screenPoint.x, screenPoint.y, -1.0f), Vector3::forward());
    const Vector3 normal = rect.rotation() * Vector3::forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return std::nullopt;
    // Distance along the ray to the plane. For an overlay ray starting at z -1 and an unrotated
    // rectangle at z 5, facing is 1 and the distance 6, so the hit keeps its x and y.
    const float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    // An overlay takes the point whatever the plane's depth; a camera sees only what lies ahead of it.
    if (camera && distance < 0.0f) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const UIRect& rect, Vector2 screenPoint,
                                                          const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const Vector3 local = rect.InverseTransformPoint(*world);
    return Vector2(local.x, local.y);
}

bool RectangleContainsScreenPoint(const UIRect& rect, Vector2 screenPoint, const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace engine::rect_utility
