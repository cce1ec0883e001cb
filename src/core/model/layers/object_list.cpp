// A list of diagram objects in z-order, whose links live inside the objects.
#include "core/model/layers/object_list.h"

#include "core/model/objects/diagram_object.h"

namespace ledgrove {

namespace {

/// The distance between the order numbers of neighbours, which leaves room for 32 insertions at one place.
constexpr std::int64_t kOrderStep = std::int64_t{1} << 32;

}  // namespace

CObjectList::Iterator& CObjectList::Iterator::operator++() {
    m_object = m_object->GetNext();
    return *this;
}

CObjectList::Iterator CObjectList::Iterator::operator++(int) {
    const Iterator before = *this;
    ++*this;
    return before;
}

CObjectList::~CObjectList() {
    // The virtual calls made from here reach this class's own empty `OnRemoving`, since a derived
    // part is already destroyed. A derived list that needs its hook for the last members has to
    // empty itself in its own destructor.
    RemoveAll();
}

void CObjectList::AddHead(CDiagramObject& object) {
    InsertBefore(object, m_head);
}

void CObjectList::AddTail(CDiagramObject& object) {
    InsertBefore(object, nullptr);
}

void CObjectList::InsertBefore(CDiagramObject& object, CDiagramObject* position) {
    // The list's reference is taken before the object is linked, and `OnAdded` runs last, when the
    // neighbours, the count and the order number are in place.
    object.AddRef();
    Link(object, position);
    OnAdded(object);
}

void CObjectList::InsertAfter(CDiagramObject& object, CDiagramObject* position) {
    // After the tail, `m_next` is null and the object becomes the new tail. In an empty list
    // `m_head` is null too, which comes to the same.
    InsertBefore(object, position ? position->m_next : m_head);
}

void CObjectList::Remove(CDiagramObject& object) {
    // The hook still sees the object with its links. The reference goes last, because `Release`
    // may destroy the object whose links `Unlink` has to read.
    OnRemoving(object);
    Unlink(object);
    object.Release();
}

void CObjectList::RemoveAll() {
    while (m_head) {
        Remove(*m_head);
    }
}

void CObjectList::SendBackward(CDiagramObject& object) {
    if (object.m_prev) {
        MoveBefore(object, object.m_prev);
    }
}

void CObjectList::BringForward(CDiagramObject& object) {
    if (object.m_next) {
        // The target is the one after the next: in A, B, C, moving B forward puts it before null,
        // which is behind C.
        MoveBefore(object, object.m_next->m_next);
    }
}

void CObjectList::BringToFront(CDiagramObject& object) {
    MoveBefore(object, nullptr);
}

void CObjectList::SendToBack(CDiagramObject& object) {
    MoveBefore(object, m_head);
}

void CObjectList::MoveBefore(CDiagramObject& object, CDiagramObject* position) {
    // Both tests mean that the object is already in place; a tail sent to the tail has null on
    // both sides of the second. Without the first test, `Link` would take a position that `Unlink`
    // has just cut out of the list.
    if (position != &object && position != object.m_next) {
        Unlink(object);
        Link(object, position);
    }
}

void CObjectList::Link(CDiagramObject& object, CDiagramObject* next) {
    CDiagramObject* const previous = next ? next->m_prev : m_tail;
    object.m_ownerList = this;
    object.m_next = next;
    object.m_prev = previous;
    (previous ? previous->m_next : m_head) = &object;
    (next ? next->m_prev : m_tail) = &object;
    ++m_count;
    // This needs the finished links: it reads both neighbours, and a renumbering walk has to meet
    // the new object too.
    AssignOrder(object);
}

void CObjectList::Unlink(CDiagramObject& object) {
    (object.m_prev ? object.m_prev->m_next : m_head) = object.m_next;
    (object.m_next ? object.m_next->m_prev : m_tail) = object.m_prev;
    object.m_ownerList = nullptr;
    object.m_next = nullptr;
    object.m_prev = nullptr;
    --m_count;
}

void CObjectList::AssignOrder(CDiagramObject& object) {
    const CDiagramObject* const previous = object.m_prev;
    const CDiagramObject* const next = object.m_next;
    if (!next) {
        object.m_listOrder = previous ? previous->m_listOrder + kOrderStep : 0;
    } else if (!previous) {
        object.m_listOrder = next->m_listOrder - kOrderStep;
    } else if (const std::int64_t gap = next->m_listOrder - previous->m_listOrder; gap > 1) {
        // Between 0 and 2^32 the new number is 2^31, and each further insertion at one place
        // halves the gap. A gap of 1 has no whole number inside, so the branch below spreads the
        // entire list anew from 0.
        object.m_listOrder = previous->m_listOrder + gap / 2;
    } else {
        std::int64_t order = 0;
        for (CDiagramObject& member : *this) {
            member.m_listOrder = order;
            order += kOrderStep;
        }
    }
}

}  // namespace ledgrove
