#pragma once

#include <string>

#include "engine/render/gles/gl_api.h"

namespace engine::gles {

// An OpenGL ES 3.0 context on EGL's surfaceless display: no window, every frame drawn into textures that
// can be read back. The display is opened once per process and shared by every context.
class EglContext {
  public:
    // A RenderingUnavailableError naming what is missing: the library, the surfaceless platform, an ES 3
    // configuration or the context itself.
    explicit EglContext(const std::string& eglLibrary);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    const EglApi& egl() const { return *egl_; }
    // Makes this the calling thread's current context.
    void MakeCurrent() const;

  private:
    const EglApi* egl_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace engine::gles
