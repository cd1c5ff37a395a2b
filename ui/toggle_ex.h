#pragma once

#include "engine/ui/toggle.h"

namespace orvane {

// The toggle screens place under their own name, so that game code can tell it apart from the engine's
// and extend it later; it behaves exactly like a toggle.
class ToggleEx : public engine::Toggle {
  public:
    ToggleEx();
};

}  // namespace orvane
