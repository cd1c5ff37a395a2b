/*
 * Implements the render device on OpenGL ES 3: textures, render targets, buffers and programs live
 * in tables and are handed out as handles. SetRenderTarget, SetViewport and SetPipelineState only
 * record what is wanted; Draw and Clear send it through state_ just before they run. Drawing marks
 * a target as drawn into, and PrepareForReading does the postponed work, resolving multisampled
 * buffers and remaking mip levels, when the target is next bound as a texture, copied or read
 * back. The screen is itself such a target, made in the constructor and current until another is
 * set.
 */
#include "engine/render/gles/gles_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/core/launch_settings.h"
#include "engine/render/gles/gl_formats.h"
#include "engine/render/platform_device.h"

namespace engine::gles {

namespace {

// Pads to four digits, so 0x502 prints as "0x0502". The 16 characters hold the prefix, up to eight
// digits and the terminator.
std::string Hex(GLenum value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

// Turns a null answer into an empty string, because building a std::string from null is undefined.
// The text belongs to GL.
const char* GlString(const GlApi& gl, GLenum name) {
    const GLubyte* text = gl.GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The closest sampled-texture format of a render target's colour buffer, for describing it.
TextureFormat DescribedFormat(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGBHalf:
            return TextureFormat::RGBAHalf;
        case RenderTextureFormat::ARGBFloat:
            return TextureFormat::RGBAFloat;
        case RenderTextureFormat::RHalf:
            return TextureFormat::RHalf;
        case RenderTextureFormat::RFloat:
        // A depth-only target has no colour format to go by; its texture is described as one float
        // channel.
        case RenderTextureFormat::Depth:
            return TextureFormat::RFloat;
        case RenderTextureFormat::R8:
            return TextureFormat::R8;
        default:
            return TextureFormat::RGBA32;
    }
}

// Clamps first, then rounds to nearest by adding a half before truncation: 0.5 gives 127.5 + 0.5 =
// 128, 1.0 gives 255, and 4.0 from a float target also gives 255.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Tells ReadBound whether the colour buffer must be read as floats or as bytes.
bool IsFloatTarget(RenderTextureFormat format) {
    return format == RenderTextureFormat::ARGBHalf || format == RenderTextureFormat::ARGBFloat ||
           format == RenderTextureFormat::RHalf || format == RenderTextureFormat::RFloat;
}

// Copies colour with a shader where the driver's framebuffer copy cannot (into multisampled buffers).
constexpr const char* kCopyVertex = R"(#version 300 es
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() { v_uv = a_TexCoord0; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)";
// u_Source is never set from outside: GL starts a sampler uniform at 0, which is why DrawCopy
// binds its source to unit 0.
constexpr const char* kCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_Source;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_Source, v_uv); }
)";

}  // namespace

// The order matters: the state cache must know the context before anything is bound, the
// capabilities must be known before a render target is made, and the screen is made last because
// CreateRenderTarget checks its size and format against them.
GlesDevice::GlesDevice(const GlesDeviceOptions& options)
    : context_(std::make_unique<EglContext>(options.eglLibrary)),
      gl_(LoadGl(context_->egl())),
      state_(gl_, statistics_) {
    std::string version = GlString(gl_, GL_VERSION);
    // Matches the start of the string only, so "OpenGL ES 3.2 ..." passes, while "OpenGL ES 2.0
    // ..." and an empty string do not.
    if (version.rfind("OpenGL ES 3", 0) != 0)
        throw RenderingUnavailableError("The driver offers no OpenGL ES 3 (it reports \"" + version + "\").");
    // Only right at this point, before the first bind: later it would overwrite true entries with
    // initial values.
    state_.AssumeFreshContext();
    QueryCapabilities();
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-texel image 3 wide
    // would be read as 4 bytes a row and come out skewed.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // One vertex array serves the device for life. It starts with no element buffer and its
    // attributes disabled, which agrees with what the state cache has just assumed.
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.BindVertexArray(vertexArray_);
    gl_.GenFramebuffers(1, &scratchFramebuffer_);

    // Each vertex is x, y, u, v. The triangle reaches to 3 so that it covers the whole -1..1
    // square without a diagonal seam; at x = 1 the coordinate u, running from 0 to 2, is exactly
    // 1.
    const float triangle[] = {-1, -1, 0, 0, 3, -1, 2, 0, -1, 3, 0, 2};
    fullScreenTriangle_ = CreateBuffer(BufferKind::Vertex, BufferUsage::Static, sizeof triangle, triangle);
    fullScreenLayout_.stride = 4 * sizeof(float);
    // Positions start at byte 0 and texture coordinates at byte 8, after two 4-byte floats; the
    // stride is 16.
    fullScreenLayout_.elements = {{VertexAttribute::Position, 2, VertexComponentType::Float, 0},
                                  {VertexAttribute::TexCoord0, 2, VertexComponentType::Float, 8}};
    copyProgram_ = CreateProgram({"device copy", kCopyVertex, kCopyFragment});
    screen_ =
        CreateRenderTarget({options.screenWidth, options.screenHeight, RenderTextureFormat::ARGB32, 24});
    currentTarget_ = screen_;
    CheckGlError("setting up the device");
}

GlesDevice::~GlesDevice() {
    // The objects go with the context.
    context_->MakeCurrent();
}

// Fills in the limits and the format sets that CreateTexture and CreateRenderTarget check before
// they touch GL, so an unsupported request fails with a clear message instead of a GL error.
void GlesDevice::QueryCapabilities() {
    GLint count = 0;
    gl_.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        if (const GLubyte* name = gl_.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))
            extensions_.insert(reinterpret_cast<const char*>(name));
    }
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // At least 1, so that limiting a requested sample count with it never yields 0.
    maxSamples_ = std::max(maxSamples_, 1);
    floatTargets_ = HasExtension("GL_EXT_color_buffer_float");
    // The full-float extension covers half-float targets as well, so either one is enough for
    // these.
    halfTargets_ = floatTargets_ || HasExtension("GL_EXT_color_buffer_half_float");
    floatLinear_ = HasExtension("GL_OES_texture_float_linear");

    capabilities_ = GraphicsCapabilities::Baseline();
    if (halfTargets_) {
        capabilities_.renderTargetFormats.insert(RenderTextureFormat::ARGBHalf);
        capabilities_.renderTargetFormats.insert(RenderTextureFormat::RHalf);
    }
    if (floatTargets_) {
        capabilities_.renderTargetFormats.insert(RenderTextureFormat::ARGBFloat);
        capabilities_.renderTargetFormats.insert(RenderTextureFormat::RFloat);
    }
    GLint formatCount = 0;
    gl_.GetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formatCount);
    std::vector<GLint> formats(static_cast<std::size_t>(std::max(formatCount, 0)));
    // Skipped when the driver lists none, as the vector is then empty and has no storage to write
    // to.
    if (formatCount > 0) gl_.GetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    for (TextureFormat astc :
         {TextureFormat::ASTC_4x4, TextureFormat::ASTC_5x5, TextureFormat::ASTC_6x6, TextureFormat::ASTC_8x8,
          TextureFormat::ASTC_10x10, TextureFormat::ASTC_12x12}) {
        // GetIntegerv returns the list as signed integers, hence the cast before comparing.
        if (std::find(formats.begin(), formats.end(), static_cast<GLint>(AstcGlFormat(astc))) !=
            formats.end())
            capabilities_.compressedTextureFormats.insert(astc);
    }
}

