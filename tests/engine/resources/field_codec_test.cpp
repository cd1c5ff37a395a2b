/*
 * Checks how ReadFields fills a plain struct from JSON, using a type registered only for these
 * tests. SettingsType() binds JSON names to members, ReadFields converts each value by the
 * member's type, and a value that does not fit raises FieldValueError with the path to it. One
 * test reads a valid document, the other feeds one bad value at a time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/resources/internal/field_reader.h"

namespace engine::testing {
namespace {

// The gap between 0 and 2 matters: reading 2 as High shows that JSON holds the enumerator's value,
// not its position.
enum class Quality { Low = 0, High = 2 };

struct Settings {
    bool on = false;
    std::int8_t small = 0;
    std::uint32_t big = 0;
    double precise = 0;
    std::string label;
    Quality quality = Quality::Low;
    Vector2 size;
    Vector4 plane;
    Color tint;
    Color32 packed;
    Rect area;
    std::vector<int> counts;
};

// Satisfies ReadFields' context parameter. Each lookup finds nothing, which suffices because no
// member of Settings refers to an object or resource.
class NoReferences final : public ResourceContext {
  public:
    SceneObject* FindObject(std::string_view) const override { return nullptr; }
    std::shared_ptr<Object> LoadResource(std::string_view, std::type_index) const override { return nullptr; }
};

// Registers again on each call, and the tests call it repeatedly, so the registry has to accept
// the same name more than once.
const TypeInfo& SettingsType() {
    TypeRegistry::Instance()
        .Register<Settings>("CodecSettings")
        .Field("on", &Settings::on)
        .Field("small", &Settings::small)
        .Field("big", &Settings::big)
        .Field("precise", &Settings::precise)
        .Field("label", &Settings::label)
        .Field("quality", &Settings::quality)
        .Field("size", &Settings::size)
        .Field("plane", &Settings::plane)
        .Field("tint", &Settings::tint)
        .Field("packed", &Settings::packed)
        .Field("area", &Settings::area)
        .Field("counts", &Settings::counts);
    return TypeRegistry::Instance().Get("CodecSettings");
}

TEST(FieldCodecTest, ReadsEveryBuiltInKind) {
    Settings s;
    // Takes the limits where it can: -128 is the lowest int8 and 4294967295 the highest uint32.
    // The colours have three components, which must leave alpha opaque: 1 for Color, 255 for
    // Color32.
    ReadFields(SettingsType(), &s, nlohmann::json::parse(R"({
        "on": true, "small": -128, "big": 4294967295, "precise": 0.1, "label": "héllo", "quality": 2,
        "size": [1, 2], "plane": [0, 1, 0, -5], "tint": [1, 0.5, 0], "packed": [255, 128, 0],
        "area": [0, 0, 640, 480], "counts": [3, 1, 2]})"),
               NoReferences());
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.small, -128);
    EXPECT_EQ(s.big, 4294967295u);
    // Compared as a double, so a detour through float would fail.
    EXPECT_DOUBLE_EQ(s.precise, 0.1);
    EXPECT_EQ(s.label, "héllo");
    EXPECT_EQ(s.quality, Quality::High);
    EXPECT_FLOAT_EQ(s.size.y, 2.0f);
    EXPECT_FLOAT_EQ(s.plane.w, -5.0f);
    EXPECT_FLOAT_EQ(s.tint.a, 1.0f);
    EXPECT_EQ(s.packed.a, 255);
    EXPECT_EQ(s.packed.g, 128);
    EXPECT_FLOAT_EQ(s.area.width, 640.0f);
    EXPECT_EQ(s.counts, (std::vector<int>{3, 1, 2}));
}

TEST(FieldCodecTest, RefusesValuesThatDoNotFitAndLeavesTheRestAsTheyWere) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Numbers miss by as little as possible: 128 is one past int8 and 256 one past a byte. Nothing
    // is converted or cut to fit, so 1 is no bool and 1.5 no integer. For an element the path
    // carries its index from zero, as in counts[1].
    const Case cases[] = {
        {R"({"on": 1})", "on"},
        {R"({"small": 128})", "small"},
        {R"({"big": -1})", "big"},
        {R"({"big": 1.5})", "big"},
        {R"({"label": 5})", "label"},
        {R"({"size": [1, 2, 3]})", "size"},
        {R"({"packed": [0, 256, 0]})", "packed[1]"},
        {R"({"counts": [1, "two"]})", "counts[1]"},
        {R"({"counts": {"a": 1}})", "counts"},
    };
    for (const Case& c : cases) {
        Settings s;
        // A marker value: in the case [1, "two"] the first element is valid, yet it must not reach
        // the list.
        s.counts = {9};
        try {
            ReadFields(SettingsType(), &s, nlohmann::json::parse(c.json), NoReferences());
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldValueError& e) {
            EXPECT_EQ(e.path(), c.path) << c.json;
        }
        EXPECT_EQ(s.counts, std::vector<int>{9}) << c.json;  // a list is replaced whole or not at all
    }
}

}  // namespace
}  // namespace engine::testing
