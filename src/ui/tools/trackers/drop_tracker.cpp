// The drop inserts what the data carries on the current layer, then moves it by as much as the pointer moved.
#include "ui/tools/trackers/drop_tracker.h"

#include "core/editing/tracking/move_objects.h"
#include "core/editing/transfer/object_transfer.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/transfer_context.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"

namespace ledgrove {

// The first object of the data serves the base as both of its objects, or null when there is no
// data or it is empty. The base is built before the members, so `data` is still filled when its
// arguments are worked out.
CDropMoveTracker::CDropMoveTracker(CTrackerHost& view, std::unique_ptr<CTransferReadContext> data,
                                   std::optional<Point> grabOffset)
    : CMoveTracker(view, data && !data->objects.IsEmpty() ? data->objects.GetAt(0) : nullptr,
                   data && !data->objects.IsEmpty() ? data->objects.GetAt(0) : nullptr),
      m_data(std::move(data)) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::AutoScroll});
    SetClickMode(ClickMode::Immediate);
    // From here on the objects are read through m_data, since `data` has been moved from.
    SetMovedObjects(m_data ? m_data->objects : CObjectSet{});
    if (grabOffset)
        SetGrabOffset(*grabOffset);
    DisableDragOut();
}

CDropMoveTracker::~CDropMoveTracker() = default;

void CDropMoveTracker::Finish() {
    ReleaseSnapContext();
    CChart* chart = GetChart();
    if (!chart || !m_data || m_data->objects.IsEmpty())
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_DROP};
    if (!edit.Begin())
        return;
    CObjectSet dropped = InsertTransferData(*chart, *m_data);
    // The inserted objects did not exist when the step began, so they are added to it now.
    for (CDiagramObject& object : dropped)
        edit.GetObjects().AddUnique(object);
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().DeselectAll();
    chart->GetSelection().AddSet(dropped);
    // The objects are inserted where the data places them and only then shifted by the pointer's
    // offset. Both happen before End, so one Undo takes back the drop as a whole.
    MoveObjects(*chart, dropped, GetMoveOffset(), DraggedObject{nullptr, {}});
    edit.End();
}

}  // namespace ledgrove
