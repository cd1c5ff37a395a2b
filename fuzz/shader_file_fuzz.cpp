// Shader files come from the package and from bundles: any text must parse into a shader whose passes all
// have both stages, or give a format error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/errors.h"
#include "engine/render/shader_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::ShaderFile file = engine::ShaderFile::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.shader");
        if (file.name.empty() || file.passes.empty()) std::abort();
        for (const engine::ShaderPassSource& pass : file.passes) {
            if (pass.vertexLine == 0 || pass.fragmentLine == 0) std::abort();
        }
    } catch (const engine::FormatError&) {
    }
    return 0;
}
