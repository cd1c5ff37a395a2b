#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/math/color.h"
#include "engine/render/device_handle.h"
#include "engine/render/device_statistics.h"
#include "engine/render/draw_call.h"
#include "engine/render/graphics_capabilities.h"
#include "engine/render/pipeline_state.h"
#include "engine/render/render_texture_desc.h"
#include "engine/render/texture_desc.h"

namespace engine {

class Engine;

// Rendering cannot run here: the graphics library or its driver is missing, or it lacks what the engine
// needs. The message names what is missing. Everything that does not draw keeps working.
class RenderingUnavailableError : public NotSupportedError {
  public:
    using NotSupportedError::NotSupportedError;
};

// A shader stage failed to compile or a program to link. The message carries the driver's log.
class ShaderCompileError : public Error {
  public:
    using Error::Error;
};

enum class BufferKind : int { Vertex, Index };
enum class BufferUsage : int { Static, Dynamic };

// Which parts of the render target a clear touches.
// Clearing depth clears the stencil too, where the target has one (depth of 24 or 32 bits).
enum class ClearFlags : int { None = 0, Color = 1, Depth = 2, ColorAndDepth = 3, Stencil = 4 };

enum class UniformType : int { Float, Vec2, Vec3, Vec4, Int, Mat3, Mat4, Sampler2D };

// One uniform a linked program declares. Arrays are listed once, by their first element's name without
// "[0]", with their length.
struct ProgramUniform {
    std::string name;
    UniformType type = UniformType::Float;
    int location = -1;
    int arraySize = 1;
};

struct ProgramSource {
    std::string name;  // for messages: which shader and pass
    std::string vertex;
    std::string fragment;
};

// A rectangle of pixels, from the bottom-left corner as the device counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The one seam between the engine and a graphics API. Everything above it speaks handles and value
// descriptors; only a backend knows the API's own names. All calls are made on the main thread.
//
// Errors: a null or stale handle is refused with an argument error naming its kind; a descriptor out of range
// with an argument error naming the field; a format the device cannot create with a not-supported error.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // The device's own name and version ("llvmpipe (LLVM ...)", "OpenGL ES 3.2 Mesa ...").
    virtual std::string description() const = 0;
    virtual GraphicsCapabilities capabilities() const = 0;
    virtual int maxTextureSize() const = 0;
    virtual int maxSamples() const = 0;

    // Sampled textures. `pixels` holds level 0, rows bottom-up and tightly packed, in the descriptor's
    // format; null leaves the texels undefined. Mip levels follow level 0 whenever it changes.
    virtual TextureHandle CreateTexture(const TextureDesc& desc, const void* pixels = nullptr) = 0;
    virtual void UpdateTexture(TextureHandle texture, const void* pixels) = 0;
    virtual void SetTextureSampling(TextureHandle texture, FilterMode filter, TextureWrapMode wrap) = 0;
    virtual const TextureDesc& textureDesc(TextureHandle texture) const = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // Render targets: a colour texture and, with depth bits, a depth texture, both sampleable; a
    // multisampled target renders into multisampled buffers and resolves into them when they are read.
    virtual RenderTargetHandle CreateRenderTarget(const RenderTextureDesc& desc) = 0;
    virtual const RenderTextureDesc& renderTargetDesc(RenderTargetHandle target) const = 0;
    virtual TextureHandle ColorTexture(RenderTargetHandle target) = 0;
    // Null when the target has no depth buffer.
    virtual TextureHandle DepthTexture(RenderTargetHandle target) = 0;
    virtual void DestroyRenderTarget(RenderTargetHandle target) = 0;
    // A target drawing into the colour buffer of `colorSource` and the depth buffer of `depthSource`: two
    // single-sampled targets of one size (not the screen). It owns neither buffer and goes, its handle
    // turning stale, when either source goes. Argument errors name the source that lacks its buffer or
    // differs.
    virtual RenderTargetHandle CreateRenderTarget(RenderTargetHandle colorSource,
                                                  RenderTargetHandle depthSource) = 0;
    // Whether `target` still names a render target of this device (false for null and stale handles).
    virtual bool IsRenderTargetAlive(RenderTargetHandle target) const = 0;
    // What the device presents: the size of the engine's screen, colour and 24-bit depth.
    virtual RenderTargetHandle ScreenTarget() = 0;
    virtual void ResizeScreen(int width, int height) = 0;

