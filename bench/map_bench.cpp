// Map against std::unordered_map and absl::flat_hash_map on the same keys: insert, lookup hit and miss,
// remove, and iteration (Map three ways: enumerator, range-for, cursor). Prints time ratios at the end and
// the heap allocations per operation of every case.
#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "framework/map.h"

namespace {

using Int64Keys = std::vector<std::int64_t>;
using StringKeys = std::vector<std::string>;

// All three lists come from one MakeKeys call and have the same length n, so the hit and miss
// cases do the same number of probes.
template <class Key>
struct KeySet {
    std::vector<Key> present;   // insertion order
    std::vector<Key> shuffled;  // the same keys in look-up order
    std::vector<Key> absent;
};

// Shifting right by one clears the top bit before the cast, so every key lies between 0 and 2^63 -
// 1 and none is negative.
std::int64_t MakeInt64(std::uint64_t bits) {
    return static_cast<std::int64_t>(bits >> 1);
}
// Gives "item_7" for 7. A random 64-bit number usually has 19 or 20 digits, so most keys are 24 or
// 25 characters, too long for the inline buffer of the common standard libraries. Copying such a
// key into a container therefore usually costs a heap allocation, which shows in allocs/op.
std::string MakeString(std::uint64_t bits) {
    return "item_" + std::to_string(bits);
}

// Draws two random numbers per step, one for each list, and turns them into keys with `make`.
// Repeated draws are not filtered out.
template <class Key, class Make>
KeySet<Key> MakeKeys(std::size_t n, Make make) {
    // Seeding with n repeats the same number sequence on each run, so the containers compared at
    // one size get the same keys.
    std::mt19937_64 random(n);
    KeySet<Key> keys;
    for (std::size_t i = 0; i < n; ++i) {
        keys.present.push_back(make(random() | 1));  // odd bits: present
        keys.absent.push_back(make(random() & ~std::uint64_t{1}));
    }
    // The copy is shuffled so that look-ups and removals don't follow insertion order, which could
    // favour a container that stores neighbours together.
    keys.shuffled = keys.present;
    std::shuffle(keys.shuffled.begin(), keys.shuffled.end(), random);
    return keys;
}

// Declared without a general body: only the key types specialised below can be used, and another
// one fails at link time.
template <class Key>
const KeySet<Key>& Keys(std::size_t n);

// Builds the key set for n on the first request and returns the stored one afterwards. The cases
// call it before their timed loop, so generating keys is not measured.
template <>
const KeySet<std::int64_t>& Keys(std::size_t n) {
    // std::map never moves its nodes, so a reference handed out for one size stays valid when
    // another size is added.
    static std::map<std::size_t, KeySet<std::int64_t>> cache;
    auto found = cache.find(n);
    return found != cache.end() ? found->second
                                : cache.emplace(n, MakeKeys<std::int64_t>(n, MakeInt64)).first->second;
}

// Same caching as for the integer keys, with a separate cache.
template <>
const KeySet<std::string>& Keys(std::size_t n) {
    static std::map<std::size_t, KeySet<std::string>> cache;
    auto found = cache.find(n);
    return found != cache.end() ? found->second
                                : cache.emplace(n, MakeKeys<std::string>(n, MakeString)).first->second;
}

// One interface over the three containers, so each case is written once.
template <class Key>
struct OrvaneMap {
    using Container = orvane::Map<Key, std::int64_t>;
    // The three adapters share these signatures: Insert stores a value under a key, Find returns a
    // pointer to the value or null, and Erase drops the key.
    static void Insert(Container& map, const Key& key, std::int64_t value) { map.Set(key, value); }
    static const std::int64_t* Find(const Container& map, const Key& key) { return map.Find(key); }
    static void Erase(Container& map, const Key& key) { map.Remove(key); }
};

template <class Key>
struct StdMap {
    using Container = std::unordered_map<Key, std::int64_t>;
    // operator[] first creates a zero value for a new key and then assigns it. A repeated key
    // keeps one entry and takes the later value.
    static void Insert(Container& map, const Key& key, std::int64_t value) { map[key] = value; }
    static const std::int64_t* Find(const Container& map, const Key& key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }
    static void Erase(Container& map, const Key& key) { map.erase(key); }
};

template <class Key>
struct AbslMap {
    using Container = absl::flat_hash_map<Key, std::int64_t>;
    static void Insert(Container& map, const Key& key, std::int64_t value) { map[key] = value; }
    static const std::int64_t* Find(const Container& map, const Key& key) {
        auto found = map.find(key);
        // The pointer goes into the table's own storage, so it must be used before an insertion
        // can rehash the table. Lookup reads it at once.
        return found == map.end() ? nullptr : &found->second;
    }
    static void Erase(Container& map, const Key& key) { map.erase(key); }
};

// Inserts the present keys with values 0, 1, 2 and so on. Nothing is reserved beforehand, so the
// cost of growing the table is part of what Insert measures.
template <class Impl, class Key>
typename Impl::Container Filled(const KeySet<Key>& keys) {
    typename Impl::Container map;
    std::int64_t value = 0;
    for (const Key& key : keys.present) {
        Impl::Insert(map, key, value++);
    }
    return map;
}

// Call it straight after the measured loop, since it reads the counter itself: 500 new allocations
// over 1000 operations give 0.5. The reading comes before the counters entry is made, so that
// entry's own allocation is left out.
void CountAllocations(benchmark::State& state, std::uint64_t allocationsBefore, std::size_t operations) {
    const double perOperation = static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                                static_cast<double>(std::max<std::size_t>(operations, 1));
    state.counters["allocs/op"] = perOperation;
    state.SetItemsProcessed(static_cast<std::int64_t>(operations));
}

// Times building a whole map from empty. Allocations are summed around Filled alone, so tearing
// the map down adds nothing to them.
template <class Impl, class Key>
void Insert(benchmark::State& state) {
    const auto& keys = Keys<Key>(static_cast<std::size_t>(state.range(0)));
    std::uint64_t allocations = 0;
    std::size_t operations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        auto map = Filled<Impl>(keys);
        allocations += bench::AllocationCount() - before;
        operations += keys.present.size();
        benchmark::DoNotOptimize(map);
        // The map is moved into a local that dies at its closing brace while the clock is stopped.
        // Left alone, it would be destroyed at the end of the loop body, after timing resumes.
        state.PauseTiming();
        { auto gone = std::move(map); }
        state.ResumeTiming();
    }
    state.counters["allocs/op"] = static_cast<double>(allocations) / static_cast<double>(operations);
    state.SetItemsProcessed(static_cast<std::int64_t>(operations));
}

