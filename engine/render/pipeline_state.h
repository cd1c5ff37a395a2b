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

enum class StencilOp : int {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};

// What a draw does with the stencil buffer: compares `reference` (under `readMask`) with the stored value
// and, where the comparison passes, applies `pass` (under `writeMask`). Off, the stencil is neither read nor
// written.
struct StencilState {
    bool enabled = false;
    CompareFunction compare = CompareFunction::Always;
    int reference = 0;
    int readMask = 0xff;
    int writeMask = 0xff;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp depthFail = StencilOp::Keep;

    friend bool operator==(const StencilState&, const StencilState&) = default;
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
    StencilState stencil;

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
