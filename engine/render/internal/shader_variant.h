#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/shader_property.h"

namespace engine {

class PropertySheet;
struct PropertyValue;
class Shader;

// One compiled program of a shader pass (one keyword combination) and how its uniforms take their values:
// each from the first sheet that holds its property, else from the shader's declared default. Uniforms
// reach the driver only when their value changed since this program last drew.
class ShaderVariant {
  public:
    // Reflects the program's uniforms against the shader's properties.
    ShaderVariant(std::shared_ptr<RenderDevice> device, ProgramHandle program, const Shader& shader);
    ~ShaderVariant();
    ShaderVariant(const ShaderVariant&) = delete;
    ShaderVariant& operator=(const ShaderVariant&) = delete;

    ProgramHandle program() const { return program_; }

    // Uses the program with `state` and sets every uniform and texture it declares. `sheets` go from the
    // most specific (a renderer's property block) to the least (the globals); null entries are skipped.
    void Bind(RenderDevice& device, const PipelineState& state,
              std::initializer_list<const PropertySheet*> sheets);

  private:
    // Where a uniform's value comes from: a property's value, or the tiling or texel size of a texture
    // property ("_MainTex_ST", "_MainTex_TexelSize").
    enum class Source { Value, ScaleOffset, TexelSize };
    struct Binding {
        int id = -1;
        int location = -1;
        UniformType type = UniformType::Float;
        Source source = Source::Value;
        int unit = -1;  // samplers
        const ShaderProperty* declared = nullptr;
        std::array<float, 16> last{};
        bool uploaded = false;
        // Uniform arrays: their length, and room for their values made once, so a draw allocates nothing.
        int arraySize = 1;
        std::vector<float> arrayValues;
        std::vector<float> arrayLast;
        std::vector<int> arrayInts;
    };

    void Upload(RenderDevice& device, Binding& binding, const float* values);
    // Fills a uniform array from `value` (an array, a single value, or nothing: the declared default).
    void UploadArray(RenderDevice& device, Binding& binding, const PropertyValue* value);

    std::weak_ptr<RenderDevice> device_;
    ProgramHandle program_;
    std::vector<Binding> bindings_;
};

}  // namespace engine
