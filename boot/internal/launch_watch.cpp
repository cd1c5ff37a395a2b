#include "boot/internal/launch_watch.h"

#include "boot/launch_health.h"
#include "engine/core/time.h"

namespace orvane {

void LaunchWatch::OnStart() {
    startedAt_ = engine::Time::unscaledTime();
}

void LaunchWatch::OnFrame() {
    if (!LaunchHealth::isWatching()) {
        setEnabled(false);
        return;
    }
    // Unscaled, so that a game paused from the start still counts its seconds.
    if (engine::Time::unscaledTime() - startedAt_ >= kHealthyAfterSeconds) {
        LaunchHealth::ReportHealthy();
        setEnabled(false);
    }
}

}  // namespace orvane
