#pragma once

// The six planes of a view volume, normals pointing inwards: what a camera can see, for culling.

#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"

namespace engine {

struct Frustum {
    enum Side { kLeft, kRight, kBottom, kTop, kNear, kFar };
    std::array<Plane, 6> planes;

    // The planes of everything that `worldToClip` (projection × world-to-camera) maps inside the GL clip
    // cube: each is a sum or difference of the matrix's fourth row and one other row.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    // Conservative: true for every box that touches the volume, and for a few near its edges that do not.
    bool Intersects(const Bounds& box) const {
        for (const Plane& plane : planes) {
            if (!plane.IntersectsOrAbove(box)) return false;
        }
        return true;
    }
};

inline Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    f.planes[kLeft] = Plane::FromCoefficients(r3 + r0);
    f.planes[kRight] = Plane::FromCoefficients(r3 - r0);
    f.planes[kBottom] = Plane::FromCoefficients(r3 + r1);
    f.planes[kTop] = Plane::FromCoefficients(r3 - r1);
    f.planes[kNear] = Plane::FromCoefficients(r3 + r2);
    f.planes[kFar] = Plane::FromCoefficients(r3 - r2);
    return f;
}

}  // namespace engine
