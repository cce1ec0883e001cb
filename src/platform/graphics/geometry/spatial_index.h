// Finds, among many rectangles, those near a given one, in time that follows the size of the answer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// An R-tree of rectangles, each kept under an address. Use it through SpatialIndex.
class RectTree {
public:
    RectTree();
    RectTree(RectTree&&) noexcept;
    RectTree& operator=(RectTree&&) noexcept;
    ~RectTree();

    void Set(const void* key, const Rect& bounds);
    void Remove(const void* key);
    void Clear();
    std::size_t GetCount() const;
    std::optional<Rect> Find(const void* key) const;
    std::optional<Rect> GetBounds() const;
    /// Gives each key whose rectangle touches the area, with that rectangle.
    void Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

/// An R-tree of rectangles under keys, for a caller that keeps each key's rectangle itself: it holds no table of its
/// keys, and a key is removed under the rectangle that it was inserted with. Use it through BareSpatialIndex.
class BareRectTree {
public:
    BareRectTree();
    BareRectTree(BareRectTree&&) noexcept;
    BareRectTree& operator=(BareRectTree&&) noexcept;
    ~BareRectTree();

    /// The key must not be in the tree.
    void Insert(const void* key, const Rect& bounds);
    /// The key must be in the tree under these bounds.
    void Remove(const void* key, const Rect& bounds);
    /// Room for this many more insertions before the next query.
    void Reserve(std::size_t arrivals);
    void Clear();
    /// Puts the waiting insertions into the tree.
    void Settle();
    std::optional<Rect> GetBounds() const;
    void Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

/// The queries of the two kinds of index. Does not own its items.
template <class T, class Tree>
class SpatialQueries {
public:
    /// The smallest rectangle around all items.
    std::optional<Rect> GetBounds() const { return m_tree.GetBounds(); }

    /// The items whose rectangles touch the area, edges included, in no particular order.
    std::vector<T*> Query(const Rect& area) const {
        std::vector<T*> items;
        Visit(area, [&](T* item) { items.push_back(item); });
        return items;
    }
    /// Calls `visit` with each item that `Query` would give.
    template <class Visitor>
    void Visit(const Rect& area, Visitor visit) const {
        VisitWithBounds(area, [&](T* item, const Rect&) { visit(item); });
    }
    /// Calls `visit(item, rectangle)` with each item that `Query` would give, and the rectangle it is kept under.
    template <class Visitor>
    void VisitWithBounds(const Rect& area, Visitor visit) const {
        m_tree.Visit(
            area, [&](const void* key, const Rect& bounds) { visit(static_cast<T*>(const_cast<void*>(key)), bounds); });
    }

protected:
    Tree m_tree;
};

/// Additions wait for the next query, so that filling the index packs it in one pass.
template <class T>
class SpatialIndex : public SpatialQueries<T, RectTree> {
public:
    /// Adds the item, or moves it.
    void Set(T* item, const Rect& bounds) { this->m_tree.Set(item, bounds); }
    void Remove(const T* item) { this->m_tree.Remove(item); }
    void Clear() { this->m_tree.Clear(); }

    std::size_t GetCount() const { return this->m_tree.GetCount(); }
    /// The normalized rectangle that the item is kept under.
    std::optional<Rect> Find(const T* item) const { return this->m_tree.Find(item); }
};

/// For a caller that keeps each item's rectangle, and so needs no table of them here. Insertions wait for `Settle` or
/// the next query.
template <class T>
class BareSpatialIndex : public SpatialQueries<T, BareRectTree> {
public:
    /// The item must not be in the index; the bounds must be normalized.
    void Insert(T* item, const Rect& bounds) { this->m_tree.Insert(item, bounds); }
    /// The item must be in the index under these bounds.
    void Remove(const T* item, const Rect& bounds) { this->m_tree.Remove(item, bounds); }
    void Reserve(std::size_t arrivals) { this->m_tree.Reserve(arrivals); }
    void Clear() { this->m_tree.Clear(); }
    void Settle() { this->m_tree.Settle(); }
};

}  // namespace ledgrove
