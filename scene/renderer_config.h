#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "scene/asset_enums.h"
#include "scene/mat_config.h"

namespace Orvane::Tools::Model {

// A character's renderer and the material to build for it.
struct RendererConfig {
    RendererConfig();

    engine::Handle<engine::Renderer> Skin;
    std::string MatPath;
    std::shared_ptr<MatConfig> Mat;

    void Dispose();
};

// Renderers of a building that share one material.
struct BuildRendererConfig {
    BuildRendererConfig();

    std::vector<engine::Handle<engine::Renderer>> Skins;
    std::string MatPath;
    std::shared_ptr<MatConfig> Mat;

    void Dispose();
};

// A renderer tinted by its unit's side.
struct MaskRendererConfig {
    MaskRendererConfig();

    engine::Color Color;
    engine::Handle<engine::Renderer> Skin;
    Model::Camp Camp = Model::Camp::fire;
    std::vector<std::string> Materials;
    std::shared_ptr<MatConfig> Mat;
};

}  // namespace Orvane::Tools::Model
