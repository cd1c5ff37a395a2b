#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "scene/delay.h"

namespace Orvane::Tools {

// Restarts the listed delays each time its object is shown, so a panel's parts appear one after another
// every time the panel opens.
class DelayChildren : public engine::Component {
  public:
    DelayChildren();

    std::vector<engine::Handle<Delay>> Children;

  protected:
    void OnEnabled() override;
    void OnDestroyed() override;
};

}  // namespace Orvane::Tools
