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

    // Per slot: the key's hash with HASH_FLAG while occupied (0 when free), and the next slot of its bucket
    // chain or of the free list.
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
        const std::int32_t hash = HashOf(key) | HASH_FLAG;
        const std::uint32_t bucket = BucketOf(hash);
        const ChainPlace found = FindInChain(bucket, hash, key);
        if (found.slot == NO_SLOT) {
            return false;
        }
        const std::int32_t cur = found.slot;
        if (found.prev == NO_SLOT) {
            table_[bucket] = slots_[cur].link.Next + 1;
        } else {
            slots_[found.prev].link.Next = slots_[cur].link.Next;
        }
        Retag(bucket);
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
        std::fill_n(table_.get(), BucketCount(bucketShift_), 0);
        std::fill_n(tags_.get(), BucketCount(bucketShift_), kEmptyBucket);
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
    struct ChainPlace {
        std::int32_t slot;
        std::int32_t prev;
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
        const unsigned shift = BucketShiftFor(size);
        auto table = std::make_unique<std::int32_t[]>(BucketCount(shift));
        auto tags = std::make_unique<std::uint8_t[]>(BucketCount(shift));
        auto slots = std::make_unique<Slot[]>(static_cast<std::size_t>(size));
        table_ = std::move(table);
        tags_ = std::move(tags);
        slots_ = std::move(slots);
        tableSize_ = size;
        bucketShift_ = shift;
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

    // The buckets are a power of two, at least as many as the slots: the high bits of one multiplication
    // choose the bucket, and chains stay short. Which bucket holds an entry is never visible, since every
    // walk goes by slots.
    static unsigned BucketShiftFor(std::int32_t size) {
        const auto buckets = std::max<std::uint64_t>(2, std::bit_ceil(static_cast<std::uint64_t>(size)));
        return static_cast<unsigned>(64 - std::countr_zero(buckets));
    }

    static std::size_t BucketCount(unsigned shift) { return std::size_t{1} << (64 - shift); }

    static constexpr std::uint64_t kBucketMix = 0x9E3779B97F4A7C15u;

    // ---- hashing ----

    std::int32_t HashOf(const TKey& key) const {
        return customComparer_ ? hcp_->GetHashCode(key) : FoldHash(hash_(key));
    }

    bool KeysEqual(const TKey& stored, const TKey& sought) const {
        return customComparer_ ? hcp_->Equals(stored, sought) : equal_(stored, sought);
    }

    std::uint32_t BucketOf(std::int32_t hash) const { return BucketOf(hash, bucketShift_); }

    static std::uint32_t BucketOf(std::int32_t hash, unsigned shift) {
        return static_cast<std::uint32_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) * kBucketMix) >> shift);
    }

    bool SlotMatches(std::int32_t slot, std::int32_t flaggedHash, const TKey& key) const {
        return slots_[slot].link.HashCode == flaggedHash && KeysEqual(slots_[slot].key, key);
    }

    static void RequireKey(const TKey& key) {
        if (IsNullValue(key)) {
            throw engine::ArgumentNullError("key");
        }
    }

    std::int32_t FindSlot(const TKey& key) const {
        RequireKey(key);
        const std::int32_t hash = HashOf(key) | HASH_FLAG;
        return FindInChain(BucketOf(hash), hash, key).slot;
    }

    // Where key sits in a bucket's chain: its slot and the slot before it (NO_SLOT for the head), or a slot
    // of NO_SLOT. The bucket's tag settles most look-ups without reading a slot that cannot hold the key.
    ChainPlace FindInChain(std::uint32_t bucket, std::int32_t flaggedHash, const TKey& key) const {
        // The head is fetched while the tag is tested, so that a hit does not wait for two reads in a row; a
        // prefetch rather than a read, so that a miss the tag settles does not wait for it either. The tag
        // test has no branch of its own: a run of hits, or of misses, predicts well.
        __builtin_prefetch(&table_[bucket]);
        const std::uint8_t tag = tags_[bucket];
        const std::uint8_t bit = ChainBit(flaggedHash);
        const bool admitted = (tag == SingleTag(flaggedHash)) | ((tag & (kSingle | bit)) == bit);
        if (!admitted) {
            return {NO_SLOT, NO_SLOT};
        }
        const std::int32_t head = table_[bucket] - 1;
        for (std::int32_t prev = NO_SLOT, cur = head; cur != NO_SLOT;
             prev = cur, cur = slots_[cur].link.Next) {
            if (SlotMatches(cur, flaggedHash, key)) {
                return {cur, prev};
            }
        }
        return {NO_SLOT, NO_SLOT};
    }

    // Beside each bucket head one byte, its tag, says what its chain may hold: 0 nothing; for one entry,
    // bit 7 and seven bits of its hash; for several, one of bits 0..6 for each entry's hash. So most keys
    // that are not in a chain are turned away without reading it. The tags take a byte per bucket and stay
    // in cache where the heads and slots do not.
    static constexpr std::uint8_t kEmptyBucket = 0;
    static constexpr std::uint8_t kSingle = 0x80;

    // The low half of the product whose high bits chose the bucket: bits the bucket did not use.
    static std::uint32_t TagMix(std::int32_t flaggedHash) {
        return static_cast<std::uint32_t>(flaggedHash) * static_cast<std::uint32_t>(kBucketMix);
    }

    static std::uint8_t SingleTag(std::int32_t flaggedHash) {
        return static_cast<std::uint8_t>(kSingle | (TagMix(flaggedHash) >> 25));
    }

    static std::uint8_t ChainBit(std::int32_t flaggedHash) {
        const std::uint32_t position = (((TagMix(flaggedHash) >> 9) & 0xFFFFu) * 7u) >> 16;  // 0 .. 6
        return static_cast<std::uint8_t>(1u << position);
    }

    // Links slot number index in at the head of a bucket of the slot array slots.
    static void PushHead(Slot* slots, std::int32_t& head, std::uint8_t& tag, std::int32_t index,
                         std::int32_t flaggedHash) {
        const std::int32_t oldHead = head - 1;
        slots[index].link = Link{flaggedHash, oldHead};
        head = index + 1;
        if (oldHead == NO_SLOT) {
            tag = SingleTag(flaggedHash);
            return;
        }
        const std::uint8_t rest = (tag & kSingle) != 0 ? ChainBit(slots[oldHead].link.HashCode) : tag;
        tag = static_cast<std::uint8_t>(rest | ChainBit(flaggedHash));
    }

    void LinkAtHead(std::uint32_t bucket, std::int32_t slot, std::int32_t flaggedHash) {
        PushHead(slots_.get(), table_[bucket], tags_[bucket], slot, flaggedHash);
    }

    // Builds a bucket's tag afresh from its chain, after the chain lost an entry.
    void Retag(std::uint32_t bucket) {
        const std::int32_t head = table_[bucket] - 1;
        if (head == NO_SLOT || slots_[head].link.Next == NO_SLOT) {
            tags_[bucket] = head == NO_SLOT ? kEmptyBucket : SingleTag(slots_[head].link.HashCode);
            return;
        }
        std::uint8_t tag = 0;
        for (std::int32_t cur = head; cur != NO_SLOT; cur = slots_[cur].link.Next) {
            tag = static_cast<std::uint8_t>(tag | ChainBit(slots_[cur].link.HashCode));
        }
        tags_[bucket] = tag;
    }

    bool IsOccupied(std::int32_t slot) const { return (slots_[slot].link.HashCode & HASH_FLAG) != 0; }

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
        std::uint32_t bucket = BucketOf(hash);
        if (const ChainPlace found = FindInChain(bucket, hash, key); found.slot != NO_SLOT) {
            if (add) {
                throw engine::ArgumentError(
                    "An element with the same key already exists in the mapContainer.");
            }
            const std::int32_t cur = found.slot;
            slots_[cur].value = std::move(value);
            if (found.prev != NO_SLOT) {
                // A replaced entry moves to the front of its chain: recently set keys are found first.
                slots_[found.prev].link.Next = slots_[cur].link.Next;
                LinkAtHead(bucket, cur, hash);
            }
            BumpGeneration();
            return;
        }
        if (count_ + 1 > threshold_) {
            Resize();
            bucket = BucketOf(hash);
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
        LinkAtHead(bucket, slot, hash);
        ++count_;
        BumpGeneration();
    }

    // Grows to a prime of about twice the size. Slots keep their numbers, so the order of iteration stays.
    void Resize() {
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(
            2 * static_cast<std::int64_t>(tableSize_) + 1, std::numeric_limits<std::int32_t>::max()));
        const std::int32_t newSize = HashPrimeNumbers::ToPrime(wanted);
        const unsigned newShift = BucketShiftFor(newSize);
        auto newTable = std::make_unique<std::int32_t[]>(BucketCount(newShift));
        auto newTags = std::make_unique<std::uint8_t[]>(BucketCount(newShift));
        auto newSlots = std::make_unique<Slot[]>(static_cast<std::size_t>(newSize));
        // The table only grows when every touched slot is occupied. Walking the slots in order (rather than
        // bucket by bucket) reads memory front to back; only the order inside a chain differs, which no
        // operation can observe.
        for (std::int32_t slot = 0; slot < touchedSlots_; ++slot) {
            Slot& target = newSlots[slot];
            target.key = std::move(slots_[slot].key);
            target.value = std::move(slots_[slot].value);
            const std::int32_t hash = HashOf(target.key) | HASH_FLAG;
            const std::uint32_t bucket = BucketOf(hash, newShift);
            PushHead(newSlots.get(), newTable[bucket], newTags[bucket], slot, hash);
        }
        table_ = std::move(newTable);
        tags_ = std::move(newTags);
        slots_ = std::move(newSlots);
        tableSize_ = newSize;
        bucketShift_ = newShift;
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

    // Bucket heads (first slot + 1, 0 when empty) and their tags, a power of two of each; the slots,
    // tableSize_ of them.
    std::unique_ptr<std::int32_t[]> table_;
    std::unique_ptr<std::uint8_t[]> tags_;
    std::unique_ptr<Slot[]> slots_;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] KeyEqual equal_{};
    Comparer hcp_;
    bool customComparer_ = false;
    std::shared_ptr<const SerializationInfo> serialization_info_;
    std::int32_t tableSize_ = 0;
    unsigned bucketShift_ = 63;
    std::int32_t touchedSlots_ = 0;
    std::int32_t emptySlot_ = NO_SLOT;
    std::int32_t count_ = 0;
    std::int32_t threshold_ = 0;
    std::int32_t generation_ = 0;
    std::int32_t iteratorIndex_ = NO_SLOT;
    bool iteratorState_ = false;
};

}  // namespace orvane
