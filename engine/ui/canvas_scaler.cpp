/*
 * Computes how many pixels one canvas unit covers and hands that to the canvas on the same object.
 * Apply is the per-frame entry: it asks ScaleFor for the factor and passes it on with the
 * reference pixels per unit. The setters refuse values that ScaleFor could not divide by or take a
 * logarithm of.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
// Rejects NaN and infinity as well as zero and negatives; a setter given one keeps its former
// value.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
}  // namespace

void CanvasScaler::setScaleFactor(float factor) {
    if (Positive(factor)) scaleFactor_ = factor;
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
    if (Positive(resolution.x) && Positive(resolution.y)) referenceResolution_ = resolution;
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match_ = std::isnan(match) ? 0.0f : Mathf::Clamp01(match);
}

void CanvasScaler::setReferencePixelsPerUnit(float value) {
    if (Positive(value)) referencePixelsPerUnit_ = value;
}

// With an 800x600 reference, a 1600x600 screen and a match of 0.5, the logarithms are 1 and 0,
// their blend 0.5, and the scale 2^0.5, about 1.41.
float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize || screenWidth <= 0 || screenHeight <= 0) return scaleFactor_;
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution_.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

void CanvasScaler::Apply(int screenWidth, int screenHeight) {
    Canvas* canvas = sceneObject().GetComponent<Canvas>();
    // Nested canvases are left alone.
    if (!canvas || !canvas->isRootCanvas()) return;
    canvas->setScaleFactor(ScaleFor(screenWidth, screenHeight));
    canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void RegisterCanvasScalerType() {
    TypeRegistry::Instance()
        .Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::mode_)
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::setScaleFactor)
        .Property("referenceResolution", &CanvasScaler::referenceResolution,
                  &CanvasScaler::setReferenceResolution)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                  &CanvasScaler::setMatchWidthOrHeight)
        .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                  &CanvasScaler::setReferencePixelsPerUnit);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterCanvasScalerType(), true);
}  // namespace

}  // namespace engine
