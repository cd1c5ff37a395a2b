#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers, one bit each: what a camera draws (its culling mask), what a reflection
// shows. Layer numbers are those of SceneObject::layer().
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0;
    }
    constexpr LayerMask With(int layer) const { return {value | Of(layer).value}; }
    constexpr LayerMask Without(int layer) const { return {value & ~Of(layer).value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // Layer 0 is "Default" and layer 4, which reflections leave out, is "Water"; the others have no name
    // until a game gives them one. Names are process-wide, like the layers of the game's content.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer for NameToLayer and LayerToName (an empty name removes it); layers 0..31 only.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
