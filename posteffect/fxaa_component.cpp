#include "posteffect/fxaa_component.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/math/vector4.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

engine::RenderTexture* FXAAComponent::OnProcessImage(engine::RenderTexture& source,
                                                     engine::RenderTexture& destination) {
    if (!material) return PassThrough(source, destination);
    static const int rcpFrame = engine::PropertyId("_rcpFrame");
    static const int rcpFrameOpt = engine::PropertyId("_rcpFrameOpt");
    // Texel steps of the screen, which the source matches whether it is the camera's image or the depth
    // capture's colour buffer.
    // A screen of no pixels (a minimised window) must not send infinite steps to the shader.
    const float rx = 1.0f / static_cast<float>(std::max(1, engine::Screen::width()));
    const float ry = 1.0f / static_cast<float>(std::max(1, engine::Screen::height()));
    material->SetVector(rcpFrame, engine::Vector4(rx, ry, 0.0f, 0.0f));
    material->SetVector(rcpFrameOpt, engine::Vector4(2.0f * rx, 2.0f * ry, 0.5f * rx, 0.5f * ry));
    return DrawIntoResult(source, destination);
}

}  // namespace PostEffect
