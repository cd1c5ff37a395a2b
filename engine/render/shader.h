#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/render/device_handle.h"
#include "engine/render/pipeline_state.h"
#include "engine/render/shader_file.h"

namespace engine {

class RenderDevice;
class PropertySheet;
class ShaderVariant;
class Texture;

// A GLSL ES 3.00 shader from a shader file: named passes, declared properties with defaults, and keywords
// whose combinations are compiled as separate programs the first time a draw asks for them. Shaders are
// found by the name their file declares (`Shader::Find("Orvane/Bloom")`), not by path.
class Shader final : public Object {
  public:
    explicit Shader(ShaderFile file);
    ~Shader() override;

    // The running engine's shader of that name: from the package's "*.shader" files or added with Add.
    // Null when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Parses a shader file; a FormatError naming the file and line when it is not one.
    static std::shared_ptr<Shader> FromSource(std::string_view text, std::string fileName = "<memory>");
    // Makes a shader findable in the running engine by its name, replacing one of the same name.
    static void Add(std::shared_ptr<Shader> shader);

    const ShaderFile& file() const { return file_; }
    int passCount() const { return static_cast<int>(file_.passes.size()); }
    // The pass of that name, or -1.
    int FindPass(std::string_view name) const;
    int renderQueue() const { return file_.renderQueue; }
    const std::vector<ShaderProperty>& properties() const { return file_.properties; }
    const ShaderProperty* FindProperty(int id) const;

    // Whether every pass compiles and links on this device (without keywords). Failures are logged once.
    bool isSupported();
    // Level of detail: a shader whose `lod` is above the maximum in force draws nothing. The maximum is
    // the shader's own when set (not -1), else the engine's global one (no limit by default).
    int lod() const { return file_.lod; }
    int maximumLOD() const { return maximumLOD_; }
    void setMaximumLOD(int lod) { maximumLOD_ = lod; }
    static int globalMaximumLOD();
    static void setGlobalMaximumLOD(int lod);
    bool withinLOD() const;

    // The keyword bits of the shader's own keywords that are enabled in `enabled` or globally.
    std::uint64_t KeywordMask(const std::vector<std::string>& enabled) const;
    // The program of a pass for a keyword combination, compiled on first use; null when it does not
    // compile (logged with the shader's name, the pass and the file's line, once per combination).
    ShaderVariant* Variant(int pass, std::uint64_t keywords);

    // Global shader values and keywords of the running engine; materials and property blocks override
    // the values.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalInt(int id, int value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static void SetGlobalFloatArray(std::string_view name, std::span<const float> values);
    static void SetGlobalFloatArray(int id, std::span<const float> values);
    static void SetGlobalVectorArray(std::string_view name, std::span<const Vector4> values);
    static void SetGlobalVectorArray(int id, std::span<const Vector4> values);
    static void SetGlobalMatrixArray(std::string_view name, std::span<const Matrix4x4> values);
    static void SetGlobalMatrixArray(int id, std::span<const Matrix4x4> values);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    // A device texture of that size (a camera's target) as a global texture.
    static void SetGlobalDeviceTexture(int id, TextureHandle texture, int width, int height);
    static const PropertySheet& globals();
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Counts changes of the global keywords, so that a material can keep its keyword bits until one.
    static std::uint64_t globalKeywordsVersion();

  private:
    std::string StageSource(const ShaderPassSource& pass, bool vertex, std::uint64_t keywords) const;
    std::string DescribeFailure(int pass, const std::string& driverLog) const;

    ShaderFile file_;
    int maximumLOD_ = -1;
    std::weak_ptr<RenderDevice> device_;
    // Per pass, by keyword bits; a failed compile keeps a null entry so it is not tried again.
    std::vector<std::map<std::uint64_t, std::unique_ptr<ShaderVariant>>> variants_;
};

}  // namespace engine
