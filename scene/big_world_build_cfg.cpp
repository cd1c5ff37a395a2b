/*
 * Looks up zones by scanning for a combined id and paths by table index; a miss returns false and
 * resets the output.
 */
#include "scene/big_world_build_cfg.h"

#include "scene/internal/record_lists.h"

namespace Orvane::Model {

bool BigWorldBuildCfg::TryGetZoneCfg(std::int32_t x, std::int32_t y, const ZoneCfg*& zoneCfg) const {
    // Unsigned arithmetic makes overflow wrap instead of being undefined. (3, 7) gives 307; ids
    // are distinct only while y stays within 0 to 99.
    const auto id =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * 100u + static_cast<std::uint32_t>(y));
    for (const ZoneCfg& zone : sceneAssets) {
        if (zone.id == id) {
            zoneCfg = &zone;
            return true;
        }
    }
    zoneCfg = nullptr;
    return false;
}

bool BigWorldBuildCfg::TryGetPath(std::int32_t resId, std::string& path) const {
    // With two table entries only id 1 succeeds.
    if (resId > 0 && static_cast<std::size_t>(resId) < buildPaths.size()) {
        path = buildPaths[static_cast<std::size_t>(resId)];
        return true;
    }
    path.clear();
    return false;
}

void BigWorldBuildCfg::Dispose() {
    Orvane::Tools::Model::detail::Release(buildPaths);
    Orvane::Tools::Model::detail::DisposeEachAndRelease(sceneAssets);
}

}  // namespace Orvane::Model
