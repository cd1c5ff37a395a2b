/*
 * Keeps one process-wide table of 32 layer names, built on first use, which the name lookups read
 * and SetLayerName writes. A slot with an empty string is a layer without a name.
 */
#include "engine/render/layer_mask.h"

#include <array>

#include "engine/base/errors.h"

namespace engine {

namespace {

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> builtIn;
        builtIn[0] = "Default";
        builtIn[4] = "Water";
        return builtIn;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 1.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int layer = 0; layer < 32; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) throw ArgumentOutOfRangeError("layer");
    LayerNames()[layer] = std::move(name);
}

}  // namespace engine
