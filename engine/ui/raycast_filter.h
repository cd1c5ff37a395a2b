#pragma once

#include "engine/math/vector2.h"

namespace engine {

class Camera;

// A component that narrows where the UI object under it takes pointer hits: a raycast reaches the object
// only when every enabled filter on the object and its ancestors accepts the screen point. A null camera
// means a screen overlay, where screen and world coordinates are the same.
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
