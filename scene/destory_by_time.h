#pragma once

#include "engine/core/component.h"

namespace Orvane::Tools {

// A lifetime in seconds authored on an effect object, read by the game code that spawns it.
class DestoryByTime : public engine::Component {
  public:
    DestoryByTime();

    float time = 0.0f;
};

}  // namespace Orvane::Tools
