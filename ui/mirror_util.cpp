/*
 * Edits flat triangle lists in place for the mirror strategies. Mirroring appends reflected copies
 * behind the existing vertices, with the space reserved first, and removal compacts the list by
 * moving triangles from its end into the gaps. Both treat three consecutive vertices as one
 * triangle.
 */
#include "ui/mirror_util.h"

#include "engine/base/errors.h"

namespace orvane {

using engine::UIVertex;

void MirrorUtil::ExtendLength(std::vector<UIVertex>& vertices, std::size_t add) {
    if (vertices.capacity() < vertices.size() + add) vertices.reserve(vertices.size() + add);
}

namespace {

// Appends copies of the first `count` vertices reflected about `centre` on one axis (0 x, 1 y).
void AppendReflected(std::vector<UIVertex>& vertices, std::size_t count, int axis, float centre) {
    // The count is fixed by the caller because the list grows during the loop; testing against its
    // size would never end.
    for (std::size_t i = 0; i < count; ++i) {
        UIVertex copy = vertices[i];
        // About a centre of 50, a coordinate of 30 becomes 70.
        copy.position[axis] = 2.0f * centre - copy.position[axis];
        vertices.push_back(copy);
    }
}

}  // namespace

void MirrorUtil::MirrorHorizontal(const engine::Rect& rect, std::vector<UIVertex>& vertices,
                                  std::size_t count) {
    AppendReflected(vertices, count, 0, rect.center().x);
}

void MirrorUtil::MirrorVertical(const engine::Rect& rect, std::vector<UIVertex>& vertices,
                                std::size_t count) {
    AppendReflected(vertices, count, 1, rect.center().y);
}

void MirrorUtil::MirrorVertex(const engine::Rect& rect, std::vector<UIVertex>& vertices,
                              MirrorType mirrorType) {
    const std::size_t count = vertices.size();
    switch (mirrorType) {
        case MirrorType::Horizontal:
            ExtendLength(vertices, count);
            MirrorHorizontal(rect, vertices, count);
            return;
        case MirrorType::Vertical:
            ExtendLength(vertices, count);
            MirrorVertical(rect, vertices, count);
            return;
        case MirrorType::Quarter:
            ExtendLength(vertices, 3 * count);
            MirrorHorizontal(rect, vertices, count);
            // The second pass must cover the originals and their horizontal copies: 6 vertices
            // become 12, then all 12 are reflected to make 24, which is why 3 * 6 more were
            // reserved.
            MirrorVertical(rect, vertices, 2 * count);
            return;
    }
    throw engine::ArgumentOutOfRangeError("mirrorType");
}

void MirrorUtil::RemoveInvalidVertex(std::vector<UIVertex>& vertices) {
    // Rounds down to whole triangles, so a list of 7 vertices is treated as 6 and the leftover is
    // cut off at the end.
    std::size_t end = vertices.size() / 3 * 3;
    std::size_t i = 0;
    while (i + 3 <= end) {
        const auto& a = vertices[i].position;
        const auto& b = vertices[i + 1].position;
        const auto& c = vertices[i + 2].position;
        // Only coinciding corners count; a flat triangle with three distinct corners stays.
        if (a == b || b == c || a == c) {
            // Swap in the last triangle and test it in this place again.
            end -= 3;
            for (std::size_t k = 0; k < 3; ++k)
                vertices[i + k] = vertices[end + k];
        } else {
            i += 3;
        }
    }
    vertices.resize(end);
}

}  // namespace orvane
