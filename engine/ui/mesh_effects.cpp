/*
 * Sets a stream's mesh aside, empties the stream, then appends the mesh once per shift and a last
 * time unshifted in its own colours. With n shifts the vertices and triangles grow n + 1 times.
 */
#include "engine/ui/mesh_effects.h"

#include <vector>

#include "engine/base/errors.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

void AddShiftedCopies(VertexStream& stream, std::span<const Vector2> shifts, std::span<const Color32> colours,
                      bool useGraphicAlpha) {
    if (shifts.size() != colours.size()) throw ArgumentError("One colour per shift.", "colours");
    // Copied before Clear, because every pass below reads the mesh again.
    const std::vector<UIVertex> vertices(stream.vertices().begin(), stream.vertices().end());
    const std::vector<uint32_t> indices(stream.indices().begin(), stream.indices().end());
    stream.Clear();
    const auto addMesh = [&](Vector2 shift, const Color32* colour) {
        const int base = stream.currentVertCount();
        for (UIVertex v : vertices) {
            v.position.x += shift.x;
            v.position.y += shift.y;
            if (colour) {
                // Whole-number maths that rounds down: alphas of 128 and 128 give 16384 / 255 =
                // 64.
                const auto alpha =
                    static_cast<uint8_t>(useGraphicAlpha ? colour->a * v.color.a / 255 : colour->a);
                v.color = Color32(colour->r, colour->g, colour->b, alpha);
            }
            stream.AddVert(v);
        }
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Indices count from the mesh's own start: with 4 vertices, index 2 becomes 6 in the
            // second copy.
            stream.AddTriangle(base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                               base + static_cast<int>(indices[i + 2]));
        }
    };
    for (std::size_t i = 0; i < shifts.size(); ++i)
        addMesh(shifts[i], &colours[i]);
    addMesh(Vector2::zero(), nullptr);
}

}  // namespace engine
