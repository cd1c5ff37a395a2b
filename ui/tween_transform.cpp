/*
 * Drives position, rotation and scale together from one placement to another. Both transforms are
 * read afresh at each update, so the object follows ends that move during the run.
 */
#include "ui/tween_transform.h"

namespace orvane {

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    if (!to) return;
    engine::Transform& own = transform();
    // The own placement is taken once and never again, so later runs without a from start at the
    // same place.
    if (!remembered_) {
        remembered_ = true;
        startPosition_ = own.position();
        startRotation_ = own.rotation();
        startScale_ = own.localScale();
    }
    const bool fromSet = static_cast<bool>(from);
    const engine::Vector3 position = fromSet ? from->position() : startPosition_;
    const engine::Quaternion rotation = fromSet ? from->rotation() : startRotation_;
    const engine::Vector3 scale = fromSet ? from->localScale() : startScale_;
    own.setPosition(position * (1.0f - factor) + to->position() * factor);
    own.setLocalScale(scale * (1.0f - factor) + to->localScale() * factor);
    own.setRotation(engine::Quaternion::Slerp(rotation, to->rotation(), factor));
    // Parenting waits for the last update, and is skipped when the goal lies beneath this object,
    // since that would close a loop in the hierarchy.
    if (parentWhenFinished && isFinished && !to->IsChildOf(own)) own.SetParent(to.get());
}

TweenTransform* TweenTransform::Begin(engine::SceneObject& object, float duration, engine::Transform* to) {
    return Begin(object, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(engine::SceneObject& object, float duration, engine::Transform* from,
                                      engine::Transform* to) {
    TweenTransform* tweener = UITweener::Begin<TweenTransform>(object, duration);
    if (!tweener) return nullptr;
    tweener->from = from;
    tweener->to = to;
    tweener->EndAtOnceWhenInstant(duration);
    return tweener;
}

}  // namespace orvane
