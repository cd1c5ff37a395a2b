/*
 * Compares requested GL state with a recorded copy and calls the driver only where the two differ.
 * An empty entry means the driver's value is unknown, so the next request for it goes out whatever
 * it asks. Setters put the value in the form GL takes and pass it to Needs(), which counts the
 * request, records the value and tells the setter whether to make the call. Pipeline() runs
 * several setters in one go and shares the write-mask entries with clears. The Forget methods must
 * accompany the deletion of GL objects, because GL may hand a deleted name out again.
 */
#include "engine/render/gles/gl_state_cache.h"

namespace engine::gles {

namespace {

GLenum GlBlendFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enum, as the switch covers its names; the same holds for
    // the returns that end the next two functions.
    return GL_ONE;
}

GLenum GlCompare(CompareFunction function) {
    switch (function) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum GlStencilOp(StencilOp op) {
    switch (op) {
        case StencilOp::Keep:
            return GL_KEEP;
        case StencilOp::Zero:
            return GL_ZERO;
        case StencilOp::Replace:
            return GL_REPLACE;
        case StencilOp::IncrementSaturate:
            // GL_INCR stops at the largest stencil value and GL_INCR_WRAP starts over: with 8
            // bits, 255 stays 255 under the first and becomes 0 under the second. GL_DECR and
            // GL_DECR_WRAP differ the same way at 0.
            return GL_INCR;
        case StencilOp::DecrementSaturate:
            return GL_DECR;
        case StencilOp::Invert:
            return GL_INVERT;
        case StencilOp::IncrementWrap:
            return GL_INCR_WRAP;
        case StencilOp::DecrementWrap:
            return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

}  // namespace

// Empties the entries without touching the driver, so the next request for each one is sent even
// if it asks for what is already in force. The verify setting and the statistics stay as they are.
void GlStateCache::Invalidate() {
    readFramebuffer_.reset();
    drawFramebuffer_.reset();
    program_.reset();
    arrayBuffer_.reset();
    elementBuffer_.reset();
    activeUnit_.reset();
    for (auto& texture : textures_)
        texture.reset();
    viewport_.reset();
    blend_.reset();
    depthTest_.reset();
    cull_.reset();
    blendFunc_.reset();
    depthFunc_.reset();
    cullFace_.reset();
    frontFace_.reset();
    depthMask_.reset();
    colorMask_.reset();
    clearColor_.reset();
    clearDepth_.reset();
    scissorTest_.reset();
    scissor_.reset();
    stencilTest_.reset();
    stencilFunc_.reset();
    stencilOp_.reset();
    stencilWriteMask_.reset();
    clearStencil_.reset();
    for (auto& attribute : attributes_)
        attribute.reset();
}

// Correct only before any state call has been made on the context: it records GL's initial values
// without setting or asking for them. Viewport and scissor rectangle stay unknown, since their
// initial size comes from the surface and not from a constant.
void GlStateCache::AssumeFreshContext() {
    Invalidate();
    readFramebuffer_ = drawFramebuffer_ = program_ = arrayBuffer_ = elementBuffer_ = 0u;
    activeUnit_ = 0;
    for (auto& texture : textures_)
        texture = 0u;
    blend_ = depthTest_ = cull_ = scissorTest_ = stencilTest_ = false;
    // The read mask starts with all bits set, which is -1 as a signed integer; StencilFunc gets it
    // cast back to unsigned.
    stencilFunc_ = std::array<GLint, 3>{static_cast<GLint>(GL_ALWAYS), 0, -1};
    stencilOp_ = std::array<GLenum, 3>{GL_KEEP, GL_KEEP, GL_KEEP};
    stencilWriteMask_ = 0xff;
    clearStencil_ = 0;
    // One and Zero for both colour and alpha: the source replaces the destination.
    blendFunc_ = std::array<GLenum, 4>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    depthFunc_ = static_cast<GLenum>(GL_LESS);
    cullFace_ = static_cast<GLenum>(GL_BACK);
    frontFace_ = static_cast<GLenum>(GL_CCW);
    depthMask_ = colorMask_ = true;
    clearColor_ = std::array<float, 4>{0, 0, 0, 0};
    clearDepth_ = 1.0f;
    for (auto& attribute : attributes_)
        attribute = AttributeBinding{};
}

// Whether `value` must reach the driver; records it as in force when it must. `alreadyInDriver` is only
// evaluated with verification on.
template <class T>
bool GlStateCache::Needs(std::optional<T>& cached, const T& value, bool alreadyInDriver) {
    // An unknown entry never matches, so it falls through to the driver call.
    if (cached && *cached == value) {
        ++statistics_.stateRequestsSkipped;
        return false;
    }
    // A redundant change is counted but still sent, so turning verification on leaves the sequence
    // of GL calls that set state unchanged.
    if (alreadyInDriver) ++statistics_.redundantStateChanges;
    ++statistics_.stateChanges;
    // Recorded before the call is made: a caller that gets true must make the call, or the copy
    // and the driver drift apart.
    cached = value;
    return true;
}

bool GlStateCache::Enabled(GLenum capability) const {
    return gl_.IsEnabled(capability) == GL_TRUE;
}

GLint GlStateCache::Integer(GLenum name) const {
    GLint value = 0;
    gl_.GetIntegerv(name, &value);
    return value;
}

// Reading and drawing have separate entries, so a blit can point them at different framebuffers,
// and going back to one framebuffer sends only the half that differs.
void GlStateCache::BindFramebuffer(GLuint framebuffer) {
    BindReadFramebuffer(framebuffer);
    BindDrawFramebuffer(framebuffer);
}

void GlStateCache::BindReadFramebuffer(GLuint framebuffer) {
    if (Needs(readFramebuffer_, framebuffer,
              verify_ && static_cast<GLuint>(Integer(GL_READ_FRAMEBUFFER_BINDING)) == framebuffer))
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void GlStateCache::BindDrawFramebuffer(GLuint framebuffer) {
    if (Needs(drawFramebuffer_, framebuffer,
              verify_ && static_cast<GLuint>(Integer(GL_DRAW_FRAMEBUFFER_BINDING)) == framebuffer))
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
}

void GlStateCache::Viewport(const PixelRect& rect) {
    std::array<int, 4> value{rect.x, rect.y, rect.width, rect.height};
    bool inDriver = false;
    if (verify_) {
        std::array<GLint, 4> current{};
        gl_.GetIntegerv(GL_VIEWPORT, current.data());
        inDriver = current == value;
    }
    if (Needs(viewport_, value, inDriver)) gl_.Viewport(rect.x, rect.y, rect.width, rect.height);
}

// Takes the cache entry and the GL capability as a pair; passing an entry that belongs to another
// capability would corrupt both.
void GlStateCache::EnableCapability(std::optional<bool>& cached, GLenum capability, bool enable) {
    if (Needs(cached, enable, verify_ && Enabled(capability) == enable)) {
        if (enable) {
            gl_.Enable(capability);
        } else {
            gl_.Disable(capability);
        }
    }
}

// Sends only the parts of the state that have an effect. Factors, functions and faces of a
// switched-off feature are neither sent nor recorded, so their entries keep what the driver really
// has. Turning blending off and then on again with the same factors costs two capability changes
// and no BlendFuncSeparate.
void GlStateCache::Pipeline(const PipelineState& state) {
    EnableCapability(blend_, GL_BLEND, state.blend);
    if (state.blend) {
        std::array<GLenum, 4> func{GlBlendFactor(state.srcColor), GlBlendFactor(state.dstColor),
                                   GlBlendFactor(state.srcAlpha), GlBlendFactor(state.dstAlpha)};
        bool inDriver = false;
        if (verify_) {
            inDriver = static_cast<GLenum>(Integer(GL_BLEND_SRC_RGB)) == func[0] &&
                       static_cast<GLenum>(Integer(GL_BLEND_DST_RGB)) == func[1] &&
                       static_cast<GLenum>(Integer(GL_BLEND_SRC_ALPHA)) == func[2] &&
                       static_cast<GLenum>(Integer(GL_BLEND_DST_ALPHA)) == func[3];
        }
        if (Needs(blendFunc_, func, inDriver)) gl_.BlendFuncSeparate(func[0], func[1], func[2], func[3]);
    }
    // "Always, no write" is no depth test at all: GL then also skips the depth buffer entirely.
    bool depthTest = state.depthTest != CompareFunction::Always || state.depthWrite;
    // GL writes depth only while the depth test is enabled, so Always with depth writes must keep
    // the test on with GL_ALWAYS. Always without writes turns it off.
    EnableCapability(depthTest_, GL_DEPTH_TEST, depthTest);
    if (depthTest) {
        GLenum func = GlCompare(state.depthTest);
        if (Needs(depthFunc_, func, verify_ && static_cast<GLenum>(Integer(GL_DEPTH_FUNC)) == func))
            gl_.DepthFunc(func);
    }
    // Set even with the test off, because the mask also governs depth clears and the copy has to
    // follow it.
    DepthMask(state.depthWrite);

    EnableCapability(cull_, GL_CULL_FACE, state.cull != CullMode::Off);
    if (state.cull != CullMode::Off) {
        GLenum face = state.cull == CullMode::Front ? GL_FRONT : GL_BACK;
        if (Needs(cullFace_, face, verify_ && static_cast<GLenum>(Integer(GL_CULL_FACE_MODE)) == face))
            gl_.CullFace(face);
        // The winding matters only for deciding which faces to cull here, so it is left alone
        // while culling is off.
        GLenum front = state.frontFaceClockwise ? GL_CW : GL_CCW;
        if (Needs(frontFace_, front, verify_ && static_cast<GLenum>(Integer(GL_FRONT_FACE)) == front))
            gl_.FrontFace(front);
    }
    ColorMask(state.colorWrite);
    Stencil(state.stencil);
}

// With the test disabled the remaining fields are ignored and the earlier function, operations and
// write mask stay in force, in the driver and in the copy alike.
void GlStateCache::Stencil(const StencilState& stencil) {
    EnableCapability(stencilTest_, GL_STENCIL_TEST, stencil.enabled);
    if (!stencil.enabled) return;
    std::array<GLint, 3> func{static_cast<GLint>(GlCompare(stencil.compare)), stencil.reference,
                              stencil.readMask};
    bool inDriver = false;
    if (verify_) {
        // Masks are compared by their low 8 bits, because all ones can come back in different
        // widths: -1 and 255 both give 255 here.
        inDriver = Integer(GL_STENCIL_FUNC) == func[0] && Integer(GL_STENCIL_REF) == func[1] &&
                   (Integer(GL_STENCIL_VALUE_MASK) & 0xff) == (func[2] & 0xff);
    }
    if (Needs(stencilFunc_, func, inDriver))
        gl_.StencilFunc(static_cast<GLenum>(func[0]), func[1], static_cast<GLuint>(func[2]));
    std::array<GLenum, 3> op{GlStencilOp(stencil.fail), GlStencilOp(stencil.depthFail),
                             GlStencilOp(stencil.pass)};
    // Asked again for the operations: the answer above was about the compare function only.
    if (verify_) {
        inDriver = static_cast<GLenum>(Integer(GL_STENCIL_FAIL)) == op[0] &&
                   static_cast<GLenum>(Integer(GL_STENCIL_PASS_DEPTH_FAIL)) == op[1] &&
                   static_cast<GLenum>(Integer(GL_STENCIL_PASS_DEPTH_PASS)) == op[2];
    }
    if (Needs(stencilOp_, op, inDriver)) gl_.StencilOp(op[0], op[1], op[2]);
    StencilWriteMask(stencil.writeMask);
}

void GlStateCache::StencilWriteMask(int mask) {
    // Cut to 8 bits before comparing, so -1 and 0xff are the same request and the second is
    // skipped.
    mask &= 0xff;
    if (Needs(stencilWriteMask_, mask, verify_ && (Integer(GL_STENCIL_WRITEMASK) & 0xff) == mask))
        gl_.StencilMask(static_cast<GLuint>(mask));
}

void GlStateCache::ClearStencil(int value) {
    if (Needs(clearStencil_, value, verify_ && Integer(GL_STENCIL_CLEAR_VALUE) == value))
        gl_.ClearStencil(value);
}

void GlStateCache::DepthMask(bool write) {
    bool inDriver = false;
    if (verify_) {
        GLboolean mask = GL_FALSE;
        gl_.GetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        inDriver = (mask == GL_TRUE) == write;
    }
    if (Needs(depthMask_, write, inDriver)) gl_.DepthMask(write);
}

void GlStateCache::ColorMask(bool write) {
    bool inDriver = false;
    if (verify_) {
        std::array<GLboolean, 4> mask{};
        gl_.GetBooleanv(GL_COLOR_WRITEMASK, mask.data());
        inDriver = (mask[0] == GL_TRUE) == write && (mask[3] == GL_TRUE) == write;
    }
    if (Needs(colorMask_, write, inDriver)) gl_.ColorMask(write, write, write, write);
}

// Null only disables the test. The last rectangle stays cached, so enabling it again with the same
// rectangle sends no Scissor call.
void GlStateCache::Scissor(const PixelRect* rect) {
    EnableCapability(scissorTest_, GL_SCISSOR_TEST, rect != nullptr);
    if (!rect) return;
    std::array<int, 4> value{rect->x, rect->y, rect->width, rect->height};
    bool inDriver = false;
    if (verify_) {
        std::array<GLint, 4> current{};
        gl_.GetIntegerv(GL_SCISSOR_BOX, current.data());
        inDriver = current == value;
    }
    if (Needs(scissor_, value, inDriver)) gl_.Scissor(rect->x, rect->y, rect->width, rect->height);
}

void GlStateCache::UseProgram(GLuint program) {
    if (Needs(program_, program, verify_ && static_cast<GLuint>(Integer(GL_CURRENT_PROGRAM)) == program))
        gl_.UseProgram(program);
}

void GlStateCache::ActiveUnit(int unit) {
    if (Needs(activeUnit_, unit, verify_ && Integer(GL_ACTIVE_TEXTURE) == GL_TEXTURE0 + unit))
        gl_.ActiveTexture(GL_TEXTURE0 + unit);
}

// The unit indexes the array directly and must lie in 0..kTextureUnits - 1; the device checks this
// before calling.
void GlStateCache::BindTexture(int unit, GLuint texture) {
    // Tested before the unit is switched: a texture that is already in place costs no
    // ActiveTexture call either.
    if (textures_[unit] && *textures_[unit] == texture) {
        ++statistics_.stateRequestsSkipped;
        return;
    }
    // Must come first: both BindTexture and the GL_TEXTURE_BINDING_2D query act on the active
    // unit. That unit stays active and is the one BindTextureToEdit uses next.
    ActiveUnit(unit);
    if (Needs(textures_[unit], texture,
              verify_ && static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)) == texture))
        gl_.BindTexture(GL_TEXTURE_2D, texture);
}

void GlStateCache::BindArrayBuffer(GLuint buffer) {
    if (Needs(arrayBuffer_, buffer,
              verify_ && static_cast<GLuint>(Integer(GL_ARRAY_BUFFER_BINDING)) == buffer))
        gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
}

// GL keeps this binding in the vertex array object, so the entry describes the one bound at the
// time; binding another would make it wrong.
void GlStateCache::BindElementBuffer(GLuint buffer) {
    if (Needs(elementBuffer_, buffer,
              verify_ && static_cast<GLuint>(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING)) == buffer))
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlStateCache::ClearColor(const Color& color) {
    std::array<float, 4> value{color.r, color.g, color.b, color.a};
    bool inDriver = false;
    if (verify_) {
        std::array<GLfloat, 4> current{};
        gl_.GetFloatv(GL_COLOR_CLEAR_VALUE, current.data());
        inDriver = current == value;
    }
    if (Needs(clearColor_, value, inDriver)) gl_.ClearColor(color.r, color.g, color.b, color.a);
}

void GlStateCache::ClearDepth(float depth) {
    bool inDriver = false;
    if (verify_) {
        GLfloat current = 0;
        gl_.GetFloatv(GL_DEPTH_CLEAR_VALUE, &current);
        inDriver = current == depth;
    }
    if (Needs(clearDepth_, depth, inDriver)) gl_.ClearDepthf(depth);
}

// GL takes the buffer from the array-buffer binding when the pointer is set, so `buffer` must
// already be bound there. Here it serves only for comparison: the same layout in another buffer is
// a change.
void GlStateCache::VertexAttribute(int location, const VertexElement* element, GLuint buffer, int stride) {
    AttributeBinding binding;
    if (element) binding = {true, buffer, *element, stride};
    std::optional<AttributeBinding>& cached = attributes_[location];
    if (cached && *cached == binding) {
        ++statistics_.stateRequestsSkipped;
        return;
    }
    // An unknown attribute counts as not enabled but also as not known to be disabled, so either
    // request below reaches the driver for it.
    bool wasEnabled = cached && cached->enabled;
    bool enabledKnown = cached.has_value();
    ++statistics_.stateChanges;
    cached = binding;
    if (!element) {
        if (wasEnabled || !enabledKnown) gl_.DisableVertexAttribArray(location);
        return;
    }
    if (!wasEnabled) gl_.EnableVertexAttribArray(location);
    GLenum type = element->type == VertexComponentType::Float ? GL_FLOAT : GL_UNSIGNED_BYTE;
    // Normalized bytes arrive in the shader as 0..1, so 255 reads as 1.0; other bytes arrive as
    // their plain value, 255.0.
    GLboolean normalized = element->type == VertexComponentType::UnsignedByteNormalized ? GL_TRUE : GL_FALSE;
    gl_.VertexAttribPointer(location, element->components, type, normalized, stride,
                            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(element->offset)));
}

// GL puts 0 on the units where a deleted texture was bound. Without the same step here, a new
// texture given the old name would seem to be bound already and its bind would be skipped.
void GlStateCache::ForgetTexture(GLuint texture) {
    for (auto& bound : textures_) {
        if (bound && *bound == texture) bound = 0u;
    }
}

void GlStateCache::ForgetBuffer(GLuint buffer) {
    if (arrayBuffer_ && *arrayBuffer_ == buffer) arrayBuffer_ = 0u;
    if (elementBuffer_ && *elementBuffer_ == buffer) elementBuffer_ = 0u;
    // An attribute array keeps its buffer alive in GL until re-pointed; forget how it was set up.
    for (auto& attribute : attributes_) {
        // Disabled attributes need no reset, as their recorded binding carries no buffer.
        if (attribute && attribute->enabled && attribute->buffer == buffer) attribute.reset();
    }
}

void GlStateCache::ForgetProgram(GLuint program) {
    // GL keeps a deleted program in use until another is, and may give its name to the next program made:
    // the next UseProgram must reach the driver.
    if (program_ && *program_ == program) program_.reset();
}

void GlStateCache::ForgetFramebuffer(GLuint framebuffer) {
    // Deleting a bound framebuffer makes GL fall back to framebuffer 0, for reading and drawing
    // separately.
    if (readFramebuffer_ && *readFramebuffer_ == framebuffer) readFramebuffer_ = 0u;
    if (drawFramebuffer_ && *drawFramebuffer_ == framebuffer) drawFramebuffer_ = 0u;
}

}  // namespace engine::gles
