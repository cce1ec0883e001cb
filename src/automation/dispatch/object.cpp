// The drawing object's wrapper: how it is made and found again, what it answers once its object is gone, and the
// edits that its position rows share.
#include "automation/dispatch/object.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/preferences.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/transactions.h"
#include "platform/base/ref.h"
#include "resources/editing_ids.h"

namespace ledgrove {

const DispatchTable& CAutoObject::ClassDispatchTable() {
    return dispatch_tables::IAutoObject<CAutoObject>();
}

// Both links are made even when the pointers are null, because the chart is later read back by
// position, as link 1. The chart is taken from the object once, here.
CAutoObject::CAutoObject(CDiagramObject* object) {
    SetInterfaceIDs(&__uuidof(IAutoObject), &__uuidof(IAutoObjectEvents));
    // Link 0 is the object, link 1 its chart; each clears itself when its side dies first.
    CChart* chart = object ? object->GetChart() : nullptr;
    Link(object, object ? &object->GetWrapperCache() : nullptr);
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
    m_valid = object != nullptr;
}

// The null first link only fills slot 0, so that the chart still lands at index 1, where
// GetOwnerChart looks. Such a wrapper is deleted from the start and m_valid stays false.
CAutoObject::CAutoObject(CChart* chart) {
    SetInterfaceIDs(&__uuidof(IAutoObject), &__uuidof(IAutoObjectEvents));
    Link(nullptr, nullptr);
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
    m_deleted = true;
}

CAutoObject::~CAutoObject() = default;

ComPtr<IDispatch> CAutoObject::GetObjectDispatch(CDiagramObject* object) {
    if (!object)
        return nullptr;
    // Looking for an existing wrapper first is what keeps it to one per object: scripts that ask
    // twice get the same identity.
    if (CAutoObject* wrapper = Find(*object))
        return wrapper->Share();
    // Without a chart the object is not given a wrapper to hold, so nothing is found again and the
    // next call makes another empty one.
    if (!object->GetChart())
        return NewEmpty(nullptr);
    const Ref<CAutoObject> wrapper = MakeRef<CAutoObject>(object);
    // The object's own reference, given back when it leaves the chart or dies.
    wrapper->AddRef();
    // Only this path sets the flag, so OnOwnerGone gives back exactly the reference added above.
    // Once the local Ref ends, two references remain: the object's and the caller's.
    wrapper->m_heldByObject = true;
    return wrapper->Share();
}

CAutoObject* CAutoObject::Find(CDiagramObject& object) {
    const WrapperCache& cache = object.GetWrapperCache();
    for (std::size_t i = 0; i < cache.GetCount(); ++i) {
        // The cache may list wrappers of other classes, so both the type and the owner must match.
        auto* wrapper = dynamic_cast<CAutoObject*>(cache.GetAt(i));
        if (wrapper && wrapper->GetOwner() == &object)
            return wrapper;
    }
    return nullptr;
}

ComPtr<IDispatch> CAutoObject::NewEmpty(CChart* chart) {
    return MakeRef<CAutoObject>(chart)->Share();
}

CDiagramObject* CAutoObject::GetDiagramObject() const {
    return static_cast<CDiagramObject*>(GetOwner());
}

CChart* CAutoObject::GetOwnerChart() const {
    return static_cast<CChart*>(GetLinkAt(1));
}

// The way leads through the chart, not the object, so the document is still answered after the
// object is gone, as long as the chart lives.
CGrovDoc* CAutoObject::GetDocument() const {
    CChart* chart = GetOwnerChart();
    return chart ? &chart->GetDocument() : nullptr;
}

void CAutoObject::OnOwnerGone() noexcept {
    m_deleted = true;
    if (m_heldByObject) {
        // Cleared before the release, so that a second notice cannot give the reference back
        // twice.
        m_heldByObject = false;
        // The last thing done here: this may be the last reference.
        Release();
    }
}

double CAutoObject::ToUserUnits(std::int32_t units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

std::optional<std::int32_t> CAutoObject::FromUserUnits(double value) {
    return AutoUserUnitsToInternal(value, AutoIsMetric());
}

void CAutoObject::MoveObject(CDiagramObject& object, const CPosition2D& normalized) {
    CChart* chart = object.GetChart();
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_MOVE, CObjectSet{object}, Record::Geometry};
    // A refused transaction leaves the position as it was and fires no event.
    if (!edit.Begin())
        return;
    object.SetNormalizedPosition(normalized, PositionChange::Placement);
    edit.End();
    // Fired after the transaction has ended, so a handler runs outside this undo step.
    FireObjectEvent(object, ObjectEvent::OnMoveFinished);
}

void CAutoObject::NoteChange(CDiagramObject& object) {
    if (CChart* chart = object.GetChart())
        chart->SetModifiedFlag();
}

void CAutoObject::ResizeObject(CDiagramObject& object, const CPosition2D& normalized) {
    CChart* chart = object.GetChart();
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_RESIZE, CObjectSet{object}, Record::Geometry};
    if (!edit.Begin())
        return;
    object.SetNormalizedPosition(normalized, PositionChange::Adjust);
    FireObjectEvent(object, ObjectEvent::OnSizeFinished);
    edit.End();
}

}  // namespace ledgrove
