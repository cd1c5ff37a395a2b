/*
 * Draws the radial blur and advances the clock that makes it pulse. Each image drawn with a
 * material adds the frame time to TimeX, then sends it with the model's settings and a scaled
 * source size to the shader.
 */
#include "posteffect/motion_component.h"

#include "engine/core/time.h"
#include "engine/math/vector4.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

namespace {

struct MotionIds {
    int timeX = engine::PropertyId("_TimeX");
    int value = engine::PropertyId("_Value");
    int value2 = engine::PropertyId("_Value2");
    int value3 = engine::PropertyId("_Value3");
    int value4 = engine::PropertyId("_Value4");
    int screenResolution = engine::PropertyId("_ScreenResolution");
};

}  // namespace

engine::RenderTexture* MotionComponent::OnProcessImage(engine::RenderTexture& source,
                                                       engine::RenderTexture& destination) {
    if (!material) return PassThrough(source, destination);
    static const MotionIds ids;
    TimeX += engine::Time::frameTime();
    // The overshoot is dropped rather than carried over: 100.02 becomes 0, not 0.02.
    if (TimeX > kClockWrap) TimeX = 0.0f;
    const MotionModel& settings = *model();
    material->SetFloat(ids.timeX, TimeX);
    material->SetFloat(ids.value, settings.Intensity);
    material->SetFloat(ids.value2, settings.MovX);
    material->SetFloat(ids.value3, settings.MovY);
    material->SetFloat(ids.value4, settings.blurWidth);
    // The shader gets a fifth of the source size, for example 384×216 for a 1920×1080 source.
    material->SetVector(ids.screenResolution,
                        engine::Vector4(static_cast<float>(source.width()) * 0.2f,
                                        static_cast<float>(source.height()) * 0.2f, 0.0f, 0.0f));
    return DrawIntoResult(source, destination);
}

}  // namespace PostEffect
