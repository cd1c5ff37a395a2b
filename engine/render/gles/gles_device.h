#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/device.h"
#include "engine/render/gles/egl_context.h"
#include "engine/render/gles/gl_api.h"
#include "engine/render/gles/gl_formats.h"
#include "engine/render/gles/gl_state_cache.h"
#include "engine/render/handle_table.h"

namespace engine::gles {

struct GlesDeviceOptions {
    std::string eglLibrary = "libEGL.so.1";
    int screenWidth = 1280;
    int screenHeight = 720;
};

// The device on OpenGL ES 3.0 over EGL's surfaceless display. The screen is a render target like any other:
// there is no window to present to, and every frame can be read back.
class GlesDevice final : public RenderDevice {
  public:
    // A RenderingUnavailableError naming what is missing when EGL or GLES cannot run here.
    explicit GlesDevice(const GlesDeviceOptions& options);
    ~GlesDevice() override;

    std::string description() const override;
    GraphicsCapabilities capabilities() const override { return capabilities_; }
    int maxTextureSize() const override { return maxTextureSize_; }
    int maxSamples() const override { return maxSamples_; }

    TextureHandle CreateTexture(const TextureDesc& desc, const void* pixels) override;
    void UpdateTexture(TextureHandle texture, const void* pixels) override;
    void SetTextureSampling(TextureHandle texture, FilterMode filter, TextureWrapMode wrap) override;
    const TextureDesc& textureDesc(TextureHandle texture) const override;
    void DestroyTexture(TextureHandle texture) override;

    RenderTargetHandle CreateRenderTarget(const RenderTextureDesc& desc) override;
    const RenderTextureDesc& renderTargetDesc(RenderTargetHandle target) const override;
    TextureHandle ColorTexture(RenderTargetHandle target) override;
    TextureHandle DepthTexture(RenderTargetHandle target) override;
    void DestroyRenderTarget(RenderTargetHandle target) override;
    RenderTargetHandle CreateRenderTarget(RenderTargetHandle colorSource,
                                          RenderTargetHandle depthSource) override;
    bool IsRenderTargetAlive(RenderTargetHandle target) const override { return targets_.Contains(target); }
    RenderTargetHandle ScreenTarget() override { return screen_; }
    void ResizeScreen(int width, int height) override;

    BufferHandle CreateBuffer(BufferKind kind, BufferUsage usage, std::size_t bytes,
                              const void* data) override;
    void UpdateBuffer(BufferHandle buffer, std::size_t offset, const void* data, std::size_t size) override;
    std::size_t bufferSize(BufferHandle buffer) const override;
    void DestroyBuffer(BufferHandle buffer) override;

    ProgramHandle CreateProgram(const ProgramSource& source) override;
    const std::vector<ProgramUniform>& programUniforms(ProgramHandle program) const override;
    void DestroyProgram(ProgramHandle program) override;

    void SetRenderTarget(RenderTargetHandle target) override;
    RenderTargetHandle renderTarget() const override { return currentTarget_; }
    void SetViewport(const PixelRect& viewport) override;
    void SetPipelineState(const PipelineState& state) override;
    void UseProgram(ProgramHandle program) override;
    void SetUniform(int location, UniformType type, const void* values, int count) override;
    void BindTexture(int unit, TextureHandle texture) override;

    void Clear(ClearFlags flags, const Color& color, float depth) override;
    void Draw(const DrawCall& draw) override;
    void DrawFullScreenTriangle() override;
    void CopyRenderTarget(RenderTargetHandle source, RenderTargetHandle destination,
                          FilterMode filter) override;

    std::vector<std::uint8_t> ReadPixels(RenderTargetHandle target, const PixelRect& rect) override;
    std::vector<float> ReadPixelsFloat(RenderTargetHandle target, const PixelRect& rect) override;
    std::vector<std::uint8_t> ReadTexture(TextureHandle texture) override;

    void BeginFrame() override;
    const DeviceStatistics& statistics() const override { return statistics_; }
    void SetVerifyStateChanges(bool verify) override { state_.SetVerify(verify); }
    void InvalidateStateCache() override;
    void Finish() override;

