/*
 * Exercises an intrusive circular list, in which the list object is itself the node that closes
 * the ring and items carry their own links. The tests follow the order through adding at either
 * end, removing and splicing, then make calls that must be refused.
 */
#include "framework/p_list.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"

#include <vector>

namespace orvane {
namespace {

// Having the links as a base class is what lets Values cast a node back to its item.
struct Item : PListNode {
    explicit Item(int v) : value(v) {}
    int value;
};

std::vector<int> Values(const PList& list) {
    std::vector<int> values;
    // The walk ends on returning to the list itself. An empty list points at itself, so it yields
    // no values.
    for (const PListNode* node = list.next; node != &list; node = node->next) {
        values.push_back(static_cast<const Item*>(node)->value);
    }
    return values;
}

TEST(PList, HeadTailAndPop) {
    PList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.next, &list);
    Item a(1), b(2), c(3);
    list.AddTail(&a);
    list.Add(&b);
    list.AddTail(&c);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(list.Count, 3);
    list.Remove(&a);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(a.prev, nullptr);
    EXPECT_EQ(list.Pop(), &b);
    EXPECT_EQ(list.Pop(), &c);
    EXPECT_EQ(list.Pop(), nullptr);
    EXPECT_EQ(list.Count, 0);
}

TEST(PList, AddListTailMovesTheNodesInOrder) {
    PList target;
    PList source;
    Item a(1), b(2), c(3), d(4);
    source.AddTail(&a);
    source.AddTail(&b);
    source.AddTail(&c);
    target.AddListTail(&source);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(target.Count, 3);
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(source.Count, 0);
    target.AddListTail(&source);  // empty: nothing
    source.AddTail(&d);
    target.AddListTail(&source);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(target.prev, &d);
    // The last node must close the ring on target, not on the source it came from.
    EXPECT_EQ(d.next, &target);
}

TEST(PList, MisuseThatWouldCorruptListsIsRefused) {
    PList list;
    Item a(1);
    EXPECT_THROW(list.Remove(&a), engine::ArgumentError);  // not linked anywhere
    EXPECT_THROW(list.Add(nullptr), engine::ArgumentNullError);
    list.AddTail(&a);
    EXPECT_THROW(list.AddListTail(&list), engine::ArgumentError);
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

}  // namespace
}  // namespace orvane
