// The frames, panes and view states of Qor's window records.
#include "filters/qor/convert/settings/window_layout.h"

#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove::qor {
namespace {

// Stands at the head of each state written here, and again in front of a report's columns.
constexpr std::int32_t kViewStateVersion = 80;
// Takes the place of the view block for a window that has none. Both 16-bit halves are 1.
constexpr std::uint32_t kFullSizeZoomWord = 0x10001;
constexpr Point kNoPosition{-1, -1};

// The parts are 64 bits wide so that the products in `ScrollToUnits` are formed at that width
// before `Saturate` narrows them.
struct Zoom {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
};

// A zero in either part makes the zoom 1:1, because both serve as divisors: the numerator in
// `ScrollToUnits`, the denominator in `MakeDiagramFrame`.
Zoom ReadZoom(const QorRecord& window) {
    const Zoom zoom{window.Get(window_record::kZoomNumerator), window.Get(window_record::kZoomDenominator)};
    return zoom.numerator != 0 && zoom.denominator != 0 ? zoom : Zoom{};
}

// Overwrites the fields, so a second call would scale them again. At 96 pixels per inch, a length
// of `kUnitsPerInch` becomes 96.
void UnitsToPixels(const QorRecord& record, std::initializer_list<LengthField> fields, std::int64_t pixelsPerInch) {
    for (const LengthField field : fields)
        record.Set(field, Saturate(record.Get(field) * pixelsPerInch / kUnitsPerInch));
}

// The reverse of `UnitsToPixels`, with the zoom taken out as well. At 96 pixels per inch and a
// zoom of 2:1, a position of 192 becomes kUnitsPerInch * 192 / (96 * 2), which is one inch.
void ScrollToUnits(const QorRecord& window, std::initializer_list<LengthField> fields, std::int64_t pixelsPerInch) {
    const Zoom zoom = ReadZoom(window);
    for (const LengthField field : fields)
        window.Set(field,
                   Saturate(zoom.denominator * kUnitsPerInch * window.Get(field) / (pixelsPerInch * zoom.numerator)));
}

// Leaves the scroll positions alone: a diagram frame needs them in units, and a component frame
// writes them as the record has them.
void ConvertLengthsToPixels(const QorHeap& heap, const QorRecord& window) {
    using namespace window_record;
    UnitsToPixels(window, {kLeft, kWidth, kColumnSplit}, CDrawInfo::ScreenLogPixelsX());
    UnitsToPixels(window, {kTop, kHeight, kRowSplit}, CDrawInfo::ScreenLogPixelsY());
    // `MakeActivityFrame` copies this block byte for byte, so its lengths must be in pixels by
    // then.
    if (const std::optional<QorRecord> view = heap.Find(window.Get(kViewBlock))) {
        UnitsToPixels(*view, {view_block::kLengthX}, CDrawInfo::ScreenLogPixelsX());
        UnitsToPixels(*view, {view_block::kLengthY}, CDrawInfo::ScreenLogPixelsY());
    }
}

WindowPlacement ReadPlacement(const QorRecord& window) {
    using namespace window_record;
    WindowPlacement placement{
        .minimized = kNoPosition,
        .maximized = kNoPosition,
        .normal = Rect::FromSize({window.Get(kLeft), window.Get(kTop)}, {window.Get(kWidth), window.Get(kHeight)})};
    // Maximized wins when both flags are set. With neither, `showCommand` keeps its default.
    if (window.Get(kMaximized))
        placement.showCommand = SW_SHOWMAXIMIZED;
    else if (window.Get(kMinimized))
        placement.showCommand = SW_SHOWMINIMIZED;
    return placement;
}

// Expects the splits in pixels already, and converts the scroll positions itself, in the record.
DiagramFrame MakeDiagramFrame(const QorRecord& window, std::uint32_t chartId) {
    using namespace window_record;
    ScrollToUnits(window, {kScrollLeftColumn, kScrollRightColumn}, CDrawInfo::ScreenLogPixelsX());
    ScrollToUnits(window, {kScrollTopRow, kScrollBottomRow}, CDrawInfo::ScreenLogPixelsY());

    DiagramFrame frame{chartId, window.Get(kRowSplit), window.Get(kColumnSplit), {}};
    const std::array rows{window.Get(kScrollTopRow), window.Get(kScrollBottomRow)};
    const std::array columns{window.Get(kScrollLeftColumn), window.Get(kScrollRightColumn)};
    const Zoom zoom = ReadZoom(window);
    // An unsplit direction has one pane, which takes the last entry: the bottom row or the right
    // column. With a column split alone, the panes are (left, bottom) and (right, bottom); with
    // both splits they run top left, top right, bottom left, bottom right.
    for (const int y : std::span<const int>{rows}.last(frame.firstRowHeight != 0 ? 2 : 1)) {
        for (const int x : std::span<const int>{columns}.last(frame.firstColumnWidth != 0 ? 2 : 1))
            frame.panes.push_back(
                {{x, y}, static_cast<double>(zoom.numerator) / static_cast<double>(zoom.denominator)});
    }
    return frame;
}

ComponentFrame MakeActivityFrame(const QorHeap& heap, const QorRecord& window, std::uint32_t chartId) {
    ByteWriter state;
    state.Write<std::int32_t>(kViewStateVersion);
    if (const std::optional<QorRecord> view = heap.Find(window.Get(window_record::kViewBlock)))
        state.WriteBytes(view->Slice(0, view_block::kSize).GetBytes());
    else
        state.Write<std::uint32_t>(kFullSizeZoomWord);
    return {kActivityViewClass, ComponentFrame::Target::Chart, chartId, state.TakeBytes()};
}

void QorWriteViewState(ByteSink& state, const QorRecord& window) {
    using namespace window_record;
    state.Write<std::int32_t>(kViewStateVersion);
    state.Write<std::uint32_t>(window.Get(kZoom));
    // The order is part of the state's layout and differs from that of the panes: right and bottom
    // come before top and left.
    for (const LengthField field :
         {kRowSplit, kColumnSplit, kScrollRightColumn, kScrollBottomRow, kScrollTopRow, kScrollLeftColumn})
        state.Write<std::int32_t>(window.Get(field));
}

void WriteColumns(ByteSink& state, const QorRecord& block) {
    using namespace column_block;
    // A negative count would turn into a huge size in the cast below. As zero, it leaves a block
    // of just the version, the count and the value.
    const int count = std::max<int>(block.Get(kCount), 0);
    state.Write<std::int32_t>(kViewStateVersion);
    state.Write<std::int32_t>(count);
    state.Write<std::uint16_t>(block.Get(kValue));
    state.WriteBytes(block.Slice(kEntries, static_cast<std::size_t>(count) * kEntrySize).GetBytes());
}

ComponentFrame MakeComponentFrame(const QorHeap& heap, const QorRecord& window, ChartKind kind, std::uint32_t number) {
    ByteWriter state;
    QorWriteViewState(state, window);
    const bool isReport = kind == ChartKind::Report;
    if (const QorHandle columns = window.Get(window_record::kColumnBlock); isReport && columns != QorHandle::Null)
        WriteColumns(state, heap.At(columns));
    return {isReport ? kReportViewClass : kSetupViewClass, ComponentFrame::Target::Component, number,
            state.TakeBytes()};
}

}  // namespace