std::string GlesDevice::description() const {
    return std::string(GlString(gl_, GL_RENDERER)) + " / " + GlString(gl_, GL_VERSION);
}

// Throws for the first error GL has stored. GL keeps an error until asked, so `operation` names
// the point where it was noticed, which may be later than the call that raised it.
void GlesDevice::CheckGlError(const char* operation) {
    GLenum error = gl_.GetError();
    if (error == GL_NO_ERROR) return;
    // GL can hold several error flags; the rest are cleared so that they are not blamed on the
    // next operation.
    while (gl_.GetError() != GL_NO_ERROR) {
    }
    if (error == GL_OUT_OF_MEMORY) throw Error(std::string("Out of GPU memory while ") + operation + ".");
    throw InvalidOperationError(std::string("The graphics driver refused ") + operation + " (GL error " +
                                Hex(error) + ").");
}

// ---- textures

GLuint GlesDevice::MakeGlTexture(int width, int height, const GlFormat& format, bool mipmaps,
                                 const void* pixels, std::size_t compressedBytes) {
    // Returns a bare GL name that is in no table yet; the caller adds it. `compressedBytes` is
    // used only on the compressed path, and null pixels allocate storage with undefined contents.
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    // Takes the place of whatever texture was bound on the active unit.
    state_.BindTextureToEdit(name);
    if (format.compressed) {
        gl_.CompressedTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, width, height, 0,
                                 static_cast<GLsizei>(compressedBytes), pixels);
        ++statistics_.textureCreations;
        return name;
    }
    gl_.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), width, height, 0,
                   format.format, format.type, pixels);
    // Also needed for a render target without pixels: it allocates the smaller levels, and a
    // mipmapped filter needs the full chain for the texture to be complete.
    if (mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
    ++statistics_.textureCreations;
    return name;
}

void GlesDevice::ApplySampling(const Texture& texture) {
    FilterMode filter = texture.desc.filter;
    // Float texels filter linearly only with the float-linear extension, depth texels never here: sampled
    // otherwise the texture would read as black.
    if ((texture.format.isFloat && !floatLinear_) || texture.format.isDepth()) filter = FilterMode::Point;
    // A mipmapped filter on a texture with a single level would make it incomplete, and it would
    // sample as black; so the mip variants are chosen only where levels exist.
    bool mips = texture.desc.mipmaps;
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    switch (filter) {
        case FilterMode::Point:
            // Magnification has no mip variants, so Point leaves magFilter at nearest; Bilinear
            // takes the nearest level and Trilinear blends two.
            minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            magFilter = GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            magFilter = GL_LINEAR;
            break;
    }
    GLint wrap = texture.desc.wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // TexParameteri acts on the texture bound to the active unit, so the bind has to come first.
    state_.BindTextureToEdit(texture.name);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

TextureHandle GlesDevice::CreateTexture(const TextureDesc& desc, const void* pixels) {
    if (desc.width < 1 || desc.width > maxTextureSize_)
        throw ArgumentOutOfRangeError("Texture width must be 1.." + std::to_string(maxTextureSize_) +
                                          ", not " + std::to_string(desc.width) + ".",
                                      "width");
    if (desc.height < 1 || desc.height > maxTextureSize_)
        throw ArgumentOutOfRangeError("Texture height must be 1.." + std::to_string(maxTextureSize_) +
                                          ", not " + std::to_string(desc.height) + ".",
                                      "height");
    // Invalid means GL has no name for the format at all; a compressed format with a name may
    // still be unknown to this driver, which the next check catches.
    GlFormat format = TextureGlFormat(desc.format, desc.sRGB);
    if (!format.valid())
        throw NotSupportedError("This device has no texture format " +
                                std::to_string(static_cast<int>(desc.format)) + ".");
    if (format.compressed) {
        if (!capabilities_.SupportsCompressed(desc.format))
            throw NotSupportedError("This device cannot decode compressed format " +
                                    std::to_string(static_cast<int>(desc.format)) + ".");
        if (desc.mipmaps)
            throw ArgumentError(
                "A compressed texture holds one level: the device cannot make its mip levels.", "mipmaps");
    } else if (desc.sRGB && desc.format != TextureFormat::RGBA32 && desc.format != TextureFormat::RGB24) {
        throw ArgumentError("Only 8-bit colour textures can be sRGB.", "sRGB");
    }
    // The byte size is worked out for every format but matters only for compressed data, where GL
    // needs the length of the blocks.
    Texture texture{MakeGlTexture(desc.width, desc.height, format, desc.mipmaps, pixels,
                                  TextureByteSize(desc.format, desc.width, desc.height)),
                    desc,
                    format,
                    {}};
    // Needed even for default settings: GL's initial minification filter expects mip levels, so a
    // one-level texture would be incomplete without it.
    ApplySampling(texture);
    CheckGlError("creating a texture");
    return textures_.Add(texture);
}

// Replaces the whole base level; `pixels` must hold as many bytes as the texture's size and format
// call for.
void GlesDevice::UpdateTexture(TextureHandle handle, const void* pixels) {
    const Texture& texture = textures_.Get(handle);
    // The upload would be lost with the next draw or resolve into the target, so it is refused.
    if (texture.owner) throw InvalidOperationError("A render target's texture is drawn into, not uploaded.");
    if (!pixels) throw ArgumentNullError("pixels");
    state_.BindTextureToEdit(texture.name);
    if (texture.format.compressed) {
        const std::size_t bytes =
            TextureByteSize(texture.desc.format, texture.desc.width, texture.desc.height);
        gl_.CompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.desc.width, texture.desc.height,
                                    texture.format.internalFormat, static_cast<GLsizei>(bytes), pixels);
        CheckGlError("updating a compressed texture");
        return;
    }
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.desc.width, texture.desc.height, texture.format.format,
                      texture.format.type, pixels);
    // The smaller levels still show the old image until they are remade from the new base level.
    if (texture.desc.mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
    CheckGlError("updating a texture");
}

