#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

// Sets its canvas's scale factor from the screen, before events and drawing each frame:
//   ConstantPixelSize    a fixed `scaleFactor`: a canvas unit is that many pixels whatever the screen;
//   ScaleWithScreenSize  the screen compared with `referenceResolution`, the layout's design size, by width
//                        (`matchWidthOrHeight` 0), by height (1) or in between (averaged logarithmically, so
//                        doubling one side and halving the other keeps the scale).
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUIScaleMode(ScaleMode mode) { mode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float value);

    // The scale factor for a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;
    // Applies it to the canvas on the same object (nothing without one).
    void Apply(int screenWidth, int screenHeight);

  private:
    friend void RegisterCanvasScalerType();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_ = {800.0f, 600.0f};
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
