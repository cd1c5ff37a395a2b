#pragma once

#include <memory>

#include "engine/render/device.h"

namespace engine {

struct LaunchSettings;

// Makes the device of the platform's graphics API for an engine with these settings; the backend defines
// it. A RenderingUnavailableError naming what is missing when the API cannot run here.
std::unique_ptr<RenderDevice> CreatePlatformDevice(const LaunchSettings& settings);

}  // namespace engine