void GlesDevice::SetTextureSampling(TextureHandle handle, FilterMode filter, TextureWrapMode wrap) {
    Texture& texture = textures_.Get(handle);
    // Sampling is part of the texture object and not of the unit, so unchanged settings need
    // neither a bind nor parameter calls.
    if (texture.desc.filter == filter && texture.desc.wrap == wrap) return;
    texture.desc.filter = filter;
    texture.desc.wrap = wrap;
    ApplySampling(texture);
}

const TextureDesc& GlesDevice::textureDesc(TextureHandle handle) const {
    return textures_.Get(handle).desc;
}

// Textures with an owner are refused because the target's framebuffer still has them attached;
// DestroyTargetBuffers removes those.
void GlesDevice::DestroyTexture(TextureHandle handle) {
    if (textures_.Get(handle).owner)
        throw InvalidOperationError("A render target's texture goes with its render target.");
    Texture texture = textures_.Remove(handle);
    state_.ForgetTexture(texture.name);
    gl_.DeleteTextures(1, &texture.name);
}

// ---- render targets

RenderTargetHandle GlesDevice::CreateRenderTarget(const RenderTextureDesc& desc) {
    desc.Validate();
    if (desc.width > maxTextureSize_ || desc.height > maxTextureSize_)
        throw ArgumentOutOfRangeError(
            "Render texture sides must be at most " + std::to_string(maxTextureSize_) + ", not " +
                std::to_string(desc.width) + "x" + std::to_string(desc.height) + ".",
            "width");
    if (!capabilities_.SupportsRenderTarget(desc.colorFormat))
        throw NotSupportedError("This device cannot render into format " +
                                std::to_string(static_cast<int>(desc.colorFormat)) + ".");
    RenderTarget entry;
    entry.desc = desc;
    // Added to the table before its buffers exist, because the textures made for it record this
    // handle as their owner.
    RenderTargetHandle handle = targets_.Add(entry);
    try {
        AttachTargetBuffers(targets_.Get(handle), handle);
    } catch (...) {
        // AttachTargetBuffers writes each name into the entry as it is made, so after a failure
        // part way the entry lists exactly what has to be deleted.
        RenderTarget target = targets_.Remove(handle);
        DestroyTargetBuffers(target);
        throw;
    }
    ++statistics_.renderTargetCreations;
    return handle;
}

// Makes the textures and the framebuffer that is read from, and with more than one sample a second
// framebuffer of renderbuffers that gets resolved into the first. Also used by ResizeScreen, so
// `target` must hold no buffers when this is called.
void GlesDevice::AttachTargetBuffers(RenderTarget& target, RenderTargetHandle handle) {
    const RenderTextureDesc& desc = target.desc;
    auto addTexture = [&](const GlFormat& format, bool mipmaps) {
        // The description is what textureDesc reports; what GL really holds is in `format`, and
        // ApplySampling and ReadTexture go by that.
        TextureDesc described{desc.width,  desc.height, DescribedFormat(desc.colorFormat),
                              desc.filter, desc.wrap,   mipmaps,
                              desc.sRGB};
        Texture texture{MakeGlTexture(desc.width, desc.height, format, mipmaps, nullptr), described, format,
                        handle};
        ApplySampling(texture);
        return textures_.Add(texture);
    };
    GlFormat colorFormat = ColorGlFormat(desc.colorFormat, desc.sRGB);
    GlFormat depthFormat = DepthGlFormat(desc.depthBits);
    if (colorFormat.valid()) target.color = addTexture(colorFormat, desc.mipmaps);
    // Depth never gets mip levels, even when the colour buffer does.
    if (depthFormat.valid()) target.depth = addTexture(depthFormat, false);

    auto checkComplete = [&](const char* which) {
        GLenum status = gl_.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw NotSupportedError(std::string("The driver cannot render into this ") + which + " (status " +
                                    Hex(status) + ").");
    };
    gl_.GenFramebuffers(1, &target.framebuffer);
    // Bound for both reading and drawing: the attachments, DrawBuffers and the completeness check
    // use the draw binding, while ReadBuffer uses the read binding.
    state_.BindFramebuffer(target.framebuffer);
    if (target.color)
        gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 textures_.Get(target.color).name, 0);
    if (target.depth)
        gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, depthFormat.depthAttachment(), GL_TEXTURE_2D,
                                 textures_.Get(target.depth).name, 0);
    const GLenum none = GL_NONE;
    // Without a colour buffer, colour output and reading are turned off, so that no missing
    // attachment is referred to.
    if (!target.color) {
        gl_.DrawBuffers(1, &none);
        gl_.ReadBuffer(GL_NONE);
    }
    checkComplete("render texture");

    // Asking for more samples than the driver has is no error: 8 requested with a limit of 4 gives
    // 4. With 1 there is no second framebuffer and the textures are drawn into directly.
    int samples = std::min(desc.samples, maxSamples_);
    if (samples > 1) {
        gl_.GenFramebuffers(1, &target.multisampleFramebuffer);
        state_.BindFramebuffer(target.multisampleFramebuffer);
        // `buffer` refers to the target's own field, so the name is on record for cleanup even if
        // a later step throws.
        auto addBuffer = [&](GLenum internalFormat, GLenum attachment, GLuint& buffer) {
            gl_.GenRenderbuffers(1, &buffer);
            gl_.BindRenderbuffer(GL_RENDERBUFFER, buffer);
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, desc.width,
                                               desc.height);
            gl_.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        };
        if (colorFormat.valid())
            addBuffer(colorFormat.internalFormat, GL_COLOR_ATTACHMENT0, target.multisampleColor);
        if (depthFormat.valid())
            addBuffer(depthFormat.internalFormat, depthFormat.depthAttachment(), target.multisampleDepth);
        // The draw and read buffer choice belongs to each framebuffer object, so it is made again
        // for this one.
        if (!colorFormat.valid()) {
            gl_.DrawBuffers(1, &none);
            gl_.ReadBuffer(GL_NONE);
        }
        checkComplete("multisampled render texture");
    }
    CheckGlError("creating a render texture");
}

