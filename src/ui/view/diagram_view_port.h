// The answers of the core's view port that concern the diagram views: hints, repaints of what an edit changed, what
// the views show, and the refresh of the command user interface. The editor's port derives from it.
#pragma once

#include <vector>

#include "core/ports/view_port.h"

namespace ledgrove {

class CGrovView;

class DiagramViewPort : public ViewPort {
public:
    void UpdateViews(CChart& chart, ViewHint hint) override;
    /// At once: an edit outside a transaction, or a repaint that cannot wait.
    void Repaint(CChart& chart, const std::optional<Rect>& rect) override;
    /// Only these rectangles, widened for handles, in every view of the chart.
    void RepaintRects(CChart& chart, std::span<const Rect> rects) override;
    Rect GetVisibleRect(const CChart& chart) override;
    std::optional<Rect> MapToClient(const CView& view, const Rect& logical) override;
    void TellChartServerLaunched(const CView& view) override;
    CChart* GetActiveChart() override;
    CView* GetActiveDiagramView() override;
    CChart* GetShownChart(const CView& view) override;
    /// Activates the first view of the chart (unless told not to), or opens a window on it when none shows it; false
    /// when that window cannot be made.
    bool ShowChart(CChart& chart, bool activateExisting) override;
    void ForgetChart(CChart& chart) override;
    void OnTransactionEnded() override;
    void OnDefaultFormatChanged() override;
    /// The note viewer turns to the note of the new selection.
    void OnSelectionChanged(CChart& chart) override;
};

/// A further window on the chart, made by its document's template and shown; false when it cannot be made.
bool OpenChartFrame(CChart& chart);

/// The diagram views that show the chart, in the order of its document's views.
std::vector<CGrovView*> GetViewsOfChart(const CChart& chart);

}  // namespace ledgrove
