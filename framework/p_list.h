#pragma once

#include <cstdint>

namespace orvane {

// A node of an intrusive list: the object itself carries its links. The list never owns its nodes.
class PListNode {
  public:
    virtual ~PListNode() = default;

    PListNode* next = nullptr;
    PListNode* prev = nullptr;
};

// A circular doubly-linked list of PListNode objects whose sentinel is the list itself: an empty list links
// to itself both ways.
class PList : public PListNode {
  public:
    PList() { Init(); }
    PList(const PList&) = delete;
    PList& operator=(const PList&) = delete;

    std::int32_t Count = 0;

    void Init();
    bool Empty() const { return prev == this; }

    // Links node in at the head.
    void Add(PListNode* node);
    // Links node in at the tail.
    void AddTail(PListNode* node);
    // Unlinks node from whatever list holds it and clears its links; membership in this list is not checked.
    void Remove(PListNode* node);
    // The head node, unlinked, or nullptr when empty.
    PListNode* Pop();
    // Moves every node of list, in order, behind this list's tail; list is left empty.
    void AddListTail(PList* list);

  private:
    void LinkBetween(PListNode* node, PListNode* before, PListNode* after);
};

}  // namespace orvane