// Works on half-built targets as well as complete ones: it skips names that are zero and handles
// that are not in the table, and clears what it deletes. The entry itself stays, which lets
// ResizeScreen fill it again.
void GlesDevice::DestroyTargetBuffers(RenderTarget& target) {
    for (TextureHandle* texture : {&target.color, &target.depth}) {
        // Borrowed textures belong to the targets they came from: only the handles are dropped
        // here. The framebuffer is this target's own and is deleted below.
        if (target.borrowsBuffers) {
            *texture = {};
            continue;
        }
        if (!textures_.Contains(*texture)) continue;
        Texture removed = textures_.Remove(*texture);
        // The cache must drop the name as the texture goes, or a later texture with the same name
        // would seem bound already.
        state_.ForgetTexture(removed.name);
        gl_.DeleteTextures(1, &removed.name);
        *texture = {};
    }
    for (GLuint* framebuffer : {&target.framebuffer, &target.multisampleFramebuffer}) {
        if (!*framebuffer) continue;
        state_.ForgetFramebuffer(*framebuffer);
        gl_.DeleteFramebuffers(1, framebuffer);
        *framebuffer = 0;
    }
    for (GLuint* buffer : {&target.multisampleColor, &target.multisampleDepth}) {
        if (*buffer) gl_.DeleteRenderbuffers(1, buffer);
        *buffer = 0;
    }
}

const RenderTextureDesc& GlesDevice::renderTargetDesc(RenderTargetHandle target) const {
    return targets_.Get(target).desc;
}

// A depth-only target gives its depth texture here, so a shadow map can be bound like any other
// target.
TextureHandle GlesDevice::ColorTexture(RenderTargetHandle handle) {
    const RenderTarget& target = targets_.Get(handle);
    return target.color ? target.color : target.depth;
}

TextureHandle GlesDevice::DepthTexture(RenderTargetHandle handle) {
    return targets_.Get(handle).depth;
}

// Also destroys the targets that borrow this one's buffers, and theirs in turn.
void GlesDevice::DestroyRenderTarget(RenderTargetHandle handle) {
    if (handle == screen_) throw InvalidOperationError("The screen target lives as long as the device.");
    // Held by value, so the borrower list stays valid while the recursion below removes other
    // entries from the table.
    RenderTarget target = targets_.Remove(handle);
    DestroyTargetBuffers(target);
    if (currentTarget_ == handle) {
        // The device must have a live target at all times, as Draw and Clear look it up without
        // asking; the screen takes over with its whole area as viewport.
        currentTarget_ = screen_;
        viewport_.reset();
    }
    // A target drawing into these buffers would draw into deleted textures.
    for (RenderTargetHandle borrower : target.borrowers) {
        // A borrower may be gone already. If C takes colour from A and depth from B, destroying A
        // destroys C, and B's list still names C when B goes.
        if (targets_.Contains(borrower)) DestroyRenderTarget(borrower);
    }
}

RenderTargetHandle GlesDevice::CreateRenderTarget(RenderTargetHandle colorSource,
                                                  RenderTargetHandle depthSource) {
    // Both sources pass the same checks; `name` tells the caller which argument was wrong.
    auto source = [&](RenderTargetHandle handle, const char* name) -> RenderTarget& {
        if (!targets_.Contains(handle))
            throw ArgumentError("The " + std::string(name) + " is not a live render target.", name);
        // ResizeScreen replaces the screen's textures, which would leave a borrower's framebuffer
        // attached to deleted ones.
        if (handle == screen_)
            throw ArgumentError("The screen's buffers cannot be drawn into by another target.", name);
        RenderTarget& target = targets_.Get(handle);
        // Such a target's textures are only the result of a resolve, and the next resolve would
        // overwrite what a borrower had drawn into them.
        if (target.multisampleFramebuffer)
            throw ArgumentError("A multisampled target's buffers cannot be drawn into by another target.",
                                name);
        return target;
    };
    RenderTarget& colorFrom = source(colorSource, "colorSource");
    RenderTarget& depthFrom = source(depthSource, "depthSource");
    if (!colorFrom.color) throw ArgumentError("The colour source has no colour buffer.", "colorSource");
    if (!depthFrom.depth) throw ArgumentError("The depth source has no depth buffer.", "depthSource");
    if (colorFrom.desc.width != depthFrom.desc.width || colorFrom.desc.height != depthFrom.desc.height)
        throw ArgumentError("The colour buffer is " + std::to_string(colorFrom.desc.width) + "x" +
                                std::to_string(colorFrom.desc.height) + " but the depth buffer " +
                                std::to_string(depthFrom.desc.width) + "x" +
                                std::to_string(depthFrom.desc.height) + ".",
                            "depthSource");
    RenderTarget entry;
    // Size, colour format and sampling follow the colour source; only the depth bits come from the
    // other one.
    entry.desc = colorFrom.desc;
    entry.desc.depthBits = depthFrom.desc.depthBits;
    entry.color = colorFrom.color;
    entry.depth = depthFrom.depth;
    // Keeps DestroyTargetBuffers from deleting the shared textures, including on the failure path
    // below.
    entry.borrowsBuffers = true;
    const GLuint colorName = textures_.Get(entry.color).name;
    const GLuint depthName = textures_.Get(entry.depth).name;
    gl_.GenFramebuffers(1, &entry.framebuffer);
    state_.BindFramebuffer(entry.framebuffer);
    gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName, 0);
    gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthName, 0);
    const GLenum status = gl_.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        DestroyTargetBuffers(entry);
        throw NotSupportedError("The driver cannot draw into these two buffers together (status " +
                                Hex(status) + ").");
    }
    CheckGlError("combining render-target buffers");
    RenderTargetHandle handle = targets_.Add(entry);
    // Looked up again: adding may have moved the sources.
    targets_.Get(colorSource).borrowers.push_back(handle);
    // One target may be the source of both buffers, and is then listed once.
    if (depthSource != colorSource) targets_.Get(depthSource).borrowers.push_back(handle);
    ++statistics_.renderTargetCreations;
    return handle;
}

// Sets the flag that makes PrepareForReading do its work. Anything that changes a target's buffers
// has to come through here, or readers may get an old resolve or old mip levels.
void GlesDevice::MarkDrawnInto(RenderTarget& target) {
    target.drawnInto = true;
    if (!target.borrowsBuffers) return;
    for (TextureHandle buffer : {target.color, target.depth}) {
        // A texture's owner is the target that made it, and that is the one BindTexture prepares.
        // Without marking it too, drawing through a borrower would leave the owner's mip levels
        // stale.
        const RenderTargetHandle owner = textures_.Get(buffer).owner;
        if (targets_.Contains(owner)) targets_.Get(owner).drawnInto = true;
    }
}

// Keeps the screen's handle and replaces its buffers, so handles to its old colour and depth
// textures are no longer valid and its contents are lost.
void GlesDevice::ResizeScreen(int width, int height) {
    RenderTarget& screen = targets_.Get(screen_);
    if (screen.desc.width == width && screen.desc.height == height) return;
    // The new size is validated on a copy, before the old buffers are given up.
    RenderTextureDesc desc = screen.desc;
    desc.width = width;
    desc.height = height;
    desc.Validate();
    DestroyTargetBuffers(screen);
    screen.desc = desc;
    AttachTargetBuffers(screen, screen_);
    // The old rectangle was meant for the old size; without one the whole new screen is drawn to.
    if (currentTarget_ == screen_) viewport_.reset();
}

