#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/render/pipeline_state.h"
#include "engine/render/property_sheet.h"
#include "engine/resources/resource_reader.h"

namespace engine {

class MaterialPropertyBlock;
class Shader;
class Texture;

// A shader with values for its properties and a set of keywords: what a renderer or a blit draws with.
// Made from a shader (or copied from another material, for a renderer's own instance); values a material
// does not set come from the global shader values, then from the shader's declared defaults. A material
// is an asset: `Object::Destroy` ends it explicitly, after which drawing with it is an error.
class Material final : public Object {
  public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A copy of another material's shader, values, keywords and queue, named after it.
    static std::shared_ptr<Material> CopyOf(const Material& source);
    // A material file ("<path>.material.json"): {"shader": name, "textures": {property: resource path},
    // "floats": {property: number}, "colors": {property: [r, g, b, a]}, "keywords": [..]}. The shader is
    // found by name; textures are resources of the same source. An unknown shader, a missing texture or a
    // value of the wrong shape raises a ResourceError naming the file and the field.
    static std::shared_ptr<Material> Read(const ResourceBytes& resource, const ResourceResolver& resolve);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Keeps the values; the keywords the new shader does not know have no effect.
    void setShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInt(std::string_view name, int value);
    void SetInt(int id, int value);
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value);
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    // Uniform arrays (`uniform vec4 _Colors[8];`), at least one element; see PropertySheet.
    void SetFloatArray(std::string_view name, std::span<const float> values);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(std::string_view name, std::span<const Vector4> values);
    void SetVectorArray(int id, std::span<const Vector4> values);
    void SetMatrixArray(std::string_view name, std::span<const Matrix4x4> values);
    void SetMatrixArray(int id, std::span<const Matrix4x4> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    // A device texture of that size (a camera's target, a depth buffer) in place of a texture object.
    void SetDeviceTexture(int id, TextureHandle texture, int width, int height);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);

    // The material's value, else the shader's default (0, white, identity when neither has one).
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    // The array set under that name, empty when none is (or another kind of value is).
    std::vector<float> GetFloatArray(std::string_view name) const;
    std::vector<Vector4> GetVectorArray(std::string_view name) const;
    std::vector<Matrix4x4> GetMatrixArray(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    // Whether the shader declares the property.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    // Replaces the whole keyword set.
    void setShaderKeywords(std::vector<std::string> keywords);

    // The shader's queue unless set (-1 goes back to the shader's).
    int renderQueue() const;
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    // Not written out with a scene or asset (materials made at run time).
    bool dontSave() const { return dontSave_; }
    void setDontSave(bool dontSave) { dontSave_ = dontSave; }

    int passCount() const;
    // The pass of that name, or -1.
    int FindPass(std::string_view name) const;
    // Makes the device draw with a pass: its program for the keywords in force, its state and every value,
    // the renderer's block first. False when the pass cannot draw here (it does not compile, or the shader
    // is above the maximum level of detail): skip the draw. A `stencil` given replaces the pass's own
    // (masks clip the graphics under them this way, whatever their shader says).
    bool SetPass(int pass, const MaterialPropertyBlock* block = nullptr,
                 const StencilState* stencil = nullptr);

    bool destroyed() const { return destroyed_; }
    const PropertySheet& values() const { return values_; }

  protected:
    void CheckCanDestroy() const override {}
    void DestroyImmediately() override;

  private:
    void ThrowIfDestroyed() const;
    const PropertyValue* Lookup(int id) const;
    Vector4 VectorOf(int id) const;

    std::shared_ptr<Shader> shader_;
    PropertySheet values_;
    std::vector<std::string> keywords_;
    std::uint64_t keywordMask_ = 0;
    std::uint64_t maskVersion_ = 0;  // the global keywords' version the mask was made for; 0: none
    int renderQueue_ = -1;
    bool dontSave_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
