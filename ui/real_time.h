#pragma once

#include "engine/core/time.h"

namespace orvane {

// Time that the time scale does not touch, for UI that keeps moving while the game is paused.
struct RealTime {
    static float time() { return engine::Time::unscaledTime(); }
    static float deltaTime() { return engine::Time::unscaledFrameTime(); }
};

}  // namespace orvane
