/*
 * Keeps the zone list free of duplicates and passes recompute requests on to both ground classes.
 */
#include "scene/auto_create_prop.h"

#include <algorithm>

namespace Orvane::Tools::Model {

void AutoCreateProp::AddZone(BigWorldZoneInfo* zone) {
    const engine::Handle<BigWorldZoneInfo> handle(zone);
    // Compares handles one by one, so zones keep the order they were added in.
    if (std::find(zoneList.begin(), zoneList.end(), handle) == zoneList.end()) zoneList.push_back(handle);
}

void AutoCreateProp::RestPro() {
    blocked.Refresh();
    unblocked.Refresh();
}

}  // namespace Orvane::Tools::Model