// Does the work that drawing left undone, once per batch of drawing: ten draws followed by two
// reads cost one resolve, since the first read clears the flag. It can change the framebuffer
// bindings, so callers bind theirs afterwards.
void GlesDevice::PrepareForReading(RenderTargetHandle handle) {
    RenderTarget& target = targets_.Get(handle);
    if (!target.drawnInto) return;
    target.drawnInto = false;
    if (target.multisampleFramebuffer) {
        // Resolves from the multisampled renderbuffers into the framebuffer that has the textures
        // attached.
        state_.BindReadFramebuffer(target.multisampleFramebuffer);
        state_.BindDrawFramebuffer(target.framebuffer);
        GLbitfield mask =
            (target.color ? GL_COLOR_BUFFER_BIT : 0u) | (target.depth ? GL_DEPTH_BUFFER_BIT : 0u);
        // Source and destination rectangles are equal and the filter is nearest: GL requires equal
        // rectangles for a multisampled source, and nearest for depth.
        gl_.BlitFramebuffer(0, 0, target.desc.width, target.desc.height, 0, 0, target.desc.width,
                            target.desc.height, mask, GL_NEAREST);
    }
    // After the resolve, because the levels are made from the texture it has just written.
    if (target.desc.mipmaps && target.color) {
        state_.BindTextureToEdit(textures_.Get(target.color).name);
        gl_.GenerateMipmap(GL_TEXTURE_2D);
    }
}

// ---- buffers

BufferHandle GlesDevice::CreateBuffer(BufferKind kind, BufferUsage usage, std::size_t bytes,
                                      const void* data) {
    if (bytes == 0) throw ArgumentOutOfRangeError("A buffer needs at least one byte.", "bytes");
    Buffer buffer{0, kind, bytes};
    gl_.GenBuffers(1, &buffer.name);
    // Index buffers use the element binding, which is part of the device's vertex array; Draw
    // binds the one it needs again.
    GLenum target = kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
    if (kind == BufferKind::Vertex) {
        state_.BindArrayBuffer(buffer.name);
    } else {
        state_.BindElementBuffer(buffer.name);
    }
    // Null data reserves the bytes and leaves their contents undefined until UpdateBuffer fills
    // them.
    gl_.BufferData(target, static_cast<GLsizeiptr>(bytes), data,
                   usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    ++statistics_.bufferCreations;
    try {
        CheckGlError("creating a buffer");
    } catch (...) {
        // The failed buffer is still bound and in no table, so it must be forgotten and deleted
        // here before the error goes on.
        state_.ForgetBuffer(buffer.name);
        gl_.DeleteBuffers(1, &buffer.name);
        throw;
    }
    return buffers_.Add(buffer);
}

void GlesDevice::UpdateBuffer(BufferHandle handle, std::size_t offset, const void* data, std::size_t size) {
    const Buffer& buffer = buffers_.Get(handle);
    // Compares with the space left instead of adding, as the sum could wrap around: in a 100-byte
    // buffer, offset 90 leaves 10 bytes, so a size of 20 is refused.
    if (offset > buffer.size || size > buffer.size - offset)
        throw ArgumentOutOfRangeError("Bytes " + std::to_string(offset) + ".." +
                                          std::to_string(offset + size) + " lie past the end of a " +
                                          std::to_string(buffer.size) + "-byte buffer.",
                                      "size");
    // An empty update is accepted before the null check, so null data is fine with it.
    if (size == 0) return;
    if (!data) throw ArgumentNullError("data");
    GLenum target = buffer.kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
    if (buffer.kind == BufferKind::Vertex) {
        state_.BindArrayBuffer(buffer.name);
    } else {
        state_.BindElementBuffer(buffer.name);
    }
    gl_.BufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}

std::size_t GlesDevice::bufferSize(BufferHandle handle) const {
    return buffers_.Get(handle).size;
}

void GlesDevice::DestroyBuffer(BufferHandle handle) {
    Buffer buffer = buffers_.Remove(handle);
    state_.ForgetBuffer(buffer.name);
    gl_.DeleteBuffers(1, &buffer.name);
}

// ---- programs

namespace {

// Maps GL's reflected type to the one SetUniform dispatches on. Booleans are set as integers and
// shadow samplers like ordinary ones; types not listed fall to Float.
UniformType ReflectedType(GLenum type) {
    switch (type) {
        case GL_FLOAT_VEC2:
            return UniformType::Vec2;
        case GL_FLOAT_VEC3:
            return UniformType::Vec3;
        case GL_FLOAT_VEC4:
            return UniformType::Vec4;
        case GL_INT:
        case GL_BOOL:
            return UniformType::Int;
        case GL_FLOAT_MAT3:
            return UniformType::Mat3;
        case GL_FLOAT_MAT4:
            return UniformType::Mat4;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
            return UniformType::Sampler2D;
        default:
            return UniformType::Float;
    }
}

// The driver's log of a shader or a program.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a length of 0 gives an empty string and not a read of nothing.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    // GL's length counts the terminator: a reported 12 means 11 characters, and the string is cut
    // to those.
    log.resize(std::strlen(log.c_str()));
    return log;
}

}  // namespace

// Compiles both stages, links them, then lists the active uniforms so that callers can look up
// locations and types without asking GL again. On failure it deletes the GL objects it made and
// throws with the driver's log.
ProgramHandle GlesDevice::CreateProgram(const ProgramSource& source) {
    auto compile = [&](GLenum stage, const std::string& text, const char* stageName) {
        GLuint shader = gl_.CreateShader(stage);
        // The null length array tells ShaderSource that the text ends at its terminator.
        const char* code = text.c_str();
        gl_.ShaderSource(shader, 1, &code, nullptr);
        gl_.CompileShader(shader);
        GLint ok = GL_FALSE;
        gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            std::string log = InfoLog(shader, gl_.GetShaderiv, gl_.GetShaderInfoLog);
            gl_.DeleteShader(shader);
            throw ShaderCompileError(source.name + ": the " + stageName + " stage does not compile:\n" + log);
        }
        return shader;
    };
    GLuint vertex = compile(GL_VERTEX_SHADER, source.vertex, "vertex");
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, source.fragment, "fragment");
    } catch (...) {
        // The compile step deletes only its own shader, so the vertex shader has to be released
        // here.
        gl_.DeleteShader(vertex);
        throw;
    }
    GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    // Gives an attribute the same location in each program, equal to its enum value, so Draw can
    // set up a layout without asking which program is in use. It takes effect only at linking and
    // must come before it.
    for (int location = 0; location < kVertexAttributeCount; ++location)
        gl_.BindAttribLocation(program, location,
                               VertexAttributeName(static_cast<VertexAttribute>(location)));
    gl_.LinkProgram(program);
    // Only marks the shaders for deletion: they live on while attached and go when the program is
    // deleted.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = InfoLog(program, gl_.GetProgramiv, gl_.GetProgramInfoLog);
        gl_.DeleteProgram(program);
        throw ShaderCompileError(source.name + ": the program does not link:\n" + log);
    }

    Program entry{program, {}};
    GLint uniforms = 0;
    gl_.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string uniformName(name, static_cast<std::size_t>(length));
        GLint location = gl_.GetUniformLocation(program, uniformName.c_str());
        if (location < 0) continue;  // in a uniform block
        // GL reports an array under its first element. "u_Bones[0]" is stored as "u_Bones", and
        // `size` holds the number of elements.
        if (uniformName.size() > 3 && uniformName.ends_with("[0]"))
            uniformName.resize(uniformName.size() - 3);
        entry.uniforms.push_back({uniformName, ReflectedType(type), location, size});
    }
    ++statistics_.programCreations;
    return programs_.Add(std::move(entry));
}

