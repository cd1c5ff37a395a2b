#pragma once

// The ground of the sample's zone: a height field over a square around the arena. The arena's floor is flat
// at y = 0; outside it the ground rises gently to a rim of low hills, and north of the arena it sinks into
// the lake's basin, below the water line. Everything placed on the ground asks it for its height.
#include <memory>

#include "engine/math/vector3.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
class Texture2D;
}  // namespace engine

namespace sample {

struct Lake {
    float centerX = 50.0f;
    float centerZ = 123.0f;
    float radiusX = 46.0f;
    float radiusZ = 16.0f;
    float level = -0.6f;  // the water line

    // 0 at the centre, 1 on the ellipse through the shore, above 1 outside.
    float Reach(float x, float z) const;
};

class Terrain {
  public:
    static constexpr float kMinX = -90.0f;
    static constexpr float kMaxX = 190.0f;
    static constexpr float kMinZ = -60.0f;
    static constexpr float kMaxZ = 220.0f;
    static constexpr float kStep = 4.0f;  // grid spacing of the mesh

    explicit Terrain(float arenaSize, Lake lake = {}) : arenaSize_(arenaSize), lake_(lake) {}

    // The ground's height at (x, z); outside the grid, the height at its nearest edge.
    float Height(float x, float z) const;
    // Whether (x, z) is on the battle's floor or its margin, where nothing may stand.
    bool OnFloor(float x, float z, float margin) const;
    const Lake& lake() const { return lake_; }

    // The ground as one object: the grid mesh and a lit material with its colours painted from height.
    engine::SceneObject* Build() const;

  private:
    std::shared_ptr<engine::Mesh> BuildMesh() const;
    std::shared_ptr<engine::Texture2D> Paint() const;
    engine::Vector3 Normal(float x, float z) const;

    float arenaSize_;
    Lake lake_;
};

}  // namespace sample
