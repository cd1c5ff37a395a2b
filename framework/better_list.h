#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/errors.h"

namespace orvane {

// A growable array whose backing buffer is public, so hot loops can walk buffer[0 .. Count) without an
// enumerator. Positions at Count and above keep whatever they held until overwritten.
template <class T>
class BetterList {
    static_assert(!std::is_same_v<T, bool>,
                  "BetterList<bool> would sit on std::vector<bool>, which has no element references");

  public:
    // Positive when left must come after right.
    using CompareFunc = std::function<std::int32_t(const T& left, const T& right)>;

    // Backing store, null until the first element; its size is the capacity. ToArray hands it out as it is.
    std::shared_ptr<std::vector<T>> buffer;
    std::int32_t Count = 0;

    // Value-type enumerator over buffer[0 .. Count), re-reading Count on every step.
    class Enumerator {
      public:
        explicit Enumerator(const BetterList* list) : betterList_(list) {}

        bool MoveNext() {
            if (betterList_ == nullptr) {
                return false;
            }
            ++position_;
            if (position_ < betterList_->Count) {
                current_ = (*betterList_->buffer)[static_cast<std::size_t>(position_)];
                return true;
            }
            return false;
        }

        const T& Current() const { return current_; }
        void Reset() { position_ = -1; }
        void Dispose() { betterList_ = nullptr; }

      private:
        T current_{};
        const BetterList* betterList_;
        std::int32_t position_ = -1;
    };

    // Range-for over the list: a sequence that cannot be restarted, re-reading Count before each element, so
    // elements added during the walk are visited.
    class iterator {
      public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        iterator() = default;
        explicit iterator(BetterList* list) : list_(list) {}
        T& operator*() const { return (*list_->buffer)[static_cast<std::size_t>(position_)]; }
        iterator& operator++() {
            ++position_;
            return *this;
        }
        void operator++(int) { ++position_; }
        bool operator==(std::default_sentinel_t) const {
            return list_->buffer == nullptr || position_ >= list_->Count;
        }

      private:
        BetterList* list_ = nullptr;
        std::int32_t position_ = 0;
    };

    BetterList() = default;
    explicit BetterList(std::int32_t capacity) {
        if (capacity > 0) {
            buffer = std::make_shared<std::vector<T>>(static_cast<std::size_t>(capacity));
        }
    }

    // Reads or writes any position of the buffer, used or not; outside the buffer is an index error.
    T& operator[](std::int32_t i) {
        const std::size_t position = CheckedPosition(i);
        return (*buffer)[position];
    }
    const T& operator[](std::int32_t i) const {
        const std::size_t position = CheckedPosition(i);
        return (*buffer)[position];
    }

    void Add(T item) {
        if (IsFull()) {
            AllocateMore();
        }
        (*buffer)[static_cast<std::size_t>(Count++)] = std::move(item);
    }

    // Inside 0 .. Count-1 the later elements move up; any other index appends.
    void Insert(std::int32_t index, T item) {
        if (IsFull()) {
            AllocateMore();
        }
        if (index < 0 || index >= Count) {
            Add(std::move(item));
            return;
        }
        std::vector<T>& items = *buffer;
        for (std::int32_t i = Count; i > index; --i) {
            items[static_cast<std::size_t>(i)] = std::move(items[static_cast<std::size_t>(i - 1)]);
        }
        items[static_cast<std::size_t>(index)] = std::move(item);
        ++Count;
    }

    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    std::int32_t IndexOf(const T& item) const {
        if (buffer == nullptr) {
            return -1;
        }
        for (std::int32_t i = 0; i < Count; ++i) {
            if ((*buffer)[static_cast<std::size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }

    bool Remove(const T& item) {
        const std::int32_t index = IndexOf(item);
        if (index == -1) {
            return false;
        }
        RemoveAtPosition(index);
        return true;
    }

    void RemoveAt(std::int32_t index) {
        if (buffer != nullptr && index >= 0 && index < Count) {
            RemoveAtPosition(index);
        }
    }

    // The last element, removed; the default value when the list is empty.
    T Pop() {
        if (buffer == nullptr || Count == 0) {
            return T();
        }
        T& last = (*buffer)[static_cast<std::size_t>(--Count)];
        T item = std::move(last);
        last = T();
        return item;
    }

    void Clear() { Count = 0; }

    void Release() {
        Count = 0;
        buffer = nullptr;
    }

    void Dispose() { Release(); }

    // Shrinks the buffer to exactly Count elements (none at all for an empty list).
    void Trim() {
        if (Count <= 0) {
            buffer = nullptr;
            return;
        }
        if (static_cast<std::size_t>(Count) < buffer->size()) {
            auto exact = std::make_shared<std::vector<T>>(buffer->begin(), buffer->begin() + Count);
            buffer = std::move(exact);
        }
    }

    // Trim(), then the buffer itself, shared with the list; null for an empty list.
    std::shared_ptr<std::vector<T>> ToArray() {
        Trim();
        return buffer;
    }

    // Stable bubble sort whose passes start just before the first pair found out of order.
    void Sort(const CompareFunc& compareFunc) {
        if (buffer == nullptr) {
            return;
        }
        std::vector<T>& items = *buffer;
        std::int32_t start = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            for (std::int32_t i = start; i < Count - 1; ++i) {
                auto left = static_cast<std::size_t>(i);
                if (compareFunc(items[left], items[left + 1]) > 0) {
                    std::swap(items[left], items[left + 1]);
                    changed = true;
                } else if (!changed) {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    Enumerator GetEnumerator() const { return Enumerator(this); }
    iterator begin() { return iterator(this); }
    std::default_sentinel_t end() { return {}; }

  private:
    bool IsFull() const { return buffer == nullptr || static_cast<std::size_t>(Count) == buffer->size(); }

    void AllocateMore() {
        const std::size_t capacity = buffer == nullptr || buffer->empty() ? 4 : buffer->size() * 2;
        auto larger = std::make_shared<std::vector<T>>(capacity);
        if (buffer != nullptr && Count > 0) {
            std::move(buffer->begin(), buffer->begin() + Count, larger->begin());
        }
        buffer = std::move(larger);
    }

    void RemoveAtPosition(std::int32_t index) {
        std::vector<T>& items = *buffer;
        --Count;
        items[static_cast<std::size_t>(index)] = T();
        for (std::int32_t i = index; i < Count; ++i) {
            items[static_cast<std::size_t>(i)] = std::move(items[static_cast<std::size_t>(i + 1)]);
        }
        items[static_cast<std::size_t>(Count)] = T();
    }

    std::size_t CheckedPosition(std::int32_t i) const {
        if (buffer == nullptr || i < 0 || static_cast<std::size_t>(i) >= buffer->size()) {
            throw engine::IndexOutOfRangeError();
        }
        return static_cast<std::size_t>(i);
    }
};

}  // namespace orvane
