// Feeds arbitrary bytes to the template and settings-asset readers, and instantiates every template they
// accept. A ResourceError is the only acceptable failure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/settings_asset.h"
#include "engine/resources/template.h"

namespace {

struct Stage {
    float speed = 0;
    std::vector<int> steps;
};

// Between them the fields exercise a plain number, a colour, a list of structs that hold a list of
// their own, and a shared pointer to a struct.
class Profile : public engine::SettingsAsset {
  public:
    int level = 0;
    engine::Color tint;
    std::vector<Stage> stages;
    std::shared_ptr<Stage> extra;
};

// Adds the kinds Profile lacks: a one-byte integer, text, a rotation and handles, including a list
// of handles to its own type.
class Probe : public engine::Component {
  public:
    bool flag = false;
    std::uint8_t small = 0;
    std::string label;
    engine::Quaternion turn;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<engine::Transform> anchor;
    std::vector<engine::Handle<Probe>> peers;
};

// Builds the engine on the first call and hands the same one to every later input. The types are
// registered before the engine is made, and the pointer is never deleted.
engine::Engine& FuzzEngine() {
    static engine::Engine* running = [] {
        engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
        registry.Register<Stage>("Stage").Field("speed", &Stage::speed).Field("steps", &Stage::steps);
        registry.Register<Profile>("Profile")
            .Field("level", &Profile::level)
            .Field("tint", &Profile::tint)
            .Field("stages", &Profile::stages)
            .Field("extra", &Profile::extra);
        registry.Register<Probe>("Probe")
            .Field("flag", &Probe::flag)
            .Field("small", &Probe::small)
            .Field("label", &Probe::label)
            .Field("turn", &Probe::turn)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("peers", &Probe::peers);
        engine::LaunchSettings settings;
        settings.fixedFrameRate = 30;
        return new engine::Engine(settings);
    }();
    return *running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    if (size == 0) return 0;
    // The low bit of the first byte picks the reader and the rest is the file: 01 7B gives the
    // template reader one byte, 00 7B the settings reader. A one-byte input tests an empty file.
    const bool asTemplate = (data[0] & 1) != 0;
    const engine::ResourceBytes resource{"fuzz/input",
                                         asTemplate ? "fuzz/input.template.json" : "fuzz/input.asset.json",
                                         std::span<const std::uint8_t>(data + 1, size - 1)};
    try {
        if (asTemplate) {
            std::shared_ptr<engine::Template> read = engine::Template::Read(resource, nullptr);
            engine::SceneObject* instance = read->Instantiate();
            engine.RunFrame();
            // The engine lives on across inputs, so the instance must go now or objects would pile
            // up from run to run.
            engine::Object::DestroyNow(instance);
        } else {
            engine::SettingsAsset::Read(resource, nullptr);
        }
    } catch (const engine::ResourceError&) {
    }
    return 0;
}
