/*
 * Interns property names in one process-wide table: each distinct string gets the next integer,
 * counting from 0, and the integer indexes back to the string. Known names are found under a
 * shared lock; only an unknown name goes on to take the lock exclusively.
 */
#include "engine/render/shader_property.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/errors.h"

namespace engine {

namespace {

struct PropertyNames {
    std::shared_mutex mutex;
    std::deque<std::string> names;  // a deque keeps each name where it is, for the views below
    std::unordered_map<std::string_view, int> ids;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

int PropertyId(std::string_view name) {
    PropertyNames& all = Names();
    {
        std::shared_lock lock(all.mutex);
        if (auto found = all.ids.find(name); found != all.ids.end()) return found->second;
    }
    std::unique_lock lock(all.mutex);
    // Looked up again because another thread may have added the name between the two locks;
    // otherwise one name could get two ids.
    if (auto found = all.ids.find(name); found != all.ids.end()) return found->second;
    int id = static_cast<int>(all.names.size());
    const std::string& kept = all.names.emplace_back(name);
    // The key must view the stored copy: the caller's characters may be gone after the call.
    all.ids.emplace(kept, id);
    return id;
}

const std::string& PropertyName(int id) {
    PropertyNames& all = Names();
    std::shared_lock lock(all.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= all.names.size())
        throw ArgumentOutOfRangeError("No property has the id " + std::to_string(id) + ".", "id");
    return all.names[static_cast<std::size_t>(id)];
}

}  // namespace engine
