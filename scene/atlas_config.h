#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace Orvane::Tools::Model {

// An object that shows a sprite of an atlas: where it is, what kind of component shows it, and the sprite.
struct AtlasNodeConfig {
    engine::Handle<engine::Transform> AtlasTran;
    std::string type;
    std::string AtlasName;
};

// One atlas and the objects that use it.
struct AtlasConfig {
    std::string AtlasPath;
    std::vector<AtlasNodeConfig> NodeConfigs;

    void Dispose();
};

}  // namespace Orvane::Tools::Model
