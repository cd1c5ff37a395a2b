/*
 * Pins down the observable behaviour of Map: table sizes and thresholds, slot numbers, errors,
 * enumerators, views, comparers and serialization. Entries take slots in order of insertion, and
 * freed slots are taken again last freed first; iteration follows the slots, so many tests compare
 * whole sequences of pairs. A generation counter moves with changes to the map, and enumerators
 * use it to notice that they are out of step. Small helpers collect pairs and check error texts,
 * and a random run compares the map with std::unordered_map and a model of the slots.
 */
#include "framework/map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/collection_debugger_view.h"

namespace orvane {
namespace {

using IntMap = Map<int, int>;
using StringMap = Map<std::string, int>;

// Copies the pairs out in iteration order, so a later change to the map does not touch the result
// and two states can be compared.
template <class M>
std::vector<typename M::Pair> InOrder(const M& map) {
    std::vector<typename M::Pair> pairs;
    for (const auto& [key, value] : map) {
        pairs.emplace_back(key, value);
    }
    return pairs;
}

// The catch clause also accepts classes derived from Error, while an unrelated exception leaves
// the helper and fails the test. With the default param, the error must report an empty parameter
// name.
template <class Error, class Call>
void ExpectError(Call call, const std::string& message, const std::string& param = {}) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), message);
        EXPECT_EQ(error.paramName(), param);
    }
}

TEST(Map, CapacityGivesTableSizeAndThreshold) {
    struct Case {
        int capacity;
        int tableSize;
        int threshold;
    };
    // The sizes fit a load of 0.9: capacity 10 needs 10 / 0.9 = 11.1, so 12 slots, and 12 * 0.9 =
    // 10.8 gives the threshold 10. Capacity 0 still gets one slot and a threshold of 1.
    for (const Case& c :
         {Case{0, 1, 1}, Case{1, 2, 1}, Case{10, 12, 10}, Case{33, 37, 33}, Case{100, 112, 100}}) {
        IntMap map(c.capacity);
        EXPECT_EQ(map.TableSize(), c.tableSize) << c.capacity;
        EXPECT_EQ(map.Threshold(), c.threshold) << c.capacity;
        EXPECT_EQ(map.Generation(), 0);
    }
    IntMap defaults;
    EXPECT_EQ(defaults.TableSize(), 12);
    EXPECT_EQ(defaults.Threshold(), 10);
}

TEST(Map, GrowthRunsThroughPrimesAndKeepsSlotsAndOrder) {
    IntMap map;
    // Successive sizes fit the next listed prime at or above twice the old size plus one: 12 gives
    // 25 and so 37, 37 gives 75 and so 109. The second number is the count of entries each size
    // holds before it grows.
    const std::vector<std::pair<int, int>> sizes = {{12, 10},   {37, 33},   {109, 98},
                                                    {251, 225}, {557, 501}, {1237, 1113}};
    int key = 0;
    for (const auto& [size, threshold] : sizes) {
        // Filling just up to the threshold must not grow the table; the first Add of the next
        // round does.
        while (map.Count() < threshold) {
            map.Add(key * 7919, key);
            ++key;
        }
        EXPECT_EQ(map.TableSize(), size);
        EXPECT_EQ(map.Threshold(), threshold);
    }
    for (int i = 0; i < key; ++i) {
        EXPECT_EQ(map.SlotOf(i * 7919), i);
        EXPECT_EQ(map.Get(i * 7919), i);
    }
    map.Add(-1, -1);
    EXPECT_EQ(map.TableSize(), 2777);
    const auto pairs = InOrder(map);
    ASSERT_EQ(pairs.size(), static_cast<std::size_t>(key + 1));
    for (int i = 0; i < key; ++i) {
        EXPECT_EQ(pairs[static_cast<std::size_t>(i)].second, i);
    }
}

TEST(Map, EleventhEntryGrowsTheDefaultTable) {
    StringMap map;
    for (int i = 0; i < 10; ++i) {
        map.Add("k" + std::to_string(i), i);
    }
    EXPECT_EQ(map.TableSize(), 12);
    const auto before = InOrder(map);
    map.Add("k10", 10);
    EXPECT_EQ(map.TableSize(), 37);
    auto after = InOrder(map);
    after.pop_back();
    EXPECT_EQ(after, before);
}

