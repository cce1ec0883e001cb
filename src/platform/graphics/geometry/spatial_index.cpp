// The R-tree behind SpatialIndex.
#include "platform/graphics/geometry/spatial_index.h"

#include <algorithm>
#include <ranges>

#include <boost/unordered/unordered_flat_map.hpp>

#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace ledgrove {
namespace {

namespace bg = boost::geometry;

// Doubles hold every coordinate exactly, and the areas that the tree computes cannot overflow them.
using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Entry = std::pair<Box, const void*>;
using BoxTree = bg::index::rtree<Entry, bg::index::quadratic<16>>;

/// Packing anew pays when the waiting entries are at least this share of those in the tree.
constexpr std::size_t kRepackDivisor = 4;

Box ToBox(const Rect& r) {
    return {Corner(r.left, r.top), Corner(r.right, r.bottom)};
}

Rect ToRect(const Box& box) {
    return {static_cast<int>(box.min_corner().get<0>()), static_cast<int>(box.min_corner().get<1>()),
            static_cast<int>(box.max_corner().get<0>()), static_cast<int>(box.max_corner().get<1>())};
}

/// The tree and the entries that wait to join it.
struct Planting {
    /// `arrivals` counts the additions since the last time, those that came to nothing included.
    bool WillRepack(std::size_t arrivals) const { return arrivals > boxes.size() / kRepackDivisor; }

    void Settle(std::size_t arrivals) {
        if (arrivals == 0)
            return;
        if (WillRepack(arrivals)) {
            waiting.insert(waiting.begin(), boxes.begin(), boxes.end());
            boxes = BoxTree{waiting};
        } else {
            boxes.insert(waiting.begin(), waiting.end());
        }
        // What is left is room that the next additions may not need: a large chart's entries are many pages.
        waiting = std::vector<Entry>{};
    }

    void Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const {
        boxes.query(bg::index::intersects(ToBox(area.Normalized())),
                    boost::make_function_output_iterator(
                        [&](const Entry& entry) { visit(entry.second, ToRect(entry.first)); }));
    }

    BoxTree boxes;
    std::vector<Entry> waiting;
};

}  // namespace

struct RectTree::Tree {
    struct Item {
        Rect bounds;
        bool inTree = false;
    };

    void Withdraw(const void* key, Item& item) {
        if (std::exchange(item.inTree, false))
            planting.boxes.remove(Entry{ToBox(item.bounds), key});
    }

    void Settle() {
        if (waiting.empty())
            return;
        const std::size_t arrivals = waiting.size();
        // Room for all at once: a large chart's entries are many pages, and growing them would take each afresh.
        planting.waiting.reserve((planting.WillRepack(arrivals) ? planting.boxes.size() : 0) + arrivals);
        for (const void* key : waiting) {
            const auto found = items.find(key);
            if (found != items.end() && !std::exchange(found->second.inTree, true))
                planting.waiting.emplace_back(ToBox(found->second.bounds), key);
        }
        waiting.clear();
        planting.Settle(arrivals);
    }

    /// Open addressing: a lookup reads one run of slots, where a table of nodes follows a chain through the heap.
    boost::unordered_flat_map<const void*, Item> items;
    std::vector<const void*> waiting;  ///< may name items that have gone since
    Planting planting;
};

RectTree::RectTree() : m_tree(std::make_unique<Tree>()) {}
RectTree::RectTree(RectTree&&) noexcept = default;
RectTree& RectTree::operator=(RectTree&&) noexcept = default;
RectTree::~RectTree() = default;

void RectTree::Set(const void* key, const Rect& bounds) {
    const Rect normalized = bounds.Normalized();
    const auto [position, isNew] = m_tree->items.try_emplace(key);
    Tree::Item& item = position->second;
    if (!isNew && item.bounds == normalized)
        return;
    if (isNew || item.inTree)
        m_tree->waiting.push_back(key);
    m_tree->Withdraw(key, item);
    item.bounds = normalized;
}

void RectTree::Remove(const void* key) {
    if (const auto found = m_tree->items.find(key); found != m_tree->items.end()) {
        m_tree->Withdraw(key, found->second);
        m_tree->items.erase(found);
    }
}

void RectTree::Clear() {
    m_tree = std::make_unique<Tree>();
}

std::size_t RectTree::GetCount() const {
    return m_tree->items.size();
}

std::optional<Rect> RectTree::Find(const void* key) const {
    const auto found = m_tree->items.find(key);
    return found == m_tree->items.end() ? std::nullopt : std::optional{found->second.bounds};
}

std::optional<Rect> RectTree::GetBounds() const {
    if (m_tree->items.empty())
        return std::nullopt;
    m_tree->Settle();
    return ToRect(m_tree->planting.boxes.bounds());
}

void RectTree::Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const {
    m_tree->Settle();
    m_tree->planting.Visit(area, visit);
}

struct BareRectTree::Tree : Planting {
    void Settle() { Planting::Settle(waiting.size()); }
};

BareRectTree::BareRectTree() : m_tree(std::make_unique<Tree>()) {}
BareRectTree::BareRectTree(BareRectTree&&) noexcept = default;
BareRectTree& BareRectTree::operator=(BareRectTree&&) noexcept = default;
BareRectTree::~BareRectTree() = default;

void BareRectTree::Insert(const void* key, const Rect& bounds) {
    m_tree->waiting.emplace_back(ToBox(bounds), key);
}

void BareRectTree::Remove(const void* key, const Rect& bounds) {
    const Entry entry{ToBox(bounds), key};
    if (m_tree->boxes.remove(entry) != 0)
        return;
    // Inserted since the last query: the latest are the likeliest.
    const auto found = std::ranges::find_if(m_tree->waiting | std::views::reverse,
                                            [&](const Entry& waiting) { return waiting.second == key; });
    if (found != m_tree->waiting.rend())
        m_tree->waiting.erase(std::next(found).base());
}

void BareRectTree::Reserve(std::size_t arrivals) {
    m_tree->waiting.reserve(m_tree->waiting.size() + arrivals);
}

void BareRectTree::Clear() {
    m_tree = std::make_unique<Tree>();
}

void BareRectTree::Settle() {
    m_tree->Settle();
}

std::optional<Rect> BareRectTree::GetBounds() const {
    m_tree->Settle();
    if (m_tree->boxes.empty())
        return std::nullopt;
    return ToRect(m_tree->boxes.bounds());
}

void BareRectTree::Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const {
    m_tree->Settle();
    m_tree->Visit(area, visit);
}

}  // namespace ledgrove
