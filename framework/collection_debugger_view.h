#pragma once

#include <span>
#include <vector>

namespace orvane {

// What a debugger shows of a key/value collection: a copy of its pairs.
template <class Collection>
class CollectionDebuggerView {
  public:
    using Pair = typename Collection::Pair;

    explicit CollectionDebuggerView(const Collection& collection) : c(&collection) {}

    std::vector<Pair> Items() const {
        std::vector<Pair> items(static_cast<std::size_t>(c->Count()));
        c->CopyTo(std::span<Pair>(items), 0);
        return items;
    }

    const Collection* c;
};

}  // namespace orvane
