#include "engine/render/graphics_capabilities.h"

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

namespace {

GraphicsCapabilities WithOverrides(GraphicsCapabilities capabilities, const LaunchSettings& settings) {
    if (settings.renderTargetFormats) capabilities.renderTargetFormats = *settings.renderTargetFormats;
    if (settings.compressedTextureFormats)
        capabilities.compressedTextureFormats = *settings.compressedTextureFormats;
    return capabilities;
}

// The capabilities in force for one engine.
struct EngineGraphicsCapabilities {
    explicit EngineGraphicsCapabilities(Engine& engine)
        : settings(engine.settings()), current(WithOverrides(GraphicsCapabilities::Baseline(), settings)) {}

    const LaunchSettings& settings;
    GraphicsCapabilities current;
};

}  // namespace

const GraphicsCapabilities& GraphicsCapabilities::Current() {
    return Engine::current().Extension<EngineGraphicsCapabilities>().current;
}

void GraphicsCapabilities::ReportDevice(const GraphicsCapabilities& device) {
    auto& capabilities = Engine::current().Extension<EngineGraphicsCapabilities>();
    capabilities.current = WithOverrides(device, capabilities.settings);
}

}  // namespace engine
