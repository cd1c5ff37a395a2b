#pragma once

#include <cstdint>

namespace engine {

// What the device did: creations since it started, and the work of the current frame (reset by BeginFrame).
struct DeviceStatistics {
    std::uint64_t textureCreations = 0;  // sampled textures and render-target colour/depth textures
    std::uint64_t renderTargetCreations = 0;
    std::uint64_t bufferCreations = 0;
    std::uint64_t programCreations = 0;

    // This frame.
    std::uint64_t drawCalls = 0;
    std::uint64_t blits = 0;
    std::uint64_t stateChanges = 0;  // state-setting calls the device passed on to the driver
    // State-setting calls passed on although the value was already in force. The device keeps a copy of the
    // driver's state to avoid them; with verification on it asks the driver before each change and counts
    // every one it finds redundant, so a path that changes state behind the copy's back shows here.
    std::uint64_t redundantStateChanges = 0;
    std::uint64_t stateRequestsSkipped = 0;  // requests the copy showed to be no change
};

}  // namespace engine
