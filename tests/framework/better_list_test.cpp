/*
 * Checks how BetterList keeps its elements in the first Count slots of a buffer and what it leaves
 * in the remaining slots. The tests build a list through Add, change it, then compare the live
 * slots, reading the raw buffer where a freed slot matters. Count and buffer size move separately:
 * removal empties a slot, Clear leaves the old values in place, and trimming cuts the buffer down
 * to Count.
 */
#include "framework/better_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// Copies only the live slots, since the buffer is usually longer than Count. A list that has never
// grown has a null buffer, which must not be dereferenced.
template <class T>
std::vector<T> Used(const BetterList<T>& list) {
    return list.buffer == nullptr ? std::vector<T>{}
                                  : std::vector<T>(list.buffer->begin(), list.buffer->begin() + list.Count);
}

BetterList<std::string> Of(std::initializer_list<const char*> items) {
    BetterList<std::string> list;
    for (const char* item : items) {
        list.Add(item);
    }
    return list;
}

TEST(BetterList, BufferGrowsFourEightSixteen) {
    BetterList<int> list;
    EXPECT_EQ(list.buffer, nullptr);
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 9; ++i) {
        list.Add(i);
        capacities.push_back(list.buffer->size());
    }
    // The first Add allocates four slots and a full buffer doubles, so the fifth Add gives 8 and
    // the ninth gives 16.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(Used(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BetterList, Insert) {
    auto list = Of({"a", "b", "c"});
    list.Insert(10, "x");
    EXPECT_EQ(Used(list), (std::vector<std::string>{"a", "b", "c", "x"}));
    list.Insert(0, "y");
    EXPECT_EQ(Used(list), (std::vector<std::string>{"y", "a", "b", "c", "x"}));
    // An index outside the list appends, below zero as well as past the end. With five elements
    // present, "z" lands at index 5.
    list.Insert(-1, "z");
    EXPECT_EQ(list[5], "z");
}

TEST(BetterList, RemoveTakesTheFirstEqualAndClearsTheFreedPosition) {
    auto list = Of({"a", "b", "a", "c"});
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(Used(list), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ((*list.buffer)[3], "");
    EXPECT_FALSE(list.Remove("zz"));
    // With Count at 3, both 5 and -1 are out of range and are ignored without an error.
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.Count, 3);
    list.RemoveAt(0);
    EXPECT_EQ(Used(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.IndexOf("c"), 1);
    EXPECT_FALSE(BetterList<std::string>().Contains("a"));
}

TEST(BetterList, PopClearAndStaleContents) {
    auto list = Of({"a", "b"});
    EXPECT_EQ(list.Pop(), "b");
    EXPECT_EQ((*list.buffer)[1], "");
    list.Clear();
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list[0], "a");  // kept, beyond Count
    EXPECT_EQ(list.Pop(), "");
    // Indexing is bounded by the buffer, not by Count. Two Adds allocated four slots, so index 4
    // is the first that throws.
    EXPECT_THROW(list[4], engine::IndexOutOfRangeError);
    EXPECT_THROW(BetterList<int>()[0], engine::IndexOutOfRangeError);
    list.Release();
    EXPECT_EQ(list.buffer, nullptr);
}

TEST(BetterList, ToArrayTrimsAndSharesTheBuffer) {
    EXPECT_EQ(BetterList<int>().ToArray(), nullptr);
    auto list = Of({"a", "b", "c"});
    auto array = list.ToArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size(), 3u);
    EXPECT_EQ(array, list.buffer);
    list.Clear();
    list.Trim();
    EXPECT_EQ(list.buffer, nullptr);
}

TEST(BetterList, SortIsStable) {
    struct Item {
        int key;
        char tag;
        bool operator==(const Item&) const = default;
    };
    BetterList<Item> list;
    for (Item item : {Item{3, 'a'}, Item{1, 'b'}, Item{3, 'c'}, Item{2, 'd'}, Item{1, 'e'}, Item{0, 'f'}}) {
        list.Add(item);
    }
    list.Sort([](const Item& l, const Item& r) { return l.key - r.key; });
    EXPECT_EQ(Used(list), (std::vector<Item>{{0, 'f'}, {1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}}));
    auto same = Of({"c", "a", "b"});
    // A comparison that calls everything equal must leave the order untouched.
    same.Sort([](const std::string&, const std::string&) { return 0; });
    EXPECT_EQ(Used(same), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(BetterList, EnumerationRereadsCount) {
    BetterList<int> list;
    list.Add(1);
    list.Add(2);
    std::vector<int> seen;
    for (int item : list) {
        seen.push_back(item);
        if (item == 1) {
            // Adding inside the loop works because the end is tested against the current Count at
            // each step.
            list.Add(3);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    auto enumerator = list.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 1);
    enumerator.Reset();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 1);
    enumerator.Dispose();
    EXPECT_FALSE(enumerator.MoveNext());

    BetterList<int> empty;
    for (int item : empty) {
        ADD_FAILURE() << item;
    }
}

}  // namespace
}  // namespace orvane
