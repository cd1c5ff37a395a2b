#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "scene/asset_enums.h"

namespace Orvane::Tools::Model {

// A texture to bind, by resource path, and the material property it goes to.
struct TextureConfig {
    std::string Texture;
    std::string PropertyName;
};

// How to build one material at run time: its textures, its shader by name and its render queue.
struct MatConfig {
    std::vector<TextureConfig> Configs;
    std::string Shader;
    std::int32_t RenderQueue = 0;

    void Dispose();
};

// A material config that also keeps the material built from it.
struct TakeMatConfig : MatConfig {
    std::shared_ptr<engine::Material> Material;
};

// The same, for the renderer of a vertex-animated unit it belongs to.
struct RoleMaTakeMatConfig : TakeMatConfig {
    engine::Handle<engine::Renderer> Skin;
};

// A renderer of an effect and which of its materials a config fills.
struct MatProperty {
    engine::Handle<engine::Renderer> renderer;
    MaterialType matType = MaterialType::Material;
};

// One material of an effect and the renderers that share it.
struct EffectMatConfig {
    std::vector<MatProperty> Renderers;
    std::vector<TextureConfig> Configs;
    std::string matPath;
    std::string Shader;
    std::int32_t RenderQueue = 0;

    void Dispose();
};

// A texture to bind to a material property.
struct SpriteAsset {
    std::shared_ptr<engine::Texture> tex;
    std::string PropertyName;
};

}  // namespace Orvane::Tools::Model
