/*
 * Fills the two tables of function pointers through which the device calls EGL and OpenGL ES.
 * LoadEgl opens the library by name and looks its symbols up directly; LoadGl then asks that EGL
 * for the GL functions. Both stop at the first missing name with a RenderingUnavailableError.
 */
#include "engine/render/gles/gl_api.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "engine/render/device.h"

namespace engine::gles {

namespace {

template <class Function>
void LoadSymbol(void* library, const char* name, Function& function, const std::string& libraryName) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw RenderingUnavailableError("The EGL library " + libraryName + " has no " + name + ".");
}

}  // namespace

// Tables are cached by library name under the lock. A failed load throws before anything is
// stored, so a later call tries again.
const EglApi& LoadEgl(const std::string& library) {
    static std::mutex mutex;
    static std::map<std::string, EglApi> loaded;
    std::lock_guard lock(mutex);
    if (auto found = loaded.find(library); found != loaded.end()) return found->second;

    // Never closed: drivers register exit handlers that must outlive every engine.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw RenderingUnavailableError("The EGL library " + library +
                                        " is missing (install libegl1 and libegl-mesa0): " + dlerror());
    EglApi api;
#define ORVANE_LOAD(type, name) LoadSymbol(handle, "egl" #name, api.name, library);
    ORVANE_EGL_FUNCTIONS(ORVANE_LOAD)
#undef ORVANE_LOAD
    LoadSymbol(handle, "eglGetProcAddress", api.GetProcAddress, library);
    // Map entries do not move when others are added, so the returned reference, and the pointer
    // EglContext keeps, stay good.
    return loaded.emplace(library, api).first->second;
}

GlApi LoadGl(const EglApi& egl) {
    GlApi api;
#define ORVANE_LOAD(type, name)                                                \
    api.name = reinterpret_cast<type>(egl.GetProcAddress("gl" #name));         \
    if (!api.name)                                                             \
        throw RenderingUnavailableError("The OpenGL ES library lacks gl" #name \
                                        " (install libgles2 and libgl1-mesa-dri).");
    ORVANE_GL_FUNCTIONS(ORVANE_LOAD)
#undef ORVANE_LOAD
    return api;
}

}  // namespace engine::gles
