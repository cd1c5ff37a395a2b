#pragma once

// The map itself; include framework/map.h, which also brings its enumerators, views and serialization.

#include <algorithm>
#include <any>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/errors.h"
#include "framework/dictionary_entry.h"
#include "framework/equality_comparer.h"
#include "framework/hash_prime_numbers.h"
#include "framework/nullable.h"
#include "framework/serialization_info.h"
#include "framework/type_name.h"
#include "framework/untyped_array.h"
#include "framework/untyped_dictionary.h"

namespace orvane {

// A hash map whose entries live in numbered slots. Every walk visits the occupied slots in ascending order,
// and which slot an entry gets depends only on the order of insertions and removals, never on hash values:
// the order of iteration is the same on every device. A built-in cursor (Begin, Next, Key, Value) walks
// without an enumerator object and without a modification check, so entries may be removed during the walk.
//
// Keys are hashed and compared either by the C++ pair Hash/KeyEqual or by an EqualityComparer object given at
// construction. Enumerators and views refer to the map and must not outlive it.
template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class Map : public UntypedDictionary {
  public:
    static constexpr std::int32_t INITIAL_SIZE = 10;
    static constexpr float DEFAULT_LOAD_FACTOR = 0.9f;
    static constexpr std::int32_t NO_SLOT = -1;
    static constexpr std::int32_t HASH_FLAG = std::numeric_limits<std::int32_t>::min();

    using Pair = std::pair<TKey, TValue>;
    using Comparer = EqualityComparerPtr<TKey>;

    class Enumerator;
    class ShimEnumerator;
    struct Transform;
    template <class Pick>
    class View;
    struct PickKey;
    struct PickValue;
    using KeyCollection = View<PickKey>;
    using ValueCollection = View<PickValue>;
    template <class Deref>
    class SlotIterator;

    // ---- construction ----

    Map() : Map(INITIAL_SIZE, Comparer()) {}
    explicit Map(Comparer comparer) : Map(INITIAL_SIZE, std::move(comparer)) {}
    explicit Map(std::int32_t capacity) : Map(capacity, Comparer()) {}
    Map(std::int32_t capacity, Comparer comparer) { Init(capacity, std::move(comparer)); }
    Map(std::int32_t capacity, Hash hash, KeyEqual equal) : hash_(std::move(hash)), equal_(std::move(equal)) {
        Init(capacity, Comparer());
    }

    // Copies every pair of another dictionary (anything iterable as key/value pairs), in its order.
    template <class Source>
    explicit Map(const Source* mapContainer, Comparer comparer = Comparer()) {
        if (mapContainer == nullptr) {
            throw engine::ArgumentNullError("mapContainer");
        }
        Init(static_cast<std::int32_t>(std::size(*mapContainer)), std::move(comparer));
        for (const auto& [key, value] : *mapContainer) {
            Add(key, value);
        }
    }

    Map(const std::vector<TKey>& keyList, const std::vector<TValue>& valList) {
        if (keyList.size() != valList.size()) {
            throw engine::Error("Key of the number not equal to value of the number");
        }
        Init(static_cast<std::int32_t>(keyList.size()), Comparer());
        for (std::size_t i = 0; i < keyList.size(); ++i) {
            Add(keyList[i], valList[i]);
        }
    }

    // Holds serialized data until OnDeserialization rebuilds the map from it; until then the map is empty.
    Map(std::shared_ptr<const SerializationInfo> info, StreamingContext context);

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    Map(Map&&) noexcept = default;
    Map& operator=(Map&&) noexcept = default;
    ~Map() override = default;

    // ---- typed dictionary ----

    std::int32_t Count() const override { return count_; }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    bool empty() const { return count_ == 0; }

    // The value for key; a missing key fails with a key-not-found error.
    const TValue& Get(const TKey& key) const {
        const Entry* entry = FindEntry(key);
        if (entry == nullptr) {
            throw engine::KeyNotFoundError();
        }
        return entry->value;
    }

    // Inserts, or replaces the value of an existing key (the stored key object stays).
    void Set(TKey key, TValue value) { Insert(std::move(key), std::move(value), false); }

    void Add(TKey key, TValue value) { Insert(std::move(key), std::move(value), true); }

    bool Remove(const TKey& key) {
        RequireKey(key);
        const std::int32_t position = FindPosition(HashOf(key) | HASH_FLAG, key);
        if (position == kNoPosition) {
            return false;
        }
        const std::int32_t slot = entrySlots_[position];
        EraseLane(position);
        slots_[slot] = SlotRef{kNoPosition, emptySlot_};
        emptySlot_ = slot;
        entries_[position].key = TKey();
        entries_[position].value = TValue();
        --count_;
        BumpGeneration();
        return true;
    }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) != nullptr; }

    // Compares with TValue's own equality, never with the key comparer.
    bool ContainsValue(const TValue& value) const {
        for (std::int32_t slot = 0; slot < touchedSlots_; ++slot) {
            if (IsOccupied(slot) && EntryOf(slot).value == value) {
                return true;
            }
        }
        return false;
    }

    // On a miss value becomes the default value.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const Entry* entry = FindEntry(key);
        if (entry == nullptr) {
            value = TValue();
            return false;
        }
        value = entry->value;
        return true;
    }

    // The stored value for key, or nullptr: a look-up that copies nothing.
    const TValue* Find(const TKey& key) const {
        const Entry* entry = FindEntry(key);
        return entry == nullptr ? nullptr : &entry->value;
    }

    // Removes everything and keeps the table size.
    void Clear() {
        count_ = 0;
        ForEachOccupied([&](std::int32_t slot) { entries_[slots_[slot].position] = Entry(); });
        ClearIndex();
        // Slots beyond touchedSlots_ have never been used since the table was made and are still empty.
        std::fill_n(slots_.get(), touchedSlots_, SlotRef());
        touchedSlots_ = 0;
        emptySlot_ = NO_SLOT;
        BumpGeneration();
    }

    // Clear(), then a fresh table of size slots (0 is taken as 1).
    void Reset(std::int32_t size) {
        if (size < 0) {
            throw engine::ArgumentOutOfRangeError("size");
        }
        Clear();
        InitArrays(size == 0 ? 1 : size);
    }

    const Comparer& GetComparer() const { return hcp_; }

    KeyCollection Keys() const { return KeyCollection(*this); }
    ValueCollection Values() const { return ValueCollection(*this); }
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    // ---- pairs ----

    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Contains(const Pair& pair) const {
        const TValue* value = Find(pair.first);
        return value != nullptr && *value == pair.second;
    }

    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }

    bool IsReadOnly() const override { return false; }

    void CopyTo(std::span<Pair> array, std::int32_t index) const {
        CopyToCheck(false, array.size(), index);
        ForEachOccupied(
            [&](std::int32_t slot) { array[index++] = Pair(EntryOf(slot).key, EntryOf(slot).value); });
    }

    void CopyTo(std::vector<Pair>* array, std::int32_t index) const {
        CopyToCheck(array == nullptr, array == nullptr ? 0 : array->size(), index);
        CopyTo(std::span<Pair>(*array), index);
    }

    // ---- built-in cursor ----

    void Begin() {
        iteratorIndex_ = NO_SLOT;
        iteratorState_ = true;
    }

    bool Next() {
        const std::int32_t touched = touchedSlots_;
        std::int32_t slot = iteratorIndex_;
        if (slot < touched) {
            while (++slot < touched) {
                if (IsOccupied(slot)) {
                    iteratorIndex_ = slot;
                    return true;
                }
            }
        }
        iteratorIndex_ = NO_SLOT;
        iteratorState_ = false;
        return false;
    }

    // The key or value in the cursor's slot, the default value when that slot was removed during the walk.
    const TKey& Key() const { return CursorEntry("Key must access in iterator").key; }
    const TValue& Value() const { return CursorEntry("Value must access in iterator").value; }

    // ---- C++ iteration, in slot order ----

    struct DerefEntry {
        std::pair<const TKey&, TValue&> operator()(const Map& map, std::int32_t slot) const {
            Entry& entry = map.EntryOf(slot);
            return {entry.key, entry.value};
        }
    };
    using iterator = SlotIterator<DerefEntry>;

    iterator begin() const { return iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

    // ---- untyped dictionary ----

    std::any UntypedGet(const std::any& key) const override {
        const TKey* typed = AsKey(key);
        const TValue* value = typed == nullptr || IsNullValue(*typed) ? nullptr : Find(*typed);
        return value == nullptr ? std::any() : std::any(*value);
    }

    void UntypedSet(const std::any& key, const std::any& value) override {
        Set(ToTKey(key), ToTValue(value));
    }
    void UntypedAdd(const std::any& key, const std::any& value) override {
        Add(ToTKey(key), ToTValue(value));
    }

    bool UntypedContains(const std::any& key) const override {
        RequireUntypedKey(key);
        const TKey* typed = AsKey(key);
        return typed != nullptr && ContainsKey(*typed);
    }

    void UntypedRemove(const std::any& key) override {
        RequireUntypedKey(key);
        if (const TKey* typed = AsKey(key)) {
            Remove(*typed);
        }
    }

    void UntypedCopyTo(const UntypedArray* array, std::int32_t index) const override {
        if (array != nullptr && array->ElementType() == typeid(Pair)) {
            CopyTo(array->As<Pair>(), index);
            return;
        }
        CopyToCheck(array == nullptr, array == nullptr ? 0 : static_cast<std::size_t>(array->Length()),
                    index);
        if (array->ElementType() == typeid(DictionaryEntry)) {
            std::span<DictionaryEntry> entries = array->As<DictionaryEntry>();
            ForEachOccupied([&](std::int32_t slot) {
                entries[index++] = DictionaryEntry{EntryOf(slot).key, EntryOf(slot).value};
            });
            return;
        }
        CopyProjected<Pair>(*array, index, &Transform::make_pair);
    }

    std::unique_ptr<UntypedDictionaryEnumerator> UntypedGetEnumerator() override {
        return std::make_unique<ShimEnumerator>(*this);
    }

    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return this; }

    // A key given without its type: null fails as "key", another type as "not of type".
    static TKey ToTKey(const std::any& key) {
        RequireUntypedKey(key);
        if constexpr (std::is_same_v<TKey, std::any>) {
            return key;
        } else {
            const TKey* typed = std::any_cast<TKey>(&key);
            if (typed == nullptr) {
                throw engine::ArgumentError("not of type: " + TypeName<TKey>(), "key");
            }
            return *typed;
        }
    }

    // A value given without its type: null is the null value of a nullable TValue, another type fails.
    static TValue ToTValue(const std::any& value) {
        if constexpr (std::is_same_v<TValue, std::any>) {
            return value;
        } else {
            if (!value.has_value() && kIsNullable<TValue>) {
                return TValue();
            }
            const TValue* typed = std::any_cast<TValue>(&value);
            if (typed == nullptr) {
                throw engine::ArgumentError("not of type: " + TypeName<TValue>(), "value");
            }
            return *typed;
        }
    }

    // ---- serialization (framework/map_serialization.h) ----

    virtual void GetObjectData(SerializationInfo* info, const StreamingContext& context) const;

    // Rebuilds the map from the data given to the deserializing constructor; afterwards the generation
    // continues from the stored one, past the re-insertions.
    virtual void OnDeserialization(const void* sender);

    // ---- state, for callers that inspect the table (debug views, tests) ----

    std::int32_t TableSize() const { return tableSize_; }
    std::int32_t Threshold() const { return threshold_; }
    std::int32_t Generation() const { return generation_; }
    std::int32_t TouchedSlots() const { return touchedSlots_; }
    std::int32_t IteratorIndex() const { return iteratorIndex_; }
    bool IteratorState() const { return iteratorState_; }
    // Slot of key, or NO_SLOT.
    std::int32_t SlotOf(const TKey& key) const {
        const Entry* entry = FindEntry(key);
        return entry == nullptr ? NO_SLOT : entrySlots_[entry - entries_.get()];
    }

  private:
    static constexpr std::int32_t kNoPosition = -1;

    // What the index holds at a full lane: the entry itself, so that a hit reads its control group and then
    // the one entry. An empty lane's entry may be left uninitialised: it is only read once a key was stored
    // in it.
    struct Entry {
        TKey key;
        TValue value;
    };

    // One numbered slot: the index position of its entry while occupied, kNoPosition while free. hashOrNext
    // is the key's hash with HASH_FLAG while occupied, the next slot of the free list while free.
    struct SlotRef {
        std::int32_t position = kNoPosition;
        std::int32_t hashOrNext = 0;
    };

    // ---- set-up ----

    void Init(std::int32_t capacity, Comparer comparer) {
        if (capacity < 0) {
            throw engine::ArgumentOutOfRangeError("capacity");
        }
        SetComparer(std::move(comparer));
        const float scaled = static_cast<float>(capacity) / DEFAULT_LOAD_FACTOR;
        if (scaled >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
            throw engine::ArgumentOutOfRangeError("capacity");
        }
        InitArrays(static_cast<std::int32_t>(scaled) + 1);
        generation_ = 0;
    }

    // The index starts with room for every entry the table takes before it grows, so a map made for a
    // capacity fills up to it without moving an entry.
    void InitArrays(std::int32_t size) {
        RequireAddressable(size);
        std::int32_t threshold = ThresholdFor(size);
        if (threshold == 0 && size > 0) {
            threshold = 1;
        }
        const unsigned shift = GroupShiftFor(threshold);
        IndexArrays index = IndexArrays::Make(shift);
        auto slots = std::make_unique<SlotRef[]>(static_cast<std::size_t>(size));
        TakeIndex(std::move(index), shift);
        slots_ = std::move(slots);
        tableSize_ = size;
        emptySlot_ = NO_SLOT;
        touchedSlots_ = 0;
        threshold_ = threshold;
    }

    static std::int32_t ThresholdFor(std::int32_t size) {
        return static_cast<std::int32_t>(static_cast<float>(size) * DEFAULT_LOAD_FACTOR);
    }

    // The comparer built from Hash/KeyEqual runs inline; any other comparer is called through its interface.
    void SetComparer(Comparer comparer) {
        using Native = HashEqualComparer<TKey, Hash, KeyEqual>;
        if (comparer == nullptr) {
            hcp_ = NativeComparer();
            customComparer_ = false;
            return;
        }
        customComparer_ = true;
        if constexpr (std::is_copy_assignable_v<Hash> && std::is_copy_assignable_v<KeyEqual>) {
            if (const auto* native = dynamic_cast<const Native*>(comparer.get())) {
                hash_ = native->hash();
                equal_ = native->equal();
                customComparer_ = false;
            }
        }
        hcp_ = std::move(comparer);
    }

    Comparer NativeComparer() const {
        using Native = HashEqualComparer<TKey, Hash, KeyEqual>;
        if constexpr (std::is_empty_v<Hash> && std::is_empty_v<KeyEqual> &&
                      std::is_default_constructible_v<Hash> && std::is_default_constructible_v<KeyEqual>) {
            static const Comparer shared = std::make_shared<const Native>();
            return shared;
        } else {
            return std::make_shared<const Native>(hash_, equal_);
        }
    }

    // ---- hashing ----

    std::int32_t HashOf(const TKey& key) const {
        return customComparer_ ? hcp_->GetHashCode(key) : FoldHash(hash_(key));
    }

    static void RequireKey(const TKey& key) {
        if (IsNullValue(key)) {
            throw engine::ArgumentNullError("key");
        }
    }

    // The look-up every read goes through: the native hash and equality inline, a comparer object out of
    // line, so that the common path keeps no call in its loop. The native equality is asked on a control
    // byte match; it looks at the stored key, which sits beside the value the caller reads next.
    [[gnu::always_inline]] Entry* FindEntry(const TKey& key) const {
        RequireKey(key);
        if (customComparer_) [[unlikely]] {
            return FindEntryWithComparer(key);
        }
        return Probe(FoldHash(hash_(key)) | HASH_FLAG,
                     [&](std::int32_t position) { return equal_(entries_[position].key, key); });
    }

    [[gnu::noinline]] Entry* FindEntryWithComparer(const TKey& key) const {
        return Find(HashOf(key) | HASH_FLAG, key);
    }

    // The index position of key's entry, or kNoPosition.
    std::int32_t FindPosition(std::int32_t flaggedHash, const TKey& key) const {
        const Entry* entry = Find(flaggedHash, key);
        return entry == nullptr ? kNoPosition : static_cast<std::int32_t>(entry - entries_.get());
    }

    // A comparer object is only asked about keys whose whole stored hash matches.
    Entry* Find(std::int32_t flaggedHash, const TKey& key) const {
        if (customComparer_) {
            return Probe(flaggedHash, [&](std::int32_t position) {
                return slots_[entrySlots_[position]].hashOrNext == flaggedHash &&
                       hcp_->Equals(entries_[position].key, key);
            });
        }
        return Probe(flaggedHash, [&](std::int32_t position) { return equal_(entries_[position].key, key); });
    }

    Entry& EntryOf(std::int32_t slot) const { return entries_[slots_[slot].position]; }

    // ---- the index: from a hash to the entry of its key ----
    //
    // Open addressing over groups of kLanes lanes, a control byte per lane and an entry (key and value) per
    // lane. A control byte is kEmptyLane, kDeletedLane, or seven bits of the hash of the key in that lane,
    // so one probe compares a whole group at once: a miss reads one small control group, a hit that group
    // and its entry. Slots are numbered apart from the index and name the position of their entry, so every
    // walk still goes by slot numbers; where an entry sits in the index never shows.
    static constexpr std::uint32_t kLanes = 16;
    static constexpr std::uint8_t kEmptyLane = 0x80;
    static constexpr std::uint8_t kDeletedLane = 0xFE;
    static constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080u;

    struct alignas(16) ControlGroup {
        // lane i in byte i % 8 of word i / 8
        std::uint64_t word[2] = {kLowBits * kEmptyLane, kLowBits* kEmptyLane};
    };

    // The index's arrays: control groups, and per lane the entry and the number of the slot it belongs to
    // (read only when an entry is removed or moved, or a comparer object needs the stored hash).
    struct IndexArrays {
        std::unique_ptr<ControlGroup[]> controls;
        std::unique_ptr<Entry[]> entries;
        std::unique_ptr<std::int32_t[]> entrySlots;

        static IndexArrays Make(unsigned shift) {
            const std::size_t groups = GroupCount(shift);
            return {std::make_unique<ControlGroup[]>(groups),
                    std::make_unique_for_overwrite<Entry[]>(groups * kLanes),
                    std::make_unique_for_overwrite<std::int32_t[]>(groups * kLanes)};
        }
    };

    void TakeIndex(IndexArrays&& index, unsigned shift) {
        controls_ = std::move(index.controls);
        entries_ = std::move(index.entries);
        entrySlots_ = std::move(index.entrySlots);
        groupShift_ = shift;
        groupMask_ = static_cast<std::uint32_t>(GroupCount(shift) - 1);
        indexRoom_ = IndexLimit(GroupCount(shift));
    }

    static constexpr std::uint64_t kGroupMix = 0x9E3779B97F4A7C15u;

    // Lanes the index may fill before it must be rebuilt: seven in eight, so probes stay short and every
    // probe sequence meets an empty lane.
    static std::size_t IndexLimit(std::size_t groups) { return groups * kLanes - groups * kLanes / 8; }

    // Index positions are 32-bit, which bounds the table a little below the largest 32-bit size.
    static constexpr std::uint64_t kMaxGroups = (std::uint64_t{1} << 31) / kLanes;

    static void RequireAddressable(std::int32_t size) {
        if (static_cast<std::size_t>(size) >= IndexLimit(kMaxGroups)) {
            throw engine::ArgumentOutOfRangeError("capacity");
        }
    }

    // Enough groups, a power of two, that the index holds count entries and still has room.
    static unsigned GroupShiftFor(std::int32_t count) {
        std::uint64_t groups = 2;
        while (IndexLimit(groups) <= static_cast<std::size_t>(count)) {
            groups *= 2;
        }
        return static_cast<unsigned>(64 - std::countr_zero(groups));
    }

    static std::size_t GroupCount(unsigned shift) { return std::size_t{1} << (64 - shift); }

    // The high bits of one multiplication choose the first group; seven bits of its low half, which the group
    // did not use, are the control byte.
    static std::uint32_t FirstGroup(std::int32_t flaggedHash, unsigned shift) {
        return static_cast<std::uint32_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(flaggedHash)) * kGroupMix) >> shift);
    }

    static std::uint8_t ControlByte(std::int32_t flaggedHash) {
        return static_cast<std::uint8_t>(
            (static_cast<std::uint32_t>(flaggedHash) * static_cast<std::uint32_t>(kGroupMix)) >> 25);
    }

    static std::int32_t PositionOf(std::uint32_t group, std::uint32_t lane) {
        return static_cast<std::int32_t>(group * kLanes + lane);
    }

    // Masks of lanes: which lanes hold a control byte, are empty, or are free (empty or deleted). Bit i is
    // lane i with SSE2; the portable form keeps lane i < 8 at bit 8 i and lane 8 + j at bit 8 j + 4.
