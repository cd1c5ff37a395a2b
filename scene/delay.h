#pragma once

#include "engine/core/component.h"

namespace Orvane::Tools {

// Hides its object at start-up and shows it again `delayTime` seconds later (scaled time).
class Delay : public engine::Component {
  public:
    Delay();

    float delayTime = 1.0f;

    // Hides the object and starts the wait again.
    void ResetDelay();
    bool isReset() const { return isReset_; }

  protected:
    void OnStart() override;

  private:
    bool isReset_ = false;
};

}  // namespace Orvane::Tools
