#pragma once

#include "engine/core/launch_settings.h"

namespace bench {

// The screen the UI benchmarks measure on: 640×360 pixels, fixed steps of 1/60 s, so that every run
// lays out and steps the same frames.
inline engine::LaunchSettings UIScreenSettings() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    settings.screenWidth = 640;
    settings.screenHeight = 360;
    return settings;
}

}  // namespace bench
