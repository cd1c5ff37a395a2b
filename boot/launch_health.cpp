#include "boot/launch_health.h"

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
}

void LaunchHealth::Cancel() {
    ReportHealthy();
}

}  // namespace orvane
