// Letting a snap sheet take a shape that is moved onto it.
#include "core/editing/tracking/sheet_snap.h"

#include "core/app/preferences.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {

// Takes the first sheet that offers a place and does not compare it with later ones. `position` is
// rewritten only on success; otherwise the caller can go on to snap it in other ways.
std::optional<CSnapSheetHit> SnapToSnapSheet(const CChart& chart, CPosition2D& position, const CDiagramObject& object,
                                             std::optional<Point> pointer) {
    if (!object.IsKindOf(ObjectType::Shape) || !GetPreferences().showSnapSheets)
        return std::nullopt;
    // The request copies the position as it was asked for, before a sheet's answer overwrites it.
    const CPlacementRequest request{position.GetNormalized(), object.HasOption(ObjectOption::KeepAspectRatio), pointer};
    const Rect bounds = position.GetRectBounds();
    for (CDiagramObject* candidate : chart.GetEditLayer().FindObjects(bounds)) {
        CSnapSheet* const sheet = candidate->AsSnapSheet();
        // Objects that are no sheets are passed over, and a sheet must itself meet the bounds
        // before its grid is asked.
        if (!sheet || !sheet->GetBounds().Intersects(bounds))
            continue;
        if (std::optional<GridSnap> snap = sheet->Snap(request)) {
            position.SetNormalized(snap->placement.position);
            return CSnapSheetHit{sheet, std::move(*snap)};
        }
    }
    return std::nullopt;
}

void AttachToSnapSheet(CDiagramObject& object, const CSnapSheetHit& hit) {
    // Earlier hosts are dropped before the new connection is made, which leaves the sheet as the
    // sole one.
    object.DetachFromHosts();
    const CAttachPair pair{hit.sheet->AddAnchor(hit.snap.anchor), CAttachPoint::InFrame(kThousandths.BottomRight())};
    object.GetChart()->GetConnections().Connect(*hit.sheet, object, pair);
}

CSnapSheet* FindSheetOfRegion(const CChart& chart, IGridRegion& region, bool withMasterLayer) {
    ComPtr<IUnknown> owner;
    // Only S_OK with an actual object counts; another success code, such as S_FALSE, is taken as
    // no owner.
    if (region.GetControl(owner.Put()) != S_OK || !owner)
        return nullptr;
    // The same grid is the same object: compare what each answers for IUnknown.
    const ComPtr<IUnknown> wanted = owner.As<IUnknown>();
    if (!wanted)
        return nullptr;
    const IteratorKind walk = withMasterLayer ? IteratorKind::MasterAndLayers : IteratorKind::AllLayers;
    for (CDiagramObject& object : CObjectIterator{chart, walk}) {
        CSnapSheet* sheet = object.AsSnapSheet();
        const GridControl* control = sheet ? sheet->GetControl() : nullptr;
        // A sheet may have no control, and a control no interface, so both are tested before the
        // identity is queried.
        if (control && control->GetInterface() && QueryAs<IUnknown>(control->GetInterface()).Get() == wanted.Get())
            return sheet;
    }
    return nullptr;
}

// Works out the place without attaching anything or moving the object. The request carries no
// pointer, since the region is already given.
std::optional<CSnapSheetHit> FindRegionPlace(const CDiagramObject& object, CSnapSheet& sheet, IGridRegion& region) {
    ComPtr<IGridAnchor> anchor;
    if (region.CreateAnchor(anchor.Put()) != S_OK || !anchor || !sheet.GetControl())
        return std::nullopt;
    const CPlacementRequest request{object.GetPosition().GetNormalized(),
                                    object.HasOption(ObjectOption::KeepAspectRatio)};
    // The anchor is wrapped once and serves twice: the grid places the object by it, and the hit
    // carries it on for AttachToSnapSheet.
    Ref<GridAnchor> kept = MakeRef<GridAnchor>(std::move(anchor));
    std::optional<CPlacementResult> placed = sheet.GetControl()->Place(request, *kept);
    if (!placed)
        return std::nullopt;
    return CSnapSheetHit{&sheet, {std::move(*placed), std::move(kept)}};
}

void ReplaceCarried(CSnapSheet& sheet) {
    CChart* chart = sheet.GetChart();
    if (!chart)
        return;
    // The carried objects are gathered before any is updated, as an update may cut a connection
    // that the walk would still be standing on. AddUnique keeps an object with several connections
    // from being handled twice.
    CObjectSet carried;
    for (const CConnection* connection : HostedConnections(sheet))
        carried.AddUnique(connection->GetAttached());
    CUndoManager& undo = chart->GetUndoManager();
    for (CDiagramObject& object : carried) {
        // The old place is invalidated and recorded before the update, and the new place is
        // invalidated after it.
        chart->InvalidateObjectTree(object);
        if (undo.IsRecording())
            undo.Record<CObjectUndo>(object);
        object.UpdateAttached();
        chart->InvalidateObjectAndChildren(object);
    }
}

}  // namespace ledgrove