#if defined(__SSE2__)
    static __m128i Load(const ControlGroup& group) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(group.word));
    }
    static std::uint32_t LanesEqual(const ControlGroup& group, std::uint8_t value) {
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(Load(group), _mm_set1_epi8(static_cast<char>(value)))));
    }
    static std::uint32_t EmptyLanes(const ControlGroup& group) {
        return LanesEqual(group, kEmptyLane);
    }
    // Empty and deleted lanes are the ones with the high bit set.
    static std::uint32_t FreeLanes(const ControlGroup& group) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(Load(group)));
    }
    static std::uint32_t FullLanes(const ControlGroup& group) {
        return FreeLanes(group) ^ 0xFFFFu;
    }
    static std::uint32_t LaneOf(std::uint64_t lanes) {
        return static_cast<std::uint32_t>(std::countr_zero(lanes));
    }
#else
    // The high bit of every byte of word that equals value, and no other bit.
    static std::uint64_t MatchByte(std::uint64_t word, std::uint8_t value) {
        const std::uint64_t zeroWhereEqual = word ^ (kLowBits * value);
        return ~(((zeroWhereEqual & ~kHighBits) + ~kHighBits) | zeroWhereEqual | ~kHighBits);
    }
    static std::uint64_t Combine(std::uint64_t low, std::uint64_t high) {
        return (low >> 7) | (high >> 3);
    }
    static std::uint64_t LanesEqual(const ControlGroup& group, std::uint8_t value) {
        return Combine(MatchByte(group.word[0], value), MatchByte(group.word[1], value));
    }
    // Empty has the high bit set and bit 1 clear; empty or deleted, the high bit set and bit 0 clear.
    static std::uint64_t EmptyLanes(const ControlGroup& group) {
        const auto empty = [](std::uint64_t word) { return word & ~(word << 6) & kHighBits; };
        return Combine(empty(group.word[0]), empty(group.word[1]));
    }
    static std::uint64_t FreeLanes(const ControlGroup& group) {
        const auto free = [](std::uint64_t word) { return word & ~(word << 7) & kHighBits; };
        return Combine(free(group.word[0]), free(group.word[1]));
    }
    // Full lanes have the high bit clear.
    static std::uint64_t FullLanes(const ControlGroup& group) {
        return Combine(~group.word[0] & kHighBits, ~group.word[1] & kHighBits);
    }
    static std::uint32_t LaneOf(std::uint64_t lanes) {
        const auto bit = static_cast<std::uint32_t>(std::countr_zero(lanes));
        return (bit >> 3) + ((bit & 4) << 1);
    }
