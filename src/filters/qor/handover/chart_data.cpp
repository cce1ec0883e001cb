// Hands a process chart's data to its component, and lets go of what has been drawn.
#include "filters/qor/handover/chart_data.h"

#include <bitset>

#include "core/model/properties/property_lists.h"
#include "filters/qor/handover/components.h"
#include "filters/qor/handover/handover.h"

namespace ledgrove::qor {
namespace {

// Reads a chart's values and options through its info block, passes them to a newly created
// component, files that component in the property list and then frees the segments of the drawing.
// The department numbers of the lanes are collected first and stay in the chart entry, where the
// later rewriting of lane references looks them up. Freeing comes last because lanes, values and
// options are all reached through the info block.
constexpr std::string_view kChartDataProperty = "QORCHARTDATA";

void FillChartData(IQorChartData& data, const QorChartEntry& chart) {
    const QorRecord info = chart.GetInfo();
    std::vector<std::int32_t> values;
    for (const QorRecord value : chart.heap.Entries(info, chart_info::kData))
        values.push_back(value.Get(Field<std::int32_t>{0}));
    // A stored bit of 0 means on: the byte 0b00001001 clears on[0] and on[3] and sets the other
    // six.
    const auto on = ~std::bitset<8>{info.Get(chart_info::kInvertedOptions)};

    data.SetChartIndex(static_cast<std::int16_t>(chart.index));
    data.SetOptions(on[3], on[2], on[5], on[6], 0, on[0], on[4], on[1]);
    data.SetValues(values.empty() ? nullptr : values.data(), static_cast<std::uint32_t>(values.size()));
}

void FreeDrawing(QorChartEntry& chart) {
    const QorRecord info = chart.GetInfo();
    for (const Field<Chain> field : chart_info::kDrawingChains) {
        // The main chain holds the activity records, whatever the file says.
        if (info.Get(field) != Chain::Chart)
            chart.heap.FreeSegmentChain(info.Get(field));
        info.Set(field, Chain::Freed);
    }
    const QorHandle handle = chart.record.Get(chart_record::kInfo);
    // The info block may lie in a segment that went with one of the chains above, and Free throws
    // for an empty slot.
    if (chart.heap.GetSegments().contains(SlotOf(handle)))
        chart.heap.Free(handle);
}

}  // namespace

void QorAttachChartData(QorChartEntry& chart, CPropertyList& list) {
    for (const QorRecord lane : chart.heap.Entries(chart.GetInfo(), chart_info::kLanes))
        chart.departmentNumbers.push_back(lane.Get(lane_entry::kDepartment));

    const auto component = CreateSiblingComponent(kChartDataClassId);
    if (const auto data = component.As<IQorChartData>()) {
        FillChartData(*data, chart);
        VARIANT value{};
        value.vt = VT_UNKNOWN;
        value.punkVal = component.Get();
        list.SetValue(kChartDataProperty, value);
    }
    FreeDrawing(chart);
}

}  // namespace ledgrove::qor
