#pragma once

// The battle's teams as the HUD shows them: colours and names safe for any team number, and a unit's team.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "examples/sample_game/module/battle.h"

namespace sample {

inline engine::Color TeamColour(int32_t team) {
    return team >= 0 && team < kTeams ? kTeamColors[team] : engine::Color(0.7f, 0.7f, 0.7f);
}

inline std::string TeamName(int32_t team) {
    return team >= 0 && team < kTeams ? kTeamNames[team] : "team " + std::to_string(team);
}

// The team of the unit `id` in a roster kept in id order; -1 when the roster does not know it.
inline int32_t TeamOf(const std::vector<UnitStatus>& roster, int32_t id) {
    const auto unit =
        std::lower_bound(roster.begin(), roster.end(), id,
                         [](const UnitStatus& status, int32_t wanted) { return status.id < wanted; });
    return unit != roster.end() && unit->id == id ? unit->team : -1;
}

}  // namespace sample
