/*
 * Gives both ends a default of 45 degrees and starts runs through BeginTo.
 */
#include "ui/tween_fov.h"

namespace orvane {

TweenFOV::TweenFOV() {
    from = 45.0f;
    to = 45.0f;
}

TweenFOV* TweenFOV::Begin(engine::SceneObject& object, float duration, float to) {
    return BeginTo<TweenFOV>(object, duration, to);
}

}  // namespace orvane
