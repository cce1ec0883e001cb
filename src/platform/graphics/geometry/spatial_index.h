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

/// Does not own its items. Additions wait for the next query, so that filling the index packs it in one pass.
template <class T>
class SpatialIndex {
public:
    /// Adds the item, or moves it.
    void Set(T* item, const Rect& bounds) { m_tree.Set(item, bounds); }
    void Remove(const T* item) { m_tree.Remove(item); }
    void Clear() { m_tree.Clear(); }

    std::size_t GetCount() const { return m_tree.GetCount(); }
    /// The normalized rectangle that the item is kept under.
    std::optional<Rect> Find(const T* item) const { return m_tree.Find(item); }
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

private:
    RectTree m_tree;
};

}  // namespace ledgrove