template <class Impl, class Key, bool Hit>
void Lookup(benchmark::State& state) {
    const auto& keys = Keys<Key>(static_cast<std::size_t>(state.range(0)));
    const auto map = Filled<Impl>(keys);
    const auto& probes = Hit ? keys.shuffled : keys.absent;
    // Read after the map is filled, so only allocations made from here on count.
    const std::uint64_t before = bench::AllocationCount();
    std::size_t operations = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Key& key : probes) {
            const std::int64_t* value = Impl::Find(map, key);
            // Each result feeds the sum, so the compiler can't drop the look-ups. With 1000
            // distinct keys a hit pass adds 0 to 999, which is 499500; a probe that finds nothing
            // adds 1.
            sum += value == nullptr ? 1 : *value;
        }
        benchmark::DoNotOptimize(sum);
        operations += probes.size();
    }
    CountAllocations(state, before, operations);
}

template <class Impl, class Key>
void Remove(benchmark::State& state) {
    const auto& keys = Keys<Key>(static_cast<std::size_t>(state.range(0)));
    std::uint64_t allocations = 0;
    std::size_t operations = 0;
    for (auto _ : state) {
        // Erasing empties the map, so every iteration needs a fresh one, filled off the clock and
        // before the allocation counter is read.
        state.PauseTiming();
        auto map = Filled<Impl>(keys);
        const std::uint64_t before = bench::AllocationCount();
        state.ResumeTiming();
        for (const Key& key : keys.shuffled) {
            Impl::Erase(map, key);
        }
        // Stops the clock before the bookkeeping and the destruction of the emptied container,
        // which may still hold its table.
        state.PauseTiming();
        allocations += bench::AllocationCount() - before;
        operations += keys.shuffled.size();
        { auto gone = std::move(map); }
        state.ResumeTiming();
    }
    state.counters["allocs/op"] = static_cast<double>(allocations) / static_cast<double>(operations);
    state.SetItemsProcessed(static_cast<std::int64_t>(operations));
}

enum class Walk { RangeFor, Enumerator, Cursor };

