#pragma once

#include <span>

#include "engine/math/color32.h"
#include "engine/math/vector2.h"

namespace engine {

class VertexStream;

// Rebuilds the stream as copies of its mesh, one per shift in the colour beside it, followed by the mesh
// itself, so that the copies draw behind it (shadows, outlines, underlays). With `useGraphicAlpha` each
// copy's alpha is also multiplied by the vertex's own.
void AddShiftedCopies(VertexStream& stream, std::span<const Vector2> shifts, std::span<const Color32> colours,
                      bool useGraphicAlpha);

}  // namespace engine
