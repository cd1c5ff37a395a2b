/*
 * Builds the source text of the engine's own shaders on first request, joining a generated header,
 * one shared full-screen pass and a short fragment body for each. The strings sit in a function
 * static and the returned views point into them, so both last until the program exits.
 */
#include "engine/render/internal/builtin_shaders.h"

#include <array>
#include <string>

namespace engine {

namespace {

// The state and vertex stage of a full-screen pass reading "_MainTex" at v_uv.
constexpr std::string_view kFullScreenPass = R"(#ztest Always
#zwrite off
#cull off
#vertex
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() {
    v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#fragment
in vec2 v_uv;
out vec4 o_color;
)";

// The pieces must join in this order: the header declares _MainTex_ST, which the shared vertex
// stage reads, and the shared part ends by declaring o_color, which the fragment's main writes.
std::string FullScreenShader(std::string_view name, std::string_view pass, std::string_view fragment) {
    std::string source =
        "#shader \"" + std::string(name) + "\"\n#property _MainTex texture white\n#common\n" +
        "uniform sampler2D _MainTex;\nuniform vec4 _MainTex_ST;\n#pass \"" + std::string(pass) + "\"\n";
    return source + std::string(kFullScreenPass) + std::string(fragment);
}

const std::array<std::string, 2>& Sources() {
    static const std::array<std::string, 2> sources = {
        FullScreenShader("Hidden/Orvane/BlitCopy", "Copy",
                         "void main() { o_color = texture(_MainTex, v_uv); }\n"),
        FullScreenShader("Hidden/Orvane/DepthToFloat", "Copy depth",
                         "void main() { o_color = vec4(texture(_MainTex, v_uv).r, 0.0, 0.0, 1.0); }\n"),
    };
    return sources;
}

}  // namespace

std::span<const std::string_view> BuiltinShaderSources() {
    // A further shader needs both array sizes raised and its own entry here.
    static const std::array<std::string_view, 2> views = {Sources()[0], Sources()[1]};
    return views;
}

}  // namespace engine