const std::vector<ProgramUniform>& GlesDevice::programUniforms(ProgramHandle program) const {
    return programs_.Get(program).uniforms;
}

void GlesDevice::DestroyProgram(ProgramHandle handle) {
    Program program = programs_.Remove(handle);
    // Cleared so that SetUniform and Draw report that no program is in use, where GL would go on
    // with the deleted one.
    if (currentProgram_ == handle) currentProgram_ = {};
    state_.ForgetProgram(program.name);
    gl_.DeleteProgram(program.name);
}

// ---- state and drawing

void GlesDevice::SetRenderTarget(RenderTargetHandle target) {
    targets_.Get(target);
    // Setting the current target again keeps its viewport; moving to another target drops it, so
    // the new one starts with its whole area.
    if (currentTarget_ == target) return;
    currentTarget_ = target;
    viewport_.reset();
}

// Only recorded here; ApplyViewport sends it when something is drawn or cleared. An empty
// rectangle is allowed.
void GlesDevice::SetViewport(const PixelRect& viewport) {
    if (viewport.width < 0 || viewport.height < 0)
        throw ArgumentOutOfRangeError("A viewport cannot have a negative size.", "viewport");
    viewport_ = viewport;
}

void GlesDevice::SetPipelineState(const PipelineState& state) {
    pipeline_ = state;
}

void GlesDevice::UseProgram(ProgramHandle program) {
    // Sent at once, unlike the target and the pipeline state, because the Uniform calls write into
    // the program GL has in use.
    state_.UseProgram(programs_.Get(program).name);
    currentProgram_ = program;
}

void GlesDevice::SetUniform(int location, UniformType type, const void* values, int count) {
    if (!programs_.Contains(currentProgram_)) throw InvalidOperationError("No program is in use.");
    // GL gives location -1 for a uniform the linker removed, so setting one is a silent no-op and
    // callers need no check.
    if (location < 0 || count < 1) return;
    if (!values) throw ArgumentNullError("values");
    auto floats = static_cast<const GLfloat*>(values);
    switch (type) {
        case UniformType::Float:
            gl_.Uniform1fv(location, count, floats);
            break;
        case UniformType::Vec2:
            gl_.Uniform2fv(location, count, floats);
            break;
        case UniformType::Vec3:
            gl_.Uniform3fv(location, count, floats);
            break;
        case UniformType::Vec4:
            gl_.Uniform4fv(location, count, floats);
            break;
        // A sampler's value is the number of its texture unit, so it is set as an integer.
        case UniformType::Int:
        case UniformType::Sampler2D:
            gl_.Uniform1iv(location, count, static_cast<const GLint*>(values));
            break;
        case UniformType::Mat3:
            // GL_FALSE means no transposing: matrices must come in column by column.
            gl_.UniformMatrix3fv(location, count, GL_FALSE, floats);
            break;
        case UniformType::Mat4:
            gl_.UniformMatrix4fv(location, count, GL_FALSE, floats);
            break;
    }
}

// Handle 0 style unbinding is done with an empty handle, which puts texture 0 on the unit.
void GlesDevice::BindTexture(int unit, TextureHandle handle) {
    if (unit < 0 || unit >= GlStateCache::kTextureUnits)
        throw ArgumentOutOfRangeError("Texture units are 0.." +
                                          std::to_string(GlStateCache::kTextureUnits - 1) + ", not " +
                                          std::to_string(unit) + ".",
                                      "unit");
    if (!handle) {
        state_.BindTexture(unit, 0);
        return;
    }
    const Texture& texture = textures_.Get(handle);
    // The resolve happens at binding time: a target that is drawn into after its texture was bound
    // has to be bound again to show the new contents. The framebuffer bindings this changes are
    // set anew by the next Draw or Clear.
    if (texture.owner) PrepareForReading(texture.owner);
    state_.BindTexture(unit, texture.name);
}

// Sends the recorded target and viewport to the driver. It binds for drawing only, so the read
// binding stays as the last resolve, copy or read-back left it.
void GlesDevice::ApplyViewport() {
    RenderTarget& target = targets_.Get(currentTarget_);
    state_.BindDrawFramebuffer(DrawFramebuffer(target));
    state_.Viewport(viewport_.value_or(PixelRect{0, 0, target.desc.width, target.desc.height}));
}

