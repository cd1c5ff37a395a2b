#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine::testing {

// Launch settings of a deterministic test run: fixed steps of 1/rate seconds, no folders.
LaunchSettings FixedStepSettings(int rate = 10);

// Writes every callback it receives, as "<object name>.<callback>", to a shared journal, and runs the hook
// of that callback if one is set.
class Recorder : public Component {
  public:
    static std::vector<std::string>* journal;

    std::function<void(Recorder&)> onCreate, onEnabled, onStart, onFrame, onLateFrame, onDisabled,
        onDestroyed;
    int counter = 0;
    Handle<SceneObject> target;

  protected:
    void OnCreate() override { Record("OnCreate", onCreate); }
    void OnEnabled() override { Record("OnEnabled", onEnabled); }
    void OnStart() override { Record("OnStart", onStart); }
    void OnFrame() override { Record("OnFrame", onFrame); }
    void OnLateFrame() override { Record("OnLateFrame", onLateFrame); }
    void OnDisabled() override { Record("OnDisabled", onDisabled); }
    void OnDestroyed() override { Record("OnDestroyed", onDestroyed); }

  private:
    void Record(const char* callback, const std::function<void(Recorder&)>& hook);
};

// Registers the test components in the type registry (once per process).
void RegisterTestTypes();

}  // namespace engine::testing
