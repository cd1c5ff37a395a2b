/*
 * Holds a material's own values and keywords and turns them into a bound shader program when
 * something draws. Setters by name turn the name into an id and store into one property sheet; the
 * single-value getters read that sheet and mostly fall back to the shader's declared default.
 * Keyword changes only mark the cached keyword mask stale, and SetPass rebuilds it before choosing
 * a variant. SetPass then binds that variant with the block's values first, this material's next
 * and the globals last. Destruction sets a flag that SetPass and CopyOf check.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/render/device.h"
#include "engine/render/internal/shader_variant.h"
#include "engine/render/material_property_block.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : Object(std::move(name)), shader_(std::move(shader)) {
    // The argument has been moved from by now, so the test is on the member. It must come before
    // the next line, which reads the shader's name.
    if (!shader_) throw ArgumentNullError("shader");
    if (this->name().empty()) setName(shader_->name());
}

std::shared_ptr<Material> Material::CopyOf(const Material& source) {
    // A destroyed material cannot be copied, because the copy would start with its own destroyed
    // flag unset and could draw again.
    source.ThrowIfDestroyed();
    // The new object starts with mask version 0, so the copied keywords get their mask at its
    // first SetPass.
    auto copy = std::make_shared<Material>(source.shader_, source.name());
    copy->values_ = source.values_;
    copy->keywords_ = source.keywords_;
    copy->renderQueue_ = source.renderQueue_;
    copy->dontSave_ = source.dontSave_;
    return copy;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    if (!shader) throw ArgumentNullError("shader");
    shader_ = std::move(shader);
    // The cached mask was computed by the previous shader's KeywordMask and must not select a
    // variant of the new one. Zero makes the next SetPass compute it again from the kept keywords.
    maskVersion_ = 0;
}

void Material::ThrowIfDestroyed() const {
    if (destroyed_)
        throw ObjectDisposedError("The material '" + name() + "' has been destroyed.", "material");
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(PropertyId(name), value);
}
void Material::SetFloat(int id, float value) {
    values_.SetFloat(id, value);
}
void Material::SetInt(std::string_view name, int value) {
    SetInt(PropertyId(name), value);
}
void Material::SetInt(int id, int value) {
    values_.SetInt(id, value);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    SetVector(PropertyId(name), value);
}
void Material::SetVector(int id, Vector4 value) {
    values_.SetVector(id, value);
}
void Material::SetColor(std::string_view name, Color value) {
    SetColor(PropertyId(name), value);
}
void Material::SetColor(int id, Color value) {
    values_.SetColor(id, value);
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(PropertyId(name), value);
}
void Material::SetMatrix(int id, const Matrix4x4& value) {
    values_.SetMatrix(id, value);
}
void Material::SetFloatArray(std::string_view name, std::span<const float> values) {
    SetFloatArray(PropertyId(name), values);
}
void Material::SetFloatArray(int id, std::span<const float> values) {
    values_.SetFloatArray(id, values);
}
void Material::SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    SetVectorArray(PropertyId(name), values);
}
void Material::SetVectorArray(int id, std::span<const Vector4> values) {
    values_.SetVectorArray(id, values);
}
void Material::SetMatrixArray(std::string_view name, std::span<const Matrix4x4> values) {
    SetMatrixArray(PropertyId(name), values);
}
void Material::SetMatrixArray(int id, std::span<const Matrix4x4> values) {
    values_.SetMatrixArray(id, values);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(PropertyId(name), std::move(texture));
}
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    values_.SetTexture(id, std::move(texture));
}

void Material::SetDeviceTexture(int id, TextureHandle texture, int width, int height) {
    values_.SetDeviceTexture(id, texture, width, height);
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    int id = PropertyId(name);
    const PropertyValue* value = values_.Find(id);
    // Tiling sits in x and y and offset in z and w, stored as one vector, so the half not being
    // set has to be read back first. With a tiling of (2, 2), setting the offset (0.5, 0) stores
    // (2, 2, 0.5, 0); with nothing stored the tiling is (1, 1).
    Vector4 st = value ? value->scaleOffset : Vector4{1, 1, 0, 0};
    values_.SetTextureScaleOffset(id, {st.x, st.y, offset.x, offset.y});
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    int id = PropertyId(name);
    const PropertyValue* value = values_.Find(id);
    // The mirror of SetTextureOffset: z and w are carried over, so scale and offset can be set in
    // either order.
    Vector4 st = value ? value->scaleOffset : Vector4{1, 1, 0, 0};
    values_.SetTextureScaleOffset(id, {scale.x, scale.y, st.z, st.w});
}

const PropertyValue* Material::Lookup(int id) const {
    return values_.Find(id);
}

// Shared fallback of the float, int, vector and colour getters. Global shader values are not
// consulted here although SetPass does bind them, so a getter can return the declared default
// while a draw uses a global.
Vector4 Material::VectorOf(int id) const {
    if (const PropertyValue* value = Lookup(id)) return value->asVector();
    if (const ShaderProperty* declared = shader_->FindProperty(id)) return declared->defaultValue;
    return {};
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(PropertyId(name));
}
float Material::GetFloat(int id) const {
    return VectorOf(id).x;
}
int Material::GetInt(std::string_view name) const {
    // Goes through the float getter, and the cast drops the fraction toward zero: a declared
    // default of 2.9 reads as 2.
    return static_cast<int>(GetFloat(name));
}
Vector4 Material::GetVector(std::string_view name) const {
    return VectorOf(PropertyId(name));
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(PropertyId(name));
}
Color Material::GetColor(int id) const {
    return Color(VectorOf(id));
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    // A value of another type under this name counts as unset. The shader's declared default is
    // not used for matrices.
    if (!value || value->type != ShaderPropertyType::Matrix) return Matrix4x4::identity();
    Matrix4x4 matrix;
    matrix.m = value->numbers;
    return matrix;
}

std::vector<float> Material::GetFloatArray(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    if (!value || value->type != ShaderPropertyType::FloatArray) return {};
    return value->array;
}

std::vector<Vector4> Material::GetVectorArray(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    if (!value || value->type != ShaderPropertyType::VectorArray) return {};
    std::vector<Vector4> vectors;
    // Four consecutive floats make one vector, and the bound keeps i + 3 inside the array. Eight
    // floats give vectors starting at 0 and 4; an empty array gives none.
    for (std::size_t i = 0; i + 3 < value->array.size(); i += 4)
        vectors.emplace_back(value->array[i], value->array[i + 1], value->array[i + 2], value->array[i + 3]);
    return vectors;
}

std::vector<Matrix4x4> Material::GetMatrixArray(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    if (!value || value->type != ShaderPropertyType::MatrixArray) return {};
    // Sixteen floats per matrix, so 32 floats make two, the second copied from index 16.
    std::vector<Matrix4x4> matrices(value->array.size() / 16);
    for (std::size_t i = 0; i < matrices.size(); ++i)
        std::copy_n(value->array.begin() + static_cast<std::ptrdiff_t>(i * 16), 16, matrices[i].m.begin());
    return matrices;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(PropertyId(name));
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const PropertyValue* value = Lookup(id);
    // Null when the material has no value under this id; the shader's default texture is not
    // substituted.
    return value ? value->texture : nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    return value ? Vector2{value->scaleOffset.z, value->scaleOffset.w} : Vector2{0, 0};
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const PropertyValue* value = Lookup(PropertyId(name));
    return value ? Vector2{value->scaleOffset.x, value->scaleOffset.y} : Vector2{1, 1};
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(PropertyId(name));
}
bool Material::HasProperty(int id) const {
    // Asks the shader, not the sheet: a value set for an undeclared property still gives false,
    // and a declared property without a value gives true.
    return shader_->FindProperty(id) != nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Returning early keeps the list free of duplicates, which lets DisableKeyword erase a single
    // entry, and leaves the cached mask valid when nothing changed.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    maskVersion_ = 0;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto found = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (found == keywords_.end()) return;
    keywords_.erase(found);
    maskVersion_ = 0;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::setShaderKeywords(std::vector<std::string> keywords) {
    keywords_.clear();
    for (std::string& keyword : keywords) {
        // Repeats are dropped and first-seen order is kept: A, B, A becomes A, B.
        if (!IsKeywordEnabled(keyword)) keywords_.push_back(std::move(keyword));
    }
    maskVersion_ = 0;
}

int Material::renderQueue() const {
    // Any negative number defers to the shader; 0 is a real queue.
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

int Material::passCount() const {
    return shader_->passCount();
}

int Material::FindPass(std::string_view name) const {
    return shader_->FindPass(name);
}

bool Material::SetPass(int pass, const MaterialPropertyBlock* block, const StencilState* stencil) {
    ThrowIfDestroyed();
    // Both early exits return false before any device state is touched, so the caller can simply
    // skip the draw.
    if (!shader_->withinLOD()) return false;
    std::uint64_t version = Shader::globalKeywordsVersion();
    // The mask depends on the global keywords as well as this material's, so it is reused only
    // while their version stands still. Local edits reset maskVersion_ to 0 to force the same
    // rebuild.
    if (maskVersion_ != version) {
        keywordMask_ = shader_->KeywordMask(keywords_);
        maskVersion_ = version;
    }
    ShaderVariant* variant = shader_->Variant(pass, keywordMask_);
    if (!variant) return false;
    RenderDevice& device = RenderDevice::Current();
    // Taken by value, so the stencil override below applies to this draw alone and leaves the
    // shader's pass, shared with other materials, unchanged.
    PipelineState state = shader_->file().passes[static_cast<std::size_t>(pass)].state;
    if (stencil) state.stencil = *stencil;
    // The order is the precedence: the first sheet holding a property supplies it. A missing block
    // passes as null, which Bind skips.
    variant->Bind(device, state, {block ? &block->sheet() : nullptr, &values_, &Shader::globals()});
    return true;
}

void Material::DestroyImmediately() {
    if (destroyed_) return;
    // Set before MarkGone, so a repeated call returns at once and MarkGone runs only once per
    // material.
    destroyed_ = true;
    MarkGone();
}

namespace {

// Packaged and bundled "<path>.material.json" files are materials.
[[maybe_unused]] const bool kRegistered = [] {
    // Runs during static initialization, so the type and its file reader are in place before
    // ordinary code loads a material.
    TypeRegistry::Instance().Register<Material>("Material");
    ResourceReader::SetReader(ResourceKind::Material,
                              [](const ResourceBytes& resource, const ResourceResolver& resolve) {
                                  // The cast gives the lambda the base pointer type as its return
                                  // type.
                                  return std::static_pointer_cast<Object>(Material::Read(resource, resolve));
                              });
    return true;
}();

}  // namespace

}  // namespace engine
