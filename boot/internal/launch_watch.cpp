#include "boot/internal/launch_watch.h"

#include "boot/launch_health.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace orvane {

void LaunchWatch::Begin() {
    engine::SceneObject* watch = engine::SceneObject::Create(kObjectName);
    watch->AddComponent<LaunchWatch>();
    watch->KeepAcrossSceneLoads();
}

void LaunchWatch::OnStart() {
    startedAt_ = engine::Time::unscaledTime();
}

void LaunchWatch::OnFrame() {
    // Unscaled, so that a game paused from the start still counts its seconds.
    if (LaunchHealth::isWatching() && engine::Time::unscaledTime() - startedAt_ < kHealthyAfterSeconds)
        return;
    LaunchHealth::ReportHealthy();
    Finish();
}

void LaunchWatch::Finish() {
    setEnabled(false);
    engine::Object::Destroy(&sceneObject());
}

}  // namespace orvane
