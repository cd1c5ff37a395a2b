// Opaque surfaces lit by the scene: the ambient light graded from ground to sky by the surface's facing,
// the main directional light and up to four point lights, all diffuse. The colour and texture tint it.
#shader "Orvane/Lit"
#property _Color color 1 1 1 1
#property _MainTex texture white
#pass "Forward"
#vertex
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_TexCoord0;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
uniform vec4 _MainTex_ST;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_world = world.xyz;
    // Normals follow the inverse transpose, so scaling an object unevenly does not tilt its shading.
    v_normal = transpose(inverse(mat3(_ObjectToWorld))) * a_Normal;
    v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _WorldToClip * world;
}
#fragment
in vec3 v_world;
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
uniform vec4 _PointLightPosition0;  // xyz, and the range in w (0: no light)
uniform vec4 _PointLightPosition1;
uniform vec4 _PointLightPosition2;
uniform vec4 _PointLightPosition3;
uniform vec4 _PointLightColor0;
uniform vec4 _PointLightColor1;
uniform vec4 _PointLightColor2;
uniform vec4 _PointLightColor3;

vec3 PointLight(vec3 n, vec4 position, vec4 color) {
    if (position.w <= 0.0) return vec3(0.0);
    vec3 toLight = position.xyz - v_world;
    float distance = length(toLight);
    float fade = clamp(1.0 - distance / position.w, 0.0, 1.0);
    return color.rgb * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 ambient = n.y >= 0.0 ? mix(_AmbientEquator.rgb, _AmbientSky.rgb, n.y)
                              : mix(_AmbientEquator.rgb, _AmbientGround.rgb, -n.y);
    vec3 light = ambient + _MainLightColor.rgb * max(dot(n, _MainLightDirection.xyz), 0.0);
    light += PointLight(n, _PointLightPosition0, _PointLightColor0);
    light += PointLight(n, _PointLightPosition1, _PointLightColor1);
    light += PointLight(n, _PointLightPosition2, _PointLightColor2);
    light += PointLight(n, _PointLightPosition3, _PointLightColor3);
    vec4 albedo = _Color * texture(_MainTex, v_uv);
    o_color = vec4(albedo.rgb * light, albedo.a);
}
