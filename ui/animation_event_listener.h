#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace orvane {

// Relays the events an animation sends by method name ("SendAniEvent") to the one callback game code set.
class AnimationEventListener : public engine::Component {
  public:
    AnimationEventListener();

    void RegisterListener(std::function<void(const std::string&)> callback) {
        listener_ = std::move(callback);
    }
    void SendAniEvent(const std::string& id) const {
        if (listener_) listener_(id);
    }

  private:
    std::function<void(const std::string&)> listener_;
};

}  // namespace orvane
