/*
 * Blurs the image through QuarterBlur, then mixes that copy with the source in pass 1 into a
 * texture of the source's size, which is copied to the destination and returned.
 */
#include "posteffect/blur_component.h"

#include "engine/render/shader_property.h"
#include "posteffect/internal/quarter_blur.h"

namespace PostEffect {

engine::RenderTexture* BlurComponent::OnProcessImage(engine::RenderTexture& source,
                                                     engine::RenderTexture& destination) {
    if (!material) return PassThrough(source, destination);
    static const int blurTex = engine::PropertyId("_BlurTex");
    static const int farBlurScale = engine::PropertyId("_farBlurScale");
    const QuarterBlur blur = QuarterBlur::Run(*renderTexFactory, *material, source, "Blur");
    material->SetTexture(blurTex, blur.a);
    material->SetFloat(farBlurScale, model()->farBlurScale);
    std::shared_ptr<engine::RenderTexture> result =
        renderTexFactory->Get(source.width(), source.height(), "Blur");
    Draw(source, *result, 1);
    // The blurred texture is unbound and given back only after the draw that reads it, so the
    // material does not keep hold of it.
    material->SetTexture(blurTex, nullptr);
    blur.Release(*renderTexFactory);
    Copy(*result, destination);
    return result.get();
}

}  // namespace PostEffect
