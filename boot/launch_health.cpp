#include "boot/launch_health.h"

#include <cstdlib>

namespace orvane {

void LaunchHealth::ReportHealthy() {
    if (!watched_) return;
    watched_->MarkHealthy();
    watched_.reset();
}

bool LaunchHealth::isWatching() {
    return watched_.has_value();
}

void LaunchHealth::Watch(LaunchGuard guard) {
    watched_ = std::move(guard);
    // A process that ends cleanly (the game quit, or its run is over) did not crash, however early it ends:
    // only a launch that dies counts against its bundle. A crash or a kill runs no exit handler.
    static const bool kAtExitRegistered = std::atexit([] { ReportHealthy(); }) == 0;
    (void)kAtExitRegistered;
}

void LaunchHealth::Cancel() {
    ReportHealthy();
}

}  // namespace orvane
