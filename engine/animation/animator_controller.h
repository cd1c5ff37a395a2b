#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/settings_asset.h"

namespace engine {

// A way out of a state: when `trigger` is set (a non-empty name), or once the state has run `exitTime`
// seconds (zero or more). A transition with both waits for both; one with neither never fires.
struct AnimatorTransition {
    std::string to;
    std::string trigger;
    float exitTime = -1;
};

// One state of the machine: its name, the behaviour classes (registered type names) the animator makes
// for it and calls on entry and exit, and its transitions, tried in order.
struct AnimatorState {
    std::string name;
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;
};

// A state machine authored as "<path>.asset.json" with type "AnimatorController":
//   {"defaultState": "idle", "states": [{"name": "idle", "behaviours": ["AniState"],
//     "transitions": [{"to": "attack", "trigger": "attack"}]}, {"name": "attack", "transitions":
//     [{"to": "idle", "exitTime": 0.5}]}]}
// The first state is the default when none is named.
class AnimatorController : public SettingsAsset {
  public:
    std::string defaultState;
    std::vector<AnimatorState> states;

    // The short-name hash the animator reports for a state name: the same number for the same name on
    // every device and run.
    static std::int32_t NameHash(std::string_view name);

    // The state of that name; null when there is none.
    const AnimatorState* FindState(std::string_view name) const;
    // The state the machine starts in; null for a machine without states. InvalidOperationError when the
    // named default or a transition's target does not exist, so a broken machine is found when assigned.
    const AnimatorState* CheckedDefaultState() const;
};

}  // namespace engine
