// How the core's requests reach the diagram views.
#include "ui/view/diagram_view_port.h"

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "ui/view/full_screen.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {

// Collects the document's diagram views that show this very chart; views of other kinds or of
// other charts drop out. The result is a separate list of borrowed pointers, empty when the chart
// is not on show.
std::vector<CGrovView*> GetViewsOfChart(const CChart& chart) {
    std::vector<CGrovView*> views;
    for (CView* view : chart.GetDocument().GetViews()) {
        if (auto* grovView = dynamic_cast<CGrovView*>(view); grovView && grovView->GetChart() == &chart)
            views.push_back(grovView);
    }
    return views;
}

void DiagramViewPort::UpdateViews(CChart& chart, ViewHint hint) {
    for (CGrovView* view : GetViewsOfChart(chart))
        view->Update(nullptr, ToViewUpdate(hint));
    if (IsShownFullScreen(chart))
        UpdateFullScreen(ToViewUpdate(hint));
}

// With the document's repaint option off, the request is dropped, not kept for later. Without a
// rectangle the views get a default RepaintArea.
void DiagramViewPort::Repaint(CChart& chart, const std::optional<Rect>& rect) {
    if (!chart.GetDocument().GetOptions().repaint)
        return;
    const RepaintArea area = rect ? RepaintArea{*rect} : RepaintArea{};
    for (CGrovView* view : GetViewsOfChart(chart))
        view->Update(nullptr, ViewUpdate::RepaintNow, area);
    if (IsShownFullScreen(chart))
        UpdateFullScreen(ViewUpdate::Repaint, rect);
}

void DiagramViewPort::RepaintRects(CChart& chart, std::span<const Rect> rects) {
    if (!chart.GetDocument().GetOptions().repaint)
        return;
    for (CGrovView* view : GetViewsOfChart(chart))
        view->Update(nullptr, ViewUpdate::RepaintRects, rects);
    if (IsShownFullScreen(chart)) {
        // The full screen takes one rectangle at a time, whereas a view gets the whole span in a
        // single update.
        for (const Rect& rect : rects)
            UpdateFullScreen(ViewUpdate::Repaint, rect);
    }
}

std::optional<Rect> DiagramViewPort::MapToClient(const CView& view, const Rect& logical) {
    const auto* diagram = dynamic_cast<const CGrovView*>(&view);
    return diagram ? std::optional{diagram->LogicalToClient(logical)} : std::nullopt;
}

void DiagramViewPort::TellChartServerLaunched(const CView& view) {
    if (const auto* diagram = dynamic_cast<const CGrovView*>(&view))
        diagram->TellChartServerLaunched();
}

// The smallest rectangle around what all the views show, which can include parts that none of them
// does: (0, 0, 100, 100) and (200, 50, 300, 150) give (0, 0, 300, 150). A chart without views
// gives an empty rectangle.
Rect DiagramViewPort::GetVisibleRect(const CChart& chart) {
    std::optional<Rect> shown;
    for (const CGrovView* view : GetViewsOfChart(chart))
        shown = shown ? shown->Union(view->GetVisibleRect()) : view->GetVisibleRect();
    return shown.value_or(Rect{});
}

CChart* DiagramViewPort::GetActiveChart() {
    // Where a tracker exists its answer is final, even a null chart; the active view is asked only
    // when there is none.
    if (const CActiveViewTracker* tracker = ActiveViewsOf(nullptr))
        return tracker->GetCurrent().chart;
    const CGrovView* view = GetActiveGrovView();
    return view ? view->GetChart() : nullptr;
}

CView* DiagramViewPort::GetActiveDiagramView() {
    return GetActiveGrovView();
}

CChart* DiagramViewPort::GetShownChart(const CView& view) {
    const auto* diagram = dynamic_cast<const CGrovView*>(&view);
    return diagram ? diagram->GetChart() : nullptr;
}

// True means that the chart has a view, not that it came to the front: without activateExisting an
// open view is left where it is. With several views, the first in the document's order is
// activated.
bool DiagramViewPort::ShowChart(CChart& chart, bool activateExisting) {
    const std::vector<CGrovView*> views = GetViewsOfChart(chart);
    if (views.empty())
        return OpenChartFrame(chart);
    if (activateExisting) {
        // A frame that is not an MDI child skips the activation, but its view still gets the
        // focus.
        if (auto* child = dynamic_cast<CMDIChildWnd*>(views.front()->GetParentFrame()))
            child->MDIActivate();
        views.front()->SetFocus();
    }
    return true;
}

// The chart travels to the new view through a static of CGrovView, so it must be set before the
// frame is made and stay set until InitialUpdateFrame has returned. Both ways out after that clear
// it; otherwise the next view to be created could take up this chart.
bool OpenChartFrame(CChart& chart) {
    CGrovDoc& document = chart.GetDocument();
    CDocTemplate* docTemplate = document.GetDocTemplate();
    if (!docTemplate)
        return false;
    // The new view takes the chart when it is first updated.
    CGrovView::SetPendingViewChart(&chart);
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, nullptr);
    if (!frame) {
        CGrovView::SetPendingViewChart(nullptr);
        return false;
    }
    docTemplate->InitialUpdateFrame(*frame, document, true);
    CGrovView::SetPendingViewChart(nullptr);
    return true;
}

// Each of these holders keeps its own reference to charts, so each has to be told while the chart
// still exists.
void DiagramViewPort::ForgetChart(CChart& chart) {
    // A presentation of a chart that goes ends with it: it would draw what is no more, and hold its window.
    if (IsShownFullScreen(chart))
        CancelFullScreen();
    CGrovView::ForgetChart(chart);
    CActiveViewTracker::ForgetChart(chart);
    CNoteViewer::ForgetChart(chart);
}

void DiagramViewPort::OnTransactionEnded() {
    RefreshCommandUI();
}

void DiagramViewPort::OnDefaultFormatChanged() {
    RefreshCommandUI();
}

// The chart is not passed on, so the note viewer hears of selection changes in any chart, not just
// the active one.
void DiagramViewPort::OnSelectionChanged(CChart&) {
    CNoteViewer::OnSelectionChanged();
}

}  // namespace ledgrove