TEST(Map, CapacityZeroGrowsOnTheSecondInsertion) {
    // One slot with threshold 1: the second key forces growth, and 2 * 1 + 1 = 3 leads to the
    // prime 11, whose threshold is 9.9 cut to 9.
    IntMap map(0);
    map.Add(1, 1);
    EXPECT_EQ(map.TableSize(), 1);
    map.Add(2, 2);
    EXPECT_EQ(map.TableSize(), 11);
    EXPECT_EQ(map.Threshold(), 9);
}

TEST(Map, RemovedSlotsAreReusedLastRemovedFirst) {
    StringMap map;
    map.Add("A", 1);
    map.Add("B", 2);
    map.Add("C", 3);
    map.Remove("B");
    map.Add("D", 4);
    EXPECT_EQ(InOrder(map), (std::vector<StringMap::Pair>{{"A", 1}, {"D", 4}, {"C", 3}}));

    map.Remove("A");  // slot 0
    map.Remove("C");  // slot 2
    // Slot 2 was freed after slot 0, so E gets 2 and F gets 0. No fresh slot is needed, so
    // TouchedSlots stays at 3.
    map.Add("E", 5);
    map.Add("F", 6);
    EXPECT_EQ(map.SlotOf("E"), 2);
    EXPECT_EQ(map.SlotOf("F"), 0);
    EXPECT_EQ(map.TouchedSlots(), 3);
}

TEST(Map, SettingAnExistingKeyReplacesTheValueAndInvalidatesEnumerators) {
    StringMap map;
    map.Add("a", 1);
    map.Add("b", 2);
    auto enumerator = map.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    const int generation = map.Generation();
    // Overwriting adds no entry but still counts as a change, so the generation goes up by one and
    // the enumerator in mid-walk refuses its next step.
    map.Set("a", 10);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Generation(), generation + 1);
    EXPECT_EQ(map.Get("a"), 10);
    ExpectError<engine::InvalidOperationError>([&] { enumerator.MoveNext(); }, "out of sync");
}

TEST(Map, SetMovesTheEntryToTheFrontOfItsChain) {
    struct Constant {
        std::size_t operator()(int) const { return 5; }
    };
    // Every key hashes to 5, so lookups must tell the five keys apart by equality alone. Replacing
    // the first key, removing one from the middle and replacing the last must leave the other keys
    // reachable and the slot order as it was.
    Map<int, int, Constant> map;
    for (int i = 0; i < 5; ++i) {
        map.Add(i, i);
    }
    map.Set(0, 100);  // last in the chain, moved to its head
    EXPECT_EQ(map.Get(0), 100);
    EXPECT_TRUE(map.Remove(2));
    map.Set(4, 40);
    for (int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(map.ContainsKey(i)) << i;
    }
    EXPECT_FALSE(map.ContainsKey(2));
    EXPECT_EQ(InOrder(map), (std::vector<std::pair<int, int>>{{0, 100}, {1, 1}, {3, 3}, {4, 40}}));
}