#endif

    static void SetControl(ControlGroup& group, std::uint32_t lane, std::uint8_t value) {
        const unsigned shift = (lane % 8) * 8;
        std::uint64_t& word = group.word[lane / 8];
        word = (word & ~(std::uint64_t{0xFF} << shift)) | (std::uint64_t{value} << shift);
    }

    static std::uint8_t ControlAt(const ControlGroup& group, std::uint32_t lane) {
        return static_cast<std::uint8_t>(group.word[lane / 8] >> ((lane % 8) * 8));
    }

    // The entry on flaggedHash's probe sequence whose position matches, or nullptr. Inlined into every
    // look-up, so that the probe loop is laid out for its caller.
    template <class Matches>
    [[gnu::always_inline]] Entry* Probe(std::int32_t flaggedHash, const Matches& matchesAt) const {
        const std::uint8_t control = ControlByte(flaggedHash);
        const std::uint32_t mask = groupMask_;
        std::uint32_t group = FirstGroup(flaggedHash, groupShift_);
        for (std::uint32_t step = 1;; ++step) {
            const ControlGroup& at = controls_[group];
            for (auto matches = LanesEqual(at, control); matches != 0; matches &= matches - 1) {
                const std::int32_t position = PositionOf(group, LaneOf(matches));
                if (matchesAt(position)) {
                    return &entries_[position];
                }
            }
            if (EmptyLanes(at) != 0) {
                return nullptr;
            }
            group = (group + step) & mask;
        }
    }

    // The first empty or deleted lane on flaggedHash's probe sequence, in controls of the given shift.
    static std::int32_t FreeLaneFor(const ControlGroup* controls, unsigned shift, std::int32_t flaggedHash) {
        const auto mask = static_cast<std::uint32_t>(GroupCount(shift) - 1);
        std::uint32_t group = FirstGroup(flaggedHash, shift);
        for (std::uint32_t step = 1;; ++step) {
            if (const auto free = FreeLanes(controls[group]); free != 0) {
                return PositionOf(group, LaneOf(free));
            }
            group = (group + step) & mask;
        }
    }

    // The lane a new entry of flaggedHash takes. Deleted lanes are reused; when no empty lane may be taken
    // any more the index is rebuilt without its deleted lanes first, at twice the size when at least half
    // of what it may hold are live entries. The index grows apart from the table: it holds entries, the
    // table numbers slots, and only the table's growth can be seen.
    std::int32_t TakeLane(std::int32_t flaggedHash) {
        std::int32_t position = FreeLaneFor(controls_.get(), groupShift_, flaggedHash);
        if (ControlAt(controls_[position / kLanes], position % kLanes) == kEmptyLane) {
            if (indexRoom_ == 0) {
                const std::size_t groups = GroupCount(groupShift_);
                const bool grow =
                    static_cast<std::size_t>(count_) >= IndexLimit(groups) / 2 && groups < kMaxGroups;
                MoveEntries(grow ? groupShift_ - 1 : groupShift_, slots_.get());
                position = FreeLaneFor(controls_.get(), groupShift_, flaggedHash);
            }
            --indexRoom_;
        }
        return position;
    }

    static void FillLane(ControlGroup* controls, std::int32_t position, std::int32_t flaggedHash) {
        SetControl(controls[position / kLanes], position % kLanes, ControlByte(flaggedHash));
    }

    // A lane in a group that still has an empty lane can be empty again: no probe ever went past that group.
    void EraseLane(std::int32_t position) {
        ControlGroup& group = controls_[position / kLanes];
        if (EmptyLanes(group) != 0) {
            SetControl(group, position % kLanes, kEmptyLane);
            ++indexRoom_;
        } else {
            SetControl(group, position % kLanes, kDeletedLane);
        }
    }

    void ClearIndex() {
        const std::size_t count = GroupCount(groupShift_);
        std::fill_n(controls_.get(), count, ControlGroup());
        indexRoom_ = IndexLimit(count);
    }

    // Moves every entry into a fresh index of the given shift, without deleted lanes. Each occupied slot of
    // target holds the hash its entry is placed by and receives the entry's new position; target is slots_
    // itself or the larger slot array of a growth.
    // Entries are moved in slot order: in index order each one would land in the group the last one just
    // changed, and reading that group's control bytes back right after writing them stalls.
    void MoveEntries(unsigned shift, SlotRef* target) {
        IndexArrays index = IndexArrays::Make(shift);
        ForEachOccupied([&](std::int32_t slot) {
            const std::int32_t from = slots_[slot].position;
            const std::int32_t hash = target[slot].hashOrNext;
            const std::int32_t to = FreeLaneFor(index.controls.get(), shift, hash);
            FillLane(index.controls.get(), to, hash);
            index.entries[to] = std::move(entries_[from]);
            index.entrySlots[to] = slot;
            target[slot].position = to;
        });
        TakeIndex(std::move(index), shift);
        indexRoom_ -= static_cast<std::size_t>(count_);
    }

    // Visits the position of every entry, in index order.
    template <class Visit>
    void ForEachFullLane(Visit visit) const {
        const std::size_t groups = GroupCount(groupShift_);
        for (std::uint32_t group = 0; group < groups; ++group) {
            for (auto full = FullLanes(controls_[group]); full != 0; full &= full - 1) {
                visit(PositionOf(group, LaneOf(full)));
            }
        }
    }

    bool IsOccupied(std::int32_t slot) const {
        return slots_[slot].position != kNoPosition;
    }

    // The first occupied slot at or after slot, or touchedSlots_.
    std::int32_t FirstOccupiedFrom(std::int32_t slot) const {
        const std::int32_t touched = touchedSlots_;
        while (slot < touched && !IsOccupied(slot)) {
            ++slot;
        }
        return slot;
    }

    template <class Visit>
    void ForEachOccupied(Visit visit) const {
        for (std::int32_t slot = 0; slot < touchedSlots_; ++slot) {
            if (IsOccupied(slot)) {
                visit(slot);
            }
        }
    }

    void BumpGeneration() {
        generation_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(generation_) + 1u);
    }

    // ---- insertion and growth ----

    void Insert(TKey&& key, TValue&& value, bool add) {
        RequireKey(key);
        const std::int32_t hash = HashOf(key) | HASH_FLAG;
        if (const std::int32_t found = FindPosition(hash, key); found != kNoPosition) {
            if (add) {
                throw engine::ArgumentError(
                    "An element with the same key already exists in the mapContainer.");
            }
            entries_[found].value = std::move(value);
            BumpGeneration();
            return;
        }
        if (count_ + 1 > threshold_) {
            Resize();
        }
        const std::int32_t position = TakeLane(hash);
        const bool reuse = emptySlot_ != NO_SLOT;
        const std::int32_t slot = reuse ? emptySlot_ : touchedSlots_;
        Entry& entry = entries_[position];
        entry.key = std::move(key);
        entry.value = std::move(value);
        if (reuse) {
            emptySlot_ = slots_[slot].hashOrNext;
        } else {
            ++touchedSlots_;
        }
        FillLane(controls_.get(), position, hash);
        entrySlots_[position] = slot;
        slots_[slot] = SlotRef{position, hash};
        ++count_;
        BumpGeneration();
    }

    // The standard hash of a number, a pointer or a string depends on nothing but the key, so hashing such
    // keys again would give the stored hashes back.
    static constexpr bool kHashNeverChanges = std::is_same_v<Hash, std::hash<TKey>> &&
                                              (std::is_arithmetic_v<TKey> || std::is_enum_v<TKey> ||
                                               std::is_pointer_v<TKey> || std::is_same_v<TKey, std::string>);

    // Grows to a prime of about twice the size. Slots keep their numbers, so the order of iteration stays,
    // and entries keep their place in the index, which grows on its own. Keys are hashed again before
    // anything changes, so a comparer that fails leaves the map as it was; a key whose hash is no longer the
    // stored one is placed anew.
    void Resize() {
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(
            2 * static_cast<std::int64_t>(tableSize_) + 1, std::numeric_limits<std::int32_t>::max()));
        const std::int32_t newSize = HashPrimeNumbers::ToPrime(wanted);
        RequireAddressable(newSize);
        auto newSlots = std::make_unique<SlotRef[]>(static_cast<std::size_t>(newSize));
        std::copy_n(slots_.get(), touchedSlots_, newSlots.get());
        const bool moved = HashAgain(newSlots.get());
        slots_ = std::move(newSlots);
        tableSize_ = newSize;
        threshold_ = ThresholdFor(newSize);
        if (moved) {
            MoveEntries(groupShift_, slots_.get());
        }
    }

    // Stores every key's hash of now into target; true when one differs from the hash stored before.
    bool HashAgain(SlotRef* target) const {
        if constexpr (kHashNeverChanges) {
            if (!customComparer_) {
                return false;
            }
        }
        bool changed = false;
        const auto store = [&](std::int32_t slot, std::int32_t hash) {
            changed = changed || target[slot].hashOrNext != (hash | HASH_FLAG);
            target[slot].hashOrNext = hash | HASH_FLAG;
        };
        if (customComparer_) {
            // A comparer object is asked in slot order, as the map is walked.
            ForEachOccupied([&](std::int32_t slot) { store(slot, hcp_->GetHashCode(EntryOf(slot).key)); });
        } else {
            ForEachFullLane([&](std::int32_t position) {
                store(entrySlots_[position], FoldHash(hash_(entries_[position].key)));
            });
        }
        return changed;
    }

    // ---- cursor ----

    const Entry& CursorEntry(const char* outsideWalkMessage) const {
        if (!iteratorState_ || static_cast<std::uint32_t>(iteratorIndex_) >=
                                   static_cast<std::uint32_t>(touchedSlots_)) [[unlikely]] {
            ThrowCursorError(outsideWalkMessage);
        }
        const std::int32_t position = slots_[iteratorIndex_].position;
        if (position == kNoPosition) {
            static const Entry removed{};
            return removed;
        }
        return entries_[position];
    }

    // Out of line, so that the cursor's hot path stays small enough to inline.
    [[noreturn, gnu::noinline, gnu::cold]] void ThrowCursorError(const char* outsideWalkMessage) const {
        if (!iteratorState_) {
            throw engine::Error(outsideWalkMessage);
        }
        throw engine::IndexOutOfRangeError("iterator invalid");
    }

    // ---- copying out ----

    void CopyToCheck(bool arrayIsNull, std::size_t length, std::int32_t index) const {
        if (arrayIsNull) {
            throw engine::ArgumentNullError("array");
        }
        if (index < 0) {
            throw engine::ArgumentOutOfRangeError("index");
        }
        const auto start = static_cast<std::size_t>(index);
        if (start > length) {
            throw engine::ArgumentError("index larger than largest valid index of array");
        }
        if (length - start < static_cast<std::size_t>(count_)) {
            throw engine::ArgumentError("Destination array cannot hold the requested elements!");
        }
    }

    template <class Element, class Projection>
    void CopyProjected(const UntypedArray& array, std::int32_t index, Projection project) const {
        try {
            constexpr bool sourceIsPrimitive = std::is_arithmetic_v<Element> || std::is_enum_v<Element>;
            if ((sourceIsPrimitive || array.ElementIsPrimitive()) && !array.CanTake(typeid(Element))) {
                throw engine::InvalidCastError();
            }
            ForEachOccupied([&](std::int32_t slot) {
                array.SetValue(std::any(project(EntryOf(slot).key, EntryOf(slot).value)), index++);
            });
        } catch (const std::exception&) {
            std::throw_with_nested(engine::ArgumentError(
                "Cannot copy source collection elements to destination array", "array"));
        }
    }

    template <class T>
    static const T& MemberAs(const std::any& value, const std::string& name);

    // ---- untyped keys ----

    static void RequireUntypedKey(const std::any& key) {
        if (!key.has_value()) {
            throw engine::ArgumentNullError("key");
        }
    }

    static const TKey* AsKey(const std::any& key) {
        if constexpr (std::is_same_v<TKey, std::any>) {
            return key.has_value() ? &key : nullptr;
        } else {
            return std::any_cast<TKey>(&key);
        }
    }

    // The index, a power of two of groups of lanes; the slots, tableSize_ of them.
    std::unique_ptr<ControlGroup[]> controls_;
    std::unique_ptr<Entry[]> entries_;
    std::unique_ptr<std::int32_t[]> entrySlots_;
    std::unique_ptr<SlotRef[]> slots_;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] KeyEqual equal_{};
    Comparer hcp_;
    bool customComparer_ = false;
    std::shared_ptr<const SerializationInfo> serialization_info_;
    std::int32_t tableSize_ = 0;
    unsigned groupShift_ = 63;
    std::uint32_t groupMask_ = 1;
    std::size_t indexRoom_ = 0;  // empty lanes the index may still fill
    std::int32_t touchedSlots_ = 0;
    std::int32_t emptySlot_ = NO_SLOT;
    std::int32_t count_ = 0;
    std::int32_t threshold_ = 0;
    std::int32_t generation_ = 0;
    std::int32_t iteratorIndex_ = NO_SLOT;
    bool iteratorState_ = false;
};

}  // namespace orvane
