#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "posteffect/render_texture_factory.h"

namespace PostEffect {

// The two quarter-size textures of a separable blur, `a` holding the result.
struct QuarterBlur {
    std::shared_ptr<engine::RenderTexture> a;
    std::shared_ptr<engine::RenderTexture> b;

    // Copies `source` into a quarter-size texture (at least one pixel a side) and blurs it with pass 0 of
    // `material`, first vertically (a into b), then horizontally (b into a).
    static QuarterBlur Run(RenderTextureFactory& factory, engine::Material& material,
                           engine::RenderTexture& source, const std::string& name);
    // Gives both back to the pool once the pass reading them has been drawn.
    void Release(RenderTextureFactory& factory) const;
};

}  // namespace PostEffect
