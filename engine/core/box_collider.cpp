/*
 * Finds the world-aligned box around a collider by transforming its local corners, and registers
 * the collider's two fields with the type registry during static initialisation.
 */
#include "engine/core/box_collider.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/matrix4x4.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Vector3 half = size_ * 0.5f;
    // Corner 0 seeds the box, so the world origin is not drawn in. Bits 0, 1 and 2 of the index
    // pick the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    Bounds world(toWorld.MultiplyPoint3x4(center_ - half), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(toWorld.MultiplyPoint3x4(center_ + Vector3::Scale(half, sign)));
    }
    return world;
}

void RegisterBoxColliderType() {
    static const bool registered = (TypeRegistry::Instance()
                                        .Register<BoxCollider>("BoxCollider")
                                        .Field("center", &BoxCollider::center_)
                                        .Field("size", &BoxCollider::size_),
                                    true);
    (void)registered;
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterBoxColliderType(), true);
}  // namespace

}  // namespace engine
