#pragma once

#include "engine/core/component.h"

namespace orvane {

// Reports a healthy start for a downloaded `Launcher` that has not reported one by itself, once the game has
// run for a few seconds: a launcher that keeps the game running that long is no crash at start, whatever it
// does meanwhile. It lives on an object of its own kept across scene loads, so a launcher that moves on to
// another scene at once is still watched.
class LaunchWatch : public engine::Component {
  public:
    static constexpr float kHealthyAfterSeconds = 3.0f;
    static constexpr const char* kObjectName = "LaunchWatch";

    // Starts watching the launch that boot has just handed over to.
    static void Begin();

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    void Finish();

    float startedAt_ = 0.0f;
};

}  // namespace orvane
