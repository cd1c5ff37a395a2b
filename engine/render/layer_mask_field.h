#pragma once

#include <string>

#include "engine/core/field_codec.h"
#include "engine/render/layer_mask.h"

namespace engine {

// A layer mask in a resource: its 32 bits as a number (17 is layers 0 and 4), or a list of layer names
// (["Default", "Water"]). An unknown name is refused with the name.
template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& value, LayerMask& out, const ResourceContext& context) {
        if (!value.is_array()) {
            FieldCodec<std::uint32_t>::Read(value, out.value, context);
            return;
        }
        LayerMask mask = LayerMask::Nothing();
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string name;
            try {
                FieldCodec<std::string>::Read(value[i], name, context);
            } catch (const FieldValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
            const int layer = LayerMask::NameToLayer(name);
            if (layer < 0)
                throw FieldValueError("[" + std::to_string(i) + "]", "no layer is named \"" + name + "\"");
            mask = mask.With(layer);
        }
        out = mask;
    }
};

}  // namespace engine
