// Colour grading towards gray: the image tinted, then brightness, saturation and contrast.
#shader "Orvane/Grayscale"
#property _MainTex texture black
#property _Color color 1 1 1 1
#property _Brightness float 1
#property _Saturation float 1
#property _Contrast float 1
#common
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Brightness;
uniform float _Saturation;  // 0 gray, 1 the original colours, above 1 more vivid
uniform float _Contrast;    // around middle gray
#ifdef ORVANE_VERTEX
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() {
    v_uv = a_TexCoord0;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#else
in vec2 v_uv;
out vec4 o_color;
#endif
#pass "Grade"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 rgb = c.rgb * _Color.rgb * _Brightness;
    float gray = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = mix(vec3(gray), rgb, _Saturation);
    rgb = (rgb - 0.5) * _Contrast + 0.5;
    o_color = vec4(max(rgb, vec3(0.0)), c.a);
}
