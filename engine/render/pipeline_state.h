#pragma once

namespace engine {

enum class CompareFunction : int { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode : int { Off, Front, Back };
enum class BlendFactor : int {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

// The fixed-function state of a draw. Shader passes declare theirs; the device changes only what differs
// from the state in force.
struct PipelineState {
    bool blend = false;
    BlendFactor srcColor = BlendFactor::One;
    BlendFactor dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::Zero;
    CompareFunction depthTest = CompareFunction::LessEqual;  // Always with depthWrite off: no depth test
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    // Counter-clockwise front faces; a camera that mirrors the world (reflections) flips this.
    bool frontFaceClockwise = false;
    bool colorWrite = true;

    friend bool operator==(const PipelineState&, const PipelineState&) = default;

    // What full-screen passes use: no blending, no depth, no culling.
    static PipelineState FullScreen() {
        PipelineState state;
        state.depthTest = CompareFunction::Always;
        state.depthWrite = false;
        state.cull = CullMode::Off;
        return state;
    }
};

}  // namespace engine
