/*
 * Draws depth of field by blurring a quarter-size copy of the image and letting the shader mix it
 * with the sharp source according to depth. OnProcessImage runs the blur, sends the focus, clip
 * planes and depth flag to the material, draws into a factory texture and copies that to the
 * destination. The returned result is what a following effect reads.
 */
#include "posteffect/dof_component.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"
#include "posteffect/internal/quarter_blur.h"

namespace PostEffect {

namespace {

struct DOFIds {
    int blurTex = engine::PropertyId("_BlurTex");
    int focalDistance = engine::PropertyId("_focalDistance");
    int nearBlurScale = engine::PropertyId("_nearBlurScale");
    int farBlurScale = engine::PropertyId("_farBlurScale");
    int cameraDepthTexture = engine::PropertyId("_CameraDepthTexture");
    // The shader turns stored depth back into distances with the clip planes, and reads depth only when
    // there is a depth texture to read.
    int clipPlanes = engine::PropertyId("_ClipPlanes");
    int depthAvailable = engine::PropertyId("_DepthAvailable");
};

const DOFIds& Ids() {
    static const DOFIds ids;
    return ids;
}

// A value counts as bound if it carries either kind of texture; an id never set globally gives
// false.
bool DepthTextureBound(int id) {
    const engine::PropertyValue* value = engine::Shader::globals().Find(id);
    return value && (value->texture || value->deviceTexture);
}

}  // namespace

float DOFComponent::FocalDistance01(float distance) const {
    const engine::Camera& camera = *postCamera;
    const float range = camera.farClipPlane() - camera.nearClipPlane();
    // Written as a negated comparison so that a NaN range also ends here instead of reaching the
    // division.
    if (!(range > 0.0f)) return 0.0f;  // a camera without depth range has nothing to focus on
    const engine::Transform& placement = camera.transform();
    // With near 1, far 101 and distance 11, the point lies 10 units ahead and the result is 10 /
    // 100 = 0.1.
    const engine::Vector3 point =
        placement.position() + placement.forward() * (distance - camera.nearClipPlane());
    return camera.WorldToViewportPoint(point).z / range;
}

engine::RenderTexture* DOFComponent::OnProcessImage(engine::RenderTexture& source,
                                                    engine::RenderTexture& destination) {
    if (!material) return PassThrough(source, destination);
    const DOFModel& settings = *model();
    const engine::Camera& camera = *postCamera;
    // std::clamp needs its lower bound not above its upper one; the max keeps that true even when
    // the far plane is nearer than the near plane.
    const float d = std::clamp(settings.focalDistance, camera.nearClipPlane(),
                               std::max(camera.nearClipPlane(), camera.farClipPlane()));
    const QuarterBlur blur = QuarterBlur::Run(*renderTexFactory, *material, source, "DOF");
    const DOFIds& ids = Ids();
    material->SetTexture(ids.blurTex, blur.a);
    material->SetFloat(ids.focalDistance, FocalDistance01(d));
    material->SetFloat(ids.nearBlurScale, settings.nearBlurScale);
    material->SetFloat(ids.farBlurScale, settings.farBlurScale);
    material->SetVector(ids.clipPlanes, engine::Vector4(camera.nearClipPlane(), camera.farClipPlane(),
                                                        camera.orthographic() ? 1.0f : 0.0f, 0.0f));
    material->SetFloat(ids.depthAvailable, DepthTextureBound(ids.cameraDepthTexture) ? 1.0f : 0.0f);
    std::shared_ptr<engine::RenderTexture> result =
        renderTexFactory->Get(source.width(), source.height(), "DOF");
    Draw(source, *result, 1);
    // Unbinds the blur before its textures go back, so the material does not keep pointing at one
    // that may be handed out again.
    material->SetTexture(ids.blurTex, nullptr);
    blur.Release(*renderTexFactory);
    Copy(*result, destination);
    // The result is not released here, since the next effect may read it; the driver's ReleaseAll
    // takes it back after the chain.
    return result.get();
}

}  // namespace PostEffect
