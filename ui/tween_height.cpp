/*
 * Hands the rectangle's object and the height, as a float, to BeginTo.
 */
#include "ui/tween_height.h"

namespace orvane {

TweenHeight* TweenHeight::Begin(engine::UIRect& rect, float duration, int height) {
    return BeginTo<TweenHeight>(rect.sceneObject(), duration, static_cast<float>(height));
}

}  // namespace orvane