WindowLayoutBuilder::WindowLayoutBuilder(const QorDocEntry& document, bool hasComponents)
    : m_heap{document.heap}, m_hasComponents{hasComponents} {
    std::size_t count = 0;
    // Counts activity windows too, even if `QorImportWindows` will skip them, so the number of
    // places does not depend on `hasComponents`.
    for (const QorChartEntry& chart : document.charts) {
        if (chart.GetKind() != ChartKind::Empty)
            count += m_heap.Entries(chart.record, chart_record::kWindows).size();
    }
    m_layout.windows.resize(count);
}

void WindowLayoutBuilder::QorImportWindows(const QorChartEntry& chart, std::uint32_t targetId) {
    for (const QorRecord& window : m_heap.Entries(chart.record, chart_record::kWindows)) {
        const bool showsActivities = window.Get(window_record::kType) == window_record::kActivityViewType;
        // Skipping before `m_next` moves on gathers the empty places behind the filled ones. Of
        // four windows, one skipped and one active, the others take places 0 and 1, 2 stays empty
        // and 3 is the active one.
        if (showsActivities && !m_hasComponents)
            continue;
        // Must come before the placement and the frame are read, and once per window, since it
        // changes the record.
        ConvertLengthsToPixels(m_heap, window);
        WindowRecord& record =
            m_layout.windows.at(window.Get(window_record::kActive) ? m_layout.windows.size() - 1 : m_next++);
        record.placement = ReadPlacement(window);
        // The window's type chooses the frame for process charts alone; a chart of another kind
        // gets a component frame whatever the type.
        if (chart.GetKind() != ChartKind::Process)
            record.frame = MakeComponentFrame(m_heap, window, chart.GetKind(), targetId);
        else if (showsActivities)
            record.frame = MakeActivityFrame(m_heap, window, targetId);
        else
            record.frame = MakeDiagramFrame(window, targetId);
    }
}

}  // namespace ledgrove::qor
