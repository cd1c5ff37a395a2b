#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace orvane {

// Drives the radius of a circular mask: the raw image on the same object draws with a material of the
// packaged "Orvane/UI Circle Mask" shader, and each frame a changed `Radius` is handed to it as "_Radius"
// (texture pixels from the centre of the image's texture).
class CicrleMask : public engine::Component {
  public:
    CicrleMask();

    int Radius = 0;

    // The raw image's material, taken at start; null when the object has none.
    const std::shared_ptr<engine::Material>& material() const { return material_; }

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    int radius_ = 0;  // the value the material holds
    std::shared_ptr<engine::Material> material_;
};

}  // namespace orvane
