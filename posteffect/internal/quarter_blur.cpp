/*
 * Shrinks an image to a quarter of its width and height and blurs it in two passes that go back
 * and forth between two factory textures.
 */
#include "posteffect/internal/quarter_blur.h"

#include <algorithm>

#include "engine/math/vector4.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

QuarterBlur QuarterBlur::Run(RenderTextureFactory& factory, engine::Material& material,
                             engine::RenderTexture& source, const std::string& name) {
    static const int offsets = engine::PropertyId("_offsets");
    // A source under four pixels would give an empty texture: keep one pixel a side.
    const int width = std::max(1, source.width() >> 2);
    // 1920×1080 becomes 480×270; a height of 3 shifts to 0 and is raised to 1.
    const int height = std::max(1, source.height() >> 2);
    QuarterBlur blur{factory.Get(width, height, name), factory.Get(width, height, name)};
    // This plain copy does the shrinking, so both blur passes work on about a sixteenth of the
    // pixels.
    engine::Graphics::Blit(source.target(), blur.a->target());
    material.SetVector(offsets, engine::Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    engine::Graphics::Blit(blur.a->target(), blur.b->target(), &material, 0);
    // Both passes share one material property, so the direction has to be set just before its own
    // blit.
    material.SetVector(offsets, engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Graphics::Blit(blur.b->target(), blur.a->target(), &material, 0);
    return blur;
}

void QuarterBlur::Release(RenderTextureFactory& factory) const {
    factory.Release(a.get());
    factory.Release(b.get());
}

}  // namespace PostEffect