    bool HasExtension(const std::string& name) const { return extensions_.count(name) != 0; }
    // The GL entry points, for code that measures the device against plain GL; whoever calls them calls
    // InvalidateStateCache afterwards.
    const GlApi& gl() const { return gl_; }
    // The GL names behind handles, for the same code.
    GLuint glTexture(TextureHandle texture) const { return textures_.Get(texture).name; }
    GLuint glFramebuffer(RenderTargetHandle target) const { return targets_.Get(target).framebuffer; }

  private:
    struct Texture {
        GLuint name = 0;
        TextureDesc desc;
        GlFormat format;
        RenderTargetHandle owner;  // the render target whose buffer it is, if any
    };
    struct RenderTarget {
        RenderTextureDesc desc;
        GLuint framebuffer = 0;  // holds the sampleable textures
        TextureHandle color, depth;
        // Multisampled targets draw here and resolve into `framebuffer` when read.
        GLuint multisampleFramebuffer = 0;
        GLuint multisampleColor = 0, multisampleDepth = 0;
        // Drawn into since its textures were last resolved and their mip levels made.
        bool drawnInto = false;
        // Its textures belong to the targets they came from (see the two-source CreateRenderTarget).
        bool borrowsBuffers = false;
        // The targets drawing into this one's buffers, destroyed with it.
        std::vector<RenderTargetHandle> borrowers;
    };
    struct Buffer {
        GLuint name = 0;
        BufferKind kind = BufferKind::Vertex;
        std::size_t size = 0;
    };
    struct Program {
        GLuint name = 0;
        std::vector<ProgramUniform> uniforms;
    };

    void QueryCapabilities();
    void CheckGlError(const char* operation);
    // `compressedBytes` is the size of `pixels` for a compressed format.
    GLuint MakeGlTexture(int width, int height, const GlFormat& format, bool mipmaps, const void* pixels,
                         std::size_t compressedBytes = 0);
    // Draws a texture over the whole of a target with the copy program, leaving the state in force as it was.
    void DrawCopy(TextureHandle source, RenderTargetHandle destination);
    void ApplySampling(const Texture& texture);
    void DestroyTargetBuffers(RenderTarget& target);
    // Marks a target drawn into, and the targets whose buffers it borrows.
    void MarkDrawnInto(RenderTarget& target);
    void AttachTargetBuffers(RenderTarget& target, RenderTargetHandle handle);
    // Resolves a multisampled target and makes its mip levels, if it was drawn into since.
    void PrepareForReading(RenderTargetHandle handle);
    GLuint DrawFramebuffer(const RenderTarget& target) const {
        return target.multisampleFramebuffer ? target.multisampleFramebuffer : target.framebuffer;
    }
    void BindForReading(RenderTargetHandle handle, const PixelRect& rect);
    // Reads from the bound read framebuffer, converting between its texels and the values asked for.
    template <class Value>
    std::vector<Value> ReadBound(const PixelRect& rect, bool floatSource);
    void ApplyViewport();

    std::unique_ptr<EglContext> context_;
    GlApi gl_;
    DeviceStatistics statistics_;
    GlStateCache state_;
    std::set<std::string> extensions_;
    GraphicsCapabilities capabilities_;
    int maxTextureSize_ = 0;
    int maxSamples_ = 1;
    bool halfTargets_ = false;
    bool floatTargets_ = false;
    bool floatLinear_ = false;

    HandleTable<TextureHandle, Texture> textures_{"texture"};
    HandleTable<RenderTargetHandle, RenderTarget> targets_{"render target"};
    HandleTable<BufferHandle, Buffer> buffers_{"buffer"};
    HandleTable<ProgramHandle, Program> programs_{"program"};

    GLuint vertexArray_ = 0;
    GLuint scratchFramebuffer_ = 0;  // for reading textures that belong to no target
    BufferHandle fullScreenTriangle_;
    VertexLayout fullScreenLayout_;
    RenderTargetHandle screen_;
    ProgramHandle copyProgram_;
    RenderTargetHandle currentTarget_;
    std::optional<PixelRect> viewport_;
    ProgramHandle currentProgram_;
    PipelineState pipeline_;
};

}  // namespace engine::gles
