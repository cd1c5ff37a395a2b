#pragma once

#include <memory>

#include "engine/render/device_handle.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Full-screen draws: a blit draws one triangle over the whole destination through a material, with the
// source as its "_MainTex". Pass -1 runs every pass of the material in order, each over the same
// destination; a null material copies. A null destination texture is the screen. A blit of a target onto
// itself reads a copy of it taken first (and a plain copy onto itself does nothing).
class Graphics {
  public:
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination,
                     Material* material = nullptr, int pass = -1);
    static void Blit(const std::shared_ptr<Texture>& source, RenderTargetHandle destination,
                     Material* material = nullptr, int pass = -1);
    // Between device targets (a camera's target and the like).
    static void Blit(RenderTargetHandle source, RenderTargetHandle destination, Material* material = nullptr,
                     int pass = -1);
    // Writes the depth of `source`'s depth buffer (0 near .. 1 far) into the red channel of `destination`,
    // a float target (RFloat) to keep every bit of it. An argument error when `source` has no depth.
    static void BlitDepthToFloat(RenderTexture& source, RenderTexture& destination);
    static void BlitDepthToFloat(RenderTargetHandle source, RenderTargetHandle destination);
};

}  // namespace engine
