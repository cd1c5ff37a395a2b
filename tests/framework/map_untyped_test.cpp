/*
 * Checks Map through its untyped interface, where keys and values travel as std::any, arrays as
 * UntypedArray, and both are matched to the real types at run time. A lookup with a key of the
 * wrong type finds nothing, while a write with a wrong key or value throws an ArgumentError that
 * names the parameter. The enumerator and the copy functions then run over small maps whose
 * entries come back in the order they were added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/map.h"

namespace orvane {
namespace {

using StringMap = Map<std::string, int>;

TEST(MapUntyped, ItemsThroughTheInterface) {
    StringMap map;
    UntypedDictionary& dictionary = map;
    dictionary.UntypedAdd(std::string("a"), 1);
    dictionary.UntypedSet(std::string("b"), 2);
    // The key a already exists, so UntypedSet overwrites its 1 with 10 instead of failing or
    // adding an entry; the map now holds two entries.
    dictionary.UntypedSet(std::string("a"), 10);
    EXPECT_EQ(map.Get("a"), 10);
    EXPECT_EQ(std::any_cast<int>(dictionary.UntypedGet(std::string("b"))), 2);
    EXPECT_FALSE(dictionary.UntypedGet(std::string("zz")).has_value());
    EXPECT_FALSE(dictionary.UntypedGet(42).has_value());  // not a key type
    EXPECT_FALSE(dictionary.UntypedGet(std::any()).has_value());
    EXPECT_TRUE(dictionary.UntypedContains(std::string("a")));
    EXPECT_FALSE(dictionary.UntypedContains(42));
    // A key of another type cannot be in the map, so this removal does nothing. Only the next one
    // counts, taking the total from 2 to 1.
    dictionary.UntypedRemove(42);
    dictionary.UntypedRemove(std::string("a"));
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_FALSE(dictionary.IsFixedSize());
    EXPECT_FALSE(dictionary.IsReadOnly());
    EXPECT_FALSE(dictionary.IsSynchronized());
    EXPECT_EQ(dictionary.SyncRoot(), &map);
}

TEST(MapUntyped, ConversionErrors) {
    StringMap map;
    UntypedDictionary& dictionary = map;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
        std::string param;
    };
    const std::vector<Case> cases = {
        {"null key on add", [&] { dictionary.UntypedAdd(std::any(), 1); },
         "Value cannot be null. (Parameter 'key')", "key"},
        {"null key on contains", [&] { dictionary.UntypedContains(std::any()); },
         "Value cannot be null. (Parameter 'key')", "key"},
        {"null key on remove", [&] { dictionary.UntypedRemove(std::any()); },
         "Value cannot be null. (Parameter 'key')", "key"},
        {"wrong key type", [&] { dictionary.UntypedSet(3, 1); }, "not of type: std::string", "key"},
        {"wrong value type", [&] { dictionary.UntypedSet(std::string("a"), 1.5); }, "not of type: int",
         "value"},
        {"null value type", [&] { dictionary.UntypedAdd(std::string("a"), std::any()); }, "not of type: int",
         "value"},
    };
    // The calls are stored as lambdas so that they run here, inside the try. One that returns
    // without throwing is recorded as a failure, and the loop goes on to the remaining cases.
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what;
        } catch (const engine::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
            EXPECT_EQ(error.paramName(), c.param) << c.what;
        }
    }
    // The wrong-value cases pass a good key, so this also shows that a failed value conversion
    // leaves no half-made entry behind.
    EXPECT_EQ(map.Count(), 0);

    Map<int, std::shared_ptr<int>> pointers;
    pointers.UntypedAdd(1, std::any());  // null is a valid value of a pointer type
    EXPECT_EQ(pointers.Get(1), nullptr);
}

TEST(MapUntyped, ShimEnumeratorGivesEntries) {
    StringMap map;
    map.Add("a", 1);
    map.Add("b", 2);
    auto walk = map.UntypedGetEnumerator();
    // A new enumerator stands before the first entry, so nothing can be read until MoveNext has
    // returned true.
    EXPECT_THROW(walk->Entry(), engine::InvalidOperationError);
    std::vector<std::pair<std::string, int>> seen;
    while (walk->MoveNext()) {
        const DictionaryEntry entry = std::any_cast<DictionaryEntry>(walk->Current());
        seen.emplace_back(std::any_cast<std::string>(entry.Key), std::any_cast<int>(walk->Value()));
        EXPECT_EQ(std::any_cast<std::string>(walk->Key()), seen.back().first);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    EXPECT_THROW(walk->Key(), engine::InvalidOperationError);
    walk->Reset();
    EXPECT_TRUE(walk->MoveNext());
    // Changing the map invalidates a running enumerator, even one that was just reset and moved.
    map.Add("c", 3);
    EXPECT_THROW(walk->MoveNext(), engine::InvalidOperationError);
}

TEST(MapUntyped, CopyIntoUntypedArrays) {
    StringMap map;
    map.Add("a", 1);
    map.Add("b", 2);

    std::vector<StringMap::Pair> pairs(2);
    UntypedArray pairArray{std::span(pairs)};
    map.UntypedCopyTo(&pairArray, 0);
    EXPECT_EQ(pairs[1], (StringMap::Pair{"b", 2}));

    std::vector<DictionaryEntry> entries(3);
    UntypedArray entryArray{std::span(entries)};
    // Starting at index 1, the two entries land in slots 1 and 2 of the three, so b is in the
    // last.
    map.UntypedCopyTo(&entryArray, 1);
    EXPECT_EQ(std::any_cast<std::string>(entries[2].Key), "b");

    std::vector<std::any> objects(2);
    UntypedArray objectArray{std::span(objects)};
    map.UntypedCopyTo(&objectArray, 0);
    EXPECT_EQ(std::any_cast<StringMap::Pair>(objects[0]), (StringMap::Pair{"a", 1}));
    // The slots hold std::any, so the same array can take plain ints over the pairs stored before.
    map.Values().UntypedCopyTo(&objectArray, 0);
    EXPECT_EQ(std::any_cast<int>(objects[1]), 2);

    std::vector<int> values(2);
    UntypedArray valueArray{std::span(values)};
    map.Values().UntypedCopyTo(&valueArray, 0);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));

    std::vector<std::string> keys(2);
    UntypedArray keyArray{std::span(keys)};
    map.Keys().UntypedCopyTo(&keyArray, 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));

    EXPECT_THROW(map.UntypedCopyTo(nullptr, 0), engine::ArgumentNullError);
}

TEST(MapUntyped, IncompatibleArraysFailWithTheInnerError) {
    StringMap map;
    map.Add("a", 1);
    std::vector<double> doubles(2);
    std::vector<std::string> strings(2);
    UntypedArray doubleArray{std::span(doubles)};
    UntypedArray stringArray{std::span(strings)};
    const std::vector<std::function<void()>> copies = {
        [&] { map.UntypedCopyTo(&doubleArray, 0); },           // primitive destination
        [&] { map.Values().UntypedCopyTo(&stringArray, 0); },  // primitive source
        [&] { map.UntypedCopyTo(&stringArray, 0); },           // pairs into strings fail while storing
    };
    for (const auto& copy : copies) {
        try {
            copy();
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentError& error) {
            EXPECT_STREQ(error.what(), "Cannot copy source collection elements to destination array");
            EXPECT_EQ(error.paramName(), "array");
            // rethrow_if_nested throws the inner exception if there is one and otherwise just
            // returns, so this fails when the outer error carries no cause.
            EXPECT_THROW(std::rethrow_if_nested(error), engine::InvalidCastError);
        }
    }
}

}  // namespace
}  // namespace orvane
