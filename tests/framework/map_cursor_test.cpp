/*
 * Exercises the cursor built into Map: Begin starts a walk, Next steps to the next occupied slot,
 * and Key and Value read that slot. The cursor is state of the map itself, so a map has one such
 * walk at a time, and reads go to the live slot, not to a copy. The tests cover slot order, reads
 * outside a walk, and changes made while a walk is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/map.h"

namespace orvane {
namespace {

using StringMap = Map<std::string, int>;

StringMap Letters(std::initializer_list<const char*> keys) {
    StringMap map;
    int value = 1;
    for (const char* key : keys) {
        map.Add(key, value++);
    }
    return map;
}

std::vector<std::string> Walk(StringMap& map) {
    std::vector<std::string> keys;
    map.Begin();
    while (map.Next()) {
        keys.push_back(map.Key());
    }
    return keys;
}

// Adding d reuses slot 1, freed by b, so it comes out between a and c. A finished walk clears the
// state and puts the index back at -1.
TEST(MapCursor, WalksSlotsInOrder) {
    StringMap map = Letters({"a", "b", "c"});
    map.Remove("b");
    map.Add("d", 4);
    EXPECT_EQ(Walk(map), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_FALSE(map.IteratorState());
    EXPECT_EQ(map.IteratorIndex(), -1);
}

TEST(MapCursor, EmptyMapEndsAtOnce) {
    StringMap map;
    map.Begin();
    EXPECT_FALSE(map.Next());
    EXPECT_EQ(map.IteratorIndex(), -1);
    EXPECT_FALSE(map.IteratorState());
    try {
        map.Key();
        FAIL();
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Key must access in iterator");
    }
}

TEST(MapCursor, OutsideAWalkKeyAndValueFail) {
    StringMap map = Letters({"a"});
    struct Case {
        const char* what;
        std::function<void(StringMap&)> setUp;
        std::function<void(StringMap&)> read;
        std::string message;
    };
    // Two failures are told apart: no walk has begun, or a walk is on but the cursor rests on no
    // readable entry, as before the first Next or after Clear.
    const std::vector<Case> cases = {
        {"key before Begin", [](StringMap&) {}, [](StringMap& m) { m.Key(); }, "Key must access in iterator"},
        {"value before Begin", [](StringMap&) {}, [](StringMap& m) { m.Value(); },
         "Value must access in iterator"},
        {"Next without Begin", [](StringMap& m) { m.Next(); }, [](StringMap& m) { m.Key(); },
         "Key must access in iterator"},
        {"after Begin, before Next", [](StringMap& m) { m.Begin(); }, [](StringMap& m) { m.Value(); },
         "iterator invalid"},
        {"after Clear in a walk",
         [](StringMap& m) {
             m.Begin();
             m.Next();
             m.Clear();
         },
         [](StringMap& m) { m.Key(); }, "iterator invalid"},
    };
    for (const Case& c : cases) {
        StringMap fresh = Letters({"a"});
        c.setUp(fresh);
        try {
            c.read(fresh);
            ADD_FAILURE() << c.what;
        } catch (const engine::Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
            // The invalid-position message must come as IndexOutOfRangeError, the no-walk messages
            // as another kind of Error.
            const bool indexError = dynamic_cast<const engine::IndexOutOfRangeError*>(&error) != nullptr;
            EXPECT_EQ(indexError, c.message == "iterator invalid") << c.what;
        }
    }
}

// Next moves the index even without Begin, but the state stays false, so Key would still be
// refused.
TEST(MapCursor, NextWithoutBeginAdvances) {
    StringMap map = Letters({"a", "b"});
    EXPECT_TRUE(map.Next());
    EXPECT_EQ(map.IteratorIndex(), 0);
    EXPECT_FALSE(map.IteratorState());
}

TEST(MapCursor, RemovalDuringAWalk) {
    StringMap map = Letters({"a", "b", "c", "d"});
    std::vector<std::string> visited;
    map.Begin();
    while (map.Next()) {
        const std::string key = map.Key();
        visited.push_back(key);
        if (key == "a") {
            map.Remove("c");  // a later entry: skipped
        }
        if (key == "b") {
            map.Remove("b");  // the current entry: its slot now reads as default
            EXPECT_EQ(map.Key(), "");
            EXPECT_EQ(map.Value(), 0);
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(map.Count(), 2);
}

TEST(MapCursor, AdditionDuringAWalkIsVisitedOnlyBeyondTheCursor) {
    StringMap map = Letters({"a", "b", "c"});
    map.Remove("a");  // slot 0 is free
    std::vector<std::string> visited;
    map.Begin();
    while (map.Next()) {
        visited.push_back(map.Key());
        if (map.Key() == "b") {
            map.Add("x", 0);  // takes slot 0, behind the cursor
            map.Add("y", 0);  // takes slot 3, ahead of it
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"b", "c", "y"}));
}

// The ten entries meet the default threshold, so adding "ten" enlarges the table from 12 to 37.
// The new entry takes slot 10, ahead of the cursor at slot 0, hence 11 visits.
TEST(MapCursor, WalkSurvivesGrowthAndNeverChecksTheGeneration) {
    StringMap map;
    for (int i = 0; i < 10; ++i) {
        map.Add(std::to_string(i), i);
    }
    int visited = 0;
    map.Begin();
    while (map.Next()) {
        if (map.Key() == "0") {
            map.Add("ten", 10);  // grows the table in the middle of the walk
        }
        ++visited;
    }
    EXPECT_EQ(map.TableSize(), 37);
    EXPECT_EQ(visited, 11);
}

}  // namespace
}  // namespace orvane
