#pragma once

#include "engine/core/component.h"

namespace orvane {

// Sits beside a downloaded `Launcher` and, when the game has not reported a healthy start by itself, reports
// it after a few seconds of frames: a launcher that keeps the game running that long is no crash at start.
class LaunchWatch : public engine::Component {
  public:
    static constexpr float kHealthyAfterSeconds = 3.0f;

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    float startedAt_ = 0.0f;
};

}  // namespace orvane
