#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "engine/render/device_handle.h"

namespace engine {

// The slots behind one kind of device handle. Freed slots are reused, each time with a new generation, so a
// stale handle is caught by its generation rather than silently reaching the object that took its slot.
template <class Handle, class Entry>
class HandleTable {
  public:
    // `kind` names the object in errors ("texture", "render target", ...).
    explicit HandleTable(std::string kind) : kind_(std::move(kind)) {}

    Handle Add(Entry entry) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.entry = std::move(entry);
        slot.live = true;
        ++live_;
        return Handle{index, slot.generation};
    }

    bool Contains(Handle handle) const {
        return handle.valid() && handle.index < slots_.size() && slots_[handle.index].live &&
               slots_[handle.index].generation == handle.generation;
    }

    // The entry of a live handle; an argument error naming the kind for a null, stale or foreign handle.
    Entry& Get(Handle handle) {
        if (!Contains(handle)) throw ArgumentError(Describe(handle), "handle");
        return slots_[handle.index].entry;
    }
    const Entry& Get(Handle handle) const { return const_cast<HandleTable*>(this)->Get(handle); }

    // Takes the entry out and retires the handle; the same errors as Get.
    Entry Remove(Handle handle) {
        Entry entry = std::move(Get(handle));
        Slot& slot = slots_[handle.index];
        slot.live = false;
        slot.entry = Entry{};
        // Generation 0 marks the null handle; skip it when the counter wraps.
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(handle.index);
        --live_;
        return entry;
    }

    std::size_t size() const { return live_; }

    template <class Visit>
    void ForEach(Visit visit) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].live) visit(Handle{i, slots_[i].generation}, slots_[i].entry);
        }
    }

  private:
    struct Slot {
        Entry entry{};
        std::uint32_t generation = 1;
        bool live = false;
    };

    std::string Describe(Handle handle) const {
        if (!handle.valid()) return "The " + kind_ + " handle is null.";
        return "The " + kind_ + " handle (slot " + std::to_string(handle.index) + ", generation " +
               std::to_string(handle.generation) + ") refers to a " + kind_ + " that was destroyed.";
    }

    std::string kind_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine
