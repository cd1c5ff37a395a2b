/*
 * Connects one compiled program to the property sheets that supply its values. The constructor
 * turns the uniforms the program reports into bindings, and Bind walks these, finds a value for
 * each in the sheets or falls back to a default, and sends it to the device. Upload and
 * UploadArray remember what they last sent and skip repeats, which holds only while nothing else
 * sets this program's uniforms. The device is held weakly, so a variant does not keep it alive.
 */
#include "engine/render/internal/shader_variant.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/default_textures.h"
#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"

namespace engine {

namespace {

// Counts floats even for Int, whose values stay floats until they are uploaded. Types not listed
// count as one.
int FloatCount(UniformType type) {
    switch (type) {
        case UniformType::Vec2:
            return 2;
        case UniformType::Vec3:
            return 3;
        case UniformType::Vec4:
            return 4;
        case UniformType::Mat3:
            return 9;
        case UniformType::Mat4:
            return 16;
        default:
            return 1;
    }
}

// The text must be longer than the suffix, so a uniform named just "_ST" does not match and is
// never cut down to an empty property name.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ShaderVariant::ShaderVariant(std::shared_ptr<RenderDevice> device, ProgramHandle program,
                             const Shader& shader)
    : device_(device), program_(program) {
    // Texture units are handed out from 0 in the order the program reports its samplers.
    int units = 0;
    for (const ProgramUniform& uniform : device->programUniforms(program)) {
        Binding binding;
        binding.location = uniform.location;
        binding.type = uniform.type;
        std::string property = uniform.name;
        // These uniforms are looked up under their texture's property, because the sheet keeps
        // scale, offset and size with the texture. "_MainTex_ST" loses 3 characters and
        // "_MainTex_TexelSize" loses 10, both leaving "_MainTex".
        if (uniform.type != UniformType::Sampler2D && EndsWith(property, "_ST")) {
            binding.source = Source::ScaleOffset;
            property.resize(property.size() - 3);
        } else if (uniform.type != UniformType::Sampler2D && EndsWith(property, "_TexelSize")) {
            binding.source = Source::TexelSize;
            property.resize(property.size() - 10);
        }
        binding.id = PropertyId(property);
        // Empty when the shader does not declare the property, so each use of the declared
        // defaults tests it first.
        binding.declared = shader.FindProperty(binding.id);
        if (uniform.arraySize > 1 && uniform.type != UniformType::Sampler2D) {
            binding.arraySize = uniform.arraySize;
            // A Mat4 array of 3 takes 3 * 16 = 48 floats. The buffers get their full size here,
            // and UploadArray relies on that when it writes through raw pointers.
            const std::size_t floats = static_cast<std::size_t>(uniform.arraySize) * FloatCount(uniform.type);
            binding.arrayValues.resize(floats);
            binding.arrayLast.resize(floats);
            if (uniform.type == UniformType::Int) binding.arrayInts.resize(floats);
        }
        if (uniform.type == UniformType::Sampler2D) {
            binding.unit = units++;
            // A sampler keeps its unit for the variant's whole life, so it is set once here and
            // Bind only changes the texture on that unit. SetUniform acts on the program in use,
            // hence the switch first.
            device->UseProgram(program);
            device->SetUniform(uniform.location, UniformType::Sampler2D, &binding.unit);
        }
        bindings_.push_back(binding);
    }
}

ShaderVariant::~ShaderVariant() {
    // If the device has already gone, there is nothing left to ask for the program's destruction.
    if (auto device = device_.lock()) device->DestroyProgram(program_);
}

// Only the floats the type uses are compared and stored, 12 bytes for a Vec3, so whatever follows
// them in the caller's buffer cannot force an upload. The uploaded flag makes the first call send
// even when the values happen to equal the initial contents of the record.
void ShaderVariant::Upload(RenderDevice& device, Binding& binding, const float* values) {
    std::size_t bytes = static_cast<std::size_t>(FloatCount(binding.type)) * sizeof(float);
    if (binding.uploaded && std::memcmp(binding.last.data(), values, bytes) == 0) return;
    std::memcpy(binding.last.data(), values, bytes);
    binding.uploaded = true;
    if (binding.type == UniformType::Int) {
        // The fraction is dropped, so 2.9 is sent as 2.
        int value = static_cast<int>(values[0]);
        device.SetUniform(binding.location, UniformType::Int, &value);
    } else {
        device.SetUniform(binding.location, binding.type, values);
    }
}

void ShaderVariant::UploadArray(RenderDevice& device, Binding& binding, const PropertyValue* value) {
    const int stride = FloatCount(binding.type);
    float* out = binding.arrayValues.data();
    // Clearing first gives 0 to elements and components the value does not supply, rather than
    // leftovers from the previous bind.
    std::fill(binding.arrayValues.begin(), binding.arrayValues.end(), 0.0f);
    if (value && value->isArray()) {
        const int count = std::min(binding.arraySize, value->arrayLength());
        const int width = std::min(stride, value->arrayStride());
        for (int i = 0; i < count; ++i) {
            // Source and uniform may differ in stride. Ten Vec4 values for a Vec3 array of 8 give
            // count 8 and width 3, and element 2 is read from float 8 and written at float 6.
            std::copy_n(value->array.data() + static_cast<std::size_t>(i * value->arrayStride()), width,
                        out + static_cast<std::size_t>(i * stride));
        }
    } else if (value) {
        // A single value fills the first element only; the others stay 0.
        std::copy_n(value->numbers.data(), stride, out);
    } else {
        // Every element starts from the declared default; matrices from the identity.
        Vector4 d = binding.declared ? binding.declared->defaultValue : Vector4{};
        const float element[4] = {d.x, d.y, d.z, d.w};
        for (int i = 0; i < binding.arraySize; ++i) {
            float* at = out + static_cast<std::size_t>(i * stride);
            if (binding.type == UniformType::Mat4) {
                std::copy_n(Matrix4x4::identity().m.data(), 16, at);
            } else {
                std::copy_n(element, std::min(stride, 4), at);
            }
        }
    }
    if (binding.uploaded && binding.arrayValues == binding.arrayLast) return;
    std::copy(binding.arrayValues.begin(), binding.arrayValues.end(), binding.arrayLast.begin());
    binding.uploaded = true;
    if (binding.type == UniformType::Int) {
        std::transform(binding.arrayValues.begin(), binding.arrayValues.end(), binding.arrayInts.begin(),
                       [](float f) { return static_cast<int>(f); });
        device.SetUniform(binding.location, UniformType::Int, binding.arrayInts.data(), binding.arraySize);
    } else {
        device.SetUniform(binding.location, binding.type, binding.arrayValues.data(), binding.arraySize);
    }
}

void ShaderVariant::Bind(RenderDevice& device, const PipelineState& state,
                         std::initializer_list<const PropertySheet*> sheets) {
    // The program must be in use before the loop, because the uniform uploads go to the current
    // program.
    device.UseProgram(program_);
    device.SetPipelineState(state);
    for (Binding& binding : bindings_) {
        const PropertyValue* value = nullptr;
        // The first sheet that holds the property wins, so callers list sheets from highest
        // priority to lowest. Null sheets are skipped.
        for (const PropertySheet* sheet : sheets) {
            if (sheet && (value = sheet->Find(binding.id))) break;
        }
        if (binding.type == UniformType::Sampler2D) {
            // A device texture takes precedence over a texture object held by the same value.
            if (value && value->deviceTexture) {
                device.BindTexture(binding.unit, value->deviceTexture);
                continue;
            }
            Texture* texture = value ? value->texture.get() : nullptr;
            // A missing or destroyed texture is replaced by a default, so the unit does not keep
            // what an earlier bind left there.
            if (!texture || texture->destroyed()) {
                texture =
                    &DefaultTextures::Get(binding.declared ? binding.declared->defaultTexture : "white");
            }
            device.BindTexture(binding.unit, texture->deviceTexture());
            continue;
        }
        if (binding.arraySize > 1 && binding.source == Source::Value) {
            UploadArray(device, binding, value);
            continue;
        }
        // Starts at zero, which is what a plain non-matrix uniform gets when it is neither set nor
        // declared.
        std::array<float, 16> numbers{};
        switch (binding.source) {
            case Source::Value:
                if (value && value->isArray()) {
                    // A single uniform set from an array takes its first element.
                    std::copy_n(value->array.data(), std::min<std::size_t>(16, value->array.size()),
                                numbers.begin());
                } else if (value) {
                    numbers = value->numbers;
                } else if (binding.declared) {
                    Vector4 d = binding.declared->defaultValue;
                    numbers = {d.x, d.y, d.z, d.w};
                }
                // A declared default has only four numbers, too few for a matrix, so an unset Mat4
                // becomes the identity instead.
                if (!value && binding.type == UniformType::Mat4) numbers = Matrix4x4::identity().m;
                break;
            case Source::ScaleOffset: {
                // Without a value, scale 1 and offset 0 leave texture coordinates unchanged.
                Vector4 st = value ? value->scaleOffset : Vector4{1, 1, 0, 0};
                numbers = {st.x, st.y, st.z, st.w};
                break;
            }
            case Source::TexelSize: {
                Texture* texture = value ? value->texture.get() : nullptr;
                float w = texture ? static_cast<float>(texture->width()) : 1.0f;
                float h = texture ? static_cast<float>(texture->height()) : 1.0f;
                // A device texture comes with its size in the value, which replaces the size read
                // from any texture object.
                if (value && value->deviceTexture) {
                    w = static_cast<float>(value->deviceWidth);
                    h = static_cast<float>(value->deviceHeight);
                }
                // A 256x128 texture gives (1/256, 1/128, 256, 128). With no texture at all the
                // size counts as 1x1, which also keeps the divisions defined.
                numbers = {1.0f / w, 1.0f / h, w, h};
                break;
            }
        }
        Upload(device, binding, numbers.data());
    }
}

}  // namespace engine
