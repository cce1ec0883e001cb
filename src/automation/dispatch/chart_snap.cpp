// The chart object's members that insert snap sheets, release snapped objects and queue work until a flush.
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
#include "core/editing/tracking/sheet_snap.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/strings.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The class of a ProgID, or of a class id written in braces.
std::optional<CLSID> ClassOfName(const std::string& name) {
    const std::wstring wide = ToWide(name);
    CLSID found{};
    if (!wide.empty() && (SUCCEEDED(::CLSIDFromProgID(wide.c_str(), &found)) ||
                          (wide.front() == L'{' && SUCCEEDED(::CLSIDFromString(wide.c_str(), &found)))))
        return found;
    return std::nullopt;
}

/// What a script passes as a region: a grid's region, or null for anything else.
ComPtr<IGridRegion> RegionOf(IDispatch* region) {
    return region ? QueryAs<IGridRegion>(region) : nullptr;
}

/// Snaps the object into the region that a snap sheet of its chart shows, as one undoable step; false when no sheet
/// has the region or the region names nothing of its grid.
bool SnapIntoRegion(CDiagramObject& object, IGridRegion& region, bool withMasterLayer) {
    CChart* chart = object.GetChart();
    CSnapSheet* sheet = chart ? FindSheetOfRegion(*chart, region, withMasterLayer) : nullptr;
    const std::optional<CSnapSheetHit> hit =
        sheet && sheet != &object ? FindRegionPlace(object, *sheet, region) : std::nullopt;
    if (!hit)
        return false;
    CObjectTransaction edit{*chart, kNoUndoLabel, CObjectSet{object}, Record::Geometry};
    if (!edit.Begin())
        return false;
    object.SetPosition(hit->snap.placement.position, PositionChange::Placement);
    AttachToSnapSheet(object, *hit);
    object.UpdateAttached();
    edit.End();
    return true;
}

}  // namespace

ComPtr<IDispatch> CAutoChart::InsertZezaDador(const std::string& progId) {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    const std::optional<CLSID> format = ClassOfName(progId);
    if (!format || !FindChartView())
        return CAutoObject::NewEmpty(chart);
    const Point centre = chart->GetPageLayout().GetPageRef(0).GetPageRect().Center();
    const Ref<CSnapSheet> sheet = InsertSnapSheet(*chart, *format, {}, centre);
    return sheet ? CAutoObject::GetObjectDispatch(sheet.Get()) : CAutoObject::NewEmpty(chart);
}

ComPtr<IDispatch> CAutoChart::InsertZezaDadorEx(const std::string& progId, const VARIANT&, const VARIANT&,
                                                const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&,
                                                const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&) {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    const std::optional<CLSID> format = ClassOfName(progId);
    if (!format)
        return CAutoObject::NewEmpty(chart);
    const auto sheet = MakeRef<CSnapSheet>();
    if (!sheet->CreateControl(*format))
        return nullptr;
    // The set-up takes none of the values, so the sheet is never placed; what answers stands for no object.
    return CAutoObject::GetObjectDispatch(sheet.Get());
}

bool CAutoChart::SnapObjectToRegion(IDispatch* object, IDispatch* region) {
    CDiagramObject* model = GetChart() ? AutoObjectFromDispatch(object) : nullptr;
    const ComPtr<IGridRegion> grid = RegionOf(region);
    // The sheets of the chart's layers only: one on the master layer does not take it at once.
    return model && grid && model->GetChart() == GetChart() && SnapIntoRegion(*model, *grid, false);
}

void CAutoChart::CachedSnapNewShapeToRegion(const VARIANT& shape, IDispatch* region) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    Variant kept;
    ::VariantCopyInd(kept.Put(), const_cast<VARIANT*>(&shape));
    // What is queued keeps this wrapper, through which the shape is drawn at the flush.
    chart->QueueDeferredAction([this, self = Share(), kept = std::move(kept), grid = RegionOf(region)] {
        const ComPtr<IDispatch> drawn = DrawShape(kept);
        CDiagramObject* made = AutoObjectFromDispatch(drawn.Get());
        if (made && grid)
            SnapIntoRegion(*made, *grid, true);
    });
}

void CAutoChart::CachedSnapObjectToRegion(IDispatch* object, IDispatch* region) {
    CChart* chart = GetChart();
    CDiagramObject* model = chart ? AutoObjectFromDispatch(object) : nullptr;
    if (!model)
        return;
    chart->QueueDeferredAction([model = CObjectRef{model}, grid = RegionOf(region)] {
        if (grid && model->GetChart())
            SnapIntoRegion(*model, *grid, true);
    });
}

bool CAutoChart::UnSnapObject(IDispatch* object) {
    CDiagramObject* model = GetChart() ? AutoObjectFromDispatch(object) : nullptr;
    if (!model || model->GetChart() != GetChart())
        return false;
    // The step records the object as it was, its host with it.
    CObjectTransaction edit{*GetChart(), kNoUndoLabel, CObjectSet{*model}, Record::Geometry};
    if (!edit.Begin())
        return false;
    model->DetachFromHosts();
    edit.End();
    return true;
}

void CAutoChart::FlushCommandCache() {
    if (CChart* chart = GetChart())
        chart->RunDeferredActions();
}

ComPtr<IDispatch> CAutoChart::CachedDrawLine(IDispatch* from, IDispatch* to, const VARIANT& fromSide,
                                             const VARIANT& toSide) {
    ComPtr<IDispatch> drawn = DrawLine(from, to, fromSide, toSide);
    CDiagramObject* line = AutoObjectFromDispatch(drawn.Get());
    if (CChart* chart = GetChart(); chart && line) {
        chart->QueueDeferredAction([line = CObjectRef{line}] {
            if (CChart* owner = line->GetChart())
                owner->InvalidateObjectAndChildren(*line);
        });
    }
    return drawn;
}

}  // namespace ledgrove
