/*
 * Loads shared libraries as game modules, from bytes and from a file, and checks that their
 * classes work through the type registry, as components and in bundled templates. A module's
 * exported entry point receives the registry and registers its classes, which the tests then reach
 * by name, either through the module or through the registry. The greeter module is loaded once
 * and shared by the tests through Greeter(). As modules remain loaded, checks on the whole set of
 * them must allow for loads made by other tests.
 */
#include "engine/hotupdate/module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/bundle.h"
#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/file_bytes.h"
#include "engine/resources/template.h"

namespace engine {
namespace {

// TEST_MODULES is a string macro that the build has to supply. The library is read completely into
// memory, so the loader sees bytes and no path.
std::vector<uint8_t> ModuleImage(const std::string& name) {
    return ReadFileBytes(std::string(TEST_MODULES) + "/" + name + ".so");
}

// Linux only, as it lists /proc/self/fd. The descriptor opened for the listing itself is part of
// each count, so it cancels out when two counts are compared.
size_t OpenDescriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Modules stay loaded for the process, so every test shares these loads.
const std::shared_ptr<Module>& Greeter() {
    // A function-local static: the first test that calls Greeter() performs the load, whatever
    // order the tests run in. The module takes its name from the second argument, not from the
    // library's file name.
    static const std::shared_ptr<Module> module =
        Module::LoadFromBytes(ModuleImage("greeter_module"), "greeter.dll");
    return module;
}

TEST(ModuleTest, LoadsFromBytesAndRegistersItsClasses) {
    // Has to be counted before Greeter() is called, because that call may do the loading whose
    // descriptors are being checked.
    size_t before = OpenDescriptors();
    const auto& module = Greeter();
    EXPECT_EQ(module->name(), "greeter.dll");
    EXPECT_EQ(module->classNames(), std::vector<std::string>{"Greeter"});
    const TypeInfo& info = module->GetClass("Greeter");
    EXPECT_NE(info.FindField("greeting"), nullptr);
    EXPECT_EQ(&info, TypeRegistry::Instance().Find("Greeter"));  // one registry for process and module
    EXPECT_LE(OpenDescriptors(), before);                        // the memory file is closed once loaded

    try {
        module->GetClass("Launcher");
        FAIL() << "no such class";
    } catch (const KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "The module 'greeter.dll' has no class 'Launcher'.");
    }
}

TEST(ModuleTest, AnAttachedClassRunsAsAComponent) {
    Engine engine;
    SceneObject* boot = SceneObject::Create("boot");
    Component& component = Greeter()->AttachClass("Greeter", *boot);
    engine.RunFrames(3);
    const FieldInfo* greeting = TypeRegistry::Instance().Get("Greeter").FindField("greeting");
    const FieldInfo* frames = TypeRegistry::Instance().Get("Greeter").FindField("frames");
    // Field getters take an untyped pointer to the registered class, so the Component pointer is
    // converted by the type's own selfOfObject first.
    const void* self = TypeRegistry::Instance().Get("Greeter").selfOfObject(&component);
    // OnStart appends " started" to the default "hello" a single time, while OnFrame counts all
    // three frames, the first one included.
    EXPECT_EQ(std::any_cast<std::string>(greeting->get(self)), "hello started");
    EXPECT_EQ(std::any_cast<int>(frames->get(self)), 3);
    EXPECT_EQ(boot->GetComponent("Greeter"), &component);
}

TEST(ModuleTest, TemplatesInABundleNameTheModulesClasses) {
    // The template below names its component type as text, so the module must have registered
    // "Greeter" before the template is instantiated.
    const auto& module = Greeter();
    ZipWriter zip;
    std::string text =
        R"({"name": "Greeting", "components": [{"type": "Greeter", "fields": {"greeting": "bundled"}}]})";
    zip.Add("ui/greeting.template.json", std::vector<uint8_t>(text.begin(), text.end()));
    std::string path = (std::filesystem::temp_directory_path() / "orvane-module-test-bundle.zip").string();
    zip.Write(path);
    auto bundle = Bundle::LoadFromMemory(ReadFileBytes(path), "ui.assets");
    // The bundle works from the bytes already read, so the temporary file can go before anything
    // is loaded from it.
    std::filesystem::remove(path);

    Engine engine;
    // The path leaves out the ".template.json" ending that the zip entry carries.
    std::shared_ptr<Template> greeting = bundle->Load<Template>("ui/greeting");
    ASSERT_TRUE(greeting);
    SceneObject* object = greeting->Instantiate();
    engine.RunFrames(1);
    Component* component = object->GetComponent("Greeter");
    ASSERT_NE(component, nullptr);
    const TypeInfo& info = module->GetClass("Greeter");
    // "bundled started" shows the order: the template's field value is set first and OnStart then
    // appends to it. The other way round, the result would be plain "bundled".
    EXPECT_EQ(std::any_cast<std::string>(info.FindField("greeting")->get(info.selfOfObject(component))),
              "bundled started");
    EXPECT_FALSE(bundle->Load<Template>("ui/missing"));
    bundle->Unload();
}

TEST(ModuleTest, ModulesLoadedOneAfterAnotherStayApart) {
    const auto& first = Greeter();
    // The second memory file may get the descriptor number the first one had; it must still load as itself.
    auto second = Module::LoadFromBytes(ModuleImage("counter_module"), "counter.dll");
    EXPECT_EQ(second->classNames(), std::vector<std::string>{"CounterSettings"});
    EXPECT_EQ(first->classNames(), std::vector<std::string>{"Greeter"});
    // The registry does know "Greeter" by now, but GetClass answers only for the classes of its
    // own module.
    EXPECT_THROW(second->GetClass("Greeter"), KeyNotFoundError);
    // A lower bound, because other tests in the same process may have loaded further modules.
    EXPECT_GE(Module::AllLoaded().size(), 2u);
}

TEST(ModuleTest, RefusesWhatIsNoModule) {
    struct Case {
        std::vector<uint8_t> image;
        const char* name;
        // Only the beginning of the error text, since what follows it, such as the reason after
        // the colon, is left open.
        const char* message;
    } cases[] = {
        {{}, "empty.dll", "The module 'empty.dll' could not be loaded: "},
        {std::vector<uint8_t>(4096, 0x7f), "junk.dll", "The module 'junk.dll' could not be loaded: "},
        {ModuleImage("entryless_module"), "entryless.dll", "The module 'entryless.dll' has no entry point"},
    };
    for (const Case& c : cases) {
        try {
            Module::LoadFromBytes(c.image, c.name);
            // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.name;
        } catch (const FormatError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
    // An exception thrown by the module's entry point reaches the caller with its own type and is
    // not turned into a FormatError.
    EXPECT_THROW(Module::LoadFromBytes(ModuleImage("throwing_module"), "throwing.dll"),
                 InvalidOperationError);
}

TEST(ModuleTest, LoadsAPlainModuleFile) {
    auto module = Module::LoadFromFile(std::string(TEST_MODULES) + "/plain_file_module.so");
    EXPECT_EQ(module->classNames(), std::vector<std::string>{"PlainFileRecord"});
    EXPECT_THROW(Module::LoadFromFile("/nonexistent/Launcher.dll"), FileNotFoundError);
}

}  // namespace
}  // namespace engine
