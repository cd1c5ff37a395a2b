#pragma once

#include <optional>

#include "boot/launch_guard.h"

namespace orvane {

// Whether the downloaded launcher now running has started well. Boot watches a launch of a downloaded launcher
// bundle; the game reports a healthy start with ReportHealthy (or the launch watch does it for the game after a
// few seconds of frames), which clears the launch record of the crash protection. Main thread only.
class LaunchHealth {
public:
    // Called by the game once it runs well. Does nothing when no downloaded launch is watched.
    static void ReportHealthy();
    // Whether a launch is watched and has not reported yet.
    static bool isWatching();

    // Boot: the launch recorded by this guard is under way.
    static void Watch(LaunchGuard guard);

private:
    static inline std::optional<LaunchGuard> watched_;
};

}  // namespace orvane