template <class Impl, class Key, Walk How>
void Iterate(benchmark::State& state) {
    const auto& keys = Keys<Key>(static_cast<std::size_t>(state.range(0)));
    auto map = Filled<Impl>(keys);
    const std::uint64_t before = bench::AllocationCount();
    std::size_t operations = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        // `if constexpr` drops the branches not chosen, so the std and absl containers compile
        // here without having GetEnumerator or the cursor methods.
        if constexpr (How == Walk::RangeFor) {
            for (const auto& [key, value] : map) {
                sum += value;
            }
        } else if constexpr (How == Walk::Enumerator) {
            // The enumerator starts before the first element: MoveNext must return true before
            // Current is read.
            auto enumerator = map.GetEnumerator();
            while (enumerator.MoveNext()) {
                sum += enumerator.Current().second;
            }
        } else {
            // The cursor is driven through the map itself, so the map can't be const. Begin
            // restarts the walk for each iteration, and Next must succeed before Value is read.
            map.Begin();
            while (map.Next()) {
                sum += map.Value();
            }
        }
        benchmark::DoNotOptimize(sum);
        operations += keys.present.size();
    }
    CountAllocations(state, before, operations);
}

constexpr std::int64_t kSizes[] = {1000, 100000, 1000000};

// Names are built as "Insert/Map" plus "/int64", and the library appends the size, giving
// "Insert/Map/int64/1000". RatioReporter pairs a case with its peers by the part after the
// container, here "int64/1000", so all of them need the same key name and sizes.
template <class Key>
void RegisterFor(const std::string& keyName) {
    const auto add = [&](const std::string& name, void (*run)(benchmark::State&)) {
        auto* bench = benchmark::RegisterBenchmark((name + "/" + keyName).c_str(), run);
        for (std::int64_t size : kSizes) {
            bench->Arg(size);
        }
        // The time shown is for one iteration, a pass over all n keys, not for a single key.
        bench->Unit(benchmark::kNanosecond);
    };
    add("Insert/Map", Insert<OrvaneMap<Key>, Key>);
    add("Insert/std", Insert<StdMap<Key>, Key>);
    add("Insert/absl", Insert<AbslMap<Key>, Key>);
    add("LookupHit/Map", Lookup<OrvaneMap<Key>, Key, true>);
    add("LookupHit/std", Lookup<StdMap<Key>, Key, true>);
    add("LookupHit/absl", Lookup<AbslMap<Key>, Key, true>);
    add("LookupMiss/Map", Lookup<OrvaneMap<Key>, Key, false>);
    add("LookupMiss/std", Lookup<StdMap<Key>, Key, false>);
    add("LookupMiss/absl", Lookup<AbslMap<Key>, Key, false>);
    add("Remove/Map", Remove<OrvaneMap<Key>, Key>);
    add("Remove/std", Remove<StdMap<Key>, Key>);
    add("Remove/absl", Remove<AbslMap<Key>, Key>);
    add("Iterate/MapRangeFor", Iterate<OrvaneMap<Key>, Key, Walk::RangeFor>);
    add("Iterate/MapEnumerator", Iterate<OrvaneMap<Key>, Key, Walk::Enumerator>);
    add("Iterate/MapCursor", Iterate<OrvaneMap<Key>, Key, Walk::Cursor>);
    add("Iterate/std", Iterate<StdMap<Key>, Key, Walk::RangeFor>);
    add("Iterate/absl", Iterate<AbslMap<Key>, Key, Walk::RangeFor>);
}

}  // namespace

// Cases must be registered before the run starts, and the ratios printed after it, because the
// reporter collects times while the benchmarks run.
int main(int argc, char** argv) {
    RegisterFor<std::int64_t>("int64");
    RegisterFor<std::string>("string");
    benchmark::Initialize(&argc, argv);
    // The first name in each row is the subject and the rest are its peers. The three ways of
    // walking Map are each set against the same two peers.
    bench::RatioReporter reporter({
        {"Insert/Map", "Insert/std", "Insert/absl"},
        {"LookupHit/Map", "LookupHit/std", "LookupHit/absl"},
        {"LookupMiss/Map", "LookupMiss/std", "LookupMiss/absl"},
        {"Remove/Map", "Remove/std", "Remove/absl"},
        {"Iterate/MapRangeFor", "Iterate/std", "Iterate/absl"},
        {"Iterate/MapEnumerator", "Iterate/std", "Iterate/absl"},
        {"Iterate/MapCursor", "Iterate/std", "Iterate/absl"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
