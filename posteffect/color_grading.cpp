/*
 * Recolours an image through a lookup strip on the GPU, and builds such strips on the CPU from a
 * grading function. OnRenderImage creates its material on first use, asks rendersImage whether the
 * strip is usable, then sends the strip, its sizes and the blend weight to the shader; if material
 * or strip is missing it only copies the image. ReleaseMaterial drops the material on disable and
 * destroy, and the next image rendered builds it again.
 */
#include "posteffect/color_grading.h"

#include <algorithm>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector4.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

namespace {

constexpr int kMinSlices = 2;
constexpr int kMaxSlices = 64;

// The function-local static makes the registration run once, whichever comes first: the namespace
// constant below or a constructor.
void RegisterColorGrading() {
    static const bool registered = [] {
        engine::TypeRegistry::Instance()
            .Register<ColorGrading>("ColorGrading")
            .Field("lookupTexture", &ColorGrading::lookupTexture)
            .Field("contribution", &ColorGrading::contribution);
        return true;
    }();
    (void)registered;
}

[[maybe_unused]] const bool kRegistered = (RegisterColorGrading(), true);

}  // namespace

ColorGrading::ColorGrading() {
    RegisterColorGrading();
}

ColorGrading::~ColorGrading() = default;

bool ColorGrading::IsStrip(const engine::Texture& texture) {
    const int slices = texture.height();
    // The range test runs first, so the product is at most 64 * 64 = 4096 and cannot overflow.
    // Height 16 needs width 256.
    return slices >= kMinSlices && slices <= kMaxSlices && texture.width() == slices * slices;
}

std::shared_ptr<engine::Texture2D> ColorGrading::CreateStrip(
    int size, const std::function<engine::Color(engine::Color)>& grade) {
    // Size 1 would make `last` zero and the divisions below 0 / 0.
    if (size < kMinSlices || size > kMaxSlices) throw engine::ArgumentOutOfRangeError("size");
    auto strip = std::make_shared<engine::Texture2D>(size * size, size, engine::TextureFormat::RGBA32, false,
                                                     true, "ColorGradingStrip");
    std::vector<engine::Color> texels(static_cast<std::size_t>(size * size * size));
    // Dividing by size - 1 puts the end texels exactly on 0 and 1: with size 16, r = 15 gives 15 /
    // 15.
    const float last = static_cast<float>(size - 1);
    for (int g = 0; g < size; ++g) {
        for (int b = 0; b < size; ++b) {
            for (int r = 0; r < size; ++r) {
                const engine::Color in(static_cast<float>(r) / last, static_cast<float>(g) / last,
                                       static_cast<float>(b) / last, 1.0f);
                // Row g, column b * size + r. With size 16, g = 1, b = 2, r = 3 lands on 256 + 32
                // + 3 = 291, which is column 35 of row 1.
                texels[static_cast<std::size_t>(g * size * size + b * size + r)] = grade(in);
            }
        }
    }
    strip->SetPixels(texels);
    strip->setFilterMode(engine::FilterMode::Bilinear);
    strip->setWrapMode(engine::TextureWrapMode::Clamp);
    return strip;
}

bool ColorGrading::rendersImage() const {
    return lookupTexture && !lookupTexture->destroyed() && IsStrip(*lookupTexture);
}

void ColorGrading::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // While no material could be made, the lookup is tried again for each image.
    if (!material_) {
        std::shared_ptr<engine::Shader> shader = engine::Shader::Find("Orvane/ColorGrading");
        if (shader && shader->isSupported()) {
            material_ = std::make_shared<engine::Material>(shader, "ColorGrading");
            material_->setDontSave(true);
        }
    }
    if (!material_ || !rendersImage()) {
        if (&source != &destination) engine::Graphics::Blit(source.target(), destination.target());
        return;
    }
    static const int lutTex = engine::PropertyId("_LutTex");
    static const int lutParams = engine::PropertyId("_LutParams");
    // Neighbouring slices sit side by side: a repeating or mip-mapped read would mix them.
    lookupTexture->setFilterMode(engine::FilterMode::Bilinear);
    lookupTexture->setWrapMode(engine::TextureWrapMode::Clamp);
    const float width = static_cast<float>(lookupTexture->width());
    const float height = static_cast<float>(lookupTexture->height());
    material_->SetTexture(lutTex, lookupTexture);
    // A 256×16 strip sends 1/256, 1/16 and 15, the index of the last slice. The clamp keeps a
    // contribution outside 0..1 from extrapolating the blend.
    material_->SetVector(lutParams, engine::Vector4(1.0f / width, 1.0f / height, height - 1.0f,
                                                    std::clamp(contribution, 0.0f, 1.0f)));
    engine::Graphics::Blit(source.target(), destination.target(), material_.get());
}

void ColorGrading::OnDisabled() {
    ReleaseMaterial();
}

void ColorGrading::OnDestroyed() {
    ReleaseMaterial();
}

void ColorGrading::ReleaseMaterial() {
    // Disable and destroy can both come here; the second call finds nothing left to destroy.
    if (!material_) return;
    engine::Object::DestroyNow(material_.get());
    material_.reset();
}

}  // namespace PostEffect
