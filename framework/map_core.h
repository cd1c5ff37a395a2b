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

    // Per slot: the key's hash with HASH_FLAG while occupied (0 when free), and the next slot of the free
    // list.
    struct Link {
        std::int32_t HashCode = 0;
        std::int32_t Next = 0;
    };

    // One numbered storage place: its chain link and stored hash, its key and its value. The three live side
    // by side so that a look-up touches one cache line once it has the slot number.
    struct Slot {
        Link link;
        TKey key{};
        TValue value{};
    };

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
        const std::int32_t slot = FindSlot(key);
        if (slot == NO_SLOT) {
            throw engine::KeyNotFoundError();
        }
        return slots_[slot].value;
    }

    // Inserts, or replaces the value of an existing key (the stored key object stays).
    void Set(TKey key, TValue value) { Insert(std::move(key), std::move(value), false); }

    void Add(TKey key, TValue value) { Insert(std::move(key), std::move(value), true); }

    bool Remove(const TKey& key) {
        RequireKey(key);
        const IndexPlace found = FindInIndex(HashOf(key) | HASH_FLAG, key);
        if (found.slot == NO_SLOT) {
            return false;
        }
        const std::int32_t cur = found.slot;
        EraseFromIndex(found);
        slots_[cur].link = Link{0, emptySlot_};
        emptySlot_ = cur;
        slots_[cur].key = TKey();
        slots_[cur].value = TValue();
        --count_;
        BumpGeneration();
        return true;
    }

    bool ContainsKey(const TKey& key) const { return FindSlot(key) != NO_SLOT; }

    // Compares with TValue's own equality, never with the key comparer.
    bool ContainsValue(const TValue& value) const {
        for (std::int32_t slot = 0; slot < touchedSlots_; ++slot) {
            if (IsOccupied(slot) && slots_[slot].value == value) {
                return true;
            }
        }
        return false;
    }

    // On a miss value becomes the default value.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const std::int32_t slot = FindSlot(key);
        if (slot == NO_SLOT) {
            value = TValue();
            return false;
        }
        value = slots_[slot].value;
        return true;
    }

    // The stored value for key, or nullptr: a look-up that copies nothing.
    const TValue* Find(const TKey& key) const {
        const std::int32_t slot = FindSlot(key);
        return slot == NO_SLOT ? nullptr : &slots_[slot].value;
    }

    // Removes everything and keeps the table size.
    void Clear() {
        count_ = 0;
        ClearIndex();
        // Slots beyond touchedSlots_ have never been used since the table was made and are still empty.
        std::fill_n(slots_.get(), touchedSlots_, Slot());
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
            [&](std::int32_t slot) { array[index++] = Pair(slots_[slot].key, slots_[slot].value); });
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
    const TKey& Key() const { return slots_[CursorSlot("Key must access in iterator")].key; }
    const TValue& Value() const { return slots_[CursorSlot("Value must access in iterator")].value; }

    // ---- C++ iteration, in slot order ----

    struct DerefEntry {
        std::pair<const TKey&, TValue&> operator()(const Map& map, std::int32_t slot) const {
            return {map.slots_[slot].key, map.slots_[slot].value};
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
                entries[index++] = DictionaryEntry{slots_[slot].key, slots_[slot].value};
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
    std::int32_t SlotOf(const TKey& key) const { return FindSlot(key); }

  private:
    // Where the index holds a slot: its group and lane, and the slot (NO_SLOT when the key was not found).
    struct IndexPlace {
        std::int32_t slot;
        std::uint32_t group;
        std::uint32_t lane;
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

    void InitArrays(std::int32_t size) {
        const unsigned shift = GroupShiftFor(size);
        auto controls = std::make_unique<ControlGroup[]>(GroupCount(shift));
        auto laneSlots = std::make_unique_for_overwrite<LaneSlots[]>(GroupCount(shift));
        auto slots = std::make_unique<Slot[]>(static_cast<std::size_t>(size));
        controls_ = std::move(controls);
        laneSlots_ = std::move(laneSlots);
        slots_ = std::move(slots);
        tableSize_ = size;
        groupShift_ = shift;
        indexRoom_ = IndexLimit(GroupCount(shift));
        emptySlot_ = NO_SLOT;
        touchedSlots_ = 0;
        threshold_ = ThresholdFor(size);
        if (threshold_ == 0 && size > 0) {
            threshold_ = 1;
        }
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

    bool KeysEqual(const TKey& stored, const TKey& sought) const {
        return customComparer_ ? hcp_->Equals(stored, sought) : equal_(stored, sought);
    }

    static void RequireKey(const TKey& key) {
        if (IsNullValue(key)) {
            throw engine::ArgumentNullError("key");
        }
    }

    // The look-up every read goes through: the native hash and equality inline, a comparer object out of
    // line, so that the common path keeps no call in its loop.
    [[gnu::always_inline]] std::int32_t FindSlot(const TKey& key) const {
        RequireKey(key);
        if (customComparer_) [[unlikely]] {
            return FindSlotWithComparer(key);
        }
        return FindInIndex(FoldHash(hash_(key)) | HASH_FLAG, key, equal_).slot;
    }

    [[gnu::noinline]] std::int32_t FindSlotWithComparer(const TKey& key) const {
        return FindInIndex(HashOf(key) | HASH_FLAG, key).slot;
    }

    // ---- the index: from a hash to the slots that may hold its key ----
    //
    // Open addressing over groups of kLanes lanes: a control byte per lane, kept apart from the slot number
    // each full lane points at. A control byte is kEmptyLane, kDeletedLane, or seven bits of the hash of the
    // key in that slot, so one probe compares a whole group at once. A miss reads one small control group;
    // a hit adds the lane's slot number, fetched while the group is compared, and the slot itself. The
    // index only maps hashes to slot numbers: slots never move when it changes, and every walk goes by slots,
    // so where an entry sits in the index is never visible.
    static constexpr std::uint32_t kLanes = 16;
    static constexpr std::uint8_t kEmptyLane = 0x80;
    static constexpr std::uint8_t kDeletedLane = 0xFE;
    static constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080u;

    struct alignas(16) ControlGroup {
        // lane i in byte i % 8 of word i / 8
        std::uint64_t word[2] = {kLowBits * kEmptyLane, kLowBits* kEmptyLane};
    };

    // The lanes' slot numbers, kLanes per group; they are read only where the control byte says full.
    struct LaneSlots {
        std::int32_t slot[kLanes];
    };

    static constexpr std::uint64_t kGroupMix = 0x9E3779B97F4A7C15u;

    // Lanes the index may fill before it must be rebuilt: seven in eight, so probes stay short and every
    // probe sequence meets an empty lane.
    static std::size_t IndexLimit(std::size_t groups) { return groups * kLanes - groups * kLanes / 8; }

    // Enough groups, a power of two, that the index holds every slot of the table and still has room.
    static unsigned GroupShiftFor(std::int32_t size) {
        std::uint64_t groups = 2;
        while (IndexLimit(groups) <= static_cast<std::size_t>(size)) {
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

    std::uint32_t GroupMask() const {
        return static_cast<std::uint32_t>(GroupCount(groupShift_) - 1);
    }

    // Inlined into every look-up, so that the probe loop is laid out for its caller. The stored hash is
    // compared before the key.
    IndexPlace FindInIndex(std::int32_t flaggedHash, const TKey& key) const {
        return FindInIndex(flaggedHash, key, [this](const TKey& stored, const TKey& sought) {
            return KeysEqual(stored, sought);
        });
    }

    template <class Equal>
    [[gnu::always_inline]] IndexPlace FindInIndex(std::int32_t flaggedHash, const TKey& key,
                                                  const Equal& equal) const {
        const std::uint8_t control = ControlByte(flaggedHash);
        const std::uint32_t mask = GroupMask();
        std::uint32_t group = FirstGroup(flaggedHash, groupShift_);
        for (std::uint32_t step = 1;; ++step) {
            // Fetched while the control bytes are compared, so that a hit does not wait for two reads in a
            // row.
            __builtin_prefetch(&laneSlots_[group]);
            const ControlGroup& at = controls_[group];
            for (auto matches = LanesEqual(at, control); matches != 0; matches &= matches - 1) {
                const std::uint32_t lane = LaneOf(matches);
                const std::int32_t slot = laneSlots_[group].slot[lane];
                if (slots_[slot].link.HashCode == flaggedHash && equal(slots_[slot].key, key)) {
                    return {slot, group, lane};
                }
            }
            if (EmptyLanes(at) != 0) {
                return {NO_SLOT, 0, 0};
            }
            group = (group + step) & mask;
        }
    }

    // The first empty or deleted lane on flaggedHash's probe sequence, in controls of the given shift.
    static IndexPlace FreeLaneFor(const ControlGroup* controls, unsigned shift, std::int32_t flaggedHash) {
        const auto mask = static_cast<std::uint32_t>(GroupCount(shift) - 1);
        std::uint32_t group = FirstGroup(flaggedHash, shift);
        for (std::uint32_t step = 1;; ++step) {
            if (const auto free = FreeLanes(controls[group]); free != 0) {
                return {NO_SLOT, group, LaneOf(free)};
            }
            group = (group + step) & mask;
        }
    }

    static void FillLane(ControlGroup* controls, LaneSlots* laneSlots, const IndexPlace& place,
                         std::int32_t slot, std::int32_t flaggedHash) {
        SetControl(controls[place.group], place.lane, ControlByte(flaggedHash));
        laneSlots[place.group].slot[place.lane] = slot;
    }

    // Points the index at a newly occupied slot. Deleted lanes are reused; when no empty lane may be taken
    // any more the index is rebuilt without its deleted lanes first.
    void IndexSlot(std::int32_t slot, std::int32_t flaggedHash) {
        IndexPlace place = FreeLaneFor(controls_.get(), groupShift_, flaggedHash);
        if (ControlAt(controls_[place.group], place.lane) == kEmptyLane) {
            if (indexRoom_ == 0) {
                RebuildIndex();
                place = FreeLaneFor(controls_.get(), groupShift_, flaggedHash);
            }
            --indexRoom_;
        }
        FillLane(controls_.get(), laneSlots_.get(), place, slot, flaggedHash);
    }

    // A lane in a group that still has an empty lane can be empty again: no probe ever went past that group.
    void EraseFromIndex(const IndexPlace& place) {
        ControlGroup& group = controls_[place.group];
        if (EmptyLanes(group) != 0) {
            SetControl(group, place.lane, kEmptyLane);
            ++indexRoom_;
        } else {
            SetControl(group, place.lane, kDeletedLane);
        }
    }

    void ClearIndex() {
        const std::size_t count = GroupCount(groupShift_);
        std::fill_n(controls_.get(), count, ControlGroup());
        indexRoom_ = IndexLimit(count);
    }

    // The same index without deleted lanes, from the hashes the slots keep.
    void RebuildIndex() {
        ClearIndex();
        ForEachOccupied([&](std::int32_t slot) {
            const std::int32_t hash = slots_[slot].link.HashCode;
            FillLane(controls_.get(), laneSlots_.get(), FreeLaneFor(controls_.get(), groupShift_, hash), slot,
                     hash);
        });
        indexRoom_ -= static_cast<std::size_t>(count_);
    }

    bool IsOccupied(std::int32_t slot) const {
        return (slots_[slot].link.HashCode & HASH_FLAG) != 0;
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
        if (const IndexPlace found = FindInIndex(hash, key); found.slot != NO_SLOT) {
            if (add) {
                throw engine::ArgumentError(
                    "An element with the same key already exists in the mapContainer.");
            }
            slots_[found.slot].value = std::move(value);
            BumpGeneration();
            return;
        }
        if (count_ + 1 > threshold_) {
            Resize();
        }
        const bool reuse = emptySlot_ != NO_SLOT;
        const std::int32_t slot = reuse ? emptySlot_ : touchedSlots_;
        slots_[slot].key = std::move(key);
        slots_[slot].value = std::move(value);
        if (reuse) {
            emptySlot_ = slots_[slot].link.Next;
        } else {
            ++touchedSlots_;
        }
        slots_[slot].link = Link{hash, NO_SLOT};
        IndexSlot(slot, hash);
        ++count_;
        BumpGeneration();
    }

    // Grows to a prime of about twice the size. Slots keep their numbers, so the order of iteration stays.
    void Resize() {
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(
            2 * static_cast<std::int64_t>(tableSize_) + 1, std::numeric_limits<std::int32_t>::max()));
        const std::int32_t newSize = HashPrimeNumbers::ToPrime(wanted);
        const unsigned newShift = GroupShiftFor(newSize);
        auto newControls = std::make_unique<ControlGroup[]>(GroupCount(newShift));
        auto newLaneSlots = std::make_unique_for_overwrite<LaneSlots[]>(GroupCount(newShift));
        auto newSlots = std::make_unique<Slot[]>(static_cast<std::size_t>(newSize));
        // The table only grows when every touched slot is occupied, so the slots keep their numbers and the
        // new index has no deleted lanes.
        for (std::int32_t slot = 0; slot < touchedSlots_; ++slot) {
            Slot& target = newSlots[slot];
            target.key = std::move(slots_[slot].key);
            target.value = std::move(slots_[slot].value);
            const std::int32_t hash = HashOf(target.key) | HASH_FLAG;
            target.link = Link{hash, NO_SLOT};
            FillLane(newControls.get(), newLaneSlots.get(), FreeLaneFor(newControls.get(), newShift, hash),
                     slot, hash);
        }
        controls_ = std::move(newControls);
        laneSlots_ = std::move(newLaneSlots);
        slots_ = std::move(newSlots);
        tableSize_ = newSize;
        groupShift_ = newShift;
        indexRoom_ = IndexLimit(GroupCount(newShift)) - static_cast<std::size_t>(touchedSlots_);
        threshold_ = ThresholdFor(newSize);
    }

    // ---- cursor ----

    std::int32_t CursorSlot(const char* outsideWalkMessage) const {
        if (!iteratorState_ || static_cast<std::uint32_t>(iteratorIndex_) >=
                                   static_cast<std::uint32_t>(touchedSlots_)) [[unlikely]] {
            ThrowCursorError(outsideWalkMessage);
        }
        return iteratorIndex_;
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
                array.SetValue(std::any(project(slots_[slot].key, slots_[slot].value)), index++);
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

    // The index, a power of two of groups; the slots, tableSize_ of them.
    std::unique_ptr<ControlGroup[]> controls_;
    std::unique_ptr<LaneSlots[]> laneSlots_;
    std::unique_ptr<Slot[]> slots_;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] KeyEqual equal_{};
    Comparer hcp_;
    bool customComparer_ = false;
    std::shared_ptr<const SerializationInfo> serialization_info_;
    std::int32_t tableSize_ = 0;
    unsigned groupShift_ = 63;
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