    virtual BufferHandle CreateBuffer(BufferKind kind, BufferUsage usage, std::size_t bytes,
                                      const void* data = nullptr) = 0;
    // Replaces bytes [offset, offset + size) without reallocating; a range past the end is an error.
    virtual void UpdateBuffer(BufferHandle buffer, std::size_t offset, const void* data,
                              std::size_t size) = 0;
    virtual std::size_t bufferSize(BufferHandle buffer) const = 0;
    virtual void DestroyBuffer(BufferHandle buffer) = 0;

    // Compiles and links; a ShaderCompileError with the driver's log when either fails.
    virtual ProgramHandle CreateProgram(const ProgramSource& source) = 0;
    virtual const std::vector<ProgramUniform>& programUniforms(ProgramHandle program) const = 0;
    virtual void DestroyProgram(ProgramHandle program) = 0;

    // State. Each change reaches the driver only when it differs from the state in force.
    virtual void SetRenderTarget(RenderTargetHandle target) = 0;
    virtual RenderTargetHandle renderTarget() const = 0;
    // The whole target when not set since SetRenderTarget.
    virtual void SetViewport(const PixelRect& viewport) = 0;
    virtual void SetPipelineState(const PipelineState& state) = 0;
    virtual void UseProgram(ProgramHandle program) = 0;
    // Sets a uniform of the program in use; `count` elements of an array.
    virtual void SetUniform(int location, UniformType type, const void* values, int count = 1) = 0;
    virtual void BindTexture(int unit, TextureHandle texture) = 0;

    virtual void Clear(ClearFlags flags, const Color& color, float depth = 1.0f) = 0;
    virtual void Draw(const DrawCall& draw) = 0;
    // One triangle covering the viewport with the program in use: positions (-1,-1) (3,-1) (-1,3) in
    // "a_Position", texture coordinates (0,0) (2,0) (0,2) in "a_TexCoord0".
    virtual void DrawFullScreenTriangle() = 0;
    // Copies colour from one target to another, scaled with the filter; multisampled sources resolve.
    virtual void CopyRenderTarget(RenderTargetHandle source, RenderTargetHandle destination,
                                  FilterMode filter = FilterMode::Bilinear) = 0;

    // Read-back, rows bottom-up: 8-bit RGBA, or 32-bit float RGBA for float targets.
    virtual std::vector<std::uint8_t> ReadPixels(RenderTargetHandle target, const PixelRect& rect) = 0;
    virtual std::vector<float> ReadPixelsFloat(RenderTargetHandle target, const PixelRect& rect) = 0;
    // Level 0 of a colour texture as 8-bit RGBA (single-channel formats read as (r, 0, 0, 1)).
    virtual std::vector<std::uint8_t> ReadTexture(TextureHandle texture) = 0;

    // Starts a frame's statistics.
    virtual void BeginFrame() = 0;
    virtual const DeviceStatistics& statistics() const = 0;
    // Asks the driver before each state change whether it is one (slow; for tests and benchmarks).
    virtual void SetVerifyStateChanges(bool verify) = 0;
    // Forgets the copy of the driver's state, after code outside the device changed it.
    virtual void InvalidateStateCache() = 0;
    // Waits until the GPU has finished the work submitted so far.
    virtual void Finish() = 0;

    // The running engine's device, made on first use and reported into its graphics capabilities. A
    // RenderingUnavailableError, naming what is missing, when the engine cannot render; asking again gives
    // the same error without retrying.
    static RenderDevice& Current();
    // The running engine's device when one exists or can be made; null otherwise (the reason is logged once).
    static RenderDevice* CurrentOrNull();
    // The same device, for GPU objects that must not outlive it: they keep a weak reference and let go of
    // nothing once the device is gone.
    static std::shared_ptr<RenderDevice> CurrentShared();
    // Whether the running engine already has a device (never makes one).
    static bool Exists();
};

}  // namespace engine
