#pragma once

#include <set>

#include "engine/render/render_texture_format.h"
#include "engine/render/texture_format.h"

namespace engine {

// The render-target and compressed texture formats the graphics device offers. The engine starts from what
// every OpenGL ES 3.0 device must offer; a device reports its own once rendering runs, and the launch
// settings can override either set because devices differ.
struct GraphicsCapabilities {
    std::set<RenderTextureFormat> renderTargetFormats;
    std::set<TextureFormat> compressedTextureFormats;

    static GraphicsCapabilities Baseline();

    bool SupportsRenderTarget(RenderTextureFormat format) const {
        return renderTargetFormats.count(format) != 0;
    }
    bool SupportsCompressed(TextureFormat format) const {
        return compressedTextureFormats.count(format) != 0;
    }

    // The capabilities of the running engine: the baseline until a device reports its own, with the launch
    // settings' overrides winning either way.
    static const GraphicsCapabilities& Current();
    // What the running engine's device offers.
    static void ReportDevice(const GraphicsCapabilities& device);
};

}  // namespace engine
