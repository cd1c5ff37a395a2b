#pragma once

#include <memory>
#include <vector>

namespace Orvane::Tools::Model::detail {

// Empties a list and gives its storage back, so that a released record holds nothing.
template <class T>
void Release(std::vector<T>& list) {
    std::vector<T>().swap(list);
}

// Disposes each record of a list in order, then releases the list.
template <class T>
void DisposeEachAndRelease(std::vector<T>& list) {
    for (T& record : list)
        record.Dispose();
    Release(list);
}

// Disposes a nested record, if there still is one, and lets go of it; a second call finds nothing.
template <class T>
void DisposeAndDrop(std::shared_ptr<T>& record) {
    if (record) record->Dispose();
    record.reset();
}

}  // namespace Orvane::Tools::Model::detail