TEST(Map, MissingKeys) {
    StringMap map;
    map.Add("x", 7);
    // Starts at 99 to show that a failed lookup overwrites the output with the default value.
    int value = 99;
    EXPECT_FALSE(map.TryGetValue("y", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(map.TryGetValue("x", value));
    EXPECT_EQ(value, 7);
    EXPECT_THROW(map.Get("y"), engine::KeyNotFoundError);
    EXPECT_EQ(map.Find("y"), nullptr);
    EXPECT_FALSE(map.Remove("y"));
}

TEST(Map, FailuresLeaveTheMapUnchanged) {
    using PtrMap = Map<std::shared_ptr<int>, int>;
    PtrMap pointers;
    const auto key = std::make_shared<int>(1);
    pointers.Add(key, 1);
    // Compared again at the end: a refused duplicate or a null key must not count as a change.
    const int generation = pointers.Generation();
    ExpectError<engine::ArgumentError>([&] { pointers.Add(key, 2); },
                                       "An element with the same key already exists in the mapContainer.");
    ExpectError<engine::ArgumentNullError>([&] { pointers.Add(nullptr, 1); },
                                           "Value cannot be null. (Parameter 'key')", "key");
    for (auto call : std::vector<std::function<void()>>{
             [&] { pointers.Set(nullptr, 1); }, [&] { pointers.Remove(nullptr); },
             [&] { pointers.ContainsKey(nullptr); }, [&] { pointers.Get(nullptr); },
             [&] {
                 int v;
                 pointers.TryGetValue(nullptr, v);
             }}) {
        EXPECT_THROW(call(), engine::ArgumentNullError);
    }
    EXPECT_EQ(pointers.Count(), 1);
    EXPECT_EQ(pointers.Generation(), generation);
    EXPECT_EQ(pointers.Get(key), 1);
}

TEST(Map, ConstructionErrors) {
    ExpectError<engine::ArgumentOutOfRangeError>(
        [] { IntMap map(-1); },
        "Specified argument was out of the range of valid values. (Parameter 'capacity')", "capacity");
    ExpectError<engine::ArgumentNullError>([] { IntMap map(static_cast<const IntMap*>(nullptr)); },
                                           "Value cannot be null. (Parameter 'mapContainer')",
                                           "mapContainer");
    ExpectError<engine::Error>(
        [] {
            IntMap map(std::vector<int>{1, 2}, std::vector<int>{1});
        },
        "Key of the number not equal to value of the number");
    // Both pairs have key 1: copying refuses the duplicate instead of letting the later value win.
    const std::vector<std::pair<int, int>> duplicated = {{1, 1}, {1, 2}};
    EXPECT_THROW(IntMap map(&duplicated), engine::ArgumentError);
}

// A capacity the index cannot address fails at once, before anything is allocated for it.
TEST(Map, CapacityBeyondTheLargestIndexFails) {
    // The capacity itself fits an int, and so would the table at a load of 0.9, about 1.89 billion
    // slots against a maximum of 2147483647. The limit checked here is therefore tighter than the
    // range of int.
    ExpectError<engine::ArgumentOutOfRangeError>(
        [] { IntMap map(1'700'000'000); },
        "Specified argument was out of the range of valid values. (Parameter 'capacity')", "capacity");
}

TEST(Map, CopiesOtherDictionariesInTheirOrder) {
    IntMap source;
    for (int key : {5, 3, 9}) {
        source.Add(key, key * 10);
    }
    IntMap copy(&source);
    EXPECT_EQ(InOrder(copy), InOrder(source));
    // The copy is sized by its three entries, 3 / 0.9 = 3.3 and so 4 slots, not by the source's
    // default table of 12.
    EXPECT_EQ(copy.TableSize(), 4);

    IntMap fromLists(std::vector<int>{4, 2}, std::vector<int>{40, 20});
    EXPECT_EQ(InOrder(fromLists), (std::vector<std::pair<int, int>>{{4, 40}, {2, 20}}));
}

TEST(Map, ClearKeepsTheTableAndResetReplacesIt) {
    IntMap map;
    for (int i = 0; i < 20; ++i) {
        map.Add(i, i);
    }
    const int size = map.TableSize();
    // Clear drops the entries but keeps the 37 slots that twenty entries had led to, and slot
    // numbers start at 0 again.
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.TableSize(), size);
    EXPECT_EQ(map.TouchedSlots(), 0);
    EXPECT_TRUE(InOrder(map).empty());
    map.Add(3, 3);
    EXPECT_EQ(map.SlotOf(3), 0);

    // Reset takes a table size, not a capacity: 20 gives exactly 20 slots and threshold 18,
    // whereas capacity 10 in the constructor gives 12 slots. A size of 0 is raised to 1.
    map.Reset(0);
    EXPECT_EQ(map.TableSize(), 1);
    EXPECT_EQ(map.Threshold(), 1);
    map.Reset(20);
    EXPECT_EQ(map.TableSize(), 20);
    EXPECT_EQ(map.Threshold(), 18);
    EXPECT_EQ(map.Count(), 0);
}

TEST(Map, EnumeratorChecks) {
    StringMap map;
    map.Add("a", 1);
    // There are two kinds of access: Current hands out the pair last taken without a check, while
    // CurrentKey, CurrentValue and GetEntry demand a valid position.
    auto enumerator = map.GetEnumerator();
    ExpectError<engine::InvalidOperationError>([&] { enumerator.CurrentKey(); }, "Current is not valid");
    EXPECT_EQ(enumerator.Current().first, "");  // unchecked: the empty pair
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.CurrentKey(), "a");
    EXPECT_EQ(enumerator.CurrentValue(), 1);
    EXPECT_EQ(std::any_cast<StringMap::Pair>(enumerator.UntypedCurrent()), (StringMap::Pair{"a", 1}));
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_FALSE(enumerator.MoveNext());
    ExpectError<engine::InvalidOperationError>([&] { enumerator.GetEntry(); }, "Current is not valid");
    EXPECT_EQ(enumerator.Current().first, "a");  // the last pair stays
    enumerator.Reset();
    EXPECT_TRUE(enumerator.MoveNext());

    // The enumerator stands on an entry here, so the next two failures come from the changed
    // generation alone. After Dispose the disposal error takes precedence, although the map is
    // still out of step.
    map.Remove("a");
    ExpectError<engine::InvalidOperationError>([&] { enumerator.Reset(); }, "out of sync");
    ExpectError<engine::InvalidOperationError>([&] { enumerator.CurrentValue(); }, "out of sync");
    enumerator.Dispose();
    EXPECT_THROW(enumerator.MoveNext(), engine::ObjectDisposedError);
}

TEST(Map, EnumeratorsKeepThePairTakenAtTheirLastStep) {
    // Each change after the step: a new value, a removal, and a removal whose slot a new entry then takes.
    struct Case {
        const char* change;
        void (*apply)(StringMap&);
        StringMap::Pair liveSlot0;  // what the slot holds afterwards, as the cursor sees it
    };
    const Case cases[] = {
        {"set", [](StringMap& m) { m.Set("a", 10); }, {"a", 10}},
        {"remove", [](StringMap& m) { m.Remove("a"); }, {"", 0}},
        {"reuse",
         [](StringMap& m) {
             m.Remove("a");
             m.Add("z", 26);
         },
         {"z", 26}},
    };
    for (const Case& c : cases) {
        StringMap map;
        map.Add("a", 1);
        map.Add("b", 2);
        // Three enumerators and the map's own cursor stand on slot 0 before the change. The
        // enumerators hold a copy of what they read, the cursor reads the slot itself, so only the
        // cursor sees the new content.
        auto pairs = map.GetEnumerator();
        auto keys = map.Keys().GetEnumerator();
        auto values = map.Values().GetEnumerator();
        ASSERT_TRUE(pairs.MoveNext() && keys.MoveNext() && values.MoveNext());
        map.Begin();
        ASSERT_TRUE(map.Next());
        c.apply(map);
        EXPECT_EQ(pairs.Current(), (StringMap::Pair{"a", 1})) << c.change;
        EXPECT_EQ(keys.Current(), "a") << c.change;
        EXPECT_EQ(values.Current(), 1) << c.change;
        EXPECT_EQ((StringMap::Pair{map.Key(), map.Value()}), c.liveSlot0) << c.change;
        ExpectError<engine::InvalidOperationError>([&] { pairs.CurrentKey(); }, "out of sync");
    }
}

TEST(Map, EnumeratorSurvivesGrowthOfAReadOnlyWalk) {
    // Capacity 0 gives a single slot, so the second Add is certain to grow the table while the
    // enumerator is in use.
    IntMap map(0);
    map.Add(1, 1);
    auto enumerator = map.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    map.Add(2, 2);  // grows: the walk is out of sync, but reading its last pair is safe
    EXPECT_EQ(enumerator.Current().first, 1);
    EXPECT_THROW(enumerator.MoveNext(), engine::InvalidOperationError);
}

TEST(Map, KeyAndValueViews) {
    StringMap map;
    map.Add("x", 1);
    map.Add("y", 2);
    const auto keys = map.Keys();
    const auto values = map.Values();
    map.Add("z", 3);  // live views
    EXPECT_EQ(keys.Count(), 3);
    EXPECT_TRUE(keys.Contains("z"));
    EXPECT_TRUE(values.Contains(3));
    EXPECT_FALSE(values.Contains(4));
    std::vector<std::string> seen;
    for (const std::string& key : keys) {
        seen.push_back(key);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z"}));
    // Four places for three values: copying from index 1 must leave the -1 at index 0 alone.
    std::vector<int> copied(4, -1);
    values.CopyTo(&copied, 1);
    EXPECT_EQ(copied, (std::vector<int>{-1, 1, 2, 3}));

    auto keyWalk = keys.GetEnumerator();
    EXPECT_THROW(keyWalk.UntypedCurrent(), engine::InvalidOperationError);
    ASSERT_TRUE(keyWalk.MoveNext());
    EXPECT_EQ(keyWalk.Current(), "x");
    EXPECT_EQ(std::any_cast<std::string>(keyWalk.UntypedCurrent()), "x");

    // The views offer changing calls, but these throw without touching the map; the final Count of
    // 3 confirms it.
    auto mutableKeys = map.Keys();
    ExpectError<engine::NotSupportedError>([&] { mutableKeys.Add("w"); }, "this is a read-only collection");
    ExpectError<engine::NotSupportedError>([&] { mutableKeys.Remove("x"); },
                                           "this is a read-only collection");
    ExpectError<engine::NotSupportedError>([&] { map.Values().Clear(); }, "this is a read-only collection");
    EXPECT_TRUE(keys.IsReadOnly());
    EXPECT_EQ(keys.SyncRoot(), map.SyncRoot());
    EXPECT_EQ(map.Count(), 3);
}

TEST(Map, CopyToChecks) {
    IntMap map;
    map.Add(1, 10);
    map.Add(2, 20);
    using Pairs = std::vector<IntMap::Pair>;
    // Three places for two pairs: index 4 lies past the end and fails as an index, while index 2
    // is valid but leaves room for one pair, so it fails for lack of space.
    Pairs small(3);
    ExpectError<engine::ArgumentNullError>([&] { map.CopyTo(static_cast<Pairs*>(nullptr), 0); },
                                           "Value cannot be null. (Parameter 'array')", "array");
    ExpectError<engine::ArgumentOutOfRangeError>(
        [&] { map.CopyTo(&small, -1); },
        "Specified argument was out of the range of valid values. (Parameter 'index')", "index");
    ExpectError<engine::ArgumentError>([&] { map.CopyTo(&small, 4); },
                                       "index larger than largest valid index of array");
    ExpectError<engine::ArgumentError>([&] { map.CopyTo(&small, 2); },
                                       "Destination array cannot hold the requested elements!");
    std::vector<int> keys(1);
    ExpectError<engine::ArgumentError>([&] { map.Keys().CopyTo(&keys, 0); },
                                       "Destination array cannot hold the requested elements!");
    map.CopyTo(&small, 1);
    EXPECT_EQ(small, (Pairs{{0, 0}, {1, 10}, {2, 20}}));

    IntMap empty;
    Pairs none;
    empty.CopyTo(&none, 0);  // index equal to the length is fine for an empty map
    Pairs one(1);
    empty.CopyTo(&one, 1);

    CollectionDebuggerView<IntMap> view(map);
    EXPECT_EQ(view.Items(), (Pairs{{1, 10}, {2, 20}}));
}

TEST(Map, PairOperations) {
    IntMap map;
    map.Add(IntMap::Pair{1, 10});
    EXPECT_TRUE(map.Contains(IntMap::Pair{1, 10}));
    EXPECT_FALSE(map.Contains(IntMap::Pair{1, 11}));
    // A pair is removed if key and value both match, so the wrong value 11 leaves key 1 in place
    // for the next call.
    EXPECT_FALSE(map.Remove(IntMap::Pair{1, 11}));
    EXPECT_TRUE(map.Remove(IntMap::Pair{1, 10}));
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.IsReadOnly());
}

// Hash codes and equality that ignore letter case, given as a comparer object.
class CaseInsensitive final : public EqualityComparer<std::string> {
  public:
    static std::string Lower(std::string text) {
        for (char& ch : text) {
            // std::tolower needs a value that fits unsigned char, and plain char may be negative,
            // hence the cast.
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        return text;
    }
    // Hashes the lowered text, so that strings which Equals treats as equal get equal codes;
    // otherwise a lookup could miss its entry. FoldHash turns the std::size_t into the 32-bit
    // code.
    std::int32_t GetHashCode(const std::string& value) const override {
        return FoldHash(std::hash<std::string>()(Lower(value)));
    }
    bool Equals(const std::string& stored, const std::string& sought) const override {
        return Lower(stored) == Lower(sought);
    }
};

TEST(Map, ComparerObjectsAndCppHashEqualPairs) {
    const auto comparer = std::make_shared<const CaseInsensitive>();
    StringMap map(comparer);
    map.Add("Key", 1);
    EXPECT_TRUE(map.ContainsKey("KEY"));
    map.Set("kEy", 2);
    EXPECT_EQ(InOrder(map), (std::vector<StringMap::Pair>{{"Key", 2}}));  // the stored key stays
    EXPECT_EQ(map.GetComparer(), comparer);

    struct LowerHash {
        std::size_t operator()(const std::string& s) const {
            return std::hash<std::string>()(CaseInsensitive::Lower(s));
        }
    };
    struct LowerEqual {
        bool operator()(const std::string& a, const std::string& b) const {
            return CaseInsensitive::Lower(a) == CaseInsensitive::Lower(b);
        }
    };
    Map<std::string, int, LowerHash, LowerEqual> native;
    native.Add("Abc", 1);
    EXPECT_EQ(native.Get("aBC"), 1);
    // A map built on C++ hash and equality types also exposes them as a comparer, which must give
    // equal codes to keys that differ in case alone.
    EXPECT_NE(native.GetComparer(), nullptr);
    EXPECT_EQ(native.GetComparer()->GetHashCode("ABC"), native.GetComparer()->GetHashCode("abc"));
}

TEST(Map, RangeForWritesValuesInPlace) {
    IntMap map;
    for (int i = 0; i < 5; ++i) {
        map.Add(i, i);
    }
    // The bindings are declared without a reference, yet the writes reach the map, because the
    // iterator yields something that refers to the stored value instead of a copy.
    for (auto [key, value] : map) {
        value = key * 100;
    }
    EXPECT_EQ(map.Get(3), 300);
}

// Random operations against std::unordered_map; the order of iteration is checked against the slot rule (a
// removed slot is reused last-removed-first). Under two hashes: keys that share one of three hashes (long
// chains of equal hashes), and keys of distinct hashes that share buckets.
struct FewHashes {
    std::size_t operator()(int key) const { return static_cast<std::size_t>(key % 3); }
};
struct SpreadHashes {
    // The multiplier is odd, so distinct keys cannot get the same product even where std::size_t
    // wraps around.
    std::size_t operator()(int key) const { return static_cast<std::size_t>(key) * 2654435761u; }
};

// Runs the same 20000 operations on the map and on two models: an unordered_map for the contents,
// and slotKeys with the stack freeSlots for the slot each key must hold. Keys run from 0 to 199,
// so -1 can mark a free slot, and the fixed seed makes a failure repeatable.
template <class Hash>
void ExpectAgreementWithAReference() {
    Map<int, int, Hash> map;
    std::unordered_map<int, int> reference;
    std::vector<int> slotKeys;  // key per slot, -1 when free
    std::vector<int> freeSlots;
    std::mt19937 random(42);
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(random() % 200);
        const int op = static_cast<int>(random() % 3);
        if (op == 0) {
            // Must be read before the assignment below inserts the key. A new key takes the most
            // recently freed slot, or the next fresh one if none is free.
            const bool present = reference.count(key) != 0;
            map.Set(key, step);
            reference[key] = step;
            if (!present) {
                int slot;
                if (!freeSlots.empty()) {
                    slot = freeSlots.back();
                    freeSlots.pop_back();
                    slotKeys[static_cast<std::size_t>(slot)] = key;
                } else {
                    slot = static_cast<int>(slotKeys.size());
                    slotKeys.push_back(key);
                }
                ASSERT_EQ(map.SlotOf(key), slot);
            }
        } else if (op == 1) {
            // Asked before Remove, since the key has no slot afterwards; NO_SLOT means the key was
            // absent and nothing is freed.
            const int slot = map.SlotOf(key);
            ASSERT_EQ(map.Remove(key), reference.erase(key) == 1);
            if (slot != IntMap::NO_SLOT) {
                slotKeys[static_cast<std::size_t>(slot)] = -1;
                freeSlots.push_back(slot);
            }
        } else {
            const int* value = map.Find(key);
            const auto found = reference.find(key);
            ASSERT_EQ(value != nullptr, found != reference.end());
            if (value != nullptr) {
                ASSERT_EQ(*value, found->second);
            }
        }
        ASSERT_EQ(map.Count(), static_cast<int>(reference.size()));
    }
    std::vector<int> expectedOrder;
    for (int key : slotKeys) {
        if (key != -1) {
            expectedOrder.push_back(key);
        }
    }
    std::vector<int> order;
    for (const auto& [key, value] : map) {
        order.push_back(key);
    }
    EXPECT_EQ(order, expectedOrder);
}

TEST(Map, AgreesWithAReferenceUnderRandomOperations) {
    ExpectAgreementWithAReference<FewHashes>();
    ExpectAgreementWithAReference<SpreadHashes>();
}

// Batches of keys that share one hash, added and removed again, leave their full stretches of the table
// marked as removed, until the table has to be reorganised without growing; the entries that stay through it
// keep their values, slots and order.
TEST(Map, EntriesSurviveReorganisingATableWornByRemovals) {
    // Integer division truncates towards zero, so -1 to -40 give 0, while 1000 to 1299 give 1:
    // each batch shares one hash, different from that of the kept keys.
    struct HashPerThousand {
        std::size_t operator()(int key) const { return static_cast<std::size_t>(key / 1000); }
    };
    // Capacity 400 covers the peak of 40 kept and 300 temporary entries, so the count alone never
    // calls for growth, though 12040 keys pass through in all.
    Map<int, std::string, HashPerThousand> map(400);
    const std::int32_t tableSize = map.TableSize();
    // Ordered by slot because iteration is: -1 gets slot 0, batch 1 fills slots 1 to 300, and -2
    // then takes slot 300, the last one freed.
    std::map<std::int32_t, std::pair<int, std::string>> keptBySlot;
    for (int batch = 1; batch <= 40; ++batch) {
        const int keptKey = -batch;  // hash 0, like every key down to -999
        map.Add(keptKey, "kept " + std::to_string(batch));
        keptBySlot[map.SlotOf(keptKey)] = {keptKey, "kept " + std::to_string(batch)};
        for (int i = 0; i < 300; ++i) {
            map.Add(batch * 1000 + i, std::to_string(i));
        }
        ASSERT_EQ(map.Get(batch * 1000 + 299), "299");
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(map.Remove(batch * 1000 + i));
        }
    }
    EXPECT_EQ(map.TableSize(), tableSize);
    ASSERT_EQ(map.Count(), 40);
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& [slot, pair] : keptBySlot) {
        EXPECT_EQ(map.SlotOf(pair.first), slot);
        EXPECT_EQ(map.Get(pair.first), pair.second);
        expected.push_back(pair);
    }
    EXPECT_FALSE(map.ContainsKey(40 * 1000));
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [key, value] : map) {
        order.emplace_back(key, value);
    }
    EXPECT_EQ(order, expected);
}

