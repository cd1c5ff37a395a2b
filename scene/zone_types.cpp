/*
 * Describes the zone components and configuration records to the engine's type registry, giving
 * each type a name and tying field names to member pointers. RegisterZoneTypes is the way in: its
 * first call runs RegisterAll, which registers the box collider type and then three groups in
 * turn, the components, the building records and the terrain records. The groups share the one
 * registry instance and keep no state of their own.
 */
#include "scene/zone_types.h"

#include "engine/core/box_collider.h"
#include "engine/core/type_registry.h"
#include "scene/auto_create_prop.h"
#include "scene/big_world_build_cfg.h"
#include "scene/big_world_build_temple_cfg.h"
#include "scene/big_world_zone_info.h"
#include "scene/map_area_item.h"
#include "scene/scene_area_prop_config.h"
#include "scene/terrain_config.h"
#include "scene/zone_cfg.h"

namespace orvane {

namespace {

using namespace Orvane::Tools::Model;
using namespace Orvane::Model;

// Each field is a pair of a text name and a member pointer. The compiler checks the pointer but
// not the text, so renaming a member leaves its registered name as it was, and a new member stays
// unknown to the registry until a line is added here.
void RegisterZoneComponents(engine::TypeRegistry& registry) {
    // The registered spelling follows the C++ names exactly, here and in fields such as
    // "probablity" and "quaterion". Correcting one in the text alone would change the name the
    // registry knows it by.
    registry.Register<HideenBuildInfo>("HideenBuildInfo")
        .Field("gameObject", &HideenBuildInfo::gameObject)
        .Field("gridList", &HideenBuildInfo::gridList);
    registry.Register<BigWorldZoneInfo>("BigWorldZoneInfo")
        .Field("size", &BigWorldZoneInfo::size)
        .Field("isCreated", &BigWorldZoneInfo::isCreated)
        .Field("zonePos", &BigWorldZoneInfo::zonePos)
        .Field("normalProp", &BigWorldZoneInfo::normalProp)
        .Field("hiddenProp", &BigWorldZoneInfo::hiddenProp)
        .Field("currentProp", &BigWorldZoneInfo::currentProp)
        .Field("effectList", &BigWorldZoneInfo::effectList)
        .Field("hideenBuildInfos", &BigWorldZoneInfo::hideenBuildInfos);
    registry.Register<MapPropItem>("MapPropItem")
        .Field("propTemplate", &MapPropItem::propTemplate)
        .Field("probablity", &MapPropItem::probablity);
    registry.Register<MapAreaItem>("MapAreaItem")
        .Field("probablity", &MapAreaItem::probablity)
        .Field("propList", &MapAreaItem::propList)
        .Field("proDistribution", &MapAreaItem::proDistribution)
        .Field("gridCount", &MapAreaItem::gridCount);
    registry.Register<AutoCreateProp>("AutoCreateProp")
        .Field("blocked", &AutoCreateProp::blocked)
        .Field("unblocked", &AutoCreateProp::unblocked)
        .Field("effectList", &AutoCreateProp::effectList)
        .Field("zoneList", &AutoCreateProp::zoneList);
}

// Records come before the ones that hold them: Matrix and GridInfo first, then the two building
// records, then ZoneCfg with its lists of both. Keep a new nested record ahead of its holder to
// stay with this order.
void RegisterBuildConfigs(engine::TypeRegistry& registry) {
    registry.Register<Matrix>("Matrix")
        .Field("x", &Matrix::x)
        .Field("z", &Matrix::z)
        .Field("r", &Matrix::r)
        .Field("s", &Matrix::s);
    registry.Register<GridInfo>("GridInfo").Field("gridList", &GridInfo::gridList);
    registry.Register<SceneBuildConfig>("SceneBuildConfig")
        .Field("path", &SceneBuildConfig::path)
        .Field("matrices", &SceneBuildConfig::matrices);
    // The second type argument names the base class. Only gridInfos is listed, since path and
    // matrices belong to the SceneBuildConfig entry just above; a field added to the base needs
    // its line there, not here.
    registry.Register<SceneHiddenBuildConfig, SceneBuildConfig>("SceneHiddenBuildConfig")
        .Field("gridInfos", &SceneHiddenBuildConfig::gridInfos);
    registry.Register<ZoneCfg>("ZoneCfg")
        .Field("id", &ZoneCfg::id)
        .Field("buildCfgs", &ZoneCfg::buildCfgs)
        .Field("hiddenBuildCfgs", &ZoneCfg::hiddenBuildCfgs);
    registry.Register<BigWorldBuildCfg>("BigWorldBuildCfg")
        .Field("sceneAssets", &BigWorldBuildCfg::sceneAssets)
        .Field("buildPaths", &BigWorldBuildCfg::buildPaths);
    registry.Register<SceneDecorConfig>("SceneDecorConfig")
        .Field("path", &SceneDecorConfig::path)
        .Field("posAndScale", &SceneDecorConfig::posAndScale)
        .Field("quaterion", &SceneDecorConfig::quaterion);
    registry.Register<SceneAreaPropConfig>("SceneAreaPropConfig")
        .Field("paths", &SceneAreaPropConfig::paths)
        .Field("configs", &SceneAreaPropConfig::configs);
    registry.Register<BuildTempleConfig>("BuildTempleConfig")
        .Field("path", &BuildTempleConfig::path)
        .Field("parent", &BuildTempleConfig::parent)
        .Field("position", &BuildTempleConfig::position);
    // Uses the same two field names as ZoneCfg but is registered without a base, so a change to
    // one entry does not carry over to the other.
    registry.Register<ZoneTempleCfg>("ZoneTempleCfg")
        .Field("id", &ZoneTempleCfg::id)
        .Field("buildCfgs", &ZoneTempleCfg::buildCfgs);
    registry.Register<BigWorldBuildTempleCfg>("BigWorldBuildTempleCfg")
        .Field("sceneAssets", &BigWorldBuildTempleCfg::sceneAssets);
}

void RegisterTerrainRecords(engine::TypeRegistry& registry) {
    // The base entry for the terrain records that have an id: TerrainResInfo, TerrainZoneInfo and
    // TerrainZoneJsonInfo name it as their base and leave id out of their own fields.
    registry.Register<TerrainConfig>("TerrainConfig").Field("id", &TerrainConfig::id);
    registry.Register<TerrainResInfo, TerrainConfig>("TerrainResInfo").Field("path", &TerrainResInfo::path);
    registry.Register<TerrainZoneInfoDetails>("TerrainZoneInfoDetails")
        .Field("resId", &TerrainZoneInfoDetails::resId)
        .Field("x", &TerrainZoneInfoDetails::x)
        .Field("z", &TerrainZoneInfoDetails::z);
    registry.Register<TerrainZoneInfo, TerrainConfig>("TerrainZoneInfo")
        .Field("effects", &TerrainZoneInfo::effects)
        .Field("details", &TerrainZoneInfo::details);
    // Laid out like TerrainZoneInfoDetails, but with name where that one has resId.
    registry.Register<TerrainZoneJsonInfoDetails>("TerrainZoneJsonInfoDetails")
        .Field("name", &TerrainZoneJsonInfoDetails::name)
        .Field("x", &TerrainZoneJsonInfoDetails::x)
        .Field("z", &TerrainZoneJsonInfoDetails::z);
    registry.Register<TerrainZoneJsonInfo, TerrainConfig>("TerrainZoneJsonInfo")
        .Field("details", &TerrainZoneJsonInfo::details);
}

void RegisterAll() {
    engine::RegisterBoxColliderType();
    auto& registry = engine::TypeRegistry::Instance();
    RegisterZoneComponents(registry);
    RegisterBuildConfigs(registry);
    RegisterTerrainRecords(registry);
}

}  // namespace

void RegisterZoneTypes() {
    // A local static is initialised once, even when several threads make the first call together,
    // and later calls skip RegisterAll. The comma expression exists because RegisterAll returns
    // nothing: it runs first, then true is stored. If it throws, the static stays uninitialised
    // and the next call tries again.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
