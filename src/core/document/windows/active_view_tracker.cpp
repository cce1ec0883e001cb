// The active view of each frame window.
#include "core/document/windows/active_view_tracker.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/framework/window.h"

#include <algorithm>

namespace ledgrove {
namespace {

/// The live trackers, which forget what is destroyed.
constinit std::vector<CActiveViewTracker*> g_trackers;

template <class T>
void RemoveFirst(std::vector<T>& list, T value) {
    if (const auto found = std::ranges::find(list, value); found != list.end())
        list.erase(found);
}

}  // namespace

CActiveViewInfo CActiveViewInfo::OfChart(CChart& chart, const CLSID& viewClass) {
    return {.kind = Kind::Chart,
            .document = &chart.GetDocument(),
            .chart = &chart,
            .typeId = chart.GetDiagramClass().GetTypeGuid(),
            .viewClass = viewClass};
}

CActiveViewInfo CActiveViewInfo::OfComponent(CDocComponent& component, const CLSID& viewClass) {
    return {.kind = Kind::Component,
            .document = &component.GetDocument(),
            .component = &component,
            .typeId = component.GetClassId(),
            .viewClass = viewClass};
}

CActiveViewTracker::CActiveViewTracker(HWND frame) : m_frame{frame} {
    g_trackers.push_back(this);
}

CActiveViewTracker::~CActiveViewTracker() {
    RemoveFirst(g_trackers, this);
}

CActiveViewTracker* ActiveViewsOf(HWND frame) {
    const HWND window = frame ? frame : Port<ViewPort>::Get().GetMainWindow();
    const auto* owner = window ? dynamic_cast<const CActiveViewFrame*>(CWnd::FromHandle(window)) : nullptr;
    return owner ? owner->GetActiveViews() : nullptr;
}

void CActiveViewTracker::SetActiveView(const TrackedView* view) {
    if (view && view == m_current.view)
        return;
    const CActiveViewInfo previous = std::exchange(m_current, view ? view->Describe() : CActiveViewInfo{});
    m_current.view = view;
    for (const ViewCallback callback : std::vector{m_viewCallbacks})
        callback(previous, m_current, m_frame);
    if (m_current.document == previous.document)
        return;
    for (const DocumentCallback callback : std::vector{m_documentCallbacks})
        callback(m_current.document, m_frame);
}

void CActiveViewTracker::RemoveView(const TrackedView& view) {
    if (m_current.view == &view)
        m_current.view = nullptr;
    if (--m_viewCount == 0)
        SetActiveView(nullptr);
}

void CActiveViewTracker::RemoveViewCallback(ViewCallback callback) {
    RemoveFirst(m_viewCallbacks, callback);
}

void CActiveViewTracker::RemoveDocumentCallback(DocumentCallback callback) {
    RemoveFirst(m_documentCallbacks, callback);
}

void CActiveViewTracker::ForgetChart(const CChart& chart) {
    for (CActiveViewTracker* tracker : g_trackers) {
        if (tracker->m_current.chart == &chart)
            tracker->m_current.chart = nullptr;
    }
}

void CActiveViewTracker::ForgetView(const TrackedView& view) {
    for (CActiveViewTracker* tracker : g_trackers) {
        if (tracker->m_current.view == &view)
            tracker->m_current.view = nullptr;
    }
}

void CActiveViewTracker::ForgetComponent(const CDocComponent& component) {
    for (CActiveViewTracker* tracker : g_trackers) {
        if (tracker->m_current.component == &component)
            tracker->m_current.component = nullptr;
    }
}

void CActiveViewTracker::ForgetDocument(const CGrovDoc& document) {
    for (CActiveViewTracker* tracker : g_trackers) {
        if (CActiveViewInfo& current = tracker->m_current; current.document == &document) {
            current.document = nullptr;
            current.chart = nullptr;
            current.component = nullptr;
        }
    }
}

}  // namespace ledgrove
