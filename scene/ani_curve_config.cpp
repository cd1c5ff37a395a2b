/*
 * Finds a clip's curve by name, returned as a copy, and registers the scene types whenever a
 * config is constructed.
 */
#include "scene/ani_curve_config.h"

#include "scene/scene_types.h"

namespace orvane {

AniCurveInfo AniClipInfo::GetCurveInfo(const std::string& curveName) const {
    for (const AniCurveInfo& info : curveList) {
        if (info.name == curveName) return info;
    }
    return {};
}

AniCurveConfig::AniCurveConfig() {
    RegisterSceneTypes();
}

}  // namespace orvane
