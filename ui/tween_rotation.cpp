/*
 * Turns an object by storing both ends as Euler angles and building a quaternion from them at each
 * update.
 */
#include "ui/tween_rotation.h"

#include "engine/math/mathf.h"

namespace orvane {

engine::Vector3 TweenRotation::value() {
    return rotation().eulerAngles();
}

void TweenRotation::setValue(engine::Vector3 eulerAngles) {
    setRotation(engine::Quaternion::Euler(eulerAngles));
}

engine::Quaternion TweenRotation::rotation() const {
    return transform().localRotation();
}

void TweenRotation::setRotation(engine::Quaternion rotation) {
    transform().setLocalRotation(rotation);
}

void TweenRotation::OnUpdate(float factor, bool) {
    using engine::Mathf::Lerp;
    if (quaternionLerp) {
        setRotation(engine::Quaternion::Slerp(engine::Quaternion::Euler(from), engine::Quaternion::Euler(to),
                                              factor));
    } else {
        // Each angle runs on its own, so 350 to 10 passes through 180 at the halfway point instead
        // of crossing 0.
        setRotation(engine::Quaternion::Euler(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor),
                                              Lerp(from.z, to.z, factor)));
    }
}

TweenRotation* TweenRotation::Begin(engine::SceneObject& object, float duration,
                                    engine::Quaternion rotation) {
    // A quaternion holds no count of whole turns, so a goal given this way cannot ask for several.
    return BeginTo<TweenRotation>(object, duration, rotation.eulerAngles());
}

}  // namespace orvane