// Clears the requested buffers that the target has, within the current viewport. It sets masks and
// scissor through the cache, and Draw sets its own again, so nothing has to be restored here.
void GlesDevice::Clear(ClearFlags flags, const Color& color, float depth) {
    int bits = static_cast<int>(flags);
    if (bits == 0) return;
    RenderTarget& target = targets_.Get(currentTarget_);
    ApplyViewport();
    PixelRect whole{0, 0, target.desc.width, target.desc.height};
    // GL clears ignore the viewport, so one smaller than the target is enforced with the scissor.
    // With a 100x100 target, a viewport of 0, 0, 50, 100 clears only the left half; one that
    // equals the whole target needs no scissor.
    bool partial = viewport_ && (viewport_->x != 0 || viewport_->y != 0 || viewport_->width != whole.width ||
                                 viewport_->height != whole.height);
    state_.Scissor(partial ? &*viewport_ : nullptr);
    GLbitfield mask = 0;
    if ((bits & static_cast<int>(ClearFlags::Color)) && target.color) {
        // A previous draw may have left colour writes off, and the clear would then do nothing.
        state_.ColorMask(true);
        state_.ClearColor(color);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    const bool stencil = target.depth && textures_.Get(target.depth).format.hasStencil();
    if ((bits & static_cast<int>(ClearFlags::Depth)) && target.depth) {
        state_.DepthMask(true);
        state_.ClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // A depth clear starts the stencil afresh too: what a frame masked is not the next frame's business.
    if ((bits & (static_cast<int>(ClearFlags::Depth) | static_cast<int>(ClearFlags::Stencil))) && stencil) {
        // All 8 bits are opened for the same reason: the last pipeline's write mask would keep
        // some bits from being cleared.
        state_.StencilWriteMask(0xff);
        state_.ClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Happens when the target lacks what was asked for, such as a colour clear of a depth-only
    // target. It has not changed, so it is not marked either.
    if (mask == 0) return;
    gl_.Clear(mask);
    MarkDrawnInto(target);
}

// Applies the recorded target, viewport and pipeline state, points the attributes into the vertex
// buffer and draws. Textures and uniforms must have been set before, with the program in use.
void GlesDevice::Draw(const DrawCall& draw) {
    if (!draw.layout) throw ArgumentNullError("layout");
    if (!programs_.Contains(currentProgram_)) throw InvalidOperationError("No program is in use.");
    if (draw.count < 0 || draw.first < 0)
        throw ArgumentOutOfRangeError("A draw cannot count backwards.", "count");
    const Buffer& vertices = buffers_.Get(draw.vertexBuffer);
    RenderTarget& target = targets_.Get(currentTarget_);
    ApplyViewport();
    // A clear of part of the target may have left the scissor on, which would cut this draw too.
    state_.Scissor(nullptr);
    state_.Pipeline(pipeline_);
    // Must precede the attributes: GL ties each one to the array buffer bound at the time its
    // pointer is set.
    state_.BindArrayBuffer(vertices.name);
    for (int location = 0; location < kVertexAttributeCount; ++location) {
        const VertexElement* element = nullptr;
        for (const VertexElement& candidate : draw.layout->elements) {
            // If a layout names an attribute twice, the later element wins.
            if (static_cast<int>(candidate.attribute) == location) element = &candidate;
        }
        // Attributes the layout lacks are passed as null and so disabled; otherwise they would
        // still read from the buffer of an earlier draw.
        state_.VertexAttribute(location, element, vertices.name, draw.layout->stride);
    }
    GLenum mode = draw.topology == PrimitiveTopology::Triangles ? GL_TRIANGLES
                  : draw.topology == PrimitiveTopology::Lines   ? GL_LINES
                                                                : GL_POINTS;
    if (draw.indexBuffer) {
        const Buffer& indices = buffers_.Get(draw.indexBuffer);
        std::size_t indexSize = draw.indexType == IndexType::UInt16 ? 2 : 4;
        // `first` counts indices and not bytes: first 6 and count 3 with 16-bit indices need (6 +
        // 3) * 2 = 18 bytes, and the draw starts at byte 12.
        if ((static_cast<std::size_t>(draw.first) + static_cast<std::size_t>(draw.count)) * indexSize >
            indices.size)
            throw ArgumentOutOfRangeError("The draw reads past the end of its index buffer.", "count");
        state_.BindElementBuffer(indices.name);
        gl_.DrawElements(mode, draw.count,
                         draw.indexType == IndexType::UInt16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.first) * indexSize));
    } else {
        // The full-screen triangle shows the limit: 3 vertices of 16 bytes are 48, exactly its
        // buffer's size, and one more would be refused. A stride of 0 gives no vertex size to
        // multiply by, so the check is left out.
        if (draw.layout->stride > 0 &&
            (static_cast<std::size_t>(draw.first) + static_cast<std::size_t>(draw.count)) *
                    static_cast<std::size_t>(draw.layout->stride) >
                vertices.size)
            throw ArgumentOutOfRangeError("The draw reads past the end of its vertex buffer.", "count");
        gl_.DrawArrays(mode, draw.first, draw.count);
    }
    ++statistics_.drawCalls;
    // Makes the next read of the target resolve it and remake its mip levels.
    MarkDrawnInto(target);
}

void GlesDevice::DrawFullScreenTriangle() {
    Draw(
        {fullScreenTriangle_, &fullScreenLayout_, {}, IndexType::UInt16, PrimitiveTopology::Triangles, 0, 3});
}

// Copies the whole colour buffer, scaled if the sizes differ. Depth is not copied.
void GlesDevice::CopyRenderTarget(RenderTargetHandle source, RenderTargetHandle destination,
                                  FilterMode filter) {
    RenderTarget& from = targets_.Get(source);
    RenderTarget& to = targets_.Get(destination);
    if (!from.color || !to.color)
        throw InvalidOperationError("Only colour is copied between render targets.");
    // Brings the source's textures up to date before either path reads them, and comes before the
    // binds below because it may change them.
    PrepareForReading(source);
    ++statistics_.blits;
    if (to.multisampleFramebuffer) {
        // The driver's copy cannot write multisampled buffers: draw the source instead.
        DrawCopy(from.color, destination);
        return;
    }
    state_.BindReadFramebuffer(from.framebuffer);
    state_.BindDrawFramebuffer(to.framebuffer);
    // GL clips framebuffer copies to the scissor, which a partial clear may have left on.
    state_.Scissor(nullptr);
    state_.ColorMask(true);
    // With equal sizes each texel lands on one texel, so nearest gives the exact copy and the
    // filter asked for makes no difference.
    bool sameSize = from.desc.width == to.desc.width && from.desc.height == to.desc.height;
    gl_.BlitFramebuffer(0, 0, from.desc.width, from.desc.height, 0, 0, to.desc.width, to.desc.height,
                        GL_COLOR_BUFFER_BIT,
                        sameSize || filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    to.drawnInto = to.desc.mipmaps;  // only mip levels remain to be made
    if (to.desc.mipmaps) MarkDrawnInto(to);
    CheckGlError("copying a render texture");
}

// Draws a texture over the whole of a target with the device's own program. It runs through the
// same recorded state that callers set, so it saves that state first and puts it back afterwards.
void GlesDevice::DrawCopy(TextureHandle source, RenderTargetHandle destination) {
    RenderTargetHandle previousTarget = currentTarget_;
    std::optional<PixelRect> previousViewport = viewport_;
    ProgramHandle previousProgram = currentProgram_;
    PipelineState previousPipeline = pipeline_;
    SetRenderTarget(destination);
    // Needed when the destination is already the current target, as SetRenderTarget then keeps the
    // caller's viewport.
    viewport_.reset();
    pipeline_ = PipelineState::FullScreen();
    UseProgram(copyProgram_);
    BindTexture(0, source);
    DrawFullScreenTriangle();
    // Takes back the one that Draw counted, so a frame's draw calls are those its callers made.
    --statistics_.drawCalls;
    // Assigned directly, since SetRenderTarget would drop the viewport. The driver is not told
    // here: the next Draw or Clear sends these values.
    currentTarget_ = previousTarget;
    viewport_ = previousViewport;
    pipeline_ = previousPipeline;
    // Goes through UseProgram because the program, unlike the rest, is in force in the driver at
    // once.
    if (programs_.Contains(previousProgram)) UseProgram(previousProgram);
}

// ---- read-back

void GlesDevice::BindForReading(RenderTargetHandle handle, const PixelRect& rect) {
    // Resolves before the framebuffer is bound below, because resolving changes the read binding.
    PrepareForReading(handle);
    const RenderTarget& target = targets_.Get(handle);
    if (!target.color) throw InvalidOperationError("A depth-only render target has no colour to read.");
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.x + rect.width > target.desc.width || rect.y + rect.height > target.desc.height)
        throw ArgumentOutOfRangeError("The rectangle to read lies outside the " +
                                          std::to_string(target.desc.width) + "x" +
                                          std::to_string(target.desc.height) + " target.",
                                      "rect");
    // The framebuffer with the textures, never the multisampled one: ReadPixels cannot read from
    // that.
    state_.BindReadFramebuffer(target.framebuffer);
}

template <class Value>
std::vector<Value> GlesDevice::ReadBound(const PixelRect& rect, bool floatSource) {
    // Four components per pixel whatever the buffer holds: a 2 by 3 rectangle gives 24 values. The
    // factors are widened before multiplying.
    std::size_t count = static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4;
    std::vector<Value> pixels(count);
    // GL reads float buffers only as floats and 8-bit buffers only as bytes; convert on this side.
    if (floatSource == std::is_same_v<Value, float>) {
        gl_.ReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                       floatSource ? GL_FLOAT : GL_UNSIGNED_BYTE, pixels.data());
    } else if (floatSource) {
        std::vector<float> floats(count);
        gl_.ReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_FLOAT, floats.data());
        // Clamps as it converts, so values above 1 in a float target come back as 255.
        std::transform(floats.begin(), floats.end(), pixels.begin(), [](float f) { return ToByte(f); });
    } else {
        std::vector<std::uint8_t> bytes(count);
        gl_.ReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        // Maps 0..255 onto 0..1: 51 becomes 0.2 and 255 becomes 1.
        std::transform(bytes.begin(), bytes.end(), pixels.begin(), [](std::uint8_t b) { return b / 255.0f; });
    }
    CheckGlError("reading pixels");
    return pixels;
}

