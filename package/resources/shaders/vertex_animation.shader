// Units whose every vertex comes from a baked animation: each vertex reads its position and normal for frame
// _CurrentFrame from _AnimTex (one column per vertex, two rows per frame: positions, then normals), by its
// own index. Lit like Orvane/Lit by the ambient light and the main light; the colour and texture tint it.
// The frame comes from each renderer's property block, so one material serves a whole crowd.
#shader "Orvane/VertexAnimation"
#property _Color color 1 1 1 1
#property _MainTex texture white
#property _AnimTex texture black
#property _CurrentFrame float 0
#pass "Forward"
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec3 v_normal;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
uniform vec4 _MainTex_ST;
uniform highp sampler2D _AnimTex;
uniform float _CurrentFrame;
void main() {
    // A frame outside the bake shows its nearest end rather than reading past the texture.
    int frames = textureSize(_AnimTex, 0).y / 2;
    int frame = clamp(int(_CurrentFrame + 0.5), 0, max(frames - 1, 0));
    vec3 position = texelFetch(_AnimTex, ivec2(gl_VertexID, frame * 2), 0).xyz;
    vec3 normal = texelFetch(_AnimTex, ivec2(gl_VertexID, frame * 2 + 1), 0).xyz;
    v_normal = transpose(inverse(mat3(_ObjectToWorld))) * normal;
    v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(position, 1.0));
}
#fragment
in vec3 v_normal;
in vec2 v_uv;
out vec4 o_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _AmbientSky;
uniform vec4 _AmbientEquator;
uniform vec4 _AmbientGround;
uniform vec4 _MainLightDirection;  // towards the light
uniform vec4 _MainLightColor;
void main() {
    vec3 n = normalize(v_normal);
    vec3 ambient = n.y >= 0.0 ? mix(_AmbientEquator.rgb, _AmbientSky.rgb, n.y)
                              : mix(_AmbientEquator.rgb, _AmbientGround.rgb, -n.y);
    vec3 light = ambient + _MainLightColor.rgb * max(dot(n, _MainLightDirection.xyz), 0.0);
    vec4 albedo = _Color * texture(_MainTex, v_uv);
    o_color = vec4(albedo.rgb * light, albedo.a);
}
