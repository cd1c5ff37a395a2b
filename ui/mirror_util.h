#pragma once

#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/ui_vertex.h"

namespace orvane {

// How a mirrored image is completed: a copy to the right, a copy below, or three copies (both axes).
enum class MirrorType : int { Horizontal = 0, Vertical = 1, Quarter = 2 };
// Whether the artwork lands flipped (Left) or as drawn (Right) in the half it is squeezed into.
enum class ImageOverturn : int { Left = 0, Right = 1 };

// Operations on a triangle list (three vertices per triangle) that the mirror strategies share.
struct MirrorUtil {
    // Appends mirrored copies about the rectangle's centre lines: one copy of every vertex for Horizontal
    // (x about the centre) and Vertical (y), three for Quarter. Every other attribute is kept. Another type
    // is an argument-out-of-range error naming "mirrorType", with the list unchanged.
    static void MirrorVertex(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices,
                             MirrorType mirrorType);
    // Makes room for `add` more vertices.
    static void ExtendLength(std::vector<engine::UIVertex>& vertices, std::size_t add);
    static void MirrorHorizontal(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices,
                                 std::size_t count);
    static void MirrorVertical(const engine::Rect& rect, std::vector<engine::UIVertex>& vertices,
                               std::size_t count);
    // Drops every triangle with two corners at one position; the order of the rest is not kept.
    static void RemoveInvalidVertex(std::vector<engine::UIVertex>& vertices);
};

}  // namespace orvane
