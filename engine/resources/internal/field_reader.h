#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/field_codec.h"

namespace engine {

struct TypeInfo;

// Reads a JSON object of field values into an instance of a registered type (the instance as the type
// itself). A field the type does not have, or a value that does not fit, is a FieldValueError whose path
// names the field.
void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& fields,
                const ResourceContext& context);

}  // namespace engine
