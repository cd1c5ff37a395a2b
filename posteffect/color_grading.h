#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/texture_2d.h"

namespace engine {
class Material;
}

namespace PostEffect {

// Colour grading of a camera's image through a lookup strip, as one step of the camera's image chain: put
// it on the camera's object, after the effect stack when the grade should apply to the glow too.
//
// The strip is N slices of N×N texels side by side (256×16 for N = 16): red runs across a slice, green up
// it, blue from slice to slice. Every colour of the image is replaced by the strip's colour at its place,
// blended by `contribution`. Without a strip, or with a texture that is not a strip, the image goes through
// unchanged.
class ColorGrading : public engine::Component, public engine::ImageEffect {
  public:
    ColorGrading();
    ~ColorGrading() override;

    // The lookup strip; null leaves the image as it is. Day and night cycles swap it.
    std::shared_ptr<engine::Texture2D> lookupTexture;
    // 0 the original image, 1 the graded one.
    float contribution = 1.0f;

    // Whether `texture` has the shape of a lookup strip (width = height², height 2..64).
    static bool IsStrip(const engine::Texture& texture);
    // A strip of `size` slices whose every texel holds `grade` of the colour it stands for (the identity
    // strip when `grade` returns its argument). An argument error for a size outside 2..64.
    static std::shared_ptr<engine::Texture2D> CreateStrip(
        int size, const std::function<engine::Color(engine::Color)>& grade);

    bool rendersImage() const override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  protected:
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void ReleaseMaterial();

    std::shared_ptr<engine::Material> material_;
};

}  // namespace PostEffect
