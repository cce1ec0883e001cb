// The chart object's members that insert snap sheets, release snapped objects and queue work until a flush.
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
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

bool CAutoChart::UnSnapObject(IDispatch* object) {
    CDiagramObject* model = GetChart() ? AutoObjectFromDispatch(object) : nullptr;
    if (!model || model->GetChart() != GetChart())
        return false;
    CObjectTransaction edit{*GetChart(), kNoUndoLabel, {}, Record::Geometry};
    if (!edit.Begin())
        return false;
    edit.GetObjects().AddUnique(*model);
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
