#pragma once

#include <cstdint>

namespace Orvane::Tools::Model {

// The motions a unit can play. Stored by number in clip tables and asset records, so the values are fixed.
// `max` means "none" and is also the size of an animator's per-motion clip table.
enum class MotionState : std::int32_t {
    born = 0,
    uistand = 1,
    idle = 2,
    attack = 3,
    attack02 = 4,
    attack03 = 5,
    attack04 = 6,
    attack05 = 7,
    attack06 = 8,
    win = 9,
    combine = 10,
    dead = 11,
    stun = 12,
    beatfly = 13,
    assault = 14,
    skill = 15,
    skill02 = 16,
    skill03 = 17,
    skill04 = 18,
    skill05 = 19,
    skill06 = 20,
    move = 21,
    uiloop = 22,
    ready = 23,
    hurt = 24,
    chessup = 25,
    chesskeep = 26,
    chessdown = 27,
    stand = 28,
    land = 29,
    takeoff = 30,
    max = 31,
};

constexpr int kMotionCount = static_cast<int>(MotionState::max);

// Whether `motion` names a playable motion (0..30), so that it indexes a clip table.
constexpr bool IsPlayableMotion(MotionState motion) {
    return static_cast<std::int32_t>(motion) >= 0 && static_cast<std::int32_t>(motion) < kMotionCount;
}

}  // namespace Orvane::Tools::Model
