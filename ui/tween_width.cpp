/*
 * Hands the rectangle's object and the width, as a float, to BeginTo.
 */
#include "ui/tween_width.h"

namespace orvane {

TweenWidth* TweenWidth::Begin(engine::UIRect& rect, float duration, int width) {
    return BeginTo<TweenWidth>(rect.sceneObject(), duration, static_cast<float>(width));
}

}  // namespace orvane
