/*
 * Fills the zone from the packaged records in a fixed order: buildings, then randomly drawn props,
 * then decorations. Placing a building also stores its footprint, and the prop pass tests those
 * footprints along with the battle's floor and the lake, so the buildings of all tiles must stand
 * before the first prop is drawn. Props are gathered into the scenery tile by tile and merged once
 * at the end, while buildings and decorations are dressed one at a time as they are placed.
 */
#include "examples/sample_game/module/zone.h"

#include <algorithm>

#include "engine/base/composite_format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "examples/sample_game/module/scenery.h"
#include "examples/sample_game/module/terrain.h"
#include "scene/auto_create_prop.h"
#include "scene/big_world_build_cfg.h"
#include "scene/big_world_zone_info.h"
#include "scene/scene_area_prop_config.h"

namespace sample {

using Orvane::Model::BigWorldBuildCfg;
using Orvane::Model::Matrix;
using Orvane::Model::SceneAreaPropConfig;
using Orvane::Model::ZoneCfg;
using Orvane::Tools::Model::AutoCreateProp;
using Orvane::Tools::Model::BigWorldZoneInfo;
using Orvane::Tools::Model::MapAreaItem;

namespace {

constexpr float kFloorMargin = 4.0f;     // props keep this far off the battle's floor
constexpr float kShoreMargin = 1.25f;    // ... and outside this reach of the lake's ellipse
constexpr float kBuildingRadius = 7.0f;  // ... and this far (times the scale) from a building

// The prop of a class a draw in [0, 1] picks: the first whose cumulative weight lies above it.
std::shared_ptr<engine::Template> Pick(const MapAreaItem& area, float draw) {
    // The weights are cumulative: with 0.2, 0.7 and 1.0 a draw of 0.5 passes the first and picks
    // the second prop. Stopping at the shorter list keeps a surplus weight from indexing past the
    // props.
    for (std::size_t i = 0; i < area.proDistribution.size() && i < area.propList.size(); ++i)
        if (draw < area.proDistribution[i]) return area.propList[i].propTemplate;
    // A draw that no weight exceeds, such as 1 against a last weight of 1, falls back to the last
    // prop. An empty list gives null, which PlaceProps skips.
    return area.propList.empty() ? nullptr : area.propList.back().propTemplate;
}

// The corner of the tile whose id is x × 100 + y.
engine::Vector3 Corner(int32_t zoneId) {
    // Id 203 is x 2 and y 3, so its corner is (-80 + 2 × 40, -60 + 3 × 40) = (0, 60).
    return {Zone::kOriginX + static_cast<float>(zoneId / 100) * Zone::kTileSize, 0.0f,
            Zone::kOriginZ + static_cast<float>(zoneId % 100) * Zone::kTileSize};
}

// Despite the name, a missing asset only logs a warning and comes back as null, so callers have to
// test the result.
template <class T>
std::shared_ptr<T> Required(const std::string& path) {
    auto loaded = engine::Package::Load<T>(path);
    if (!loaded) engine::Log::Warning(engine::Format("Launcher: the package has no {0}", path));
    return loaded;
}

}  // namespace

void Zone::Build(int32_t seed) {
    buildings_ = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("Buildings"));
    decorations_ = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("Decorations"));
    auto builds = Required<BigWorldBuildCfg>("world/zone_builds");
    auto zoneShape = Required<engine::Template>("world/zone");
    engine::SceneObject* rulesObject = nullptr;
    if (auto rules = Required<engine::Template>("world/prop_rules")) rulesObject = rules->Instantiate();
    AutoCreateProp* rules = rulesObject ? rulesObject->GetComponent<AutoCreateProp>() : nullptr;
    // Must stay ahead of the tile loop, where PlaceProps reads the grid count and the weights from
    // this same instance.
    if (rules) rules->RestPro();
    // Buildings first, so that props know where they stand.
    if (builds)
        for (const ZoneCfg& zone : builds->sceneAssets)
            PlaceBuildings(zone, *builds);
    // Seeded right before the first prop draw, so random numbers used earlier in the program
    // cannot shift the layout. The generator is shared, so this restarts the sequence for its
    // other users too.
    engine::Random::Shared().InitState(seed);
    // Props need all three assets; without one of them the buildings and decorations are still
    // placed.
    if (builds && zoneShape && rules) {
        for (const ZoneCfg& zone : builds->sceneAssets) {
            engine::SceneObject* tile = zoneShape->Instantiate();
            tile->setName(engine::Format("Zone {0}", zone.id));
            // The tile is moved to its corner before PlaceProps initialises its cells, because the
            // cell positions are later used as world coordinates.
            tile->transform().setPosition(Corner(zone.id));
            auto* info = tile->GetComponent<BigWorldZoneInfo>();
            if (!info) continue;
            info->zonePos =
                engine::Vector2(static_cast<float>(zone.id / 100), static_cast<float>(zone.id % 100));
            rules->AddZone(info);
            PlaceProps(*info, *rules);
        }
    }
    scenery_.Merge("Props", kPropLayer);
    PlaceDecorations();
    engine::Log::Info(engine::Format("Launcher: zone of {0} buildings, {1} props and {2} decorations",
                                     buildingCount_, propCount_, decorationCount_));
}

