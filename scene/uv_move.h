#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"

namespace Orvane::Tools {

// Scrolls the "_MainTex" offset of its renderer's shared material (or of `material` when the object has
// no renderer), so every object using that material scrolls with it. Each axis wraps to 0 past ±1.
class UVMove : public engine::Component {
  public:
    UVMove();

    float scrollSpeedx = 5.0f;  // texture widths a second
    float scrollSpeedy = 5.0f;
    bool offsetX = false;
    bool offsetY = false;
    engine::Vector2 uv = engine::Vector2::zero();
    std::shared_ptr<engine::Material> material;

  protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Orvane::Tools
