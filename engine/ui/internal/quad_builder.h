#pragma once

#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/ui/vertex_stream.h"

namespace engine::ui_internal {

// Adds a quad over `area` sampling `uv` (xMin, yMin, xMax, yMax): vertices bottom-left, top-left,
// top-right, bottom-right, triangles (0, 1, 2) and (2, 3, 0).
inline void AddQuad(VertexStream& stream, const Rect& area, const Vector4& uv, Color32 color) {
    const int first = stream.currentVertCount();
    stream.AddVert(Vector3(area.xMin(), area.yMin(), 0.0f), color, {uv.x, uv.y});
    stream.AddVert(Vector3(area.xMin(), area.yMax(), 0.0f), color, {uv.x, uv.w});
    stream.AddVert(Vector3(area.xMax(), area.yMax(), 0.0f), color, {uv.z, uv.w});
    stream.AddVert(Vector3(area.xMax(), area.yMin(), 0.0f), color, {uv.z, uv.y});
    stream.AddTriangle(first, first + 1, first + 2);
    stream.AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine::ui_internal
