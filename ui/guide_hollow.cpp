/*
 * Answers raycasts for a guide overlay: a point inside the hole is not a valid hit, so the overlay
 * does not catch it.
 */
#include "ui/guide_hollow.h"

#include "engine/ui/rect_utility.h"
#include "ui/ui_types.h"

namespace orvane {

GuideHollow::GuideHollow() {
    RegisterUITypes();
}

bool GuideHollow::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                         const engine::Camera* eventCamera) const {
    const engine::UIRect* hole = hollow.get();
    return !hole || !engine::rect_utility::RectangleContainsScreenPoint(*hole, screenPoint, eventCamera);
}

}  // namespace orvane
