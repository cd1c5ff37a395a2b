/*
 * Feeds JSON class descriptions to the metadata loader and checks what then stands in the
 * process-wide type registry. Each image travels from a JSON string through ImageText and Image
 * into MetadataLoader::Load, and the tests read the outcome from the result code and from registry
 * lookups. Nothing is unregistered between tests, so they use different class and image names;
 * reusing one could turn an expected Success into AlreadyRegistered or find an entry left by
 * another test.
 */
#include "engine/hotupdate/metadata_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_registry.h"
#include "engine/hotupdate/metadata_image.h"

namespace engine {
namespace {

// Copies the characters without a terminating zero, so an empty string becomes an empty image.
std::vector<uint8_t> Image(const std::string& text) {
    return {text.begin(), text.end()};
}

// Both arguments are pasted in unescaped. The classes argument is raw JSON rather than a list of
// names, which lets the malformed cases pass an object such as "{}" where an array belongs.
std::string ImageText(const std::string& name, const std::string& classes) {
    return R"({"format": "orvane-metadata", "version": 1, "image": ")" + name + R"(", "classes": )" +
           classes + "}";
}

TEST(MetadataLoaderTest, ResultsHavePrintableNames) {
    EXPECT_STREQ(MetadataLoadResultName(MetadataLoadResult::Success), "Success");
    EXPECT_STREQ(MetadataLoadResultName(MetadataLoadResult::BadFormat), "BadFormat");
    EXPECT_STREQ(MetadataLoadResultName(MetadataLoadResult::AlreadyRegistered), "AlreadyRegistered");
    EXPECT_STREQ(MetadataLoadResultName(MetadataLoadResult::UnsupportedMode), "UnsupportedMode");
}

TEST(MetadataLoaderTest, AddsDescriptionsTheRegistryCanCheckAgainst) {
    auto image = Image(ImageText("Game.Units", R"([
        {"name": "UnitConfig", "fields": [{"name": "speed", "type": "float"}, {"name": "title", "type": "string"}]},
        {"name": "EmptyMarker"}])"));
    ASSERT_EQ(MetadataLoader::Load(image, MetadataMode::SuperSet), MetadataLoadResult::Success);

    const TypeInfo* unit = TypeRegistry::Instance().Find("UnitConfig");
    ASSERT_NE(unit, nullptr);
    // A description carries names and field types but no code, so the construct function stays
    // empty.
    EXPECT_FALSE(unit->construct);  // described, not creatable
    ASSERT_NE(unit->FindField("speed"), nullptr);
    EXPECT_EQ(unit->FindField("speed")->type, std::type_index(typeid(float)));
    EXPECT_EQ(unit->FindField("title")->type, std::type_index(typeid(std::string)));
    EXPECT_EQ(unit->FindField("armour"), nullptr);
    // A class without a "fields" key is accepted, unlike one without a "name", which the malformed
    // cases below expect to be refused.
    EXPECT_NE(TypeRegistry::Instance().Find("EmptyMarker"), nullptr);

    // The image name is what counts here: the KnownRecord test shows that an image whose class is
    // already in the registry still loads with Success.
    EXPECT_EQ(MetadataLoader::Load(image, MetadataMode::SuperSet), MetadataLoadResult::AlreadyRegistered);
}

TEST(MetadataLoaderTest, NeverReplacesAKnownClass) {
    struct Known {
        int hitPoints = 0;
    };
    // The real class has to be registered before the image is loaded, since the case under test is
    // a description arriving second.
    TypeRegistry::Instance().Register<Known>("KnownRecord").Field("hitPoints", &Known::hitPoints);
    auto image = Image(ImageText(
        "Game.Override", R"([{"name": "KnownRecord", "fields": [{"name": "other", "type": "int"}]}])"));
    // A clash with a known class is no error: the description is skipped and the load still
    // succeeds.
    EXPECT_EQ(MetadataLoader::Load(image, MetadataMode::SuperSet), MetadataLoadResult::Success);
    const TypeInfo& known = TypeRegistry::Instance().Get("KnownRecord");
    EXPECT_TRUE(known.construct);
    EXPECT_NE(known.FindField("hitPoints"), nullptr);
    EXPECT_EQ(known.FindField("other"), nullptr);
}

TEST(MetadataLoaderTest, TheClassItselfReplacesItsDescriptionWhenItsCodeArrives) {
    struct LateRecord {
        float speed = 2.5f;
    };
    auto image = Image(ImageText(
        "Game.Late", R"([{"name": "LateRecord", "fields": [{"name": "speed", "type": "float"}]}])"));
    ASSERT_EQ(MetadataLoader::Load(image, MetadataMode::SuperSet), MetadataLoadResult::Success);
    const TypeInfo* described = TypeRegistry::Instance().Find("LateRecord");
    ASSERT_NE(described, nullptr);
    EXPECT_FALSE(described->construct);

    // The reverse order of the KnownRecord test: the description is there first and the code
    // follows.
    TypeRegistry::Instance().Register<LateRecord>("LateRecord").Field("speed", &LateRecord::speed);
    const TypeInfo& registered = TypeRegistry::Instance().Get("LateRecord");
    EXPECT_EQ(&registered, described);  // the same entry: whoever found it before still holds a valid one
    EXPECT_TRUE(registered.construct);
    // The image could give only a name, so lookup by typeid becomes possible with this
    // registration and must lead to the same entry.
    EXPECT_EQ(&TypeRegistry::Instance().Get(typeid(LateRecord)), &registered);
    // "speed" is in both the description and the registration; a count of 2 would mean that the
    // described fields had been kept beside the real ones.
    EXPECT_EQ(registered.fields.size(), 1u);
}

TEST(MetadataLoaderTest, RefusesMalformedImagesAndOtherModes) {
    // From top to bottom: text that is no JSON object, a wrong format, version or version type, a
    // missing image name, then faults inside the class list. Most of those use the image name
    // "bad", which the check after the loop relies on.
    const std::string bad[] = {
        "",
        "not json",
        "[]",
        R"({"format": "other", "version": 1, "image": "x", "classes": []})",
        R"({"format": "orvane-metadata", "version": 2, "image": "x", "classes": []})",
        R"({"format": "orvane-metadata", "version": "1", "image": "x", "classes": []})",
        R"({"format": "orvane-metadata", "version": 1, "classes": []})",
        ImageText("bad", "{}"),
        ImageText("bad", R"([{"fields": []}])"),
        ImageText("bad", R"([{"name": "A"}, {"name": "A"}])"),
        ImageText("bad", R"([{"name": "A", "fields": [{"name": "f", "type": "matrix"}]}])"),
        ImageText(
            "bad",
            R"([{"name": "A", "fields": [{"name": "f", "type": "int"}, {"name": "f", "type": "int"}]}])"),
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(MetadataLoader::Load(Image(text), MetadataMode::SuperSet), MetadataLoadResult::BadFormat)
            << text;
    }
    // A refused image registered nothing, so a good image of the same name still goes in.
    EXPECT_EQ(MetadataLoader::Load(Image(ImageText("bad", "[]")), MetadataMode::SuperSet),
              MetadataLoadResult::Success);
    // The name "consistent" is used nowhere else, so the mode alone explains the refusal.
    EXPECT_EQ(MetadataLoader::Load(Image(ImageText("consistent", "[]")), MetadataMode::Consistent),
              MetadataLoadResult::UnsupportedMode);
}

}  // namespace
}  // namespace engine
