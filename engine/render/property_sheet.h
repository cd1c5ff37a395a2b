#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/render/device_handle.h"
#include "engine/render/shader_property.h"

namespace engine {

class Texture;

// One value of a property sheet.
struct PropertyValue {
    ShaderPropertyType type = ShaderPropertyType::Float;
    std::array<float, 16> numbers{};  // a float or int in [0], a vector in [0..3], a matrix column-major
    std::shared_ptr<Texture> texture;
    // A device texture with no texture object (a camera's target, a depth buffer), with its size.
    TextureHandle deviceTexture;
    int deviceWidth = 0;
    int deviceHeight = 0;
    Vector4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};  // a texture's tiling (x, y) and offset (z, w)
    // The elements of an array, one after the other: 1, 4 or 16 floats each.
    std::vector<float> array;

    bool isArray() const {
        return type == ShaderPropertyType::FloatArray || type == ShaderPropertyType::VectorArray ||
               type == ShaderPropertyType::MatrixArray;
    }
    // Floats per element of an array: 1, 4 or 16.
    int arrayStride() const {
        return type == ShaderPropertyType::MatrixArray ? 16 : type == ShaderPropertyType::VectorArray ? 4 : 1;
    }
    int arrayLength() const { return static_cast<int>(array.size()) / arrayStride(); }

    float asFloat() const { return numbers[0]; }
    Vector4 asVector() const { return {numbers[0], numbers[1], numbers[2], numbers[3]}; }
};

// Property values by id: what a material, a property block and the global shader state each hold. Set
// values replace earlier ones of the same id whatever their type; lookups are a binary search.
class PropertySheet {
  public:
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value);
    void SetMatrix(int id, const Matrix4x4& value);
    // Arrays of at least one element (an argument error otherwise). A shader's array longer than the one
    // set reads zeros past its end; a shorter one reads the first elements.
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const Vector4> values);
    void SetMatrixArray(int id, std::span<const Matrix4x4> values);
    // Keeps the tiling and offset set before.
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTextureScaleOffset(int id, Vector4 scaleOffset);
    // A device texture of that size, in place of a texture object.
    void SetDeviceTexture(int id, TextureHandle texture, int width, int height);

    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

  private:
    PropertyValue& Put(int id, ShaderPropertyType type);

    std::vector<std::pair<int, PropertyValue>> entries_;  // by id
};

}  // namespace engine
