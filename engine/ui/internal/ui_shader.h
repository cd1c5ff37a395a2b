#pragma once

namespace engine::ui_internal {

// The default UI program: vertex colour times the texture, where a coverage texture (glyph atlases) gives
// only the alpha. Drawn as a mask, clear fragments are dropped so that they leave the stencil alone.
inline constexpr const char* kUIVertexShader = R"(#version 300 es
uniform mat4 u_MVP;
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_TexCoord0;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kUIFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_MainTex;
uniform int u_Coverage;
uniform int u_AlphaClip;
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 texel = texture(u_MainTex, v_UV);
    if (u_Coverage == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
    o_Color = texel * v_Color;
    if (u_AlphaClip == 1 && o_Color.a <= 0.001) discard;
}
)";

}  // namespace engine::ui_internal
