/*
 * Checks how packaged resources are found and read: which file a path selects, how template and
 * settings-asset JSON becomes objects, and which field a bad file is reported under. The fixture
 * tests write files into a temporary folder that their engine uses as its resources folder, then
 * load them through Package. The reader tests need no disk and hand bytes directly to
 * Template::Read or SettingsAsset::Read. Type names in the JSON resolve through the type registry,
 * so RegisterResourceTypes has to run before a test reads one of the types declared here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/type_registry.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_kind.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Nested inside Profile::stages, so that a bad value in it is reported with an index, as in
// fields.stages[1].speed. It is registered but is no component, which makes "Stage" a known name
// that a template's component list still refuses.
struct Stage {
    float speed = 0;
    std::string label;
};

class Profile : public SettingsAsset {
  public:
    int level = 1;
    float gain = 0;
    Vector3 offset;
    std::vector<Stage> stages;
    std::shared_ptr<TextAsset> notes;
    // A reference to the same type lets two files point at each other, which the test of
    // self-referring resources needs.
    std::shared_ptr<Profile> next;
};

// A component with a reference to an object of its template and to a settings asset.
class Gauge : public Component {
  public:
    float limit = 0;
    // Written in JSON as a path of object names that starts below the template's root, such as
    // "Face/Needle".
    Handle<SceneObject> needle;
    // Written as the path of the object that carries the Recorder. That object must have one: an
    // empty path on a root with only a Gauge is an error at this field.
    Handle<Recorder> recorder;
    std::shared_ptr<Profile> profile;
};

// Runs once for the fixture's suite and again in reader tests that have no fixture, so that each
// can run alone under a filter. Registering the same types repeatedly in one process therefore has
// to keep working.
void RegisterResourceTypes() {
    RegisterTestTypes();
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Stage>("Stage").Field("speed", &Stage::speed).Field("label", &Stage::label);
    registry.Register<Profile>("Profile")
        .Field("level", &Profile::level)
        .Field("gain", &Profile::gain)
        .Field("offset", &Profile::offset)
        .Field("stages", &Profile::stages)
        .Field("notes", &Profile::notes)
        .Field("next", &Profile::next);
    registry.Register<Gauge>("Gauge")
        .Field("limit", &Gauge::limit)
        .Field("needle", &Gauge::needle)
        .Field("recorder", &Gauge::recorder)
        .Field("profile", &Gauge::profile);
}

// Gives each test its own engine and its own resources folder, so files written by one test cannot
// be found by another.
class PackageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterResourceTypes(); }

    PackageTest() {
        // The random number keeps test processes that run at the same time in separate folders.
        folder_ = fs::temp_directory_path() / ("engine-package-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        LaunchSettings settings = FixedStepSettings();
        settings.resourcesFolder = folder_.string();
        engine_ = std::make_unique<Engine>(settings);
    }
    ~PackageTest() override {
        // The engine is destroyed before the files it may still be using are deleted.
        engine_.reset();
        fs::remove_all(folder_);
    }

    void Write(const std::string& name, std::string_view content) {
        const fs::path path = folder_ / name;
        // An ofstream does not create directories, so "ui/dashboard.template.json" needs its "ui"
        // folder made first.
        fs::create_directories(path.parent_path());
        // Binary mode stores the bytes exactly as given, with no line-end conversion. The stream
        // is a temporary that closes at the end of the statement, so a load on the next line sees
        // the whole file.
        std::ofstream(path, std::ios::binary) << content;
    }

    fs::path folder_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(PackageTest, TextAssetsByPathWithoutExtension) {
    Write("txt/config.txt", "\xEF\xBB\xBF{\"debug\":true}");
    Write("data/table.csv", "a,b\n");
    auto config = Package::Load<TextAsset>("txt/config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->name(), "config");
    EXPECT_EQ(config->text(), "{\"debug\":true}");  // without the byte-order mark
    // Only text() drops the mark; bytes() keeps the file as it is: 3 bytes of mark and 14
    // characters make 17.
    EXPECT_EQ(config->bytes().size(), 17u);
    EXPECT_EQ(Package::Load<TextAsset>("data/table")->text(), "a,b\n");
    EXPECT_EQ(Package::Load<TextAsset>("txt/config"), config);  // shared while held
    EXPECT_EQ(Package::Load<TextAsset>("txt/missing"), nullptr);
    EXPECT_EQ(Package::Load<Template>("txt/config"), nullptr);  // no template of that path
    // Asking for the base type accepts a resource of whichever kind the path has, and returns the
    // object already held.
    EXPECT_EQ(Package::Load<Object>("txt/config"), config);
}

TEST_F(PackageTest, AmbiguousAndUnsafePathsAreErrors) {
    Write("twice.txt", "a");
    Write("twice.bytes", "b");
    // Both suffixes stand for text, so one path has two files of the same kind. That is an error,
    // not a choice by some order of suffixes.
    EXPECT_THROW(Package::Load<TextAsset>("twice"), ResourceError);
    Write("mixed.txt", "a");
    Write("mixed.template.json", R"({"name": "M"})");
    // A text and a template may share a path, because a typed load considers only files of its own
    // kind. Just the untyped load below is left with two candidates.
    EXPECT_TRUE(Package::Load<TextAsset>("mixed"));
    EXPECT_TRUE(Package::Load<Template>("mixed"));
    EXPECT_THROW(Package::Load<Object>("mixed"), ResourceError);

    // The file really exists beside the resources folder, so refusing "../outside" cannot be
    // confused with not finding it.
    Write("../outside.txt", "secret");
    // The forms refused are a parent step, a leading slash, an empty segment, a dot segment, a
    // trailing slash and an empty path. They must throw, whereas a well-formed path without a file
    // gives null.
    for (const char* path : {"../outside", "/etc/passwd", "a/../b", "a//b", "./a", "a/", ""}) {
        EXPECT_THROW(Package::Load<TextAsset>(path), ResourceError) << path;
    }
    // This file lies outside folder_, so the fixture's own removal does not reach it. The checks
    // above do not end the test when they fail, so this line still runs.
    fs::remove(folder_.parent_path() / "outside.txt");
}

// The launch settings derive the resources folder from the package folder: "/pkg" becomes
// "/pkg/resources". Nothing is loaded, so neither folder has to exist.
TEST(PackageFolderTest, TheEnginesPackageReadsTheLaunchSettingsResourcesFolder) {
    LaunchSettings settings = FixedStepSettings(30);
    settings.UsePackageFolder("/pkg");
    Engine engine(settings);
    EXPECT_EQ(Package::Running().resourcesFolder(), "/pkg/resources");
}

TEST(ResourceNamingTest, SuffixesTellTheKind) {
    struct Case {
        const char* file;
        std::optional<std::pair<std::string, ResourceKind>> expected;
    };
    // The compound suffixes must win over plain ".json": "ui/panel.template.json" is the template
    // "ui/panel", while "txt/config.json" is text. An unlisted suffix, or a name with nothing
    // before its suffix, is no resource.
    const Case cases[] = {
        {"ui/panel.template.json", std::pair{"ui/panel", ResourceKind::Template}},
        {"fx/bloom.asset.json", std::pair{"fx/bloom", ResourceKind::SettingsAsset}},
        {"fx/water.material.json", std::pair{"fx/water", ResourceKind::Material}},
        {"emoji/atlas.png", std::pair{"emoji/atlas", ResourceKind::Texture}},
        {"txt/config.json", std::pair{"txt/config", ResourceKind::Text}},
        {"a.bytes", std::pair{"a", ResourceKind::Text}},
        {"readme.md", std::nullopt},
        {".txt", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto classified = ClassifyResourceFile(c.file);
        // Once both sides agree on whether there is a result, c.expected can be dereferenced below
        // whenever classified holds a value.
        ASSERT_EQ(classified.has_value(), c.expected.has_value()) << c.file;
        if (!classified) continue;
        EXPECT_EQ(classified->path, c.expected->first) << c.file;
        EXPECT_EQ(classified->kind, c.expected->second) << c.file;
    }
    // "x.template.json" belongs to the template "x", never to a text asset "x.template".
    for (const ResourceFileName& candidate : ResourceFileCandidates("x.template")) {
        EXPECT_NE(candidate.path, "x.template.json");
    }
}

// The root's Gauge refers to objects that are described only later, under "children", so its paths
// can be resolved only once the whole hierarchy has been built.
constexpr std::string_view kGaugeTemplate = R"({
  "name": "Dashboard", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"type": "Gauge", "fields": {"limit": 120.5, "needle": "Face/Needle", "recorder": "Face",
                                 "profile": "fx/profile"}}
  ],
  "children": [
    {"name": "Face", "scale": [2, 2, 2],
     "components": [{"type": "Recorder", "enabled": false, "fields": {"counter": 4, "target": ""}}],
     "children": [{"name": "Needle", "active": false}]}
  ]
})";

// "notes" is itself a resource path, so loading this asset also loads txt/notes. The second stage
// leaves out its label.
constexpr std::string_view kProfile = R"({
  "type": "Profile",
  "fields": {"level": 3, "gain": 0.25, "offset": [0, 1, 0], "notes": "txt/notes",
             "stages": [{"speed": 1.5, "label": "slow"}, {"speed": 3}]}
})";

TEST_F(PackageTest, TemplatesBuildTheirHierarchyAndInstantiateAsRunningCopies) {
    Write("ui/dashboard.template.json", kGaugeTemplate);
    Write("fx/profile.asset.json", kProfile);
    Write("txt/notes.txt", "hello");

    auto dashboard = Package::Load<Template>("ui/dashboard");
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->name(), "dashboard");
    const SceneObject& prototype = dashboard->root();
    EXPECT_EQ(prototype.scene(), nullptr);  // the template's own objects never run

    std::vector<std::string> journal;
    // The journal is a local vector behind a static pointer. It is set just for the one call and
    // cleared at once, so no later callback writes to it, not even after the test has ended.
    Recorder::journal = &journal;
    SceneObject* instance = dashboard->Instantiate();
    Recorder::journal = nullptr;
    EXPECT_EQ(journal, std::vector<std::string>{"Face.OnCreate"});  // its recorder is disabled
    EXPECT_EQ(instance->name(), "Dashboard");
    EXPECT_EQ(instance->layer(), 5);
    EXPECT_NEAR(instance->transform().position().z, 3.0f, 1e-6f);
    EXPECT_NEAR(instance->transform().eulerAngles().y, 90.0f, 1e-3f);

    auto* gauge = instance->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->limit, 120.5f);
    Transform* needle = instance->transform().Find("Face/Needle");
    ASSERT_NE(needle, nullptr);
    // The copy's handle has to lead to the copy's own Needle, not back to the object in the
    // prototype.
    EXPECT_EQ(gauge->needle.get(), &needle->sceneObject());
    EXPECT_FALSE(needle->sceneObject().activeSelf());
    Recorder* recorder = instance->transform().Find("Face")->sceneObject().GetComponent<Recorder>();
    EXPECT_EQ(gauge->recorder.get(), recorder);
    // The empty path means the template's root, not the object that carries the component: this
    // Recorder sits on Face, yet its target is the whole instance.
    EXPECT_EQ(recorder->target.get(), instance);
    EXPECT_EQ(recorder->counter, 4);
    EXPECT_FALSE(recorder->enabled());
    EXPECT_FLOAT_EQ(instance->transform().Find("Face")->lossyScale().x, 2.0f);

    ASSERT_TRUE(gauge->profile);
    // The instance holds the packaged asset itself, not a copy, so a load by path returns the same
    // pointer.
    EXPECT_EQ(gauge->profile, Package::Load<Profile>("fx/profile"));
    EXPECT_EQ(gauge->profile->level, 3);
    EXPECT_FLOAT_EQ(gauge->profile->gain, 0.25f);
    EXPECT_FLOAT_EQ(gauge->profile->offset.y, 1.0f);
    ASSERT_EQ(gauge->profile->stages.size(), 2u);
    EXPECT_EQ(gauge->profile->stages[0].label, "slow");
    EXPECT_FLOAT_EQ(gauge->profile->stages[1].speed, 3.0f);
    EXPECT_EQ(gauge->profile->notes->text(), "hello");

    SceneObject* second = dashboard->Instantiate(&instance->transform());
    EXPECT_EQ(second->transform().parent(), &instance->transform());
    // Each instance has its own Needle. If the copies shared one, moving it for one gauge would
    // move it for the other.
    EXPECT_NE(second->GetComponent<Gauge>()->needle.get(), gauge->needle.get());
}

TEST(TemplateReaderTest, BadTemplatesNameTheFileAndTheField) {
    RegisterResourceTypes();
    struct Case {
        std::string_view json;
        // The path of the offending value, or empty when the document as a whole is at fault.
        std::string field;
    };
    // A path grows from keys and indexes on the way down: a wrong second number gives position[1],
    // but a wrong count gives position itself. Unknown keys such as "limt" are errors, so a
    // misspelling does not leave a default in place unnoticed. The exponent in 2E388775 is beyond
    // a double, which counts as a fault of the document. 3000000000 is above 2147483647, the
    // largest signed 32-bit value, and must be refused, not wrapped.
    const Case cases[] = {
        {R"({"name": "A",)", ""},
        {R"({"name": "A", "layer": 2E388775})", ""},
        {R"([1, 2])", ""},
        {R"({"layer": 1})", "name"},
        {R"({"name": "A", "layer": 32})", "layer"},
        {R"({"name": "A", "layer": "five"})", "layer"},
        {R"({"name": "A", "activ": true})", "activ"},
        {R"({"name": "A", "position": [1, 2]})", "position"},
        {R"({"name": "A", "position": [1, "y", 3]})", "position[1]"},
        {R"({"name": "A", "rotation": [0, 0, 0, 0]})", "rotation"},
        {R"({"name": "A", "children": [{"name": "B", "scale": 1}]})", "children[0].scale"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "components[0].type"},
        {R"({"name": "A", "components": [{"type": "Stage"}]})", "components[0].type"},
        {R"({"name": "A", "components": [{"type": "Transform"}]})", "components[0].type"},
        {R"({"name": "A", "components": [{"type": "Gauge", "fields": {"limit": "x"}}]})",
         "components[0].fields.limit"},
        {R"({"name": "A", "components": [{"type": "Gauge", "fields": {"limt": 1}}]})",
         "components[0].fields.limt"},
        {R"({"name": "A", "components": [{"type": "Gauge", "fields": {"needle": "Missing"}}]})",
         "components[0].fields.needle"},
        {R"({"name": "A", "components": [{"type": "Gauge", "fields": {"recorder": ""}}]})",
         "components[0].fields.recorder"},
        {R"({"name": "A", "components": [{"type": "Gauge", "fields": {"profile": "fx/none"}}]})",
         "components[0].fields.profile"},
        {R"({"name": "A", "components": [{"type": "Recorder", "fields": {"counter": 3000000000}}]})",
         "components[0].fields.counter"},
    };
    for (const Case& c : cases) {
        // Nothing of this name is on disk; the file name passed here is the one the error has to
        // report.
        const ResourceBytes resource{"ui/bad",
                                     "ui/bad.template.json",
                                     {reinterpret_cast<const std::uint8_t*>(c.json.data()), c.json.size()}};
        try {
            Template::Read(resource, nullptr);
            // Reached only when Read returns normally. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.file(), "ui/bad.template.json") << c.json;
            EXPECT_EQ(e.field(), c.field) << c.json << " -> " << e.what();
        }
    }
}

TEST(TemplateReaderTest, DeepHierarchiesAreRefused) {
    // A chain of `levels` objects, the root included.
    auto read = [](int levels) {
        std::string json;
        // Starting at 1 leaves room for the leaf: 64 levels are 63 opened objects and the leaf.
        // The second loop closes the same 63.
        for (int i = 1; i < levels; ++i)
            json += R"({"name": "n", "children": [)";
        json += R"({"name": "leaf"})";
        for (int i = 1; i < levels; ++i)
            json += "]}";
        const ResourceBytes resource{
            "deep", "deep.template.json", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
        return Template::Read(resource, nullptr);
    };
    EXPECT_NO_THROW(read(64));
    // 64 levels are the deepest accepted, so 65 is the first depth refused, and 201 is well past
    // it.
    for (int levels : {65, 201}) {
        SCOPED_TRACE(levels);
        EXPECT_THROW(read(levels), ResourceError);
    }
}

TEST(SettingsAssetReaderTest, ReadsFromBytesAndNamesBadFields) {
    RegisterResourceTypes();
    const auto read = [](std::string_view json) {
        return SettingsAsset::Read({"fx/profile",
                                    "fx/profile.asset.json",
                                    {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}},
                                   nullptr);
    };
    // Read returns the base type; the cast shows that the "type" entry in the JSON chose the
    // class.
    auto profile = std::dynamic_pointer_cast<Profile>(read(R"({"type": "Profile", "fields": {"level": 9}})"));
    ASSERT_TRUE(profile);
    // The name is the last segment of the path "fx/profile".
    EXPECT_EQ(profile->name(), "profile");
    EXPECT_EQ(profile->level, 9);
    EXPECT_FLOAT_EQ(profile->gain, 0.0f);  // left out: the class's own value

    struct Case {
        std::string_view json;
        std::string field;
    };
    // Values are never bent to fit: 1.5 is not cut to an int, true is not a number, and 1e300 is a
    // valid double but beyond a float's range of about 3.4e38. "Gauge" is registered but is no
    // settings asset, so the error is at "type".
    const Case cases[] = {
        {R"(not json)", ""},
        {R"({"fields": {}})", "type"},
        {R"({"type": "Gauge"})", "type"},
        {R"({"type": "Profile", "extra": 1})", "extra"},
        {R"({"type": "Profile", "fields": []})", "fields"},
        {R"({"type": "Profile", "fields": {"level": 1.5}})", "fields.level"},
        {R"({"type": "Profile", "fields": {"stages": [{"speed": 1}, {"speed": true}]}})",
         "fields.stages[1].speed"},
        {R"({"type": "Profile", "fields": {"stages": [{"sped": 1}]}})", "fields.stages[0].sped"},
        {R"({"type": "Profile", "fields": {"notes": "txt/none"}})", "fields.notes"},
        {R"({"type": "Profile", "fields": {"gain": 1e300}})", "fields.gain"},
    };
    for (const Case& c : cases) {
        try {
            read(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.file(), "fx/profile.asset.json");
            EXPECT_EQ(e.field(), c.field) << c.json << " -> " << e.what();
        }
    }
}

TEST_F(PackageTest, ResourcesThatReferToThemselvesAreRefused) {
    Write("first.asset.json", R"({"type": "Profile", "fields": {"next": "second"}})");
    Write("second.asset.json", R"({"type": "Profile", "fields": {"next": "first"}})");
    // Loading first needs second, which needs first again before it is finished. The ring has to
    // end in an error, not in endless recursion.
    EXPECT_THROW(Package::Load<Profile>("first"), ResourceError);
    Write("third.asset.json", R"({"type": "Profile", "fields": {"next": "fourth"}})");
    Write("fourth.asset.json", R"({"type": "Profile"})");
    // A chain that ends is fine. Both temporaries live until the comparison is done, so the two
    // loads of fourth meet in one shared object.
    EXPECT_EQ(Package::Load<Profile>("third")->next, Package::Load<Profile>("fourth"));
}

}  // namespace
}  // namespace engine::testing
