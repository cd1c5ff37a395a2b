#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "scene/big_world_zone_info.h"
#include "scene/map_area_item.h"

namespace Orvane::Tools::Model {

// What the tools fill zones with: two classes of ground, each with weighted prop templates, and the zones
// to fill. Drawing the cells and instancing the props is the tools' and the game's job; this keeps the
// derived numbers they rely on.
class AutoCreateProp : public engine::Component {
  public:
    MapAreaItem blocked;
    MapAreaItem unblocked;
    std::vector<engine::Handle<engine::SceneObject>> effectList;
    std::vector<engine::Handle<BigWorldZoneInfo>> zoneList;

    // Appends the zone unless it is listed already.
    void AddZone(BigWorldZoneInfo* zone);
    void ClearZone() { zoneList.clear(); }
    // Recomputes both classes' distributions and cell counts; call it after editing their values.
    void RestPro();
};

}  // namespace Orvane::Tools::Model
