/*
 * Turns a blit into either a device copy or full-screen triangles drawn through a material. The
 * texture overloads settle on a destination handle and pass some render-texture sources on to the
 * handle overload, while draws through a material end in DrawPasses. The source reaches the shader
 * as the material's _MainTex property, set just before the draw, and a caller's material keeps it
 * afterwards. Device, pool and built-in materials all come from whatever is current, so an engine
 * has to be running before a call.
 */
#include "engine/render/graphics.h"

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/temporary_texture_pool.h"

namespace engine {

namespace {

// The engine's own blit materials, made on first use.
struct BlitMaterials {
    explicit BlitMaterials(Engine&)
        : copy(std::make_shared<Material>(Shader::Find("Hidden/Orvane/BlitCopy"))),
          depth(std::make_shared<Material>(Shader::Find("Hidden/Orvane/DepthToFloat"))) {}
    std::shared_ptr<Material> copy;
    std::shared_ptr<Material> depth;
};

BlitMaterials& Materials() {
    return Engine::current().Extension<BlitMaterials>();
}

const int kMainTex = PropertyId("_MainTex");

// The pass is checked before the target is bound, so a bad index leaves the device untouched. With
// three passes, -1 runs 0, 1 and 2, while 1 runs only pass 1. A material without passes accepts -1
// and draws nothing, though the target is still bound.
void DrawPasses(RenderTargetHandle destination, Material& material, int pass) {
    RenderDevice& device = RenderDevice::Current();
    if (pass < -1 || pass >= material.passCount())
        throw ArgumentOutOfRangeError("The material " + material.name() + " has passes 0.." +
                                          std::to_string(material.passCount() - 1) + ", not " +
                                          std::to_string(pass) + ".",
                                      "pass");
    device.SetRenderTarget(destination);
    int first = pass < 0 ? 0 : pass;
    int last = pass < 0 ? material.passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        // A pass that SetPass turns down is skipped without ending the loop, so later passes still
        // draw.
        if (material.SetPass(p)) device.DrawFullScreenTriangle();
    }
}

RenderTargetHandle TargetOf(RenderTexture* texture) {
    return texture ? texture->target() : RenderDevice::Current().ScreenTarget();
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Material* material,
                    int pass) {
    Blit(source, TargetOf(destination), material, pass);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTargetHandle destination,
                    Material* material, int pass) {
    if (!source) throw ArgumentNullError("source");
    // Two cases need the device handle: no material, where the device can copy directly, and a
    // target blitted onto itself, where the handle overload takes the copy. Otherwise the texture
    // object itself goes into the material below.
    if (auto* target = dynamic_cast<RenderTexture*>(source.get());
        target && (!material || target->target() == destination)) {
        Blit(target->target(), destination, material, pass);
        return;
    }
    if (material) {
        material->SetTexture(kMainTex, source);
        DrawPasses(destination, *material, pass);
        return;
    }
    // The engine's material lets go of the source at once, so that it keeps no texture alive.
    Material& copy = *Materials().copy;
    copy.SetTexture(kMainTex, source);
    DrawPasses(destination, copy, 0);
    copy.SetTexture(kMainTex, nullptr);
}

void Graphics::Blit(RenderTargetHandle source, RenderTargetHandle destination, Material* material, int pass) {
    RenderDevice& device = RenderDevice::Current();
    if (source == destination) {
        // A pass cannot sample the target it draws into: it reads a copy taken first.
        if (!material) return;
        // Taken by value because it is changed for the copy. A 1280x720 source with 4 samples and
        // a depth buffer gives a 1280x720 copy with 1 sample and no depth, since only its colour
        // is sampled.
        RenderTextureDesc desc = device.renderTargetDesc(source);
        desc.depthBits = 0;
        desc.samples = 1;
        desc.mipmaps = false;
        TemporaryTexturePool& pool = TemporaryTexturePool::Current();
        std::shared_ptr<RenderTexture> copy = pool.Get(desc);
        // Both sides have the same size, so point filtering carries texels over one to one.
        device.CopyRenderTarget(source, copy->target(), FilterMode::Point);
        try {
            // The copy's handle differs from the destination, so this call takes the material path
            // and goes no deeper.
            Blit(copy->target(), destination, material, pass);
        } catch (...) {
            // An out-of-range pass throws from the inner blit, and the copy must return to the
            // pool then too.
            pool.Release(copy);
            throw;
        }
        pool.Release(copy);
        return;
    }
    if (!material) {
        device.CopyRenderTarget(source, destination, FilterMode::Bilinear);
        return;
    }
    const RenderTextureDesc& desc = device.renderTargetDesc(source);
    // A bare handle carries no size, so width and height go along for the shader's
    // _MainTex_TexelSize.
    material->SetDeviceTexture(kMainTex, device.ColorTexture(source), desc.width, desc.height);
    DrawPasses(destination, *material, pass);
}

void Graphics::BlitDepthToFloat(RenderTexture& source, RenderTexture& destination) {
    BlitDepthToFloat(source.target(), destination.target());
}

void Graphics::BlitDepthToFloat(RenderTargetHandle source, RenderTargetHandle destination) {
    if (source == destination) throw ArgumentError("Depth is copied into another target.", "destination");
    RenderDevice& device = RenderDevice::Current();
    TextureHandle depth = device.DepthTexture(source);
    // Checked before the material is touched or a target bound, so a failed call changes neither.
    if (!depth) throw ArgumentError("The source render texture has no depth buffer to copy.", "source");
    const RenderTextureDesc& desc = device.renderTargetDesc(source);
    Material& material = *Materials().depth;
    material.SetDeviceTexture(kMainTex, depth, desc.width, desc.height);
    DrawPasses(destination, material, 0);
}

}  // namespace engine