// Growth hashes every key again, so keys whose hash changed since they were added are found by the new
// hash afterwards.
TEST(Map, GrowthPlacesKeysByTheirHashOfThatTime) {
    static int salt = 0;
    struct SaltedHash {
        std::size_t operator()(int key) const { return static_cast<std::size_t>(key + salt) * 2654435761u; }
    };
    salt = 0;
    Map<int, int, SaltedHash> map;
    for (int key = 0; key < 9; ++key) {
        map.Add(key, key * 10);
    }
    // From here the nine stored keys hash differently, so finding them is not assured until the
    // table is rebuilt. With a threshold of 10, key 100 still fits and key 101 causes the growth.
    salt = 1000;
    const std::int32_t tableSize = map.TableSize();
    int added = 100;
    while (map.TableSize() == tableSize) {
        map.Add(added, added * 10);
        ++added;
    }
    for (int key = 0; key < 9; ++key) {
        EXPECT_EQ(map.Get(key), key * 10);
        // Growth places the keys anew by hash, yet their slot numbers, and with them the iteration
        // order, stay the same.
        EXPECT_EQ(map.SlotOf(key), key);
    }
    EXPECT_EQ(map.Get(added - 1), (added - 1) * 10);
}

TEST(Map, SerializationRoundTrip) {
    StringMap map;
    map.Add("a", 1);
    map.Add("b", 2);
    map.Add("c", 3);
    map.Remove("a");
    ExpectError<engine::ArgumentNullError>([&] { map.GetObjectData(nullptr, {}); },
                                           "Value cannot be null. (Parameter 'info')", "info");
    auto info = std::make_shared<SerializationInfo>();
    map.GetObjectData(info.get(), {});
    std::vector<std::string> names;
    for (const auto& [name, value] : *info) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
    // Three additions and one removal make four changes, and that generation is what gets stored
    // as Version.
    EXPECT_EQ(std::any_cast<std::int32_t>(*info->Find("Version")), 4);
    EXPECT_EQ(std::any_cast<std::int32_t>(*info->Find("HashSize")), 12);
    EXPECT_EQ(std::any_cast<std::vector<StringMap::Pair>>(*info->Find("KeyValuePairs")),
              (std::vector<StringMap::Pair>{{"b", 2}, {"c", 3}}));

    // Construction alone restores no entries; they arrive with OnDeserialization, so Count is 0 in
    // between.
    StringMap restored(info, StreamingContext{});
    EXPECT_EQ(restored.Count(), 0);
    restored.OnDeserialization(nullptr);
    EXPECT_EQ(InOrder(restored), (std::vector<StringMap::Pair>{{"b", 2}, {"c", 3}}));
    // The stored 4, one for each of the two pairs added, and one more for the restoring.
    EXPECT_EQ(restored.Generation(), 4 + 2 + 1);
    EXPECT_EQ(restored.TableSize(), 12);
    restored.OnDeserialization(nullptr);  // already done: nothing happens
    EXPECT_EQ(restored.Generation(), 7);
}

