/*
 * Tests TypeRegistry, which creates objects by name or type and describes their fields and bases.
 * The registry is a single instance for the process, so whatever one test registers is still there
 * for the next. The tests therefore repeat the registrations they need and can run alone or in any
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// A class hierarchy outside the engine's objects, as the object system registers its own.
struct Creature {
    // Needed because a Dragon is deleted through a std::unique_ptr<Creature>.
    virtual ~Creature() = default;
    virtual std::string kind() const = 0;
};
struct Dragon : Creature {
    std::string kind() const override { return "dragon"; }
    int heads = 3;
};
// Has no base, so asking for one as a Creature must fail even though its name is known.
struct Stone {};

TEST(TypeRegistryTest, CreatesByNameOrIdentitySeenAsABase) {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The template arguments after the type name the bases it may be created as.
    registry.Register<Dragon, Creature>("Dragon").Field("heads", &Dragon::heads);
    registry.Register<Stone>("Stone");

    std::unique_ptr<Creature> byName = registry.Create<Creature>("Dragon");
    EXPECT_EQ(byName->kind(), "dragon");
    std::unique_ptr<Creature> byType = registry.Create<Creature>(std::type_index(typeid(Dragon)));
    EXPECT_EQ(byType->kind(), "dragon");
    EXPECT_EQ(registry.Create<Dragon>("Dragon")->heads, 3);
    EXPECT_THROW(registry.Create<Creature>("Stone"), InvalidCastError);
    EXPECT_THROW(registry.Create<Creature>("Missing"), KeyNotFoundError);

    const TypeInfo& info = registry.Get("Dragon");
    EXPECT_EQ(info.type, std::type_index(typeid(Dragon)));
    ASSERT_NE(info.FindField("heads"), nullptr);
    Dragon dragon;
    info.FindField("heads")->set(&dragon, std::any(5));
    EXPECT_EQ(std::any_cast<int>(info.FindField("heads")->get(&dragon)), 5);
    // The value must hold the field's own type; text is not converted to an int.
    EXPECT_THROW(info.FindField("heads")->set(&dragon, std::any(std::string("five"))), InvalidCastError);
    EXPECT_EQ(registry.NameOf(typeid(Dragon)), "Dragon");
}

TEST(TypeRegistryTest, NamesAreUniqueAndKnownDescriptionsAreNotReplaced) {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Dragon, Creature>("Dragon");
    registry.Register<Dragon, Creature>("Dragon");  // the same registration again is fine
    EXPECT_THROW(registry.Register<Stone>("Dragon"), InvalidOperationError);
    // A type keeps one name: Dragon is already known as "Dragon", so a second name is refused.
    EXPECT_THROW(registry.Register<Dragon>("Wyrm"), InvalidOperationError);

    TypeInfo other;
    other.name = "Dragon";
    other.type = typeid(int);
    // Where Register throws on a conflict, AddIfUnknown returns false and keeps the existing
    // entry.
    EXPECT_FALSE(registry.AddIfUnknown(other));
    TypeInfo fresh;
    fresh.name = "ModuleClass";
    fresh.type = typeid(long double);
    EXPECT_TRUE(registry.AddIfUnknown(fresh));
    EXPECT_FALSE(registry.AddIfUnknown(fresh));
    // The name is found this time, so the error is about the type, which has no Creature base, and
    // not about a missing key.
    EXPECT_THROW(registry.Create<Creature>("ModuleClass"), InvalidCastError);
    EXPECT_EQ(registry.Find("ModuleClass")->type, std::type_index(typeid(long double)));
}

TEST(TypeRegistryTest, ComponentsAreFoundAsComponentsAndObjects) {
    RegisterTestTypes();
    const TypeInfo& info = TypeRegistry::Instance().Get("Recorder");
    EXPECT_TRUE(info.IsA(typeid(Component)));
    EXPECT_TRUE(info.IsA(typeid(Object)));
    EXPECT_NE(info.selfOfObject, nullptr);
    // The component is made without a scene object, and the unique_ptr is its only owner.
    std::unique_ptr<Object> made = TypeRegistry::Instance().Create<Object>("Recorder");
    EXPECT_NE(dynamic_cast<Recorder*>(made.get()), nullptr);
}

}  // namespace
}  // namespace engine::testing
