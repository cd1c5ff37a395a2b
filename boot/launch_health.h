#pragma once

#include <optional>

#include "boot/launch_guard.h"

namespace orvane {

// Whether the downloaded launcher now running has started well. Boot watches a launch of a downloaded
// launcher bundle; the launch is healthy once the game reports so with ReportHealthy, once it has run for a
// few seconds in any scene (the launch watch reports it then), or when the process ends cleanly. Being
// healthy clears the launch record of the crash protection; only a launch that dies before counts against its
// bundle. Main thread only.
class LaunchHealth {
  public:
    // Called by the game once it runs well. Does nothing when no downloaded launch is watched.
    static void ReportHealthy();
    // Whether a launch is watched and has not reported yet.
    static bool isWatching();

    // Boot: the launch recorded by this guard is under way (healthy at the latest when the process exits).
    static void Watch(LaunchGuard guard);
    // Boot: the watched launch will not run after all (its bundle failed to load and is deleted). It did not
    // die, so its record goes: a later download of the same bundle starts with a clean count.
    static void Cancel();

  private:
    friend class BootState;  // resets the process-wide state below

    static inline std::optional<LaunchGuard> watched_;
};

}  // namespace orvane
