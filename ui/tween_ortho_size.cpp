/*
 * Gives both ends a default size of 1 and starts runs through the shared BeginTo.
 */
#include "ui/tween_ortho_size.h"

namespace orvane {

TweenOrthoSize::TweenOrthoSize() {
    from = 1.0f;
    to = 1.0f;
}

TweenOrthoSize* TweenOrthoSize::Begin(engine::SceneObject& object, float duration, float to) {
    return BeginTo<TweenOrthoSize>(object, duration, to);
}

}  // namespace orvane
