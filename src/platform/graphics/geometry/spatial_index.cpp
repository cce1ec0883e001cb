// The R-tree behind SpatialIndex.
#include "platform/graphics/geometry/spatial_index.h"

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

}  // namespace

struct RectTree::Tree {
    struct Item {
        Rect bounds;
        bool inTree = false;
    };

    void Withdraw(const void* key, Item& item) {
        if (std::exchange(item.inTree, false))
            boxes.remove(Entry{ToBox(item.bounds), key});
    }

    void Settle() {
        if (waiting.empty())
            return;
        const bool repack = waiting.size() > boxes.size() / kRepackDivisor;
        // Room for all at once: a large chart's entries are many pages, and growing them would take each afresh.
        std::vector<Entry> entries;
        entries.reserve((repack ? boxes.size() : 0) + waiting.size());
        if (repack)
            entries.assign(boxes.begin(), boxes.end());
        for (const void* key : waiting) {
            const auto found = items.find(key);
            if (found != items.end() && !std::exchange(found->second.inTree, true))
                entries.emplace_back(ToBox(found->second.bounds), key);
        }
        waiting.clear();
        if (repack) {
            boxes = BoxTree{entries};
        } else {
            boxes.insert(entries.begin(), entries.end());
        }
    }

    /// Open addressing: a lookup reads one run of slots, where a table of nodes follows a chain through the heap.
    boost::unordered_flat_map<const void*, Item> items;
    std::vector<const void*> waiting;  ///< may name items that have gone since
    BoxTree boxes;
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
    return ToRect(m_tree->boxes.bounds());
}

void RectTree::Visit(const Rect& area, const std::function<void(const void*, const Rect&)>& visit) const {
    m_tree->Settle();
    m_tree->boxes.query(
        bg::index::intersects(ToBox(area.Normalized())),
        boost::make_function_output_iterator([&](const Entry& entry) { visit(entry.second, ToRect(entry.first)); }));
}

}  // namespace ledgrove
