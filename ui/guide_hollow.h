#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

// Lets a guide overlay block every click except inside its hole, so the control under the hole is the only
// one the player can reach. Without a hole it blocks everything.
class GuideHollow : public engine::Component, public engine::RaycastFilter {
  public:
    GuideHollow();

    engine::Handle<engine::UIRect> hollow;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;
};

}  // namespace orvane
