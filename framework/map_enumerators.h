#pragma once

// The map's enumerators, its untyped enumerator, its iterators and its key and value views; part of
// framework/map.h.

#include <any>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "framework/dictionary_entry.h"
#include "framework/map_core.h"
#include "framework/untyped_array.h"
#include "framework/untyped_dictionary.h"

namespace orvane {

// Walks the map's occupied slots in ascending order, stamped with the generation it started from: any change
// of the map makes its next step fail with "out of sync".
template <class TKey, class TValue, class Hash, class KeyEqual>
class Map<TKey, TValue, Hash, KeyEqual>::Enumerator {
  public:
    explicit Enumerator(const Map& map) : mapContainer_(&map), stamp_(map.generation_) {}

    bool MoveNext() {
        VerifyState();
        if (next_ < 0) {
            return false;
        }
        const Map& map = *mapContainer_;
        for (std::int32_t slot = next_, touched = map.touchedSlots_; slot < touched; ++slot) {
            if (map.IsOccupied(slot)) {
                // Assigned member by member, so that a key or value that owns a buffer reuses the one of the
                // previous step.
                const Entry& entry = map.EntryOf(slot);
                current_.first = entry.key;
                current_.second = entry.value;
                next_ = slot + 1;
                return true;
            }
        }
        next_ = -1;
        return false;
    }

    // The pair taken by the last step that found one, unchecked: before the first step it is a pair of
    // default values. It is the enumerator's own copy, so a change of the map after that step (a new value, a
    // removal, a new entry in the freed slot) does not show in it.
    const Pair& Current() const { return current_; }

    const TKey& CurrentKey() const {
        VerifyCurrent();
        return Current().first;
    }

    const TValue& CurrentValue() const {
        VerifyCurrent();
        return Current().second;
    }

    std::any UntypedCurrent() const {
        VerifyCurrent();
        return std::any(Pair(Current().first, Current().second));
    }

    DictionaryEntry GetEntry() const {
        VerifyCurrent();
        return DictionaryEntry{Current().first, Current().second};
    }

    std::any EntryKey() const { return CurrentKey(); }
    std::any EntryValue() const { return CurrentValue(); }

    void Reset() {
        VerifyState();
        next_ = 0;
    }

    void Dispose() { mapContainer_ = nullptr; }

  private:
    void VerifyState() const {
        if (mapContainer_ == nullptr || mapContainer_->generation_ != stamp_) [[unlikely]] {
            ThrowStateError();
        }
    }

    [[noreturn, gnu::noinline, gnu::cold]] void ThrowStateError() const {
        if (mapContainer_ == nullptr) {
            throw engine::ObjectDisposedError("Map.Enumerator");
        }
        throw engine::InvalidOperationError("out of sync");
    }

    void VerifyCurrent() const {
        VerifyState();
        if (next_ <= 0) {
            throw engine::InvalidOperationError("Current is not valid");
        }
    }

    const Map* mapContainer_;
    std::int32_t next_ = 0;
    std::int32_t stamp_;
    Pair current_{};
};

// The map's enumerator behind the untyped dictionary interface; its elements are DictionaryEntry records.
template <class TKey, class TValue, class Hash, class KeyEqual>
class Map<TKey, TValue, Hash, KeyEqual>::ShimEnumerator final : public UntypedDictionaryEnumerator {
  public:
    explicit ShimEnumerator(const Map& map) : host_(map) {}

    bool MoveNext() override { return host_.MoveNext(); }
    void Reset() override { host_.Reset(); }
    std::any Current() const override { return host_.GetEntry(); }
    DictionaryEntry Entry() const override { return host_.GetEntry(); }
    std::any Key() const override { return host_.EntryKey(); }
    std::any Value() const override { return host_.EntryValue(); }

  private:
    Enumerator host_;
};

// The projections used when copying into untyped arrays.
template <class TKey, class TValue, class Hash, class KeyEqual>
struct Map<TKey, TValue, Hash, KeyEqual>::Transform {
    static Pair make_pair(const TKey& key, const TValue& value) { return Pair(key, value); }
    static TKey pick_key(const TKey& key, const TValue& /*value*/) { return key; }
    static TValue pick_value(const TKey& /*key*/, const TValue& value) { return value; }
};

template <class TKey, class TValue, class Hash, class KeyEqual>
struct Map<TKey, TValue, Hash, KeyEqual>::PickKey {
    using Element = TKey;
    static const TKey& Of(const Map& map, std::int32_t slot) { return map.EntryOf(slot).key; }
    static const TKey& Of(const Pair& pair) { return pair.first; }
    static bool Contains(const Map& map, const TKey& key) { return map.ContainsKey(key); }
    static constexpr auto project = &Transform::pick_key;
};

template <class TKey, class TValue, class Hash, class KeyEqual>
struct Map<TKey, TValue, Hash, KeyEqual>::PickValue {
    using Element = TValue;
    static const TValue& Of(const Map& map, std::int32_t slot) { return map.EntryOf(slot).value; }
    static const TValue& Of(const Pair& pair) { return pair.second; }
    static bool Contains(const Map& map, const TValue& value) { return map.ContainsValue(value); }
    static constexpr auto project = &Transform::pick_value;
};

// Forward iterator over the occupied slots; it reads slot numbers, so growth of the map does not disturb it.
template <class TKey, class TValue, class Hash, class KeyEqual>
template <class Deref>
class Map<TKey, TValue, Hash, KeyEqual>::SlotIterator {
  public:
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_cvref_t<decltype(Deref()(std::declval<const Map&>(), 0))>;

