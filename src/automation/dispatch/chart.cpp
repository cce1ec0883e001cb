// The chart object of the dispatch model: its binding to the chart, its identity and its events.
#include "automation/dispatch/chart.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/undo_block.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"
#include "ui/view/view_update.h"

namespace ledgrove {

const DispatchTable& CAutoChart::ClassDispatchTable() {
    return dispatch_tables::IAutoChart<CAutoChart>();
}

CAutoChart::CAutoChart(CChart* chart) {
    SetInterfaceIDs(&__uuidof(IAutoChart), &__uuidof(IAutoChartEvents));
    if (!chart)
        return;
    Link(chart, &chart->GetWrapperCache());
    // The chart's own reference, given back when the chart goes.
    AddRef();
}

CAutoChart::~CAutoChart() = default;

void CAutoChart::OnOwnerGone() noexcept {
    // The last thing done with the wrapper here: the release may delete it.
    Release();
}

CGrovDoc* CAutoChart::GetDocument() const {
    CChart* chart = GetChart();
    return chart ? &chart->GetDocument() : nullptr;
}

CGrovView* CAutoChart::FindChartView() const {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    if (CGrovView* active = GetActiveGrovView(); active && active->GetChart() == chart)
        return active;
    for (CView* view : chart->GetDocument().GetViews()) {
        if (auto* grovView = dynamic_cast<CGrovView*>(view))
            return grovView;
    }
    return nullptr;
}

void CAutoChart::RefreshViews() const {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    if (document->GetOptions().repaint)
        document->UpdateAllViews(nullptr, ToHint(ViewUpdate::RepaintNow));
    if (CNoteViewer::IsVisible())
        CNoteViewer::OnNotify(NoteNotice::ObjectChanged, nullptr);
}

bool CAutoChart::IsOwnerClosing() const {
    const CGrovDoc* document = GetDocument();
    return document && document->IsClosing();
}

ComPtr<IDispatch> CAutoChart::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoChart::GetBasic() const {
    return CAutoBasic::GetShared();
}

void CAutoChart::UserEvent(const VARIANT& argument1, const VARIANT& argument2, const VARIANT& argument3,
                           const VARIANT& argument4, const VARIANT& argument5) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    // Whether a receiver cancelled does not matter here.
    FireChartEvent(*chart, ChartEvent::OnUserEvent,
                   UserEventArguments{{&argument1, &argument2, &argument3, &argument4, &argument5}});
}

ComPtr<IDispatch> GetAutoChart(CChart& chart) {
    if (CAutoChart* wrapper = FindAutoChart(chart))
        return wrapper->Share();
    // The new wrapper holds the chart's reference; the caller gets one more.
    return MakeRef<CAutoChart>(&chart)->Share();
}

CAutoChart* FindAutoChart(CChart& chart) {
    return chart.GetWrapperCache().Find<CAutoChart>();
}

ComPtr<IDispatch> MakeDetachedChartDispatch() {
    return MakeRef<CAutoChart>(nullptr)->Share();
}

CAutoChart* AutoChartFromDispatch(IDispatch* dispatch) {
    return CDispatchTarget::FromDispatch<CAutoChart>(dispatch);
}

}  // namespace ledgrove
