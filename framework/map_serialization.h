/*
 * Rebuilding takes two steps: the constructor keeps the data and sets up an empty table, and
 * OnDeserialization later reads the named members and adds the pairs one by one. GetObjectData
 * writes the same four names that OnDeserialization looks for, so both must change together. A
 * non-null serialization_info_ means the contents are still pending.
 */
#pragma once

// How a map writes itself into serialization data and rebuilds itself from it; part of framework/map.h.

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "framework/map_core.h"
#include "framework/serialization_info.h"
#include "framework/type_name.h"

namespace orvane {

template <class TKey, class TValue, class Hash, class KeyEqual>
Map<TKey, TValue, Hash, KeyEqual>::Map(std::shared_ptr<const SerializationInfo> info,
                                       StreamingContext /*context*/)
    : serialization_info_(std::move(info)) {
    SetComparer(Comparer());
    InitArrays(1);
}

template <class TKey, class TValue, class Hash, class KeyEqual>
void Map<TKey, TValue, Hash, KeyEqual>::GetObjectData(SerializationInfo* info,
                                                      const StreamingContext& /*context*/) const {
    if (info == nullptr) {
        throw engine::ArgumentNullError("info");
    }
    std::vector<Pair> pairs;
    pairs.reserve(static_cast<std::size_t>(count_));
    ForEachOccupied([&](std::int32_t slot) {
        const Entry& entry = EntryOf(slot);
        pairs.emplace_back(entry.key, entry.value);
    });
    info->AddValue("Version", generation_);
    info->AddValue("Comparer", hcp_);
    info->AddValue("HashSize", tableSize_);
    info->AddValue("KeyValuePairs", std::move(pairs));
}

template <class TKey, class TValue, class Hash, class KeyEqual>
void Map<TKey, TValue, Hash, KeyEqual>::OnDeserialization(const void* /*sender*/) {
    // Null for a map with nothing pending; it is cleared at the end, so a second call does
    // nothing.
    if (serialization_info_ == nullptr) {
        return;
    }
    // These defaults stand for members the data lacks; if a name occurs twice, the last one wins.
    std::int32_t version = 0;
    std::int32_t hashSize = 0;
    Comparer comparer;
    const std::vector<Pair>* pairs = nullptr;
    for (const auto& [name, value] : *serialization_info_) {
        if (name == "Version") {
            version = MemberAs<std::int32_t>(value, name);
        } else if (name == "Comparer") {
            comparer = MemberAs<Comparer>(value, name);
        } else if (name == "HashSize") {
            hashSize = MemberAs<std::int32_t>(value, name);
        } else if (name == "KeyValuePairs") {
            // Points into the stored data instead of copying it, so serialization_info_ may be
            // reset only after the loop that adds the pairs.
            pairs = &MemberAs<std::vector<Pair>>(value, name);
        }
    }
    // The comparer goes in before the pairs, so that Add works with the restored one.
    SetComparer(std::move(comparer));
    // A stored size below INITIAL_SIZE, or the 0 left by a missing member, is raised to it.
    InitArrays(std::max(hashSize, INITIAL_SIZE));
    count_ = 0;
    generation_ = version;
    if (pairs != nullptr) {
        for (const Pair& pair : *pairs) {
            Add(pair.first, pair.second);
        }
    }
    serialization_info_ = nullptr;
    BumpGeneration();
}

template <class TKey, class TValue, class Hash, class KeyEqual>
template <class T>
const T& Map<TKey, TValue, Hash, KeyEqual>::MemberAs(const std::any& value, const std::string& name) {
    // The pointer form of any_cast gives nullptr instead of throwing, and it matches exact types:
    // a std::int64_t is refused where std::int32_t is asked for.
    const T* typed = std::any_cast<T>(&value);
    if (typed == nullptr) {
        throw engine::InvalidCastError("serialized member \"" + name + "\" is not of type: " + TypeName<T>());
    }
    return *typed;
}

}  // namespace orvane
