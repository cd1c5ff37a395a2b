#pragma once

#include "engine/render/gles/gl_api.h"
#include "engine/render/render_texture_format.h"
#include "engine/render/texture_format.h"

namespace engine::gles {

// A texel format as GL names it: the internal format and the format and type of uploaded data.
struct GlFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool isFloat = false;     // half or full float: filtered linearly only with the float-linear extension
    bool compressed = false;  // uploaded as whole blocks, never drawn into or attached to a framebuffer

    bool valid() const { return internalFormat != 0; }
    bool isDepth() const { return format == GL_DEPTH_COMPONENT || format == GL_DEPTH_STENCIL; }
    bool hasStencil() const { return format == GL_DEPTH_STENCIL; }
    // Where a depth buffer of this format attaches to a framebuffer.
    GLenum depthAttachment() const {
        return hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    }
};

// Compressed formats carry only their internal format. ETC1 data is valid ETC2 and decodes the same.
GlFormat TextureGlFormat(TextureFormat format, bool sRGB);
// Invalid for Depth, which has no colour buffer.
GlFormat ColorGlFormat(RenderTextureFormat format, bool sRGB);
GlFormat DepthGlFormat(int depthBits);

// GL's names of an ASTC block size; 0 for other formats.
GLenum AstcGlFormat(TextureFormat format);

}  // namespace engine::gles
