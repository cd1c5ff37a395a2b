#pragma once

#include <array>
#include <optional>

#include "engine/math/color.h"
#include "engine/render/device.h"
#include "engine/render/gles/gl_api.h"

namespace engine::gles {

// A copy of the GL state the device sets, so that a change reaches the driver only when it is one. Every GL
// state call of the device goes through here; a call made elsewhere must be followed by Invalidate().
class GlStateCache {
  public:
    static constexpr int kTextureUnits = 16;

    GlStateCache(const GlApi& gl, DeviceStatistics& statistics) : gl_(gl), statistics_(statistics) {}

    // With verification on, each change first asks the driver whether the value is already in force and
    // counts it as redundant when it is.
    void SetVerify(bool verify) { verify_ = verify; }
    void Invalidate();
    // Takes the state of a freshly made context as known: GL defines it.
    void AssumeFreshContext();

    void BindFramebuffer(GLuint framebuffer);
    void BindReadFramebuffer(GLuint framebuffer);
    void BindDrawFramebuffer(GLuint framebuffer);
    void Viewport(const PixelRect& rect);
    void Pipeline(const PipelineState& state);
    void UseProgram(GLuint program);
    void BindTexture(int unit, GLuint texture);
    // Binds a texture for editing, on the unit in use.
    void BindTextureToEdit(GLuint texture) { BindTexture(activeUnit_.value_or(0), texture); }
    void BindArrayBuffer(GLuint buffer);
    void BindElementBuffer(GLuint buffer);
    void ClearColor(const Color& color);
    // Clears honour the write masks and the scissor: a clear sets what it needs.
    void ColorMask(bool write);
    void DepthMask(bool write);
    // Restricts clears to `rect`, or lets them reach the whole target (null).
    void Scissor(const PixelRect* rect);
    void ClearDepth(float depth);
    void StencilWriteMask(int mask);
    void ClearStencil(int value);
    // Points one vertex attribute into the bound array buffer, or disables it (`element` null).
    void VertexAttribute(int location, const VertexElement* element, GLuint buffer, int stride);

    // GL forgets a deleted object's bindings; so does the copy.
    void ForgetTexture(GLuint texture);
    void ForgetBuffer(GLuint buffer);
    void ForgetProgram(GLuint program);
    void ForgetFramebuffer(GLuint framebuffer);

  private:
    template <class T>
    bool Needs(std::optional<T>& cached, const T& value, bool alreadyInDriver);
    bool Enabled(GLenum capability) const;
    GLint Integer(GLenum name) const;
    void EnableCapability(std::optional<bool>& cached, GLenum capability, bool enable);
    void ActiveUnit(int unit);
    void Stencil(const StencilState& stencil);

    const GlApi& gl_;
    DeviceStatistics& statistics_;
    bool verify_ = false;

    std::optional<GLuint> readFramebuffer_, drawFramebuffer_, program_, arrayBuffer_, elementBuffer_;
    std::optional<int> activeUnit_;
    std::array<std::optional<GLuint>, kTextureUnits> textures_;
    std::optional<std::array<int, 4>> viewport_;
    std::optional<bool> blend_, depthTest_, cull_;
    std::optional<std::array<GLenum, 4>> blendFunc_;
    std::optional<GLenum> depthFunc_, cullFace_, frontFace_;
    std::optional<bool> depthMask_, colorMask_;
    std::optional<std::array<float, 4>> clearColor_;
    std::optional<float> clearDepth_;
    std::optional<bool> scissorTest_;
    std::optional<std::array<int, 4>> scissor_;
    std::optional<bool> stencilTest_;
    std::optional<std::array<GLint, 3>> stencilFunc_;  // compare, reference, read mask
    std::optional<std::array<GLenum, 3>> stencilOp_;   // fail, depth fail, pass
    std::optional<int> stencilWriteMask_, clearStencil_;

    struct AttributeBinding {
        bool enabled = false;
        GLuint buffer = 0;
        VertexElement element;
        int stride = 0;
        friend bool operator==(const AttributeBinding&, const AttributeBinding&) = default;
    };
    std::array<std::optional<AttributeBinding>, kVertexAttributeCount> attributes_;
};

}  // namespace engine::gles
