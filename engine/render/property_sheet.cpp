/*
 * Stores shader property values in a vector sorted by id. The setters go through Put, which finds
 * or inserts the entry and gives it the right type, and then fill only the fields that type uses.
 * Find runs the same binary search without inserting.
 */
#include "engine/render/property_sheet.h"

#include <algorithm>
#include <cstring>

#include "engine/base/errors.h"
#include "engine/render/texture.h"

namespace engine {

// The reference points into the vector, so it holds only until another id is inserted or the sheet
// is cleared. An entry already of this type keeps its other fields, which lets an array reuse its
// storage.
PropertyValue& PropertySheet::Put(int id, ShaderPropertyType type) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    // Inserting at the lower bound keeps the ids sorted and unique, which both searches depend on.
    if (at == entries_.end() || at->first != id) at = entries_.insert(at, {id, PropertyValue{}});
    PropertyValue& value = at->second;
    // A value set as another type starts afresh, keeping only a texture's tiling.
    if (value.type != type) {
        Vector4 scaleOffset = value.scaleOffset;
        value = PropertyValue{};
        value.scaleOffset = scaleOffset;
    }
    value.type = type;
    return value;
}

void PropertySheet::SetFloat(int id, float value) {
    Put(id, ShaderPropertyType::Float).numbers[0] = value;
}

void PropertySheet::SetInt(int id, int value) {
    // Ints are kept as floats, so magnitudes above 16777216 may be rounded.
    Put(id, ShaderPropertyType::Int).numbers[0] = static_cast<float>(value);
}

namespace {

void Store(PropertyValue& entry, Vector4 value) {
    entry.numbers[0] = value.x;
    entry.numbers[1] = value.y;
    entry.numbers[2] = value.z;
    entry.numbers[3] = value.w;
}

}  // namespace

void PropertySheet::SetVector(int id, Vector4 value) {
    Store(Put(id, ShaderPropertyType::Vector), value);
}

void PropertySheet::SetColor(int id, Color value) {
    Store(Put(id, ShaderPropertyType::Color), value.toVector4());
}

void PropertySheet::SetMatrix(int id, const Matrix4x4& value) {
    std::memcpy(Put(id, ShaderPropertyType::Matrix).numbers.data(), value.data(), sizeof(float) * 16);
}

namespace {

// The array setters call this before Put, so a rejected empty array leaves the sheet as it was.
void RequireElements(std::size_t count) {
    if (count == 0) throw ArgumentError("An array property needs at least one element.", "values");
}

}  // namespace

void PropertySheet::SetFloatArray(int id, std::span<const float> values) {
    RequireElements(values.size());
    Put(id, ShaderPropertyType::FloatArray).array.assign(values.begin(), values.end());
}

void PropertySheet::SetVectorArray(int id, std::span<const Vector4> values) {
    RequireElements(values.size());
    std::vector<float>& array = Put(id, ShaderPropertyType::VectorArray).array;
    array.resize(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Elements are packed without gaps: element 1 fills floats 4 to 7.
        array[i * 4] = values[i].x;
        array[i * 4 + 1] = values[i].y;
        array[i * 4 + 2] = values[i].z;
        array[i * 4 + 3] = values[i].w;
    }
}

void PropertySheet::SetMatrixArray(int id, std::span<const Matrix4x4> values) {
    RequireElements(values.size());
    std::vector<float>& array = Put(id, ShaderPropertyType::MatrixArray).array;
    array.resize(values.size() * 16);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::memcpy(array.data() + i * 16, values[i].data(), sizeof(float) * 16);
}

void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    PropertyValue& value = Put(id, ShaderPropertyType::Texture);
    value.texture = std::move(texture);
    // An entry has one source at a time: setting a texture object clears the device handle, and
    // SetDeviceTexture drops the object.
    value.deviceTexture = {};
}

void PropertySheet::SetDeviceTexture(int id, TextureHandle texture, int width, int height) {
    PropertyValue& value = Put(id, ShaderPropertyType::Texture);
    value.texture.reset();
    value.deviceTexture = texture;
    value.deviceWidth = width;
    value.deviceHeight = height;
}

void PropertySheet::SetTextureScaleOffset(int id, Vector4 scaleOffset) {
    // May come before the texture itself: a new id gets a texture entry with no texture yet. An
    // entry of another type loses its value.
    Put(id, ShaderPropertyType::Texture).scaleOffset = scaleOffset;
}

// Null when the id is not set. The pointer is into the vector, so setting a new id or clearing the
// sheet can leave it dangling.
const PropertyValue* PropertySheet::Find(int id) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return at != entries_.end() && at->first == id ? &at->second : nullptr;
}

}  // namespace engine
