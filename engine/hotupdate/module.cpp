/*
 * Loads shared libraries from bytes and tracks which classes each one brings. LoadFromBytes writes
 * the image to a memory file, picks a path the dynamic loader has not seen, opens the library and
 * runs its entry point, comparing the registry's names before and after. The resulting Module goes
 * into a process-wide list, and its sorted class names later decide what GetClass and AttachClass
 * accept. That list and the set of used paths have no lock.
 */
#include "engine/hotupdate/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "engine/base/errors.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/file_bytes.h"

namespace engine {
namespace {

// Loaded modules and the memory-file paths they were loaded from; main thread only.
struct LoadedModules {
    std::vector<std::shared_ptr<Module>> modules;
    // Paths are only ever added, since the loader may still hold a library under each of them.
    std::set<std::string> paths;
};

LoadedModules& Loaded() {
    static LoadedModules loaded;
    return loaded;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Takes ownership of `fd` and closes the old descriptor; a duplicate made beforehand keeps the
    // memory file alive.
    void Replace(int fd) {
        ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

void WriteAll(int fd, std::span<const uint8_t> image, const std::string& name) {
    size_t written = 0;
    while (written < image.size()) {
        // A write may store fewer bytes than asked, so the loop continues from what was written
        // and retries when a signal interrupts it. A result of zero counts as failure, as the loop
        // might otherwise never end.
        ssize_t n = ::write(fd, image.data() + written, image.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw IOError("Could not stage module '" + name + "' in memory: " + std::strerror(errno));
        written += static_cast<size_t>(n);
    }
}

// The dynamic loader knows libraries by the path they were opened with, so a memory file must never be opened
// under a path an earlier module used (descriptor numbers are reused once closed): move it to another number.
std::string UnusedPathFor(FileDescriptor& fd, const std::set<std::string>& used, const std::string& name) {
    for (;;) {
        std::string path = "/proc/self/fd/" + std::to_string(fd.get());
        if (!used.count(path)) return path;
        // Asks for the lowest free number above the current one, so the number rises on each pass
        // and the search cannot circle. If the paths for 5 and 6 are used and the file sits at 5,
        // it moves to 6, then to 7, and the path ending in 7 is returned.
        int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, fd.get() + 1);
        if (moved < 0)
            throw IOError("Could not stage module '" + name + "' in memory: " + std::strerror(errno));
        fd.Replace(moved);
    }
}

// Names in `after` that are missing from `before`: {A} and {C, A, B} give {B, C}. The sorting is
// required by the binary search in GetClass.
std::vector<std::string> NewNames(const std::vector<std::string>& before, std::vector<std::string> after) {
    std::set<std::string> known(before.begin(), before.end());
    after.erase(
        std::remove_if(after.begin(), after.end(), [&](const std::string& n) { return known.count(n) > 0; }),
        after.end());
    std::sort(after.begin(), after.end());
    return after;
}

}  // namespace

Module::Module(std::string name, void* handle, std::vector<std::string> classNames)
    : name_(std::move(name)), handle_(handle), classNames_(std::move(classNames)) {}

std::shared_ptr<Module> Module::LoadFromBytes(std::span<const uint8_t> image, std::string name) {
    LoadedModules& loaded = Loaded();
    FileDescriptor fd(::memfd_create(("orvane-module:" + name).c_str(), MFD_CLOEXEC));
    if (fd.get() < 0)
        throw IOError("Could not stage module '" + name + "' in memory: " + std::strerror(errno));
    WriteAll(fd.get(), image, name);
    std::string path = UnusedPathFor(fd, loaded.paths, name);

    // RTLD_NOW resolves undefined functions here, so a missing one fails the load rather than a
    // later call. RTLD_LOCAL keeps the module's symbols out of the lookups of libraries loaded
    // later, so each module can export the same entry point name. The mapping outlives the
    // descriptor, which closes when this function returns.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        throw FormatError("The module '" + name +
                          "' could not be loaded: " + (reason ? reason : "unknown reason"));
    }
    loaded.paths.insert(path);  // even a module refused below keeps its path taken
    auto entry = reinterpret_cast<ModuleRegisterFunction>(::dlsym(handle, kModuleEntryPoint));
    if (!entry) {
        ::dlclose(handle);  // nothing of it was registered yet, so nothing can refer to it
        throw FormatError("The module '" + name + "' has no entry point " + kModuleEntryPoint + ".");
    }

    TypeRegistry& registry = TypeRegistry::Instance();
    std::vector<std::string> before = registry.Names();
    // If this throws, the library stays open, because classes it has already registered refer to
    // its code, but no Module is recorded for it.
    entry(registry);
    auto module = std::make_shared<Module>(std::move(name), handle, NewNames(before, registry.Names()));
    loaded.modules.push_back(module);
    return module;
}

std::shared_ptr<Module> Module::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> image = ReadFileBytes(path);
    return LoadFromBytes(image, path);
}

std::vector<std::shared_ptr<Module>> Module::AllLoaded() {
    // Returns a copy of the list, so a caller's iteration is not disturbed by modules loaded
    // meanwhile.
    return Loaded().modules;
}

const TypeInfo& Module::GetClass(std::string_view className) const {
    // Checks this module's own names first, so a class that only the engine or another module
    // registered is refused even though the registry knows it.
    if (!std::binary_search(classNames_.begin(), classNames_.end(), className)) {
        throw KeyNotFoundError("The module '" + name_ + "' has no class '" + std::string(className) + "'.",
                               "className");
    }
    return TypeRegistry::Instance().Get(className);
}

Component& Module::AttachClass(std::string_view className, SceneObject& target) const {
    const TypeInfo& info = GetClass(className);
    Component* component = target.AddComponent(info.name);
    if (!component) throw InvalidOperationError("The class '" + info.name + "' is not a component.");
    return *component;
}

}  // namespace engine
