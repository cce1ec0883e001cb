// A lane item's way to version 20, in which one record serves every kind of activity.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

constexpr std::string_view kStartName = "Start";

/// Indices into `chart_info::kDrawingChains`.
enum class DrawingChain { Lanes = 0, Routes = 2, Items = 4, ItemParts = 5 };
inline Chain GetChain(const QorChartEntry& chart, DrawingChain chain) {
    return chart.GetInfo().Get(chart_info::kDrawingChains[static_cast<int>(chain)]);
}

namespace old_item {
constexpr std::size_t kSize = 92;
}

/// One item under conversion.
struct ItemUpgrade {
    QorDocEntry& document;
    QorChartEntry& chart;
    ItemKey key;
    /// Of its lane, on the page.
    Point origin;
    QorRecord old;
    QorRecord item;

    Chain GetPartsChain() const { return GetChain(chart, DrawingChain::ItemParts); }
    QorHandle StoreText(std::string_view text) const { return chart.heap.StoreText(text, GetPartsChain()); }
    /// Gives a record of the item the block of statistics that it must have.
    void AddStatistics(const QorRecord& owner, HandleField field) const;
};

/// Fills the new item from the old one, and frees the blocks that only the old one had.
void UpgradeItem(const ItemUpgrade& upgrade, bool isStartItem);
/// The part of that for a decision: its outcomes, their routes and their labels.
void UpgradeDecision(const ItemUpgrade& upgrade);

/// How many rows the item takes in the activity view.
std::uint32_t QorItemRowCount(const QorHeap& heap, const QorRecord& item);

}  // namespace ledgrove::qor
