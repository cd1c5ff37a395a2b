/*
 * Links and unlinks nodes in a ring closed by the list itself, so an empty list needs no special
 * case when a node is added. Add and AddTail differ only in the neighbours they pass to
 * LinkBetween, and Pop takes the head out through Remove.
 */
#include "framework/p_list.h"

#include "engine/base/errors.h"

namespace orvane {

void PList::Init() {
    next = this;
    prev = this;
    Count = 0;
}

void PList::LinkBetween(PListNode* node, PListNode* before, PListNode* after) {
    if (node == nullptr) {
        throw engine::ArgumentNullError("node");
    }
    node->prev = before;
    node->next = after;
    before->next = node;
    after->prev = node;
    ++Count;
}

void PList::Add(PListNode* node) {
    LinkBetween(node, this, next);
}

void PList::AddTail(PListNode* node) {
    LinkBetween(node, prev, this);
}

void PList::Remove(PListNode* node) {
    // An unlinked node has no neighbours to join: refusing it keeps every list intact.
    if (node == nullptr || node->next == nullptr || node->prev == nullptr) {
        throw engine::ArgumentError("The node is not in a list.", "node");
    }
    // For a sole node both neighbours are the list itself, which ends up linked to itself, the
    // empty state.
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->next = nullptr;
    node->prev = nullptr;
    --Count;
}

PListNode* PList::Pop() {
    if (Empty()) {
        return nullptr;
    }
    PListNode* head = next;
    Remove(head);
    return head;
}

void PList::AddListTail(PList* list) {
    if (list == nullptr) {
        throw engine::ArgumentNullError("list");
    }
    // Splicing a list onto itself would leave its nodes pointing into an emptied list.
    if (list == this) {
        throw engine::ArgumentError("A list cannot be appended to itself.", "list");
    }
    if (list->Empty()) {
        return;
    }
    PListNode* first = list->next;
    PListNode* last = list->prev;
    // With A, B here and C, D in list, B is joined to C and D to this list, without walking the
    // nodes. The old tail must be used before prev is overwritten.
    first->prev = prev;
    prev->next = first;
    last->next = this;
    prev = last;
    Count += list->Count;
    list->Init();
}

}  // namespace orvane
