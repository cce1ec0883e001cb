// The saved window layout given back to a diagram frame.
#include "ui/shell/saved_layout.h"

#include <algorithm>

#include "core/document/grov_doc.h"
#include "core/document/windows/window_layout.h"
#include "platform/framework/frame.h"
#include "ui/shell/child_frames.h"
#include "ui/splitter/view_splitters.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

void RestoreDiagramFrame(CSplitChildFrame& frame, const DiagramFrame& record) {
    auto* const splitter = dynamic_cast<CGrovSplitter*>(CWnd::FromHandle(frame.GetDlgItem(frame_ids::kFirstPane)));
    if (!splitter)
        return;
    auto* first = dynamic_cast<CGrovView*>(splitter->GetPane(0, 0));
    const auto* document = first ? dynamic_cast<CGrovDoc*>(first->GetDocument()) : nullptr;
    if (CChart* chart = document ? document->GetChartById(record.chartId) : nullptr; chart && first)
        first->SetChart(chart);
    // A stored zoom that the view cannot show is damaged: the nearest that it can is taken.
    const auto zoomOf = [](const PaneState& state) {
        return std::clamp(state.zoom, CScrollViewEx::kMinZoom, CScrollViewEx::kMaxZoom);
    };
    // The first pane zooms before the window splits: a split window sizes its first row and column with that zoom.
    if (first && !record.panes.empty())
        first->SetZoom(zoomOf(record.panes.front()), false);
    // A split beyond the window's size is the splitter's to refuse.
    splitter->SetSplitPositions(record.firstRowHeight, record.firstColumnWidth);
    std::size_t next = 0;
    for (int row = 0; row < splitter->GetRowCount(); ++row) {
        for (int column = 0; column < splitter->GetColumnCount() && next < record.panes.size(); ++column) {
            const PaneState& state = record.panes[next++];
            if (auto* pane = dynamic_cast<CGrovView*>(splitter->GetPane(row, column))) {
                if (pane != first)
                    pane->SetZoom(zoomOf(state), false);
                pane->SetOrigin(state.origin);
            }
        }
    }
}

}  // namespace ledgrove
