// Screen text with emoji. Glyph quads take their coverage from the font's atlas (_MainTex, first texture
// coordinates) as the alpha of the vertex colour. Emoji quads carry second texture coordinates into the
// emoji atlas (_EmojiTex) and show it in its own colours, faded only by the text's alpha. A glyph's second
// coordinates are zero, and an emoji's never are: the atlas is sampled inset from its squares' edges.
#shader "Orvane/Emoji"
#queue Transparent
#property _MainTex texture white
#property _EmojiTex texture white
#pass "UI"
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest Always
#cull off
#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
in vec2 a_TexCoord1;
out vec4 v_color;
out vec2 v_uv0;
out vec2 v_uv1;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() {
    v_color = a_Color;
    v_uv0 = a_TexCoord0;
    v_uv1 = a_TexCoord1;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec4 v_color;
in vec2 v_uv0;
in vec2 v_uv1;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform sampler2D _EmojiTex;
void main() {
    if (v_uv1.x > 0.0 || v_uv1.y > 0.0) {
        vec4 emoji = texture(_EmojiTex, v_uv1);
        o_color = vec4(emoji.rgb, emoji.a * v_color.a);
    } else {
        o_color = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv0).r);
    }
}