    SlotIterator() = default;
    SlotIterator(const Map* map, std::int32_t slot) : map_(map), slot_(map->FirstOccupiedFrom(slot)) {}

    decltype(auto) operator*() const { return Deref()(*map_, slot_); }

    SlotIterator& operator++() {
        slot_ = map_->FirstOccupiedFrom(slot_ + 1);
        return *this;
    }

    SlotIterator operator++(int) {
        SlotIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(std::default_sentinel_t) const { return slot_ >= map_->touchedSlots_; }
    bool operator==(const SlotIterator& other) const { return slot_ == other.slot_; }

  private:
    const Map* map_ = nullptr;
    std::int32_t slot_ = 0;
};

// A live read-only view of the keys or the values of a map.
template <class TKey, class TValue, class Hash, class KeyEqual>
template <class Pick>
class Map<TKey, TValue, Hash, KeyEqual>::View {
  public:
    using Element = typename Pick::Element;

    class Enumerator {
      public:
        explicit Enumerator(const Map& map) : host_(map) {}
        bool MoveNext() { return host_.MoveNext(); }
        void Reset() { host_.Reset(); }
        void Dispose() { host_.Dispose(); }
        // Unchecked, as the map enumerator's Current, and like it taken at the last step.
        const Element& Current() const { return Pick::Of(host_.Current()); }
        std::any UntypedCurrent() const {
            if constexpr (std::is_same_v<Pick, PickKey>) {
                return host_.CurrentKey();
            } else {
                return host_.CurrentValue();
            }
        }

      private:
        typename Map::Enumerator host_;
    };

    struct DerefElement {
        const Element& operator()(const Map& map, std::int32_t slot) const { return Pick::Of(map, slot); }
    };
    using iterator = SlotIterator<DerefElement>;

    explicit View(const Map& map) : mapContainer_(&map) {}

    std::int32_t Count() const { return mapContainer_->Count(); }
    bool Contains(const Element& element) const { return Pick::Contains(*mapContainer_, element); }

    void CopyTo(std::span<Element> array, std::int32_t index) const {
        mapContainer_->CopyToCheck(false, array.size(), index);
        mapContainer_->ForEachOccupied(
            [&](std::int32_t slot) { array[index++] = Pick::Of(*mapContainer_, slot); });
    }

    void CopyTo(std::vector<Element>* array, std::int32_t index) const {
        mapContainer_->CopyToCheck(array == nullptr, array == nullptr ? 0 : array->size(), index);
        CopyTo(std::span<Element>(*array), index);
    }

    void UntypedCopyTo(const UntypedArray* array, std::int32_t index) const {
        if (array != nullptr && array->ElementType() == typeid(Element)) {
            CopyTo(array->As<Element>(), index);
            return;
        }
        mapContainer_->CopyToCheck(array == nullptr,
                                   array == nullptr ? 0 : static_cast<std::size_t>(array->Length()), index);
        mapContainer_->template CopyProjected<Element>(*array, index, Pick::project);
    }

    [[noreturn]] void Add(const Element& /*element*/) { ThrowReadOnly(); }
    [[noreturn]] void Clear() { ThrowReadOnly(); }
    [[noreturn]] bool Remove(const Element& /*element*/) { ThrowReadOnly(); }

    bool IsReadOnly() const { return true; }
    bool IsSynchronized() const { return false; }
    const void* SyncRoot() const { return mapContainer_->SyncRoot(); }

    Enumerator GetEnumerator() const { return Enumerator(*mapContainer_); }
    iterator begin() const { return iterator(mapContainer_, 0); }
    std::default_sentinel_t end() const { return {}; }

  private:
    [[noreturn]] static void ThrowReadOnly() {
        throw engine::NotSupportedError("this is a read-only collection");
    }

    const Map* mapContainer_;
};

}  // namespace orvane