// Returns RGBA bytes, the lowest row first as GL stores them; a float target is converted and
// clamped.
std::vector<std::uint8_t> GlesDevice::ReadPixels(RenderTargetHandle target, const PixelRect& rect) {
    BindForReading(target, rect);
    return ReadBound<std::uint8_t>(rect, IsFloatTarget(targets_.Get(target).desc.colorFormat));
}

std::vector<float> GlesDevice::ReadPixelsFloat(RenderTargetHandle target, const PixelRect& rect) {
    BindForReading(target, rect);
    return ReadBound<float>(rect, IsFloatTarget(targets_.Get(target).desc.colorFormat));
}

// Takes one of three ways to the base level: through the owning render target, by drawing a
// compressed texture into a temporary target, or by attaching the texture to the scratch
// framebuffer.
std::vector<std::uint8_t> GlesDevice::ReadTexture(TextureHandle handle) {
    const Texture& texture = textures_.Get(handle);
    if (texture.format.isDepth())
        throw NotSupportedError("Depth is read by copying it into a float colour target first.");
    if (texture.owner) {
        const RenderTextureDesc& desc = targets_.Get(texture.owner).desc;
        return ReadPixels(texture.owner, {0, 0, desc.width, desc.height});
    }
    if (texture.format.compressed) {
        // Compressed texels cannot be read from a framebuffer: decode them by drawing them once,
        // point-sampled.
        const TextureDesc desc = texture.desc;
        RenderTargetHandle decoded =
            CreateRenderTarget({desc.width, desc.height, RenderTextureFormat::ARGB32, 0, FilterMode::Point});
        // At equal size and with point sampling each pixel gets one texel unblended. This changes
        // the stored description, so the copy in `desc` is what the settings are restored from.
        SetTextureSampling(handle, FilterMode::Point, desc.wrap);
        std::vector<std::uint8_t> pixels;
        try {
            DrawCopy(handle, decoded);
            pixels = ReadPixels(decoded, {0, 0, desc.width, desc.height});
        } catch (...) {
            // Puts back the caller's sampling and drops the temporary target on failure too,
            // before the error goes on.
            SetTextureSampling(handle, desc.filter, desc.wrap);
            DestroyRenderTarget(decoded);
            throw;
        }
        SetTextureSampling(handle, desc.filter, desc.wrap);
        DestroyRenderTarget(decoded);
        return pixels;
    }
    // Reading goes through a framebuffer, and a float texture can be attached to one only with the
    // extension behind floatTargets_.
    if (texture.format.isFloat && !floatTargets_)
        throw NotSupportedError("This device cannot read float textures back.");
    state_.BindReadFramebuffer(scratchFramebuffer_);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
    std::vector<std::uint8_t> pixels =
        ReadBound<std::uint8_t>({0, 0, texture.desc.width, texture.desc.height}, texture.format.isFloat);
    // Detached again, because a texture deleted while attached to a framebuffer that is not bound
    // would keep its memory.
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return pixels;
}

// ---- frames

void GlesDevice::BeginFrame() {
    statistics_.drawCalls = 0;
    statistics_.blits = 0;
    statistics_.stateChanges = 0;
    statistics_.redundantStateChanges = 0;
    statistics_.stateRequestsSkipped = 0;
}

void GlesDevice::InvalidateStateCache() {
    // Needed after other code has used the context. The vertex array binding is not part of the
    // cache, so it is restored by hand; without it, attributes would be set on somebody else's
    // vertex array.
    state_.Invalidate();
    gl_.BindVertexArray(vertexArray_);
}

void GlesDevice::Finish() {
    gl_.Finish();
}

}  // namespace engine::gles

namespace engine {

// Hands only the screen size over; the other options keep their defaults. Failures in the device's
// constructor pass through to the caller.
std::unique_ptr<RenderDevice> CreatePlatformDevice(const LaunchSettings& settings) {
    gles::GlesDeviceOptions options;
    options.screenWidth = settings.screenWidth;
    options.screenHeight = settings.screenHeight;
    return std::make_unique<gles::GlesDevice>(options);
}

}  // namespace engine
