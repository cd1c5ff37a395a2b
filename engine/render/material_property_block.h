/*
 * Wraps one property sheet that a draw lays over a material's values. Callers fill it by name or
 * by id and hand it to Material::SetPass, which puts the sheet ahead of the material's own and the
 * globals. Properties left unset here fall through to those, so a block needs to hold only what
 * differs.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/property_sheet.h"

namespace engine {

// A declaration is enough here, since the texture is only passed along by shared pointer.
class Texture;

// Values one renderer draws with over its materials' own, without copying the materials: what lets many
// renderers share one material and still differ (colour, texture, a matrix each).
class MaterialPropertyBlock {
  public:
    // The name is turned into an id on every call. Code that sets the same property each frame can
    // keep the id and use the other overload.
    void SetFloat(std::string_view name, float value) { sheet_.SetFloat(PropertyId(name), value); }
    void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
    void SetInt(int id, int value) { sheet_.SetInt(id, value); }
    void SetVector(std::string_view name, Vector4 value) { sheet_.SetVector(PropertyId(name), value); }
    void SetVector(int id, Vector4 value) { sheet_.SetVector(id, value); }
    void SetColor(std::string_view name, Color value) { sheet_.SetColor(PropertyId(name), value); }
    void SetColor(int id, Color value) { sheet_.SetColor(id, value); }
    void SetMatrix(int id, const Matrix4x4& value) { sheet_.SetMatrix(id, value); }
    void SetFloatArray(std::string_view name, std::span<const float> values) {
        sheet_.SetFloatArray(PropertyId(name), values);
    }
    void SetFloatArray(int id, std::span<const float> values) { sheet_.SetFloatArray(id, values); }
    void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
        sheet_.SetVectorArray(PropertyId(name), values);
    }
    void SetVectorArray(int id, std::span<const Vector4> values) { sheet_.SetVectorArray(id, values); }
    void SetMatrixArray(std::string_view name, std::span<const Matrix4x4> values) {
        sheet_.SetMatrixArray(PropertyId(name), values);
    }
    void SetMatrixArray(int id, std::span<const Matrix4x4> values) { sheet_.SetMatrixArray(id, values); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        sheet_.SetTexture(PropertyId(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { sheet_.SetTexture(id, std::move(texture)); }

    // True when this block holds a value for the id. Material::HasProperty differs: it asks
    // whether the shader declares the property.
    bool HasProperty(int id) const { return sheet_.Has(id); }
    bool isEmpty() const { return sheet_.empty(); }
    void Clear() { sheet_.Clear(); }

    // A reference to the block's own sheet, so the block must outlive its use.
    const PropertySheet& sheet() const { return sheet_; }

  private:
    PropertySheet sheet_;
};

}  // namespace engine
