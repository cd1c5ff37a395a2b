/*
 * Blends two scales with unclamped weights: from 1 to 2, a factor of 1.5 gives 2.5.
 */
#include "ui/tween_scale.h"

namespace orvane {

void TweenScale::OnUpdate(float factor, bool) {
    setValue(from * (1.0f - factor) + to * factor);
}

TweenScale* TweenScale::Begin(engine::SceneObject& object, float duration, engine::Vector3 scale) {
    return BeginTo<TweenScale>(object, duration, scale);
}

}  // namespace orvane
