/*
 * Describes the graphics functions as two macro lists, from which both the tables and the code
 * that fills them are generated. Each list is expanded once here, to declare a pointer member for
 * each entry, and once in gl_api.cpp, to look that entry up by name. The order of use is fixed:
 * LoadEgl gives the EGL table, a context is created with it and made current, and LoadGl then uses
 * its GetProcAddress to fill the GL table. Adding a function therefore takes one new line in a
 * list, and the member and its loading follow from it.
 */
#pragma once

// The GL and EGL entry points the device uses, loaded at run time, so that a machine without the graphics
// libraries still runs everything that does not draw, and says which library it lacks.

#define EGL_EGL_PROTOTYPES 0
// Like the EGL switch above, this must come before the includes. At 0 the headers still give the
// constants and the pointer types but declare no functions, so a direct call such as glClear()
// does not compile. Without that, such a call would tie the program to the GL library at link
// time, and a machine lacking the library could not start it.
#define GL_GLES_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
// The extension names need the core header's types first.
#include <GLES2/gl2ext.h>

#include <string>

namespace engine::gles {

// Each entry pairs a pointer type with the function's name without its "gl" prefix.
// X(PFNGLCLEARPROC, Clear) becomes the member Clear and the lookup of "glClear". The type must
// belong to the same function: the loader casts whatever address it gets, so a wrong pairing
// compiles and then calls through the wrong signature. Every entry is required, as one missing
// name makes LoadGl throw, so a function that only some ES 3.0 drivers have does not fit here.
// Every line but the last ends in a backslash, and a line comment inside the list would swallow
// the entries after it.
#define ORVANE_GL_FUNCTIONS(X)                                                 \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                       \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                     \
    X(PFNGLCOLORMASKPROC, ColorMask)                                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)                     \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, CompressedTexSubImage2D)               \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                       \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                             \
    X(PFNGLGETBOOLEANVPROC, GetBooleanv)                                       \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLGETFLOATVPROC, GetFloatv)                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLISENABLEDPROC, IsEnabled)                                           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSCISSORPROC, Scissor)                                               \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                       \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                       \
    X(PFNGLSTENCILOPPROC, StencilOp)                                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                   \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                                         \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                         \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, Viewport)

// Works like the GL list, with "egl" as the prefix, and the names are looked up in the opened
// library itself. GetPlatformDisplay belongs to EGL 1.5, so a library that does not export it is
// refused as incomplete. There is no entry for terminating a display, in keeping with the one
// surfaceless display that stays open for the whole process. GetProcAddress is not in the list
// either: it is declared by hand in the struct and loaded by a separate line after the list.
#define ORVANE_EGL_FUNCTIONS(X)                         \
    X(PFNEGLBINDAPIPROC, BindAPI)                       \
    X(PFNEGLCHOOSECONFIGPROC, ChooseConfig)             \
    X(PFNEGLCREATECONTEXTPROC, CreateContext)           \
    X(PFNEGLDESTROYCONTEXTPROC, DestroyContext)         \
    X(PFNEGLGETERRORPROC, GetError)                     \
    X(PFNEGLGETPLATFORMDISPLAYPROC, GetPlatformDisplay) \
    X(PFNEGLINITIALIZEPROC, Initialize)                 \
    X(PFNEGLMAKECURRENTPROC, MakeCurrent)               \
    X(PFNEGLQUERYSTRINGPROC, QueryString)

// The EGL entry points, from the EGL library.
struct EglApi {
// The type is already a pointer type, so X(PFNEGLBINDAPIPROC, BindAPI) turns into
// "PFNEGLBINDAPIPROC BindAPI = nullptr;". The macro is undefined right after use so that the next
// struct can define its own under the same name.
#define ORVANE_DECLARE(type, name) type name = nullptr;
    // Expands to nine members, in list order. They are plain pointers, so the table can be copied
    // freely, as LoadEgl does when it stores one in its map.
    ORVANE_EGL_FUNCTIONS(ORVANE_DECLARE)
#undef ORVANE_DECLARE
    PFNEGLGETPROCADDRESSPROC GetProcAddress = nullptr;
};

// The GLES entry points, asked of EGL once a context exists.
struct GlApi {
// The members drop the "gl" prefix, and a separate struct keeps them apart from EGL's: GetError
// occurs in both lists and means eglGetError in one table and glGetError in the other.
#define ORVANE_DECLARE(type, name) type name = nullptr;
    // All members stay null until LoadGl has run. It returns the table by value and throws rather
    // than hand back one with a gap, so callers need not test single pointers.
    ORVANE_GL_FUNCTIONS(ORVANE_DECLARE)
#undef ORVANE_DECLARE
};

// Opens the EGL library (kept open for the life of the process) and loads its entry points; a
// RenderingUnavailableError naming the library when it is missing or incomplete.
const EglApi& LoadEgl(const std::string& library);
// Loads the GLES entry points through EGL; the same error naming the first one missing.
GlApi LoadGl(const EglApi& egl);

}  // namespace engine::gles