void Zone::PlaceBuildings(const ZoneCfg& zone, const BigWorldBuildCfg& builds) {
    const engine::Vector3 corner = Corner(zone.id);
    for (const auto& build : zone.buildCfgs) {
        std::string path;
        if (!builds.TryGetPath(build.path, path)) {
            engine::Log::Warning(engine::Format("Launcher: zone {0} names building {1}, which has no path",
                                                zone.id, build.path));
            continue;
        }
        auto shape = Required<engine::Template>(path);
        if (!shape) continue;
        for (const Matrix& m : build.matrices) {
            const float x = corner.x + m.x;
            const float z = corner.z + m.z;
            // Here r is a turn in degrees, so the lift is 0; in the decoration records the same
            // field is the lift.
            engine::SceneObject* building = Stand(shape, buildings_.get(), x, z, 0.0f, kBuildingLayer);
            building->transform().setRotation(engine::Quaternion::Euler(0.0f, m.r, 0.0f));
            building->transform().setLocalScale({m.s, m.s, m.s});
            // Blocked knows buildings only through this list. The radius follows the scale: 1.5
            // gives 10.5 units.
            footprints_.push_back({x, z, kBuildingRadius * m.s});
            ++buildingCount_;
        }
    }
}

void Zone::PlaceProps(BigWorldZoneInfo& zone, AutoCreateProp& rules) {
    zone.Init();
    const int32_t cells = zone.size * zone.size;
    // Worked out in floating point and then truncated, so a tile with few cells may want no props
    // at all.
    const auto wanted = static_cast<int32_t>(static_cast<float>(rules.unblocked.gridCount) *
                                             static_cast<float>(cells) / MapAreaItem::kCellsPerShare);
    engine::Random& random = engine::Random::Shared();
    int32_t placed = 0;
    // Each draw takes its cell away, so this ends after every cell was tried at most once.
    for (int32_t draw = 0; draw < cells && placed < wanted; ++draw) {
        // Cell, pick, turn and scale are all drawn before any test, so a rejected cell uses up the
        // same random numbers as an accepted one and the tile's later cells keep their draws.
        const engine::Vector3 cell = zone.RandomPos();
        const float pick = random.value();
        const float turn = random.Range(0.0f, 360.0f);
        const float scale = random.Range(0.8f, 1.3f);
        if (Blocked(cell.x, cell.z)) continue;
        auto shape = Pick(rules.unblocked, pick);
        if (!shape) continue;
        engine::SceneObject* prop = shape->Instantiate(&zone.normalProp->transform());
        prop->transform().setPosition({cell.x, terrain_.Height(cell.x, cell.z), cell.z});
        prop->transform().setRotation(engine::Quaternion::Euler(0.0f, turn, 0.0f));
        prop->transform().setLocalScale({scale, scale, scale});
        scenery_.Gather(*prop);
        // Rejected cells do not count, so a largely blocked tile can end with fewer props than
        // wanted.
        ++placed;
    }
    propCount_ += placed;
}

void Zone::PlaceDecorations() {
    auto decor = Required<SceneAreaPropConfig>("world/zone_decor");
    if (!decor) return;
    for (const auto& config : decor->configs) {
        if (config.path < 0 || static_cast<std::size_t>(config.path) >= decor->paths.size()) {
            engine::Log::Warning(engine::Format("Launcher: a decoration names path {0} of {1}", config.path,
                                                decor->paths.size()));
            continue;
        }
        auto shape = Required<engine::Template>(decor->paths[static_cast<std::size_t>(config.path)]);
        if (!shape) continue;
        for (std::size_t i = 0; i < config.posAndScale.size(); ++i) {
            const Matrix& at = config.posAndScale[i];
            engine::SceneObject* piece = Stand(shape, decorations_.get(), at.x, at.z, at.r, kBuildingLayer);
            // Pieces beyond the end of the rotation list keep the rotation they were instantiated
            // with.
            if (i < config.quaterion.size()) {
                const Matrix& q = config.quaterion[i];
                // The fields in order x, z, r, s hold x, y, z, w: a record of 0, 0.7, 0, 0.7 is a
                // quarter turn about the up axis. Its squared length is 0.98, hence the
                // normalising.
                piece->transform().setRotation(engine::Quaternion(q.x, q.z, q.r, q.s).normalized());
            }
            piece->transform().setLocalScale({at.s, at.s, at.s});
            ++decorationCount_;
        }
    }
}

bool Zone::Blocked(float x, float z) const {
    if (terrain_.OnFloor(x, z, kFloorMargin)) return true;
    if (terrain_.lake().Reach(x, z) < kShoreMargin) return true;
    // Squared distances on the ground plane, height ignored: a building of scale 1 blocks anything
    // nearer than 7 units, and exactly 7 is free.
    return std::any_of(footprints_.begin(), footprints_.end(), [&](const Footprint& f) {
        return (f.x - x) * (f.x - x) + (f.z - z) * (f.z - z) < f.radius * f.radius;
    });
}

// Sets only the position; callers apply rotation and scale to the returned object afterwards.
engine::SceneObject* Zone::Stand(const std::shared_ptr<engine::Template>& shape, engine::SceneObject* parent,
                                 float x, float z, float lift, int layer) {
    engine::SceneObject* object = shape->Instantiate(parent ? &parent->transform() : nullptr);
    object->transform().setPosition({x, terrain_.Height(x, z) + lift, z});
    scenery_.Dress(*object, layer);
    return object;
}

}  // namespace sample