TEST(Map, DeserializationReadsMembersInAnyOrderAndKeepsTheMinimumSize) {
    auto info = std::make_shared<SerializationInfo>();
    info->AddValue("KeyValuePairs", std::vector<IntMap::Pair>{{5, 50}});
    info->AddValue("HashSize", std::int32_t{3});
    info->AddValue("Comparer", IntMap::Comparer());
    info->AddValue("Version", std::int32_t{9});
    IntMap map(info, StreamingContext{});
    map.OnDeserialization(nullptr);
    // The stored size of 3 is raised to 10, while the 12 of the previous test was kept. The
    // generation is the stored 9, plus one pair, plus one.
    EXPECT_EQ(map.TableSize(), 10);
    EXPECT_EQ(map.Get(5), 50);
    EXPECT_EQ(map.Generation(), 11);
    EXPECT_NE(map.GetComparer(), nullptr);

    auto broken = std::make_shared<SerializationInfo>();
    // Text where a number belongs: construction accepts it, and the error comes from
    // OnDeserialization, when the value is read.
    broken->AddValue("HashSize", std::string("large"));
    IntMap bad(broken, StreamingContext{});
    EXPECT_THROW(bad.OnDeserialization(nullptr), engine::InvalidCastError);
}

}  // namespace
}  // namespace orvane
