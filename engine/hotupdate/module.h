#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;
struct TypeInfo;

// The C entry point every module exports. The runtime calls it once, right after loading, with the process's
// one type registry; the module registers its classes there:
//
//     extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
//         registry.Register<Launcher>("Launcher");
//     }
using ModuleRegisterFunction = void (*)(TypeRegistry&);
inline constexpr const char* kModuleEntryPoint = "orvane_module_register";

// A game module loaded from bytes: a shared library linked against liborvane_shell.so. Its image is written
// to an anonymous memory file and loaded from there, so it never touches the disk. Modules are never
// unloaded: their classes stay registered for the life of the process.
class Module {
  public:
    // Loads the image, calls its entry point and records the classes it registered. An image that is not a
    // loadable library, or has no entry point, raises engine::FormatError naming the module; whatever the
    // entry point throws goes to the caller.
    static std::shared_ptr<Module> LoadFromBytes(std::span<const uint8_t> image, std::string name);
    // The same for a plain module file (authoring tools build modules to files).
    static std::shared_ptr<Module> LoadFromFile(const std::string& path);
    // Every module loaded so far, in load order.
    static std::vector<std::shared_ptr<Module>> AllLoaded();

    const std::string& name() const { return name_; }
    // Names of the classes the module registered, sorted.
    const std::vector<std::string>& classNames() const { return classNames_; }

    // The class of that name registered by this module; engine::KeyNotFoundError naming the module otherwise.
    const TypeInfo& GetClass(std::string_view className) const;
    // Attaches a new component of the module's class `className` to the scene object.
    Component& AttachClass(std::string_view className, SceneObject& target) const;

    Module(std::string name, void* handle, std::vector<std::string> classNames);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

  private:
    std::string name_;
    void* handle_;  // kept open for good
    std::vector<std::string> classNames_;
};

}  // namespace engine
