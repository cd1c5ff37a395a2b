#pragma once

#include <string>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/resources/settings_asset.h"

namespace orvane {

// A named animation curve.
struct AniCurveInfo {
    std::string name;
    engine::AnimationCurve curve;
};

// The curves of one animated effect, by name.
struct AniClipInfo {
    std::string name;
    std::vector<AniCurveInfo> curveList;

    // The first curve named exactly `name` (case counts); an empty record when none is.
    AniCurveInfo GetCurveInfo(const std::string& curveName) const;
};

// Named sets of curves, authored as "<path>.asset.json" with type "AniCurveConfig":
//   {"aniClipList": [{"name": "crit", "curveList": [{"name": "scale", "curve": [[0, 1], [0.2, 1.5]]}]}]}
class AniCurveConfig : public engine::SettingsAsset {
  public:
    AniCurveConfig();

    std::vector<AniClipInfo> aniClipList;
};

}  // namespace orvane
