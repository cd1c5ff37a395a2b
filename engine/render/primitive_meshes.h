#pragma once

#include <memory>

#include "engine/math/vector2.h"
#include "engine/render/mesh.h"

namespace engine {

// Simple shapes centred on the origin, with normals and UVs, front faces wound clockwise as seen from
// outside (the engine's front-face convention): tests, debugging aids and placeholder content.
struct PrimitiveMeshes {
    // A cube of edge `size`: 24 vertices, so every face has its own normal and its own 0..1 UV square.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // A rectangle in the XY plane facing -Z (towards a default camera behind it).
    static std::shared_ptr<Mesh> Quad(Vector2 size = {1.0f, 1.0f});
};

}  // namespace engine
