#pragma once

// The sample's piece of the big world, placed from the packaged zone records:
// - "world/zone_builds" (BigWorldBuildCfg): one ZoneCfg per square tile of the world, its buildings by
//   resource id and their placements {x, z, r, s} — x and z from the tile's corner, r a turn about the up
//   axis in degrees, s a uniform scale;
// - "world/zone_decor" (SceneAreaPropConfig): fixed decorations, posAndScale {x, z, r, s} in world units
//   (r the height above the ground, s the scale) and, when given, quaterion {x, z, r, s} read as a
//   rotation's x, y, z and w;
// - "world/zone" (a template with a BoxCollider and a BigWorldZoneInfo): the tile's cells, which props are
//   drawn into from the seeded shared generator, by the weights of "world/prop_rules" (an AutoCreateProp
//   whose `unblocked` class is the share of a tile's cells that get a prop, and which props, by weight).
// Buildings and decorations stand where their records say; props never land on the battle's floor, in the
// lake or under a building, and are drawn merged, one mesh per material.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "scene/zone_cfg.h"

namespace engine {
class Template;
}  // namespace engine

namespace Orvane::Model {
class BigWorldBuildCfg;
}  // namespace Orvane::Model

namespace Orvane::Tools::Model {
class AutoCreateProp;
class BigWorldZoneInfo;
}  // namespace Orvane::Tools::Model

namespace sample {

class Scenery;
class Terrain;

class Zone {
  public:
    static constexpr float kTileSize = 40.0f;
    // Render layers: props are culled at the camera's prop distance and left out of the lake's mirror;
    // buildings are culled at the main-building distance.
    static constexpr int kPropLayer = 14;
    static constexpr int kBuildingLayer = 15;
    static constexpr float kOriginX = -80.0f;  // the corner of tile (0, 0)
    static constexpr float kOriginZ = -60.0f;

    Zone(const Terrain& terrain, Scenery& scenery) : terrain_(terrain), scenery_(scenery) {}

    // Reads the records and places everything; a missing record is logged and leaves its part out, a bad
    // one is the package's resource error.
    void Build(int32_t seed);

    int32_t buildingCount() const { return buildingCount_; }
    int32_t propCount() const { return propCount_; }
    int32_t decorationCount() const { return decorationCount_; }

  private:
    struct Footprint {
        float x, z, radius;
    };

    void PlaceBuildings(const Orvane::Model::ZoneCfg& zone, const Orvane::Model::BigWorldBuildCfg& builds);
    void PlaceProps(Orvane::Tools::Model::BigWorldZoneInfo& zone,
                    Orvane::Tools::Model::AutoCreateProp& rules);
    void PlaceDecorations();
    // Whether a prop at (x, z) would stand where nothing may: floor, water, a building.
    bool Blocked(float x, float z) const;
    // An instance of `shape` on layer `layer`, standing `lift` above the ground at (x, z), dressed.
    engine::SceneObject* Stand(const std::shared_ptr<engine::Template>& shape, engine::SceneObject* parent,
                               float x, float z, float lift, int layer);

    const Terrain& terrain_;
    Scenery& scenery_;
    engine::Handle<engine::SceneObject> buildings_;
    engine::Handle<engine::SceneObject> decorations_;
    std::vector<Footprint> footprints_;
    int32_t buildingCount_ = 0;
    int32_t propCount_ = 0;
    int32_t decorationCount_ = 0;
};

}  // namespace sample
