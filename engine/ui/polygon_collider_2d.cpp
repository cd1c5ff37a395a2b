/*
 * Tells whether a point lies in a polygon, checking each edge with a small tolerance and counting
 * ray crossings. OverlapPoint moves a world point into local space, drops its z and leaves the
 * rest to ContainsLocal.
 */
#include "engine/ui/polygon_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(Vector3 worldPoint) const {
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    return ContainsLocal({local.x, local.y});
}

bool PolygonCollider2D::ContainsLocal(Vector2 point) const {
    const std::size_t count = points_.size();
    if (count < 3) return false;
    // Shifting the point back once saves shifting every corner forward.
    const Vector2 p = point - offset_;
    bool inside = false;
    // j trails i and starts at the last corner, which brings in the closing edge.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 a = points_[i], b = points_[j];
        // On an edge: inside.
        const Vector2 ab = b - a, ap = p - a;
        // Distance from the edge's line times the edge's length, hence the length in the
        // tolerance; the dot product keeps the match between the two ends.
        const float cross = ab.x * ap.y - ab.y * ap.x;
        if (std::fabs(cross) <= 1e-5f * std::fmax(1.0f, ab.magnitude()) && Vector2::Dot(ap, p - b) <= 0.0f)
            return true;
        // Even-odd crossings of a ray toward +x.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void RegisterPolygonCollider2DType() {
    TypeRegistry::Instance()
        .Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::points_)
        .Field("offset", &PolygonCollider2D::offset_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterPolygonCollider2DType(), true);
}  // namespace

}  // namespace engine
