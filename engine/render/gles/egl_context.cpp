/*
 * Opens an OpenGL ES 3 context that has no window or surface behind it. The constructor loads EGL,
 * takes the display shared by the process, binds the ES API, picks a configuration, creates the
 * context and makes it current, in that order, because each step needs the one before. Any step
 * that fails throws a RenderingUnavailableError, which the render device holder turns into a
 * remembered failure.
 */
#include "engine/render/gles/egl_context.h"

#include <cstdio>
#include <mutex>
#include <string_view>

#include "engine/render/device.h"

namespace engine::gles {

namespace {

// Compares whole space-separated names, since a plain substring search would also accept a longer
// name that merely contains the one wanted. For "a bc" the pieces are [0,1) and [2,4); start then
// becomes 5 and the loop ends. A null list counts as empty.
bool HasExtension(const char* extensions, std::string_view name) {
    std::string_view all = extensions ? extensions : "";
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find(' ', start);
        if (end == std::string_view::npos) end = all.size();
        if (all.substr(start, end - start) == name) return true;
        start = end + 1;
    }
    return false;
}

// Reading the EGL error also resets it, so call this once, straight after the failing call.
// EGL_NOT_INITIALIZED gives "0x3001".
std::string EglErrorText(const EglApi& egl) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(egl.GetError()));
    return code;
}

// The surfaceless display, initialised once; drivers do not like being torn down and brought up again.
EGLDisplay SurfacelessDisplay(const EglApi& egl) {
    static std::mutex mutex;
    static EGLDisplay display = EGL_NO_DISPLAY;
    std::lock_guard lock(mutex);
    if (display != EGL_NO_DISPLAY) return display;

    // Asked without a display, EGL lists its client extensions, which say what platforms it can
    // open.
    if (!HasExtension(egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
        throw RenderingUnavailableError(
            "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless; install libegl-mesa0).");
    EGLDisplay candidate =
        egl.GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (candidate == EGL_NO_DISPLAY || !egl.Initialize(candidate, &major, &minor))
        throw RenderingUnavailableError("The surfaceless EGL display cannot be initialised (EGL error " +
                                        EglErrorText(egl) + "; install libegl-mesa0 and libgl1-mesa-dri).");
    if (!HasExtension(egl.QueryString(candidate, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
        throw RenderingUnavailableError("The EGL display lacks EGL_KHR_surfaceless_context.");
    // Stored only after every check has passed, so a failed call leaves no display behind and the
    // next one starts afresh.
    display = candidate;
    return display;
}

}  // namespace

EglContext::EglContext(const std::string& eglLibrary) : egl_(&LoadEgl(eglLibrary)) {
    const EglApi& egl = *egl_;
    display_ = SurfacelessDisplay(egl);
    if (!egl.BindAPI(EGL_OPENGL_ES_API))
        throw RenderingUnavailableError("EGL cannot bind the OpenGL ES API (EGL error " + EglErrorText(egl) +
                                        ").");
    // No surface type: the context draws into textures only (the default would ask for windows).
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed and still match nothing, hence the test of the count as well.
    if (!egl.ChooseConfig(display_, configAttributes, &config, 1, &configs) || configs < 1)
        throw RenderingUnavailableError("EGL has no OpenGL ES 3 configuration (install libgl1-mesa-dri).");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = egl.CreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT)
        throw RenderingUnavailableError("EGL cannot create an OpenGL ES 3.0 context (EGL error " +
                                        EglErrorText(egl) + ").");
    MakeCurrent();
}

EglContext::~EglContext() {
    // Released first, because EGL puts off destroying a context while it is current. The shared
    // display stays initialised.
    egl_->MakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    egl_->DestroyContext(display_, context_);
}

void EglContext::MakeCurrent() const {
    if (!egl_->MakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        throw RenderingUnavailableError("EGL cannot make the OpenGL ES context current (EGL error " +
                                        EglErrorText(*egl_) + ").");
}

}  // namespace engine::gles
