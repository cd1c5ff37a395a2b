/*
 * Moves an object by blending two positions, read and written in the space that worldSpace
 * selects.
 */
#include "ui/tween_position.h"

namespace orvane {

engine::Vector3 TweenPosition::value() {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(engine::Vector3 position) {
    if (worldSpace) {
        transform().setPosition(position);
    } else {
        transform().setLocalPosition(position);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    // The weights are not clamped, so a factor of 1.2 between 0 and 10 gives 12.
    setValue(from * (1.0f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(engine::SceneObject& object, float duration, engine::Vector3 position) {
    return BeginTo<TweenPosition>(object, duration, position);
}

TweenPosition* TweenPosition::Begin(engine::SceneObject& object, float duration, engine::Vector3 position,
                                    bool worldSpace) {
    // The space decides what "the current value" is, so it is set before the start is read.
    TweenPosition* tweener = UITweener::Begin<TweenPosition>(object, duration);
    // Without a tweener there is nothing to configure, and the caller gets null.
    if (!tweener) return nullptr;
    tweener->worldSpace = worldSpace;
    return BeginTo<TweenPosition>(object, duration, position);
}

}  // namespace orvane
