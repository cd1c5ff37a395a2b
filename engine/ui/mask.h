#pragma once

#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class UIRect;

// Limits what its object's children show, and where they take pointers, to the rectangle of its object:
// drawing clips to it on the CPU, as RectMask2D does, so a round or cut-out graphic masks as its bounds.
// The masking graphic itself is drawn only when `showMaskGraphic` is on.
class Mask : public Component, public RaycastFilter {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend void RegisterMaskTypes();
    bool showMaskGraphic_ = true;
};

// Clips its children to its rectangle (as a viewport does): cheaper than a mask, rectangles only.
class RectMask2D : public Component, public RaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
