// A list of diagram objects in z-order, whose links live inside the objects.
#pragma once

#include <cstddef>
#include <iterator>

namespace ledgrove {

class CDiagramObject;

/// Layer indexes beside 0 to n - 1.
inline constexpr int kMasterLayer = -1;
/// As an argument: the layer that new objects go to.
inline constexpr int kEditLayer = -2;
/// As an answer: the list is not a layer.
inline constexpr int kNoLayer = -2;

/// The head is drawn first, so the tail is in front. The list holds one reference to each member and numbers the
/// members so that `CDiagramObject::GetListOrder` grows from head to tail.
class CObjectList {
public:
    /// Walks from head to tail. The object it stands on must stay in the list.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CDiagramObject;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(CDiagramObject* object) : m_object(object) {}

        CDiagramObject& operator*() const { return *m_object; }
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(const Iterator&) const = default;

    private:
        CDiagramObject* m_object = nullptr;
    };

    CObjectList() = default;
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;
    virtual ~CObjectList();

    virtual int GetLayerIndex() const { return kNoLayer; }
    /// A member tells that its bounds may have changed. Cheap, and harmless when they have not.
    virtual void NoteBoundsChanged(CDiagramObject&) {}

    CDiagramObject* GetHead() const { return m_head; }
    CDiagramObject* GetTail() const { return m_tail; }
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    Iterator begin() const { return Iterator{m_head}; }
    Iterator end() const { return {}; }

    /// An object that is added must be in no list.
    void AddHead(CDiagramObject& object);
    void AddTail(CDiagramObject& object);
    /// Without a position the object becomes the tail.
    void InsertBefore(CDiagramObject& object, CDiagramObject* position);
    /// Without a position the object becomes the head.
    void InsertAfter(CDiagramObject& object, CDiagramObject* position);
    /// Drops the list's reference, which may destroy the object.
    void Remove(CDiagramObject& object);
    void RemoveAll();

    void SendBackward(CDiagramObject& object);
    void BringForward(CDiagramObject& object);
    void BringToFront(CDiagramObject& object);
    void SendToBack(CDiagramObject& object);
    /// Moves a member before another one, or to the tail.
    void MoveBefore(CDiagramObject& object, CDiagramObject* position);

protected:
    /// Called once an object is linked, and before it is unlinked; not for a move within the list.
    virtual void OnAdded(CDiagramObject&) {}
    virtual void OnRemoving(CDiagramObject&) {}

private:
    void Link(CDiagramObject& object, CDiagramObject* next);
    void Unlink(CDiagramObject& object);
    void AssignOrder(CDiagramObject& object);

    CDiagramObject* m_head = nullptr;
    CDiagramObject* m_tail = nullptr;
    int m_count = 0;
};

}  // namespace ledgrove
