/*
 * Keeps four one-pixel textures in an engine extension and hands them out by name.
 */
#include "engine/render/default_textures.h"

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/texture_2d.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                 const char* name) {
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, true, name);
    // One RGBA32 pixel takes exactly these four bytes.
    texture->SetPixelData(std::vector<std::uint8_t>{r, g, b, a});
    return texture;
}

}  // namespace

// The bump colour encodes a flat normal: 128 maps to about 0 and 255 to 1, so it points straight
// out.
DefaultTextures::DefaultTextures(Engine&)
    : white_(Solid(255, 255, 255, 255, "white")),
      black_(Solid(0, 0, 0, 255, "black")),
      gray_(Solid(128, 128, 128, 255, "gray")),
      bump_(Solid(128, 128, 255, 255, "bump")) {}

Texture2D& DefaultTextures::Get(std::string_view name) {
    DefaultTextures& textures = Engine::current().Extension<DefaultTextures>();
    if (name == "black") return *textures.black_;
    if (name == "gray") return *textures.gray_;
    if (name == "bump") return *textures.bump_;
    // Unknown names also get white; matching is exact, including case.
    return *textures.white_;
}

}  // namespace engine
