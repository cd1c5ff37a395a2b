/*
 * Sends the model's tint, brightness, saturation and contrast to the shader and draws the source
 * through it; without a material the image passes through.
 */
#include "posteffect/gray_scale_component.h"

#include "engine/render/shader_property.h"

namespace PostEffect {

engine::RenderTexture* GrayScaleComponent::OnProcessImage(engine::RenderTexture& source,
                                                          engine::RenderTexture& destination) {
    if (!material) return PassThrough(source, destination);
    // The ids are looked up once, on the first image drawn with a material; the settings are sent
    // again for each image.
    static const int color = engine::PropertyId("_Color");
    static const int brightness = engine::PropertyId("_Brightness");
    static const int saturation = engine::PropertyId("_Saturation");
    static const int contrast = engine::PropertyId("_Contrast");
    const GrayScaleModel& settings = *model();
    material->SetColor(color, settings.color);
    material->SetFloat(brightness, settings.brightness);
    material->SetFloat(saturation, settings.saturation);
    material->SetFloat(contrast, settings.contrast);
    return DrawIntoResult(source, destination);
}

}  // namespace PostEffect
