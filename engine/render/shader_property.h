#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector4.h"

namespace engine {

// A property name as an integer, made once per name and the same for the life of the process, so that
// setting a value by id costs no string work: `static const int mainTex = PropertyId("_MainTex");`.
int PropertyId(std::string_view name);
// The name an id was made from; an argument error for an id never made.
const std::string& PropertyName(int id);

// What a shader property holds.
enum class ShaderPropertyType : int {
    Float,
    Int,
    Vector,
    Color,
    Matrix,
    Texture,
    FloatArray,
    VectorArray,
    MatrixArray
};

// One property a shader declares, with the value a material starts from.
struct ShaderProperty {
    std::string name;
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;        // a float or int in x
    std::string defaultTexture;  // "white", "black", "gray" or "bump" for textures
};

}  // namespace engine
