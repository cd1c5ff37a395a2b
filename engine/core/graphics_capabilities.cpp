#include "engine/core/graphics_capabilities.h"

#include "engine/core/engine.h"

namespace engine {

GraphicsCapabilities GraphicsCapabilities::Baseline() {
    // What OpenGL ES 3.0 guarantees: 8-bit and small colour targets, depth textures, and ETC/ETC2 decoding.
    // Float and half-float targets and ASTC are extensions a device has to report.
    return GraphicsCapabilities{
        {RenderTextureFormat::ARGB32, RenderTextureFormat::R8, RenderTextureFormat::RG16,
         RenderTextureFormat::RGB565, RenderTextureFormat::Depth},
        {TextureFormat::ETC_RGB4, TextureFormat::ETC2_RGB, TextureFormat::ETC2_RGBA8},
    };
}

const GraphicsCapabilities& GraphicsCapabilities::Current() {
    return Engine::current().graphicsCapabilities();
}

}  // namespace engine
